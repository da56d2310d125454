#pragma once
// The check of a column grid's user edits: a handler asked before a text the
// user typed into a cell is kept; false refuses it and the cell keeps its old
// text (no cellEdited follows). Grids without a handler keep every edit.
//
//   proc_SetCellValidateHandler(grid, [](int col, int row, const QString& text) { return text.toInt() <= 100; });

#include <QString>
#include <functional>

class ColumnGrid;

using TCellValidateHandler = std::function<bool(int col, int row, const QString& text)>;

// Puts the handler in place of any earlier one; an empty one removes it.
void proc_SetCellValidateHandler(ColumnGrid* grid, TCellValidateHandler handler);
// Whether the grid keeps the typed text (true without a handler).
bool func_CellEditAccepted(const ColumnGrid* grid, int col, int row, const QString& text);
