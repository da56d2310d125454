// Writing 10,000 orders into the cache in one batch through the cache helpers,
// against the same rows inserted with one bare prepared SQLite statement in one
// transaction, in the same run. Prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <cstdio>
#include <map>
#include <string>

#include "bench/BareSqlite.h"
#include "bench/BenchCache.h"
#include "bench/BenchVerdict.h"
#include "core/AppFlags.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"

namespace {

using BenchCache::programFolder;

// Rows per iteration on both sides; each benchmark also multiplies it by its iterations for the
// items count.
constexpr int kRows = 10000;

struct TOrderRows {
  QString sql;
  QList<QVariantList> rows;
};

// Every column of t_order, typed as the cache declares it.
const TOrderRows& orderRows() {
  // Built on the first call and kept. It reads the columns from the open cache, so the cache must
  // be open before that call.
  static const TOrderRows data = [] {
    TOrderRows d;
    const auto info = DataUtils::func_DbSelect(QStringLiteral("select name, type from pragma_table_info('t_order')"));
    QStringList names;
    QStringList types;
    for (info->first(); !info->eof(); info->next()) {
      names << info->asString(QStringLiteral("name"));
      types << info->asString(QStringLiteral("type"));
    }
    d.sql = QStringLiteral("insert or replace into t_order (%1) values (%2)")
                .arg(names.join(QStringLiteral(", ")), DataUtils::func_Placeholders(static_cast<int>(names.size())));
    d.rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
      QVariantList row;
      row.reserve(names.size());
      for (int c = 0; c < names.size(); ++c) {
        // Column 0 gets 1 to 10,000, so no two rows share it. The declared type is tested before
        // the name's ending. For r = 61, an INTEGER column at c = 2 gets (427 + 2) % 5000 = 429,
        // and a text column ending in _dt gets "2026-03-05 11:01:00".
        if (c == 0) row << r + 1;
        else if (types[c] == QLatin1String("INTEGER")) row << (r * 7 + c) % 5000;
        else if (types[c] == QLatin1String("REAL")) row << 126.9 + (r % 1000) * 0.000123 + c;
        else if (names[c].endsWith(QLatin1String("_dt"))) row << QStringLiteral("2026-03-05 %1:%2:00").arg(10 + r % 12).arg(r % 60, 2, 10, QLatin1Char('0'));
        else if (names[c].endsWith(QLatin1String("_yn"))) row << QStringLiteral("N");
        else row << QStringLiteral("서울특별시 강남구 테헤란로 %1길 %2").arg(r % 300).arg(c);
      }
      d.rows << row;
    }
    return d;
  }();
  return data;
}

sqlite3* bareDb() {
  // Opened once; every later call returns this same handle, including the call in main that closes
  // it.
  static sqlite3* db =
      BareSqlite::openCopyOfCache(programFolder().path() + QStringLiteral("/bare.db"), {QStringLiteral("t_order")});
  return db;
}

void BM_CacheBatch(benchmark::State& state) {
  const TOrderRows& data = orderRows();
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied with the timer paused, so each iteration inserts into an empty table and the delete
    // is not measured.
    DataUtils::func_DbUpdate(QStringLiteral("delete from t_order"));
    state.ResumeTiming();
    TDbStatements batch;
    batch.reserve(data.rows.size());
    // Building the statements is inside the timed part: each row carries the SQL text and its own
    // values.
    for (const QVariantList& row : data.rows) batch << TDbStatement(data.sql, row);
    if (!DataUtils::func_DbUpdate(batch)) state.SkipWithError("the batch failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BarePrepared(benchmark::State& state) {
  const TOrderRows& data = orderRows();
  sqlite3* db = bareDb();
  // SQLite's prepare takes UTF-8, so the text is converted once, before the loop.
  const QByteArray sql = data.sql.toUtf8();
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(db, "delete from t_order", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    // Without an explicit transaction SQLite would commit after each insert, and the commits would
    // dominate the time.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr);
    for (const QVariantList& row : data.rows) {
      // SQLite numbers its parameters from 1, so column 0 goes to parameter 1.
      for (int c = 0; c < row.size(); ++c) BareSqlite::bind(stmt, c + 1, row[c]);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("the insert failed");
      // A stepped statement must be reset before it is bound again; the next row then overwrites
      // every parameter.
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The fixed count becomes part of the reported name, "/iterations:10", which main looks up; change
// both together.
BENCHMARK(BM_CacheBatch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BarePrepared)->Unit(benchmark::kMillisecond)->Iterations(10);

// Keeps the time per iteration of every benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The time is in the run's own unit. Both benchmarks use milliseconds, so the unit cancels out
    // in the ratio.
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!BenchCache::openCache(false)) return 1;
  // Made here so that the first benchmark does not pay for building the rows or opening the copy.
  orderRows();
  bareDb();

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A name that did not run, for example because of a filter, yields 0 here, and the ratio is then
  // not printed.
  const double layer = reporter.times["BM_CacheBatch/iterations:10"];
  const double bare = reporter.times["BM_BarePrepared/iterations:10"];
  if (layer > 0 && bare > 0) {
    const double ratio = layer / bare;
    std::printf("cache batch / bare prepared insert: %.2f (limit 1.50) %s\n", ratio, BenchVerdict::check(ratio <= 1.5));
  }
  sqlite3_close(bareDb());
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return BenchVerdict::exitCode();
}
