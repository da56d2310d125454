#pragma once
// The shop service: requests and readers of the shop family.
//
// Still to come with the shop requests: the shop requests, the shop, search,
// group, order-count and partner readers, and the combo
// routines.

#include "dto/ShopDto.h"
#include "net/ApiUtils.h"

namespace ShopService {

// The five card-network store codes of an order's shop. Errors go to the
// error routine under "ShopService", "proc_GetOrderSummaryShop".
void proc_GetOrderSummaryShop(const ApiUtils::JsonObject& object, TOrderSummaryShopDto& target);
// The short reference to a shop: no (widened), id, name. Errors go to the
// error routine under "ShopService", "proc_GetShopAbbr".
void proc_GetShopAbbr(const ApiUtils::JsonObject& object, TShopAbbrDto& target);

}  // namespace ShopService
