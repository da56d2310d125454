/*
 * Keeps one process-wide list of watched tables, each with the rowids changed since its last take.
 * Notes add to a set, so a row changed twice counts once, and a take empties it under the same
 * lock, so no change falls between two takes.
 */
#include "localdb/RowChanges.h"

#include <QByteArray>
#include <QSet>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace RowChanges {

namespace {

struct TWatched {
  QByteArray table;
  QSet<qint64> rowids;
  bool all = true;
};

struct TRegistry {
  std::mutex mutex;
  std::vector<TWatched> tables;
  // Spares writers the lock while nothing is watched.
  std::atomic<bool> any{false};
};

TRegistry& registry() {
  static TRegistry r;
  return r;
}

// The caller holds the mutex; adding a table may invalidate the pointer.
TWatched* find(TRegistry& r, const char* table) {
  for (TWatched& w : r.tables)
    if (std::strcmp(w.table.constData(), table) == 0) return &w;
  return nullptr;
}

}  // namespace

void proc_Watch(const char* table) {
  TRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (find(r, table)) return;
  r.tables.push_back(TWatched{QByteArray(table), {}, true});
  r.any = true;
}

TChanged func_Take(const char* table) {
  TRegistry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  TChanged changed;
  TWatched* w = find(r, table);
  if (!w) {
    // An unwatched table reports "all" on every take.
    changed.all = true;
    return changed;
  }
  changed.all = w->all;
  if (!w->all) changed.rowids = w->rowids.values();
  w->rowids.clear();
  w->all = false;
  return changed;
}

void proc_Note(const char* table, qint64 rowid) {
  TRegistry& r = registry();
  if (!r.any.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> lock(r.mutex);
  TWatched* w = find(r, table);
  if (!w || w->all) return;
  w->rowids.insert(rowid);
  // The 4097th distinct row turns the set into "all" until the next take.
  if (w->rowids.size() > keptRows) {
    w->all = true;
    w->rowids = QSet<qint64>();
  }
}

}  // namespace RowChanges
