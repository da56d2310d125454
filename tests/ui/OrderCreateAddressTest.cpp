// The address side of order entry against the stand-in and its outside web
// services: the address book grids and clicks, the look-up order of a point
// without its road address, the distance by the shop's kind and the fee.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <chrono>

#include "support/Clicking.h"
#include "AlertTestSupport.h"
#include "core/DeploySettings.h"
#include "net/WebApi.h"
#include "tools/standin/OutsideWeb.h"
#include "ui/OutsideWebSupport.h"
#include "ui/OrderCreateSupport.h"
#include "widgets/AlertWindow.h"
#include "support/ShotWait.h"

using namespace BoardTest;
using namespace OrderCreateTest;
using standin::Answer;
using standin::Body;
using standin::OutsideWeb;

namespace {

const char* const naverKeyId = "abcde12345";
const char* const naverKey = "n4v3rk3y0123456789abcdefghijklmnopqrstuv";
const char* const kakaoKey = "0123456789abcdef0123456789abcdef";

// Both points are written as longitude, comma, latitude, the form addRoute is given. The second
// one has the coordinates of the first address book point below, so a route between the two fits a
// delivery there.
const char* const shopPoint = "127.0332,37.4989";
const char* const dogokPoint = "127.0465,37.4884";

// Tests drive the real dialog through its click and exit handlers and then check two things: what
// the fields show and which requests reached server_. The agency's replies and the outside web
// services share that one server, so a look-up can be followed from the agency's table to the
// geocoders and on to the fee query.
class OrderCreateAddressTest : public OrderCreateFixture {
 protected:
  void SetUp() override {
    OrderCreateFixture::SetUp();
    web = std::make_unique<OutsideWeb>(server_, standin::OutsideWebKeys{naverKeyId, naverKey, kakaoKey});
    ServiceTest::useOutsideWeb(server_, QString::fromLatin1(naverKeyId), QString::fromLatin1(naverKey),
                               QString::fromLatin1(kakaoKey));
  }

  // A create-mode dialog with shop 1004 chosen (its fee query answered).
  std::unique_ptr<TOrderCreateF> openWithShop() {
    // The picker and the shop reply must be in place before the search button is clicked. Clearing
    // the received requests at the end lets a test count from zero: index 0 of a request is then
    // the first one the test itself caused.
    pickShopWith(1004);
    server_.script("SHOP_INFO_REQUEST", Answer::ok(Body::object(quickShop())));
    auto d = open();
    proc_Click(d->btn_searchShop);
    settle(*d);
    server_.clearReceived();
    return d;
  }

  std::unique_ptr<OutsideWeb> web;
};

// The two points take different paths. The first has a road name and coordinates and needs no
// look-up; the second has an empty street and 0 for both coordinates, so its position must be
// found before a fee can be asked.
const char* const points = R"({"list":[)"
                           R"({"no":7,"bunji":"411","detail":"101동","street":"언주로","building":"30",)"
                           R"("lng":127.0465,"lat":37.4884,"groupNo":1,"groupName":"편의점"},)"
                           R"({"no":8,"bunji":"412","detail":"상가","street":"","building":"",)"
                           R"("lng":0,"lat":0,"groupNo":2,"groupName":"대형마트"}]})";

}  // namespace

TEST_F(OrderCreateAddressTest, AddressBookListsAllGroupsFirstAndRegionsByTown) {
  auto d = open();
  ColumnGrid* g = d->cg_jusoGroups;
  const TJusoGroupCols& gc = d->jusoGroupCols();
  // Row 0 is the heading, so four rows mean the row for all groups and two groups. The region grid
  // below counts the same way: three rows are two regions.
  ASSERT_EQ(g->rowCount(), 4);
  EXPECT_EQ(QStringList({g->cells(gc.no, 1), g->cells(gc.name, 1)}), QStringList({"0", "전 체"}));
  // The row for all groups carries number 0 and is no group of its own, so it gets no check box,
  // while the real groups from row 2 on do.
  EXPECT_FALSE(g->hasCheckBox(gc.checkbox, 1));
  EXPECT_EQ(QStringList({g->cells(gc.no, 3), g->cells(gc.name, 3), g->cells(gc.kakaoCode, 3)}),
            QStringList({"2", "대형마트", "MT1"}));
  EXPECT_TRUE(g->hasCheckBox(gc.checkbox, 2));
  EXPECT_EQ(g->currentRow(), 1);
  ColumnGrid* r = d->cg_jusoCompanyRegions;
  const TJusoCompanyRegionCols& rc = d->jusoCompanyRegionCols();
  ASSERT_EQ(r->rowCount(), 3);
  EXPECT_EQ(r->cells(rc.viewAddress, 1), "역삼동");
  EXPECT_EQ(r->cells(rc.viewAddress, 2), "도곡동 1리");
  EXPECT_EQ(r->cells(rc.no, 2), "32");
}

TEST_F(OrderCreateAddressTest, RefusedBookRequestsAlertByTheirTitles) {
  // The fixture's own replies have to be dropped first, or they would answer in place of the
  // refusals.
  server_.clearScripts();
  server_.answerAlways("JUSO_GROUPS_INFO_REQUEST", Answer::fail("9999", "그룹 없음"));
  server_.answerAlways("JUSO_COMPANY_REGIONS_INFO_REQUEST", Answer::fail("9999", "지역 없음"));
  auto d = open();
  const QString all = d->errAlert->messages().join(u'|');
  // Either title is enough here, since the messages of all alerts are joined before the search.
  // The test does not ask for one alert per refused request.
  EXPECT_TRUE(all.contains(QStringLiteral("[주소그룹]")) || all.contains(QStringLiteral("[주소설정]"))) << all.toStdString();
  EXPECT_EQ(d->cg_jusoGroups->cells(d->jusoGroupCols().name, 1), "") << "the grid keeps its (empty) rows";
}

TEST_F(OrderCreateAddressTest, RegionClickWithoutShopWarnsAndKeepsTheRegion) {
  auto d = open();
  d->cg_jusoCompanyRegionsClickCell(1);
  ASSERT_TRUE(settle(*d));
  ASSERT_FALSE(d->Alert->messages().isEmpty());
  EXPECT_TRUE(d->Alert->messages().last().contains(QStringLiteral("[주문입력]")));
  EXPECT_TRUE(d->Alert->messages().last().contains(QStringLiteral("매장을 선택해 주세요.")));
  // 0 stands for no region chosen. Without a shop the click must leave no trace: no region number,
  // no search sent and no address text.
  EXPECT_EQ(d->selectedRegion(), 0);
  EXPECT_EQ(server_.receivedCount("JUSO_COMPANY_SEARCH_REQUEST"), 0u);
  EXPECT_EQ(d->edt_deliveryAddress->text(), "");
}

TEST_F(OrderCreateAddressTest, RegionThenGroupClicksAskForThePointsOfTheRegion) {
  auto d = openWithShop();
  server_.answerAlways("JUSO_COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(points)));
  d->cg_jusoGroupsClickCell(3);  // no region yet: nothing
  EXPECT_EQ(server_.receivedCount("JUSO_COMPANY_SEARCH_REQUEST"), 0u);

  // A lot number and a street are typed first so that the test can see the region click empty
  // them. Otherwise the text of an earlier address would stay beside the new town.
  d->edt_deliveryAddressBunji->setText(QStringLiteral("999"));
  d->edt_deliveryAddressStreet->setText(QStringLiteral("옛길"));
  d->cg_jusoCompanyRegionsClickCell(2);
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(d->selectedRegion(), 32);
  EXPECT_EQ(d->edt_deliveryAddress->text(), "서울특별시 강남구 도곡동 1리");
  EXPECT_EQ(d->edt_deliveryAddressBunji->text(), "");
  EXPECT_EQ(d->edt_deliveryAddressStreet->text(), "");
  // Grid row 3 is group number 2, which must appear as groupNo in the second request. Row 1 is
  // number 0, and the third request must leave the key out rather than send 0.
  d->cg_jusoGroupsClickCell(3);
  ASSERT_TRUE(settle(*d));
  d->cg_jusoGroupsClickCell(1);  // "전 체"
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(sentBody("JUSO_COMPANY_SEARCH_REQUEST", 0), R"({"page":0,"size":9999,"regionNo":32})");
  EXPECT_EQ(sentBody("JUSO_COMPANY_SEARCH_REQUEST", 1), R"({"page":0,"size":9999,"regionNo":32,"groupNo":2})");
  EXPECT_EQ(sentBody("JUSO_COMPANY_SEARCH_REQUEST", 2), R"({"page":0,"size":9999,"regionNo":32})");
  const TJusoCompanyCols& c = d->jusoCompanyCols();
  ColumnGrid* g = d->cg_jusoCompanies;
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(QStringList({g->cells(c.bunji, 1), g->cells(c.detail, 1), g->cells(c.lng, 1), g->cells(c.editYn, 1)}),
            QStringList({"411", "101동", "127.0465", "0"}));
}

TEST_F(OrderCreateAddressTest, APointWithItsRoadAddressGoesStraightToTheFee) {
  auto d = openWithShop();
  server_.answerAlways("JUSO_COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(points)));
  d->cg_jusoCompanyRegionsClickCell(2);
  ASSERT_TRUE(settle(*d));
  // Row 1 already has its street and coordinates, so the address search must not be asked at all
  // and the fee query goes out with the point's own longitude.
  d->cg_jusoCompaniesClickCell(1);
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(d->edt_deliveryAddress->text(), "서울특별시 강남구 도곡동 1리");
  EXPECT_EQ(d->edt_deliveryAddressBunji->text(), "411");
  EXPECT_EQ(d->edt_deliveryAddressDetail->text(), "101동");
  EXPECT_EQ(d->edt_deliveryAddressStreet->text(), "언주로");
  EXPECT_EQ(d->edt_deliveryLng->text(), "127.0465");
  EXPECT_EQ(server_.receivedCount("ADDRESS_LOCATION_SEARCH_REQUEST"), 0u);
  const auto price = server_.received("ORDER_PRICE_REQUEST").at(0).body();
  EXPECT_EQ(price["deliveryLng"].asDouble(), 127.0465);
  EXPECT_GT(price["distance"].asInt(), 0);
  EXPECT_EQ(d->edt_deliveryFee->text(), "3,500");
}

TEST_F(OrderCreateAddressTest, APointWithoutRoadNameIsLookedUpOnTheServerFirst) {
  // The longitude ends in 66 here and in 67 in the server's reply below, so the value shown in the
  // field tells which of the two sources answered.
  const char* const cityGeocode =
      R"([{"roadAddress":"서울특별시 강남구 언주로 30","jibunAddress":"서울특별시 강남구 도곡동 412",)"
      R"("addressElements":[{"types":["SIDO"],"longName":"서울특별시"},{"types":["SIGUGUN"],"longName":"강남구"},)"
      R"({"types":["DONGMYUN"],"longName":"도곡동"},{"types":["RI"],"longName":""},)"
      R"({"types":["ROAD_NAME"],"longName":"언주로"},{"types":["BUILDING_NUMBER"],"longName":"32"},)"
      R"({"types":["LAND_NUMBER"],"longName":"412"}],"x":"127.0466","y":"37.4885"}])";
  // The sources are asked in order: the server's table, the geocoder, then the Kakao service, each
  // only when the one before has nothing. The two counts prove it: 0 and 0 when the server
  // answers, 1 and 0 when the geocoder does, 1 and 1 when neither finds the address. The server's
  // reply has no road name, hence the empty street in the first case.
  const struct {
    const char* what;
    bool serverFinds;
    bool geocoderFinds;
    const char* lng;
    const char* street;
    std::size_t geocodes, kakaos;
  } cases[] = {
      {"the server's own table answers", true, true, "127.0467", "", 0, 0},
      {"the geocoder only when the server has none", false, true, "127.0466", "언주로", 1, 0},
      {"nothing anywhere: coordinates stay 0, no fee", false, false, "0", "", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = openWithShop();
    // Routes are dropped and built anew for each case, so the geocode added for the second case
    // cannot answer the third.
    server_.clearRoutes();
    web = std::make_unique<OutsideWeb>(server_, standin::OutsideWebKeys{naverKeyId, naverKey, kakaoKey});
    // The geocode is registered under the full query text: province, district, town and lot number
    // joined by spaces, the same address the server is asked for.
    if (c.geocoderFinds) web->addGeocode("서울특별시 강남구 도곡동 1리 412", cityGeocode);
    server_.answerAlways("JUSO_COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(points)));
    server_.script("ADDRESS_LOCATION_SEARCH_REQUEST",
                   c.serverFinds ? Answer::ok(Body::object(R"({"list":[{"address":"서울특별시 강남구 도곡동",)"
                                                           R"("addressBunji":"412","lng":127.0467,"lat":37.4886}]})"))
                                 : Answer::ok(Body::object(R"({"list":[]})")));
    d->cg_jusoCompanyRegionsClickCell(2);
    ASSERT_TRUE(settle(*d));
    d->cg_jusoCompaniesClickCell(2);
    ASSERT_TRUE(settle(*d));
    EXPECT_EQ(sentBody("ADDRESS_LOCATION_SEARCH_REQUEST"),
              R"({"companyNo":300,"address":"서울특별시 강남구 도곡동 1리 412"})");
    EXPECT_EQ(server_.receivedWeb(OutsideWeb::geocodePath).size(), c.geocodes);
    EXPECT_EQ(server_.receivedWeb(OutsideWeb::kakaoPath).size(), c.kakaos);
    EXPECT_EQ(d->edt_deliveryLng->text(), QString::fromLatin1(c.lng));
    EXPECT_EQ(d->edt_deliveryAddressStreet->text(), QString::fromUtf8(c.street));
    // The literal is wrapped in std::string because comparing two const char pointers would
    // compare addresses, not text. A longitude of 0 means no position, so no fee query may follow.
    EXPECT_EQ(server_.receivedCount("ORDER_PRICE_REQUEST"), c.lng == std::string("0") ? 0u : 1u);
    // A look-up that finds nothing says so; the address stays as it was.
    const bool found = c.lng != std::string("0");
    EXPECT_EQ(AlertTest::says(d->errAlert, "주문입력", "주소를 정확히 입력하세요."), !found)
        << AlertTest::last(d->errAlert).toStdString();
    EXPECT_EQ(d->edt_deliveryAddressBunji->text(), QStringLiteral("412"));
  }
}

// The geocoder's reply for the lot number 412, as the Naver Cloud service writes it.
std::string geocodeReply412() {
  // Here the status and the addresses list are written out, unlike the bare array handed to
  // addGeocode, because this text is routed directly as the whole reply.
  return R"({"status":"OK","addresses":[{"roadAddress":"서울특별시 강남구 언주로 30",)"
         R"("jibunAddress":"서울특별시 강남구 도곡동 412","addressElements":[{"types":["SIDO"],"longName":"서울특별시"},)"
         R"({"types":["SIGUGUN"],"longName":"강남구"},{"types":["DONGMYUN"],"longName":"도곡동"},)"
         R"({"types":["RI"],"longName":""},{"types":["ROAD_NAME"],"longName":"언주로"},)"
         R"({"types":["BUILDING_NUMBER"],"longName":"32"},{"types":["LAND_NUMBER"],"longName":"412"}],)"
         R"("x":"127.0466","y":"37.4885"}]})";
}

TEST_F(OrderCreateAddressTest, ASlowLookUpHoldsTheInputsWhileTheMainThreadRuns) {
  auto d = openWithShop();
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST", Answer::ok(Body::object(R"({"list":[]})")));
  // The server's empty list sends the look-up on to the geocoder, whose reply is held until
  // release. That keeps the dialog in the middle of a look-up for as long as the checks need.
  server_.routeOnce("GET", OutsideWeb::geocodePath,
                    standin::WebAnswer::json(geocodeReply412()).held("geocode"));
  int ticks = 0;
  QTimer clock;
  // The timer can tick only while the main thread handles events. At 100 ms a tick, 20 ticks stand
  // for two seconds; a look-up that blocked the thread would leave the count behind.
  clock.setInterval(100);
  QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
  clock.start();
  d->edt_deliveryAddress->setText(QStringLiteral("서울특별시 강남구 도곡동"));
  d->edt_deliveryAddressBunji->setText(QStringLiteral("412"));
  d->edt_deliveryAddressBunjiExit();
  // There is no wait between the exit and these checks, so the inputs must be locked before the
  // handler returns. Otherwise the user could save or start a second look-up in between.
  EXPECT_TRUE(d->lookingUp());
  EXPECT_FALSE(d->btn_save->isEnabled());
  EXPECT_FALSE(d->edt_deliveryAddressBunji->isEnabled());
  EXPECT_FALSE(d->cg_jusoCompanies->isEnabled());
  EXPECT_TRUE(d->btn_close->isEnabled()) << "the window can still be closed";
  // Visibility is asked relative to the dialog, so the result depends on the bar's own state and
  // not on whether the window is on screen.
  EXPECT_TRUE(d->spb_progress->isVisibleTo(d.get()));
  if (const QString folder = qEnvironmentVariable("TARSEL_ORDER_SHOT"); !folder.isEmpty()) {
    d->resize(1180, 740);
    TestShot::proc_Save(*d, folder + QStringLiteral("/order_entry_busy.png"), TestShot::Requests::Out);
  }
  d->edt_deliveryAddressBunjiExit();  // a second exit while held asks nothing more
  // The geocoder answers once the main thread has run for two seconds.
  ASSERT_TRUE(server_.waitHeld("geocode", 1, std::chrono::milliseconds(15000)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 20; }, 15000));
  server_.release("geocode");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d->lookingUp(); }, 15000));
  EXPECT_GE(ticks, 20) << "the main thread ran through the wait";
  // The look-up being over does not mean the fee has come back, so the requests still out are
  // waited for before the fee query is counted.
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(server_.receivedCount("ADDRESS_LOCATION_SEARCH_REQUEST"), 1u);
  EXPECT_EQ(d->edt_deliveryLng->text(), "127.0466");
  EXPECT_EQ(d->edt_deliveryAddressStreet->text(), "언주로");
  EXPECT_EQ(server_.receivedCount("ORDER_PRICE_REQUEST"), 1u);
  EXPECT_TRUE(d->btn_save->isEnabled());
  EXPECT_TRUE(d->edt_deliveryAddressBunji->isEnabled());
  EXPECT_FALSE(d->spb_progress->isVisibleTo(d.get()));
}

TEST_F(OrderCreateAddressTest, DeadOutsideServicesGiveTheWindowBackWithoutAPosition) {
  auto d = openWithShop();
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST", Answer::ok(Body::object(R"({"list":[]})")));
  // The two services fail in different ways, one by a lost connection and one by an error status.
  // Both must count as nothing found and neither may leave the inputs locked.
  server_.routeOnce("GET", OutsideWeb::geocodePath, standin::WebAnswer::dropConnection());
  server_.routeOnce("GET", OutsideWeb::kakaoPath, standin::WebAnswer::serverError());
  d->edt_deliveryAddress->setText(QStringLiteral("서울특별시 강남구 도곡동"));
  d->edt_deliveryAddressBunji->setText(QStringLiteral("412"));
  // An earlier position is put in first. It must become 0, or the failed look-up would leave the
  // new address with the coordinates of the old one.
  d->edt_deliveryLng->setText(QStringLiteral("127.1"));
  d->edt_deliveryAddressBunjiExit();
  ASSERT_TRUE(settle(*d));
  EXPECT_FALSE(d->lookingUp());
  EXPECT_TRUE(d->btn_save->isEnabled());
  EXPECT_TRUE(d->edt_deliveryAddressBunji->isEnabled());
  EXPECT_EQ(d->edt_deliveryLng->text(), "0");
  EXPECT_EQ(d->edt_distance->text(), "0");
  EXPECT_EQ(server_.receivedCount("ORDER_PRICE_REQUEST"), 0u);
  EXPECT_TRUE(AlertTest::says(d->errAlert, "주문입력", "주소를 정확히 입력하세요."))
      << AlertTest::last(d->errAlert).toStdString();
  EXPECT_EQ(d->edt_deliveryAddress->text(), QStringLiteral("서울특별시 강남구 도곡동"));
  EXPECT_EQ(d->edt_deliveryAddressBunji->text(), QStringLiteral("412"));
}

TEST_F(OrderCreateAddressTest, ALookUpAnsweredAfterTheWindowClosedIsDropped) {
  auto d = openWithShop();
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"list":[{"address":"서울특별시 강남구 도곡동","addressBunji":"412",)"
                                         R"("lng":127.0467,"lat":37.4886}]})"))
                     .held("late"));
  d->edt_deliveryAddress->setText(QStringLiteral("서울특별시 강남구 도곡동"));
  d->edt_deliveryAddressBunji->setText(QStringLiteral("412"));
  d->edt_deliveryAddressBunjiExit();
  ASSERT_TRUE(d->lookingUp());
  // The order matters: close, free the dialog, and only then let the reply go. The held reply
  // carries a real position, so using it would lead to a fee query, which the count of 0 rules
  // out.
  d->btn_close->click();
  EXPECT_FALSE(d->isVisible());
  d.reset();  // the opener frees it while the look-up is out
  // The dialog is gone by now, so the waiting is done on the server's side instead of through
  // settle.
  ASSERT_TRUE(ServiceTest::releaseAndSettle(server_, "late"));
  EXPECT_EQ(server_.receivedCount("ADDRESS_LOCATION_SEARCH_REQUEST"), 1u);
  EXPECT_EQ(server_.receivedCount("ORDER_PRICE_REQUEST"), 0u) << "no fee query for a closed window";
}

TEST_F(OrderCreateAddressTest, LotNumberExitClearsThePositionAndLooksItUp) {
  auto d = openWithShop();
  d->edt_deliveryAddress->setText(QStringLiteral("서울특별시 강남구 도곡동"));
  d->edt_deliveryAddressBunji->setText(QStringLiteral("411"));
  // The old longitude and building number belong to the previous lot. As the look-up finds
  // nothing, the 0 and the empty building seen later come from the clearing, not from a reply.
  d->edt_deliveryLng->setText(QStringLiteral("127.1"));
  d->edt_deliveryAddressBuilding->setText(QStringLiteral("9"));
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST", Answer::ok(Body::object(R"({"list":[]})")));
  d->edt_deliveryAddressBunjiExit();
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(sentBody("ADDRESS_LOCATION_SEARCH_REQUEST"), R"({"companyNo":300,"address":"서울특별시 강남구 도곡동 411"})");
  EXPECT_EQ(d->edt_deliveryLng->text(), "0");
  EXPECT_EQ(d->edt_deliveryAddressBuilding->text(), "");
  EXPECT_EQ(d->edt_distance->text(), "0");
  EXPECT_EQ(server_.receivedCount("ORDER_PRICE_REQUEST"), 0u);
}

TEST_F(OrderCreateAddressTest, DistanceByTheShopsKind) {
  // The expected length comes from the program's own distance function for the same two points.
  // The cast in the cases drops the fraction, since the request carries whole metres.
  const double straight = ApiUtils::func_GetDistance(127.0332, 37.4989, 127.0465, 37.4884);
  // Only kind C asks for a car route. If there is none, the straight line is taken and the kind
  // sent becomes S. A kind that is neither leaves distanceKind out of the request but still gets
  // the straight line. With a longitude of 0 the distance is 0 even though a route is registered.
  const struct {
    const char* what;
    const char* shopKind;
    bool route;
    const char* deliveryLng;
    const char* sentKind;  // "" = not sent
    int metres;
  } cases[] = {
      {"car route found", "C", true, "127.0465", "C", 2350},
      {"car route unavailable: straight line", "C", false, "127.0465", "S", static_cast<int>(straight)},
      {"straight line in whole metres", "S", false, "127.0465", "S", static_cast<int>(straight)},
      {"another kind: straight line, its text unchanged", "", false, "127.0465", "", static_cast<int>(straight)},
      {"a coordinate of 0", "C", true, "0", "C", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = openWithShop();
    server_.clearRoutes();
    web = std::make_unique<OutsideWeb>(server_, standin::OutsideWebKeys{naverKeyId, naverKey, kakaoKey});
    if (c.route) web->addRoute(shopPoint, dogokPoint, 2350);
    d->edt_ShopDistanceKind->setText(QString::fromLatin1(c.shopKind));
    d->edt_deliveryLng->setText(QString::fromLatin1(c.deliveryLng));
    d->edt_deliveryLat->setText(QStringLiteral("37.4884"));
    d->edt_manualFee->setText(QStringLiteral("-500"));
    d->edt_distanceExit();
    ASSERT_TRUE(settle(*d));
    const auto body = server_.received("ORDER_PRICE_REQUEST").at(0).body();
    EXPECT_EQ(body["distance"].asInt(), c.metres);
    // The first character is tested: an empty sentKind starts with the terminating zero, and then
    // the key itself must be missing, not merely empty.
    if (*c.sentKind) {
      EXPECT_EQ(body["distanceKind"].asString(), c.sentKind);
    } else {
      EXPECT_TRUE(body["distanceKind"].isMissing());
    }
    EXPECT_EQ(body["manualFee"].asDouble(), -500) << "a typed discount goes out";
    // The request counts metres and the field shows kilometres: 2350 goes out and 2.35 is shown.
    EXPECT_EQ(d->edt_distance->text(), ApiUtils::func_GeneralNumberText(c.metres / 1000.0));
    EXPECT_EQ(d->edt_manualFee->text(), "0") << "the server's value replaces it";
  }
}
