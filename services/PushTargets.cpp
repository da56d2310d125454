#include "services/PushTargets.h"

#include <mutex>

namespace PushTargets {

namespace {

// Registered and read on the main thread; the lock keeps a registration
// from another thread (a test's) whole.
std::mutex& lock() {
  static std::mutex m;
  return m;
}
TFindForm& findForm() {
  static TFindForm f;
  return f;
}
IMainWindowPush*& mainWindow() {
  static IMainWindowPush* m = nullptr;
  return m;
}

}  // namespace

void proc_SetFindForm(TFindForm find) {
  std::lock_guard<std::mutex> guard(lock());
  findForm() = std::move(find);
}

void proc_SetMainWindow(IMainWindowPush* main) {
  std::lock_guard<std::mutex> guard(lock());
  mainWindow() = main;
}

IMainWindowPush* func_MainWindow() {
  std::lock_guard<std::mutex> guard(lock());
  return mainWindow();
}

QObject* func_FindForm(const QString& className) {
  TFindForm find;
  {
    std::lock_guard<std::mutex> guard(lock());
    find = findForm();
  }
  return find ? find(className) : nullptr;
}

}  // namespace PushTargets
