#pragma once
// The cached members of a company (t_company), in the cache's order: the one
// place a member is added (with its column in the schema). The table holds two
// records: lines C(...) are the company's own (a summary or a detail), lines
// S(...) its setting's. See dto/RecordMembers.h; lines (name, path, kind, use,
// column). No write takes the owner's name or the share companies' names.

#include "dto/RecordMembers.h"

// clang-format off
#define TARSEL_COMPANY_MEMBERS(C, S) \
  C(no, no, Int, NoCell, NotNull) \
  C(quarterNo, quarter.no, Int, NoCell, Zero) \
  C(quarterName, quarter.name, Text, NoCell, Plain) \
  C(branchNo, branch.no, Int, NoCell, Zero) \
  C(branchName, branch.name, Text, NoCell, Plain) \
  C(child1No, child1.no, Int, NoCell, Zero) \
  C(child1Name, child1.name, Text, NoCell, Plain) \
  C(child2No, child2.no, Int, NoCell, Zero) \
  C(child2Name, child2.name, Text, NoCell, Plain) \
  C(child3No, child3.no, Int, NoCell, Zero) \
  C(child3Name, child3.name, Text, NoCell, Plain) \
  C(child4No, child4.no, Int, NoCell, Zero) \
  C(child4Name, child4.name, Text, NoCell, Plain) \
  C(bossName, bossName, Text, Kept, Plain) \
  C(name, name, Text, NoCell, Plain) \
  C(businessName, businessName, Text, NoCell, Plain) \
  C(registrationNo, registrationNo, Text, NoCell, Plain) \
  C(statusCode, statusCode, Text, NoCell, Plain) \
  C(kindCode, kindCode, Text, NoCell, Plain) \
  C(telNo, telNo, Text, NoCell, Plain) \
  C(cellNo, cellNo, Text, NoCell, Plain) \
  C(address, address, Text, NoCell, Plain) \
  C(addressBunji, addressBunji, Text, NoCell, Plain) \
  C(addressDetail, addressDetail, Text, NoCell, Plain) \
  C(addressStreet, addressStreet, Text, NoCell, Plain) \
  C(addressBuilding, addressBuilding, Text, NoCell, Plain) \
  C(centerAddress, centerAddress, Text, NoCell, Plain) \
  C(centerAddressBunji, centerAddressBunji, Text, NoCell, Plain) \
  C(centerAddressDetail, centerAddressDetail, Text, NoCell, Plain) \
  C(centerAddressStreet, centerAddressStreet, Text, NoCell, Plain) \
  C(centerAddressBuilding, centerAddressBuilding, Text, NoCell, Plain) \
  S(depositChildrenYn, depositChildrenYn, Flag, NoCell, Plain) \
  C(quarterTaxYn, quarterTaxYn, Flag, NoCell, DefaultY) \
  S(deliverAssignYn, deliverAssignYn, Flag, NoCell, DefaultY) \
  S(exposeShareYn, exposeShareYn, Flag, NoCell, DefaultN) \
  S(orderParentFee, orderParentFee, Decimal, NoCell, Zero) \
  S(deliverShareViewYn, optionValues, Option, NoCell, DefaultN) \
  S(orderShareViewYn, optionValues, Option, NoCell, DefaultN) \
  S(orderShareRoleYn, optionValues, Option, NoCell, DefaultN) \
  S(companyDispatchDeliverConfirmYn, optionValues, Option, NoCell, DefaultN) \
  S(rainYn, rainYn, Flag, NoCell, DefaultN) \
  S(snowYn, snowYn, Flag, NoCell, DefaultN) \
  S(holidayYn, holidayYn, Flag, NoCell, DefaultN) \
  S(rejectRainYn, rejectRainYn, Flag, NoCell, DefaultN) \
  S(rejectSnowYn, rejectSnowYn, Flag, NoCell, DefaultN) \
  S(deliverNotice, deliverNotice, Text, NoCell, Plain) \
  S(shopNotice, shopNotice, Text, NoCell, Plain) \
  S(shareCompanyNos, shareCompanyNos, Codes, NoCell, Plain) \
  S(exposeSharePartnerCodes, exposeSharePartnerCodes, Codes, NoCell, Plain) \
  S(shareCompanies, shareCompanies, Records, Kept, Plain) \
  C(lng, lng, Decimal, NoCell, Zero) \
  C(lat, lat, Decimal, NoCell, Zero) \
  C(centerLng, centerLng, Decimal, NoCell, Zero) \
  C(centerLat, centerLat, Decimal, NoCell, Zero) \
  S(partnerCodes, partnerCodes, Codes, NoCell, Plain) \
  S(bankInFeeFreePrice, bankInFeeFreePrice, Decimal, NoCell, Zero) \
  C(totalPrice, deposit.totalPrice, Decimal, NoCell, Zero) \
  C(registrationVerificationDt, registrationVerificationDt, Text, NoCell, Plain) \
  C(taxLinkDt, taxLinkDt, Text, NoCell, Plain) \
  C(taxCertExpireDt, taxCertExpireDt, Text, NoCell, Plain) \
  C(createdDt, createdDt, Text, NoCell, Plain) \
  C(modifiedDt, modifiedDt, Text, NoCell, Plain)

// The company members a setting carries under names of its own: its
// company's number and levels.
#define TARSEL_COMPANY_SETTING_KEYS(A) \
  A(no, companyNo) \
  A(quarterNo, quarterNo) \
  A(branchNo, branchNo) \
  A(child1No, childNo1) \
  A(child2No, childNo2) \
  A(child3No, childNo3) \
  A(child4No, childNo4)

// A share company's setting (TCompanySettingDetailDto) also says who it is.
#define TARSEL_COMPANY_SHARE_KEYS(A) \
  TARSEL_COMPANY_SETTING_KEYS(A) \
  A(name, name) \
  A(statusCode, statusCode) \
  A(kindCode, kindCode) \
  A(telNo, telNo) \
  A(cellNo, cellNo)
// clang-format on
