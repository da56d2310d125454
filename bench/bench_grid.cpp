// Filling 10,000 rows x 100 columns of text through the column grid against a
// bare QStandardItemModel given the same cells in the same run (filled while no
// view listens, then shown in a table view, its fastest plain use); then one
// order row of a full grid rewritten as a push does it, and a sort of the full
// grid by two keys. Prints the fill ratio (the grid must not be slower) and the
// one-row update time (it must stay under 1 ms).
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
#include "widgets/ColumnGrid.h"

namespace {

constexpr int rows = 10000;
constexpr int cols = 100;
constexpr double ratioLimit = 1.0;
constexpr double updateLimitMs = 1.0;

double gridFillSeconds = 0;
double bareFillSeconds = 0;
double updateSeconds = 0;

using Clock = std::chrono::steady_clock;

inline const QString& textOf(int r, int c) { return GridTexts::textOf(r, c, cols); }

void fillGrid(ColumnGrid& grid) {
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

void BM_Fill_ColumnGrid(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    auto grid = newGrid();
    const auto start = Clock::now();
    fillGrid(*grid);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(grid->rowCount());
  }
  gridFillSeconds = total / double(state.iterations());
}

// A push for one order: find its row by number, rewrite its cells in one bracket.
void BM_UpdateOneRow_ColumnGrid(benchmark::State& state) {
  auto grid = newGrid();
  fillGrid(*grid);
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

void BM_SortTwoKeys_ColumnGrid(benchmark::State& state) {
  auto grid = newGrid();
  fillGrid(*grid);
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
  });
}
