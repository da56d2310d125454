// The updater's settings: the control file's address from the base address
// and port, the time-out and the release key.
#include <gtest/gtest.h>

#include "core/DeploySettings.h"
#include "support/TempProgramFolder.h"
#include "updater/Signature.h"
#include "updater/UpdateSettings.h"

TEST(UpdateSettings, ControlFileAddressFromBaseAndPort) {
  TempProgramFolder folder;
  // The settings are one object for the whole process, and the checks below expect the defaults,
  // so values set by another test must not carry over.
  auto& s = DeploySettings::instance();
  EXPECT_EQ(UpdateSettings::func_Port(), 80);
  EXPECT_EQ(UpdateSettings::func_TimeoutMs(), 5000);
  EXPECT_TRUE(UpdateSettings::func_ControlFileUrl().isEmpty());  // nothing configured in the repository

  s.set(SettingKey::updateUrl, "http://update.example.test");
  EXPECT_EQ(UpdateSettings::func_ControlFileUrl(),
            "http://update.example.test:80/_morvane_partners/delivery-cs-update/prod_tarsel_manage.inf");
  // The slash at the end of the base address is dropped, so the path does not begin with two.
  s.set(SettingKey::updateUrl, "http://127.0.0.1/");
  s.set(SettingKey::updatePort, "8123");
  EXPECT_EQ(UpdateSettings::func_ControlFileUrl(),
            "http://127.0.0.1:8123/_morvane_partners/delivery-cs-update/prod_tarsel_manage.inf");

  // The base may be only http and a host: another scheme, no scheme, a port, a path, a user or a
  // query gives an empty address. The port has its own setting, still 8123 from above.
  for (const char* refused : {"https://update.example.test", "http://update.example.test:8080",
                              "http://update.example.test/path", "update.example.test", "http://user@host",
                              "http://host?x=1", "ftp://host"}) {
    s.set(SettingKey::updateUrl, refused);
    EXPECT_TRUE(UpdateSettings::func_ControlFileUrl().isEmpty()) << refused;
  }
}

TEST(UpdateSettings, TheReleaseKeyIsBase64OfAnEd25519Key) {
  TempProgramFolder folder;
  auto& s = DeploySettings::instance();
  EXPECT_TRUE(UpdateSettings::func_PublicKey().isEmpty());
  const auto pair = Signature::func_NewKeyPair();
  s.set(SettingKey::updatePublicKey, QString::fromLatin1(pair.publicKey.toBase64()));
  EXPECT_EQ(UpdateSettings::func_PublicKey(), pair.publicKey);
  // A bad value does not leave the earlier key in force; the result is empty, the same as with no
  // key configured.
  s.set(SettingKey::updatePublicKey, "not a key");
  EXPECT_TRUE(UpdateSettings::func_PublicKey().isEmpty());
  // The value is in milliseconds and is read from the settings at the call, so a change takes
  // effect without a restart.
  s.set(SettingKey::updateTimeoutMs, "250");
  EXPECT_EQ(UpdateSettings::func_TimeoutMs(), 250);
}
