/*
 * Shows and edits the three group lists of one company, one tab page each, in grids laid out from
 * a static table. Showing picks the page named by the tag and checks the company, then one request
 * turn fetches the three lists and fills each page whose answer is OK. Saving reads the current
 * page's grid back into rows, builds that page's request and refills the page from the answer. One
 * page index, 0 to 2, selects the tab, the grid, the m_cols entry and the pages() entry, so these
 * must keep the same order. Groups carry delays in seconds; the shop page alone shows them in
 * minutes.
 */
#include "ui/company/GroupListFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/CommonUtils.h"
#include "core/InputCheckUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "services/OrderGroupService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "services/ShopGroupService.h"
#include "services/StaffGroupService.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

namespace {

using ServiceFrame::func_Guard;

// One grid column. The name is the key that proc_SetUIGrid looks up again with columnByName, so
// renaming it here means renaming it there. Width 0 does not make a column unused: "no" has it,
// and the save still reads its cells.
struct TColumnSpec {
  const char* name;
  const char* header;
  int width;
};

struct TPageSpec {
  const char* caption;
  const char* grid;
  const char* saveTitle;
  std::vector<TColumnSpec> columns;
};

// Built on the first call and then shared by reference. The position of an entry is its TPage
// value. Captions, headers and titles are Korean and must be read with fromUtf8, while column and
// object names are plain Latin-1.
const std::vector<TPageSpec>& pages() {
  static const std::vector<TPageSpec> table{
      {"매장 지연 그룹", "cg_shopGroups", "매장그룹",
       {{"checkbox", "삭제", 40}, {"no", "번호", 0}, {"name", "그 룹 명", 345},
        {"orderDelaySeconds", "지연(분)", 70}, {"color", "색 상", 0}}},
      {"기사 지연 그룹", "cg_staffGroups", "직원그룹",
       {{"checkbox", "삭제", 40}, {"no", "번호", 0}, {"name", "그 룹 명", 345},
        {"exposeDelaySeconds", "지연(초)", 70}, {"color", "색 상", 0}}},
      {"주문 지역 그룹", "cg_orderGroups", "주문그룹",
       {{"checkbox", "삭제", 40}, {"no", "번호", 0}, {"name", "그 룹 명", 415}, {"color", "선택", 0}}},
  };
  return table;
}


// A delay cell or the apply-to-all field as a whole number: its sign and the
// digits before a decimal point; what is no number counts as 0.
qint32 wholeValue(const QString& text) {
  try {
    return func_TextToInt(text);
  } catch (const std::exception&) {
    return 0;
  }
}

// Minutes as typed or as loaded ("1.5") in whole seconds, so that a loaded
// delay goes back as it came.
qint32 minutesToSeconds(const QString& text) {
  double minutes = 0;
  try {
    minutes = func_TextToDouble(text, 10);
  } catch (const std::exception&) {
    return 0;
  }
  // Rounds to the nearest second: "1.5" gives 90, and "1.51" gives 90.6 and so 91.
  const double seconds = std::round(minutes * 60.0);
  // Must come before the cast, since converting a double outside the range of qint32 is undefined.
  // A result that is not finite, or larger than 2147483647 either way, counts as 0.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 2147483647.0) return 0;
  return static_cast<qint32>(seconds);
}

// Dividing by 60.0 keeps the fraction, and 15 digits are enough for minutesToSeconds to find the
// same second again: 90 shows as 1.5, and 100 shows as 1.66666666666667, which times 60 rounds
// back to 100.
QString minutesText(qint32 seconds) { return QString::number(seconds / 60.0, 'g', 15); }

// The routine name under which a failure while filling a page is reported. The clamp keeps the
// array access in range for any page.
const char* fillRoutine(int page) {
  static const char* const names[] = {"proc_SetUIShopGroupsInfo", "proc_SetUIStaffGroupsInfo",
                                      "proc_SetUIOrderGroupsInfo"};
  return names[std::clamp(page, 0, 2)];
}

}  // namespace

// Builds the widgets and connects them, and calls proc_SetUIGrid only near the end, because that
// reaches the grids through the members set here.
TGroupListF::TGroupListF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("그룹 관리"));
  setAttribute(Qt::WA_DeleteOnClose, false);  // a non-modal opener sets it, a modal one frees it

  // The company fields are read-only for the user and are written from code. The two hidden ones
  // still matter: func_CompanyNo reads the number and proc_Show the kind from them.
  auto newEdit = [this](const char* name, bool shown) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumHeight(26);
    proc_SetReadOnlyGrey(edit, true);
    edit->setVisible(shown);
    return edit;
  };
  edt_companyNo = newEdit("edt_companyNo", false);
  edt_companyName = newEdit("edt_companyName", true);
  edt_companyKindCode = newEdit("edt_companyKindCode", false);
  auto* company = new QHBoxLayout;
  company->addWidget(new QLabel(QStringLiteral("업 체 명"), this));
  company->addWidget(edt_companyName, 1);

  pgr_groups = new QTabWidget(this);
  pgr_groups->setObjectName(QStringLiteral("pgr_groups"));
  // Addresses of the grid members in TPage order, so that one index sets the member, names the
  // grid and adds its tab at the position pages() expects.
  ColumnGrid** grids[] = {&cg_shopGroups, &cg_staffGroups, &cg_orderGroups};
  for (int p = 0; p < 3; ++p) {
    auto* g = new ColumnGrid(pgr_groups);
    g->setObjectName(QString::fromLatin1(pages()[p].grid));
    *grids[p] = g;
    pgr_groups->addTab(g, QString::fromUtf8(pages()[p].caption));
  }

  pnl_saveAll = new QWidget(this);
  pnl_saveAll->setObjectName(QStringLiteral("pnl_saveAll"));
  cb_saveAll = new QCheckBox(QStringLiteral("전체적용"), pnl_saveAll);
  cb_saveAll->setObjectName(QStringLiteral("cb_saveAll"));
  edt_orderTime = new AmountEdit(pnl_saveAll);
  edt_orderTime->setObjectName(QStringLiteral("edt_orderTime"));
  edt_orderTime->setMoneyInput(QStringLiteral("분"));
  edt_orderTime->setValue(0);
  edt_orderTime->setFixedWidth(90);
  auto* saveAll = new QHBoxLayout(pnl_saveAll);
  saveAll->setContentsMargins(0, 0, 0, 0);
  saveAll->addWidget(cb_saveAll);
  saveAll->addWidget(edt_orderTime);

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(pnl_saveAll);
  bottom->addStretch(1);
  bottom->addWidget(btn_save);
  bottom->addWidget(btn_close);

  // Has to run before the layout and the timer connection below, which use spb_progress and
  // tm_progress; both are null until here.
  proc_NewBusyIndicator(this, spb_progress, tm_progress);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  // The company and bottom rows were created without a parent; addLayout makes this layout their
  // owner.
  layout->addLayout(company);
  layout->addWidget(spb_progress);
  layout->addWidget(pgr_groups, 1);
  layout->addLayout(bottom);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  // Connected after the tabs were added. Adding the first tab already emits currentChanged, and at
  // that moment edt_orderTime and pnl_saveAll, which pgr_groupsChange uses, did not exist yet.
  connect(pgr_groups, &QTabWidget::currentChanged, this, [this](int page) { pgr_groupsChange(page); });
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // Loading and saving share one busy bar, one timer and the FTimeOut counter that the timer's
  // tick also works on.
  for (TRequestTurn* turn : {&m_loadTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));

  // FormCreate
  proc_SetUIGrid();
  resize(494, 471);
}

// Gives null for a page outside 0 to 2. The methods here use the result unchecked, so they must be
// called with a valid page.
ColumnGrid* TGroupListF::grid(int page) const {
  switch (page) {
    case pgShop: return cg_shopGroups;
    case pgStaff: return cg_staffGroups;
    case pgOrder: return cg_orderGroups;
    default: return nullptr;
  }
}

// Runs once, from the constructor. For each page it creates the columns from pages(), stores their
// indexes in m_cols and ends with an empty fill.
void TGroupListF::proc_SetUIGrid() {
  func_Guard({formName, "proc_SetUIGrid"}, [&] {
    for (int p = 0; p < 3; ++p) {
      ColumnGrid* g = grid(p);
      const auto& columns = pages()[p].columns;
      g->setColCount(static_cast<int>(columns.size()));
      g->setFixedRows(1);
      g->setDefaultRowHeight(26);
      for (int c = 0; c < g->colCount(); ++c) {
        const TColumnSpec& spec = columns[c];
        const QString name = QString::fromLatin1(spec.name);
        g->setColumnName(c, name);
        g->setColumnHeader(c, QString::fromUtf8(spec.header));
        g->setColWidth(c, spec.width);
        g->setColumnFixed(c, false);
        // The user may change the delete box, the name and the delay. The suffix covers both
        // orderDelaySeconds and exposeDelaySeconds; "no" and "color" stay read-only and are
        // carried along for the save.
        const bool typed = name == u"checkbox" || name == u"name" || name.endsWith(u"DelaySeconds");
        g->setColumnReadOnly(c, !typed);
        g->setColumnPlainText(c, true);
      }
      // Filling and saving go through these indexes and test for a negative one, so a page without
      // some column needs no code of its own there.
      TGroupCols& cols = m_cols[p];
      cols.checkbox = g->columnByName(QStringLiteral("checkbox"));
      cols.no = g->columnByName(QStringLiteral("no"));
      cols.name = g->columnByName(QStringLiteral("name"));
      // The delay column has a different name on the shop and staff pages; storing it under one
      // index lets the later code treat both alike. The order page has no delay column.
      cols.delay = g->columnByName(p == pgShop ? QStringLiteral("orderDelaySeconds")
                                               : (p == pgStaff ? QStringLiteral("exposeDelaySeconds") : QString()));
      // The order grid does have a "color" column, but it is deliberately left unbound, so nothing
      // is written to it or read from it.
      cols.color = p == pgOrder ? -1 : g->columnByName(QStringLiteral("color"));
      if (cols.checkbox >= 0) g->setColumnAlignment(cols.checkbox, taCenter);
      if (cols.delay >= 0) {
        g->setColumnNumeric(cols.delay, true);
        g->setColumnAlignment(cols.delay, taRightJustify);
      }
      g->setEditing(true);
      g->setEnterWalk(true);
      // A row announced by autoAddRow gets an unticked delete box, as the rows filled by
      // proc_SetUIGroups do. The page is captured by value because the connection outlives the
      // loop.
      connect(g, &ColumnGrid::autoAddRow, this, [this, p](int row) {
        if (m_cols[p].checkbox >= 0) grid(p)->addCheckBox(m_cols[p].checkbox, row, false);
      });
      // Comes after the index lookups, since the fill reads m_cols. The empty list leaves one
      // blank row to type into.
      proc_SetUIGroups(p, {}, "proc_SetUIGrid");
    }
  });
}

void TGroupListF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimized window is
  // restored. Loading again then would overwrite edits that are not saved yet.
  if (!event->spontaneous()) proc_Show();
}

// Both turns are reset before the base class handles the close. The dialog object can survive
// closing, and a later showing starts its own load through proc_Show.
void TGroupListF::closeEvent(QCloseEvent* event) {
  m_loadTurn.reset();
  m_saveTurn.reset();
  QDialog::closeEvent(event);
}

// A window that is already visible gets no new show event, so the work of showing is started
// directly.
void TGroupListF::proc_FormOpenedAgain() { proc_Show(); }

// Gives 0 when the hidden field holds no number; proc_Show and btn_saveClick both take 0 as no
// company chosen.
qint32 TGroupListF::func_CompanyNo() const { return wholeValue(edt_companyNo->text()); }

// Brings the window in line with what the opener wrote: first the page, then the company check,
// then the fetch. A tag outside the pages is clamped, so 5 opens the order page and -1 the shop
// page.
void TGroupListF::proc_Show() {
  const int page = std::clamp(static_cast<int>(tag()), 0, 2);
  {
    // setCurrentIndex emits currentChanged only when the index really changes. With the signal
    // blocked and pgr_groupsChange called by hand below, the unit and the panel are set exactly
    // once in either case.
    const QSignalBlocker blocker(pgr_groups);
    pgr_groups->setCurrentIndex(page);
  }
  pgr_groupsChange(page);
  const qint32 companyNo = func_CompanyNo();
  // Blanks around the code and its case do not matter: " b" is accepted as B.
  const QString kind = edt_companyKindCode->text().trimmed().toUpper();
  if (companyNo == 0 || (kind != u"B" && kind != u"A")) {
    func_ShowMessageDialog(QStringLiteral("그룹설정"), 3, QStringLiteral("업체를 선택하세요."));
    // Closed once the showing is over, so a modal opener's loop ends too.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return;
  }
  proc_GetGroupsInfo(companyNo);
}

// One field serves two pages: a 3 in it means 3 minutes on the shop page and 3 seconds on the
// staff page. Order groups have no delay, so the panel is hidden there.
void TGroupListF::pgr_groupsChange(int page) {
  edt_orderTime->setMoneyInput(page == pgShop ? QStringLiteral("분") : QStringLiteral("초"));
  pnl_saveAll->setVisible(page != pgOrder);
}

// --- fetches ------------------------------------------------------------------

QList<TGroupListF::TGroupRow> TGroupListF::func_Rows(const TShopGroups& groups) {
  QList<TGroupRow> rows;
  // The delay becomes minutes as text here, 90 seconds giving "1.5"; proc_SaveShopGroupsEdit turns
  // it back with minutesToSeconds.
  for (const TShopGroupDto& g : groups) rows.append({g.no, g.name, minutesText(g.orderDelaySeconds), g.color});
  return rows;
}

QList<TGroupListF::TGroupRow> TGroupListF::func_Rows(const TStaffGroups& groups) {
  QList<TGroupRow> rows;
  // Staff delays stay in seconds, so 90 is shown as "90".
  for (const TStaffGroupDto& g : groups) rows.append({g.no, g.name, QString::number(g.exposeDelaySeconds), g.color});
  return rows;
}

QList<TGroupListF::TGroupRow> TGroupListF::func_Rows(const TOrderGroups& groups) {
  QList<TGroupRow> rows;
  // Delay and color stay empty, matching the two indexes that the order page leaves unbound.
  for (const TOrderGroupDto& g : groups) rows.append({g.no, g.name, {}, {}});
  return rows;
}

// An answer of a fetch: "0000" fills the page, anything else leaves it as it was.
template <class Response>
void TGroupListF::proc_Fetched(int page, const Response& response) {
  // Each page is judged by its own header, so one refused list does not keep the other two from
  // being filled.
  if (ServiceFrame::func_IsOk(response.header))
    proc_SetUIGroups(page, func_Rows(response.body.groups), fillRoutine(page));
}

// An answer of a save: "0000" fills the page with the stored list, else the server's text.
template <class Response>
void TGroupListF::proc_Saved(int page, const Response& response) {
  // After a refused save the grid is not refilled, so what the user typed stays there for another
  // try.
  if (!ServiceFrame::func_IsOk(response.header))
    return proc_ShowAlert(errAlert, QString::fromUtf8(pages()[page].saveTitle), func_ResultText(response.header));
  // The returned list replaces the typed rows. A new group, sent with number 0, thereby takes on
  // the number the answer carries, and the next save sends that one.
  proc_SetUIGroups(page, func_Rows(response.body.groups), fillRoutine(page));
}

void TGroupListF::proc_GetGroupsInfo(qint32 companyNo) {
  // Carries the three answers from the worker's function to the one that fills the pages.
  struct TGroupsInfo {
    THeader header;
    TShopGroupsInfoResponse shop;
    TStaffGroupsInfoResponse staff;
    TOrderGroupsInfoResponse order;
  };
  m_saveTurn.reset();
  // A failed fetch is reported under its own name and leaves its page as it was.
  RequestRunner::proc_RunTurn<TGroupsInfo>(
      this, m_loadTurn, {formName, "proc_Show"},
      [companyNo](TGroupsInfo& info) {
        // This function captures the company number by value and not the window, since widgets
        // must not be touched from a worker thread. Each fetch has its own guard, so that a
        // failure in one does not skip those after it.
        TShopGroupsInfoRequest shop;
        shop.body.companyNo = companyNo;
        func_Guard({formName, "proc_GetShopGroupsInfo"},
                   [&] { ShopGroupService::proc_GetRestShopGroupsInfo(shop, info.shop); });
        TStaffGroupsInfoRequest staff;
        staff.body.companyNo = companyNo;
        // The rider fetch reports under the shop fetch's name, as it always has.
        func_Guard({formName, "proc_GetShopGroupsInfo"},
                   [&] { StaffGroupService::proc_GetRestStaffGroupsInfo(staff, info.staff); });
        TOrderGroupsInfoRequest order;
        order.body.companyNo = companyNo;
        func_Guard({formName, "proc_GetOrderGroupsInfo"},
                   [&] { OrderGroupService::proc_GetRestOrderGroupsInfo(order, info.order); });
      },
      [this](const TGroupsInfo& info) {
        // The widgets are touched only here, once the three fetches are through.
        proc_Fetched(pgShop, info.shop);
        proc_Fetched(pgStaff, info.staff);
        proc_Fetched(pgOrder, info.order);
      });
}

// One row per group; with none, one blank row to type a new group into.
void TGroupListF::proc_SetUIGroups(int page, const QList<TGroupRow>& rows, const char* routine) {
  ColumnGrid* g = grid(page);
  const TGroupCols& c = m_cols[page];
  g->beginUpdate();
  // The guard stands inside the beginUpdate and endUpdate pair, so that a failure in the fill
  // still reaches endUpdate.
  func_Guard({formName, routine}, [&] {
    // With one fixed row, three groups give 4 rows and no groups give 2.
    g->setRowCount(g->fixedRows() + std::max(1, static_cast<int>(rows.size())));
    g->clearNormalCells();
    int row = g->firstDataRow();
    // Runs over the grid's rows and not over the groups, so that the blank row of an empty page
    // gets its box too.
    if (c.checkbox >= 0)
      for (int r = row; r < g->footerStart(); ++r) g->addCheckBox(c.checkbox, r, false);
    for (const TGroupRow& group : rows) {
      if (c.no >= 0) g->setCells(c.no, row, QString::number(group.no));
      if (c.name >= 0) g->setCells(c.name, row, group.name);
      if (c.delay >= 0) g->setCells(c.delay, row, group.delay);
      if (c.color >= 0) g->setCells(c.color, row, group.color);
      ++row;
    }
  });
  g->endUpdate();
}

// --- save ---------------------------------------------------------------------

// A page's save on a worker; its answer fills that page.
template <class Request, class Response>
void TGroupListF::proc_SendSave(int page, const char* routine, const Request& request,
                                void (*service)(Request, Response&)) {
  // The request is captured by value: the caller's request is a local variable and may be gone by
  // the time the worker uses it.
  RequestRunner::proc_RunTurn<Response>(
      this, m_saveTurn, {formName, routine}, [request, service](Response& response) { service(request, response); },
      [this, page](const Response& response) { proc_Saved(page, response); });
}

// Saves the page in view and no other; edits on the other two pages stay in their grids until
// those are saved. Without a company number nothing happens.
void TGroupListF::btn_saveClick() {
  func_Guard({formName, "btn_saveClick"}, [&] {
    if (func_CompanyNo() == 0) return;
    switch (pgr_groups->currentIndex()) {
      case pgShop: return proc_SaveShopGroupsEdit();
      case pgStaff: return proc_SaveStaffGroupsEdit();
      case pgOrder: return proc_SaveOrderGroupsEdit();
      default: return;
    }
  });
}

// Every data row but a ticked one and a blank new one, in grid order, its
// delay as the grid shows it.
QList<TGroupListF::TGroupRow> TGroupListF::func_EditedGroups(int page) const {
  ColumnGrid* g = grid(page);
  // Has to come before the cells are read, or text still in an open cell editor would be missed.
  g->finishEditing();
  const TGroupCols& c = m_cols[page];
  // A column the page does not have reads as empty text, which is how order rows get a blank delay
  // and color.
  auto cell = [g](int col, int row) { return col >= 0 ? g->cells(col, row) : QString(); };
  QList<TGroupRow> out;
  for (int row = g->firstDataRow(); row < g->footerStart(); ++row) {
    // A ticked row is skipped before its other cells are read, so a bad delay in it cannot block
    // the save.
    if (c.checkbox >= 0 && g->checkBoxState(c.checkbox, row)) continue;
    TGroupRow group;
    group.no = func_TextToInt64(cell(c.no, row));
    group.name = cell(c.name, row).trimmed();
    // Both must be empty for a row to count as blank. A row with number 7 and an emptied name is
    // still sent, and so is a new name with number 0.
    if (group.no == 0 && group.name.isEmpty()) continue;
    // Kept as text, because func_DelaysAreNumbers must see what was typed before a conversion
    // turns it into 0.
    group.delay = cell(c.delay, row);
    group.color = cell(c.color, row).trimmed();
    out.append(group);
  }
  return out;
}

// A delay typed as no number (a lone "-") is refused with its field's text
// under the page's title, never sent as 0.
bool TGroupListF::func_DelaysAreNumbers(int page, const QList<TGroupRow>& rows) {
  // Stops at the first bad row, so one save raises at most one alert. A blank delay passes.
  for (const TGroupRow& row : rows)
    if (!func_IsNumberOrBlank(row.delay)) {
      proc_ShowAlert(errAlert, QString::fromUtf8(pages()[page].saveTitle),
                     page == pgShop ? QStringLiteral("지연 시간(분)을 숫자로 입력하세요.")
                                    : QStringLiteral("지연 시간(초)을 숫자로 입력하세요."));
      return false;
    }
  return true;
}

// Collects the shop rows into a request with delays in seconds and hands it to proc_SendSave. The
// company number is read again from the hidden field at this moment.
void TGroupListF::proc_SaveShopGroupsEdit() {
  func_Guard({formName, "proc_SaveShopGroupsEdit"}, [&] {
    TShopGroupsEditRequest request;
    request.body.companyNo = func_CompanyNo();
    const bool all = cb_saveAll->isChecked();
    const qint32 allSeconds = 60 * static_cast<qint32>(edt_orderTime->value());
    const QList<TGroupRow> rows = func_EditedGroups(pgShop);
    // The cells are checked only when they are used; with the box ticked the common value replaces
    // them, and a bad cell does not matter.
    if (!all && !func_DelaysAreNumbers(pgShop, rows)) return;
    for (const TGroupRow& row : rows) {
      TShopGroupDto group;
      group.no = row.no;
      group.name = row.name;
      // With the box ticked, a 3 in the field gives every group sent 180 seconds, whatever its
      // cell says. Otherwise a cell with "1.5" gives that group 90.
      group.orderDelaySeconds = all ? allSeconds : minutesToSeconds(row.delay);
      group.color = row.color;
      request.body.groups.append(group);
    }
    // An empty list is sent as well; that is the result of ticking every group.
    proc_SendSave(pgShop, "proc_SaveShopGroupsEdit", request, &ShopGroupService::proc_SaveRestShopGroupsEdit);
  });
}

// The same path as for the shop groups, but the field and the cells already hold seconds, so
// nothing is multiplied.
void TGroupListF::proc_SaveStaffGroupsEdit() {
  func_Guard({formName, "proc_SaveStaffGroupsEdit"}, [&] {
    TStaffGroupsEditRequest request;
    request.body.companyNo = func_CompanyNo();
    const bool all = cb_saveAll->isChecked();
    const qint32 allSeconds = static_cast<qint32>(edt_orderTime->value());
    const QList<TGroupRow> rows = func_EditedGroups(pgStaff);
    if (!all && !func_DelaysAreNumbers(pgStaff, rows)) return;
    for (const TGroupRow& row : rows) {
      TGroupForm group;
      group.no = row.no;
      group.name = row.name;
      // Whole seconds only: a cell with "45.9" is sent as 45.
      group.exposeDelaySeconds = all ? allSeconds : wholeValue(row.delay);
      group.color = row.color;
      request.body.groups.append(group);
    }
    proc_SendSave(pgStaff, "proc_SaveStaffGroupsEdit", request, &StaffGroupService::proc_SaveRestStaffGroupsEdit);
  });
}

void TGroupListF::proc_SaveOrderGroupsEdit() {
  func_Guard({formName, "proc_SaveOrderGroupsEdit"}, [&] {
    TOrderGroupsEditRequest request;
    request.body.companyNo = func_CompanyNo();
    // Order groups have no delay, so neither the apply-to-all box nor the number check plays a
    // part here.
    for (const TGroupRow& row : func_EditedGroups(pgOrder)) {
      TOrderGroupDto group;
      // Rows of all pages share a 64-bit number; an order group's number has to fit in 32 bits to
      // pass through this cast.
      group.no = static_cast<qint32>(row.no);
      group.name = row.name;
      request.body.groups.append(group);
    }
    proc_SendSave(pgOrder, "proc_SaveOrderGroupsEdit", request, &OrderGroupService::proc_SaveRestOrderGroupsEdit);
  });
}
