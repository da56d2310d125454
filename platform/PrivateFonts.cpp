/*
 * Registers the console's font files with Qt for this process and sets the application font.
 * Loading comes first, since the font is set by family name and needs that family to be known.
 */
#include "platform/PrivateFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include "core/AppFlags.h"

namespace PrivateFonts {

QStringList func_AddPrivateFont(const QString& path) {
  try {
    // QFontDatabase needs a QGuiApplication; under a plain QCoreApplication, or before the
    // application exists, the cast gives null and nothing is loaded.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QFileInfo(path).isFile()) return {};
    const int id = QFontDatabase::addApplicationFont(path);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  } catch (...) {
    return {};
  }
}

int proc_LoadPrivateFonts(const QString& programFolder) {
  QString folder = QDir::fromNativeSeparators(programFolder);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  int loaded = 0;
  for (const char* name : fontFileNames)
    if (!func_AddPrivateFont(folder + QStringLiteral("libs/") + QString::fromLatin1(name)).isEmpty()) ++loaded;
  return loaded;
}

int proc_LoadPrivateFonts() { return proc_LoadPrivateFonts(AppFlags::appPath()); }

void proc_SetConsoleFont() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QFont font(QString::fromLatin1(consoleFontFamily), consoleFontPointSize);
  QGuiApplication::setFont(font);
}

}  // namespace PrivateFonts
