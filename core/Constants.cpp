/*
 * Builds the status code records once, during static initialization, and answers each deployment
 * value by asking DeploySettings at the moment of the call. Nothing is cached here, so a setting
 * loaded or changed later shows up in the next call.
 */
#include "core/Constants.h"

#include "core/DeploySettings.h"

namespace {

TProcessStatusCodes makeProcessStatusCodes() {
  TProcessStatusCodes codes;
  // The order must follow processStatusCodeList, because fields are paired by index: 0 puts "SO"
  // in _SO, 14 puts "DD" in _DD. The assertion compares only the counts; two swapped entries would
  // still compile.
  QString* fields[] = {&codes._SO, &codes._CO, &codes._DO, &codes._DA, &codes._DT,
                       &codes._DR, &codes._CC, &codes._CR, &codes._SR, &codes._CE,
                       &codes._SE, &codes._DC, &codes._PB, &codes._DP, &codes._DD};
  static_assert(std::size(fields) == Constants::processStatusCodeList.size());
  for (std::size_t i = 0; i < std::size(fields); ++i)
    *fields[i] = QString::fromLatin1(Constants::processStatusCodeList[i]);
  return codes;
}

QString required(const char* key) { return DeploySettings::instance().required(key); }

}  // namespace

const TProcessStatusCodes processStatusCodes = makeProcessStatusCodes();
const TCompleteStatusCodes completeStatusCodes = {QStringLiteral("P"), QStringLiteral("Y"),
                                                  QStringLiteral("N")};

namespace Constants {

QString apiHttpUrl() { return required(SettingKey::apiHttpUrl); }
QString apiHttpsUrl() { return required(SettingKey::apiHttpsUrl); }
QString apiHost() { return required(SettingKey::apiHost); }
QString webHttpUrl() { return required(SettingKey::webHttpUrl); }
QString webHttpsUrl() { return required(SettingKey::webHttpsUrl); }
// A web_site_url that is blank after trimming counts as unset; web_https_url then takes its place
// and throws if that is empty too.
QString manualUrl() {
  const QString site = DeploySettings::instance().text(QString::fromLatin1(SettingKey::webSiteUrl)).trimmed();
  return (site.isEmpty() ? webHttpsUrl() : site) + QStringLiteral("/manual");
}
QString partnerApiUrl() { return required(SettingKey::partnerApiUrl); }
QString remoteSupportUrl() { return required(SettingKey::remoteSupportUrl); }
QString kakaoRestKey() { return required(SettingKey::kakaoRestKey); }
QString naverKeyId() { return required(SettingKey::naverKeyId); }
QString naverKey() { return required(SettingKey::naverKey); }

}  // namespace Constants
