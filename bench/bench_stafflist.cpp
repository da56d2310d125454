// The rider management window on 2,000 cached riders of a quarter: a full
// refill through proc_GetDbStaffSearch(0) (the cache query, the cell texts of
// layout 6000, the sum row, the grid) on the shown window, against, in the
// same run, a bare sqlite3 select of the same rows whose raw texts go into a
// plain table model shown in a table view. Prints the ratio (limit 2.0).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTableView>
#include <chrono>
#include <cstdio>

#include "bench/BareSqlite.h"
#include "bench/BareTableModel.h"
#include "bench/BenchVerdict.h"
#include "bench/BenchCache.h"
#include "bench/BenchRiders.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "net/Session.h"
#include "ui/shopstaff/StaffListFrm.h"
#include "widgets/ColumnGrid.h"

namespace {

constexpr int riderCount = 2000;
constexpr int quarterNo = 100;
constexpr double ratioLimit = 2.0;

using SteadyClock = std::chrono::steady_clock;
double listSeconds = 0, bareSeconds = 0;

TStaffListF& staffList() {
  static TStaffListF* list = [] {
    auto* form = new TStaffListF();
    form->resize(1340, 700);
    form->show();  // its layout (the reload has no server here)
    return form;
  }();
  return *list;
}

void BM_Refill_StaffList(benchmark::State& state) {
  TStaffListF& l = staffList();
  double total = 0;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    l.proc_GetDbStaffSearch(0);
    QApplication::processEvents();
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
  }
  listSeconds = total / double(state.iterations());
  if (l.cg_staffList->dataRowCount() != riderCount) state.SkipWithError("the list did not show every rider");
}

void BM_Refill_BareSqliteModel(benchmark::State& state) {
  bareSeconds = BareTable::func_BareRefillSeconds(
      state, TDmF::databasePath(),
      "select * from t_staff where no > ? and (quarter_no = ? or company_no = ?) and status_code = ? "
      "order by company_no, boss_name",
      [](sqlite3_stmt* stmt) {
        BareSqlite::bind(stmt, 1, 0);
        BareSqlite::bind(stmt, 2, quarterNo);
        BareSqlite::bind(stmt, 3, quarterNo);
        BareSqlite::bind(stmt, 4, QStringLiteral("Y"));
      },
      riderCount, QSize(1340, 700), "the bare select did not read every rider");
}

BENCHMARK(BM_Refill_BareSqliteModel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Refill_StaffList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!BenchCache::openCache(false)) return 1;
  DataSchemaService::proc_SetDbStaffList6000();
  TStaffDetailDto staff;
  staff.no = 13;
  staff.company.no = quarterNo;
  staff.company.kindCode = QStringLiteral("Q");  // all companies: no group request
  loginStaff.replace(staff);
  BenchRiders::proc_AddRiders(riderCount);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (listSeconds > 0 && bareSeconds > 0) {
    const double ratio = listSeconds / bareSeconds;
    std::printf("refill of %d riders: rider list / bare sqlite3 select into a table model = %.2f (limit %.2f) %s\n",
                riderCount, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
  }
  return BenchVerdict::exitCode();
}
