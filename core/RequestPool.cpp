#include "core/RequestPool.h"

#include <QThreadPool>

QThreadPool* func_RequestPool() {
  // A worker mostly waits on the server, so the pool is not held to the
  // number of processors (two loads at a time on a two-core machine).
  constexpr int requestsAtOnce = 16;
  static QThreadPool pool;
  static const bool sized = (pool.setMaxThreadCount(requestsAtOnce), true);
  (void)sized;
  return &pool;
}
