#pragma once
// Ed25519 signatures and SHA-256 digests of the releases (OpenSSL EVP).
// Keys travel as Base64 of their 32 raw bytes; a private key may also be a
// PEM file as "openssl genpkey -algorithm ed25519" writes it.

#include <QByteArray>
#include <QString>

namespace Signature {

inline constexpr int keySize = 32;
inline constexpr int signatureSize = 64;

struct TKeyPair {
  QByteArray privateKey;  // 32 raw bytes (the seed)
  QByteArray publicKey;   // 32 raw bytes
};

// A new key pair from the system's random source; empty on failure.
TKeyPair func_NewKeyPair();

// Base64 of 32 bytes -> the bytes; empty when the text is not such a key.
QByteArray func_DecodePublicKey(const QByteArray& base64);
// A private key from Base64 of 32 bytes or a PEM text; empty when neither.
QByteArray func_DecodePrivateKey(const QByteArray& text);
// The public key of a private key; empty on failure.
QByteArray func_PublicKeyOf(const QByteArray& privateKey);

// The detached signature (64 bytes) of data; empty on failure.
QByteArray func_Sign(const QByteArray& privateKey, const QByteArray& data);
// True only for a 64-byte signature of exactly data by the key.
bool func_Verify(const QByteArray& publicKey, const QByteArray& data, const QByteArray& signature);
// The same with a Base64 signature text (surrounding blanks allowed).
bool func_VerifyBase64(const QByteArray& publicKey, const QByteArray& data, const QByteArray& signatureText);

// Lower-case hex SHA-256 of bytes, or of a file's content (empty when the file
// cannot be read).
QByteArray func_Sha256Hex(const QByteArray& data);
QByteArray func_FileSha256Hex(const QString& path);

}  // namespace Signature
