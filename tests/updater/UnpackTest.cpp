// Unpacking the release archive over the program folder: subfolders made,
// files replaced whole, entries that would leave the folder refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "UpdaterTestSupport.h"
#include "updater/ReleaseArchive.h"

namespace {

// Each test gets a fresh temporary folder with the program folder one level down and the archive
// beside it. An entry that climbs out of the program folder by one level therefore lands where
// outside() can find it.
class Unpack : public ::testing::Test {
 protected:
  void SetUp() override {
    // QTemporaryDir gives an empty path when it could not be created, which would make the program
    // folder "/program" at the root. A fatal failure here also keeps the test body from running.
    ASSERT_TRUE(dir.isValid());
    program = dir.path() + QStringLiteral("/program");
    QDir().mkpath(program);
    archive = dir.path() + QStringLiteral("/tarsel_manage.zip");
  }
  // Every file and folder under the temporary folder, outside the program folder.
  QStringList outside() const {
    QStringList found;
    // Hidden lists dot files and System lists broken links, so neither kind can be left behind
    // unnoticed.
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // The slash after the program folder matters: without it a sibling such as "program2" would
      // pass as being inside.
      if (!path.startsWith(program + QLatin1Char('/')) && path != program && path != archive) found << path;
    }
    return found;
  }
  // The first half of each skipped pair is the entry's name exactly as the archive has it,
  // backslashes included.
  QStringList skippedNames(const TUnpackResult& result) const {
    QStringList names;
    for (const auto& s : result.skipped) names << s.first;
    return names;
  }
  QTemporaryDir dir;
  QString program;
  QString archive;
};

// The written list holds the cleaned names: "win\style.css" comes back as "win/style.css" and
// "./readme.txt" as "readme.txt". The folder entry "images/" is not listed, yet the result still
// counts as complete.
TEST_F(Unpack, WritesEntriesIntoNewSubfoldersAndReplacesFiles) {
  writeFile(program + "/tarsel_manage", "old console");
  // Entries without a mode take the default 0100644. The last one has 06755 as its permission
  // part: set-user-id 04000, set-group-id 02000 and 0755.
  ASSERT_TRUE(writeZip(archive, {{"tarsel_manage", "new console", 0100755},
                                 {"images/", {}, 0040755},
                                 {"images/logo.png", "png"},
                                 {"libs/fonts/NanumGothic.ttf", "font"},
                                 {"win\\style.css", "css"},
                                 {"./readme.txt", "hello"},
                                 {"setid", "x", 0106755}}));

  const TUnpackResult result = ReleaseArchive::func_Unpack(archive, program);
  ASSERT_TRUE(result.opened) << result.error.toStdString();
  EXPECT_TRUE(result.complete());
  EXPECT_EQ(result.written, QStringList({"tarsel_manage", "images/logo.png", "libs/fonts/NanumGothic.ttf",
                                         "win/style.css", "readme.txt", "setid"}));
  EXPECT_EQ(readAll(program + "/tarsel_manage"), "new console");
  EXPECT_EQ(readAll(program + "/images/logo.png"), "png");
  EXPECT_EQ(readAll(program + "/libs/fonts/NanumGothic.ttf"), "font");
  EXPECT_EQ(readAll(program + "/win/style.css"), "css");
  EXPECT_EQ(readAll(program + "/readme.txt"), "hello");

  EXPECT_TRUE(QFileInfo(program + "/tarsel_manage").isExecutable());
  // logo.png was packed as 0644, so the owner's execute bit has to be off; the console above was
  // packed as 0755.
  EXPECT_FALSE(QFileInfo(program + "/images/logo.png").permissions() & QFile::ExeOwner);
  // Set-id bits never come from an archive.
  struct stat st {};
  // QFile's permission flags have no set-id bits, so the mode is read with stat.
  ASSERT_EQ(::stat(QFile::encodeName(program + "/setid").constData(), &st), 0);
  EXPECT_EQ(st.st_mode & (S_ISUID | S_ISGID | S_ISVTX), 0u);
  // No temporary file is left beside the targets.
  EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList({"readme.txt", "setid", "tarsel_manage"}));
  EXPECT_TRUE(outside().isEmpty());
}

// A refused entry costs only itself: the archive still opens and the harmless last entry is
// written.
TEST_F(Unpack, RefusesEntriesThatWouldLeaveTheFolder) {
  writeFile(dir.path() + "/elsewhere/keep.txt", "mine");
  // This link makes "outlink/keep.txt" a trap: its name is a plain relative path, but writing
  // through the link would overwrite a file outside the program folder.
  QFile::link(dir.path() + "/elsewhere", program + "/outlink");
  // The names climb, start at the root or name a drive, with either kind of slash. "sub/../../up"
  // goes one down and two up, so it ends one level above. The entry with mode 0120777 is a
  // symbolic link whose data is its target.
  ASSERT_TRUE(writeZip(archive, {{"../evil", "x"},
                                 {"/abs", "x"},
                                 {"C:\\x", "x"},
                                 {"c:x", "x"},
                                 {"a\\..\\..\\b", "x"},
                                 {"sub/../../up", "x"},
                                 {"link", dir.path().toUtf8() + "/elsewhere/keep.txt", 0120777},
                                 {"outlink/keep.txt", "overwritten"},
                                 {"fine.txt", "fine"}}));

  const TUnpackResult result = ReleaseArchive::func_Unpack(archive, program);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.written, QStringList({"fine.txt"}));
  // Skipped names stay raw, unlike the written ones, so the expected list repeats the archive's
  // spelling and order.
  EXPECT_EQ(skippedNames(result), QStringList({"../evil", "/abs", "C:\\x", "c:x", "a\\..\\..\\b", "sub/../../up",
                                               "link", "outlink/keep.txt"}));
  EXPECT_EQ(readAll(dir.path() + "/elsewhere/keep.txt"), "mine");
  // exists() follows a link and is false for a dangling one, so isSymLink() is asked as well.
  EXPECT_FALSE(QFileInfo(program + "/link").exists() || QFileInfo(program + "/link").isSymLink());
  EXPECT_EQ(outside(), QStringList({dir.path() + "/elsewhere", dir.path() + "/elsewhere/keep.txt"}));
  // Refusal has to come before any folder is made, or the leading parts "a" and "sub" would
  // remain.
  EXPECT_FALSE(QFileInfo::exists(program + "/a"));
  EXPECT_FALSE(QFileInfo::exists(program + "/sub"));
}

TEST_F(Unpack, AnEntryThatCannotBeWrittenIsSkippedAndTheRestWritten) {
  // A folder where a file should go, and a file where a folder should go.
  QDir().mkpath(program + "/busy");
  writeFile(program + "/busy/inside.txt", "kept");
  writeFile(program + "/plain", "a file");
  // The two blocked entries stand between two good ones, so last.txt shows that unpacking goes on
  // after a failure.
  ASSERT_TRUE(writeZip(archive, {{"first.txt", "1"}, {"busy", "file"}, {"plain/under.txt", "x"}, {"last.txt", "2"}}));

  const TUnpackResult result = ReleaseArchive::func_Unpack(archive, program);
  ASSERT_TRUE(result.opened);
  // opened speaks for the archive as a whole and complete() for its entries; here the first is
  // true and the second false.
  EXPECT_FALSE(result.complete());
  EXPECT_EQ(result.written, QStringList({"first.txt", "last.txt"}));
  EXPECT_EQ(skippedNames(result), QStringList({"busy", "plain/under.txt"}));
  EXPECT_EQ(readAll(program + "/busy/inside.txt"), "kept");
  EXPECT_EQ(readAll(program + "/plain"), "a file");
  EXPECT_EQ(readAll(program + "/last.txt"), "2");
}

// When the archive cannot be opened, opened is false, error has a text and the program folder
// stays empty.
TEST_F(Unpack, ADamagedArchiveIsReportedWithNothingWritten) {
  ASSERT_TRUE(writeZip(archive, {{"a.txt", QByteArray(4000, 'a')}, {"b.txt", "b"}}));
  // A ZIP keeps its directory of entries at the end, so the first half of these bytes has lost it.
  const QByteArray whole = readAll(archive);
  const struct {
    const char* why;
    QByteArray bytes;
  } cases[] = {
      {"cut short", whole.left(whole.size() / 2)},
      {"not a zip", "PK but not really an archive"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    writeFile(archive, c.bytes);
    const TUnpackResult result = ReleaseArchive::func_Unpack(archive, program);
    EXPECT_FALSE(result.opened) << c.why;
    EXPECT_FALSE(result.error.isEmpty()) << c.why;
    EXPECT_TRUE(result.written.isEmpty()) << c.why;
    // Hidden files count too, so a temporary file left behind would fail this.
    EXPECT_TRUE(QDir(program).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << c.why;
  }
  EXPECT_FALSE(ReleaseArchive::func_Unpack(dir.path() + "/missing.zip", program).opened);
}

// Damage that shows only while an entry is read must not touch the file already there, so new data
// may not go straight into the target.
TEST_F(Unpack, AnEntryWithDamagedDataLeavesItsTargetAsItWas) {
  writeFile(program + "/a.txt", "old");
  const QByteArray content(4000, 'a');
  // Stored uncompressed, the 4000 bytes appear in the archive as they are and can be found and
  // changed below.
  ASSERT_TRUE(writeZip(archive, {{"a.txt", content, 0100644, true}, {"b.txt", "b"}}));
  QByteArray bytes = readAll(archive);
  // Spoil the stored data of a.txt (the first entry's data follows its local header).
  const int at = bytes.indexOf(QByteArray(16, 'a'));
  ASSERT_GT(at, 0) << "stored uncompressed";
  // One byte inside the data changes while all lengths stay the same, which leaves the entry's
  // checksum to give it away.
  bytes[at + 100] = 'b';
  writeFile(archive, bytes);

  const TUnpackResult result = ReleaseArchive::func_Unpack(archive, program);
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(result.written, QStringList({"b.txt"}));
  EXPECT_EQ(readAll(program + "/a.txt"), "old");
  // The failed a.txt leaves no partly written file beside the old one.
  EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt", "b.txt"}));
}

// An accepted name comes back with forward slashes and without "." or empty parts; a refused one
// comes back empty. The network path here is \\server\share once the C++ escapes are read.
TEST(ReleaseArchiveNames, SafePaths) {
  EXPECT_EQ(ReleaseArchive::func_SafeEntryPath("a/./b//c"), "a/b/c");
  EXPECT_EQ(ReleaseArchive::func_SafeEntryPath("a\\b"), "a/b");
  EXPECT_TRUE(ReleaseArchive::func_SafeEntryPath("..").isEmpty());
  EXPECT_TRUE(ReleaseArchive::func_SafeEntryPath("\\\\server\\share").isEmpty());
  EXPECT_TRUE(ReleaseArchive::func_SafeEntryPath("a/\x01").isEmpty());
}

// Round trip: what func_MakeFromFolder packs, func_Unpack must restore, contents and execute bit
// included.
TEST_F(Unpack, TheReleaseMakersArchiveUnpacksToTheSameFiles) {
  const QString source = dir.path() + "/source";
  writeFile(source + "/tarsel_manage", "console");
  // The execute bit is set by hand so that the last check depends on the archive carrying it.
  QFile::setPermissions(source + "/tarsel_manage", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  writeFile(source + "/libs/NanumGothic.ttf", "font");
  QString error;
  ASSERT_TRUE(ReleaseArchive::func_MakeFromFolder(source, archive, &error)) << error.toStdString();
  const TUnpackResult result = ReleaseArchive::func_Unpack(archive, program);
  EXPECT_TRUE(result.complete());
  EXPECT_EQ(readAll(program + "/libs/NanumGothic.ttf"), "font");
  EXPECT_TRUE(QFileInfo(program + "/tarsel_manage").isExecutable());
}

}  // namespace
