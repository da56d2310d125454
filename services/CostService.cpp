/*
 * Posts the requests that create, edit, look up and search costs and their bookings, and turns the
 * answers into records with Korean display labels. Create, edit and info check their required
 * fields first and leave through proc_Refuse without posting; the two searches post the filters
 * they are given. Each call hands the frame a lambda that fills the body and a reader for the
 * answer. proc_GetCost reads the answers of create, edit, info and the cost search, while
 * proc_GetCostLog reads bookings and passes the cost nested in each to proc_GetCostSummary.
 */
#include "services/CostService.h"

#include <utility>

#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace CostService {

namespace {

// Paired with the method name in each call to the frame, so it has to match this namespace.
constexpr const char* costUnit = "CostService";

using TLabels = std::initializer_list<std::pair<const char*, const char*>>;

// The array behind an initializer_list lives as long as the list object it initializes, so these
// tables stay valid for the whole run. Copying such a list does not copy its entries.
const TLabels costKinds = {{"D", "일일출금"}, {"B", "설정일출금"}, {"C", "콜비용"}};
// Holds the same codes as costKinds with other wording for "D" and "B"; a new kind code needs an
// entry in both tables.
const TLabels summaryKinds = {{"D", "일일비용"}, {"B", "지정일비용"}, {"C", "콜비용"}};
const TLabels statuses = {{"Y", "정상"}, {"A", "자동취소"}, {"C", "취소"}, {"N", "기간만료"}};

// The label of `code`; an unknown code leaves `label` as it was.
void setLabel(const TLabels& labels, const QString& code, QString& label) {
  // The first match wins, so a code listed twice would show its earlier text.
  for (const auto& [key, text] : labels) {
    if (code == QLatin1String(key)) {
      // The labels are Hangul in UTF-8, so they need fromUtf8; the Latin-1 view used for the key
      // fits only the plain ASCII codes.
      label = QString::fromUtf8(text);
      return;
    }
  }
}

// Reads the part that a full cost and a booking's short cost have in common; proc_GetCost passes
// its larger record here too. Labels are left to the callers because the two use different kind
// tables.
void readSummary(TReader& r, TCostSummaryDto& target) {
  r.integer("no", target.no)
      .text("name", target.name)
      .text("kindCode", target.kindCode)
      .amount("price", target.price)
      .boolean("taxYn", target.taxYn)
      .amount("readyPrice", target.readyPrice)
      .amount("readyTax", target.readyTax)
      .text("statusCode", target.statusCode)
      .text("createdDt", target.createdDt);
}

// The paying or receiving side: the partner code first, then the first
// number above 0.
void sendParty(TBody& body, const char* partnerKey, const QString& partnerCode, const char* companyKey,
               qint32 companyNo, const char* staffKey, qint32 staffNo, const char* shopKey, qint32 shopNo) {
  // Only one choice goes out, so the order decides when several are filled: with no partner code,
  // company 0, staff 7 and shop 3, only the staff number 7 is sent.
  body.firstOf({TChoice::text(partnerKey, partnerCode), TChoice::number(companyKey, companyNo),
                TChoice::number(staffKey, staffNo), TChoice::number(shopKey, shopNo)});
}

// One filled identifier is enough and several are allowed, since sendParty later picks one of
// them.
bool isParty(const QString& partnerCode, qint32 companyNo, qint32 staffNo, qint32 shopNo) {
  return !partnerCode.isEmpty() || companyNo != 0 || staffNo != 0 || shopNo != 0;
}

}  // namespace

void proc_SaveRestCostCreate(const TCostCreateRequest& request, TCostCreateResponse& response) {
  const TCostCreateForm& f = request.body;
  // Counts only for kind "C": with all three call numbers at 0, a "C" cost is refused while a "D"
  // cost passes.
  const bool callParty = f.callCompanyNo != 0 || f.callStaffNo != 0 || f.callShopNo != 0;
  if (!isParty(f.fromPartnerCode, f.fromCompanyNo, f.fromStaffNo, f.fromShopNo) ||
      !isParty(f.toPartnerCode, f.toCompanyNo, f.toStaffNo, f.toShopNo) ||
      (f.kindCode == QLatin1String("C") && !callParty) || f.beginDate.isEmpty() || f.endDate.isEmpty() ||
      f.kindCode.isEmpty() || f.price == 0 || f.statusCode.isEmpty())
    return proc_Refuse(response.header,
                       QString::fromUtf8("필수정보가 없습니다.[지급회원, 수령회원, 기간, 비용구분, 금액, 상태]"));
  proc_Post({costUnit, "proc_SaveRestCostCreate"}, QStringLiteral("COST_CREATE_REQUEST"),
            [&](TBody& body) {
              // The name is not among the required fields, so an empty one still goes out as an
              // empty text.
              body.text("name", f.name, TSend::Always);
              sendParty(body, "fromPartnerCode", f.fromPartnerCode, "fromCompanyNo", f.fromCompanyNo, "fromStaffNo",
                        f.fromStaffNo, "fromShopNo", f.fromShopNo);
              sendParty(body, "toPartnerCode", f.toPartnerCode, "toCompanyNo", f.toCompanyNo, "toStaffNo", f.toStaffNo,
                        "toShopNo", f.toShopNo);
              // The call numbers and verification numbers carry no TSend::Always and follow the
              // frame's default. depositPwd must stay on personal, not text, because the password
              // has to be enciphered and kept out of the log.
              body.text("beginDate", f.beginDate, TSend::Always)
                  .text("endDate", f.endDate, TSend::Always)
                  .text("kindCode", f.kindCode, TSend::Always)
                  .integers("baseDates", f.baseDates, TSend::Always)
                  .integer("callCompanyNo", f.callCompanyNo)
                  .integer("callStaffNo", f.callStaffNo)
                  .integer("callShopNo", f.callShopNo)
                  .amount("price", f.price, TSend::Always)
                  .flag("taxYn", f.taxYn, TSend::Always)
                  .text("statusCode", f.statusCode)
                  .personal("depositPwd", f.depositPwd)
                  .integer("otpVerificationNo", f.otpVerificationNo)
                  .integer("smsVerificationNo", f.smsVerificationNo);
            },
            response.header, [&](const JsonObject& body) { proc_GetCost(body, response.body); });
  // Runs after the post because it needs the answered header and the number proc_GetCost has just
  // read. The expected number is 0, as a new cost has none beforehand.
  func_CheckSavedRecord({costUnit, "proc_SaveRestCostCreate"}, response.header, 0, response.body.no);
}

// Parties, kind, base days and call numbers are not part of the edit body, so this call cannot
// change them.
void proc_SaveRestCostEdit(const TCostEditRequest& request, TCostEditResponse& response) {
  const TCostEditForm& f = request.body;
  if (f.no == 0 || f.beginDate.isEmpty() || f.endDate.isEmpty() || f.statusCode.isEmpty())
    return proc_Refuse(response.header, QString::fromUtf8("필수정보가 없습니다.[등록번호, 기간, 상태]"));
  proc_Post({costUnit, "proc_SaveRestCostEdit"}, QStringLiteral("COST_EDIT_REQUEST"),
            [&](TBody& body) {
              // Price is not checked above and is always sent, so a form left at 0 sends 0. The
              // form must therefore hold every value wanted after the edit, not just the changed
              // ones.
              body.integer("no", f.no, TSend::Always)
                  .text("name", f.name, TSend::Always)
                  .text("beginDate", f.beginDate, TSend::Always)
                  .text("endDate", f.endDate, TSend::Always)
                  .text("statusCode", f.statusCode, TSend::Always)
                  .amount("price", f.price, TSend::Always)
                  .flag("taxYn", f.taxYn, TSend::Always)
                  .personal("depositPwd", f.depositPwd)
                  .integer("otpVerificationNo", f.otpVerificationNo)
                  .integer("smsVerificationNo", f.smsVerificationNo);
            },
            response.header, [&](const JsonObject& body) { proc_GetCost(body, response.body); });
  // Unlike on create, the number is known beforehand, so the check gets both the requested and the
  // answered one.
  func_CheckSavedRecord({costUnit, "proc_SaveRestCostEdit"}, response.header, f.no, response.body.no);
}

void proc_GetRestCostInfo(const TCostInfoRequest& request, TCostInfoResponse& response) {
  if (request.body.no == 0) return proc_Refuse(response.header, QString::fromUtf8("필수정보가 없습니다.[등록번호]"));
  proc_Post({costUnit, "proc_GetRestCostInfo"}, QStringLiteral("COST_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetCost(body, response.body); });
}

void proc_GetRestCostSearch(const TCostSearchRequest& request, TCostSearchResponse& response) {
  const TCostSearchParams& p = request.body;
  proc_PostList({costUnit, "proc_GetRestCostSearch"}, QStringLiteral("COST_SEARCH_REQUEST"),
                [&](TBody& body) {
                  // A size of 0 goes out as 99, while 20 stays 20; the page number is not
                  // adjusted.
                  body.page(p.page, TPage::AsGiven)
                      .size(p.size, TSize::zeroAs(99))
                      .pair("order", p.order, "direction", p.direction)
                      .integer("no", p.no)
                      .text("name", p.name)
                      .integers("tranCompanyNos", p.tranCompanyNos)
                      .text("partnerCode", p.partnerCode)
                      .integer("companyNo", p.companyNo)
                      .integer("staffNo", p.staffNo)
                      .integer("shopNo", p.shopNo)
                      .strings("kindCodes", p.kindCodes)
                      .strings("statusCodes", p.statusCodes);
                },
                response.header, response.body, proc_GetCost);
}

void proc_GetRestCostLogSearch(const TCostLogSearchRequest& request, TCostLogSearchResponse& response) {
  const TCostLogSearchParams& p = request.body;
  proc_PostList({costUnit, "proc_GetRestCostLogSearch"}, QStringLiteral("COST_LOG_SEARCH_REQUEST"),
                [&](TBody& body) {
                  // The default size here is 999 instead of 99. Both dates are sent even when
                  // empty, unlike the optional filters after them.
                  body.page(p.page, TPage::AsGiven)
                      .size(p.size, TSize::zeroAs(999))
                      .pair("order", p.order, "direction", p.direction)
                      .text("searchFromDate", p.searchFromDate, TSend::Always)
                      .text("searchToDate", p.searchToDate, TSend::Always)
                      .integer("costNo", p.costNo)
                      .integers("tranCompanyNos", p.tranCompanyNos)
                      .text("partnerCode", p.partnerCode)
                      .integer("companyNo", p.companyNo)
                      .integer("staffNo", p.staffNo)
                      .integer("shopNo", p.shopNo)
                      .text("depositTranCode", p.depositTranCode)
                      .strings("kindCodes", p.kindCodes);
                },
                response.header, response.body, proc_GetCostLog);
}

void proc_GetCost(const JsonObject& object, TCostDto& target) {
  proc_Read(object, {costUnit, "proc_GetCost"}, [&](TReader& r) {
    r.integer("tranFromCompanyNo", target.tranFromCompanyNo)
        .integer("tranToCompanyNo", target.tranToCompanyNo)
        .text("fromPartnerCode", target.fromPartnerCode)
        .integer("fromCompanyNo", target.fromCompanyNo)
        .integer("fromStaffNo", target.fromStaffNo)
        .integer("fromShopNo", target.fromShopNo)
        .text("fromName", target.fromName)
        .text("toPartnerCode", target.toPartnerCode)
        .integer("toCompanyNo", target.toCompanyNo)
        .integer("toStaffNo", target.toStaffNo)
        .integer("toShopNo", target.toShopNo)
        .text("toName", target.toName)
        .text("beginDate", target.beginDate)
        .text("endDate", target.endDate)
        .integers("baseDates", target.baseDates)
        .integer("callCompanyNo", target.callCompanyNo)
        .integer("callStaffNo", target.callStaffNo)
        .integer("callShopNo", target.callShopNo)
        .text("callName", target.callName);
    // Must come before the labels, which are looked up from the kindCode and statusCode it fills.
    readSummary(r, target);
    setLabel(costKinds, target.kindCode, target.viewKindCode);
    setLabel(statuses, target.statusCode, target.viewStatusCode);
    // The first number above 0 decides, in the order company, staff, shop: with 0, 12 and 5 the
    // label is "직원". With all three at 0 the label keeps its previous value, so pass a fresh
    // record.
    if (target.callCompanyNo >= 1)
      target.viewCallKind = QString::fromUtf8("업체");
    else if (target.callStaffNo > 0)
      target.viewCallKind = QString::fromUtf8("직원");
    else if (target.callShopNo > 0)
      target.viewCallKind = QString::fromUtf8("매장");
  });
}

void proc_GetCostSummary(const JsonObject& object, TCostSummaryDto& target) {
  proc_Read(object, {costUnit, "proc_GetCostSummary"}, [&](TReader& r) {
    readSummary(r, target);
    // Uses the short wording, so "D" reads "일일비용" here but "일일출금" in proc_GetCost.
    setLabel(summaryKinds, target.kindCode, target.viewKindCode);
    setLabel(statuses, target.statusCode, target.viewStatusCode);
  });
}

void proc_GetCostLog(const JsonObject& object, TCostLogDto& target) {
  proc_Read(object, {costUnit, "proc_GetCostLog"}, [&](TReader& r) {
    // The nested cost goes into its own record, so its price, readyPrice and readyTax stay apart
    // from the booking's fields of the same names.
    r.integer("no", target.no)
        .text("date", target.date)
        .object("cost", target.cost, proc_GetCostSummary)
        .amount("price", target.price)
        .amount("tax", target.tax)
        .amount("readyPrice", target.readyPrice)
        .amount("readyTax", target.readyTax)
        .amount("totalReadyPrice", target.totalReadyPrice)
        .amount("totalReadyTax", target.totalReadyTax)
        .text("memo", target.memo)
        .text("depositTranCode", target.depositTranCode)
        .text("createdDt", target.createdDt);
  });
}

}  // namespace CostService
