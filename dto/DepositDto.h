#pragma once
// Deposit records: a party's balance, the withdrawal, the move between two
// parties and the deposit ledger. Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "core/DomainType.h"

// A party's deposit balance: the `deposit` of company, shop and rider
// records, the body of the withdrawal reply, the element of a balance push.
struct TDepositDto {
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  double totalPrice = 0;
  double readyDeliveryPrice = 0;
  double readyManagePrice = 0;
  double readyManageTax = 0;
  double readyOutPrice = 0;
  double readyOutFee = 0;
  double price = 0;
  bool successYn = false;
  QString resultCode;
};
using TDeposits = QList<TDepositDto>;

// Body of "DEPOSIT_OUT_REQUEST".
struct TDepositOutDto {
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  double price = 0;
  QString depositPwd;
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

struct TDepositOutPacketDto {
  THeader header;
  TDepositDto body;
};

// One ledger line.
struct TDepositLogDto {
  qint32 no = 0;
  QString tranCode;
  qint32 tranFromCompanyNo = 0;
  qint32 tranToCompanyNo = 0;
  QString fromPartnerCode;
  qint32 fromCompanyNo = 0;
  qint32 fromStaffNo = 0;
  qint32 fromShopNo = 0;
  QString fromName;
  double fromPrice = 0;
  double fromTotalPrice = 0;
  double fromReadyManagePrice = 0;
  double fromReadyManageTax = 0;
  double fromTotalReadyManagePrice = 0;
  double fromTotalReadyManageTax = 0;
  QString toPartnerCode;
  qint32 toCompanyNo = 0;
  qint32 toStaffNo = 0;
  qint32 toShopNo = 0;
  QString toName;
  double toPrice = 0;
  double toTotalPrice = 0;
  double toReadyManagePrice = 0;
  double toReadyManageTax = 0;
  double toTotalReadyManagePrice = 0;
  double toTotalReadyManageTax = 0;
  qint32 orderNo = 0;
  double supplyCost = 0;
  QString memo;
  QString kindCode;
  QString createdActorType;
  qint32 createdNo = 0;
  QString createdDt;

  // The ledger's label of kindCode (exact code, first match); empty for a
  // code the ledger does not know.
  QString viewKindCode() const { return DomainType::func_GetDepositLedgerKind(kindCode); }
  // A fee between two different companies for a shared delivery.
  bool viewShareYn() const {
    return tranFromCompanyNo != 0 && tranToCompanyNo != 0 && tranFromCompanyNo != tranToCompanyNo &&
           (kindCode == u"DF" || kindCode == u"DCF");
  }
};
using TDepositLogList = QList<TDepositLogDto>;

// Body of "DEPOSIT_MOVE_REQUEST".
struct TDepositMoveForm {
  QString fromPartnerCode;
  qint32 fromCompanyNo = 0;
  qint32 fromStaffNo = 0;
  qint32 fromShopNo = 0;
  QString toPartnerCode;
  qint32 toCompanyNo = 0;
  qint32 toStaffNo = 0;
  qint32 toShopNo = 0;
  double fromTotalPrice = 0;
  double price = 0;
  QString kindCode;
  QString memo;
  QString depositPwd;
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

struct TDepositMoveRequest {
  THeader header;
  TDepositMoveForm body;
};

struct TDepositMoveResponseBody {
  TDepositLogList deposits;
};

struct TDepositMoveResponse {
  THeader header;
  TDepositMoveResponseBody body;
};

// Body of the ledger page request.
struct TDepositSearchParams {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
  QString searchFromDt;  // "yyyy-MM-dd HH:mm:ss"
  QString searchToDt;
  qint32 tranCompanyNo = 0;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString partnerCode;
  TArgOfString kindCodes;
  TArgOfString includeKindCodes;
  TArgOfString excludeKindCodes;
};

struct TDepositLogSearchRequest {
  THeader header;  // serviceCode set by the caller
  TDepositSearchParams body;
};

struct TDepositResponse {
  qint32 total = 0;
  qint32 pages = 0;
  TDepositLogList list;
};

struct TDepositLogSearchResponse {
  THeader header;
  TDepositResponse body;
};
