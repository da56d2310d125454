/*
 * Decides whether a finished worker's result may still be delivered, and queues deliveries to the
 * application object's thread.
 */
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
  // Queued even when called on the main thread, so the call never runs inside its caller.
  QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

}  // namespace detail

}  // namespace ServiceWorker
