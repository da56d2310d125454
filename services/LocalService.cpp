/*
 * Wraps the reading and writing of one per-staff flag in LocalSetting, each inside a guard that
 * names this unit and the routine.
 */
#include "services/LocalService.h"

#include "localdb/LocalSetting.h"
#include "services/ServiceFrameRoutine.h"

namespace LocalService {

namespace {
constexpr const char* localUnit = "LocalService";
}  // namespace

bool func_GetDbStaffOrderViewYn(int staffNo) {
  bool flag = true;
  ServiceFrame::func_Guard({localUnit, "func_GetDbStaffOrderViewYn"},
                           [&] { flag = LocalSetting::func_GetStaffOrderViewYn(staffNo); });
  return flag;
}

bool func_SaveDbStaffOrderViewYn(int staffNo, bool flag) {
  ServiceFrame::func_Guard({localUnit, "func_SaveDbStaffOrderViewYn"},
                           [&] { LocalSetting::func_SaveStaffOrderViewYn(staffNo, flag); });
  // The argument comes back unchanged, so the result does not tell whether the row was stored.
  return flag;
}

}  // namespace LocalService
