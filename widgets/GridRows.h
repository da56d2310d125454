#pragma once
// Records written into the rows of a list grid through a column index record
// (an index of -1: the grid has no such column). The record's columns are
// bound beforehand (proc_BindColumnIndex); `write` puts one record into one
// row.

#include "core/CommonUtils.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

// Writes a cell only where the grid has the column.
struct TRowWriter {
  ColumnGrid* grid;
  int row;
  void operator()(int col, const QString& text) const {
    if (col >= 0) grid->setCells(col, row, text);
  }
};

// The grid emptied and filled with the records in order, inside one update
// bracket, each row with an unticked box in the `checkbox` column.
template <class Cols, class Record>
void proc_FillGridRows(ColumnGrid* grid, const Cols& c, const QList<Record>& list,
                       void (*write)(ColumnGrid*, const Cols&, int, const Record&)) {
  proc_ClearColumnGrid(grid);
  if (list.isEmpty()) return;
  grid->beginUpdate();
  grid->setRowCount(grid->fixedRows() + int(list.size()) + grid->fixedFooters());
  int row = grid->firstDataRow();
  for (const Record& r : list) {
    if (c.checkbox >= 0) grid->addCheckBox(c.checkbox, row, false);
    write(grid, c, row, r);
    ++row;
  }
  grid->endUpdate();
}

// The first row of the record's number rewritten (its box untouched), or the
// record put in a new last row; the blank first row of an empty grid is used
// instead of adding one. A record numbered 0 or less, or a grid without a
// `no` column, changes nothing. Returns the row written, -1 for none.
template <class Cols, class Record>
int func_UpsertGridRow(ColumnGrid* grid, const Cols& c, const Record& r,
                       void (*write)(ColumnGrid*, const Cols&, int, const Record&)) {
  if (r.no <= 0 || c.no < 0) return -1;
  const int first = grid->firstDataRow();
  for (int row = first; row < grid->footerStart(); ++row) {
    if (func_TextToInt(grid->cells(c.no, row)) == r.no) {
      write(grid, c, row, r);
      return row;
    }
  }
  if (grid->footerStart() <= first || !grid->cells(c.no, first).isEmpty()) grid->addRow();
  const int last = grid->footerStart() - 1;
  if (c.checkbox >= 0) grid->addCheckBox(c.checkbox, last, false);
  write(grid, c, last, r);
  return last;
}

// The number in the `no` cell of the grid's current row; 0 when there is none.
inline qint32 func_CurrentRowNo(const ColumnGrid* grid, int noCol) {
  const int row = grid->currentRow();
  if (noCol < 0 || !grid->isDataRow(row)) return 0;
  return func_TextToInt(grid->cells(noCol, row));
}
