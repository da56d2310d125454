#pragma once
// The release files in the program folder: the waiting archive with its kept
// control file and signature, and the installed version.

#include <QByteArray>
#include <QString>

#include "updater/ControlFile.h"
#include "updater/ReleaseArchive.h"

namespace ReleaseFolder {

// Paths in folder (which ends with a separator or not).
QString func_ArchivePath(const QString& folder);
QString func_KeptControlPath(const QString& folder);
QString func_KeptSignaturePath(const QString& folder);
QString func_InstalledVersionPath(const QString& folder);

// The version of the last verified install; empty when none is recorded.
QString func_InstalledVersion(const QString& folder);
bool func_WriteInstalledVersion(const QString& folder, const QString& version);
// The version built into the console program (and this updater).
QString func_ProgramVersion();
// The version a release must beat: the newer of the recorded install and the
// program's own, so that a missing or unreadable version file never lets an
// older release in.
QString func_VersionToBeat(const QString& folder);

// Checks the waiting archive: the kept control file verifies against
// publicKey and lists the archive with its exact size and SHA-256. On success
// control holds the kept control file. False with the reason otherwise.
bool func_VerifyWaitingArchive(const QString& folder, const QByteArray& publicKey, TControlFile* control = nullptr,
                               QString* error = nullptr);

struct TInstallResult {
  bool verified = false;  // the archive and its control file passed the checks
  bool older = false;     // verified, but older than the version to beat: not unpacked
  QString version;        // of the kept control file, once verified
  QString error;          // why not, or why it could not be opened
  TUnpackResult unpack;
  bool installed() const { return verified && unpack.opened; }
};

// Verifies the waiting archive and unpacks it over folder when it is not older
// than the version to beat; records the version when every entry that can
// ever be written was (entries the archive alone makes refused do not fetch
// the release again at every start). With removeAfter the archive and its
// kept files are deleted after the unpack (kept when it could not be opened),
// and an older one is deleted unpacked. An archive that does not verify is
// left as it is.
TInstallResult func_InstallWaitingArchive(const QString& folder, const QByteArray& publicKey, bool removeAfter);

// Deletes the archive and its kept files.
void func_RemoveWaitingArchive(const QString& folder);

// Writes bytes under a temporary name in the target's folder and renames it
// over target.
bool func_ReplaceFile(const QString& target, const QByteArray& bytes);

}  // namespace ReleaseFolder
