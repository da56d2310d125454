// Operating-system version, program versions, file search and web addresses.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include "BuildConfig.h"
#include "PlatformTestSupport.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"
#include "platform/WinapiUtils.h"
#include "support/TempProgramFolder.h"

namespace {

TEST(OsVersion, PicksTheHttpsProfileUnlessTheSettingSaysOtherwise) {
  TempProgramFolder program;
  // With nothing set, the version must be at least 6.1.
  EXPECT_GE(WinapiUtils::func_GetOsVersion(), 6.1);

  DeploySettings::instance().set(QString::fromLatin1(SettingKey::osVersion), QStringLiteral("6.0"));
  EXPECT_DOUBLE_EQ(WinapiUtils::func_GetOsVersion(), 6.0);
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::osVersion), QStringLiteral("6.1"));
  EXPECT_DOUBLE_EQ(WinapiUtils::func_GetOsVersion(), 6.1);
  // A value that is not a number does not turn the secure profile off.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::osVersion), QStringLiteral("6,0"));
  // "6,0" has a decimal comma and does not parse as 6.0, so the host's own value applies.
  EXPECT_DOUBLE_EQ(WinapiUtils::func_GetOsVersion(), WinapiUtils::hostOsVersion);
}

TEST(FileVersion, OurProgramsCarryTheBuildVersionOthersNone) {
  const QStringList parts = QStringLiteral(TARSEL_VERSION_TEXT).split(QLatin1Char('.'));
  // The version text must have four parts separated by dots; otherwise the test stops here.
  ASSERT_EQ(parts.size(), 4);
  const QString version = WinapiUtils::func_GetFileVersion(QStringLiteral("tarsel_manage"));
  EXPECT_EQ(version, QStringLiteral(TARSEL_VERSION_TEXT));
  // Folder, letter case and an .exe ending must make no difference to whether a name counts as one
  // of our programs.
  for (const QString& name : {QStringLiteral("tarsel_manage.exe"), QStringLiteral("TARSEL_MANAGE_UP.EXE"),
                              QStringLiteral("/opt/tarsel/tarsel_manage_up"),
                              QString::fromLatin1(Constants::updaterFileName)})
    EXPECT_EQ(WinapiUtils::func_GetFileVersion(name), version) << name.toStdString();
  // tarsel_manage.db shares the base name, but its ending is not .exe, so it has no version; nor
  // do unrelated programs or an empty name.
  for (const QString& name : {QString(), QStringLiteral("notepad.exe"), QStringLiteral("/bin/sleep"),
                              QStringLiteral("tarsel_manage.db")})
    EXPECT_EQ(WinapiUtils::func_GetFileVersion(name), QString()) << name.toStdString();
}

TEST(ExecutableName, UpdaterIsNamedWithoutExe) {
  TempProgramFolder program;
  EXPECT_EQ(WinapiUtils::func_ExecutableName(QStringLiteral("tarsel_manage_up.exe")), QStringLiteral("tarsel_manage_up"));
  EXPECT_EQ(WinapiUtils::func_ExecutableName(QStringLiteral("tarsel_manage")), QStringLiteral("tarsel_manage"));
  // program.path() already ends with a slash, so the name is added directly.
  EXPECT_EQ(WinapiUtils::func_UpdaterPath(), program.path() + QStringLiteral("tarsel_manage_up"));
}

class FindFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names cover the edge cases of a mask: an upper-case ending, a hidden file, files one and
    // two folders down, and a folder that itself matches *.log.
    for (const char* name : {"20240101_a.log", "20240102_b.LOG", "20240103.csl", ".hidden.log", "sub/20231231.log",
                             "sub/deeper/x.log", "folder.log/inner.txt"})
      program.write(QStringLiteral("LogData/") + QString::fromLatin1(name), "x");
  }
  TempProgramFolder program;
};

TEST_F(FindFiles, NamesOnlyWithoutSubfolders) {
  // The entry already in the list must survive, which shows that results are appended.
  QStringList list{QStringLiteral("kept")};
  // With 0 as the fourth argument the bare names are added; false as the last keeps the search out
  // of subfolders. The returned 0 means success.
  EXPECT_EQ(WinapiUtils::func_FindFiles(program.file(QStringLiteral("LogData/")), QStringLiteral("*.log"), list, 0, false), 0);
  // The mask ignores case and takes hidden files, but the folder named folder.log is not listed.
  // The found names are sorted, and the dot comes before the digits.
  EXPECT_EQ(list, (QStringList{QStringLiteral("kept"), QStringLiteral(".hidden.log"), QStringLiteral("20240101_a.log"),
                               QStringLiteral("20240102_b.LOG")}));
}

TEST_F(FindFiles, FullPathsAndSubfoldersByName) {
  QStringList list;
  const QString folder = program.file(QStringLiteral("LogData/"));
  // With 1 as the fourth argument, files in the searched folder get their full path.
  EXPECT_EQ(WinapiUtils::func_FindFiles(folder, QStringLiteral("2024*.*"), list, 1, false), 0);
  EXPECT_EQ(list, (QStringList{folder + QStringLiteral("20240101_a.log"), folder + QStringLiteral("20240102_b.LOG"),
                               folder + QStringLiteral("20240103.csl")}));
  // Needed because the search adds to the list; the three earlier paths would otherwise stay in
  // front.
  list.clear();
  // The folder is given without its final slash here, yet the paths must come out the same.
  EXPECT_EQ(WinapiUtils::func_FindFiles(program.file(QStringLiteral("LogData")), QStringLiteral("*.log"), list, 1, true), 0);
  // Files from subfolders come last and as bare names, even though full paths were asked for.
  // Callers can't open those entries as they stand.
  EXPECT_EQ(list, (QStringList{folder + QStringLiteral(".hidden.log"), folder + QStringLiteral("20240101_a.log"),
                               folder + QStringLiteral("20240102_b.LOG"), QStringLiteral("20231231.log"),
                               QStringLiteral("x.log")}));
}

TEST_F(FindFiles, MissingFolderReportsAnErrorAndAddsNothing) {
  QStringList list;
  // Any value but 0 counts as an error; the exact code is left open.
  EXPECT_NE(WinapiUtils::func_FindFiles(program.file(QStringLiteral("backup/")), QStringLiteral("*.db"), list, 0, false), 0);
  EXPECT_TRUE(list.isEmpty());
}

// Records what would have gone to the default handler.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  // Qt calls this slot by its name, "open", so it must keep that name and remain a slot known to
  // the meta-object system.
  void open(const QUrl& url) { opened << url; }
};

TEST(OpenUrl, OnlyWebAddressesGoToTheDefaultHandler) {
  UrlCatcher catcher;
  const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                               QStringLiteral("javascript"), QStringLiteral("ftp"), QStringLiteral("mailto")};
  // The schemes to be refused are caught too, so an address let through by mistake is recorded
  // here instead of starting a program on the machine.
  for (const QString& scheme : schemes) QDesktopServices::setUrlHandler(scheme, &catcher, "open");

  struct Case {
    QString address;
    bool opened;
  };
  const QList<Case> cases = {
      {QStringLiteral("https://support.example.com/remote"), true},
      {QStringLiteral("http://manual.example.com/manual/?actor=quarter"), true},
      {QStringLiteral("HTTPS://Support.Example.com/"), true},
      {QStringLiteral("file:///etc/passwd"), false},
      {QStringLiteral("javascript:alert(1)"), false},
      {QStringLiteral("ftp://example.com/a"), false},
      {QStringLiteral("mailto:a@example.com"), false},
      {QStringLiteral("/usr/bin/xterm"), false},
      {QStringLiteral("http://"), false},
      {QStringLiteral("https:///no-host"), false},
      {QString(), false},
  };
  for (const Case& c : cases) {
    // Emptied for each address, so the size checked below counts the current one alone.
    catcher.opened.clear();
    EXPECT_EQ(WinapiUtils::func_OpenUrl(c.address), c.opened) << c.address.toStdString();
    // The return value and the real effect are checked apart: a refusal that still opened the
    // address would show up here.
    EXPECT_EQ(catcher.opened.size(), c.opened ? 1 : 0) << c.address.toStdString();
  }
  // Handlers are registered for the whole process and point to the local catcher, so they must be
  // removed before it is destroyed.
  for (const QString& scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace

#include "SystemInfoTest.moc"
