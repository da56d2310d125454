// A 10,000-order (then a 50,000-order) search answer as the server sends it (items, card logs,
// the four phones enciphered) read by the order reader and written into the
// cache by the search writer, against, in the same run, bare RapidJSON
// parsing of the same text, the same four decipherings per order called on
// OpenSSL directly and bare prepared inserts of the same rows in one
// transaction. Prints the ratio; it should stay within 2 at both sizes. Each
// size runs in a process of its own.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVariantList>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BareSqlite.h"
#include "bench/BenchCache.h"
#include "bench/BenchProcess.h"
#include "bench/BenchVerdict.h"
#include "bench/OrderAnswer.h"
#include "core/AppFlags.h"
#include "core/CipherUtils.h"
#include "core/DeploySettings.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "services/OrderService.h"
#include "services/ServiceFrameReader.h"

namespace {

// Must be set before the first call of answer(), which builds its text from it and keeps that
// text.
int orderCount = 10000;  // of the size this process measures
constexpr double ratioLimit = 2.0;
using BenchCache::bareDecipher;
using BenchCache::programFolder;
const char* const benchKey = BenchCache::fieldKey;

// Made once per process, so both sides read the very same bytes and making them is not timed after
// the first call.
const QByteArray& answer() {
  static const QByteArray text = OrderAnswer::makeAnswer(orderCount, benchKey);
  return text;
}

// Called from timed() while the timer is paused, so that each pass writes into empty tables.
void emptyCache() {
  for (const char* table : {"t_order", "t_order_item", "t_card_log"})
    DataUtils::func_DbUpdate(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}

// --- through the console's layers ---------------------------------------------

std::size_t readAndWrite() {
  // Parses the answer, turns each order of the body into a record with proc_GetOrderSummary and
  // saves the list. Returns the number of orders read, or 0 when the save fails, which measure()
  // checks.
  TOrderSearchListDto list;
  const ApiUtils::JsonObject root = ApiUtils::jParseObject(answer());
  ServiceFrame::proc_ReadList(ApiUtils::jValueToObject(root, "body"), list, OrderService::proc_GetOrderSummary);
  if (!OrderService::proc_SaveDbOrderSearch(list.list)) return 0;
  return static_cast<std::size_t>(list.list.size());
}

// --- bare libraries -----------------------------------------------------------

struct TBareTable {
  // One insert statement and the values for each of its rows, in the order of the statement's
  // columns.
  std::string sql;
  std::vector<std::vector<QVariant>> rows;
};

// The rows the layers wrote, as they are in the cache.
TBareTable snapshot(const char* table, const QStringList& columns) {
  // The same column list makes the insert and the select, so value c of a row belongs to parameter
  // c + 1.
  TBareTable t;
  t.sql = QStringLiteral("insert or replace into %1 (%2) values (%3)")
              .arg(QLatin1String(table), columns.join(QStringLiteral(", ")),
                   DataUtils::func_Placeholders(static_cast<int>(columns.size())))
              .toStdString();
  const auto rows = DataUtils::func_DbSelect(
      QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), QLatin1String(table)));
  for (rows->first(); !rows->eof(); rows->next()) {
    std::vector<QVariant> row;
    for (int c = 0; c < rows->fieldCount(); ++c) {
      const TDbValue& v = rows->value(c);
      // Integers and floats keep their kind, so the bare side binds numbers as numbers; every
      // other kind is taken as text.
      if (v.kind() == TDbValue::Kind::Integer)
        row.emplace_back(static_cast<qlonglong>(v.asInteger()));
      else if (v.kind() == TDbValue::Kind::Float)
        row.emplace_back(v.asFloat());
      else
        row.emplace_back(v.asString());
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::vector<TBareTable>& bareTables() {
  // Filled once by measure() before the benchmarks run, and only read after that.
  static std::vector<TBareTable> tables;
  return tables;
}

sqlite3* bareDb() {
  // The copy holds the three tables the layers write, and the handle stays the same until
  // measure() closes it.
  static sqlite3* db = BareSqlite::openCopyOfCache(
      programFolder().path() + QStringLiteral("/bare.db"),
      {QStringLiteral("t_order"), QStringLiteral("t_order_item"), QStringLiteral("t_card_log")});
  return db;
}

std::size_t bareInserts() {
  sqlite3* db = bareDb();
  std::size_t rows = 0;
  // One transaction spans all three tables, so the bare side pays for a single commit.
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  for (const TBareTable& t : bareTables()) {
    sqlite3_stmt* stmt = nullptr;
    // Prepared once per table and reused for each of its rows, with a reset between them.
    sqlite3_prepare_v2(db, t.sql.c_str(), static_cast<int>(t.sql.size()), &stmt, nullptr);
    for (const auto& row : t.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) BareSqlite::bind(stmt, static_cast<int>(c + 1), row[c]);
      // Only completed inserts count, so the returned sum shows how many rows went in.
      if (sqlite3_step(stmt) == SQLITE_DONE) ++rows;
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  return rows;
}

std::size_t bareParseAndDecipher() {
  rapidjson::Document doc;
  // Full precision makes RapidJSON round doubles exactly, which is slower than its default. The
  // text is read up to its terminating zero, which QByteArray provides.
  doc.Parse<rapidjson::kParseFullPrecisionFlag>(answer().constData());
  const auto& list = doc["body"]["list"];
  // One cipher context serves every decipherment, and the pointer frees it at the end.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::size_t bytes = 0;
  for (const auto& order : list.GetArray()) {
    for (const char* key : {"pickupTelNo", "pickupAnsimNo", "deliveryTelNo", "deliveryAnsimNo"}) {
      const auto& v = order[key];
      // The summed lengths are returned so that the compiler cannot drop the deciphering as unused
      // work.
      bytes += bareDecipher(ctx.get(), v.GetString(), v.GetStringLength());
    }
  }
  return bytes;
}

// --- runs -----------------------------------------------------------------------

std::map<std::string, double> fastest;

// Runs `work` once per iteration and keeps its fastest time under `name`, where measure() finds
// it.
template <class Work>
void timed(benchmark::State& state, const char* name, Work work) {
  // 0 stands for "no time yet". Passes of 120, 95 and 101 ms leave 95 ms.
  double best = 0;
  for (auto _ : state) {
    state.PauseTiming();
    emptyCache();
    // Both databases are emptied whichever side is timed, so each pass starts from the same state.
    sqlite3_exec(bareDb(), "delete from t_order; delete from t_order_item; delete from t_card_log", nullptr, nullptr,
                 nullptr);
    state.ResumeTiming();
    // Timed by hand because the library reports an average over the iterations, while the ratio
    // uses the fastest pass, which is less disturbed by other load.
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best == 0 || took < best) best = took;
  }
  fastest[name] = best;
  state.SetItemsProcessed(state.iterations() * orderCount);
}

void BM_ReadAndWriteThroughTheLayers(benchmark::State& state) { timed(state, "layers", readAndWrite); }
void BM_BareParseDecipherAndInsert(benchmark::State& state) {
  // The same two steps that are also timed separately below, run one after the other as a single
  // pass.
  timed(state, "bare", [] { return bareParseAndDecipher() + bareInserts(); });
}
// This and the next one show how the bare time divides; neither enters the ratio.
void BM_BareParseAndDecipher(benchmark::State& state) { timed(state, "bareParse", bareParseAndDecipher); }
void BM_BareInserts(benchmark::State& state) { timed(state, "bareInsert", bareInserts); }

BENCHMARK(BM_ReadAndWriteThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareParseDecipherAndInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareParseAndDecipher)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Measures one size, in a fixed order: open the cache, make the answer, fill the cache, copy its
// rows, then run the benchmarks.
int measure(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!BenchCache::openCache()) return 1;
  answer();
  // One pass through the layers gives the rows the bare inserts write.
  if (readAndWrite() != std::size_t(orderCount)) {
    std::fprintf(stderr, "the layers did not write the answer\n");
    return 1;
  }
  // Taken after the pass above has filled the cache and before the benchmarks, whose first step
  // empties it.
  bareTables() = {snapshot("t_order", OrderService::func_OrderColumns()),
                  snapshot("t_order_item", QStringLiteral("no order_no name ea price options").split(u' ')),
                  snapshot("t_card_log", QStringLiteral("no order_no van_code van_store_code van_actor_type pay_method "
                                                        "tran_date tran_no approval_no approval_dt approval_company "
                                                        "approval_price cancel_dt manual_yn")
                                             .split(u' '))};
  bareDb();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // In seconds, both of them. A benchmark that did not run leaves 0 here, and no ratio is printed.
  const double layers = fastest["layers"];
  const double bare = fastest["bare"];
  if (layers > 0 && bare > 0) {
    // For example, 0.30 s against 0.20 s gives 1.50, within the limit; exactly 2.0 still passes.
    const double ratio = layers / bare;
    std::printf("order search of %d orders read and cache write / bare parse, decipher and prepared inserts: %.2f "
                "(limit %.2f) %s\n",
                orderCount, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit));
  }
  sqlite3_close(bareDb());
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return BenchVerdict::exitCode();
}

int main(int argc, char** argv) {
  int exitCode = 0;
  // The answer, the bare rows and the database handle are statics filled once, so a second size in
  // the same process would still use the first size's data.
  for (const int size : {10000, 50000}) {
    const std::string what = "the run of " + std::to_string(size) + " orders";
    const int code = BenchProcess::func_InAProcess(what.c_str(), [&] {
      // Set before measure(), which makes the answer of this size.
      orderCount = size;
      const int code = measure(argc, argv);
      BenchCache::programFolder().remove();  // the child ends with _exit: no destructor runs
      return code;
    });
    // A later size that succeeds does not clear an earlier failure.
    if (code != 0) exitCode = code;
  }
  return exitCode;
}
