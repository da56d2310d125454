#pragma once
// The sum row of a register list (shops, riders): the grid's last row, its
// one footer row.
//
//   proc_SetListSumRow(*cg_staffList, c.no, c.id, {c.totalPrice, c.readyManagePrice});

#include <initializer_list>

class ColumnGrid;

// "합계" under `noCol`; under `idCol` the number of data rows (money text)
// when the first data row holds a number above 0, else "0"; under each of
// `sumCols` the grid's sum of the data rows (ColumnGrid::columnSum), rounded,
// as money text. Columns of -1 are skipped.
void proc_SetListSumRow(ColumnGrid& grid, int noCol, int idCol, std::initializer_list<int> sumCols);
