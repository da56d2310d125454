/*
 * Builds column grids, empties them down to one blank data row, deletes single rows and puts a
 * changed row back into sorted order. Both emptying routines work inside one update bracket and
 * end in the same shrinking step. Sorting rests on one row comparison: func_IsSorted checks
 * successive rows with it, and func_PlaceRow runs a binary search with it, which holds only while
 * the other rows are in order.
 */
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
  // With one header row and one data row the count is 2, so the row stays, emptied. With a footer
  // as well it is 3 and the row goes; proc_DeleteListRow prevents that by checking the data row
  // count first.
  if (grid->rowCount() > 2) grid->removeRows(row, 1);
}

void proc_DeleteListRow(ColumnGrid* grid, int row) {
  if (!grid || !grid->isDataRow(row)) return;
  if (grid->dataRowCount() > 1)
    proc_DeleteGridRow(grid, row);
  else
    grid->clearRows(row, 1);
}

namespace {

int dataEnd(const ColumnGrid& grid) { return grid.rowCount() - grid.fixedFooters(); }

// Negative when row a sorts before row b.
int compareRows(const ColumnGrid& grid, const QList<TSortKey>& keys, int a, int b) {
  for (const TSortKey& key : keys) {
    // Texts are compared, so "10" sorts before "9"; the next key counts only on a tie.
    const int c = grid.cells(key.col, a).compare(grid.cells(key.col, b));
    if (c != 0) return key.ascending ? c : -c;
  }
  return 0;
}

}  // namespace

bool func_IsSorted(const ColumnGrid& grid, const QList<TSortKey>& keys, int skipRow) {
  int previous = -1;
  for (int row = grid.firstDataRow(); row < dataEnd(grid); ++row) {
    // The rows on either side of the skipped one are then compared with each other.
    if (row == skipRow) continue;
    if (previous >= 0 && compareRows(grid, keys, previous, row) > 0) return false;
    previous = row;
  }
  return true;
}

int func_PlaceRow(ColumnGrid& grid, const QList<TSortKey>& keys, int row) {
  const int first = grid.firstDataRow(), end = dataEnd(grid);
  if (row < first || row >= end) return row;
  // Where a stable sort puts it: after every row that is not greater, among
  // equals in its old order.
  auto before = [&](int other) {
    const int c = compareRows(grid, keys, other, row);
    return c < 0 || (c == 0 && other < row);
  };
  // Most changed rows keep their place: between its neighbours it stays.
  if ((row == first || before(row - 1)) && (row + 1 >= end || !before(row + 1))) return row;
  auto at = [&](int i) { return i < row ? i : i + 1; };  // over the rows without `row`
  // Data rows 1 to 4 hold E, B, C, F and row 1 moves, ascending: place 2 reads row 3 (C, before
  // E), place 3 reads row 4 (F, not before E), so the target is 3.
  int lo = first, hi = end - 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (before(at(mid)))
      lo = mid + 1;
    else
      hi = mid;
  }
  const int target = lo;  // its place among the other rows
  if (target == row) return row;
  const int current = grid.currentRow();
  grid.moveRow(row, target);
  if (current == row) grid.setCurrentRow(target);
  return target;
}
