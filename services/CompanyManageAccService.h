#pragma once
// A company's accumulated management-fee tables (fee by the orders a shop
// accumulated in the month): list, edit, remove, and their readers.

#include "dto/CompanyFeeDto.h"
#include "net/ApiUtils.h"

namespace CompanyManageAccService {

// "COMPANY_MANAGE_ACCS_INFO_REQUEST": refused locally for company 0; reply
// "manageAccs".
void proc_GetRestManageAccsInfo(TCompanyManageAccsInfoRequest request, TCompanyManageAccsInfoResponse& response);
// "COMPANY_MANAGE_ACC_EDIT_REQUEST": refused for company 0; a table or step
// without `no` is new; `maxCall` is not sent.
void proc_SaveRestCompanyManageAccEdit(TCompanyManageAccEditRequest request, TCompanyManageAccEditResponse& response);
// "COMPANY_MANAGE_ACC_REMOVE_REQUEST": refused for `no` 0.
void proc_SaveRestCompanyManageAccRemove(TCompanyManageAccRemoveRequest request,
                                         TCompanyManageAccRemoveResponse& response);

// `no`, `name`, `maxCall`, the steps, then `viewDetails`.
void proc_GetCompanyManageAcc(const ApiUtils::JsonObject& object, TCompanyManageAccDto& target);
void proc_GetCompanyManageAccDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target);

}  // namespace CompanyManageAccService
