#pragma once
// The console's deployment settings pointed at a stand-in on `host`: every
// address on it, the plain-HTTP server profile (OS version 6.0), as the demo
// tests and the desk benchmarks run the console against it.

#include <QString>

#include "core/DeploySettings.h"

namespace standin {

inline void proc_PointConsoleAt(const QString& host, int restHttpPort, int tcpPort, int webPort) {
  DeploySettings& s = DeploySettings::instance();
  s.set(QString::fromLatin1(SettingKey::osVersion), QStringLiteral("6.0"));
  s.set(QString::fromLatin1(SettingKey::apiHttpUrl), QStringLiteral("http://") + host);
  s.set(QString::fromLatin1(SettingKey::apiHttpsUrl), QStringLiteral("https://") + host);
  s.set(QString::fromLatin1(SettingKey::apiHost), host);
  s.set(QString::fromLatin1(SettingKey::webHttpUrl), QStringLiteral("http://") + host);
  s.set(QString::fromLatin1(SettingKey::webHttpsUrl), QStringLiteral("https://") + host);
  s.set(QString::fromLatin1(SettingKey::restHttpPort), QString::number(restHttpPort));
  s.set(QString::fromLatin1(SettingKey::tcpPort), QString::number(tcpPort));
  s.set(QString::fromLatin1(SettingKey::webHttpPort), QString::number(webPort));
}

}  // namespace standin
