// The zone picker and the address-region copy opened from the company
// settings window's address page, against the demo agency, as 강남지사's
// manager uses them: 역삼지점's 역삼동 copied with its two points, then a
// zone of 강남구 added; both land in the page's region list.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "AlertTestSupport.h"
#include "CompanySettingSupport.h"
#include "ui/maps/FindZoneFrm.h"
#include "ui/maps/JusoCompanyCopyFrm.h"
#include "ui/maps/MapWindows.h"
#include "widgets/ColumnDropDown.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "GridTestSupport.h"

namespace {

using namespace CompanySettingTestSupport;
using AlertTest::says;

// One test walks through the settings window's address page as a manager would: it presses the
// copy button, then the button that adds a zone, and reads the page's own grids after each. The
// modal runner shows the dialog that was asked for and hands it to copyYeoksam() or
// addCheongdam(), which operate it until its success alert shows. The copy comes first, so the
// later counts build on it: two regions at the start, three after the copy, four after the zone.
class JusoDialogsDemoTest : public CompanySettingFixture {
 protected:
  void SetUp() override {
    CompanySettingFixture::SetUp();
    MapWindows::proc_RegisterWindows();
    // Company 300 is put under 200 as its branch. Its row lets the copy dialog's drop-down find
    // the source by number.
    for (const auto& [no, branch, name] : {std::tuple{200, 0, "강남지사"}, std::tuple{300, 200, "역삼지점"}})
      exec(TDbStatement("insert into t_company (no, quarter_no, branch_no, name, kind_code, status_code) "
                        "values (?, 100, ?, ?, 'A', 'Y')",
                        {qlonglong(no), qlonglong(branch), QString::fromUtf8(name)}));
  }
  // The runner refers to a list local to the test, so it is taken out before the rest is torn
  // down.
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    CompanySettingFixture::TearDown();
  }
  static QStringList column(const ColumnGrid& g, const char* name) {
    QStringList out;
    const int col = g.columnByName(QString::fromLatin1(name));
    // The rows run from the first data row up to the footer, which is left out, so the size of the
    // result is the number of data rows.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << g.cells(col, r);
    return out;
  }
  // What the manager does in each dialog while it is open.
  static void copyYeoksam(TJusoCompanyCopyF& copy) {
    ColumnDropDown& d = *copy.mcdd_fromCompanies;
    const int index = d.findColumnText(0, QStringLiteral("300"));
    ASSERT_GE(index, 0);
    d.setItemIndex(index);
    emit d.itemChosen(index);
    // Saving waits until the points of region 1 are loaded, so the copy starts from a filled grid.
    ASSERT_TRUE(TestWait::func_Until([&] { return copy.pointsRegionNo() == 1; }));
    copy.btn_save->click();
    ASSERT_TRUE(TestWait::func_Until([&] { return says(copy.Alert, "주소복사", "완료되었습니다."); }));
    AlertTest::shot(copy, "juso_company_copy_demo.png");
  }
  // A failing assertion leaves this helper only; the runner still returns and the test's own
  // checks then report the missing region.
  static void addCheongdam(TFindZoneF& zone) {
    zone.cbb_siNm->setCurrentText(QStringLiteral("서울특별시"));
    zone.edt_keyword->setText(QStringLiteral("강남"));
    QTest::keyClick(zone.edt_keyword, Qt::Key_Return);
    ColumnGrid& g = *zone.cg_address;
    // The search result arrives later, so the row is awaited. Data rows start at 1, hence a found
    // row is above 0.
    ASSERT_TRUE(TestWait::func_Until([&] { return g.findRow(zone.jusoRegionCols().emdNm, QStringLiteral("청담동"), 1) > 0; }));
    GridTest::tickBox(g, zone.jusoRegionCols().checkbox, g.findRow(zone.jusoRegionCols().emdNm, QStringLiteral("청담동"), 1), true);
    zone.btn_save->click();
    ASSERT_TRUE(TestWait::func_Until([&] { return says(zone.Alert, "지역추가", "완료되었습니다."); }));
  }
};

}  // namespace

TEST_F(JusoDialogsDemoTest, TheBranchCopiesTheOfficesRegionWithItsPointsThenAddsAZone) {
  login("B", 200, "강남지사", "B");
  auto w = openBranch();
  w->pgr_companySetting->setCurrentIndex(3);
  ColumnGrid& regions = *w->cg_jusoCompanyRegions;
  ASSERT_EQ(column(regions, "viewAddress"), (QStringList{"서울특별시 강남구 논현동", "서울특별시 강남구 신사동"}));
  QStringList opened;
  // The runner tells the dialogs apart by type and notes their names in the order they open. It
  // returns 0, which is QDialog::Rejected, and the regions still reach the page: the dialogs add
  // them while open, not through an accepted result.
  proc_SetModalRunner([&](QDialog* d) {
    opened << d->objectName();
    d->show();
    if (auto* copy = qobject_cast<TJusoCompanyCopyF*>(d)) copyYeoksam(*copy);
    if (auto* zone = qobject_cast<TFindZoneF*>(d)) addCheongdam(*zone);
    return 0;
  });

  w->btn_jusoCopy->click();
  // Read without a wait, since the copied region is in the list by the time the click returns. It
  // is added at the end.
  EXPECT_EQ(column(regions, "viewAddress"),
            (QStringList{"서울특별시 강남구 논현동", "서울특별시 강남구 신사동", "서울특별시 강남구 역삼동"}));
  server_.clearReceived();
  // Row 3 is the copied 역삼동.
  emit regions.clickCell(3, 1);
  ASSERT_TRUE(server_.waitReceived("JUSO_COMPANY_SEARCH_REQUEST"));
  // Waits for two rows, as the copied region has two points and the grid fills after the answer.
  ASSERT_TRUE(TestWait::func_Until([&] { return column(*w->cg_jusoCompanies, "bunji").size() == 2; }));
  EXPECT_EQ(column(*w->cg_jusoCompanies, "bunji"), (QStringList{"824-1", "736-1"}));
  EXPECT_EQ(column(*w->cg_jusoCompanies, "groupName"), (QStringList{"편의점", "대형마트"}));
  // The source's points are numbered 1 and 2; different numbers show that the branch got points of
  // its own.
  EXPECT_NE(column(*w->cg_jusoCompanies, "no"), (QStringList{"1", "2"})) << "copies, not the office's points";

  w->btn_jusoCompanyRegionAdd->click();
  // The zone's row is awaited, unlike the copied region, which is checked directly after its
  // click.
  ASSERT_TRUE(TestWait::func_Until([&] { return column(regions, "viewAddress").size() == 4; }));
  EXPECT_EQ(column(regions, "viewAddress").last(), QStringLiteral("서울특별시 강남구 청담동"));
  EXPECT_EQ(opened, (QStringList{"JusoCompanyCopyF", "FindZoneF"}));
  EXPECT_TRUE(server_.unscripted().empty());
}
