// The company regions docked in the map window against the stand-in's map
// page and demo regions: four clicks on the page, "입 력", one request with
// the region's keys in order, the row sorted in and selected, the saved
// polygon on the page. With TARSEL_DIALOG_SHOT set (a folder) it saves a
// picture of the window there, the panel pinned and a region in edit mode.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThreadPool>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include "core/DeploySettings.h"
#include "core/RequestPool.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "tools/standin/MapPage.h"
#include "ui/MapPageFakes.h"
#include "ui/maps/CompanyRegionFrm.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/maps/MapPageHost.h"
#include "ui/maps/MapWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ToolPanelTab.h"

namespace {

using MapPageTest::func_PagePainted;
using MapPageTest::pageValue;

// Each test starts signed in to the demo agency as "A", with the staff's company set to 300 and
// the same company stored in the local database. The window is built in the test body, after
// SetUp, so it finds the page address, the login and the company row already in place.
class CompanyRegionBrowserTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::partnerApiUrl),
                                   QString::fromStdString(server_.webUrl() + standin::mapPageBasePath()));
    MapWindows::proc_RegisterWindows();
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 13;
      s.company.no = 300;
      s.company.kindCode = QStringLiteral("A");
      s.company.centerLng = 127.036;
      s.company.centerLat = 37.500;
    });
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no) "
                                     "values (300, '역삼지점', 'A', 'Y', 100)")));
  }
  void TearDown() override {
    // Requests run on a worker pool. It is drained before the window is destroyed, so that no
    // request is still under way when its form goes.
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    map_.reset();
    StandInCacheFixture::TearDown();
  }
  // Runs a script in the page the window is showing and returns its result. The window must
  // already exist, since `map_` is used without a check.
  QVariant value(const QString& script) const {
    return pageValue(static_cast<TMapPageHost*>(map_->page())->view()->page(), script);
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<TMapControlF> map_;
};

TEST_F(CompanyRegionBrowserTest, FourClicksOnThePageAndInputSaveTheRegion) {
  map_ = std::make_unique<TMapControlF>();
  auto* host = static_cast<TMapPageHost*>(map_->page());
  // The lambda holds its own share of the flag, so a late signal cannot write to a dead local. The
  // optional tells "not loaded yet" from "loaded with a failure"; the wait below ends on either.
  auto loaded = std::make_shared<std::optional<bool>>();
  QObject::connect(host, &TMapPageHost::pageLoaded, host, [loaded](bool ok) { *loaded = ok; });
  map_->resize(1264, 729);
  map_->show();
  ASSERT_TRUE(TestWait::func_Until([&] { return loaded->has_value(); }, 20000));
  auto* regions = func_FindForm<TCompanyRegionF>();
  ASSERT_NE(regions, nullptr);
  const TCompanyRegionCols& cols = regions->regionCols();
  ColumnGrid* grid = regions->cg_companyRegion;
  // The list arrives by request after the window shows. Without this wait the row checks further
  // down would race with it.
  ASSERT_TRUE(TestWait::func_Until([&] { return !grid->cells(cols.no, 1).isEmpty(); }, 15000));

  map_->AdvToolPanelTab1->openPanel(map_->tp_companyRegion);
  // Pinning the panel is what allows drawing, so the edit box has to be enabled right after this
  // click.
  map_->tp_companyRegion->pinButton()->click();
  ASSERT_TRUE(regions->cb_companyRegionEditYn->isEnabled());
  regions->cb_companyRegionEditYn->click();
  // Cancel empties the editor, so the save below goes out as a new region: the expected body has
  // no "no".
  regions->btn_cancel->click();
  // Four clicks give four corners, the fewest a save accepts. The closing 1 gives the script a
  // plain result.
  value(QStringLiteral("var s = window.__mapStub; s.click(127.031, 37.501); s.click(127.035, 37.501);"
                       "s.click(127.035, 37.504); s.click(127.031, 37.504); 1"));
  regions->edt_name->setText(QStringLiteral("b"));
  regions->edt_fee->setValue(1000);
  regions->edt_orderDeliveryCompannyFee->setValue(300);
  regions->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until(
      [&] { return !regions->Alert->messages().isEmpty() && regions->Alert->messages().last().contains("등록 되었습니다."); },
      15000));
  const auto sent = server_.received("COMPANY_REGION_EDIT_REQUEST");
  ASSERT_EQ(sent.size(), 1u);
  // The body is compared as text, so the order of the keys and of the four corners counts, as well
  // as their values.
  EXPECT_EQ(sent[0].body().toJson(),
            R"({"companyNo":300,"name":"b","fee":1000,"fixFeeYn":false,"reject":false,"orderDeliverCompanyFeeUnit":"F",)"
            R"("orderDeliverCompanyFee":300,"rejectRain":false,"rejectSnow":false,"points":[{"lng":127.031,"lat":37.501},)"
            R"({"lng":127.035,"lat":37.501},{"lng":127.035,"lat":37.504},{"lng":127.031,"lat":37.504}]})");
  const int row = grid->findRow(cols.name, QStringLiteral("b"), 1);
  EXPECT_EQ(row, 1) << "Latin names sort before Hangul";
  EXPECT_EQ(grid->currentRow(), row);
  // Each saved polygon becomes "name:corner count", so "b:4" proves both that it was drawn and
  // that no corner was lost.
  const QString saved = value(QStringLiteral(
      "JSON.stringify(window.__mapStub.polygons().filter(function (p) { return p.look === 'saved'; })"
      ".map(function (p) { return p.name + ':' + p.points.length; }))")).toString();
  EXPECT_EQ(saved, R"(["b:4"])");

  // A stored region opened while drawing: its corners on the page to edit.
  regions->cg_companyRegion->setCurrentRow(grid->findRow(cols.name, QStringLiteral("역삼1동"), 1));
  emit regions->cg_companyRegion->clickCell(regions->cg_companyRegion->currentRow(), cols.name);
  EXPECT_EQ(value(QStringLiteral("window.__mapStub.polygons().filter(function (p) { return p.look === 'drawing'; })"
                                 "[0].points.length")).toInt(), 4);
  regions->cb_companyRegionPolygonAll->click();
  // The value is not used. The call is a round trip to the page after the box above was ticked.
  value(QStringLiteral("1"));
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(func_PagePainted(static_cast<TMapPageHost*>(map_->page())->view()->page()));
    EXPECT_TRUE(TestShot::func_Settled(*map_));
    // The picture is taken from the screen, so the page must have painted and the window settled
    // first.
    map_->screen()->grabWindow(map_->winId()).save(folder + QStringLiteral("/company_region.png"));
  }
}

}  // namespace
