#pragma once
// Making column grids, emptying them and deleting one of their rows.

#include <QList>

class ColumnGrid;
class QWidget;
struct TSortKey;

// A grid named `name` with rows of `rowHeight` pixels.
ColumnGrid* func_NewColumnGrid(QWidget* parent, const char* name, int rowHeight = 24);

// Empties every data cell, and the last row's cells when the grid has footer
// rows; the grid is left with its fixed rows, one empty data row and its footer
// rows.
void proc_ClearColumnGrid(ColumnGrid* grid);
void proc_ClearGrid(ColumnGrid* grid);

// Inside one update bracket, empties every cell from the first column to the
// last and from the first row to the last, then leaves the grid with its fixed
// rows, one empty data row and its footer rows.
void proc_ClearGridFrom(ColumnGrid* grid, int firstCol, int firstRow);

// Empties a data row, and removes it when the grid has more than two rows
// (fixed and footer rows counted).
void proc_DeleteGridRow(ColumnGrid* grid, int row);
// A list's row that leaves it: removed, or only emptied when it is the one
// data row, so the grid keeps its empty row above the footer rows.
void proc_DeleteListRow(ColumnGrid* grid, int row);

// True when the data rows (but `skipRow`, when not -1) are in the keys' order.
// Keys compare cell texts.
bool func_IsSorted(const ColumnGrid& grid, const QList<TSortKey>& keys, int skipRow = -1);

// Moves data row `row` (texts, check boxes, marks) to where a stable sort by
// the keys would put it, the others being in order already. Returns the row's
// new number.
int func_PlaceRow(ColumnGrid& grid, const QList<TSortKey>& keys, int row);
