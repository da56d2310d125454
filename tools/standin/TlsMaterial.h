#pragma once
// A certificate authority and a server certificate made at start, in a
// temporary folder of their own that goes with this object. The server key
// stays in memory; only certificates are written.

#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace standin {

class TlsMaterial {
 public:
  // `dnsNames` and `ipAddresses` go into the server certificate's names.
  TlsMaterial(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses);
  ~TlsMaterial();
  TlsMaterial(const TlsMaterial&) = delete;
  TlsMaterial& operator=(const TlsMaterial&) = delete;

  const std::string& folder() const { return folder_; }
  const std::string& caFile() const { return caFile_; }            // the CA that signed the server certificate
  const std::string& otherCaFile() const { return otherCaFile_; }  // an unrelated CA
  const std::string& certFile() const { return certFile_; }        // the server certificate

  // A new server context (TLS 1.2 or later) with the certificate and key;
  // the caller frees it with SSL_CTX_free.
  SSL_CTX* newServerContext() const;

 private:
  std::string folder_;
  std::string caFile_;
  std::string otherCaFile_;
  std::string certFile_;
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

}  // namespace standin
