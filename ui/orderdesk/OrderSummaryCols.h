#pragma once
// The column indices of an order grid (the board, a rider's orders): one
// member per column key, -1 while the grid has no column of that key. Every
// cell of an order row is read and written through it.

#include <span>

#include "widgets/ColumnGridLayout.h"

struct OrderSummaryShopCols {
  int vanSStoreCode = -1;
  int vanKStoreCode = -1;
  int vanIStoreCode = -1;
  int vanCStoreCode = -1;
  int vanNStoreCode = -1;

  bool operator==(const OrderSummaryShopCols&) const = default;
};

struct TOrderSummaryCols {
  int checkbox = -1;
  int no = -1;
  int quarterNo = -1;
  int branchNo = -1;
  int companyNo = -1;
  int companyName = -1;
  int shopNo = -1;
  int shopName = -1;
  int shopGroupNo = -1;
  int shopManageTypeCode = -1;
  int saleNo = -1;
  int testYn = -1;
  int shareYn = -1;
  int kindCode = -1;
  int partnerCode = -1;
  int appCode = -1;
  int partnerDeliveryFee = -1;
  int requestDt = -1;
  int pickupName = -1;
  int pickupTelNo = -1;
  int pickupAnsimNo = -1;
  int pickupAddress = -1;
  int pickupAddressBunji = -1;
  int pickupAddressDetail = -1;
  int pickupAddressStreet = -1;
  int pickupAddressBuilding = -1;
  int pickupLng = -1;
  int pickupLat = -1;
  int pickupRequestDt = -1;
  int pickupDelayPreDt = -1;
  int pickupDelayDt = -1;
  int pickupCompleteDt = -1;
  int deliveryName = -1;
  int deliveryTelNo = -1;
  int deliveryAnsimNo = -1;
  int deliveryAddress = -1;
  int deliveryAddressBunji = -1;
  int deliveryAddressDetail = -1;
  int deliveryAddressStreet = -1;
  int deliveryAddressBuilding = -1;
  int deliveryLng = -1;
  int deliveryLat = -1;
  int deliveryRequestDt = -1;
  int deliveryCompleteDt = -1;
  int distance = -1;
  int amount = -1;
  int deliveryNetFee = -1;
  int deliveryFee = -1;
  int countFee = -1;
  int amountFee = -1;
  int amountCountFee = -1;
  int manageCallFee = -1;
  int distanceFee = -1;
  int companyRegionFee = -1;
  int shopRegionFee = -1;
  int saturdayFee = -1;
  int sundayFee = -1;
  int holidayFee = -1;
  int rainFee = -1;
  int snowFee = -1;
  int nightFee = -1;
  int busyTimeFee = -1;
  int bundleFee = -1;
  int freeTimeFee = -1;
  int manualFee = -1;
  int requestPaymentCodes = -1;
  int completePaymentCodes = -1;
  int feeTypeCode = -1;
  int amountTypeCode = -1;
  int paymentCashTypeCode = -1;
  int assignTypeCode = -1;
  int assignExpiredDt = -1;
  int shopMemo = -1;
  int customerMemo = -1;
  int staffCompanyNo = -1;
  int staffNo = -1;
  int staffCellNo = -1;
  int staffName = -1;
  int staffGroupNo = -1;
  int completeStatusCode = -1;
  int processPreStatusCode = -1;
  int processStatusCode = -1;
  int cookStatusCode = -1;
  int couponRecovery = -1;
  int manualRecovery = -1;
  int totalPrice = -1;
  int advancePrice = -1;
  int cardPrice = -1;
  int cashPrice = -1;
  int couponPrice = -1;
  int viewRequestPaymentCodes = -1;
  int viewCompletePaymentCodes = -1;
  int viewCookStatusCode = -1;
  int viewAssignName = -1;
  int viewStatusCode = -1;
  int viewMinutes = -1;
  int viewRequestMinutes = -1;
  int viewPickupTime = -1;
  int viewAssignExpiredTime = -1;
  int viewPickupCompleteTime = -1;
  int viewDeliveyCompleteTime = -1;
  int viewDeliveryRequestTime = -1;
  int viewPickupName = -1;
  int viewPickupAddress = -1;
  int viewDeliveryAddress = -1;
  int viewDeliveryName = -1;
  OrderSummaryShopCols shopInfo;  // never mapped or filled

  bool operator==(const TOrderSummaryCols&) const = default;
};

// The column keys of the record in its order (shopInfo left out); the key is
// the member's name.
std::span<const TColumnField<TOrderSummaryCols>> func_OrderSummaryColFields();

// Every member to -1, then each key to the index of the grid column of that
// name.
void proc_BindOrderSummaryCols(const ColumnGrid& grid, TOrderSummaryCols& cols);
// Every column but the two the console writes markup into (the pickup name
// with its badges, the rider with his mark) shows its text as written.
void proc_SetOrderPlainCols(ColumnGrid& grid, const TOrderSummaryCols& cols);
