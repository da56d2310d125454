/*
 * Logs a staff member in and carries the accepted login through to the loaded main window. The
 * path runs from btn_loginClick to proc_LoginResult, then over the registration and certificate
 * checks to proc_AfterChecks and proc_StartUpLoad. Each request runs on a worker and its answer
 * starts the next step, so the stages never overlap. While this goes on the Tag of btn_login is 1;
 * every way out must reach proc_EndLogin, or further clicks would be ignored. The session itself
 * lives in the shared localSetting, loginStaff and AppFlags, which are cleared or withdrawn when a
 * login is refused or given up.
 */
#include "app/LoginFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "app/MainFrm.h"
#include "app/PwdSettingFrm.h"
#include "core/AppFlags.h"
#include "core/CipherUtils.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "platform/WinapiUtils.h"
#include "services/LoginService.h"
#include "services/ServiceFrame.h"
#include "services/TaxService.h"
#include "services/VerificationService.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/company/TaxCertFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"
#include "widgets/LabelMessage.h"
#include "widgets/LineEdits.h"

namespace {

constexpr int kLabelMs = 2000;
// 72 hours are 259200 seconds: within that time after the last verification the registration
// number is not asked about again.
constexpr qint64 kRegistrationCheckHours = 72;
// 720 hours are 30 days; a certificate that runs out sooner than that brings up the certificate
// window.
constexpr qint64 kTaxCertWarnHours = 720;

int runModal(QDialog* dialog) { return func_RunModal(dialog); }

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
  return func_NewButton(parent, name, text, 30);
}

QLabel* label(QWidget* parent, const char* name, const QString& text = QString()) {
  return func_NewLabel(parent, name, text);
}

// A date-time of the server: "yyyy-MM-dd HH:mm:ss" (also with "T" or
// milliseconds) or a bare date. Raises for anything else, so that the reply's
// handling stops.
QDateTime strictDateTime(const QString& text) {
  const QString t = text.trimmed();
  // fromString has to match the whole text, so each accepted shape needs its own entry and the
  // order does not change the result. A text without seconds fits only the last one.
  for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                             "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm"}) {
    const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
    if (dt.isValid()) return dt;
  }
  const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
  // A bare date stands for the start of that day, so a limit given this way is reached at midnight
  // and not at the end of the day.
  if (day.isValid()) return day.startOfDay();
  // Empty text ends here as well. Inside the login steps the exception is caught by proc_Step,
  // which logs it and ends the login.
  throw std::runtime_error("not a date-time: " + t.toStdString());
}

// A company number padded to the eight digits of the image names.
QString imageNo(const QString& number) { return func_PadLeft(number.trimmed(), QStringLiteral("0"), 8); }

// Padding leaves longer numbers long, so the size is tested too: "00000123" can name an image,
// while nine digits or a letter cannot.
bool isImageNo(const QString& no) {
  return no.size() == 8 && std::all_of(no.begin(), no.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

// The leading :: selects the global function. Without it the name would find this member again and
// the call would never end.
void TLoginF::proc_SetModalRunner(TModalRunner r) { ::proc_SetModalRunner(std::move(r)); }

// Both conditions must hold: company kind "Q", "B" or "A", and "M" among the roles. A staff member
// of kind "H" is turned away even with that role.
bool TLoginF::func_Admitted(const TStaffDetailDto& staff) {
  const QString kind = staff.company.kindCode;
  const bool kindOk = kind == QLatin1String("Q") || kind == QLatin1String("B") || kind == QLatin1String("A");
  return kindOk && func_ArgOfStringHas(staff.roles, QStringLiteral("M"));
}

// Builds the widgets and connects them, then fills them through FormCreate. mainF may be null: the
// price display and the start-up load are then left out.
TLoginF::TLoginF(TMainF* mainF, QWidget* owner) : QDialog(owner), m_mainF(mainF) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("로그인"));

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  img_login_banner = label(this, "img_login_banner");
  img_login_banner->setMinimumSize(300, 360);
  img_login_banner->setAlignment(Qt::AlignCenter);
  img_login_banner->setStyleSheet(QStringLiteral("background: #2b4c7e;"));
  img_login_logo = label(this, "img_login_logo");
  img_login_logo->setAlignment(Qt::AlignCenter);
  img_login_logo->setMinimumHeight(60);

  edt_id = func_NewLineEdit(this, "edt_id", QStringLiteral("아이디를 입력하세요"), 20);
  edt_pwd = func_NewLineEdit(this, "edt_pwd", QStringLiteral("비밀번호를 입력하세요"), 20);
  edt_pwd->setEchoMode(QLineEdit::Password);
  edt_otpVerificationNo = func_NewLineEdit(this, "edt_otpVerificationNo", QStringLiteral("OTP 인증"), 6);
  for (QLineEdit* edit : {edt_id, edt_pwd, edt_otpVerificationNo}) edit->setMinimumHeight(34);
  btn_login = button(this, "btn_login", QStringLiteral("로그인"));
  btn_login->setMinimumHeight(40);
  btn_close = button(this, "btn_close", QStringLiteral("닫 기"));
  cb_viewPwd = new QCheckBox(QStringLiteral(" 비밀번호보기"), this);
  cb_viewPwd->setObjectName(QStringLiteral("cb_viewPwd"));
  cb_savePwd = new QCheckBox(QStringLiteral(" 비밀번호저장"), this);
  cb_savePwd->setObjectName(QStringLiteral("cb_savePwd"));
  btn_pwdSetting = button(this, "btn_pwdSetting", QStringLiteral("비밀번호 설정/변경"));
  btn_changeCellNo = button(this, "btn_changeCellNo", QStringLiteral("인증전화번호 변경"));
  btn_deviceReset = button(this, "btn_deviceReset", QStringLiteral("기기 초기화"));
  btn_remoteService = button(this, "btn_remoteService", QStringLiteral("원격지원"));
  btn_remoteService->setFlat(true);
  lb_version = label(this, "lb_version");
  lb_validation = label(this, "lb_validation");
  QPalette red = lb_validation->palette();
  red.setColor(QPalette::WindowText, QColor(Qt::red));
  lb_validation->setPalette(red);
  lb_businessName = label(this, "lb_businessName");
  lb_address = label(this, "lb_address");
  lb_businessInfo = label(this, "lb_businessInfo");
  lb_info1 = label(this, "lb_info1",
                   QStringLiteral("최초 사용하는 경우 또는 비밀번호를 잊어버린 경우 비밀번호 설정/변경을 이용해서 인증할 수 "
                                  "있습니다."));
  lb_info2 = label(this, "lb_info2",
                   QStringLiteral("본인인증한 전화번호가 변경된 경우 인증전화번호변경을 이용하여 수정할 수 있습니다."));
  lb_info3 = label(this, "lb_info3", QStringLiteral("다른 PC, 다른 휴대전화에서 사용할 경우 기기초기화를 하시면됩니다."));
  lb_info4 = label(this, "lb_info4", QStringLiteral("지정되지 않은 PC에서 OTP를 사용해서 로그인 가능합니다."));
  for (QLabel* l : {lb_info1, lb_info2, lb_info3, lb_info4, lb_version, lb_businessName, lb_address}) {
    QFont f = l->font();
    // Each label is scaled from its own font, so a label of 10 points becomes 9.
    f.setPointSizeF(f.pointSizeF() * 0.9);
    l->setFont(f);
  }
  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(6);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);

  auto* form = new QVBoxLayout;
  form->setSpacing(8);
  form->addWidget(img_login_logo);
  form->addWidget(edt_id);
  form->addWidget(edt_pwd);
  form->addWidget(edt_otpVerificationNo);
  auto* checks = new QHBoxLayout;
  checks->addWidget(cb_viewPwd);
  checks->addWidget(cb_savePwd);
  checks->addStretch(1);
  form->addLayout(checks);
  form->addWidget(btn_login);
  form->addWidget(spb_progress);
  form->addWidget(lb_validation);
  auto* tools = new QHBoxLayout;
  for (QPushButton* b : {btn_pwdSetting, btn_changeCellNo, btn_deviceReset}) tools->addWidget(b);
  form->addLayout(tools);
  for (QLabel* l : {lb_info1, lb_info2, lb_info3, lb_info4}) form->addWidget(l);
  form->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lb_version);
  bottom->addStretch(1);
  bottom->addWidget(btn_remoteService);
  bottom->addWidget(btn_close);
  form->addLayout(bottom);

  auto* top = new QHBoxLayout;
  top->addWidget(img_login_banner, 1);
  top->addLayout(form, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(top, 1);
  layout->addWidget(lb_businessName);
  layout->addWidget(lb_address);
  layout->addWidget(lb_businessInfo);

  connect(btn_login, &QPushButton::clicked, this, &TLoginF::btn_loginClick);
  // Enter in the password box takes the same path as a click, so the Tag test in btn_loginClick
  // covers both and a second trigger sends nothing.
  connect(edt_pwd, &QLineEdit::returnPressed, this, &TLoginF::btn_loginClick);
  // close() leads through reject() to done(), which gives up a login that is still out.
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  connect(cb_viewPwd, &QCheckBox::toggled, this,
          [this](bool on) { edt_pwd->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
  // The remembered id is read at the moment of the click, not kept from the start, so the window
  // opens with what is stored by then. The cell number button works the same way with its own box.
  connect(btn_pwdSetting, &QPushButton::clicked, this, [this] {
    proc_OpenPwdSetting(purposeCodes._1004, "edt_pwdId", LoginService::func_GetDbLoginId(), false);
  });
  connect(btn_changeCellNo, &QPushButton::clicked, this, [this] {
    proc_OpenPwdSetting(purposeCodes._1007, "edt_changeCellNoId", LoginService::func_GetDbLoginId(), false);
  });
  // No box name is passed, so this window opens without a prefilled id.
  connect(btn_deviceReset, &QPushButton::clicked, this,
          [this] { proc_OpenPwdSetting(purposeCodes._1006, nullptr, QString(), false); });
  // A missing address is said, as the main window's "원격지원" says it.
  connect(btn_remoteService, &QPushButton::clicked, this, [this] {
    try {
      WinapiUtils::func_OpenUrl(Constants::remoteSupportUrl());
    } catch (const std::exception& e) {
      proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("btn_remoteServiceClick"), QString::fromUtf8(e.what()));
      proc_ShowAlert(errAlert, QStringLiteral("원격지원"), QString::fromUtf8(e.what()), 1000, 2, 0, false);
    }
  });
  connect(tm_progress, &QTimer::timeout, this, &TLoginF::tm_progressTimer);
  // The two named buttons stay usable while a login is out: closing must remain possible, and
  // remote support does not depend on the login.
  m_loginTurn.setShow(this, {btn_close, btn_remoteService},
                      [this](bool on) { proc_SetRequestBusy(FTimeOut, spb_progress, tm_progress, on); });

  resize(820, 560);
  // Comes last because it writes into labels and boxes that have to exist by now.
  FormCreate();
}

TLoginF::~TLoginF() = default;

// Shows what the previous login left in the local store: the company lines, the images and the id.
// The two guarded blocks are separate, so a failure in reading the row does not stop the images,
// and a missing image does not cost the remembered id.
void TLoginF::FormCreate() {
  lb_version->setText(QStringLiteral("ver: ") + localSetting->version);
  for (QLineEdit* e : {edt_id, edt_otpVerificationNo, edt_pwd}) e->clear();
  for (QLabel* l : {lb_businessName, lb_address, lb_businessInfo}) l->clear();
  lb_businessInfo->hide();

  QString rememberedId;
  ServiceFrame::func_Guard({formName, "FormCreate"}, [&] {
    const auto row = LocalSetting::func_GetRememberedLogin();
    // Without a stored row the image number in localSetting stays as it was and the id box stays
    // empty.
    if (!row) return;
    QString no;
    const QString kind = row->companyKindCode;
    // Chooses whose images to show. Kind "Q" uses its own number. Others start from the quarter's
    // number; kind "A" prefers its own image, then the branch's, and kind "B" takes the branch's
    // if there is one. For an "A" with companyImageYn "N", branchImageYn "Y" and branch number 57
    // the result is "00000057".
    if (kind == QLatin1String("Q")) {
      no = imageNo(row->companyNo);
    } else {
      no = imageNo(row->quarterNo);
      if (kind == QLatin1String("A")) {
        if (row->companyImageYn == QLatin1String("Y"))
          no = imageNo(row->companyNo);
        else if (row->branchImageYn == QLatin1String("Y"))
          no = imageNo(row->branchNo);
      } else if (kind == QLatin1String("B") && row->branchImageYn == QLatin1String("Y")) {
        no = imageNo(row->branchNo);
      }
    }
    // Has to happen in this block, since the image block below reads the number back from
    // localSetting.
    localSetting.edit([&](TLocalSettingDto& s) { s.branchImageNo = no; });
    // Name and registration number are both required; with one of them missing the two company
    // lines stay empty, though the image number is still set.
    if (!row->name.isEmpty() && !row->registrationNo.isEmpty()) {
      localSetting.edit([&](TLocalSettingDto& s) { s.appCompanyName = row->name; });
      lb_businessName->setText(QStringLiteral("상호:%1 | 대표이사:%2 | 사업자번호:%3")
                                   .arg(row->name, row->bossName, row->registrationNo));
      lb_address->setText(QStringLiteral("주소:%1 | 전화번호:%2").arg(row->address, row->telNo));
    }
    rememberedId = LoginService::func_GetDbLoginId();
  });

  // The company's images, when its number names them.
  ServiceFrame::func_Guard({formName, "FormCreate"}, [&] {
    const QString no = localSetting->branchImageNo;
    if (!isImageNo(no)) return;
    const QString folder = AppFlags::appPath() + QStringLiteral("images/");
    const QString icon = folder + no + QString::fromLatin1(Constants::imageFileNames[0]);
    const QString logo = folder + no + QString::fromLatin1(Constants::imageFileNames[2]);
    const QString banner = folder + no + QString::fromLatin1(Constants::imageFileNames[3]);
    // Icon and logo are replaced only as a pair, so the window never mixes one company's icon with
    // another logo. The banner is optional and keeps its plain background when the file is
    // missing.
    if (QFileInfo::exists(icon) && QFileInfo::exists(logo)) {
      QApplication::setWindowIcon(QIcon(icon));
      img_login_logo->setPixmap(QPixmap(logo));
      if (QFileInfo::exists(banner)) img_login_banner->setPixmap(QPixmap(banner));
    }
  });
  // Set outside the guards, so it also runs after a failure, with an empty id in that case.
  edt_id->setText(rememberedId);
}

void TLoginF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow runs once in the life of the window; restoring it or showing it again does not repeat
  // the password check.
  if (event->spontaneous() || m_shown) return;
  m_shown = true;
  // After the window is up, so that a credential window opens over it.
  QTimer::singleShot(0, this, [this] { FormShow(); });
}

// Asks whether the remembered staff member has a password yet and sets the focus without waiting
// for the answer. Errors are swallowed, because this step is a convenience and the user can still
// log in by hand.
void TLoginF::FormShow() {
  try {
    const QString id = LoginService::func_GetDbLoginId();
    if (!id.isEmpty()) {
      VerificationService::TVerificationYn request;
      request.id = id;
      request.kindCode = QStringLiteral("staff");
      // On a worker: the window is up meanwhile; a login sent before the
      // answer drops it.
      RequestRunner::proc_RunTurn<VerificationService::TVerificationYn>(
          this, m_checkTurn, {formName, "FormShow", ServiceFrame::TErrorPolicy::Silent},
          [request](VerificationService::TVerificationYn& reply) { VerificationService::proc_VerificationYn(request, reply); },
          [this, id](const VerificationService::TVerificationYn& reply) {
            // Only a successful reply that reports no password opens the setting window; a failed
            // check must not be taken for a missing password.
            if (reply.resultCode == 0 && !reply.passwordYn)
              proc_OpenPwdSetting(purposeCodes._1004, "edt_pwdId", id, false);
          });
    }
    if (!edt_id->text().isEmpty())
      edt_pwd->setFocus();
    else
      edt_id->setFocus();
  } catch (...) {
  }
}

// Runs the password window modally and returns when it has closed, so callers can read AppFlags
// and loginStaff right afterwards. Tag and completesLogin are set before it runs.
void TLoginF::proc_OpenPwdSetting(int tag, const char* idBox, const QString& id, bool completesLogin) {
  // The QPointer turns null if the window is destroyed while its modal loop runs, and deleting
  // null does nothing, so it cannot be deleted twice.
  QPointer<TPwdSettingF> window = new TPwdSettingF(this);
  if (idBox) {
    // The box is found by its object name. If no such box exists, the id is dropped and the window
    // still opens.
    if (auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(idBox))) box->setText(id);
  }
  window->setTag(tag);
  window->setCompletesLogin(completesLogin);
  runModal(window);
  delete window.data();
}

// Sends the login request after testing the two required boxes. The Tag set at the start stays 1
// beyond this method, through the checks and the start-up load, until proc_EndLogin.
void TLoginF::btn_loginClick() {
  if (func_FormTag(btn_login) == 1) return;
  proc_SetFormTag(btn_login, 1);
  TStaffLoginRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_LOGIN_REQUEST");
  request.body.id = edt_id->text().trimmed();
  // Trimmed in the same way as the copy that proc_LoginResult later keeps in the session, so both
  // hold the same text.
  request.body.pwd = edt_pwd->text().trimmed();
  request.body.pcId = WinapiUtils::func_GetDiskSerial().trimmed();
  request.body.otpVerificationNo = func_TextToInt(edt_otpVerificationNo->text());
  if (request.body.id.isEmpty() || request.body.pwd.isEmpty()) {
    proc_ShowAlert(errAlert, QStringLiteral("로그인"),
                   request.body.id.isEmpty() ? QStringLiteral("아이디를 입력하세요.") : QStringLiteral("비밀번호를 입력하세요."));
    // Nothing was sent, so the Tag has to be released here; no answer will come to do it.
    proc_SetFormTag(btn_login, 0);
    return;
  }
  // The request goes out on a worker: the window stays painted, its busy
  // bar moves and its inputs are held until the answer is handled.
  m_checkTurn.reset();
  // The reply is handled inside proc_Step, so an exception in proc_LoginResult still ends the busy
  // state.
  proc_SendTurn(this, m_loginTurn, {formName, "btn_loginClick"}, request, LoginService::proc_GetRestStaffLogin,
                [this](const TStaffLoginResponse& reply) { proc_Step([&] { proc_LoginResult(reply); }); });
}

// Runs one stage of the login. A normal return deliberately leaves the busy state alone, because
// the stage may have sent the next request; only an exception is logged and ends the login here.
void TLoginF::proc_Step(const std::function<void()>& step) {
  try {
    step();
    return;
  } catch (const std::exception& error) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("btn_loginClick"), QString::fromUtf8(error.what()));
  } catch (...) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("btn_loginClick"), QStringLiteral("unknown error"));
  }
  proc_EndLogin();
}

// Releases the button and stops the bar. Repeating the call is harmless, which lets the error
// paths and done() use it without asking whether it already ran.
void TLoginF::proc_EndLogin() {
  FTimeOut = 0;
  proc_SetProgressBusy(spb_progress, tm_progress, false);
  proc_SetFormTag(btn_login, 0);
}

// Sorts the reply into accepted, identity check needed, and refused. An accepted reply fills the
// session before the role check, because the company lines and the price come from it; proc_Refuse
// takes token and staff back if the user is not admitted.
void TLoginF::proc_LoginResult(const TStaffLoginResponse& reply) {
  const QString code = reply.header.resultCode;
  // "1101" counts as accepted here, but proc_AfterChecks completes such a login only after the
  // password window has been through.
  const bool accepted = ServiceFrame::func_IsOk(code) || code == QLatin1String("1101");
  if (accepted && reply.header.token.trimmed().isEmpty()) {
    // An accepted login without a session token can open no session.
    GlobalModule::LabelMessage(lb_validation, func_GetResultMessage(-1), kLabelMs);
  } else if (accepted) {
    localSetting.edit([&](TLocalSettingDto& s) {
      s.token = reply.header.token;
      // 360 minutes, that is 21600 seconds or six hours, counted from this program's clock at the
      // time of the reply.
      s.jwtExpiredDt = Clock::now().addSecs(360 * 60);
    });
    TStaffDetailDto staff = reply.body;
    // The session keeps the typed password, not a value from the reply; done() clears it again
    // when the window closes.
    staff.pwd = edt_pwd->text().trimmed();
    loginStaff.replace(staff);
    const bool depositShown = func_ArgOfStringHas(staff.roles, QStringLiteral("MC"));
    // The price appears before the admission test, which is why the refusal below sets it back to
    // 0.
    if (depositShown && m_mainF) m_mainF->proc_SetTotalPrice(staff.company.deposit.totalPrice);

    const TCompanySummaryDto& company = staff.company;
    // Companies of kind "A" or "B" without a branch image appear under their quarter: business
    // data, name and image number all have to come from the same side. An "A" with a branch image,
    // and every other kind, appears under its own data.
    const bool fromQuarter = (company.kindCode == QLatin1String("A") || company.kindCode == QLatin1String("B")) &&
                             !company.branchImageYn;
    // The two sides have different types, so both are cast to the shared base to let the
    // conditional yield one reference without copying.
    const TBaseBusinessDto& business = fromQuarter ? static_cast<const TBaseBusinessDto&>(company.quarter)
                                                   : static_cast<const TBaseBusinessDto&>(company);
    // Name and business data are kept in members because proc_SaveRememberedLogin needs them after
    // the checks, when this reply is gone.
    m_name = fromQuarter ? company.quarter.name : company.name;
    m_bossName = business.bossName;
    m_registrationNo = business.registrationNo;
    m_address = QStringLiteral("%1 %2 (%3 %4) %5")
                    .arg(business.address, business.addressBunji, business.addressStreet, business.addressBuilding,
                         business.addressDetail)
                    .trimmed();
    m_telNo = business.telNo;
    const QString no = imageNo(QString::number(fromQuarter ? company.quarter.no : company.no));
    localSetting.edit([&](TLocalSettingDto& s) { s.branchImageNo = no; });
    lb_businessName->setText(
        QStringLiteral("상호:%1 | 대표이사:%2 | 사업자번호:%3").arg(m_name, m_bossName, m_registrationNo));
    lb_address->setText(QStringLiteral("주소:%1 | 전화번호:%2").arg(m_address, m_telNo));

    if (!func_Admitted(staff)) {
      GlobalModule::LabelMessage(lb_validation, QStringLiteral("관리자만 사용할 수 있습니다."), kLabelMs);
      if (depositShown && m_mainF) m_mainF->proc_SetTotalPrice(0);
      // Withdraws the session before the button is released, so the next attempt starts without
      // the refused user's data.
      proc_Refuse();
      return proc_EndLogin();
    }
    try {
      // The shortcut is an extra: if writing it fails, the login goes on.
      WinapiUtils::proc_WriteDesktopShortcut(m_name, no);
    } catch (...) {
    }
    // The checks ask their servers on workers, one after the other.
    proc_RegistrationCheck(staff, [this, code, staff] {
      proc_TaxCertCheck(staff, [this, code, staff] { proc_AfterChecks(code, staff); });
    });
    // Leaves without proc_EndLogin: the login is still under way and the Tag has to stay 1 until
    // the last step.
    return;
  } else if (code == QLatin1String("1014") || code == QLatin1String("1102")) {
    // Both codes lead to the password window, but only "1014" announces it first. Afterwards the
    // login is not continued: the flag is set to false whatever that window did, and the dialog
    // closes as rejected.
    if (code == QLatin1String("1014"))
      func_ShowMessageDialog(QStringLiteral("본인인증"), 1, QStringLiteral("본인인증이 필요합니다. 본인인증 진행하세요."));
    proc_OpenPwdSetting(purposeCodes._1004, "edt_pwdId",
                        code == QLatin1String("1014") ? edt_id->text() : edt_id->text().trimmed(), false);
    AppFlags::setLoginYn(false);
    func_ShowMessageDialog(QStringLiteral("다시시작-") + code, 1, QStringLiteral("자동 종료 됩니다. 다시 실행하세요."));
    proc_EndLogin();
    done(QDialog::Rejected);
    return;
  } else {
    // No reply (a dead server, a reply that is not JSON) is a failure too.
    const QString text = func_ResultText(reply.header);
    GlobalModule::LabelMessage(lb_validation, text, kLabelMs);
    // A refused secure connection: its reason stays to be read.
    if (code.isEmpty() && !reply.header.errorMessage.isEmpty())
      func_ShowMessageDialog(QStringLiteral("서버 연결"), 1, reply.header.errorMessage);
  }
  proc_EndLogin();
}

// Completes the login. For "1101" the password window decides through AppFlags::loginYn; for the
// other accepted codes the flag is set here. The remembered login is written only once the flag is
// known to be true.
void TLoginF::proc_AfterChecks(const QString& code, const TStaffDetailDto& staff) {
  if (code == QLatin1String("1101")) {
    proc_OpenPwdSetting(purposeCodes._1001, "edt_pwdId", staff.id, true);
    // The password window was left without completing the login, so this dialog closes as rejected
    // and nothing is remembered.
    if (!AppFlags::loginYn()) {
      proc_EndLogin();
      return done(QDialog::Rejected);
    }
    AppFlags::setCloseYn(false);
    // Takes the session's current record and not the staff copy handed in, so changes made to it
    // while the password window was open are included.
    proc_SaveRememberedLogin(*loginStaff.snapshot());
  } else {
    AppFlags::setCloseYn(false);
    AppFlags::setLoginYn(true);
    proc_SaveRememberedLogin(staff);
  }
  proc_StartUpLoad();
}

// Last stage: loads the cache and closes with Accepted. It uses m_loginTurn like the requests
// before it, so the busy display and the handling of an early close in done() apply here too.
void TLoginF::proc_StartUpLoad() {
  if (!m_mainF) {
    proc_EndLogin();
    return done(QDialog::Accepted);
  }
  // The load of the cache after the login, while this window stays painted
  // with its bar moving; a close meanwhile gives the login up.
  RequestRunner::proc_RunTurn<TStartUpLoad>(this, m_loginTurn, {formName, "btn_loginClick"}, TMainF::func_StartUpLoad,
                                            [this](const TStartUpLoad& load) {
                                              // The load reaches the main window before the dialog
                                              // reports Accepted, so whoever waits for that result
                                              // finds the data in place.
                                              m_mainF->proc_SetStartUpLoad(load);
                                              proc_EndLogin();
                                              done(QDialog::Accepted);
                                            });
}

// Clears the token, its expiry, the staff record and the login flag together, so that no part of
// the session outlasts the refusal.
void TLoginF::proc_Refuse() {
  // Nothing works for a refused user.
  localSetting.edit([](TLocalSettingDto& s) {
    s.token.clear();
    s.jwtExpiredDt = QDateTime();
  });
  loginStaff.clear();
  AppFlags::setLoginYn(false);
}

// Verifies the company's registration number when the last check is too old. A negative result
// only shows a message; next is called all the same. It is not reached if a date cannot be read or
// the login is given up.
void TLoginF::proc_RegistrationCheck(const TStaffDetailDto& staff, const std::function<void()>& next) {
  const TCompanySummaryDto& company = staff.company;
  const QString checked = company.registrationVerificationDt.trimmed();
  // A check 71 hours old skips the request, one 73 hours old sends it, and an empty date counts as
  // never checked. The empty test has to come first, as strictDateTime raises on empty text.
  if (!checked.isEmpty() && strictDateTime(checked).secsTo(Clock::now()) <= kRegistrationCheckHours * 3600)
    return next();
  const QString title = QStringLiteral("사업자번호");
  // With no number there is nothing to ask the server, so the user is told and the login moves on.
  if (company.registrationNo.isEmpty()) {
    func_ShowMessageDialog(title, 1,
                           QStringLiteral("세무처리를 위해 업체 사업자번호는 필수 등록되어야 합니다. 업체정보수정에서 "
                                          "사업자번호를 등록하세요."));
    return next();
  }
  TRegistrationDto request;
  request.registrationNo = company.registrationNo;
  proc_SendTurn(this, m_loginTurn, {formName, "btn_loginClick"}, request,
                TaxService::proc_GetRestRegistrationVerification, [this, title, next](const TRegistrationDto& result) {
                  // This answer arrives outside the proc_Step of the login reply, so it needs its
                  // own; otherwise an error here or in next would leave the button locked. Result
                  // "9998" is let through without a message, like a successful one.
                  proc_Step([&] {
                    if (!ServiceFrame::func_IsOk(result.resultCode) && result.resultCode != QLatin1String("9998"))
                      func_ShowMessageDialog(title, 1, QStringLiteral("업체 사업자번호를 확인하세요."));
                    next();
                  });
                });
}

// Warns about a certificate close to its end. A known expiry date is judged at once, an empty one
// is first asked from the server. The warning window is modal and next follows after it closes,
// whatever the user did there.
void TLoginF::proc_TaxCertCheck(const TStaffDetailDto& staff, const std::function<void()>& next) {
  const QString expire = staff.company.taxCertExpireDt.trimmed();
  if (!expire.isEmpty()) {
    // A certificate with 29 days left opens the window, one with 31 days left does not; one
    // already expired lies before the limit too.
    if (strictDateTime(expire) < Clock::now().addSecs(kTaxCertWarnHours * 3600)) proc_ShowTaxCert(expire);
    return next();
  }
  TTaxCertValidRequest request;
  request.header.serviceCode = QStringLiteral("TAX_CERT_VALID_REQUEST");
  proc_SendTurn(this, m_loginTurn, {formName, "btn_loginClick"}, request, TaxService::proc_GetRestTaxCertValid,
                [this, next](const TTaxCertValidResponse& reply) {
                  proc_Step([&] {
                    const QDateTime limit = Clock::now().addSecs(kTaxCertWarnHours * 3600);
                    // The order matters: a refused reply opens the window at once and its date,
                    // which may be empty, is not parsed.
                    if (!ServiceFrame::func_IsOk(reply.header) || strictDateTime(reply.body.expireDate) < limit)
                      proc_ShowTaxCert(reply.body.expireDate);
                    next();
                  });
                });
}

// Shows the date as the text it came in, so an empty or unusual one causes no error here.
void TLoginF::proc_ShowTaxCert(const QString& expireDate) {
  QPointer<TTaxCertF> window = new TTaxCertF(this);
  window->lb_taxCertExpireDt->setText(expireDate);
  // Set before the window is shown, because changing window flags in Qt hides a widget that is
  // already visible.
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  runModal(window);
  delete window.data();
}

// Stores what FormCreate shows at the next start. Errors are swallowed: the login is already
// valid, and a failed write only means that the next start shows older data or none.
void TLoginF::proc_SaveRememberedLogin(const TStaffDetailDto& staff) {
  try {
    const TCompanySummaryDto& company = staff.company;
    LocalSetting::TRememberedLogin login;
    login.quarterNo = QString::number(company.quarter.no);
    login.branchNo = QString::number(company.branch.no);
    login.companyNo = QString::number(company.no);
    // Written as "Y" or "N" because FormCreate compares the stored text with "Y".
    login.branchImageYn = company.branchImageYn ? QStringLiteral("Y") : QStringLiteral("N");
    // The id is stored enciphered, and the password is not part of this record.
    login.loginIdCipher = func_EncryptDecrypt(staff.id, QStringLiteral("E"));
    login.companyKindCode = company.kindCode;
    // These five fields come from proc_LoginResult and may describe the quarter, whereas the
    // numbers above are always those of the company itself, its branch and its quarter.
    login.name = m_name;
    login.bossName = m_bossName;
    login.registrationNo = m_registrationNo;
    login.address = m_address;
    login.telNo = m_telNo;
    LocalSetting::func_SaveRememberedLogin(login);
  } catch (...) {
  }
}

void TLoginF::tm_progressTimer() {
  // The bar keeps moving as long as the login is out.
  if (func_FormTag(btn_login) == 1) return proc_SetProgressBusy(spb_progress, tm_progress, true);
  // Reached only when no login is out; FTimeOut is the counter shared with the busy callback set
  // in the constructor.
  proc_ProgressTick(FTimeOut, spb_progress, tm_progress);
}

// Every close passes here, by the user or by the login itself. A turn still out means the user
// left early, so even a close asking for Accepted is turned into Rejected.
void TLoginF::done(int result) {
  // Closed while the login or the start-up load is out: the login is given
  // up and its answer dropped.
  if (m_loginTurn.out()) {
    // The turn is dropped first, so an answer still under way can no longer open windows or write
    // the session.
    m_loginTurn.reset();
    AppFlags::setLoginYn(false);
    proc_EndLogin();
    result = QDialog::Rejected;
  }
  // The password check of FormShow may still be out; its answer must not open the setting window
  // after the close.
  m_checkTurn.reset();
  // The password goes with the window.
  edt_pwd->clear();
  // Removes the second copy, which proc_LoginResult placed in the session; the rest of the staff
  // record stays for the main window.
  loginStaff.edit([](TStaffDetailDto& s) { s.pwd.clear(); });
  QDialog::done(result);
}
