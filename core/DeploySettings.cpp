/*
 * Keeps the deployment's settings as texts by name and answers lookups in a fixed order: the
 * stored value, the built-in default, then the caller's fallback. load() picks a file and
 * loadFile() merges its lines into the shared values_, which lock_ guards for readers and writers.
 * The integer, required and data folder lookups all go through text(), so they share its rule that
 * an empty value means not configured.
 */
#include "core/DeploySettings.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include "BuildConfig.h"

namespace {

// The table is built on the first call and never changes afterwards, so text() reads it without
// holding lock_. An entry whose build-time value is empty acts as if it had no default.
const QHash<QString, QString>& builtInDefaults() {
  static const QHash<QString, QString> defaults = {
      {SettingKey::apiHttpUrl, QStringLiteral(TARSEL_DEFAULT_API_HTTP_URL)},
      {SettingKey::apiHttpsUrl, QStringLiteral(TARSEL_DEFAULT_API_HTTPS_URL)},
      {SettingKey::apiHost, QStringLiteral(TARSEL_DEFAULT_API_HOST)},
      {SettingKey::webHttpUrl, QStringLiteral(TARSEL_DEFAULT_WEB_HTTP_URL)},
      {SettingKey::webHttpsUrl, QStringLiteral(TARSEL_DEFAULT_WEB_HTTPS_URL)},
      {SettingKey::partnerApiUrl, QStringLiteral(TARSEL_DEFAULT_PARTNER_API_URL)},
      {SettingKey::remoteSupportUrl, QStringLiteral(TARSEL_DEFAULT_REMOTE_SUPPORT_URL)},
      {SettingKey::kakaoRestKey, QStringLiteral(TARSEL_DEFAULT_KAKAO_REST_KEY)},
      {SettingKey::naverKeyId, QStringLiteral(TARSEL_DEFAULT_NAVER_KEY_ID)},
      {SettingKey::naverKey, QStringLiteral(TARSEL_DEFAULT_NAVER_KEY)},
      {SettingKey::fieldCipherKey, QStringLiteral(TARSEL_DEFAULT_FIELD_CIPHER_KEY)},
      {SettingKey::caFile, QStringLiteral(TARSEL_DEFAULT_CA_FILE)},
      {SettingKey::restHttpPort, QStringLiteral("32201")},
      {SettingKey::restHttpsPort, QStringLiteral("33201")},
      {SettingKey::tcpPort, QStringLiteral("32202")},
      {SettingKey::webHttpPort, QStringLiteral("80")},
      {SettingKey::webHttpsPort, QStringLiteral("20443")},
      {SettingKey::connectTimeoutMs, QStringLiteral("10000")},
      {SettingKey::requestTimeoutMs, QStringLiteral("60000")},
      {SettingKey::replyMaxBytes, QStringLiteral("268435456")},
      {SettingKey::tcpFirstConnectMs, QStringLiteral("100")},
      {SettingKey::tcpConnectIntervalMs, QStringLiteral("30000")},
      {SettingKey::tcpConnectTimeoutMs, QStringLiteral("5000")},
      {SettingKey::tcpPingIntervalMs, QStringLiteral("25000")},
      {SettingKey::tcpPassMs, QStringLiteral("10")},
      {SettingKey::tcpMaxFrameBytes, QStringLiteral("16777216")},
      {SettingKey::tcpDispatchSliceMs, QStringLiteral("40")},
      {SettingKey::tcpBacklogMs, QStringLiteral("3000")},
      {SettingKey::tcpMaxBacklogBytes, QStringLiteral("67108864")},
      {SettingKey::updateUrl, QStringLiteral(TARSEL_DEFAULT_UPDATE_URL)},
      {SettingKey::updatePort, QStringLiteral("80")},
      {SettingKey::updateTimeoutMs, QStringLiteral("5000")},
      {SettingKey::updatePublicKey, QStringLiteral(TARSEL_DEFAULT_UPDATE_PUBLIC_KEY)},
  };
  return defaults;
}

}  // namespace

// The key is kept apart from the message so that a handler can tell which setting is absent
// without parsing what().
TSettingMissing::TSettingMissing(const QString& key)
    : std::runtime_error(QStringLiteral("필수 설정이 없습니다: %1 (%2)")
                             .arg(key, QString::fromLatin1(DeploySettings::fileName))
                             .toStdString()),
      key_(key) {}

DeploySettings::DeploySettings() = default;

DeploySettings& DeploySettings::instance() {
  static DeploySettings settings;
  return settings;
}

QString DeploySettings::load(const QString& programFolder) {
  QString path = qEnvironmentVariable(envVariable);
  // The program folder is used only when the variable is unset or empty. If the variable names a
  // file that cannot be read, there is no second try and the result is empty.
  if (path.isEmpty()) path = QDir(programFolder).filePath(QString::fromLatin1(fileName));
  return loadFile(path) ? path : QString();
}

bool DeploySettings::loadFile(const QString& path) {
  QFile file(path);
  // Leaving here, before anything is stored, is what keeps the earlier values intact on failure.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  QString content = QString::fromUtf8(file.readAll());
  // A byte order mark left in the text would become part of the first name, since trimmed() does
  // not strip it, and that setting would never be found.
  if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
  // Lines "name=value" read as written: a value keeps its "," and ";" (keys
  // and addresses hold them). "[group]" lines and lines beginning with ";"
  // or "#" are passed over; grouped names keep only their last part, so
  // "[agency] api_host" and "api_host" are the same; a value in double
  // quotes loses the quotes.
  QHash<QString, QString> read;
  for (const QString& raw : content.split(QLatin1Char('\n'))) {
    // Trimming also removes the carriage return that Windows line ends leave after the split.
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')) ||
        line.startsWith(QLatin1Char('[')))
      continue;
    // Only the first "=" divides, so "k=a=b" gives the name "k" and the value "a=b". A line
    // without "=" or with nothing before it is skipped.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0) continue;
    const QString name = line.left(equals).section(QLatin1Char('/'), -1).trimmed();
    QString value = line.mid(equals + 1).trimmed();
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one. Spaces inside the quotes survive, as no trimming follows.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
      value = value.mid(1, value.size() - 2);
    // When a name occurs twice in the file, the later line wins.
    if (!name.isEmpty()) read.insert(name, value);
  }
  // Parsing is finished by now, so the lock is held only for the merge and readers see either none
  // or all of the file. Names the file does not mention keep the values of an earlier load or
  // set().
  QWriteLocker locker(&lock_);
  for (auto it = read.cbegin(); it != read.cend(); ++it) values_.insert(it.key(), it.value());
  return true;
}

QString DeploySettings::text(const QString& key, const QString& fallback) const {
  {
    QReadLocker locker(&lock_);
    auto it = values_.constFind(key);
    // An empty stored value does not hide the default: with "tcp_port=" in the file, the lookup
    // goes on and returns "32202".
    if (it != values_.cend() && !it.value().isEmpty()) return it.value();
  }
  const QString builtIn = builtInDefaults().value(key);
  return builtIn.isEmpty() ? fallback : builtIn;
}

int DeploySettings::integer(const QString& key, int fallback) const {
  bool ok = false;
  // Text that is not a whole decimal number within int range gives the caller's fallback, not the
  // built-in default: "tcp_port=abc" with fallback 5 returns 5.
  const int value = text(key).toInt(&ok);
  return ok ? value : fallback;
}

QString DeploySettings::required(const QString& key) const {
  const QString value = text(key);
  if (value.isEmpty()) throw TSettingMissing(key);
  return value;
}

void DeploySettings::set(const QString& key, const QString& value) {
  QWriteLocker locker(&lock_);
  // Storing an empty text brings the built-in default back into effect for that key.
  values_.insert(key, value);
}

void DeploySettings::clear() {
  QWriteLocker locker(&lock_);
  values_.clear();
}

QString DeploySettings::dataFolder(const QString& programFolder) const {
  const QString folder = text(SettingKey::dataFolder);
  return folder.isEmpty() ? programFolder : folder;
}
