/*
 * Sends the staff requests and reads staff objects in their several forms: detail, summary, search
 * element and short reference. The create, edit and remove requests post a form, read the answer
 * as a full detail and then check the number that came back. The readers of the larger forms are
 * put together from the same small helpers for head, parties, figures and dates, and differ in
 * whether they clear the record, how they treat the bank account and where their errors go. The
 * session refresh is the one request here that changes shared state, replacing the token and the
 * logged-in staff member.
 */
#include "services/StaffService.h"

#include "net/Session.h"
#include "services/BankService.h"
#include "services/CompanyService.h"
#include "services/DepositService.h"
#include "services/OrderGroupService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/StaffSettingService.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace StaffService {

namespace {

constexpr const char* staffUnit = "StaffService";

// What the create and edit bodies share after their own head: bossName to
// orderGroupNo, then the business part from businessName on.
template <class Form>
void addFormTail(TBody& body, const Form& f) {
  // No field here names a send mode, so whether an empty one goes out follows the default the
  // caller has set on the body; both callers set it before they add their head.
  body.text("bossName", f.bossName)
      .text("name", f.name)
      .personal("telNo", f.telNo)
      .strings("roles", f.roles)
      .integer("groupNo", f.groupNo)
      .integer("orderGroupNo", f.orderGroupNo)
      .text("businessName", f.businessName)
      .text("registrationNo", f.registrationNo)
      .text("businessClass", f.businessClass)
      .text("businessType", f.businessType);
  CompanyService::proc_AddContactAndAddress(body, f);
  CompanyService::proc_AddStoreCodes(body, f);
}

// no to kindCodes, with vehicleCode for the detail.
void readHead(TReader& r, TStaffSummaryDto& t, bool vehicle) {
  r.integer("no", t.no)
      .text("statusCode", t.statusCode)
      .text("id", t.id)
      .text("name", t.name)
      .text("juminName", t.juminName)
      .text("juminDt", t.juminDt)
      .strings("roles", t.roles)
      .strings("kindCodes", t.kindCodes);
  // With false the field is not touched: a cleared record has it empty, any other keeps what it
  // held.
  if (vehicle) r.text("vehicleCode", t.vehicleCode);
}

// The company and the staff member's groups.
void readParties(TReader& r, TStaffSummaryDto& t) {
  // Each of the three members is handed to the reader of its own unit, so a change to the company
  // or group fields is made there and reaches the detail, the summary and the search element
  // together.
  r.object("company", t.company, CompanyService::proc_GetCompanySummary)
      .object("group", t.group, proc_GetStaffGroupSummary)
      .object("orderGroup", t.orderGroup, OrderGroupService::proc_GetOrderGroupSummary);
}

void readFigures(TReader& r, TStaffSummaryDto& t) {
  r.object("data", t.data, proc_GetDataStaff).object("deposit", t.deposit, DepositService::proc_GetDeposit);
}

void readDates(TReader& r, TStaffSummaryDto& t) { r.text("createdDt", t.createdDt).text("modifiedDt", t.modifiedDt); }

using CompanyService::TAccount;
using CompanyService::TRegistration;

}  // namespace

// ---------------------------------------------------------------------------
// Requests

void proc_GetRestStaffInfo(TStaffInfoRequest request, TStaffInfoResponse& response) {
  proc_Post({staffUnit, "proc_GetRestStaffInfo"}, QStringLiteral("STAFF_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetStaffDetailDto(body, response.body); });
}

void proc_GetRestStaffDetail(qint32 staffNo, TStaffDetailPacketDto& result) {
  // Returns before result is touched, so header and body keep whatever the caller had in them.
  if (staffNo == 0) return;
  proc_Post({staffUnit, "proc_GetRestStaffDetail", TErrorPolicy::Silent}, QStringLiteral("STAFF_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", staffNo, TSend::Always); }, result.header,
            [&](const JsonObject& body) { proc_GetStaffDetailDto(body, result.body); });
}

void proc_GetRestSessionRefresh(THeader& header) {
  proc_Post({staffUnit, "proc_GetRestSessionRefresh"}, QStringLiteral("STAFF_REFRESH_REQUEST"), TBody(), header,
            [&](const JsonObject& body) {
              // The body is read into a local record and moved into the session in the same call
              // as the token, so both come from one reply. header.token is used here inside the
              // body reader, when the reply's header has already been stored.
              TStaffDetailDto staff;
              proc_GetStaffDetailDto(body, staff);
              Session::replaceTokenAndStaff(header.token, std::move(staff));
            });
}

void proc_GetRestStaffSearch(TStaffSearchRequest request, TStaffSearchResponse& response) {
  const TStaffSearchParams& p = request.body;
  proc_PostKeyedList({staffUnit, "proc_GetRestStaffSearch"}, QStringLiteral("STAFF_SEARCH_REQUEST"), "no",
                [&](TBody& body) {
                  // A search left at page -1 and size 0 thus asks for page 0 with 999 elements. Of
                  // a pair such as bankCode and bankAccountNo, one value alone is not sent.
                  body.page(p.page, TPage::NegativeAsZero)
                      .size(p.size, TSize::zeroAs(999))
                      .pair("order", p.order, "direction", p.direction)
                      .integer("no", p.no)
                      .text("searchValue", p.searchValue)
                      .strings("statusCodes", p.statusCodes)
                      .text("id", p.id)
                      .text("name", p.name)
                      .pair("bankCode", p.bankCode, "bankAccountNo", p.bankAccountNo)
                      .strings("roles", p.roles)
                      .integers("groupNos", p.groupNos)
                      .integers("orderGroupNos", p.orderGroupNos)
                      .integer("companyNo", p.companyNo)
                      .boolean("shareYn", p.shareYn);
                },
                response.header, response.body, proc_GetStaffSearch);
}

void proc_SaveRestStaffCreate(TStaffCreateRequest request, TStaffCreateResponse& response) {
  const TStaffCreateRequestForm& f = request.body;
  proc_Post({staffUnit, "proc_SaveRestStaffCreate"}, QStringLiteral("STAFF_CREATE_REQUEST"),
            [&](TBody& body) {
              // The default has to be in place before the head and addFormTail; otherwise a field
              // the user left blank could be missing from the request.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", f.companyNo).text("id", f.id).text("statusCode", f.statusCode);
              addFormTail(body, f);
            },
            response.header, [&](const JsonObject& body) { proc_GetStaffDetailDto(body, response.body); });
  // A new member has no number to compare with, so 0 stands in its place; the edit and the remove
  // pass the number they sent.
  func_CheckSavedRecord({staffUnit, "proc_SaveRestStaffCreate"}, response.header, 0, response.body.no);
}

void proc_SaveRestStaffEdit(TStaffEditRequest request, TStaffEditResponse& response) {
  const TStaffEditRequestForm& f = request.body;
  proc_Post({staffUnit, "proc_SaveRestStaffEdit"}, QStringLiteral("STAFF_EDIT_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              // The head is all that differs from the create body: the number takes the place of
              // companyNo and the login id, so an edit carries neither of those two.
              body.integer("no", f.no).text("statusCode", f.statusCode);
              addFormTail(body, f);
            },
            response.header, [&](const JsonObject& body) { proc_GetStaffDetailDto(body, response.body); });
  // Runs after the post, when the answer has been read into response.body, and compares its number
  // with the one that was sent.
  func_CheckSavedRecord({staffUnit, "proc_SaveRestStaffEdit"}, response.header, f.no, response.body.no);
}

// Works through the edit message with a body of two fields. No status is chosen here: the caller
// must have put the wanted code into statusCode, and the other fields of the form are ignored.
void proc_SaveRestStaffRemove(TStaffEditRequest request, TStaffEditResponse& response) {
  const TStaffEditRequestForm& f = request.body;
  if (f.no == 0)
    return proc_Refuse(response.header, QStringLiteral("STAFF_EDIT_RESPONSE"),
                       QStringLiteral("필수정보가 없습니다.[직원번호]"));
  proc_Post({staffUnit, "proc_SaveRestStaffRemove"}, QStringLiteral("STAFF_EDIT_REQUEST"),
            [&](TBody& body) {
              // The send mode is named on each field because this body sets no default.
              body.integer("no", f.no, TSend::Always).text("statusCode", f.statusCode, TSend::Always);
            },
            response.header, [&](const JsonObject& body) { proc_GetStaffDetailDto(body, response.body); });
  func_CheckSavedRecord({staffUnit, "proc_SaveRestStaffRemove"}, response.header, f.no, response.body.no);
}

// ---------------------------------------------------------------------------
// Readers

void proc_GetStaffDetailDto(const JsonObject& object, TStaffDetailDto& target) {
  // Cleared outside the reading, so that an absent object also leaves an empty record and no
  // values of the staff member shown before.
  target = TStaffDetailDto();
  proc_Read(object, {staffUnit, "proc_GetStaffDetailDto", TErrorPolicy::Silent}, [&](TReader& r) {
    readHead(r, target, true);
    // This call fills the business part between the head and the memo fields; Deciphered makes the
    // bank account readable here, where the summary reader asks for it as sent.
    CompanyService::proc_ReadBusiness(r, target, TRegistration::AsSentWithSub, TAccount::Deciphered);
    r.text("agree1Dt", target.agree1Dt)
        .text("agree2Dt", target.agree2Dt)
        .text("agree3Dt", target.agree3Dt)
        .text("managerMemo", target.managerMemo)
        .text("deliverMemo", target.deliverMemo)
        .boolean("connectedYn", target.connectedYn)
        .boolean("restYn", target.restYn);
    readParties(r, target);
    // The detail takes the full setting reader; the search element has its own, shorter setting
    // type and reader.
    r.object("setting", target.setting, StaffSettingService::proc_GetStaffSetting);
    readFigures(r, target);
    r.object("vbank", target.vbank, BankService::proc_GetVbankInfo);
    readDates(r, target);
  });
}

void proc_GetStaffSummary(const JsonObject& object, TStaffSummaryDto& target) {
  // Tested before the clearing, in contrast to the detail reader: an absent object leaves the old
  // record whole.
  if (!object) return;
  target = TStaffSummaryDto();
  // The reader is used directly and not through proc_Read, so an exception passes on to the caller
  // instead of being handled under a routine name.
  TReader r(object);
  readHead(r, target, false);
  CompanyService::proc_ReadBusiness(r, target, TRegistration::AsSentWithSub, TAccount::AsSent);
  r.boolean("connectedYn", target.connectedYn);
  readParties(r, target);
  readFigures(r, target);
  readDates(r, target);
}

void proc_GetStaffSearch(const JsonObject& object, TStaffSearchDto& target) {
  // The record is not cleared first. A member this reader does not name, such as vehicleCode,
  // keeps its value, so the caller should pass a fresh element.
  proc_Read(object, {staffUnit, "proc_GetStaffSearch"}, [&](TReader& r) {
    readHead(r, target, false);
    CompanyService::proc_ReadBusiness(r, target, TRegistration::AsSentWithSub, TAccount::Deciphered);
    r.boolean("connectedYn", target.connectedYn).boolean("restYn", target.restYn);
    readParties(r, target);
    readFigures(r, target);
    readDates(r, target);
    r.object("setting", target.setting, StaffSettingService::proc_GetStaffSettingSearch);
  });
}

void proc_GetStaffAbbr(const JsonObject& object, TStaffAbbrDto& target) {
  // Also the element reader for the riders of a group. The count is kept beside the flag because
  // the cache's connected flag is worked out from connectedCount, not from connectedYn.
  proc_Read(object, {staffUnit, "proc_GetStaffAbbr"}, [&](TReader& r) {
    r.integer("no", target.no)
        .text("id", target.id)
        .text("name", target.name)
        .boolean("connectedYn", target.connectedYn)
        .integer("connectedCount", target.connectedCount);
  });
}

void proc_GetDataStaff(const JsonObject& object, TDataStaffDto& target) {
  proc_Read(object, {staffUnit, "proc_GetDataStaff"}, [&](TReader& r) {
    // The times stay text, the form in which the cache stores them and func_GetStaffIdleMinutes
    // compares them.
    r.integer("processCount", target.processCount)
        .integer("dayCompleteCount", target.dayCompleteCount)
        .text("lastAcceptDt", target.lastAcceptDt)
        .text("lastCompleteDt", target.lastCompleteDt)
        .text("lastConnectedDt", target.lastConnectedDt);
  });
}

}  // namespace StaffService
