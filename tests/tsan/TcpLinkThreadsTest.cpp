// The push link's threads under load: frames pushed without pause while
// packets are queued, connections dropped under traffic, and the stop at
// shutdown while both threads are busy or waiting in a hand-over.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/TcpLinkFixture.h"
#include "tools/standin/Frames.h"

using namespace tcplinktest;

namespace {

// Pushes numbered packets from its own thread until stopped.
class TPusher {
 public:
  explicit TPusher(standin::StandIn& server) : server_(server) {
    thread_ = std::thread([this] {
      while (!stop_.load()) {
        const int n = next_.fetch_add(1) + 1;
        server_.push(pushPacket("ORDER_CHANGE_CALLBACK", "{\"no\":" + std::to_string(n) + ",\"memo\":\"배달 순번\"}"));
        std::this_thread::sleep_for(1ms);
      }
    });
  }
  ~TPusher() { stop(); }
  void stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }

 private:
  standin::StandIn& server_;
  std::atomic<bool> stop_{false};
  std::atomic<int> next_{0};
  std::thread thread_;
};

int orderNo(const QString& packet) {
  const qsizetype at = packet.indexOf(QLatin1String("\"no\":"));
  if (at < 0) return -1;
  return packet.mid(at + 5).section(QLatin1Char(','), 0, 0).toInt();
}

class TcpLinkThreads : public TcpLinkFixture {
 protected:
  standin::Options serverOptions() const override {
    standin::Options options;
    options.answerPings = true;
    return options;
  }
};

}  // namespace

TEST_F(TcpLinkThreads, ShutdownWithBothThreadsRunningEndsWithinASecond) {
  setSetting(SettingKey::tcpPassMs, 10);
  setSetting(SettingKey::tcpPingIntervalMs, 5);
  startConnected();
  dispatcher.onPacket = [](const QString&) { std::this_thread::sleep_for(1ms); };
  TPusher pusher(*server);
  for (int i = 0; i < 500; ++i)
    link->proc_AddWriteData(QString::fromStdString(pushPacket("TEST_REQUEST", "{\"n\":" + std::to_string(i) + "}")));
  ASSERT_TRUE(waitUntil([&] { return pushes().size() >= 5 && server->receivedCount("TEST_REQUEST") >= 5; }));
  ASSERT_FALSE(link->func_ThreadsPaused());

  const auto begin = SteadyClock::now();
  link->proc_Stop();
  EXPECT_LT(SteadyClock::now() - begin, 1000ms);
  pusher.stop();
  EXPECT_FALSE(AppFlags::loginYn());
}

TEST_F(TcpLinkThreads, TheStopServesAHandOverThatIsWaitingForTheMainThread) {
  setSetting(SettingKey::tcpPassMs, 50);
  setSetting(SettingKey::tcpDispatchSliceMs, 1);
  std::vector<bool> loggedInAtDispatch;
  dispatcher.onPacket = [&](const QString& packet) {
    // Each frame costs more processor time than the slice: one frame a pass.
    burnCpu(5ms);
    if (packet.contains(QLatin1String("PING_RESPONSE"))) return;
    loggedInAtDispatch.push_back(AppFlags::loginYn());
  };
  startConnected();
  // The answer to the connect ping is dispatched first (the pass that is not
  // measured), then one frame whose cost is, so nothing else stands between
  // the two frames below.
  ASSERT_TRUE(waitUntil([&] { return !dispatcher.packets.empty(); }));
  ASSERT_EQ(server->pushRaw(standin::frame(pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":7})"))), 1u);
  ASSERT_TRUE(waitUntil([&] { return pushes().size() == 1; }));
  loggedInAtDispatch.clear();
  dispatcher.packets.clear();
  const std::string first = pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":8})");
  const std::string second = pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":9})");
  ASSERT_EQ(server->pushRaw(standin::frame(first) + standin::frame(second)), 1u);
  ASSERT_TRUE(waitUntil([&] { return !pushes().empty(); }));
  // The second frame is dispatched one pass later; the main thread stays away
  // from its event loop, so the read thread waits in its hand-over.
  const auto limit = SteadyClock::now() + 15s;
  while (link->func_HandOversWaiting() == 0 && SteadyClock::now() < limit) std::this_thread::sleep_for(1ms);
  ASSERT_EQ(link->func_HandOversWaiting(), 1u);
  ASSERT_EQ(pushes().size(), 1u);

  const auto begin = SteadyClock::now();
  link->proc_Stop();
  EXPECT_LT(SteadyClock::now() - begin, 1000ms);
  ASSERT_EQ(pushes().size(), 2u);
  EXPECT_EQ(pushes().at(1).toStdString(), second);
  EXPECT_EQ(loggedInAtDispatch, (std::vector<bool>{true, false}));  // the second ran inside the stop
}

TEST_F(TcpLinkThreads, FramesStayWholeAndInOrderAcrossDropsUnderTraffic) {
  setSetting(SettingKey::tcpPingIntervalMs, 5);
  setSetting(SettingKey::tcpConnectIntervalMs, 10);
  startConnected();
  // A packet queued at each loss waits for the next connection. That
  // connection is dropped only once the packet has come over it: a frame
  // still on its way when the server drops the connection is gone.
  int losses = 0;
  QObject::connect(link.get(), &TTcpLink::linkLost, [&] {
    link->proc_AddWriteData(QString::fromStdString(pushPacket("TEST_REQUEST", "{\"n\":" + std::to_string(++losses) + "}")));
  });
  TPusher pusher(*server);
  for (int drop = 0; drop < 3; ++drop) {
    const std::size_t seen = pushes().size();
    ASSERT_TRUE(waitUntil([&] {
      return pushes().size() >= seen + 10 && server->receivedCount("TEST_REQUEST") >= std::size_t(drop);
    }));
    server->dropClients();
    ASSERT_TRUE(waitUntil([&] { return server->acceptedCount() == std::size_t(drop) + 2 && link->func_Connected(); }));
  }
  const std::size_t seen = pushes().size();
  ASSERT_TRUE(waitUntil([&] { return pushes().size() >= seen + 10; }));
  pusher.stop();

  int last = 0;
  for (const QString& packet : pushes()) {
    const int no = orderNo(packet);
    ASSERT_GT(no, last) << packet.toStdString();
    ASSERT_TRUE(packet.endsWith(QStringLiteral("\"memo\":\"배달 순번\"}}"))) << packet.toStdString();
    last = no;
  }
  EXPECT_EQ(board.reloads, 3);
  EXPECT_EQ(losses, 3);
  ASSERT_TRUE(waitUntil([&] { return server->receivedCount("TEST_REQUEST") >= 3; }));
  runEvents(20ms);
  EXPECT_EQ(server->receivedCount("TEST_REQUEST"), 3u);
}
