#pragma once
// The update control file: UTF-8 text, signed as it is (detached Ed25519
// signature in Base64 at the control file's address + ".sig").
//
//   ; comment
//   [release]
//   version=1.0.5.3
//   restart=1
//   [files]
//   tarsel_manage.zip=1048576 <64 hex digits of SHA-256>
//
// version: four numbers; restart: 1 to have the console started once the
// files are in place, 0 (or absent) for none; each file: a bare name (no
// separator, no "..", no drive), its size in bytes and its SHA-256. Files
// are fetched from the control file's folder.

#include <QByteArray>
#include <QList>
#include <QString>

struct TReleaseFile {
  QString name;
  qint64 size = 0;
  QByteArray sha256;  // lower-case hex
};

struct TControlFile {
  QString version;  // "a.b.c.d"
  bool restart = false;
  QList<TReleaseFile> files;

  const TReleaseFile* file(const QString& name) const;
  // The text the release maker signs.
  QByteArray toBytes() const;
};

namespace ControlFile {

// The control file read from its bytes; false with the reason when it is not
// a valid one (then nothing of it may be used).
bool func_Parse(const QByteArray& bytes, TControlFile& out, QString* error = nullptr);

// True for a name a release file may have: one bare name, no separator
// ("/" or "\"), no "..", no drive, no control character, not a name the
// updater keeps for itself, not a partial download.
bool func_IsBareFileName(const QString& name);

// "a.b.c.d" with numbers of 0..65535; false otherwise.
bool func_ParseVersion(const QString& text, QList<int>* parts = nullptr);
// -1, 0, 1 as a is older, the same, newer than b; both must parse.
int func_CompareVersions(const QString& a, const QString& b);

}  // namespace ControlFile
