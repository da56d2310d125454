#pragma once
// Company settings: a company's operation settings, the settings of the
// companies it shares with, its default fee settings for its shops and its
// amount fee steps; their requests and readers.
//
// Readers do nothing for an absent object and report their errors to the
// error routine, keeping what they had read.

#include "dto/CompanyDto.h"
#include "net/ApiUtils.h"

namespace ServiceFrame {
class TReader;
}

namespace CompanySettingService {

// ---------------------------------------------------------------------------
// Requests. Those with a company number refuse 0 ("9999",
// "필수 정보가 없습니다."); the status edit and the amount requests send as
// given.

// "COMPANY_SETTING_INFO_REQUEST": `companyNo`; the answer read as settings.
void proc_GetRestCompanySettingInfo(const TCompanySettingInfoRequest& request, TCompanySettingInfoResponse& response);
// "COMPANY_SETTING_SHARES_INFO_REQUEST": `companyNo`; the answer's "settings"
// read by proc_GetCompanySettingDetail.
void proc_GetRestCompanySettingSharesInfo(const TCompanySettingSharesInfoRequest& request,
                                          TCompanySettingSharesInfoResponse& response);
// "COMPANY_SETTING_EDIT_REQUEST" with the operation settings: partnerCodes
// only for a company other than the logged-in staff member's, amounts of -1
// or less left out, the tax flags only with taxToQuarterYn set, the block
// times both or neither, the option pairs when there are any.
void proc_SaveRestCompanySettingEdit(const TCompanySettingEditRequest& request, TCompanySettingEditResponse& response);
// "COMPANY_SETTING_EDIT_REQUEST" with companyNo and orderParentFee only (a
// negative fee sent as 0).
void proc_SaveRestCompanyOrderParentFeeEdit(const TCompanySettingEditRequest& request,
                                            TCompanySettingEditResponse& response);
// "COMPANY_STATUS_EDIT_REQUEST": every member, flags true for "Y".
void proc_SaveRestCompanyStatusEdit(const TCompanyStatusEditRequest& request, TCompanyStatusEditResponse& response);
// "COMPANY_SHOP_SETTING_INFO_REQUEST": `companyNo`.
void proc_GetRestCompanyShopSettingInfo(const TCompanyShopSettingInfoRequest& request,
                                        TCompanyShopSettingInfoResponse& response);
// "COMPANY_SHOP_SETTING_EDIT_REQUEST": companyNo and every shop fee setting
// with the chosen tables by number, always sent.
void proc_SaveRestCompanyShopSettingEdit(const TCompanyShopSettingEditRequest& request,
                                         TCompanyShopSettingEditResponse& response);
// "COMPANY_AMOUNTS_INFO_REQUEST": `companyNo`; "amounts" read on "0000".
void proc_GetRestCompanyAmountsInfo(const TCompanyAmountsInfoRequest& request, TCompanyAmountsInfoResponse& response);
// "COMPANY_AMOUNTS_EDIT_REQUEST": `companyNo` and every step in the given
// order (an empty list as an empty array).
void proc_GetRestCompanyAmountsEdit(const TCompanyAmountsEditRequest& request, TCompanyAmountsEditResponse& response);

// ---------------------------------------------------------------------------
// Readers

// The operation settings: block times "00:00:00" when empty, "\n" written
// with a backslash in both notices as one carriage return, the option pairs
// in member order, the share companies by number and name. The child levels
// are not read.
void proc_GetCompanySetting(const ApiUtils::JsonObject& object, TCompanySettingDto& target);
// One company of the shares answer: its levels, who it is (phones through
// mode "D", which leaves a clear number as it is), the settings from
// exposeBeforeSeconds on and the notices as sent. The tax flags, block times
// and the two block flags of the weather are not read.
void proc_GetCompanySettingDetail(const ApiUtils::JsonObject& object, TCompanySettingDetailDto& target);
// The company's default shop fee settings with the chosen fee tables.
void proc_GetCompanyShopSetting(const ApiUtils::JsonObject& object, TCompanyShopSettingDto& target);
// The shop fee settings from manageTypeCode to paymentCashTypeCode, then the
// three fee tables, by a reader whose errors go to its caller.
void proc_ReadBaseShopSetting(ServiceFrame::TReader& reader, TBaseShopSettingDto& target);
// The amount steps of an array, in its order; an absent array reads empty.
void proc_GetAmounts(const ApiUtils::JsonArray& array, TAmounts& target);

// ---------------------------------------------------------------------------
// Company cache

// Update of the nineteen setting columns of row setting.companyNo; nothing
// without a row. True when committed.
bool proc_SaveDbCompanySetting(const TCompanySettingDto& setting);
// Insert or replace of a share company's row: levels by number, who it is and
// the setting columns; the rest back to the defaults.
bool proc_SaveDbCompanyShareSetting(const TCompanySettingDetailDto& setting);
// Nothing for 0; else the record is cleared and read from the row (still
// cleared without one), with the eleven option pairs.
void proc_GetDbCompanySetting(qint32 companyNo, TCompanySettingDto& target);
// True when each of the two rows lists the other in its share list.
bool func_GetDbOrderShareCompanyYn(qint32 companyNo, qint32 otherNo);

}  // namespace CompanySettingService
