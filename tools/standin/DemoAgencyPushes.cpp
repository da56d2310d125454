// The demo agency's pushes: one fixture per pushed code (demo/pushes.json)
// and the demo orders that move on when the demo program asks.
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "tools/standin/DemoKit.h"

namespace standin {

namespace demo {

// Keeps the fixtures and the fill function in the shared state, where the const push methods below
// read them later. Until this has run, pushFixture and pushDemoChange find fill unset and send
// their bodies as they are.
void installPushes(const Kit& kit) {
  kit.st->pushes = readFile(kit.st->folder, "pushes.json");
  kit.st->fill = kit.fill;
}

}  // namespace demo

namespace {

// Seven decimals, trailing zeros dropped.
std::string numberText(double value) {
  // Fixed notation always writes a decimal point, which stops the zero trimming before it can
  // reach the integer part: 127.03 becomes "127.0300000", then "127.03"; 100 becomes
  // "100.0000000", then "100.", then "100".
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// Overwrites an existing member where it stands and appends a missing one, so a key never ends up
// twice in the record.
void setMember(JsonValue& record, const std::string& key, const JsonValue& value) {
  if (JsonValue* member = record.find(key))
    *member = value;
  else
    record.add(key, value);
}

// The demo order `no` with the members of `changes` but "order".
JsonValue changedOrder(const DemoAgency::State& st, long long no, const JsonValue& changes) {
  // The caller holds the state's mutex while this looks the order up. The changes go into a copy,
  // so the stored order keeps its values.
  const JsonValue* order = st.byNo(st.orders, no);
  if (!order) throw std::out_of_range("no demo order " + std::to_string(no));
  JsonValue body = *order;
  for (const auto& [key, value] : changes.members())
    if (key != "order") setMember(body, key, value);
  return body;
}

}  // namespace

Answer DemoAgency::pushFixture(const std::string& serviceCode) const {
  // A fixture takes one of three shapes: with "staff" it changes a rider's summary, with "order"
  // it changes a demo order, and otherwise it is the body itself.
  const JsonValue& fixture = state_->pushes["pushes"][serviceCode];
  if (!fixture.isObject()) throw std::out_of_range("no push fixture for " + serviceCode);
  JsonValue body;
  if (fixture.has("staff")) {
    // The rider's summary, as the location push carries it, with the changes.
    body = demo::riderSummary(*state_, fixture["staff"].asInt());
    // A summary without "no" means that the rider is unknown; throwing here keeps a body made of
    // nothing but the changes from going out.
    if (!body.has("no")) throw std::out_of_range("no demo rider " + std::to_string(fixture["staff"].asInt()));
    for (const auto& [key, value] : fixture.members())
      if (key != "staff") setMember(body, key, value);
    return Answer::push(serviceCode, Body::of(std::move(body)));
  }
  {
    // Held for the order lookup and its detail, and released before the body is filled.
    std::lock_guard<std::mutex> lock(state_->mutex);
    body = fixture.has("order") ? state_->orderDetail(changedOrder(*state_, fixture["order"].asInt(), fixture))
                                : fixture;
  }
  return Answer::push(serviceCode, Body::of(state_->fill ? state_->fill(std::move(body), true) : body));
}

std::vector<std::string> DemoAgency::pushFixtureCodes() const { return state_->pushes["pushes"].keys(); }

std::size_t DemoAgency::pushDemoChange(StandIn& server) const {
  std::size_t reached = 0;
  bool pushed = false;
  for (const JsonValue& change : state_->pushes["demoChange"]["orders"].items()) {
    const auto& statuses = change["statuses"].items();
    // Also keeps the modulo below from dividing by zero.
    if (statuses.empty()) continue;
    JsonValue body;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      JsonValue* order = nullptr;
      for (auto& o : state_->orders)
        if (o["no"].asInt() == change["order"].asInt()) order = &o;
      if (!order) continue;
      // An order that a console or its rider moved out of the round stays where it is.
      const std::string now = (*order)["processStatusCode"].asString();
      // The list's size stands for "not in the round". With three statuses, an order at index 2
      // goes to (2 + 1) % 3 = 0, back to the first.
      std::size_t next = statuses.size();
      for (std::size_t i = 0; i < statuses.size(); ++i)
        if (statuses[i].asString() == now) next = (i + 1) % statuses.size();
      if (next == statuses.size()) continue;
      // `now` is a copy, so the previous status survives the overwrite of the current one on the
      // next line.
      setMember(*order, "processPreStatusCode", JsonValue::string(now));
      setMember(*order, "processStatusCode", statuses[next]);
      body = state_->orderDetail(*order);
    }
    const std::size_t got =
        server.push(Answer::push("ORDER_CHANGE_CALLBACK", Body::of(state_->fill ? state_->fill(body, true) : body)));
    // The result is the smallest reach of the pushes: 3 and then 2 give 2. `pushed` marks the
    // first push, whose count must not be compared with the initial 0.
    reached = pushed ? std::min(reached, got) : got;
    pushed = true;
  }
  return reached;
}

std::size_t DemoAgency::pushDemoRiderMoves(StandIn& server) const {
  // About 30 m a step, round a square of four steps.
  static const double steps[4][2] = {{0.0003, 0}, {0, 0.0003}, {-0.0003, 0}, {0, -0.0003}};
  std::size_t round = 0;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Read and advanced under the lock, so that two calls at once take different steps.
    round = state_->riderMoves++;
  }
  // The first number moves the longitude, the second the latitude. The four steps add up to zero,
  // so a rider is back at the start after four calls.
  const double* step = steps[round % 4];
  std::vector<long long> moved;
  // Numbers are only collected during the edit; the pushes follow once editStaff has returned and
  // released the staff lock.
  state_->editStaff([&](std::vector<JsonValue>& staff) {
    for (JsonValue& rider : staff) {
      bool isRider = false;
      for (const JsonValue& role : rider["roles"].items()) isRider = isRider || role.asString() == "D";
      if (!isRider || !rider["connectedYn"].asBool() || !rider.has("lng")) continue;
      setMember(rider, "lng", JsonValue::number(numberText(rider["lng"].asDouble() + step[0])));
      setMember(rider, "lat", JsonValue::number(numberText(rider["lat"].asDouble() + step[1])));
      moved.push_back(rider["no"].asInt());
    }
  });
  for (long long no : moved)
    server.push(Answer::push("STAFF_LOCATION_CHANGE_CALLBACK", Body::of(demo::riderSummary(*state_, no))));
  // Counts the riders moved, not the consoles reached.
  return moved.size();
}

}  // namespace standin
