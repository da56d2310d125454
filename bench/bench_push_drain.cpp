// A burst on the push link: 10 s of 1,000 order changes a second (10,000
// pushes, 10 frames every 10 ms) from the stand-in over TCP into the link,
// its read thread and the push dispatcher, writing a cache of 10,000 orders.
// Reports the drain time: from the burst's last push sent until the link has
// dispatched it, or dropped the backlog and asked for the board's reload.
// In the same run the dispatcher alone takes the same 10,000 packets one
// after the other. Prints the drain time against the link's
// backlog limit; it should stay within 1.5 of it (the board is right again
// within a few seconds, not after the whole backlog).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchCache.h"
#include "bench/BenchVerdict.h"
#include "bench/CountingDispatcher.h"
#include "bench/OrderAnswer.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "localdb/DmFrm.h"
#include "net/ApiUtils.h"
#include "net/PushPort.h"
#include "net/Session.h"
#include "net/TcpLink.h"
#include "services/OrderService.h"
#include "services/PushDispatcher.h"
#include "services/ServiceFrameReader.h"
#include "tools/standin/Frames.h"
#include "tools/standin/StandIn.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int orderCount = 10000;
constexpr int burstSeconds = 10;
constexpr int pushesPerSecond = 1000;
constexpr int framesPerWrite = 10;
constexpr int backlogMs = 3000;
constexpr double ratioLimit = 1.5;
using BenchCache::programFolder;
const char* const benchKey = BenchCache::fieldKey;

// The push of every order of the answer as an ORDER_CHANGE_CALLBACK.
std::vector<std::string> pushesOf(const QByteArray& answer) {
  rapidjson::Document doc;
  doc.Parse(answer.constData());
  std::vector<std::string> out;
  const int count = int(doc["body"]["list"].Size());
  for (int i = 0; i < count; ++i) out.push_back(OrderAnswer::func_ChangePush(doc, i));
  return out;
}

// Counts what the link hands over and passes it to the real dispatcher.
class TCountingDispatcher : public BenchPush::TCountingDispatcher {
 public:
  int count = 0;
  std::string last;  // the burst's last packet
  SteadyClock::time_point lastAt{};
  TCountingDispatcher() {
    onShown = [this](const std::vector<std::string>& payloads) {
      count += int(payloads.size());
      for (const std::string& p : payloads)
        if (p == last) lastAt = SteadyClock::now();
    };
  }
};

class TRecordingBoard : public IOrderBoardReload {
 public:
  int reloads = 0;
  SteadyClock::time_point lastAt{};
  void proc_GetOrderSearch() override {
    ++reloads;
    lastAt = SteadyClock::now();
  }
};

struct TState {
  std::vector<std::string> pushes;
  std::unique_ptr<standin::StandIn> server;
  double drainSeconds = -1;
  double bareSeconds = 0;
  int dispatched = 0;
  int reloads = 0;
};
TState* state = nullptr;

void BM_BurstThroughTheLink(benchmark::State& s) {
  for (auto _ : s) {
    TCountingDispatcher dispatcher;
    TRecordingBoard board;
    proc_SetPushDispatcher(&dispatcher);
    proc_SetOrderBoardReload(&board);
    const int total = burstSeconds * pushesPerSecond;
    const std::string& lastPacket = state->pushes[std::size_t(total - 1) % state->pushes.size()];
    dispatcher.last = lastPacket;
    {
      TTcpLink link;
      link.proc_Start();
      const auto connectLimit = SteadyClock::now() + std::chrono::seconds(10);
      while (!(link.func_Connected() && state->server->clientCount() == 1) && SteadyClock::now() < connectLimit)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

      std::atomic<bool> sent{false};
      SteadyClock::time_point sentAt{};
      std::thread feeder([&] {
        const auto start = SteadyClock::now();
        for (int i = 0; i < total; i += framesPerWrite) {
          std::string bytes;
          for (int k = i; k < i + framesPerWrite; ++k)
            bytes += standin::frame(state->pushes[std::size_t(k) % state->pushes.size()]);
          std::this_thread::sleep_until(start + std::chrono::milliseconds(i * 1000 / pushesPerSecond));
          state->server->pushRaw(bytes);
        }
        sentAt = SteadyClock::now();
        sent = true;
      });
      // The event loop until the last push is dispatched, or dropped with a
      // reload asked after the burst ended; bounded.
      const auto limit = SteadyClock::now() + std::chrono::seconds(burstSeconds + 60);
      for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (sent && dispatcher.lastAt != SteadyClock::time_point{}) break;
        if (sent && board.reloads > 0 && board.lastAt >= sentAt && dispatcher.lastAt == SteadyClock::time_point{}) {
          // The backlog holding the last push was dropped: the board's
          // reload is the end of the drain.
          break;
        }
        if (SteadyClock::now() > limit) break;
      }
      feeder.join();
      const SteadyClock::time_point end =
          dispatcher.lastAt != SteadyClock::time_point{} ? dispatcher.lastAt : board.lastAt;
      state->drainSeconds = end == SteadyClock::time_point{}
                                ? -1
                                : std::max(0.0, std::chrono::duration<double>(end - sentAt).count());
      state->dispatched = dispatcher.count;
      state->reloads = board.reloads;
      link.proc_Stop();
    }
    proc_SetPushDispatcher(nullptr);
    proc_SetOrderBoardReload(nullptr);
    s.SetIterationTime(state->drainSeconds < 0 ? 0 : state->drainSeconds);
  }
  s.counters["dispatched"] = state->dispatched;
  s.counters["reloads"] = state->reloads;
}

void BM_DispatcherAloneOnTheSamePushes(benchmark::State& s) {
  TPushDispatcher dispatcher;
  std::vector<QString> texts;
  const int total = burstSeconds * pushesPerSecond;
  for (int i = 0; i < total; ++i) texts.push_back(QString::fromStdString(state->pushes[std::size_t(i) % state->pushes.size()]));
  for (auto _ : s) {
    const auto start = SteadyClock::now();
    for (const QString& t : texts) dispatcher.UpdateVCL(t);
    state->bareSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    s.SetIterationTime(state->bareSeconds);
  }
}

BENCHMARK(BM_DispatcherAloneOnTheSamePushes)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_BurstThroughTheLink)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void setSetting(const char* key, qint64 value) {
  DeploySettings::instance().set(QString::fromLatin1(key), QString::number(value));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  setSetting(SettingKey::tcpFirstConnectMs, 5);
  setSetting(SettingKey::tcpPingIntervalMs, 600000);
  setSetting(SettingKey::tcpBacklogMs, backlogMs);
  if (!BenchCache::openCache()) return 1;
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(false);
  loginStaff.edit([](TStaffDetailDto& s) {
    s.no = 7;
    s.company.no = 300;
    s.company.kindCode = QStringLiteral("A");
  });

  TState run;
  state = &run;
  const QByteArray answer = OrderAnswer::makeAnswer(orderCount, benchKey);
  {
    TOrderSearchListDto list;
    const ApiUtils::JsonObject root = ApiUtils::jParseObject(answer);
    ServiceFrame::proc_ReadList(ApiUtils::jValueToObject(root, "body"), list, OrderService::proc_GetOrderSummary);
    if (!OrderService::proc_SaveDbOrderSearch(list.list)) return 1;
  }
  run.pushes = pushesOf(answer);
  standin::Options options;
  options.answerPings = false;
  run.server = std::make_unique<standin::StandIn>(options);
  run.server->start();
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryTcpUrl = QString::fromStdString(run.server->host());
    s.deliveryTcpPort = run.server->tcpPort();
  });

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double total = burstSeconds * pushesPerSecond;
  std::printf("burst of %d pushes in %d s: %d dispatched, %d dropped, %d board reload(s)\n", int(total), burstSeconds,
              run.dispatched, int(total) - run.dispatched, run.reloads);
  std::printf("dispatcher alone on the same pushes: %.2f s (%.0f pushes a second)\n", run.bareSeconds,
              run.bareSeconds > 0 ? total / run.bareSeconds : 0);
  if (run.drainSeconds < 0) {
    std::printf("drain after the burst: not finished within the bound  %s\n", BenchVerdict::check(false));
  } else {
    const double ratio = run.drainSeconds / (backlogMs / 1000.0);
    std::printf("drain after the burst: %.2f s; / the backlog limit of %.1f s: %.2f (limit %.2f) %s\n",
                run.drainSeconds, backlogMs / 1000.0, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit));
  }
  run.server.reset();
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return BenchVerdict::exitCode();
}
