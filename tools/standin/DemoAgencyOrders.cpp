// The demo agency's order desk: the order search and one order's detail, fee
// quotes by the demo tariff (orderdesk.json), orders created and edited,
// status changes one by one and as a multi-dispatch with their change
// history, each stored order pushed to the connected consoles. The orders are
// the agency's shared list, read and changed under the agency's lock; a seed
// order is stored with its placeholders filled once it is changed.

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// Serves the order desk on the agency's list of orders. A new or edited order goes from quoteOf,
// which prices it, through putEntry, which writes form and fees into the record, to keepHistory,
// which stores a snapshot; a status change goes through change and applyStatus instead. A stored
// order passes touch before it is changed, so that its history begins with the earlier state.
// Orders and history are used under the agency's lock, while pushes and the follow-up steps for
// riders wait until it is released. Riders' own steps enter through riderChangesOrder, which
// limits what status may follow what.
JsonValue num(long long value) { return JsonValue::number(std::to_string(value)); }
JsonValue text(std::string value) { return JsonValue::string(std::move(value)); }

std::string timeText(const QDateTime& t) { return t.toString("yyyy-MM-dd HH:mm:ss").toStdString(); }
std::string nowText() { return timeText(Clock::now()); }

// Sets the member `key`, adding it at the end when the record has none.
void put(JsonValue& record, const std::string& key, JsonValue value) {
  // Replacing the value in place keeps the member's position, so the member order laid down by
  // newOrder survives later changes.
  if (JsonValue* member = record.find(key))
    *member = std::move(value);
  else
    record.add(key, std::move(value));
}

// A number of the request, or 0 when it is none.
JsonValue numberOf(const JsonValue& body, const char* key) {
  const JsonValue& v = body[key];
  return v.isNumber() ? v : num(0);
}

bool hasRole(const JsonValue& staff, const std::string& role) {
  for (const JsonValue& r : staff["roles"].items()) {
    if (r.asString() == role) return true;
  }
  return false;
}

// The shared refusal for an unknown status code, a dispatch without a rider and a batch without
// forms.
const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");

// The codes a status change may set.
const std::vector<std::string> statusCodes{"SO", "CO", "DO", "DA", "DT", "DR", "CC", "CR",
                                           "SR", "CE", "SE", "DC", "DB", "PB", "DP", "DD"};

// ---------------------------------------------------------------------------
// Tariff

struct Quote {
  // The pickup time the quote was made for; putEntry stores it as the order's pickupRequestDt.
  std::string pickupDelayDt;
  std::string distanceKind;
  long long distance = 0;
  // manageCallFee and countFee are reported beside deliveryFee and are not part of that sum.
  long long amountFee = 0, manageCallFee = 0, distanceFee = 0, saturdayFee = 0, sundayFee = 0, nightFee = 0,
            manualFee = 0, deliveryFee = 0, countFee = 0;
};

// Metres of the straight line between two points.
long long straightLine(double lng1, double lat1, double lng2, double lat2) {
  // The haversine formula on a sphere, rounded to whole metres. Longitude comes before latitude in
  // the arguments; two points 0.01 degrees of latitude apart on one meridian give 1112.
  constexpr double radius = 6371000.0, rad = 3.14159265358979323846 / 180.0;
  const double dLat = (lat2 - lat1) * rad, dLng = (lng2 - lng1) * rad;
  const double a =
      std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLng / 2) * std::sin(dLng / 2);
  return std::llround(2 * radius * std::atan2(std::sqrt(a), std::sqrt(1 - a)));
}

// The quote of a pickup at `pickupDt` ("" for now) from the shop to the
// request's delivery point.
Quote quoteOf(const JsonValue& tariff, const JsonValue& q, const JsonValue& shop) {
  Quote out;
  out.distanceKind = q["distanceKind"].asString().empty() ? "S" : q["distanceKind"].asString();
  out.distance = q["distance"].asInt();
  // A positive distance in the request is taken as it is; the points are measured only without
  // one.
  if (out.distance <= 0) {
    double lng = q["pickupLng"].asDouble(), lat = q["pickupLat"].asDouble();
    // The pickup point counts as given when both coordinates are positive. Otherwise the shop's
    // point replaces both, so a pair is never mixed from two places.
    if (lng <= 0 || lat <= 0) {
      lng = shop["lng"].asDouble();
      lat = shop["lat"].asDouble();
    }
    const double toLng = q["deliveryLng"].asDouble(), toLat = q["deliveryLat"].asDouble();
    // With either point unknown the distance is 0 rather than a measure from a zero coordinate.
    out.distance = lng > 0 && lat > 0 && toLng > 0 && toLat > 0 ? straightLine(lng, lat, toLng, toLat) : 0;
  }

  QDateTime pickup = QDateTime::fromString(QString::fromStdString(q["pickupRequestDt"].asString()), "yyyy-MM-dd HH:mm:ss");
  // An absent or unreadable time means now plus the tariff's readyMinutes. The night and weekend
  // fees below follow this time, not the time of the request.
  if (!pickup.isValid()) pickup = Clock::now().addSecs(60 * tariff["readyMinutes"].asInt());
  out.pickupDelayDt = timeText(pickup);

  out.amountFee = tariff["baseFee"].asInt();
  long long from = tariff["baseDistance"].asInt();
  const auto& steps = tariff["steps"].items();
  // Walks the distance bands above baseDistance, which must be listed by rising toDistance. With a
  // base of 1500, a band to 3000 at 500 per 500 metres and a last one at 1000 per 1000 metres,
  // 4200 metres cost 3 units (1500) and then 2 units for the remaining 1200 (2000), so 3500.
  for (std::size_t i = 0; i < steps.size() && out.distance > from; ++i) {
    const bool last = i + 1 == steps.size();
    // The last band has no upper end: a distance beyond its toDistance is still charged at its
    // rate.
    const long long to = last ? std::max(out.distance, steps[i]["toDistance"].asInt()) : steps[i]["toDistance"].asInt();
    // At least 1, so a band without perDistance does not divide by zero.
    const long long per = std::max(1LL, steps[i]["perDistance"].asInt());
    const long long metres = std::min(out.distance, to) - from;
    // Rounds up, so a unit that has been started is charged in full.
    if (metres > 0) out.distanceFee += (metres + per - 1) / per * steps[i]["fee"].asInt();
    from = to;
  }
  const std::string clock = pickup.toString("HH:mm:ss").toStdString();
  const std::string nightFrom = tariff["nightFrom"].asString(), nightTo = tariff["nightTo"].asString();
  // Meant for a window that runs past midnight, where being on either side is enough. With
  // 22:00:00 and 06:00:00, both 23:30:00 and 05:59:59 are night and 06:00:00 is not. Text
  // comparison works because the parts have fixed widths.
  if (clock >= nightFrom || clock < nightTo) out.nightFee = tariff["nightFee"].asInt();
  // Qt counts the days from Monday as 1, so 6 is Saturday and 7 is Sunday.
  if (pickup.date().dayOfWeek() == 6) out.saturdayFee = tariff["saturdayFee"].asInt();
  if (pickup.date().dayOfWeek() == 7) out.sundayFee = tariff["sundayFee"].asInt();
  // Rounded to a whole amount; a negative surcharge counts as 0, so it cannot lower the fee.
  out.manualFee = std::max(0LL, std::llround(q["manualFee"].asDouble()));
  out.manageCallFee = tariff["manageCallFee"].asInt();
  out.countFee = tariff["countFee"].asInt();
  // For example a base of 3000, a distance fee of 3500 and a night fee of 500 give 7000, whatever
  // manageCallFee and countFee are.
  out.deliveryFee = out.amountFee + out.distanceFee + out.nightFee + out.saturdayFee + out.sundayFee + out.manualFee;
  return out;
}

// The fee parts of a quote in the packets' order, from amountFee on.
std::vector<std::pair<const char*, long long>> feeParts(const Quote& f) {
  // The zeros are parts that quoteOf does not work out, listed so that packets still carry their
  // members. The names are literals, so they outlive the returned vector.
  return {{"amountFee", f.amountFee},     {"amountCountFee", 0},      {"manageCallFee", f.manageCallFee},
          {"distanceFee", f.distanceFee}, {"companyRegionFee", 0},    {"shopRegionFee", 0},
          {"saturdayFee", f.saturdayFee}, {"sundayFee", f.sundayFee}, {"holidayFee", 0},
          {"rainFee", 0},                 {"snowFee", 0},             {"nightFee", f.nightFee},
          {"busyTimeFee", 0},             {"bundleFee", 0},           {"freeTimeFee", 0},
          {"manualFee", f.manualFee}};
}

// ---------------------------------------------------------------------------
// Orders

struct OrderDesk {
  // Not changed after installOrders has loaded it, so quotes are made without the lock.
  JsonValue tariff;
  // The next number to try. Creating an order steps past numbers already in the list.
  long long nextOrderNo = 0;
  long long nextHistoryNo = 1;
  std::map<long long, std::vector<JsonValue>> history;  // order number -> rows, oldest first
  JsonValue seedHistory;  // order number text -> the seed order's changes, oldest first
};

// The fields of the entry and edit forms, from the request into the order;
// phones deciphered, items numbered for the order.
void putEntry(JsonValue& order, const JsonValue& q, const StandIn& server, const Quote& fee) {
  // The order must have its number already, as the items below are numbered from it.
  const long long orderNo = order["no"].asInt();
  put(order, "shareYn", JsonValue::boolean(q["shareYn"].asBool()));
  // A text missing in the request is written as empty, here and below, so an edit has to send the
  // form in full.
  for (const char* key : {"pickupName", "pickupAddress", "pickupAddressBunji", "pickupAddressDetail", "pickupAddressStreet",
                          "pickupAddressBuilding"})
    put(order, key, text(q[key].asString()));
  put(order, "pickupTelNo", text(server.decipher(q["pickupTelNo"].asString())));
  put(order, "pickupLng", numberOf(q, "pickupLng"));
  put(order, "pickupLat", numberOf(q, "pickupLat"));
  // The quote's time, not the request's text, so the stored time is the one the fees were worked
  // out for.
  put(order, "pickupRequestDt", text(fee.pickupDelayDt));
  for (const char* key : {"deliveryName", "deliveryAddress", "deliveryAddressBunji", "deliveryAddressDetail",
                          "deliveryAddressStreet", "deliveryAddressBuilding"})
    put(order, key, text(q[key].asString()));
  put(order, "deliveryTelNo", text(server.decipher(q["deliveryTelNo"].asString())));
  put(order, "deliveryLng", numberOf(q, "deliveryLng"));
  put(order, "deliveryLat", numberOf(q, "deliveryLat"));
  put(order, "distanceKind", text(fee.distanceKind));
  put(order, "distance", num(fee.distance));
  put(order, "amount", numberOf(q, "amount"));
  put(order, "taxFree", numberOf(q, "taxFree"));
  put(order, "deliveryFee", num(fee.deliveryFee));
  // What remains of the delivery fee after the count fee: 7000 with a countFee of 100 gives 6900.
  put(order, "deliveryNetFee", num(fee.deliveryFee - fee.countFee));
  put(order, "countFee", num(fee.countFee));
  // Anything but an array becomes an empty one, which the choice of the price part below treats as
  // cash.
  put(order, "requestPaymentCodes", q["requestPaymentCodes"].isArray() ? q["requestPaymentCodes"] : JsonValue::array());
  put(order, "shopMemo", text(q["shopMemo"].asString()));
  put(order, "customerMemo", text(q["customerMemo"].asString()));

  // The total goes to the part of the first payment kind asked for.
  const long long total = std::llround(q["amount"].asDouble()) + fee.deliveryFee;
  const std::string first = order["requestPaymentCodes"][0].asString();
  put(order, "totalPrice", num(total));
  put(order, "advancePrice", num(first == "A" ? total : 0));
  put(order, "cardPrice", num(first == "C" ? total : 0));
  put(order, "cashPrice", num(first == "T" || first.empty() ? total : 0));
  put(order, "couponPrice", num(first == "N" ? total : 0));

  JsonValue items = JsonValue::array();
  long long itemNo = 0;
  for (const JsonValue& line : q["items"].items()) {
    JsonValue item = JsonValue::object();
    ++itemNo;
    // A line that already has a number keeps it, so an edit does not renumber it. A new one is
    // numbered from the order: the second line of order 51234 gets 5123402.
    item.add("no", num(line["no"].asInt() > 0 ? line["no"].asInt() : orderNo * 100 + itemNo));
    item.add("orderNo", num(orderNo));
    item.add("itemNo", num(itemNo));
    item.add("name", text(line["name"].asString()));
    item.add("ea", num(line["ea"].asInt()));
    item.add("price", numberOf(line, "price"));
    // The price is rounded before it is multiplied, so the line total is a whole multiple of a
    // whole price.
    item.add("totalPrice", num(line["ea"].asInt() * std::llround(line["price"].asDouble())));
    item.add("options", text(line["options"].asString()));
    items.push(std::move(item));
  }
  put(order, "items", std::move(items));
  for (const auto& [key, value] : feeParts(fee)) {
    // The quote answer lists amountCountFee, but the order record does not have that member. The
    // name is made a string to compare text, not pointers.
    if (std::string(key) != "amountCountFee") put(order, key, num(value));
  }
}

// A new order of `shop` in the summary's member order; the entry fields
// follow from the request.
JsonValue newOrder(long long no, const JsonValue& shop, const DemoAgency::State& st) {
  const long long companyNo = shop["company"]["no"].asInt();
  // A shop whose company has no record still gives an order: companyNo keeps the shop's value,
  // while the quarter, the branch and the name stay 0 or empty.
  const JsonValue* company = st.byNo(st.companies, companyNo);
  JsonValue o = JsonValue::object();
  o.add("no", num(no));
  o.add("quarterNo", num(company ? (*company)["quarter"]["no"].asInt() : 0));
  o.add("branchNo", num(company ? (*company)["branch"]["no"].asInt() : 0));
  o.add("companyNo", num(companyNo));
  o.add("companyName", text(company ? (*company)["name"].asString() : ""));
  o.add("shopNo", num(shop["no"].asInt()));
  o.add("shopName", text(shop["name"].asString()));
  o.add("shopManageTypeCode", text("C"));
  o.add("shopGroupNo", num(shop["orderGroup"]["no"].asInt()));
  o.add("saleNo", text(""));
  o.add("testYn", JsonValue::boolean(false));
  o.add("shareYn", JsonValue::boolean(false));
  o.add("kindCode", text("F"));
  o.add("partnerCode", text("TARSEL"));
  o.add("appCode", text(""));
  o.add("partnerDeliveryFee", num(0));
  o.add("requestDt", text(nowText()));
  // Added empty so that put finds these members in place later; one left out here would end up at
  // the end of the record.
  for (const char* key : {"pickupName", "pickupTelNo", "pickupAnsimNo", "pickupAddress", "pickupAddressBunji",
                          "pickupAddressDetail", "pickupAddressStreet", "pickupAddressBuilding"})
    o.add(key, text(""));
  o.add("pickupLng", num(0));
  o.add("pickupLat", num(0));
  for (const char* key : {"pickupRequestDt", "pickupDelayPreDt", "pickupDelayDt", "pickupCompleteDt", "deliveryName",
                          "deliveryTelNo", "deliveryAnsimNo", "deliveryAddress", "deliveryAddressBunji",
                          "deliveryAddressDetail", "deliveryAddressStreet", "deliveryAddressBuilding"})
    o.add(key, text(""));
  o.add("deliveryLng", num(0));
  o.add("deliveryLat", num(0));
  for (const char* key : {"deliveryRequestDt", "deliveryCompleteDt", "distanceKind"}) o.add(key, text(""));
  for (const char* key : {"distance", "amount", "taxFree", "deliveryFee", "deliveryNetFee", "countFee"}) o.add(key, num(0));
  o.add("requestPaymentCodes", JsonValue::array());
  o.add("completePaymentCodes", JsonValue::array());
  o.add("feeTypeCode", text("S"));
  o.add("amountTypeCode", text("D"));
  o.add("paymentCashTypeCode", text("T"));
  o.add("assignTypeCode", text(""));
  o.add("assignExpiredDt", text(""));
  o.add("staffCompanyNo", num(0));
  o.add("staffNo", num(0));
  o.add("staffName", text(""));
  o.add("staffCellNo", text(""));
  o.add("staffGroupNo", num(0));
  o.add("shopMemo", text(""));
  o.add("customerMemo", text(""));
  o.add("completeStatusCode", text("P"));
  o.add("processPreStatusCode", text(""));
  // The starting status, and one of those from which riderChangesOrder accepts a rider's
  // confirmation.
  o.add("processStatusCode", text("SO"));
  o.add("cookStatusCode", text("P"));
  o.add("couponRecovery", JsonValue::boolean(false));
  o.add("manualRecovery", JsonValue::boolean(false));
  for (const char* key : {"totalPrice", "advancePrice", "cardPrice", "cashPrice", "couponPrice"}) o.add(key, num(0));
  o.add("items", JsonValue::array());
  o.add("cardLogs", JsonValue::array());
  JsonValue shopInfo = JsonValue::object();
  for (const char* key : {"vanSStoreCode", "vanKStoreCode", "vanIStoreCode", "vanCStoreCode", "vanNStoreCode"})
    shopInfo.add(key, text(shop[key].asString()));
  o.add("shopInfo", std::move(shopInfo));
  // An empty quote supplies the fee members as zeros, in the same order in which putEntry later
  // writes them.
  for (const auto& [key, value] : feeParts(Quote())) {
    if (std::string(key) != "amountCountFee") o.add(key, num(value));
  }
  return o;
}

// Applies a status; "CO" and "DA" give the order the rider, a dispatch
// cancel takes it back. Nothing else is checked.
void applyStatus(JsonValue& order, const std::string& status, const JsonValue* rider) {
  // Has to come before the next line, which overwrites the status it remembers.
  put(order, "processPreStatusCode", text(order["processStatusCode"].asString()));
  put(order, "processStatusCode", text(status));
  // Both codes need a rider. Without one the status would change and the rider members would stay
  // as they were, so change refuses that case beforehand.
  if ((status == "CO" || status == "DA") && rider) {
    put(order, "assignTypeCode", text("C"));
    put(order, "staffCompanyNo", num((*rider)["company"]["no"].asInt()));
    put(order, "staffNo", num((*rider)["no"].asInt()));
    put(order, "staffName", text((*rider)["name"].asString()));
    put(order, "staffCellNo", text((*rider)["cellNo"].asString()));
    put(order, "staffGroupNo", num((*rider)["orderGroup"]["no"].asInt()));
  } else if (status == "DR" || status == "CC") {
    // Puts the rider members back to the values newOrder gives them, so staffNo 0 again means that
    // nobody carries the order.
    put(order, "assignTypeCode", text(""));
    for (const char* key : {"staffCompanyNo", "staffNo", "staffGroupNo"}) put(order, key, num(0));
    for (const char* key : {"staffName", "staffCellNo"}) put(order, key, text(""));
  } else if (status == "DP") {
    put(order, "pickupCompleteDt", text(nowText()));
  } else if (status == "DD") {
    put(order, "deliveryCompleteDt", text(nowText()));
    put(order, "completeStatusCode", text("Y"));
    // put takes its value as a copy, so reading one member of the record while writing another is
    // sound. The order counts as paid in the kinds that were asked for.
    put(order, "completePaymentCodes", order["requestPaymentCodes"]);
  } else if (status == "CE" || status == "SE") {
    put(order, "completeStatusCode", text("N"));
  }
}

// Whether a company's share list names `no`.
bool sharesWith(const JsonValue& company, long long no) {
  for (const JsonValue& n : company["setting"]["shareCompanyNos"].items()) {
    if (n.asInt() == no) return true;
  }
  return false;
}

// The companies that share with `companyNo` both ways and show their orders
// to their partners. Must hold the agency's lock.
std::set<long long> orderSharePartners(const DemoAgency::State& st, long long companyNo) {
  std::set<long long> partners;
  const JsonValue* own = st.byNo(st.companies, companyNo);
  // A number that belongs to no company has no partners.
  if (!own) return partners;
  for (const JsonValue& c : st.companies) {
    const long long no = c["no"].asInt();
    // Both lists must name the other side, and the view setting is the partner's, since it is the
    // partner's orders that become visible. If 300 lists 310 and 320 but only 310 lists 300, then
    // 310 alone can be a partner.
    if (no != companyNo && sharesWith(*own, no) && sharesWith(c, companyNo) &&
        c["setting"]["optionValues"]["orderShareViewYn"].asString() == "Y")
      partners.insert(no);
  }
  return partners;
}

}  // namespace

void installOrders(const Kit& kit) {
  // Owned by the lambdas that capture it, so it lives on after this function returns.
  auto desk = std::make_shared<OrderDesk>();
  {
    const JsonValue file = readFile(kit.st->folder, "orderdesk.json");
    desk->tariff = file["tariff"];
    // Stops the installation before a handler of the order desk is registered; quoteOf walks the
    // steps without checking them again.
    if (!desk->tariff.isObject() || !desk->tariff["steps"].isArray())
      throw std::runtime_error("demo data: orderdesk.json has no tariff with steps");
    desk->nextOrderNo = file["firstOrderNo"].asInt();
    desk->seedHistory = file["history"];
  }
  std::shared_ptr<DemoAgency::State> st = kit.st;
  StandIn* server = kit.server;

  // The helpers below are kept by the agency's own state (riderChangesOrder):
  // they reach it without owning it, so the state and they do not keep each
  // other alive after the stand-in has gone. Must hold the agency's lock.
  DemoAgency::State* const state = st.get();
  // The pointer leads into the list itself. It is good while the lock is held and until an order
  // is added, which may move the elements.
  auto findOrder = [state](long long no) -> JsonValue* {
    for (auto& o : state->orders) {
      if (o["no"].asInt() == no) return &o;
    }
    return nullptr;
  };
  // An order with its shop, as the detail answers and the pushes carry it.
  auto detailOf = [st](const JsonValue& order) { return st->orderDetail(order); };
  // A history row of the order as it is now, by company staff ("C") or its
  // rider ("F"). Must hold the agency's lock.
  auto keepHistory = [fill = kit.fill, desk](const JsonValue& order, const char* transactionType, int staffNo,
                                             const char* actor = "C") {
    JsonValue row = JsonValue::object();
    row.add("no", num(desk->nextHistoryNo++));
    row.add("orderNo", num(order["no"].asInt()));
    row.add("staffNo", num(order["staffNo"].asInt()));
    row.add("processStatusCode", text(order["processStatusCode"].asString()));
    row.add("completeStatusCode", text(order["completeStatusCode"].asString()));
    row.add("createdTransactionType", text(transactionType));
    row.add("createdActorType", text(actor));
    row.add("createdNo", num(staffNo));
    row.add("createdDt", text(nowText()));
    // The entire order as JSON text, so the row keeps what later changes overwrite. The row
    // therefore has to be made after the change it records.
    row.add("changedData", text(fill(order, true).toJson()));
    desk->history[order["no"].asInt()].push_back(std::move(row));
  };
  // A seed order before its first change: its placeholders filled and its
  // creation kept as the first history row, or the changes orderdesk.json
  // gives it (by rider, company or shop). Must hold the agency's lock.
  auto touch = [fill = kit.fill, desk, keepHistory](JsonValue& order, int staffNo) {
    order = fill(order, false);
    std::vector<JsonValue>& rows = desk->history[order["no"].asInt()];
    // Rows already exist for an order created here or touched before, so its beginning is not
    // recorded twice.
    if (!rows.empty()) return;
    const JsonValue& seeds = desk->seedHistory[std::to_string(order["no"].asInt())];
    if (!seeds.isArray() || seeds.size() == 0) {
      keepHistory(order, "C", staffNo);
      // keepHistory stamps the present time, but this row stands for the creation, which happened
      // at the order's request time.
      put(rows.back(), "createdDt", text(order["requestDt"].asString()));
      return;
    }
    for (const JsonValue& seed : seeds.items()) {
      JsonValue row = JsonValue::object();
      row.add("no", num(desk->nextHistoryNo++));
      row.add("orderNo", num(order["no"].asInt()));
      const JsonValue filled = fill(seed, false);
      // The seed's members go between the numbers and the snapshot. The data gives no order state
      // per change, so each of these rows carries the order as it stands now.
      for (const auto& [key, value] : filled.members()) row.add(key, value);
      row.add("changedData", text(fill(order, true).toJson()));
      rows.push_back(std::move(row));
    }
  };
  auto pushOrder = [kit](const char* code, const JsonValue& detail) {
    kit.server->push(Answer::push(code, Body::of(kit.fill(detail, true))));
  };

  // Searches run over the tree of the asked company (or the session's),
  // by status, completion, rider and the request time's window.
  auto search = kit.session([kit, st](const ReceivedPacket& request, int staffNo) {
    const JsonValue& q = request.body();
    const long long root = kit.rootOf(request, staffNo, {"companyNo", "branchNo", "quarterNo"});
    auto listed = [](const JsonValue& codes, const std::string& code) {
      // No list, or an empty one, means no restriction.
      if (!codes.isArray() || codes.size() == 0) return true;
      return std::any_of(codes.items().begin(), codes.items().end(),
                         [&](const JsonValue& c) { return c.asString() == code; });
    };
    const std::string from = q["searchFromDt"].asString(), to = q["searchToDt"].asString();
    const long long rider = q["staffNo"].asInt();
    // The orders the company's riders carried, of any company.
    const long long riderCompany = q["staffCompanyNo"].asInt();
    const long long shop = q["shopNo"].asInt();
    std::vector<JsonValue> orders;
    std::set<long long> partners;
    {
      std::lock_guard<std::mutex> lock(st->mutex);
      // Works on a copy, so filling and filtering run without the lock and the stored orders keep
      // their placeholders.
      orders = st->orders;
      // Stays empty unless the request asks for shared orders, which then keeps partners' orders
      // out of the test below.
      if (q["shareYn"].asBool()) partners = orderSharePartners(*st, root);
    }
    std::vector<JsonValue> found;
    for (JsonValue& o : orders) {
      // Filled before the tests, since the request time and the other members are compared as
      // plain text below.
      o = kit.fill(std::move(o), false);
      const std::string requested = o["requestDt"].asString();
      const bool shared = o["shareYn"].asBool() && partners.count(o["companyNo"].asInt()) > 0;
      // A staffCompanyNo replaces the tree test altogether, so such a search also finds orders of
      // companies outside the tree. Otherwise the order's company must lie in the tree, or the
      // order must be marked as shared and belong to a partner.
      const bool owned = riderCompany > 0 ? o["staffCompanyNo"].asInt() == riderCompany
                                          : st->inTree(o["companyNo"].asInt(), root) || shared;
      // Request times are compared as text, which works because yyyy-MM-dd HH:mm:ss sorts in time
      // order. Both ends belong to the window, and an empty end leaves that side open.
      if (!owned || (shop > 0 && o["shopNo"].asInt() != shop) ||
          !listed(q["processStatusCodes"], o["processStatusCode"].asString()) ||
          !listed(q["completeStatusCodes"], o["completeStatusCode"].asString()) ||
          (rider > 0 && o["staffNo"].asInt() != rider) || (!from.empty() && requested < from) ||
          (!to.empty() && requested > to))
        continue;
      found.push_back(std::move(o));
    }
    // Without this the result keeps the order of the agency's list.
    if (q["order"].asString() == "no") {
      const bool desc = q["direction"].asString() == "DESC";
      std::stable_sort(found.begin(), found.end(), [desc](const JsonValue& a, const JsonValue& b) {
        return desc ? a["no"].asInt() > b["no"].asInt() : a["no"].asInt() < b["no"].asInt();
      });
    }
    return kit.serve(kit.listBody(request, found));
  });
  server->handle("ORDER_SEARCH_REQUEST", search);
  server->handle("VIEW_ORDER_SEARCH_REQUEST", search);

  // One order by its number, or by the shop's order number (and shop).
  auto info = kit.session([kit, st, detailOf](const ReceivedPacket& request, int) {
    const JsonValue& q = request.body();
    const long long no = q["no"].asInt(), shopNo = q["shopNo"].asInt();
    const std::string saleNo = q["saleNo"].asString();
    std::lock_guard<std::mutex> lock(st->mutex);
    for (const JsonValue& stored : st->orders) {
      // Compares and serves a filled copy, so looking an order up leaves the stored one and its
      // history untouched.
      const JsonValue o = kit.fill(stored, false);
      // A positive number decides alone and saleNo is then ignored. With neither given no order
      // matches, because an empty saleNo is ruled out before the comparison.
      const bool match = no > 0 ? o["no"].asInt() == no
                                : !saleNo.empty() && o["saleNo"].asString() == saleNo &&
                                      (shopNo <= 0 || o["shopNo"].asInt() == shopNo);
      if (match) return kit.serve(detailOf(o));
    }
    return kit.noData;
  });
  server->handle("ORDER_INFO_REQUEST", info);
  server->handle("VIEW_ORDER_INFO_REQUEST", info);

  server->handle("ORDER_PRICE_REQUEST", kit.session([kit, st, desk](const ReceivedPacket& request, int) {
                   const JsonValue& q = request.body();
                   const JsonValue* shop = st->byNo(st->shops, q["shopNo"].asInt());
                   if (!shop) return kit.noData;
                   const Quote fee = quoteOf(desk->tariff, q, *shop);
                   JsonValue body = JsonValue::object();
                   body.add("pickupDelayDt", text(fee.pickupDelayDt));
                   body.add("distanceKind", text(fee.distanceKind));
                   body.add("distance", num(fee.distance));
                   for (const auto& [key, value] : feeParts(fee)) body.add(key, num(value));
                   body.add("deliveryFee", num(fee.deliveryFee));
                   body.add("countFee", num(fee.countFee));
                   return kit.serve(std::move(body));
                 }));

  server->handle("ORDER_REQUEST_REQUEST", kit.session([kit, st, desk, server, findOrder, detailOf, keepHistory,
                                                       pushOrder](const ReceivedPacket& request, int staffNo) {
                   const JsonValue& q = request.body();
                   const JsonValue* shop = st->byNo(st->shops, q["shopNo"].asInt());
                   if (!shop) return kit.noData;
                   const Quote fee = quoteOf(desk->tariff, q, *shop);
                   JsonValue detail;
                   {
                     std::lock_guard<std::mutex> lock(st->mutex);
                     // A number the demo data holds (the history's orders) is skipped.
                     while (findOrder(desk->nextOrderNo)) ++desk->nextOrderNo;
                     const long long no = desk->nextOrderNo++;
                     JsonValue order = newOrder(no, *shop, *st);
                     const std::string saleNo = q["saleNo"].asString();
                     // Without a shop number one is made from the day and the order number: order
                     // 51234 gets yyyyMMdd followed by 51234.
                     put(order, "saleNo",
                         text(saleNo.empty() ? Clock::now().toString("yyyyMMdd").toStdString() + std::to_string(no) : saleNo));
                     put(order, "kindCode", text(q["kindCode"].asString().empty() ? "F" : q["kindCode"].asString()));
                     putEntry(order, q, *server, fee);
                     // The snapshot is taken once the form is in the order. This row also makes
                     // touch leave the history alone at later changes.
                     keepHistory(order, "C", staffNo);
                     st->orders.push_back(order);
                     detail = detailOf(order);
                   }
                   // Pushed before the answer, because the move below takes the detail away.
                   pushOrder("ORDER_REQUEST_CALLBACK", detail);
                   return kit.serve(std::move(detail));
                 }));

  server->handle("ORDER_EDIT_REQUEST", kit.session([kit, st, desk, server, findOrder, detailOf, keepHistory, touch,
                                                    pushOrder](const ReceivedPacket& request, int staffNo) {
                   const JsonValue& q = request.body();
                   JsonValue detail;
                   {
                     std::lock_guard<std::mutex> lock(st->mutex);
                     JsonValue* order = findOrder(q["no"].asInt());
                     if (!order) return kit.noData;
                     // The shop comes from the stored order; a shopNo in the request is not used.
                     // Both lookups stand before touch, so an edit refused here changes neither
                     // the order nor its history.
                     const JsonValue* shop = st->byNo(st->shops, (*order)["shopNo"].asInt());
                     if (!shop) return kit.noData;
                     touch(*order, staffNo);
                     JsonValue asked = q;
                     // Without a time in the request the order keeps its own; otherwise quoteOf
                     // would set it to now plus readyMinutes. This comes after touch, so the time
                     // copied is a filled one.
                     if (asked["pickupRequestDt"].isMissing()) asked.add("pickupRequestDt", (*order)["pickupRequestDt"]);
                     putEntry(*order, asked, *server, quoteOf(desk->tariff, asked, *shop));
                     keepHistory(*order, "E", staffNo);
                     detail = detailOf(*order);
                   }
                   pushOrder("ORDER_EDIT_CALLBACK", detail);
                   return kit.serve(std::move(detail));
                 }));

  // One change: the order found, a known status, a rider for a dispatch.
  // Must hold the agency's lock. Empty when it was applied, else the answer;
  // what the change means to the riders' side goes into `riders`, to run
  // once the lock is released.
  auto change = [kit, st, findOrder, keepHistory, touch](const JsonValue& form, int staffNo, JsonValue& changed,
                                                         std::vector<std::function<void()>>& riders)
      -> std::optional<Answer> {
    const std::string status = form["processStatusCode"].asString();
    // These checks stand before touch, so a refused form leaves the order and its history as they
    // were. The status is checked first, then the order, then the rider.
    if (std::find(statusCodes.begin(), statusCodes.end(), status) == statusCodes.end()) return incomplete;
    JsonValue* order = findOrder(form["no"].asInt());
    if (!order) return kit.noData;
    const JsonValue* rider = st->byNo(st->staff, form["staffNo"].asInt());
    // Staff without the role "D" count as no rider, which refuses a dispatch to them and makes no
    // difference to other codes.
    if (rider && !hasRole(*rider, "D")) rider = nullptr;
    if ((status == "CO" || status == "DA") && !rider) return incomplete;
    touch(*order, staffNo);
    // Read before applyStatus, which sets staffNo to 0 for DR and CC and to the new rider for CO
    // and DA.
    const long long before = (*order)["staffNo"].asInt();
    const long long orderNo = (*order)["no"].asInt();
    applyStatus(*order, status, rider);
    keepHistory(*order, "E", staffNo);
    // A copy, so the caller can build pushes and the answer after releasing the lock.
    changed = *order;
    DemoAgency::State* state = st.get();
    // Queued before the new rider's step, so the old rider lets go first. Moving an order from
    // rider 41 to rider 52 drops it from 41 and then gives it to 52; dispatching it again to 41
    // also ends with 41 holding it.
    if (before > 0 && (status == "CO" || status == "DA" || status == "DR" || status == "CC" || status == "DD" ||
                       status == "CE" || status == "SE" || status == "CR" || status == "SR"))
      riders.push_back([state, before, orderNo] { riderDrops(*state, before, orderNo); });
    if ((status == "CO" || status == "DA") && rider) {
      const long long riderNo = (*rider)["no"].asInt();
      riders.push_back([state, riderNo, orderNo] {
        // The period is read when the step runs, not when it is queued.
        riderTakes(*state, riderNo, orderNo, "DP", std::chrono::milliseconds(state->stepPeriodMs.load()));
      });
    }
    return std::nullopt;
  };
  auto runRiders = [](std::vector<std::function<void()>>& riders) {
    for (const auto& step : riders) step();
  };

  // A step its rider takes (DemoAgencyDay.cpp): the confirmation of a
  // dispatch request ("DA"), the pickup ("DP") and the completion ("DD").
  st->riderChangesOrder = [state, findOrder, keepHistory, touch](long long orderNo, long long riderNo,
                                                                   const std::string& status) {
    // Takes the lock itself, so it must not be called while the agency's lock is held.
    std::lock_guard<std::mutex> lock(state->mutex);
    JsonValue* order = findOrder(orderNo);
    const JsonValue* rider = state->byNo(state->staff, riderNo);
    if (!order || !rider || !hasRole(*rider, "D")) return JsonValue();
    const std::string now = (*order)["processStatusCode"].asString();
    const bool his = (*order)["staffNo"].asInt() == riderNo;
    // A confirmation is open to any rider while the order waits in one of four statuses; pickup
    // and completion belong to the rider who has it. If 41 had the order and staff gave it to 52,
    // a pickup by 41 is refused. An empty value tells the caller that nothing changed.
    const bool may = status == "DA"   ? now == "SO" || now == "DT" || now == "CC" || now == "DR"
                     : status == "DP" ? his && (now == "CO" || now == "DA" || now == "DB")
                     : status == "DD" ? his && now == "DP"
                                      : false;
    if (!may) return JsonValue();
    touch(*order, static_cast<int>(riderNo));
    applyStatus(*order, status, rider);
    // Recorded with "F", so the history tells the rider's own step from one taken by company
    // staff.
    keepHistory(*order, "E", static_cast<int>(riderNo), "F");
    // The detail is returned and not pushed here, as the lock is still held.
    return state->orderDetail(*order);
  };

  server->handle("ORDER_CHANGE_REQUEST",
                 kit.session([kit, st, change, runRiders, detailOf, pushOrder](const ReceivedPacket& request,
                                                                               int staffNo) {
                   JsonValue order;
                   std::vector<std::function<void()>> riders;
                   {
                     std::lock_guard<std::mutex> lock(st->mutex);
                     // A refusal returns at once, before any rider step or push.
                     if (auto refused = change(request.body(), staffNo, order, riders)) return *refused;
                   }
                   runRiders(riders);
                   pushOrder("ORDER_CHANGE_CALLBACK", detailOf(order));
                   // Added after the push, so it goes back to the sender alone and the consoles do
                   // not get it.
                   put(order, "reserved", text(request.body()["reserved"].asString()));
                   return kit.serve(std::move(order));
                 }));

  // Each form answered by its own header and the changed order.
  server->handle("ORDER_CHANGE_BATCH_REQUEST",
                 kit.session([kit, st, change, runRiders, detailOf, pushOrder](const ReceivedPacket& request,
                                                                               int staffNo) {
                   const JsonValue& forms = request.body()["forms"];
                   if (!forms.isArray() || forms.size() == 0) return incomplete;
                   JsonValue list = JsonValue::array();
                   std::vector<JsonValue> changed;
                   std::vector<std::function<void()>> riders;
                   {
                     std::lock_guard<std::mutex> lock(st->mutex);
                     // The forms are applied in turn under one lock, and a refused one does not
                     // undo those before it. A later form for the same order sees the earlier
                     // change.
                     for (const JsonValue& form : forms.items()) {
                       JsonValue order = JsonValue::object();
                       // A refusal leaves order as the empty object made above, so that form's
                       // data holds just the empty reserved member.
                       const std::optional<Answer> refused = change(form, staffNo, order, riders);
                       JsonValue header = JsonValue::object();
                       header.add("serviceCode", text("ORDER_CHANGE_RESPONSE"));
                       header.add("resultCode", text(refused ? refused->resultCode : "0000"));
                       header.add("resultMessage", text(refused ? refused->resultMessage : Answer::ok().resultMessage));
                       // Copied before reserved is added, so the pushes below do not carry it.
                       if (!refused) changed.push_back(order);
                       put(order, "reserved", text(""));
                       JsonValue element = JsonValue::object();
                       element.add("header", std::move(header));
                       element.add("data", std::move(order));
                       list.push(std::move(element));
                     }
                   }
                   // Runs after the last form, in form order, so the riders' side sees the changes
                   // in the sequence in which they were made.
                   runRiders(riders);
                   for (const JsonValue& order : changed) pushOrder("ORDER_CHANGE_CALLBACK", detailOf(order));
                   JsonValue body = JsonValue::object();
                   body.add("list", std::move(list));
                   return kit.serve(std::move(body));
                 }));

  server->handle("ORDER_TRANSACTION_LIST_REQUEST",
                 kit.session([kit, st, desk, findOrder, touch](const ReceivedPacket& request, int staffNo) {
                   JsonValue body = JsonValue::object();
                   JsonValue& list = body.add("list", JsonValue::array());
                   {
                     std::lock_guard<std::mutex> lock(st->mutex);
                     JsonValue* order = findOrder(request.body()["no"].asInt());
                     if (!order) return kit.noData;
                     // Reading the history also starts it: an order not yet changed gets its first
                     // rows here, so the list is not empty. The rows come oldest first.
                     touch(*order, staffNo);
                     for (const JsonValue& row : desk->history[(*order)["no"].asInt()]) list.push(row);
                   }
                   return kit.serve(std::move(body));
                 }));
}

}  // namespace demo
}  // namespace standin
