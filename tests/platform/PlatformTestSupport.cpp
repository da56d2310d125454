/*
 * Keeps an environment variable's earlier state and puts it back on destruction, telling unset
 * from empty; the temporary home is built from three such guards, so the process environment is
 * restored when it goes.
 */
#include "PlatformTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
  if (value.isNull())
    qunsetenv(name);
  else
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    qputenv(name_.constData(), old_);
  else
    qunsetenv(name_.constData());
}

// The initializers read dir_, so it must stay declared before the guards. The null value removes
// XDG_CONFIG_HOME, so a setting of the real user can't lead out of the temporary home.
TempHome::TempHome()
    : home_("HOME", dir_.path().toLocal8Bit()),
      desktopDir_("XDG_DESKTOP_DIR", (dir_.path() + QStringLiteral("/Desktop")).toLocal8Bit()),
      configHome_("XDG_CONFIG_HOME", QByteArray()) {
  QDir().mkpath(desktop());
}
