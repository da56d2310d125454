/*
 * Sends the edit of a shop's settings to the server, reads setting objects out of replies, and
 * writes them into the setting columns of the shop's row in t_shop. The answer to an edit goes
 * through the same full reader as any other setting object, and the record it fills is what the
 * cache writers take; the edit itself does not touch the cache. A shorter reader serves the
 * settings inside search items and also derives a display label. The cache writers share one
 * column map, which ties each column to its body member and its field, so a whole write and a
 * partial write cannot disagree about names.
 */
#include "services/ShopSettingService.h"

#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/StaffService.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace ShopSettingService {

namespace {

constexpr const char* shopSettingUnit = "ShopSettingService";

// A rider list that is present and not null.
void readStaffs(TReader& r, const char* key, TStaffAbbrs& target) {
  // The raw value is looked at before the list is read: when the member is absent, null or not an
  // array, the target keeps what it held. An array is read with proc_GetStaffAbbr for its items.
  if (ApiUtils::jValueToValue(r.json(), key).isArray()) r.list(key, target, StaffService::proc_GetStaffAbbr);
}

QString ownerId(const TOptionValues& options) {
  // The first pair with this exact key wins, even if its value is empty. For the pairs color=1,
  // ownerId=A7 the result is "A7"; without such a key it is an empty text, so the caller cannot
  // tell a missing id from an empty one.
  for (const TKeyValue& pair : options)
    if (pair.key == QLatin1String("ownerId")) return pair.value;
  return QString();
}

}  // namespace

void proc_SaveRestShopSettingEdit(TShopSettingEditRequest request, TShopSettingEditResponse& response) {
  // A reference into the by-value request, which lives until this routine returns; the body
  // builder below captures it by reference and relies on that.
  const TShopSettingEditForm& f = request.body;
  // Checked before anything is sent: without a shop number the caller gets a refusal in the
  // response header, and the body stays as it was passed in.
  if (f.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_SETTING_EDIT_RESPONSE"),
                       QStringLiteral("필수 정보가 없습니다.(매장번호)"));
  // The first lambda builds the request body; the second reads the answer's body into
  // response.body with the full reader, so after a successful edit the caller holds the setting as
  // the server returned it.
  proc_Post({shopSettingUnit, "proc_SaveRestShopSettingEdit"}, QStringLiteral("SHOP_SETTING_EDIT_REQUEST"),
            [&](TBody& body) {
              // Members go out even when they are 0, false or empty, so the form must hold the
              // complete setting: a rainFee left at 0 is sent as 0, not as "unchanged". The
              // exceptions are orderShareYn and shopRejectUnassignYn, which override this with
              // WhenSet and are left out while unset.
              body.setDefaultSend(TSend::Always);
              // Apart from the shop number tested above, no value is checked here; fee units,
              // amounts and times go out as the form holds them.
              body.integer("shopNo", f.shopNo)
                  .integer("manageFeeDate", f.manageFeeDate)
                  .text("manageTypeCode", f.manageTypeCode)
                  .amount("manageBaseFee", f.manageBaseFee)
                  .amount("manageDayFee", f.manageDayFee)
                  .integer("manageAccNo", f.manageAccNo)
                  .integer("manageCallNo", f.manageCallNo)
                  .text("feeTypeCode", f.feeTypeCode)
                  .text("amountTypeCode", f.amountTypeCode)
                  .text("paymentCashTypeCode", f.paymentCashTypeCode)
                  .integer("distanceNo", f.distanceNo)
                  .text("distanceKind", f.distanceKind)
                  .boolean("distanceFeeExcludeRegion", f.distanceFeeExcludeRegion)
                  .amount("amountOverFeePer", f.amountOverFeePer)
                  .amount("amountOverFee", f.amountOverFee)
                  .text("rainFeeUnit", f.rainFeeUnit)
                  .amount("rainFee", f.rainFee)
                  .text("snowFeeUnit", f.snowFeeUnit)
                  .amount("snowFee", f.snowFee)
                  .boolean("weatherFeeExcludeRegion", f.weatherFeeExcludeRegion)
                  .boolean("weekendFeeExcludeWeather", f.weekendFeeExcludeWeather)
                  .text("saturdayFeeUnit", f.saturdayFeeUnit)
                  .amount("saturdayFee", f.saturdayFee)
                  .text("sundayFeeUnit", f.sundayFeeUnit)
                  .amount("sundayFee", f.sundayFee)
                  .text("holidayFeeUnit", f.holidayFeeUnit)
                  .amount("holidayFee", f.holidayFee)
                  .text("busyTimeFeeFromTime", f.busyTimeFeeFromTime)
                  .text("busyTimeFeeToTime", f.busyTimeFeeToTime)
                  .text("busyTimeFeeUnit", f.busyTimeFeeUnit)
                  .amount("busyTimeFee", f.busyTimeFee)
                  .text("bundleFeeUnit", f.bundleFeeUnit)
                  .amount("bundleFee", f.bundleFee)
                  .boolean("bundleFeeExcludeWeekend", f.bundleFeeExcludeWeekend)
                  .text("nightFeeFromTime", f.nightFeeFromTime)
                  .text("nightFeeToTime", f.nightFeeToTime)
                  .text("nightFeeUnit", f.nightFeeUnit)
                  .amount("nightFee", f.nightFee)
                  .boolean("nightFeeExcludeWeekend", f.nightFeeExcludeWeekend)
                  .text("freeTimeFeeFromTime", f.freeTimeFeeFromTime)
                  .text("freeTimeFeeToTime", f.freeTimeFeeToTime)
                  .text("freeTimeFeeUnit", f.freeTimeFeeUnit)
                  .amount("freeTimeFee", f.freeTimeFee)
                  .boolean("freeTimeFeeExcludeWeekend", f.freeTimeFeeExcludeWeekend)
                  .boolean("regionFeeInclude", f.regionFeeInclude)
                  .text("contractDate", f.contractDate)
                  .text("fromBlockTime", f.fromBlockTime)
                  .text("toBlockTime", f.toBlockTime)
                  .integer("maxDistance", f.maxDistance)
                  .amount("maxFee", f.maxFee)
                  .text("orderDeliverCompanyFeeUnit", f.orderDeliverCompanyFeeUnit)
                  .amount("orderDeliverCompanyFee", f.orderDeliverCompanyFee)
                  .text("preferOrderFromTime", f.preferOrderFromTime)
                  .text("preferOrderToTime", f.preferOrderToTime)
                  .boolean("taxYn", f.taxYn)
                  .flag("orderShareYn", f.orderShareYn, TSend::WhenSet)
                  .flag("shopRejectUnassignYn", f.shopRejectUnassignYn, TSend::WhenSet)
                  .text("memo", f.memo)
                  .text("staffMemo", f.staffMemo)
                  .integer("requestPickupSeconds", f.requestPickupSeconds)
                  .amount("minDepositPrice", f.minDepositPrice)
                  .integers("preferOrderStaffNos", f.preferOrderStaffNos)
                  .integers("blockOrderStaffNos", f.blockOrderStaffNos)
                  .options("optionValues", f.optionValues);
            },
            response.header, [&](const JsonObject& body) { proc_GetShopSetting(body, response.body); });
  // Must come after the post, since response.body.shopNo is filled by its reader. For an edit of
  // shop 15 it gets 15 and the shop number the answer carried, along with the header.
  func_CheckSavedRecord({shopSettingUnit, "proc_SaveRestShopSettingEdit"}, response.header, f.shopNo, response.body.shopNo);
}

void proc_GetShopSetting(const JsonObject& object, TShopSettingDto& target) {
  proc_Read(object, {shopSettingUnit, "proc_GetShopSetting"}, [&](TReader& r) {
    // Fills the part shared with the company settings from the same object. Members such as
    // manageTypeCode, manageBaseFee, distance and manageAcc are not read by the lines after it,
    // yet the cache map below takes them from this record, so the call cannot be dropped.
    CompanySettingService::proc_ReadBaseShopSetting(r, target);
    // orderShareYn and shopRejectUnassignYn arrive as plain booleans here, while the edit form can
    // also leave them unset.
    r.integer("shopNo", target.shopNo)
        .boolean("taxYn", target.taxYn)
        .integers("depositOutDates", target.depositOutDates)
        .amount("minDepositPrice", target.minDepositPrice)
        .text("preferOrderFromTime", target.preferOrderFromTime)
        .text("preferOrderToTime", target.preferOrderToTime)
        .integers("preferOrderStaffNos", target.preferOrderStaffNos)
        .integers("blockOrderStaffNos", target.blockOrderStaffNos)
        .boolean("orderShareYn", target.orderShareYn)
        .boolean("shopRejectUnassignYn", target.shopRejectUnassignYn)
        .text("contractDate", target.contractDate)
        .integer("manageFeeDate", target.manageFeeDate)
        .text("orderDeliverCompanyFeeUnit", target.orderDeliverCompanyFeeUnit)
        .amount("orderDeliverCompanyFee", target.orderDeliverCompanyFee)
        .boolean("messageBlockYn", target.messageBlockYn)
        .boolean("orderBlockYn", target.orderBlockYn)
        .text("memo", target.memo)
        .text("headofficeMemo", target.headofficeMemo)
        .text("staffMemo", target.staffMemo)
        .options("optionValues", target.optionValues)
        .options("pgRegisterData", target.pgRegisterData);
    // The staff records are separate members from the number lists read above; neither is derived
    // from the other, so one may be filled while the other is empty.
    readStaffs(r, "preferOrderStaffs", target.preferOrderStaffs);
    readStaffs(r, "blockOrderStaffs", target.blockOrderStaffs);
  });
}

void proc_GetShopSettingSearch(const JsonObject& object, TShopSettingSearchDto& target) {
  proc_Read(object, {shopSettingUnit, "proc_GetShopSettingSearch"}, [&](TReader& r) {
    // Must be read first, because the label below is chosen from the field and not from the body.
    r.text("manageTypeCode", target.manageTypeCode);
    // "D" gives "일 관리비", "C" gives "건 관리비" and "A" gives "누적 관리비". There is no final else: for
    // another or an empty code the label keeps its earlier value, so pass a fresh record.
    if (target.manageTypeCode == QLatin1String("D"))
      target.viewManageTypeCode = QStringLiteral("일 관리비");
    else if (target.manageTypeCode == QLatin1String("C"))
      target.viewManageTypeCode = QStringLiteral("건 관리비");
    else if (target.manageTypeCode == QLatin1String("A"))
      target.viewManageTypeCode = QStringLiteral("누적 관리비");
    // This shorter form reads neither taxYn nor distanceKind, which is why the list writes of the
    // shop cache leave out tax_yn and distance_kind.
    r.amount("manageBaseFee", target.manageBaseFee)
        .amount("manageDayFee", target.manageDayFee)
        .text("contractDate", target.contractDate)
        .integer("manageFeeDate", target.manageFeeDate)
        .boolean("messageBlockYn", target.messageBlockYn)
        .boolean("orderBlockYn", target.orderBlockYn)
        .options("optionValues", target.optionValues)
        .text("memo", target.memo)
        .object("distance", target.distance, CompanyService::proc_GetCompanyDistanceAbbr)
        .object("manageAcc", target.manageAcc, CompanyService::proc_GetCompanyManageAccAbbr)
        .object("manageCall", target.manageCall, CompanyService::proc_GetCompanyManageCallAbbr);
  });
}

namespace {

// The setting columns of t_shop, the member of a setting body each is read
// from and its field.
const CacheWriter::TColumnMap<TShopSettingDto>& shopSettingColumns() {
  using S = TShopSettingDto;
  // Each entry gives the column, the member's path in the body and the way to its value. The path
  // is what a partial write is matched by, so it must follow the body's spelling: "memo" feeds
  // setting_memo, and "distance.no" is a member of a nested object. A pointer to member can name
  // just a direct field, so nested values and the computed owner id come through lambdas.
  static const CacheWriter::TColumnMap<S> map{
      {"order_block_yn", "orderBlockYn", &S::orderBlockYn},
      {"message_block_yn", "messageBlockYn", &S::messageBlockYn},
      {"tax_yn", "taxYn", &S::taxYn},
      {"distance_kind", "distanceKind", [](const S& s) { return s.distanceKind; }},
      {"manage_fee_date", "manageFeeDate", &S::manageFeeDate},
      {"manage_type_code", "manageTypeCode", [](const S& s) { return s.manageTypeCode; }},
      {"manage_base_fee", "manageBaseFee", [](const S& s) { return s.manageBaseFee; }},
      {"manage_day_fee", "manageDayFee", [](const S& s) { return s.manageDayFee; }},
      {"contract_date", "contractDate", &S::contractDate},
      {"distance_no", "distance.no", [](const S& s) { return s.distance.no; }},
      {"distance_name", "distance.name", [](const S& s) { return s.distance.name; }},
      {"manage_acc_no", "manageAcc.no", [](const S& s) { return s.manageAcc.no; }},
      {"manage_acc_name", "manageAcc.name", [](const S& s) { return s.manageAcc.name; }},
      {"manage_call_no", "manageCall.no", [](const S& s) { return s.manageCall.no; }},
      {"manage_call_name", "manageCall.name", [](const S& s) { return s.manageCall.name; }},
      {"setting_memo", "memo", &S::memo},
      {"option_values_owner_id", "optionValues.ownerId", [](const S& s) { return ownerId(s.optionValues); }},
  };
  return map;
}

void saveShopSetting(const TShopSettingDto& s, const CacheWriter::TRow& row) {
  // Both public writers end here and so report errors under one name. The row is found by
  // s.shopNo, which must therefore be filled even when the other members are only partly known.
  func_Guard({shopSettingUnit, "proc_SaveDbShopSetting"},
             [&] { CacheWriter::func_RunRowUpdate(QStringLiteral("t_shop"), row, s.shopNo); });
}

}  // namespace

// Writes all the mapped columns, including those of members the body did not have, so it suits a
// complete setting; for a partial one use the overload with the carried members.
void proc_SaveDbShopSetting(const TShopSettingDto& s) { saveShopSetting(s, shopSettingColumns().row(s)); }

void proc_SaveDbShopSetting(const TShopSettingDto& s, const CacheWriter::TCarried& carried) {
  // The row is built whole and then cut down to the columns whose members were carried. If a push
  // brought just taxYn, tax_yn alone is written, and the memo, fees and blocks already cached stay
  // as they are.
  saveShopSetting(s, shopSettingColumns().row(s).only(shopSettingColumns().carried(carried)));
}

}  // namespace ShopSettingService
