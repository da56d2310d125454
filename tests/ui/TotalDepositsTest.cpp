// The deposit statistics tab against the stand-in: the right and the month
// limit, the body by owner, kinds and sums, the window closed to input while
// the answer is out, the fill sorted once with the resident numbers blank,
// refusals and the export read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include "support/Clicking.h"
#include "support/ScriptedSaveDialog.h"
#include "support/XlsxReader.h"
#include "ui/TotalListSupport.h"
#include "widgets/FormTag.h"

using namespace TotalTest;
using standin::Answer;
using standin::Body;

namespace {

// The tests open the window on the deposit statistics tab, script the server's answer for this
// request code and click the search button, then check the body that went out, the grid, the
// messages or the exported workbook. SetUp logs in before a window is opened. The row helpers put
// reply JSON together from fragments, so a test spells out only the fields it needs. An answer has
// to be scripted before the click, since the click sends the request.
constexpr const char* code = "TOTAL_DEPOSIT_LOG_LIST_REQUEST";

class TotalDepositsTest : public TotalListFixture {
 protected:
  void SetUp() override {
    TotalListFixture::SetUp();
    // The searches depend on "MD" in this list. TheRightAndAMonthAtMost logs in again with "MDS"
    // in its place and is refused, so a code that merely starts with "MD" does not count.
    loginWith(300, "A", {"M", "MD"});
  }
  // The default period comes back as literal text in the expected request bodies and in the
  // offered export file name, so changing it here means changing those too.
  TTotalF& totals(const QDate& from = QDate(2024, 3, 1), const QDate& to = QDate(2024, 3, 9)) {
    TTotalF& w = open();
    w.pgr_total->setCurrentWidget(w.AdvOfficePage1);
    setDates(w, from, to);
    return w;
  }
  // Apart from totals() so that a test can move the period on a window that is already open.
  static void setDates(TTotalF& w, const QDate& from, const QDate& to) { setPeriod(w.dtp_totalDepositLogFromDate, w.dtp_totalDepositLogToDate, from, to); }
  // Waits until the answer has been handled. A test that looks at the window during the request
  // must click the button itself.
  void search(TTotalF& w) {
    proc_Click(w.btn_totalDepositLogSearch);
    settle(w);
  }
  // The list goes in as raw JSON: an empty string gives {"list":[]}, and several rows need their
  // commas from the caller.
  static Answer rows(const std::string& list) { return Answer::ok(Body::object(R"({"list":[)" + list + "]}")); }
  // rest holds further JSON members without a leading comma, which is added only when rest is not
  // empty. For example row("2024-03-02", 300, 0, 0, "DF") gives
  // {"date":"2024-03-02","fromCompanyNo":300,"fromStaffNo":0,"fromShopNo":0,"kindCode":"DF"}.
  // Nothing is escaped, so a text with quotes would break the reply.
  static std::string row(const char* date, int fromCompany, int fromStaff, int fromShop, const char* kind,
                         const std::string& rest = "") {
    return std::string(R"({"date":")") + date + R"(","fromCompanyNo":)" + std::to_string(fromCompany) +
           R"(,"fromStaffNo":)" + std::to_string(fromStaff) + R"(,"fromShopNo":)" + std::to_string(fromShop) +
           R"(,"kindCode":")" + kind + R"(")" + (rest.empty() ? "" : "," + rest) + "}";
  }
};

// One owner number goes out per request: staffNo 21 or shopNo 1001 replaces companyNo, while key F
// with nothing chosen falls back to companyNo 300.
TEST_F(TotalDepositsTest, TheBodyFollowsOwnerKindsAndSums) {
  const struct {
    const char* name;
    const char* key;
    int company;
    int chosen;
    // Object names of the items to tick. One item can stand for several codes: the single item of
    // the third case sends both BFD and BFB, and the two items of the fourth send ten codes in one
    // array.
    std::vector<const char*> kinds;
    bool sum, sumKind;
    // The rest of the body after sumKindYn, closing brace included.
    std::string tail;
    const char* caption;
  } cases[] = {
      {"an empty combo: the own company", "A", 0, 0, {}, false, false, R"("companyNo":300})", "예치금 전체"},
      {"A sends companyNo; both sums", "A", 200, 0, {}, true, true, R"("companyNo":200})", "예치금 전체"},
      {"직원 관리비 alone", "C", 300, 0, {"ci_totalDepositLogCompanyDeliverBalanceFee"}, false, false,
       R"("companyNo":300,"kindCodes":["BFD","BFB"]})", "직원 관리비"},
      {"매장 관리비 and 미수관리비 정산", "F", 300, 0,
       {"ci_totalDepositLogPayBackManage", "ci_totalDepositLogShopBalanceFee"}, false, false,
       R"("companyNo":300,"kindCodes":["BAD","BDT","BAM","BMT","BAA","BAT","CF","CFT","PBM","PMT"]})",
       "매장 관리비,미수관리비 정산"},
      {"a rider", "F", 300, 21, {}, false, false, R"("staffNo":21})", "예치금 전체"},
      {"a shop", "S", 300, 1001, {}, false, false, R"("shopNo":1001})", "예치금 전체"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the requests of the case before, so that body(code) reads the one sent by this case.
    server_.clearReceived();
    // Opened again for each case: the rider case expects no kindCodes although the case before it
    // ticked two items.
    TTotalF& w = totals();
    choose(w.ccbb_totalDepositLogSearchKey, c.key);
    // The tag is written directly, as the search reads the company from it. That also allows 0,
    // the state of a combo without a choice.
    w.ccbb_totalDepositLogCompanies->setTag(c.company);
    proc_SetFormTag(w.edt_totalDepositLogSearchValue, c.chosen);
    for (const char* k : c.kinds) tick(w.ddi_totalDepositLogKindCodes, k);
    w.cb_totalDepositLogSumYn->setChecked(c.sum);
    w.cb_totalDepositLogSumKindYn->setChecked(c.sumKind);
    server_.script(code, rows(""));
    search(w);
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(body(code), std::string(R"({"searchFromDate":"2024-03-01","searchToDate":"2024-03-09","sumYn":)") +
                              (c.sum ? "true" : "false") + R"(,"sumKindYn":)" + (c.sumKind ? "true" : "false") +
                              "," + c.tail);
    EXPECT_EQ(w.ddi_totalDepositLogKindCodes->text(), QString::fromUtf8(c.caption));
    // With tag 0 the search takes the login's company, 300, and also stores it in the combo.
    if (c.company == 0) { EXPECT_EQ(w.ccbb_totalDepositLogCompanies->tag(), 300); }
  }
}

TEST_F(TotalDepositsTest, TheRightAndAMonthAtMost) {
  TTotalF& w = totals(QDate(2024, 1, 1), QDate(2024, 2, 1));  // 31 days
  // Every request would be answered, so a search that should have been stopped shows up as a
  // second request in the count.
  server_.answerAlways(code, rows(""));
  search(w);
  EXPECT_EQ(server_.receivedCount(code), 1u);
  // 1 January to 2 February is 32 days, one more than allowed; the second pair starts a day after
  // it ends.
  for (const auto& [from, to] : {std::pair{QDate(2024, 1, 1), QDate(2024, 2, 2)}, {QDate(2024, 3, 2), QDate(2024, 3, 1)}}) {
    setDates(w, from, to);
    search(w);
    // The count stays at 1 because a bad period is refused before anything is sent.
    EXPECT_EQ(server_.receivedCount(code), 1u);
    EXPECT_TRUE(lastMessage(w.Alert).contains("예치금 현황"));
    EXPECT_TRUE(lastMessage(w.Alert).contains("검색기간은 최대 1개월이며 검색 시작일이 크면 안됩니다."));
  }
  // The window stays open across this login, so the right must be looked up at the search and not
  // when the window is created. The period set next is valid, which leaves the right as the only
  // ground for refusal.
  loginWith(300, "A", {"M", "MDS"});
  setDates(w, QDate(2024, 3, 1), QDate(2024, 3, 2));
  search(w);
  EXPECT_EQ(server_.receivedCount(code), 1u);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("권한이 없습니다."));
}

TEST_F(TotalDepositsTest, AHeldAnswerClosesTheWindowToInputWhileTheBarMoves) {
  TTotalF& w = totals();
  Answer held = rows(row("2024-03-02", 300, 0, 0, "DF", R"("price":4000,"supplyCost":3636.36,"count":1200)"));
  // Long enough for the 100 ms timer to tick at least twice before the answer comes.
  held.delay = std::chrono::milliseconds(800);
  server_.script(code, held);
  // No search() here: it would wait for the answer and miss the closed state.
  proc_Click(w.btn_totalDepositLogSearch);
  EXPECT_FALSE(w.pgr_total->isEnabled());
  EXPECT_TRUE(w.tm_progress->isActive());
  // FTimeOut counts the timer's ticks, so reaching 2 proves that the event loop kept running
  // during the request.
  ASSERT_TRUE(TestWait::func_Until([&] { return w.FTimeOut >= 2; }));
  EXPECT_TRUE(w.spb_progress->isVisible());
  settle(w);
  EXPECT_TRUE(w.pgr_total->isEnabled());
  EXPECT_FALSE(w.spb_progress->isVisible());
  EXPECT_FALSE(w.tm_progress->isActive());
  EXPECT_EQ(w.FTimeOut, 0);
  EXPECT_EQ(column(w.cg_totalDepositLog, "price"), QStringList{"4,000"});
  // 3636.36 is shown without its decimals.
  EXPECT_EQ(column(w.cg_totalDepositLog, "supplyCost"), QStringList{"3,636"});
  EXPECT_EQ(column(w.cg_totalDepositLog, "count"), QStringList{"1,200"});
}

TEST_F(TotalDepositsTest, ARefusalOrAStoppedServerKeepsTheGridAndEndsTheWait) {
  TTotalF& w = totals();
  // Puts one row into the grid first, so that there is something to keep when the next two
  // searches fail.
  server_.script(code, rows(row("2024-03-02", 300, 0, 0, "DF")));
  search(w);
  server_.script(code, Answer::fail("0012", "자료가 없습니다."));
  search(w);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("예치금 통계"));
  EXPECT_TRUE(lastMessage(w.errAlert).contains("자료가 없습니다."));
  EXPECT_EQ(column(w.cg_totalDepositLog, "date"), QStringList{"2024-03-02"});
  server_.stop();
  // Without this the refusal above, which carries the same title, would satisfy the next check
  // even if the stopped server raised no message.
  w.errAlert->clearMessages();
  search(w);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("예치금 통계"));
  EXPECT_EQ(column(w.cg_totalDepositLog, "date"), QStringList{"2024-03-02"});
  EXPECT_TRUE(w.pgr_total->isEnabled());
  EXPECT_FALSE(w.spb_progress->isVisible());
}

TEST_F(TotalDepositsTest, RowsAreSortedOnceAndResidentNumbersStayBlank) {
  TTotalF& w = totals();
  // A layout that has the resident-number columns.
  ColumnGrid* grid = w.cg_totalDepositLog;
  // The old column count is also the index of the first added column.
  const int first = grid->colCount();
  grid->setColCount(first + 3);
  grid->setColumnName(first, QStringLiteral("fromJuminNo"));
  grid->setColumnName(first + 1, QStringLiteral("toJuminNo"));
  grid->setColumnName(first + 2, QStringLiteral("toJuminName"));
  // The record was bound when the window opened and has no column for these three names, so it
  // must be bound again before the fill.
  proc_BindTotalCols(*grid, w.totalDepositLogCols);
  const std::string jumin = R"("fromJuminNo":"000000-0000000","toJuminNo":"111111-1111111","toJuminName":"김배달")";
  // Sent out of order on purpose. The one row with resident numbers has the latest date, so it is
  // expected at the end.
  server_.script(code, rows(row("2024-03-03", 300, 0, 0, "DNF", jumin) + "," + row("2024-03-02", 300, 0, 0, "DNF") +
                            "," + row("2024-03-02", 9, 0, 0, "DF") + "," + row("2024-03-02", 300, 0, 1001, "DF") +
                            "," + row("2024-03-02", 300, 0, 0, "DF") + "," + row("2024-03-02", 10, 0, 0, "DF") +
                            "," + row("2024-03-02", 300, 21, 0, "BFD")));
  search(w);
  const ColumnGrid* g = w.cg_totalDepositLog;
  QStringList order;
  for (int r = g->firstDataRow(); r < g->footerStart(); ++r)
    order << cell(g, "date", r).right(2) + "/" + cell(g, "fromCompanyNo", r) + "/" + cell(g, "fromStaffNo", r) + "/" +
                 cell(g, "fromShopNo", r) + "/" + cell(g, "kindCode", r);
  // The keys are date, company, staff, shop and kind, in that order. Companies compare as numbers,
  // 9 before 10 before 300, where text would put 10 first; shop 1001 with staff 0 comes before
  // staff 21.
  EXPECT_EQ(order, (QStringList{"02/9/0/0/DF", "02/10/0/0/DF", "02/300/0/0/DF", "02/300/0/0/DNF",
                                "02/300/0/1001/DF", "02/300/21/0/BFD", "03/300/0/0/DNF"}));
  const int last = g->footerStart() - 1;
  // The numbers were in the answer but do not reach the cells, while the name beside them does.
  EXPECT_EQ(cell(g, "fromJuminNo", last), "");
  EXPECT_EQ(cell(g, "toJuminNo", last), "");
  EXPECT_EQ(cell(g, "toJuminName", last), "김배달");
  EXPECT_EQ(g->currentRow(), g->firstDataRow());
}

TEST_F(TotalDepositsTest, TheExportHasTheShownColumnsAndEveryRow) {
  TTotalF& w = totals();
  server_.script(code, rows(row("2024-03-02", 300, 0, 0, "DF", R"("fromName":"역삼지점","price":4000)") + "," +
                            row("2024-03-03", 300, 0, 0, "DF", R"("fromName":"역삼지점","price":3500)")));
  search(w);
  QTemporaryDir dir;
  ScopedSaveDialog dialog;
  // Queued before the click, because the export asks for its path while the click is being
  // handled.
  dialog.answers << dir.filePath(QStringLiteral("totals.xlsx"));
  proc_Click(w.btn_totalDepositLogExcel);
  // The offered name is built from the searched period; the file itself goes to the path answered
  // above.
  ASSERT_EQ(dialog.offered, QStringList{"예치금통계_20240301_20240309.xlsx"});
  XlsxReader book;
  ASSERT_TRUE(book.open(dir.filePath(QStringLiteral("totals.xlsx")))) << book.error().toStdString();
  const ColumnGrid* g = w.cg_totalDepositLog;
  QStringList shown;
  // Fixed columns and columns of width 0 are left out, and the rest are taken in screen order,
  // which is how the header row must read.
  for (int c : g->visualColumnOrder())
    if (!g->columnFixed(c) && g->colWidth(c) > 0) shown << g->columnHeader(c);
  const QList<QStringList> t = book.shownTexts();
  ASSERT_EQ(t.size(), 3);  // headers and both rows, no sums
  EXPECT_EQ(t[0], shown);
  // The amounts are numbers, shown as the grid shows them.
  const int price = static_cast<int>(t[1].indexOf("4,000"));
  ASSERT_GE(price, 0) << t[1].join(u'|').toStdString();
  EXPECT_EQ(t[2][price], "3,500");
  for (int r : {1, 2}) {
    EXPECT_TRUE(book.isNumber(r, price)) << r;
    EXPECT_EQ(book.numberFormat(book.cell(r, price).style), "#,##0") << r;
  }
  // The cell holds the plain 4000; the separator comes from the number format alone.
  EXPECT_EQ(book.text(1, price), "4000");
}

}  // namespace
