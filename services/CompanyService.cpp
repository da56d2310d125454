/*
 * Sends the company requests and turns their JSON answers into company records. A request function
 * first refuses a form that lacks required members, then posts a body built by a lambda and reads
 * the answer through one of the readers below; the saving ones finish by checking the returned
 * number. The readers are assembled from small shared pieces, each covering one group of keys, so
 * they differ mainly in which pieces they call and with which modes. Address and coordinates must
 * be read before the centre, which may fall back on them.
 */
#include "services/CompanyService.h"

#include "core/CommonUtils.h"
#include "services/BankService.h"
#include "services/CompanyFeeTables.h"
#include "services/CompanySettingService.h"
#include "services/DepositService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;
using namespace CompanyFeeTables;

namespace CompanyService {

namespace {

constexpr const char* companyUnit = "CompanyService";

// With this policy the routine's errors are dropped; a TRoutine built without a policy, as for the
// per-order step reader below, reports them.
TRoutine silent(const char* routine) { return TRoutine(companyUnit, routine, TErrorPolicy::Silent); }

// The shop-setting copies: no `viewDetails`.
const TTableReading& distanceReading() {
  // Built on the first call and kept for the life of the program, so the reference handed out
  // stays valid. The first routine serves the table and the second its steps.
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
  // The first flag is false here and true in the two readings above: it leaves `maxCall` unread.
  // The second turns off `viewDetails`, as it does for all three copies.
  static const TTableReading reading{silent("proc_GetCompanyManageCall"),
                                     TRoutine(companyUnit, "proc_GetCompanyManageCallDetail"), false, false};
  return reading;
}

void readAbbr(const JsonObject& object, TCompanyFeeTableAbbrDto& target, const char* routine) {
  // The routine name comes from the caller, so the TRoutine names the public reader and not this
  // helper. The three short forms share it through their common base record.
  proc_Read(object, {companyUnit, routine}, [&](TReader& r) { r.integer("no", target.no).text("name", target.name); });
}

QString digitsOf(const QString& text) { return func_IntegerText(text, QString()); }

}  // namespace

// Fills the part common to companies, their parents and their quarter or branch. It works on the
// caller's reader, so it can be placed anywhere in a larger read, and the two modes choose how the
// registration numbers and the account are taken.
void proc_ReadBusiness(TReader& r, TBaseBusinessDto& t, TRegistration registration, TAccount account) {
  r.text("businessName", t.businessName)
      .text("businessClass", t.businessClass)
      .text("businessType", t.businessType)
      .text("contactName", t.contactName)
      .text("bossName", t.bossName)
      .text("email", t.email)
      .personal("telNo", t.telNo)
      .personal("cellNo", t.cellNo)
      .text("registrationNo", t.registrationNo);
  // In this mode each number is read first and then reduced in place, so "123-45-67890" ends as
  // "1234567890". Reducing before the read would only work on the old value.
  if (registration == TRegistration::Digits) {
    t.registrationNo = digitsOf(t.registrationNo);
    r.text("registrationSubNo", t.registrationSubNo);
    t.registrationSubNo = digitsOf(t.registrationSubNo);
  } else if (registration == TRegistration::AsSentWithSub) {
    // With AsSent neither branch runs: registrationSubNo is not read and the target keeps what it
    // held before.
    r.text("registrationSubNo", t.registrationSubNo);
  }
  r.text("address", t.address)
      .text("addressBunji", t.addressBunji)
      .text("addressDetail", t.addressDetail)
      .text("addressStreet", t.addressStreet)
      .text("addressBuilding", t.addressBuilding)
      .text("bankCode", t.bankCode);
  // personal() deciphers the value, while text() stores it as it came. The mode must match what
  // the server sends for that object, which is why the quarter and branch reader asks for AsSent.
  if (account == TAccount::Deciphered)
    r.personal("bankAccountNo", t.bankAccountNo);
  else
    r.text("bankAccountNo", t.bankAccountNo);
  r.text("bankAccountOwner", t.bankAccountOwner)
      .text("vanSStoreCode", t.vanSStoreCode)
      .text("vanKStoreCode", t.vanKStoreCode)
      .text("vanIStoreCode", t.vanIStoreCode)
      .text("vanCStoreCode", t.vanCStoreCode)
      .text("vanNStoreCode", t.vanNStoreCode)
      .amount("lng", t.lng)
      .amount("lat", t.lat);
}

namespace {

// Kept apart from the business part because the readers take the dates at different points: the
// summary after the state members, the detail straight after the business part.
void readDates(TReader& r, TBaseBusinessDto& t) { r.text("createdDt", t.createdDt).text("modifiedDt", t.modifiedDt); }

// Also fills the codes that proc_SetCompanyLabels translates, so a reader that wants labels has to
// call this first.
void readIdentity(TReader& r, TCompanySummaryDto& t) {
  r.integer("no", t.no).text("kindCode", t.kindCode).text("statusCode", t.statusCode).text("name", t.name);
}

// The five centre texts and the point; a point below 1 in either coordinate
// takes the registered address and point in their place.
void readCentre(TReader& r, TCompanySummaryDto& t) {
  r.text("centerAddress", t.centerAddress)
      .text("centerAddressBunji", t.centerAddressBunji)
      .text("centerAddressDetail", t.centerAddressDetail)
      .text("centerAddressStreet", t.centerAddressStreet)
      .text("centerAddressBuilding", t.centerAddressBuilding)
      .amount("centerLng", t.centerLng)
      .amount("centerLat", t.centerLat);
  // Comes after the centre keys, since it tests the point just read, and relies on
  // proc_ReadBusiness having already filled the registered address, lng and lat. Called earlier,
  // it would copy whatever the record held before.
  proc_SetCompanyCentre(t);
}

// quarterTaxYn through employmentInsuranceNo, then connectedYn.
void readState(TReader& r, TCompanySummaryDto& t) {
  r.boolean("quarterTaxYn", t.quarterTaxYn)
      .boolean("branchImageYn", t.branchImageYn)
      .text("registrationVerificationDt", t.registrationVerificationDt)
      .text("taxLinkDt", t.taxLinkDt)
      .text("taxCertExpireDt", t.taxCertExpireDt)
      .text("employmentInsuranceNo", t.employmentInsuranceNo)
      .boolean("connectedYn", t.connectedYn);
}

// The four levels are read in their short form, number and name; the detail reader adds the
// childInfo objects for the fuller one.
void readChildren(TReader& r, TCompanySummaryDto& t) {
  r.object("child1", t.child1, proc_GetCompanyAbbr)
      .object("child2", t.child2, proc_GetCompanyAbbr)
      .object("child3", t.child3, proc_GetCompanyAbbr)
      .object("child4", t.child4, proc_GetCompanyAbbr);
}

// A code outside the three gives a null string, so the view shows no status text instead of the
// raw code.
QString statusLabel(const QString& code) {
  if (code == QLatin1String("D")) return QStringLiteral("삭제");
  if (code == QLatin1String("N")) return QStringLiteral("중지");
  if (code == QLatin1String("Y")) return QStringLiteral("정상");
  return QString();
}

// The same fallback applies here: "B" gives "지사", while an unlisted or empty code gives a null
// string.
QString kindLabel(const QString& code) {
  if (code == QLatin1String("H")) return QStringLiteral("본사");
  if (code == QLatin1String("Q")) return QStringLiteral("운영본사");
  if (code == QLatin1String("B")) return QStringLiteral("지사");
  if (code == QLatin1String("A")) return QStringLiteral("지점");
  return QString();
}

// The create and edit members from `name` to the centre members. The centre
// keys carry the form's centre when both its coordinates are above 0, else
// the registered address and point.
void addCompanyForm(TBody& b, const TCompanyFormFields& f) {
  // Both coordinates have to pass: a centre of 127.2 and 0 counts as not set. This tests above 0,
  // while proc_SetCompanyCentre asks for at least 1, so the two rules are not interchangeable.
  const bool ownCentre = f.centerLng > 0 && f.centerLat > 0;
  b.text("name", f.name)
      .personal("telNo", f.telNo)
      .text("employmentInsuranceNo", f.employmentInsuranceNo)
      .text("statusCode", f.statusCode)
      .text("businessName", f.businessName)
      .text("registrationNo", f.registrationNo)
      .text("registrationSubNo", f.registrationSubNo)
      .personal("cellNo", f.cellNo)
      .text("bossName", f.bossName)
      .text("businessType", f.businessType)
      .text("businessClass", f.businessClass);
  // Adds contactName, email and the five address texts in the order shared with the shop and rider
  // bodies.
  proc_AddContactAndAddress(b, f);
  // The five texts and the point switch together, so an address is never sent with the coordinates
  // of another place. With a registered point of 127.1 and 37.5 and a centre of 127.2 and 0,
  // centerLng goes out as 127.1 and centerLat as 37.5, beside the registered address.
  b.amount("lng", f.lng)
      .amount("lat", f.lat)
      .text("centerAddress", ownCentre ? f.centerAddress : f.address)
      .text("centerAddressBunji", ownCentre ? f.centerAddressBunji : f.addressBunji)
      .text("centerAddressDetail", ownCentre ? f.centerAddressDetail : f.addressDetail)
      .text("centerAddressStreet", ownCentre ? f.centerAddressStreet : f.addressStreet)
      .text("centerAddressBuilding", ownCentre ? f.centerAddressBuilding : f.addressBuilding)
      .amount("centerLng", ownCentre ? f.centerLng : f.lng)
      .amount("centerLat", ownCentre ? f.centerLat : f.lat);
}

// The check shared by create and edit; each adds its own key, `id` or `no`. A null and an empty
// string both count as lacking. The parent change does not use it, because it sends none of these
// members.
bool lacksBusiness(const TCompanyFormFields& f) {
  return f.name.isEmpty() || f.businessName.isEmpty() || f.registrationNo.isEmpty();
}

}  // namespace

// Expects the registered address and point to be filled already. Applying it twice gives the same
// result as once, because the fallback copies from members it never changes.
void proc_SetCompanyCentre(TCompanySummaryDto& company) {
  // Both coordinates must reach 1 for the centre to stay. A centre of 127.0 and 0.5 is replaced as
  // a whole, including any centre texts that were read with it.
  if (company.centerLng >= 1 && company.centerLat >= 1) return;
  company.centerAddress = company.address;
  company.centerAddressBunji = company.addressBunji;
  company.centerAddressDetail = company.addressDetail;
  company.centerAddressStreet = company.addressStreet;
  company.centerAddressBuilding = company.addressBuilding;
  company.centerLng = company.lng;
  company.centerLat = company.lat;
}

// Derives both labels afresh from the codes, overwriting earlier ones. After statusCode or
// kindCode changes it has to be called again, or the labels keep describing the old code.
void proc_SetCompanyLabels(TCompanySummaryDto& company) {
  company.viewStatusCode = statusLabel(company.statusCode);
  company.viewKindCode = kindLabel(company.kindCode);
}

// The lambdas hold the form and the response by reference, and the number check reads
// response.body right after, so the code depends on proc_Post having finished with them when it
// returns.
void proc_GetRestCompanyCreate(const TCompanyCreateRequest& request, TCompanyCreateResponse& response) {
  const TCompanyCreateForm& f = request.body;
  // The refusal fills the header under the response's name and leaves before anything is posted,
  // so response.body stays as the caller passed it.
  if (f.id.isEmpty() || lacksBusiness(f))
    return proc_Refuse(response.header, QStringLiteral("COMPANY_CREATE_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({companyUnit, "proc_GetRestCompanyCreate"}, QStringLiteral("COMPANY_CREATE_REQUEST"),
            [&](TBody& body) {
              // Must precede the members it governs. It makes those without a send rule of their
              // own go out even when empty; the search body, which does not set it, leaves out
              // members that are not set.
              body.setDefaultSend(TSend::Always);
              body.integer("parentNo", f.parentNo);
              addCompanyForm(body, f);
              body.text("id", f.id);
            },
            response.header, [&](const JsonObject& body) { proc_GetCompanySummary(body, response.body); });
  // Passes 0 as the known number, since a new company has none before the answer. The edit passes
  // the number it asked to change.
  func_CheckSavedRecord({companyUnit, "proc_GetRestCompanyCreate"}, response.header, 0, response.body.no);
}

// Sends the full form, blanks included, so the caller has to fill every form member with its
// current value and not just the changed ones.
void proc_SaveRestCompanyEdit(const TCompanyEditRequest& request, TCompanyEditResponse& response) {
  const TCompanyEditForm& f = request.body;
  if (f.no == 0 || lacksBusiness(f))
    return proc_Refuse(response.header, QStringLiteral("COMPANY_EDIT_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({companyUnit, "proc_SaveRestCompanyEdit"}, QStringLiteral("COMPANY_EDIT_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              body.integer("no", f.no);
              addCompanyForm(body, f);
            },
            response.header, [&](const JsonObject& body) { proc_GetCompanySummary(body, response.body); });
  // Has to follow the post, because response.body.no is filled by the summary reader from the
  // answer.
  func_CheckSavedRecord({companyUnit, "proc_SaveRestCompanyEdit"}, response.header, f.no, response.body.no);
}

// Uses the edit's request and response types but looks only at `no` and `parentNo`; whatever else
// the form holds is ignored.
void proc_SaveRestCompanyParentChange(const TCompanyEditRequest& request, TCompanyEditResponse& response) {
  const TCompanyEditForm& f = request.body;
  if (f.no == 0 || f.parentNo == 0)
    return proc_Refuse(response.header, QStringLiteral("COMPANY_EDIT_RESPONSE"), QString::fromUtf8(missingInfoTight));
  // Each member carries its own send rule instead of a body default. Going through addCompanyForm
  // here would send the form's blank name, address and other members along with the new parent.
  proc_Post({companyUnit, "proc_SaveRestCompanyParentChange"}, QStringLiteral("COMPANY_EDIT_REQUEST"),
            [&](TBody& body) { body.integer("no", f.no, TSend::Always).integer("parentNo", f.parentNo, TSend::Always); },
            response.header, [&](const JsonObject& body) { proc_GetCompanySummary(body, response.body); });
  func_CheckSavedRecord({companyUnit, "proc_SaveRestCompanyParentChange"}, response.header, f.no, response.body.no);
}

// Reads the answer as a full detail, not a summary, and saves nothing, so no number check follows.
void proc_GetRestCompanyInfo(const TCompanyInfoRequest& request, TCompanyInfoResponse& response) {
  if (request.body.no == 0)
    return proc_Refuse(response.header, QStringLiteral("COMPANY_INFO_RESPONSE"), QString::fromUtf8(missingInfoTight));
  proc_Post({companyUnit, "proc_GetRestCompanyInfo"}, QStringLiteral("COMPANY_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetCompanyDetail(body, response.body); });
}

// Has no refusal: a search without any filter is posted too. Each element of the list goes through
// the summary reader and so arrives with its centre rule applied and its labels set.
void proc_GetRestCompanySearch(const TCompanySearchRequest& request, TCompanySearchResponse& response) {
  const TCompanySearchParams& p = request.body;
  proc_PostList({companyUnit, "proc_GetRestCompanySearch"}, QStringLiteral("COMPANY_SEARCH_REQUEST"),
                [&](TBody& body) {
                  // The page goes out unchanged, even when it is 0, whereas a size of 0 becomes
                  // 999 and a size of 50 stays 50. The account is sent only together with its bank
                  // code.
                  body.page(p.page, TPage::AsGiven)
                      .size(p.size, TSize::zeroAs(999))
                      .text("order", p.order)
                      .text("direction", p.direction)
                      .integer("quarterNo", p.quarterNo)
                      .integer("branchNo", p.branchNo)
                      .integer("no", p.no)
                      .text("searchValue", p.searchValue)
                      .strings("kindCodes", p.kindCodes)
                      .strings("statusCodes", p.statusCodes)
                      .text("name", p.name)
                      .pair("bankCode", p.bankCode, "bankAccountNo", p.bankAccountNo)  // the account in clear
                      .flag("connectedYn", p.connectedYn);
                },
                response.header, response.body, proc_GetCompanySummary);
}

// The order matters in two places: the business part comes before the centre, which may copy its
// address and point, and the identity comes before the labels, which are made from its codes.
void proc_GetCompanySummary(const JsonObject& object, TCompanySummaryDto& target) {
  proc_Read(object, {companyUnit, "proc_GetCompanySummary"}, [&](TReader& r) {
    readIdentity(r, target);
    proc_ReadBusiness(r, target, TRegistration::Digits, TAccount::Deciphered);
    readCentre(r, target);
    readState(r, target);
    readDates(r, target);
    r.object("quarter", target.quarter, proc_GetCompanyBusiness).object("branch", target.branch, proc_GetCompanyBusiness);
    readChildren(r, target);
    r.object("deposit", target.deposit, DepositService::proc_GetDeposit);
    proc_SetCompanyLabels(target);
  });
}

// The record is also a summary, so the same helpers fill it through that base. It sets no labels:
// a caller that shows status or kind text must call proc_SetCompanyLabels itself.
void proc_GetCompanyDetail(const JsonObject& object, TCompanyDetailDto& target) {
  proc_Read(object, {companyUnit, "proc_GetCompanyDetail"}, [&](TReader& r) {
    // May come before the identity, since neither needs the other, but has to stay ahead of
    // readCentre.
    proc_ReadBusiness(r, target, TRegistration::AsSent, TAccount::Deciphered);
    readDates(r, target);
    readIdentity(r, target);
    readCentre(r, target);
    readState(r, target);
    r.object("quarter", target.quarter, proc_GetCompanyBusiness)
        .object("branch", target.branch, proc_GetCompanyBusiness)
        .object("deposit", target.deposit, DepositService::proc_GetDeposit)
        .object("quarterInfo", target.quarterInfo, proc_GetParentCompanyDetail)
        .object("branchInfo", target.branchInfo, proc_GetParentCompanyDetail);
    readChildren(r, target);
    r.object("childInfo1", target.childInfo1, proc_GetCompanyAbbrEx)
        .object("childInfo2", target.childInfo2, proc_GetCompanyAbbrEx)
        .object("childInfo3", target.childInfo3, proc_GetCompanyAbbrEx)
        .object("childInfo4", target.childInfo4, proc_GetCompanyAbbrEx)
        .object("setting", target.setting, CompanySettingService::proc_GetCompanySetting)
        .object("vbank", target.vbank, BankService::proc_GetVbankInfo);
  });
}

void proc_GetParentCompanyDetail(const JsonObject& object, TParentCompanyDetailDto& target) {
  proc_Read(object, {companyUnit, "proc_GetParentCompanyDetail"}, [&](TReader& r) {
    readIdentity(r, target);
    proc_ReadBusiness(r, target, TRegistration::AsSent, TAccount::Deciphered);
    // Spelled out instead of calling readCentre and readState. The first would apply the fallback
    // to the registered point, and the second would also read taxLinkDt and employmentInsuranceNo,
    // which are not taken for a parent. A centre of 0 therefore stays 0 here.
    r.boolean("quarterTaxYn", target.quarterTaxYn)
        .amount("centerLng", target.centerLng)
        .amount("centerLat", target.centerLat)
        .boolean("branchImageYn", target.branchImageYn)
        .text("registrationVerificationDt", target.registrationVerificationDt)
        .text("taxCertExpireDt", target.taxCertExpireDt)
        .boolean("connectedYn", target.connectedYn);
    readDates(r, target);
    r.object("setting", target.setting, CompanySettingService::proc_GetCompanySetting)
        .object("vbank", target.vbank, BankService::proc_GetVbankInfo);
  });
}

// Phones are still deciphered here; AsSent concerns only the account number, so code that shows it
// must not assume the clear form that a summary holds.
void proc_GetCompanyBusiness(const JsonObject& object, TCompanyBusinessDto& target) {
  proc_Read(object, {companyUnit, "proc_GetCompanyBusiness"}, [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name);
    proc_ReadBusiness(r, target, TRegistration::Digits, TAccount::AsSent);
    readDates(r, target);
  });
}

void proc_GetCompanyAbbr(const JsonObject& object, TCompanyAbbrDto& target) {
  proc_Read(object, {companyUnit, "proc_GetCompanyAbbr"},
            [&](TReader& r) { r.integer("no", target.no).text("name", target.name); });
}

// The short form plus orderParentFee, used for the detail's childInfo1 to childInfo4.
void proc_GetCompanyAbbrEx(const JsonObject& object, TCompanyAbbrExDto& target) {
  proc_Read(object, {companyUnit, "proc_GetCompanyAbbrEx"}, [&](TReader& r) {
    r.integer("no", target.no).text("name", target.name).amount("orderParentFee", target.orderParentFee);
  });
}

// Opens no reader of its own, so a caller can read these keys as part of a larger object and keep
// error handling in one place.
void proc_ReadAmount(TReader& r, TAmountDto& target) {
  r.integer("no", target.no)
      .amount("toAmount", target.toAmount)
      .amount("fee", target.fee)
      .text("countFeeUnit", target.countFeeUnit)
      .amount("countFee", target.countFee);
}

// The stand-alone form, with a reader and routine of its own, for use where a step is an object by
// itself.
void proc_GetAmount(const JsonObject& object, TAmountDto& target) {
  proc_Read(object, {companyUnit, "proc_GetAmount"}, [&](TReader& r) { proc_ReadAmount(r, target); });
}

// The tables below use the same template as the fee-table units but pass this unit's readings,
// which set the keys skipped and the error policy. Leaving the reading out would select the units'
// own rules, `viewDetails` included.
void proc_GetCompanyDistance(const JsonObject& object, TCompanyDistanceDto& target) {
  TFeeTables<TDistanceTraits>::readTable(object, target, distanceReading());
}
void proc_GetCompanyDistanceDetail(const JsonObject& object, TCompanyDistanceDetailDto& target) {
  // Takes the step routine from the same reading as the table, so its name and error policy are
  // set in one place.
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
  // Unlike the other two step readers, this one reports its errors, because its reading holds a
  // routine without the silent policy.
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
