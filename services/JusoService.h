#pragma once
// The agency server's address tables: area lookup, the address point groups,
// a company's served areas, its address points and its free address points.
// Nothing here is cached. A routine whose test fails either answers locally
// ("9999") or, where it says so, does nothing and leaves the response exactly
// as it was passed.

#include "dto/JusoDto.h"
#include "net/ApiUtils.h"

namespace JusoService {

// "JUSO_REGIONS_INFO_REQUEST": refused without sggNm and emdNm; siNm, sggNm
// and emdNm each sent when set.
void proc_GetRestJusoRegionsInfoSearch(TJusoRegionsInfoRequest request, TJusoRegionsInfoResponse& response);
// "JUSO_GROUPS_INFO_REQUEST": an empty body.
void proc_GetRestJusoGroupsInfo(TJusoGroupsInfoRequest request, TJusoGroupsInfoResponse& response);
// "JUSO_COMPANY_REGIONS_INFO_REQUEST": refused for company 0.
void proc_GetRestJusoCompanyRegionsInfo(TJusoCompanyRegionsInfoRequest request,
                                        TJusoCompanyRegionsInfoResponse& response);
// "JUSO_COMPANY_REGIONS_EDIT_REQUEST": refused for company 0; only areas with
// siNm and emdNm go out, "regions" also when none does.
void proc_SaveRestJusoCompanyRegionsEdit(TJusoCompanyRegionsEditRequest request,
                                         TJusoCompanyRegionsEditResponse& response);
// "JUSO_COMPANY_REGION_REMOVE_REQUEST": nothing for company 0.
void proc_SaveRestJusoCompanyRegionRemove(TJusoCompanyRegionRemoveRequest request,
                                          TJusoCompanyRegionRemoveResponse& response);
// "JUSO_COMPANY_SEARCH_REQUEST": page as given, size 0 as 9999; companyNo is
// not sent.
void proc_GetRestJusoCompanySearch(TJusoCompanySearchRequest request, TJusoCompanySearchResponse& response);
// "JUSO_COMPANIES_EDIT_REQUEST": refused for region 0; only points with a
// bunji go out. The answer's total and pages are not read.
void proc_SaveRestJusoCompaniesEdit(TJusoCompaniesEditRequest request, TJusoCompaniesEditResponse& response);
// "JUSO_COMPANIES_REMOVE_REQUEST": nothing without numbers.
void proc_SaveRestJusoCompaniesRemove(TJusoCompaniesRemoveRequest request, TJusoCompaniesRemoveResponse& response);
// "ADDRESS_LOCATION_SEARCH_REQUEST": nothing without an address; companyNo
// always. The answer's total and pages are not read.
void proc_GetRestAddressLocation(TAddressLocationSearchRequest request, TAddressLocationSearchResponse& response);
// "ADDRESS_LOCATION_EDIT_REQUEST": nothing unless company, address, bunji,
// street, building and both coordinates are set; a point without no is new.
void proc_SaveRestAddressLocationEdit(TAddressLocationEditRequest request, TAddressLocationEditResponse& response);
// "ADDRESS_LOCATION_REMOVE_REQUEST": nothing for no 0.
void proc_SaveRestAddressLocationRemove(TAddressLocationRemoveRequest request,
                                        TAddressLocationRemoveResponse& response);

void proc_GetJusoRegionsInfo(const ApiUtils::JsonObject& object, TJusoRegionDto& target);
void proc_GetJusoGroup(const ApiUtils::JsonObject& object, TJusoGroupDto& target);
// viewAddress = trim(siNm + " " + sggNm) + " " + trim(emdNm + " " + liNm).
void proc_GetJusoCompanyRegion(const ApiUtils::JsonObject& object, TJusoCompanyRegionDto& target);
// viewAddress is left to the windows.
void proc_GetJusoCompany(const ApiUtils::JsonObject& object, TJusoCompanyDto& target);
// companyNo is not read.
void proc_GetJusoAddressLocation(const ApiUtils::JsonObject& object, TAddressLocationDto& target);

}  // namespace JusoService
