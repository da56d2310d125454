/*
 * Builds the virtual account controls and runs the create, edit and remove requests behind them. A
 * click picks the request, its body is gathered under a guard, and proc_Send ties the answer to a
 * turn number; an answer still current ends in an alert or in proc_SetUIVbankInfo. The bank
 * combo's tooltip doubles as state: it holds the account's stored bank code, which later edits and
 * removals send back. The controls must exist before the panel is constructed, because the
 * constructor looks them up by name and connects the button at once.
 */
#include "ui/common/controls/VbankPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CommonUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "services/BankService.h"
#include "services/ServiceFrame.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

namespace {

const QString title = QStringLiteral("가상계좌");
// The one service code proc_SetUIVbankInfo treats as a removal; with any other code the account is
// shown.
const QLatin1String removeResponse("VBANK_REMOVE_RESPONSE");


QCheckBox* newBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

void setBox(QCheckBox* box, bool shown, bool ticked) {
  box->setChecked(ticked);
  box->setVisible(shown);
}

}  // namespace

void proc_BuildVbankControls(QGroupBox* panel, const QString& note) {
  auto* bank = new ColumnComboBox(panel);
  bank->setObjectName(QStringLiteral("ccbb_vbankCode"));
  bank->setColumnCount(2);
  // Column 0 carries the bank code at zero width while column 1 shows the label; the code is read
  // back from column 0 when an account is created.
  bank->setColumnWidth(0, 0);
  bank->setColumnWidth(1, 160);
  bank->setEditColumn(1);
  bank->setMinimumHeight(26);
  bank->setMinimumWidth(130);
  QLineEdit* number = func_NewLineEdit(panel, "edt_vbankAccountNo", QStringLiteral("계좌번호"));
  // The number can't be typed, so its length reflects what was last shown or cleared, and
  // btn_vbankEditClick relies on that length to choose the request.
  proc_SetReadOnlyGrey(number, true);
  QLineEdit* holder = func_NewLineEdit(panel, "edt_vbankAccountOwner", QStringLiteral("예금주"));
  // What the server reports; no request sends a minimum.
  auto* minimum = new AmountEdit(panel);
  minimum->setObjectName(QStringLiteral("edt_minAmount"));
  minimum->setMoneyInput(QStringLiteral("원"));
  minimum->setValue(10000);
  minimum->setReadOnly(true);
  minimum->setButtonSymbols(QAbstractSpinBox::NoButtons);
  minimum->setMinimumHeight(26);
  minimum->setToolTip(QStringLiteral("최저입금"));
  QCheckBox* create = newBox(panel, "cb_vbankCreate", QStringLiteral("가상계좌생성"));
  create->setChecked(true);
  QCheckBox* remove = newBox(panel, "cb_vbankRemove", QStringLiteral("가상계좌삭제"));
  QPushButton* button = func_NewButton(panel, "btn_vbankEdit", QStringLiteral("가상계좌 생성/수정"), 26);

  auto* grid = new QGridLayout(panel);
  grid->addWidget(new QLabel(QStringLiteral("가상계좌"), panel), 0, 0);
  grid->addWidget(bank, 0, 1);
  grid->addWidget(number, 0, 2, 1, 2);
  grid->addWidget(holder, 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("최저입금"), panel), 1, 0);
  grid->addWidget(minimum, 1, 1);
  grid->addWidget(create, 1, 2);
  grid->addWidget(remove, 1, 3);
  grid->addWidget(button, 1, 4);
  // The note takes a third row across all five columns; without one the row is not created.
  if (!note.isEmpty()) {
    QLabel* label = func_NewLabel(panel, "lbl_vbankNote", note);
    label->setStyleSheet(QStringLiteral("color: #1f4e9c;"));
    grid->addWidget(label, 2, 0, 1, 5);
  }
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(4, 1);
}

TVbankPanel::TVbankPanel(QWidget* window, const TVbankRules& rules)
    : QObject(window),
      m_window(window),
      m_rules(rules),
      ccbb_vbankCode(window->findChild<ColumnComboBox*>(QStringLiteral("ccbb_vbankCode"))),
      edt_vbankAccountNo(window->findChild<QLineEdit*>(QStringLiteral("edt_vbankAccountNo"))),
      edt_vbankAccountOwner(window->findChild<QLineEdit*>(QStringLiteral("edt_vbankAccountOwner"))),
      edt_minAmount(window->findChild<AmountEdit*>(QStringLiteral("edt_minAmount"))),
      cb_vbankCreate(window->findChild<QCheckBox*>(QStringLiteral("cb_vbankCreate"))),
      cb_vbankRemove(window->findChild<QCheckBox*>(QStringLiteral("cb_vbankRemove"))),
      btn_vbankEdit(window->findChild<QPushButton*>(QStringLiteral("btn_vbankEdit"))) {
  connect(btn_vbankEdit, &QPushButton::clicked, this, [this] { btn_vbankEditClick(); });
  // The turn reports a request going out or coming back through this callback, which disables the
  // button while on is true.
  m_turn.setShow(nullptr, {}, [this](bool on) { proc_Sent(on); });
}

// A control of the window itself, not of a window it opened.
template <class T>
T* TVbankPanel::control(const char* name) const {
  // window() gives the top-level ancestor, so a match needs m_window to be a top-level widget
  // itself; for an embedded one the result would be null.
  for (T* c : m_window->findChildren<T*>(QString::fromLatin1(name)))
    if (c->window() == m_window) return c;
  return nullptr;
}

AlertWindow* TVbankPanel::alert(const char* name) const {
  // Only direct children count, so an alert of the same name deeper in the tree is not picked up.
  return m_window->findChild<AlertWindow*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

qint32 TVbankPanel::ownerNo() const {
  const QLineEdit* no = control<QLineEdit>("edt_no");
  // A window without edt_no gives 0, the same value setOwner uses for the keys that don't apply.
  return no ? func_TextToInt(func_DigitsText(no->text())) : 0;
}

// At most one key is non-zero, chosen by the rules. With owner Staff and "1203" in edt_no, staffNo
// becomes 1203 while companyNo and shopNo become 0.
void TVbankPanel::setOwner(qint32& companyNo, qint32& staffNo, qint32& shopNo) const {
  const qint32 no = ownerNo();
  companyNo = m_rules.owner == TVbankOwner::Company ? no : 0;
  staffNo = m_rules.owner == TVbankOwner::Staff ? no : 0;
  shopNo = m_rules.owner == TVbankOwner::Shop ? no : 0;
}

void TVbankPanel::proc_Reset(bool editing) {
  // Comes first so that an answer still out for the previous record can't fill the fields emptied
  // below.
  m_turn.reset();
  proc_SetManagerCodeCombo(ccbb_vbankCode, QStringLiteral("vbankCode"), 0, 0);
  // Drops the previous account's bank code, which editForm would otherwise send for the new
  // record.
  ccbb_vbankCode->setToolTip(QString());
  edt_vbankAccountNo->clear();
  edt_vbankAccountOwner->clear();
  edt_vbankAccountOwner->setReadOnly(false);
  const TVbankBoxes& boxes = editing ? m_rules.editMode : m_rules.createMode;
  setBox(cb_vbankCreate, boxes.createShown, boxes.createTicked);
  setBox(cb_vbankRemove, boxes.removeShown, boxes.removeTicked);
  btn_vbankEdit->setVisible(editing);
}

void TVbankPanel::proc_SetUIVbankInfo(const QString& serviceCode, const TVbankDto& account) {
  const bool shown = ServiceFrame::func_Guard({m_rules.formName, "proc_SetUIVbankInfo"}, [&] {
    const bool removal = serviceCode == removeResponse;
    if (!removal) {
      // A code missing from the list leaves the selection as it was, but the tooltip below still
      // takes the code, so a later edit sends the account's own bank.
      const int item = ccbb_vbankCode->findColumnText(0, account.vbankCode);
      if (item >= 0) ccbb_vbankCode->setItemIndex(item);
      ccbb_vbankCode->setToolTip(account.vbankCode);
      edt_vbankAccountNo->setText(account.vbankAccountNo);
      edt_vbankAccountOwner->setText(account.vbankAccountOwner);
      edt_minAmount->setValue(account.minAmount);
    } else {
      ccbb_vbankCode->setItemIndex(0);
      ccbb_vbankCode->setToolTip(QString());
      edt_vbankAccountNo->clear();
      edt_vbankAccountOwner->clear();
      edt_minAmount->setValue(m_rules.boxesByRemoval ? account.minAmount : 0);
      cb_vbankRemove->hide();
    }
    // Counts characters as shown, separators included. A removal has just emptied the number, so
    // it falls on the short side: 0 characters is not full, 12 characters is.
    const bool full = edt_vbankAccountNo->text().size() >= 8;
    if (m_rules.boxesByRemoval) {
      cb_vbankCreate->setVisible(removal);
      cb_vbankRemove->setVisible(!removal && full);
      cb_vbankCreate->setChecked(false);
      cb_vbankRemove->setChecked(false);
      btn_vbankEdit->show();
    } else {
      cb_vbankCreate->setVisible(!full);
      cb_vbankRemove->setVisible(full);
    }
  });
  // Runs after the guard has ended, so a handler that closes the window does not do so in the
  // middle of the update.
  if (!shown && showFailed) showFailed();
}

// Takes the first text that is not blank after trimming. A fallback field that the window lacks is
// passed over, and the result is empty when all of them are blank.
QString TVbankPanel::func_AccountOwner() const {
  QString owner = edt_vbankAccountOwner->text().trimmed();
  for (const char* fallback : {"edt_bossName", "edt_name"}) {
    if (!owner.isEmpty()) break;
    if (const QLineEdit* edit = control<QLineEdit>(fallback)) owner = edit->text().trimmed();
  }
  return owner;
}

void TVbankPanel::btn_vbankEditClick() {
  // The disabled button already stops a second click; this also covers direct calls of this public
  // method while a request is out.
  if (m_turn.out()) return;
  ServiceFrame::func_Guard({m_rules.formName, "btn_vbankEditClick"}, [&] {
    // The number decides before the boxes do. An empty one leads to a create; one of 12 characters
    // leads to an edit, or to a removal when cb_vbankRemove is ticked. The create box is not
    // consulted.
    if (edt_vbankAccountNo->text().size() < 5) {
      qint32 companyNo = 0, staffNo = 0, shopNo = 0;
      setOwner(companyNo, staffNo, shopNo);
      return proc_SaveVbankCreate(companyNo, staffNo, shopNo);
    }
    if (!cb_vbankRemove->isChecked()) return proc_SaveVbankEdit();
    // Only the result 1 goes on to the removal; any other answer sends nothing.
    if (func_ShowMessageDialog(title, 4, QStringLiteral("가상계좌를 삭제하시겠습니까?")) == 1) proc_SaveVbankRemove();
  });
}

void TVbankPanel::proc_Sent(bool on) { btn_vbankEdit->setEnabled(!on); }

void TVbankPanel::proc_Answered(const THeader& header, const TVbankDto& account, bool inAlert) {
  // Set before the display, so lastRefusal() already matches this answer when showFailed or the
  // sender's after callback runs. A refusal returns early and leaves the shown account as it was.
  m_lastRefusal = ServiceFrame::func_IsOk(header) ? QString() : func_ResultText(header);
  if (!ServiceFrame::func_IsOk(header))
    return proc_ShowAlert(alert(inAlert ? "Alert" : "errAlert"), title, m_lastRefusal);
  proc_SetUIVbankInfo(header.serviceCode, account);
}

TVbankEditForm TVbankPanel::editForm() const {
  TVbankEditForm f;
  // Sends the bank code reported with the account, not the item now selected in the combo; picking
  // another bank does not alter an edit or a removal.
  f.bankCd = ccbb_vbankCode->toolTip();
  // Hyphens are taken out, so "12-3456-78" is sent as "12345678".
  f.acctNo = func_DigitsText(edt_vbankAccountNo->text()).remove(QLatin1Char('-'));
  setOwner(f.companyNo, f.staffNo, f.shopNo);
  f.vbankAccountOwner = func_AccountOwner();
  return f;
}

// Sends on a worker; the answer of the window's current record is shown.
template <class Request, class Response>
void TVbankPanel::proc_Send(const ServiceFrame::TRoutine& routine, const Request& request,
                            void (*service)(const Request&, Response&), bool refusalInAlert,
                            std::function<void()> after) {
  // Taken before sending, because the answer is compared with it. If proc_Reset runs in between,
  // answered(turn) fails and the account is not shown.
  const int turn = m_turn.next();
  proc_SendRequest(m_window, routine, request, service,
                   [this, after = std::move(after), turn, refusalInAlert](Response response) {
                     if (m_turn.answered(turn)) proc_Answered(response.header, response.body, refusalInAlert);
                     // Outside the turn check on purpose: a caller waiting on after goes on even
                     // when the answer itself was dropped.
                     if (after) after();
                   });
}

void TVbankPanel::proc_SaveVbankCreate(qint32 companyNo, qint32 staffNo, qint32 shopNo, std::function<void()> after) {
  const ServiceFrame::TRoutine routine{m_rules.formName, "proc_SaveVbankCreate"};
  TVbankCreateRequest request;
  const bool gathered = ServiceFrame::func_Guard(routine, [&] {
    request.header.serviceCode = QStringLiteral("VBANK_CREATE_REQUEST");
    TVbankCreateForm& f = request.body;
    f.companyNo = companyNo;
    f.staffNo = staffNo;
    f.shopNo = shopNo;
    // A new account has no stored code yet, so the bank comes from column 0 of the selected item
    // instead of the tooltip.
    f.vbankCode = ccbb_vbankCode->columnText(ccbb_vbankCode->itemIndex(), 0).trimmed();
    f.vbankAccountOwner = func_AccountOwner();
  });
  // Nothing was sent, so no answer will ever call after; calling it here keeps the caller from
  // waiting forever.
  if (!gathered) {
    if (after) after();
    return;
  }
  proc_Send(routine, request, &BankService::proc_SetRestVbankCreate, m_rules.createRefusalInAlert, std::move(after));
}

void TVbankPanel::proc_SaveVbankEdit() {
  const ServiceFrame::TRoutine routine{m_rules.formName, m_rules.editRoutine};
  TVbankEditRequest request;
  const bool gathered = ServiceFrame::func_Guard(routine, [&] {
    request.header.serviceCode = QStringLiteral("VBANK_EDIT_REQUEST");
    request.body = editForm();
  });
  if (gathered) proc_Send(routine, request, &BankService::proc_SaveRestVbankEdit, false, {});
}

void TVbankPanel::proc_SaveVbankRemove() {
  const ServiceFrame::TRoutine routine{m_rules.formName, "proc_SaveVbankRemove"};
  TVbankRemoveRequest request;
  const bool gathered = ServiceFrame::func_Guard(routine, [&] {
    request.header.serviceCode = QStringLiteral("VBANK_REMOVE_REQUEST");
    // Assigns only the part the removal shares with an edit; fields the removal body adds keep
    // their defaults.
    static_cast<TVbankEditForm&>(request.body) = editForm();
  });
  if (gathered) proc_Send(routine, request, &BankService::proc_SaveRestVbankRemove, false, {});
}
