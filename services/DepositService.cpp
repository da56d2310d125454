/*
 * Posts deposit withdrawals, moves and ledger searches to the server, reads the answers into DTOs
 * and carries pushed balances into the cached tables. A request routine hands the frame one lambda
 * that fills the body and one that reads the answer. The readers at the end are shared:
 * proc_GetDeposit serves both the withdrawal answer and the balance push, proc_GetDepositLog both
 * the move and the search. A push runs from the JSON array to DTOs, then to at most one update per
 * element, and ends in a single batch. Nothing is remembered between calls; results land in the
 * caller's response or list.
 */
#include "services/DepositService.h"

#include <QDateTime>
#include <optional>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/ServiceFrame.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace DepositService {

namespace {

constexpr const char* depositUnit = "DepositService";
// Handed to the ledger search as the replacement for a size of 0, so a caller that sets no size
// still asks for a bounded page.
constexpr int ledgerPageSize = 9999;

// "yyyy-MM-dd 06:00:00" of a day.
QString businessDayStart(const QDateTime& moment) {
  // Only the date of the moment counts; its own time is dropped. 5 March 02:10 gives 5 March
  // 06:00:00, which lies after the moment, so the caller must first shift to the day it means.
  return func_DateToText(QStringLiteral("-"), moment) + u' ' + QString::fromLatin1(Constants::dayStartTime);
}

// The statement of one pushed balance: the balances it carried; none for a
// partner alone or without a balance.
std::optional<TDbStatement> balanceUpdate(const TDepositDto& d, const CacheWriter::TCarried& carried) {
  using CacheWriter::TRow;
  using CacheWriter::TWhere;
  // Ties each cache column to its JSON key and DTO member; built once, on the first call. The
  // other amounts of the DTO, such as readyOutPrice, are not listed, so a push never writes them
  // to the cache.
  static const CacheWriter::TColumnMap<TDepositDto> balances{
      {"total_price", "totalPrice", &TDepositDto::totalPrice},
      {"ready_manage_price", "readyManagePrice", &TDepositDto::readyManagePrice},
      {"ready_manage_tax", "readyManageTax", &TDepositDto::readyManageTax},
  };
  // Keeps only the columns whose keys were in the pushed element. Without this a push that carries
  // totalPrice alone would also write the DTO's unfilled readyManagePrice and readyManageTax over
  // the cached values.
  const TRow row = balances.row(d).only(balances.carried(carried));
  const auto update = [&](const char* table, const TRow& set, qint32 no) -> std::optional<TDbStatement> {
    // An UPDATE needs at least one column. A company element that carries only readyManagePrice
    // ends here, because its row is cut down to total_price and nothing is left.
    if (set.size() == 0) return std::nullopt;
    return CacheWriter::func_Update(QString::fromLatin1(table), set, TWhere().equals(QStringLiteral("no"), no));
  };
  // The first number above 0 decides, in the order company, staff, shop, and only that one table
  // is updated: companyNo 5 with staffNo 12 changes t_company row 5 and leaves t_staff alone. For
  // a company only total_price is written; riders and shops take all three balances.
  if (d.companyNo >= 1) return update("t_company", row.only({QStringLiteral("total_price")}), d.companyNo);
  if (d.staffNo > 0) return update("t_staff", row, d.staffNo);
  if (d.shopNo > 0) return update("t_shop", row, d.shopNo);
  return std::nullopt;
}

}  // namespace

void proc_GetRestDepositOut(const TDepositOutDto& request, TDepositOutPacketDto& response) {
  // Nothing is checked locally: a price of 0 or an empty password is still sent, and the verdict
  // comes back in the header. The answer's body is itself one deposit object, so it is read
  // straight into response.body.
  proc_Post({depositUnit, "proc_GetRestDepositOut"}, QStringLiteral("DEPOSIT_OUT_REQUEST"),
            [&](TBody& body) {
              body.owner(request.companyNo, request.staffNo, request.shopNo)
                  .amount("price", request.price, TSend::Always)
                  .personal("depositPwd", request.depositPwd, TSend::Always)
                  .verification(request.otpVerificationNo, request.smsVerificationNo, TSend::Always);
            },
            response.header, [&](const JsonObject& body) { proc_GetDeposit(body, response.body); });
}

void proc_GetRestDepositMove(const TDepositMoveRequest& request, TDepositMoveResponse& response) {
  const TDepositMoveForm& f = request.body;
  proc_Post({depositUnit, "proc_GetRestDepositMove"}, QStringLiteral("DEPOSIT_MOVE_REQUEST"),
            [&](TBody& body) {
              // Each side is named by one party. The candidates stand in order of precedence, so a
              // form with both fromCompanyNo and fromShopNo filled names the company as the
              // sender; reordering them would change whose money moves.
              body.firstOf({TChoice::number("fromCompanyNo", f.fromCompanyNo), TChoice::number("fromStaffNo", f.fromStaffNo),
                            TChoice::number("fromShopNo", f.fromShopNo), TChoice::text("fromPartnerCode", f.fromPartnerCode)})
                  .firstOf({TChoice::number("toCompanyNo", f.toCompanyNo), TChoice::number("toStaffNo", f.toStaffNo),
                            TChoice::number("toShopNo", f.toShopNo), TChoice::text("toPartnerCode", f.toPartnerCode)})
                  .amount("price", f.price, TSend::Always)
                  .personal("depositPwd", f.depositPwd, TSend::Always)
                  .text("memo", f.memo)
                  .verification(f.otpVerificationNo, f.smsVerificationNo, TSend::WhenSet);
            },
            response.header, [&](const JsonObject& body) { proc_GetDepositLogs(body, response.body.deposits); });
}

void proc_GetRestDepositLogSearch(const TDepositLogSearchRequest& request, TDepositLogSearchResponse& response) {
  // The caller picks the service code, since one routine serves two kinds of search; without it
  // there is no request to send.
  if (request.header.serviceCode.isEmpty()) return proc_Refuse(response.header, QString::fromUtf8(missingInfo));
  const TDepositSearchParams& p = request.body;
  QString fromDt = p.searchFromDt;
  QString toDt = p.searchToDt;
  // One missing date discards the other too: a given start with an empty end is replaced, not
  // completed, so the range is wholly the caller's or wholly the default.
  if (fromDt.isEmpty() || toDt.isEmpty()) {
    // The clock is read once, so both ends are worked out from the same moment even if 06:00
    // passes meanwhile.
    const QDateTime now = Clock::now();
    // Before 06:00 the previous business day is still running. At 02:30 on 5 March the range is 4
    // March to 5 March; at 09:00 it is 5 March to 6 March. The 6 must agree with
    // Constants::dayStartTime, which supplies the time text.
    const bool dayStarted = now.time().hour() >= 6;
    fromDt = businessDayStart(dayStarted ? now : now.addSecs(-24 * 3600));
    toDt = businessDayStart(dayStarted ? now.addSecs(24 * 3600) : now);
  }
  proc_PostList({depositUnit, "proc_GetRestDepositLogSearch"}, request.header.serviceCode,
                [&](TBody& body) {
                  body.page(p.page, TPage::AsGiven)
                      .size(p.size, TSize::zeroAs(ledgerPageSize))
                      .text("order", p.order)
                      .text("direction", p.direction)
                      .text("searchFromDt", fromDt, TSend::Always)
                      .text("searchToDt", toDt, TSend::Always)
                      .firstOf({TChoice::number("tranCompanyNo", p.tranCompanyNo), TChoice::number("companyNo", p.companyNo),
                                TChoice::number("staffNo", p.staffNo), TChoice::number("shopNo", p.shopNo),
                                TChoice::text("partnerCode", p.partnerCode)})
                      .strings("kindCodes", p.kindCodes)
                      .strings("includeKindCodes", p.includeKindCodes)
                      .strings("excludeKindCodes", p.excludeKindCodes);
                },
                response.header, response.body, proc_GetDepositLog);
}

void proc_SaveDbDepositChangeCallback(const JsonObject& body, TDeposits& deposits) {
  // Without a body the caller's list is left as it was and the cache is not touched.
  if (!body) return;
  func_Guard({depositUnit, "proc_SaveDbDepositChangeCallback"}, [&] {
    proc_ReadArray(body, "deposits", deposits, proc_GetDeposit);
    // The raw array is needed beside the DTOs: a DTO cannot tell a balance sent as 0 from one not
    // sent, and balanceUpdate must know the difference.
    const ApiUtils::JsonArray rows = func_ArrayMember(body, "deposits");
    CacheWriter::TBatch batch;
    // One index serves both lists, so deposits[i] must have been read from element i of the array.
    for (int i = 0; i < deposits.size(); ++i) {
      // An element that yields no statement is skipped here but stays in deposits for the caller.
      if (auto statement = balanceUpdate(deposits[i], CacheWriter::TCarried(rows.objectAt(i))))
        batch.add(std::move(*statement));
    }
    batch.run();
  });
}

void proc_GetDeposit(const JsonObject& object, TDepositDto& target) {
  proc_Read(object, {depositUnit, "proc_GetDeposit"}, [&](TReader& r) {
    r.text("partnerCode", target.partnerCode)
        .integer("companyNo", target.companyNo)
        .integer("staffNo", target.staffNo)
        .integer("shopNo", target.shopNo)
        .amount("totalPrice", target.totalPrice)
        .amount("readyDeliveryPrice", target.readyDeliveryPrice)
        .amount("readyManagePrice", target.readyManagePrice)
        .amount("readyManageTax", target.readyManageTax)
        .amount("readyOutPrice", target.readyOutPrice)
        .amount("readyOutFee", target.readyOutFee)
        .amount("price", target.price)
        .boolean("successYn", target.successYn);
  });
}

void proc_GetDsDeposit(const MemTable& table, TDepositDto& target) {
  func_Guard({depositUnit, "proc_GetDsDeposit"}, [&] {
    using DataUtils::func_FieldAsFloat;
    using DataUtils::func_FieldAsInteger;
    using DataUtils::func_FieldAsString;
    target.partnerCode = func_FieldAsString(table, QStringLiteral("partner_code"));
    target.companyNo = func_FieldAsInteger(table, QStringLiteral("company_no"));
    target.staffNo = func_FieldAsInteger(table, QStringLiteral("staff_no"));
    target.shopNo = func_FieldAsInteger(table, QStringLiteral("shop_no"));
    target.totalPrice = func_FieldAsFloat(table, QStringLiteral("total_price"));
    target.readyDeliveryPrice = func_FieldAsFloat(table, QStringLiteral("ready_delivery_price"));
    target.readyManagePrice = func_FieldAsFloat(table, QStringLiteral("ready_manage_price"));
    target.readyManageTax = func_FieldAsFloat(table, QStringLiteral("ready_manage_tax"));
    target.readyOutPrice = func_FieldAsFloat(table, QStringLiteral("ready_out_price"));
    target.readyOutFee = func_FieldAsFloat(table, QStringLiteral("ready_out_fee"));
    target.price = func_FieldAsFloat(table, QStringLiteral("price"));
    // The table keeps the flag as text, unlike the JSON boolean. Only a capital Y counts as true;
    // an empty text, as from a missing column, gives false.
    target.successYn = func_FieldAsString(table, QStringLiteral("success_yn")) == u"Y";
  });
}

void proc_GetDepositLogs(const JsonObject& object, TDepositLogList& target) {
  func_Guard({depositUnit, "proc_GetDepositLog"}, [&] { proc_ReadArray(object, "deposits", target, proc_GetDepositLog); });
}

// Each line describes both sides of one movement, with the from and to fields mirroring each
// other. createdDt stays the server's text and is not parsed.
void proc_GetDepositLog(const JsonObject& object, TDepositLogDto& target) {
  proc_Read(object, {depositUnit, "proc_GetDepositLog"}, [&](TReader& r) {
    r.integer("no", target.no)
        .text("tranCode", target.tranCode)
        .integer("tranFromCompanyNo", target.tranFromCompanyNo)
        .integer("tranToCompanyNo", target.tranToCompanyNo)
        .text("fromPartnerCode", target.fromPartnerCode)
        .integer("fromCompanyNo", target.fromCompanyNo)
        .integer("fromStaffNo", target.fromStaffNo)
        .integer("fromShopNo", target.fromShopNo)
        .text("fromName", target.fromName)
        .amount("fromPrice", target.fromPrice)
        .amount("fromTotalPrice", target.fromTotalPrice)
        .amount("fromReadyManagePrice", target.fromReadyManagePrice)
        .amount("fromReadyManageTax", target.fromReadyManageTax)
        .amount("fromTotalReadyManagePrice", target.fromTotalReadyManagePrice)
        .amount("fromTotalReadyManageTax", target.fromTotalReadyManageTax)
        .text("toPartnerCode", target.toPartnerCode)
        .integer("toCompanyNo", target.toCompanyNo)
        .integer("toStaffNo", target.toStaffNo)
        .integer("toShopNo", target.toShopNo)
        .text("toName", target.toName)
        .amount("toPrice", target.toPrice)
        .amount("toTotalPrice", target.toTotalPrice)
        .amount("toReadyManagePrice", target.toReadyManagePrice)
        .amount("toReadyManageTax", target.toReadyManageTax)
        .amount("toTotalReadyManagePrice", target.toTotalReadyManagePrice)
        .amount("toTotalReadyManageTax", target.toTotalReadyManageTax)
        .integer("orderNo", target.orderNo)
        .text("memo", target.memo)
        .text("kindCode", target.kindCode)
        .text("createdActorType", target.createdActorType)
        .integer("createdNo", target.createdNo)
        .text("createdDt", target.createdDt);
  });
}

}  // namespace DepositService
