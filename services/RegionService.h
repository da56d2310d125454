#pragma once
// Delivery regions: a company's regions (list, edit, remove), a shop's
// regions (list, replace), their readers and the parser of a polygon's
// points. Nothing here is cached.

#include <QString>

#include "dto/RegionDto.h"
#include "net/ApiUtils.h"

namespace RegionService {

// "COMPANY_REGIONS_INFO_REQUEST": refused locally for company 0; "regions"
// read by proc_GetCompanyRegion.
void proc_GetRestCompanyRegionsInfo(TCompanyRegionsInfoRequest request, TCompanyRegionsInfoResponse& response);
// "COMPANY_REGION_EDIT_REQUEST": refused ("9999", serviceCode left as it was)
// for an empty name or fewer than 4 corners; a region without `no` is new.
void proc_GetRestCompanyRegionEdit(TCompanyRegionEditRequest request, TCompanyRegionEditResponse& response);
// "COMPANY_REGION_REMOVE_REQUEST": nothing at all for `no` 0.
void proc_GetRestCompanyRegionRemove(TCompanyRegionRemoveRequest request, TCompanyRegionRemoveResponse& response);
// "SHOP_REGIONS_INFO_REQUEST": refused for shop 0.
void proc_GetRestShopRegionsInfo(TShopRegionsInfoRequest request, TShopRegionsInfoResponse& response);
// "SHOP_REGIONS_EDIT_REQUEST": the shop's whole list replaces the stored one
// ("regions" always sent, [] when empty); refused for shop 0.
void proc_SaveRestShopRegionsEdit(TShopRegionsEditRequest request, TShopRegionsEditResponse& response);

// A list element: `points`, then the same points as `strPoints`; no `companyNo`.
void proc_GetCompanyRegion(const ApiUtils::JsonObject& object, TCompanyRegionDto& target);
// An edit or remove reply: `strPoints` only, `points` left as they were.
void proc_GetCompanyRegionInfo(const ApiUtils::JsonObject& object, TCompanyRegionDto& target);
void proc_GetShopRegion(const ApiUtils::JsonObject& object, TShopRegionDto& target);
// The points of a JSON array text (strPoints, or what the map page returns
// for a drawn polygon); nothing for an empty text. A text that is not an
// array of objects is reported and the list keeps what it had.
void proc_GetPoints(const QString& text, TPoints& points);

}  // namespace RegionService
