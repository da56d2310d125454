#pragma once
// A column grid's rows as plain data: cells, check boxes and highlights of
// each row, with no widget. A block of data rows is laid out away from the
// grid (a worker thread writes it as it would write the grid's rows) and
// given to the grid whole (ColumnGridStore::replaceDataRows), so the main thread
// only swaps it in.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "gridstore/GridSort.h"

struct TGridRow {
  QList<QString> cells;
  QByteArray flags;        // per cell: 1 has check box, 2 ticked; empty until used
  QList<quint32> colorsTo; // per cell: #AARRGGBB, 0 none; empty until used
  int uid = -1;            // the row's number in the grid's index, -1 before it has one
  QVariant data;           // kept with the row and shown in no cell
};
// The store slides runs of rows by their bytes: every member must be
// relocatable, and a member added here joins this check.
static_assert(QTypeInfo<QList<QString>>::isRelocatable && QTypeInfo<QByteArray>::isRelocatable &&
              QTypeInfo<QList<quint32>>::isRelocatable && QTypeInfo<int>::isRelocatable &&
              QTypeInfo<QVariant>::isRelocatable);

class TGridRowBlock {
 public:
  TGridRowBlock(int colCount, int rowCount) : cols_(colCount), rows_(std::size_t(std::max(0, rowCount))) {
    for (TGridRow& r : rows_) r.cells.resize(colCount);
  }

  int colCount() const { return cols_; }
  int rowCount() const { return int(rows_.size()); }
  // Rows are numbered from 0; cells outside the block are skipped.
  void setCells(int col, int row, const QString& text) {
    if (inside(col, row)) rows_[std::size_t(row)].cells[col] = text;
  }
  QString cells(int col, int row) const { return inside(col, row) ? rows_[std::size_t(row)].cells[col] : QString(); }
  void addCheckBox(int col, int row, bool state) {
    if (inside(col, row)) flagRef(col, row) = char(1 | (state ? 2 : 0));
  }
  void removeCheckBox(int col, int row) {
    if (inside(col, row) && !rows_[std::size_t(row)].flags.isEmpty()) flagRef(col, row) = 0;
  }
  bool hasCheckBox(int col, int row) const {
    if (!inside(col, row)) return false;
    const QByteArray& f = rows_[std::size_t(row)].flags;
    return !f.isEmpty() && (f[col] & 1);
  }
  void setRowData(int row, const QVariant& value) {
    if (inside(0, row)) rows_[std::size_t(row)].data = value;
  }
  bool checkBoxState(int col, int row) const {
    if (!inside(col, row)) return false;
    const QByteArray& f = rows_[std::size_t(row)].flags;
    return !f.isEmpty() && (f[col] & 2);
  }
  // The rows put in the stable order of the keys, as the grid's sort puts them.
  void sortByKeys(const QList<TSortKey>& keys) {
    const std::vector<int> order = func_GridSortOrder(rows_, 0, rowCount(), keys, cols_);
    std::vector<TGridRow> sorted;
    sorted.reserve(rows_.size());
    for (const int i : order) sorted.push_back(std::move(rows_[std::size_t(i)]));
    rows_ = std::move(sorted);
  }
  // The rows of `other` (as many columns) after these.
  void append(TGridRowBlock&& other) {
    rows_.reserve(rows_.size() + other.rows_.size());
    for (TGridRow& r : other.rows_) rows_.push_back(std::move(r));
    other.rows_.clear();
  }
  std::vector<TGridRow> take() && { return std::move(rows_); }

 private:
  bool inside(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < rowCount(); }
  char& flagRef(int col, int row) {
    QByteArray& f = rows_[std::size_t(row)].flags;
    if (f.isEmpty()) f = QByteArray(cols_, '\0');
    return f[col];
  }
  int cols_;
  std::vector<TGridRow> rows_;
};
