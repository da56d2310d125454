/*
 * Serves the accumulated management fees through the shared fee-table template, with
 * TManageAccTraits supplying the codes, keys and local checks.
 */
#include "services/CompanyManageAccService.h"

#include "services/CompanyFeeTables.h"

using Tables = CompanyFeeTables::TFeeTables<CompanyFeeTables::TManageAccTraits>;

namespace CompanyManageAccService {

void proc_GetRestManageAccsInfo(TCompanyManageAccsInfoRequest request, TCompanyManageAccsInfoResponse& response) {
  // Company 0 is refused before posting: this kind's infoNeedsCompany, true, hides the base's
  // false.
  Tables::info(request.body, response.header, response.body.manageAccs);
}

void proc_SaveRestCompanyManageAccEdit(TCompanyManageAccEditRequest request, TCompanyManageAccEditResponse& response) {
  // Refuses company 0 as well; the body carries no maxCall, though the table read back has one.
  Tables::edit(request.body, response.header, response.body);
}

void proc_SaveRestCompanyManageAccRemove(TCompanyManageAccRemoveRequest request,
                                         TCompanyManageAccRemoveResponse& response) {
  // A `no` of 0 is refused without a post.
  Tables::remove(request.body, response.header, response.body);
}

void proc_GetCompanyManageAcc(const ApiUtils::JsonObject& object, TCompanyManageAccDto& target) {
  Tables::readTable(object, target);
}

void proc_GetCompanyManageAccDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target) {
  // Reads `no`, toCall and fee of a single step.
  Tables::readStep(object, target, Tables::ownReading().step);
}

}  // namespace CompanyManageAccService
