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

#include <functional>
#include <system_error>
#include <thread>
#include <vector>

using namespace ServiceFrame;

namespace InitService {

namespace {

constexpr const char* initUnit = "InitService";

bool succeeded(const THeader& header) { return header.resultCode == QLatin1String(successCode); }

// 1. The user's own company.
THeader proc_LoadCompany(qint32 companyNo) {
  TCompanyInfoRequest request;
  request.body.no = companyNo;
  TCompanyInfoResponse response;
  CompanyService::proc_GetRestCompanyInfo(request, response);
  if (!succeeded(response.header)) return response.header;
  CompanyService::proc_DeleteDbCompany(0, 0, companyNo);
  const bool confirm = func_YNToBool(
      func_GetOptionValue(response.body.setting.optionValues, QStringLiteral("companyDispatchDeliverConfirmYn")));
  localSetting.edit([&](TLocalSettingDto& s) { s.companyDispatchDeliverConfirmYn = confirm; });
  CompanyService::proc_SaveDbCompanyDetail(response.body);
  if (response.body.no != companyNo) return response.header;
  TCompanyDetailDto company;
  CompanyService::proc_GetDbCompanyDetail(companyNo, company);
  loginCompany.replace(std::move(company));
  return response.header;
}

// 2. Every staff member the server gives the session (upper kinds).
THeader proc_LoadStaffs() {
  TStaffSearchResponse response;
  StaffService::proc_GetRestStaffSearch(TStaffSearchRequest(), response);
  if (!succeeded(response.header)) return response.header;
  for (const TStaffSearchDto& staff : response.body.list) StaffService::proc_SaveDbStaffSearchItem(staff);
  return response.header;
}

// 3. The shops of the user's company; each item under the writer's condition.
THeader proc_LoadShops(qint32 companyNo) {
  TShopSearchRequest request;
  request.body.companyNo = companyNo;
  TShopSearchResponse response;
  ShopService::proc_GetRestShopSearch(request, response);
  if (!succeeded(response.header)) return response.header;
  for (const TShopSearchDto& shop : response.body.list) ShopService::proc_SaveDbShopSearchItem(shop);
  return response.header;
}

// 4. The share settings of the lower kinds; the user's own setting comes
// from step 1.
THeader proc_LoadShareSettings(qint32 companyNo) {
  TCompanySettingSharesInfoRequest request;
  request.body.companyNo = companyNo;
  TCompanySettingSharesInfoResponse response;
  CompanySettingService::proc_GetRestCompanySettingSharesInfo(request, response);
  if (!succeeded(response.header)) return response.header;
  for (const TCompanySettingDetailDto& setting : response.body.settings)
    if (setting.companyNo != companyNo) CompanySettingService::proc_SaveDbCompanyShareSetting(setting);
  return response.header;
}

// 5. The other companies of the user's quarter (upper kinds) or branch.
THeader proc_LoadCompanies(qint32 companyNo, bool upper) {
  TCompanySearchRequest request;
  if (upper)
    request.body.quarterNo = companyNo;
  else
    request.body.branchNo = companyNo;
  TCompanySearchResponse response;
  CompanyService::proc_GetRestCompanySearch(request, response);
  if (!succeeded(response.header)) return response.header;
  for (const TCompanySummaryDto& company : response.body.list)
    if (company.no != companyNo) CompanyService::proc_SaveDbCompanySummary(company);
  return response.header;
}

// 6. The partners: the request has no filter, so the stored list is replaced.
THeader proc_LoadPartners() {
  TPartnerListResponse response;
  PartnerService::proc_GetRestPartnerList(TPartnerListRequest(), response);
  if (!succeeded(response.header)) return response.header;
  PartnerService::proc_ReplaceDbPartnerList(response.body.partners);
  return response.header;
}

}  // namespace

QList<TInitFailure> proc_GetRestInitSetInfo(const std::function<void()>& afterCompany) {
  const auto staff = loginStaff.snapshot();
  const qint32 companyNo = staff->company.no;
  const QString kind = staff->company.kindCode;
  const bool upper = kind == QLatin1String("H") || kind == QLatin1String("Q");
  const bool lower = kind == QLatin1String("B") || kind == QLatin1String("A");
  struct TStep {
    const char* serviceCode;
    std::function<THeader()> run;
    THeader header;
    bool ran = false;
  };
  std::vector<TStep> steps;
  steps.push_back({"COMPANY_INFO_REQUEST", [=] {
                     const THeader header = proc_LoadCompany(companyNo);
                     if (afterCompany) func_Guard({initUnit, "proc_GetRestInitSetInfo"}, afterCompany);
                     return header;
                   }, {}});
  if (upper) steps.push_back({"STAFF_SEARCH_REQUEST", [] { return proc_LoadStaffs(); }, {}});
  steps.push_back({"SHOP_SEARCH_REQUEST", [=] { return proc_LoadShops(companyNo); }, {}});
  if (lower)
    steps.push_back({"COMPANY_SETTING_SHARES_INFO_REQUEST", [=] { return proc_LoadShareSettings(companyNo); }, {}});
  steps.push_back({"COMPANY_SEARCH_REQUEST", [=] { return proc_LoadCompanies(companyNo, upper); }, {}});
  steps.push_back({"PARTNER_LIST_REQUEST", [] { return proc_LoadPartners(); }, {}});

  // The steps depend on none of each other: they go out together, so a dead
  // server costs one time-out. Each writes its own rows (the cache's lock
  // serialises the writes); one that fails is reported and writes nothing.
  const TRoutine routine{initUnit, "proc_GetRestInitSetInfo"};
  std::vector<std::thread> workers;
  workers.reserve(steps.size());
  for (TStep& step : steps) {
    try {
      workers.emplace_back([&step, &routine] {
        step.ran = func_Guard(routine, [&] { step.header = step.run(); });
      });
    } catch (const std::system_error& error) {
      // No thread to be had: the step runs here.
      proc_Report(routine, func_ExceptionText(error));
      step.ran = func_Guard(routine, [&] { step.header = step.run(); });
    }
  }
  for (std::thread& worker : workers) worker.join();

  QList<TInitFailure> failures;
  for (const TStep& step : steps)
    if (!step.ran || !succeeded(step.header))
      failures.append({QString::fromLatin1(step.serviceCode), step.header});
  return failures;
}

}  // namespace InitService
