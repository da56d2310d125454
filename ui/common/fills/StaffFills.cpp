/*
 * Loads the staff role rows from the local settings table into a grid the caller owns. The cells
 * are cleared before the query runs, so a failed or empty read leaves a cleared grid, not old
 * rows.
 */
#include "ui/common/fills/StaffFills.h"

#include <memory>
#include <stdexcept>

#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "services/ServiceFrameRoutine.h"
#include "widgets/ColumnGrid.h"

namespace StaffService {

void proc_SetDbStaffRolesGrid(ColumnGrid* grid, bool checkBox, int colCount, int firstRow) {
  if (!grid) return;
  ServiceFrame::func_Guard({"StaffService", "proc_SetDbStaffRolesGrid"}, [&] {
    grid->clearNormalCells();
    const auto t = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select '' as checkbox, key_03, value_01, value_02 from t_local_setting "
                       "where (key_01 = ?) and (key_02 = ?) order by key_01, key_02, value_02"),
        {QString::fromLatin1(LocalSettingKey::kManager), QString::fromLatin1(LocalSettingKey::kStaffRoles)}));
    if (!t) throw std::runtime_error("the rights list could not be read");
    if (t->isEmpty()) return;
    // The query yields four fields, so a larger colCount is cut to 4.
    const int columns = qMin(colCount, t->fieldCount());
    grid->beginUpdate();
    // Used as a scope guard: endUpdate runs on every exit, also when a cell write throws.
    const std::unique_ptr<ColumnGrid, void (*)(ColumnGrid*)> bracket(grid, [](ColumnGrid* g) { g->endUpdate(); });
    grid->setRowCount(t->recordCount() + grid->fixedRows());
    int row = firstRow;
    for (t->first(); !t->eof(); t->next(), ++row) {
      // With 5 records and 1 fixed row there are 6 rows; a firstRow of 2 leaves the fifth record
      // without one.
      if (row >= grid->rowCount()) break;
      for (int col = 0; col < columns && col < grid->colCount(); ++col) {
        if (col == 0 && checkBox)
          grid->addCheckBox(0, row, false);
        else
          grid->setCells(col, row, t->value(col).asString());
      }
    }
  });
}

}  // namespace StaffService
