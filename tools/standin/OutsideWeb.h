#pragma once
// Loopback stand-ins for the outside web services the console calls, served
// as web routes of a StandIn (both web listeners): the Naver Cloud geocoder,
// the Kakao local address search, the two Naver car-route services (GET), the
// public-data business-status service (POST, JSON) and the national tax
// service's taxpayer query (POST, XML).
//
//   standin::OutsideWeb web(server, {"key-id", "key", "kakao-key"});
//   web.addGeocode("서울 강남구 역삼로 120", R"([{"roadAddress":...}])");
//   web.addRoute("127.0338,37.4961", "127.0281,37.5108", 2350, OutsideWeb::StaticMap);
//   // point naver_geocode_url and the like at server.host():server.webHttpsPort()
//
// Each route checks its keys (401 otherwise; an empty expected key accepts
// any non-empty one) and its query (400 when a needed item is missing), and
// answers from the candidates and routes added for that query: a known query
// gets them, another those of the words it holds (addGeocodeWord), or none. The static route-map service answers "res"."code"
// "0" with the route for a known start and goal, "1" otherwise; the mobile
// one answers its "routes", empty for an unknown pair. The status service
// checks "serviceKey" and answers "status_code" "OK" with one "data" element
// per number of "b_no" (by its digits; an unknown one has an empty
// "b_stt_cd"); the taxpayer query answers <map><trtCntn>text</trtCntn></map>
// for the digits of <txprDscmNo>. Requests are recorded
// as every web request is (StandIn::receivedWeb); faults are scripted with
// StandIn::routeOnce on the same paths, which come first.

#include <memory>
#include <string>

namespace standin {

class StandIn;

struct OutsideWebKeys {
  std::string naverKeyId;
  std::string naverKey;
  std::string kakaoKey;
  std::string publicDataKey;
};

class OutsideWeb {
 public:
  static constexpr const char* geocodePath = "/map-geocode/v2/geocode";
  static constexpr const char* kakaoPath = "/v2/local/search/address.json";
  static constexpr const char* routePath = "/api/car-search-static-map";
  static constexpr const char* mobileRoutePath = "/spirra/findCarRoute.naver";
  static constexpr const char* statusPath = "/api/nts-businessman/v1/status";
  static constexpr const char* taxpayerPath = "/wqAction.do";

  enum RouteSource { StaticMap = 1, Mobile = 2, Both = 3 };

  // Installs the routes on `server`; the object may go, the routes stay.
  OutsideWeb(StandIn& server, OutsideWebKeys keys);

  // The elements of the geocoder's "addresses" / Kakao's "documents" for a
  // query (a JSON array text); added again, they follow the earlier ones.
  void addGeocode(const std::string& query, const std::string& addressesJson);
  void addKakao(const std::string& query, const std::string& documentsJson);
  // Candidates for every query that no query above names and that has a word
  // (between blanks and commas) starting with `word`: "강남대로" answers
  // "강남대로 1, 코엑스" and "강남대로1". Every matching word adds its own.
  void addGeocodeWord(const std::string& word, const std::string& addressesJson);
  void addKakaoWord(const std::string& word, const std::string& documentsJson);
  // A route from start to goal ("lng,lat" as the console writes them).
  void addRoute(const std::string& start, const std::string& goal, double metres, RouteSource source = Both);

  // A registration number (its ten digits) at the status service and at
  // the taxpayer query.
  void addBusiness(const std::string& digits, const std::string& statusCode, const std::string& status,
                   const std::string& taxType);
  void addTaxpayer(const std::string& digits, const std::string& text);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace standin
