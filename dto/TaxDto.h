#pragma once
// Tax records: the two business-registration checks, the tax certificate,
// the tax-invoice membership and the tax bills. Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"

// A registration check: the caller fills registrationNo; the answer sets the
// result code and message.
struct TRegistrationDto {
  QString registrationNo;
  QString resultCode;
  QString resultMessage;
};

struct TTaxCertValidRequest {
  THeader header;  // the caller sets serviceCode
};
struct TTaxCertValidBody {
  QString expireDate;
  QString invalidMessage;
};
struct TTaxCertValidResponse {
  THeader header;
  TTaxCertValidBody body;
};

struct TTaxMemberCheckPacketDto {
  THeader header;
  bool body = false;  // the company is a member
};

struct TTaxMemberJoinDto {
  QString id;
  QString pwd;
  QString pwd2;  // not sent
  QString businessName;
  QString registrationNo;  // not sent
  QString businessClass;
  QString businessType;
  QString bossName;
  QString address;
  QString postcode;
  QString contactName;
  QString contactTelNo;
  QString contactCellNo;
  QString contactFaxNo;
  QString contactEmail;
};

// The answer of the member id check (true: taken) and of the join (true: joined).
struct TTaxCertMemberIdDuplicatedPacketDto {
  THeader header;
  bool body = false;
};

struct TTaxCertUrlPacketDto {
  THeader header;
  QString body;  // where the company registers its certificate
};

struct TTaxBillSearchParams {
  qint32 page = 0;
  qint32 size = 0;  // 0 is sent as 999
  QString order;
  QString direction;
  QString fromItemDate;
  QString toItemDate;
  QString itemName;
  QString fromYn;  // "Y"/"N"; not sent when empty
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString mgtKey;
  QString itemKey;
  QString ntsConfirmNum;
};

struct TTaxBillDto {
  qint32 no = 0;
  QString fromPartnerCode;
  qint32 fromCompanyNo = 0;
  qint32 fromStaffNo = 0;
  qint32 fromShopNo = 0;
  QString toPartnerCode;
  qint32 toCompanyNo = 0;
  qint32 toStaffNo = 0;
  qint32 toShopNo = 0;
  QString chargeDirection;
  QString issueType;
  QString purposeType;
  QString issueTiming;
  QString taxType;
  QString fromBusinessName;
  QString fromBusinessClass;
  QString fromBusinessType;
  QString fromContactName;
  QString fromBossName;
  QString fromEmail;
  QString fromTelNo;
  QString fromCellNo;
  QString fromRegistrationNo;
  QString fromRegistrationSubNo;
  QString fromAddress;
  QString fromAddressBunji;
  QString fromAddressDetail;
  QString fromAddressStreet;
  QString fromAddressBuilding;
  QString toBusinessName;
  QString toBusinessClass;
  QString toBusinessType;
  QString toContactName;
  QString toBossName;
  QString toEmail;
  QString toTelNo;
  QString toCellNo;
  QString toRegistrationNo;
  QString toRegistrationSubNo;
  QString toAddress;
  QString toAddressBunji;
  QString toAddressDetail;
  QString toAddressStreet;
  QString toAddressBuilding;
  QString itemDate;
  QString itemName;
  double supplyCost = 0;
  double tax = 0;
  QString mgtKey;
  QString itemKey;
  QString ntsConfirmNum;
  QString issueDt;
  qint32 issueCode = 0;
  QString issueMessage;
  QString stateDt;
  qint32 stateCode = 0;
  QString stateMessage;
  QString ntsDt;
  QString ntsCode;
  QString ntsMessage;
  QString createdDt;
  QString modifiedDt;
};
using TTaxBills = QList<TTaxBillDto>;

struct TTaxBillSearchRequest {
  THeader header;  // serviceCode must be "TAX_BILL_SEARCH_REQUEST"
  TTaxBillSearchParams body;
};
struct TTaxBillSearchBody {
  qint32 total = 0;
  qint32 pages = 0;
  TTaxBills list;
};
struct TTaxBillSearchResponse {
  THeader header;
  TTaxBillSearchBody body;
};
