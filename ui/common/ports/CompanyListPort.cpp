/*
 * Finds the company hierarchy window through its refresh interface and passes the out-of-date mark
 * on.
 */
#include "ui/common/ports/CompanyListPort.h"

#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"

bool func_MarkCompanyListOutOfDate() {
  auto* list = func_FindFormAs<TCompanyListF, ICompanyListRefresh>();
  if (!list) return false;
  list->proc_MarkListOutOfDate();
  return true;
}
