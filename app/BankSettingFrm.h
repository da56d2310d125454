#pragma once
// The account window: a party's withdrawal account (changed after an OTP
// number and the bank's holder check) and the company's virtual deposit
// account (view only). The opener sets the Tag (1021 withdrawal, 1022
// deposit) and, for the withdrawal page, the owner fields edt_bankKindCode
// ("company", "staff", "shop") and edt_bankNo; both are read-only here.
//
// Shown modally by the ribbon; it frees itself once closed (an opener that
// deletes it first is fine too). The requests run on workers.

#include <QDialog>
#include <QString>

#include "dto/BankDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
struct TCompanyDetailDto;

class TBankSettingF : public QDialog, public TTaggedForm<TBankSettingF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "BankSettingF";
  explicit TBankSettingF(QWidget* owner = nullptr);

  QTabWidget* pgr_bankSetting = nullptr;
  QWidget* pg_bank = nullptr;
  QWidget* pg_vbank = nullptr;

  ColumnComboBox* ccbb_bankCode = nullptr;
  QLineEdit* edt_bankAccountOwner = nullptr;
  QLineEdit* edt_bankAccountNo = nullptr;
  QLineEdit* edt_bankOtpCode = nullptr;
  QLineEdit* edt_bankKindCode = nullptr;
  QLineEdit* edt_bankNo = nullptr;
  QLabel* lb_bankInfo1 = nullptr;
  QLabel* lb_bankInfo2 = nullptr;
  QLabel* lb_bankInfo3 = nullptr;
  // The owner the opener named in edt_bankKindCode and edt_bankNo, as words.
  QLabel* lb_bankOwner = nullptr;

  ColumnComboBox* ccbb_vbankCode = nullptr;
  QLineEdit* edt_vbankAccountOwner = nullptr;
  QLineEdit* edt_vbankAccountNo = nullptr;
  QLineEdit* edt_vbankMinAmount = nullptr;
  QLineEdit* edt_vbankKindCode = nullptr;
  QLineEdit* edt_vbankNo = nullptr;
  QLabel* lb_vbankInfo1 = nullptr;
  QLabel* lb_vbankInfo2 = nullptr;

  QLabel* lb_validation = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;  // Tag -1 until a change is saved

  AlertWindow* errAlert = nullptr;
  AlertWindow* Alert = nullptr;

  // "bank", "vbank", or empty for any other Tag.
  const QString& kindCode() const { return FstrKindCode; }
  // True while a request of the window is out.
  bool busy() const { return m_turn.out(); }

  // FormCloseQuery: every close that is not the window's own passes here.
  void reject() override;
  // FormClose: empties the OTP box and frees the window.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void FormShow();
  void proc_Init(bool init);
  void proc_SetUICompany(const TCompanyDetailDto& company);
  void proc_SaveBank();
  void btn_saveClick();
  void tm_progressTimer();
  // Closes without asking: the window's own close after a save or a failed
  // start.
  void proc_CloseWindow(int result);
  void proc_ShowClosingAlert(const QString& title, const QString& text);

  int FTimeOut = 0;
  QString FstrKindCode;
  // The load and the save, one at a time: the inputs but "닫 기" held and
  // the bar on while out.
  TRequestTurn m_turn;
  bool m_closing = false;
};
