/*
 * Runs the shop management window, whose grid is always drawn from the local shop cache and not
 * straight from a server answer. A reload asks the server for the user's companies on a worker,
 * replaces those shops in the cache and then redraws; a search only reads the cache again with the
 * current filters. Pushed changes take the same drawing routine but touch single rows. The column
 * positions in m_cols tie it together: they must be bound from the stored layout before rows are
 * written, so showing the window sets up the columns first and sends the reload after.
 */
#include "ui/shopstaff/ShopListFrm.h"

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
#include "dto/ShopDto.h"
#include "dto/ShopGroupDto.h"
#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "net/Session.h"
#include "services/ServiceFrame.h"
#include "services/ShopGroupService.h"
#include "services/ShopService.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/controls/ListWindowParts.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/ShopFills.h"
#include "ui/common/fills/ShopRows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

const QString caption = QStringLiteral("매장관리");
const QString listName = QStringLiteral("shopList");
constexpr int busyTicks = 30;

// Callers catch, log here and return normally, so a failed step ends in the log and does not
// travel on into Qt's event handling.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TShopListF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

// Only `shownColumn` gets a width; the others are 0 wide and carry values the code reads back with
// columnText. With 4 columns, shown column 1 and width 140 the widths are 0, 140, 0, 0: the user
// sees the name while column 0 holds the number.
ColumnComboBox* newCombo(QWidget* parent, const char* name, int columns, int shownColumn, int width) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setColumnCount(columns);
  for (int c = 0; c < columns; ++c) combo->setColumnWidth(c, c == shownColumn ? width : 0);
  combo->setEditColumn(shownColumn);
  combo->setMinimumHeight(30);
  combo->setFixedWidth(width);
  return combo;
}

bool isQuarter() { return loginStaff->company.kindCode == QLatin1String("Q"); }

}  // namespace

// The order matters towards the end: the controls are built and connected first, then the held
// filters and the push handling are set up, and proc_Init comes last because it already sends a
// request through m_groupsTurn.
TShopListF::TShopListF(QWidget* owner) : QDialog(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(caption);
  // Closing deletes the object, so it has to be created with new, and a pointer kept to it is dead
  // after the close.
  setAttribute(Qt::WA_DeleteOnClose);

  pnl_search = new QWidget(this);
  pnl_search->setObjectName(QStringLiteral("pnl_search"));
  ccbb_searchCompanyNo = newCombo(pnl_search, "ccbb_searchCompanyNo", 4, 1, 140);
  ccbb_searchStatusCode = newCombo(pnl_search, "ccbb_searchStatusCode", 2, 1, 80);
  ccbb_searchGroup = newCombo(pnl_search, "ccbb_searchGroup", 3, 1, 100);
  ccbb_manageTypeCode = newCombo(pnl_search, "ccbb_manageTypeCode", 2, 1, 100);
  edt_searchValue = new QLineEdit(pnl_search);
  edt_searchValue->setObjectName(QStringLiteral("edt_searchValue"));
  edt_searchValue->setMinimumHeight(30);
  edt_searchValue->setFixedWidth(130);
  btn_search = func_NewButton(pnl_search, "btn_search", QStringLiteral("조 회"), 30);
  btn_shopCreate = func_NewButton(pnl_search, "btn_shopCreate", QStringLiteral("매장등록"), 30);
  btn_shopEdit = func_NewButton(pnl_search, "btn_shopEdit", QStringLiteral("매장수정"), 30);
  btn_shopStatusEdit = func_NewButton(pnl_search, "btn_shopStatusEdit", QStringLiteral("차단설정"), 30);
  btn_depositMove = func_NewButton(pnl_search, "btn_depositMove", QStringLiteral("예치금 이동"), 30);
  btn_copyShopRegion = func_NewButton(pnl_search, "btn_copyShopRegion", QStringLiteral("매장구역복사"), 30);
  btn_orderExcel = func_NewButton(pnl_search, "btn_orderExcel", QStringLiteral("엑셀변환"), 30);
  btn_orderExcel->setToolTip(QStringLiteral("검색된 자료만 엑셀변환 됩니다."));
  btn_close = func_NewButton(pnl_search, "btn_close", QStringLiteral("닫 기"), 30);

  // The filters on the left, the commands on the right, in one row that fits
  // the window's width.
  auto* tools = new QHBoxLayout(pnl_search);
  tools->setContentsMargins(0, 0, 0, 0);
  tools->setSpacing(4);
  // The element type is spelled out because the list mixes combo boxes, an edit and a button, from
  // which the compiler can't deduce one pointer type. The button loop below needs no such help.
  for (QWidget* w : std::initializer_list<QWidget*>{ccbb_searchCompanyNo, ccbb_searchStatusCode, ccbb_searchGroup,
                                                    ccbb_manageTypeCode, edt_searchValue, btn_search})
    tools->addWidget(w);
  tools->addStretch(1);
  for (QPushButton* b : {btn_shopCreate, btn_shopEdit, btn_shopStatusEdit, btn_depositMove, btn_copyShopRegion,
                         btn_orderExcel, btn_close})
    tools->addWidget(b);

  lb_Toast = func_NewListNotice(this);
  spb_progress = func_NewBusyBar(this);

  cg_shopList = func_NewColumnGrid(this, "cg_shopList", 28);
  cg_shopList->setFixedRows(1);
  cg_shopList->setFixedFooters(1);
  cg_shopList->setHeaderHeight(40);
  cg_shopList->setSortOnHeaderClick(true);
  // With frozenColumns at 7, columns 0 to 6 keep their places and column 7 is the first one the
  // user can move.
  cg_shopList->setFirstMovableColumn(frozenColumns);
  cg_shopList->setColumnSizing(ColumnGrid::TColumnSizing::NotFixed);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(pnl_search);
  proc_AddListBody(layout, lb_Toast, spb_progress, cg_shopList);

  tm_progress = func_NewBusyTimer(this, 100);
  proc_NewListAlerts(this, Alert, errAlert);

  proc_InstallListLayoutMenu(this, *this, {.grid = cg_shopList,
                                                   .toast = lb_Toast,
                                                   .errAlert = errAlert,
                                                   .gridNo = listCode,
                                                   .listName = listName,
                                                   .moveNoticeAbove = frozenColumns,
                                                   .resizeNoticeFrom = frozenColumns,
                                                   .afterChange = [this] {
                                                     // The columns are bound anew before the rows are
                                                     // drawn, since a layout change can shift every
                                                     // position in m_cols. The refill reads the cache
                                                     // only; nothing is asked of the server.
                                                     proc_SetUIGrid();
                                                     proc_GetDbShopSearch(listCode, 0);
                                                   }});

  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  proc_ConnectListSearch(this, btn_search, edt_searchValue, [this] { btn_searchClick(); });
  connect(btn_shopCreate, &QPushButton::clicked, this, [this] { btn_shopCreateClick(); });
  connect(btn_shopEdit, &QPushButton::clicked, this, [this] { btn_shopEditClick(); });
  connect(btn_shopStatusEdit, &QPushButton::clicked, this, [this] { btn_shopStatusEditClick(); });
  connect(btn_depositMove, &QPushButton::clicked, this, [this] { btn_depositMoveClick(); });
  connect(btn_copyShopRegion, &QPushButton::clicked, this, [this] { btn_copyShopRegionClick(); });
  connect(btn_orderExcel, &QPushButton::clicked, this, [this] { btn_orderExcelClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  // `activated` fires for a choice by the user and not for setItemIndex, so filling the combos in
  // proc_Init starts no reload. The status and group combos have no such connection: their values
  // count from the next time the list is read from the cache.
  connect(ccbb_searchCompanyNo, qOverload<int>(&QComboBox::activated), this, [this] { ccbb_searchCompanyNoChange(); });
  connect(ccbb_manageTypeCode, qOverload<int>(&QComboBox::activated), this, [this] { ccbb_searchCompanyNoChange(); });
  connect(cg_shopList, &ColumnGrid::dblClickCell, this, [this](int row, int) {
    // Double clicks outside the data rows are ignored. The clicked row is made current first
    // because func_RowText reads its cells from the current row.
    if (!cg_shopList->isDataRow(row)) return;
    cg_shopList->setCurrentRow(row);
    btn_shopEditClick();
  });
  // A click on a frozen cell selects its row, the cursor in the telephone column.
  connect(cg_shopList, &ColumnGrid::clickCell, this, [this](int row, int col) {
    ColumnGrid& g = *cg_shopList;
    // `col` is the column's index, while being frozen depends on its place on screen, so the index
    // is first turned into a visual position. With 7 frozen columns, position 6 goes on and
    // position 7 returns.
    if (!g.isDataRow(row) || col < 0 || g.visualColumnOrder().indexOf(col) >= g.frozenCols()) return;
    if (m_cols.telNo >= 0)
      g.setCurrentCell(m_cols.telNo, row);
    else
      g.setCurrentRow(row);
  });

  // The commands stay usable while a reload is out; the filters that would
  // send it again wait for its answer.
  m_filtersHeld.setShow(pnl_search,
                        {btn_shopCreate, btn_shopEdit, btn_shopStatusEdit, btn_depositMove, btn_copyShopRegion,
                         btn_orderExcel, btn_close},
                        func_ListReloadBusy(*this, FTimeOut));
  m_filtersHeld.join({&m_reloadTurn, &m_groupsTurn});
  // The first callback gets the numbers of pushed shops, the second asks for everything. Both end
  // in proc_ShowDbShops, where an empty list means the whole grid.
  m_pushed.proc_Setup(
      this, [this](const QList<qint32>& nos) { proc_ShowDbShops(nos); }, [this] { proc_ShowDbShops({}); },
      cg_shopList);
  proc_Init();
  resize(1264, 729);
}

// Brings the filters to their starting state. The company has to be chosen before the groups are
// requested, because that request takes its company number from the combo.
void TShopListF::proc_Init() {
  try {
    lb_Toast->clear();
    lb_Toast->hide();
    proc_ClearGridFrom(cg_shopList, 0, 0);
    proc_SetComboItems(ccbb_searchStatusCode, {QStringLiteral("Y=허용"), QStringLiteral("N=차단")});
    ShopService::proc_SetDbManageTypeCombo(ccbb_manageTypeCode, 0, 1);
    ccbb_searchCompanyNo->clearItems();
    edt_searchValue->clear();
    ccbb_searchCompanyNo->show();
    const TCompanySummaryDto own = loginStaff->company;
    if (isQuarter()) {
      // A quarter's user starts on the first entry of the combo; the other users start on their
      // own company, found by its number in column 0.
      CompanyService::proc_SetDbCompanyCombo(ccbb_searchCompanyNo, 0, 1, 0, false, 0, false);
      ccbb_searchCompanyNo->setItemIndex(0);
    } else {
      CompanyService::proc_SetDbCompanyCombo(ccbb_searchCompanyNo, 0, 0, 0, false, 0, false);
      ccbb_searchCompanyNo->setItemIndex(ccbb_searchCompanyNo->findColumnText(0, QString::number(own.no)));
    }
    proc_GetShopGroupsInfo();
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TShopListF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. They must not rebuild the grid and send another reload.
  if (event->spontaneous()) return;
  try {
    proc_CentreOnFirstShow(this, m_centred);
    // proc_SetUIGrid loads the layout stored under tag(), so the tag is set before it. The reload
    // follows last, as its answer writes rows through the column positions bound there.
    setTag(listCode);
    proc_SetUIGrid();
    proc_GetShopSearch();
  } catch (...) {
  }
}

// Loads the stored column layout into the grid and notes in m_cols where each shop field ended up.
// It writes no rows, so callers refill the list afterwards.
void TShopListF::proc_SetUIGrid() {
  try {
    // Starting from fresh positions keeps a field that the new layout lacks from pointing at the
    // column it had in the old one.
    m_cols = TShopSearchCols();
    proc_ClearGridFrom(cg_shopList, 0, 1);
    cg_shopList->beginUpdate();
    if (CustomGridUtils::func_GetGrid(tag(), cg_shopList, listName)) {
      cg_shopList->setFrozenCols(frozenColumns);
      proc_BindShopSearchCols(*cg_shopList, m_cols);
      for (int col = 0; col < cg_shopList->colCount(); ++col) cg_shopList->setColumnPlainText(col, true);
      // Pushes look their shop's row up by its number.
      cg_shopList->setIndexedColumn(m_cols.no);
    }
    cg_shopList->endUpdate();
  } catch (const std::exception& e) {
    // Ends the update on the failure path too; otherwise the grid would stay in its update state
    // after an exception from the layout code.
    cg_shopList->endUpdate();
    report("proc_SetUIGrid", e);
  }
}

// Returns 0 when nothing is chosen. The cache statement takes 0 as no company condition, and
// proc_GetShopGroupsInfo sends nothing for it.
qint32 TShopListF::func_SelectedCompanyNo() const {
  const int item = ccbb_searchCompanyNo->itemIndex();
  return item < 0 ? 0 : func_TextToInt(ccbb_searchCompanyNo->columnText(item, 0));
}

QString TShopListF::func_StatusCode() const {
  const int item = ccbb_searchStatusCode->itemIndex();
  return item < 0 ? QString() : ccbb_searchStatusCode->columnText(item, 0).trimmed();
}

// Reads the combos at the moment of the call, so each drawing uses the filters as they stand then.
// A combo without a selection leaves its field at the default, which adds no condition to the
// statement.
TShopListFilter TShopListF::func_Filter(qint32 shopNo) const {
  TShopListFilter f;
  f.shopNo = shopNo;
  f.companyNo = func_SelectedCompanyNo();
  f.statusCode = func_StatusCode();
  const int group = ccbb_searchGroup->itemIndex();
  if (group >= 0) f.groupNo = func_TextToInt(ccbb_searchGroup->columnText(group, 0));
  f.keyword = edt_searchValue->text().trimmed();
  const int kind = ccbb_manageTypeCode->itemIndex();
  if (kind >= 0) f.manageTypeCode = ccbb_manageTypeCode->columnText(kind, 0).trimmed();
  return f;
}

// Asks the server for the shops in the user's scope and stores them in the cache. Only the quarter
// or company goes into the request; status, group, keyword and manage type are applied later, when
// the cache is read. The stored rows therefore cover the whole scope, and a changed filter can be
// answered without the server.
void TShopListF::proc_GetShopSearch() {
  try {
    proc_ClearGridFrom(cg_shopList, 0, 1);
    const TCompanySummaryDto own = loginStaff->company;
    const bool quarter = isQuarter();
    TShopSearchRequest request;
    request.header.serviceCode = QStringLiteral("SHOP_SEARCH_REQUEST");
    // One page of up to 9999 shops is requested, because the answer replaces the cached shops of
    // the scope in one go and is not put together from several pages.
    request.body.page = 0;
    request.body.size = 9999;
    if (quarter)
      request.body.quarterNo = own.no;
    else
      request.body.companyNo = func_SelectedCompanyNo();
    // The answer goes into the cache on the worker, in one transaction: a
    // failed write keeps the old rows (and reports itself).
    RequestRunner::proc_RunTurn<TShopSearchResponse>(
        this, m_reloadTurn, {formName, "proc_GetShopSearch"},
        [request, quarter, own](TShopSearchResponse& response) {
          ShopService::proc_GetRestShopSearch(request, response);
          // A refused answer must stop here, since storing its list would replace good cached
          // shops.
          if (!ServiceFrame::func_IsOk(response.header)) return;
          // The column and number given to the replacement match the scope that was requested:
          // quarter_no for a quarter's user, company_no otherwise. A wider key would take out
          // shops the answer does not contain.
          if (quarter)
            ShopService::proc_ReplaceDbShopSearch(QStringLiteral("quarter_no"), own.no, response.body.list);
          else
            ShopService::proc_ReplaceDbShopSearch(QStringLiteral("company_no"), request.body.companyNo,
                                                  response.body.list);
        },
        [this](const TShopSearchResponse& response) {
          // A refused or failed reload keeps the cached shops on screen.
          proc_GetDbShopSearch(tag(), 0);
          // The alert comes after the list is drawn, so the user reads the message with the cached
          // shops already in view.
          if (!ServiceFrame::func_IsOk(response.header))
            proc_ShowAlert(errAlert, caption, func_ResultText(response.header));
        });
  } catch (const std::exception& e) {
    report("proc_GetShopSearch", e);
  }
}

// func_Note decides between now and later: on true the whole grid is drawn here, otherwise
// m_pushed keeps the request and comes back through the callbacks set in the constructor.
void TShopListF::proc_GetDbShopSearch(int, int AShopNo) {
  // The whole grid at once while the window is seen; a shop's row at the
  // next display frame.
  if (m_pushed.func_Note(AShopNo)) proc_ShowDbShops({});
}

// Draws from the cache in two ways. An empty `nos` rebuilds all rows; otherwise each listed shop
// is looked up on its own and its row is written, added or deleted, which leaves the other rows
// alone.
void TShopListF::proc_ShowDbShops(const QList<qint32>& nos) {
  ColumnGrid& grid = *cg_shopList;
  const bool whole = nos.isEmpty();
  // A full redraw reads every shop from the cache again, so pushes still waiting for a frame are
  // covered by it.
  if (whole) m_pushed.proc_Drop();
  grid.beginUpdate();
  try {
    const TCompanySummaryDto own = loginStaff->company;
    const TShopRowForms forms = func_ShopListForms();
    TShopListFilter filter = func_Filter(0);
    // Numbers set here take precedence over the 0 passed as shopNo, while the other filters still
    // apply. A pushed shop that fails one of them simply yields no record.
    filter.shopNos = nos;
    const auto table = DataUtils::func_DbSelect(func_ShopListStatement(filter, own.kindCode, own.no));
    // Thrown before any row is touched, so a failed read leaves the present list standing.
    if (!table) throw std::runtime_error("the shops could not be read");
    if (whole) {
      // Down to one row before emptying, so the rows that go are not emptied first.
      grid.setRowCount(grid.fixedRows() + 1 + grid.fixedFooters());
      proc_ClearGridFrom(&grid, 0, 1);
      if (!table->isEmpty()) {
        // With one header row, 25 shops and one footer this gives 27 rows, the last being the sum
        // row. With no shops this is skipped and a single blank data row stays between header and
        // sum.
        grid.setRowCount(grid.fixedRows() + table->recordCount() + grid.fixedFooters());
        proc_WriteShopRows(grid, m_cols, grid.firstDataRow(), *table, forms);
      }
    } else {
      // Maps each shop number to its record, as the table need not come back in the order of
      // `nos`.
      const QHash<qint32, int> recordOf = func_RecordsByNo(*table);
      const QString statusFilter = func_StatusCode();
      for (const qint32 no : nos) {
        // Looked up afresh for each shop, because a row added or deleted in an earlier round
        // shifts the rows after it.
        int row = func_ShopRow(no);
        // Stays empty when the cache gave no record. With the filter on "Y" and a shop just
        // changed to "N", the statement finds nothing, the empty status differs from "Y" and the
        // shop's row is deleted below.
        QString status;
        const auto record = recordOf.constFind(no);
        if (record != recordOf.constEnd()) {
          table->setRecNo(*record);
          status = table->asString(QStringLiteral("status_code"));
          if (row < 0) row = func_RowForNewRecord(grid, m_cols.no);
          proc_WriteShopRow(grid, m_cols, row, *table, forms);
        }
        // A shop that no longer matches the filters leaves the list.
        if (status != statusFilter && row >= 0) proc_DeleteListRow(&grid, row);
      }
    }
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("proc_GetDbShopSearch"), QString::fromUtf8(e.what()));
  }
  // Runs for both ways of drawing and also after a failure, inside the same update, so rows and
  // sums appear together.
  proc_SetUIShopSum();
  grid.endUpdate();
}

// Catches its own exceptions because proc_ShowDbShops calls it outside its try block; one that
// escaped would skip the endUpdate there.
void TShopListF::proc_SetUIShopSum() {
  try {
    proc_SetShopListSum(*cg_shopList, m_cols);
  } catch (const std::exception& e) {
    report("proc_SetUIShopSum", e);
  }
}

// Refills the group combo for the chosen company. Without a company nothing is sent and the combo
// keeps what it has.
void TShopListF::proc_GetShopGroupsInfo() {
  try {
    const qint32 companyNo = func_SelectedCompanyNo();
    if (companyNo == 0) return;
    TShopGroupsInfoRequest request;
    request.header.serviceCode = QStringLiteral("SHOP_GROUPS_INFO_REQUEST");
    request.body.companyNo = companyNo;
    proc_SendTurn(this, m_groupsTurn, {formName, "proc_GetShopGroupsInfo"}, request,
        &ShopGroupService::proc_GetRestShopGroupsInfo, [this](const TShopGroupsInfoResponse& r) {
          // A refused answer is passed over without an alert and the present groups stay.
          if (!ServiceFrame::func_IsOk(r.header)) return;
          ccbb_searchGroup->beginUpdate();
          ccbb_searchGroup->clearItems();
          if (!r.body.groups.isEmpty()) {
            // The blank entry is added only when there are groups, so that the combo is truly
            // empty for a company that has none.
            ccbb_searchGroup->addColumnItem({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
            for (const TShopGroupDto& g : r.body.groups)
              ccbb_searchGroup->addColumnItem({QString::number(g.no), g.name, QString::number(g.orderDelaySeconds)});
          }
          // No group is preselected, as the earlier choice may belong to another company;
          // func_Filter then leaves groupNo at 0.
          ccbb_searchGroup->setItemIndex(-1);
          ccbb_searchGroup->endUpdate();
        });
  } catch (const std::exception& e) {
    report("proc_GetShopGroupsInfo", e);
  }
}

// Serves both the company and the manage-type combo, so a new manage type also reloads the shops
// and the groups.
void TShopListF::ccbb_searchCompanyNoChange() {
  proc_GetShopSearch();
  proc_GetShopGroupsInfo();
}

// Searches the cache only. The sort mark is removed first, so the rows stand in the statement's
// order, by company and then boss name.
void TShopListF::btn_searchClick() {
  cg_shopList->clearSortColumn();
  proc_GetDbShopSearch(tag(), 0);
}

void TShopListF::tm_progressTimer() {
  try {
    proc_ProgressTick(FTimeOut, spb_progress, tm_progress, busyTicks);
  } catch (...) {
  }
}

// The number is compared as cell text. Without a number column in the layout no shop can be found,
// and callers get the same -1 as for a shop that is not listed.
int TShopListF::func_ShopRow(qint32 shopNo) const {
  const ColumnGrid& grid = *cg_shopList;
  if (m_cols.no < 0) return -1;
  const int row = grid.findRow(m_cols.no, QString::number(shopNo));
  return row >= grid.footerStart() ? -1 : row;  // never the sum row
}

// The column is named by a pointer to a member of TShopSearchCols, for example
// &TShopSearchCols::name, and resolved against the present layout at each call.
QString TShopListF::func_RowText(int TShopSearchCols::*col) const {
  const int c = m_cols.*col;
  const int row = cg_shopList->currentRow();
  if (c < 0 || !cg_shopList->isDataRow(row)) return {};
  return cg_shopList->cells(c, row);
}
