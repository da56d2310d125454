#include "ui/common/ports/CompanyListPort.h"

#include "widgets/FormRegistry.h"

bool func_MarkCompanyListOutOfDate() {
  auto* list = dynamic_cast<ICompanyListRefresh*>(func_FindFormByClassName(QStringLiteral("TCompanyListF")));
  if (!list) return false;
  list->proc_MarkListOutOfDate();
  return true;
}
