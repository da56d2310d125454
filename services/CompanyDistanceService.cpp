/*
 * Binds the shared fee-table template to the distance traits, so each routine here only unpacks
 * the request and response; codes, keys and local checks come from TDistanceTraits.
 */
#include "services/CompanyDistanceService.h"

#include "services/CompanyFeeTables.h"

using Tables = CompanyFeeTables::TFeeTables<CompanyFeeTables::TDistanceTraits>;

namespace CompanyDistanceService {

void proc_GetRestDistancesInfo(TCompanyDistancesInfoRequest request, TCompanyDistancesInfoResponse& response) {
  // Company 0 is posted too, since infoNeedsCompany is false for this kind.
  Tables::info(request.body, response.header, response.body.distances);
}

void proc_SaveRestDistanceEdit(TCompanyDistanceEditRequest request, TCompanyDistanceEditResponse& response) {
  Tables::edit(request.body, response.header, response.body);
}

void proc_SaveRestDistanceRemove(TCompanyDistanceRemoveRequest request, TCompanyDistanceRemoveResponse& response) {
  Tables::remove(request.body, response.header, response.body);
}

void proc_GetDistance(const ApiUtils::JsonObject& object, TCompanyDistanceDto& target) {
  // This overload reads with ownReading(), so maxDistance and viewDetails are included.
  Tables::readTable(object, target);
}

void proc_GetDistanceDetail(const ApiUtils::JsonObject& object, TCompanyDistanceDetailDto& target) {
  // Passes the step routine, not the table's, to the reader.
  Tables::readStep(object, target, Tables::ownReading().step);
}

}  // namespace CompanyDistanceService
