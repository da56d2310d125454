#include "services/CompanyService.h"

#include "services/CompanyFeeTables.h"
#include "services/ServiceFrame.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;
using namespace CompanyFeeTables;

namespace CompanyService {

namespace {

constexpr const char* unit = "CompanyService";

TRoutine silent(const char* routine) { return TRoutine(unit, routine, TErrorPolicy::Silent); }

// The shop-setting copies: no `viewDetails`.
const TTableReading& distanceReading() {
  static const TTableReading reading{silent("proc_GetCompanyDistance"), silent("proc_GetCompanyDistanceDetail"), true,
                                     false};
  return reading;
}
const TTableReading& manageAccReading() {
  static const TTableReading reading{silent("proc_GetCompanyManageAcc"), silent("proc_GetCompanyManageAccDetail"),
                                     true, false};
  return reading;
}
// The per-order copy reads no `maxCall`; its step reader reports its errors.
const TTableReading& manageCallReading() {
  static const TTableReading reading{silent("proc_GetCompanyManageCall"),
                                     TRoutine(unit, "proc_GetCompanyManageCallDetail"), false, false};
  return reading;
}

void readAbbr(const JsonObject& object, TCompanyFeeTableAbbrDto& target, const char* routine) {
  proc_Read(object, {unit, routine}, [&](TReader& r) { r.integer("no", target.no).text("name", target.name); });
}

}  // namespace

void proc_GetCompanyDistance(const JsonObject& object, TCompanyDistanceDto& target) {
  TFeeTables<TDistanceTraits>::readTable(object, target, distanceReading());
}
void proc_GetCompanyDistanceDetail(const JsonObject& object, TCompanyDistanceDetailDto& target) {
  TFeeTables<TDistanceTraits>::readStep(object, target, distanceReading().step);
}
void proc_GetCompanyManageAcc(const JsonObject& object, TCompanyManageAccDto& target) {
  TFeeTables<TManageAccTraits>::readTable(object, target, manageAccReading());
}
void proc_GetCompanyManageAccDetail(const JsonObject& object, TCompanyManageDetailDto& target) {
  TFeeTables<TManageAccTraits>::readStep(object, target, manageAccReading().step);
}
void proc_GetCompanyManageCall(const JsonObject& object, TCompanyManageCallDto& target) {
  TFeeTables<TManageCallTraits>::readTable(object, target, manageCallReading());
}
void proc_GetCompanyManageCallDetail(const JsonObject& object, TCompanyManageDetailDto& target) {
  TFeeTables<TManageCallTraits>::readStep(object, target, manageCallReading().step);
}

void proc_GetCompanyDistanceAbbr(const JsonObject& object, TCompanyDistanceAbbrDto& target) {
  readAbbr(object, target, "proc_GetCompanyDistanceAbbr");
}
void proc_GetCompanyManageAccAbbr(const JsonObject& object, TCompanyManageAccAbbrDto& target) {
  readAbbr(object, target, "proc_GetCompanyManageAccAbbr");
}
void proc_GetCompanyManageCallAbbr(const JsonObject& object, TCompanyManageCallAbbrDto& target) {
  readAbbr(object, target, "proc_GetCompanyManageCallAbbr");
}

}  // namespace CompanyService
