/*
 * Builds the entry window, resets it on each opening and turns its fields into a create or an edit
 * request. A show that the program causes runs proc_Init and then, if edt_no holds a number above
 * 0, proc_GetCostInfo, so the opener has to set edt_no before showing the window. Each member is a
 * kind combo plus a hidden number edit; the two are read together on a save, so they must change
 * together. A save runs from btn_saveClick through proc_SaveCostCreate or proc_SaveCostEdit to
 * proc_Send, whose answer reaches proc_Saved. The password and OTP are wiped on every hide.
 */
#include "ui/company/CostRegisterForm.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/CostService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CostReceiver.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/FormBuilders.h"
#include "widgets/FormUtils.h"
#include "widgets/EscapeClose.h"

namespace {

using ServiceFrame::TRoutine;

const QString dateFlag = QStringLiteral("-");
const QString infoTitle = QStringLiteral("정보확인");
const QString lockedFrom = QStringLiteral("수정할 수 없는 상태 또는 타 업체 예치금 이동 권한이 없습니다.");


// Each item is a row of code and shown text; code() and select() below rely on the code being in
// column 0.
ColumnComboBox* newCombo(QWidget* parent, const char* name, const QList<QStringList>& items) {
  return func_NewCodeItemsCombo(parent, name, items, 90, 26);
}

// With shown false the edit serves as storage: the member numbers and the entry number live in
// such edits and are read back as text on a save.
QLineEdit* newEdit(QWidget* parent, const char* name, bool readOnly, bool shown = true) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  edit->setReadOnly(readOnly);
  edit->setVisible(shown);
  return edit;
}


QString code(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0); }

// Chooses the row whose code is value without emitting itemChanged. The change handlers of the
// member combos overwrite the name and number beside them, so a plain setItemIndex while a record
// is being filled in could replace its member with the login company.
void select(ColumnComboBox* combo, const QString& value) {
  const QSignalBlocker quiet(combo);
  combo->setItemIndex(combo->findColumnText(0, value));
}

// A member's kind and number from its company, rider and shop numbers.
std::pair<QString, qint32> memberOf(qint32 companyNo, qint32 staffNo, qint32 shopNo) {
  // The first number above 0 wins, in the order company, rider, shop: (0, 7, 0) gives "F" and 7.
  // With none set the result is "C" and 0, which shows as a company but fails the number check of
  // a new entry.
  if (companyNo > 0) return {QStringLiteral("C"), companyNo};
  if (staffNo > 0) return {QStringLiteral("F"), staffNo};
  if (shopNo > 0) return {QStringLiteral("S"), shopNo};
  return {QStringLiteral("C"), 0};
}

// The member's number into the field of its kind.
void putMember(const QString& kind, qint32 no, qint32& companyNo, qint32& staffNo, qint32& shopNo) {
  // The reverse of memberOf: one field is written and the other two keep the values they had in
  // the request. A kind other than these three writes nothing.
  if (kind == QLatin1String("C")) companyNo = no;
  if (kind == QLatin1String("F")) staffNo = no;
  if (kind == QLatin1String("S")) shopNo = no;
}

bool isRiderOrShop(const QString& kind) { return kind == QLatin1String("F") || kind == QLatin1String("S"); }

// The terms a new entry and an edit send alike: amount, tax, period, status,
// password (trimmed) and OTP.
template <class Form>
void putTerms(const TCostRegisterForm& w, Form& f) {
  f.price = double(func_TextToFloat(w.edt_price->text(), 10));
  f.taxYn = func_BoolToYN(w.cb_taxYn->isChecked());
  f.beginDate = func_DateToText(dateFlag, w.dtp_beginDate->date());
  f.endDate = func_DateToText(dateFlag, w.dtp_endDate->date());
  f.statusCode = code(w.ccbb_statusCode);
  // The checks before sending measure this trimmed text, so blanks around the password don't count
  // towards its four characters: " 123 " has length 3 and is refused.
  f.depositPwd = w.edt_depositPwd->text().trimmed();
  f.otpVerificationNo = func_OtpNumber(w.edt_otpVerificationNo);
}

}  // namespace

// The shared end of both saves. The caller passes the first failed check as refusal, and an empty
// one means the request may go out. The lambda copies text because it runs when the answer
// arrives, after the caller has returned.
template <class Request, class Response>
void TCostRegisterForm::proc_Send(const ServiceFrame::TRoutine& routine, const QString& refusal,
                                  const Request& request, void (*service)(const Request&, Response&),
                                  const QString& text) {
  if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, m_variant.title, refusal);
  proc_SendTurn(this, m_saveTurn, routine, request, service,
                [this, text](const Response& response) { proc_Saved(response.header, response.body, text); });
}

// Creates the widgets once; values and status items come later, in proc_Init. The variant decides
// which widgets exist: the pointers of the other window's widgets stay null, so code that both
// windows run must test m_variant.allowance or the pointer before using them.
TCostRegisterForm::TCostRegisterForm(const TCostVariant& variant, QWidget* owner)
    : QDialog(owner, Qt::Tool), m_variant(variant) {
  setObjectName(QString::fromLatin1(variant.formName));
  setWindowTitle(variant.caption);
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  // The codes in the first column are the ones memberOf, putMember and the save checks compare
  // with, so a change here has to be made there too.
  const QList<QStringList> members{{QStringLiteral("C"), QStringLiteral("업체")},
                                   {QStringLiteral("F"), QStringLiteral("직원")},
                                   {QStringLiteral("S"), QStringLiteral("매장")}};
  edt_name = newEdit(this, "edt_name", false);
  edt_name->setPlaceholderText(QStringLiteral("지급내용, 회원명 등 구분할 수 있는 명칭으로 등록"));
  edt_name->setAttribute(Qt::WA_InputMethodEnabled, true);
  ccbb_fromUser = newCombo(this, "ccbb_fromUser", members);
  edt_fromName = newEdit(this, "edt_fromName", true);
  // The number is what a save sends; the read-only name beside it is for display.
  edt_fromNo = newEdit(this, "edt_fromNo", true, false);
  btn_fromChange = func_NewButton(this, "btn_fromChange", QStringLiteral("변 경"), 26);
  ccbb_toUser = newCombo(this, "ccbb_toUser", members);
  edt_toName = newEdit(this, "edt_toName", true);
  edt_toNo = newEdit(this, "edt_toNo", true, false);
  btn_toChange = func_NewButton(this, "btn_toChange", QStringLiteral("변 경"), 26);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  int row = 0;
  // Puts a caption in the current row without advancing. The last widget of each row does row++,
  // so the caption has to be added before it.
  const auto label = [&](const QString& text) { grid->addWidget(new QLabel(text, this), row, 0); };
  const auto memberRow = [&](const QString& text, ColumnComboBox* combo, QLineEdit* name, QPushButton* change) {
    label(text);
    auto* line = new QHBoxLayout;
    line->addWidget(combo);
    line->addWidget(name, 1);
    line->addWidget(change);
    grid->addLayout(line, row++, 1, 1, 3);
  };
  label(QStringLiteral("명 칭"));
  grid->addWidget(edt_name, row++, 1, 1, 3);
  memberRow(QStringLiteral("지급회원"), ccbb_fromUser, edt_fromName, btn_fromChange);
  memberRow(QStringLiteral("받는회원"), ccbb_toUser, edt_toName, btn_toChange);
  if (m_variant.allowance) {
    ccbb_callUser = newCombo(this, "ccbb_callUser", members);
    edt_callName = newEdit(this, "edt_callName", true);
    edt_callNo = newEdit(this, "edt_callNo", true, false);
    btn_callChange = func_NewButton(this, "btn_callChange", QStringLiteral("변 경"), 26);
    memberRow(QStringLiteral("기준회원"), ccbb_callUser, edt_callName, btn_callChange);
    grid->addWidget(func_NewLabel(this, "lb_call", QStringLiteral("기준회원의 콜수로 정산됩니다.")), row++, 1, 1, 3);
  } else {
    gb_kindCode = new QGroupBox(QStringLiteral(" 비용구분 "), this);
    gb_kindCode->setObjectName(QStringLiteral("gb_kindCode"));
    rb_day = new QRadioButton(QStringLiteral("일일 출금"), gb_kindCode);
    rb_day->setObjectName(QStringLiteral("rb_day"));
    rb_base = new QRadioButton(QStringLiteral("설정일 출금"), gb_kindCode);
    rb_base->setObjectName(QStringLiteral("rb_base"));
    cg_baseDates = new ColumnGrid(gb_kindCode);
    cg_baseDates->setObjectName(QStringLiteral("cg_baseDates"));
    cg_baseDates->setColCount(3);
    cg_baseDates->setRowCount(1);
    cg_baseDates->setFixedRows(1);
    // The third column has width 0 and no header, so it holds a mark for its row out of sight: "1"
    // for a row added in this window, "0" for a day loaded from the record.
    const struct {
      const char* name;
      const char* header;
      int width;
      bool readOnly;
    } cols[] = {{"checkbox", "삭제", 50, false}, {"day", "출금일", 90, false}, {"editYn", "", 0, true}};
    for (int c = 0; c < 3; ++c) {
      cg_baseDates->setColumnName(c, QString::fromUtf8(cols[c].name));
      cg_baseDates->setColumnHeader(c, QString::fromUtf8(cols[c].header));
      cg_baseDates->setColWidth(c, cols[c].width);
      cg_baseDates->setColumnReadOnly(c, cols[c].readOnly);
      cg_baseDates->setColumnAlignment(c, taCenter);
    }
    cg_baseDates->setEditing(true);
    cg_baseDates->setMinimumHeight(110);
    // Lets eventFilter see the grid's keys first, for adding a row with Enter and removing one
    // with Ctrl+Delete.
    cg_baseDates->installEventFilter(this);
    auto* kinds = new QGridLayout(gb_kindCode);
    kinds->addWidget(rb_day, 0, 0);
    kinds->addWidget(func_NewLabel(gb_kindCode, "lb_day", QStringLiteral("일일 출금은 매일 출금됩니다.")), 0, 1);
    kinds->addWidget(rb_base, 1, 0);
    kinds->addWidget(func_NewLabel(gb_kindCode, "lb_base",
                                   QStringLiteral("설정일 출금은 설정한 일에만 출금됩니다.(1일~28일까지)")),
                     1, 1);
    kinds->addWidget(cg_baseDates, 2, 0, 1, 2);
    grid->addWidget(gb_kindCode, row++, 0, 1, 4);
    // Looks the columns up by name, so it has to follow the loop that names them and come before
    // any row is added.
    proc_SetUIGrid();
  }

  edt_price = new AmountEdit(this);
  edt_price->setObjectName(QStringLiteral("edt_price"));
  edt_price->setMoneyInput(QString());
  // The upper limit is the largest amount either request can carry from this field. The lower
  // limit of 0 is also the reset value, and both saves refuse it as not filled in.
  edt_price->setRange(0, 999999);  // "999,999": seven characters
  edt_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_price->setMinimumHeight(26);
  cb_taxYn = new QCheckBox(QStringLiteral("세금자동처리"), this);
  cb_taxYn->setObjectName(QStringLiteral("cb_taxYn"));
  label(QStringLiteral("금 액"));
  grid->addWidget(edt_price, row, 1);
  grid->addWidget(cb_taxYn, row++, 2, 1, 2);
  grid->addWidget(func_NewLabel(this, "lb_tax1",
                                QStringLiteral("세금자동처리 기능은 익월 6일~10일 사이에 세금계산서/현금영수증/"
                                               "원천징수로 처리됩니다.")),
                  row++, 1, 1, 3);
  grid->addWidget(func_NewLabel(this, "lb_tax2",
                                QStringLiteral("세금계산서/현금영수증은 금액의 10%가 가산, 원천징수는 금액의 3.3%가 차감")),
                  row++, 1, 1, 3);
  dtp_beginDate = func_NewDateEdit(this, "dtp_beginDate", 26);
  dtp_endDate = func_NewDateEdit(this, "dtp_endDate", 26);
  label(QStringLiteral("기 간"));
  auto* period = new QHBoxLayout;
  period->addWidget(dtp_beginDate);
  period->addWidget(new QLabel(QStringLiteral("~"), this));
  period->addWidget(dtp_endDate);
  period->addStretch(1);
  grid->addLayout(period, row++, 1, 1, 3);
  // Left empty here because proc_Init fills it on each opening.
  ccbb_statusCode = newCombo(this, "ccbb_statusCode", {});
  label(QStringLiteral("상태설정"));
  grid->addWidget(ccbb_statusCode, row++, 1);
  edt_depositPwd = newEdit(this, "edt_depositPwd", false);
  edt_depositPwd->setEchoMode(QLineEdit::Password);
  edt_otpVerificationNo = newEdit(this, "edt_otpVerificationNo", false);
  label(QStringLiteral("예치금비밀번호"));
  grid->addWidget(edt_depositPwd, row, 1);
  grid->addWidget(new QLabel(QStringLiteral("OTP 인증번호"), this), row, 2);
  grid->addWidget(edt_otpVerificationNo, row++, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // Decides between a new entry and an edit; proc_Init leaves it alone, so a number set before the
  // show survives the reset.
  edt_no = newEdit(this, "edt_no", true, false);

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(8);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(100);
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("저 장"), 36);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 36);
  for (QPushButton* b : {btn_save, btn_close}) b->setMinimumWidth(100);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addWidget(spb_progress);
  layout->addLayout(buttons);
  // Hidden widgets take no room in a layout. edt_callNo is null in the cost window, hence the
  // test.
  for (QLineEdit* hidden : {edt_fromNo, edt_toNo, edt_callNo, edt_no})
    if (hidden) layout->addWidget(hidden);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  // The load and the save report to the same proc_SetBusy, so m_pending counts both together.
  for (TRequestTurn* turn : {&m_loadTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, [this](bool on) { proc_SetBusy(on); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  connect(btn_fromChange, &QPushButton::clicked, this, [this] { btn_fromChangeClick(); });
  connect(btn_toChange, &QPushButton::clicked, this, [this] { btn_toChangeClick(); });
  // Reacts to the user's choice of a kind; code that sets a kind goes through select(), which
  // keeps this signal quiet.
  connect(ccbb_fromUser, &ColumnComboBox::itemChanged, this, [this] { ccbb_fromUserChange(); });
  connect(ccbb_toUser, &ColumnComboBox::itemChanged, this, [this] { ccbb_toUserChange(); });
  if (m_variant.allowance) {
    connect(btn_callChange, &QPushButton::clicked, this, [this] { btn_callChangeClick(); });
    connect(ccbb_callUser, &ColumnComboBox::itemChanged, this, [this] { ccbb_callUserChange(); });
  } else {
    // clicked comes from the user and not from setChecked, so rb_dayClick can put a button back,
    // and a loaded record can tick one, without calling the handler again.
    connect(rb_day, &QRadioButton::clicked, this, [this] { rb_dayClick(); });
    connect(rb_base, &QRadioButton::clicked, this, [this] { rb_baseClick(); });
  }
  resize(620, m_variant.allowance ? 520 : 660);
  EscapeClose::proc_GuardEdits(this);  // Esc keeps the typed and ticked edits
}

// The child widgets are still alive in this body, as Qt deletes them later in the base destructor,
// so the edits can still be cleared.
TCostRegisterForm::~TCostRegisterForm() { proc_ClearSecrets(); }

// Caches the column indexes for the row code. Looking them up by name keeps that code independent
// of the column order.
void TCostRegisterForm::proc_SetUIGrid() {
  baseDatesCols = {};
  baseDatesCols.checkbox = cg_baseDates->columnByName(QStringLiteral("checkbox"));
  baseDatesCols.day = cg_baseDates->columnByName(QStringLiteral("day"));
  baseDatesCols.editYn = cg_baseDates->columnByName(QStringLiteral("editYn"));
}

// The one test for a saved entry: empty text or a number below 1 means a new one. It decides the
// loading, the hidden choices and the locks on members and set days.
bool TCostRegisterForm::isExisting() const { return func_TextToInt(edt_no->text()) > 0; }

void TCostRegisterForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window.
  // Running proc_Init then would throw away what the user has typed.
  if (event->spontaneous()) return;
  ServiceFrame::func_Guard({m_variant.formName, "FormShow"}, [&] {
    // The reset has to come first: it would wipe a loaded record, and it fills the status list in
    // which the record's status is looked up.
    proc_Init();
    if (isExisting()) proc_GetCostInfo();
  });
}

// Runs however the window is hidden, so a window that its opener keeps for another showing doesn't
// hold the password and OTP in the meantime.
void TCostRegisterForm::hideEvent(QHideEvent* event) {
  proc_ClearSecrets();
  QDialog::hideEvent(event);
}

// Also called from proc_Init and the destructor. The null tests allow a call before the edits have
// been created.
void TCostRegisterForm::proc_ClearSecrets() {
  if (edt_depositPwd) edt_depositPwd->clear();
  if (edt_otpVerificationNo) edt_otpVerificationNo->clear();
}

void TCostRegisterForm::proc_Init() {
  edt_name->clear();
  const TCompanySummaryDto company = loginStaff->company;
  // Staff of these two company kinds start with blank members and have to pick them; others start
  // with their own company as payer, receiver and base member.
  const bool head = company.kindCode == QLatin1String("H") || company.kindCode == QLatin1String("Q");
  const auto start = [&](ColumnComboBox* combo, QLineEdit* name, QLineEdit* no) {
    // The cost window has no base member, so its combo is null and the whole call is skipped.
    if (!combo) return;
    select(combo, QStringLiteral("C"));
    name->setText(head ? QString() : company.name);
    no->setText(head ? QString() : QString::number(company.no));
  };
  start(ccbb_fromUser, edt_fromName, edt_fromNo);
  start(ccbb_toUser, edt_toName, edt_toNo);
  start(ccbb_callUser, edt_callName, edt_callNo);
  if (!m_variant.allowance) {
    // The tooltip doubles as the store of the loaded kind, which rb_dayClick reads. It is emptied
    // here so that a lock left by an earlier record doesn't hold the buttons of a new entry.
    gb_kindCode->setToolTip(QString());
    for (QRadioButton* rb : {rb_day, rb_base}) {
      // Qt doesn't let the ticked button of an exclusive group be unticked, so exclusivity is
      // lifted for the moment it takes to clear both.
      rb->setAutoExclusive(false);
      rb->setChecked(false);
      rb->setAutoExclusive(true);
    }
    // Cuts the grid back to its header, dropping the days of an earlier opening, and then adds one
    // blank row to type in.
    cg_baseDates->setRowCount(cg_baseDates->fixedRows());
    proc_AddBaseDateRow(QString(), QStringLiteral("1"));
  }
  {
    const QSignalBlocker quiet(edt_price);
    edt_price->setValue(0);
  }
  cb_taxYn->setChecked(false);
  dtp_beginDate->setDate(Clock::today());
  dtp_endDate->setDate(Clock::today());
  ccbb_statusCode->beginUpdate();
  // This runs on each opening, so without the clear the four statuses would be listed again each
  // time.
  ccbb_statusCode->clearItems();
  for (const auto& [c, text] : {std::pair{"Y", "정상"}, {"A", "자동취소"}, {"C", "취소"}, {"N", "기간만료"}})
    ccbb_statusCode->addColumnItem({QString::fromUtf8(c), QString::fromUtf8(text)});
  ccbb_statusCode->endUpdate();
  select(ccbb_statusCode, QStringLiteral("Y"));
  proc_ClearSecrets();

  const bool existing = isExisting();
  // The members of a saved entry can't change, so their kind combos are hidden and only the names
  // stay, on a grey ground.
  for (ColumnComboBox* combo : {ccbb_fromUser, ccbb_toUser, ccbb_callUser})
    if (combo) combo->setVisible(!existing);
  // Only the cost window hides its change buttons for a saved entry. The allowance window leaves
  // them on view, and their click handlers answer with a refusal.
  if (!m_variant.allowance)
    for (QPushButton* b : {btn_fromChange, btn_toChange}) b->setVisible(!existing);
  for (QLineEdit* name : {edt_fromName, edt_toName, edt_callName})
    proc_SetEditBase(name, existing ? QColor(239, 239, 239) : QColor(Qt::white));
}

// Appends at the bottom, so the new row's index is the row count less one. A column that wasn't
// found has index -1 and is skipped.
void TCostRegisterForm::proc_AddBaseDateRow(const QString& day, const QString& editYn) {
  cg_baseDates->addRow();
  const int r = cg_baseDates->rowCount() - 1;
  if (baseDatesCols.checkbox >= 0) cg_baseDates->addCheckBox(baseDatesCols.checkbox, r, false);
  if (baseDatesCols.day >= 0) cg_baseDates->setCells(baseDatesCols.day, r, day);
  if (baseDatesCols.editYn >= 0) cg_baseDates->setCells(baseDatesCols.editYn, r, editYn);
}

bool TCostRegisterForm::eventFilter(QObject* watched, QEvent* event) {
  // Keys add and remove set days only while the entry is new. The days of a saved entry are shown
  // but proc_SaveCostEdit doesn't send them.
  if (watched == cg_baseDates && event->type() == QEvent::KeyPress && !isExisting()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int r = cg_baseDates->currentRow();
    // Enter adds a row only from the last one: with a header and three days, rowCount is 4, so
    // Enter in row 3 adds row 4 and moves the cursor there. Returning true keeps the key from the
    // grid and from the dialog.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && r == cg_baseDates->rowCount() - 1) {
      proc_AddBaseDateRow(QString(), QStringLiteral("1"));
      cg_baseDates->setCurrentCell(baseDatesCols.day, r + 1);
      return true;
    }
    // The & binds tighter than the &&, so this tests the Control bit by itself. isDataRow keeps
    // the header row from being removed.
    if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier && cg_baseDates->isDataRow(r)) {
      cg_baseDates->removeRows(r, 1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TCostRegisterForm::ccbb_fromUserChange() {
  ServiceFrame::func_Guard({m_variant.formName, "ccbb_fromUserChange"}, [&] {
    const TCompanySummaryDto company = loginStaff->company;
    // A company payer is filled in with the login's own company, except in the allowance window
    // for kind "Q", whose staff pick one. In the other cases both fields are emptied, or the old
    // number would be saved under the new kind.
    const bool fill = code(ccbb_fromUser) == QLatin1String("C") &&
                      (!m_variant.allowance || company.kindCode != QLatin1String("Q"));
    edt_fromName->setText(fill ? company.name : QString());
    edt_fromNo->setText(fill ? QString::number(company.no) : QString());
  });
}

void TCostRegisterForm::ccbb_toUserChange() {
  ServiceFrame::func_Guard({m_variant.formName, "ccbb_toUserChange"}, [&] {
    const TCompanySummaryDto company = loginStaff->company;
    // The cost window never fills the receiver here, so after a change of kind it has to be
    // picked. The allowance window fills it by the same rule as the payer.
    const bool fill = m_variant.allowance && code(ccbb_toUser) == QLatin1String("C") &&
                      company.kindCode != QLatin1String("Q");
    edt_toName->setText(fill ? company.name : QString());
    edt_toNo->setText(fill ? QString::number(company.no) : QString());
  });
}

void TCostRegisterForm::ccbb_callUserChange() {
  ServiceFrame::func_Guard({m_variant.formName, "ccbb_callUserChange"}, [&] {
    // Leaves the base member of a saved entry as it was loaded.
    if (isExisting()) return;
    const TCompanySummaryDto company = loginStaff->company;
    const bool fill = code(ccbb_callUser) == QLatin1String("C") && company.kindCode != QLatin1String("Q");
    edt_callName->setText(fill ? company.name : QString());
    edt_callNo->setText(fill ? QString::number(company.no) : QString());
  });
}

// Any kind other than "S" and "F", an empty one included, opens the company picker, which gets no
// company preset.
void TCostRegisterForm::proc_OpenPicker(const QString& kind, int purpose, qint32 company) {
  // The picker of the member kind, its company chosen for a shop or rider.
  const auto fill = [company](QWidget* picker) {
    if (company <= 0) return;
    // The combo is found by its object name in the picker; if none has that name, the picker opens
    // without the preset.
    if (auto* companies = picker->findChild<ColumnComboBox*>(QStringLiteral("ccbb_companies")))
      companies->setTag(company);
  };
  if (kind == QLatin1String("S"))
    WindowFactory::func_ShowModalForm<TShopMiniF>(this, purpose, fill);
  else if (kind == QLatin1String("F"))
    WindowFactory::func_ShowModalForm<TStaffMiniF>(this, purpose, fill);
  else
    WindowFactory::func_ShowModalForm<TCompanyMiniF>(this, purpose, [](QWidget*) {});
}

void TCostRegisterForm::btn_fromChangeClick() {
  ServiceFrame::func_Guard({m_variant.formName, "btn_fromChangeClick"}, [&] {
    const QString kind = code(ccbb_fromUser);
    // Refused for a saved entry, and for a company payer when the login company is not of kind "Q"
    // and its depositChildrenYn setting is off. Rider and shop payers pass the second test.
    if (isExisting() || (loginStaff->company.kindCode != QLatin1String("Q") && kind == QLatin1String("C") &&
                         !loginCompany->setting.depositChildrenYn))
      return proc_ShowAlert(errAlert, m_variant.title, lockedFrom);
    proc_OpenPicker(kind, m_variant.fromCode, 0);
    if (!m_variant.allowance) edt_price->setFocus(Qt::OtherFocusReason);
  });
}

void TCostRegisterForm::btn_toChangeClick() {
  ServiceFrame::func_Guard({m_variant.formName, "btn_toChangeClick"}, [&] {
    if (isExisting()) return proc_ShowAlert(errAlert, m_variant.title, QStringLiteral("수정할 수 없는 상태 입니다."));
    const bool fromCompany = code(ccbb_fromUser) == QLatin1String("C");
    // A shop or rider is offered within the paying company: with payer "C" and number 12 the
    // picker gets 12. With a rider or shop as payer it gets 0, which means no preset.
    proc_OpenPicker(code(ccbb_toUser), m_variant.toCode, fromCompany ? func_TextToInt(edt_fromNo->text()) : 0);
  });
}

void TCostRegisterForm::btn_callChangeClick() {
  ServiceFrame::func_Guard({m_variant.formName, "btn_callChangeClick"}, [&] {
    const QString kind = code(ccbb_callUser);
    if (isExisting() || (loginStaff->company.kindCode != QLatin1String("Q") &&
                         code(ccbb_fromUser) == QLatin1String("C") && !loginCompany->setting.depositChildrenYn))
      return proc_ShowAlert(errAlert, m_variant.title, lockedFrom);
    proc_OpenPicker(kind, m_variant.callCode, 0);
  });
}

// Undoes a click on a loaded entry: with "D" stored in the tooltip, a click on rb_base ends with
// rb_day ticked again. For a new entry the tooltip is empty, neither test matches and the user's
// choice stands.
void TCostRegisterForm::rb_dayClick() {
  const QString hint = gb_kindCode->toolTip();
  if (hint == QLatin1String("D")) rb_day->setChecked(true);
  if (hint == QLatin1String("B")) rb_base->setChecked(true);
}

void TCostRegisterForm::rb_baseClick() { rb_dayClick(); }

void TCostRegisterForm::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }

// Each call with true needs a later one with false, or pending() never returns to 0. The tick
// count restarts at both ends, so no turn inherits the ticks of the one before.
void TCostRegisterForm::proc_SetBusy(bool on) {
  FTimeOut = 0;
  m_pending += on ? 1 : -1;
  if (on) tm_progress->start();
  proc_SetProgressBusy(spb_progress, tm_progress, on);
}

void TCostRegisterForm::proc_GetCostInfo() {
  const TRoutine routine{m_variant.formName, "proc_GetCostInfo"};
  ServiceFrame::func_Guard(routine, [&] {
    TCostInfoRequest request;
    request.header.serviceCode = QStringLiteral("COST_INFO_REQUEST");
    request.body.no = func_TextToInt(edt_no->text());
    proc_SendTurn(this, m_loadTurn, routine, request, CostService::proc_GetRestCostInfo,
                     [this](const TCostInfoResponse& response) {
                       // On success the record fills the window. On failure the cost window stays
                       // open with the values proc_Init gave it.
                       if (ServiceFrame::func_IsOk(response.header)) return proc_SetUICostInfo(response.body);
                       // The allowance window closes: its message goes to the opener's alert.
                       proc_ShowAlert(m_variant.allowance ? func_OpenerAlert(this, errAlert) : errAlert, infoTitle,
                                      func_ResultText(response.header));
                       if (m_variant.allowance) close();
                     });
  });
}

// Writes a loaded record over the reset window. It leaves the password and OTP empty, so the user
// has to type them for each edit.
void TCostRegisterForm::proc_SetUICostInfo(const TCostDto& c) {
  ServiceFrame::func_Guard({m_variant.formName, "proc_SetUICostInfo"}, [&] {
    edt_name->setText(c.name);
    const auto fill = [](ColumnComboBox* combo, QLineEdit* name, QLineEdit* no, std::pair<QString, qint32> member,
                         const QString& text) {
      // The kind is set quietly and the number and name after it, so the record's own values are
      // the ones that remain.
      select(combo, member.first);
      no->setText(QString::number(member.second));
      name->setText(text);
    };
    fill(ccbb_fromUser, edt_fromName, edt_fromNo, memberOf(c.fromCompanyNo, c.fromStaffNo, c.fromShopNo), c.fromName);
    fill(ccbb_toUser, edt_toName, edt_toNo, memberOf(c.toCompanyNo, c.toStaffNo, c.toShopNo), c.toName);
    if (m_variant.allowance)
      fill(ccbb_callUser, edt_callName, edt_callNo, memberOf(c.callCompanyNo, c.callStaffNo, c.callShopNo),
           c.callName);
    if (!m_variant.allowance) {
      // Storing the kind here is what locks the two buttons against later clicks.
      gb_kindCode->setToolTip(c.kindCode);
      if (c.kindCode == QLatin1String("D")) rb_day->setChecked(true);
      if (c.kindCode == QLatin1String("B")) rb_base->setChecked(true);
      // Removes the blank row that proc_Init added, so only the record's days are listed: days 5
      // and 20 leave the header and two rows.
      cg_baseDates->setRowCount(cg_baseDates->fixedRows());
      for (const qint32 day : c.baseDates) proc_AddBaseDateRow(QString::number(day), QStringLiteral("0"));
    }
    {
      const QSignalBlocker quiet(edt_price);
      edt_price->setValue(c.price);
    }
    cb_taxYn->setChecked(c.taxYn);
    dtp_beginDate->setDate(func_SafeStrToDateTime(c.beginDate).date());
    dtp_endDate->setDate(func_SafeStrToDateTime(c.endDate).date());
    select(ccbb_statusCode, c.statusCode);
  });
}

void TCostRegisterForm::btn_saveClick() {
  // The method is public and can be called without the button, so the button's state is tested
  // here as well.
  if (!btn_save->isEnabled()) return;
  ServiceFrame::func_Guard({m_variant.formName, "btn_saveClick"}, [&] {
    if (func_TextToInt(edt_no->text()) < 1) return proc_SaveCostCreate();
    proc_SaveCostEdit();
  });
}

// Fills the whole request first and checks it afterwards, so the checks see the same trimmed and
// converted values that would be sent.
void TCostRegisterForm::proc_SaveCostCreate() {
  const TRoutine routine{m_variant.formName, "proc_SaveCostCreate"};
  ServiceFrame::func_Guard(routine, [&] {
    TCostCreateRequest request;
    request.header.serviceCode = QStringLiteral("COST_CREATE_REQUEST");
    TCostCreateForm& f = request.body;
    f.name = edt_name->text().trimmed();
    const QString fromKind = code(ccbb_fromUser);
    const QString toKind = code(ccbb_toUser);
    const qint32 fromNo = func_TextToInt(edt_fromNo->text());
    const qint32 toNo = func_TextToInt(edt_toNo->text());
    putMember(fromKind, fromNo, f.fromCompanyNo, f.fromStaffNo, f.fromShopNo);
    putMember(toKind, toNo, f.toCompanyNo, f.toStaffNo, f.toShopNo);
    // Stays 0 in the cost window, where the checks below don't look at it.
    qint32 callNo = 0;
    if (m_variant.allowance) {
      // This "C" is the kind of payment and has nothing to do with the "C" that marks a company
      // member.
      f.kindCode = QStringLiteral("C");
      callNo = func_TextToInt(edt_callNo->text());
      putMember(code(ccbb_callUser), callNo, f.callCompanyNo, f.callStaffNo, f.callShopNo);
    } else {
      // With neither button ticked the kind stays empty, which the checks below refuse.
      f.kindCode = rb_day->isChecked() ? QStringLiteral("D") : rb_base->isChecked() ? QStringLiteral("B") : QString();
      // Days are gathered for set-day payment only; rows typed before a switch to daily payment
      // are not sent.
      if (f.kindCode == QLatin1String("B"))
        for (int r = cg_baseDates->firstDataRow(); r < cg_baseDates->footerStart(); ++r) {
          // A tick in the first column marks the row for deletion, so its day is left out.
          if (cg_baseDates->checkBoxState(baseDatesCols.checkbox, r)) continue;
          const qint32 day = func_TextToInt(func_IntegerText(cg_baseDates->cells(baseDatesCols.day, r), "0"));
          // A day outside 1 to 28 is dropped without a message; 28 is the last day that every
          // month has. Unticked rows with 5 and 31 send only 5, and if no day is left the entry is
          // refused below.
          if (day >= 1 && day <= 28) f.baseDates.append(day);
        }
    }
    putTerms(*this, f);

    // With automatic tax a company may pay a company or a rider, and a rider or shop may pay only
    // a company. The other pairs are refused, each group with its own message.
    const bool tax = cb_taxYn->isChecked();
    // The first failed check sets the message and the rest are skipped, so the user sees one at a
    // time: names and members, tax pairs, kind and days, amount and period, then password and OTP.
    // The check for the same payer and receiver applies to allowances only.
    QString refusal;
    if (f.name.isEmpty() || fromNo <= 0 || toNo <= 0 || (m_variant.allowance && callNo <= 0))
      refusal = QStringLiteral("명칭, 지급회원, 받는회원은 필수 설정입니다.");
    else if (tax && fromKind == QLatin1String("C") && toKind == QLatin1String("S"))
      refusal = QStringLiteral("받는 회원이 매장이 경우 세금자동처리를 적용할 수 없습니다.");
    else if (m_variant.allowance && fromKind == toKind && fromNo == toNo)
      refusal = QStringLiteral("지급회원과 받는회원이 같습니다.");
    else if (tax && fromKind == QLatin1String("F") && isRiderOrShop(toKind))
      refusal = QStringLiteral("지급 회원이 직원이고 받는 회원이 직원, 매장은 경우 세금자동처리를 적용할 수 없습니다.");
    else if (tax && fromKind == QLatin1String("S") && isRiderOrShop(toKind))
      refusal = QStringLiteral("지급 회원이 매장이고 받는 회원이 직원, 매장은 경우 세금자동처리를 적용할 수 없습니다.");
    else if (!m_variant.allowance &&
             (f.kindCode.isEmpty() || (f.kindCode == QLatin1String("B") && f.baseDates.isEmpty())))
      refusal = QStringLiteral("비용구분, 설정일출금인 경우 출금일은 필수 설정입니다.");
    else if (f.price == 0 || f.beginDate.isEmpty() || f.endDate.isEmpty() || f.statusCode.isEmpty())
      refusal = QStringLiteral("금액, 기간, 상태는 필수 설정입니다.");
    else if (f.depositPwd.length() < 4 || !func_OtpLongEnough(edt_otpVerificationNo))
      refusal = QStringLiteral("예치금비밀번호, OTP 인증번호는 필수 정보입니다.");
    proc_Send(routine, refusal, request, CostService::proc_SaveRestCostCreate, QStringLiteral("등록되었습니다."));
  });
}

// Sends the number, the name and the shared terms. Members, kind and set days are left out because
// they are locked once an entry is saved.
void TCostRegisterForm::proc_SaveCostEdit() {
  const TRoutine routine{m_variant.formName, "proc_SaveCostEdit"};
  ServiceFrame::func_Guard(routine, [&] {
    TCostEditRequest request;
    request.header.serviceCode = QStringLiteral("COST_EDIT_REQUEST");
    TCostEditForm& f = request.body;
    f.no = func_TextToInt(edt_no->text());
    f.name = edt_name->text().trimmed();
    putTerms(*this, f);
    // As for a new entry, the first failed check gives the message; the member, tax-pair and kind
    // checks aren't needed since none of those fields is sent.
    QString refusal;
    if (f.name.isEmpty())
      refusal = QStringLiteral("명칭은 필수 설정입니다.");
    else if (f.price == 0)
      refusal = QStringLiteral("금액은 필수 설정입니다.");
    else if (f.beginDate.isEmpty() || f.endDate.isEmpty() || f.statusCode.isEmpty())
      refusal = QStringLiteral("기간, 상태는 필수 설정입니다.");
    else if (f.depositPwd.length() < 4 || !func_OtpLongEnough(edt_otpVerificationNo))
      refusal = QStringLiteral("예치금비밀번호, OTP 인증번호는 필수 정보입니다.");
    proc_Send(routine, refusal, request, CostService::proc_SaveRestCostEdit, QStringLiteral("수정되었습니다."));
  });
}

void TCostRegisterForm::proc_Saved(const THeader& header, const TCostDto& cost, const QString& text) {
  ServiceFrame::func_Guard({m_variant.formName, "proc_Saved"}, [&] {
    // A failed save leaves the window open with its fields as typed, so the user can correct them
    // and save again.
    if (!ServiceFrame::func_IsOk(header)) return proc_ShowAlert(errAlert, m_variant.title, func_ResultText(header));
    // The cast gives null if no such window is found or it doesn't take costs; the save is then
    // reported without updating a grid.
    if (auto* manage = dynamic_cast<ICostReceiver*>(func_FindForm(m_variant.manageWindow)))
      manage->proc_SetUICost(cost);
    // The message goes to the opener's alert because this window closes on the next line. accept()
    // hides it, which also clears the password and OTP through hideEvent.
    proc_ShowAlert(func_OpenerAlert(this, Alert, QStringLiteral("Alert")), m_variant.title, text);
    accept();
  });
}
