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
#include "net/ApiUtils.h"

namespace ServiceFrame {
class TReader;
}

namespace CompanyService {

// ---------------------------------------------------------------------------
// Company requests

// "COMPANY_INFO_REQUEST": `no`; refused for 0.
void proc_GetRestCompanyInfo(const TCompanyInfoRequest& request, TCompanyInfoResponse& response);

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

// One amount step: no, toAmount, fee, countFeeUnit, countFee.
void proc_GetAmount(const ApiUtils::JsonObject& object, TAmountDto& target);
// The same keys read by a reader whose errors go to its caller.
void proc_ReadAmount(ServiceFrame::TReader& reader, TAmountDto& target);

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
