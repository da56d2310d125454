#include "ui/shopstaff/PickerParts.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "net/Session.h"
#include "ui/common/CompanyFills.h"
#include "ui/common/PickTargets.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnComboBox.h"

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

bool func_PagerMove(TPickerPager& pager, int step) {
  const int page = pager.page + step;
  if (page < 1 || page > pager.pages) return false;
  pager.page = page;
  return true;
}

void proc_PagerToPage(TPickerPager& pager, const QComboBox* pageCombo) {
  pager.page = qMax(1, func_TextToInt(pageCombo->currentText()));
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
