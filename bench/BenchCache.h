#pragma once
// What the cache benchmarks share: a program folder of their own, the field
// key the answers are enciphered with, the cache opened in that folder, and
// the bare decipher the console's is measured against.

#include <openssl/evp.h>

#include <QString>
#include <QTemporaryDir>
#include <cstddef>

#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "localdb/DmFrm.h"

namespace BenchCache {

// A key for the benchmarks only.
inline const char* const fieldKey = "b3nchk3y0f7h3f13ldc1ph3r01234567";

inline QTemporaryDir& programFolder() {
  static QTemporaryDir dir;
  return dir;
}

// The program folder, the field key when `withKey`, and the cache opened in it.
inline bool openCache(bool withKey = true) {
  AppFlags::setAppPath(programFolder().path());
  if (withKey) DeploySettings::instance().set(QString::fromLatin1(SettingKey::fieldCipherKey), QString::fromLatin1(fieldKey));
  return TDmF::instance().DataModuleCreate();
}

// Base64, then AES-256-CBC with a zero IV, straight on OpenSSL.
inline std::size_t bareDecipher(EVP_CIPHER_CTX* ctx, const char* text, std::size_t size) {
  unsigned char raw[256];
  unsigned char plain[256 + 32];
  if (size == 0 || size > 340) return 0;
  int length = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(text), static_cast<int>(size));
  if (length <= 0) return 0;
  while (size > 0 && text[size - 1] == '=') --size, --length;
  const unsigned char iv[16] = {};
  int written = 0;
  int last = 0;
  EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(fieldKey), iv);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EVP_DecryptUpdate(ctx, plain, &written, raw, length);
  EVP_DecryptFinal_ex(ctx, plain + written, &last);
  return static_cast<std::size_t>(written + last);
}

}  // namespace BenchCache
