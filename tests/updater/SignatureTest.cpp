// Release signatures: only the exact bytes signed by the configured key verify.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "updater/Signature.h"

namespace {

QByteArray pemOf(const QByteArray& seed) {
  EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                               reinterpret_cast<const unsigned char*>(seed.constData()), seed.size());
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  QByteArray pem(data, int(size));
  BIO_free(bio);
  EVP_PKEY_free(key);
  return pem;
}

}  // namespace

TEST(ReleaseSignature, OnlyTheSignedBytesVerifyWithTheirKey) {
  const auto pair = Signature::func_NewKeyPair();
  const auto other = Signature::func_NewKeyPair();
  ASSERT_EQ(pair.publicKey.size(), 32);
  const QByteArray text = "[release]\nversion=1.0.5.3\n";
  const QByteArray signature = Signature::func_Sign(pair.privateKey, text);
  ASSERT_EQ(signature.size(), 64);

  EXPECT_TRUE(Signature::func_Verify(pair.publicKey, text, signature));
  EXPECT_TRUE(Signature::func_VerifyBase64(pair.publicKey, text, signature.toBase64() + "\r\n"));
  EXPECT_FALSE(Signature::func_Verify(other.publicKey, text, signature));
  EXPECT_FALSE(Signature::func_Verify(pair.publicKey, text + "\n", signature));
  QByteArray flipped = text;
  flipped[3] = char(flipped[3] ^ 1);
  EXPECT_FALSE(Signature::func_Verify(pair.publicKey, flipped, signature));
  EXPECT_FALSE(Signature::func_Verify(pair.publicKey, text, signature.left(63)));
  EXPECT_FALSE(Signature::func_Verify(QByteArray(), text, signature));
  EXPECT_FALSE(Signature::func_VerifyBase64(pair.publicKey, text, "not base64 at all!"));
}

TEST(ReleaseSignature, KeysReadFromTheirTexts) {
  const auto pair = Signature::func_NewKeyPair();
  EXPECT_EQ(Signature::func_DecodePublicKey(pair.publicKey.toBase64() + "\n"), pair.publicKey);
  EXPECT_TRUE(Signature::func_DecodePublicKey("").isEmpty());
  EXPECT_TRUE(Signature::func_DecodePublicKey(pair.publicKey.left(31).toBase64()).isEmpty());
  EXPECT_TRUE(Signature::func_DecodePublicKey("%%%%").isEmpty());

  EXPECT_EQ(Signature::func_DecodePrivateKey(pair.privateKey.toBase64()), pair.privateKey);
  EXPECT_EQ(Signature::func_DecodePrivateKey(pemOf(pair.privateKey)), pair.privateKey);
  EXPECT_TRUE(Signature::func_DecodePrivateKey("-----BEGIN PRIVATE KEY-----\nxx\n-----END PRIVATE KEY-----\n").isEmpty());
  EXPECT_EQ(Signature::func_PublicKeyOf(pair.privateKey), pair.publicKey);
}

TEST(ReleaseSignature, Sha256OfBytesAndFiles) {
  EXPECT_EQ(Signature::func_Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(Signature::func_FileSha256Hex(QStringLiteral("/nonexistent/file")).isEmpty());
}
