/*
 * Shows the company's bought orders, sold orders and own products in three tabs, each with its own
 * grid, column indexes and request turn. Showing the window sets the date range and sends all
 * three searches; afterwards the search button repeats only the one for the current tab. Answers
 * reach a grid through a row writer that finds its columns by index, so columns must be designed
 * and bound before any row is written. The editors are opened from here with a record number, and
 * saved records come back through the proc_SetUI...Info methods, which use the same row writers.
 */
#include "ui/shopstaff/ProductListFrm.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/ProductService.h"
#include "services/ServiceFrame.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridRows.h"

namespace {

using ServiceFrame::TRoutine;

using O = TProductOrderCols;
// Ties each column name to the member that receives its index. The names must match those in
// designOrderGrid letter for letter, since binding goes by name. One table serves both order
// grids, each with an index struct of its own. It may name columns the grid is not given, such as
// "tax".
const TColumnField<O> orderFields[] = {
    {"checkbox", &O::checkbox},
    {"no", &O::no},
    {"sellPartnerCode", &O::sellPartnerCode},
    {"sellCompanyNo", &O::sellCompanyNo},
    {"sellStaffNo", &O::sellStaffNo},
    {"sellShopNo", &O::sellShopNo},
    {"sellName", &O::sellName},
    {"buyPartnerCode", &O::buyPartnerCode},
    {"buyCompanyNo", &O::buyCompanyNo},
    {"buyStaffNo", &O::buyStaffNo},
    {"buyShopNo", &O::buyShopNo},
    {"buyName", &O::buyName},
    {"productNo", &O::productNo},
    {"productName", &O::productName},
    {"ea", &O::ea},
    {"price", &O::price},
    {"tax", &O::tax},
    {"totalPrice", &O::totalPrice},
    {"totalTax", &O::totalTax},
    {"payDt", &O::payDt},
    {"shipDt", &O::shipDt},
    {"cancelDt", &O::cancelDt},
    {"invoiceNo", &O::invoiceNo},
    {"address", &O::address},
    {"addressBunji", &O::addressBunji},
    {"addressDetail", &O::addressDetail},
    {"addressStreet", &O::addressStreet},
    {"addressBuilding", &O::addressBuilding},
    {"lng", &O::lng},
    {"lat", &O::lat},
    {"memo", &O::memo},
};

using P = TProductCols;
// Works like orderFields for the product grid. The dotted names cover the partner, company, staff
// and shop of a product, for which designProductGrid makes no columns.
const TColumnField<P> productFields[] = {
    {"checkbox", &P::checkbox},
    {"no", &P::no},
    {"name", &P::name},
    {"price", &P::price},
    {"taxYn", &P::taxYn},
    {"enabledYn", &P::enabledYn},
    {"partner.code", &P::partnerCode},
    {"partner.name", &P::partnerName},
    {"company.no", &P::companyNo},
    {"company.name", &P::companyName},
    {"staff.no", &P::staffNo},
    {"staff.name", &P::staffName},
    {"shop.no", &P::shopNo},
    {"shop.name", &P::shopName},
};

const QString orderTitle = QStringLiteral("주문관리");
const QString productTitle = QStringLiteral("상품관리");

// The grids' common look: rows and header 40 high.
ColumnGrid* newGrid(QWidget* page, const char* name) {
  // The grid is the only widget in its page's layout, so it fills the tab and grows with the
  // window.
  ColumnGrid* grid = func_NewColumnGrid(page, name, 40);
  grid->setHeaderHeight(40);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid);
  return grid;
}

// Columns of width 0 are not for the user but carry data of the row: the order number in "no" is
// read back by btn_productSellClick, so it must stay although nobody sees it. Both order grids get
// this same set.
void designOrderGrid(ColumnGrid* grid) {
  proc_SetGridColumns(grid, {{"checkbox", "선택", 0, taCenter},
                             {"no", "번호", 0, taCenter},
                             {"sellPartnerCode", "판매파트너코드", 0, taLeftJustify},
                             {"sellCompanyNo", "판매업체번호", 0, taCenter},
                             {"sellStaffNo", "판매직원번호", 0, taCenter},
                             {"sellShopNo", "판매매장번호", 0, taCenter},
                             {"sellName", "판매자", 160, taLeftJustify},
                             {"buyPartnerCode", "구매파트너코드", 0, taCenter},
                             {"buyCompanyNo", "구매업체번호", 0, taCenter},
                             {"buyStaffNo", "구매직원번호", 0, taCenter},
                             {"buyShopNo", "구매매장번호", 0, taLeftJustify},
                             {"buyName", "구매자", 160, taLeftJustify},
                             {"productNo", "상품번호", 0, taRightJustify},
                             {"productName", "상품명", 160, taLeftJustify},
                             {"ea", "구매수량", 50, taRightJustify},
                             {"price", "단가", 90, taRightJustify},
                             {"totalPrice", "합계금액", 100, taRightJustify},
                             {"totalTax", "합계부가세", 80, taRightJustify},
                             {"payDt", "결제일자", 120, taCenter},  // "yyyy-MM-dd HH:mm:ss"
                             {"shipDt", "출고일자", 120, taCenter},
                             {"cancelDt", "취소일자", 120, taCenter},
                             {"invoiceNo", "송장번호", 100, taRightJustify},
                             {"address", "배송주소", 120, taRightJustify},
                             {"addressBunji", "번지", 60, taLeftJustify},
                             {"addressDetail", "상세주소", 200, taLeftJustify},
                             {"addressStreet", "도로명", 100, taLeftJustify},
                             {"addressBuilding", "건물번호", 60, taLeftJustify},
                             {"lng", "lng", 0, taLeftJustify},
                             {"lat", "lat", 0, taLeftJustify},
                             {"memo", "메 모", 300, taLeftJustify}});
}

// The product number has width 0, yet btn_productEditClick needs it to know which record to open.
void designProductGrid(ColumnGrid* grid) {
  proc_SetGridColumns(grid, {{"checkbox", "선택", 0, taCenter},
                             {"no", "상품번호", 0, taCenter},
                             {"name", "상품명", 205, taLeftJustify},
                             {"price", "단 가", 90, taRightJustify},
                             {"taxYn", "부가세", 40, taCenter},
                             {"enabledYn", "사용구분", 50, taCenter}});
}

QString number(qint64 value) { return QString::number(value); }

// Writes one order into one row, for a whole search answer as well as for a single saved order, so
// both look alike. The checkbox column is not written here. The parameter list has to match
// writeProductRow's, because the fill and update helpers are handed either function.
void writeOrderRow(ColumnGrid* grid, const TProductOrderCols& c, int row, const TProductOrderDto& o) {
  const TRowWriter put{grid, row};
  put(c.no, number(o.no));
  put(c.sellPartnerCode, o.sellPartnerCode);
  put(c.sellCompanyNo, number(o.sellCompanyNo));
  put(c.sellStaffNo, number(o.sellStaffNo));
  put(c.sellShopNo, number(o.sellShopNo));
  put(c.sellName, o.sellName);
  put(c.buyPartnerCode, o.buyPartnerCode);
  put(c.buyCompanyNo, number(o.buyCompanyNo));
  put(c.buyStaffNo, number(o.buyStaffNo));
  put(c.buyShopNo, number(o.buyShopNo));
  put(c.buyName, o.buyName);
  put(c.productNo, number(o.productNo));
  put(c.productName, o.productName);
  // Quantities and amounts are stored in the grid as money text, not as plain digits; code that
  // reads these cells back has to parse that form.
  put(c.ea, func_IntToMoneyText(o.ea));
  put(c.price, func_FloatToMoneyText(o.price));
  put(c.tax, func_FloatToMoneyText(o.tax));
  put(c.totalPrice, func_FloatToMoneyText(o.totalPrice));
  put(c.totalTax, func_FloatToMoneyText(o.totalTax));
  put(c.payDt, o.payDt);
  put(c.shipDt, o.shipDt);
  put(c.cancelDt, o.cancelDt);
  put(c.invoiceNo, o.invoiceNo);
  put(c.address, o.address);
  put(c.addressBunji, o.addressBunji);
  put(c.addressDetail, o.addressDetail);
  put(c.addressStreet, o.addressStreet);
  put(c.addressBuilding, o.addressBuilding);
  // Coordinates use the plain number text, not the money format of the amounts above.
  put(c.lng, func_FloatToText(o.lng));
  put(c.lat, func_FloatToText(o.lat));
  put(c.memo, o.memo);
}

// The two flags are bool in the product and become text here. The partner, company, staff and shop
// values are written through their indexes like the others, whether or not the grid shows them.
void writeProductRow(ColumnGrid* grid, const TProductCols& c, int row, const TProductDto& p) {
  const TRowWriter put{grid, row};
  put(c.no, number(p.no));
  put(c.name, p.name);
  put(c.price, func_FloatToMoneyText(p.price));
  put(c.taxYn, func_BoolToYN(p.taxYn));
  put(c.enabledYn, func_BoolToYN(p.enabledYn));
  put(c.partnerCode, p.partner.code);
  put(c.partnerName, p.partner.name);
  put(c.companyNo, number(p.company.no));
  put(c.companyName, p.company.name);
  put(c.staffNo, number(p.staff.no));
  put(c.staffName, p.staff.name);
  put(c.shopNo, number(p.shop.no));
  put(c.shopName, p.shop.name);
}

// The opener's input of a modal window of the area: `no` into its edt_no
// (empty for a new record).
std::function<void(QWidget*)> withNo(const QString& no) {
  // Captures the number by value, since the function is run later by the window factory. The field
  // is found by object name, which lets one helper serve both the order and the product window; a
  // form without edt_no is left as it is. TProductF reads the field in its showEvent, so the text
  // has to be there before the window is shown.
  return [no](QWidget* form) {
    if (auto* edit = form->findChild<QLineEdit*>(QStringLiteral("edt_no"))) edit->setText(no);
  };
}


}  // namespace

TProductListF::TProductListF(QWidget* owner) : QDialog(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("상품주문 및 관리"));

  pgr_product = new QTabWidget(this);
  pgr_product->setObjectName(QStringLiteral("pgr_product"));
  const auto page = [this](const char* name, const QString& caption) {
    auto* w = new QWidget(pgr_product);
    w->setObjectName(QString::fromLatin1(name));
    pgr_product->addTab(w, caption);
    return w;
  };
  // The order of these three calls fixes the tab indexes: 0 for bought orders, 1 for sold orders,
  // 2 for products. proc_SetUIPage and btn_searchClick rely on these numbers, so a tab added or
  // moved means changing both.
  pg_productOrderBuy = page("pg_productOrderBuy", QStringLiteral("상품구매현황"));
  pg_productOrderSell = page("pg_productOrderSell", QStringLiteral("상품판매현황"));
  pg_product = page("pg_product", QStringLiteral("판매상품관리"));
  cg_productOrderBuy = newGrid(pg_productOrderBuy, "cg_productOrderBuy");
  cg_productOrderSell = newGrid(pg_productOrderSell, "cg_productOrderSell");
  cg_product = newGrid(pg_product, "cg_product");

  const auto dateEdit = [this](const char* name) {
    auto* edit = new QDateTimeEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    // Only the day is shown, though the edit also holds a time. The order search takes just the
    // date from it and adds its own times.
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setMinimumHeight(24);
    return edit;
  };
  dtp_fromDt = dateEdit("dtp_fromDt");
  dtp_toDt = dateEdit("dtp_toDt");
  btn_search = func_NewButton(this, "btn_search", QStringLiteral("검 색"), 50);
  const auto panel = [this](const char* name, std::initializer_list<QPushButton*> buttons) {
    auto* w = new QWidget(this);
    w->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : buttons) {
      // The buttons were made as children of the window and move into the panel here, so that
      // showing or hiding the panel takes them along.
      b->setParent(w);
      b->setMinimumWidth(90);
      row->addWidget(b);
    }
    return w;
  };
  btn_productBuy = func_NewButton(this, "btn_productBuy", QStringLiteral("상품구매"), 50);
  btn_productSell = func_NewButton(this, "btn_productSell", QStringLiteral("판매수정"), 50);
  btn_productAdd = func_NewButton(this, "btn_productAdd", QStringLiteral("상품등록"), 50);
  btn_productEdit = func_NewButton(this, "btn_productEdit", QStringLiteral("상품수정"), 50);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 50);
  // One panel for each tab, holding the actions that make sense there; proc_SetUIPage shows one of
  // them at a time.
  pnl_productBuy = panel("pnl_productBuy", {btn_productBuy});
  pnl_productSell = panel("pnl_productSell", {btn_productSell});
  pnl_product = panel("pnl_product", {btn_productAdd, btn_productEdit});
  btn_search->setMinimumWidth(90);
  btn_close->setMinimumWidth(90);

  auto* dates = new QVBoxLayout;
  dates->setSpacing(2);
  dates->addWidget(dtp_fromDt);
  dates->addWidget(dtp_toDt);
  auto* tools = new QHBoxLayout;
  tools->addLayout(dates);
  tools->addWidget(btn_search);
  tools->addSpacing(12);
  tools->addWidget(pnl_productBuy);
  tools->addWidget(pnl_productSell);
  tools->addWidget(pnl_product);
  tools->addStretch(1);
  tools->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(pgr_product, 1);
  layout->addLayout(tools);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
  // The widgets listed stay usable while a search is out, so the user can still change tabs, open
  // an editor or close the window. The date fields and the search button are held.
  m_searchShow.setShow(this, {pgr_product, pnl_productBuy, pnl_productSell, pnl_product, btn_close});
  // Joins the three turns to one display, so the hold covers a search from any tab, including the
  // three that go out together when the window is shown.
  m_searchShow.join({&m_buyTurn, &m_sellTurn, &m_productTurn});
  connect(btn_productBuy, &QPushButton::clicked, this, [this] { btn_productBuyClick(); });
  connect(btn_productSell, &QPushButton::clicked, this, [this] { btn_productSellClick(); });
  connect(btn_productAdd, &QPushButton::clicked, this, [this] { btn_productAddClick(); });
  connect(btn_productEdit, &QPushButton::clicked, this, [this] { btn_productEditClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  connect(pgr_product, &QTabWidget::currentChanged, this, [this] { proc_SetUIPage(); });

  proc_DesignGrids();
  // The first tab added is already current, so going to index 1 is a real change and fires
  // currentChanged. As the signal is connected above, proc_SetUIPage runs and leaves just the
  // panel for sold orders visible.
  pgr_product->setCurrentIndex(1);
  resize(1008, 729);
}

void TProductListF::proc_DesignGrids() {
  ServiceFrame::func_Guard({formName, "proc_DesignGrids"}, [&] {
    designOrderGrid(cg_productOrderBuy);
    designOrderGrid(cg_productOrderSell);
    designProductGrid(cg_product);
    // Has to follow the design calls, because the columns must exist before their indexes can be
    // looked up by name.
    proc_SetUIGrid();
  });
}

// Must run again whenever the columns of a grid change, since the row writers and the click
// handlers go by the stored indexes. It also runs on each showing of the window, ahead of the
// searches.
void TProductListF::proc_SetUIGrid() {
  proc_BindColumnIndex(*cg_productOrderBuy, m_buyCols, orderFields);
  proc_BindColumnIndex(*cg_productOrderSell, m_sellCols, orderFields);
  proc_BindColumnIndex(*cg_product, m_productCols, productFields);
}

void TProductListF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A show event from the window system, such as restoring a minimized window, must not reset the
  // dates or send the searches again.
  if (event->spontaneous()) return;
  ServiceFrame::func_Guard({formName, "FormShow"}, [&] {
    proc_SetUIGrid();
    const QDateTime now = Clock::now();
    // The dates are set before the searches because those read them. Shown on the 10th at 09:00,
    // the range runs from the 9th to the 10th; the search widens it to whole days, from the 9th
    // 00:00:00 to the 10th 23:59:59.
    dtp_fromDt->setDateTime(now.addSecs(-24 * 60 * 60));
    dtp_toDt->setDateTime(now);
    proc_SetUIPage();
    // All three grids are loaded whichever tab is in front, so changing tabs needs no request.
    proc_GetProductOrderSearch(QStringLiteral("buy"));
    proc_GetProductOrderSearch(QStringLiteral("sell"));
    proc_GetProductManageSearch();
  });
}

void TProductListF::proc_SetUIPage() {
  const int page = pgr_product->currentIndex();
  pnl_productBuy->setVisible(page == 0);
  pnl_productSell->setVisible(page == 1);
  pnl_product->setVisible(page == 2);
  // The product search sends no dates, so the date fields are hidden on its tab.
  dtp_fromDt->setVisible(page != 2);
  dtp_toDt->setVisible(page != 2);
}

// Searches only for the tab in front; the other two grids keep the rows they have.
void TProductListF::btn_searchClick() {
  // One search at a time: "검 색" is held while one is out.
  if (m_searchShow.out()) return;
  switch (pgr_product->currentIndex()) {
    case 0:
      return proc_GetProductOrderSearch(QStringLiteral("buy"));
    case 1:
      return proc_GetProductOrderSearch(QStringLiteral("sell"));
    case 2:
      return proc_GetProductManageSearch();
    default:
      return;
  }
}

void TProductListF::proc_GetProductOrderSearch(const QString& AKindCode) {
  // Only "sell" selects the sold orders; any other code is treated as a purchase search.
  const bool sell = AKindCode == QLatin1String("sell");
  const TRoutine routine{formName, "proc_GetProductOrderSearch"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductOrderSearchRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_ORDER_SEARCH_REQUEST");
    request.body.page = 0;
    // The window has no paging controls, so a single request asks for up to 999 orders.
    request.body.size = 999;
    // The time parts make both ends inclusive: with the same day in both fields the search still
    // covers that day from its first second to its last.
    request.body.searchFromDt =
        func_SafeDateText(QStringLiteral("-"), dtp_fromDt->date()) + QStringLiteral(" 00:00:00");
    request.body.searchToDt = func_SafeDateText(QStringLiteral("-"), dtp_toDt->date()) + QStringLiteral(" 23:59:59");
    request.body.companyNo = loginStaff->company.no;
    // The company is the user's own in both cases; this flag alone decides whether it is looked up
    // as seller or as buyer.
    request.body.sellYn = sell ? QStringLiteral("Y") : QStringLiteral("N");
    // Counted before the send, so the handler's decrement cannot come first even if the answer
    // arrives during the call.
    ++m_pending;
    // Buying and selling use separate turns because showEvent sends both at once; on a shared turn
    // the second search would make the first one's answer outdated. `sell` is captured by value,
    // as the handler runs after this method has returned.
    proc_SendTurn(this, sell ? m_sellTurn : m_buyTurn, routine, request, ProductService::proc_GetRestProductOrderSearch,
                            [this, sell](const TProductOrderSearchResponse& response) {
                              // Comes before the result is tested so that a refusal is counted
                              // down as well. After a refusal the grid keeps its former rows.
                              --m_pending;
                              if (!ServiceFrame::func_IsOk(response.header))
                                return proc_ShowAlert(errAlert, orderTitle, func_ResultText(response.header));
                              if (sell)
                                proc_FillGridRows(cg_productOrderSell, m_sellCols, response.body.list, writeOrderRow);
                              else
                                proc_FillGridRows(cg_productOrderBuy, m_buyCols, response.body.list, writeOrderRow);
                            });
  });
}

// Follows the same path as the order search but without a date range, so the answer is limited
// only by company and by the 999 rows asked for.
void TProductListF::proc_GetProductManageSearch() {
  const TRoutine routine{formName, "proc_GetProductManageSearch"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductSearchRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_SEARCH_REQUEST");
    request.body.page = 0;
    request.body.size = 999;
    request.body.companyNo = loginStaff->company.no;
    ++m_pending;
    proc_SendTurn(this, m_productTurn, routine, request, ProductService::proc_GetRestProductSearch,
                            [this](const TProductSearchResponse& response) {
                              --m_pending;
                              if (!ServiceFrame::func_IsOk(response.header))
                                return proc_ShowAlert(errAlert, productTitle, func_ResultText(response.header));
                              proc_FillGridRows(cg_product, m_productCols, response.body.list, writeProductRow);
                            });
  });
}

// Called by the product editor after a successful create or edit. The product goes into the grid
// from the server's answer, so no new search is needed and the rest of the rows stay as they are.
void TProductListF::proc_SetUIProductInfo(const TProductDto& AInDto) {
  ServiceFrame::func_Guard({formName, "proc_SetUIProductInfo"},
                           [&] { func_UpsertGridRow(cg_product, m_productCols, AInDto, writeProductRow); });
}

void TProductListF::proc_SetUIProductOrderInfo(const QString& AKindCode, const TProductOrderDto& AInDto) {
  ServiceFrame::func_Guard({formName, "proc_SetUIProductOrderInfo"}, [&] {
    // Here both codes are tested, unlike in the search: a code other than "buy" or "sell" changes
    // neither grid.
    if (AKindCode == QLatin1String("buy"))
      func_UpsertGridRow(cg_productOrderBuy, m_buyCols, AInDto, writeOrderRow);
    else if (AKindCode == QLatin1String("sell"))
      func_UpsertGridRow(cg_productOrderSell, m_sellCols, AInDto, writeOrderRow);
  });
}

void TProductListF::btn_productBuyClick() {
  ServiceFrame::func_Guard({formName, "btn_productBuyClick"}, [&] {
    // The empty number opens the order window for a new order.
    WindowFactory::func_ShowModalForm<TProductOrderF>(this, 0, withNo(QString()));
  });
}

void TProductListF::btn_productSellClick() {
  ServiceFrame::func_Guard({formName, "btn_productSellClick"}, [&] {
    // 0 stands for no usable row, in which case the user is asked to select one and no window
    // opens.
    const qint32 no = func_CurrentRowNo(cg_productOrderSell, m_sellCols.no);
    if (no == 0) return proc_ShowAlert(errAlert, QStringLiteral("판매수정"), QStringLiteral("판매 정보를 선택하세요."));
    // Passes on the text of the number cell in the same current row that was just checked.
    WindowFactory::func_ShowModalForm<TProductOrderF>(this, 0,
        withNo(cg_productOrderSell->cells(m_sellCols.no, cg_productOrderSell->currentRow())));
  });
}

void TProductListF::btn_productAddClick() {
  ServiceFrame::func_Guard({formName, "btn_productAddClick"}, [&] {
    // With an empty number the product editor starts in create mode. Each product saved there
    // appears in this list while the editor stays open for the next one.
    WindowFactory::func_ShowModalForm<TProductF>(this, 0, withNo(QString()));
  });
}

void TProductListF::btn_productEditClick() {
  ServiceFrame::func_Guard({formName, "btn_productEditClick"}, [&] {
    const qint32 no = func_CurrentRowNo(cg_product, m_productCols.no);
    // Without a selected product the click does nothing. Otherwise the number makes the editor
    // load that record when it is shown, so the values come from the server and not from the
    // grid's cells.
    if (no != 0) WindowFactory::func_ShowModalForm<TProductF>(this, 0, withNo(QString::number(no)));
  });
}
