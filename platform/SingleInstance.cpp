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

bool func_AcquireNamedLock(const QString& name) {
  try {
    if (!isPlainName(name)) return false;
    QMutexLocker locker(&g_lock);
    if (g_held.contains(name)) return true;
    const QString folder = func_LockFolder();
    if (folder.isEmpty()) return false;
    const QByteArray path = (folder + QLatin1Char('/') + name + QStringLiteral(".lock")).toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    g_held.insert(name, fd);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace SingleInstance
