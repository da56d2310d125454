#pragma once
// The staff service: requests and readers of the staff family.
//
// Still to come with the staff cache: the writes and reads of t_staff.

#include "dto/StaffDto.h"
#include "dto/StaffGroupDto.h"
#include "net/ApiUtils.h"

namespace StaffService {

// ---------------------------------------------------------------------------
// Requests. Errors go to the error routine under "StaffService" and the
// routine's name unless said otherwise.

// "STAFF_INFO_REQUEST": `no` always; no local refusal.
void proc_GetRestStaffInfo(TStaffInfoRequest request, TStaffInfoResponse& response);
// "STAFF_INFO_REQUEST" for the deposit window: nothing at all for 0; the
// reply's header copied whatever its code, the body read on "0000"; errors
// dropped.
void proc_GetRestStaffDetail(qint32 staffNo, TStaffDetailPacketDto& result);
// "STAFF_REFRESH_REQUEST" with the body {}: the reply's header goes to
// `header`; on "0000" the reply header's token and the reply body (read into
// a cleared record) replace the session token and loginStaff together. Any
// other answer changes neither.
void proc_GetRestSessionRefresh(THeader& header);
// "STAFF_SEARCH_REQUEST": page (negative as 0), size (0 as 999), order and
// direction both or neither, the set criteria, bankCode and bankAccountNo
// both or neither (the account in clear), shareYn always.
void proc_GetRestStaffSearch(TStaffSearchRequest request, TStaffSearchResponse& response);
// "STAFF_CREATE_REQUEST" and "STAFF_EDIT_REQUEST": every key always, telNo
// enciphered; the edit sends `no` and no login id.
void proc_SaveRestStaffCreate(TStaffCreateRequest request, TStaffCreateResponse& response);
void proc_SaveRestStaffEdit(TStaffEditRequest request, TStaffEditResponse& response);
// "STAFF_EDIT_REQUEST" with `no` and `statusCode` alone; refused for 0 with
// "STAFF_EDIT_RESPONSE", "9999", "필수정보가 없습니다.[직원번호]".
void proc_SaveRestStaffRemove(TStaffEditRequest request, TStaffEditResponse& response);

// ---------------------------------------------------------------------------
// Readers. Texts trimmed; missing keys give empty values.

// The whole staff member: the record is cleared first, also for an absent
// object; telNo, cellNo and bankAccountNo deciphered. Errors are dropped.
void proc_GetStaffDetailDto(const ApiUtils::JsonObject& object, TStaffDetailDto& target);
// The location pushes' summary: nothing for an absent object, else cleared
// and read without vehicleCode, restYn and the detail's own members; telNo
// and cellNo deciphered, bankAccountNo as received. Errors go to the caller.
void proc_GetStaffSummary(const ApiUtils::JsonObject& object, TStaffSummaryDto& target);
// One search element: the summary with restYn, the three personal fields
// deciphered, and the short settings view.
void proc_GetStaffSearch(const ApiUtils::JsonObject& object, TStaffSearchDto& target);
// The short reference to a staff member: no (widened), id, name,
// connectedYn, connectedCount. Errors go to the error routine under
// "StaffService", "proc_GetStaffAbbr".
void proc_GetStaffAbbr(const ApiUtils::JsonObject& object, TStaffAbbrDto& target);
// The live figures.
void proc_GetDataStaff(const ApiUtils::JsonObject& object, TDataStaffDto& target);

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
