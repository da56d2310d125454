#pragma once
// Per-user flags kept in the local settings.

namespace LocalService {

// The rider-orders panel flag of staff member `staffNo`: true without a row,
// else exactly when its value_02 is "Y". Errors: "LocalService",
// "func_GetDbStaffOrderViewYn"; the result stays true.
bool func_GetDbStaffOrderViewYn(int staffNo);

// Stores the flag (one "insert or replace", value_01 "기사배차현황") and
// returns it. Errors: "LocalService", "func_SaveDbStaffOrderViewYn".
bool func_SaveDbStaffOrderViewYn(int staffNo, bool flag);

}  // namespace LocalService
