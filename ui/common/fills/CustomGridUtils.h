#pragma once
// The stored column layouts of the list grids: saving a grid's current layout
// into t_local_setting and building a grid from its stored rows.
//
//   if (!CustomGridUtils::func_GetGrid(gridNo, &grid, QStringLiteral("orderList"))) return false;

#include <QList>
#include <QString>

#include "widgets/ColumnGridLayout.h"

class ColumnGrid;

namespace CustomGridUtils {

// Stores the grid's layout under (list name, grid number), one row per column
// but column 0, keeping the version of the layout already stored ("1.0.0.0"
// when none is). True when the rows were written; false for an empty list
// name, a column (but column 0) with an empty or repeated name, or when
// reading the version or the batch fails (nothing written then).
bool func_SetGrid(int gridNo, ColumnGrid* grid, const QString& listName);

// The stored rows of (list name, grid number), ordered by value_01, value_02;
// empty when there are none or the query fails.
QList<TGridLayoutRow> func_GetDbGridLayoutRows(const QString& listName, int gridNo);

// Builds the grid's columns from its stored rows by the mode (see
// proc_ApplyGridLayout); false (grid untouched) when none are stored.
bool func_GetGrid(int gridNo, ColumnGrid* grid, const QString& listName,
                  TGridLayoutMode mode = TGridLayoutMode::HiddenColumn0);

}  // namespace CustomGridUtils
