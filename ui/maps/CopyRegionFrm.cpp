/*
 * Copies regions from one party to another: from a company picked in a tree to a given target
 * company, or from a given shop to another shop of the same company. The form's tag chooses the
 * page, and the save and remove buttons follow it. The party labels are the shared state: a click
 * or the opener writes a number there, the list requests read it back, and the answers fill the
 * source and target grids. The tag and the given party's labels must be set before the dialog is
 * first shown, because that show sends the first requests. Saves are built from the grids' rows
 * and ticks, not from the lists that were received.
 */
#include "ui/maps/CopyRegionFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "services/RegionService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/fills/ShopRows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

using RegionGrids::func_Cell;
using RegionGrids::func_CellNumber;
using RegionGrids::func_Ticked;
using RegionGrids::TRegionColumn;

namespace {

// The tag that opens the company page. Any other tag opens the shop page.
constexpr int companyPage = 8016;
// These two codes are handed to the grid layout calls in proc_SetUIGrid, one for the company tree
// and one for the shop list.
constexpr int companyListCode = 8000;
constexpr int shopListCode = 4000;
// A points text shorter than this holds no polygon worth copying.
constexpr int minPointsText = 50;

const QString copyTitle = QStringLiteral("구역복사");
const QString companyCopyTitle = QStringLiteral("업체구역복사");
const QString shopCopyTitle = QStringLiteral("매장구역복사");
const QString removeTitle = QStringLiteral("구역삭제");

// The handlers here end in this call, so an exception goes to the log under the routine's name and
// does not travel on into Qt's event loop. The user sees no message for it.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TCopyRegionF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

// Any text other than "to" counts as the source side, so a misspelt side would quietly act on the
// source's labels and grid.
bool toSide(const QString& side) { return side == QLatin1String("to"); }

// The label starts as a child of the page; newParty() moves those it shows into its group box.
QLabel* newLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumWidth(60);
  return label;
}

// Column 0 has no width and holds the status code that the searches read; column 1 is the caption
// the user sees.
ColumnComboBox* newStatusCombo(QWidget* parent, const char* name) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setColumnCount(2);
  combo->setColumnWidth(0, 0);
  combo->setColumnWidth(1, 80);
  combo->setEditColumn(1);
  combo->setMinimumHeight(28);
  combo->setFixedWidth(90);
  return combo;
}

QLineEdit* newSearchEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(28);
  return edit;
}

// "name: value" rows of a party group: name, telephone, number.
QGroupBox* newParty(QWidget* parent, const QString& title, QLabel* name, QLabel* telNo, QLabel* no) {
  auto* group = new QGroupBox(title, parent);
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(8, 4, 8, 4);
  const std::pair<const char*, QLabel*> parts[] = {{"상호", name}, {"전화번호", telNo}, {"번호", no}};
  for (const auto& [caption, label] : parts) {
    row->addWidget(new QLabel(QString::fromUtf8(caption), group));
    label->setParent(group);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The name takes three of the five stretch parts, the telephone and the number one each.
    row->addWidget(label, label == name ? 3 : 1);
  }
  return group;
}

ColumnGrid* newGrid(QWidget* parent, const char* name) {
  auto* grid = new ColumnGrid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  return grid;
}

// The region grids sort by name, then number.
void sortRegions(ColumnGrid& grid, int nameCol, int noCol) {
  // An unbound column is negative, and then the rows stay in the order they were filled. Otherwise
  // names compare without regard to case and equal names go by number as a number, so 9 comes
  // before 10.
  if (nameCol < 0 || noCol < 0) return;
  grid.sortByKeys({TSortKey{nameCol, true, TSortStyle::ssAlphaNoCase}, TSortKey{noCol, true, TSortStyle::ssNumeric}});
}

void alignRegionColumns(ColumnGrid& grid, std::initializer_list<int> right, std::initializer_list<int> centre) {
  for (int col : right) grid.setColumnAlignment(col, taRightJustify);
  for (int col : centre) grid.setColumnAlignment(col, taCenter);
}

}  // namespace

// Builds both pages, since the tag is not read until the dialog is shown. Nothing is requested
// here.
TCopyRegionF::TCopyRegionF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("구역 복사"));
  setModal(true);
  // The dialog deletes itself once closed, so it has to live on the heap and its pointer must not
  // be used after the close.
  setAttribute(Qt::WA_DeleteOnClose, true);

  pc_copyRegion = new QTabWidget(this);
  pc_copyRegion->setObjectName(QStringLiteral("pc_copyRegion"));
  // Without the tab bar the user cannot move to the other page, whose labels the opener may not
  // have filled. proc_Init() picks the page.
  pc_copyRegion->tabBar()->hide();
  ts_companyRegion = new QWidget;
  ts_companyRegion->setObjectName(QStringLiteral("ts_companyRegion"));
  ts_shopRegion = new QWidget;
  ts_shopRegion->setObjectName(QStringLiteral("ts_shopRegion"));
  pc_copyRegion->addTab(ts_companyRegion, QStringLiteral("업체 구역 복사"));
  pc_copyRegion->addTab(ts_shopRegion, QStringLiteral("매장 구역 복사"));

  // Company page: the companies to pick the source from on the left, the
  // source's and the target's regions on the right.
  {
    QWidget* page = ts_companyRegion;
    ccbb_companySearchStatusCode = newStatusCombo(page, "ccbb_companySearchStatusCode");
    edt_companySearchValue = newSearchEdit(page, "edt_companySearchValue");
    btn_companySearch = func_NewButton(page, "btn_companySearch", QStringLiteral("조 회"), 28);
    cg_companyList = CompanyTreeGrid::func_NewCompanyTreeGrid(page);
    auto* search = new QHBoxLayout;
    search->addWidget(ccbb_companySearchStatusCode);
    search->addWidget(edt_companySearchValue, 1);
    search->addWidget(btn_companySearch);
    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(cg_companyList, 1);

    lb_fromCompanyName = newLabel(page, "lb_fromCompanyName");
    lb_fromCompanyTelNo = newLabel(page, "lb_fromCompanyTelNo");
    lb_fromCompanyNo = newLabel(page, "lb_fromCompanyNo");
    lb_toCompanyName = newLabel(page, "lb_toCompanyName");
    lb_toCompanyTelNo = newLabel(page, "lb_toCompanyTelNo");
    lb_toCompanyNo = newLabel(page, "lb_toCompanyNo");
    cg_fromCompanyRegion = newGrid(page, "cg_fromCompanyRegion");
    cg_toCompanyRegion = newGrid(page, "cg_toCompanyRegion");
    auto* right = new QVBoxLayout;
    right->addWidget(newParty(page, QStringLiteral("자료 제공 업체"), lb_fromCompanyName, lb_fromCompanyTelNo,
                              lb_fromCompanyNo));
    right->addWidget(cg_fromCompanyRegion, 1);
    right->addWidget(
        newParty(page, QStringLiteral("대상 업체"), lb_toCompanyName, lb_toCompanyTelNo, lb_toCompanyNo));
    right->addWidget(cg_toCompanyRegion, 1);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 4);
    layout->addLayout(right, 7);
  }

  // Shop page: the source's and the target's settings on the left, the shops
  // of the source's company to pick the target from on the right.
  {
    QWidget* page = ts_shopRegion;
    lb_fromShopName = newLabel(page, "lb_fromShopName");
    lb_fromShopTelNo = newLabel(page, "lb_fromShopTelNo");
    lb_fromShopNo = newLabel(page, "lb_fromShopNo");
    lb_fromShopCompanyNo = newLabel(page, "lb_fromShopCompanyNo");
    lb_toShopName = newLabel(page, "lb_toShopName");
    lb_toShopTelNo = newLabel(page, "lb_toShopTelNo");
    lb_toShopNo = newLabel(page, "lb_toShopNo");
    lb_toShopCompanyNo = newLabel(page, "lb_toShopCompanyNo");
    // The two company numbers are kept out of sight but are still needed: the shop search filters
    // by the source's, and both are compared before a target is accepted and before a save.
    lb_fromShopCompanyNo->hide();
    lb_toShopCompanyNo->hide();
    cg_fromShopRegion = newGrid(page, "cg_fromShopRegion");
    cg_toShopRegion = newGrid(page, "cg_toShopRegion");
    auto* left = new QVBoxLayout;
    left->addWidget(
        newParty(page, QStringLiteral("자료 제공 매장"), lb_fromShopName, lb_fromShopTelNo, lb_fromShopNo));
    left->addWidget(cg_fromShopRegion, 1);
    left->addWidget(newParty(page, QStringLiteral("대상 매장(자료 받는 매장)"), lb_toShopName, lb_toShopTelNo,
                             lb_toShopNo));
    left->addWidget(cg_toShopRegion, 1);

    ccbb_shopSearchStatusCode = newStatusCombo(page, "ccbb_shopSearchStatusCode");
    edt_shopSearchValue = newSearchEdit(page, "edt_shopSearchValue");
    btn_shopSearch = func_NewButton(page, "btn_shopSearch", QStringLiteral("조 회"), 28);
    cg_shopList = newGrid(page, "cg_shopList");
    cg_shopList->setFixedRows(1);
    cg_shopList->setDefaultRowHeight(28);
    auto* search = new QHBoxLayout;
    search->addWidget(ccbb_shopSearchStatusCode);
    search->addWidget(edt_shopSearchValue, 1);
    search->addWidget(btn_shopSearch);
    auto* right = new QVBoxLayout;
    right->addLayout(search);
    right->addWidget(cg_shopList, 1);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 5);
    layout->addLayout(right, 6);
  }

  btn_regionSave = func_NewButton(this, "btn_regionSave", QStringLiteral("입 력"), 30);
  btn_regionRemove = func_NewButton(this, "btn_regionRemove", QStringLiteral("삭 제"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_regionSave);
  buttons->addWidget(btn_regionRemove);
  buttons->addWidget(btn_close);
  proc_NewBusyIndicator(this, spb_progress, tm_progress);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pc_copyRegion, 1);
  layout->addWidget(spb_progress);
  layout->addLayout(buttons);
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // The four turns share one progress bar, one timer and one FTimeOut counter.
  for (TRequestTurn* turn : {&m_companySearchTurn, &m_toRegionsTurn, &m_fromRegionsTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  // The two company region grids share their columns, as do the shop ones.
  const TRegionColumn companyColumns[] = {{"checkbox", "선택", 35, true},
                                          {"no", "번호", 0, false},
                                          {"name", "구역명", 295, false},
                                          {"fee", "할증", 80, false},
                                          {"fixFeeYn", "고정요금", 60, false},
                                          {"reject", "차단", 45, false},
                                          {"orderDeliverCompanyFee", " 지사수익", 80, false},
                                          {"orderDeliverCompanyFeeUnit", "정률", 45, false},
                                          {"rejectRain", "상습침수", 60, false},
                                          {"rejectSnow", "상습결빙", 60, false},
                                          {"points", "구역정보", 0, false}};
  // The columns of width 0 carry data rather than show it: "no" identifies a region for the
  // removal, and "points" is the polygon text that the copy reads back from the source grid.
  RegionGrids::proc_SetRegionGrid(*cg_fromCompanyRegion, companyColumns, false);
  RegionGrids::proc_SetRegionGrid(*cg_toCompanyRegion, companyColumns, false);
  const TRegionColumn shopColumns[] = {{"checkbox", "선택", 35, true},
                                       {"no", "번호", 0, false},
                                       {"companyRegion.name", "구역명", 240, false},
                                       {"fee", "할증", 70, false},
                                       {"fixFeeYn", "고정요금", 60, false},
                                       {"reject", "차단", 45, false},
                                       {"orderDeliverCompanyFee", "지사수익", 65, false},
                                       {"orderDeliverCompanyFeeUnit", "정률", 45, false},
                                       {"companyRegion.no", "공통할증번호", 0, false}};
  RegionGrids::proc_SetRegionGrid(*cg_fromShopRegion, shopColumns, false);
  RegionGrids::proc_SetRegionGrid(*cg_toShopRegion, shopColumns, true);
  // On this page a tick in the target grid marks a setting to be dropped, while a tick in the
  // source grid marks one to be copied. The header is changed to say so.
  cg_toShopRegion->setColumnHeader(0, QStringLiteral("삭제"));
  cg_toShopRegion->setColWidth(0, 55);
  // The columns are looked up in the source grids only, and the same indexes serve the target
  // grids. That holds as long as both grids of a pair are built from the same column array.
  proc_BindCompanyRegionCols(*cg_fromCompanyRegion, m_companyRegionCols);
  proc_BindShopRegionCols(*cg_fromShopRegion, m_shopRegionCols);
  const TCompanyRegionCols& c = m_companyRegionCols;
  const TShopRegionCols& s = m_shopRegionCols;
  // The target company's regions are removed one at a time through the current row, so this grid
  // needs no tick column. The column is narrowed to nothing and not taken out, which keeps the
  // indexes equal to the source grid's.
  cg_toCompanyRegion->setColWidth(c.checkbox, 0);
  for (ColumnGrid* grid : {cg_fromCompanyRegion, cg_toCompanyRegion})
    alignRegionColumns(*grid, {c.fee, c.orderDeliverCompanyFee},
                       {c.fixFeeYn, c.reject, c.orderDeliverCompanyFeeUnit, c.rejectRain, c.rejectSnow});
  for (ColumnGrid* grid : {cg_fromShopRegion, cg_toShopRegion})
    alignRegionColumns(*grid, {s.fee, s.orderDeliverCompanyFee}, {s.fixFeeYn, s.reject, s.orderDeliverCompanyFeeUnit});

  // The header signal carries the column it came from; a header box in another column must not
  // tick the whole list.
  connect(cg_fromCompanyRegion, &ColumnGrid::headerCheckBoxClick, this,
          [this](int col, bool state) { if (col == m_companyRegionCols.checkbox) cb_companyRegionAllClick(state); });
  connect(cg_fromShopRegion, &ColumnGrid::headerCheckBoxClick, this,
          [this](int col, bool state) { if (col == m_shopRegionCols.checkbox) cb_fromShopRegionAllClick(state); });
  connect(cg_toShopRegion, &ColumnGrid::headerCheckBoxClick, this,
          [this](int col, bool state) { if (col == m_shopRegionCols.checkbox) cb_toShopRegionAllClick(state); });
  connect(cg_companyList, &ColumnGrid::clickCell, this, [this](int row, int) { cg_companyListClickCell(row); });
  connect(cg_shopList, &ColumnGrid::clickCell, this, [this](int row, int col) {
    // A click in the fixed part of a data row selects that row too.
    if (cg_shopList->isDataRow(row) && col >= 0 && cg_shopList->columnFixed(col)) cg_shopList->setCurrentRow(row);
    cg_shopListClickCell(row);
  });
  connect(btn_companySearch, &QPushButton::clicked, this, [this] { btn_companySearchClick(); });
  connect(edt_companySearchValue, &QLineEdit::returnPressed, this, [this] { btn_companySearchClick(); });
  connect(btn_shopSearch, &QPushButton::clicked, this, [this] { btn_shopSearchClick(); });
  connect(edt_shopSearchValue, &QLineEdit::returnPressed, this, [this] { btn_shopSearchClick(); });
  connect(btn_regionSave, &QPushButton::clicked, this, [this] { btn_regionSaveClick(); });
  connect(btn_regionRemove, &QPushButton::clicked, this, [this] { btn_regionRemoveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });

  resize(1300, 700);
}

// Tests for "not the company page", which matches the else branch of proc_Init(), so the buttons
// and the visible page agree for any tag.
bool TCopyRegionF::func_ShopPage() const { return tag() != companyPage; }

// Runs the start once. Spontaneous show events come from the window system, for example when a
// minimised window is restored, and must not start the lists again.
void TCopyRegionF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_shown || event->spontaneous()) return;
  m_shown = true;
  if (QWidget* owner = parentWidget()) {
    // The whole frame, title bar included, is centred on the owner's top-level window and not on
    // the owner widget itself. A frame of 1300 by 700 around the centre (960, 540) starts near
    // (310, 190).
    QRect frame = frameGeometry();
    frame.moveCenter(owner->window()->frameGeometry().center());
    move(frame.topLeft());
  }
  proc_Init();
}

// Drops the answers still on their way, so that none is delivered to a dialog about to be deleted.
// This does not take back a save that the service has already carried out.
void TCopyRegionF::closeEvent(QCloseEvent* event) {
  for (TRequestTurn* turn : {&m_companySearchTurn, &m_toRegionsTurn, &m_fromRegionsTurn, &m_saveTurn}) turn->reset();
  QDialog::closeEvent(event);
}

// Prepares the page the tag asks for and sends its first lists. The party given by the opener
// keeps its labels, while the labels of the party still to be picked are cleared.
void TCopyRegionF::proc_Init() {
  try {
    // The column indexes have to be bound before any list is filled, because the fills write
    // through them.
    proc_SetUIGrid();
    if (tag() == companyPage) {
      pc_copyRegion->setCurrentWidget(ts_companyRegion);
      for (QLabel* label : {lb_fromCompanyName, lb_fromCompanyTelNo, lb_fromCompanyNo}) label->clear();
      CompanyTreeGrid::proc_ClearCompanyRows(*cg_companyList);
      // The status combo is filled before proc_GetCompanies() below, which takes its status code
      // from it.
      proc_SetComboItems(ccbb_companySearchStatusCode, {QStringLiteral("Y=허용"), QStringLiteral("N=차단")});
      // The target's number comes from the label the opener filled. If that is missing, the user
      // gets the "select a company" alert instead of a list.
      proc_GetCompanyRegionsInfo(QStringLiteral("to"));
      proc_GetCompanies();
    } else {
      pc_copyRegion->setCurrentWidget(ts_shopRegion);
      for (QLabel* label : {lb_toShopName, lb_toShopTelNo, lb_toShopNo, lb_toShopCompanyNo}) label->clear();
      proc_SetComboItems(ccbb_shopSearchStatusCode, {QStringLiteral("Y=허용"), QStringLiteral("N=차단")});
      // Here the source is the given party, so its settings load at once. The target's load when a
      // shop is clicked in the list.
      proc_GetShopRegionsInfo(QStringLiteral("from"));
      proc_GetDbShopSearch();
    }
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TCopyRegionF::proc_SetUIGrid() {
  try {
    CompanyTreeGrid::proc_SetCompanyTreeLayout(*cg_companyList, companyListCode, m_companySearchCols);
    // Resetting the indexes first means that a layout which cannot be loaded leaves them at their
    // defaults and not at the columns of an earlier one.
    m_shopSearchCols = TShopSearchCols();
    if (CustomGridUtils::func_GetGrid(shopListCode, cg_shopList, QStringLiteral("shopList")))
      proc_BindShopSearchCols(*cg_shopList, m_shopSearchCols);
    proc_BindCompanyRegionCols(*cg_fromCompanyRegion, m_companyRegionCols);
    proc_BindShopRegionCols(*cg_fromShopRegion, m_shopRegionCols);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

// ---------------------------------------------------------------------------
// Company page

void TCopyRegionF::btn_companySearchClick() { proc_GetCompanies(); }

void TCopyRegionF::proc_GetCompanies() {
  try {
    // With no status chosen the index is negative and the first entry, "Y", is used. The shop
    // search differs: there a missing choice means no status filter.
    const int item = ccbb_companySearchStatusCode->itemIndex();
    const TCompanySearchRequest request = CompanyTreeGrid::func_CompanyTreeSearch(
        loginStaff->company, ccbb_companySearchStatusCode->columnText(item < 0 ? 0 : item, 0),
        edt_companySearchValue->text());
    // Decided when the request is sent and captured with it, so text typed while the answer is on
    // its way does not change how that answer is drawn. An empty search value asks for nodes.
    const bool nodes = request.body.searchValue.isEmpty();
    proc_SendTurn(this, m_companySearchTurn, {formName, "proc_GetCompanies"}, request,
                  CompanyService::proc_GetRestCompanySearch, [this, nodes](const TCompanySearchResponse& response) {
                    // A refusal keeps the list that is shown.
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, companyCopyTitle, func_ResultText(response.header));
                    proc_SetUICompanies(response.body.list, nodes);
                  });
  } catch (const std::exception& e) {
    report("proc_GetCompanies", e);
  }
}

// Replaces the company list. The source labels are cleared along with it, so a new source has to
// be clicked; an empty answer leaves an empty grid.
void TCopyRegionF::proc_SetUICompanies(const TCompanySummaries& list, bool nodes) {
  ColumnGrid& grid = *cg_companyList;
  grid.beginUpdate();
  try {
    for (QLabel* label : {lb_fromCompanyName, lb_fromCompanyTelNo, lb_fromCompanyNo}) label->clear();
    CompanyTreeGrid::proc_ClearCompanyRows(grid);
    if (!list.isEmpty()) {
      TCompanyTreeFill fill;
      fill.login = CompanyTreeGrid::func_CompanyTreeLogin(loginStaff->company);
      fill.nodes = nodes;
      fill.depositAsMoney = true;
      fill.rule = TCompanyTreeRule::CopySource;
      CompanyTreeGrid::proc_SetUICompanies(grid, m_companySearchCols, list, fill);
      // The name column may be absent from the layout, in which case the current cell is left
      // alone.
      if (m_companySearchCols.name >= 0) grid.setCurrentCell(m_companySearchCols.name, grid.firstDataRow());
    }
  } catch (const std::exception& e) {
    report("proc_SetUICompanies", e);
  }
  // Placed after the catch so that it also runs when the fill throws; otherwise the grid would
  // stay in its update state.
  grid.endUpdate();
}

// Makes the clicked company the source and loads its regions. Clicks outside the data rows do
// nothing.
void TCopyRegionF::cg_companyListClickCell(int row) {
  try {
    const ColumnGrid& grid = *cg_companyList;
    if (!grid.isDataRow(row)) return;
    const TCompanySummaryCols& c = m_companySearchCols;
    const qint32 no = func_TextToInt(func_Cell(grid, c.no, row));
    // The target itself cannot be its own source.
    if (no == func_TextToInt(lb_toCompanyNo->text())) return;
    // The labels are written before the request because proc_GetCompanyRegionsInfo() reads the
    // company number from them and takes only the side as an argument.
    lb_fromCompanyName->setText(func_Cell(grid, c.name, row));
    lb_fromCompanyTelNo->setText(func_Cell(grid, c.telNo, row));
    lb_fromCompanyNo->setText(func_Cell(grid, c.no, row));
    // A row without a valid number still shows in the labels, but no request is sent for it.
    if (no > 0) proc_GetCompanyRegionsInfo(QStringLiteral("from"));
  } catch (const std::exception& e) {
    report("cg_companyListClickCell", e);
  }
}

// Loads the regions of the company named by one side's labels. Each side has its own turn, so the
// source's and the target's lists can be under way together without one dropping the other.
void TCopyRegionF::proc_GetCompanyRegionsInfo(const QString& side) {
  try {
    TCompanyRegionsInfoRequest request;
    request.body.companyNo = func_TextToInt((toSide(side) ? lb_toCompanyNo : lb_fromCompanyNo)->text());
    if (request.body.companyNo == 0)
      return proc_ShowAlert(errAlert, companyCopyTitle, QStringLiteral("업체를 선택하세요."));
    // Only the answer for the company the labels name now is shown: a newer
    // list of the side drops the older one.
    proc_SendTurn(this, toSide(side) ? m_toRegionsTurn : m_fromRegionsTurn, {formName, "proc_GetCompanyRegionsInfo"},
                  request, RegionService::proc_GetRestCompanyRegionsInfo,
                  [this, side](const TCompanyRegionsInfoResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, QStringLiteral("업체 구역 목록"), func_ResultText(response.header));
                    proc_SetUICompanyRegionsInfo(side, response.body.regions);
                  });
  } catch (const std::exception& e) {
    report("proc_GetCompanyRegionsInfo", e);
  }
}

// Fills one side's grid from an answer. The column indexes are shared, so the side decides only
// which grid is written.
void TCopyRegionF::proc_SetUICompanyRegionsInfo(const QString& side, const TCompanyRegions& regions) {
  ColumnGrid& grid = toSide(side) ? *cg_toCompanyRegion : *cg_fromCompanyRegion;
  const TCompanyRegionCols& c = m_companyRegionCols;
  grid.beginUpdate();
  try {
    RegionGrids::proc_SetCompanyRegionBoxRows(grid, c, regions);
    sortRegions(grid, c.name, c.no);
    // Set after the sort, since sorting changes which region comes first. In the target grid the
    // current row is also what the remove button acts on, so after a reload that is the first
    // region by name.
    grid.setCurrentRow(grid.firstDataRow());
  } catch (const std::exception& e) {
    report("proc_SetUICompanyRegionsInfo", e);
  }
  grid.endUpdate();
}

// Only the source grid is ticked here; the target's box column has no width on this page.
void TCopyRegionF::cb_companyRegionAllClick(bool state) {
  RegionGrids::proc_SelectAllRows(*cg_fromCompanyRegion, m_companyRegionCols.checkbox, m_companyRegionCols.no, state);
}

// Copies the ticked source regions to the target company. The grid is read in full on the calling
// thread first; the worker then sends the prepared requests, and its answers decide which rows
// lose their tick.
void TCopyRegionF::proc_SaveCompanyRegionEdit() {
  ColumnGrid& grid = *cg_fromCompanyRegion;
  const TCompanyRegionCols& c = m_companyRegionCols;
  const qint32 target = func_TextToInt(lb_toCompanyNo->text());
  try {
    if (target == 0) return proc_ShowAlert(Alert, copyTitle, QStringLiteral("필수 정보가 없습니다.[대상업체정보]"));
    // Nothing in this routine compares the ticked regions with those the target already has, so
    // the user is asked whether duplicates were left out. Any reply other than 1 stops the copy.
    if (func_ShowMessageDialog(copyTitle, 4, QStringLiteral("중복자료는 제외되었나요?")) != 1) return;
    // The ticked rows whose points can make a region, each a request; the
    // others are only unticked.
    struct TCopy {
      // Remembers where the region came from, so that its answer can untick the right row.
      int row = 0;
      TCompanyRegionEditRequest request;
    };
    QList<TCopy> copies;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
      if (!grid.isDataRow(row) || !func_Ticked(grid, c.checkbox, row)) continue;
      const QString points = func_Cell(grid, c.points, row);
      // The text's length is the measure: one of 49 characters is unticked and skipped, one of 50
      // is sent.
      if (points.size() < minPointsText) {
        grid.setCheckBoxState(c.checkbox, row, false);
        continue;
      }
      TCopy copy;
      copy.row = row;
      TCompanyRegionDto& r = copy.request.body;
      // The region is addressed to the target company. The source region's own number is not
      // carried over, as it names the source's region.
      r.companyNo = target;
      r.name = func_Cell(grid, c.name, row).trimmed();
      r.fee = func_CellNumber(func_Cell(grid, c.fee, row));
      r.fixFeeYn = func_Ticked(grid, c.fixFeeYn, row);
      r.reject = func_Ticked(grid, c.reject, row);
      const bool percent = func_Ticked(grid, c.orderDeliverCompanyFeeUnit, row);
      r.orderDeliverCompanyFeeUnit = RegionGrids::func_UnitText(percent);
      const double share = func_CellNumber(func_Cell(grid, c.orderDeliverCompanyFee, row));
      // The grid shows a percentage as a whole figure, but the request takes a fraction: 15 with
      // the percent box ticked is sent as 0.15, while 500 with the box clear stays an amount of
      // 500.
      r.orderDeliverCompanyFee = percent ? share / 100 : share;
      r.rejectRain = func_Ticked(grid, c.rejectRain, row);
      r.rejectSnow = func_Ticked(grid, c.rejectSnow, row);
      // Turns the points text of the hidden column into the point list of the request.
      RegionService::proc_GetPoints(points, r.points);
      copies.append(copy);
    }
    // One region after the other on a worker, each answer in before the next.
    struct TCopied {
      THeader header;
      QList<THeader> answers;  // one per copy, in order
    };
    // The requests go to the worker and the row numbers stay with the answer handler. Both lists
    // are built in the same order, so entry i of one belongs to entry i of the other.
    QList<TCompanyRegionEditRequest> requests;
    for (const TCopy& copy : copies) requests.append(copy.request);
    QList<int> rows;
    for (const TCopy& copy : copies) rows.append(copy.row);
    // With no region to copy the turn still runs: the worker sends nothing, and the handler
    // unticks the header box and reloads the target's list.
    RequestRunner::proc_RunTurn<TCopied>(
        this, m_saveTurn, {formName, "proc_SaveCompanyRegionEdit"},
        [requests](TCopied& copied) {
          // This loop runs on the worker, so it uses its own copy of the requests and must not
          // touch a widget. A refusal does not end it; the regions after it are still sent.
          for (const TCompanyRegionEditRequest& request : requests) {
            // A fresh answer for each request keeps one region's result from carrying over to the
            // next.
            TCompanyRegionEditResponse answer;
            ServiceFrame::func_Guard({formName, "proc_SaveCompanyRegionEdit"},
                                     [&] { RegionService::proc_GetRestCompanyRegionEdit(request, answer); });
            // Appended once per request whatever the outcome, which keeps the answers in step with
            // the rows.
            copied.answers.append(answer.header);
          }
        },
        [this, rows](const TCopied& copied) {
          ColumnGrid& source = *cg_fromCompanyRegion;
          const int box = m_companyRegionCols.checkbox;
          // A refused region stays ticked; the first refusal is shown.
          QString failure;
          for (int i = 0; i < rows.size(); ++i) {
            // A missing answer counts as a refusal. If the second of three copies is refused, the
            // first and third rows lose their tick, the second keeps it and its message is shown,
            // so saving again sends just that one.
            const bool refused = i >= copied.answers.size() || !ServiceFrame::func_IsOk(copied.answers[i]);
            if (refused && failure.isEmpty())
              failure = func_ResultText(i < copied.answers.size() ? copied.answers[i] : THeader());
            if (!refused) source.setCheckBoxState(box, rows[i], false);
          }
          // With every row unticked the header box is unticked too.
          if (failure.isEmpty())
            source.setCheckBoxState(box, 0, false);
          else
            proc_ShowAlert(errAlert, copyTitle, failure);
          // Reloaded after a partial failure too, because the regions that were accepted already
          // belong to the target.
          proc_GetCompanyRegionsInfo(QStringLiteral("to"));
        });
  } catch (const std::exception& e) {
    report("proc_SaveCompanyRegionEdit", e);
  }
}

// Removes a single region of the target company, the one on the grid's current row, after the user
// confirms it by name.
void TCopyRegionF::proc_SaveCompanyRegionsRemove() {
  try {
    const ColumnGrid& grid = *cg_toCompanyRegion;
    const TCompanyRegionCols& c = m_companyRegionCols;
    const int row = grid.currentRow();
    TCompanyRegionRemoveRequest request;
    // A current row outside the data rows gives number 0, so it ends in the same "select a region"
    // alert as a row without a number.
    request.body.no = grid.isDataRow(row) ? func_TextToInt(func_Cell(grid, c.no, row)) : 0;
    const QString name = grid.isDataRow(row) ? func_Cell(grid, c.name, row).trimmed() : QString();
    if (request.body.no == 0) return proc_ShowAlert(errAlert, removeTitle, QStringLiteral("구역을 선택하세요."));
    if (func_ShowMessageDialog(removeTitle, 4, QStringLiteral("[") + name + QStringLiteral("]를 삭제하시겠습니까?")) != 1)
      return;
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveCompanyRegionsRemove"}, request,
                  RegionService::proc_GetRestCompanyRegionRemove, [this](const TCompanyRegionRemoveResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, removeTitle, func_ResultText(response.header));
                    ColumnGrid& target = *cg_toCompanyRegion;
                    // The row is looked up by the number in the answer and not remembered from the
                    // click, since the grid may have been refilled or sorted in between. If the
                    // region is no longer listed, there is no row to delete.
                    const int found = target.findRow(m_companyRegionCols.no, QString::number(response.body.no),
                                                     target.firstDataRow());
                    if (found >= target.firstDataRow()) proc_DeleteGridRow(&target, found);
                    proc_ShowAlert(Alert, removeTitle, QStringLiteral("삭제되었습니다."));
                  });
  } catch (const std::exception& e) {
    report("proc_SaveCompanyRegionsRemove", e);
  }
}

// ---------------------------------------------------------------------------
// Shop page

void TCopyRegionF::btn_shopSearchClick() { proc_GetDbShopSearch(); }

// Fills the shop list from the local t_shop table, not from the service, so it runs at once and
// needs no request turn. The list is limited to the shops of the source's company.
void TCopyRegionF::proc_GetDbShopSearch() {
  ColumnGrid& grid = *cg_shopList;
  grid.beginUpdate();
  try {
    proc_ClearColumnGrid(&grid);
    using CacheWriter::TWhere;
    TWhere where;
    where.equals(QStringLiteral("company_no"), func_TextToInt(lb_fromShopCompanyNo->text()));
    const int item = ccbb_shopSearchStatusCode->itemIndex();
    // Without a chosen status the text is empty and the filter is left out, so shops of any status
    // are listed.
    const QString status = item < 0 ? QString() : ccbb_shopSearchStatusCode->columnText(item, 0);
    if (!status.isEmpty()) where.equals(QStringLiteral("status_code"), status);
    proc_AddShopKeyword(where, edt_shopSearchValue->text());
    const auto table = DataUtils::func_DbSelect(
        CacheWriter::func_Select(QStringLiteral("t_shop"), {}, where, QStringLiteral("company_no, boss_name")));
    // Tested before the table is used. The throw leads to the catch below, which logs the failure
    // and leaves the list empty.
    if (!table) throw std::runtime_error("the shops could not be read");
    if (!table->isEmpty()) {
      // The heading rows are counted in: one fixed row and 20 shops make 21 rows.
      grid.setRowCount(grid.fixedRows() + table->recordCount());
      int row = grid.firstDataRow();
      for (table->first(); !table->eof(); table->next()) {
        proc_WriteShopRow(grid, m_shopSearchCols, row, *table, TShopRowForms{false, {}});
        RegionGrids::proc_PutBox(grid, m_shopSearchCols.checkbox, row, false);
        ++row;
      }
    }
  } catch (const std::exception& e) {
    report("proc_GetDbShopSearch", e);
  }
  grid.endUpdate();
}

// Makes the clicked shop the target and loads its settings. A shop that is the source itself or
// belongs to another company is ignored, and the earlier target stays.
void TCopyRegionF::cg_shopListClickCell(int row) {
  try {
    const ColumnGrid& grid = *cg_shopList;
    if (!grid.isDataRow(row)) return;
    const TShopSearchCols& c = m_shopSearchCols;
    const qint32 no = func_TextToInt(func_Cell(grid, c.no, row));
    const QString companyNo = func_Cell(grid, c.companyNo, row);
    // Only another shop of the source's company can be the target.
    if (no == func_TextToInt(lb_fromShopNo->text()) ||
        func_TextToInt(companyNo) != func_TextToInt(lb_fromShopCompanyNo->text()))
      return;
    // Kept in the hidden label because proc_SaveShopRegionsEdit() compares it with the source's
    // company number.
    lb_toShopCompanyNo->setText(companyNo);
    lb_toShopName->setText(func_Cell(grid, c.name, row));
    lb_toShopTelNo->setText(func_Cell(grid, c.telNo, row));
    lb_toShopNo->setText(func_Cell(grid, c.no, row));
    if (no > 0) proc_GetShopRegionsInfo(QStringLiteral("to"));
  } catch (const std::exception& e) {
    report("cg_shopListClickCell", e);
  }
}

// The shop counterpart of proc_GetCompanyRegionsInfo(). It uses the same two turns, as a dialog
// works with one page only.
void TCopyRegionF::proc_GetShopRegionsInfo(const QString& side) {
  try {
    TShopRegionsInfoRequest request;
    request.body.shopNo = func_TextToInt((toSide(side) ? lb_toShopNo : lb_fromShopNo)->text());
    if (request.body.shopNo == 0) {
      func_ShowMessageDialog(shopCopyTitle, 1, QStringLiteral("매장을 선택하세요."));
      return;
    }
    proc_SendTurn(this, toSide(side) ? m_toRegionsTurn : m_fromRegionsTurn, {formName, "proc_GetShopRegionsInfo"},
                  request, RegionService::proc_GetRestShopRegionsInfo,
                  [this, side](const TShopRegionsInfoResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, QStringLiteral("매장 구역 목록"), func_ResultText(response.header));
                    proc_SetUIShopRegionsInfo(side, response.body.regions);
                  });
  } catch (const std::exception& e) {
    report("proc_GetShopRegionsInfo", e);
  }
}

// Shows one side's settings. No current row is set, since on this page saving and removing go by
// the ticks.
void TCopyRegionF::proc_SetUIShopRegionsInfo(const QString& side, const TShopRegions& regions) {
  ColumnGrid& grid = toSide(side) ? *cg_toShopRegion : *cg_fromShopRegion;
  const TShopRegionCols& s = m_shopRegionCols;
  grid.beginUpdate();
  try {
    RegionGrids::proc_SetShopRegionRows(grid, s, regions);
    sortRegions(grid, s.companyRegion.name, s.no);
  } catch (const std::exception& e) {
    report("proc_SetUIShopRegionsInfo", e);
  }
  grid.endUpdate();
  // Row 0 holds the header box. It is redrawn in both grids, after updating has been switched on
  // again.
  cg_fromShopRegion->repaintRow(0);
  cg_toShopRegion->repaintRow(0);
}

void TCopyRegionF::cb_fromShopRegionAllClick(bool state) {
  RegionGrids::proc_SelectAllRows(*cg_fromShopRegion, m_shopRegionCols.checkbox, m_shopRegionCols.no, state);
}

// Ticking the header of the target grid marks its settings for removal, not for copying.
void TCopyRegionF::cb_toShopRegionAllClick(bool state) {
  RegionGrids::proc_SelectAllRows(*cg_toShopRegion, m_shopRegionCols.checkbox, m_shopRegionCols.no, state);
}

// Adds the target's unticked settings to a request. The service is sent the target's list as a
// whole, and a removal is simply a list without the ticked rows, so a setting missing here would
// be lost on the next save.
void TCopyRegionF::proc_AddKeptTargetSettings(TShopRegions& list) const {
  const ColumnGrid& target = *cg_toShopRegion;
  const TShopRegionCols& s = m_shopRegionCols;
  for (int row = target.firstDataRow(); row < target.rowCount(); ++row) {
    if (!target.isDataRow(row) || func_Ticked(target, s.checkbox, row)) continue;
    const TShopRegionDto region = RegionGrids::func_ShopRegionOfRow(target, s, row);
    // A kept row needs both its own number and that of the company region it refers to; a row
    // lacking either is left out.
    if (region.no != 0 && region.companyRegion.no != 0) list.append(region);
  }
}

// Sends the target's new list: the ticked source settings it does not have yet, followed by its
// own unticked ones. With A and B in the target, none ticked there, and B and C ticked in the
// source, the request holds C, A and B.
void TCopyRegionF::proc_SaveShopRegionsEdit() {
  const TShopRegionCols& s = m_shopRegionCols;
  try {
    // Two empty labels both read as 0 and pass this test; the shop number check further down stops
    // that case.
    if (func_TextToInt(lb_fromShopCompanyNo->text()) != func_TextToInt(lb_toShopCompanyNo->text()))
      return proc_ShowAlert(errAlert, copyTitle, QStringLiteral("같은 업체 소속 매장 자료만 복사가 가능합니다."));
    TShopRegionsEditRequest request;
    request.body.shopNo = func_TextToInt(lb_toShopNo->text());
    const ColumnGrid& source = *cg_fromShopRegion;
    const ColumnGrid& target = *cg_toShopRegion;
    for (int row = source.firstDataRow(); row < source.rowCount(); ++row) {
      if (!source.isDataRow(row) || !func_Ticked(source, s.checkbox, row)) continue;
      TShopRegionDto region = RegionGrids::func_ShopRegionOfRow(source, s, row);
      // A setting that refers to no company region cannot be matched against the target's, so it
      // is skipped.
      if (region.companyRegion.no == 0) continue;
      // The target's own setting for that region stays as it is.
      if (target.findRow(s.companyRegion.no, QString::number(region.companyRegion.no), target.firstDataRow()) >=
          target.firstDataRow())
        continue;
      // The number belongs to the source shop's setting. Zero sends the copy as a setting without
      // a number, while the target's kept rows go out with theirs.
      region.no = 0;
      request.body.regions.append(region);
    }
    proc_AddKeptTargetSettings(request.body.regions);
    if (request.body.shopNo == 0)
      return proc_ShowAlert(errAlert, shopCopyTitle, QStringLiteral("대상매장정보가 없습니다."));
    // Reached with an empty list only when there is neither a new setting nor a kept one.
    if (request.body.regions.isEmpty())
      return proc_ShowAlert(errAlert, shopCopyTitle, QStringLiteral("구역정보가 없습니다."));
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveShopRegionsEdit"}, request,
                  RegionService::proc_SaveRestShopRegionsEdit, [this](const TShopRegionsEditResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, QStringLiteral("매장 구역 목록"), func_ResultText(response.header));
                    // A list request still under way would bring the state before the save and
                    // overwrite the newer rows.
                    m_toRegionsTurn.reset();  // the answer is the target's list now
                    proc_SetUIShopRegionsInfo(QStringLiteral("to"), response.body.regions);
                    const int box = m_shopRegionCols.checkbox;
                    cg_fromShopRegion->setCheckBoxState(box, 0, false);
                    // The source grid is not refilled after a save, so its ticks have to be
                    // cleared here or the same settings would be picked up again.
                    cg_fromShopRegion->setAllCheckBoxes(box, false);
                    cg_toShopRegion->setAllCheckBoxes(box, false);
                  });
  } catch (const std::exception& e) {
    report("proc_SaveShopRegionsEdit", e);
  }
}

// Removes the ticked settings by saving the target's list without them, through the same service
// call as the copy. Of three settings with one ticked, two are sent.
void TCopyRegionF::proc_SaveShopRegionsRemove() {
  try {
    TShopRegionsEditRequest request;
    request.body.shopNo = func_TextToInt(lb_toShopNo->text());
    proc_AddKeptTargetSettings(request.body.regions);
    // Only the shop is checked. An empty list is valid here, unlike in the save, because it is
    // what remains when all settings are ticked.
    if (request.body.shopNo == 0)
      return proc_ShowAlert(errAlert, QStringLiteral("매장구역"), QStringLiteral("매장정보가 없습니다."));
    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveShopRegionsRemove"}, request,
                  RegionService::proc_SaveRestShopRegionsEdit, [this](const TShopRegionsEditResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, QStringLiteral("매장 구역 삭제"), func_ResultText(response.header));
                    // As after a save, an older list request must not replace the rows of this
                    // answer.
                    m_toRegionsTurn.reset();
                    proc_SetUIShopRegionsInfo(QStringLiteral("to"), response.body.regions);
                    // The refill replaces the data rows but not the header box, which would
                    // otherwise stay ticked above unticked rows.
                    cg_toShopRegion->setCheckBoxState(m_shopRegionCols.checkbox, 0, false);
                  });
  } catch (const std::exception& e) {
    report("proc_SaveShopRegionsRemove", e);
  }
}

// ---------------------------------------------------------------------------

void TCopyRegionF::btn_regionSaveClick() {
  // The shop page saves the target's list in one request, the company page sends one request per
  // region.
  if (func_ShopPage())
    proc_SaveShopRegionsEdit();
  else
    proc_SaveCompanyRegionEdit();
}

void TCopyRegionF::btn_regionRemoveClick() {
  // The shop page removes the ticked settings, the company page the region on the current row.
  if (func_ShopPage())
    proc_SaveShopRegionsRemove();
  else
    proc_SaveCompanyRegionsRemove();
}

// Goes through closeEvent(), which drops the pending answers before the dialog is deleted.
void TCopyRegionF::btn_closeClick() { close(); }
