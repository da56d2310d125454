// The list tabs of the statistics window against the demo agency, as a
// manager uses them. With TARSEL_TOTAL_SHOT set (a folder) each tab with its
// answer is saved there as a picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "support/Clicking.h"
#include "ui/TotalListSupport.h"
#include "widgets/FormTag.h"

using namespace TotalTest;

namespace {

// Runs the list tabs against a loaded demo agency, so that request, server data and fill are
// checked together instead of from hand-written answers. A test logs in, opens the window, picks a
// tab, sets its criteria, clicks search and waits for the pending requests. It then asserts that
// no error message came up, which stops the test with the server's text before misleading grid
// checks can follow. Dates are counted back from the frozen clock's today, so expected values
// avoid fixed days and rely on order numbers, kinds and sums.
class TotalListDemoTest : public TotalListDemoFixture {};

TEST_F(TotalListDemoTest, TheLedgerShowsAMonthOfTheCompanysLines) {
  logIn("A", 300);
  // The staff the main window's lists leave in the cache.
  for (const auto& [no, name] : {std::pair{13, "오관리(지점)"}, {21, "김배달"}})
    exec(TDbStatement(QStringLiteral("insert or replace into t_staff (no, company_no, name) values (?, 300, ?)"),
                      {no, QString::fromUtf8(name)}));
  // Opened after the log-in and the staff rows are in place, as the search uses the first and the
  // writer names the second.
  TTotalF& w = open();
  w.pgr_total->setCurrentWidget(w.pg_deposit);
  older(w.rdg_depositLogDate, true);
  const QDate today = Clock::today();
  // From 29 days back to yesterday is a distance of 28 days, within the 31 that an older period
  // may have at noon.
  w.dtp_depositLogFromDate->setDate(today.addDays(-29));
  w.dtp_depositLogToDate->setDate(today.addDays(-1));
  proc_Click(w.btn_depositLogSearch);
  settle(w);
  ASSERT_TRUE(w.errAlert->messages().isEmpty()) << lastMessage(w.errAlert).toStdString();
  const ColumnGrid* g = w.cg_depositLog;
  const QStringList kinds = column(g, "kindCode");
  // A lower bound, so more lines in the demo data do not break the test. The kinds that matter are
  // checked by name.
  EXPECT_GE(kinds.size(), 20);
  for (const char* kind : {"IP", "IF", "DCF", "PB", "BAD", "BFD", "MV", "OP"})
    EXPECT_TRUE(kinds.contains(QString::fromLatin1(kind))) << kind;
  const QStringList actors = column(g, "viewCreatedActorType");
  for (const char* actor : {"기사", "관리자", "매장"}) EXPECT_TRUE(actors.contains(QString::fromUtf8(actor))) << actor;
  // This spelling was stored in t_staff above, so finding it shows that the name was looked up
  // there.
  EXPECT_TRUE(column(g, "viewCreatedName").contains("오관리(지점)")) ;
  // The branch's side of the shared delivery shows no balance.
  const int share = kinds.indexOf("DCF");
  EXPECT_EQ(column(g, "fromName").at(share), "강남지사");
  // Only the balance is hidden; the amount of -3500 stays visible, as it is this company's
  // business too.
  EXPECT_EQ(column(g, "fromTotalPrice").at(share), "0");
  EXPECT_EQ(column(g, "fromPrice").at(share), "-3500");
  const QStringList bands = column(g, "viewColor");
  // Both band values must occur; with one alone, changes of transaction could not be told apart.
  EXPECT_TRUE(bands.contains("0") && bands.contains("1"));
  EXPECT_EQ(footer(g, "createdDt"), QStringLiteral("%1 건").arg(kinds.size()));
  shoot(w, "total-ledger.png");
}

TEST_F(TotalListDemoTest, TheCompletedOrdersOfTwoWeeksWithTheirMarksAndColours) {
  logIn("A", 300);
  TTotalF& w = open();
  w.pgr_total->setCurrentWidget(w.pg_order);
  older(w.rdg_orderDate, true);
  // The empty code asks for completed and cancelled orders together. Without it the cancelled
  // 500033 could be missing.
  choose(w.ccbb_orderCompleteStatusCode, "");
  const QDate today = Clock::today();
  // From 14 days back to yesterday is a distance of 13 days, so the older-period check lets it
  // through.
  w.dtp_orderFromDate->setDate(today.addDays(-14));
  w.dtp_orderToDate->setDate(today.addDays(-1));
  proc_Click(w.btn_orderSearch);
  settle(w);
  ASSERT_TRUE(w.errAlert->messages().isEmpty()) << lastMessage(w.errAlert).toStdString();
  const ColumnGrid* g = w.cg_orderList;
  const QStringList numbers = column(g, "no");
  // The history's orders of 역삼지점 (the party statistics' demo, 500101 to 500111) come first.
  EXPECT_EQ(numbers, (QStringList{"500111", "500110", "500109", "500107", "500105", "500103", "500102", "500101",
                                  "500035", "500034", "500033", "500032", "500031"}));
  const int first = g->firstDataRow();
  // The other company's rider is marked and green; the cancellations grey.
  const int shared = first + static_cast<int>(numbers.indexOf("500031"));
  // The position in the list counts from 0 and needs the first data row added to become a grid
  // row. Image 93 is the mark for a rider of another company.
  EXPECT_TRUE(cell(g, "staffName", shared).contains("idx:93"));
  TCellColor green;
  w.cg_orderListGetCellColor(g->columnByName("staffName"), shared, green);
  EXPECT_EQ(green.background, QColor(0x80, 0xFF, 0x80));
  const int cancelled = first + static_cast<int>(numbers.indexOf("500033"));
  EXPECT_EQ(cell(g, "viewStatusCode", cancelled), "주문취소(C)");
  // A cancelled order loses its rider in the grid.
  EXPECT_EQ(cell(g, "staffName", cancelled), "");
  TCellColor grey;
  w.cg_orderListGetCellColor(g->columnByName("shopName"), cancelled, grey);
  EXPECT_EQ(grey.background, QColor(0xEF, 0xEF, 0xEF));
  const int changed = first + static_cast<int>(numbers.indexOf("500032"));
  TCellColor yellow;
  // Yellow marks an order that was paid in another way than requested.
  w.cg_orderListGetCellColor(g->columnByName("viewCompletePaymentCodes"), changed, yellow);
  EXPECT_EQ(yellow.background, QColor(Qt::yellow));
  // This footer cell holds the number of rows, matching the 13 orders above.
  EXPECT_EQ(footer(g, "requestDt"), "13");
  EXPECT_EQ(footer(g, "deliveryNetFee"), "34,800");
  shoot(w, "total-orders.png");

  // The company's riders carried only its own orders here.
  w.cb_orderShareYn->setChecked(true);
  w.ccbb_orderCompanies->setTag(400);
  proc_Click(w.btn_orderSearch);
  settle(w);
  EXPECT_EQ(column(g, "no"), QStringList{"500031"});
}

TEST_F(TotalListDemoTest, TheDepositStatisticsOfTheCompletedOrders) {
  logIn("A", 300);
  TTotalF& w = open();
  w.pgr_total->setCurrentWidget(w.AdvOfficePage1);
  const QDate today = Clock::today();
  w.dtp_totalDepositLogFromDate->setDate(today.addDays(-14));
  // Today is included here, and no older-days radio is set, unlike on the two tabs above.
  w.dtp_totalDepositLogToDate->setDate(today);
  proc_Click(w.btn_totalDepositLogSearch);
  settle(w);
  ASSERT_TRUE(w.errAlert->messages().isEmpty()) << lastMessage(w.errAlert).toStdString();
  const ColumnGrid* g = w.cg_totalDepositLog;
  const QStringList kinds = column(g, "kindCode");
  for (const char* kind : {"DF", "DNF", "CPF"}) EXPECT_TRUE(kinds.contains(QString::fromLatin1(kind))) << kind;
  EXPECT_TRUE(column(g, "viewFromKind").contains("제휴사"));
  const QStringList dates = column(g, "date");
  // The set removes repeated dates, so at least three different days are needed, not merely three
  // rows.
  EXPECT_GE(QSet<QString>(dates.begin(), dates.end()).size(), 3);
  // The order is checked against a sorted copy, since the dates themselves move with today. They
  // are compared as texts.
  QStringList sorted = dates;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(dates, sorted);
  shoot(w, "total-deposit-statistics.png");
}

TEST_F(TotalListDemoTest, TheTaxBillsOfAShopAndTheInsuranceReport) {
  // The viewer is of kind Q and company 100, while the bills looked up are those of company 300,
  // picked through the box's tag.
  logIn("Q", 100, {"M", "MC", "MD"});
  TTotalF& w = open();
  w.pgr_total->setCurrentWidget(w.pg_taxBill);
  const QDate today = Clock::today();
  // setPeriod() lifts the pickers' limits and blocks their signals, so the range is kept exactly
  // as given.
  setPeriod(w.dtp_taxBillFromItemDate, w.dtp_taxBillToItemDate, today.addDays(-7), today);
  w.ccbb_taxBillCompanies->setTag(300);
  proc_Click(w.btn_taxBillSearch);
  settle(w);
  ASSERT_TRUE(w.errAlert->messages().isEmpty()) << lastMessage(w.errAlert).toStdString();
  EXPECT_EQ(column(w.cg_totalTaxBill, "no"), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(column(w.cg_totalTaxBill, "supplyCost").at(2), "1,234");
  shoot(w, "total-taxbill.png");
  // The shop number in the tag narrows the same period and company from three bills to the one of
  // shop 1001.
  proc_SetFormTag(w.edt_taxBillSearchShopNo, 1001);
  proc_Click(w.btn_taxBillSearch);
  settle(w);
  EXPECT_EQ(column(w.cg_totalTaxBill, "no"), QStringList{"3"});

  w.pgr_total->setCurrentWidget(w.pg_employmentInsurance);
  // The report is searched with the criteria the tab opens with; nothing is chosen beforehand.
  w.btn_insuranceSearch->click();
  settle(w);
  ASSERT_TRUE(w.errAlert->messages().isEmpty()) << lastMessage(w.errAlert).toStdString();
  EXPECT_EQ(column(w.cg_InsuranceDirectShare, "name"), QStringList{"윤공유"});
  EXPECT_EQ(column(w.cg_InsuranceDirectShare, "fee"), QStringList{"1,890"});
  EXPECT_EQ(column(w.cg_InsuranceBranchShare, "dayCount"), QStringList{"1"});
  EXPECT_EQ(column(w.cg_InsuranceDirect, "juminNo").at(0).size(), 19);
  shoot(w, "total-insurance.png");
  // Sent after the report has been filled. Success is reported in the plain alert window, not in
  // the error one.
  w.btn_insuranceEmail->click();
  settle(w);
  EXPECT_TRUE(lastMessage(w.Alert).contains("전송되었습니다."));
}

}  // namespace
