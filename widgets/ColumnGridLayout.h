#pragma once
// A grid's column layout as stored rows (one row per column but column 0) and
// the column index records the windows address their cells by.
//
// Row of one column: key_01 list name, key_02 grid number (purpose code),
// key_03 column name, value_01 position ("001"...), value_02 second position
// ("000"), value_03 width (0 hidden), value_04 fixed and value_05 read-only
// ("True"/"False"), value_06 header, value_07 header alignment and value_08
// cell alignment ("0" left, "1" right, "2" centre), value_11 layout version.

#include <QList>
#include <QString>
#include <initializer_list>
#include <span>

#include "widgets/ColumnGrid.h"

struct TGridLayoutRow {
  QString key_01;
  QString key_02;
  QString key_03;
  QString value_01;
  QString value_02;
  QString value_03;
  QString value_04;
  QString value_05;
  QString value_06;
  QString value_07;
  QString value_08;
  QString value_11;

  bool operator==(const TGridLayoutRow&) const = default;
};

// The rows that store the grid's current layout: columns in on-screen order,
// column 0 left out, positions counted from 1.
QList<TGridLayoutRow> func_GetGridLayoutRows(const ColumnGrid& grid, const QString& listName, int gridNo,
                                             const QString& version);

// How stored rows make a grid's columns.
enum class TGridLayoutMode {
  HiddenColumn0,  // column count = rows + 1: column 0 hidden, fixed and read-only, column n from row n-1
  RowPerColumn    // column count = rows: column n from row n (from 0)
};

// Builds the grid's columns from stored rows, taken in the order of value_01,
// then value_02 (as texts), by the mode (in the default one column n comes
// from the n-th row). Column fonts and header fonts go back to the grid's.
// Without rows the grid is left as it is and false is returned.
bool proc_ApplyGridLayout(ColumnGrid& grid, QList<TGridLayoutRow> rows,
                          TGridLayoutMode mode = TGridLayoutMode::HiddenColumn0);

// One column of a grid built in code: its name, header (UTF-8), width (0
// hides it) and cell alignment.
struct TGridColumnDef {
  const char* name;
  const char* header;
  int width;
  int alignment = taLeftJustify;
};

// The grid's columns from the list, in order, with one fixed header row and
// one empty data row.
void proc_SetGridColumns(ColumnGrid* grid, std::initializer_list<TGridColumnDef> columns);

// Layout flag texts.
QString func_GridFlagText(bool value);
bool func_GridFlagValue(const QString& text);  // "True" (any case) and "Y" are true

// One field of a column index record: the column name and the record member
// that receives the column's index (-1 when the grid has no such column).
template <class TRecord>
struct TColumnField {
  const char* name;
  int TRecord::*member;
};

// Sets every member of the record to -1, then to the index of the grid column
// of its name.
template <class TRecord>
void proc_BindColumnIndex(const ColumnGrid& grid, TRecord& record, std::span<const TColumnField<TRecord>> fields) {
  for (const auto& f : fields) record.*(f.member) = -1;
  for (int c = 0; c < grid.colCount(); ++c) {
    const QString name = grid.columnName(c);
    if (name.isEmpty()) continue;
    for (const auto& f : fields)
      if (name == QLatin1String(f.name)) record.*(f.member) = c;
  }
}

template <class TRecord, std::size_t N>
void proc_BindColumnIndex(const ColumnGrid& grid, TRecord& record, const TColumnField<TRecord> (&fields)[N]) {
  proc_BindColumnIndex(grid, record, std::span<const TColumnField<TRecord>>(fields, N));
}
