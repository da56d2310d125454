#pragma once
// The main window in a temporary program folder: server addresses set, the
// clock frozen where a test asks, the data module not yet created (as at the
// real start, the window comes first).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <memory>

#include "../localdb/LocalDbFixture.h"
#include "app/MainFrm.h"
#include "core/Clock.h"
#include "core/DeploySettings.h"
#include "net/Session.h"
#include "support/EventWait.h"

class MainFrameFixture : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    setAddresses();
  }

  void TearDown() override {
    mainF.reset();
    Clock::useSystemClock();
    DeploySettings::instance().clear();
    Session::clear();
    LocalDbFixture::TearDown();
  }

  static void setAddresses() {
    DeploySettings& s = DeploySettings::instance();
    s.set(QString::fromLatin1(SettingKey::apiHttpUrl), QStringLiteral("http://api.agency.test"));
    s.set(QString::fromLatin1(SettingKey::apiHttpsUrl), QStringLiteral("https://api.agency.test"));
    s.set(QString::fromLatin1(SettingKey::apiHost), QStringLiteral("api.agency.test"));
    s.set(QString::fromLatin1(SettingKey::webHttpUrl), QStringLiteral("http://www.agency.test"));
    s.set(QString::fromLatin1(SettingKey::webHttpsUrl), QStringLiteral("https://www.agency.test"));
  }

  // The window, then the cache, as the program starts them.
  void createWithCache() {
    mainF = std::make_unique<TMainF>();
    ASSERT_TRUE(start());
  }

  static bool waitUntil(const std::function<bool()>& done, int limitMs = 15000) {
    return TestWait::func_Until(done, limitMs);
  }

  // value_01 .. value_03 of one settings row; empty when there is none.
  static QStringList row(const QString& key01, const QString& key02, const QString& key03) {
    const auto t = DataUtils::func_DbSelect(
        TDbStatement(QStringLiteral("select value_01, value_02, value_03 from t_local_setting "
                                    "where key_01 = ? and key_02 = ? and key_03 = ?"),
                     {key01, key02, key03}));
    if (!t || t->isEmpty()) return {};
    return {t->value(0).asString(), t->value(1).asString(), t->value(2).asString()};
  }

  std::unique_ptr<TMainF> mainF;
};
