#pragma once
// The order desk of the push benchmarks, open offscreen: the board, the
// docked rider list and the rider's orders panel of company 300 filled from
// the cache, and the day's counts of the main window.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWidget>

#include "services/OrderService.h"
#include "services/PushTargets.h"
#include "ui/common/PushedRows.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "widgets/FormTag.h"
#include "widgets/SearchEdit.h"

namespace BenchDesk {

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
