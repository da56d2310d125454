/*
 * Shows a list of riders from the local database in a grid with one header and one sum row, and
 * opens the windows that create or edit a rider or move deposit to one. Showing the window or
 * changing the company asks the server for the riders, puts the answer in the local cache and then
 * redraws from that cache; the search button reads the cache alone. Redraws go through
 * proc_GetDbStaffSearch, where m_pushed chooses between drawing the whole list at once and drawing
 * single riders later. staffCols_ holds the place of each column, so proc_SetUIGrid has to run
 * before rows are written or cells are read by column.
 */
#include "ui/shopstaff/StaffListFrm.h"

#include <QHash>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "dto/StaffDto.h"
#include "dto/StaffGroupDto.h"
#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "net/Session.h"
#include "services/ServiceFrame.h"
#include "services/StaffGroupService.h"
#include "services/StaffService.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/common/fills/GroupFills.h"
#include "ui/common/controls/ListWindowParts.h"
#include "ui/common/controls/ListSumRow.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/controls/RiderListKit.h"
#include "ui/common/fills/StaffFills.h"
#include "ui/common/fills/StaffReload.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridRows.h"
#include "widgets/GridUtils.h"

namespace {

const QString caption = QStringLiteral("직원관리");
const QString noRight = QStringLiteral("권한이 없습니다.");
const QColor blockedGrey(239, 239, 239);
const QColor restingMint(161, 222, 207);

// The routine name is passed by hand, so a log entry can carry a different name from the function
// that caught the error: proc_ShowDbRiders logs as proc_GetDbStaffSearch.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TStaffListF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

// The number of widths sets the number of columns, and a width of 0 hides one. {0, 180} with edit
// column 1 gives a hidden key in column 0 and a visible name beside it.
ColumnComboBox* newCombo(QWidget* parent, const char* name, std::initializer_list<int> widths, int editColumn) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setColumnCount(int(widths.size()));
  int col = 0;
  for (const int width : widths) combo->setColumnWidth(col++, width);
  combo->setEditColumn(editColumn);
  return combo;
}

// Reads the hidden key in column 0 of the chosen item, not the text the user sees. Callers take 0
// as nothing chosen.
qint32 chosenNumber(const ColumnComboBox* combo) {
  return func_TextToInt(combo->columnText(combo->itemIndex(), 0).trimmed());
}

// Looks the role up in loginStaff at the moment of the call, so a command follows the roles held
// when it is clicked, not when the window was built.
bool holdsRole(const char* role) { return func_ArgOfStringHas(loginStaff->roles, QString::fromLatin1(role)); }

// Takes a rider's row out of the list; the only data row is emptied instead,
// so the list keeps one row above its sum row.
void takeOutRow(ColumnGrid* grid, int row) {
  if (grid->dataRowCount() > 1)
    grid->removeRows(row, 1);
  else
    grid->clearRows(row, 1);
}

}  // namespace

// The order matters: m_pushed is handed the grid that buildControls creates, and proc_Init fills
// the filter controls. The riders are not loaded here; that waits for FormShow.
TStaffListF::TStaffListF(QWidget* owner) : QDialog(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(caption);
  buildControls();
  // Both callbacks end in proc_ShowDbRiders: the first passes the riders to refresh, the second an
  // empty list, which means the whole list.
  m_pushed.proc_Setup(
      this, [this](const QList<qint32>& nos) { proc_ShowDbRiders(nos); }, [this] { proc_ShowDbRiders({}); },
      cg_staffList);
  proc_Init();
}

void TStaffListF::buildControls() {
  pnl_search = new QWidget(this);
  pnl_search->setObjectName(QStringLiteral("pnl_search"));
  btn_staffCreate = func_NewButton(pnl_search, "btn_staffCreate", QStringLiteral("직원등록"), 28);
  btn_staffEdit = func_NewButton(pnl_search, "btn_staffEdit", QStringLiteral("직원수정"), 28);
  btn_search = func_NewButton(pnl_search, "btn_search", QStringLiteral("조 회"), 28);
  btn_depositMove = func_NewButton(pnl_search, "btn_depositMove", QStringLiteral("예치금 이동"), 28);
  btn_close = func_NewButton(pnl_search, "btn_close", QStringLiteral("닫 기"), 28);
  for (QPushButton* b : {btn_staffCreate, btn_staffEdit, btn_search, btn_depositMove, btn_close})
    b->setMinimumWidth(80);

  edt_searchValue = new QLineEdit(pnl_search);
  edt_searchValue->setObjectName(QStringLiteral("edt_searchValue"));
  edt_searchValue->setPlaceholderText(QStringLiteral("아이디, 이름, 전화번호"));
  edt_searchValue->setMinimumWidth(180);
  edt_searchValue->setMinimumHeight(26);

  ccbb_searchCompanyNo = newCombo(pnl_search, "ccbb_searchCompanyNo", {0, 180}, 1);
  ccbb_searchCompanyNo->setMinimumWidth(180);
  ccbb_searchStatusCode = newCombo(pnl_search, "ccbb_searchStatusCode", {0, 70}, 1);
  ccbb_searchStatusCode->setMinimumWidth(70);
  // The third column shows the group's exposeDelaySeconds next to its name, see
  // proc_SetUIStaffGroupsInfo.
  ccbb_searchGroup = newCombo(pnl_search, "ccbb_searchGroup", {0, 120, 50}, 1);
  ccbb_searchGroup->setMinimumWidth(120);

  // The rights: a box, the hidden code and the label per row, no header.
  cg_searchRoles = func_NewColumnGrid(pnl_search, "cg_searchRoles", 20);
  cg_searchRoles->setToolTip(QStringLiteral("권한"));
  // With no header row the first right sits in row 0, which is where func_Filter starts its loop.
  cg_searchRoles->setFixedRows(0);
  cg_searchRoles->setColCount(3);
  cg_searchRoles->setColWidth(0, 22);
  cg_searchRoles->setColWidth(1, 0);
  cg_searchRoles->setColWidth(2, 90);
  cg_searchRoles->setColumnAlignment(0, taCenter);
  cg_searchRoles->setColumnTicks(0, true);  // the unnamed role boxes the search filters by
  cg_searchRoles->setFixedWidth(136);
  cg_searchRoles->setFixedHeight(64);

  auto* filters = new QHBoxLayout;
  filters->addWidget(ccbb_searchCompanyNo);
  filters->addWidget(ccbb_searchStatusCode);
  filters->addWidget(ccbb_searchGroup);
  filters->addWidget(edt_searchValue);
  filters->addWidget(btn_search);
  filters->addStretch(1);
  auto* commands = new QHBoxLayout;
  commands->addWidget(btn_staffCreate);
  commands->addWidget(btn_staffEdit);
  commands->addWidget(btn_depositMove);
  commands->addStretch(1);
  commands->addWidget(btn_close);
  auto* rows = new QVBoxLayout;
  rows->addLayout(filters);
  rows->addLayout(commands);
  auto* panel = new QHBoxLayout(pnl_search);
  panel->setContentsMargins(4, 4, 4, 4);
  panel->addWidget(cg_searchRoles);
  panel->addLayout(rows, 1);

  lb_Toast = func_NewListNotice(this);

  cg_staffList = func_NewColumnGrid(this, "cg_staffList", 28);
  cg_staffList->setFixedRows(1);
  // The footer is the sum row. It counts towards rowCount, so every row total has to leave room
  // for it.
  cg_staffList->setFixedFooters(1);
  cg_staffList->setHeaderHeight(40);
  cg_staffList->setFrozenCols(7);
  cg_staffList->setSortOnHeaderClick(true);
  cg_staffList->setFirstMovableColumn(8);
  cg_staffList->setColumnSizing(ColumnGrid::TColumnSizing::NotFixed);

  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  proc_NewBusyIndicator(this, spb_progress, tm_progress);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(pnl_search);
  proc_AddListBody(layout, lb_Toast, spb_progress, cg_staffList);

  // After a layout change the columns may stand elsewhere, so the list is set up and filled again
  // from the local database, with no server request.
  proc_InstallListLayoutMenu(this, *this, {.grid = cg_staffList,
                                                 .toast = lb_Toast,
                                                 .errAlert = errAlert,
                                                 .gridNo = listNo,
                                                 .listName = QStringLiteral("staffList"),
                                                 .moveNoticeAbove = 7,
                                                 .resizeNoticeFrom = 0,
                                                 .afterChange = [this] {
                                                   // This comes before the refill because the row
                                                   // writer places its values by the column numbers in
                                                   // staffCols_.
                                                   proc_SetUIGrid();
                                                   proc_GetDbStaffSearch(0);
                                                 }});

  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  connect(btn_staffCreate, &QPushButton::clicked, this, [this] { btn_staffCreateClick(); });
  connect(btn_staffEdit, &QPushButton::clicked, this, [this] { btn_staffEditClick(); });
  connect(btn_depositMove, &QPushButton::clicked, this, [this] { btn_depositMoveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  proc_ConnectListSearch(this, btn_search, edt_searchValue, [this] { btn_searchClick(); });
  connect(ccbb_searchCompanyNo, &ColumnComboBox::itemChanged, this, [this](int) { ccbb_searchCompanyNoChange(); });
  connect(cg_staffList, &ColumnGrid::clickCell, this, [this](int row, int col) { cg_staffListClickCell(row, col); });
  // A double click on the header must not open a rider. The clicked row only passes this test;
  // btn_staffEditClick works on the grid's current row.
  connect(cg_staffList, &ColumnGrid::dblClickCell, this, [this](int row, int) {
    if (row >= cg_staffList->firstDataRow()) btn_staffEditClick();
  });
  cg_staffList->setCellColorHandler(
      [this](int col, int row, TCellColor& color) { proc_StaffCellColor(col, row, color); });
  // The hint repeats the full cell text, which keeps a value readable when its column is too
  // narrow.
  cg_staffList->setHintHandler([this](int col, int row) { return cg_staffList->cells(col, row); });
  // The commands stay usable while a reload is out; the filters that would
  // send it again wait for its answer.
  m_filtersHeld.setShow(pnl_search, {btn_staffCreate, btn_staffEdit, btn_depositMove, btn_close},
                        func_ListReloadBusy(*this, FTimeOut));
  // A change of company starts both the rider reload and the group request, so the filters are
  // tied to both turns.
  m_filtersHeld.join({&m_reloadTurn, &m_groupsTurn});
  resize(1280, 680);
}

// ---------------------------------------------------------------------------
// Creation and show

void TStaffListF::proc_Init() {
  // Fills the filters with signals blocked. Without that, filling the company combo would fire
  // itemChanged and send server requests halfway through the setup.
  try {
    proc_ClearColumnGrid(cg_staffList);
    cg_staffList->setTag(0);
    lb_Toast->clear();
    lb_Toast->hide();

    const auto staff = loginStaff.snapshot();
    const qint32 own = staff->company.no;
    StaffService::proc_SetDbStaffRolesGrid(cg_searchRoles, true, 3, 0);
    {
      const QSignalBlocker blocker(ccbb_searchGroup);
      // These are the groups of the user's own company. They serve until the answer to
      // proc_GetStaffGroupsInfo replaces them.
      StaffService::proc_SetDbStaffGroupCombo(ccbb_searchGroup, own, 0, 1);
    }
    {
      const QSignalBlocker blocker(ccbb_searchStatusCode);
      proc_SetComboItems(ccbb_searchStatusCode,
                         {QStringLiteral("Y=허용"), QStringLiteral("N=차단"), QStringLiteral("P=대기")});
      // The list opens on status Y, so blocked and waiting riders appear only after the user picks
      // N or P.
      ccbb_searchStatusCode->setItemIndex(ccbb_searchStatusCode->findColumnText(0, QStringLiteral("Y")));
    }

    edt_searchValue->clear();
    ccbb_searchCompanyNo->show();
    {
      const QSignalBlocker blocker(ccbb_searchCompanyNo);
      ccbb_searchCompanyNo->clearItems();
      if (staff->company.kindCode == u"Q") {
        // One blank item first, left chosen: every company of the quarter.
        CompanyService::proc_SetDbCompanyCombo(ccbb_searchCompanyNo, 0, 1, 0, false, 0, false);
        ccbb_searchCompanyNo->setItemIndex(0);
      } else {
        CompanyService::proc_SetDbCompanyCombo(ccbb_searchCompanyNo, 0, 0, 0, false, 0, false);
        // A user of another kind starts on the own company, found by its number in the hidden
        // column.
        ccbb_searchCompanyNo->setItemIndex(ccbb_searchCompanyNo->findColumnText(0, QString::number(own)));
      }
    }
    // Runs last because it reads the company chosen just above.
    proc_GetStaffGroupsInfo();
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TStaffListF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt marks a show event as spontaneous when it comes from the window system, such as restoring a
  // minimized window. Those are skipped, so only a show made by the program reloads the riders.
  if (!event->spontaneous()) FormShow();
}

// The columns are set up before the request goes out, because its answer writes rows through
// staffCols_.
void TStaffListF::FormShow() {
  try {
    setTag(listNo);
    proc_SetUIGrid();
    proc_GetStaffSearch();
  } catch (...) {
    // A failed show leaves the window as it is.
  }
}

// func_SetRiderGrid works out which column holds which value and keeps that in staffCols_. A
// column may be missing from the layout; its number is then negative, which is why other methods
// test for >= 0 before using one.
void TStaffListF::proc_SetUIGrid() {
  try {
    func_SetRiderGrid(cg_staffList, listNo, staffCols_);
    // Every cell of this list is outside text shown as written.
    for (int col = 0; col < cg_staffList->colCount(); ++col) cg_staffList->setColumnPlainText(col, true);
    // Set again after the layout has been applied, so seven columns stay frozen on every setup.
    cg_staffList->setFrozenCols(7);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

// ---------------------------------------------------------------------------
// Server reloads

namespace {

// The reload's answer, and whether the cache took it.
struct TStaffReload : TStaffSearchResponse {
  // Stays false when the server refuses as well as when the write fails, so the list is redrawn
  // only after the cache really changed.
  bool written = false;
};

}  // namespace

// Works in two steps. The first lambda fetches the riders and writes the cache; it holds copies
// only and touches no widget. The second holds this and does the window's part, the alert or the
// redraw. Keep widget access out of the first.
void TStaffListF::proc_GetStaffSearch() {
  try {
    const auto staff = loginStaff.snapshot();
    // Read once, so the company asked for is also the one whose riders are replaced in the cache,
    // whatever the combo shows when the answer arrives.
    const qint32 chosen = chosenNumber(ccbb_searchCompanyNo);
    TStaffSearchRequest request;
    request.header.serviceCode = QStringLiteral("STAFF_SEARCH_REQUEST");
    // The riders are asked for as a single page, since func_ReplaceStaffScope gets this one list
    // for the whole scope.
    request.body.page = 0;
    request.body.size = 9999;
    request.body.companyNo = chosen;
    const QString kind = staff->company.kindCode;
    const qint32 own = staff->company.no;
    RequestRunner::proc_RunTurn<TStaffReload>(
        this, m_reloadTurn, {formName, "proc_GetStaffSearch"},
        [request, kind, own, chosen](TStaffReload& reload) {
          StaffService::proc_GetRestStaffSearch(request, reload);
          // A failed write (reported by the service) keeps the cache as it was.
          if (ServiceFrame::func_IsOk(reload.header))
            reload.written = func_ReplaceStaffScope(kind, own, chosen, chosen, reload.body.list);
        },
        [this](const TStaffReload& reload) {
          // A refused or failed reload keeps the cache and the list as they were.
          if (!ServiceFrame::func_IsOk(reload.header))
            return proc_ShowAlert(errAlert, caption, func_ResultText(reload.header));
          // 0 names no single rider and so asks for the whole list.
          if (reload.written) proc_GetDbStaffSearch(0);
        });
  } catch (const std::exception& e) {
    report("proc_GetStaffSearch", e);
  }
}

void TStaffListF::proc_GetStaffGroupsInfo() {
  const qint32 companyNo = chosenNumber(ccbb_searchCompanyNo);
  // Groups are asked for by company. With no single company chosen nothing is sent, and the combo
  // keeps the items it has.
  if (companyNo == 0) return;
  TStaffGroupsInfoRequest request;
  request.header.serviceCode = QStringLiteral("STAFF_GROUPS_INFO_REQUEST");
  request.body.companyNo = companyNo;
  proc_SendTurn(this, m_groupsTurn, {formName, "proc_GetStaffGroupsInfo"}, request,
                &StaffGroupService::proc_GetRestStaffGroupsInfo,
                [this](const TStaffGroupsInfoResponse& response) { proc_SetUIStaffGroupsInfo(response); });
}

void TStaffListF::proc_SetUIStaffGroupsInfo(const TStaffGroupsInfoResponse& response) {
  // A refused answer changes nothing and shows no alert. An accepted answer without groups,
  // however, leaves the combo empty, without even the blank item.
  if (!ServiceFrame::func_IsOk(response.header)) return;
  const QSignalBlocker blocker(ccbb_searchGroup);
  ccbb_searchGroup->clearItems();
  if (response.body.groups.isEmpty()) return;
  // The blank item stands for no group filter and is chosen below. Three groups therefore give
  // four items, with the first group at index 1.
  ccbb_searchGroup->addBlankItems(1, 0);
  for (const TStaffGroupDto& g : response.body.groups)
    ccbb_searchGroup->addColumnItem({QString::number(g.no), g.name, QString::number(g.exposeDelaySeconds)});
  ccbb_searchGroup->setItemIndex(0);
}

// Two independent requests: the rider list is redrawn by the first answer, the group combo is
// refilled by the second.
void TStaffListF::ccbb_searchCompanyNoChange() {
  proc_GetStaffSearch();
  proc_GetStaffGroupsInfo();
}

// ---------------------------------------------------------------------------
// Local search and one rider

TStaffRegisterFilter TStaffListF::func_Filter(qint32 staffNo) const {
  // The controls are read afresh on each call, so a single pushed rider is also judged by the
  // filters as they stand now, not as they stood at the last search.
  TStaffRegisterFilter f;
  f.staffNo = staffNo;
  f.statusCode = ccbb_searchStatusCode->columnText(ccbb_searchStatusCode->itemIndex(), 0).trimmed();
  // Column 0 holds the tick and hidden column 1 the role code. With no box ticked the role list
  // stays empty.
  for (int row = 0; row < cg_searchRoles->rowCount(); ++row)
    if (cg_searchRoles->checkBoxState(0, row)) f.roles.append(cg_searchRoles->cells(1, row));
  f.groupNo = chosenNumber(ccbb_searchGroup);
  f.companyNo = chosenNumber(ccbb_searchCompanyNo);
  f.keyword = edt_searchValue->text().trimmed();
  return f;
}

// AStaffNo 0 means the whole list, another number one rider. When func_Note returns false nothing
// is drawn here, and the drawing is left to the callbacks given to proc_Setup.
void TStaffListF::proc_GetDbStaffSearch(int AStaffNo) {
  // The whole list at once while the window is seen; a rider's row at the
  // next display frame.
  if (m_pushed.func_Note(AStaffNo)) proc_ShowDbRiders({});
}

// An empty list redraws everything; otherwise only the named riders are updated, added or taken
// out, and the other rows keep their contents.
void TStaffListF::proc_ShowDbRiders(const QList<qint32>& nos) {
  const bool whole = nos.isEmpty();
  // The full read covers riders still waiting for their own refresh, so they are dropped.
  if (whole) m_pushed.proc_Drop();
  try {
    const auto staff = loginStaff.snapshot();
    TStaffRegisterFilter filter = func_Filter(0);
    // Limits the read to the named riders while the other filters still apply, so a rider who no
    // longer fits them may yield no record.
    filter.staffNos = nos;
    ColumnGrid* grid = cg_staffList;
    const TStaffSearchCols& c = staffCols_;
    const auto table =
        DataUtils::func_DbSelect(func_StaffListStatement(filter, staff->company.kindCode, staff->company.no));
    // Thrown before the grid is touched, so a failed read leaves the old rows standing.
    if (!table) throw std::runtime_error("the riders could not be read");
    const TRiderRowWriter writer(*table, c, staff->company.no, true, TRiderCellForms::Register);
    // The guard below calls endUpdate on every way out, including the early return for the whole
    // list and an exception from the writer.
    grid->beginUpdate();
    struct EndUpdate {
      ColumnGrid* g;
      ~EndUpdate() { g->endUpdate(); }
    } endUpdate{grid};

    if (whole) {
      proc_ClearGridFrom(grid, 0, 1);
      if (!table->isEmpty()) {
        // Header and footer are added to the records: 25 riders need 25 + 1 + 1 = 27 rows. With no
        // riders this is skipped and the cleared grid stays.
        grid->setRowCount(table->recordCount() + grid->fixedRows() + grid->fixedFooters());
        int row = grid->firstDataRow();
        for (table->first(); !table->eof(); table->next()) writer.write(*grid, row++);
      }
      proc_SetUIStaffSum();
      return;
    }

    // Kept as a rider number, not a row, because rows move when others are added or taken out.
    const qint32 remembered = func_CurrentStaffNo();
    // Gives -1 when the layout has no number column, when the number is not positive, or when the
    // match is not a data row.
    auto rowOf = [&](qint32 no) {
      const int row = c.no >= 0 && no > 0 ? grid->findRow(c.no, QString::number(no)) : -1;
      return grid->isDataRow(row) ? row : -1;
    };
    const QHash<qint32, int> recordOf = func_RecordsByNo(*table);
    for (const qint32 no : nos) {
      // Looked up anew for each rider, since an earlier pass of this loop may have shifted the
      // rows.
      int row = rowOf(no);
      QString status;
      const auto record = recordOf.constFind(no);
      if (record != recordOf.constEnd()) {
        table->setRecNo(*record);
        // Without a record the status stays empty. With filter Y, a rider whose record is not
        // returned has "" and one returned as blocked has N; both differ from Y, so the row is
        // taken out below.
        status = table->asString(QStringLiteral("status_code"));
        if (row < 0) row = func_RowForNewRecord(*grid, c.no);
        writer.write(*grid, row);
      }
      // A rider who no longer matches the filters leaves the list; the
      // manager's rider stays chosen.
      if (status != filter.statusCode && row >= 0) {
        takeOutRow(grid, row);
        // When the chosen rider is the one who left, there is no row to return to, and the grid's
        // own choice stands.
        if (no != remembered) {
          const int again = rowOf(remembered);
          if (again > 0) grid->setCurrentRow(again);
        }
      }
    }
    // Done once after all riders, so the sums match the rows now shown.
    proc_SetUIStaffSum();
  } catch (const std::exception& e) {
    report("proc_GetDbStaffSearch", e);
  }
}

void TStaffListF::proc_SetUIStaffSum() {
  const TStaffSearchCols& c = staffCols_;
  // Gets only the grid and column numbers, so the sums come from the rows on display and must be
  // redone after each change to them.
  proc_SetListSumRow(*cg_staffList, c.no, c.id, {c.totalPrice, c.readyManagePrice, c.readyManageTax});
}

void TStaffListF::btn_searchClick() {
  // The sort is cleared first, so the new result is not shown under a sort chosen for the old one.
  cg_staffList->clearSortColumn();
  proc_GetDbStaffSearch(0);
}

// ---------------------------------------------------------------------------
// Look

void TStaffListF::proc_StaffCellColor(int col, int row, TCellColor& color) const {
  try {
    const TStaffSearchCols& c = staffCols_;
    // Header, sum row and fixed columns keep the colour the grid gave them, as does everything
    // when the layout has no status column.
    if (!cg_staffList->isDataRow(row) || c.statusCode < 0 || cg_staffList->columnFixed(col)) return;
    // Status is tested before rest, so a blocked rider who is also resting turns grey, not mint.
    // Every status but Y counts, which makes waiting riders (P) grey too.
    if (cg_staffList->cells(c.statusCode, row) != u"Y")
      color.background = blockedGrey;
    else if (c.restYn >= 0 && cg_staffList->cells(c.restYn, row) == u"Y")
      color.background = restingMint;
    else
      color.background = Qt::white;
  } catch (const std::exception& e) {
    report("cg_staffListGetCellColor", e);
  }
}

void TStaffListF::cg_staffListClickCell(int row, int col) {
  if (!cg_staffList->isDataRow(row) || col < 0 || !cg_staffList->columnFixed(col)) return;
  // A click on a fixed column moves the current cell to the phone number of the same row. Mind the
  // order: the click reports row then column, while setCurrentCell takes column then row.
  if (staffCols_.telNo >= 0) cg_staffList->setCurrentCell(staffCols_.telNo, row);
}

// ---------------------------------------------------------------------------
// Commands

qint32 TStaffListF::func_CurrentStaffNo() const { return func_CurrentRowNo(cg_staffList, staffCols_.no); }

QString TStaffListF::func_CurrentCell(int col) const {
  const int row = cg_staffList->currentRow();
  // Gives an empty string when the column is not in the layout or the current row is not a
  // rider's.
  if (col < 0 || !cg_staffList->isDataRow(row)) return QString();
  return cg_staffList->cells(col, row);
}

void TStaffListF::btn_staffCreateClick() {
  // Number 0 opens the window for a new rider; TStaffCreateF treats a staffNo() of 0 or less as no
  // loaded rider.
  WindowFactory::func_ShowForm<TStaffCreateF>(parentWidget(), std::nullopt,
                               {{QStringLiteral("edt_no"), QStringLiteral("0")}});
}

void TStaffListF::btn_staffEditClick() {
  // The right is tested before the row, so a user without it sees the alert even when no rider is
  // chosen.
  if (!holdsRole("MF")) return proc_ShowAlert(errAlert, QStringLiteral("직원수정"), noRight);
  const qint32 no = func_CurrentStaffNo();
  if (no == 0) return;
  // The company comes from the row, not from the login, because the list can show riders of other
  // companies.
  WindowFactory::func_ShowForm<TStaffCreateF>(parentWidget(), std::nullopt,
                               {{QStringLiteral("edt_companyNo"), func_CurrentCell(staffCols_.companyNo)},
                                {QStringLiteral("edt_companyName"), func_CurrentCell(staffCols_.companyName)},
                                {QStringLiteral("edt_no"), QString::number(no)}});
}

void TStaffListF::btn_depositMoveClick() {
  try {
    const qint32 no = func_CurrentStaffNo();
    // Here the row is tested first: with no rider chosen the click ends silently, whatever rights
    // the user has.
    if (no == 0) return;
    if (!holdsRole("MD")) return proc_ShowAlert(errAlert, QStringLiteral("예치금이동"), noRight);
    const qint32 own = loginStaff->company.no;
    WindowFactory::func_ShowModalForm<TDepositF>(this, 1032, [&](QWidget* form) {
      form->setWindowFlag(Qt::WindowStaysOnTopHint);
      // The fields are found by object name. The deposit goes from the user's own company to the
      // chosen rider: for company 3 and rider 57 the out side gets company and 3, the in side
      // staff and 57.
      const std::pair<const char*, QString> fields[] = {{"edt_depositMoveOutKindCode", QStringLiteral("company")},
                                                        {"edt_depositMoveOutUserNo", QString::number(own)},
                                                        {"edt_depositMoveInKindCode", QStringLiteral("staff")},
                                                        {"edt_depositMoveInUserNo", QString::number(no)}};
      for (const auto& [name, text] : fields)
        WindowFactory::proc_SetFormField(form, {QString::fromLatin1(name), text});
    });
  } catch (const std::exception& e) {
    report("btn_depositMoveClick", e);
  }
}
