// The demo agency's staff: one staff member, the staff search, the rider
// create and edit (a removal sets "D", and searches leave such staff out) and
// the staff settings edit, over a copy of staff.json kept for the run.
// Personal fields of the forms are deciphered; the answers go out as `serve`
// sends every record.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// Passed on as decimal digits, so a long long is not rounded through a double on its way into the
// JSON value.
JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }

// The run's own staff list, shared by the handlers and hooks that installStaff sets up. The mutex
// guards both the list and the next number.
struct StaffState {
  std::mutex mutex;
  std::vector<JsonValue> staff;  // details
  // Raised by installStaff above the loaded numbers before the first request can use it.
  long long nextNo = 1;

  // Call with the mutex held, and drop the pointer before releasing it: a create appends to the
  // vector, which may move its records. Null means that no record has the number.
  JsonValue* byNo(long long no) {
    for (auto& s : staff)
      if (s["no"].asInt() == no) return &s;
    return nullptr;
  }
};

std::string now() { return Clock::now().toString("yyyy-MM-dd HH:mm:ss").toStdString(); }

// Sets (or adds) member `key` of an object.
void put(JsonValue& record, const std::string& key, JsonValue value) {
  // Replaces the value in place if the key exists, so repeated edits do not pile up members.
  if (JsonValue* member = record.find(key))
    *member = std::move(value);
  else
    record.add(key, std::move(value));
}

// An empty list gives false. Callers for whom an empty list means "no restriction" have to test
// its size first, as matches does.
bool hasText(const JsonValue& list, const std::string& text) {
  for (const JsonValue& item : list.items())
    if (item.asString() == text) return true;
  return false;
}

// The same rule as hasText: an empty list contains nothing, so the caller decides what emptiness
// means.
bool hasNumber(const JsonValue& list, long long no) {
  for (const JsonValue& item : list.items())
    if (item.asInt() == no) return true;
  return false;
}

// The text members of a create or edit form that the record keeps as sent.
const char* const formTexts[] = {"statusCode",   "bossName",       "name",          "businessName",
                                 "registrationNo", "businessClass", "businessType",  "contactName",
                                 "email",        "address",        "addressBunji",  "addressDetail",
                                 "addressStreet", "addressBuilding", "vanSStoreCode", "vanKStoreCode",
                                 "vanIStoreCode", "vanCStoreCode",  "vanNStoreCode"};

// Shared by create and edit. A member the form lacks leaves the record's value alone, while one
// sent as empty text overwrites it. "id" is not among the members copied, so an edit cannot change
// it.
void applyForm(JsonValue& record, const JsonValue& form, const StandIn& server) {
  for (const char* key : formTexts)
    if (form.has(key)) put(record, key, JsonValue::string(form[key].asString()));
  // The form carries the number enciphered; the record holds it deciphered.
  if (form.has("telNo")) put(record, "telNo", JsonValue::string(server.decipher(form["telNo"].asString())));
  // The roles are replaced as a whole, not merged, so a form has to send the roles that should
  // stay as well.
  if (form["roles"].isArray()) put(record, "roles", form["roles"]);
  put(record, "modifiedDt", JsonValue::string(now()));
}

// Whether a search element matches the request's criteria.
bool matches(const JsonValue& s, const JsonValue& q) {
  // Tested before the criteria, so removed staff stay out even when the request's statusCodes name
  // "D".
  if (s["statusCode"].asString() == "D") return false;
  if (q["no"].asInt() > 0 && s["no"].asInt() != q["no"].asInt()) return false;
  // "id" and "name" must match exactly, unlike searchValue below, which may sit anywhere in either
  // of them.
  if (q.has("id") && s["id"].asString() != q["id"].asString()) return false;
  if (q.has("name") && s["name"].asString() != q["name"].asString()) return false;
  if (q.has("searchValue")) {
    const std::string v = q["searchValue"].asString();
    // One of the two containing the value is enough: "em" finds the id "demo". An empty value is
    // found in every text and so excludes nobody.
    if (s["name"].asString().find(v) == std::string::npos && s["id"].asString().find(v) == std::string::npos)
      return false;
  }
  if (q["statusCodes"].size() > 0 && !hasText(q["statusCodes"], s["statusCode"].asString())) return false;
  if (q["roles"].size() > 0) {
    // One role in common is enough; the rider need not have all the roles asked for.
    bool any = false;
    for (const JsonValue& role : q["roles"].items()) any = any || hasText(s["roles"], role.asString());
    if (!any) return false;
  }
  // A record without a group cannot match a list of real group numbers, so naming groups leaves
  // ungrouped staff out.
  if (q["groupNos"].size() > 0 && !hasNumber(q["groupNos"], s["group"]["no"].asInt())) return false;
  if (q["orderGroupNos"].size() > 0 && !hasNumber(q["orderGroupNos"], s["orderGroup"]["no"].asInt())) return false;
  return true;
}

// Whether two companies list each other as share partners.
bool mutualPartners(const DemoAgency::State& st, long long a, long long b) {
  // Both directions are needed: if a lists b but b does not list a, the result is false. An
  // unknown company also gives false, because the pointers are tested before they are followed.
  const JsonValue* ca = st.byNo(st.companies, a);
  const JsonValue* cb = st.byNo(st.companies, b);
  return ca && cb && hasNumber((*ca)["setting"]["shareCompanyNos"], b) &&
         hasNumber((*cb)["setting"]["shareCompanyNos"], a);
}

}  // namespace

void installStaff(const Kit& kit) {
  // The lambdas below hold this by shared pointer, which keeps the list alive after installStaff
  // returns.
  auto state = std::make_shared<StaffState>();
  const std::shared_ptr<DemoAgency::State> st = kit.st;
  StandIn* server = kit.server;
  // A copy: creates and edits of the run change this list and leave st->staff as it was loaded.
  state->staff = st->staff;
  // One above the highest loaded number, but at least 100: a highest number of 42 gives 43 and
  // then 100, a highest of 250 gives 251.
  for (const JsonValue& s : state->staff) state->nextNo = std::max(state->nextNo, s["no"].asInt() + 1);
  state->nextNo = std::max(state->nextNo, 100LL);
  const Answer noData = kit.noData;
  const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
  const auto serve = kit.serve;

  // Returns false for an unknown staff number and changes nothing then.
  st->setJumin = [state](long long staffNo, const std::string& name, const std::string& at) {
    std::lock_guard<std::mutex> lock(state->mutex);
    JsonValue* s = state->byNo(staffNo);
    if (!s) return false;
    put(*s, "juminName", JsonValue::string(name));
    put(*s, "juminDt", JsonValue::string(at));
    return true;
  };

  // The riders' positions and live figures move on these records.
  st->editStaff = [state](const std::function<void(std::vector<JsonValue>&)>& edit) {
    // The edit runs with the mutex held, so it must not call back into the other hooks or handlers
    // of this list: they lock the same non-recursive mutex.
    std::lock_guard<std::mutex> lock(state->mutex);
    edit(state->staff);
  };

  st->runPartyNames.push_back([state](const TParty& p) {
    // Answers only for parties that are a staff member and not a company. An empty text says that
    // this lookup has no name to offer.
    if (p.companyNo > 0 || p.staffNo <= 0) return std::string();
    std::lock_guard<std::mutex> lock(state->mutex);
    const JsonValue* s = state->byNo(p.staffNo);
    return s ? (*s)["name"].asString() : std::string();
  });

  server->handle("STAFF_INFO_REQUEST", kit.session([state, st, serve, noData](const ReceivedPacket& request, int) {
                   // Copied under the lock, so the deposit and the answer are worked out after it
                   // is released and the stored record stays unchanged.
                   JsonValue staff;
                   {
                     std::lock_guard<std::mutex> lock(state->mutex);
                     const JsonValue* s = state->byNo(request.body()["no"].asInt());
                     if (!s) return noData;
                     // The whole company, as the rider window shows it.
                     staff = *s;
                     // Replaced in the copy only. If the company is unknown, the company member
                     // stays as the record has it.
                     const long long companyNo = staff["company"]["no"].asInt();
                     if (st->byNo(st->companies, companyNo))
                       for (auto& [key, value] : staff.members())
                         if (key == "company") value = st->companySummary(companyNo);
                   }
                   TParty party;
                   party.staffNo = staff["no"].asInt();
                   return serve(st->withDepositNow(std::move(staff), party));
                 }));

  server->handle("STAFF_SEARCH_REQUEST",
                 kit.session([state, st, serve, listBody = kit.listBody, rootOf = kit.rootOf](
                                 const ReceivedPacket& request, int staffNo) {
                   const long long root = rootOf(request, staffNo, {"companyNo"});
                   std::vector<JsonValue> found;
                   // Another tree's riders come only to its mutual share partner.
                   const long long own = st->staffCompany(staffNo);
                   // A refused share search still gets a normal answer with an empty list, not a
                   // failure. Without shareYn, or within the own tree, the partner test is
                   // skipped.
                   if (request.body()["shareYn"].asBool() && !st->inTree(root, own) &&
                       !mutualPartners(*st, own, root))
                     return serve(listBody(request, found));
                   {
                     // The matches are copied without their detail-only members;
                     // STAFF_INFO_REQUEST gives the full record.
                     std::lock_guard<std::mutex> lock(state->mutex);
                     for (const auto& s : state->staff)
                       if (st->inTree(s["company"]["no"].asInt(), root) && matches(s, request.body()))
                         found.push_back(without(s, listDetailOnly));
                   }
                   return serve(listBody(request, found));
                 }));

  server->handle("STAFF_CREATE_REQUEST",
                 kit.session([state, st, server, serve, incomplete](const ReceivedPacket& request, int staffNo) {
                   const JsonValue& form = request.body();
                   const long long companyNo = form["companyNo"].asInt();
                   // A missing id or name, an unknown company and a company outside the session's
                   // tree all get the same answer.
                   if (companyNo <= 0 || form["id"].asString().empty() || form["name"].asString().empty() ||
                       !st->byNo(st->companies, companyNo) || !st->inTree(companyNo, st->staffCompany(staffNo)))
                     return incomplete;
                   // Held from the id check to the append, so that two creates with the same id
                   // cannot both pass. Removed staff stay in the list and keep their ids taken.
                   std::lock_guard<std::mutex> lock(state->mutex);
                   for (const auto& s : state->staff)
                     if (s["id"].asString() == form["id"].asString())
                       return Answer::fail("0004", "이미 사용중인 아이디입니다.");
                   // Taken after the checks, so a refused create uses up no number.
                   const long long no = state->nextNo++;
                   JsonValue record = JsonValue::object();
                   record.add("createdDt", JsonValue::string(now()));
                   record.add("no", number(no));
                   record.add("id", JsonValue::string(form["id"].asString()));
                   record.add("kindCodes", JsonValue::array());
                   record.add("connectedYn", JsonValue::boolean(false));
                   record.add("company", st->companySummary(companyNo));
                   record.add("restYn", JsonValue::boolean(false));
                   // Adds what the form sent on top of the fixed members above; statusCode and
                   // roles are in the record only if the form had them.
                   applyForm(record, form, *server);
                   JsonValue deposit = JsonValue::object();
                   deposit.add("staffNo", number(no));
                   deposit.add("totalPrice", JsonValue::number("0"));
                   record.add("deposit", std::move(deposit));
                   // A new rider's settings start as the console's defaults.
                   JsonValue setting = JsonValue::object();
                   setting.add("staffNo", number(no));
                   setting.add("workFromTime", JsonValue::string("08:00:00"));
                   setting.add("workToTime", JsonValue::string("08:00:00"));
                   setting.add("orderDeliverCompanyFeeUnit", JsonValue::string("F"));
                   setting.add("orderDeliverCompanyFee", number(0));
                   record.add("setting", std::move(setting));
                   // The list gets its copy first, because the next line moves the record into the
                   // answer.
                   state->staff.push_back(record);
                   return serve(std::move(record));
                 }));

  server->handle("STAFF_EDIT_REQUEST",
                 kit.session([state, st, server, serve, noData](const ReceivedPacket& request, int staffNo) {
                   const JsonValue& form = request.body();
                   std::lock_guard<std::mutex> lock(state->mutex);
                   JsonValue* record = state->byNo(form["no"].asInt());
                   // Staff of a company outside the session's tree are answered like an unknown
                   // number.
                   if (!record || !st->inTree((*record)["company"]["no"].asInt(), st->staffCompany(staffNo)))
                     return noData;
                   // A removal comes through here too, as statusCode "D"; the record stays in the
                   // list and matches() hides it from searches.
                   applyForm(*record, form, *server);
                   return serve(*record);
                 }));

  server->handle("STAFF_SETTING_EDIT_REQUEST",
                 kit.session([state, st, serve, noData](const ReceivedPacket& request, int) {
                   const JsonValue& form = request.body();
                   std::lock_guard<std::mutex> lock(state->mutex);
                   JsonValue* record = state->byNo(form["staffNo"].asInt());
                   if (!record) return noData;
                   // Built anew from the form, so a setting the form leaves out is gone
                   // afterwards, not kept from before.
                   JsonValue setting = JsonValue::object();
                   for (const auto& [k, v] : form.members()) setting.add(k, v);
                   JsonValue shops = JsonValue::array();
                   // The form names blocked shops by number. They are stored as number, id and
                   // name besides the form's own list, and unknown numbers are skipped.
                   for (const JsonValue& no : form["blockOrderShopNos"].items()) {
                     const JsonValue* shop = st->byNo(st->shops, no.asInt());
                     if (!shop) continue;
                     JsonValue s = JsonValue::object();
                     s.add("no", number((*shop)["no"].asInt()));
                     s.add("id", JsonValue::string((*shop)["id"].asString()));
                     s.add("name", JsonValue::string((*shop)["name"].asString()));
                     shops.push(std::move(s));
                   }
                   setting.add("blockOrderShops", std::move(shops));
                   // Stores a copy, since the same object is then moved into the answer.
                   put(*record, "setting", setting);
                   return serve(std::move(setting));
                 }));
}

}  // namespace demo
}  // namespace standin
