/*
 * Answers map, route and business-number queries from tables that the caller fills. The
 * constructor installs one handler per service on the StandIn, and all handlers share one State,
 * so entries added later through the add methods show up in the next answer. A handler checks the
 * request first, then looks up its table and builds the reply as a JsonValue tree or, for the
 * taxpayer query, as XML text. One mutex in State guards the tables, as handlers and add methods
 * may run at the same time.
 */
#include "tools/standin/OutsideWeb.h"

#include <algorithm>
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

// The keys are set before the first route is installed and not changed after that, so handlers
// read them without the mutex; table contents are touched only with it held.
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
  std::map<std::string, JsonValue> businesses;  // digits -> "data" element
  std::map<std::string, std::string> taxpayers;  // digits -> text

  // Word entries, in the order added: a query no entry names gets these.
  std::vector<std::pair<std::string, std::vector<JsonValue>>> geocodeWords;
  std::vector<std::pair<std::string, std::vector<JsonValue>>> kakaoWords;

  // The candidates of the query's own entry; without one, those of every
  // word entry that a word of the query (between blanks and commas) starts with.
  std::vector<JsonValue> candidates(const std::map<std::string, std::vector<JsonValue>>& table,
                                    const std::vector<std::pair<std::string, std::vector<JsonValue>>>& words,
                                    const std::string& query) {
    // The result is a copy, so callers can build the reply after the lock is released.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = table.find(query);
    // The exact entry wins even when its list is empty, so adding "[]" for a query makes it answer
    // no candidates although a word entry would match.
    if (it != table.end()) return it->second;
    std::vector<std::string> queryWords;
    std::string word;
    // The added blank ends the last word, so the push inside the loop covers it too. The
    // separators are ASCII and can't occur inside a multi-byte UTF-8 character, so Korean words
    // are not cut midway.
    for (char c : query + " ") {
      if (c == ' ' || c == ',' || c == '\t') {
        if (!word.empty()) queryWords.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    std::vector<JsonValue> found;
    for (const auto& [name, items] : words) {
      // Tests whether a query word starts with the entry's name; an empty name would match every
      // word and is skipped. any_of lets an entry add its items once, however many words match,
      // and the results follow the order in which entries were added, not the order of the query's
      // words.
      const bool named = !name.empty() && std::any_of(queryWords.begin(), queryWords.end(), [&](const std::string& w) {
        return w.compare(0, name.size(), name) == 0;
      });
      if (named) found.insert(found.end(), items.begin(), items.end());
    }
    return found;
  }

  std::optional<Route> route(const std::string& start, const std::string& goal, RouteSource source) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = routes.find({start, goal});
    // StaticMap is 1, Mobile 2 and Both 3: a route stored with Both passes for Mobile (3 & 2 = 2),
    // one stored with StaticMap does not (1 & 2 = 0) and counts as unknown.
    if (it == routes.end() || !(it->second.source & source)) return std::nullopt;
    return it->second;
  }
};

namespace {

bool keyMatches(const std::string& sent, const std::string& expected) {
  return expected.empty() ? !sent.empty() : sent == expected;
}

WebAnswer refused(int status, const std::string& json) { return WebAnswer::json(json, status); }

// Throws before its callers take the mutex or touch a table, so a bad fixture leaves the state as
// it was. Valid JSON of another type, such as {}, is refused as well.
std::vector<JsonValue> itemsOf(const std::string& json) {
  std::string error;
  JsonValue list = JsonValue::parse(json, &error);
  if (!list.isArray()) throw std::invalid_argument("outside web fixture is not a JSON array: " + json + " " + error);
  return list.items();
}

// Gives {summary:{distance:number}} with the metres rounded to a whole number: 2350.4 is written
// as 2350.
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
  // In "start:127.03,37.49|destination:..." the value begins at 6 and the bar is at 18, so 12
  // characters are taken. Without a bar, find gives npos and substr cuts the huge count at the end
  // of the string.
  return deco.substr(from, deco.find('|', from) - from);
}

// Lets a number be sent with or without separators: "123-45-67890" becomes "1234567890".
std::string digitsOf(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

// Builds one "data" element. An empty statusCode marks a number that was not added: tax_type_cd is
// then empty too, and the status handler passes its notice text as taxType.
JsonValue businessData(const std::string& bNo, const std::string& statusCode, const std::string& status,
                       const std::string& taxType) {
  JsonValue data = JsonValue::object();
  data.add("b_no", JsonValue::string(bNo));
  data.add("b_stt", JsonValue::string(status));
  data.add("b_stt_cd", JsonValue::string(statusCode));
  data.add("tax_type", JsonValue::string(taxType));
  data.add("tax_type_cd", JsonValue::string(statusCode.empty() ? "" : "01"));
  data.add("end_dt", JsonValue::string(statusCode == "03" || statusCode == "02" ? "20231231" : ""));
  data.add("utcc_yn", JsonValue::string("N"));
  data.add("tax_type_change_dt", JsonValue::string(""));
  data.add("invoice_apply_dt", JsonValue::string(""));
  return data;
}

}  // namespace

OutsideWeb::OutsideWeb(StandIn& server, OutsideWebKeys keys) : state_(std::make_shared<State>()) {
  state_->keys = std::move(keys);
  // The handlers copy this pointer instead of capturing the object, so the state lives as long as
  // a route needs it, even after the OutsideWeb is gone.
  std::shared_ptr<State> st = state_;

  server.route("GET", geocodePath, [st](const ReceivedPacket& q) {
    // Keys are checked before the query, so a request with both wrong gets 401, not 400.
    if (!keyMatches(q.httpHeader("X-NCP-APIGW-API-KEY-ID"), st->keys.naverKeyId) ||
        !keyMatches(q.httpHeader("X-NCP-APIGW-API-KEY"), st->keys.naverKey)) {
      return refused(401, R"({"error":{"errorCode":"200","message":"Authentication Failed"}})");
    }
    if (q.queryValue("query").empty()) {
      return refused(400, R"({"status":"INVALID_REQUEST","errorMessage":"query is INVALID"})");
    }
    const std::vector<JsonValue> found = st->candidates(st->geocode, st->geocodeWords, q.queryValue("query"));
    JsonValue reply = JsonValue::object();
    reply.add("status", JsonValue::string("OK"));
    JsonValue meta = JsonValue::object();
    meta.add("totalCount", JsonValue::number(std::to_string(found.size())));
    meta.add("page", JsonValue::number("1"));
    meta.add("count", JsonValue::number(std::to_string(found.size())));
    reply.add("meta", std::move(meta));
    // Filled before the next member is added: the reference points into reply's member vector,
    // which may move its elements when it grows.
    JsonValue& addresses = reply.add("addresses", JsonValue::array());
    for (const auto& a : found) addresses.push(a);
    reply.add("errorMessage", JsonValue::string(""));
    return WebAnswer::json(reply.toJson());
  });

  server.route("GET", kakaoPath, [st](const ReceivedPacket& q) {
    const std::string auth = q.httpHeader("Authorization");
    const std::string prefix = "KakaoAK ";
    // The prefix test runs first, so substr is reached only when the header is long enough. A
    // header with the prefix and nothing after it gives an empty key, which keyMatches refuses.
    if (auth.compare(0, prefix.size(), prefix) != 0 || !keyMatches(auth.substr(prefix.size()), st->keys.kakaoKey)) {
      return refused(401, R"({"errorType":"AccessDeniedError","message":"cannot find appkey"})");
    }
    if (q.queryValue("query").empty()) {
      return refused(400, R"({"errorType":"MissingParameter","message":"query parameter required"})");
    }
    const std::vector<JsonValue> found = st->candidates(st->kakao, st->kakaoWords, q.queryValue("query"));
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
    // An unknown pair, or one added for Mobile alone, is not refused as a bad request; the code
    // inside res says that there is no route.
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

  server.route("POST", statusPath, [st](const ReceivedPacket& q) {
    if (!keyMatches(q.queryValue("serviceKey"), st->keys.publicDataKey)) {
      return refused(401, R"({"code":-4,"msg":"등록되지 않은 인증키 입니다."})");
    }
    const JsonValue& numbers = q.packet["b_no"];
    if (!numbers.isArray() || numbers.size() == 0) return refused(400, R"({"status_code":"BAD_JSON_REQUEST"})");
    JsonValue reply = JsonValue::object();
    reply.add("request_cnt", JsonValue::number(std::to_string(numbers.size())));
    JsonValue data = JsonValue::array();
    std::size_t matched = 0;
    for (const JsonValue& number : numbers.items()) {
      // The lock is taken anew for each number. Repeated numbers are answered and counted each
      // time, in the order of the request.
      std::lock_guard<std::mutex> lock(st->mutex);
      auto it = st->businesses.find(digitsOf(number.asString()));
      if (it != st->businesses.end()) {
        ++matched;
        // A copy, so writing b_no into it leaves the table unchanged. find can't return nullptr
        // here because addBusiness stores what businessData built, which has a b_no member.
        JsonValue known = it->second;
        known.find("b_no")->setString(digitsOf(number.asString()));
        data.push(std::move(known));
      } else {
        data.push(businessData(digitsOf(number.asString()), "", "",
                               "국세청에 등록되지 않은 사업자등록번호입니다."));
      }
    }
    reply.add("match_cnt", JsonValue::number(std::to_string(matched)));
    reply.add("status_code", JsonValue::string("OK"));
    reply.add("data", std::move(data));
    return WebAnswer::json(reply.toJson());
  });

  server.route("POST", taxpayerPath, [st](const ReceivedPacket& q) {
    const std::size_t open = q.raw.find("<txprDscmNo>");
    const std::size_t close = q.raw.find("</txprDscmNo>");
    if (q.queryValue("actionId") != "ATTABZAA001R08" || open == std::string::npos || close == std::string::npos) {
      return WebAnswer::text("<map id=\"error\"><msg>bad request</msg></map>", "text/xml;charset=UTF-8", 400);
    }
    // 12 is the length of "<txprDscmNo>". The text between the tags is looked up exactly as sent,
    // without digitsOf.
    const std::string digits = q.raw.substr(open + 12, close - open - 12);
    std::string text = "국세청에 등록되어 있지 않은 사업자등록번호입니다.";
    {
      std::lock_guard<std::mutex> lock(st->mutex);
      auto it = st->taxpayers.find(digits);
      if (it != st->taxpayers.end()) text = it->second;
    }
    return WebAnswer::text("<map id=\"ATTABZAA001R08\"><trtEndCd>Y</trtEndCd><smpcBmanEnglTrtCntn/><trtCntn>" +
                               xmlEscaped(text) + "</trtCntn></map>",
                           "text/xml;charset=UTF-8");
  });
}

// digits becomes the table key as given, while the status handler looks up plain digits, so pass
// it without hyphens. A second call for the same number replaces the first.
void OutsideWeb::addBusiness(const std::string& digits, const std::string& statusCode, const std::string& status,
                             const std::string& taxType) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->businesses[digits] = businessData(digits, statusCode, status, taxType);
}

void OutsideWeb::addTaxpayer(const std::string& digits, const std::string& text) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->taxpayers[digits] = text;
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

// An earlier entry for the same word is not merged or replaced: both stay, and both add their
// candidates in the order of the calls.
void OutsideWeb::addGeocodeWord(const std::string& word, const std::string& addressesJson) {
  std::vector<JsonValue> items = itemsOf(addressesJson);
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->geocodeWords.emplace_back(word, std::move(items));
}

void OutsideWeb::addKakaoWord(const std::string& word, const std::string& documentsJson) {
  std::vector<JsonValue> items = itemsOf(documentsJson);
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->kakaoWords.emplace_back(word, std::move(items));
}

// The pair is directed and matched as exact text, so the way back needs its own call and "127.0"
// is not found as "127.00". A second call for a pair replaces distance and source together:
// StaticMap followed by Mobile leaves Mobile alone.
void OutsideWeb::addRoute(const std::string& start, const std::string& goal, double metres, RouteSource source) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->routes[{start, goal}] = State::Route{metres, source};
}

}  // namespace standin
