#pragma once
// The slow-server table: each row is one request a window sends, answered
// late by the stand-in (held there), as a server on a bad day answers.
//
//   SlowServer::proc_RunHeld(server, {"TShopCreateF", "SHOP_EDIT_REQUEST", open, send, answered});
//
// While the answer is out the main thread keeps running its events, the
// window holds what would send it again (a second `send` sends nothing), and
// the answer, once let go, arrives in the window.
// proc_RunClosed closes the window while its request is out: the late answer
// touches nothing of it.

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "support/Clicking.h"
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

constexpr int timerMs = 20;
constexpr int settleTicks = 5;

// While an answer is held: `again` (the manager's second click) sends
// nothing more, and the main thread goes on with its events meanwhile (a
// timer of its own ticks, time for a late second request to go out). That the
// request itself left the main thread is the window suites' send check (a
// request sent on the main thread fails the test), so nothing here is timed:
// a machine under load may keep a free thread from a processor for as long
// as it likes.
inline void proc_ExpectHeldAlone(const std::function<void()>& again = {}) {
  const int out = func_RequestsOut();
  if (again) again();
  int ticks = 0;
  QTimer timer;
  timer.setInterval(timerMs);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  EXPECT_TRUE(TestWait::func_Until([&] { return ticks >= settleTicks; }, 10000))
      << "the main thread stood still while the answer was out";
  EXPECT_LE(func_RequestsOut(), out) << "a second click sent again";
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

// A row whose window is a dialog of class D in an opener: `fill` sets it up
// before it shows, `shown` once the loads of its show have run; a click on
// `button` sends the request, and the answer closes the dialog.
template <class D>
TRow func_DialogRow(std::string window, std::string serviceCode, std::function<void(D*)> fill,
                    QPushButton* D::*button, std::function<void(D*)> shown = {}) {
  return {std::move(window), std::move(serviceCode),
          [fill, shown] {
            QWidget* opener = func_Opener();
            auto* d = new D(opener);
            fill(d);
            d->show();
            EXPECT_TRUE(TestWait::func_Idle());
            if (shown) {
              shown(d);
              EXPECT_TRUE(TestWait::func_Idle());
            }
            return opener;
          },
          [button](QWidget* o) { proc_Click(func_In<D>(o)->*button); },
          [](QWidget* o) { return hidden(func_In<D>(o)); }};
}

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

inline void proc_RunHeld(standin::StandIn& server, const TRow& row) {
  SCOPED_TRACE(func_Name(row));
  QWidget* window = row.open();
  ASSERT_TRUE(window);
  const QPointer<QWidget> guard(window);
  const std::string hold = "slow " + row.serviceCode;
  server.holdEvery(row.serviceCode, hold);
  const std::size_t before = server.received(row.serviceCode).size();
  row.send(window);
  ASSERT_TRUE(TestWait::func_Until([&] { return server.heldCount(hold) >= 1; }, 10000)) << "nothing was sent";
  proc_ExpectHeldAlone([&] { row.send(window); });  // a second click while the first is out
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
