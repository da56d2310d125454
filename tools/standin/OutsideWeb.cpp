#include "tools/standin/OutsideWeb.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/standin/JsonTree.h"
#include "tools/standin/StandIn.h"

namespace standin {

struct OutsideWeb::State {
  OutsideWebKeys keys;
  std::mutex mutex;
  std::map<std::string, std::vector<JsonValue>> geocode;
  std::map<std::string, std::vector<JsonValue>> kakao;
  struct Route {
    double metres = 0;
    int source = Both;
  };
  std::map<std::pair<std::string, std::string>, Route> routes;

  std::vector<JsonValue> candidates(const std::map<std::string, std::vector<JsonValue>>& table,
                                    const std::string& query) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = table.find(query);
    return it == table.end() ? std::vector<JsonValue>{} : it->second;
  }

  std::optional<Route> route(const std::string& start, const std::string& goal, RouteSource source) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = routes.find({start, goal});
    if (it == routes.end() || !(it->second.source & source)) return std::nullopt;
    return it->second;
  }
};

namespace {

bool keyMatches(const std::string& sent, const std::string& expected) {
  return expected.empty() ? !sent.empty() : sent == expected;
}

WebAnswer refused(int status, const std::string& json) { return WebAnswer::json(json, status); }

std::vector<JsonValue> itemsOf(const std::string& json) {
  std::string error;
  JsonValue list = JsonValue::parse(json, &error);
  if (!list.isArray()) throw std::invalid_argument("outside web fixture is not a JSON array: " + json + " " + error);
  return list.items();
}

JsonValue summaryRoute(double metres) {
  JsonValue summary = JsonValue::object();
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.0f", metres);
  summary.add("distance", JsonValue::number(digits));
  JsonValue route = JsonValue::object();
  route.add("summary", std::move(summary));
  return route;
}

// "start:127.03,37.49|destination:..." -> "127.03,37.49" of `name`.
std::string decoPart(const std::string& deco, const std::string& name) {
  const std::string marker = name + ":";
  const std::size_t at = deco.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t from = at + marker.size();
  return deco.substr(from, deco.find('|', from) - from);
}

}  // namespace

OutsideWeb::OutsideWeb(StandIn& server, OutsideWebKeys keys) : state_(std::make_shared<State>()) {
  state_->keys = std::move(keys);
  std::shared_ptr<State> st = state_;

  server.route("GET", geocodePath, [st](const ReceivedPacket& q) {
    if (!keyMatches(q.httpHeader("X-NCP-APIGW-API-KEY-ID"), st->keys.naverKeyId) ||
        !keyMatches(q.httpHeader("X-NCP-APIGW-API-KEY"), st->keys.naverKey)) {
      return refused(401, R"({"error":{"errorCode":"200","message":"Authentication Failed"}})");
    }
    if (q.queryValue("query").empty()) {
      return refused(400, R"({"status":"INVALID_REQUEST","errorMessage":"query is INVALID"})");
    }
    const std::vector<JsonValue> found = st->candidates(st->geocode, q.queryValue("query"));
    JsonValue reply = JsonValue::object();
    reply.add("status", JsonValue::string("OK"));
    JsonValue meta = JsonValue::object();
    meta.add("totalCount", JsonValue::number(std::to_string(found.size())));
    meta.add("page", JsonValue::number("1"));
    meta.add("count", JsonValue::number(std::to_string(found.size())));
    reply.add("meta", std::move(meta));
    JsonValue& addresses = reply.add("addresses", JsonValue::array());
    for (const auto& a : found) addresses.push(a);
    reply.add("errorMessage", JsonValue::string(""));
    return WebAnswer::json(reply.toJson());
  });

  server.route("GET", kakaoPath, [st](const ReceivedPacket& q) {
    const std::string auth = q.httpHeader("Authorization");
    const std::string prefix = "KakaoAK ";
    if (auth.compare(0, prefix.size(), prefix) != 0 || !keyMatches(auth.substr(prefix.size()), st->keys.kakaoKey)) {
      return refused(401, R"({"errorType":"AccessDeniedError","message":"cannot find appkey"})");
    }
    if (q.queryValue("query").empty()) {
      return refused(400, R"({"errorType":"MissingParameter","message":"query parameter required"})");
    }
    const std::vector<JsonValue> found = st->candidates(st->kakao, q.queryValue("query"));
    JsonValue reply = JsonValue::object();
    JsonValue meta = JsonValue::object();
    meta.add("total_count", JsonValue::number(std::to_string(found.size())));
    meta.add("pageable_count", JsonValue::number(std::to_string(found.size())));
    meta.add("is_end", JsonValue::boolean(true));
    reply.add("meta", std::move(meta));
    JsonValue& documents = reply.add("documents", JsonValue::array());
    for (const auto& d : found) documents.push(d);
    return WebAnswer::json(reply.toJson());
  });

  server.route("GET", routePath, [st](const ReceivedPacket& q) {
    const std::string deco = q.queryValue("customDeco");
    const std::string start = decoPart(deco, "start");
    const std::string goal = decoPart(deco, "destination");
    if (q.queryValue("phase") != "real" || start.empty() || goal.empty()) {
      return refused(400, R"({"res":{"code":"400","message":"bad request"}})");
    }
    JsonValue res = JsonValue::object();
    if (const std::optional<State::Route> found = st->route(start, goal, StaticMap)) {
      res.add("code", JsonValue::string("0"));
      JsonValue route = JsonValue::object();
      JsonValue& options = route.add("traoptimal", JsonValue::array());
      options.push(summaryRoute(found->metres));
      res.add("route", std::move(route));
    } else {
      res.add("code", JsonValue::string("1"));
      res.add("message", JsonValue::string("no route"));
    }
    JsonValue reply = JsonValue::object();
    reply.add("res", std::move(res));
    return WebAnswer::json(reply.toJson());
  });

  server.route("GET", mobileRoutePath, [st](const ReceivedPacket& q) {
    const std::string start = q.queryValue("start");
    const std::string goal = q.queryValue("destination");
    if (q.queryValue("output") != "json" || start.empty() || goal.empty()) {
      return refused(400, R"({"error":"bad request"})");
    }
    JsonValue reply = JsonValue::object();
    JsonValue& routes = reply.add("routes", JsonValue::array());
    if (const std::optional<State::Route> found = st->route(start, goal, Mobile)) routes.push(summaryRoute(found->metres));
    return WebAnswer::json(reply.toJson());
  });
}

void OutsideWeb::addGeocode(const std::string& query, const std::string& addressesJson) {
  std::vector<JsonValue> items = itemsOf(addressesJson);
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto& list = state_->geocode[query];
  list.insert(list.end(), items.begin(), items.end());
}

void OutsideWeb::addKakao(const std::string& query, const std::string& documentsJson) {
  std::vector<JsonValue> items = itemsOf(documentsJson);
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto& list = state_->kakao[query];
  list.insert(list.end(), items.begin(), items.end());
}

void OutsideWeb::addRoute(const std::string& start, const std::string& goal, double metres, RouteSource source) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->routes[{start, goal}] = State::Route{metres, source};
}

}  // namespace standin
