// The shop management window against the demo agency and a fixture cache:
// the reload per login kind with its exact body and its one-transaction
// replace of the cached scope, a refusal, a stopped server and a failing
// cache write that keep the cached rows, pushed rows one at a time (also over
// the push link), the commands with fake windows, the block flags, the
// layout rules and the workbook export.
// With TARSEL_DIALOG_SHOT set (a folder) the window is saved there.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "dto/ShopDto.h"
#include "localdb/DefaultSettings.h"
#include "net/PushPort.h"
#include "net/Session.h"
#include "net/TcpLink.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/FrameWait.h"
#include "support/ScriptedSaveDialog.h"
#include "support/XlsxReader.h"
#include "support/ShotWait.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/PlaceholderForm.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyWindows.h"
#include "ui/maps/MapWindows.h"
#include "ui/shopstaff/ShopListFrm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "AlertTestSupport.h"
#include "GridTestSupport.h"

namespace {

using C = TShopSearchCols;

using AlertTest::last;

// A window a command showed: its class, Tag, modality, on-top flag and fields.
struct TShown {
  // The form's objectName, which the expectations compare with the name its placeholder was
  // registered under.
  QString form;
  int tag = 0;
  // Not read from the form: the caller passes it, true from the modal runner and false for a form
  // found open.
  bool modal = false;
  bool onTop = false;
  // Only fields that hold text are entered, so a field missing here may be empty or not on the
  // form at all.
  QMap<QString, QString> fields;
};

// The edits the placeholder forms are registered with, taken together. A field added to a
// placeholder must be added here too, or shownOf() never reads it and a comparison cannot notice
// it.
const QStringList fakeFields = {"edt_no",
                                "edt_companyNo",
                                "edt_companyName",
                                "edt_depositMoveOutKindCode",
                                "edt_depositMoveOutUserNo",
                                "edt_depositMoveInKindCode",
                                "edt_depositMoveInUserNo",
                                "lb_fromShopCompanyNo",
                                "lb_fromShopName",
                                "lb_fromShopTelNo",
                                "lb_fromShopNo"};

// Copies everything out of the form at once, so the record stays valid after the form is gone.
// Each name in fakeFields is looked up as a QLineEdit; a name this form lacks or an empty text is
// skipped. An expected map therefore also states that the fields it leaves out were empty.
TShown shownOf(QWidget* form, bool modal) {
  TShown s;
  s.form = form->objectName();
  s.tag = func_FormTag(form);
  s.modal = modal;
  s.onTop = form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  for (const QString& f : fakeFields)
    if (auto* e = form->findChild<QLineEdit*>(f); e && !e->text().isEmpty()) s.fields.insert(f, e->text());
  return s;
}

// Sets up the demo agency, a company tree and a login of company 300, and swaps the windows the
// commands open for placeholders. Modal dialogs are recorded by the runner into shown_, while a
// form shown without it has to be looked up among the open windows. The helpers read the grid back
// as text, so a test can compare whole lists and the sum row in one expectation.
class ShopListTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The order matters: the base fixture comes first, the demo must be installed in the server
  // before the login asks it, and the placeholders are registered after the real windows so that
  // they are the entries in force.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
    // The demo's tree: quarter 100 over 200 (over 300) and 400.
    for (const auto& [no, name, kind, quarter, branch] :
         {std::tuple{100, "타르셀 운영본사", "Q", 0, 0}, {200, "강남지사", "B", 100, 0}, {300, "역삼지점", "A", 100, 200},
          {400, "선릉지사", "B", 100, 0}})
      exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no) "
                                       "values (?, ?, ?, 'Y', ?, ?)"),
                        {no, QString::fromUtf8(name), QString::fromLatin1(kind), quarter, branch}));
    // Replaces the staff record the demo login left, so a test starts as company 300 whatever
    // account "A" is. "MD" is the role the deposit transfer needs; a later test logs in without it
    // and is refused.
    logInAs(300, "A", {QStringLiteral("M"), QStringLiteral("MD")});
    ShopStaffWindows::proc_RegisterWindows();
    proc_RegisterPlaceholder(func_FormKind<TShopCreateF>(), QStringLiteral("ShopCreateF"), QString(),
                             {"edt_no", "edt_companyNo", "edt_companyName"});
    proc_RegisterPlaceholder(func_FormKind<TDepositF>(), QStringLiteral("DepositF"), QString(),
                             {"edt_depositMoveOutKindCode", "edt_depositMoveOutUserNo", "edt_depositMoveInKindCode",
                              "edt_depositMoveInUserNo"});
    proc_RegisterPlaceholder(func_FormKind<TCopyRegionF>(), QStringLiteral("CopyRegionF"), QString(),
                             {"lb_fromShopCompanyNo", "lb_fromShopName", "lb_fromShopTelNo", "lb_fromShopNo"});
    // Records the dialog and returns at once without exec(), so a click on a command comes back to
    // the test instead of waiting in a nested event loop for somebody to close the dialog.
    proc_SetModalRunner([this](QDialog* dialog) {
      shown_.append(shownOf(dialog, true));
      return 0;
    });
  }
  // The runner's lambda holds this fixture's address, so it is taken out before the fixture goes.
  // topLevelWidgets() returns its own list, so deleting a form inside the loop does not disturb
  // the iteration.
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == u"ShopCreateF") delete w;
    ShopStaffWindows::proc_RegisterWindows();  // the real entries again
    CompanyWindows::proc_RegisterWindows();
    MapWindows::proc_RegisterWindows();
    StandInCacheFixture::TearDown();
  }

  // Changes only the staff record in memory; nothing is sent. Tests call it before open(), because
  // the reload's scope follows from the company number and kind set here. The roles decide which
  // commands are allowed.
  static void logInAs(qint32 no, const char* kind, const TArgOfString& roles) {
    TStaffDetailDto staff;
    staff.no = 11;
    staff.roles = roles;
    staff.company.no = no;
    staff.company.kindCode = QString::fromLatin1(kind);
    loginStaff.replace(staff);
  }

  // A cached shop.
  static void cache(int no, int company, const char* status, const char* boss, double deposit = 0,
                    int quarter = 100) {
    // The shop's name is made from its number, 매장1999 for 1999, and the deposit goes into
    // total_price, the column the first deposit sum adds up. Both group numbers are 0. An existing
    // shop with the same number is overwritten.
    exec(TDbStatement(QStringLiteral("insert or replace into t_shop (no, company_no, quarter_no, status_code, boss_name, "
                                     "name, total_price, group_no, order_group_no) values (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                      {no, company, quarter, QString::fromLatin1(status), QString::fromUtf8(boss),
                       QStringLiteral("매장%1").arg(no), deposit}));
  }

  // Opens the window as a user would and returns once things are idle, so that callers can read
  // the list and the sent requests straight away.
  std::unique_ptr<TShopListF> open() {
    auto w = std::make_unique<TShopListF>();
    // The unique_ptr owns the window. If closing also deleted it, the pointer would delete it a
    // second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }

  // The shop numbers of the data rows, "" for an empty row.
  static QStringList numbers(const TShopListF& w) {
    // Stops at footerStart(), which keeps the sum row out. An empty list still has one data row,
    // so it reads as one empty string and not as an empty list.
    QStringList out;
    const ColumnGrid& g = *w.cg_shopList;
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << g.cells(w.shopCols().no, r);
    return out;
  }
  static QString cell(const TShopListF& w, const char* no, int C::*col) {
    const ColumnGrid& g = *w.cg_shopList;
    const int row = g.findRow(w.shopCols().no, QString::fromLatin1(no));
    return row < 0 ? QStringLiteral("<none>") : g.cells(w.shopCols().*col, row);
  }
  // The sum row: no, id and the three deposit columns.
  static QStringList sums(const TShopListF& w) {
    // The sum row is the last row of the grid, whatever the number of shops.
    const ColumnGrid& g = *w.cg_shopList;
    const C& c = w.shopCols();
    const int r = g.rowCount() - 1;
    return {g.cells(c.no, r), g.cells(c.id, r), g.cells(c.depositTotalPrice, r), g.cells(c.depositReadyManagePrice, r),
            g.cells(c.depositReadyManageTax, r)};
  }
  // Row 0 is the header, so a valid row is above 0, and a negative result from findRow() fails the
  // same check. The ASSERT leaves only this helper; the calling test goes on.
  static void select(TShopListF& w, const char* no) {
    const int row = w.cg_shopList->findRow(w.shopCols().no, QString::fromLatin1(no));
    ASSERT_GT(row, 0) << no;
    w.cg_shopList->setCurrentRow(row);
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  // Filled by the modal runner only, in the order the dialogs were run. An empty list after a
  // command means that no modal dialog was asked for.
  QList<TShown> shown_;
};

// Runs the same steps for two logins. Each case starts from a cache with one shop inside the
// login's scope and one outside it, so the result shows both what the reload removes and what it
// leaves alone.
TEST_F(ShopListTest, TheReloadAsksByTheLoginKindAndReplacesOnlyThatScope) {
  const struct {
    const char* what;
    int company;
    const char* kind;
    // Compared as text, so the order of the keys and the form of the numbers count as well.
    const char* body;
    QStringList listed;  // by company, then boss name
    // In the order sums() returns them: label, number of shops, then the three deposit totals.
    QStringList sums;
    const char* companyItem;  // the company filter's selected item
  } cases[] = {
      {"a quarter: every company of it, the blank item",
       100, "Q", R"({"page":0,"size":9999,"quarterNo":100})",
       {"2001", "2002", "1002", "1004", "1001", "4001"},
       {"합계", "6", "303,000", "65,000", "6,500"}, ""},
      {"a company: its own shops, its item",
       300, "A", R"({"page":0,"size":9999,"companyNo":300})",
       {"1002", "1004", "1001"},
       {"합계", "3", "155,000", "20,000", "2,000"}, "역삼지점"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the shops the previous case reloaded, which would otherwise still be in the cache
    // for this one.
    exec(TDbStatement(QStringLiteral("delete from t_shop")));
    cache(1999, 300, "Y", "옛매장");                // in both scopes: replaced
    cache(5001, 500, "Y", "남의매장", 0, 501);       // outside both: kept
    logInAs(c.company, c.kind, {QStringLiteral("M")});
    // The server counts over the whole test, so the count before opening is also the index of the
    // request this window sends. In the second case it is no longer 0.
    const std::size_t before = server_.receivedCount("SHOP_SEARCH_REQUEST");
    auto w = open();
    ASSERT_EQ(server_.receivedCount("SHOP_SEARCH_REQUEST"), before + 1);
    EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST", before), c.body);
    EXPECT_EQ(w->tag(), 4000);
    EXPECT_EQ(numbers(*w), c.listed);
    EXPECT_EQ(sums(*w), c.sums);
    const int item = w->ccbb_searchCompanyNo->itemIndex();
    // Trimmed because a blank item is made of spaces, not of empty texts.
    EXPECT_EQ(w->ccbb_searchCompanyNo->columnText(item, 1).trimmed(), QString::fromUtf8(c.companyItem));
    // Asks the cache itself: 1999 is gone because the answer did not contain it, and 5001 is still
    // there though the answer did not contain it either.
    EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_shop where no in (1999, 5001)"))), QStringList{"5001"});
    EXPECT_TRUE(w->errAlert->messages().isEmpty());
  }
}

// Uses one shop, 1001, to check how values are written: amounts with thousands separators, the
// daily fee without one, codes as their Korean names. The rest fixes the grid's measures and the
// state of the filters before anybody touches them.
TEST_F(ShopListTest, TheListShowsTheCellsInTheListsForms) {
  auto w = open();
  const struct {
    int C::*col;
    const char* text;
  } cells[] = {
      {&C::depositTotalPrice, "98,000"},       {&C::depositReadyManagePrice, "12,000"},
      {&C::settingViewManageTypeCode, "일관리비"}, {&C::settingManageDayFee, "3300"},
      {&C::settingDistanceName, "기본 거리요금"},   {&C::settingManageAccName, "월 누적 관리비"},
      {&C::settingOwnerid, "800520"},           {&C::groupName, "역삼권"},
      {&C::dataMonthOrderCount, "41"},          {&C::companyName, "역삼지점"},
      {&C::settingManageFeeDate, "10"},         {&C::lat, "37.4961"},
  };
  for (const auto& c : cells) EXPECT_EQ(cell(*w, "1001", c.col), QString::fromUtf8(c.text));
  const ColumnGrid& g = *w->cg_shopList;
  const int row = g.findRow(w->shopCols().no, QStringLiteral("1001"));
  // The flag is a check box and not a text, so its presence and its state are asked for
  // separately.
  EXPECT_TRUE(g.hasCheckBox(w->shopCols().settingOrderBlockYn, row));
  EXPECT_FALSE(g.checkBoxState(w->shopCols().settingOrderBlockYn, row));
  // The grid's shape.
  EXPECT_EQ(g.colWidth(0), 0);
  // Sections 0 to 6 are frozen, so section 7 is the first one the layout test can move.
  EXPECT_EQ(g.frozenCols(), 7);
  EXPECT_EQ(g.headerHeight(), 40);
  EXPECT_EQ(g.defaultRowHeight(), 28);
  // The single footer is the row sums() reads.
  EXPECT_EQ(g.fixedFooters(), 1);
  EXPECT_EQ(w->size(), QSize(1264, 729));
  EXPECT_EQ(w->tm_progress->interval(), 100);
  EXPECT_EQ(w->btn_orderExcel->toolTip(), "검색된 자료만 엑셀변환 됩니다.");
  // The filters as made.
  EXPECT_EQ(w->ccbb_searchStatusCode->itemCount(), 2);
  // The status filter starts on "Y", which is why a shop with status "N" is missing from a newly
  // opened list.
  EXPECT_EQ(w->ccbb_searchStatusCode->columnText(w->ccbb_searchStatusCode->itemIndex(), 0), "Y");
  EXPECT_EQ(w->ccbb_manageTypeCode->itemCount(), 4);
  EXPECT_EQ(w->ccbb_manageTypeCode->columnText(w->ccbb_manageTypeCode->itemIndex(), 0).trimmed(), "");
  // The delay groups of company 300, a blank item first.
  EXPECT_EQ(server_.receivedCount("SHOP_GROUPS_INFO_REQUEST"), 1u);
  EXPECT_EQ(sentBody("SHOP_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  ASSERT_GT(w->ccbb_searchGroup->itemCount(), 1);
  EXPECT_EQ(w->ccbb_searchGroup->columnTexts(0), (QStringList{" ", " ", " "}));
  EXPECT_EQ(w->ccbb_searchGroup->columnTexts(1), (QStringList{"1", "역삼권", "60"}));
  // The blank item exists but is not selected: the filter starts with no item at all.
  EXPECT_EQ(w->ccbb_searchGroup->itemIndex(), -1);
}

// Goes through the filters one after another in the same window, so each step begins with the
// settings the previous one left and has to reset those it does not want.
TEST_F(ShopListTest, TheFiltersTakeEffectOnSearchAndACompanyChangeReloads) {
  logInAs(200, "B", {QStringLiteral("M")});  // over company 300
  auto w = open();
  ASSERT_EQ(numbers(*w), (QStringList{"2001", "2002"}));
  // The keyword takes effect only with "조 회" or Enter.
  w->edt_searchValue->setText(QStringLiteral("떡볶이"));
  EXPECT_EQ(numbers(*w), (QStringList{"2001", "2002"}));
  // Enter in the keyword field stands for the search button; the next searches use the button.
  QTest::keyClick(w->edt_searchValue, Qt::Key_Return);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(numbers(*w), QStringList{"2002"});
  w->edt_searchValue->clear();
  // No shop found: one empty row and zero sums.
  w->ccbb_searchStatusCode->setItemIndex(1);  // "N"
  w->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // The grid keeps one data row even when nothing matches, and its number cell is empty.
  EXPECT_EQ(numbers(*w), QStringList{""});
  EXPECT_EQ(sums(*w), (QStringList{"합계", "0", "0", "0", "0"}));
  // A delay group of the company.
  w->ccbb_searchStatusCode->setItemIndex(0);
  // Item 0 is the blank one, so item 1 is the first real group. Its number is checked first, so
  // that a change in the demo data fails here and not in the list below.
  ASSERT_EQ(w->ccbb_searchGroup->columnText(1, 0), "4");
  w->ccbb_searchGroup->setItemIndex(1);
  w->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(numbers(*w), QStringList{"2002"});
  // Another company: reloaded from the server, then its groups.
  const std::size_t shops = server_.receivedCount("SHOP_SEARCH_REQUEST");
  const std::size_t groups = server_.receivedCount("SHOP_GROUPS_INFO_REQUEST");
  ColumnComboBox* company = w->ccbb_searchCompanyNo;
  const int other = company->findColumnText(0, QStringLiteral("300"));
  ASSERT_GE(other, 0);
  company->setItemIndex(other);
  // Setting the index is done by code, so the signal of a user's choice is sent by hand to start
  // the reload.
  emit company->activated(other);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST", shops), R"({"page":0,"size":9999,"companyNo":300})");
  EXPECT_EQ(sentBody("SHOP_GROUPS_INFO_REQUEST", groups), R"({"companyNo":300})");
  // The group chosen before belonged to company 200, so the choice must not survive the change.
  EXPECT_EQ(w->ccbb_searchGroup->itemIndex(), -1);
  w->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(numbers(*w), (QStringList{"1002", "1004", "1001"}));
  w->ccbb_searchStatusCode->setItemIndex(1);
  w->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // 1003 has status "N", which is why it was missing from the three shops listed just above.
  EXPECT_EQ(numbers(*w), QStringList{"1003"});
  EXPECT_EQ(sums(*w), (QStringList{"합계", "1", "0", "45,000", "4,500"}));
}

// Three ways for the reload to fail, each with a new window over the same two cached shops. The
// stopped server comes last because the other two cases need it running.
TEST_F(ShopListTest, ARefusalAStoppedServerAndAFailedWriteKeepTheCachedShops) {
  cache(1001, 300, "Y", "가", 1000);
  cache(1999, 300, "Y", "나", 2500);
  const QStringList kept = {"1001", "1999"};
  {
    SCOPED_TRACE("refused");
    server_.script("SHOP_SEARCH_REQUEST", standin::Answer::fail("1001", "조회 권한이 없습니다."));
    auto w = open();
    EXPECT_EQ(numbers(*w), kept);
    // 1,000 and 2,500 make 3,500. The cached rows were written without the other two deposit
    // columns, and their sums show 0.
    EXPECT_EQ(sums(*w), (QStringList{"합계", "2", "3,500", "0", "0"}));
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("조회 권한이 없습니다."))) << last(w->errAlert).toStdString();
    // The alert holds the server's own message and also the name of this window.
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("매장관리")));
  }
  {
    SCOPED_TRACE("a failing write: the delete of the scope is undone too");
    // The trigger aborts the inserts of the reload, after its delete has already run. Both are in
    // one transaction, so the rollback brings 1001 and 1999 back; a delete committed by itself
    // would leave the scope empty.
    exec(TDbStatement(QStringLiteral("create trigger no_shop before insert on t_shop begin select raise(abort, 'full'); end")));
    auto w = open();
    EXPECT_EQ(numbers(*w), kept);
    // The table is read as well as the grid, since rows still on the screen would not prove that
    // the cache kept them.
    EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_shop order by no"))), kept);
    exec(TDbStatement(QStringLiteral("drop trigger no_shop")));
  }
  {
    SCOPED_TRACE("stopped");
    server_.stop();
    auto w = open();
    EXPECT_EQ(numbers(*w), kept);
    EXPECT_FALSE(last(w->errAlert).isEmpty());
  }
}

// The steps build on each other: every one changes the cache with plain SQL, announces the shop
// numbers and compares the list and sums. The deposits run 1,000 + 2,000 at the start, 6,000 after
// shop 2 becomes 5,000, 6,010 with shop 3, and 1,010 once shop 2 leaves.
TEST_F(ShopListTest, PushedShopsComeGoAndChangeOneRowAtATime) {
  // Refused every time, so no reload can replace the rows the test writes itself.
  server_.answerAlways("SHOP_SEARCH_REQUEST", standin::Answer::fail("1001", "x"));  // the cache alone
  cache(1, 300, "Y", "가", 1000);
  cache(2, 300, "Y", "나", 2000);
  auto w = open();
  ASSERT_EQ(numbers(*w), (QStringList{"1", "2"}));
  const struct {
    const char* what;
    const char* sql;
    // The shops announced to the window, which need not be all the rows the list holds.
    std::initializer_list<int> pushed;
    QStringList listed;
    const char* count;
    const char* deposit;
  } steps[] = {
      {"rewritten in place", "update t_shop set name = '새이름', total_price = 5000 where no = 2", {2}, {"1", "2"}, "2", "6,000"},
      {"added above the sum row", "insert into t_shop (no, company_no, status_code, boss_name, total_price, group_no, order_group_no) values (3, 300, 'Y', '다', 10, 0, 0)",
       {3}, {"1", "2", "3"}, "3", "6,010"},
      {"another status leaves", "update t_shop set status_code = 'N' where no = 2", {2}, {"1", "3"}, "2", "1,010"},
      {"outside the filters: not added", "insert into t_shop (no, company_no, status_code, group_no, order_group_no) values (4, 300, 'N', 0, 0)", {4},
       {"1", "3"}, "2", "1,010"},
      {"another company's shop: not added", "insert into t_shop (no, company_no, status_code, group_no, order_group_no) values (6, 400, 'Y', 0, 0)", {6},
       {"1", "3"}, "2", "1,010"},
      {"the last rows leave: one empty row", "update t_shop set status_code = 'N' where no in (1, 3)", {1, 3}, {""}, "0", "0"},
      {"a matching shop comes into the empty row",
       "insert into t_shop (no, company_no, status_code, boss_name, total_price, group_no, order_group_no) values (5, 300, 'Y', '마', 700, 0, 0)", {5},
       {"5"}, "1", "700"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    exec(TDbStatement(QString::fromUtf8(s.sql)));
    // Called directly, without a push link: the window looks up this one number in the cache and
    // then changes, adds or removes its row.
    for (const int no : s.pushed) w->proc_GetDbShopSearch(0, no);
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(numbers(*w), s.listed);
    // Leaves out the label and takes the count and the first deposit sum.
    EXPECT_EQ(sums(*w).mid(1, 2), (QStringList{QString::fromLatin1(s.count), QString::fromUtf8(s.deposit)}));
  }
  // The header, the row of shop 5 and the sum row: the shop took over the empty row and did not
  // get one below it.
  EXPECT_EQ(w->cg_shopList->rowCount(), 3);
  EXPECT_EQ(sums(*w).first(), "합계");
}

// Follows an edit the whole way, from the server through the push link and the dispatcher to the
// row of an open window. The window is opened through the factory here, not by open(), so that the
// second request can be seen to reuse the first window.
TEST_F(ShopListTest, APushedShopEditRewritesItsRowAndTheCommandOpensOneWindow) {
  ServiceTest::usePushLinkOf(server_);
  TPushDispatcher dispatcher;
  // The dispatcher is a local object and only its address is registered, so it has to be taken out
  // again before the test ends.
  proc_SetPushDispatcher(&dispatcher);
  AppFlags::setLoginYn(true);
  ASSERT_TRUE(WindowFactory::func_ShowForm<TShopListF>(nullptr, std::nullopt));
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_TRUE(WindowFactory::func_ShowForm<TShopListF>(nullptr, std::nullopt));
  EXPECT_TRUE(TestWait::func_Idle());
  int open = 0;
  // Counts the windows of this class among all top-level ones; a second window from the second
  // call would make it 2.
  for (QWidget* w : QApplication::topLevelWidgets()) open += qobject_cast<TShopListF*>(w) != nullptr;
  EXPECT_EQ(open, 1);
  auto* w = func_FindForm<TShopListF>();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(cell(*w, "1002", &C::name), "테헤란치킨");

  auto link = std::make_unique<TTcpLink>();
  link->proc_Start();
  // Connected and past its first ping: the link reads from then on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return link->func_Connected() && server_.pingCount() >= 1; }, 15000));
  const standin::Answer edit = standin::Answer::push("SHOP_EDIT_CALLBACK", standin::Body::object(R"({"no":1002,"statusCode":"Y",
    "id":"shop1002","name":"테헤란치킨 2호점","bossName":"윤사장","telNo":"0255551002",
    "company":{"no":300,"name":"역삼지점","quarter":{"no":100}},"deposit":{"shopNo":1002,"totalPrice":17000.0},
    "setting":{"shopNo":1002,"orderBlockYn":true}})"));
  ASSERT_EQ(server_.push(edit), 1u);
  // The push arrives on its own time, so the cell is polled until the new name appears or 15
  // seconds have passed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return cell(*w, "1002", &C::name) == u"테헤란치킨 2호점"; }, 15000))
      << cell(*w, "1002", &C::name).toStdString();
  // The same three shops in the same order: the edit rewrote the row where it stood.
  EXPECT_EQ(numbers(*w), (QStringList{"1002", "1004", "1001"}));
  const int row = w->cg_shopList->findRow(w->shopCols().no, QStringLiteral("1002"));
  EXPECT_TRUE(w->cg_shopList->checkBoxState(w->shopCols().settingOrderBlockYn, row));
  // The sum was 155,000 before. With this shop now at 17,000 it is 157,000, so the shop's old
  // 15,000 was taken out and not added to.
  EXPECT_EQ(sums(*w).at(2), "157,000");

  // The link goes first, so no further push can arrive while the window and the dispatcher are
  // being taken down.
  link.reset();
  w->close();
  // close() only schedules the deletion of a window that deletes itself; sending the deferred
  // deletes here carries it out before the test goes on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  proc_SetPushDispatcher(nullptr);
  AppFlags::setLoginYn(false);
}

// Presses each command with shop 1004 selected and compares the window it opens in one record.
// Shop creation and editing open a window beside the list, while the deposit transfer and the
// region copy open modal dialogs.
TEST_F(ShopListTest, CommandsOpenTheirWindowsWithTheRowsFields) {
  auto w = open();
  select(*w, "1004");
  const struct {
    const char* what;
    QPushButton* TShopListF::*button;
    TShown expect;
  } cases[] = {
      {"create", &TShopListF::btn_shopCreate, {"ShopCreateF", 0, false, false, {{"edt_no", "0"}}}},
      {"edit", &TShopListF::btn_shopEdit,
       {"ShopCreateF", 0, false, false, {{"edt_no", "1004"}, {"edt_companyNo", "300"}, {"edt_companyName", "역삼지점"}}}},
      {"deposit", &TShopListF::btn_depositMove,
       {"DepositF", 1032, true, true,
        {{"edt_depositMoveOutKindCode", "company"}, {"edt_depositMoveOutUserNo", "300"},
         {"edt_depositMoveInKindCode", "shop"}, {"edt_depositMoveInUserNo", "1004"}}}},
      {"region copy", &TShopListF::btn_copyShopRegion,
       {"CopyRegionF", 8017, true, false,
        {{"lb_fromShopCompanyNo", "300"}, {"lb_fromShopName", "역삼커피"}, {"lb_fromShopTelNo", "0255551004"},
         {"lb_fromShopNo", "1004"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Must be empty before each click, because the code below takes an entry in it as the sign
    // that the command opened a modal dialog.
    shown_.clear();
    (w.get()->*c.button)->click();
    EXPECT_TRUE(TestWait::func_Idle());
    TShown got;
    if (!shown_.isEmpty()) {
      got = shown_.last();
    } else if (QWidget* form = func_FindFormOf<TShopCreateF>()) {
      got = shownOf(form, false);
      EXPECT_TRUE(form->isVisible());
      EXPECT_EQ(form->parentWidget(), w.get());
      // Otherwise the next case, or the double click below, could find this form and read the old
      // fields.
      delete form;
    }
    EXPECT_EQ(got.form, c.expect.form);
    EXPECT_EQ(got.tag, c.expect.tag);
    EXPECT_EQ(got.modal, c.expect.modal);
    EXPECT_EQ(got.onTop, c.expect.onTop);
    EXPECT_EQ(got.fields, c.expect.fields);
  }
  // A double click on a row edits it.
  const ColumnGrid& g = *w->cg_shopList;
  // 1004 is still the selected shop, so the 1001 expected below comes from the row that was
  // clicked.
  emit w->cg_shopList->dblClickCell(g.findRow(w->shopCols().no, QStringLiteral("1001")), 3);  // pressed there first
  EXPECT_TRUE(TestWait::func_Idle());
  QWidget* edit = func_FindFormOf<TShopCreateF>();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(shownOf(edit, false).fields.value("edt_no"), "1001");
  delete edit;
  // A click on a frozen cell selects its row, the cursor in the telephone column.
  emit w->cg_shopList->clickCell(3, w->shopCols().bossName);
  EXPECT_TRUE(TestWait::func_Idle());
  // Rows are counted from the header at 0, so row 3 is the third shop, 1001.
  EXPECT_EQ(g.currentRow(), 3);
  EXPECT_EQ(g.currentCol(), w->shopCols().telNo);
}

// Two reasons for a command to do nothing visible: a missing right gives an alert, a missing shop
// is passed over in silence.
TEST_F(ShopListTest, CommandsWithoutAShopOrWithoutTheRightOpenNothing) {
  logInAs(300, "A", {QStringLiteral("M")});
  auto w = open();
  select(*w, "1001");
  w->btn_depositMove->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(shown_.isEmpty());
  EXPECT_EQ(last(w->errAlert), w->errAlert->messages().last());
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("권한이 없습니다."))) << last(w->errAlert).toStdString();
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("예치금이동")));
  // The empty row of an empty list holds no shop.
  logInAs(300, "A", {QStringLiteral("M"), QStringLiteral("MD")});
  w->edt_searchValue->setText(QStringLiteral("없는 매장"));
  w->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(numbers(*w), QStringList{""});
  // Row 1 is the first data row, here the empty one. The commands therefore have a current row,
  // but no shop number in it.
  w->cg_shopList->setCurrentRow(1);
  const int alerts = int(w->errAlert->messages().size());
  // The create command is left out because it needs no selected shop.
  for (QPushButton* b : {w->btn_shopEdit, w->btn_depositMove, w->btn_copyShopRegion}) b->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(shown_.isEmpty());
  EXPECT_EQ(func_FindFormOf<TShopCreateF>(), nullptr);
  EXPECT_EQ(int(w->errAlert->messages().size()), alerts);
  // Nor are block flags sent for it.
  w->btn_shopStatusEdit->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedCount("SHOP_STATUS_EDIT_REQUEST"), 0u);
}

// Ticks one box in each of two rows. The request must still carry all three shops with both flags,
// including 1002, which nobody touched.
TEST_F(ShopListTest, TheBlockFlagsOfEveryListedShopAreSentInGridOrder) {
  auto w = open();
  ColumnGrid& g = *w->cg_shopList;
  const C& c = w->shopCols();
  // Rows 2 and 3 are 1004 and 1001 in this list.
  GridTest::tickBox(g, c.settingOrderBlockYn, 2, true);
  GridTest::tickBox(g, c.settingMessageBlockYn, 3, true);
  w->btn_shopStatusEdit->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->Alert->messages().isEmpty(); }));
  EXPECT_EQ(sentBody("SHOP_STATUS_EDIT_REQUEST"),
            R"({"statusList":[{"shopNo":1002,"orderBlockYn":false,"messageBlockYn":false},)"
            R"({"shopNo":1004,"orderBlockYn":true,"messageBlockYn":false},)"
            R"({"shopNo":1001,"orderBlockYn":false,"messageBlockYn":true}]})");
}

// Works on the header as a user dragging it would. A forbidden change is put back without a
// notice, and the notice appears only for a change that can be saved.
TEST_F(ShopListTest, TheLayoutRulesTheNoticeSaveAndReset) {
  auto w = open();
  ColumnGrid& g = *w->cg_shopList;
  QHeaderView* header = g.horizontalHeader();
  // The columns by their place on the screen. It serves to prove that the refused move left
  // nothing behind, and to find the column in the fifth place.
  const QList<int> order = g.visualColumnOrder();
  header->moveSection(3, 9);  // a frozen column
  EXPECT_EQ(g.visualColumnOrder(), order);
  EXPECT_TRUE(w->lb_Toast->isHidden());
  // moveSection() takes places on the screen but resizeSection() takes the column's own index,
  // hence the way through order.
  header->resizeSection(order.at(4), 200);  // a fixed column
  EXPECT_EQ(g.colWidth(order.at(4)), 80);
  EXPECT_TRUE(w->lb_Toast->isHidden());
  header->moveSection(7, 12);  // from 7: allowed, silent
  EXPECT_TRUE(w->lb_Toast->isHidden());
  header->moveSection(12, 9);
  EXPECT_FALSE(w->lb_Toast->isHidden());
  EXPECT_EQ(w->lb_Toast->text(), "변경된 정보가 있습니다. 사용자 설정 저장하세요.");

  // Hidden, saved by a click on the notice, read back fixed with width 0.
  const int tel = w->shopCols().telNo;
  // The column comes first and the row second. The hide command of the menu works on the current
  // column.
  g.setCurrentCell(tel, 1);
  w->pm_SetGrid->findChild<QAction*>(QStringLiteral("mi_columnHidden"))->trigger();
  QTest::mouseClick(w->lb_Toast, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(w->lb_Toast->isHidden());
  // The column is looked up again through shopCols() and not through tel, so the check holds even
  // if reading the layout back gives it another index.
  EXPECT_EQ(g.colWidth(w->shopCols().telNo), 0);
  EXPECT_TRUE(g.columnFixed(w->shopCols().telNo));
  EXPECT_EQ(numbers(*w), (QStringList{"1002", "1004", "1001"}));
  // Without this flag the loop would also pass if no row for the column had been stored.
  bool stored = false;
  // The stored layout is found by the grid's name and the window's tag, 4000. The values are
  // texts: width "0" and fixed "True", which match what the grid showed after the save.
  for (const TGridLayoutRow& row : CustomGridUtils::func_GetDbGridLayoutRows(QStringLiteral("shopList"), 4000))
    if (row.key_03 == u"telNo") {
      stored = true;
      EXPECT_EQ(row.value_03, "0");
      EXPECT_EQ(row.value_04, "True");
    }
  EXPECT_TRUE(stored);

  w->pm_SetGrid->findChild<QAction*>(QStringLiteral("mi_gridReset"))->trigger();
  EXPECT_EQ(g.colWidth(w->shopCols().telNo), 90);
  EXPECT_EQ(g.columnName(12), "telNo");
  EXPECT_EQ(numbers(*w), (QStringList{"1002", "1004", "1001"}));
}

// Exports twice, once into a chosen file and once cancelled, and reads the workbook back to
// compare texts, widths and alignment.
TEST_F(ShopListTest, TheExportWritesTheSixteenColumnsWithoutTheSumRow) {
  // The offered file name contains today's date, so the clock is held still: 9 March 2026 gives
  // 20260309.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
  auto w = open();
  QTemporaryDir dir;
  ScopedSaveDialog dialog;
  const QString chosen = dir.filePath(QStringLiteral("shops.xls"));
  // One answer for each of the two export clicks, used in this order; the second one cancels.
  dialog.answers = {chosen, QString()};
  w->btn_orderExcel->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(dialog.offered, QStringList{"매장관리_20260309.xlsx"});
  EXPECT_EQ(last(w->Alert), w->Alert->messages().last());
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("엑셀변환이 완료되었습니다.")));
  XlsxReader book;
  // The name was chosen with the ending .xls, but the file is written as .xlsx, hence the added
  // "x".
  ASSERT_TRUE(book.open(chosen + QStringLiteral("x"))) << book.error().toStdString();
  EXPECT_EQ(book.colCount(), 16);
  EXPECT_EQ(book.rowCount(), 4);  // the header and three shops
  const QStringList headers = book.texts().first();
  // A hidden column is exported under its own header.
  EXPECT_EQ(headers.mid(0, 5), (QStringList{"번호", "상호", "사업자상호", "대표자명", "사업자번호"}));
  // Columns 14 and 15 counted from 0, the last two of the sixteen.
  EXPECT_EQ(headers.mid(14), (QStringList{"업체번호", "관리업체명"}));
  EXPECT_EQ(book.texts().at(1).mid(0, 4), (QStringList{"1002", "테헤란치킨", "테헤란치킨", "윤사장"}));
  EXPECT_EQ(book.texts().at(3).at(15), "역삼지점");
  EXPECT_EQ(book.widthPixels(0), 50);
  EXPECT_EQ(book.widthPixels(2), 120);  // a hidden column
  EXPECT_EQ(book.widthPixels(1), 160);
  EXPECT_EQ(book.alignment(book.cell(1, 4).style), "center");
  // Cancelled: nothing written.
  w->btn_orderExcel->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("변환 되지 않았습니다.")));
  // One file in the folder shows two things: the cancelled export left nothing, and no file with
  // the chosen .xls name was made beside the .xlsx.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"shops.xlsx"});
  // The clock is shared by the whole program, so later tests would otherwise run on the frozen
  // date.
  Clock::useSystemClock();

  if (const QByteArray shot = qgetenv("TARSEL_DIALOG_SHOT"); !shot.isEmpty()) {
    w->move(0, 0);
    w->cg_shopList->horizontalHeader()->moveSection(12, 9);  // the notice
    TestShot::proc_Save(*w, QDir(QString::fromLocal8Bit(shot)).filePath(QStringLiteral("shop_list.png")));
    // The deposit columns with their sums, and the layout menu, on the screen.
    w->cg_shopList->setCurrentCell(w->shopCols().depositReadyManageTax, 1);
    // popup() returns at once, while exec() would hold the test until the menu was closed.
    w->pm_SetGrid->popup(w->mapToGlobal(QPoint(700, 200)));
    ASSERT_TRUE(TestShot::func_Settled(*w->pm_SetGrid));
    // The menu is a window of its own, so a picture of the list window alone would not contain it;
    // the whole screen is taken.
    w->screen()->grabWindow(0).save(QDir(QString::fromLocal8Bit(shot)).filePath(QStringLiteral("shop_list_menu.png")));
    w->pm_SetGrid->hide();
  }
}

}  // namespace

// The shop grids' keys hold the shop's declaration: a declared member with a
// cell has a key of its path filled from its cache column, one without has
// none, and every cached key reads a column of t_shop.
TEST(ShopGridKeys, EachDeclaredMemberWithACellHasItsKeyAndColumn) {
  // The map holds the addresses of the specs, so the list they come from must outlive it.
  QHash<QString, const TShopColumnSpec*> byKey;
  for (const TShopColumnSpec& spec : func_ShopColumnSpecs()) byKey.insert(QLatin1String(spec.key), &spec);
  // Starts with one column that a key may read without any declared member naming it.
  QSet<QString> columns{QStringLiteral("option_values_owner_id")};
  for (const TMemberPathDecl<TShopSearchDto>& m : func_ShopMembers<TShopSearchDto>()) {
    const QString column = QString::fromLatin1(func_MemberColumn(m.member));
    // Entered for members without a cell as well, since the last loop asks only whether a column
    // is declared at all.
    columns.insert(column);
    const TShopColumnSpec* spec = byKey.value(QLatin1String(m.path));
    const bool cell = m.use != TMemberUse::NoCell && m.use != TMemberUse::Kept;
    // Checks both directions: a member with a cell but no key fails, and so does a key for a
    // member that should have none.
    EXPECT_EQ(spec != nullptr, cell) << m.path;
    if (spec) {
      EXPECT_EQ(QString::fromLatin1(spec->cacheColumn), column) << m.path;
    }
  }
  for (const TShopColumnSpec& spec : func_ShopColumnSpecs()) {
    // A key may have no cache column at all; such keys are passed over.
    if (spec.cacheColumn) {
      EXPECT_TRUE(columns.contains(QLatin1String(spec.cacheColumn))) << spec.key;
    }
  }
}
