/*
 * Forwards the order group summary reader to OrderGroupService, passing this unit's own name pair
 * with the call.
 */
#include "services/OrderGroupService.h"
#include "services/OrderService.h"

namespace OrderService {

void proc_GetOrderGroupSummary(const ApiUtils::JsonObject& object, TOrderGroupSummaryDto& target) {
  OrderGroupService::proc_ReadOrderGroupSummary(object, target, {"OrderService", "proc_GetOrderGroupSummary"});
}

}  // namespace OrderService
