// The demo agency's deposits and accounts: the deposit ledger (both ledger
// codes, filtered and paged), withdrawals and moves checked against the demo
// deposit password, account holder checks, withdrawal account saves and the
// virtual accounts. Balances, lines and accounts live in memory for the
// run only.

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

constexpr const char* dataFile = "deposits.json";

// Members of a ledger line, in the packet's order, with the kind of value.
struct TLineKey {
  // The name is looked up in the given line and written unchanged to the full one.
  const char* key;
  char kind;  // 'i' integer, 'd' amount, 't' text
};
// full() walks this table, so its order is the order of the members sent, and a member not listed
// here is dropped from the line.
constexpr TLineKey lineKeys[] = {
    {"no", 'i'},
    {"tranCode", 't'},
    {"tranFromCompanyNo", 'i'},
    {"tranToCompanyNo", 'i'},
    {"fromPartnerCode", 't'},
    {"fromCompanyNo", 'i'},
    {"fromStaffNo", 'i'},
    {"fromShopNo", 'i'},
    {"fromName", 't'},
    {"fromPrice", 'd'},
    {"fromTotalPrice", 'd'},
    {"fromReadyManagePrice", 'd'},
    {"fromReadyManageTax", 'd'},
    {"fromTotalReadyManagePrice", 'd'},
    {"fromTotalReadyManageTax", 'd'},
    {"toPartnerCode", 't'},
    {"toCompanyNo", 'i'},
    {"toStaffNo", 'i'},
    {"toShopNo", 'i'},
    {"toName", 't'},
    {"toPrice", 'd'},
    {"toTotalPrice", 'd'},
    {"toReadyManagePrice", 'd'},
    {"toReadyManageTax", 'd'},
    {"toTotalReadyManagePrice", 'd'},
    {"toTotalReadyManageTax", 'd'},
    {"orderNo", 'i'},
    {"supplyCost", 'd'},
    {"memo", 't'},
    {"kindCode", 't'},
    {"createdActorType", 't'},
    {"createdNo", 'i'},
    {"createdDt", 't'},
};

// Fifteen significant digits keep whole amounts whole and hide binary rounding: 12000.0 becomes
// 12000 and 0.1 stays 0.1.
JsonValue number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return JsonValue::number(text);
}
// Goes straight to digits, so large numbers keep every digit instead of passing through a double.
JsonValue integer(long long value) { return JsonValue::number(std::to_string(value)); }
JsonValue text(const std::string& value) { return JsonValue::string(value); }

// A virtual account together with the party that owns it; the party's key links it to a record in
// depositNow.
struct TVbank {
  std::string vbankCode;
  std::string vbankAccountNo;
  std::string vbankAccountOwner;
  double minAmount = 0;
  TParty party;
};

// One state for every copy of TDeposits. `mutex` guards what changes during the run: lines,
// balances, accounts, vbanks and the two counters. The password, fee and holders are set by load()
// and only read afterwards, so passwordMatches() reads without the lock.
struct TDepositState {
  std::mutex mutex;
  std::string password;
  double withdrawalFee = 0;
  std::vector<JsonValue> holders;
  std::vector<JsonValue> lines;  // full lines, dates filled
  // Keyed by TParty::key(). This is the current balance; the ledger lines only record what it was
  // after each booking.
  std::map<std::string, double> balances;
  std::map<std::string, JsonValue> accounts;  // withdrawal accounts saved in this run, by party
  std::vector<TVbank> vbanks;
  // Number of the next ledger line, also used in the transaction code.
  long long nextLine = 0;
  long long nextVbank = 1;
};

// Copying is cheap in meaning: a copy shares st_ with its source, so the copy made in install()
// sees all that load() read.
class TDeposits {
 public:
  explicit TDeposits(const Kit& kit) : kit_(kit), st_(std::make_shared<TDepositState>()) {}

  // Runs once before install(), while no handler can reach the state, so it takes no lock. The
  // companies, staff and shops of the kit must already be loaded, as balances and names come from
  // them.
  void load() {
    const JsonValue file = readFile(kit_.st->folder, dataFile);
    st_->password = file["depositPassword"].asString();
    st_->withdrawalFee = file["withdrawalFee"].asDouble();
    st_->holders = listOf(file, "accountHolders", dataFile);
    // Withdrawals and moves are checked against this password, so loading stops here rather than
    // going on without one.
    if (st_->password.empty()) throw std::runtime_error(std::string("demo data: ") + dataFile + " has no depositPassword");
    const QDate day = businessDay();
    // Taken by value because fillDays() writes the dates into the line. The day is read once
    // above, so all lines are dated from the same one.
    for (JsonValue line : listOf(file, "ledger", dataFile)) {
      fillDays(line, day);
      st_->nextLine = std::max(st_->nextLine, line["no"].asInt());
      st_->lines.push_back(full(line));
    }
    ++st_->nextLine;
    for (const auto* list : {&kit_.st->companies, &kit_.st->staff, &kit_.st->shops}) {
      for (const JsonValue& r : *list) {
        TParty p = partyOfRecord(*list, r);
        // The opening balance is the record's own total; it isn't summed from the ledger lines.
        st_->balances[p.key()] = r["deposit"]["totalPrice"].asDouble();
        const JsonValue& v = r["vbank"];
        // A record without a virtual account number gets no entry, so vbankCreate() can still make
        // one for its party.
        if (v.isObject() && !v["vbankAccountNo"].asString().empty())
          st_->vbanks.push_back({v["vbankCode"].asString(), v["vbankAccountNo"].asString(),
                                 v["vbankAccountOwner"].asString(), v["minAmount"].asDouble(), p});
      }
    }
  }

  void install() {
    StandIn& server = *kit_.server;
    // The handlers outlive the TDeposits they are installed from, so they hold a shared copy of
    // it.
    auto self = std::make_shared<TDeposits>(*this);
    // Puts the run's current balance and virtual account into a record that still carries the
    // loaded ones. It takes the deposit lock, so it must not be called by code that already holds
    // it.
    kit_.st->depositNow = [st = st_](JsonValue& record, const TParty& party) {
      JsonValue* deposit = record.find("deposit");
      // Null when the record has no deposit object or no total; the balance is then left out
      // rather than added.
      JsonValue* total = deposit && deposit->isObject() ? deposit->find("totalPrice") : nullptr;
      std::lock_guard<std::mutex> lock(st->mutex);
      // Uses find() because operator[] would add a zero balance for a party that has none.
      const auto it = st->balances.find(party.key());
      if (total && it != st->balances.end()) *total = number(it->second);
      // The account as created, edited or removed in the run.
      const auto v = std::find_if(st->vbanks.begin(), st->vbanks.end(),
                                  [&](const TVbank& account) { return account.party.key() == party.key(); });
      JsonValue* vbank = record.find("vbank");
      // An account is added or replaces the old one. If it was removed in the run, a record that
      // has the member gets an empty object; a record with neither stays as it is.
      if (v != st->vbanks.end() && !vbank)
        record.add("vbank", vbankBody(*v));
      else if (vbank)
        *vbank = v != st->vbanks.end() ? vbankBody(*v) : JsonValue::object();
    };
    // Both codes get the same answer from the same lines.
    for (const char* code : {"DEPOSIT_SEARCH_REQUEST", "VIEW_DEPOSIT_SEARCH_REQUEST"})
      server.handle(code, kit_.session([self](const ReceivedPacket& r, int staffNo) { return self->ledger(r, staffNo); }));
    server.handle("DEPOSIT_OUT_REQUEST", kit_.session([self](const ReceivedPacket& r, int staffNo) {
                    return self->withdraw(r, staffNo);
                  }));
    server.handle("DEPOSIT_MOVE_REQUEST", kit_.session([self](const ReceivedPacket& r, int staffNo) {
                    return self->move(r, staffNo);
                  }));
    server.handle("BANK_OWNER_REQUEST",
                  kit_.session([self](const ReceivedPacket& r, int) { return self->bankOwner(r); }));
    server.handle("BANK_EDIT_REQUEST", kit_.session([self](const ReceivedPacket& r, int) { return self->bankEdit(r); }));
    server.handle("VBANK_CREATE_REQUEST",
                  kit_.session([self](const ReceivedPacket& r, int) { return self->vbankCreate(r); }));
    server.handle("VBANK_EDIT_REQUEST", kit_.session([self](const ReceivedPacket& r, int) { return self->vbankEdit(r); }));
    server.handle("VBANK_REMOVE_REQUEST",
                  kit_.session([self](const ReceivedPacket& r, int) { return self->vbankRemove(r); }));
  }

 private:
  // Also the answer for an unknown party, an amount of zero or less, and a move from a party to
  // itself.
  static Answer missing() { return Answer::fail("0003", "필수 정보가 입력되지 않았습니다."); }
  static Answer wrongPassword() { return Answer::fail("0002", "예치금 비밀번호가 일치하지 않습니다."); }
  static Answer shortOfDeposit() { return Answer::fail("0010", "예치금이 부족합니다. 예치금을 충전하세요."); }

  // The kind of party is told by the address of the list, so `list` must be one of the kit's own
  // three; a copy of one would give an empty party.
  TParty partyOfRecord(const std::vector<JsonValue>& list, const JsonValue& r) const {
    TParty p;
    if (&list == &kit_.st->companies) p.companyNo = r["no"].asInt();
    if (&list == &kit_.st->staff) p.staffNo = r["no"].asInt();
    if (&list == &kit_.st->shops) p.shopNo = r["no"].asInt();
    return p;
  }

  // The empty party is refused before the lookup, so a request that names nobody doesn't count as
  // known.
  bool known(const TParty& p) const { return !p.empty() && kit_.st->partyRecord(p) != nullptr; }
  std::string nameOf(const TParty& p) const { return kit_.st->partyName(p); }
  long long companyOf(const TParty& p) const { return kit_.st->partyCompany(p); }

  // A line with every member in order; party names and booking companies
  // filled where the data leaves them out.
  JsonValue full(const JsonValue& given) const {
    // Used for the file's lines and for new bookings, so both have the same shape. For example, a
    // line with toShopNo but no toName gets the shop's name, and its tranToCompanyNo from that
    // shop's company.
    JsonValue line = JsonValue::object();
    const TParty from = TParty::of(given, "from");
    const TParty to = TParty::of(given, "to");
    for (const TLineKey& k : lineKeys) {
      const JsonValue& v = given[k.key];
      const std::string key = k.key;
      // Only an absent member is filled in; one given as empty text or 0 is kept as given.
      if (!v.isMissing()) {
        line.add(key, v);
      } else if (key == "tranFromCompanyNo") {
        line.add(key, integer(companyOf(from)));
      } else if (key == "tranToCompanyNo") {
        line.add(key, integer(companyOf(to)));
      } else if (key == "fromName") {
        line.add(key, text(nameOf(from)));
      } else if (key == "toName") {
        line.add(key, text(nameOf(to)));
      } else {
        // Integers and amounts both default to 0, texts to an empty string.
        line.add(key, k.kind == 't' ? text("") : integer(0));
      }
    }
    return line;
  }

  static bool listed(const JsonValue& codes, const std::string& code) {
    return std::any_of(codes.items().begin(), codes.items().end(),
                       [&](const JsonValue& c) { return c.asString() == code; });
  }

  bool partyMatches(const JsonValue& line, const JsonValue& body, int staffNo) const {
    // A line matches when the wanted party is on either side, so money going out and coming in are
    // both found.
    const auto either = [&](const char* fromKey, const char* toKey, const JsonValue& want) {
      return line[fromKey].asString() == want.asString() || line[toKey].asString() == want.asString();
    };
    // The first selector that is set decides and the later ones are ignored: with companyNo 3 and
    // staffNo 8 only the company is compared.
    if (body["tranCompanyNo"].asInt() > 0) return either("tranFromCompanyNo", "tranToCompanyNo", body["tranCompanyNo"]);
    if (body["companyNo"].asInt() > 0) return either("fromCompanyNo", "toCompanyNo", body["companyNo"]);
    if (body["staffNo"].asInt() > 0) return either("fromStaffNo", "toStaffNo", body["staffNo"]);
    if (body["shopNo"].asInt() > 0) return either("fromShopNo", "toShopNo", body["shopNo"]);
    if (!body["partnerCode"].asString().empty()) return either("fromPartnerCode", "toPartnerCode", body["partnerCode"]);
    // No party: the lines of the manager's company tree.
    const long long root = kit_.st->staffCompany(staffNo);
    // One side inside the tree is enough, so transfers into or out of it are listed too.
    return kit_.st->inTree(line["tranFromCompanyNo"].asInt(), root) || kit_.st->inTree(line["tranToCompanyNo"].asInt(), root);
  }

  Answer ledger(const ReceivedPacket& request, int staffNo) {
    const JsonValue& body = request.body();
    const std::string from = body["searchFromDt"].asString();
    const std::string to = body["searchToDt"].asString();
    const JsonValue& kinds = body["kindCodes"];
    const JsonValue& include = body["includeKindCodes"];
    const JsonValue& exclude = body["excludeKindCodes"];
    // Matches are copied out, so sorting and building the answer need no lock.
    std::vector<JsonValue> found;
    {
      std::lock_guard<std::mutex> lock(st_->mutex);
      for (const JsonValue& line : st_->lines) {
        const std::string at = line["createdDt"].asString();
        const std::string kind = line["kindCode"].asString();
        // Dates are compared as text, which follows time as long as both use the same year-first,
        // zero-padded form. The start is included and the end is not: a line at exactly searchToDt
        // is left out.
        if ((!from.empty() && at < from) || (!to.empty() && at >= to)) continue;
        // An empty list filters nothing, and a line must pass all three. With no kindCodes, OP and
        // OF included and OF excluded, only OP lines remain.
        if (kinds.size() > 0 && !listed(kinds, kind)) continue;
        if (include.size() > 0 && !listed(include, kind)) continue;
        if (exclude.size() > 0 && listed(exclude, kind)) continue;
        if (partyMatches(line, body, staffNo)) found.push_back(line);
      }
    }
    // Lines of the same second keep their booking order, so a withdrawal stays ahead of its fee.
    std::stable_sort(found.begin(), found.end(), [](const JsonValue& a, const JsonValue& b) {
      return a["createdDt"].asString() < b["createdDt"].asString();
    });
    // Reversing the sorted list turns ties round as well: the fee then comes before its
    // withdrawal. Any direction other than DESC gives oldest first.
    if (body["direction"].asString() == "DESC") std::reverse(found.begin(), found.end());
    return kit_.serve(kit_.listBody(request, found));
  }

  // The request carries the password enciphered, so it is deciphered before the comparison.
  bool passwordMatches(const ReceivedPacket& request) const {
    return kit_.server->decipher(request.body()["depositPwd"].asString()) == st_->password;
  }

  std::string nowText() const {
    return Clock::now().toString("yyyy-MM-dd HH:mm:ss").toStdString();
  }
  // Call it under the lock and before the first booking, which moves nextLine on. With nextLine at
  // 104 the code ends in -104, and both lines of the transaction, 104 and 105, carry it.
  std::string tranCode() const {
    return "D" + Clock::now().toString("yyyyMMdd").toStdString() + "-" + std::to_string(st_->nextLine);
  }

  // A booking of one side; the caller holds the lock.
  JsonValue booking(const char* kind, const TParty* from, double fromPrice, const TParty* to, double toPrice,
                    const std::string& code, const std::string& memo, int staffNo) {
    // Change the balance before calling this: each side's total is read from `balances` at this
    // moment and stored in the line.
    JsonValue given = JsonValue::object();
    given.add("no", integer(st_->nextLine++));
    given.add("tranCode", text(code));
    const auto side = [&](const char* prefix, const TParty* p, double price) {
      const std::string pre = prefix;
      // A null party leaves its side out, and full() then fills it with zeros and empty texts.
      if (!p) return;
      given.add(pre + "PartnerCode", text(p->partnerCode));
      given.add(pre + "CompanyNo", integer(p->companyNo));
      given.add(pre + "StaffNo", integer(p->staffNo));
      given.add(pre + "ShopNo", integer(p->shopNo));
      given.add(pre + "Price", number(price));
      given.add(pre + "TotalPrice", number(st_->balances[p->key()]));
    };
    side("from", from, fromPrice);
    side("to", to, toPrice);
    given.add("memo", text(memo));
    given.add("kindCode", text(kind));
    given.add("createdActorType", text("M"));
    given.add("createdNo", integer(staffNo));
    given.add("createdDt", text(nowText()));
    // Adds the party names and booking companies, which the members above don't contain.
    JsonValue line = full(given);
    st_->lines.push_back(line);
    return line;
  }

  // Either number above zero is enough; withdraw() and bankEdit() both ask for this.
  static bool verified(const JsonValue& body) {
    return body["otpVerificationNo"].asInt() > 0 || body["smsVerificationNo"].asInt() > 0;
  }

  Answer withdraw(const ReceivedPacket& request, int staffNo) {
    const JsonValue& body = request.body();
    const TParty party = TParty::of(body, "");
    const double price = body["price"].asDouble();
    // Partner parties can't withdraw, which is why the answer below can leave partnerCode empty.
    if (!known(party) || !party.partnerCode.empty() || price <= 0) return missing();
    // The order of the checks decides which error is seen: input first, then password, then second
    // verification, and the balance last.
    if (!passwordMatches(request)) return wrongPassword();
    if (!verified(body)) return Answer::fail("1013", "2차 인증이 필요합니다.");
    std::lock_guard<std::mutex> lock(st_->mutex);
    // The reference stays valid while booking() reads the same map, since std::map doesn't move
    // its entries.
    double& balance = st_->balances[party.key()];
    // The fee must be covered too. With a price of 10000 and a fee of 500, a balance of 10400 is
    // refused and 10500 ends at 0.
    if (balance < price + st_->withdrawalFee) return shortOfDeposit();
    const std::string code = tranCode();
    balance -= price;
    booking("OP", &party, -price, nullptr, 0, code, "출금", staffNo);
    balance -= st_->withdrawalFee;
    booking("OF", &party, -st_->withdrawalFee, nullptr, 0, code, "출금 수수료", staffNo);
    JsonValue out = JsonValue::object();
    out.add("partnerCode", text(""));
    out.add("companyNo", integer(party.companyNo));
    out.add("staffNo", integer(party.staffNo));
    out.add("shopNo", integer(party.shopNo));
    // The balance after price and fee, the same total as in the OF line.
    out.add("totalPrice", number(balance));
    out.add("readyDeliveryPrice", integer(0));
    out.add("readyManagePrice", integer(0));
    out.add("readyManageTax", integer(0));
    out.add("readyOutPrice", number(price));
    out.add("readyOutFee", number(st_->withdrawalFee));
    out.add("price", number(price));
    out.add("successYn", JsonValue::boolean(true));
    out.add("resultCode", text("0000"));
    return kit_.serve(std::move(out));
  }

  Answer move(const ReceivedPacket& request, int staffNo) {
    const JsonValue& body = request.body();
    const TParty from = TParty::of(body, "from");
    const TParty to = TParty::of(body, "to");
    const double price = body["price"].asDouble();
    // Moving to the same party is refused; both lines would book against one balance.
    if (!known(from) || !known(to) || from.key() == to.key() || price <= 0) return missing();
    if (!passwordMatches(request)) return wrongPassword();
    std::lock_guard<std::mutex> lock(st_->mutex);
    // A move costs no fee, so the price alone must be covered.
    if (st_->balances[from.key()] < price) return shortOfDeposit();
    const std::string code = tranCode();
    const std::string memo = body["memo"].asString();
    JsonValue out = JsonValue::object();
    // `lines` refers into `out`, so `out` must stay in place until both lines are pushed.
    JsonValue& lines = out.add("deposits", JsonValue::array());
    // Each balance changes just before its own line is booked. Moving 2000 from 5000 to 1000 gives
    // a first line with -2000 and totals 3000 and 1000, then a second with +2000 and totals 3000
    // and 3000.
    st_->balances[from.key()] -= price;
    lines.push(booking("MV", &from, -price, &to, 0, code, memo, staffNo));
    st_->balances[to.key()] += price;
    lines.push(booking("MV", &from, 0, &to, price, code, memo, staffNo));
    return kit_.serve(std::move(out));
  }

  // The holder of an account: the data file's holders, then the records'.
  std::string holderOf(const std::string& bankCode, const std::string& accountNo) const {
    // Bank and number must both match exactly and the first match wins, so an entry in the data
    // file overrides a record with the same account. No match gives an empty name.
    for (const JsonValue& h : st_->holders)
      if (h["bankCode"].asString() == bankCode && h["bankAccountNo"].asString() == accountNo)
        return h["bankAccountOwner"].asString();
    for (const auto* list : {&kit_.st->companies, &kit_.st->staff, &kit_.st->shops})
      for (const JsonValue& r : *list)
        if (r["bankCode"].asString() == bankCode && r["bankAccountNo"].asString() == accountNo)
          return r["bankAccountOwner"].asString();
    return std::string();
  }

  // Shared by the holder check and the account save. A null party, as in the holder check, gives
  // zeros for the three numbers.
  JsonValue bankBody(const TParty* party, const std::string& bankCode, const std::string& accountNo,
                     const std::string& owner, bool success) const {
    JsonValue out = JsonValue::object();
    out.add("companyNo", integer(party ? party->companyNo : 0));
    out.add("staffNo", integer(party ? party->staffNo : 0));
    out.add("shopNo", integer(party ? party->shopNo : 0));
    out.add("bankCode", text(bankCode));
    out.add("bankAccountNo", text(accountNo));
    out.add("bankAccountOwner", text(owner));
    out.add("successYn", JsonValue::boolean(success));
    out.add("resultCode", text(success ? "0000" : "0012"));
    return out;
  }

  Answer bankOwner(const ReceivedPacket& request) {
    const JsonValue& body = request.body();
    const std::string bankCode = body["bankCode"].asString();
    // The number arrives enciphered. It is deciphered first because holderOf() compares plain
    // numbers, and the empty check is made on the result.
    const std::string accountNo = kit_.server->decipher(body["bankAccountNo"].asString());
    if (bankCode.empty() || accountNo.empty()) return missing();
    std::lock_guard<std::mutex> lock(st_->mutex);
    const std::string owner = holderOf(bankCode, accountNo);
    // An account nobody holds is still a served answer, with successYn false and code 0012, not a
    // failure answer as for missing fields.
    return kit_.serve(bankBody(nullptr, bankCode, accountNo, owner, !owner.empty()));
  }

  Answer bankEdit(const ReceivedPacket& request) {
    const JsonValue& body = request.body();
    const TParty party = TParty::of(body, "");
    const std::string bankCode = body["bankCode"].asString();
    const std::string accountNo = kit_.server->decipher(body["bankAccountNo"].asString());
    const std::string owner = body["bankAccountOwner"].asString();
    // All three account fields and a known party that isn't a partner are needed before
    // verification is looked at.
    if (!known(party) || !party.partnerCode.empty() || bankCode.empty() || accountNo.empty() || owner.empty())
      return missing();
    if (!verified(body)) return Answer::fail("1013", "2차 인증이 필요합니다.");
    std::lock_guard<std::mutex> lock(st_->mutex);
    // The reply and the stored account are the same body, so what the client sees is what was
    // kept.
    JsonValue saved = bankBody(&party, bankCode, accountNo, owner, true);
    st_->accounts[party.key()] = saved;
    return kit_.serve(std::move(saved));
  }

  // Used by the replies and by depositNow, so an account looks the same in both. The party is
  // written twice, under the plain names and under the owner names.
  static JsonValue vbankBody(const TVbank& v) {
    JsonValue out = JsonValue::object();
    out.add("vbankCode", text(v.vbankCode));
    out.add("vbankAccountNo", text(v.vbankAccountNo));
    out.add("vbankAccountOwner", text(v.vbankAccountOwner));
    out.add("minAmount", number(v.minAmount));
    out.add("partnerCode", text(v.party.partnerCode));
    out.add("companyNo", integer(v.party.companyNo));
    out.add("staffNo", integer(v.party.staffNo));
    out.add("shopNo", integer(v.party.shopNo));
    out.add("ownerPartnerCode", text(v.party.partnerCode));
    out.add("ownerCompanyNo", integer(v.party.companyNo));
    out.add("ownerStaffNo", integer(v.party.staffNo));
    out.add("ownerShopNo", integer(v.party.shopNo));
    return out;
  }

  // The virtual account of bankCd and acctNo; the caller holds the lock.
  std::vector<TVbank>::iterator findVbank(const JsonValue& body) {
    // The request names its keys differently from the stored account, and both values must match.
    // The iterator holds only until the list changes, so use it under the same lock.
    return std::find_if(st_->vbanks.begin(), st_->vbanks.end(), [&](const TVbank& v) {
      return v.vbankCode == body["bankCd"].asString() && v.vbankAccountNo == body["acctNo"].asString();
    });
  }

  Answer vbankCreate(const ReceivedPacket& request) {
    const JsonValue& body = request.body();
    // Filled in the order of TVbank's members; the account number stays empty until one is
    // assigned below.
    TVbank v{body["vbankCode"].asString(), std::string(), body["vbankAccountOwner"].asString(),
             body["minAmount"].asDouble(), TParty::of(body, "")};
    // A party of the demo or made in the run, named before the lock: the
    // area that keeps it takes its own.
    const std::string name = v.party.empty() ? std::string() : kit_.st->partyNameNow(v.party);
    // A party passes if it is in the loaded data or has a name now, which lets in one made during
    // the run.
    if (!(known(v.party) || !name.empty()) || v.vbankCode.empty()) return missing();
    // An owner left out of the request defaults to the party's name.
    if (v.vbankAccountOwner.empty()) v.vbankAccountOwner = name;
    std::lock_guard<std::mutex> lock(st_->mutex);
    // One account per party: depositNow looks accounts up by party and shows just the first it
    // finds.
    for (const TVbank& other : st_->vbanks)
      if (other.party.key() == v.party.key()) return Answer::fail("0013", "중복된 자료가 있습니다.");
    char number[32];
    // The prefix and eleven zero-padded digits make 14 characters, so the first account is
    // 90700000000001. The counter only goes up, and after the duplicate check, so a refused
    // request uses no number and a removed account's number isn't given out again.
    std::snprintf(number, sizeof number, "907%011lld", st_->nextVbank++);
    v.vbankAccountNo = number;
    st_->vbanks.push_back(v);
    return kit_.serve(vbankBody(v));
  }

  Answer vbankEdit(const ReceivedPacket& request) {
    const JsonValue& body = request.body();
    std::lock_guard<std::mutex> lock(st_->mutex);
    auto it = findVbank(body);
    if (it == st_->vbanks.end()) return kit_.noData;
    // Owner and minimum are both overwritten from the request, so a caller must send both even to
    // change one. Bank code, number and party stay as they were.
    it->vbankAccountOwner = body["vbankAccountOwner"].asString();
    it->minAmount = body["minAmount"].asDouble();
    return kit_.serve(vbankBody(*it));
  }

  Answer vbankRemove(const ReceivedPacket& request) {
    std::lock_guard<std::mutex> lock(st_->mutex);
    auto it = findVbank(request.body());
    if (it == st_->vbanks.end()) return kit_.noData;
    // Built before the erase, which invalidates the iterator. Afterwards the party can create an
    // account again, under a new number.
    const JsonValue removed = vbankBody(*it);
    st_->vbanks.erase(it);
    return kit_.serve(removed);
  }

  Kit kit_;
  // Shared with the handlers and depositNow, so it lives as long as any of them does.
  std::shared_ptr<TDepositState> st_;
};

}  // namespace

void installDeposits(const Kit& kit) {
  TDeposits deposits(kit);
  // Loading comes first: if the data is bad it throws and no handler is installed. The local
  // object may go at the end, since install() keeps its own copy.
  deposits.load();
  deposits.install();
}

}  // namespace demo
}  // namespace standin
