#pragma once
// The staff service: requests and readers of the staff family, and the
// staff rows of the cache (t_staff).

#include <optional>

#include "dto/StaffDto.h"
#include "dto/StaffGroupDto.h"
#include "localdb/DbStatement.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "services/CacheWriter.h"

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

// ---------------------------------------------------------------------------
// The cache (t_staff). A row is written only for a staff member whose
// company is known (company.no not 0) and either of kind "H" or "Q" (any
// case) or under a quarter; otherwise nothing is written, silently. Errors go
// to the error routine under "StaffService" and the routine's name.

// The detail write: an insert or replace with the quarter, and the branch
// when its name is set; without a quarter name only an update of a present
// row. Columns left out return to their defaults on an insert.
void proc_SaveDbStaffDetail(const TStaffDetailDto& staff);
// The detail write of a pushed staff member: a new row as above; a present
// row gets only the columns of the members the push carried.
void proc_SaveDbStaffDetail(const TStaffDetailDto& staff, const CacheWriter::TCarried& carried);
// The list write of one element: an insert when no row has that number and
// the quarter name is set (or the kind is exactly "Q"), else an update that
// keeps the row's quarter, branch and creation time. Errors under
// "proc_SaveDbStaffSearch".
void proc_SaveDbStaffSearchItem(const TStaffSearchDto& staff);
// The list write of every element in one transaction; every row is looked up
// before any is written.
void proc_SaveDbStaffSearch(const TStaffSearchs& staffs);
// A reload's answer in place of the cached riders of `scope`, in one
// transaction: the scope's rows deleted, then the list write of every
// element, a rider the delete removes counting as absent (so it is inserted
// again, not updated). False, with the cache as it was and a report under
// "proc_SaveDbStaffSearch", when it fails.
bool proc_ReplaceDbStaffSearch(const CacheWriter::TWhere& scope, const TStaffSearchs& staffs);
// The location write: a missing quarter taken from t_company (nothing
// without one), negative counts stored as 0, last_connected_dt now. A new
// row is written whole; a present one gets only the columns of the members
// the push carried (never its number and quarter) and last_connected_dt.
void proc_SaveDbStaffSummary(const TStaffSummaryDto& staff, const CacheWriter::TCarried& carried);
// connected_yn "Y" for a connectedCount of 1 or more, else "N", and
// last_connected_dt now; nothing for number 0. Errors go to the debug log.
void proc_SaveDbStaffConnectedYn(const TStaffAbbrDto& staff);

// The statements of the writes above (nothing when the company test fails
// or nothing is to be written); the list statement looks the row up first.
std::optional<TDbStatement> func_DbStaffDetailStatement(const TStaffDetailDto& staff);
std::optional<TDbStatement> func_DbStaffDetailStatement(const TStaffDetailDto& staff,
                                                        const CacheWriter::TCarried& carried);
// `removed`: the row is deleted before the statement runs, so it is not looked up.
std::optional<TDbStatement> func_DbStaffSearchItemStatement(const TStaffSearchDto& staff, bool removed = false);
std::optional<TDbStatement> func_DbStaffSummaryStatement(const TStaffSummaryDto& staff,
                                                         const CacheWriter::TCarried& carried);

// Every cached column of the row into the record (the address columns too,
// roles and manage_fee_dates split); nothing for 0 or without a row; a row
// lacking a column stops the read with a report.
void proc_GetDbStaffDetail(qint32 staffNo, TStaffDetailDto& staff);
// The cached rows of several riders at once (every column, by number), and
// the rider of such a table's current record as proc_GetDbStaffDetail reads
// him (raises for a table without the cache's columns).
TDbStatement func_DbStaffDetailsStatement(const QList<qint32>& staffNos);
void proc_ReadStaffDetail(const MemTable& table, TStaffDetailDto& staff);
// no, id and name of the row; the rest of the record as it was.
void proc_GetDbStaffAbbr(qint64 staffNo, TStaffAbbrDto& staff);
// The rows with no above 0 that meet every set criterion (name exact, no,
// companyNo, any of statusCodes, any of roles as a whole comma item, any of
// groupNos and orderGroupNos, connectedYn), ordered by name. With rows the
// list becomes them; with none it stays as it was; a failing read keeps the
// rows copied so far.
void proc_GetDbStaffSearch(const TStaffLocalSearchDto& criteria, TStaffSearchs& staffs);
// The current row of any table into a search item, column by column (a
// missing column gives "" or 0): the staff, business and store-code columns,
// the bank code's name, and the company, group, order-group, deposit,
// live-figure and setting parts through their row readers.
void proc_GetDsStaffSearch(const MemTable& table, TStaffSearchDto& staff);
// process_count, day_complete_count, last_accept_dt, last_complete_dt and
// last_connected_dt of the current row.
void proc_GetDsDataStaff(const MemTable& table, TDataStaffDto& data);

// Whole minutes since the later of the last accept and complete times; 0
// with orders in process, when both lie at or before the business day's
// start (06:00:00 of today, or of yesterday before 06:00), or for a time
// that does not read.
qint32 func_GetStaffIdleMinutes(qint32 processCount, const QString& lastAcceptDt, const QString& lastCompleteDt);

}  // namespace StaffService
