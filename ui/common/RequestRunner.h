#pragma once
// The request runner of the windows: a service routine on a worker, its
// answer handed to the window on the main thread. A failure on the way is
// reported and answered as an unnamed error, so a window waiting for an
// answer always gets one.

#include <utility>

#include "core/CustomDataTypeDto.h"
#include "services/ServiceWorker.h"

template <class Request, class Response, class Done>
void proc_SendRequest(QObject* window, const ServiceFrame::TRoutine& routine, const Request& request,
                      void (*service)(const Request&, Response&), Done done) {
  ServiceWorker::proc_Run(
      window, routine,
      [request, routine, service] {
        Response response;
        if (!ServiceFrame::func_Guard(routine, [&] { service(request, response); })) response.header = THeader();
        return response;
      },
      std::move(done));
}
