/*
 * Reads the updater's settings and replaces unusable numbers with defaults and an unusable address
 * or key with an empty value. func_ControlFileUrl() joins base, port and path, so it relies on
 * func_BaseUrl() having refused any port or path.
 */
#include "updater/UpdateSettings.h"

#include <QUrl>

#include "core/DeploySettings.h"
#include "updater/Signature.h"
#include "updater/UpdateConstants.h"

namespace UpdateSettings {

QString func_BaseUrl() {
  QString base = DeploySettings::instance().text(SettingKey::updateUrl).trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QUrl url(base, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty() || url.port() != -1 ||
      !url.path().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
    return QString();
  return base;
}

int func_Port() {
  const int port = DeploySettings::instance().integer(SettingKey::updatePort, UpdateConstants::updatePort);
  return port > 0 && port < 65536 ? port : UpdateConstants::updatePort;
}

int func_TimeoutMs() {
  const int ms = DeploySettings::instance().integer(SettingKey::updateTimeoutMs, 5000);
  return ms > 0 ? ms : 5000;
}

QByteArray func_PublicKey() {
  return Signature::func_DecodePublicKey(DeploySettings::instance().text(SettingKey::updatePublicKey).toLatin1());
}

QString func_ControlFileUrl() {
  const QString base = func_BaseUrl();
  if (base.isEmpty()) return QString();
  // asprintf() reads %s as UTF-8, hence toUtf8().
  return QString::asprintf(UpdateConstants::controlFileUrlPattern, base.toUtf8().constData(), func_Port(),
                           UpdateConstants::controlFilePath);
}

}  // namespace UpdateSettings
