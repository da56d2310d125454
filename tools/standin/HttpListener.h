#pragma once
// One HTTP or HTTPS listener of the stand-in on cpp-httplib. The connection
// loop is our own, so that TLS runs on the generated certificate, every wait
// gives up when the stand-in stops, and a handler can close its connection
// without answering.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

class HttpListener {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // `tls`, when given, is owned by the listener from now on.
  HttpListener(SSL_CTX* tls, const std::atomic<bool>& stopping, Handler handler);
  ~HttpListener();
  HttpListener(const HttpListener&) = delete;
  HttpListener& operator=(const HttpListener&) = delete;

  // Binds host:port (0 = a free port) and starts serving; returns the port.
  // Throws std::runtime_error when the port cannot be bound.
  int start(const std::string& host, int port);
  void stop();
  int port() const { return port_; }

  // Called from inside a handler: the connection is closed without an answer.
  static void dropCurrentConnection();

 private:
  class Server;
  std::unique_ptr<Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace standin
