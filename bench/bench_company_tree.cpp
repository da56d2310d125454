// The company tree as the hierarchy window fills it: 999 company summaries
// written into a grid laid out by the default layout 8000 (44 columns), sorted
// by the eight level keys and grouped into nodes, in one update bracket, on a
// shown grid. Against it, in the same run, a bare QStandardItemModel given the
// same cells, its rows sorted by std::stable_sort on the same keys (numbers
// read once per cell, an empty cell first) and appended while no view
// listens, then shown in a table view. Prints the ratio (limit 2).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchVerdict.h"
#include "localdb/DefaultLayouts.h"
#include "ui/common/controls/CompanyTreeGrid.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"

namespace {

// Two benchmarks are fed from one generated company list, and each leaves its mean seconds per
// pass in a file-level variable; main divides the two. The list is made once and read both by the
// grid fill and by bareCells(), which runs the tree's own row writers on a scratch grid and copies
// the texts out. Grids, views and the cached cells are prepared outside the timed spans, so only
// filling, sorting and showing the data is measured.
constexpr int companies = 999;
constexpr double ratioLimit = 2.0;

// Zero means the benchmark has not run, for instance when a command-line filter leaves it out;
// main then prints no ratio.
double treeSeconds = 0;
double bareSeconds = 0;

using Clock = std::chrono::steady_clock;

// A quarter and 998 companies below it, each under a random earlier company
// above the last level, listed in a shuffled order.
const TCompanySummaries& summaries() {
  static const TCompanySummaries list = [] {
    TCompanySummaries out;
    TCompanySummaryDto top;
    top.no = 1000;
    top.name = QStringLiteral("운영본사");
    top.kindCode = QStringLiteral("Q");
    top.statusCode = QStringLiteral("Y");
    out.append(top);
    // depth[i] is the level of out[i], so both grow together. The shuffle at the end breaks that
    // match, once depth is no longer needed.
    std::vector<int> depth{0};
    quint32 seed = 12345;
    // A linear congruential step that wraps at 32 bits. The low eight bits are dropped because
    // they repeat in short cycles, which leaves 24 bits. The fixed seed gives the same tree in
    // each run.
    auto next = [&seed] {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) & 0xFFFFFF;
    };
    while (out.size() < companies) {
      const int parent = static_cast<int>(next() % out.size());
      // A parent's level is at most 5, which keeps the index level - 2 below within the four
      // childLevels. A rejected draw adds nothing and the loop draws again.
      if (depth[parent] >= 6) continue;
      // p refers into out and must not be used after the append, which may move the elements.
      // Copying it hands the child the ancestors its parent already has.
      const TCompanySummaryDto& p = out[parent];
      TCompanySummaryDto c = p;
      // Numbers are unique and start at 1002, since out already holds the top company.
      c.no = 1001 + static_cast<int>(out.size());
      c.name = QStringLiteral("업체 %1 역삼점").arg(c.no);
      c.kindCode = QStringLiteral("B");
      c.bossName = QStringLiteral("홍길동");
      c.telNo = QStringLiteral("02-555-%1").arg(c.no);
      c.address = QStringLiteral("서울특별시 강남구 테헤란로 %1").arg(c.no % 500);
      c.lng = 127.0 + c.no / 100000.0;
      c.lat = 37.5 - c.no / 100000.0;
      c.deposit.totalPrice = c.no * 1234.5;
      c.createdDt = QStringLiteral("2025-01-02 03:04:05");
      // The parent becomes the ancestor at its own level.
      TCompanyAbbrDto* childLevels[] = {&c.child1, &c.child2, &c.child3, &c.child4};
      const int level = depth[parent];
      // A parent at level 0 fills quarter, at 1 branch, at 2 to 5 child1 to child4. So a company
      // at level 3 has quarter, branch and child1 set, and child1 is its direct parent.
      if (level == 0) c.quarter.no = p.no, c.quarter.name = p.name;
      else if (level == 1) c.branch.no = p.no, c.branch.name = p.name;
      else childLevels[level - 2]->no = p.no, childLevels[level - 2]->name = p.name;
      out.append(c);
      depth.push_back(level + 1);
    }
    // A Fisher-Yates shuffle: each place from the end swaps with a random one at or before it.
    // Children may then come before their parents, so the order has to come from the sort.
    for (qsizetype i = out.size() - 1; i > 0; --i) out.swapItemsAt(i, next() % (i + 1));
    return out;
  }();
  return list;
}

QList<TGridLayoutRow> layoutRows() {
  QList<TGridLayoutRow> rows;
  const TDefaultLayout* layout = DefaultLayouts::func_FindLayout(QStringLiteral("companyList"), 8000);
  for (const TDefaultColumn& c : layout->cols())
    rows.append(TGridLayoutRow{QStringLiteral("companyList"), QStringLiteral("8000"), QString::fromLatin1(c.name),
                               QString::fromLatin1(c.position), QString::fromLatin1(c.subPosition),
                               QString::number(c.width), func_GridFlagText(c.fixed), func_GridFlagText(c.readOnly),
                               QString::fromUtf8(c.header), QStringLiteral("2"), QString(QLatin1Char(c.alignment)),
                               QString::fromLatin1(layout->version)});
  return rows;
}

std::unique_ptr<ColumnGrid> newTreeGrid(TCompanySummaryCols& cols) {
  auto grid = std::make_unique<ColumnGrid>();
  // The layout goes first because it creates the columns that the binding then looks up to fill
  // cols.
  proc_ApplyGridLayout(*grid, layoutRows(), TGridLayoutMode::RowPerColumn);
  CompanyTreeGrid::proc_BindCompanySummaryCols(*grid, cols);
  grid->setFrozenCols(CompanyTreeGrid::kFrozenCols);
  grid->resize(1264, 640);
  grid->show();
  return grid;
}

TCompanyTreeFill treeFill() {
  TCompanyTreeFill fill;
  // The same number as the top company in summaries().
  fill.login.no = 1000;
  return fill;
}

// The cells the tree writes, row by row in list order, for the bare model.
const std::vector<std::vector<QString>>& bareCells(std::vector<int>& keyCols) {
  static std::vector<std::vector<QString>> cells;
  static std::vector<int> keys;
  // The static cells double as the "already built" flag; later calls only copy the key columns
  // out.
  if (cells.empty()) {
    TCompanySummaryCols cols;
    ColumnGrid scratch;
    proc_ApplyGridLayout(scratch, layoutRows(), TGridLayoutMode::RowPerColumn);
    CompanyTreeGrid::proc_BindCompanySummaryCols(scratch, cols);
    scratch.setRowCount(1 + companies);
    for (int i = 0; i < companies; ++i) {
      // Company i goes to row i + 1, as row 0 is the header row.
      CompanyTreeGrid::proc_SetCompanyRow(scratch, cols, i + 1, summaries()[i]);
      CompanyTreeGrid::proc_SetCompanyOwnLevel(scratch, cols, i + 1, summaries()[i]);
      std::vector<QString> row;
      for (int c = 0; c < scratch.colCount(); ++c) row.push_back(scratch.cells(c, i + 1));
      cells.push_back(std::move(row));
    }
    // Column indexes in order of sort priority: a later key counts only when the earlier ones are
    // equal.
    keys = {cols.quarterNo, cols.branchNo, cols.child1No, cols.child2No,
            cols.child3No,  cols.child4No, cols.child5No, cols.name};
  }
  keyCols = keys;
  return cells;
}

void BM_CompanyTree_Bare(benchmark::State& state) {
  std::vector<int> keyCols;
  const auto& cells = bareCells(keyCols);
  const int cols = static_cast<int>(cells.front().size());
  double total = 0;
  for (auto _ : state) {
    QTableView view;
    view.resize(1264, 640);
    view.show();
    QStandardItemModel model(0, cols);
    const auto start = Clock::now();
    struct TRowItems {
      QList<QStandardItem*> items;
      std::vector<std::pair<int, double>> keys;  // 0 empty, 1 number, 2 text
    };
    std::vector<TRowItems> rows(cells.size());
    for (size_t r = 0; r < cells.size(); ++r) {
      rows[r].items.reserve(cols);
      // The items are raw pointers, so sorting the rows moves only the lists and not the cells.
      for (int c = 0; c < cols; ++c) rows[r].items.append(new QStandardItem(cells[r][c]));
      for (int k : keyCols) {
        const QString& t = cells[r][k];
        bool ok = false;
        const double v = t.toDouble(&ok);
        rows[r].keys.emplace_back(t.isEmpty() ? 0 : (ok ? 1 : 2), v);
      }
    }
    // The kind decides first, then the number or the text. Two empty cells fall through to the
    // next key, and rows equal in all keys keep their list order.
    std::stable_sort(rows.begin(), rows.end(), [&](const TRowItems& a, const TRowItems& b) {
      for (size_t k = 0; k < keyCols.size(); ++k) {
        const auto& x = a.keys[k];
        const auto& y = b.keys[k];
        if (x.first != y.first) return x.first < y.first;
        if (x.first == 1 && x.second != y.second) return x.second < y.second;
        if (x.first == 2) {
          const int c = a.items[keyCols[k]]->text().compare(b.items[keyCols[k]]->text());
          if (c != 0) return c < 0;
        }
      }
      return false;
    });
    // appendRow hands the items to the model, which deletes them at the end of the pass, outside
    // the timed span.
    for (auto& r : rows) model.appendRow(r.items);
    view.setModel(&model);
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(model.rowCount());
  }
  bareSeconds = total / double(state.iterations());
}

void BM_CompanyTree_ColumnGrid(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    TCompanySummaryCols cols;
    auto grid = newTreeGrid(cols);
    const auto start = Clock::now();
    // The grid is new in each pass, so the fill never meets rows left by an earlier one.
    CompanyTreeGrid::proc_SetUICompanies(*grid, cols, summaries(), treeFill());
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(grid->nodeCount());
  }
  treeSeconds = total / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_CompanyTree_Bare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CompanyTree_ColumnGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin when constructed. A platform
  // already set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  summaries();  // the summaries are made before anything is timed
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (treeSeconds > 0 && bareSeconds > 0) {
    const double ratio = treeSeconds / bareSeconds;
    std::printf("company tree of %d: ColumnGrid (write, sort, nodes) / bare QStandardItemModel + std::stable_sort = "
                "%.2f (limit %.2f) %s\n",
                companies, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
  }
  return BenchVerdict::exitCode();
}
