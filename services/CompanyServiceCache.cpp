// The company cache: t_company rows written from company records, summaries,
// deposits, settings and share settings; the share lists, the remembered
// company selection, the order-group purge and the readers of company columns
// in other tables' rows.
#include <memory>
#include <stdexcept>

#include "core/CipherUtils.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "localdb/DataUtils.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"
#include "services/DepositService.h"
#include "services/ServiceFrameRoutine.h"

using namespace CacheWriter;
using namespace ServiceFrame;

namespace {

constexpr const char* companyUnit = "CompanyService";
constexpr const char* settingUnit = "CompanySettingService";

const QString companyTable = QStringLiteral("t_company");

using C = TCompanySummaryDto;
using S = TCompanySettingDto;
using D = TCompanySettingDetailDto;

// The setting columns the detail, the setting and the share-setting writers
// all write (the share companies' names are never written).
template <class T>
const TColumnMap<T>& settingMap() {
  // Built on the first call and kept for the life of the program, once per record type: T = S and
  // T = D name the same columns but read them from the fields of different records, so they cannot
  // share one map.
  static const TColumnMap<T> map = func_DeclaredMap(func_CompanySettingMembers<T>());
  return map;
}

// The summary save's columns: every column of the company's own but the
// owner's name.
const TColumnMap<C>& summaryMap() {
  // A function rather than a plain constant, so the map is built when first asked for;
  // companyMap() relies on this to derive its own map from a finished one.
  static const TColumnMap<C> map = func_DeclaredMap(func_CompanyMembers<C>());
  return map;
}

// The child levels and the tax link time, which the detail save clears.
const QStringList summaryOnly{"child1_no", "child1_name", "child2_no", "child2_name", "child3_no",
                              "child3_name", "child4_no", "child4_name", "tax_link_dt"};

const TColumnMap<C>& companyMap() {
  // Leaving these columns out is what clears them: the detail save replaces the whole row, so a
  // column its statement does not name loses its old value instead of keeping it.
  static const TColumnMap<C> map = summaryMap().without(summaryOnly);
  return map;
}

// A share company's row: its number and levels (numbers only), who it is,
// then the setting columns.
const TColumnMap<D>& shareSettingMap() {
  // The keys come first because this row is written by insert-or-replace and must carry its own
  // `no`; settingMap alone would give a row without a number.
  static const TColumnMap<D> map = func_DeclaredMap(func_CompanyShareKeys()) + settingMap<D>();
  return map;
}

// Appends both lists in step, so a value keeps the same index as its column. Nothing looks for
// repeats: a column named in both rows would stand twice in the statement, so the two maps joined
// here must not overlap.
TRow joined(TRow row, const TRow& more) {
  row.columns += more.columns;
  row.values += more.values;
  return row;
}

// Runs a select and stands on its first row. A missing table is an error and throws, which ends
// the caller's guarded body before anything is copied out; a select without matches is no error
// and comes back with eof() true, so callers test that before reading.
std::unique_ptr<MemTable> selected(const TDbStatement& statement) {
  auto table = DataUtils::func_DbSelect(statement);
  if (!table) throw std::runtime_error("the company cache could not be read");
  table->first();
  return table;
}

// Callers that read a whole record give no column list, while those after one or two values name
// them. The number may be unknown to the cache, so the result can be empty.
std::unique_ptr<MemTable> companyRow(qint32 no, const QStringList& columns = {}) {
  return selected(func_Select(companyTable, columns, TWhere().equals(QStringLiteral("no"), no)));
}

// What the detail read leaves out of the company's own columns: the levels'
// names, the deposit, the tax and row times; the child levels go into the
// detail's level records and the points are read as texts of ten decimals.
const QStringList detailLeftOut = summaryOnly + QStringList{"quarter_name",
                                                            "branch_name",
                                                            "lng",
                                                            "lat",
                                                            "center_lng",
                                                            "center_lat",
                                                            "total_price",
                                                            "registration_verification_dt",
                                                            "tax_cert_expire_dt",
                                                            "created_dt",
                                                            "modified_dt"};
// The setting read takes the company's number and levels, not its children.
const QStringList settingKeysLeftOut{"child1_no", "child2_no", "child3_no", "child4_no"};

// The `no` of every row the condition selects.
TArgOfInteger companyNos(const TWhere& where, const QString& orderBy = QString()) {
  // Without `orderBy` the numbers come in whatever order the database gives them, and
  // shareCompanyNos is the caller that asks for sorting. The callers put at least one condition
  // into `where`; an empty one would not narrow the table at all.
  const auto table = selected(func_Select(companyTable, {QStringLiteral("no")}, where, orderBy));
  TArgOfInteger nos;
  nos.reserve(table->recordCount());
  for (; !table->eof(); table->next()) nos.append(static_cast<qint32>(table->asInteger(QStringLiteral("no"))));
  return nos;
}

QString textOf(const MemTable& t, const char* column) { return t.asString(QString::fromLatin1(column)); }
qint32 intOf(const MemTable& t, const char* column) {
  return static_cast<qint32>(t.asInteger(QString::fromLatin1(column)));
}
// A coordinate read as text with 10 decimals.
double pointOf(const MemTable& t, const char* column) {
  return static_cast<double>(func_TextToFloat(textOf(t, column), 10));
}

// The five address and the five centre texts of a row.
void readAddressTexts(const MemTable& t, C& c) {
  c.address = textOf(t, "address");
  c.addressBunji = textOf(t, "address_bunji");
  c.addressDetail = textOf(t, "address_detail");
  c.addressStreet = textOf(t, "address_street");
  c.addressBuilding = textOf(t, "address_building");
  c.centerAddress = textOf(t, "center_address");
  c.centerAddressBunji = textOf(t, "center_address_bunji");
  c.centerAddressDetail = textOf(t, "center_address_detail");
  c.centerAddressStreet = textOf(t, "center_address_street");
  c.centerAddressBuilding = textOf(t, "center_address_building");
}

// A cached value into a declared member's field: an option member sets the
// value of its option, the share companies are read from a JSON array of
// {no, name} (none when it is no array).
template <class V>
void cellInto(const TDbValue& v, const char*, V& target) {
  // The general case. The member's name is not needed here but stays in the signature so that
  // readMembers can call the overloads alike; for option lists and share companies the two
  // non-template overloads below are the better match and win.
  proc_CellInto(v, target);
}
void cellInto(const TDbValue& v, const char* member, TOptionValues& options) {
  // The member's own name is the option's key, so many declared members can fill one list. The
  // cached text replaces whatever the pair held: "anyShareOrderYn" starts as "N" in readSetting, a
  // cached "Y" turns that pair into "Y" in its old place, and the list does not grow.
  const QString key = QString::fromLatin1(member);
  for (TKeyValue& option : options)
    if (option.key == key) {
      option.value = v.asString();
      return;
    }
  // A declared option that has no prepared pair goes to the end, so its cached value is not lost.
  options.append({key, v.asString()});
}
void cellInto(const TDbValue& v, const char*, TCompanyAbbrs& companies) {
  // Cleared before the text is parsed, so an unreadable list leaves no companies from an earlier
  // read behind.
  companies.clear();
  const ApiUtils::JsonArray array = ApiUtils::jParse(v.asString()).toArray();
  if (!array) return;
  // The record is appended first and then filled through the returned reference, which is used up
  // before the next append can move the list's storage. The list ends with one record per array
  // element.
  for (int i = 0; i < array.count(); ++i) CompanyService::proc_GetCompanyAbbr(array.objectAt(i), companies.emplace_back());
}

// The declared members of a cached row into a record, the columns of
// `leftOut` apart.
template <class T>
void readMembers(const MemTable& t, std::span<const TCompanyMemberDecl<T>> members, T& record,
                 const QStringList& leftOut = {}) {
  // The declarations drive the read: the member's name gives the column, and visiting the variant
  // gives the typed field, whose type then picks the cellInto overload. A new member needs a
  // declaration here, not another line of code.
  for (const TCompanyMemberDecl<T>& m : members) {
    const QString column = QString::fromLatin1(func_MemberColumn(m.member));
    // Compared by column name, so the lists passed as `leftOut` hold names such as "center_lng"
    // and not the members' names.
    if (leftOut.contains(column)) continue;
    std::visit([&](auto field) { cellInto(t.value(column), m.member, func_MemberRef(record, field)); }, m.field);
  }
}

// The settings both the detail and the setting read take from the row; the
// eleven option pairs in their fixed order, the cached ones from the row.
void readSetting(const MemTable& t, S& s) {
  const auto pair = [](const char* key, const char* value) {
    return TKeyValue{QString::fromLatin1(key), QString::fromLatin1(value)};
  };
  // Must be set before readMembers runs. The cached values look their pairs up by key; assigning
  // this list afterwards would wipe them, and starting from an empty list would put the pairs in
  // declaration order and lose the defaults.
  s.optionValues = {pair("shopCompleteTimeShowYn", "N"), pair("orderOtherDeliverViewYn", "N"),
                    pair("deliverEditAddressYn", "N"),   pair("orderDeliverShareSortYn", "N"),
                    pair("anyShareOrderYn", "N"),        pair("deliverShareViewYn", ""),
                    pair("orderShareViewYn", ""),        pair("orderShareRoleYn", ""),
                    pair("orderAssignCode", "DDO"),      pair("orderGroupsShareYn", "N"),
                    pair("companyDispatchDeliverConfirmYn", "")};
  readMembers(t, func_CompanySettingMembers<S>(), s);
}

// Whether the row of `owner` lists `listed` as a whole item of its share list.
bool listsCompany(qint32 owner, qint32 listed) {
  // Asks for the owner's row under both conditions and tests whether it came back. With "112,120"
  // stored, 12 is not found, since an item must match in full. An owner without a row and an owner
  // that does not list the company both give false.
  return !companyNos(TWhere()
                         .equals(QStringLiteral("no"), owner)
                         .commaItem(QStringLiteral("share_company_nos"), QString::number(listed)))
              .isEmpty();
}

// The flag a share partner must have on: none, riders shown, orders shown.
enum class TShownToPartners { Any, Riders, Orders };

TArgOfInteger shareCompanyNos(qint32 companyNo, const TArgOfInteger& candidates, TShownToPartners shown) {
  // Looks from the partner's side: it finds the candidates whose own share list names companyNo,
  // not the companies that companyNo lists. For company 3 and candidates 5 and 7, with "3,9"
  // stored for 5 and "13" for 7, the result is 5 alone.
  TWhere where;
  where.in(QStringLiteral("no"), candidates).commaItem(QStringLiteral("share_company_nos"), QString::number(companyNo));
  // The flag tested is the one in the partner's row, added to the two conditions above. Any adds
  // nothing, so partners come back whatever their flags say.
  if (shown == TShownToPartners::Riders) where.equals(QStringLiteral("deliver_share_view_yn"), QStringLiteral("Y"));
  if (shown == TShownToPartners::Orders) where.equals(QStringLiteral("order_share_view_yn"), QStringLiteral("Y"));
  return companyNos(where, QStringLiteral("no"));
}

// A share list as stored: comma text, or a JSON array text.
TArgOfInteger shareNosOf(const QString& text) {
  // The first character after trimming decides: " [3,5]" goes to the JSON reader and "3,5" to the
  // comma reader. Everything that does not open with a bracket, an empty text included, takes the
  // comma path.
  const QString trimmed = text.trimmed();
  if (!trimmed.startsWith(u'[')) return func_TextToArgOfInteger(trimmed);
  TArgOfInteger nos;
  proc_JsonArrayToArgOfInteger(trimmed, nos);
  return nos;
}

// The spelling is part of the stored key. The save and the read share this constant, and a changed
// spelling would leave the selections already stored unfound.
const QString selectedKey01 = QStringLiteral("compaySelected");
const QString selectedKey02 = QStringLiteral("manager");
// A function because the number belongs to whoever is logged in at the time of the call, which
// gives each staff member a selection of their own. loginStaff must be set before either the save
// or the read is called.
QString selectedKey03() { return QString::number(loginStaff->no); }

// A column of another table's row by prefix: "company" and "no" give
// "company_no".
QString prefixed(const QString& prefix, const char* column) {
  return prefix + u'_' + QLatin1String(column);
}

// Takes two fields instead of a record because the callers fill different record types. It also
// serves the cache's own child columns, which follow the same naming.
void readDsAbbr(const MemTable& t, const QString& prefix, qint32& no, QString& name) {
  no = DataUtils::func_FieldAsInteger(t, prefixed(prefix, "no"));
  name = DataUtils::func_FieldAsString(t, prefixed(prefix, "name"));
}

// The unprefixed business columns of a row, the address texts apart.
void readDsBusiness(const MemTable& t, TBaseBusinessDto& b) {
  using DataUtils::func_FieldAsFloat;
  using DataUtils::func_FieldAsString;
  const auto text = [&](const char* column) { return func_FieldAsString(t, QString::fromLatin1(column)); };
  // The telephone, mobile and bank account numbers go through func_EncryptDecrypt in its "D" mode,
  // unlike the plain texts beside them. Reading one of them with `text` would hand out the column
  // as it is stored.
  const auto personal = [&](const char* column) { return func_EncryptDecrypt(text(column), QStringLiteral("D")); };
  const auto digits = [&](const char* column) { return func_IntegerText(text(column), QString()); };
  b.businessName = text("business_name");
  b.businessType = text("business_type");
  b.businessClass = text("business_class");
  b.contactName = text("contact_name");
  b.bossName = text("boss_name");
  b.email = text("email");
  b.telNo = personal("tel_no");
  b.cellNo = personal("cell_no");
  b.registrationNo = digits("registration_no");
  b.registrationSubNo = digits("registration_sub_no");
  b.bankCode = text("bank_code");
  b.bankAccountNo = personal("bank_account_no");
  b.bankAccountOwner = text("bank_account_owner");
  b.vanSStoreCode = text("van_s_store_code");
  b.vanKStoreCode = text("van_k_store_code");
  b.vanIStoreCode = text("van_i_store_code");
  b.vanCStoreCode = text("van_c_store_code");
  b.vanNStoreCode = text("van_n_store_code");
  b.lng = func_FieldAsFloat(t, QStringLiteral("lng"));
  b.lat = func_FieldAsFloat(t, QStringLiteral("lat"));
  b.createdDt = text("created_dt");
  b.modifiedDt = text("modified_dt");
}

// The row's own company columns.
void readDsOwnSummary(const MemTable& t, C& c) {
  using DataUtils::func_FieldAsFloat;
  using DataUtils::func_FieldAsInteger;
  using DataUtils::func_FieldAsString;
  const auto text = [&](const char* column) { return func_FieldAsString(t, QString::fromLatin1(column)); };
  c.no = func_FieldAsInteger(t, QStringLiteral("no"));
  c.kindCode = text("kind_code");
  c.statusCode = text("status_code");
  c.name = text("name");
  readDsBusiness(t, c);
  readAddressTexts(t, c);
  c.centerLng = func_FieldAsFloat(t, QStringLiteral("center_lng"));
  c.centerLat = func_FieldAsFloat(t, QStringLiteral("center_lat"));
  // Has nothing but the record to work from, so it comes after the address texts and both centre
  // coordinates have been read.
  CompanyService::proc_SetCompanyCentre(c);
  c.quarterTaxYn = func_YNToBool(text("quarter_tax_yn"));
  c.branchImageYn = func_YNToBool(text("branch_image_yn"));
  c.registrationVerificationDt = text("registration_verification_dt");
  c.taxLinkDt = text("tax_link_dt");
  c.taxCertExpireDt = text("tax_cert_expire_dt");
  c.connectedYn = func_YNToBool(text("connected_yn"));
}

}  // namespace

namespace CompanyService {

// ---------------------------------------------------------------------------
// Writers

bool proc_SaveDbCompanyDetail(const TCompanyDetailDto& company) {
  // Stays false unless the guarded body reaches the assignment, so a write that breaks off is
  // reported like one that failed. The other guarded writers use the same pattern.
  bool stored = false;
  func_Guard({companyUnit, "proc_SaveDbCompanyDetail"}, [&] {
    // The company's columns and those of its nested setting go out as one row in one statement, so
    // the cache does not hold a new company beside old settings.
    stored = func_Run(func_InsertOrReplace(companyTable, joined(companyMap().row(company), settingMap<S>().row(company.setting))));
  });
  return stored;
}

bool proc_SaveDbCompanySummary(const TCompanySummaryDto& company) {
  bool stored = false;
  func_Guard({companyUnit, "proc_SaveDbCompanySummary"}, [&] {
    // Looks first and then chooses between update and insert, because a replace would drop the
    // setting columns, which a summary does not carry. The update leaves `no` out of the values
    // since it is already the condition.
    const auto existing = companyRow(company.no, {QStringLiteral("no")});
    // A row counts as present when its number is at least 1; a summary numbered 0 or below
    // therefore takes the insert path.
    const bool present = !existing->eof() && existing->asInteger(QStringLiteral("no")) >= 1;
    if (present)
      stored = func_Run(func_Update(companyTable, summaryMap().row(company).without({QStringLiteral("no")}),
                                    TWhere().equals(QStringLiteral("no"), company.no)));
    else
      stored = func_Run(func_Insert(companyTable, summaryMap().row(company)));
  });
  return stored;
}

bool proc_SaveDbCompanyDeposit(const TDepositDto& deposit) {
  // Has its own catch in place of func_Guard: the exception's text is logged and false returned.
  // Only total_price is touched, and a company without a row gets none from this update.
  try {
    return func_Run(func_Update(companyTable, TRow().set(QStringLiteral("total_price"), deposit.totalPrice),
                                TWhere().equals(QStringLiteral("no"), deposit.companyNo)));
  } catch (const std::exception& error) {
    proc_DebugLog(func_ExceptionText(error));
  }
  return false;
}

bool proc_DeleteDbCompany(qint32 quarterNo, qint32 branchNo, qint32 no) {
  bool stored = false;
  func_Guard({companyUnit, "proc_DeleteDbCompany"}, [&] {
    // The conditions add up, and a number of 0 or less sets none. (4, 0, 0) removes all of quarter
    // 4, while (4, 0, 12) removes company 12 only if its row belongs to quarter 4.
    TWhere where;
    if (quarterNo > 0) where.equals(QStringLiteral("quarter_no"), quarterNo);
    if (branchNo > 0) where.equals(QStringLiteral("branch_no"), branchNo);
    if (no > 0) where.equals(QStringLiteral("no"), no);
    // Three unset numbers would make a delete without a condition, which empties the table; the
    // call ends here with false instead.
    if (where.isEmpty()) return;
    stored = func_Run(func_Delete(companyTable, where));
  });
  return stored;
}

bool proc_SaveDbCompanySelected(const TArgOfInteger& companyNos) {
  bool stored = false;
  func_Guard({companyUnit, "proc_SaveDbCompanySelected", TErrorPolicy::Silent}, [&] {
    // The numbers are kept as one text in the first value of the setting row, under the same three
    // keys proc_GetDbCompanySelected asks for. Both sides have to change together.
    stored = func_SaveSetting({selectedKey01, selectedKey02, selectedKey03(), {func_ArgOfIntegerToText(companyNos)}});
  });
  return stored;
}

bool proc_DeleteDbOrderGroupList() {
  bool stored = false;
  func_Guard({companyUnit, "proc_DeleteDbOrderGroupList"}, [&] {
    // For a login company of another kind nothing is deleted and the result is false, so false
    // does not by itself mean that the database failed.
    const QString kind = loginStaff->company.kindCode;
    if (kind != u"H" && kind != u"Q") return;
    // Matches on key_02 alone, so the order-group rows of all staff go, whatever their other keys
    // are.
    stored = TBatch().add(func_Delete(QString::fromLatin1(settingTable),
                                      TWhere().equals(QStringLiteral("key_02"), QStringLiteral("orderGroup"))))
                 .run();
  });
  return stored;
}

// ---------------------------------------------------------------------------
// Readers

void proc_GetDbCompanyDetail(qint32 companyNo, TCompanyDetailDto& target) {
  // Number 0 leaves the target as it was. For other numbers it is emptied before the read, so an
  // unknown company or a failed read yields an empty record and not the previous company's data.
  if (companyNo == 0) return;
  target = TCompanyDetailDto();
  func_Guard({companyUnit, "proc_GetDbCompanyDetail"}, [&] {
    const auto row = companyRow(companyNo);
    if (row->eof()) return;
    const MemTable& t = *row;
    // Filled apart and moved over at the very end, so an exception halfway cannot leave the caller
    // with half a company.
    TCompanyDetailDto d;
    readMembers(t, func_CompanyMembers<TCompanyDetailDto>(), d, detailLeftOut);
    // The order of the pointers must match the column names built below: index 0 gives "child1"
    // and so reads child1_no and child1_name into childInfo1. readMembers has skipped these
    // columns through detailLeftOut.
    TCompanyAbbrExDto* children[] = {&d.childInfo1, &d.childInfo2, &d.childInfo3, &d.childInfo4};
    for (int i = 0; i < 4; ++i) {
      const QString level = QStringLiteral("child%1").arg(i + 1);
      readDsAbbr(t, level, children[i]->no, children[i]->name);
    }
    d.lng = pointOf(t, "lng");
    d.lat = pointOf(t, "lat");
    d.centerLng = pointOf(t, "center_lng");
    d.centerLat = pointOf(t, "center_lat");
    // Needs the centre coordinates just set, so it cannot move above them.
    proc_SetCompanyCentre(d);
    readSetting(t, d.setting);
    target = std::move(d);
  });
}

void proc_GetDbCompanyAbbr(qint32 companyNo, TCompanyAbbrDto& target) {
  // Unlike the detail read, this one does not empty the target: an unknown company leaves the
  // number and name the caller put there.
  if (companyNo == 0) return;
  func_Guard({companyUnit, "proc_GetDbCompanyAbbr"}, [&] {
    const auto row = companyRow(companyNo, {QStringLiteral("no"), QStringLiteral("name")});
    if (row->eof()) return;
    target.no = intOf(*row, "no");
    target.name = textOf(*row, "name");
  });
}

void proc_GetDbCompanyNos(qint32 quarterNo, qint32 branchNo, TArgOfInteger& target) {
  func_Guard({companyUnit, "proc_GetDbCompanyNos"}, [&] {
    // A quarter takes precedence: with both numbers above 0 the branch is ignored. With neither,
    // the target is left alone.
    TWhere where;
    if (quarterNo > 0)
      where.equals(QStringLiteral("quarter_no"), quarterNo);
    else if (branchNo > 0)
      where.equals(QStringLiteral("branch_no"), branchNo);
    else
      return;
    TArgOfInteger nos = companyNos(where);
    // An empty result does not clear the target, so callers cannot tell "none found" from "not
    // read" by looking at an old list.
    if (!nos.isEmpty()) target = std::move(nos);
  });
}

void proc_GetDbQuarterCompanyNos(qint32 quarterNo, TArgOfInteger& target) {
  func_Guard({companyUnit, "proc_GetDbQuarterCompanyNos", TErrorPolicy::Silent}, [&] {
    // Quarter 0 stands for the login company's own number, used as the quarter to search for.
    const qint32 quarter = quarterNo == 0 ? loginStaff->company.no : quarterNo;
    TArgOfInteger nos = companyNos(TWhere().equals(QStringLiteral("quarter_no"), quarter));
    if (!nos.isEmpty()) target = std::move(nos);
  });
}

void proc_GetDbCompanyShareNos(qint32 companyNo, TArgOfInteger& target) {
  // Reads the company's own list, the opposite direction to proc_GetDbShareCompanyNos. A row with
  // an empty list replaces the target; a missing row does not.
  if (companyNo == 0) return;
  func_Guard({companyUnit, "proc_GetDbCompanyShareNos"}, [&] {
    const auto row = companyRow(companyNo, {QStringLiteral("share_company_nos")});
    if (!row->eof()) target = shareNosOf(textOf(*row, "share_company_nos"));
  });
}

void proc_GetDbShareCompanyNos(qint32 companyNo, const TArgOfInteger& candidates, TArgOfInteger& target) {
  // Without candidates nothing is asked and the target keeps its content. With candidates the
  // target is always replaced on success, even by an empty list when no partner matches.
  if (candidates.isEmpty()) return;
  func_Guard({companyUnit, "proc_GetDbShareCompanyNos"},
             [&] { target = shareCompanyNos(companyNo, candidates, TShownToPartners::Any); });
}

void proc_GetDbDeliverShareCompanyNos(qint32 companyNo, const TArgOfInteger& candidates, TArgOfInteger& target) {
  // Narrower than the plain share list: a candidate must also have its own deliver_share_view_yn
  // at "Y".
  if (candidates.isEmpty()) return;
  func_Guard({companyUnit, "proc_GetDbDeliverShareCompanyNos"},
             [&] { target = shareCompanyNos(companyNo, candidates, TShownToPartners::Riders); });
}

void proc_GetDbOrderShareCompanyNos(qint32 companyNo, const TArgOfInteger& candidates, TArgOfInteger& target) {
  // The same narrowing by the candidate's order_share_view_yn; the flags of companyNo itself play
  // no part.
  if (candidates.isEmpty()) return;
  func_Guard({companyUnit, "proc_GetDbOrderShareCompanyNos"},
             [&] { target = shareCompanyNos(companyNo, candidates, TShownToPartners::Orders); });
}

void proc_GetDbCompanySelected(TArgOfInteger& target) {
  func_Guard({companyUnit, "proc_GetDbCompanySelected", TErrorPolicy::Silent}, [&] {
    const auto row = selected(func_Select(QString::fromLatin1(settingTable), {QStringLiteral("value_01")},
                                          TWhere()
                                              .equals(QStringLiteral("key_01"), selectedKey01)
                                              .equals(QStringLiteral("key_02"), selectedKey02)
                                              .equals(QStringLiteral("key_03"), selectedKey03())));
    // A staff member who has not saved a selection has no row, and the caller's list then stays as
    // it was.
    if (!row->eof()) target = func_TextToArgOfInteger(textOf(*row, "value_01"));
  });
}

// ---------------------------------------------------------------------------
// Company columns of another table's row

void proc_GetDsCompanySummary(const QString& prefix, const MemTable& table, TCompanySummaryDto& target) {
  func_Guard({companyUnit, "proc_GetDsCompanySummary"}, [&] {
    // "company" means a row of some other table that carries the company with its levels and
    // deposit in prefixed columns; "quarter" yields number and name alone. Any other prefix is
    // taken as a row whose unprefixed columns are the company's own.
    if (prefix == u"company") {
      readDsAbbr(table, prefix, target.no, target.name);
      readDsAbbr(table, QStringLiteral("quarter"), target.quarter.no, target.quarter.name);
      readDsAbbr(table, QStringLiteral("branch"), target.branch.no, target.branch.name);
      readDsAbbr(table, QStringLiteral("child1"), target.child1.no, target.child1.name);
      readDsAbbr(table, QStringLiteral("child2"), target.child2.no, target.child2.name);
      readDsAbbr(table, QStringLiteral("child3"), target.child3.no, target.child3.name);
      readDsAbbr(table, QStringLiteral("child4"), target.child4.no, target.child4.name);
      DepositService::proc_GetDsDeposit(table, target.deposit);
    } else if (prefix == u"quarter") {
      readDsAbbr(table, prefix, target.no, target.name);
    } else {
      readDsOwnSummary(table, target);
    }
    // Runs last in all three cases because it works on the filled record.
    proc_SetCompanyLabels(target);
  });
}

void proc_GetDsCompanyBusiness(const QString& prefix, const MemTable& table, TCompanyBusinessDto& target) {
  func_Guard({companyUnit, "proc_GetDsCompanyBusiness"}, [&] {
    // The three known prefixes fill the number and name and leave the business fields as they
    // were; with another prefix the record is not touched.
    if (prefix == u"company" || prefix == u"quarter" || prefix == u"branch")
      readDsAbbr(table, prefix, target.no, target.name);
  });
}

void proc_GetDsCompanyAbbr(const QString& prefix, const MemTable& table, TCompanyAbbrDto& target) {
  static const QStringList prefixes{QStringLiteral("company"), QStringLiteral("quarter"), QStringLiteral("child1"),
                                    QStringLiteral("child2"),  QStringLiteral("child3"),  QStringLiteral("child4")};
  func_Guard({companyUnit, "proc_GetDsCompanyAbbr"}, [&] {
    // A prefix in the list reads its prefixed pair; otherwise the row's own `no` and `name` are
    // used.
    if (prefixes.contains(prefix)) {
      readDsAbbr(table, prefix, target.no, target.name);
    } else {
      target.no = DataUtils::func_FieldAsInteger(table, QStringLiteral("no"));
      target.name = DataUtils::func_FieldAsString(table, QStringLiteral("name"));
    }
  });
}

}  // namespace CompanyService

namespace CompanySettingService {

bool proc_SaveDbCompanySetting(const TCompanySettingDto& setting) {
  bool stored = false;
  func_Guard({settingUnit, "proc_SaveDbCompanySetting"}, [&] {
    // An update, because a setting record knows nothing of the company's name, address or deposit,
    // and those columns must survive. A company that is not cached yet does not get a row here.
    stored = func_Run(
        func_Update(companyTable, settingMap<S>().row(setting), TWhere().equals(QStringLiteral("no"), setting.companyNo)));
  });
  return stored;
}

bool proc_SaveDbCompanyShareSetting(const TCompanySettingDetailDto& setting) {
  bool stored = false;
  func_Guard({settingUnit, "proc_SaveDbCompanyShareSetting"}, [&] {
    // A share partner may have no row yet, so this one inserts or replaces where
    // proc_SaveDbCompanySetting updates. Replacing swaps the whole row: columns outside
    // shareSettingMap, the address for one, are not carried over.
    stored = func_Run(func_InsertOrReplace(companyTable, shareSettingMap().row(setting)));
  });
  return stored;
}

void proc_GetDbCompanySetting(qint32 companyNo, TCompanySettingDto& target) {
  if (companyNo == 0) return;
  // Emptied up front for the same reason as in the detail read, with `s` keeping a broken read
  // away from the caller.
  target = TCompanySettingDto();
  func_Guard({settingUnit, "proc_GetDbCompanySetting"}, [&] {
    const auto row = companyRow(companyNo);
    if (row->eof()) return;
    TCompanySettingDto s;
    readMembers(*row, func_CompanySettingKeys<TCompanySettingDto>(), s, settingKeysLeftOut);
    readSetting(*row, s);
    target = std::move(s);
  });
}

bool func_GetDbOrderShareCompanyYn(qint32 companyNo, qint32 otherNo) {
  bool shared = false;
  func_Guard({settingUnit, "func_GetDbOrderShareCompanyYn"}, [&] {
    // Sharing counts only when it is mutual. If 3 lists 5 but 5 lists only 9, the answer is false,
    // and it is false too when either company has no row in the cache.
    const bool listsOther = listsCompany(companyNo, otherNo);
    const bool listedBack = listsCompany(otherNo, companyNo);
    shared = listsOther && listedBack;
  });
  return shared;
}

}  // namespace CompanySettingService
