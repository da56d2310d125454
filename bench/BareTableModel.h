#pragma once
// The bare side of the list refill benchmarks: a plain table model over one
// vector of raw cell texts, filled by stepping a prepared sqlite3 select.

#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace BareTable {

class TBareModel : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& = QModelIndex()) const override { return cols_ ? int(cells_.size() / cols_) : 0; }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return cols_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return cells_[size_t(index.row()) * cols_ + size_t(index.column())];
  }
  void reset(int cols, std::vector<QString> cells) {
    beginResetModel();
    cols_ = cols;
    cells_ = std::move(cells);
    endResetModel();
  }
  // The first row whose cell in `col` is `text`; -1 when none.
  int findRow(int col, const QString& text) const {
    for (int r = 0; r < rowCount(); ++r)
      if (cells_[size_t(r) * cols_ + size_t(col)] == text) return r;
    return -1;
  }
  // The row's cells from the current row of `stmt`, one per column.
  void setRow(int row, sqlite3_stmt* stmt) {
    for (int c = 0; c < cols_; ++c) {
      const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, c));
      cells_[size_t(row) * cols_ + size_t(c)] = QString::fromUtf16(text, sqlite3_column_bytes16(stmt, c) / 2);
    }
    emit dataChanged(index(row, 0), index(row, cols_ - 1));
  }

 private:
  int cols_ = 0;
  std::vector<QString> cells_;
};

// Steps `stmt` to its end and gives `model` every cell as text; `rows` is
// the expected row count, to reserve for.
inline void proc_SelectInto(sqlite3_stmt* stmt, TBareModel& model, int rows) {
  const int cols = sqlite3_column_count(stmt);
  std::vector<QString> cells;
  cells.reserve(size_t(rows) * size_t(cols));
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < cols; ++c) {
      const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, c));
      cells.emplace_back(QString::fromUtf16(text, sqlite3_column_bytes16(stmt, c) / 2));
    }
  }
  model.reset(cols, std::move(cells));
}

}  // namespace BareTable
