#pragma once
// The bare side of the list refill benchmarks: a plain table model over one
// vector of raw cell texts, filled by stepping a prepared sqlite3 select.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QSize>
#include <QString>
#include <QTableView>
#include <chrono>
#include <functional>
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

// The bare refill as one benchmark: the cache file opened read-only; each
// round a shown table view of `viewSize` gets a fresh model that `sql`, bound
// by `bind`, fills. The mean seconds of a round; a round that reads other
// than `rows` rows ends the benchmark with the error `wrongCount`.
inline double func_BareRefillSeconds(benchmark::State& state, const QString& dbPath, const char* sql,
                                     const std::function<void(sqlite3_stmt*)>& bind, int rows, QSize viewSize,
                                     const char* wrongCount) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  double total = 0;
  for (auto _ : state) {
    QTableView view;
    TBareModel model;
    view.setModel(&model);
    view.resize(viewSize);
    view.show();
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    bind(stmt);
    proc_SelectInto(stmt, model, rows);
    sqlite3_finalize(stmt);
    QApplication::processEvents();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(model.rowCount());
    if (model.rowCount() != rows) state.SkipWithError(wrongCount);
  }
  sqlite3_close(db);
  return total / double(state.iterations());
}

}  // namespace BareTable
