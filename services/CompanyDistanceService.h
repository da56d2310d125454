#pragma once
// A company's distance tariffs: list, edit, remove, and their readers.

#include "dto/CompanyFeeDto.h"
#include "net/ApiUtils.h"

namespace CompanyDistanceService {

// "COMPANY_DISTANCES_INFO_REQUEST": `companyNo`, also 0; reply "distances".
void proc_GetRestDistancesInfo(TCompanyDistancesInfoRequest request, TCompanyDistancesInfoResponse& response);
// "COMPANY_DISTANCE_EDIT_REQUEST": a table without `no` is new; every step
// carries its `no`, 0 for a new step.
void proc_SaveRestDistanceEdit(TCompanyDistanceEditRequest request, TCompanyDistanceEditResponse& response);
// "COMPANY_DISTANCE_REMOVE_REQUEST": `no`; the reply is the removed table.
void proc_SaveRestDistanceRemove(TCompanyDistanceRemoveRequest request, TCompanyDistanceRemoveResponse& response);

// `no`, `name`, `maxDistance`, the steps, then `viewDetails`.
void proc_GetDistance(const ApiUtils::JsonObject& object, TCompanyDistanceDto& target);
void proc_GetDistanceDetail(const ApiUtils::JsonObject& object, TCompanyDistanceDetailDto& target);

}  // namespace CompanyDistanceService
