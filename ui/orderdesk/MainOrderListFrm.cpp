/*
 * Fills and runs the order board, a grid over the cached table t_order. A full reload asks the
 * order service on a worker, replaces the cache, lays out the rows there and swaps them in on the
 * main thread, while proc_GetDbOrderSearch only rereads the cache, for the whole board or for
 * single pushed orders. Both ways take their conditions from func_Filter, so an order is judged
 * alike on either. m_reloadSerial drops the answers of overtaken reloads, m_pushedDuringReload
 * carries orders pushed meanwhile, and m_sortedBy tells whether one changed row can simply be
 * moved. The column layout and view options must be loaded before the first reload, as FormShow
 * does.
 */
#include "ui/orderdesk/MainOrderListFrm.h"

#include <QCheckBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <memory>

#include "core/BusinessDay.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/RequestPool.h"
#include "core/ResultMessages.h"
#include "dto/OrderDto.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "platform/ProcessMemory.h"
#include "services/CompanyService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/orderdesk/OrderGridLook.h"
#include "ui/orderdesk/OrderRowWriter.h"
#include "ui/orderdesk/OrderRights.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

using CacheWriter::TWhere;
using LocalSetting::TOrderViewOption;

namespace {

// The board's column layout and its sort column are loaded and saved under this number, so a
// change here would leave the stored ones behind.
constexpr int boardCode = 7010;
constexpr int progressLimit = 30;

// Decides three things in this window: the date window asked from the service, the page size and
// whether the multiple assignment panel shows.
bool logisticsCompany() { return func_ArgOfStringHas(loginCompany->setting.partnerCodes, QStringLiteral("LOGISTICS")); }

// The seven view options in their table order, with their check box setters.
constexpr TOrderViewOption viewOptions[] = {TOrderViewOption::ViewCompany,  TOrderViewOption::ViewShareCompany,
                                            TOrderViewOption::ViewUnAssign, TOrderViewOption::ViewAssign,
                                            TOrderViewOption::ViewPickup,   TOrderViewOption::AutoSort,
                                            TOrderViewOption::DescSort};

// Returns a reference, so that one mapping serves both for reading an option and for writing it
// inside localSetting.edit. A new option needs a case here, an entry in viewOptions and one in
// both check box tables.
bool& settingField(TLocalSettingDto& s, TOrderViewOption option) {
  switch (option) {
    case TOrderViewOption::ViewCompany: return s.orderViewCompanyYn;
    case TOrderViewOption::ViewShareCompany: return s.orderViewShareCompanyYn;
    case TOrderViewOption::ViewUnAssign: return s.orderViewUnAssignYn;
    case TOrderViewOption::ViewAssign: return s.orderViewAssignYn;
    case TOrderViewOption::ViewPickup: return s.orderViewPickupYn;
    case TOrderViewOption::AutoSort: return s.orderAutoSortYn;
    case TOrderViewOption::DescSort: return s.orderDescSortYn;
  }
  // Reached only by a value outside the cases above, which is possible because
  // proc_ViewOptionClick makes its option from an int.
  return s.orderViewCompanyYn;
}

QCheckBox* newCheckBox(QWidget* parent, const char* name, const QString& text, const QString& hint = QString()) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) box->setToolTip(hint);
  return box;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

// ---------------------------------------------------------------------------
// Query

QPair<QString, QString> func_OrderBoardWindow() { return BusinessDay::func_Window({72, 0}, {48, 24}); }

namespace {

// The pushed rows: their numbers, then the view's conditions.
TDbStatement pushedOrdersStatement(const QList<qint32>& nos, const TWhere& view) {
  // Both conditions must hold, so a pushed order that has left the view comes back without a
  // record. proc_ShowDbOrders takes that absence as the sign to remove its row.
  TWhere where;
  where.in(QStringLiteral("no"), nos).all(view);
  return CacheWriter::func_Select(QStringLiteral("t_order"), {}, where, QStringLiteral("no"));
}

// The whole board's rows.
TDbStatement boardStatement(const TWhere& where) {
  // The order by number matters beyond display: func_LayOut takes the last record of a slice as
  // the highest number read so far.
  return CacheWriter::func_Select(QStringLiteral("t_order"), {}, where, QStringLiteral("no"));
}

// After a reload the answer's text, its parse and the old rows are free:
// their pages go back to the system (the allocator keeps them otherwise,
// some 200 MB for a day of 10,000 orders).
void proc_GiveBackFreeMemory() { func_RequestPool()->start(ProcessMemory::proc_GiveBackFreeMemory); }

// A board's old rows freed on a worker, then the free memory given back:
// freeing a whole board's cells takes the main thread too long.
void proc_LetGoOnAWorker(std::vector<ColumnGrid::TRow> rows) {
  // The shared pointer lets the closure be copied without copying the rows. It is moved into the
  // closure so that this function keeps no share, which could otherwise make the main thread the
  // one to free them.
  auto kept = std::make_shared<std::vector<ColumnGrid::TRow>>(std::move(rows));
  func_RequestPool()->start([kept = std::move(kept)]() mutable {
    // The rows must be gone before the next call, or their pages would still be in use when the
    // free memory is given back.
    kept.reset();
    ProcessMemory::proc_GiveBackFreeMemory();
  });
}

}  // namespace

TWhere func_OrderBoardWhere(const TOrderBoardFilter& f) {
  TWhere where;
  // A list of numbers goes before the single number. With an empty list, no = 57 selects that
  // order alone, and no = 0 or less selects every number but 0, which is the whole board.
  if (!f.nos.isEmpty())
    where.in(QStringLiteral("no"), f.nos);
  else if (f.no < 1)
    where.notEquals(QStringLiteral("no"), 0);
  else
    where.equals(QStringLiteral("no"), f.no);
  return where.all(func_OrderBoardViewWhere(f));
}

// Holds no order number, so the same conditions serve the whole board, the pushed rows and the
// rows read ahead.
TWhere func_OrderBoardViewWhere(const TOrderBoardFilter& f) {
  TWhere where;
  where.between(QStringLiteral("request_dt"), f.window.first, f.window.second);

  // "AB" matches no order: with every group off the board is empty.
  TArgOfString statuses{QStringLiteral("AB")};
  statuses += OrderService::func_OrderViewStatuses(f.unAssign, f.assign, f.pickup);
  where.in(QStringLiteral("process_status_code"), statuses);

  // The selection and the combo box narrow each other. With the selection {3, 5}, combo company 5
  // leaves only company 5 and combo company 9 leaves nothing; an empty selection or a combo number
  // below 1 adds no condition.
  if (f.upperLevel) {
    if (!f.selection.isEmpty()) where.in(QStringLiteral("company_no"), f.selection);
    if (f.comboCompanyNo >= 1) where.equals(QStringLiteral("company_no"), f.comboCompanyNo);
  } else if (f.comboCompanyNo == f.companyNo) {
    // With both boxes off the own orders still show. "공유" alone shows just the partners' orders,
    // "자사" alone the own ones, and both together the two groups joined.
    const bool own = f.viewCompany || !f.viewShareCompany;
    QList<TWhere> parts;
    if (own) parts.append(TWhere().equals(QStringLiteral("company_no"), f.companyNo));
    // A partner's order counts only when it is itself marked as shared, whereas the own orders
    // need no such mark.
    if (f.viewShareCompany && !f.sharePartners.isEmpty())
      parts.append(TWhere().in(QStringLiteral("company_no"), f.sharePartners).equals(QStringLiteral("share_yn"), "Y"));
    where.anyOf(parts);  // none left: no order
  } else {
    where.equals(QStringLiteral("company_no"), f.comboCompanyNo);
  }

  // One hit is enough, in the pickup name or in the rider's name, at any place in the text. The
  // keyword is bound as a value and does not become part of the SQL text.
  if (!f.keyword.isEmpty()) {
    const QString pattern = u'%' + f.keyword + u'%';
    where.anyOf({TWhere().raw(QStringLiteral("pickup_name like ?"), {pattern}),
                 TWhere().raw(QStringLiteral("staff_name like ?"), {pattern})});
  }
  return where;
}

// Describes what the service is asked for, which is separate from what the board shows: the view
// options, the keyword and the combo box play no part here and act only on the cached rows.
TOrderSearchRequest func_OrderBoardSearchRequest() {
  const bool logistics = logisticsCompany();
  const QString kind = loginStaff->company.kindCode;
  const auto window = logistics ? BusinessDay::func_Window({72, 24}, {48, 24}) : BusinessDay::func_Window({48, 24}, {24, 24});
  TOrderSearchRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
  TOrderSearchParams& p = request.body;
  p.searchFromDt = window.first;
  p.searchToDt = window.second;
  // Kind "Q" is searched by its quarter number alone. The other kinds are searched with shared
  // orders included and with complete status "P".
  if (kind != QLatin1String("Q")) {
    p.shareYn = QStringLiteral("Y");
    p.completeStatusCodes = {QStringLiteral("P")};
  } else {
    p.quarterNo = loginStaff->company.no;
  }
  p.size = logistics ? 10000 : 2000;
  p.page = 0;
  // Descending numbers on page 0 mean that, when more orders match than the page holds, those with
  // the highest numbers are the ones asked for.
  p.order = QStringLiteral("no");
  p.direction = QStringLiteral("DESC");
  return request;
}

// ---------------------------------------------------------------------------
// Window

TMainOrderListF::TMainOrderListF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("주문현황"));
  setTag(boardCode);
  // Has to come first, since the grid look, the actions and the push link set up below all work on
  // the controls made here.
  buildControls();
  // FormCreate
  proc_ClearColumnGrid(cg_orderList);
  cg_orderList->setRowCount(2);
  cg_orderList->setTag(0);
  FTimeOut = 0;
  proc_InstallGridLook();
  proc_InstallActions();
  proc_SetOrderBoardReload(this);
  // Two ways in from the push link: a batch of order numbers redraws those rows, and the second
  // function passes an empty list, which proc_ShowDbOrders takes as the whole board.
  m_pushed.proc_Setup(
      this, [this](const QList<qint32>& nos) { proc_ShowDbOrders(nos); }, [this] { proc_ShowDbOrders({}); },
      cg_orderList);
  m_pushed.proc_SetReadAhead(PushTargets::func_ReadAheadKey<IOrderListPush>());
}

TMainOrderListF::~TMainOrderListF() {
  // Another board may have registered itself since; its registration must then stay, so only the
  // own one is withdrawn.
  if (func_OrderBoardReload() == this) proc_SetOrderBoardReload(nullptr);
}

// Creates, places and connects the controls but loads nothing into them. The check states, the
// company list and the column layout come at the first show, from proc_Init and proc_SetUIGrid.
void TMainOrderListF::buildControls() {
  // Two rows, so that every control and label shows whole on a board as
  // narrow as a 1366-pixel screen leaves beside the rider list: the
  // commands and the company choice, then the view options and the search.
  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("pnl_top"));
  auto* rows = new QVBoxLayout(top);
  rows->setContentsMargins(4, 4, 4, 4);
  rows->setSpacing(4);
  auto* bar = new QHBoxLayout;
  bar->setSpacing(6);
  auto* options = new QHBoxLayout;
  options->setSpacing(6);
  rows->addLayout(bar);
  rows->addLayout(options);

  btn_order_search = newButton(top, "btn_order_search", QStringLiteral("다시읽음"));
  btn_deliverAssign = newButton(top, "btn_deliverAssign", QStringLiteral("배 차"));
  btn_order_company_assign = newButton(top, "btn_order_company_assign", QStringLiteral("배차취소"));
  btn_order_company_reject = newButton(top, "btn_order_company_reject", QStringLiteral("주문취소"));
  btn_orderComplete = newButton(top, "btn_orderComplete", QStringLiteral("완료처리"));
  btn_order_edit = newButton(top, "btn_order_edit", QStringLiteral("주문수정"));
  btn_order_tran_log = newButton(top, "btn_order_tran_log", QStringLiteral("수정기록"));
  for (QPushButton* b : {btn_order_search, btn_deliverAssign, btn_order_company_assign, btn_order_company_reject,
                         btn_orderComplete, btn_order_edit, btn_order_tran_log})
    bar->addWidget(b);

  pnl_multiDeliverAssign = new QWidget(top);
  pnl_multiDeliverAssign->setObjectName(QStringLiteral("pnl_multiDeliverAssign"));
  auto* multi = new QHBoxLayout(pnl_multiDeliverAssign);
  multi->setContentsMargins(0, 0, 0, 0);
  cb_checkAll = newCheckBox(pnl_multiDeliverAssign, "cb_checkAll", QStringLiteral("50건"));
  btn_multiDeliverAssign = newButton(pnl_multiDeliverAssign, "btn_multiDeliverAssign", QStringLiteral("다중배차"));
  multi->addWidget(cb_checkAll);
  multi->addWidget(btn_multiDeliverAssign);
  // Zero width keeps the panel out of sight until FormShow knows whether the company is a
  // logistics one and widens it to 140.
  pnl_multiDeliverAssign->setFixedWidth(0);
  options->addWidget(pnl_multiDeliverAssign);

  cb_orderViewUnAssignYn =
      newCheckBox(top, "cb_orderViewUnAssignYn", QStringLiteral("주문"), QStringLiteral("배차 대기 주문이 표시됩니다."));
  cb_orderViewAssignYn = newCheckBox(top, "cb_orderViewAssignYn", QStringLiteral("접수"), QStringLiteral("배차 주문이 표시됩니다."));
  cb_orderViewPickupYn =
      newCheckBox(top, "cb_orderViewPickupYn", QStringLiteral("픽업"), QStringLiteral("배달준비,픽업완료 주문이 보입니다."));
  options->addWidget(cb_orderViewUnAssignYn);
  options->addWidget(cb_orderViewAssignYn);
  options->addWidget(cb_orderViewPickupYn);

  pnl_shareYn = new QWidget(top);
  pnl_shareYn->setObjectName(QStringLiteral("pnl_shareYn"));
  auto* share = new QHBoxLayout(pnl_shareYn);
  share->setContentsMargins(0, 0, 0, 0);
  cb_orderViewCompanyYn =
      newCheckBox(pnl_shareYn, "cb_orderViewCompanyYn", QStringLiteral("자사"), QStringLiteral("자사 주문이 표시됩니다."));
  cb_orderViewShareCompanyYn = newCheckBox(pnl_shareYn, "cb_orderViewShareCompanyYn", QStringLiteral("공유"),
                                           QStringLiteral("공유 업체가 허용한 경우 공유업체의 주문이 표시됩니다."));
  share->addWidget(cb_orderViewCompanyYn);
  share->addWidget(cb_orderViewShareCompanyYn);
  options->addWidget(pnl_shareYn);

  cb_orderAutoSortYn = newCheckBox(top, "cb_orderAutoSortYn", QStringLiteral("자동정렬"));
  cb_orderDescSortYn = newCheckBox(top, "cb_orderDescSortYn", QStringLiteral("역순정렬"));
  options->addWidget(cb_orderAutoSortYn);
  options->addWidget(cb_orderDescSortYn);

  ccbb_companies = new ColumnComboBox(top);
  ccbb_companies->setObjectName(QStringLiteral("ccbb_companies"));
  ccbb_companies->setMinimumWidth(160);
  bar->addWidget(ccbb_companies);
  Label1 = new QLabel(QStringLiteral("타사 선택시 선택한 업체 콜만 조회"), top);
  Label1->setObjectName(QStringLiteral("Label1"));
  bar->addWidget(Label1);

  edt_keyword = new QLineEdit(top);
  edt_keyword->setObjectName(QStringLiteral("edt_keyword"));
  edt_keyword->setPlaceholderText(QStringLiteral("매장(픽업지)명, 배차기사명"));
  edt_keyword->setMinimumWidth(180);
  // Lets eventFilter see the keys typed here, which is how Enter starts a search.
  edt_keyword->installEventFilter(this);
  options->addWidget(edt_keyword);

  spb_progress = new QProgressBar(top);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setFixedWidth(120);
  spb_progress->hide();
  options->addWidget(spb_progress);
  options->addStretch(1);
  bar->addStretch(1);

  lb_Toast = new QLabel(this);
  lb_Toast->setObjectName(QStringLiteral("lb_Toast"));
  lb_Toast->hide();

  cg_orderList = OrderGridLook::func_NewOrderGrid(this);
  cg_orderList->setHintColor(QColor(255, 255, 0));

  pm_SetGrid = new QMenu(this);
  pm_SetGrid->setObjectName(QStringLiteral("pm_SetGrid"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(lb_Toast);
  layout->addWidget(cg_orderList, 1);

  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);
  tm_viewPickupMinutes = new QTimer(this);
  tm_viewPickupMinutes->setObjectName(QStringLiteral("tm_viewPickupMinutes"));
  tm_viewPickupMinutes->setInterval(5000);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(btn_order_search, &QPushButton::clicked, this, [this] { btn_order_searchClick(); });
  connect(btn_order_edit, &QPushButton::clicked, this, [this] { btn_order_editClick(); });
  connect(btn_order_tran_log, &QPushButton::clicked, this, [this] { btn_order_tran_logClick(); });
  // Double clicks outside the data rows, such as on the header, must not open the editor.
  connect(cg_orderList, &ColumnGrid::dblClickCell, this, [this](int row, int) {
    if (cg_orderList->isDataRow(row)) btn_order_editClick();
  });
  const std::pair<QCheckBox*, TOrderViewOption> boxes[] = {
      {cb_orderViewCompanyYn, TOrderViewOption::ViewCompany}, {cb_orderViewShareCompanyYn, TOrderViewOption::ViewShareCompany},
      {cb_orderViewUnAssignYn, TOrderViewOption::ViewUnAssign}, {cb_orderViewAssignYn, TOrderViewOption::ViewAssign},
      {cb_orderViewPickupYn, TOrderViewOption::ViewPickup},     {cb_orderAutoSortYn, TOrderViewOption::AutoSort},
      {cb_orderDescSortYn, TOrderViewOption::DescSort}};
  // The clicked signal comes from the user and not from setChecked, so loading the stored states
  // does not count as a choice. The names are captured with initialisers because structured
  // bindings cannot be captured directly before C++20.
  for (const auto& [box, option] : boxes)
    connect(box, &QCheckBox::clicked, this, [this, box = box, option = option] { proc_ViewOptionClick(int(option), box); });
  connect(ccbb_companies, &ColumnComboBox::itemChanged, this, [this](int) { ccbb_companiesChange(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  connect(tm_viewPickupMinutes, &QTimer::timeout, this, [this] { tm_viewPickupMinutesTimer(); });
}

bool TMainOrderListF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edt_keyword && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter), so both
    // are tested.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The keyword filters the cached orders only; nothing is asked from the service. Returning
      // true below ends the key press here, before the line edit sees it.
      proc_GetDbOrderSearch(0);
      cg_orderList->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TMainOrderListF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the window is shown again, but the set-up and the first reload
  // must run once. From this point proc_SetLoadedOrders also refuses a start-up load.
  if (m_shown) return;
  m_shown = true;
  FormShow();
}

// The order of calls counts. proc_Init sets the options and the company that func_Filter reads,
// proc_SetUIGrid fills m_orderCols, the sort column is looked up with those columns, and the
// reload then makes its plan from all of them.
void TMainOrderListF::FormShow() {
  setTag(boardCode);
  proc_Init();
  proc_SetUIGrid();
  const int pickupTime = m_orderCols.viewPickupTime;
  const int sortIdx = LocalSetting::func_GetOrderSortIdx(boardCode, pickupTime);
  // Put into the shared setting before the reload starts, because func_ReloadPlan takes its sort
  // keys from there.
  localSetting.edit([&](TLocalSettingDto& s) { s.orderSortIdx = sortIdx; });
  proc_GetOrderSearch();
  const bool logistics = logisticsCompany();
  pnl_multiDeliverAssign->setFixedWidth(logistics ? 140 : 0);
  cb_checkAll->setVisible(logistics);
  btn_multiDeliverAssign->setVisible(logistics);
}

void TMainOrderListF::proc_Init() {
  try {
    lb_Toast->clear();
    lb_Toast->hide();
    cg_orderList->setTag(0);

    const qint32 staffNo = qint32(loginStaff->no);
    // The stored options of this staff member go into the shared setting first and from there into
    // the check boxes, so both start out equal. func_Filter reads some options from the boxes and
    // others from the setting.
    localSetting.edit([&](TLocalSettingDto& s) {
      for (const TOrderViewOption option : viewOptions)
        settingField(s, option) = LocalSetting::func_GetOrderViewOption(staffNo, option);
    });
    const auto setting = localSetting.snapshot();
    // settingField needs something it can refer to for writing, and the snapshot is shared, so the
    // options are read through a private copy.
    auto copy = *setting;
    const std::pair<QCheckBox*, TOrderViewOption> boxes[] = {
        {cb_orderViewCompanyYn, TOrderViewOption::ViewCompany}, {cb_orderViewShareCompanyYn, TOrderViewOption::ViewShareCompany},
        {cb_orderViewUnAssignYn, TOrderViewOption::ViewUnAssign}, {cb_orderViewAssignYn, TOrderViewOption::ViewAssign},
        {cb_orderViewPickupYn, TOrderViewOption::ViewPickup},     {cb_orderAutoSortYn, TOrderViewOption::AutoSort},
        {cb_orderDescSortYn, TOrderViewOption::DescSort}};
    for (const auto& [box, option] : boxes) {
      const QSignalBlocker blocker(box);
      box->setChecked(settingField(copy, option));
    }

    tm_viewPickupMinutes->start();

    const auto staff = loginStaff.snapshot();
    const qint32 own = staff->company.no;
    // Filling the list and choosing an item would otherwise run ccbb_companiesChange, which
    // changes the tag, rereads the board and takes the focus. The blocker holds until the end of
    // the try block.
    const QSignalBlocker blocker(ccbb_companies);
    if (func_UpperLevelKind(staff->company.kindCode)) {
      // One blank item, then the stored selection within the own quarter.
      pnl_shareYn->hide();
      // The tag, not the chosen item, is what func_Filter reads as the company. With signals
      // blocked it has to be set by hand; 0 means no single company.
      ccbb_companies->setTag(0);
      CompanyService::proc_SetDbCompanyCombo(ccbb_companies, 0, 1, 0, false, own, true);
      ccbb_companies->setItemIndex(0);
    } else {
      // The own company and its mutual share partners.
      pnl_shareYn->show();
      ccbb_companies->show();
      // The own number in the tag leads func_OrderBoardViewWhere to the branch where "자사" and "공유"
      // decide what shows.
      ccbb_companies->setTag(own);
      CompanyService::proc_SetDbCompanyCombo(ccbb_companies, 0, 0, own, true, 0, false);
      // Column 0 of the list holds the company number, so the own company is found by it and shown
      // as chosen, in step with the tag.
      for (int i = 0; i < ccbb_companies->itemCount(); ++i)
        if (ccbb_companies->columnText(i, 0) == QString::number(own)) ccbb_companies->setItemIndex(i);
    }
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_Init"), QString::fromUtf8(e.what()));
  }
}

void TMainOrderListF::proc_SetUIGrid() {
  try {
    if (!OrderGridLook::func_LoadOrderGrid(*cg_orderList, m_orderCols, boardCode)) return;
    // A negative position means that the layout has no such column, and there is nothing to
    // colour.
    if (m_orderCols.viewCookStatusCode >= 0) cg_orderList->setColumnFontColor(m_orderCols.viewCookStatusCode, Qt::white);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetUIGrid"), QString::fromUtf8(e.what()));
  }
}

// Reads the check boxes, the combo box and the keyword, so it belongs on the main thread. A worker
// gets the finished filter by value.
TOrderBoardFilter TMainOrderListF::func_Filter(qint32 no) const {
  // One snapshot for the staff and the setting, so that all fields taken from them belong to the
  // same login state.
  const auto session = Session::snapshot();
  TOrderBoardFilter f;
  f.no = no;
  f.window = func_OrderBoardWindow();
  f.unAssign = cb_orderViewUnAssignYn->isChecked();
  f.assign = cb_orderViewAssignYn->isChecked();
  f.pickup = cb_orderViewPickupYn->isChecked();
  f.companyNo = session.staff->company.no;
  f.upperLevel = func_UpperLevelKind(session.staff->company.kindCode);
  f.comboCompanyNo = ccbb_companies->tag();
  f.viewCompany = session.setting->orderViewCompanyYn;
  f.viewShareCompany = session.setting->orderViewShareCompanyYn;
  // The stored selection and the partner list are looked up only where func_OrderBoardViewWhere
  // makes use of them.
  if (f.upperLevel)
    f.selection = LocalSetting::func_GetCompanySelected(qint32(session.staff->no)).value_or(QList<int>());
  else if (f.comboCompanyNo == f.companyNo && f.viewShareCompany)  // the partners count only with "공유"
    f.sharePartners = OrderService::func_OrderSharePartners(f.companyNo);
  // A keyword of blanks alone becomes empty and then adds no condition.
  f.keyword = CommonUtils::trimText(edt_keyword->text());
  return f;
}

// Row 0 is the header, so callers take only a result above 0 as an order found on the board.
int TMainOrderListF::func_RowOfOrder(qint32 no) const { return func_OrderRow(*cg_orderList, m_orderCols, no); }

// The entry for redraws from the cache: 0 asks for the whole board, a positive number for that one
// order.
void TMainOrderListF::proc_GetDbOrderSearch(qint32 ANo) {
  // A reload under way may bring an older state of this order than the push did. The number is
  // kept once, under the lock because the worker reads the same list, and used both when the
  // answer is saved and after its rows are shown.
  if (ANo > 0 && m_reloadOut) {
    std::lock_guard<std::mutex> lock(m_pushedDuringReload->mutex);
    if (!m_pushedDuringReload->nos.contains(ANo)) m_pushedDuringReload->nos << ANo;
  }
  // The whole board at once while it is seen; an order's row at the next frame.
  if (m_pushed.func_Note(ANo)) proc_ShowDbOrders({});
}

// An empty list stands for the whole board, which is cleared and written anew; otherwise just the
// listed orders are changed, added or removed.
void TMainOrderListF::proc_ShowDbOrders(const QList<qint32>& nos) {
  ColumnGrid* grid = cg_orderList;
  const bool whole = nos.isEmpty();
  // The full read covers the pushed orders still waiting, so they need no redraw of their own.
  if (whole) m_pushed.proc_Drop();
  grid->beginUpdate();
  try {
    // Must be read before the grid is cleared, since the current order is known only from its row.
    const qint32 remembered = func_CurrentOrderNo(*grid, m_orderCols);
    if (whole) proc_ClearColumnGrid(grid);
    // A freshly filled grid is in number order, and without the automatic sort changed rows are
    // not moved to their place. In both cases the remembered sort no longer describes the grid.
    if (whole || !localSetting->orderAutoSortYn) m_sortedBy.reset();

    const TOrderBoardFilter filter = func_Filter(0);
    // Called for a whole redraw too, although the board statement does not use the result: it
    // renews the statement for rows read ahead when the filter has changed.
    const CacheWriter::TWhere& view = func_ViewWhere(filter);
    const auto table = whole ? DataUtils::func_DbSelect(boardStatement(func_OrderBoardWhere(filter)))
                             : m_pushed.func_Select(pushedOrdersStatement(nos, view));
    // Ends in the catch below, which logs it; endUpdate still follows.
    if (!table) throw std::runtime_error("the orders could not be read");

    const auto staff = loginStaff.snapshot();
    const TOrderRowContext context{staff->company.no, func_UpperLevelKind(staff->company.kindCode), true};
    // One writer and one time for the pass, so that times shown in different rows are measured
    // from the same moment.
    const TOrderRowWriter writer(*table, m_orderCols, context, Clock::now());

    std::optional<QList<TSortKey>> keys;
    if (localSetting->orderAutoSortYn) {
      // func_SortKeys may change the index it is given. Here the change stays in this copy;
      // proc_SetGridSort is the one that puts it into the setting.
      int sortIdx = localSetting->orderSortIdx;
      keys = OrderGridLook::func_SortKeys(m_orderCols, OrderGridLook::TOrderGridKind::Board, sortIdx,
                                          localSetting->orderDescSortYn);
    }
    // In a sorted board each changed row only moves to its place, one after
    // the other (a removed row leaves the order as it was).
    const bool placeRows = keys && !whole && m_sortedBy && *m_sortedBy == *keys;

    if (whole) {
      writer.writeAll(*grid, *table);
    } else {
      const QHash<qint32, int> recordOf = func_RecordsByNo(*table);
      const int completeField = table->fieldIndex(QStringLiteral("complete_status_code"));
      // For the numbers 7, 8 and 9: 7 is on the board but has no record, so its row goes; 8 is on
      // the board with complete status "P", so its row is rewritten; 9 has a record but no row, so
      // it is appended. A number with neither is passed over.
      for (const qint32 no : nos) {
        const auto record = recordOf.constFind(no);
        // The writer takes the record the table stands on, so the table must be moved before write
        // or append.
        if (record != recordOf.constEnd()) table->setRecNo(*record);
        // Looked up afresh for each number, because the removals and moves made for the earlier
        // ones shift the rows.
        const int found = func_RowOfOrder(no);
        int written = -1;
        if (found > 0 && (record == recordOf.constEnd() || table->value(completeField).asString() != QLatin1String("P"))) {
          proc_DeleteGridRow(grid, found);
        } else if (found > 0) {
          writer.write(*grid, found);
          written = found;
        } else if (record != recordOf.constEnd()) {
          writer.append(*grid);
          // The new row is looked up by number, as its position is needed to move it to its sorted
          // place.
          written = func_RowOfOrder(no);
        }
        if (placeRows && written > 0) func_PlaceRow(*grid, *keys, written);
      }
    }
    // Reached when the grid was refilled or was last sorted by other keys. One full sort after all
    // rows are written then replaces the single moves.
    if (keys && !placeRows) proc_SetGridSort(QStringLiteral("1"));
    // The manager's order stays current wherever its row went; once it has
    // left the board no other order becomes current.
    const int current = func_RowOfOrder(remembered);
    if (current > 0) {
      if (current != grid->currentRow()) grid->setCurrentRow(current);
    } else if (whole || nos.contains(remembered) || !grid->isDataRow(grid->currentRow())) {
      grid->clearCurrent();
    }
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_GetDbOrderSearch"), QString::fromUtf8(e.what()));
  }
  // Stands outside the try block so that it matches beginUpdate after a failure as well.
  grid->endUpdate();
}

// The flag "0" comes from a click on a header and also moves the sort mark there; "1" sorts again
// and leaves the mark alone.
void TMainOrderListF::proc_SetGridSort(const QString& AFlag) {
  try {
    ColumnGrid* grid = cg_orderList;
    const TOrderSummaryCols& c = m_orderCols;
    int sortIdx = localSetting->orderSortIdx;
    if (AFlag == QLatin1String("0")) OrderGridLook::proc_MarkSortHeader(*grid, sortIdx, palette().color(QPalette::WindowText));
    const int chosen = sortIdx;
    const QList<TSortKey> keys =
        OrderGridLook::func_SortKeys(c, OrderGridLook::TOrderGridKind::Board, sortIdx, localSetting->orderDescSortYn);
    // func_SortKeys may settle on another column than the one asked for. That column goes into the
    // shared setting so that later sorts start from it, but it is not saved as the user's choice.
    if (sortIdx != chosen) localSetting.edit([&](TLocalSettingDto& s) { s.orderSortIdx = sortIdx; });
    // The manager's order stays current wherever the sort puts it.
    const qint32 current = func_CurrentOrderNo(*grid, c);
    if (!keys.isEmpty()) grid->sortByKeys(keys);
    // Later pushed rows compare their keys with these: if equal, a changed row is moved to its
    // place, otherwise the whole board is sorted again.
    m_sortedBy = keys;
    const int row = func_RowOfOrder(current);
    if (row > 0 && row != grid->currentRow()) grid->setCurrentRow(row);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SetGridSort"), QString::fromUtf8(e.what()));
  }
}

void TMainOrderListF::proc_ViewOptionClick(int optionIndex, QCheckBox* box) {
  const auto option = TOrderViewOption(optionIndex);
  const bool on = box->isChecked();
  // The setting must change before the board is read again, since func_Filter takes "자사" and "공유"
  // from it and not from the boxes.
  localSetting.edit([&](TLocalSettingDto& s) { settingField(s, option) = on; });
  LocalSetting::proc_SaveOrderViewOption(qint32(loginStaff->no), option, on);
  // Switching the automatic sort leaves the rows as they stand; the next redraw or reload takes it
  // up.
  if (option == TOrderViewOption::AutoSort) return;
  if (option == TOrderViewOption::DescSort) {
    // The reverse order concerns the same orders, so a new sort will do without reading the cache.
    proc_SetGridSort(QStringLiteral("1"));
    return;
  }
  proc_GetDbOrderSearch(0);
}

void TMainOrderListF::ccbb_companiesChange() {
  // func_Filter reads the company from the tag, so it has to be renewed before the board is read.
  ccbb_companies->setTag(func_TextToInt(ccbb_companies->columnText(ccbb_companies->itemIndex(), 0)));
  proc_GetDbOrderSearch(0);
  cg_orderList->setFocus();
}

void TMainOrderListF::btn_order_searchClick() { proc_GetOrderSearch(); }

// Keeps the conditions built for the last filter, so a run of pushed orders under one view does
// not build them again. The reference returned holds only until a call with a different filter.
const CacheWriter::TWhere& TMainOrderListF::func_ViewWhere(const TOrderBoardFilter& filter) {
  // The push link reads the next pushed rows ahead with them.
  if (!m_viewWhere || m_viewWhere->first != filter) {
    m_viewWhere.emplace(filter, func_OrderBoardViewWhere(filter));
    // The closure gets its own copy of the conditions, because the next change of the filter
    // replaces the ones held here.
    m_pushed.proc_SetReadAheadStatement(
        [view = m_viewWhere->second](const QList<qint32>& ids) { return pushedOrdersStatement(ids, view); });
  }
  return m_viewWhere->second;
}

// Hands out a copy, so the caller can go through the numbers without holding the lock.
TArgOfInteger TMainOrderListF::func_PushedDuringReload() const {
  std::lock_guard<std::mutex> lock(m_pushedDuringReload->mutex);
  return m_pushedDuringReload->nos;
}

// Gathers on the main thread all that the worker needs, as the worker may not touch the widgets.
// It is made a second time when the answer arrives, and the two are compared.
TMainOrderListF::TReloadPlan TMainOrderListF::func_ReloadPlan() {
  TReloadPlan plan;
  plan.filter = func_Filter(0);
  plan.where = func_OrderBoardWhere(plan.filter);
  plan.cols = m_orderCols;
  plan.colCount = cg_orderList->colCount();
  const auto staff = loginStaff.snapshot();
  plan.companyNo = staff->company.no;
  plan.upperLevel = func_UpperLevelKind(staff->company.kindCode);
  // Without the automatic sort the plan has no keys, and the rows stay in number order.
  if (localSetting->orderAutoSortYn) {
    int sortIdx = localSetting->orderSortIdx;
    plan.keys = OrderGridLook::func_SortKeys(m_orderCols, OrderGridLook::TOrderGridKind::Board, sortIdx,
                                             localSetting->orderDescSortYn);
  }
  return plan;
}

// Uses no window state, so it can run on a worker or ahead of the window. The numbers to keep come
// through a function rather than a list, so that orders pushed while the request is out are still
// seen when the answer is saved.
TBoardOrdersLoad func_LoadBoardOrders(const TOrderSearchRequest& request, const std::function<TArgOfInteger()>& keep) {
  TBoardOrdersLoad load;
  TOrderSearchResponse response;
  OrderService::proc_GetRestOrderSearchForCache(request, response);
  load.header = response.header;
  if (ServiceFrame::func_IsOk(load.header))
    load.saved = OrderService::proc_SaveDbOrderSearch(response.body.list, OrderService::TOrderSave::ReplaceAll, keep);
  // The answer's orders go here, before the board's rows are read.
  return load;
}

// Read a slice of orders at a time, by number, so that the cache's lock is
// let go between slices and the main thread's reads (the windows shown
// beside the board at a login) pass; sorted with the automatic sort.
std::optional<TGridRowBlock> TMainOrderListF::func_LayOut(const TReloadPlan& plan) {
  constexpr int slice = 500;
  const TOrderRowContext context{plan.companyNo, plan.upperLevel, true};
  // Taken once, so that the rows of the first and the last slice are measured from the same
  // moment.
  const QDateTime now = Clock::now();
  TGridRowBlock rows(plan.colCount, 0);
  // The lowest possible value, so that the first slice starts from the lowest order number.
  qint64 after = std::numeric_limits<qint64>::min();
  for (;;) {
    TWhere where;
    where.greater(QStringLiteral("no"), after).all(plan.where);
    TDbStatement statement = boardStatement(where);
    // With 1,200 orders the slices hold 500, 500 and 200, and the short third one ends the loop.
    // With exactly 1,000 the third slice is empty and ends it instead.
    statement.sql += QStringLiteral(" limit %1").arg(slice);
    const auto table = DataUtils::func_DbSelect(statement);
    // No partial board is handed on: without a result proc_ApplyOrderSearch reads the rows from
    // the cache itself.
    if (!table) return std::nullopt;
    const int count = table->recordCount();
    if (count == 0) break;
    table->last();
    // The next slice starts above the last number seen and not at a row offset, so orders added or
    // removed between two slices do not make others appear twice or drop out.
    after = table->value(table->fieldIndex(QStringLiteral("no"))).asInteger();
    const TOrderRowWriter writer(*table, plan.cols, context, now);
    rows.append(writer.block(*table, plan.colCount));
    if (count < slice) break;
  }
  // Sorting waits for the complete block, since each slice is ordered by number only.
  if (plan.keys && !plan.keys->isEmpty()) rows.sortByKeys(*plan.keys);
  return rows;
}

void TMainOrderListF::proc_SetLoadedOrders(const TBoardOrdersLoad& load) {
  // Only a load that was saved and arrives before the first show is of use, as FormShow starts the
  // reload that takes it up.
  if (m_shown || !load.saved || !ServiceFrame::func_IsOk(load.header)) return;
  m_loadedOrders = load;
}

void TMainOrderListF::proc_GetOrderSearch() {
  // What the start-up load wrote is shown once; every later reload asks.
  std::optional<TBoardOrdersLoad> loaded = std::move(m_loadedOrders);
  // An optional that was moved from still counts as holding a value, so it is emptied here;
  // otherwise the next reload would find a load again.
  m_loadedOrders.reset();
  const TOrderSearchRequest request = func_OrderBoardSearchRequest();
  // Each reload gets a higher number. If reload 4 starts while 3 is out, the answer to 3 no longer
  // matches and is dropped.
  const quint64 serial = ++m_reloadSerial;
  m_reloadOut = true;
  {
    std::lock_guard<std::mutex> lock(m_pushedDuringReload->mutex);
    // The list starts empty for each reload, as orders pushed earlier were redrawn when they came.
    m_pushedDuringReload->nos.clear();
  }
  FTimeOut = 0;
  tm_progress->start();
  btn_order_search->setEnabled(false);
  // Made before the worker starts, to fix the view for which the rows are laid out.
  TReloadPlan plan = func_ReloadPlan();
  // The first function runs on the worker and captures no window pointer, only copies and the
  // shared list. The second one shows the result and therefore works with the widgets.
  ServiceWorker::proc_Run(
      this, {formName, "proc_GetOrderSearch"},
      [loaded, request, plan, pushed = m_pushedDuringReload] {
        TReload reload;
        // A start-up load stands in for the request, and its orders are already in the cache; only
        // the rows remain to be laid out.
        reload.load = loaded ? *loaded : func_LoadBoardOrders(request, [pushed] {
          std::lock_guard<std::mutex> lock(pushed->mutex);
          return pushed->nos;
        });
        if (reload.load.saved) reload.rows = func_LayOut(plan);
        return reload;
      },
      [this, serial, plan](TReload reload) {
        // The later reload still needs the flag, the list of pushed orders and the progress bar,
        // so an overtaken answer leaves all of them alone.
        if (serial != m_reloadSerial) return;
        // Cleared before the result is applied, so that the pushed orders redrawn there are not
        // noted as pushed during a reload again.
        m_reloadOut = false;
        proc_ApplyOrderSearch(reload, plan);
        {
          std::lock_guard<std::mutex> lock(m_pushedDuringReload->mutex);
          // Only now, because proc_ApplyOrderSearch reads the list to redraw those orders.
          m_pushedDuringReload->nos.clear();
        }
        btn_order_search->setEnabled(true);
        FTimeOut = 0;
        proc_SetProgressBusy(spb_progress, tm_progress, false);
      });
}

void TMainOrderListF::proc_ApplyOrderSearch(TReload& reload, const TReloadPlan& plan) {
  // A refused or failed reload leaves the cache as it was, and the board
  // shows what it holds.
  if (!ServiceFrame::func_IsOk(reload.load.header)) {
    proc_GetDbOrderSearch(0);
    proc_ShowAlert(errAlert, QStringLiteral("다시읽음"), func_ResultText(reload.load.header));
    return;
  }
  if (!reload.load.saved) {
    proc_GetDbOrderSearch(0);
    proc_ShowAlert(errAlert, QStringLiteral("다시읽음"), func_GetResultMessage(9999));
    return;
  }
  ColumnGrid* grid = cg_orderList;
  // The view as it is now, to be held against the one the rows were laid out for.
  const TReloadPlan now = func_ReloadPlan();
  // The view changed while the answer was out (filter, layout, sort): the
  // rows laid out for the old one are not the board's.
  if (!reload.rows || now.filter != plan.filter || now.colCount != plan.colCount || now.keys != plan.keys ||
      now.cols != plan.cols) {
    proc_GetDbOrderSearch(0);
    proc_GiveBackFreeMemory();
  } else {
    grid->beginUpdate();
    const qint32 remembered = func_CurrentOrderNo(*grid, m_orderCols);
    const int box = m_orderCols.checkbox;
    const int no = m_orderCols.no;
    // Ticks are remembered by order number, since the same order may stand in another row after
    // the reload. Both columns must be in the layout for that.
    QSet<QString> ticked;
    if (box >= 0 && no >= 0)
      for (int row = grid->firstDataRow(); row < grid->footerStart(); ++row)
        if (grid->checkBoxState(box, row)) ticked.insert(grid->cells(no, row));
    TGridRowBlock& rows = *reload.rows;
    if (!ticked.isEmpty())
      for (int row = 0; row < rows.rowCount(); ++row)
        if (ticked.contains(rows.cells(no, row)) && rows.hasCheckBox(box, row)) rows.addCheckBox(box, row, true);
    // Receives the replaced rows, so that they are freed on a worker and not here; it stays empty
    // when the grid is only cleared.
    std::vector<ColumnGrid::TRow> old;
    if (rows.rowCount() == 0)
      proc_ClearColumnGrid(grid);
    else
      old = grid->replaceDataRows(std::move(rows).take());
    proc_LetGoOnAWorker(std::move(old));
    // The new rows came sorted by these keys. Without the automatic sort this holds nothing, so
    // later pushed rows are not moved.
    m_sortedBy = plan.keys;
    const int current = func_RowOfOrder(remembered);
    if (current > 0) grid->setCurrentRow(current);
    grid->endUpdate();
    // Orders pushed while the answer was out are newer than the rows read
    // back: their rows are read again at the next frame.
    for (const qint32 pushed : func_PushedDuringReload()) proc_GetDbOrderSearch(pushed);
  }
  // Also called when the rows were read from the cache because the view had changed, but not after
  // a refused or failed reload, which returns earlier.
  if (onTodayTotalCount) onTodayTotalCount();
}

void TMainOrderListF::tm_viewPickupMinutesTimer() {
  OrderGridLook::proc_RefreshMinutesTick(*tm_viewPickupMinutes, *cg_orderList, m_orderCols);
}

// FTimeOut is the running count, set back to 0 when a reload starts and again when its answer has
// been shown.
void TMainOrderListF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress, progressLimit); }

// ---------------------------------------------------------------------------
// Colours, hint, highlight, header sort and layout menu

void TMainOrderListF::proc_InstallGridLook() {
  // The handlers look at m_orderCols at the time of each call, so a changed layout takes effect
  // without installing them again.
  cg_orderList->setCellColorHandler([this](int col, int row, TCellColor& color) {
    OrderGridLook::proc_BoardCellColor(*cg_orderList, m_orderCols, col, row, color);
  });
  cg_orderList->setHintHandler(
      [this](int col, int row) { return OrderGridLook::func_BoardHint(*cg_orderList, m_orderCols, col, row); });
  // Only row 0, the header, sorts; clicks on other rows are not handled here.
  connect(cg_orderList, &ColumnGrid::clickCell, this, [this](int row, int col) {
    if (row == 0) proc_HeaderClick(col);
  });
  TGridLayoutMenu menu;
  menu.grid = cg_orderList;
  menu.menu = pm_SetGrid;
  menu.toast = lb_Toast;
  menu.errAlert = errAlert;
  menu.gridNo = boardCode;
  menu.listName = QStringLiteral("orderList");
  menu.notice = QStringLiteral("변경된 정보가 있습니다. 여기를 클릭하거나 오른쪽 마우스 클릭 후 사용자 설정 저장하세요.");
  menu.clickToSave = true;
  // The new column positions must be loaded before the rows are written, or the values would go to
  // the columns of the old layout.
  menu.afterChange = [this] {
    proc_SetUIGrid();
    proc_GetDbOrderSearch(0);
  };
  GridLayoutMenu::proc_Install(menu);
}

void TMainOrderListF::proc_HeaderClick(int col) {
  try {
    if (col < 0) return;
    // The shared setting has to hold the column first, as proc_SetGridSort reads it from there.
    // Saving it as well lets the next first show start with the same sort.
    localSetting.edit([&](TLocalSettingDto& s) { s.orderSortIdx = col; });
    LocalSetting::proc_SaveOrderSortIdx(boardCode, col);
    proc_SetGridSort(QStringLiteral("0"));
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("cg_orderListClickCell"), QString::fromUtf8(e.what()));
  }
}

void TMainOrderListF::proc_MarkRiderOrders(qint32 rider, const QStringList& statuses) {
  OrderGridLook::proc_GridRiderColor(*cg_orderList, m_orderCols, rider, statuses, func_BgrColor(0x00FFFF));
}

// Marks orders that match the given one in the named column. An empty name means the column the
// board is sorted by at the moment.
void TMainOrderListF::proc_GridOrderColor(const QString& AColName, qint32 ANo) {
  try {
    QString name = AColName;
    if (name.isEmpty()) name = cg_orderList->columnName(localSetting->orderSortIdx);
    OrderGridLook::proc_GridOrderColor(*cg_orderList, m_orderCols, name, ANo,
                                       {"CO", "DO", "DA", "DC", "DB", "DP"}, func_BgrColor(0x00FFFF));
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_GridOrderColor"), QString::fromUtf8(e.what()));
  }
}
