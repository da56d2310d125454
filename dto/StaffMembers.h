#pragma once
// The cached members of a rider (t_staff), in the cache's order: the one
// place a member is added (with its column in the schema). See
// dto/RecordMembers.h; lines M(name, path, kind, use, column).

#include "dto/MemberRowMembers.h"

// clang-format off
#define TARSEL_STAFF_MEMBERS(M) \
  TARSEL_MEMBER_ROW_HEAD(M) \
  M(juminName, juminName, Text, Cell, Plain) \
  M(juminDt, juminDt, Text, Cell, Plain) \
  M(name, name, Text, Cell, Plain) \
  M(businessName, businessName, Text, Cell, Plain) \
  M(telNo, telNo, Text, Cell, Plain) \
  M(cellNo, cellNo, Text, Cell, Plain) \
  M(address, address, Text, Kept, Plain) \
  M(addressBunji, addressBunji, Text, Kept, Plain) \
  M(addressDetail, addressDetail, Text, Kept, Plain) \
  M(addressStreet, addressStreet, Text, Kept, Plain) \
  M(addressBuilding, addressBuilding, Text, Kept, Plain) \
  M(restYn, restYn, Flag, Cell, DefaultN) \
  M(lng, lng, Decimal, Cell, Zero) \
  M(lat, lat, Decimal, Cell, Zero) \
  M(statusCode, statusCode, Text, Cell, NotNullY) \
  M(roles, roles, Codes, Cell, Plain) \
  M(contractDate, setting.contractDate, Text, Cell, Plain) \
  M(manageFeeDates, setting.manageFeeDates, Codes, Cell, Plain) \
  M(memo, setting.memo, Text, Cell, Plain) \
  M(groupNo, group.no, Int, Cell, Zero) \
  M(groupName, group.name, Text, Cell, Plain) \
  M(groupExposeDelaySeconds, group.exposeDelaySeconds, Int, Cell, Zero) \
  M(groupColor, group.color, Text, Cell, Plain) \
  M(minExposeShopDistance, setting.minExposeShopDistance, Int, Cell, Zero) \
  M(maxDeliverAssign, setting.maxDeliverAssign, Int, Cell, Zero) \
  M(totalPrice, deposit.totalPrice, Decimal, Cell, Zero) \
  M(readyManagePrice, deposit.readyManagePrice, Decimal, Cell, Zero) \
  M(readyManageTax, deposit.readyManageTax, Money, Cell, Zero) \
  M(minDepositPrice, setting.minDepositPrice, Decimal, Cell, Zero) \
  M(manageDayFee, setting.manageDayFee, Decimal, Cell, Zero) \
  M(manageBaseFee, setting.manageBaseFee, Decimal, Cell, Zero) \
  M(orderDeliverCompanyFeeUnit, setting.orderDeliverCompanyFeeUnit, Text, NoCell, DefaultF) \
  M(orderDeliverCompanyFee, setting.orderDeliverCompanyFee, Decimal, Cell, Zero) \
  M(orderDeliverCompanyTax, setting.orderDeliverCompanyTax, Decimal, Cell, Zero) \
  M(maxMonthDeliveryNetFee, setting.maxMonthDeliveryNetFee, Money, Cell, Zero) \
  M(employmentInsuranceYn, setting.employmentInsuranceYn, Flag, Cell, Plain) \
  M(industrialInsuranceYn, setting.industrialInsuranceYn, Flag, Cell, Plain) \
  M(orderGroupNo, orderGroup.no, Int, Cell, Zero) \
  M(orderGroupName, orderGroup.name, Text, Cell, Plain) \
  M(connectedYn, connectedYn, Flag, Cell, NotNullN) \
  M(processCount, data.processCount, Int, Cell, Zero) \
  M(dayCompleteCount, data.dayCompleteCount, Int, Cell, Zero) \
  M(lastAcceptDt, data.lastAcceptDt, Text, Cell, Plain) \
  M(lastCompleteDt, data.lastCompleteDt, Text, Cell, Plain) \
  M(lastConnectedDt, data.lastConnectedDt, Text, Stamp, Plain) \
  TARSEL_MEMBER_ROW_TIMES(M)
// clang-format on
