#pragma once
// A bounded wait of the window tests: runs the event loop until a condition
// holds or the limit has passed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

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

}  // namespace TestWait
