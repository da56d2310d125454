// The demo agency's order groups (dispatch areas with their riders and shops)
// and staff delay groups (with their riders), read from groups.json
// ("orderGroups", "staffGroups"). Edits are kept for the run; new groups get
// new numbers and keep no members, edited ones keep theirs.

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

// Serves and edits two sets of groups per company, held in maps that one GroupState shares among
// the handlers. installGroups loads both sets before it registers anything; from then on each
// handler locks the state for the whole of its work on it. An edit sends a company's complete
// list: edit() builds the replacement from it, takes the members from the stored groups and swaps
// it in only if every group has a name.
JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }

// One mutex covers both maps and both counters. The two sets are numbered apart, so an order group
// 4 and a staff group 4 can exist together.
struct GroupState {
  std::mutex mutex;
  std::map<long long, std::vector<JsonValue>> orderGroups;  // company number -> groups
  std::map<long long, std::vector<JsonValue>> staffGroups;  // company number -> groups
  long long nextOrderGroupNo = 1;
  long long nextStaffGroupNo = 1;
};

JsonValue listOfGroups(const std::vector<JsonValue>& groups) {
  JsonValue list = JsonValue::array();
  for (const JsonValue& g : groups) list.push(g);
  return list;
}

// Groups keep their file order within a company, while the counter spans the companies of this
// set: numbers 3, 7 and 4 leave nextNo at 8. It takes no lock, as the handlers are not registered
// yet.
void load(std::map<long long, std::vector<JsonValue>>& target, long long& nextNo, const JsonValue& file,
          const char* key) {
  for (const JsonValue& g : listOf(file, key, "groups.json")) {
    target[g["companyNo"].asInt()].push_back(g);
    nextNo = std::max(nextNo, g["no"].asInt() + 1);
  }
}

// The edited list of a company: `fields` taken from each sent group, the
// members of a kept group carried over. False for a group without a name.
bool edit(std::vector<JsonValue>& groups, long long& nextNo, long long companyNo, const JsonValue& sent,
          const std::vector<std::string>& fields, const std::vector<std::string>& members, bool withCompany) {
  // Built aside because `old` points into groups, and so that a nameless group part-way leaves the
  // stored list unchanged; numbers drawn by then stay used. The caller must hold the lock.
  std::vector<JsonValue> edited;
  for (const JsonValue& g : sent.items()) {
    if (g["name"].asString().empty()) return false;
    long long no = g["no"].asInt();
    // A number of 0 or less matches nothing. A positive one that this company's list lacks is not
    // refused but replaced: 99 becomes 8 when nextNo is 8.
    const auto old = std::find_if(groups.begin(), groups.end(),
                                  [&](const JsonValue& o) { return no > 0 && o["no"].asInt() == no; });
    if (old == groups.end()) no = nextNo++;
    JsonValue group = JsonValue::object();
    if (withCompany) group.add("companyNo", number(companyNo));
    group.add("no", number(no));
    // A field the client left out is still added, so edited records all have the same members.
    for (const std::string& f : fields) group.add(f, g[f].isMissing() ? JsonValue::string("") : g[f]);
    // Whatever the client sends under these keys is ignored.
    for (const std::string& m : members) group.add(m, old != groups.end() ? (*old)[m] : JsonValue::array());
    edited.push_back(std::move(group));
  }
  // Stored groups that were not sent vanish here: with 1 and 2 stored, sending 2 and a new group
  // leaves 2 with its members and the new one with empty lists.
  groups = std::move(edited);
  return true;
}

}  // namespace

void installGroups(const Kit& kit) {
  auto state = std::make_shared<GroupState>();
  // Shared with the first handler, which looks up partner companies' names in it after this
  // function has returned.
  const std::shared_ptr<DemoAgency::State> st = kit.st;
  const JsonValue file = readFile(st->folder, "groups.json");
  load(state->orderGroups, state->nextOrderGroupNo, file, "orderGroups");
  load(state->staffGroups, state->nextStaffGroupNo, file, "staffGroups");
  const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");

  kit.server->handle(
      "ORDER_GROUPS_INFO_REQUEST",
      kit.session([state, st, serve = kit.serve, rootOf = kit.rootOf](const ReceivedPacket& request, int staffNo) {
        const long long companyNo = rootOf(request, staffNo, {"companyNo"});
        // Needed even for a query, since operator[] below may insert an empty list into the map.
        std::lock_guard<std::mutex> lock(state->mutex);
        JsonValue shares = JsonValue::array();
        for (const JsonValue& partner : request.body()["shareCompanyNos"].items()) {
          const long long no = partner.asInt();
          const JsonValue* company = st->byNo(st->companies, no);
          JsonValue groups = JsonValue::array();
          for (const JsonValue& g : state->orderGroups[no]) {
            // Partner groups are cut down to number and name; their riders and shops are not sent.
            JsonValue summary = JsonValue::object();
            summary.add("no", g["no"]);
            summary.add("name", g["name"]);
            groups.push(std::move(summary));
          }
          JsonValue share = JsonValue::object();
          share.add("companyNo", number(no));
          // A number that matches no company still gets its share, with an empty name.
          share.add("companyName", JsonValue::string(company ? (*company)["name"].asString() : std::string()));
          share.add("groups", std::move(groups));
          shares.push(std::move(share));
        }
        JsonValue body = JsonValue::object();
        body.add("groups", listOfGroups(state->orderGroups[companyNo]));
        body.add("shareGroups", std::move(shares));
        return serve(std::move(body));
      }));

  kit.server->handle("ORDER_GROUPS_EDIT_REQUEST",
                     kit.session([state, serve = kit.serve, incomplete](const ReceivedPacket& request, int) {
                       const long long companyNo = request.body()["companyNo"].asInt();
                       // An empty array passes and clears the company's groups, so a missing list
                       // has to be stopped here or it could be taken for one.
                       if (companyNo <= 0 || !request.body()["groups"].isArray()) return incomplete;
                       std::lock_guard<std::mutex> lock(state->mutex);
                       // A reference into the map: edit replaces the list through it, and the
                       // answer below then shows the new state.
                       std::vector<JsonValue>& groups = state->orderGroups[companyNo];
                       if (!edit(groups, state->nextOrderGroupNo, companyNo, request.body()["groups"], {"name"},
                                 {"staffs", "shops"}, true))
                         return incomplete;
                       JsonValue body = JsonValue::object();
                       body.add("groups", listOfGroups(groups));
                       return serve(std::move(body));
                     }));

  kit.server->handle("STAFF_GROUPS_INFO_REQUEST",
                     kit.session([state, serve = kit.serve, rootOf = kit.rootOf](const ReceivedPacket& request,
                                                                                 int staffNo) {
                       const long long companyNo = rootOf(request, staffNo, {"companyNo"});
                       std::lock_guard<std::mutex> lock(state->mutex);
                       JsonValue body = JsonValue::object();
                       // A company without staff groups gets an empty array.
                       body.add("groups", listOfGroups(state->staffGroups[companyNo]));
                       return serve(std::move(body));
                     }));

  kit.server->handle("STAFF_GROUPS_EDIT_REQUEST",
                     kit.session([state, serve = kit.serve, incomplete](const ReceivedPacket& request, int) {
                       const long long companyNo = request.body()["companyNo"].asInt();
                       if (companyNo <= 0 || !request.body()["groups"].isArray()) return incomplete;
                       std::lock_guard<std::mutex> lock(state->mutex);
                       std::vector<JsonValue>& groups = state->staffGroups[companyNo];
                       // The same path as for order groups, with other keys. These records are
                       // written without companyNo; the map key ties them to their company.
                       if (!edit(groups, state->nextStaffGroupNo, companyNo, request.body()["groups"],
                                 {"name", "exposeDelaySeconds", "color"}, {"staffs"}, false))
                         return incomplete;
                       JsonValue body = JsonValue::object();
                       body.add("groups", listOfGroups(groups));
                       return serve(std::move(body));
                     }));
}

}  // namespace demo
}  // namespace standin
