#include "services/InitService.h"

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "services/ShopService.h"
#include "services/StaffService.h"

using namespace ServiceFrame;

namespace InitService {

namespace {

constexpr const char* unit = "InitService";

bool succeeded(const THeader& header) { return header.resultCode == QLatin1String(successCode); }

// 1. The user's own company.
void proc_LoadCompany(qint32 companyNo) {
  TCompanyInfoRequest request;
  request.body.no = companyNo;
  TCompanyInfoResponse response;
  CompanyService::proc_GetRestCompanyInfo(request, response);
  if (!succeeded(response.header)) return;
  CompanyService::proc_DeleteDbCompany(0, 0, companyNo);
  const bool confirm = func_YNToBool(
      func_GetOptionValue(response.body.setting.optionValues, QStringLiteral("companyDispatchDeliverConfirmYn")));
  localSetting.edit([&](TLocalSettingDto& s) { s.companyDispatchDeliverConfirmYn = confirm; });
  CompanyService::proc_SaveDbCompanyDetail(response.body);
  if (response.body.no != companyNo) return;
  TCompanyDetailDto company;
  CompanyService::proc_GetDbCompanyDetail(companyNo, company);
  loginCompany.replace(std::move(company));
}

// 2. Every staff member the server gives the session (upper kinds).
void proc_LoadStaffs() {
  TStaffSearchResponse response;
  StaffService::proc_GetRestStaffSearch(TStaffSearchRequest(), response);
  if (!succeeded(response.header)) return;
  for (const TStaffSearchDto& staff : response.body.list) StaffService::proc_SaveDbStaffSearchItem(staff);
}

// 3. The shops of the user's company; each item under the writer's condition.
void proc_LoadShops(qint32 companyNo) {
  TShopSearchRequest request;
  request.body.companyNo = companyNo;
  TShopSearchResponse response;
  ShopService::proc_GetRestShopSearch(request, response);
  if (!succeeded(response.header)) return;
  for (const TShopSearchDto& shop : response.body.list) ShopService::proc_SaveDbShopSearchItem(shop);
}

// 4. The share settings of the lower kinds; the user's own setting comes
// from step 1.
void proc_LoadShareSettings(qint32 companyNo) {
  TCompanySettingSharesInfoRequest request;
  request.body.companyNo = companyNo;
  TCompanySettingSharesInfoResponse response;
  CompanySettingService::proc_GetRestCompanySettingSharesInfo(request, response);
  if (!succeeded(response.header)) return;
  for (const TCompanySettingDetailDto& setting : response.body.settings)
    if (setting.companyNo != companyNo) CompanySettingService::proc_SaveDbCompanyShareSetting(setting);
}

// 5. The other companies of the user's quarter (upper kinds) or branch.
void proc_LoadCompanies(qint32 companyNo, bool upper) {
  TCompanySearchRequest request;
  if (upper)
    request.body.quarterNo = companyNo;
  else
    request.body.branchNo = companyNo;
  TCompanySearchResponse response;
  CompanyService::proc_GetRestCompanySearch(request, response);
  if (!succeeded(response.header)) return;
  for (const TCompanySummaryDto& company : response.body.list)
    if (company.no != companyNo) CompanyService::proc_SaveDbCompanySummary(company);
}

// 6. The partners: the request has no filter, so the stored list is replaced.
void proc_LoadPartners() {
  TPartnerListResponse response;
  PartnerService::proc_GetRestPartnerList(TPartnerListRequest(), response);
  if (!succeeded(response.header)) return;
  PartnerService::proc_ReplaceDbPartnerList(response.body.partners);
}

}  // namespace

void proc_GetRestInitSetInfo() {
  const auto staff = loginStaff.snapshot();
  const qint32 companyNo = staff->company.no;
  // A step that fails is reported and the next one runs.
  auto step = [](auto&& work) { func_Guard({unit, "proc_GetRestInitSetInfo"}, work); };
  const QString kind = staff->company.kindCode;
  const bool upper = kind == QLatin1String("H") || kind == QLatin1String("Q");
  const bool lower = kind == QLatin1String("B") || kind == QLatin1String("A");
  step([&] { proc_LoadCompany(companyNo); });
  if (upper) step([&] { proc_LoadStaffs(); });
  step([&] { proc_LoadShops(companyNo); });
  if (lower) step([&] { proc_LoadShareSettings(companyNo); });
  step([&] { proc_LoadCompanies(companyNo, upper); });
  step([&] { proc_LoadPartners(); });
}

}  // namespace InitService
