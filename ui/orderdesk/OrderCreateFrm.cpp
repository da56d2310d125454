/*
 * Runs the dialog in which a delivery order is entered or changed, with a clickable address book
 * beside the form. The first show leads through FormShow to proc_Init, which reads the hidden
 * edt_orderNo, so that box must be filled before showing: zero starts a new order, any other
 * number requests the stored one. The widgets themselves hold the working data, hidden line edits
 * included, and proc_FillEntry gathers them into the request when saving. Replies come back
 * through callbacks given to proc_Request. Three fields, m_orderLoaded, m_held and m_saving,
 * together decide whether a save may start, while m_target records which side, pickup or delivery,
 * the address actions are aimed at.
 */
#include "ui/orderdesk/OrderCreateFrm.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "net/WebApi.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "services/ShopService.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/OrderRights.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/LineEdits.h"
#include "widgets/EscapeClose.h"

namespace {

constexpr int kFieldHeight = 26;
// Fixed layout of the stored pickup time, used by proc_SetOrderInfo to parse it without regard to
// the system's locale.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A money box: "#,##0", a minus allowed for a discount.
QLineEdit* moneyEdit(QWidget* parent, const char* name, bool readOnly) {
  QLineEdit* edit = readOnly ? func_NewReadOnlyLineEdit(parent, name) : func_NewLineEdit(parent, name);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The edit owns its validator, so both go together. The 15 characters after the sign include the
  // commas, which makes 999,999,999,999 the longest grouped amount that can be typed. A validator
  // limits typing only; setText from code is not held to it.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]{0,15}")), edit));
  return edit;
}

QLabel* caption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  // Without this, QLabel guesses the format and would render text that looks like markup as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Shared by the money boxes in proc_FillEntry and the hidden coordinates in func_SideParts, so
// both are parsed the same way.
double boxNumber(const QLineEdit* edit) { return func_TextToDouble(edit->text(), 10); }


// One filled code out of the five is enough. proc_SetShopPayments shows the card button on this
// answer.
bool hasStoreCode(const TShopDetailDto& shop) {
  for (const QString* code : {&shop.vanSStoreCode, &shop.vanKStoreCode, &shop.vanIStoreCode, &shop.vanCStoreCode,
                              &shop.vanNStoreCode})
    if (!code->isEmpty()) return true;
  return false;
}

using OI = TOrderItemCols;
// Pairs each column name with the member that receives its position in the grid. Code using these
// members tests for a negative index first, so a column that was not found is skipped on writing
// and reads as empty.
const TColumnField<OI> orderItemFields[] = {
    {"masterItem", &OI::masterItem}, {"checkbox", &OI::checkbox},     {"no", &OI::no},
    {"orderNo", &OI::orderNo},       {"itemNo", &OI::itemNo},         {"name", &OI::name},
    {"ea", &OI::ea},                 {"price", &OI::price},           {"totalPrice", &OI::totalPrice},
    {"options", &OI::options},       {"optionNo", &OI::optionNo}};
using JG = TJusoGroupCols;
const TColumnField<JG> jusoGroupFields[] = {
    {"checkbox", &JG::checkbox}, {"no", &JG::no}, {"name", &JG::name}, {"kakaoCode", &JG::kakaoCode}};

}  // namespace

// Joins the four region names in two pairs, each trimmed, so an empty name inside a pair leaves no
// stray blank: "서울", "강남구", "역삼동" and an empty last name give "서울 강남구 역삼동". The blank between the
// pairs is put in whatever they hold.
QString func_JusoRegionText(const QString& siNm, const QString& sggNm, const QString& emdNm, const QString& liNm) {
  return (siNm + QLatin1Char(' ') + sggNm).trimmed() + QLatin1Char(' ') + (emdNm + QLatin1Char(' ') + liNm).trimmed();
}

// Turns the kilometre text of the distance box into whole metres, "2.35" becoming 2350. Anything
// unusable, whether it throws, is not finite or is too large, yields 0 instead of stopping a save.
qint32 func_OrderDistanceMetres(const QString& kmText) {
  try {
    // Rounding comes before the cast because a decimal such as 2.35 has no exact binary form, and
    // a product just below a whole metre would otherwise be cut down by one.
    const double metres = std::round(func_TextToDouble(kmText, 10) * 1000);
    // Casting a NaN or an out-of-range double to an integer is undefined in C++, so both are ruled
    // out first. The bound of 2e9 stays under the qint32 maximum of 2,147,483,647.
    return std::isfinite(metres) && std::fabs(metres) < 2e9 ? static_cast<qint32>(metres) : 0;
  } catch (...) {
    return 0;
  }
}

// Builds all widgets, then connects them, then runs FormCreate, which needs the grids to exist. No
// order data is loaded here; that waits for the first showEvent. Object names matter beyond
// debugging, since proc_SetHeld finds the two panels by theirs.
TOrderCreateF::TOrderCreateF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowFlag(Qt::Tool, true);
  setWindowTitle(QStringLiteral("주문등록"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));

  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("pnl_order"));
  auto* form = new QGridLayout(left);
  form->setContentsMargins(0, 0, 0, 0);
  form->setHorizontalSpacing(6);
  form->setVerticalSpacing(4);
  // Next free grid row. In each block the last widget placed on a row carries the row++, so a
  // widget added to a row has to go before that one.
  int row = 0;

  // Company row (upper levels, create mode).
  pnl_company = new QWidget(left);
  pnl_company->setObjectName(QStringLiteral("pnl_company"));
  auto* companyRow = new QHBoxLayout(pnl_company);
  companyRow->setContentsMargins(0, 0, 0, 0);
  // Column 0 carries the company number and column 1 the name, as ccbb_companiesChange reads them.
  // Only column 1 gets a width, so the number travels along without being seen.
  ccbb_companies = new ColumnComboBox(pnl_company);
  ccbb_companies->setObjectName(QStringLiteral("ccbb_companies"));
  ccbb_companies->setColumnCount(4);
  for (int c = 0; c < 4; ++c) ccbb_companies->setColumnWidth(c, c == 1 ? 180 : 0);
  ccbb_companies->setEditColumn(1);
  ccbb_companies->setMinimumHeight(kFieldHeight);
  edt_companyName = func_NewReadOnlyLineEdit(pnl_company, "edt_companyName", QStringLiteral("관리지사"));
  edt_companyNo = func_NewHiddenLineEdit(pnl_company, "edt_companyNo");
  // The caption lives in the panel, so it goes with it.
  auto* companyCaption = caption(pnl_company, QStringLiteral("지사정보"));
  companyCaption->setMinimumWidth(52);
  companyRow->addWidget(companyCaption);
  companyRow->addWidget(ccbb_companies, 1);
  companyRow->addWidget(edt_companyName, 1);
  form->addWidget(pnl_company, row++, 0, 1, 4);

  // Same pattern as the company combo: the kind code sits in the zero-width column 0, where
  // func_SelectedKind reads it, and the label in column 1.
  ccbb_kindCode = new ColumnComboBox(left);
  ccbb_kindCode->setObjectName(QStringLiteral("ccbb_kindCode"));
  ccbb_kindCode->setColumnCount(2);
  ccbb_kindCode->setColumnWidth(0, 0);
  ccbb_kindCode->setColumnWidth(1, 120);
  ccbb_kindCode->setEditColumn(1);
  ccbb_kindCode->setMinimumHeight(kFieldHeight);
  edt_saleNo = func_NewReadOnlyLineEdit(left, "edt_saleNo", QStringLiteral("매장주문번호"));
  form->addWidget(caption(left, QStringLiteral("주문구분")), row, 0);
  form->addWidget(ccbb_kindCode, row, 1);
  form->addWidget(edt_saleNo, row++, 2, 1, 2);

  edt_pickupName = func_NewLineEdit(left, "edt_pickupName", QStringLiteral("픽업지명"));
  edt_pickupTelNo = func_NewLineEdit(left, "edt_pickupTelNo", QStringLiteral("전화번호"));
  edt_shopNo = func_NewHiddenLineEdit(left, "edt_shopNo");
  btn_searchShop = func_NewButton(left, "btn_searchShop", QStringLiteral("매장검색"), kFieldHeight);
  form->addWidget(caption(left, QStringLiteral("픽업지명")), row, 0);
  form->addWidget(edt_pickupName, row, 1);
  form->addWidget(edt_pickupTelNo, row, 2);
  form->addWidget(btn_searchShop, row++, 3);

  // Builds the three rows of one address and hands the boxes back through parts, so pickup and
  // delivery stay identical in layout. It captures by reference and advances the shared row
  // counter itself.
  auto addressRows = [&](const QString& title, const char* prefix, QPushButton*& button, TSide& parts) {
    const QString p = QString::fromLatin1(prefix);
    // Returns a QByteArray by value; each constData() below stays valid because the temporary
    // lives until the end of the full statement that uses it.
    auto name = [&](const char* suffix) { return (p + QString::fromLatin1(suffix)).toLatin1(); };
    parts.address = func_NewReadOnlyLineEdit(left, name("Address").constData());
    parts.bunji = func_NewLineEdit(left, name("AddressBunji").constData(), QStringLiteral("번지"));
    parts.detail = func_NewLineEdit(left, name("AddressDetail").constData(), QStringLiteral("상세주소"));
    parts.street = func_NewReadOnlyLineEdit(left, name("AddressStreet").constData(), QStringLiteral("도로명"));
    parts.building = func_NewReadOnlyLineEdit(left, name("AddressBuilding").constData(), QStringLiteral("건물번호"));
    parts.lng = func_NewHiddenLineEdit(left, name("Lng").constData());
    parts.lat = func_NewHiddenLineEdit(left, name("Lat").constData());
    // Derives the button's object name from the box prefix: "edt_pickup" becomes "btn_pickup" and
    // then "btn_pickupAddress".
    const QByteArray buttonName = QByteArray(prefix).replace("edt_", "btn_") + "Address";
    button = func_NewButton(left, buttonName.constData(), QStringLiteral("주소찾기"), kFieldHeight);
    form->addWidget(caption(left, title), row, 0);
    form->addWidget(parts.address, row, 1, 1, 2);
    form->addWidget(button, row++, 3);
    form->addWidget(parts.bunji, row, 1);
    form->addWidget(parts.detail, row++, 2, 1, 2);
    form->addWidget(parts.street, row, 1, 1, 2);
    form->addWidget(parts.building, row++, 3);
  };
  // Local bundles only: the lambda fills them, the members are copied from them, and the event
  // filter loop further down walks them once more.
  TSide pickup{}, delivery{};
  addressRows(QStringLiteral("픽업주소"), "edt_pickup", btn_pickupAddress, pickup);
  edt_pickupAddress = pickup.address;
  edt_pickupAddressBunji = pickup.bunji;
  edt_pickupAddressDetail = pickup.detail;
  edt_pickupAddressStreet = pickup.street;
  edt_pickupAddressBuilding = pickup.building;
  edt_pickupLng = pickup.lng;
  edt_pickupLat = pickup.lat;

  edt_deliveryName = func_NewLineEdit(left, "edt_deliveryName", QStringLiteral("배달지명"));
  edt_deliveryTelNo = func_NewLineEdit(left, "edt_deliveryTelNo", QStringLiteral("전화번호"));
  edt_deliveryAnsimNo = func_NewReadOnlyLineEdit(left, "edt_deliveryAnsimNo", QStringLiteral("안심번호"));
  form->addWidget(caption(left, QStringLiteral("배달지명")), row, 0);
  form->addWidget(edt_deliveryName, row, 1);
  form->addWidget(edt_deliveryTelNo, row, 2);
  form->addWidget(edt_deliveryAnsimNo, row++, 3);
  addressRows(QStringLiteral("배달주소"), "edt_delivery", btn_deliveryAddress, delivery);
  edt_deliveryAddress = delivery.address;
  edt_deliveryAddressBunji = delivery.bunji;
  edt_deliveryAddressDetail = delivery.detail;
  edt_deliveryAddressStreet = delivery.street;
  edt_deliveryAddressBuilding = delivery.building;
  edt_deliveryLng = delivery.lng;
  edt_deliveryLat = delivery.lat;

  dtp_pickupRequestDt = new QDateTimeEdit(left);
  dtp_pickupRequestDt->setObjectName(QStringLiteral("dtp_pickupRequestDt"));
  dtp_pickupRequestDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
  dtp_pickupRequestDt->setMinimumHeight(kFieldHeight);
  // Holds minutes despite its name: the caption beside it says so, edt_requestPickupSecondsChange
  // multiplies by 60, and the loading code divides the stored seconds by 60. The validator admits
  // up to four digits, so 9999 minutes at most.
  edt_requestPickupSeconds = func_NewLineEdit(left, "edt_requestPickupSeconds");
  edt_requestPickupSeconds->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_requestPickupSeconds->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edt_requestPickupSeconds));
  cb_shareYn = new QCheckBox(QStringLiteral("콜 공유"), left);
  cb_shareYn->setObjectName(QStringLiteral("cb_shareYn"));
  auto* minutes = new QHBoxLayout;
  minutes->addWidget(edt_requestPickupSeconds, 1);
  minutes->addWidget(caption(left, QStringLiteral("분")));
  form->addWidget(caption(left, QStringLiteral("픽업시간")), row, 0);
  form->addWidget(dtp_pickupRequestDt, row, 1);
  form->addLayout(minutes, row, 2);
  form->addWidget(cb_shareYn, row++, 3);

  edt_customerMemo = func_NewLineEdit(left, "edt_customerMemo", QStringLiteral("고객요청"));
  edt_shopMemo = func_NewLineEdit(left, "edt_shopMemo", QStringLiteral("매장요청"));
  form->addWidget(caption(left, QStringLiteral("고객요청")), row, 0);
  form->addWidget(edt_customerMemo, row++, 1, 1, 3);
  form->addWidget(caption(left, QStringLiteral("매장요청")), row, 0);
  form->addWidget(edt_shopMemo, row++, 1, 1, 3);

  // Distance and fee.
  auto* fees = new QGridLayout;
  fees->setHorizontalSpacing(6);
  edt_distance = func_NewReadOnlyLineEdit(left, "edt_distance");
  edt_distance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_amountFee = moneyEdit(left, "edt_amountFee", true);
  edt_rateSumFee = moneyEdit(left, "edt_rateSumFee", true);
  edt_countFee = moneyEdit(left, "edt_countFee", true);
  edt_deliveryFee = moneyEdit(left, "edt_deliveryFee", true);
  edt_amount = moneyEdit(left, "edt_amount", false);
  edt_manualFee = moneyEdit(left, "edt_manualFee", false);
  edt_taxFree = moneyEdit(left, "edt_taxFree", false);
  // The boxes are laid out in the order of this table, four to a line, so moving an entry moves
  // its box. The captions are UTF-8 literals, hence fromUtf8 below.
  const struct {
    const char* text;
    QLineEdit* edit;
  } feeBoxes[] = {{"배달거리", edt_distance}, {"기본요금", edt_amountFee}, {"자동할증", edt_rateSumFee},
                  {"건당관리비", edt_countFee}, {"배달료 합계", edt_deliveryFee}, {"상품금액", edt_amount},
                  {"할증/할인", edt_manualFee}, {"보증금", edt_taxFree}};
  int feeIndex = 0;
  for (const auto& box : feeBoxes) {
    // Each line of boxes takes two grid rows, caption above box. Index 5 gives 5 / 4 * 2 = 2 and 5
    // % 4 = 1, so its caption lands in row 2 and its box in row 3, both in column 1.
    fees->addWidget(caption(left, QString::fromUtf8(box.text)), feeIndex / 4 * 2, feeIndex % 4);
    fees->addWidget(box.edit, feeIndex / 4 * 2 + 1, feeIndex % 4);
    ++feeIndex;
  }
  form->addLayout(fees, row++, 0, 1, 4);

  auto* payments = new QHBoxLayout;
  // The three radio buttons exclude each other because they share the parent widget; giving one a
  // different parent would break that. The coupon is a check box since it is saved in addition to
  // one of them.
  rb_paymentCash = new QRadioButton(QStringLiteral("현금"), left);
  rb_paymentCash->setObjectName(QStringLiteral("rb_paymentCash"));
  rb_paymentAdvance = new QRadioButton(QStringLiteral("선결"), left);
  rb_paymentAdvance->setObjectName(QStringLiteral("rb_paymentAdvance"));
  rb_paymentCard = new QRadioButton(QStringLiteral("카드"), left);
  rb_paymentCard->setObjectName(QStringLiteral("rb_paymentCard"));
  cb_paymentCoupon = new QCheckBox(QStringLiteral("쿠폰"), left);
  cb_paymentCoupon->setObjectName(QStringLiteral("cb_paymentCoupon"));
  pnl_deposit = new QWidget(left);
  pnl_deposit->setObjectName(QStringLiteral("pnl_deposit"));
  auto* deposit = new QHBoxLayout(pnl_deposit);
  deposit->setContentsMargins(0, 0, 0, 0);
  edt_totalPrice = moneyEdit(pnl_deposit, "edt_totalPrice", true);
  deposit->addWidget(caption(pnl_deposit, QStringLiteral("잔 액")));
  deposit->addWidget(edt_totalPrice, 1);
  for (QWidget* w : {static_cast<QWidget*>(rb_paymentCash), static_cast<QWidget*>(rb_paymentAdvance),
                     static_cast<QWidget*>(rb_paymentCard), static_cast<QWidget*>(cb_paymentCoupon)})
    payments->addWidget(w);
  payments->addStretch(1);
  payments->addWidget(pnl_deposit, 1);
  form->addWidget(caption(left, QStringLiteral("결제")), row, 0);
  form->addLayout(payments, row++, 1, 1, 3);

  cg_orderItem = func_NewColumnGrid(left, "cg_orderItem");
  cg_orderItem->setMinimumHeight(110);
  form->addWidget(cg_orderItem, row++, 0, 1, 4);
  form->setColumnStretch(1, 1);
  form->setColumnStretch(2, 1);

  // Hidden boxes used as storage. edt_orderNo also sets the mode: zero means a new order, and
  // every place that tells the modes apart by number reads it from here.
  edt_distanceKind = func_NewHiddenLineEdit(left, "edt_distanceKind");
  edt_ShopDistanceKind = func_NewHiddenLineEdit(left, "edt_ShopDistanceKind");
  edt_orderNo = func_NewHiddenLineEdit(left, "edt_orderNo");

  // The address book.
  auto* right = new QWidget(this);
  right->setObjectName(QStringLiteral("pnl_juso"));
  auto* book = new QGridLayout(right);
  book->setContentsMargins(0, 0, 0, 0);
  cg_jusoGroups = func_NewColumnGrid(right, "cg_jusoGroups");
  cg_jusoCompanyRegions = func_NewColumnGrid(right, "cg_jusoCompanyRegions");
  cg_jusoCompanies = func_NewColumnGrid(right, "cg_jusoCompanies");
  book->addWidget(cg_jusoCompanyRegions, 0, 0);
  book->addWidget(cg_jusoGroups, 0, 1);
  book->addWidget(cg_jusoCompanies, 1, 0, 1, 2);
  book->setRowStretch(0, 2);
  book->setRowStretch(1, 3);
  right->setMinimumWidth(380);

  // The buttons belong to the dialog and not to either panel, so the close button still works
  // while proc_SetHeld has the panels disabled.
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 34);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 34);
  btn_save->setMinimumWidth(90);
  btn_close->setMinimumWidth(90);
  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumWidth(240);
  spb_progress->hide();
  // Started by proc_SetHeld when the inputs become held; each tick refreshes the bar from the
  // current lookingUp() state.
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(300);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(spb_progress, 1);
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);

  auto* halves = new QHBoxLayout;
  halves->addWidget(left, 3);
  halves->addWidget(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(halves, 1);
  layout->addLayout(buttons);

  connect(tm_progress, &QTimer::timeout, this, [this] { proc_SetProgressBusy(spb_progress, nullptr, lookingUp()); });
  // textEdited fires for typing only, not for setText, so loading an order or resetting the form
  // does not count as a manual fee entered by the user.
  connect(edt_manualFee, &QLineEdit::textEdited, this, [this] { m_manualFeeTyped = true; });
  connect(btn_save, &QPushButton::clicked, this, &TOrderCreateF::btn_saveClick);
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  connect(btn_searchShop, &QPushButton::clicked, this, &TOrderCreateF::btn_searchShopClick);
  connect(btn_pickupAddress, &QPushButton::clicked, this, &TOrderCreateF::btn_pickupAddressClick);
  connect(btn_deliveryAddress, &QPushButton::clicked, this, &TOrderCreateF::btn_deliveryAddressClick);
  connect(ccbb_companies, &ColumnComboBox::itemChanged, this, [this](int) { ccbb_companiesChange(); });
  connect(ccbb_kindCode, &ColumnComboBox::itemChanged, this, [this](int) { ccbb_kindCodeChange(); });
  // Again textEdited: when a shop or an order writes its minutes with setText, the pickup time set
  // alongside must not be recalculated.
  connect(edt_requestPickupSeconds, &QLineEdit::textEdited, this,
          [this](const QString&) { edt_requestPickupSecondsChange(); });
  connect(cg_jusoGroups, &ColumnGrid::clickCell, this, [this](int r, int) { cg_jusoGroupsClickCell(r); });
  connect(cg_jusoCompanyRegions, &ColumnGrid::clickCell, this,
          [this](int r, int) { cg_jusoCompanyRegionsClickCell(r); });
  connect(cg_jusoCompanies, &ColumnGrid::clickCell, this, [this](int r, int) { cg_jusoCompaniesClickCell(r); });
  // Entering a field or pointing at a "주소찾기" sets the address target;
  // leaving a lot-number box or the distance box looks up.
  for (QWidget* w :
       {static_cast<QWidget*>(edt_pickupName), static_cast<QWidget*>(edt_pickupTelNo),
        static_cast<QWidget*>(edt_saleNo), static_cast<QWidget*>(btn_pickupAddress),
        static_cast<QWidget*>(edt_deliveryName), static_cast<QWidget*>(edt_deliveryTelNo),
        static_cast<QWidget*>(btn_deliveryAddress), static_cast<QWidget*>(edt_distance)})
    w->installEventFilter(this);
  // The read-only address boxes are watched as well, since they can still take the focus and so
  // choose the address target.
  for (const TSide& s : {pickup, delivery})
    for (QLineEdit* e : {s.address, s.bunji, s.detail, s.street, s.building}) e->installEventFilter(this);

  // Enter saves; in a lot-number box it first looks the address up, and the
  // save waits for that answer.
  for (QLineEdit* bunji : {edt_pickupAddressBunji, edt_deliveryAddressBunji})
    connect(bunji, &QLineEdit::returnPressed, this, [this] { edt_deliveryAddressBunjiExit(); });
  proc_SetEnterButton(this, btn_save);

  FormCreate();
  EscapeClose::proc_GuardEdits(this);  // Esc keeps the typed and ticked edits
}

void TOrderCreateF::FormCreate() {
  resize(1180, 760);
  proc_SetUIGrid();
}

// Defines the columns of the four grids. Those of width zero still carry data, such as the numbers
// and option text that proc_FillEntry reads back from the order grid. Alignment and index binding
// come last because they refer to columns by the names defined before.
void TOrderCreateF::proc_SetUIGrid() {
  ServiceFrame::func_Guard({formName, "proc_SetUIGrid"}, [&] {
    proc_SetGridColumns(cg_orderItem, {{"masterItem", "", 25},
                             {"checkbox", "checkbox", 0},
                             {"no", "no", 0},
                             {"orderNo", "포스주문번호", 0},
                             {"itemNo", "메뉴번호", 0},
                             {"name", "상품명", 150},
                             {"ea", "수량", 35},
                             {"price", "단가", 55},
                             {"totalPrice", "금액", 0},
                             {"options", "옵션", 0},
                             {"optionNo", "옵션번호", 0},
                             {"categoryNo", "분류번호", 0}});
    proc_SetGridColumns(cg_jusoGroups, {{"checkbox", "선택", 0}, {"no", "번호", 0}, {"name", "그룹명", 155},
                              {"kakaoCode", "카카오업종코드", 0}});
    proc_SetGridColumns(cg_jusoCompanyRegions, {{"checkbox", "선택", 0},
                                      {"viewAddress", "지 역 명", 155},
                                      {"no", "번호", 0},
                                      {"siNm", "권역", 0},
                                      {"sggNm", "시/구/군", 0},
                                      {"emdNm", "읍/면/동", 0},
                                      {"liNm", "리", 0}});
    proc_SetGridColumns(cg_jusoCompanies, {{"checkbox", "선택", 0},
                                 {"groupName", "그룹명", 0},
                                 {"bunji", "번지", 0},
                                 {"detail", "상세주소", 205},
                                 {"street", "도로명", 0},
                                 {"building", "건물번호", 0},
                                 {"lng", "lng", 0},
                                 {"lat", "lat", 0},
                                 {"no", "번호", 0},
                                 {"groupNo", "그룹번호", 0},
                                 {"editYn", "수정구분", 0}});
    cg_orderItem->setColumnAlignment(cg_orderItem->columnByName(QStringLiteral("ea")), taRightJustify);
    cg_orderItem->setColumnAlignment(cg_orderItem->columnByName(QStringLiteral("price")), taRightJustify);

    // The loading and saving code reaches cells through these indices instead of fixed positions,
    // so columns can be reordered above without touching it.
    proc_BindColumnIndex(*cg_orderItem, orderItemCols_, orderItemFields);
    proc_BindColumnIndex(*cg_jusoGroups, jusoGroupCols_, jusoGroupFields);
    proc_BindJusoCompanyRegionCols(*cg_jusoCompanyRegions, jusoCompanyRegionCols_);
    proc_BindJusoCompanyCols(*cg_jusoCompanies, jusoCompanyCols_);
  });
}

void TOrderCreateF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window.
  // Together with m_shown this lets FormShow run once per dialog object, so what was typed is not
  // wiped by a later show.
  if (event->spontaneous() || m_shown) return;
  m_shown = true;
  FormShow();
}

// proc_Init has to run first, because it empties the address book and the group grid that the
// requests after it are meant to fill.
void TOrderCreateF::FormShow() {
  ServiceFrame::func_Guard({formName, "FormShow"}, [&] {
    proc_Init(func_TextToInt(edt_orderNo->text()));
    proc_GetJusoGroupsInfo();
    // Staff of an upper level have no company of their own to start from; for them the regions are
    // requested once the combo, a picked shop or a loaded order supplies one.
    if (!func_UpperLevelKind(loginStaff->company.kindCode)) proc_GetJusoCompanyRegionsInfo();
  });
}

// Puts every input back to its starting state and then splits by mode: zero prepares a new order,
// another number hides the company and shop search controls and requests that order. The common
// reset comes first, so that the order's values are written over defaults and not the other way
// round.
void TOrderCreateF::proc_Init(qint32 orderNo) {
  ServiceFrame::func_Guard({formName, "proc_Init"}, [&] {
    ccbb_kindCode->clearItems();
    ccbb_kindCode->addColumnItem({QStringLiteral("F"), QStringLiteral("음식주문")});
    ccbb_kindCode->setItemIndex(0);

    edt_pickupName->clear();
    edt_pickupTelNo->clear();
    edt_shopNo->setText(QStringLiteral("0"));
    pnl_deposit->show();
    edt_totalPrice->setText(QStringLiteral("0"));
    for (TAddressTarget t : {TAddressTarget::Pickup, TAddressTarget::Delivery}) {
      const TSide s = side(t);
      for (QLineEdit* e : {s.address, s.bunji, s.detail, s.street, s.building}) e->clear();
      s.lng->setText(QStringLiteral("0"));
      s.lat->setText(QStringLiteral("0"));
    }
    edt_deliveryName->clear();
    edt_deliveryTelNo->clear();
    edt_deliveryAnsimNo->clear();
    dtp_pickupRequestDt->setDateTime(Clock::now());
    // An invalid time marks that no stored pickup time is known; edt_requestPickupSecondsChange
    // then counts from the clock.
    m_loadedPickupTime = QDateTime();
    edt_requestPickupSeconds->setText(QStringLiteral("10"));
    cb_shareYn->setChecked(false);
    edt_customerMemo->clear();
    edt_shopMemo->clear();
    for (QLineEdit* e : {edt_distance, edt_amountFee, edt_rateSumFee, edt_countFee, edt_deliveryFee, edt_amount,
                         edt_taxFree, edt_manualFee})
      e->setText(QStringLiteral("0"));
    rb_paymentAdvance->setChecked(true);
    // Card and coupon stay hidden until proc_SetShopPayments knows what the shop supports. Advance
    // payment is the preset choice.
    rb_paymentCard->hide();
    cb_paymentCoupon->setChecked(false);
    cb_paymentCoupon->hide();
    btn_pickupAddress->hide();
    // The pickup side normally comes from the shop, so it starts locked; proc_SetUIShopInfo opens
    // it for a shop that takes quick orders.
    for (QLineEdit* e : {edt_pickupName, edt_pickupTelNo, edt_pickupAddressBunji, edt_pickupAddressDetail})
      proc_SetReadOnlyGrey(e, true);
    m_selectedRegion = 0;
    m_selectedGroup = 0;
    m_manualFeeTyped = false;
    // A new order has nothing to wait for. When editing, this stays false until proc_SetOrderInfo
    // has filled the form, which keeps the defaults above from being saved over the stored order.
    m_orderLoaded = orderNo == 0;
    proc_UpdateSaveButton();
    cg_orderItem->clearNormalCells();
    // Leaves one blank data row below the fixed rows; proc_FillEntry passes over it, as it has
    // neither the "M" mark nor a name.
    cg_orderItem->setRowCount(cg_orderItem->fixedRows() + 1);
    proc_ClearAddressBook();
    cg_jusoGroups->clearNormalCells();
    cg_jusoGroups->setRowCount(cg_jusoGroups->fixedRows() + 1);

    if (orderNo != 0) {
      setWindowTitle(QStringLiteral("주문수정"));
      edt_saleNo->clear();
      edt_saleNo->show();
      pnl_company->hide();
      btn_searchShop->hide();
      proc_GetOrderInfo(orderNo);
    } else {
      setWindowTitle(QStringLiteral("주문등록"));
      edt_saleNo->clear();
      edt_saleNo->hide();
      {
        // Filling the combo could emit itemChanged, and ccbb_companiesChange would then overwrite
        // the company boxes and request regions for a company nobody chose.
        const QSignalBlocker blocker(ccbb_companies);
        CompanyService::proc_SetDbCompanyCombo(ccbb_companies, 0, 1, 0, false, 0, false);
      }
      // One snapshot serves the whole branch, so level, number and name belong to the same login
      // state.
      const auto staff = loginStaff.snapshot();
      if (func_UpperLevelKind(staff->company.kindCode)) {
        pnl_company->show();
        edt_companyNo->clear();
        edt_companyName->clear();
      } else {
        pnl_company->hide();
        edt_companyNo->setText(QString::number(staff->company.no));
        edt_companyName->setText(staff->company.name);
      }
      btn_searchShop->show();
    }
    // Needs the kind combo filled above, since the target follows from the selected code.
    proc_SetAddressTarget(func_KindTarget());
    // The first field the manager fills.
    if (orderNo != 0)
      edt_deliveryName->setFocus();
    else if (pnl_company->isVisibleTo(this))
      ccbb_companies->setFocus();
    else
      btn_searchShop->setFocus();
  });
}

// ---------------------------------------------------------------------------
// Company, kind, minutes

void TOrderCreateF::ccbb_companiesChange() {
  // Takes number and name from the selected row into the company boxes and reloads the address
  // book to match. proc_SetUIShopInfo calls it directly as well.
  ServiceFrame::func_Guard({formName, "ccbb_companiesChange", ServiceFrame::TErrorPolicy::Silent}, [&] {
    const int index = ccbb_companies->itemIndex();
    const qint32 no = func_TextToInt(ccbb_companies->columnText(index, 0));
    edt_companyNo->setText(QString::number(no));
    edt_companyName->setText(ccbb_companies->columnText(index, 1).trimmed());
    // Cleared before the request, so entries of the previous company cannot be clicked while the
    // new ones are on their way, nor remain when no company is selected.
    proc_ClearAddressBook();
    if (no > 0) proc_GetJusoCompanyRegionsInfo();
  });
}

// Returns the code from the hidden column, not the label. The two codes put into the combo here
// are "F" and "Q".
QString TOrderCreateF::func_SelectedKind() const {
  return ccbb_kindCode->columnText(ccbb_kindCode->itemIndex(), 0).trimmed();
}

// Only a "Q" order aims address actions at the pickup side; any other kind, an empty one included,
// means delivery.
TOrderCreateF::TAddressTarget TOrderCreateF::func_KindTarget() const {
  return func_SelectedKind() == QLatin1String("Q") ? TAddressTarget::Pickup : TAddressTarget::Delivery;
}

void TOrderCreateF::ccbb_kindCodeChange() { proc_SetAddressTarget(func_KindTarget()); }

void TOrderCreateF::proc_SetAddressTarget(TAddressTarget target) { m_target = target; }

// A code that is not in the combo leaves the selection as it was, so the matching item has to be
// added beforehand.
void TOrderCreateF::proc_SelectKind(const QString& code) {
  const int index = ccbb_kindCode->findColumnText(0, code);
  if (index >= 0) ccbb_kindCode->setItemIndex(index);
}

void TOrderCreateF::edt_requestPickupSecondsChange() {
  ServiceFrame::func_Guard({formName, "edt_requestPickupSecondsChange", ServiceFrame::TErrorPolicy::Silent}, [&] {
    // The box holds minutes: 10 becomes 600 seconds.
    const qint64 seconds = func_TextToInt64(edt_requestPickupSeconds->text()) * 60;
    // Edit mode counts from the order's own pickup time, so each keystroke
    // gives the same answer for the same minutes.
    const bool editMode = func_TextToInt(edt_orderNo->text()) != 0;
    // With a stored time of 12:00, typing "1" and then "15" gives 12:01 and then 12:15. Adding to
    // the displayed time instead would pile up to 12:16. m_loadedPickupTime is therefore left
    // untouched here.
    const QDateTime base = editMode && m_loadedPickupTime.isValid() ? m_loadedPickupTime : Clock::now();
    dtp_pickupRequestDt->setDateTime(base.addSecs(seconds));
  });
}

// ---------------------------------------------------------------------------
// Shop

void TOrderCreateF::btn_searchShopClick() {
  // Opens the shop picker modally and loads the details afterwards. The picker reports through the
  // tag on edt_shopNo: 1 means a shop was chosen and its number is in that box.
  ServiceFrame::func_Guard({formName, "btn_searchShopClick", ServiceFrame::TErrorPolicy::Silent}, [&] {
    const QString companyNo = edt_companyNo->text();
    const bool upper = func_UpperLevelKind(loginStaff->company.kindCode);
    WindowFactory::func_ShowModalForm<TShopMiniF>(this, purposeCodes._7020, [&](QWidget* picker) {
      if (!upper) return;
      // The company number is handed to the picker as the tool tip of its company combo, and only
      // for upper levels.
      if (auto* combo = picker->findChild<QWidget*>(QStringLiteral("ccbb_companies"))) combo->setToolTip(companyNo);
    });
    if (func_FormTag(edt_shopNo) == 1) {
      // Reset before loading, so a later picker that is closed without a choice does not look like
      // a fresh one.
      proc_SetFormTag(edt_shopNo, 0);
      proc_GetShopInfo(func_TextToInt(edt_shopNo->text()));
    }
  });
}

void TOrderCreateF::proc_GetShopInfo(qint32 shopNo) {
  ServiceFrame::func_Guard({formName, "proc_GetShopInfo"}, [&] {
    // Zero stands for no shop, as proc_Init writes it, so nothing is requested.
    if (shopNo == 0) return;
    TShopInfoRequest request;
    request.body.no = shopNo;
    proc_Request<TShopInfoResponse>(
        "proc_GetShopInfo", ShopService::proc_GetRestShopInfo, request, [this](const TShopInfoResponse& response) {
          if (ServiceFrame::func_IsOk(response.header))
            proc_SetUIShopInfo(response.body);
          else
            proc_ShowAlert(errAlert, QStringLiteral("매장정보"), func_ResultText(response.header));
        });
  });
}

// Adapts the payment choices to the shop: card needs at least one store code, coupon needs the
// option "couponYn" set to "Y". Used both for a newly picked shop and for the shop of a loaded
// order.
void TOrderCreateF::proc_SetShopPayments(const TShopDetailDto& shop) {
  rb_paymentCard->setVisible(hasStoreCode(shop));
  cb_paymentCoupon->setVisible(func_GetOptionValue(shop.setting.optionValues, QStringLiteral("couponYn")) ==
                               QLatin1String("Y"));
}

// Spreads a picked shop over the form: company, order kinds, pickup side, pickup time and
// payments. Distance comes after the pickup address, and the target and focus are set last, so the
// user continues with the delivery side.
void TOrderCreateF::proc_SetUIShopInfo(const TShopDetailDto& shop) {
  ServiceFrame::func_Guard({formName, "proc_SetUIShopInfo"}, [&] {
    edt_pickupName->setText(shop.name);
    edt_shopNo->setText(QString::number(shop.no));
    // A company missing from the combo gives a negative index and leaves the selection alone.
    const int companyIndex = ccbb_companies->findColumnText(0, QString::number(shop.company.no));
    if (companyIndex >= 0) ccbb_companies->setItemIndex(companyIndex);
    // Called outright, so the company boxes and address book follow the combo's current row
    // without depending on its change signal.
    ccbb_companiesChange();

    // Rebuilt for each shop, so that a "Q" entry added for the shop picked before does not linger.
    ccbb_kindCode->clearItems();
    ccbb_kindCode->addColumnItem({QStringLiteral("F"), QStringLiteral("음식주문")});
    if (func_GetOptionValue(shop.setting.optionValues, QStringLiteral("shopQuickYn")) == QLatin1String("Y")) {
      ccbb_kindCode->addColumnItem({QStringLiteral("Q"), QStringLiteral("퀵 주문")});
      btn_pickupAddress->show();
      for (QLineEdit* e : {edt_pickupName, edt_pickupTelNo, edt_pickupAddressBunji, edt_pickupAddressDetail})
        proc_SetReadOnlyGrey(e, false);
      // Index 1 is the quick entry just added after "F", so such a shop starts out as a quick
      // order.
      ccbb_kindCode->setItemIndex(1);
    } else {
      ccbb_kindCode->setItemIndex(0);
    }

    edt_pickupTelNo->setText(shop.telNo);
    edt_totalPrice->setText(func_FloatToMoneyText(shop.deposit.totalPrice));
    proc_SetSide(TAddressTarget::Pickup, {shop.address, shop.addressBunji, shop.addressDetail, shop.addressStreet,
                                          shop.addressBuilding, shop.lng, shop.lat});

    const qint32 seconds = shop.setting.requestPickupSeconds;
    // The time moves by the exact seconds while the box shows full minutes: 630 seconds put the
    // time 10 minutes 30 seconds ahead, and the integer division writes 10.
    dtp_pickupRequestDt->setDateTime(Clock::now().addSecs(seconds));
    edt_requestPickupSeconds->setText(QString::number(seconds / 60));
    cb_shareYn->setChecked(shop.setting.orderShareYn);
    proc_SetShopPayments(shop);
    edt_ShopDistanceKind->setText(shop.setting.distanceKind);

    edt_distanceExit();
    // Selecting a quick order may have aimed at the pickup side; that is filled now, so the next
    // address belongs to the delivery.
    proc_SetAddressTarget(TAddressTarget::Delivery);
    edt_deliveryName->setFocus();
  });
}

// ---------------------------------------------------------------------------
// The order of edit mode

void TOrderCreateF::proc_GetOrderInfo(qint32 orderNo) {
  // Requests the stored order and fills the form in the callback. If that fails, m_orderLoaded
  // stays false and saving remains blocked until the dialog closes itself.
  ServiceFrame::func_Guard({formName, "proc_GetOrderInfo"}, [&] {
    TOrderInfoRequest request;
    request.body.no = orderNo;
    proc_Request<TOrderInfoResponse>(
        "proc_GetOrderInfo", OrderService::proc_GetRestOrderInfo, request, [this](const TOrderInfoResponse& response) {
          if (ServiceFrame::func_IsOk(response.header)) {
            proc_SetOrderInfo(response.body);
            return;
          }
          // The dialog goes: the opener's alert stays readable.
          proc_ShowAlert(func_OpenerAlert(this, errAlert), QStringLiteral("주문정보"), func_ResultText(response.header));
          // Closes as rejected after 0.8 seconds. The user may have closed the dialog in the
          // meantime, hence the func_Gone() test; having this as the timer's context also drops
          // the call once the dialog is destroyed.
          QTimer::singleShot(800, this, [this] {
            if (!func_Gone()) done(QDialog::Rejected);
          });
        });
  });
}

void TOrderCreateF::proc_SetOrderInfo(const TOrderDetailDto& order) {
  // Writes a stored order into the same boxes that proc_FillEntry reads, so each conversion here
  // has its inverse there: kilometres against metres, goods price without and with the deposit,
  // payment codes against buttons. Change such a pair together.
  ServiceFrame::func_Guard({formName, "proc_SetOrderInfo"}, [&] {
    cg_orderItem->clearNormalCells();
    cg_orderItem->setRowCount(cg_orderItem->fixedRows() + 1);
    // proc_Init left only "F" in the combo, and proc_SelectKind ignores unknown codes, so the
    // quick entry has to be added first.
    if (order.kindCode == QLatin1String("Q"))
      ccbb_kindCode->addColumnItem({QStringLiteral("Q"), QStringLiteral("퀵 주문")});
    proc_SelectKind(order.kindCode);

    edt_companyNo->setText(QString::number(order.companyNo));
    edt_companyName->setText(order.companyName);
    edt_shopNo->setText(QString::number(order.shopNo));
    edt_saleNo->setText(order.saleNo);
    cb_shareYn->setChecked(order.shareYn);
    edt_pickupName->setText(order.pickupName);
    edt_pickupTelNo->setText(order.pickupTelNo);
    edt_totalPrice->setText(func_FloatToMoneyText(order.shop.deposit.totalPrice));
    const auto number = [](double v) { return ApiUtils::func_GeneralNumberText(v); };
    proc_SetSide(TAddressTarget::Pickup, {order.pickupAddress, order.pickupAddressBunji, order.pickupAddressDetail,
                                          order.pickupAddressStreet, order.pickupAddressBuilding, order.pickupLng,
                                          order.pickupLat});
    edt_deliveryName->setText(order.deliveryName);
    edt_deliveryTelNo->setText(order.deliveryTelNo);
    edt_deliveryAnsimNo->setText(order.deliveryAnsimNo);
    proc_SetSide(TAddressTarget::Delivery,
                 {order.deliveryAddress, order.deliveryAddressBunji, order.deliveryAddressDetail,
                  order.deliveryAddressStreet, order.deliveryAddressBuilding, order.deliveryLng, order.deliveryLat});
    // The stored time text, whatever the system's date format.
    m_loadedPickupTime = QDateTime::fromString(order.pickupDelayDt, kTimeFormat);
    // If the text does not parse, the time set by proc_Init stays and typed minutes count from the
    // clock.
    if (m_loadedPickupTime.isValid()) dtp_pickupRequestDt->setDateTime(m_loadedPickupTime);
    edt_requestPickupSeconds->setText(QString::number(order.shop.setting.requestPickupSeconds / 60));
    edt_customerMemo->setText(order.customerMemo);
    edt_shopMemo->setText(order.shopMemo);
    // Metres to kilometres, 2350 showing as 2.35; func_OrderDistanceMetres turns it back on
    // saving.
    edt_distance->setText(number(order.distance / 1000.0));
    edt_amountFee->setText(func_FloatToMoneyText(order.amountFee));
    // The automatic surcharge is not read from a field of its own but is what remains of the
    // total: 5,000 less a basic fee of 3,500 and a manual 500 leaves 1,000.
    edt_rateSumFee->setText(func_FloatToMoneyText(order.deliveryFee - order.amountFee - order.manualFee));
    // The order's amount includes taxFree, the box shows it without: 20,000 with 1,000 of it
    // taxFree appears as 19,000.
    edt_amount->setText(func_FloatToMoneyText(order.amount - order.taxFree));
    edt_taxFree->setText(func_FloatToMoneyText(order.taxFree));
    edt_manualFee->setText(func_FloatToMoneyText(order.manualFee));
    edt_countFee->setText(func_FloatToMoneyText(order.countFee));
    edt_deliveryFee->setText(func_FloatToMoneyText(order.deliveryFee));
    // "A" is looked for before "C", and an order with neither is shown as cash. "N" is independent
    // and only ticks the coupon.
    const TArgOfString& codes = order.requestPaymentCodes;
    if (codes.contains(QStringLiteral("A")))
      rb_paymentAdvance->setChecked(true);
    else if (codes.contains(QStringLiteral("C")))
      rb_paymentCard->setChecked(true);
    else
      rb_paymentCash->setChecked(true);
    cb_paymentCoupon->setChecked(codes.contains(QStringLiteral("N")));
    proc_SetShopPayments(order.shop);
    edt_ShopDistanceKind->setText(order.shop.setting.distanceKind);
    edt_distanceKind->setText(order.distanceKind);

    // One row per line, its options right below it.
    const TOrderItemCols& c = orderItemCols_;
    // Counts first, so the grid is sized once: an item with two options needs 1 + 2 = 3 rows. The
    // filling loop below must step through the same items and options, or its rows would no longer
    // match this count.
    int lines = 0;
    for (const TOrderItemDto& item : order.items) {
      TOrderItemOptions options;
      OrderService::proc_GetOrderItemOptions(item.strOptions, options);
      lines += 1 + static_cast<int>(options.size());
    }
    // An order without items keeps the single blank row set at the top.
    if (lines > 0) {
      cg_orderItem->beginUpdate();
      cg_orderItem->setRowCount(cg_orderItem->fixedRows() + lines);
      int row = cg_orderItem->firstDataRow();
      // row is captured by reference, so each ++row below moves where the following calls write. A
      // column without an index is skipped.
      auto put = [&](int col, const QString& text) {
        if (col >= 0) cg_orderItem->setCells(col, row, text);
      };
      for (const TOrderItemDto& item : order.items) {
        // "M" marks the item row itself. Option rows go without it, which is how proc_FillEntry
        // tells the two apart.
        put(c.masterItem, QStringLiteral("M"));
        if (c.checkbox >= 0) cg_orderItem->addCheckBox(c.checkbox, row, false);
        put(c.no, QString::number(item.no));
        put(c.orderNo, QString::number(item.orderNo));
        put(c.itemNo, QString::number(item.itemNo));
        put(c.name, item.name);
        put(c.ea, QString::number(item.ea));
        put(c.price, func_FloatToMoneyText(item.price));
        put(c.totalPrice, func_FloatToMoneyText(item.ea * item.price));
        // The raw option text is kept in the item row, and this is what gets saved; the option
        // rows below are for display.
        put(c.options, item.strOptions);
        ++row;
        TOrderItemOptions options;
        OrderService::proc_GetOrderItemOptions(item.strOptions, options);
        for (const TOrderItemOptionDto& option : options) {
          // Option rows repeat the numbers of their item, with the option's own number in a
          // separate column.
          put(c.no, QString::number(item.no));
          put(c.orderNo, QString::number(item.orderNo));
          put(c.itemNo, QString::number(item.itemNo));
          put(c.name, option.name);
          put(c.ea, QString::number(option.ea));
          put(c.price, func_FloatToMoneyText(option.price));
          put(c.totalPrice, func_FloatToMoneyText(option.ea * option.price));
          put(c.optionNo, QString::number(option.no));
          ++row;
        }
      }
      cg_orderItem->endUpdate();
    }
    // Set only after every box has its stored value, since this is what releases the save button.
    m_orderLoaded = true;
    proc_UpdateSaveButton();
    if (order.companyNo > 0) proc_GetJusoCompanyRegionsInfo();
  });
}

// ---------------------------------------------------------------------------
// Saving

bool TOrderCreateF::func_MaySave() const { return !m_saving && m_held == 0 && m_orderLoaded; }

// Has to be called after any change to m_saving, m_held or m_orderLoaded; the button does not
// follow them by itself.
void TOrderCreateF::proc_UpdateSaveButton() { btn_save->setEnabled(func_MaySave()); }

void TOrderCreateF::btn_saveClick() {
  // Tested again here, so the rule holds for this slot itself and not just through the button's
  // enabled state.
  if (!func_MaySave()) return;
  ServiceFrame::func_Guard({formName, "proc_SaveRestOrderRequest", ServiceFrame::TErrorPolicy::Silent}, [&] {
    if (func_TextToInt(edt_orderNo->text()) != 0)
      proc_SaveOrderEdit();
    else
      proc_SaveOrderRequest();
  });
}

// Collects the part common to new and changed orders, which is why it takes the shared parameter
// type. editMode matters only for the items, which then carry the order number.
void TOrderCreateF::proc_FillEntry(TOrderEntryParams& f, bool editMode) {
  f.shareYn = func_BoolToYN(cb_shareYn->isChecked());
  f.pickupName = edt_pickupName->text().trimmed();
  f.pickupTelNo = func_DigitsText(edt_pickupTelNo->text());
  const TAddressParts pickup = func_SideParts(TAddressTarget::Pickup);
  f.pickupAddress = pickup.address;
  f.pickupAddressBunji = pickup.bunji;
  f.pickupAddressDetail = pickup.detail;
  f.pickupAddressStreet = pickup.street;
  f.pickupAddressBuilding = pickup.building;
  f.pickupLng = pickup.lng;
  f.pickupLat = pickup.lat;
  f.deliveryName = edt_deliveryName->text().trimmed();
  f.deliveryTelNo = func_DigitsText(edt_deliveryTelNo->text());
  const TAddressParts delivery = func_SideParts(TAddressTarget::Delivery);
  f.deliveryAddress = delivery.address;
  f.deliveryAddressBunji = delivery.bunji;
  f.deliveryAddressDetail = delivery.detail;
  f.deliveryAddressStreet = delivery.street;
  f.deliveryAddressBuilding = delivery.building;
  f.deliveryLng = delivery.lng;
  f.deliveryLat = delivery.lat;
  f.customerMemo = edt_customerMemo->text().trimmed();
  f.shopMemo = edt_shopMemo->text().trimmed();
  f.distanceKind = edt_distanceKind->text().trimmed();
  f.distance = func_OrderDistanceMetres(edt_distance->text());
  f.taxFree = boxNumber(edt_taxFree);
  // Adds back what the form shows separately: 19,000 goods and 1,000 taxFree are sent as 20,000.
  // f.taxFree must be set before this line.
  f.amount = boxNumber(edt_amount) + f.taxFree;
  f.manualFee = boxNumber(edt_manualFee);
  // Sends one main code: "T" for cash, "C" for card, and "A" when neither of those is checked. A
  // ticked coupon adds "N" as a second entry.
  f.requestPaymentCodes = {rb_paymentCash->isChecked()   ? QStringLiteral("T")
                           : rb_paymentCard->isChecked() ? QStringLiteral("C")
                                                         : QStringLiteral("A")};
  if (cb_paymentCoupon->isChecked()) f.requestPaymentCodes << QStringLiteral("N");

  const TOrderItemCols& c = orderItemCols_;
  const qint32 orderNo = func_TextToInt(edt_orderNo->text());
  // A column without an index reads as empty text. Without the masterItem column, for instance, no
  // row would pass the test below.
  auto cell = [&](int col, int row) { return col >= 0 ? cg_orderItem->cells(col, row) : QString(); };
  for (int row = cg_orderItem->firstDataRow(); row < cg_orderItem->rowCount(); ++row) {
    // Skips option rows, whose content already travels in the options text of their item, and the
    // blank row of an empty grid.
    if (cell(c.masterItem, row).trimmed() != QLatin1String("M") || cell(c.name, row).trimmed().isEmpty()) continue;
    TOrderItemDto item;
    item.no = func_TextToInt(cell(c.no, row));
    // An item without a number takes its position among the data rows, starting at 1. Option rows
    // count too, so an item in the third data row gets 3.
    if (item.no == 0) item.no = row - cg_orderItem->firstDataRow() + 1;
    item.itemNo = func_TextToInt(cell(c.itemNo, row));
    item.name = cell(c.name, row).trimmed();
    item.ea = func_TextToInt(cell(c.ea, row));
    item.price = func_TextToDouble(cell(c.price, row), 10);
    item.strOptions = cell(c.options, row).trimmed();
    if (editMode) item.orderNo = orderNo;
    f.items << item;
  }
}

// Builds the request for a new order: shop, sale number, kind and pickup time are set here, and
// proc_FillEntry adds the rest.
void TOrderCreateF::proc_SaveOrderRequest() {
  ServiceFrame::func_Guard({formName, "proc_SaveOrderRequest"}, [&] {
    TOrderRequestRequest request;
    TOrderRequestFormParams& f = request.body;
    f.shopNo = func_TextToInt(edt_shopNo->text());
    f.saleNo = edt_saleNo->text().trimmed();
    // The sale number box is cleared and hidden for new orders, so the current time normally
    // serves as the number.
    if (f.saleNo.isEmpty()) f.saleNo = func_DateTimeText(QString(), Clock::now());
    f.kindCode = func_SelectedKind();
    if (f.kindCode.isEmpty()) f.kindCode = QStringLiteral("F");
    f.pickupRequestDt = func_DateTimeText(QStringLiteral("-"), dtp_pickupRequestDt->dateTime());
    proc_FillEntry(f, false);
    // Set before the request goes out, so a second click or Enter meanwhile finds func_MaySave()
    // false and cannot send the order twice. proc_SaveAnswered clears it.
    m_saving = true;
    proc_UpdateSaveButton();
    proc_Request<TOrderRequestResponse>("proc_SaveOrderRequest", OrderService::proc_SaveRestOrderRequest, request,
                                        [this](const TOrderRequestResponse& response) {
                                          proc_SaveAnswered(response.header, QStringLiteral("주문입력"));
                                        });
  });
}

// The counterpart for a stored order, identified by edt_orderNo. It shares proc_FillEntry, the
// m_saving lock and proc_SaveAnswered with proc_SaveOrderRequest.
void TOrderCreateF::proc_SaveOrderEdit() {
  ServiceFrame::func_Guard({formName, "proc_SaveOrderEdit"}, [&] {
    TOrderEditRequest request;
    TOrderEditFormParams& f = request.body;
    f.no = func_TextToInt(edt_orderNo->text());
    proc_FillEntry(f, true);
    m_saving = true;
    proc_UpdateSaveButton();
    proc_Request<TOrderEditResponse>("proc_SaveOrderEdit", OrderService::proc_SaveRestOrderEdit, request,
                                     [this](const TOrderEditResponse& response) {
                                       proc_SaveAnswered(response.header, QStringLiteral("주문수정"));
                                     });
  });
}

// Common end of both saves. Success closes the dialog as accepted, which the opener sees as the
// result; a failure leaves it open with all input intact and, with m_saving cleared, ready for
// another try.
void TOrderCreateF::proc_SaveAnswered(const THeader& header, const QString& title) {
  m_saving = false;
  proc_UpdateSaveButton();
  if (ServiceFrame::func_IsOk(header)) {
    done(QDialog::Accepted);
    return;
  }
  proc_ShowAlert(errAlert, title, func_ResultText(header));
}

void TOrderCreateF::proc_SetPending(int delta) { m_pending += delta; }

// Counts overlapping reasons for locking the inputs and acts only on the first and the last. After
// +1, +1, -1 the count is 1 and all stays locked; the next -1 releases it. Every positive call
// therefore needs its negative partner.
void TOrderCreateF::proc_SetHeld(int delta) {
  const bool wasHeld = m_held > 0;
  // Updated before the panels change, because eventFilter reads m_held to ignore the focus moves
  // that disabling causes. The lower bound of 0 keeps a surplus release from cancelling a later
  // hold.
  m_held = std::max(0, m_held + delta);
  const bool held = m_held > 0;
  if (held == wasHeld) return;
  // The focus goes back where the manager had it; while the inputs are
  // held, the focus moves of the disabling are no exits of a box.
  if (held) m_heldFocus = focusWidget();
  // Enabling has to come before the focus is restored further down, as a disabled widget cannot
  // take it.
  for (const char* name : {"pnl_order", "pnl_juso"})
    if (auto* panel = findChild<QWidget*>(QString::fromLatin1(name))) panel->setEnabled(!held);
  proc_UpdateSaveButton();
  if (held) {
    proc_SetProgressBusy(spb_progress, nullptr, true);
    tm_progress->start();
  } else {
    proc_SetProgressBusy(spb_progress, tm_progress, false);
    // The remembered widget may have been hidden or disabled since, in which case the focus stays
    // where it is. m_held is already 0 here, so eventFilter treats this as a normal entry and sets
    // the address target again.
    if (m_heldFocus && isAncestorOf(m_heldFocus) && m_heldFocus->isEnabled() && m_heldFocus->isVisible())
      m_heldFocus->setFocus(Qt::OtherFocusReason);
    m_heldFocus = nullptr;
  }
}

// Writes one complete address, coordinates included, so the map position never stays behind from
// the address before. Callers pass the parts as a brace list, whose order must match the fields of
// TAddressParts.
void TOrderCreateF::proc_SetSide(TAddressTarget target, const TAddressParts& parts) {
  const TSide s = side(target);
  s.address->setText(parts.address);
  s.bunji->setText(parts.bunji);
  s.detail->setText(parts.detail);
  s.street->setText(parts.street);
  s.building->setText(parts.building);
  s.lng->setText(ApiUtils::func_GeneralNumberText(parts.lng));
  s.lat->setText(ApiUtils::func_GeneralNumberText(parts.lat));
}

// Reads back what proc_SetSide wrote, with the texts trimmed and the coordinates parsed from their
// hidden boxes. The list follows the field order of TAddressParts; swapping entries of equal type
// would still compile.
TOrderCreateF::TAddressParts TOrderCreateF::func_SideParts(TAddressTarget target) const {
  const TSide s = side(target);
  return {s.address->text().trimmed(), s.bunji->text().trimmed(),    s.detail->text().trimmed(),
          s.street->text().trimmed(),  s.building->text().trimmed(), boxNumber(s.lng),
          boxNumber(s.lat)};
}

// QDialog's accept() and reject() both end in done(), so this one override marks the dialog closed
// for either. The flag is set first because the base call emits the finished signals, and their
// receivers may already look at it.
void TOrderCreateF::done(int result) {
  m_closed = true;
  QDialog::done(result);
}

// ---------------------------------------------------------------------------
// Focus and pointer

bool TOrderCreateF::eventFilter(QObject* watched, QEvent* event) {
  // Watches the address fields, the two address buttons and the distance box: entering chooses the
  // address target, leaving starts the matching lookup. Events are only observed and go on to the
  // base class in every case.
  const QEvent::Type type = event->type();
  if (m_held > 0 && (type == QEvent::FocusIn || type == QEvent::FocusOut)) return QDialog::eventFilter(watched, event);
  if (type == QEvent::FocusIn || type == QEvent::Enter) {
    const bool isButton = watched == btn_pickupAddress || watched == btn_deliveryAddress;
    // Buttons count when the pointer enters them, so the target is right before the click; fields
    // count when they gain the focus. A pointer passing over a field, or a button gaining the
    // focus, fails this comparison and changes nothing.
    if ((type == QEvent::Enter) == isButton) {
      const bool pickupField = watched == edt_pickupName || watched == edt_pickupTelNo || watched == edt_saleNo ||
                               watched == btn_pickupAddress || watched == edt_pickupAddress ||
                               watched == edt_pickupAddressBunji || watched == edt_pickupAddressDetail ||
                               watched == edt_pickupAddressStreet || watched == edt_pickupAddressBuilding;
      // A pickup field aims at the pickup side only in a quick order; with "F" it still yields
      // delivery. The distance box is watched for its exit alone.
      if (watched != edt_distance) proc_SetAddressTarget(pickupField ? func_KindTarget() : TAddressTarget::Delivery);
    }
  } else if (type == QEvent::FocusOut) {
    // A focus that leaves the window is no exit of the box.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !func_Gone()) {
      // The zero timer puts the lookup after the current focus change, once the new widget has the
      // focus. Run directly, it could disable the panels in the middle of the event.
      if (watched == edt_pickupAddressBunji || watched == edt_deliveryAddressBunji)
        QTimer::singleShot(0, this, [this] { edt_deliveryAddressBunjiExit(); });
      else if (watched == edt_distance)
        QTimer::singleShot(0, this, [this] { edt_distanceExit(); });
    }
  }
  return QDialog::eventFilter(watched, event);
}
