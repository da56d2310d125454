#pragma once
// Fixed values of the console that more than one unit needs. Addresses, ports
// and keys of the deployment are read from the deployment settings
// (DeploySettings.h); their accessors live here so callers find them by the
// names they always had.

#include <QString>
#include <QStringList>
#include <array>

namespace Constants {

inline constexpr const char* appVersion = "1.0.0";
inline constexpr const char* localDbFileName = "tarsel_manage.db";
inline constexpr const char* updaterFileName = "tarsel_manage_up.exe";

inline constexpr int restHttpPort = 32201;
inline constexpr int restHttpsPort = 33201;
inline constexpr int tcpPort = 32202;
inline constexpr int webHttpPort = 80;
inline constexpr int webHttpsPort = 20443;

inline constexpr const char* noticePath = "/_morvane_partners/delivery-notice/_notice";
// The updater's control file on the update server; its release files sit in
// the same folder.
inline constexpr const char* updateFolderPath = "/_morvane_partners/delivery-cs-update";
inline constexpr const char* updateControlFilePath = "/_morvane_partners/delivery-cs-update/prod_tarsel_manage.inf";
inline constexpr int pingInterval = 25000;
inline constexpr int moneyDecimals = 0;

inline constexpr int dayStartHour = 6;
inline constexpr const char* dayStartTime = "06:00:00";

inline constexpr std::array<const char*, 5> imageFileNames = {
    "_app_icon.ico", "_desktop_icon.ico", "_login_logo.png", "_login_banner.png", "_widget_logo.png"};

inline constexpr std::array<const char*, 15> processStatusCodeList = {
    "SO", "CO", "DO", "DA", "DT", "DR", "CC", "CR", "SR", "CE", "SE", "DC", "PB", "DP", "DD"};

inline constexpr std::array<const char*, 17> provinceNames = {
    "서울특별시", "인천광역시", "대전광역시", "대구광역시", "부산광역시", "울산광역시",
    "광주광역시", "세종특별자치시", "강원도", "경기도", "경상남도", "경상북도",
    "전라남도", "전라북도", "제주특별자치도", "충청남도", "충청북도"};

// Deployment values: each throws TSettingMissing naming its setting when it is
// not configured.
QString apiHttpUrl();
QString apiHttpsUrl();
QString apiHost();
QString webHttpUrl();
QString webHttpsUrl();
// The web site's address (web_site_url, else web_https_url) followed by
// "/manual".
QString manualUrl();
QString partnerApiUrl();
QString remoteSupportUrl();
QString kakaoRestKey();
QString naverKeyId();
QString naverKey();

}  // namespace Constants

// Window purpose codes: a window opened for several purposes gets one in its
// Tag. Fields are named by value; 1001 stands twice.
struct TPurposeCodes {
  qint32 _1000 = 1000;
  qint32 _1001 = 1001;
  qint32 _1001b = 1001;
  qint32 _1002 = 1002;
  qint32 _1003 = 1003;
  qint32 _1004 = 1004;
  qint32 _1005 = 1005;
  qint32 _1006 = 1006;
  qint32 _1007 = 1007;
  qint32 _1011 = 1011;
  qint32 _1021 = 1021;
  qint32 _1022 = 1022;
  qint32 _1031 = 1031;
  qint32 _1032 = 1032;
  qint32 _1033 = 1033;
  qint32 _1034 = 1034;
  qint32 _1100 = 1100;
  qint32 _1101 = 1101;
  qint32 _1102 = 1102;
  qint32 _1200 = 1200;
  qint32 _1241 = 1241;
  qint32 _1261 = 1261;
  qint32 _4000 = 4000;
  qint32 _4010 = 4010;
  qint32 _4020 = 4020;
  qint32 _4030 = 4030;
  qint32 _4100 = 4100;
  qint32 _4101 = 4101;
  qint32 _4102 = 4102;
  qint32 _6000 = 6000;
  qint32 _6010 = 6010;
  qint32 _6020 = 6020;
  qint32 _6030 = 6030;
  qint32 _6100 = 6100;
  qint32 _6101 = 6101;
  qint32 _7000 = 7000;
  qint32 _7001 = 7001;
  qint32 _7002 = 7002;
  qint32 _7003 = 7003;
  qint32 _7004 = 7004;
  qint32 _7005 = 7005;
  qint32 _7006 = 7006;
  qint32 _7008 = 7008;
  qint32 _7010 = 7010;
  qint32 _7011 = 7011;
  qint32 _7020 = 7020;
  qint32 _8000 = 8000;
  qint32 _8001 = 8001;
  qint32 _8003 = 8003;
  qint32 _8004 = 8004;
  qint32 _8010 = 8010;
  qint32 _8014 = 8014;
  qint32 _8015 = 8015;
  qint32 _8016 = 8016;
  qint32 _8017 = 8017;
  qint32 _8100 = 8100;
  qint32 _8111 = 8111;
  qint32 _8112 = 8112;
  qint32 _8114 = 8114;
  qint32 _8121 = 8121;
  qint32 _8122 = 8122;
  qint32 _8123 = 8123;
  qint32 _8126 = 8126;
  qint32 _8131 = 8131;
  qint32 _8132 = 8132;
  qint32 _8133 = 8133;
  qint32 _8134 = 8134;
  qint32 _8136 = 8136;
};
inline constexpr TPurposeCodes purposeCodes{};

// The fifteen order process codes; each field holds the code its name spells.
struct TProcessStatusCodes {
  QString _SO, _CO, _DO, _DA, _DT, _DR, _CC, _CR, _SR, _CE, _SE, _DC, _PB, _DP, _DD;
};

// The values of an order's completeStatusCode: in progress, completed, ended
// without completion.
struct TCompleteStatusCodes {
  QString _P, _Y, _N;
};

// Filled before main() runs; read-only afterwards, so any thread may read them.
extern const TProcessStatusCodes processStatusCodes;
extern const TCompleteStatusCodes completeStatusCodes;
