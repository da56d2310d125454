// The order cache: t_order, t_order_item and t_card_log written from search
// answers, multi-dispatch answers and pushes, and read back for the rider
// panels and the order windows.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <mutex>
#include <variant>

#include "core/BusinessDay.h"
#include "core/CommonUtils.h"
#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/OrderService.h"
#include "services/ServiceFrameReader.h"

using namespace CacheWriter;
using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace OrderService {

namespace {

// Turns orders into rows of three tables through column maps and reads the order rows back into
// the same types. A pushed order is written statement by statement, a search answer is added in
// one transaction, and a board's answer replaces the cache slice by slice. Pushed orders can be
// held by number in a map behind a mutex, and the replacement leaves held orders untouched, so
// each hold needs its release. Orders read back get their display texts, and lose their rider
// where the status does not show one.
constexpr const char* orderCacheUnit = "OrderService";

using O = TOrderSummaryDto;

// The column map of the writers, made from the order's declaration: a
// column per declared member, in its order, carried by the member's key.
const TColumnMap<O>& orderMap() {
  // Built at the first call. TOrderRowReader walks the same declaration, so a member added there
  // is both written and read back.
  static const TColumnMap<O> map = func_DeclaredMap(func_OrderMembers());
  return map;
}

const TColumnMap<O>& pushOrderMap() {
  // A push leaves this column out of its statements, so the upsert of a pushed order keeps what an
  // existing row has there.
  static const TColumnMap<O> map = orderMap().without({QStringLiteral("shop_manage_type_code")});
  return map;
}

const TColumnMap<TCardLogDto> cardLogMap{
    {"no", &TCardLogDto::no},
    {"order_no", &TCardLogDto::orderNo},
    {"van_code", &TCardLogDto::vanCode},
    {"van_store_code", &TCardLogDto::vanStoreCode},
    {"van_actor_type", &TCardLogDto::vanActorType},
    {"pay_method", &TCardLogDto::payMethod},
    {"tran_date", &TCardLogDto::tranDate},
    {"tran_no", &TCardLogDto::tranNo},
    {"approval_no", &TCardLogDto::approvalNo},
    {"approval_dt", &TCardLogDto::approvalDt},
    {"approval_company", &TCardLogDto::approvalCompany},
    {"approval_price", &TCardLogDto::approvalPrice},
    {"cancel_dt", &TCardLogDto::cancelDt},
    {"manual_yn", &TCardLogDto::manualYn},
};

// Values are bound by position, in this order. Moving order_no means changing itemOrderNoColumn
// with it.
const TColumnMap<TOrderItemDto> itemMap{
    {"no", &TOrderItemDto::no},
    {"order_no", &TOrderItemDto::orderNo},
    {"name", &TOrderItemDto::name},
    {"ea", &TOrderItemDto::ea},
    {"price", &TOrderItemDto::price},
    {"options", &TOrderItemDto::strOptions},
};
constexpr int itemOrderNoColumn = 1;

// The insert text of a table's rows, made once: statements that share one
// text run on one prepared statement.
QString insertSql(const QString& table, const TRow& sample) { return func_InsertOrReplace(table, sample).sql; }

// Keeps a map beside the text made from it, because the values bind in the map's column order. The
// reference is to a function's static map, which outlives the writer.
struct TOrderWriter {
  const TColumnMap<O>& map;
  QString orderSql;
};

const TOrderWriter& searchWriter() {
  static const TOrderWriter writer{orderMap(), insertSql(QStringLiteral("t_order"), orderMap().row(O()))};
  return writer;
}

const TOrderWriter& pushWriter() {
  static const TOrderWriter writer{pushOrderMap(), insertSql(QStringLiteral("t_order"), pushOrderMap().row(O()))};
  return writer;
}

// The write of a pushed order for the columns it carried, its text made
// once for each set of columns (a push kind carries the same members).
QString pushUpsertSql(const QStringList& update) {
  // One table of texts per thread, so no lock is needed. The key is the joined column names in
  // order, so the same columns in another order make a second entry.
  thread_local QHash<QString, QString> texts;
  const QString key = update.join(u',');
  auto text = texts.constFind(key);
  if (text == texts.constEnd())
    text = texts.insert(
        key, func_Upsert(QStringLiteral("t_order"), pushOrderMap().row(O()), QStringLiteral("no"), update).sql);
  return *text;
}

const QString& itemSql() {
  static const QString sql = insertSql(QStringLiteral("t_order_item"), itemMap.row(TOrderItemDto()));
  return sql;
}

const QString& cardLogSql() {
  static const QString sql = insertSql(QStringLiteral("t_card_log"), cardLogMap.row(TCardLogDto()));
  return sql;
}

// OfOrder stamps an item with the number of the order that holds it. OfItem trusts the number the
// item itself carries, which is what the push writes use.
enum class TItemOrderNo { OfOrder, OfItem };

// The statements of orders, table by table: the orders' rows, then one per
// item and one per card log.
struct TOrderStatements {
  TDbStatements orders;
  TDbStatements items;
  TDbStatements cardLogs;

  // Always appends an order row, even for a default order. A caller that wants only the items and
  // card logs has to clear the orders list afterwards.
  void add(const O& order, const TOrderWriter& writer, TItemOrderNo itemOrderNo) {
    orders.append(TDbStatement(writer.orderSql, writer.map.values(order)));
    for (const TOrderItemDto& item : order.items) {
      QVariantList values = itemMap.values(item);
      // An item with order number 0 inside order 812 is stored under 812. The card logs keep their
      // own number in either mode.
      if (itemOrderNo == TItemOrderNo::OfOrder) values[itemOrderNoColumn] = func_DbValue(order.no);
      items.append(TDbStatement(itemSql(), std::move(values)));
    }
    for (const TCardLogDto& log : order.cardLogs) cardLogs.append(TDbStatement(cardLogSql(), cardLogMap.values(log)));
  }
  void reserve(qsizetype count) {
    orders.reserve(count);
    // Two items per order is only an estimate for the capacity, and more still fit.
    items.reserve(count * 2);
    cardLogs.reserve(count);
  }
  // Moves the lists out, so it can be called only on an object given up with std::move, and that
  // object must not be used again.
  TDbStatements all() && {
    TDbStatements out = std::move(orders);
    out += std::move(items);
    out += std::move(cardLogs);
    return out;
  }
};

const QStringList orderTables{QStringLiteral("t_order"), QStringLiteral("t_order_item"), QStringLiteral("t_card_log")};

// The deletes have no condition and empty all three tables. The replacement uses addOrderDeletes
// instead, which is limited to given order numbers.
void addDeletes(TBatch& batch) {
  for (const QString& table : orderTables) batch.add(func_Delete(table));
}

// DC is here but not in riderShownStatuses, so a rider's DC order is listed by
// proc_GetDbOrderSearch with its rider fields cleared.
const TArgOfString riderStatuses{QStringLiteral("DA"), QStringLiteral("DC"), QStringLiteral("DB"),
                                 QStringLiteral("DP")};
// Statuses in which an order shows its rider.
const TArgOfString riderShownStatuses{QStringLiteral("DO"), QStringLiteral("DA"), QStringLiteral("DB"),
                                      QStringLiteral("DP"), QStringLiteral("DD")};

// Every column of the current row into its field.
class TOrderRowReader {
 public:
  // Looks the column positions up once per table instead of once per row. The table is held by
  // reference and must outlive the reader.
  explicit TOrderRowReader(const MemTable& table) : table_(table) {
    for (const TMemberDecl<O>& m : func_OrderMembers())
      columns_.append(table.fieldIndex(QString::fromLatin1(func_MemberColumn(m.member))));
    distanceKind_ = table.fieldIndex(QStringLiteral("distance_kind"));
  }

  void read(O& o) const {
    const auto members = func_OrderMembers();
    // The positions and the declared members are parallel lists: entry i of one belongs to entry i
    // of the other.
    for (qsizetype i = 0; i < columns_.size(); ++i) {
      // A column the table lacks leaves the field with the value it already had.
      if (columns_[i] < 0) continue;
      const TDbValue& v = table_.value(columns_[i]);
      std::visit([&](auto member) { CacheWriter::proc_CellInto(v, o.*member); }, members[i].field);
    }
    if (distanceKind_ >= 0) o.distanceKind = table_.value(distanceKind_).asString();
  }

 private:
  const MemTable& table_;
  QList<int> columns_;
  int distanceKind_ = -1;
};

// The display texts of an order read back from the cache: short addresses,
// the pickup name with this row's tags, the completion codes.
void setCachedTexts(O& o) {
  // Works on the fields the reader has just filled, so it has to run after read.
  proc_SetOrderCompletePayment(o);
  o.viewPickupAddress = func_ShortAddress(o.pickupAddress);
  o.viewDeliveryAddress = func_ShortAddress(o.deliveryAddress);
  o.viewPickupName = func_OrderPickupNameText(func_OrderPaymentTags(o.requestPaymentCodes),
                                              func_OrderKindTag(o.kindCode), o.pickupName, o.shopName);
}

}  // namespace

QStringList func_OrderColumns() { return orderMap().columns(); }

// Writes the pushed order with its items and card logs, and returns true only when the guard ran
// through and every statement succeeded.
bool proc_SaveDbOrder(const TOrderDetailDto& order) {
  bool stored = true;
  const bool ran = func_Guard({orderCacheUnit, "proc_SaveDbOrder", TErrorPolicy::LogNote}, [&] {
    TOrderStatements statements;
    statements.add(order, pushWriter(), TItemOrderNo::OfItem);
    // func_Run stands left of the && on purpose: the other way round, one failure would stop the
    // remaining statements from running.
    for (const TDbStatement& statement : std::move(statements).all()) stored = func_Run(statement) && stored;
  });
  return ran && stored;
}

// For a push that carries only part of an order. Columns it did not carry keep their cached values
// when the order's row already exists.
bool proc_SaveDbOrder(const TOrderDetailDto& order, const TCarried& carried) {
  bool stored = true;
  const bool ran = func_Guard({orderCacheUnit, "proc_SaveDbOrder", TErrorPolicy::LogNote}, [&] {
    // The values cover all columns of the map, for the case that the row is new, while the text
    // updates only the carried ones on an existing row.
    stored = func_Run(TDbStatement(pushUpsertSql(pushOrderMap().carried(carried)), pushOrderMap().values(order)));
    // Only lists the push really carried are copied, so an absent list is not mistaken for data.
    O parts;
    if (carried.has(QStringLiteral("items"))) parts.items = order.items;
    if (carried.has(QStringLiteral("cardLogs"))) parts.cardLogs = order.cardLogs;
    TOrderStatements statements;
    statements.add(parts, pushWriter(), TItemOrderNo::OfItem);
    // add also made an order row from the empty parts object, and running it would store a blank
    // order. That object has no order number either, which is why the items must use their own.
    statements.orders.clear();
    for (const TDbStatement& statement : std::move(statements).all()) stored = func_Run(statement) && stored;
  });
  return ran && stored;
}

// Returns 0 when the order is not cached or could not be read, the same as for a stored 0.
qint32 func_GetDbOrderStaffNo(qint32 no) {
  qint32 staffNo = 0;
  func_Guard({orderCacheUnit, "func_GetDbOrderStaffNo"}, [&] {
    const auto rows = DataUtils::func_DbSelect(
        func_Select(QStringLiteral("t_order"), {QStringLiteral("staff_no")}, TWhere().equals(QStringLiteral("no"), no)));
    if (rows && !rows->isEmpty()) staffNo = qint32(rows->value(0).asInteger());
  });
  return staffNo;
}

bool proc_SaveDbOrderChange(const TOrderChangeDto& order) {
  bool stored = false;
  func_Guard({orderCacheUnit, "proc_SaveDbOrderChange"}, [&] {
    TOrderStatements statements;
    // Items take the number of the order here, and all rows go into a single batch.
    statements.add(order, searchWriter(), TItemOrderNo::OfOrder);
    stored = TBatch().add(std::move(statements).all()).run();
  });
  return stored;
}

namespace {

// The orders' rows of the three tables, and what they carry, as one slice's statements.
void addOrderDeletes(TBatch& batch, const TArgOfInteger& nos) {
  // Parallel to orderTables: t_order is matched by no, the other two by order_no.
  const QStringList keyOf{QStringLiteral("no"), QStringLiteral("order_no"), QStringLiteral("order_no")};
  for (int t = 0; t < orderTables.size(); ++t) batch.add(func_Delete(orderTables[t], TWhere().in(keyOf[t], nos)));
}

// A board's answer written over what the cache holds, a slice at a time: each
// slice its own transaction (its orders' old items and card logs go with it),
// so the lock is let go between slices and reads and pushes pass. The orders
// kept at each slice are read again then. Once every slice is written, the
// cached orders the answer lacks and nothing keeps go, a slice at a time too.
bool replaceAll(const TOrderSummaries& orders, const std::function<TArgOfInteger()>& keep) {
  constexpr qsizetype slice = replaceSliceOrders;
  auto keptNow = [&] {
    // The callback may be empty, and then only the held pushed orders are kept.
    TArgOfInteger kept = keep ? keep() : TArgOfInteger();
    kept += func_HeldPushedOrders();
    return QSet<qint32>(kept.cbegin(), kept.cend());
  };
  QSet<qint32> answered;
  answered.reserve(orders.size());
  for (qsizetype from = 0; from < orders.size(); from += slice) {
    const bool written = DataUtils::func_InOneTransaction([&] {
      // Read again inside each slice's transaction, so an order pushed and held since the last
      // slice is not overwritten by the older answer.
      const QSet<qint32> kept = keptNow();
      TArgOfInteger nos;
      TOrderStatements statements;
      statements.reserve(std::min(slice, orders.size() - from));
      for (qsizetype i = from; i < std::min(from + slice, orders.size()); ++i) {
        // A kept order is left out of both the deletes and the inserts, so its items and card logs
        // stay as cached too.
        if (kept.contains(orders[i].no)) continue;
        nos << orders[i].no;
        statements.add(orders[i], searchWriter(), TItemOrderNo::OfOrder);
      }
      TBatch batch;
      // The deletes go in ahead of the inserts, or they would remove the rows just written. With
      // every order of the slice kept there is nothing to delete.
      if (!nos.isEmpty()) addOrderDeletes(batch, nos);
      batch.add(std::move(statements).all());
      return batch.run();
    }, DataUtils::TCallFailure::UndoesTheWhole);
    // Slices already written stay written. Stopping here also skips the removal below, so no
    // cached order is dropped on the strength of a half-stored answer.
    if (!written) return false;
    // Kept orders are noted as answered too, since the answer does contain them.
    for (qsizetype i = from; i < std::min(from + slice, orders.size()); ++i) answered.insert(orders[i].no);
  }
  const auto cached = DataUtils::func_DbSelect(func_Select(QStringLiteral("t_order"), {QStringLiteral("no")}));
  if (!cached) return false;
  TArgOfInteger gone;
  for (cached->first(); !cached->eof(); cached->next()) {
    const auto no = qint32(cached->value(0).asInteger());
    // With 1, 2 and 3 cached and an answer of 2, 3 and 4, only 1 lands here. If 1 is held, the
    // check in its slice below still spares it.
    if (!answered.contains(no)) gone << no;
  }
  // Orphans of orders no longer cached go too.
  TBatch orphans;
  for (const QString& table : {QStringLiteral("t_order_item"), QStringLiteral("t_card_log")})
    orphans.add(func_Delete(table, TWhere().raw(QStringLiteral("order_no not in (select no from t_order)"))));
  for (qsizetype from = 0; from < gone.size(); from += slice) {
    const bool deleted = DataUtils::func_InOneTransaction([&] {
      // The list of gone orders was made before these transactions, so a number may have been
      // pushed and held since then.
      const QSet<qint32> kept = keptNow();
      TArgOfInteger nos;
      for (qsizetype i = from; i < std::min(from + slice, gone.size()); ++i)
        if (!kept.contains(gone[i])) nos << gone[i];
      // Nothing left to delete counts as success, so the loop goes on to the next slice.
      if (nos.isEmpty()) return true;
      TBatch batch;
      addOrderDeletes(batch, nos);
      return batch.run();
    }, DataUtils::TCallFailure::UndoesTheWhole);
    if (!deleted) return false;
  }
  // Runs last, because its condition looks at which orders are still in t_order after the deletes
  // above.
  return orphans.run();
}

}  // namespace

bool proc_SaveDbOrderSearch(const TOrderSummaries& orders, TOrderSave mode, const TArgOfInteger& keep) {
  // Capturing by reference is enough, as the callback is used only during this call.
  return proc_SaveDbOrderSearch(orders, mode, [&keep] { return keep; });
}

bool proc_SaveDbOrderSearch(const TOrderSummaries& orders, TOrderSave mode,
                            const std::function<TArgOfInteger()>& keep) {
  bool stored = false;
  func_Guard({orderCacheUnit, "proc_SaveDbOrderSearch"}, [&] {
    // Tested before the empty check on purpose: an empty answer in this mode still removes the
    // cached orders that nothing keeps.
    if (mode == TOrderSave::ReplaceAll) {
      stored = replaceAll(orders, keep);
      return;
    }
    // Outside ReplaceAll an empty answer has nothing to add and counts as stored.
    if (orders.isEmpty()) {
      stored = true;
      return;
    }
    // One transaction, its statements made a slice of orders at a time, so
    // a whole answer is never held twice over as statements.
    stored = DataUtils::func_InOneTransaction([&] {
      // 1200 orders are built as 500, 500 and 200. Unlike in replaceAll the slices share one
      // transaction, so a failure in the last also undoes the first two.
      constexpr qsizetype slice = 500;
      for (qsizetype from = 0; from < orders.size(); from += slice) {
        TOrderStatements statements;
        statements.reserve(std::min(slice, orders.size() - from));
        for (qsizetype i = from; i < std::min(from + slice, orders.size()); ++i)
          statements.add(orders[i], searchWriter(), TItemOrderNo::OfOrder);
        TBatch batch;
        batch.add(std::move(statements).all());
        if (!batch.run()) return false;
      }
      return true;
    }, DataUtils::TCallFailure::UndoesTheWhole);
  });
  return stored;
}

namespace {

// Orders pushed and stored whose rows the board has not been told of yet.
struct THeldOrders {
  std::mutex mutex;
  // A count and not a flag, because the same order can be pushed again before the first push is
  // released.
  QHash<qint32, int> held;  // order number -> holds
};
THeldOrders& heldOrders() {
  static THeldOrders h;
  return h;
}

}  // namespace

// A number not yet in the map starts from 0. Two holds make 2, and after one release the order is
// still kept by replaceAll.
void proc_HoldPushedOrders(const TArgOfInteger& nos) {
  THeldOrders& h = heldOrders();
  std::lock_guard<std::mutex> lock(h.mutex);
  for (const qint32 no : nos) ++h.held[no];
}

void proc_ReleasePushedOrders(const TArgOfInteger& nos) {
  THeldOrders& h = heldOrders();
  std::lock_guard<std::mutex> lock(h.mutex);
  for (const qint32 no : nos) {
    const auto it = h.held.find(no);
    // Releasing a number that is not held is ignored, so the count cannot go below zero.
    if (it == h.held.end()) continue;
    if (--it.value() <= 0) h.held.erase(it);
  }
}

// Returns a copy made under the lock, with each number once however often it is held.
TArgOfInteger func_HeldPushedOrders() {
  THeldOrders& h = heldOrders();
  std::lock_guard<std::mutex> lock(h.mutex);
  TArgOfInteger nos;
  for (auto it = h.held.cbegin(); it != h.held.cend(); ++it) nos << it.key();
  return nos;
}

// Empties the order cache in one batch without looking at the held numbers, so held orders go as
// well.
bool proc_DeleteDbOrderSearch() {
  bool stored = false;
  func_Guard({orderCacheUnit, "proc_DeleteDbOrderSearch"}, [&] {
    TBatch batch;
    addDeletes(batch);
    stored = batch.run();
  });
  return stored;
}

// Without a body both the list and the cache stay untouched. Otherwise the entries read are handed
// to the caller in delays, including those the update skips.
void proc_GetOrdersDelay(const JsonObject& body, TOrderDelays& delays) {
  if (!body) return;
  func_Guard({orderCacheUnit, "proc_GetOrdersDelay"}, [&] {
    proc_ReadArray(body, "orders", delays, proc_GetOrderDelay);
    TBatch batch;
    for (const TOrderDelayDto& d : delays) {
      if (d.no == 0 || d.pickupDelayDt.isEmpty()) continue;
      // SQL takes the right-hand sides from the row as it was before the update, so the previous
      // delay is saved even though the same statement overwrites it.
      batch.add(TDbStatement(
          QStringLiteral("update t_order set pickup_delay_pre_dt = pickup_delay_dt, pickup_delay_dt = ? where no = ?"),
          {d.pickupDelayDt, static_cast<qlonglong>(d.no)}));
    }
    batch.run();
  });
}

QPair<QString, QString> func_RiderOrderWindow() { return BusinessDay::func_Window({48, 0}, {24, 24}); }

void proc_GetDbOrderSearch(const TOrderSearchRequest& request, TOrderSearchResponse& response) {
  func_Guard({orderCacheUnit, "proc_GetDbOrderSearch"}, [&] {
    QPair<QString, QString> window{request.body.searchFromDt, request.body.searchToDt};
    // If either end is missing both are replaced, so a given start is never paired with a default
    // end.
    if (window.first.isEmpty() || window.second.isEmpty()) window = func_RiderOrderWindow();
    const auto table = DataUtils::func_DbSelect(func_Select(QStringLiteral("t_order"), {},
                                                            TWhere()
                                                                .between(QStringLiteral("request_dt"), window.first,
                                                                         window.second)
                                                                .equals(QStringLiteral("staff_no"), request.body.staffNo)
                                                                .in(QStringLiteral("process_status_code"), riderStatuses),
                                                            QStringLiteral("no")));
    // Thrown before the response is touched, so a failed read leaves the caller's earlier list in
    // place.
    if (!table) throw std::runtime_error("the rider's orders could not be read");
    response.body.total = table->recordCount();
    // The whole result is returned at once, so there is one page even when the list is empty.
    response.body.pages = 1;
    response.body.list.clear();
    response.body.list.reserve(table->recordCount());
    // One reader serves all rows, as it reads whichever row the table currently stands on.
    const TOrderRowReader reader(*table);
    for (table->first(); !table->eof(); table->next()) {
      O& o = response.body.list.emplace_back();
      reader.read(o);
      setCachedTexts(o);
      if (!func_ArgOfStringHas(riderShownStatuses, o.processStatusCode)) {
        o.staffCompanyNo = 0;
        o.staffNo = 0;
        o.staffName.clear();
        o.staffCellNo.clear();
      }
    }
  });
}

// Fills the detail from the order's row alone, without querying the item or card log tables.
// Number 0, or an order that is not cached, leaves it as passed in.
void proc_GetDbOrderDetail(qint32 no, TOrderDetailDto& detail) {
  if (no == 0) return;
  func_Guard({orderCacheUnit, "proc_GetDbOrderDetail"}, [&] {
    const auto table = DataUtils::func_DbSelect(
        func_Select(QStringLiteral("t_order"), {}, TWhere().equals(QStringLiteral("no"), no)));
    if (!table) throw std::runtime_error("the order could not be read");
    table->first();
    if (table->eof()) return;
    TOrderRowReader(*table).read(detail);
    setCachedTexts(detail);
    if (!func_ArgOfStringHas(riderShownStatuses, detail.processStatusCode)) {
      detail.staffNo = 0;
      detail.staffName.clear();
      detail.staffCellNo.clear();
    }
  });
}

}  // namespace OrderService
