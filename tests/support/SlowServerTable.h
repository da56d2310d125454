#pragma once
// The slow-server table: each row is one request a window sends, answered
// late by the stand-in (held there), as a server on a bad day answers.
//
//   SlowServer::proc_RunHeld(server, {"TShopCreateF", "SHOP_EDIT_REQUEST", open, send, answered});
//
// While the answer is out the main thread keeps running (a 20 ms timer is
// never more than 100 ms late), the window holds what would send it again (a
// second `send` sends nothing), and the answer then arrives in the window.
// proc_RunClosed closes the window while its request is out: the late answer
// touches nothing of it.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "support/EventWait.h"
#include "tools/standin/StandIn.h"

namespace SlowServer {

struct TRow {
  std::string window;       // the window's class, for the report
  std::string serviceCode;  // the request it sends
  std::function<QWidget*()> open;          // the window, shown, with its own loads answered
  std::function<void(QWidget*)> send;      // the manager's click or keys that send the request
  std::function<bool(QWidget*)> answered;  // the answer is shown in the window
};

constexpr int heldMs = 3000;
constexpr int timerMs = 20;
constexpr int lateLimitMs = 100;

// How long the calling thread has waited, runnable, for a processor (ns);
// -1 where the system does not say.
inline qint64 func_RunQueueWaitNs() {
  QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
  bool ok = false;
  const qint64 waited = fields.size() >= 2 ? fields.at(1).toLongLong(&ok) : -1;
  return ok ? waited : -1;
}

// The calling thread's processor time (ms).
inline qint64 func_ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The longest wait between ticks of a 20 ms timer while `run` runs events,
// less the time the main thread stood ready while a loaded machine ran other
// work: what the console itself held the thread for.
template <class Run>
qint64 func_LongestTick(Run run) {
  QElapsedTimer sinceTick;
  qint64 longest = 0;
  qint64 waitedAtTick = func_RunQueueWaitNs();
  qint64 cpuAtTick = func_ThreadCpuMs();
  const auto held = [&] {
    const qint64 waited = func_RunQueueWaitNs();
    const qint64 ready = waitedAtTick >= 0 && waited >= 0 ? (waited - waitedAtTick) / 1000000 : 0;
    waitedAtTick = waited;
    const qint64 cpu = func_ThreadCpuMs();
    const qint64 gap = std::max<qint64>(0, sinceTick.restart() - ready);
    if (gap > lateLimitMs)  // what held it: its own work (cpu) or a wait
      std::fprintf(stderr, "main thread held %lld ms, %lld ms of it on the processor\n", static_cast<long long>(gap),
                   static_cast<long long>(cpu - cpuAtTick));
    cpuAtTick = cpu;
    return gap;
  };
  QTimer timer;
  timer.setInterval(timerMs);
  QObject::connect(&timer, &QTimer::timeout, [&] { longest = std::max(longest, held()); });
  sinceTick.start();
  timer.start();
  run();
  longest = std::max(longest, held());
  return longest;
}

// The process's first text painting loads its fonts: a table's fixture
// does it once before any row is timed, so that the first window shown is
// not charged with it.
inline void proc_WarmUpPainting() {
  static const bool warm = [] {
    QLabel label(QStringLiteral("주문 상세 정보 로그인 0123456789"));
    label.grab();
    return true;
  }();
  (void)warm;
}

// The windows of a row live in an opener the table frees: a window that
// frees itself on close leaves it first, one still open goes with it.
inline QWidget* func_Opener() {
  auto* opener = new QWidget;
  opener->setObjectName(QStringLiteral("opener"));
  return opener;
}

// The row's window of class F in its opener.
template <class F>
F* func_In(QWidget* opener) {
  return opener->findChild<F*>();
}

// The window is gone or closed: a save that closes its window has answered.
inline bool hidden(QWidget* window) { return !window || !window->isVisible(); }

inline std::string func_Name(const TRow& row) { return row.window + " " + row.serviceCode; }

// A row of a suite: its name and how the suite's fixture makes it.
template <class Fixture>
struct TRowMaker {
  const char* name;
  std::function<TRow(Fixture&)> make;
};

// The test name of a row given by its index in the suite's rows.
template <class Fixture>
std::string func_RowName(const ::testing::TestParamInfo<int>& info, const std::vector<TRowMaker<Fixture>>& rows) {
  return rows[std::size_t(info.param)].name;
}

inline void proc_RunHeld(standin::StandIn& server, const TRow& row, int holdMs = heldMs) {
  SCOPED_TRACE(func_Name(row));
  QWidget* window = row.open();
  ASSERT_TRUE(window);
  const QPointer<QWidget> guard(window);
  // A window its send shows is painted once first: its first showing is
  // then charged with the showing, not with the painting of every text.
  if (!window->isVisible()) window->grab();
  const std::string hold = "slow " + row.serviceCode;
  server.holdEvery(row.serviceCode, hold);
  const std::size_t before = server.received(row.serviceCode).size();
  const qint64 longest = func_LongestTick([&] {
    row.send(window);
    ASSERT_TRUE(TestWait::func_Until([&] { return server.heldCount(hold) >= 1; }, 10000)) << "nothing was sent";
    row.send(window);  // a second click while the first is out
    QElapsedTimer held;
    held.start();
    TestWait::func_Until([&] { return held.elapsed() >= holdMs; }, holdMs + 1000);
  });
  EXPECT_LE(longest, lateLimitMs) << "the main thread was held " << longest << " ms";
  server.release(hold);
  server.holdEvery(row.serviceCode, "");
  EXPECT_TRUE(TestWait::func_Until([&] { return !guard || row.answered(window); }, 10000))
      << "the answer did not arrive";
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server.received(row.serviceCode).size(), before + 1) << "one click, one request";
  if (guard) {  // a window that closes itself on its answer may be gone already
    guard->close();
    delete guard.data();
  }
  QCoreApplication::processEvents();
}

inline void proc_RunClosed(standin::StandIn& server, const TRow& row) {
  SCOPED_TRACE(func_Name(row));
  QPointer<QWidget> window = row.open();
  ASSERT_TRUE(window);
  const std::string hold = "closed " + row.serviceCode;
  server.holdEvery(row.serviceCode, hold);
  row.send(window);
  ASSERT_TRUE(TestWait::func_Until([&] { return server.heldCount(hold) >= 1; }, 10000)) << "nothing was sent";
  window->close();
  delete window.data();
  server.release(hold);
  server.holdEvery(row.serviceCode, "");
  EXPECT_TRUE(TestWait::func_Idle());  // the late answer is dropped, nothing freed is touched
}

}  // namespace SlowServer
