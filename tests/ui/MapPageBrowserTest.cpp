// The map page host in a real web view against the stand-in's map page: the
// page address and centre, scripts before and after the load, the page's
// answers reaching fake receivers, and what must reach nothing (an answer
// nobody asked for, a page elsewhere, a page that failed). With
// TARSEL_DIALOG_SHOT set (a folder) it saves a picture of the page there.
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <vector>

#include "core/Clock.h"
#include "core/DeploySettings.h"
#include "net/ApiUtils.h"
#include "support/EventWait.h"
#include "support/TempProgramFolder.h"
#include "support/ShotWait.h"
#include "tools/standin/MapPage.h"
#include "tools/standin/StandIn.h"
#include "ui/MapPageFakes.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/MapPageHost.h"
#include "ui/maps/MapPageScripts.h"
#include "widgets/FormRegistry.h"

using namespace MapPageScripts;
using namespace MapPageTest;
using ApiUtils::jParse;

namespace {

class MapPageBrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new standin::StandIn();
    server_->start();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    server_->clearReceived();
    standin::serveMapPage(*server_);
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::partnerApiUrl), partnerUrl(*server_));
    host_ = std::make_unique<TMapPageHost>();
    host_->resize(900, 600);
    host_->show();
  }

  static QString partnerUrl(const standin::StandIn& s) {
    return QString::fromStdString(s.webUrl() + standin::mapPageBasePath());
  }

  // Loads and waits for the page's end of load; false when it did not end.
  bool loadAndWait(const QString& mapType, const TPointDto& centre, bool* ok = nullptr) {
    auto finished = std::make_shared<std::optional<bool>>();
    QObject::connect(host_.get(), &TMapPageHost::pageLoaded, host_.get(), [finished](bool b) { *finished = b; });
    if (!host_->load(mapType, centre)) return false;
    const bool ended = TestWait::func_Until([&] { return finished->has_value(); }, 20000);
    if (ok && ended) *ok = **finished;
    return ended;
  }
  QWebEnginePage* page() const { return host_->view()->page(); }
  QVariant value(const QString& script) const { return pageValue(page(), script); }
  // Waits until every script sent before has run in the page.
  void settle() const { value(QStringLiteral("1")); }
  int calls(const char* name) const {
    return value(QStringLiteral("window.__mapStub.calls.filter(function (c) { return c.name === '%1'; }).length")
                     .arg(QLatin1String(name)))
        .toInt();
  }

  static inline standin::StandIn* server_ = nullptr;
  TempProgramFolder folder_;
  std::unique_ptr<TMapPageHost> host_;
};

TEST_F(MapPageBrowserTest, ThePageAndItsBridge) {
  FakeCenterReceiver points(func_FormKind<TCompanyAddressLocationF>());
  FakeCenterReceiver shop(func_FormKind<TShopCreateF>());
  FakeRegionReceiver regions;
  const auto marker = jParse(QStringLiteral(R"J({"staffNo":21,"name":"김배달(2)","lng":127.031,"lat":37.499})J"));

  // Sent while loading: runs once, after the load.
  auto finished = std::make_shared<std::optional<bool>>();
  QObject::connect(host_.get(), &TMapPageHost::pageLoaded, host_.get(), [finished](bool ok) { *finished = ok; });
  ASSERT_TRUE(host_->load(QStringLiteral("ncp"), {127.0276245, 37.4979}));
  EXPECT_TRUE(host_->isLoading());
  host_->runScript(func_AddRider(marker));
  ASSERT_TRUE(TestWait::func_Until([&] { return finished->has_value(); }, 20000));
  ASSERT_TRUE(**finished);

  const auto got = server_->receivedWeb(standin::naverMapPagePath());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "GET");
  EXPECT_EQ(got[0].queryValue("json"), R"({"lng":127.0276245,"lat":37.4979})");
  EXPECT_EQ(value(QStringLiteral("document.getElementById('xycenter').value")).toString(),
            QStringLiteral("127.0276245│37.4979"));
  EXPECT_EQ(calls("addRider"), 1);
  EXPECT_EQ(value(QStringLiteral("JSON.stringify(window.__mapStub.markers())")).toString(),
            QStringLiteral(R"J([{"kind":"rider","no":21,"name":"김배달(2)","lng":127.031,"lat":37.499}])J"));

  // A shown page runs scripts at once.
  host_->runScript(func_SetCenterPoint({127.05, 37.51}));
  host_->runScript(func_RemoveRider(marker));
  settle();
  EXPECT_EQ(value(QStringLiteral("document.getElementById('xycenter').value")).toString(),
            QStringLiteral("127.05│37.51"));
  EXPECT_EQ(value(QStringLiteral("window.__mapStub.markers().length")).toInt(), 0);
  EXPECT_EQ(calls("addRider"), 1);

  // The page's `app`: hello answers in the page; frames get none.
  EXPECT_EQ(value(QStringLiteral("typeof app.hello()")).toString(), QStringLiteral("string"));
  EXPECT_FALSE(value(QStringLiteral("app.hello()")).toString().isEmpty());
  value(QStringLiteral("var f = document.createElement('iframe'); f.id = 'frame'; f.src = location.href;"
                       "document.body.appendChild(f); 1"));
  ASSERT_TRUE(TestWait::func_Until([&] {
    return value(QStringLiteral("(function(){var w=document.getElementById('frame').contentWindow;"
                                "return !!(w && w.__mapStub);})()"))
        .toBool();
  }));
  EXPECT_EQ(value(QStringLiteral("typeof document.getElementById('frame').contentWindow.app")).toString(),
            QStringLiteral("undefined"));

  // The centre asked for reaches the address points only.
  host_->runScript(func_GetCenter());
  ASSERT_TRUE(TestWait::func_Until([&] { return !points.points.empty(); }));
  EXPECT_DOUBLE_EQ(points.points[0].lng, 127.05);
  EXPECT_DOUBLE_EQ(points.points[0].lat, 37.51);
  EXPECT_TRUE(shop.points.empty());

  // A dragged centre reaches both; a title point too.
  value(QStringLiteral("window.__mapStub.moveCenter(127.061, 37.522); 1"));
  ASSERT_TRUE(TestWait::func_Until([&] { return !shop.points.empty(); }));
  EXPECT_DOUBLE_EQ(shop.points[0].lng, 127.061);
  EXPECT_EQ(points.points.size(), 2u);
  value(QStringLiteral("window.__mapStub.setTitle('127.2│37.6'); 1"));
  ASSERT_TRUE(TestWait::func_Until([&] { return shop.points.size() == 2; }));
  EXPECT_DOUBLE_EQ(shop.points[1].lat, 37.6);

  // Four vertices drawn, then asked for: the regions window gets them once.
  host_->runScript(func_SetRegionPolygonMode(1));
  settle();
  value(QStringLiteral("var s = window.__mapStub; s.click(127.01, 37.51); s.click(127.02, 37.51);"
                       "s.click(127.02, 37.52); s.click(127.01, 37.52); 1"));
  host_->proc_GetRegionPolygon();
  ASSERT_TRUE(TestWait::func_Until([&] { return !regions.calls.empty(); }));
  EXPECT_EQ(regions.calls[0].second, 1);
  EXPECT_EQ(regions.calls[0].first,
            QStringLiteral(R"([{"lng":127.01,"lat":37.51},{"lng":127.02,"lat":37.51},{"lng":127.02,"lat":37.52},)"
                           R"({"lng":127.01,"lat":37.52}])"));

  // The answer again, and a polygon nobody asked for: nothing. The centre
  // asked for after them shows that they have been through.
  value(QStringLiteral("app.loadpolygon(document.getElementById('polygon').value); app.loadpolygon('[]'); 1"));
  const size_t before = points.points.size();
  host_->runScript(func_GetCenter());
  ASSERT_TRUE(TestWait::func_Until([&] { return points.points.size() > before; }));
  EXPECT_EQ(regions.calls.size(), 1u);

  // Asked twice before the page answers: one request out, one polygon saved.
  host_->proc_GetRegionPolygon();
  host_->proc_GetRegionPolygon();
  ASSERT_TRUE(TestWait::func_Until([&] { return regions.calls.size() == 2; }));
  // A request the window went on from, or one left unanswered longer than the
  // page may take, is forgotten: its late answer saves nothing.
  host_->proc_GetRegionPolygon();
  host_->proc_ForgetRegionPolygon();
  const QDateTime now = Clock::now();
  Clock::freezeAt(now);
  host_->proc_GetRegionPolygon();
  Clock::freezeAt(now.addMSecs(TMapPageHost::polygonAnswerMs + 1000));
  const size_t seen = points.points.size();
  host_->runScript(func_GetCenter());
  ASSERT_TRUE(TestWait::func_Until([&] { return points.points.size() > seen; }));
  Clock::useSystemClock();
  EXPECT_EQ(regions.calls.size(), 2u);
  // A request the page failed to answer is dropped at once: a polygon the
  // page sends on its own right after it saves nothing.
  value(QStringLiteral("window.__keptGet = getRegionPolygon;"
                       "getRegionPolygon = function () { throw new Error('no drawing'); }; 1"));
  host_->proc_GetRegionPolygon();
  settle();
  value(QStringLiteral("app.loadpolygon(document.getElementById('polygon').value); 1"));
  const size_t shown = points.points.size();
  host_->runScript(func_GetCenter());
  ASSERT_TRUE(TestWait::func_Until([&] { return points.points.size() > shown; }));
  EXPECT_EQ(regions.calls.size(), 2u);
  value(QStringLiteral("getRegionPolygon = window.__keptGet; 1"));
  host_->proc_GetRegionPolygon();  // and the next request is answered
  ASSERT_TRUE(TestWait::func_Until([&] { return regions.calls.size() == 3; }));

  // Two riders and a region, as a manager sees them.
  value(QStringLiteral("document.getElementById('frame').remove(); 1"));
  host_->runScript(func_RemoveRegionMarker());
  host_->runScript(func_SetRegionPolygonMode(0));
  host_->runScript(func_SetCenterPoint({127.03, 37.5}));
  host_->runScript(func_AddRider(marker));
  host_->runScript(func_AddRiderShare(jParse(QStringLiteral(R"({"staffNo":34,"name":"이공유","lng":127.0365,"lat":37.5032})"))));
  host_->runScript(func_AddRegionPolygonAll(jParse(QStringLiteral(
      R"([{"no":"7","name":"역삼 1구역","fee":"500","fixFeeYn":false,"regions":[{"lng":127.022,"lat":37.496},)"
      R"({"lng":127.034,"lat":37.495},{"lng":127.036,"lat":37.504},{"lng":127.024,"lat":37.505}]}])"))));
  settle();
  EXPECT_EQ(value(QStringLiteral("window.__mapStub.markers().length")).toInt(), 2);
  EXPECT_EQ(value(QStringLiteral("window.__mapStub.polygons()[0].name")).toString(), QStringLiteral("역삼 1구역"));
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(func_PagePainted(page()));
    EXPECT_TRUE(TestShot::func_Settled(*host_));
    host_->screen()->grabWindow(host_->winId()).save(folder + QStringLiteral("/map_page.png"));
  }
}

TEST_F(MapPageBrowserTest, KakaoPathAndPagesElsewhere) {
  FakeCenterReceiver points(func_FormKind<TCompanyAddressLocationF>());
  FakeCenterReceiver shop(func_FormKind<TShopCreateF>());
  standin::StandIn other;
  standin::serveMapPage(other);
  other.start();

  bool ok = false;
  ASSERT_TRUE(loadAndWait(QStringLiteral("kakao"), {126.9784, 37.5666}, &ok));
  EXPECT_TRUE(ok);
  const auto got = server_->receivedWeb(standin::kakaoMapPagePath());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].queryValue("json"), R"({"lng":126.9784,"lat":37.5666})");
  EXPECT_EQ(value(QStringLiteral("document.getElementById('xycenter').value")).toString(),
            QStringLiteral("126.9784│37.5666"));

  // The page may not take the main frame to another address.
  const QString elsewhere = QString::fromStdString(other.webUrl() + standin::naverMapPagePath());
  value(QStringLiteral("location.href = '%1'; 1").arg(elsewhere));
  value(QStringLiteral("window.__mapStub.moveCenter(127.3, 37.7); 1"));
  ASSERT_TRUE(TestWait::func_Until([&] { return !shop.points.empty(); }));
  EXPECT_TRUE(other.receivedWeb(standin::naverMapPagePath()).empty());
  EXPECT_TRUE(page()->url().toString().startsWith(partnerUrl(*server_)));

  // A page of another address (the partner address redirected there) is
  // refused, and its messages reach nothing.
  server_->routeOnce("GET", standin::naverMapPagePath(),
                     standin::WebAnswer::text("", "text/plain").withStatus(302).withHeader("Location", elsewhere.toStdString()));
  ASSERT_TRUE(loadAndWait(QStringLiteral("ncp"), {127.1, 37.5}));
  EXPECT_TRUE(other.receivedWeb(standin::naverMapPagePath()).empty());
  value(QStringLiteral("if (window.app) { app.centerChanged('127.4│37.8'); app.getCenter('127.4│37.8'); } 1"));
  value(QStringLiteral("document.title = '127.4│37.8'; 1"));
  settle();
  EXPECT_EQ(shop.points.size(), 1u);

  // A missing page and a dropped connection: the console keeps running and
  // nothing is reached.
  server_->routeOnce("GET", standin::naverMapPagePath(), standin::WebAnswer::notFound());
  ASSERT_TRUE(loadAndWait(QStringLiteral("ncp"), {127.1, 37.5}, &ok));
  EXPECT_FALSE(ok);
  value(QStringLiteral("if (window.app) app.centerChanged('127.4│37.8'); document.title = '127.4│37.8'; 1"));
  // Every request dropped: the browser tries a dropped request again.
  server_->route("GET", standin::naverMapPagePath(), standin::WebAnswer::dropConnection());
  ASSERT_TRUE(loadAndWait(QStringLiteral("ncp"), {127.1, 37.5}, &ok));
  EXPECT_FALSE(ok);
  host_->runScript(func_GetCenter());
  value(QStringLiteral("if (window.app) app.centerChanged('127.4│37.8'); document.title = '127.4│37.8'; 1"));
  settle();
  EXPECT_EQ(shop.points.size(), 1u);
  EXPECT_EQ(points.points.size(), 1u);

  // And the page comes back at the next load.
  standin::serveMapPage(*server_);
  ASSERT_TRUE(loadAndWait(QStringLiteral("ncp"), {127.1, 37.5}, &ok));
  EXPECT_TRUE(ok);
  host_->runScript(func_GetCenter());
  ASSERT_TRUE(TestWait::func_Until([&] { return points.points.size() == 2; }));
}

}  // namespace
