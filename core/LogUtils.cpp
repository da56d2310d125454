/*
 * Writes two kinds of log through the same low-level helpers, which open a private file for
 * appending and write until all bytes are out. Error reports open and close the day's file for
 * each line, under one mutex. Notes go to a single NoteLog that keeps its file open between calls
 * and moves full parts aside; its own mutex guards the descriptor, names and sizes.
 * proc_InitCodeSiteLog must run before notes reach a file, and proc_FreeCodeSiteLog ends that.
 */
#include "core/LogUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <cerrno>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"

namespace {

constexpr mode_t privateFolderMode = 0700;
constexpr mode_t privateFileMode = 0600;

QString folderPath(const QString& folder) { return AppFlags::dataPath() + folder; }

// One report is one line: line breaks inside a text become blanks.
QString oneLine(QString text) {
  // The pair goes first, so a CR LF break becomes one blank and not two.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

QString noteText(const QString& unit, const QString& routine, const QString& text) {
  return oneLine(unit + QLatin1Char('.') + routine + QLatin1Char(':') + text);
}

int openPrivateAppend(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  // O_APPEND puts each write at the current end of the file, O_NOFOLLOW makes the open fail when
  // the last path component is a symbolic link, and O_CLOEXEC keeps the descriptor out of programs
  // started by exec.
  const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                        privateFileMode);
  // The mode given to open() counts only for a newly created file and is reduced by the umask;
  // this sets it on an existing file too.
  if (fd >= 0) ::fchmod(fd, privateFileMode);
  return fd;
}

bool writeAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  // write() may take only part of the bytes, so the loop goes on from where it stopped; a call
  // interrupted by a signal before writing anything is repeated.
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

// The day's error file: appends from several threads never interleave.
QMutex& errorFileMutex() {
  static QMutex mutex;
  return mutex;
}

// The note log: the open part, its size and the rotation limit.
struct NoteLog {
  QMutex mutex;
  int fd = -1;
  QString folder;    // ends with "/"
  QString baseName;  // "YYYYMMDD_MANAGE"
  qint64 size = 0;
  qint64 partSize = LogUtils::defaultNotePartSize;

  QString partPath(int part) const {
    if (part == 0) return folder + baseName + QStringLiteral(".csl");
    return folder + baseName + QLatin1Char('_') + QString::number(part) + QStringLiteral(".csl");
  }

  // May be called when already closed; rotate() and the init routine rely on that.
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    size = 0;
  }

  bool open() {
    fd = openPrivateAppend(partPath(0));
    if (fd < 0) return false;
    struct stat st {};
    // A later start on the same day appends to the existing part, so counting begins at its
    // present size, not at 0.
    size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    return true;
  }

  // The open part moves to "_1", "_1" to "_2" and so on; the oldest beyond
  // the part count is dropped.
  void rotate() {
    close();
    const int last = LogUtils::noteMaxParts - 1;
    QFile::remove(partPath(last));
    // Runs from the oldest part down, because QFile::rename does not overwrite an existing file.
    // With 10 parts, "_9" is removed, then "_8" becomes "_9", and so on until the unnumbered part
    // becomes "_1".
    for (int part = last - 1; part >= 0; --part) {
      if (QFileInfo::exists(partPath(part))) QFile::rename(partPath(part), partPath(part + 1));
    }
    open();
  }

  void write(const QByteArray& line) {
    if (fd < 0) return;
    // With a limit of 100, a part of 90 and a line of 20 rotate first, since 110 is over. An empty
    // part takes a line of any length, so an oversized line does not cause endless rotation.
    if (size > 0 && size + line.size() > partSize) {
      rotate();
      // The new part could not be opened: this note is dropped, and so are later ones until the
      // log is opened again.
      if (fd < 0) return;
    }
    if (writeAll(fd, line)) size += line.size();
  }
};

NoteLog& noteLog() {
  static NoteLog log;
  return log;
}

}  // namespace

namespace LogUtils {

void setNotePartSize(qint64 bytes) {
  NoteLog& log = noteLog();
  QMutexLocker locker(&log.mutex);
  // Zero or a negative size restores the default. The new limit applies from the next note; the
  // open part is not split at once.
  log.partSize = bytes > 0 ? bytes : defaultNotePartSize;
}

qint64 notePartSize() {
  NoteLog& log = noteLog();
  QMutexLocker locker(&log.mutex);
  return log.partSize;
}

QString noteLogFile() {
  NoteLog& log = noteLog();
  QMutexLocker locker(&log.mutex);
  return log.fd >= 0 ? log.partPath(0) : QString();
}

bool ensurePrivateFolder(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  if (info.isDir()) return true;
  if (info.exists()) return false;
  const QString absolute = info.absoluteFilePath();
  const QString parent = QFileInfo(absolute).path();
  // Missing parents are made first, from the top down, since mkdir() creates one level only. The
  // root is its own parent, which ends the recursion.
  if (parent != absolute && !ensurePrivateFolder(parent)) return false;
  const QByteArray native = QFile::encodeName(absolute);
  if (::mkdir(native.constData(), privateFolderMode) == 0) return true;
  // Another thread or program may have made the folder since the test above; that counts as
  // success if it really is a folder.
  return errno == EEXIST && QFileInfo(absolute).isDir();
}

bool appendPrivateFile(const QString& path, const QByteArray& bytes) {
  const int fd = openPrivateAppend(path);
  if (fd < 0) return false;
  const bool ok = writeAll(fd, bytes);
  ::close(fd);
  return ok;
}

}  // namespace LogUtils

void proc_WriteLog(const QString& unit, const QString& routine, const QString& message,
                   const QString& folder) {
  try {
    const QString path = folderPath(folder);
    if (!LogUtils::ensurePrivateFolder(path)) return;  // cannot be created: nothing to do
    if (unit.isEmpty() && routine.isEmpty() && message.isEmpty()) return;
    // The date is taken for each report, so a report after midnight goes to the new day's file,
    // while the note log keeps the name from its opening.
    const QDateTime now = Clock::now();
    const QString line = func_DateTimeText(QStringLiteral("-"), now) + QChar(0x2502) +
                         noteText(unit, routine, message) + QLatin1Char('\n');
    QMutexLocker locker(&errorFileMutex());
    LogUtils::appendPrivateFile(
        path + QLatin1Char('/') + func_DateText(QString(), now.date()) + QStringLiteral(".log"),
        line.toUtf8());
  } catch (...) {
  }
}

void proc_WriteLogLine(const QString&, const QString&, const QString&, const QString& folder) {
  try {
    LogUtils::ensurePrivateFolder(folderPath(folder));
  } catch (...) {
  }
}

void proc_WriteTextLog(const QString&, const QString& folder) {
  try {
    LogUtils::ensurePrivateFolder(folderPath(folder));
  } catch (...) {
  }
}

void proc_CodeSiteLog(const QString& unit, const QString& routine, const QString& text) {
  // The line is built before locking, so other threads wait only for the writing.
  const QByteArray line = (noteText(unit, routine, text) + QLatin1Char('\n')).toUtf8();
  NoteLog& log = noteLog();
  QMutexLocker locker(&log.mutex);
  log.write(line);
}

void proc_InitCodeSiteLog() {
  try {
    NoteLog& log = noteLog();
    QMutexLocker locker(&log.mutex);
    // Closes a log left open by an earlier call, so its descriptor is not lost; if the folder then
    // fails, the log stays closed.
    log.close();
    const QString folder = folderPath(QStringLiteral("LogData"));
    if (!LogUtils::ensurePrivateFolder(folder)) return;  // cannot be created: no log file
    log.folder = folder + QLatin1Char('/');
    log.baseName = func_DateText(QString(), Clock::today()) + QLatin1Char('_') +
                   QLatin1String(LogUtils::logTag);
    log.open();
  } catch (...) {
  }
}

void proc_FreeCodeSiteLog() {
  try {
    NoteLog& log = noteLog();
    QMutexLocker locker(&log.mutex);
    log.close();
  } catch (...) {
  }
}
