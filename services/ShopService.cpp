/*
 * Sends the shop requests and turns their answers into shop records. A request hands proc_Post one
 * callback that fills the body and one that reads the answer, and the outcome lands in the
 * response header. The saves of shops and of amounts then compare the answered numbers with those
 * sent, which can still turn a success into a failure, so callers should look at the header only
 * after the function returns. The detail and search readers share field helpers and pass nested
 * objects to other services' readers. proc_SaveShopStatus works differently: it posts on a worker
 * and finishes on the main thread, where it updates the local rows.
 */
#include "services/ShopService.h"

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "net/Session.h"
#include "services/BankService.h"
#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/DepositService.h"
#include "services/OrderGroupService.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"
#include "services/ServiceWorker.h"
#include "services/ShopGroupService.h"
#include "services/ShopSettingService.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace ShopService {

namespace {

constexpr const char* shopUnit = "ShopService";

// A sub-registration number goes out only when its digits read above 0
// ("", "0" and "000" stay out; "0012" goes as it is).
bool subNumberSet(const QString& text) {
  const QString digits = func_IntegerDigits(text, QStringLiteral("0"));
  // Without this test the loop below would stop at the sign, which is not '0', and count "-5" as
  // set.
  if (digits.startsWith(QLatin1Char('-'))) return false;
  // Looking at characters instead of converting the text means that a long number cannot overflow.
  for (const QChar c : digits)
    if (c != QLatin1Char('0')) return true;
  return false;
}

// Reads the roles of the logged-in staff at the moment of the call, so a change of login counts
// from the next request on.
bool holdsRight(const char* role) { return loginStaff->roles.contains(QString::fromLatin1(role)); }

// statusCode through lat, the part the create and edit bodies share.
template <class Form>
void shopMembers(TBody& body, const Form& f) {
  // Only registrationSubNo brings its own send rule here. The other members written in this
  // function follow the body's default, so the caller has to call setDefaultSend first, as the
  // create and the edit do.
  body.text("statusCode", f.statusCode)
      .text("bossName", f.bossName)
      .text("name", f.name)
      .personal("telNo", f.telNo)
      .personal("contactTelNo", f.contactTelNo)
      .boolean("telNoConfirm", f.telNoConfirm)
      .boolean("addressConfirm", f.addressConfirm)
      .integer("groupNo", f.groupNo)
      .integer("orderGroupNo", f.orderGroupNo)
      .text("businessName", f.businessName)
      .text("registrationNo", f.registrationNo)
      .text("registrationSubNo", f.registrationSubNo, sendWhen(subNumberSet(f.registrationSubNo)))
      .text("businessType", f.businessType)
      .text("businessClass", f.businessClass);
  CompanyService::proc_AddContactAndAddress(body, f);
  body.amount("lng", f.lng).amount("lat", f.lat);
}

// no through connectedYn; the detail reads its agreement dates and memos
// between the coordinates and the flags.
void readOwnFields(TReader& r, TShopSummaryDto& t) {
  // The detail and the search targets both pass as TShopSummaryDto, so a key added here is read by
  // both. The number read first is also the one that the save functions compare with the number
  // they sent.
  r.integer("no", t.no)
      .text("statusCode", t.statusCode)
      .text("id", t.id)
      .text("name", t.name)
      .text("businessName", t.businessName)
      .text("businessClass", t.businessClass)
      .text("businessType", t.businessType)
      .text("contactName", t.contactName)
      .personal("contactTelNo", t.contactTelNo)
      .text("bossName", t.bossName)
      .text("email", t.email)
      .personal("telNo", t.telNo)
      .personal("cellNo", t.cellNo)
      .text("registrationNo", t.registrationNo)
      .text("registrationSubNo", t.registrationSubNo)
      .text("address", t.address)
      .text("addressBunji", t.addressBunji)
      .text("addressDetail", t.addressDetail)
      .text("addressStreet", t.addressStreet)
      .text("addressBuilding", t.addressBuilding)
      .text("bankCode", t.bankCode)
      .personal("bankAccountNo", t.bankAccountNo)
      .text("bankAccountOwner", t.bankAccountOwner)
      .text("vanSStoreCode", t.vanSStoreCode)
      .text("vanKStoreCode", t.vanKStoreCode)
      .text("vanIStoreCode", t.vanIStoreCode)
      .text("vanCStoreCode", t.vanCStoreCode)
      .text("vanNStoreCode", t.vanNStoreCode)
      .amount("lng", t.lng)
      .amount("lat", t.lat);
}

void readFlags(TReader& r, TShopSummaryDto& t) {
  r.boolean("telNoConfirm", t.telNoConfirm)
      .boolean("addressConfirm", t.addressConfirm)
      .boolean("connectedYn", t.connectedYn);
}

void readDates(TReader& r, TShopSummaryDto& t) { r.text("createdDt", t.createdDt).text("modifiedDt", t.modifiedDt); }

}  // namespace

// ---------------------------------------------------------------------------
// Requests

void proc_GetRestShopInfo(const TShopInfoRequest& request, TShopInfoResponse& response) {
  // A missing number is refused locally with "(no)" added to the text, so that the message names
  // the missing key.
  if (request.body.no == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_INFO_RESPONSE"),
                       QString::fromUtf8(missingInfo) + QStringLiteral("(no)"));
  proc_Post({shopUnit, "proc_GetRestShopInfo"}, QStringLiteral("SHOP_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_GetShopDetailDto(body, response.body); });
}

void proc_GetRestShopDetail(qint32 shopNo, TShopDetailReply& reply) {
  // Posts the same request as proc_GetRestShopInfo, but with the Silent policy: a failure leaves
  // no log entry, and reply.header is where the caller learns of it.
  proc_Post({shopUnit, "proc_GetRestShopDetail", TErrorPolicy::Silent}, QStringLiteral("SHOP_INFO_REQUEST"),
            [&](TBody& body) { body.integer("no", shopNo, TSend::Always); }, reply.header,
            [&](const JsonObject& body) { proc_GetShopDetailDto(body, reply.shop); });
}

void proc_SaveRestShopCreate(const TShopCreateRequest& request, TShopCreateResponse& response) {
  const TShopCreateRequestForm& f = request.body;
  proc_Post({shopUnit, "proc_SaveRestShopCreate"}, QStringLiteral("SHOP_CREATE_REQUEST"),
            [&](TBody& body) {
              // Makes empty and zero members part of the body, so that the server receives the
              // whole form and not just the filled fields. It has to come before the members that
              // rely on it.
              body.setDefaultSend(TSend::Always);
              body.integer("companyNo", f.companyNo).text("id", f.id);
              shopMembers(body, f);
              // The store codes go out only for staff holding the "MV" role; for others the
              // members stay out of the body instead of being sent empty.
              CompanyService::proc_AddStoreCodes(body, f, sendWhen(holdsRight("MV")));
            },
            response.header, [&](const JsonObject& body) { proc_GetShopDetailDto(body, response.body); });
  // The 0 stands for "no number yet". A "0000" answer with number 57 passes, while one with number
  // 0 becomes a failure, because the new shop could not be identified.
  func_CheckSavedRecord({shopUnit, "proc_SaveRestShopCreate"}, response.header, 0, response.body.no);
}

void proc_SaveRestShopEdit(const TShopEditRequest& request, TShopEditResponse& response) {
  const TShopEditRequestForm& f = request.body;
  // Stricter than the create: the company's kindCode must be "Q" in addition to the role. With
  // either one lacking, the codes are left out.
  const bool codes = loginCompany->kindCode == QLatin1String("Q") && holdsRight("MV");
  proc_Post({shopUnit, "proc_SaveRestShopEdit"}, QStringLiteral("SHOP_EDIT_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              body.integer("no", f.no);
              shopMembers(body, f);
              CompanyService::proc_AddStoreCodes(body, f, sendWhen(codes));
            },
            response.header, [&](const JsonObject& body) { proc_GetShopDetailDto(body, response.body); });
  // Guards against taking another shop's record for this one: if shop 57 was sent and the answer
  // carries 58, the header turns into a failure. It runs after proc_Post because it needs both the
  // header and the number read from the answer.
  func_CheckSavedRecord({shopUnit, "proc_SaveRestShopEdit"}, response.header, f.no, response.body.no);
}

// A removal is an edit that carries just the number and the status. Nothing here chooses the
// status: it comes from the form, so the caller must have set statusCode to the wanted value
// before calling.
void proc_SaveRestShopRemove(const TShopEditRequest& request, TShopEditResponse& response) {
  const TShopEditRequestForm& f = request.body;
  if (f.no == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_EDIT_RESPONSE"),
                       QString::fromUtf8(missingInfoTight) + QStringLiteral("[매장번호]"));
  proc_Post({shopUnit, "proc_SaveRestShopRemove"}, QStringLiteral("SHOP_EDIT_REQUEST"),
            [&](TBody& body) { body.integer("no", f.no, TSend::Always).text("statusCode", f.statusCode, TSend::Always); },
            response.header, [&](const JsonObject& body) { proc_GetShopDetailDto(body, response.body); });
  func_CheckSavedRecord({shopUnit, "proc_SaveRestShopRemove"}, response.header, f.no, response.body.no);
}

void proc_SaveRestShopAmountsEdit(const TShopAmountsEditRequest& request, TShopAmountsEditResponse& response) {
  if (request.body.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_AMOUNTS_EDIT_RESPONSE"),
                       QString::fromUtf8(missingInfoTight) + QStringLiteral("[매장번호]"));
  // Stays 0 when the answer names no shop or could not be read; func_CheckSavedList takes 0 as "no
  // owner named" and not as a mismatch.
  qint64 answeredShop = 0;
  proc_Post({shopUnit, "proc_SaveRestShopAmountsEdit"}, QStringLiteral("SHOP_AMOUNTS_EDIT_REQUEST"),
            [&](TBody& body) {
              body.setDefaultSend(TSend::Always);
              body.integer("shopNo", request.body.shopNo)
                  .objects("amounts", request.body.amounts, [](TBody& step, const TAmountDto& a) {
                    step.integer("no", a.no)
                        .amount("toAmount", a.toAmount)
                        .amount("fee", a.fee)
                        .amount("countFee", a.countFee)
                        .text("countFeeUnit", a.countFeeUnit);
                  });
            },
            response.header, [&](const JsonObject& body) {
              // Raises when "amounts" is absent or a step lacks its number, before the response's
              // amounts are touched. The numbers compared after the post can therefore be relied
              // on to be 1 or more.
              const ApiUtils::JsonArray steps = func_KeyedArrayMember(body, "amounts", "no");
              answeredShop = ApiUtils::jValueToInteger(body, "shopNo");
              CompanySettingService::proc_GetAmounts(steps, response.body.amounts);
            });
  // With steps 3 and 0 sent, 0 being a new step, an answer of 3 and 9 passes. An answer of 9 and
  // 10 fails because step 3 is missing, and 3 alone fails because two steps were sent.
  func_CheckSavedList({shopUnit, "proc_SaveRestShopAmountsEdit"}, response.header, request.body.shopNo, answeredShop,
                      func_RecordNumbers(request.body.amounts), func_RecordNumbers(response.body.amounts));
}

void proc_GetRestShopSearch(const TShopSearchRequest& request, TShopSearchResponse& response) {
  const TShopSearchParams& p = request.body;
  // The "no" names the key that every listed shop must carry; a single shop without it fails the
  // whole search answer.
  proc_PostKeyedList({shopUnit, "proc_GetRestShopSearch"}, QStringLiteral("SHOP_SEARCH_REQUEST"), "no",
                [&](TBody& body) {
                  // Paging is put in range first: a page of -1 goes out as 0, and a size of 0 as
                  // 999.
                  body.page(p.page, TPage::NegativeAsZero)
                      .size(p.size, TSize::zeroAs(999))
                      .pair("order", p.order, "direction", p.direction)
                      .integer("quarterNo", p.quarterNo)
                      .integer("branchNo", p.branchNo)
                      .integer("companyNo", p.companyNo)
                      .integer("no", p.no)
                      .text("searchValue", p.searchValue)
                      .strings("statusCodes", p.statusCodes)
                      .text("id", p.id)
                      .text("name", p.name)
                      .text("bossName", p.bossName)
                      .pair("bankCode", p.bankCode, "bankAccountNo", p.bankAccountNo)
                      .integers("groupNos", p.groupNos)
                      .integers("orderGroupNos", p.orderGroupNos)
                      .flag("connectedYn", p.connectedYn)
                      .strings("partnerCodes", p.partnerCodes)
                      .text("partnerShopCode", p.partnerShopCode);
                },
                response.header, response.body, proc_GetShopSearch);
}

namespace {

// One shop's blocks as the status answer gives them.
struct TShopStatus {
  qint32 shopNo = 0;
  QString orderBlockYn;
  QString messageBlockYn;
};

struct TShopStatusAnswer {
  // Takes proc_Post's result and stays false if the work raised before that. It is kept apart from
  // the header so that the main thread can tell a request that came to nothing from an answer that
  // refuses the change.
  bool replied = false;
  THeader header;
  QList<TShopStatus> statusList;
};

}  // namespace

// Posts the block changes on a worker, then updates the local rows from the answer and shows the
// alert on the main thread. `answered` tells the caller that the attempt is over, whether it
// succeeded or not. The exception is a program closing after a login: the hand-over is dropped
// then, and neither callback runs.
void proc_SaveShopStatus(ApiUtils::JsonArray data, TShopStatusAlert alert, std::function<void()> answered) {
  // Without an array there is nothing to send, so `answered` is called at once, on the caller's
  // own thread and before this function returns.
  if (!data) {
    if (answered) answered();
    return;
  }
  const TRoutine routine(shopUnit, "proc_SaveShopStatus", TErrorPolicy::Silent);
  // No window is given, so the result is delivered even if the form that started the change has
  // closed. Whatever `alert` and `answered` capture must therefore outlive the request or check
  // for itself.
  ServiceWorker::proc_Run(
      nullptr, routine,
      [routine, data = std::move(data)]() mutable {
        TShopStatusAnswer answer;
        // Whatever happens on the way, the main thread hears that it is over.
        func_Guard(routine, [&] {
          // The array is moved into the body, which is why the work is mutable and can run only
          // once.
          answer.replied = proc_Post(
              routine, QStringLiteral("SHOP_STATUS_EDIT_REQUEST"),
              [&](TBody& body) { body.value("statusList", std::move(data)); }, answer.header,
              [&](const JsonObject& body) {
                proc_ReadArray(body, "statusList", answer.statusList, [](const JsonObject& item, TShopStatus& s) {
                  TReader(item).integer("shopNo", s.shopNo).yn("orderBlockYn", s.orderBlockYn).yn("messageBlockYn",
                                                                                                  s.messageBlockYn);
                });
              });
        });
        // Reached after a caught exception too. If the exception left this function, runWork would
        // report a failure and nothing would be handed over, so `answered` would never be called.
        return answer;
      },
      [alert = std::move(alert), answered = std::move(answered)](TShopStatusAnswer answer) {
        // Calls `answered` from the destructor, which covers the early returns below as well as an
        // exception from the batch or the alert. Being declared first, it runs after the rows are
        // updated and the alert has returned. A destructor is noexcept by default, so the callback
        // must not let an exception out.
        struct TOver {
          const std::function<void()>& call;
          ~TOver() {
            if (call) call();
          }
        } over{answered};
        // Ends without an alert and with the local rows unchanged; only `answered` still runs.
        if (!answer.replied) return;
        const QString title = QStringLiteral("매장 상태");
        // A refusal shows the message from the header and leaves the local rows as they were.
        if (answer.header.resultCode != QLatin1String(successCode)) {
          if (alert) alert(title, answer.header.resultMessage);
          return;
        }
        CacheWriter::TBatch batch;
        // The rows follow the blocks in the answer, not those requested, so the local state
        // matches what the server reports.
        for (const TShopStatus& s : answer.statusList)
          batch.add(func_DbShopStatusUpdate(s.shopNo, s.orderBlockYn, s.messageBlockYn));
        // An empty list skips the batch but still counts as done. The alert comes after the run,
        // so an exception from the batch keeps the completion text from being shown.
        if (!batch.isEmpty()) batch.run();
        if (alert) alert(title, QStringLiteral("완료되었습니다"));
      });
}

// ---------------------------------------------------------------------------
// Readers

void proc_GetShopDetailDto(const JsonObject& object, TShopDetailDto& target) {
  proc_Read(object, {shopUnit, "proc_GetShopDetailDto", TErrorPolicy::Silent}, [&](TReader& r) {
    readOwnFields(r, target);
    r.text("agree1Dt", target.agree1Dt)
        .text("agree2Dt", target.agree2Dt)
        .text("agree3Dt", target.agree3Dt)
        .text("vanAgree1Dt", target.vanAgree1Dt)
        .text("vanAgree2Dt", target.vanAgree2Dt)
        .text("vanAgree3Dt", target.vanAgree3Dt)
        .text("staffMemo", target.staffMemo)
        .text("memo", target.memo);
    readFlags(r, target);
    // Each nested block goes to the reader of the service it belongs to. The detail takes the full
    // setting, the partners and the vbank, which the search reader leaves out or reads in a
    // shorter form.
    r.object("company", target.company, CompanyService::proc_GetCompanySummary)
        .object("group", target.group, ShopGroupService::proc_GetShopGroupSummary)
        .object("orderGroup", target.orderGroup, OrderGroupService::proc_GetOrderGroupSummary)
        .object("setting", target.setting, ShopSettingService::proc_GetShopSetting)
        .list("partners", target.partners, proc_GetShopPartner)
        .object("data", target.data, proc_GetDataShopInfo)
        .object("deposit", target.deposit, DepositService::proc_GetDeposit)
        .object("vbank", target.vbank, BankService::proc_GetVbankInfo);
    readDates(r, target);
  });
}

void proc_GetShopSearch(const JsonObject& object, TShopSearchDto& target) {
  proc_Read(object, {shopUnit, "proc_GetShopSearch"}, [&](TReader& r) {
    readOwnFields(r, target);
    readFlags(r, target);
    // The unqualified proc_GetShopGroupSummary is the one in this namespace, so its errors are
    // named under ShopService, while the detail reader uses ShopGroupService's. Both read the same
    // keys through proc_ReadShopGroupSummary.
    r.object("company", target.company, CompanyService::proc_GetCompanySummary)
        .object("group", target.group, proc_GetShopGroupSummary)
        .object("orderGroup", target.orderGroup, OrderGroupService::proc_GetOrderGroupSummary)
        .object("setting", target.setting, ShopSettingService::proc_GetShopSettingSearch)
        .object("deposit", target.deposit, DepositService::proc_GetDeposit)
        .object("data", target.data, proc_GetDataShopInfo);
    readDates(r, target);
  });
}

void proc_GetShopGroupSummary(const JsonObject& object, TShopGroupSummaryDto& target) {
  proc_Read(object, {shopUnit, "proc_GetShopGroupSummary"},
            [&](TReader& r) { ShopGroupService::proc_ReadShopGroupSummary(r, target); });
}

void proc_GetDataShopInfo(const JsonObject& object, TDataShopDto& target) {
  proc_Read(object, {shopUnit, "proc_GetDataShopInfo"}, [&](TReader& r) {
    r.integer("dayOrderCount", target.dayOrderCount)
        .integer("dayCompleteCount", target.dayCompleteCount)
        .integer("monthOrderCount", target.monthOrderCount)
        .integer("monthCompleteCount", target.monthCompleteCount);
  });
}

void proc_GetShopAbbr(const JsonObject& object, TShopAbbrDto& target) {
  // Also reads the "shops" of a group for ShopGroupService::proc_GetShopGroup, so a change here
  // reaches the group answers.
  proc_Read(object, {shopUnit, "proc_GetShopAbbr"}, [&](TReader& r) {
    r.integer("no", target.no).text("id", target.id).text("name", target.name);
  });
}

void proc_GetShopPartner(const JsonObject& object, TShopPartnerDto& target) {
  // Gives the shared partner reader the object-and-target form that the detail's "partners" list
  // needs, along with a routine name of its own for errors.
  proc_Read(object, {shopUnit, "proc_GetShopPartner"}, [&](TReader& r) { PartnerService::proc_ReadShopPartner(r, target); });
}

void proc_GetOrderSummaryShop(const JsonObject& object, TOrderSummaryShopDto& target) {
  proc_Read(object, {shopUnit, "proc_GetOrderSummaryShop"}, [&](TReader& r) {
    // The same five keys are read in readOwnFields into another type, so a renamed key has to be
    // changed in both places.
    r.text("vanSStoreCode", target.vanSStoreCode)
        .text("vanKStoreCode", target.vanKStoreCode)
        .text("vanIStoreCode", target.vanIStoreCode)
        .text("vanCStoreCode", target.vanCStoreCode)
        .text("vanNStoreCode", target.vanNStoreCode);
  });
}

QString func_GetManageTypeName(const QString& manageTypeCode) { return func_ManageFeeTypeName(manageTypeCode); }

}  // namespace ShopService
