#include "services/CompanySettingService.h"

#include "services/CompanyService.h"
#include "services/ServiceFrame.h"

using ApiUtils::JsonArray;
using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace CompanySettingService {

namespace {

constexpr const char* unit = "CompanySettingService";

QString blockTime(const QString& time) { return time.isEmpty() ? QStringLiteral("00:00:00") : time; }

// A notice as the console shows it: "\n" written with a backslash becomes a
// carriage return.
QString noticeText(const QString& text) {
  QString out = text;
  return out.replace(QLatin1String("\\n"), QStringLiteral("\r"));
}

// The settings from exposeBeforeSeconds to shopMaxOutPrice in record order.
void readDispatchAndLimits(TReader& r, TCompanySettingDto& t) {
  r.integer("exposeBeforeSeconds", t.exposeBeforeSeconds)
      .integer("exposeOutsideBeforeSeconds", t.exposeOutsideBeforeSeconds)
      .integer("exposeUnassignSeconds", t.exposeUnassignSeconds)
      .boolean("exposeOrderGroupBlockYn", t.exposeOrderGroupBlockYn)
      .integer("exposeOrderGroupDelaySeconds", t.exposeOrderGroupDelaySeconds)
      .boolean("exposeShareYn", t.exposeShareYn)
      .strings("exposeSharePartnerCodes", t.exposeSharePartnerCodes)
      .boolean("deliverAssignYn", t.deliverAssignYn)
      .boolean("deliverCancelYn", t.deliverCancelYn)
      .boolean("deliverRejectYn", t.deliverRejectYn)
      .boolean("deliverEditPaymentYn", t.deliverEditPaymentYn)
      .boolean("deliverEditPriceYn", t.deliverEditPriceYn)
      .integer("deliverAssignForUnassignSeconds", t.deliverAssignForUnassignSeconds)
      .integer("deliverAssignDelaySeconds", t.deliverAssignDelaySeconds)
      .integer("deliverAssignCancelSeconds", t.deliverAssignCancelSeconds)
      .integer("maxDeliverAssign", t.maxDeliverAssign)
      .boolean("bundleAutoYn", t.bundleAutoYn)
      .integer("deliverTouchLockSeconds", t.deliverTouchLockSeconds)
      .boolean("messageShopDeliverYn", t.messageShopDeliverYn)
      .boolean("shopRejectUnassignYn", t.shopRejectUnassignYn)
      .boolean("shopUnassignYn", t.shopUnassignYn)
      .boolean("shopAssignYn", t.shopAssignYn)
      .text("orderTaxFeeUnit", t.orderTaxFeeUnit)
      .amount("orderTaxFee", t.orderTaxFee)
      .amount("orderShareFee", t.orderShareFee)
      .amount("orderParentFee", t.orderParentFee)
      .amount("orderCompanyQuarterLoan", t.orderCompanyQuarterLoan)
      .amount("bankInFeeFreePrice", t.bankInFeeFreePrice)
      .boolean("depositChildrenYn", t.depositChildrenYn)
      .integers("depositOutDates", t.depositOutDates)
      .amount("minDepositPrice", t.minDepositPrice)
      .amount("minOrderCompanyDepositPrice", t.minOrderCompanyDepositPrice)
      .amount("companyMaxMovePrice", t.companyMaxMovePrice)
      .amount("companyMaxOutPrice", t.companyMaxOutPrice)
      .amount("staffMaxMovePrice", t.staffMaxMovePrice)
      .amount("staffMaxOutPrice", t.staffMaxOutPrice)
      .amount("shopMaxMovePrice", t.shopMaxMovePrice)
      .amount("shopMaxOutPrice", t.shopMaxOutPrice);
}

// A company's own settings, or a share partner's: no weather blocks, the
// notices as sent.
enum class TSettingsView { Own, Share };

// The weather flags, the notices, the option pairs and the share companies.
void readWeatherAndNotices(TReader& r, TCompanySettingDto& t, TSettingsView view) {
  r.boolean("rainYn", t.rainYn).boolean("snowYn", t.snowYn).boolean("holidayYn", t.holidayYn);
  if (view == TSettingsView::Own) r.boolean("rejectRainYn", t.rejectRainYn).boolean("rejectSnowYn", t.rejectSnowYn);
  r.text("deliverNotice", t.deliverNotice).text("shopNotice", t.shopNotice);
  if (view == TSettingsView::Own) {
    t.deliverNotice = noticeText(t.deliverNotice);
    t.shopNotice = noticeText(t.shopNotice);
  }
  r.options("optionValues", t.optionValues).list("shareCompanies", t.shareCompanies, CompanyService::proc_GetCompanyAbbr);
}

}  // namespace

void proc_GetCompanySetting(const JsonObject& object, TCompanySettingDto& target) {
  proc_Read(object, {unit, "proc_GetCompanySetting"}, [&](TReader& r) {
    r.integer("quarterNo", target.quarterNo)
        .integer("branchNo", target.branchNo)
        .integer("companyNo", target.companyNo)
        .boolean("taxToQuarterYn", target.taxToQuarterYn)
        .boolean("insuranceToQuarterYn", target.insuranceToQuarterYn)
        .boolean("taxFeeToQuarterYn", target.taxFeeToQuarterYn)
        .boolean("taxSendYn", target.taxSendYn)
        .text("contractDate", target.contractDate)
        .strings("partnerCodes", target.partnerCodes)
        .integers("shareCompanyNos", target.shareCompanyNos)
        .text("fromBlockTime", target.fromBlockTime)
        .text("toBlockTime", target.toBlockTime);
    target.fromBlockTime = blockTime(target.fromBlockTime);
    target.toBlockTime = blockTime(target.toBlockTime);
    readDispatchAndLimits(r, target);
    readWeatherAndNotices(r, target, TSettingsView::Own);
  });
}

void proc_GetCompanySettingDetail(const JsonObject& object, TCompanySettingDetailDto& target) {
  proc_Read(object, {unit, "proc_GetCompanySettingDetail"}, [&](TReader& r) {
    r.integer("quarterNo", target.quarterNo)
        .integer("branchNo", target.branchNo)
        .integer("childNo1", target.childNo1)
        .integer("childNo2", target.childNo2)
        .integer("childNo3", target.childNo3)
        .integer("childNo4", target.childNo4)
        .integer("companyNo", target.companyNo)
        .text("kindCode", target.kindCode)
        .text("statusCode", target.statusCode)
        .text("name", target.name)
        .personal("telNo", target.telNo)
        .personal("cellNo", target.cellNo)
        .text("contractDate", target.contractDate)
        .strings("partnerCodes", target.partnerCodes)
        .integers("shareCompanyNos", target.shareCompanyNos);
    readDispatchAndLimits(r, target);
    readWeatherAndNotices(r, target, TSettingsView::Share);
  });
}

void proc_ReadBaseShopSetting(TReader& r, TBaseShopSettingDto& t) {
  r.text("manageTypeCode", t.manageTypeCode)
      .text("fromBlockTime", t.fromBlockTime)
      .text("toBlockTime", t.toBlockTime)
      .integer("requestPickupSeconds", t.requestPickupSeconds)
      .text("distanceKind", t.distanceKind)
      .amount("maxFee", t.maxFee)
      .integer("maxDistance", t.maxDistance)
      .amount("amountOverFeePer", t.amountOverFeePer)
      .amount("amountOverFee", t.amountOverFee)
      .amount("manageBaseFee", t.manageBaseFee)
      .amount("manageDayFee", t.manageDayFee)
      .boolean("freeTimeFeeExcludeWeekend", t.freeTimeFeeExcludeWeekend)
      .boolean("distanceFeeExcludeRegion", t.distanceFeeExcludeRegion)
      .boolean("regionFeeInclude", t.regionFeeInclude)
      .text("saturdayFeeUnit", t.saturdayFeeUnit)
      .amount("saturdayFee", t.saturdayFee)
      .text("sundayFeeUnit", t.sundayFeeUnit)
      .amount("sundayFee", t.sundayFee)
      .text("holidayFeeUnit", t.holidayFeeUnit)
      .amount("holidayFee", t.holidayFee)
      .boolean("weekendFeeExcludeWeather", t.weekendFeeExcludeWeather)
      .text("rainFeeUnit", t.rainFeeUnit)
      .amount("rainFee", t.rainFee)
      .text("snowFeeUnit", t.snowFeeUnit)
      .amount("snowFee", t.snowFee)
      .boolean("weatherFeeExcludeRegion", t.weatherFeeExcludeRegion)
      .text("nightFeeUnit", t.nightFeeUnit)
      .amount("nightFee", t.nightFee)
      .text("nightFeeFromTime", t.nightFeeFromTime)
      .text("nightFeeToTime", t.nightFeeToTime)
      .boolean("nightFeeExcludeWeekend", t.nightFeeExcludeWeekend)
      .text("busyTimeFeeUnit", t.busyTimeFeeUnit)
      .amount("busyTimeFee", t.busyTimeFee)
      .text("busyTimeFeeFromTime", t.busyTimeFeeFromTime)
      .text("busyTimeFeeToTime", t.busyTimeFeeToTime)
      .text("bundleFeeUnit", t.bundleFeeUnit)
      .amount("bundleFee", t.bundleFee)
      .boolean("bundleFeeExcludeWeekend", t.bundleFeeExcludeWeekend)
      .text("freeTimeFeeUnit", t.freeTimeFeeUnit)
      .amount("freeTimeFee", t.freeTimeFee)
      .text("freeTimeFeeFromTime", t.freeTimeFeeFromTime)
      .text("freeTimeFeeToTime", t.freeTimeFeeToTime)
      .text("feeTypeCode", t.feeTypeCode)
      .text("amountTypeCode", t.amountTypeCode)
      .text("paymentCashTypeCode", t.paymentCashTypeCode)
      .object("distance", t.distance, CompanyService::proc_GetCompanyDistance)
      .object("manageAcc", t.manageAcc, CompanyService::proc_GetCompanyManageAcc)
      .object("manageCall", t.manageCall, CompanyService::proc_GetCompanyManageCall);
}

void proc_GetCompanyShopSetting(const JsonObject& object, TCompanyShopSettingDto& target) {
  proc_Read(object, {unit, "proc_GetCompanyShopSetting"}, [&](TReader& r) {
    r.integer("companyNo", target.companyNo);
    proc_ReadBaseShopSetting(r, target);
  });
}

void proc_GetAmounts(const JsonArray& array, TAmounts& target) {
  func_Guard({unit, "proc_GetAmounts"}, [&] {
    if (!array) {
      target.clear();
      return;
    }
    const int count = array.count();
    target.clear();
    target.resize(count);
    for (int i = 0; i < count; ++i) {
      const JsonObject element = array.objectAt(i);
      if (!element) continue;
      TReader reader(element);
      CompanyService::proc_ReadAmount(reader, target[i]);
    }
  });
}

}  // namespace CompanySettingService
