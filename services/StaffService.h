#pragma once
// The staff service: requests and readers of the staff family.
//
// Still to come with the staff requests: the staff requests, the summary,
// detail and setting readers, and the staff cache.

#include "dto/StaffDto.h"
#include "net/ApiUtils.h"

namespace StaffService {

// The short reference to a staff member: no (widened), id, name,
// connectedYn, connectedCount. Errors go to the error routine under
// "StaffService", "proc_GetStaffAbbr".
void proc_GetStaffAbbr(const ApiUtils::JsonObject& object, TStaffAbbrDto& target);

}  // namespace StaffService
