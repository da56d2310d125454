#pragma once
// The card service: registers with the server a card payment of an order
// taken outside the platform. Errors are reported under "CardService" and the
// routine's name.

#include "dto/CardDto.h"
#include "net/ApiUtils.h"

namespace CardService {

// CARD_PAYMENT_REQUEST; refused locally ("ERROR_RESPONSE", "9999") for a
// change without a cancel time, a VAN or transaction text missing, or an
// amount below 100. On "0000" the stored card log.
void proc_SaveRestCardPaymentRequest(TCardPaymentRequest request, TCardPaymentResponse& response);

// Reader of the answer's card log; an absent object leaves it as it was.
void proc_GetCardLogDto(const ApiUtils::JsonObject& object, TCardLogDto& target);

}  // namespace CardService
