// The demo agency's statistics: the totals of companies with their partners,
// riders and shops, the deposit totals and the deposit statistics list, all
// computed from the demo orders of the asked period (by request date) in the
// session's tree, per day or summed; and the employment-insurance report of
// demo/totals.json.

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// Takes the digits as text, so a long long reaches the JSON value without rounding.
JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }
// Rounds to two decimals and drops what is not needed: 1234.5 becomes "1234.50" and then "1234.5";
// 0 becomes "0.00", "0." and then "0". The decimal point is always there, so the loop cannot eat
// the zeros of 100 or run the text empty.
JsonValue amount(double value) {
  std::string digits = QString::number(value, 'f', 2).toStdString();
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return JsonValue::number(digits);
}
JsonValue text(std::string value) { return JsonValue::string(std::move(value)); }

// An empty or malformed time gives 0, and so does an end before the start, so a bad pair never
// lowers a sum. 12:00:00 to 12:10:30 on one day gives 630.
long long secondsBetween(const std::string& from, const std::string& to) {
  const QDateTime a = QDateTime::fromString(QString::fromStdString(from), "yyyy-MM-dd HH:mm:ss");
  const QDateTime b = QDateTime::fromString(QString::fromStdString(to), "yyyy-MM-dd HH:mm:ss");
  if (!a.isValid() || !b.isValid()) return 0;
  return std::max<long long>(0, a.secsTo(b));
}

// One row being summed: its key members first, then its counts and amounts
// in the order they were first added.
struct Row {
  JsonValue head = JsonValue::object();
  // A vector and not a map, because the order of first adding is the order of the members in the
  // answer. The linear search is cheap for the few members of a row.
  std::vector<std::pair<std::string, double>> values;

  // Adding 0 still creates the member. The helpers below rely on this: they add zeros for what
  // does not apply, so rows of one list carry the same members.
  void add(const std::string& key, double value) {
    for (auto& [k, v] : values) {
      if (k == key) {
        v += value;
        return;
      }
    }
    values.emplace_back(key, value);
  }
  // Sums are kept as doubles and turned into text only here. A name in `integers` loses any
  // fraction; other values are rounded to two decimals by amount().
  JsonValue json(const std::vector<std::string>& integers) const {
    JsonValue out = head;
    for (const auto& [k, v] : values) {
      const bool whole = std::find(integers.begin(), integers.end(), k) != integers.end();
      out.add(k, whole ? number(static_cast<long long>(v)) : amount(v));
    }
    return out;
  }
};

// Rows in the order their keys first came.
struct Rows {
  // The map finds a row by its key, while this vector remembers the order in which the keys came;
  // each key is in both.
  std::vector<std::string> keys;
  std::map<std::string, Row> rows;

  // `head` is called only for a new key, so names in a row's head come from the first order that
  // reached it. The reference stays valid while further rows are added, as map nodes do not move.
  Row& at(const std::string& key, const std::function<JsonValue()>& head) {
    auto it = rows.find(key);
    if (it == rows.end()) {
      keys.push_back(key);
      it = rows.emplace(key, Row{head(), {}}).first;
    }
    return it->second;
  }
  JsonValue list(const std::vector<std::string>& integers) const {
    JsonValue out = JsonValue::array();
    // Walks the vector and not the map, whose order would sort the rows by key text.
    for (const std::string& k : keys) out.push(rows.at(k).json(integers));
    return out;
  }
};

// Members that go out as integers. A whole sum reads the same either way, 3 as "3"; the list
// matters for a value with a fraction, which is cut here and not rounded to decimals.
const std::vector<std::string> integerMembers{
    "orderCount",          "assignCount",           "unassignCount",          "completeCount",
    "completeInnerCount",  "completeShareCount",    "cancelCompanyCount",     "cancelShopCount",
    "advanceCount",        "cardCount",             "cashCount",              "couponCount",
    "completeDistance",    "assignPickupSeconds",   "pickupCompleteSeconds",  "deliveryCompleteSeconds",
    "count"};

// "DD" is the one status that counts as completed; fees, payments, times and distances of orders
// in other states add 0.
bool completed(const JsonValue& o) { return o["processStatusCode"].asString() == "DD"; }

// The counts, payments, times and distance of one order on a rider or shop row.
void addOrder(Row& row, const JsonValue& o, bool withCancels) {
  // An order is counted in orderCount whatever its status, and in exactly one of assignCount and
  // unassignCount, so those two add up to orderCount. In the same way the inner and share counts
  // add up to the completed orders.
  const bool done = completed(o);
  const bool share = o["shareYn"].asBool();
  row.add("orderCount", 1);
  row.add("assignCount", o["staffNo"].asInt() > 0 ? 1 : 0);
  row.add("unassignCount", o["staffNo"].asInt() > 0 ? 0 : 1);
  row.add("completeInnerCount", done && !share ? 1 : 0);
  row.add("completeShareCount", done && share ? 1 : 0);
  // Without the flag the two cancel members are missing from the row altogether, not 0.
  if (withCancels) {
    row.add("cancelCompanyCount", o["processStatusCode"].asString() == "CR" ? 1 : 0);
    row.add("cancelShopCount", o["processStatusCode"].asString() == "SR" ? 1 : 0);
  }
  for (const char* kind : {"advance", "card", "cash", "coupon"}) {
    // The kinds are counted separately, so an order paid in two ways counts in both: a completed
    // order with cardPrice 12000 and cashPrice 3000 adds 1 to cardCount and 1 to cashCount, with
    // each price in its own sum.
    const double price = done ? o[std::string(kind) + "Price"].asDouble() : 0;
    row.add(std::string(kind) + "Count", price > 0 ? 1 : 0);
    row.add(std::string(kind) + "Price", price);
  }
}

// Adds up seconds and takes no average. For a completed order requested at 12:00:00, pickup
// requested at 12:05:00, picked up at 12:15:00 and delivered at 12:30:00, the three sums grow by
// 900, 600 and 900.
void addTimes(Row& row, const JsonValue& o) {
  const bool done = completed(o);
  // Measured from the order's request time, so the wait before a rider was assigned is part of it.
  row.add("assignPickupSeconds", done ? secondsBetween(o["requestDt"].asString(), o["pickupCompleteDt"].asString()) : 0);
  row.add("pickupCompleteSeconds",
          done ? secondsBetween(o["pickupRequestDt"].asString(), o["pickupCompleteDt"].asString()) : 0);
  row.add("deliveryCompleteSeconds",
          done ? secondsBetween(o["pickupCompleteDt"].asString(), o["deliveryCompleteDt"].asString()) : 0);
}

// The distance of an order that was not completed counts as 0, but the member is still created.
void addDistance(Row& row, const JsonValue& o) { row.add("completeDistance", completed(o) ? o["distance"].asInt() : 0); }

// The whole fee goes to either the inner or the share member, the other getting 0: a completed
// share order with a fee of 4000 adds 0 and 4000. The net fees follow the same split and appear
// only with `withNet`, as on the rider rows.
void addFees(Row& row, const JsonValue& o, bool withNet) {
  const bool done = completed(o);
  const bool share = o["shareYn"].asBool();
  const double fee = done ? o["deliveryFee"].asDouble() : 0, net = done ? o["deliveryNetFee"].asDouble() : 0;
  row.add("completeInnerDeliveryFee", share ? 0 : fee);
  row.add("completeShareDeliveryFee", share ? fee : 0);
  if (withNet) {
    row.add("completeInnerDeliveryNetFee", share ? 0 : net);
    row.add("completeShareDeliveryNetFee", share ? net : 0);
  }
}

// A missing or empty list means no restriction, so it lets every code through.
bool listed(const JsonValue& codes, const std::string& code) {
  if (!codes.isArray() || codes.size() == 0) return true;
  return std::any_of(codes.items().begin(), codes.items().end(), [&](const JsonValue& c) { return c.asString() == code; });
}

}  // namespace

// The order-based handlers share one path: ordersOf picks the orders, the handler narrows them and
// sums them into Rows, and `answer` writes the rows out. Nothing is stored between requests, so an
// order's change of status shows in the next answer.
void installTotals(const Kit& kit) {
  const std::vector<JsonValue> reports = listOf(readFile(kit.st->folder, "totals.json"), "insurance", "totals.json");
  StandIn& server = *kit.server;
  const std::shared_ptr<DemoAgency::State> st = kit.st;

  // The orders of the asked period in the session's tree, placeholders filled.
  auto ordersOf = [kit, st](const ReceivedPacket& request, int staffNo) {
    const JsonValue& q = request.body();
    // The tree starts at the session's own company. A company number in the request is applied
    // later by the handlers and can only narrow this set.
    const long long root = st->staffCompany(staffNo);
    const std::string from = q["searchFromDate"].asString(), to = q["searchToDate"].asString();
    std::vector<JsonValue> orders;
    {
      // The orders are copied under the lock, and the filling and filtering work on the copy, so
      // the lock is not held during them.
      std::lock_guard<std::mutex> lock(st->mutex);
      orders = st->orders;
    }
    std::vector<JsonValue> found;
    for (JsonValue& o : orders) {
      // Has to come before the date is read, since a stored date may still be a placeholder.
      o = kit.fill(std::move(o), false);
      // The first ten characters are the day, "yyyy-MM-dd". Days compare correctly as text, and
      // without the time an order late on the last day of the period is still inside it. An empty
      // bound leaves that side open.
      const std::string day = o["requestDt"].asString().substr(0, 10);
      if (!st->inTree(o["companyNo"].asInt(), root) || (!from.empty() && day < from) || (!to.empty() && day > to))
        continue;
      found.push_back(std::move(o));
    }
    return found;
  };
  // A row's date: the order's day, or "" when summed over the period.
  auto dayOf = [](const ReceivedPacket& request, const JsonValue& o) {
    // The date is part of the row key, so the empty text is what makes the orders of different
    // days fall into one row.
    return request.body()["sumYn"].asBool() ? std::string() : o["requestDt"].asString().substr(0, 10);
  };
  // An unknown company gives an empty name, not an error.
  auto companyName = [st](long long no) {
    const JsonValue* c = st->byNo(st->companies, no);
    return c ? (*c)["name"].asString() : std::string();
  };
  auto answer = [kit](const Rows& rows) {
    JsonValue body = JsonValue::object();
    // The same integer list serves the different kinds of rows; a name that a row does not have
    // has no effect.
    body.add("list", rows.list(integerMembers));
    return kit.serve(std::move(body));
  };

  server.handle("TOTAL_COMPANY_PARTNER_LIST_REQUEST",
                kit.session([ordersOf, dayOf, answer](const ReceivedPacket& request, int staffNo) {
                  const JsonValue& q = request.body();
                  Rows rows;
                  for (const JsonValue& o : ordersOf(request, staffNo)) {
                    // 0 or less in the request means no restriction, here and in the other
                    // filters.
                    if (q["companyNo"].asInt() > 0 && o["companyNo"].asInt() != q["companyNo"].asInt()) continue;
                    if (!listed(q["partnerCodes"], o["partnerCode"].asString())) continue;
                    const std::string date = dayOf(request, o);
                    // One row per date, company and partner. The separator keeps neighbouring
                    // numbers apart: without it, 1 and 23 would read like 12 and 3.
                    Row& row = rows.at(date + "|" + std::to_string(o["companyNo"].asInt()) + "|" + o["partnerCode"].asString(), [&] {
                      JsonValue head = JsonValue::object();
                      head.add("date", text(date));
                      head.add("companyNo", number(o["companyNo"].asInt()));
                      head.add("partnerCode", text(o["partnerCode"].asString()));
                      head.add("companyName", text(o["companyName"].asString()));
                      return head;
                    });
                    const bool done = completed(o), share = o["shareYn"].asBool();
                    // Counted here and not through addOrder, since these rows have a completeCount
                    // and no payment members.
                    row.add("orderCount", 1);
                    row.add("assignCount", o["staffNo"].asInt() > 0 ? 1 : 0);
                    row.add("unassignCount", o["staffNo"].asInt() > 0 ? 0 : 1);
                    row.add("completeCount", done ? 1 : 0);
                    row.add("completeInnerCount", done && !share ? 1 : 0);
                    row.add("completeShareCount", done && share ? 1 : 0);
                    row.add("cancelCompanyCount", o["processStatusCode"].asString() == "CR" ? 1 : 0);
                    row.add("cancelShopCount", o["processStatusCode"].asString() == "SR" ? 1 : 0);
                    addFees(row, o, false);
                  }
                  return answer(rows);
                }));

  server.handle("TOTAL_STAFF_LIST_REQUEST",
                kit.session([ordersOf, dayOf, answer, st](const ReceivedPacket& request, int staffNo) {
                  const JsonValue& q = request.body();
                  Rows rows;
                  for (const JsonValue& o : ordersOf(request, staffNo)) {
                    const long long rider = o["staffNo"].asInt();
                    // Orders without a rider are left out, so in this list assignCount equals
                    // orderCount and unassignCount stays 0.
                    if (rider <= 0 || (q["staffNo"].asInt() > 0 && rider != q["staffNo"].asInt())) continue;
                    // Compares the rider's company and not the order's: an order of another
                    // company delivered by this company's rider counts here.
                    if (q["companyNo"].asInt() > 0 && st->staffCompany(static_cast<int>(rider)) != q["companyNo"].asInt())
                      continue;
                    const std::string date = dayOf(request, o);
                    // The rider and the date alone make the row, so orders from several companies
                    // are summed together for one rider.
                    Row& row = rows.at(date + "|" + std::to_string(rider), [&] {
                      JsonValue head = JsonValue::object();
                      head.add("date", text(date));
                      head.add("staffNo", number(rider));
                      head.add("companyNo", number(st->staffCompany(static_cast<int>(rider))));
                      head.add("staffName", text(o["staffName"].asString()));
                      return head;
                    });
                    addOrder(row, o, false);
                    addDistance(row, o);
                    // Only the rider rows ask for the net fees as well.
                    addFees(row, o, true);
                    addTimes(row, o);
                  }
                  return answer(rows);
                }));

  server.handle("TOTAL_SHOP_LIST_REQUEST",
                kit.session([ordersOf, dayOf, answer](const ReceivedPacket& request, int staffNo) {
                  const JsonValue& q = request.body();
                  Rows rows;
                  for (const JsonValue& o : ordersOf(request, staffNo)) {
                    const long long shop = o["shopNo"].asInt();
                    if (q["shopNo"].asInt() > 0 && shop != q["shopNo"].asInt()) continue;
                    // Here the order's company decides, unlike the rider list, which goes by the
                    // rider's company.
                    if (q["companyNo"].asInt() > 0 && o["companyNo"].asInt() != q["companyNo"].asInt()) continue;
                    const std::string date = dayOf(request, o);
                    // The company in the head is that of the first order found for the shop and
                    // date; it is not part of the key.
                    Row& row = rows.at(date + "|" + std::to_string(shop), [&] {
                      JsonValue head = JsonValue::object();
                      head.add("date", text(date));
                      head.add("shopNo", number(shop));
                      head.add("companyNo", number(o["companyNo"].asInt()));
                      head.add("companyName", text(o["companyName"].asString()));
                      head.add("shopName", text(o["shopName"].asString()));
                      return head;
                    });
                    // The shop rows include the two cancel counts, which the rider rows leave out.
                    addOrder(row, o, true);
                    addTimes(row, o);
                    addDistance(row, o);
                    addFees(row, o, false);
                  }
                  return answer(rows);
                }));

  // The bookings of each completed order: the shop pays the delivery fee
  // ("DF"), the rider is paid the net fee ("DNF"), the company keeps the
  // per-order fee ("CF").
  struct Booking {
    std::string kindCode;
    // In the bookings made from orders one of the three is set and the others are 0, which tells
    // whose booking it is.
    long long companyNo, staffNo, shopNo;
    std::string name;
    // fromPrice is what the party pays and toPrice what it receives; a booking made from an order
    // fills one and leaves the other 0.
    double fromPrice, toPrice;
  };
  auto bookingsOf = [companyName](const JsonValue& o) {
    std::vector<Booking> out;
    // An order that is not completed books nothing, so it adds no row to the deposit totals.
    if (!completed(o)) return out;
    // An order with deliveryFee 4000, deliveryNetFee 3500 and countFee 100 gives three bookings:
    // the shop pays 4000, the rider receives 3500 and the company receives 100.
    out.push_back({"DF", 0, 0, o["shopNo"].asInt(), o["shopName"].asString(), o["deliveryFee"].asDouble(), 0});
    out.push_back({"DNF", 0, o["staffNo"].asInt(), 0, o["staffName"].asString(), 0, o["deliveryNetFee"].asDouble()});
    out.push_back({"CF", o["companyNo"].asInt(), 0, 0, companyName(o["companyNo"].asInt()), 0, o["countFee"].asDouble()});
    return out;
  };

  // The other bookings of the history's days, per party and kind.
  const std::vector<JsonValue> ledger = listOf(readFile(kit.st->folder, "history.json"), "deposits", "history.json");

  server.handle("TOTAL_DEPOSIT_LIST_REQUEST",
                kit.session([kit, st, ordersOf, dayOf, answer, bookingsOf, ledger](const ReceivedPacket& request,
                                                                                    int staffNo) {
                  const JsonValue& q = request.body();
                  Rows rows;
                  // Used for the orders' bookings and the ledger's alike, so both pass the same
                  // filters and land in the same row when date, kind and parties agree.
                  auto sum = [&](const std::string& date, long long tranCompanyNo, const Booking& b) {
                    if (!listed(q["kindCodes"], b.kindCode)) return;
                    // These compare the booking's own party, not the order's. A companyNo
                    // therefore leaves out the shop's "DF" and the rider's "DNF", whose companyNo
                    // is 0; tranCompanyNo is the filter for the company in which the bookings were
                    // made.
                    if ((q["companyNo"].asInt() > 0 && b.companyNo != q["companyNo"].asInt()) ||
                        (q["staffNo"].asInt() > 0 && b.staffNo != q["staffNo"].asInt()) ||
                        (q["shopNo"].asInt() > 0 && b.shopNo != q["shopNo"].asInt()))
                      return;
                    Row& row = rows.at(date + "|" + b.kindCode + "|" + std::to_string(tranCompanyNo) + "|" +
                                           std::to_string(b.companyNo) + "|" + std::to_string(b.staffNo) + "|" +
                                           std::to_string(b.shopNo),
                                       [&] {
                                         JsonValue head = JsonValue::object();
                                         head.add("date", text(date));
                                         head.add("tranCompanyNo", number(tranCompanyNo));
                                         head.add("companyNo", number(b.companyNo));
                                         head.add("staffNo", number(b.staffNo));
                                         head.add("shopNo", number(b.shopNo));
                                         head.add("name", text(b.name));
                                         head.add("kindCode", text(b.kindCode));
                                         return head;
                                       });
                    row.add("fromPrice", b.fromPrice);
                    row.add("toPrice", b.toPrice);
                    // Adds nothing to the sum, but gives the row its defaultFee member.
                    row.add("defaultFee", 0);
                  };
                  for (const JsonValue& o : ordersOf(request, staffNo)) {
                    if (q["tranCompanyNo"].asInt() > 0 && o["companyNo"].asInt() != q["tranCompanyNo"].asInt()) continue;
                    // One completed order can feed three rows, one for each kind of booking.
                    for (const Booking& b : bookingsOf(o)) sum(dayOf(request, o), o["companyNo"].asInt(), b);
                  }
                  const long long root = st->staffCompany(staffNo);
                  const std::string from = q["searchFromDate"].asString(), to = q["searchToDate"].asString();
                  // The ledger does not pass through ordersOf, so the period, the tree and the
                  // tranCompanyNo filter are applied again here, with the same inclusive bounds.
                  for (const JsonValue& stored : ledger) {
                    const JsonValue e = kit.fill(stored, false);
                    const long long tranCompanyNo = e["tranCompanyNo"].asInt();
                    const std::string day = e["date"].asString().substr(0, 10);
                    if (!st->inTree(tranCompanyNo, root) || (!from.empty() && day < from) || (!to.empty() && day > to) ||
                        (q["tranCompanyNo"].asInt() > 0 && tranCompanyNo != q["tranCompanyNo"].asInt()))
                      continue;
                    // Has to give the same date text as dayOf does for orders, or ledger entries
                    // and orders of one day would end up in separate rows.
                    sum(q["sumYn"].asBool() ? std::string() : day, tranCompanyNo,
                        {e["kindCode"].asString(), e["companyNo"].asInt(), e["staffNo"].asInt(), e["shopNo"].asInt(),
                         e["name"].asString(), e["fromPrice"].asDouble(), e["toPrice"].asDouble()});
                  }
                  return answer(rows);
                }));

  // The deposit statistics: one line per booking between two parties, with
  // its count; summed over the period with sumYn, over the parties' kinds
  // too with sumKindYn.
  server.handle("TOTAL_DEPOSIT_LOG_LIST_REQUEST",
                kit.session([ordersOf, answer, companyName](const ReceivedPacket& request, int staffNo) {
                  const JsonValue& q = request.body();
                  Rows rows;
                  for (const JsonValue& o : ordersOf(request, staffNo)) {
                    // Only completed orders make lines, as with the bookings of the deposit
                    // totals.
                    if (!completed(o)) continue;
                    struct Side {
                      // The number that is not 0 says what the party is. The partner has none of
                      // the three and is known by its partnerCode.
                      long long companyNo, staffNo, shopNo;
                      std::string name;
                      std::string partnerCode;
                      std::string juminNo;  // plainly fake, for riders only
                    };
                    const Side shop{0, 0, o["shopNo"].asInt(), o["shopName"].asString(), "", ""};
                    const Side company{o["companyNo"].asInt(), 0, 0, companyName(o["companyNo"].asInt()), "", ""};
                    // Adding 100 and cutting the first digit pads the last two digits of the staff
                    // number: 7 gives 107 and then "07", so the text ends in "0000007"; 123 gives
                    // 123 and then "23".
                    const Side rider{0, o["staffNo"].asInt(), 0, o["staffName"].asString(), "",
                                     "000000-00000" + std::to_string(100 + o["staffNo"].asInt() % 100).substr(1)};
                    const Side partner{0, 0, 0, "데모앱", o["partnerCode"].asString(), ""};
                    struct Line {
                      Side from, to;
                      std::string kindCode;
                      double price;
                    };
                    // Three lines per order: the shop to the company, the company to the rider,
                    // and the partner to the company. The last has a fixed price of 200 and does
                    // not depend on the order's fees.
                    for (const Line& l : {Line{shop, company, "DF", o["deliveryFee"].asDouble()},
                                          Line{company, rider, "DNF", o["deliveryNetFee"].asDouble()},
                                          Line{partner, company, "CPF", 200.0}}) {
                      // An order without a partner code has no partner to charge, so its third
                      // line is dropped.
                      if (l.kindCode == "CPF" && l.from.partnerCode.empty()) continue;
                      if (!listed(q["kindCodes"], l.kindCode)) continue;
                      // Looks at both ends of the line, so a party is found whether it pays or
                      // receives. The member pointer lets one test serve the three numbers.
                      auto touches = [&](const char* key, long long Side::*member) {
                        return q[key].asInt() <= 0 || l.from.*member == q[key].asInt() || l.to.*member == q[key].asInt();
                      };
                      // The filters have to hold together. A staffNo leaves only "DNF" and a
                      // shopNo only "DF", so asking for both finds nothing, as no line joins a
                      // rider and a shop.
                      if (!touches("companyNo", &Side::companyNo) || !touches("staffNo", &Side::staffNo) ||
                          !touches("shopNo", &Side::shopNo))
                        continue;
                      const std::string date = q["sumYn"].asBool() ? std::string() : o["requestDt"].asString().substr(0, 10);
                      // With sumKindYn the kind is blank in both the key and the head. The parties
                      // stay in the key, so lines between different parties are still separate
                      // rows.
                      const std::string kind = q["sumKindYn"].asBool() ? std::string() : l.kindCode;
                      auto sideKey = [](const Side& s) {
                        return std::to_string(s.companyNo) + "/" + std::to_string(s.staffNo) + "/" + std::to_string(s.shopNo);
                      };
                      // The direction is part of the key: the paying side comes first, so money
                      // from a to b is not summed with money from b to a.
                      Row& row = rows.at(date + "|" + kind + "|" + sideKey(l.from) + "|" + sideKey(l.to), [&] {
                        JsonValue head = JsonValue::object();
                        head.add("date", text(date));
                        // Writes the same ten members for each side, first with the prefix "from"
                        // and then with "to".
                        for (const auto& [prefix, side] : {std::pair<std::string, const Side*>{"from", &l.from},
                                                           std::pair<std::string, const Side*>{"to", &l.to}}) {
                          head.add(prefix + "PartnerCode", text(side->partnerCode));
                          head.add(prefix + "CompanyNo", number(side->companyNo));
                          head.add(prefix + "StaffNo", number(side->staffNo));
                          head.add(prefix + "ShopNo", number(side->shopNo));
                          head.add(prefix + "RegistrationNo", text(""));
                          head.add(prefix + "RegistrationSubNo", text(""));
                          head.add(prefix + "BusinessName", text(side->name));
                          head.add(prefix + "Name", text(side->name));
                          head.add(prefix + "JuminNo", text(side->juminNo));
                          head.add(prefix + "JuminName", text(""));
                        }
                        head.add("kindCode", text(kind));
                        return head;
                      });
                      row.add("price", l.price);
                      // The price is the supply cost plus a tenth of it, so 3300 gives 3000.
                      // Rounding waits until the row is written: three lines of 200 give 545.45,
                      // not three times 181.82.
                      row.add("supplyCost", l.price / 1.1);
                      row.add("count", 1);
                    }
                  }
                  return answer(rows);
                }));

  // The report of the asked quarter: the quarter's summary, then its lists
  // as they are (no field cipher on them).
  server.handle("INSURANCE_LIST_REQUEST", kit.session([kit, st, reports](const ReceivedPacket& request, int) {
                  // Asked for by quarterNo alone; the first report with that number answers, and
                  // if there is none the request gets noData.
                  const long long quarterNo = request.body()["quarterNo"].asInt();
                  for (const JsonValue& report : reports) {
                    if (report["quarterNo"].asInt() != quarterNo) continue;
                    JsonValue body = JsonValue::object();
                    body.add("quarter", kit.fill(st->companySummary(quarterNo), true));
                    for (const char* list : {"directList", "directShareList", "branchList", "branchShareList"})
                      body.add(list, kit.fill(report[list], false));
                    // Answered directly and not through kit.serve, which the other lists use, so
                    // that the lists stay as filled above.
                    return Answer::ok(Body::of(std::move(body)));
                  }
                  return kit.noData;
                }));
  server.handle("INSURANCE_SEND_REQUEST", kit.session([kit, reports](const ReceivedPacket& request, int) {
                  // Sending only checks that the quarter has a report and answers with an empty
                  // object; nothing is kept, so it can be repeated with the same result.
                  for (const JsonValue& report : reports)
                    if (report["quarterNo"].asInt() == request.body()["quarterNo"].asInt())
                      return Answer::ok(Body::object());
                  return kit.noData;
                }));
}

}  // namespace demo
}  // namespace standin
