#include "services/ServiceWorker.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "core/AppFlags.h"

namespace ServiceWorker {

bool func_Dropped(bool hadWindow, const QPointer<QObject>& window) {
  if (hadWindow && window.isNull()) return true;
  return AppFlags::loginYn() && AppFlags::closeYn();
}

namespace detail {

void postToMainThread(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

QThreadPool* requestPool() {
  // As many requests as a window sends together, and the start-up's.
  constexpr int requestsAtOnce = 16;
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->maxThreadCount() < requestsAtOnce) pool->setMaxThreadCount(requestsAtOnce);
  return pool;
}

}  // namespace detail

}  // namespace ServiceWorker
