// The party tabs' fills on their default layouts: the company, rider and shop
// figures with their totals rows, and the deposit totals spread over them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/Clicking.h"
#include "core/AppFlags.h"
#include "ui/TotalTestSupport.h"
#include "widgets/ColumnGrid.h"

using namespace TotalTest;

namespace {

// The tests hand made-up records straight to the window's fill methods and read the grids back as
// text, so they check rounding, thousands separators and empty cells along with the sums. Rows run
// from the header at 0 through the data to the totals row, which is last.
class TotalPartyFillTest : public TotalFixture {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    partyLayouts();
    w = &open();
  }

  // Joins the text of the log files in the data folder so that a test can count how often a
  // message was written. Files that can't be opened are skipped.
  static QString log() {
    QString text;
    const QString folder = AppFlags::dataPath() + QStringLiteral("LogData/");
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.log")})) {
      QFile f(folder + name);
      if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
    }
    return text;
  }

  TTotalF* w = nullptr;
};

// A column index below 0 means the layout lacks the column. The marker text makes a comparison
// fail readably instead of asking the grid for a column it doesn't have.
QString cell(const ColumnGrid* g, int col, int row) { return col < 0 ? QStringLiteral("<no column>") : g->cells(col, row); }
// Worked out anew at each call, because fills insert rows and push the totals row down.
int totals(const ColumnGrid* g) { return g->rowCount() - 1; }

TTotalCompanyPartnerDto figures(qint32 no, const char* partner, int inner, int share, double innerFee,
                                const char* date = "") {
  TTotalCompanyPartnerDto r;
  r.date = QString::fromLatin1(date);
  r.companyNo = no;
  r.partnerCode = QString::fromLatin1(partner);
  r.companyName = QStringLiteral("업체%1").arg(no);
  r.completeInnerCount = inner;
  r.completeShareCount = share;
  r.completeCount = inner + share;
  // A constant 1 makes the cancel count of a merged row equal to the number of records that went
  // into it.
  r.cancelCompanyCount = 1;
  r.completeInnerDeliveryFee = innerFee;
  // The half is deliberate: it shows whether sums are built from rounded or from exact amounts.
  r.completeShareDeliveryFee = 1000.5;
  return r;
}

// ---------------------------------------------------------------------------
// Company figures

TEST_F(TotalPartyFillTest, CompanyRecordsAddUpPerCompanyAndTheTotalsRowSumsThem) {
  const ColumnGrid* g = w->cg_totalCompany;
  const TTotalCompanyCols& c = w->totalCompanyCols;
  // Company 300 comes twice with another company in between, so its records must be matched by
  // number, not by being neighbours. The row keeps its first place: 2 + 3 = 5 inner orders, 3 + 3
  // = 6 completed.
  w->proc_SetTotalCompanyPartner({figures(300, "TARSEL", 2, 1, 1500), figures(200, "TARSEL", 1, 0, 700),
                                  figures(300, "BAEMIN", 3, 0, 2500)},
                                 true, QString());
  ASSERT_EQ(g->rowCount(), 4);  // header, two companies, totals
  EXPECT_EQ(cell(g, c.companyNo, 1), "300");
  // For a text that differs between merged records, the later record wins.
  EXPECT_EQ(cell(g, c.partnerCode, 1), "BAEMIN");
  EXPECT_EQ(cell(g, c.completeInnerCount, 1), "5");
  EXPECT_EQ(cell(g, c.completeCount, 1), "6");
  EXPECT_EQ(cell(g, c.cancelCompanyCount, 1), "2");
  EXPECT_EQ(cell(g, c.completeInnerDeliveryFee, 1), "4,000");
  EXPECT_EQ(cell(g, c.completeShareDeliveryFee, 1), "2,002");  // 1,001 + 1,000.5, each written rounded
  EXPECT_EQ(cell(g, c.companyName, 2), "업체200");
  EXPECT_EQ(cell(g, c.date, 1), "");
  EXPECT_EQ(cell(g, c.partnerName, totals(g)), "합 계");
  EXPECT_EQ(cell(g, c.completeInnerCount, totals(g)), "6");
  EXPECT_EQ(cell(g, c.completeInnerDeliveryFee, totals(g)), "4,700");
  // The rounding carries into the total: three fees of 1,000.5 make 3,001.5, which would show as
  // 3,002, but the rounded steps end at 3,003.
  EXPECT_EQ(cell(g, c.completeShareDeliveryFee, totals(g)), "3,003");
}

TEST_F(TotalPartyFillTest, PerDayCompanyRowsStandByDateAndCompany) {
  const ColumnGrid* g = w->cg_totalCompanyDays;
  const TTotalCompanyCols& c = w->totalCompanyDaysCols;
  // Here the key is date and company together. The two records of company 300 on March 1 merge
  // across partners to 1 + 2 = 3, while March 2 gets its own row; the total is 3 + 1 + 4 = 8.
  w->proc_SetTotalCompanyPartner({figures(300, "A", 1, 0, 100, "2024-03-01"), figures(200, "A", 1, 0, 100, "2024-03-01"),
                                  figures(300, "B", 2, 0, 100, "2024-03-01"), figures(300, "A", 4, 0, 100, "2024-03-02")},
                                 false, QString());
  ASSERT_EQ(g->rowCount(), 5);
  EXPECT_EQ(cell(g, c.date, 1) + "|" + cell(g, c.companyNo, 1) + "|" + cell(g, c.completeInnerCount, 1), "2024-03-01|300|3");
  EXPECT_EQ(cell(g, c.date, 2) + "|" + cell(g, c.companyNo, 2), "2024-03-01|200");
  EXPECT_EQ(cell(g, c.date, 3) + "|" + cell(g, c.completeInnerCount, 3), "2024-03-02|4");
  EXPECT_EQ(cell(g, c.partnerName, 1), "");
  EXPECT_EQ(cell(g, c.partnerName, totals(g)), "합 계");
  EXPECT_EQ(cell(g, c.completeInnerCount, totals(g)), "8");
  EXPECT_EQ(w->cg_totalCompany->rowCount(), 3);  // the period grid is not touched
}

TEST_F(TotalPartyFillTest, CompanyFillTable) {
  struct Case {
    const char* name;
    int companies;
    bool dropShareColumn;
    // Expected row count. A cleared grid has a header, one empty row and the totals row, and the
    // first company takes the empty row. None and one therefore both give 3, and five give 7.
    int rows;
  } cases[] = {{"empty list", 0, false, 3}, {"one company", 1, false, 3}, {"five companies", 5, false, 7},
               {"share count missing from the layout", 2, true, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case needs a blank grid, since rows left by the case before would change both the row
    // count and the totals.
    proc_Click(w->btn_totalCompanySearch);  // cleared
    ASSERT_TRUE(TestWait::func_Idle());
    // The real index is kept for two reasons: to look at the grid column that must stay empty
    // while the layout entry is -1, and to restore the entry at the end of the turn.
    const int shareCol = w->totalCompanyCols.completeShareCount;
    if (k.dropShareColumn) w->totalCompanyCols.completeShareCount = -1;
    TTotalCompanyPartners list;
    for (int i = 0; i < k.companies; ++i) list << figures(300 + i, "A", 1, 2, 10);
    w->proc_SetTotalCompanyPartner(list, true, QString());
    const ColumnGrid* g = w->cg_totalCompany;
    EXPECT_EQ(g->rowCount(), k.rows);
    // The label is written along with the figures, so an empty list leaves the totals row without
    // one.
    EXPECT_EQ(cell(g, w->totalCompanyCols.partnerName, totals(g)), k.companies ? "합 계" : "");
    EXPECT_EQ(cell(g, shareCol, 1), k.companies && !k.dropShareColumn ? "2" : "");
    EXPECT_EQ(cell(g, shareCol, totals(g)), k.companies && !k.dropShareColumn ? QString::number(2 * k.companies) : "");
    // Each company brings 1 inner and 2 shared orders, so five of them give 15. This sum must come
    // out even when the share column is missing.
    EXPECT_EQ(cell(g, w->totalCompanyCols.completeCount, totals(g)), k.companies ? QString::number(3 * k.companies) : "");
    w->totalCompanyCols.completeShareCount = shareCol;
  }
}

// ---------------------------------------------------------------------------
// Rider and shop figures

TTotalShopDto shop(qint32 no, qint32 companyNo, int inner, int assignPickup) {
  TTotalShopDto s;
  s.shopNo = no;
  s.companyNo = companyNo;
  // The sent company name differs from the cached one, so a test can tell which of the two a fill
  // has shown.
  s.companyName = QStringLiteral("보낸 이름");
  s.shopName = QStringLiteral("매장%1").arg(no);
  s.completeInnerCount = inner;
  s.cancelCompanyCount = 1;
  s.cancelShopCount = 2;
  s.cardCount = 1;
  s.cardPrice = 1234;
  s.assignPickupSeconds = assignPickup;
  s.completeDistance = 1000;
  return s;
}

// fee and netFee are separate because the grid derives deliverCompanyFee as net fee minus fee:
// 3,000 and 2,500 give -500.
TTotalStaffDto rider(qint32 no, int inner, int assignPickup, double fee, double netFee) {
  TTotalStaffDto s;
  s.staffNo = no;
  s.companyNo = 300;
  s.staffName = QStringLiteral("기사%1").arg(no);
  s.completeInnerCount = inner;
  s.assignPickupSeconds = assignPickup;
  s.completeInnerDeliveryFee = fee;
  s.completeInnerDeliveryNetFee = netFee;
  return s;
}

TEST_F(TotalPartyFillTest, ShopRowsShowWholeAveragesAndTheTotalsRowTwoDecimals) {
  const ColumnGrid* g = w->cg_totalShop;
  const TTotalShopCols& c = w->totalShopCols;
  w->proc_SetTotalShop({shop(12, 300, 2, 7), shop(13, 999, 0, 0), shop(14, 0, 1, 0)}, true, 0);
  ASSERT_EQ(g->rowCount(), 5);
  EXPECT_TRUE(g->hasCheckBox(c.checkbox, 1));
  EXPECT_FALSE(g->checkBoxState(c.checkbox, 1));
  EXPECT_EQ(cell(g, c.shopNo, 1), "12");
  // A row average drops its fraction: 7 seconds over 2 orders is 3.5 and shows as 3.
  EXPECT_EQ(cell(g, c.viewAvgAssignPickupSeconds, 1), "3");
  EXPECT_EQ(cell(g, c.viewAvgCompleteDistance, 1), "500");
  EXPECT_EQ(cell(g, c.viewAvgAssignPickupSeconds, 2), "0");  // no completed order
  // The records carry no sum of their own for this; the row adds the company's 1 and the shop's 2
  // cancellations.
  EXPECT_EQ(cell(g, c.cancelCount, 1), "3");
  EXPECT_EQ(cell(g, c.cardPrice, 1), "1,234");
  EXPECT_EQ(cell(g, c.companyName, 1), "역삼지점");  // from the cache
  EXPECT_EQ(cell(g, c.companyName, 2), "");         // unknown company
  EXPECT_EQ(cell(g, c.companyName, 3), "");         // company 0
  const int t = totals(g);
  EXPECT_EQ(cell(g, c.shopName, t), "합  계");
  EXPECT_EQ(cell(g, c.completeCount, t), "3");
  EXPECT_EQ(cell(g, c.assignPickupSeconds, t), "7");
  // The totals row divides the summed seconds by the summed orders, 7 / 3, and keeps two decimals
  // where the rows cut them off.
  EXPECT_EQ(cell(g, c.viewAvgAssignPickupSeconds, t), "2.33");
  EXPECT_EQ(cell(g, c.cancelCount, t), "9");
  EXPECT_EQ(cell(g, c.cardPrice, t), "3,702");
  // The shop without orders still adds its distance: 3,000 over 3 orders.
  EXPECT_EQ(cell(g, c.viewAvgCompleteDistance, t), "1000.00");
  // Numbers that identify a company are not added up.
  EXPECT_EQ(cell(g, c.companyNo, t), "");
}

TEST_F(TotalPartyFillTest, RiderAveragesKeepTheirFractionAndTheTotalsAverageOverAllOrders) {
  const ColumnGrid* g = w->cg_totalStaff;
  const TTotalStaffCols& c = w->totalStaffCols;
  w->proc_SetTotalStaff({rider(21, 3, 100, 3000, 2500)}, true, 0);
  // Unlike the shop rows, a rider row shows the whole quotient, 100 / 3 with 15 significant
  // digits; only the totals row is cut to two decimals.
  EXPECT_EQ(cell(g, c.viewAvgAssignPickupSeconds, 1), "33.3333333333333");
  EXPECT_EQ(cell(g, c.deliverCompanyFee, 1), "-500");
  EXPECT_EQ(cell(g, c.viewAvgAssignPickupSeconds, totals(g)), "33.33");

  // The search clears the grid, so rider 21's earlier figures don't get into the second set.
  proc_Click(w->btn_totaStaffSearch);
  w->proc_SetTotalStaff({rider(21, 3, 10, 1500, 2000), rider(22, 1, 20, 1000, 1200)}, true, 0);
  // (10 + 20) seconds over (3 + 1) orders is 7.50. The mean of the two row averages, 3.33 and 20,
  // would be wrongly near 11.67.
  EXPECT_EQ(cell(g, c.viewAvgAssignPickupSeconds, totals(g)), "7.50");
  EXPECT_EQ(cell(g, c.deliveryNetFee, 1), "2,000");
  EXPECT_EQ(cell(g, c.completeDeliveryFee, 1), "1,500");
  EXPECT_EQ(cell(g, c.deliverCompanyFee, 1), "500");
  EXPECT_EQ(cell(g, c.deliverCompanyFee, totals(g)), "700");
  EXPECT_EQ(cell(g, c.completeDeliveryFee, totals(g)), "2,500");
}

TEST_F(TotalPartyFillTest, RiderAndShopFillTable) {
  // No completed order: 0 in the row, 0.00 in the totals row.
  w->proc_SetTotalStaff({rider(21, 0, 50, 0, 0)}, true, 0);
  // The rider has 50 seconds but no order, so the average must be set to 0 instead of dividing by
  // zero.
  EXPECT_EQ(cell(w->cg_totalStaff, w->totalStaffCols.viewAvgAssignPickupSeconds, 1), "0");
  EXPECT_EQ(cell(w->cg_totalStaff, w->totalStaffCols.viewAvgAssignPickupSeconds, 2), "0.00");

  // A column missing from the layout stays empty in every row and the totals;
  // an average without its sum column too.
  const int pickupCol = w->totalShopCols.assignPickupSeconds;
  const int avgCol = w->totalShopCols.viewAvgAssignPickupSeconds;
  w->totalShopCols.assignPickupSeconds = -1;
  w->proc_SetTotalShop({shop(12, 300, 2, 7)}, true, 0);
  EXPECT_EQ(cell(w->cg_totalShop, pickupCol, 1), "");
  EXPECT_EQ(cell(w->cg_totalShop, pickupCol, 2), "");
  // The row average comes from the record itself, 7 / 2, and survives the missing column. The
  // totals average depends on the summed cell, so it stays empty.
  EXPECT_EQ(cell(w->cg_totalShop, avgCol, 1), "3");
  EXPECT_EQ(cell(w->cg_totalShop, avgCol, 2), "");
  // The layout entry is put back so that later fills in this test see the whole layout.
  w->totalShopCols.assignPickupSeconds = pickupCol;

  // Per day: the name received is kept, and the label lands in the hidden name column.
  ColumnGrid* days = w->cg_totalStaffDays;
  TTotalStaffDto day = rider(21, 1, 10, 0, 0);
  day.date = QStringLiteral("2024-03-01");
  day.companyName = QStringLiteral("보낸 이름");
  w->proc_SetTotalStaff({day}, false, 21);
  EXPECT_EQ(days->colWidth(w->totalStaffDaysCols.staffName), 0);
  EXPECT_EQ(cell(days, w->totalStaffDaysCols.staffName, 2), "합  계");
  // The period fill looks the company name up by number, whereas the per-day fill shows the name
  // it was sent.
  EXPECT_EQ(cell(days, w->totalStaffDaysCols.companyName, 1), "보낸 이름");
  EXPECT_EQ(cell(days, w->totalStaffDaysCols.date, 1), "2024-03-01");

  // An empty list changes nothing.
  const int rows = w->cg_totalShopDays->rowCount();
  // Row count and label are both compared, because an empty list must neither take the empty row
  // nor name the totals row.
  w->proc_SetTotalShop({}, false, 12);
  EXPECT_EQ(w->cg_totalShopDays->rowCount(), rows);
  EXPECT_EQ(cell(w->cg_totalShopDays, w->totalShopDaysCols.shopName, totals(w->cg_totalShopDays)), "");
}

// ---------------------------------------------------------------------------
// Deposit totals

TTotalDepositDto deposit(const char* kind, double from, double to, qint32 staff = 0, qint32 shop = 0,
                         qint32 companyNo = 0, qint32 tran = 0, const char* date = "") {
  TTotalDepositDto d;
  // The kind is passed on in the case given, so tests can mix "DW" and "dw" and show that the case
  // doesn't matter for kinds such as "mv".
  d.kindCode = QString::fromLatin1(kind);
  d.fromPrice = from;
  d.toPrice = to;
  d.staffNo = staff;
  d.shopNo = shop;
  d.companyNo = companyNo;
  d.tranCompanyNo = tran;
  d.date = QString::fromLatin1(date);
  // The name is built from the sum of the numbers, so a record with just one of them can be
  // traced: shop 33 becomes 이름33.
  d.name = QStringLiteral("이름%1").arg(staff + shop + companyNo);
  return d;
}

TEST_F(TotalPartyFillTest, RiderDepositsLandByKindInTheRowAndTheTotalsRow) {
  ColumnGrid* g = w->cg_totalStaff;
  const TTotalStaffCols& c = w->totalStaffCols;
  // Riders 5, 6 and 7 stand in rows 1 to 3, which puts the totals in row 4.
  w->proc_SetTotalStaff({rider(5, 1, 0, 0, 0), rider(6, 1, 0, 0, 0), rider(7, 1, 0, 0, 0)}, true, 0);
  // The 0.4 is there to vanish: cells hold whole amounts, so adding it to 1,500 leaves 1,500. A
  // move fills the in column from its second price (5,000) and the out column from its first
  // (3,000).
  w->proc_SetUITotalDeposit(QStringLiteral("F"),
                            {deposit("DW", 1000, 500, 7), deposit("dw", 1000, 0, 7), deposit("mv", 0, 5000, 7),
                             deposit("MV", 3000, 0, 6), deposit("cop", -200, 0, 7), deposit("COP", 0, 0, 6),
                             deposit("IF", 300, 200, 5), deposit("DW", 0.4, 0, 7), deposit("DNF", 100, 100, 7)},
                            300, 0, 0, 0, true, QString());
  ASSERT_EQ(g->rowCount(), 5);  // no row added
  EXPECT_EQ(cell(g, c.deliverWithHolding, 3), "1,500");
  EXPECT_EQ(cell(g, c.deliverWithHolding, 4), "1,500");
  EXPECT_EQ(cell(g, c.moveInPrice, 3), "5,000");
  EXPECT_EQ(cell(g, c.moveOutPrice, 2), "3,000");
  EXPECT_EQ(cell(g, c.costFromPrice, 3), "-200");
  // A COP record of 0 still writes a "0" into the from column, unlike a rider's MV record of 0/0,
  // which leaves its cells empty.
  EXPECT_EQ(cell(g, c.costFromPrice, 2), "0");
  EXPECT_EQ(cell(g, c.costFromPrice, 4), "-200");
  // For IF the first price alone counts: 300/200 gives 300.
  EXPECT_EQ(cell(g, c.otherFee, 1), "300");
  EXPECT_EQ(cell(g, c.deliveryNetFee, 3), "0");  // as the figures wrote it: DNF is no rider kind
}

TEST_F(TotalPartyFillTest, NewRiderRowsFillTheEmptyRowFirstThenAreInserted) {
  ColumnGrid* g = w->cg_totalStaff;
  const TTotalStaffCols& c = w->totalStaffCols;
  proc_Click(w->btn_totaStaffSearch);
  // The last argument is tranCompanyNo. A new rider row takes its company number from there and
  // looks the name up in the cache, since companyNo is 0 here.
  TTotalDepositDto first = deposit("MV", 0, 0, 8, 0, 0, 300);
  first.name = QStringLiteral("새기사");
  // The order of the records matters. The 50 for rider 0 reaches the still empty row, then rider 8
  // takes that row over with the 50 in it, rider 9 gets an inserted row, and the later EI record
  // finds rider 8 again.
  w->proc_SetUITotalDeposit(QStringLiteral("F"),
                            {deposit("DW", 50, 0, 0), first, deposit("BFD", 100, 0, 9, 0, 0, 200), deposit("EI", 10, 0, 8),
                             deposit("DW", 70, 0, 0)},
                            0, 0, 0, 0, true, QString());
  ASSERT_EQ(g->rowCount(), 4);
  // Number 0 landed on the empty row before it was taken, and after only on a row reading 0 (none).
  EXPECT_EQ(cell(g, c.deliverWithHolding, 1), "50");
  EXPECT_EQ(cell(g, c.staffNo, 1) + "|" + cell(g, c.staffName, 1) + "|" + cell(g, c.companyNo, 1) + "|" +
                cell(g, c.companyName, 1),
            "8|새기사|300|역삼지점");
  EXPECT_EQ(cell(g, c.moveInPrice, 1), "");  // MV 0/0 adds nothing but makes the row
  EXPECT_EQ(cell(g, c.employmentInsurance, 1), "10");
  EXPECT_EQ(cell(g, c.staffNo, 2) + "|" + cell(g, c.companyName, 2), "9|강남지사");
  // The 70 is missing from the total as well: once rider 8 holds the row, no row matches number 0,
  // and a deposit without a row isn't summed.
  EXPECT_EQ(cell(g, c.deliverWithHolding, 3), "50");
}

TEST_F(TotalPartyFillTest, PerDayRiderRowsNeedADateForTheirFeesAndEndInDateOrder) {
  ColumnGrid* g = w->cg_totalStaffDays;
  const TTotalStaffCols& c = w->totalStaffDaysCols;
  proc_Click(w->btn_totaStaffSearch);
  // Records arrive out of date order and partly without a date. The undated DW record adds no fee,
  // but the undated move is still booked.
  w->proc_SetUITotalDeposit(QStringLiteral("F"),
                            {deposit("DW", 100, 0, 7, 0, 0, 300, "2024-03-03"), deposit("DW", 100, 0, 7, 0, 0, 300, ""),
                             deposit("MV", 0, 50, 7, 0, 0, 300, ""), deposit("DW", 30, 0, 7, 0, 0, 300, "2024-03-01"),
                             deposit("DW", 5, 0, 7, 0, 0, 300, "2024-03-03")},
                            0, 0, 7, 0, false, QString());
  ASSERT_EQ(g->rowCount(), 5);
  // Rows are sorted by date as the last step, and an empty date sorts before the others.
  EXPECT_EQ(cell(g, c.date, 1) + "|" + cell(g, c.date, 2) + "|" + cell(g, c.date, 3), "|2024-03-01|2024-03-03");
  EXPECT_EQ(cell(g, c.moveInPrice, 1), "50");
  EXPECT_EQ(cell(g, c.deliverWithHolding, 3), "105");
  // 105 + 30: the undated 100 is left out of the totals too.
  EXPECT_EQ(cell(g, c.deliverWithHolding, 4), "135");
}

TEST_F(TotalPartyFillTest, ShopDepositsByMode) {
  w->proc_SetTotalShop({shop(12, 300, 1, 0)}, true, 0);
  w->proc_SetUITotalDeposit(QStringLiteral("S"),
                            {deposit("DF", 1000, 500, 0, 12), deposit("df", 1000, 0, 0, 12), deposit("cf", 200, 0, 0, 12),
                             deposit("DW", 10, 0, 0, 12), deposit("IF", 1000, 500, 0, 33)},
                            300, 0, 0, 0, true, QString());
  const ColumnGrid* g = w->cg_totalShop;
  const TTotalShopCols& c = w->totalShopCols;
  EXPECT_EQ(cell(g, c.deliveryFee, 1), "1,500");
  EXPECT_EQ(cell(g, c.shopManageFee, 1), "200");
  // Shop 33 had no figures, so the deposit makes its row with number and name. With no
  // tranCompanyNo given, the company number stays empty instead of showing 0.
  EXPECT_EQ(cell(g, c.shopNo, 2) + "|" + cell(g, c.shopName, 2) + "|" + cell(g, c.companyNo, 2), "33|이름33|");
  EXPECT_EQ(cell(g, c.otherFee, 2), "1,000");
  EXPECT_EQ(cell(g, c.deliveryFee, 3), "1,500");

  TTotalShopDto day = shop(12, 300, 1, 0);
  day.date = QStringLiteral("2024-03-02");
  // The day's figures go in first, so the deposits meet an existing row for March 2 and have to
  // add one for March 1.
  w->proc_SetTotalShop({day}, false, 12);
  w->proc_SetUITotalDeposit(QStringLiteral("S"),
                            {deposit("DF", 1000, 500, 0, 12, 0, 300, "2024-03-02"), deposit("DF", 1000, 500, 0, 12, 0, 300, ""),
                             deposit("COP", 0, 300, 0, 12, 0, 300, "2024-03-01")},
                            0, 0, 0, 12, false, QString());
  const ColumnGrid* d = w->cg_totalShopDays;
  const TTotalShopDaysCols& dc = w->totalShopDaysCols;
  // Header, two dated rows and the totals: the undated DF record gets no row of its own.
  ASSERT_EQ(d->rowCount(), 4);
  // The added row comes before March 2 although its record was last, and its company name is
  // looked up from number 300.
  EXPECT_EQ(cell(d, dc.date, 1) + "|" + cell(d, dc.companyName, 1) + "|" + cell(d, dc.costToPrice, 1), "2024-03-01|역삼지점|300");
  EXPECT_EQ(cell(d, dc.deliveryFee, 2), "1,000");
}

TEST_F(TotalPartyFillTest, AColumnMissingFromTheLayoutIsReportedOnceAndTheRestStillComesOut) {
  const int otherFee = w->totalStaffDaysCols.otherFee;
  // An index of -1 imitates a layout without this column. Two IF records run into it, which shows
  // that the report is written once per fill and not once per record.
  w->totalStaffDaysCols.otherFee = -1;
  w->proc_SetUITotalDeposit(QStringLiteral("F"),
                            {deposit("IF", 10, 0, 7, 0, 0, 300, "2024-03-05"), deposit("IF", 10, 0, 7, 0, 0, 300, "2024-03-05"),
                             deposit("DW", 10, 0, 8, 0, 0, 300, "2024-03-01")},
                            0, 0, 0, 0, false, QString());
  const ColumnGrid* g = w->cg_totalStaffDays;
  // Read through the saved index, since the entry itself is -1 and would only give the marker
  // text.
  EXPECT_EQ(cell(g, otherFee, 1), "");
  EXPECT_EQ(cell(g, w->totalStaffDaysCols.date, 1), "2024-03-01");  // sorted
  EXPECT_EQ(cell(g, w->totalStaffDaysCols.deliverWithHolding, 1), "10");
  EXPECT_EQ(log().count(QStringLiteral("TotalF.proc_SetUITotalDeposit:")), 1) << log().toStdString();
  // Restored at the end so that the window is left with its whole layout.
  w->totalStaffDaysCols.otherFee = otherFee;
}

TEST_F(TotalPartyFillTest, CompanyPeriodDepositsAddTheirRowsFeesAndSort) {
  ColumnGrid* g = w->cg_totalCompany;
  const TTotalCompanyCols& c = w->totalCompanyCols;
  // Company 30 is filled before 9 on purpose: the later sort has to turn them round by number,
  // where a sort by text would keep 30 first.
  w->proc_SetTotalCompanyPartner({figures(30, "A", 1, 0, 100), figures(9, "A", 1, 0, 100)}, true, QString());
  // Booking goes by tranCompanyNo, the last argument: the pbm record names company 55 but lands on
  // 30. A rider number sends PBM to staffManageFee and a shop number to shopManageFee; with
  // neither, the record leaves those cells alone.
  w->proc_SetUITotalDeposit(QStringLiteral("C"),
                            {deposit("DF", 1000, 500, 0, 0, 30, 30), deposit("IF", 1000, 500, 0, 0, 30, 30),
                             deposit("df", 1000, 500, 0, 0, 30, 30), deposit("DNF", 0, 700, 0, 0, 9, 9),
                             deposit("TXQ", 10, 0, 0, 0, 300, 300), deposit("mv", 0, 0, 0, 0, 300, 300),
                             deposit("MV", -200, 0, 0, 0, 9, 9), deposit("MV", 200, 300, 0, 0, 30, 30),
                             deposit("CPF", 50, 0, 0, 0, 0, 0), deposit("pbm", 1000, 0, 21, 0, 55, 30),
                             deposit("PBM", 400, 0, 0, 12, 0, 9), deposit("PBM", 400, 0, 0, 0, 0, 9),
                             deposit("PMT", 80, 0, 21, 0, 0, 200)},
                            0, 0, 0, 0, true, QString());
  // 9, 30, then 200 (PMT for a company without a row) and 300 ("other" row), sorted by number.
  ASSERT_EQ(g->rowCount(), 6);
  EXPECT_EQ(cell(g, c.companyNo, 1) + cell(g, c.companyNo, 2) + "|" + cell(g, c.companyNo, 3) + "|" + cell(g, c.companyNo, 4),
            "930|200|300");
  EXPECT_EQ(cell(g, c.deliveryFee, 2), "1,500");
  EXPECT_EQ(cell(g, c.otherFee, 2), "1,000");
  EXPECT_EQ(cell(g, c.moveInPrice, 2), "300");
  // The management kinds are booked with the sign turned: 1,000 deposited shows as -1,000.
  EXPECT_EQ(cell(g, c.staffManageFee, 2), "-1,000");
  // deliverCompanyFee is put together from the delivery fee and the net fee: 1,500 and nothing for
  // company 30, nothing and 700 for company 9. The totals row adds these to 2,200.
  EXPECT_EQ(cell(g, c.deliverCompanyFee, 2), "1,500");
  EXPECT_EQ(cell(g, c.moveOutPrice, 1), "-200");
  EXPECT_EQ(cell(g, c.shopManageFee, 1), "-400");
  EXPECT_EQ(cell(g, c.deliveryNetFee, 1), "700");
  EXPECT_EQ(cell(g, c.staffManageFeeTax, 3), "-80");
  EXPECT_EQ(cell(g, c.companyName, 3), "강남지사");  // viewTranCompanyName from the cache
  // A company row created by an ordinary deposit is marked as "other" and takes the name sent with
  // the deposit, while the row made by PMT gets its name from the cache.
  EXPECT_EQ(cell(g, c.partnerCode, 4) + "|" + cell(g, c.partnerName, 4) + "|" + cell(g, c.companyName, 4), "other|기타|이름300");
  EXPECT_EQ(cell(g, c.taxReturnQuarter, 4), "10");
  EXPECT_EQ(cell(g, c.moveOutPrice, 4), "0");  // 0/0 rewrites the from column
  const int t = totals(g);
  EXPECT_EQ(cell(g, c.companyParentFee, t), "");  // company 0 changes nothing
  EXPECT_EQ(cell(g, c.deliveryFee, t), "1,500");
  EXPECT_EQ(cell(g, c.deliverCompanyFee, t), "2,200");
  // The fee must be written in each row, also in those without delivery deposits, so no cell may
  // be empty after a fill that had records.
  for (int row = 1; row <= t; ++row) EXPECT_FALSE(cell(g, c.deliverCompanyFee, row).isEmpty()) << row;
}

TEST_F(TotalPartyFillTest, CompanyPerDayDepositsCountTheQuarterlyKindsOfThePickedCompanyOnly) {
  ColumnGrid* g = w->cg_totalCompanyDays;
  const TTotalCompanyCols& c = w->totalCompanyDaysCols;
  proc_Click(w->btn_totalCompanySearch);
  // Company 300 is the picked one. The TXQ record of 200 falls on the same day and would raise the
  // 15 to 25 if it were counted.
  w->proc_SetUITotalDeposit(QStringLiteral("C"),
                            {deposit("TXQ", 10, 0, 0, 0, 200, 200, "2024-03-02"), deposit("TXQ", 10, 5, 0, 0, 300, 300, "2024-03-02"),
                             deposit("DW", 100, 0, 0, 0, 300, 300, ""), deposit("PBM", 100, 0, 21, 0, 0, 300, ""),
                             deposit("MV", 0, 0, 0, 0, 300, 300, "2024-03-01"), deposit("MV", 200, 0, 0, 0, 300, 300, "2024-03-02")},
                            300, 0, 0, 0, false, QString());
  ASSERT_EQ(g->rowCount(), 5);
  EXPECT_EQ(cell(g, c.date, 1) + "|" + cell(g, c.date, 2) + "|" + cell(g, c.date, 3), "|2024-03-01|2024-03-02");
  // PBM is booked without a date, so it makes the undated row, which sorts first.
  EXPECT_EQ(cell(g, c.staffManageFee, 1) + "|" + cell(g, c.companyName, 1), "-100|역삼지점");
  EXPECT_EQ(cell(g, c.moveOutPrice, 2), "");  // in or out: 0/0 writes nothing, the row is still made
  // Both prices count for TXQ: 10 + 5.
  EXPECT_EQ(cell(g, c.taxReturnQuarter, 3), "15");
  EXPECT_EQ(cell(g, c.moveOutPrice, 3), "200");
  EXPECT_EQ(cell(g, c.partnerCode, 3), "");
  // The undated DW record leaves nothing behind, not even a 0 in the totals.
  EXPECT_EQ(cell(g, c.deliverWithHolding, totals(g)), "");
  EXPECT_EQ(cell(g, c.taxReturnQuarter, totals(g)), "15");
  // Nothing was delivered, yet the derived fee is written as 0 here.
  EXPECT_EQ(cell(g, c.deliverCompanyFee, totals(g)), "0");
}

TEST_F(TotalPartyFillTest, AnEmptyDepositListLeavesTheCompanyGridAsTheFiguresLeftIt) {
  w->proc_SetTotalCompanyPartner({figures(30, "A", 1, 0, 100), figures(9, "A", 1, 0, 100)}, true, QString());
  w->proc_SetUITotalDeposit(QStringLiteral("C"), {}, 0, 0, 0, 0, true, QString());
  // With no deposits the sort doesn't run either: 30 stays ahead of 9, and the derived fee stays
  // empty instead of 0.
  EXPECT_EQ(cell(w->cg_totalCompany, w->totalCompanyCols.companyNo, 1), "30");
  EXPECT_EQ(cell(w->cg_totalCompany, w->totalCompanyCols.deliverCompanyFee, 1), "");
  // The first argument picks the party: F for riders, S for shops, C for companies. Another letter
  // must change nothing, even with a kind and a company that would match.
  w->proc_SetUITotalDeposit(QStringLiteral("X"), {deposit("DF", 1, 0, 0, 0, 30, 30)}, 0, 0, 0, 0, true, QString());
  EXPECT_EQ(cell(w->cg_totalCompany, w->totalCompanyCols.deliveryFee, 1), "");
}

}  // namespace
