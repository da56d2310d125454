/*
 * Creates and decodes Ed25519 keys, signs and verifies with them, and computes SHA-256, all
 * through OpenSSL's EVP interface. Keys travel as raw byte arrays of keySize and become OpenSSL
 * objects only within a call, so calls share no state. Failure is an empty array or false, and an
 * empty array passed on as a key or signature fails the next size check in turn.
 */
#include "updater/Signature.h"

#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace Signature {

namespace {

// These deleters let unique_ptr free the OpenSSL objects on every return path.
struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

const unsigned char* bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }

Pkey privateKeyOf(const QByteArray& raw) {
  if (raw.size() != keySize) return nullptr;
  return Pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, bytes(raw), raw.size()));
}

QByteArray rawPublic(EVP_PKEY* key) {
  QByteArray out(keySize, '\0');
  // size goes in as the room available and comes back as the length written, so it is compared
  // again after the call.
  size_t size = out.size();
  if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(out.data()), &size) != 1 || size != keySize)
    return QByteArray();
  return out;
}

// Trimming accepts the newline that func_WriteSigned puts after the signature. Aborting on errors
// matters because the default decoding skips invalid characters. The size test then rejects text
// that is valid but cut short: a 32-byte key takes 44 characters, a 64-byte signature 88.
QByteArray strictBase64(const QByteArray& text, int size) {
  const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != size) return QByteArray();
  return decoded.decoded;
}

}  // namespace

TKeyPair func_NewKeyPair() {
  TKeyPair pair;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
  EVP_PKEY* made = nullptr;
  if (ctx && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_keygen(ctx, &made) == 1) {
    // Takes ownership of the generated key at once, so it is freed even if reading its raw bytes
    // fails.
    Pkey key(made);
    QByteArray seed(keySize, '\0');
    size_t size = seed.size();
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char*>(seed.data()), &size) == 1 &&
        size == keySize) {
      pair.privateKey = seed;
      pair.publicKey = rawPublic(key.get());
    }
  }
  EVP_PKEY_CTX_free(ctx);
  // The caller gets both halves or neither; a private key without its public key is dropped.
  if (pair.publicKey.isEmpty()) pair = TKeyPair();
  return pair;
}

QByteArray func_DecodePublicKey(const QByteArray& base64) { return strictBase64(base64, keySize); }

QByteArray func_DecodePrivateKey(const QByteArray& text) {
  // Accepts a PEM block or plain Base64 of the raw key; the BEGIN marker decides which.
  if (text.contains("-----BEGIN")) {
    BIO* bio = BIO_new_mem_buf(text.constData(), text.size());
    Pkey key(bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr);
    // The BIO only points into text, while the parsed key holds its own data, so it can be freed
    // before the key is used.
    BIO_free(bio);
    // PEM can carry other kinds of key, such as RSA, which have no raw 32-byte form to return.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return QByteArray();
    QByteArray seed(keySize, '\0');
    size_t size = seed.size();
    if (EVP_PKEY_get_raw_private_key(key.get(), reinterpret_cast<unsigned char*>(seed.data()), &size) != 1 ||
        size != keySize)
      return QByteArray();
    return seed;
  }
  return strictBase64(text, keySize);
}

QByteArray func_PublicKeyOf(const QByteArray& privateKey) {
  Pkey key = privateKeyOf(privateKey);
  return key ? rawPublic(key.get()) : QByteArray();
}

QByteArray func_Sign(const QByteArray& privateKey, const QByteArray& data) {
  Pkey key = privateKeyOf(privateKey);
  MdCtx ctx(EVP_MD_CTX_new());
  // No digest is named because Ed25519 does its own hashing; OpenSSL rejects an explicit one.
  if (!key || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return QByteArray();
  QByteArray signature(signatureSize, '\0');
  size_t size = signature.size();
  // Ed25519 works only in the one-shot call, so the whole data has to be in memory.
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, bytes(data),
                     size_t(data.size())) != 1 ||
      size != signatureSize)
    return QByteArray();
  return signature;
}

bool func_Verify(const QByteArray& publicKey, const QByteArray& data, const QByteArray& signature) {
  // A signature that strictBase64 could not decode arrives empty and ends here as a plain false.
  if (publicKey.size() != keySize || signature.size() != signatureSize) return false;
  Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes(publicKey), publicKey.size()));
  MdCtx ctx(EVP_MD_CTX_new());
  if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Only 1 means valid; 0 is a mismatch and negative values are errors, so a test for non-zero
  // would accept failures.
  return EVP_DigestVerify(ctx.get(), bytes(signature), size_t(signature.size()), bytes(data), size_t(data.size())) ==
         1;
}

bool func_VerifyBase64(const QByteArray& publicKey, const QByteArray& data, const QByteArray& signatureText) {
  return func_Verify(publicKey, data, strictBase64(signatureText, signatureSize));
}

namespace {

// A running hash whose ok_ stays false after the first failure, so callers add data unchecked and
// see the failure in hex().
class Sha256 {
 public:
  Sha256() : ctx_(EVP_MD_CTX_new()) { ok_ = ctx_ && EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr) == 1; }
  void add(const char* data, qint64 size) { ok_ = ok_ && EVP_DigestUpdate(ctx_.get(), data, size_t(size)) == 1; }
  // Finalising ends the digest, so this is called once, after the last add. The result is 64
  // lower-case characters, and hashes compared with it must use the same form.
  QByteArray hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!ok_ || EVP_DigestFinal_ex(ctx_.get(), digest, &size) != 1) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex();
  }

 private:
  MdCtx ctx_;
  bool ok_ = false;
};

}  // namespace

QByteArray func_Sha256Hex(const QByteArray& data) {
  Sha256 sha;
  sha.add(data.constData(), data.size());
  return sha.hex();
}

// Hashes in 64 KiB pieces, so memory use does not grow with the archive. An empty file still has a
// digest; an empty result means failure.
QByteArray func_FileSha256Hex(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  Sha256 sha;
  QByteArray chunk(1 << 16, '\0');
  for (;;) {
    const qint64 got = file.read(chunk.data(), chunk.size());
    // A read error must not fall through to hex(), which would return a valid-looking hash of only
    // part of the file.
    if (got < 0) return QByteArray();
    if (got == 0) break;
    sha.add(chunk.constData(), got);
  }
  return sha.hex();
}

}  // namespace Signature
