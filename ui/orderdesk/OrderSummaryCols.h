#pragma once
// The column indices of an order grid (the board, a rider's orders): one
// member per column key, -1 while the grid has no column of that key; the
// order's declared members (dto/OrderMembers.h), then the check box and the
// display columns. Every cell of an order row is read and written through it.

#include <span>

#include "dto/OrderMembers.h"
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
  TARSEL_ORDER_MEMBERS(TARSEL_MEMBER_COL)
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
