// Outside web calls against the stand-in's outside services: the GET
// routines, the car route with its fallback, the three address sources, the
// straight-line distance and the login-id check.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/DeploySettings.h"
#include "net/RestSender.h"
#include "net/WebApi.h"
#include "services/ServiceTestSupport.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/OutsideWeb.h"

using namespace ApiUtils;
using standin::Answer;
using standin::Body;
using standin::OutsideWeb;
using standin::WebAnswer;

namespace {

// Runs the outside web calls against a local test server and checks both ends of each exchange:
// the request the server recorded and what the caller got back. The fixture's SetUp points the
// service hosts and keys at that server; a test then registers answers, calls a routine and reads
// the recorded requests, the result and often the error log. Results go into a JsonArray or a
// struct owned by the test, so a failed call can be checked for leaving earlier content alone. The
// distance and number tests need no server. The last fixture runs the same routines on the demo
// agency's data.
QString q(const std::string& text) { return QString::fromStdString(text); }

const char* const naverKeyId = "abcde12345";
const char* const naverKey = "n4v3rk3y0123456789abcdefghijklmnopqrstuv";
const char* const kakaoKey = "0123456789abcdef0123456789abcdef";

// Keeps both sides in step: the same key constants go to the answering server and to the settings
// the routines read. A test that changes one side alone therefore gets a refusal, as the address
// fault test does with a wrong key.
class WebApi : public ServiceTest::StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    web = std::make_unique<OutsideWeb>(server_, standin::OutsideWebKeys{naverKeyId, naverKey, kakaoKey});
    DeploySettings& settings = DeploySettings::instance();
    // Names the local server's own CA file, so that requests to its https listener can be
    // verified.
    settings.set(SettingKey::caFile, q(server_.caFilePath()));
    settings.set(SettingKey::naverKeyId, QString::fromLatin1(naverKeyId));
    settings.set(SettingKey::naverKey, QString::fromLatin1(naverKey));
    settings.set(SettingKey::kakaoRestKey, QString::fromLatin1(kakaoKey));
    // The four services share one host and port here, which is why the tests tell their requests
    // apart by path.
    for (const char* key : {SettingKey::naverGeocodeUrl, SettingKey::naverRouteUrl, SettingKey::naverMobileRouteUrl,
                            SettingKey::kakaoApiUrl})
      settings.set(key, httpsHost());
  }

  QString httpsHost() const { return q(server_.host()) + QLatin1Char(':') + QString::number(server_.webHttpsPort()); }

  static QString resultText(const JsonArray& results) { return results.toJsonText(); }

  // Made anew in SetUp for each test, so answers registered through it by one test do not carry
  // over to the next.
  std::unique_ptr<OutsideWeb> web;
};

// ---------------------------------------------------------------------------
// GET routines

TEST_F(WebApi, GetRoutinesSendTheirAcceptHeadersKeysAndQueryAndGiveCompactJson) {
  // The answer holds spaces and a line break and the expected text has neither, so the reply must
  // be parsed and written again rather than handed through. The Korean letters have to come back
  // as letters, not as escapes.
  server_.route("GET", "/plain", WebAnswer::json("{ \"a\" : [1, 2],\n \"b\": \"한글\" }"));
  QString text;
  proc_RestGet(q(server_.webHttpsUrl()), QStringLiteral("/plain"), text);
  EXPECT_EQ(text, QStringLiteral(R"({"a":[1,2],"b":"한글"})"));

  web->addGeocode("서울 강남구 테헤란로 146", "[]");
  proc_RestGetNaver(q(server_.webHttpsUrl()) + OutsideWeb::geocodePath, QString::fromLatin1(naverKeyId),
                    QString::fromLatin1(naverKey), QStringLiteral("서울 강남구 테헤란로 146"), text);
  // The path is a template in which {query} gives way to the encoded search text. The text holds
  // an ampersand and an equals sign; left unencoded they would start a second query item named x,
  // which the last check of this test rules out.
  proc_RestGetKakao(q(server_.webHttpsUrl()) + QLatin1Char('/'),
                    QStringLiteral("v2/local/search/address.json?query={query}"), QString::fromLatin1(kakaoKey),
                    QStringLiteral("역삼동 736&x=1"), text);

  const auto all = server_.receivedWeb();
  // An ASSERT, because the indexes 0 to 2 used below would read past the end if a request had not
  // arrived.
  ASSERT_EQ(all.size(), 3u);
  for (const auto& got : all) {
    SCOPED_TRACE(got.path);
    EXPECT_EQ(got.listener, standin::Listener::WebHttps);
    EXPECT_EQ(got.method, "GET");
    // Compared as exact text, down to the trailing comma, so even a tidied header would fail here.
    EXPECT_EQ(got.httpHeader("Accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(got.httpHeader("Accept-Charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(got.httpHeader("Accept-Encoding"), "gzip");
    EXPECT_EQ(got.answerStatus, 200);
  }
  EXPECT_EQ(all[0].httpHeader("User-Agent"),
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/90.0.4430.85 Safari/537.36");
  // Of the three requests, just the plain GET carries a browser-like User-Agent; for the two
  // services with keys the value is expected to be empty.
  EXPECT_EQ(all[1].httpHeader("User-Agent"), "");
  EXPECT_EQ(all[1].httpHeader("X-NCP-APIGW-API-KEY-ID"), naverKeyId);
  EXPECT_EQ(all[1].httpHeader("X-NCP-APIGW-API-KEY"), naverKey);
  EXPECT_EQ(all[1].queryValue("query"), "서울 강남구 테헤란로 146");
  EXPECT_EQ(all[2].path, OutsideWeb::kakaoPath);
  EXPECT_EQ(all[2].httpHeader("Authorization"), std::string("KakaoAK ") + kakaoKey);
  EXPECT_EQ(all[2].httpHeader("User-Agent"), "");
  EXPECT_EQ(all[2].queryValue("query"), "역삼동 736&x=1") << "the query is URL-encoded whole";
  EXPECT_FALSE(all[2].hasQueryItem("x"));
}

// The error class tells whether a whole reply arrived. The 503 page does arrive but is not JSON,
// which raises TWebReplyError. A port where nobody listens and a body cut short give no complete
// reply, which raises TRestTransportError.
TEST_F(WebApi, GetRoutinesRaiseForAReplyThatIsNotJsonAndForNoReply) {
  server_.route("GET", "/page", WebAnswer::text("<html>busy</html>", "text/html", 503));
  QString text = QStringLiteral("before");
  EXPECT_THROW(proc_RestGet(q(server_.webUrl()) + QStringLiteral("/page"), QString(), text), TWebReplyError);
  EXPECT_THROW(proc_RestGet(QStringLiteral("http://127.0.0.1:%1/").arg(ServiceTest::deadPort()), QString(), text),
               TRestTransportError);
  server_.route("GET", "/cut", WebAnswer::json(R"({"route":{}})").cutShort(4));
  EXPECT_THROW(proc_RestGet(q(server_.webUrl()) + QStringLiteral("/cut"), QString(), text), TRestTransportError);
  // The output string is assigned only on success: after three failed calls it still holds its
  // starting text.
  EXPECT_EQ(text, QStringLiteral("before"));
}

// ---------------------------------------------------------------------------
// Car route

const TNaverDirectionsForm gangnamToNonhyeon{127.0276245, 37.4979502, 127.0281, 37.5108};
// The two points of gangnamToNonhyeon as "longitude,latitude" text. They must agree with those
// numbers digit for digit, because routes are registered under this text and requests are expected
// to carry it. Six significant digits, for example, would turn 127.0276245 into 127.028.
const std::string gangnam = "127.0276245,37.4979502";
const std::string nonhyeon = "127.0281,37.5108";

TEST_F(WebApi, CarRouteFoundByTheStaticMapServiceWithEveryDigitOfTheCoordinates) {
  // Both services know this route, so the empty mobile log at the end shows that the second one is
  // not asked once the first has answered.
  web->addRoute(gangnam, nonhyeon, 2350, OutsideWeb::Both);
  // Starts with a distance of 99 and no route, so the expected 2350 and true must both have been
  // written by the call.
  TNaverDirectionsDto result{99, false};
  proc_NaverDirectionsCar(gangnamToNonhyeon, result);

  EXPECT_TRUE(result.routeFound);
  EXPECT_EQ(result.routeDistance, 2350);
  const auto got = server_.receivedWeb(OutsideWeb::routePath);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].listener, standin::Listener::WebHttps);
  EXPECT_EQ(got[0].queryValue("phase"), "real");
  EXPECT_EQ(got[0].queryValue("customDeco"),
            "s:path_car|start:127.0276245,37.4979502|destination:127.0281,37.5108");
  EXPECT_TRUE(server_.receivedWeb(OutsideWeb::mobileRoutePath).empty());
}

TEST_F(WebApi, CarRouteFallsBackToTheMobileServiceWhenTheFirstFindsNone) {
  struct Case {
    const char* name;
    int source;  // where the stand-in knows the route; 0: nowhere
    bool found;
    double metres;
  };
  // The case with nothing registered comes first, before the loop adds a route. In the second case
  // only the mobile service knows the route, so 2410 can have come from the fallback alone.
  const std::vector<Case> cases = {
      {"code 1, mobile finds none", 0, false, 0},
      {"code 1, mobile route known", OutsideWeb::Mobile, true, 2410},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the request log, so that the count of one mobile request below belongs to this case
    // alone.
    server_.clearReceived();
    if (c.source) web->addRoute(gangnam, nonhyeon, c.metres, OutsideWeb::RouteSource(c.source));
    TNaverDirectionsDto result;
    proc_NaverDirectionsCar(gangnamToNonhyeon, result);
    EXPECT_EQ(result.routeFound, c.found);
    EXPECT_EQ(result.routeDistance, c.metres);
    const auto mobile = server_.receivedWeb(OutsideWeb::mobileRoutePath);
    ASSERT_EQ(mobile.size(), 1u);
    // The raw query is compared, which makes the order of the parameters and the unencoded commas
    // part of the check.
    EXPECT_EQ(mobile[0].query,
              "route=route3&output=json&result=web3&coord_type=latlng&search=0&car=0&mileage=12.4&"
              "start=127.0276245,37.4979502&destination=127.0281,37.5108");
  }
  // Finding no route is a normal outcome, so neither case may leave an entry in the error log.
  EXPECT_FALSE(ServiceTest::errorLog().contains(QLatin1String("proc_NaverDirectionsCar")));
}

TEST_F(WebApi, CarRouteErrorInTheFirstRequestEndsWithoutTheFallbackAndIsReported) {
  // The mobile service knows the route, so going on to the fallback after an error would give 2410
  // and break the checks for no route and distance 0.
  web->addRoute(gangnam, nonhyeon, 2410, OutsideWeb::Mobile);
  // A reply without res, or with code 0 but no route, counts as an error just like a server error
  // or a lost connection. This differs from code 1 in the test above, which is a proper "no route"
  // and does lead to the fallback.
  const std::vector<std::pair<const char*, WebAnswer>> faults = {
      {"server error page", WebAnswer::text("<html>error</html>", "text/html", 500)},
      {"no res", WebAnswer::json(R"({"result":{"code":"0"}})")},
      {"code 0 without route", WebAnswer::json(R"({"res":{"code":"0"}})")},
      {"closed connection", WebAnswer::dropConnection()},
  };
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    // The fault is used for one request, so each round meets its own fault and nothing left from
    // the round before.
    server_.routeOnce("GET", OutsideWeb::routePath, fault);
    TNaverDirectionsDto result;
    proc_NaverDirectionsCar(gangnamToNonhyeon, result);
    EXPECT_FALSE(result.routeFound);
    EXPECT_EQ(result.routeDistance, 0);
  }
  EXPECT_TRUE(server_.receivedWeb(OutsideWeb::mobileRoutePath).empty());
  // One report for each of the four faults, so none of them ends silently although the caller sees
  // no exception.
  EXPECT_EQ(ServiceTest::errorLog().count(QLatin1String("ApiUtils.proc_NaverDirectionsCar:")), 4);
}

TEST_F(WebApi, RouteServicesUsePlainHttpOnlyBelowWindows61AndAMissingHostNamesItself) {
  web->addRoute(gangnam, nonhyeon, 2350, OutsideWeb::StaticMap);
  DeploySettings& settings = DeploySettings::instance();
  settings.set(SettingKey::osVersion, QStringLiteral("6.0"));
  // The setting says https but gives the port of the plain listener. Version 6.0 is below 6.1, so
  // the request has to go out as http in spite of the setting; a TLS handshake on this port would
  // find no partner.
  settings.set(SettingKey::naverRouteUrl, QStringLiteral("https://127.0.0.1:%1/").arg(server_.webPort()));
  TNaverDirectionsDto result;
  proc_NaverDirectionsCar(gangnamToNonhyeon, result);
  EXPECT_TRUE(result.routeFound);
  ASSERT_EQ(server_.receivedWeb(OutsideWeb::routePath).size(), 1u);
  EXPECT_EQ(server_.receivedWeb(OutsideWeb::routePath)[0].listener, standin::Listener::Web);

  // 6.1 is the limit itself and no longer counts as below it. The result still holds the route
  // found above, so the false expected next shows that a failing call resets it. The report names
  // the empty setting but leaves out the coordinates.
  settings.set(SettingKey::osVersion, QStringLiteral("6.1"));
  settings.set(SettingKey::naverRouteUrl, QString());
  proc_NaverDirectionsCar(gangnamToNonhyeon, result);
  EXPECT_FALSE(result.routeFound);
  EXPECT_TRUE(ServiceTest::errorLog().contains(QLatin1String("naver_route_url")));
  EXPECT_FALSE(ServiceTest::errorLog().contains(QLatin1String("127.0276245")));
}

TEST(WebApiDistance, HaversineOnTheConsolesSphere) {
  EXPECT_EQ(func_GetDistance(127.0276245, 37.4979502, 127.0276245, 37.4979502), 0);
  // One degree along a meridian is the radius times pi/180. A result of 111290 within 1 means a
  // radius of about 6376.4 km; the common 6371 km would give about 111195 and fail.
  EXPECT_NEAR(func_GetDistance(127.0, 37.0, 127.0, 38.0), 111290, 1);
  EXPECT_NEAR(func_GetDistance(127.0, 37.0, 127.0, 38.0), func_GetDistance(127.0, 38.0, 127.0, 37.0), 1e-9);
  // A coordinate that is NaN or infinite gives 0 instead of passing NaN on. Two equal points also
  // give 0, so the caller cannot tell these cases apart by the result.
  EXPECT_EQ(func_GetDistance(std::numeric_limits<double>::quiet_NaN(), 37.0, 127.0, 38.0), 0);
  EXPECT_EQ(func_GetDistance(127.0, std::numeric_limits<double>::infinity(), 127.0, 38.0), 0);
}

// Fifteen significant digits give 127.0276245 back without binary noise, and trailing zeros are
// dropped, so 37.5 and 127 stay short. The last value has exactly fifteen digits after its leading
// zeros, and it is expected in plain notation rather than with an exponent.
TEST(WebApiNumbers, GeneralNumberFormKeepsFifteenDigitsWithoutTheLocale) {
  EXPECT_EQ(func_GeneralNumberText(127.0276245), QStringLiteral("127.0276245"));
  EXPECT_EQ(func_GeneralNumberText(37.5), QStringLiteral("37.5"));
  EXPECT_EQ(func_GeneralNumberText(127), QStringLiteral("127"));
  EXPECT_EQ(func_GeneralNumberText(-0.000123456789012345), QStringLiteral("-0.000123456789012345"));
}

// ---------------------------------------------------------------------------
// Address sources

const char* const ruralGeocode = R"([{"roadAddress":"경기도 양평군 양서면 목왕로 12","jibunAddress":"경기도 양평군 양서면 목왕리 123-4",
  "englishAddress":"12, Mogwang-ro","addressElements":[
  {"types":["SIDO"],"longName":"경기도","shortName":"경기도","code":""},
  {"types":["SIGUGUN"],"longName":"양평군","shortName":"양평군","code":""},
  {"types":["DONGMYUN"],"longName":"양서면","shortName":"양서면","code":""},
  {"types":["RI"],"longName":"목왕리","shortName":"목왕리","code":""},
  {"types":["ROAD_NAME"],"longName":"목왕로","shortName":"목왕로","code":""},
  {"types":["BUILDING_NUMBER"],"longName":"12","shortName":"12","code":""},
  {"types":["BUILDING_NAME"],"longName":"","shortName":"","code":""},
  {"types":["LAND_NUMBER"],"longName":"123-4","shortName":"123-4","code":""},
  {"types":["POSTAL_CODE"],"longName":"12502","shortName":"12502","code":""}],
  "x":"127.3861246","y":"37.5503711","distance":0.0}])";

// A city address: the RI element is there but empty. These elements carry types and longName only,
// so the reader has to manage without shortName and code.
const char* const cityGeocode = R"([{"roadAddress":"서울특별시 강남구 테헤란로 146","jibunAddress":"서울특별시 강남구 역삼동 736",
  "addressElements":[
  {"types":["SIDO"],"longName":"서울특별시"},{"types":["SIGUGUN"],"longName":"강남구"},
  {"types":["DONGMYUN"],"longName":"역삼동"},{"types":["RI"],"longName":""},
  {"types":["ROAD_NAME"],"longName":"테헤란로"},{"types":["BUILDING_NUMBER"],"longName":"146"},
  {"types":["BUILDING_NAME"],"longName":"현익빌딩"},{"types":["LAND_NUMBER"],"longName":"736"}],
  "x":"127.0352","y":"37.4998"}])";

TEST_F(WebApi, GeocoderCandidatesWithAndWithoutAVillageInTheResultMemberOrder) {
  web->addGeocode("양평 목왕로 12", ruralGeocode);
  web->addGeocode("테헤란로 146", cityGeocode);
  // One array goes through all three calls and each appends to it. The unknown address adds
  // nothing, hence two results against three requests.
  const JsonArray results = JsonArray::create();
  proc_NaverGeocode(results, QStringLiteral("양평 목왕로 12"));
  proc_NaverGeocode(results, QStringLiteral("테헤란로 146"));
  proc_NaverGeocode(results, QStringLiteral("없는 주소"));

  ASSERT_EQ(results.count(), 2);
  // Compared as text because the order of the members counts. The strings x and y turn into the
  // numbers lng and lat, which are repeated inside both jibun and road.
  EXPECT_EQ(results.at(0).toJsonText(),
            QStringLiteral(R"({"jibunAddress":"경기도 양평군 양서면 목왕리 123-4","roadAddress":"경기도 양평군 양서면 목왕로 12",)"
                           R"("lng":127.3861246,"lat":37.5503711,)"
                           R"("jibun":{"jibunSiNm":"경기도","jibunSggNm":"양평군","jibunEmdNm":"양서면","jibunRiNm":"목왕리",)"
                           R"("jibunBunji":"123-4","jibunBuilding":"","lng":127.3861246,"lat":37.5503711},)"
                           R"("road":{"roadSiNm":"경기도","roadSggNm":"양평군","roadEmdNm":"양서면","roadRiNm":"목왕로",)"
                           R"("roadBunji":"12","roadBuilding":"","lng":127.3861246,"lat":37.5503711}})"));
  const JsonObject city = results.objectAt(1);
  const JsonObject road = jValueToObject(city, "road");
  // Without a village the road name moves up one level. The rural address has 양서면 in roadEmdNm and
  // 목왕로 in roadRiNm; here 테헤란로 takes roadEmdNm and roadRiNm stays empty. The jibun part does not
  // shift: 역삼동 remains in jibunEmdNm.
  EXPECT_EQ(jValueToString(road, "roadEmdNm"), QStringLiteral("테헤란로"));
  EXPECT_EQ(jValueToString(road, "roadRiNm"), QString());
  EXPECT_EQ(jValueToString(road, "roadBuilding"), QStringLiteral("현익빌딩"));
  EXPECT_EQ(jValueToString(jValueToObject(city, "jibun"), "jibunEmdNm"), QStringLiteral("역삼동"));
  EXPECT_EQ(jValueToString(jValueToObject(city, "jibun"), "jibunBunji"), QStringLiteral("736"));
  EXPECT_EQ(server_.receivedWeb(OutsideWeb::geocodePath).size(), 3u);
}

TEST_F(WebApi, KakaoLotsVillagesAndANullRoadAddress) {
  // Builds a reply with one candidate in which the third region, the lot numbers, the mountain
  // mark and the road part vary. The road argument is inserted as raw JSON, so it can be an object
  // or the bare word null. Note that address_name gets the main number only, not the sub number.
  auto document = [](const char* region3, int main, int sub, const char* mountain, const std::string& road) {
    return std::string(R"([{"address_name":"경기 양평군 양서면 목왕리 )") + std::to_string(main) + R"(",)" +
           R"("address_type":"REGION_ADDR","x":"127.3861246","y":"37.5503711","address":{)" +
           R"("address_name":"경기 양평군 양서면 목왕리 )" + std::to_string(main) + R"(","region_1depth_name":"경기",)" +
           R"("region_2depth_name":"양평군","region_3depth_name":")" + region3 + R"(","mountain_yn":")" + mountain +
           R"(","main_address_no":")" + std::to_string(main) + R"(","sub_address_no":")" + std::to_string(sub) +
           R"("},"road_address":)" + road + "}]";
  };
  // The building name holds & and ^, and neither appears in the results expected below: the search
  // drops both characters.
  const std::string road =
      R"({"address_name":"경기 양평군 양서면 목왕로 12","region_1depth_name":"경기","region_2depth_name":"양평군",)"
      R"("region_3depth_name":"양서면 목왕리","road_name":"목왕로","main_building_no":"12","sub_building_no":"3",)"
      R"("building_name":"목왕&마을^회관","zone_no":"12502"})";
  struct Case {
    std::string query;
    std::string documents;
    const char* emd;
    const char* ri;
    const char* bunji;
  };
  // A sub number of 0 means there is none, so 12 and 0 with the mountain mark give 산12, not 산12-0.
  // The third region is split at its space into 양서면 and 목왕리. With no second word, jibunRiNm is a
  // single space rather than an empty string.
  const std::vector<Case> cases = {
      {"산12", document("양서면 목왕리", 12, 0, "Y", road), "양서면", "목왕리", "산12"},
      {"산12-3", document("양서면 목왕리", 12, 3, "Y", road), "양서면", "목왕리", "산12-3"},
      {"12-3", document("양서면", 12, 3, "N", "null"), "양서면", " ", "12-3"},
  };
  for (const auto& c : cases) web->addKakao(c.query, c.documents);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const JsonArray results = JsonArray::create();
    proc_KakaoAddressSearch(results, QString::fromStdString(c.query));
    ASSERT_EQ(results.count(), 1);
    const JsonObject jibun = jValueToObject(results.objectAt(0), "jibun");
    EXPECT_EQ(jValueToValue(jibun, "jibunEmdNm").valueText(), QString::fromUtf8(c.emd));
    EXPECT_EQ(jValueToValue(jibun, "jibunRiNm").valueText(), QString::fromUtf8(c.ri));
    EXPECT_EQ(jValueToString(jibun, "jibunBunji"), QString::fromUtf8(c.bunji));
  }

  const JsonArray withRoad = JsonArray::create();
  proc_KakaoAddressSearch(withRoad, QStringLiteral("산12-3"));
  // The two lot texts differ because they have different origins. jibunAddress is the service's
  // own address_name and ends in 12, while jibunBunji is put together from the parts: 산, then 12,
  // then -3. roadBunji joins the building numbers 12 and 3 in the same way.
  EXPECT_EQ(withRoad.at(0).toJsonText(),
            QStringLiteral(R"({"jibunAddress":"경기 양평군 양서면 목왕리 12","roadAddress":"경기 양평군 양서면 목왕로 12",)"
                           R"("lng":127.3861246,"lat":37.5503711,)"
                           R"("jibun":{"jibunSiNm":"경기","jibunSggNm":"양평군","jibunEmdNm":"양서면","jibunRiNm":"목왕리",)"
                           R"("jibunBunji":"산12-3","jibunBuilding":"목왕마을회관","lng":127.3861246,"lat":37.5503711},)"
                           R"("road":{"roadSiNm":"경기","roadSggNm":"양평군","roadEmdNm":"양서면","roadRiNm":"목왕로",)"
                           R"("roadBunji":"12-3","roadBuilding":"목왕마을회관","lng":127.3861246,"lat":37.5503711}})"));

  const JsonArray noRoad = JsonArray::create();
  proc_KakaoAddressSearch(noRoad, QStringLiteral("12-3"));
  EXPECT_EQ(jValueToValue(noRoad.objectAt(0), "roadAddress").valueText(), QString());
  // A null road_address still gives a road object with its full set of members. The texts are
  // empty, and lng and lat come from the candidate itself, so code reading the result finds the
  // same shape in both cases.
  EXPECT_EQ(jValueToValue(noRoad.objectAt(0), "road").toJsonText(),
            QStringLiteral(R"({"roadSiNm":"","roadSggNm":"","roadEmdNm":"","roadRiNm":"","roadBunji":"",)"
                           R"("roadBuilding":"","lng":127.3861246,"lat":37.5503711})"));
}

TEST_F(WebApi, AddressSearchesNeedAQueryAndKeepWhatWasReadBeforeAFault) {
  const JsonArray results = JsonArray::create();
  // An empty query has to end the call before a request goes out, which the empty log confirms for
  // both services.
  proc_NaverGeocode(results, QString());
  proc_KakaoAddressSearch(results, QString());
  EXPECT_TRUE(server_.receivedWeb().empty());

  // The second candidate is not an object: the first stays.
  std::string two = cityGeocode;
  // Puts the number 7 before the closing bracket, making a list of one good candidate and one bad
  // one. Candidates are therefore appended while the list is read, not gathered first and added at
  // the end.
  two.insert(two.size() - 1, ",7");
  web->addGeocode("테헤란로 146", two);
  proc_NaverGeocode(results, QStringLiteral("테헤란로 146"));
  EXPECT_EQ(results.count(), 1);

  // Refused keys, a server error and a closed connection append nothing and raise nothing.
  DeploySettings::instance().set(SettingKey::kakaoRestKey, QStringLiteral("wrong"));
  // An answer is registered for this query, but the key in the settings no longer matches the
  // server's, so the request ends with 401 and the count stays at 1.
  web->addKakao("역삼동", R"([{"address":null,"road_address":null,"x":"1","y":"2"}])");
  proc_KakaoAddressSearch(results, QStringLiteral("역삼동"));
  server_.routeOnce("GET", OutsideWeb::geocodePath, WebAnswer::serverError());
  proc_NaverGeocode(results, QStringLiteral("테헤란로 146"));
  server_.routeOnce("GET", OutsideWeb::geocodePath, WebAnswer::dropConnection());
  proc_NaverGeocode(results, QStringLiteral("테헤란로 146"));
  EXPECT_EQ(results.count(), 1);
  EXPECT_EQ(server_.receivedWeb(OutsideWeb::kakaoPath).at(0).answerStatus, 401);
  // The failed request may be reported, but the key it used must not appear in the log.
  EXPECT_FALSE(ServiceTest::errorLog().contains(QLatin1String("wrong")));

  // A missing host is named in the report.
  DeploySettings::instance().set(SettingKey::naverGeocodeUrl, QString());
  proc_NaverGeocode(results, QStringLiteral("테헤란로 146"));
  EXPECT_TRUE(ServiceTest::errorLog().contains(QLatin1String("naver_geocode_url")));
}

TEST_F(WebApi, AgencyAddressTableAppendsItsListOnlyOnSuccess) {
  const char* const list =
      R"({"total":2,"pages":1,"list":[)"
      R"({"no":1,"address":"서울특별시 강남구 역삼동","addressBunji":"824-1","addressDetail":"","addressStreet":"서울특별시 강남구 역삼로",)"
      R"("addressBuilding":"120","lng":127.0338,"lat":37.4961},)"
      R"({"no":2,"address":"서울특별시 강남구 논현동","addressBunji":"205","addressDetail":"1층","addressStreet":"",)"
      R"("addressBuilding":"","lng":127.0281,"lat":37.5108}]})";
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST", Answer::ok(Body::object(list)));
  const JsonArray results = JsonArray::create();
  proc_GetRestAddressLocationSearch(results, 300, QStringLiteral("역삼"));

  EXPECT_EQ(server_.received("ADDRESS_LOCATION_SEARCH_REQUEST").at(0).body().toJson(),
            R"({"companyNo":300,"address":"역삼"})");
  ASSERT_EQ(results.count(), 2);
  // jibunAddress joins address, addressBunji and addressDetail with spaces and leaves out an empty
  // detail; roadAddress joins addressStreet and addressBuilding. This source gives no separate
  // region names, so jibun and road hold empty texts next to the coordinates.
  EXPECT_EQ(results.at(0).toJsonText(),
            QStringLiteral(R"({"jibunAddress":"서울특별시 강남구 역삼동 824-1","roadAddress":"서울특별시 강남구 역삼로 120",)"
                           R"("lng":127.0338,"lat":37.4961,)"
                           R"("jibun":{"jibunSiNm":"","jibunSggNm":"","jibunEmdNm":"","jibunRiNm":"","jibunBunji":"",)"
                           R"("jibunBuilding":"","lng":127.0338,"lat":37.4961},)"
                           R"("road":{"roadSiNm":"","roadSggNm":"","roadEmdNm":"","roadRiNm":"","roadBunji":"",)"
                           R"("roadBuilding":"","lng":127.0338,"lat":37.4961}})"));
  EXPECT_EQ(jValueToString(results.objectAt(1), "jibunAddress"), QStringLiteral("서울특별시 강남구 논현동 205 1층"));
  EXPECT_EQ(jValueToString(results.objectAt(1), "roadAddress"), QString());

  const QString before = results.toJsonText();
  // The scripted answers are used up one per request: a failure code that still carries a list, a
  // text that is not JSON, and a list whose second entry is a string. In the last one the good
  // first entry is not kept either, so this source adds its whole list or nothing, unlike the
  // geocoder above.
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(list)));
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST", Answer::rawText("not json"));
  server_.script("ADDRESS_LOCATION_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"list":[{"address":"a","lng":1,"lat":2},"broken"]})")));
  for (int i = 0; i < 3; ++i) proc_GetRestAddressLocationSearch(results, 300, QStringLiteral("역삼"));
  proc_GetRestAddressLocationSearch(results, 300, QString());
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  proc_GetRestAddressLocationSearch(results, 300, QStringLiteral("역삼"));
  EXPECT_EQ(results.toJsonText(), before);
  // One successful request and three faulty ones. The empty address sent nothing, and the call to
  // the dead port never reached this server.
  EXPECT_EQ(server_.receivedCount("ADDRESS_LOCATION_SEARCH_REQUEST"), 4u);
}

// ---------------------------------------------------------------------------
// Login id

TEST_F(WebApi, IdCheckPacketPutsTheServiceCodeAfterTheSendersMembers) {
  localSetting.edit([](TLocalSettingDto& s) { s.token = QStringLiteral("session-7"); });
  // With either argument empty the answer is false and no request is sent, so false can also mean
  // that nobody was asked.
  EXPECT_FALSE(func_GetRestIdDuplicated(QStringLiteral("STAFF"), QString()));
  EXPECT_FALSE(func_GetRestIdDuplicated(QString(), QStringLiteral("kim")));
  EXPECT_TRUE(server_.receivedAll().empty());

  // The first argument forms the start of the service code: STAFF leads to
  // STAFF_ID_DUPLICATED_REQUEST, and SHOP further down to SHOP_ID_DUPLICATED_REQUEST.
  server_.script("STAFF_ID_DUPLICATED_REQUEST", Answer::ok(Body::object(R"({"duplicated":true})")));
  EXPECT_TRUE(func_GetRestIdDuplicated(QStringLiteral("STAFF"), QStringLiteral("kim")));
  const auto sent = server_.received("STAFF_ID_DUPLICATED_REQUEST").at(0);
  // Comparing the keys as a vector checks their order as well as their presence.
  EXPECT_EQ(sent.header().keys(), (std::vector<std::string>{"version", "token", "traceNo", "serviceCode"}));
  EXPECT_EQ(sent.header()["token"].asString(), "session-7");
  EXPECT_EQ(sent.body().toJson(), R"({"no":"","id":"kim"})");

  struct Case {
    const char* name;
    Answer answer;
    bool taken;
  };
  // None of these replies counts as taken. A failure code outweighs the body it comes with, a null
  // body has no member to read, and the text "true" is not accepted as the boolean.
  const std::vector<Case> cases = {
      {"free", Answer::ok(Body::object(R"({"duplicated":false})")), false},
      {"9999 with duplicated", Answer::fail("9999", "오류", Body::object(R"({"duplicated":true})")), false},
      {"null body", Answer::ok(Body::null()), false},
      {"duplicated as text", Answer::ok(Body::object(R"({"duplicated":"true"})")), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.script("SHOP_ID_DUPLICATED_REQUEST", c.answer);
    EXPECT_EQ(func_GetRestIdDuplicated(QStringLiteral("SHOP"), QStringLiteral("shop01")), c.taken);
  }
}

TEST_F(WebApi, IdCheckRaisesWhenNoReplyOrNoHeaderCame) {
  // The body says the id is taken, but without a header the reply cannot be judged, so it raises
  // instead of giving an answer. Callers have to expect this and the transport error below, while
  // the address searches report their faults and raise nothing.
  server_.script("STAFF_ID_DUPLICATED_REQUEST", Answer::rawText(R"({"body":{"duplicated":true}})"));
  EXPECT_THROW(func_GetRestIdDuplicated(QStringLiteral("STAFF"), QStringLiteral("kim")), TWebReplyError);
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  EXPECT_THROW(func_GetRestIdDuplicated(QStringLiteral("STAFF"), QStringLiteral("kim")), TRestTransportError);
}

}  // namespace

namespace {

// The demo agency answers the console's outside calls for its own area.
class WebApiDemo : public WebApi {
 protected:
  void SetUp() override {
    WebApi::SetUp();
    // Clears the routes set up by WebApi::SetUp before the agency installs its own; in the other
    // order the agency's routes would be wiped too. The hosts and keys in the settings stay in
    // force.
    server_.clearRoutes();
    standin::DemoAgency::load(standin::DemoAgency::defaultFolder()).install(server_);
  }
};

TEST_F(WebApiDemo, DemoAreaAddressesAndRoutesAreFound) {
  const JsonArray results = JsonArray::create();
  proc_NaverGeocode(results, QStringLiteral("테헤란로 146"));
  proc_KakaoAddressSearch(results, QStringLiteral("역삼로 120"));
  // One candidate from each source in the order of the calls: index 0 is the geocoder's, index 1
  // the Kakao search's.
  ASSERT_EQ(results.count(), 2);
  EXPECT_EQ(jValueToString(results.objectAt(0), "roadAddress"), QStringLiteral("서울특별시 강남구 테헤란로 146"));
  EXPECT_EQ(jValueToString(jValueToObject(results.objectAt(1), "jibun"), "jibunBunji"), QStringLiteral("824-1"));

  TNaverDirectionsDto route;
  proc_NaverDirectionsCar({127.0338, 37.4961, 127.0281, 37.5108}, route);
  EXPECT_TRUE(route.routeFound);
  // A road cannot be shorter than the straight line between its ends, so this bound holds whatever
  // length the demo data gives the route.
  EXPECT_GT(route.routeDistance, func_GetDistance(127.0338, 37.4961, 127.0281, 37.5108));
}

}  // namespace
