// The demo agency's shops: one shop's detail, the search by tree, status and
// connection, and shop creation and edits (a removal is an edit to "D"),
// kept for the run in the agency's shop list and pushed to the connected
// consoles as SHOP_CREATE_CALLBACK / SHOP_EDIT_CALLBACK; the order and
// message blocks of many shops at once. New shops are numbered from 1100.

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

JsonValue number(long long value) { return JsonValue::number(std::to_string(value)); }

std::string nowStamp() { return Clock::now().toString("yyyy-MM-dd HH:mm:ss").toStdString(); }

void setMember(JsonValue& record, const std::string& key, JsonValue value) {
  if (JsonValue* member = record.find(key))
    *member = std::move(value);
  else
    record.add(key, std::move(value));
}

// Members of the forms that arrive enciphered.
const std::set<std::string> personalKeys{"telNo", "contactTelNo", "cellNo", "bankAccountNo"};

struct ShopDesk {
  long long nextShopNo = 1100;
  std::map<long long, std::vector<JsonValue>> groups;  // company number -> shop delay groups
};

bool listed(const JsonValue& codes, const std::string& code) {
  if (!codes.isArray() || codes.size() == 0) return true;
  return std::any_of(codes.items().begin(), codes.items().end(),
                     [&](const JsonValue& c) { return c.asString() == code; });
}

}  // namespace

void installShops(const Kit& kit) {
  auto desk = std::make_shared<ShopDesk>();
  const std::shared_ptr<DemoAgency::State> st = kit.st;
  for (const JsonValue& g : listOf(readFile(st->folder, "groups.json"), "groups", "groups.json"))
    desk->groups[g["companyNo"].asInt()].push_back(without(g, {"companyNo", "shops"}));
  {
    // New shops are appended under the agency's lock; the room is made now
    // so that readers holding a shop of the list keep it.
    std::lock_guard<std::mutex> lock(st->mutex);
    st->shops.reserve(st->shops.size() + 1000);
  }
  StandIn* server = kit.server;
  const Answer noData = kit.noData;
  const Answer incomplete = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");

  // The shop delay group of a number within the company ({} for none).
  auto groupOf = [desk](long long companyNo, long long no) {
    for (const JsonValue& g : desk->groups[companyNo])
      if (no > 0 && g["no"].asInt() == no) return g;
    return JsonValue::object();
  };
  // The form's members into the shop: texts as sent (personal ones
  // deciphered), the group numbers as the group objects.
  auto apply = [server, groupOf](JsonValue& shop, const JsonValue& form) {
    const long long companyNo = shop["company"]["no"].asInt();
    for (const auto& [key, value] : form.members()) {
      if (key == "no" || key == "companyNo") continue;
      if (key == "groupNo") {
        setMember(shop, "group", groupOf(companyNo, value.asInt()));
      } else if (key == "orderGroupNo") {
        JsonValue orderGroup = JsonValue::object();
        if (value.asInt() > 0) {
          orderGroup.add("no", number(value.asInt()));
          orderGroup.add("companyNo", number(companyNo));
        }
        setMember(shop, "orderGroup", std::move(orderGroup));
      } else if (personalKeys.count(key) && value.isString()) {
        setMember(shop, key, JsonValue::string(server->decipher(value.asString())));
      } else {
        setMember(shop, key, value);
      }
    }
    setMember(shop, "modifiedDt", JsonValue::string(nowStamp()));
  };
  auto pushShop = [kit](const char* code, const JsonValue& shop) {
    kit.server->push(Answer::push(code, Body::of(kit.fill(shop, true))));
  };

  server->handle("SHOP_INFO_REQUEST", kit.session([st, serve = kit.serve, noData](const ReceivedPacket& request, int) {
    JsonValue shop;
    {
      std::lock_guard<std::mutex> lock(st->mutex);
      const JsonValue* found = st->byNo(st->shops, request.body()["no"].asInt());
      if (!found) return noData;
      shop = *found;
    }
    TParty party;
    party.shopNo = shop["no"].asInt();
    return serve(st->withDepositNow(std::move(shop), party));
  }));

  // A shop id is taken when a shop of the agency (made in the run too) has it.
  server->handle("SHOP_ID_DUPLICATED_REQUEST", kit.session([st, serve = kit.serve](const ReceivedPacket& request, int) {
    const std::string id = request.body()["id"].asString();
    bool taken = false;
    {
      std::lock_guard<std::mutex> lock(st->mutex);
      for (const JsonValue& s : st->shops) taken = taken || s["id"].asString() == id;
    }
    JsonValue body = JsonValue::object();
    body.add("duplicated", JsonValue::boolean(taken));
    return serve(std::move(body));
  }));

  server->handle("SHOP_SEARCH_REQUEST", kit.session([kit, st](const ReceivedPacket& request, int staffNo) {
    const JsonValue& q = request.body();
    const long long root = kit.rootOf(request, staffNo, {"companyNo", "branchNo", "quarterNo"});
    const long long no = q["no"].asInt();
    const JsonValue& connected = q["connectedYn"];
    std::vector<JsonValue> found;
    std::lock_guard<std::mutex> lock(st->mutex);
    for (const JsonValue& s : st->shops) {
      if (!st->inTree(s["company"]["no"].asInt(), root) || !listed(q["statusCodes"], s["statusCode"].asString()) ||
          (no > 0 && s["no"].asInt() != no) || (connected.isBool() && s["connectedYn"].asBool() != connected.asBool()))
        continue;
      found.push_back(without(s, listDetailOnly));
    }
    return kit.serve(kit.listBody(request, found));
  }));

  server->handle("SHOP_CREATE_REQUEST", kit.session([kit, st, desk, apply, pushShop, incomplete](
                                                        const ReceivedPacket& request, int) {
    const JsonValue& form = request.body();
    const long long companyNo = form["companyNo"].asInt();
    if (form["name"].asString().empty() || !st->byNo(st->companies, companyNo)) return incomplete;
    JsonValue shop;
    {
      std::lock_guard<std::mutex> lock(st->mutex);
      const long long no = desk->nextShopNo++;
      shop = JsonValue::object();
      shop.add("no", number(no));
      shop.add("company", st->companySummary(companyNo));
      apply(shop, form);
      shop.add("deposit", JsonValue::object()).add("shopNo", number(no));
      JsonValue data = JsonValue::object();
      for (const char* count : {"dayOrderCount", "dayCompleteCount", "monthOrderCount", "monthCompleteCount"})
        data.add(count, number(0));
      shop.add("data", std::move(data));
      JsonValue setting = JsonValue::object();
      setting.add("shopNo", number(no));
      setting.add("companyNo", number(companyNo));
      shop.add("setting", std::move(setting));
      shop.add("partners", JsonValue::array());
      shop.add("connectedYn", JsonValue::boolean(false));
      shop.add("createdDt", JsonValue::string(nowStamp()));
      st->shops.push_back(shop);
    }
    pushShop("SHOP_CREATE_CALLBACK", shop);
    return kit.serve(std::move(shop));
  }));

  server->handle("SHOP_EDIT_REQUEST", kit.session([kit, st, apply, pushShop](const ReceivedPacket& request, int) {
    JsonValue shop;
    {
      std::lock_guard<std::mutex> lock(st->mutex);
      auto it = std::find_if(st->shops.begin(), st->shops.end(),
                             [&](const JsonValue& s) { return s["no"].asInt() == request.body()["no"].asInt(); });
      if (it == st->shops.end()) return kit.noData;
      apply(*it, request.body());
      shop = *it;
    }
    pushShop("SHOP_EDIT_CALLBACK", shop);
    return kit.serve(std::move(shop));
  }));

  // Each known shop's blocks go into its setting; the answer lists those
  // applied.
  server->handle("SHOP_STATUS_EDIT_REQUEST", kit.session([kit, st, incomplete](const ReceivedPacket& request, int) {
    const JsonValue& list = request.body()["statusList"];
    if (!list.isArray()) return incomplete;
    JsonValue body = JsonValue::object();
    JsonValue& applied = body.add("statusList", JsonValue::array());
    std::lock_guard<std::mutex> lock(st->mutex);
    for (const JsonValue& item : list.items()) {
      const long long no = item["shopNo"].asInt();
      auto it = std::find_if(st->shops.begin(), st->shops.end(), [&](const JsonValue& s) { return s["no"].asInt() == no; });
      if (it == st->shops.end()) continue;
      JsonValue* setting = it->find("setting");
      if (!setting) setting = &it->add("setting", JsonValue::object());
      JsonValue status = JsonValue::object();
      status.add("shopNo", number(no));
      for (const char* flag : {"orderBlockYn", "messageBlockYn"}) {
        const JsonValue value = JsonValue::boolean(item[flag].asBool());
        setMember(*setting, flag, value);
        status.add(flag, value);
      }
      applied.push(std::move(status));
    }
    return kit.serve(std::move(body));
  }));
}

}  // namespace demo
}  // namespace standin
