#pragma once
// Makes a release for the update server: the archive of a folder, the
// control file naming it with its size and SHA-256, and the control file's
// signature, all three in one output folder that the server publishes at
// the control file's folder.

#include <QByteArray>
#include <QString>

#include "updater/ControlFile.h"

namespace ReleaseMaker {

struct TRelease {
  QString archivePath;
  QString controlPath;
  QString signaturePath;
  TControlFile control;
};

// The control file's line for a file on disk; false when it cannot be read.
bool func_DescribeFile(const QString& path, const QString& name, TReleaseFile& out);

// Writes the control file's bytes and their Base64 signature.
bool func_WriteSigned(const TControlFile& control, const QByteArray& privateKey, const QString& controlPath,
                      const QString& signaturePath, QString* error = nullptr);

// sourceFolder -> outFolder/tarsel_manage.zip, prod_tarsel_manage.inf and
// prod_tarsel_manage.inf.sig, signed with privateKey (32 bytes).
bool func_MakeRelease(const QString& sourceFolder, const QString& outFolder, const QString& version, bool restart,
                      const QByteArray& privateKey, TRelease* made = nullptr, QString* error = nullptr);

}  // namespace ReleaseMaker
