#pragma once
// The window plan of a pass of pushes, apart from the handlers that store
// them (services/PushDispatcher.cpp): each handler records here what the open
// windows are to be told, and the plan tells them on the main thread.

#include <QList>
#include <QString>
#include <exception>
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

#include "core/CustomDataTypeDto.h"
#include "core/DomainType.h"
#include "net/PushPort.h"
#include "services/PushDispatcher.h"

namespace PushDispatch {


// What the open windows are told of a pass of pushes: recorded while the
// pushes are read and stored, shown on the main thread afterwards, once
// every push of the pass is in the cache. A refresh (a row, a list, a count)
// is made once per pass, where it was first asked for, since it reads the
// cache as the whole pass left it; lines, alerts, sounds and amounts stay
// one per push, in order.
class TPushShow : public IPushPass {
 public:
  enum class TKind : quint8 {
    // Refreshes, once per pass.
    StaffRow,
    StaffOrders,
    ShopRow,
    MapShopRow,
    MessageStaff,
    MessageShop,
    MapMarker,
    OrderRow,
    RiderOrder,
    ShopGroups,
    SessionRefresh,
    TodayCount,
    CompanyStatus,
    OrderGroups,
    // One per push.
    TotalPrice,
    Alert,
    Message,
    Sound,
  };

  TPushShow() = default;
  TPushShow(const TPushShow&) = delete;
  TPushShow& operator=(const TPushShow&) = delete;
  ~TPushShow() override { releaseHeld(); }

  // Refreshes.
  void refresh(TKind kind, qint32 a = 0, qint32 b = 0, quint8 list = 0);
  void staffRow(TStaffList list, qint32 staffNo) { refresh(TKind::StaffRow, staffNo, 0, quint8(list)); }
  void staffRows(std::initializer_list<TStaffList> lists, qint32 staffNo) {
    for (const TStaffList list : lists) staffRow(list, staffNo);
  }
  // The rider's orders changed, not his record.
  void staffOrders(std::initializer_list<TStaffList> lists, qint32 staffNo) {
    for (const TStaffList list : lists) refresh(TKind::StaffOrders, staffNo, 0, quint8(list));
  }
  // One per push.
  void totalPrice(double amount) {
    TCall call;
    call.kind = TKind::TotalPrice;
    call.amount = amount;
    add(std::move(call));
  }
  void alert(bool error, QString title, QString text) {
    TCall call;
    call.kind = TKind::Alert;
    call.flag = error;
    call.title = std::move(title);
    call.text = std::move(text);
    add(std::move(call));
  }
  void message(const PushDispatch::TMessageShow& show, bool sound) {
    TCall call;
    call.kind = TKind::Message;
    call.view = show.view;
    call.colour = show.colour;
    call.text = show.line;
    call.flag = show.popup;
    call.withSound = sound;
    add(std::move(call));
  }
  void sound(TSound sound) {
    TCall call;
    call.kind = TKind::Sound;
    call.sound = sound;
    add(std::move(call));
  }

  // The push being recorded, its place in the pass.
  void beginFrame(int frame) { frame_ = frame; }
  // The push failed: the calls it asked for so far stay.
  void fail(std::exception_ptr failure) {
    failures_.push_back(TFailure{frame_, std::move(failure)});
  }
  // Forgets everything recorded (the pass is taken again).
  void clear() {
    releaseHeld();
    calls_.clear();
    seen_.clear();
    failures_.clear();
  }
  bool isEmpty() const { return calls_.empty(); }
  // The rows of `kind` (of `list`) asked for, in order (0: a whole list).
  QList<qint32> func_Rows(TKind kind, quint8 list = 0) const {
    QList<qint32> rows;
    for (const TCall& call : calls_)
      if (call.kind == kind && call.list == list) rows.append(call.a);
    return rows;
  }
  // Each failure of the pass through report().
  void proc_ReportFailures() const {
    for (const TFailure& f : failures_) report(f.failure);
  }
  std::exception_ptr func_FirstFailure() const { return failures_.empty() ? nullptr : failures_.front().failure; }
  // A failure through the error routine, as the link reports a packet.
  static void report(const std::exception_ptr& failure);

  // The pass from the link: a failing call is reported once for its push,
  // and the other calls are made.
  void proc_Show() override;
  // One push: the first failing call raises and ends the showing.
  void proc_ShowRaising();

 private:
  struct TCall {
    TKind kind = TKind::OrderRow;
    quint8 list = 0;
    qint32 a = 0;
    qint32 b = 0;
    int frame = 0;
    bool flag = false;
    bool withSound = false;
    double amount = 0;
    TMessageView view = TMessageView::Manage;
    TMessageColour colour = TMessageColour::Black;
    TSound sound = TSound::Message;
    QString title;
    QString text;
  };
  struct TKey {
    TKind kind;
    quint8 list;
    qint32 a;
    qint32 b;
    bool operator<(const TKey& o) const {
      return std::tie(kind, list, a, b) < std::tie(o.kind, o.list, o.a, o.b);
    }
  };
  struct TFailure {
    int frame = 0;
    std::exception_ptr failure;
  };

  void add(TCall call) {
    call.frame = frame_;
    calls_.push_back(std::move(call));
  }
  void releaseHeld();


  static void make(const TCall& c);

  std::vector<TCall> calls_;
  std::map<TKey, std::size_t> seen_;  // each refresh's call in calls_
  std::vector<TFailure> failures_;
  TArgOfInteger held_;  // orders held for the board until this is shown
  int frame_ = 0;
};

}  // namespace PushDispatch
