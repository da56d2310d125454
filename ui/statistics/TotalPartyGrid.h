#pragma once
// The party grids of the statistics tabs (header row, data rows, the totals
// row last): cells written only where the layout has the column, amounts
// added to what a cell holds, column totals, and the party row of a number
// (per day: of a date and a number).

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

class ColumnGrid;

namespace TotalPartyGrid {

// The grid's last row, the totals row.
int func_TotalsRow(const ColumnGrid* grid);
// The text into the cell; false (nothing written) for a column of -1.
bool proc_Write(ColumnGrid* grid, int col, int row, const QString& text);
// The cell read with func_TextToFloat(text, 10); an empty cell is 0.
double func_CellValue(const ColumnGrid* grid, int col, int row);
// cell + amount, written back as money text; false for a column of -1.
bool proc_AddMoney(ColumnGrid* grid, int col, int row, double amount);
// func_TextToInt(cell) + count, written back as integer text; false for -1.
bool proc_AddCount(ColumnGrid* grid, int col, int row, qint64 count);
// The data rows' cells of the column summed by value, rounded half to even.
double func_ColumnTotal(const ColumnGrid* grid, int col);
// A whole number as integer text, without separators.
QString func_IntegerText(double value);

// The grid's update bracket for one fill: the screen hears of the cells once.
class TFillBracket {
 public:
  explicit TFillBracket(ColumnGrid* grid);
  ~TFillBracket();
  TFillBracket(const TFillBracket&) = delete;
  TFillBracket& operator=(const TFillBracket&) = delete;

 private:
  ColumnGrid* m_grid;
};

}  // namespace TotalPartyGrid

// The party row of a grid: the first data row, from the top, whose party
// cell reads (func_TextToInt) as the number and, per day, whose date cell is
// the date text exactly. An index of (date, number) to rows keeps a fill from
// rescanning the grid for every record; a fill tells it of every row whose
// party or date cell it writes (rows are only ever added after the last one).
class TPartyRowFinder {
 public:
  // Per day the date cells are compared too. Raises when the layout has no
  // party column (or, per day, no date column).
  TPartyRowFinder(const ColumnGrid& grid, int partyCol, int dateCol, bool perDay);

  // -1 when no data row matches.
  int find(const QString& date, qint32 number) const;
  // The row's party or date cell was written (or the row was added).
  void update(int row);

 private:
  using TKey = QPair<QString, qint32>;
  TKey keyOf(int row) const;

  const ColumnGrid& m_grid;
  int m_partyCol;
  int m_dateCol;
  QHash<TKey, QVector<int>> m_rows;  // rows of each key, ascending
  QHash<int, TKey> m_keys;
};
