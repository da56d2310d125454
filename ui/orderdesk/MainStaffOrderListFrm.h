#pragma once
// The rider's orders panel "기사 접수 목록", docked under the order board: the
// orders of the business window in "DA", "DC", "DB", "DP" of the rider last
// clicked in the rider list, from the local cache. Pushes refresh one row; the
// server is asked only after a layout save or reset.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <QWidget>

#include "services/CacheWriter.h"
#include "services/PushTargets.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/orderdesk/OrderSummaryCols.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
struct TOrderSearchRequest;

// The panel's server request for a rider: page 0 of 99, completion "P", the
// four statuses, the rider; before 06:00 from two days back to today, from
// 06:00 from three days back to tomorrow, each at 06:00:00.
TOrderSearchRequest func_StaffOrderSearchRequest(qint32 staffNo);

class TMainStaffOrderListF : public QWidget,
                             public TTaggedForm<TMainStaffOrderListF>,
                             public IStaffOrderListPush {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MainStaffOrderListF";
  explicit TMainStaffOrderListF(QWidget* owner = nullptr);

  // 0 refills the rider's list (at once while the panel is seen); an order
  // number refreshes its row at the next display frame. Nothing unless the
  // panel shows rider AStaffNo or the order.
  void proc_GetDbOrderList(int ANo, int AStaffNo) override;
  // Marks the rider's or the shop's orders of order ANo by column AColName.
  void proc_GridOrderColor(const QString& AColName, qint32 ANo);
  // The rider's orders from the server into the cache, then the refill.
  void proc_GetOrderList(qint32 AStaffNo);

  const TOrderSummaryCols& orderCols() const { return m_orderCols; }
  int orderSortIdx() const { return FnOrderSortIdx; }

  TFormRegistration m_registration{this};
  TTargets<IStaffOrderListPush> m_pushTargets{this};

  QWidget* pnl_orderList = nullptr;  // Tag: the rider shown (0 none)
  ColumnGrid* cg_orderList = nullptr;
  QLabel* lb_Toast = nullptr;
  QMenu* pm_SetGrid = nullptr;
  QTimer* tm_progress = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_viewPickupMinutes = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;
  int FTimeOut = 0;

  // Handlers.
  void cg_orderListClickCell(int ARow, int ACol);
  void tm_viewPickupMinutesTimer();
  void tm_progressTimer();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void proc_Init();
  void proc_SetUIGrid();
  void proc_SetGridSort();
  int func_RowOfOrder(qint32 no) const;
  qint32 shownStaff() const;
  // The rows of the orders `nos` of the rider shown, each written, added or
  // taken out and placed; none: his whole list again.
  void proc_ShowDbOrders(const QList<qint32>& nos);

  TOrderSummaryCols m_orderCols;
  int FnOrderSortIdx = -1;
  bool m_shown = false;
  // The keys the rows are in order by, none when a change may have broken it.
  std::optional<QList<TSortKey>> m_sortedBy;
  TPushedRows m_pushed;  // the orders pushed since the last frame
  // The conditions of the rider's orders, for the rider and window they are of.
  struct TViewWhere {
    qint32 staffNo = 0;
    QPair<QString, QString> window;
    CacheWriter::TWhere where;
  };
  std::optional<TViewWhere> m_viewWhere;
  // The reload of the rider's orders: a newer rider drops the older answer.
  TRequestTurn m_orderTurn;
};
