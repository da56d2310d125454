// The staff rows of the local cache (t_staff): the detail, list and location
// writes from one column table, the connected flag, the row readers, the
// local search and the rider's idle minutes.

#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "core/BusinessDay.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "localdb/DataUtils.h"
#include "services/BankService.h"
#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "services/DepositService.h"
#include "services/OrderGroupService.h"
#include "services/ServiceFrameRoutine.h"
#include "services/StaffGroupService.h"
#include "services/StaffService.h"
#include "services/StaffSettingService.h"

using namespace CacheWriter;
using namespace ServiceFrame;

namespace StaffService {

namespace {

// The same unit name as the requests use, so that errors of both halves of the service are
// reported together.
constexpr const char* staffCacheUnit = "StaffService";
const QString staffTable = QStringLiteral("t_staff");

// Every written column of t_staff, the body member it is read from and its
// field, in the table's order (the rider's declared members), for the detail
// and a search item alike; a location summary is written as a search item.
// last_connected_dt is stamped by the location write; the address columns
// are never written.
template <class T>
const TColumnMap<T>& staffColumns() {
  // Built once for each record type, on first use; the maps derived below start from it, so a
  // newly declared member reaches them unless its column is left out there.
  static const TColumnMap<T> map = func_DeclaredMap(func_StaffMembers<T>());
  return map;
}

// The two go together: with an empty branch name the number is left out as well, even when it is
// set.
const QStringList branchColumns{QStringLiteral("branch_no"), QStringLiteral("branch_name")};
// The key and the rider's place in the hierarchy. Updates leave these out, because a record
// without a quarter name would otherwise blank the levels the row already has.
const QStringList levelColumns{QStringLiteral("no"),        QStringLiteral("quarter_no"), QStringLiteral("quarter_name"),
                               QStringLiteral("branch_no"), QStringLiteral("branch_name")};

// The detail write: every column but the list's times (48); without the
// branch (46); the update of a present row without the number, the levels
// and the source information (41).
const TColumnMap<TStaffDetailDto>& detailColumns() {
  static const TColumnMap<TStaffDetailDto> map =
      staffColumns<TStaffDetailDto>().without({QStringLiteral("created_dt"), QStringLiteral("modified_dt")});
  return map;
}
const TColumnMap<TStaffDetailDto>& detailColumnsNoBranch() {
  static const TColumnMap<TStaffDetailDto> map = detailColumns().without(branchColumns);
  return map;
}
const TColumnMap<TStaffDetailDto>& detailUpdateColumns() {
  // Used when the quarter name is empty. The name and date of the source information are held back
  // as well, so a present row keeps them.
  static const TColumnMap<TStaffDetailDto> map =
      detailColumns().without(levelColumns + QStringList{QStringLiteral("jumin_name"), QStringLiteral("jumin_dt")});
  return map;
}

// The list writes: every column (50); without the branch (48); the update
// without the number, the levels and the creation time (44).
const TColumnMap<TStaffSearchDto>& listColumns() { return staffColumns<TStaffSearchDto>(); }
const TColumnMap<TStaffSearchDto>& listColumnsNoBranch() {
  static const TColumnMap<TStaffSearchDto> map = listColumns().without(branchColumns);
  return map;
}
const TColumnMap<TStaffSearchDto>& listUpdateColumns() {
  // modified_dt stays in the update while created_dt does not, so a later list moves only the time
  // of change.
  static const TColumnMap<TStaffSearchDto> map = listColumns().without(levelColumns + QStringList{QStringLiteral("created_dt")});
  return map;
}

// The location write: who the rider is, where, the group, deposit and live
// figures (29 here, then last_connected_dt); the update keeps the quarter.
const TColumnMap<TStaffSearchDto>& locationColumns() {
  // No bank, store-code or setting column is named, so a location push leaves those of a present
  // row alone.
  static const TColumnMap<TStaffSearchDto> map = staffColumns<TStaffSearchDto>().only(
      {"no",           "quarter_no",   "quarter_name", "company_no",  "company_name",     "id",
       "boss_name",    "name",         "business_name", "tel_no",     "cell_no",          "lng",
       "lat",          "status_code",  "roles",        "group_no",    "group_name",       "group_expose_delay_seconds",
       "group_color",  "total_price",  "ready_manage_price", "ready_manage_tax", "order_group_no", "order_group_name",
       "connected_yn", "process_count", "day_complete_count", "last_accept_dt", "last_complete_dt"});
  return map;
}

QVariant number(qint64 no) { return static_cast<qlonglong>(no); }
TWhere byNo(qint64 no) { return TWhere().equals(QStringLiteral("no"), number(no)); }

QString nowText() { return func_DateTimeText(QStringLiteral("Y"), Clock::now()); }

// The company test of every full write.
bool writable(const TStaffSummaryDto& s) {
  // Company 12 of kind "H" passes with quarter 0; a company of a lower kind passes with quarter 5
  // but not with quarter 0. Company number 0 fails whatever its kind.
  return s.company.no != 0 && (func_UpperLevelKind(s.company.kindCode) || s.company.quarter.no != 0);
}

// Turns a failed select into an exception, so callers need not test for null and must only check
// eof() for an empty result. The table comes back on its first record. Call it where an exception
// is caught, as inside func_Guard.
std::unique_ptr<MemTable> selected(const TDbStatement& statement) {
  auto table = DataUtils::func_DbSelect(statement);
  if (!table) throw std::runtime_error("the staff cache could not be read");
  table->first();
  return table;
}


// The cells of a row by column name; a strict reader raises for a column
// the row lacks, a lenient one gives "" or 0.
class TRowReader {
 public:
  // Only a reference to the table is held: the table must outlive the reader, and each read takes
  // the cell of the record the table stands on at that moment. One reader can therefore serve a
  // whole walk through the rows.
  TRowReader(const MemTable& table, bool strict) : table_(table), strict_(strict) {}

  QString text(const char* column) const { return cell(column).asString(); }
  double amount(const char* column) const { return cell(column).asFloat(); }
  // Exactly "Y" is true; "y", "N" and an empty or missing cell are false.
  bool yes(const char* column) const { return text(column) == u"Y"; }
  template <class N>
  void number(const char* column, N& target) const {
    target = static_cast<N>(cell(column).asInteger());
  }
  // A column into a field of its type.
  template <class F>
  void into(const char* column, F& target) const {
    CacheWriter::proc_CellInto(cell(column), target);
  }

 private:
  const TDbValue& cell(const char* column) const {
    const int at = fieldOf(column);
    if (strict_ && at < 0) throw std::runtime_error("the staff row has no column " + std::string(column));
    // For a lenient reader a missing column arrives here as a negative index, which the table
    // answers with an empty cell.
    return table_.value(at);
  }
  // The column of a name the reader is given as a literal, looked up once
  // per shape of table (the names held, so a freed shape's place is never
  // taken for it).
  int fieldOf(const char* column) const {
    // Shared by all readers of the same thread and needing no lock, since each thread has its own
    // pair. Rows of one table then cost a hash lookup per cell instead of a search by name.
    thread_local QStringList shape;
    thread_local QHash<const char*, int> fields;
    const QStringList& names = table_.fieldNames();
    // Compares the lists' data addresses, not their texts. Copies of a QStringList share their
    // data until one is changed, so an equal address means the same names. Empty lists may share
    // an address without coming from the same table, so they start afresh each time.
    if (names.constData() != shape.constData() || names.isEmpty()) {
      shape = names;
      fields.clear();
    }
    // The key is the pointer, not the text. A name passed in must keep its address and content
    // while the thread lives; a temporary buffer reused for another name would find the wrong
    // column.
    const auto found = fields.constFind(column);
    if (found != fields.constEnd()) return *found;
    const int at = table_.fieldIndex(QString::fromLatin1(column));
    fields.insert(column, at);
    return at;
  }
  const MemTable& table_;
  bool strict_;
};

// Every cached column into a detail or a search item (setting columns into
// its own kind of setting): the rider's declared members.
template <class T>
void readCachedRow(const TRowReader& r, T& s) {
  // Kept static because the row reader remembers the pointers of these names; a list built anew
  // for each row would give it addresses that later belong to other texts.
  static const QList<QByteArray> columns = [] {
    QList<QByteArray> names;
    for (const TMemberPathDecl<T>& m : func_StaffMembers<T>()) names.append(func_MemberColumn(m.member));
    return names;
  }();
  // Walks the names in step with the members, so both loops must go over the same list in the same
  // order; a difference would put cells into the wrong fields.
  int at = 0;
  for (const TMemberPathDecl<T>& m : func_StaffMembers<T>()) {
    const char* column = columns[at++].constData();
    // The visit finds the field's type, and the reader then converts the cell to it. What happens
    // on a missing column is decided by the reader passed in, not here.
    std::visit([&](auto field) { r.into(column, func_MemberRef(s, field)); }, m.field);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Writes

std::optional<TDbStatement> func_DbStaffDetailStatement(const TStaffDetailDto& s) {
  if (!writable(s)) return std::nullopt;
  // Without a quarter name the levels cannot be written, so no new row is made; when the rider has
  // no row yet, this update changes nothing.
  if (s.company.quarter.name.isEmpty()) return func_Update(staffTable, detailUpdateColumns().row(s), byNo(s.no));
  // Leaving the branch columns out of an insert or replace gives them their defaults; it does not
  // preserve the old row's branch.
  const auto& columns = s.company.branch.name.isEmpty() ? detailColumnsNoBranch() : detailColumns();
  return func_InsertOrReplace(staffTable, columns.row(s));
}

std::optional<TDbStatement> func_DbStaffDetailStatement(const TStaffDetailDto& s, const TCarried& carried) {
  if (!writable(s)) return std::nullopt;
  if (s.company.quarter.name.isEmpty()) {
    // Of the columns an update may write, only those whose members the push carried remain. When
    // none remains there is nothing to set, hence the empty result on the next line.
    const TRow row = detailUpdateColumns().row(s).only(detailUpdateColumns().carried(carried));
    if (row.size() == 0) return std::nullopt;
    return func_Update(staffTable, row, byNo(s.no));
  }
  const auto& columns = s.company.branch.name.isEmpty() ? detailColumnsNoBranch() : detailColumns();
  // The full row serves an insert, the carried columns a present row. A push that carried only
  // telNo thus creates a rider with all values of the record, but changes tel_no alone on an
  // existing one. With an empty branch name the branch columns are in neither part.
  return func_Upsert(staffTable, columns.row(s), QStringLiteral("no"), columns.carried(carried));
}

std::optional<TDbStatement> func_DbStaffSearchItemStatement(const TStaffSearchDto& s, bool removed) {
  if (!writable(s)) return std::nullopt;
  TStaffAbbrDto found;
  // The lookup runs while the statement is being built, not when it is executed. For a row about
  // to be deleted it would still find the rider and choose an update, which after the delete would
  // match nothing; removed therefore skips it and leaves found.no at 0.
  if (!removed) proc_GetDbStaffAbbr(s.no, found);
  if (found.no == 0) {
    // For an absent rider, a named quarter with an unnamed branch inserts without the branch
    // columns, and a named quarter with a branch inserts them all. An unnamed quarter inserts only
    // for kind exactly "Q"; other kinds go on to the update, which then finds no row.
    const bool quarterNamed = !s.company.quarter.name.isEmpty();
    if (quarterNamed && s.company.branch.name.isEmpty()) return func_InsertOrReplace(staffTable, listColumnsNoBranch().row(s));
    if (quarterNamed || s.company.kindCode == u"Q") return func_InsertOrReplace(staffTable, listColumns().row(s));
  }
  return func_Update(staffTable, listUpdateColumns().row(s), byNo(s.no));
}

std::optional<TDbStatement> func_DbStaffSummaryStatement(const TStaffSummaryDto& summary, const TCarried& carried) {
  if (summary.company.no == 0) return std::nullopt;
  TStaffSearchDto s;
  // Copies the summary part into a search item so that the location columns, which are declared
  // for that type, can be used. The members a search item has beyond the summary stay at their
  // defaults and are not among those columns.
  static_cast<TStaffSummaryDto&>(s) = summary;
  // Only a rider below the upper levels needs the lookup. With company 30, quarter 0 in the push
  // and quarter_no 4 in t_company, the row is written with quarter 4; an unknown company leaves 0
  // and nothing is written.
  if (!func_UpperLevelKind(s.company.kindCode) && s.company.quarter.no == 0) {
    const auto company = selected(func_Select(QStringLiteral("t_company"),
                                              {QStringLiteral("quarter_no"), QStringLiteral("branch_no")},
                                              byNo(s.company.no)));
    if (!company->eof()) s.company.quarter.no = static_cast<qint32>(company->asInteger(QStringLiteral("quarter_no")));
    if (s.company.quarter.no == 0) return std::nullopt;
  }
  // A count of -1 is stored as 0; this must come before the row is built from the record.
  s.data.processCount = qMax(0, s.data.processCount);
  s.data.dayCompleteCount = qMax(0, s.data.dayCompleteCount);
  const QString stamp = QStringLiteral("last_connected_dt");
  TRow row = locationColumns().row(s);
  // The stamp is not in the location map, so it has to be added twice: to the row for its value,
  // and to the update list so that a present row receives it.
  row.set(stamp, nowText());
  QStringList update = locationColumns().carried(carried);
  // Removed even when the push carried them, because the number may have been filled in from
  // t_company above and the stored quarter is to stay.
  update.removeAll(QStringLiteral("quarter_no"));
  update.removeAll(QStringLiteral("quarter_name"));
  // Appended without condition, so a push that carried none of the location members still moves
  // the time of last contact.
  update.append(stamp);
  return func_Upsert(staffTable, row, QStringLiteral("no"), update);
}

void proc_SaveDbStaffDetail(const TStaffDetailDto& staff) {
  // The statement is built inside the guard as well, so an error while making the row is reported
  // in the same way as one while writing it.
  func_Guard({staffCacheUnit, "proc_SaveDbStaffDetail"}, [&] {
    if (const auto statement = func_DbStaffDetailStatement(staff)) func_Run(*statement);
  });
}

void proc_SaveDbStaffDetail(const TStaffDetailDto& staff, const TCarried& carried) {
  func_Guard({staffCacheUnit, "proc_SaveDbStaffDetail"}, [&] {
    if (const auto statement = func_DbStaffDetailStatement(staff, carried)) func_Run(*statement);
  });
}

void proc_SaveDbStaffSearchItem(const TStaffSearchDto& staff) {
  // Reported under the name of the list write, since one element goes through the same statement
  // as a whole list.
  func_Guard({staffCacheUnit, "proc_SaveDbStaffSearch"}, [&] {
    if (const auto statement = func_DbStaffSearchItemStatement(staff)) func_Run(*statement);
  });
}

void proc_SaveDbStaffSearch(const TStaffSearchs& staffs) {
  func_Guard({staffCacheUnit, "proc_SaveDbStaffSearch"}, [&] {
    // All statements are made before the batch runs, so each lookup sees the table as it was
    // before this list. A rider listed twice is judged twice against that same state.
    TBatch batch;
    for (const TStaffSearchDto& staff : staffs)
      if (auto statement = func_DbStaffSearchItemStatement(staff)) batch.add(std::move(*statement));
    batch.run();
  });
}

bool proc_ReplaceDbStaffSearch(const TWhere& scope, const TStaffSearchs& staffs) {
  return func_Guard({staffCacheUnit, "proc_SaveDbStaffSearch"}, [&] {
    // The numbers must be collected before the statements are built, since nothing is deleted
    // until the batch runs. If rider 7 is in the scope and in the answer, he is inserted again;
    // rider 9, cached outside the scope, is looked up and updated.
    QSet<qint64> removed;
    const auto inScope = selected(func_Select(staffTable, {QStringLiteral("no")}, scope));
    for (; !inScope->eof(); inScope->next()) removed.insert(inScope->asInteger(QStringLiteral("no")));
    TBatch batch;
    // Added first, so that within the transaction the old rows are gone before the new ones are
    // written.
    batch.add(func_Delete(staffTable, scope));
    for (const TStaffSearchDto& staff : staffs)
      if (auto statement = func_DbStaffSearchItemStatement(staff, removed.contains(staff.no)))
        batch.add(std::move(*statement));
    // A failed run is turned into an exception, which makes the guard report it and return false;
    // without this the caller would take the old cache for the new one.
    if (!batch.run()) throw std::runtime_error("the cached riders could not be replaced");
  });
}

void proc_SaveDbStaffSummary(const TStaffSummaryDto& staff, const TCarried& carried) {
  func_Guard({staffCacheUnit, "proc_SaveDbStaffSummary"}, [&] {
    if (const auto statement = func_DbStaffSummaryStatement(staff, carried)) func_Run(*statement);
  });
}

void proc_SaveDbStaffConnectedYn(const TStaffAbbrDto& staff) {
  if (staff.no == 0) return;
  try {
    // The flag comes from the count and not from the record's connectedYn: a count of 2 stores
    // "Y", a count of 0 stores "N". Being an update, it creates no row for a rider who is not
    // cached.
    func_Run(func_Update(staffTable,
                         TRow().set(QStringLiteral("connected_yn"), staff.connectedCount >= 1)
                             .set(QStringLiteral("last_connected_dt"), nowText()),
                         byNo(staff.no)));
  } catch (const std::exception& error) {
    proc_DebugLog(QStringLiteral("StaffService.proc_SaveDbStaffConnectedYn:") + func_ExceptionText(error));
  }
}

// ---------------------------------------------------------------------------
// Reads

void proc_GetDbStaffDetail(qint32 staffNo, TStaffDetailDto& staff) {
  if (staffNo == 0) return;
  func_Guard({staffCacheUnit, "proc_GetDbStaffDetail"}, [&] {
    // The empty column list asks for every column, which the strict reader needs. Without a row
    // the record is left as it was.
    const auto t = selected(func_Select(staffTable, {}, byNo(staffNo)));
    if (!t->eof()) proc_ReadStaffDetail(*t, staff);
  });
}

TDbStatement func_DbStaffDetailsStatement(const QList<qint32>& staffNos) {
  return func_Select(staffTable, {}, TWhere().in(QStringLiteral("no"), staffNos));
}

// Has no guard of its own, so an exception reaches the caller; it reads the current record and
// does not move the table.
void proc_ReadStaffDetail(const MemTable& table, TStaffDetailDto& staff) { readCachedRow(TRowReader(table, true), staff); }

void proc_GetDbStaffAbbr(qint64 staffNo, TStaffAbbrDto& staff) {
  if (staffNo == 0) return;
  func_Guard({staffCacheUnit, "proc_GetDbStaffAbbr"}, [&] {
    const auto t = selected(
        func_Select(staffTable, {QStringLiteral("no"), QStringLiteral("id"), QStringLiteral("name")}, byNo(staffNo)));
    // found.no staying 0 is how the list statement recognises an absent rider, so nothing may be
    // assigned before this test.
    if (t->eof()) return;
    staff.no = t->asInteger(QStringLiteral("no"));
    staff.id = t->asString(QStringLiteral("id"));
    staff.name = t->asString(QStringLiteral("name"));
  });
}

void proc_GetDbStaffSearch(const TStaffLocalSearchDto& c, TStaffSearchs& staffs) {
  func_Guard({staffCacheUnit, "proc_GetDbStaffSearch"}, [&] {
    TWhere where;
    where.greater(QStringLiteral("no"), number(0));
    // Each criterion that is set narrows the result further, while an empty text, an empty list or
    // a number of 0 or less adds no condition. Company 12 with two status codes gives the rows of
    // that company having either code.
    if (!c.name.isEmpty()) where.equals(QStringLiteral("name"), c.name);
    if (c.no > 0) where.equals(QStringLiteral("no"), number(c.no));
    if (c.companyNo > 0) where.equals(QStringLiteral("company_no"), number(c.companyNo));
    if (!c.statusCodes.isEmpty()) where.in(QStringLiteral("status_code"), c.statusCodes);
    // roles holds several items in one comma-separated text, so a plain comparison would miss a
    // rider with more than one role.
    if (!c.roles.isEmpty()) where.anyCommaItem(QStringLiteral("roles"), c.roles);
    if (!c.groupNos.isEmpty()) where.in(QStringLiteral("group_no"), c.groupNos);
    if (!c.orderGroupNos.isEmpty()) where.in(QStringLiteral("order_group_no"), c.orderGroupNos);
    if (!c.connectedYn.isEmpty()) where.equals(QStringLiteral("connected_yn"), c.connectedYn);
    const auto t = selected(func_Select(staffTable, {}, where, QStringLiteral("name")));
    if (t->eof()) return;
    // Cleared only once a row is known to exist, which is what keeps the old list when nothing
    // matches.
    staffs.clear();
    staffs.reserve(t->recordCount());
    const TRowReader reader(*t, true);
    for (; !t->eof(); t->next()) {
      // A new item for every row, so that no value of the rider before can remain in it.
      TStaffSearchDto staff;
      readCachedRow(reader, staff);
      staffs.append(std::move(staff));
    }
  });
}

void proc_GetDsDataStaff(const MemTable& table, TDataStaffDto& data) {
  func_Guard({staffCacheUnit, "proc_GetDsDataStaff"}, [&] {
    // Lenient, because the table may come from a select with fewer columns than the cache; a
    // missing count then reads as 0 and a missing time as empty text.
    const TRowReader r(table, false);
    r.number("process_count", data.processCount);
    r.number("day_complete_count", data.dayCompleteCount);
    data.lastAcceptDt = r.text("last_accept_dt");
    data.lastCompleteDt = r.text("last_complete_dt");
    data.lastConnectedDt = r.text("last_connected_dt");
  });
}

void proc_GetDsStaffSearch(const MemTable& table, TStaffSearchDto& s) {
  func_Guard({staffCacheUnit, "proc_GetDsStaffSearch"}, [&] {
    const TRowReader r(table, false);
    r.number("no", s.no);
    s.id = r.text("id");
    s.name = r.text("name");
    s.juminName = r.text("jumin_name");
    s.juminDt = r.text("jumin_dt");
    // The stored text is split back into the list form that the record and the requests use.
    s.roles = func_TextToArgOfString(r.text("roles"));
    s.kindCodes = func_TextToArgOfString(r.text("kind_codes"));
    s.vehicleCode = r.text("vehicle_code");
    s.connectedYn = r.yes("connected_yn");
    s.restYn = r.yes("rest_yn");
    s.statusCode = r.text("status_code");
    s.businessName = r.text("business_name");
    s.businessType = r.text("business_type");
    s.businessClass = r.text("business_class");
    s.contactName = r.text("contact_name");
    s.bossName = r.text("boss_name");
    s.email = r.text("email");
    s.telNo = r.text("tel_no");
    s.cellNo = r.text("cell_no");
    s.registrationNo = r.text("registration_no");
    s.registrationSubNo = r.text("registration_sub_no");
    s.address = r.text("address");
    s.addressBunji = r.text("address_bunji");
    s.addressDetail = r.text("address_detail");
    s.addressStreet = r.text("address_street");
    s.addressBuilding = r.text("address_building");
    s.bankCode = r.text("bank_code");
    s.bankAccountNo = r.text("bank_account_no");
    s.bankAccountOwner = r.text("bank_account_owner");
    // Needs the bank code assigned above; the name is looked up for display and is not a column of
    // the row.
    s.viewBankCode = BankService::func_GetDbBankName(s.bankCode);
    // The store-code columns as the lists name them.
    s.vanSStoreCode = r.text("van_s_storeCode");
    s.vanKStoreCode = r.text("van_k_storeCode");
    s.vanIStoreCode = r.text("van_i_storeCode");
    s.vanCStoreCode = r.text("van_c_storeCode");
    s.vanNStoreCode = r.text("van_n_storeCode");
    s.lng = r.amount("lng");
    s.lat = r.amount("lat");
    s.createdDt = r.text("created_dt");
    s.modifiedDt = r.text("modified_dt");
    // From here on the part readers take their columns from the same current record, so none of
    // them may move the table.
    CompanyService::proc_GetDsCompanySummary(QStringLiteral("company"), table, s.company);
    StaffGroupService::proc_GetDsStaffGroupSummary(table, s.group);
    OrderGroupService::proc_GetDsOrderGroupSummary(table, s.orderGroup);
    DepositService::proc_GetDsDeposit(table, s.deposit);
    proc_GetDsDataStaff(table, s.data);
    StaffSettingService::proc_GetDsStaffSettingSearch(table, s.setting);
  });
}

// ---------------------------------------------------------------------------
// Idle minutes

qint32 func_GetStaffIdleMinutes(qint32 processCount, const QString& lastAcceptDt, const QString& lastCompleteDt) {
  // A rider with orders in hand is not idle, whatever the two times say.
  if (processCount != 0) return 0;
  const QDateTime now = Clock::now();
  // At 05:30 the business day is still the one that began at 06:00 yesterday, so a day is taken
  // off; from 06:00 on today's start applies.
  const QString dayStart =
      BusinessDay::func_DayStartText(now.time().hour() < Constants::dayStartHour ? now.addDays(-1) : now);
  // The times are compared as text, which gives the order in time because the format runs from
  // year to second with fixed widths. An empty time sorts before any other and so counts as lying
  // before the day's start.
  if (lastAcceptDt <= dayStart && lastCompleteDt <= dayStart) return 0;
  QString latest;
  // With an accept at 10:00:00 and a completion at 10:40:00 the completion is taken; at 11:05:30
  // that is 1530 seconds, and the whole-number division gives 25 minutes.
  if (!lastAcceptDt.isEmpty() && lastAcceptDt > lastCompleteDt)
    latest = lastAcceptDt;
  else if (!lastCompleteDt.isEmpty())
    latest = lastCompleteDt;
  const QDateTime since = QDateTime::fromString(latest, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // A text in any other format gives an invalid time, and the answer is then 0 instead of a
  // meaningless difference.
  if (!since.isValid()) return 0;
  // A time later than now (a server clock ahead of this one) is no idle time.
  return static_cast<qint32>(std::max<qint64>(0, since.secsTo(now) / 60));
}

}  // namespace StaffService
