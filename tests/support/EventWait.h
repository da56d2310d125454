#pragma once
// A bounded wait of the window tests: runs the event loop until a condition
// holds or the limit has passed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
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
// answered and handed back by then. False when they are still busy after
// `limitMs`.
inline bool func_Idle(int limitMs = 15000) {
  QCoreApplication::processEvents();
  const bool idle = func_RequestPool()->waitForDone(limitMs);
  QCoreApplication::processEvents();
  return idle;
}

}  // namespace TestWait
