// The disk serial that identifies this device at login, read from sysfs and
// the udev database.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/WinapiUtils.h"

namespace {

// Block devices that are never a fixed physical disk.
constexpr const char* virtualPrefixes[] = {"loop", "ram", "zram", "dm-", "md", "sr", "fd", "nbd"};

// A file that cannot be opened gives empty data, which the callers treat like an attribute without
// a value.
QByteArray readSmall(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.read(4096);
}

// A one-line sysfs attribute without its line end; spaces are kept.
QString readAttribute(const QString& path) {
  QByteArray data = readSmall(path);
  while (data.endsWith('\n') || data.endsWith('\0')) data.chop(1);
  return QString::fromLatin1(data);
}

// Serial of a SCSI unit-serial-number page (0x80): a 4-byte header, then text.
QString serialFromVpd80(const QString& path) {
  const QByteArray page = readSmall(path);
  if (page.size() < 4 || static_cast<unsigned char>(page.at(1)) != 0x80) return QString();
  // The text length is big-endian in bytes 2 and 3: 0x00 0x14 gives 20. mid returns only what is
  // there when the length runs past the data.
  const int length = (static_cast<unsigned char>(page.at(2)) << 8) | static_cast<unsigned char>(page.at(3));
  QByteArray text = page.mid(4, length);
  while (text.endsWith('\0')) text.chop(1);
  return QString::fromLatin1(text);
}

// ID_SERIAL_SHORT (else ID_SERIAL) of the udev database entry "b<major>:<minor>".
QString serialFromUdev(const QString& dataFolder, const QString& majorMinor) {
  if (majorMinor.isEmpty()) return QString();
  QFile file(dataFolder + QStringLiteral("/b") + majorMinor);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  // The long form is only remembered, because the short one may still follow; it is returned when
  // the file ends without one.
  QString full;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    while (line.endsWith('\n')) line.chop(1);
    if (line.startsWith("E:ID_SERIAL_SHORT=")) return QString::fromUtf8(line.mid(18));
    if (line.startsWith("E:ID_SERIAL=")) full = QString::fromUtf8(line.mid(12));
  }
  return full;
}

// Natural order: "nvme2n1" before "nvme10n1".
bool naturalLess(const QString& a, const QString& b) {
  // Digit runs compare as numbers, the rest character by character: for nvme2n1 and nvme10n1 the
  // letters agree, then 2 < 10 decides. When one name runs out first, the shorter comes first, so
  // sda precedes sdaa.
  int i = 0;
  int j = 0;
  while (i < a.size() && j < b.size()) {
    if (a.at(i).isDigit() && b.at(j).isDigit()) {
      int ei = i;
      int ej = j;
      while (ei < a.size() && a.at(ei).isDigit()) ++ei;
      while (ej < b.size() && b.at(ej).isDigit()) ++ej;
      const qulonglong na = a.mid(i, ei - i).toULongLong();
      const qulonglong nb = b.mid(j, ej - j).toULongLong();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a.at(i) != b.at(j)) return a.at(i) < b.at(j);
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

bool isFixedDisk(const QString& blockFolder, const QString& name) {
  for (const char* prefix : virtualPrefixes)
    if (name.startsWith(QLatin1String(prefix))) return false;
  const QString disk = blockFolder + QLatin1Char('/') + name;
  // A disk backed by hardware has a device link in sysfs; an entry without it is passed over.
  if (!QFileInfo::exists(disk + QStringLiteral("/device"))) return false;
  if (readAttribute(disk + QStringLiteral("/removable")).trimmed() == QLatin1String("1")) return false;
  // Disks on USB come and go; they do not identify the machine.
  if (QFileInfo(disk).canonicalFilePath().contains(QLatin1String("/usb"))) return false;
  return true;
}

// The sources are tried in a fixed order: sysfs attributes, udev database, VPD page. Their
// spellings of one disk's serial can differ, so changing the order can change what the device logs
// in with. Blank values are passed over, but a found value is returned with its spaces.
QString serialOfDisk(const QString& root, const QString& disk) {
  for (const QString& attribute : {QStringLiteral("/device/serial"), QStringLiteral("/serial")}) {
    const QString value = readAttribute(disk + attribute);
    if (!value.trimmed().isEmpty()) return value;
  }
  const QString udev = serialFromUdev(root + QStringLiteral("/run/udev/data"),
                                      readAttribute(disk + QStringLiteral("/dev")).trimmed());
  if (!udev.trimmed().isEmpty()) return udev;
  const QString vpd = serialFromVpd80(disk + QStringLiteral("/device/vpd_pg80"));
  if (!vpd.trimmed().isEmpty()) return vpd;
  return QString();
}

}  // namespace

namespace WinapiUtils {

QString func_GetDiskSerialAt(const QString& root) {
  try {
    // The slash is cut because the paths below add their own: "/" becomes "" and gives /sys/block,
    // while /tmp/t/ gives /tmp/t/sys/block.
    const QString base = root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root;
    const QString blockFolder = base + QStringLiteral("/sys/block");
    QStringList names = QDir(blockFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // The first disk with a serial wins, so the order must not depend on how the directory lists
    // its entries.
    std::sort(names.begin(), names.end(), naturalLess);
    for (const QString& name : names) {
      if (!isFixedDisk(blockFolder, name)) continue;
      const QString serial = serialOfDisk(base, blockFolder + QLatin1Char('/') + name);
      if (!serial.isEmpty()) return serial;
    }
    return QString();
  } catch (...) {
    return QString();
  }
}

QString func_GetDiskSerial() { return func_GetDiskSerialAt(QStringLiteral("/")); }

}  // namespace WinapiUtils
