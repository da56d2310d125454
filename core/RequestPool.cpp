#include "core/RequestPool.h"

#include <QThreadPool>
#include <atomic>

namespace {

std::atomic<int> requestsOut{0};

}  // namespace

QThreadPool* func_RequestPool() {
  // A worker mostly waits on the server, so the pool is not held to the
  // number of processors (two loads at a time on a two-core machine).
  constexpr int requestsAtOnce = 16;
  static QThreadPool pool;
  static const bool sized = (pool.setMaxThreadCount(requestsAtOnce), true);
  (void)sized;
  return &pool;
}

int func_RequestsOut() { return requestsOut.load(); }
void proc_RequestStarted() { ++requestsOut; }
void proc_RequestOver() { --requestsOut; }
