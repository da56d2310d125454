// "배달완료 현황": a period's completed and cancelled orders of a company, or
// those its riders carried, page by page, with their fees, the marks of
// other companies, the colours of cancellations, shared riders and changed
// payments, the detail and change-history doors and the export.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "dto/OrderDto.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "ui/common/controls/GridImages.h"
#include "ui/common/ports/OrderDoors.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/statistics/TotalFrm.h"
#include "ui/statistics/TotalPaging.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/FormTag.h"
#include "widgets/GridExcelExport.h"
#include "widgets/GridUtils.h"

namespace {

// A column the layout lacks has a negative index and is skipped, so the callers can list every
// field without testing each one.
void put(ColumnGrid* grid, int col, int row, const QString& text) {
  if (col >= 0) grid->setCells(col, row, text);
}

// Another company's rider or order: image 93 before the name.
QString markedName(const QString& name) {
  // The cell is drawn as markup, so the name is escaped; a "<" in it would otherwise be taken for
  // a tag. The image index refers to the list that proc_ConnectOrderTab sets on the grid.
  return QStringLiteral("<p align=\"top\"><IMG src=\"idx:93\"><font size=\"1\">.</font>") + name.toHtmlEscaped() +
         QStringLiteral("</p>");
}

// Cuts hours and minutes out by position: "2000-01-02 13:45:00" gives "13:45". A text that is
// empty or holds only a date gives an empty result.
QString timeOf(const QString& dateTime) { return dateTime.mid(11, 5); }

// Whole minutes between the pickup time and now, "-" while it lies ahead.
QString minutesText(const QString& pickup) {
  // Ten characters or fewer can hold a date at most, so there is no time to count from.
  if (pickup.length() <= 10) return QStringLiteral("0");
  const QDateTime at = func_SafeStrToDateTime(pickup);
  if (!at.isValid()) return QStringLiteral("0");
  const qint64 seconds = Clock::now().secsTo(at);
  const qint64 minutes = (seconds < 0 ? -seconds : seconds) / 60;
  // A pickup 150 seconds ago gives "2", and one 150 seconds ahead gives "-2". At 30 seconds ahead
  // the minutes come to 0, and the second condition keeps that from being shown as "-0".
  return (seconds > 0 && minutes > 0 ? QStringLiteral("-") : QString()) + QString::number(minutes);
}

void searchOrders(const TOrderSearchRequest& request, TOrderSearchResponse& response) {
  OrderService::proc_GetRestOrderSearch(request, response);
}

// For these states the row gets all of the rider's fields. The two state lists don't overlap, and
// a state in neither shows no rider at all.
bool riderAssigned(const QString& status) {
  return status == u"DA" || status == u"DC" || status == u"DB" || status == u"DP" || status == u"DD";
}
// For these states only the rider's name is shown, in viewAssignName; the number, phone and
// company cells are emptied or set to 0.
bool riderNamedUnassigned(const QString& status) {
  return status == u"DR" || status == u"SR" || status == u"CR" || status == u"CC";
}

}  // namespace

// Called once, from proc_ConnectListTabs. The images have to be set on the grid for the marks that
// markedName puts into the cells to appear.
void TTotalF::proc_ConnectOrderTab() {
  connect(btn_orderSearch, &QPushButton::clicked, this, [this] { btn_orderSearchClick(); });
  connect(btn_orderPrev, &QPushButton::clicked, this, [this] { btn_orderPrevClick(); });
  connect(btn_orderNext, &QPushButton::clicked, this, [this] { btn_orderNextClick(); });
  connect(btn_orderSearchValueReset, &QPushButton::clicked, this, [this] { btn_orderSearchValueResetClick(); });
  connect(btn_order_detail, &QPushButton::clicked, this, [this] { btn_order_detailClick(); });
  connect(btn_order_tran_log, &QPushButton::clicked, this, [this] { btn_order_tran_logClick(); });
  connect(btn_orderExcel, &QPushButton::clicked, this, [this] { btn_orderExcelClick(); });
  cg_orderList->setImages(func_GridImages());
  cg_orderList->setCellColorHandler(
      [this](int col, int row, TCellColor& color) { cg_orderListGetCellColor(col, row, color); });
}

// A new search starts from page 1, whereas the previous and next buttons keep their place and go
// straight to proc_GetOrderSearch.
void TTotalF::btn_orderSearchClick() {
  try {
    if (!func_ArchivePeriodAllowed(m_orderDateGroup, dtp_orderFromDate->date(), dtp_orderToDate->date(),
                                   QStringLiteral("주문 현황")))
      return;
    // Set before the call below, which reads the page from the pager.
    orderPager.page = 1;
    proc_GetOrderSearch();
    // Falls back to the request time when the layout has no status column, and leaves the cursor
    // alone when it has neither.
    const int col = orderCols.viewStatusCode >= 0 ? orderCols.viewStatusCode : orderCols.requestDt;
    if (col >= 0) cg_orderList->setCurrentCell(col, cg_orderList->firstDataRow());
  } catch (...) {
  }
}

// The limits are checked in proc_PageStep, so at the first or last page a click sends nothing.
void TTotalF::btn_orderPrevClick() { proc_PageStep(orderPager, -1, &TTotalF::proc_GetOrderSearch); }
void TTotalF::btn_orderNextClick() { proc_PageStep(orderPager, 1, &TTotalF::proc_GetOrderSearch); }

// Text and tag are cleared together because the search goes by the tags, not by the text. Emptying
// the text alone would leave the old shop or rider in the next request.
void TTotalF::btn_orderSearchValueResetClick() {
  for (QLineEdit* edit : {edt_orderShopValue, edt_orderStaffValue}) {
    edit->clear();
    proc_SetFormTag(edit, 0);
  }
}

// Builds the request from the form and the pager. The search button and both page buttons end up
// here, so a page step also picks up whatever has been changed in the form since the last search.
void TTotalF::proc_GetOrderSearch() {
  const ServiceFrame::TRoutine routine{formName, "proc_GetOrderSearch"};
  try {
    TOrderSearchRequest request;
    const bool older = m_orderDateGroup->checkedId() == 1;
    // Id 1 is also the choice for which func_ArchivePeriodAllowed limits the period, and the one
    // btn_order_detailClick passes on to the detail window.
    request.header.serviceCode =
        older ? QStringLiteral("VIEW_ORDER_SEARCH_REQUEST") : QStringLiteral("ORDER_SEARCH_REQUEST");
    TOrderSearchParams& body = request.body;
    proc_SetPageParams(body, orderPager, cbb_orderSize, cb_orderDirection, dtp_orderFromDate->date(),
                       dtp_orderToDate->date());
    const qint32 company = ccbb_orderCompanies->tag();
    // Copied out of the snapshot, so the values used below stay the same even if the signed-in
    // user's data is replaced meanwhile.
    const TStaffDetailDto staff = *loginStaff.snapshot();
    // The order of the branches decides whose orders are asked for. With the box ticked, the
    // company is that of the riders, whoever owns the orders. Otherwise a chosen company goes
    // first, with shareYn set to Y; without one, the user's own company is sent, as a quarter if
    // its kind is Q and as a company if not.
    if (cb_orderShareYn->isChecked()) {
      body.staffCompanyNo = company;
    } else if (company > 0) {
      body.companyNo = company;
      body.shareYn = QStringLiteral("Y");
    } else if (staff.company.kindCode == u"Q") {
      body.quarterNo = staff.company.no;
    } else {
      body.companyNo = staff.company.no;
    }
    // Both numbers come from the form tags, which btn_orderSearchValueResetClick puts back to 0.
    body.shopNo = func_FormTag(edt_orderShopValue);
    body.staffNo = func_FormTag(edt_orderStaffValue);
    const QString complete = ccbb_orderCompleteStatusCode->columnText(ccbb_orderCompleteStatusCode->itemIndex(), 0).trimmed();
    // With no state chosen, both are named explicitly, so completed and cancelled orders are
    // requested together.
    proc_TextToArgOfString(complete.isEmpty() ? QStringLiteral("Y,N") : complete, body.completeStatusCodes);
    // The answer reaches the lambda, which redraws the tab only for an OK header. After a refusal
    // the old rows and pager stay as they are.
    proc_SendTab<TOrderSearchResponse>(&m_orderTurn, routine, request, searchOrders,
                     [this](const TOrderSearchResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, QStringLiteral("주문조회"), func_ResultText(response.header),
                                               1000, 2, 0, false);
                       proc_SetUIOrderSearch(response);
                     });
  } catch (...) {
  }
}

// Replaces the grid's contents with one page of orders. The cell handler and the export read the
// result back from these cells, so a column that isn't filled here is missing there too.
void TTotalF::proc_SetUIOrderSearch(const TOrderSearchResponse& response) {
  ServiceFrame::func_Guard({formName, "proc_SetUIOrderSearch"}, [&] {
    ColumnGrid* grid = cg_orderList;
    const TTotalOrderCols& c = orderCols;
    // Done before anything is written, so an empty answer leaves no rows of the last search
    // behind.
    proc_ClearColumnGrid(grid);
    orderPager.total = response.body.total;
    orderPager.pages = response.body.pages;
    proc_FillPageCombo(cbb_orderPage, orderPager);
    const TStaffDetailDto staff = *loginStaff.snapshot();
    const qint32 own = staff.company.no;
    // Orders and riders of other companies are marked only for a user whose company is not of an
    // upper-level kind.
    const bool marks = !func_UpperLevelKind(staff.company.kindCode);
    const TOrderSummaries& list = response.body.list;
    grid->beginUpdate();
    // The first order takes the data row that is already there, so three orders need two more rows
    // and a single one needs none. No order is skipped here, unlike in the ledger, so all rows can
    // be inserted in one go.
    if (list.size() > 1) grid->insertRows(grid->firstDataRow() + 1, static_cast<int>(list.size()) - 1);
    for (int i = 0; i < list.size(); ++i) {
      const TOrderSummaryDto& o = list[i];
      const int row = grid->firstDataRow() + i;
      if (c.checkbox >= 0) grid->addCheckBox(c.checkbox, row, false);
      const std::pair<int, qint64> numbers[] = {{c.no, o.no},         {c.quarterNo, o.quarterNo},
                                                {c.branchNo, o.branchNo}, {c.companyNo, o.companyNo},
                                                {c.shopNo, o.shopNo}, {c.shopGroupNo, o.shopGroupNo}};
      for (const auto& [col, value] : numbers) put(grid, col, row, QString::number(value));
      put(grid, c.distance, row, func_IntToMoneyText(o.distance));
      const std::pair<int, double> money[] = {
          {c.amount, o.amount},           {c.partnerDeliveryFee, o.partnerDeliveryFee},
          {c.deliveryNetFee, o.deliveryNetFee}, {c.deliveryFee, o.deliveryFee},
          {c.countFee, o.countFee},       {c.amountFee, o.amountFee},
          {c.amountCountFee, o.amountCountFee}, {c.manageCallFee, o.manageCallFee},
          {c.distanceFee, o.distanceFee}, {c.companyRegionFee, o.companyRegionFee},
          {c.shopRegionFee, o.shopRegionFee}, {c.saturdayFee, o.saturdayFee},
          {c.sundayFee, o.sundayFee},     {c.holidayFee, o.holidayFee},
          {c.rainFee, o.rainFee},         {c.snowFee, o.snowFee},
          {c.nightFee, o.nightFee},       {c.busyTimeFee, o.busyTimeFee},
          {c.bundleFee, o.bundleFee},     {c.freeTimeFee, o.freeTimeFee},
          {c.manualFee, o.manualFee},     {c.totalPrice, o.totalPrice},
          {c.advancePrice, o.advancePrice}, {c.cardPrice, o.cardPrice},
          {c.cashPrice, o.cashPrice},     {c.couponPrice, o.couponPrice}};
      // Fees and prices are written as money text, whereas the coordinates below go through
      // func_FloatToText.
      for (const auto& [col, value] : money) put(grid, col, row, func_FloatToMoneyText(value));
      const std::pair<int, double> coordinates[] = {{c.pickupLng, o.pickupLng}, {c.pickupLat, o.pickupLat},
                                                    {c.deliveryLng, o.deliveryLng}, {c.deliveryLat, o.deliveryLat}};
      for (const auto& [col, value] : coordinates) put(grid, col, row, func_FloatToText(value));
      const std::pair<int, bool> flags[] = {{c.testYn, o.testYn}, {c.shareYn, o.shareYn},
                                            {c.couponRecovery, o.couponRecovery}, {c.manualRecovery, o.manualRecovery}};
      for (const auto& [col, value] : flags) put(grid, col, row, func_BoolToYN(value));
      // Both forms are kept in the row: the plain codes, which cg_orderListGetCellColor compares,
      // and the readable text for the user.
      const QString requested = func_ArgOfStringToText(o.requestPaymentCodes);
      const QString completed = func_ArgOfStringToText(o.completePaymentCodes);
      put(grid, c.requestPaymentCodes, row, requested);
      put(grid, c.completePaymentCodes, row, completed);
      put(grid, c.viewRequestPaymentCodes, row, func_PaymentCodesText(requested));
      put(grid, c.viewCompletePaymentCodes, row, func_PaymentCodesText(completed));
      put(grid, c.viewStatusCode, row, func_ProcessStatusName(o.processStatusCode));
      const std::pair<int, const QString*> times[] = {{c.viewAssignExpiredTime, &o.assignExpiredDt},
                                                      {c.viewPickupTime, &o.pickupDelayDt},
                                                      {c.viewPickupCompleteTime, &o.pickupCompleteDt},
                                                      {c.viewDeliveyCompleteTime, &o.deliveryCompleteDt},
                                                      {c.viewDeliveryRequestTime, &o.deliveryRequestDt}};
      for (const auto& [col, value] : times) put(grid, col, row, timeOf(*value));
      // Worked out once, while the row is being filled; the figure doesn't move on until the next
      // search.
      put(grid, c.viewMinutes, row, minutesText(o.pickupDelayDt));
      // Another company's order gets its pickup name built anew with the mark switched on; for the
      // user's own orders the name that came with the order is used.
      put(grid, c.viewPickupName, row,
          marks && o.companyNo != own
              ? OrderService::func_OrderPickupNameText(o.viewRequestPaymentCodes, o.viewKindCode, o.pickupName,
                                                       o.shopName, true)
              : o.viewPickupName);
      put(grid, c.viewPickupAddress, row, o.viewPickupAddress);
      put(grid, c.viewDeliveryAddress, row, o.viewDeliveryAddress);
      put(grid, c.viewDeliveryName, row, o.viewDeliveryName);
      const std::pair<int, const QString*> texts[] = {
          {c.companyName, &o.companyName},
          {c.shopName, &o.shopName},
          {c.shopManageTypeCode, &o.shopManageTypeCode},
          {c.saleNo, &o.saleNo},
          {c.kindCode, &o.kindCode},
          {c.partnerCode, &o.partnerCode},
          {c.appCode, &o.appCode},
          {c.requestDt, &o.requestDt},
          {c.pickupName, &o.pickupName},
          {c.pickupTelNo, &o.pickupTelNo},
          {c.pickupAnsimNo, &o.pickupAnsimNo},
          {c.pickupAddress, &o.pickupAddress},
          {c.pickupAddressBunji, &o.pickupAddressBunji},
          {c.pickupAddressDetail, &o.pickupAddressDetail},
          {c.pickupAddressStreet, &o.pickupAddressStreet},
          {c.pickupAddressBuilding, &o.pickupAddressBuilding},
          {c.pickupRequestDt, &o.pickupRequestDt},
          {c.pickupDelayPreDt, &o.pickupDelayPreDt},
          {c.pickupDelayDt, &o.pickupDelayDt},
          {c.pickupCompleteDt, &o.pickupCompleteDt},
          {c.deliveryName, &o.deliveryName},
          {c.deliveryTelNo, &o.deliveryTelNo},
          {c.deliveryAnsimNo, &o.deliveryAnsimNo},
          {c.deliveryAddress, &o.deliveryAddress},
          {c.deliveryAddressBunji, &o.deliveryAddressBunji},
          {c.deliveryAddressDetail, &o.deliveryAddressDetail},
          {c.deliveryAddressStreet, &o.deliveryAddressStreet},
          {c.deliveryAddressBuilding, &o.deliveryAddressBuilding},
          {c.deliveryRequestDt, &o.deliveryRequestDt},
          {c.deliveryCompleteDt, &o.deliveryCompleteDt},
          {c.feeTypeCode, &o.feeTypeCode},
          {c.amountTypeCode, &o.amountTypeCode},
          {c.paymentCashTypeCode, &o.paymentCashTypeCode},
          {c.assignTypeCode, &o.assignTypeCode},
          {c.shopMemo, &o.shopMemo},
          {c.customerMemo, &o.customerMemo},
          {c.completeStatusCode, &o.completeStatusCode},
          {c.processPreStatusCode, &o.processPreStatusCode},
          {c.processStatusCode, &o.processStatusCode}};
      // The pointers refer to the order inside the response, which stays alive for the whole
      // redraw.
      for (const auto& [col, value] : texts) put(grid, col, row, *value);
      // The rider: shown while one is or was assigned.
      if (riderAssigned(o.processStatusCode)) {
        // Here the rider's company decides about the mark, not the order's, so one order can have
        // its rider marked and its pickup name not. An unmarked name goes through
        // func_CellPlainText, since the cell may also hold markup.
        const QString name = marks && o.staffCompanyNo != own ? markedName(o.staffName) : func_CellPlainText(o.staffName);
        put(grid, c.viewAssignName, row, name);
        put(grid, c.staffName, row, name);
        put(grid, c.staffCompanyNo, row, QString::number(o.staffCompanyNo));
        put(grid, c.staffNo, row, QString::number(o.staffNo));
        put(grid, c.staffGroupNo, row, QString::number(o.staffGroupNo));
        put(grid, c.staffCellNo, row, o.staffCellNo);
        put(grid, c.assignExpiredDt, row, o.assignExpiredDt);
      } else {
        // Written out as 0 and empty text, so the row holds no details of a rider who is not
        // assigned at the moment.
        for (int col : {c.staffCompanyNo, c.staffNo, c.staffGroupNo}) put(grid, col, row, QStringLiteral("0"));
        for (int col : {c.staffCellNo, c.staffName, c.assignExpiredDt}) put(grid, col, row, QString());
        put(grid, c.viewAssignName, row,
            riderNamedUnassigned(o.processStatusCode) ? func_CellPlainText(o.staffName) : QString());
      }
    }
    // The footer is the last row, so its position is known only once all the order rows are in
    // place.
    const int footer = grid->rowCount() - 1;
    put(grid, c.viewStatusCode, footer, QStringLiteral("합 계"));
    // This is the total sent with the answer, the same one the pager stores, while the fee sum
    // next to it is added up from the rows in the grid. With several pages the two cover different
    // sets of orders.
    put(grid, c.requestDt, footer, func_IntToMoneyText(response.body.total));
    // Tested before the call because columnSum would otherwise be given a negative column.
    if (c.deliveryNetFee >= 0) put(grid, c.deliveryNetFee, footer, func_ExcelSumText(grid->columnSum(c.deliveryNetFee)));
    grid->endUpdate();
    grid->setCurrentRow(grid->firstDataRow());
  });
}

// Decides from the row's cells alone, in steps where a later colour replaces an earlier one: first
// the completion state, then the rider's company, then the payment codes.
void TTotalF::cg_orderListGetCellColor(int col, int row, TCellColor& color) const {
  const ColumnGrid* grid = cg_orderList;
  if (!grid->isDataRow(row)) return;
  const TTotalOrderCols& c = orderCols;
  // A column the layout lacks reads as empty text, so the comparisons below need no index tests.
  const auto text = [&](int column) { return column >= 0 ? grid->cells(column, row) : QString(); };
  const QString state = text(c.completeStatusCode);
  color.background = state == u"N" ? QColor(0xEF, 0xEF, 0xEF) : QColor(Qt::white);
  // Only completed orders go on to the rider and payment checks; a cancelled one keeps its grey
  // across the whole row.
  if (state != u"Y") return;
  // Compares the two numbers as text, which works because both were written with QString::number.
  // An order of company 12 carried by a rider of company 15 turns the rider's name and phone cells
  // green.
  if ((col == c.staffName || col == c.staffCellNo) && text(c.companyNo) != text(c.staffCompanyNo))
    color.background = QColor(0x80, 0xFF, 0x80);
  const QString completed = text(c.completePaymentCodes);
  // Only the status, amount and payment columns can turn yellow. An order without completed
  // payment codes has nothing to compare and keeps its colour.
  if ((col == c.viewStatusCode || col == c.amount || col == c.viewRequestPaymentCodes ||
       col == c.viewCompletePaymentCodes || col == c.advancePrice || col == c.cardPrice || col == c.cashPrice) &&
      !completed.isEmpty() && !func_CommaTextContainsAll(text(c.requestPaymentCodes), completed))
    color.background = Qt::yellow;
}

// Returns 0 when no order row is selected, which covers the footer and the header, or when the
// layout has no number column. Both callers take 0 as nothing to open.
qint64 TTotalF::func_CurrentOrderNo() const {
  const int row = cg_orderList->currentRow();
  if (orderCols.no < 0 || !cg_orderList->isDataRow(row)) return 0;
  return func_TextToInt(cg_orderList->cells(orderCols.no, row));
}

void TTotalF::btn_order_detailClick() {
  ServiceFrame::func_Guard({formName, "btn_order_detailClick"}, [this] {
    const qint64 no = func_CurrentOrderNo();
    if (no == 0) return;
    // Passes "1" when the choice with id 1 is set and "0" otherwise. The button group is read at
    // the moment of the click, not taken from the search that filled the grid.
    OrderDoors::func_ShowOrderDetail(this, no, QString::number(m_orderDateGroup->checkedId() == 1 ? 1 : 0));
  });
}

// The names handed to the history window are those in the current row, so no request is needed for
// them here; a column missing from the layout gives an empty one.
void TTotalF::btn_order_tran_logClick() {
  ServiceFrame::func_Guard({formName, "btn_order_tran_logClick"}, [this] {
    const qint64 no = func_CurrentOrderNo();
    if (no == 0) return;
    const int row = cg_orderList->currentRow();
    const auto text = [&](int col) { return col >= 0 ? cg_orderList->cells(col, row) : QString(); };
    OrderDoors::func_ShowOrderTransaction(this, no, text(orderCols.pickupName), text(orderCols.shopName));
  });
}

// Exports the rows on screen without searching again, which means one page at a time.
void TTotalF::btn_orderExcelClick() {
  ServiceFrame::func_Guard({formName, "btn_orderExcelClick"}, [this] {
    QStringList parts{QStringLiteral("배달대행현황")};
    // The tags decide here as well: text typed without a shop or rider being chosen doesn't get
    // into the file name.
    if (func_FormTag(edt_orderShopValue) > 0) parts << edt_orderShopValue->text().trimmed();
    if (func_FormTag(edt_orderStaffValue) > 0) parts << edt_orderStaffValue->text().trimmed();
    parts << func_ExcelDateText(dtp_orderFromDate->date());
    // The end date is added only for the choice with id 1; otherwise the name carries the start
    // date alone.
    if (m_orderDateGroup->checkedId() == 1) parts << func_ExcelDateText(dtp_orderToDate->date());
    TGridExcelRule rule = TGridExcelRule::namedKeys(
        cg_orderList,
        {"shopName",        "requestDt",        "pickupDelayDt",  "pickupCompleteDt",
         "deliveryCompleteDt", "deliveryAddress", "staffName",     "amount",
         "viewRequestPaymentCodes", "viewCompletePaymentCodes", "advancePrice", "cardPrice",
         "cashPrice",       "deliveryFee",      "countFee",       "amountFee",
         "distanceFee",     "companyRegionFee", "shopRegionFee",  "saturdayFee",
         "sundayFee",       "holidayFee",       "rainFee",        "snowFee",
         "nightFee",        "busyTimeFee",      "manualFee",      "deliveryNetFee"},
        120);
    rule.firstRow = cg_orderList->firstDataRow();
    // Stops one row above the footer, so the on-screen totals don't end up among the orders.
    rule.lastRow = cg_orderList->footerStart() - 1;
    // Positions in the key list above, counted from 0, where 7 is the amount. The two payment
    // texts at 8 and 9 can't be added up and are left out.
    rule.sumColumns = {7};
    // Covers advancePrice at 10 through deliveryNetFee at 27, the last of the 28 keys. A key added
    // or removed above shifts these positions, so both bounds have to be adjusted with it.
    for (int col = 10; col <= 27; ++col) rule.sumColumns << col;
    func_ExportGridExcel({Alert, errAlert, QStringLiteral("배달대행현황 엑셀변환"), QString::fromLatin1(formName),
                          QStringLiteral("btn_orderExcelClick")},
                         func_OfferedExcelName(parts), rule);
  });
}
