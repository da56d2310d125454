#pragma once
// A staff member's settings: the edit request, the readers of the full
// settings and of the short view (from JSON and from a t_staff row), and the
// setting columns of the staff member's t_staff row.

#include "dto/StaffSettingDto.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "services/CacheWriter.h"

namespace StaffSettingService {

// "STAFF_SETTING_EDIT_REQUEST": every key always sent ("" , [] and {} when
// empty) but the two insurance flags, which go only when their text is set;
// the unit before the fee, and a "P" fee as a fraction (3.3 goes out 0.033);
// deviceKindCode never. The answer read with proc_GetStaffSetting.
void proc_SaveRestStaffSetting(TStaffSettingEditRequest request, TStaffSettingEditResponse& response);
// The full settings, cleared first for a present object; amounts as received,
// the option pairs in member order, the blocked shops when not null. Errors
// are dropped; the record keeps what was read.
void proc_GetStaffSetting(const ApiUtils::JsonObject& object, TStaffSettingDto& target);
// The short view; manageBaseFee and manageDayFee cut to whole numbers.
void proc_GetStaffSettingSearch(const ApiUtils::JsonObject& object, TStaffSettingSearchDto& target);
// The short view from the current row of a t_staff table; a missing column
// gives "" or 0.
void proc_GetDsStaffSettingSearch(const MemTable& table, TStaffSettingSearchDto& target);
// Update of the fourteen setting columns of the t_staff row setting.staffNo;
// nothing for 0 or without a row.
void proc_SaveDbStaffSetting(const TStaffSettingDto& setting);
// The same for a pushed setting: only the columns of the members it carried.
void proc_SaveDbStaffSetting(const TStaffSettingDto& setting, const CacheWriter::TCarried& carried);

}  // namespace StaffSettingService
