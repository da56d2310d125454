// The demo agency's pushes: one fixture per pushed code (demo/pushes.json)
// and the demo orders that move on when the demo program asks.
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "tools/standin/DemoKit.h"

namespace standin {

namespace demo {

void installPushes(const Kit& kit) {
  kit.st->pushes = readFile(kit.st->folder, "pushes.json");
  kit.st->fill = kit.fill;
}

}  // namespace demo

namespace {

// Seven decimals, trailing zeros dropped.
std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

void setMember(JsonValue& record, const std::string& key, const JsonValue& value) {
  if (JsonValue* member = record.find(key))
    *member = value;
  else
    record.add(key, value);
}

// The demo order `no` with the members of `changes` but "order".
JsonValue changedOrder(const DemoAgency::State& st, long long no, const JsonValue& changes) {
  const JsonValue* order = st.byNo(st.orders, no);
  if (!order) throw std::out_of_range("no demo order " + std::to_string(no));
  JsonValue body = *order;
  for (const auto& [key, value] : changes.members())
    if (key != "order") setMember(body, key, value);
  return body;
}

}  // namespace

Answer DemoAgency::pushFixture(const std::string& serviceCode) const {
  const JsonValue& fixture = state_->pushes["pushes"][serviceCode];
  if (!fixture.isObject()) throw std::out_of_range("no push fixture for " + serviceCode);
  JsonValue body;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    body = fixture.has("order") ? changedOrder(*state_, fixture["order"].asInt(), fixture) : fixture;
  }
  return Answer::push(serviceCode, Body::of(state_->fill ? state_->fill(std::move(body), true) : body));
}

std::vector<std::string> DemoAgency::pushFixtureCodes() const { return state_->pushes["pushes"].keys(); }

std::size_t DemoAgency::pushDemoChange(StandIn& server) const {
  std::size_t reached = 0;
  bool pushed = false;
  for (const JsonValue& change : state_->pushes["demoChange"]["orders"].items()) {
    const auto& statuses = change["statuses"].items();
    if (statuses.empty()) continue;
    JsonValue body;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      JsonValue* order = nullptr;
      for (auto& o : state_->orders)
        if (o["no"].asInt() == change["order"].asInt()) order = &o;
      if (!order) continue;
      const std::string now = (*order)["processStatusCode"].asString();
      std::size_t next = 0;
      for (std::size_t i = 0; i < statuses.size(); ++i)
        if (statuses[i].asString() == now) next = (i + 1) % statuses.size();
      setMember(*order, "processPreStatusCode", JsonValue::string(now));
      setMember(*order, "processStatusCode", statuses[next]);
      body = *order;
    }
    const std::size_t got =
        server.push(Answer::push("ORDER_CHANGE_CALLBACK", Body::of(state_->fill ? state_->fill(body, true) : body)));
    reached = pushed ? std::min(reached, got) : got;
    pushed = true;
  }
  return reached;
}

std::size_t DemoAgency::pushDemoRiderMoves(StandIn& server) const {
  // About 30 m a step, round a square of four steps.
  static const double steps[4][2] = {{0.0003, 0}, {0, 0.0003}, {-0.0003, 0}, {0, -0.0003}};
  std::vector<JsonValue> bodies;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    const double* step = steps[state_->riderMoves++ % 4];
    for (JsonValue& rider : state_->staff) {
      bool isRider = false;
      for (const JsonValue& role : rider["roles"].items()) isRider = isRider || role.asString() == "D";
      if (!isRider || !rider["connectedYn"].asBool() || !rider.has("lng")) continue;
      const double lng = rider["lng"].asDouble() + step[0];
      const double lat = rider["lat"].asDouble() + step[1];
      setMember(rider, "lng", JsonValue::number(numberText(lng)));
      setMember(rider, "lat", JsonValue::number(numberText(lat)));
      JsonValue body = JsonValue::object();
      for (const char* key : {"no", "id", "name", "company", "lng", "lat"})
        if (rider.has(key)) body.add(key, rider[key]);
      bodies.push_back(std::move(body));
    }
  }
  for (JsonValue& body : bodies)
    server.push(Answer::push("STAFF_LOCATION_CHANGE_CALLBACK",
                             Body::of(state_->fill ? state_->fill(std::move(body), true) : body)));
  return bodies.size();
}

}  // namespace standin
