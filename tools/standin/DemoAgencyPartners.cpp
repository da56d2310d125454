// The demo agency's partner shops, the shops' partner links, the shop
// settings edit and the companies' shop delay groups, read from partners.json
// ("partnerShops"), shops.json ("partners") and groups.json. Edits are kept
// for the run; new links and groups get new numbers.

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }

// One instance is shared by the handlers below. It is filled before they are registered, without
// the lock; after that each handler holds the mutex while it touches the lists, maps or counters.
struct PartnerState {
  std::mutex mutex;
  std::vector<JsonValue> partnerShops;
  std::map<long long, std::vector<JsonValue>> links;   // shop number -> links
  std::map<long long, std::vector<JsonValue>> groups;  // company number -> groups
  // One counter serves the links of all shops, so a link number is unique across shops and not
  // just within one.
  long long nextLinkNo = 1;
  long long nextGroupNo = 1;
};

// Scans the partners in order and returns the first match. An empty result means the code is not
// known, and the partner edit relies on that to reject an entry.
std::string partnerName(const DemoAgency::State& st, const std::string& code) {
  for (const JsonValue& p : st.partners)
    if (p["code"].asString() == code) return p["name"].asString();
  return std::string();
}

JsonValue linkList(const std::vector<JsonValue>& links) {
  JsonValue list = JsonValue::array();
  for (const JsonValue& l : links) list.push(l);
  return list;
}

// The search text as the server reads it: a business number, optionally a
// comma and a part of the trade name; any other text is a part of the name.
bool searchMatches(const JsonValue& shop, const std::string& text) {
  // Without a comma, find gives npos and substr then takes the whole text.
  const std::size_t comma = text.find(',');
  std::string digits = text.substr(0, comma);
  // Hyphens and spaces are dropped from the part before the comma, so "123-45-67890, Cafe" gives
  // "1234567890".
  digits.erase(std::remove_if(digits.begin(), digits.end(), [](char c) { return c == '-' || c == ' '; }), digits.end());
  // The empty check is needed because all_of is true for an empty range. Text such as "-" or ",
  // Cafe" therefore falls through to the name search, which uses the whole text with its comma.
  const bool isNumber = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!isNumber) return shop["name"].asString().find(text) != std::string::npos;
  // The number must match in full, and against bare digits: a registrationNo stored with hyphens
  // would never be equal.
  if (shop["registrationNo"].asString() != digits) return false;
  if (comma == std::string::npos) return true;
  std::string part = text.substr(comma + 1);
  // For a part of spaces only, find_first_not_of gives npos and erase clears it all, so the number
  // alone decides.
  part.erase(0, part.find_first_not_of(' '));
  return part.empty() || shop["name"].asString().find(part) != std::string::npos;
}

}  // namespace

// Loads the three lists first, then registers the handlers. Each lambda copies the shared pointers
// it uses, which keeps the state alive after this function returns.
void installPartners(const Kit& kit) {
  auto state = std::make_shared<PartnerState>();
  const std::shared_ptr<DemoAgency::State> st = kit.st;
  state->partnerShops = listOf(readFile(st->folder, "partners.json"), "partnerShops", "partners.json");
  for (const JsonValue& shop : st->shops) {
    std::vector<JsonValue>& links = state->links[shop["no"].asInt()];
    for (const JsonValue& l : shop["partners"].items()) {
      JsonValue link = JsonValue::object();
      // Numbers follow the order of the shops: if the first shop has two links they get 1 and 2,
      // and the next shop starts at 3.
      link.add("no", number(state->nextLinkNo++));
      link.add("partnerCode", JsonValue::string(l["partnerCode"].asString()));
      link.add("partnerName", JsonValue::string(partnerName(*st, l["partnerCode"].asString())));
      link.add("partnerShopCode", JsonValue::string(l["partnerShopCode"].asString()));
      links.push_back(std::move(link));
    }
  }
  for (const JsonValue& g : listOf(readFile(st->folder, "groups.json"), "groups", "groups.json")) {
    // The company number becomes the map key and is removed from the stored group, so answers do
    // not carry it.
    state->groups[g["companyNo"].asInt()].push_back(without(g, {"companyNo"}));
    // Keeps the counter above every loaded number: groups 4, 9 and 2 move it to 5, 10 and 10.
    state->nextGroupNo = std::max(state->nextGroupNo, g["no"].asInt() + 1);
  }
  const Answer noData = kit.noData;
  const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");

  // The partner's shop codes are not personal fields: sent as they are.
  kit.server->handle("PARTNER_SHOP_SEARCH_REQUEST", kit.session([state](const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    const std::string code = body["partnerCode"].asString();
    const std::string kind = body["kindCode"].asString();
    const std::string name = body["name"].asString();
    JsonValue answer = JsonValue::object();
    JsonValue& shops = answer.add("shops", JsonValue::array());
    std::lock_guard<std::mutex> lock(state->mutex);
    for (const JsonValue& s : state->partnerShops) {
      if (s["partnerCode"].asString() != code) continue;
      // An empty kind or search text switches that filter off, while the partner code is always
      // compared.
      if (!kind.empty() && s["kindCode"].asString() != kind) continue;
      if (!name.empty() && !searchMatches(s, name)) continue;
      shops.push(without(s, {"partnerCode", "kindCode"}));
    }
    return Answer::ok(Body::of(answer));
  }));

  kit.server->handle("SHOP_PARTNERS_INFO_REQUEST",
                     kit.session([st, state, serve = kit.serve, noData](const ReceivedPacket& request, int) {
                       const long long shopNo = request.body()["shopNo"].asInt();
                       // Checked before the map is indexed, since operator[] would add an entry
                       // for an unknown shop number.
                       if (!st->byNo(st->shops, shopNo)) return noData;
                       std::lock_guard<std::mutex> lock(state->mutex);
                       JsonValue body = JsonValue::object();
                       body.add("partners", linkList(state->links[shopNo]));
                       return serve(std::move(body));
                     }));

  kit.server->handle(
      "SHOP_PARTNERS_EDIT_REQUEST",
      kit.session([st, state, serve = kit.serve, noData, incomplete](const ReceivedPacket& request, int) {
        const long long shopNo = request.body()["shopNo"].asInt();
        if (!st->byNo(st->shops, shopNo)) return noData;
        // An empty array passes this check and clears the shop's links.
        if (!request.body()["partners"].isArray()) return incomplete;
        std::lock_guard<std::mutex> lock(state->mutex);
        std::vector<JsonValue>& links = state->links[shopNo];
        // The new list is built apart from the stored one, so an entry rejected halfway leaves the
        // shop's links as they were.
        std::vector<JsonValue> now;
        for (const JsonValue& f : request.body()["partners"].items()) {
          const std::string code = f["partnerCode"].asString();
          if (code.empty() || partnerName(*st, code).empty()) return incomplete;
          JsonValue link = JsonValue::object();
          // Every submitted link gets a new number, even an unchanged one: with the counter at 8,
          // sending two links back stores them as 8 and 9. Numbers taken by a rejected edit are
          // not reused.
          link.add("no", number(state->nextLinkNo++));
          link.add("partnerCode", JsonValue::string(code));
          link.add("partnerName", JsonValue::string(partnerName(*st, code)));
          link.add("partnerShopCode", JsonValue::string(f["partnerShopCode"].asString()));
          now.push_back(std::move(link));
        }
        JsonValue body = JsonValue::object();
        body.add("shopNo", number(shopNo));
        body.add("partners", linkList(now));
        // The old links must be copied into the answer before the move below replaces them.
        body.add("oldPartners", linkList(links));
        links = std::move(now);
        return serve(std::move(body));
      }));

  kit.server->handle("SHOP_GROUPS_INFO_REQUEST",
                     kit.session([state, serve = kit.serve, rootOf = kit.rootOf](const ReceivedPacket& request,
                                                                                 int staffNo) {
                       const long long companyNo = rootOf(request, staffNo, {"companyNo"});
                       std::lock_guard<std::mutex> lock(state->mutex);
                       JsonValue body = JsonValue::object();
                       // A company without groups gets an empty entry here, and so an empty array
                       // in the answer.
                       body.add("groups", linkList(state->groups[companyNo]));
                       return serve(std::move(body));
                     }));

  kit.server->handle(
      "SHOP_GROUPS_EDIT_REQUEST",
      kit.session([state, serve = kit.serve, incomplete](const ReceivedPacket& request, int) {
        const long long companyNo = request.body()["companyNo"].asInt();
        if (companyNo <= 0 || !request.body()["groups"].isArray()) return incomplete;
        std::lock_guard<std::mutex> lock(state->mutex);
        std::vector<JsonValue>& groups = state->groups[companyNo];
        std::vector<JsonValue> edited;
        for (const JsonValue& g : request.body()["groups"].items()) {
          if (g["name"].asString().empty()) return incomplete;
          long long no = g["no"].asInt();
          JsonValue shops = JsonValue::array();
          // Looks only among this company's groups, so another company's number counts as new
          // here. A number of zero or less never matches.
          const auto old = std::find_if(groups.begin(), groups.end(), [&](const JsonValue& o) {
            return no > 0 && o["no"].asInt() == no;
          });
          // A known group keeps its stored shops; the request's entry is not read for them.
          if (old != groups.end()) shops = (*old)["shops"];
          // The sent number is replaced when no group has it. With groups 4 and 9 stored and the
          // counter at 10, sending 4, 0 and 77 gives 4, 10 and 11.
          if (old == groups.end()) no = state->nextGroupNo++;
          JsonValue group = JsonValue::object();
          group.add("no", number(no));
          group.add("name", JsonValue::string(g["name"].asString()));
          group.add("orderDelaySeconds", number(g["orderDelaySeconds"].asInt()));
          group.add("color", JsonValue::string(g["color"].asString()));
          group.add("shops", std::move(shops));
          edited.push_back(std::move(group));
        }
        // Groups left out of the request are dropped here. The swap waits until the loop is done
        // because each lookup reads the old list, and a rejected entry must leave it whole.
        groups = std::move(edited);
        JsonValue body = JsonValue::object();
        body.add("groups", linkList(groups));
        return serve(std::move(body));
      }));
}

}  // namespace demo
}  // namespace standin
