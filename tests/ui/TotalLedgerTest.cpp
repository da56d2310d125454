// The deposit ledger tab against the stand-in: the request body by owner,
// kinds, withholding, period and size; the right and the period checks; the
// fill (bands, other companies' balances, rows without a rider, the footer),
// colours, refusals, paging and the export read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QToolTip>

#include "support/Clicking.h"
#include "core/Clock.h"
#include "dto/DepositDto.h"
#include "support/ScriptedSaveDialog.h"
#include "support/XlsxReader.h"
#include "ui/TotalListSupport.h"
#include "widgets/FormTag.h"

using namespace TotalTest;
using standin::Answer;
using standin::Body;

namespace {

// Drives the ledger tab through a scripted server: a test logs in, sets criteria on the widgets,
// scripts an answer, clicks search and waits until no request is pending. It then compares either
// the JSON that was sent or the grid, footer and pager filled from the answer. The fixture puts
// staff names in the local table, because the fill looks up a line's writer there and not in the
// answer. An answer has to be scripted before the click that consumes it, and the received
// requests pile up until a test clears them.
constexpr const char* recent = "DEPOSIT_SEARCH_REQUEST";
// Used instead of the recent code when the older-days radio is on. The two are counted separately,
// so a test can prove that a search went to one and not the other.
constexpr const char* archive = "VIEW_DEPOSIT_SEARCH_REQUEST";

class TotalLedgerTest : public TotalListFixture {
 protected:
  // Only staff 21 and 13 are stored. Number 99 stays out of the table on purpose, so the fill test
  // can check a writer without a cached name.
  void SetUp() override {
    TotalListFixture::SetUp();
    // "MD" is the role that lets this tab search; the test below with "MDX" and "D" in its place
    // is refused.
    loginWith(300, "A", {"M", "MD"});
    company(300, "역삼지점", "A", "Y", 100, 200);
    exec(TDbStatement(QStringLiteral("insert or replace into t_staff (no, company_no, name) values (?, ?, ?)"),
                      {21, 300, QStringLiteral("김배달")}));
    exec(TDbStatement(QStringLiteral("insert or replace into t_staff (no, company_no, name) values (?, ?, ?)"),
                      {13, 300, QStringLiteral("오관리")}));
  }

  // Brings the tab forward with 5 to 9 March 2024 chosen, the days that the expected text in
  // `dates` is built on. Change one and the other must follow.
  TTotalF& ledger() {
    TTotalF& w = open();
    w.pgr_total->setCurrentWidget(w.pg_deposit);
    setDates(w, QDate(2024, 3, 5), QDate(2024, 3, 9));
    return w;
  }
  static void setDates(TTotalF& w, const QDate& from, const QDate& to) { setPeriod(w.dtp_depositLogFromDate, w.dtp_depositLogToDate, from, to); }
  // Returns after the answer is in, so checks can follow directly. A test that has to act while a
  // request is still out must click and settle on its own.
  void search(TTotalF& w) {
    proc_Click(w.btn_depositLogSearch);
    settle(w);
  }

  // Builds one ledger line as JSON. `rest` holds further members without a leading comma; when it
  // is empty no comma is added, so line(7, "A", "IP", "") stays a valid object with three members.
  static std::string line(int no, const char* tran, const char* kind, const std::string& rest) {
    return R"({"no":)" + std::to_string(no) + R"(,"tranCode":")" + tran + R"(","kindCode":")" + kind + R"(")" +
           (rest.empty() ? "" : "," + rest) + "}";
  }

  // The members common to the requests, without braces, so that a case can append its own keys
  // after them.
  static const std::string dates;
};

// A day runs from 06:00 to 06:00 of the next one. The last chosen day, 9 March, therefore ends at
// 06:00 on the 10th.
const std::string TotalLedgerTest::dates =
    R"("page":0,"size":100,"order":"no","direction":"DESC","searchFromDt":"2024-03-05 06:00:00","searchToDt":"2024-03-10 06:00:00")";

// Each row gives the whole expected request as text, so an unexpected extra key fails as surely as
// a missing one, and the order of the keys counts.
TEST_F(TotalLedgerTest, TheBodyFollowsOwnerKindsWithholdingPeriodAndSize) {
  const struct {
    const char* name;
    // Decides the owner key: "A" sends tranCompanyNo, "C" companyNo, "F" staffNo, and "S" shopNo
    // or, without a shop, tranCompanyNo.
    const char* key;
    // Goes into the company box's tag. 0 stands for the blank company and leaves the owner out of
    // the request.
    int company;
    // The rider or shop number behind the search text, 0 for none. Once set it replaces the
    // company as owner: with company 300 and rider 21 only staffNo 21 is sent.
    int chosen;
    // Items to tick, by name. The tick order does not matter: insurance is ticked first in the
    // second case, yet its EI comes after IP, IF and IFT in the request.
    std::vector<const char*> kinds;
    // "Y" asks for kind DT and excludes DW, "N" only excludes DW, and an empty text leaves the box
    // untouched, which sends neither list.
    const char* withholding;
    bool oldestFirst;
    bool olderDays;
    // The text as the size box shows it, thousands separator included, because the item is found
    // by its text. "1,000" is sent as the number 1000.
    const char* size;
    const char* code;
    std::string sent;
    // What the kinds box shows when closed. Ticking "all" together with another item still reads
    // as all, and no kindCodes are sent.
    const char* caption;
  } cases[] = {
      {"blank company, A: no owner", "A", 0, 0, {}, "", false, false, "100", recent, "{" + dates + "}", "예치금 전체"},
      {"A: tranCompanyNo; two items in take order", "A", 300, 0,
       {"ci_depositLogEmploymentInsurance", "ci_depositLogInPrice"}, "", false, false, "100", recent,
       "{" + dates + R"(,"tranCompanyNo":300,"kindCodes":["IP","IF","IFT","EI"]})", "예치금 입금,고용보험"},
      {"C: companyNo; 직원 관리비 alone", "C", 300, 0, {"ci_depositLogCompanyDeliverBalanceFee"}, "", false, false,
       "100", recent, "{" + dates + R"(,"companyNo":300,"kindCodes":["BFD","BFB"]})", "직원 관리비"},
      {"F with a rider; withholding Y", "F", 300, 21, {}, "Y", false, false, "100", recent,
       "{" + dates + R"(,"staffNo":21,"includeKindCodes":["DT"],"excludeKindCodes":["DW"]})", "예치금 전체"},
      {"S without a shop; N; all ticked with another", "S", 300, 0, {"ci_depositLogAll", "ci_depositLogMovePrice"},
       "N", false, false, "100", recent, "{" + dates + R"(,"tranCompanyNo":300,"excludeKindCodes":["DW"]})",
       "예치금 전체"},
      {"S with a shop, oldest first, older days, 1,000", "S", 300, 1001, {}, "", true, true, "1,000", archive,
       R"({"page":0,"size":1000,"order":"no","direction":"ASC","searchFromDt":"2024-03-05 06:00:00","searchToDt":"2024-03-10 06:00:00","shopNo":1001})",
       "예치금 전체"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // body() reads the first request received under a code. Without clearing, the later cases
    // would be compared with the first case's request.
    server_.clearReceived();
    TTotalF& w = ledger();
    if (c.olderDays) older(w.rdg_depositLogDate, true);
    // Set again after the radio click, so that this case's days stand whatever the click did to
    // the pickers.
    setDates(w, QDate(2024, 3, 5), QDate(2024, 3, 9));
    choose(w.ccbb_depositLogSearchKey, c.key);
    w.ccbb_depositLogCompanies->setTag(c.company);
    proc_SetFormTag(w.edt_depositLogSearchValue, c.chosen);
    for (const char* k : c.kinds) tick(w.ddi_depositLogKindCodes, k);
    if (*c.withholding) choose(w.ccbb_depositLogDeliverWithholing, c.withholding);
    w.cb_depositLogDirection->setChecked(c.oldestFirst);
    w.cbb_depositLogSize->setCurrentIndex(w.cbb_depositLogSize->findText(QString::fromUtf8(c.size)));
    // An empty page is enough here, since only the request is examined.
    server_.script(c.code, pageAnswer("", 0, 0));
    search(w);
    EXPECT_EQ(body(c.code), c.sent);
    // Compares pointers, not texts. That works because `code` was copied from one of the two
    // constants; a literal written into the table could break it.
    EXPECT_EQ(server_.receivedCount(c.code == recent ? archive : recent), 0u);
    EXPECT_EQ(w.ddi_depositLogKindCodes->text(), QString::fromUtf8(c.caption));
  }
}

TEST_F(TotalLedgerTest, WithoutTheDepositRightNothingIsSent) {
  // "MDX" and "D" are near misses of "MD": a right has to match as a whole role, not by its
  // beginning or a part of it.
  loginWith(300, "A", {"M", "MDX", "D"});
  TTotalF& w = ledger();
  search(w);
  EXPECT_EQ(server_.receivedCount(recent), 0u);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("예치금현황"));
  EXPECT_TRUE(lastMessage(w.errAlert).contains("권한이 없습니다."));
}

// Needs no window, as the function takes the hour and the two dates and returns the refusal text,
// or an empty one when the period is allowed.
TEST(TotalPeriodTest, OlderDaysAreLimitedByTheHour) {
  const QString month = QStringLiteral("검색기간은 최대 31일이며 검색 시작일이 크면 안됩니다.");
  const QString week = QStringLiteral("검색기간은 최대 7일이며 검색 시작일이 크면 안됩니다.(16시~22시)");
  const QDate from(2024, 1, 1);
  // The cases sit on both sides of each limit. Eight days are refused at 17 and 21 o'clock, while
  // 31 days pass at 16 and 22. A reversed period is refused at any hour tried, with the text that
  // belongs to that hour.
  const struct {
    int hour;
    // The distance between the two dates, not the number of dates covered: 7 means 1 to 8 January.
    // 0 is a single day and passes.
    int days;
    QString refusal;
  } cases[] = {
      {16, 7, {}}, {16, 8, {}},  {16, 31, {}},   {16, 32, month}, {17, 7, {}}, {17, 8, week},
      {17, 31, week}, {21, 7, {}}, {21, 8, week}, {22, 8, {}},     {22, 31, {}}, {22, 32, month},
      {16, -1, month}, {18, -1, week}, {0, 0, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(func_ArchivePeriodRefusal(c.hour, from, from.addDays(c.days)), c.refusal)
        << c.hour << " h, " << c.days << " days";
}

TEST_F(TotalLedgerTest, ATooLongOlderPeriodIsRefusedAndTheRecentOneIsNotChecked) {
  // The hour matters: 1 to 9 February is a distance of 8 days, too long at 18:00 but allowed at
  // noon.
  Clock::freezeAt(at("2024-03-10 18:00:00"));
  TTotalF& w = ledger();
  older(w.rdg_depositLogDate, true);
  setDates(w, QDate(2024, 2, 1), QDate(2024, 2, 9));
  // No answer is scripted, because the check has to stop the search before anything is sent.
  search(w);
  EXPECT_EQ(server_.receivedCount(archive), 0u);
  EXPECT_TRUE(lastMessage(w.Alert).contains("예치금 현황"));
  EXPECT_TRUE(lastMessage(w.Alert).contains("(16시~22시)"));

  // "최근 7일" sends even a reversed period as it is.
  older(w.rdg_depositLogDate, false);
  setDates(w, QDate(2024, 3, 9), QDate(2024, 3, 5));
  server_.script(recent, pageAnswer("", 0, 0));
  search(w);
  EXPECT_EQ(server_.receivedCount(recent), 1u);
}

TEST_F(TotalLedgerTest, TheFillBandsHidesOtherBalancesAndSums) {
  TTotalF& w = ledger();
  // The chosen company decides whose balances may be seen. A company side with another number,
  // such as 200 in the second line, gets zeros.
  w.ccbb_depositLogCompanies->setTag(300);
  const std::string lines =
      line(1, "A", "DF",
           R"("fromShopNo":1001,"fromPrice":-4000.5,"fromTotalPrice":9000,"toCompanyNo":300,"toPrice":4000.5,"toTotalPrice":8000,"createdActorType":"S","createdDt":"2024-03-09 10:00:00")") +
      "," +
      line(2, "A", "DCF",
           R"("fromCompanyNo":200,"fromPrice":-1.5,"fromTotalPrice":7000,"fromReadyManagePrice":10,"fromReadyManageTax":1,"toCompanyNo":300,"toPrice":1.5,"toTotalPrice":5000,"createdActorType":"C","createdNo":13)") +
      "," + line(3, "A", "PB", R"("fromStaffNo":21,"fromPrice":-0.5,"createdActorType":"F","createdNo":21)") + "," +
      line(4, "B", "BFD", R"("fromStaffNo":22,"fromPrice":-2,"createdActorType":"F","createdNo":99)") + "," +
      line(5, "B", "ZZ", R"("toShopNo":1001,"toPrice":0.5,"toReadyManageTax":2.5)");
  // The total of 12 differs from the five lines on purpose, so a footer that took the server's
  // total instead of counting rows would be noticed.
  server_.script(recent, pageAnswer(lines, 12, 3));
  search(w);
  const ColumnGrid* g = w.cg_depositLog;
  EXPECT_EQ(column(g, "no"), (QStringList{"1", "2", "3", "4", "5"}));
  // The band flips when tranCode differs from the row before: A, A, A, B, B gives 1, 1, 1, 0, 0.
  EXPECT_EQ(column(g, "viewColor"), (QStringList{"1", "1", "1", "0", "0"}));
  // Row 2: the paying branch's balances show 0, its amount stays.
  EXPECT_EQ(column(g, "fromTotalPrice"), (QStringList{"9000", "0", "0", "0", "0"}));
  // The second line carried 10 here and lost it by the same rule as its balance; the other lines
  // have no such member and read as 0.
  EXPECT_EQ(column(g, "fromReadyManagePrice"), (QStringList{"0", "0", "0", "0", "0"}));
  EXPECT_EQ(column(g, "fromPrice"), (QStringList{"-4000.5", "-1.5", "-0.5", "-2", "0"}));
  EXPECT_EQ(column(g, "toTotalPrice"), (QStringList{"8000", "5000", "0", "0", "0"}));
  // The expected text is taken from the DTO itself. The next check is needed with it, as two empty
  // texts would also be equal.
  EXPECT_EQ(column(g, "viewKindCode").at(3), TDepositLogDto{.kindCode = QStringLiteral("BFD")}.viewKindCode());
  EXPECT_FALSE(column(g, "viewKindCode").at(3).isEmpty());
  // An unknown kind such as ZZ gives an empty text, and the line stays in the grid.
  EXPECT_EQ(column(g, "viewKindCode").at(4), "");
  EXPECT_EQ(column(g, "viewShareYn"), (QStringList{"N", "N", "N", "N", "N"}));
  // S, C and F are translated in turn; the last line has no actor and stays blank.
  EXPECT_EQ(column(g, "viewCreatedActorType"), (QStringList{"매장", "관리자", "기사", "기사", ""}));
  // Staff 99 is not cached: no name, not the row before's.
  EXPECT_EQ(column(g, "viewCreatedName"), (QStringList{"", "오관리", "김배달", "", ""}));
  EXPECT_EQ(footer(g, "createdDt"), "5 건");
  // -4000.5 - 1.5 - 0.5 - 2 = -4004.5, half to even: -4004; 4000.5 + 1.5 + 0.5 = 4002.5: 4002.
  EXPECT_EQ(footer(g, "fromPrice"), "-4,004");
  EXPECT_EQ(footer(g, "toPrice"), "4,002");
  // 2.5 is halfway and goes to the even 2, where ordinary rounding up would give 3.
  EXPECT_EQ(footer(g, "toReadyManageTax"), "2");
  // No line carries this member, and the sum is still written as 0 instead of being left blank.
  EXPECT_EQ(footer(g, "defaultFee"), "0");
  // Total, pages and current page. The pager counts pages from 1, while the request counts them
  // from 0.
  EXPECT_EQ(w.depositLogPager, (TTotalPager{12, 3, 1}));
  EXPECT_EQ(w.cbb_depositLogPage->count(), 3);
  EXPECT_EQ(w.cbb_depositLogPage->currentText(), "1");
  EXPECT_EQ(g->currentRow(), g->firstDataRow());

  // Colours by kind; the date cells of band "1" in the tooltip colour.
  const auto colour = [&](const char* col, int dataRow) {
    TCellColor c;
    // Calls the colour handler directly, without painting. `dataRow` counts from 0 and is moved
    // past the header rows, and the fresh TCellColor keeps one call's colour out of the next.
    w.cg_depositLogGetCellColor(g, g->columnByName(QString::fromLatin1(col)), g->firstDataRow() + dataRow, c);
    return c.background;
  };
  // The kinds of the five rows are DF, DCF, PB, BFD and the unknown ZZ, which falls back to white.
  EXPECT_EQ(colour("fromName", 0), QColor(0xE6, 0xED, 0xFF));
  EXPECT_EQ(colour("fromName", 1), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(colour("memo", 2), QColor(0xFF, 0xF2, 0xFF));
  EXPECT_EQ(colour("memo", 3), QColor(0xFF, 0xFB, 0xF0));
  EXPECT_EQ(colour("memo", 4), QColor(Qt::white));
  // Read from the palette, because the tooltip colour depends on the platform and style.
  EXPECT_EQ(colour("createdDt", 0), QToolTip::palette().color(QPalette::ToolTipBase));
  EXPECT_EQ(colour("createdDt", 3), QColor(Qt::white));
  TCellColor first;
  // Column 0 stays white even though this row's kind colours its other cells.
  w.cg_depositLogGetCellColor(g, 0, g->firstDataRow(), first);
  EXPECT_EQ(first.background, QColor(Qt::white));
  TCellColor bill;
  // Starts from red so that the white below must come from the handler; a handler that did nothing
  // would leave the red.
  bill.background = Qt::red;
  w.cg_depositLogGetCellColor(w.cg_totalTaxBill, 3, w.cg_totalTaxBill->firstDataRow(), bill);
  EXPECT_EQ(bill.background, QColor(Qt::white));
}

TEST_F(TotalLedgerTest, ARiderViewWithoutARiderSkipsLinesWithoutOne) {
  TTotalF& w = ledger();
  // The rider view is chosen but no rider number is set, which is the condition for dropping lines
  // that have no staff on either side.
  choose(w.ccbb_depositLogSearchKey, "F");
  const std::string lines = line(1, "A", "IP", R"("toShopNo":1001)") + "," +
                            line(2, "B", "CF", R"("fromStaffNo":21,"toCompanyNo":300)") + "," +
                            line(3, "B", "IF", R"("fromShopNo":1001)") + "," +
                            line(4, "C", "DNF", R"("toStaffNo":22)");
  server_.script(recent, pageAnswer(lines, 4, 1));
  search(w);
  EXPECT_EQ(column(w.cg_depositLog, "no"), (QStringList{"2", "4"}));
  // The band is worked out over the kept rows only: B gives 1, then C gives 0. Had the dropped A
  // line counted, the result would be 0 and 1.
  EXPECT_EQ(column(w.cg_depositLog, "viewColor"), (QStringList{"1", "0"}));
  // Counts the rows shown, not the 4 of the answer.
  EXPECT_EQ(footer(w.cg_depositLog, "createdDt"), "2 건");
}

TEST_F(TotalLedgerTest, AnEmptyAnswerLeavesOnePageAndZeroSums) {
  TTotalF& w = ledger();
  server_.script(recent, pageAnswer("", 0, 0));
  search(w);
  // The answer reports 0 pages, but the page box keeps one entry, so its current page always has a
  // text.
  EXPECT_EQ(w.cbb_depositLogPage->count(), 1);
  EXPECT_EQ(w.cbb_depositLogPage->currentText(), "1");
  EXPECT_EQ(footer(w.cg_depositLog, "createdDt"), "0 건");
  EXPECT_EQ(footer(w.cg_depositLog, "fromPrice"), "0");
  EXPECT_EQ(footer(w.cg_depositLog, "toReadyManageTax"), "0");
  // An empty grid still has one data row, with blank cells, between header and footer.
  EXPECT_EQ(column(w.cg_depositLog, "no"), QStringList{""});
}

TEST_F(TotalLedgerTest, ARefusalOrAStoppedServerKeepsTheGridAndThePager) {
  TTotalF& w = ledger();
  // Three pages are reported so that the next button has a page to ask for.
  server_.script(recent, pageAnswer(line(7, "A", "IP", R"("toShopNo":1001)"), 30, 3));
  search(w);
  ASSERT_EQ(column(w.cg_depositLog, "no"), QStringList{"7"});

  server_.script(recent, Answer::fail("0012", "조회된 자료가 없습니다."));
  proc_Click(w.btn_depositLogNext);
  settle(w);
  // Index 1 is the second request of this test. `"page":0` takes eight characters, which are
  // swapped for page 1. No company was set here, so 300 shows that the tab starts with the
  // manager's own.
  EXPECT_EQ(body(recent, 1), "{" + std::string(dates).replace(0, 8, R"("page":1)") + R"(,"tranCompanyNo":300})");
  EXPECT_TRUE(lastMessage(w.errAlert).contains("예치금조회"));
  EXPECT_TRUE(lastMessage(w.errAlert).contains("조회된 자료가 없습니다."));
  EXPECT_EQ(column(w.cg_depositLog, "no"), QStringList{"7"});
  EXPECT_EQ(w.cbb_depositLogPage->count(), 3);

  // A lost connection is a different failure from a refusal by the server, but must leave the same
  // state behind.
  server_.stop();
  proc_Click(w.btn_depositLogSearch);
  settle(w);
  EXPECT_EQ(column(w.cg_depositLog, "no"), QStringList{"7"});
  EXPECT_EQ(w.depositLogPager.total, 30);
  EXPECT_EQ(w.depositLogPager.pages, 3);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("예치금조회"));
}

TEST_F(TotalLedgerTest, PagingStaysWithinThePages) {
  TTotalF& w = ledger();
  server_.answerAlways(recent, pageAnswer(line(7, "A", "IP", ""), 3, 2));
  search(w);
  // The handler is called directly, so the limit is proved inside it and does not rest on the
  // state of the button.
  w.btn_depositLogPrevClick();  // page 0: nothing
  settle(w);
  EXPECT_EQ(server_.receivedCount(recent), 1u);
  proc_Click(w.btn_depositLogNext);
  settle(w);
  EXPECT_EQ(server_.receivedCount(recent), 2u);
  EXPECT_EQ(w.depositLogPager.page, 2);
  EXPECT_EQ(w.cbb_depositLogPage->currentText(), "2");
  w.btn_depositLogNextClick();  // beyond the last page: nothing
  settle(w);
  EXPECT_EQ(server_.receivedCount(recent), 2u);
  EXPECT_EQ(w.depositLogPager.page, 2);
}

TEST_F(TotalLedgerTest, OnlyTheLatestSearchFillsTheTab) {
  TTotalF& w = ledger();
  Answer slow = pageAnswer(line(1, "A", "IP", ""), 1, 1);
  // Long enough for the second answer to overtake the first. If the tab took whatever came last,
  // row 1 would end up in the grid.
  slow.delay = std::chrono::milliseconds(600);
  server_.script(recent, slow);
  server_.script(recent, pageAnswer(line(2, "B", "IP", ""), 1, 1));
  proc_Click(w.btn_depositLogSearch);
  // Scripted answers are handed out in order. Waiting until the first request has arrived makes
  // sure that it gets the slow one.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.receivedCount(recent) == 1; }));
  w.btn_depositLogSearchClick();  // a newer search while the first is out
  // Waits for the pending requests, so the late answer has had its chance to do harm before the
  // grid is read.
  settle(w);
  EXPECT_EQ(column(w.cg_depositLog, "no"), QStringList{"2"});
}

TEST_F(TotalLedgerTest, TheExportHasItsNineteenColumnsTheRowsAndTheSums) {
  TTotalF& w = ledger();
  w.ccbb_depositLogCompanies->setTag(300);
  const std::string lines =
      line(1, "A", "DF", R"("fromName":"역삼분식","fromPrice":-4000.5,"fromReadyManageTax":1.5,"toPrice":4000.5,"createdDt":"2024-03-09 10:00:00")") +
      "," + line(2, "A", "IP", R"("toName":"역삼분식","toPrice":1000.5,"toReadyManagePrice":2.5,"memo":"입금")");
  server_.script(recent, pageAnswer(lines, 2, 1));
  search(w);
  QTemporaryDir dir;
  ScopedSaveDialog dialog;
  // The path has no extension; the export adds it, which is why the file is opened as ledger.xlsx
  // below.
  dialog.answers << dir.filePath(QStringLiteral("ledger"));
  proc_Click(w.btn_depositLogExcel);
  ASSERT_EQ(dialog.offered, QStringList{"예치금현황_20240305_20240309.xlsx"});
  EXPECT_TRUE(lastMessage(w.Alert).contains("엑셀변환이 완료되었습니다."));
  XlsxReader book;
  ASSERT_TRUE(book.open(dir.filePath(QStringLiteral("ledger.xlsx")))) << book.error().toStdString();
  // shownTexts() gives cells as their number format displays them, text() the stored value: the
  // same sum reads "5,001" here and "5001" further down.
  const QList<QStringList> t = book.shownTexts();
  // The header, two lines and the sums.
  ASSERT_EQ(t.size(), 4);
  EXPECT_EQ(t[0].size(), 19);
  EXPECT_EQ(t[0][0], w.cg_depositLog->columnHeader(w.depositLogCols.createdDt));
  EXPECT_EQ(t[0][18], w.cg_depositLog->columnHeader(w.depositLogCols.viewCreatedName));
  EXPECT_EQ(t[1][1], "역삼분식");
  EXPECT_EQ(t[1][2], "-4000.5");
  EXPECT_EQ(t[2][9], "1000.5");
  EXPECT_EQ(t[2][15], "입금");
  // Sums: -4000.5 → -4000; 1.5 → 2; 5001 → 5,001; 2.5 → 2.
  EXPECT_EQ(t[3][2], "-4,000");
  EXPECT_EQ(t[3][5], "2");
  EXPECT_EQ(t[3][9], "5,001");
  EXPECT_EQ(t[3][11], "2");
  // A column without a sum is left blank in the last row, not filled with 0.
  EXPECT_EQ(t[3][3], "");
  // Money cells and their sums are numbers; the name and the memo texts.
  EXPECT_TRUE(book.isNumber(1, 2));
  EXPECT_EQ(book.text(1, 2), "-4000.5");
  EXPECT_TRUE(book.isNumber(3, 9));
  EXPECT_EQ(book.text(3, 9), "5001");
  EXPECT_EQ(book.numberFormat(book.cell(3, 9).style), "#,##0");
  EXPECT_FALSE(book.isNumber(1, 1));
  EXPECT_FALSE(book.isNumber(2, 15));

  // A chosen rider names the file.
  choose(w.ccbb_depositLogSearchKey, "F");
  // The spaces around the name must not reach the file name.
  w.edt_depositLogSearchValue->setText(QStringLiteral(" 김배달 "));
  // Empties the list of offered names and leaves no path for the next save, so that export ends
  // with the not-converted message.
  dialog.clear();
  proc_Click(w.btn_depositLogExcel);
  EXPECT_EQ(dialog.offered, QStringList{"예치금현황_김배달_20240305_20240309.xlsx"});
  EXPECT_TRUE(lastMessage(w.errAlert).contains("변환 되지 않았습니다."));
}

}  // namespace
