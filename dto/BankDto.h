#pragma once
// Account records: a party's withdrawal bank account and its virtual
// deposit account. Field names are the JSON keys.

#include <QString>

#include "core/CustomDataTypeDto.h"

// A withdrawal bank account and the verification that authorises a change.
struct TBankDto {
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString bankCode;
  QString bankAccountNo;
  QString bankAccountOwner;
  bool removeYn = false;
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
  bool successYn = false;
  QString resultCode;
  QString bankName;  // from the local settings
};

// The answer of "BANK_OWNER_REQUEST" and "BANK_EDIT_REQUEST".
struct TBankPacketDto {
  THeader header;
  TBankDto body;
};

// A party's virtual deposit account: the `vbank` of company, shop, rider and
// partner records.
struct TVbankDto {
  QString vbankCode;
  QString vbankAccountNo;
  QString vbankAccountOwner;
  double minAmount = 0;
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString ownerPartnerCode;
  qint32 ownerCompanyNo = 0;
  qint32 ownerStaffNo = 0;
  qint32 ownerShopNo = 0;
};

struct TVbankCreateForm {
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString vbankCode;
  QString vbankAccountOwner;
  double minAmount = 0;
};

struct TVbankEditForm {
  QString bankCd;  // the account's bank code
  QString acctNo;  // the account's number
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString vbankAccountOwner;
  double minAmount = 0;
};

struct TVbankRemoveForm : TVbankEditForm {
  bool restYn = false;
};

// The caller sets header.serviceCode ("VBANK_CREATE_REQUEST" ...).
struct TVbankCreateRequest {
  THeader header;
  TVbankCreateForm body;
};
struct TVbankEditRequest {
  THeader header;
  TVbankEditForm body;
};
struct TVbankRemoveRequest {
  THeader header;
  TVbankRemoveForm body;
};

struct TVbankCreateResponse {
  THeader header;
  TVbankDto body;
};
struct TVbankEditResponse {
  THeader header;
  TVbankDto body;
};
struct TVbankRemoveResponse {
  THeader header;
  TVbankDto body;
};
