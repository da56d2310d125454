/*
 * Sends test traffic through libcurl or a raw TCP socket and hands back what came, leaving the
 * checks to the caller. request() builds a curl handle from one HttpCall and blocks until the
 * transfer ends, while the two collect callbacks fill the HttpResult. Failures come back as
 * values: a curl code, a false, a short or empty string. The socket client connects in its
 * constructor, and its later calls share that one descriptor, where -1 stands for no connection.
 */
#include "standin/TestClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace standin_test {

namespace {

// libcurl may call this many times for one body, so it appends. Returning less than size * n would
// make curl abort the transfer.
size_t collect(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// Runs once per header line. The bytes are not null-terminated, hence the explicit length; the
// blank line that ends the headers is dropped, but the status line is kept.
size_t collectHeader(char* data, size_t size, size_t n, void* out) {
  std::string line(data, size * n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (!line.empty()) static_cast<std::vector<std::string>*>(out)->push_back(line);
  return size * n;
}

}  // namespace

std::string HttpResult::header(const std::string& name) const {
  for (const auto& line : headerLines) {
    const auto colon = line.find(':');
    // The colon must sit right where the name ends: "Content-Type" needs it at index 12. This
    // skips the status line and longer names, and guarantees that the comparison below stays
    // inside the line.
    if (colon == std::string::npos || colon != name.size()) continue;
    if (std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      std::string value = line.substr(colon + 1);
      // For a value of spaces only the search gives npos, and erase then clears the whole string.
      value.erase(0, value.find_first_not_of(' '));
      return value;
    }
  }
  return {};
}

// The body goes in unquoted, so it must already be JSON; code and token are placed between quotes
// without escaping.
std::string requestPacket(const std::string& code, const std::string& body, const std::string& token) {
  return R"({"header":{"serviceCode":")" + code + R"(","version":"1.0.0","token":")" + token +
         R"(","traceNo":"20240501120000123"},"body":)" + body + "}";
}

HttpResult request(const HttpCall& call) {
  HttpResult result;
  CURL* curl = curl_easy_init();
  curl_slist* headers = nullptr;
  for (const auto& h : call.headers) headers = curl_slist_append(headers, h.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, call.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 2000L);
  // curl keeps only the pointer to this list, so it is freed after the transfer.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headerLines);
  if (call.decodeGzip) {
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  } else {
    // Leaves a compressed body as it was sent, for a caller that wants the raw bytes.
    curl_easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  }
  if (!call.caFile.empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, call.caFile.c_str());
    // Clears the default CA directory too, otherwise its certificates could be accepted beside
    // caFile.
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
  if (call.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // curl does not copy the body; call outlives the transfer. The explicit size lets a body
    // contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(call.body.size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.c_str());
  }
  const auto start = std::chrono::steady_clock::now();
  result.code = curl_easy_perform(curl);
  result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Stays 0 when no response arrived, as after a time-out before the headers.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

HttpResult post(const std::string& url, const std::string& body) {
  HttpCall call;
  call.url = url;
  call.body = body;
  return request(call);
}

// Returns an empty string for damaged or truncated input, which looks the same as an empty
// payload.
std::string gunzip(const std::string& bytes) {
  z_stream zs{};
  // 15 is the largest window, and adding 16 makes zlib accept only the gzip wrapper.
  if (inflateInit2(&zs, 15 + 16) != Z_OK) return {};
  std::string out;
  char buf[4096];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  int rc = Z_OK;
  // Each round drains up to 4096 bytes: 10000 bytes come out as 4096, 4096 and 1808. Truncated
  // input ends the loop with Z_BUF_ERROR once no progress is possible.
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.append(buf, sizeof buf - zs.avail_out);
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END ? out : std::string();
}

// The clock starts before connecting, so the read times include the connection set-up.
TcpClient::TcpClient(int port) : born_(std::chrono::steady_clock::now()) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

TcpClient::~TcpClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool TcpClient::send(const std::string& bytes) {
  size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    // The kernel may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

std::string TcpClient::readBytes(std::size_t count, std::chrono::milliseconds timeout) {
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buf[4096];
  while (fd_ >= 0 && out.size() < count) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    // Never takes more than is still wanted, so later bytes stay in the socket for the next call:
    // a count of 5000 asks for 4096 at first, then for at most the rest.
    const ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, count - out.size()), 0);
    if (n <= 0) break;
    readTimes_.push_back(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - born_));
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

// Reads and discards pending data, since the end of the stream shows only after it. A reset counts
// as closed too; a client that never connected gets false.
bool TcpClient::waitClosed(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buf[256];
  while (fd_ >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return true;
  }
  return false;
}

}  // namespace standin_test
