#pragma once
// The release archive (ZIP, libzip): unpacking over the program folder and
// making one from a folder.
//
// Unpacking writes the entries in index order, subfolders made as needed.
// Each file is written under a temporary name beside its target and then
// renamed over it, so a target is either the old file or the whole new one.
// The executable bit comes from the entry; set-id bits never do. Refused
// (and reported as skipped): names that would leave the folder (absolute,
// a drive letter, a ".." part; "\" counts as a separator), symbolic links and
// other special entries, a path through a link that leads outside, and an
// entry whose data cannot be read: these depend on the archive alone, so they
// would be refused again at every unpack. An entry that cannot be written (no
// space, a folder in its place) is skipped and the next one tried.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TUnpackResult {
  bool opened = false;  // false: the archive could not be opened, nothing written
  QString error;        // why it could not be opened
  QStringList written;  // relative names of the files written
  QList<QPair<QString, QString>> skipped;  // entry name, reason
  QStringList refused;  // the names among skipped that would be refused again

  bool complete() const { return opened && skipped.isEmpty(); }
  // Every entry that can ever be written was: nothing was skipped but refusals.
  bool asCompleteAsItGets() const { return opened && skipped.size() == refused.size(); }
};

namespace ReleaseArchive {

TUnpackResult func_Unpack(const QString& archivePath, const QString& folder);

// The relative path an entry name is written to ("\" read as "/", "." parts
// and doubled separators dropped); empty when the name is refused.
QString func_SafeEntryPath(const QString& entryName);

// Writes a ZIP of every file under folder (relative names, subfolders as
// their own entries, executable bits kept); links are not followed or stored.
// False with the reason on failure.
bool func_MakeFromFolder(const QString& folder, const QString& archivePath, QString* error = nullptr);

}  // namespace ReleaseArchive
