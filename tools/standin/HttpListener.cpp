/*
 * Serves HTTP or TLS requests through cpp-httplib while doing the connection's socket work itself.
 * start() binds on the caller's thread and runs the accept loop on another; httplib hands each
 * accepted socket to a worker, where process_and_close_socket wraps it in a Connection, does the
 * TLS handshake and feeds requests to httplib until the peer, the handler, a timeout or the
 * request limit ends it. Connection's waits watch a stop flag that the caller owns, so that flag
 * must outlive the listener.
 */
#include "tools/standin/HttpListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace standin {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto readTimeout = std::chrono::seconds(5);
constexpr auto writeTimeout = std::chrono::seconds(5);
constexpr auto keepAliveTimeout = std::chrono::seconds(5);
constexpr auto handshakeTimeout = std::chrono::seconds(5);
constexpr int keepAliveMaxRequests = 100;
constexpr int waitSliceMs = 50;

void addressText(const sockaddr_storage& addr, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {0};
  if (addr.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  ip = text;
}

// One accepted connection, plain or TLS, on a non-blocking socket. Every wait
// is cut into short slices that give up as soon as the stand-in stops.
class Connection final : public httplib::Stream {
 public:
  Connection(int fd, SSL* ssl, const std::atomic<bool>& stopping) : fd_(fd), ssl_(ssl), stopping_(stopping) {}

  // Set by a handler through dropCurrentConnection. From then on write() fails, so what httplib
  // writes next never leaves, and the connection loop ends after this request.
  bool dropped = false;

  // poll also reports hang-ups and socket errors as rc > 0, so true means that the call is worth
  // trying, not that it will succeed. A timeout, a stop or a failing poll gives false.
  bool waitFor(short events, Clock::time_point deadline) const {
    while (!stopping_.load()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd_, events, 0};
      const int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, waitSliceMs)));
      if (rc > 0) return true;
      if (rc < 0 && errno != EINTR) return false;
    }
    return false;
  }

  // One deadline covers all rounds, so a client that sends its handshake in small pieces still
  // gets five seconds in total.
  bool handshake() {
    const auto deadline = Clock::now() + handshakeTimeout;
    for (;;) {
      // SSL_get_error also looks at the thread's error queue; an old entry left there would make a
      // mere want-read look like a failure.
      ERR_clear_error();
      const int rc = SSL_accept(ssl_);
      if (rc == 1) return true;
      const int err = SSL_get_error(ssl_, rc);
      if (err == SSL_ERROR_WANT_READ) {
        if (!waitFor(POLLIN, deadline)) return false;
      } else if (err == SSL_ERROR_WANT_WRITE) {
        if (!waitFor(POLLOUT, deadline)) return false;
      } else {
        return false;
      }
    }
  }

  // Waits for the first byte of the next request on a kept-alive connection.
  bool waitRequest() const {
    // Bytes already in buffer_, or decrypted inside OpenSSL, no longer make the socket readable,
    // so polling first would wait for a request that is already here.
    if (pos_ < buffer_.size()) return true;
    if (ssl_ && SSL_pending(ssl_) > 0) return true;
    return waitFor(POLLIN, Clock::now() + keepAliveTimeout);
  }

  bool is_readable() const override {
    if (pos_ < buffer_.size()) return true;
    if (ssl_ && SSL_pending(ssl_) > 0) return true;
    return waitFor(POLLIN, Clock::now() + readTimeout);
  }

  bool is_writable() const override { return !dropped && waitFor(POLLOUT, Clock::now() + writeTimeout); }

  // Small reads go through chunk_, which spares a caller taking single bytes a system call for
  // each: after 300 bytes arrive, a read of 1 returns one and the next 299 come from buffer_.
  // Reads of 4096 or more go straight to the caller's memory, but only once buffer_ is used up,
  // which keeps the bytes in order.
  ssize_t read(char* ptr, size_t size) override {
    if (size == 0) return 0;
    if (pos_ < buffer_.size()) return takeBuffered(ptr, size);
    if (size >= sizeof chunk_) return rawRead(ptr, size);
    const ssize_t n = rawRead(chunk_, sizeof chunk_);
    if (n <= 0) return n;
    buffer_.assign(chunk_, static_cast<size_t>(n));
    pos_ = 0;
    return takeBuffered(ptr, size);
  }

  // May send less than `size` and returns the count sent. A retried SSL_write has to get the same
  // data and length, so ptr and n stay fixed for the whole loop.
  ssize_t write(const char* ptr, size_t size) override {
    if (dropped) return -1;
    const auto deadline = Clock::now() + writeTimeout;
    const int n = static_cast<int>(std::min<size_t>(size, INT_MAX));
    for (;;) {
      if (ssl_) {
        ERR_clear_error();
        const int rc = SSL_write(ssl_, ptr, n);
        if (rc > 0) return rc;
        const int err = SSL_get_error(ssl_, rc);
        if (err == SSL_ERROR_WANT_WRITE) {
          if (!waitFor(POLLOUT, deadline)) return -1;
        } else if (err == SSL_ERROR_WANT_READ) {
          if (!waitFor(POLLIN, deadline)) return -1;
        } else {
          return -1;
        }
      } else {
        const ssize_t rc = ::send(fd_, ptr, static_cast<size_t>(n), MSG_NOSIGNAL);
        if (rc >= 0) return rc;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          if (!waitFor(POLLOUT, deadline)) return -1;
        } else if (errno != EINTR) {
          return -1;
        }
      }
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) addressText(addr, ip, port);
  }

  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) addressText(addr, ip, port);
  }

  socket_t socket() const override { return fd_; }

 private:
  int fd_;
  SSL* ssl_;
  const std::atomic<bool>& stopping_;
  std::string buffer_;
  size_t pos_ = 0;
  char chunk_[4096];

  ssize_t takeBuffered(char* ptr, size_t size) {
    const size_t n = std::min(size, buffer_.size() - pos_);
    std::memcpy(ptr, buffer_.data() + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t rawRead(char* ptr, size_t size) {
    const auto deadline = Clock::now() + readTimeout;
    const int n = static_cast<int>(std::min<size_t>(size, INT_MAX));
    for (;;) {
      if (ssl_) {
        ERR_clear_error();
        const int rc = SSL_read(ssl_, ptr, n);
        if (rc > 0) return rc;
        const int err = SSL_get_error(ssl_, rc);
        if (err == SSL_ERROR_WANT_READ) {
          if (!waitFor(POLLIN, deadline)) return -1;
        } else if (err == SSL_ERROR_WANT_WRITE) {
          if (!waitFor(POLLOUT, deadline)) return -1;
        } else if (err == SSL_ERROR_ZERO_RETURN) {
          return 0;
        } else {
          return -1;
        }
      } else {
        const ssize_t rc = ::recv(fd_, ptr, static_cast<size_t>(n), 0);
        if (rc >= 0) return rc;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          if (!waitFor(POLLIN, deadline)) return -1;
        } else if (errno != EINTR) {
          return -1;
        }
      }
    }
  }
};

// A worker thread serves one connection at a time, so this pointer lets a static call made within
// a handler find the connection it runs on.
thread_local Connection* currentConnection = nullptr;

}  // namespace

class HttpListener::Server : public httplib::Server {
 public:
  Server(SSL_CTX* tls, const std::atomic<bool>& stopping) : tls_(tls), stopping_(stopping) {}
  ~Server() override {
    if (tls_) SSL_CTX_free(tls_);
  }

 private:
  SSL_CTX* tls_;
  const std::atomic<bool>& stopping_;

  bool process_and_close_socket(socket_t sock) override {
    const int flags = fcntl(sock, F_GETFL, 0);
    // Without this a read or send could block inside the kernel, past its deadline and unaware of
    // a stop.
    fcntl(sock, F_SETFL, flags | O_NONBLOCK);
    const int one = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    SSL* ssl = nullptr;
    if (tls_) {
      ssl = SSL_new(tls_);
      if (!ssl || SSL_set_fd(ssl, sock) != 1) {
        if (ssl) SSL_free(ssl);
        ::close(sock);
        return false;
      }
    }
    Connection conn(sock, ssl, stopping_);
    bool ok = !ssl || conn.handshake();
    if (ok) {
      for (int count = keepAliveMaxRequests; count > 0 && !stopping_.load(); --count) {
        if (!conn.waitRequest()) break;
        bool closed = false;
        currentConnection = &conn;
        // With count == 1 httplib is told that this is the last request, so its answer announces
        // the close.
        ok = process_request(conn, count == 1, closed, nullptr);
        currentConnection = nullptr;
        if (!ok || closed || conn.dropped) break;
      }
    }
    if (ssl) {
      // OpenSSL forbids SSL_shutdown after a fatal error, and a dropped connection ends without a
      // TLS goodbye.
      if (ok && !conn.dropped) {
        ERR_clear_error();
        SSL_shutdown(ssl);
      }
      SSL_free(ssl);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
  }
};

HttpListener::HttpListener(SSL_CTX* tls, const std::atomic<bool>& stopping, Handler handler)
    : server_(std::make_unique<Server>(tls, stopping)) {
  server_->set_socket_options([](socket_t sock) {
    const int one = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  });
  server_->set_payload_max_length(64u * 1024u * 1024u);
  server_->set_keep_alive_max_count(keepAliveMaxRequests);
  // A connection keeps its worker until it closes, idle keep-alive time included, so a ninth one
  // waits in the queue.
  server_->new_task_queue = [] { return new httplib::ThreadPool(8); };
  server_->Post(".*", handler);
  server_->Get(".*", handler);
  server_->Put(".*", handler);
  server_->Delete(".*", handler);
}

HttpListener::~HttpListener() { stop(); }

// Binding happens before the thread starts, so a taken port throws here. The wait at the end holds
// the port number back until the server is running.
int HttpListener::start(const std::string& host, int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port(host);
    if (port_ <= 0) throw std::runtime_error("stand-in: cannot bind a free port on " + host);
  } else {
    if (!server_->bind_to_port(host, port)) {
      throw std::runtime_error("stand-in: cannot bind " + host + ":" + std::to_string(port));
    }
    port_ = port;
  }
  thread_ = std::thread([this] {
    // Writes on a closed TLS connection must fail, not raise SIGPIPE; the
    // worker threads that httplib starts here inherit this mask.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    server_->listen_after_bind();
  });
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!server_->is_running()) {
    stop();
    throw std::runtime_error("stand-in: listener did not start on port " + std::to_string(port_));
  }
  return port_;
}

// Joining waits for the workers too. The stop flag is not set here; when the caller has set it
// first, their socket waits end within about 50 ms. A second call finds no joinable thread and
// does nothing.
void HttpListener::stop() {
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

// Outside a handler's thread the pointer is null and the call does nothing.
void HttpListener::dropCurrentConnection() {
  if (currentConnection) currentConnection->dropped = true;
}

}  // namespace standin
