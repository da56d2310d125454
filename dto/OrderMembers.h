#pragma once
// The cached members of an order (TOrderSummaryDto), in the cache's order:
// the one place a member is added (with its column in the schema and, where
// a grid shows it, in the default layouts). See dto/RecordMembers.h.

#include "dto/RecordMembers.h"

// clang-format off
#define TARSEL_ORDER_MEMBERS(M) \
  M(no, Int, Cell) \
  M(quarterNo, Int, Cell) \
  M(branchNo, Int, Cell) \
  M(companyNo, Int, Cell) \
  M(companyName, Text, Cell) \
  M(shopNo, Int, Cell) \
  M(shopName, Text, Cell) \
  M(shopManageTypeCode, Text, Cell) \
  M(shopGroupNo, Int, Cell) \
  M(saleNo, Text, Cell) \
  M(testYn, Flag, Cell) \
  M(shareYn, Flag, Cell) \
  M(kindCode, Text, Cell) \
  M(partnerCode, Text, Cell) \
  M(appCode, Text, Cell) \
  M(partnerDeliveryFee, Money, Cell) \
  M(requestDt, Text, Cell) \
  M(pickupName, Text, Cell) \
  M(pickupTelNo, Phone, Cell) \
  M(pickupAnsimNo, Phone, Cell) \
  M(pickupAddress, Text, Cell) \
  M(pickupAddressBunji, Text, Cell) \
  M(pickupAddressDetail, Text, Cell) \
  M(pickupAddressStreet, Text, Cell) \
  M(pickupAddressBuilding, Text, Cell) \
  M(pickupLng, Decimal, Cell) \
  M(pickupLat, Decimal, Cell) \
  M(pickupRequestDt, Text, Cell) \
  M(pickupDelayPreDt, Text, Cell) \
  M(pickupDelayDt, Text, Cell) \
  M(pickupCompleteDt, Text, Cell) \
  M(assignExpiredDt, Text, Rider) \
  M(deliveryName, Text, Cell) \
  M(deliveryTelNo, Phone, Cell) \
  M(deliveryAnsimNo, Phone, Cell) \
  M(deliveryAddress, Text, Cell) \
  M(deliveryAddressBunji, Text, Cell) \
  M(deliveryAddressDetail, Text, Cell) \
  M(deliveryAddressStreet, Text, Cell) \
  M(deliveryAddressBuilding, Text, Cell) \
  M(deliveryLng, Decimal, Cell) \
  M(deliveryLat, Decimal, Cell) \
  M(deliveryRequestDt, Text, Cell) \
  M(deliveryCompleteDt, Text, Cell) \
  M(distance, Distance, Cell) \
  M(amount, Decimal, Cell) \
  M(taxFree, Money, NoCell) \
  M(requestPaymentCodes, Codes, Cell) \
  M(completePaymentCodes, Codes, Cell) \
  M(feeTypeCode, Text, Cell) \
  M(amountTypeCode, Text, Cell) \
  M(paymentCashTypeCode, Text, Cell) \
  M(assignTypeCode, Text, Cell) \
  M(staffCompanyNo, Int, Rider) \
  M(staffNo, Int, Rider) \
  M(staffName, Text, Rider) \
  M(staffCellNo, Text, Rider) \
  M(staffGroupNo, Int, Rider) \
  M(shopMemo, Text, Cell) \
  M(customerMemo, Text, Cell) \
  M(completeStatusCode, Text, Cell) \
  M(processPreStatusCode, Text, Cell) \
  M(processStatusCode, Text, Cell) \
  M(cookStatusCode, Text, Cell) \
  M(couponRecovery, Flag, Cell) \
  M(manualRecovery, Flag, Cell) \
  M(totalPrice, Money, Cell) \
  M(advancePrice, Money, Cell) \
  M(cardPrice, Money, Cell) \
  M(cashPrice, Money, Cell) \
  M(couponPrice, Money, Cell) \
  M(amountFee, Money, Cell) \
  M(manageCallFee, Money, Cell) \
  M(amountCountFee, Money, NotRead) \
  M(distanceFee, Money, Cell) \
  M(companyRegionFee, Money, Cell) \
  M(shopRegionFee, Money, Cell) \
  M(saturdayFee, Money, Cell) \
  M(sundayFee, Money, Cell) \
  M(holidayFee, Money, Cell) \
  M(rainFee, Money, Cell) \
  M(snowFee, Money, Cell) \
  M(nightFee, Money, Cell) \
  M(busyTimeFee, Money, Cell) \
  M(bundleFee, Money, Cell) \
  M(freeTimeFee, Money, Cell) \
  M(manualFee, Money, Cell) \
  M(deliveryFee, Money, Cell) \
  M(deliveryNetFee, Money, Cell) \
  M(countFee, Money, Cell)
// clang-format on
