#pragma once
// Order records: one order as the board, the rider panels, order entry, the
// change history and the pushes carry it, its items and card payments, the
// request forms and the packets of the order requests. Field names are the
// JSON keys. Flags are Booleans unless said otherwise; money and coordinates
// are doubles (also the server's extended-precision amounts).

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "core/DomainType.h"
#include "dto/OrderMembers.h"
#include "dto/ShopDto.h"

// One option of an order line.
struct TOrderItemOptionDto {
  qint32 itemNo = 0;
  qint32 no = 0;
  QString name;
  qint32 ea = 0;
  double price = 0;
  double totalPrice = 0;
};
using TOrderItemOptions = QList<TOrderItemOptionDto>;

// One order line.
struct TOrderItemDto {
  qint32 no = 0;
  qint32 orderNo = 0;
  qint32 itemNo = 0;
  QString name;
  qint32 ea = 0;
  double price = 0;
  double totalPrice = 0;
  TOrderItemOptions options;
  QString strOptions;  // the options as the JSON text the server sent
  qint32 optionNo = 0;
};
using TOrderItems = QList<TOrderItemDto>;

// One card payment of an order.
struct TCardLogDto {
  qint32 no = 0;
  QString vanCode;
  QString vanStoreCode;
  QString vanActorType;
  QString payMethod;
  QString tranDate;
  QString tranNo;
  QString approvalNo;
  QString approvalDt;
  QString approvalCompany;
  double approvalPrice = 0;
  QString cancelDt;
  bool manualYn = false;
  QString createdDt;
  qint32 orderNo = 0;
  QString viewVanCode;  // the VAN company's name
};
using TCardLogs = QList<TCardLogDto>;

// One order as the board shows it.
struct TOrderSummaryDto {
  // The cached members (dto/OrderMembers.h).
  TARSEL_ORDER_MEMBERS(TARSEL_MEMBER_FIELD)
  QString distanceKind;  // filled by the detail and change readers only
  TOrderItems items;
  TCardLogs cardLogs;
  TOrderSummaryShopDto shopInfo;
  // Display texts set by the readers.
  QString viewDeliveryName;
  QString viewDeliveryAddress;
  QString viewPickupName;
  QString viewPickupAddress;
  QString viewRequestPaymentCodes;
  QString viewKindCode;
};
using TOrderSummaries = QList<TOrderSummaryDto>;

// The declared members of an order, as data.
inline std::span<const TMemberDecl<TOrderSummaryDto>> func_OrderMembers() {
  using Record = TOrderSummaryDto;
  static const TMemberDecl<Record> members[] = {TARSEL_ORDER_MEMBERS(TARSEL_MEMBER_DECL)};
  return members;
}

// One order with its shop: single orders and the order pushes.
struct TOrderDetailDto : TOrderSummaryDto {
  TShopDetailDto shop;
};

// ---------------------------------------------------------------------------
// Fee quote

struct TOrderPriceForm {
  QString partnerCode;
  QString saleNo;
  qint32 shopNo = 0;
  double pickupLng = 0;
  double pickupLat = 0;
  QString pickupRequestDt;
  double amount = 0;
  double deliveryLng = 0;
  double deliveryLat = 0;
  QString distanceKind;
  qint32 distance = 0;
  QString bundleYn;
  double manualFee = 0;
};

struct TOrderPriceDto {
  QString pickupDelayDt;
  QString distanceKind;
  qint32 distance = 0;
  double amountFee = 0;
  double amountCountFee = 0;
  double manageCallFee = 0;
  double distanceFee = 0;
  double companyRegionFee = 0;
  double shopRegionFee = 0;
  double saturdayFee = 0;
  double sundayFee = 0;
  double holidayFee = 0;
  double rainFee = 0;
  double snowFee = 0;
  double nightFee = 0;
  double busyTimeFee = 0;
  double bundleFee = 0;
  double freeTimeFee = 0;
  double manualFee = 0;
  double deliveryFee = 0;
  double countFee = 0;
  TDataShopDto dataShop;  // not read from the answer
};

// ---------------------------------------------------------------------------
// Forms

// Identifies one order.
struct TOrderFormParams {
  qint32 no = 0;
  qint32 shopNo = 0;
  QString saleNo;
};

// The shop of a new order.
struct TOrderShopParams {
  qint32 shopNo = 0;
  QString saleNo;
};

// The order fields of the entry and edit forms; flags are "Y"/"N" texts.
struct TOrderEntryParams {
  QString testYn;
  QString shareYn;
  QString kindCode;
  QString partnerCode;
  QString appCode;
  double partnerDeliveryFee = 0;
  QString pickupName;
  QString pickupTelNo;
  QString pickupAnsimNo;
  QString pickupAddress;
  QString pickupAddressBunji;
  QString pickupAddressDetail;
  QString pickupAddressStreet;
  QString pickupAddressBuilding;
  double pickupLng = 0;
  double pickupLat = 0;
  QString pickupRequestDt;
  QString deliveryName;
  QString deliveryTelNo;
  QString deliveryAnsimNo;
  QString deliveryAddress;
  QString deliveryAddressBunji;
  QString deliveryAddressDetail;
  QString deliveryAddressStreet;
  QString deliveryAddressBuilding;
  double deliveryLng = 0;
  double deliveryLat = 0;
  QString deliveryRequestDt;
  QString distanceKind;
  qint32 distance = 0;
  double amount = 0;
  double taxFree = 0;
  double manualFee = 0;
  TArgOfString requestPaymentCodes;
  QString feeTypeCode;
  QString amountTypeCode;
  QString paymentCashTypeCode;
  QString shopMemo;
  QString customerMemo;
  TOrderItems items;
};

// Body of ORDER_REQUEST_REQUEST: shopNo, saleNo, then the order fields.
struct TOrderRequestFormParams : TOrderShopParams, TOrderEntryParams {};
// Body of ORDER_EDIT_REQUEST: no, shopNo, saleNo, then the order fields.
struct TOrderEditFormParams : TOrderFormParams, TOrderEntryParams {};

// Body of the order search; flags are "Y"/"N" texts.
struct TOrderSearchParams {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
  qint32 quarterNo = 0;
  qint32 branchNo = 0;
  qint32 companyNo = 0;
  qint32 shopNo = 0;
  QString searchFromDt;
  QString searchToDt;
  TArgOfString completeStatusCodes;
  TArgOfString processStatusCodes;
  TArgOfString partnerCodes;
  QString saleNo;
  qint32 staffCompanyNo = 0;
  qint32 staffNo = 0;
  qint32 assignStaffNo = 0;
  QString shopName;
  qint32 shopGroupNo = 0;
  qint32 staffGroupNo = 0;
  QString shareYn;
};

// One status change.
struct TOrderChangeForm : TOrderFormParams {
  QString processStatusCode;
  qint32 staffNo = 0;
  QString reserved;
};
struct TOrderChangeForms {
  QList<TOrderChangeForm> forms;
};

// ---------------------------------------------------------------------------
// Change answers

struct TOrderChangeDto : TOrderSummaryDto {
  QString reserved;
};

// One order of a multi-dispatch answer.
struct TOrderChangeBatch {
  THeader header;
  TOrderChangeDto data;
};
struct TOrderChangeBatchs {
  QList<TOrderChangeBatch> list;
};

// ---------------------------------------------------------------------------
// Change history

struct TSearchOrderTransactionDto {
  qint32 no = 0;
  qint32 shopNo = 0;
  QString saleNo;
  QString partnerCode;
};

// One change-history row.
struct TOrderTransactionDto {
  qint32 no = 0;
  qint32 orderNo = 0;
  qint32 staffNo = 0;
  QString processStatusCode;
  QString completeStatusCode;
  QString createdTransactionType;
  QString createdActorType;
  qint32 createdNo = 0;
  QString createdDt;
  QString changedData;  // the order as JSON text
  TOrderDetailDto orderData;

  QString viewProcessStatusCode() const { return func_ProcessStatusName(processStatusCode); }
  QString viewCompleteStatusCode() const {
    if (completeStatusCode == QLatin1String("P")) return QStringLiteral("진행");
    if (completeStatusCode == QLatin1String("N")) return QStringLiteral("취소");
    return QStringLiteral("완료");
  }
  QString viewCreatedTransactionType() const {
    return createdTransactionType == QLatin1String("E") ? QStringLiteral("수정") : QStringLiteral("생성");
  }
  QString viewCreatedActorType() const {
    if (createdActorType == QLatin1String("F")) return QStringLiteral("기사");
    if (createdActorType == QLatin1String("C")) return QStringLiteral("업체");
    return QStringLiteral("매장");
  }
};
using TOrderTransactions = QList<TOrderTransactionDto>;

// ---------------------------------------------------------------------------
// The day's order counts of the status bar

struct TOrderTodayCounts {
  qint32 unassignCount = 0;  // "SO", "DT", "DR", "CC"
  qint32 assignCount = 0;    // "DO", "CO", "DA", "DC", "DB", "DP"
  qint32 completeCount = 0;  // "DD"
};

// ---------------------------------------------------------------------------
// Pickup delays (the body "orders" of the delay push)

struct TOrderDelayDto {
  qint32 no = 0;
  QString partnerCode;
  qint32 shopNo = 0;
  QString saleNo;
  qint32 delaySeconds = 0;
  QString pickupDelayPreDt;
  QString pickupDelayDt;
  qint32 deliveryDelaySeconds = 0;
  QString delayReasonCode;
  QString readyPickupDelayDt;
};
using TOrderDelays = QList<TOrderDelayDto>;

// ---------------------------------------------------------------------------
// Packets

struct TOrderPriceRequest {
  THeader header;
  TOrderPriceForm body;
};
struct TOrderPriceResponse {
  THeader header;
  TOrderPriceDto body;
};

struct TOrderSearchRequest {
  THeader header;  // serviceCode set by the caller
  TOrderSearchParams body;
};
struct TOrderSearchListDto {
  qint32 total = 0;
  qint32 pages = 0;
  TOrderSummaries list;
};
struct TOrderSearchResponse {
  THeader header;
  TOrderSearchListDto body;
};

struct TOrderRequestRequest {
  THeader header;
  TOrderRequestFormParams body;
};
struct TOrderRequestResponse {
  THeader header;
  TOrderDetailDto body;
};

struct TOrderEditRequest {
  THeader header;
  TOrderEditFormParams body;
};
struct TOrderEditResponse {
  THeader header;
  TOrderDetailDto body;
};

struct TOrderInfoRequest {
  THeader header;
  TOrderFormParams body;
};
struct TOrderInfoResponse {
  THeader header;
  TOrderDetailDto body;
};

// The change-history answer (its request is a bare TSearchOrderTransactionDto).
struct TOrderTransactionListDto {
  TOrderTransactions list;
};
struct TOrderTransactionResponse {
  THeader header;
  TOrderTransactionListDto body;
};

struct TOrderChangeRequest {
  THeader header;
  TOrderChangeForm body;
};
struct TOrderChangeResponse {
  THeader header;
  TOrderChangeDto body;
};

struct TOrderChangeBatchRequest {
  THeader header;
  TOrderChangeForms body;
};
struct TOrderChangeBatchResponse {
  THeader header;
  TOrderChangeBatchs body;
};
