/*
 * Keeps three process-wide flags as separate atomics and the program folder behind a read-write
 * lock, so threads share them without locks of their own. Folders leave with a trailing slash, so
 * a name can be appended directly, and the data folder is worked out from the program folder by
 * the deploy settings.
 */
#include "core/AppFlags.h"

#include <QCoreApplication>
#include <QDir>
#include <QReadWriteLock>
#include <atomic>

#include "core/DeploySettings.h"

namespace {

std::atomic<bool> g_loginYn{false};
std::atomic<bool> g_closeYn{false};
std::atomic<bool> g_dbError{false};

QReadWriteLock g_pathLock;
QString g_appPath;

QString withSeparator(QString folder) {
  folder = QDir::fromNativeSeparators(folder);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

namespace AppFlags {

bool loginYn() { return g_loginYn.load(); }
void setLoginYn(bool value) { g_loginYn.store(value); }

bool closeYn() { return g_closeYn.load(); }
void setCloseYn(bool value) { g_closeYn.store(value); }

bool dbError() { return g_dbError.load(); }
void setDbError(bool value) { g_dbError.store(value); }

QString appPath() {
  {
    QReadLocker locker(&g_pathLock);
    if (!g_appPath.isEmpty()) return g_appPath;
  }
  // Without an application object Qt cannot tell the executable's folder, so the working folder
  // stands in.
  const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : QDir::currentPath();
  return withSeparator(folder);
}

void setAppPath(const QString& folder) {
  QWriteLocker locker(&g_pathLock);
  // An empty folder removes the override.
  g_appPath = folder.isEmpty() ? QString() : withSeparator(folder);
}

QString dataPath() { return withSeparator(DeploySettings::instance().dataFolder(appPath())); }

}  // namespace AppFlags
