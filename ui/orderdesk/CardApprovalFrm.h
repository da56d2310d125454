#pragma once
// The card approval dialog "카드 승인 및 취소 등록/수정": records by hand a card
// payment a rider took on a terminal outside the system, or its
// cancellation, checked against the terminal company's (VAN's) formats. The
// order detail dialog opens it modally with its order and frees it; a saved
// record reloads that dialog, which hands the order back here.

#include <QDialog>

#include "dto/OrderDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/orderdesk/CardLogGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TCardApprovalF : public QDialog, public TTaggedForm<TCardApprovalF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CardApprovalF";
  explicit TCardApprovalF(QWidget* owner = nullptr);

  QLabel* lb_notice1 = nullptr;
  QLabel* lb_notice2 = nullptr;
  QLabel* lb_notice3 = nullptr;

  QLabel* lb_pickupName = nullptr;
  QLabel* lb_pickupTelNo = nullptr;
  QLabel* lb_deliveryAddress = nullptr;
  QLabel* lb_deliveryAddressBunji = nullptr;
  QLabel* lb_deliveryAddressDetail = nullptr;
  QLabel* lb_no = nullptr;
  QLabel* lb_requestPaymentCodes = nullptr;
  QLabel* lb_amount = nullptr;
  QLabel* lb_cardPrice = nullptr;
  QLabel* lb_cashPrice = nullptr;
  QLabel* lb_shopNo = nullptr;     // hidden
  QLabel* lb_companyNo = nullptr;  // hidden

  QGroupBox* gb_van = nullptr;
  QRadioButton* rb_smartro = nullptr;
  QRadioButton* rb_nice = nullptr;
  QRadioButton* rb_kicc = nullptr;
  QRadioButton* rb_ksnet = nullptr;
  QLabel* lb_vanSStoreCode = nullptr;
  QLabel* lb_vanCStoreCode = nullptr;
  QLabel* lb_vanKStoreCode = nullptr;
  QLabel* lb_vanNStoreCode = nullptr;

  QLineEdit* edt_tranNo = nullptr;
  QLineEdit* edt_approvalNo = nullptr;
  QLineEdit* edt_approvalDt = nullptr;
  QLineEdit* edt_approvalPrice = nullptr;
  QLineEdit* edt_approvalCompany = nullptr;
  QLineEdit* edt_cancelDt = nullptr;
  QLineEdit* edt_paymentNo = nullptr;  // hidden: the log being cancelled
  QLineEdit* edt_vanCode = nullptr;    // hidden
  QLineEdit* edt_vanStoreCode = nullptr;
  QLineEdit* edt_vanActorType = nullptr;

  ColumnGrid* cg_cardLog = nullptr;
  QPushButton* btn_paymentNew = nullptr;
  QPushButton* btn_paymentEdit = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  TCardLog cardLogCols;

  // A new entry: no VAN, every field empty, the cancel time locked.
  void proc_Init();
  void proc_SetUIGrid();
  void proc_SetUIOrderInfo(const TOrderDetailDto& order);
  void proc_SaveCardPayment();

  void btn_closeClick();
  void btn_paymentNewClick();
  // "승인취소": the selected log's values locked, only its cancel time open.
  void btn_paymentEditClick();
  void btn_saveClick();
  void rb_smartroClick();
  void rb_niceClick();
  void rb_kiccClick();
  void rb_ksnetClick();

  // One terminal company's codes, formats and refusals (a table of four).
  struct TVan;

 private:
  void proc_VanClick(const TVan& van);
  // The first failing check of the entry, empty when it may be sent.
  QString func_SaveRefusal() const;
  void proc_LockApproval(bool locked);

  QButtonGroup* m_vans = nullptr;
  TRequestTurn m_saveTurn;  // the entry held while its record is out
};
