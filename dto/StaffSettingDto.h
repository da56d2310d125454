#pragma once
// A staff member's settings: contract and management-fee terms, the
// company's commission on the rider's deliveries, insurance flags, deposit
// floor, offer distance and order limit, blocked shops, working hours and
// option values; the short view kept with a search item and in the cache, and
// the edit form. Field names are the JSON keys.

#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/AbbrDto.h"

// The fields that the settings and their edit form share.
struct TStaffSettingFields {
  qint32 staffNo = 0;
  bool taxYn = false;
  TArgOfString partnerCodes;
  QString workFromTime;
  QString workToTime;
  double maxMonthDeliveryNetFee = 0;  // the monthly ceiling of delivery fees
  TArgOfInteger blockOrderShopNos;
  QString contractDate;
  TArgOfInteger manageFeeDates;  // the days on which the management fee is drawn
  double manageBaseFee = 0;
  double manageDayFee = 0;
  QString deviceKindCode;
  double orderDeliverCompanyFee = 0;
  QString orderDeliverCompanyFeeUnit;  // "P" percent, otherwise a fixed amount
  double orderDeliverCompanyTax = 0;
  TArgOfInteger depositOutDates;
  double minDepositPrice = 0;
  qint32 minExposeShopDistance = 0;
  qint32 maxDeliverAssign = 0;
  QString memo;
  QString headofficeMemo;
  TOptionValues optionValues;
};

// The `setting` of a staff detail and the body of the settings edit answer;
// a "P" fee is a fraction here.
struct TStaffSettingDto : TStaffSettingFields {
  bool industrialInsuranceYn = false;
  bool employmentInsuranceYn = false;
  TShopAbbrs blockOrderShops;  // read only
};

// The short settings view of a search item and of a t_staff row.
struct TStaffSettingSearchDto {
  QString contractDate;
  TArgOfInteger manageFeeDates;
  double manageBaseFee = 0;  // whole numbers
  double manageDayFee = 0;
  bool employmentInsuranceYn = false;
  bool industrialInsuranceYn = false;
  double maxMonthDeliveryNetFee = 0;
  QString orderDeliverCompanyFeeUnit;
  double orderDeliverCompanyFee = 0;
  double orderDeliverCompanyTax = 0;
  QString memo;
  double minDepositPrice = 0;
  qint32 minExposeShopDistance = 0;
  qint32 maxDeliverAssign = 0;
};

// The edit form: a "P" fee is a percentage here; deviceKindCode is never sent.
struct TStaffSettingEditRequestForm : TStaffSettingFields {
  QString industrialInsuranceYn;  // "Y"/"N"; sent only when set
  QString employmentInsuranceYn;  // "Y"/"N"; sent only when set
};

struct TStaffSettingEditRequest {
  THeader header;
  TStaffSettingEditRequestForm body;
};
struct TStaffSettingEditResponse {
  THeader header;
  TStaffSettingDto body;
};
