/*
 * Builds the controls that picker windows have in common and wires them to the actions a window
 * passes in. A window first makes its search bar and pager bar, which fill a TPickerControls and
 * hand back the search button and the paging controls. All of these then go into
 * proc_FinishPicker, which uses the pointers without checking them. The page state and the tick
 * counter stay in the window: the handlers keep pointers to both, so they must live as long as the
 * owner's connections do.
 */
#include "ui/shopstaff/PickerParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "net/Session.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/ports/PickTargets.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

// Column 0 carries the company number at width 0 and func_PickerCompanyNo reads it back from
// there, so the order of the two columns must stay.
ColumnComboBox* func_NewPickerCompanyCombo(QWidget* parent) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QStringLiteral("ccbb_companies"));
  combo->setColumnCount(2);
  combo->setColumnWidth(0, 0);
  combo->setColumnWidth(1, 240);
  combo->setEditColumn(1);
  combo->setMinimumWidth(240);
  return combo;
}

// The search button is handed back rather than kept in `c`, because its object name differs by
// window; the caller passes it on to proc_FinishPicker.
QPushButton* func_NewPickerSearchBar(QWidget* parent, TPickerControls& c, const char* searchName) {
  c.ccbb_companies = func_NewPickerCompanyCombo(parent);
  c.edt_searchValue = new QLineEdit(parent);
  c.edt_searchValue->setObjectName(QStringLiteral("edt_searchValue"));
  c.edt_searchValue->setMinimumHeight(28);
  QPushButton* search = func_NewButton(parent, searchName, QStringLiteral("조 회"), 28);
  c.spb_progress = new QProgressBar(parent);
  c.spb_progress->setObjectName(QStringLiteral("spb_progress"));
  c.spb_progress->setTextVisible(false);
  c.spb_progress->setFixedWidth(120);
  c.spb_progress->hide();
  return search;
}

TPickerPagerControls func_NewPickerPagerBar(QWidget* parent, TPickerControls& c, const char* sizeName,
                                            const char* pageName, const char* nextName) {
  TPickerPagerControls paging;
  paging.size = new QComboBox(parent);
  paging.size->setObjectName(QString::fromLatin1(sizeName));
  paging.size->addItems({QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100")});
  c.btn_staffPagerPrev = paging.prev = func_NewButton(parent, "btn_staffPagerPrev", QStringLiteral("◀"), 28);
  paging.page = new QComboBox(parent);
  paging.page->setObjectName(QString::fromLatin1(pageName));
  paging.page->setMinimumWidth(60);
  paging.next = func_NewButton(parent, nextName, QStringLiteral("▶"), 28);
  c.btn_selected = func_NewButton(parent, "btn_selected", QStringLiteral("선 택"), 28);
  c.btn_close = func_NewButton(parent, "btn_close", QStringLiteral("닫 기"), 28);
  return paging;
}

void proc_FinishPicker(QWidget* owner, TPickerControls& c, QPushButton* search, const TPickerPagerControls& paging,
                       ColumnGrid* grid, TPickerPager& pager, TRequestTurn& turn, int& timeOut, int tickMs,
                       const TPickerActions& on) {
  c.tm_progress = func_NewBusyTimer(owner, tickMs);
  c.Alert = new AlertWindow(owner, QStringLiteral("Alert"));
  c.errAlert = new AlertWindow(owner, QStringLiteral("errAlert"));

  QObject::connect(search, &QPushButton::clicked, owner, on.search);
  QObject::connect(c.edt_searchValue, &QLineEdit::returnPressed, owner, on.search);
  ColumnComboBox* companies = c.ccbb_companies;
  // Qt sends activated only for a choice made by the user, so selecting an item in code starts no
  // search. The Tag is set before run() so that it already names the new company when the search
  // starts.
  QObject::connect(companies, &QComboBox::activated, owner, [companies, run = on.search](int) {
    companies->setTag(func_PickerCompanyNo(companies));
    run();
  });
  proc_ConnectPager(owner, pager, paging, on.page);
  QObject::connect(c.btn_selected, &QPushButton::clicked, owner, on.selected);
  QObject::connect(c.btn_close, &QPushButton::clicked, owner, &QWidget::close);
  QObject::connect(grid, &ColumnGrid::dblClickCell, owner, [grid, run = on.selected](int row, int) {
    if (grid->isDataRow(row)) run();
  });
  int* ticks = &timeOut;
  QObject::connect(c.tm_progress, &QTimer::timeout, owner, [ticks, bar = c.spb_progress, timer = c.tm_progress] {
    // An exception must not leave a slot into Qt's event loop, so a failed tick is dropped.
    try {
      proc_ProgressTick(*ticks, bar, timer, 6);
    } catch (...) {
    }
  });
  proc_SetPickerSearchShow(turn, owner, search, c.btn_close, timeOut, c.spb_progress, c.tm_progress);
}

void proc_SetPickerCompanies(ColumnComboBox* combo) {
  const auto staff = loginStaff.snapshot();
  const bool upper = func_UpperLevelKind(staff->company.kindCode);
  const QSignalBlocker blocker(combo);
  CompanyService::proc_SetDbCompanyCombo(combo, 0, upper ? 1 : 0, 0, false, 0, false);
  if (upper) return;
  // With Tag 0 and own company 12, 12 is looked up; found at index 3, item 3 is selected and the
  // Tag becomes 12. If it is not listed, item 0 is taken and the Tag follows that item, so Tag and
  // selection agree either way.
  const qint32 wanted = combo->tag() >= 1 ? combo->tag() : staff->company.no;
  const int index = combo->findColumnText(0, QString::number(wanted));
  combo->setItemIndex(index >= 0 ? index : 0);
  combo->setTag(func_PickerCompanyNo(combo));
}

qint32 func_PickerCompanyNo(const ColumnComboBox* combo) {
  return func_TextToInt(combo->columnText(combo->itemIndex(), 0));
}

void proc_ConnectPager(QWidget* owner, TPickerPager& pager, const TPickerPagerControls& controls,
                       std::function<void()> search) {
  TPickerPager* p = &pager;
  const auto step = [p, search](int by) {
    const int page = p->page + by;
    // On page 1 of 3 a step back gives 0 and is refused. Before the first answer pages is 0, so a
    // step forward to 2 is refused too, and no search runs.
    if (page < 1 || page > p->pages) return;
    p->page = page;
    search();
  };
  QObject::connect(controls.prev, &QPushButton::clicked, owner, [step] { step(-1); });
  QObject::connect(controls.next, &QPushButton::clicked, owner, [step] { step(1); });
  QComboBox* pageCombo = controls.page;
  QObject::connect(pageCombo, &QComboBox::activated, owner, [p, pageCombo, search](int) {
    p->page = qMax(1, func_TextToInt(pageCombo->currentText()));
    search();
  });
  QObject::connect(controls.size, &QComboBox::activated, owner, [p, search](int) {
    // A page number does not carry over to another size: 45 rows fill three pages of 20 but a
    // single page of 50.
    p->page = 1;
    search();
  });
}

int func_PickCurrentRow(const ColumnGrid& grid, int noCol, int nameCol, TPick& pick) {
  const int row = grid.currentRow();
  if (!grid.isDataRow(row)) return -1;
  auto cell = [&](int col) { return col >= 0 ? grid.cells(col, row) : QString(); };
  pick.no = func_TextToInt(cell(noCol));
  // pick.no is already 0 here while pick.name keeps its former text, so a caller has to go by the
  // -1.
  if (pick.no == 0) return -1;
  pick.name = cell(nameCol);
  return row;
}

void proc_SetPickerSearchShow(TRequestTurn& turn, QWidget* picker, QPushButton* search, QPushButton* close,
                              int& timeOut, QProgressBar* bar, QTimer* timer) {
  int* ticks = &timeOut;
  // The turn runs this when a search goes out and when it ends, long after this function has
  // returned; the counter is therefore held by pointer and not through the reference parameter.
  turn.setShow(picker, {close}, [search, ticks, bar, timer](bool on) {
    proc_SetFormTag(search, on ? 1 : 0);
    *ticks = 0;
    if (on) timer->start();
    proc_SetProgressBusy(bar, timer, on);
  });
}
