#pragma once
// The resident-number registration window "원천징수 정보등록": a manager
// registers a rider's legal name and resident (or foreigner) registration
// number for withholding, or clears a registration, confirmed by his
// one-time password. The rider window opens it modally with edt_no,
// edt_juminName and edt_juminDt written. The number leaves only enciphered
// and is never kept: the boxes are emptied when the window closes.

#include <QDialog>

#include "core/CustomDataTypeDto.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

class TJuminResetF : public QDialog, public TTaggedForm<TJuminResetF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "JuminResetF";
  explicit TJuminResetF(QWidget* owner = nullptr);

  QLineEdit* edt_no = nullptr;  // hidden
  QLineEdit* edt_juminName = nullptr;
  QLineEdit* edt_juminDt = nullptr;
  QGroupBox* pnl_juminNo = nullptr;
  QLineEdit* edt_juminNo1 = nullptr;
  QLineEdit* edt_juminNo2 = nullptr;
  QCheckBox* cb_foreignYn = nullptr;
  QLineEdit* edt_otpVerificationNo = nullptr;
  QPlainTextEdit* mm_notice = nullptr;
  QWidget* pnl_save = nullptr;
  QPushButton* btn_save = nullptr;
  QWidget* pnl_remove = nullptr;
  QPushButton* btn_remove = nullptr;
  QPushButton* btn_close = nullptr;
  QTimer* tm_close = nullptr;  // the close after a success
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void proc_SetUIJuminInfo();
  void proc_SaveJuminResetCreate();
  void proc_SaveJuminResetRemove();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildControls();
  // Sends the request on a worker; `applied` writes the rider window on "0000".
  void proc_Send(const char* routine, bool removal);
  void proc_Answered(const THeader& header, bool removal, const QString& nameSent);
  void proc_Busy(bool on);
};
