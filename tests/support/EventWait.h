#pragma once
// A bounded wait of the window tests: runs the event loop until a condition
// holds or the limit has passed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <functional>

#include "core/RequestPool.h"

namespace TestWait {

// True once `done` holds; false when `limitMs` ran out first.
inline bool func_Until(const std::function<bool()>& done, int limitMs = 15000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// Runs the events posted so far and waits until the workers of the
// pool (the requests' pool) are idle: whatever an action sent has been
// answered and handed back by then, and so has every request an answer sent
// in turn (a chain). False when they are still busy after `limitMs`.
inline bool func_Idle(int limitMs = 15000) {
  QElapsedTimer timer;
  timer.start();
  QCoreApplication::processEvents();
  // A run is out until its answer has been handed over (or dropped).
  while (func_RequestsOut() > 0) {
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  const bool idle = func_RequestPool()->waitForDone(int(qMax<qint64>(0, limitMs - timer.elapsed())));
  QCoreApplication::processEvents();
  return idle;
}

// Runs the event loop until a timer of `ms` started now has fired: every
// timer of this thread that was due no later has fired by then (a thread's
// timers fire in the order they fall due; the margin covers a coarse timer's
// slack). For a check that something did not happen once its time has come.
inline void proc_TimersDue(int ms) {
  bool fired = false;
  QTimer::singleShot(ms + ms / 10 + 5, Qt::PreciseTimer, [&fired] { fired = true; });
  while (!fired) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace TestWait
