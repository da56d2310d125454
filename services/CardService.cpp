/*
 * Checks a card payment form, posts it and reads the answer into the response. func_Complete
 * decides between a local refusal and proc_Post; of the two lambdas given to proc_Post, one fills
 * the request body and the other passes the answer to proc_GetCardLogDto.
 */
#include "services/CardService.h"

#include "services/ServiceFrame.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace CardService {

namespace {

const char* const cardUnit = "CardService";

bool func_Complete(const TCardPaymentRequestForm& q) {
  // A paymentNo of 1 or more needs a cancelDt; with 0 the cancel time may be empty and the checks
  // below decide.
  if (q.paymentNo >= 1 && q.cancelDt.isEmpty()) return false;
  // Pointers let the loop test the form's own strings without copying them. approvalCompany is not
  // in the list, so an empty one does not stop the request.
  for (const QString* required : {&q.vanCode, &q.vanStoreCode, &q.vanActorType, &q.tranNo, &q.approvalNo, &q.approvalDt})
    if (required->isEmpty()) return false;
  // The limit is inclusive: 100 passes, 99 is refused.
  return q.approvalPrice >= 100;
}

}  // namespace

void proc_SaveRestCardPaymentRequest(TCardPaymentRequest request, TCardPaymentResponse& response) {
  const TCardPaymentRequestForm& q = request.body;
  // Returning here skips proc_Post, so response.body keeps what it held and only the header is
  // handed on.
  if (!func_Complete(q))
    return proc_Refuse(response.header, QStringLiteral("ERROR_RESPONSE"), QString::fromUtf8(missingInfoTight));
  proc_Post({cardUnit, "proc_SaveRestCardPaymentRequest"}, QStringLiteral("CARD_PAYMENT_REQUEST"),
            [&](TBody& body) {
              // Applies to the fields below that name no policy of their own; cancelDt does, with
              // WhenSet, so a payment without a cancel time can pass the check above.
              body.setDefaultSend(TSend::Always);
              body.integer("no", q.no)
                  .text("vanCode", q.vanCode)
                  .text("vanStoreCode", q.vanStoreCode)
                  .text("vanActorType", q.vanActorType)
                  .text("tranNo", q.tranNo)
                  .text("approvalNo", q.approvalNo)
                  .text("approvalDt", q.approvalDt)
                  .text("approvalCompany", q.approvalCompany)
                  .amount("approvalPrice", q.approvalPrice)
                  .text("cancelDt", q.cancelDt, TSend::WhenSet)
                  .flag("manualYn", q.manualYn);
            },
            response.header, [&](const JsonObject& body) { proc_GetCardLogDto(body, response.body); });
}

void proc_GetCardLogDto(const JsonObject& object, TCardLogDto& target) {
  // Also fills tranDate and orderNo, which the request does not send.
  proc_Read(object, {cardUnit, "proc_GetCardLogDto"}, [&](TReader& r) {
    r.integer("no", target.no)
        .text("vanCode", target.vanCode)
        .text("vanStoreCode", target.vanStoreCode)
        .text("vanActorType", target.vanActorType)
        .text("tranDate", target.tranDate)
        .text("tranNo", target.tranNo)
        .text("approvalNo", target.approvalNo)
        .text("approvalDt", target.approvalDt)
        .text("approvalCompany", target.approvalCompany)
        .amount("approvalPrice", target.approvalPrice)
        .text("cancelDt", target.cancelDt)
        .boolean("manualYn", target.manualYn)
        .integer("orderNo", target.orderNo);
  });
}

}  // namespace CardService
