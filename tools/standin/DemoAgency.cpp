#include "tools/standin/DemoAgency.h"

#include <openssl/rand.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"
#include "tools/standin/MapPage.h"
#include "tools/standin/StandIn.h"

#ifndef TARSEL_STANDIN_DEMO_DIR
// The build may define the folder. This fallback is a relative path, so it works when the program
// is started from the folder that contains tools.
#define TARSEL_STANDIN_DEMO_DIR "tools/standin/demo"
#endif

namespace standin {

namespace {

// Fields that travel enciphered.
const std::set<std::string> personalFields{"telNo",         "cellNo",          "contactTelNo",
                                           "contactCellNo", "pickupTelNo",     "deliveryTelNo",
                                           "pickupAnsimNo", "deliveryAnsimNo", "bankAccountNo"};

// "{now-3h}": the time that many hours before now, "yyyy-MM-dd HH:mm:ss".
void replaceHoursAgo(std::string& s, const QDateTime& now) {
  // Text that does not fit the pattern is left as it stands. At 10:00:00, "{now-3h}" becomes the
  // same day's 07:00:00 with its date.
  const std::string open = "{now-";
  for (std::size_t at = s.find(open); at != std::string::npos; at = s.find(open, at + 1)) {
    const std::size_t end = s.find("h}", at);
    // Without an "h}" after this place there is none for a later placeholder either, so the search
    // can end.
    if (end == std::string::npos) return;
    const std::string digits = s.substr(at + open.size(), end - at - open.size());
    // At most four digits, so stoi can neither fail nor overflow.
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const QDateTime then = now.addSecs(-3600LL * std::stoi(digits));
    s.replace(at, end + 2 - at, then.toString("yyyy-MM-dd HH:mm:ss").toStdString());
  }
}

// Texts as served: business-day and hours-ago placeholders filled, personal
// fields enciphered by the stand-in's cipher.
void prepare(JsonValue& v, const std::string& key, const std::string& today, const std::string& todayDigits,
             const QDateTime& now, const StandIn& server, bool cipher) {
  // Walks the value in place. An object passes each member's name down, and an array passes on its
  // own name, so strings in a list under a personal name are enciphered too. Numbers and booleans
  // stay as they are.
  if (v.isString()) {
    std::string s = v.asString();
    if (s.find('{') != std::string::npos) {
      demo::replaceAll(s, "{todayDigits}", todayDigits);
      demo::replaceAll(s, "{today}", today);
      replaceHoursAgo(s, now);
    }
    // Comes after the placeholders, which could no longer be found in enciphered text. An empty
    // text stays empty.
    if (cipher && !s.empty() && personalFields.count(key)) s = server.encipher(s);
    v.setString(std::move(s));
  } else if (v.isObject()) {
    for (auto& [k, member] : v.members()) prepare(member, k, today, todayDigits, now, server, cipher);
  } else if (v.isArray()) {
    for (auto& item : v.items()) prepare(item, key, today, todayDigits, now, server, cipher);
  }
}

}  // namespace

namespace demo {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// Members of a company detail that its summary does not carry.
const std::set<std::string> companyDetailOnly{"quarterInfo", "branchInfo", "childInfo1", "childInfo2",
                                              "childInfo3",  "childInfo4", "setting",    "vbank"};

// Members of a staff or shop detail that list elements do not carry.
const std::set<std::string> listDetailOnly{"agree1Dt",    "agree2Dt",    "agree3Dt",  "vanAgree1Dt",
                                           "vanAgree2Dt", "vanAgree3Dt", "staffMemo", "managerMemo",
                                           "deliverMemo", "memo",        "partners",  "vbank"};

// 16 random bytes as 32 hex digits behind "demo-", 37 characters in all, the high half of each
// byte first: 0xA7 gives "a7". If the generator fails it throws, rather than build a token from
// unset bytes.
std::string randomToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("demo: no random bytes for a token");
  static const char* hex = "0123456789abcdef";
  std::string token = "demo-";
  for (unsigned char b : bytes) {
    token += hex[b >> 4];
    token += hex[b & 15];
  }
  return token;
}

// Throws with the path if the file cannot be read or its top level is not an object. A parser's
// message is added if there is one; a well-formed array is refused as well.
JsonValue readFile(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("demo data: cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  JsonValue v = JsonValue::parse(text.str(), &error);
  if (!v.isObject())
    throw std::runtime_error("demo data: " + path + " is not a JSON object" +
                             (error.empty() ? std::string() : ": " + error));
  return v;
}

// Returns a copy, so callers may change or move the records. The name serves the error message
// alone.
std::vector<JsonValue> listOf(const JsonValue& file, const char* key, const std::string& name) {
  const JsonValue& list = file[key];
  if (!list.isArray()) throw std::runtime_error("demo data: " + name + " has no array \"" + key + "\"");
  return list.items();
}

// Looks at the top level alone: a member of the same name deeper down stays. The order of the
// members is kept.
JsonValue without(const JsonValue& record, const std::set<std::string>& keys) {
  JsonValue out = JsonValue::object();
  for (const auto& [k, v] : record.members()) {
    if (!keys.count(k)) out.add(k, v);
  }
  return out;
}

}  // namespace demo

using namespace demo;

DemoAgency DemoAgency::load(const std::string& folder) {
  auto st = std::make_shared<State>();
  st->folder = folder;
  st->companies = listOf(readFile(folder, "companies.json"), "companies", "companies.json");
  std::vector<JsonValue> staff = listOf(readFile(folder, "staff.json"), "staff", "staff.json");
  std::vector<JsonValue> shops = listOf(readFile(folder, "shops.json"), "shops", "shops.json");
  st->orders = listOf(readFile(folder, "orders.json"), "orders", "orders.json");
  // Past orders go behind the current ones in the same list, so searches see both as one.
  for (JsonValue& o : listOf(readFile(folder, "history.json"), "orders", "history.json")) st->orders.push_back(std::move(o));
  st->partners = listOf(readFile(folder, "partners.json"), "partners", "partners.json");
  st->notices = listOf(readFile(folder, "notices.json"), "notices", "notices.json");

  // A company detail names its quarter's and branch's details after its own summary.
  for (auto& company : st->companies) {
    // The detail is rebuilt member by member so that the upper companies land right before
    // "setting". A company without a setting gets neither.
    JsonValue detail = JsonValue::object();
    const long long own = company["no"].asInt();
    for (const auto& [k, v] : company.members()) {
      if (k == "setting") {
        for (const char* level : {"quarter", "branch"}) {
          const long long upper = company[level]["no"].asInt();
          // A missing number reads as 0 and gives no parent, and neither does a company that is
          // its own quarter or branch.
          const JsonValue* parent = upper > 0 && upper != own ? st->byNo(st->companies, upper) : nullptr;
          // A parent handled earlier in this loop already carries its own upper companies. They
          // are left out here, so details do not nest and the result does not depend on the file's
          // order.
          if (parent) detail.add(std::string(level) + "Info", without(*parent, {"quarterInfo", "branchInfo"}));
        }
      }
      detail.add(k, v);
    }
    company = std::move(detail);
  }
  // Replaces the company stub of each record, of which just the number is used, by the summary of
  // the loaded company. An unknown number stops the load, so later lookups can rely on it. It
  // needs the finished company list.
  auto fillCompany = [&](std::vector<JsonValue>& records, const char* file) {
    for (auto& r : records) {
      JsonValue* company = r.find("company");
      if (!company) throw std::runtime_error(std::string("demo data: a record of ") + file + " has no company");
      const long long no = (*company)["no"].asInt();
      if (!st->byNo(st->companies, no)) {
        throw std::runtime_error(std::string("demo data: ") + file + " names unknown company " + std::to_string(no));
      }
      *company = st->companySummary(no);
    }
  };
  fillCompany(staff, "staff.json");
  fillCompany(shops, "shops.json");
  st->staff = std::move(staff);
  st->shops = std::move(shops);

  for (const auto& m : listOf(readFile(folder, "login.json"), "managers", "login.json")) {
    DemoLogin login;
    login.id = m["id"].asString();
    login.password = m["password"].asString();
    login.staffNo = static_cast<int>(m["staffNo"].asInt());
    // Needs the staff already in the state with their companies filled in, since the login's
    // company number and kind are taken from that summary.
    const JsonValue* s = st->byNo(st->staff, login.staffNo);
    if (login.id.empty() || login.password.empty() || !s) {
      throw std::runtime_error("demo data: login.json has an incomplete manager or an unknown staffNo");
    }
    login.companyNo = static_cast<int>((*s)["company"]["no"].asInt());
    login.companyKind = (*s)["company"]["kindCode"].asString();
    st->logins.push_back(std::move(login));
  }
  DemoAgency demo;
  // Copies of the agency share this state, so what one server's handlers change is seen by the
  // others.
  demo.state_ = std::move(st);
  return demo;
}

std::string DemoAgency::defaultFolder() { return TARSEL_STANDIN_DEMO_DIR; }

// These references point into the shared state and stay valid as long as an agency or a handler
// holds it.
const std::vector<DemoLogin>& DemoAgency::logins() const { return state_->logins; }
const std::vector<JsonValue>& DemoAgency::companies() const { return state_->companies; }
const std::vector<JsonValue>& DemoAgency::staff() const { return state_->staff; }
const std::vector<JsonValue>& DemoAgency::shops() const { return state_->shops; }
const std::vector<JsonValue>& DemoAgency::orders() const { return state_->orders; }

// The handlers keep the state alive by a shared pointer, so the agency itself may go first. The
// server is held as a plain pointer and must outlive them.
void DemoAgency::install(StandIn& server) const {
  std::shared_ptr<State> st = state_;
  StandIn* srv = &server;

  auto fill = [srv](JsonValue body, bool encipher) {
    QDateTime now = Clock::now();
    // The business day starts at six: at 05:59 "today" is still the day before, at 06:00 the new
    // date. Hours-ago texts use the real time. The body is a copy, so stored records keep their
    // placeholders and each answer is filled afresh.
    const QDate day = now.time().hour() < 6 ? now.date().addDays(-1) : now.date();
    prepare(body, std::string(), day.toString("yyyy-MM-dd").toStdString(), day.toString("yyyyMMdd").toStdString(), now,
            *srv, encipher && srv->hasFieldCipher());
    demo::fillDays(body, day);
    return body;
  };
  auto serve = [fill](JsonValue body) { return Answer::ok(Body::of(fill(std::move(body), true))); };
  auto listBody = [](const ReceivedPacket& request, const std::vector<JsonValue>& all) {
    // Pages count from 0, and a negative one is taken as 0. With 25 records and size 10 there are
    // (25 + 9) / 10 = 3 pages, and page 2 holds records 20 to 24. A page past the end gives an
    // empty list with the right total. Without a positive size all records come as one page.
    const long long page = std::max(0LL, request.body()["page"].asInt());
    const long long size = request.body()["size"].asInt();
    const long long total = static_cast<long long>(all.size());
    JsonValue body = JsonValue::object();
    body.add("total", JsonValue::number(std::to_string(total)));
    JsonValue list = JsonValue::array();
    if (size > 0) {
      body.add("pages", JsonValue::number(std::to_string((total + size - 1) / size)));
      for (long long i = page * size; i < std::min(total, (page + 1) * size); ++i) list.push(all[i]);
    } else {
      body.add("pages", JsonValue::number(total > 0 ? "1" : "0"));
      for (const auto& r : all) list.push(r);
    }
    body.add("list", std::move(list));
    return body;
  };
  const Answer expired = Answer::fail("0001", "인증 만료시간이 초과하였습니다.");
  const Answer noData = Answer::fail("0012", "자료가 없습니다.");
  // Every answer but the login's needs the token of a login.
  auto session = [st, expired](std::function<Answer(const ReceivedPacket&, int staffNo)> inner) {
    return [st, expired, inner](const ReceivedPacket& request) {
      const int staffNo = st->sessionStaff(request);
      return staffNo ? inner(request, staffNo) : expired;
    };
  };

  server.handle("STAFF_LOGIN_REQUEST", [st, srv, serve](const ReceivedPacket& request) {
    const std::string id = request.body()["id"].asString();
    const std::string pwd = request.body()["pwd"].asString();
    if (id.empty() || pwd.empty()) return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
    // The password arrives enciphered and is compared in plain text with the one from the login
    // file.
    const std::string plain = srv->decipher(pwd);
    for (const auto& login : st->logins) {
      if (login.id == id && login.password == plain) {
        // The lookup cannot miss, because loading refused logins with an unknown staff number.
        return serve(*st->byNo(st->staff, login.staffNo)).withToken(st->newSession(login.staffNo));
      }
    }
    return Answer::fail("0002", "아이디 또는 비밀번호가 일치하지 않습니다.");
  });

  server.handle("STAFF_REFRESH_REQUEST", session([st, serve](const ReceivedPacket&, int staffNo) {
                  return serve(*st->byNo(st->staff, staffNo)).withToken(st->newSession(staffNo));
                }));

  server.handle("STAFF_ID_REQUEST", session([serve](const ReceivedPacket&, int) {
                  JsonValue body = JsonValue::object();
                  body.add("selfVerificationYn", JsonValue::boolean(true));
                  body.add("passwordYn", JsonValue::boolean(true));
                  body.add("otpVerificationYn", JsonValue::boolean(false));
                  return serve(std::move(body));
                }));

  auto infoOf = [serve, noData](const State* s, const std::vector<JsonValue>& list) {
    // Holds the list by reference and the state as a plain pointer. Both last because the session
    // wrapper around it keeps the shared pointer; the list must therefore be a member of the state
    // and not a temporary.
    return [s, &list, serve, noData](const ReceivedPacket& request, int) {
      const JsonValue* r = s->byNo(list, request.body()["no"].asInt());
      return r ? serve(*r) : noData;
    };
  };
  server.handle("SHOP_INFO_REQUEST", session(infoOf(st.get(), st->shops)));

  // Searches run over the tree of the asked company (or the session's).
  auto rootOf = [st](const ReceivedPacket& request, int staffNo, std::initializer_list<const char*> keys) {
    // The first key with a positive number wins, so the order of the keys matters: companyNo 0
    // with branchNo 200 searches the tree of 200.
    for (const char* key : keys) {
      const long long no = request.body()[key].asInt();
      if (no > 0) return no;
    }
    return st->staffCompany(staffNo);
  };

  Kit kit;
  kit.st = st;
  kit.server = srv;
  kit.serve = serve;
  kit.fill = fill;
  kit.listBody = listBody;
  kit.session = session;
  kit.rootOf = rootOf;
  kit.noData = noData;

  server.handle("SHOP_SEARCH_REQUEST",
                session([st, serve, listBody, rootOf](const ReceivedPacket& request, int staffNo) {
                  const long long root = rootOf(request, staffNo, {"companyNo", "branchNo", "quarterNo"});
                  std::vector<JsonValue> found;
                  // Filtered before paging, so the total counts the shops found in the tree and
                  // not all shops.
                  for (const auto& s : st->shops) {
                    if (st->inTree(s["company"]["no"].asInt(), root)) found.push_back(without(s, listDetailOnly));
                  }
                  return serve(listBody(request, found));
                }));

  server.handle("PARTNER_LIST_REQUEST", session([st, serve](const ReceivedPacket&, int) {
                  JsonValue body = JsonValue::object();
                  // add returns the member inside the body, so the partners are pushed straight
                  // into the answer.
                  JsonValue& list = body.add("partners", JsonValue::array());
                  for (const auto& p : st->partners) list.push(p);
                  return serve(std::move(body));
                }));

  // The web server knows no sessions: the console sends it no token.
  server.handle("NOTICE_SEARCH_REQUEST", [st, serve, listBody](const ReceivedPacket& request) {
    return serve(listBody(request, st->notices));
  });

  // The seeded staff until the staff area keeps its own.
  st->editStaff = [st](const std::function<void(std::vector<JsonValue>&)>& edit) {
    // The lock is held while the edit runs, and this mutex cannot be taken twice by one thread, so
    // an edit must not call editStaff again or lock the state itself.
    std::lock_guard<std::mutex> lock(st->mutex);
    edit(st->staff);
  };

  // The areas of the agency, each in its own file.
  installMessages(kit);
  installFees(kit);
  installDeposits(kit);
  installPartners(kit);
  installWeb(kit);
  installTax(kit);
  installOrders(kit);
  installVerification(kit);
  installJuso(kit);
  installTotals(kit);
  installGroups(kit);
  installShops(kit);
  installPushes(kit);
  installProducts(kit);
  installCompany(kit);
  installStaff(kit);
  installOrderDelays(kit);
  serveMapPage(server);
}

}  // namespace standin
