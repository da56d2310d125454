#pragma once
// The dispatch cancel dialog "배차취소": takes a dispatched order back from
// its rider ("CC") and, when a message is entered, sends it to the rider.
// The board fills the six read-only edits after creating it, shows it
// modally and frees it afterwards.

#include <QDialog>

#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TOrderChangeF : public QDialog, public TTaggedForm<TOrderChangeF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "OrderChangeF";
  explicit TOrderChangeF(QWidget* owner = nullptr);

  QLineEdit* edt_orderNo = nullptr;
  QLineEdit* edt_processCode = nullptr;
  QLineEdit* edt_shopName = nullptr;
  QLineEdit* edt_deliveryAddress = nullptr;
  QLineEdit* edt_staffNo = nullptr;
  QLineEdit* edt_staffName = nullptr;
  QComboBox* edt_staffMessage = nullptr;
  QLabel* Label8 = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_saveClick();
  void btn_closeClick();

 private:
  void proc_GetCustomMessage();
  void proc_SaveOrderChange();
  void proc_SaveMessage();
  // "취소되었습니다." in the opener's alert (the dialog's own goes with it), then close.
  void proc_ConfirmAndClose();

  TRequestTurn m_phraseTurn;
  // The cancel and the message after it: the dialog held but "닫 기".
  TRequestTurn m_saveTurn;
};
