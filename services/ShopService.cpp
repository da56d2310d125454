#include "services/ShopService.h"

#include "services/ServiceFrameReader.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace ShopService {

void proc_GetOrderSummaryShop(const JsonObject& object, TOrderSummaryShopDto& target) {
  proc_Read(object, {"ShopService", "proc_GetOrderSummaryShop"}, [&](TReader& r) {
    r.text("vanSStoreCode", target.vanSStoreCode)
        .text("vanKStoreCode", target.vanKStoreCode)
        .text("vanIStoreCode", target.vanIStoreCode)
        .text("vanCStoreCode", target.vanCStoreCode)
        .text("vanNStoreCode", target.vanNStoreCode);
  });
}

void proc_GetShopAbbr(const JsonObject& object, TShopAbbrDto& target) {
  proc_Read(object, {"ShopService", "proc_GetShopAbbr"}, [&](TReader& r) {
    r.integer("no", target.no).text("id", target.id).text("name", target.name);
  });
}

}  // namespace ShopService
