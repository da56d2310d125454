/*
 * Keeps the list of window calls for a pass of pushes and later carries it out. refresh() drops
 * repeats through seen_, which maps each refresh to its index in calls_, so that list may only
 * grow at its end until clear() empties both. Showing walks calls_ in order and make() turns each
 * record into one interface call, or into nothing when no window is registered. Orders held on the
 * way stay in held_ until clear() or the destructor releases them; showing does not.
 */
#include "services/PushShow.h"

#include <set>

#include "core/LogUtils.h"
#include "services/OrderService.h"
#include "services/PushTargets.h"

namespace PushDispatch {

namespace {

// Purpose codes and the map hook's kind.
constexpr int shopListPurpose = 4000;
constexpr int mapShopListPurpose = 4020;
constexpr int mapCallbackKind = 10001;

const QString tcpUnit = QStringLiteral("TcpService");
const QString updateRoutine = QStringLiteral("UpdateVCL");

IMainWindowPush* mainWindow() { return PushTargets::func_MainWindow(); }

// Only the staff lists pass a slot, since three windows share IStaffListPush; the other interfaces
// take whichever slot is filled.
template <class Interface>
Interface* target(int slot = Targets::anySlot) {
  return Targets::func_Target<Interface>(slot);
}

}  // namespace

void TPushShow::refresh(TKind kind, qint32 a, qint32 b, quint8 list) {
  // One call per rider and list: his record changing after his orders did
  // turns the call he was given into the record's.
  if (kind == TKind::StaffRow) {
    const auto orders = seen_.find(TKey{TKind::StaffOrders, list, a, b});
    if (orders != seen_.end()) {
      // The call keeps its place and frame, and both keys now lead to it. With orders of rider 5
      // recorded at index 3, a later StaffRow for 5 turns call 3 into a row refresh and adds none.
      calls_[orders->second].kind = TKind::StaffRow;
      seen_.emplace(TKey{kind, list, a, b}, orders->second);
      return;
    }
  } else if (kind == TKind::StaffOrders && seen_.count(TKey{TKind::StaffRow, list, a, b})) {
    return;
  }
  // The index is calls_.size() before the call is appended, so this must come before add(). A
  // second ShopRow for shop 7 finds its key taken and ends here.
  if (!seen_.emplace(TKey{kind, list, a, b}, calls_.size()).second) return;
  // Row 0 means the whole board and names no single order, so there is nothing to hold.
  if (kind == TKind::OrderRow && a > 0) {
    // Stored and not yet on the board: a reload's older answer leaves it.
    OrderService::proc_HoldPushedOrders({a});
    held_ << a;
  }
  TCall call;
  call.kind = kind;
  call.list = list;
  call.a = a;
  call.b = b;
  add(std::move(call));
}

void TPushShow::proc_Show() {
  std::set<int> reported;
  for (const TCall& call : calls_) {
    try {
      make(call);
    } catch (...) {
      // insert() succeeds only for the first failure of a frame: three failing calls of push 2
      // give one report, and the loop still goes on to the remaining calls.
      if (reported.insert(call.frame).second) report(std::current_exception());
    }
  }
}

void TPushShow::proc_ShowRaising() {
  for (const TCall& call : calls_) make(call);
}

// Emptying held_ makes a second call harmless, as when the destructor runs after clear().
void TPushShow::releaseHeld() {
  if (held_.isEmpty()) return;
  OrderService::proc_ReleasePushedOrders(held_);
  held_.clear();
}

void TPushShow::report(const std::exception_ptr& failure) {
  try {
    // An exception_ptr gives no access to what it holds, so it is thrown again to reach what(). It
    // must not be null.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    proc_WriteLog(tcpUnit, updateRoutine, QString::fromUtf8(e.what()), QStringLiteral("LogData"));
  } catch (...) {
    proc_WriteLog(tcpUnit, updateRoutine, QStringLiteral("unknown error"), QStringLiteral("LogData"));
  }
}

// Looks each window up at the moment of showing, so one closed since the push was recorded is
// skipped. A new TKind needs a case here, or its calls do nothing.
void TPushShow::make(const TCall& c) {
  switch (c.kind) {
    case TKind::StaffRow:
      if (auto* w = target<IStaffListPush>(c.list)) w->proc_GetDbStaffSearch(c.a);
      return;
    case TKind::StaffOrders:
      if (auto* w = target<IStaffListPush>(c.list)) w->proc_RiderOrdersChanged(c.a);
      return;
    case TKind::ShopRow:
      if (auto* w = target<IShopListPush>()) w->proc_GetDbShopSearch(shopListPurpose, c.a);
      return;
    case TKind::MapShopRow:
      if (auto* w = target<IMapShopListPush>())
        w->proc_GetDbShopSearch(mapShopListPurpose, c.a, QString(), QString());
      return;
    case TKind::MessageStaff:
      if (auto* w = target<IMessagePush>()) w->proc_GetDbStaffSearch(c.a);
      return;
    case TKind::MessageShop:
      if (auto* w = target<IMessagePush>()) w->proc_GetDbShopSearch(c.a);
      return;
    case TKind::MapMarker:
      if (auto* w = target<IMapControlPush>()) w->proc_TcpCallbacks(mapCallbackKind, c.a, c.b);
      return;
    case TKind::OrderRow:
      if (auto* w = target<IOrderListPush>()) w->proc_GetDbOrderSearch(c.a);
      return;
    case TKind::RiderOrder:
      if (auto* w = target<IStaffOrderListPush>()) w->proc_GetDbOrderList(c.a, c.b);
      return;
    case TKind::ShopGroups:
      if (auto* w = target<IShopGroupsPush>()) w->proc_SetUIShopGrops();
      return;
    case TKind::SessionRefresh:
      if (auto* main = mainWindow()) main->proc_InitSessionRefresh();
      return;
    case TKind::TodayCount:
      if (auto* main = mainWindow()) main->proc_SetTodayTotalCount();
      return;
    case TKind::CompanyStatus:
      if (auto* main = mainWindow()) main->proc_InitCompanyStatus(c.a);
      return;
    case TKind::OrderGroups:
      if (auto* main = mainWindow()) main->proc_InitOrderGroup();
      return;
    case TKind::TotalPrice:
      if (auto* main = mainWindow()) main->proc_SetTotalPrice(c.amount);
      return;
    case TKind::Alert:
      if (auto* main = mainWindow()) main->proc_ShowPushAlert(c.flag, c.title, c.text);
      return;
    case TKind::Message: {
      auto* window = target<IMessagePush>();
      if (!window) return;
      window->proc_AddMessage(c.view, c.colour, c.text, c.flag);
      // Reached only when the message window is open: without it, neither the line nor its sound
      // is given.
      if (c.withSound)
        if (auto* main = mainWindow()) main->proc_PlaySound(TSound::Message);
      return;
    }
    case TKind::Sound:
      if (auto* main = mainWindow()) main->proc_PlaySound(c.sound);
      return;
  }
}

}  // namespace PushDispatch
