#pragma once
// Controls are touched on the main thread only. These run a call there from
// any thread: at once when already on it, otherwise queued (post) or queued
// and waited for (call).

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <utility>

namespace MainThread {

inline bool isCurrent() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Runs `f` on the main thread without waiting for it.
template <class F>
void post(F&& f) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (isCurrent()) {
    f();
    return;
  }
  QMetaObject::invokeMethod(app, std::forward<F>(f), Qt::QueuedConnection);
}

// Runs `f` on the main thread and returns its result; `fallback` when there
// is no application.
template <class R, class F>
R call(F&& f, R fallback) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return fallback;
  if (isCurrent()) return f();
  R result = fallback;
  QMetaObject::invokeMethod(app, [&] { result = f(); }, Qt::BlockingQueuedConnection);
  return result;
}

}  // namespace MainThread
