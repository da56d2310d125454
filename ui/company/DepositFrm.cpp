/*
 * Runs a modal window that either withdraws a member's deposit to its bank account or moves it to
 * another member. The opener's form tag and the hidden kind and number fields must be set before
 * the window is shown, because the first show picks the page from them and starts the lookups.
 * Lookups and sends each run as a request turn: a job fills a result object, then a second
 * callback puts it on the page, both turns sharing one progress bar. FstrKindCode steers nearly
 * every step after that, and the close button's tag records what came back for the opener.
 */
#include "ui/company/DepositFrm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/BankService.h"
#include "services/CompanyService.h"
#include "services/DepositService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "services/ShopService.h"
#include "services/StaffService.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

namespace {

const QString taskTitle = QStringLiteral("예치금 업무");
const QString outTitle = QStringLiteral("예치금 출금");
const QString moveTitle = QStringLiteral("예치금 이동");
const QString depositOut = QStringLiteral("depositOut");
const QString depositMove = QStringLiteral("depositMove");
// These texts are compared exactly and in lower case with the trimmed hidden fields, so an opener
// that writes "Company" or leaves the field empty names no known kind.
const QString kindCompany = QStringLiteral("company");
const QString kindShop = QStringLiteral("shop");
const QString kindStaff = QStringLiteral("staff");
constexpr int amountDecimals = 0;
// The only dialog result taken as consent; every send compares against it, so any other way of
// leaving the question stops the send.
constexpr int dialogOk = 1;

// Handlers here catch their exceptions and log them through this, because Qt does not support
// exceptions travelling out of a slot or event handler into its event loop.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TDepositF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}


// The marker of an answer: its result code as a number.
qint32 markerOf(const THeader& header) {
  // Text that is not a number, or is empty, gives 0 and not -1, so even an unreadable code
  // replaces the starting tag of -1. " 200 " gives 200 and "E01" gives 0.
  bool ok = false;
  const qint32 code = header.resultCode.trimmed().toInt(&ok);
  return ok ? code : 0;
}

QLineEdit* newPassword(QWidget* parent, const char* name) {
  QLineEdit* edit = func_NewLineEdit(parent, name);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// Six digits at most, digits only.
QLineEdit* newOtp(QWidget* parent, const char* name) {
  QLineEdit* edit = func_NewLineEdit(parent, name);
  edit->setMaxLength(6);
  // The validator is parented to the edit and so is freed with it. The lower bound of 0 lets the
  // field be empty while typing; that six digits are really there is checked later by
  // secretsRefusal.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edit));
  return edit;
}

AmountEdit* newAmount(QWidget* parent, const char* name) {
  auto* edit = new AmountEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  edit->setMoneyInput(QStringLiteral("원"));
  return edit;
}

// The amount typed, cut to whole won.
double amountOf(const AmountEdit* edit) { return func_TextToDouble(edit->valueText(), amountDecimals); }

// The password, OTP and amount checks of both sends; empty when they pass.
QString secretsRefusal(const QString& pwd, const QString& otp, double price) {
  // The checks run in the order password, OTP, amount, and only the first failure is reported. The
  // caller passes the password already trimmed, so spaces around it do not count towards the four
  // characters.
  if (pwd.size() < 4) return QStringLiteral("예치금 비밀번호를 입력하세요.");
  // The length is taken from the text and not from the converted number, since leading zeros
  // count: "012345" has six digits, but as a number it is 12345 and would look one short.
  if (func_IntegerDigits(otp, QString()).remove(u'-').size() < 6) return QStringLiteral("OTP 인증번호를 확인하세요.");
  if (price == 0) return QStringLiteral("출금 금액을 입력하세요.");
  return QString();
}

// The number of a member into the key of its kind.
void setByKind(const QString& kind, qint32 no, qint32& companyNo, qint32& staffNo, qint32& shopNo) {
  // Only the key of the matching kind is written. For an unknown kind all three stay as the caller
  // had them, which is why the callers test the kind first or check the keys afterwards.
  if (kind == kindCompany) companyNo = no;
  if (kind == kindStaff) staffNo = no;
  if (kind == kindShop) shopNo = no;
}

// Opens the picker of a member kind; none for another kind.
void proc_OpenPicker(const QString& kind, QWidget* owner, qint32 tag) {
  if (kind == kindShop)
    WindowFactory::func_ShowModalForm<TShopMiniF>(owner, tag);
  else if (kind == kindCompany)
    WindowFactory::func_ShowModalForm<TCompanyMiniF>(owner, tag);
  else if (kind == kindStaff)
    WindowFactory::func_ShowModalForm<TStaffMiniF>(owner, tag);
}

// A missing member becomes an empty field and not "0", so swapping with an empty side leaves that
// side empty.
QString noText(qint32 no) { return no > 0 ? QString::number(no) : QString(); }

// A balance as the money edits show amounts: thousands separators, its
// decimals as they are ("1,234,500.5"); read back, the separators drop out.
QString balanceText(double value) {
  // The text is split at the point so that only the whole part is grouped: "1234500.5" gives
  // "1234500", which becomes "1,234,500", and ".5" is put back unchanged.
  const QString plain = func_FloatToText(value);
  const qsizetype point = plain.indexOf(u'.');
  const QString whole = point < 0 ? plain : plain.left(point);
  // The sign is taken from the text and set aside before the conversion. For "-0.5" the whole part
  // is "-0", which as an integer is plain 0 and would lose the minus.
  const bool negative = whole.startsWith(u'-');
  QString grouped = func_IntToMoneyText(whole.mid(negative ? 1 : 0).toLongLong());
  if (negative) grouped.prepend(u'-');
  return point < 0 ? grouped : grouped + plain.mid(point);
}

}  // namespace

// proc_GetMembers fills this by position, so the order of the fields is part of its contract.
// Several neighbours are strings, and exchanging two of them would still compile while showing the
// wrong bank data.
struct TDepositF::TMember {
  QString kind;
  qint32 no = 0;
  QString name;
  double totalPrice = 0;
  QString bankCode;
  QString bankAccountNo;
  QString bankAccountOwner;
  double minDepositPrice = 0;
};

// The answers of a round of lookups, in the order asked: a member, or the
// text of its refusal.
struct TDepositF::TLookups {
  THeader header;
  QList<std::pair<TMember, QString>> members;
};

namespace {

// An answer of a withdrawal or a move, or none when it failed on the way.
template <class Response>
struct TDepositOutcome {
  THeader header;
  Response response;
  // Starts as true and is cleared by the job's last statement, so a service call that throws
  // leaves it set without any further code.
  bool failed = true;
};

}  // namespace

TDepositF::TDepositF(QWidget* owner) : QDialog(owner) {
  // The object is deleted when it closes, so it has to be created with new, and nobody may use the
  // pointer after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("예치금 관리"));
  setModal(true);

  pgr_deposit = new QTabWidget(this);
  pgr_deposit->setObjectName(QStringLiteral("pgr_deposit"));
  // With the tab bar hidden the user cannot switch pages; proc_Init alone selects one.
  pgr_deposit->tabBar()->hide();

  // Withdrawal page.
  pg_depositOut = new QWidget;
  pg_depositOut->setObjectName(QStringLiteral("pg_depositOut"));
  edt_depositOutKindCode = func_NewHiddenLineEdit(pg_depositOut, "edt_depositOutKindCode");
  edt_depositOutUserNo = func_NewHiddenLineEdit(pg_depositOut, "edt_depositOutUserNo");
  edt_depositOutTotalPrice = func_NewReadOnlyLineEdit(pg_depositOut, "edt_depositOutTotalPrice");
  edt_depositOutMinDepositPrice = func_NewReadOnlyLineEdit(pg_depositOut, "edt_depositOutMinDepositPrice");
  edt_depositOutBankName = func_NewReadOnlyLineEdit(pg_depositOut, "edt_depositOutBankName");
  edt_depositOutAccountNo = func_NewReadOnlyLineEdit(pg_depositOut, "edt_depositOutAccountNo");
  edt_depositOutAccountOwner = func_NewReadOnlyLineEdit(pg_depositOut, "edt_depositOutAccountOwner");
  edt_depositOutPrice = newAmount(pg_depositOut, "edt_depositOutPrice");
  edt_depositOutPwd = newPassword(pg_depositOut, "edt_depositOutPwd");
  edt_depositOutOtpVerificationNo = newOtp(pg_depositOut, "edt_depositOutOtpVerificationNo");
  auto* outForm = new QFormLayout(pg_depositOut);
  outForm->setContentsMargins(16, 16, 16, 16);
  outForm->setVerticalSpacing(10);
  outForm->addRow(QStringLiteral("예치금 잔액"), edt_depositOutTotalPrice);
  outForm->addRow(QStringLiteral("출금잔액제한액"), edt_depositOutMinDepositPrice);
  outForm->addRow(QString(), func_NewLabel(pg_depositOut, "lbl_depositOutMinDepositPrice",
                                           QStringLiteral("최저 잔액을 제외한 금액을 출금 할 수 있습니다.")));
  outForm->addRow(QStringLiteral("은행"), edt_depositOutBankName);
  outForm->addRow(QStringLiteral("계좌번호"), edt_depositOutAccountNo);
  outForm->addRow(QStringLiteral("예금주"), edt_depositOutAccountOwner);
  outForm->addRow(QStringLiteral("출금 금액"), edt_depositOutPrice);
  outForm->addRow(QStringLiteral("예치금 비밀번호"), edt_depositOutPwd);
  outForm->addRow(QStringLiteral("OTP 인증번호"), edt_depositOutOtpVerificationNo);
  outForm->addRow(edt_depositOutKindCode);
  outForm->addRow(edt_depositOutUserNo);

  // Move page.
  pg_depositMove = new QWidget;
  pg_depositMove->setObjectName(QStringLiteral("pg_depositMove"));
  QWidget* m = pg_depositMove;
  edt_depositMoveOutKindCode = func_NewHiddenLineEdit(m, "edt_depositMoveOutKindCode");
  edt_depositMoveOutUserNo = func_NewHiddenLineEdit(m, "edt_depositMoveOutUserNo");
  edt_depositMoveInKindCode = func_NewHiddenLineEdit(m, "edt_depositMoveInKindCode");
  edt_depositMoveInUserNo = func_NewHiddenLineEdit(m, "edt_depositMoveInUserNo");
  edt_depositMoveOutName = func_NewReadOnlyLineEdit(m, "edt_depositMoveOutName");
  edt_depositMoveOutTotalPrice = func_NewReadOnlyLineEdit(m, "edt_depositMoveOutTotalPrice");
  edt_depositMoveInName = func_NewReadOnlyLineEdit(m, "edt_depositMoveInName");
  edt_depositMoveInTotalPrice = func_NewReadOnlyLineEdit(m, "edt_depositMoveInTotalPrice");
  btn_depositMoveOutChange = func_NewButton(m, "btn_depositMoveOutChange", QStringLiteral("변 경"), 26);
  btn_depositMoveInChange = func_NewButton(m, "btn_depositMoveInChange", QStringLiteral("변 경"), 26);
  edt_depositMoveOutPrice = newAmount(m, "edt_depositMoveOutPrice");
  edt_depositMoveMemo = func_NewLineEdit(m, "edt_depositMoveMemo");
  edt_depositMoveMemo->setPlaceholderText(QStringLiteral("메모"));
  edt_depositMovePwd = newPassword(m, "edt_depositMovePwd");
  edt_depositMoveOtpVerificationNo = newOtp(m, "edt_depositMoveOtpVerificationNo");
  cb_quarterYn = new QCheckBox(QStringLiteral("사업본사로 이동"), m);
  cb_quarterYn->setObjectName(QStringLiteral("cb_quarterYn"));
  cb_quarterYn->hide();
  const auto withButton = [m](QLineEdit* edit, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    return row;
  };
  auto* moveForm = new QFormLayout(m);
  moveForm->setContentsMargins(16, 16, 16, 16);
  moveForm->setVerticalSpacing(10);
  moveForm->addRow(QStringLiteral("출금 사용자"), withButton(edt_depositMoveOutName, btn_depositMoveOutChange));
  moveForm->addRow(QStringLiteral("출금 회원 예치금 잔액"), edt_depositMoveOutTotalPrice);
  moveForm->addRow(QStringLiteral("입금 사용자"), withButton(edt_depositMoveInName, btn_depositMoveInChange));
  moveForm->addRow(QStringLiteral("입금 회원 예치금 잔액"), edt_depositMoveInTotalPrice);
  moveForm->addRow(QString(), cb_quarterYn);
  moveForm->addRow(QStringLiteral("출금 금액"), edt_depositMoveOutPrice);
  moveForm->addRow(QStringLiteral("메모"), edt_depositMoveMemo);
  moveForm->addRow(QStringLiteral("예치금 비밀번호"), edt_depositMovePwd);
  moveForm->addRow(QStringLiteral("OTP 인증번호"), edt_depositMoveOtpVerificationNo);
  for (QLineEdit* hidden : {edt_depositMoveOutKindCode, edt_depositMoveOutUserNo, edt_depositMoveInKindCode,
                            edt_depositMoveInUserNo})
    moveForm->addRow(hidden);

  // The order of these two calls fixes the page indexes that proc_Init uses: 0 for the withdrawal
  // and 1 for the move.
  pgr_deposit->addTab(pg_depositOut, QStringLiteral("예치금 출금"));
  pgr_deposit->addTab(pg_depositMove, QStringLiteral("예치금 이동"));

  // Bottom bar.
  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(8);
  spb_progress->hide();
  pnl_depositMoveChange = new QWidget(this);
  pnl_depositMoveChange->setObjectName(QStringLiteral("pnl_depositMoveChange"));
  btn_depositMoveChange = func_NewButton(pnl_depositMoveChange, "btn_depositMoveChange", QStringLiteral("출.입 전환"), 30);
  (new QHBoxLayout(pnl_depositMoveChange))->addWidget(btn_depositMoveChange);
  pnl_depositMoveChange->layout()->setContentsMargins(0, 0, 0, 0);
  pnl_depositMoveChange->hide();
  pnl_save = new QWidget(this);
  pnl_save->setObjectName(QStringLiteral("pnl_save"));
  btn_save = func_NewButton(pnl_save, "btn_save", QStringLiteral("입 력"), 30);
  (new QHBoxLayout(pnl_save))->addWidget(btn_save);
  pnl_save->layout()->setContentsMargins(0, 0, 0, 0);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pnl_depositMoveChange);
  buttons->addStretch(1);
  buttons->addWidget(pnl_save);
  buttons->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(pgr_deposit, 1);
  layout->addWidget(spb_progress);
  layout->addLayout(buttons);

  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(100);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  // Return and Enter in these six fields go through eventFilter. The memo is not in the list, so
  // there the keys keep their ordinary handling.
  for (QWidget* w : std::initializer_list<QWidget*>{edt_depositOutPrice, edt_depositOutPwd,
                                                    edt_depositOutOtpVerificationNo, edt_depositMoveOutPrice,
                                                    edt_depositMovePwd, edt_depositMoveOtpVerificationNo})
    w->installEventFilter(this);
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  // Both turns get the same bar, timer and counter. This has to come after those widgets and
  // btn_close are created, because the pointers are handed over as they are at this moment.
  for (TRequestTurn* turn : {&m_lookupTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  // Goes through the overridden reject(), which Escape also calls in a QDialog, so both ways out
  // meet the same question and the same clearing of secrets.
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  connect(btn_depositMoveChange, &QPushButton::clicked, this, [this] { btn_depositMoveChangeClick(); });
  connect(btn_depositMoveOutChange, &QPushButton::clicked, this, [this] { btn_depositMoveOutChangeClick(); });
  connect(btn_depositMoveInChange, &QPushButton::clicked, this, [this] { btn_depositMoveInChangeClick(); });
  // The clicked signal is used and not toggled, so only a user's click runs the handler; checking
  // the box from code would not touch the move-in fields.
  connect(cb_quarterYn, &QCheckBox::clicked, this, [this] { cb_quarterYnClick(); });

  // FormCreate
  resize(520, 640);
  proc_SetFormTag(btn_close, -1);
}

// Turns Return and Enter into a step to the next field. Returning true swallows the key, so it
// cannot reach the dialog and press a default button halfway through the input.
bool TDepositF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TDepositF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can get several show events, for example after being hidden. Only the first may start
  // FormShow, since that resets the form and would wipe what the user has typed.
  if (m_shown) return;
  m_shown = true;
  // After the modal loop runs, so that the window may close itself.
  QTimer::singleShot(0, this, [this] { FormShow(); });
}

// Decides the task from the tag, checks the right to it, resets the form and then asks for the
// members. The reset leaves the hidden kind and number fields alone, which is what lets the
// opener's values survive until they are read here.
void TDepositF::FormShow() {
  try {
    if (tag() == outTag) {
      FstrKindCode = depositOut;
    } else if (tag() == moveTag) {
      FstrKindCode = depositMove;
    } else {
      return proc_CloseItself(func_OpenerAlert(this, errAlert), taskTitle,
                              QStringLiteral("처리 업무가 구분되지 않았습니다."));
    }
    // Only the move needs the "MD" role. The test stands before the reset and the lookups, so a
    // user without it causes no request.
    if (FstrKindCode == depositMove && !loginStaff->roles.contains(QStringLiteral("MD")))
      return proc_CloseItself(func_OpenerAlert(this, errAlert), QStringLiteral("예치금이동"),
                              QStringLiteral("권한이 없습니다."));
    proc_Init(true);
    if (FstrKindCode == depositOut) {
      // proc_Init does not touch the three bank fields, so they are emptied here for the first
      // show.
      edt_depositOutBankName->clear();
      edt_depositOutAccountOwner->clear();
      edt_depositOutAccountNo->clear();
      const qint32 no = func_TextToInt(edt_depositOutUserNo->text());
      if (no == 0) {
        func_ShowMessageDialog(QStringLiteral("출 금"), 1, QStringLiteral("필수 정보가 없습니다."));
        reject();
        emit lookupsDone();
        return;
      }
      if (edt_depositOutKindCode->text().trimmed() == kindCompany) proc_GetCompanyDetail(no);
    } else {
      // Stores the opener's move-in kind and number before any answer arrives. The name and
      // balance saved now are still blank and "0"; proc_SetUIMember stores the side again once its
      // record is in.
      proc_KeepInSide();
      proc_GetMembers({{edt_depositMoveOutKindCode->text().trimmed(), func_TextToInt(edt_depositMoveOutUserNo->text())},
                       {edt_depositMoveInKindCode->text().trimmed(), func_TextToInt(edt_depositMoveInUserNo->text())}});
    }
    // Covers the case where no request was started, such as when both numbers are 0. With a lookup
    // out, proc_SetUIMembers emits the signal instead, so a listener is not told too early.
    if (!m_lookupTurn.out()) emit lookupsDone();
  } catch (const std::exception& e) {
    report("FormShow", e);
  }
}

// Has two uses. With false it only locks the form while a send is out and keeps what was typed;
// with true it empties the form, unlocks it and selects the page. Whoever calls it with false must
// undo the lock on each path that does not end in a call with true.
void TDepositF::proc_Init(bool reset) {
  try {
    if (!reset) {
      if (FstrKindCode == depositMove) pnl_depositMoveChange->hide();
      pnl_save->setEnabled(false);
      return;
    }
    edt_depositOutTotalPrice->setText(QStringLiteral("0"));
    edt_depositOutMinDepositPrice->setText(QStringLiteral("0"));
    edt_depositOutPrice->setValue(0);
    edt_depositMoveOutName->clear();
    edt_depositMoveOutTotalPrice->setText(QStringLiteral("0"));
    edt_depositMoveOutPrice->setValue(0);
    edt_depositMoveInName->clear();
    edt_depositMoveInTotalPrice->setText(QStringLiteral("0"));
    edt_depositMoveMemo->clear();
    // Clears the password and OTP of both pages, whichever is showing, so a finished send leaves
    // neither behind.
    proc_ClearSecrets();
    pnl_depositMoveChange->hide();
    pnl_save->setEnabled(true);
    if (FstrKindCode == depositOut) {
      pgr_deposit->setCurrentIndex(0);
    } else if (FstrKindCode == depositMove) {
      pgr_deposit->setCurrentIndex(1);
      pnl_depositMoveChange->show();
    }
    // The kind code is compared in upper case, so "h" counts as "H". The box appears for companies
    // of other kinds than "H" and "Q", and it sits on the move page, so it is not seen during a
    // withdrawal.
    const QString kind = loginStaff->company.kindCode.toUpper();
    cb_quarterYn->setVisible(kind != u"H" && kind != u"Q");
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TDepositF::proc_ClearSecrets() {
  for (QLineEdit* e : {edt_depositOutPwd, edt_depositOutOtpVerificationNo, edt_depositMovePwd,
                       edt_depositMoveOtpVerificationNo})
    e->clear();
}

void TDepositF::proc_GetCompanyDetail(qint32 no) { proc_GetMembers({{kindCompany, no}}); }

// Asks for the records of the given members as one turn. The first callback runs off the window's
// thread, so it works on its own copy of the list and fills only the result object; widgets are
// touched in the second callback alone.
void TDepositF::proc_GetMembers(const QList<std::pair<QString, qint32>>& members) {
  QList<std::pair<QString, qint32>> asked;
  // Pairs with number 0 or an unknown kind are dropped without a message. Of {"company", 12} and
  // {"shop", 0} only the company is asked for.
  for (const auto& [kind, no] : members)
    if (no != 0 && (kind == kindCompany || kind == kindShop || kind == kindStaff)) asked.append({kind, no});
  // With nothing to ask the turn stays idle, which is the state FormShow tests before it emits the
  // signal itself.
  if (asked.isEmpty()) return;
  RequestRunner::proc_RunTurn<TLookups>(
      this, m_lookupTurn, {formName, "proc_GetMembers"},
      [asked](TLookups& lookups) {
        // A member found, or the text of its kind's refusal.
        const auto add = [&lookups](const THeader& header, const TMember& member, const char* refusal) {
          const bool found = ServiceFrame::func_IsOk(header);
          // Exactly one half of the pair carries meaning: a found member goes with an empty text,
          // a refused one with an empty member. Readers test the text and not the member.
          lookups.members.append({found ? member : TMember(), found ? QString() : QString::fromUtf8(refusal)});
        };
        for (const auto& [kind, no] : asked) {
          // The three services answer with different types, so each branch copies its reply into
          // the same eight fields of TMember. The loop does not stop at a refusal; later members
          // are still asked for, and the refusal is dealt with when the results are shown.
          if (kind == kindCompany) {
            TCompanyInfoRequest request;
            request.header.serviceCode = QStringLiteral("COMPANY_INFO_REQUEST");
            request.body.no = no;
            TCompanyInfoResponse r;
            ServiceFrame::func_Guard({formName, "proc_GetCompanyDetail"},
                                     [&] { CompanyService::proc_GetRestCompanyInfo(request, r); });
            const TCompanyDetailDto& c = r.body;
            add(r.header, {kindCompany, c.no, c.name, c.deposit.totalPrice, c.bankCode, c.bankAccountNo,
                           c.bankAccountOwner, c.setting.minDepositPrice},
                "업체정보 조회 실패");
          } else if (kind == kindShop) {
            TShopDetailReply r;
            ServiceFrame::func_Guard({formName, "proc_GetShopDetail"}, [&] { ShopService::proc_GetRestShopDetail(no, r); });
            const TShopDetailDto& d = r.shop;
            add(r.header, {kindShop, d.no, d.name, d.deposit.totalPrice, d.bankCode, d.bankAccountNo,
                           d.bankAccountOwner, d.setting.minDepositPrice},
                "매장정보 조회 실패");
          } else {
            // Only "staff" can reach this branch, because the list was filtered to the three known
            // kinds before the turn began.
            TStaffDetailPacketDto r;
            ServiceFrame::func_Guard({formName, "proc_GetStaffDetail"}, [&] { StaffService::proc_GetRestStaffDetail(no, r); });
            const TStaffDetailDto& d = r.body;
            add(r.header, {kindStaff, d.no, d.name, d.deposit.totalPrice, d.bankCode, d.bankAccountNo,
                           d.bankAccountOwner, d.setting.minDepositPrice},
                "직원정보 조회 실패");
          }
        }
      },
      [this](const TLookups& lookups) { proc_SetUIMembers(lookups); });
}

void TDepositF::proc_SetUIMembers(const TLookups& lookups) {
  // Emitted first, before an alert can open or a refusal can close the window, so listeners hear
  // of the answers in either case.
  emit lookupsDone();
  for (const auto& [member, refusal] : lookups.members) {
    // Stops at the first refusal. Members ahead of it in the list are already on the page by then,
    // but the window closes anyway.
    if (!refusal.isEmpty()) return proc_LookupRefused(refusal);
    proc_SetUIMember(member);
  }
}

void TDepositF::proc_LookupRefused(const QString& text) {
  proc_CloseItself(func_OpenerAlert(this, errAlert), taskTitle, text);
}

void TDepositF::proc_CloseItself(AlertWindow* alert, const QString& title, const QString& text) {
  // The tag has to be set before reject(), which hands this button to the close check. It also
  // tells the opener that the window ended by itself and not through an answer.
  proc_SetFormTag(btn_close, closedByItself);
  proc_ShowAlert(alert, title, text);
  reject();
}

// Puts one record on the page that is showing. For a withdrawal it goes straight into the fields;
// for a move the record has to find its side first by comparison with the hidden fields.
void TDepositF::proc_SetUIMember(const TMember& member) {
  try {
    const QString balance = balanceText(member.totalPrice);
    if (FstrKindCode == depositOut) {
      edt_depositOutBankName->setText(BankService::func_GetDbBankName(member.bankCode));
      edt_depositOutAccountOwner->setText(member.bankAccountOwner);
      edt_depositOutAccountNo->setText(member.bankAccountNo);
      edt_depositOutTotalPrice->setText(balance);
      edt_depositOutMinDepositPrice->setText(balanceText(member.minDepositPrice));
      edt_depositOutPrice->setFocus();
      return;
    }
    if (FstrKindCode != depositMove) return;
    // A company is matched by its number too; a shop or a rider by its kind only.
    const auto matches = [&](QLineEdit* kind, QLineEdit* no) {
      // With company 12 paying and company 30 receiving, the record of 30 has the right kind for
      // the out side but the wrong number, so it falls through to the in side.
      return kind->text().trimmed() == member.kind &&
             (member.kind != kindCompany || func_TextToInt(no->text()) == member.no);
    };
    // The out side is tried first and the in side only if that fails, so one record fills at most
    // one side. A record that fits neither changes no name or balance.
    if (matches(edt_depositMoveOutKindCode, edt_depositMoveOutUserNo)) {
      edt_depositMoveOutName->setText(member.name);
      edt_depositMoveOutTotalPrice->setText(balance);
      // A newly loaded payer brings a new balance, so an amount typed against the earlier one is
      // dropped.
      edt_depositMoveOutPrice->setValue(0);
    } else if (matches(edt_depositMoveInKindCode, edt_depositMoveInUserNo)) {
      edt_depositMoveInName->setText(member.name);
      edt_depositMoveInTotalPrice->setText(balance);
      // While the box is checked the record shown is the headquarters company, and the hints still
      // hold the side it replaced. Storing now would overwrite that side, and clearing the box
      // could not bring it back.
      if (!cb_quarterYn->isChecked()) proc_KeepInSide();
    }
    edt_depositMoveOutPrice->setFocus();
  } catch (const std::exception& e) {
    report("proc_SetUIMember", e);
  }
}

// Uses the tooltips as storage for the move-in side. cb_quarterYnClick copies the same four fields
// back, so a field added to one list must be added to the other.
void TDepositF::proc_KeepInSide() {
  for (QLineEdit* e : {edt_depositMoveInKindCode, edt_depositMoveInUserNo, edt_depositMoveInName,
                       edt_depositMoveInTotalPrice})
    e->setToolTip(e->text());
}

void TDepositF::btn_saveClick() {
  if (FstrKindCode == depositOut) proc_DepositOutPrice();
  if (FstrKindCode == depositMove) proc_DepositMovePrice();
}

// Builds the request, checks it, asks for consent and only then locks the form and starts the
// turn. Each early return before the lock leaves the form usable and sends nothing.
void TDepositF::proc_DepositOutPrice() {
  try {
    TDepositOutDto request;
    const QString kind = edt_depositOutKindCode->text().trimmed();
    // Has to come before setByKind, which would leave all three member keys unset for an unknown
    // kind.
    if (kind != kindCompany && kind != kindStaff && kind != kindShop)
      return proc_ShowAlert(errAlert, outTitle, QStringLiteral("출금 회원이 없습니다."));
    setByKind(kind, func_TextToInt(edt_depositOutUserNo->text()), request.companyNo, request.staffNo, request.shopNo);
    request.price = amountOf(edt_depositOutPrice);
    request.depositPwd = edt_depositOutPwd->text().trimmed();
    request.otpVerificationNo = func_TextToInt(edt_depositOutOtpVerificationNo->text());
    const QString refusal =
        secretsRefusal(request.depositPwd, edt_depositOutOtpVerificationNo->text(), request.price);
    if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, outTitle, refusal);
    // Small amounts need a second consent: exactly 10,000 asks, 10,001 does not. The ordinary
    // question follows in both cases.
    if (request.price <= 10000 &&
        func_ShowMessageDialog(outTitle, 4, QStringLiteral("출금액이 10,000원 이하입니다. 출금하시겠습니까?")) != dialogOk)
      return;
    const QString question = edt_depositOutBankName->text() + u' ' + edt_depositOutAccountNo->text() + u' ' +
                             edt_depositOutAccountOwner->text() + QStringLiteral("님의 계좌로 ") + u'\n' +
                             func_FloatToMoneyText(request.price) + QStringLiteral("원 출금 하시겠습니까?");
    if (func_ShowMessageDialog(outTitle, 4, question) != dialogOk) return;

    // Locks only after the last question, so refusing it needs no unlocking. Disabling the panel
    // also disables the button in it, which keeps a second click from sending the withdrawal
    // twice.
    proc_Init(false);
    using TOutcome = TDepositOutcome<TDepositOutPacketDto>;
    RequestRunner::proc_RunTurn<TOutcome>(
        this, m_saveTurn, {formName, "proc_DepositOutPrice"},
        [request](TOutcome& outcome) {
          DepositService::proc_GetRestDepositOut(request, outcome.response);
          outcome.failed = false;
        },
        [this](const TOutcome& outcome) {
          // No usable answer came, so the close button's tag is left as it was. The typed values
          // stay too, and only the lock is lifted.
          if (outcome.failed) {
            pnl_save->setEnabled(true);
            return proc_ShowAlert(errAlert, QStringLiteral("처리실패"), QStringLiteral("출금 실패하였습니다."));
          }
          // Set before the result is judged, so the opener also sees the code of an answer that
          // refused the withdrawal.
          proc_SetFormTag(btn_close, markerOf(outcome.response.header));
          if (!ServiceFrame::func_IsOk(outcome.response.header)) {
            pnl_save->setEnabled(true);
            return proc_ShowAlert(errAlert, outTitle, func_ResultText(outcome.response.header));
          }
          proc_ShowAlert(Alert, outTitle, QStringLiteral("출금되었습니다."));
          // The reset unlocks the form and sets the balance to "0", so the fresh lookup has to
          // come after it. The hidden kind and number are not reset and still name the member.
          proc_Init(true);
          if (edt_depositOutKindCode->text().trimmed() == kindCompany)
            proc_GetCompanyDetail(func_TextToInt(edt_depositOutUserNo->text()));
        });
  } catch (const std::exception& e) {
    // Reached when something throws on the window's side, such as while building the request; a
    // service call that fails inside the job arrives as outcome.failed.
    report("proc_DepositOutPrice", e);
    pnl_save->setEnabled(true);
    proc_ShowAlert(errAlert, QStringLiteral("처리실패"), QStringLiteral("출금 실패하였습니다."));
  }
}

void TDepositF::proc_DepositMovePrice() {
  try {
    const QString outKind = edt_depositMoveOutKindCode->text().trimmed();
    const QString inKind = edt_depositMoveInKindCode->text().trimmed();
    // Kind and number must both be equal: company 12 and staff 12 are different members. Two empty
    // sides also count as equal and get this message, not the one about a missing member.
    if (outKind == inKind && edt_depositMoveOutUserNo->text().trimmed() == edt_depositMoveInUserNo->text().trimmed())
      return proc_ShowAlert(errAlert, moveTitle, QStringLiteral("출금, 입금 회원이 같습니다."));
    TDepositMoveRequest request;
    request.header.serviceCode = QStringLiteral("DEPOSIT_MOVE_REQUEST");
    TDepositMoveForm& f = request.body;
    setByKind(outKind, func_TextToInt(edt_depositMoveOutUserNo->text()), f.fromCompanyNo, f.fromStaffNo, f.fromShopNo);
    setByKind(inKind, func_TextToInt(edt_depositMoveInUserNo->text()), f.toCompanyNo, f.toStaffNo, f.toShopNo);
    // setByKind fills at most one key per side, so with the other keys at zero the sum is that
    // member's number, and 0 means the side has no usable kind or number.
    if (f.fromCompanyNo + f.fromStaffNo + f.fromShopNo == 0 || f.toCompanyNo + f.toStaffNo + f.toShopNo == 0)
      return proc_ShowAlert(errAlert, moveTitle, QStringLiteral("출금 또는 입금 회원이 없습니다."));
    // The balance is read back from the page with its decimals, so "1,234,500.5" becomes
    // 1234500.5. It serves the comparison below and also travels with the request.
    f.fromTotalPrice = func_TextToDouble(edt_depositMoveOutTotalPrice->text(), 10);
    f.memo = edt_depositMoveMemo->text().trimmed();
    f.price = amountOf(edt_depositMoveOutPrice);
    f.depositPwd = edt_depositMovePwd->text().trimmed();
    f.otpVerificationNo = func_TextToInt(edt_depositMoveOtpVerificationNo->text());
    QString refusal = secretsRefusal(f.depositPwd, edt_depositMoveOtpVerificationNo->text(), f.price);
    // Tested only when the other checks passed, so their messages come first. Moving the whole
    // balance is allowed: with 5,000 there, 5,000 passes and 5,001 is refused.
    if (refusal.isEmpty() && f.price > f.fromTotalPrice) refusal = QStringLiteral("출금 금액이 잔액보다 많습니다.");
    if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, moveTitle, refusal);
    const QString question = edt_depositMoveOutName->text() + QStringLiteral("님의 계좌에서 ") +
                             edt_depositMoveInName->text() + QStringLiteral("님의 계좌로 ") + u'\n' +
                             func_FloatToMoneyText(f.price) + QStringLiteral("원 이동 하시겠습니까?");
    if (func_ShowMessageDialog(moveTitle, 4, question) != dialogOk) return;

    // For a move this also hides the swap button, so the sides on the page stay those of the
    // request. The failure paths below therefore have to bring back two things, the swap button
    // and the save panel.
    proc_Init(false);
    using TOutcome = TDepositOutcome<TDepositMoveResponse>;
    RequestRunner::proc_RunTurn<TOutcome>(
        this, m_saveTurn, {formName, "proc_DepositMovePrice"},
        [request](TOutcome& outcome) {
          DepositService::proc_GetRestDepositMove(request, outcome.response);
          outcome.failed = false;
        },
        [this](const TOutcome& outcome) {
          const TDepositMoveResponse& response = outcome.response;
          if (outcome.failed) {
            pnl_depositMoveChange->show();
            pnl_save->setEnabled(true);
            return proc_ShowAlert(errAlert, QStringLiteral("처리실패"), QStringLiteral("출금 실패하였습니다."));
          }
          proc_SetFormTag(btn_close, markerOf(response.header));
          if (!ServiceFrame::func_IsOk(response.header)) {
            pnl_depositMoveChange->show();
            pnl_save->setEnabled(true);
            return proc_ShowAlert(errAlert, moveTitle, func_ResultText(response.header));
          }
          // The alert is obtained through func_OpenerAlert and not taken directly from this
          // window, because the window closes right after it.
          proc_ShowAlert(func_OpenerAlert(this, Alert, QStringLiteral("Alert")), moveTitle,
                         QStringLiteral("완료되었습니다."));
          // accept() does not pass through reject(), so this reset is what clears the password and
          // OTP before a successful close. No closing question is asked on this path.
          proc_Init(true);
          accept();
        });
  } catch (const std::exception& e) {
    report("proc_DepositMovePrice", e);
    pnl_depositMoveChange->show();
    pnl_save->setEnabled(true);
    proc_ShowAlert(errAlert, QStringLiteral("처리실패"), QStringLiteral("출금 실패하였습니다."));
  }
}

void TDepositF::btn_depositMoveChangeClick() { proc_DepositMoveChange(); }

// Exchanges payer and receiver using only what is on the page. The balances travel with their
// members, so no new lookup is needed.
void TDepositF::proc_DepositMoveChange() {
  try {
    struct TSide {
      QString kind;
      qint32 no = 0;
      QString name;
      double balance = 0;
    };
    const auto read = [](QLineEdit* kind, QLineEdit* no, QLineEdit* name, QLineEdit* balance) {
      return TSide{kind->text().trimmed(), func_TextToInt(no->text()), name->text().trimmed(),
                   func_TextToDouble(balance->text(), 10)};
    };
    const auto write = [](const TSide& s, QLineEdit* kind, QLineEdit* no, QLineEdit* name, QLineEdit* balance) {
      kind->setText(s.kind);
      no->setText(noText(s.no));
      name->setText(s.name);
      balance->setText(balanceText(s.balance));
    };
    // Both sides are read completely before either is written; otherwise the first write would
    // destroy the values the second one needs.
    const TSide out = read(edt_depositMoveOutKindCode, edt_depositMoveOutUserNo, edt_depositMoveOutName,
                           edt_depositMoveOutTotalPrice);
    const TSide in = read(edt_depositMoveInKindCode, edt_depositMoveInUserNo, edt_depositMoveInName,
                          edt_depositMoveInTotalPrice);
    // Returns only if both sides are empty. With company 12 on the out side and nothing on the in
    // side the swap goes ahead, leaving the out side empty and 12 as the receiver.
    if (out.no == 0 && in.no == 0 && out.name.isEmpty() && in.name.isEmpty()) return;
    write(in, edt_depositMoveOutKindCode, edt_depositMoveOutUserNo, edt_depositMoveOutName,
          edt_depositMoveOutTotalPrice);
    write(out, edt_depositMoveInKindCode, edt_depositMoveInUserNo, edt_depositMoveInName, edt_depositMoveInTotalPrice);
    // The stored side must follow the swap, or clearing the headquarters box later would bring
    // back the former receiver.
    proc_KeepInSide();
  } catch (const std::exception& e) {
    report("proc_DepositMoveChange", e);
  }
}

void TDepositF::btn_depositMoveOutChangeClick() {
  // The picker follows the kind already on this side, so a company can be changed only for another
  // company. The tag tells the picker which side it serves; with an unknown kind no picker opens
  // and only the focus moves.
  proc_OpenPicker(edt_depositMoveOutKindCode->text().trimmed(), this, pickOutTag);
  edt_depositMoveOutPrice->setFocus();
}

void TDepositF::btn_depositMoveInChangeClick() {
  proc_OpenPicker(edt_depositMoveInKindCode->text().trimmed(), this, pickInTag);
  edt_depositMoveMemo->setFocus();
}

// Checking the box replaces the receiver with the headquarters company of the logged-in user's
// company, and clearing it restores the earlier one. proc_KeepInSide is deliberately absent here,
// since the hints must keep the side being replaced.
void TDepositF::cb_quarterYnClick() {
  try {
    if (cb_quarterYn->isChecked()) {
      const TCompanyBusinessDto quarter = loginStaff->company.quarter;
      edt_depositMoveInKindCode->setText(kindCompany);
      edt_depositMoveInUserNo->setText(QString::number(quarter.no));
      edt_depositMoveInName->setText(quarter.name);
      // A placeholder until the lookup brings the real balance. Without a positive number no
      // lookup starts and it stays; if the number is 0, proc_DepositMovePrice refuses the move for
      // lack of a receiver.
      edt_depositMoveInTotalPrice->setText(QStringLiteral("0"));
      if (quarter.no > 0) proc_GetCompanyDetail(quarter.no);
      return;
    }
    // The hints hold the texts as they were shown, with the balance already formatted, so they are
    // copied back as they are and no request is made.
    for (QLineEdit* e : {edt_depositMoveInKindCode, edt_depositMoveInUserNo, edt_depositMoveInName,
                         edt_depositMoveInTotalPrice})
      e->setText(e->toolTip());
  } catch (const std::exception& e) {
    report("cb_quarterYnClick", e);
  }
}

void TDepositF::reject() {
  // Returning without calling the base class keeps the window open. The secrets are cleared only
  // after the close is agreed, so a user who decides to stay does not have to type them again.
  if (!func_MayCloseUnchanged(btn_close, QStringLiteral("처리된 정보가 없습니다. 종료하시겠습니까?"))) return;
  proc_ClearSecrets();
  QDialog::reject();
}

void TDepositF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }
