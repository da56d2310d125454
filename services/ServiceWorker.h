#pragma once
// The worker runner: a service call made on a worker of the thread pool, its
// result handed to the main thread.
//
//   ServiceWorker::proc_Run(this, {formName, "proc_GetShopSearch"},
//       [request] {                       // on a worker
//         TShopSearchResponse response;
//         ShopService::proc_GetRestShopSearch(request, response);
//         return response;
//       },
//       [this](TShopSearchResponse response) { ... });  // on the main thread
//
// The result is dropped, without a word, when the window was given and is
// gone by then (it is watched with a QPointer) or when the program is closing
// after a login (AppFlags loginYn and closeYn both set). A window of nullptr
// means "no window": the result is delivered unless the program is closing.
// Nothing crosses the thread boundary as an exception: whatever the work or
// the hand-over raises is reported by the routine's policy, and a failed work
// hands nothing over.
//
// The workers are the requests' own pool (core/RequestPool.h; Qt's global
// pool is left as Qt sets it).

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/RequestPool.h"
#include "services/ServiceFrameRoutine.h"

namespace ServiceWorker {

// True when a result is to be dropped: the window was given and is gone, or
// the program is closing after a login.
bool func_Dropped(bool hadWindow, const QPointer<QObject>& window);

namespace detail {

// Queues `call` to the main thread; dropped when there is no application.
void postToMainThread(std::function<void()> call);

template <class Result>
struct TOutcome {
  std::optional<Result> value;
};
template <>
struct TOutcome<void> {};

template <class Work>
bool runWork(const ServiceFrame::TRoutine& routine, Work& work, TOutcome<std::invoke_result_t<Work&>>& outcome) {
  return ServiceFrame::func_Guard(routine, [&] {
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>)
      work();
    else
      outcome.value.emplace(work());
  });
}

template <class Work, class Done>
bool handOver(const ServiceFrame::TRoutine& routine, Done& done, TOutcome<std::invoke_result_t<Work&>>& outcome) {
  return ServiceFrame::func_Guard(routine, [&] {
    if constexpr (std::is_void_v<std::invoke_result_t<Work&>>)
      done();
    else
      done(std::move(*outcome.value));
  });
}

}  // namespace detail

// Runs `work()` on a worker of `pool` (the requests' pool when none is
// given) and `done(result)` on the main thread (`done()` for a work without result).
template <class Work, class Done>
void proc_Run(QObject* window, ServiceFrame::TRoutine routine, Work work, Done done, QThreadPool* pool = nullptr) {
  struct TState {
    QPointer<QObject> window;
    bool hadWindow;
    ServiceFrame::TRoutine routine;
    Work work;
    Done done;
    detail::TOutcome<std::invoke_result_t<Work&>> outcome;
  };
  auto state = std::make_shared<TState>(
      TState{QPointer<QObject>(window), window != nullptr, std::move(routine), std::move(work), std::move(done), {}});
  // Out from here until the hand-over is over (or dropped, or lost when the
  // application is gone): the last copy of `over` ends it.
  proc_RequestStarted();
  const auto over = std::shared_ptr<void>(nullptr, [](void*) { proc_RequestOver(); });
  std::function<void()> task = [state, over]() mutable {
    if (!detail::runWork(state->routine, state->work, state->outcome)) return;
    detail::postToMainThread([state, over = std::move(over)] {
      if (func_Dropped(state->hadWindow, state->window)) return;
      detail::handOver<Work>(state->routine, state->done, state->outcome);
    });
  };
  (pool ? pool : func_RequestPool())->start(std::move(task));
}

}  // namespace ServiceWorker
