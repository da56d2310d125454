#pragma once
// What the company window tests share: the logged-in manager of the demo's
// quarter 100 with the company right.

#include "net/Session.h"

namespace CompanyTest {

// Staff 11 of company 100 (kind "Q", no last level) with "M" and "MC".
inline void proc_LoginQuarterManager() {
  TStaffDetailDto staff;
  staff.no = 11;
  staff.roles = {QStringLiteral("M"), QStringLiteral("MC")};
  staff.company.no = 100;
  staff.company.name = QStringLiteral("타르셀 운영본사");
  staff.company.kindCode = QStringLiteral("Q");
  loginStaff.replace(staff);
}

}  // namespace CompanyTest
