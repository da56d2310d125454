#include "services/PushTargets.h"

#include <map>
#include <mutex>
#include <utility>

namespace PushTargets {

namespace {

// Registered and read on the main thread (the read-aheads also on the
// link's); the lock keeps a registration from another thread whole.
std::mutex& lock() {
  static std::mutex m;
  return m;
}
IMainWindowPush*& mainWindow() {
  static IMainWindowPush* m = nullptr;
  return m;
}
std::map<std::pair<const void*, int>, std::weak_ptr<TReadAhead>>& readAheads() {
  static std::map<std::pair<const void*, int>, std::weak_ptr<TReadAhead>> r;
  return r;
}

}  // namespace

void proc_SetMainWindow(IMainWindowPush* main) {
  std::lock_guard<std::mutex> guard(lock());
  mainWindow() = main;
}

IMainWindowPush* func_MainWindow() {
  std::lock_guard<std::mutex> guard(lock());
  return mainWindow();
}

void proc_SetReadAhead(const TReadAheadKey& key, const std::shared_ptr<TReadAhead>& readAhead) {
  std::lock_guard<std::mutex> guard(lock());
  readAheads()[{key.interfaceKey, key.slot}] = readAhead;
}

std::shared_ptr<TReadAhead> func_ReadAhead(const TReadAheadKey& key) {
  std::lock_guard<std::mutex> guard(lock());
  const auto it = readAheads().find({key.interfaceKey, key.slot});
  return it == readAheads().end() ? nullptr : it->second.lock();
}

}  // namespace PushTargets
