/*
 * Hands a product window's request, service function and completion callback straight on to
 * proc_SendRequest, moving the callback and adding no handling of its own.
 */
#pragma once
// The request runner of the product windows (ui/common/requests/RequestRunner.h).

#include <utility>

#include "ui/common/requests/RequestRunner.h"

template <class Request, class Response, class Done>
void proc_SendProductRequest(QObject* window, const ServiceFrame::TRoutine& routine, const Request& request,
                             void (*service)(const Request&, Response&), Done done) {
  proc_SendRequest(window, routine, request, service, std::move(done));
}
