/*
 * Shows one order read-only, with its parties, payments, items and card log, and opens the manual
 * card approval for it. The constructor builds the labels and grids and empties them. The order
 * number is then expected in lb_no, with lb_viewYn choosing the kind of query, before the first
 * show event sends the request. The answer fills the screen and is kept in orderDetail, which the
 * approval button checks and passes on. A missing number or a failed answer raises an alert and
 * closes the dialog shortly after.
 */
#include "ui/orderdesk/OrderDetailFrm.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/CardApprovalFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

const QString infoTitle = QStringLiteral("주문정보");
const QString cardTitle = QStringLiteral("카드등록");
const QString approvalTitle = QStringLiteral("승인등록/승인취소");
constexpr int closeDelayMs = 600;
// Compared with whole hours, after the seconds have been divided down.
constexpr int maxHoursSinceDelivery = 48;

using OI = TOrderItemCols;
// Ties column names to the index members used when rows are written. The names must match those
// given in proc_SetUIGrid. The grid's "orderNo" column has no entry here because no item row
// writes it.
const TColumnField<OI> orderItemFields[] = {{"no", &OI::no},       {"name", &OI::name},
                                           {"ea", &OI::ea},       {"price", &OI::price},
                                           {"totalPrice", &OI::totalPrice}, {"options", &OI::options}};

// The object name matters beyond look-up: proc_Init clears labels by their "lb_" prefix. Plain
// text format keeps Qt from reading received text as markup, so a name containing "<b>" is shown
// literally. The text can be selected with the mouse for copying.
QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setMinimumHeight(22);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// Holds a value as text without showing it. Hidden labels are still found and cleared by proc_Init
// like the visible ones.
QLabel* hiddenLabel(QWidget* parent, const char* name) {
  QLabel* l = valueLabel(parent, name);
  l->hide();
  return l;
}

// Gets no object name, which is what keeps proc_Init from clearing the caption along with the
// values.
QLabel* captionLabel(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: #555555;"));
  l->setMinimumWidth(92);
  return l;
}

QString money(double value) { return func_FloatToMoneyText(value); }

// A time longer than a date is shown as "yyyy-MM-dd HH:mm:ss", the text as
// received its hint; a shorter one leaves the label empty.
void setTime(QLabel* label, const QString& text) {
  // "yyyy-MM-dd" is exactly 10 characters, so a bare date also leaves the label empty; "2024-01-01
  // 10:00:00" has 19 and is shown.
  if (text.length() > 10) {
    label->setText(func_ReformatDateTimeText(text, QStringLiteral("-")));
    // The hint is read back as data: btn_manualCardApprovalClick parses the completion time from
    // it, so it has to stay the raw text and not the reformatted one.
    label->setToolTip(text);
  } else {
    label->clear();
    label->setToolTip(QString());
  }
}

// The list becomes one comma-separated text first, so "A" and "B" are passed on as "A,B".
QString codesText(const TArgOfString& codes) { return func_PaymentCodesText(codes.join(QLatin1Char(','))); }

}  // namespace

TOrderDetailF::TOrderDetailF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("주문 상세 정보"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  // A party's group: name, telephone and the five address parts, the labels
  // named after `prefix` ("pickup", "delivery").
  struct TPartyLabels {
    // These point at the dialog's own label members, so partyBox can create a label and store it
    // in its member in one step. The five address entries must be given in the same order as the
    // suffixes in `parts`.
    QLabel** name;
    QLabel** telNo;
    QLabel** address[5];
  };
  // Used once for each party, so both groups get the same layout and naming. It writes through the
  // pointers in `labels`, which leaves the members valid for proc_Init and proc_SetUIOrderInfo.
  auto partyBox = [this](const char* boxName, const QString& party, const char* prefix, const TPartyLabels& labels) {
    auto* box = new QGroupBox(party, this);
    box->setObjectName(QString::fromLatin1(boxName));
    auto label = [&](const char* suffix) {
      // Prefix and suffix make the object name: "pickup" and "AddressBunji" give
      // "lb_pickupAddressBunji". The temporary byte array lives until the call returns, and
      // valueLabel has copied the name by then.
      return valueLabel(box, (QByteArray("lb_") + prefix + suffix).constData());
    };
    *labels.name = label("Name");
    *labels.telNo = label("TelNo");
    const char* parts[] = {"Address", "AddressBunji", "AddressDetail", "AddressStreet", "AddressBuilding"};
    for (int i = 0; i < 5; ++i) *labels.address[i] = label(parts[i]);
    auto* g = new QGridLayout(box);
    g->addWidget(captionLabel(box, party + QStringLiteral("명")), 0, 0);
    g->addWidget(*labels.name, 0, 1);
    g->addWidget(captionLabel(box, party + QStringLiteral("전화번호")), 1, 0);
    g->addWidget(*labels.telNo, 1, 1);
    g->addWidget(captionLabel(box, party + QStringLiteral("주소")), 2, 0);
    for (int line = 0; line < 2; ++line) {
      auto* row = new QHBoxLayout;
      row->setSpacing(6);
      // The first line takes parts 0 to 2 and the second parts 3 and 4, as its start is 1 * 3 and
      // its end 5. They land in grid rows 2 and 3, beside and below the address caption.
      for (int i = line * 3; i < (line == 0 ? 3 : 5); ++i) row->addWidget(*labels.address[i]);
      row->addStretch(1);
      g->addLayout(row, 2 + line, 1);
    }
    g->setColumnStretch(1, 1);
    return box;
  };
  pnl_pickupInfo = partyBox("pnl_pickupInfo", QStringLiteral("픽업지"), "pickup",
                            {&lb_pickupName,
                             &lb_pickupTelNo,
                             {&lb_pickupAddress, &lb_pickupAddressBunji, &lb_pickupAddressDetail,
                              &lb_pickupAddressStreet, &lb_pickupAddressBuilding}});
  pnl_deliveryInfo = partyBox("pnl_deliveryInfo", QStringLiteral("배달지"), "delivery",
                              {&lb_deliveryName,
                               &lb_deliveryTelNo,
                               {&lb_deliveryAddress, &lb_deliveryAddressBunji, &lb_deliveryAddressDetail,
                                &lb_deliveryAddressStreet, &lb_deliveryAddressBuilding}});

  // Price, numbers and times
  pnl_priceInfo = new QGroupBox(QStringLiteral("결제 및 요금"), this);
  pnl_priceInfo->setObjectName(QStringLiteral("pnl_priceInfo"));
  {
    auto* g = new QGridLayout(pnl_priceInfo);
    g->setHorizontalSpacing(10);
    int row = 0;
    // Places a caption and its value side by side: column 0 uses grid columns 0 and 1, column 1
    // uses 2 and 3. The row advances only after a column 1 call, so calls must alternate 0, 1; two
    // calls in a row with 0 would put both pairs in the same cells.
    auto pair = [&](const QString& caption, QLabel*& label, const char* name, int column) {
      label = valueLabel(pnl_priceInfo, name);
      g->addWidget(captionLabel(pnl_priceInfo, caption), row, column * 2);
      g->addWidget(label, row, column * 2 + 1);
      if (column == 1) ++row;
    };
    pair(QStringLiteral("주문금액"), lb_amount, "lb_amount", 0);
    pair(QStringLiteral("비과세보증금"), lb_taxFree, "lb_taxFree", 1);
    pair(QStringLiteral("결제요청"), lb_requestPaymentCodes, "lb_requestPaymentCodes", 0);
    pair(QStringLiteral("결제완료"), lb_completePaymentCodes, "lb_completePaymentCodes", 1);
    pair(QStringLiteral("선결금액"), lb_advancePrice, "lb_advancePrice", 0);
    pair(QStringLiteral("카드금액"), lb_cardPrice, "lb_cardPrice", 1);
    pair(QStringLiteral("현금금액"), lb_cashPrice, "lb_cashPrice", 0);
    pair(QStringLiteral("쿠폰금액"), lb_couponPrice, "lb_couponPrice", 1);
    pair(QStringLiteral("배달대행금액"), lb_deliveryFee, "lb_deliveryFee", 0);
    pair(QStringLiteral("건별관리비"), lb_countFee, "lb_countFee", 1);
    pair(QStringLiteral("배달기본요금"), lb_amountFee, "lb_amountFee", 0);
    pair(QStringLiteral("배달할증요금"), lb_rateFee, "lb_rateFee", 1);
    pair(QStringLiteral("배달등록번호"), lb_no, "lb_no", 0);
    pair(QStringLiteral("매장주문번호"), lb_saleNo, "lb_saleNo", 1);
    pair(QStringLiteral("픽업희망시간"), lb_pickupRequestDt, "lb_pickupRequestDt", 0);
    pair(QStringLiteral("픽업시간"), lb_pickupCompleteDt, "lb_pickupCompleteDt", 1);
    pair(QStringLiteral("배달완료시간"), lb_deliveryCompleteDt, "lb_deliveryCompleteDt", 0);
    pair(QStringLiteral("배달기사"), lb_staffName, "lb_staffName", 1);
    // Only the money labels are right-aligned, so that their digits line up; texts, numbers and
    // times keep the default.
    for (QLabel* l : {lb_amount, lb_taxFree, lb_advancePrice, lb_cardPrice, lb_cashPrice, lb_couponPrice, lb_deliveryFee,
                      lb_countFee, lb_amountFee, lb_rateFee})
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
  }
  // These four sit outside the layouts and carry values only. lb_viewYn is an input of
  // proc_GetOrderInfo, while the other three are filled from its answer.
  lb_staffNo = hiddenLabel(this, "lb_staffNo");
  lb_companyNo = hiddenLabel(this, "lb_companyNo");
  lb_shopNo = hiddenLabel(this, "lb_shopNo");
  lb_viewYn = hiddenLabel(this, "lb_viewYn");

  cg_orderItem = func_NewColumnGrid(this, "cg_orderItem");
  cg_cardLog = func_NewColumnGrid(this, "cg_cardLog");
  cg_orderItem->setMinimumHeight(120);
  cg_cardLog->setMinimumHeight(120);

  pnl_manualCardApproval = new QFrame(this);
  pnl_manualCardApproval->setObjectName(QStringLiteral("pnl_manualCardApproval"));
  btn_manualCardApproval =
      func_NewButton(pnl_manualCardApproval, "btn_manualCardApproval", QStringLiteral("승인등록/승인취소"), 30);
  btn_manualCardApproval->setToolTip(QStringLiteral("카드승인정보를 수동으로 등록합니다."));
  {
    auto* l = new QHBoxLayout(pnl_manualCardApproval);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(btn_manualCardApproval);
  }
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);

  auto* left = new QVBoxLayout;
  left->addWidget(pnl_pickupInfo);
  left->addWidget(pnl_deliveryInfo);
  left->addWidget(cg_orderItem, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addWidget(pnl_priceInfo, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(pnl_manualCardApproval);
  buttons->addStretch(1);
  buttons->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(top, 3);
  layout->addWidget(cg_cardLog, 2);
  layout->addLayout(buttons);
  resize(1080, 720);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  m_orderTurn.setShow(this, {btn_close});
  // Nothing here is typed: Enter closes the view.
  proc_SetEnterButton(this, btn_close);
  btn_close->setFocus();
  connect(btn_manualCardApproval, &QPushButton::clicked, this, [this] { btn_manualCardApprovalClick(); });

  // FormCreate
  proc_Init();
  proc_SetUIGrid();
}

// Returns the screen to its empty state. This also wipes lb_no and lb_viewYn, the inputs of the
// query, so it has to run before they are set; calling it between setting them and showing the
// dialog would lose the order number.
void TOrderDetailF::proc_Init() {
  orderDetail = TOrderDetailDto();
  pnl_manualCardApproval->show();
  // The search is recursive and so reaches the labels inside the group boxes. The prefix test
  // leaves out the captions, which have no name.
  for (QLabel* l : findChildren<QLabel*>()) {
    if (!l->objectName().startsWith(QLatin1String("lb_"))) continue;
    l->clear();
    l->setToolTip(QString());
  }
  // Runs after the clearing loop, which would otherwise blank these again; amounts start as "0"
  // rather than empty.
  for (QLabel* l : {lb_amount, lb_taxFree, lb_advancePrice, lb_cardPrice, lb_cashPrice, lb_couponPrice, lb_deliveryFee,
                    lb_countFee, lb_amountFee, lb_rateFee})
    l->setText(QStringLiteral("0"));
  proc_MarkPayments(false);
  proc_ClearColumnGrid(cg_orderItem);
  proc_ClearColumnGrid(cg_cardLog);
}

// Defines the columns first and binds the index members afterwards, since the binding refers to
// columns by name. A renamed column must be renamed in the field table too, or its values no
// longer find their place.
void TOrderDetailF::proc_SetUIGrid() {
  ServiceFrame::func_Guard({formName, "proc_SetUIGrid"}, [&] {
    proc_SetGridColumns(cg_orderItem, {{"no", "완료", 0},
                                       {"orderNo", "상태", 0},
                                       {"name", "상품명", 150},
                                       {"ea", "수량", 35, taRightJustify},
                                       {"price", "단가", 50, taRightJustify},
                                       {"totalPrice", "금액", 60, taRightJustify},
                                       {"options", "옵션", 0}});
    proc_SetGridColumns(cg_cardLog, {{"no", "번호", 0},
                                     {"orderNo", "주문번호", 0},
                                     {"vanCode", "벤사코드", 0},
                                     {"vanStoreCode", "매장벤코드", 0},
                                     {"viewVanCode", "벤사정보", 90},
                                     {"vanActorType", "판매상점구분", 0},
                                     {"payMethod", "결제방법", 0},
                                     {"tranDate", "거래일자", 0},
                                     {"tranNo", "일일거래번호", 0},
                                     {"approvalNo", "승인번호", 120},
                                     {"approvalDt", "승인일시", 145},
                                     {"approvalCompany", "매입사", 100},
                                     {"approvalPrice", "결제금액", 90, taRightJustify},
                                     {"cancelDt", "취소일시", 145},
                                     {"manualYn", "수동", 35, taCenter}});
    // Row filling goes through the bound indexes and not through fixed positions, so columns can
    // be reordered above without touching proc_SetUIOrderInfo.
    proc_BindColumnIndex(*cg_orderItem, orderItemCols, orderItemFields);
    proc_BindCardLogCols(*cg_cardLog, cardLogCols);
  });
}

// The load waits for the show because the constructor leaves lb_no empty, and the number can only
// be set after it.
void TOrderDetailF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Together with m_shown this keeps the load to the first real show, so hiding and
  // showing the dialog again sends no second request.
  if (event->spontaneous() || m_shown) return;
  m_shown = true;
  proc_GetOrderInfo();
}

// The common exit when there is nothing to display. Callers return right after it, as the dialog
// stays open until the timer fires and code after the call would still run.
void TOrderDetailF::proc_CloseAfter(const QString& text) {
  // The dialog goes: the opener's alert stays readable.
  proc_ShowAlert(func_OpenerAlert(this, errAlert), infoTitle, text);
  // The dialog is the timer's context object, so if it is destroyed within the 600 ms the callback
  // is dropped and does not touch a dead object.
  QTimer::singleShot(closeDelayMs, this, [this] { reject(); });
}

void TOrderDetailF::proc_GetOrderInfo() {
  ServiceFrame::func_Guard({formName, "proc_GetOrderInfo"}, [&] {
    TOrderInfoRequest request;
    // Only the exact text "1" selects the view query; an empty label, as proc_Init leaves it,
    // gives the ordinary one. Both use the same request body and the same answer handling.
    request.header.serviceCode = lb_viewYn->text() == QLatin1String("1") ? QStringLiteral("VIEW_ORDER_INFO_REQUEST")
                                                                          : QStringLiteral("ORDER_INFO_REQUEST");
    request.body.no = func_TextToInt(lb_no->text());
    // Number 0 means no order was given, so nothing is sent and the dialog closes itself.
    if (request.body.no == 0) return proc_CloseAfter(QStringLiteral("주문번호가 존재하지 않습니다."));
    proc_SendTurn(this, m_orderTurn, {formName, "proc_GetOrderInfo"}, request, OrderService::proc_GetRestOrderInfo,
        [this](const TOrderInfoResponse& response) {
          // A refused request takes the same way out as a missing number, with the result text as
          // the message; orderDetail then keeps its empty value.
          if (!ServiceFrame::func_IsOk(response.header)) return proc_CloseAfter(func_ResultText(response.header));
          proc_SetUIOrderInfo(response.body);
          orderDetail = response.body;
          // A card approval form that is already open is given the same order, so the two windows
          // do not show different states. When none is open the look-up yields null and the step
          // is skipped.
          if (auto* card = func_FindForm<TCardApprovalF>()) card->proc_SetUIOrderInfo(orderDetail);
        });
  });
}

// Writes an answer to the screen and nothing else: orderDetail is set by the caller, and lb_no is
// left alone because it is the query's input. Labels are overwritten and grids emptied first, so a
// repeated call leaves nothing of the earlier order.
void TOrderDetailF::proc_SetUIOrderInfo(const TOrderDetailDto& o) {
  ServiceFrame::func_Guard({formName, "proc_SetUIOrderInfo"}, [&] {
    lb_pickupName->setText(o.pickupName);
    lb_pickupTelNo->setText(o.pickupTelNo);
    lb_pickupAddress->setText(o.pickupAddress);
    lb_pickupAddressBunji->setText(o.pickupAddressBunji);
    lb_pickupAddressDetail->setText(o.pickupAddressDetail);
    lb_pickupAddressStreet->setText(o.pickupAddressStreet);
    lb_pickupAddressBuilding->setText(o.pickupAddressBuilding);
    lb_deliveryName->setText(o.deliveryName);
    lb_deliveryTelNo->setText(o.deliveryTelNo);
    lb_deliveryAddress->setText(o.deliveryAddress);
    lb_deliveryAddressBunji->setText(o.deliveryAddressBunji);
    lb_deliveryAddressDetail->setText(o.deliveryAddressDetail);
    lb_deliveryAddressStreet->setText(o.deliveryAddressStreet);
    lb_deliveryAddressBuilding->setText(o.deliveryAddressBuilding);

    lb_amount->setText(money(o.amount));
    lb_taxFree->setText(money(o.taxFree));
    lb_requestPaymentCodes->setText(codesText(o.requestPaymentCodes));
    lb_completePaymentCodes->setText(codesText(o.completePaymentCodes));
    lb_advancePrice->setText(money(o.advancePrice));
    lb_cardPrice->setText(money(o.cardPrice));
    lb_cashPrice->setText(money(o.cashPrice));
    lb_couponPrice->setText(money(o.couponPrice));
    lb_deliveryFee->setText(money(o.deliveryFee));
    lb_countFee->setText(money(o.countFee));
    lb_amountFee->setText(money(o.amountFee));
    // One label shows the sum of all surcharges, including the manual fee. With a distance fee of
    // 1000, a night fee of 500 and the rest 0 it reads 1500. The base fee and the per-order fee
    // have labels of their own and must stay out of this sum.
    lb_rateFee->setText(money(o.distanceFee + o.companyRegionFee + o.shopRegionFee + o.saturdayFee + o.sundayFee +
                              o.holidayFee + o.rainFee + o.snowFee + o.nightFee + o.busyTimeFee + o.bundleFee +
                              o.freeTimeFee + o.manualFee));
    lb_saleNo->setText(o.saleNo);
    setTime(lb_pickupRequestDt, o.pickupRequestDt);
    setTime(lb_pickupCompleteDt, o.pickupCompleteDt);
    setTime(lb_deliveryCompleteDt, o.deliveryCompleteDt);
    lb_staffName->setText(o.staffName);
    lb_staffNo->setText(QString::number(o.staffNo));
    lb_companyNo->setText(QString::number(o.companyNo));
    lb_shopNo->setText(QString::number(o.shopNo));

    // Paid otherwise than asked: a completed code that was not requested.
    bool marked = false;
    // The test goes one way only. Requested "A" and completed "B" marks the payments; requested
    // "A" and "B" with only "A" completed does not, and neither does an order with no completed
    // codes.
    for (const QString& code : o.completePaymentCodes)
      if (!o.requestPaymentCodes.contains(code)) marked = true;
    proc_MarkPayments(marked);

    // Cleared before the check for items, so an order without items shows an empty grid instead of
    // the previous rows.
    proc_ClearColumnGrid(cg_orderItem);
    if (!o.items.isEmpty()) {
      const TOrderItemCols& c = orderItemCols;
      cg_orderItem->beginUpdate();
      // The row count includes the fixed rows: with one heading row and three items it is 4, and
      // filling starts at the first data row.
      cg_orderItem->setRowCount(cg_orderItem->fixedRows() + int(o.items.size()));
      int row = cg_orderItem->firstDataRow();
      for (const TOrderItemDto& item : o.items) {
        // An index below 0 means the column was not bound, and its value is skipped rather than
        // written to an invalid cell.
        auto put = [&](int col, const QString& text) {
          if (col >= 0) cg_orderItem->setCells(col, row, text);
        };
        put(c.no, QString::number(item.no));
        put(c.name, item.name);
        put(c.ea, QString::number(item.ea));
        put(c.price, money(item.price));
        put(c.totalPrice, money(item.totalPrice));
        put(c.options, item.strOptions);
        ++row;
      }
      // Closes the beginUpdate above; the two must stay paired around the whole fill, so that the
      // grid is handled as one change and not cell by cell.
      cg_orderItem->endUpdate();
    }
    proc_ClearColumnGrid(cg_cardLog);
    proc_SetCardLogRows(cg_cardLog, cardLogCols, o.cardLogs);
  });
}

// Sets or removes the highlight on the payment labels and remembers the state in m_paymentMarked.
// It is called with false on reset and with the comparison result on every fill, so an earlier
// mark does not linger.
void TOrderDetailF::proc_MarkPayments(bool marked) {
  m_paymentMarked = marked;
  // Without a mark the labels get the window colour of their group box, which undoes an earlier
  // yellow.
  const QColor colour = marked ? QColor(Qt::yellow) : pnl_priceInfo->palette().color(QPalette::Window);
  for (QLabel* l : {lb_requestPaymentCodes, lb_completePaymentCodes, lb_advancePrice, lb_cashPrice, lb_cardPrice,
                    lb_couponPrice}) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    // A label does not paint its own background by default, so the palette colour shows only with
    // auto fill on; it is switched off again when unmarked.
    l->setAutoFillBackground(marked);
  }
}

void TOrderDetailF::btn_closeClick() { reject(); }

// Checks run in order and the first that fails ends the click with its alert: the staff role, then
// a prepaid order, then the amount, then the age of the delivery. All but the role depend on the
// loaded order; before an answer the amount is still empty, so no approval form opens.
void TOrderDetailF::btn_manualCardApprovalClick() {
  ServiceFrame::func_Guard({formName, "btn_manualCardApprovalClick"}, [&] {
    if (!loginStaff->roles.contains(QStringLiteral("MD")))
      return proc_ShowAlert(errAlert, cardTitle, QStringLiteral("권한이 없습니다."));
    if (orderDetail.requestPaymentCodes.contains(QStringLiteral("A")))
      return proc_ShowAlert(Alert, approvalTitle, QStringLiteral("선결 주문은 처리할 수 없습니다."));
    if (orderDetail.amount < 1) return proc_ShowAlert(Alert, approvalTitle, QStringLiteral("결제완료 금액이 0원입니다."));
    // An empty or unreadable completion time reads as now.
    const QDateTime delivered = func_SafeStrToDateTime(lb_deliveryCompleteDt->toolTip());
    // The division drops part hours: 48 h 59 min is 176340 seconds, gives 48 and passes, while 49
    // h gives 49 and is refused. The absolute value treats a completion time ahead of the clock by
    // the same limit.
    if (qAbs(delivered.secsTo(Clock::now())) / 3600 > maxHoursSinceDelivery)
      return proc_ShowAlert(errAlert, cardTitle, QStringLiteral("48시간 초과 주문은 수정할 수 없습니다."));
    // The form is filled from a copy, so an answer that replaces orderDetail in the meantime
    // cannot change what is being handed over.
    const TOrderDetailDto order = orderDetail;
    WindowFactory::func_ShowModalForm<TCardApprovalF>(this, 0, [&](QWidget* form) {
      // The factory hands over a plain widget, so the cast checks the type first; anything else is
      // left unfilled.
      if (auto* card = qobject_cast<TCardApprovalF*>(form)) card->proc_SetUIOrderInfo(order);
    });
  });
}
