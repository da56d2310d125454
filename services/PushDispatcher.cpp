/*
 * Turns pushed packets into cache writes and a record of what the windows have to redraw. A
 * payload is parsed and filtered by its header, its service code picks a handler from one static
 * table, and the handler reads the body and records refreshes in the pass's TPushShow. Handlers
 * run together in one cache transaction, and run again outside it when it is not committed, so
 * they must bear running twice. Payloads whose writes failed wait in the dispatcher, behind a
 * mutex, and go first in the next pass. Changed rows are then read ahead before the record is
 * handed back for showing.
 */
#include "services/PushDispatcher.h"

#include <QHash>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "dto/DepositDto.h"
#include "dto/OrderDto.h"
#include "dto/ShopGroupDto.h"
#include "dto/ShopSettingDto.h"
#include "localdb/DataUtils.h"
#include "localdb/ReadAhead.h"
#include "net/ApiUtils.h"
#include "net/RestSender.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/DepositService.h"
#include "services/MessageService.h"
#include "services/OrderGroupService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ShopGroupService.h"
#include "services/ShopService.h"
#include "services/PushShow.h"
#include "services/ShopSettingService.h"
#include "services/StaffService.h"
#include "services/StaffSettingService.h"

using namespace ApiUtils;

namespace {

using PushDispatch::TPushShow;
using TKind = TPushShow::TKind;
using TStaffList::MainStaffList;
using TStaffList::MapStaffList;
using TStaffList::StaffList;

// What every row knows of the session, and where it records its calls.
struct TPushContext {
  // The login values are copied once per pass from a session snapshot, so the handlers of a pass
  // judge "own company" and "own staff number" by the same values even if the session changes
  // meanwhile.
  qint32 companyNo = 0;  // U
  QString kindCode;      // K
  qint32 staffNo = 0;
  TPushDispatcher* dispatcher = nullptr;
  TPushShow* show = nullptr;
};

using TRow = std::function<void(const JsonObject& body, const TPushContext& context)>;

// A pushed record is stored under its key: without a readable one nothing is
// stored or refreshed, and the link reports the packet once.
void requireKey(qint64 key, const char* what) {
  // Zero and negative numbers count as missing. The exception is caught around the single push in
  // proc_TakePass, so it ends this handler only and the next packets are still handled.
  if (key < 1) throw std::runtime_error(std::string("a pushed record without its ") + what);
}

// CONNECT_ON/OFF_CALLBACK: a shop's connection when shopNo is set, else a
// rider's; the map hook gets both numbers in either case.
TRow connectRow(bool on) {
  return [on](const JsonObject& body, const TPushContext& c) {
    const qint32 deliverNo = jValueToInteger(body, "deliverNo");
    const qint32 connectedCount = jValueToInteger(body, "connectedCount");
    const qint32 shopNo = jValueToInteger(body, "shopNo");
    TStaffAbbrDto rider;
    rider.no = deliverNo;
    rider.connectedCount = connectedCount;
    if (shopNo >= 1) {
      TShopAbbrDto shop;
      shop.no = shopNo;
      shop.connectedCount = connectedCount;
      ShopService::proc_SaveDbShopConnectedYn(shop);
      c.show->refresh(TKind::ShopRow, shopNo);
      if (on) c.show->refresh(TKind::MapShopRow, shopNo);
      c.show->refresh(TKind::MessageShop, shopNo);
    } else {
      StaffService::proc_SaveDbStaffConnectedYn(rider);
      c.show->staffRows({StaffList, MainStaffList, MapStaffList}, deliverNo);
      c.show->refresh(TKind::MessageStaff, deliverNo);
    }
    c.show->refresh(TKind::MapMarker, deliverNo, shopNo);
  };
}

// STAFF_LOCATION_CHANGE_CALLBACK: the rider is connected as of now; what the
// push does not carry (status, rights, live figures) stays as cached.
void staffLocationRow(const JsonObject& body, const TPushContext& c) {
  TStaffSummaryDto staff;
  StaffService::proc_GetStaffSummary(body, staff);
  staff.connectedYn = true;
  staff.data.lastConnectedDt = func_DateTimeText(QStringLiteral("Y"), Clock::now());
  // connectedYn is set above rather than read from the push, so its name is added to the carried
  // fields; otherwise the save would take it as not carried and leave the cached value.
  StaffService::proc_SaveDbStaffSummary(staff, CacheWriter::TCarried(body).add(QStringLiteral("connectedYn")));
  c.show->staffRows({MainStaffList, MapStaffList}, staff.no);
  c.show->refresh(TKind::MapMarker, staff.no, 0);
  c.show->refresh(TKind::MessageStaff, staff.no);
}

// STAFF_CREATE/EDIT_CALLBACK; an edit of the user himself refreshes the
// session.
TRow staffDetailRow(bool edit) {
  return [edit](const JsonObject& body, const TPushContext& c) {
    TStaffDetailDto staff;
    StaffService::proc_GetStaffDetailDto(body, staff);
    requireKey(staff.no, "staff number");
    StaffService::proc_SaveDbStaffDetail(staff, CacheWriter::TCarried(body));
    if (!edit) {
      c.show->staffRows({StaffList, MainStaffList}, staff.no);
      return;
    }
    c.show->staffRows({StaffList, MainStaffList, MapStaffList}, staff.no);
    // The staff number is compared with the one copied at the start of the pass. The refresh is
    // only recorded here, after the save, so the session is refreshed once the new record is in
    // place.
    if (staff.no == c.staffNo) c.show->refresh(TKind::SessionRefresh);
  };
}

// STAFF_SETTING_EDIT/STATUS_EDIT_CALLBACK.
void staffSettingRow(const JsonObject& body, const TPushContext& c) {
  TStaffSettingDto setting;
  StaffSettingService::proc_GetStaffSetting(body, setting);
  requireKey(setting.staffNo, "staff number");
  StaffSettingService::proc_SaveDbStaffSetting(setting, CacheWriter::TCarried(body));
  c.show->staffRows({MainStaffList, MapStaffList}, setting.staffNo);
}

// The shop's rows in the shop list and the map's list.
void shopRows(const TPushContext& c, qint32 shopNo) {
  c.show->refresh(TKind::ShopRow, shopNo);
  c.show->refresh(TKind::MapShopRow, shopNo);
}

// SHOP_CREATE/EDIT_CALLBACK: the shop's row from its detail.
void shopDetailRow(const JsonObject& body, const TPushContext& c) {
  TShopDetailDto shop;
  ShopService::proc_GetShopDetailDto(body, shop);
  requireKey(shop.no, "shop number");
  ShopService::proc_SaveDbDetail(shop, CacheWriter::TCarried(body));
  shopRows(c, shop.no);
}

// One shop's setting; false, with nothing stored, for one without its number.
bool shopSettingRow(const JsonObject& object, const TPushContext& c) {
  TShopSettingDto setting;
  ShopSettingService::proc_GetShopSetting(object, setting);
  // This returns instead of raising so that the status list can go on to its next element. The
  // handler of a single setting turns the false into a failure itself, by calling requireKey with
  // 0.
  if (setting.shopNo < 1) return false;
  // The carried fields are taken from this element, not from the packet's body: in a status list
  // the body only holds the list, and the setting's fields sit in its elements.
  ShopSettingService::proc_SaveDbShopSetting(setting, CacheWriter::TCarried(object));
  shopRows(c, setting.shopNo);
  return true;
}

// The flag is fixed when the handler table is built, giving one handler that saves and one that
// deletes. Both use the same reader and refresh the groups without naming a single one.
TRow shopGroupRow(bool remove) {
  return [remove](const JsonObject& body, const TPushContext& c) {
    TShopGroupDto group;
    ShopGroupService::proc_GetShopGroup(body, group);
    if (remove)
      ShopGroupService::proc_DeleteDbShopGroup(group);
    else
      ShopGroupService::proc_SaveDbShopGroup(group);
    c.show->refresh(TKind::ShopGroups);
  };
}

// This handler shows the message and makes no save of its own. One settings snapshot serves both
// the pop-up choice and the sound flag, so the two cannot come from different states of the
// settings.
void messageRow(const JsonObject& body, const TPushContext& c) {
  TMessageLogDto message;
  MessageService::proc_GetMessageLog(body, message);
  const auto setting = localSetting.snapshot();
  const auto show = PushDispatch::func_MessageShow(message, c.companyNo, *setting);
  if (show) c.show->message(*show, setting->messageSoundYn);
}

// A setting of another company is still saved, but only the user's own company changes the local
// confirm flag and the company status. The refreshes at the end pass 0 because a company setting
// concerns no single order or rider.
void companySettingRow(const JsonObject& body, const TPushContext& c) {
  TCompanySettingDto setting;
  CompanySettingService::proc_GetCompanySetting(body, setting);
  const bool own = setting.companyNo == c.companyNo;
  if (own) {
    const bool confirm =
        func_YNToBool(func_GetOptionValue(setting.optionValues, QStringLiteral("companyDispatchDeliverConfirmYn")));
    localSetting.edit([&](TLocalSettingDto& s) { s.companyDispatchDeliverConfirmYn = confirm; });
  }
  CompanySettingService::proc_SaveDbCompanySetting(setting);
  if (own) c.show->refresh(TKind::CompanyStatus, c.companyNo);
  c.show->refresh(TKind::OrderRow, 0);
  c.show->staffRows({MainStaffList, MapStaffList}, 0);
}

// The owner is the first number set, in the order company, shop, staff. With companyNo 7 and
// shopNo 31, only the company branch runs and the shop's rows are not refreshed; the total changes
// only if 7 is the user's company. The entries are saved and read out by one call, before the
// first refresh is recorded.
void depositChangeRow(const JsonObject& body, const TPushContext& c) {
  TDeposits deposits;
  DepositService::proc_SaveDbDepositChangeCallback(body, deposits);
  for (const TDepositDto& d : deposits) {
    if (d.companyNo >= 1) {
      if (d.companyNo == c.companyNo) c.show->totalPrice(d.totalPrice);
    } else if (d.shopNo >= 1) {
      shopRows(c, d.shopNo);
    } else if (d.staffNo >= 1) {
      c.show->staffRows({StaffList, MainStaffList, MapStaffList}, d.staffNo);
    }
  }
}

// The deposit is saved before the outcome is looked at, for whichever company it names, while the
// alert is for the user's own company alone. A successful withdrawal alerts the amount and updates
// the total; a refused one raises the alert with its flag true and leaves the shown total as it
// was.
void depositOutRow(const JsonObject& body, const TPushContext& c) {
  TDepositDto deposit;
  DepositService::proc_GetDeposit(body, deposit);
  if (deposit.companyNo >= 1) CompanyService::proc_SaveDbCompanyDeposit(deposit);
  if (deposit.companyNo != c.companyNo) return;
  const QString title = QStringLiteral("예치금출금");
  const QString money = func_FloatToMoneyText(deposit.price);
  if (deposit.successYn) {
    c.show->alert(false, title, money + QStringLiteral("원 출금되었습니다."));
    c.show->totalPrice(deposit.totalPrice);
  } else {
    c.show->alert(true, title, QStringLiteral("신청하신 금액 ") + money + QStringLiteral("원이 출금 거부되었습니다."));
  }
}

// The lambda keeps the bare pointer, and the handler table holds the lambda for the rest of the
// run. So mode must be a string literal, as both callers pass; a pointer to a temporary text would
// dangle. Users of an upper-level kind skip both the write and the refresh.
TRow orderGroupRow(const char* mode) {
  return [mode](const JsonObject& body, const TPushContext& c) {
    if (func_UpperLevelKind(c.kindCode)) return;
    OrderGroupService::proc_SaveDbOrderGroup(body, QString::fromLatin1(mode));
    c.show->refresh(TKind::OrderGroups);
  };
}

// The rider for the orders panel is looked up in the cache by the order number, entry by entry,
// rather than taken from the delay entry.
void orderDelayRow(const JsonObject& body, const TPushContext& c) {
  TOrderDelays delays;
  OrderService::proc_GetOrdersDelay(body, delays);
  for (const TOrderDelayDto& d : delays) {
    c.show->refresh(TKind::OrderRow, d.no);
    c.show->refresh(TKind::RiderOrder, d.no, OrderService::func_GetDbOrderStaffNo(d.no));
  }
}

void orderRow(const JsonObject& body, const TPushContext& c);

// Built once, on first use, and constant from then on. Filtered packets keep pointers to its
// values, and inserting into a QHash can move them, so nothing may be added after it is built. A
// code entered here is also listed by func_CallbackCodes.
const QHash<QString, TRow>& rows() {
  static const QHash<QString, TRow> table = [] {
    QHash<QString, TRow> t;
    t.insert(QStringLiteral("CONNECT_ON_CALLBACK"), connectRow(true));
    t.insert(QStringLiteral("CONNECT_OFF_CALLBACK"), connectRow(false));
    t.insert(QStringLiteral("SHOP_CREATE_CALLBACK"), shopDetailRow);
    t.insert(QStringLiteral("SHOP_EDIT_CALLBACK"), shopDetailRow);
    t.insert(QStringLiteral("STAFF_LOCATION_CHANGE_CALLBACK"), staffLocationRow);
    t.insert(QStringLiteral("STAFF_CREATE_CALLBACK"), staffDetailRow(false));
    t.insert(QStringLiteral("STAFF_EDIT_CALLBACK"), staffDetailRow(true));
    t.insert(QStringLiteral("STAFF_SETTING_EDIT_CALLBACK"), staffSettingRow);
    t.insert(QStringLiteral("STAFF_STATUS_EDIT_CALLBACK"), staffSettingRow);
    t.insert(QStringLiteral("SHOP_SETTING_EDIT_CALLBACK"), [](const JsonObject& body, const TPushContext& c) {
      if (!shopSettingRow(body, c)) requireKey(0, "shop number");
    });
    // An element without its shop number is skipped alone; the packet is
    // reported once, after the rest of the list is stored.
    t.insert(QStringLiteral("SHOP_STATUS_EDIT_CALLBACK"), [](const JsonObject& body, const TPushContext& c) {
      const JsonArray list = jValueToArray(body, "statusList");
      int skipped = 0;
      for (int i = 0; i < list.count(); ++i)
        if (!shopSettingRow(list.objectAt(i), c)) ++skipped;
      if (skipped > 0)
        throw std::runtime_error("a shop status list with " + std::to_string(skipped) +
                                 " element(s) without their shop number");
    });
    t.insert(QStringLiteral("SHOP_GROUP_EDIT_CALLBACK"), shopGroupRow(false));
    t.insert(QStringLiteral("SHOP_GROUP_REMOVE_CALLBACK"), shopGroupRow(true));
    t.insert(QStringLiteral("MESSAGE_SEND_CALLBACK"), messageRow);
    t.insert(QStringLiteral("COMPANY_SETTING_EDIT_CALLBACK"), companySettingRow);
    t.insert(QStringLiteral("COMPANY_STATUS_EDIT_CALLBACK"), companySettingRow);
    t.insert(QStringLiteral("DEPOSIT_CHANGE_CALLBACK"), depositChangeRow);
    t.insert(QStringLiteral("DEPOSIT_OUT_CALLBACK"), depositOutRow);
    t.insert(QStringLiteral("ORDER_GROUP_EDIT_CALLBACK"), orderGroupRow("EDIT"));
    t.insert(QStringLiteral("ORDER_GROUP_REMOVE_CALLBACK"), orderGroupRow("REMOVE"));
    t.insert(QStringLiteral("ORDER_DELAY_EDIT_CALLBACK"), orderDelayRow);
    for (const char* code : {"ORDER_REQUEST_CALLBACK", "ORDER_EDIT_CALLBACK", "ORDER_CHANGE_CALLBACK",
                             "ORDER_EXPIRED_CALLBACK"})
      t.insert(QString::fromLatin1(code), orderRow);
    return t;
  }();
  return table;
}

void orderRow(const JsonObject& body, const TPushContext& c) {
  TOrderDetailDto order;
  OrderService::proc_GetOrderDetailDto(body, order);
  requireKey(order.no, "order number");
  // Only the riders the order had and has now: a row each, never a refill
  // for an order without a rider. Their own records are not written here.
  const qint32 riderBefore = OrderService::func_GetDbOrderStaffNo(order.no);
  // The former rider must be looked up before this save. Afterwards the cache would name the new
  // rider, and the row of the rider who lost the order would not be refreshed.
  OrderService::proc_SaveDbOrder(order, CacheWriter::TCarried(body));
  c.show->refresh(TKind::TodayCount);
  c.show->refresh(TKind::OrderRow, order.no);
  c.show->refresh(TKind::RiderOrder, order.no, order.staffNo);
  // An order moved from rider 5 to rider 8 gives 5 and 8; one that stays with rider 5 gives 5 and
  // 0; a first assignment to 8 gives 0 and 8. The zeros are skipped, so no rider is asked for
  // twice.
  for (const qint32 rider : {riderBefore, order.staffNo == riderBefore ? 0 : order.staffNo})
    if (rider >= 1) c.show->staffOrders({MainStaffList, MapStaffList}, rider);
  // The sound is chosen after the save because the board test reads the cache and has to find the
  // order as this push left it.
  if (const auto sound =
          c.dispatcher->func_OrderSound(order.companyNo, order.no, order.processPreStatusCode, order.processStatusCode))
    c.show->sound(*sound);
}

// One packet parsed and filtered: its row and body, or nothing to do.
struct TTaken {
  // Null means the packet was filtered out and the pass skips it. Otherwise it points into the
  // static handler table, so it stays valid without being owned here.
  const TRow* row = nullptr;
  JsonObject body;
  QString serviceCode;
};

// The filter of the header; raises for a body that is not an object.
TTaken func_Filter(const std::string& payload) {
  TTaken taken;
  // An empty result drops the packet quietly, while an exception makes it a reported failure. The
  // returns below are therefore for packets that are merely of no interest.
  if (payload.empty()) return taken;
  if (AppFlags::closeYn()) return taken;
  // A std::string ends with a zero byte, as the reader wants.
  const JsonObject packet =
      jParse(QByteArray::fromRawData(payload.data(), qsizetype(payload.size()))).toObject();
  THeader header;
  if (packet) proc_GetHeader(jValueToValue(packet, "header").toObject(), header);
  if (!ServiceFrame::func_IsOk(header)) return taken;
  const JsonValue body = jValueToValue(packet, "body");
  if (!body || body.isNull()) return taken;
  if (header.serviceCode == QLatin1String("PING_RESPONSE")) return taken;
  const auto row = rows().constFind(header.serviceCode);
  if (row == rows().constEnd()) return taken;
  // The code is looked up before this test, so a body of the wrong shape is a failure only for a
  // code that has a handler; for other codes the packet has already been dropped.
  if (!body.isObject()) throw std::runtime_error("the push body is not an object: " + header.serviceCode.toStdString());
  taken.row = &*row;
  taken.body = body.toObject();
  taken.serviceCode = header.serviceCode;
  return taken;
}

// Reads and stores the payloads of a pass, recording into `show` what the
// windows are to be told.
void proc_TakePass(TPushDispatcher& dispatcher, std::vector<std::string> payloads, TPushShow& show) {
  // What an earlier pass could not store goes first, in its order.
  std::vector<std::string> kept = dispatcher.func_TakeUnstored();
  // From here on positions count the kept pushes first: with 2 kept and 3 new ones, the new ones
  // are 2 to 4. The parsed packets, the parse failures, the unstored list and the frame numbers
  // all share this numbering.
  if (!kept.empty()) {
    kept.insert(kept.end(), std::make_move_iterator(payloads.begin()), std::make_move_iterator(payloads.end()));
    payloads = std::move(kept);
  }
  // The parsing first, outside the cache lock.
  std::vector<TTaken> taken(payloads.size());
  // Parse failures are held here rather than recorded at once, because store() clears the record
  // at its start and has to enter them again on a second run.
  std::vector<std::pair<int, std::exception_ptr>> unread;
  // Set once a packet has a handler. Without one no transaction is opened, but store() still runs
  // so that parse failures get recorded.
  bool any = false;
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    try {
      taken[i] = func_Filter(payloads[i]);
      any = any || taken[i].row;
    } catch (...) {
      unread.emplace_back(int(i), std::current_exception());
    }
  }
  const auto staff = loginStaff.snapshot();
  TPushContext context;
  context.companyNo = staff->company.no;
  context.kindCode = staff->company.kindCode;
  context.staffNo = staff->no;
  context.dispatcher = &dispatcher;
  context.show = &show;
  std::vector<std::size_t> unstored;  // the pushes whose write the cache could not take
  const auto store = [&] {
    // Both lists start empty because store() may run a second time after an uncommitted
    // transaction. Without this, the refreshes and unstored positions of the first run would be
    // counted twice.
    show.clear();
    unstored.clear();
    for (const auto& [frame, failure] : unread) {
      show.beginFrame(frame);
      show.fail(failure);
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
      if (!taken[i].row) continue;
      show.beginFrame(int(i));
      // A failed cache write shows as a rise in this counter, not necessarily as an exception. If
      // it goes from 4 to 5 during a handler, that push is kept for the next pass. A handler that
      // raises without a failed write is reported but not kept.
      const quint64 failedBefore = DataUtils::func_FailedWrites();
      try {
        (*taken[i].row)(taken[i].body, context);
      } catch (...) {
        // The exception stops here and does not reach the transaction, whose callback returns true
        // regardless. One bad push thus does not undo the writes of its neighbours.
        show.fail(std::current_exception());
      }
      if (DataUtils::func_FailedWrites() != failedBefore) unstored.push_back(i);
    }
  };
  // Every push of the pass in one transaction; when it cannot be committed
  // (nothing of it is then stored), each push is stored on its own.
  if (!(any && DataUtils::func_InOneTransaction([&] {
        store();
        return true;
      })))
    store();
  if (unstored.empty()) return;
  std::vector<std::string> keep;
  keep.reserve(unstored.size());
  // The raw text is kept, so the push is parsed and filtered afresh next time, with the login
  // values of that pass. It is moved out only now that store() has run for the last time.
  for (const std::size_t i : unstored) keep.push_back(std::move(payloads[i]));
  dispatcher.proc_KeepUnstored(std::move(keep));
}

}  // namespace

namespace PushDispatch {

const QStringList& func_CallbackCodes() {
  // The handled codes are the keys of the handler table, in a fixed order.
  static const QStringList codes = [] {
    // A QHash gives its keys in an order that can differ between runs, hence the sort.
    QStringList c = rows().keys();
    c.sort();
    return c;
  }();
  return codes;
}

std::optional<TMessageShow> func_MessageShow(const TMessageLogDto& m, qint32 companyNo,
                                             const TLocalSettingDto& setting) {
  if (companyNo != m.fromCompanyNo && companyNo != m.toCompanyNo) return std::nullopt;
  // In a text laid out as yyyy-MM-dd HH:mm:ss, the five characters from position 11 are the hour
  // and minute, such as 14:27. A text too short for that gives an empty time and the line shows
  // empty brackets.
  const QString time = m.createdDt.mid(11, 5);
  const QString manager = QStringLiteral(" 관리자");
  const QString toPart = QStringLiteral(">") + m.toName + QStringLiteral("[") + time + QStringLiteral("] ") + m.message;
  const QString plainPart = QStringLiteral("[") + time + QStringLiteral("] ") + m.message;
  auto show = [](TMessageView view, TMessageColour colour, QString line, bool popup) {
    return std::optional<TMessageShow>(TMessageShow{view, colour, std::move(line), popup});
  };
  using V = TMessageView;
  using C = TMessageColour;
  const bool fromCompany = m.fromCompanyNo > 0;
  // The cases overlap, so their order decides. A company message with both toDeliverNo and
  // toCompanyNo set fits this case and also the last one, and is shown as a rider message because
  // this one comes first.
  if (fromCompany && m.fromDeliverNo == 0 && m.fromShopNo == 0 && m.toDeliverNo > 0)
    return show(V::Deliver, C::Black, m.fromName + manager + toPart, setting.deliverMessagePopupYn);
  // Take fromCompanyNo 3, fromDeliverNo 12 and toCompanyNo 3 for a user of company 3: the case
  // above fails on the rider sender and this one matches. With toCompanyNo 4 and no other
  // receiver, the same user is shown nothing, as the cases below need another receiver or a sender
  // who is no rider or shop.
  if (m.toCompanyNo == companyNo && fromCompany && m.fromDeliverNo > 0 && m.toCompanyNo > 0)
    return show(V::Deliver, C::Blue, m.fromName + toPart, setting.deliverMessagePopupYn);
  if (fromCompany && m.fromManagerNo == 0 && m.fromDeliverNo > 0 && m.fromShopNo == 0 && m.toShopNo > 0)
    return show(V::Shop, C::Black, m.fromName + toPart, setting.shopMessagePopupYn);
  if (fromCompany && m.fromManagerNo > 0 && m.fromDeliverNo == 0 && m.fromShopNo == 0 && m.toShopNo > 0)
    return show(V::Shop, C::Black, m.fromName + manager + toPart, setting.shopMessagePopupYn);
  if (fromCompany && m.fromShopNo > 0 && (m.toCompanyNo > 0 || m.toDeliverNo > 0 || m.toManagerCompanyNo > 0))
    return show(V::Shop, C::Blue, m.fromName + toPart, setting.shopMessagePopupYn);
  // The kind of sender is not tested here, so this must stay below the shop cases: a manager's
  // message with both toShopNo and toStaffCompanyNo set belongs to the shop view.
  if (fromCompany && m.toStaffCompanyNo > 0)
    return show(V::Company, C::Black, m.fromName + plainPart, setting.companyMessagePopupYn);
  if (fromCompany && m.fromDeliverNo == 0 && m.fromShopNo == 0 && (m.toCompanyNo > 0 || m.toManagerCompanyNo > 0))
    return show(V::Manage, C::Black, m.fromName + plainPart, setting.manageMessagePopupYn);
  return std::nullopt;
}

std::optional<TSound> func_OrderSound(bool callSoundYn, const QString& preStatus, const QString& status) {
  if (!callSoundYn) return std::nullopt;
  // The previous status is not looked at, so a second push that leaves an order at "SO" gives the
  // sound again.
  if (status == QLatin1String("SO")) return TSound::OrderRequest;
  auto cancelled = [](const QString& s) {
    return s.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0 ||
           s.compare(QLatin1String("SR"), Qt::CaseInsensitive) == 0;
  };
  // A move between the two cancelled states, such as "cr" to "SR", is silent because the order
  // already counted as cancelled.
  if (!cancelled(preStatus) && cancelled(status)) return TSound::OrderCancel;
  return std::nullopt;
}

}  // namespace PushDispatch

TPushDispatcher::TPushDispatcher() = default;

std::optional<TSound> TPushDispatcher::func_OrderSound(qint32 companyNo, qint32 orderNo, const QString& preStatus,
                                                       const QString& status) {
  // The board's rules read the cache: only for a move that has a sound.
  if (!PushDispatch::func_OrderSound(localSetting->callSoundYn, preStatus, status)) return std::nullopt;
  // Until a board test is set, order pushes make no sound.
  if (!boardTest_ || !boardTest_(companyNo, orderNo)) return std::nullopt;
  // Both fields are emptied in every case.
  struct TClear {
    TPushDispatcher* d;
    ~TClear() {
      d->FProcessStatusCode.clear();
      d->FProcessPreStatusCode.clear();
    }
  } clear{this};
  // The fields are filled only after the guard exists, so an exception below empties them too. The
  // result is built before the guard's destructor runs, so the choice still sees both statuses.
  FProcessPreStatusCode = preStatus;
  FProcessStatusCode = status;
  return PushDispatch::func_OrderSound(localSetting->callSoundYn, FProcessPreStatusCode, FProcessStatusCode);
}

void TPushDispatcher::proc_KeepUnstored(std::vector<std::string> payloads) {
  // UpdateVCL on the main thread and a pass on the link's read thread can both reach this list,
  // hence the lock.
  const std::lock_guard<std::mutex> lock(unstoredLock_);
  unstored_.insert(unstored_.end(), std::make_move_iterator(payloads.begin()), std::make_move_iterator(payloads.end()));
  // A disk that stays full: each pass tries every kept push again, so the
  // oldest go past a bound (a reload reads their orders back from the server).
  if (unstored_.size() > unstoredLimit) {
    // With 20003 pushes held, over is 3 and the first three are erased. New ones are appended at
    // the end, so the front holds those that have waited longest.
    const std::size_t over = unstored_.size() - unstoredLimit;
    unstored_.erase(unstored_.begin(), unstored_.begin() + std::ptrdiff_t(over));
    proc_WriteLog(QStringLiteral("TcpService"), QStringLiteral("proc_KeepUnstored"),
                  QStringLiteral("%1 unstored pushes dropped, the oldest past %2 kept").arg(over).arg(unstoredLimit),
                  QStringLiteral("LogData"));
  }
}

std::vector<std::string> TPushDispatcher::func_TakeUnstored() {
  const std::lock_guard<std::mutex> lock(unstoredLock_);
  // The list is emptied in the same locked step, so two passes cannot take the same push. The
  // caller now owns the texts and must hand back those it again cannot store.
  return std::exchange(unstored_, {});
}

void TPushDispatcher::proc_ReloadPushedLists() {
  for (IPushedListReload* list : Targets::func_Targets<IPushedListReload>()) list->proc_ReloadPushedList();
}

std::unique_ptr<IPushPass> TPushDispatcher::func_TakePass(std::vector<std::string> payloads) {
  auto show = std::make_unique<TPushShow>();
  proc_TakePass(*this, std::move(payloads), *show);
  // Failures are reported before the null return below, so a pass with nothing to show still
  // reports them.
  show->proc_ReportFailures();
  // The rows of the pass that the board, the rider's orders panel, the
  // docked rider list and the map's markers read at their next frame, read
  // here rather than on the main thread.
  const auto readAhead = [&](const PushTargets::TReadAheadKey& key, const QList<qint32>& rows) {
    const auto ahead = PushTargets::func_ReadAhead(key);
    if (!ahead) return;
    // A failed read-ahead is reported and goes no further: the pass is already stored, and its
    // record must still reach the main thread.
    try {
      ahead->proc_ReadFor(rows);
    } catch (const std::exception&) {
      TPushShow::report(std::current_exception());
    }
  };
  using PushTargets::func_ReadAheadKey;
  readAhead(func_ReadAheadKey<IOrderListPush>(), show->func_Rows(TKind::OrderRow));
  readAhead(func_ReadAheadKey<IStaffOrderListPush>(), show->func_Rows(TKind::RiderOrder));
  // Staff lists have a read-ahead key per list. Only the main list's rows are read here; those
  // recorded for the other staff lists are not.
  readAhead(func_ReadAheadKey<IStaffListPush>(int(MainStaffList)), show->func_Rows(TKind::StaffRow, quint8(MainStaffList)));
  QList<qint32> markers = show->func_Rows(TKind::MapMarker);
  markers.removeAll(0);  // a shop's
  readAhead(func_ReadAheadKey<IMapControlPush>(), markers);
  if (show->isEmpty()) return nullptr;
  return show;
}

// Pushes kept from earlier passes are taken along, so more than this packet may be stored and
// shown, and the failure raised may belong to one of them. It is raised last, after the windows
// have been told what did succeed.
void TPushDispatcher::UpdateVCL(const QString& packetText) {
  TPushShow show;
  proc_TakePass(*this, {packetText.toStdString()}, show);
  show.proc_ShowRaising();
  if (const std::exception_ptr failure = show.func_FirstFailure()) std::rethrow_exception(failure);
}
