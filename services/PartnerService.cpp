/*
 * Moves partner records between the server's JSON, the record types and rows of the local settings
 * table. Server calls go through proc_Post, which takes a part that fills the request body and a
 * lambda that reads the answer with the readers at the end. Locally a partner is one row under two
 * fixed keys, with its code as the third key. partnerRow writes the numbered value columns and
 * readRow reads them back, so both must keep the same numbering.
 */
#include "services/PartnerService.h"

#include <QStringList>

#include "core/CommonUtils.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "services/BankService.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceFrame.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace PartnerService {

namespace {

constexpr const char* partnerUnit = "PartnerService";

// First two keys of a partner row. Upsert, replace, delete and select share this pair, so after a
// change here rows stored under the old pair are no longer found.
const QString key01 = QString::fromLatin1(LocalSettingKey::kPartner);
const QString key02 = QString::fromLatin1(LocalSettingKey::kPartnerCodes);

// Flags are stored as text; readRow turns them back with the matching func_FlagOf.
QString yn(bool flag) { return LocalSetting::func_YnOf(flag); }
// Amounts are written with 2 as the digit count, and readRow parses them with the same 2; change
// both together.
QString fixed2(double value) { return func_FloatToFixedText(2, value); }

// The stored row of a partner: value_01 to value_21 (value_14 is no field).
CacheWriter::TSettingRow partnerRow(const TPartnerDto& p) {
  // The position in the value list decides the column: name is first and lands in value_01,
  // shareFeePercent is twelfth and lands in value_12. The constant "0.00" fills place 14 so that
  // bankInFeeFreePrice stays in value_15. An entry inserted in the middle would shift the later
  // ones away from the numbers readRow uses, so new values belong at the end.
  return {key01,
          key02,
          p.code,
          {p.name, p.shopKind, yn(p.saleNoUniqueYn), p.regionKind, p.kindCode, p.vanTypeCode, p.feeTypeCode,
           func_ArgOfStringToText(p.fixedPaymentCodes), p.deliveryFeeTotalKind, p.deliveryFeePayKind,
           yn(p.deliveryFeeNetYn), fixed2(p.shareFeePercent), yn(p.orderShareYn), QStringLiteral("0.00"),
           fixed2(p.bankInFeeFreePrice), yn(p.enabledYn), p.vbank.vbankCode, p.vbank.vbankAccountNo,
           p.vbank.vbankAccountOwner, fixed2(p.vbank.minAmount), yn(p.orderAppYn)}};
}

// Gives 22 columns: the partner code and the 21 values. readRow looks columns up by name, so their
// order here does not matter, but a number it reads must be within this range.
QStringList rowColumns() {
  QStringList columns{QStringLiteral("key_03")};
  for (int i = 1; i <= 21; ++i) columns << CacheWriter::func_SettingValueColumn(i);
  return columns;
}

// Base condition of both local reads. It is returned by value, so a caller can add its own filters
// without affecting the other.
CacheWriter::TWhere partnerRows() {
  CacheWriter::TWhere where;
  where.equals(QStringLiteral("key_01"), key01).equals(QStringLiteral("key_02"), key02);
  return where;
}

// One stored row into a record: the code and value_01 to value_20, and
// orderAppYn from value_21 with `withOrderApp`.
void readRow(const MemTable& t, TPartnerDto& p, bool withOrderApp) {
  // Builds the column name with the same function as rowColumns, so number 7 here is the column
  // selected for 7.
  auto v = [&](int number) { return t.asString(CacheWriter::func_SettingValueColumn(number)); };
  auto flag = [&](int number) { return LocalSetting::func_FlagOf(v(number)); };
  auto amount = [&](int number) { return func_TextToDouble(v(number), 2); };
  p.code = t.asString(QStringLiteral("key_03"));
  p.name = v(1);
  p.shopKind = v(2);
  p.saleNoUniqueYn = flag(3);
  p.regionKind = v(4);
  p.kindCode = v(5);
  p.vanTypeCode = v(6);
  p.feeTypeCode = v(7);
  // Reverses func_ArgOfStringToText from partnerRow, which packs the code list into one text
  // column.
  p.fixedPaymentCodes = func_TextToArgOfString(v(8));
  p.deliveryFeeTotalKind = v(9);
  p.deliveryFeePayKind = v(10);
  p.deliveryFeeNetYn = flag(11);
  p.shareFeePercent = amount(12);
  p.orderShareYn = flag(13);
  // The numbers jump from 13 to 15 because value_14 holds the constant filler.
  p.bankInFeeFreePrice = amount(15);
  p.enabledYn = flag(16);
  p.vbank.vbankCode = v(17);
  p.vbank.vbankAccountNo = v(18);
  p.vbank.vbankAccountOwner = v(19);
  p.vbank.minAmount = amount(20);
  // Without the flag p.orderAppYn keeps what the caller had in it, although value_21 is still part
  // of the select.
  if (withOrderApp) p.orderAppYn = flag(21);
}

// Compares names exactly, including case, and ignores the value, so a key that is present with an
// empty value still counts. An object without members gives false.
bool hasMember(const JsonObject& object, const QString& key) {
  for (int i = 0; i < object.count(); ++i)
    if (object.nameAt(i) == key) return true;
  return false;
}

}  // namespace

// The request parameter is unnamed because nothing of it is sent; a default TBody stands where
// other calls pass a lambda.
void proc_GetRestPartnerList(TPartnerListRequest, TPartnerListResponse& response) {
  proc_Post({partnerUnit, "proc_GetRestPartnerList"}, QStringLiteral("PARTNER_LIST_REQUEST"), TBody(), response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "partners", response.body.partners, proc_GetPartner); });
}

void proc_DeleteDbPartnerList() {
  // Deletes by the first two keys alone, so the rows go whatever partner code they carry.
  func_Guard({partnerUnit, "proc_DeleteDbPartnerList"}, [] { CacheWriter::func_Run(CacheWriter::func_DeleteSettings(key01, key02)); });
}

// Rows of partners missing from the list stay in place; proc_ReplaceDbPartnerList is the call that
// swaps the whole list.
void proc_SaveDbPartnerList(const TPartners& partners) {
  func_Guard({partnerUnit, "proc_SaveDbPartnerList"}, [&] {
    CacheWriter::TBatch batch;
    // Statements are collected first and run together after the loop.
    for (const TPartnerDto& p : partners) batch.add(CacheWriter::func_UpsertSetting(partnerRow(p)));
    batch.run();
  });
}

bool proc_ReplaceDbPartnerList(const TPartners& partners) {
  // Starts as false, so the caller gets false unless func_ReplaceSettings is reached and reports
  // success.
  bool stored = false;
  func_Guard({partnerUnit, "proc_SaveDbPartnerList"}, [&] {
    // The rows are built in full before the stored ones are touched.
    QList<CacheWriter::TSettingRow> rows;
    for (const TPartnerDto& p : partners) rows.append(partnerRow(p));
    stored = CacheWriter::func_ReplaceSettings(key01, key02, rows);
  });
  return stored;
}

void proc_GetDbPartnerList(const QString& code, const QString& enabledYn, const QString& orderAppYn,
                           TPartners& partners) {
  func_Guard({partnerUnit, "proc_GetDbPartnerList"}, [&] {
    CacheWriter::TWhere where = partnerRows();
    if (!code.isEmpty()) where.equals(QStringLiteral("key_03"), code);
    if (!enabledYn.isEmpty()) where.equals(CacheWriter::func_SettingValueColumn(16), enabledYn);
    // With orderAppYn "Y" the condition is key_03 equal to the own code or value_21 equal to "Y".
    // The exception covers this filter alone: a given code or enabledYn still applies to the own
    // partner.
    if (!orderAppYn.isEmpty()) {
      CacheWriter::TWhere own, app;
      own.equals(QStringLiteral("key_03"), QString::fromLatin1(ownPartnerCode));
      app.equals(CacheWriter::func_SettingValueColumn(21), orderAppYn);
      where.anyOf({own, app});
    }
    // Sorting by value_01 sorts by name, since partnerRow puts the name there.
    const auto t = DataUtils::func_DbSelect(CacheWriter::func_Select(
        QString::fromLatin1(CacheWriter::settingTable), rowColumns(), where, QStringLiteral("value_01")));
    // Without a result the caller's list keeps its previous content.
    if (!t) return;
    // Rows are gathered in a local list and moved out at the end, so the caller never sees a
    // half-read list. A select that finds no rows does replace the caller's list with an empty
    // one.
    TPartners read;
    read.reserve(t->recordCount());
    for (t->first(); !t->eof(); t->next()) {
      // The record is appended first and filled in place, which avoids copying a finished one into
      // the list.
      read.append(TPartnerDto());
      readRow(*t, read.last(), true);
    }
    partners = std::move(read);
  });
}

void proc_GetDbPartnerDetail(const QString& code, TPartnerDto& partner) {
  if (code.isEmpty()) return;
  func_Guard({partnerUnit, "proc_GetDbPartnerDetail"}, [&] {
    CacheWriter::TWhere where = partnerRows();
    where.equals(QStringLiteral("key_03"), code);
    const auto t = DataUtils::func_DbSelect(
        CacheWriter::func_Select(QString::fromLatin1(CacheWriter::settingTable), rowColumns(), where));
    if (!t) return;
    // Fills the caller's record directly. Fields without a column, such as useFee, and the skipped
    // orderAppYn keep their earlier values, so pass a fresh record if those must be empty.
    for (t->first(); !t->eof(); t->next()) readRow(*t, partner, false);
  });
}

void proc_GetRestPartnerShopSearch(TPartnerShopSearchRequest request, TPartnerShopSearchResponse& response) {
  // Returns before the response is touched, so unlike the shop number checks below it leaves no
  // refusal in the header.
  if (request.header.serviceCode.isEmpty()) return;
  proc_Post({partnerUnit, "proc_GetRestPartnerShopSearch"}, request.header.serviceCode,
            [&](TBody& body) {
              body.text("partnerCode", request.body.partnerCode, TSend::Always)
                  .text("kindCode", request.body.kindCode)
                  .text("name", request.body.name, TSend::Always);
            },
            response.header,
            [&](const JsonObject& body) {
              // An answer without "shops" skips the array reader and leaves response.body.shops as
              // it was.
              if (hasMember(body, QStringLiteral("shops")))
                proc_ReadArray(body, "shops", response.body.shops, proc_GetPartnerShopInfo);
            });
}

void proc_GetRestShopPartnersInfo(TShopPartnersInfoRequest request, TShopPartnersInfoResponse& response) {
  // A shop number of 0 counts as not given: the refusal goes into the response header and no
  // request is sent.
  if (request.body.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_PARTNERS_INFO_RESPONSE"),
                       QStringLiteral("필수 저옵가 없습니다.(매장번호)"));
  proc_Post({partnerUnit, "proc_GetRestShopPartnersInfo"}, QStringLiteral("SHOP_PARTNERS_INFO_REQUEST"),
            [&](TBody& body) { body.integer("shopNo", request.body.shopNo, TSend::Always); }, response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "partners", response.body.partners, proc_GetShopPartner); });
}

void proc_SaveRestShopPartnersEdit(TShopPartnersEditRequest request, TShopPartnersEditResponse& response) {
  if (request.body.shopNo == 0)
    return proc_Refuse(response.header, QStringLiteral("SHOP_PARTNERS_EDIT_RESPONSE"),
                       QStringLiteral("필수정보가 없습니다.(매장번호)"));
  proc_Post({partnerUnit, "proc_GetRestShopPartnersInfo"}, QStringLiteral("SHOP_PARTNERS_EDIT_REQUEST"),
            [&](TBody& body) {
              // Set before the fields are added, so that an empty partner list is still sent; that
              // empty list is how a caller removes the links.
              body.setDefaultSend(TSend::Always);
              body.integer("shopNo", request.body.shopNo)
                  .objects("partners", request.body.partners, [](TBody& link, const TPartnerForm& f) {
                    // A link is sent as its two codes; the number and partner name in the answer
                    // are not part of the form.
                    link.text("partnerCode", f.partnerCode).text("partnerShopCode", f.partnerShopCode);
                  });
            },
            response.header,
            [&](const JsonObject& body) {
              // Both arrays hold the same kind of link and share one reader, but they fill
              // separate lists.
              proc_ReadArray(body, "partners", response.body.partners, proc_GetShopPartner);
              proc_ReadArray(body, "oldPartners", response.body.oldPartners, proc_GetShopPartner);
            });
}

// Reads the server's form of a partner. The interface fields and useFee are filled here but have
// no place in partnerRow, so a partner loaded from the local rows lacks them. A new field that
// must survive locally needs an entry here, in partnerRow and in readRow, and a higher bound in
// rowColumns.
void proc_GetPartner(const JsonObject& object, TPartnerDto& target) {
  proc_Read(object, {partnerUnit, "proc_GetPartner"}, [&](TReader& r) {
    r.text("code", target.code)
        .text("allowIp", target.allowIp)
        .text("allowHeader", target.allowHeader)
        .text("apiUrl", target.apiUrl)
        .text("apiHeader", target.apiHeader)
        .text("name", target.name)
        .text("shopKind", target.shopKind)
        .boolean("saleNoUniqueYn", target.saleNoUniqueYn)
        .text("regionKind", target.regionKind)
        .text("kindCode", target.kindCode)
        .text("vanTypeCode", target.vanTypeCode)
        .text("feeTypeCode", target.feeTypeCode)
        .strings("fixedPaymentCodes", target.fixedPaymentCodes)
        .text("deliveryFeeTotalKind", target.deliveryFeeTotalKind)
        .text("deliveryFeePayKind", target.deliveryFeePayKind)
        .boolean("deliveryFeeNetYn", target.deliveryFeeNetYn)
        .amount("useFee", target.useFee)
        .amount("shareFeePercent", target.shareFeePercent)
        .boolean("orderShareYn", target.orderShareYn)
        .amount("bankInFeeFreePrice", target.bankInFeeFreePrice)
        .boolean("orderAppYn", target.orderAppYn)
        .boolean("enabledYn", target.enabledYn)
        .object("vbank", target.vbank, BankService::proc_GetVbankInfo);
  });
}

// Short form with code and name; ProductService uses it for the partner nested in a product.
void proc_GetPartnerAbbr(const JsonObject& object, TPartnerAbbrDto& target) {
  proc_Read(object, {partnerUnit, "proc_GetPartnerAbbr"},
            [&](TReader& r) { r.text("code", target.code).text("name", target.name); });
}

void proc_GetPartnerShopInfo(const JsonObject& object, TPartnerShopSearchDto& target) {
  proc_Read(object, {partnerUnit, "proc_GetPartnerShopInfo"}, [&](TReader& r) {
    // Registration and phone numbers are read as text, which keeps leading zeros and separators.
    r.text("partnerShopCode", target.partnerShopCode)
        .text("name", target.name)
        .text("bossName", target.bossName)
        .text("registrationNo", target.registrationNo)
        .text("registrationSubNo", target.registrationSubNo)
        .text("telNo", target.telNo)
        .text("address", target.address)
        .text("addressBunji", target.addressBunji)
        .text("addressDetail", target.addressDetail)
        .text("addressStreet", target.addressStreet)
        .text("addressBuilding", target.addressBuilding);
  });
}

// Works on a reader that is already open, so another record's reader can take in these keys
// without a proc_Read of its own.
void proc_ReadShopPartner(TReader& r, TShopPartnerDto& target) {
  r.integer("no", target.no)
      .text("partnerCode", target.partnerCode)
      .text("partnerName", target.partnerName)
      .text("partnerShopCode", target.partnerShopCode);
}

// Opens the reader with its own name pair and leaves the keys to proc_ReadShopPartner, so a link
// key is changed in one place.
void proc_GetShopPartner(const JsonObject& object, TShopPartnerDto& target) {
  proc_Read(object, {partnerUnit, "proc_GetShopPartner"}, [&](TReader& r) { proc_ReadShopPartner(r, target); });
}

}  // namespace PartnerService
