#pragma once
// Staff fills of grids from the local settings. Main thread only.
//
//   StaffService::proc_SetDbStaffRolesGrid(cg_searchRoles, true, 3, 0);

class ColumnGrid;

namespace StaffService {

// The rights list: the data cells cleared, then "", key_03, value_01,
// value_02 (code, label, order) of the ("manager", "staffRoles") rows
// ordered by key_01, key_02, value_02, the first `colCount` of them from
// `firstRow` on; the row count set once to the rows plus the fixed rows.
// With `checkBox` column 0 holds an unchecked box. No rows leave the grid
// cleared. Errors under "StaffService", "proc_SetDbStaffRolesGrid".
void proc_SetDbStaffRolesGrid(ColumnGrid* grid, bool checkBox, int colCount, int firstRow);

}  // namespace StaffService
