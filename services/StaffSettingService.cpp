/*
 * Carries staff settings between the server, the DTOs and the local t_staff table. An edit is
 * posted as one complete record, and its answer goes through the same full reader that serves
 * other callers. The short view has two readers, one for JSON and one for a table row, which cut
 * the same two fees to whole numbers. Database updates take their columns from one shared map,
 * either whole or narrowed to the members a push carried.
 */
#include "services/StaffSettingService.h"

#include <cmath>

#include "core/CommonUtils.h"
#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/ShopService.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace StaffSettingService {

namespace {

constexpr const char* staffSettingUnit = "StaffSettingService";

}  // namespace

// The request is a copy, so f keeps its values while response is being filled, even if the caller
// built one from the other.
void proc_SaveRestStaffSetting(TStaffSettingEditRequest request, TStaffSettingEditResponse& response) {
  const TStaffSettingEditRequestForm& f = request.body;
  // Only unit "P" is scaled; with any other unit 500 stays 500. proc_GetStaffSetting does not
  // scale back, so a 0.033 taken from an answer and passed in here again with "P" would go out as
  // 0.00033. Callers must supply the percentage figure.
  const double fee =
      f.orderDeliverCompanyFeeUnit == QLatin1String("P") ? f.orderDeliverCompanyFee / 100 : f.orderDeliverCompanyFee;
  proc_Post({staffSettingUnit, "proc_SaveRestStaffSetting"}, QStringLiteral("STAFF_SETTING_EDIT_REQUEST"),
            [&](TBody& body) {
              // Because empty values are sent too, the caller has to fill the whole form: a field
              // left at its default reaches the server as that default and not as "unchanged".
              body.setDefaultSend(TSend::Always);
              body.integer("staffNo", f.staffNo)
                  .boolean("taxYn", f.taxYn)
                  .strings("partnerCodes", f.partnerCodes)
                  .text("workFromTime", f.workFromTime)
                  .text("workToTime", f.workToTime)
                  .flag("industrialInsuranceYn", f.industrialInsuranceYn, TSend::WhenSet)
                  .flag("employmentInsuranceYn", f.employmentInsuranceYn, TSend::WhenSet)
                  .amount("maxMonthDeliveryNetFee", f.maxMonthDeliveryNetFee)
                  .integers("blockOrderShopNos", f.blockOrderShopNos)
                  .text("contractDate", f.contractDate)
                  .integers("manageFeeDates", f.manageFeeDates)
                  .amount("manageBaseFee", f.manageBaseFee)
                  .amount("manageDayFee", f.manageDayFee)
                  .text("orderDeliverCompanyFeeUnit", f.orderDeliverCompanyFeeUnit)
                  .amount("orderDeliverCompanyFee", fee)
                  .amount("orderDeliverCompanyTax", f.orderDeliverCompanyTax)
                  .integers("depositOutDates", f.depositOutDates)
                  .amount("minDepositPrice", f.minDepositPrice)
                  .integer("minExposeShopDistance", f.minExposeShopDistance)
                  .integer("maxDeliverAssign", f.maxDeliverAssign)
                  .text("memo", f.memo)
                  .text("headofficeMemo", f.headofficeMemo)
                  .options("optionValues", f.optionValues);
            },
            response.header, [&](const JsonObject& body) { proc_GetStaffSetting(body, response.body); });
  // Has to follow the post, since the body reader is what fills response.body.staffNo. The check
  // gets both the number asked for and the number answered.
  func_CheckSavedRecord({staffSettingUnit, "proc_SaveRestStaffSetting"}, response.header, f.staffNo, response.body.staffNo);
}

void proc_GetStaffSetting(const JsonObject& object, TStaffSettingDto& target) {
  // Resetting first keeps values of an earlier record from surviving in a reused target. A null
  // object skips the reset, so this line does not wipe a record for which nothing came.
  if (object) target = TStaffSettingDto();
  proc_Read(object, {staffSettingUnit, "proc_GetStaffSetting", TErrorPolicy::Silent}, [&](TReader& r) {
    r.integer("staffNo", target.staffNo)
        .boolean("taxYn", target.taxYn)
        .strings("partnerCodes", target.partnerCodes)
        .text("workFromTime", target.workFromTime)
        .text("workToTime", target.workToTime)
        .boolean("industrialInsuranceYn", target.industrialInsuranceYn)
        .boolean("employmentInsuranceYn", target.employmentInsuranceYn)
        .amount("maxMonthDeliveryNetFee", target.maxMonthDeliveryNetFee)
        .integers("blockOrderShopNos", target.blockOrderShopNos)
        .text("contractDate", target.contractDate)
        .integers("manageFeeDates", target.manageFeeDates)
        .amount("manageBaseFee", target.manageBaseFee)
        .amount("manageDayFee", target.manageDayFee)
        .text("deviceKindCode", target.deviceKindCode)
        .amount("orderDeliverCompanyFee", target.orderDeliverCompanyFee)
        .text("orderDeliverCompanyFeeUnit", target.orderDeliverCompanyFeeUnit)
        .amount("orderDeliverCompanyTax", target.orderDeliverCompanyTax)
        .integers("depositOutDates", target.depositOutDates)
        .amount("minDepositPrice", target.minDepositPrice)
        .integer("minExposeShopDistance", target.minExposeShopDistance)
        .integer("maxDeliverAssign", target.maxDeliverAssign)
        .text("memo", target.memo)
        .text("headofficeMemo", target.headofficeMemo)
        .options("optionValues", target.optionValues);
    // The list reader is called only for a real array. When the member is null, absent or of
    // another type, the list stays empty from the reset above.
    if (ApiUtils::jValueToValue(r.json(), "blockOrderShops").isArray())
      r.list("blockOrderShops", target.blockOrderShops, ShopService::proc_GetShopAbbr);
  });
}

// Unlike proc_GetStaffSetting, this does not reset target first and uses the routine's default
// error policy instead of Silent.
void proc_GetStaffSettingSearch(const JsonObject& object, TStaffSettingSearchDto& target) {
  proc_Read(object, {staffSettingUnit, "proc_GetStaffSettingSearch"}, [&](TReader& r) {
    r.text("contractDate", target.contractDate)
        .integers("manageFeeDates", target.manageFeeDates)
        .amount("manageBaseFee", target.manageBaseFee)
        .amount("manageDayFee", target.manageDayFee)
        .boolean("employmentInsuranceYn", target.employmentInsuranceYn)
        .boolean("industrialInsuranceYn", target.industrialInsuranceYn)
        .amount("maxMonthDeliveryNetFee", target.maxMonthDeliveryNetFee)
        .text("orderDeliverCompanyFeeUnit", target.orderDeliverCompanyFeeUnit)
        .amount("orderDeliverCompanyFee", target.orderDeliverCompanyFee)
        .amount("orderDeliverCompanyTax", target.orderDeliverCompanyTax)
        .text("memo", target.memo)
        .amount("minDepositPrice", target.minDepositPrice)
        .integer("minExposeShopDistance", target.minExposeShopDistance)
        .integer("maxDeliverAssign", target.maxDeliverAssign);
    // trunc cuts toward zero, so 1500.9 becomes 1500 and -1500.9 becomes -1500. It runs after the
    // chain has filled the fields. orderDeliverCompanyFee must not be cut this way: a fractional
    // fee such as 0.033 would turn into 0.
    target.manageBaseFee = std::trunc(target.manageBaseFee);
    target.manageDayFee = std::trunc(target.manageDayFee);
  });
}

// Table counterpart of proc_GetStaffSettingSearch: both fill the same fields, so a field added to
// one belongs in the other. Fields are assigned one by one, and those set before a failing read
// keep their new values.
void proc_GetDsStaffSettingSearch(const MemTable& table, TStaffSettingSearchDto& target) {
  func_Guard({staffSettingUnit, "proc_GetDsStaffSettingSearch"}, [&] {
    using DataUtils::func_FieldAsFloat;
    using DataUtils::func_FieldAsInteger;
    using DataUtils::func_FieldAsString;
    target.contractDate = func_FieldAsString(table, QStringLiteral("contract_date"));
    // The column holds the dates as one text, which is split into integers here; the JSON form
    // delivers them as an array already.
    target.manageFeeDates = func_TextToArgOfInteger(func_FieldAsString(table, QStringLiteral("manage_fee_dates")));
    target.manageBaseFee = std::trunc(func_FieldAsFloat(table, QStringLiteral("manage_base_fee")));
    target.manageDayFee = std::trunc(func_FieldAsFloat(table, QStringLiteral("manage_day_fee")));
    // Only an exact "Y" counts as true. "N", a lower-case "y" and the "" of a missing column all
    // give false.
    target.industrialInsuranceYn = func_FieldAsString(table, QStringLiteral("industrial_insurance_yn")) == u"Y";
    target.employmentInsuranceYn = func_FieldAsString(table, QStringLiteral("employment_insurance_yn")) == u"Y";
    target.maxMonthDeliveryNetFee = func_FieldAsFloat(table, QStringLiteral("max_month_delivery_net_fee"));
    target.orderDeliverCompanyFeeUnit = func_FieldAsString(table, QStringLiteral("order_deliver_company_fee_unit"));
    // Taken as stored, with no scaling by the unit, so it has to be read together with
    // orderDeliverCompanyFeeUnit.
    target.orderDeliverCompanyFee = func_FieldAsFloat(table, QStringLiteral("order_deliver_company_fee"));
    target.orderDeliverCompanyTax = func_FieldAsFloat(table, QStringLiteral("order_deliver_company_tax"));
    target.memo = func_FieldAsString(table, QStringLiteral("memo"));
    target.minDepositPrice = func_FieldAsFloat(table, QStringLiteral("min_deposit_price"));
    target.minExposeShopDistance = func_FieldAsInteger(table, QStringLiteral("min_expose_shop_distance"));
    target.maxDeliverAssign = func_FieldAsInteger(table, QStringLiteral("max_deliver_assign"));
  });
}

namespace {

// The setting columns of t_staff, the member of a setting body each is read
// from and its field.
const CacheWriter::TColumnMap<TStaffSettingDto>& staffSettingColumns() {
  using S = TStaffSettingDto;
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid. The JSON name in the middle must match the one used in proc_GetStaffSetting, because
  // the carried overload picks columns by it. Settings without an entry here, such as taxYn,
  // partnerCodes and blockOrderShopNos, are read from JSON but not written by these updates.
  static const CacheWriter::TColumnMap<S> map{
      {"contract_date", "contractDate", &S::contractDate},
      {"manage_fee_dates", "manageFeeDates", &S::manageFeeDates},
      {"memo", "memo", &S::memo},
      {"min_expose_shop_distance", "minExposeShopDistance", &S::minExposeShopDistance},
      {"max_deliver_assign", "maxDeliverAssign", &S::maxDeliverAssign},
      {"min_deposit_price", "minDepositPrice", &S::minDepositPrice},
      {"manage_day_fee", "manageDayFee", &S::manageDayFee},
      {"manage_base_fee", "manageBaseFee", &S::manageBaseFee},
      {"order_deliver_company_fee", "orderDeliverCompanyFee", &S::orderDeliverCompanyFee},
      {"order_deliver_company_fee_unit", "orderDeliverCompanyFeeUnit", &S::orderDeliverCompanyFeeUnit},
      {"order_deliver_company_tax", "orderDeliverCompanyTax", &S::orderDeliverCompanyTax},
      {"max_month_delivery_net_fee", "maxMonthDeliveryNetFee", &S::maxMonthDeliveryNetFee},
      {"employment_insurance_yn", "employmentInsuranceYn", &S::employmentInsuranceYn},
      {"industrial_insurance_yn", "industrialInsuranceYn", &S::industrialInsuranceYn},
  };
  return map;
}

// Common end of both public overloads; row alone decides which columns change. Failures are
// labelled with the public name proc_SaveDbStaffSetting, whichever overload was called.
void saveStaffSetting(const TStaffSettingDto& s, const CacheWriter::TRow& row) {
  // Zero identifies no staff member, so no update is run with it as the key.
  if (s.staffNo == 0) return;
  func_Guard({staffSettingUnit, "proc_SaveDbStaffSetting"},
             [&] { CacheWriter::func_RunRowUpdate(QStringLiteral("t_staff"), row, s.staffNo); });
}

}  // namespace

void proc_SaveDbStaffSetting(const TStaffSettingDto& s) { saveStaffSetting(s, staffSettingColumns().row(s)); }

// The row is first built from all mapped columns, then reduced to those whose JSON member was in
// the push. If only memo was carried, only the memo column is written and the other thirteen keep
// their stored values. With the full overload, the defaults of members that were not sent would
// overwrite them.
void proc_SaveDbStaffSetting(const TStaffSettingDto& s, const CacheWriter::TCarried& carried) {
  saveStaffSetting(s, staffSettingColumns().row(s).only(staffSettingColumns().carried(carried)));
}

}  // namespace StaffSettingService
