#include "tools/standin/StandIn.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

#include "tools/standin/HttpListener.h"
#include "tools/standin/PushListener.h"
#include "tools/standin/TlsMaterial.h"

namespace standin {

namespace {

constexpr const char* pingRequestCode = "PING_REQUEST";
constexpr const char* pingResponseCode = "PING_RESPONSE";

bool isLoopback(const std::string& host) {
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

// Fills the parsed part of a record from its raw bytes.
void parseInto(ReceivedPacket& rec) {
  rec.packet = JsonValue::parse(rec.raw, &rec.parseError);
  rec.json = !rec.packet.isMissing();
  const JsonValue& code = rec.packet["header"]["serviceCode"];
  rec.serviceCode = code.isString() ? code.asString() : std::string();
}

}  // namespace

struct StandIn::Impl {
  Options options;
  std::atomic<bool> stopping{false};
  bool started = false;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::map<std::string, std::deque<Answer>> queues;
  std::map<std::string, Handler> handlers;
  Handler fallback;
  std::vector<std::string> unscripted;
  std::vector<ReceivedPacket> records;
  std::uint64_t seq = 0;
  FieldCipher cipher;

  std::unique_ptr<TlsMaterial> tls;
  std::unique_ptr<HttpListener> https;
  std::unique_ptr<HttpListener> http;
  std::unique_ptr<HttpListener> web;
  std::unique_ptr<PushListener> push;

  std::uint64_t record(ReceivedPacket rec) {
    std::lock_guard<std::mutex> lock(mutex);
    rec.seq = ++seq;
    const std::uint64_t s = rec.seq;
    records.push_back(std::move(rec));
    changed.notify_all();
    return s;
  }

  void recordAnswer(std::uint64_t s, int status, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      if (it->seq == s) {
        it->answered = true;
        it->answerStatus = status;
        it->answerText = text;
        break;
      }
    }
  }

  Answer pick(const ReceivedPacket& rec) {
    Handler h;
    {
      std::lock_guard<std::mutex> lock(mutex);
      auto q = queues.find(rec.serviceCode);
      if (q != queues.end() && !q->second.empty()) {
        Answer a = std::move(q->second.front());
        q->second.pop_front();
        return a;
      }
      auto it = handlers.find(rec.serviceCode);
      if (it != handlers.end()) {
        h = it->second;
      } else if (fallback) {
        h = fallback;
      } else {
        unscripted.push_back(rec.serviceCode);
        return Answer::fail("9404", "stand-in: no answer scripted for " + rec.serviceCode);
      }
    }
    try {
      return h(rec);
    } catch (const std::exception& e) {
      return Answer::fail("9500", std::string("stand-in: handler for ") + rec.serviceCode + " failed: " + e.what())
          .withStatus(500);
    }
  }

  bool webPathKnown(const std::string& path) const {
    return std::find(options.webPaths.begin(), options.webPaths.end(), path) != options.webPaths.end();
  }

  void onHttp(Listener kind, const httplib::Request& req, httplib::Response& res) {
    ReceivedPacket rec;
    rec.listener = kind;
    rec.at = std::chrono::steady_clock::now();
    rec.method = req.method;
    rec.path = req.path;
    for (const auto& [k, v] : req.headers) {
      if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT") {
        rec.httpHeaders.emplace_back(k, v);
      }
    }
    rec.raw = req.body;
    parseInto(rec);

    Answer answer;
    bool routed = false;
    if (req.method != "POST") {
      answer = Answer::rawText("stand-in: only POST is served\n", 405);
    } else if (kind == Listener::Web ? !webPathKnown(req.path) : req.path != "/") {
      answer =
          Answer::rawText("stand-in: nothing at " + req.path + " on the " + listenerName(kind) + " listener\n", 404);
    } else if (!rec.json || !rec.header().isObject() || rec.serviceCode.empty()) {
      answer = Answer::fail("9400", "stand-in: malformed packet: " +
                                        (rec.json ? std::string("no header.serviceCode") : rec.parseError))
                   .withServiceCode("ERROR_RESPONSE")
                   .withStatus(400);
    } else {
      routed = true;
    }
    ReceivedPacket copy = rec;
    const std::uint64_t s = record(std::move(rec));
    if (routed) answer = pick(copy);

    if (answer.delay.count() > 0) {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait_for(lock, std::min(answer.delay, options.maxDelay), [this] { return stopping.load(); });
    }
    if (answer.drop) {
      recordAnswer(s, 0, std::string());
      HttpListener::dropCurrentConnection();
      return;
    }
    std::string text = answer.packetText(&copy);
    recordAnswer(s, answer.httpStatus, text);
    res.status = answer.httpStatus;
    for (const auto& [k, v] : answer.httpHeaders) res.set_header(k.c_str(), v.c_str());
    if (answer.gzip) {
      text = gzipBytes(text);
      res.set_header("Content-Encoding", "gzip");
    }
    if (text.empty()) {
      res.set_content(std::string(), answer.contentType.c_str());
      return;
    }
    // A provider with a known length keeps the bytes as they are (httplib
    // would otherwise compress some content types on its own).
    auto bytes = std::make_shared<std::string>(std::move(text));
    res.set_content_provider(bytes->size(), answer.contentType.c_str(),
                             [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                               sink.write(bytes->data() + offset, length);
                               return true;
                             });
  }

  void onFrame(int client, const std::string& payload) {
    ReceivedPacket rec;
    rec.listener = Listener::Tcp;
    rec.at = std::chrono::steady_clock::now();
    rec.client = client;
    rec.raw = payload;
    parseInto(rec);
    const bool ping = rec.serviceCode == pingRequestCode;
    ReceivedPacket copy = ping && options.answerPings ? rec : ReceivedPacket();
    record(std::move(rec));
    if (ping && options.answerPings && push) {
      const std::string answer = Answer::ok().withServiceCode(pingResponseCode).packetText(&copy);
      push->send(frame(answer), {}, 0ms, client);
    }
  }

  void onBadFrame(int client, const std::string& bytes, const std::string& why) {
    ReceivedPacket rec;
    rec.listener = Listener::Tcp;
    rec.at = std::chrono::steady_clock::now();
    rec.client = client;
    rec.raw = bytes;
    rec.parseError = "broken frame: " + why;
    record(std::move(rec));
  }

  template <class Pred>
  std::vector<ReceivedPacket> select(Pred pred) const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<ReceivedPacket> out;
    for (const auto& r : records) {
      if (pred(r)) out.push_back(r);
    }
    return out;
  }

  template <class Pred>
  std::size_t count(Pred pred) const {
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), pred));
  }

  void stopAll() {
    stopping = true;
    {
      std::lock_guard<std::mutex> lock(mutex);
      changed.notify_all();
    }
    if (https) https->stop();
    if (http) http->stop();
    if (web) web->stop();
    if (push) push->stop();
    tls.reset();
  }
};

StandIn::StandIn(Options options) : d_(std::make_unique<Impl>()) { d_->options = std::move(options); }

StandIn::~StandIn() { stop(); }

void StandIn::start() {
  if (d_->started) throw std::logic_error("stand-in: start() called twice");
  if (d_->options.host == "localhost") d_->options.host = "127.0.0.1";
  const std::string& host = d_->options.host;
  if (!isLoopback(host)) throw std::invalid_argument("stand-in: listens on loopback only, not " + host);
  d_->started = true;
  try {
    std::vector<std::string> ips{host};
    if (host != "127.0.0.1") ips.push_back("127.0.0.1");
    d_->tls = std::make_unique<TlsMaterial>(std::vector<std::string>{"localhost"}, ips);
    Impl* d = d_.get();
    d_->https = std::make_unique<HttpListener>(
        d_->tls->newServerContext(), d_->stopping,
        [d](const httplib::Request& q, httplib::Response& r) { d->onHttp(Listener::RestHttps, q, r); });
    d_->http = std::make_unique<HttpListener>(
        nullptr, d_->stopping,
        [d](const httplib::Request& q, httplib::Response& r) { d->onHttp(Listener::RestHttp, q, r); });
    d_->web = std::make_unique<HttpListener>(
        nullptr, d_->stopping,
        [d](const httplib::Request& q, httplib::Response& r) { d->onHttp(Listener::Web, q, r); });
    d_->push = std::make_unique<PushListener>(
        [d](int client, const std::string& payload) { d->onFrame(client, payload); },
        [d](int client, const std::string& bytes, const std::string& why) { d->onBadFrame(client, bytes, why); });
    d_->https->start(host, d_->options.restHttpsPort);
    d_->http->start(host, d_->options.restHttpPort);
    d_->web->start(host, d_->options.webPort);
    d_->push->start(host, d_->options.tcpPort);
  } catch (...) {
    d_->stopAll();
    throw;
  }
}

void StandIn::stop() {
  if (d_->started && !d_->stopping) d_->stopAll();
}

bool StandIn::running() const { return d_->started && !d_->stopping; }

const std::string& StandIn::host() const { return d_->options.host; }
int StandIn::restHttpsPort() const { return d_->https ? d_->https->port() : 0; }
int StandIn::restHttpPort() const { return d_->http ? d_->http->port() : 0; }
int StandIn::webPort() const { return d_->web ? d_->web->port() : 0; }
int StandIn::tcpPort() const { return d_->push ? d_->push->port() : 0; }

std::string StandIn::restHttpsUrl() const { return "https://" + host() + ":" + std::to_string(restHttpsPort()); }
std::string StandIn::restHttpUrl() const { return "http://" + host() + ":" + std::to_string(restHttpPort()); }
std::string StandIn::webUrl() const { return "http://" + host() + ":" + std::to_string(webPort()); }
std::string StandIn::caFilePath() const { return d_->tls ? d_->tls->caFile() : std::string(); }
std::string StandIn::otherCaFilePath() const { return d_->tls ? d_->tls->otherCaFile() : std::string(); }
std::string StandIn::certFilePath() const { return d_->tls ? d_->tls->certFile() : std::string(); }

void StandIn::script(const std::string& serviceCode, Answer answer) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->queues[serviceCode].push_back(std::move(answer));
}

void StandIn::answerAlways(const std::string& serviceCode, Answer answer) {
  handle(serviceCode, [answer](const ReceivedPacket&) { return answer; });
}

void StandIn::handle(const std::string& serviceCode, Handler handler) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->handlers[serviceCode] = std::move(handler);
}

void StandIn::handleAny(Handler handler) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->fallback = std::move(handler);
}

std::size_t StandIn::pendingScripts(const std::string& serviceCode) const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  auto it = d_->queues.find(serviceCode);
  return it == d_->queues.end() ? 0 : it->second.size();
}

std::vector<std::string> StandIn::unscripted() const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  return d_->unscripted;
}

void StandIn::clearScripts() {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->queues.clear();
  d_->handlers.clear();
  d_->fallback = nullptr;
}

std::vector<ReceivedPacket> StandIn::received(const std::string& serviceCode) const {
  return d_->select([&](const ReceivedPacket& r) { return r.serviceCode == serviceCode; });
}

std::vector<ReceivedPacket> StandIn::receivedOn(Listener listener) const {
  return d_->select([&](const ReceivedPacket& r) { return r.listener == listener; });
}

std::vector<ReceivedPacket> StandIn::receivedAll() const {
  return d_->select([](const ReceivedPacket&) { return true; });
}

std::optional<ReceivedPacket> StandIn::lastReceived(const std::string& serviceCode) const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  for (auto it = d_->records.rbegin(); it != d_->records.rend(); ++it) {
    if (it->serviceCode == serviceCode) return *it;
  }
  return std::nullopt;
}

std::size_t StandIn::receivedCount(const std::string& serviceCode) const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  return d_->count([&](const ReceivedPacket& r) { return r.serviceCode == serviceCode; });
}

bool StandIn::waitReceived(const std::string& serviceCode, std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(d_->mutex);
  return d_->changed.wait_for(lock, timeout, [&] {
    return d_->count([&](const ReceivedPacket& r) { return r.serviceCode == serviceCode; }) >= count;
  });
}

void StandIn::clearReceived() {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->records.clear();
  d_->unscripted.clear();
}

bool StandIn::waitConnected(std::chrono::milliseconds timeout, std::size_t clients) const {
  return d_->push && d_->push->waitClients(clients, timeout);
}

namespace {
bool isPing(const ReceivedPacket& r) { return r.listener == Listener::Tcp && r.serviceCode == pingRequestCode; }
}  // namespace

bool StandIn::waitPings(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(d_->mutex);
  return d_->changed.wait_for(lock, timeout, [&] { return d_->count(isPing) >= count; });
}

std::size_t StandIn::pingCount() const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  return d_->count(isPing);
}

std::vector<ReceivedPacket> StandIn::pings() const { return d_->select(isPing); }

std::size_t StandIn::clientCount() const { return d_->push ? d_->push->clientCount() : 0; }
std::size_t StandIn::acceptedCount() const { return d_->push ? d_->push->acceptedCount() : 0; }
std::vector<int> StandIn::clients() const { return d_->push ? d_->push->clients() : std::vector<int>{}; }

std::size_t StandIn::push(const std::string& packetText, int client) {
  return pushRaw(frame(packetText), {}, 0ms, client);
}

std::size_t StandIn::push(const Answer& packet, int client) { return push(packet.packetText(nullptr), client); }

std::size_t StandIn::pushRaw(const std::string& bytes, const std::vector<std::size_t>& splitOffsets,
                             std::chrono::milliseconds gap, int client) {
  return d_->push && running() ? d_->push->send(bytes, splitOffsets, gap, client) : 0;
}

void StandIn::dropClients() {
  if (d_->push) d_->push->dropClients();
}

void StandIn::stopListening() {
  if (d_->push) d_->push->stopListening();
}

void StandIn::restartListening() {
  if (d_->push && running()) d_->push->restartListening();
}

void StandIn::setFieldCipher(FieldCipher cipher) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->cipher = std::move(cipher);
}

bool StandIn::hasFieldCipher() const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  return static_cast<bool>(d_->cipher.encipher) && static_cast<bool>(d_->cipher.decipher);
}

std::string StandIn::encipher(const std::string& plain) const {
  std::function<std::string(const std::string&)> f;
  {
    std::lock_guard<std::mutex> lock(d_->mutex);
    f = d_->cipher.encipher;
  }
  return f ? f(plain) : plain;
}

std::string StandIn::decipher(const std::string& cipherText) const {
  std::function<std::string(const std::string&)> f;
  {
    std::lock_guard<std::mutex> lock(d_->mutex);
    f = d_->cipher.decipher;
  }
  return f ? f(cipherText) : cipherText;
}

}  // namespace standin
