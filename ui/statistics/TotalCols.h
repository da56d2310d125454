/*
 * Lets code address the cells of a statistics grid by column name, since a column's position
 * depends on the layout the grid was given. A record starts out unbound; proc_BindTotalCols fills
 * it once the grid has its columns and has to run again when they change, or the record points at
 * the wrong cells. The templates at the end reach the members through the field table that the
 * func_ColumnFields overload for the record's type hands out. A new column therefore needs both a
 * member here and an entry in that table; without the entry the templates pass the member over.
 */
#pragma once
// The column index records of the statistics grids: one member per column
// key, named like the key, -1 while the grid has no column of that name.
// Generated from the grids' key lists; each record has its field table.

#include <span>

#include "widgets/ColumnGridLayout.h"

// Totals per company. Many charges come as a pair, such as shopManageFee and shopManageFeeTax;
// each half is bound on its own, so a layout may show one without the other.
struct TTotalCompanyCols {
  // Test a member for -1 before using it as a column, because a layout need not contain every key.
  int checkbox = -1, partnerCode = -1, partnerName = -1, date = -1, completeInnerCount = -1, completeShareCount = -1,
      completeCount = -1, cancelCompanyCount = -1, cancelShopCount = -1, deliveryNetFee = -1,
      deliverWithHolding = -1, deliverCompanyFee = -1, staffManageFee = -1, staffManageFeeTax = -1,
      completeInnerDeliveryFee = -1, completeShareDeliveryFee = -1, deliveryFee = -1, deliveryFeeTax = -1,
      shopManageFee = -1, shopManageFeeTax = -1, companyShareFee = -1, companyShareFeeTax = -1, partnerUseFee = -1,
      partnerUseFeeTax = -1, taxFee = -1, taxFeeTax = -1, companyParentFee = -1, companyParentFeeTax = -1,
      inPrice = -1, outPrice = -1, otherFee = -1, otherFeeTax = -1, companyQuarterLoan = -1, moveInPrice = -1,
      moveOutPrice = -1, costToPrice = -1, costToTax = -1, costFromPrice = -1, costFromTax = -1,
      callCostToPrice = -1, callCostToTax = -1, callCostFromPrice = -1, callCostFromTax = -1, productToPrice = -1,
      productToTax = -1, productFromPrice = -1, productFromTax = -1, taxReturnQuarter = -1,
      deliverWithholdingQuarter = -1, employmentInsurance = -1, industrialInsurance = -1,
      employmentInsuranceReturnQuarter = -1, industrialInsuranceReturnQuarter = -1, companyNo = -1, companyName = -1;
};
// The pointer only selects the overload by record type. The templates below pass null, so a
// definition must not read through it. The span does not own its entries, so the table behind it
// has to outlive the call.
std::span<const TColumnField<TTotalCompanyCols>> func_ColumnFields(const TTotalCompanyCols*);

// The per-day grid has the same keys.
using TTotalCompanyDaysCols = TTotalCompanyCols;

// Totals per staff member. The distance and each of the four durations have a plain member and a
// viewAvg twin, for example completeDistance and viewAvgCompleteDistance; these are separate
// columns and must not be swapped.
struct TTotalStaffCols {
  // The order of the members carries no meaning for binding, which goes by the names in the field
  // table.
  int checkbox = -1, companyNo = -1, companyName = -1, date = -1, staffNo = -1, staffName = -1,
      completeInnerCount = -1, completeShareCount = -1, completeCount = -1, advanceCount = -1, advancePrice = -1,
      cardCount = -1, cardPrice = -1, cashCount = -1, cashPrice = -1, couponCount = -1, couponPrice = -1,
      completeInnerDeliveryFee = -1, completeDeliveryFee = -1, completeShareDeliveryFee = -1,
      completeInnerDeliveryNetFee = -1, completeShareDeliveryNetFee = -1, deliveryNetFee = -1,
      deliverWithHolding = -1, deliverCompanyFee = -1, staffManageFee = -1, staffManageFeeTax = -1, inPrice = -1,
      outPrice = -1, otherFee = -1, otherFeeTax = -1, completeDistance = -1, viewAvgCompleteDistance = -1,
      assignPickupSeconds = -1, viewAvgAssignPickupSeconds = -1, pickupCompleteSeconds = -1,
      viewAvgPickupCompleteSeconds = -1, deliveryCompleteSeconds = -1, viewAvgDeliveryCompleteSeconds = -1,
      assignToCompleteSeconds = -1, viewAvgAssignToCompleteSeconds = -1, moveInPrice = -1, moveOutPrice = -1,
      costToPrice = -1, costToTax = -1, costFromPrice = -1, costFromTax = -1, callCostToPrice = -1,
      callCostToTax = -1, callCostFromPrice = -1, callCostFromTax = -1, productToPrice = -1, productToTax = -1,
      productFromPrice = -1, productFromTax = -1, employmentInsurance = -1, industrialInsurance = -1;
};
// Serves the per-day alias below as well: an alias is the same type, so a second overload for it
// would only declare this one again.
std::span<const TColumnField<TTotalStaffCols>> func_ColumnFields(const TTotalStaffCols*);

// The per-day grid has the same keys.
using TTotalStaffDaysColsDto = TTotalStaffCols;

// Totals per shop. Beside cancelCompanyCount and cancelShopCount it has a cancelCount, which the
// company record lacks.
struct TTotalShopCols {
  // The member viewSumCompleteDeliveryFee exists only in this record; the per-day shop record goes
  // without it.
  int checkbox = -1, shopNo = -1, date = -1, shopName = -1, completeInnerCount = -1, completeShareCount = -1,
      completeCount = -1, cancelCompanyCount = -1, cancelShopCount = -1, cancelCount = -1, advanceCount = -1,
      advancePrice = -1, cardCount = -1, cardPrice = -1, cashCount = -1, cashPrice = -1, couponCount = -1,
      couponPrice = -1, deliveryFee = -1, deliveryFeeTax = -1, shopManageFee = -1, shopManageFeeTax = -1,
      inPrice = -1, outPrice = -1, otherFee = -1, otherFeeTax = -1, completeInnerDeliveryFee = -1,
      completeShareDeliveryFee = -1, viewSumCompleteDeliveryFee = -1, completeDistance = -1,
      viewAvgCompleteDistance = -1, assignPickupSeconds = -1, viewAvgAssignPickupSeconds = -1,
      pickupCompleteSeconds = -1, viewAvgPickupCompleteSeconds = -1, deliveryCompleteSeconds = -1,
      viewAvgDeliveryCompleteSeconds = -1, assignToCompleteSeconds = -1, viewAvgAssignToCompleteSeconds = -1,
      moveInPrice = -1, moveOutPrice = -1, costToPrice = -1, costToTax = -1, costFromPrice = -1, costFromTax = -1,
      callCostToPrice = -1, callCostToTax = -1, callCostFromPrice = -1, callCostFromTax = -1, productToPrice = -1,
      productToTax = -1, productFromPrice = -1, productFromTax = -1, companyNo = -1, companyName = -1;
};
// Returns the table for this record alone, as the per-day shop grid has a record and an overload
// of its own.
std::span<const TColumnField<TTotalShopCols>> func_ColumnFields(const TTotalShopCols*);

// A type of its own and not an alias, because it differs from TTotalShopCols by one key,
// viewSumCompleteDeliveryFee. A column added to both shop grids has to be entered in both records
// and both tables.
struct TTotalShopDaysCols {
  int checkbox = -1, shopNo = -1, date = -1, shopName = -1, completeInnerCount = -1, completeShareCount = -1,
      completeCount = -1, cancelCompanyCount = -1, cancelShopCount = -1, cancelCount = -1, advanceCount = -1,
      advancePrice = -1, cardCount = -1, cardPrice = -1, cashCount = -1, cashPrice = -1, couponCount = -1,
      couponPrice = -1, deliveryFee = -1, deliveryFeeTax = -1, shopManageFee = -1, shopManageFeeTax = -1,
      inPrice = -1, outPrice = -1, otherFee = -1, otherFeeTax = -1, completeInnerDeliveryFee = -1,
      completeShareDeliveryFee = -1, completeDistance = -1, viewAvgCompleteDistance = -1, assignPickupSeconds = -1,
      viewAvgAssignPickupSeconds = -1, pickupCompleteSeconds = -1, viewAvgPickupCompleteSeconds = -1,
      deliveryCompleteSeconds = -1, viewAvgDeliveryCompleteSeconds = -1, assignToCompleteSeconds = -1,
      viewAvgAssignToCompleteSeconds = -1, moveInPrice = -1, moveOutPrice = -1, costToPrice = -1, costToTax = -1,
      costFromPrice = -1, costFromTax = -1, callCostToPrice = -1, callCostToTax = -1, callCostFromPrice = -1,
      callCostFromTax = -1, productToPrice = -1, productToTax = -1, productFromPrice = -1, productFromTax = -1,
      companyNo = -1, companyName = -1;
};
// Must list members of TTotalShopDaysCols; the member pointers of the other shop record do not fit
// this type.
std::span<const TColumnField<TTotalShopDaysCols>> func_ColumnFields(const TTotalShopDaysCols*);

// One order per row. Some values have both a raw and a view column, such as requestPaymentCodes
// and viewRequestPaymentCodes, so take the raw one for comparisons and the view one for display.
// The status has only viewStatusCode here under that name.
struct TTotalOrderCols {
  int checkbox = -1, viewAssignName = -1, viewStatusCode = -1, viewMinutes = -1, requestDt = -1, viewPickupTime = -1,
      viewAssignExpiredTime = -1, viewPickupCompleteTime = -1, viewDeliveyCompleteTime = -1,
      viewDeliveryRequestTime = -1, staffCompanyNo = -1, staffNo = -1, staffCellNo = -1, staffName = -1,
      staffGroupNo = -1, viewPickupName = -1, viewPickupAddress = -1, viewDeliveryName = -1,
      viewDeliveryAddress = -1, no = -1, quarterNo = -1, branchNo = -1, companyNo = -1, companyName = -1,
      shopNo = -1, shopName = -1, shopManageTypeCode = -1, saleNo = -1, testYn = -1, shareYn = -1, kindCode = -1,
      partnerCode = -1, appCode = -1, partnerDeliveryFee = -1, pickupName = -1, pickupTelNo = -1, pickupAnsimNo = -1,
      pickupAddress = -1, pickupAddressBunji = -1, pickupAddressDetail = -1, pickupAddressStreet = -1,
      pickupAddressBuilding = -1, pickupLng = -1, pickupLat = -1, pickupRequestDt = -1, pickupDelayPreDt = -1,
      pickupDelayDt = -1, pickupCompleteDt = -1, deliveryName = -1, deliveryTelNo = -1, deliveryAnsimNo = -1,
      deliveryAddress = -1, deliveryAddressBunji = -1, deliveryAddressDetail = -1, deliveryAddressStreet = -1,
      deliveryAddressBuilding = -1, deliveryLng = -1, deliveryLat = -1, deliveryRequestDt = -1,
      deliveryCompleteDt = -1, distance = -1, amount = -1, deliveryNetFee = -1, deliveryFee = -1, countFee = -1,
      amountFee = -1, amountCountFee = -1, manageCallFee = -1, distanceFee = -1, companyRegionFee = -1,
      shopRegionFee = -1, saturdayFee = -1, sundayFee = -1, holidayFee = -1, rainFee = -1, snowFee = -1,
      nightFee = -1, busyTimeFee = -1, bundleFee = -1, freeTimeFee = -1, manualFee = -1, requestPaymentCodes = -1,
      viewRequestPaymentCodes = -1, completePaymentCodes = -1, viewCompletePaymentCodes = -1, advancePrice = -1,
      cardPrice = -1, cashPrice = -1, couponPrice = -1, feeTypeCode = -1, amountTypeCode = -1,
      paymentCashTypeCode = -1, assignTypeCode = -1, assignExpiredDt = -1, shopMemo = -1, customerMemo = -1,
      completeStatusCode = -1, processPreStatusCode = -1, processStatusCode = -1, couponRecovery = -1,
      manualRecovery = -1, totalPrice = -1, shopGroupNo = -1;
};
// A longer list only makes the lookup by name slower, since func_TotalColIndex walks the table
// from its start.
std::span<const TColumnField<TTotalOrderCols>> func_ColumnFields(const TTotalOrderCols*);

// Summed deposit movements by date. The paying and receiving sides have mirrored from and to
// members, while price, supplyCost and count exist once for the row.
struct TTotalDepositLogCols {
  int checkbox = -1, date = -1, fromPartnerCode = -1, fromCompanyNo = -1, fromStaffNo = -1, fromShopNo = -1,
      viewFromKind = -1, viewFromNo = -1, fromName = -1, toPartnerCode = -1, toCompanyNo = -1, toStaffNo = -1,
      toShopNo = -1, viewToKind = -1, viewToNo = -1, toName = -1, price = -1, supplyCost = -1, count = -1,
      kindCode = -1, viewKindCode = -1, fromRegistrationNo = -1, fromRegistrationSubNo = -1, fromBusinessName = -1,
      fromJuminNo = -1, fromJuminName = -1, toRegistrationNo = -1, toRegistrationSubNo = -1, toBusinessName = -1,
      toJuminNo = -1, toJuminName = -1;
};
// The mirrored names differ only in from and to, so a mixed-up entry in this table would compile
// and show the wrong side.
std::span<const TColumnField<TTotalDepositLogCols>> func_ColumnFields(const TTotalDepositLogCols*);

// Single deposit log entries, told apart by no and createdDt. Unlike the summed record it holds an
// amount and a running total for each side, as in fromPrice and fromTotalPrice against toPrice and
// toTotalPrice.
struct TDepositLogCols {
  int checkbox = -1, createdDt = -1, viewShareYn = -1, viewColor = -1, no = -1, tranCode = -1,
      tranFromCompanyNo = -1, tranToCompanyNo = -1, fromPartnerCode = -1, fromCompanyNo = -1, fromStaffNo = -1,
      fromShopNo = -1, fromName = -1, fromPrice = -1, fromTotalPrice = -1, fromReadyManagePrice = -1,
      fromReadyManageTax = -1, fromTotalReadyManagePrice = -1, fromTotalReadyManageTax = -1, toPartnerCode = -1,
      toCompanyNo = -1, toStaffNo = -1, toShopNo = -1, toName = -1, toPrice = -1, toTotalPrice = -1,
      toReadyManagePrice = -1, toReadyManageTax = -1, toTotalReadyManagePrice = -1, toTotalReadyManageTax = -1,
      defaultFee = -1, supplyCost = -1, orderNo = -1, memo = -1, kindCode = -1, viewKindCode = -1, taxKind = -1,
      viewTaxKind = -1, createdActorType = -1, createdNo = -1, viewCreatedActorType = -1, viewCreatedName = -1;
};
// Not interchangeable with the table of TTotalDepositLogCols, although several names, such as
// fromName and kindCode, occur in both.
std::span<const TColumnField<TDepositLogCols>> func_ColumnFields(const TDepositLogCols*);

// One tax bill per row, with the same set of party members for the from and the to side. Progress
// is kept in three groups of date, code and message: issue, state and nts.
struct TTaxBillCols {
  int checkbox = -1, no = -1, fromPartnerCode = -1, fromCompanyNo = -1, fromStaffNo = -1, fromShopNo = -1,
      toPartnerCode = -1, toCompanyNo = -1, toStaffNo = -1, toShopNo = -1, chargeDirection = -1, issueType = -1,
      purposeType = -1, issueTiming = -1, fromBusinessName = -1, fromBusinessClass = -1, fromBusinessType = -1,
      fromContactName = -1, fromBossName = -1, fromEmail = -1, fromTelNo = -1, fromCellNo = -1,
      fromRegistrationNo = -1, fromRegistrationSubNo = -1, fromAddress = -1, fromAddressBunji = -1,
      fromAddressDetail = -1, fromAddressStreet = -1, fromAddressBuilding = -1, toBusinessName = -1,
      toBusinessClass = -1, toBusinessType = -1, toContactName = -1, toBossName = -1, toEmail = -1, toTelNo = -1,
      toCellNo = -1, toRegistrationNo = -1, toRegistrationSubNo = -1, toAddress = -1, toAddressBunji = -1,
      toAddressDetail = -1, toAddressStreet = -1, toAddressBuilding = -1, itemDate = -1, itemName = -1,
      supplyCost = -1, tax = -1, mgtKey = -1, itemKey = -1, ntsConfirmNum = -1, issueDt = -1, issueCode = -1,
      issueMessage = -1, stateDt = -1, stateCode = -1, stateMessage = -1, ntsDt = -1, ntsCode = -1, ntsMessage = -1,
      createdDt = -1, modifiedDt = -1;
};
// The code and message members have similar names in the three groups, so each entry has to pair
// its name with the matching member.
std::span<const TColumnField<TTaxBillCols>> func_ColumnFields(const TTaxBillCols*);

// The insurance records have no checkbox member, so code shared with the other grids cannot rely
// on one.
struct TInsuranceEmploymentDirectCols {
  int name = -1, juminNo = -1, joinDate = -1, pay = -1;
};
std::span<const TColumnField<TInsuranceEmploymentDirectCols>> func_ColumnFields(const TInsuranceEmploymentDirectCols*);

// Adds cellNo, days, dayCount and fee to the four keys of the direct record.
struct TInsuranceEmploymentDirectShareCols {
  int name = -1, juminNo = -1, cellNo = -1, days = -1, dayCount = -1, pay = -1, fee = -1, joinDate = -1;
};
std::span<const TColumnField<TInsuranceEmploymentDirectShareCols>> func_ColumnFields(const TInsuranceEmploymentDirectShareCols*);

// The keys of the direct record plus employmentInsuranceNo.
struct TInsuranceEmploymentBranchCols {
  int employmentInsuranceNo = -1, name = -1, juminNo = -1, joinDate = -1, pay = -1;
};
std::span<const TColumnField<TInsuranceEmploymentBranchCols>> func_ColumnFields(const TInsuranceEmploymentBranchCols*);

// Has neither joinDate nor cellNo, unlike the direct share record, but carries
// employmentInsuranceNo.
struct TInsuranceEmploymentBranchShareCols {
  int employmentInsuranceNo = -1, name = -1, juminNo = -1, days = -1, dayCount = -1, pay = -1, fee = -1;
};
std::span<const TColumnField<TInsuranceEmploymentBranchShareCols>> func_ColumnFields(const TInsuranceEmploymentBranchShareCols*);

// Every index of the record set to -1, then to the grid column of its name.
template <class TRecord>
void proc_BindTotalCols(const ColumnGrid& grid, TRecord& record) {
  // The typed null pointer picks the field table at compile time, so a record type without its own
  // overload does not build.
  proc_BindColumnIndex(grid, record, func_ColumnFields(static_cast<const TRecord*>(nullptr)));
}
// Puts a record back into its unbound state without needing a grid. Only members listed in the
// field table are reached; one left out of it keeps its old value.
template <class TRecord>
void proc_ResetTotalCols(TRecord& record) {
  // Each entry holds a pointer to member, so the loop writes into the record passed in and leaves
  // the shared table unchanged.
  for (const auto& f : func_ColumnFields(static_cast<const TRecord*>(nullptr))) record.*(f.member) = -1;
}

// The index the record holds for the column of that name; -1 when the record
// has no field of that name.
template <class TRecord>
int func_TotalColIndex(const TRecord& record, const char* name) {
  // The comparison is exact and case-sensitive, and the first match ends the search. If saleNo is
  // bound to column 12, "saleNo" gives 12 and "SaleNo" gives -1.
  for (const auto& f : func_ColumnFields(static_cast<const TRecord*>(nullptr)))
    if (qstrcmp(f.name, name) == 0) return record.*(f.member);
  // The same value also comes back for a known field whose column is not in the grid, so the
  // caller cannot tell the two cases apart.
  return -1;
}
