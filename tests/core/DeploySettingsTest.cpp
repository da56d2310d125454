/*
 * Exercises how deployment settings are found, parsed and handed out. A test builds a temporary
 * program folder, usually writes an INI file into it, loads it into the one shared settings
 * instance, and then reads values back through that instance or through the Constants and AppFlags
 * accessors. Because the instance and the environment belong to the whole process, the folder and
 * the guard must stay alive until the last check.
 */
#include <gtest/gtest.h>

#include "core/AppFlags.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"
#include "support/TempProgramFolder.h"

namespace {

// Sets the variable for one scope. The destructor removes it even when a failed assertion returns
// early, so a later load is not sent to this test's file.
struct EnvGuard {
  explicit EnvGuard(const QByteArray& value) { qputenv(DeploySettings::envVariable, value); }
  ~EnvGuard() { qunsetenv(DeploySettings::envVariable); }
};

}  // namespace

TEST(DeploySettings, ReadsTheFileInTheProgramFolder) {
  TempProgramFolder folder;
  // One key stands before the section heading and two after it, yet they are looked up by plain
  // name: a section does not become part of the key.
  folder.write("tarsel_manage.ini",
               "api_host=agency.test\n[agency]\nrest_https_port=4443\nkakao_rest_key=abc\n");
  auto& s = DeploySettings::instance();
  EXPECT_EQ(s.load(folder.path()), folder.file("tarsel_manage.ini"));
  EXPECT_EQ(Constants::apiHost(), "agency.test");
  EXPECT_EQ(s.integer(SettingKey::restHttpsPort, 0), 4443);
  EXPECT_EQ(Constants::kakaoRestKey(), "abc");
  // Not in the file: the built-in default.
  EXPECT_EQ(s.integer(SettingKey::tcpPort, 0), 32202);
}

TEST(DeploySettings, ValuesKeepCommasAndSemicolonsAsWritten) {
  TempProgramFolder folder;
  // Qt's own INI reader would split an unquoted comma into a list and cut the value at a
  // semicolon. Here a semicolon starts a comment only at the beginning of a line, blanks around a
  // value are dropped, and enclosing quotes are removed.
  folder.write("tarsel_manage.ini",
               "; deployment of the test agency\r\n"
               "field_cipher_key=ab,cd;ef\r\n"
               "kakao_rest_key = k1;k2 \r\n"
               "[web]\r\n"
               "web_http_url=http://web.test/a,b;c\r\n"
               "naver_key=\"quoted, value\"\r\n"
               "# naver_key_id=commented\r\n");
  auto& s = DeploySettings::instance();
  // Taken before the load, so the last check can show that the line starting with # left this key
  // alone instead of setting it to "commented".
  const QString builtInKeyId = s.text(SettingKey::naverKeyId);
  ASSERT_FALSE(s.load(folder.path()).isEmpty());
  EXPECT_EQ(s.text(SettingKey::fieldCipherKey), "ab,cd;ef");
  EXPECT_EQ(s.text(SettingKey::kakaoRestKey), "k1;k2");
  EXPECT_EQ(s.text(SettingKey::webHttpUrl), "http://web.test/a,b;c");
  EXPECT_EQ(s.text(SettingKey::naverKey), "quoted, value");
  EXPECT_EQ(s.text(SettingKey::naverKeyId), builtInKeyId);
}

TEST(DeploySettings, TheEnvironmentVariableNamesAnotherFile) {
  TempProgramFolder folder;
  folder.write("tarsel_manage.ini", "api_host=from-program-folder\n");
  folder.write("elsewhere/test.ini", "api_host=from-variable\n");
  EnvGuard env(folder.file("elsewhere/test.ini").toUtf8());
  DeploySettings::instance().load(folder.path());
  EXPECT_EQ(Constants::apiHost(), "from-variable");
}

TEST(DeploySettings, AMissingRequiredSettingNamesItself) {
  TempProgramFolder folder;
  DeploySettings::instance().load(folder.path());
  // Caught by hand because the exception's key and message are inspected, which EXPECT_THROW
  // cannot do.
  try {
    Constants::naverKey();
    FAIL() << "no error";
  } catch (const TSettingMissing& e) {
    EXPECT_EQ(e.key(), "naver_key");
    EXPECT_NE(QString::fromStdString(e.what()).indexOf("naver_key"), -1);
  }
  EXPECT_THROW(Constants::apiHttpsUrl(), TSettingMissing);
}

TEST(DeploySettings, DataFolderDefaultsToTheProgramFolder) {
  TempProgramFolder folder;
  EXPECT_EQ(AppFlags::appPath(), folder.path());
  EXPECT_EQ(AppFlags::dataPath(), folder.path());
  // The folder is set without a closing slash and comes back with one, so a file name can be
  // appended directly.
  DeploySettings::instance().set(SettingKey::dataFolder, folder.file("data"));
  EXPECT_EQ(AppFlags::dataPath(), folder.file("data/"));
}
