#pragma once
// Shop records: the stores that order deliveries from the agency, their
// search items, request forms and packets. Field names are the JSON keys.

#include <QList>
#include <QString>
#include <span>

#include "core/CustomDataTypeDto.h"
#include "dto/AbbrDto.h"
#include "dto/BankDto.h"
#include "dto/CompanyDto.h"
#include "dto/DepositDto.h"
#include "dto/GroupSummaryDto.h"
#include "dto/PartnerDto.h"
#include "dto/ShopMembers.h"
#include "dto/ShopSettingDto.h"

// A shop's order counts.
struct TDataShopDto {
  qint32 dayOrderCount = 0;
  qint32 dayCompleteCount = 0;
  qint32 monthOrderCount = 0;
  qint32 monthCompleteCount = 0;
};

// The card-network store codes of an order's shop.
struct TOrderSummaryShopDto {
  QString vanSStoreCode;
  QString vanKStoreCode;
  QString vanIStoreCode;
  QString vanCStoreCode;
  QString vanNStoreCode;
};

// A shop delay group: its orders are held back by orderDelaySeconds.
struct TShopGroupSummaryDto {
  qint64 no = 0;
  QString name;
  qint32 orderDelaySeconds = 0;
  QString color;
};

// The part of a shop that lists, the cache and the pushes share. The five
// store codes of the business part are the shop's terminal ids at Smartro,
// KICC, KIS, NICE and KSNET.
struct TShopSummaryDto : TBaseBusinessDto {
  qint32 no = 0;
  QString statusCode;  // "Y" in use, "N" stopped, "D" deleted
  QString id;
  QString name;
  QString contactTelNo;
  bool telNoConfirm = false;
  bool addressConfirm = false;
  bool connectedYn = false;  // the shop's order program is connected
  TCompanySummaryDto company;
  TShopGroupSummaryDto group;
  TOrderGroupSummaryDto orderGroup;
  TDepositDto deposit;
  TDataShopDto data;
};

// The full shop: body of the info, create and edit answers and of the shop
// pushes.
struct TShopDetailDto : TShopSummaryDto {
  QString agree1Dt;
  QString agree2Dt;
  QString agree3Dt;
  QString vanAgree1Dt;
  QString vanAgree2Dt;
  QString vanAgree3Dt;
  QString staffMemo;
  QString memo;
  TShopSettingDto setting;
  TShopPartners partners;
  TVbankDto vbank;
};

// One element of a search answer.
struct TShopSearchDto : TShopSummaryDto {
  TShopSettingSearchDto setting;
};
using TShopSearchs = QList<TShopSearchDto>;

// The declared members of a shop (dto/ShopMembers.h), as data of the detail
// or a search item.
template <class Record>
std::span<const TMemberPathDecl<Record>> func_ShopMembers() {
  static const TMemberPathDecl<Record> members[] = {TARSEL_SHOP_MEMBERS(TARSEL_MEMBER_PATH_DECL)};
  return members;
}

// ---------------------------------------------------------------------------
// Request forms

struct TShopCreateRequestForm : TBaseBusinessDto {
  qint32 companyNo = 0;
  QString statusCode;
  QString id;
  QString name;
  QString contactTelNo;
  bool telNoConfirm = false;
  bool addressConfirm = false;
  qint64 groupNo = 0;
  qint64 orderGroupNo = 0;
};

struct TShopEditRequestForm : TBaseBusinessDto {
  qint32 no = 0;
  QString statusCode;
  QString id;  // not sent
  QString name;
  QString contactTelNo;
  bool telNoConfirm = false;
  bool addressConfirm = false;
  qint32 groupNo = 0;
  qint32 orderGroupNo = 0;
};

struct TShopSearchParams : TBaseCompanyParentSearchParams {
  qint32 companyNo = 0;
  qint32 no = 0;
  QString searchValue;
  QString id;
  QString name;
  QString bossName;
  QString bankCode;
  QString bankAccountNo;  // sent as typed
  TArgOfString statusCodes;
  TArgOfInteger groupNos;
  TArgOfInteger orderGroupNos;
  QString connectedYn;  // "Y"/"N"; empty: any
  TArgOfString partnerCodes;
  QString partnerShopCode;
};

// The criteria of the cache's shop search; only name, no, companyNo,
// statusCodes, groupNos, orderGroupNos and connectedYn take part.
struct TShopLocalSearchDto {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
  qint32 no = 0;
  QString searchValue;
  TArgOfString statusCodes;
  QString id;
  QString name;
  QString bossName;
  QString bankCode;
  QString bankAccountNo;
  TArgOfInteger groupNos;
  TArgOfInteger orderGroupNos;
  qint32 companyNo = 0;
  QString connectedYn;  // "Y"/"N"; empty: any
  TArgOfString partnerCodes;
  QString partnerShopCode;
};

// ---------------------------------------------------------------------------
// Packets

struct TShopInfoRequest {
  THeader header;
  struct {
    qint32 no = 0;
  } body;
};
struct TShopInfoResponse {
  THeader header;
  TShopDetailDto body;
};

// The deposit window's read: the answer's header, then the shop.
struct TShopDetailReply {
  THeader header;
  TShopDetailDto shop;
};

struct TShopCreateRequest {
  THeader header;
  TShopCreateRequestForm body;
};
using TShopCreateResponse = TShopInfoResponse;

struct TShopEditRequest {
  THeader header;
  TShopEditRequestForm body;
};
using TShopEditResponse = TShopInfoResponse;

struct TShopSearchRequest {
  THeader header;
  TShopSearchParams body;
};
struct TShopSearchListDto {
  qint32 total = 0;
  qint32 pages = 0;
  TShopSearchs list;
};
struct TShopSearchResponse {
  THeader header;
  TShopSearchListDto body;
};

// The shop's whole list of amount fee steps; the answer holds the list kept.
struct TShopAmountsEditRequest {
  THeader header;
  struct {
    qint32 shopNo = 0;
    TAmounts amounts;
  } body;
};
struct TShopAmountsEditResponse {
  THeader header;
  TCompanyAmountsBody body;
};
