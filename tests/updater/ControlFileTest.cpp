// The update control file: what is read from it, and what makes it refused.
#include <gtest/gtest.h>

#include "updater/ControlFile.h"

namespace {

// Feeds complete control texts to the parser and checks what it fills in, what it turns down, and
// how versions are ordered. The hash here is a well-formed one of 64 lower-case characters, shared
// so that a refused case fails for the reason it names and not for its hash.
const QByteArray hash = QByteArray(64, 'a');

}  // namespace

TEST(ControlFile, ReadsVersionRestartAndFiles) {
  // Packs the tolerated variations into one text: a byte order mark, a comment line, CRLF ends,
  // spaces around "=", an extra key, an upper-case hash and a name outside ASCII.
  const QByteArray text = "\xEF\xBB\xBF; release of the console\r\n[release]\r\nversion = 1.0.5.3\r\nrestart=1\r\n"
                          "channel=prod\r\n[files]\r\ntarsel_manage.zip=1048576 " +
                          QByteArray(64, 'A') + "\r\n설명서.txt=12 " + hash + "\r\n";
  TControlFile control;
  QString error;
  ASSERT_TRUE(ControlFile::func_Parse(text, control, &error)) << error.toStdString();
  EXPECT_EQ(control.version, "1.0.5.3");
  EXPECT_TRUE(control.restart);
  ASSERT_EQ(control.files.size(), 2);
  EXPECT_EQ(control.files[0].name, "tarsel_manage.zip");
  EXPECT_EQ(control.files[0].size, 1048576);
  EXPECT_EQ(control.files[0].sha256, hash);  // lower case
  EXPECT_EQ(control.files[1].name, QString::fromUtf8("설명서.txt"));

  // Writing the result out and parsing it again must give the same bytes; this call also shows
  // that the error argument may be left out.
  TControlFile again;
  ASSERT_TRUE(ControlFile::func_Parse(control.toBytes(), again));
  EXPECT_EQ(again.toBytes(), control.toBytes());
}

TEST(ControlFile, RestartIsOffUnlessAsked) {
  TControlFile control;
  // Bare LF ends and a last line without a line break are accepted as well.
  ASSERT_TRUE(ControlFile::func_Parse("[release]\nversion=2.0.0.0\n[files]\na.zip=1 " + hash, control));
  EXPECT_FALSE(control.restart);
}

TEST(ControlFile, RefusesWhatItCannotTrust) {
  // A valid beginning, so that the cases built on it are refused for what follows it.
  const QByteArray head = "[release]\nversion=1.0.5.3\n[files]\n";
  const struct {
    const char* why;
    QByteArray text;
  } cases[] = {
      {"no version", "[files]\na.zip=1 " + hash},
      {"three numbers", "[release]\nversion=1.0.5\n[files]\na.zip=1 " + hash},
      {"number too big", "[release]\nversion=1.0.5.65536\n[files]\na.zip=1 " + hash},
      {"restart word", "[release]\nversion=1.0.5.3\nrestart=yes\n[files]\na.zip=1 " + hash},
      {"no files", "[release]\nversion=1.0.5.3\n"},
      {"separator", head + "sub/a.zip=1 " + hash},
      {"backslash", head + "sub\\a.zip=1 " + hash},
      {"parent", head + "..=1 " + hash},
      {"dots inside", head + "a..zip=1 " + hash},
      {"drive", head + "C:a.zip=1 " + hash},
      {"partial name", head + "a.zip.part=1 " + hash},
      {"kept control name", head + "prod_tarsel_manage.inf=1 " + hash},
      {"installed version name", head + "tarsel_manage.version=1 " + hash},
      {"twice", head + "a.zip=1 " + hash + "\na.zip=1 " + hash},
      {"short hash", head + "a.zip=1 " + hash.left(63)},
      {"no size", head + "a.zip=" + hash},
      {"negative size", head + "a.zip=-1 " + hash},
      {"unknown section", head + "a.zip=1 " + hash + "\n[run]\nprogram=x"},
      {"outside a section", "version=1.0.5.3"},
      {"not UTF-8", head + "a\xFF.zip=1 " + hash},
  };
  for (const auto& c : cases) {
    TControlFile control;
    // A value left from before must be gone after a refusal, so a caller cannot mistake an old
    // version for a parsed one.
    control.version = "stale";
    QString error;
    EXPECT_FALSE(ControlFile::func_Parse(c.text, control, &error)) << c.why;
    EXPECT_FALSE(error.isEmpty()) << c.why;
    EXPECT_TRUE(control.version.isEmpty()) << c.why;
  }
}

TEST(ControlFile, VersionsCompareByNumber) {
  // Compared as text, "10" would sort before "9"; as numbers 10 is greater, which gives 1.
  EXPECT_EQ(ControlFile::func_CompareVersions("1.0.5.10", "1.0.5.9"), 1);
  EXPECT_EQ(ControlFile::func_CompareVersions("1.0.5.3", "1.0.5.3"), 0);
  EXPECT_EQ(ControlFile::func_CompareVersions("1.0.5.3", "1.1.0.0"), -1);
  EXPECT_FALSE(ControlFile::func_ParseVersion("1.0.5.x"));
  EXPECT_FALSE(ControlFile::func_ParseVersion(" 1.0.5.3"));
}
