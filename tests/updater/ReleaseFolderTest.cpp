// A waiting archive is unpacked only while its kept control file verifies
// against the configured key and names it with its exact size and SHA-256.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "UpdaterTestSupport.h"
#include "updater/ReleaseFolder.h"
#include "updater/ReleaseMaker.h"

namespace {

class WaitingArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    program = dir.path() + QStringLiteral("/program");
    source = dir.path() + QStringLiteral("/source");
    writeFile(source + "/tarsel_manage", "console 1.0.5.3");
    writeFile(source + "/images/logo.png", "logo");
    ReleaseMaker::TRelease release;
    QString error;
    ASSERT_TRUE(ReleaseMaker::func_MakeRelease(source, program, "1.0.5.3", true, key.privateKey, &release, &error))
        << error.toStdString();
    // The server's names of the control file are the names kept beside the archive.
    ASSERT_EQ(release.controlPath, ReleaseFolder::func_KeptControlPath(program));
    ASSERT_EQ(release.signaturePath, ReleaseFolder::func_KeptSignaturePath(program));
  }
  QTemporaryDir dir;
  QString program;
  QString source;
  Signature::TKeyPair key = Signature::func_NewKeyPair();
};

TEST_F(WaitingArchive, AVerifiedArchiveIsUnpackedRecordedAndRemoved) {
  QString error;
  TControlFile control;
  ASSERT_TRUE(ReleaseFolder::func_VerifyWaitingArchive(program, key.publicKey, &control, &error)) << error.toStdString();
  EXPECT_EQ(control.version, "1.0.5.3");

  const auto result = ReleaseFolder::func_InstallWaitingArchive(program, key.publicKey, true);
  EXPECT_TRUE(result.installed());
  EXPECT_TRUE(result.unpack.complete());
  EXPECT_EQ(readAll(program + "/tarsel_manage"), "console 1.0.5.3");
  EXPECT_EQ(readAll(program + "/images/logo.png"), "logo");
  EXPECT_EQ(ReleaseFolder::func_InstalledVersion(program), "1.0.5.3");
  EXPECT_FALSE(QFileInfo::exists(ReleaseFolder::func_ArchivePath(program)));
  EXPECT_FALSE(QFileInfo::exists(ReleaseFolder::func_KeptControlPath(program)));
  EXPECT_FALSE(QFileInfo::exists(ReleaseFolder::func_KeptSignaturePath(program)));
}

TEST_F(WaitingArchive, KeptAfterAnUnpackWhenAsked) {
  EXPECT_TRUE(ReleaseFolder::func_InstallWaitingArchive(program, key.publicKey, false).installed());
  EXPECT_TRUE(QFileInfo::exists(ReleaseFolder::func_ArchivePath(program)));
  EXPECT_TRUE(ReleaseFolder::func_VerifyWaitingArchive(program, key.publicKey));
}

TEST_F(WaitingArchive, NotUnpackedWhenItNoLongerVerifies) {
  const QString archive = ReleaseFolder::func_ArchivePath(program);
  const QByteArray original = readAll(archive);
  const QByteArray control = readAll(ReleaseFolder::func_KeptControlPath(program));
  const struct {
    const char* why;
    std::function<void()> spoil;
    QByteArray key;
  } cases[] = {
      {"another key configured", [] {}, Signature::func_NewKeyPair().publicKey},
      {"no key configured", [] {}, QByteArray()},
      {"archive replaced", [&] { writeFile(archive, "another archive"); }, key.publicKey},
      {"archive grew", [&] { writeFile(archive, original + "x"); }, key.publicKey},
      {"control file edited", [&] { writeFile(ReleaseFolder::func_KeptControlPath(program), control + "\n"); },
       key.publicKey},
      {"signature missing", [&] { QFile::remove(ReleaseFolder::func_KeptSignaturePath(program)); }, key.publicKey},
  };
  for (const auto& c : cases) {
    SetUp();
    c.spoil();
    const QByteArray before = readAll(archive);
    QString error;
    EXPECT_FALSE(ReleaseFolder::func_VerifyWaitingArchive(program, c.key, nullptr, &error)) << c.why;
    EXPECT_FALSE(error.isEmpty()) << c.why;
    const auto result = ReleaseFolder::func_InstallWaitingArchive(program, c.key, true);
    EXPECT_FALSE(result.verified) << c.why;
    EXPECT_FALSE(QFileInfo::exists(program + "/tarsel_manage")) << c.why;
    EXPECT_TRUE(ReleaseFolder::func_InstalledVersion(program).isEmpty()) << c.why;
    // Left as it is for the next start.
    EXPECT_EQ(readAll(archive), before) << c.why;
  }
}

TEST_F(WaitingArchive, APartialInstallRecordsNoVersion) {
  QDir().mkpath(program + "/tarsel_manage");  // a folder where the console goes
  const auto result = ReleaseFolder::func_InstallWaitingArchive(program, key.publicKey, true);
  EXPECT_TRUE(result.installed());
  EXPECT_FALSE(result.unpack.complete());
  EXPECT_EQ(readAll(program + "/images/logo.png"), "logo");
  EXPECT_TRUE(ReleaseFolder::func_InstalledVersion(program).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(ReleaseFolder::func_ArchivePath(program)));
}

// A waiting archive of the given version and entries, kept with its signed
// control file as a download leaves it.
void placeWaitingArchive(const QString& program, const QString& version, const QList<TZipEntry>& entries,
                         const QByteArray& privateKey) {
  const QString archive = ReleaseFolder::func_ArchivePath(program);
  QDir().mkpath(program);
  ASSERT_TRUE(writeZip(archive, entries));
  TControlFile control;
  control.version = version;
  control.files << describe("tarsel_manage.zip", readAll(archive));
  const TSignedControl signedControl = signControl(control, privateKey);
  writeFile(ReleaseFolder::func_KeptControlPath(program), signedControl.bytes);
  writeFile(ReleaseFolder::func_KeptSignaturePath(program), signedControl.signature);
}

TEST_F(WaitingArchive, AnArchiveOlderThanTheVersionToBeatIsRemovedUnpacked) {
  const QString own = ReleaseFolder::func_ProgramVersion();
  const QString older = versionBefore(own);
  ASSERT_FALSE(older.isEmpty()) << own.toStdString();
  const QString versionFile = ReleaseFolder::func_InstalledVersionPath(program);
  const struct {
    const char* why;
    QByteArray versionFileText;  // empty: no version file
    QString archive;
    bool installs;
  } cases[] = {
      {"no version file, older than the program", "", older, false},
      {"an unreadable version file, older than the program", "not a version", older, false},
      {"older than the version file", "60000.0.0.0\n", "50000.0.0.0", false},
      {"the version file's own version: installed again", "50000.0.0.0\n", "50000.0.0.0", true},
      {"no version file, the program's own version", "", own, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    QFile::remove(versionFile);
    if (!c.versionFileText.isEmpty()) writeFile(versionFile, c.versionFileText);
    writeFile(program + "/tarsel_manage", "console in place");
    placeWaitingArchive(program, c.archive, {{"tarsel_manage", "console " + c.archive.toUtf8(), 0100755}},
                        key.privateKey);

    const auto result = ReleaseFolder::func_InstallWaitingArchive(program, key.publicKey, true);
    EXPECT_TRUE(result.verified);
    EXPECT_EQ(result.older, !c.installs);
    EXPECT_EQ(result.installed(), c.installs);
    EXPECT_EQ(readAll(program + "/tarsel_manage"), c.installs ? "console " + c.archive.toUtf8() : "console in place");
    if (c.installs) { EXPECT_EQ(ReleaseFolder::func_InstalledVersion(program), c.archive); }
    else EXPECT_EQ(readAll(versionFile), c.versionFileText);
    EXPECT_FALSE(QFileInfo::exists(ReleaseFolder::func_ArchivePath(program)));
    EXPECT_FALSE(QFileInfo::exists(ReleaseFolder::func_KeptControlPath(program)));
  }
}

TEST_F(WaitingArchive, EntriesTheArchiveAloneMakesRefusedStillRecordTheVersion) {
  placeWaitingArchive(program, "50000.0.0.1",
                      {{"tarsel_manage", "console", 0100755},
                       {"../outside.txt", "x"},
                       {"link", "/etc/passwd", 0120777},
                       {"fifo", "", 0010644},
                       {"images/logo.png", "new logo"}},
                      key.privateKey);
  const auto result = ReleaseFolder::func_InstallWaitingArchive(program, key.publicKey, false);
  EXPECT_TRUE(result.installed());
  EXPECT_EQ(result.unpack.refused, QStringList({"../outside.txt", "link", "fifo"}));
  EXPECT_EQ(result.unpack.skipped.size(), 3);
  EXPECT_EQ(readAll(program + "/images/logo.png"), "new logo");
  // The release is not fetched again for entries that would be refused again.
  EXPECT_EQ(ReleaseFolder::func_InstalledVersion(program), "50000.0.0.1");
  EXPECT_FALSE(QFileInfo::exists(dir.path() + "/outside.txt"));
  EXPECT_FALSE(QFileInfo(program + "/link").isSymLink());
}

TEST(InstalledVersion, WrittenAndReadBack) {
  QTemporaryDir dir;
  EXPECT_TRUE(ReleaseFolder::func_InstalledVersion(dir.path()).isEmpty());
  EXPECT_TRUE(ReleaseFolder::func_WriteInstalledVersion(dir.path(), "1.0.5.3"));
  EXPECT_EQ(ReleaseFolder::func_InstalledVersion(dir.path()), "1.0.5.3");
  writeFile(ReleaseFolder::func_InstalledVersionPath(dir.path()), "garbage");
  EXPECT_TRUE(ReleaseFolder::func_InstalledVersion(dir.path()).isEmpty());
}

}  // namespace
