#pragma once
// Settings of the deployment: server addresses and ports, outside-service keys,
// the field-cipher key, the CA file, time-outs and the data folder. Read from
// tarsel_manage.ini in the program folder, or from the file named by
// TARSEL_MANAGE_SETTINGS; build-time defaults come from CMake cache variables.

#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <stdexcept>

namespace SettingKey {
inline constexpr const char* apiHttpUrl = "api_http_url";
inline constexpr const char* apiHttpsUrl = "api_https_url";
inline constexpr const char* apiHost = "api_host";
inline constexpr const char* webHttpUrl = "web_http_url";
inline constexpr const char* webHttpsUrl = "web_https_url";
// The web site (the manual) when it is not at web_https_url.
inline constexpr const char* webSiteUrl = "web_site_url";
inline constexpr const char* partnerApiUrl = "partner_api_url";
inline constexpr const char* remoteSupportUrl = "remote_support_url";
inline constexpr const char* kakaoRestKey = "kakao_rest_key";
inline constexpr const char* naverKeyId = "naver_key_id";
inline constexpr const char* naverKey = "naver_key";
// Hosts of the outside web services (empty unless configured).
inline constexpr const char* naverGeocodeUrl = "naver_geocode_url";
inline constexpr const char* naverRouteUrl = "naver_route_url";
inline constexpr const char* naverMobileRouteUrl = "naver_mobile_route_url";
inline constexpr const char* kakaoApiUrl = "kakao_api_url";
inline constexpr const char* publicDataUrl = "public_data_url";
inline constexpr const char* ntsQueryUrl = "nts_query_url";
inline constexpr const char* publicDataServiceKey = "public_data_service_key";
inline constexpr const char* fieldCipherKey = "field_cipher_key";
inline constexpr const char* caFile = "ca_file";
inline constexpr const char* restHttpPort = "rest_http_port";
inline constexpr const char* restHttpsPort = "rest_https_port";
inline constexpr const char* tcpPort = "tcp_port";
inline constexpr const char* webHttpPort = "web_http_port";
inline constexpr const char* webHttpsPort = "web_https_port";
inline constexpr const char* connectTimeoutMs = "connect_timeout_ms";
inline constexpr const char* requestTimeoutMs = "request_timeout_ms";
inline constexpr const char* replyMaxBytes = "reply_max_bytes";
inline constexpr const char* dataFolder = "data_folder";
inline constexpr const char* osVersion = "os_version";
inline constexpr const char* tcpFirstConnectMs = "tcp_first_connect_ms";
inline constexpr const char* tcpConnectIntervalMs = "tcp_connect_interval_ms";
inline constexpr const char* tcpConnectTimeoutMs = "tcp_connect_timeout_ms";
inline constexpr const char* tcpPingIntervalMs = "tcp_ping_interval_ms";
inline constexpr const char* tcpPassMs = "tcp_pass_ms";
inline constexpr const char* tcpMaxFrameBytes = "tcp_max_frame_bytes";
inline constexpr const char* tcpDispatchSliceMs = "tcp_dispatch_slice_ms";
inline constexpr const char* tcpBacklogMs = "tcp_backlog_ms";
inline constexpr const char* tcpMaxBacklogBytes = "tcp_max_backlog_bytes";
inline constexpr const char* updateUrl = "update_url";
inline constexpr const char* updatePort = "update_port";
inline constexpr const char* updateTimeoutMs = "update_timeout_ms";
inline constexpr const char* updatePublicKey = "update_public_key";
}  // namespace SettingKey

// A required setting is not configured; what() names it.
class TSettingMissing : public std::runtime_error {
 public:
  explicit TSettingMissing(const QString& key);
  QString key() const { return key_; }

 private:
  QString key_;
};

class DeploySettings {
 public:
  static constexpr const char* envVariable = "TARSEL_MANAGE_SETTINGS";
  static constexpr const char* fileName = "tarsel_manage.ini";

  static DeploySettings& instance();

  // Reads the file named by TARSEL_MANAGE_SETTINGS, or tarsel_manage.ini in
  // programFolder. A missing file leaves only the built-in defaults. Returns
  // the path read, or an empty text when none was found.
  QString load(const QString& programFolder);
  // Reads one file; false when it cannot be read (the values stay as they were).
  bool loadFile(const QString& path);

  // The configured value, or the build-time default, or fallback.
  QString text(const QString& key, const QString& fallback = QString()) const;
  int integer(const QString& key, int fallback) const;
  // The configured or built-in value; throws TSettingMissing when it is empty.
  QString required(const QString& key) const;

  void set(const QString& key, const QString& value);
  // Back to the build-time defaults only.
  void clear();

  // The folder of DB/, LogData/ and backup/: the setting data_folder, or the
  // program folder.
  QString dataFolder(const QString& programFolder) const;

 private:
  DeploySettings();
  mutable QReadWriteLock lock_;
  QHash<QString, QString> values_;
};
