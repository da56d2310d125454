#pragma once
// Plain clients for the stand-in's own tests: libcurl for HTTP(S) and a raw
// socket for the push link. Nothing of the console is used.

#include <curl/curl.h>

#include <chrono>
#include <string>
#include <vector>

namespace standin_test {

struct HttpCall {
  std::string url;
  std::string body;
  std::string caFile;  // HTTPS: trust only this CA; empty: the system's CA store
  bool decodeGzip = true;
  std::string method = "POST";
  std::vector<std::string> headers{"Content-Type: application/json"};
  long timeoutMs = 5000;
};

struct HttpResult {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::vector<std::string> headerLines;
  std::string header(const std::string& name) const;  // value of the first line named so, "" if none
  std::chrono::milliseconds elapsed{0};
};

// A request packet as the console's sender writes it: header serviceCode,
// version, token, traceNo, then the body.
std::string requestPacket(const std::string& code, const std::string& body = "{}", const std::string& token = "");

HttpResult request(const HttpCall& call);
HttpResult post(const std::string& url, const std::string& body);

std::string gunzip(const std::string& bytes);

// A push-link client on a raw socket.
class TcpClient {
 public:
  explicit TcpClient(int port);  // connects to 127.0.0.1:port; connected() tells
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool send(const std::string& bytes);
  // Reads until `count` bytes in all have arrived or the time runs out.
  std::string readBytes(std::size_t count, std::chrono::milliseconds timeout);
  // True when the server closed the connection within the time.
  bool waitClosed(std::chrono::milliseconds timeout);
  // Arrival times of the reads made by readBytes, since the object was made.
  const std::vector<std::chrono::milliseconds>& readTimes() const { return readTimes_; }

 private:
  int fd_ = -1;
  std::chrono::steady_clock::time_point born_;
  std::vector<std::chrono::milliseconds> readTimes_;
};

}  // namespace standin_test
