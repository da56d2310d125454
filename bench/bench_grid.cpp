// Filling 10,000 rows x 100 columns of text through the column grid against a
// bare QStandardItemModel given the same cells in the same run (filled while no
// view listens, then shown in a table view, its fastest plain use); then one
// order row of a full grid rewritten as a push does it, and a sort of the full
// grid by two keys. Prints the fill ratio (the grid must not be slower) and the
// one-row update time (it must stay under 1 ms). The grid's store alone (no
// view) is filled and updated against a bare vector of rows with a key hash
// given the same cells, and prints its ratios too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchVerdict.h"
#include "GridTexts.h"
#include "gridstore/ColumnGridStore.h"
#include "widgets/ColumnGrid.h"

namespace {

constexpr int rows = 10000;
constexpr int cols = 100;
constexpr double ratioLimit = 1.0;
constexpr double updateLimitMs = 1.0;
// The store checks each cell, tells nothing for a text it already holds and
// notes the changed rows; the bare vector only writes.
constexpr double storeFillLimit = 1.5;
constexpr double storeUpdateLimit = 3.0;

double storeFillSeconds = 0;
double vectorFillSeconds = 0;
double storeUpdateSeconds = 0;
double vectorUpdateSeconds = 0;

double gridFillSeconds = 0;
double bareFillSeconds = 0;
double updateSeconds = 0;

using Clock = std::chrono::steady_clock;

inline const QString& textOf(int r, int c) { return GridTexts::textOf(r, c, cols); }

// The grid forwards its data calls to its store: one fill serves both.
template <class TGrid>
void fill(TGrid& grid) {
  grid.beginUpdate();
  grid.setRowCount(rows + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid.setCells(c, r + 1, textOf(r, c));
  grid.endUpdate();
}

std::unique_ptr<ColumnGrid> newGrid() {
  auto grid = std::make_unique<ColumnGrid>();
  grid->setColCount(cols);
  for (int c = 1; c < cols; ++c) {
    grid->setColumnName(c, QStringLiteral("c%1").arg(c));
    grid->setColWidth(c, 60);
  }
  grid->resize(1200, 800);
  grid->show();
  return grid;
}

void BM_Fill_BareStandardItemModel(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    QTableView view;
    view.resize(1200, 800);
    view.show();
    QStandardItemModel model(0, cols);
    // The fastest plain way: fill the model while no view listens, then show it.
    const auto start = Clock::now();
    model.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) model.setItem(r, c, new QStandardItem(textOf(r, c)));
    view.setModel(&model);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(model.rowCount());
  }
  bareFillSeconds = total / double(state.iterations());
}

// The mean time of `fill` on what `make` gives, made afresh each iteration.
template <class Make, class Fill>
double meanFillSeconds(benchmark::State& state, Make make, Fill fill) {
  double total = 0;
  for (auto _ : state) {
    auto target = make();
    const auto start = Clock::now();
    fill(target);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(&target);
  }
  return total / double(state.iterations());
}

void BM_Fill_ColumnGrid(benchmark::State& state) {
  gridFillSeconds = meanFillSeconds(state, newGrid, [](auto& grid) { fill(*grid); });
}

// A push for one order: find its row by number, rewrite its cells in one bracket.
void BM_UpdateOneRow_ColumnGrid(benchmark::State& state) {
  auto grid = newGrid();
  fill(*grid);
  QApplication::processEvents();
  int n = 0;
  double total = 0;
  for (auto _ : state) {
    const int target = 1 + (n * 7919) % rows;
    const QString no = grid->cells(0, target);
    const auto start = Clock::now();
    const int row = grid->findRow(0, no);
    grid->beginUpdate();
    for (int c = 1; c < cols; ++c) grid->setCells(c, row, textOf(n, c));
    grid->endUpdate();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++n;
  }
  updateSeconds = total / double(state.iterations());
}

// The bare store: rows of cells in a vector, a hash from key to row.
struct TBareRows {
  std::vector<QList<QString>> rows;
  QHash<QString, int> rowOfKey;
};

void fillBare(TBareRows& bare) {
  bare.rows.assign(rows, QList<QString>(cols));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) bare.rows[std::size_t(r)][c] = textOf(r, c);
    bare.rowOfKey.insert(bare.rows[std::size_t(r)][0], r);
  }
}

ColumnGridStore newStore() {
  ColumnGridStore store;
  store.setColCount(cols);
  store.setIndexedColumn(0);
  return store;
}

void BM_Fill_BareVector(benchmark::State& state) {
  vectorFillSeconds = meanFillSeconds(state, [] { return TBareRows(); }, fillBare);
}

void BM_Fill_ColumnGridStore(benchmark::State& state) {
  storeFillSeconds = meanFillSeconds(state, newStore, [](ColumnGridStore& store) { fill(store); });
}

void BM_UpdateOneRow_BareVector(benchmark::State& state) {
  TBareRows bare;
  fillBare(bare);
  int n = 0;
  double total = 0;
  for (auto _ : state) {
    const QString no = bare.rows[std::size_t((n * 7919) % rows)][0];
    const auto start = Clock::now();
    QList<QString>& row = bare.rows[std::size_t(bare.rowOfKey.value(no))];
    for (int c = 1; c < cols; ++c) row[c] = textOf(n, c);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++n;
  }
  vectorUpdateSeconds = total / double(state.iterations());
}

void BM_UpdateOneRow_ColumnGridStore(benchmark::State& state) {
  ColumnGridStore store = newStore();
  fill(store);
  int n = 0;
  double total = 0;
  for (auto _ : state) {
    const QString no = store.cells(0, 1 + (n * 7919) % rows);
    const auto start = Clock::now();
    const int row = store.findRow(0, no);
    store.beginUpdate();
    for (int c = 1; c < cols; ++c) store.setCells(c, row, textOf(n, c));
    store.endUpdate();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    ++n;
  }
  storeUpdateSeconds = total / double(state.iterations());
}

void BM_SortTwoKeys_ColumnGrid(benchmark::State& state) {
  auto grid = newGrid();
  fill(*grid);
  bool ascending = true;
  for (auto _ : state) {
    grid->sortByKeys({{2, ascending}, {1, true}});
    ascending = !ascending;
  }
}

}  // namespace

BENCHMARK(BM_Fill_BareStandardItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fill_ColumnGrid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateOneRow_ColumnGrid)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_SortTwoKeys_ColumnGrid)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill_BareVector)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fill_ColumnGridStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateOneRow_BareVector)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_UpdateOneRow_ColumnGridStore)->Unit(benchmark::kMicrosecond)->Iterations(2000);

int main(int argc, char** argv) {
  return GridTexts::func_RunBenchmarks(argc, argv, [] {
    if (gridFillSeconds > 0 && bareFillSeconds > 0) {
      const double ratio = gridFillSeconds / bareFillSeconds;
      std::printf("fill %d x %d cells: ColumnGrid / bare QStandardItemModel = %.2f (limit %.2f) %s\n", rows, cols,
                  ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
    }
    if (updateSeconds > 0) {
      const double ms = updateSeconds * 1000.0;
      std::printf("one-row update of a %d-row grid: %.3f ms (limit %.1f ms) %s\n", rows, ms, updateLimitMs,
                  BenchVerdict::check(ms < updateLimitMs, "OVER THE LIMIT"));
    }
    if (storeFillSeconds > 0 && vectorFillSeconds > 0) {
      const double ratio = storeFillSeconds / vectorFillSeconds;
      std::printf("fill %d x %d cells: ColumnGridStore / bare vector = %.2f (limit %.2f) %s\n", rows, cols, ratio,
                  storeFillLimit, BenchVerdict::check(ratio <= storeFillLimit, "OVER THE LIMIT"));
    }
    if (storeUpdateSeconds > 0 && vectorUpdateSeconds > 0) {
      const double ratio = storeUpdateSeconds / vectorUpdateSeconds;
      std::printf("one-row update: ColumnGridStore / bare vector = %.2f (limit %.2f) %s\n", ratio, storeUpdateLimit,
                  BenchVerdict::check(ratio <= storeUpdateLimit, "OVER THE LIMIT"));
    }
  });
}
