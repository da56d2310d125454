// The board's reload from the server ("다시읽음", and every reconnect of the
// push link), as the console runs it: the board open offscreen on a cache on
// disk, the day's answer served by the stand-in over HTTP. For 10,000 and
// 50,000 orders answered it prints, over three reloads in a row:
// - the main thread's longest stall (the longest time its event loop did not
//   turn) during a reload: limits 50 ms at 10,000, 100 ms at 50,000;
// - the time from the click to the board filled;
// - the resident memory after each reload: the third within 5% of the first.
// With "--growth" it also writes the answer into the cache and refills the
// board from it at 1,000, 10,000 and 50,000 orders, and prints the cost per
// 1,000 orders of each against 10,000 (limit 1.25 at 50,000).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThreadPool>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/BenchCache.h"
#include "bench/BenchDesk.h"
#include "bench/BenchProcess.h"
#include "bench/BenchStandIn.h"
#include "bench/BenchVerdict.h"
#include "bench/OrderAnswer.h"
#include "bench/StallTrace.h"
#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/RequestPool.h"
#include "localdb/DataUtils.h"
#include "localdb/DataSchemaService.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "platform/ProcessMemory.h"
#include "localdb/LocalSetting.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/ServiceFrameReader.h"
#include "tools/standin/StandIn.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "widgets/ColumnGrid.h"

namespace {

constexpr int reloads = 3;
constexpr double memoryGrowthLimit = 0.05;

using BenchProcess::TStallWatch;
using BenchProcess::residentMb;
using BenchProcess::waitFor;

double threadCpuMs() { return std::chrono::duration<double, std::milli>(BenchProcess::threadCpu()).count(); }

// The stand-in answers the order search with the body in `bodyFile`, read
// again when the file changed: the stand-in's own check of a body's text is
// not the server's time.
void proc_AnswerOrdersFrom(standin::StandIn& server, const std::string& bodyFile) {
  struct TRead {
    std::mutex mutex;
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
    std::optional<standin::Answer> answer;
  };
  auto read = std::make_shared<TRead>();
  server.handle("ORDER_SEARCH_REQUEST", [bodyFile, read](const standin::ReceivedPacket&) {
    std::lock_guard<std::mutex> lock(read->mutex);
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(bodyFile, error);
    const auto size = std::filesystem::file_size(bodyFile, error);
    if (!read->answer || stamp != read->stamp || size != read->size) {
      std::ifstream in(bodyFile, std::ios::binary);
      const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      read->answer = standin::Answer::ok(standin::Body::object(body.empty() ? "{\"list\":[]}" : body));
      read->stamp = stamp;
      read->size = size;
    }
    return *read->answer;
  });
}

void proc_WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

struct TReload {
  double stallMs = 0;
  double totalMs = 0;
  double rssAfterMb = 0;
  double heapMb = 0;  // in use by the allocator's main arena and the others
  int rows = 0;
  bool done = false;
};

TReload reloadOnce(TMainOrderListF& board) {
  TReload r;
  auto* trace = static_cast<BenchProcess::TTracedApp*>(QApplication::instance());
  trace->clear();
  TStallWatch watch;
  QElapsedTimer clock;
  clock.start();
  watch.start();
  board.btn_order_search->click();
  r.done = waitFor([&] { return board.btn_order_search->isEnabled(); }, 300000);
  // The rows shown at the next frame count to the reload.
  waitFor([&] { return !DisplayFrame::func_Pending(); }, 10000);
  r.totalMs = double(clock.elapsed());
  r.stallMs = watch.stop();
  trace->printWindow("the longest stall", watch.longestFrom(), watch.longestTo());
  // The old rows are let go on a worker, and the free memory given back.
  func_RequestPool()->waitForDone();
  QApplication::processEvents();
  r.rssAfterMb = residentMb();
  r.heapMb = double(mallinfo2().uordblks) / 1048576.0;
  r.rows = board.cg_orderList->dataRowCount();
  return r;
}

void proc_EmptyOrders() {
  for (const char* table : {"t_order", "t_order_item", "t_card_log"})
    DataUtils::func_DbUpdate(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}

// Three reloads of `orderCount` orders; prints and checks their figures.
void proc_MeasureReloads(const std::string& bodyFile, TMainOrderListF& board, int orderCount, double stallLimitMs) {
  // The console starts with the day's orders in its cache from before, and
  // shows them until the first reload's answer is in.
  proc_EmptyOrders();
  const QByteArray answer = OrderAnswer::makeAnswer(orderCount, BenchCache::fieldKey, 1);
  BenchDesk::func_CacheAnswer(answer);
  board.proc_GetDbOrderSearch(0);
  QApplication::processEvents();
  proc_WriteFile(bodyFile, OrderAnswer::bodyOf(answer));
  TReload runs[reloads];
  for (TReload& r : runs) r = reloadOnce(board);
  double worstStall = 0;
  for (int i = 0; i < reloads; ++i) {
    const TReload& r = runs[i];
    worstStall = std::max(worstStall, r.stallMs);
    std::printf("  reload %d of %d orders%s: %d rows on the board, click to filled %.0f ms, longest main-thread "
                "stall %.1f ms, RSS after %.0f MB (heap in use %.0f MB)\n",
                i + 1, orderCount, r.done ? "" : " (not answered)", r.rows, r.totalMs, r.stallMs, r.rssAfterMb,
                r.heapMb);
  }
  std::printf("longest main-thread stall over %d reloads of %d orders: %.1f ms (limit %.0f) %s\n", reloads, orderCount,
              worstStall, stallLimitMs, BenchVerdict::check(worstStall <= stallLimitMs && runs[0].done));
  const double growth = runs[reloads - 1].rssAfterMb / runs[0].rssAfterMb - 1;
  std::printf("RSS after reload %d / after reload 1 (%d orders): %+.1f%% (limit %+.0f%%) %s\n", reloads, orderCount,
              growth * 100, memoryGrowthLimit * 100, BenchVerdict::check(growth <= memoryGrowthLimit, "TOO MUCH"));
}

// --- growth: answer -> cache and the board's refill, per 1,000 orders ----------

struct TGrowth {
  int orders = 0;
  double cacheMs = 0;   // read and write the answer, main-thread CPU per 1,000
  double refillMs = 0;  // the board shown again from the cache, per 1,000
};

TGrowth proc_MeasureGrowth(TMainOrderListF& board, int orderCount) {
  TGrowth g;
  g.orders = orderCount;
  proc_EmptyOrders();
  const QByteArray answer = OrderAnswer::makeAnswer(orderCount, BenchCache::fieldKey, 1);
  double best = 1e300;
  for (int i = 0; i < 2; ++i) {
    proc_EmptyOrders();
    const double start = threadCpuMs();
    BenchDesk::func_CacheAnswer(answer, OrderService::TOrderSave::ReplaceAll);
    best = std::min(best, threadCpuMs() - start);
  }
  g.cacheMs = best * 1000 / orderCount;
  best = 1e300;
  for (int i = 0; i < 2; ++i) {
    const double start = threadCpuMs();
    board.proc_GetDbOrderSearch(0);
    QApplication::processEvents();
    best = std::min(best, threadCpuMs() - start);
  }
  g.refillMs = best * 1000 / orderCount;
  return g;
}

void BM_Nothing(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(0);
}
BENCHMARK(BM_Nothing)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  ProcessMemory::proc_UseOneHeap();  // as the console starts
  // "--growth" adds the growth figures; "--small" measures the 10,000 only.
  bool growth = false;
  bool small = false;
  for (int i = 1; i < argc;) {
    bool* flag = std::strcmp(argv[i], "--growth") == 0 ? &growth : std::strcmp(argv[i], "--small") == 0 ? &small : nullptr;
    if (!flag) {
      ++i;
      continue;
    }
    *flag = true;
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
  }
  const std::string bodyFile = "/tmp/bench_reload_answer." + std::to_string(getpid()) + ".json";
  const BenchStandIn::TStandInProcess server(
      [&bodyFile](standin::StandIn& s) { proc_AnswerOrdersFrom(s, bodyFile); });
  if (!server.started()) {
    std::fprintf(stderr, "the stand-in did not start\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchProcess::TTracedApp app(argc, argv);
  if (!BenchCache::openCache()) return 1;
  DataSchemaService::proc_SetDbMainOrderList();
  BenchDesk::proc_LogInAtNoon();
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("http://127.0.0.1");
    s.deliveryHttpPort = server.ports().rest;
  });
  TMainOrderListF board;
  board.resize(1366, 500);
  board.show();
  waitFor([&] { return board.btn_order_search->isEnabled(); }, 20000);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  std::printf("RSS with the board open and empty: %.0f MB\n", residentMb());
  proc_MeasureReloads(bodyFile, board, 10000, 50);
  if (!small) proc_MeasureReloads(bodyFile, board, 50000, 100);

  if (growth) {
    TGrowth at[] = {proc_MeasureGrowth(board, 1000), proc_MeasureGrowth(board, 10000),
                    proc_MeasureGrowth(board, 50000)};
    for (const TGrowth& g : at)
      std::printf("  %d orders: answer to cache %.1f ms per 1,000, refill %.1f ms per 1,000 (main-thread CPU)\n",
                  g.orders, g.cacheMs, g.refillMs);
    const double cacheRatio = at[2].cacheMs / at[1].cacheMs;
    const double refillRatio = at[2].refillMs / at[1].refillMs;
    std::printf("answer to cache per 1,000 at 50,000 / at 10,000: %.2f (limit 1.25) %s\n", cacheRatio,
                BenchVerdict::check(cacheRatio <= 1.25));
    std::printf("refill per 1,000 at 50,000 / at 10,000: %.2f (limit 1.25) %s\n", refillRatio,
                BenchVerdict::check(refillRatio <= 1.25));
  }
  std::remove(bodyFile.c_str());
  return BenchVerdict::exitCode();
}
