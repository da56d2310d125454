#pragma once
// Code-to-label maps: the server speaks in short codes, the grids and combo
// boxes show Korean labels; and the one-letter flag texts of records and the
// cache to Booleans and back. A code that no table lists gives an empty label
// (or the stated default).

#include <QString>

// The order process status label ("SO" "주문접수" ... "N" "취소"); empty for
// any other code ("PB" and "DC" included).
QString func_ProcessStatusName(const QString& statusCode);
// The labels of the known payment codes of a comma text, in order, joined by
// commas ("C" 카드, "A" 선결, "T" 현금, "N" 쿠폰); other codes add nothing.
QString func_PaymentCodesText(const QString& paymentCodes);
// "P" "조리중", "Y" "조리완료", any other code (also empty) "조리준비".
QString func_CookStatusName(const QString& cookStatusCode);
// "D" "일관리비", "C" "건당관리비", "A" "누적관리비", else empty.
QString func_ManageFeeTypeName(const QString& feeTypeCode);

// "Y" / "N"; true only for exactly "Y".
QString func_BoolToYN(bool value);
bool func_YNToBool(const QString& text);
// The unit of a fee: "P" (percentage) for true, "F" (fixed amount) for false;
// true only for exactly "P".
QString func_BoolToPF(bool value);
bool func_PFToBool(const QString& text);

// A company of kind "H" (head office) or "Q" (quarter), any case: an upper level.
bool func_UpperLevelKind(const QString& kindCode);

namespace DomainType {

// The label of a deposit transaction kind (59 entries, first exact match);
// empty when the code is not in the table.
QString func_GetDepositLogKind(const QString& kindCode);
// The label of a deposit ledger line's kind (57 entries of the ledger's own
// wording, first exact match); empty when the code is not in the table.
QString func_GetDepositLedgerKind(const QString& kindCode);
// The company level label: "H" "본사", "Q" "사업본사", "B" "지사", "A" "지점";
// empty when none.
QString func_GetCompanyLogKind(const QString& companyKindCode);

}  // namespace DomainType
