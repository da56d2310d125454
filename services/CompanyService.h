#pragma once
// Company requests, readers and cache.
//
// The company readers: a summary (lists, searches, the other families), the
// whole company, its quarter and branch with their settings, their business
// parts and the short forms. Phones and the account number are deciphered
// (mode "D"); each reader does nothing for an absent object and reports its
// errors to the error routine, keeping what it had read.
//
// Fee tables as a shop's or a company's shop settings carry them: the objects
// "distance", "manageAcc" and "manageCall" read like the fee-table units'
// own readers, without `viewDetails` (the per-order table also without
// `maxCall`); and the short forms (`no`, `name`) of the shop settings view.

#include "dto/CompanyDto.h"
#include "dto/CompanyFeeDto.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "services/ServiceFrameBody.h"

namespace ServiceFrame {
class TReader;
}

namespace CompanyService {

// ---------------------------------------------------------------------------
// Company requests

// "COMPANY_CREATE_REQUEST": every member, phones through the field cipher,
// the centre keys by the centre rule; refused without id, name, businessName
// or registrationNo. The answer is a summary.
void proc_GetRestCompanyCreate(const TCompanyCreateRequest& request, TCompanyCreateResponse& response);
// "COMPANY_EDIT_REQUEST": `no`, then the create members without parentNo and
// id; refused for no 0 or without name, businessName or registrationNo.
void proc_SaveRestCompanyEdit(const TCompanyEditRequest& request, TCompanyEditResponse& response);
// "COMPANY_EDIT_REQUEST" with `no` and `parentNo` only; refused when either
// is 0.
void proc_SaveRestCompanyParentChange(const TCompanyEditRequest& request, TCompanyEditResponse& response);
// "COMPANY_INFO_REQUEST": `no`; refused for 0.
void proc_GetRestCompanyInfo(const TCompanyInfoRequest& request, TCompanyInfoResponse& response);
// "COMPANY_SEARCH_REQUEST": page as given, size 0 as 999, every other member
// only when set (bank code and account both or neither, the account in
// clear); each element read as a summary.
void proc_GetRestCompanySearch(const TCompanySearchRequest& request, TCompanySearchResponse& response);

// ---------------------------------------------------------------------------
// Company readers

// Registration numbers reduced to their digits, the centre rule (a centre
// below 1 in either coordinate takes the registered address and point), the
// upper levels, the deposit and the status and kind labels.
void proc_GetCompanySummary(const ApiUtils::JsonObject& object, TCompanySummaryDto& target);
// The registration number as it comes (no sub-number), the centre rule, the
// levels with the quarter's and branch's details, settings and virtual
// account; no labels.
void proc_GetCompanyDetail(const ApiUtils::JsonObject& object, TCompanyDetailDto& target);
// A quarterInfo or branchInfo: no centre texts, no centre rule, no levels or
// deposit; its settings and virtual account.
void proc_GetParentCompanyDetail(const ApiUtils::JsonObject& object, TParentCompanyDetailDto& target);
// A quarter or branch: registration numbers as digits, the account number
// as it comes.
void proc_GetCompanyBusiness(const ApiUtils::JsonObject& object, TCompanyBusinessDto& target);
void proc_GetCompanyAbbr(const ApiUtils::JsonObject& object, TCompanyAbbrDto& target);
void proc_GetCompanyAbbrEx(const ApiUtils::JsonObject& object, TCompanyAbbrExDto& target);

// The centre rule: a centre point below 1 in either coordinate takes the
// registered address and point in its place.
void proc_SetCompanyCentre(TCompanySummaryDto& company);
// viewStatusCode and viewKindCode from the codes ("정상", "지사" ...).
void proc_SetCompanyLabels(TCompanySummaryDto& company);

// How a reader takes the registration numbers and the account number of a
// business part.
enum class TRegistration {
  Digits,         // both numbers reduced to their digits
  AsSent,         // the number as it comes, no registrationSubNo
  AsSentWithSub,  // both as they come
};
enum class TAccount { Deciphered, AsSent };

// The business part from businessName to the store codes, then lng and lat;
// phones deciphered. Errors go to the caller.
void proc_ReadBusiness(ServiceFrame::TReader& r, TBaseBusinessDto& target, TRegistration registration,
                       TAccount account);

// The contact and address members of a business part, in the order every
// create and edit body (company, shop, rider) sends them.
template <class Form>
void proc_AddContactAndAddress(ServiceFrame::TBody& b, const Form& f) {
  b.text("contactName", f.contactName)
      .text("email", f.email)
      .text("address", f.address)
      .text("addressBunji", f.addressBunji)
      .text("addressDetail", f.addressDetail)
      .text("addressStreet", f.addressStreet)
      .text("addressBuilding", f.addressBuilding);
}

// The five card-network store codes, each under `send` (the body's own rule
// when it is not given).
template <class Form>
void proc_AddStoreCodes(ServiceFrame::TBody& b, const Form& f, ServiceFrame::TBody::Send send = {}) {
  b.text("vanSStoreCode", f.vanSStoreCode, send)
      .text("vanKStoreCode", f.vanKStoreCode, send)
      .text("vanIStoreCode", f.vanIStoreCode, send)
      .text("vanCStoreCode", f.vanCStoreCode, send)
      .text("vanNStoreCode", f.vanNStoreCode, send);
}

// One amount step: no, toAmount, fee, countFeeUnit, countFee.
void proc_GetAmount(const ApiUtils::JsonObject& object, TAmountDto& target);
// The same keys read by a reader whose errors go to its caller.
void proc_ReadAmount(ServiceFrame::TReader& reader, TAmountDto& target);

// ---------------------------------------------------------------------------
// Company cache (t_company and the company rows of t_local_setting). Values
// are bound; flags are "Y"/"N", lists comma text, phones stored as read.
// Writers answer true when their statement was committed; their errors go to
// the error routine unless said otherwise.

// Insert or replace of the whole row: the child levels, boss_name,
// share_companies and tax_link_dt go back to their defaults.
bool proc_SaveDbCompanyDetail(const TCompanyDetailDto& company);
// Update of the summary columns when the row exists (the setting columns keep
// what they hold), else an insert.
bool proc_SaveDbCompanySummary(const TCompanySummaryDto& company);
// total_price of row companyNo; errors go to the debug-log hook.
bool proc_SaveDbCompanyDeposit(const TDepositDto& deposit);
// The rows matching every filter above 0; nothing when none is.
bool proc_DeleteDbCompany(qint32 quarterNo, qint32 branchNo, qint32 no);
// The logged-in staff member's company selection ("compaySelected",
// "manager", staff number) as comma text; errors dropped.
bool proc_SaveDbCompanySelected(const TArgOfInteger& companyNos);
// Every "orderGroup" row in one transaction, only for a logged-in company of
// kind "H" or "Q".
bool proc_DeleteDbOrderGroupList();

// Nothing for 0; else the record is cleared and read from the row (still
// cleared without one): levels by number, the child levels, the centre rule,
// coordinates as text with 10 decimals and the settings with their eleven
// option pairs.
void proc_GetDbCompanyDetail(qint32 companyNo, TCompanyDetailDto& target);
// no and name; the target unchanged for 0 or without a row.
void proc_GetDbCompanyAbbr(qint32 companyNo, TCompanyAbbrDto& target);
// The rows of the quarter (above 0), else of the branch (above 0); the
// target is set only when rows are found.
void proc_GetDbCompanyNos(qint32 quarterNo, qint32 branchNo, TArgOfInteger& target);
// The rows of the quarter, 0 meaning the logged-in company; set only when rows
// are found; errors dropped.
void proc_GetDbQuarterCompanyNos(qint32 quarterNo, TArgOfInteger& target);
// The company's share list, stored as comma text ("3,7") or as a JSON array
// text ("[3,7]"); "" and "[]" are empty. Unchanged for 0 or without a row.
void proc_GetDbCompanyShareNos(qint32 companyNo, TArgOfInteger& target);
// The candidates whose share list holds the company as a whole item, by
// number; nothing for no candidates.
void proc_GetDbShareCompanyNos(qint32 companyNo, const TArgOfInteger& candidates, TArgOfInteger& target);
// The same, limited to the candidates that show their riders.
void proc_GetDbDeliverShareCompanyNos(qint32 companyNo, const TArgOfInteger& candidates, TArgOfInteger& target);
// The same, limited to the candidates that show their orders.
void proc_GetDbOrderShareCompanyNos(qint32 companyNo, const TArgOfInteger& candidates, TArgOfInteger& target);
// The stored selection; unchanged without a row; errors dropped.
void proc_GetDbCompanySelected(TArgOfInteger& target);

// Company columns of another table's row. The summary: "company" takes the
// company from company_no/company_name with its levels and deposit, "quarter"
// the number and name from quarter_no/quarter_name, any other prefix the
// row's own columns (phones and account deciphered, registration digits, the
// centre rule); then the labels.
void proc_GetDsCompanySummary(const QString& prefix, const MemTable& table, TCompanySummaryDto& target);
// no and name by the prefix "company", "quarter" or "branch".
void proc_GetDsCompanyBusiness(const QString& prefix, const MemTable& table, TCompanyBusinessDto& target);
// no and name by the prefix "company", "quarter", "child1" to "child4"; the
// row's own no and name for any other.
void proc_GetDsCompanyAbbr(const QString& prefix, const MemTable& table, TCompanyAbbrDto& target);

// ---------------------------------------------------------------------------
// Fee tables of the shop settings. Errors are dropped, except those of the
// per-order step reader, which go to the error routine.

void proc_GetCompanyDistance(const ApiUtils::JsonObject& object, TCompanyDistanceDto& target);
void proc_GetCompanyDistanceDetail(const ApiUtils::JsonObject& object, TCompanyDistanceDetailDto& target);
void proc_GetCompanyManageAcc(const ApiUtils::JsonObject& object, TCompanyManageAccDto& target);
void proc_GetCompanyManageAccDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target);
void proc_GetCompanyManageCall(const ApiUtils::JsonObject& object, TCompanyManageCallDto& target);
void proc_GetCompanyManageCallDetail(const ApiUtils::JsonObject& object, TCompanyManageDetailDto& target);

// `no` and `name` of a chosen table.
void proc_GetCompanyDistanceAbbr(const ApiUtils::JsonObject& object, TCompanyDistanceAbbrDto& target);
void proc_GetCompanyManageAccAbbr(const ApiUtils::JsonObject& object, TCompanyManageAccAbbrDto& target);
void proc_GetCompanyManageCallAbbr(const ApiUtils::JsonObject& object, TCompanyManageCallAbbrDto& target);

}  // namespace CompanyService
