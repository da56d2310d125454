#pragma once
// The login window, shown modally before the main window. It shows the last
// login, checks at once whether the remembered user still needs a password,
// sends the staff login and lets in only managers (role "M") of companies of
// kind "Q", "B" or "A". After an accepted login it writes the desktop
// launcher, checks the business number and the tax certificate, handles the
// server's demands for a new password ("1101") or self-verification ("1014",
// "1102") and remembers the login. Program start then hands over to the main
// window (TMainF::proc_InitLogin).

#include <QDialog>
#include <QString>
#include <functional>

#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormUtils.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TMainF;
struct TStaffDetailDto;
struct TStaffLoginResponse;

class TLoginF : public QDialog, public TTaggedForm<TLoginF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "LoginF";
  // `mainF` receives the deposit total; may be null.
  explicit TLoginF(TMainF* mainF = nullptr, QWidget* owner = nullptr);
  ~TLoginF() override;

  // Runs the windows this one opens modally (the credential and the tax
  // certificate windows): exec() unless a test sets its own runner (nullptr
  // goes back to exec()).
  using TModalRunner = ::TModalRunner;
  static void proc_SetModalRunner(TModalRunner runner);

  // The gate of a login: the company kind is "Q", "B" or "A" and a role is
  // exactly "M".
  static bool func_Admitted(const TStaffDetailDto& staff);

  QLineEdit* edt_id = nullptr;
  QLineEdit* edt_pwd = nullptr;
  QLineEdit* edt_otpVerificationNo = nullptr;
  QPushButton* btn_login = nullptr;  // Tag 1 while a login runs
  QPushButton* btn_close = nullptr;
  QCheckBox* cb_viewPwd = nullptr;
  QCheckBox* cb_savePwd = nullptr;
  QPushButton* btn_pwdSetting = nullptr;
  QPushButton* btn_changeCellNo = nullptr;
  QPushButton* btn_deviceReset = nullptr;
  QPushButton* btn_remoteService = nullptr;
  QLabel* lb_version = nullptr;
  QLabel* lb_validation = nullptr;
  QLabel* lb_businessName = nullptr;
  QLabel* lb_address = nullptr;
  QLabel* lb_businessInfo = nullptr;  // the further label: empty and hidden
  QLabel* img_login_logo = nullptr;
  QLabel* img_login_banner = nullptr;
  QLabel* lb_info1 = nullptr;
  QLabel* lb_info2 = nullptr;
  QLabel* lb_info3 = nullptr;
  QLabel* lb_info4 = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_loginClick();

  // FormClose: drops the password and frees nothing (program start owns the
  // window).
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow

 private:
  void FormCreate();
  void FormShow();
  // The login's answer and the steps after it. Each request of the chain
  // goes on the login's turn (the inputs held, the bar moving, the close
  // answered); each step hands on to the next one on its answer.
  void proc_LoginResult(const TStaffLoginResponse& reply);
  void proc_RegistrationCheck(const TStaffDetailDto& staff, const std::function<void()>& next);
  void proc_TaxCertCheck(const TStaffDetailDto& staff, const std::function<void()>& next);
  void proc_AfterChecks(const QString& code, const TStaffDetailDto& staff);
  // The start-up load while the window stays up (with a main window to
  // hand it to), then the close.
  void proc_StartUpLoad();
  // A step of the chain: an error stops the login, logged under
  // "btn_loginClick", and the window stays open.
  void proc_Step(const std::function<void()>& step);
  // The login is over: the bar off, the busy mark 0.
  void proc_EndLogin();
  void proc_ShowTaxCert(const QString& expireDate);
  void proc_SaveRememberedLogin(const TStaffDetailDto& staff);
  void proc_Refuse();
  // The credential window on `tag` with the id given; modal, freed after.
  void proc_OpenPwdSetting(int tag, const char* idBox, const QString& id, bool completesLogin);
  void tm_progressTimer();

  TMainF* m_mainF = nullptr;
  TRequestTurn m_loginTurn;  // the login and the requests after it
  TRequestTurn m_checkTurn;  // the remembered user's check at show
  int FTimeOut = 0;
  bool m_shown = false;
  // The display values of the accepted login (step 4).
  QString m_name, m_bossName, m_registrationNo, m_address, m_telNo;
};
