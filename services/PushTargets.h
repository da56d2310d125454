#pragma once
// What the push dispatcher reaches in the windows: one small interface per
// window it refreshes, and one for the main window. A window implements its
// interface and registers itself under it while it lives (core/Targets.h:
// TTargets); the program registers the main window's hook. A window that is
// not open is skipped. Tests register recording fakes the same way.
//
// Every call comes on the main thread. The push link stores a pass of pushes
// at a time, then the windows are told: each row (an order, a rider, a
// shop; 0 for a whole list) and each count once per pass, when the whole
// pass is in the cache; message lines, alerts, amounts and sounds once per
// push, in arrival order.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/Targets.h"

class TReadAhead;

// The windows whose rider rows pushes refresh: the slot each registers its
// IStaffListPush (and read-ahead) in.
enum class TStaffList : quint8 { StaffList, MainStaffList, MapStaffList };

// TStaffListF, TMainStaffListF, TMapStaffListF: one rider row (0: the whole list).
class IStaffListPush {
 public:
  virtual ~IStaffListPush() = default;
  virtual void proc_GetDbStaffSearch(int staffNo) = 0;
  // An order of rider `staffNo` changed and his own record did not; a list
  // that knows his row may refresh only what moves with his orders.
  virtual void proc_RiderOrdersChanged(int staffNo) { proc_GetDbStaffSearch(staffNo); }
};

// TShopListF: one shop row of the list opened for `purposeCode` (4000).
class IShopListPush {
 public:
  virtual ~IShopListPush() = default;
  virtual void proc_GetDbShopSearch(int purposeCode, int shopNo) = 0;
};

// TMapShopListF: one shop row of the map's list (4020, two empty filters).
class IMapShopListPush {
 public:
  virtual ~IMapShopListPush() = default;
  virtual void proc_GetDbShopSearch(int purposeCode, int shopNo, const QString& filter1, const QString& filter2) = 0;
};

// TMapControlF: a rider's or shop's marker (kind 10001).
class IMapControlPush {
 public:
  virtual ~IMapControlPush() = default;
  virtual void proc_TcpCallbacks(int kind, int deliverNo, int shopNo) = 0;
};

// The views of the message window.
enum class TMessageView { Shop, Deliver, Company, Manage };
enum class TMessageColour { Black, Blue };

// TMessageF: its rider and shop lists, and the line of a pushed message.
class IMessagePush {
 public:
  virtual ~IMessagePush() = default;
  virtual void proc_GetDbStaffSearch(int staffNo) = 0;
  virtual void proc_GetDbShopSearch(int shopNo) = 0;
  // Appends `line` (plain text) in `colour` at the end of `view`, scrolls to
  // it, and brings the window up (not modal) when `popup` is set.
  virtual void proc_AddMessage(TMessageView view, TMessageColour colour, const QString& line, bool popup) = 0;
};

// TMainOrderListF: one order row (0: the whole board).
class IOrderListPush {
 public:
  virtual ~IOrderListPush() = default;
  virtual void proc_GetDbOrderSearch(int orderNo) = 0;
};

// TMainStaffOrderListF: one order of a rider's list.
class IStaffOrderListPush {
 public:
  virtual ~IStaffOrderListPush() = default;
  virtual void proc_GetDbOrderList(int orderNo, int staffNo) = 0;
};

// TMainShopGroupsInfoF: the shop delay groups.
class IShopGroupsPush {
 public:
  virtual ~IShopGroupsPush() = default;
  virtual void proc_SetUIShopGrops() = 0;
};

// A list that pushes keep row by row, read again as a whole after a push
// backlog was dropped (the riders and shops from the server, the message
// window's lists from the cache).
class IPushedListReload {
 public:
  virtual ~IPushedListReload() = default;
  virtual void proc_ReloadPushedList() = 0;
};

// The console's sound clips.
enum class TSound { OrderRequest, OrderCancel, Message };

// The main window.
class IMainWindowPush {
 public:
  virtual ~IMainWindowPush() = default;
  virtual void proc_InitSessionRefresh() = 0;
  // The day's counts, at most once in todayCountsLeastMs: each count reads
  // every order of the day.
  virtual void proc_SetTodayTotalCount() = 0;
  static constexpr int todayCountsLeastMs = 500;
  virtual void proc_SetTotalPrice(double amount) = 0;
  virtual void proc_InitCompanyStatus(int companyNo) = 0;
  virtual void proc_InitOrderGroup() = 0;
  // An alert in the main window's `Alert` (error false) or `errAlert` (error
  // true): display 1000 ms, fade step 2, fade time 0, no hover.
  virtual void proc_ShowPushAlert(bool error, const QString& title, const QString& text) = 0;
  virtual void proc_PlaySound(TSound sound) = 0;
};

namespace PushTargets {

// Registered by the program (nullptr: none); the main window's hook is not owned.
void proc_SetMainWindow(IMainWindowPush* main);
IMainWindowPush* func_MainWindow();

// The rows the window registered under `Interface` (in `slot`) reads ahead of
// its next frame (localdb/ReadAhead.h), fed by the link's thread after each
// pass: the board's by the orders the pass noted for it. Any thread; the
// window keeps it alive, the registry does not.
struct TReadAheadKey {
  const void* interfaceKey = nullptr;
  int slot = 0;
};
template <class Interface>
constexpr TReadAheadKey func_ReadAheadKey(int slot = 0) {
  return {Targets::func_Key<Interface>(), slot};
}
void proc_SetReadAhead(const TReadAheadKey& key, const std::shared_ptr<TReadAhead>& readAhead);
std::shared_ptr<TReadAhead> func_ReadAhead(const TReadAheadKey& key);

}  // namespace PushTargets
