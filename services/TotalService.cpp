/*
 * Posts the statistics and insurance requests through proc_Post and unpacks the replies into the
 * caller's records. A request function hands over a routine tag, a service code, a lambda that
 * fills the body, the response header and, except for the insurance sending, a lambda that reads
 * the reply's body. Lists in a reply go through proc_ReadArray with one of the row readers further
 * down, which fill a record key by key inside proc_Read. The two insurance requests test their
 * parameters first and refuse without posting. No state is kept between calls, so the requests can
 * be made in any order.
 */
#include "services/TotalService.h"

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "dto/PartnerDto.h"
#include "services/CompanyService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace TotalService {

namespace {

constexpr const char* totalUnit = "TotalService";

// The two tag helpers differ only in the error policy handed to the frame. The routine name is a
// literal typed at each call, so it has to be changed by hand when a function is renamed.
TRoutine reported(const char* routine) { return {totalUnit, routine, TErrorPolicy::ErrorRoutine}; }
TRoutine noted(const char* routine) { return {totalUnit, routine, TErrorPolicy::LogNote}; }

// The dates and sumYn that open every party total.
void addPeriod(TBody& body, const QString& from, const QString& to, bool sumYn) {
  // TSend::Always keeps the three keys in the body even for an empty date or a false sumYn. Fields
  // added afterwards without that argument follow the body's own default.
  body.text("searchFromDate", from, TSend::Always)
      .text("searchToDate", to, TSend::Always)
      .boolean("sumYn", sumYn, TSend::Always);
}

// The kind and number of one side of a deposit line.
void sideOf(const QString& partnerCode, qint32 companyNo, qint32 staffNo, qint32 shopNo, QString& kind,
            QString& no) {
  // The first match wins, in the order partner, company, rider, shop. With an empty partnerCode,
  // companyNo 3 and staffNo 12 the side becomes "업체" and "3"; the staff number is ignored. When
  // nothing is set, kind and no keep the values they came in with.
  if (!partnerCode.isEmpty()) {
    kind = QStringLiteral("제휴사");
    no = partnerCode;
  } else if (companyNo >= 1) {
    kind = QStringLiteral("업체");
    no = QString::number(companyNo);
  } else if (staffNo > 0) {
    kind = QStringLiteral("직원");
    no = QString::number(staffNo);
  } else if (shopNo > 0) {
    kind = QStringLiteral("매장");
    no = QString::number(shopNo);
  }
}

// The counts and amounts of each payment kind of a rider or shop row.
template <class Row>
void readPayments(TReader& r, Row& target) {
  // Row must have all eight members under exactly these names, or the instantiation for the staff
  // or shop record stops compiling. A further payment kind therefore needs its members in both
  // records.
  r.integer("advanceCount", target.advanceCount)
      .amount("advancePrice", target.advancePrice)
      .integer("cardCount", target.cardCount)
      .amount("cardPrice", target.cardPrice)
      .integer("cashCount", target.cashCount)
      .amount("cashPrice", target.cashPrice)
      .integer("couponCount", target.couponCount)
      .amount("couponPrice", target.couponPrice);
}

// 2022 is the first year accepted: year 2022, month 1, quarterNo 1 passes, while year 2021 is
// refused whatever the rest holds. For month and quarterNo zero means not set. includeNoTaxYn
// takes no part, since false is a valid choice.
bool insuranceComplete(const TInsuranceParams& p) { return p.year > 2021 && p.month != 0 && p.quarterNo != 0; }

// Shared by both insurance refusals. The 2022 in the text matches the year limit in
// insuranceComplete, so the two have to change together.
const QString insuranceMissing = QStringLiteral("필수 정보가 없습니다.[사업본사, 2022년 제공]");

// Common body of the list and the sending request, so both describe the period with the same four
// fields.
void addInsurance(TBody& body, const TInsuranceParams& p) {
  // Has to come before the fields: they name no send rule of their own and rely on this default,
  // which lets includeNoTaxYn go out when it is false as well.
  body.setDefaultSend(TSend::Always);
  body.integer("year", p.year)
      .integer("month", p.month)
      .integer("quarterNo", p.quarterNo)
      .boolean("includeNoTaxYn", p.includeNoTaxYn);
}

}  // namespace

// The request and its row reader carry separate error policies. Here the request is tagged
// reported and proc_GetTotalCompanyPartner noted; for the deposit totals it is the other way
// round.
void proc_GetRestTotalCompanyPartner(const TTotalCompanyPartnerSearchDto& search,
                                     TTotalCompanyPartnerPacketDto& response) {
  proc_Post(reported("proc_GetRestTotalCompanyPartner"), QStringLiteral("TOTAL_COMPANY_PARTNER_LIST_REQUEST"),
            [&](TBody& body) {
              addPeriod(body, search.searchFromDate, search.searchToDate, search.sumYn);
              // No TSend::Always here: an unset company or an empty code list is left out of the
              // body instead of being sent as 0 or an empty array.
              body.integer("companyNo", search.companyNo).strings("partnerCodes", search.partnerCodes);
            },
            response.header,
            [&](const JsonObject& body) {
              // The row reader is passed as a function, so it has to keep the shape of a JSON
              // object in and a record reference out.
              proc_ReadArray(body, "list", response.body.list, proc_GetTotalCompanyPartner);
            });
}

void proc_GetRestTotalStaff(const TTotalStaffSearchDto& search, TTotalStaffPacketDto& response) {
  proc_Post(reported("proc_GetRestTotalStaff"), QStringLiteral("TOTAL_STAFF_LIST_REQUEST"),
            [&](TBody& body) {
              addPeriod(body, search.searchFromDate, search.searchToDate, search.sumYn);
              // The two numbers are independent filters; when both are set, both are sent.
              body.integer("companyNo", search.companyNo).integer("staffNo", search.staffNo);
            },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetTotalStaff); });
}

void proc_GetRestTotalShop(const TTotalShopSearchDto& search, TTotalShopPacketDto& response) {
  proc_Post(reported("proc_GetRestTotalShop"), QStringLiteral("TOTAL_SHOP_LIST_REQUEST"),
            [&](TBody& body) {
              addPeriod(body, search.searchFromDate, search.searchToDate, search.sumYn);
              body.integer("companyNo", search.companyNo).integer("shopNo", search.shopNo);
            },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetTotalShop); });
}

// The rows hold raw party numbers and a kind code; unlike the deposit log below, no labels are
// worked out for them.
void proc_GetRestTotalDeposit(const TTotalDepositSearchDto& search, TTotalDepositPacketDto& response) {
  proc_Post(noted("proc_GetRestTotalDeposit"), QStringLiteral("TOTAL_DEPOSIT_LIST_REQUEST"),
            [&](TBody& body) {
              body.integer("no", search.no);
              addPeriod(body, search.searchFromDate, search.searchToDate, search.sumYn);
              // No party is preferred over another here, in contrast to sideOf: with companyNo 3
              // and staffNo 12 both numbers go out.
              body.integer("tranCompanyNo", search.tranCompanyNo)
                  .integer("companyNo", search.companyNo)
                  .integer("staffNo", search.staffNo)
                  .integer("shopNo", search.shopNo)
                  .strings("kindCodes", search.kindCodes);
            },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetTotalDeposit); });
}

// Writes the period itself instead of calling addPeriod, because the dates may be replaced first.
// The rows land directly in response.list, not in a body record as with the other totals.
void proc_GetRestTotalDepositLogList(const TTotalDepositLogListRequest& request,
                                     TTotalDepositLogListResponse& response) {
  const TTotalDepositLogParams& p = request.body;
  proc_Post(noted("proc_GetRestTotalDepositLogList"), QStringLiteral("TOTAL_DEPOSIT_LOG_LIST_REQUEST"),
            [&](TBody& body) {
              // Working copies, since the request is const and the dates may have to be replaced.
              QString from = p.searchFromDate, to = p.searchToDate;
              // One missing date discards the other too. With from "2024-03-01", an empty to and a
              // clock at 2024-03-15, both become "2024-03-15", so the search covers that single
              // day and not an open range.
              if (from.isEmpty() || to.isEmpty()) from = to = func_DateToText(QStringLiteral("-"), Clock::today());
              body.text("searchFromDate", from, TSend::Always)
                  .text("searchToDate", to, TSend::Always)
                  .boolean("sumYn", p.sumYn, TSend::Always)
                  .boolean("sumKindYn", p.sumKindYn, TSend::Always)
                  .text("partnerCode", p.partnerCode)
                  .integer("companyNo", p.companyNo)
                  .integer("staffNo", p.staffNo)
                  .integer("shopNo", p.shopNo)
                  .strings("kindCodes", p.kindCodes);
            },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.list, proc_GetTotalDepositLog); });
}

// On a refusal only the header is handed to proc_Refuse, under the service code of the response.
// The function returns before posting, so the lists in response.body stay as the caller passed
// them.
void proc_GetRestInsuranceList(const TInsuranceListRequest& request, TInsuranceListResponse& response) {
  if (!insuranceComplete(request.body))
    return proc_Refuse(response.header, QStringLiteral("INSURANCE_LIST_RESPONSE"), insuranceMissing);
  proc_Post(noted("proc_GetRestInsuranceList"), QStringLiteral("INSURANCE_LIST_REQUEST"),
            [&](TBody& body) { addInsurance(body, request.body); }, response.header,
            [&](const JsonObject& body) {
              auto& b = response.body;
              // The condition both fetches the object and tests it: without a "quarter" in the
              // reply, b.quarter is left untouched and the four lists are still read.
              if (const JsonObject quarter = ApiUtils::jValueToObject(body, "quarter"))
                CompanyService::proc_GetCompanySummary(quarter, b.quarter);
              // The four lists share one row reader and stay apart only by key and target. A row
              // itself does not tell which list it came from.
              proc_ReadArray(body, "directList", b.directList, proc_GetInsuranceEmployment);
              proc_ReadArray(body, "directShareList", b.directShareList, proc_GetInsuranceEmployment);
              proc_ReadArray(body, "branchList", b.branchList, proc_GetInsuranceEmployment);
              proc_ReadArray(body, "branchShareList", b.branchShareList, proc_GetInsuranceEmployment);
            });
}

// No body reader is passed, so the outcome is found in response.header alone. The parameter check
// is the same as for the list.
void proc_GetRestInsuranceSend(const TInsuranceSendRequest& request, TInsuranceSendResponse& response) {
  if (!insuranceComplete(request.body))
    return proc_Refuse(response.header, QStringLiteral("INSURANCE_SEND_RESPONSE"), insuranceMissing);
  proc_Post(noted("proc_GetRestInsuranceSend"), QStringLiteral("INSURANCE_SEND_REQUEST"),
            [&](TBody& body) { addInsurance(body, request.body); }, response.header);
}

// Each key is spelled like the member it fills. completeCount, completeInnerCount and
// completeShareCount are all taken from the reply; none is computed from the others.
void proc_GetTotalCompanyPartner(const JsonObject& object, TTotalCompanyPartnerDto& target) {
  proc_Read(object, noted("proc_GetTotalCompanyPartner"), [&](TReader& r) {
    r.text("date", target.date)
        .integer("companyNo", target.companyNo)
        .text("partnerCode", target.partnerCode)
        .text("companyName", target.companyName)
        .integer("orderCount", target.orderCount)
        .integer("assignCount", target.assignCount)
        .integer("unassignCount", target.unassignCount)
        .integer("completeCount", target.completeCount)
        .integer("completeInnerCount", target.completeInnerCount)
        .integer("completeShareCount", target.completeShareCount)
        .integer("cancelCompanyCount", target.cancelCompanyCount)
        .integer("cancelShopCount", target.cancelShopCount)
        .amount("completeInnerDeliveryFee", target.completeInnerDeliveryFee)
        .amount("completeShareDeliveryFee", target.completeShareDeliveryFee);
  });
}

// Unlike the company and shop rows, a rider's row has no cancel counts. It is also the only row
// here with net fees beside the delivery fees.
void proc_GetTotalStaff(const JsonObject& object, TTotalStaffDto& target) {
  proc_Read(object, reported("proc_GetTotalStaff"), [&](TReader& r) {
    r.text("date", target.date)
        .integer("staffNo", target.staffNo)
        .integer("companyNo", target.companyNo)
        .text("staffName", target.staffName)
        .integer("orderCount", target.orderCount)
        .integer("assignCount", target.assignCount)
        .integer("unassignCount", target.unassignCount)
        .integer("completeInnerCount", target.completeInnerCount)
        .integer("completeShareCount", target.completeShareCount);
    // The chain is broken here so that the eight payment fields can be read by the helper shared
    // with the shop row; the same reader then carries on below.
    readPayments(r, target);
    r.integer("completeDistance", target.completeDistance)
        .amount("completeInnerDeliveryFee", target.completeInnerDeliveryFee)
        .amount("completeShareDeliveryFee", target.completeShareDeliveryFee)
        .amount("completeInnerDeliveryNetFee", target.completeInnerDeliveryNetFee)
        .amount("completeShareDeliveryNetFee", target.completeShareDeliveryNetFee)
        .integer("assignPickupSeconds", target.assignPickupSeconds)
        .integer("pickupCompleteSeconds", target.pickupCompleteSeconds)
        .integer("deliveryCompleteSeconds", target.deliveryCompleteSeconds);
  });
}

// The two cancel counts are read here as in the company row, and the payment fields through the
// same helper as in the rider row.
void proc_GetTotalShop(const JsonObject& object, TTotalShopDto& target) {
  proc_Read(object, noted("proc_GetTotalShop"), [&](TReader& r) {
    r.text("date", target.date)
        .integer("shopNo", target.shopNo)
        .integer("companyNo", target.companyNo)
        .text("shopName", target.shopName)
        .integer("orderCount", target.orderCount)
        .integer("assignCount", target.assignCount)
        .integer("unassignCount", target.unassignCount)
        .integer("completeInnerCount", target.completeInnerCount)
        .integer("completeShareCount", target.completeShareCount)
        .integer("cancelCompanyCount", target.cancelCompanyCount)
        .integer("cancelShopCount", target.cancelShopCount);
    readPayments(r, target);
    r.integer("assignPickupSeconds", target.assignPickupSeconds)
        .integer("pickupCompleteSeconds", target.pickupCompleteSeconds)
        .integer("deliveryCompleteSeconds", target.deliveryCompleteSeconds)
        .integer("completeDistance", target.completeDistance)
        .amount("completeInnerDeliveryFee", target.completeInnerDeliveryFee)
        .amount("completeShareDeliveryFee", target.completeShareDeliveryFee);
  });
}

// fromPrice and toPrice are stored side by side as they arrive; no balance is formed from them.
void proc_GetTotalDeposit(const JsonObject& object, TTotalDepositDto& target) {
  proc_Read(object, reported("proc_GetTotalDeposit"), [&](TReader& r) {
    r.text("date", target.date)
        .integer("tranCompanyNo", target.tranCompanyNo)
        .integer("companyNo", target.companyNo)
        .integer("staffNo", target.staffNo)
        .integer("shopNo", target.shopNo)
        .text("name", target.name)
        .text("kindCode", target.kindCode)
        .amount("fromPrice", target.fromPrice)
        .amount("toPrice", target.toPrice)
        .amount("defaultFee", target.defaultFee);
  });
}

// Reads and derives in turn: the raw fields of one side first, then that side's view texts. The
// view fields do not come from the reply.
void proc_GetTotalDepositLog(const JsonObject& object, TTotalDepositLogDto& target) {
  proc_Read(object, reported("proc_GetTotalDepositLog"), [&](TReader& r) {
    r.text("date", target.date)
        .text("fromPartnerCode", target.fromPartnerCode)
        .integer("fromCompanyNo", target.fromCompanyNo)
        .integer("fromStaffNo", target.fromStaffNo)
        .integer("fromShopNo", target.fromShopNo)
        .text("fromRegistrationNo", target.fromRegistrationNo)
        .text("fromRegistrationSubNo", target.fromRegistrationSubNo)
        .text("fromBusinessName", target.fromBusinessName)
        .text("fromName", target.fromName)
        .text("fromJuminNo", target.fromJuminNo)
        .text("fromJuminName", target.fromJuminName);
    // Has to follow the reads above, because it works on the members they have just filled. A row
    // with both fromPartnerCode and fromCompanyNo shows the partner.
    sideOf(target.fromPartnerCode, target.fromCompanyNo, target.fromStaffNo, target.fromShopNo, target.viewFromKind,
           target.viewFromNo);
    r.text("toPartnerCode", target.toPartnerCode)
        .integer("toCompanyNo", target.toCompanyNo)
        .integer("toStaffNo", target.toStaffNo)
        .integer("toShopNo", target.toShopNo)
        .text("toRegistrationNo", target.toRegistrationNo)
        .text("toRegistrationSubNo", target.toRegistrationSubNo)
        .text("toBusinessName", target.toBusinessName)
        .text("toName", target.toName)
        .text("toJuminNo", target.toJuminNo)
        .text("toJuminName", target.toJuminName);
    // The receiving side is decided on its own, so a row can run from "업체" to "직원". With no party
    // set, viewToKind and viewToNo keep what the record held before.
    sideOf(target.toPartnerCode, target.toCompanyNo, target.toStaffNo, target.toShopNo, target.viewToKind,
           target.viewToNo);
    r.text("kindCode", target.kindCode)
        .amount("price", target.price)
        .amount("supplyCost", target.supplyCost)
        .integer("count", target.count);
    // The label depends on kindCode, so it can only be looked up after the read above.
    target.viewKindCode = DomainType::func_GetDepositLogKind(target.kindCode);
  });
}

// Used for all four lists of the insurance reply. days is kept as text next to the numeric
// dayCount, and neither is derived from the other.
void proc_GetInsuranceEmployment(const JsonObject& object, TInsuranceEmploymentDto& target) {
  proc_Read(object, reported("proc_GetInsuranceEmployment"), [&](TReader& r) {
    r.text("employmentInsuranceNo", target.employmentInsuranceNo)
        .text("name", target.name)
        .text("juminNo", target.juminNo)
        .text("cellNo", target.cellNo)
        .text("joinDate", target.joinDate)
        .text("days", target.days)
        .integer("dayCount", target.dayCount)
        .amount("pay", target.pay)
        .amount("fee", target.fee);
  });
}

// Looks the partner up by partnerCode on each call and stores nothing in the row, so a view that
// asks repeatedly repeats the lookup.
QString func_PartnerName(const TTotalCompanyPartnerDto& row) {
  TPartnerDto partner;
  // The tag names the record's member instead of totalUnit, so a failure is filed under the field
  // being shown. No policy is given, which leaves the tag's default. If the lookup fills nothing,
  // the name of the fresh partner record is returned.
  func_Guard({"TotalDto", "TTotalCompanyPartnerDto.partnerName"},
             [&] { PartnerService::proc_GetDbPartnerDetail(row.partnerCode, partner); });
  return partner.name;
}

}  // namespace TotalService
