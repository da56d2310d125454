#pragma once
// The order change history "주문수정기록": every recorded change of one order
// (who made it, when, creation or edit, the statuses after it), fetched on a
// worker each time the window is shown. The board shows it non-modally (it
// frees itself on close); the statistics window shows it modally and frees it.

#include <QDialog>

#include "dto/OrderDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QLabel;
class QPushButton;

struct TOrderTransactionCols {
  int checkbox = -1;
  int no = -1;
  int orderNo = -1;
  int staffNo = -1;
  int processStatusCode = -1;
  int viewProcessStatusCode = -1;
  int completeStatusCode = -1;
  int viewCompleteStatusCode = -1;
  int createdActorType = -1;
  int viewCreatedActorType = -1;
  int createdTransactionType = -1;
  int viewCreatedTransactionType = -1;
  int createdNo = -1;
  int createdName = -1;
  int createdDt = -1;
  int changedData = -1;
};

class TOrderTransactionF : public QDialog, public TTaggedForm<TOrderTransactionF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "OrderTransactionF";
  explicit TOrderTransactionF(QWidget* owner = nullptr);

  QLabel* lb_orderNo = nullptr;
  QLabel* lb_pickupName = nullptr;
  ColumnGrid* cg_orderTransaction = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  TOrderTransactionCols orderTransactionCols;

  void proc_Init();
  void proc_SetGridUI();
  void proc_GetOrderTransaction();
  void proc_SetOrderTransaction(const TOrderTransactions& list);
  // Another order for the open window: its labels, and its list fetched
  // again when the window is visible.
  void proc_SetOrder(qint32 orderNo, const QString& pickupName);

  void btn_closeClick();

  // A list asked for and not yet shown.
  int pending() const { return m_listTurn.out() ? 1 : 0; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The list of the order shown: a newer order drops the older answer.
  TRequestTurn m_listTurn;
};
