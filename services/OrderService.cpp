/*
 * Turns the server's order packets into order records and sends the order requests. A reader of a
 * whole order fills the declared members first, derives codes and display texts from them, blanks
 * expired delivery data where that rule applies, and reads items, card logs and shop data last;
 * the later steps rely on the earlier ones. A request checks its input, then either stops or hands
 * a posting routine one lambda that fills the body and, in nearly every case, a reader for the
 * reply. Nothing changeable is kept between calls, so results live in the objects the caller
 * passes in.
 */
#include "services/OrderService.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "net/RestSender.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/ServiceFrameReader.h"
#include "services/ShopService.h"

using namespace ServiceFrame;
using namespace ApiUtils;

namespace OrderService {

namespace {

// The unit name that goes with each routine's name into error reports. The routine names are plain
// strings, so renaming a function here does not rename it in the reports.
constexpr const char* orderUnit = "OrderService";

// Skip leaves the record's distanceKind exactly as it was, so a search order keeps whatever value
// its record started with.
enum class TDistanceKind { Skip, Read };

// The parts of the fee from amountFee to manualFee, without amountCountFee
// (a fee quote).
template <class T>
void readFeeParts(TReader& r, T& o) {
  // A template, so that any record type with these fifteen fields can be filled. Each fee goes
  // into the field of its own name; nothing is summed here.
  r.amount("amountFee", o.amountFee)
      .amount("manageCallFee", o.manageCallFee)
      .amount("distanceFee", o.distanceFee)
      .amount("companyRegionFee", o.companyRegionFee)
      .amount("shopRegionFee", o.shopRegionFee)
      .amount("saturdayFee", o.saturdayFee)
      .amount("sundayFee", o.sundayFee)
      .amount("holidayFee", o.holidayFee)
      .amount("rainFee", o.rainFee)
      .amount("snowFee", o.snowFee)
      .amount("nightFee", o.nightFee)
      .amount("busyTimeFee", o.busyTimeFee)
      .amount("bundleFee", o.bundleFee)
      .amount("freeTimeFee", o.freeTimeFee)
      .amount("manualFee", o.manualFee);
}

// The declared members of an order (the four phones deciphered), and its
// distance kind where the packet has one.
void readOrderFields(TReader& r, TOrderSummaryDto& o, TDistanceKind distanceKind) {
  // The member table decides which fields are read, so the summary, detail and change readers all
  // take the same set and differ only in distanceKind.
  r.members(o, func_OrderMembers());
  if (distanceKind == TDistanceKind::Read) r.text("distanceKind", o.distanceKind);
}

// Items, card logs, the shop (only into a detail's `shop`) and the shop's
// store codes.
void readOrderParts(TReader& r, TOrderSummaryDto& o, TShopDetailDto* shop = nullptr) {
  // Runs last in each order reader. The display texts are already built by then, so nothing read
  // here can find its way into them.
  r.list("items", o.items, proc_GetOrderItem).list("cardLogs", o.cardLogs, proc_GetCardLog);
  if (shop) r.object("shop", *shop, ShopService::proc_GetShopDetailDto);
  r.object("shopInfo", o.shopInfo, ShopService::proc_GetOrderSummaryShop);
}

// A payment tag as the grids draw it.
QString tag(const char* colour, const char* label) {
  // The label goes into the markup unescaped, so pass only fixed texts such as the literals below.
  // It is decoded as UTF-8 because the labels are Korean, while the colour is plain Latin-1.
  return QStringLiteral("<font bgcolor=\"") + QLatin1String(colour) + QStringLiteral("\" size=\"11\">") +
         QString::fromUtf8(label) + QStringLiteral("</font>.");
}

// The distance from now in either direction, cut down to whole hours: 2 h 59 min is 10740 s and
// gives 2, 3 h is 10800 s and gives 3. A time ahead of now counts like one equally far behind.
qint64 wholeHoursToNow(const QString& dateTime) {
  const qint64 seconds = func_SafeStrToDateTime(dateTime).secsTo(Clock::now());
  return (seconds < 0 ? -seconds : seconds) / 3600;
}

}  // namespace

// ---------------------------------------------------------------------------
// Display texts

QString func_OrderPaymentTags(const TArgOfString& codes) {
  // The tags follow the order of these tests, not the order of the codes: "T","C" draws the card
  // tag before the cash tag. A repeated code draws one tag, and an unknown code draws none.
  QString tags;
  if (func_ArgOfStringHas(codes, QStringLiteral("C"))) tags += tag("#ae9ef2", "카");
  if (func_ArgOfStringHas(codes, QStringLiteral("A"))) tags += tag("#4887dc", "선");
  if (func_ArgOfStringHas(codes, QStringLiteral("T"))) tags += tag("#d3d3d3", "현");
  if (func_ArgOfStringHas(codes, QStringLiteral("N"))) tags += tag("#ea5135", "쿠");
  return tags;
}

// A kind without a tag gives an empty text, which the pickup name text can join in without a
// check.
QString func_OrderKindTag(const QString& kindCode) {
  if (kindCode == QLatin1String("Q")) return tag("#37bc9b", "퀵");
  if (kindCode == QLatin1String("J")) return tag("#3bafda", "심");
  return QString();
}

QString func_OrderPickupNameText(const QString& paymentTags, const QString& kindTag, const QString& pickupName,
                                 const QString& shopName, bool otherCompanyMark) {
  // Only the name is escaped, since it is free text and a "<" in it would otherwise be taken as
  // markup. The two tag texts go in as they are, so callers must hand over finished markup there,
  // not raw codes.
  const QString& name = pickupName.isEmpty() ? shopName : pickupName;
  return QStringLiteral("<p align=\"top\">") + (otherCompanyMark ? QStringLiteral("<IMG src=\"idx:93\">") : QString()) +
         paymentTags + kindTag + name.toHtmlEscaped() + QStringLiteral("</p>");
}

QString func_OrderAddressText(const QString& address, const QString& bunji, const QString& street,
                              const QString& building, const QString& detail) {
  // Address "A", lot "12-3", street "S", building "5" and detail "101" give "A 12-3(S 5) 101".
  // With the street or the building missing, the whole bracket is left out.
  QString text = CommonUtils::trimText(func_ShortAddress(address)) + u' ' + bunji;
  if (!street.isEmpty() && !building.isEmpty()) text += u'(' + street + u' ' + building + u')';
  // Trimming before the detail is joined removes the leading space that an empty address would
  // leave. The space in front of the detail is added even when the detail is empty.
  return CommonUtils::trimText(text) + u' ' + detail;
}

void proc_SetOrderViewTexts(TOrderSummaryDto& o) {
  // Both address texts are copies of the address fields as they stand now, so a later change to
  // those fields does not show until this routine runs again.
  o.viewPickupAddress = func_OrderAddressText(o.pickupAddress, o.pickupAddressBunji, o.pickupAddressStreet,
                                              o.pickupAddressBuilding, o.pickupAddressDetail);
  o.viewDeliveryAddress = func_OrderAddressText(o.deliveryAddress, o.deliveryAddressBunji, o.deliveryAddressStreet,
                                                o.deliveryAddressBuilding, o.deliveryAddressDetail);
  // The payment and kind tags must be set before viewPickupName, which is built from these two
  // view fields; in the other order it would carry the tags of an earlier call or none. The mark
  // for another company's order is left off here.
  o.viewRequestPaymentCodes = func_OrderPaymentTags(o.requestPaymentCodes);
  o.viewKindCode = func_OrderKindTag(o.kindCode);
  o.viewPickupName = func_OrderPickupNameText(o.viewRequestPaymentCodes, o.viewKindCode, o.pickupName, o.shopName);
  o.viewDeliveryName = o.deliveryName;
}

void proc_SetOrderCompletePayment(TOrderSummaryDto& o) {
  // A completed order sent without completion codes but with request code "C" ends up with
  // completion code "C". Codes the server did send are kept, and an order with any other
  // completion status is left alone.
  if (o.completeStatusCode == QLatin1String("Y") && o.completePaymentCodes.isEmpty())
    o.completePaymentCodes = o.requestPaymentCodes;
}

bool func_OrderPrivacyExpired(const TOrderSummaryDto& o) {
  // The hours are whole ones, so "more than 2" first holds at 3 full hours: 2 h 59 min after
  // completion the data is still there. An order with neither "Y" nor "N" never expires, whatever
  // its age, so one still in progress keeps its address.
  if (o.appCode != QLatin1String("B")) return false;
  if (o.completeStatusCode == QLatin1String("Y")) return wholeHoursToNow(o.deliveryCompleteDt) > 2;
  if (o.completeStatusCode == QLatin1String("N")) return wholeHoursToNow(o.requestDt) > 2;
  return false;
}

void proc_ApplyOrderPrivacy(TOrderSummaryDto& o) {
  if (!func_OrderPrivacyExpired(o)) return;
  // The display text holds its own copy of the address, so it has to be cleared along with the
  // fields it was built from. The pickup side and the delivery name stay.
  o.viewDeliveryAddress.clear();
  o.deliveryAddress.clear();
  o.deliveryAddressBunji.clear();
  o.deliveryAddressDetail.clear();
  o.deliveryAddressStreet.clear();
  o.deliveryAddressBuilding.clear();
  o.deliveryTelNo.clear();
  o.deliveryAnsimNo.clear();
}

// ---------------------------------------------------------------------------
// Readers

namespace {

// Whether a search's orders get their display texts: an answer that only
// goes to the cache needs none (the cache holds none of them).
enum class TOrderTexts { Shown, None };

// The one reading behind both searches; `texts` decides only whether the view fields are built.
// Completion codes and the privacy rule apply either way, so the cache also receives expired
// orders without their delivery address.
void readOrderSummary(const JsonObject& object, TOrderSummaryDto& target, TOrderTexts texts) {
  proc_Read(object, {orderUnit, "proc_GetOrderSummary"}, [&](TReader& r) {
    readOrderFields(r, target, TDistanceKind::Skip);
    proc_SetOrderCompletePayment(target);
    if (texts == TOrderTexts::Shown) proc_SetOrderViewTexts(target);
    // Must come after the display texts. Run earlier, it would leave viewDeliveryAddress to be
    // rebuilt from blank parts, which gives a lone space instead of an empty text.
    proc_ApplyOrderPrivacy(target);
    readOrderParts(r, target);
  });
}

}  // namespace

void proc_GetOrderSummary(const JsonObject& object, TOrderSummaryDto& target) {
  readOrderSummary(object, target, TOrderTexts::Shown);
}

void proc_GetOrderDetailDto(const JsonObject& object, TOrderDetailDto& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderDetailDto", TErrorPolicy::Silent}, [&](TReader& r) {
    readOrderFields(r, target, TDistanceKind::Read);
    // The completion codes are not filled in from the request codes here, so a caller can still
    // see that the server sent none. The privacy rule follows the texts for the same reason as in
    // the summary reading.
    proc_SetOrderViewTexts(target);
    proc_ApplyOrderPrivacy(target);
    readOrderParts(r, target, &target.shop);
  });
}

void proc_GetOrderChange(const JsonObject& object, TOrderChangeDto& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderChange"}, [&](TReader& r) {
    readOrderFields(r, target, TDistanceKind::Read);
    proc_SetOrderCompletePayment(target);
    proc_SetOrderViewTexts(target);
    // No privacy step comes before this, so the answer to a status change keeps the delivery
    // address and phones whatever the order's age.
    readOrderParts(r, target);
    r.text("reserved", target.reserved);
  });
}

void proc_GetOrderChangeBatch(const JsonObject& object, TOrderChangeBatch& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderChangeBatch"}, [&](TReader& r) {
    // Each element brings its own header beside its order, so the result of one order has to be
    // taken from its element and not from the header of the whole answer.
    r.object("header", target.header, proc_GetHeader).object("data", target.data, proc_GetOrderChange);
  });
}

void proc_GetOrderItem(const JsonObject& object, TOrderItemDto& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderItem"}, [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name).integer("ea", target.ea).amount("price", target.price);
    // Computed here and not read from the packet, so it needs ea and price to be read first: 3 at
    // 4500 gives 13500. Prices of the options are not part of it.
    target.totalPrice = target.ea * target.price;
    // The options travel as a JSON text; an array sent as it is keeps its text.
    if (jValueToValue(object, "options").isArray())
      r.arrayText("options", target.strOptions);
    else
      r.text("options", target.strOptions);
    r.integer("orderNo", target.orderNo);
  });
}

void proc_GetOrderItemOptions(const QString& optionsText, TOrderItemOptions& target) {
  // A short text such as "[]" returns before anything is cleared, so the target keeps its old
  // entries. A caller that reuses a list for several lines must empty it itself.
  if (optionsText.size() <= 10) return;
  func_Guard({orderUnit, "proc_GetOrderItemOptions"}, [&] {
    const JsonArray array = jParse(optionsText).toArray();
    // Checked before the clear, so a text that is not an array leaves the caller's list whole.
    if (!array) throw TJsonError("options are not a JSON array");
    // Clearing before the resize gives every slot a fresh option. With the resize alone, a field
    // absent from the packet could keep the value of an earlier option in the same place.
    target.clear();
    target.resize(array.count());
    for (int i = 0; i < array.count(); ++i) proc_GetOrderItemOption(array.objectAt(i), target[i]);
  });
}

void proc_GetOrderItemOption(const JsonObject& object, TOrderItemOptionDto& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderItemOption"}, [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name).integer("ea", target.ea).amount("price", target.price);
    // Follows the same rule as an order line: the quantity times the option's own price, worked
    // out after both are read.
    target.totalPrice = target.ea * target.price;
  });
}

void proc_GetCardLog(const JsonObject& object, TCardLogDto& target) {
  proc_Read(object, {orderUnit, "proc_GetCardLog", TErrorPolicy::Silent}, [&](TReader& r) {
    r.integer("no", target.no)
        .integer("orderNo", target.orderNo)
        .text("vanCode", target.vanCode)
        .text("vanStoreCode", target.vanStoreCode)
        .text("vanActorType", target.vanActorType)
        .text("payMethod", target.payMethod)
        .text("tranDate", target.tranDate)
        .text("tranNo", target.tranNo)
        .text("approvalNo", target.approvalNo)
        .text("approvalDt", target.approvalDt)
        .text("approvalCompany", target.approvalCompany)
        .amount("approvalPrice", target.approvalPrice)
        .text("cancelDt", target.cancelDt)
        .boolean("manualYn", target.manualYn);
    // The code itself stays in vanCode; only the display name is derived. An unknown or empty code
    // clears the name, so a reused record does not show the company of an earlier payment.
    const QString& v = target.vanCode;
    if (v == QLatin1String("S"))
      target.viewVanCode = QStringLiteral("스마트로");
    else if (v == QLatin1String("K"))
      target.viewVanCode = QStringLiteral("KICC");
    else if (v == QLatin1String("C"))
      target.viewVanCode = QStringLiteral("NICE");
    else if (v == QLatin1String("I"))
      target.viewVanCode = QStringLiteral("KIS");
    else if (v == QLatin1String("N"))
      target.viewVanCode = QStringLiteral("KSNET");
    else
      target.viewVanCode.clear();
  });
}

void proc_GetOrderTransaction(const JsonObject& object, TOrderTransactionDto& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderTransaction", TErrorPolicy::LogNote}, [&](TReader& r) {
    r.integer("no", target.no)
        .integer("orderNo", target.orderNo)
        .integer("staffNo", target.staffNo)
        .text("processStatusCode", target.processStatusCode)
        .text("completeStatusCode", target.completeStatusCode)
        .text("createdTransactionType", target.createdTransactionType)
        .text("createdActorType", target.createdActorType)
        .integer("createdNo", target.createdNo)
        .text("createdDt", target.createdDt)
        .text("changedData", target.changedData);
    // Leaves only this lambda; the row's own fields are already read and stay. orderData is not
    // touched, so it holds whatever it held before the call.
    if (target.changedData.isEmpty()) return;
    // changedData carries a whole order as JSON inside a text field, so it is parsed a second time
    // and read like a single order, display texts and privacy rule included. A text that yields no
    // object leaves orderData unchanged.
    const JsonObject order = jParse(target.changedData.toUtf8()).toObject();
    if (order) proc_GetOrderDetailDto(order, target.orderData);
  });
}

void proc_GetOrderDelay(const JsonObject& object, TOrderDelayDto& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderDelay", TErrorPolicy::Silent}, [&](TReader& r) {
    r.integer("no", target.no)
        .integer("shopNo", target.shopNo)
        .text("saleNo", target.saleNo)
        .text("pickupDelayDt", target.pickupDelayDt)
        .text("readyPickupDelayDt", target.readyPickupDelayDt)
        .text("delayReasonCode", target.delayReasonCode);
  });
}

void proc_GetOrderPrice(const JsonObject& object, TOrderPriceDto& target) {
  proc_Read(object, {orderUnit, "proc_GetOrderPrice", TErrorPolicy::LogNote}, [&](TReader& r) {
    r.text("pickupDelayDt", target.pickupDelayDt)
        .text("distanceKind", target.distanceKind)
        .integer("distance", target.distance)
        .amount("deliveryFee", target.deliveryFee)
        .amount("countFee", target.countFee);
    // The fee parts sit in the same flat object as the quote, so they are read with the same
    // reader and under the same error policy.
    readFeeParts(r, target);
  });
}

// ---------------------------------------------------------------------------
// Requests

namespace {

// The two codes are not interchangeable. A single change demands and sends a rider only for "CO",
// while the batch takes only "DA" forms: a "CO" form is dropped from a batch, and a "DA" sent as a
// single change goes out without its staffNo.
constexpr const char* dispatchStatus = "CO";
constexpr const char* multiDispatchStatus = "DA";

QString shopMissing() { return QString::fromUtf8(missingInfoTight) + QStringLiteral("(매장번호)"); }

// The order fields of the entry and edit forms from pickupName to items,
// each always sent but distanceKind (when set); phones enciphered; an item
// only with a name and a quantity other than 0.
void addOrderEntry(TBody& body, const TOrderEntryParams& f) {
  // Relies on the caller having set the body's default to TSend::Always, as the entry and the edit
  // both do. Without that, sending an empty field would be left to the body's own default.
  body.text("pickupName", f.pickupName)
      .personal("pickupTelNo", f.pickupTelNo)
      .text("pickupAddress", f.pickupAddress)
      .text("pickupAddressBunji", f.pickupAddressBunji)
      .text("pickupAddressDetail", f.pickupAddressDetail)
      .text("pickupAddressStreet", f.pickupAddressStreet)
      .text("pickupAddressBuilding", f.pickupAddressBuilding)
      .amount("pickupLng", f.pickupLng)
      .amount("pickupLat", f.pickupLat)
      .text("deliveryName", f.deliveryName)
      .personal("deliveryTelNo", f.deliveryTelNo)
      .text("deliveryAddress", f.deliveryAddress)
      .text("deliveryAddressBunji", f.deliveryAddressBunji)
      .text("deliveryAddressDetail", f.deliveryAddressDetail)
      .text("deliveryAddressStreet", f.deliveryAddressStreet)
      .text("deliveryAddressBuilding", f.deliveryAddressBuilding)
      .amount("deliveryLng", f.deliveryLng)
      .amount("deliveryLat", f.deliveryLat)
      .text("customerMemo", f.customerMemo)
      .text("shopMemo", f.shopMemo)
      .text("distanceKind", f.distanceKind, TSend::WhenSet)
      .integer("distance", f.distance)
      .amount("amount", f.amount)
      .amount("taxFree", f.taxFree)
      .amount("manualFee", f.manualFee)
      .strings("requestPaymentCodes", f.requestPaymentCodes)
      .objects("items", f.items, [](TBody& line, const TOrderItemDto& item) {
        // Returning false leaves the line out of the array, so of three items with quantities 1, 0
        // and 2 two are sent. A negative quantity passes this test.
        if (item.name.isEmpty() || item.ea == 0) return false;
        line.integer("no", item.no)
            .text("name", item.name)
            .integer("ea", item.ea)
            .amount("price", item.price)
            .text("options", item.strOptions);
        return true;
      });
}

// Used both for the check before a batch and for the filter while filling it. Sharing the test
// ensures that a batch that passes the check has at least one element to send.
bool isMultiDispatch(const TOrderChangeForm& form) {
  return form.no != 0 && form.processStatusCode == QLatin1String(multiDispatchStatus) && form.staffNo != 0;
}

}  // namespace

void proc_GetRestOrderPrice(TOrderPriceRequest request, TOrderPriceResponse& response) {
  const TOrderPriceForm& f = request.body;
  if (f.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("ORDER_PRICE_RESPONSE"), shopMissing());
  // Both lambdas hold references to this call's request and response, so they may run only while
  // the call is active. The same holds for the other requests below.
  proc_Post({orderUnit, "proc_GetRestOrderPrice", TErrorPolicy::LogNote}, QStringLiteral("ORDER_PRICE_REQUEST"),
            [&](TBody& body) {
              body.integer("shopNo", f.shopNo, TSend::Always)
                  .pair("pickupLng", f.pickupLng, "pickupLat", f.pickupLat)
                  .text("pickupRequestDt", f.pickupRequestDt, TSend::Always)
                  .amount("deliveryLng", f.deliveryLng, TSend::Always)
                  .amount("deliveryLat", f.deliveryLat, TSend::Always)
                  .amount("amount", f.amount, TSend::Always)
                  .amount("manualFee", f.manualFee, sendWhen(f.manualFee != 0))  // a discount too
                  .text("distanceKind", f.distanceKind)
                  .integer("distance", f.distance, TSend::Always);
            },
            response.header, [&](const JsonObject& body) { proc_GetOrderPrice(body, response.body); });
}

namespace {

void postOrderSearch(const TOrderSearchRequest& request, TOrderSearchResponse& response, TOrderTexts texts) {
  if (request.header.serviceCode.isEmpty()) return proc_Refuse(response.header, QString::fromUtf8(missingInfo));
  // Wraps the reading so that it has the two-argument form of an element reader while still
  // carrying `texts`.
  auto readOrder = [texts](const JsonObject& object, TOrderSummaryDto& order) { readOrderSummary(object, order, texts); };
  const TOrderSearchParams& p = request.body;
  proc_PostKeyedList({orderUnit, "proc_GetRestOrderSearch", TErrorPolicy::LogNote}, request.header.serviceCode, "no",
                [&](TBody& body) {
                  // The two dates are sent even when the caller left them empty; the offsets of 0
                  // and 24 hours then make them the start and the end of one business day. The
                  // other filters are left to the body's default sending.
                  body.page(p.page, TPage::NegativeAsZero)
                      .size(p.size, TSize::zeroAs(1000))
                      .text("order", p.order)
                      .text("direction", p.direction)
                      .text("searchFromDt", func_DayStartDt(p.searchFromDt, 0), TSend::Always)
                      .text("searchToDt", func_DayStartDt(p.searchToDt, 24), TSend::Always)
                      .strings("processStatusCodes", p.processStatusCodes)
                      .strings("completeStatusCodes", p.completeStatusCodes)
                      .strings("partnerCodes", p.partnerCodes)
                      .integer("quarterNo", p.quarterNo)
                      .integer("branchNo", p.branchNo)
                      .integer("companyNo", p.companyNo)
                      .integer("shopNo", p.shopNo)
                      .text("saleNo", p.saleNo)
                      .integer("staffCompanyNo", p.staffCompanyNo)
                      .integer("staffNo", p.staffNo)
                      .integer("assignStaffNo", p.assignStaffNo)
                      .text("shopName", p.shopName)
                      .integer("shopGroupNo", p.shopGroupNo)
                      .integer("staffGroupNo", p.staffGroupNo)
                      .flag("shareYn", p.shareYn);
                },
                response.header, response.body, readOrder);
}

}  // namespace

void proc_GetRestOrderSearch(TOrderSearchRequest request, TOrderSearchResponse& response) {
  postOrderSearch(request, response, TOrderTexts::Shown);
}

// Shares everything with the search above except the display texts, its name in error reports
// included: a failure here is logged as proc_GetRestOrderSearch.
void proc_GetRestOrderSearchForCache(TOrderSearchRequest request, TOrderSearchResponse& response) {
  postOrderSearch(request, response, TOrderTexts::None);
}

void proc_SaveRestOrderRequest(TOrderRequestRequest request, TOrderRequestResponse& response) {
  const TOrderRequestFormParams& f = request.body;
  if (f.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("ORDER_REQUEST_RESPONSE"), shopMissing());
  proc_Post({orderUnit, "proc_SaveRestOrderRequest", TErrorPolicy::LogNote}, QStringLiteral("ORDER_REQUEST_REQUEST"),
            [&](TBody& body) {
              // Has to stand before the first field, since it sets how the fields added after it
              // are sent. The shared entry fields below depend on it too.
              body.setDefaultSend(TSend::Always);
              body.integer("shopNo", f.shopNo)
                  .text("saleNo", f.saleNo)
                  .text("pickupRequestDt", f.pickupRequestDt)
                  .flag("shareYn", f.shareYn)
                  .text("kindCode", f.kindCode);
              addOrderEntry(body, f);
            },
            response.header, [&](const JsonObject& body) { proc_GetOrderDetailDto(body, response.body); });
}

void proc_SaveRestOrderEdit(TOrderEditRequest request, TOrderEditResponse& response) {
  const TOrderEditFormParams& f = request.body;
  if (f.no == 0)
    return proc_Refuse(response.header, QStringLiteral("ORDER_EDIT_RESPONSE"), shopMissing());
  proc_Post({orderUnit, "proc_SaveRestOrderEdit", TErrorPolicy::LogNote}, QStringLiteral("ORDER_EDIT_REQUEST"),
            [&](TBody& body) {
              // An edit has to send emptied fields as well; if they were left out, the server
              // would have no sign that the user had cleared, say, a memo.
              body.setDefaultSend(TSend::Always);
              body.integer("no", f.no).flag("shareYn", f.shareYn);
              addOrderEntry(body, f);
            },
            response.header, [&](const JsonObject& body) { proc_GetOrderDetailDto(body, response.body); });
}

void proc_GetRestOrderInfo(TOrderInfoRequest request, TOrderInfoResponse& response) {
  const TOrderFormParams& f = request.body;
  // Either number is enough. shopNo is not checked here, though it is added to the request beside
  // saleNo.
  if (f.no == 0 && f.saleNo.isEmpty())
    return proc_Refuse(response.header,
                       QString::fromUtf8(missingInfoTight) + QStringLiteral("(주문번호 or 매장주문번호)"));
  static const QString archived = QStringLiteral("VIEW_ORDER_INFO_REQUEST");
  // Only the archive code is taken over from the caller. Any other value, empty or misspelt,
  // becomes the ordinary request and is not refused.
  const QString serviceCode =
      request.header.serviceCode == archived ? archived : QStringLiteral("ORDER_INFO_REQUEST");
  proc_Post({orderUnit, "proc_GetRestOrderInfo", TErrorPolicy::LogNote}, serviceCode,
            [&](TBody& body) { body.integer("no", f.no).integer("shopNo", f.shopNo).text("saleNo", f.saleNo); },
            response.header, [&](const JsonObject& body) { proc_GetOrderDetailDto(body, response.body); });
}

void proc_GetRestOrderTransaction(TSearchOrderTransactionDto request, TOrderTransactionResponse& response) {
  // Returns without touching the response, so its header says nothing about this call; callers
  // should not take an old or blank header for an answer.
  if (request.no == 0) return;
  proc_Post({orderUnit, "proc_GetRestOrderTransaction", TErrorPolicy::LogNote},
            QStringLiteral("ORDER_TRANSACTION_LIST_REQUEST"),
            [&](TBody& body) { body.integer("no", request.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetOrderTransaction); });
}

void proc_SaveRestOrderChange(TOrderChangeRequest request, TOrderChangeResponse& response) {
  const TOrderChangeForm& f = request.body;
  // The rider is demanded and sent only for this status. With any other status a staffNo in the
  // form is silently left out.
  const bool dispatch = f.processStatusCode == QLatin1String(dispatchStatus);
  // Each of these cases returns without a message and with the response as the caller passed it,
  // unlike the batch, which fills in a refusal.
  if (request.header.serviceCode != QLatin1String("ORDER_CHANGE_REQUEST") || f.no == 0 ||
      f.processStatusCode.isEmpty() || (dispatch && f.staffNo == 0))
    return;
  proc_Post({orderUnit, "proc_SaveRestOrderChange"}, request.header.serviceCode,
            [&](TBody& body) {
              body.integer("no", f.no, TSend::Always)
                  .text("processStatusCode", f.processStatusCode, TSend::Always)
                  .integer("staffNo", f.staffNo, sendWhen(dispatch && f.staffNo >= 1))
                  .text("reserved", f.reserved);
            },
            response.header, [&](const JsonObject& body) { proc_GetOrderChange(body, response.body); });
}

void proc_SaveRestOrderChangeBatch(TOrderChangeBatchRequest request, TOrderChangeBatchResponse& response) {
  const QList<TOrderChangeForm>& forms = request.body.forms;
  // none_of is also true for an empty list, so a batch without forms is refused in the same way as
  // one without a usable dispatch.
  if (std::none_of(forms.begin(), forms.end(), isMultiDispatch))
    return proc_Refuse(response.header, QStringLiteral("ERROR_RESPONSE"), QStringLiteral("배차주문이 없습니다."));
  proc_Post({orderUnit, "proc_SaveRestOrderChangeBatch"}, QStringLiteral("ORDER_CHANGE_BATCH_REQUEST"),
            [&](TBody& body) {
              body.objects("forms", forms, [](TBody& form, const TOrderChangeForm& f) {
                // Forms that do not qualify are dropped without notice, so the answer may list
                // fewer orders than the caller gave; match results by order number, not by
                // position.
                if (!isMultiDispatch(f)) return false;
                form.integer("no", f.no, TSend::Always)
                    .text("processStatusCode", f.processStatusCode, TSend::Always)
                    .integer("staffNo", f.staffNo, TSend::Always);
                return true;
              });
            },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetOrderChangeBatch); });
}

bool proc_SaveRestOrderDelayEdit(const TArgOfInteger& orderNos, qint32 delaySeconds, THeader& header) {
  return proc_Post({orderUnit, "proc_SaveRestOrderDelayEdit"}, QStringLiteral("ORDER_DELAY_EDIT_REQUEST"),
                   [&](TBody& body) {
                     // This element lambda returns nothing and so drops nothing: every number goes
                     // out as given, a repeated one twice, all with the same delay.
                     body.objects(
                         "orders", orderNos,
                         [&](TBody& order, qint32 no) {
                           order.integer("no", no, TSend::Always).integer("delaySeconds", delaySeconds, TSend::Always);
                         },
                         TSend::Always);
                   },
                   header);
}

}  // namespace OrderService
