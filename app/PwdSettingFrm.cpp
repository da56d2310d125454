/*
 * Runs one account dialog that shows at most one of five pages: login password, OTP set-up,
 * deposit password, device reset or verified phone number. FormShow turns the purpose number in
 * tag() into FstrKindCode, and most later steps branch on one or both. The SMS path is send,
 * countdown, authorize, save: the send reply is kept in m_sms, the authorize reply leaves
 * FnSmsVirificationNo, and the save request carries that number. Purposes 1003 and 1005 save with
 * an OTP number instead, and 1007 only opens a self-verification address. Requests share m_turn,
 * so a second one is not started while one is out. Closing ends in done(), which empties the
 * secret boxes.
 */
#include "app/PwdSettingFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/OtpBrowser.h"
#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/InputCheckUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "platform/WinapiUtils.h"
#include "services/LoginService.h"
#include "services/ServiceFrame.h"
#include "services/VerificationService.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"
#include "widgets/LabelMessage.h"
#include "widgets/MessageDialog.h"

using namespace VerificationService;

namespace {

constexpr int kFormHeight = 600;
constexpr int kFieldHeight = 30;
constexpr int kLabelMs = 2000;

// These strings are the values of FstrKindCode and the keys of m_pages. An empty kind matches no
// row, so no page is shown and func_Sms gives nullptr.
const QString kPwd = QStringLiteral("pwd");
const QString kOtp = QStringLiteral("otp");
const QString kDeposit = QStringLiteral("deposit");
const QString kDevice = QStringLiteral("deviceReset");
const QString kCellNo = QStringLiteral("changeCellNo");

const QString kPwdCaption = QStringLiteral("비밀번호 설정 및 변경");
const QString kPwdMismatch = QStringLiteral("비밀번호와 비밀번호 확인이 다릅니다");
const QString kPwdMin = QStringLiteral("비밀번호는 최소 8자리를 입력하세요");
const QString kCellInvalid = QStringLiteral("인증전화번호를 정확히 입력하세요.");
const QString kNoTask = QStringLiteral("처리할 업무가 없습니다.");
const QString kRetryLater = QStringLiteral("잠시 후 다시하시기 바랍니다.");

// The fixed page of the OTP set-up before a code was sent.
const QString kOtpInstallHtml = QStringLiteral(
    "<html><head><meta charset=\"utf-8\"><title>OTP 등록</title></head>"
    "<body scroll=\"no\" style=\"overflow:hidden;margin:0\">"
    "<table width=\"100%\" height=\"180\"><tr><td align=\"center\" valign=\"middle\">"
    "위 설명을 보시고 스마트폰에 Google OTP를 먼저 설치해주세요.</td></tr></table></body></html>");

QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& hint = QString(), bool secret = false) {
  QLineEdit* edit = func_NewLineEdit(parent, name, hint);
  edit->setMinimumHeight(kFieldHeight);
  if (secret) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// The limit counts digits. Phone boxes pass 11; code boxes pass 9, the longest text numberOf
// accepts.
QLineEdit* digitsEdit(QWidget* parent, const char* name, const QString& hint, int maxDigits) {
  QLineEdit* edit = lineEdit(parent, name, hint);
  proc_SetDigitsOnly(edit, maxDigits);
  return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
  return func_NewButton(parent, name, text, kFieldHeight);
}

QLabel* label(QWidget* parent, const char* name, const QString& text = QString()) {
  return func_NewLabel(parent, name, text);
}

QWidget* panel(QWidget* parent, const char* name) {
  auto* w = new QWidget(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// The layout comes back without a parent, so the caller has to add it to another layout, which
// then owns it. Line edits get stretch 1 and take the spare width; other widgets keep their own
// size.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
  auto* r = new QHBoxLayout;
  r->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) r->addWidget(w, w->inherits("QLineEdit") ? 1 : 0);
  return r;
}

// A clickable text.
class TLinkLabel : public QLabel {
 public:
  // The click is a callback and not a signal, so this local class needs no moc pass. It is called
  // without a test, so it must not be empty.
  TLinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
      : QLabel(text, parent), m_onClick(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("color: #1a5fb4; text-decoration: underline;"));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    // The release has to fall inside the label, so pressing and then dragging off the text cancels
    // the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onClick();
  }

 private:
  std::function<void()> m_onClick;
};

// The digits of an OTP or SMS number, as a number that fits; 0 when there
// are none or too many.
qint32 numberOf(const QString& digits) {
  // Nine digits at most go to toInt, so the value fits: 999999999 is below the qint32 limit.
  // Longer text converts its first nine digits, but the size test still makes it 0. Leading zeros
  // are lost ("012345" gives 12345), so callers that need a minimum length count the digits of the
  // text and not of the number.
  bool ok = false;
  const qint32 value = digits.left(9).toInt(&ok);
  return ok && digits.size() <= 9 ? value : 0;
}

QString resultText(const QString& resultCode) { return func_GetResultMessage(func_ResultCodeNumber(resultCode)); }

}  // namespace

// Builds all five pages at once and chooses none of them. The purpose is read at the first show,
// so the opener can set the tag and the ids between construction and showing.
TPwdSettingF::TPwdSettingF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("비밀번호변경"));

  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));

  pgr_pwdSetting = new QTabWidget(this);
  pgr_pwdSetting->setObjectName(QStringLiteral("pgr_pwdSetting"));

  // 0: the login password.
  pg_pwd = panel(pgr_pwdSetting, "pg_pwd");
  pnl_pwdRequireInfo = panel(pg_pwd, "pnl_pwdRequireInfo");
  pnl_pwdSettingInfo = panel(pg_pwd, "pnl_pwdSettingInfo");
  pnl_pwdEditInfo = panel(pg_pwd, "pnl_pwdEditInfo");
  edt_pwdId = lineEdit(pg_pwd, "edt_pwdId", QStringLiteral("아이디"));
  edt_pwdId->setMaxLength(20);
  lb_pwdUserChange = new TLinkLabel(QStringLiteral("사용자 변경"), pg_pwd, [this] { lb_pwdUserChangeClick(); });
  lb_pwdUserChange->setObjectName(QStringLiteral("lb_pwdUserChange"));
  edt_pwdRePwd = lineEdit(pg_pwd, "edt_pwdRePwd", QStringLiteral("비밀번호"), true);
  edt_pwdRePwdConfirm = lineEdit(pg_pwd, "edt_pwdRePwdConfirm", QStringLiteral("비밀번호 확인"), true);
  cb_pwdViewPwd = new QCheckBox(QStringLiteral("비밀번호보기"), pg_pwd);
  cb_pwdViewPwd->setObjectName(QStringLiteral("cb_pwdViewPwd"));
  QLabel* pwdRule = label(pg_pwd, "lb_pwdRule", QStringLiteral("8자리 이상"));
  pnl_pwdSms = panel(pg_pwd, "pnl_pwdSms");
  auto* smsLayout = new QVBoxLayout(pnl_pwdSms);
  smsLayout->setContentsMargins(0, 0, 0, 0);
  // The part puts its rows into the layout of pnl_pwdSms, so hiding that one panel takes the whole
  // SMS part away when purpose 1003 asks for an OTP number instead.
  m_pwdSms = func_NewSmsPart(pnl_pwdSms, smsLayout, "pwd", QStringLiteral("비밀번호변경"));
  // These members point to the same widgets as m_pwdSms and own nothing. Code for one page uses
  // the named members, shared code goes through func_Sms.
  edt_pwdCellNo = m_pwdSms.cellNo;
  btn_pwdVerification = m_pwdSms.send;
  edt_pwdSmsVerificationCode = m_pwdSms.code;
  lb_pwdSmsVerificationSeconds = m_pwdSms.seconds;
  pnl_pwdOtp = panel(pg_pwd, "pnl_pwdOtp");
  edt_pwdOtpCode = digitsEdit(pnl_pwdOtp, "edt_pwdOtpCode", QStringLiteral("OTP 인증번호"), 9);
  auto* otpBox = new QVBoxLayout(pnl_pwdOtp);
  otpBox->setContentsMargins(0, 0, 0, 0);
  otpBox->addWidget(edt_pwdOtpCode);
  auto* pwdLayout = new QVBoxLayout(pg_pwd);
  pwdLayout->setContentsMargins(16, 16, 16, 16);
  pwdLayout->setSpacing(8);
  for (QWidget* w : {pnl_pwdRequireInfo, pnl_pwdSettingInfo, pnl_pwdEditInfo}) pwdLayout->addWidget(w);
  pwdLayout->addLayout(row({edt_pwdId, lb_pwdUserChange}));
  pwdLayout->addWidget(edt_pwdRePwd);
  pwdLayout->addWidget(edt_pwdRePwdConfirm);
  pwdLayout->addLayout(row({pwdRule, cb_pwdViewPwd}));
  pwdLayout->addWidget(pnl_pwdSms);
  pwdLayout->addWidget(pnl_pwdOtp);
  pwdLayout->addStretch(1);

  // 1: the OTP set-up.
  pg_otp = panel(pgr_pwdSetting, "pg_otp");
  auto* otpLayout = new QVBoxLayout(pg_otp);
  otpLayout->setContentsMargins(16, 16, 16, 16);
  otpLayout->setSpacing(8);
  m_otpSms = func_NewSmsPart(pg_otp, otpLayout, "otp", QStringLiteral("OTP 재설정"));
  edt_otpCellNo = m_otpSms.cellNo;
  btn_otpVerification = m_otpSms.send;
  edt_otpSmsVerificationCode = m_otpSms.code;
  lb_otpSmsVerificationSeconds = m_otpSms.seconds;
  // The maker may return no browser, or one without a view. The page then consists of the SMS rows
  // and the secret box alone, and later uses of m_browser test it first.
  m_browser = func_MakeOtpBrowser(pg_otp);
  edt_secretCode = lineEdit(pg_otp, "edt_secretCode");
  // Read-only and not disabled, so the user can still select and copy the secret.
  edt_secretCode->setReadOnly(true);
  if (m_browser && m_browser->widget()) {
    m_browser->widget()->setMinimumHeight(220);
    otpLayout->addWidget(m_browser->widget(), 1);
  }
  otpLayout->addWidget(edt_secretCode);

  // 2: the deposit password.
  pg_deposit = panel(pgr_pwdSetting, "pg_deposit");
  edt_depositRePwd = lineEdit(pg_deposit, "edt_depositRePwd", QStringLiteral("비밀번호"), true);
  edt_depositRePwdConfirm = lineEdit(pg_deposit, "edt_depositRePwdConfirm", QStringLiteral("비밀번호 확인"), true);
  cb_depositViewPwd = new QCheckBox(QStringLiteral("비밀번호보기"), pg_deposit);
  cb_depositViewPwd->setObjectName(QStringLiteral("cb_depositViewPwd"));
  edt_depositOtpCode = digitsEdit(pg_deposit, "edt_depositOtpCode", QStringLiteral("OTP 인증번호"), 9);
  auto* depositLayout = new QVBoxLayout(pg_deposit);
  depositLayout->setContentsMargins(16, 16, 16, 16);
  depositLayout->setSpacing(8);
  // A bare braced list must have one element type, and QLineEdit* and QCheckBox* do not deduce to
  // their common base, hence the casts. The row() helper needs none because its parameter names
  // the type.
  for (QWidget* w : {static_cast<QWidget*>(edt_depositRePwd), static_cast<QWidget*>(edt_depositRePwdConfirm),
                     static_cast<QWidget*>(cb_depositViewPwd), static_cast<QWidget*>(edt_depositOtpCode)})
    depositLayout->addWidget(w);
  depositLayout->addStretch(1);

  // 3: the device reset.
  pg_device = panel(pgr_pwdSetting, "pg_device");
  edt_deviceId = lineEdit(pg_device, "edt_deviceId", QStringLiteral("아이디"));
  edt_deviceId->setMaxLength(20);
  auto* deviceLayout = new QVBoxLayout(pg_device);
  deviceLayout->setContentsMargins(16, 16, 16, 16);
  deviceLayout->setSpacing(8);
  deviceLayout->addWidget(edt_deviceId);
  m_deviceSms = func_NewSmsPart(pg_device, deviceLayout, "device", QStringLiteral("단말기 초기화"));
  edt_deviceCellNo = m_deviceSms.cellNo;
  btn_deviceVerification = m_deviceSms.send;
  edt_deviceSmsVerificationCode = m_deviceSms.code;
  lb_deviceSmsVerificationSeconds = m_deviceSms.seconds;
  deviceLayout->addStretch(1);

  // 4: the verified cell number.
  pg_changeCellNo = panel(pgr_pwdSetting, "pg_changeCellNo");
  edt_changeCellNoId = lineEdit(pg_changeCellNo, "edt_changeCellNoId", QStringLiteral("아이디"));
  edt_changeCellNoId->setMaxLength(20);
  edt_changeCellNo = digitsEdit(pg_changeCellNo, "edt_changeCellNo", QStringLiteral("인증전화번호"), 11);
  auto* cellLayout = new QVBoxLayout(pg_changeCellNo);
  cellLayout->setContentsMargins(16, 16, 16, 16);
  cellLayout->setSpacing(8);
  cellLayout->addWidget(edt_changeCellNoId);
  cellLayout->addWidget(edt_changeCellNo);
  cellLayout->addStretch(1);

  pgr_pwdSetting->addTab(pg_pwd, QStringLiteral("로그인 비밀번호"));
  pgr_pwdSetting->addTab(pg_otp, QStringLiteral("OTP 설정"));
  pgr_pwdSetting->addTab(pg_deposit, QStringLiteral("예치금 비밀번호"));
  pgr_pwdSetting->addTab(pg_device, QStringLiteral("단말기 초기화"));
  pgr_pwdSetting->addTab(pg_changeCellNo, QStringLiteral("전화번호변경"));
  // Ties each kind to its page, window caption and SMS part. The rows hold addresses of the member
  // parts, so those parts must be refilled in place and not moved elsewhere. A nullptr part marks
  // the pages that send no SMS code: deposit password and phone number.
  m_pages = {{kPwd, pg_pwd, kPwdCaption, &m_pwdSms},
             {kOtp, pg_otp, QStringLiteral("OTP 설정 및 변경"), &m_otpSms},
             {kDeposit, pg_deposit, QStringLiteral("예치금 비밀번호 설정 및 변경"), nullptr},
             {kDevice, pg_device, QStringLiteral("기기 초기화"), &m_deviceSms},
             {kCellNo, pg_changeCellNo, QStringLiteral("인증휴대전화번호 변경"), nullptr}};

  pnl_verificationYn = panel(this, "pnl_verificationYn");
  btn_verificationYn = button(pnl_verificationYn, "btn_verificationYn", QStringLiteral("인증확인"));
  auto* checkLayout = new QHBoxLayout(pnl_verificationYn);
  checkLayout->setContentsMargins(0, 0, 0, 0);
  checkLayout->addWidget(btn_verificationYn);

  lb_validation = label(this, "lb_validation");
  QPalette red = lb_validation->palette();
  red.setColor(QPalette::WindowText, QColor(Qt::red));
  lb_validation->setPalette(red);

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(6);
  spb_progress->setRange(0, 100);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(100);
  tm_verification = new QTimer(this);
  tm_verification->setObjectName(QStringLiteral("tm_verification"));
  // The countdown text has a resolution of one second, so it is redrawn once a second.
  tm_verification->setInterval(1000);

  pnl_save = panel(this, "pnl_save");
  btn_save = button(pnl_save, "btn_save", QStringLiteral("입 력"));
  auto* saveLayout = new QHBoxLayout(pnl_save);
  saveLayout->setContentsMargins(0, 0, 0, 0);
  saveLayout->addWidget(btn_save);
  pnl_nextPlan = panel(this, "pnl_nextPlan");
  btn_nextPlan = button(pnl_nextPlan, "btn_nextPlan", QStringLiteral("다음에 변경"));
  auto* nextLayout = new QHBoxLayout(pnl_nextPlan);
  nextLayout->setContentsMargins(0, 0, 0, 0);
  nextLayout->addWidget(btn_nextPlan);
  btn_close = button(this, "btn_close", QStringLiteral("닫 기"));
  for (QPushButton* b : {btn_save, btn_nextPlan, btn_close, btn_verificationYn}) b->setMinimumWidth(90);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pnl_verificationYn);
  buttons->addStretch(1);
  buttons->addWidget(pnl_nextPlan);
  buttons->addWidget(pnl_save);
  buttons->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(pgr_pwdSetting, 1);
  layout->addWidget(lb_validation);
  layout->addWidget(spb_progress);
  layout->addLayout(buttons);

  connect(tm_progress, &QTimer::timeout, this, &TPwdSettingF::tm_progressTimer);
  m_turn.setShow(this, {btn_close}, [this](bool on) { proc_SetRequestBusy(FTimeOut, spb_progress, tm_progress, on); });
  connect(tm_verification, &QTimer::timeout, this, &TPwdSettingF::tm_verificationTimer);
  connect(btn_save, &QPushButton::clicked, this, &TPwdSettingF::btn_saveClick);
  // close() leads through the close event to reject(), so this button, the Esc key and the title
  // bar all pass the same check there.
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  connect(btn_nextPlan, &QPushButton::clicked, this, &TPwdSettingF::proc_PwdNextPlan);
  connect(btn_verificationYn, &QPushButton::clicked, this, &TPwdSettingF::proc_GetVerificationYn);
  connect(btn_pwdVerification, &QPushButton::clicked, this, &TPwdSettingF::btn_pwdVerificationClick);
  connect(btn_otpVerification, &QPushButton::clicked, this, &TPwdSettingF::btn_otpVerificationClick);
  connect(btn_deviceVerification, &QPushButton::clicked, this, &TPwdSettingF::btn_deviceVerificationClick);
  connect(cb_pwdViewPwd, &QCheckBox::toggled, this, [this](bool on) {
    edt_pwdRePwd->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    edt_pwdRePwdConfirm->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
  });
  connect(cb_depositViewPwd, &QCheckBox::toggled, this, [this](bool on) {
    edt_depositRePwd->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    edt_depositRePwdConfirm->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
  });

  // FormCreate
  resize(460, kFormHeight);
  // The tag of btn_close holds the result of the last save: -1 before there is one, then the
  // result number, where 0 is success. reject() hands this button to func_MayCloseUnchanged.
  proc_SetFormTag(btn_close, -1);
  // Without the bar the user cannot switch pages. The page follows from the purpose alone, and the
  // other pages would not have been prepared for it.
  pgr_pwdSetting->tabBar()->hide();
}

TPwdSettingF::~TPwdSettingF() = default;

// Builds phone box, send button, code box and countdown label, and appends them to the given
// layout as two rows. The widgets belong to the parent; the returned struct only points to them
// and keeps the reason text for the send request.
TPwdSettingF::TSmsPart TPwdSettingF::func_NewSmsPart(QWidget* parent, QBoxLayout* layout, const char* prefix,
                                                     const QString& reason) {
  // Each format must hold exactly one %s: "edt_%sCellNo" with the prefix "otp" gives
  // "edt_otpCellNo". The temporary byte array lives until the end of the statement, which covers
  // the call that takes its pointer.
  const auto name = [prefix](const char* format) { return QString::asprintf(format, prefix).toLatin1(); };
  TSmsPart part;
  part.cellNo = digitsEdit(parent, name("edt_%sCellNo").constData(), QStringLiteral("인증전화번호"), 11);
  part.send = button(parent, name("btn_%sVerification").constData(), QStringLiteral("인증번호받기"));
  part.code = digitsEdit(parent, name("edt_%sSmsVerificationCode").constData(), QStringLiteral("인증번호"), 9);
  part.seconds = label(parent, name("lb_%sSmsVerificationSeconds").constData());
  part.reason = reason;
  layout->addLayout(row({part.cellNo, part.send}));
  layout->addLayout(row({part.code, part.seconds}));
  return part;
}

// Gives nullptr for the deposit and phone number kinds and for an empty kind, so callers test the
// result before use.
TPwdSettingF::TSmsPart* TPwdSettingF::func_Sms() {
  for (const TPage& page : m_pages)
    if (page.kind == FstrKindCode) return page.sms;
  return nullptr;
}

// Every kind but the device reset gets the login id box. The phone number page has an id box of
// its own, which proc_GetChangeCellNo reads directly.
QLineEdit* TPwdSettingF::func_IdBox() const { return FstrKindCode == kDevice ? edt_deviceId : edt_pwdId; }

void TPwdSettingF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored. They and any later show are ignored, because FormShow would wipe what the user has
  // typed.
  if (!event->spontaneous() && !m_shown) {
    m_shown = true;
    FormShow();
  }
}

// Purposes 1001 to 1004 share the password page and differ in panels, buttons and proof, so the
// kind cannot tell them apart and later code also tests tag(). An unlisted purpose leaves the kind
// empty.
void TPwdSettingF::FormShow() {
  const qint32 code = tag();
  if (code == purposeCodes._1001 || code == purposeCodes._1002 || code == purposeCodes._1003 ||
      code == purposeCodes._1004)
    FstrKindCode = kPwd;
  else if (code == purposeCodes._1005)
    FstrKindCode = kDeposit;
  else if (code == purposeCodes._1006)
    FstrKindCode = kDevice;
  else if (code == purposeCodes._1007)
    FstrKindCode = kCellNo;
  else if (code == purposeCodes._1011)
    FstrKindCode = kOtp;
  else
    FstrKindCode.clear();

  // This has to come after the kind is set, since it shows the page of that kind, and before the
  // branches below, since it hides the panels and buttons they open.
  proc_SetUIInit(true);

  // The one purpose that offers to put the change off. It is also the one for which
  // proc_CompleteLogin sets the login flag.
  if (code == purposeCodes._1001) {
    pnl_nextPlan->show();
    pnl_pwdRequireInfo->show();
  } else if (code == purposeCodes._1002) {
    pnl_pwdSettingInfo->show();
    // A stored id is checked at once, without a click. The password boxes were just emptied, so
    // even a good answer gets no further than a prompt in proc_SmsVerificationSend, and no SMS
    // goes out at opening.
    edt_pwdId->setText(LoginService::func_GetDbLoginId());
    if (!edt_pwdId->text().trimmed().isEmpty())
      proc_GetVerificationYn();
    else
      pnl_verificationYn->hide();
  } else if (code == purposeCodes._1003) {
    pnl_pwdEditInfo->show();
    edt_pwdId->setText(loginStaff->id);
    // Purpose 1003 is proved by an OTP number and has no SMS step that would open the save button
    // later, so it is open from the start.
    pnl_save->show();
  } else if (code == purposeCodes._1004) {
    pnl_pwdSettingInfo->show();
    lb_pwdUserChange->show();
    // The opener may have filled the id before the first show; proc_SetUIInit leaves that box
    // alone.
    if (!edt_pwdId->text().trimmed().isEmpty())
      proc_GetVerificationYn();
    else
      pnl_verificationYn->show();
  } else if (code == purposeCodes._1005 || code == purposeCodes._1006 || code == purposeCodes._1007) {
    // For the device reset the button is open before any code was sent. Until then the code box is
    // empty and locked, and proc_SmsVerificationAuthorize stops at the length of the code.
    pnl_save->show();
  }
}

// With true it puts the dialog back to its starting state: at opening, after a failed step and
// when the user is changed. With false it moves on to code entry, once an SMS code with time left
// was sent. Both ways read FstrKindCode, so the kind must be set before the call.
void TPwdSettingF::proc_SetUIInit(bool init) {
  if (init) {
    // The ids the opener gives stay; every other input is emptied and opened.
    for (QLineEdit* e : {edt_pwdRePwd, edt_pwdRePwdConfirm, edt_pwdOtpCode, edt_depositRePwd, edt_depositRePwdConfirm,
                         edt_depositOtpCode, edt_deviceId, edt_changeCellNo}) {
      e->clear();
      proc_SetReadOnlyGrey(e, false);
    }
    for (TSmsPart* sms : {&m_pwdSms, &m_otpSms, &m_deviceSms}) {
      sms->cellNo->clear();
      proc_SetReadOnlyGrey(sms->cellNo, false);
      sms->code->clear();
      // No code can exist before a send, so this box starts locked; the other branch opens it.
      proc_SetReadOnlyGrey(sms->code, true);
      sms->send->show();
      sms->seconds->clear();
    }
    edt_secretCode->clear();
    // The SMS part and the OTP box exclude each other: 1003 shows the OTP box, every other purpose
    // has the SMS part.
    const bool otpBox = tag() == purposeCodes._1003;
    pnl_pwdSms->setVisible(!otpBox);
    pnl_pwdOtp->setVisible(otpBox);
    for (QWidget* w : {pnl_save, pnl_nextPlan, pnl_pwdRequireInfo, pnl_pwdSettingInfo, pnl_pwdEditInfo,
                       pnl_verificationYn, static_cast<QWidget*>(lb_pwdUserChange)})
      w->hide();
    FTimeOut = 0;
    proc_SetProgressBusy(spb_progress, tm_progress, false);
    // Ends a countdown still running from an earlier send, which would otherwise write into the
    // label just cleared. FnExpiredDt may keep its old value, as the next send sets it before it
    // is read again.
    tm_verification->stop();
    // Every page is hidden first, because the tab widget has a current page even when no kind
    // matches. With an empty kind the dialog then shows no page at all.
    for (const TPage& page : m_pages) page.page->setVisible(false);
    for (const TPage& page : m_pages)
      if (page.kind == FstrKindCode) {
        pgr_pwdSetting->setCurrentWidget(page.page);
        page.page->setVisible(true);
        setWindowTitle(page.caption);
      }
    // Empty arguments bring back the fixed install page, which also removes a QR page shown
    // earlier.
    if (FstrKindCode == kOtp) proc_SetUIOtpQrCode(QString(), QString());
    return;
  }
  // An SMS code was sent: its box opens, the rest is locked.
  if (TSmsPart* sms = func_Sms()) proc_SetReadOnlyGrey(sms->code, false);
  // These lines act on the OTP, deposit and device pages whatever the kind is; hidden pages are
  // not seen, and the next reset opens them again. The password boxes were locked by
  // proc_LockInputs before. The send button of the password page is left alone, so a new code can
  // be asked for there, while the OTP and device pages lose theirs until a reset.
  proc_SetReadOnlyGrey(edt_otpCellNo, true);
  btn_otpVerification->hide();
  edt_depositOtpCode->clear();
  proc_SetReadOnlyGrey(edt_depositRePwd, true);
  proc_SetReadOnlyGrey(edt_depositRePwdConfirm, true);
  proc_SetReadOnlyGrey(edt_deviceId, true);
  proc_SetReadOnlyGrey(edt_deviceCellNo, true);
  btn_deviceVerification->hide();
  pnl_save->show();
}

void TPwdSettingF::proc_GetVerificationYn() {
  if (m_turn.out()) return;
  const ServiceFrame::TRoutine routine{formName, "proc_GetVerificationYn", ServiceFrame::TErrorPolicy::Silent};
  TVerificationYn request;
  ServiceFrame::func_Guard(routine, [&] {
    QLineEdit* idBox = func_IdBox();
    request.id = idBox->text().trimmed();
    request.kindCode = QStringLiteral("staff");
    if (request.id.isEmpty()) {
      proc_ShowAlert(errAlert, QStringLiteral("인증확인"), QStringLiteral("아이디를 입력하세요."));
      idBox->setFocus();
    }
    // The reply arrives after this method and its guard have ended, so the handler holds its own
    // copy of routine and runs under a guard of its own.
    proc_SendTurn(this, m_turn, routine, request, VerificationService::proc_VerificationYn,
                  [this, routine](const TVerificationYn& reply) {
                    ServiceFrame::func_Guard(routine, [&] { proc_VerificationAnswered(reply); });
                  });
  });
}

// Decides the next step from the check: an error stops with its message, an id without
// self-verification goes to the outside page, and a verified one goes on to the SMS code.
void TPwdSettingF::proc_VerificationAnswered(const TVerificationYn& reply) {
  if (reply.resultCode != 0) {
    proc_Label(reply.resultMessage);
    return;
  }
  // From here the id that was checked is the id that is sent and saved. A reset does not open this
  // box again; only lb_pwdUserChangeClick does.
  if (FstrKindCode == kPwd) proc_SetReadOnlyGrey(edt_pwdId, true);
  pnl_verificationYn->hide();
  if (!reply.selfVerificationYn) {
    proc_Label(QStringLiteral("본인인증이 필요합니다."));
    // The password page opens the outside page only when its inputs are complete. After the
    // automatic check at opening they are still empty, so the user sees the label and nothing
    // else. No SMS is sent on this path; the user has to start the check again.
    if (FstrKindCode == kDevice || (FstrKindCode == kPwd && func_CheckPwdInput(QStringLiteral("selfVerification"))))
      btn_selfVerificationClick();
    return;
  }
  // A missing password does not stop the flow, since setting one is what the page is for.
  if (!reply.passwordYn) proc_Label(QStringLiteral("비밀번호 등록이 필요합니다."));
  // This starts a second request from inside the reply to the first, so it depends on m_turn being
  // free by now; otherwise the send returns at once without a message.
  proc_SmsVerificationSend();
}

// A quiet test that shows no message. It looks at lengths and the phone number but does not
// compare the two passwords; proc_SmsVerificationSend does that. Any other step name gives false.
bool TPwdSettingF::func_CheckPwdInput(const QString& step) {
  return FstrKindCode == kPwd && step == QLatin1String("selfVerification") && !edt_pwdId->text().trimmed().isEmpty() &&
         edt_pwdRePwd->text().trimmed().size() >= 8 && edt_pwdRePwdConfirm->text().trimmed().size() >= 8 &&
         func_IsPhoneNumber(func_DigitsText(edt_pwdCellNo->text()));
}

void TPwdSettingF::btn_selfVerificationClick() {
  const TSmsPart& sms = FstrKindCode == kDevice ? m_deviceSms : m_pwdSms;
  proc_OpenSelfVerification(func_IdBox()->text().trimmed(), func_DigitsText(sms.cellNo->text()));
}

// Save ends here for purpose 1007: the address is opened, no save request follows through m_turn,
// and the dialog stays open.
void TPwdSettingF::proc_GetChangeCellNo() {
  proc_OpenSelfVerification(edt_changeCellNoId->text().trimmed(), func_DigitsText(edt_changeCellNo->text()));
}

// Both values have to be usable before an address is built; the first bad one gets an alert and
// nothing is opened. The page opens outside this dialog and reports nothing back to it.
void TPwdSettingF::proc_OpenSelfVerification(const QString& id, const QString& cellNo) {
  const QString title = QStringLiteral("본인인증");
  if (id.isEmpty()) return proc_ShowAlert(errAlert, title, QStringLiteral("아이디를 입력하세요."));
  if (!func_IsPhoneNumber(cellNo)) return proc_ShowAlert(errAlert, title, QStringLiteral("전화번호를 확인하세요."));
  TSelfVerication page;
  page.actorType = QStringLiteral("F");
  page.id = id;
  page.cellNo = cellNo;
  const QString address = func_SelfVerificationUrl(page);
  if (!address.isEmpty()) WinapiUtils::func_OpenUrl(address);
}

// Tests the whole form before the server is asked; the SMS itself is sent only from the answer to
// that question. Lengths ignore outer spaces but the comparison does not: "abcdefgh" and "abcdefgh
// " are both long enough and still count as different.
void TPwdSettingF::btn_pwdVerificationClick() {
  ServiceFrame::func_Guard({formName, "btn_pwdVerificationClick"}, [&] {
    const QString title = QStringLiteral("비밀번호");
    if (edt_pwdRePwd->text().trimmed().size() <= 7) return proc_ShowAlert(errAlert, title, kPwdMin);
    if (edt_pwdRePwd->text() != edt_pwdRePwdConfirm->text()) return proc_ShowAlert(errAlert, title, kPwdMismatch);
    if (!func_IsPhoneNumber(func_DigitsText(edt_pwdCellNo->text())))
      return proc_ShowAlert(errAlert, QStringLiteral("인증전화번호"), kCellInvalid);
    proc_GetVerificationYn();
  });
}

void TPwdSettingF::btn_otpVerificationClick() {
  // The send takes the id from loginStaff and the later save takes this number, so with 0 the
  // click does nothing. The OTP page skips the verification question and sends at once.
  if (loginStaff->no == 0) return;
  if (!func_IsPhoneNumber(func_DigitsText(edt_otpCellNo->text())))
    return proc_ShowAlert(errAlert, QStringLiteral("OTP 설정"), kCellInvalid);
  proc_SmsVerificationSend();
}

void TPwdSettingF::btn_deviceVerificationClick() {
  const QString title = QStringLiteral("기기 초기화");
  if (edt_deviceId->text().trimmed().isEmpty())
    return proc_ShowAlert(errAlert, title, QStringLiteral("아이디를 입력하세요."));
  if (!func_IsPhoneNumber(func_DigitsText(edt_deviceCellNo->text())))
    return proc_ShowAlert(errAlert, title, kCellInvalid);
  proc_GetVerificationYn();
}

// Repeats the checks of the click handlers because the automatic check at opening and
// btn_verificationYn arrive here without them. Bad input is told in the label, with the focus on
// the box to correct, and nothing is sent.
void TPwdSettingF::proc_SmsVerificationSend() {
  if (m_turn.out()) return;
  TSmsPart* sms = func_Sms();
  if (!sms) return proc_ShowAlert(errAlert, QStringLiteral("업무선택"), kNoTask);
  TSmsVerification request;
  if (FstrKindCode == kPwd) {
    const QString id = edt_pwdId->text().trimmed();
    if (id.size() < 4) {
      proc_Label(QStringLiteral("아이디는 최소 4자리를 입력하세요"));
      return edt_pwdId->setFocus();
    }
    if (edt_pwdRePwd->text().trimmed().size() < 8) {
      proc_Label(kPwdMin);
      return edt_pwdRePwd->setFocus();
    }
    if (edt_pwdRePwd->text() != edt_pwdRePwdConfirm->text()) {
      proc_Label(kPwdMismatch);
      return edt_pwdRePwdConfirm->setFocus();
    }
    request.staffId = id;
  } else {
    // Only the OTP and device kinds reach this branch, since func_Sms has already turned away the
    // kinds without an SMS part.
    request.staffId = FstrKindCode == kOtp ? loginStaff->id : edt_deviceId->text();
  }
  request.cellNo = func_DigitsText(sms->cellNo->text());
  if (!func_IsPhoneNumber(request.cellNo)) {
    proc_Label(kCellInvalid);
    return sms->cellNo->setFocus();
  }
  request.reason = sms->reason;

  proc_SendTurn(
      this, m_turn, {formName, "proc_SmsVerificationSend", ServiceFrame::TErrorPolicy::Silent}, request,
      VerificationService::proc_SmsVerificationSend, [this](const TSmsVerification& reply) {
        // The server's own message is preferred; the text from the result table fills in when it
        // is empty. The page stays open for another try.
        if (!ServiceFrame::func_IsOk(reply.resultCode)) {
          const QString text = reply.resultMessage.isEmpty() ? resultText(reply.resultCode) : reply.resultMessage;
          return proc_ShowAlert(errAlert, QStringLiteral("인증번호"), text);
        }
        // The inputs are locked first, so the phone number and passwords the code was sent for
        // cannot change before the save. proc_SetVerificationExpire unlocks them if the code has
        // already expired.
        proc_LockInputs(true);
        if (TSmsPart* shown = func_Sms()) shown->code->setFocus();
        m_sms = reply;
        // Without a server time the local time is used for it, so the conversion of the expiry
        // still has two times to work with. m_sms must be complete before the next call, which
        // reads both.
        if (m_sms.serverDt.isEmpty()) m_sms.serverDt = func_DateTimeText(QStringLiteral("Y"), Clock::now());
        proc_SetVerificationExpire();
      });
}

// The passwords are locked here too because they are sent only after the code was accepted. Kinds
// without an SMS part have nothing to lock.
void TPwdSettingF::proc_LockInputs(bool locked) {
  if (FstrKindCode == kPwd)
    for (QLineEdit* e : {edt_pwdRePwd, edt_pwdRePwdConfirm}) proc_SetReadOnlyGrey(e, locked);
  if (TSmsPart* sms = func_Sms()) proc_SetReadOnlyGrey(sms->cellNo, locked);
}

void TPwdSettingF::proc_SetVerificationExpire() {
  if (m_sms.expiredDt.isEmpty()) return;
  ServiceFrame::func_Guard({formName, "proc_SetVerificationExpire", ServiceFrame::TErrorPolicy::Silent}, [&] {
    // The expiry comes with the server's own time beside it, so the conversion can allow for a
    // local clock that differs. From here on FnExpiredDt is compared only with Clock::now().
    FnExpiredDt = func_ServerToLocalTime(func_SafeStrToDateTime(m_sms.expiredDt),
                                         func_SafeStrToDateTime(m_sms.serverDt));
    if (Clock::now() < FnExpiredDt) {
      proc_SetUIInit(false);
      // The first timeout comes a full second after start(), so the handler is called once by hand
      // to fill the label at once.
      tm_verification->start();
      tm_verificationTimer();
    } else {
      // A code already expired: the page stays as it was before the send.
      proc_LockInputs(false);
    }
  });
}

// The time left is taken from the clock at each tick and not counted down, so late or missed ticks
// do not lengthen the life of a code. With 90 seconds left secsTo gives 90; at the exact moment of
// expiry the code still counts and 0 is shown.
void TPwdSettingF::tm_verificationTimer() {
  const QDateTime now = Clock::now();
  if (now <= FnExpiredDt) {
    if (TSmsPart* sms = func_Sms())
      sms->seconds->setText(func_SecondsToMinSecText(static_cast<qint32>(now.secsTo(FnExpiredDt))));
    else if (FstrKindCode != kDeposit) {
      // A countdown on a page without an SMS part has nowhere to show its time, so it is ended and
      // the kind cleared; the deposit page is left alone.
      tm_verification->stop();
      FnExpiredDt = now;
      FstrKindCode.clear();
    }
    return;
  }
  // An expired code cannot be saved, so the save button goes. The password page gets its check
  // button back, from which a new code can be asked for; the typed inputs stay.
  tm_verification->stop();
  FnExpiredDt = now;
  if (FstrKindCode == kPwd) pnl_verificationYn->show();
  pnl_save->hide();
}

// Branches on the purpose and not on the kind, because 1003 shares its kind with purposes that
// need an SMS code. 1003 and 1005 carry an OTP number and save directly; the rest, apart from
// 1007, must have the code accepted first.
void TPwdSettingF::btn_saveClick() {
  if (m_turn.out()) return;
  const qint32 code = tag();
  if (code == purposeCodes._1003 || code == purposeCodes._1005)
    proc_SavePassword();
  else if (code == purposeCodes._1007)
    proc_GetChangeCellNo();
  else
    proc_SmsVerificationAuthorize();
}

void TPwdSettingF::proc_SmsVerificationAuthorize() {
  TSmsVerification request;
  QString code;
  if (TSmsPart* sms = func_Sms()) {
    request.cellNo = func_DigitsText(sms->cellNo->text());
    code = func_DigitsText(sms->code->text());
  }
  // Without an SMS part the code is still empty here, so this test ends that case too. Three
  // digits are refused, four go to the server.
  if (code.size() <= 3) return proc_Label(QStringLiteral("인증번호를 정확히 입력하세요."));
  request.verificationCode = code;
  // Stopped before the request goes out, so that the expiry cannot hide the save button and change
  // the page while the answer is awaited.
  tm_verification->stop();
  proc_SendTurn(
      this, m_turn, {formName, "proc_SmsVerificationAuthorize", ServiceFrame::TErrorPolicy::Silent}, request,
      VerificationService::proc_GetRestSmsAuthorize, [this](const TSmsVerification& reply) {
        if (!ServiceFrame::func_IsOk(reply.resultCode)) {
          func_ShowMessageDialog(QStringLiteral("인증실패"), 1, resultText(reply.resultCode));
          return proc_SetUIInit(true);
        }
        // The number has to be stored before the save methods run, as they copy it into their
        // requests. Each of them starts the next request on m_turn.
        FnSmsVirificationNo = reply.verificationNo;
        if (FstrKindCode == kPwd)
          proc_SavePassword();
        else if (FstrKindCode == kOtp)
          proc_SaveOtpReset();
        else if (FstrKindCode == kDevice)
          proc_SaveDeviceReset();
      });
}

void TPwdSettingF::proc_SavePassword() {
  if (m_turn.out()) return;
  const ServiceFrame::TRoutine routine{formName, "proc_SavePassword", ServiceFrame::TErrorPolicy::Silent};
  // A return for refused input leaves only this lambda and not the method, so the line after the
  // block runs in every case and depends on the result of func_Guard alone.
  const bool guarded = ServiceFrame::func_Guard(routine, [&] {
    const qint32 code = tag();
    if (FstrKindCode == kPwd) {
      const QString title = QStringLiteral("비밀번호");
      TPasswordReset request;
      request.id = edt_pwdId->text().trimmed();
      request.resetPwd = edt_pwdRePwd->text().trimmed();
      const QString otpDigits = func_DigitsText(edt_pwdOtpCode->text());
      // One of the two proof numbers is filled and the other left as it is; the tests below make
      // the same split by purpose.
      if (code == purposeCodes._1003)
        request.otpVerificationNo = numberOf(otpDigits);
      else
        request.smsVerificationNo = FnSmsVirificationNo;
      if (request.id.isEmpty()) return proc_ShowAlert(errAlert, title, QStringLiteral("사용자 정보가 없습니다."));
      // The password is trimmed before it is counted and sent, so the confirmation is trimmed as
      // well before the comparison.
      if (request.resetPwd.size() < 8 || request.resetPwd.size() > 20)
        return proc_ShowAlert(errAlert, title, QStringLiteral("비밀번호를 8자리~20자리로 입력해 주세요."));
      if (request.resetPwd != edt_pwdRePwdConfirm->text().trimmed()) return proc_ShowAlert(errAlert, title, kPwdMismatch);
      // Both tests are needed: "012345" passes with six digits and the number 12345, "12345" fails
      // on its length, and "000000" fails because its number is 0.
      if (code == purposeCodes._1003 && (otpDigits.size() < 6 || request.otpVerificationNo <= 0))
        return proc_ShowAlert(errAlert, title, QStringLiteral("OTP 인증번호를 확인해 주세요."));
      if (code != purposeCodes._1003 && request.smsVerificationNo <= 0)
        return proc_ShowAlert(errAlert, title, QStringLiteral("SMS 인증번호를 확인해 주세요."));
      // The purpose is captured by value, so the reply is judged by the purpose that was in force
      // at the send.
      proc_SendTurn(this, m_turn, routine, request, VerificationService::proc_SaveRestPasswordReset,
                    [this, code](const TPasswordReset& reply) { proc_PasswordSaved(code, reply.resultCode); });
    } else if (FstrKindCode == kDeposit) {
      const QString title = QStringLiteral("예치금 비밀번호");
      TPasswordReset request;
      request.companyNo = loginStaff->company.no;
      // Taken and compared as typed, outer spaces included, unlike the login password. The limits
      // differ too: 4 to 20 characters here, 8 to 20 there.
      request.resetDepositPwd = edt_depositRePwd->text();
      const QString otpDigits = func_DigitsText(edt_depositOtpCode->text());
      request.otpVerificationNo = numberOf(otpDigits);
      if (request.companyNo == 0) {
        // The dialog closes at once, so the alert goes through the opener, where it can still be
        // read.
        proc_ShowClosingAlert(errAlert, QStringLiteral("errAlert"), title, QStringLiteral("사용자 정보가 없습니다."));
        return proc_CloseWindow(QDialog::Rejected);
      }
      if (request.resetDepositPwd.size() < 4 || request.resetDepositPwd.size() > 20) {
        proc_ShowAlert(errAlert, title, QStringLiteral("비밀번호를 4자리~20자리로 입력해 주세요."));
        return edt_depositRePwd->setFocus();
      }
      if (request.resetDepositPwd != edt_depositRePwdConfirm->text()) return proc_ShowAlert(errAlert, title, kPwdMismatch);
      if (otpDigits.size() < 6 || request.otpVerificationNo <= 0) {
        proc_ShowAlert(errAlert, QStringLiteral("OTP 인증번호"), QStringLiteral("인증번호를 입력해 주세요."));
        return edt_depositOtpCode->setFocus();
      }
      proc_SendTurn(this, m_turn, routine, request, VerificationService::proc_SaveRestDepositPasswordReset,
                    [this, code](const TPasswordReset& reply) { proc_PasswordSaved(code, reply.resultCode); });
    } else {
      proc_ShowAlert(errAlert, QStringLiteral("처리불능"), kNoTask);
      return proc_SetUIInit(true);
    }
  });
  if (!guarded) proc_ShowAlert(errAlert, QStringLiteral("처리실패"), kRetryLater);
}

void TPwdSettingF::proc_PasswordSaved(qint32 code, const QString& resultCode) {
  const qint32 number = func_ResultCodeNumber(resultCode);
  proc_SetFormTag(btn_close, number);
  if (number != 0) {
    proc_ShowAlert(errAlert, QStringLiteral("변경실패"), func_GetResultMessage(number));
    // Purposes 1003 and 1005 keep their inputs, so the user can correct the OTP number and save
    // again. The SMS purposes start over and need a new code.
    if (code != purposeCodes._1003 && code != purposeCodes._1005) proc_SetUIInit(true);
    return;
  }
  // The alert and the login flag come before the close, because proc_CloseWindow runs done(),
  // which schedules the deletion of this object.
  proc_ShowClosingAlert(Alert, QStringLiteral("Alert"), QStringLiteral("변경완료"), func_GetResultMessage(number));
  proc_CompleteLogin();
  proc_CloseWindow(QDialog::Accepted);
}

void TPwdSettingF::proc_SaveOtpReset() {
  if (FstrKindCode != kOtp) {
    proc_ShowAlert(errAlert, QStringLiteral("처리불능"), kNoTask);
    return proc_SetUIInit(true);
  }
  TOtpVerification request;
  request.staffNo = static_cast<qint32>(loginStaff->no);
  request.smsVerificationNo = FnSmsVirificationNo;
  proc_SendTurn(this, m_turn, {formName, "proc_SaveOtpReset", ServiceFrame::TErrorPolicy::Silent}, request,
                VerificationService::proc_otpReset, [this](const TOtpVerification& reply) { proc_OtpReset(reply); });
}

void TPwdSettingF::proc_OtpReset(const TOtpVerification& reply) {
  const qint32 number = func_ResultCodeNumber(reply.resultCode);
  proc_SetFormTag(btn_close, number);
  if (number != 0) {
    proc_ShowAlert(errAlert, QStringLiteral("변경실패"), func_GetResultMessage(number));
    return proc_SetUIInit(true);
  }
  // The setting is switched on only after the server accepted the reset. The dialog then stays
  // open, as the user still needs the QR page and the secret.
  localSetting.edit([](TLocalSettingDto& s) { s.otpVerificationYn = true; });
  proc_SetUIOtpQrCode(reply.qrCodeUrl, reply.secret);
}

void TPwdSettingF::proc_SaveDeviceReset() {
  if (FstrKindCode != kDevice) {
    proc_ShowAlert(errAlert, QStringLiteral("처리불능"), kNoTask);
    return proc_SetUIInit(true);
  }
  TDeviceVerification request;
  request.id = edt_deviceId->text().trimmed();
  request.smsVerificationNo = FnSmsVirificationNo;
  proc_SendTurn(this, m_turn, {formName, "proc_SaveDeviceReset", ServiceFrame::TErrorPolicy::Silent}, request,
                VerificationService::proc_SaveRestDeviceReset,
                [this](const TDeviceVerification& reply) { proc_DeviceReset(reply.resultCode); });
}

void TPwdSettingF::proc_DeviceReset(const QString& resultCode) {
  const qint32 number = func_ResultCodeNumber(resultCode);
  proc_SetFormTag(btn_close, number);
  if (number != 0) {
    proc_ShowAlert(errAlert, QStringLiteral("변경실패"), func_GetResultMessage(number));
    return proc_SetUIInit(true);
  }
  func_ShowMessageDialog(QStringLiteral("단말기 초기화"), 1, QStringLiteral("초기화가 완료되었습니다."));
  proc_CloseWindow(QDialog::Accepted);
}

void TPwdSettingF::proc_SetUIOtpQrCode(const QString& address, const QString& code) {
  if (!m_browser) return;
  // The blank page comes first in both cases: it removes what was shown before, and writeHtml
  // writes into a blank document.
  m_browser->navigate(QStringLiteral("About:Blank"));
  if (!address.isEmpty()) {
    // The result of navigate is not used. If the address is refused the view stays blank, while
    // the secret still appears in its box.
    m_browser->navigate(address);
    edt_secretCode->setText(code);
  } else {
    m_browser->writeHtml(kOtpInstallHtml);
  }
}

void TPwdSettingF::proc_PwdNextPlan() {
  if (m_turn.out()) return;
  TLoginDto request;
  request.id = loginStaff->id;
  request.pwd = loginStaff->pwd;
  request.extendYn = true;
  request.pcId = WinapiUtils::func_GetDiskSerial().trimmed();
  // The turn hands a single reply object from the work to the handler, while the service call
  // fills a header by reference; this struct joins the two.
  struct TExtend {
    THeader header;
  };
  // The work lambda holds its own copy of request, so it does not depend on the locals of this
  // method. On failure the dialog stays open and the password can still be changed.
  RequestRunner::proc_RunTurn<TExtend>(
      this, m_turn, {formName, "proc_PwdNextPlan", ServiceFrame::TErrorPolicy::Silent},
      [request](TExtend& reply) { VerificationService::proc_GetRestLoginExtend(request, reply.header); },
      [this](const TExtend& reply) {
        const THeader& header = reply.header;
        const qint32 number = func_ResultCodeNumber(header.resultCode);
        proc_SetFormTag(btn_close, number);
        if (number != 0) return proc_ShowAlert(errAlert, QStringLiteral("인증실패"), func_GetResultMessage(number));
        proc_CompleteLogin();
        proc_CloseWindow(QDialog::Accepted);
      });
}

// Sets the flag to true or does nothing, so the save path can call it after any success, whatever
// the purpose.
void TPwdSettingF::proc_CompleteLogin() {
  // Only the pending login of an accepted "1101" is completed here.
  if (m_completesLogin && tag() == purposeCodes._1001 && loginStaff->no > 0) AppFlags::setLoginYn(true);
}

void TPwdSettingF::lb_pwdUserChangeClick() {
  if (tag() != purposeCodes._1004) return;
  // The reset hides the panel and the link, so both are shown again after it, as FormShow does for
  // 1004. The id is emptied and opened by hand because the reset leaves that box alone.
  proc_SetUIInit(true);
  pnl_pwdSettingInfo->show();
  lb_pwdUserChange->show();
  edt_pwdId->clear();
  proc_SetReadOnlyGrey(edt_pwdId, false);
  edt_pwdId->setFocus();
  pnl_verificationYn->show();
}

void TPwdSettingF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }

void TPwdSettingF::proc_Label(const QString& text, bool) { GlobalModule::LabelMessage(lb_validation, text, kLabelMs); }

void TPwdSettingF::proc_ShowClosingAlert(AlertWindow* own, const QString& name, const QString& title,
                                        const QString& text) {
  // The window is going: the opener's alert stays readable.
  proc_ShowAlert(func_OpenerAlert(this, own, name), title, text);
}

void TPwdSettingF::reject() {
  // A refused check keeps the dialog open. It is skipped once proc_CloseWindow has set m_closing,
  // so a finished step is not held up by it.
  if (!m_closing && !func_MayCloseUnchanged(btn_close)) return;
  QDialog::reject();
}

void TPwdSettingF::proc_CloseWindow(int result) {
  m_closing = true;
  done(result);
}

// Accept, reject and proc_CloseWindow all end here, so the clean-up is written once.
void TPwdSettingF::done(int result) {
  // Nothing secret stays behind.
  for (QLineEdit* e : {edt_pwdRePwd, edt_pwdRePwdConfirm, edt_pwdOtpCode, edt_depositRePwd, edt_depositRePwdConfirm,
                       edt_depositOtpCode, edt_secretCode, edt_pwdSmsVerificationCode, edt_otpSmsVerificationCode,
                       edt_deviceSmsVerificationCode})
    e->clear();
  // The object lives on until the event loop deletes it, so the timer is stopped to keep it from
  // ticking on a closed dialog.
  tm_verification->stop();
  // Takes the QR page out of the view, as it carries the same set-up as the secret box.
  if (m_browser) m_browser->navigate(QStringLiteral("about:blank"));
  QDialog::done(result);
  // Deletion waits for the event loop, so callers further up, such as proc_PasswordSaved, can
  // still return through a live object. The dialog therefore has to be created with new and must
  // not be used once it has closed.
  deleteLater();
}
