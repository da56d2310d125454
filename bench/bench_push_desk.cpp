// What a manager sees on a live day with the full desk open: the board, the
// docked rider list, the rider's orders panel, the map window with its rider
// and shop lists and its map page in the browser engine (the stand-in's page,
// loaded as the window loads it), the shop list and a rider window, on a
// cache on disk of 10,000 orders, 500 riders and 5,000 shops. Pushes (order
// changes and rider positions) are sent by the stand-in over the real push
// link into the console's link, its read thread and the push dispatcher, each
// frame in a write of its own at its own time.
//
// In one run it prints:
// - the main thread's hold per push (all it did while the pushes came, the
//   repaints included, over the pushes dispatched) against the bare steps of
//   the same pushes (RapidJSON parse; for an order the four decipherings on
//   OpenSSL and one prepared upsert of its row, for a rider position one
//   prepared update of his row, on bare SQLite holding the same rows)
//   measured in the same run, both in the main thread's CPU time: ratio,
//   limit 5; the bare figure is the median of rounds over every push of the
//   run, taken just before and just after the 200 a second run (each round
//   printed, and the first, warming round);
// - the main thread's busy share at 200 pushes a second (limit 30%);
// - sent to repainted at 200 a second, median and p99 (limits 20 ms, 50 ms):
//   from the stand-in writing the frame until the windows' row work for it
//   (done once a display frame) has run and an event posted after that work,
//   at the repaint requests' priority, is delivered (every repaint it asked
//   for done);
// - at each rate, sent to stored (the link's read thread has read and stored
//   the frame's pass), median and p99, and the read thread's busy share;
// - the highest rate of 200, 500, 1,000 and 2,000 a second held for 30 s
//   without a backlog drop and dispatched to the last push (goal 1,000);
// - the resident memory of the console with the desk open and filled (limit
//   300 MB): the process's, less what the benchmark itself holds beside the
//   console in it (the bare copy, the in-process stand-in and the frames it
//   sends), each share printed; and with it the browser's helper processes
//   (limit 450 MB, their resident pages counted in each).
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
#include <map>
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
#include "platform/BrowserSandbox.h"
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
#include "tools/standin/MapPage.h"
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
constexpr int pushCount = 4000;  // the day's different pushes, sent over and over
constexpr int bareRounds = 5;  // timed rounds of the bare steps over every push, before and again after the measured run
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
constexpr double wholeLimitMb = 450;  // the console's share and the browser's helpers, each page counted per process
constexpr double rssGrowthLimitMb = 20;
constexpr int longRate = 200;
constexpr int longSeconds = 600;
constexpr int longBurstRate = 1000;
constexpr int longBurstSeconds = 60;

using BenchProcess::helpersMemory;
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
  // Read thread: the pushes stored so far, and its processor time at its
  // first and its last stored pass.
  std::atomic<int> stored{0};
  std::function<void(int from, int to)> onStoredPushes;
  SteadyClock::duration readCpuFirst{};
  SteadyClock::duration readCpuLast{};
  SteadyClock::time_point readFirstAt{};
  SteadyClock::time_point readLastAt{};
  TTimedDispatcher() {
    onShown = [this](const std::vector<std::string>& payloads) { count += int(payloads.size()); };
    onStored = [this](std::size_t n) {
      const int from = stored.load();
      if (onStoredPushes) onStoredPushes(from, from + int(n));
      stored = from + int(n);
      readCpuLast = threadCpu();
      readLastAt = SteadyClock::now();
      if (readFirstAt == SteadyClock::time_point{}) {
        readCpuFirst = readCpuLast;
        readFirstAt = readLastAt;
      }
    };
    DisplayFrame::proc_SetAfterFrame([this] { marker.post(count); });
  }
  ~TTimedDispatcher() override { DisplayFrame::proc_SetAfterFrame({}); }
};

struct TDesk {
  BenchDesk::TCountingMainWindow main;
  TMainOrderListF board;
  TMainStaffListF riders;
  TMainStaffOrderListF riderOrders;
  TMapControlF map;  // with the console's map page, loading from its construction
  TShopListF shops;
  TStaffListF riderWindow;
};

// False when the map page did not load.
bool openDesk(TDesk& desk) {
  auto* page = static_cast<TMapPageHost*>(desk.map.page());
  bool loaded = false;
  bool answered = !page->isLoading();  // not loading: the window's load was refused
  const QMetaObject::Connection watch = QObject::connect(page, &TMapPageHost::pageLoaded, page, [&](bool ok) {
    answered = true;
    loaded = ok;
  });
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
  waitFor([&] { return answered; }, 60000);
  QApplication::processEvents();
  QObject::disconnect(watch);
  return loaded;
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
  double storedMedianMs = 0;  // sent to stored
  double storedP99Ms = 0;
  double readBusyShare = 0;  // the read thread's processor time over its passes' span
  double rssBeforeMb = 0;
  double rssAfterMb = 0;
};

// A push of the run, as the bare side takes it.
struct TBarePush {
  bool rider = false;
  int row = -1;  // an order's: its cached row in TState::rows
};

struct TState {
  std::vector<std::string> frames;  // the pushes framed, as the stand-in sends them
  std::unique_ptr<standin::StandIn> server;
  std::unique_ptr<TDesk> desk;
  // The bare steps.
  std::vector<TBarePush> barePushes;  // one per push
  sqlite3* bare = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* position = nullptr;
  std::vector<std::vector<sqlite3_value*>> rows;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
  double bareMs = 0;  // the median round's, per push
  std::vector<double> bareRounds;  // each timed round's, per push: those before the measured run, then after
  double bareFirstMs = 0;  // the warming round's, per push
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
  std::vector<SteadyClock::time_point> storedAt(static_cast<size_t>(total));
  TTimedDispatcher dispatcher;
  dispatcher.onStoredPushes = [&](int from, int to) {
    const auto at = SteadyClock::now();
    for (int i = from; i < to && i < total; ++i) storedAt[size_t(i)] = at;
  };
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
    // Each frame in a write of its own at its time; one that comes late (a
    // loaded machine) goes at once. Sent is when its write begins.
    for (int next = 0; next < total; ++next) {
      std::this_thread::sleep_until(begin + std::chrono::microseconds(std::int64_t(next) * 1000000 / rate));
      sentAt[size_t(next)] = SteadyClock::now();
      state->server->pushRaw(state->frames[size_t(next) % state->frames.size()]);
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
  link.proc_Stop();  // the read thread has ended: its stamps are all there
  latency.clear();
  const int stored = std::min(total, dispatcher.stored.load());
  for (int i = 0; i < stored; ++i)
    latency.push_back(std::chrono::duration<double, std::milli>(storedAt[size_t(i)] - sentAt[size_t(i)]).count());
  std::sort(latency.begin(), latency.end());
  if (!latency.empty()) {
    run.storedMedianMs = latency[latency.size() / 2];
    run.storedP99Ms = latency[std::min(latency.size() - 1, latency.size() * 99 / 100)];
  }
  const double readSpan = std::chrono::duration<double>(dispatcher.readLastAt - dispatcher.readFirstAt).count();
  if (readSpan > 0)
    run.readBusyShare =
        std::min(1.0, std::chrono::duration<double>(dispatcher.readCpuLast - dispatcher.readCpuFirst).count() / readSpan);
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

// The push a frame carries, after its length field.
const char* payloadOf(const std::string& frame) { return frame.c_str() + standin::frameLengthDigits; }

// The heap the process holds in use, in MB (one heap serves every thread).
double heapInUseMb() {
  const struct mallinfo2 heap = mallinfo2();
  return double(heap.uordblks + heap.hblkhd) / 1048576.0;
}

// Push `index` of the run: parsed; an order's four decipherings and one
// upsert of its row; a rider's position and connection in one update.
std::size_t barePush(std::size_t index) {
  static const char* const phoneKeys[] = {"pickupTelNo", "pickupAnsimNo", "deliveryTelNo", "deliveryAnsimNo"};
  const TBarePush& push = state->barePushes[index];
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseFullPrecisionFlag>(payloadOf(state->frames[index]));
  const auto& body = doc["body"];
  std::size_t done = 0;
  sqlite3_stmt* statement = push.rider ? state->position : state->upsert;
  if (push.rider) {
    sqlite3_bind_int(statement, 1, body["company"]["no"].GetInt());
    sqlite3_bind_double(statement, 2, body["lng"].GetDouble());
    sqlite3_bind_double(statement, 3, body["lat"].GetDouble());
    sqlite3_bind_text(statement, 4, "2026-03-14 12:00:00", -1, SQLITE_STATIC);
    sqlite3_bind_int(statement, 5, body["no"].GetInt());
  } else {
    for (const char* key : phoneKeys) {
      const auto& v = body[key];
      done += BenchCache::bareDecipher(state->ctx.get(), v.GetString(), v.GetStringLength());
    }
    const std::vector<sqlite3_value*>& row = state->rows[size_t(push.row)];
    for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(statement, int(c + 1), row[c]);
  }
  if (sqlite3_step(statement) == SQLITE_DONE) ++done;
  sqlite3_reset(statement);
  return done;
}

// Every push of the run once, measured as the hold is, in the thread's CPU
// time: per push.
double bareRound() {
  const auto start = threadCpu();
  for (std::size_t i = 0; i < state->frames.size(); ++i) benchmark::DoNotOptimize(barePush(i));
  return std::chrono::duration<double, std::milli>(threadCpu() - start).count() / double(state->frames.size());
}

// The bare steps' figure is the median of rounds taken just before and just
// after the measured rate's run, so that both sides meet the machine as it
// was then; a first round warms the bare file's pages, as the console's
// cache is warm when its run starts.
void BM_BareStepsOfOnePush(benchmark::State& s) {
  state->bareFirstMs = bareRound();
  for (auto _ : s) state->bareRounds.push_back(bareRound());
}

void BM_PushesWithTheFullDesk(benchmark::State& s) {
  for (auto _ : s) {
    state->runs.clear();
    for (const int rate : rates) {
      const TRun run = offer(rate, heldSeconds);
      state->runs.push_back(run);
      if (rate == measuredRate) {
        const std::size_t before = state->bareRounds.size();
        for (std::size_t i = 0; i < before; ++i) state->bareRounds.push_back(bareRound());
        std::vector<double> rounds = state->bareRounds;
        std::sort(rounds.begin(), rounds.end());
        if (!rounds.empty()) state->bareMs = rounds[rounds.size() / 2];
      }
      std::printf("  %d/s for %d s: %d of %d dispatched (%d repainted), %lld backlog drop(s), main thread busy "
                  "%.0f%%, hold per push %.3f ms, sent to repainted median %.1f ms p99 %.1f ms, sent to stored "
                  "median %.1f ms p99 %.1f ms, read thread busy %.0f%%, RSS %.0f MB\n",
                  run.rate, heldSeconds, run.dispatched, run.sent, run.shown, static_cast<long long>(run.drops),
                  run.busyShare * 100, run.holdMs, run.medianMs, run.p99Ms, run.storedMedianMs, run.storedP99Ms,
                  run.readBusyShare * 100, run.rssAfterMb);
      std::fflush(stdout);
      if (!run.drained) break;
    }
  }
}

BENCHMARK(BM_BareStepsOfOnePush)->Unit(benchmark::kMillisecond)->Iterations(bareRounds);
BENCHMARK(BM_PushesWithTheFullDesk)->Unit(benchmark::kSecond)->Iterations(1);

void setSetting(const char* key, qint64 value) {
  DeploySettings::instance().set(QString::fromLatin1(key), QString::number(value));
}

// The bare side: t_order and t_staff on a bare file, holding the cache's
// rows; each pushed order's row as the cache holds it, upserted by one
// prepared statement, and a rider's position by another. False, with the
// reason printed, when it cannot be made.
bool prepareBare() {
  state->bare = BareSqlite::openCopyOfCache(BenchCache::programFolder().path() + QStringLiteral("/bare.db"),
                                            {QStringLiteral("t_order"), QStringLiteral("t_staff")});
  const QByteArray cache = TDmF::databasePath().toUtf8();
  sqlite3_stmt* attach = nullptr;
  sqlite3_prepare_v2(state->bare, "attach database ? as cache", -1, &attach, nullptr);
  sqlite3_bind_text(attach, 1, cache.constData(), -1, SQLITE_STATIC);
  const bool attached = sqlite3_step(attach) == SQLITE_DONE;
  sqlite3_finalize(attach);
  if (!attached || sqlite3_exec(state->bare,
                                "insert into main.t_order select * from cache.t_order; "
                                "insert into main.t_staff select * from cache.t_staff",
                                nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "the bare copy of the cache cannot be made: %s\n", sqlite3_errmsg(state->bare));
    return false;
  }
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(state->bare, "select * from cache.t_order where no = ?", -1, &select, nullptr);
  std::map<int, int> rowOf;  // order number -> its row in state->rows
  int columns = 0;
  for (const std::string& frame : state->frames) {
    rapidjson::Document doc;
    doc.Parse(payloadOf(frame));
    TBarePush bare;
    bare.rider = std::strcmp(doc["header"]["serviceCode"].GetString(), "STAFF_LOCATION_CHANGE_CALLBACK") == 0;
    if (!bare.rider) {
      const int orderNo = doc["body"]["no"].GetInt();
      const auto [known, added] = rowOf.emplace(orderNo, int(state->rows.size()));
      if (added) {
        sqlite3_bind_int(select, 1, orderNo);
        if (sqlite3_step(select) != SQLITE_ROW) {
          std::fprintf(stderr, "pushed order %d is not in the cache\n", orderNo);
          sqlite3_finalize(select);
          return false;
        }
        columns = sqlite3_column_count(select);
        std::vector<sqlite3_value*> row;
        for (int c = 0; c < columns; ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
        state->rows.push_back(std::move(row));
        sqlite3_reset(select);
      }
      bare.row = known->second;
    }
    state->barePushes.push_back(bare);
  }
  sqlite3_finalize(select);
  sqlite3_exec(state->bare, "detach database cache", nullptr, nullptr, nullptr);
  std::string sql = "insert or replace into t_order values (?";
  for (int c = 1; c < columns; ++c) sql += ", ?";
  sql += ")";
  return sqlite3_prepare_v2(state->bare, sql.c_str(), -1, &state->upsert, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(state->bare,
                            "update t_staff set company_no = ?, lng = ?, lat = ?, connected_yn = 'Y', "
                            "last_connected_dt = ? where no = ?",
                            -1, &state->position, nullptr) == SQLITE_OK;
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
  TState run;
  state = &run;
  {
    // The answer goes once the cache holds it and the pushes are made of it:
    // the reload at the end is answered with it made again.
    const QByteArray answer = OrderAnswer::makeAnswer(orderCount, BenchCache::fieldKey, 1);
    if (!BenchDesk::func_CacheAnswer(answer)) return 1;
    rapidjson::Document doc;
    doc.Parse(answer.constData());
    // A day's pushes: three order changes (orders going through their
    // statuses, half of the riders' the shown rider) for each rider position.
    const char* const day[] = {"SO", "CO", "DA", "DC", "DP", "DD", "CC", "DA"};
    for (int i = 0; i < pushCount; ++i) {
      if (i % 4 == 3) {
        run.frames.push_back(standin::frame(riderPush(20 + (i * 37) % riderCount, i)));
        continue;
      }
      const char* status = day[i % 8];
      const bool riderless = status[0] == 'S' || status[0] == 'C';
      const int rider = riderless ? 0 : (i % 2 ? shownRider : 20 + i % riderCount);
      run.frames.push_back(standin::frame(OrderAnswer::func_ChangePush(doc, (i * 7919) % orderCount, status, rider)));
    }
  }
  // What the benchmark holds beside the console: the frames, the bare copy
  // and the stand-in.
  double framesMb = 0;
  for (const std::string& frame : run.frames) framesMb += double(frame.capacity()) / 1048576.0;
  const double beforeBareMb = heapInUseMb();
  if (!prepareBare()) return 1;
  const double bareMb = heapInUseMb() - beforeBareMb;
  const double beforeStandInMb = heapInUseMb();
  standin::Options options;
  options.answerPings = false;
  run.server = std::make_unique<standin::StandIn>(options);
  run.server->start();
  // The map page, where the console's partner address points, and the
  // company centre it opens at; the browser sandbox as the console sets it.
  standin::serveMapPage(*run.server);
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::partnerApiUrl),
                                 QString::fromStdString(run.server->webUrl() + standin::mapPageBasePath()));
  const double standInMb = heapInUseMb() - beforeStandInMb;
  loginStaff.edit([](TStaffDetailDto& s) {
    s.company.centerLng = 127.0330;
    s.company.centerLat = 37.5010;
  });
  BrowserSandbox::proc_PrepareSandbox();
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("http://127.0.0.1");
    s.deliveryHttpPort = 9;  // nothing listens: the windows' reloads fail at once and show the cache
    s.deliveryTcpUrl = QString::fromStdString(run.server->host());
    s.deliveryTcpPort = run.server->tcpPort();
  });
  run.desk = std::make_unique<TDesk>();
  if (!openDesk(*run.desk)) {
    std::fprintf(stderr, "the map window's page did not load from %s\n",
                 qPrintable(DeploySettings::instance().text(QString::fromLatin1(SettingKey::partnerApiUrl))));
    return 1;
  }
  const double openRss = residentMb();
  const BenchProcess::THelpersMemory openHelpers = helpersMemory();
  const TReloadMemory refill = measureRefill(*run.desk);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // After the runs, whose resident memory is a day's without a reload.
  const TReloadMemory reload =
      measureReload(*run.desk, OrderAnswer::makeAnswer(orderCount, BenchCache::fieldKey, 1));

  const TRun* measured = nullptr;
  int held = 0;
  for (const TRun& r : run.runs) {
    if (r.rate == measuredRate) measured = &r;
    if (r.drained) held = r.rate;
  }
  if (measured && run.bareMs > 0) {
    const double ratio = measured->holdMs / run.bareMs;
    std::printf("hold per push at %d/s with the full desk / bare parse, decipher and one upsert (median round): %.1f "
                "(%.3f ms / %.3f ms, limit %.1f) %s\n",
                measuredRate, ratio, measured->holdMs, run.bareMs, holdRatioLimit,
                BenchVerdict::check(ratio <= holdRatioLimit));
    const std::size_t half = run.bareRounds.size() / 2;
    std::printf("bare steps per push: median %.3f ms of %zu rounds over the run's %zu pushes (before the run", run.bareMs,
                run.bareRounds.size(), run.frames.size());
    for (std::size_t i = 0; i < run.bareRounds.size(); ++i)
      std::printf("%s %.3f", i == half ? ", after it" : "", run.bareRounds[i]);
    std::printf(" ms); the first, warming round %.3f ms\n", run.bareFirstMs);
    std::printf("main thread busy at %d/s: %.0f%% (limit %.0f%%) %s\n", measuredRate, measured->busyShare * 100,
                busyLimit * 100, BenchVerdict::check(measured->busyShare <= busyLimit));
    std::printf("push sent to repainted at %d/s: median %.1f ms (limit %.0f) %s, p99 %.1f ms (limit %.0f) %s\n",
                measuredRate, measured->medianMs, medianLimitMs, BenchVerdict::check(measured->medianMs <= medianLimitMs),
                measured->p99Ms, p99LimitMs, BenchVerdict::check(measured->p99Ms <= p99LimitMs));
  }
  std::printf("highest rate held for %d s without a backlog drop: %d/s (goal %d/s) %s\n", heldSeconds, held, rateGoal,
              BenchVerdict::check(held >= rateGoal));
  const double benchMb = framesMb + bareMb + standInMb;
  const double consoleRss = openRss - benchMb;
  std::printf("RSS of the console with %d orders, %d riders, %d shops and the full desk open: %.0f MB (limit %.0f) %s; "
              "the process %.0f MB less the benchmark's own %.0f MB beside it (the bare copy %.0f MB, the frames "
              "sent %.0f MB, the stand-in %.0f MB)\n",
              orderCount, riderCount, shopCount, consoleRss, rssLimitMb,
              BenchVerdict::check(openRss > 0 && consoleRss <= rssLimitMb), openRss, benchMb, bareMb, framesMb,
              standInMb);
  const double wholeMb = consoleRss + openHelpers.residentMb;
  std::printf("RSS of the browser's %d helper processes beside it: %.0f MB (%.0f MB proportional, shared pages "
              "once); the console and its helpers %.0f MB (limit %.0f) %s (the process and helpers %.0f MB)\n",
              openHelpers.processes, openHelpers.residentMb, openHelpers.proportionalMb, wholeMb, wholeLimitMb,
              BenchVerdict::check(openRss > 0 && openHelpers.processes > 0 && wholeMb <= wholeLimitMb),
              openRss + openHelpers.residentMb);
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
  run.server.reset();
  sqlite3_finalize(run.upsert);
  sqlite3_finalize(run.position);
  for (const auto& row : run.rows)
    for (sqlite3_value* v : row) sqlite3_value_free(v);
  sqlite3_close(run.bare);
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return BenchVerdict::exitCode();
}
