#pragma once
// A company's per-order management-fee tables: list, edit, remove, and their
// readers.

#include "dto/CompanyFeeDto.h"
#include "net/ApiUtils.h"

namespace CompanyManageCallService {

// "COMPANY_MANAGE_CALLS_INFO_REQUEST": `companyNo`, also 0; reply "manageCalls".
void proc_GetRestCompanyManageCallsInfo(TCompanyManageCallsInfoRequest request,
                                        TCompanyManageCallsInfoResponse& response);
// "COMPANY_MANAGE_CALL_EDIT_REQUEST": refused for company 0; a table or step
// without `no` is new.
void proc_SaveRestCompanyManageCallEdit(TCompanyManageCallEditRequest request,
                                        TCompanyManageCallEditResponse& response);
// "COMPANY_MANAGE_CALL_REMOVE_REQUEST": refused for `no` 0.
void proc_SaveRestCompanyManageCallRemove(TCompanyManageCallRemoveRequest request,
                                          TCompanyManageCallRemoveResponse& response);

// `no`, `name`, `maxCall`, the steps, then `viewDetails`.
void proc_GetCompanyManageCall(const ApiUtils::JsonObject& object, TCompanyManageCallDto& target);
void proc_GetCompanyManageCallDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target);

}  // namespace CompanyManageCallService
