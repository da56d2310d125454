#pragma once
// Partners (the outside order channels) and the links of a shop to them.
// Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/BankDto.h"

struct TPartnerDto {
  QString code;
  // A partner's interface credentials: never cached, logged or shown.
  QString allowIp;
  QString allowHeader;
  QString apiUrl;
  QString apiHeader;
  QString name;
  QString shopKind;
  bool saleNoUniqueYn = false;
  QString regionKind;
  QString kindCode;
  QString vanTypeCode;
  QString feeTypeCode;
  TArgOfString fixedPaymentCodes;
  QString deliveryFeeTotalKind;
  QString deliveryFeePayKind;
  bool deliveryFeeNetYn = false;
  double useFee = 0;
  double shareFeePercent = 0;
  bool orderShareYn = false;
  double bankInFeeFreePrice = 0;
  bool orderAppYn = false;  // the partner is an order app
  bool enabledYn = false;
  TVbankDto vbank;
};
using TPartners = QList<TPartnerDto>;

struct TPartnerAbbrDto {
  QString code;
  QString name;
};

struct TPartnerListRequest {
  THeader header;
  // The list request sends none of these.
  struct {
    QString searchValue;
    QString code;
    QString name;
    TArgOfString shopKinds;
    QString saleNoUniqueYn;
    TArgOfString regionKinds;
    TArgOfString kindCodes;
    QString enabledYn;
  } body;
};
struct TPartnerListResponse {
  THeader header;
  struct {
    TPartners partners;
  } body;
};

// A shop as a partner knows it.
struct TPartnerShopSearchDto {
  QString partnerShopCode;
  QString name;
  QString bossName;
  QString registrationNo;
  QString registrationSubNo;
  QString telNo;  // as the partner sends it
  QString address;
  QString addressBunji;
  QString addressDetail;
  QString addressStreet;
  QString addressBuilding;
};
using TPartnerShops = QList<TPartnerShopSearchDto>;

// The caller sets header.serviceCode.
struct TPartnerShopSearchRequest {
  THeader header;
  struct {
    QString partnerCode;
    QString kindCode;
    QString name;
  } body;
};
struct TPartnerShopSearchResponse {
  THeader header;
  struct {
    TPartnerShops shops;
  } body;
};

// One link of a shop to a partner.
struct TShopPartnerDto {
  qint32 no = 0;
  QString partnerCode;
  QString partnerName;
  QString partnerShopCode;
};
using TShopPartners = QList<TShopPartnerDto>;

struct TShopPartnersInfoRequest {
  THeader header;
  struct {
    qint32 shopNo = 0;
  } body;
};
struct TShopPartnersInfoResponse {
  THeader header;
  struct {
    TShopPartners partners;
  } body;
};

struct TPartnerForm {
  QString partnerCode;
  QString partnerShopCode;
};

struct TShopPartnersEditForm {
  qint32 shopNo = 0;
  QList<TPartnerForm> partners;  // an empty list removes every link
};
struct TShopPartnersEditRequest {
  THeader header;
  TShopPartnersEditForm body;
};

struct TShopPartnersEdit {
  qint32 shopNo = 0;  // not filled by the answer
  TShopPartners partners;     // the links now
  TShopPartners oldPartners;  // the links before
};
struct TShopPartnersEditResponse {
  THeader header;
  TShopPartnersEdit body;
};
