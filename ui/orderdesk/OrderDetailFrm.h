#pragma once
// The order detail dialog "주문 상세 정보": one order as the server holds it
// (parties, times, amounts and how they were paid, fee parts, lines and card
// payments), read on a worker when shown. Its one action opens the card approval
// dialog. The opener writes lb_no and lb_viewYn ("1" for an older order),
// shows it modally and frees it.

#include <QDialog>

#include "dto/OrderDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/orderdesk/CardLogGrid.h"
#include "ui/orderdesk/OrderCreateFrm.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class TOrderDetailF : public QDialog, public TTaggedForm<TOrderDetailF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "OrderDetailF";
  explicit TOrderDetailF(QWidget* owner = nullptr);

  QGroupBox* pnl_pickupInfo = nullptr;
  QLabel* lb_pickupName = nullptr;
  QLabel* lb_pickupTelNo = nullptr;
  QLabel* lb_pickupAddress = nullptr;
  QLabel* lb_pickupAddressBunji = nullptr;
  QLabel* lb_pickupAddressDetail = nullptr;
  QLabel* lb_pickupAddressStreet = nullptr;
  QLabel* lb_pickupAddressBuilding = nullptr;

  QGroupBox* pnl_deliveryInfo = nullptr;
  QLabel* lb_deliveryName = nullptr;
  QLabel* lb_deliveryTelNo = nullptr;
  QLabel* lb_deliveryAddress = nullptr;
  QLabel* lb_deliveryAddressBunji = nullptr;
  QLabel* lb_deliveryAddressDetail = nullptr;
  QLabel* lb_deliveryAddressStreet = nullptr;
  QLabel* lb_deliveryAddressBuilding = nullptr;

  QGroupBox* pnl_priceInfo = nullptr;
  QLabel* lb_amount = nullptr;
  QLabel* lb_taxFree = nullptr;
  QLabel* lb_requestPaymentCodes = nullptr;
  QLabel* lb_completePaymentCodes = nullptr;
  QLabel* lb_advancePrice = nullptr;
  QLabel* lb_cardPrice = nullptr;
  QLabel* lb_cashPrice = nullptr;
  QLabel* lb_couponPrice = nullptr;
  QLabel* lb_deliveryFee = nullptr;
  QLabel* lb_countFee = nullptr;
  QLabel* lb_amountFee = nullptr;
  QLabel* lb_rateFee = nullptr;
  QLabel* lb_no = nullptr;
  QLabel* lb_saleNo = nullptr;
  QLabel* lb_pickupRequestDt = nullptr;
  QLabel* lb_pickupCompleteDt = nullptr;
  QLabel* lb_deliveryCompleteDt = nullptr;
  QLabel* lb_staffName = nullptr;
  QLabel* lb_staffNo = nullptr;  // hidden
  QLabel* lb_companyNo = nullptr;  // hidden
  QLabel* lb_shopNo = nullptr;     // hidden
  QLabel* lb_viewYn = nullptr;     // hidden: "1" reads an older order

  ColumnGrid* cg_orderItem = nullptr;
  ColumnGrid* cg_cardLog = nullptr;
  QFrame* pnl_manualCardApproval = nullptr;
  QPushButton* btn_manualCardApproval = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // The order last loaded, handed to the card approval dialog.
  TOrderDetailDto orderDetail;
  TOrderItemCols orderItemCols;
  TCardLog cardLogCols;

  void proc_Init();
  void proc_SetUIGrid();
  // Reads the order of lb_no on a worker (the card button held meanwhile);
  // also run by the card approval dialog after a card record was saved.
  void proc_GetOrderInfo();
  void proc_SetUIOrderInfo(const TOrderDetailDto& order);

  void btn_closeClick();
  void btn_manualCardApprovalClick();

  // Whether the six payment labels are marked as paid otherwise than asked.
  bool func_PaymentMarked() const { return m_paymentMarked; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The alert, then the dialog closes 600 ms later.
  void proc_CloseAfter(const QString& text);
  void proc_MarkPayments(bool marked);

  bool m_shown = false;
  bool m_paymentMarked = false;
  TRequestTurn m_orderTurn;  // only the latest read of the order is shown
};
