#pragma once
// The order desk of the push benchmarks, open offscreen: the board, the
// docked rider list and the rider's orders panel of company 300 filled from
// the cache, and the day's counts of the main window.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "localdb/DataUtils.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/ServiceFrameReader.h"
#include "services/PushTargets.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "widgets/FormTag.h"
#include "widgets/SearchEdit.h"

namespace BenchDesk {

// The session's manager is one of company 300 (역삼지점, kind "A"), which
// the cache holds.
inline void proc_ManagerOfCompany300() {
  loginStaff.edit([](TStaffDetailDto& s) {
    s.no = 7;
    s.company.no = 300;
    s.company.kindCode = QStringLiteral("A");
  });
  DataUtils::func_DbUpdate(TDbStatement(QStringLiteral(
      "insert into t_company (no, name, kind_code, status_code, quarter_no) values (300, '역삼지점', 'A', 'Y', 100)")));
}

// Logged in as that manager at noon of the day the answers' orders were
// asked for.
inline void proc_LogInAtNoon() {
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(false);
  Clock::freezeAt(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
  proc_ManagerOfCompany300();
}

// A search answer read by the order reader and written into the cache.
inline bool func_CacheAnswer(const QByteArray& answer, OrderService::TOrderSave mode = OrderService::TOrderSave::Add) {
  TOrderSearchListDto list;
  const ApiUtils::JsonObject root = ApiUtils::jParseObject(answer);
  ServiceFrame::proc_ReadList(ApiUtils::jValueToObject(root, "body"), list, OrderService::proc_GetOrderSummary);
  return OrderService::proc_SaveDbOrderSearch(list.list, mode);
}

// The day's counts as the main window reads them, once a display frame (four
// times a second at most) while its status bar is shown; nothing else of it.
class TCountingMainWindow : public IMainWindowPush {
 public:
  TCountingMainWindow() {
    statusBar.resize(400, 24);
    statusBar.show();
    counts.proc_Setup(&statusBar, {}, [this] {
      TOrderTodayCounts today;
      OrderService::proc_GetDbTodayTotalCount(300, {}, today);
      shown = today.unassignCount + today.assignCount + today.completeCount;
    });
    counts.proc_SetLeastInterval(todayCountsLeastMs);  // as the main window's
  }
  void proc_InitSessionRefresh() override {}
  void proc_SetTodayTotalCount() override { counts.proc_Note(0); }
  void proc_SetTotalPrice(double) override {}
  void proc_InitCompanyStatus(int) override {}
  void proc_InitOrderGroup() override {}
  void proc_ShowPushAlert(bool, const QString&, const QString&) override {}
  void proc_PlaySound(TSound) override {}
  int shown = 0;
  QWidget statusBar;
  TPushedRows counts;
};

// Shows the three windows and fills them; the panel shows rider `shownRider`.
inline void proc_OpenOrderDesk(TMainOrderListF& board, TMainStaffListF& riders, TMainStaffOrderListF& riderOrders,
                               int shownRider) {
  board.resize(1366, 500);
  board.show();  // its first reload meets no server and shows the cache
  QElapsedTimer waited;
  waited.start();
  while (!board.btn_order_search->isEnabled() && waited.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  board.proc_GetDbOrderSearch(0);
  riders.resize(400, 700);
  riders.show();
  riders.se_companies->setTag(300);
  riders.proc_GetDbStaffSearch(0);
  riderOrders.resize(1366, 250);
  riderOrders.show();
  proc_SetFormTag(riderOrders.pnl_orderList, shownRider);
  riderOrders.proc_GetDbOrderList(0, shownRider);
  QApplication::processEvents();
  DisplayFrame::proc_RunNow();
}

}  // namespace BenchDesk
