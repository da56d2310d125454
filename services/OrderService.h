#pragma once
// The order service: the readers that fill the order records from a reply
// or a push, the display texts they compute, and the order cache (t_order,
// t_order_item, t_card_log) that the board, the rider panels and the
// counters draw from; and the order requests: the fee quote, the search,
// creating and editing an order, one order's detail and change history, and
// the status change of one or many orders.

#include <functional>

#include <QPair>
#include <QString>
#include <QStringList>

#include "core/CustomDataTypeDto.h"
#include "dto/GroupSummaryDto.h"
#include "dto/OrderDto.h"
#include "net/ApiUtils.h"
#include "services/CacheWriter.h"

namespace OrderService {

// ---------------------------------------------------------------------------
// Requests. Each reports a failure under "OrderService" and its own name:
// price, search, request, edit, info and change history as log notes, the
// change and the batch to the error routine.

// ORDER_PRICE_REQUEST; refused locally without a shop number. manualFee goes
// out whenever it is not 0, a discount too.
void proc_GetRestOrderPrice(TOrderPriceRequest request, TOrderPriceResponse& response);
// One page of orders under the caller's serviceCode ("ORDER_SEARCH_REQUEST"
// or "VIEW_ORDER_SEARCH_REQUEST"); refused locally when it is empty. Empty
// dates: the business day of now (06:00:00 to 06:00:00 the day after).
void proc_GetRestOrderSearch(TOrderSearchRequest request, TOrderSearchResponse& response);
// The same for an answer that only goes to the cache: its orders without the
// display texts (view*), which the cache does not hold and the board lays
// out from the cached columns.
void proc_GetRestOrderSearchForCache(TOrderSearchRequest request, TOrderSearchResponse& response);
// ORDER_REQUEST_REQUEST; refused locally without a shop number. Only items
// with a name and a quantity other than 0 go out.
void proc_SaveRestOrderRequest(TOrderRequestRequest request, TOrderRequestResponse& response);
// ORDER_EDIT_REQUEST; refused locally without the order number.
void proc_SaveRestOrderEdit(TOrderEditRequest request, TOrderEditResponse& response);
// One order by number or shop order number; "VIEW_ORDER_INFO_REQUEST" when
// the caller sets it (an archived order), else "ORDER_INFO_REQUEST".
void proc_GetRestOrderInfo(TOrderInfoRequest request, TOrderInfoResponse& response);
// ORDER_TRANSACTION_LIST_REQUEST; nothing at all for order number 0.
void proc_GetRestOrderTransaction(TSearchOrderTransactionDto request, TOrderTransactionResponse& response);
// ORDER_CHANGE_REQUEST: only under that serviceCode, with an order number, a
// status, and a rider for a dispatch ("CO"); else nothing at all.
void proc_SaveRestOrderChange(TOrderChangeRequest request, TOrderChangeResponse& response);
// ORDER_CHANGE_BATCH_REQUEST with the dispatches ("DA" with an order and a
// rider) of the forms; refused locally when none is left.
void proc_SaveRestOrderChangeBatch(TOrderChangeBatchRequest request, TOrderChangeBatchResponse& response);
// ORDER_DELAY_EDIT_REQUEST: one element {no, delaySeconds} per order, the
// array sent also when empty. Only the header is read; false when no reply
// packet came.
bool proc_SaveRestOrderDelayEdit(const TArgOfInteger& orderNos, qint32 delaySeconds, THeader& header);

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
// escaped for the markup) + "</p>"; `otherCompanyMark` puts the grid image
// 93 (another company's order) before the tags.
QString func_OrderPickupNameText(const QString& paymentTags, const QString& kindTag, const QString& pickupName,
                                 const QString& shopName, bool otherCompanyMark = false);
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

// ---------------------------------------------------------------------------
// Order cache. Every value is bound; failures are reported under
// "OrderService" and the routine's name.

// The orders of one slice of a replacing write (below): few enough that a
// read waiting for the cache's lock waits a few milliseconds, enough that the
// commits and the index pages written again at each do not double the write.
constexpr qsizetype replaceSliceOrders = 500;

// How a search answer is written.
enum class TOrderSave {
  Add,         // insert or replace the answer's rows
  ReplaceAll,  // the answer over the cache's orders, which it replaces (see below)
};

// The t_order columns in the cache's order, as written (without
// distance_kind, which is never written).
QStringList func_OrderColumns();

// One pushed order: its row without shop_manage_type_code, its items (each
// with its own orderNo) and card logs, each statement by itself. Failures
// are log notes. True when every statement was stored.
bool proc_SaveDbOrder(const TOrderDetailDto& order);
// The same for a pushed order: a new row whole, a present row only the
// columns of the members the push carried, and its items and card logs only
// when it carried them.
bool proc_SaveDbOrder(const TOrderDetailDto& order, const CacheWriter::TCarried& carried);
// The rider of cached order `no`; 0 without one or without the order.
qint32 func_GetDbOrderStaffNo(qint32 no);
// One order of a multi-dispatch answer, in one batch.
bool proc_SaveDbOrderChange(const TOrderChangeDto& order);
// Every order of a search answer with its items and card logs. Add writes
// them in one transaction (an empty list runs nothing). ReplaceAll writes the
// answer over the cache a slice of orders at a time, each slice its own
// transaction, so other threads' reads and pushes pass between them; then the
// cached orders the answer lacks go. The orders `keep` names (pushed while the
// answer was out, so newer than it; read again at each slice) keep their
// cached rows, as do the orders held below. A failing slice is undone and
// ends the write: the slices before it stay written, the rest as it was.
bool proc_SaveDbOrderSearch(const TOrderSummaries& orders, TOrderSave mode = TOrderSave::Add,
                            const TArgOfInteger& keep = {});
bool proc_SaveDbOrderSearch(const TOrderSummaries& orders, TOrderSave mode,
                            const std::function<TArgOfInteger()>& keep);
// Orders a push has stored whose rows the board has not been told of yet
// (the push link stores a pass before the main thread shows it): a board
// reload's answer, older than those pushes, leaves them as they are. Each
// hold is released once. Callable from any thread.
void proc_HoldPushedOrders(const TArgOfInteger& nos);
void proc_ReleasePushedOrders(const TArgOfInteger& nos);
TArgOfInteger func_HeldPushedOrders();
// Empties the three tables in one transaction.
bool proc_DeleteDbOrderSearch();
// The delay push: the body's "orders" into `delays`, and for each with a
// number and a delayed time the row's current pickup_delay_dt moved into
// pickup_delay_pre_dt and the new time set, all in one transaction. A
// missing body does nothing.
void proc_GetOrdersDelay(const ApiUtils::JsonObject& body, TOrderDelays& delays);
// The window of a rider's orders: before 06:00 the day 48 hours back to
// today, from 06:00 the day 24 hours back to tomorrow, each at 06:00:00.
QPair<QString, QString> func_RiderOrderWindow();
// A rider's orders in "DA", "DC", "DB", "DP" within the request's window (the
// rider window when either date is empty), ordered by number; total = rows,
// pages = 1; the header is not touched.
void proc_GetDbOrderSearch(const TOrderSearchRequest& request, TOrderSearchResponse& response);
// One order from the cache; nothing for 0 or an unknown number.
void proc_GetDbOrderDetail(qint32 no, TOrderDetailDto& detail);

// ---------------------------------------------------------------------------
// The user's board: which orders it holds, what the user may do with another
// company's orders, and the day's counts.

// The statuses of the board's view groups 주문 (unassigned), 접수 (assigned)
// and 픽업 (picked up) that are on, in that order.
TArgOfString func_OrderViewStatuses(bool unAssign, bool assign, bool pickup);
// The share partners whose orders the company's board may show: the
// companies of its share list (itself and 0 left out) that list it back and
// show their orders, by number.
TArgOfInteger func_OrderSharePartners(qint32 companyNo);
// Whether the cached order belongs on the board of company `companyNo`: the
// board's request-time window (before 06:00 the day 48 hours back to today,
// from 06:00 the day 72 hours back to tomorrow), the view options, the own
// company and the share partners, and the selected order groups of a lower
// level. Any error answers false.
bool func_CompanyOrderYn(qint32 companyNo, qint32 orderNo);
// Whether the user may act on the orders of the company: its own, any for an
// upper level ("H", "Q"), else the company's order-share right; false without
// a cached company.
bool func_GetOrderShareRoleYn(qint32 companyNo);
// The riders of other companies carrying the company's orders in progress,
// distinct and ascending; `staffNos` is set only when there is one.
void proc_GetDbOrderAssignShareStaff(qint32 companyNo, TArgOfInteger& staffNos);
// The day's counts of the company and the further companies: before 06:00
// the day 24 hours back to today, from 06:00 today to tomorrow. Cancelled
// and ended orders are counted nowhere.
void proc_GetDbTodayTotalCount(qint32 companyNo, const TArgOfInteger& companyNos, TOrderTodayCounts& counts);
// Confirms a customer's ("SR" -> "SE") or a shop's ("CR" -> "CE")
// cancellation with ORDER_CHANGE_REQUEST; the answer is not read (the push
// brings the change). `no` of 1 or more: that cached order, only in "SR" or
// "CR". 0 or less: the lowest-numbered cancelled order of the user's
// company, or of another company placed more than 60 minutes ago when the
// user may act on its orders. Nothing is sent when no order qualifies.
// Failures are log notes.
void proc_GetRestOrderCancel(qint32 no);
// The same, the answer's header handed back (as it was when nothing is sent).
void proc_GetRestOrderCancel(qint32 no, THeader& header);

// ---------------------------------------------------------------------------
// Order groups (the group combo is in ui/common).

// The order group inside a shop or rider record: no and name; errors under
// "OrderService", "proc_GetOrderGroupSummary".
void proc_GetOrderGroupSummary(const ApiUtils::JsonObject& object, TOrderGroupSummaryDto& target);

}  // namespace OrderService
