// The demo agency's own address tables (demo/juso.json): the neighbourhoods
// of the demo area, the address point groups, company 300's served areas,
// its address points and its free address points. Edits are kept for the
// run; new areas and points get new numbers.

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// Looks up and edits address records held in memory: fixed neighbourhoods and groups, and a
// company's areas, points and free points. installJuso loads the tables, sets a counter for each
// editable list and registers handlers that share one JusoState. The fixed tables are captured by
// value and read without a lock; the editable lists are read and changed under the state's mutex.
// A point belongs to a company only through its area, so the search goes from point to area to
// owner, and removing an area removes its points.
JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }

struct JusoState {
  std::mutex mutex;
  std::vector<JsonValue> companyRegions;  // with companyNo
  std::vector<JsonValue> points;          // with regionNo
  std::vector<JsonValue> locations;       // with companyNo
  // Each list has its own counter, so an area and a point may carry the same number.
  long long nextRegionNo = 1;
  long long nextPointNo = 1;
  long long nextLocationNo = 1;
};

// One above the highest number in the list, or 1 for an empty list: 2 and 9 give 10.
long long nextAfter(const std::vector<JsonValue>& list) {
  long long next = 1;
  for (const JsonValue& r : list) next = std::max(next, r["no"].asInt() + 1);
  return next;
}

// Overwrites the member where the record has it and adds it otherwise, leaving the other members
// alone. This lets one piece of code fill both new and existing records.
void put(JsonValue& record, const std::string& key, JsonValue value) {
  if (JsonValue* member = record.find(key))
    *member = std::move(value);
  else
    record.add(key, std::move(value));
}

// Members named in hidden are stripped from each record on the way out, such as the links used
// only inside the store; an empty set sends the records whole.
JsonValue listOfValues(const std::vector<JsonValue>& list, const std::set<std::string>& hidden) {
  JsonValue out = JsonValue::array();
  for (const JsonValue& r : list) out.push(without(r, hidden));
  return out;
}

JsonValue keyed(const char* key, JsonValue value) {
  JsonValue body = JsonValue::object();
  body.add(key, std::move(value));
  return body;
}

}  // namespace

void installJuso(const Kit& kit) {
  auto state = std::make_shared<JusoState>();
  const JsonValue file = readFile(kit.st->folder, "juso.json");
  // These two lists never change after loading, which is why the handlers hold copies and take no
  // lock for them.
  const std::vector<JsonValue> regions = listOf(file, "regions", "juso.json");
  const std::vector<JsonValue> groups = listOf(file, "groups", "juso.json");
  state->companyRegions = listOf(file, "companyRegions", "juso.json");
  state->points = listOf(file, "points", "juso.json");
  state->locations = listOf(file, "addressLocations", "juso.json");
  // The counters are set after the lists are loaded, as they are worked out from them.
  state->nextRegionNo = nextAfter(state->companyRegions);
  state->nextPointNo = nextAfter(state->points);
  state->nextLocationNo = nextAfter(state->locations);
  StandIn& server = *kit.server;
  const Answer noData = kit.noData;
  const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");

  // Must hold the state's lock.
  auto regionOf = [state](long long no) -> const JsonValue* {
    // The pointer aims into companyRegions and is good only until that vector changes.
    for (const JsonValue& r : state->companyRegions)
      if (r["no"].asInt() == no) return &r;
    return nullptr;
  };
  // Also reads the shared list, so the caller must hold the lock. The result is a list of its own,
  // without the owner's number.
  auto companyAreas = [state](long long companyNo) {
    std::vector<JsonValue> out;
    for (const JsonValue& r : state->companyRegions)
      if (r["companyNo"].asInt() == companyNo) out.push_back(without(r, {"companyNo"}));
    return out;
  };
  // Works on its own copy of the groups and needs no lock. An unknown number gives an empty name.
  auto groupName = [groups](long long no) {
    for (const JsonValue& g : groups)
      if (g["no"].asInt() == no) return g["name"].asString();
    return std::string();
  };

  // Neighbourhoods by province (exact) and by a part of the district's and the town's names.
  server.handle("JUSO_REGIONS_INFO_REQUEST", kit.session([kit, regions](const ReceivedPacket& request, int) {
                  const JsonValue& q = request.body();
                  JsonValue list = JsonValue::array();
                  for (const JsonValue& r : regions) {
                    const std::string si = q["siNm"].asString(), sgg = q["sggNm"].asString(),
                                      emd = q["emdNm"].asString();
                    // An empty filter is skipped, so a request with none of the three gets the
                    // whole table; filters that are given must all match.
                    if ((!si.empty() && r["siNm"].asString() != si) || (!sgg.empty() && r["sggNm"].asString().find(sgg) == std::string::npos) ||
                        (!emd.empty() && r["emdNm"].asString().find(emd) == std::string::npos))
                      continue;
                    list.push(r);
                  }
                  return kit.serve(keyed("list", std::move(list)));
                }));

  server.handle("JUSO_GROUPS_INFO_REQUEST", kit.session([kit, groups](const ReceivedPacket&, int) {
                  return kit.serve(keyed("groups", listOfValues(groups, {})));
                }));

  server.handle("JUSO_COMPANY_REGIONS_INFO_REQUEST",
                kit.session([kit, state, companyAreas](const ReceivedPacket& request, int) {
                  std::lock_guard<std::mutex> lock(state->mutex);
                  // companyAreas has already taken companyNo out, so nothing more is hidden.
                  return kit.serve(keyed("regions", listOfValues(companyAreas(request.body()["companyNo"].asInt()), {})));
                }));

  // The sent areas join the company's: an area it has already keeps its
  // number and is not added twice. The answer holds the sent areas.
  server.handle("JUSO_COMPANY_REGIONS_EDIT_REQUEST",
                kit.session([kit, state, incomplete](const ReceivedPacket& request, int) {
                  const long long companyNo = request.body()["companyNo"].asInt();
                  if (companyNo <= 0 || !request.body()["regions"].isArray()) return incomplete;
                  std::lock_guard<std::mutex> lock(state->mutex);
                  std::vector<JsonValue> sent;
                  for (const JsonValue& area : request.body()["regions"].items()) {
                    // Points into companyRegions, so it must be used before the push_back further
                    // down, which may move the records.
                    const JsonValue* had = nullptr;
                    for (const JsonValue& r : state->companyRegions) {
                      // The same area means the same company and all four names equal. Another
                      // company can hold the same names under its own number.
                      if (r["companyNo"].asInt() == companyNo && r["siNm"].asString() == area["siNm"].asString() &&
                          r["sggNm"].asString() == area["sggNm"].asString() &&
                          r["emdNm"].asString() == area["emdNm"].asString() &&
                          r["liNm"].asString() == area["liNm"].asString())
                        had = &r;
                    }
                    if (had) {
                      // An area sent twice in one request also ends here the second time, since
                      // the first was stored at once: it is added once, and the answer lists it
                      // twice with the same number.
                      sent.push_back(without(*had, {"companyNo"}));
                      continue;
                    }
                    JsonValue r = JsonValue::object();
                    r.add("companyNo", number(companyNo));
                    r.add("no", number(state->nextRegionNo++));
                    for (const char* key : {"siNm", "sggNm", "emdNm", "liNm"})
                      r.add(key, JsonValue::string(area[key].asString()));
                    // Copied for the answer before r is moved into the store.
                    sent.push_back(without(r, {"companyNo"}));
                    state->companyRegions.push_back(std::move(r));
                  }
                  return kit.serve(keyed("regions", listOfValues(sent, {})));
                }));

  // An area and its address points.
  server.handle("JUSO_COMPANY_REGION_REMOVE_REQUEST", kit.session([kit, state, noData](const ReceivedPacket& request, int) {
                  const long long no = request.body()["no"].asInt(), companyNo = request.body()["companyNo"].asInt();
                  std::lock_guard<std::mutex> lock(state->mutex);
                  auto& list = state->companyRegions;
                  // Number and company must both match; an area of another company counts as not
                  // found.
                  auto it = std::find_if(list.begin(), list.end(), [&](const JsonValue& r) {
                    return r["no"].asInt() == no && r["companyNo"].asInt() == companyNo;
                  });
                  if (it == list.end()) return noData;
                  // Taken before the erase, which invalidates the iterator.
                  const JsonValue removed = without(*it, {"companyNo"});
                  list.erase(it);
                  auto& points = state->points;
                  // Points left behind would have no owner, and the search would skip them while
                  // they stayed in the list.
                  points.erase(std::remove_if(points.begin(), points.end(),
                                              [&](const JsonValue& p) { return p["regionNo"].asInt() == no; }),
                               points.end());
                  return kit.serve(removed);
                }));

  // The points of one area of a company of the session's tree, else the
  // session's company's; by group, ordered by a member.
  server.handle("JUSO_COMPANY_SEARCH_REQUEST", kit.session([kit, state, regionOf](const ReceivedPacket& request,
                                                                                 int staffNo) {
                  const JsonValue& q = request.body();
                  const long long companyNo = kit.st->staffCompany(staffNo);
                  // Decides how ownership is tested below: one named area may belong to a company
                  // in the tree, while a search without an area covers the session's own company
                  // only.
                  const bool oneArea = q["regionNo"].asInt() > 0;
                  std::vector<JsonValue> found;
                  {
                    // The lock ends with this block; sorting and answering work on the records
                    // gathered in found.
                    std::lock_guard<std::mutex> lock(state->mutex);
                    for (const JsonValue& p : state->points) {
                      const JsonValue* area = regionOf(p["regionNo"].asInt());
                      // A point whose area no longer exists has no owner to test.
                      if (!area) continue;
                      const long long owner = (*area)["companyNo"].asInt();
                      // For a session of company 300, an area of company 310 passes when it is
                      // named and inTree(310, 300) holds; without regionNo its points are dropped,
                      // as 310 is not 300.
                      if (oneArea ? !kit.st->inTree(owner, companyNo) : owner != companyNo) continue;
                      if (q["regionNo"].asInt() > 0 && p["regionNo"].asInt() != q["regionNo"].asInt()) continue;
                      // A groupNo of 0 or less means no filter.
                      if (q["groupNo"].asInt() > 0 && p["groupNo"].asInt() != q["groupNo"].asInt()) continue;
                      found.push_back(without(p, {"regionNo"}));
                    }
                  }
                  const std::string order = q["order"].asString();
                  // Without an order the points stay as stored.
                  if (!order.empty()) {
                    const bool down = q["direction"].asString() == "DESC";
                    // Stable, so points with equal values keep their stored order in either
                    // direction.
                    std::stable_sort(found.begin(), found.end(), [&](const JsonValue& a, const JsonValue& b) {
                      const JsonValue &x = a[order], &y = b[order];
                      // Two numbers compare by value, so 9 comes before 10; as text, "10" would
                      // come before "9".
                      const bool less = x.isNumber() && y.isNumber() ? x.asDouble() < y.asDouble()
                                                                      : x.asString() < y.asString();
                      // The descending case swaps the operands and does not negate less: a
                      // negation would call equal values smaller both ways, which std::stable_sort
                      // does not allow.
                      const bool more = x.isNumber() && y.isNumber() ? y.asDouble() < x.asDouble()
                                                                      : y.asString() < x.asString();
                      return down ? more : less;
                    });
                  }
                  return kit.serve(kit.listBody(request, found));
                }));

  // Points of one area: a point without a number is new; the area gives the names.
  server.handle("JUSO_COMPANIES_EDIT_REQUEST",
                kit.session([kit, state, regionOf, groupName, noData](const ReceivedPacket& request, int) {
                  const long long regionNo = request.body()["regionNo"].asInt();
                  std::lock_guard<std::mutex> lock(state->mutex);
                  // The pointer stays good through the loop, which changes points but not
                  // companyRegions.
                  const JsonValue* area = regionOf(regionNo);
                  if (!area) return noData;
                  std::vector<JsonValue> saved;
                  for (const JsonValue& sent : request.body()["list"].items()) {
                    long long no = sent["no"].asInt();
                    // Searches the points of all areas, so a known point moves when it is sent
                    // with another area: point 7 of area 2, sent for area 3, then belongs to 3 and
                    // takes its names.
                    auto it = std::find_if(state->points.begin(), state->points.end(),
                                           [&](const JsonValue& p) { return no > 0 && p["no"].asInt() == no; });
                    // No match, whether for a missing or an unknown number, means a new point with
                    // a fresh number; the sent number is dropped.
                    if (it == state->points.end()) {
                      no = state->nextPointNo++;
                      state->points.push_back(JsonValue::object());
                      // Looked up again because push_back may have moved the vector's storage. The
                      // empty object is filled in this same pass, under the lock.
                      it = state->points.end() - 1;
                    }
                    // Built whole from the area and the request, so nothing of the old record
                    // carries over except its number.
                    JsonValue p = JsonValue::object();
                    p.add("regionNo", number(regionNo));
                    p.add("no", number(no));
                    for (const char* key : {"siNm", "sggNm", "emdNm", "liNm"})
                      p.add(key, JsonValue::string((*area)[key].asString()));
                    for (const char* key : {"bunji", "detail", "street", "building"})
                      p.add(key, JsonValue::string(sent[key].asString()));
                    // A coordinate that is not a number is stored as 0.
                    p.add("lng", sent["lng"].isNumber() ? sent["lng"] : number(0));
                    p.add("lat", sent["lat"].isNumber() ? sent["lat"] : number(0));
                    p.add("groupNo", number(sent["groupNo"].asInt()));
                    // The name is looked up from groupNo; a name sent by the client is not used.
                    p.add("groupName", JsonValue::string(groupName(sent["groupNo"].asInt())));
                    *it = p;
                    saved.push_back(without(p, {"regionNo"}));
                  }
                  return kit.serve(kit.listBody(request, saved));
                }));

  server.handle("JUSO_COMPANIES_REMOVE_REQUEST", kit.session([kit, state](const ReceivedPacket& request, int) {
                  // The request is read before the lock is taken, since it needs no shared state.
                  std::vector<long long> nos;
                  for (const JsonValue& no : request.body()["nos"].items()) nos.push_back(no.asInt());
                  std::lock_guard<std::mutex> lock(state->mutex);
                  JsonValue removed = JsonValue::array();
                  auto& points = state->points;
                  // erase returns the next element, so the iterator steps forward only when
                  // nothing was removed; otherwise a point would be skipped. Numbers that match
                  // nothing are ignored, and the answer lists what was removed.
                  for (auto it = points.begin(); it != points.end();) {
                    if (std::find(nos.begin(), nos.end(), (*it)["no"].asInt()) != nos.end()) {
                      removed.push(without(*it, {"regionNo"}));
                      it = points.erase(it);
                    } else {
                      ++it;
                    }
                  }
                  return kit.serve(keyed("list", std::move(removed)));
                }));

  // Free points of the company (the session's for 0) whose address holds the text.
  server.handle("ADDRESS_LOCATION_SEARCH_REQUEST", kit.session([kit, state](const ReceivedPacket& request, int staffNo) {
                  long long companyNo = request.body()["companyNo"].asInt();
                  if (companyNo <= 0) companyNo = kit.st->staffCompany(staffNo);
                  const std::string text = request.body()["address"].asString();
                  std::vector<JsonValue> found;
                  std::lock_guard<std::mutex> lock(state->mutex);
                  for (const JsonValue& l : state->locations) {
                    if (l["companyNo"].asInt() != companyNo) continue;
                    // The five parts are joined with spaces so that a text can run across them:
                    // address "A" with addressBunji "12" is found by "A 12". An empty text matches
                    // each point of the company.
                    const std::string whole = l["address"].asString() + " " + l["addressBunji"].asString() + " " +
                                              l["addressDetail"].asString() + " " + l["addressStreet"].asString() +
                                              " " + l["addressBuilding"].asString();
                    if (whole.find(text) != std::string::npos) found.push_back(l);
                  }
                  return kit.serve(kit.listBody(request, found));
                }));

  server.handle("ADDRESS_LOCATION_EDIT_REQUEST", kit.session([kit, state, noData, incomplete](const ReceivedPacket& request,
                                                                                           int) {
                  const JsonValue& q = request.body();
                  if (q["companyNo"].asInt() <= 0 || q["address"].asString().empty()) return incomplete;
                  std::lock_guard<std::mutex> lock(state->mutex);
                  // Ends up at the stored record, old or new, so the writes below are the same for
                  // both and take effect at once.
                  JsonValue* target = nullptr;
                  if (q["no"].asInt() > 0) {
                    // Taken by reference, because target has to point at the stored record and not
                    // at a copy.
                    for (JsonValue& l : state->locations)
                      if (l["no"].asInt() == q["no"].asInt()) target = &l;
                    if (!target) return noData;
                  } else {
                    JsonValue fresh = JsonValue::object();
                    // The owner is written only here; editing an existing point leaves its
                    // companyNo as it was.
                    fresh.add("companyNo", number(q["companyNo"].asInt()));
                    fresh.add("no", number(state->nextLocationNo++));
                    state->locations.push_back(std::move(fresh));
                    // Taken after the push_back, which may move the records.
                    target = &state->locations.back();
                  }
                  for (const char* key : {"address", "addressBunji", "addressDetail", "addressStreet", "addressBuilding"})
                    put(*target, key, JsonValue::string(q[key].asString()));
                  // As with the area points, a coordinate that is not a number becomes 0, also on
                  // an edit of a point that had one.
                  put(*target, "lng", q["lng"].isNumber() ? q["lng"] : number(0));
                  put(*target, "lat", q["lat"].isNumber() ? q["lat"] : number(0));
                  // The answer is built while the lock is still held, as target points into the
                  // shared list.
                  return kit.serve(*target);
                }));

  server.handle("ADDRESS_LOCATION_REMOVE_REQUEST", kit.session([kit, state, noData](const ReceivedPacket& request, int) {
                  std::lock_guard<std::mutex> lock(state->mutex);
                  auto& list = state->locations;
                  auto it = std::find_if(list.begin(), list.end(), [&](const JsonValue& l) {
                    return l["no"].asInt() == request.body()["no"].asInt();
                  });
                  if (it == list.end()) return noData;
                  // Copied out before the erase so the answer can still show the removed point.
                  const JsonValue removed = *it;
                  list.erase(it);
                  return kit.serve(removed);
                }));
}

}  // namespace demo
}  // namespace standin
