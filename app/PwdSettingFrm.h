#pragma once
// The credential window: the login password, the OTP set-up, the deposit
// password, the device reset and the verified cell number, one page each,
// chosen by the opener's Tag (1001-1007, 1011). A change is confirmed by an
// SMS code sent to the verified cell number or by an OTP number; an id
// without self-verification is sent to the server's self-verification page.
//
// Shown modally by the login window and the ribbon; it frees itself once
// closed (an opener that deletes it first is fine too). Only an opener that
// says so (the login window after an accepted "1101") has a successful
// change or "다음에 변경" complete the pending login.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

#include "services/VerificationService.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QBoxLayout;
class IOtpBrowser;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

class TPwdSettingF : public QDialog, public TTaggedForm<TPwdSettingF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "PwdSettingF";
  explicit TPwdSettingF(QWidget* owner = nullptr);
  ~TPwdSettingF() override;

  QTabWidget* pgr_pwdSetting = nullptr;
  QWidget* pg_pwd = nullptr;
  QWidget* pg_otp = nullptr;
  QWidget* pg_deposit = nullptr;
  QWidget* pg_device = nullptr;
  QWidget* pg_changeCellNo = nullptr;

  // Login password.
  QLineEdit* edt_pwdId = nullptr;
  QLineEdit* edt_pwdRePwd = nullptr;
  QLineEdit* edt_pwdRePwdConfirm = nullptr;
  QCheckBox* cb_pwdViewPwd = nullptr;
  QWidget* pnl_pwdSms = nullptr;
  QLineEdit* edt_pwdCellNo = nullptr;
  QPushButton* btn_pwdVerification = nullptr;
  QLineEdit* edt_pwdSmsVerificationCode = nullptr;
  QLabel* lb_pwdSmsVerificationSeconds = nullptr;
  QWidget* pnl_pwdOtp = nullptr;
  QLineEdit* edt_pwdOtpCode = nullptr;
  QLabel* lb_pwdUserChange = nullptr;
  QWidget* pnl_pwdRequireInfo = nullptr;
  QWidget* pnl_pwdSettingInfo = nullptr;
  QWidget* pnl_pwdEditInfo = nullptr;

  // OTP set-up.
  QLineEdit* edt_otpCellNo = nullptr;
  QPushButton* btn_otpVerification = nullptr;
  QLineEdit* edt_otpSmsVerificationCode = nullptr;
  QLabel* lb_otpSmsVerificationSeconds = nullptr;
  QLineEdit* edt_secretCode = nullptr;

  // Deposit password.
  QLineEdit* edt_depositRePwd = nullptr;
  QLineEdit* edt_depositRePwdConfirm = nullptr;
  QCheckBox* cb_depositViewPwd = nullptr;
  QLineEdit* edt_depositOtpCode = nullptr;

  // Device reset.
  QLineEdit* edt_deviceId = nullptr;
  QLineEdit* edt_deviceCellNo = nullptr;
  QPushButton* btn_deviceVerification = nullptr;
  QLineEdit* edt_deviceSmsVerificationCode = nullptr;
  QLabel* lb_deviceSmsVerificationSeconds = nullptr;

  // Verified cell number.
  QLineEdit* edt_changeCellNoId = nullptr;
  QLineEdit* edt_changeCellNo = nullptr;

  // Common.
  QWidget* pnl_save = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;  // Tag -1 until a reply, then its result code
  QWidget* pnl_nextPlan = nullptr;
  QPushButton* btn_nextPlan = nullptr;
  QWidget* pnl_verificationYn = nullptr;
  QPushButton* btn_verificationYn = nullptr;
  QLabel* lb_validation = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  QTimer* tm_verification = nullptr;

  AlertWindow* errAlert = nullptr;
  AlertWindow* Alert = nullptr;

  // The browser of the OTP page (WebBrowser1).
  IOtpBrowser* browser() const { return m_browser.get(); }

  // Set by the opener before showing: a successful change or "다음에 변경"
  // completes the pending login. Counts only for Tag 1001.
  void setCompletesLogin(bool on) { m_completesLogin = on; }
  bool completesLogin() const { return m_completesLogin; }

  // "pwd", "otp", "deposit", "deviceReset", "changeCellNo" or empty.
  const QString& kindCode() const { return FstrKindCode; }
  const QDateTime& expiredDt() const { return FnExpiredDt; }
  qint32 smsVerificationNo() const { return FnSmsVirificationNo; }
  // True while a request of the window runs on a worker.
  bool busy() const { return m_turn.out(); }

  // One tick of tm_verification (every second).
  void tm_verificationTimer();

  // FormCloseQuery: every close that is not the window's own passes here.
  void reject() override;
  // FormClose: empties the secrets and frees the window.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void FormShow();
  void proc_SetUIInit(bool init);
  void proc_GetVerificationYn();
  void proc_VerificationAnswered(const VerificationService::TVerificationYn& reply);
  bool func_CheckPwdInput(const QString& step);
  void btn_selfVerificationClick();
  void proc_GetChangeCellNo();
  void proc_OpenSelfVerification(const QString& id, const QString& cellNo);
  void proc_SmsVerificationSend();
  void proc_SetVerificationExpire();
  void proc_SmsVerificationAuthorize();
  void proc_SavePassword();
  void proc_SaveOtpReset();
  void proc_SaveDeviceReset();
  void proc_SetUIOtpQrCode(const QString& address, const QString& code);
  void proc_PwdNextPlan();

  void btn_saveClick();
  void btn_pwdVerificationClick();
  void btn_otpVerificationClick();
  void btn_deviceVerificationClick();
  void lb_pwdUserChangeClick();
  void tm_progressTimer();

  // The answers of the saves: the result code as the button's Tag, the
  // alert, and the close or the page's first state.
  void proc_PasswordSaved(qint32 tag, const QString& resultCode);
  void proc_OtpReset(const VerificationService::TOtpVerification& reply);
  void proc_DeviceReset(const QString& resultCode);
  void proc_Label(const QString& text, bool error = true);
  void proc_LockInputs(bool locked);
  void proc_CloseWindow(int result);
  void proc_ShowClosingAlert(AlertWindow* own, const QString& name, const QString& title, const QString& text);
  void proc_CompleteLogin();

  // The SMS confirmation of a page: the cell number a code goes to, its
  // send button, the code typed and the time left; the same part on the
  // password, OTP and device pages.
  struct TSmsPart {
    QLineEdit* cellNo = nullptr;
    QPushButton* send = nullptr;
    QLineEdit* code = nullptr;
    QLabel* seconds = nullptr;
    QString reason;  // of the code sent
  };
  // A page of the window: the flow it serves, its caption and its SMS part.
  struct TPage {
    QString kind;
    QWidget* page = nullptr;
    QString caption;
    TSmsPart* sms = nullptr;
  };
  TSmsPart func_NewSmsPart(QWidget* parent, QBoxLayout* layout, const char* prefix, const QString& reason);
  // The SMS part of the flow shown; nullptr for a flow without one.
  TSmsPart* func_Sms();
  // The id a verification is asked for.
  QLineEdit* func_IdBox() const;

  TSmsPart m_pwdSms;
  TSmsPart m_otpSms;
  TSmsPart m_deviceSms;
  QList<TPage> m_pages;

  int FTimeOut = 0;
  QDateTime FnExpiredDt;
  QString FstrKindCode;
  qint32 FnSmsVirificationNo = 0;
  VerificationService::TSmsVerification m_sms;  // the last code sent
  std::unique_ptr<IOtpBrowser> m_browser;
  bool m_completesLogin = false;
  // The window's one request at a time: the inputs but "닫 기" held and the
  // bar on while it is out.
  TRequestTurn m_turn;
  bool m_closing = false;
  bool m_shown = false;
};
