// The address points of one region as the company settings window's address
// page fills them: 9,999 points written into the point grid (lot, detail,
// street, building, coordinates, group, edit mark) in one update bracket, then
// the shown grid painted with its edit-mark colours. Against it, in the same
// run, a bare QStandardItemModel given the same cells, set on a shown table
// view and painted. Prints the ratio (limit 2).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/BenchVerdict.h"
#include "core/CommonUtils.h"
#include "ui/company/CompanySettingFrm.h"
#include "widgets/ColumnGrid.h"

namespace {

constexpr int points = 9999;
constexpr double ratioLimit = 2.0;

double gridSeconds = 0;
double bareSeconds = 0;

using Clock = std::chrono::steady_clock;

const TJusoCompanies& pointList() {
  static const TJusoCompanies list = [] {
    TJusoCompanies out;
    for (int i = 0; i < points; ++i) {
      TJusoCompanyDto p;
      p.no = 1 + i;
      p.bunji = QStringLiteral("%1-%2").arg(100 + i % 900).arg(i % 30);
      p.detail = QStringLiteral("%1층 %2호").arg(1 + i % 20).arg(100 + i % 50);
      p.street = QStringLiteral("테헤란로 %1길").arg(i % 80);
      p.building = QString::number(1 + i % 400);
      p.lng = 127.0 + i / 1000000.0;
      p.lat = 37.4 + i / 1000000.0;
      p.groupNo = i % 3;
      p.groupName = p.groupNo == 0 ? QString() : QStringLiteral("그룹 %1").arg(p.groupNo);
      out << p;
    }
    return out;
  }();
  return list;
}

void BM_AddressPoints_Bare(benchmark::State& state) {
  // The same cells as the page writes them, in its column order.
  const TJusoCompanies& list = pointList();
  double total = 0;
  for (auto _ : state) {
    QTableView view;
    view.resize(800, 560);
    view.show();
    QStandardItemModel model(0, 11);
    const auto start = Clock::now();
    for (const TJusoCompanyDto& p : list) {
      QList<QStandardItem*> row;
      for (const QString& text :
           {QString(), p.groupName, p.bunji, p.detail, p.street, p.building, func_FloatToText(p.lng),
            func_FloatToText(p.lat), QString::number(p.no), QString::number(p.groupNo), QStringLiteral("0")})
        row << new QStandardItem(text);
      row.front()->setCheckable(true);
      model.appendRow(row);
    }
    view.setModel(&model);
    view.viewport()->repaint();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(model.rowCount());
  }
  bareSeconds = total / double(state.iterations());
}

void BM_AddressPoints_ColumnGrid(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    TCompanySettingF w;
    w.pgr_companySetting->setCurrentIndex(3);
    w.show();
    ColumnGrid& grid = *w.cg_jusoCompanies;
    const auto start = Clock::now();
    w.proc_SetUIJusoCompanySearch(1, pointList());
    grid.viewport()->repaint();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(grid.rowCount());
  }
  gridSeconds = total / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_AddressPoints_Bare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AddressPoints_ColumnGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  pointList();  // the points are made before anything is timed
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gridSeconds > 0 && bareSeconds > 0) {
    const double ratio = gridSeconds / bareSeconds;
    std::printf("address points of %d: ColumnGrid (write, paint with colours) / bare QStandardItemModel = %.2f "
                "(limit %.2f) %s\n",
                points, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
  }
  return BenchVerdict::exitCode();
}
