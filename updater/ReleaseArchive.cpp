/*
 * Unpacks a ZIP over an existing folder and packs a folder into one, both through libzip. An entry
 * on its way out passes a type check on its Unix mode, a check of its name as plain text, the
 * making of its folders with links resolved on disk, and last the write through a temporary file.
 * A failure in one entry is noted in the result and the loop goes on. Only a missing folder or an
 * archive that does not open ends the unpack early.
 */
#include "updater/ReleaseArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <sys/stat.h>
#include <zip.h>

namespace ReleaseArchive {

namespace {

QString zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// Links and dots are resolved here so that insideRoot can compare real paths as text. A folder
// that does not exist gives an empty string, which func_Unpack reports as an error.
QString canonicalRoot(const QString& folder) {
  QString root = QFileInfo(folder).canonicalFilePath();
  if (root.size() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
  return root;
}

bool insideRoot(const QString& canonical, const QString& root) {
  // The separator keeps out neighbours that share the prefix: with root /opt/app, /opt/app/x
  // passes and /opt/app2/x does not. The root "/" already ends in one, and "//" would match
  // nothing.
  return canonical == root || canonical.startsWith(root == QLatin1String("/") ? root : root + QLatin1Char('/'));
}

// Why an entry was skipped; lasting when the archive alone decides it, so
// that every unpack would skip it again.
struct TSkip {
  QString why;
  bool lasting = false;
};

// The folder for an entry, made as needed, when it stays inside root
// (an existing link on the way must not lead outside).
bool makeFolderInside(const QString& root, const QString& relative, TSkip* skip) {
  QString* why = &skip->why;
  QString built = root;
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    built += QLatin1Char('/') + part;
    const QFileInfo info(built);
    // exists() follows links, so a dangling link counts as absent; the second test keeps mkdir
    // away from it, and the empty canonical path below then rejects it.
    if (!info.exists() && !info.isSymLink()) {
      if (!QDir().mkdir(built)) {
        *why = QStringLiteral("folder cannot be made");
        return false;
      }
    }
    // Each part is resolved before the next one is made, so nothing is created beyond a link. With
    // data linked to /srv, the entry data/x/y stops at data and no /srv/x appears.
    const QString canonical = QFileInfo(built).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir()) {
      *why = QStringLiteral("not a folder");
      return false;
    }
    if (!insideRoot(canonical, root)) {
      *why = QStringLiteral("leads outside the folder");
      skip->lasting = true;
      return false;
    }
  }
  return true;
}

// Ends the read-only use of an archive on every return path; discarding closes it without writing
// anything back.
struct ZipCloser {
  zip_t* archive;
  ~ZipCloser() {
    if (archive) zip_discard(archive);
  }
};

// Writes one file entry to target through a temporary file beside it.
bool writeEntry(zip_t* archive, zip_uint64_t index, const QString& target, bool executable, TSkip* skip) {
  QString* why = &skip->why;
  const QFileInfo targetInfo(target);
  // A link to a folder may pass, because the rename below replaces the link itself and not what it
  // points to.
  if (targetInfo.isDir() && !targetInfo.isSymLink()) {
    *why = QStringLiteral("a folder has that name");
    return false;
  }
  // The temporary file must be in the target's own folder, since rename cannot cross file systems.
  // Until auto-removal is switched off at the end, each early return deletes it.
  QTemporaryFile temp(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                      QStringLiteral(".XXXXXX"));
  if (!temp.open()) {
    *why = QStringLiteral("cannot write: ") + temp.errorString();
    return false;
  }
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (!entry) {
    *why = QStringLiteral("cannot read: ") + QString::fromUtf8(zip_strerror(archive));
    return false;
  }
  QByteArray chunk(1 << 16, '\0');
  bool ok = true;
  for (;;) {
    const zip_int64_t got = zip_fread(entry, chunk.data(), zip_uint64_t(chunk.size()));
    // Bad compressed data shows up here, possibly after many good chunks; the target is still
    // untouched because only the temporary file has been written.
    if (got < 0) {
      *why = QStringLiteral("damaged: ") + QString::fromUtf8(zip_file_strerror(entry));
      skip->lasting = true;
      ok = false;
      break;
    }
    if (got == 0) break;
    // A short write, as on a full disk, is not marked lasting, so a later unpack may succeed.
    if (temp.write(chunk.constData(), got) != got) {
      *why = QStringLiteral("cannot write: ") + temp.errorString();
      ok = false;
      break;
    }
  }
  // The entry is closed even after a failed loop, to release it; testing ok afterwards keeps the
  // first reason from being overwritten.
  if (zip_fclose(entry) != 0 && ok) {
    *why = QStringLiteral("damaged entry");
    skip->lasting = true;
    ok = false;
  }
  if (!ok) return false;
  // QFile buffers writes, so a full disk may show only at this flush. It has to succeed before the
  // rename, or a cut-off file could replace a good one.
  if (!temp.flush()) {
    *why = QStringLiteral("cannot write: ") + temp.errorString();
    return false;
  }
  // The mode is built afresh as 0644 or 0755. Temporary files are created for the owner alone, so
  // without this step other users could not read the installed file.
  const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther |
                                  (executable ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                              : QFile::Permissions());
  temp.setPermissions(mode);
  temp.close();
  // std::rename replaces an existing target in one step, whereas QFile::rename refuses when the
  // target exists.
  if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
    *why = QStringLiteral("cannot replace the file");
    return false;
  }
  temp.setAutoRemove(false);
  return true;
}

}  // namespace

// Works on the text alone and never looks at the disk. "a\.\b//c" becomes "a/b/c", while "/x",
// "C:x" and "../x" give an empty string.
QString func_SafeEntryPath(const QString& entryName) {
  QString name = entryName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (name.isEmpty() || name.startsWith(QLatin1Char('/'))) return QString();
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
  if (drive.match(name).hasMatch()) return QString();
  QStringList kept;
  for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    // A ".." part is refused and not resolved, so even "a/../b", which would stay inside, is
    // rejected.
    if (part == QLatin1String("..")) return QString();
    if (part == QLatin1String(".")) continue;
    for (const QChar c : part)
      if (c.unicode() < 0x20) return QString();
    kept << part;
  }
  // A name made only of dots and separators, such as "./", also ends up empty here; func_Unpack
  // tells that case from a refusal.
  return kept.join(QLatin1Char('/'));
}

TUnpackResult func_Unpack(const QString& archivePath, const QString& folder) {
  TUnpackResult result;
  const QString root = canonicalRoot(folder);
  if (root.isEmpty() || !QFileInfo(root).isDir()) {
    result.error = QStringLiteral("no folder to unpack into");
    return result;
  }
  int code = 0;
  // ZIP_CHECKCONS makes the open fail on an inconsistent directory, before any file has been
  // written.
  ZipCloser archive{zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code)};
  if (!archive.archive) {
    result.error = zipErrorText(code);
    return result;
  }
  result.opened = true;
  const zip_int64_t count = zip_get_num_entries(archive.archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const zip_uint64_t index = zip_uint64_t(i);
    const char* rawName = zip_get_name(archive.archive, index, ZIP_FL_ENC_GUESS);
    const QString name = rawName ? QString::fromUtf8(rawName) : QString();
    auto skip = [&](const QString& why) { result.skipped.append({name, why}); };
    // Every refusal is also recorded as a skip, which is what lets asCompleteAsItGets compare the
    // two list sizes.
    auto refuse = [&](const QString& why) {
      skip(why);
      result.refused << name;
    };

    // For Unix entries the upper 16 bits of the attributes hold the mode: 0x81ED0000 shifted by 16
    // is octal 100755, a regular executable file. For other systems mode stays 0, so the name
    // alone decides between file and folder and no executable bit is set.
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    mode_t mode = 0;
    if (zip_file_get_external_attributes(archive.archive, index, 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX)
      mode = mode_t(attributes >> 16);
    const mode_t type = mode & S_IFMT;
    const bool folderEntry = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\')) || type == S_IFDIR;
    if (type != 0 && type != S_IFREG && type != S_IFDIR) {
      refuse(type == S_IFLNK ? QStringLiteral("symbolic link refused") : QStringLiteral("special entry refused"));
      continue;
    }
    const QString relative = func_SafeEntryPath(name);
    if (relative.isEmpty()) {
      // The added "x" separates the two empty results: "./x" cleans to "x", so the entry is the
      // root and needs no work, while "../x" and "/x" stay empty and are refused.
      if (!name.isEmpty() && folderEntry && func_SafeEntryPath(name + QLatin1String("x")) == QLatin1String("x"))
        continue;  // "./": the folder itself
      refuse(QStringLiteral("name leaves the folder"));
      continue;
    }
    TSkip why;
    auto skipFor = [&] { why.lasting ? refuse(why.why) : skip(why.why); };
    if (folderEntry) {
      if (!makeFolderInside(root, relative, &why)) skipFor();
      continue;
    }
    // An archive need not hold entries for its folders, so the parent is made here. A top-level
    // name has no slash and gives -1, and the root already exists.
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !makeFolderInside(root, relative.left(slash), &why)) {
      skipFor();
      continue;
    }
    if (!writeEntry(archive.archive, index, root + QLatin1Char('/') + relative, (mode & S_IXUSR) != 0, &why)) {
      skipFor();
      continue;
    }
    result.written << relative;
  }
  return result;
}

bool func_MakeFromFolder(const QString& folder, const QString& archivePath, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QDir base(QFileInfo(folder).absoluteFilePath());
  if (!base.exists()) return fail(QStringLiteral("no folder ") + folder);
  // ZIP_EXCL makes the open fail if the old archive is still there. Removing it before the scan
  // also keeps it out of the new one when it lies inside folder.
  QFile::remove(archivePath);
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_EXCL, &code);
  if (!archive) return fail(zipErrorText(code));
  QStringList paths;
  QDirIterator it(base.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next();
  // Directory order depends on the file system; sorting makes the entry order repeatable and puts
  // a folder before its contents, "a" before "a/b".
  paths.sort();
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isSymLink()) continue;
    const QString relative = base.relativeFilePath(path);
    const QByteArray name = relative.toUtf8();
    zip_int64_t index = -1;
    mode_t mode = 0;
    if (info.isDir()) {
      index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
      mode = S_IFDIR | 0755;
    } else {
      zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
      if (source) {
        index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // zip_file_add takes over the source only when it succeeds, so a failed add leaves it to
        // be freed here.
        if (index < 0) zip_source_free(source);
      }
      mode = S_IFREG | (info.isExecutable() ? 0755 : 0644);
    }
    if (index < 0 ||
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16) !=
            0) {
      const QString why = QString::fromUtf8(zip_strerror(archive));
      zip_discard(archive);
      return fail(relative + QStringLiteral(": ") + why);
    }
  }
  // File contents are read and the archive is written only now, so an unreadable file or a full
  // disk can first fail here. A failed close leaves the archive open, hence the discard.
  if (zip_close(archive) != 0) {
    const QString why = QString::fromUtf8(zip_strerror(archive));
    zip_discard(archive);
    return fail(why);
  }
  return true;
}

}  // namespace ReleaseArchive
