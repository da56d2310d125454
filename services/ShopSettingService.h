#pragma once
// A shop's settings: the edit request, the readers of the full settings and
// of a search item's short settings, and the setting columns of the shop's
// t_shop row.

#include "dto/ShopSettingDto.h"
#include "net/ApiUtils.h"
#include "services/CacheWriter.h"

namespace ShopSettingService {

// "SHOP_SETTING_EDIT_REQUEST": every field of the form, always sent, but
// orderShareYn and shopRejectUnassignYn only when their text is set; the
// answer read with proc_GetShopSetting.
void proc_SaveRestShopSettingEdit(TShopSettingEditRequest request, TShopSettingEditResponse& response);
// The full settings: the shop fee settings with their fee tables, then the
// shop's own fields; the rider lists only when they are not null.
void proc_GetShopSetting(const ApiUtils::JsonObject& object, TShopSettingDto& target);
// The short settings with the label of the management-fee type ("D", "C",
// "A"; another code keeps the label); each fee table only when present and not
// null. distanceKind and taxYn are not read.
void proc_GetShopSettingSearch(const ApiUtils::JsonObject& object, TShopSettingSearchDto& target);
// Update of the seventeen setting columns of the t_shop row setting.shopNo;
// nothing without a row.
void proc_SaveDbShopSetting(const TShopSettingDto& setting);
// The same for a pushed setting: only the columns of the members it carried.
void proc_SaveDbShopSetting(const TShopSettingDto& setting, const CacheWriter::TCarried& carried);

}  // namespace ShopSettingService
