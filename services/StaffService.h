#pragma once
// The staff service: requests and readers of the staff family.
//
// Still to come with the staff requests: the staff requests, the summary,
// detail and setting readers, and the staff cache.

#include "dto/StaffDto.h"
#include "dto/StaffGroupDto.h"
#include "net/ApiUtils.h"

namespace StaffService {

// The short reference to a staff member: no (widened), id, name,
// connectedYn, connectedCount. Errors go to the error routine under
// "StaffService", "proc_GetStaffAbbr".
void proc_GetStaffAbbr(const ApiUtils::JsonObject& object, TStaffAbbrDto& target);

// Staff delay groups (the combos that show them are in ui/common).

// The `group` member of the staff readers: no, name, exposeDelaySeconds,
// color; errors under "StaffService", "proc_GetStaffGroupSummary".
void proc_GetStaffGroupSummary(const ApiUtils::JsonObject& object, TStaffGroupSummaryDto& target);
// The same reading for the stored copy; errors dropped.
void proc_GetStaffGroupItem(const ApiUtils::JsonObject& object, TStaffGroupSummaryDto& target);
// Asks the server for the company's groups on a worker ("companyNo" as
// passed) and, on the main thread, on "0000", replaces the stored groups of
// the company (0: the logged-in company) in one transaction. Failures are
// dropped and leave the stored groups as they were.
void proc_GetRestStaffGroup(qint32 companyNo);

}  // namespace StaffService
