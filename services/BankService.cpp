/*
 * Turns bank and virtual account requests into service calls and fills the caller's response from
 * the replies. Each call hands proc_Post two callbacks, one that writes the request body and one
 * that reads the reply object into response.body, with response.header passed beside them. The
 * withdrawal account routines share postBank and fixed service codes; the virtual account routines
 * take the code from the request, and create and edit then compare the answered owner with the one
 * sent. Bank names come from the local settings table through bankRow, without a service call.
 */
#include "services/BankService.h"

#include <functional>
#include <memory>

#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace BankService {

namespace {

constexpr const char* bankUnit = "BankService";

// build and the reply callback work on references to the caller's request and response, so both
// objects must stay alive until proc_Post is done with them.
void postBank(const char* routine, const char* serviceCode, const std::function<void(TBody&)>& build,
              TBankPacketDto& response) {
  proc_Post({bankUnit, routine}, QString::fromLatin1(serviceCode), build, response.header,
            [&](const JsonObject& body) { proc_GetBank(body, response.body); });
}

// The bank-name row of a code; none for an empty code.
std::unique_ptr<MemTable> bankRow(const QString& bankCode) {
  if (bankCode.isEmpty()) return nullptr;
  CacheWriter::TWhere where;
  where.equals(QStringLiteral("key_01"), QStringLiteral("manager"))
      .equals(QStringLiteral("key_02"), QStringLiteral("bankCode"))
      .equals(QStringLiteral("key_03"), bankCode);
  // Only key_03 and value_03 are selected, the two columns the callers read. A caller that needs
  // another cell has to add its column here.
  auto table = DataUtils::func_DbSelect(CacheWriter::func_Select(
      QString::fromLatin1(CacheWriter::settingTable), {QStringLiteral("key_03"), QStringLiteral("value_03")}, where));
  // A select that gave no table and one that found no row look the same to the callers: both yield
  // a null pointer, so one test is enough before a cell is read.
  if (!table || table->isEmpty()) return nullptr;
  return table;
}

}  // namespace

void proc_GetRestBankOwner(const TBankDto& request, TBankPacketDto& response) {
  postBank("proc_GetRestBankOwner", "BANK_OWNER_REQUEST",
           [&](TBody& body) {
             body.text("bankCode", request.bankCode, TSend::Always)
                 .personal("bankAccountNo", request.bankAccountNo, TSend::Always);
           },
           response);
}

void proc_SaveRestBankEdit(const TBankDto& request, TBankPacketDto& response) {
  postBank("proc_SaveRestBankEdit", "BANK_EDIT_REQUEST",
           [&](TBody& body) {
             body.owner(request.companyNo, request.staffNo, request.shopNo)
                 .text("bankCode", request.bankCode, TSend::Always)
                 .personal("bankAccountNo", request.bankAccountNo, TSend::Always)
                 .text("bankAccountOwner", request.bankAccountOwner, TSend::Always);
             body.verification(request.otpVerificationNo, request.smsVerificationNo, TSend::Always);
           },
           response);
}

void proc_GetBank(const JsonObject& object, TBankDto& target) {
  // This reader asks for the Silent policy, while proc_GetVbankInfo keeps the default one. Both
  // withdrawal account routines read their reply through here, so a change of policy or fields
  // affects the two together.
  proc_Read(object, {bankUnit, "proc_GetBank", TErrorPolicy::Silent}, [&](TReader& r) {
    r.integer("companyNo", target.companyNo)
        .integer("staffNo", target.staffNo)
        .integer("shopNo", target.shopNo)
        .text("bankCode", target.bankCode)
        .text("bankAccountNo", target.bankAccountNo)
        .text("bankAccountOwner", target.bankAccountOwner)
        .boolean("successYn", target.successYn)
        .text("resultCode", target.resultCode);
  });
}

namespace {

// An account's answer is the account of the owner that was sent (the first
// owner key set, as the request sends it); a new account carries its number.
void checkVbankOwner(const TRoutine& routine, THeader& header, qint64 companyNo, qint64 staffNo, qint64 shopNo,
                     const TVbankDto& answer) {
  // One owner counts, in the order company, staff, shop, and a number below 1 means not set. With
  // companyNo 0, staffNo 7 and shopNo 3, sent is 7 and the answer's ownerStaffNo is compared; the
  // shop number plays no part.
  const bool byCompany = companyNo >= 1, byStaff = !byCompany && staffNo >= 1;
  const qint64 sent = byCompany ? companyNo : byStaff ? staffNo : shopNo;
  if (sent < 1) return;  // a partner's account
  // An answer without an account number counts as owner 0. Since sent is at least 1 here, the two
  // cannot be equal, even if the reply repeats the right owner number.
  const qint64 answered = answer.vbankAccountNo.isEmpty() ? 0
                          : byCompany                     ? answer.ownerCompanyNo
                          : byStaff                       ? answer.ownerStaffNo
                                                          : answer.ownerShopNo;
  func_CheckSavedRecord(routine, header, sent, answered);
}

}  // namespace

void proc_SetRestVbankCreate(const TVbankCreateRequest& request, TVbankCreateResponse& response) {
  const TVbankCreateForm& f = request.body;
  proc_Post({bankUnit, "proc_SetRestVbankCreate"}, request.header.serviceCode,
            [&](TBody& body) {
              body.owner(f.companyNo, f.staffNo, f.shopNo, f.partnerCode)
                  .text("vbankCode", f.vbankCode, TSend::Always)
                  .text("vbankAccountOwner", f.vbankAccountOwner, TSend::Always)
                  .amount("minAmount", f.minAmount, TSend::Always);
            },
            response.header, [&](const JsonObject& body) { proc_GetVbankInfo(body, response.body); });
  // This has to follow proc_Post, because it compares the owner fields that the reply callback has
  // put into response.body.
  checkVbankOwner({bankUnit, "proc_SetRestVbankCreate"}, response.header, f.companyNo, f.staffNo, f.shopNo, response.body);
}

void proc_SaveRestVbankEdit(const TVbankEditRequest& request, TVbankEditResponse& response) {
  const TVbankEditForm& f = request.body;
  proc_Post({bankUnit, "proc_SaveRestVbankEdit"}, request.header.serviceCode,
            [&](TBody& body) {
              // The request keys are bankCd and acctNo, but the reply keys read by
              // proc_GetVbankInfo are vbankCode and vbankAccountNo. The two sets of names must not
              // be merged.
              body.text("bankCd", f.bankCd, TSend::Always)
                  .text("acctNo", f.acctNo, TSend::Always)
                  .owner(f.companyNo, f.staffNo, f.shopNo, f.partnerCode)
                  .text("vbankAccountOwner", f.vbankAccountOwner, TSend::Always)
                  .amount("minAmount", f.minAmount, TSend::Always);
            },
            response.header, [&](const JsonObject& body) { proc_GetVbankInfo(body, response.body); });
  checkVbankOwner({bankUnit, "proc_SaveRestVbankEdit"}, response.header, f.companyNo, f.staffNo, f.shopNo, response.body);
}

void proc_SaveRestVbankRemove(const TVbankRemoveRequest& request, TVbankRemoveResponse& response) {
  const TVbankRemoveForm& f = request.body;
  // Unlike create and edit, no owner comparison follows: response.body is left as
  // proc_GetVbankInfo filled it.
  proc_Post({bankUnit, "proc_SaveRestVbankRemove"}, request.header.serviceCode,
            [&](TBody& body) {
              body.text("bankCd", f.bankCd, TSend::Always)
                  .text("acctNo", f.acctNo, TSend::Always)
                  .owner(f.companyNo, f.staffNo, f.shopNo, f.partnerCode);
            },
            response.header, [&](const JsonObject& body) { proc_GetVbankInfo(body, response.body); });
}

// Create, edit and remove all read their reply here. The three owner numbers have to stay in the
// list, or checkVbankOwner would compare the sent number with a field that was never filled.
void proc_GetVbankInfo(const JsonObject& object, TVbankDto& target) {
  proc_Read(object, {bankUnit, "proc_GetVbankInfo"}, [&](TReader& r) {
    r.text("vbankCode", target.vbankCode)
        .text("vbankAccountNo", target.vbankAccountNo)
        .text("vbankAccountOwner", target.vbankAccountOwner)
        .amount("minAmount", target.minAmount)
        .text("ownerPartnerCode", target.ownerPartnerCode)
        .integer("ownerCompanyNo", target.ownerCompanyNo)
        .integer("ownerStaffNo", target.ownerStaffNo)
        .integer("ownerShopNo", target.ownerShopNo);
  });
}

void proc_GetDbBank(const QString& bankCode, TBankDto& target) {
  func_Guard({bankUnit, "proc_GetDbBank"}, [&] {
    const auto row = bankRow(bankCode);
    if (!row) return;
    // Only the code and the name are written; the other fields of target keep what the caller had
    // in them. The code comes from the row, not from the argument.
    target.bankCode = row->asString(QStringLiteral("key_03"));
    target.bankName = row->asString(QStringLiteral("value_03"));
  });
}

QString func_GetDbBankName(const QString& bankCode) {
  QString name;
  // name lives outside the guarded block and is filled by reference, so it is still empty at the
  // return when no row was found.
  func_Guard({bankUnit, "func_GetDbBankName"}, [&] {
    if (const auto row = bankRow(bankCode)) name = row->asString(QStringLiteral("value_03"));
  });
  return name;
}

}  // namespace BankService
