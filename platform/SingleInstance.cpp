/*
 * Keeps one running instance per name with an exclusive flock on a file in the runtime folder.
 * func_AcquireNamedLock checks the name, opens the file, locks it, writes the process id and
 * stores the descriptor in g_held. The open descriptor carries the lock, so the system releases it
 * when the process ends, even after a crash. func_LockHolder only reads the id and takes no lock.
 */
#include "platform/SingleInstance.h"

#include <QHash>
#include <QMutex>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QMutex g_lock;
// Names held by this process; their descriptors stay open until the end.
QHash<QString, int> g_held;

// A lock name as one file name.
bool isPlainName(const QString& name) {
  if (name.isEmpty() || name.size() > 100) return false;
  for (QChar c : name)
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
      return false;
  return !name.startsWith(QLatin1Char('.'));
}

}  // namespace

namespace SingleInstance {

QString func_LockFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

namespace {

QString lockPath(const QString& name) {
  const QString folder = func_LockFolder();
  return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

}  // namespace

qint64 func_LockHolder(const QString& name) {
  try {
    if (!isPlainName(name)) return 0;
    const QString path = lockPath(name);
    if (path.isEmpty()) return 0;
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    if (got <= 0) return 0;
    bool ok = false;
    const qint64 pid = QByteArray(text, int(got)).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
  } catch (...) {
    return 0;
  }
}

bool func_AcquireNamedLock(const QString& name) {
  try {
    if (!isPlainName(name)) return false;
    QMutexLocker locker(&g_lock);
    // A second open would be a separate holder to flock and would be refused by this process's own
    // lock, so held names are answered from the table.
    if (g_held.contains(name)) return true;
    const QString file = lockPath(name);
    if (file.isEmpty()) return false;
    const QByteArray path = file.toLocal8Bit();
    // No O_TRUNC here: until the lock is taken, the file may still hold the id of a running
    // holder.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    // The holder's id, for a second start to name.
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.constData(), size_t(pid.size()), 0);
    }
    g_held.insert(name, fd);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace SingleInstance
