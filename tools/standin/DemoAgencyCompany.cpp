// The demo agency's company desk: company create, edit and parent change,
// the operation settings (info, edit, platform fee, status), the share
// partners' settings, the companies' default shop fee settings and the
// amount fee steps of companies and shops, read from companies.json and
// amounts.json. Edits are kept for the run; new companies and steps get new
// numbers.

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }

// The riders of a list of numbers: no, id and name from staff.json.
JsonValue riders(const DemoAgency::State& st, const JsonValue& nos) {
  JsonValue list = JsonValue::array();
  for (const JsonValue& no : nos.items()) {
    const JsonValue* s = st.byNo(st.staff, no.asInt());
    if (!s) continue;
    JsonValue r = JsonValue::object();
    r.add("no", number((*s)["no"].asInt()));
    r.add("id", JsonValue::string((*s)["id"].asString()));
    r.add("name", JsonValue::string((*s)["name"].asString()));
    list.push(std::move(r));
  }
  return list;
}

// Members a company form sends that are not the company's own.
const std::set<std::string> formOnly{"parentNo", "id"};

struct CompanyDesk {
  std::mutex mutex;
  std::map<long long, JsonValue> summaries;     // created or edited companies
  std::map<long long, JsonValue> settings;      // company number -> settings
  std::map<long long, JsonValue> shopDefaults;  // company number -> default shop fee settings
  std::map<long long, std::vector<JsonValue>> companyAmounts;
  std::map<long long, std::vector<JsonValue>> shopAmounts;
  std::map<long long, JsonValue> feeTables;  // table number -> {no, name}
  std::set<std::string> adminIds;              // administrator ids of companies created in the run
  long long nextCompanyNo = 1;
  long long nextStepNo = 1;

  // A company as served: edited or created, else the demo record's summary.
  JsonValue summary(const DemoAgency::State& st, long long no) const {
    auto it = summaries.find(no);
    if (it != summaries.end()) return it->second;
    return st.byNo(st.companies, no) ? st.companySummary(no) : JsonValue();
  }
};

// Every company as served now: the demo records (edited ones as edited),
// then the companies created in the run, by number.
std::vector<JsonValue> allCompanies(const DemoAgency::State& st, const CompanyDesk& desk) {
  std::vector<JsonValue> out;
  std::set<long long> seeded;
  for (const JsonValue& c : st.companies) {
    seeded.insert(c["no"].asInt());
    out.push_back(desk.summary(st, c["no"].asInt()));
  }
  for (const auto& [no, c] : desk.summaries)
    if (!seeded.count(no)) out.push_back(c);
  return out;
}

// A company lies in the tree of `root` when it is root or names it as a level.
bool inTreeOf(const JsonValue& company, long long root) {
  if (company["no"].asInt() == root) return true;
  for (const char* level : {"quarter", "branch", "child1", "child2", "child3", "child4"})
    if (company[level]["no"].asInt() == root) return true;
  return false;
}

// `target` with every member of `changes` put in place (added when new).
void merge(JsonValue& target, const JsonValue& changes, const std::set<std::string>& skip = {}) {
  for (const auto& [k, v] : changes.members()) {
    if (skip.count(k)) continue;
    if (JsonValue* old = target.find(k))
      *old = v;
    else
      target.add(k, v);
  }
}

// An abbreviation {no, name} of a company.
JsonValue abbr(long long no, const std::string& name) {
  JsonValue a = JsonValue::object();
  a.add("no", number(no));
  a.add("name", JsonValue::string(name));
  return a;
}

// shareCompanies rebuilt from shareCompanyNos by the companies' names.
void nameShares(const DemoAgency::State& st, const CompanyDesk& desk, JsonValue& setting) {
  JsonValue list = JsonValue::array();
  for (const JsonValue& no : setting["shareCompanyNos"].items()) {
    const JsonValue c = desk.summary(st, no.asInt());
    if (c.isObject()) list.push(abbr(no.asInt(), c["name"].asString()));
  }
  if (JsonValue* old = setting.find("shareCompanies"))
    *old = std::move(list);
  else
    setting.add("shareCompanies", std::move(list));
}

JsonValue amountsBody(const std::vector<JsonValue>& steps) {
  JsonValue body = JsonValue::object();
  JsonValue& list = body.add("amounts", JsonValue::array());
  for (const JsonValue& s : steps) list.push(s);
  return body;
}

// The steps as sent, in their order; a step without a number gets one
// (first in the step).
std::vector<JsonValue> numberedSteps(CompanyDesk& desk, const JsonValue& sent) {
  std::vector<JsonValue> steps;
  for (const JsonValue& s : sent.items()) {
    JsonValue step = s;
    JsonValue* no = step.find("no");
    if (!no || no->asInt() <= 0) {
      JsonValue numbered = JsonValue::object();
      numbered.add("no", number(desk.nextStepNo++));
      merge(numbered, without(step, {"no"}));
      step = std::move(numbered);
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// The ancestor levels of a company summary, from the top.
const char* const levelKeys[] = {"quarter", "branch", "child1", "child2", "child3", "child4"};
constexpr std::size_t levelCount = std::size(levelKeys);

// A company's ancestors from the top, as far as it has them, as it carries them.
std::vector<JsonValue> ancestorsOf(const JsonValue& company) {
  std::vector<JsonValue> out;
  for (const char* key : levelKeys) {
    if (company[key]["no"].asInt() <= 0) break;
    out.push_back(company[key]);
  }
  return out;
}

void setAncestors(JsonValue& company, const std::vector<JsonValue>& ancestors) {
  for (std::size_t i = 0; i < levelCount; ++i) {
    JsonValue value = i < ancestors.size() ? ancestors[i] : abbr(0, "");
    if (JsonValue* old = company.find(levelKeys[i]))
      *old = std::move(value);
    else if (i < ancestors.size())
      company.add(levelKeys[i], std::move(value));
  }
}

// Company `no` and every company below it put under `parent`, each keeping
// its place below the moved one. False, with nothing changed, when the parent
// lies inside the moved tree or a company would fall below the last level.
bool moveUnder(DemoAgency::State& st, CompanyDesk& desk, long long no, const JsonValue& parent) {
  std::vector<JsonValue> prefix = ancestorsOf(parent);
  for (const JsonValue& a : prefix)
    if (a["no"].asInt() == no) return false;
  prefix.push_back(abbr(parent["no"].asInt(), parent["name"].asString()));
  const JsonValue moved = desk.summary(st, no);
  const std::size_t level = ancestorsOf(moved).size();
  // The new ancestors of a company of the moved tree; nullopt outside it.
  auto newAncestors = [&](const JsonValue& c) -> std::optional<std::vector<JsonValue>> {
    if (c["no"].asInt() == no) return prefix;
    const std::vector<JsonValue> old = ancestorsOf(c);
    if (old.size() <= level || old[level]["no"].asInt() != no) return std::nullopt;
    std::vector<JsonValue> out = prefix;
    out.insert(out.end(), old.begin() + static_cast<std::ptrdiff_t>(level), old.end());
    return out;
  };
  std::vector<JsonValue*> records;
  for (JsonValue& c : st.companies) records.push_back(&c);
  for (auto& [n, c] : desk.summaries) records.push_back(&c);
  std::vector<std::pair<JsonValue*, std::vector<JsonValue>>> changes;
  for (JsonValue* c : records) {
    auto chain = newAncestors(*c);
    if (!chain) continue;
    if (chain->size() > levelCount) return false;
    changes.emplace_back(c, std::move(*chain));
  }
  for (auto& [c, chain] : changes) setAncestors(*c, chain);
  return true;
}

}  // namespace

void installCompany(const Kit& kit) {
  auto desk = std::make_shared<CompanyDesk>();
  const std::shared_ptr<DemoAgency::State> st = kit.st;
  StandIn* srv = kit.server;
  for (const JsonValue& c : st->companies) {
    desk->nextCompanyNo = std::max(desk->nextCompanyNo, c["no"].asInt() + 1);
    if (c["setting"].isObject()) desk->settings[c["no"].asInt()] = c["setting"];
  }
  st->runPartyNames.push_back([desk](const TParty& p) {
    if (p.companyNo <= 0) return std::string();
    std::lock_guard<std::mutex> lock(desk->mutex);
    const auto it = desk->summaries.find(p.companyNo);
    return it == desk->summaries.end() ? std::string() : it->second["name"].asString();
  });
  const JsonValue file = readFile(st->folder, "amounts.json");
  auto loadSteps = [&](const char* key, const char* owner, std::map<long long, std::vector<JsonValue>>& into) {
    for (const JsonValue& entry : listOf(file, key, "amounts.json")) {
      std::vector<JsonValue>& steps = into[entry[owner].asInt()];
      steps = entry["amounts"].items();
      for (const JsonValue& s : steps) desk->nextStepNo = std::max(desk->nextStepNo, s["no"].asInt() + 1);
    }
  };
  loadSteps("companies", "companyNo", desk->companyAmounts);
  loadSteps("shops", "shopNo", desk->shopAmounts);
  for (const JsonValue& d : listOf(file, "shopDefaults", "amounts.json")) desk->shopDefaults[d["companyNo"].asInt()] = d;
  for (const JsonValue& company : listOf(readFile(st->folder, "feetables.json"), "companies", "feetables.json")) {
    for (const char* kind : {"distances", "manageAccs", "manageCalls"}) {
      for (const JsonValue& t : company[kind].items()) desk->feeTables[t["no"].asInt()] = abbr(t["no"].asInt(), t["name"].asString());
    }
  }

  const Answer noData = kit.noData;
  const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
  const Answer cannotMove = Answer::fail("0011", "연결된 자료가 있습니다.");
  const auto serve = kit.serve;

  // A company form's members as the company keeps them: phones in clear.
  auto plainForm = [srv](const JsonValue& form) {
    JsonValue out = without(form, formOnly);
    for (const char* key : {"telNo", "cellNo"}) {
      if (JsonValue* v = out.find(key)) v->setString(srv->decipher(v->asString()));
    }
    return out;
  };

  const Answer taken = Answer::fail("0005", "사용할 수 없는 아이디 입니다");
  kit.server->handle("COMPANY_CREATE_REQUEST",
                     kit.session([st, desk, serve, noData, cannotMove, taken, plainForm](const ReceivedPacket& request, int) {
                       const JsonValue& form = request.body();
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       const long long parentNo = form["parentNo"].asInt();
                       const JsonValue parent = desk->summary(*st, parentNo);
                       if (!parent.isObject()) return noData;
                       const std::string parentKind = parent["kindCode"].asString();
                       const long long no = desk->nextCompanyNo++;
                       JsonValue company = JsonValue::object();
                       company.add("no", number(no));
                       company.add("kindCode", JsonValue::string(parentKind == "Q" || parentKind == "H" ? "B" : "A"));
                       // The new company's levels: its parent's, and the parent itself.
                       std::vector<JsonValue> levels = ancestorsOf(parent);
                       if (levels.size() >= levelCount) return cannotMove;  // the parent is on the last level
                       if (desk->adminIds.count(form["id"].asString())) return taken;
                       merge(company, plainForm(form));
                       levels.push_back(abbr(parentNo, parent["name"].asString()));
                       setAncestors(company, levels);
                       company.add("connectedYn", JsonValue::boolean(false));
                       desk->summaries[no] = company;
                       desk->adminIds.insert(form["id"].asString());
                       // Its first settings, for the settings edit that follows.
                       JsonValue setting = JsonValue::object();
                       setting.add("companyNo", number(no));
                       setting.add("quarterNo", number(levels[0]["no"].asInt()));
                       setting.add("branchNo", number(levels.size() > 1 ? levels[1]["no"].asInt() : 0));
                       setting.add("orderParentFee", JsonValue::number("0"));
                       setting.add("orderTaxFee", JsonValue::number("0"));
                       setting.add("partnerCodes", JsonValue::array());
                       setting.add("shareCompanyNos", JsonValue::array());
                       desk->settings[no] = std::move(setting);
                       return serve(std::move(company));
                     }));

  // The whole edit or the parent change ("no" and "parentNo" alone): the
  // company and its tree move under the new parent for the run; a parent
  // inside the moved tree, or one that puts a company below the last level,
  // is refused.
  kit.server->handle("COMPANY_EDIT_REQUEST",
                     kit.session([st, desk, serve, noData, cannotMove, plainForm](const ReceivedPacket& request, int) {
                       const JsonValue& form = request.body();
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       const long long no = form["no"].asInt();
                       JsonValue company = desk->summary(*st, no);
                       if (!company.isObject()) return noData;
                       if (form.has("parentNo") && form.size() == 2) {
                         const long long parentNo = form["parentNo"].asInt();
                         const JsonValue parent = desk->summary(*st, parentNo);
                         if (!parent.isObject() || parentNo == no) return noData;
                         if (!moveUnder(*st, *desk, no, parent)) return cannotMove;
                         company = desk->summary(*st, no);
                       } else {
                         merge(company, plainForm(form));
                       }
                       desk->summaries[no] = company;
                       return serve(std::move(company));
                     }));

  // The whole company, the demo's or one made or edited in the run: its
  // summary, its quarter and branch with their settings and accounts, its
  // other levels with their platform fees, its own settings and account.
  kit.server->handle("COMPANY_INFO_REQUEST", kit.session([st, desk, serve, noData](const ReceivedPacket& request, int) {
    const long long no = request.body()["no"].asInt();
    std::lock_guard<std::mutex> lock(desk->mutex);
    const JsonValue company = desk->summary(*st, no);
    if (!company.isObject()) return noData;
    auto settingOf = [&](long long n) {
      auto it = desk->settings.find(n);
      return it == desk->settings.end() ? JsonValue::object() : it->second;
    };
    auto vbankOf = [&](long long n) {
      const JsonValue* seeded = st->byNo(st->companies, n);
      return seeded && (*seeded)["vbank"].isObject() ? (*seeded)["vbank"] : JsonValue::object();
    };
    JsonValue detail = company;
    for (const char* level : {"quarter", "branch"}) {
      const long long upper = company[level]["no"].asInt();
      if (upper <= 0 || upper == no) continue;
      JsonValue info = desk->summary(*st, upper);
      if (!info.isObject()) continue;
      info.add("setting", settingOf(upper));
      info.add("vbank", vbankOf(upper));
      detail.add(std::string(level) + "Info", std::move(info));
    }
    for (int i = 1; i <= 4; ++i) {
      const JsonValue& child = company["child" + std::to_string(i)];
      if (child["no"].asInt() <= 0) continue;
      JsonValue info = abbr(child["no"].asInt(), child["name"].asString());
      const JsonValue fee = settingOf(child["no"].asInt())["orderParentFee"];
      info.add("orderParentFee", fee.isMissing() ? JsonValue::number("0") : fee);
      detail.add("childInfo" + std::to_string(i), std::move(info));
    }
    detail.add("setting", settingOf(no));
    detail.add("vbank", vbankOf(no));
    TParty party;
    party.companyNo = no;
    return serve(st->withDepositNow(std::move(detail), party));
  }));

  // The tree of the asked quarter or branch (else the session's company),
  // made and edited companies as they are now.
  kit.server->handle("COMPANY_SEARCH_REQUEST", kit.session([st, desk, kit](const ReceivedPacket& request, int staffNo) {
    const long long root = kit.rootOf(request, staffNo, {"quarterNo", "branchNo"});
    const JsonValue& q = request.body();
    // A filter list given and not empty: the company's code is one of it.
    auto listed = [&q](const char* key, const std::string& code) {
      const JsonValue& codes = q[key];
      if (!codes.isArray() || codes.items().empty()) return true;
      for (const JsonValue& c : codes.items())
        if (c.asString() == code) return true;
      return false;
    };
    const std::string text = q["searchValue"].asString();  // contained in the name
    std::vector<JsonValue> found;
    std::lock_guard<std::mutex> lock(desk->mutex);
    for (const JsonValue& c : allCompanies(*st, *desk)) {
      if (!inTreeOf(c, root)) continue;
      if (!listed("statusCodes", c["statusCode"].asString()) || !listed("kindCodes", c["kindCode"].asString())) continue;
      if (!text.empty() && c["name"].asString().find(text) == std::string::npos) continue;
      found.push_back(without(c, companyDetailOnly));
    }
    return kit.serve(kit.listBody(request, found));
  }));

  // An administrator id is taken when a demo manager, a demo rider or a
  // company made in the run has it, and "demo" always is.
  kit.server->handle("STAFF_ID_DUPLICATED_REQUEST", kit.session([st, desk, serve](const ReceivedPacket& request, int) {
    const std::string id = request.body()["id"].asString();
    bool taken = id == "demo";
    for (const DemoLogin& login : st->logins) taken = taken || login.id == id;
    for (const JsonValue& s : st->staff) taken = taken || s["id"].asString() == id;
    {
      std::lock_guard<std::mutex> lock(desk->mutex);
      taken = taken || desk->adminIds.count(id) > 0;
    }
    JsonValue body = JsonValue::object();
    body.add("duplicated", JsonValue::boolean(taken));
    return serve(std::move(body));
  }));

  kit.server->handle("COMPANY_SETTING_INFO_REQUEST",
                     kit.session([desk, serve, noData](const ReceivedPacket& request, int) {
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       auto it = desk->settings.find(request.body()["companyNo"].asInt());
                       return it == desk->settings.end() ? noData : serve(it->second);
                     }));

  // The settings of the companies the asked one lists as share partners,
  // with who each is; a one-way listing is answered too.
  kit.server->handle("COMPANY_SETTING_SHARES_INFO_REQUEST",
                     kit.session([st, desk, serve, noData](const ReceivedPacket& request, int) {
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       auto own = desk->settings.find(request.body()["companyNo"].asInt());
                       if (own == desk->settings.end()) return noData;
                       JsonValue body = JsonValue::object();
                       JsonValue& list = body.add("settings", JsonValue::array());
                       for (const JsonValue& no : own->second["shareCompanyNos"].items()) {
                         auto partner = desk->settings.find(no.asInt());
                         const JsonValue company = desk->summary(*st, no.asInt());
                         if (partner == desk->settings.end() || !company.isObject()) continue;
                         JsonValue item = partner->second;
                         for (const char* key : {"kindCode", "statusCode", "name", "telNo", "cellNo"})
                           item.add(key, company[key].isMissing() ? JsonValue::string("") : company[key]);
                         list.push(std::move(item));
                       }
                       return serve(std::move(body));
                     }));

  // The settings edit, the platform fee edit and the status edit change the
  // members they send.
  auto settingEdit = [st, desk, serve, noData](const ReceivedPacket& request, int) {
    std::lock_guard<std::mutex> lock(desk->mutex);
    auto it = desk->settings.find(request.body()["companyNo"].asInt());
    if (it == desk->settings.end()) return noData;
    JsonValue& setting = it->second;
    merge(setting, request.body(), {"optionValues"});
    const JsonValue& options = request.body()["optionValues"];
    if (options.isObject()) {
      JsonValue* held = setting.find("optionValues");
      if (!held) held = &setting.add("optionValues", JsonValue::object());
      merge(*held, options);
    }
    nameShares(*st, *desk, setting);
    return serve(setting);
  };
  kit.server->handle("COMPANY_SETTING_EDIT_REQUEST", kit.session(settingEdit));
  kit.server->handle("COMPANY_STATUS_EDIT_REQUEST", kit.session(settingEdit));

  // The tables chosen by number answered as {no, name}.
  auto withTables = [desk](JsonValue defaults) {
    JsonValue out = JsonValue::object();
    for (const auto& [k, v] : defaults.members()) {
      if (k == "distanceNo" || k == "manageAccNo" || k == "manageCallNo") continue;
      out.add(k, v);
    }
    const std::pair<const char*, const char*> tables[] = {
        {"distance", "distanceNo"}, {"manageAcc", "manageAccNo"}, {"manageCall", "manageCallNo"}};
    for (const auto& [key, numberKey] : tables) {
      auto t = desk->feeTables.find(defaults[numberKey].asInt());
      if (t != desk->feeTables.end()) out.add(key, t->second);
    }
    return out;
  };

  kit.server->handle("COMPANY_SHOP_SETTING_INFO_REQUEST",
                     kit.session([st, desk, serve, noData, withTables](const ReceivedPacket& request, int) {
                       const long long companyNo = request.body()["companyNo"].asInt();
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       auto it = desk->shopDefaults.find(companyNo);
                       if (it != desk->shopDefaults.end()) return serve(withTables(it->second));
                       if (!desk->summary(*st, companyNo).isObject()) return noData;
                       // A company that has set no defaults answers an empty setting.
                       return serve(JsonValue::object());
                     }));

  kit.server->handle("COMPANY_SHOP_SETTING_EDIT_REQUEST",
                     kit.session([st, desk, serve, noData, withTables](const ReceivedPacket& request, int) {
                       const long long companyNo = request.body()["companyNo"].asInt();
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       if (!desk->summary(*st, companyNo).isObject()) return noData;
                       desk->shopDefaults[companyNo] = request.body();
                       return serve(withTables(request.body()));
                     }));

  // A shop's settings as edited, with the chosen tables and the riders'
  // names, kept for the run (the shop's own block flags stay) and pushed.
  kit.server->handle("SHOP_SETTING_EDIT_REQUEST",
                     kit.session([st, desk, serve, noData, withTables, srv = kit.server](const ReceivedPacket& request,
                                                                                         int) {
                       const JsonValue& form = request.body();
                       JsonValue setting;
                       {
                         std::lock_guard<std::mutex> lock(desk->mutex);
                         setting = withTables(form);
                       }
                       {
                         std::lock_guard<std::mutex> lock(st->mutex);
                         auto shop = std::find_if(st->shops.begin(), st->shops.end(), [&](const JsonValue& s) {
                           return s["no"].asInt() == form["shopNo"].asInt();
                         });
                         if (shop == st->shops.end()) return noData;
                         setting.add("preferOrderStaffs", riders(*st, form["preferOrderStaffNos"]));
                         setting.add("blockOrderStaffs", riders(*st, form["blockOrderStaffNos"]));
                         JsonValue kept = setting;
                         if (JsonValue* old = shop->find("setting"))
                           for (const char* key : {"companyNo", "orderBlockYn", "messageBlockYn", "pgRegisterData"})
                             if (!(*old)[key].isMissing()) kept.add(key, (*old)[key]);
                         if (JsonValue* old = shop->find("setting"))
                           *old = kept;
                         else
                           shop->add("setting", kept);
                         setting = kept;
                       }
                       srv->push(Answer::push("SHOP_SETTING_EDIT_CALLBACK", Body::of(setting)));
                       return serve(std::move(setting));
                     }));

  kit.server->handle("COMPANY_AMOUNTS_INFO_REQUEST", kit.session([desk, serve](const ReceivedPacket& request, int) {
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       return serve(amountsBody(desk->companyAmounts[request.body()["companyNo"].asInt()]));
                     }));

  kit.server->handle("SHOP_AMOUNTS_INFO_REQUEST", kit.session([desk, serve](const ReceivedPacket& request, int) {
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       return serve(amountsBody(desk->shopAmounts[request.body()["shopNo"].asInt()]));
                     }));

  // A company's steps, kept for the run.
  kit.server->handle("COMPANY_AMOUNTS_EDIT_REQUEST",
                     kit.session([st, desk, serve, noData, incomplete](const ReceivedPacket& request, int) {
                       const long long companyNo = request.body()["companyNo"].asInt();
                       if (!request.body()["amounts"].isArray()) return incomplete;
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       if (!desk->summary(*st, companyNo).isObject()) return noData;
                       std::vector<JsonValue>& steps = desk->companyAmounts[companyNo];
                       steps = numberedSteps(*desk, request.body()["amounts"]);
                       return serve(amountsBody(steps));
                     }));

  // A shop's steps, kept for the run; SHOP_AMOUNTS_INFO serves them from then on.
  kit.server->handle("SHOP_AMOUNTS_EDIT_REQUEST",
                     kit.session([st, desk, serve, noData, incomplete](const ReceivedPacket& request, int) {
                       const long long shopNo = request.body()["shopNo"].asInt();
                       if (!request.body()["amounts"].isArray()) return incomplete;
                       {
                         std::lock_guard<std::mutex> lock(st->mutex);
                         if (!st->byNo(st->shops, shopNo)) return noData;
                       }
                       std::lock_guard<std::mutex> lock(desk->mutex);
                       std::vector<JsonValue>& steps = desk->shopAmounts[shopNo];
                       steps = numberedSteps(*desk, request.body()["amounts"]);
                       return serve(amountsBody(steps));
                     }));
}

}  // namespace demo
}  // namespace standin
