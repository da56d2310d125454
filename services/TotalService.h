#pragma once
// The statistics window's requests: per-party totals of completed orders and
// fees (companies with their partners, riders, shops), deposit totals per
// party and kind, the deposit statistics list, and the employment-insurance
// report's list and sending. Nothing here is cached; resident numbers stay in
// the records and are never logged.

#include <QString>

#include "dto/TotalDto.h"
#include "net/ApiUtils.h"

namespace TotalService {

// "TOTAL_COMPANY_PARTNER_LIST_REQUEST": dates and sumYn always, companyNo
// and partnerCodes when set; no and partnerCode never.
void proc_GetRestTotalCompanyPartner(const TTotalCompanyPartnerSearchDto& search,
                                     TTotalCompanyPartnerPacketDto& response);
// "TOTAL_STAFF_LIST_REQUEST": dates and sumYn always, companyNo and staffNo
// each when set.
void proc_GetRestTotalStaff(const TTotalStaffSearchDto& search, TTotalStaffPacketDto& response);
// "TOTAL_SHOP_LIST_REQUEST": dates and sumYn always, companyNo and shopNo
// each when set.
void proc_GetRestTotalShop(const TTotalShopSearchDto& search, TTotalShopPacketDto& response);
// "TOTAL_DEPOSIT_LIST_REQUEST": no, then dates and sumYn always, every set
// party number and the kind codes.
void proc_GetRestTotalDeposit(const TTotalDepositSearchDto& search, TTotalDepositPacketDto& response);
// "TOTAL_DEPOSIT_LOG_LIST_REQUEST": both dates as given when both are set,
// else both today's date ("yyyy-MM-dd" of the clock).
void proc_GetRestTotalDepositLogList(const TTotalDepositLogListRequest& request,
                                     TTotalDepositLogListResponse& response);
// "INSURANCE_LIST_REQUEST" and "INSURANCE_SEND_REQUEST": refused locally
// unless year is after 2021 and month and quarterNo are set.
void proc_GetRestInsuranceList(const TInsuranceListRequest& request, TInsuranceListResponse& response);
void proc_GetRestInsuranceSend(const TInsuranceSendRequest& request, TInsuranceSendResponse& response);

void proc_GetTotalCompanyPartner(const ApiUtils::JsonObject& object, TTotalCompanyPartnerDto& target);
// companyName is not read.
void proc_GetTotalStaff(const ApiUtils::JsonObject& object, TTotalStaffDto& target);
// companyName, amountPrice and totalPrice are not read.
void proc_GetTotalShop(const ApiUtils::JsonObject& object, TTotalShopDto& target);
// The view names are left to the window.
void proc_GetTotalDeposit(const ApiUtils::JsonObject& object, TTotalDepositDto& target);
// Also the kind and number of both sides and the kind's label.
void proc_GetTotalDepositLog(const ApiUtils::JsonObject& object, TTotalDepositLogDto& target);
void proc_GetInsuranceEmployment(const ApiUtils::JsonObject& object, TInsuranceEmploymentDto& target);

// The name of the row's partner in the stored partner list; "" without one.
QString func_PartnerName(const TTotalCompanyPartnerDto& row);

}  // namespace TotalService
