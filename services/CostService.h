#pragma once
// Costs: standing charges one party pays another from its deposit, daily
// ("D"), on set days of the month ("B") or per call ("C"), and the list of
// their bookings. The deposit password goes out enciphered and is never
// logged. Nothing is cached.
//
// The full reader labels kinds "일일출금", "설정일출금", "콜비용"; the short
// reader (a booking's cost) "일일비용", "지정일비용", "콜비용". An unknown code
// leaves its label as it was.

#include "dto/CostDto.h"
#include "net/ApiUtils.h"

namespace CostService {

void proc_SaveRestCostCreate(const TCostCreateRequest& request, TCostCreateResponse& response);
void proc_SaveRestCostEdit(const TCostEditRequest& request, TCostEditResponse& response);
void proc_GetRestCostInfo(const TCostInfoRequest& request, TCostInfoResponse& response);
void proc_GetRestCostSearch(const TCostSearchRequest& request, TCostSearchResponse& response);
void proc_GetRestCostLogSearch(const TCostLogSearchRequest& request, TCostLogSearchResponse& response);

void proc_GetCost(const ApiUtils::JsonObject& object, TCostDto& target);
void proc_GetCostSummary(const ApiUtils::JsonObject& object, TCostSummaryDto& target);
void proc_GetCostLog(const ApiUtils::JsonObject& object, TCostLogDto& target);

}  // namespace CostService
