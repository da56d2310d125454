#include "ui/shopstaff/PickerParts.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "net/Session.h"
#include "ui/common/CompanyFills.h"
#include "ui/common/PickTargets.h"
#include "ui/common/RequestTurn.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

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

void proc_SetPickerCompanies(ColumnComboBox* combo) {
  const auto staff = loginStaff.snapshot();
  const bool upper = func_UpperLevelKind(staff->company.kindCode);
  const QSignalBlocker blocker(combo);
  CompanyService::proc_SetDbCompanyCombo(combo, 0, upper ? 1 : 0, 0, false, 0, false);
  if (upper) return;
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
    p->page = 1;
    search();
  });
}

int func_PickCurrentRow(const ColumnGrid& grid, int noCol, int nameCol, TPick& pick) {
  const int row = grid.currentRow();
  if (!grid.isDataRow(row)) return -1;
  auto cell = [&](int col) { return col >= 0 ? grid.cells(col, row) : QString(); };
  pick.no = func_TextToInt(cell(noCol));
  if (pick.no == 0) return -1;
  pick.name = cell(nameCol);
  return row;
}

void proc_SetPickerSearchShow(TRequestTurn& turn, QWidget* picker, QPushButton* search, QPushButton* close,
                              int& timeOut, QProgressBar* bar, QTimer* timer) {
  int* ticks = &timeOut;
  turn.setShow(picker, {close}, [search, ticks, bar, timer](bool on) {
    proc_SetFormTag(search, on ? 1 : 0);
    *ticks = 0;
    if (on) timer->start();
    proc_SetProgressBusy(bar, timer, on);
  });
}
