/*
 * Keeps a docked grid of one rider's orders in step with the local cache and the pushes. The rider
 * number lives in the tag of pnl_orderList: proc_GetOrderList sets it, asks the server, stores the
 * answer in the cache and goes on to proc_GetDbOrderList, where pushes also enter. From there
 * m_pushed separates a refill now from a row refresh later, and both end in proc_ShowDbOrders,
 * which reads the cache and writes the grid. proc_SetUIGrid has to load the column positions into
 * m_orderCols before rows are written or clicks are read; the first show does that.
 */
#include "ui/orderdesk/MainStaffOrderListFrm.h"

#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/BusinessDay.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "dto/OrderDto.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/OrderGridLook.h"
#include "ui/orderdesk/PickupDelayDtFrm.h"
#include "ui/orderdesk/OrderRowWriter.h"
#include "ui/orderdesk/OrderRights.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

constexpr int panelCode = 7011;
// Counted in ticks of tm_progress, which fires every 500 ms, so 30 ticks are 15 seconds.
constexpr int progressLimit = 30;
// The server request, the local conditions, the row marking and the click's lookup of the rider
// share this list, so a code added here changes all four. proc_ShowDbOrders spells out a longer
// list of its own when it takes rows out.
const TArgOfString riderCodes{"DA", "DC", "DB", "DP"};

bool oneOf(const QString& code, const TArgOfString& codes) { return codes.contains(code); }

// The catch blocks end here, because an exception must not leave a handler that Qt's event loop
// called.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TMainStaffOrderListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

// The panel's conditions: the rider's orders of the board's window in the
// rider's statuses.
CacheWriter::TWhere riderOrdersWhere(qint32 staffNo, const QPair<QString, QString>& window) {
  CacheWriter::TWhere where;
  where.between(QStringLiteral("request_dt"), window.first, window.second)
      .equals(QStringLiteral("staff_no"), staffNo)
      .in(QStringLiteral("process_status_code"), riderCodes);
  return where;
}

// The pushed orders `nos` among them (none: all of them).
TDbStatement riderOrdersStatement(CacheWriter::TWhere where, const QList<qint32>& nos) {
  // The conditions come in by value, so narrowing them to some order numbers leaves the cached
  // ones in m_viewWhere as they were.
  if (!nos.isEmpty()) where.in(QStringLiteral("no"), nos);
  return CacheWriter::func_Select(QStringLiteral("t_order"), {}, where, QStringLiteral("no"));
}

}  // namespace

TOrderSearchRequest func_StaffOrderSearchRequest(qint32 staffNo) {
  TOrderSearchRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
  auto& p = request.body;
  p.page = 0;
  p.size = 99;
  // The pairs are hours back and ahead, the first for the time before 06:00. On the 10th at 05:00
  // the range runs from the 8th to the 10th, at 07:00 from the 7th to the 11th.
  const auto window = BusinessDay::func_Window({48, 0}, {72, 24});
  p.searchFromDt = window.first;
  p.searchToDt = window.second;
  p.completeStatusCodes = {QStringLiteral("P")};
  p.processStatusCodes = riderCodes;
  p.assignStaffNo = staffNo;
  return request;
}

TMainStaffOrderListF::TMainStaffOrderListF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("기사 접수 목록"));
  setTag(panelCode);

  pnl_orderList = new QWidget(this);
  pnl_orderList->setObjectName(QStringLiteral("pnl_orderList"));
  proc_SetFormTag(pnl_orderList, 0);
  lb_Toast = new QLabel(pnl_orderList);
  lb_Toast->setObjectName(QStringLiteral("lb_Toast"));
  lb_Toast->hide();
  spb_progress = new QProgressBar(pnl_orderList);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->hide();
  cg_orderList = OrderGridLook::func_NewOrderGrid(pnl_orderList);
  auto* inner = new QVBoxLayout(pnl_orderList);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  inner->addWidget(lb_Toast);
  inner->addWidget(spb_progress);
  inner->addWidget(cg_orderList, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pnl_orderList);

  pm_SetGrid = new QMenu(this);
  pm_SetGrid->setObjectName(QStringLiteral("pm_SetGrid"));
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(500);
  tm_viewPickupMinutes = new QTimer(this);
  tm_viewPickupMinutes->setObjectName(QStringLiteral("tm_viewPickupMinutes"));
  tm_viewPickupMinutes->setInterval(5000);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  // FormCreate
  proc_ClearColumnGrid(cg_orderList);
  cg_orderList->setRowCount(2);
  cg_orderList->setTag(0);
  FTimeOut = 0;

  // Runs at paint time and reads the column positions and the company then, so a newly loaded
  // layout needs no new handler.
  cg_orderList->setCellColorHandler([this](int col, int row, TCellColor& color) {
    OrderGridLook::proc_PanelCellColor(*cg_orderList, m_orderCols, loginCompany->no, col, row, color);
  });
  connect(cg_orderList, &ColumnGrid::clickCell, this, [this](int row, int col) { cg_orderListClickCell(row, col); });
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  m_orderTurn.setShow(nullptr, {}, [this](bool on) { proc_SetRequestBusy(FTimeOut, spb_progress, tm_progress, on); });
  connect(tm_viewPickupMinutes, &QTimer::timeout, this, [this] { tm_viewPickupMinutesTimer(); });
  TGridLayoutMenu menu;
  menu.grid = cg_orderList;
  menu.menu = pm_SetGrid;
  menu.toast = lb_Toast;
  menu.errAlert = errAlert;
  menu.gridNo = panelCode;
  menu.listName = QStringLiteral("orderList");
  menu.notice = QStringLiteral("변경된 정보가 있습니다. 사용자 설정 저장하세요.");
  // A changed layout moves the columns, so the positions are loaded again before rows are fetched.
  // With no rider shown the number is 0 and proc_GetOrderList sends nothing.
  menu.afterChange = [this] {
    proc_SetUIGrid();
    proc_GetOrderList(shownStaff());
  };
  GridLayoutMenu::proc_Install(menu);
  m_pushed.proc_Setup(
      this, [this](const QList<qint32>& nos) { proc_ShowDbOrders(nos); }, [this] { proc_ShowDbOrders({}); },
      cg_orderList);
  m_pushed.proc_SetReadAhead(PushTargets::func_ReadAheadKey<IStaffOrderListPush>());
}

qint32 TMainStaffOrderListF::shownStaff() const { return func_FormTag(pnl_orderList); }

// Later shows, for example after the panel was hidden, keep the rider, the rows and the sort
// column, since FormShow runs on the first one only.
void TMainStaffOrderListF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  FormShow();
}

// The saved sort column is read last because the call is also given viewPickupTime, a position
// that proc_SetUIGrid has only just loaded.
void TMainStaffOrderListF::FormShow() {
  setTag(panelCode);
  proc_Init();
  proc_SetUIGrid();
  FnOrderSortIdx = LocalSetting::func_GetOrderSortIdx(panelCode, m_orderCols.viewPickupTime);
}

void TMainStaffOrderListF::proc_Init() {
  try {
    lb_Toast->clear();
    lb_Toast->hide();
    proc_SetFormTag(pnl_orderList, 0);
    cg_orderList->setTag(0);
    tm_viewPickupMinutes->start();
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TMainStaffOrderListF::proc_SetUIGrid() {
  try {
    if (!OrderGridLook::func_LoadOrderGrid(*cg_orderList, m_orderCols, panelCode)) return;
    // Not registered on this panel.
    m_orderCols.cookStatusCode = -1;
    m_orderCols.viewCookStatusCode = -1;
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

// Callers take a result above 0 as found, row 0 being the header. Sorting, placing and deleting
// move rows, so look the row up again rather than keep its number.
int TMainStaffOrderListF::func_RowOfOrder(qint32 no) const { return func_OrderRow(*cg_orderList, m_orderCols, no); }

// A whole refill is asked for with ANo 0 and is dropped when another rider has been chosen
// meanwhile, which also covers a late server answer. When func_Note answers false nothing is drawn
// here; the callbacks given to m_pushed in the constructor do it later.
void TMainStaffOrderListF::proc_GetDbOrderList(int ANo, int AStaffNo) {
  // The rider's whole list at once while the panel is seen.
  if (ANo <= 0 && shownStaff() != AStaffNo) return;
  // Every pushed order is noted, whatever rider it has, so that the push link
  // reads the panel's rows ahead: the frame's read keeps the shown rider's,
  // and one the panel shows that left him leaves it.
  if (m_pushed.func_Note(ANo)) proc_ShowDbOrders({});
}

// Compares each number in nos with what the cache returned. Say 5 and 7 are shown and 7 and 9 are
// read for nos 5, 7, 9: row 5 is deleted, row 7 rewritten and 9 appended.
void TMainStaffOrderListF::proc_ShowDbOrders(const QList<qint32>& nos) {
  const bool whole = nos.isEmpty();
  if (whole) m_pushed.proc_Drop();
  const qint32 staffNo = shownStaff();
  ColumnGrid* grid = cg_orderList;
  grid->beginUpdate();
  try {
    if (whole) proc_ClearColumnGrid(grid);
    // Without auto sort new rows simply go to the end, so an earlier order of the rows can no
    // longer be relied on.
    if (whole || !localSetting->orderAutoSortYn) m_sortedBy.reset();
    const qint32 remembered = func_CurrentOrderNo(*grid, m_orderCols);

    // The conditions are built once while the rider and the window stay; the
    // push link reads the next pushed rows ahead with them.
    const auto window = func_OrderBoardWindow();
    if (!m_viewWhere || m_viewWhere->staffNo != staffNo || m_viewWhere->window != window) {
      m_viewWhere.emplace(TViewWhere{staffNo, window, riderOrdersWhere(staffNo, window)});
      m_pushed.proc_SetReadAheadStatement(
          [view = m_viewWhere->where](const QList<qint32>& ids) { return riderOrdersStatement(view, ids); });
    }
    const TDbStatement statement = riderOrdersStatement(m_viewWhere->where, nos);
    const auto table = whole ? DataUtils::func_DbSelect(statement) : m_pushed.func_Select(statement);
    if (!table) throw std::runtime_error("the orders could not be read");

    const auto staff = loginStaff.snapshot();
    const TOrderRowContext context{staff->company.no, func_UpperLevelKind(staff->company.kindCode), false};
    const TOrderRowWriter writer(*table, m_orderCols, context, Clock::now());

    std::optional<QList<TSortKey>> keys;
    if (localSetting->orderAutoSortYn) {
      // A local copy is passed, so working out the keys here leaves the chosen sort column alone;
      // proc_SetGridSort is the one that stores it.
      int sortIdx = FnOrderSortIdx;
      keys = OrderGridLook::func_SortKeys(m_orderCols, OrderGridLook::TOrderGridKind::Panel, sortIdx,
                                          localSetting->orderDescSortYn);
    }
    // A single row can be put in place only while the others are in order by exactly these keys.
    // If the column or direction has changed since, the rows are written where they stand and
    // proc_SetGridSort sorts the grid once after the loop.
    const bool placeRows = keys && !whole && m_sortedBy && *m_sortedBy == *keys;
    bool written = whole;       // a row was written: the order is to be kept
    bool takenOut = false;      // a row left by its status: the manager's row again
    QList<qint32> gone;
    if (whole) {
      writer.writeAll(*grid, *table);
    } else {
      const QHash<qint32, int> recordOf = func_RecordsByNo(*table);
      for (const qint32 no : nos) {
        const auto record = recordOf.constFind(no);
        const int found = func_RowOfOrder(no);
        if (record == recordOf.constEnd()) {
          if (found > 0) proc_DeleteGridRow(grid, found);
          continue;
        }
        // The writer takes its values from the table's current record, so the record has to be
        // chosen before the status check and the write.
        table->setRecNo(*record);
        // complete_status_code is not among the query's conditions, so an order can be read
        // although it is no longer "P". If it has a row, the row goes.
        if (found > 0 && (table->asString(QStringLiteral("complete_status_code")) != QLatin1String("P") ||
                          !oneOf(table->asString(QStringLiteral("process_status_code")),
                                 {"DO", "CO", "DA", "DC", "DB", "DP"}))) {
          proc_DeleteGridRow(grid, found);
          gone << no;
          takenOut = true;
          continue;
        }
        if (found > 0)
          writer.write(*grid, found);
        else
          writer.append(*grid);
        written = true;
        if (placeRows) {
          const int row = func_RowOfOrder(no);
          if (row > 0) func_PlaceRow(*grid, *keys, row);
        }
      }
    }
    if (written && keys && !placeRows) proc_SetGridSort();
    // Sorting and deleting can leave another order under the current row. The remembered order is
    // made current again, unless it is itself one of those taken out by status.
    if (remembered > 0 && ((written && keys) || (takenOut && !gone.contains(remembered)))) {
      const int current = func_RowOfOrder(remembered);
      if (current > 0) grid->setCurrentRow(current);
    }
  } catch (const std::exception& e) {
    report("proc_GetDbOrderList", e);
  }
  // Stands after the catch so that a failed read still ends the update begun above.
  grid->endUpdate();
}

// Sorts the whole grid by the chosen column and records the keys in m_sortedBy, which lets
// proc_ShowDbOrders place later pushed rows one at a time.
void TMainStaffOrderListF::proc_SetGridSort() {
  try {
    ColumnGrid* grid = cg_orderList;
    int sortIdx = FnOrderSortIdx;
    const QList<TSortKey> keys = OrderGridLook::func_SortKeys(m_orderCols, OrderGridLook::TOrderGridKind::Panel,
                                                              sortIdx, localSetting->orderDescSortYn);
    // The mark is looked up with the field as it was chosen; the next line replaces the field with
    // sortIdx, so the two must stay in this order.
    const int mark = OrderGridLook::func_SortMarkColumn(m_orderCols, OrderGridLook::TOrderGridKind::Panel, FnOrderSortIdx);
    FnOrderSortIdx = sortIdx;
    OrderGridLook::proc_MarkSortHeader(*grid, mark, palette().color(QPalette::WindowText));
    // The chosen order stays current wherever the sort puts it.
    const qint32 current = func_CurrentOrderNo(*grid, m_orderCols);
    if (!keys.isEmpty()) grid->sortByKeys(keys);
    m_sortedBy = keys;
    const int row = func_RowOfOrder(current);
    if (row > 0 && row != grid->currentRow()) grid->setCurrentRow(row);
  } catch (const std::exception& e) {
    report("proc_SetGridSort", e);
  }
}

void TMainStaffOrderListF::proc_GridOrderColor(const QString& AColName, qint32 ANo) {
  try {
    if (AColName.isEmpty()) return;
    OrderGridLook::proc_GridOrderColor(*cg_orderList, m_orderCols, AColName, ANo, riderCodes, QColor(255, 255, 0));
  } catch (const std::exception& e) {
    report("proc_GridOrderColor", e);
  }
}

// A click on the header sorts; a click on an order marks related orders here and on the board,
// centres the map and, in the pickup time column, opens the pickup delay form.
void TMainStaffOrderListF::cg_orderListClickCell(int ARow, int ACol) {
  try {
    ColumnGrid* grid = cg_orderList;
    const TOrderSummaryCols& c = m_orderCols;
    if (ARow == 0) {
      FnOrderSortIdx = ACol;
      LocalSetting::proc_SaveOrderSortIdx(panelCode, ACol);
      proc_SetGridSort();
      return;
    }
    if (!grid->isDataRow(ARow) || c.no < 0) return;
    const qint32 no = func_TextToInt(grid->cells(c.no, ARow));
    if (no == 0) {
      // A row without an order number has nothing to mark or locate; its three coloured cells just
      // lose their colour.
      for (const int marked : {c.viewAssignName, c.viewAssignExpiredTime, c.viewPickupName})
        if (marked >= 0) grid->setColorsTo(marked, ARow, QColor());
      return;
    }
    const QString colName = grid->columnName(ACol);
    if (auto* board = func_FindForm<TMainOrderListF>())
      board->proc_GridOrderColor(colName, no);
    proc_GridOrderColor(colName, no);

    auto text = [&](int col) { return col >= 0 ? grid->cells(col, ARow) : QString(); };
    // An empty or differently written time throws, and the catch logs it. The marks above are
    // already set by then, but the map stays put and no form opens.
    const QDateTime pickup =
        QDateTime::fromString(text(c.pickupDelayDt), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!pickup.isValid()) throw std::runtime_error("the pickup time is not a time");
    // The rider counts only in the panel's own statuses; otherwise rider is 0 and a click on his
    // name leaves the map alone.
    const qint32 rider =
        oneOf(text(c.processStatusCode), riderCodes) ? func_TextToInt(text(c.staffNo)) : 0;
    if (IMapControl* map = func_MapControl()) {
      TPointDto point;
      if (ACol == c.viewAssignName) {
        if (rider > 0) point = func_StaffPoint(rider);
      } else if (ACol == c.pickupName) {
        point = {text(c.pickupLng).toDouble(), text(c.pickupLat).toDouble()};
      } else {
        point = {text(c.deliveryLng).toDouble(), text(c.deliveryLat).toDouble()};
      }
      // An empty coordinate cell converts to 0, so an order or rider without a position does not
      // move the map.
      if (point.lng > 0 && point.lat > 0) map->proc_SetCenter(point);
    }
    if (ACol == c.viewPickupTime && ACol >= 0)
      proc_OpenPickupDelayDt(this, no, text(c.processStatusCode).trimmed(), func_TextToInt(text(c.companyNo)),
                             func_TextToInt(text(c.quarterNo)), text(c.pickupDelayDt));
  } catch (const std::exception& e) {
    report("cg_orderListClickCell", e);
  }
}

// The tag changes before the request goes out, so the panel already belongs to the new rider while
// the answer is awaited. Rider 0 drops a running request and sends nothing. The old rows stay
// until the refill, which comes only if the answer is good and was saved.
void TMainStaffOrderListF::proc_GetOrderList(qint32 AStaffNo) {
  try {
    // The same rider's reload already out answers this one too.
    if (m_orderTurn.out() && AStaffNo == shownStaff()) return;
    proc_SetFormTag(pnl_orderList, AStaffNo);
    if (AStaffNo == 0) return m_orderTurn.reset();
    const TOrderSearchRequest request = func_StaffOrderSearchRequest(AStaffNo);
    proc_SendTurn(this, m_orderTurn, {formName, "proc_GetOrderList"}, request, OrderService::proc_GetRestOrderSearch,
                  [this, AStaffNo](const TOrderSearchResponse& response) {
                    try {
                      if (ServiceFrame::func_IsOk(response.header) &&
                          OrderService::proc_SaveDbOrderSearch(response.body.list, OrderService::TOrderSave::Add))
                        proc_GetDbOrderList(0, AStaffNo);
                    } catch (const std::exception& e) {
                      report("proc_GetOrderList", e);
                    }
                  });
  } catch (const std::exception& e) {
    report("proc_GetOrderList", e);
  }
}

void TMainStaffOrderListF::tm_viewPickupMinutesTimer() {
  OrderGridLook::proc_RefreshMinutesTick(*tm_viewPickupMinutes, *cg_orderList, m_orderCols);
}

void TMainStaffOrderListF::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress, progressLimit); }
