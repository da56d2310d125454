#pragma once
// Environment for the platform tests: a temporary HOME with a desktop folder,
// restored afterwards.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include "support/TestFiles.h"

// Sets an environment variable (or removes it for a null value) while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  QByteArray name_;
  QByteArray old_;
  bool had_;
};

// A temporary HOME holding Desktop/, named by XDG_DESKTOP_DIR.
class TempHome {
 public:
  TempHome();
  QString home() const { return dir_.path(); }
  QString desktop() const { return dir_.path() + QStringLiteral("/Desktop"); }

 private:
  QTemporaryDir dir_;
  ScopedEnv home_;
  ScopedEnv desktopDir_;
  ScopedEnv configHome_;
};
