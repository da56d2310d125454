/*
 * Binds the shared fee-table code to the per-order tables: each function forwards to TFeeTables
 * with TManageCallTraits and adds no rule of its own. A change made in that template therefore
 * also reaches the other fee tables built on it.
 */
#include "services/CompanyManageCallService.h"

#include "services/CompanyFeeTables.h"

using Tables = CompanyFeeTables::TFeeTables<CompanyFeeTables::TManageCallTraits>;

namespace CompanyManageCallService {

void proc_GetRestCompanyManageCallsInfo(TCompanyManageCallsInfoRequest request,
                                        TCompanyManageCallsInfoResponse& response) {
  // The list takes the manageCalls member itself, whereas edit and remove hand over the whole
  // response body.
  Tables::info(request.body, response.header, response.body.manageCalls);
}

void proc_SaveRestCompanyManageCallEdit(TCompanyManageCallEditRequest request,
                                        TCompanyManageCallEditResponse& response) {
  Tables::edit(request.body, response.header, response.body);
}

void proc_SaveRestCompanyManageCallRemove(TCompanyManageCallRemoveRequest request,
                                          TCompanyManageCallRemoveResponse& response) {
  Tables::remove(request.body, response.header, response.body);
}

void proc_GetCompanyManageCall(const ApiUtils::JsonObject& object, TCompanyManageCallDto& target) {
  Tables::readTable(object, target);
}

void proc_GetCompanyManageCallDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target) {
  // Needs the step part of the reading named explicitly, unlike the table reader above.
  Tables::readStep(object, target, Tables::ownReading().step);
}

}  // namespace CompanyManageCallService
