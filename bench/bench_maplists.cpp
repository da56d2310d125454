// The map window's shop list on 5,000 cached shops of the own company: a full
// refill through proc_GetDbShopSearch (the cache query, the cell texts of
// layout 4020, the grid) on the shown list, against, in the same run, a bare
// sqlite3 select of the same rows whose raw texts go into a plain table model
// shown in a table view. Prints the ratio (limit 2.0).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BareSqlite.h"
#include "bench/BareTableModel.h"
#include "bench/BenchVerdict.h"
#include "bench/BenchCache.h"
#include "bench/BenchShops.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "net/Session.h"
#include "ui/maps/MapShopListFrm.h"
#include "widgets/ColumnGrid.h"

namespace {

constexpr int shopCount = 5000;
constexpr int companyNo = 300;
constexpr double ratioLimit = 2.0;

using SteadyClock = std::chrono::steady_clock;
double listSeconds = 0, bareSeconds = 0;

TMapShopListF& shopList() {
  static TMapShopListF* list = [] {
    auto* form = new TMapShopListF();
    form->resize(420, 700);
    form->show();  // its first fill
    return form;
  }();
  return *list;
}

void BM_Refill_MapShopList(benchmark::State& state) {
  TMapShopListF& l = shopList();
  double total = 0;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    l.proc_GetDbShopSearch(l.tag(), 0, QStringLiteral("Y"), QString());
    QApplication::processEvents();
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
  }
  listSeconds = total / double(state.iterations());
  if (l.cg_shopList->dataRowCount() != shopCount) state.SkipWithError("the list did not show every shop");
}

void BM_Refill_BareSqliteModel(benchmark::State& state) {
  bareSeconds = BareTable::func_BareRefillSeconds(
      state, TDmF::databasePath(),
      "select * from t_shop where no > ? and status_code like (?) and company_no = ? order by company_no, boss_name",
      [](sqlite3_stmt* stmt) {
        BareSqlite::bind(stmt, 1, 0);
        BareSqlite::bind(stmt, 2, QStringLiteral("Y"));
        BareSqlite::bind(stmt, 3, companyNo);
      },
      shopCount, QSize(420, 700), "the bare select did not read every shop");
}

BENCHMARK(BM_Refill_BareSqliteModel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Refill_MapShopList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!BenchCache::openCache(false)) return 1;
  DataSchemaService::proc_SetDbMapShopList();
  TStaffDetailDto staff;
  staff.no = 13;
  staff.company.no = companyNo;
  staff.company.kindCode = QStringLiteral("B");
  loginStaff.replace(staff);
  if (!BenchShops::func_AddShops(shopCount, companyNo)) return 1;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (listSeconds > 0 && bareSeconds > 0) {
    const double ratio = listSeconds / bareSeconds;
    std::printf("refill of %d shops: map shop list / bare sqlite3 select into a table model = %.2f (limit %.2f) %s\n",
                shopCount, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
  }
  return BenchVerdict::exitCode();
}
