// The shop rows of the local cache (t_shop): the detail and list writes from
// one column table, the connected flag, the order and message blocks, the
// local search and the short lookup.

#include <stdexcept>

#include "core/CommonUtils.h"
#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/ServiceFrameRoutine.h"
#include "services/ShopService.h"

using namespace CacheWriter;
using namespace ServiceFrame;

namespace ShopService {

namespace {

constexpr const char* shopCacheUnit = "ShopService";
const QString shopTable = QStringLiteral("t_shop");

// The columns of t_shop, the body member each is read from and their
// fields, for the shop detail and for a search item alike: the shop's
// declared members (all but the contact name, which no write takes) and the
// card owner's id from the setting's options.
template <class T>
const TColumnMap<T>& shopColumns() {
  // Built once per record type, on first use, so the detail and the search item each get their own
  // map from the same declared list. The owner id is appended by hand because it sits inside the
  // option pairs and has no field of its own.
  static const TColumnMap<T> map =
      func_DeclaredMap(func_ShopMembers<T>()) +
      TColumnMap<T>{{"option_values_owner_id", "setting.optionValues.ownerId",
                     [](const T& s) { return func_GetOptionValue(s.setting.optionValues, QStringLiteral("ownerId")); }}};
  return map;
}

// The list writes leave out what a search item's settings do not carry.
const QStringList detailOnlyColumns{QStringLiteral("tax_yn"), QStringLiteral("distance_kind")};

const TColumnMap<TShopDetailDto>& detailColumns() { return shopColumns<TShopDetailDto>(); }
const TColumnMap<TShopSearchDto>& listColumns() {
  // Derived from the full table instead of being listed again, so a column added to the declared
  // members reaches the list writes too, unless it is named in detailOnlyColumns.
  static const TColumnMap<TShopSearchDto> map = shopColumns<TShopSearchDto>().without(detailOnlyColumns);
  return map;
}

// A full row is written only for a shop whose company and quarter are known.
bool writable(const TShopSummaryDto& s) { return s.company.no != 0 && s.company.quarter.no != 0 && s.no != 0; }

// Widens 32-bit and 64-bit keys alike to one integer variant, so both are bound with the same
// type.
QVariant number(qint64 no) { return static_cast<qlonglong>(no); }

// One cached row back into a search item (the columns the list writes fill).
void readRow(const MemTable& t, TShopSearchDto& s) {
  using DataUtils::func_FieldAsFloat;
  using DataUtils::func_FieldAsInteger;
  // These helpers read the row the table currently stands on, so the caller must have moved it to
  // a valid row first.
  const auto text = [&](const char* column) { return DataUtils::func_FieldAsString(t, QString::fromLatin1(column)); };
  const auto integer = [&](const char* column) {
    // Narrowed to 32 bits; a field that needs the full width must call func_FieldAsInteger
    // directly, as group.no does below.
    return static_cast<qint32>(func_FieldAsInteger(t, QString::fromLatin1(column)));
  };
  const auto amount = [&](const char* column) { return func_FieldAsFloat(t, QString::fromLatin1(column)); };
  // Only an exact "Y" is true; "N", an empty text and a lower-case "y" all read as false.
  const auto yes = [&](const char* column) { return text(column) == QLatin1String("Y"); };
  // Unlike the writes, the way back is spelled out by hand and not driven by the column map, so a
  // column added to the map needs its own line here. Fields without a line keep what the record
  // passed in already held.
  s.no = integer("no");
  s.company.quarter.no = integer("quarter_no");
  s.company.quarter.name = text("quarter_name");
  s.company.branch.no = integer("branch_no");
  s.company.branch.name = text("branch_name");
  s.company.no = integer("company_no");
  s.company.name = text("company_name");
  s.id = text("id");
  s.bossName = text("boss_name");
  s.name = text("name");
  s.businessName = text("business_name");
  s.statusCode = text("status_code");
  s.registrationNo = text("registration_no");
  s.registrationSubNo = text("registration_sub_no");
  s.telNo = text("tel_no");
  s.cellNo = text("cell_no");
  s.contactTelNo = text("contact_tel_no");
  s.businessType = text("business_type");
  s.businessClass = text("business_class");
  s.email = text("email");
  s.address = text("address");
  s.addressBunji = text("address_bunji");
  s.addressDetail = text("address_detail");
  s.addressStreet = text("address_street");
  s.addressBuilding = text("address_building");
  s.deposit.totalPrice = amount("total_price");
  s.setting.manageFeeDate = integer("manage_fee_date");
  s.setting.orderBlockYn = yes("order_block_yn");
  s.setting.messageBlockYn = yes("message_block_yn");
  s.lng = amount("lng");
  s.lat = amount("lat");
  s.vanSStoreCode = text("van_s_store_code");
  s.vanKStoreCode = text("van_k_store_code");
  s.vanIStoreCode = text("van_i_store_code");
  s.vanCStoreCode = text("van_c_store_code");
  s.vanNStoreCode = text("van_n_store_code");
  // Replaces the whole option list with a single pair, which is present even when the column is
  // empty. The other options are not cached, so a shop read from here must not be taken as holding
  // its full options.
  s.setting.optionValues = {{QStringLiteral("ownerId"), text("option_values_owner_id")}};
  s.setting.manageTypeCode = text("manage_type_code");
  s.setting.manageBaseFee = amount("manage_base_fee");
  s.setting.manageDayFee = amount("manage_day_fee");
  s.setting.contractDate = text("contract_date");
  s.setting.distance.no = integer("distance_no");
  s.setting.distance.name = text("distance_name");
  s.setting.manageAcc.no = integer("manage_acc_no");
  s.setting.manageAcc.name = text("manage_acc_name");
  s.setting.manageCall.no = integer("manage_call_no");
  s.setting.manageCall.name = text("manage_call_name");
  s.setting.memo = text("setting_memo");
  s.group.no = func_FieldAsInteger(t, QStringLiteral("group_no"));
  s.group.name = text("group_name");
  s.orderGroup.no = integer("order_group_no");
  s.orderGroup.name = text("order_group_name");
  s.data.dayOrderCount = integer("day_order_count");
  s.data.dayCompleteCount = integer("day_complete_count");
  s.data.monthOrderCount = integer("month_order_count");
  s.data.monthCompleteCount = integer("month_complete_count");
  s.connectedYn = yes("connected_yn");
  s.createdDt = text("created_dt");
  s.modifiedDt = text("modified_dt");
}

}  // namespace

QStringList func_DbDetailColumns() { return detailColumns().columns(); }
QStringList func_DbListColumns() { return listColumns().columns(); }

bool proc_SaveDbDetail(const TShopDetailDto& shop) {
  // False here means skipped, not failed: the test stands outside the guard and no error is
  // reported.
  if (!writable(shop)) return false;
  bool stored = false;
  // The result is set inside the guarded body, so a write that throws leaves it false.
  func_Guard({shopCacheUnit, "proc_SaveDbDetail"},
             [&] { stored = func_Run(func_InsertOrReplace(shopTable, detailColumns().row(shop))); });
  return stored;
}

bool proc_SaveDbDetail(const TShopDetailDto& shop, const TCarried& carried) {
  // The test holds for pushes too: a record without its company, quarter or shop number stores
  // nothing, even when the shop already has a row.
  if (!writable(shop)) return false;
  bool stored = false;
  func_Guard({shopCacheUnit, "proc_SaveDbDetail"}, [&] {
    // The whole row serves a new shop; for a present one the carried list limits the update. A
    // push with just the name changes that column and leaves the address alone, where writing the
    // whole record would overwrite it with a field the push never filled.
    stored = func_Run(func_Upsert(shopTable, detailColumns().row(shop), QStringLiteral("no"), detailColumns().carried(carried)));
  });
  return stored;
}

bool proc_SaveDbShopSearchItem(const TShopSearchDto& shop) {
  if (!writable(shop)) return false;
  bool stored = false;
  func_Guard({shopCacheUnit, "proc_SaveDbShopSearch"},
             [&] { stored = func_Run(func_InsertOrReplace(shopTable, listColumns().row(shop))); });
  return stored;
}

namespace {

// Takes the batch by value so that a caller can put statements ahead of the inserts, as the
// replace does with its delete.
bool saveList(TBatch batch, const TShopSearchs& shops) {
  bool stored = false;
  func_Guard({shopCacheUnit, "proc_SaveDbShopSearch"}, [&] {
    for (const TShopSearchDto& shop : shops) batch.add(func_InsertOrReplace(shopTable, listColumns().row(shop)));
    // Until this call the statements are merely collected, so an exception while the rows are
    // being built leaves the cache as it was.
    stored = batch.run();
  });
  return stored;
}

}  // namespace

bool proc_SaveDbShopSearch(const TShopSearchs& shops) {
  // Nothing to write counts as success, so true does not prove that a statement ran.
  if (shops.isEmpty()) return true;
  return saveList(TBatch(), shops);
}

bool proc_ReplaceDbShopSearch(const QString& column, qint32 value, const TShopSearchs& shops) {
  TBatch batch;
  // There is no early return for an empty list: the batch is then the delete alone, and the scope
  // ends up empty. With column "company_no" and value 12, the shops of company 12 go, while rows
  // whose no is 0 or below stay.
  batch.add(func_Delete(shopTable, TWhere().greater(QStringLiteral("no"), number(0)).equals(column, number(value))));
  return saveList(std::move(batch), shops);
}

void proc_SaveDbShopConnectedYn(const TShopAbbrDto& shop) {
  if (shop.no == 0) return;
  func_Guard({shopCacheUnit, "proc_SaveDbShopConnectedYn", TErrorPolicy::Silent}, [&] {
    // An update, so a shop that is not cached gains no row. A connectedCount of 3 gives true,
    // stored as "Y"; 0 gives false, stored as "N".
    func_Run(func_Update(shopTable, TRow().set(QStringLiteral("connected_yn"), shop.connectedCount > 0),
                         TWhere().equals(QStringLiteral("no"), number(shop.no))));
  });
}

TDbStatement func_DbShopStatusUpdate(qint32 shopNo, const QString& orderBlockYn, const QString& messageBlockYn) {
  // Built but not run; the caller adds it to its own batch. The flags are passed on as text
  // without a check, so they must already be "Y" or "N".
  return func_Update(shopTable,
                     TRow().set(QStringLiteral("order_block_yn"), orderBlockYn)
                         .set(QStringLiteral("message_block_yn"), messageBlockYn),
                     TWhere().equals(QStringLiteral("no"), number(shopNo)));
}

void proc_GetDbShopSearch(const TShopLocalSearchDto& criteria, TShopSearchs& shops) {
  // Cleared before the guarded part, so a failed select leaves an empty list and not the results
  // of an earlier search.
  shops.clear();
  func_Guard({shopCacheUnit, "proc_GetDbShopSearch", TErrorPolicy::Silent}, [&] {
    TWhere where;
    where.greater(QStringLiteral("no"), number(0));
    // A criterion left empty or at 0 adds no condition; with none set, the search returns every
    // cached shop whose no is above 0.
    if (!criteria.name.isEmpty()) where.equals(QStringLiteral("name"), criteria.name);
    if (criteria.no > 0) where.equals(QStringLiteral("no"), number(criteria.no));
    if (criteria.companyNo > 0) where.equals(QStringLiteral("company_no"), number(criteria.companyNo));
    // An empty list means no restriction, not "match nothing", so it must not reach the
    // in-condition.
    if (!criteria.statusCodes.isEmpty()) where.in(QStringLiteral("status_code"), criteria.statusCodes);
    if (!criteria.groupNos.isEmpty()) where.in(QStringLiteral("group_no"), criteria.groupNos);
    if (!criteria.orderGroupNos.isEmpty()) where.in(QStringLiteral("order_group_no"), criteria.orderGroupNos);
    if (!criteria.connectedYn.isEmpty()) where.equals(QStringLiteral("connected_yn"), criteria.connectedYn);
    // No columns are named because readRow looks up nearly the whole row by column name.
    const auto t = DataUtils::func_DbSelect(func_Select(shopTable, {}, where, QStringLiteral("name")));
    if (!t) throw std::runtime_error("the shops could not be read");
    for (t->first(); !t->eof(); t->next()) {
      // A fresh record per row, so nothing carries over from the shop before.
      TShopSearchDto shop;
      readRow(*t, shop);
      shops.append(std::move(shop));
    }
  });
}

void proc_GetDbShopAbbr(qint64 shopNo, TShopAbbrDto& shop) {
  if (shopNo == 0) return;
  func_Guard({shopCacheUnit, "proc_GetDbShopAbbr"}, [&] {
    const auto t = DataUtils::func_DbSelect(func_Select(shopTable, {QStringLiteral("no"), QStringLiteral("name")},
                                                        TWhere().equals(QStringLiteral("no"), number(shopNo))));
    if (!t) throw std::runtime_error("the shop could not be read");
    t->first();
    // Leaves just the guarded body: a shop that is not cached is no error, and the caller's record
    // stays untouched.
    if (t->eof()) return;
    shop.no = DataUtils::func_FieldAsInteger(*t, QStringLiteral("no"));
    shop.name = DataUtils::func_FieldAsString(*t, QStringLiteral("name"));
  });
}

}  // namespace ShopService
