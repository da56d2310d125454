#include "ui/shopstaff/PickerParts.h"

#include <QSignalBlocker>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "net/Session.h"
#include "ui/common/CompanyFills.h"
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

int func_PagerStep(const TPickerPager& pager, int step) {
  const int page = pager.page + step;
  return page >= 1 && page <= pager.pages ? page : 0;
}
