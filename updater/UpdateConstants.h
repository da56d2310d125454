#pragma once
// Fixed values of the updater (its own; the console's constants differ).

#include "core/Constants.h"

namespace UpdateConstants {

inline constexpr const char* consoleFileName = "tarsel_manage.exe";
inline constexpr const char* archiveFileName = "tarsel_manage.zip";
inline constexpr int updatePort = 80;
inline constexpr const char* controlFilePath = Constants::updateControlFilePath;
inline constexpr const char* controlFileUrlPattern = "%s:%d%s";
inline constexpr const char* signatureSuffix = ".sig";
inline constexpr const char* partSuffix = ".part";
inline constexpr const char* userAgent = "TWebUpdate";

// Kept beside a downloaded archive: the control file that verified it and its
// signature, so that a waiting archive is checked again before it is unpacked.
inline constexpr const char* keptControlFileName = "prod_tarsel_manage.inf";
inline constexpr const char* keptSignatureFileName = "prod_tarsel_manage.inf.sig";
// The version of the last verified install.
inline constexpr const char* installedVersionFileName = "tarsel_manage.version";

inline constexpr const char* applicationTitle = "배달대행 관리자 업데이트";
inline constexpr const char* windowCaption = "모르반파트너스 관제 자동업데이트";
inline constexpr const char* checkingText = "버전 확인 중입니다.";
inline constexpr const char* updatingText = "자동 업데이트 중입니다. 잠시만 기다려 주세요.";

// Status codes of the update client.
inline constexpr int statusNoConnection = 1;
inline constexpr int statusNotFound = 2;
inline constexpr int statusNoNewVersion = 4;
inline constexpr int statusNewVersion = 5;

}  // namespace UpdateConstants
