// The demo agency's fee tables (distance tariffs, accumulated and per-order
// management fees) and delivery regions (company polygons and the shops' own
// fees for them), read from feetables.json and regions.json. Edits are kept
// for the run; new tables, steps and regions get new numbers.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// Answers requests about a company's fee tables and delivery regions from two in-memory stores.
// installFees fills each store from its JSON file, then registers handlers that share it through a
// shared_ptr; loading therefore needs no lock, while each handler takes the store's mutex before
// it touches the records. The fee half runs one set of info, edit and remove handlers over a list
// of kinds. The region half keeps a shop's entries apart from the company regions they point to
// and joins the two when it answers.
JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }

// The member of a request body, or `fallback` when it is absent or null.
JsonValue field(const JsonValue& body, const char* key, JsonValue fallback) {
  // A sent 0 or false counts as given; only a missing or null member takes the fallback.
  const JsonValue& v = body[key];
  return v.isMissing() || v.isNull() ? fallback : v;
}

// The handlers use it without capturing it, which works because it has static storage.
const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");

// ---------------------------------------------------------------------------
// Fee tables

struct FeeKind {
  // Serves as the key in feetables.json, in the answers and in the store's inner map, so a change
  // here alters all of them.
  const char* listKey;
  const char* infoCode;
  const char* editCode;
  const char* removeCode;
  const char* maxKey;
  bool maxSent;  // the edit sends the maximum; else it is the last step's bound
  // The step's bound must come first: the edit handler reads stepKeys.front() to work out the
  // maximum.
  std::vector<const char*> stepKeys;
};

// loadFeeTables and installFeeTables both loop over this list, so a kind added here is loaded and
// gets its handlers. The strings are literals, so the pointers stay good in the copies the
// handlers capture.
const std::vector<FeeKind>& feeKinds() {
  static const std::vector<FeeKind> kinds{
      {"distances", "COMPANY_DISTANCES_INFO_REQUEST", "COMPANY_DISTANCE_EDIT_REQUEST",
       "COMPANY_DISTANCE_REMOVE_REQUEST", "maxDistance", true, {"toDistance", "perDistance", "fee"}},
      {"manageAccs", "COMPANY_MANAGE_ACCS_INFO_REQUEST", "COMPANY_MANAGE_ACC_EDIT_REQUEST",
       "COMPANY_MANAGE_ACC_REMOVE_REQUEST", "maxCall", false, {"toCall", "fee"}},
      {"manageCalls", "COMPANY_MANAGE_CALLS_INFO_REQUEST", "COMPANY_MANAGE_CALL_EDIT_REQUEST",
       "COMPANY_MANAGE_CALL_REMOVE_REQUEST", "maxCall", false, {"toCall", "fee"}},
  };
  return kinds;
}

struct FeeTables {
  // Guards the map and the counter together, for all kinds and companies.
  std::mutex mutex;
  // company number, kind's list key -> tables
  std::map<long long, std::map<std::string, std::vector<JsonValue>>> tables;
  // Shared by tables and steps of all kinds and companies: at 8, a new table with two new steps
  // takes 8, 9 and 10.
  long long nextNo = 1;
};

// Leaves nextNo one above the highest table or step number read, so a new number can't meet a
// loaded one: table 5 with steps 6 and 9 gives 10. It runs before the handlers exist, hence no
// lock.
void loadFeeTables(FeeTables& store, const std::string& folder) {
  const JsonValue file = readFile(folder, "feetables.json");
  for (const JsonValue& company : listOf(file, "companies", "feetables.json")) {
    const long long companyNo = company["companyNo"].asInt();
    for (const FeeKind& kind : feeKinds()) {
      // The list is created even when the company's entry has no array for this kind.
      std::vector<JsonValue>& list = store.tables[companyNo][kind.listKey];
      if (company[kind.listKey].isArray()) list = company[kind.listKey].items();
      for (const JsonValue& table : list) {
        store.nextNo = std::max(store.nextNo, table["no"].asInt() + 1);
        for (const JsonValue& step : table["details"].items()) store.nextNo = std::max(store.nextNo, step["no"].asInt() + 1);
      }
    }
  }
}

void installFeeTables(const Kit& kit) {
  auto store = std::make_shared<FeeTables>();
  loadFeeTables(*store, kit.st->folder);

  // Each handler captures its own copy of kind and a share of the store, so both outlast this
  // function.
  for (const FeeKind& kind : feeKinds()) {
    kit.server->handle(kind.infoCode, kit.session([store, kit, kind](const ReceivedPacket& request, int staffNo) {
      const long long companyNo = kit.rootOf(request, staffNo, {"companyNo"});
      JsonValue body = JsonValue::object();
      // add returns a reference to the stored array, so the loop below fills the body in place.
      JsonValue& list = body.add(kind.listKey, JsonValue::array());
      std::lock_guard<std::mutex> lock(store->mutex);
      // operator[] creates an empty list for a company not seen before, so the answer is then an
      // empty array and not an error.
      for (const JsonValue& table : store->tables[companyNo][kind.listKey]) list.push(table);
      return kit.serve(std::move(body));
    }));

    kit.server->handle(kind.editCode, kit.session([store, kit, kind](const ReceivedPacket& request, int staffNo) {
      const JsonValue& form = request.body();
      if (form["name"].asString().empty()) return incomplete;
      const long long companyNo = kit.rootOf(request, staffNo, {"companyNo"});
      const long long no = form["no"].asInt();
      std::lock_guard<std::mutex> lock(store->mutex);
      std::vector<JsonValue>& list = store->tables[companyNo][kind.listKey];
      // A number of 0 or less matches nothing and means a new table. A positive one that this
      // company lacks in this kind is refused, not created.
      auto existing = std::find_if(list.begin(), list.end(), [&](const JsonValue& t) { return no > 0 && t["no"].asInt() == no; });
      if (no > 0 && existing == list.end()) return kit.noData;

      // The record is built anew and not merged with the old one, so a maximum or step value the
      // form omits falls back to 0 even on an edit.
      JsonValue table = JsonValue::object();
      table.add("no", number(no > 0 ? no : store->nextNo++));
      table.add("name", JsonValue::string(form["name"].asString()));
      // Added even when maxSent is false; the value is then overwritten once the steps have been
      // read.
      table.add(kind.maxKey, field(form, kind.maxKey, number(0)));
      JsonValue details = JsonValue::array();
      long long lastBound = 0;
      for (const JsonValue& step : form["details"].items()) {
        JsonValue saved = JsonValue::object();
        const long long stepNo = step["no"].asInt();
        saved.add("no", number(stepNo > 0 ? stepNo : store->nextNo++));
        for (const char* key : kind.stepKeys) saved.add(key, field(step, key, number(0)));
        // Takes the highest bound whatever the order of the steps: toCall 10, 30, 20 gives 30, and
        // no steps give 0.
        lastBound = std::max(lastBound, saved[kind.stepKeys.front()].asInt());
        details.push(std::move(saved));
      }
      // The result of find can be dereferenced because the member was added above.
      if (!kind.maxSent) *table.find(kind.maxKey) = number(lastBound);
      table.add("details", std::move(details));

      // The table is stored before it is moved into the answer; the other way round a moved-from
      // value would be stored.
      if (existing != list.end()) {
        *existing = table;
      } else {
        list.push_back(table);
      }
      return kit.serve(std::move(table));
    }));

    // The table is found by number alone, company by company, and the first hit ends the search.
    kit.server->handle(kind.removeCode, kit.session([store, kit, kind](const ReceivedPacket& request, int) {
      const long long no = request.body()["no"].asInt();
      std::lock_guard<std::mutex> lock(store->mutex);
      for (auto& [companyNo, kinds] : store->tables) {
        // This may add an empty list to the inner map, which does not disturb the walk over the
        // outer one.
        std::vector<JsonValue>& list = kinds[kind.listKey];
        auto found = std::find_if(list.begin(), list.end(), [&](const JsonValue& t) { return t["no"].asInt() == no; });
        if (found == list.end()) continue;
        // Moved out first, because erase invalidates the iterator.
        JsonValue removed = std::move(*found);
        list.erase(found);
        return kit.serve(std::move(removed));
      }
      return kit.noData;
    }));
  }
}

// ---------------------------------------------------------------------------
// Regions

struct Regions {
  // Guards both lists and nextNo. The methods below don't lock, so a handler must hold the mutex
  // when it calls them; they must not lock it themselves, as std::mutex is not recursive.
  std::mutex mutex;
  std::vector<JsonValue> company;  // company regions as served
  std::vector<JsonValue> shop;     // shop regions: shopNo, the shop's fees, companyRegionNo
  // One counter for both lists: a highest company region of 12 and a highest shop region of 40
  // give 41 after loading.
  long long nextNo = 1;

  // Null when no region has the number. The pointer aims into company, so use it under the same
  // lock and before that vector changes.
  const JsonValue* companyRegion(long long no) const {
    for (const JsonValue& r : company) {
      if (r["no"].asInt() == no) return &r;
    }
    return nullptr;
  }

  // A shop region as served, with the company region it refines.
  JsonValue served(const JsonValue& entry) const {
    JsonValue out = JsonValue::object();
    for (const char* key : {"no", "fee", "reject", "orderDeliverCompanyFeeUnit", "orderDeliverCompanyFee", "fixFeeYn"})
      out.add(key, entry[key]);
    // Present even when the number finds no region; it is then an empty object.
    JsonValue& region = out.add("companyRegion", JsonValue::object());
    if (const JsonValue* r = companyRegion(entry["companyRegionNo"].asInt())) {
      // Read at the time of the answer, so an edit of the company region shows in the shops' lists
      // without touching their entries.
      for (const char* key :
           {"no", "name", "fee", "reject", "fixFeeYn", "orderDeliverCompanyFeeUnit", "orderDeliverCompanyFee"})
        region.add(key, (*r)[key]);
    }
    return out;
  }

  // Used by both shop handlers, so an edit answers in the same shape as a query. A shop without
  // entries gets an empty array.
  JsonValue shopBody(long long shopNo) const {
    JsonValue body = JsonValue::object();
    JsonValue& list = body.add("regions", JsonValue::array());
    for (const JsonValue& entry : shop) {
      if (entry["shopNo"].asInt() == shopNo) list.push(served(entry));
    }
    return body;
  }
};

void loadRegions(Regions& store, const std::string& folder) {
  const JsonValue file = readFile(folder, "regions.json");
  store.company = listOf(file, "companyRegions", "regions.json");
  store.shop = listOf(file, "shopRegions", "regions.json");
  for (const auto* list : {&store.company, &store.shop}) {
    for (const JsonValue& r : *list) store.nextNo = std::max(store.nextNo, r["no"].asInt() + 1);
  }
}

void installRegions(const Kit& kit) {
  auto store = std::make_shared<Regions>();
  loadRegions(*store, kit.st->folder);
  StandIn& server = *kit.server;

  server.handle("COMPANY_REGIONS_INFO_REQUEST", kit.session([store, kit](const ReceivedPacket& request, int staffNo) {
    const long long companyNo = kit.rootOf(request, staffNo, {"companyNo"});
    JsonValue body = JsonValue::object();
    JsonValue& list = body.add("regions", JsonValue::array());
    std::lock_guard<std::mutex> lock(store->mutex);
    for (const JsonValue& r : store->company) {
      if (r["companyNo"].asInt() == companyNo) list.push(r);
    }
    return kit.serve(std::move(body));
  }));

  server.handle("COMPANY_REGION_EDIT_REQUEST", kit.session([store, kit](const ReceivedPacket& request, int staffNo) {
    const JsonValue& form = request.body();
    // Three points are refused, four pass.
    if (form["name"].asString().empty() || form["points"].size() < 4) return incomplete;
    const long long no = form["no"].asInt();
    std::lock_guard<std::mutex> lock(store->mutex);
    // As with the fee tables, 0 or less means a new region and an unknown positive number is
    // refused.
    auto existing = std::find_if(store->company.begin(), store->company.end(),
                                 [&](const JsonValue& r) { return no > 0 && r["no"].asInt() == no; });
    if (no > 0 && existing == store->company.end()) return kit.noData;

    JsonValue region = JsonValue::object();
    region.add("companyNo", number(kit.rootOf(request, staffNo, {"companyNo"})));
    region.add("no", number(no > 0 ? no : store->nextNo++));
    region.add("name", JsonValue::string(form["name"].asString()));
    JsonValue& points = region.add("points", JsonValue::array());
    // Only lng and lat are kept of each point.
    for (const JsonValue& p : form["points"].items()) {
      JsonValue corner = JsonValue::object();
      corner.add("lng", field(p, "lng", number(0)));
      corner.add("lat", field(p, "lat", number(0)));
      points.push(std::move(corner));
    }
    // Members left out from here on take their defaults even on an edit: omitting fee for a region
    // that had 500 stores 0.
    region.add("fee", field(form, "fee", number(0)));
    region.add("reject", field(form, "reject", JsonValue::boolean(false)));
    region.add("orderDeliverCompanyFeeUnit", field(form, "orderDeliverCompanyFeeUnit", JsonValue::string("")));
    region.add("orderDeliverCompanyFee", field(form, "orderDeliverCompanyFee", number(0)));
    region.add("rejectRain", field(form, "rejectRain", JsonValue::boolean(false)));
    region.add("rejectSnow", field(form, "rejectSnow", JsonValue::boolean(false)));
    region.add("fixFeeYn", field(form, "fixFeeYn", JsonValue::boolean(false)));

    if (existing != store->company.end()) {
      *existing = region;
    } else {
      store->company.push_back(region);
    }
    return kit.serve(std::move(region));
  }));

  server.handle("COMPANY_REGION_REMOVE_REQUEST", kit.session([store, kit](const ReceivedPacket& request, int) {
    const long long no = request.body()["no"].asInt();
    std::lock_guard<std::mutex> lock(store->mutex);
    auto found = std::find_if(store->company.begin(), store->company.end(),
                              [&](const JsonValue& r) { return r["no"].asInt() == no; });
    if (found == store->company.end()) return kit.noData;
    JsonValue removed = std::move(*found);
    store->company.erase(found);
    // The shops' fees for it go with it.
    std::erase_if(store->shop, [&](const JsonValue& s) { return s["companyRegionNo"].asInt() == no; });
    return kit.serve(std::move(removed));
  }));

  server.handle("SHOP_REGIONS_INFO_REQUEST", kit.session([store, kit](const ReceivedPacket& request, int) {
    std::lock_guard<std::mutex> lock(store->mutex);
    return kit.serve(store->shopBody(request.body()["shopNo"].asInt()));
  }));

  server.handle("SHOP_REGIONS_EDIT_REQUEST", kit.session([store, kit](const ReceivedPacket& request, int) {
    const long long shopNo = request.body()["shopNo"].asInt();
    // An unknown shop is refused before the lock is taken or a number is used.
    if (!kit.st->byNo(kit.st->shops, shopNo)) return kit.noData;
    std::lock_guard<std::mutex> lock(store->mutex);
    // Gathered aside, so an unknown company region part-way leaves the shop's old list as it was;
    // only the numbers drawn by then are spent.
    std::vector<JsonValue> entries;
    for (const JsonValue& r : request.body()["regions"].items()) {
      if (!store->companyRegion(r["companyRegionNo"].asInt())) return kit.noData;
      JsonValue entry = JsonValue::object();
      entry.add("shopNo", number(shopNo));
      const long long no = r["no"].asInt();
      entry.add("no", number(no > 0 ? no : store->nextNo++));
      entry.add("fee", field(r, "fee", number(0)));
      entry.add("reject", field(r, "reject", JsonValue::boolean(false)));
      entry.add("orderDeliverCompanyFeeUnit", field(r, "orderDeliverCompanyFeeUnit", JsonValue::string("")));
      entry.add("orderDeliverCompanyFee", field(r, "orderDeliverCompanyFee", number(0)));
      entry.add("fixFeeYn", field(r, "fixFeeYn", JsonValue::boolean(false)));
      // Only the number is stored; served() looks the region up.
      entry.add("companyRegionNo", number(r["companyRegionNo"].asInt()));
      entries.push_back(std::move(entry));
    }
    // The shop's whole list is replaced.
    std::erase_if(store->shop, [&](const JsonValue& s) { return s["shopNo"].asInt() == shopNo; });
    // Inserted after the erase, which would otherwise remove these too, as they carry the same
    // shopNo. An empty list sent simply clears the shop's entries.
    store->shop.insert(store->shop.end(), entries.begin(), entries.end());
    return kit.serve(store->shopBody(shopNo));
  }));
}

}  // namespace

// The two halves have separate stores, locks and counters, so neither needs the other to have run.
void installFees(const Kit& kit) {
  installFeeTables(kit);
  installRegions(kit);
}

}  // namespace demo
}  // namespace standin
