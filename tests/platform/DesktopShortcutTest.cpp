// The desktop launcher to the updater, written after a login.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "PlatformTestSupport.h"
#include "core/AppFlags.h"
#include "platform/WinapiUtils.h"
#include "support/TempProgramFolder.h"

namespace {

// Writes launchers into a temporary home and reads them back, to check which file appears, what it
// starts and which older files are replaced or left. The home supplies the desktop and the program
// folder supplies the updater's path, so both are in place before a launcher is written. Many
// checks go through infoOf, which has the launcher parsed; linesStartingWith looks at the raw text
// where an extra line would matter. Further tests cover the file name, the deletion on its own and
// the search for the desktop folder.
QStringList launchersIn(const QString& folder) {
  return QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Returns all matching lines rather than the first, so a test can also show that no second Exec=
// line got in.
QStringList linesStartingWith(const QByteArray& text, const QString& prefix) {
  QStringList found;
  for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n')))
    if (line.startsWith(prefix)) found << line;
  return found;
}

// A launcher as another program (or an older console) would have left it.
void writeLauncher(const QString& path, const QString& target) {
  // The target goes between the quotes without escaping, so this helper suits plain paths only.
  writeFile(path, (QStringLiteral("[Desktop Entry]\nType=Application\nName=old\nExec=\"") + target +
                   QStringLiteral("\"\n"))
                      .toUtf8());
}

// The struct is input and output at once: path names the file and the call fills in the rest.
// Success is not returned separately; a test that depends on it looks at valid.
WinapiUtils::TShortcutInfo infoOf(const QString& path) {
  WinapiUtils::TShortcutInfo info;
  info.path = path;
  WinapiUtils::proc_GetShortcutInfo(info);
  return info;
}

class DesktopShortcut : public ::testing::Test {
 protected:
  TempHome home;
  TempProgramFolder program;
};

TEST_F(DesktopShortcut, LauncherStartsTheUpdaterInTheProgramFolder) {
  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("한빛배달"), QStringLiteral("00000012")));

  const QString file = home.desktop() + QStringLiteral("/한빛배달 관리자.desktop");
  ASSERT_TRUE(QFileInfo(file).isFile());
  EXPECT_TRUE(QFileInfo(file).permission(QFile::ExeOwner));  // the mode bit, whatever the mount
  const QByteArray text = readAll(file);
  EXPECT_EQ(linesStartingWith(text, QStringLiteral("Name=")), QStringList{QStringLiteral("Name=한빛배달 관리자")});
  EXPECT_TRUE(text.contains("Type=Application\n"));

  const auto info = infoOf(file);
  ASSERT_TRUE(info.valid);
  // The names are appended directly because program.path() already ends in a slash. The next line
  // compares with func_UpdaterPath as well, which other tests use as the known target.
  EXPECT_EQ(info.targetPath, program.path() + QStringLiteral("tarsel_manage_up"));
  EXPECT_EQ(info.targetPath, WinapiUtils::func_UpdaterPath());
  EXPECT_TRUE(info.arguments.isEmpty());
  EXPECT_EQ(info.workingDirectory, program.path());
  // Without the company's own icon, the common one.
  EXPECT_EQ(info.iconLocation, program.path() + QStringLiteral("images/_desktop_icon.ico"));
}

TEST_F(DesktopShortcut, CompanyIconIsUsedWhenItExists) {
  // The icon must exist before the launcher is written, because the choice between it and the
  // common icon is made at that moment.
  program.write(QStringLiteral("images/00000012_desktop_icon.ico"), "ico");
  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("한빛배달"), QStringLiteral("00000012")));
  EXPECT_EQ(infoOf(home.desktop() + QStringLiteral("/한빛배달 관리자.desktop")).iconLocation,
            program.path() + QStringLiteral("images/00000012_desktop_icon.ico"));
}

TEST_F(DesktopShortcut, RenamedCompanyReplacesItsOldLauncherAndLeavesOthers) {
  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("옛이름"), QStringLiteral("00000012")));
  // This launcher and the next mark the limits of what may be replaced. One target has the
  // updater's file name in another folder, the other merely begins with the updater's path. Both
  // stay, so the target has to match as a whole.
  const QString foreign = home.desktop() + QStringLiteral("/다른 설치 관리자.desktop");
  writeLauncher(foreign, QStringLiteral("/opt/other/tarsel_manage_up"));
  const QString lookalike = home.desktop() + QStringLiteral("/비슷한 관리자.desktop");
  writeLauncher(lookalike, WinapiUtils::func_UpdaterPath() + QStringLiteral("_old"));

  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("새이름"), QStringLiteral("00000012")));

  EXPECT_EQ(launchersIn(home.desktop()),
            (QStringList{QStringLiteral("다른 설치 관리자.desktop"), QStringLiteral("비슷한 관리자.desktop"),
                         QStringLiteral("새이름 관리자.desktop")}));
  EXPECT_EQ(infoOf(foreign).targetPath, QStringLiteral("/opt/other/tarsel_manage_up"));
}

TEST_F(DesktopShortcut, SameNameIsWrittenOverAndNoOtherLauncherIsDeleted) {
  const QString older = home.desktop() + QStringLiteral("/예전 관리자.desktop");
  writeLauncher(older, WinapiUtils::func_UpdaterPath());
  const QString current = home.desktop() + QStringLiteral("/한빛배달 관리자.desktop");
  // When a file with the right name exists it is written over, whatever it holds, and no search
  // for older launchers follows. That is why the older one stays here, although a launcher with
  // the same target is removed in the rename test above.
  writeFile(current, "stale");

  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("한빛배달"), QString()));

  EXPECT_TRUE(QFileInfo::exists(older));
  EXPECT_EQ(infoOf(current).targetPath, WinapiUtils::func_UpdaterPath());
}

TEST_F(DesktopShortcut, ServerNameCannotLeaveTheDesktopOrAddLines) {
  const QString evil = QStringLiteral("../x\nExec=evil");
  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(evil, QStringLiteral("../../etc")));

  const QStringList files = launchersIn(home.desktop());
  ASSERT_EQ(files.size(), 1);
  // The file name loses the leading dots, the slash and the line break. The Name= line checked
  // below keeps ../ and turns the break into a space, since only a real line break could start a
  // new key there.
  EXPECT_EQ(files.first(), QStringLiteral("xExec=evil 관리자.desktop"));
  EXPECT_TRUE(launchersIn(home.home()).isEmpty());
  const QByteArray text = readAll(home.desktop() + QLatin1Char('/') + files.first());
  EXPECT_EQ(linesStartingWith(text, QStringLiteral("Name=")),
            QStringList{QStringLiteral("Name=../x Exec=evil 관리자")});
  EXPECT_EQ(linesStartingWith(text, QStringLiteral("Exec=")).size(), 1);
  const auto info = infoOf(home.desktop() + QLatin1Char('/') + files.first());
  EXPECT_EQ(info.targetPath, WinapiUtils::func_UpdaterPath());
  // A company code made of path parts selects no icon of its own, so the common one is used.
  EXPECT_EQ(info.iconLocation, program.path() + QStringLiteral("images/_desktop_icon.ico"));
}

TEST(ShortcutFileName, IsOneSafeFileName) {
  struct Case {
    QString displayName;
    QString expected;
  };
  // Leading dots and spaces go in any mixture, and separators and control characters are removed,
  // not replaced. The fifth name contains a zero byte, so its length of 10 bytes is given
  // explicitly; NUL, tab, carriage return and U+2028 vanish and abcd remains. If nothing is left,
  // as with ../, a default name is used.
  const QList<Case> cases = {
      {QStringLiteral("한빛배달"), QStringLiteral("한빛배달 관리자.desktop")},
      {QStringLiteral("a/b\\c"), QStringLiteral("abc 관리자.desktop")},
      {QStringLiteral("..hidden"), QStringLiteral("hidden 관리자.desktop")},
      {QStringLiteral(" . .x"), QStringLiteral("x 관리자.desktop")},
      {QString::fromUtf8("a\0b\tc\r\xE2\x80\xA8" "d", 10), QStringLiteral("abcd 관리자.desktop")},
      {QString(), QStringLiteral("배달대행 관리자.desktop")},
      {QStringLiteral("../"), QStringLiteral("배달대행 관리자.desktop")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WinapiUtils::func_ShortcutFileName(c.displayName), c.expected) << c.displayName.toStdString();

  // Each of the 300 syllables takes 3 bytes in UTF-8, 900 in all, so the limit has to be counted
  // in bytes. The ending takes 18 of the 255, which leaves 237, or at most 79 syllables.
  const QString longName = WinapiUtils::func_ShortcutFileName(QString(300, QChar(0xD55C)));
  EXPECT_LE(longName.toUtf8().size(), 255);
  EXPECT_TRUE(longName.endsWith(QStringLiteral(" 관리자.desktop")));
  // A character outside the basic plane is never cut in half.
  const QString emoji = WinapiUtils::func_ShortcutFileName(QString::fromUtf8("\xF0\x9F\x9A\x80").repeated(100));
  EXPECT_LE(emoji.toUtf8().size(), 255);
  // Each of these characters is a pair of UTF-16 units. Half a pair would become a replacement
  // character in UTF-8, and the text would not survive the round trip.
  EXPECT_EQ(QString::fromUtf8(emoji.toUtf8()), emoji);
}

TEST_F(DesktopShortcut, DeletingFollowsNoLinksAndStopsAfterOne) {
  const QString ours = WinapiUtils::func_UpdaterPath();
  QTemporaryDir outside;
  const QString outsideLauncher = outside.path() + QStringLiteral("/a.desktop");
  writeLauncher(outsideLauncher, ours);
  ASSERT_TRUE(QFile::link(outsideLauncher, home.desktop() + QStringLiteral("/link.desktop")));
  ASSERT_TRUE(QFile::link(outside.path(), home.desktop() + QStringLiteral("/linked folder")));
  writeLauncher(home.desktop() + QStringLiteral("/.hidden.desktop"), ours);

  // The link, the linked folder and the hidden file all lead to or hold a launcher with the
  // matching target, yet none may be touched, so the call reports that it deleted nothing.
  EXPECT_FALSE(WinapiUtils::func_DeleteShortcuts(home.desktop(), ours));
  EXPECT_TRUE(QFileInfo::exists(outsideLauncher));
  EXPECT_TRUE(QFileInfo(home.desktop() + QStringLiteral("/link.desktop")).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(home.desktop() + QStringLiteral("/.hidden.desktop")));

  writeLauncher(home.desktop() + QStringLiteral("/first.desktop"), ours);
  writeLauncher(home.desktop() + QStringLiteral("/second.desktop"), ours);
  writeLauncher(home.desktop() + QStringLiteral("/a folder/inner.desktop"), ours);
  EXPECT_TRUE(WinapiUtils::func_DeleteShortcuts(home.desktop(), ours));
  EXPECT_FALSE(QFileInfo::exists(home.desktop() + QStringLiteral("/first.desktop")));
  // Within one folder the search ends after its first match, so the second launcher stays although
  // its target matches too.
  EXPECT_TRUE(QFileInfo::exists(home.desktop() + QStringLiteral("/second.desktop")));
  // Subfolders are searched as well; what they delete does not count.
  EXPECT_FALSE(QFileInfo::exists(home.desktop() + QStringLiteral("/a folder/inner.desktop")));
}

TEST_F(DesktopShortcut, LinkInPlaceOfTheLauncherIsReplacedNotFollowed) {
  QTemporaryDir outside;
  const QString victim = outside.path() + QStringLiteral("/victim.txt");
  writeFile(victim, "keep");
  ASSERT_TRUE(QFile::link(victim, home.desktop() + QStringLiteral("/한빛배달 관리자.desktop")));

  // Opening the existing name for writing would follow the link and overwrite victim.txt. The link
  // itself has to give way to a regular file.
  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("한빛배달"), QString()));

  EXPECT_EQ(readAll(victim), QByteArray("keep"));
  const QFileInfo written(home.desktop() + QStringLiteral("/한빛배달 관리자.desktop"));
  EXPECT_FALSE(written.isSymLink());
  EXPECT_EQ(infoOf(written.filePath()).targetPath, WinapiUtils::func_UpdaterPath());
}

TEST(DesktopShortcutPath, ProgramFolderWithShellCharactersStaysOneArgument) {
  TempHome home;
  QTemporaryDir base;
  // In an Exec line, quotes, dollar signs, backticks and backslashes need escaping, a percent sign
  // starts a field code, and a bare space splits arguments. The folder must still read back
  // exactly as given.
  const QString folder = base.path() + QStringLiteral("/a \"b\" $HOME `x` 100% \\ c/");
  ASSERT_TRUE(QDir().mkpath(folder));
  TempProgramFolder program;
  // Set after program is built, because program puts its own folder in place as the program path.
  AppFlags::setAppPath(folder);

  ASSERT_TRUE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("한빛배달"), QString()));
  const auto info = infoOf(home.desktop() + QStringLiteral("/한빛배달 관리자.desktop"));
  EXPECT_EQ(info.targetPath, folder + QStringLiteral("tarsel_manage_up"));
  EXPECT_TRUE(info.arguments.isEmpty());
  EXPECT_EQ(info.workingDirectory, folder);
  // Deletion compares targets after undoing the escaping; comparing the raw text would find no
  // match for this folder.
  EXPECT_TRUE(WinapiUtils::func_DeleteShortcuts(home.desktop(), folder + QStringLiteral("tarsel_manage_up")));
}

TEST(DesktopFolder, FoundFromTheEnvironmentTheUserDirsFileOrHome) {
  QTemporaryDir home;
  ScopedEnv homeEnv("HOME", home.path().toLocal8Bit());
  ScopedEnv configEnv("XDG_CONFIG_HOME", QByteArray());
  ScopedEnv desktopEnv("XDG_DESKTOP_DIR", QByteArray());

  // No folder at all: no desktop, and no launcher is written.
  EXPECT_EQ(WinapiUtils::func_GetDesktopPath(), QString());
  {
    TempProgramFolder program;
    EXPECT_FALSE(WinapiUtils::proc_WriteDesktopShortcut(QStringLiteral("한빛배달"), QString()));
  }

  QDir().mkpath(home.path() + QStringLiteral("/Desktop"));
  EXPECT_EQ(WinapiUtils::func_GetDesktopPath(), home.path() + QStringLiteral("/Desktop"));

  QDir().mkpath(home.path() + QStringLiteral("/바탕 화면"));
  // The Desktop folder made above still exists, so the changed result shows that this file takes
  // precedence over it. $HOME has to be replaced, and the comment and the download entry passed
  // over.
  writeFile(home.path() + QStringLiteral("/.config/user-dirs.dirs"),
            "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/다운로드\"\n"
            "XDG_DESKTOP_DIR=\"$HOME/바탕 화면\"\n");
  EXPECT_EQ(WinapiUtils::func_GetDesktopPath(), home.path() + QStringLiteral("/바탕 화면"));

  QTemporaryDir elsewhere;
  // The variable outranks both the file and the Desktop folder. Being declared last, this object
  // is also undone first, before desktopEnv, which holds the same variable.
  ScopedEnv direct("XDG_DESKTOP_DIR", elsewhere.path().toLocal8Bit());
  EXPECT_EQ(WinapiUtils::func_GetDesktopPath(), elsewhere.path());
}

}  // namespace
