#pragma once
// Shop delay groups of a company and their requests. Field names are the
// JSON keys.

#include <QList>

#include "core/CustomDataTypeDto.h"
#include "dto/ShopDto.h"

struct TShopGroupDto : TShopGroupSummaryDto {
  TShopAbbrs shops;  // the group's shops
};
using TShopGroups = QList<TShopGroupDto>;

struct TShopGroupsInfoRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
  } body;
};
struct TShopGroupsInfoResponse {
  THeader header;
  struct {
    TShopGroups groups;
  } body;
};

struct TShopGroupsEditRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
    TShopGroups groups;
  } body;
};
using TShopGroupsEditResponse = TShopGroupsInfoResponse;
