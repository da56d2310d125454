#pragma once
// The request runner of the windows: a service routine on a worker, its
// answer handed to the window on the main thread. A failure on the way is
// reported and answered as an unnamed error (proc_SetUnanswered), so a
// window waiting for an answer always gets one.
//
//   proc_SendRequest(this, routine, request, TaxService::proc_GetRestTaxBillSearch,
//                    [this](const TTaxBillSearchResponse& response) { proc_SetTaxBillSearch(response); });
//
// The turn variants (proc_RunTurn, proc_SendTurn) take the window's turn of
// that request (ui/common/requests/RequestTurn.h): only the current turn's answer is
// handed over, and the turn holds the window's inputs while it is out. The
// turn must belong to `window` (it is reached only while the window lives).

#include <type_traits>
#include <utility>

#include "core/CustomDataTypeDto.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/requests/RequestTurn.h"

namespace RequestRunner {

// The answer of a call that failed on the way: an empty header (the unnamed
// error); a record without a header comes back empty, a numeric result code
// in it -1 (never the success 0).
template <class Response>
void proc_SetUnanswered(Response& response) {
  if constexpr (requires { response.header; }) {
    response.header = THeader();
  } else {
    response = Response();
    if constexpr (requires { requires std::is_arithmetic_v<decltype(response.resultCode)>; }) response.resultCode = -1;
  }
}

// `call(response)` on a worker, then `done(response)` on the main thread.
template <class Response, class Call, class Done>
void proc_Run(QObject* window, const ServiceFrame::TRoutine& routine, Call call, Done done) {
  ServiceWorker::proc_Run(
      window, routine,
      [call, routine]() mutable {
        Response response;
        if (!ServiceFrame::func_Guard(routine, [&] { call(response); })) proc_SetUnanswered(response);
        return response;
      },
      std::move(done));
}

// The same on a turn of the window: `done(response)` only for its current
// turn.
template <class Response, class Call, class Done>
void proc_RunTurn(QObject* window, TRequestTurn& turn, const ServiceFrame::TRoutine& routine, Call call, Done done) {
  const int number = turn.next();
  proc_Run<Response>(window, routine, std::move(call),
                     [&turn, number, done = std::move(done)](Response response) mutable {
                       if (turn.answered(number)) done(std::move(response));
                     });
}

// A save's answer, and whether the call ran to its end (a call that raised
// is reported as such, not as a refusal).
template <class Response>
struct TSaved : Response {
  bool ran = false;
};

// The answer record of a service routine `void (Request, Response&)`.
template <class Service>
struct TServiceAnswer;
template <class Request, class Response>
struct TServiceAnswer<void (*)(Request, Response&)> {
  using type = Response;
};

// A save on a turn of the window: `service(request, answer)` and, when the
// answer is a success, `store(answer.body)` into the cache on the worker (a
// window closed meanwhile loses nothing of it), then `done(answer)` on the
// main thread with the answer as a TSaved.
template <class Request, class Service, class Store, class Done>
void proc_SendSave(QObject* window, TRequestTurn& turn, const ServiceFrame::TRoutine& routine, const Request& request,
                   Service service, Store store, Done done) {
  using Answer = TSaved<typename TServiceAnswer<Service>::type>;
  proc_RunTurn<Answer>(
      window, turn, routine,
      [request, service, store](Answer& answer) {
        service(request, answer);
        if (ServiceFrame::func_IsOk(answer.header)) store(answer.body);
        answer.ran = true;
      },
      std::move(done));
}

}  // namespace RequestRunner

template <class Request, class Response, class Done>
void proc_SendRequest(QObject* window, const ServiceFrame::TRoutine& routine, const Request& request,
                      void (*service)(const Request&, Response&), Done done) {
  RequestRunner::proc_Run<Response>(
      window, routine, [request, service](Response& response) { service(request, response); }, std::move(done));
}

// The same for a service that takes its request by value.
template <class Request, class Response, class Done>
void proc_SendRequest(QObject* window, const ServiceFrame::TRoutine& routine, const Request& request,
                      void (*service)(Request, Response&), Done done) {
  RequestRunner::proc_Run<Response>(
      window, routine, [request, service](Response& response) { service(request, response); }, std::move(done));
}

// A service request on a turn of the window (see RequestRunner::proc_RunTurn).
template <class Request, class Response, class Done>
void proc_SendTurn(QObject* window, TRequestTurn& turn, const ServiceFrame::TRoutine& routine, const Request& request,
                   void (*service)(const Request&, Response&), Done done) {
  RequestRunner::proc_RunTurn<Response>(
      window, turn, routine, [request, service](Response& response) { service(request, response); },
      std::move(done));
}

// The same for a service that takes its request by value.
template <class Request, class Response, class Done>
void proc_SendTurn(QObject* window, TRequestTurn& turn, const ServiceFrame::TRoutine& routine, const Request& request,
                   void (*service)(Request, Response&), Done done) {
  RequestRunner::proc_RunTurn<Response>(
      window, turn, routine, [request, service](Response& response) { service(request, response); },
      std::move(done));
}
