#include "services/PushTargets.h"

#include <QHash>
#include <mutex>

namespace PushTargets {

namespace {

// Registered and read on the main thread (the read-aheads also on the
// link's); the lock keeps a registration from another thread whole.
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
QHash<QString, std::weak_ptr<TReadAhead>>& readAheads() {
  static QHash<QString, std::weak_ptr<TReadAhead>> r;
  return r;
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

void proc_SetReadAhead(const QString& className, const std::shared_ptr<TReadAhead>& readAhead) {
  std::lock_guard<std::mutex> guard(lock());
  readAheads().insert(className, readAhead);
}

std::shared_ptr<TReadAhead> func_ReadAhead(const QString& className) {
  std::lock_guard<std::mutex> guard(lock());
  return readAheads().value(className).lock();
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
