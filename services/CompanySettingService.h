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
