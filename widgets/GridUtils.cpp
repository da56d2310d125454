#include "widgets/GridUtils.h"

#include "widgets/ColumnGrid.h"

ColumnGrid* func_NewColumnGrid(QWidget* parent, const char* name, int rowHeight) {
  auto* grid = new ColumnGrid(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setDefaultRowHeight(rowHeight);
  return grid;
}

namespace {

void shrinkToOneDataRow(ColumnGrid* grid) {
  grid->setRowCount(grid->fixedRows() + grid->fixedFooters() + 1);
}

}  // namespace

void proc_ClearColumnGrid(ColumnGrid* grid) {
  if (!grid) return;
  grid->beginUpdate();
  grid->clearNormalCells();
  if (grid->fixedFooters() > 0) grid->clearRows(grid->rowCount() - 1, 1);
  shrinkToOneDataRow(grid);
  grid->endUpdate();
}

void proc_ClearGrid(ColumnGrid* grid) { proc_ClearColumnGrid(grid); }

void proc_ClearGridFrom(ColumnGrid* grid, int firstCol, int firstRow) {
  if (!grid) return;
  grid->beginUpdate();
  grid->clearRect(firstCol, firstRow, grid->colCount() - 1, grid->rowCount() - 1);
  shrinkToOneDataRow(grid);
  grid->endUpdate();
}

void proc_DeleteGridRow(ColumnGrid* grid, int row) {
  if (!grid || !grid->isDataRow(row)) return;
  grid->clearRows(row, 1);
  if (grid->rowCount() > 2) grid->removeRows(row, 1);
}
