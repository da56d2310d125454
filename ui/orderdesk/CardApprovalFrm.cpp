/*
 * Records a card approval, or the cancellation of one, for the order shown, and sends it to the
 * card service. proc_SetUIOrderInfo fills the order labels, the shop's store codes and the log
 * grid, and later steps read those widgets back instead of keeping the order itself. The hidden
 * edt_paymentNo sets the mode: without a number the entry is a new approval, with one it cancels
 * that log. A radio click or btn_paymentEditClick fills the hidden codes, func_SaveRefusal checks
 * the entry, and proc_SaveCardPayment asks, sends and, on success, resets through proc_Init. The
 * columns must be bound by proc_SetUIGrid before rows are set or read.
 */
#include "ui/orderdesk/CardApprovalFrm.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "dto/CardDto.h"
#include "services/CardService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/orderdesk/OrderDetailFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/LineEdits.h"

// One terminal company: its radio, its code, the label of the order shop's
// store code there, the time format shown in the empty time boxes, the
// length of an approval or cancel time and the refusals of a wrong length.
struct TCardApprovalF::TVan {
  // The radio and the label are pointers to members, so one static table serves whichever dialog
  // instance applies them with this->*.
  QRadioButton* TCardApprovalF::*radio;
  const char* code;
  QLabel* TCardApprovalF::*storeCode;
  // Shown to the user as it stands, never used to parse or format a time; the check on saving goes
  // by timeLength.
  const char* format;
  // Counted in characters after trimming. For K it is 13: the twelve of yyMMddHHiiss plus the one
  // extra digit its refusal texts ask for.
  int timeLength;
  const char* approvalTimeRefusal;
  const char* cancelTimeRefusal;
};

namespace {

// saveTitle heads the refusals and the question before sending, resultTitle the messages about the
// service's answer.
const QString saveTitle = QStringLiteral("승인/취소 등록");
const QString resultTitle = QStringLiteral("카드 승인 및 취소 등록");

using F = TCardApprovalF;
// The row order is fixed: the four radio click handlers pick their row by index, 0 to 3. A row
// moved here without its handler would give a radio another company's code and store label.
const F::TVan vans[] = {
    {&F::rb_smartro, "S", &F::lb_vanSStoreCode, "yyyyMMddHHiiss", 14,
     "스마트로 승인일시를 \"년월일시분초(yyyyMMddhhiiss)\"로 등록해야 합니다.",
     "스마트로 취소일시를 \"년월일시분초(yyyyMMddhhiiss)\"로 등록해야 합니다."},
    {&F::rb_nice, "C", &F::lb_vanCStoreCode, "yyMMddHHiiss", 12,
     "NICE 승인일시를 \"년월일시분초(yyMMddhhiiss)\"로 등록해야 합니다.",
     "NICE 취소일시를 \"년월일시분초(yyMMddhhiiss)\"로 등록해야 합니다."},
    {&F::rb_kicc, "K", &F::lb_vanKStoreCode, "yyMMddHHiiss", 13,
     "KICC 승인일시를 \"년월일시분초(yyMMddhhiissm)난수1자리\"로 등록해야 합니다.",
     "KICC 취소일시를 \"년월일시분초(yyMMddhhiissm)1\"로 등록해야 합니다."},
    {&F::rb_ksnet, "N", &F::lb_vanNStoreCode, "yyMMddHHiiss", 12,
     "KSNET 승인일시를 \"년월일시분초(yyMMddhhiiss)\"로 등록해야 합니다.",
     "KSNET 취소일시를 \"년월일시분초(yyMMddhhiiss)\"로 등록해야 합니다."},
};

// Finds a row by exact code and gives nullptr for an unknown or empty one. Callers must test the
// result, since a log may carry a code that is not in the table; its placeholders and time length
// checks are then skipped.
const F::TVan* vanOf(const QString& code) {
  for (const F::TVan& van : vans)
    if (code == QLatin1String(van.code)) return &van;
  return nullptr;
}

// A money text as whole won; 0 for a text that is no number.
double moneyValue(const QString& text) {
  // The exception ends here, so an unreadable amount counts as 0 and func_SaveRefusal turns it
  // away by the 100 won minimum instead of failing midway.
  try {
    return func_TextToDouble(text, 0);
  } catch (const std::exception&) {
    return 0;
  }
}

// Both func_SaveRefusal and the request read the boxes through this, so the text that was checked
// is the text that is sent.
QString trimmed(const QLineEdit* edit) { return CommonUtils::trimText(edit->text()); }

QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  // Qt labels guess the format by default; plain text keeps a name or address containing markup
  // characters from being rendered as rich text.
  l->setTextFormat(Qt::PlainText);
  l->setMinimumHeight(22);
  return l;
}

// Editable boxes are white, locked ones grey ($EFEFEF).
void setLocked(QLineEdit* edit, bool locked) {
  // Read-only still lets setText fill the box and the user select and copy from it, which
  // disabling it would not.
  edit->setReadOnly(locked);
  edit->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);  // Tab goes past a locked box
  proc_SetEditBase(edit, locked ? QColor(0xEF, 0xEF, 0xEF) : QColor(Qt::white));
}

}  // namespace

// Builds every widget before proc_Init and proc_SetUIGrid run at the end, because those two use
// the labels, boxes, radios and grid without null checks. Qt's parent ownership frees the children
// with the dialog.
TCardApprovalF::TCardApprovalF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("카드 승인 및 취소 등록/수정"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  lb_notice1 = func_NewLabel(this, "lb_notice1",
                             QStringLiteral("입력된 정보는 수정할 수 없습니다. 벤사 관리프로그램에서 정확한 정보 확인 후 "
                                            "승인/취소 등록하시기 바랍니다."));
  lb_notice2 = func_NewLabel(this, "lb_notice2", QStringLiteral("승인/취소 정보는 배달대행 프로그램 데이터만 수정됩니다."));
  lb_notice3 = func_NewLabel(this, "lb_notice3",
                             QStringLiteral("승인취소는 기사앱에서 취소하지 않는 경우 벤사 프로그램 또는 카드사를 통해 "
                                            "별도 승인취소를 해야합니다."));
  lb_notice1->setStyleSheet(QStringLiteral("color: #c0392b; font-weight: bold;"));
  lb_notice2->setStyleSheet(QStringLiteral("color: #1f5fa8;"));
  lb_notice3->setStyleSheet(QStringLiteral("color: #1f5fa8;"));

  // The order
  auto* order = new QGroupBox(QStringLiteral("주문정보"), this);
  order->setObjectName(QStringLiteral("gb_order"));
  lb_pickupName = valueLabel(order, "lb_pickupName");
  lb_pickupTelNo = valueLabel(order, "lb_pickupTelNo");
  lb_deliveryAddress = valueLabel(order, "lb_deliveryAddress");
  lb_deliveryAddressBunji = valueLabel(order, "lb_deliveryAddressBunji");
  lb_deliveryAddressDetail = valueLabel(order, "lb_deliveryAddressDetail");
  lb_no = valueLabel(order, "lb_no");
  lb_requestPaymentCodes = valueLabel(order, "lb_requestPaymentCodes");
  lb_amount = valueLabel(order, "lb_amount");
  lb_cardPrice = valueLabel(order, "lb_cardPrice");
  lb_cashPrice = valueLabel(order, "lb_cashPrice");
  // These two belong to the dialog and to no layout, so they are hidden at once; otherwise they
  // would appear in its top left corner.
  lb_shopNo = valueLabel(this, "lb_shopNo");
  lb_companyNo = valueLabel(this, "lb_companyNo");
  lb_shopNo->hide();
  lb_companyNo->hide();
  {
    auto* g = new QGridLayout(order);
    auto caption = [&](const QString& text, int row, int col) { g->addWidget(new QLabel(text, order), row, col); };
    caption(QStringLiteral("픽업지명"), 0, 0);
    g->addWidget(lb_pickupName, 0, 1);
    caption(QStringLiteral("픽업지전화번호"), 0, 2);
    g->addWidget(lb_pickupTelNo, 0, 3);
    caption(QStringLiteral("배달지주소"), 1, 0);
    auto* address = new QHBoxLayout;
    for (QLabel* l : {lb_deliveryAddress, lb_deliveryAddressBunji, lb_deliveryAddressDetail}) address->addWidget(l);
    address->addStretch(1);
    // The three address parts share one cell that spans columns 1 to 3, so a long address can use
    // the full width.
    g->addLayout(address, 1, 1, 1, 3);
    caption(QStringLiteral("배달등록번호"), 2, 0);
    g->addWidget(lb_no, 2, 1);
    caption(QStringLiteral("결제요청"), 2, 2);
    g->addWidget(lb_requestPaymentCodes, 2, 3);
    caption(QStringLiteral("주문금액"), 3, 0);
    g->addWidget(lb_amount, 3, 1);
    caption(QStringLiteral("카드금액"), 3, 2);
    g->addWidget(lb_cardPrice, 3, 3);
    caption(QStringLiteral("현금금액"), 4, 0);
    g->addWidget(lb_cashPrice, 4, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }

  // The terminal company
  gb_van = new QGroupBox(QStringLiteral(" 벤 사 "), this);
  gb_van->setObjectName(QStringLiteral("gb_van"));
  // The group makes the radios exclusive; proc_Init has to lift that for a moment to clear them.
  m_vans = new QButtonGroup(this);
  {
    auto* row = new QHBoxLayout(gb_van);
    // Holds the addresses of the member pointers, so the loop can create each radio and store it
    // in its member in one pass.
    const std::pair<QRadioButton**, std::pair<const char*, const char*>> radios[] = {
        {&rb_smartro, {"rb_smartro", "스마트로"}},
        {&rb_nice, {"rb_nice", "나이스"}},
        {&rb_kicc, {"rb_kicc", "KICC"}},
        {&rb_ksnet, {"rb_ksnet", "KSNET"}}};
    for (const auto& [member, names] : radios) {
      *member = new QRadioButton(QString::fromUtf8(names.second), gb_van);
      (*member)->setObjectName(QString::fromLatin1(names.first));
      m_vans->addButton(*member);
      row->addWidget(*member);
    }
    // These labels act as storage: proc_Init hides them, proc_SetUIOrderInfo fills them, and a
    // radio click copies the chosen one into edt_vanStoreCode.
    lb_vanSStoreCode = valueLabel(gb_van, "lb_vanSStoreCode");
    lb_vanCStoreCode = valueLabel(gb_van, "lb_vanCStoreCode");
    lb_vanKStoreCode = valueLabel(gb_van, "lb_vanKStoreCode");
    lb_vanNStoreCode = valueLabel(gb_van, "lb_vanNStoreCode");
    for (QLabel* l : {lb_vanSStoreCode, lb_vanCStoreCode, lb_vanKStoreCode, lb_vanNStoreCode}) row->addWidget(l);
    row->addStretch(1);
  }

  // The entry
  auto* entry = new QGroupBox(QStringLiteral("승인/취소 정보"), this);
  entry->setObjectName(QStringLiteral("gb_entry"));
  edt_tranNo = func_NewLineEdit(entry, "edt_tranNo", QStringLiteral("거래번호(4자리)"));
  edt_approvalNo = func_NewLineEdit(entry, "edt_approvalNo");
  edt_approvalDt = func_NewLineEdit(entry, "edt_approvalDt");
  edt_approvalPrice = func_NewLineEdit(entry, "edt_approvalPrice", QStringLiteral("1,000원 이상"));
  edt_approvalPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_approvalCompany = func_NewLineEdit(entry, "edt_approvalCompany");
  edt_cancelDt = func_NewLineEdit(entry, "edt_cancelDt");
  // The hidden boxes carry the state of the entry. edt_paymentNo is empty for a new approval and
  // holds the log's number for a cancellation; the other three go into the request as they stand.
  edt_paymentNo = func_NewHiddenLineEdit(entry, "edt_paymentNo");
  edt_vanCode = func_NewHiddenLineEdit(entry, "edt_vanCode");
  edt_vanStoreCode = func_NewHiddenLineEdit(entry, "edt_vanStoreCode");
  edt_vanActorType = func_NewHiddenLineEdit(entry, "edt_vanActorType");
  {
    auto* g = new QGridLayout(entry);
    const std::pair<const char*, QLineEdit*> boxes[] = {
        {"거래번호", edt_tranNo},       {"승인번호", edt_approvalNo},     {"승인일시", edt_approvalDt},
        {"승인금액", edt_approvalPrice}, {"매입사명", edt_approvalCompany}, {"취소일시", edt_cancelDt}};
    int i = 0;
    for (const auto& [caption, box] : boxes) {
      // Three pairs to a row, each a caption and its box. The fifth pair has i = 4, so it lands in
      // row 1 with its caption in column 2 and its box in column 3.
      g->addWidget(new QLabel(QString::fromUtf8(caption), entry), i / 3, (i % 3) * 2);
      g->addWidget(box, i / 3, (i % 3) * 2 + 1);
      ++i;
    }
  }

  cg_cardLog = func_NewColumnGrid(this, "cg_cardLog");
  cg_cardLog->setMinimumHeight(140);

  btn_paymentNew = func_NewButton(this, "btn_paymentNew", QStringLiteral("신 규"), 30);
  btn_paymentEdit = func_NewButton(this, "btn_paymentEdit", QStringLiteral("승인취소"), 30);
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn_paymentNew);
  buttons->addWidget(btn_paymentEdit);
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  for (QLabel* l : {lb_notice1, lb_notice2, lb_notice3}) layout->addWidget(l);
  layout->addWidget(order);
  layout->addWidget(gb_van);
  layout->addWidget(entry);
  layout->addLayout(buttons);
  layout->addWidget(cg_cardLog, 1);
  resize(1120, 700);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  m_saveTurn.setShow(this, {btn_close});
  connect(btn_paymentNew, &QPushButton::clicked, this, [this] { btn_paymentNewClick(); });
  connect(btn_paymentEdit, &QPushButton::clicked, this, [this] { btn_paymentEditClick(); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  // The radios are wired to clicked, which setChecked does not emit. btn_paymentEditClick can
  // therefore tick a radio without proc_VanClick running.
  connect(rb_smartro, &QRadioButton::clicked, this, [this] { rb_smartroClick(); });
  connect(rb_nice, &QRadioButton::clicked, this, [this] { rb_niceClick(); });
  connect(rb_kicc, &QRadioButton::clicked, this, [this] { rb_kiccClick(); });
  connect(rb_ksnet, &QRadioButton::clicked, this, [this] { rb_ksnetClick(); });

  proc_SetEnterButton(this, btn_save);

  // FormCreate
  proc_Init();
  proc_SetUIGrid();
}

void TCardApprovalF::proc_Init() {
  // Dropping the log's number is what turns the entry back into a new approval; while it stays,
  // radio clicks are ignored and a save goes out as a cancellation.
  edt_paymentNo->clear();
  for (QLabel* l : {lb_vanSStoreCode, lb_vanCStoreCode, lb_vanKStoreCode, lb_vanNStoreCode}) l->hide();
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // radios are cleared and then restored.
  m_vans->setExclusive(false);
  for (QAbstractButton* b : m_vans->buttons()) b->setChecked(false);
  m_vans->setExclusive(true);
  edt_vanCode->clear();
  edt_vanStoreCode->clear();
  // Loading a log overwrites this with the log's own value, so a new entry has to put the starting
  // value back.
  edt_vanActorType->setText(QStringLiteral("S"));
  for (QLineEdit* e : {edt_tranNo, edt_approvalNo, edt_approvalCompany, edt_approvalDt, edt_cancelDt}) e->clear();
  edt_approvalPrice->setText(QStringLiteral("0"));
  // Cancelling needs at least one real log, judged by a positive number in the first data row. The
  // column index is tested first because the constructor calls this before proc_SetUIGrid has
  // bound the columns.
  btn_paymentEdit->setEnabled(cardLogCols.no >= 0 && cg_cardLog->rowCount() > cg_cardLog->firstDataRow() &&
                              func_TextToInt(cg_cardLog->cells(cardLogCols.no, cg_cardLog->firstDataRow())) > 0);
  proc_LockApproval(false);
}

// The approval boxes and the cancel time are always in opposite states: false opens the five
// approval boxes for a new entry, true leaves only the cancel time open.
void TCardApprovalF::proc_LockApproval(bool locked) {
  for (QLineEdit* e : {edt_tranNo, edt_approvalNo, edt_approvalCompany, edt_approvalPrice, edt_approvalDt})
    setLocked(e, locked);
  setLocked(edt_cancelDt, !locked);
  // The first box the manager fills: the approval's, or the cancel time.
  (locked ? edt_cancelDt : edt_tranNo)->setFocus();
}

void TCardApprovalF::proc_SetUIGrid() {
  ServiceFrame::func_Guard({formName, "proc_SetUIGrid"}, [&] {
    // Columns with width 0 still hold data. The log's number, company code, store code and actor
    // type are read back from the row when a log is cancelled or duplicates are looked for.
    proc_SetGridColumns(cg_cardLog, {{"no", "번호", 0},
                                     {"orderNo", "주문번호", 0},
                                     {"vanCode", "벤사코드", 0},
                                     {"vanStoreCode", "매장벤코드", 0},
                                     {"viewVanCode", "벤사정보", 120},
                                     {"vanActorType", "판매상점구분", 0},
                                     {"payMethod", "결제방법", 0},
                                     {"tranDate", "거래일자", 0},
                                     {"tranNo", "거래번호", 100},
                                     {"approvalNo", "승인번호", 110},
                                     {"approvalDt", "승인일시", 140},
                                     {"approvalCompany", "매입사", 140},
                                     {"approvalPrice", "결제금액", 110, taRightJustify},
                                     {"cancelDt", "취소일시", 140},
                                     {"manualYn", "수동", 40, taCenter}});
    // Must follow the column setup, since it looks up the indexes in the finished grid; every
    // later read or write of a log row goes through cardLogCols.
    proc_BindCardLogCols(*cg_cardLog, cardLogCols);
  });
}

// Takes over an order, both when the dialog opens and when the detail dialog hands it back after a
// save. It leaves the entry boxes alone; clearing them is proc_Init's part.
void TCardApprovalF::proc_SetUIOrderInfo(const TOrderDetailDto& o) {
  ServiceFrame::func_Guard({formName, "proc_SetUIOrderInfo"}, [&] {
    proc_ClearColumnGrid(cg_cardLog);
    lb_pickupName->setText(o.pickupName);
    lb_pickupTelNo->setText(o.pickupTelNo);
    lb_deliveryAddress->setText(o.deliveryAddress);
    lb_deliveryAddressBunji->setText(o.deliveryAddressBunji);
    lb_deliveryAddressDetail->setText(o.deliveryAddressDetail);
    // More than display: proc_SaveCardPayment reads the order number for the request back from
    // this label.
    lb_no->setText(QString::number(o.no));
    lb_requestPaymentCodes->setText(func_PaymentCodesText(o.requestPaymentCodes.join(QLatin1Char(','))));
    lb_amount->setText(func_FloatToMoneyText(o.amount));
    lb_cardPrice->setText(func_FloatToMoneyText(o.cardPrice));
    // Also the upper limit of a new approval, which func_SaveRefusal parses back out of this text.
    lb_cashPrice->setText(func_FloatToMoneyText(o.cashPrice));
    lb_shopNo->setText(QString::number(o.shopNo));
    lb_companyNo->setText(QString::number(o.companyNo));
    proc_SetCardLogRows(cg_cardLog, cardLogCols, o.cardLogs);
    // Set here as well as in proc_Init, because the rows can change without the entry being reset.
    btn_paymentEdit->setEnabled(!o.cardLogs.isEmpty());
    lb_vanSStoreCode->setText(o.shopInfo.vanSStoreCode);
    lb_vanCStoreCode->setText(o.shopInfo.vanCStoreCode);
    lb_vanKStoreCode->setText(o.shopInfo.vanKStoreCode);
    lb_vanNStoreCode->setText(o.shopInfo.vanNStoreCode);
  });
}

// The indexes follow the order of the vans table.
void TCardApprovalF::rb_smartroClick() { proc_VanClick(vans[0]); }
void TCardApprovalF::rb_niceClick() { proc_VanClick(vans[1]); }
void TCardApprovalF::rb_kiccClick() { proc_VanClick(vans[2]); }
void TCardApprovalF::rb_ksnetClick() { proc_VanClick(vans[3]); }

// Copies the company's code and the shop's store code there into the hidden boxes. The store code
// is taken at the moment of the click, so the order must have been loaded before.
void TCardApprovalF::proc_VanClick(const TVan& van) {
  // A loaded log keeps its own codes.
  if (!(this->*van.radio)->isChecked() || func_TextToInt(edt_paymentNo->text()) != 0) return;
  edt_vanCode->setText(QString::fromLatin1(van.code));
  // Empty when the shop has no store code with this company; the choice still stands, and the save
  // is what refuses it.
  edt_vanStoreCode->setText((this->*van.storeCode)->text());
  edt_approvalDt->setPlaceholderText(QString::fromLatin1(van.format));
  edt_cancelDt->setPlaceholderText(QString::fromLatin1(van.format));
}

void TCardApprovalF::btn_closeClick() { reject(); }

// Also the way out of a cancellation already begun: the loaded log is dropped and the approval
// boxes open again.
void TCardApprovalF::btn_paymentNewClick() { proc_Init(); }

// Loads the selected log for cancellation. Having no data row selected, a log without a positive
// number and an exception while reading all end in the same alert.
void TCardApprovalF::btn_paymentEditClick() {
  const auto unreadable = [this] {
    proc_ShowAlert(errAlert, QStringLiteral("수정"), QStringLiteral("승인정보를 읽을 수 없습니다."));
  };
  try {
    const int row = cg_cardLog->currentRow();
    if (!cg_cardLog->isDataRow(row)) return unreadable();
    const TCardLogDto log = func_CardLogOfRow(*cg_cardLog, cardLogCols, row);
    if (log.no <= 0) return unreadable();
    // A log can be cancelled once: a cancel time already present ends it here, before any box has
    // been touched.
    if (!log.cancelDt.isEmpty())
      return proc_ShowAlert(errAlert, QStringLiteral("수 정"), QStringLiteral("승인취소된 정보는 수정할 수 없습니다."));
    // A code missing from the table leaves the radios and placeholders as they were, but the log's
    // own codes are still loaded below.
    if (const TVan* van = vanOf(log.vanCode)) {
      (this->*van->radio)->setChecked(true);
      edt_approvalDt->setPlaceholderText(QString::fromLatin1(van->format));
      edt_cancelDt->setPlaceholderText(QString::fromLatin1(van->format));
    }
    // From here on the entry is a cancellation, and the radios no longer change the codes.
    edt_paymentNo->setText(QString::number(log.no));
    edt_vanCode->setText(log.vanCode);
    edt_vanStoreCode->setText(log.vanStoreCode);
    edt_vanActorType->setText(log.vanActorType);
    edt_tranNo->setText(log.tranNo);
    edt_approvalNo->setText(log.approvalNo);
    edt_approvalCompany->setText(log.approvalCompany);
    edt_approvalPrice->setText(func_FloatToMoneyText(log.approvalPrice));
    edt_approvalDt->setText(log.approvalDt);
    // Always empty at this point because of the check above, so this wipes a cancel time left over
    // from an earlier selection.
    edt_cancelDt->setText(log.cancelDt);
    proc_LockApproval(true);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("btn_paymentEditClick"), QString::fromUtf8(e.what()));
    unreadable();
  }
}

void TCardApprovalF::btn_saveClick() { proc_SaveCardPayment(); }

// Runs the checks in a fixed order and returns the text of the first that fails, so the user sees
// one problem at a time. The company and its store code are checked in both modes, the rest
// depends on the mode.
QString TCardApprovalF::func_SaveRefusal() const {
  const QString vanCode = trimmed(edt_vanCode);
  if (vanCode.isEmpty()) return QStringLiteral("벤사를 선택하세요.");
  const QString storeCode = trimmed(edt_vanStoreCode);
  if (storeCode.isEmpty()) return QStringLiteral("벤 TID 가 없습니다.");
  // May be null for a loaded log with an unknown code; both length checks below then pass.
  const TVan* van = vanOf(vanCode);
  // Only a new approval has its values checked. In a cancellation they came from the log and are
  // locked, so the cancel time alone is left to check.
  if (func_TextToInt(edt_paymentNo->text()) <= 0) {
    const QString tranNo = trimmed(edt_tranNo), approvalNo = trimmed(edt_approvalNo);
    const double price = moneyValue(edt_approvalPrice->text());
    if (tranNo.length() < 4) return QStringLiteral("거래번호는 4자리보다 큽니다.");
    if (price < 100) return QStringLiteral("승인금액은 100원 이상 등록해야 합니다.");
    // The limit itself is allowed: with 15,000 won in cash, 15,000 passes and 15,001 is refused.
    if (price > moneyValue(lb_cashPrice->text())) return QStringLiteral("승인 가능한 금액이 부족합니다.(현금금액 승인가능)");
    if (approvalNo.length() < 4) return QStringLiteral("승인번호는 4자리보다 큽니다.");
    // For example, company C needs 12 characters, so a time typed with a four-digit year has 14
    // and is refused.
    if (van && trimmed(edt_approvalDt).length() != van->timeLength) return QString::fromUtf8(van->approvalTimeRefusal);
    // A duplicate has the same company, store code, transaction number and approval number as a
    // logged row. One difference is enough to pass, such as the same two numbers under another
    // store code. Cancelled logs count too.
    for (int row = cg_cardLog->firstDataRow(); row < cg_cardLog->rowCount(); ++row) {
      const TCardLogDto log = func_CardLogOfRow(*cg_cardLog, cardLogCols, row);
      if (CommonUtils::trimText(log.vanCode) == vanCode && CommonUtils::trimText(log.vanStoreCode) == storeCode &&
          CommonUtils::trimText(log.tranNo) == tranNo && CommonUtils::trimText(log.approvalNo) == approvalNo)
        return QStringLiteral("거래번호, 승인번호가 중복됩니다.");
    }
  } else if (van && trimmed(edt_cancelDt).length() != van->timeLength) {
    // An empty cancel time has length 0 and is refused here as well, so a cancellation for a known
    // company cannot go out without one.
    return QString::fromUtf8(van->cancelTimeRefusal);
  }
  return QString();
}

void TCardApprovalF::proc_SaveCardPayment() {
  // While an earlier save is still out, another click does nothing, so one entry is not sent
  // twice.
  if (m_saveTurn.out()) return;
  ServiceFrame::func_Guard({formName, "proc_SaveCardPayment"}, [&] {
    const QString refusal = func_SaveRefusal();
    if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, saveTitle, refusal);
    // Asked only after the checks pass, since the record cannot be changed afterwards. An answer
    // other than 1 sends nothing and leaves the entry filled in.
    if (func_ShowMessageDialog(saveTitle, 4, QStringLiteral("등록 후 수정/삭제 할 수 없습니다.")) != 1) return;

    TCardPaymentRequest request;
    request.header.serviceCode = QStringLiteral("CARD_PAYMENT_REQUEST");
    TCardPaymentRequestForm& f = request.body;
    f.no = func_TextToInt64(lb_no->text());
    // Tells the service which log is meant; for a new approval the box is empty and no log number
    // goes along.
    f.paymentNo = func_TextToInt(edt_paymentNo->text());
    f.vanCode = trimmed(edt_vanCode);
    f.vanStoreCode = trimmed(edt_vanStoreCode);
    f.vanActorType = trimmed(edt_vanActorType);
    // In a cancellation these approval values are the locked ones from the log, sent again
    // together with the new cancel time.
    f.tranNo = trimmed(edt_tranNo);
    f.approvalNo = trimmed(edt_approvalNo);
    f.approvalDt = trimmed(edt_approvalDt);
    f.approvalCompany = trimmed(edt_approvalCompany);
    f.approvalPrice = moneyValue(edt_approvalPrice->text());
    f.cancelDt = trimmed(edt_cancelDt);
    f.manualYn = QStringLiteral("Y");
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveCardPayment"}, request,
        CardService::proc_SaveRestCardPaymentRequest, [this](const TCardPaymentResponse& response) {
          // A refused request returns before proc_Init, so the typed values stay in place to be
          // corrected and sent again.
          const THeader& header = response.header;
          if (!ServiceFrame::func_IsOk(header)) return proc_ShowAlert(errAlert, resultTitle, func_ResultText(header));
          // The detail reads the order again and hands it back here.
          if (auto* detail = func_FindForm<TOrderDetailF>()) detail->proc_GetOrderInfo();
          // Resets the mode along with the boxes, so the next save cannot reuse the number of the
          // log just cancelled.
          proc_Init();
          proc_ShowAlert(Alert, resultTitle, QStringLiteral("처리 완료되었습니다."));
        });
  });
}
