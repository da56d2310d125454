#include "services/PushDispatcher.h"

#include <QHash>
#include <stdexcept>
#include <string>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "dto/DepositDto.h"
#include "dto/OrderDto.h"
#include "dto/ShopGroupDto.h"
#include "dto/ShopSettingDto.h"
#include "net/ApiUtils.h"
#include "net/RestSender.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/DepositService.h"
#include "services/MessageService.h"
#include "services/OrderGroupService.h"
#include "services/OrderService.h"
#include "services/ShopGroupService.h"
#include "services/ShopService.h"
#include "services/ShopSettingService.h"
#include "services/StaffService.h"
#include "services/StaffSettingService.h"

using namespace ApiUtils;
using PushTargets::func_Target;

namespace {

// Purpose codes and the map hook's kind.
constexpr int shopListPurpose = 4000;
constexpr int mapShopListPurpose = 4020;
constexpr int mapCallbackKind = 10001;

// What every row knows of the session.
struct TPushContext {
  qint32 companyNo = 0;  // U
  QString kindCode;      // K
  qint32 staffNo = 0;
  TPushDispatcher* dispatcher = nullptr;
};

using TRow = std::function<void(const JsonObject& body, const TPushContext& context)>;

IMainWindowPush* mainWindow() { return PushTargets::func_MainWindow(); }

// A pushed record is stored under its key: without a readable one nothing is
// stored or refreshed, and the link reports the packet once.
void requireKey(qint64 key, const char* what) {
  if (key < 1) throw std::runtime_error(std::string("a pushed record without its ") + what);
}

// Refreshes of the open windows.
void staffRow(const char* className, int staffNo) {
  if (auto* w = func_Target<IStaffListPush>(className)) w->proc_GetDbStaffSearch(staffNo);
}
void staffLists(std::initializer_list<const char*> classNames, int staffNo) {
  for (const char* className : classNames) staffRow(className, staffNo);
}
void shopList(int shopNo) {
  if (auto* w = func_Target<IShopListPush>("TShopListF")) w->proc_GetDbShopSearch(shopListPurpose, shopNo);
}
void mapShopList(int shopNo) {
  if (auto* w = func_Target<IMapShopListPush>("TMapShopListF"))
    w->proc_GetDbShopSearch(mapShopListPurpose, shopNo, QString(), QString());
}
void messageStaff(int staffNo) {
  if (auto* w = func_Target<IMessagePush>("TMessageF")) w->proc_GetDbStaffSearch(staffNo);
}
void messageShop(int shopNo) {
  if (auto* w = func_Target<IMessagePush>("TMessageF")) w->proc_GetDbShopSearch(shopNo);
}
void mapControl(int deliverNo, int shopNo) {
  if (auto* w = func_Target<IMapControlPush>("TMapControlF")) w->proc_TcpCallbacks(mapCallbackKind, deliverNo, shopNo);
}
void orderList(int orderNo) {
  if (auto* w = func_Target<IOrderListPush>("TMainOrderListF")) w->proc_GetDbOrderSearch(orderNo);
}
void riderOrders(int orderNo, int staffNo) {
  if (auto* w = func_Target<IStaffOrderListPush>("TMainStaffOrderListF")) w->proc_GetDbOrderList(orderNo, staffNo);
}
void shopGroups() {
  if (auto* w = func_Target<IShopGroupsPush>("TMainShopGroupsInfoF")) w->proc_SetUIShopGrops();
}

// CONNECT_ON/OFF_CALLBACK: a shop's connection when shopNo is set, else a
// rider's; the map hook gets both numbers in either case.
TRow connectRow(bool on) {
  return [on](const JsonObject& body, const TPushContext&) {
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
      shopList(shopNo);
      if (on) mapShopList(shopNo);
      messageShop(shopNo);
    } else {
      StaffService::proc_SaveDbStaffConnectedYn(rider);
      staffLists({"TStaffListF", "TMainStaffListF", "TMapStaffListF"}, deliverNo);
      messageStaff(deliverNo);
    }
    mapControl(deliverNo, shopNo);
  };
}

// STAFF_LOCATION_CHANGE_CALLBACK: the rider is connected as of now; what the
// push does not carry (status, rights, live figures) stays as cached.
void staffLocationRow(const JsonObject& body, const TPushContext&) {
  TStaffSummaryDto staff;
  StaffService::proc_GetStaffSummary(body, staff);
  staff.connectedYn = true;
  staff.data.lastConnectedDt = func_DateTimeText(QStringLiteral("Y"), Clock::now());
  StaffService::proc_SaveDbStaffSummary(staff, CacheWriter::TCarried(body).add(QStringLiteral("connectedYn")));
  staffLists({"TMainStaffListF", "TMapStaffListF"}, staff.no);
  mapControl(staff.no, 0);
  messageStaff(staff.no);
}

// STAFF_CREATE/EDIT_CALLBACK; an edit of the user himself refreshes the
// session.
TRow staffDetailRow(bool edit) {
  return [edit](const JsonObject& body, const TPushContext& context) {
    TStaffDetailDto staff;
    StaffService::proc_GetStaffDetailDto(body, staff);
    requireKey(staff.no, "staff number");
    StaffService::proc_SaveDbStaffDetail(staff, CacheWriter::TCarried(body));
    if (!edit) {
      staffLists({"TStaffListF", "TMainStaffListF"}, staff.no);
      return;
    }
    staffLists({"TStaffListF", "TMainStaffListF", "TMapStaffListF"}, staff.no);
    if (staff.no == context.staffNo)
      if (auto* main = mainWindow()) main->proc_InitSessionRefresh();
  };
}

// STAFF_SETTING_EDIT/STATUS_EDIT_CALLBACK.
void staffSettingRow(const JsonObject& body, const TPushContext&) {
  TStaffSettingDto setting;
  StaffSettingService::proc_GetStaffSetting(body, setting);
  requireKey(setting.staffNo, "staff number");
  StaffSettingService::proc_SaveDbStaffSetting(setting, CacheWriter::TCarried(body));
  staffLists({"TMainStaffListF", "TMapStaffListF"}, setting.staffNo);
}

// SHOP_CREATE/EDIT_CALLBACK: the shop's row from its detail.
void shopDetailRow(const JsonObject& body, const TPushContext&) {
  TShopDetailDto shop;
  ShopService::proc_GetShopDetailDto(body, shop);
  requireKey(shop.no, "shop number");
  ShopService::proc_SaveDbDetail(shop, CacheWriter::TCarried(body));
  shopList(shop.no);
  mapShopList(shop.no);
}

// One shop's setting; false, with nothing stored, for one without its number.
bool shopSettingRow(const JsonObject& object) {
  TShopSettingDto setting;
  ShopSettingService::proc_GetShopSetting(object, setting);
  if (setting.shopNo < 1) return false;
  ShopSettingService::proc_SaveDbShopSetting(setting, CacheWriter::TCarried(object));
  shopList(setting.shopNo);
  mapShopList(setting.shopNo);
  return true;
}

TRow shopGroupRow(bool remove) {
  return [remove](const JsonObject& body, const TPushContext&) {
    TShopGroupDto group;
    ShopGroupService::proc_GetShopGroup(body, group);
    if (remove)
      ShopGroupService::proc_DeleteDbShopGroup(group);
    else
      ShopGroupService::proc_SaveDbShopGroup(group);
    shopGroups();
  };
}

void messageRow(const JsonObject& body, const TPushContext& context) {
  TMessageLogDto message;
  MessageService::proc_GetMessageLog(body, message);
  const auto setting = localSetting.snapshot();
  const auto show = PushDispatch::func_MessageShow(message, context.companyNo, *setting);
  if (!show) return;
  auto* window = func_Target<IMessagePush>("TMessageF");
  if (!window) return;
  window->proc_AddMessage(show->view, show->colour, show->line, show->popup);
  if (setting->messageSoundYn)
    if (auto* main = mainWindow()) main->proc_PlaySound(TSound::Message);
}

void companySettingRow(const JsonObject& body, const TPushContext& context) {
  TCompanySettingDto setting;
  CompanySettingService::proc_GetCompanySetting(body, setting);
  const bool own = setting.companyNo == context.companyNo;
  if (own) {
    const bool confirm =
        func_YNToBool(func_GetOptionValue(setting.optionValues, QStringLiteral("companyDispatchDeliverConfirmYn")));
    localSetting.edit([&](TLocalSettingDto& s) { s.companyDispatchDeliverConfirmYn = confirm; });
  }
  CompanySettingService::proc_SaveDbCompanySetting(setting);
  if (own)
    if (auto* main = mainWindow()) main->proc_InitCompanyStatus(context.companyNo);
  orderList(0);
  staffLists({"TMainStaffListF", "TMapStaffListF"}, 0);
}

void depositChangeRow(const JsonObject& body, const TPushContext& context) {
  TDeposits deposits;
  DepositService::proc_SaveDbDepositChangeCallback(body, deposits);
  for (const TDepositDto& d : deposits) {
    if (d.companyNo >= 1) {
      if (d.companyNo == context.companyNo)
        if (auto* main = mainWindow()) main->proc_SetTotalPrice(d.totalPrice);
    } else if (d.shopNo >= 1) {
      shopList(d.shopNo);
      mapShopList(d.shopNo);
    } else if (d.staffNo >= 1) {
      staffLists({"TStaffListF", "TMainStaffListF", "TMapStaffListF"}, d.staffNo);
    }
  }
}

void depositOutRow(const JsonObject& body, const TPushContext& context) {
  TDepositDto deposit;
  DepositService::proc_GetDeposit(body, deposit);
  if (deposit.companyNo >= 1) CompanyService::proc_SaveDbCompanyDeposit(deposit);
  if (deposit.companyNo != context.companyNo) return;
  IMainWindowPush* main = mainWindow();
  if (!main) return;
  const QString title = QStringLiteral("예치금출금");
  const QString money = func_FloatToMoneyText(deposit.price);
  if (deposit.successYn) {
    main->proc_ShowPushAlert(false, title, money + QStringLiteral("원 출금되었습니다."));
    main->proc_SetTotalPrice(deposit.totalPrice);
  } else {
    main->proc_ShowPushAlert(true, title, QStringLiteral("신청하신 금액 ") + money + QStringLiteral("원이 출금 거부되었습니다."));
  }
}

TRow orderGroupRow(const char* mode) {
  return [mode](const JsonObject& body, const TPushContext& context) {
    if (func_UpperLevelKind(context.kindCode)) return;
    OrderGroupService::proc_SaveDbOrderGroup(body, QString::fromLatin1(mode));
    if (auto* main = mainWindow()) main->proc_InitOrderGroup();
  };
}

void orderDelayRow(const JsonObject& body, const TPushContext&) {
  TOrderDelays delays;
  OrderService::proc_GetOrdersDelay(body, delays);
  for (const TOrderDelayDto& d : delays) {
    orderList(d.no);
    riderOrders(d.no, OrderService::func_GetDbOrderStaffNo(d.no));
  }
}

void orderRow(const JsonObject& body, const TPushContext& context);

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
    t.insert(QStringLiteral("SHOP_SETTING_EDIT_CALLBACK"), [](const JsonObject& body, const TPushContext&) {
      if (!shopSettingRow(body)) requireKey(0, "shop number");
    });
    // An element without its shop number is skipped alone; the packet is
    // reported once, after the rest of the list is stored.
    t.insert(QStringLiteral("SHOP_STATUS_EDIT_CALLBACK"), [](const JsonObject& body, const TPushContext&) {
      const JsonArray list = jValueToArray(body, "statusList");
      int skipped = 0;
      for (int i = 0; i < list.count(); ++i)
        if (!shopSettingRow(list.objectAt(i))) ++skipped;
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

void orderRow(const JsonObject& body, const TPushContext& context) {
  TOrderDetailDto order;
  OrderService::proc_GetOrderDetailDto(body, order);
  requireKey(order.no, "order number");
  // Only the riders the order had and has now changed: a row each, never a
  // refill for an order without a rider.
  const qint32 riderBefore = OrderService::func_GetDbOrderStaffNo(order.no);
  OrderService::proc_SaveDbOrder(order, CacheWriter::TCarried(body));
  if (auto* main = mainWindow()) main->proc_SetTodayTotalCount();
  orderList(order.no);
  riderOrders(order.no, order.staffNo);
  for (const qint32 rider : {riderBefore, order.staffNo == riderBefore ? 0 : order.staffNo})
    if (rider >= 1) staffLists({"TMainStaffListF", "TMapStaffListF"}, rider);
  context.dispatcher->proc_OrderSound(order.companyNo, order.no, order.processPreStatusCode, order.processStatusCode);
}

}  // namespace

namespace PushDispatch {

const QStringList& func_CallbackCodes() {
  static const QStringList codes{
      QStringLiteral("CONNECT_ON_CALLBACK"),         QStringLiteral("CONNECT_OFF_CALLBACK"),
      QStringLiteral("STAFF_LOCATION_CHANGE_CALLBACK"), QStringLiteral("STAFF_CREATE_CALLBACK"),
      QStringLiteral("STAFF_EDIT_CALLBACK"),         QStringLiteral("STAFF_SETTING_EDIT_CALLBACK"),
      QStringLiteral("STAFF_STATUS_EDIT_CALLBACK"),  QStringLiteral("SHOP_CREATE_CALLBACK"),
      QStringLiteral("SHOP_EDIT_CALLBACK"),          QStringLiteral("SHOP_SETTING_EDIT_CALLBACK"),
      QStringLiteral("SHOP_STATUS_EDIT_CALLBACK"),   QStringLiteral("SHOP_GROUP_EDIT_CALLBACK"),
      QStringLiteral("SHOP_GROUP_REMOVE_CALLBACK"),  QStringLiteral("MESSAGE_SEND_CALLBACK"),
      QStringLiteral("COMPANY_SETTING_EDIT_CALLBACK"), QStringLiteral("COMPANY_STATUS_EDIT_CALLBACK"),
      QStringLiteral("DEPOSIT_CHANGE_CALLBACK"),     QStringLiteral("DEPOSIT_OUT_CALLBACK"),
      QStringLiteral("ORDER_GROUP_EDIT_CALLBACK"),   QStringLiteral("ORDER_GROUP_REMOVE_CALLBACK"),
      QStringLiteral("ORDER_DELAY_EDIT_CALLBACK"),   QStringLiteral("ORDER_REQUEST_CALLBACK"),
      QStringLiteral("ORDER_EDIT_CALLBACK"),         QStringLiteral("ORDER_CHANGE_CALLBACK"),
      QStringLiteral("ORDER_EXPIRED_CALLBACK")};
  return codes;
}

std::optional<TMessageShow> func_MessageShow(const TMessageLogDto& m, qint32 companyNo,
                                             const TLocalSettingDto& setting) {
  if (companyNo != m.fromCompanyNo && companyNo != m.toCompanyNo) return std::nullopt;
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
  if (fromCompany && m.fromDeliverNo == 0 && m.fromShopNo == 0 && m.toDeliverNo > 0)
    return show(V::Deliver, C::Black, m.fromName + manager + toPart, setting.deliverMessagePopupYn);
  if (m.toCompanyNo == companyNo && fromCompany && m.fromDeliverNo > 0 && m.toCompanyNo > 0)
    return show(V::Deliver, C::Blue, m.fromName + toPart, setting.deliverMessagePopupYn);
  if (fromCompany && m.fromManagerNo == 0 && m.fromDeliverNo > 0 && m.fromShopNo == 0 && m.toShopNo > 0)
    return show(V::Shop, C::Black, m.fromName + toPart, setting.shopMessagePopupYn);
  if (fromCompany && m.fromManagerNo > 0 && m.fromDeliverNo == 0 && m.fromShopNo == 0 && m.toShopNo > 0)
    return show(V::Shop, C::Black, m.fromName + manager + toPart, setting.shopMessagePopupYn);
  if (fromCompany && m.fromShopNo > 0 && (m.toCompanyNo > 0 || m.toDeliverNo > 0 || m.toManagerCompanyNo > 0))
    return show(V::Shop, C::Blue, m.fromName + toPart, setting.shopMessagePopupYn);
  if (fromCompany && m.toStaffCompanyNo > 0)
    return show(V::Company, C::Black, m.fromName + plainPart, setting.companyMessagePopupYn);
  if (fromCompany && m.fromDeliverNo == 0 && m.fromShopNo == 0 && (m.toCompanyNo > 0 || m.toManagerCompanyNo > 0))
    return show(V::Manage, C::Black, m.fromName + plainPart, setting.manageMessagePopupYn);
  return std::nullopt;
}

std::optional<TSound> func_OrderSound(bool callSoundYn, const QString& preStatus, const QString& status) {
  if (!callSoundYn) return std::nullopt;
  if (status == QLatin1String("SO")) return TSound::OrderRequest;
  auto cancelled = [](const QString& s) {
    return s.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0 ||
           s.compare(QLatin1String("SR"), Qt::CaseInsensitive) == 0;
  };
  if (!cancelled(preStatus) && cancelled(status)) return TSound::OrderCancel;
  return std::nullopt;
}

}  // namespace PushDispatch

TPushDispatcher::TPushDispatcher() = default;

void TPushDispatcher::proc_OrderSound(qint32 companyNo, qint32 orderNo, const QString& preStatus,
                                      const QString& status) {
  if (!boardTest_ || !boardTest_(companyNo, orderNo)) return;
  FProcessPreStatusCode = preStatus;
  FProcessStatusCode = status;
  proc_PlaySound();
}

void TPushDispatcher::proc_PlaySound() {
  // Both fields are emptied in every case, also when the hook raises.
  struct TClear {
    TPushDispatcher* d;
    ~TClear() {
      d->FProcessStatusCode.clear();
      d->FProcessPreStatusCode.clear();
    }
  } clear{this};
  const auto sound = PushDispatch::func_OrderSound(localSetting->callSoundYn, FProcessPreStatusCode, FProcessStatusCode);
  if (!sound) return;
  if (auto* main = mainWindow()) main->proc_PlaySound(*sound);
}

void TPushDispatcher::proc_ReloadPushedLists() {
  for (const char* className :
       {"TMainStaffListF", "TStaffListF", "TShopListF", "TMessageF", "TMapStaffListF", "TMapShopListF"})
    if (auto* list = func_Target<IPushedListReload>(className)) list->proc_ReloadPushedList();
}

void TPushDispatcher::UpdateVCL(const QString& packetText) {
  if (packetText.isEmpty()) return;
  if (AppFlags::closeYn()) return;
  const JsonObject packet = jParse(packetText).toObject();
  THeader header;
  if (packet) proc_GetHeader(jValueToValue(packet, "header").toObject(), header);
  if (header.resultCode != QLatin1String("0000")) return;
  const JsonValue body = jValueToValue(packet, "body");
  if (!body || body.isNull()) return;
  if (header.serviceCode == QLatin1String("PING_RESPONSE")) return;
  const auto row = rows().constFind(header.serviceCode);
  if (row == rows().constEnd()) return;
  if (!body.isObject()) throw std::runtime_error("the push body is not an object: " + header.serviceCode.toStdString());

  const auto staff = loginStaff.snapshot();
  TPushContext context;
  context.companyNo = staff->company.no;
  context.kindCode = staff->company.kindCode;
  context.staffNo = staff->no;
  context.dispatcher = this;
  (*row)(body.toObject(), context);
}
