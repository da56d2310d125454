/*
 * Shows the companies under the logged-in one as a tree and opens the windows that create, edit,
 * move and configure them. Showing the window sets the column layout, which fills m_cols, and then
 * asks for the list; the answer rebuilds the rows, the tree nodes and the stored ticks. The click
 * handlers read the current row through m_cols, check the role where one is needed, and fill the
 * opened window's fields by name. The grid's tag carries the reload state: 2 means out of date,
 * and a handler that looks for it after a modal window asks for the list again.
 */
#include "ui/company/CompanyListFrm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/CompanySelectionPort.h"
#include "ui/common/controls/ListWindowParts.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

namespace {

using C = TCompanySummaryCols;

const QString rightsTitle = QStringLiteral("접근권한");
const QString noRights = QStringLiteral("업체관리 권한이 없습니다.");
const QString notice = QStringLiteral("변경된 정보가 있습니다. 사용자 설정 저장하세요.");
// Limit for FTimeOut in tm_progressTimer, counted in timer ticks.
constexpr int busyTicks = 6;

void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TCompanyListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

// The roles of the login are searched for one code, such as "MC" or "MD".
bool holdsRole(const char* role) { return func_ArgOfStringHas(loginStaff->roles, QString::fromLatin1(role)); }

// Company management: "MC" held and the logged-in company above the last level.
bool mayManage() { return holdsRole("MC") && loginStaff->company.child4.no <= 0; }

// The current data row's cells; an empty cell (or none) is 0 / "".
struct TRowCells {
  // References, not copies: text() reads the grid at the moment of the call. Handlers take what
  // they need before or while they open a window, since a reload replaces the rows.
  const ColumnGrid& grid;
  const C& cols;
  int row;

  // The argument names a member of the column map, such as &C::no, and the map gives its present
  // position. A column the layout does not have, or row -1, yields an empty text.
  QString text(int C::*col) const {
    const int c = cols.*col;
    if (row < 0 || c < 0 || c >= grid.colCount()) return {};
    return grid.cells(c, row);
  }
  // No row, no column and an empty cell all come out as 0, which the handlers treat as "no
  // company".
  qint32 number(int C::*col) const { return func_TextToInt(text(col)); }
};

TRowCells currentRow(const ColumnGrid& grid, const C& cols) {
  // A header or footer row becomes -1, so that its texts are not taken for a company's.
  const int row = grid.currentRow();
  return {grid, cols, grid.isDataRow(row) ? row : -1};
}

// A published field of the opened window: an edit's text, else a label's.
void setField(QWidget* form, const char* name, const QString& text, bool hint = false) {
  // The name must match the object name in the opened window exactly. When neither an edit nor a
  // label carries it, nothing is set and nothing is reported, so renaming a field there needs the
  // same change here.
  const QString n = QString::fromLatin1(name);
  if (auto* edit = form->findChild<QLineEdit*>(n)) {
    edit->setText(text);
    // The tooltip lets the value be read on the opened window too; only edt_no is filled this way.
    if (hint) edit->setToolTip(text);
  } else if (auto* label = form->findChild<QLabel*>(n)) {
    label->setText(text);
  }
}

}  // namespace

// Builds the controls first, then the layout menu, then the connections, because each part uses
// the ones before it. The list is not requested here but when the window is shown.
TCompanyListF::TCompanyListF(QWidget* owner) : QDialog(owner, Qt::Window) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("업체 관리"));
  // Closing deletes the object, so no pointer to this window may be used after close().
  setAttribute(Qt::WA_DeleteOnClose);

  edt_searchValue = new QLineEdit(this);
  edt_searchValue->setObjectName(QStringLiteral("edt_searchValue"));
  edt_searchValue->setMinimumHeight(30);
  edt_searchValue->setFixedWidth(220);
  ccbb_searchStatusCode = new ColumnComboBox(this);
  ccbb_searchStatusCode->setObjectName(QStringLiteral("ccbb_searchStatusCode"));
  ccbb_searchStatusCode->setColumnCount(2);
  // The code column has width 0 and stays out of sight, while column 1 shows the text. The search
  // reads the code from column 0.
  ccbb_searchStatusCode->setColumnWidth(0, 0);
  ccbb_searchStatusCode->setColumnWidth(1, 80);
  ccbb_searchStatusCode->setEditColumn(1);
  ccbb_searchStatusCode->setMinimumHeight(30);
  ccbb_searchStatusCode->setFixedWidth(90);
  btn_search = func_NewButton(this, "btn_search", QStringLiteral("조 회"), 30);
  btn_companyCreate = func_NewButton(this, "btn_companyCreate", QStringLiteral("업체등록"), 30);
  btn_companyEdit = func_NewButton(this, "btn_companyEdit", QStringLiteral("업체수정"), 30);
  btn_companySetting = func_NewButton(this, "btn_companySetting", QStringLiteral("업체환경설정"), 30);
  btn_groups = func_NewButton(this, "btn_groups", QStringLiteral("그룹관리"), 30);
  btn_companyStatus = func_NewButton(this, "btn_companyStatus", QStringLiteral("운영설정"), 30);
  btn_depositMove = func_NewButton(this, "btn_depositMove", QStringLiteral("예치금 이동"), 30);
  btn_copyCompanyRegion = func_NewButton(this, "btn_copyCompanyRegion", QStringLiteral("업체구역복사"), 30);
  btn_copyCompanyRegion->setToolTip(QStringLiteral("대상업체를 선택하세요."));
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);

  auto* top = new QHBoxLayout;
  top->addWidget(edt_searchValue);
  top->addWidget(ccbb_searchStatusCode);
  top->addWidget(btn_search);
  top->addStretch(1);
  for (QPushButton* b : {btn_companyCreate, btn_companyEdit, btn_companySetting, btn_groups, btn_companyStatus,
                         btn_depositMove, btn_copyCompanyRegion, btn_close})
    top->addWidget(b);

  lb_Toast = func_NewListNotice(this);
  spb_progress = func_NewBusyBar(this);
  cg_companyList = CompanyTreeGrid::func_NewCompanyTreeGrid(this);
  cg_companyList->horizontalHeader()->setSectionsMovable(false);  // columns resize, never move
  lb_guide = new QLabel(QStringLiteral("업체의 하위업체등록은 오른쪽 마우스를 선택하세요."), this);
  lb_guide->setObjectName(QStringLiteral("lb_guide"));
  // A QLabel has no clicked signal, so its mouse release is caught in eventFilter.
  lb_guide->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(top);
  proc_AddListBody(layout, lb_Toast, spb_progress, cg_companyList);
  layout->addWidget(lb_guide);

  tm_progress = func_NewBusyTimer(this, 500);
  proc_NewListAlerts(this, Alert, errAlert);

  // Has to stand before the menu entries below, which are appended to pm_SetGrid, and after the
  // grid, the notice label and the alerts it is given.
  proc_InstallListLayoutMenu(this, *this, {.grid = cg_companyList,
                                                   .toast = lb_Toast,
                                                   .errAlert = errAlert,
                                                   .gridNo = gridNo,
                                                   .listName = QString::fromLatin1(CompanyTreeGrid::kListName),
                                                   .notice = notice,
                                                   .afterChange = [this] {
                                                     // A changed layout can move or remove columns, so
                                                     // m_cols is renewed first and the rows are then
                                                     // filled again by the new positions.
                                                     proc_SetUIGrid();
                                                     proc_GetCompanies();
                                                   }});
  pm_SetGrid->addSeparator();
  mi_companyCreate = pm_SetGrid->addAction(QStringLiteral("다음단계 업체등록"));
  mi_companyCreate->setObjectName(QStringLiteral("mi_companyCreate"));
  pm_SetGrid->addSeparator();
  mi_companyParentChange = pm_SetGrid->addAction(QStringLiteral("업체 단계 변경"));
  mi_companyParentChange->setObjectName(QStringLiteral("mi_companyParentChange"));

  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  // Needs the bar and the timer created above; from here on the search turn drives them through
  // FTimeOut.
  m_searchTurn.setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  proc_ConnectListSearch(this, btn_search, edt_searchValue, [this] { btn_searchClick(); });
  connect(btn_companyCreate, &QPushButton::clicked, this, [this] { btn_companyCreateClick(); });
  connect(btn_companyEdit, &QPushButton::clicked, this, [this] { btn_companyEditClick(); });
  connect(btn_companySetting, &QPushButton::clicked, this, [this] { btn_companySettingClick(); });
  connect(btn_groups, &QPushButton::clicked, this, [this] { btn_groupsClick(); });
  connect(btn_companyStatus, &QPushButton::clicked, this, [this] { btn_companyStatusClick(); });
  connect(btn_depositMove, &QPushButton::clicked, this, [this] { btn_depositMoveClick(); });
  connect(btn_copyCompanyRegion, &QPushButton::clicked, this, [this] { btn_copyCompanyRegionClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  connect(mi_companyCreate, &QAction::triggered, this, [this] { mi_companyCreateClick(); });
  connect(mi_companyParentChange, &QAction::triggered, this, [this] { mi_companyParentChangeClick(); });
  connect(cg_companyList, &ColumnGrid::checkBoxClick, this,
          [this](int col, int row, bool state) { cg_companyListCheckBoxClick(col, row, state); });
  // A double click on a header or footer row is ignored; on a data row it acts like the edit
  // button, with the same role check.
  connect(cg_companyList, &ColumnGrid::dblClickCell, this, [this](int row, int) {
    if (cg_companyList->isDataRow(row)) btn_companyEditClick();
  });
  // A click on a frozen cell selects its row.
  connect(cg_companyList, &ColumnGrid::clickCell, this, [this](int row, int col) {
    // Columns 0 up to frozenCols() - 1 are the frozen ones: with two of them, columns 0 and 1
    // react here and a click on column 2 is left to the grid.
    if (cg_companyList->isDataRow(row) && col >= 0 && col < cg_companyList->frozenCols())
      cg_companyList->setCurrentRow(row);
  });
  // After the layout menu's own handler: a right press over a data row also
  // makes the name column current.
  connect(cg_companyList, &ColumnGrid::mouseDown, this, [this](Qt::MouseButton button, int, int row, const QPoint&) {
    // The menu's company entries act on the current row, so the row under the pointer has to
    // become current; otherwise they would use the row selected before. A layout without the name
    // column is left alone.
    if (button == Qt::RightButton && cg_companyList->isDataRow(row) && m_cols.name >= 0)
      cg_companyList->setCurrentCell(m_cols.name, row);
  });

  // FormCreate
  try {
    // The grid starts empty and with tag 0, so nothing counts as out of date before the first
    // list.
    CompanyTreeGrid::proc_ClearCompanyRows(*cg_companyList);
    cg_companyList->setTag(0);
    lb_Toast->clear();
    lb_Toast->hide();
    proc_SetComboItems(ccbb_searchStatusCode, {QStringLiteral("Y=허용"), QStringLiteral("N=차단")});
    // Moving a company to another level is offered only to a login of an upper level; for others
    // the entry exists but is hidden.
    mi_companyParentChange->setVisible(func_UpperLevelKind(loginStaff->company.kindCode));
  } catch (const std::exception& e) {
    report("FormCreate", e);
  }
  resize(1264, 729);
}

// The answer's handler captures this, and the window is deleted on close, so the pending search
// turn is reset first.
void TCompanyListF::closeEvent(QCloseEvent* event) {
  m_searchTurn.reset();
  QDialog::closeEvent(event);
}

void TCompanyListF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. They must not reload the list and lose the current row.
  if (event->spontaneous()) return;
  try {
    proc_CentreOnFirstShow(this, m_centred);
    // proc_SetUIGrid passes tag() on as the number of the layout, so it is set before that call.
    // The layout in turn precedes the request, because filling the rows needs m_cols.
    setTag(gridNo);
    proc_SetUIGrid();
    proc_GetCompanies();
  } catch (const std::exception& e) {
    report("FormShow", e);
    // Closing is put off until the show event has been handled, since close() deletes this window.
    QTimer::singleShot(0, this, [this] { close(); });
  }
}

bool TCompanyListF::eventFilter(QObject* watched, QEvent* event) {
  // Releasing the mouse on the guide text saves the grid layout. The event is still passed to the
  // base class and not consumed.
  if (watched == lb_guide && event->type() == QEvent::MouseButtonRelease) GridLayoutMenu::proc_Save(m_layoutMenu);
  return QDialog::eventFilter(watched, event);
}

// Only sets the mark. The reload comes with proc_RefreshIfOutOfDate, so several changes made in
// one opened window cost a single request.
void TCompanyListF::proc_MarkListOutOfDate() { cg_companyList->setTag(2); }

void TCompanyListF::proc_SetUIGrid() {
  try {
    // Rewrites m_cols along with the grid's columns; every later row access depends on these
    // positions.
    CompanyTreeGrid::proc_SetCompanyTreeLayout(*cg_companyList, tag(), m_cols);
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

void TCompanyListF::btn_searchClick() { proc_GetCompanies(); }

// Sends the search and returns; the rows change when the answer comes. Until then, and after a
// refusal, the old list stays visible.
void TCompanyListF::proc_GetCompanies() {
  try {
    const int item = ccbb_searchStatusCode->itemIndex();
    // Without a selected item the index is -1 and item 0 is taken, which is the "Y" entry, so a
    // status code is sent in either case.
    const TCompanySearchRequest request = CompanyTreeGrid::func_CompanyTreeSearch(
        loginStaff->company, ccbb_searchStatusCode->columnText(item < 0 ? 0 : item, 0), edt_searchValue->text());
    // Decided from the request that goes out and captured by value, so text typed before the
    // answer arrives cannot change it. Nodes are built only without a search text, since found
    // companies need not come with their upper levels.
    const bool nodes = request.body.searchValue.isEmpty();
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetCompanies"}, request,
                  CompanyService::proc_GetRestCompanySearch, [this, nodes](const TCompanySearchResponse& response) {
                    // Returns before the tag is touched: a list marked 2 stays marked and can be
                    // asked for again.
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, QStringLiteral("업체조회"), func_ResultText(response.header));
                    proc_SetUICompanies(response.body.list, nodes);
                    // Cleared after the rows are in, so the mark goes only when a new list has
                    // been received.
                    cg_companyList->setTag(0);
                  });
  } catch (const std::exception& e) {
    report("proc_GetCompanies", e);
  }
}

void TCompanyListF::proc_SetUICompanies(const TCompanySummaries& list, bool nodes) {
  ColumnGrid& grid = *cg_companyList;
  // Paired with endUpdate() at the end. The inner catch keeps exceptions from jumping over it,
  // which would leave the grid's updates held.
  grid.beginUpdate();
  try {
    // Done before the test for an empty list, so a search without hits shows an empty grid and not
    // the previous rows.
    CompanyTreeGrid::proc_ClearCompanyRows(grid);
    if (!list.isEmpty()) {
      TCompanyTreeFill fill;
      fill.login = CompanyTreeGrid::func_CompanyTreeLogin(loginStaff->company);
      fill.nodes = false;  // built below, under its own name
      // The rows must be in place before the nodes, because proc_SetUIChild works on the filled
      // grid.
      CompanyTreeGrid::proc_SetUICompanies(grid, m_cols, list, fill);
      if (nodes) {
        // A failure here is caught separately: the rows remain, and the ticks and the current cell
        // below are still set.
        try {
          CompanyTreeGrid::proc_SetUIChild(grid, m_cols, fill.login);
        } catch (const std::exception& e) {
          report("proc_SetUIChild", e);
        }
      }
      // Clearing the rows removed their ticks, so they are set again from the stored selection.
      proc_SetUICompanySelected();
      // Puts the current row on the first company, so the buttons have a row to act on right after
      // a search.
      if (m_cols.name >= 0) grid.setCurrentCell(m_cols.name, grid.firstDataRow());
    }
  } catch (const std::exception& e) {
    report("proc_SetUICompanies", e);
  }
  grid.endUpdate();
}

void TCompanyListF::proc_SetUICompanySelected() {
  try {
    ColumnGrid& grid = *cg_companyList;
    // A layout may lack the tick or the number column; without either there is nothing to match,
    // and the stored selection is left as it is.
    if (m_cols.checkbox < 0 || m_cols.checkbox >= grid.colCount() || m_cols.no < 0) return;
    TArgOfInteger selected;
    CompanyService::proc_GetDbCompanySelected(selected);
    // Data rows run from firstDataRow() up to, but not including, footerStart(), so the footer is
    // not read as a company.
    for (int r = grid.firstDataRow(); r < grid.footerStart(); ++r)
      if (selected.contains(func_TextToInt(grid.cells(m_cols.no, r)))) grid.setCheckBoxState(m_cols.checkbox, r, true);
  } catch (const std::exception& e) {
    report("proc_SetUICompanySelected", e);
  }
}

// Rebuilds the whole selection from the grid instead of applying the one change, so the clicked
// row and its state are not needed.
void TCompanyListF::cg_companyListCheckBoxClick(int col, int, bool) {
  try {
    const ColumnGrid& grid = *cg_companyList;
    if (col != m_cols.checkbox || m_cols.no < 0) return;
    // The list may be narrowed (a search text, the "N" filter): companies
    // stored earlier and not listed now stay selected.
    TArgOfInteger listed;
    // Example: stored 3, 7, 9; listed 3, 4, 7; ticked 4, 7. Only 9 is kept from the store because
    // it is not listed, and the result is 9, 4, 7. Company 3 is listed without a tick and so drops
    // out.
    TArgOfInteger ticked;
    for (int r = grid.firstDataRow(); r < grid.footerStart(); ++r) {
      const qint32 no = func_TextToInt(grid.cells(m_cols.no, r));
      // A row without a company number cannot be selected and must not enter the stored list as 0.
      if (no == 0) continue;
      listed.append(no);
      if (grid.checkBoxState(m_cols.checkbox, r)) ticked.append(no);
    }
    TArgOfInteger stored;
    CompanyService::proc_GetDbCompanySelected(stored);
    TArgOfInteger selection;
    // The second test also removes numbers that stand twice in the store.
    for (const qint32 no : stored)
      if (!listed.contains(no) && !selection.contains(no)) selection.append(no);
    selection.append(ticked);
    CompanyService::proc_SaveDbCompanySelected(selection);
    // Comes after the save, so whoever follows the selection finds the new one stored.
    proc_FollowCompanySelection();
  } catch (...) {
  }
}

void TCompanyListF::proc_RefreshIfOutOfDate() {
  // After a window that changed nothing the tag is not 2, and the list keeps its rows and position
  // without a request.
  if (cg_companyList->tag() == 2) proc_GetCompanies();
}

// Shared by create and edit: number 0 opens the window for a new company under parentNo, any other
// number opens that company. Without a kind code the window's own field is left untouched.
void TCompanyListF::proc_OpenCompanyCreate(const QString& parentName, qint32 parentNo, qint32 no,
                                           const std::optional<QString>& kindCode) {
  WindowFactory::func_ShowModalForm<TCompanyCreateF>(this, 8100, [&](QWidget* form) {
    setField(form, "edt_parentName", parentName);
    setField(form, "edt_parentCompanyNo", QString::number(parentNo));
    setField(form, "edt_no", QString::number(no), true);
    if (kindCode) setField(form, "edt_kindCode", *kindCode);
  });
  // Reached only once the modal window is closed, so a mark set during its save is seen here.
  proc_RefreshIfOutOfDate();
}

void TCompanyListF::btn_companyCreateClick() {
  try {
    // Asks for more than the role: a login whose company stands on the last level has no level
    // below it to create in.
    if (!mayManage()) return proc_ShowAlert(errAlert, rightsTitle, noRights);
    // A copy, because the name is passed on by reference and has to stay unchanged while the modal
    // window is open.
    const TCompanySummaryDto own = loginStaff->company;
    proc_OpenCompanyCreate(own.name, own.no, 0, std::nullopt);
  } catch (const std::exception& e) {
    report("btn_companyCreateClick", e);
  }
}

void TCompanyListF::btn_companyEditClick() {
  try {
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const qint32 no = row.number(&C::no);
    // Without a company on the current row the click does nothing, and not even the role alert
    // appears.
    if (no == 0) return;
    // Only the role counts here, not mayManage(): a login on the last level may edit although it
    // may not create.
    if (!holdsRole("MC")) return proc_ShowAlert(errAlert, rightsTitle, noRights);
    const TCompanySummaryDto own = loginStaff->company;
    proc_OpenCompanyCreate(own.name, own.no, no, row.text(&C::kindCode).trimmed());
    // A needed reload has already been requested inside proc_OpenCompanyCreate, so the mark is
    // dropped without waiting for the answer.
    cg_companyList->setTag(0);
  } catch (const std::exception& e) {
    report("btn_companyEditClick", e);
  }
}

// Differs from the create button in the parent: the new company goes under the company of the
// current row, not under the logged-in one.
void TCompanyListF::mi_companyCreateClick() {
  try {
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const QString title = QStringLiteral("업체등록");
    if (!mayManage()) return proc_ShowAlert(errAlert, rightsTitle, noRights);
    // A number in the child5 column marks a company of the last level, which cannot be a parent.
    if (row.number(&C::child5No) > 0) return proc_ShowAlert(errAlert, title, QStringLiteral("마지막 단계 업체입니다."));
    const qint32 no = row.number(&C::no);
    if (no == 0) return proc_ShowAlert(errAlert, title, QStringLiteral("상위 업체를 선택하세요."));
    proc_OpenCompanyCreate(row.text(&C::name).trimmed(), no, 0, std::nullopt);
  } catch (const std::exception& e) {
    report("btn_companyCreateClick", e);
  }
}

// Works out the present parent from the row alone and hands it, with the company itself, to the
// window that changes the level. Nothing is sent from here.
void TCompanyListF::mi_companyParentChangeClick() {
  try {
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const qint32 no = row.number(&C::no);
    // The nearest level above the company's own: its number stands in its
    // own level's column.
    struct TLevel {
      int C::*no;
      int C::*name;
      const char* code;
    };
    // Ordered from the deepest level up, so the first match is the nearest parent; another order
    // would return a higher one.
    constexpr TLevel levels[] = {{&C::child4No, &C::child4Name, "C4"}, {&C::child3No, &C::child3Name, "C3"},
                                 {&C::child2No, &C::child2Name, "C2"}, {&C::child1No, &C::child1Name, "C1"},
                                 {&C::branchNo, &C::branchName, "B"},  {&C::quarterNo, &C::quarterName, "Q"}};
    qint32 parentNo = 0;
    QString parentName;
    QString parentCode;
    for (const TLevel& l : levels) {
      const qint32 n = row.number(l.no);
      // Example: company 45 on level C2 under 30 (C1), 20 (B) and 10 (Q). C4 and C3 are 0, C2
      // holds 45 itself and is skipped, and C1 gives parent 30 with code "C1".
      if (n >= 1 && n != no) {
        parentNo = n;
        parentName = row.text(l.name).trimmed();
        parentCode = QString::fromLatin1(l.code);
        break;
      }
    }
    // The logged-in company cannot move itself, and a row without a company is refused with the
    // same message.
    if (no == 0 || no == loginStaff->company.no)
      return proc_ShowAlert(errAlert, rightsTitle, QStringLiteral("업체의 단계를 변경할 수 없습니다."));
    if (!mayManage()) return proc_ShowAlert(errAlert, rightsTitle, noRights);
    // Reached when the level columns hold nothing but the company's own number or 0.
    if (parentNo == 0)
      return proc_ShowAlert(errAlert, QStringLiteral("업체단계변경"), QStringLiteral("상위업체를 정보가 없습니다."));
    const QString name = row.text(&C::name).trimmed();
    const QString kind = row.text(&C::kindCode).trimmed();
    WindowFactory::func_ShowModalForm<TCompanyParentChangeF>(this, 8004, [&](QWidget* form) {
      setField(form, "edt_parentCompanyName", parentName);
      setField(form, "edt_parentCompanyNo", QString::number(parentNo));
      setField(form, "edt_parentKindCode", parentCode);
      setField(form, "edt_companyName", name);
      setField(form, "edt_companyNo", QString::number(no));
      setField(form, "edt_kindCode", kind);
    });
    // The move shows in the tree only after a reload, which is asked for if the list was marked
    // meanwhile.
    proc_RefreshIfOutOfDate();
  } catch (const std::exception& e) {
    report("mi_companyParentChangeClick", e);
  }
}

void TCompanyListF::btn_companySettingClick() {
  try {
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const qint32 no = row.number(&C::no);
    const QString kind = row.text(&C::kindCode).trimmed();
    const QString name = row.text(&C::name).trimmed();
    // All three values go into the opened window, so a row lacking one of them opens nothing.
    if (no == 0 || kind.isEmpty() || name.isEmpty()) return;
    WindowFactory::func_ShowModalForm<TCompanySettingF>(this, 0, [&](QWidget* form) {
      setField(form, "edt_companyNo", QString::number(no));
      setField(form, "edt_companyKindCode", kind);
      setField(form, "edt_companyName", name);
    });
  } catch (const std::exception& e) {
    report("btn_companySettingClick", e);
  }
}

void TCompanyListF::btn_companyStatusClick() {
  try {
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const qint32 no = row.number(&C::no);
    const QString name = row.text(&C::name).trimmed();
    const QString kind = row.text(&C::kindCode).trimmed().toUpper();
    // Only companies of kind "B" or "A" have this window. The kind was turned to upper case above,
    // so "b" passes too; other kinds are ignored without a message.
    if (no == 0 || name.isEmpty() || (kind != u"B" && kind != u"A")) return;
    WindowFactory::func_ShowModalForm<TCompanyStatusF>(this, 0, [&](QWidget* form) {
      setField(form, "edt_companyNo", QString::number(no));
      setField(form, "edt_companyName", name);
    });
  } catch (const std::exception& e) {
    report("btn_companyStatusClick", e);
  }
}

void TCompanyListF::btn_groupsClick() {
  try {
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const qint32 no = row.number(&C::no);
    const QString name = row.text(&C::name).trimmed();
    const QString kind = row.text(&C::kindCode).trimmed();
    if (no == 0 || name.isEmpty()) return;
    // Used by both ways below, so an already open window and a new one get the same fields. It
    // captures locals by reference and must not outlive this call.
    auto fill = [&](QWidget* form) {
      setField(form, "edt_companyNo", QString::number(no));
      setField(form, "edt_companyName", name);
      setField(form, "edt_companyKindCode", kind);
    };
    // One opened non-modally by another window cannot be shown modally: it
    // takes the company and the page, and comes forward.
    if (QWidget* open = func_FindFormOf<TGroupListF>(); open && open->isVisible()) {
      // Set before the company is written, so the window starts from its first state for the new
      // company.
      proc_SetFormTag(open, 0);
      fill(open);
      open->raise();
      open->activateWindow();
      return;
    }
    WindowFactory::func_ShowModalForm<TGroupListF>(this, 0, fill);
  } catch (const std::exception& e) {
    report("btn_groupsClick", e);
  }
}

void TCompanyListF::btn_depositMoveClick() {
  try {
    // Moving a deposit has its own role, "MD"; holding "MC" is not enough.
    if (!holdsRole("MD"))
      return proc_ShowAlert(errAlert, QStringLiteral("예치금이동"), QStringLiteral("권한이 없습니다."));
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const qint32 no = row.number(&C::no);
    if (no == 0) return;
    // The money leaves the logged-in company and goes to the one on the current row; mixing up the
    // two numbers would turn the direction round.
    const qint32 own = loginStaff->company.no;
    WindowFactory::func_ShowModalForm<TDepositF>(this, 1032, [&](QWidget* form) {
      // Done while the window is being prepared: changing a window flag hides a widget that is
      // already visible.
      form->setWindowFlag(Qt::WindowStaysOnTopHint);
      setField(form, "edt_depositMoveOutKindCode", QStringLiteral("company"));
      setField(form, "edt_depositMoveOutUserNo", QString::number(own));
      setField(form, "edt_depositMoveInKindCode", QStringLiteral("company"));
      setField(form, "edt_depositMoveInUserNo", QString::number(no));
    });
  } catch (const std::exception& e) {
    report("btn_depositMoveClick", e);
  }
}

void TCompanyListF::btn_copyCompanyRegionClick() {
  try {
    const TRowCells row = currentRow(*cg_companyList, m_cols);
    const qint32 no = row.number(&C::no);
    if (no == 0)
      return proc_ShowAlert(errAlert, QStringLiteral("업체구역복사"), QStringLiteral("자료 받는 대상 업체를 선택하세요."));
    const QString name = row.text(&C::name);
    const QString telNo = row.text(&C::telNo);
    WindowFactory::func_ShowModalForm<TCopyRegionF>(this, 8016, [&](QWidget* form) {
      // These targets are named as labels, so setField reaches them through its second branch. The
      // number travels as label text as well.
      setField(form, "lb_toCompanyName", name);
      setField(form, "lb_toCompanyTelNo", telNo);
      setField(form, "lb_toCompanyNo", QString::number(no));
    });
  } catch (const std::exception& e) {
    report("btn_copyCompanyRegionClick", e);
  }
}

void TCompanyListF::tm_progressTimer() {
  // The bar moves for six ticks and then stays until the answer hides it.
  ++FTimeOut;
  proc_SetProgressBusy(spb_progress, tm_progress, true);
  // The first five ticks leave the timer running and the sixth stops it. Testing with >= also
  // stops it at once if the count is already past the limit.
  if (FTimeOut >= busyTicks) tm_progress->stop();
}
