/*
 * Turns a folder into a signed release. The steps depend on each other: the archive must be
 * finished before its size and hash go into the control file, and the signature covers that file's
 * exact bytes. The first failure ends the work with a reason, and files written by earlier steps
 * stay in the output folder.
 */
#include "updater/ReleaseMaker.h"

#include <QDir>
#include <QFileInfo>

#include "updater/ReleaseArchive.h"
#include "updater/ReleaseFolder.h"
#include "updater/Signature.h"
#include "updater/UpdateConstants.h"

namespace ReleaseMaker {

namespace {

// Returns false so that callers can report and leave in one statement; error may be null.
bool fail(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool func_DescribeFile(const QString& path, const QString& name, TReleaseFile& out) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  out.name = name;
  out.size = info.size();
  out.sha256 = Signature::func_FileSha256Hex(path);
  // An empty hash means the file could not be read; name and size are already set in out by then,
  // so out is valid only on true.
  return !out.sha256.isEmpty();
}

bool func_WriteSigned(const TControlFile& control, const QByteArray& privateKey, const QString& controlPath,
                      const QString& signaturePath, QString* error) {
  // One serialisation is both signed and written, because a single differing byte would break the
  // signature. Signing comes before either write, so an unusable key leaves existing files alone.
  const QByteArray bytes = control.toBytes();
  const QByteArray signature = Signature::func_Sign(privateKey, bytes);
  if (signature.isEmpty()) return fail(error, QStringLiteral("cannot sign: not an Ed25519 private key"));
  if (!ReleaseFolder::func_ReplaceFile(controlPath, bytes) ||
      !ReleaseFolder::func_ReplaceFile(signaturePath, signature.toBase64() + '\n'))
    return fail(error, QStringLiteral("cannot write the control file"));
  return true;
}

bool func_MakeRelease(const QString& sourceFolder, const QString& outFolder, const QString& version, bool restart,
                      const QByteArray& privateKey, TRelease* made, QString* error) {
  if (!ControlFile::func_ParseVersion(version)) return fail(error, QStringLiteral("the version is not four numbers"));
  if (!QDir().mkpath(outFolder)) return fail(error, QStringLiteral("cannot make ") + outFolder);
  TRelease release;
  const QDir out(outFolder);
  release.archivePath = out.filePath(QString::fromUtf8(UpdateConstants::archiveFileName));
  // Takes only the part after the last slash, so a path such as dir/name.inf becomes name.inf
  // directly in outFolder.
  release.controlPath = out.filePath(QString::fromUtf8(UpdateConstants::controlFilePath).section(QLatin1Char('/'), -1));
  release.signaturePath = release.controlPath + QLatin1String(UpdateConstants::signatureSuffix);
  if (!ReleaseArchive::func_MakeFromFolder(sourceFolder, release.archivePath, error)) return false;
  release.control.version = version;
  release.control.restart = restart;
  TReleaseFile archive;
  // The entry gets the bare archive name and not its path, since func_VerifyWaitingArchive looks
  // it up by that name.
  if (!func_DescribeFile(release.archivePath, QString::fromUtf8(UpdateConstants::archiveFileName), archive))
    return fail(error, QStringLiteral("cannot read the archive"));
  release.control.files << archive;
  if (!func_WriteSigned(release.control, privateKey, release.controlPath, release.signaturePath, error)) return false;
  if (made) *made = release;
  return true;
}

}  // namespace ReleaseMaker
