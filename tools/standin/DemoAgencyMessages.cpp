// The demo agency's messaging: canned phrases per owner and kind, message
// sends (logged and pushed as MESSAGE_SEND_CALLBACK), the log search; and two
// order-desk requests: a card payment registered on its order, a data send
// (a dispatch request is answered by its rider, DemoAgencyDay.cpp).

#include <QDateTime>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {

namespace demo {

namespace {

// Keeps an in-memory store of phrases and sent messages, loaded from messages.json, and registers
// the handlers that read and change it. The handlers share one MessagesState through a shared_ptr
// and take its mutex around their use of it; phrase requests first resolve an owner and then go
// through kindOf, which seeds that owner's lists on first use. A send writes its log entries under
// the lock and pushes them after releasing it, and the search reads the same log later. The card
// payment works on the agency's orders under the agency's own lock and takes just a number from
// this state.
JsonValue num(long long n) { return JsonValue::number(std::to_string(n)); }
JsonValue text(std::string s) { return JsonValue::string(std::move(s)); }

std::string nowText() { return Clock::now().toString("yyyy-MM-dd HH:mm:ss").toStdString(); }

// The kind stands beside the message because a served message does not carry it; the search
// filters on the kind and returns the message alone.
struct LogEntry {
  std::string searchKind;
  JsonValue message;  // the logged message as served
};

// installMessages fills this before it registers the handlers, so loading needs no lock.
// Afterwards the mutex guards the phrases, the log and the counters.
struct MessagesState {
  std::mutex mutex;
  std::vector<JsonValue> defaults;  // {kindCode, message}: the phrases a new owner starts with
  // owner key ("companyNo:300") -> kind -> phrases {no, message}
  std::map<std::string, std::map<std::string, std::vector<std::pair<long long, std::string>>>> phrases;
  // One counter serves the owners together, so a phrase number is unique across owners and kinds.
  // The removal relies on that, since it looks a phrase up by its number alone.
  long long nextPhraseNo = 1;
  std::vector<LogEntry> log;
  long long nextLogNo = 1;
  long long nextCardLogNo = 900001;
};

// The key and the number together name an owner. id() joins them into the map key, for example
// "shopNo" and 12 into "shopNo:12", and the removal splits that text at the colon to get both
// back.
struct Owner {
  std::string key;  // "companyNo", "staffNo" or "shopNo"
  long long no = 0;
  std::string id() const { return key + ":" + std::to_string(no); }
};

// The owner key of a phrase request: companyNo, else staffNo, else shopNo,
// else the session's company.
Owner ownerOf(const Kit& kit, const ReceivedPacket& request, int staffNo) {
  // The first positive number wins: a body with companyNo 0 and staffNo 41 gives the owner
  // staffNo:41. Zero or a negative number counts as not given.
  for (const char* key : {"companyNo", "staffNo", "shopNo"}) {
    const long long no = request.body()[key].asInt();
    if (no > 0) return {key, no};
  }
  return {"companyNo", kit.st->staffCompany(staffNo)};
}

// Must hold the state's lock.
std::vector<std::pair<long long, std::string>>& kindOf(MessagesState& s, const Owner& owner, const std::string& kind) {
  auto& kinds = s.phrases[owner.id()];
  // Empty means the owner has not been seen yet, because the lookup at the end leaves at least the
  // asked kind behind. The defaults are therefore copied once, and an owner whose phrases were all
  // removed keeps empty lists instead of getting the defaults back.
  if (kinds.empty()) {
    // The copies take fresh numbers, so two owners with the same default text hold different
    // phrases. With three defaults the first owner gets 1 to 3 and the next 4 to 6, if nothing was
    // added in between.
    for (const auto& p : s.defaults) kinds[p["kindCode"].asString()].push_back({s.nextPhraseNo++, p["message"].asString()});
  }
  // A kind without phrases gives a new empty list, not an error. The reference points into the
  // state, so it may be used only while the lock is held.
  return kinds[kind];
}

JsonValue phraseObject(const Owner& owner, long long no, const std::string& kind, const std::string& message) {
  JsonValue p = JsonValue::object();
  // The three owner members are always present, with the number under the owner's own key and 0
  // under the others: the owner shopNo:12 gives companyNo 0, staffNo 0 and shopNo 12.
  for (const char* key : {"companyNo", "staffNo", "shopNo"}) p.add(key, num(owner.key == key ? owner.no : 0));
  p.add("typeCode", text("D"));
  p.add("no", num(no));
  p.add("kindCode", text(kind));
  p.add("message", text(message));
  return p;
}

JsonValue phrasesBody(const Owner& owner, const std::string& kind,
                      const std::vector<std::pair<long long, std::string>>& list) {
  JsonValue body = JsonValue::object();
  for (const char* key : {"companyNo", "staffNo", "shopNo"}) body.add(key, num(owner.key == key ? owner.no : 0));
  body.add("typeCode", text("D"));
  body.add("kindCode", text(kind));
  JsonValue& messages = body.add("messages", JsonValue::array());
  for (const auto& [no, message] : list) messages.push(phraseObject(owner, no, kind, message));
  return body;
}

// An empty part is found in any text, so a name filter left empty in a search lets the message
// through.
bool contains(const std::string& whole, const std::string& part) { return whole.find(part) != std::string::npos; }

}  // namespace

void installMessages(const Kit& kit) {
  auto s = std::make_shared<MessagesState>();
  const JsonValue file = readFile(kit.st->folder, "messages.json");
  s->defaults = listOf(file, "phrases", "messages.json");
  for (const auto& entry : listOf(file, "log", "messages.json")) {
    LogEntry e{entry["searchKind"].asString(), without(entry, {"searchKind"})};
    // Keeps the counter one past the highest loaded number, whatever the order in the file: 3, 9
    // and 5 make the next number 10. It has to read the entry before the move below.
    s->nextLogNo = std::max(s->nextLogNo, e.message["no"].asInt() + 1);
    s->log.push_back(std::move(e));
  }
  StandIn& server = *kit.server;

  server.handle("MESSAGES_INFO_REQUEST", kit.session([kit, s](const ReceivedPacket& request, int staffNo) {
                  const Owner owner = ownerOf(kit, request, staffNo);
                  const std::string kind = request.body()["kindCode"].asString();
                  std::lock_guard<std::mutex> lock(s->mutex);
                  // Even this read needs the lock, as kindOf may seed the owner's lists or add the
                  // asked kind.
                  return kit.serve(phrasesBody(owner, kind, kindOf(*s, owner, kind)));
                }));

  server.handle("MESSAGES_EDIT_REQUEST", kit.session([kit, s](const ReceivedPacket& request, int staffNo) {
                  const Owner owner = ownerOf(kit, request, staffNo);
                  const std::string kind = request.body()["kindCode"].asString();
                  const JsonValue& sent = request.body()["messages"];
                  // Checked before kindOf runs, so a refused edit does not seed the owner's lists.
                  if (kind.empty() || !sent.isArray()) return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
                  std::lock_guard<std::mutex> lock(s->mutex);
                  auto& list = kindOf(*s, owner, kind);
                  // The sent list replaces the stored one: phrases left out of it are dropped, and
                  // so are those with an empty text. It is built aside because the old list is
                  // still needed to tell which numbers are known.
                  std::vector<std::pair<long long, std::string>> edited;
                  for (const auto& m : sent.items()) {
                    const std::string message = m["message"].asString();
                    if (message.empty()) continue;
                    long long no = m["no"].asInt();
                    const bool known = std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.first == no; });
                    // A number is kept when this owner's list of this kind already has it;
                    // anything else counts as new. With 5 and 6 stored and 12 as the next number,
                    // the sent numbers 6, 0 and 9 become 6, 12 and 13. This keeps a number from
                    // another owner's list from appearing twice.
                    if (no <= 0 || !known) no = s->nextPhraseNo++;
                    edited.push_back({no, message});
                  }
                  list = std::move(edited);
                  return kit.serve(phrasesBody(owner, kind, list));
                }));

  server.handle("MESSAGE_REMOVE_REQUEST", kit.session([kit, s](const ReceivedPacket& request, int) {
                  const long long no = request.body()["no"].asInt();
                  std::lock_guard<std::mutex> lock(s->mutex);
                  // Looks through the owners that have lists so far. Phrase numbers start at 1, so
                  // a request with 0 matches nothing and ends in noData.
                  for (auto& [ownerId, kinds] : s->phrases) {
                    for (auto& [kind, list] : kinds) {
                      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == no; });
                      if (it == list.end()) continue;
                      const std::string key = ownerId.substr(0, ownerId.find(':'));
                      const Owner owner{key, std::stoll(ownerId.substr(ownerId.find(':') + 1))};
                      // Built before the erase, which ends the life of the text that the iterator
                      // points to.
                      JsonValue removed = phraseObject(owner, no, kind, it->second);
                      list.erase(it);
                      return kit.serve(std::move(removed));
                    }
                  }
                  return kit.noData;
                }));

  // Every receiver of a send is logged and pushed to the connected consoles.
  server.handle("MESSAGE_SEND_REQUEST", kit.session([kit, s](const ReceivedPacket& request, int staffNo) {
                  const std::string message = request.body()["message"].asString();
                  const DemoAgency::State& st = *kit.st;
                  const JsonValue* sender = st.byNo(st.staff, staffNo);
                  // One row per receiver list of the request: its key there, the message member
                  // that takes the number, the kind it is logged under and the records that give
                  // the receiver's name. Two rows share "MM", so a search for that kind finds
                  // both.
                  struct Receivers {
                    const char* key;
                    const char* field;
                    const char* searchKind;
                    const std::vector<JsonValue>* names;
                  };
                  const Receivers kinds[] = {{"companyNos", "toCompanyNo", "MM", &st.companies},
                                             {"deliverNos", "toDeliverNo", "DC", &st.staff},
                                             {"shopNos", "toShopNo", "CS", &st.shops},
                                             {"staffCompanyNos", "toStaffCompanyNo", "FF", &st.companies},
                                             {"managerCompanyNos", "toManagerCompanyNo", "MM", &st.companies}};
                  if (message.empty()) return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
                  // Copies of the new entries, so that pushing and answering can go on without the
                  // lock while other requests add to the log.
                  std::vector<LogEntry> sent;
                  {
                    std::lock_guard<std::mutex> lock(s->mutex);
                    for (const Receivers& r : kinds) {
                      const JsonValue& nos = request.body()[r.key];
                      if (!nos.isArray()) continue;
                      for (const auto& n : nos.items()) {
                        const long long to = n.asInt();
                        // A number without a record is still logged and pushed, with an empty
                        // toName.
                        const JsonValue* receiver = st.byNo(*r.names, to);
                        JsonValue m = JsonValue::object();
                        m.add("no", num(s->nextLogNo++));
                        m.add("fromCompanyNo", num(st.staffCompany(staffNo)));
                        m.add("fromManagerNo", num(staffNo));
                        m.add("fromDeliverNo", num(0));
                        m.add("fromShopNo", num(0));
                        for (const char* field : {"toCompanyNo", "toDeliverNo", "toShopNo", "toStaffCompanyNo",
                                                  "toManagerCompanyNo"}) {
                          // Compares the text, not the pointers. One of the five members takes the
                          // number: shopNos [12] gives toShopNo 12 and 0 in the other four.
                          m.add(field, num(std::string(field) == r.field ? to : 0));
                        }
                        m.add("fromName", text(sender ? (*sender)["name"].asString() : std::string()));
                        m.add("toName", text(receiver ? (*receiver)["name"].asString() : std::string()));
                        m.add("message", text(message));
                        m.add("blockYn", JsonValue::boolean(false));
                        m.add("createdDt", text(nowText()));
                        sent.push_back({r.searchKind, m});
                        s->log.push_back(sent.back());
                      }
                    }
                  }
                  // No list named a receiver, so nothing has been logged and the request can still
                  // be refused.
                  if (sent.empty()) return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
                  JsonValue logged = JsonValue::array();
                  // Pushes follow the order of the rows above, then that of the request:
                  // companyNos [300] with shopNos [12, 15] gives three messages, the company's
                  // first.
                  for (const auto& e : sent) {
                    kit.server->push(Answer::push("MESSAGE_SEND_CALLBACK", Body::of(e.message)));
                    logged.push(e.message);
                  }
                  return kit.serve(std::move(logged));
                }));

  // The log of one search kind, within the asked company's tree, newest
  // first for "DESC".
  server.handle("MESSAGE_SEARCH_REQUEST", kit.session([kit, s](const ReceivedPacket& request, int) {
                  const JsonValue& q = request.body();
                  const std::string kind = q["searchKind"].asString();
                  // Without a positive companyNo the search is not limited to a tree; the
                  // session's company does not take its place.
                  const long long root = q["companyNo"].asInt();
                  const std::string fromName = q["fromName"].asString();
                  const std::string toName = q["toName"].asString();
                  std::vector<JsonValue> found;
                  {
                    std::lock_guard<std::mutex> lock(s->mutex);
                    for (const auto& e : s->log) {
                      if (e.searchKind != kind) continue;
                      const JsonValue& m = e.message;
                      bool inTree = root <= 0;
                      // One company inside the tree is enough, whether it sent or received. A
                      // message sent to a rider or a shop has just its sender's company among
                      // these members, so it is found through that one.
                      for (const char* field : {"fromCompanyNo", "toCompanyNo", "toStaffCompanyNo", "toManagerCompanyNo"}) {
                        const long long company = m[field].asInt();
                        if (company > 0 && kit.st->inTree(company, root)) inTree = true;
                      }
                      if (!inTree || !contains(m["fromName"].asString(), fromName) ||
                          !contains(m["toName"].asString(), toName)) {
                        continue;
                      }
                      // Copied, so the result can be reversed and served after the lock is
                      // released.
                      found.push_back(m);
                    }
                  }
                  // Sends are appended to the log, so turning the result round puts the latest
                  // send first.
                  if (q["direction"].asString() == "DESC") std::reverse(found.begin(), found.end());
                  return kit.serve(kit.listBody(request, found));
                }));

  // A card payment taken outside the platform joins its order's card logs; a
  // change with a cancel time cancels the log of the same transaction.
  server.handle("CARD_PAYMENT_REQUEST", kit.session([kit, s](const ReceivedPacket& request, int) {
                  const JsonValue& q = request.body();
                  const long long orderNo = q["no"].asInt();
                  // Held until the handler returns, because order and logs point into the agency's
                  // list.
                  std::lock_guard<std::mutex> stateLock(kit.st->mutex);
                  JsonValue* order = nullptr;
                  for (auto& o : kit.st->orders) {
                    if (o["no"].asInt() == orderNo) order = &o;
                  }
                  if (!order) return kit.noData;
                  JsonValue* logs = order->find("cardLogs");
                  // A missing member is added and one that is no array is replaced, so logs points
                  // to an array from here on.
                  if (!logs || !logs->isArray()) {
                    if (logs) *logs = JsonValue::array();
                    else logs = &order->add("cardLogs", JsonValue::array());
                  }
                  for (auto& log : logs->items()) {
                    // The three codes together identify the transaction, and they count only when
                    // the request has a cancel time. Without one, or without a match, a new log is
                    // added below and takes cancelDt as sent.
                    if (log["vanCode"].asString() == q["vanCode"].asString() &&
                        log["tranNo"].asString() == q["tranNo"].asString() &&
                        log["approvalNo"].asString() == q["approvalNo"].asString() && !q["cancelDt"].asString().empty()) {
                      if (JsonValue* cancel = log.find("cancelDt"))
                        cancel->setString(q["cancelDt"].asString());
                      else
                        log.add("cancelDt", text(q["cancelDt"].asString()));
                      return kit.serve(log);
                    }
                  }
                  const std::string approvalDt = q["approvalDt"].asString();
                  JsonValue log = JsonValue::object();
                  {
                    // Taken inside the agency's lock, so code that needs both locks must keep this
                    // order. It covers just the counter.
                    std::lock_guard<std::mutex> lock(s->mutex);
                    log.add("no", num(s->nextCardLogNo++));
                  }
                  for (const char* key : {"vanCode", "vanStoreCode", "vanActorType"}) log.add(key, text(q[key].asString()));
                  log.add("payMethod", text(""));
                  // Takes the first ten characters and drops the dashes, which turns yyyy-MM-dd
                  // HH:mm:ss into yyyyMMdd. A shorter text is used as far as it goes, and an empty
                  // one gives an empty tranDate.
                  std::string tranDate = approvalDt.substr(0, std::min<std::size_t>(10, approvalDt.size()));
                  tranDate.erase(std::remove(tranDate.begin(), tranDate.end(), '-'), tranDate.end());
                  log.add("tranDate", text(tranDate));
                  for (const char* key : {"tranNo", "approvalNo", "approvalDt", "approvalCompany"})
                    log.add(key, text(q[key].asString()));
                  // A price that is no number becomes 0, so the member stays numeric.
                  log.add("approvalPrice", q["approvalPrice"].isNumber() ? q["approvalPrice"] : num(0));
                  log.add("cancelDt", text(q["cancelDt"].asString()));
                  log.add("manualYn", JsonValue::boolean(q["manualYn"].asBool()));
                  log.add("createdDt", text(nowText()));
                  log.add("orderNo", num(orderNo));
                  logs->push(log);
                  return kit.serve(std::move(log));
                }));

  // A dispatch request reaches the rider's app; the rider confirms it a few
  // seconds on (DemoAgencyDay.cpp).
  server.handle("DATA_SEND_REQUEST", kit.session([st = kit.st](const ReceivedPacket& request, int) {
                  const JsonValue& q = request.body();
                  // Other kinds are acknowledged without any effect.
                  if (q["kind"].asString() == "COMPANY_DISPATCH_DELIVER") {
                    // atoll gives 0 for text that does not start with a number, and the test below
                    // then asks no rider.
                    const long long orderNo = std::atoll(q["data"]["orderNo"].asString().c_str());
                    for (const JsonValue& rider : q["staffNos"].items())
                      if (orderNo > 0 && rider.asInt() > 0) riderAsked(*st, rider.asInt(), orderNo);
                  }
                  return Answer::ok(Body::absent());
                }));
}

}  // namespace demo

}  // namespace standin
