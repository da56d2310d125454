#pragma once
// The cached members of a shop (t_shop), in the cache's order: the one place
// a member is added (with its column in the schema). See dto/RecordMembers.h;
// lines M(name, path, kind, use, column). The card owner's id
// (option_values_owner_id, after the store codes) is one value of the
// setting's option list: the shop's cache writes and reads it by hand.

#include "dto/MemberRowMembers.h"

// clang-format off
#define TARSEL_SHOP_MEMBERS(M) \
  TARSEL_MEMBER_ROW_HEAD(M) \
  M(name, name, Text, Cell, Plain) \
  M(businessName, businessName, Text, Cell, Plain) \
  M(businessClass, businessClass, Text, Cell, Plain) \
  M(businessType, businessType, Text, Cell, Plain) \
  M(contactName, contactName, Text, Unwritten, Plain) \
  M(contactTelNo, contactTelNo, Text, Cell, Plain) \
  M(email, email, Text, Cell, Plain) \
  M(statusCode, statusCode, Text, Cell, NotNullY) \
  M(registrationNo, registrationNo, Text, Cell, Plain) \
  M(registrationSubNo, registrationSubNo, Text, Cell, Plain) \
  M(telNo, telNo, Text, Cell, Plain) \
  M(cellNo, cellNo, Text, Cell, Plain) \
  M(address, address, Text, Cell, Plain) \
  M(addressBunji, addressBunji, Text, Cell, Plain) \
  M(addressDetail, addressDetail, Text, Cell, Plain) \
  M(addressStreet, addressStreet, Text, Cell, Plain) \
  M(addressBuilding, addressBuilding, Text, Cell, Plain) \
  M(totalPrice, deposit.totalPrice, Decimal, Cell, Zero) \
  M(readyManagePrice, deposit.readyManagePrice, Decimal, Cell, Zero) \
  M(readyManageTax, deposit.readyManageTax, Decimal, Cell, Zero) \
  M(orderBlockYn, setting.orderBlockYn, Flag, Cell, DefaultN) \
  M(messageBlockYn, setting.messageBlockYn, Flag, Cell, DefaultN) \
  M(lng, lng, Decimal, Cell, Zero) \
  M(lat, lat, Decimal, Cell, Zero) \
  M(vanSStoreCode, vanSStoreCode, Text, Cell, Plain) \
  M(vanKStoreCode, vanKStoreCode, Text, Cell, Plain) \
  M(vanIStoreCode, vanIStoreCode, Text, Cell, Plain) \
  M(vanCStoreCode, vanCStoreCode, Text, Cell, Plain) \
  M(vanNStoreCode, vanNStoreCode, Text, Cell, Plain) \
  M(taxYn, setting.taxYn, Flag, NoCell, Plain) \
  M(distanceKind, setting.distanceKind, Text, NoCell, Plain) \
  M(manageFeeDate, setting.manageFeeDate, Int, Cell, Zero) \
  M(manageTypeCode, setting.manageTypeCode, Text, Cell, Plain) \
  M(manageBaseFee, setting.manageBaseFee, Decimal, Cell, Zero) \
  M(manageDayFee, setting.manageDayFee, Decimal, Cell, Zero) \
  M(contractDate, setting.contractDate, Text, Cell, Plain) \
  M(distanceNo, setting.distance.no, Int, Cell, Zero) \
  M(distanceName, setting.distance.name, Text, Cell, Plain) \
  M(manageAccNo, setting.manageAcc.no, Int, Cell, Zero) \
  M(manageAccName, setting.manageAcc.name, Text, Cell, Plain) \
  M(manageCallNo, setting.manageCall.no, Int, Cell, Zero) \
  M(manageCallName, setting.manageCall.name, Text, Cell, Plain) \
  M(settingMemo, setting.memo, Text, Cell, Plain) \
  M(groupNo, group.no, Int, Cell, NotNull) \
  M(groupName, group.name, Text, Cell, Plain) \
  M(orderGroupNo, orderGroup.no, Int, Cell, NotNull) \
  M(orderGroupName, orderGroup.name, Text, Cell, Plain) \
  M(dayOrderCount, data.dayOrderCount, Int, Cell, Zero) \
  M(dayCompleteCount, data.dayCompleteCount, Int, Cell, Zero) \
  M(monthOrderCount, data.monthOrderCount, Int, Cell, Zero) \
  M(monthCompleteCount, data.monthCompleteCount, Int, Cell, Zero) \
  M(connectedYn, connectedYn, Flag, Cell, NotNullN) \
  TARSEL_MEMBER_ROW_TIMES(M)
// clang-format on
