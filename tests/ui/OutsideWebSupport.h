#pragma once
// Points the outside web services (the geocoder, both route services and
// Kakao) at a stand-in's HTTPS web listener, with the keys their routes check.

#include <QString>

#include "core/DeploySettings.h"
#include "tools/standin/StandIn.h"

namespace ServiceTest {

inline void useOutsideWeb(const standin::StandIn& server, const QString& naverKeyId, const QString& naverKey,
                          const QString& kakaoKey) {
  DeploySettings& settings = DeploySettings::instance();
  settings.set(SettingKey::caFile, QString::fromStdString(server.caFilePath()));
  settings.set(SettingKey::naverKeyId, naverKeyId);
  settings.set(SettingKey::naverKey, naverKey);
  settings.set(SettingKey::kakaoRestKey, kakaoKey);
  const QString host = QString::fromStdString(server.host()) + QLatin1Char(':') + QString::number(server.webHttpsPort());
  for (const char* key : {SettingKey::naverGeocodeUrl, SettingKey::naverRouteUrl, SettingKey::naverMobileRouteUrl,
                          SettingKey::kakaoApiUrl})
    settings.set(key, host);
}

}  // namespace ServiceTest
