/*
 * Maps the columns of a rider grid to the members of one index struct through a single key table.
 * Binding walks that table, so a new column needs its struct member and its row here.
 */
#include "ui/common/controls/StaffSearchCols.h"

namespace {

using Cols = TStaffSearchCols;
using C = Cols;

const TColumnField<C> fields[] = {
    {"checkbox", &C::checkbox},
    TARSEL_STAFF_MEMBERS(TARSEL_MEMBER_PATH_BIND)
    {"viewRoles", &C::viewRoles},
    {"data.waitingTime", &C::waitingTime},
    {"viewStatusCode", &C::viewStatusCode},
    {"kindCodes", &C::kindCodes},
    {"viewKindCodes", &C::viewKindCodes},
    {"bankCode", &C::bankCode},
    {"viewBankCode", &C::viewBankCode},
    {"company.kindCode", &C::companyKindCode},
    {"company.statusCode", &C::companyStatusCode},
    {"company.viewKindCode", &C::companyViewKindCode},
    {"company.viewStatusCode", &C::companyViewStatusCode},
};

}  // namespace

std::span<const TColumnField<TStaffSearchCols>> func_StaffSearchColFields() { return fields; }

void proc_BindStaffSearchCols(const ColumnGrid& grid, TStaffSearchCols& cols) {
  // Starting from fresh defaults keeps an index of an earlier layout from surviving for a column
  // the grid no longer has.
  cols = TStaffSearchCols();
  proc_BindColumnIndex(grid, cols, func_StaffSearchColFields());
}
