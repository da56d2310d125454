#pragma once
// Inside the demo agency: its records and the answer helpers that every area
// file (DemoAgency<Area>.cpp) uses to serve its codes. An area reads its own
// data file from State::folder, keeps what its edits change in a state of its
// own captured by its handlers, and is installed by DemoAgency::install
// through one call below.

#include <QDate>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/standin/DemoAgency.h"
#include "tools/standin/JsonTree.h"
#include "tools/standin/Packets.h"
#include "tools/standin/StandIn.h"

namespace standin {

namespace demo {

// The JSON object of folder/name; throws std::runtime_error naming the file.
JsonValue readFile(const std::string& folder, const std::string& name);
// The array `key` of a file read by readFile; throws when there is none.
std::vector<JsonValue> listOf(const JsonValue& file, const char* key, const std::string& name);
// A copy of an object without the given members.
JsonValue without(const JsonValue& record, const std::set<std::string>& keys);
// Members of a company detail that its summary does not carry.
extern const std::set<std::string> companyDetailOnly;
// Members of a staff or shop detail that list elements do not carry.
extern const std::set<std::string> listDetailOnly;
// A new session token.
std::string randomToken();
// Every `from` in `s` replaced by `to`.
void replaceAll(std::string& s, const std::string& from, const std::string& to);

// The business day of now (it starts at 06:00).
QDate businessDay();
// The date placeholders of a data file's texts, from `day`: {day-N}, {day+N}
// and {dayDigits-N} ("yyyy-MM-dd" and "yyyyMMdd" N days off), {lastDayN} and
// {lastDayNDigits} (the latest day N of a month up to `day`).
void fillDays(JsonValue& v, const QDate& day);

// One party of a booking, cost or sale: a company, rider, shop or partner.
struct TParty {
  std::string partnerCode;
  long long companyNo = 0;
  long long staffNo = 0;
  long long shopNo = 0;

  bool empty() const { return partnerCode.empty() && companyNo <= 0 && staffNo <= 0 && shopNo <= 0; }
  std::string key() const {
    if (companyNo > 0) return "company:" + std::to_string(companyNo);
    if (staffNo > 0) return "staff:" + std::to_string(staffNo);
    if (shopNo > 0) return "shop:" + std::to_string(shopNo);
    return "partner:" + partnerCode;
  }
  // The first set of the four members under `prefix` ("from", "to", ""):
  // company, rider, shop, then partner; the partner first when `partnerFirst`.
  static TParty of(const JsonValue& body, const std::string& prefix, bool partnerFirst = false) {
    const auto name = [&](const char* key) {
      std::string k = prefix.empty() ? key : prefix + key;
      if (!prefix.empty()) k[prefix.size()] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[prefix.size()])));
      return k;
    };
    TParty p;
    if (partnerFirst && !(p.partnerCode = body[name("partnerCode")].asString()).empty()) return p;
    if ((p.companyNo = body[name("companyNo")].asInt()) > 0) return p;
    p.companyNo = 0;
    if ((p.staffNo = body[name("staffNo")].asInt()) > 0) return p;
    p.staffNo = 0;
    if ((p.shopNo = body[name("shopNo")].asInt()) > 0) return p;
    p.shopNo = 0;
    p.partnerCode = body[name("partnerCode")].asString();
    return p;
  }
};

}  // namespace demo

struct DemoAgency::State {
  std::string folder;  // the demo data folder, for the area files

  std::vector<DemoLogin> logins;
  std::vector<JsonValue> companies;  // details
  std::vector<JsonValue> staff;      // details
  std::vector<JsonValue> shops;      // details
  std::vector<JsonValue> orders;     // summaries
  std::vector<JsonValue> partners;
  std::vector<JsonValue> notices;
  JsonValue pushes;  // demo/pushes.json, read at install (DemoAgencyPushes.cpp)
  std::function<JsonValue(JsonValue record, bool encipher)> fill;  // Kit::fill, set at install
  std::size_t riderMoves = 0;  // rounds of the demo riders' moves

  // The staff records as they stand in the run, changed by `edit` under the
  // lock of the area that keeps them (set by the staff area; the seeded
  // records under this state's lock without it). Never called holding `mutex`.
  std::function<void(const std::function<void(std::vector<JsonValue>& staff)>& edit)> editStaff;

  // The riders' side of the day (DemoAgencyDay.cpp): a step of an order that
  // its rider takes by himself, due at a time.
  struct RiderStep {
    long long orderNo = 0;
    long long riderNo = 0;
    std::string status;  // the status the rider sets
    std::chrono::steady_clock::time_point due;
  };
  std::mutex stepMutex;  // guards riderSteps; taken after `mutex`, never before
  std::vector<RiderStep> riderSteps;
  std::atomic<long long> stepPeriodMs{5000};  // a rider's pace: the day's push period
  std::function<void()> stepsChanged;  // wakes the day's clock (set while a day runs; under stepMutex)
  // The orders area's change of an order by its rider: applied and kept in
  // its history, its detail as the push carries it; null when the order is
  // not the rider's to change (gone, cancelled, given to another rider).
  std::function<JsonValue(long long orderNo, long long riderNo, const std::string& status)> riderChangesOrder;

  // An order with its shop, as the detail answers and the pushes carry it.
  JsonValue orderDetail(const JsonValue& order) const {
    JsonValue detail = order;
    const JsonValue* shop = byNo(shops, order["shopNo"].asInt());
    detail.add("shop", shop ? *shop : JsonValue::object());
    return detail;
  }
  // The deposits area's balance of a party into the record's
  // deposit.totalPrice and its virtual account as it stands in the run into
  // vbank (set by the deposits area; the seeded values without it).
  std::function<void(JsonValue& record, const demo::TParty& party)> depositNow;

  // The withholding registration of a demo staff member: his legal name and
  // its time, both empty for a removal; false for an unknown number (set by
  // the staff area). The registration number itself is never kept.
  std::function<bool(long long staffNo, const std::string& name, const std::string& at)> setJumin;

  JsonValue withDepositNow(JsonValue record, const demo::TParty& party) const {
    if (depositNow) depositNow(record, party);
    return record;
  }

  std::mutex mutex;
  std::map<std::string, int> sessions;  // token -> staff number

  const JsonValue* byNo(const std::vector<JsonValue>& list, long long no) const {
    for (const auto& r : list) {
      if (r["no"].asInt() == no) return &r;
    }
    return nullptr;
  }

  JsonValue companySummary(long long no) const {
    const JsonValue* c = byNo(companies, no);
    return c ? demo::without(*c, demo::companyDetailOnly) : JsonValue::object();
  }

  // A company belongs to U's tree when it is U or names U as an upper level.
  bool inTree(long long companyNo, long long root) const {
    if (companyNo == root) return true;
    const JsonValue* c = byNo(companies, companyNo);
    if (!c) return false;
    for (const char* level : {"quarter", "branch", "child1", "child2", "child3", "child4"}) {
      if ((*c)[level]["no"].asInt() == root) return true;
    }
    return false;
  }

  int sessionStaff(const ReceivedPacket& request) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = sessions.find(request.header()["token"].asString());
    return it == sessions.end() ? 0 : it->second;
  }

  std::string newSession(int staffNo) {
    std::string token = demo::randomToken();
    std::lock_guard<std::mutex> lock(mutex);
    sessions[token] = staffNo;
    return token;
  }

  long long staffCompany(int staffNo) const {
    const JsonValue* s = byNo(staff, staffNo);
    return s ? (*s)["company"]["no"].asInt() : 0;
  }

  // The record of a party: its company, rider, shop or partner.
  const JsonValue* partyRecord(const demo::TParty& p) const {
    if (p.companyNo > 0) return byNo(companies, p.companyNo);
    if (p.staffNo > 0) return byNo(staff, p.staffNo);
    if (p.shopNo > 0) return byNo(shops, p.shopNo);
    for (const JsonValue& partner : partners)
      if (!p.partnerCode.empty() && partner["code"].asString() == p.partnerCode) return &partner;
    return nullptr;
  }
  std::string partyName(const demo::TParty& p) const {
    const JsonValue* r = partyRecord(p);
    return r ? (*r)["name"].asString() : std::string();
  }
  // The name of a party made in the run, from the area that keeps it (the
  // staff area's riders, the company area's companies); empty when unknown.
  // An area's lookup takes its own lock.
  std::vector<std::function<std::string(const demo::TParty&)>> runPartyNames;
  // partyName, else the name of a party made in the run.
  std::string partyNameNow(const demo::TParty& p) const {
    std::string name = partyName(p);
    for (const auto& lookup : runPartyNames)
      if (name.empty()) name = lookup(p);
    return name;
  }
  // The company a party books under: a company itself, a rider's or a shop's company.
  long long partyCompany(const demo::TParty& p) const {
    if (p.companyNo > 0) return p.companyNo;
    const JsonValue* r = partyRecord(p);
    return r && (p.staffNo > 0 || p.shopNo > 0) ? (*r)["company"]["no"].asInt() : 0;
  }
};


namespace demo {

using SessionHandler = std::function<Answer(const ReceivedPacket& request, int staffNo)>;

// What DemoAgency::install hands every area.
struct Kit {
  std::shared_ptr<DemoAgency::State> st;
  StandIn* server = nullptr;
  // An "0000" answer with this body: business-day placeholders filled,
  // personal fields enciphered when the stand-in has a cipher.
  std::function<Answer(JsonValue body)> serve;
  // A record as `serve` sends it: placeholders filled, personal fields
  // enciphered when `encipher` and the stand-in has a cipher.
  std::function<JsonValue(JsonValue record, bool encipher)> fill;
  // {"total","pages","list"} of `all` by the request's page and size (size 0: all).
  std::function<JsonValue(const ReceivedPacket& request, const std::vector<JsonValue>& all)> listBody;
  // The handler that needs a login's token ("0001" without one).
  std::function<StandIn::Handler(SessionHandler inner)> session;
  // The first of `keys` above 0 in the body, else the session's company.
  std::function<long long(const ReceivedPacket& request, int staffNo, std::initializer_list<const char*> keys)> rootOf;
  Answer noData;  // "0012" "자료가 없습니다."
};

// The areas; each serves its codes on kit.server.
// (one line per area file)
void installMessages(const Kit& kit);  // DemoAgencyMessages.cpp
void installFees(const Kit& kit);  // DemoAgencyFees.cpp: fee tables and delivery regions
void installDeposits(const Kit& kit);  // DemoAgencyDeposits.cpp: deposits and accounts
void installPartners(const Kit& kit);  // DemoAgencyPartners.cpp: partner shops and links, shop settings, shop groups
void installWeb(const Kit& kit);  // DemoAgencyWeb.cpp: outside web services
void installTax(const Kit& kit);  // DemoAgencyTax.cpp: tax certificate, membership and bills
void installOrders(const Kit& kit);  // DemoAgencyOrders.cpp: order search, detail, quotes, entry and changes
void installOrderDelays(const Kit& kit);  // DemoAgencyOrderDelays.cpp: pickup time shifts
void installPushes(const Kit& kit);  // DemoAgencyPushes.cpp: a push fixture per pushed code, the demo order's change
void installVerification(const Kit& kit);  // DemoAgencyVerification.cpp: SMS codes, credential resets, OTP set-up
void installJuso(const Kit& kit);  // DemoAgencyJuso.cpp: the agency's address tables
void installTotals(const Kit& kit);  // DemoAgencyTotals.cpp: statistics totals and the insurance report
void installProducts(const Kit& kit);  // DemoAgencyProducts.cpp: products, product orders, costs and bookings
void installCompany(const Kit& kit);  // DemoAgencyCompany.cpp: company edits, settings, shop defaults, amounts
void installGroups(const Kit& kit);  // DemoAgencyGroups.cpp: order groups and staff groups
void installShops(const Kit& kit);  // DemoAgencyShops.cpp: shop detail, search, creation and edits
void installStaff(const Kit& kit);  // DemoAgencyStaff.cpp: staff info, search, create, edit and settings

// The riders' side of the day (DemoAgencyDay.cpp), for the areas that change
// orders; none of them may be called holding the agency's lock.
// The rider takes an order (a dispatch, a confirmed request): one more in
// process, his last accept now; his next step planned after `after`.
void riderTakes(DemoAgency::State& st, long long riderNo, long long orderNo, const std::string& next,
                std::chrono::milliseconds after);
// The order left its rider (a dispatch cancel, an order cancel): one fewer
// in process, its planned steps dropped.
void riderDrops(DemoAgency::State& st, long long riderNo, long long orderNo);
// A dispatch request to the rider: confirmed ("DA") a few seconds on.
void riderAsked(DemoAgency::State& st, long long riderNo, long long orderNo);
// The rider's record as the location push carries it (TStaffSummary, the
// deposit as it stands); an empty object for an unknown rider.
JsonValue riderSummary(DemoAgency::State& st, long long riderNo);

}  // namespace demo

}  // namespace standin
