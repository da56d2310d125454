/*
 * Points the static program path at a temporary directory for the object's lifetime and clears the
 * deployment settings at both ends, so settings held in memory don't carry over from one test to
 * the next.
 */
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/AppFlags.h"
#include "core/DeploySettings.h"

TempProgramFolder::TempProgramFolder() {
  DeploySettings::instance().clear();
  AppFlags::setAppPath(dir_.path());
}

TempProgramFolder::~TempProgramFolder() {
  // Runs before dir_ is destroyed, so the path stops naming the folder before it is removed.
  AppFlags::setAppPath(QString());
  DeploySettings::instance().clear();
}

QString TempProgramFolder::path() const { return dir_.path() + QLatin1Char('/'); }

QString TempProgramFolder::file(const QString& relative) const { return path() + relative; }

void TempProgramFolder::write(const QString& relative, const QByteArray& content) const {
  const QString target = file(relative);
  QDir().mkpath(QFileInfo(target).path());
  QFile f(target);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}
