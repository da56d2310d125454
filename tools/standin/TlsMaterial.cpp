/*
 * Builds a short-lived chain of certificates with OpenSSL and hands out server contexts that use
 * it. The constructor makes a temporary folder, two self-signed authorities and one server
 * certificate signed by the first, and writes the three certificates there as PEM. The server's
 * key and certificate stay in the object as owned raw pointers; newServerContext reads them and
 * the destructor frees them and removes the folder. Failures found on the way are thrown, and the
 * constructor cleans up after itself then, because no destructor runs for an object whose
 * constructor threw.
 */
#include "tools/standin/TlsMaterial.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace standin {

namespace {

// ERR_get_error takes the oldest entry off this thread's OpenSSL queue; on an empty queue it
// returns 0 and the message ends after `what`.
[[noreturn]] void fail(const std::string& what) {
  const unsigned long code = ERR_get_error();
  char text[256] = {0};
  if (code) ERR_error_string_n(code, text, sizeof text);
  throw std::runtime_error("stand-in certificate: " + what + (code ? std::string(": ") + text : std::string()));
}

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

KeyPtr newKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) fail("key generation");
  return key;
}

// Both certificates go into the context because two values are computed from them: "hash" digests
// the subject's public key and "keyid:always" copies the issuer's subject key identifier. So the
// public key must be set, and the issuer must carry its identifier, before those calls.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) fail("extension " + value);
  // Appends a copy (-1 is the end of the list), so the extension is still ours to free.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// The result has neither issuer, extensions nor signature yet; the caller adds these, the
// signature last.
CertPtr newCertificate(EVP_PKEY* subjectKey, const std::string& commonName) {
  CertPtr cert(X509_new());
  if (!cert) fail("X509_new");
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) fail("serial");
  // Leaves 127 random bits, so the DER integer fits in 16 bytes without a leading zero byte to
  // keep it positive: a first byte of 0xff becomes 0x7f.
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Starts an hour back, so a peer whose clock is somewhat behind does not find the certificate
  // not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
  X509_set_pubkey(cert.get(), subjectKey);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Tarsel stand-in"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  return cert;
}

CertPtr newAuthority(EVP_PKEY* key, const std::string& commonName) {
  CertPtr ca = newCertificate(key, commonName);
  X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
  addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
  addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  // Has to precede the authority key identifier, which for a self-signed certificate is read from
  // this same extension.
  addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
  addExtension(ca.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
  // The signature covers all that was set above, so any later change to the certificate would
  // break it.
  if (X509_sign(ca.get(), key, EVP_sha256()) == 0) fail("CA signature");
  return ca;
}

void writePem(const std::string& path, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) throw std::runtime_error("stand-in certificate: cannot write " + path);
  const int ok = PEM_write_X509(f, cert);
  std::fclose(f);
  if (!ok) fail("PEM write " + path);
}

std::string makeFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarsel-standin-XXXXXX";
  // mkdtemp writes the real name over the X's in place and makes the folder for this user only.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("stand-in certificate: cannot make a temporary folder");
  return pattern;
}

}  // namespace

TlsMaterial::TlsMaterial(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses) {
  // Outside the try block: if this throws, there is nothing to remove yet.
  folder_ = makeFolder();
  caFile_ = folder_ + "/ca.pem";
  otherCaFile_ = folder_ + "/other-ca.pem";
  certFile_ = folder_ + "/server.pem";
  try {
    KeyPtr caKey = newKey();
    CertPtr ca = newAuthority(caKey.get(), "Tarsel stand-in CA");
    KeyPtr otherKey = newKey();
    // A client trusting only this authority finds the issuer name it looks for, but the server
    // certificate's signature does not verify with its key.
    CertPtr other = newAuthority(otherKey.get(), "Tarsel stand-in CA");  // same name, other key

    KeyPtr serverKey = newKey();
    CertPtr server = newCertificate(serverKey.get(), dnsNames.empty() ? "localhost" : dnsNames.front());
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    std::string san;
    for (const auto& n : dnsNames) san += (san.empty() ? "" : ",") + std::string("DNS:") + n;
    for (const auto& ip : ipAddresses) san += (san.empty() ? "" : ",") + std::string("IP:") + ip;
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash");
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    if (!san.empty()) addExtension(server.get(), ca.get(), NID_subject_alt_name, san);
    if (X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) fail("server signature");

    writePem(caFile_, ca.get());
    writePem(otherCaFile_, other.get());
    writePem(certFile_, server.get());
    // Released only once the files are written: until then an exception lets the smart pointers
    // free both. The authorities' keys end with this block, so nothing more can be signed by them.
    key_ = serverKey.release();
    cert_ = server.release();
  } catch (...) {
    std::remove(caFile_.c_str());
    std::remove(otherCaFile_.c_str());
    std::remove(certFile_.c_str());
    rmdir(folder_.c_str());
    throw;
  }
}

TlsMaterial::~TlsMaterial() {
  EVP_PKEY_free(key_);
  X509_free(cert_);
  // The files go first, since rmdir removes only an empty folder.
  std::remove(caFile_.c_str());
  std::remove(otherCaFile_.c_str());
  std::remove(certFile_.c_str());
  rmdir(folder_.c_str());
}

SSL_CTX* TlsMaterial::newServerContext() const {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx) fail("SSL_CTX_new");
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  // A write may return after part of the data, and a retry may pass the same bytes at another
  // address.
  SSL_CTX_set_mode(ctx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_ENABLE_PARTIAL_WRITE);
  // The context takes its own references to certificate and key, so it may outlive this object.
  if (SSL_CTX_use_certificate(ctx, cert_) != 1 || SSL_CTX_use_PrivateKey(ctx, key_) != 1 ||
      SSL_CTX_check_private_key(ctx) != 1) {
    SSL_CTX_free(ctx);
    fail("server context");
  }
  return ctx;
}

}  // namespace standin
