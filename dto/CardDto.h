#pragma once
// Card payment records: a payment of an order approved (or cancelled) outside
// the platform, as the card approval dialog registers it; the server answers
// with the stored card log. Field names are the JSON keys.

#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/OrderDto.h"

// The order a payment belongs to.
struct TOrderPaymentParams {
  qint64 no = 0;
};

struct TCardPaymentRequestForm : TOrderPaymentParams {
  qint32 paymentNo = 0;  // an existing card payment being changed, 0 for a new one
  QString vanCode;
  QString vanStoreCode;
  QString vanActorType;
  QString tranNo;
  QString approvalNo;
  QString approvalDt;
  QString approvalCompany;
  double approvalPrice = 0;
  QString cancelDt;
  QString manualYn;  // "Y"/"N"
};

struct TCardPaymentRequest {
  THeader header;
  TCardPaymentRequestForm body;
};
struct TCardPaymentResponse {
  THeader header;
  TCardLogDto body;
};
