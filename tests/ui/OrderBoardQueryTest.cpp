// The board's local query: status groups, the window at 05:59 and 06:00, own
// and share partners' orders, the chosen company, the stored selection and
// the keyword.
#include <functional>

#include "localdb/LocalSetting.h"
#include "services/CompanyService.h"
#include "ui/OrderBoardFixture.h"

using namespace BoardTest;
using LocalSetting::TOrderViewOption;

namespace {

// Seeds the cache with orders of four companies, then compares the rows of a freshly built board
// with expected order numbers under a frozen clock. The fixture builds the board on the first
// board() call, which is when it reads its stored options, so login, clock and options must be set
// beforehand. Dropping board_ is what makes the next call read them again. Controls such as the
// keyword and the company tag are set on the built board and take effect with the next
// proc_GetDbOrderSearch(0).
class OrderBoardQueryTest : public OrderBoardFixture {
 protected:
  void seed() {
    // Sharing needs both lists to name each other: 400 names 300 back, 500 names nobody, and 600
    // names 300 but has its view flag at N. Hence with the share option on, order 5 of 400 shows,
    // while the shared orders 7 and 8 stay hidden.
    company(300, "Y", "400,500,600");
    company(400, "Y", "300");
    company(500, "Y", "");
    company(600, "N", "300,400");
    // Orders 9 and 10 lie at the window's two edges. At 05:59 on the 10th, order 9 (the 7th,
    // 07:00) is inside and order 10 (the 10th, 07:00) is not; a minute later it is the other way
    // round. Order 4 with status DD appears in no expected list.
    TOrderSummaries orders{order(1, 300, "SO", "2026-03-09 10:00:00"), order(2, 300, "DA", "2026-03-09 10:00:00"),
                           order(3, 300, "DP", "2026-03-09 10:00:00"), order(4, 300, "DD", "2026-03-09 10:00:00"),
                           order(5, 400, "SO", "2026-03-09 10:00:00"), order(6, 400, "SO", "2026-03-09 10:00:00"),
                           order(7, 500, "SO", "2026-03-09 10:00:00"), order(8, 600, "SO", "2026-03-09 10:00:00"),
                           order(9, 300, "SO", "2026-03-07 07:00:00"), order(10, 300, "SO", "2026-03-10 07:00:00"),
                           order(11, 300, "DC", "2026-03-09 10:00:00")};
    // Numbers start at 1 and indexes at 0, hence n - 1. Order 6 of company 400 stays unshared,
    // which separates the share option's result {5} from the chosen partner's {5, 6}.
    for (qint32 n : {5, 7, 8}) orders[n - 1].shareYn = true;
    orders[9].pickupName = QStringLiteral("O'Brien 치킨");
    orders[10].staffName = QStringLiteral("김배달");
    save(orders);
  }
};

struct TCase {
  const char* name;
  const char* kind;  // the logged-in company's kind
  std::function<void()> options;            // before the board reads them
  std::function<void(TMainOrderListF&)> controls;  // after
  QList<int> at0559;
  QList<int> at0600;
};

// The 13 has to match the staff number that loginAs puts in the session.
void option(TOrderViewOption o, bool on) { LocalSetting::proc_SaveOrderViewOption(13, o, on); }

}  // namespace

TEST_F(OrderBoardQueryTest, FilterCasesAtTheTurnOfTheBusinessDay) {
  seed();
  const auto none = [] {};
  const auto same = [](TMainOrderListF&) {};
  // The numbers are compared in row order, so the sorting counts too. An upper level needs no
  // share relation: without a selection it also lists 6, 7 and 8, a stored selection narrows that
  // to companies 400 and 500, and a chosen company narrows it again to 400.
  const TCase cases[] = {
      {"defaults: own orders of every group", "A", none, same, {1, 2, 3, 9, 11}, {1, 2, 3, 10, 11}},
      {"only 주문", "A", [] { option(TOrderViewOption::ViewAssign, false), option(TOrderViewOption::ViewPickup, false); },
       same, {1, 9}, {1, 10}},
      {"every group off: the anchor AB alone", "A",
       [] {
         option(TOrderViewOption::ViewUnAssign, false), option(TOrderViewOption::ViewAssign, false);
         option(TOrderViewOption::ViewPickup, false);
       },
       same, {}, {}},
      {"자사 and 공유 off show the own orders", "A", [] { option(TOrderViewOption::ViewCompany, false); }, same,
       {1, 2, 3, 9, 11}, {1, 2, 3, 10, 11}},
      {"공유 alone: the shared orders of the mutual partner that shows them", "A",
       [] { option(TOrderViewOption::ViewCompany, false), option(TOrderViewOption::ViewShareCompany, true); }, same,
       {5}, {5}},
      {"자사 and 공유", "A", [] { option(TOrderViewOption::ViewShareCompany, true); }, same, {1, 2, 3, 5, 9, 11},
       {1, 2, 3, 5, 10, 11}},
      {"a partner chosen: all its orders", "A", none, [](TMainOrderListF& b) { b.ccbb_companies->setTag(400); }, {5, 6},
       {5, 6}},
      {"keyword with an apostrophe", "A", none, [](TMainOrderListF& b) { b.edt_keyword->setText(" 'Brien "); }, {},
       {10}},
      {"keyword on the rider's name", "A", none, [](TMainOrderListF& b) { b.edt_keyword->setText("김배"); }, {11}, {11}},
      {"upper level without a stored selection", "Q", none, same, {1, 2, 3, 5, 6, 7, 8, 9, 11},
       {1, 2, 3, 5, 6, 7, 8, 10, 11}},
      {"upper level with a stored selection", "Q", [] { LocalSetting::func_SaveCompanySelected(13, {400, 500}); }, same,
       {5, 6, 7}, {5, 6, 7}},
      {"upper level, selection and a chosen company", "Q",
       [] { LocalSetting::func_SaveCompanySelected(13, {400, 500}); },
       [](TMainOrderListF& b) { b.ccbb_companies->setTag(400); }, {5, 6}, {5, 6}},
  };
  for (const TCase& c : cases) {
    for (const char* moment : {"2026-03-10 05:59:00", "2026-03-10 06:00:00"}) {
      SCOPED_TRACE(std::string(c.name) + " at " + moment);
      // Options and selection live in the cache and outlast the board, so a group switched off by
      // one case would otherwise stay off in the next.
      exec(TDbStatement(QStringLiteral("delete from t_local_setting where key_01 in ('manager', 'compaySelected')")));
      Clock::freezeAt(at(moment));
      loginAs(QString::fromLatin1(c.kind) == u"Q" ? 100 : 300, c.kind);
      c.options();
      board_.reset();
      c.controls(board());
      board().proc_GetDbOrderSearch(0);
      EXPECT_EQ(shown(), QString::fromLatin1(moment).endsWith("05:59:00") ? c.at0559 : c.at0600);
    }
  }
}

TEST_F(OrderBoardQueryTest, ShareListsAreNumbersAndTheOwnCompanyIsNoPartner) {
  company(300, "Y", "300,400");
  company(400, "Y", "300");
  company(500, "Y", "[]");
  // Company 300 is dropped from its own list "300,400". The text "[]" holds no number and 999 has
  // no row; both give an empty list.
  EXPECT_EQ(OrderService::func_OrderSharePartners(300), TArgOfInteger({400}));
  EXPECT_EQ(OrderService::func_OrderSharePartners(500), TArgOfInteger());
  EXPECT_EQ(OrderService::func_OrderSharePartners(999), TArgOfInteger());
}

TEST_F(OrderBoardQueryTest, TheWindowAndTheKeywordAreBoundValues) {
  TOrderBoardFilter f;
  f.window = {QStringLiteral("2026-03-07 06:00:00"), QStringLiteral("2026-03-10 06:00:00")};
  f.unAssign = true;
  f.companyNo = f.comboCompanyNo = 300;
  f.viewCompany = true;
  // The keyword must reach the query as a parameter, wrapped in percent signs to match anywhere in
  // a text, and leave no trace in the SQL. The window's times are held to the same rule.
  f.keyword = QStringLiteral("a'; drop table t_order; --");
  const auto where = func_OrderBoardWhere(f);
  EXPECT_FALSE(where.sql().contains("drop"));
  EXPECT_FALSE(where.sql().contains("06:00:00"));
  EXPECT_TRUE(where.params().contains(QStringLiteral("%a'; drop table t_order; --%")));
}

TEST_F(OrderBoardQueryTest, ViewOptionsAreOnOnlyForExactlyY) {
  // The own-company and pickup views are on when nothing is stored, yet "True" and "y" read as
  // off: a stored value other than Y does not fall back to the default.
  DataUtils::proc_SetLocalDb("replace", "manager", 13, "orderViewCompanyYn", "True", "", "N");
  DataUtils::proc_SetLocalDb("replace", "manager", 13, "orderViewShareCompanyYn", "Y", "", "N");
  DataUtils::proc_SetLocalDb("replace", "manager", 13, "orderViewPickupYn", "y", "", "N");
  TMainOrderListF& b = board();
  EXPECT_FALSE(b.cb_orderViewCompanyYn->isChecked());
  EXPECT_TRUE(b.cb_orderViewShareCompanyYn->isChecked());
  EXPECT_TRUE(b.cb_orderViewUnAssignYn->isChecked());  // no row: its default
  EXPECT_FALSE(b.cb_orderViewPickupYn->isChecked());
  EXPECT_FALSE(b.cb_orderAutoSortYn->isChecked());
  EXPECT_FALSE(localSetting->orderViewCompanyYn);
  EXPECT_TRUE(localSetting->orderViewShareCompanyYn);
  // The board is not on screen here, so isVisible would be false in either case; isVisibleTo tells
  // whether the panel would show along with its board.
  EXPECT_TRUE(b.pnl_shareYn->isVisibleTo(&b));
  EXPECT_EQ(b.ccbb_companies->tag(), 300);

  // Kind h in lower case is treated as an upper level: no share panel, and a blank first choice
  // with tag 0 in place of the own company.
  loginAs(100, "h");
  board_.reset();
  EXPECT_FALSE(board().pnl_shareYn->isVisibleTo(&board()));
  EXPECT_EQ(board().ccbb_companies->tag(), 0);
  EXPECT_EQ(board().ccbb_companies->columnText(0, 0).trimmed(), QString());
}

TEST_F(OrderBoardQueryTest, CompanyChoiceIsFilledFromTheCompanyCache) {
  company(300, "Y", "400,500");
  company(400, "N", "300");
  // 500 names 200 and not 300, so it is no mutual partner. 400 stays in the choice although its
  // view flag is N.
  company(500, "Y", "200");
  const auto numbers = [](const ColumnComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.itemCount(); ++i) out << c.columnText(i, 0).trimmed();
    return out;
  };
  // Lower level: the own company and its mutual partners, the own one chosen.
  TMainOrderListF& b = board();
  EXPECT_EQ(numbers(*b.ccbb_companies), (QStringList{"300", "400"}));
  EXPECT_EQ(b.ccbb_companies->columnText(b.ccbb_companies->itemIndex(), 0), "300");
  EXPECT_EQ(b.ccbb_companies->tag(), 300);

  // Upper level: one blank item, then the stored selection within the quarter.
  loginAs(100, "Q");
  // 300 is in the quarter but not selected, 500 is selected but not in the quarter, so 400 is what
  // both conditions leave.
  exec(TDbStatement(QStringLiteral("update t_company set quarter_no = 100 where no in (300, 400)")));
  ASSERT_TRUE(CompanyService::proc_SaveDbCompanySelected({400, 500}));
  board_.reset();
  EXPECT_EQ(numbers(*board().ccbb_companies), (QStringList{"", "400"}));
  EXPECT_EQ(board().ccbb_companies->itemIndex(), 0);
  EXPECT_EQ(board().ccbb_companies->tag(), 0);
}
