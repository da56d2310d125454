/*
 * Keeps running sums in the grid cells themselves: an amount is added by parsing the cell's text
 * and writing the new text back. The row index reads its keys from the cells too, first for the
 * rows present at construction and then for each row passed to update. A fill therefore writes the
 * key cells, calls update, and can then find the row for the next record.
 */
#include "ui/statistics/TotalPartyGrid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/CommonUtils.h"
#include "widgets/ColumnGrid.h"

namespace TotalPartyGrid {

int func_TotalsRow(const ColumnGrid* grid) { return grid->rowCount() - 1; }

bool proc_Write(ColumnGrid* grid, int col, int row, const QString& text) {
  if (col < 0) return false;
  grid->setCells(col, row, text);
  return true;
}

double func_CellValue(const ColumnGrid* grid, int col, int row) {
  return static_cast<double>(func_TextToFloat(grid->cells(col, row), 10));
}

bool proc_AddMoney(ColumnGrid* grid, int col, int row, double amount) {
  if (col < 0) return false;
  grid->setCells(col, row, func_FloatToMoneyText(func_CellValue(grid, col, row) + amount));
  return true;
}

bool proc_AddCount(ColumnGrid* grid, int col, int row, qint64 count) {
  if (col < 0) return false;
  grid->setCells(col, row, QString::number(func_TextToInt(grid->cells(col, row)) + count));
  return true;
}

double func_ColumnTotal(const ColumnGrid* grid, int col) {
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  return std::nearbyint(static_cast<double>(grid->columnSum(col)));  // ties to even
}

QString func_IntegerText(double value) { return QString::number(static_cast<qint64>(std::nearbyint(value))); }

TFillBracket::TFillBracket(ColumnGrid* grid) : m_grid(grid) { m_grid->beginUpdate(); }
TFillBracket::~TFillBracket() { m_grid->endUpdate(); }

}  // namespace TotalPartyGrid

// In period mode the date column is stored as -1, which makes keyOf and find both use an empty
// date.
TPartyRowFinder::TPartyRowFinder(const ColumnGrid& grid, int partyCol, int dateCol, bool perDay)
    : m_grid(grid), m_partyCol(partyCol), m_dateCol(perDay ? dateCol : -1) {
  if (partyCol < 0) throw std::runtime_error("the grid has no party number column");
  if (perDay && dateCol < 0) throw std::runtime_error("the grid has no date column");
  const int first = grid.firstDataRow();
  for (int row = first; row < first + grid.dataRowCount(); ++row) update(row);
}

TPartyRowFinder::TKey TPartyRowFinder::keyOf(int row) const {
  return {m_dateCol >= 0 ? m_grid.cells(m_dateCol, row) : QString(), func_TextToInt(m_grid.cells(m_partyCol, row))};
}

// The list can be empty, because update takes rows out but leaves their key in place.
int TPartyRowFinder::find(const QString& date, qint32 number) const {
  const auto it = m_rows.constFind({m_dateCol >= 0 ? date : QString(), number});
  return it == m_rows.cend() || it->isEmpty() ? -1 : it->first();
}

// The row leaves its former key first, or it would still be found under its old party.
void TPartyRowFinder::update(int row) {
  const auto old = m_keys.constFind(row);
  if (old != m_keys.cend()) m_rows[*old].removeOne(row);
  const TKey key = keyOf(row);
  m_keys.insert(row, key);
  QVector<int>& rows = m_rows[key];
  // Inserting in order keeps the topmost row first for find: 5 put into 2, 7 gives 2, 5, 7.
  rows.insert(std::lower_bound(rows.begin(), rows.end(), row), row);
}
