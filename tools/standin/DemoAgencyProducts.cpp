// The demo agency's catalogue and standing charges (products.json): products
// the demo parties sell one another and the orders placed for them, paid with
// the demo deposit password of deposits.json and an OTP number; costs of the
// three kinds and their bookings. Edits are kept in memory for the run; new
// records get new numbers.

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// Keeps a demo catalogue in memory and answers the server's product, order and cost requests from
// it. At start the records are read from the JSON files and checked against the kit's parties; any
// fault throws before a handler is registered. After that, a request passes the kit's session
// wrapper, takes the one mutex of the shared state, and runs a routine that looks up, filters or
// changes records. Orders and costs are stored in the shape in which they are served, while
// products are turned into records on each request. Nothing is written back to the files.
constexpr const char* dataFile = "products.json";

// Formats with 15 significant digits, which hides binary rounding: 0.1 + 0.2 comes out as 0.3, and
// 1500.0 as 1500 without a decimal point.
JsonValue number(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.15g", value);
  return JsonValue::number(digits);
}
JsonValue integer(long long value) { return JsonValue::number(std::to_string(value)); }
JsonValue text(std::string value) { return JsonValue::string(std::move(value)); }

std::string nowText() { return Clock::now().toString("yyyy-MM-dd HH:mm:ss").toStdString(); }

// Whether `value` holds `part` (an empty part is in every text).
bool holds(const std::string& value, const std::string& part) { return value.find(part) != std::string::npos; }

// Whether the array `list` of the body is empty or names `value`.
bool allowed(const JsonValue& list, const std::string& value) {
  // An empty list means no filter, so callers that must tell "no filter" from "matched" have to
  // test the size themselves, as costMatches does.
  if (list.size() == 0) return true;
  return std::any_of(list.items().begin(), list.items().end(), [&](const JsonValue& v) { return v.asString() == value; });
}

// `at` within the body's bounds, each compared over its own length, so that a
// date bound takes the whole day.
bool within(const std::string& at, const std::string& from, const std::string& to) {
  // Cutting `at` to the bound's length makes a short bound cover its whole period. With `to` =
  // "2024-05-03", the time "2024-05-03 14:00:00" is cut to "2024-05-03" and passes; uncut, it
  // would sort after the bound and be dropped. An empty `at` fails any `from` bound but passes a
  // `to` bound.
  if (!from.empty() && at.substr(0, from.size()) < from) return false;
  if (!to.empty() && at.substr(0, to.size()) > to) return false;
  return true;
}

// The list sorted by the body's `order` member ("DESC": backwards); unsorted without one.
void sortByRequest(std::vector<JsonValue>& list, const JsonValue& body) {
  // The key is looked up in the served records, so it must be a top-level member of those and not
  // a field name of TProduct.
  const std::string key = body["order"].asString();
  if (key.empty()) return;
  const bool desc = body["direction"].asString() == "DESC";
  std::stable_sort(list.begin(), list.end(), [&](const JsonValue& a, const JsonValue& b) {
    // Descending order swaps the operands instead of reversing the result, so records with equal
    // keys keep their earlier order in both directions.
    const JsonValue& x = desc ? b[key] : a[key];
    const JsonValue& y = desc ? a[key] : b[key];
    // Numbers are compared by value when both sides are numbers, so 9 comes before 10; as text,
    // "10" would come before "9".
    if (x.isNumber() && y.isNumber()) return x.asDouble() < y.asDouble();
    return x.asString() < y.asString();
  });
}

// The parties a search names: every one of partnerCode, companyNo, staffNo
// and shopNo that is set.
std::set<std::string> namedParties(const JsonValue& body) {
  // Each set member becomes a party of its own, not one combined party. A body with companyNo 3
  // and staffNo 7 gives two keys, and a record matching either one is found. An empty set means
  // that no party was named, which the searches treat as a case of its own.
  std::set<std::string> keys;
  if (!body["partnerCode"].asString().empty()) keys.insert(TParty{body["partnerCode"].asString()}.key());
  if (body["companyNo"].asInt() > 0) keys.insert(TParty{"", body["companyNo"].asInt()}.key());
  if (body["staffNo"].asInt() > 0) keys.insert(TParty{"", 0, body["staffNo"].asInt()}.key());
  if (body["shopNo"].asInt() > 0) keys.insert(TParty{"", 0, 0, body["shopNo"].asInt()}.key());
  return keys;
}

// A product as it is kept, with the seller as a party and not as a served reference. productRecord
// builds the served form, so an edit here shows in the next answer.
struct TProduct {
  long long no = 0;
  std::string name;
  double price = 0;
  bool taxYn = false;
  bool enabledYn = false;
  TParty seller;
};

// The data behind all handlers, held through a shared pointer so that copies of TCatalogue work on
// the same lists. Once the handlers are installed, it is read and changed only with `mutex` held.
struct TProductState {
  std::mutex mutex;
  std::string password;  // the demo deposit password
  std::vector<TProduct> products;
  std::vector<JsonValue> orders;  // served records
  std::vector<JsonValue> costs;   // served records
  std::vector<JsonValue> logs;    // bookings as given, with their costNo
  // The three counters hold the highest number in use, not the next free one; they are incremented
  // before a new record takes its number.
  long long nextProduct = 0;
  long long nextOrder = 0;
  long long nextCost = 0;
};

// Loads the state, registers the handlers and holds their routines. Copies are cheap and share one
// state, which install() relies on.
class TCatalogue {
 public:
  explicit TCatalogue(const Kit& kit) : kit_(kit), st_(std::make_shared<TProductState>()) {}

  // The order of the sections matters: orders look up their product and bookings look up their
  // cost, so products and costs must be loaded first. Throws std::runtime_error on the first
  // record that refers to something unknown.
  void load() {
    const JsonValue file = readFile(kit_.st->folder, dataFile);
    st_->password = readFile(kit_.st->folder, "deposits.json")["depositPassword"].asString();
    if (st_->password.empty()) throw std::runtime_error("demo data: deposits.json has no depositPassword");
    // The business day is read once, so that the records of all sections are filled from the same
    // day even if it changes during the load.
    const QDate day = businessDay();
    const auto list = [&](const char* key) {
      std::vector<JsonValue> records = listOf(file, key, dataFile);
      for (JsonValue& r : records) fillDays(r, day);
      return records;
    };
    for (const JsonValue& p : list("products")) {
      TProduct product{p["no"].asInt(), p["name"].asString(), p["price"].asDouble(), p["taxYn"].asBool(),
                       p["enabledYn"].asBool(), TParty::of(p, "", true)};
      if (!known(product.seller)) fail("a product names an unknown seller");
      // Keeps the maximum, since the file need not be sorted: numbers 4, 9 and 7 leave 9 here, and
      // the first product created gets 10.
      st_->nextProduct = std::max(st_->nextProduct, product.no);
      st_->products.push_back(std::move(product));
    }
    for (const JsonValue& o : list("productOrders")) {
      // The pointer leads into the products vector. It stays valid because no product is added
      // while orders are loaded.
      const TProduct* product = productOf(o["productNo"].asInt());
      const TParty buyer = TParty::of(o, "buy", true);
      if (!product || !known(buyer)) fail("a product order names an unknown product or buyer");
      // Name, price and tax of the order are taken from the product, so such members in the file's
      // order record have no effect.
      st_->orders.push_back(orderRecord(o["no"].asInt(), *product, buyer, o));
      st_->nextOrder = std::max(st_->nextOrder, o["no"].asInt());
    }
    for (const JsonValue& c : list("costs")) {
      if (!known(TParty::of(c, "from", true)) || !known(TParty::of(c, "to", true)))
        fail("a cost names an unknown party");
      st_->costs.push_back(costRecord(c["no"].asInt(), c, c["createdDt"].asString()));
      st_->nextCost = std::max(st_->nextCost, c["no"].asInt());
    }
    for (const JsonValue& l : list("costLogs")) {
      if (!costOf(l["costNo"].asInt())) fail("a cost booking names an unknown cost");
      st_->logs.push_back(l);
    }
    // Dates are compared as text, which is chronological for year-month-day dates. The stable sort
    // keeps bookings of one day in file order, and searches without an `order` member answer in
    // this sequence.
    std::stable_sort(st_->logs.begin(), st_->logs.end(), [](const JsonValue& a, const JsonValue& b) {
      return a["date"].asString() < b["date"].asString();
    });
  }

  // The handlers outlive the TCatalogue on which this is called. They therefore capture a shared
  // copy, which keeps the kit and the loaded state alive as long as a handler exists.
  void install() {
    StandIn& server = *kit_.server;
    auto self = std::make_shared<TCatalogue>(*this);
    // Wraps a member routine as a handler for one request code. The lock is held for the whole
    // routine, so the pointers it gets from productOf or recordOf cannot be invalidated by another
    // request. The routines must not lock the mutex again, as std::mutex is not recursive.
    const auto serve = [&](const char* code, Answer (TCatalogue::*routine)(const ReceivedPacket&, int)) {
      server.handle(code, kit_.session([self, routine](const ReceivedPacket& r, int staffNo) {
                      std::lock_guard<std::mutex> lock(self->st_->mutex);
                      return ((*self).*routine)(r, staffNo);
                    }));
    };
    serve("PRODUCT_INFO_REQUEST", &TCatalogue::productInfo);
    serve("PRODUCT_SEARCH_REQUEST", &TCatalogue::productSearch);
    serve("PRODUCT_CREATE_REQUEST", &TCatalogue::productCreate);
    serve("PRODUCT_EDIT_REQUEST", &TCatalogue::productEdit);
    serve("PRODUCT_ORDER_INFO_REQUEST", &TCatalogue::orderInfo);
    serve("PRODUCT_ORDER_SEARCH_REQUEST", &TCatalogue::orderSearch);
    serve("PRODUCT_ORDER_REQUEST", &TCatalogue::order);
    serve("PRODUCT_ORDER_CHANGE_REQUEST", &TCatalogue::orderChange);
    serve("PRODUCT_ORDER_CANCEL_REQUEST", &TCatalogue::orderCancel);
    serve("COST_CREATE_REQUEST", &TCatalogue::costCreate);
    serve("COST_EDIT_REQUEST", &TCatalogue::costEdit);
    serve("COST_INFO_REQUEST", &TCatalogue::costInfo);
    serve("COST_SEARCH_REQUEST", &TCatalogue::costSearch);
    serve("COST_LOG_SEARCH_REQUEST", &TCatalogue::costLogSearch);
  }

 private:
  // Answers absent members and unusable ones alike, for example an order with `ea` 0 or a cost
  // that ends before it begins.
  static Answer missing() { return Answer::fail("0003", "필수 정보가 입력되지 않았습니다."); }
  static Answer wrongPassword() { return Answer::fail("0002", "예치금 비밀번호가 일치하지 않습니다."); }
  static Answer unverified() { return Answer::fail("1013", "2차 인증이 필요합니다."); }
  // Used only while loading, and not to be confused with Answer::fail, which makes a reply. As it
  // never returns, load() can use a pointer right after the check that called it.
  [[noreturn]] static void fail(const std::string& what) {
    throw std::runtime_error(std::string("demo data: ") + dataFile + ": " + what);
  }

  // Tests for an empty party before the lookup, so a body that names no party counts as unknown.
  bool known(const TParty& p) const { return !p.empty() && kit_.st->partyRecord(p) != nullptr; }
  // The body carries the password enciphered; the server deciphers it, and the plain result is
  // compared with the one loaded from deposits.json.
  bool passwordMatches(const JsonValue& body) const {
    return kit_.server->decipher(body["depositPwd"].asString()) == st_->password;
  }
  // Whether the company of a party is in the tree of the session's company.
  bool inSessionTree(const TParty& p, int staffNo) const {
    // A party without a company gives a number that is not positive and is outside every tree.
    const long long company = kit_.st->partyCompany(p);
    return company > 0 && kit_.st->inTree(company, kit_.st->staffCompany(staffNo));
  }

  // Returns a pointer into the vector, or null if there is no such number. It must not be kept
  // across a push_back, which can move the elements.
  TProduct* productOf(long long no) {
    for (TProduct& p : st_->products)
      if (p.no == no) return &p;
    return nullptr;
  }
  // Works for orders and costs alike, since both are stored as records with a `no` member. The
  // pointer has the same limit as that of productOf: adding to the list can invalidate it.
  JsonValue* recordOf(std::vector<JsonValue>& list, long long no) {
    for (JsonValue& r : list)
      if (r["no"].asInt() == no) return &r;
    return nullptr;
  }
  JsonValue* costOf(long long no) { return recordOf(st_->costs, no); }

  // The seller's reference: the one object of its kind, as the short readers read it.
  JsonValue sellerOf(const TParty& p) const {
    // The record may be null; name and id are then served as empty text and connectedYn as false.
    const JsonValue* r = kit_.st->partyRecord(p);
    const std::string name = r ? (*r)["name"].asString() : std::string();
    JsonValue ref = JsonValue::object();
    if (!p.partnerCode.empty()) {
      ref.add("code", text(p.partnerCode));
      ref.add("name", text(name));
      return ref;
    }
    // The sum stands for "whichever is set" and is right only while just one of the three is not
    // zero: staffNo 12 with the others 0 gives 12.
    ref.add("no", integer(p.companyNo + p.staffNo + p.shopNo));
    if (p.companyNo > 0) {
      ref.add("name", text(name));
      return ref;
    }
    ref.add("id", text(r ? (*r)["id"].asString() : std::string()));
    ref.add("name", text(name));
    // Only a staff seller carries connectedYn; a shop goes straight on to the count.
    if (p.staffNo > 0) ref.add("connectedYn", JsonValue::boolean(r && (*r)["connectedYn"].asBool()));
    ref.add("connectedCount", integer(0));
    return ref;
  }
  // Tests the kinds in the same order as sellerOf, so that the member's name fits the object
  // stored under it. "shop" is the fallback for an empty party too, which load() and productCreate
  // keep out by checking known().
  static const char* sellerKey(const TParty& p) {
    if (!p.partnerCode.empty()) return "partner";
    if (p.companyNo > 0) return "company";
    return p.staffNo > 0 ? "staff" : "shop";
  }

  JsonValue productRecord(const TProduct& p) const {
    JsonValue out = JsonValue::object();
    out.add("no", integer(p.no));
    out.add("name", text(p.name));
    out.add("price", number(p.price));
    out.add("taxYn", JsonValue::boolean(p.taxYn));
    out.add("enabledYn", JsonValue::boolean(p.enabledYn));
    out.add(sellerKey(p.seller), sellerOf(p.seller));
    return out;
  }

  // One side of a sale or cost under `prefix`: the four party members and the name.
  void addParty(JsonValue& out, const std::string& prefix, const TParty& p) const {
    // The prefix makes the member names, so "sell" gives sellPartnerCode, sellCompanyNo and so on.
    // partyOf reads a side back with the same prefix, and the searches depend on that.
    out.add(prefix + "PartnerCode", text(p.partnerCode));
    out.add(prefix + "CompanyNo", integer(p.companyNo));
    out.add(prefix + "StaffNo", integer(p.staffNo));
    out.add(prefix + "ShopNo", integer(p.shopNo));
    out.add(prefix + "Name", text(kit_.st->partyName(p)));
  }

  // orderChange has its own list that repeats these keys, so a new address member has to be added
  // in both places.
  static constexpr const char* addressKeys[] = {"address", "addressBunji", "addressDetail", "addressStreet",
                                                "addressBuilding"};

  // A product order of `ea` of the product: unit price and tax, totals, and
  // the given dates, invoice, delivery address and memo.
  JsonValue orderRecord(long long no, const TProduct& product, const TParty& buyer, const JsonValue& given) const {
    // Worked example: a price of 12000 with taxYn set and `ea` 3 gives tax 1200, totalPrice 36000
    // and totalTax 3600. The values are copied into the order, so a later productEdit leaves
    // placed orders as they were.
    const long long ea = given["ea"].asInt();
    const double tax = product.taxYn ? product.price / 10 : 0;
    JsonValue out = JsonValue::object();
    out.add("no", integer(no));
    addParty(out, "sell", product.seller);
    addParty(out, "buy", buyer);
    out.add("productNo", integer(product.no));
    out.add("productName", text(product.name));
    out.add("ea", integer(ea));
    out.add("price", number(product.price));
    out.add("tax", number(tax));
    out.add("totalPrice", number(product.price * ea));
    out.add("totalTax", number(tax * ea));
    // These members are added whatever `given` holds, as empty text if need be. orderChange and
    // orderCancel write through find() without a null check and rely on them being there.
    for (const char* key : {"payDt", "shipDt", "cancelDt", "invoiceNo"}) out.add(key, text(given[key].asString()));
    for (const char* key : addressKeys) out.add(key, text(given[key].asString()));
    out.add("lng", number(given["lng"].asDouble()));
    out.add("lat", number(given["lat"].asDouble()));
    out.add("memo", text(given["memo"].asString()));
    return out;
  }

  // A cost with every member in order, from a data record or a create body.
  JsonValue costRecord(long long no, const JsonValue& given, const std::string& createdDt) const {
    const TParty from = TParty::of(given, "from", true);
    const TParty to = TParty::of(given, "to", true);
    const TParty call = TParty::of(given, "call");
    JsonValue out = JsonValue::object();
    // Both company numbers are derived from the parties and not taken from `given`, so they agree
    // with the sides that costMatches compares.
    out.add("tranFromCompanyNo", integer(kit_.st->partyCompany(from)));
    out.add("tranToCompanyNo", integer(kit_.st->partyCompany(to)));
    addParty(out, "from", from);
    addParty(out, "to", to);
    out.add("beginDate", text(given["beginDate"].asString()));
    out.add("endDate", text(given["endDate"].asString()));
    // The reference points into `out`, so the array is filled before the next member is added.
    JsonValue& days = out.add("baseDates", JsonValue::array());
    for (const JsonValue& d : given["baseDates"].items()) days.push(integer(d.asInt()));
    out.add("callCompanyNo", integer(call.companyNo));
    out.add("callStaffNo", integer(call.staffNo));
    out.add("callShopNo", integer(call.shopNo));
    // The call party is optional; without one the name is left empty and no lookup is made.
    out.add("callName", text(call.empty() ? std::string() : kit_.st->partyName(call)));
    out.add("no", integer(no));
    out.add("name", text(given["name"].asString()));
    out.add("kindCode", text(given["kindCode"].asString()));
    out.add("price", number(given["price"].asDouble()));
    out.add("taxYn", JsonValue::boolean(given["taxYn"].asBool()));
    out.add("readyPrice", number(given["readyPrice"].asDouble()));
    out.add("readyTax", number(given["readyTax"].asDouble()));
    out.add("statusCode", text(given["statusCode"].asString()));
    // Comes from the caller and not from `given`: load() passes the file's value and costCreate
    // the current time, so a createdDt in a request is ignored.
    out.add("createdDt", text(createdDt));
    return out;
  }

  static TParty partyOf(const JsonValue& record, const std::string& prefix) {
    return TParty::of(record, prefix, true);
  }
  // Whether a side of a record is one of the named parties.
  static bool named(const std::set<std::string>& parties, const JsonValue& record, const std::string& prefix) {
    // Compares keys, the same form that namedParties puts into the set.
    return parties.count(partyOf(record, prefix).key()) > 0;
  }

  // --- products

  Answer productInfo(const ReceivedPacket& request, int) {
    const TProduct* p = productOf(request.body()["no"].asInt());
    return p ? kit_.serve(productRecord(*p)) : kit_.noData;
  }

  // Filters that are not set let everything through: number 0, empty name, no party. Unlike the
  // order and cost searches, this one does not fall back to the session's company tree.
  Answer productSearch(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    const std::set<std::string> parties = namedParties(body);
    std::vector<JsonValue> found;
    for (const TProduct& p : st_->products) {
      if (body["no"].asInt() > 0 && p.no != body["no"].asInt()) continue;
      if (!holds(p.name, body["name"].asString())) continue;
      if (!parties.empty() && !parties.count(p.seller.key())) continue;
      // The type test tells "not asked" from "asked for false"; without it, a search that leaves
      // out enabledYn could not return both kinds.
      if (body["enabledYn"].isBool() && p.enabledYn != body["enabledYn"].asBool()) continue;
      found.push_back(productRecord(p));
    }
    sortByRequest(found, body);
    return kit_.serve(kit_.listBody(request, found));
  }

  // The number is taken before the checks and given back on refusal. With 9 as the highest, the
  // new product holds 10, and a refusal sets the counter back to 9. The lock keeps other requests
  // from seeing the step in between.
  Answer productCreate(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    TProduct p{++st_->nextProduct,       body["name"].asString(),      body["price"].asDouble(),
               body["taxYn"].asBool(),   body["enabledYn"].asBool(), TParty::of(body, "", true)};
    if (!known(p.seller) || p.name.empty()) {
      --st_->nextProduct;
      return missing();
    }
    st_->products.push_back(p);
    return kit_.serve(productRecord(p));
  }

  // Replaces all four fields at once, so the body must carry the full set and not just the changed
  // ones. Number and seller stay as they are.
  Answer productEdit(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    TProduct* p = productOf(body["no"].asInt());
    if (!p) return kit_.noData;
    if (body["name"].asString().empty()) return missing();
    p->name = body["name"].asString();
    p->price = body["price"].asDouble();
    p->taxYn = body["taxYn"].asBool();
    p->enabledYn = body["enabledYn"].asBool();
    return kit_.serve(productRecord(*p));
  }

  // --- product orders

  Answer orderInfo(const ReceivedPacket& request, int) {
    const JsonValue* o = recordOf(st_->orders, request.body()["no"].asInt());
    return o ? kit_.serve(*o) : kit_.noData;
  }

  Answer orderSearch(const ReceivedPacket& request, int staffNo) {
    const JsonValue& body = request.body();
    const std::set<std::string> parties = namedParties(body);
    const JsonValue& sellYn = body["sellYn"];
    std::vector<JsonValue> found;
    for (const JsonValue& o : st_->orders) {
      // The period applies to the payment time; ship and cancel times play no part.
      if (!within(o["payDt"].asString(), body["searchFromDt"].asString(), body["searchToDt"].asString())) continue;
      if (body["no"].asInt() > 0 && o["no"].asInt() != body["no"].asInt()) continue;
      if (!holds(o["productName"].asString(), body["name"].asString())) continue;
      if (!body["invoiceNo"].asString().empty() && o["invoiceNo"].asString() != body["invoiceNo"].asString()) continue;
      if (parties.empty()) {
        // No party: the sales and purchases of the manager's company tree.
        if (!inSessionTree(partyOf(o, "sell"), staffNo) && !inSessionTree(partyOf(o, "buy"), staffNo)) continue;
      } else {
        const bool sold = named(parties, o, "sell");
        const bool bought = named(parties, o, "buy");
        // With a boolean sellYn only one side counts: true asks for orders sold by a named party,
        // false for orders bought by one. Without it, either side is enough.
        if (sellYn.isBool() ? !(sellYn.asBool() ? sold : bought) : !(sold || bought)) continue;
      }
      found.push_back(o);
    }
    sortByRequest(found, body);
    return kit_.serve(kit_.listBody(request, found));
  }

  // The first check that fails decides the answer: input, then product, then password, then OTP
  // number. The order number is taken after all of them, so a refused order leaves no gap.
  Answer order(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    const TParty buyer = TParty::of(body, "", true);
    const TProduct* product = productOf(body["productNo"].asInt());
    if (!known(buyer) || body["ea"].asInt() <= 0) return missing();
    // A disabled product is answered just like one that does not exist.
    if (!product || !product->enabledYn) return kit_.noData;
    if (!passwordMatches(body)) return wrongPassword();
    if (body["otpVerificationNo"].asInt() <= 0) return unverified();
    // The request body is const, so a copy takes the payment time, which orderRecord then reads
    // like any other given member.
    JsonValue given = body;
    given.add("payDt", text(nowText()));
    JsonValue o = orderRecord(++st_->nextOrder, *product, buyer, given);
    // The list gets a copy; the local record is then moved into the answer, so it must not be used
    // afterwards.
    st_->orders.push_back(o);
    return kit_.serve(std::move(o));
  }

  Answer orderChange(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    JsonValue* o = recordOf(st_->orders, body["no"].asInt());
    if (!o) return kit_.noData;
    // Shipping sets the time once; a change without it keeps what was shipped.
    if (body["shipYn"].asBool() && (*o)["shipDt"].asString().empty()) o->find("shipDt")->setString(nowText());
    // Each of these texts is overwritten with what the body holds, so a caller has to send the
    // unchanged ones again. Product, amounts and parties are not touched.
    for (const char* key : {"invoiceNo", "address", "addressBunji", "addressDetail", "addressStreet", "addressBuilding",
                            "memo"})
      o->find(key)->setString(body[key].asString());
    *o->find("lng") = number(body["lng"].asDouble());
    *o->find("lat") = number(body["lat"].asDouble());
    return kit_.serve(*o);
  }

  Answer orderCancel(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    JsonValue* o = recordOf(st_->orders, body["no"].asInt());
    // An order already cancelled is answered like an unknown one, before the password is looked
    // at, so its first cancel time is kept.
    if (!o || !(*o)["cancelDt"].asString().empty()) return kit_.noData;
    if (!passwordMatches(body)) return wrongPassword();
    if (body["otpVerificationNo"].asInt() <= 0) return unverified();
    // Cancelling only sets the time. The order stays in the list and is still found by the
    // searches.
    o->find("cancelDt")->setString(nowText());
    return kit_.serve(*o);
  }

  // --- costs

  // The deposit password of a cost request, checked only when one is sent.
  bool passwordAccepted(const JsonValue& body) const {
    return body["depositPwd"].asString().empty() || passwordMatches(body);
  }

  Answer costCreate(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    const TParty from = TParty::of(body, "from", true);
    const TParty to = TParty::of(body, "to", true);
    const std::string kind = body["kindCode"].asString();
    // Worked out for every kind but decisive only for "C", which needs a known call party.
    const bool callKnown = known(TParty::of(body, "call"));
    // The two sides must differ, and the kind must be "D", "B" or "C"; "B" also needs at least one
    // base date. Dates are compared as text, so an empty endDate sorts before any beginDate and is
    // refused, while an end on the begin date is accepted.
    if (!known(from) || !known(to) || from.key() == to.key() || (kind != "D" && kind != "B" && kind != "C") ||
        (kind == "C" && !callKnown) || (kind == "B" && body["baseDates"].size() == 0) ||
        body["beginDate"].asString().empty() || body["endDate"].asString() < body["beginDate"].asString() ||
        body["price"].asDouble() == 0 || body["statusCode"].asString().empty())
      return missing();
    if (!passwordAccepted(body)) return wrongPassword();
    // Takes the number only after all checks have passed, so refusals use none up.
    JsonValue c = costRecord(++st_->nextCost, body, nowText());
    st_->costs.push_back(c);
    return kit_.serve(std::move(c));
  }

  // Changes name, period, status, price and taxYn only. Parties, kind, base dates, ready amounts
  // and creation time stay as created, so the checks on them in costCreate are not repeated.
  Answer costEdit(const ReceivedPacket& request, int) {
    const JsonValue& body = request.body();
    JsonValue* c = costOf(body["no"].asInt());
    if (!c) return kit_.noData;
    if (body["beginDate"].asString().empty() || body["endDate"].asString() < body["beginDate"].asString() ||
        body["statusCode"].asString().empty())
      return missing();
    if (!passwordAccepted(body)) return wrongPassword();
    // find() is used without a null check because costRecord gives every stored cost these
    // members.
    for (const char* key : {"name", "beginDate", "endDate", "statusCode"}) c->find(key)->setString(body[key].asString());
    *c->find("price") = number(body["price"].asDouble());
    *c->find("taxYn") = JsonValue::boolean(body["taxYn"].asBool());
    return kit_.serve(*c);
  }

  Answer costInfo(const ReceivedPacket& request, int) {
    const JsonValue* c = costOf(request.body()["no"].asInt());
    return c ? kit_.serve(*c) : kit_.noData;
  }

  // Whether a cost passes the search's party and company filters; with
  // neither, the costs of the manager's company tree pass.
  bool costMatches(const JsonValue& c, const JsonValue& body, int staffNo) const {
    // The company filter narrows first: a cost must have one of the listed companies on either
    // side. Named parties must then match as well. If only companies were given, passing that test
    // is enough, and the session's tree is not consulted.
    const JsonValue& tran = body["tranCompanyNos"];
    const std::set<std::string> parties = namedParties(body);
    // The size test is needed because allowed() accepts everything for an empty list.
    if (tran.size() > 0 && !allowed(tran, c["tranFromCompanyNo"].asString()) &&
        !allowed(tran, c["tranToCompanyNo"].asString()))
      return false;
    if (!parties.empty()) return named(parties, c, "from") || named(parties, c, "to");
    if (tran.size() > 0) return true;
    return inSessionTree(partyOf(c, "from"), staffNo) || inSessionTree(partyOf(c, "to"), staffNo);
  }

  Answer costSearch(const ReceivedPacket& request, int staffNo) {
    const JsonValue& body = request.body();
    std::vector<JsonValue> found;
    for (const JsonValue& c : st_->costs) {
      if (body["no"].asInt() > 0 && c["no"].asInt() != body["no"].asInt()) continue;
      if (!holds(c["name"].asString(), body["name"].asString())) continue;
      if (!allowed(body["kindCodes"], c["kindCode"].asString())) continue;
      if (!allowed(body["statusCodes"], c["statusCode"].asString())) continue;
      // The party and company test comes last, after the plain member comparisons have sorted out
      // most mismatches without building the party set.
      if (costMatches(c, body, staffNo)) found.push_back(c);
    }
    sortByRequest(found, body);
    return kit_.serve(kit_.listBody(request, found));
  }

  // A booking as served: its members in order, with its cost's summary.
  static JsonValue logRecord(const JsonValue& given, const JsonValue& cost) {
    JsonValue out = JsonValue::object();
    out.add("no", integer(given["no"].asInt()));
    out.add("date", text(given["date"].asString()));
    // The summary is read from the cost as it stands at the time of the search, so a costEdit
    // shows in older bookings too, while the booking's own amounts below stay as loaded. The
    // reference is used up before `out` gets its next member.
    JsonValue& summary = out.add("cost", JsonValue::object());
    for (const char* key : {"no", "name", "kindCode", "price", "taxYn", "readyPrice", "readyTax", "statusCode",
                            "createdDt"})
      summary.add(key, cost[key]);
    for (const char* key : {"price", "tax", "readyPrice", "readyTax", "totalReadyPrice", "totalReadyTax"})
      out.add(key, number(given[key].asDouble()));
    for (const char* key : {"memo", "depositTranCode", "createdDt"}) out.add(key, text(given[key].asString()));
    return out;
  }

  Answer costLogSearch(const ReceivedPacket& request, int staffNo) {
    const JsonValue& body = request.body();
    std::vector<JsonValue> found;
    for (const JsonValue& l : st_->logs) {
      // Kind, parties and companies are members of the cost and not of the booking, so the cost is
      // looked up first and those filters run against it.
      const JsonValue* c = costOf(l["costNo"].asInt());
      if (!c || !within(l["date"].asString(), body["searchFromDate"].asString(), body["searchToDate"].asString()))
        continue;
      if (body["costNo"].asInt() > 0 && l["costNo"].asInt() != body["costNo"].asInt()) continue;
      if (!body["depositTranCode"].asString().empty() &&
          l["depositTranCode"].asString() != body["depositTranCode"].asString())
        continue;
      if (!allowed(body["kindCodes"], (*c)["kindCode"].asString())) continue;
      if (costMatches(*c, body, staffNo)) found.push_back(logRecord(l, *c));
    }
    // Sorts by the booking's own members, since those inside the nested cost summary are out of
    // reach for the key. Without a key the date order set up by load() remains.
    sortByRequest(found, body);
    return kit_.serve(kit_.listBody(request, found));
  }

  Kit kit_;
  // Shared between copies of the catalogue; the copy held by the handlers keeps it alive after the
  // first object is gone.
  std::shared_ptr<TProductState> st_;
};

}  // namespace

// Loading comes before installing, so no request can meet half-filled lists, and an exception from
// load() reaches the caller with no handler registered. The local object may end here because
// install() made its own copy.
void installProducts(const Kit& kit) {
  TCatalogue catalogue(kit);
  catalogue.load();
  catalogue.install();
}

}  // namespace demo
}  // namespace standin
