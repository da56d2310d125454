// The disk serial sent as the device identity at login, read from a fake
// /sys and udev database.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlatformTestSupport.h"
#include "platform/WinapiUtils.h"

namespace {

// Each instance owns a temporary directory that goes away with it, so two instances in one test
// share nothing. Tests first lay out files through the methods below, then hand root() to
// func_GetDiskSerialAt, which reads them in place of the real system tree.
class FakeSystem {
 public:
  QString root() const { return dir_.path(); }

  // A block device; device: it has a device behind it (not virtual).
  void disk(const QString& name, bool device = true, const char* removable = "0\n", const char* dev = nullptr) {
    const QString folder = block(name);
    QDir().mkpath(folder);
    // The device entry is what sets real hardware apart from virtual disks; loop0 and zram0 are
    // built without it.
    if (device) QDir().mkpath(folder + QStringLiteral("/device"));
    writeFile(folder + QStringLiteral("/removable"), removable);
    // The number in dev links a disk to its udev record: a disk with "8:0" here is described by
    // /run/udev/data/b8:0, so both must use the same number.
    if (dev) writeFile(folder + QStringLiteral("/dev"), dev);
  }
  void attribute(const QString& name, const QString& relative, const QByteArray& content) {
    writeFile(block(name) + QLatin1Char('/') + relative, content);
  }
  void udev(const QString& majorMinor, const QByteArray& content) {
    writeFile(root() + QStringLiteral("/run/udev/data/b") + majorMinor, content);
  }

 private:
  QString block(const QString& name) const { return root() + QStringLiteral("/sys/block/") + name; }
  QTemporaryDir dir_;
};

TEST(DiskSerial, NvmeControllerSerialAsReported) {
  FakeSystem sys;
  sys.disk(QStringLiteral("loop0"), false);
  sys.disk(QStringLiteral("nvme0n1"));
  sys.attribute(QStringLiteral("nvme0n1"), QStringLiteral("device/serial"), "S4EWNX0N123456      \n");
  // The padding spaces are part of the expected identity; just the line end is dropped. Trimming
  // them would change what is sent at login.
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(sys.root()), QStringLiteral("S4EWNX0N123456      "));
}

TEST(DiskSerial, VirtioDiskSerial) {
  FakeSystem sys;
  sys.disk(QStringLiteral("vda"));
  // Here the serial sits directly under the disk's own folder, not under device/ as for NVMe.
  sys.attribute(QStringLiteral("vda"), QStringLiteral("serial"), "QM00001\n");
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(sys.root()), QStringLiteral("QM00001"));
}

TEST(DiskSerial, UdevDatabaseForDisksWithoutASysfsSerial) {
  FakeSystem sys;
  sys.disk(QStringLiteral("sda"), true, "0\n", "8:0\n");
  // Both keys are present, and the short one must win even though the long one comes first. The S:
  // and G: lines are other record types to be passed over.
  sys.udev(QStringLiteral("8:0"), "S:disk/by-id/ata-X\nE:ID_SERIAL=Samsung_SSD_870_S6PNNX0R\n"
                                  "E:ID_SERIAL_SHORT=S6PNNX0R\nG:systemd\n");
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(sys.root()), QStringLiteral("S6PNNX0R"));

  FakeSystem longOnly;
  longOnly.disk(QStringLiteral("sda"), true, "0\n", "8:0\n");
  // Without ID_SERIAL_SHORT the whole ID_SERIAL value is the answer, model text included.
  longOnly.udev(QStringLiteral("8:0"), "E:ID_SERIAL=QEMU_HARDDISK_QM00003\n");
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(longOnly.root()), QStringLiteral("QEMU_HARDDISK_QM00003"));
}

TEST(DiskSerial, ScsiSerialPage) {
  FakeSystem sys;
  sys.disk(QStringLiteral("sda"), true, "0\n", "8:0\n");
  // The explicit length of 12 is needed because the data holds zero bytes, which would otherwise
  // end the text at once. Four header bytes come first, the last being 8, the length of
  // "WD-12345". A serial starting with a hex digit would be swallowed by the \x08 escape.
  sys.attribute(QStringLiteral("sda"), QStringLiteral("device/vpd_pg80"), QByteArray("\x00\x80\x00\x08WD-12345", 12));
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(sys.root()), QStringLiteral("WD-12345"));
}

TEST(DiskSerial, EmptyWithoutAFixedDiskThatReportsOne) {
  FakeSystem none;
  // There is not even a /sys/block folder here, and the result is still an empty text.
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(none.root()), QString());

  FakeSystem sys;
  sys.disk(QStringLiteral("loop0"), false);
  sys.disk(QStringLiteral("zram0"), false);
  // sr0 and sdb do have a device and a serial, so the removable flag alone must rule them out.
  sys.disk(QStringLiteral("sr0"), true, "1\n");
  sys.attribute(QStringLiteral("sr0"), QStringLiteral("device/serial"), "CDROM1\n");
  sys.disk(QStringLiteral("sdb"), true, "1\n");
  sys.attribute(QStringLiteral("sdb"), QStringLiteral("device/serial"), "USBSTICK\n");
  sys.disk(QStringLiteral("vda"));
  // vda passes as a fixed disk, but its serial is blank once the line end is gone, so it yields
  // nothing.
  sys.attribute(QStringLiteral("vda"), QStringLiteral("serial"), "\n");
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(sys.root()), QString());
}

TEST(DiskSerial, FirstFixedDiskInNameOrder) {
  FakeSystem sys;
  // Plain text order would put nvme10n1 before nvme2n1, and so would creation order here.
  // Expecting "TWO" demands that the digits are compared as numbers, 2 before 10.
  sys.disk(QStringLiteral("nvme10n1"));
  sys.attribute(QStringLiteral("nvme10n1"), QStringLiteral("device/serial"), "TEN\n");
  sys.disk(QStringLiteral("nvme2n1"));
  sys.attribute(QStringLiteral("nvme2n1"), QStringLiteral("device/serial"), "TWO\n");
  sys.disk(QStringLiteral("sda"), true, "1\n");
  sys.attribute(QStringLiteral("sda"), QStringLiteral("device/serial"), "REMOVABLE\n");
  EXPECT_EQ(WinapiUtils::func_GetDiskSerialAt(sys.root()), QStringLiteral("TWO"));
}

TEST(DiskSerial, ThisMachineNeverFails) {
  // Whatever the machine has, the answer is a text (possibly empty).
  const QString serial = WinapiUtils::func_GetDiskSerial();
  // The real hardware is unknown, so the value itself can't be checked, just that no line end from
  // a source file is left in it.
  EXPECT_FALSE(serial.contains(QLatin1Char('\n')));
}

}  // namespace
