#pragma once
// The cached members of an order (TOrderSummaryDto), in the cache's order:
// the one place a member is added (with its column in the schema and, where
// a grid shows it, in the default layouts). See dto/RecordMembers.h.

#include "dto/RecordMembers.h"

// clang-format off
#define TARSEL_ORDER_MEMBERS(M) \
  M(no, Int, Cell, NotNull) \
  M(quarterNo, Int, Cell, Zero) \
  M(branchNo, Int, Cell, Zero) \
  M(companyNo, Int, Cell, NotNull) \
  M(companyName, Text, Cell, NotNull) \
  M(shopNo, Int, Cell, NotNull) \
  M(shopName, Text, Cell, NotNull) \
  M(shopManageTypeCode, Text, Cell, Null) \
  M(shopGroupNo, Int, Cell, Null) \
  M(saleNo, Text, Cell, NotNull) \
  M(testYn, Flag, Cell, NotNull) \
  M(shareYn, Flag, Cell, NotNull) \
  M(kindCode, Text, Cell, Null) \
  M(partnerCode, Text, Cell, NotNull) \
  M(appCode, Text, Cell, Null) \
  M(partnerDeliveryFee, Money, Cell, NotNullZero) \
  M(requestDt, Text, Cell, NotNull) \
  M(pickupName, Text, Cell, Null) \
  M(pickupTelNo, Phone, Cell, Null) \
  M(pickupAnsimNo, Phone, Cell, Null) \
  M(pickupAddress, Text, Cell, Null) \
  M(pickupAddressBunji, Text, Cell, Null) \
  M(pickupAddressDetail, Text, Cell, Null) \
  M(pickupAddressStreet, Text, Cell, Null) \
  M(pickupAddressBuilding, Text, Cell, Null) \
  M(pickupLng, Decimal, Cell, NotNull) \
  M(pickupLat, Decimal, Cell, NotNull) \
  M(pickupRequestDt, Text, Cell, NotNull) \
  M(pickupDelayPreDt, Text, Cell, NotNull) \
  M(pickupDelayDt, Text, Cell, NotNull) \
  M(pickupCompleteDt, Text, Cell, Null) \
  M(assignExpiredDt, Text, Rider, Null) \
  M(deliveryName, Text, Cell, Null) \
  M(deliveryTelNo, Phone, Cell, Null) \
  M(deliveryAnsimNo, Phone, Cell, Null) \
  M(deliveryAddress, Text, Cell, Null) \
  M(deliveryAddressBunji, Text, Cell, Null) \
  M(deliveryAddressDetail, Text, Cell, Null) \
  M(deliveryAddressStreet, Text, Cell, Null) \
  M(deliveryAddressBuilding, Text, Cell, Null) \
  M(deliveryLng, Decimal, Cell, Null) \
  M(deliveryLat, Decimal, Cell, Null) \
  M(deliveryRequestDt, Text, Cell, Null) \
  M(deliveryCompleteDt, Text, Cell, Null) \
  M(distance, Distance, Cell, NotNull) \
  M(amount, Decimal, Cell, NotNull) \
  M(taxFree, Money, NoCell, NotNullZero) \
  M(requestPaymentCodes, Codes, Cell, NotNull) \
  M(completePaymentCodes, Codes, Cell, Null) \
  M(feeTypeCode, Text, Cell, NotNull) \
  M(amountTypeCode, Text, Cell, Null) \
  M(paymentCashTypeCode, Text, Cell, Null) \
  M(assignTypeCode, Text, Cell, Null) \
  M(staffCompanyNo, Int, Rider, Null) \
  M(staffNo, Int, Rider, Null) \
  M(staffName, Text, Rider, Null) \
  M(staffCellNo, Text, Rider, Null) \
  M(staffGroupNo, Int, Rider, Null) \
  M(shopMemo, Text, Cell, Null) \
  M(customerMemo, Text, Cell, Null) \
  M(completeStatusCode, Text, Cell, NotNull) \
  M(processPreStatusCode, Text, Cell, Null) \
  M(processStatusCode, Text, Cell, NotNull) \
  M(cookStatusCode, Text, Cell, Null) \
  M(couponRecovery, Flag, Cell, Null) \
  M(manualRecovery, Flag, Cell, Null) \
  M(totalPrice, Money, Cell, NotNull) \
  M(advancePrice, Money, Cell, NotNullZero) \
  M(cardPrice, Money, Cell, NotNullZero) \
  M(cashPrice, Money, Cell, NotNullZero) \
  M(couponPrice, Money, Cell, NotNullZero) \
  M(amountFee, Money, Cell, NotNull) \
  M(manageCallFee, Money, Cell, NotNull) \
  M(amountCountFee, Money, NotRead, NotNull) \
  M(distanceFee, Money, Cell, NotNull) \
  M(companyRegionFee, Money, Cell, NotNull) \
  M(shopRegionFee, Money, Cell, NotNull) \
  M(saturdayFee, Money, Cell, NotNull) \
  M(sundayFee, Money, Cell, NotNull) \
  M(holidayFee, Money, Cell, NotNull) \
  M(rainFee, Money, Cell, NotNull) \
  M(snowFee, Money, Cell, NotNull) \
  M(nightFee, Money, Cell, NotNull) \
  M(busyTimeFee, Money, Cell, NotNull) \
  M(bundleFee, Money, Cell, NotNull) \
  M(freeTimeFee, Money, Cell, NotNull) \
  M(manualFee, Money, Cell, NotNull) \
  M(deliveryFee, Money, Cell, NotNull) \
  M(deliveryNetFee, Money, Cell, NotNull) \
  M(countFee, Money, Cell, NotNull)
// clang-format on
