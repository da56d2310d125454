#include "services/OrderService.h"

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "net/RestSender.h"
#include "services/ServiceFrameReader.h"
#include "services/ShopService.h"

using namespace ServiceFrame;
using namespace ApiUtils;

namespace OrderService {

namespace {

constexpr const char* unit = "OrderService";

enum class TDistanceKind { Skip, Read };

// The parts of the fee from amountFee to manualFee, without amountCountFee
// (an order and a fee quote).
template <class T>
void readFeeParts(TReader& r, T& o) {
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

// The scalar fields of an order in record order (all but distanceKind when
// skipped, and amountCountFee), the four phones deciphered.
void readOrderFields(TReader& r, TOrderSummaryDto& o, TDistanceKind distanceKind) {
  r.integer("no", o.no)
      .integer("quarterNo", o.quarterNo)
      .integer("branchNo", o.branchNo)
      .integer("companyNo", o.companyNo)
      .text("companyName", o.companyName)
      .integer("shopNo", o.shopNo)
      .text("shopName", o.shopName)
      .text("shopManageTypeCode", o.shopManageTypeCode)
      .integer("shopGroupNo", o.shopGroupNo)
      .text("saleNo", o.saleNo)
      .boolean("testYn", o.testYn)
      .boolean("shareYn", o.shareYn)
      .text("kindCode", o.kindCode)
      .text("partnerCode", o.partnerCode)
      .text("appCode", o.appCode)
      .amount("partnerDeliveryFee", o.partnerDeliveryFee)
      .text("requestDt", o.requestDt)
      .text("pickupName", o.pickupName)
      .personal("pickupTelNo", o.pickupTelNo)
      .personal("pickupAnsimNo", o.pickupAnsimNo)
      .text("pickupAddress", o.pickupAddress)
      .text("pickupAddressBunji", o.pickupAddressBunji)
      .text("pickupAddressDetail", o.pickupAddressDetail)
      .text("pickupAddressStreet", o.pickupAddressStreet)
      .text("pickupAddressBuilding", o.pickupAddressBuilding)
      .amount("pickupLng", o.pickupLng)
      .amount("pickupLat", o.pickupLat)
      .text("pickupRequestDt", o.pickupRequestDt)
      .text("pickupDelayPreDt", o.pickupDelayPreDt)
      .text("pickupDelayDt", o.pickupDelayDt)
      .text("pickupCompleteDt", o.pickupCompleteDt)
      .text("deliveryName", o.deliveryName)
      .personal("deliveryTelNo", o.deliveryTelNo)
      .personal("deliveryAnsimNo", o.deliveryAnsimNo)
      .text("deliveryAddress", o.deliveryAddress)
      .text("deliveryAddressBunji", o.deliveryAddressBunji)
      .text("deliveryAddressDetail", o.deliveryAddressDetail)
      .text("deliveryAddressStreet", o.deliveryAddressStreet)
      .text("deliveryAddressBuilding", o.deliveryAddressBuilding)
      .amount("deliveryLng", o.deliveryLng)
      .amount("deliveryLat", o.deliveryLat)
      .text("deliveryRequestDt", o.deliveryRequestDt)
      .text("deliveryCompleteDt", o.deliveryCompleteDt);
  if (distanceKind == TDistanceKind::Read) r.text("distanceKind", o.distanceKind);
  r.integer("distance", o.distance)
      .amount("amount", o.amount)
      .amount("taxFree", o.taxFree)
      .amount("deliveryFee", o.deliveryFee)
      .amount("deliveryNetFee", o.deliveryNetFee)
      .amount("countFee", o.countFee)
      .strings("requestPaymentCodes", o.requestPaymentCodes)
      .strings("completePaymentCodes", o.completePaymentCodes)
      .text("feeTypeCode", o.feeTypeCode)
      .text("amountTypeCode", o.amountTypeCode)
      .text("paymentCashTypeCode", o.paymentCashTypeCode)
      .text("assignTypeCode", o.assignTypeCode)
      .text("assignExpiredDt", o.assignExpiredDt)
      .integer("staffCompanyNo", o.staffCompanyNo)
      .integer("staffNo", o.staffNo)
      .text("staffName", o.staffName)
      .text("staffCellNo", o.staffCellNo)
      .integer("staffGroupNo", o.staffGroupNo)
      .text("shopMemo", o.shopMemo)
      .text("customerMemo", o.customerMemo)
      .text("completeStatusCode", o.completeStatusCode)
      .text("processPreStatusCode", o.processPreStatusCode)
      .text("processStatusCode", o.processStatusCode)
      .text("cookStatusCode", o.cookStatusCode)
      .boolean("couponRecovery", o.couponRecovery)
      .boolean("manualRecovery", o.manualRecovery)
      .amount("totalPrice", o.totalPrice)
      .amount("advancePrice", o.advancePrice)
      .amount("cardPrice", o.cardPrice)
      .amount("cashPrice", o.cashPrice)
      .amount("couponPrice", o.couponPrice);
  readFeeParts(r, o);
}

// Items, card logs and the shop's store codes.
void readOrderParts(TReader& r, TOrderSummaryDto& o) {
  r.list("items", o.items, proc_GetOrderItem)
      .list("cardLogs", o.cardLogs, proc_GetCardLog)
      .object("shopInfo", o.shopInfo, ShopService::proc_GetOrderSummaryShop);
}

// A payment tag as the grids draw it.
QString tag(const char* colour, const char* label) {
  return QStringLiteral("<font bgcolor=\"") + QLatin1String(colour) + QStringLiteral("\" size=\"11\">") +
         QString::fromUtf8(label) + QStringLiteral("</font>.");
}

qint64 wholeHoursToNow(const QString& dateTime) {
  const qint64 seconds = func_SafeStrToDateTime(dateTime).secsTo(Clock::now());
  return (seconds < 0 ? -seconds : seconds) / 3600;
}

}  // namespace

// ---------------------------------------------------------------------------
// Display texts

QString func_OrderPaymentTags(const TArgOfString& codes) {
  QString tags;
  if (func_ArgOfStringHas(codes, QStringLiteral("C"))) tags += tag("#ae9ef2", "카");
  if (func_ArgOfStringHas(codes, QStringLiteral("A"))) tags += tag("#4887dc", "선");
  if (func_ArgOfStringHas(codes, QStringLiteral("T"))) tags += tag("#d3d3d3", "현");
  if (func_ArgOfStringHas(codes, QStringLiteral("N"))) tags += tag("#ea5135", "쿠");
  return tags;
}

QString func_OrderKindTag(const QString& kindCode) {
  if (kindCode == QLatin1String("Q")) return tag("#37bc9b", "퀵");
  if (kindCode == QLatin1String("J")) return tag("#3bafda", "심");
  return QString();
}

QString func_OrderPickupNameText(const QString& paymentTags, const QString& kindTag, const QString& pickupName,
                                 const QString& shopName) {
  const QString& name = pickupName.isEmpty() ? shopName : pickupName;
  return QStringLiteral("<p align=\"top\">") + paymentTags + kindTag + name.toHtmlEscaped() + QStringLiteral("</p>");
}

QString func_OrderAddressText(const QString& address, const QString& bunji, const QString& street,
                              const QString& building, const QString& detail) {
  QString text = CommonUtils::trimText(func_ShortAddress(address)) + u' ' + bunji;
  if (!street.isEmpty() && !building.isEmpty()) text += u'(' + street + u' ' + building + u')';
  return CommonUtils::trimText(text) + u' ' + detail;
}

void proc_SetOrderViewTexts(TOrderSummaryDto& o) {
  o.viewPickupAddress = func_OrderAddressText(o.pickupAddress, o.pickupAddressBunji, o.pickupAddressStreet,
                                              o.pickupAddressBuilding, o.pickupAddressDetail);
  o.viewDeliveryAddress = func_OrderAddressText(o.deliveryAddress, o.deliveryAddressBunji, o.deliveryAddressStreet,
                                                o.deliveryAddressBuilding, o.deliveryAddressDetail);
  o.viewRequestPaymentCodes = func_OrderPaymentTags(o.requestPaymentCodes);
  o.viewKindCode = func_OrderKindTag(o.kindCode);
  o.viewPickupName = func_OrderPickupNameText(o.viewRequestPaymentCodes, o.viewKindCode, o.pickupName, o.shopName);
  o.viewDeliveryName = o.deliveryName;
}

void proc_SetOrderCompletePayment(TOrderSummaryDto& o) {
  if (o.completeStatusCode == QLatin1String("Y") && o.completePaymentCodes.isEmpty())
    o.completePaymentCodes = o.requestPaymentCodes;
}

bool func_OrderPrivacyExpired(const TOrderSummaryDto& o) {
  if (o.appCode != QLatin1String("B")) return false;
  if (o.completeStatusCode == QLatin1String("Y")) return wholeHoursToNow(o.deliveryCompleteDt) > 2;
  if (o.completeStatusCode == QLatin1String("N")) return wholeHoursToNow(o.requestDt) > 2;
  return false;
}

void proc_ApplyOrderPrivacy(TOrderSummaryDto& o) {
  if (!func_OrderPrivacyExpired(o)) return;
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

void proc_GetOrderSummary(const JsonObject& object, TOrderSummaryDto& target) {
  proc_Read(object, {unit, "proc_GetOrderSummary"}, [&](TReader& r) {
    readOrderFields(r, target, TDistanceKind::Skip);
    proc_SetOrderCompletePayment(target);
    proc_SetOrderViewTexts(target);
    proc_ApplyOrderPrivacy(target);
    readOrderParts(r, target);
  });
}

void proc_GetOrderDetailDto(const JsonObject& object, TOrderDetailDto& target) {
  proc_Read(object, {unit, "proc_GetOrderDetailDto", TErrorPolicy::Silent}, [&](TReader& r) {
    readOrderFields(r, target, TDistanceKind::Read);
    proc_SetOrderViewTexts(target);
    proc_ApplyOrderPrivacy(target);
    readOrderParts(r, target);
  });
}

void proc_GetOrderChange(const JsonObject& object, TOrderChangeDto& target) {
  proc_Read(object, {unit, "proc_GetOrderChange"}, [&](TReader& r) {
    readOrderFields(r, target, TDistanceKind::Read);
    proc_SetOrderCompletePayment(target);
    proc_SetOrderViewTexts(target);
    readOrderParts(r, target);
    r.text("reserved", target.reserved);
  });
}

void proc_GetOrderChangeBatch(const JsonObject& object, TOrderChangeBatch& target) {
  proc_Read(object, {unit, "proc_GetOrderChangeBatch"}, [&](TReader& r) {
    r.object("header", target.header, proc_GetHeader).object("data", target.data, proc_GetOrderChange);
  });
}

void proc_GetOrderItem(const JsonObject& object, TOrderItemDto& target) {
  proc_Read(object, {unit, "proc_GetOrderItem"}, [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name).integer("ea", target.ea).amount("price", target.price);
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
  if (optionsText.size() <= 10) return;
  func_Guard({unit, "proc_GetOrderItemOptions"}, [&] {
    const JsonArray array = jParse(optionsText).toArray();
    if (!array) throw TJsonError("options are not a JSON array");
    target.clear();
    target.resize(array.count());
    for (int i = 0; i < array.count(); ++i) proc_GetOrderItemOption(array.objectAt(i), target[i]);
  });
}

void proc_GetOrderItemOption(const JsonObject& object, TOrderItemOptionDto& target) {
  proc_Read(object, {unit, "proc_GetOrderItemOption"}, [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name).integer("ea", target.ea).amount("price", target.price);
    target.totalPrice = target.ea * target.price;
  });
}

void proc_GetCardLog(const JsonObject& object, TCardLogDto& target) {
  proc_Read(object, {unit, "proc_GetCardLog", TErrorPolicy::Silent}, [&](TReader& r) {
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
  proc_Read(object, {unit, "proc_GetOrderTransaction", TErrorPolicy::LogNote}, [&](TReader& r) {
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
    if (target.changedData.isEmpty()) return;
    const JsonObject order = jParse(target.changedData.toUtf8()).toObject();
    if (order) proc_GetOrderDetailDto(order, target.orderData);
  });
}

void proc_GetOrderDelay(const JsonObject& object, TOrderDelayDto& target) {
  proc_Read(object, {unit, "proc_GetOrderDelay", TErrorPolicy::Silent}, [&](TReader& r) {
    r.integer("no", target.no)
        .integer("shopNo", target.shopNo)
        .text("saleNo", target.saleNo)
        .text("pickupDelayDt", target.pickupDelayDt)
        .text("readyPickupDelayDt", target.readyPickupDelayDt)
        .text("delayReasonCode", target.delayReasonCode);
  });
}

void proc_GetOrderPrice(const JsonObject& object, TOrderPriceDto& target) {
  proc_Read(object, {unit, "proc_GetOrderPrice", TErrorPolicy::LogNote}, [&](TReader& r) {
    r.text("pickupDelayDt", target.pickupDelayDt)
        .text("distanceKind", target.distanceKind)
        .integer("distance", target.distance)
        .amount("deliveryFee", target.deliveryFee)
        .amount("countFee", target.countFee);
    readFeeParts(r, target);
  });
}

}  // namespace OrderService
