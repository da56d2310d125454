#pragma once
// Staff delay groups: a company's groups with their riders on the server, and
// the group readers of the staff records and the staff cache.

#include "dto/StaffGroupDto.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "services/ServiceFrameRoutine.h"

namespace StaffGroupService {

// "STAFF_GROUPS_INFO_REQUEST": companyNo; groups with their riders on
// "0000". Refused locally for company 0.
void proc_GetRestStaffGroupsInfo(TStaffGroupsInfoRequest request, TStaffGroupsInfoResponse& response);
// "STAFF_GROUPS_EDIT_REQUEST": companyNo and every group (no as a 64-bit
// number, name, exposeDelaySeconds, color), the array also when empty.
// Refused locally for company 0.
void proc_SaveRestStaffGroupsEdit(TStaffGroupsEditRequest request, TStaffGroupsEditResponse& response);

// The summary fields, then the riders.
void proc_GetStaffGroup(const ApiUtils::JsonObject& object, TStaffGroupDto& target);
// no, name, exposeDelaySeconds and color.
void proc_GetStaffGroupSummary(const ApiUtils::JsonObject& object, TStaffGroupSummaryDto& target);
// The same from group_no, group_name, group_expose_delay_seconds and
// group_color of the current row (0 and "" when a column is missing).
void proc_GetDsStaffGroupSummary(const MemTable& table, TStaffGroupSummaryDto& target);

// The one summary reading behind the summary readers of both units; errors
// by the routine's policy.
void proc_ReadStaffGroupSummary(const ApiUtils::JsonObject& object, TStaffGroupSummaryDto& target,
                                const ServiceFrame::TRoutine& routine);

}  // namespace StaffGroupService
