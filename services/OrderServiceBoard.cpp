// The user's board in the order cache: whether a pushed order belongs on it,
// the share right over another company's orders, the riders of other
// companies carrying the company's orders, the day's counts, and the
// confirmation of a cancellation.
#include <QHash>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "core/BusinessDay.h"
#include "core/Clock.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "localdb/RowChanges.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/CompanyService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"

using namespace CacheWriter;
using namespace ServiceFrame;

namespace OrderService {

namespace {

// Answers questions about orders from the rows of t_order cached on this machine, using the
// signed-in staff's company, the view settings and the company's share rows. Each entry point
// reads inside func_Guard, and a select that yields no table throws there, so an output is
// assigned only after its read has worked. The day's counts go through one shared tally that holds
// a mutex while it rereads changed rows. The cancel confirmation first picks one order from the
// cache and posts to the server only when it found one.
constexpr const char* orderBoardUnit = "OrderService";

// These three lists back the view switches joined by func_OrderViewStatuses. They differ from the
// counted lists below: DC, DB and DP have a switch of their own here but count as assigned there,
// and SR and CR are viewed as unassigned but not counted.
const TArgOfString unAssignStatuses{"SO", "CC", "DT", "DR", "SR", "CR"};
const TArgOfString assignStatuses{"DO", "DA", "CO"};
const TArgOfString pickupStatuses{"DC", "DB", "DP"};

// Statuses of the day's counts.
const TArgOfString unassignCounted{"SO", "DT", "DR", "CC"};
const TArgOfString assignCounted{"DO", "CO", "DA", "DC", "DB", "DP"};
const TArgOfString completeCounted{"DD"};

// Statuses in which a rider carries the order.
const TArgOfString carriedStatuses{"DO", "CO", "DA", "DC", "DB", "DP"};

// proc_GetRestOrderCancel looks for these two statuses and answers SR with SE and CR with CE.
const QString customerCancel = QStringLiteral("SR");
const QString shopCancel = QStringLiteral("CR");

// Staff of these company kinds skip the group and partner lookups in func_CompanyOrderYn and pass
// func_GetOrderShareRoleYn for any company found in t_company.
bool upperLevel(const QString& kind) { return kind == QLatin1String("H") || kind == QLatin1String("Q"); }

// A missing table means the read failed and is thrown with the caller's text. A table without rows
// is a valid answer, so callers still have to test eof().
std::unique_ptr<MemTable> select(const TDbStatement& statement, const char* what) {
  auto table = DataUtils::func_DbSelect(statement);
  if (!table) throw std::runtime_error(what);
  return table;
}

// The selected order groups of the user's company plus 0; none at all (no
// group filter) when the company has no group rows. A row is selected when
// its first tick (value_02) is "Y", as a push writes it, or "1".
std::optional<TArgOfInteger> selectedOrderGroups(qint32 userCompanyNo) {
  // Ticks Y, N and 1 on groups 5, 7 and 9 give {5, 9, 0}. A company with group rows but no tick
  // gets {0}, which still filters, while nullopt switches the filter off.
  const auto rows = select(func_Select(QString::fromLatin1(settingTable), {QStringLiteral("key_03"), QStringLiteral("value_02")},
                                       TWhere()
                                           .equals(QStringLiteral("key_01"), QString::number(userCompanyNo))
                                           .equals(QStringLiteral("key_02"), QString::fromLatin1(LocalSettingKey::kOrderGroup)),
                                       QStringLiteral("key_01, key_02, key_03")),
                           "the order groups could not be read");
  rows->first();
  if (rows->eof()) return std::nullopt;
  TArgOfInteger groups;
  for (; !rows->eof(); rows->next()) {
    const QString tick = rows->value(1).asString();
    if (tick == QLatin1String("Y") || tick == QLatin1String("1")) groups << qint32(rows->value(0).asInteger());
  }
  // The 0 lets orders with shop_group_no 0 through whatever is ticked, and keeps the list from
  // being empty.
  groups << 0;
  return groups;
}

// The day's counts, kept: each cached order's bucket for one scope (the
// day's window and companies), read whole once and then only for the orders
// changed since, as the cache's connection notes them. The scope changing,
// the connection or the schema changing, or more changes than were noted:
// read whole again. What is read is what a fresh count reads, so the counts
// are a fresh count's.
enum TBucket : quint8 { notCounted, unassignBucket, assignBucket, completeBucket, bucketCount };

// A status in none of the lists, such as SR, falls to notCounted. Its row is still remembered, so
// a later change of status can be moved to the right bucket.
TBucket bucketOf(const QString& status) {
  if (unassignCounted.contains(status)) return unassignBucket;
  if (assignCounted.contains(status)) return assignBucket;
  if (completeCounted.contains(status)) return completeBucket;
  return notCounted;
}

// The companies are compared in order, so the same numbers listed differently make another scope
// and cost a whole read.
struct TDayScope {
  QString from;
  QString to;
  TArgOfInteger companies;
  bool operator==(const TDayScope& o) const { return from == o.from && to == o.to && companies == o.companies; }
};

// The rule kept between calls is that totals_ for a bucket equals the number of rows_ entries in
// it, notCounted included. Change both together, as forget and read do.
class TDayTally {
 public:
  TOrderTodayCounts counts(const TDayScope& scope) {
    // Held through the reads as well, so two callers cannot mix their changed rows into each
    // other's totals.
    std::lock_guard<std::mutex> lock(mutex_);
    RowChanges::proc_Watch(orderTable);
    // Taken before any row is read: a change that lands afterwards is then left for the next count
    // instead of being lost between the read and the take.
    const RowChanges::TChanged changed = RowChanges::func_Take(orderTable);
    TCacheStamp stamp;
    // This first select also fixes the connection through its stamp. The reads that follow must
    // come from the same one for the tally to be kept.
    const auto version = stampedSelect(
        TDbStatement(QStringLiteral("select schema_version from pragma_schema_version")), stamp);
    version->first();
    const qint64 schema = version->eof() ? -1 : version->value(0).asInteger();
    const bool same = held_ && !changed.all && scope == scope_ && stamp.valid() && stamp.connection == connection_ &&
                      schema == schema_;
    // Cleared before the reads, so an exception halfway through leaves the tally marked unusable
    // and the next call reads everything again.
    held_ = false;
    // Kept for the next count only when nothing read could yet be undone:
    // every read outside a transaction, on the connection of the version.
    bool settled = stamp.valid();
    if (same) {
      readChanged(scope, changed.rowids, stamp.connection, settled);
    } else {
      // The empty filter reads every cached order, not just those in scope, since the scope is
      // tested per row in read.
      rows_.clear();
      totals_.fill(0);
      read(scope, TWhere(), stamp.connection, settled);
    }
    // When the reads were not settled the counts are still returned, but the next call starts from
    // a whole read.
    held_ = settled;
    scope_ = scope;
    connection_ = stamp.connection;
    schema_ = schema;
    TOrderTodayCounts c;
    c.unassignCount = totals_[unassignBucket];
    c.assignCount = totals_[assignBucket];
    c.completeCount = totals_[completeBucket];
    return c;
  }

 private:
  static constexpr const char* orderTable = "t_order";

  // The changed rows, read in a few sizes of lists (the prepared texts stay few).
  void readChanged(const TDayScope& scope, const QList<qint64>& rowids, quint64 connection, bool& settled) {
    // With 700 changed rows the first pass lists 512 ids. The second has 188 left, doubles 16 up
    // to 256 and pads with 68 repeats of the last id, so only six list lengths ever occur.
    constexpr qsizetype chunk = 512;
    for (qsizetype from = 0; from < rowids.size(); from += chunk) {
      QVariantList ids;
      const qsizetype n = std::min(chunk, rowids.size() - from);
      qsizetype size = 16;
      while (size < n) size *= 2;
      ids.reserve(size);
      for (qsizetype i = 0; i < size; ++i) ids << rowids[from + std::min(i, n - 1)];
      // The old entries must go before the read, because read skips a rowid it already holds. A
      // deleted order is forgotten here and not returned by the select, so it drops out of the
      // totals.
      for (qsizetype i = from; i < from + n; ++i) forget(rowids[i]);
      read(scope, TWhere().in(QStringLiteral("rowid"), ids), connection, settled);
    }
  }

  // A row new to the cache has no entry yet, and returning early keeps the totals from being
  // lowered for it.
  void forget(qint64 rowid) {
    const auto it = rows_.constFind(rowid);
    if (it == rows_.constEnd()) return;
    --totals_[*it];
    rows_.erase(it);
  }

  static std::unique_ptr<MemTable> stampedSelect(const TDbStatement& statement, TCacheStamp& stamp) {
    auto table = DataUtils::func_DbSelect(statement, stamp);
    if (!table) throw std::runtime_error("the day's orders could not be counted");
    return table;
  }

  // The scope's conditions are selected as a third column instead of filtering, so rows outside
  // the day or the companies are held as notCounted. Their placeholders come first in the text,
  // hence their parameters come first too.
  void read(const TDayScope& scope, const TWhere& rows, quint64 connection, bool& settled) {
    const TWhere counted = TWhere()
                               .between(QStringLiteral("request_dt"), scope.from, scope.to)
                               .in(QStringLiteral("company_no"), scope.companies);
    QVariantList params = counted.params();
    params += rows.params();
    const QString where = rows.sql();
    TCacheStamp stamp;
    const auto table = stampedSelect(
        TDbStatement(QStringLiteral("select rowid, process_status_code, (") + counted.sql() +
                         QStringLiteral(") from ") + QLatin1String(orderTable) +
                         (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                     params),
        stamp);
    // Once one read fails this test, settled stays false for the rest of the count.
    settled = settled && stamp.valid() && stamp.connection == connection;
    for (table->first(); !table->eof(); table->next()) {
      const qint64 rowid = table->value(0).asInteger();
      if (rows_.contains(rowid)) continue;  // listed twice: a padded list
      const TBucket bucket = table->value(2).asInteger() != 0 ? bucketOf(table->value(1).asString()) : notCounted;
      rows_.insert(rowid, bucket);
      ++totals_[bucket];
    }
  }

  std::mutex mutex_;
  QHash<qint64, quint8> rows_;  // every cached order's bucket
  std::array<qint32, bucketCount> totals_{};
  TDayScope scope_;
  quint64 connection_ = 0;
  qint64 schema_ = -1;
  bool held_ = false;
};

// One tally serves all callers, so callers that alternate between scopes make each other read
// whole.
TDayTally& dayTally() {
  static TDayTally tally;
  return tally;
}

}  // namespace

// With unAssign and pickup on, the result is the six unassigned statuses followed by DC, DB and
// DP. All switches off gives an empty list, which func_CompanyOrderYn takes as no status filter.
TArgOfString func_OrderViewStatuses(bool unAssign, bool assign, bool pickup) {
  TArgOfString statuses;
  if (unAssign) statuses += unAssignStatuses;
  if (assign) statuses += assignStatuses;
  if (pickup) statuses += pickupStatuses;
  return statuses;
}

// The company itself and 0 are removed before the listed companies are passed on to the order
// share lookup, whose result is returned.
TArgOfInteger func_OrderSharePartners(qint32 companyNo) {
  TArgOfInteger listed, partners;
  CompanyService::proc_GetDbCompanyShareNos(companyNo, listed);
  listed.removeAll(companyNo);
  listed.removeAll(0);
  CompanyService::proc_GetDbOrderShareCompanyNos(companyNo, listed, partners);
  return partners;
}

// Puts every board rule into one query for this order number, so the order belongs on the board
// exactly when a row comes back. A failed read answers false.
bool func_CompanyOrderYn(qint32 companyNo, qint32 orderNo) {
  bool onBoard = false;
  func_Guard({orderBoardUnit, "func_CompanyOrderYn"}, [&] {
    // Staff and settings are each taken once, so all conditions of the query rest on the same
    // values even if they change meanwhile.
    const auto staff = loginStaff.snapshot();
    const auto setting = localSetting.snapshot();
    const bool own = setting->orderViewCompanyYn;
    const bool shared = setting->orderViewShareCompanyYn;

    std::optional<TArgOfInteger> groups;
    TArgOfInteger partners;
    if (!upperLevel(staff->company.kindCode)) {
      groups = selectedOrderGroups(staff->company.no);
      partners = func_OrderSharePartners(companyNo);
    }

    const auto window = BusinessDay::func_Window({48, 0}, {72, 24});
    TWhere where;
    where.equals(QStringLiteral("no"), orderNo).between(QStringLiteral("request_dt"), window.first, window.second);
    const TArgOfString statuses =
        func_OrderViewStatuses(setting->orderViewUnAssignYn, setting->orderViewAssignYn, setting->orderViewPickupYn);
    if (!statuses.isEmpty()) where.in(QStringLiteral("process_status_code"), statuses);

    TArgOfInteger companies;
    // For company 10 with partners 20 and 30: own alone gives {10}, shared alone {20, 30}, both
    // {10, 20, 30}. With neither switch on it falls back to {10}.
    if (own || !shared) companies << companyNo;
    if (shared) companies += partners;
    where.in(QStringLiteral("company_no"), companies);

    if (groups) {
      QList<TWhere> inGroup{TWhere().in(QStringLiteral("shop_group_no"), *groups)};
      // The ticked groups bind only the company's own orders here. A partner's order passes
      // whatever its group number is.
      if (shared) inGroup.append(TWhere().notEquals(QStringLiteral("company_no"), companyNo));
      where.anyOf(inGroup);
    }
    // A partner's order needs share_yn "Y" on top of its company being listed. The company's own
    // orders pass without it, but only while the own switch is on.
    if (shared) {
      QList<TWhere> sharedOrOwn;
      if (own) sharedOrOwn.append(TWhere().equals(QStringLiteral("company_no"), companyNo));
      sharedOrOwn.append(
          TWhere().notEquals(QStringLiteral("company_no"), companyNo).equals(QStringLiteral("share_yn"), QStringLiteral("Y")));
      where.anyOf(sharedOrOwn);
    }

    const auto rows = select(func_Select(QStringLiteral("t_order"), {QStringLiteral("no")}, where),
                             "the board's order could not be read");
    rows->first();
    onBoard = !rows->eof();
  });
  return onBoard;
}

// The company must have a row in t_company, or the answer is false even for the user's own
// company. The role column decides only when the user is neither of that company nor of an upper
// level kind.
bool func_GetOrderShareRoleYn(qint32 companyNo) {
  bool granted = false;
  func_Guard({orderBoardUnit, "func_GetOrderShareRoleYn"}, [&] {
    const auto rows = select(func_Select(QStringLiteral("t_company"),
                                         {QStringLiteral("no"), QStringLiteral("quarter_no"), QStringLiteral("branch_no"),
                                          QStringLiteral("order_share_role_yn")},
                                         TWhere().equals(QStringLiteral("no"), companyNo)),
                             "the company could not be read");
    rows->first();
    if (rows->eof()) return;
    const auto staff = loginStaff.snapshot();
    granted = companyNo == staff->company.no || upperLevel(staff->company.kindCode) ||
              rows->value(3).asString() == QLatin1String("Y");
  });
  return granted;
}

// Fills staffNos only when at least one rider is found. An empty result or a failed read leaves
// the caller's list as it was, so clear it first if old numbers must not survive.
void proc_GetDbOrderAssignShareStaff(qint32 companyNo, TArgOfInteger& staffNos) {
  func_Guard({orderBoardUnit, "proc_GetDbOrderAssignShareStaff"}, [&] {
    const TWhere where = TWhere()
                             .equals(QStringLiteral("company_no"), companyNo)
                             .in(QStringLiteral("process_status_code"), carriedStatuses)
                             .notEquals(QStringLiteral("staff_company_no"), companyNo);
    const auto rows = select(
        TDbStatement(QStringLiteral("select distinct staff_no from t_order where %1 order by staff_no").arg(where.sql()),
                     where.params()),
        "the riders carrying the company's orders could not be read");
    TArgOfInteger found;
    for (rows->first(); !rows->eof(); rows->next()) found << qint32(rows->value(0).asInteger());
    if (!found.isEmpty()) staffNos = std::move(found);
  });
}

void proc_GetDbTodayTotalCount(qint32 companyNo, const TArgOfInteger& companyNos, TOrderTodayCounts& counts) {
  func_Guard({orderBoardUnit, "proc_GetDbTodayTotalCount"}, [&] {
    const auto window = BusinessDay::func_Window({24, 0}, {0, 24});
    // The window is part of the scope, so when its bounds move the tally is read whole again. The
    // companyNo goes first, and repeating it in companyNos does not count an order twice.
    TDayScope scope{window.first, window.second, TArgOfInteger{companyNo}};
    scope.companies += companyNos;
    counts = dayTally().counts(scope);
  });
}

void proc_GetRestOrderCancel(qint32 no) {
  THeader header;
  proc_GetRestOrderCancel(no, header);
}

// A number of 1 or more asks about that order alone, and anything lower searches the cache for
// one. At most one order is posted per call.
void proc_GetRestOrderCancel(qint32 no, THeader& header) {
  const TRoutine routine{orderBoardUnit, "proc_GetRestOrderCancel", TErrorPolicy::LogNote};
  qint32 found = 0;
  QString status;
  func_Guard(routine, [&] {
    const TArgOfString cancelled{customerCancel, shopCancel};
    if (no >= 1) {
      const auto rows = select(func_Select(QStringLiteral("t_order"), {QStringLiteral("process_status_code")},
                                           TWhere().equals(QStringLiteral("no"), no)),
                               "the order could not be read");
      rows->first();
      if (rows->eof()) return;
      status = rows->value(0).asString();
      if (cancelled.contains(status)) found = no;
      return;
    }
    const qint32 userCompanyNo = loginStaff->company.no;
    // At 15:30:00 this gives 14:30:00 of the same day. The user's own company is matched at any
    // age, other companies only for orders requested before this time.
    const QString placedBefore = Clock::now().addSecs(-60 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const auto rows = select(
        func_Select(QStringLiteral("t_order"),
                    {QStringLiteral("no"), QStringLiteral("company_no"), QStringLiteral("process_status_code")},
                    TWhere()
                        .in(QStringLiteral("process_status_code"), cancelled)
                        .anyOf({TWhere().equals(QStringLiteral("company_no"), userCompanyNo),
                                TWhere().compare(QStringLiteral("request_dt"), "<", placedBefore)}),
                    QStringLiteral("no")),
        "the cancelled orders could not be read");
    // Rows come by ascending order number, so the lowest one the user may handle wins. Each row of
    // another company costs a further select in func_GetOrderShareRoleYn until one is granted.
    for (rows->first(); !rows->eof(); rows->next()) {
      const qint32 company = qint32(rows->value(1).asInteger());
      if (company != userCompanyNo && !func_GetOrderShareRoleYn(company)) continue;
      found = qint32(rows->value(0).asInteger());
      status = rows->value(2).asString();
      return;
    }
  });
  // Zero covers a failed read, an order not cached, one that is not cancelled and a search without
  // a match. The header is then left as passed in.
  if (found == 0) return;
  proc_Post(routine, QStringLiteral("ORDER_CHANGE_REQUEST"), [&](TBody& body) {
    // The status can only be SR or CR at this point, as both paths above let nothing else set
    // found, so the two-way choice is enough.
    body.integer("no", found, TSend::Always)
        .text("processStatusCode", status == customerCancel ? QStringLiteral("SE") : QStringLiteral("CE"), TSend::Always);
  }, header);
}

}  // namespace OrderService
