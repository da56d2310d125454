#pragma once
// Order groups (a company's dispatch areas) and their requests. Field names
// are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/GroupSummaryDto.h"
#include "dto/ShopDto.h"
#include "dto/StaffDto.h"

struct TOrderGroupDto : TOrderGroupSummaryDto {
  TStaffAbbrs staffs;
  TShopAbbrs shops;
  QString strStaffs;  // the "staffs" array as received (compact JSON text)
  QString strShops;   // the "shops" array as received
};
using TOrderGroups = QList<TOrderGroupDto>;

// A share partner's groups.
struct TShareOrderGroupDto {
  qint32 companyNo = 0;
  QString companyName;
  QList<TOrderGroupSummaryDto> groups;
};
using TShareOrderGroups = QList<TShareOrderGroupDto>;

struct TOrderGroupsInfoRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
    TArgOfInteger shareCompanyNos;
  } body;
};
struct TOrderGroupsInfoResponse {
  THeader header;
  struct {
    TOrderGroups groups;
    TShareOrderGroups shareGroups;
  } body;
};

struct TOrderGroupsEditRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
    TOrderGroups groups;
  } body;
};
struct TOrderGroupsEditResponse {
  THeader header;
  struct {
    TOrderGroups groups;
  } body;
};
