#pragma once
// A push link against the stand-in's TCP side, with fakes for the push
// dispatcher and the order board, and timers of a few milliseconds. The
// main thread runs the event loop in waitUntil(): the link's events, timers
// and hand-overs all need it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "net/PushPort.h"
#include "net/Session.h"
#include "net/TcpLink.h"
#include "support/TempProgramFolder.h"
#include "tools/standin/StandIn.h"

namespace tcplinktest {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Keeps every packet handed to it.
class TFakeDispatcher : public IPushDispatcher {
 public:
  std::vector<QString> packets;
  std::function<void(const QString&)> onPacket;  // may throw

  void UpdateVCL(const QString& packetText) override {
    packets.push_back(packetText);
    if (onPacket) onPacket(packetText);
  }
  // The most payloads one pass took (on the link's read thread).
  std::atomic<std::size_t> largestPass{0};
  std::unique_ptr<IPushPass> func_TakePass(std::vector<std::string> payloads) override {
    std::size_t seen = largestPass.load();
    while (payloads.size() > seen && !largestPass.compare_exchange_weak(seen, payloads.size())) {
    }
    return IPushDispatcher::func_TakePass(std::move(payloads));
  }
};

class TFakeBoard : public IOrderBoardReload {
 public:
  int reloads = 0;
  void proc_GetOrderSearch() override { ++reloads; }
};

class TFakeLists : public IPushListsReload {
 public:
  int reloads = 0;
  void proc_ReloadPushedLists() override { ++reloads; }
};

// Runs the event loop until `done` holds; false when `limit` runs out (far
// beyond the normal path, for a loaded machine).
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15000ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

inline void runEvents(std::chrono::milliseconds span) {
  waitUntil([] { return false; }, span);
}

// Works for `span` of the calling thread's processor time, as a dispatch
// that costs that much does (the link measures it so).
inline void burnCpu(std::chrono::microseconds span) {
  const auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  };
  const auto until = cpu() + span;
  while (cpu() < until) {
  }
}

// A pushed packet of the server with the given serviceCode and body.
inline std::string pushPacket(const std::string& serviceCode, const std::string& body = "{}") {
  return standin::Answer::push(serviceCode, standin::Body::object(body)).packetText();
}

class TcpLinkFixture : public ::testing::Test {
 protected:
  TempProgramFolder folder;
  std::unique_ptr<standin::StandIn> server;
  TFakeDispatcher dispatcher;
  TFakeBoard board;
  TFakeLists lists;
  std::unique_ptr<TTcpLink> link;

  // Stand-in options; a test may change them before SetUp runs.
  virtual standin::Options serverOptions() const {
    standin::Options options;
    options.answerPings = false;
    return options;
  }

  void SetUp() override {
    setSetting(SettingKey::tcpFirstConnectMs, 5);
    setSetting(SettingKey::tcpConnectIntervalMs, 60);
    setSetting(SettingKey::tcpConnectTimeoutMs, 2000);
    setSetting(SettingKey::tcpPingIntervalMs, 60000);
    setSetting(SettingKey::tcpPassMs, 2);
    server = std::make_unique<standin::StandIn>(serverOptions());
    server->start();
    Session::clear();
    localSetting.edit([this](TLocalSettingDto& s) {
      s.deliveryTcpUrl = QString::fromStdString(server->host());
      s.deliveryTcpPort = server->tcpPort();
      s.token = QStringLiteral("token-A");
    });
    AppFlags::setLoginYn(true);
    AppFlags::setCloseYn(false);
    proc_SetPushDispatcher(&dispatcher);
    proc_SetOrderBoardReload(&board);
    proc_SetPushListsReload(&lists);
  }

  void TearDown() override {
    link.reset();
    server.reset();
    proc_SetPushDispatcher(nullptr);
    proc_SetOrderBoardReload(nullptr);
    proc_SetPushListsReload(nullptr);
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    Session::clear();
  }

  static void setSetting(const char* key, qint64 value) {
    DeploySettings::instance().set(QString::fromLatin1(key), QString::number(value));
  }

  // A link after login, connected and past its first ping.
  void startConnected() {
    link = std::make_unique<TTcpLink>();
    link->proc_Start();
    ASSERT_TRUE(waitUntil([&] { return server->pingCount() >= 1 && link->func_Connected(); }));
  }

  // Writes each piece to the link in its own write, letting the link read
  // between them.
  void pushPieces(const std::string& bytes, const std::vector<std::size_t>& ends) {
    std::size_t from = 0;
    for (std::size_t end : ends) {
      ASSERT_EQ(server->pushRaw(bytes.substr(from, end - from)), 1u);
      from = end;
      runEvents(30ms);
    }
    ASSERT_EQ(server->pushRaw(bytes.substr(from)), 1u);
  }

  // Packets other than the server's ping answers.
  std::vector<QString> pushes() const {
    std::vector<QString> out;
    for (const QString& p : dispatcher.packets)
      if (!p.contains(QLatin1String("PING_RESPONSE"))) out.push_back(p);
    return out;
  }

  // The packets the server received on the link, in arrival order.
  std::vector<standin::ReceivedPacket> tcpReceived() const { return server->receivedOn(standin::Listener::Tcp); }

  // Everything the error routine wrote so far.
  QString errorLog() const {
    QString all;
    const QDir dir(AppFlags::dataPath() + QStringLiteral("LogData"));
    for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
    }
    return all;
  }
};

}  // namespace tcplinktest
