// The order board's commands on orders: dispatch to the rider list's rider
// (directly or for the rider to confirm), the 50-row selection and the
// multi-dispatch of logistics orders, order cancel, completion of a cancelled
// order, dispatch cancel, the pop-up menu's messages to the order's rider or
// shop, and the click on a data row. Reads happen before a request goes to a
// worker; the notice comes back on the main thread.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cmath>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "dto/CompanyDto.h"
#include "dto/MessageDto.h"
#include "dto/OrderDto.h"
#include "localdb/DataUtils.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "services/DataSendService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/MessageRequestFrm.h"
#include "ui/orderdesk/OrderChangeFrm.h"
#include "ui/orderdesk/PickupDelayDtFrm.h"
#include "ui/orderdesk/StaffListPort.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

namespace {

// Used both by the check-all box and by the request itself, so ticking rows by hand does not get
// past it.
constexpr int multiDispatchLimit = 50;

const QString dispatchTitle = QStringLiteral("배 차");

// The statuses from which an order may be given to a rider, for single and multiple dispatch
// alike.
const QStringList dispatchable{"SO", "DT", "CC", "DR"};
// The same six codes as riderStatuses, but for another question: this list decides whether a
// dispatch may be cancelled, the other whether the rider in the row counts.
const QStringList cancellableDispatch{"CO", "DO", "DA", "DB", "DC", "DP"};
const QStringList riderStatuses{"CO", "DO", "DA", "DC", "DB", "DP"};

// Compares whole codes without regard to case, so callers trim the cell text first; an empty
// status is in none of the lists.
bool statusIn(const QString& status, const QStringList& codes) { return codes.contains(status, Qt::CaseInsensitive); }

// Staff of these two company kinds pass the company checks below for orders of whatever company.
bool upperLevel() {
  const QString kind = loginStaff->company.kindCode;
  return kind.compare(QLatin1String("H"), Qt::CaseInsensitive) == 0 ||
         kind.compare(QLatin1String("Q"), Qt::CaseInsensitive) == 0;
}

qint32 ownCompany() { return qint32(loginStaff->company.no); }


// A coordinate cell as a number cut to ten decimals.
double coordinate(const QString& text) { return std::trunc(text.toDouble() * 1e10) / 1e10; }

// Failures caught in the handlers go to the log without a notice. The routine name is the one the
// caller passes, which may differ from the method it runs in.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TMainOrderListF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

}  // namespace

// Meant to run once: the connections use lambdas, which Qt cannot recognise as duplicates, so a
// second call would run each handler twice and add the menu items again.
void TMainOrderListF::proc_InstallActions() {
  connect(btn_deliverAssign, &QPushButton::clicked, this, [this] { btn_deliverAssignClick(); });
  connect(btn_multiDeliverAssign, &QPushButton::clicked, this, [this] { btn_multiDeliverAssignClick(); });
  connect(cb_checkAll, &QCheckBox::clicked, this, [this] { cb_checkAllClick(); });
  connect(btn_order_company_reject, &QPushButton::clicked, this, [this] { btn_order_company_rejectClick(); });
  connect(btn_orderComplete, &QPushButton::clicked, this, [this] { btn_orderCompleteClick(); });
  connect(btn_order_company_assign, &QPushButton::clicked, this, [this] { btn_order_company_assignClick(); });
  // The signal gives row before column, while cells() takes column before row. Row 0 is dropped
  // here, and the handler checks for a data row itself.
  connect(cg_orderList, &ColumnGrid::clickCell, this, [this](int row, int col) {
    if (row > 0) cg_orderListClickCell(row, col);
  });
  // After the layout items of the pop-up menu.
  auto addItem = [this](const char* name, const char* text, void (TMainOrderListF::*handler)()) {
    pm_SetGrid->addSeparator();
    QAction* item = pm_SetGrid->addAction(QString::fromUtf8(text));
    item->setObjectName(QString::fromLatin1(name));
    // The handler pointer is captured by value, since addItem's parameters are gone when the item
    // is triggered.
    connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  addItem("mi_deliverMessageRequest", "기사 메세지 보내기", &TMainOrderListF::mi_deliverMessageRequestClick);
  addItem("mi_shopMessageRequest", "매장 메세지 보내기", &TMainOrderListF::mi_shopMessageRequestClick);
}

// Takes a copy of the current row, so a handler keeps working on the same order if the selection
// moves later. Off a data row the fields stay at their defaults, and callers test no == 0 for
// that.
TMainOrderListF::TCurrentOrder TMainOrderListF::func_CurrentOrder() const {
  TCurrentOrder o;
  const ColumnGrid* grid = cg_orderList;
  o.row = grid->currentRow();
  if (!grid->isDataRow(o.row)) return o;
  auto text = [&](int col) { return col >= 0 ? grid->cells(col, o.row) : QString(); };
  const TOrderSummaryCols& c = m_orderCols;
  o.no = func_TextToInt(text(c.no));
  o.companyNo = func_TextToInt(text(c.companyNo));
  o.quarterNo = func_TextToInt(text(c.quarterNo));
  o.shopNo = func_TextToInt(text(c.shopNo));
  o.shopName = text(c.shopName);
  // Trimmed because the status lists are matched by whole code; padding would make a valid status
  // look unknown.
  o.status = CommonUtils::trimText(text(c.processStatusCode));
  o.staffNo = func_TextToInt(text(c.staffNo));
  o.staffName = text(c.staffName);
  o.partnerCode = CommonUtils::trimText(text(c.partnerCode));
  o.pickupDelayDt = text(c.pickupDelayDt);
  return o;
}

// The share role is looked up last, and not at all for upper-level staff or orders of the own
// company.
bool TMainOrderListF::func_MayActOn(qint32 companyNo) const {
  return upperLevel() || companyNo == ownCompany() || OrderService::func_GetOrderShareRoleYn(companyNo);
}

// ---------------------------------------------------------------------------
// Dispatch

void TMainOrderListF::btn_deliverAssignClick() {
  try {
    TCompanyDetailDto company;
    // The setting is that of the order's company, not of the company logged in. Without a selected
    // order both branches end in the same refusal, so no check is needed here.
    CompanyService::proc_GetDbCompanyDetail(func_CurrentOrder().companyNo, company);
    // "Y" sends the rider a request to confirm; another value dispatches the order at once.
    if (func_GetOptionValue(company.setting.optionValues, QStringLiteral("companyDispatchDeliverConfirmYn")) ==
        QLatin1String("Y"))
      proc_SaveCompanyDispatchDeliverConfirm();
    else
      proc_SaveCompanyDispatch();
  } catch (const std::exception& e) {
    report("btn_deliverAssignClick", e);
  }
}

// The first failing check gives the text shown, and an empty string means the dispatch may go
// ahead. With neither order nor rider selected, the notice asks for the order. Both ways of
// dispatching use it, so their rules stay the same.
QString TMainOrderListF::func_DispatchRefusal(const TCurrentOrder& order, const TSelectedRider& rider) const {
  if (order.no == 0) return QStringLiteral("주문을 선택하세요.");
  if (rider.no == 0) return QStringLiteral("기사를 선택하세요.");
  if (!func_MayActOn(order.companyNo)) return QStringLiteral("권한이 없습니다.");
  if (!statusIn(order.status, dispatchable)) return QStringLiteral("배차를 할 수 없는 상태입니다.");
  if (rider.connectedYn != QLatin1String("Y")) return QStringLiteral("접속중인 배달기사님이 아닙니다.");
  return QString();
}

void TMainOrderListF::proc_SaveCompanyDispatch() {
  try {
    const TCurrentOrder order = func_CurrentOrder();
    const TSelectedRider rider = func_SelectedRider();
    const QString refusal = func_DispatchRefusal(order, rider);
    if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, dispatchTitle, refusal);
    TOrderChangeRequest request;
    request.header.serviceCode = QStringLiteral("ORDER_CHANGE_REQUEST");
    request.body.no = order.no;
    request.body.processStatusCode = QStringLiteral("CO");
    request.body.staffNo = rider.no;
    // The worker gets its own copy of the request and touches no widget; the result handler then
    // shows the notice on the main thread.
    ServiceWorker::proc_Run(
        this, {formName, "btn_deliverAssignClick"},
        [request] {
          TOrderChangeResponse response;
          OrderService::proc_SaveRestOrderChange(request, response);
          return response.header;
        },
        [this](THeader header) {
          // Shows the outcome and nothing more; the row is not changed from here.
          if (ServiceFrame::func_IsOk(header))
            proc_ShowAlert(Alert, dispatchTitle, QStringLiteral("배차처리 되었습니다."));
          else
            proc_ShowAlert(errAlert, dispatchTitle, func_ResultText(header));
        });
  } catch (const std::exception& e) {
    report("btn_deliverAssignClick", e);
  }
}

// Passes the same checks as a direct dispatch but sends no order change: the rider receives the
// order number, and the status is left as it is.
void TMainOrderListF::proc_SaveCompanyDispatchDeliverConfirm() {
  try {
    const TCurrentOrder order = func_CurrentOrder();
    const TSelectedRider rider = func_SelectedRider();
    const QString refusal = func_DispatchRefusal(order, rider);
    if (!refusal.isEmpty()) return proc_ShowAlert(errAlert, dispatchTitle, refusal);
    TDataSendRequest request;
    request.header.serviceCode = QStringLiteral("DATA_SEND_REQUEST");
    // The body takes a list of riders; here it holds the selected one alone.
    request.body.staffNos = {rider.no};
    request.body.kind = QStringLiteral("COMPANY_DISPATCH_DELIVER");
    request.body.data = {TKeyValue{QStringLiteral("orderNo"), QString::number(order.no)}};
    ServiceWorker::proc_Run(
        this, {formName, "proc_SaveCompanyDispatchDeliverConfirm"},
        [request] {
          TDataSendResponse response;
          DataSendService::proc_SaveRestDataSend(request, response);
          return response.header;
        },
        [this](THeader header) {
          if (ServiceFrame::func_IsOk(header))
            proc_ShowAlert(Alert, dispatchTitle, QStringLiteral("배차요청 되었습니다."));
          else
            proc_ShowAlert(errAlert, dispatchTitle, func_ResultText(header));
        });
  } catch (const std::exception& e) {
    report("proc_SaveCompanyDispatchDeliverConfirm", e);
  }
}

// Expects a data row, which both callers check first. It is stricter than func_MayActOn, as the
// share role does not count: staff of company 7 may be allowed to dispatch a shared order of
// company 9 singly, but not in a batch.
bool TMainOrderListF::func_MultiDispatchRow(int row) const {
  const ColumnGrid* grid = cg_orderList;
  const TOrderSummaryCols& c = m_orderCols;
  // Without a number column no row qualifies, so the batch code can read that column without
  // testing it again.
  if (c.no < 0 || func_TextToInt(grid->cells(c.no, row)) <= 0) return false;
  const QString status = c.processStatusCode >= 0 ? CommonUtils::trimText(grid->cells(c.processStatusCode, row)) : QString();
  if (!statusIn(status, dispatchable)) return false;
  return upperLevel() || (c.companyNo >= 0 && func_TextToInt(grid->cells(c.companyNo, row)) == ownCompany());
}

void TMainOrderListF::cb_checkAllClick() {
  try {
    ColumnGrid* grid = cg_orderList;
    const int col = m_orderCols.checkbox;
    if (col < 0) return;
    if (!cb_checkAll->isChecked()) {
      // Unchecking clears the whole column, boxes ticked by hand included.
      grid->setAllCheckBoxes(col, false);
      return;
    }
    // Rows without a box count towards the 50 all the same.
    int counted = 0;
    // Goes from the top and counts eligible rows, not ticked ones: with 80 eligible rows, three of
    // the first 50 having no box, 47 get ticked. Boxes ticked earlier stay ticked.
    for (int row = grid->firstDataRow(); row < grid->rowCount() && counted < multiDispatchLimit; ++row) {
      if (!grid->isDataRow(row) || !func_MultiDispatchRow(row)) continue;
      if (grid->hasCheckBox(col, row)) grid->setCheckBoxState(col, row, true);
      ++counted;
    }
  } catch (const std::exception& e) {
    report("btn_checkAllClick", e);
  }
}

void TMainOrderListF::btn_multiDeliverAssignClick() { proc_SaveCompanyMultiDispatch(); }

void TMainOrderListF::proc_SaveCompanyMultiDispatch() {
  try {
    ColumnGrid* grid = cg_orderList;
    const int col = m_orderCols.checkbox;
    const qint32 rider = func_SelectedRider().no;
    TOrderChangeBatchRequest request;
    request.header.serviceCode = QStringLiteral("ORDER_CHANGE_BATCH_REQUEST");
    // Without a check box column the loop does not start, and the empty list leads to the notice
    // below. With 60 eligible rows ticked, the first 50 in grid order are sent.
    for (int row = grid->firstDataRow();
         col >= 0 && row < grid->rowCount() && request.body.forms.size() < multiDispatchLimit; ++row) {
      // Eligibility is tested again, since a status can change after the box was ticked and boxes
      // can be ticked by hand.
      if (!grid->isDataRow(row) || !grid->checkBoxState(col, row) || !func_MultiDispatchRow(row)) continue;
      TOrderChangeForm form;
      form.no = func_TextToInt(grid->cells(m_orderCols.no, row));
      form.processStatusCode = QStringLiteral("DA");
      form.staffNo = rider;
      request.body.forms.append(form);
    }
    if (request.body.forms.isEmpty()) {
      // Keeps the box silent while code resets it, so nothing bound to its state reacts.
      const QSignalBlocker blocker(cb_checkAll);
      cb_checkAll->setChecked(false);
      return proc_ShowAlert(errAlert, dispatchTitle, QStringLiteral("배차할 주문을 체크하세요."));
    }
    ServiceWorker::proc_Run(
        this, {formName, "btn_deliverAssignClick"},
        [request] {
          TOrderChangeBatchResponse response;
          OrderService::proc_SaveRestOrderChangeBatch(request, response);
          // The whole response goes back, not just the header, because the result handler needs
          // the outcome of each order.
          return response;
        },
        [this](TOrderChangeBatchResponse response) {
          if (!ServiceFrame::func_IsOk(response.header)) {
            // When the batch as a whole fails, no order is updated and the row boxes stay ticked
            // for another try.
            proc_ShowAlert(errAlert, dispatchTitle, func_ResultText(response.header));
          } else {
            for (const TOrderChangeBatch& element : response.body.list) {
              // A batch can succeed while single orders in it fail; those keep their stored state.
              if (!ServiceFrame::func_IsOk(element.header)) continue;
              // Saved before the search for the same number, so that the search can find the new
              // state.
              OrderService::proc_SaveDbOrderChange(element.data);
              proc_GetDbOrderSearch(element.data.no);
            }
            // Clears all row boxes, also those of orders past the fiftieth; these have to be
            // ticked again for the next batch.
            if (m_orderCols.checkbox >= 0) cg_orderList->setAllCheckBoxes(m_orderCols.checkbox, false);
            proc_ShowAlert(Alert, dispatchTitle, QStringLiteral("배차처리 되었습니다."));
          }
          // Reached after success and failure alike, so the check-all box is always left
          // unchecked.
          const QSignalBlocker blocker(cb_checkAll);
          cb_checkAll->setChecked(false);
        });
  } catch (const std::exception& e) {
    report("btn_deliverAssignClick", e);
  }
}

// ---------------------------------------------------------------------------
// Cancel and completion

void TMainOrderListF::btn_order_company_rejectClick() {
  // Static, so the result lambda can use it without a capture and after this method has returned.
  static const QString title = QStringLiteral("주문취소");
  try {
    const TCurrentOrder order = func_CurrentOrder();
    if (order.no == 0) return proc_ShowAlert(errAlert, title, QStringLiteral("주문정보가 없습니다."));
    // Comes before the rights and status checks, so such an order is refused for upper-level staff
    // too.
    if (order.partnerCode == QLatin1String("RAZ"))
      return proc_ShowAlert(errAlert, title, QStringLiteral("B2B 주문은 취소 할 수 없습니다."));
    if (!func_MayActOn(order.companyNo)) return proc_ShowAlert(errAlert, title, QStringLiteral("권한이 없습니다."));
    // Both codes are in cancellableDispatch, so the user can cancel the dispatch first and then
    // come back to cancel the order.
    if (statusIn(order.status, {"DC", "DP"}))
      return proc_ShowAlert(errAlert, title,
                            QStringLiteral("픽업완료된 주문은 취소 할 수 없습니다. 배차취소 후 주문취소 처리하세요."));
    if (statusIn(order.status, {"SR", "CR"})) return proc_ShowAlert(errAlert, title, QStringLiteral("주문 취소 상태입니다."));
    // "CE" is also the status this method requests, so an order that has reached it is refused
    // here on a second try.
    if (statusIn(order.status, {"DD", "SE", "CE"}))
      return proc_ShowAlert(errAlert, title, QStringLiteral("완료 상태는 주문취소 할 수 없습니다."));
    // Any answer but 1 ends here with nothing sent. The order was read before the question, so the
    // request is for the order asked about even if the current row changes meanwhile.
    if (func_ShowMessageDialog(title, 4, QStringLiteral("주문취소 하시겠습니까? 이전상태로 변경할 수 없습니다.")) != 1) return;
    TOrderChangeRequest request;
    request.header.serviceCode = QStringLiteral("ORDER_CHANGE_REQUEST");
    request.body.no = order.no;
    request.body.processStatusCode = QStringLiteral("CE");
    ServiceWorker::proc_Run(
        this, {formName, "btn_order_company_rejectClick"},
        [request] {
          TOrderChangeResponse response;
          OrderService::proc_SaveRestOrderChange(request, response);
          return response.header;
        },
        [this](THeader header) {
          // Success and failure both appear in errAlert here, unlike in the dispatch commands.
          proc_ShowAlert(errAlert, title,
                         ServiceFrame::func_IsOk(header) ? QStringLiteral("취소 되었습니다.") : func_ResultText(header));
        });
  } catch (const std::exception& e) {
    report("btn_order_company_rejectClick", e);
  }
}

void TMainOrderListF::btn_orderCompleteClick() {
  static const QString title = QStringLiteral("완료처리");
  try {
    const TCurrentOrder order = func_CurrentOrder();
    // No order or no right ends quietly; a notice appears only for a wrong status.
    if (order.no == 0 || !func_MayActOn(order.companyNo)) return;
    // The same two codes that btn_order_company_rejectClick treats as already cancelled.
    if (!statusIn(order.status, {"CR", "SR"}))
      return proc_ShowAlert(errAlert, title, QStringLiteral("주문취소인 경우 수동완료가 가능합니다."));
    const qint32 no = order.no;
    ServiceWorker::proc_Run(
        this, {formName, "btn_orderCompleteClick"},
        [no] {
          THeader header;
          OrderService::proc_GetRestOrderCancel(no, header);
          return header;
        },
        [this](THeader header) {
          // Nothing sent (the order is not cached) or accepted: the push tells.
          if (!header.resultCode.isEmpty() && !ServiceFrame::func_IsOk(header))
            proc_ShowAlert(errAlert, title, func_ResultText(header));
        });
  } catch (const std::exception& e) {
    report("btn_orderCompleteClick", e);
  }
}

void TMainOrderListF::btn_order_company_assignClick() {
  static const QString title = QStringLiteral("배차취소");
  try {
    const TCurrentOrder current = func_CurrentOrder();
    TOrderDetailDto order;
    // The row supplies the number, while status and companies are taken from the stored detail.
    // order.no is still tested below, as the detail may not be found.
    OrderService::proc_GetDbOrderDetail(current.no, order);
    // The cached detail names no rider for "CO" and "DC"; the row does.
    qint32 staffNo = order.staffNo;
    QString staffName = order.staffName;
    // The row fills in for the rider only when it shows the same order and the status is one with
    // a rider. A detail in "DC" with staffNo 0 and a row with rider 31 gives 31.
    if (staffNo == 0 && order.no != 0 && order.no == current.no && statusIn(order.processStatusCode, riderStatuses)) {
      staffNo = current.staffNo;
      staffName = current.staffName;
    }
    if (order.no == 0) return proc_ShowAlert(errAlert, title, QStringLiteral("주문을 선택하세요."));
    if (staffNo == 0) return proc_ShowAlert(errAlert, title, QStringLiteral("기사를 선택하세요."));
    if (!statusIn(order.processStatusCode, cancellableDispatch))
      return proc_ShowAlert(errAlert, title, QStringLiteral("배차취소 할 수 없는 상태입니다."));
    // Wider than func_MayActOn: the company of the rider may also cancel the dispatch, even when
    // the order belongs to another company.
    if (!upperLevel() && order.companyNo != ownCompany() && order.staffCompanyNo != ownCompany() &&
        !OrderService::func_GetOrderShareRoleYn(order.companyNo))
      return proc_ShowAlert(errAlert, title, QStringLiteral("권한이 없습니다."));

    // A creator registered earlier is kept and not replaced.
    if (!WindowFactory::func_HasCreator<TOrderChangeF>()) WindowFactory::proc_SetCreator<TOrderChangeF>();
    // The fill-in function captures the locals by reference, so it has to run before this method
    // returns.
    WindowFactory::func_ShowModalForm<TOrderChangeF>(this, 0, [&](QWidget* form) {
      // The form arrives as a plain QWidget; if it is of another type, it is left unfilled.
      auto* dialog = qobject_cast<TOrderChangeF*>(form);
      if (!dialog) return;
      dialog->edt_orderNo->setText(QString::number(order.no));
      dialog->edt_processCode->setText(func_ProcessStatusName(order.processStatusCode));
      dialog->edt_shopName->setText(order.shopName);
      dialog->edt_deliveryAddress->setText(order.deliveryAddress);
      // Uses the local values, which may come from the row, and not order.staffNo, which can be 0.
      dialog->edt_staffNo->setText(QString::number(staffNo));
      dialog->edt_staffName->setText(staffName);
    });
  } catch (const std::exception& e) {
    report("btn_order_company_assignClick", e);
  }
}

// ---------------------------------------------------------------------------
// Messages to the order's rider or shop

void TMainOrderListF::mi_deliverMessageRequestClick() {
  proc_OpenMessageRequest(true, "mi_deliverMessageRequestClick");
}

void TMainOrderListF::mi_shopMessageRequestClick() {
  proc_OpenMessageRequest(false, "mi_shopMessageRequestClick");
}

// Shared by both menu items; the routine name is passed in so that a failure is logged under the
// item chosen.
void TMainOrderListF::proc_OpenMessageRequest(bool toRider, const char* routine) {
  try {
    const TCurrentOrder o = func_CurrentOrder();
    // Filled by position: shop name and number, then rider name and number, then status. A swap of
    // the two names or the two numbers would still compile.
    const TMessageRequestOrder order{o.shopName, o.shopNo, o.staffName, o.staffNo, o.status};
    if (toRider)
      proc_OpenRiderMessageRequest(this, Alert, order);
    else
      proc_OpenShopMessageRequest(this, Alert, order);
  } catch (const std::exception& e) {
    report(routine, e);
  }
}

// ---------------------------------------------------------------------------
// A click on a data row

void TMainOrderListF::cg_orderListClickCell(int ARow, int ACol) {
  // One click does up to three things in turn: it marks the order, centres the map and, on the
  // pickup time, opens the delay window.
  try {
    ColumnGrid* grid = cg_orderList;
    const TOrderSummaryCols& c = m_orderCols;
    if (!grid->isDataRow(ARow) || c.no < 0) return;
    auto text = [&](int col) { return col >= 0 ? grid->cells(col, ARow) : QString(); };
    const qint32 no = func_TextToInt(text(c.no));
    // A row without an order number has nothing to mark or locate. Three of its cells go back to
    // an unset colour, and the click ends here.
    if (no == 0) {
      for (const int marked : {c.viewAssignName, c.viewAssignExpiredTime, c.viewPickupName})
        if (marked >= 0) grid->setColorsTo(marked, ARow, QColor());
      return;
    }
    const QString colName = grid->columnName(ACol);
    // The staff order window, when open, gets the same column and order number, so both lists mark
    // the same order.
    if (auto* panel = func_FindForm<TMainStaffOrderListF>()) panel->proc_GridOrderColor(colName, no);
    proc_GridOrderColor(colName, no);

    const QString status = CommonUtils::trimText(text(c.processStatusCode));
    // The rider counts only in a status that has one: a row in "SO" with staffNo 31 gives 0, and a
    // click on the rider's name then leaves the map where it is.
    const qint32 rider = statusIn(status, riderStatuses) ? func_TextToInt(text(c.staffNo)) : 0;
    // Without a map control just the centring is skipped; the delay window below can still open.
    if (IMapControl* map = func_MapControl()) {
      TPointDto point;
      if (ACol == c.viewAssignName) {
        if (rider > 0) point = func_StaffPoint(rider);
      } else if (ACol == c.viewPickupName || ACol == c.pickupTelNo || ACol == c.pickupAnsimNo ||
                 ACol == c.viewPickupAddress) {
        point = {coordinate(text(c.pickupLng)), coordinate(text(c.pickupLat))};
      } else {
        // Columns not named above lead to the delivery point, the pickup time included. The cell
        // text is cut, not rounded: 127.12345678901 becomes 127.1234567890.
        point = {coordinate(text(c.deliveryLng)), coordinate(text(c.deliveryLat))};
      }
      // A blank or unreadable coordinate cell converts to 0, so it does not move the map.
      if (point.lng > 0 && point.lat > 0) map->proc_SetCenter(point);
    }
    // The extra test keeps a missing pickup time column, whose index is -1, from matching a column
    // of -1.
    if (ACol == c.viewPickupTime && ACol >= 0)
      proc_OpenPickupDelayDt(this, no, status, func_TextToInt(text(c.companyNo)), func_TextToInt(text(c.quarterNo)),
                             text(c.pickupDelayDt));
  } catch (const std::exception& e) {
    report("cg_orderListClickCell", e);
  }
}
