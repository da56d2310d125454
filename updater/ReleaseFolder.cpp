/*
 * Decides whether an archive waiting in a folder may be installed, and installs it. Trust runs
 * from the public key to the kept control file's signature, and from that file to the archive's
 * size and hash. Only then is the version compared, the archive unpacked, the version recorded and
 * the waiting files removed. The state lives in files in the folder, so each call reads it again.
 */
#include "updater/ReleaseFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/WinapiUtils.h"
#include "updater/Signature.h"
#include "updater/UpdateConstants.h"

namespace ReleaseFolder {

namespace {

QString inFolder(const QString& folder, const char* name) {
  return QDir(folder).filePath(QString::fromUtf8(name));
}

// A missing, oversized or empty file all give an empty array, which callers treat as nothing kept.
// The limit stops a huge file from being loaded into memory.
QByteArray readSmall(const QString& path, qint64 limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > limit) return QByteArray();
  return file.readAll();
}

}  // namespace

QString func_ArchivePath(const QString& folder) { return inFolder(folder, UpdateConstants::archiveFileName); }
QString func_KeptControlPath(const QString& folder) { return inFolder(folder, UpdateConstants::keptControlFileName); }
QString func_KeptSignaturePath(const QString& folder) {
  return inFolder(folder, UpdateConstants::keptSignatureFileName);
}
QString func_InstalledVersionPath(const QString& folder) {
  return inFolder(folder, UpdateConstants::installedVersionFileName);
}

QString func_InstalledVersion(const QString& folder) {
  const QString text = QString::fromUtf8(readSmall(func_InstalledVersionPath(folder), 256)).trimmed();
  // Text that does not parse as a version counts as no record, so a damaged file cannot take part
  // in the comparison.
  return ControlFile::func_ParseVersion(text) ? text : QString();
}

bool func_WriteInstalledVersion(const QString& folder, const QString& version) {
  return func_ReplaceFile(func_InstalledVersionPath(folder), version.toUtf8() + '\n');
}

QString func_ProgramVersion() {
  return WinapiUtils::func_GetFileVersion(QString::fromLatin1(UpdateConstants::consoleFileName));
}

QString func_VersionToBeat(const QString& folder) {
  const QString recorded = func_InstalledVersion(folder);
  QString own = func_ProgramVersion();
  // An unreadable program version becomes the lowest one, so that a recorded install still
  // decides, or any release passes when there is none.
  if (!ControlFile::func_ParseVersion(own)) own = QStringLiteral("0.0.0.0");
  if (recorded.isEmpty()) return own;
  return ControlFile::func_CompareVersions(recorded, own) > 0 ? recorded : own;
}

bool func_ReplaceFile(const QString& target, const QByteArray& bytes) {
  // QSaveFile touches the target only in commit(), so every failure before it leaves the old
  // contents in place.
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool func_VerifyWaitingArchive(const QString& folder, const QByteArray& publicKey, TControlFile* control,
                               QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (publicKey.size() != Signature::keySize) return fail(QStringLiteral("no release key configured"));
  const QString archive = func_ArchivePath(folder);
  if (!QFileInfo(archive).isFile()) return fail(QStringLiteral("no archive"));
  const QByteArray controlBytes = readSmall(func_KeptControlPath(folder), 1 << 20);
  const QByteArray signature = readSmall(func_KeptSignaturePath(folder), 4096);
  if (controlBytes.isEmpty() || signature.isEmpty()) return fail(QStringLiteral("no kept control file"));
  // The signature is checked on the raw bytes before they are parsed, so the parser sees only
  // content signed with the release key.
  if (!Signature::func_VerifyBase64(publicKey, controlBytes, signature))
    return fail(QStringLiteral("kept control file does not verify"));
  // Parsed into a local and copied out at the end, so the caller's control is unchanged when a
  // later check fails.
  TControlFile read;
  QString why;
  if (!ControlFile::func_Parse(controlBytes, read, &why)) return fail(QStringLiteral("kept control file: ") + why);
  const TReleaseFile* listed = read.file(QString::fromUtf8(UpdateConstants::archiveFileName));
  if (!listed) return fail(QStringLiteral("archive not in the kept control file"));
  // The size comparison is cheap and comes first; the hash has to read the whole archive.
  if (QFileInfo(archive).size() != listed->size) return fail(QStringLiteral("archive size differs"));
  if (Signature::func_FileSha256Hex(archive) != listed->sha256) return fail(QStringLiteral("archive SHA-256 differs"));
  if (control) *control = read;
  return true;
}

TInstallResult func_InstallWaitingArchive(const QString& folder, const QByteArray& publicKey, bool removeAfter) {
  TInstallResult result;
  TControlFile control;
  if (!func_VerifyWaitingArchive(folder, publicKey, &control, &result.error)) return result;
  result.verified = true;
  result.version = control.version;
  const QString toBeat = func_VersionToBeat(folder);
  if (ControlFile::func_CompareVersions(control.version, toBeat) < 0) {
    result.older = true;
    result.error = QStringLiteral("the waiting archive %1 is older than %2").arg(control.version, toBeat);
    if (removeAfter) func_RemoveWaitingArchive(folder);
    return result;
  }
  result.unpack = ReleaseArchive::func_Unpack(func_ArchivePath(folder), folder);
  // Returning here skips the removal below, so the archive stays for another try.
  if (!result.unpack.opened) {
    result.error = result.unpack.error;
    return result;
  }
  // An entry skipped for the moment (no space, a file in the way) records
  // nothing, so the release is fetched again; refused entries would be
  // refused again.
  if (result.unpack.asCompleteAsItGets()) func_WriteInstalledVersion(folder, control.version);
  if (removeAfter) func_RemoveWaitingArchive(folder);
  return result;
}

// Results are ignored, since a file may already be gone. The archive goes first: if the removal is
// interrupted after it, verification stops at the missing archive.
void func_RemoveWaitingArchive(const QString& folder) {
  QFile::remove(func_ArchivePath(folder));
  QFile::remove(func_KeptControlPath(folder));
  QFile::remove(func_KeptSignaturePath(folder));
}

}  // namespace ReleaseFolder
