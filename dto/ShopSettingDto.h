#pragma once
// A shop's settings: its fee rules, surcharges, block and preferred times,
// preferred and blocked riders, flags, memos and option values; the short
// settings of a search item and the edit form. Field names are the JSON keys.

#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/CompanyDto.h"
#include "dto/CompanyFeeDto.h"
#include "dto/AbbrDto.h"

// The `setting` of a shop detail and the body of the settings edit answer.
struct TShopSettingDto : TBaseShopSettingDto {
  qint32 shopNo = 0;
  bool taxYn = false;
  TArgOfInteger depositOutDates;
  double minDepositPrice = 0;
  QString preferOrderFromTime;
  QString preferOrderToTime;
  TArgOfInteger preferOrderStaffNos;
  TArgOfInteger blockOrderStaffNos;
  bool orderShareYn = false;
  bool shopRejectUnassignYn = false;
  QString contractDate;
  qint32 manageFeeDate = 0;  // day of the management-fee withdrawal
  QString orderDeliverCompanyFeeUnit;
  double orderDeliverCompanyFee = 0;
  bool messageBlockYn = false;
  bool orderBlockYn = false;
  QString memo;
  QString headofficeMemo;
  QString staffMemo;
  TOptionValues optionValues;  // "ownerId": the shop's card-network owner id
  TOptionValues pgRegisterData;
  TStaffAbbrs preferOrderStaffs;
  TStaffAbbrs blockOrderStaffs;
};

// The `setting` of a shop search item.
struct TShopSettingSearchDto {
  QString distanceKind;
  bool taxYn = false;
  QString manageTypeCode;
  double manageBaseFee = 0;
  double manageDayFee = 0;
  QString contractDate;
  qint32 manageFeeDate = 0;
  bool messageBlockYn = false;
  bool orderBlockYn = false;
  TOptionValues optionValues;
  QString memo;
  TCompanyDistanceAbbrDto distance;
  TCompanyManageAccAbbrDto manageAcc;
  TCompanyManageCallAbbrDto manageCall;
  QString viewManageTypeCode;  // the label of manageTypeCode, set by the reader
};

struct TShopSettingEditForm : TBaseShopSettingForm {
  qint32 shopNo = 0;
  qint32 manageFeeDate = 0;
  QString contractDate;
  QString orderDeliverCompanyFeeUnit;
  double orderDeliverCompanyFee = 0;
  QString preferOrderFromTime;
  QString preferOrderToTime;
  bool taxYn = false;
  QString orderShareYn;          // "Y"/"N"; sent only when set
  QString shopRejectUnassignYn;  // "Y"/"N"; sent only when set
  QString memo;
  QString staffMemo;
  double minDepositPrice = 0;
  TArgOfInteger preferOrderStaffNos;
  TArgOfInteger blockOrderStaffNos;
  TOptionValues optionValues;
};

struct TShopSettingEditRequest {
  THeader header;
  TShopSettingEditForm body;
};
struct TShopSettingEditResponse {
  THeader header;
  TShopSettingDto body;
};
