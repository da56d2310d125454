#pragma once
// Loopback stand-ins for the outside web services the console calls, served
// as web routes of a StandIn (both web listeners): the Naver Cloud geocoder,
// the Kakao local address search and the two Naver car-route services.
//
//   standin::OutsideWeb web(server, {"key-id", "key", "kakao-key"});
//   web.addGeocode("서울 강남구 역삼로 120", R"([{"roadAddress":...}])");
//   web.addRoute("127.0338,37.4961", "127.0281,37.5108", 2350, OutsideWeb::StaticMap);
//   // point naver_geocode_url and the like at server.host():server.webHttpsPort()
//
// Each route checks its keys (401 otherwise; an empty expected key accepts
// any non-empty one) and its query (400 when a needed item is missing), and
// answers from the candidates and routes added for that query: a known query
// gets them, another none. The static route-map service answers "res"."code"
// "0" with the route for a known start and goal, "1" otherwise; the mobile
// one answers its "routes", empty for an unknown pair. Requests are recorded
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
};

class OutsideWeb {
 public:
  static constexpr const char* geocodePath = "/map-geocode/v2/geocode";
  static constexpr const char* kakaoPath = "/v2/local/search/address.json";
  static constexpr const char* routePath = "/api/car-search-static-map";
  static constexpr const char* mobileRoutePath = "/spirra/findCarRoute.naver";

  enum RouteSource { StaticMap = 1, Mobile = 2, Both = 3 };

  // Installs the routes on `server`; the object may go, the routes stay.
  OutsideWeb(StandIn& server, OutsideWebKeys keys);

  // The elements of the geocoder's "addresses" / Kakao's "documents" for a
  // query (a JSON array text); added again, they follow the earlier ones.
  void addGeocode(const std::string& query, const std::string& addressesJson);
  void addKakao(const std::string& query, const std::string& documentsJson);
  // A route from start to goal ("lng,lat" as the console writes them).
  void addRoute(const std::string& start, const std::string& goal, double metres, RouteSource source = Both);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace standin
