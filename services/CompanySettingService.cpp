/*
 * Reads company settings, shop settings and amount steps out of JSON, and sends the requests that
 * fetch or change them. A request routine gives proc_Post one callback that writes the body and
 * another that reads the answer into response.body, while response.header takes the outcome.
 * Fetching and editing share the same JSON readers, so an edit's answer fills the record just as a
 * fresh fetch would. The runs of members that a company's own settings and a share partner's have
 * in common sit in helpers that both readers call. The setting, parent-fee, status and
 * shop-setting edits finish by comparing the company number they sent with the one that came back,
 * which has to follow the post because the answer supplies that number.
 */
#include "services/CompanySettingService.h"

#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

using ApiUtils::JsonArray;
using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace CompanySettingService {

namespace {

constexpr const char* companySettingUnit = "CompanySettingService";

// An empty time becomes midnight and any other text passes through unchecked. The company's own
// settings use this; the shop settings keep their block times as sent.
QString blockTime(const QString& time) { return time.isEmpty() ? QStringLiteral("00:00:00") : time; }

// A notice as the console shows it: "\n" written with a backslash becomes a
// carriage return.
QString noticeText(const QString& text) {
  // Works on a copy because replace changes the string in place. The pattern is two characters, a
  // backslash and an n, so A, backslash, n, B shrinks from four characters to A, carriage return,
  // B. A real line feed in the text is not matched.
  QString out = text;
  return out.replace(QLatin1String("\\n"), QStringLiteral("\r"));
}

// The settings from exposeBeforeSeconds to shopMaxOutPrice in record order.
void readDispatchAndLimits(TReader& r, TCompanySettingDto& t) {
  // Serves both the company's own settings and a partner's, so a member added here is read for
  // both. The names are the JSON members and have to match the answer's spelling exactly; several
  // are also the names the edit requests send.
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
  // The three weather and holiday flags belong to both views, so they are read before the view is
  // looked at.
  r.boolean("rainYn", t.rainYn).boolean("snowYn", t.snowYn).boolean("holidayYn", t.holidayYn);
  // For a partner these two are not read, and the record keeps whatever it held in them; they say
  // nothing about the partner's real setting.
  if (view == TSettingsView::Own) r.boolean("rejectRainYn", t.rejectRainYn).boolean("rejectSnowYn", t.rejectSnowYn);
  r.text("deliverNotice", t.deliverNotice).text("shopNotice", t.shopNotice);
  // Comes after the texts have been read, since it rewrites them in place. Done earlier, the
  // reader would put the unconverted notices back over the result.
  if (view == TSettingsView::Own) {
    t.deliverNotice = noticeText(t.deliverNotice);
    t.shopNotice = noticeText(t.shopNotice);
  }
  // The option pairs and the companies are read for both views; proc_GetCompanyAbbr turns one
  // array element into one number-and-name record.
  r.options("optionValues", t.optionValues).list("shareCompanies", t.shareCompanies, CompanyService::proc_GetCompanyAbbr);
}

// A request whose body is `companyNo` alone, refused for 0.
template <class Response, class Reader>
void postCompanyNo(const char* routine, const char* code, const char* answerCode, qint32 companyNo,
                   Response& response, Reader&& reader) {
  // The refusal is written into the response header under the answer's code, so the caller finds
  // it where a real answer's outcome would be. Nothing is sent and response.body keeps its
  // content.
  if (companyNo == 0)
    return proc_Refuse(response.header, QString::fromLatin1(answerCode), QString::fromUtf8(missingInfo));
  // The routine name passed on is that of the calling request, not of this helper, which keeps the
  // requests apart although they share this code. The response is a template parameter because the
  // answer types differ and only their header is used here.
  proc_Post({companySettingUnit, routine}, QString::fromLatin1(code),
            [&](TBody& body) { body.integer("companyNo", companyNo, TSend::Always); }, response.header,
            std::forward<Reader>(reader));
}

// The reply of the amount requests: the body's "amounts" on "0000".
void readAmounts(const JsonObject& body, TAmounts& target) {
  // Both the fetch and the edit of amounts are answered with the full list, so the target is
  // rebuilt and not merged. If no array comes out of the body, proc_GetAmounts leaves the target
  // empty.
  proc_GetAmounts(ApiUtils::jValueToArray(body, "amounts"), target);
}

}  // namespace

void proc_GetCompanySetting(const JsonObject& object, TCompanySettingDto& target) {
  proc_Read(object, {companySettingUnit, "proc_GetCompanySetting"}, [&](TReader& r) {
    // Members peculiar to the company's own view are read here, among them the tax flags and the
    // block times; the shared runs follow below. The edit requests read their answers through this
    // routine as well, so a member missing here would be missing after a save too.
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
    // The defaults go in after the reader has stored the texts. A company without block times then
    // shows 00:00:00 for both ends instead of blanks.
    target.fromBlockTime = blockTime(target.fromBlockTime);
    target.toBlockTime = blockTime(target.toBlockTime);
    readDispatchAndLimits(r, target);
    // The Own view adds the two reject flags and turns the notices into their display form.
    readWeatherAndNotices(r, target, TSettingsView::Own);
  });
}

void proc_GetCompanySettingDetail(const JsonObject& object, TCompanySettingDetailDto& target) {
  proc_Read(object, {companySettingUnit, "proc_GetCompanySettingDetail"}, [&](TReader& r) {
    // A partner's record carries the levels down to the fourth child, its kind, status and name,
    // because the cache writes a whole row from it. It has no tax flags or block times. The two
    // telephone numbers go through `personal` and not `text`, as they are personal data.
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
    // The Share view leaves the reject flags unread and the notices exactly as they were sent.
    readWeatherAndNotices(r, target, TSettingsView::Share);
  });
}

void proc_ReadBaseShopSetting(TReader& r, TBaseShopSettingDto& t) {
  // Works on a reader the caller already holds, so another record that embeds these base settings
  // can read its own members from the same object first. Times are taken as sent, with no midnight
  // default. The distance and the two manage parts arrive as nested objects, each with its own
  // reader in CompanyService, whereas the edit sends back only their numbers.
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
  proc_Read(object, {companySettingUnit, "proc_GetCompanyShopSetting"}, [&](TReader& r) {
    // The base settings have no company number, so it is read here. The shop-setting edit depends
    // on it: its final check compares this number with the one it sent.
    r.integer("companyNo", target.companyNo);
    proc_ReadBaseShopSetting(r, target);
  });
}

void proc_GetAmounts(const JsonArray& array, TAmounts& target) {
  func_Guard({companySettingUnit, "proc_GetAmounts"}, [&] {
    // Something that is not an array empties the target, so amounts from an earlier answer do not
    // stay on display as if they were current.
    if (!array) {
      target.clear();
      return;
    }
    const int count = array.count();
    // Clearing before resizing makes all the records new. Resizing alone would keep the old
    // records in the slots that remain: going from three steps to two, a member absent from the
    // new element could show the old step's value.
    target.clear();
    target.resize(count);
    for (int i = 0; i < count; ++i) {
      const JsonObject element = array.objectAt(i);
      // An element that is not an object is passed over but keeps its slot with default values.
      // For an array of object, number, object the target has three records with the middle one
      // blank, so indexes still match the array.
      if (!element) continue;
      // A fresh reader per element, bound to that object alone; the field reading itself is left
      // to CompanyService::proc_ReadAmount.
      TReader reader(element);
      CompanyService::proc_ReadAmount(reader, target[i]);
    }
  });
}

// ---------------------------------------------------------------------------
// Requests

void proc_GetRestCompanySettingInfo(const TCompanySettingInfoRequest& request, TCompanySettingInfoResponse& response) {
  // The answer's body is the setting object itself, so it goes straight to proc_GetCompanySetting.
  // For company 0 postCompanyNo refuses and that reader does not run.
  postCompanyNo("proc_GetRestCompanySettingInfo", "COMPANY_SETTING_INFO_REQUEST", "COMPANY_SETTING_INFO_RESPONSE",
                request.body.companyNo, response,
                [&](const JsonObject& body) { proc_GetCompanySetting(body, response.body); });
}

void proc_GetRestCompanySettingSharesInfo(const TCompanySettingSharesInfoRequest& request,
                                          TCompanySettingSharesInfoResponse& response) {
  // The company number sent is the asking company's, but the answer describes its partners: the
  // "settings" array gives one detail record per element, read in the Share view.
  postCompanyNo("proc_GetRestCompanySettingSharesInfo", "COMPANY_SETTING_SHARES_INFO_REQUEST",
                "COMPANY_SETTING_SHARES_INFO_RESPONSE", request.body.companyNo, response,
                [&](const JsonObject& body) {
                  proc_ReadArray(body, "settings", response.body.settings, proc_GetCompanySettingDetail);
                });
}

void proc_SaveRestCompanySettingEdit(const TCompanySettingEditRequest& request, TCompanySettingEditResponse& response) {
  const TCompanySettingEditForm& f = request.body;
  // Stops before a body is built. The answer's code is given, not the request's, because the
  // refusal takes the place of the answer.
  if (f.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("COMPANY_SETTING_EDIT_RESPONSE"), QString::fromUtf8(missingInfo));
  // A company never sends its own order channels.
  const bool otherCompany = f.companyNo != loginStaff->company.no;
  // One member switches all three tax flags. With taxToQuarterYn empty none of them is sent, even
  // if the insurance or tax-fee flag is filled, so a caller that means to change one has to fill
  // taxToQuarterYn as well.
  const bool taxPart = !f.taxToQuarterYn.isEmpty();
  proc_Post({companySettingUnit, "proc_SaveRestCompanySettingEdit"}, QStringLiteral("COMPANY_SETTING_EDIT_REQUEST"),
            [&](TBody& body) {
              // From here a member without its own rule is sent whatever it holds, so a limit set
              // to 0 or a switch turned off reaches the server. The form must therefore carry the
              // current value of every such member, not just the changed ones.
              body.setDefaultSend(TSend::Always);
              // The rules given on single members override the default. Login company 10 editing
              // company 12 sends partnerCodes, but editing itself it does not. An orderTaxFee of 0
              // is a real value and goes out with its unit; at -1 both stay out, since a unit
              // without its fee would have nothing to apply to. The deposit flag and the option
              // pairs go only when set.
              body.integer("companyNo", f.companyNo)
                  .strings("partnerCodes", f.partnerCodes, sendWhen(otherCompany))
                  .integer("exposeBeforeSeconds", f.exposeBeforeSeconds)
                  .integer("exposeOutsideBeforeSeconds", f.exposeOutsideBeforeSeconds)
                  .amount("bankInFeeFreePrice", f.bankInFeeFreePrice)
                  .flag("depositChildrenYn", f.depositChildrenYn, TSend::WhenSet)
                  .amount("minDepositPrice", f.minDepositPrice)
                  .integer("exposeUnassignSeconds", f.exposeUnassignSeconds)
                  .integer("deliverAssignForUnassignSeconds", f.deliverAssignForUnassignSeconds)
                  .integer("deliverTouchLockSeconds", f.deliverTouchLockSeconds)
                  .integer("maxDeliverAssign", f.maxDeliverAssign)
                  .integer("deliverAssignCancelSeconds", f.deliverAssignCancelSeconds)
                  .integer("deliverAssignDelaySeconds", f.deliverAssignDelaySeconds)
                  // An amount of -1 or less leaves the server's value as it is.
                  .amount("orderShareFee", f.orderShareFee, sendWhen(f.orderShareFee > -1))
                  .amount("orderCompanyQuarterLoan", f.orderCompanyQuarterLoan,
                          sendWhen(f.orderCompanyQuarterLoan > -1))
                  .text("orderTaxFeeUnit", f.orderTaxFeeUnit, sendWhen(f.orderTaxFee > -1))
                  .amount("orderTaxFee", f.orderTaxFee, sendWhen(f.orderTaxFee > -1))
                  .flag("taxToQuarterYn", f.taxToQuarterYn, sendWhen(taxPart))
                  .flag("insuranceToQuarterYn", f.insuranceToQuarterYn, sendWhen(taxPart))
                  .flag("taxFeeToQuarterYn", f.taxFeeToQuarterYn, sendWhen(taxPart))
                  .pair("fromBlockTime", f.fromBlockTime, "toBlockTime", f.toBlockTime)
                  .boolean("deliverRejectYn", f.deliverRejectYn)
                  .boolean("deliverCancelYn", f.deliverCancelYn)
                  .boolean("bundleAutoYn", f.bundleAutoYn)
                  .boolean("shopUnassignYn", f.shopUnassignYn)
                  .boolean("shopAssignYn", f.shopAssignYn)
                  .boolean("deliverEditPriceYn", f.deliverEditPriceYn)
                  .boolean("deliverEditPaymentYn", f.deliverEditPaymentYn)
                  .boolean("shopRejectUnassignYn", f.shopRejectUnassignYn)
                  .amount("orderParentFee", f.orderParentFee, sendWhen(f.orderParentFee > -1))
                  .options("optionValues", f.optionValues, TSend::WhenSet);
            },
            response.header, [&](const JsonObject& body) { proc_GetCompanySetting(body, response.body); });
  // Placed after the post, when response.body.companyNo holds the number read from the answer. It
  // is given the header too, so it has the post's outcome at hand along with both numbers.
  func_CheckSavedRecord({companySettingUnit, "proc_SaveRestCompanySettingEdit"}, response.header, f.companyNo, response.body.companyNo);
}

void proc_SaveRestCompanyOrderParentFeeEdit(const TCompanySettingEditRequest& request,
                                            TCompanySettingEditResponse& response) {
  // Uses the same form, request code and answer as the full edit but sends two members, so the
  // form's other fields may stay unfilled without being sent as zeros.
  const TCompanySettingEditForm& f = request.body;
  if (f.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("COMPANY_SETTING_EDIT_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({companySettingUnit, "proc_SaveRestCompanyOrderParentFeeEdit"}, QStringLiteral("COMPANY_SETTING_EDIT_REQUEST"),
            [&](TBody& body) {
              // Here a negative fee becomes 0 and is sent, so -1 clears the fee. In
              // proc_SaveRestCompanySettingEdit the same -1 means leaving the member out; a form
              // must not be passed from one to the other without regard to this.
              body.integer("companyNo", f.companyNo, TSend::Always)
                  .amount("orderParentFee", f.orderParentFee >= 0 ? f.orderParentFee : 0, TSend::Always);
            },
            response.header, [&](const JsonObject& body) { proc_GetCompanySetting(body, response.body); });
  func_CheckSavedRecord({companySettingUnit, "proc_SaveRestCompanyOrderParentFeeEdit"}, response.header, f.companyNo, response.body.companyNo);
}

void proc_SaveRestCompanyStatusEdit(const TCompanyStatusEditRequest& request, TCompanyStatusEditResponse& response) {
  // Covers the settings that are switched during the day: order-group blocking, sharing, weather,
  // holiday and notices. They have a request of their own, so changing one does not mean sending
  // the fees and limits too.
  const TCompanyStatusEditForm& f = request.body;
  proc_Post({companySettingUnit, "proc_SaveRestCompanyStatusEdit"}, QStringLiteral("COMPANY_STATUS_EDIT_REQUEST"),
            [&](TBody& body) {
              // All members go out whatever they hold. An unset flag, an empty notice or an empty
              // partner list is sent as such, so the caller should start from the current settings
              // and change what it needs.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", f.companyNo)
                  .flag("exposeOrderGroupBlockYn", f.exposeOrderGroupBlockYn)
                  .integer("exposeOrderGroupDelaySeconds", f.exposeOrderGroupDelaySeconds)
                  .integers("shareCompanyNos", f.shareCompanyNos)
                  .strings("exposeSharePartnerCodes", f.exposeSharePartnerCodes)
                  .flag("deliverAssignYn", f.deliverAssignYn)
                  .flag("exposeShareYn", f.exposeShareYn)
                  .flag("rainYn", f.rainYn)
                  .flag("snowYn", f.snowYn)
                  .flag("holidayYn", f.holidayYn)
                  .flag("rejectRainYn", f.rejectRainYn)
                  .flag("rejectSnowYn", f.rejectSnowYn)
                  .text("deliverNotice", f.deliverNotice)
                  .text("shopNotice", f.shopNotice);
            },
            response.header, [&](const JsonObject& body) { proc_GetCompanySetting(body, response.body); });
  // The answer has been read as the company's own settings by now, which replaces the notices in
  // response.body with their display form as well as supplying the number checked here.
  func_CheckSavedRecord({companySettingUnit, "proc_SaveRestCompanyStatusEdit"}, response.header, f.companyNo, response.body.companyNo);
}

void proc_GetRestCompanyShopSettingInfo(const TCompanyShopSettingInfoRequest& request,
                                        TCompanyShopSettingInfoResponse& response) {
  // Shares the refusal and the one-member body with the setting fetches; what differs is the
  // reader, which takes the company number and then the base shop settings.
  postCompanyNo("proc_GetRestCompanyShopSettingInfo", "COMPANY_SHOP_SETTING_INFO_REQUEST",
                "COMPANY_SHOP_SETTING_INFO_RESPONSE", request.body.companyNo, response,
                [&](const JsonObject& body) { proc_GetCompanyShopSetting(body, response.body); });
}

void proc_SaveRestCompanyShopSettingEdit(const TCompanyShopSettingEditRequest& request,
                                         TCompanyShopSettingEditResponse& response) {
  const TCompanyShopSettingForm& f = request.body;
  // The same refusal as in the setting edit, under this request's own answer code.
  if (f.companyNo == 0)
    return proc_Refuse(response.header, QStringLiteral("COMPANY_SHOP_SETTING_EDIT_RESPONSE"),
                       QString::fromUtf8(missingInfo));
  proc_Post({companySettingUnit, "proc_SaveRestCompanyShopSettingEdit"}, QStringLiteral("COMPANY_SHOP_SETTING_EDIT_REQUEST"),
            [&](TBody& body) {
              // No member below has a rule of its own, so the whole form is sent each time. Unlike
              // the fees of the setting edit, an amount of -1 is not held back here but goes out
              // as -1.
              body.setDefaultSend(TSend::Always);
              // The members follow the order of proc_ReadBaseShopSetting, which makes the two
              // lists easy to compare; a setting added to one normally belongs in the other. The
              // exception is the end: the distance and the two manage parts are chosen by number,
              // and the answer returns them as full objects.
              body.integer("companyNo", f.companyNo)
                  .text("manageTypeCode", f.manageTypeCode)
                  .text("fromBlockTime", f.fromBlockTime)
                  .text("toBlockTime", f.toBlockTime)
                  .integer("requestPickupSeconds", f.requestPickupSeconds)
                  .text("distanceKind", f.distanceKind)
                  .amount("maxFee", f.maxFee)
                  .integer("maxDistance", f.maxDistance)
                  .amount("amountOverFeePer", f.amountOverFeePer)
                  .amount("amountOverFee", f.amountOverFee)
                  .amount("manageBaseFee", f.manageBaseFee)
                  .amount("manageDayFee", f.manageDayFee)
                  .boolean("freeTimeFeeExcludeWeekend", f.freeTimeFeeExcludeWeekend)
                  .boolean("distanceFeeExcludeRegion", f.distanceFeeExcludeRegion)
                  .boolean("regionFeeInclude", f.regionFeeInclude)
                  .text("saturdayFeeUnit", f.saturdayFeeUnit)
                  .amount("saturdayFee", f.saturdayFee)
                  .text("sundayFeeUnit", f.sundayFeeUnit)
                  .amount("sundayFee", f.sundayFee)
                  .text("holidayFeeUnit", f.holidayFeeUnit)
                  .amount("holidayFee", f.holidayFee)
                  .boolean("weekendFeeExcludeWeather", f.weekendFeeExcludeWeather)
                  .text("rainFeeUnit", f.rainFeeUnit)
                  .amount("rainFee", f.rainFee)
                  .text("snowFeeUnit", f.snowFeeUnit)
                  .amount("snowFee", f.snowFee)
                  .boolean("weatherFeeExcludeRegion", f.weatherFeeExcludeRegion)
                  .text("nightFeeUnit", f.nightFeeUnit)
                  .amount("nightFee", f.nightFee)
                  .text("nightFeeFromTime", f.nightFeeFromTime)
                  .text("nightFeeToTime", f.nightFeeToTime)
                  .boolean("nightFeeExcludeWeekend", f.nightFeeExcludeWeekend)
                  .text("busyTimeFeeUnit", f.busyTimeFeeUnit)
                  .amount("busyTimeFee", f.busyTimeFee)
                  .text("busyTimeFeeFromTime", f.busyTimeFeeFromTime)
                  .text("busyTimeFeeToTime", f.busyTimeFeeToTime)
                  .text("bundleFeeUnit", f.bundleFeeUnit)
                  .amount("bundleFee", f.bundleFee)
                  .boolean("bundleFeeExcludeWeekend", f.bundleFeeExcludeWeekend)
                  .text("freeTimeFeeUnit", f.freeTimeFeeUnit)
                  .amount("freeTimeFee", f.freeTimeFee)
                  .text("freeTimeFeeFromTime", f.freeTimeFeeFromTime)
                  .text("freeTimeFeeToTime", f.freeTimeFeeToTime)
                  .text("feeTypeCode", f.feeTypeCode)
                  .text("amountTypeCode", f.amountTypeCode)
                  .text("paymentCashTypeCode", f.paymentCashTypeCode)
                  .integer("distanceNo", f.distanceNo)
                  .integer("manageAccNo", f.manageAccNo)
                  .integer("manageCallNo", f.manageCallNo);
            },
            response.header, [&](const JsonObject& body) { proc_GetCompanyShopSetting(body, response.body); });
  // Relies on proc_GetCompanyShopSetting having read the company number from the answer before
  // this line.
  func_CheckSavedRecord({companySettingUnit, "proc_SaveRestCompanyShopSettingEdit"}, response.header, f.companyNo, response.body.companyNo);
}

void proc_GetRestCompanyAmountsInfo(const TCompanyAmountsInfoRequest& request, TCompanyAmountsInfoResponse& response) {
  // Asks for the amount steps of one company and rebuilds response.body.amounts from the answer
  // through readAmounts, the same path the edit below takes.
  proc_Post({companySettingUnit, "proc_GetRestCompanyAmountsInfo"}, QStringLiteral("COMPANY_AMOUNTS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("companyNo", request.body.companyNo, TSend::Always); }, response.header,
            [&](const JsonObject& body) { readAmounts(body, response.body.amounts); });
}

void proc_GetRestCompanyAmountsEdit(const TCompanyAmountsEditRequest& request, TCompanyAmountsEditResponse& response) {
  proc_Post({companySettingUnit, "proc_GetRestCompanyAmountsEdit"}, QStringLiteral("COMPANY_AMOUNTS_EDIT_REQUEST"),
            [&](TBody& body) {
              // The number and the list have no rule of their own, so both fall under this
              // default.
              body.setDefaultSend(TSend::Always);
              // The steps go out as one list in the order the caller holds them, each written by
              // the callback into a body of its own. The answer carries the list again, and the
              // caller should go on with that one, not with the one it sent.
              body.integer("companyNo", request.body.companyNo)
                  .objects("amounts", request.body.amounts, [](TBody& step, const TAmountDto& a) {
                    // The step's number is written through `amount`, which is why it is cast to a
                    // floating value; whole numbers up to 2^53 pass through a double unchanged.
                    step.amount("no", static_cast<double>(a.no))
                        .amount("toAmount", a.toAmount)
                        .amount("fee", a.fee)
                        .text("countFeeUnit", a.countFeeUnit)
                        .amount("countFee", a.countFee);
                  });
            },
            response.header, [&](const JsonObject& body) { readAmounts(body, response.body.amounts); });
}

}  // namespace CompanySettingService
