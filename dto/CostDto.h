/*
 * Carries charges and their bookings as plain records, with no logic of their own. A create, edit,
 * info or search form travels as the body of a TCostPacket, and the answer comes back in the same
 * template around a cost or a list. Create, edit and info are all answered with the full TCostDto,
 * while the two searches return list bodies with totals.
 */
#pragma once
// Costs: standing charges one party pays another from its deposit (daily
// "D", on set days "B", per call "C"), and the bookings made for them.
// Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/CompanyDto.h"

// Shared by TCostDto, which extends it, and TCostLogDto, which embeds it, so a field added here
// appears in both.
struct TCostSummaryDto {
  qint32 no = 0;
  QString name;
  QString kindCode;
  double price = 0;
  bool taxYn = false;  // tax is added
  double readyPrice = 0;
  double readyTax = 0;
  QString statusCode;
  QString createdDt;
  QString viewKindCode;    // set by the readers
  QString viewStatusCode;  // set by the readers
};

// The payer, the receiver and the call party each have company, staff and shop numbers that start
// at 0; the call party has no partner code beside them.
struct TCostDto : TCostSummaryDto {
  qint32 tranFromCompanyNo = 0;
  qint32 tranToCompanyNo = 0;
  QString fromPartnerCode;
  qint32 fromCompanyNo = 0;
  qint32 fromStaffNo = 0;
  qint32 fromShopNo = 0;
  QString fromName;
  QString toPartnerCode;
  qint32 toCompanyNo = 0;
  qint32 toStaffNo = 0;
  qint32 toShopNo = 0;
  QString toName;
  QString beginDate;
  QString endDate;
  TArgOfInteger baseDates;  // days of the month of a "B" cost
  qint32 callCompanyNo = 0;
  qint32 callStaffNo = 0;
  qint32 callShopNo = 0;
  QString callName;
  QString viewCallKind;  // set by the reader
};
using TCosts = QList<TCostDto>;

// price, readyPrice and readyTax exist both here and inside cost, as separate values, so code must
// choose the level it reads.
struct TCostLogDto {
  qint32 no = 0;
  QString date;
  TCostSummaryDto cost;
  double price = 0;
  double tax = 0;
  double readyPrice = 0;
  double readyTax = 0;
  double totalReadyPrice = 0;
  double totalReadyTax = 0;
  QString memo;
  QString depositTranCode;
  QString createdDt;
};
using TCostLogs = QList<TCostLogDto>;

struct TCostCreateForm {
  QString name;
  QString fromPartnerCode;
  qint32 fromCompanyNo = 0;
  qint32 fromStaffNo = 0;
  qint32 fromShopNo = 0;
  QString toPartnerCode;
  qint32 toCompanyNo = 0;
  qint32 toStaffNo = 0;
  qint32 toShopNo = 0;
  QString beginDate;
  QString endDate;
  QString kindCode;
  TArgOfInteger baseDates;
  qint32 callCompanyNo = 0;
  qint32 callStaffNo = 0;
  qint32 callShopNo = 0;
  double price = 0;
  // Text here but a bool in TCostSummaryDto, so filling the form from a stored cost needs a
  // conversion; left unset it is empty, a state the bool cannot hold.
  QString taxYn;
  QString statusCode;
  QString depositPwd;  // never logged; sent enciphered
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

// Has no fields for the parties, the kind or baseDates, so an edit cannot carry a change to them.
struct TCostEditForm {
  qint32 no = 0;
  QString name;
  QString beginDate;
  QString endDate;
  QString statusCode;
  double price = 0;
  QString taxYn;
  QString depositPwd;  // never logged; sent enciphered
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

struct TCostInfoForm {
  qint32 no = 0;
};

struct TCostSearchParams : TSearchParams {
  qint32 no = 0;
  QString name;
  TArgOfInteger tranCompanyNos;
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  TArgOfString kindCodes;
  TArgOfString statusCodes;
};

struct TCostLogSearchParams : TSearchParams {
  QString searchFromDate;
  QString searchToDate;
  qint32 costNo = 0;
  TArgOfInteger tranCompanyNos;
  QString partnerCode;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString depositTranCode;
  TArgOfString kindCodes;
};

// Aliases with the same Body are one type: TCostCreateResponse, TCostEditResponse and
// TCostInfoResponse cannot be told apart by overloads.
template <class Body>
struct TCostPacket {
  THeader header;
  Body body;
};

struct TCostListBody {
  qint32 total = 0;
  qint32 pages = 0;
  TCosts list;
};
struct TCostLogListBody {
  qint32 total = 0;
  qint32 pages = 0;
  TCostLogs list;
};

using TCostCreateRequest = TCostPacket<TCostCreateForm>;
using TCostEditRequest = TCostPacket<TCostEditForm>;
using TCostInfoRequest = TCostPacket<TCostInfoForm>;
using TCostSearchRequest = TCostPacket<TCostSearchParams>;
using TCostLogSearchRequest = TCostPacket<TCostLogSearchParams>;

using TCostCreateResponse = TCostPacket<TCostDto>;
using TCostEditResponse = TCostPacket<TCostDto>;
using TCostInfoResponse = TCostPacket<TCostDto>;
using TCostSearchResponse = TCostPacket<TCostListBody>;
using TCostLogSearchResponse = TCostPacket<TCostLogListBody>;
