// The user's board in the order cache: whether a pushed order belongs on it,
// the share right over another company's orders, the riders of other
// companies carrying the company's orders, the day's counts, and the
// confirmation of a cancellation.
#include <QHash>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/BusinessDay.h"
#include "core/Clock.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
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

constexpr const char* orderBoardUnit = "OrderService";

const TArgOfString unAssignStatuses{"SO", "CC", "DT", "DR", "SR", "CR"};
const TArgOfString assignStatuses{"DO", "DA", "CO"};
const TArgOfString pickupStatuses{"DC", "DB", "DP"};

// Statuses of the day's counts.
const TArgOfString unassignCounted{"SO", "DT", "DR", "CC"};
const TArgOfString assignCounted{"DO", "CO", "DA", "DC", "DB", "DP"};
const TArgOfString completeCounted{"DD"};

// Statuses in which a rider carries the order.
const TArgOfString carriedStatuses{"DO", "CO", "DA", "DC", "DB", "DP"};

const QString customerCancel = QStringLiteral("SR");
const QString shopCancel = QStringLiteral("CR");

bool upperLevel(const QString& kind) { return kind == QLatin1String("H") || kind == QLatin1String("Q"); }

std::unique_ptr<MemTable> select(const TDbStatement& statement, const char* what) {
  auto table = DataUtils::func_DbSelect(statement);
  if (!table) throw std::runtime_error(what);
  return table;
}

// The selected order groups of the user's company plus 0; none at all (no
// group filter) when the company has no group rows. A row is selected when
// its first tick (value_02) is "Y", as a push writes it, or "1".
std::optional<TArgOfInteger> selectedOrderGroups(qint32 userCompanyNo) {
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
  groups << 0;
  return groups;
}

// The first row of a one-column count.
// The orders of `where` counted by status, in one read.
QHash<QString, qint32> countsByStatus(const TWhere& where) {
  const auto rows = select(TDbStatement(QStringLiteral("select process_status_code, count(*) from t_order where ") +
                                            where.sql() + QStringLiteral(" group by process_status_code"),
                                        where.params()),
                           "the day's orders could not be counted");
  QHash<QString, qint32> counts;
  for (rows->first(); !rows->eof(); rows->next()) counts.insert(rows->value(0).asString(), qint32(rows->value(1).asInteger()));
  return counts;
}

qint32 countOf(const QHash<QString, qint32>& counts, const TArgOfString& statuses) {
  qint32 total = 0;
  for (const QString& status : statuses) total += counts.value(status);
  return total;
}

}  // namespace

TArgOfString func_OrderViewStatuses(bool unAssign, bool assign, bool pickup) {
  TArgOfString statuses;
  if (unAssign) statuses += unAssignStatuses;
  if (assign) statuses += assignStatuses;
  if (pickup) statuses += pickupStatuses;
  return statuses;
}

TArgOfInteger func_OrderSharePartners(qint32 companyNo) {
  TArgOfInteger listed, partners;
  CompanyService::proc_GetDbCompanyShareNos(companyNo, listed);
  listed.removeAll(companyNo);
  listed.removeAll(0);
  CompanyService::proc_GetDbOrderShareCompanyNos(companyNo, listed, partners);
  return partners;
}

bool func_CompanyOrderYn(qint32 companyNo, qint32 orderNo) {
  bool onBoard = false;
  func_Guard({orderBoardUnit, "func_CompanyOrderYn"}, [&] {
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
    if (own || !shared) companies << companyNo;
    if (shared) companies += partners;
    where.in(QStringLiteral("company_no"), companies);

    if (groups) {
      QList<TWhere> inGroup{TWhere().in(QStringLiteral("shop_group_no"), *groups)};
      if (shared) inGroup.append(TWhere().notEquals(QStringLiteral("company_no"), companyNo));
      where.anyOf(inGroup);
    }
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
    TArgOfInteger companies{companyNo};
    companies += companyNos;
    const TWhere where = TWhere()
                             .between(QStringLiteral("request_dt"), window.first, window.second)
                             .in(QStringLiteral("company_no"), companies);
    TOrderTodayCounts c;
    const QHash<QString, qint32> byStatus = countsByStatus(where);
    c.unassignCount = countOf(byStatus, unassignCounted);
    c.assignCount = countOf(byStatus, assignCounted);
    c.completeCount = countOf(byStatus, completeCounted);
    counts = c;
  });
}

void proc_GetRestOrderCancel(qint32 no) {
  THeader header;
  proc_GetRestOrderCancel(no, header);
}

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
    for (rows->first(); !rows->eof(); rows->next()) {
      const qint32 company = qint32(rows->value(1).asInteger());
      if (company != userCompanyNo && !func_GetOrderShareRoleYn(company)) continue;
      found = qint32(rows->value(0).asInteger());
      status = rows->value(2).asString();
      return;
    }
  });
  if (found == 0) return;
  proc_Post(routine, QStringLiteral("ORDER_CHANGE_REQUEST"), [&](TBody& body) {
    body.integer("no", found, TSend::Always)
        .text("processStatusCode", status == customerCancel ? QStringLiteral("SE") : QStringLiteral("CE"), TSend::Always);
  }, header);
}

}  // namespace OrderService
