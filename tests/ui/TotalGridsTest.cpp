// The statistics window's grid layouts: columns from the stored default
// rows, the column records bound by name, the per-day grids' date sort, the
// ledger's money display and the insurance grids' own columns.
#include <gtest/gtest.h>

#include <set>

#include "ui/TotalTestSupport.h"
#include "widgets/ColumnGrid.h"

using namespace TotalTest;

namespace {

// The fixture stores the default layout rows in the local settings, and the window reads them on
// opening to create its columns and to bind each record member to the column of the same name. A
// member whose name has no column stays at -1, which is what the tests look for. Changes to the
// stored rows therefore have to be made before open(). The insurance grids do not depend on these
// rows.
class TotalGridsTest : public TotalFixture {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    // Ten static functions, one for each grid laid out from stored rows. A new grid of that kind
    // needs its function here, or it opens with nothing but column 0.
    for (auto* defaults :
         {&DataSchemaService::proc_SetDbGridTotalCompany, &DataSchemaService::proc_SetDbGridTotalCompanyDays,
          &DataSchemaService::proc_SetDbGridTotalStaff, &DataSchemaService::proc_SetDbGridTotalStaffDays,
          &DataSchemaService::proc_SetDbGridTotalShop, &DataSchemaService::proc_SetDbGridTotalShopDays,
          &DataSchemaService::proc_SetDbOrderList7004, &DataSchemaService::proc_SetDbTotalDepositLog,
          &DataSchemaService::proc_SetDbDepositList7006, &DataSchemaService::proc_SetDbGridTotalTaxBill})
      (*defaults)();
  }
};

// The headers of the shown columns, in screen order.
QStringList shownHeaders(const ColumnGrid* g) {
  QStringList out;
  for (int c : g->visualColumnOrder())
    if (g->colWidth(c) > 0) out << g->columnHeader(c);
  return out;
}

// The keys of a record that have no column.
template <class TRecord>
std::set<std::string> unbound(const TRecord& record) {
  std::set<std::string> out;
  for (const auto& f : func_ColumnFields(static_cast<const TRecord*>(nullptr)))
    if (record.*(f.member) < 0) out.insert(f.name);
  return out;
}

template <class TRecord>
int fieldCount() {
  return static_cast<int>(func_ColumnFields(static_cast<const TRecord*>(nullptr)).size());
}

TEST_F(TotalGridsTest, DefaultRowsLayOutThePartyGrids) {
  TTotalF& w = open();
  // Column 0, the 55 fields of the record and one layout key without a member make 57.
  EXPECT_EQ(w.cg_totalCompany->colCount(), 57);
  EXPECT_EQ(shownHeaders(w.cg_totalCompany).value(0), "업체명");
  // The date column exists in the period grid but is hidden there; in the per-day grid below it is
  // 90 wide.
  EXPECT_EQ(w.cg_totalCompany->colWidth(w.totalCompanyCols.date), 0);
  EXPECT_EQ(w.cg_totalCompany->colWidth(0), 0);
  const QStringList days = shownHeaders(w.cg_totalCompanyDays);
  EXPECT_EQ(days.value(0), "일 자");
  EXPECT_EQ(days.last(), "업체명");
  EXPECT_EQ(w.cg_totalCompanyDays->colWidth(w.totalCompanyDaysCols.date), 90);
  // A layout key without a record member makes an empty column.
  EXPECT_GE(w.cg_totalCompany->columnByName("deliverExcludeWithHolding"), 1);
  EXPECT_GE(w.cg_totalShop->columnByName("completeDeliveryInnerFee"), 1);

  EXPECT_EQ(fieldCount<TTotalCompanyCols>(), 55);
  EXPECT_EQ(fieldCount<TTotalStaffCols>(), 57);
  EXPECT_EQ(fieldCount<TTotalShopCols>(), 55);
  EXPECT_EQ(fieldCount<TTotalShopDaysCols>(), 54);
  EXPECT_TRUE(unbound(w.totalCompanyCols).empty());
  EXPECT_TRUE(unbound(w.totalCompanyDaysCols).empty());
  EXPECT_TRUE(unbound(w.totalStaffCols).empty());
  EXPECT_TRUE(unbound(w.totalStaffDaysCols).empty());
  // The shop cancel columns are bound; the fee keys the layout spells apart are not.
  const std::set<std::string> shopApart{"completeInnerDeliveryFee", "completeShareDeliveryFee"};
  std::set<std::string> shopPeriod = shopApart;
  // The per-day record has 54 fields against 55 here and does not report this one as unbound.
  shopPeriod.insert("viewSumCompleteDeliveryFee");
  EXPECT_EQ(unbound(w.totalShopCols), shopPeriod);
  EXPECT_EQ(unbound(w.totalShopDaysCols), shopApart);
  EXPECT_GE(w.totalShopCols.cancelCompanyCount, 1);
  EXPECT_GE(w.totalShopCols.cancelShopCount, 1);
  EXPECT_EQ(w.cg_totalShop->columnHeader(w.totalShopCols.cancelCount), "취소");
  EXPECT_EQ(w.totalShopCols.completeInnerDeliveryFee, -1);
}

TEST_F(TotalGridsTest, DefaultRowsLayOutTheListGrids) {
  TTotalF& w = open();
  // Again column 0 is extra: 102 bound fields and the unmatched key shopDeliverTaxCode bring the
  // count to 104.
  EXPECT_EQ(w.cg_orderList->colCount(), 104);
  EXPECT_EQ(shownHeaders(w.cg_orderList).size(), 48);
  EXPECT_EQ(fieldCount<TTotalOrderCols>(), 103);
  EXPECT_EQ(unbound(w.orderCols), std::set<std::string>{"shopGroupNo"});
  EXPECT_GE(w.cg_orderList->columnByName("shopDeliverTaxCode"), 1);
  EXPECT_EQ(fieldCount<TTotalDepositLogCols>(), 31);
  // The default layout has no columns for these ten. A test that needs one must add the column and
  // bind the record again, as TotalDepositsTest does for the resident numbers.
  EXPECT_EQ(unbound(w.totalDepositLogCols),
            (std::set<std::string>{"fromRegistrationNo", "fromRegistrationSubNo", "fromBusinessName", "fromJuminNo",
                                   "fromJuminName", "toRegistrationNo", "toRegistrationSubNo", "toBusinessName",
                                   "toJuminNo", "toJuminName"}));
  EXPECT_EQ(fieldCount<TDepositLogCols>(), 42);
  EXPECT_TRUE(unbound(w.depositLogCols).empty());
  EXPECT_EQ(fieldCount<TTaxBillCols>(), 62);
  EXPECT_TRUE(unbound(w.taxBillCols).empty());
  EXPECT_EQ(w.cg_depositLog->colCount(), 43);
  EXPECT_EQ(w.cg_totalTaxBill->colCount(), 63);
}

// The separators belong to the display only. Each case writes a text, expects the formatted form
// from displayText() and from the model, and expects cells() to return the text unchanged, so code
// that reads cells gets 12345.6 and not 12,346.
TEST_F(TotalGridsTest, LedgerMoneyShowsSeparatorsAndKeepsItsText) {
  TTotalF& w = open();
  ColumnGrid* g = w.cg_depositLog;
  const int row = g->firstDataRow();
  const struct {
    int col;
    const char* text;
    const char* shown;
  } cases[] = {
      {w.depositLogCols.fromPrice, "12345.6", "12,346"},
      {w.depositLogCols.toTotalReadyManageTax, "-1000", "-1,000"},
      {w.depositLogCols.defaultFee, "999.4", "999"},
      {w.depositLogCols.fromTotalPrice, "없음", "없음"},
      {w.depositLogCols.supplyCost, "12345.6", "12345.6"},
      {w.depositLogCols.memo, "12345.6", "12345.6"},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.col, 1) << c.text;
    g->setCells(c.col, row, QString::fromUtf8(c.text));
    EXPECT_EQ(g->displayText(c.col, row), QString::fromUtf8(c.shown)) << g->columnName(c.col).toStdString();
    // The model counts data rows only, so its row 0 is the grid's first data row.
    EXPECT_EQ(g->model()->index(0, c.col).data().toString(), QString::fromUtf8(c.shown));
    EXPECT_EQ(g->cells(c.col, row), QString::fromUtf8(c.text));
  }
  int formatted = 0;
  // Each comparison adds 1 or 0, which catches a column that gained or lost the format without
  // being in the table above.
  for (int c = 0; c < g->colCount(); ++c) formatted += g->columnDisplayFormat(c) == TDisplayFormat::dfThousands;
  EXPECT_EQ(formatted, 13);  // twelve balance columns and defaultFee
}

TEST_F(TotalGridsTest, PerDayGridsSortTheirDatesAsDates) {
  TTotalF& w = open();
  const struct {
    ColumnGrid* grid;
    int date;
  } grids[] = {{w.cg_totalCompanyDays, w.totalCompanyDaysCols.date},
               {w.cg_totalStaffDays, w.totalStaffDaysCols.date},
               {w.cg_totalShopDays, w.totalShopDaysCols.date}};
  for (const auto& g : grids) {
    ASSERT_GE(g.date, 1);
    EXPECT_EQ(g.grid->columnSortStyle(g.date), TSortStyle::ssDate);
    // The row count includes the fixed header rows and the footers, so both are added to the five
    // data rows.
    g.grid->setRowCount(g.grid->fixedRows() + 5 + g.grid->fixedFooters());
    const QStringList dates{"2024-03-10", "합계", "2024-03-09", "20240308", "없음"};
    for (int i = 0; i < dates.size(); ++i) g.grid->setCells(g.date, 1 + i, dates[i]);
    // Uses the sort style stored on the column, so this checks the grid's setup as well as the
    // sort.
    g.grid->sortByKeys({TSortKey{g.date, true, g.grid->columnSortStyle(g.date)}});
    QStringList sorted;
    for (int i = 0; i < dates.size(); ++i) sorted << g.grid->cells(g.date, 1 + i);
    // Texts that are not dates come first and keep their order. 20240308 is read as 8 March and
    // goes before 2024-03-09; compared as text it would come last, since a dash sorts before a
    // digit.
    EXPECT_EQ(sorted, (QStringList{"합계", "없음", "20240308", "2024-03-09", "2024-03-10"}));
  }
  EXPECT_EQ(w.cg_totalCompany->columnSortStyle(w.totalCompanyCols.date), TSortStyle::ssAutomatic);
}

TEST_F(TotalGridsTest, InsuranceGridsHaveTheirOwnColumns) {
  TTotalF& w = open();
  const struct {
    ColumnGrid* grid;
    QStringList names;
  } grids[] = {
      {w.cg_InsuranceDirect, {"name", "juminNo", "joinDate", "pay"}},
      {w.cg_InsuranceDirectShare, {"name", "juminNo", "cellNo", "days", "dayCount", "pay", "fee"}},
      {w.cg_InsuranceBranch, {"employmentInsuranceNo", "name", "juminNo", "joinDate", "pay"}},
      {w.cg_InsuranceBranchShare, {"employmentInsuranceNo", "name", "juminNo", "days", "dayCount", "pay", "fee"}},
  };
  for (const auto& g : grids) {
    QStringList names;
    for (int c = 0; c < g.grid->colCount(); ++c) {
      names << g.grid->columnName(c);
      // The resident number is the only column that is both fixed and of width 0, so it holds its
      // value without being shown.
      const bool jumin = g.grid->columnName(c) == "juminNo";
      EXPECT_EQ(g.grid->columnFixed(c), jumin) << g.grid->columnName(c).toStdString();
      EXPECT_EQ(g.grid->colWidth(c) == 0, jumin);
      EXPECT_EQ(g.grid->headerAlignment(c), taCenter);
    }
    EXPECT_EQ(names, g.names) << g.grid->objectName().toStdString();
  }
  // Indexes start at 0 here, as these grids have no extra leading column: pay is the sixth name of
  // the list above and so has index 5.
  EXPECT_EQ(w.cg_InsuranceDirectShare->columnHeader(5), "보수총액");
  EXPECT_EQ(w.insuranceDirectCols.pay, 3);
  EXPECT_EQ(w.insuranceDirectShareCols.fee, 6);
  // The share grids list days instead of a joining date, so this member of the record stays
  // unbound.
  EXPECT_EQ(w.insuranceDirectShareCols.joinDate, -1);
  EXPECT_EQ(w.insuranceBranchCols.employmentInsuranceNo, 0);
  EXPECT_EQ(w.insuranceBranchShareCols.juminNo, 2);
}

TEST_F(TotalGridsTest, AGridWithoutRowsKeepsItsColumnsAndTheOthersAreLaidOut) {
  // Removes the layout of the shop's period grid alone; its per-day grid has rows of its own and
  // must still be bound.
  exec(TDbStatement(QStringLiteral("delete from t_local_setting where key_01 = 'totalShop'")));
  // Two columns at one position are both shown.
  exec(TDbStatement(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03, "
                                   "value_04, value_05, value_06, value_07, value_08, value_11) values "
                                   "('totalCompany', '7001', 'extraFee', '001', '001', '80', 'False', 'True', '추가', "
                                   "'2', '1', '1.0.0.9')")));
  TTotalF& w = open();
  // Only column 0 is left, and all 55 members of the record are unbound.
  EXPECT_EQ(w.cg_totalShop->colCount(), 1);
  EXPECT_EQ(unbound(w.totalShopCols).size(), 55u);
  EXPECT_GE(w.totalShopDaysCols.shopNo, 1);
  EXPECT_GE(w.orderCols.no, 1);
  EXPECT_EQ(w.insuranceBranchShareCols.fee, 6);
  const QStringList shown = shownHeaders(w.cg_totalCompany);
  EXPECT_TRUE(shown.contains("업체명"));
  EXPECT_TRUE(shown.contains("추가"));
  // The 57 default columns and the inserted one: sharing a position does not replace the column
  // already there.
  EXPECT_EQ(w.cg_totalCompany->colCount(), 58);
}

}  // namespace
