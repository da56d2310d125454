// The map page protocol without a browser: every script the console sends,
// every message and title the page sends back and which open window each
// reaches, and a page that cannot be loaded for want of its address.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QWidget>
#include <vector>

#include "ui/common/ports/Windows.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "net/ApiUtils.h"
#include "support/TempProgramFolder.h"
#include "ui/MapPageFakes.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/MapPageHost.h"
#include "ui/maps/MapPageRouter.h"
#include "ui/maps/MapPageScripts.h"
#include "widgets/FormRegistry.h"

using namespace MapPageScripts;
using namespace MapPageTest;
using ApiUtils::jParse;

namespace {

// A window of that class without the interface: skipped.
class PlainWindow : public QWidget {
 public:
  // Registers under the given kind just as the fakes do, but derives from no receiver interface,
  // so the router can find this window by its class and still has nothing to call on it.
  explicit PlainWindow(const TFormKind& kind) : registration_(this, kind) {}

 private:
  TFormRegistration registration_;
};

// Compares whole scripts, so spacing counts: some calls expect "var json=JSON" and others "var
// json = JSON". A whole coordinate gets no decimals, 127 stays 127 and not 127.0, and
// func_AddRiderAssigned without an argument still gives a script, with nothing between the
// brackets of stringify.
TEST(MapPageScripts, EachCallGivesThePageItsText) {
  const auto region = jParse(QStringLiteral(
      R"({"no":7,"name":"역삼 1구역","fee":500,"fixFeeYn":true,"regions":[{"lng":127.03,"lat":37.5}]})"));
  // Number and fee are texts here, while the region above has them as numbers. The expected
  // scripts keep that difference: a value goes out in the JSON type it came in.
  const auto regions = jParse(QStringLiteral(R"([{"no":"7","name":"역삼","fee":"500","fixFeeYn":false,"regions":[]}])"));
  const auto shops = jParse(QStringLiteral(R"([{"no":"11","name":"역삼커피","telNo":"0212345678","lng":"127.1","lat":"37.5"}])"));
  // The name ends in a bracket followed by a quote, which would close a plain R"( literal, hence
  // the J delimiter here and in the scripts expected for this marker.
  const auto marker = jParse(QStringLiteral(R"J({"staffNo":21,"name":"김배달(2)","lng":127.0276245,"lat":37.4979})J"));
  const auto deliveries = jParse(QStringLiteral(R"({"staffNo":21,"name":"김배달","lng":127.1,"lat":37.5,"companyNo":200,"deliveryInfos":[]})"));
  const struct {
    QString script;
    const char* expected;
  } cases[] = {
      {func_SetCenterPoint({127.0276245, 37.4979}),
       R"(var json=JSON.stringify({"lng":127.0276245,"lat":37.4979}); setCenterPoint(json);)"},
      {func_SetCenterPoint({127, 0.1}), R"(var json=JSON.stringify({"lng":127,"lat":0.1}); setCenterPoint(json);)"},
      {func_GetCenter(),
       R"(var latlng;function getpath(n){latlng = document.getElementById("xycenter").value;return latlng;};app.getCenter(getpath("getCenter"));)"},
      {func_GetRegionPolygon(),
       R"(getRegionPolygon();var polygon;function getpath(n){polygon = document.getElementById("polygon").value;return polygon;};app.loadpolygon(getpath("loadpolygon"));)"},
      {func_RemoveRegionPolygon(31), R"(var json=JSON.stringify({"no":31}); removeRegionPolygon(json);)"},
      {func_RemoveRegionMarker(), "removeRegionMarker();"},
      {func_SetRegionPolygonMode(1), R"(var json=JSON.stringify({"polygonMode":1}); setRegionPolygonMode(json);)"},
      {func_SetRegionPolygonMode(0), R"(var json=JSON.stringify({"polygonMode":0}); setRegionPolygonMode(json);)"},
      {func_SetRegionPolygonSelected(region),
       R"(var json = JSON.stringify({"no":7,"name":"역삼 1구역","fee":500,"fixFeeYn":true,"regions":[{"lng":127.03,"lat":37.5}]}); setRegionPolygonSelected(json);)"},
      {func_AddRegionEdit(region),
       R"(var json = JSON.stringify({"no":7,"name":"역삼 1구역","fee":500,"fixFeeYn":true,"regions":[{"lng":127.03,"lat":37.5}]}); addRegionEdit(json);)"},
      {func_SaveRegionPolygonEdit(region),
       R"(var json=JSON.stringify({"no":7,"name":"역삼 1구역","fee":500,"fixFeeYn":true,"regions":[{"lng":127.03,"lat":37.5}]}); saveRegionPolygonEdit(json);)"},
      {func_AddRegionPolygonAll(regions),
       R"(var json = JSON.stringify([{"no":"7","name":"역삼","fee":"500","fixFeeYn":false,"regions":[]}]); addRegionPolygonAll(json);)"},
      {func_RemoveRegionPolygonAll(), "removeRegionPolygonAll();"},
      {func_AddShopAll(shops),
       R"(var json = JSON.stringify([{"no":"11","name":"역삼커피","telNo":"0212345678","lng":"127.1","lat":"37.5"}]); addShopAll(json);)"},
      {func_RemoveShopAll(), "removeShopAll();"},
      {func_AddRiderAssigned(deliveries),
       R"(var json = JSON.stringify({"staffNo":21,"name":"김배달","lng":127.1,"lat":37.5,"companyNo":200,"deliveryInfos":[]}); addRiderAssigned(json);)"},
      {func_AddRiderAssigned(), "var json = JSON.stringify(); addRiderAssigned(json);"},
      {func_AddRider(marker),
       R"J(var json=JSON.stringify({"staffNo":21,"name":"김배달(2)","lng":127.0276245,"lat":37.4979}); addRider(json);)J"},
      {func_AddRiderShare(marker),
       R"J(var json=JSON.stringify({"staffNo":21,"name":"김배달(2)","lng":127.0276245,"lat":37.4979}); addRiderShare(json);)J"},
      {func_RemoveRider(marker),
       R"J(var json=JSON.stringify({"staffNo":21,"name":"김배달(2)","lng":127.0276245,"lat":37.4979}); removeRider(json);)J"},
      {func_SetResize(), "setResize();"},
  };
  // The expected texts are UTF-8 literals with Korean names, so they are decoded before the
  // comparison.
  for (const auto& c : cases) EXPECT_EQ(c.script, QString::fromUtf8(c.expected));
}

// A name is free text that ends up inside a script, so its quotes must be escaped on the way.
// Pasted in as it stands, the first quote would end the JSON string, the bracket would close the
// call and alert(1) would run as a statement of its own.
TEST(MapPageScripts, TextInAnArgumentStaysInsideItsString) {
  const ApiUtils::JsonObject marker = ApiUtils::JsonObject::create();
  ApiUtils::jAddInteger(marker, "staffNo", 3);
  ApiUtils::jAddString(marker, "name", QStringLiteral(R"(a"); alert(1); (")"));
  // Both quotes of the name come out with a backslash; its brackets and semicolons need none,
  // since they stay within the quoted text.
  EXPECT_EQ(func_RemoveRider(marker),
            QStringLiteral(R"(var json=JSON.stringify({"staffNo":3,"name":"a\"); alert(1); (\""}); removeRider(json);)"));
}

// The second argument is the number of decimals kept, and the rest is cut off, not rounded. The
// two numbers are split at the │ sign, longitude first.
TEST(MapPageRouter, PointTextKeepsTheDecimalsAsked) {
  const QString text = QStringLiteral("127.12345678901234│37.98765432109876");
  const TPointDto ten = MapPageRouter::func_PointOfText(text, 10);
  EXPECT_DOUBLE_EQ(ten.lng, 127.1234567890);
  // The eleventh decimal is a 9, so rounding would give 37.9876543211; the expected value ends in
  // 0 because the digits are dropped.
  EXPECT_DOUBLE_EQ(ten.lat, 37.9876543210);
  const TPointDto six = MapPageRouter::func_PointOfText(text, 6);
  // Rounding 127.123456789 to six places would give 127.123457.
  EXPECT_DOUBLE_EQ(six.lng, 127.123456);
  EXPECT_DOUBLE_EQ(six.lat, 37.987654);
  // A part that is no number counts as 0, and the call still returns a point.
  const TPointDto bad = MapPageRouter::func_PointOfText(QStringLiteral("-│abc"), 10);
  EXPECT_EQ(bad.lng, 0);
  EXPECT_EQ(bad.lat, 0);
}

// The table pins three things per message name: whether the router knows it, which windows it goes
// to, and that case matters, as "CenterChanged" and "getcenter" are refused. The mouse messages
// are known yet reach no window, and "centerChanged" goes to both centre receivers where
// "getCenter" goes to the first alone.
TEST(MapPageRouter, EachMessageReachesItsReceivers) {
  FakeCenterReceiver points(func_FormKind<TCompanyAddressLocationF>());
  FakeCenterReceiver shop(func_FormKind<TShopCreateF>());
  FakeRegionReceiver regions;
  const QString pointText = QStringLiteral("127.12345678901234│37.5");
  const QString polygon = QStringLiteral(R"([{"lng":127.1,"lat":37.5}])");
  const struct {
    const char* name;
    QString text;
    bool handled;
    // How many calls each of the three windows must have recorded after the one message; 0 checks
    // that it was left out.
    size_t toPoints, toShop, toRegions;
  } cases[] = {
      {"mousemove", QStringLiteral("127.1,37.5"), true, 0, 0, 0},
      {"mouseclick", QStringLiteral("127.1,37.5"), true, 0, 0, 0},
      {"centerChanged", pointText, true, 1, 1, 0},
      {"getCenter", pointText, true, 1, 0, 0},
      {"loadpolygon", polygon, true, 0, 0, 1},
      {"markerdraged", pointText, false, 0, 0, 0},
      {"CenterChanged", pointText, false, 0, 0, 0},
      {"getcenter", pointText, false, 0, 0, 0},
      {"hello", QString(), false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The three windows stay open for the whole table, so their records are emptied before each
    // message; otherwise the counts would add up from row to row.
    points.points.clear();
    shop.points.clear();
    regions.calls.clear();
    EXPECT_EQ(MapPageRouter::func_RouteMessage(QString::fromLatin1(c.name), c.text), c.handled);
    // ASSERT and not EXPECT, because the checks below read element 0, which must exist.
    ASSERT_EQ(points.points.size(), c.toPoints);
    ASSERT_EQ(shop.points.size(), c.toShop);
    ASSERT_EQ(regions.calls.size(), c.toRegions);
    // The point was sent with fourteen decimals and arrives cut to ten.
    if (c.toPoints) {
      EXPECT_DOUBLE_EQ(points.points[0].lng, 127.1234567890);
      EXPECT_DOUBLE_EQ(points.points[0].lat, 37.5);
    }
    if (c.toRegions) {
      // The polygon text is handed over unparsed, exactly as the page sent it, together with the
      // type 1.
      EXPECT_EQ(regions.calls[0].first, polygon);
      EXPECT_EQ(regions.calls[0].second, 1);
    }
  }
}

// The address window is closed here, which must not keep the shop editor from getting its centre.
TEST(MapPageRouter, CentreWithOnlyTheShopEditorOpen) {
  FakeCenterReceiver shop(func_FormKind<TShopCreateF>());
  EXPECT_TRUE(MapPageRouter::func_RouteMessage(QStringLiteral("centerChanged"), QStringLiteral("127.1│37.5")));
  ASSERT_EQ(shop.points.size(), 1u);
  EXPECT_DOUBLE_EQ(shop.points[0].lng, 127.1);
  // Still true although no open window takes this message: the result says that the name is known,
  // not that somebody received it. The shop editor's count therefore stays at 1.
  EXPECT_TRUE(MapPageRouter::func_RouteMessage(QStringLiteral("getCenter"), QStringLiteral("127.2│37.6")));
  EXPECT_EQ(shop.points.size(), 1u);
}

// Both plain windows are found under the class the router looks for. It has to pass over them
// without failing, still report the message as handled, and go on to the shop editor behind the
// first one.
TEST(MapPageRouter, WindowsWithoutTheInterfaceAreSkipped) {
  PlainWindow points(func_FormKind<TCompanyAddressLocationF>());
  PlainWindow regions(func_FormKind<TCompanyRegionF>());
  FakeCenterReceiver shop(func_FormKind<TShopCreateF>());
  EXPECT_TRUE(MapPageRouter::func_RouteMessage(QStringLiteral("centerChanged"), QStringLiteral("127.1│37.5")));
  EXPECT_TRUE(MapPageRouter::func_RouteMessage(QStringLiteral("loadpolygon"), QStringLiteral("[]")));
  EXPECT_EQ(shop.points.size(), 1u);
}

// The title is a second way for a centre to arrive. It keeps six decimals where the messages keep
// ten: 127.12345678 becomes 127.123456, and rounding would have given 127.123457.
TEST(MapPageRouter, TitleOfTwoValuesOfAtLeastOneReachesBothCentreReceivers) {
  FakeCenterReceiver points(func_FormKind<TCompanyAddressLocationF>());
  FakeCenterReceiver shop(func_FormKind<TShopCreateF>());
  MapPageRouter::proc_TitleChanged(QStringLiteral("127.12345678│37.5"));
  ASSERT_EQ(points.points.size(), 1u);
  ASSERT_EQ(shop.points.size(), 1u);
  EXPECT_DOUBLE_EQ(points.points[0].lng, 127.123456);
  EXPECT_DOUBLE_EQ(shop.points[0].lat, 37.5);
  // None of these may add a point, so both counts stay at the 1 from above. The first two have one
  // value below 1, the next three lack the separator or a second value, and the last is a page
  // address, which holds coordinates but no │ sign.
  for (const char* title : {"0│37.5", "127.1│0.9", "abc", "127.1", "",
                            "http://127.0.0.1:8080/_morvane_partners/open-api/naver/ManageMap_v3.php?json=%7B%22lng%22%3A127.1%2C%22lat%22%3A37.5%7D"}) {
    SCOPED_TRACE(title);
    MapPageRouter::proc_TitleChanged(QString::fromUtf8(title));
    EXPECT_EQ(points.points.size(), 1u);
    EXPECT_EQ(shop.points.size(), 1u);
  }
}

TEST(MapPageHost, PageAddressOfEachMapType) {
  TempProgramFolder folder;
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::partnerApiUrl),
                                 QStringLiteral("http://127.0.0.1:8080/_morvane_partners"));
  // The centre travels as one JSON object in the query, with its braces, quotes, colons and comma
  // percent-encoded: decoded it reads {"lng":127.0276245,"lat":37.4979}.
  const QString query = QStringLiteral("?json=%7B%22lng%22%3A127.0276245%2C%22lat%22%3A37.4979%7D");
  // FullyEncoded keeps the percent signs in the text; the default form of toString may decode some
  // of them and the comparison would no longer match.
  EXPECT_EQ(MapPage::func_PageAddress(QStringLiteral("ncp"), {127.0276245, 37.4979}).toString(QUrl::FullyEncoded),
            QStringLiteral("http://127.0.0.1:8080/_morvane_partners/open-api/naver/ManageMap_v3.php") + query);
  EXPECT_EQ(MapPage::func_PageAddress(QStringLiteral("kakao"), {127.0276245, 37.4979}).toString(QUrl::FullyEncoded),
            QStringLiteral("http://127.0.0.1:8080/_morvane_partners/open-api/kakao/ManageMap_v3.php") + query);
  // Map types are matched by exact case: with a capital K the type is not taken for kakao, and the
  // address falls back to the naver page.
  EXPECT_TRUE(MapPage::func_PageAddress(QStringLiteral("Kakao"), {127, 37}).path().contains(QLatin1String("/naver/")));
}

// No partner address is set in this test, so the load must be refused before a view is made, and
// the host must stay usable for further calls.
TEST(MapPageHost, WithoutThePartnerAddressNothingLoads) {
  TempProgramFolder folder;
  TMapPageHost host;
  EXPECT_FALSE(host.load(QStringLiteral("ncp"), {127.1, 37.5}));
  EXPECT_EQ(host.view(), nullptr);
  EXPECT_TRUE(host.pageAddress().isEmpty());
  host.runScript(func_SetResize());  // no page: nothing runs
  QString log;
  // Reads whatever log files are there, so the test does not depend on how a log file is named.
  for (const QString& name : QDir(AppFlags::dataPath() + QStringLiteral("LogData")).entryList({QStringLiteral("*.log")})) {
    QFile f(AppFlags::dataPath() + QStringLiteral("LogData/") + name);
    if (f.open(QIODevice::ReadOnly)) log += QString::fromUtf8(f.readAll());
  }
  // The entry has to name both the place and the missing setting, so that the cause can be read
  // from the log alone; the whole log is printed if either is absent.
  EXPECT_TRUE(log.contains(QLatin1String("MapControlF.proc_MapReload:"))) << log.toStdString();
  EXPECT_TRUE(log.contains(QLatin1String("partner_api_url"))) << log.toStdString();
}

}  // namespace
