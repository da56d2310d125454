#pragma once
// The order service: the readers that fill the order records from a reply
// or a push, and the display texts they compute.
//
// Still to come with the order requests: the REST routines (price, search,
// request, edit, info, change history, change, batch, cancellation).

#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/OrderDto.h"
#include "net/ApiUtils.h"

namespace OrderService {

// ---------------------------------------------------------------------------
// Readers. Each does nothing for an absent object and keeps what it read
// before a failure.

// An order of a search list: every field but distanceKind and amountCountFee,
// the four phones deciphered, then the completion codes, display texts, the
// privacy rule, items, card logs and shopInfo. Errors to the error routine.
void proc_GetOrderSummary(const ApiUtils::JsonObject& object, TOrderSummaryDto& target);
// A single order or an order push: also distanceKind, the completion codes
// as sent; errors dropped.
void proc_GetOrderDetailDto(const ApiUtils::JsonObject& object, TOrderDetailDto& target);
// An order of a change answer: as the summary with distanceKind, without the
// privacy rule, then `reserved`. Errors to the error routine.
void proc_GetOrderChange(const ApiUtils::JsonObject& object, TOrderChangeDto& target);
// One element of a multi-dispatch answer: "header" and "data".
void proc_GetOrderChangeBatch(const ApiUtils::JsonObject& object, TOrderChangeBatch& target);
// An order line; totalPrice = ea x price; "options" kept as text.
void proc_GetOrderItem(const ApiUtils::JsonObject& object, TOrderItemDto& target);
// The options of a line from its text: only a text longer than 10
// characters, which must be a JSON array (else reported, the list kept).
void proc_GetOrderItemOptions(const QString& optionsText, TOrderItemOptions& target);
void proc_GetOrderItemOption(const ApiUtils::JsonObject& object, TOrderItemOptionDto& target);
// A card payment with the VAN company's name; errors dropped.
void proc_GetCardLog(const ApiUtils::JsonObject& object, TCardLogDto& target);
// A change-history row; a changedData text that is a JSON object is read
// into orderData. Errors as log notes.
void proc_GetOrderTransaction(const ApiUtils::JsonObject& object, TOrderTransactionDto& target);
// One element of the delay push; errors dropped.
void proc_GetOrderDelay(const ApiUtils::JsonObject& object, TOrderDelayDto& target);
// A fee quote; errors as log notes.
void proc_GetOrderPrice(const ApiUtils::JsonObject& object, TOrderPriceDto& target);

// ---------------------------------------------------------------------------
// Display texts (also used for orders read back from the cache).

// The payment tags in the order card, prepaid, cash, coupon.
QString func_OrderPaymentTags(const TArgOfString& requestPaymentCodes);
// The tag of a quick-service ("Q") or errand ("J") order; else empty.
QString func_OrderKindTag(const QString& kindCode);
// "<p align="top">" + tags + (pickupName, or shopName when it is empty,
// escaped for the markup) + "</p>".
QString func_OrderPickupNameText(const QString& paymentTags, const QString& kindTag, const QString& pickupName,
                                 const QString& shopName);
// The short lot address + " " + lot number, "(street building)" when both are
// set, then " " + detail.
QString func_OrderAddressText(const QString& address, const QString& bunji, const QString& street,
                              const QString& building, const QString& detail);
// viewPickupAddress, viewDeliveryAddress, viewRequestPaymentCodes,
// viewKindCode, viewPickupName and viewDeliveryName of the record.
void proc_SetOrderViewTexts(TOrderSummaryDto& order);
// When the completion codes came empty for a completed order, the request
// codes.
void proc_SetOrderCompletePayment(TOrderSummaryDto& order);
// True for an order of app "B" completed ("Y", by deliveryCompleteDt) or
// ended ("N", by requestDt) more than 2 whole hours before now.
bool func_OrderPrivacyExpired(const TOrderSummaryDto& order);
// Clears the delivery address, its display text and the delivery phones of
// such an order.
void proc_ApplyOrderPrivacy(TOrderSummaryDto& order);

}  // namespace OrderService
