#pragma once
// Test support of the updater: archives with any entries, release folders
// and signed control files made in code.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "support/TestFiles.h"
#include "updater/ControlFile.h"
#include "updater/Signature.h"

struct TZipEntry {
  QString name;
  QByteArray data;
  unsigned mode = 0100644;  // unix mode with its type bits; 0120777 makes a link to data
  bool stored = false;      // written uncompressed
};

// Writes a ZIP with exactly these entries, in this order.
bool writeZip(const QString& path, const QList<TZipEntry>& entries);


// A folder beside the test program (temporary folders may forbid running
// programs), removed with the object.
class BuildTreeFolder {
 public:
  explicit BuildTreeFolder(const QString& prefix = QStringLiteral("updater-test"));
  QString path() const { return dir_.path(); }
  QString file(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

 private:
  QTemporaryDir dir_;
};

// A control file for these files, signed with key: its bytes and Base64 signature.
struct TSignedControl {
  TControlFile control;
  QByteArray bytes;
  QByteArray signature;  // Base64
};
TSignedControl signControl(const TControlFile& control, const QByteArray& privateKey);
TReleaseFile describe(const QString& name, const QByteArray& content);

// The version just before `version` ("1.0.0.0" -> "0.65535.65535.65535");
// empty for "0.0.0.0".
QString versionBefore(const QString& version);
