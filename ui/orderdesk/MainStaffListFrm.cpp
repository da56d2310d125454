/*
 * Fills and drives the rider list of the order desk: the company chosen in the search box decides
 * whose riders are asked of the server, and the grid is drawn from the local cache. The choice is
 * kept as the search box's tag, which the server request, the cache filter and the share-box
 * checks all read, so it has to be set before any of them runs. A server search runs on a worker,
 * replaces the cached riders of its scope and then has the list read again from the cache. Option
 * clicks skip the server: they store the option and refill from the cache. Clicking a rider passes
 * it on to the order board's marks, the rider's own order list and the map; a double click starts
 * the board's dispatch.
 */
#include "ui/orderdesk/MainStaffListFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <mutex>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/StaffLabels.h"
#include "dto/OrderDto.h"
#include "dto/StaffDto.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "services/StaffService.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/controls/GridImages.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/common/controls/CellKinds.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/OrderGridLook.h"
#include "ui/orderdesk/OrderRights.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/SearchEdit.h"

using CacheWriter::TWhere;
using LocalSetting::TStaffListOption;

namespace {

const QColor notConnectedGrey(239, 239, 239);

// Expects a UTF-8 message in the exception; the routine name is a plain literal, and some callers
// pass the name of the grid event or public entry point instead of the function that failed.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TMainStaffListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

}  // namespace

// ---------------------------------------------------------------------------
// Query, request and map text

TStaffSearchRequest func_MainStaffSearchRequest(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo) {
  TStaffSearchRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_SEARCH_REQUEST");
  TStaffSearchParams& p = request.body;
  p.page = 0;
  p.size = 999;
  p.statusCodes = {QStringLiteral("Y")};
  p.roles = {QStringLiteral("D")};
  // An upper level company sends its choice unchanged, even 0, and never asks for shared riders. A
  // lower level one falls back to itself on 0 and asks for shared riders only of another company.
  // With own company 7: chosen 9 gives companyNo 9 and shareYn true, chosen 7 gives 7 and false,
  // chosen 0 gives 7 and false.
  if (func_UpperLevelKind(kindCode)) {
    p.companyNo = chosenCompanyNo;
    p.shareYn = false;
  } else if (chosenCompanyNo != 0) {
    p.companyNo = chosenCompanyNo;
    p.shareYn = chosenCompanyNo != loginCompanyNo;
  } else {
    p.companyNo = loginCompanyNo;
    p.shareYn = false;
  }
  return request;
}

// ---------------------------------------------------------------------------
// Window

TMainStaffListF::TMainStaffListF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("메인 직원 목록"));
  // The controls must exist before proc_SetUIGrid below, which lays columns out on cg_staffList.
  buildControls();
  // FormCreate
  setTag(panelCode);
  proc_SetUIGrid();
  proc_SetupPushedRiders(this, [this](const QList<qint32>& nos) { proc_ShowDbRiders(nos); });
  m_pushed.proc_SetReadAhead(PushTargets::func_ReadAheadKey<IStaffListPush>(int(TStaffList::MainStaffList)));
}

void TMainStaffListF::buildControls() {
  QVBoxLayout* options = nullptr;
  AdvPanel2 = func_BuildRiderListControls(
      this, "AdvPanel2", panelCode, 26,
      [this] {
        // The columns are rebuilt first, then the rows are read again to fill the new layout.
        proc_SetUIGrid();
        proc_GetDbStaffSearch(0);
      },
      &options);
  cg_staffList->setHeaderHeight(30);
  se_companies = new SearchEdit(AdvPanel2);
  se_companies->setObjectName(QStringLiteral("se_companies"));
  se_companies->setEmptyText(QStringLiteral("업체 검색"));
  // Needed for eventFilter to see the Enter key before the search box handles it.
  se_companies->installEventFilter(this);
  options->addWidget(se_companies);

  // Busy while the company's riders are asked for.
  proc_NewBusyIndicator(this, spb_progress, tm_progress);
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress, 30); });

  proc_StackRiderList(this, {AdvPanel2, spb_progress});
  proc_ConnectRiderList(this);
  connect(se_companies, &SearchEdit::searchButtonClicked, this, [this] { se_companiesSearchButtonClick(); });
  // Picking an item loads at once through the same handler as the button, so the index it passes
  // is not needed: the handler reads the box's current item.
  connect(se_companies, &SearchEdit::itemChosen, this, [this](int) { se_companiesSearchButtonClick(); });
  connect(cg_staffList, &ColumnGrid::dblClickCell, this,
          [this](int row, int col) { cg_staffListDblClickCell(row, col); });
  // The hint shows the cell's whole text, which helps where a column is too narrow for it; rows
  // that hold no data give an empty hint.
  cg_staffList->setHintHandler([this](int col, int row) {
    return cg_staffList->isDataRow(row) ? cg_staffList->cells(col, row) : QString();
  });
}

bool TMainStaffListF::eventFilter(QObject* watched, QEvent* event) {
  // Return and the keypad's Enter both arrive as 13. Returning true consumes the key, so the
  // search box itself never receives it; other keys pass through.
  if (watched == se_companies && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      se_companiesKeyDown(13);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TMainStaffListF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The set-up runs on the first show only. Later shows keep the chosen company, the options and
  // the rows.
  if (m_shown) return;
  m_shown = true;
  FormShow();
}

void TMainStaffListF::FormShow() { proc_Init(); }

void TMainStaffListF::proc_SetUIGrid() {
  try {
    // Cleared before the columns change, so that the next fill does not take the rows to be in
    // order already.
    m_list.sorted = false;
    func_SetRiderGrid(cg_staffList, panelCode, m_staffCols);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

void TMainStaffListF::proc_Init() {
  try {
    lb_Toast->clear();
    lb_Toast->hide();
    cg_staffList->setTag(0);
    for (QCheckBox* box : {cb_viewConnectedStaff, cb_viewShareStaff}) {
      // With its signals blocked, resetting the box runs no handler connected to them.
      const QSignalBlocker blocker(box);
      box->setChecked(false);
    }

    // The options come first, so the riders loaded by the company choice
    // below already follow them.
    proc_LoadRiderOptions(panelCode, func_RiderOptionBoxes());

    const auto staff = loginStaff.snapshot();
    const qint32 own = staff->company.no;
    try {
      if (func_UpperLevelKind(staff->company.kindCode)) {
        cb_viewShareStaff->hide();
        cb_viewOrderAssignShareStaff->hide();
        // An upper level company starts on the first entry of its list, a lower level one on its
        // own company. If that company is not found the index is negative, and the search call
        // below returns without sending a request.
        CompanyService::proc_SetDbCompanySearchEdit(se_companies, 0, false, own, true);
        se_companies->setItemIndex(0);
      } else {
        CompanyService::proc_SetDbCompanySearchEdit(se_companies, own, true, 0, false);
        se_companies->setItemIndex(se_companies->findCategory(own));
      }
      // Called directly so that the initial choice takes the same path as a user's: tag, share
      // boxes, then the server request.
      se_companiesSearchButtonClick();
    } catch (...) {
      // A failed company choice leaves the list as it is.
    }
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TMainStaffListF::se_companiesSearchButtonClick() {
  try {
    const int index = se_companies->itemIndex();
    if (index < 0) return;
    // The first caption of an item holds the company number. A 0 is accepted for an upper level
    // company only; for a lower level one the handler stops here and the previous choice stays in
    // the tag.
    const qint32 n = func_TextToInt(se_companies->itemCaptions(index).value(0));
    const auto staff = loginStaff.snapshot();
    const bool upper = func_UpperLevelKind(staff->company.kindCode);
    if (!upper && n == 0) return;
    // Must precede proc_GetStaffSearch, which takes the company from the tag and not from the
    // selected item.
    se_companies->setTag(n);
    const bool own = n == staff->company.no;
    const auto setting = localSetting.snapshot();
    const std::pair<QCheckBox*, bool> shareBoxes[] = {{cb_viewShareStaff, setting->viewMainShareStaffYn},
                                                      {cb_viewOrderAssignShareStaff,
                                                       setting->viewMainOrderAssignShareStaffYn}};
    for (const auto& [box, stored] : shareBoxes) {
      const QSignalBlocker blocker(box);
      // For another company the box is cleared and hidden, but the stored setting is not touched,
      // so going back to the own company restores the tick.
      box->setChecked(own && stored);
      box->setVisible(own);
    }
    proc_GetStaffSearch();
  } catch (...) {
  }
}

// Enter with no item selected goes back to the last company chosen, found by the tag, and loads it
// again. With an item selected, or when the tag's company is not in the list, nothing happens.
void TMainStaffListF::se_companiesKeyDown(int key) {
  if (key != 13 || se_companies->itemIndex() >= 0) return;
  const int index = se_companies->findCategory(se_companies->tag());
  if (index < 0) return;
  se_companies->setItemIndex(index);
  se_companiesSearchButtonClick();
}

// No request carries serial 0, so a worker that has not yet passed its serial check writes nothing
// once the window is gone. The worker holds its own copy of the pointer and can still read the
// value then.
TMainStaffListF::~TMainStaffListF() { m_latestSearch->store(0); }

void TMainStaffListF::proc_GetStaffSearch() {
  const auto staff = loginStaff.snapshot();
  const QString kind = staff->company.kindCode;
  const qint32 own = staff->company.no;
  const qint32 chosen = se_companies->tag();
  const TStaffSearchRequest request = func_MainStaffSearchRequest(kind, own, chosen);
  // The orders shown there belong to a rider of the list about to be replaced.
  if (auto* riderOrders = func_FindForm<TMainStaffOrderListF>())
    proc_ClearColumnGrid(riderOrders->cg_orderList);
  // On a worker: the board, the pushes and the clocks run on while the
  // options wait for the answer.
  const quint64 serial = ++m_searchSerial;
  // Two copies of the serial are kept: m_searchSerial is compared on the window's side, this
  // atomic one on the worker.
  m_latestSearch->store(serial);
  AdvPanel2->setEnabled(false);
  FTimeOut = 0;
  tm_progress->start();
  // The answer is read and stored on the worker (a large company's riders
  // would hold the board for seconds); only the latest request's answer is
  // stored, one at a time, so a slow older answer never overwrites a newer.
  struct TStored {
    TStaffSearchResponse response;
    bool written = false;
  };
  ServiceWorker::proc_Run(
      this, {formName, "proc_GetStaffSearch"},
      [request, kind, own, chosen, serial, latest = m_latestSearch] {
        TStored stored;
        StaffService::proc_GetRestStaffSearch(request, stored.response);
        if (!ServiceFrame::func_IsOk(stored.response.header)) return stored;
        // Static, so one lock serves every run of this worker, whichever request it belongs to.
        static std::mutex writing;
        const std::lock_guard<std::mutex> lock(writing);
        // Compared only once the lock is held, because a newer request may go out during the wait.
        // If request 5 starts while the answer to 4 is still on its way, 4 finds 5 here and leaves
        // written false. If 4 is already writing, 5 waits for the lock and then replaces its rows.
        if (serial == latest->load())
          stored.written = func_ReplaceStaffScope(kind, own, chosen, request.body.companyNo, stored.response.body.list);
        return stored;
      },
      [this, serial](const TStored& stored) {
        // An outdated answer leaves the panel disabled and the progress bar running, since the
        // newer request is still out and its answer ends both.
        if (serial != m_searchSerial) return;
        AdvPanel2->setEnabled(true);
        FTimeOut = 0;
        proc_SetProgressBusy(spb_progress, tm_progress, false);
        // A refused answer or a failed write keeps the cached riders and the list as they were.
        if (stored.written) proc_GetDbStaffSearch(0);
      });
}

TStaffListFilter TMainStaffListF::func_Filter(qint32 staffNo) const {
  TStaffListFilter f = func_RiderListFilter(staffNo);
  f.chosenCompanyNo = se_companies->tag();
  f.viewOrderAssignShare = cb_viewOrderAssignShareStaff->isChecked();
  f.viewShare = cb_viewShareStaff->isChecked();
  // Comes last, so that it receives the filter with the company and the share boxes already in it.
  proc_FillStaffListFilter(f);
  return f;
}

// Full refills (0) and single riders share the pushed-rider path; the constructor gave that path
// proc_ShowDbRiders to do the reading and drawing.
void TMainStaffListF::proc_GetDbStaffSearch(int AStaffNo) { proc_PushedRider(AStaffNo); }

void TMainStaffListF::proc_ShowDbRiders(const QList<qint32>& nos) {
  try {
    // The single number stays 0, as the riders wanted travel in staffNos. The controls are read at
    // this moment, so a refresh follows the options as they stand now and not as they were when
    // the push arrived.
    TStaffListFilter filter = func_Filter(0);
    filter.staffNos = nos;
    proc_RiderListSearch(m_list, filter, localSetting->viewMainStaffListFixedYn);
  } catch (const std::exception& e) {
    report("proc_GetDbStaffSearch", e);
  }
}

TSelectedRider TMainStaffListF::func_CurrentRider() const {
  TSelectedRider rider;
  const int row = cg_staffList->currentRow();
  if (!cg_staffList->isDataRow(row)) return rider;
  const TStaffSearchCols& c = m_staffCols;
  // A negative column index means the layout lacks that column; the field then keeps its default.
  // Without a current data row the whole rider stays at its defaults.
  if (c.no >= 0) rider.no = func_TextToInt(cg_staffList->cells(c.no, row));
  if (c.name >= 0) rider.name = cg_staffList->cells(c.name, row);
  if (c.connectedYn >= 0) rider.connectedYn = cg_staffList->cells(c.connectedYn, row);
  return rider;
}

// ---------------------------------------------------------------------------
// Colours, clicks and options

void TMainStaffListF::proc_StaffCellColor(int col, int row, TCellColor& color) const {
  try {
    proc_RiderCellColor(*cg_staffList, m_staffCols, col, row, color, notConnectedGrey);
  } catch (const std::exception& e) {
    report("cg_staffListGetCellColor", e);
  }
}

void TMainStaffListF::cg_staffListClickCell(int ARow, int) {
  try {
    TRiderOnMap rider;
    if (!func_ClickedRider(ARow, rider)) return;
    proc_MarkBoardRider(rider.staffNo, {"CO", "DO", "DA", "DC", "DB", "DP"});
    if (auto* riderOrders = func_FindForm<TMainStaffOrderListF>()) {
      // The panel's tag records whose orders it shows and is set before they are loaded.
      proc_SetFormTag(riderOrders->pnl_orderList, rider.staffNo);
      riderOrders->proc_GetDbOrderList(0, rider.staffNo);
    }
    proc_MapRider(rider);
  } catch (const std::exception& e) {
    report("cg_staffListClickCell", e);
  }
}

void TMainStaffListF::cg_staffListDblClickCell(int ARow, int) {
  try {
    // The row is checked only to ignore double clicks outside the data rows; it is not handed to
    // the board, whose command takes no argument.
    if (!cg_staffList->isDataRow(ARow)) return;
    if (auto* board = func_FindForm<TMainOrderListF>())
      board->btn_deliverAssignClick();
  } catch (const std::exception& e) {
    report("cg_staffListDblClickCell", e);
  }
}

void TMainStaffListF::proc_OptionClick(QCheckBox* box, int optionIndex) {
  const auto option = TStaffListOption(optionIndex);
  // Stored before the refill because proc_ShowDbRiders reads the fixed-list option from the local
  // settings, not from its check box.
  proc_StoreRiderOption(panelCode, option, box->isChecked());
  proc_GetDbStaffSearch(0);
}

void TMainStaffListF::cb_viewConnectedStaffClick() {
  try {
    proc_OptionClick(cb_viewConnectedStaff, int(TStaffListOption::ViewConnectedStaff));
  } catch (const std::exception& e) {
    report("cb_viewConnectedStaffClick", e);
  }
}

void TMainStaffListF::cb_staffListFixedClick() {
  try {
    proc_OptionClick(cb_staffListFixed, int(TStaffListOption::ViewStaffListFixed));
  } catch (...) {
  }
}

namespace {

// The share boxes count only for the own company of a lower level.
bool shareBoxAllowed(qint32 chosenCompanyNo) {
  // For a lower level company 7, chosen 7 passes and chosen 9 does not; an upper level company
  // never passes.
  const auto staff = loginStaff.snapshot();
  return !func_UpperLevelKind(staff->company.kindCode) && chosenCompanyNo == staff->company.no;
}

}  // namespace

void TMainStaffListF::cb_viewShareStaffClick() {
  try {
    // A refused click takes the tick back silently and leaves both the stored option and the list
    // alone.
    if (!shareBoxAllowed(se_companies->tag())) {
      const QSignalBlocker blocker(cb_viewShareStaff);
      cb_viewShareStaff->setChecked(false);
      return;
    }
    proc_OptionClick(cb_viewShareStaff, int(TStaffListOption::ViewShareStaff));
  } catch (const std::exception& e) {
    report("cb_viewShareStaffClick", e);
  }
}

void TMainStaffListF::cb_viewOrderAssignShareStaffClick() {
  try {
    // Same rule as for the other share box: the tick is undone with signals blocked, before
    // anything is stored.
    if (!shareBoxAllowed(se_companies->tag())) {
      const QSignalBlocker blocker(cb_viewOrderAssignShareStaff);
      cb_viewOrderAssignShareStaff->setChecked(false);
      return;
    }
    proc_OptionClick(cb_viewOrderAssignShareStaff, int(TStaffListOption::ViewOrderAssignShareStaff));
  } catch (const std::exception& e) {
    report("cb_viewOrderAssignShareStaffClick", e);
  }
}
