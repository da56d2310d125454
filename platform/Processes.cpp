// The updater's process list: finding, ending and starting our programs.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/WinapiUtils.h"

namespace {

// How long a process is given to go after it was told to end.
constexpr int endWaitMs = 2000;

// The executable of a running process, "" when it cannot be read (another
// user's process, a kernel thread, a process that has ended).
QString executableOf(qint64 pid) {
  const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
  char buffer[4096];
  const ssize_t size = ::readlink(link.constData(), buffer, sizeof(buffer) - 1);
  if (size <= 0) return QString();
  QString path = QString::fromLocal8Bit(buffer, int(size));
  // An executable replaced or removed since the start keeps its old path.
  if (path.endsWith(QLatin1String(" (deleted)"))) path.chop(10);
  return path;
}

bool matches(const QString& executable, const QString& folder, const QString& exeName) {
  if (executable.isEmpty()) return false;
  const QFileInfo info(executable);
  if (info.path() != folder) return false;
  return info.fileName().compare(exeName, Qt::CaseInsensitive) == 0 ||
         executable.compare(exeName, Qt::CaseInsensitive) == 0;
}

QString canonicalFolder(const QString& folder) {
  QString canonical = QFileInfo(QDir::fromNativeSeparators(folder)).canonicalFilePath();
  if (canonical.size() > 1 && canonical.endsWith(QLatin1Char('/'))) canonical.chop(1);
  return canonical;
}

bool isGone(qint64 pid) {
  const QString executable = executableOf(pid);
  return executable.isEmpty();
}

// Ends one process after checking again, through a process handle, that it
// is still the one that was listed; waits up to endWaitMs for it to go.
bool endProcess(const WinapiUtils::TProcessEntry& entry, const QString& folder, const QString& exeName) {
  const pid_t pid = pid_t(entry.pid);
#ifdef SYS_pidfd_open
  const int handle = int(::syscall(SYS_pidfd_open, pid, 0));
  if (handle >= 0) {
    bool ended = false;
    if (matches(executableOf(pid), folder, exeName) &&
        ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0) == 0) {
      ended = true;
      pollfd wait = {handle, POLLIN, 0};
      ::poll(&wait, 1, endWaitMs);
    }
    ::close(handle);
    return ended;
  }
  // Without the call (old kernel, or a sandbox that refuses calls it does not
  // know with EPERM) the plain signal is sent after the same check.
  if (errno != ENOSYS && errno != EPERM) return false;
#endif
  if (!matches(executableOf(pid), folder, exeName) || ::kill(pid, SIGKILL) != 0) return false;
  for (int waited = 0; waited < endWaitMs && !isGone(pid); waited += 10) ::usleep(10 * 1000);
  return true;
}

}  // namespace

namespace WinapiUtils {

QList<TProcessEntry> func_ListProcesses(const QString& folder, const QString& exeName) {
  QList<TProcessEntry> found;
  try {
    const QString base = canonicalFolder(folder);
    if (base.isEmpty() || exeName.isEmpty()) return found;
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
      bool ok = false;
      const qint64 pid = entry.toLongLong(&ok);
      if (!ok || pid <= 0 || pid == self) continue;
      const QString executable = executableOf(pid);
      if (matches(executable, base, exeName)) found.append({pid, executable});
    }
  } catch (...) {
  }
  return found;
}

bool KillProcessByName(const QString& exeName, const QString& folder) {
  bool result = false;
  try {
    const QString base = canonicalFolder(folder);
    for (const TProcessEntry& entry : func_ListProcesses(base, exeName)) result = endProcess(entry, base, exeName);
  } catch (...) {
  }
  return result;
}

bool func_StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  try {
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) return false;
    const QString folder = workingFolder.isEmpty() ? info.absolutePath() : workingFolder;
    return QProcess::startDetached(info.absoluteFilePath(), arguments, folder);
  } catch (...) {
    return false;
  }
}

}  // namespace WinapiUtils
