// The statistics window against the demo agency after the start-up load:
// the company combos list the demo companies of the user's tree. With
// TARSEL_TOTAL_SHOT set (a folder) it saves a picture of every tab there.
#include <gtest/gtest.h>

#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/CommonUtils.h"
#include "services/InitService.h"
#include "support/EventWait.h"
#include "support/ScriptedSaveDialog.h"
#include "support/XlsxReader.h"
#include "support/ShotWait.h"
#include "ui/TotalTestSupport.h"
#include "widgets/ColumnGrid.h"

using namespace TotalTest;

namespace {

// Checks the statistics window's company combos and its company, rider and shop tabs by clicking
// its searches and reading the grid cells. logIn() has to come before open(), because it fills the
// local tables the window's combos are built from. A search is answered in several steps, so the
// tests first wait for a cell that is filled last and only then read figures. A click on a row
// loads that party's days into a second grid, which is awaited in the same way.
class TotalDemoTest : public TotalFixture {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    // Set after the base set-up, so the system's clock applies whatever the base has chosen.
    Clock::useSystemClock();
    // Company rows left by the base set-up would show up in the combos next to those logIn()
    // loads.
    exec(TDbStatement(QStringLiteral("delete from t_company")));
    demo_.install(server_);
    // Static setters called in turn through pointers; the braced list needs one common type, so a
    // setter with another signature does not fit in here.
    for (auto* defaults : {&DataSchemaService::proc_SetDbGridTotalCompany, &DataSchemaService::proc_SetDbGridTotalCompanyDays,
                           &DataSchemaService::proc_SetDbGridTotalStaff, &DataSchemaService::proc_SetDbGridTotalStaffDays,
                           &DataSchemaService::proc_SetDbGridTotalShop, &DataSchemaService::proc_SetDbGridTotalShopDays,
                           &DataSchemaService::proc_SetDbOrderList7004, &DataSchemaService::proc_SetDbTotalDepositLog,
                           &DataSchemaService::proc_SetDbDepositList7006, &DataSchemaService::proc_SetDbGridTotalTaxBill})
      (*defaults)();
  }
  // Logged in as the demo manager of the kind, with the start-up load done.
  void logIn(const char* kind, qint32 companyNo) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind));
    loginAs(companyNo, kind);
    // An empty result counts as success. The company tree the combos list is loaded by this call.
    EXPECT_TRUE(InitService::proc_GetRestInitSetInfo().isEmpty());
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

// The texts of column 1 in list order, so comparing the result checks the sorting as well as the
// names.
QStringList names(const ColumnComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->itemCount(); ++i) out << c->columnText(i, 1);
  return out;
}

TEST_F(TotalDemoTest, CombosListTheDemoCompaniesOfTheUsersTree) {
  logIn("Q", 100);
  TTotalF& q = open();
  // 역삼지점's offices down to the last level are listed; the stopped 강남 폐업지점 is not.
  const QStringList offices{"역삼1팀", "역삼1팀 A조", "역삼1팀 A조 야간", "역삼1팀 A조 야간 1반"};
  // Sorted by name and not by level: the offices stand before 역삼지점, to which they belong.
  const QStringList quarterTree = QStringList{"강남지사", "선릉지사"} + offices + QStringList{"역삼지점", "타르셀 운영본사"};
  // This combo starts with a blank entry, while the deposit log's combo has none and stands on the
  // user's own company from the start.
  EXPECT_EQ(names(q.ccbb_companyCompanies), QStringList{" "} + quarterTree);
  EXPECT_EQ(names(q.ccbb_totalDepositLogCompanies), quarterTree);
  EXPECT_EQ(q.ccbb_totalDepositLogCompanies->currentText(), "타르셀 운영본사");
  // The tag holds a company number: 0 for this login, 200 in every combo for the branch login
  // below.
  EXPECT_EQ(q.ccbb_orderCompanies->tag(), 0);

  const QString folder = qEnvironmentVariable("TARSEL_TOTAL_SHOT");
  if (!folder.isEmpty()) {
    q.resize(1340, 720);
    // The files are numbered from 1 and end in the page's object name, so they sort in tab order
    // up to nine tabs.
    for (int i = 0; i < q.pgr_total->count(); ++i) {
      q.pgr_total->setCurrentIndex(i);
      TestShot::proc_Save(q, QDir(folder).filePath(QStringLiteral("total-%1-%2.png").arg(i + 1).arg(q.pgr_total->widget(i)->objectName())));
    }
  }

  // The second login replaces the first one's tree, and only a window opened after it shows the
  // branch's part: 선릉지사 and 타르셀 운영본사 are gone.
  logIn("B", 200);
  TTotalF& b = open();
  for (ColumnComboBox* c : b.companyCombos()) {
    const QStringList tree = QStringList{"강남지사"} + offices + QStringList{"역삼지점"};
    EXPECT_EQ(names(c), c == b.ccbb_totalDepositLogCompanies ? tree : QStringList{" "} + tree)
        << c->objectName().toStdString();
    EXPECT_EQ(c->currentText(), "강남지사");
    EXPECT_EQ(c->tag(), 200);
  }
}

}  // namespace

namespace {

// The first data row of the grid whose cell of the column reads as the number; -1 when none.
int rowOf(const ColumnGrid* g, int col, qint32 number) {
  // Row 0 is the header and the last row the totals; both are left out, since a sum could happen
  // to equal the number sought. With five rows, rows 1 to 3 are searched.
  for (int row = 1; row < g->rowCount() - 1; ++row)
    if (func_TextToInt(g->cells(col, row)) == number) return row;
  return -1;
}

// Does nothing unless the folder is set; otherwise it also resizes the window and switches its
// tab.
void shoot(TTotalF& f, QWidget* page, const char* name) {
  const QString folder = qEnvironmentVariable("TARSEL_TOTAL_SHOT");
  if (folder.isEmpty()) return;
  f.resize(1366, 740);
  f.pgr_total->setCurrentWidget(page);
  TestShot::proc_Save(f, QDir(folder).filePath(QString::fromLatin1(name)));
}

TEST_F(TotalDemoTest, TheCompanyTabShowsTheDemoCompaniesFiguresAndDeposits) {
  logIn("Q", 100);
  TTotalF& f = open();
  f.btn_totalCompanySearch->click();
  const ColumnGrid* g = f.cg_totalCompany;
  const TTotalCompanyCols& c = f.totalCompanyCols;
  // The post-pass writes the call commission of every row, the totals row last.
  ASSERT_TRUE(TestWait::func_Until([&] { return !g->cells(c.deliverCompanyFee, g->rowCount() - 1).isEmpty(); }));
  const int yeoksam = rowOf(g, c.companyNo, 300), gangnam = rowOf(g, c.companyNo, 200), seolleung = rowOf(g, c.companyNo, 400);
  // ASSERT rather than EXPECT, because a missing company gives -1, which must not be used as a row
  // below.
  ASSERT_GE(yeoksam, 1);
  ASSERT_GE(gangnam, 1);
  ASSERT_GE(seolleung, 1);
  EXPECT_LT(gangnam, yeoksam);  // by company number
  EXPECT_LT(yeoksam, seolleung);
  // Counts and delivery sums are checked as lower bounds, the fee columns after them as exact
  // texts with their thousands comma.
  EXPECT_GE(func_TextToInt(g->cells(c.completeCount, yeoksam)), 4);
  EXPECT_GE(func_TextToFloat(g->cells(c.completeInnerDeliveryFee, yeoksam), 10), 10500);
  EXPECT_EQ(g->cells(c.deliveryFee, yeoksam), "7,000");
  EXPECT_EQ(g->cells(c.taxReturnQuarter, gangnam), "5,000");
  EXPECT_EQ(g->cells(c.companyParentFee, seolleung), "5,000");
  EXPECT_EQ(g->cells(c.partnerName, g->rowCount() - 1), "합 계");
  shoot(f, f.pg_company, "party-company.png");

  // A click on 역삼지점 fills its days.
  f.cg_totalCompanyClickCell(rowOf(g, c.companyNo, 300), 0);
  const ColumnGrid* d = f.cg_totalCompanyDays;
  ASSERT_TRUE(TestWait::func_Until([&] { return !d->cells(f.totalCompanyDaysCols.deliverCompanyFee, d->rowCount() - 1).isEmpty(); }));
  // The header counts as a row too: header, two days and totals make 4.
  EXPECT_GE(d->rowCount(), 4);  // at least two days and the totals row
  EXPECT_EQ(d->cells(f.totalCompanyDaysCols.deliveryFee, d->rowCount() - 1), "7,000");
  EXPECT_EQ(d->cells(f.totalCompanyDaysCols.taxReturnQuarter, d->rowCount() - 1), "5,000");
  shoot(f, f.pg_company, "party-company-days.png");
}

TEST_F(TotalDemoTest, TheRiderAndShopTabsShowTheDemoHistoryAndExportTheRidersDays) {
  logIn("Q", 100);
  TTotalF& f = open();
  f.btn_totaStaffSearch->click();
  const ColumnGrid* g = f.cg_totalStaff;
  const TTotalStaffCols& c = f.totalStaffCols;
  // rowOf() gives -1 until the rider's row exists, so the wait ends with its arrival.
  ASSERT_TRUE(TestWait::func_Until([&] { return rowOf(g, c.staffNo, 27) >= 1; }));  // deposits only: the last to come
  const int kim = rowOf(g, c.staffNo, 21);
  ASSERT_GE(kim, 1);
  EXPECT_GE(func_TextToInt(g->cells(c.completeCount, kim)), 2);
  EXPECT_EQ(g->cells(c.deliverWithHolding, kim), "99");
  EXPECT_EQ(g->cells(c.staffManageFee, kim), "3,500");  // BFD 2,000, PBM 500 and 역삼지점's PBM 1,000 for him
  // The caption has two blanks here but one in the company grid.
  EXPECT_EQ(g->cells(c.staffName, g->rowCount() - 1), "합  계");

  f.cg_totalStaffClickCell(kim, 0);
  const ColumnGrid* d = f.cg_totalStaffDays;
  // The days' totals must come to the same 99 as the rider's own row.
  ASSERT_TRUE(TestWait::func_Until([&] { return d->cells(f.totalStaffDaysCols.deliverWithHolding, d->rowCount() - 1) == "99"; }));
  EXPECT_EQ(d->cells(f.totalStaffDaysCols.staffNo, 1), "21");
  EXPECT_FALSE(d->cells(f.totalStaffDaysCols.date, 1).isEmpty());
  // With this box ticked the export takes the days: the offered name begins with the rider's, and
  // the sheet has as many rows as the days grid.
  f.cb_totalStaffExcel->setChecked(true);
  shoot(f, f.pg_staff, "party-staff.png");

  QTemporaryDir dir;
  ScopedSaveDialog save;
  // The answer has to be in place before the click, which asks for the file name. The path chosen
  // differs from the name offered, and both are checked.
  save.answers = {dir.filePath(QStringLiteral("days.xlsx"))};
  f.btn_totalStaffExcel->click();
  ASSERT_EQ(save.offered.size(), 1);
  EXPECT_TRUE(save.offered.value(0).startsWith(QStringLiteral("김배달 직원통계_"))) << save.offered.value(0).toStdString();
  XlsxReader book;
  ASSERT_TRUE(book.open(dir.filePath(QStringLiteral("days.xlsx")))) << book.error().toStdString();
  EXPECT_EQ(book.rowCount(), d->rowCount());

  f.btn_totaShopSearch->click();
  const ColumnGrid* s = f.cg_totalShop;
  const TTotalShopCols& sc = f.totalShopCols;
  // The shops' rows come first, their deposits after: the cafe's product sale is the last to come.
  ASSERT_TRUE(TestWait::func_Until([&] {
    // The row is looked up anew in each try, and the test for 1 comes first so that cells() is not
    // asked for row -1.
    const int row = rowOf(s, sc.shopNo, 1004);
    return row >= 1 && !s->cells(sc.productToPrice, row).isEmpty();
  }));
  EXPECT_GE(rowOf(s, sc.shopNo, 4001), 1);
  const int cafe = rowOf(s, sc.shopNo, 1004);
  EXPECT_EQ(s->cells(sc.shopManageFee, cafe).isEmpty(), false);
  EXPECT_EQ(s->cells(sc.productToPrice, cafe), "30,000");
  f.cg_totalShopClickCell(cafe, 0);
  const ColumnGrid* sd = f.cg_totalShopDays;
  // One shop's days add up to its row above, so the same 30,000 marks the end of the load.
  ASSERT_TRUE(TestWait::func_Until([&] { return sd->cells(f.totalShopDaysCols.productToPrice, sd->rowCount() - 1) == "30,000"; }));
  EXPECT_EQ(sd->cells(f.totalShopDaysCols.shopNo, 1), "1004");
  shoot(f, f.pg_shop, "party-shop.png");
}

}  // namespace
