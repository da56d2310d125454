#pragma once
// Company requests, readers and cache.
//
// Fee tables as a shop's or a company's shop settings carry them: the objects
// "distance", "manageAcc" and "manageCall" read like the fee-table units'
// own readers, without `viewDetails` (the per-order table also without
// `maxCall`); and the short forms (`no`, `name`) of the shop settings view.

#include "dto/CompanyFeeDto.h"
#include "net/ApiUtils.h"

namespace CompanyService {

// ---------------------------------------------------------------------------
// Fee tables of the shop settings. Errors are dropped, except those of the
// per-order step reader, which go to the error routine.

void proc_GetCompanyDistance(const ApiUtils::JsonObject& object, TCompanyDistanceDto& target);
void proc_GetCompanyDistanceDetail(const ApiUtils::JsonObject& object, TCompanyDistanceDetailDto& target);
void proc_GetCompanyManageAcc(const ApiUtils::JsonObject& object, TCompanyManageAccDto& target);
void proc_GetCompanyManageAccDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target);
void proc_GetCompanyManageCall(const ApiUtils::JsonObject& object, TCompanyManageCallDto& target);
void proc_GetCompanyManageCallDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target);

// `no` and `name` of a chosen table.
void proc_GetCompanyDistanceAbbr(const ApiUtils::JsonObject& object, TCompanyDistanceAbbrDto& target);
void proc_GetCompanyManageAccAbbr(const ApiUtils::JsonObject& object, TCompanyManageAccAbbrDto& target);
void proc_GetCompanyManageCallAbbr(const ApiUtils::JsonObject& object, TCompanyManageCallAbbrDto& target);

}  // namespace CompanyService
