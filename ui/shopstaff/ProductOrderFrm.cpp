/*
 * Takes a new product order for the login company, or shows a stored one that its seller can
 * change, ship or cancel. When the window is shown, the form is cleared and the number in edt_no
 * picks the path: a product search for a new order, an order query for a stored one. The widgets
 * are the state: answers are written into boxes, some of them hidden, and saving parses those
 * texts back into a request. The three saving requests end in proc_Saved, which passes the
 * returned order to the list window and closes this one after a pause.
 */
#include "ui/shopstaff/ProductOrderFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <tuple>
#include <utility>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/ProductService.h"
#include "services/ServiceFrame.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/shopstaff/ProductListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormUtils.h"

namespace {

using ServiceFrame::TRoutine;

const QString orderTitle = QStringLiteral("상품주문");
const QString changeTitle = QStringLiteral("주문수정");
const QString cancelTitle = QStringLiteral("주문취소");
const QString infoTitle = QStringLiteral("주문정보");

// A box made with shown set to false still holds its text, and this is how the form keeps the
// party numbers and the coordinates between loading and saving.
QLineEdit* newEdit(QWidget* parent, const char* name, bool readOnly, bool shown = true) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  proc_SetReadOnlyGrey(edit, readOnly);
  edit->setVisible(shown);
  return edit;
}

// A read-only amount shows grey, as the read-only boxes do.
void setAmountReadOnly(AmountEdit* edit, bool readOnly) {
  edit->setReadOnly(readOnly);
  // ClickFocus takes a read-only amount out of the Tab order, yet it can still be clicked, for
  // instance to copy its text.
  edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
  // The empty style sheet removes the grey again when the box becomes editable.
  edit->setStyleSheet(readOnly ? QStringLiteral("AmountEdit { background-color: rgb(234, 234, 234); }") : QString());
}

AmountEdit* newAmount(QWidget* parent, const char* name, bool readOnly) {
  auto* edit = new AmountEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMoneyInput(QString());
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit->setMinimumHeight(26);
  setAmountReadOnly(edit, readOnly);
  return edit;
}

// Moves a finished button into a panel of its own. Showing and hiding then goes through the panel
// and depends on the order, while enabling goes through the button and depends on a running
// request, so neither state overwrites the other.
QWidget* newPanel(QWidget* parent, const char* name, QPushButton* button) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  button->setParent(panel);
  button->setMinimumWidth(100);
  row->addWidget(button);
  return panel;
}

// The kind of a party by the first of its references that is set.
QString partyKind(const QString& partnerCode, qint32 companyNo, qint32 staffNo, qint32 shopNo) {
  // The order of the tests matters when several references are set: a partner code together with
  // company number 5 gives "파트너", not "업체". With no reference at all the kind stays empty.
  if (!partnerCode.isEmpty()) return QStringLiteral("파트너");
  if (companyNo > 0) return QStringLiteral("업체");
  if (staffNo > 0) return QStringLiteral("직원");
  if (shopNo > 0) return QStringLiteral("매장");
  return QString();
}

// A value set from code runs no change handler (the quantity's totals).
void setAmount(AmountEdit* edit, double value) {
  // The blocker lasts until the function returns, so the new value shows but the textChanged
  // connection of edt_ea stays silent.
  const QSignalBlocker quiet(edit);
  edit->setValue(value);
}


// The delivery an order and a change send alike: the address parts as they
// stand, the position and the memo trimmed.
template <class Form>
void putDelivery(const TProductOrderF& w, Form& f) {
  // The new order and the change use separate form types that share these field names, hence the
  // template. A field renamed in one of them stops the build here.
  f.address = w.edt_address->text();
  f.addressBunji = w.edt_addressBunji->text();
  f.addressDetail = w.edt_addressDetail->text();
  f.addressStreet = w.edt_addressStreet->text();
  f.addressBuilding = w.edt_addressBuilding->text();
  f.lng = func_TextToDouble(w.edt_lng->text(), 10);
  f.lat = func_TextToDouble(w.edt_lat->text(), 10);
  f.memo = w.edt_memo->text().trimmed();
}

}  // namespace

// Builds, lays out and connects the widgets once. The values come later, in showEvent, so opening
// the same window again starts from fresh contents.
TProductOrderF::TProductOrderF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("상품주문"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  edt_no = newEdit(this, "edt_no", true);
  edt_sellKind = newEdit(this, "edt_sellKind", true);
  edt_sellName = newEdit(this, "edt_sellName", true);
  edt_buyKind = newEdit(this, "edt_buyKind", true);
  edt_buyName = newEdit(this, "edt_buyName", true);
  ccbb_product = new ColumnComboBox(this);
  ccbb_product->setObjectName(QStringLiteral("ccbb_product"));
  // The columns are product number, name, unit price and the Y/N tax flag. Just the name has a
  // width; the other three are zero wide and carry data that ccbb_productChange reads back by
  // position.
  ccbb_product->setColumnCount(4);
  for (int c = 0; c < 4; ++c) ccbb_product->setColumnWidth(c, c == 1 ? 750 : 0);
  ccbb_product->setEditColumn(1);
  ccbb_product->setMinimumHeight(26);
  edt_productNo = newEdit(this, "edt_productNo", true);
  edt_productName = newEdit(this, "edt_productName", true);
  edt_price = newAmount(this, "edt_price", true);
  edt_tax = newAmount(this, "edt_tax", true);
  edt_ea = newAmount(this, "edt_ea", false);
  edt_ea->setRange(1, 9999);  // "9,999": five characters at most
  edt_totalPrice = newAmount(this, "edt_totalPrice", true);
  edt_totalTax = newAmount(this, "edt_totalTax", true);
  edt_payDt = newEdit(this, "edt_payDt", true);
  edt_shipDt = newEdit(this, "edt_shipDt", true);
  edt_cancelDt = newEdit(this, "edt_cancelDt", true);
  edt_invoiceNo = newEdit(this, "edt_invoiceNo", true);
  edt_address = newEdit(this, "edt_address", true);
  edt_addressBunji = newEdit(this, "edt_addressBunji", true);
  edt_addressStreet = newEdit(this, "edt_addressStreet", true);
  edt_addressBuilding = newEdit(this, "edt_addressBuilding", true);
  edt_addressDetail = newEdit(this, "edt_addressDetail", false);
  edt_memo = newEdit(this, "edt_memo", false);
  cb_shipYn = new QCheckBox(QStringLiteral("상품출고요청(물류업체 주문전달)"), this);
  cb_shipYn->setObjectName(QStringLiteral("cb_shipYn"));
  edt_lng = newEdit(this, "edt_lng", true, false);
  edt_lat = newEdit(this, "edt_lat", true, false);
  edt_sellPartnerCode = newEdit(this, "edt_sellPartnerCode", true, false);
  edt_sellCompanyNo = newEdit(this, "edt_sellCompanyNo", true, false);
  edt_sellStaffNo = newEdit(this, "edt_sellStaffNo", true, false);
  edt_sellShopNo = newEdit(this, "edt_sellShopNo", true, false);
  edt_buyPartnerCode = newEdit(this, "edt_buyPartnerCode", true, false);
  edt_buyCompanyNo = newEdit(this, "edt_buyCompanyNo", true, false);
  edt_buyStaffNo = newEdit(this, "edt_buyStaffNo", true, false);
  edt_buyShopNo = newEdit(this, "edt_buyShopNo", true, false);
  AdvGlowButton1 = func_NewButton(this, "AdvGlowButton1", QStringLiteral("주소찾기"), 26);

  // The password and the OTP number share one panel, so a single setVisible call shows or hides
  // both along with their labels.
  pnl_deposit = new QWidget(this);
  pnl_deposit->setObjectName(QStringLiteral("pnl_deposit"));
  edt_depositPwd = newEdit(pnl_deposit, "edt_depositPwd", false);
  edt_depositPwd->setEchoMode(QLineEdit::Password);
  edt_depositPwd->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
  edt_otpVerificationNo = newEdit(pnl_deposit, "edt_otpVerificationNo", false);
  auto* deposit = new QGridLayout(pnl_deposit);
  deposit->setContentsMargins(0, 0, 0, 0);
  deposit->addWidget(new QLabel(QStringLiteral("예치금비밀번호"), pnl_deposit), 0, 0);
  deposit->addWidget(new QLabel(QStringLiteral("OTP 인증번호"), pnl_deposit), 0, 1);
  deposit->addWidget(edt_depositPwd, 1, 0);
  deposit->addWidget(edt_otpVerificationNo, 1, 1);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(2);
  int row = 0;
  // One line of labelled fields, each over `span` of the grid's eight columns.
  const auto line = [&](std::initializer_list<std::tuple<QString, QWidget*, int>> fields) {
    // A line takes two grid rows, labels above and fields below, so the first uses rows 0 and 1
    // and the next starts at row 2. A field with an empty label still goes into the lower row and
    // stays level with its neighbours.
    int col = 0;
    for (const auto& [label, field, span] : fields) {
      if (!label.isEmpty()) grid->addWidget(new QLabel(label, this), row, col, 1, span);
      grid->addWidget(field, row + 1, col, 1, span);
      col += span;
    }
    row += 2;
  };
  line({{QStringLiteral("주문번호"), edt_no, 2}});
  line({{QStringLiteral("판매자구분"), edt_sellKind, 2},
        {QStringLiteral("판매자명"), edt_sellName, 2},
        {QStringLiteral("구매자구분"), edt_buyKind, 2},
        {QStringLiteral("구매자명"), edt_buyName, 2}});
  line({{QStringLiteral("상품선택"), ccbb_product, 8}});
  line({{QStringLiteral("상품번호"), edt_productNo, 2},
        {QStringLiteral("상품명"), edt_productName, 2},
        {QStringLiteral("주문단가"), edt_price, 2},
        {QStringLiteral("부가세"), edt_tax, 2}});
  line({{QStringLiteral("주문수량"), edt_ea, 2},
        {QStringLiteral("합계금액"), edt_totalPrice, 2},
        {QStringLiteral("부가세"), edt_totalTax, 2}});
  line({{QStringLiteral("주문일시"), edt_payDt, 2},
        {QStringLiteral("출고요청"), edt_shipDt, 2},
        {QStringLiteral("취소일시"), edt_cancelDt, 2},
        {QStringLiteral("송장번호"), edt_invoiceNo, 2}});
  // The spans 4, 1, 2 and 1 fill the eight columns. A wider field here would push the address
  // button into a ninth column.
  line({{QStringLiteral("배송주소"), edt_address, 4},
        {QString(), edt_addressBunji, 1},
        {QString(), edt_addressDetail, 2},
        {QString(), AdvGlowButton1, 1}});
  line({{QString(), edt_addressStreet, 4}, {QString(), edt_addressBuilding, 1}});
  line({{QStringLiteral("요청사항"), edt_memo, 8}});
  for (int c = 0; c < 8; ++c) grid->setColumnStretch(c, 1);
  // The nine lines above leave row at 18, so the check box goes into row 18 and the deposit panel
  // into row 19.
  grid->addWidget(cb_shipYn, row++, 0, 1, 8);
  grid->addWidget(pnl_deposit, row++, 0, 1, 4);

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 36);
  btn_cancel = func_NewButton(this, "btn_cancel", QStringLiteral("주문취소"), 36);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 36);
  btn_close->setMinimumWidth(100);
  pnl_save = newPanel(this, "pnl_save", btn_save);
  pnl_cancel = newPanel(this, "pnl_cancel", btn_cancel);
  pnl_cancel->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(pnl_cancel);
  buttons->addWidget(pnl_save);
  buttons->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons);
  // Hidden widgets take no room in a Qt layout, so these data boxes leave no gap below the
  // buttons.
  for (QLineEdit* hidden : {edt_lng, edt_lat, edt_sellPartnerCode, edt_sellCompanyNo, edt_sellStaffNo, edt_sellShopNo,
                            edt_buyPartnerCode, edt_buyCompanyNo, edt_buyStaffNo, edt_buyShopNo})
    layout->addWidget(hidden);

  tm_close = new QTimer(this);
  tm_close->setObjectName(QStringLiteral("tm_close"));
  tm_close->setSingleShot(true);
  tm_close->setInterval(closePauseMs);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  // The timer ends the dialog with accept and the close button with reject, so the dialog result
  // tells the opener whether an order was saved.
  connect(tm_close, &QTimer::timeout, this, [this] { accept(); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_cancel, &QPushButton::clicked, this, [this] { btn_cancelClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  connect(AdvGlowButton1, &QPushButton::clicked, this, [this] { AdvGlowButton1Click(); });
  connect(ccbb_product, &ColumnComboBox::itemChanged, this, [this](int index) { ccbb_productChange(index); });
  connect(edt_ea, &QDoubleSpinBox::textChanged, this, [this] { proc_SetUITotals(); });
  resize(894, 651);
}

// Runs at each opening and decides between a stored order and a new one. The decision reads
// edt_no, so the number has to be in place before the window is shown.
void TProductOrderF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Handling them would wipe what the user has typed and send the query again.
  if (event->spontaneous()) return;
  ServiceFrame::func_Guard({formName, "FormShow"}, [&] {
    proc_Init();
    if (func_TextToInt(edt_no->text()) != 0) {
      // Both panels stay hidden until the answer arrives, because whether the user may change the
      // order depends on its seller. proc_SetUIProductOrderInfo shows them again.
      pnl_save->hide();
      pnl_cancel->hide();
      setAmountReadOnly(edt_ea, true);
      ccbb_product->setEnabled(false);  // an existing order keeps its product
      proc_GetProductOrderInfo();
      return;
    }
    setAmountReadOnly(edt_ea, false);
    ccbb_product->setEnabled(true);
    const TCompanySummaryDto company = loginStaff->company;
    // The kind code of the login company settles which seller is shown: Q gets a fixed name, any
    // other kind gets its quarter. For a new order these boxes are for display, as
    // proc_SaveProductOrder puts no seller into its request.
    if (company.kindCode == QLatin1String("Q")) {
      edt_sellKind->setText(QStringLiteral("TARSEL"));
      edt_sellName->setText(QStringLiteral("TARSEL"));
      edt_buyKind->setText(QStringLiteral("사업본사"));
    } else {
      edt_sellKind->setText(QString::number(company.quarter.no));
      edt_sellName->setText(company.quarter.name);
      edt_buyKind->setText(QStringLiteral("배달대행업체"));
    }
    edt_buyCompanyNo->setText(QString::number(company.no));
    edt_buyName->setText(company.name);
    // The company's own address is the default place of delivery. The coordinates are filled with
    // it, since putDelivery sends the two together.
    edt_address->setText(company.address);
    edt_addressBunji->setText(company.addressBunji);
    edt_addressDetail->setText(company.addressDetail);
    edt_addressStreet->setText(company.addressStreet);
    edt_addressBuilding->setText(company.addressBuilding);
    edt_lng->setText(func_FloatToText(company.lng));
    edt_lat->setText(func_FloatToText(company.lat));
    pnl_save->show();
    pnl_cancel->hide();
    proc_GetProductSearch();
  });
}

// Brings the form to the blank state that both paths start from. edt_no is left out on purpose:
// showEvent reads it right after this call, and clearing it would turn a stored order into a new
// one.
void TProductOrderF::proc_Init() {
  for (QLineEdit* edit : {edt_sellKind,
                          edt_sellName,
                          edt_buyKind,
                          edt_buyName,
                          edt_productNo,
                          edt_productName,
                          edt_payDt,
                          edt_shipDt,
                          edt_cancelDt,
                          edt_invoiceNo,
                          edt_address,
                          edt_addressBunji,
                          edt_addressDetail,
                          edt_addressStreet,
                          edt_addressBuilding,
                          edt_memo,
                          edt_depositPwd,
                          edt_otpVerificationNo,
                          edt_lng,
                          edt_lat,
                          edt_sellPartnerCode,
                          edt_sellCompanyNo,
                          edt_sellStaffNo,
                          edt_sellShopNo,
                          edt_buyPartnerCode,
                          edt_buyCompanyNo,
                          edt_buyStaffNo,
                          edt_buyShopNo})
    edit->clear();
  ccbb_product->clearItems();
  // The amounts are set quietly through setAmount, so clearing the form does not run the totals on
  // half-cleared boxes.
  for (AmountEdit* amount : {edt_price, edt_tax, edt_totalPrice, edt_totalTax}) setAmount(amount, 0);
  setAmount(edt_ea, 1);
  cb_shipYn->setChecked(false);
  // Shipping and the invoice number start locked and are opened by proc_SetUIProductOrderInfo once
  // the order proves to be the company's own sale.
  cb_shipYn->setEnabled(false);
  proc_SetReadOnlyGrey(edt_invoiceNo, true);
  // A new order is paid from the deposit and needs the password and the OTP number, so the panel
  // is shown again after a stored order may have hidden it.
  pnl_deposit->show();
}

// Tells whether the login company is the seller. The answer unlocks shipping, changing and
// cancelling for a loaded order, lets btn_saveClick send a change, and picks the grid in
// proc_Saved.
bool TProductOrderF::isOwnSale(qint32 sellCompanyNo) const { return sellCompanyNo == loginStaff->company.no; }

// Fetches the enabled products for the combo box of a new order; showEvent does not call it for a
// stored order, which keeps its product.
void TProductOrderF::proc_GetProductSearch() {
  const TRoutine routine{formName, "proc_GetProductSearch"};
  ServiceFrame::func_Guard(routine, [&] {
    const TCompanySummaryDto company = loginStaff->company;
    TProductSearchRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_SEARCH_REQUEST");
    request.body.page = 0;
    // One page of 99 is requested and no further page follows, so a longer catalogue is not listed
    // in full.
    request.body.size = 99;
    request.body.enabledYn = QStringLiteral("Y");
    // A company of kind B sees the products of its quarter. For other kinds the search carries no
    // company filter.
    if (company.kindCode == QLatin1String("B")) request.body.companyNo = company.quarter.no;
    ++m_pending;
    proc_SendRequest(this, routine, request, ProductService::proc_GetRestProductSearch,
                     [this](const TProductSearchResponse& response) {
                       // The count goes down before the result is checked, so a refused search
                       // also counts as answered.
                       --m_pending;
                       // A failed search leaves the window open with the empty combo box from
                       // proc_Init, unlike a failed order query, which closes it.
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, QStringLiteral("상품목록"), func_ResultText(response.header));
                       proc_SetUIProductSearch(response.body.list);
                     });
  });
}

void TProductOrderF::proc_SetUIProductSearch(const TProducts& list) {
  ServiceFrame::func_Guard({formName, "proc_SetUIProductSearch"}, [&] {
    ccbb_product->beginUpdate();
    ccbb_product->clearItems();
    const QString blank = QStringLiteral(" ");
    // The prompt row has blanks where a product has its number, price and tax flag. It keeps all
    // four cells because ccbb_productChange ignores a shorter row.
    ccbb_product->addColumnItem({blank, QStringLiteral("상품선택"), blank, blank});
    for (const TProductDto& p : list)
      ccbb_product->addColumnItem({QString::number(p.no), p.name, func_FloatToText(p.price), func_BoolToYN(p.taxYn)});
    ccbb_product->endUpdate();
    // The list starts on the prompt row, so the user has to pick a product deliberately.
    ccbb_product->setItemIndex(0);
  });
}

void TProductOrderF::ccbb_productChange(int index) {
  ServiceFrame::func_Guard({formName, "ccbb_productChange"}, [&] {
    // The price, tax and totals of a stored order come from the server and must not be replaced by
    // today's catalogue values.
    if (func_TextToInt(edt_no->text()) != 0) return;
    const QStringList item = ccbb_product->columnTexts(index);
    // Cells 0 to 3 are read below, so a shorter row is dropped here and the boxes keep their
    // values.
    if (item.size() < 4) return;
    edt_productNo->setText(item[0]);
    edt_productName->setText(item[1]);
    const double price = func_TextToDouble(item[2], 10);
    setAmount(edt_price, price);
    // The tax of one unit is a tenth of the price, cut to a whole number: a price of 12,500
    // flagged Y gives 1,250, and without the flag the tax is 0.
    setAmount(edt_tax, item[3] == QLatin1String("Y") ? double(func_FloatToInt(price / 10)) : 0.0);
    // The unit price and tax were set with signals blocked and the quantity has not changed, so
    // nothing else would refresh the totals.
    proc_SetUITotals();
    edt_ea->setFocus(Qt::OtherFocusReason);
  });
}

// Multiplies the unit price and the unit tax by the quantity, working from the texts in the boxes.
// A price of 12,500 with tax 1,250 and quantity 3 gives 37,500 and 3,750.
void TProductOrderF::proc_SetUITotals() {
  ServiceFrame::func_Guard({formName, "proc_SetUITotals"}, [&] {
    const qint64 ea = func_TextToInt64(edt_ea->text());
    // The product is formed in 64 bits: 9,999 units at 300,000 come to 2,999,700,000, which a
    // 32-bit integer cannot hold.
    setAmount(edt_totalPrice, double(func_TextToInt64(edt_price->text()) * ea));
    setAmount(edt_totalTax, double(func_TextToInt64(edt_tax->text()) * ea));
  });
}

// Loads the order whose number is in edt_no. The boxes stay blank until the answer comes, and a
// refusal closes the window after a message, as there is no order to show.
void TProductOrderF::proc_GetProductOrderInfo() {
  const TRoutine routine{formName, "proc_GetProductOrderInfo"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductOrderInfoRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_ORDER_INFO_REQUEST");
    request.body.no = func_TextToInt(edt_no->text());
    ++m_pending;
    proc_SendRequest(this, routine, request, ProductService::proc_GetRestProductOrderInfo,
                     [this](const TProductOrderInfoResponse& response) {
                       --m_pending;
                       if (ServiceFrame::func_IsOk(response.header)) return proc_SetUIProductOrderInfo(response.body);
                       func_ShowMessageDialog(infoTitle, 1, func_ResultText(response.header));
                       reject();
                     });
  });
}

void TProductOrderF::proc_SetUIProductOrderInfo(const TProductOrderDto& o) {
  ServiceFrame::func_Guard({formName, "proc_SetUIProductOrderInfo"}, [&] {
    // A successful header can still come with an order that has no number. It is treated as not
    // found, before any box is filled.
    if (o.no <= 0) {
      func_ShowMessageDialog(infoTitle, 1, QStringLiteral("주문정보를 확인 할 수 없습니다."));
      return reject();
    }
    // The references go into the hidden boxes as text. btn_saveClick later reads the seller's
    // company number back from there to test the ownership.
    edt_sellPartnerCode->setText(o.sellPartnerCode);
    edt_sellCompanyNo->setText(QString::number(o.sellCompanyNo));
    edt_sellStaffNo->setText(QString::number(o.sellStaffNo));
    edt_sellShopNo->setText(QString::number(o.sellShopNo));
    edt_buyPartnerCode->setText(o.buyPartnerCode);
    edt_buyCompanyNo->setText(QString::number(o.buyCompanyNo));
    edt_buyStaffNo->setText(QString::number(o.buyStaffNo));
    edt_buyShopNo->setText(QString::number(o.buyShopNo));
    edt_sellKind->setText(partyKind(o.sellPartnerCode, o.sellCompanyNo, o.sellStaffNo, o.sellShopNo));
    edt_sellName->setText(o.sellName);
    edt_buyKind->setText(partyKind(o.buyPartnerCode, o.buyCompanyNo, o.buyStaffNo, o.buyShopNo));
    edt_buyName->setText(o.buyName);
    edt_productNo->setText(QString::number(o.productNo));
    edt_productName->setText(o.productName);
    // Amounts as their money texts, whole won.
    for (const auto& [edit, value] : {std::pair{edt_price, o.price}, std::pair{edt_tax, o.tax},
                                      std::pair{edt_totalPrice, o.totalPrice}, std::pair{edt_totalTax, o.totalTax}})
      setAmount(edit, func_TextToDouble(func_FloatToMoneyText(value), 0));
    // Set quietly, so the totals loaded just above stand as the server sent them and are not
    // worked out again from unit price and quantity.
    setAmount(edt_ea, o.ea);
    edt_payDt->setText(o.payDt);
    edt_shipDt->setText(o.shipDt);
    edt_cancelDt->setText(o.cancelDt);
    edt_invoiceNo->setText(o.invoiceNo);
    edt_address->setText(o.address);
    edt_addressBunji->setText(o.addressBunji);
    edt_addressDetail->setText(o.addressDetail);
    edt_addressStreet->setText(o.addressStreet);
    edt_addressBuilding->setText(o.addressBuilding);
    edt_memo->setText(o.memo);
    edt_lng->setText(func_FloatToText(o.lng));
    edt_lat->setText(func_FloatToText(o.lat));
    // The seller gets the ship box, the invoice number, the deposit panel and both buttons; a
    // buyer can look at the order but not save or cancel it.
    const bool seller = isOwnSale(o.sellCompanyNo);
    cb_shipYn->setEnabled(seller);
    proc_SetReadOnlyGrey(edt_invoiceNo, !seller);
    pnl_deposit->setVisible(seller);
    pnl_save->setVisible(seller);
    pnl_cancel->setVisible(seller);
    // The box mirrors the ship date: ticked when the order has one, clear when it is empty.
    cb_shipYn->setChecked(!o.shipDt.isEmpty());
    // This has to come after the seller rule above, which would otherwise show the buttons again
    // for a cancelled order.
    if (!o.cancelDt.isEmpty()) {
      pnl_save->hide();
      pnl_cancel->hide();
    }
  });
}

void TProductOrderF::btn_saveClick() {
  // The button is disabled while a request is out and after a successful save, so a direct call in
  // that time cannot send the order twice.
  if (!btn_save->isEnabled()) return;
  ServiceFrame::func_Guard({formName, "btn_saveClick"}, [&] {
    // A cancel text longer than ten characters, the length of a plain yyyy-mm-dd date, stops the
    // save. An empty box passes, as for a new order.
    if (edt_cancelDt->text().length() > 10) return;
    // Without a positive number the order is new. A stored one goes on as a change, provided the
    // login company sells it; otherwise the click does nothing.
    if (func_TextToInt(edt_no->text()) <= 0) return proc_SaveProductOrder();
    if (isOwnSale(func_TextToInt(edt_sellCompanyNo->text()))) proc_SaveProductOrderChange();
  });
}

void TProductOrderF::proc_SaveProductOrder() {
  const TRoutine routine{formName, "proc_SaveProductOrder"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductOrderRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_ORDER_REQUEST");
    TProductOrderForm& f = request.body;
    // The ordering company is taken from the session and not from the buyer box on the form.
    f.companyNo = loginStaff->company.no;
    f.productNo = func_TextToInt(edt_productNo->text());
    f.ea = func_TextToInt(edt_ea->text());
    // The payment is goods plus tax, so totals of 37,500 and 3,750 are sent as 41,250.
    f.payPrice = double(func_TextToFloat(edt_totalPrice->text(), 10) + func_TextToFloat(edt_totalTax->text(), 10));
    putDelivery(*this, f);
    // Trimmed before the length test below, so surrounding spaces do not count towards the four
    // characters.
    f.depositPwd = edt_depositPwd->text().trimmed();
    f.otpVerificationNo = func_OtpNumber(edt_otpVerificationNo);
    if (f.companyNo == 0 || f.productNo == 0 || f.ea == 0 || f.payPrice == 0 || f.depositPwd.length() < 4 ||
        !func_OtpLongEnough(edt_otpVerificationNo))
      return proc_ShowAlert(
          Alert, orderTitle,
          QStringLiteral("주문필수 정보가 없습니다.[주문업체,상품,주문수량,결제금액,예치금비밀번호,OTP인증번호]"));
    // The buttons are held only after the checks have passed. An incomplete form returns earlier
    // and leaves them usable for another try.
    proc_SetBusy(true);
    proc_SendRequest(this, routine, request, ProductService::proc_SaveRestProductOrder,
                     [this](const TProductOrderResponse& response) {
                       // The empty kind leaves it to proc_Saved to choose the purchase or the
                       // sales grid from the returned order.
                       proc_Saved(response.header, response.body, QString(), orderTitle, orderTitle,
                                  QStringLiteral("주문등록되었습니다"));
                     });
  });
}

// Sends the shipping state, invoice number and delivery of a stored order. Product, quantity and
// price are not part of the change, and neither the deposit password nor the OTP number is asked
// for.
void TProductOrderF::proc_SaveProductOrderChange() {
  const TRoutine routine{formName, "proc_SaveProductOrderChange"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductOrderChangeRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_ORDER_CHANGE_REQUEST");
    TProductOrderChangeForm& f = request.body;
    f.no = func_TextToInt(edt_no->text());
    f.invoiceNo = edt_invoiceNo->text().trimmed();
    // An invoice number of five or more characters means shipping: "1234" leaves the box as it is,
    // "12345" ticks it. This must precede the next line, which reads the box into the request.
    if (f.invoiceNo.length() > 4) cb_shipYn->setChecked(true);
    f.shipYn = func_BoolToYN(cb_shipYn->isChecked());
    putDelivery(*this, f);
    if (f.no == 0) return proc_ShowAlert(Alert, changeTitle, QStringLiteral("주문필수 정보가 없습니다.[주문번호]"));
    proc_SetBusy(true);
    proc_SendRequest(this, routine, request, ProductService::proc_SaveRestProductOrderChange,
                     [this](const TProductOrderChangeResponse& response) {
                       proc_Saved(response.header, response.body, QString(), orderTitle, changeTitle,
                                  QStringLiteral("주문수정되었습니다"));
                     });
  });
}

void TProductOrderF::btn_cancelClick() {
  if (!btn_cancel->isEnabled()) return;
  ServiceFrame::func_Guard({formName, "btn_cancelClick"}, [&] {
    if (edt_cancelDt->text().length() <= 10) proc_SaveProductOrderCancel();
  });
}

void TProductOrderF::proc_SaveProductOrderCancel() {
  const TRoutine routine{formName, "proc_SaveProductOrderCancel"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductOrderCancelRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_ORDER_CANCEL_REQUEST");
    request.body.no = func_TextToInt(edt_no->text());
    request.body.depositPwd = edt_depositPwd->text();  // as typed, as the peer expects
    request.body.otpVerificationNo = func_OtpNumber(edt_otpVerificationNo);
    // The input is checked before the question is put, so the user is not asked to confirm a
    // cancel that could not be sent.
    if (request.body.no == 0 || request.body.depositPwd.length() < 4 || !func_OtpLongEnough(edt_otpVerificationNo))
      return proc_ShowAlert(Alert, cancelTitle,
                            QStringLiteral("주문필수 정보가 없습니다.[주문번호,예치금비밀번호,OTP인증번호]"));
    // Any answer other than 1 ends here with nothing sent and the buttons still enabled, as they
    // are held further down.
    if (func_ShowMessageDialog(
            cancelTitle, 4, QStringLiteral("주문취소하면 예치금이 주문자에게 반환됩니다.주문취소하시겠습니까?")) != 1)
      return;
    proc_SetBusy(true);
    proc_SendRequest(this, routine, request, ProductService::proc_SaveRestProductOrderCancel,
                     [this](const TProductOrderCancelResponse& response) {
                       // The cancel panel is shown to the seller alone, so the order goes straight
                       // to the sales grid without an ownership test.
                       proc_Saved(response.header, response.body, QStringLiteral("sell"), cancelTitle, cancelTitle,
                                  QStringLiteral("주문수정되었습니다"));
                     });
  });
}

// Holds or frees both buttons together, so a save and a cancel cannot overlap. The count is raised
// here but lowered in proc_Saved, so a call with true needs exactly one answer through proc_Saved
// to balance it.
void TProductOrderF::proc_SetBusy(bool busy) {
  if (busy) ++m_pending;
  btn_save->setEnabled(!busy);
  btn_cancel->setEnabled(!busy);
}

// Common end of the new order, the change and the cancel. A failure frees the buttons for another
// try; a success updates the list window, reports and starts the closing timer.
void TProductOrderF::proc_Saved(const THeader& header, const TProductOrderDto& order, const QString& kind,
                                const QString& title, const QString& errTitle, const QString& text) {
  ServiceFrame::func_Guard({formName, "proc_Saved"}, [&] {
    --m_pending;
    // The password and the OTP number are wiped whatever the result, so a second try needs both
    // typed again.
    edt_depositPwd->clear();
    edt_otpVerificationNo->clear();
    if (!ServiceFrame::func_IsOk(header)) {
      proc_SetBusy(false);
      return proc_ShowAlert(errAlert, errTitle, func_ResultText(header));
    }
    // Without a kind the order goes to the sales when the user's company sells it.
    const QString side = !kind.isEmpty()                  ? kind
                         : isOwnSale(order.sellCompanyNo) ? QStringLiteral("sell")
                                                          : QStringLiteral("buy");
    // When the list window is not open there is no grid to update and the order is simply reported
    // as saved.
    if (auto* list = func_FindForm<TProductListF>()) list->proc_SetUIProductOrderInfo(side, order);
    // Save and cancel stay held until the window closes.
    proc_ShowAlert(func_OpenerAlert(this, Alert, QStringLiteral("Alert")), title, text);
    // The window stays for closePauseMs and then closes through accept, as connected in the
    // constructor.
    tm_close->start();
  });
}

// The address boxes are read-only apart from the detail, so another address is looked up in this
// finder rather than typed.
void TProductOrderF::AdvGlowButton1Click() {
  ServiceFrame::func_Guard({formName, "AdvGlowButton1Click"}, [&] {
    WindowFactory::func_ShowModalForm<TFindAddressF>(this, addressCode);
  });
}
