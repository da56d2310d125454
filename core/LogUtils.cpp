#include "core/LogUtils.h"

#include <QDir>

#include "core/AppFlags.h"

namespace {

void ensureFolder(const QString& folder) {
  try {
    QDir().mkpath(AppFlags::dataPath() + folder);
  } catch (...) {
  }
}

}  // namespace

void proc_WriteLog(const QString&, const QString&, const QString&, const QString& folder) {
  ensureFolder(folder);
}

void proc_WriteLogLine(const QString& unit, const QString& routine, const QString& message,
                       const QString& folder) {
  proc_WriteLog(unit, routine, message, folder);
}

void proc_WriteTextLog(const QString&, const QString& folder) { ensureFolder(folder); }

void proc_CodeSiteLog(const QString&, const QString&, const QString&) {}
void proc_InitCodeSiteLog() {}
void proc_FreeCodeSiteLog() {}
