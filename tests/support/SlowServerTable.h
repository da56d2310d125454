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
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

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

// The longest wait between ticks of a 20 ms timer while `run` runs events.
template <class Run>
qint64 func_LongestTick(Run run) {
  QElapsedTimer sinceTick;
  qint64 longest = 0;
  QTimer timer;
  timer.setInterval(timerMs);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceTick.restart());
  });
  sinceTick.start();
  timer.start();
  run();
  longest = std::max(longest, sinceTick.elapsed());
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

inline std::string func_Name(const TRow& row) { return row.window + " " + row.serviceCode; }

inline void proc_RunHeld(standin::StandIn& server, const TRow& row, int holdMs = heldMs) {
  SCOPED_TRACE(func_Name(row));
  QWidget* window = row.open();
  ASSERT_TRUE(window);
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
  EXPECT_TRUE(TestWait::func_Until([&] { return row.answered(window); }, 10000)) << "the answer did not arrive";
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server.received(row.serviceCode).size(), before + 1) << "one click, one request";
  window->close();
  delete window;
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
