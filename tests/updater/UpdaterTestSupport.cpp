/*
 * Builds the inputs of the updater tests: ZIP files entry by entry, signed control files and
 * neighbouring versions. A release goes through describe() for size and hash, then signControl(),
 * which turns the control file into bytes and signs exactly those.
 */
#include "UpdaterTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <zip.h>

bool writeZip(const QString& path, const QList<TZipEntry>& entries) {
  // ZIP_EXCL below refuses an existing file, so an earlier archive has to go first.
  QFile::remove(path);
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
  if (!archive) return false;
  for (const TZipEntry& entry : entries) {
    const QByteArray name = entry.name.toUtf8();
    zip_int64_t index = -1;
    // 0170000 masks the file type out of the mode; 0040000 is a folder.
    if ((entry.mode & 0170000) == 0040000) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip frees the copy with the source; an empty file has no copy
      // (libzip keeps no buffer of length 0, so it would free none).
      void* copy = nullptr;
      if (!entry.data.isEmpty()) {
        copy = malloc(size_t(entry.data.size()));
        memcpy(copy, entry.data.constData(), size_t(entry.data.size()));
      }
      zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(entry.data.size()), copy ? 1 : 0);
      if (!source) {
        // Without a source nobody else owns the copy yet.
        free(copy);
        zip_discard(archive);
        return false;
      }
      index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
      // zip_file_add takes over the source only when it succeeds.
      if (index < 0) zip_source_free(source);
      if (index >= 0 && entry.stored) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // The upper 16 bits of the external attributes hold the unix mode, hence the shift.
    if (index < 0 ||
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entry.mode << 16) != 0) {
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

BuildTreeFolder::BuildTreeFolder(const QString& prefix)
    : dir_(QCoreApplication::applicationDirPath() + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX")) {}

TSignedControl signControl(const TControlFile& control, const QByteArray& privateKey) {
  TSignedControl out;
  out.control = control;
  out.bytes = control.toBytes();
  out.signature = Signature::func_Sign(privateKey, out.bytes).toBase64();
  return out;
}

TReleaseFile describe(const QString& name, const QByteArray& content) {
  return {name, content.size(), Signature::func_Sha256Hex(content)};
}

QString versionBefore(const QString& version) {
  QList<int> parts;
  if (!ControlFile::func_ParseVersion(version, &parts)) return QString();
  int i = 3;
  while (i >= 0 && parts[i] == 0) parts[i--] = 0xFFFF;
  if (i < 0) return QString();
  --parts[i];
  return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}
