/*
 * Staff level and company are checked first, so the share right is looked up just for other
 * companies' orders.
 */
#include "ui/orderdesk/OrderRights.h"

#include "net/Session.h"
#include "services/OrderService.h"

bool func_OrderRightYn(qint32 orderCompanyNo) {
  const auto staff = loginStaff.snapshot();
  if (func_UpperLevelKind(staff->company.kindCode) || orderCompanyNo == staff->company.no) return true;
  return OrderService::func_GetOrderShareRoleYn(orderCompanyNo);
}
