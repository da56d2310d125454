/*
 * Answers questions about the host: which OS version to report, which version our own programs
 * carry, where the desktop is and which files a folder holds; it also hands web addresses to the
 * user's default handler. The functions share no state and read settings, environment and disk
 * when called. Lookups go through their sources in a fixed order and end in a default or an empty
 * result. The file version, desktop, search and address functions turn exceptions into a failure
 * value, so callers test the result.
 */
#include "platform/WinapiUtils.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>

#include "BuildConfig.h"
#include "core/AppFlags.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"

namespace {

// The console's file name, as the constants of both programs write it.
constexpr const char* consoleFileName = "tarsel_manage.exe";

// findFilesIn joins folder and name by plain concatenation, so the folder has to end in "/":
// "/opt/app" becomes "/opt/app/". An empty folder stays empty instead of turning into the root
// "/", and func_FindFiles then refuses it.
QString withSeparator(QString folder) {
  folder = QDir::fromNativeSeparators(folder);
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// "1.2.3" -> "1.2.3.0"; empty when a part is not a number.
QString fourPartVersion(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  if (parts.isEmpty() || parts.size() > 4) return QString();
  QStringList out;
  for (const QString& part : parts) {
    bool ok = false;
    const int value = part.toInt(&ok);
    if (!ok || value < 0 || value > 0xFFFF) return QString();
    out << QString::number(value);
  }
  while (out.size() < 4) out << QStringLiteral("0");
  return out.join(QLatin1Char('.'));
}

void findFilesIn(const QString& folder, const QString& mask, QStringList& list, bool withFolder,
                 bool recurse) {
  QDir dir(folder);
  dir.setNameFilters({mask});
  dir.setFilter(QDir::Files | QDir::Hidden);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  for (const QString& name : dir.entryList()) list << (withFolder ? folder + name : name);
  if (!recurse) return;
  // A second QDir without the mask is needed, because a name filter would also drop subfolders
  // whose names do not match it. NoSymLinks keeps a link back to a parent folder from recursing
  // without end.
  QDir subs(folder);
  subs.setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
  subs.setSorting(QDir::Name | QDir::IgnoreCase);
  for (const QString& name : subs.entryList()) findFilesIn(folder + name + QLatin1Char('/'), mask, list, false, true);
}

// XDG_DESKTOP_DIR from the user-dirs file, "$HOME" expanded; empty when absent.
QString desktopFromUserDirs(const QString& home) {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = home + QStringLiteral("/.config");
  QFile file(config + QStringLiteral("/user-dirs.dirs"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("XDG_DESKTOP_DIR="))) continue;
    QString value = line.mid(int(qstrlen("XDG_DESKTOP_DIR=")));
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    if (value == QLatin1String("$HOME")) return home;
    // mid(5) drops "$HOME" but keeps the slash: with home "/home/u", "$HOME/Desk" gives
    // "/home/u/Desk".
    if (value.startsWith(QLatin1String("$HOME/"))) return home + value.mid(5);
    if (value.startsWith(QLatin1Char('/'))) return value;
    // The first XDG_DESKTOP_DIR line decides. A relative value ends the search, and
    // func_GetDesktopPath goes on to its default.
    return QString();
  }
  return QString();
}

}  // namespace

namespace WinapiUtils {

double func_GetOsVersion() {
  const QString configured = DeploySettings::instance().text(QString::fromLatin1(SettingKey::osVersion)).trimmed();
  if (!configured.isEmpty()) {
    bool ok = false;
    const double value = configured.toDouble(&ok);
    if (ok && value >= 0) return value;
  }
  return hostOsVersion;
}

QString func_ExecutableName(const QString& windowsFileName) {
  QString name = windowsFileName;
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
  return name;
}

QString func_UpdaterPath() {
  return AppFlags::appPath() + func_ExecutableName(QString::fromLatin1(Constants::updaterFileName));
}

QString func_GetFileVersion(const QString& fileName) {
  try {
    const QString name = func_ExecutableName(QFileInfo(QDir::fromNativeSeparators(fileName)).fileName());
    if (name.isEmpty()) return QString();
    QStringList ours = {func_ExecutableName(QString::fromLatin1(consoleFileName)),
                        func_ExecutableName(QString::fromLatin1(Constants::updaterFileName))};
    // applicationFilePath needs the application object; before that exists, only the two fixed
    // names count as ours.
    if (QCoreApplication::instance())
      ours << func_ExecutableName(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!ours.contains(name, Qt::CaseInsensitive)) return QString();
    return fourPartVersion(QStringLiteral(TARSEL_VERSION_TEXT));
  } catch (...) {
    return QString();
  }
}

QString func_GetDesktopPath() {
  try {
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) home = QDir::homePath();
    QString desktop = qEnvironmentVariable("XDG_DESKTOP_DIR");
    if (desktop.isEmpty()) desktop = desktopFromUserDirs(home);
    if (desktop.isEmpty()) desktop = home + QStringLiteral("/Desktop");
    desktop = QDir::cleanPath(desktop);
    // Only the chosen source is tested: a configured folder that is missing gives an empty result,
    // and the next source is not tried.
    return QFileInfo(desktop).isDir() ? desktop : QString();
  } catch (...) {
    return QString();
  }
}

// list is appended to and never cleared, so several searches can share one. After EIO it may
// already hold names found before the exception.
int func_FindFiles(const QString& folder, const QString& mask, QStringList& list, int fullPath,
                   bool recurse) {
  try {
    const QString base = withSeparator(folder);
    const QFileInfo info(base);
    if (base.isEmpty() || !info.exists()) return ENOENT;
    if (!info.isDir()) return ENOTDIR;
    if (!info.isReadable()) return EACCES;
    findFilesIn(base, mask, list, fullPath == 1, recurse);
    return 0;
  } catch (...) {
    return EIO;
  }
}

bool func_OpenUrl(const QString& address) {
  try {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    return QDesktopServices::openUrl(url);
  } catch (...) {
    return false;
  }
}

}  // namespace WinapiUtils
