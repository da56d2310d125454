#pragma once
// Business registration checks against two outside services (the public-data
// business-status lookup, JSON; the national tax service's web query, XML)
// and the agency server's tax requests: certificate validity, tax-invoice
// membership, member id check and join, the certificate registration address
// and the tax bill search.
//
// The outside hosts are settings (public_data_url, nts_query_url) and always
// reached over verified HTTPS; the key (public_data_service_key) goes
// percent-encoded in the query. Neither the key nor a URL reaches a report.

#include <QString>

#include "dto/TaxDto.h"
#include "net/ApiUtils.h"

namespace TaxService {

// The result codes of the two checks.
inline constexpr const char* noNumberCode = "1015";     // "사업자번호를 입력하세요."
inline constexpr const char* notUsableCode = "0012";    // message: the reply's taxpayer text
inline constexpr const char* noDataCode = "9998";       // the tax service's reply held no data
inline constexpr const char* failedCode = "9999";

// Is the registration number a business in operation ("0000"; "0012" with
// the reply's tax_type otherwise). Sent as typed; a number without digits
// gives "1015" and nothing is sent.
void proc_GetRestRegistrationApi(const TRegistrationDto& request, TRegistrationDto& result);
// What kind of taxpayer it is: "0000" for a VAT taxpayer or a non-profit
// group or state agency, else "0012" with the reply's text. Sent as its digits.
void proc_GetRestRegistrationVerification(const TRegistrationDto& request, TRegistrationDto& result);

void proc_GetRestTaxCertValid(const TTaxCertValidRequest& request, TTaxCertValidResponse& response);
void proc_GetRestTaxMemberCheck(TTaxMemberCheckPacketDto& response);
void proc_GetRestTaxMemberIdDuplicated(const TTaxMemberJoinDto& join, TTaxCertMemberIdDuplicatedPacketDto& response);
void proc_SaveRestTaxMemberJoin(const TTaxMemberJoinDto& join, TTaxCertMemberIdDuplicatedPacketDto& response);
void proc_GetRestTaxCertUrl(TTaxCertUrlPacketDto& response);
void proc_GetRestTaxBillSearch(const TTaxBillSearchRequest& request, TTaxBillSearchResponse& response);
// One tax bill, every field from the key of its name; none deciphered.
void proc_GetTaxBill(const ApiUtils::JsonObject& object, TTaxBillDto& target);

}  // namespace TaxService
