/*
 * Keeps one process-wide list of key, slot and untyped pointer. Each function locks the list for
 * its whole call, and the order of registration decides which object a search finds first.
 */
#include "core/Targets.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <vector>

namespace Targets {

namespace {

struct TEntry {
  const void* key;
  int slot;
  void* target;
};

QMutex& targetsLock() {
  static QMutex lock;
  return lock;
}

// Built at first use, so an object registering during static initialisation already finds the
// list.
std::vector<TEntry>& targetEntries() {
  static std::vector<TEntry> entries;
  return entries;
}

}  // namespace

void proc_Add(const void* key, int slot, void* target) {
  if (!target) return;
  QMutexLocker locker(&targetsLock());
  targetEntries().push_back({key, slot, target});
}

void proc_Remove(const void* key, void* target) {
  QMutexLocker locker(&targetsLock());
  auto& entries = targetEntries();
  // Drops the pair in whatever slot it stands, repeated entries included; an unknown pair changes
  // nothing.
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const TEntry& e) { return e.key == key && e.target == target; }),
                entries.end());
}

void* func_Find(const void* key, int slot, bool everySlot) {
  QMutexLocker locker(&targetsLock());
  for (const TEntry& e : targetEntries())
    if (e.key == key && (everySlot || e.slot == slot)) return e.target;
  return nullptr;
}

QList<void*> func_All(const void* key) {
  QMutexLocker locker(&targetsLock());
  QList<void*> all;
  for (const TEntry& e : targetEntries())
    if (e.key == key) all.append(e.target);
  // The caller gets its own list, so it can add or remove targets while walking it.
  return all;
}

}  // namespace Targets
