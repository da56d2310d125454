/*
 * Writes a list's default layout first and then rebuilds the grid from those rows; without a grid
 * the write alone decides.
 */
#include "ui/common/fills/GridLayoutReset.h"

#include "localdb/DefaultSettings.h"
#include "ui/common/fills/CustomGridUtils.h"

namespace GridLayoutReset {

bool func_ResetGrid(int gridNo, ColumnGrid* grid, const QString& listName) {
  if (!DataSchemaService::func_ResetGridLayout(listName, gridNo)) return false;
  return !grid || CustomGridUtils::func_GetGrid(gridNo, grid, listName);
}

}  // namespace GridLayoutReset
