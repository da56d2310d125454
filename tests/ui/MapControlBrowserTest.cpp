// The map window with its real page against the stand-in's map page: a
// rider's location push through the push dispatcher draws him, a shop's
// connection push draws nothing. With TARSEL_DIALOG_SHOT set (a folder) it
// saves a picture of the window there, the rider panel pinned.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include "support/FrameWait.h"
#include "core/DeploySettings.h"
#include "services/PushDispatcher.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "tools/standin/MapPage.h"
#include "ui/MapPageFakes.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/maps/MapPageHost.h"
#include "ui/maps/MapWindows.h"
#include "widgets/ToolPanelTab.h"

namespace {

using MapPageTest::func_PagePainted;
using MapPageTest::pageValue;

// The body is pasted in as raw JSON, so it must already be a complete JSON value; neither argument
// is escaped.
std::string packet(const std::string& code, const std::string& body) {
  return R"({"header":{"serviceCode":")" + code + R"(","resultCode":"0000"},"body":)" + body + "}";
}

class MapControlBrowserTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    standin::serveMapPage(server_);
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::partnerApiUrl),
                                   QString::fromStdString(server_.webUrl() + standin::mapPageBasePath()));
    MapWindows::proc_RegisterWindows();
    // The pushes in the test are judged against this login: riders of company 300 are drawn, the
    // one of company 400 is not.
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = 300;
    staff.company.kindCode = QStringLiteral("A");
    staff.company.centerLng = 127.0330;
    staff.company.centerLat = 37.5010;
    loginStaff.replace(staff);
    // The riders' company, with the quarter a location push takes.
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no) "
                                     "values (300, '역삼지점', 'A', 'Y', 100)")));
  }
  void TearDown() override {
    // The window goes before the base fixture tears down, so it does not outlive what that fixture
    // set up.
    map_.reset();
    StandInCacheFixture::TearDown();
  }

  // The window shown, its page loaded.
  void open() {
    map_ = std::make_unique<TMapControlF>();
    // No page is passed to the constructor, so the window makes its own TMapPageHost; the casts
    // here and in value() rely on that.
    auto* host = static_cast<TMapPageHost*>(map_->page());
    // Empty until the load ends, then true or false, so a failed load can be told from one that
    // gave no answer. The lambda holds its own share of the flag, so a signal that comes after
    // open() has returned still writes to live memory.
    auto loaded = std::make_shared<std::optional<bool>>();
    QObject::connect(host, &TMapPageHost::pageLoaded, host, [loaded](bool ok) { *loaded = ok; });
    map_->show();
    ASSERT_TRUE(TestWait::func_Until([&] { return loaded->has_value(); }, 20000));
    ASSERT_TRUE(**loaded);
  }
  QVariant value(const QString& script) const {
    return pageValue(static_cast<TMapPageHost*>(map_->page())->view()->page(), script);
  }
  // Compared as text, so an expected string must match the page's key order and number format too.
  QString markers() const { return value(QStringLiteral("JSON.stringify(window.__mapStub.markers())")).toString(); }

  std::unique_ptr<TMapControlF> map_;
  TPushDispatcher dispatcher_;
};

TEST_F(MapControlBrowserTest, ALocationPushDrawsTheRiderAndAShopPushDrawsNothing) {
  open();
  EXPECT_EQ(markers(), "[]") << "no rider is sent after a load";
  dispatcher_.UpdateVCL(QString::fromStdString(packet(
      "STAFF_LOCATION_CHANGE_CALLBACK",
      R"({"no":21,"id":"rider21","name":"김배달","company":{"no":300},"lng":127.0365,"lat":37.5006})")));
  const QString drawn = QStringLiteral(R"([{"kind":"rider","no":21,"name":"김배달","lng":127.0365,"lat":37.5006}])");
  // Polled, because the page may still be drawing when UpdateVCL returns. On a timeout the message
  // shows the calls the page received and the error log.
  ASSERT_TRUE(TestWait::func_Until([&] { return markers() == drawn; }, 10000))
      << value(QStringLiteral("JSON.stringify(window.__mapStub.calls)")).toString().toStdString()
      << ServiceTest::errorLog().toStdString();

  // A rider of another company, this company showing none: removed, not drawn.
  dispatcher_.UpdateVCL(QString::fromStdString(packet(
      "STAFF_LOCATION_CHANGE_CALLBACK",
      R"({"no":41,"id":"rider41","name":"윤공유","company":{"no":400},"lng":127.0412,"lat":37.5027})")));
  ASSERT_TRUE(TestWait::func_Frame());
  // Counted after the wait, so whatever the push for rider 41 sends is already included and the
  // later comparison concerns the shop push.
  const int calls = value(QStringLiteral("window.__mapStub.calls.length")).toInt();
  dispatcher_.UpdateVCL(QString::fromStdString(packet("CONNECT_ON_CALLBACK", R"({"shopNo":1001,"connectedCount":1})")));
  ASSERT_TRUE(TestWait::func_Frame());
  // The count also catches a call that leaves the markers as they are; the marker text shows that
  // rider 41 was not added.
  EXPECT_EQ(value(QStringLiteral("window.__mapStub.calls.length")).toInt(), calls);
  EXPECT_EQ(markers(), drawn);

  dispatcher_.UpdateVCL(QString::fromStdString(packet(
      "STAFF_LOCATION_CHANGE_CALLBACK",
      R"({"no":22,"id":"rider22","name":"이라이더","company":{"no":300},"lng":127.0301,"lat":37.5021})")));
  // Pushes are still handled after the shop push. Looking for the name is enough, as the first
  // rider's marker may stand beside it.
  ASSERT_TRUE(TestWait::func_Until([&] { return markers().contains(QStringLiteral("이라이더")); }, 10000));

  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    map_->AdvToolPanelTab1->openPanel(map_->tp_staffList);
    map_->tp_staffList->pinButton()->click();
    EXPECT_TRUE(func_PagePainted(static_cast<TMapPageHost*>(map_->page())->view()->page()));
    TestShot::proc_Save(*map_, folder + QStringLiteral("/map_control.png"));
    // grabWindow copies pixels from the screen, so this second picture shows the window as the
    // desktop displays it.
    map_->screen()->grabWindow(map_->winId()).save(folder + QStringLiteral("/map_control_screen.png"));
  }
}

}  // namespace
