#include "services/InitService.h"

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"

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
  step([&] { proc_LoadCompany(companyNo); });
  step([&] { proc_LoadPartners(); });
}

}  // namespace InitService
