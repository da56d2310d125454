/*
 * Shows one of two bank account pages and, for the withdrawal account, sends the changed data to
 * the bank service. The opener's Tag becomes FstrKindCode when the window is shown, and that
 * string then decides which page appears, which boxes are filled and whether the button saves. The
 * load and the save each run on a worker and come back to the window through m_turn, whose turn
 * number lets a late answer be recognised and ignored. Tag and owner fields therefore have to be
 * set before the window is shown. A finished save or a failed load closes the window through
 * proc_CloseWindow, which asks nothing.
 */
#include "app/BankSettingFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/BankService.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"
#include "widgets/MessageDialog.h"

namespace {

constexpr int kFormHeight = 560;
constexpr int kFieldHeight = 30;

const QString kBankTitle = QStringLiteral("계좌변경");

// The common minimum height keeps the text boxes level with the combos from codeCombo.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& hint) {
  QLineEdit* edit = func_NewLineEdit(parent, name, hint);
  edit->setMinimumHeight(kFieldHeight);
  return edit;
}

ColumnComboBox* codeCombo(QWidget* parent, const char* name) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setMinimumHeight(kFieldHeight);
  return combo;
}


// Column 0 holds the codes. A code the combo does not list leaves the present selection as it is
// and raises nothing, so the combo has to be filled before this is called.
void selectCode(ColumnComboBox* combo, const QString& code) {
  const int index = combo->findColumnText(0, code);
  if (index >= 0) combo->setItemIndex(index);
}

// A decimal number as plain text: 10000 gives "10000", 0.5 "0.5".
QString decimalText(double value) { return QString::number(value, 'g', 15); }

// The owner number of edt_bankNo: its digits as a number; 0 when there are
// none or they do not fit.
qint32 ownerNumber(const QString& text) {
  // Signs and separators drop out before the conversion, so "12-34" is read as 1234.
  const QString digits = func_DigitsText(text);
  bool ok = false;
  const qint64 value = digits.toLongLong(&ok);
  // The upper bound is tested on the 64-bit value before the cast: 2147483647 is kept, while
  // 2147483648 gives 0 instead of wrapping to a negative number.
  return ok && value > 0 && value <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(value) : 0;
}

// What the save came to.
enum class TSaveStep { Failed, HolderRefused, HolderDiffers, EditRefused, Saved };

// Carries the result from the worker to the window. The step starts as Failed, so only a path that
// ran to a decision can report something else. The header is filled for HolderRefused, EditRefused
// and Saved, and stays at its default for the other two.
struct TSaveOutcome {
  TSaveStep step = TSaveStep::Failed;
  THeader header;
};

// Carries the company data or the error text from the worker to the window. The response may be
// read only when ok is true.
struct TLoadOutcome {
  bool ok = false;
  QString error;
  TCompanyInfoResponse response;
};

}  // namespace

// Builds both pages whatever the Tag will be, because the opener sets the Tag after construction.
// Nothing is requested here; the load starts with the first show event.
TBankSettingF::TBankSettingF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("계좌관리"));

  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));

  pgr_bankSetting = new QTabWidget(this);
  pgr_bankSetting->setObjectName(QStringLiteral("pgr_bankSetting"));

  // The withdrawal account.
  pg_bank = new QWidget(pgr_bankSetting);
  pg_bank->setObjectName(QStringLiteral("pg_bank"));
  lb_bankInfo1 = func_NewLabel(pg_bank, "lb_bankInfo1", QStringLiteral("입금은행, 예금주명, 계좌번호를  입력하세요."));
  lb_bankInfo2 = func_NewLabel(pg_bank, "lb_bankInfo2", QStringLiteral("출금계좌를 변경하는 경우 OTP 인증이 필요합니다."));
  lb_bankInfo3 = func_NewLabel(pg_bank, "lb_bankInfo3",
                           QStringLiteral("OTP 설정을 하지 않은 경우 OTP 설정 메뉴를 이용하여 OTP 설정 후 사용하기 바랍니다."));
  edt_bankKindCode = lineEdit(pg_bank, "edt_bankKindCode", QStringLiteral("구분(company, staff, shop)"));
  edt_bankNo = lineEdit(pg_bank, "edt_bankNo", QStringLiteral("사용자번호"));
  // The opener names the owner; the user cannot point the change elsewhere.
  proc_SetReadOnlyGrey(edt_bankKindCode, true);
  proc_SetReadOnlyGrey(edt_bankNo, true);
  edt_bankKindCode->setFocusPolicy(Qt::NoFocus);
  edt_bankNo->setFocusPolicy(Qt::NoFocus);
  // They hold the owner's code and number; the manager reads them as words.
  edt_bankKindCode->hide();
  edt_bankNo->hide();
  lb_bankOwner = func_NewLabel(pg_bank, "lb_bankOwner", QString());
  // Rebuilds the owner line from both hidden boxes each time. A kind other than the three known
  // ones is shown as it stands, and the line stays empty while both boxes are empty.
  const auto showOwner = [this] {
    const QString kind = edt_bankKindCode->text();
    const QString label = kind == QLatin1String("company") ? QStringLiteral("업체")
                          : kind == QLatin1String("staff") ? QStringLiteral("직원")
                          : kind == QLatin1String("shop")  ? QStringLiteral("매장")
                                                           : kind;
    lb_bankOwner->setText(label.isEmpty() && edt_bankNo->text().isEmpty()
                              ? QString()
                              : QStringLiteral("구분: %1    사용자번호: %2").arg(label, edt_bankNo->text()));
  };
  // QLineEdit sends textChanged for setText too, so the line follows the opener's assignments
  // although the user cannot type here. Setting kind and number one after the other simply
  // rebuilds it twice, in either order.
  connect(edt_bankKindCode, &QLineEdit::textChanged, this, showOwner);
  connect(edt_bankNo, &QLineEdit::textChanged, this, showOwner);
  ccbb_bankCode = codeCombo(pg_bank, "ccbb_bankCode");
  edt_bankAccountOwner = lineEdit(pg_bank, "edt_bankAccountOwner", QStringLiteral("예금주명"));
  edt_bankAccountNo = lineEdit(pg_bank, "edt_bankAccountNo", QStringLiteral("계좌번호"));
  edt_bankOtpCode = lineEdit(pg_bank, "edt_bankOtpCode", QStringLiteral("OTP 인증번호"));
  // Nine digits are the most that proc_SaveBank accepts, and the largest such number, 999999999,
  // still fits the int it is converted to.
  proc_SetDigitsOnly(edt_bankOtpCode, 9);

  auto* bankLayout = new QVBoxLayout(pg_bank);
  bankLayout->setContentsMargins(16, 16, 16, 16);
  bankLayout->setSpacing(8);
  auto* ownerRow = new QHBoxLayout;
  ownerRow->addWidget(lb_bankOwner, 1);
  ownerRow->addWidget(edt_bankKindCode, 1);
  ownerRow->addWidget(edt_bankNo, 1);
  bankLayout->addLayout(ownerRow);
  bankLayout->addSpacing(8);
  // The casts give the braced list a single element type; without them the loop could not deduce
  // one from a mix of combo and line edit pointers.
  for (QWidget* w : {static_cast<QWidget*>(ccbb_bankCode), static_cast<QWidget*>(edt_bankAccountOwner),
                     static_cast<QWidget*>(edt_bankAccountNo), static_cast<QWidget*>(edt_bankOtpCode)})
    bankLayout->addWidget(w);
  bankLayout->addSpacing(16);
  for (QLabel* l : {lb_bankInfo1, lb_bankInfo2, lb_bankInfo3}) bankLayout->addWidget(l);
  bankLayout->addStretch(1);

  // The virtual deposit account, shown only.
  pg_vbank = new QWidget(pgr_bankSetting);
  pg_vbank->setObjectName(QStringLiteral("pg_vbank"));
  lb_vbankInfo1 = func_NewLabel(pg_vbank, "lb_vbankInfo1", QStringLiteral("입금계좌 변경은 관리업체에게 문의하세요."));
  lb_vbankInfo2 = func_NewLabel(
      pg_vbank, "lb_vbankInfo2",
      QStringLiteral("최저 잔액 0원 초과설정시 출금 금액시 최저 잔액을 초과하는 금액만 출금 할 수 있습니다."));
  ccbb_vbankCode = codeCombo(pg_vbank, "ccbb_vbankCode");
  ccbb_vbankCode->setEnabled(false);
  edt_vbankAccountOwner = lineEdit(pg_vbank, "edt_vbankAccountOwner", QString());
  edt_vbankAccountNo = lineEdit(pg_vbank, "edt_vbankAccountNo", QString());
  // Whether this box can be edited depends on the user and the loaded company, so
  // proc_SetUICompany settles it and not the constructor.
  edt_vbankMinAmount = lineEdit(pg_vbank, "edt_vbankMinAmount", QStringLiteral("최저잔액"));
  edt_vbankKindCode = lineEdit(pg_vbank, "edt_vbankKindCode", QString());
  edt_vbankNo = lineEdit(pg_vbank, "edt_vbankNo", QString());
  proc_SetReadOnlyGrey(edt_vbankAccountOwner, true);
  proc_SetReadOnlyGrey(edt_vbankAccountNo, true);

  auto* vbankLayout = new QVBoxLayout(pg_vbank);
  vbankLayout->setContentsMargins(16, 16, 16, 16);
  vbankLayout->setSpacing(8);
  for (QWidget* w : {static_cast<QWidget*>(ccbb_vbankCode), static_cast<QWidget*>(edt_vbankAccountOwner),
                     static_cast<QWidget*>(edt_vbankAccountNo), static_cast<QWidget*>(edt_vbankMinAmount),
                     static_cast<QWidget*>(edt_vbankKindCode), static_cast<QWidget*>(edt_vbankNo)})
    vbankLayout->addWidget(w);
  vbankLayout->addSpacing(16);
  for (QLabel* l : {lb_vbankInfo1, lb_vbankInfo2}) vbankLayout->addWidget(l);
  vbankLayout->addStretch(1);

  pgr_bankSetting->addTab(pg_bank, QStringLiteral("출금계좌"));
  pgr_bankSetting->addTab(pg_vbank, QStringLiteral("입금계좌"));

  lb_validation = new QLabel(this);
  lb_validation->setObjectName(QStringLiteral("lb_validation"));
  lb_validation->setTextFormat(Qt::PlainText);
  lb_validation->setWordWrap(true);

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(6);
  spb_progress->setRange(0, 100);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(100);
  connect(tm_progress, &QTimer::timeout, this, &TBankSettingF::tm_progressTimer);

  btn_save = new QPushButton(QStringLiteral("입 력"), this);
  btn_save->setObjectName(QStringLiteral("btn_save"));
  btn_close = new QPushButton(QStringLiteral("닫 기"), this);
  btn_close->setObjectName(QStringLiteral("btn_close"));
  for (QPushButton* b : {btn_save, btn_close}) {
    // In a QDialog an auto-default button is pressed by Enter from a line edit. Switching that off
    // keeps Enter in the OTP box from starting a save or closing the window.
    b->setAutoDefault(false);
    b->setMinimumSize(90, 34);
  }
  connect(btn_save, &QPushButton::clicked, this, &TBankSettingF::btn_saveClick);
  // close() on a visible QDialog leads to reject(), so this button passes the same question as Esc
  // or the title bar.
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  // The callback ties the progress bar and its timer to the turn, so load and save need no busy
  // handling of their own. The close button is named as the one that stays usable meanwhile.
  m_turn.setShow(this, {btn_close}, [this](bool on) { proc_SetRequestBusy(FTimeOut, spb_progress, tm_progress, on); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(pgr_bankSetting, 1);
  layout->addWidget(lb_validation);
  layout->addWidget(spb_progress);
  layout->addLayout(buttons);

  // FormCreate
  resize(420, kFormHeight);
  proc_SetFormTag(btn_close, -1);
  edt_vbankKindCode->hide();
  edt_vbankNo->hide();
  // Without the tab bar the user cannot change to the page that the Tag did not choose and that
  // was never filled.
  pgr_bankSetting->tabBar()->hide();
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored. They must not start the load again, as that would overwrite what the user has typed.
void TBankSettingF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

// Turns the Tag into the kind, prepares the page and requests the company. Failures before the
// request leave started false; failures on the worker or while filling the boxes arrive in the
// answer part. Both ways end in the same alert and a rejected close.
void TBankSettingF::FormShow() {
  const ServiceFrame::TRoutine routine{formName, "proc_Init"};
  const bool started = ServiceFrame::func_Guard(routine, [&] {
    const qint32 code = tag();
    if (code == purposeCodes._1021)
      FstrKindCode = QStringLiteral("bank");
    else if (code == purposeCodes._1022)
      FstrKindCode = QStringLiteral("vbank");
    else
      FstrKindCode.clear();

    // The combos have to be filled before the answer comes, because proc_SetUICompany selects
    // codes in them.
    proc_Init(true);

    TCompanyInfoRequest request;
    request.body.no = loginStaff->company.no;
    // The number is captured by the answer below, which does nothing when m_turn no longer
    // recognises it.
    const int turn = m_turn.next();
    ServiceWorker::proc_Run(
        this, {formName, "proc_Init"},
        [request] {
          // This part runs on the worker, so it works on a copy of the request and touches no
          // widget. Exceptions are turned into text here for the answer part to report.
          TLoadOutcome out;
          try {
            CompanyService::proc_GetRestCompanyInfo(request, out.response);
            out.ok = true;
          } catch (const std::exception& error) {
            out.error = ServiceFrame::func_ExceptionText(error);
          } catch (...) {
            out.error = QStringLiteral("unknown error");
          }
          return out;
        },
        [this, routine, turn](TLoadOutcome out) {
          if (!m_turn.answered(turn)) return;
          // Filling the boxes is guarded as well: if it raises, ok turns false and the window
          // closes as if the load itself had failed, so half-filled data is never left on show.
          if (out.ok) out.ok = ServiceFrame::func_Guard(routine, [&] { proc_SetUICompany(out.response.body); });
          else ServiceFrame::proc_Report(routine, out.error);
          if (!out.ok) {
            proc_ShowClosingAlert(QStringLiteral("처리실패"), QStringLiteral("필수정보를 가져오지 못했습니다."));
            proc_CloseWindow(QDialog::Rejected);
            return;
          }
          // Opened for no known kind: the steps ran once, the window goes.
          if (FstrKindCode.isEmpty()) proc_CloseWindow(QDialog::Rejected);
        });
  });
  if (!started) {
    // The guarded block may have raised after a turn was taken; the reset keeps that turn from
    // counting as out while the window closes.
    m_turn.reset();
    proc_ShowClosingAlert(QStringLiteral("처리실패"), QStringLiteral("필수정보를 가져오지 못했습니다."));
    proc_CloseWindow(QDialog::Rejected);
  }
}

// Fills both code combos and shows the page for FstrKindCode. Both pages are hidden first, so an
// unknown kind shows neither. With init false the call does nothing.
void TBankSettingF::proc_Init(bool init) {
  if (!init) return;
  pg_bank->setVisible(false);
  pg_vbank->setVisible(false);
  proc_SetManagerCodeCombo(ccbb_bankCode, QStringLiteral("bankCode"), 0, 1);
  proc_SetManagerCodeCombo(ccbb_vbankCode, QStringLiteral("vbankCode"), 0, 1);
  QWidget* page = FstrKindCode == QLatin1String("bank")    ? pg_bank
                  : FstrKindCode == QLatin1String("vbank") ? pg_vbank
                                                           : nullptr;
  if (page) {
    pgr_bankSetting->setCurrentWidget(page);
    page->setVisible(true);
  }
}

// Copies only the part of the company that belongs to the visible page. An account code missing
// from the combo is passed over by selectCode, and the remaining boxes are still filled.
void TBankSettingF::proc_SetUICompany(const TCompanyDetailDto& company) {
  if (FstrKindCode == QLatin1String("bank")) {
    selectCode(ccbb_bankCode, company.bankCode);
    edt_bankAccountOwner->setText(company.bankAccountOwner);
    edt_bankAccountNo->setText(company.bankAccountNo);
  } else if (FstrKindCode == QLatin1String("vbank")) {
    selectCode(ccbb_vbankCode, company.vbank.vbankCode);
    edt_vbankAccountOwner->setText(company.vbank.vbankAccountOwner);
    edt_vbankAccountNo->setText(company.vbank.vbankAccountNo);
    edt_vbankMinAmount->setText(decimalText(company.vbank.minAmount));
    const QString userKind = loginStaff->company.kindCode;
    // A user of kind "H" may edit the amount for every company, a user of kind "Q" only when the
    // loaded company is "B" or "A". So "Q" looking at another "Q" gets a grey box, as does a user
    // of kind "A".
    const bool editable =
        userKind == QLatin1String("H") ||
        (userKind == QLatin1String("Q") &&
         (company.kindCode == QLatin1String("B") || company.kindCode == QLatin1String("A")));
    proc_SetReadOnlyGrey(edt_vbankMinAmount, !editable);
  }
}

void TBankSettingF::btn_saveClick() {
  // One request at a time: a click that still gets through while the load or a save is out is
  // dropped.
  if (m_turn.out()) return;
  if (FstrKindCode == QLatin1String("bank")) proc_SaveBank();
}

// Collects and checks the input on the window, then lets the worker ask for the account holder and
// save only if the name agrees. The window stays open after each outcome but Saved, so the user
// can correct the input and try again.
void TBankSettingF::proc_SaveBank() {
  // Errors stop the save without a word.
  ServiceFrame::func_Guard({formName, "proc_SaveBank", ServiceFrame::TErrorPolicy::Silent}, [&] {
    TBankDto record;
    const QString kind = edt_bankKindCode->text();
    // An unusable number arrives here as 0 and is refused below together with the blank boxes.
    const qint32 ownerNo = ownerNumber(edt_bankNo->text());
    // Exactly one of the three numbers is set, chosen by the kind; the other two keep the defaults
    // of TBankDto.
    if (kind == QLatin1String("company"))
      record.companyNo = ownerNo;
    else if (kind == QLatin1String("staff"))
      record.staffNo = ownerNo;
    else if (kind == QLatin1String("shop"))
      record.shopNo = ownerNo;
    else {
      proc_ShowAlert(errAlert, kBankTitle, QStringLiteral("사용자 구분이 되지 않습니다."));
      return;
    }

    // The blank first row of the combo holds a blank code.
    record.bankCode = ccbb_bankCode->columnText(ccbb_bankCode->itemIndex(), 0).trimmed();
    record.bankAccountNo = edt_bankAccountNo->text().trimmed();
    record.bankAccountOwner = edt_bankAccountOwner->text().trimmed();
    const QString otp = edt_bankOtpCode->text();
    // The text must consist of digits alone: "123456" passes, "12345" is too short, and "123 456"
    // fails because its digits differ from the text itself.
    const bool otpGiven = otp.size() >= 6 && otp.size() <= 9 && func_DigitsText(otp) == otp;
    if (otpGiven) record.otpVerificationNo = otp.toInt();
    if (ownerNo <= 0 || record.bankCode.isEmpty() || record.bankAccountOwner.isEmpty() ||
        record.bankAccountNo.isEmpty() || !otpGiven) {
      proc_ShowAlert(errAlert, kBankTitle, QStringLiteral("정보를 입력하세요."));
      return;
    }

    // The turn is taken only after all checks, so refused input never puts the window into its
    // busy state.
    const int turn = m_turn.next();
    ServiceWorker::proc_Run(
        this, {formName, "proc_SaveBank", ServiceFrame::TErrorPolicy::Silent},
        [record] {
          TSaveOutcome out;
          try {
            TBankPacketDto holder;
            // The holder query comes first and uses the same record that is saved later, so the
            // account that was checked is the account that is written.
            BankService::proc_GetRestBankOwner(record, holder);
            if (!ServiceFrame::func_IsOk(holder.header)) {
              out.step = TSaveStep::HolderRefused;
              out.header = holder.header;
              return out;
            }
            // Nothing is saved unless the bank names the entered owner.
            if (!holder.body.successYn || holder.body.bankAccountOwner != record.bankAccountOwner) {
              // The names are compared exactly. The entered one was trimmed, the returned one is
              // taken as it comes, so a difference in inner spacing also ends here.
              out.step = TSaveStep::HolderDiffers;
              return out;
            }
            TBankPacketDto saved;
            BankService::proc_SaveRestBankEdit(record, saved);
            out.header = saved.header;
            out.step = ServiceFrame::func_IsOk(saved.header) ? TSaveStep::Saved : TSaveStep::EditRefused;
          } catch (...) {
            // An exception from either call ends here, including one raised after the holder check
            // had passed.
            out.step = TSaveStep::Failed;
          }
          return out;
        },
        [this, turn](TSaveOutcome out) {
          if (!m_turn.answered(turn)) return;
          switch (out.step) {
            case TSaveStep::Failed:
              return;
            case TSaveStep::HolderRefused:
            case TSaveStep::EditRefused:
              proc_ShowAlert(errAlert, kBankTitle, func_ResultText(out.header));
              return;
            case TSaveStep::HolderDiffers:
              proc_ShowAlert(errAlert, kBankTitle, QStringLiteral("예금주, 계좌번호를 다시 확인해 주세요"));
              return;
            case TSaveStep::Saved:
              // The Tag leaves its start value of -1 before the window closes, so the opener can
              // tell a saved change from a plain close. A result code that is not a number becomes
              // 0.
              proc_SetFormTag(btn_close, out.header.resultCode.toInt());
              proc_ShowClosingAlert(kBankTitle, QStringLiteral("완료되었습니다."));
              proc_CloseWindow(QDialog::Accepted);
              return;
          }
        });
  });
}

void TBankSettingF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }

void TBankSettingF::proc_ShowClosingAlert(const QString& title, const QString& text) {
  // The window is going: the opener's alert stays readable.
  proc_ShowAlert(func_OpenerAlert(this, errAlert), title, text);
}

// Receives the closes started by the user. A refused question returns without calling the base
// class, which leaves the window open; once m_closing is set the question is skipped.
void TBankSettingF::reject() {
  if (!m_closing && !func_MayCloseUnchanged(btn_close)) return;
  QDialog::reject();
}

// Calls done directly and not reject, so the result given by the caller is kept and the user is
// not asked.
void TBankSettingF::proc_CloseWindow(int result) {
  m_closing = true;
  done(result);
}

// Both QDialog::reject and proc_CloseWindow arrive here, which makes it the one place for the
// clean-up. deleteLater waits for the event loop, so the object outlives this call and the callers
// still on the stack.
void TBankSettingF::done(int result) {
  edt_bankOtpCode->clear();
  QDialog::done(result);
  deleteLater();
}
