// What a manager sees on a live day with the full desk open: the board, the
// docked rider list, the rider's orders panel, the map window with its rider
// and shop lists, the shop list and a rider window, on a cache on disk of
// 10,000 orders, 500 riders and 5,000 shops. Pushes (order changes and rider
// positions) are sent by the stand-in over the real push link into the
// console's link, its read thread and the push dispatcher.
//
// In one run it prints:
// - the main thread's hold per push (all it did while the pushes came, the
//   repaints included, over the pushes dispatched) against the bare steps of
//   one push (RapidJSON parse, the four decipherings on OpenSSL, one prepared
//   upsert on bare SQLite) measured in the same run, both in the main
//   thread's CPU time: ratio, limit 5;
// - the main thread's busy share at 200 pushes a second (limit 30%);
// - sent to repainted at 200 a second, median and p99 (limits 20 ms, 50 ms):
//   from the stand-in writing the frame until the windows' row work for it
//   (done once a display frame) has run and an event posted after that work,
//   at the repaint requests' priority, is delivered (every repaint it asked
//   for done);
// - the highest rate of 200, 500, 1,000 and 2,000 a second held for 30 s
//   without a backlog drop and dispatched to the last push (goal 1,000);
// - the resident memory with the desk open and filled (limit 300 MB).
// With "--long" it also runs 200 a second for 10 minutes and 1,000 a second
// for 60 s and prints how much the resident memory grew over each (limit 20
// MB over the 10 minutes).
// The main thread's busy time is its CPU time, so the figures hold on a
// loaded machine better than wall times would; the latencies do not.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BareSqlite.h"
#include "bench/BenchCache.h"
#include "bench/BenchDesk.h"
#include "bench/BenchProcess.h"
#include "bench/BenchRiders.h"
#include "bench/BenchShops.h"
#include "bench/BenchVerdict.h"
#include "bench/CountingDispatcher.h"
#include "bench/OrderAnswer.h"
#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/DeploySettings.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "platform/ProcessMemory.h"
#include "net/ApiUtils.h"
#include "net/PushPort.h"
#include "net/Session.h"
#include "net/TcpLink.h"
#include "services/OrderService.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "services/ServiceFrameReader.h"
#include "tools/standin/Frames.h"
#include "tools/standin/StandIn.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/maps/MapPageHost.h"
#include "ui/maps/MapWindows.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/shopstaff/ShopListFrm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "ui/shopstaff/StaffListFrm.h"
#include "widgets/FormRegistry.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/SearchEdit.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int orderCount = 10000;
constexpr int riderCount = 500;
constexpr int shopCount = 5000;
constexpr int companyNo = 300;
constexpr int shownRider = 42;  // the rider whose orders the panel shows
constexpr double holdRatioLimit = 5.0;
constexpr double busyLimit = 0.30;
constexpr double medianLimitMs = 20;
constexpr double p99LimitMs = 50;
constexpr int rateGoal = 1000;
constexpr int measuredRate = 200;
constexpr int heldSeconds = 30;
constexpr int rates[] = {200, 500, 1000, 2000};
constexpr int drainLimitSeconds = 10;  // after the last push sent, it must be dispatched within this
constexpr double rssLimitMb = 300;
constexpr double rssGrowthLimitMb = 20;
constexpr int longRate = 200;
constexpr int longSeconds = 600;
constexpr int longBurstRate = 1000;
constexpr int longBurstSeconds = 60;

// A map page without a browser: the window's scripts go nowhere.
class TSilentPage : public TMapPageBase {
 public:
  bool load(const QString&, const TPointDto&) override { return true; }
  void runScript(const QString&) override { ++scripts; }
  void proc_GetRegionPolygon() override {}
  long scripts = 0;
};

using BenchProcess::residentMb;
using BenchProcess::resetPeakResident;
using BenchProcess::threadCpu;
using BenchProcess::waitFor;

// Posted after a display frame's row work, at the repaint requests' priority
// (the work's repaints were posted before it): delivered once the pushes
// dispatched before that frame are on screen.
class TShownMarker : public QObject {
 public:
  static constexpr QEvent::Type shownType = QEvent::Type(QEvent::User + 124);
  struct TShown : QEvent {
    explicit TShown(int n) : QEvent(shownType), dispatched(n) {}
    int dispatched;
  };
  std::function<void(int dispatched)> onShown;
  void post(int dispatched) { QCoreApplication::postEvent(this, new TShown(dispatched), Qt::LowEventPriority); }
  bool event(QEvent* e) override {
    if (e->type() != shownType) return QObject::event(e);
    if (onShown) onShown(static_cast<TShown*>(e)->dispatched);
    return true;
  }
};

// The console's dispatcher, counting the pushes dispatched; after each
// display frame's row work the count so far is marked.
class TTimedDispatcher : public BenchPush::TCountingDispatcher {
 public:
  TShownMarker marker;
  int count = 0;
  TTimedDispatcher() {
    onShown = [this](const std::vector<std::string>& payloads) { count += int(payloads.size()); };
    DisplayFrame::proc_SetAfterFrame([this] { marker.post(count); });
  }
  ~TTimedDispatcher() override { DisplayFrame::proc_SetAfterFrame({}); }
};

struct TDesk {
  BenchDesk::TCountingMainWindow main;
  TMainOrderListF board;
  TMainStaffListF riders;
  TMainStaffOrderListF riderOrders;
  TSilentPage* page = new TSilentPage;
  TMapControlF map{nullptr, page};
  TShopListF shops;
  TStaffListF riderWindow;
};

void openDesk(TDesk& desk) {
  PushTargets::proc_SetFindForm([](const QString& className) -> QObject* { return func_FindFormByClassName(className); });
  PushTargets::proc_SetMainWindow(&desk.main);
  BenchDesk::proc_OpenOrderDesk(desk.board, desk.riders, desk.riderOrders, shownRider);
  desk.map.resize(1366, 768);
  desk.map.show();  // docks its rider and shop lists
  desk.shops.setAttribute(Qt::WA_DeleteOnClose, false);
  desk.shops.resize(1000, 700);
  desk.shops.show();
  desk.riderWindow.setAttribute(Qt::WA_DeleteOnClose, false);
  desk.riderWindow.resize(1000, 700);
  desk.riderWindow.show();
  // The shop list's first fill from the cache.
  waitFor([&] { return desk.shops.cg_shopList->dataRowCount() > 0; }, 20000);
  QApplication::processEvents();
}

// A rider position as the rider's app sends it.
std::string riderPush(int riderNo, int step) {
  char body[256];
  std::snprintf(body, sizeof body, R"({"no":%d,"company":{"no":%d},"lng":%.6f,"lat":%.6f})", riderNo, companyNo,
                127.03 + (step % 100) * 0.0001, 37.5 + (step % 77) * 0.0001);
  return std::string(R"({"header":{"serviceCode":"STAFF_LOCATION_CHANGE_CALLBACK","resultCode":"0000",)"
                     R"("resultMessage":""},"body":)") +
         body + "}";
}

struct TRun {
  int rate = 0;
  int sent = 0;
  int dispatched = 0;
  qint64 drops = 0;
  bool drained = false;
  double busyShare = 0;
  double holdMs = 0;  // busy time / pushes dispatched
  double medianMs = 0;
  double p99Ms = 0;
  int shown = 0;  // pushes whose frame was on screen
  double rssBeforeMb = 0;
  double rssAfterMb = 0;
};

struct TState {
  std::vector<std::string> pushes;
  std::unique_ptr<standin::StandIn> server;
  std::unique_ptr<TDesk> desk;
  // The bare steps.
  std::string packet;
  sqlite3* bare = nullptr;
  sqlite3_stmt* upsert = nullptr;
  std::vector<sqlite3_value*> row;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
  double bareMs = 0;
  std::vector<TRun> runs;
};
TState* state = nullptr;

// `rate` pushes a second for `seconds` through the link; the main thread
// runs its event loop meanwhile, as the console does.
TRun offer(int rate, int seconds) {
  TRun run;
  run.rate = rate;
  run.rssBeforeMb = residentMb();
  const int total = rate * seconds;
  std::vector<SteadyClock::time_point> sentAt(static_cast<size_t>(total));
  std::vector<SteadyClock::time_point> shownAt(static_cast<size_t>(total));
  TTimedDispatcher dispatcher;
  dispatcher.dispatcher.setBoardTest(OrderService::func_CompanyOrderYn);
  int shown = 0;
  dispatcher.marker.onShown = [&](int dispatched) {
    const auto at = SteadyClock::now();
    for (; shown < dispatched && shown < total; ++shown) shownAt[size_t(shown)] = at;
  };
  proc_SetPushDispatcher(&dispatcher);
  TTcpLink link;
  QObject::connect(&link, &TTcpLink::backlogDropped, [&](qint64) { ++run.drops; });
  link.proc_Start();
  waitFor([&] { return link.func_Connected() && state->server->clientCount() == 1; }, 10000);

  std::atomic<bool> sent{false};
  const auto begin = SteadyClock::now();
  const SteadyClock::duration cpuBefore = threadCpu();
  std::thread feeder([&] {
    // Every 5 ms the frames due by then, in one write.
    const auto tick = std::chrono::milliseconds(5);
    int next = 0;
    for (auto at = begin; next < total; at += tick) {
      std::this_thread::sleep_until(at);
      const int due = std::min(total, int(std::chrono::duration_cast<std::chrono::microseconds>(
                                              SteadyClock::now() - begin).count() * rate / 1000000) + 1);
      std::string bytes;
      const auto now = SteadyClock::now();
      for (; next < due; ++next) {
        bytes += standin::frame(state->pushes[size_t(next) % state->pushes.size()]);
        sentAt[size_t(next)] = now;
      }
      if (!bytes.empty()) state->server->pushRaw(bytes);
    }
    sent = true;
  });
  SteadyClock::time_point sentEnd{};
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (sent && sentEnd == SteadyClock::time_point{}) sentEnd = SteadyClock::now();
    // Dispatched to the last push, and that push's frame on screen.
    const bool done = sent && ((dispatcher.count >= total && shown >= total) || run.drops > 0);
    const bool late = sent && SteadyClock::now() - sentEnd > std::chrono::seconds(drainLimitSeconds);
    if (done || late) loop.quit();
  });
  poll.start();
  loop.exec();
  feeder.join();
  const SteadyClock::duration cpu = threadCpu() - cpuBefore;
  run.sent = total;
  run.dispatched = dispatcher.count;
  run.drained = dispatcher.count >= total && run.drops == 0;
  // Busy: the main thread's CPU time from the first push sent until the
  // last was dispatched.
  const double elapsed = std::chrono::duration<double>(SteadyClock::now() - begin).count();
  const double busy = std::chrono::duration<double>(cpu).count();
  run.busyShare = elapsed > 0 ? std::min(1.0, busy / elapsed) : 0;
  run.holdMs = dispatcher.count > 0 ? busy * 1000.0 / dispatcher.count : 0;
  std::vector<double> latency;
  for (int i = 0; i < shown; ++i)
    latency.push_back(std::chrono::duration<double, std::milli>(shownAt[size_t(i)] - sentAt[size_t(i)]).count());
  run.shown = shown;
  std::sort(latency.begin(), latency.end());
  if (!latency.empty()) {
    run.medianMs = latency[latency.size() / 2];
    run.p99Ms = latency[std::min(latency.size() - 1, latency.size() * 99 / 100)];
  }
  link.proc_Stop();
  AppFlags::setLoginYn(true);  // the link's stop logs out; the next run logs in again
  proc_SetPushDispatcher(nullptr);
  run.rssAfterMb = residentMb();
  return run;
}

struct TReloadMemory {
  double beforeMb = 0;
  double peakMb = 0;
  double afterMb = 0;
  double trimmedMb = 0;  // after, once the allocator gave its free memory back
  int rows = 0;  // the board's, after
  bool done = false;
};

// The board's reload from the server with the day's whole answer, as "다시읽음"
// runs it: the resident memory before, at its peak and after.
TReloadMemory measureReload(TDesk& desk, const QByteArray& answer) {
  TReloadMemory m;
  state->server->script("ORDER_SEARCH_REQUEST", standin::Answer::ok(standin::Body::object(OrderAnswer::bodyOf(answer))));
  const auto before = *localSetting.snapshot();
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("http://127.0.0.1");
    s.deliveryHttpPort = state->server->restHttpPort();
  });
  QApplication::processEvents();
  m.beforeMb = residentMb();
  resetPeakResident();
  desk.board.proc_GetOrderSearch();
  m.done = waitFor([&] { return desk.board.btn_order_search->isEnabled(); }, 120000);
  DisplayFrame::proc_RunNow();
  QApplication::processEvents();
  m.peakMb = residentMb("VmHWM:");
  m.afterMb = residentMb();
  malloc_trim(0);
  m.trimmedMb = residentMb();
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryHttpUrl = before.deliveryHttpUrl;
    s.deliveryHttpPort = before.deliveryHttpPort;
  });
  return m;
}

// The board shown again from the cache, as a view option does it: its old
// rows go before the new ones are read.
TReloadMemory measureRefill(TDesk& desk) {
  TReloadMemory m;
  QApplication::processEvents();
  m.beforeMb = residentMb();
  resetPeakResident();
  desk.board.proc_GetDbOrderSearch(0);
  QApplication::processEvents();
  m.peakMb = residentMb("VmHWM:");
  m.afterMb = residentMb();
  m.rows = desk.board.cg_orderList->dataRowCount();
  m.done = m.rows > 1;
  return m;
}

// Parse, the four decipherings and one upsert of the order's row.
std::size_t barePush() {
  static const char* const phoneKeys[] = {"pickupTelNo", "pickupAnsimNo", "deliveryTelNo", "deliveryAnsimNo"};
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseFullPrecisionFlag>(state->packet.c_str());
  const auto& body = doc["body"];
  std::size_t done = 0;
  for (const char* key : phoneKeys) {
    const auto& v = body[key];
    done += BenchCache::bareDecipher(state->ctx.get(), v.GetString(), v.GetStringLength());
  }
  for (std::size_t c = 0; c < state->row.size(); ++c) sqlite3_bind_value(state->upsert, int(c + 1), state->row[c]);
  if (sqlite3_step(state->upsert) == SQLITE_DONE) ++done;
  sqlite3_reset(state->upsert);
  return done;
}

// Measured as the hold is, in the thread's CPU time.
void BM_BareStepsOfOnePush(benchmark::State& s) {
  const auto start = threadCpu();
  for (auto _ : s) benchmark::DoNotOptimize(barePush());
  state->bareMs = std::chrono::duration<double, std::milli>(threadCpu() - start).count() / double(s.iterations());
}

void BM_PushesWithTheFullDesk(benchmark::State& s) {
  for (auto _ : s) {
    state->runs.clear();
    for (const int rate : rates) {
      const TRun run = offer(rate, heldSeconds);
      state->runs.push_back(run);
      std::printf("  %d/s for %d s: %d of %d dispatched (%d repainted), %lld backlog drop(s), main thread busy "
                  "%.0f%%, hold per push %.3f ms, sent to repainted median %.1f ms p99 %.1f ms, RSS %.0f MB\n",
                  run.rate, heldSeconds, run.dispatched, run.sent, run.shown, static_cast<long long>(run.drops),
                  run.busyShare * 100, run.holdMs, run.medianMs, run.p99Ms, run.rssAfterMb);
      std::fflush(stdout);
      if (!run.drained) break;
    }
  }
}

BENCHMARK(BM_BareStepsOfOnePush)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_PushesWithTheFullDesk)->Unit(benchmark::kSecond)->Iterations(1);

void setSetting(const char* key, qint64 value) {
  DeploySettings::instance().set(QString::fromLatin1(key), QString::number(value));
}

// The bare side: t_order on a bare file and the pushed order's row as the
// cache holds it, upserted by one prepared statement.
bool prepareBare(int orderNo) {
  state->bare = BareSqlite::openCopyOfCache(BenchCache::programFolder().path() + QStringLiteral("/bare.db"),
                                            {QStringLiteral("t_order")});
  const QByteArray cache = TDmF::databasePath().toUtf8();
  sqlite3* source = nullptr;
  sqlite3_open_v2(cache.constData(), &source, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(source, "select * from t_order where no = ?", -1, &select, nullptr);
  sqlite3_bind_int(select, 1, orderNo);
  if (sqlite3_step(select) != SQLITE_ROW) return false;
  const int columns = sqlite3_column_count(select);
  for (int c = 0; c < columns; ++c) state->row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
  sqlite3_finalize(select);
  sqlite3_close(source);
  std::string sql = "insert or replace into t_order values (?";
  for (int c = 1; c < columns; ++c) sql += ", ?";
  sql += ")";
  return sqlite3_prepare_v2(state->bare, sql.c_str(), -1, &state->upsert, nullptr) == SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv) {
  ProcessMemory::proc_UseOneHeap();  // as the console starts
  // "--long": the long runs too (not a Google Benchmark flag: taken out first).
  bool longRuns = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--long") == 0) {
      longRuns = true;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  setSetting(SettingKey::tcpFirstConnectMs, 5);
  setSetting(SettingKey::tcpPingIntervalMs, 600000);
  if (!BenchCache::openCache()) return 1;
  DataSchemaService::proc_SetDbMainOrderList();
  DataSchemaService::proc_SetDbStaffList6010();
  DataSchemaService::proc_SetDbStaffList6000();
  DataSchemaService::proc_SetDbStaffList6020();
  DataSchemaService::proc_SetDbOrderList7011();
  DataSchemaService::proc_SetDbShopList4000();
  DataSchemaService::proc_SetDbMapShopList();
  DataSchemaService::proc_SetDbMapControl();
  MapWindows::proc_RegisterWindows();
  ShopStaffWindows::proc_RegisterWindows();
  BenchDesk::proc_LogInAtNoon();
  BenchRiders::proc_AddRiders(riderCount);
  if (!BenchShops::func_AddShops(shopCount, companyNo)) return 1;
  // Every order is the login company's, so the board holds all of the day's
  // orders in its statuses, as a busy company's board does.
  const QByteArray answer = OrderAnswer::makeAnswer(orderCount, BenchCache::fieldKey, 1);
  if (!BenchDesk::func_CacheAnswer(answer)) return 1;

  TState run;
  state = &run;
  {
    rapidjson::Document doc;
    doc.Parse(answer.constData());
    // A day's pushes: three order changes (orders going through their
    // statuses, half of the riders' the shown rider) for each rider position.
    const char* const day[] = {"SO", "CO", "DA", "DC", "DP", "DD", "CC", "DA"};
    for (int i = 0; i < 4000; ++i) {
      if (i % 4 == 3) {
        run.pushes.push_back(riderPush(20 + (i * 37) % riderCount, i));
        continue;
      }
      const char* status = day[i % 8];
      const bool riderless = status[0] == 'S' || status[0] == 'C';
      const int rider = riderless ? 0 : (i % 2 ? shownRider : 20 + i % riderCount);
      run.pushes.push_back(OrderAnswer::func_ChangePush(doc, (i * 7919) % orderCount, status, rider));
    }
    run.packet = OrderAnswer::func_ChangePush(doc, orderCount / 2);
  }
  if (!prepareBare(1000000 + orderCount / 2)) {
    std::fprintf(stderr, "the pushed order is not in the cache\n");
    return 1;
  }
  standin::Options options;
  options.answerPings = false;
  run.server = std::make_unique<standin::StandIn>(options);
  run.server->start();
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("http://127.0.0.1");
    s.deliveryHttpPort = 9;  // nothing listens: the windows' reloads fail at once and show the cache
    s.deliveryTcpUrl = QString::fromStdString(run.server->host());
    s.deliveryTcpPort = run.server->tcpPort();
  });
  run.desk = std::make_unique<TDesk>();
  openDesk(*run.desk);
  const double openRss = residentMb();
  const TReloadMemory refill = measureRefill(*run.desk);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // After the runs, whose resident memory is a day's without a reload.
  const TReloadMemory reload = measureReload(*run.desk, answer);

  const TRun* measured = nullptr;
  int held = 0;
  for (const TRun& r : run.runs) {
    if (r.rate == measuredRate) measured = &r;
    if (r.drained) held = r.rate;
  }
  if (measured && run.bareMs > 0) {
    const double ratio = measured->holdMs / run.bareMs;
    std::printf("hold per push at %d/s with the full desk / bare parse, decipher and one upsert: %.1f "
                "(%.3f ms / %.3f ms, limit %.1f) %s\n",
                measuredRate, ratio, measured->holdMs, run.bareMs, holdRatioLimit,
                BenchVerdict::check(ratio <= holdRatioLimit));
    std::printf("main thread busy at %d/s: %.0f%% (limit %.0f%%) %s\n", measuredRate, measured->busyShare * 100,
                busyLimit * 100, BenchVerdict::check(measured->busyShare <= busyLimit));
    std::printf("push sent to repainted at %d/s: median %.1f ms (limit %.0f) %s, p99 %.1f ms (limit %.0f) %s\n",
                measuredRate, measured->medianMs, medianLimitMs, BenchVerdict::check(measured->medianMs <= medianLimitMs),
                measured->p99Ms, p99LimitMs, BenchVerdict::check(measured->p99Ms <= p99LimitMs));
  }
  std::printf("highest rate held for %d s without a backlog drop: %d/s (goal %d/s) %s\n", heldSeconds, held, rateGoal,
              BenchVerdict::check(held >= rateGoal));
  std::printf("RSS with %d orders, %d riders, %d shops and the full desk open: %.0f MB (limit %.0f) %s\n", orderCount,
              riderCount, shopCount, openRss, rssLimitMb, BenchVerdict::check(openRss > 0 && openRss <= rssLimitMb));
  std::printf("RSS over the board's refill from the cache (%d rows): %.0f MB before, %.0f MB at its peak, %.0f MB "
              "after\n",
              refill.rows, refill.beforeMb, refill.peakMb, refill.afterMb);
  std::printf("RSS over a reload of the board from the server (%d orders answered)%s: %.0f MB before, %.0f MB at its "
              "peak, %.0f MB after (%.0f MB once the allocator gave back what is free)\n",
              orderCount, reload.done ? "" : " (not answered)", reload.beforeMb, reload.peakMb, reload.afterMb,
              reload.trimmedMb);

  if (longRuns) {
    for (const auto& [rate, seconds] : {std::pair{longRate, longSeconds}, std::pair{longBurstRate, longBurstSeconds}}) {
      const TRun r = offer(rate, seconds);
      const double growth = r.rssAfterMb - r.rssBeforeMb;
      std::printf("  %d/s for %d s: %d of %d dispatched, %lld backlog drop(s), main thread busy %.0f%%, sent to "
                  "repainted median %.1f ms p99 %.1f ms, RSS %.0f MB to %.0f MB\n",
                  rate, seconds, r.dispatched, r.sent, static_cast<long long>(r.drops), r.busyShare * 100, r.medianMs,
                  r.p99Ms, r.rssBeforeMb, r.rssAfterMb);
      if (rate == longRate)
        std::printf("RSS growth over %d minutes at %d/s: %.1f MB (limit %.0f) %s\n", seconds / 60, rate, growth,
                    rssGrowthLimitMb, BenchVerdict::check(growth < rssGrowthLimitMb && r.drops == 0));
      else
        std::printf("%d/s held for %d s without a backlog drop: %s\n", rate, seconds, BenchVerdict::check(r.drained));
    }
  }

  run.desk.reset();
  PushTargets::proc_SetMainWindow(nullptr);
  PushTargets::proc_SetFindForm(nullptr);
  run.server.reset();
  sqlite3_finalize(run.upsert);
  for (sqlite3_value* v : run.row) sqlite3_value_free(v);
  sqlite3_close(run.bare);
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return BenchVerdict::exitCode();
}
