/*
 * Shows one of two faces, picked when the window appears: entry of a name and number with the save
 * button, or a registered name with the remove button. Both buttons run through proc_Send, which
 * fills the request from the boxes, locks the buttons and passes a copy to a worker; proc_Answered
 * takes the result. The enabled state of the buttons is the lock: a refusal lifts it at once,
 * while after a success it lasts until the window is shown again. A success also updates the open
 * rider window and starts the timer that closes this one.
 */
#include "ui/shopstaff/JuminResetFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "services/VerificationService.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

namespace {

const QString title = QStringLiteral("원천징수정보");
// Leaves the success message on screen for 800 ms before the window closes.
constexpr int closeDelayMs = 800;

const char* const noticeLines[] = {
    "개인정보 보호법 18조 1항",
    "",
    "개인정보처리자는 정보주체의 개인정보를 동의없이 목적 외의 용도로 이용하여서는 ",
    "아니 되며, 이를 위반한 경우 5년 이하의 징역 또는 5천만원 이하의 벌금에 처한다.",
    "(71조 2호)",
    "",
    "자세한 사항은 관련법령 개인정보처리법(법률 제16930호), ",
    "원천징수사무처리규정(국세청훈령 제2387호)을 참고하시기 바랍니다.",
};

// The digits of one part of the number; "0" in place of a part without any.
QString numberPart(const QLineEdit* edit) {
  const QString digits = func_DigitsText(edit->text());
  return digits.isEmpty() ? QStringLiteral("0") : digits;
}

QLabel* caption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setMinimumWidth(90);
  return label;
}

}  // namespace

TJuminResetF::TJuminResetF(QWidget* owner) : QDialog(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("원천징수 정보등록"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it
  buildControls();
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  tm_close = new QTimer(this);
  tm_close->setObjectName(QStringLiteral("tm_close"));
  tm_close->setSingleShot(true);
  tm_close->setInterval(closeDelayMs);
  connect(tm_close, &QTimer::timeout, this, [this] { close(); });
  setTag(0);
  resize(560, 470);
}

void TJuminResetF::buildControls() {
  edt_no = func_NewHiddenLineEdit(this, "edt_no");
  edt_juminName = func_NewLineEdit(this, "edt_juminName", QStringLiteral("실명"), 20);
  edt_juminDt = func_NewLineEdit(this, "edt_juminDt", QStringLiteral("실명등록일시"));
  edt_juminDt->setReadOnly(true);

  pnl_juminNo = new QGroupBox(QStringLiteral("주민등록번호 또는 외국인등록번호"), this);
  pnl_juminNo->setObjectName(QStringLiteral("pnl_juminNo"));
  edt_juminNo1 = func_NewLineEdit(pnl_juminNo, "edt_juminNo1", QStringLiteral("생년월일"), 6);
  edt_juminNo2 = func_NewLineEdit(pnl_juminNo, "edt_juminNo2", QString(), 7);
  edt_juminNo2->setEchoMode(QLineEdit::Password);
  edt_juminNo2->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
  // The star lets a box stay empty while any typed character other than a digit is refused. The
  // validators act on typing, and proc_Send still filters the text down to digits.
  const QRegularExpression digits(QStringLiteral("[0-9]*"));
  edt_juminNo1->setValidator(new QRegularExpressionValidator(digits, edt_juminNo1));
  edt_juminNo2->setValidator(new QRegularExpressionValidator(digits, edt_juminNo2));
  cb_foreignYn = new QCheckBox(QStringLiteral("외국인"), pnl_juminNo);
  cb_foreignYn->setObjectName(QStringLiteral("cb_foreignYn"));
  auto* numberRow = new QHBoxLayout(pnl_juminNo);
  numberRow->addWidget(edt_juminNo1, 1);
  numberRow->addWidget(new QLabel(QStringLiteral("-"), pnl_juminNo));
  numberRow->addWidget(edt_juminNo2, 1);
  numberRow->addWidget(cb_foreignYn);

  edt_otpVerificationNo =
      func_NewLineEdit(this, "edt_otpVerificationNo", QStringLiteral("로그인 관리자 스마트폰 OPT 인증번호"), 9);
  edt_otpVerificationNo->setValidator(new QRegularExpressionValidator(digits, edt_otpVerificationNo));

  mm_notice = new QPlainTextEdit(this);
  mm_notice->setObjectName(QStringLiteral("mm_notice"));
  mm_notice->setReadOnly(true);
  QStringList lines;
  // The notice lines are plain char strings holding Korean text, so they are decoded as UTF-8; a
  // Latin-1 conversion would garble them.
  for (const char* line : noticeLines) lines << QString::fromUtf8(line);
  mm_notice->setPlainText(lines.join(QLatin1Char('\n')));

  // Save and remove each sit in a panel of their own, so hiding the panel takes the button out of
  // the row and the layout closes the gap.
  pnl_save = new QWidget(this);
  pnl_save->setObjectName(QStringLiteral("pnl_save"));
  btn_save = func_NewButton(pnl_save, "btn_save", QStringLiteral("입 력"), 32);
  (new QHBoxLayout(pnl_save))->addWidget(btn_save);
  pnl_save->layout()->setContentsMargins(0, 0, 0, 0);
  pnl_remove = new QWidget(this);
  pnl_remove->setObjectName(QStringLiteral("pnl_remove"));
  btn_remove = func_NewButton(pnl_remove, "btn_remove", QStringLiteral("삭 제"), 32);
  (new QHBoxLayout(pnl_remove))->addWidget(btn_remove);
  pnl_remove->layout()->setContentsMargins(0, 0, 0, 0);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 32);

  auto* form = new QGridLayout;
  form->addWidget(caption(this, QStringLiteral("실명")), 0, 0);
  form->addWidget(edt_juminName, 0, 1);
  form->addWidget(edt_juminDt, 1, 1);
  form->addWidget(pnl_juminNo, 2, 0, 1, 2);
  form->addWidget(caption(this, QStringLiteral("OTP 인증")), 3, 0);
  form->addWidget(edt_otpVerificationNo, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(pnl_save);
  buttons->addWidget(pnl_remove);
  buttons->addWidget(btn_close);
  auto* root = new QVBoxLayout(this);
  root->addLayout(form);
  root->addWidget(mm_notice, 1);
  root->addLayout(buttons);

  connect(btn_save, &QPushButton::clicked, this, [this] { proc_SaveJuminResetCreate(); });
  connect(btn_remove, &QPushButton::clicked, this, [this] { proc_SaveJuminResetRemove(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
}

void TJuminResetF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised window also sends a show event, but a spontaneous one. Running the
  // set-up for it would unlock the buttons while a request is still out.
  if (!event->spontaneous()) proc_SetUIJuminInfo();
}

void TJuminResetF::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Minimising is a spontaneous hide: the user is coming back, so what he typed stays.
  if (event->spontaneous()) return;
  // The typed number is not kept past the window.
  edt_juminNo1->clear();
  edt_juminNo2->clear();
  edt_otpVerificationNo->clear();
  // A close by hand within the delay would otherwise leave the timer running, and it could close
  // the window again after a quick reopening.
  tm_close->stop();
}

// A filled name box means the rider is registered, so the opener has to write edt_juminName before
// showing the window. The test runs once per showing; a name typed later does not switch the face.
void TJuminResetF::proc_SetUIJuminInfo() {
  const bool registered = !edt_juminName->text().trimmed().isEmpty();
  edt_juminName->setReadOnly(registered);
  edt_juminDt->setVisible(registered);
  pnl_juminNo->setVisible(!registered);
  pnl_save->setVisible(!registered);
  pnl_remove->setVisible(registered);
  // Lifts the lock that a success in an earlier showing left on.
  proc_Busy(false);
}

// btn_close is left out on purpose of this lock, so the window can be closed while a request is
// out.
void TJuminResetF::proc_Busy(bool on) {
  btn_save->setEnabled(!on);
  btn_remove->setEnabled(!on);
}

void TJuminResetF::proc_SaveJuminResetCreate() { proc_Send("proc_SaveJuminResetCreate", false); }
void TJuminResetF::proc_SaveJuminResetRemove() { proc_Send("proc_SaveJuminResetRemove", true); }

void TJuminResetF::proc_Send(const char* routine, bool removal) {
  // btn_save answers for both buttons because proc_Busy switches them together. That holds for a
  // removal too: hiding pnl_save does not disable the button in it.
  if (!btn_save->isEnabled()) return;  // one request at a time, none after a success
  VerificationService::TStaffJuminResetRequest request;
  // The boxes are read here, before the worker starts, since widgets may be touched only on the
  // main thread. If the request cannot be built, the method ends before the buttons are locked.
  const bool built = ServiceFrame::func_Guard({formName, routine}, [&] {
    request.header.serviceCode = QStringLiteral("STAFF_JUMIN_RESET_REQUEST");
    request.body.no = func_TextToInt(func_DigitsText(edt_no->text()));
    request.body.removeYn = removal;
    // A removal sends only the rider's number, the flag and the one-time password; name, number
    // and foreigner flag keep their defaults.
    if (!removal) {
      request.body.juminName = edt_juminName->text().trimmed();
      request.body.juminNo = numberPart(edt_juminNo1) + numberPart(edt_juminNo2);
      request.body.foreignYn = cb_foreignYn->isChecked();
    }
    request.body.otpVerificationNo = func_OtpNumber(edt_otpVerificationNo);
  });
  if (!built) return;
  proc_Busy(true);
  // The name box stays editable while the request is out, so the name that was sent is kept for
  // the rider window instead of being read again later.
  const QString nameSent = request.body.juminName;
  // The worker's part holds the request by value and touches no widget; it hands back only the
  // header, from which proc_Answered does the rest.
  ServiceWorker::proc_Run(
      this, {formName, routine},
      [request] {
        THeader header;
        VerificationService::proc_SaveRestJuminReset(request, header);
        return header;
      },
      [this, removal, nameSent](THeader header) { proc_Answered(header, removal, nameSent); });
}

void TJuminResetF::proc_Answered(const THeader& header, bool removal, const QString& nameSent) {
  // A one-time password is spent by the attempt, whatever the answer, so the box is emptied before
  // the result is looked at.
  edt_otpVerificationNo->clear();
  if (!ServiceFrame::func_IsOk(header)) {
    // The name and number stay in their boxes, so a retry needs only a new one-time password.
    proc_Busy(false);
    proc_ShowAlert(errAlert, title, func_ResultText(header));
    return;
  }
  // The rider window shows the registration at once, without a reload.
  if (auto* rider = func_FindForm<TStaffCreateF>()) {
    // The rider window may be closed by now, in which case there is nothing to update. A removal
    // empties both its fields; a registration writes the name sent and the current time from
    // Clock, as the answer handed over carries no date of its own.
    rider->edt_juminName->setText(removal ? QString() : nameSent);
    rider->lb_juminDt->setText(removal ? QString() : func_DateTimeToText(QStringLiteral("-"), Clock::now()));
  }
  proc_ShowAlert(Alert, title, removal ? QStringLiteral("초기화 완료되었습니다.") : QStringLiteral("등록완료되었습니다."));
  tm_close->start();  // the buttons stay off until the close
}
