#include "core/CipherUtils.h"

#include <errno.h>
#include <iconv.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "core/CommonUtils.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"

namespace {

constexpr int blockSize = 16;
constexpr int minCipherTextLength = 20;

// Wipes a buffer that held a key or a clear field before it is released.
struct Wiped {
  QByteArray bytes;
  ~Wiped() {
    if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
  }
};

// One iconv descriptor per thread and direction.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; a sequence that cannot be converted becomes
  // `substitute` and conversion goes on after it.
  QByteArray convert(const QByteArray& in, const QByteArray& substitute,
                     int (*skip)(const char*, size_t)) {
    if (!valid()) throw std::runtime_error("iconv");
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    size_t done = 0;
    while (inLeft > 0) {
      char* outPtr = out.data() + done;
      size_t outLeft = static_cast<size_t>(out.size()) - done;
      const size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      done = static_cast<size_t>(outPtr - out.data());
      if (result != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      if (errno != EILSEQ && errno != EINVAL) throw std::runtime_error("iconv");
      const size_t length = std::min(inLeft, static_cast<size_t>(skip(inPtr, inLeft)));
      inPtr += length;
      inLeft -= length;
      if (done + static_cast<size_t>(substitute.size()) > static_cast<size_t>(out.size()))
        out.resize(out.size() * 2 + substitute.size());
      std::copy(substitute.cbegin(), substitute.cend(), out.data() + done);
      done += static_cast<size_t>(substitute.size());
    }
    out.resize(static_cast<qsizetype>(done));
    return out;
  }

 private:
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

// The length of the UTF-8 sequence that starts at `p` (at least 1).
int utf8Length(const char* p, size_t left) {
  const auto lead = static_cast<unsigned char>(*p);
  int length = 1;
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  return static_cast<int>(std::min(left, static_cast<size_t>(length)));
}

int oneByte(const char*, size_t) { return 1; }

// The text's bytes in CP949; a character the code page cannot hold becomes "?".
QByteArray toAnsi(const QString& text) {
  thread_local Converter converter("CP949", "UTF-8");
  return converter.convert(text.toUtf8(), QByteArrayLiteral("?"), utf8Length);
}

// Text from CP949 bytes; a byte that starts no character becomes U+FFFD.
QString fromAnsi(const QByteArray& bytes) {
  thread_local Converter converter("UTF-8", "CP949");
  return QString::fromUtf8(converter.convert(bytes, QByteArrayLiteral("\xEF\xBF\xBD"), oneByte));
}

// The key text zero-filled to a multiple of 16 characters, in CP949; the key
// size follows the filled length: more than 24 characters AES-256, more than
// 16 AES-192, otherwise AES-128.
QByteArray keyBytes(const QString& key) {
  QString filled = key;
  if (filled.size() % blockSize != 0)
    filled.append(QString(blockSize - filled.size() % blockSize, QChar(0)));
  const qsizetype size = filled.size() > 24 ? 32 : filled.size() > 16 ? 24 : 16;
  QByteArray bytes = toAnsi(filled);
  if (bytes.size() < size) bytes.append(size - bytes.size(), '\0');
  bytes.truncate(size);
  return bytes;
}

const EVP_CIPHER* cipherFor(const QByteArray& key) {
  if (key.size() == 32) return EVP_aes_256_cbc();
  if (key.size() == 24) return EVP_aes_192_cbc();
  return EVP_aes_128_cbc();
}

// Set once the program is ending, before the cipher library closes itself
// (its own end runs after this one, which is registered later): a worker
// thread ending after that leaves its context to the end of the process.
std::atomic<bool> libraryClosing{false};

void noteLibraryClosing() { libraryClosing = true; }

// A thread's AES-CBC context of one direction, kept between fields: the
// key's bytes and schedule are made when the key changes, each field starts
// again from the all-zero IV. Freeing the context wipes the schedule.
class KeyedCipher {
 public:
  explicit KeyedCipher(bool encipher) : encipher_(encipher) {
    static const bool watched = [] {
      OPENSSL_init_crypto(0, nullptr);
      return std::atexit(noteLibraryClosing) == 0;
    }();
    (void)watched;
  }
  ~KeyedCipher() {
    if (!libraryClosing) forget();
  }
  KeyedCipher(const KeyedCipher&) = delete;
  KeyedCipher& operator=(const KeyedCipher&) = delete;

  EVP_CIPHER_CTX* start(const QString& key) {
    const unsigned char iv[blockSize] = {};
    const int direction = encipher_ ? 1 : 0;
    if (ctx_ && key == key_) {
      if (EVP_CipherInit_ex(ctx_, nullptr, nullptr, nullptr, iv, direction) != 1) fail();
    } else {
      forget();
      ctx_ = EVP_CIPHER_CTX_new();
      if (!ctx_) fail();
      const Wiped keyData{keyBytes(key)};
      if (EVP_CipherInit_ex(ctx_, cipherFor(keyData.bytes), nullptr,
                            reinterpret_cast<const unsigned char*>(keyData.bytes.constData()), iv,
                            direction) != 1)
        fail();
      key_ = key;
    }
    EVP_CIPHER_CTX_set_padding(ctx_, direction);
    return ctx_;
  }

  // A failed step leaves no context half used.
  [[noreturn]] void fail() {
    forget();
    throw std::runtime_error("cipher");
  }

 private:
  void forget() {
    if (ctx_) EVP_CIPHER_CTX_free(ctx_);
    ctx_ = nullptr;
    key_.clear();
  }

  bool encipher_;
  EVP_CIPHER_CTX* ctx_ = nullptr;
  QString key_;
};

// AES-CBC with an all-zero IV. Enciphering adds PKCS#7 padding (always: a
// whole block when the length is a multiple of 16); deciphering takes whole
// blocks and leaves the padding in place for the trim to remove.
QByteArray aesCbc(bool encipher, const QString& key, const QByteArray& in) {
  thread_local KeyedCipher enciphers(true);
  thread_local KeyedCipher deciphers(false);
  KeyedCipher& cipher = encipher ? enciphers : deciphers;
  EVP_CIPHER_CTX* ctx = cipher.start(key);
  QByteArray out(in.size() + blockSize, Qt::Uninitialized);
  int written = 0;
  int last = 0;
  auto* outPtr = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx, outPtr, &written, reinterpret_cast<const unsigned char*>(in.constData()),
                       static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(ctx, outPtr + written, &last) != 1) {
    OPENSSL_cleanse(out.data(), static_cast<size_t>(out.size()));
    cipher.fail();
  }
  out.truncate(written + last);
  return out;
}

QString encipher(const QString& text, const QString& key) {
  const Wiped plain{toAnsi(text)};
  return QString::fromLatin1(aesCbc(true, key, plain.bytes).toBase64());
}

// Nothing when the text is not a cipher text (no Base64, not whole blocks).
std::optional<QString> decipher(const QString& text, const QString& key) {
  const QByteArray encoded = CommonUtils::trimText(text).toLatin1();
  if (encoded.size() % 4 != 0) return std::nullopt;
  const auto decoded =
      QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() % blockSize != 0)
    return std::nullopt;
  const Wiped plain{aesCbc(false, key, *decoded)};
  return CommonUtils::trimText(fromAnsi(plain.bytes));
}

}  // namespace

QString func_EncryptDecrypt(const QString& text, const QString& mode, const QString& key) {
  const bool encipherMode = mode == QLatin1String("E");
  const bool decipherMode = mode == QLatin1String("D");
  try {
    if (encipherMode) {
      if (key.isEmpty()) throw TSettingMissing(QString::fromLatin1(SettingKey::fieldCipherKey));
      return encipher(text, key);
    }
    if (decipherMode) {
      if (text.size() < minCipherTextLength || key.isEmpty()) return CommonUtils::trimText(text);
      return decipher(text, key).value_or(CommonUtils::trimText(text));
    }
    return CommonUtils::trimText(fromAnsi(toAnsi(text)));
  } catch (const TSettingMissing& e) {
    proc_WriteLog(QStringLiteral("CipherUtils"), QStringLiteral("func_EncryptDecrypt"),
                  QString::fromUtf8(e.what()));
  } catch (...) {
  }
  return encipherMode ? QString() : CommonUtils::trimText(text);
}

QString func_EncryptDecrypt(const QString& text, const QString& mode) {
  return func_EncryptDecrypt(text, mode,
                             DeploySettings::instance().text(SettingKey::fieldCipherKey));
}
