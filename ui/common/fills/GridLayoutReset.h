#pragma once
// The "목록 설정 초기화" command of the list windows: the grid's stored layout is
// deleted, its defaults are written again and the grid is rebuilt from them.
//
//   GridLayoutReset::func_ResetGrid(gridNo, grid, QStringLiteral("staffList"));

#include <QString>

class ColumnGrid;

namespace GridLayoutReset {

// Resets the layout of (list name, grid number) to its defaults and, when a
// grid is given, rebuilds that grid's columns from the new rows. True when the
// defaults were written (and applied); false for a list without defaults or a
// failed write, which leaves the grid as it was.
bool func_ResetGrid(int gridNo, ColumnGrid* grid, const QString& listName);

}  // namespace GridLayoutReset
