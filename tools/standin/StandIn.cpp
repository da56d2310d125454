/*
 * Runs four HTTP or HTTPS listeners and one TCP listener on loopback, records what arrives on them
 * and answers with what the caller has scripted. An HTTP request becomes a record, gets its answer
 * by service code or, on the web listeners, first by method and path, waits at the answer's hold
 * and delay, and is then written out. Scripts, routes, holds and records share one mutex, and its
 * condition variable serves both the held answers and the caller's wait functions. Caller-supplied
 * handlers run with that mutex released, so they may call back into this class. Stopping raises a
 * flag that ends the waits before the listeners are stopped.
 */
#include "tools/standin/StandIn.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Accepts any IPv4 address whose top byte is 127, and for IPv6 only the loopback address. Names
// aren't resolved and give false, which is why start() replaces "localhost" beforehand.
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
  // A code that is absent or not a string, such as a number, becomes "", which onHttp() treats as
  // a malformed packet.
  rec.serviceCode = code.isString() ? code.asString() : std::string();
}

// A file name below a served folder: no empty, "." or ".." parts, no backslash.
bool safeRelativePath(const std::string& rel) {
  // Checks each part between slashes: "a/b.js" passes, while "a//b", "a/" and "../x" fail on an
  // empty or ".." part.
  if (rel.empty() || rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = rel.find('/', start);
    const std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code ec;
  // Keeps out folders, which some platforms let a stream open. The error_code form reports a
  // missing path as false instead of throwing. An empty file gives an empty string, not nullopt,
  // so it is served as an empty body.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

using RouteKey = std::pair<std::string, std::string>;  // method, path

}  // namespace

struct StandIn::Impl {
  Options options;
  // Atomic because running() and the body provider in serveTrickled() read it without the mutex.
  std::atomic<bool> stopping{false};
  bool started = false;

  mutable std::mutex mutex;
  // Signalled for new records, arrivals at holds, releases, clearScripts() and stop alike, so each
  // wait must test its own predicate.
  mutable std::condition_variable changed;
  std::map<std::string, std::deque<Answer>> queues;
  std::map<std::string, Handler> handlers;
  Handler fallback;
  std::map<RouteKey, std::deque<WebAnswer>> routeQueues;
  std::map<RouteKey, WebHandler> routes;
  // Searched in the order added; the first matching prefix decides.
  std::vector<std::pair<std::string, std::string>> folders;  // path prefix, folder
  std::vector<std::string> unscripted;
  struct Hold {
    bool open = false;
    std::size_t arrived = 0;  // since armed
    std::uint64_t round = 0;  // counts the armings, so a wait of an earlier one ends
  };
  std::map<std::string, Hold> holds;
  std::map<std::string, std::string> codeHolds;  // serviceCode -> the hold every answer of it waits at
  std::vector<ReceivedPacket> records;
  std::uint64_t seq = 0;
  FieldCipher cipher;

  // Declared before the listeners, so it is destroyed after them; the HTTPS ones get their server
  // contexts from it.
  std::unique_ptr<TlsMaterial> tls;
  std::unique_ptr<HttpListener> https;
  std::unique_ptr<HttpListener> http;
  std::unique_ptr<HttpListener> web;
  std::unique_ptr<HttpListener> webHttps;
  std::unique_ptr<PushListener> push;

  // `queued`, when given, takes the answer scripted for the packet's code in
  // the same step: a request recorded first is answered by the script queued
  // first, whichever of two handler threads goes on first.
  std::uint64_t record(ReceivedPacket rec, std::optional<Answer>* queued = nullptr) {
    std::lock_guard<std::mutex> lock(mutex);
    if (queued) {
      auto q = queues.find(rec.serviceCode);
      if (q != queues.end() && !q->second.empty()) {
        *queued = std::move(q->second.front());
        q->second.pop_front();
      }
    }
    rec.seq = ++seq;
    // Read before the move below; the caller passes this number to recordAnswer() to find the
    // record again.
    const std::uint64_t s = rec.seq;
    records.push_back(std::move(rec));
    changed.notify_all();
    return s;
  }

  // Searches from the newest record, as the one being answered is usually near the end. If
  // clearReceived() has removed it meanwhile, nothing is written. Callers pass status 0 and an
  // empty text for a connection dropped without an answer.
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

  // Order of choice: the answer already taken by record(), the next queued script, the handler of
  // this code, the fallback, and last a 9404 failure that is also noted for unscripted(). With two
  // scripts queued and a standing answer set, requests one and two get the scripts and the third
  // gets the standing answer.
  Answer pick(const ReceivedPacket& rec, std::optional<Answer> queued = std::nullopt) {
    if (queued) return std::move(*queued);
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
      // Runs without the mutex, on a copy of the handler, because a handler that calls script() or
      // received() would otherwise lock the same mutex twice. An empty handler throws here too and
      // ends up as a 9500 answer.
      return h(rec);
    } catch (const std::exception& e) {
      return Answer::fail("9500", std::string("stand-in: handler for ") + rec.serviceCode + " failed: " + e.what())
          .withStatus(500);
    }
  }

  bool webPathKnown(const std::string& path) const {
    return std::find(options.webPaths.begin(), options.webPaths.end(), path) != options.webPaths.end();
  }

  // The answer of a web route for this request; nullopt when none matches.
  std::optional<WebAnswer> pickWeb(const ReceivedPacket& rec) {
    // One-time answers go first, then standing routes, then, for GET only, the folders.
    WebHandler h;
    std::string file;
    {
      std::lock_guard<std::mutex> lock(mutex);
      const RouteKey key{rec.method, rec.path};
      auto q = routeQueues.find(key);
      if (q != routeQueues.end() && !q->second.empty()) {
        WebAnswer a = std::move(q->second.front());
        q->second.pop_front();
        return a;
      }
      auto it = routes.find(key);
      if (it != routes.end()) {
        h = it->second;
      } else if (rec.method == "GET") {
        for (const auto& [prefix, folder] : folders) {
          // The path must continue after the prefix with "/" and at least one more character. For
          // the prefix "/img", "/img/a.png" matches and leaves "a.png"; "/img/" is too short and
          // "/imgs/a" has the wrong character at index 4.
          if (rec.path.size() <= prefix.size() + 1 || rec.path.compare(0, prefix.size(), prefix) != 0 ||
              rec.path[prefix.size()] != '/') {
            continue;
          }
          const std::string rel = rec.path.substr(prefix.size() + 1);
          // Ends the search with a 404; later folders aren't tried for this path.
          if (!safeRelativePath(rel)) return WebAnswer::notFound();
          file = folder + "/" + rel;
          break;
        }
      }
      if (!h && file.empty()) return std::nullopt;
    }
    // Only the name goes into the answer; serveWeb() reads the file after the waits.
    if (!file.empty()) return WebAnswer::fromFile(file);
    try {
      return h(rec);
    } catch (const std::exception& e) {
      return WebAnswer::text("stand-in: handler for " + rec.path + " failed: " + e.what() + "\n",
                             "text/plain;charset=UTF-8", 500);
    }
  }

  // Ignores the method, so that onHttp() can tell a wrong method (405) from an unknown path (404).
  // A one-time route counts only while an answer is left in its queue; folders don't count.
  bool pathRouted(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [key, h] : routes) {
      if (key.second == path) return true;
    }
    for (const auto& [key, q] : routeQueues) {
      if (key.second == path && !q.empty()) return true;
    }
    return false;
  }

  // Waits out an answer's delay (at most Options::maxDelay, cut short by stop).
  void waitDelay(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) return;
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::min(delay, options.maxDelay), [this] { return stopping.load(); });
  }

  // Keeps an answer at its hold until released (at most Options::maxDelay,
  // cut short by stop).
  void waitHold(const std::string& name) {
    if (name.empty()) return;
    std::unique_lock<std::mutex> lock(mutex);
    Hold& h = holds[name];  // map nodes stay put; holds are never erased
    ++h.arrived;
    // Remembered so that clearScripts() can free this wait although it also closes the hold again:
    // a wait begun in round 0 ends when the round becomes 1, while an answer arriving after that
    // remembers 1 and is held anew.
    const std::uint64_t round = h.round;
    // Lets waitHeld() see the arrival before this thread goes to sleep. An answer that finds the
    // hold already open is counted as well and passes at once.
    changed.notify_all();
    changed.wait_for(lock, options.maxDelay, [&] { return h.open || h.round != round || stopping.load(); });
  }

  std::string codeHold(const std::string& serviceCode) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = codeHolds.find(serviceCode);
    return it == codeHolds.end() ? std::string() : it->second;
  }

  // The caller must hold the mutex. Looking up with find() keeps a mere question from creating a
  // hold.
  std::size_t arrivedAt(const std::string& name) const {
    auto it = holds.find(name);
    return it == holds.end() ? 0 : it->second.arrived;
  }

  // Writes an answer's bytes; with `cutAfter` the whole length is announced,
  // only that many bytes are sent and the connection is closed.
  static void serveBytes(httplib::Response& res, int status, const std::string& contentType,
                         const std::vector<std::pair<std::string, std::string>>& headers, bool gzip, std::string text,
                         std::optional<std::size_t> cutAfter = std::nullopt) {
    res.status = status;
    for (const auto& [k, v] : headers) res.set_header(k.c_str(), v.c_str());
    if (gzip) {
      // Compressed before the cut, so cutAfter counts bytes of the gzip data, not of the text.
      text = gzipBytes(text);
      res.set_header("Content-Encoding", "gzip");
    }
    if (text.empty() && !cutAfter) {
      res.set_content(std::string(), contentType.c_str());
      return;
    }
    // A provider with a known length keeps the bytes as they are (httplib
    // would otherwise compress some content types on its own).
    auto bytes = std::make_shared<std::string>(std::move(text));
    // How much is really sent, while the full size is announced. With 100 bytes and cutAfter 40,
    // keep is 40: a provider call for offset 0 and length 100 writes 40 bytes, finds 100 above 40
    // and drops the connection. The provider runs after this function has returned, so it shares
    // ownership of the bytes.
    const std::size_t keep = cutAfter ? std::min(*cutAfter, bytes->size()) : bytes->size();
    res.set_content_provider(bytes->size(), contentType.c_str(),
                             [bytes, keep](size_t offset, size_t length, httplib::DataSink& sink) {
                               if (offset < keep) sink.write(bytes->data() + offset, std::min(length, keep - offset));
                               if (offset + length <= keep) return true;
                               HttpListener::dropCurrentConnection();
                               return false;
                             });
  }

  // Writes a body one byte at a time with a pause before each further byte
  // (ended by stop), as a server on a line that hardly moves.
  void serveTrickled(httplib::Response& res, int status, const std::string& contentType,
                     const std::vector<std::pair<std::string, std::string>>& headers, std::string text,
                     std::chrono::milliseconds pause) {
    res.status = status;
    for (const auto& [k, v] : headers) res.set_header(k.c_str(), v.c_str());
    auto bytes = std::make_shared<std::string>(std::move(text));
    // Each provider call writes one byte and httplib calls again with the next offset until the
    // announced length is reached. A 3-byte body with a 100 ms pause goes out at about 0, 100 and
    // 200 ms.
    res.set_content_provider(bytes->size(), contentType.c_str(),
                             [this, bytes, pause](size_t offset, size_t, httplib::DataSink& sink) {
                               // Going through waitDelay() caps each pause at Options::maxDelay
                               // and lets stop end it early.
                               if (offset > 0) waitDelay(pause);
                               if (stopping.load()) {
                                 HttpListener::dropCurrentConnection();
                                 return false;
                               }
                               return sink.write(bytes->data() + offset, 1);
                             });
  }

  void serveWeb(std::uint64_t s, const WebAnswer& answer, httplib::Response& res) {
    // The hold comes first, so the delay starts to run when the answer is released.
    waitHold(answer.hold);
    waitDelay(answer.delay);
    if (answer.drop) {
      recordAnswer(s, 0, std::string());
      HttpListener::dropCurrentConnection();
      return;
    }
    int status = answer.status;
    std::string contentType = answer.contentType;
    std::string text = answer.body;
    if (answer.file) {
      // Read at this late point, so a file changed while the answer was held is served with its
      // new content.
      if (std::optional<std::string> bytes = readWholeFile(*answer.file)) {
        text = std::move(*bytes);
      } else {
        status = 404;
        contentType = "text/plain;charset=UTF-8";
        text = "stand-in: no such file\n";
      }
    }
    // Done before the bytes are handed over, so the record is complete by the time the client has
    // its response. The text is stored uncompressed.
    recordAnswer(s, status, text);
    // A trickled body takes no gzip or cutAfter; an empty one has nothing to pace and goes the
    // usual way.
    if (answer.trickle.count() > 0 && !text.empty()) {
      serveTrickled(res, status, contentType, answer.headers, std::move(text), answer.trickle);
      return;
    }
    serveBytes(res, status, contentType, answer.headers, answer.gzip, std::move(text), answer.cutAfter);
  }

  void onHttp(Listener kind, const httplib::Request& req, httplib::Response& res) {
    ReceivedPacket rec;
    rec.listener = kind;
    rec.at = std::chrono::steady_clock::now();
    rec.method = req.method;
    rec.path = req.path;
    // The query is cut from the undecoded target: "/a?x=1+2" gives "x=1+2".
    const std::size_t mark = req.target.find('?');
    if (mark != std::string::npos) rec.query = req.target.substr(mark + 1);
    for (const auto& [k, v] : req.headers) {
      // httplib adds these four entries itself; the client didn't send them.
      if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT") {
        rec.httpHeaders.emplace_back(k, v);
      }
    }
    rec.raw = req.body;
    parseInto(rec);

    // The rest of this method works on its own copy, because the record is moved into the shared
    // list, where another thread may clear it.
    ReceivedPacket copy = rec;
    const bool webKind = kind == Listener::Web || kind == Listener::WebHttps;
    // The REST listeners serve packets at "/" only, the web ones at the paths listed in the
    // options.
    const bool pathKnown = webKind ? webPathKnown(req.path) : req.path == "/";
    const bool wellFormed = copy.json && copy.header().isObject() && !copy.serviceCode.empty();
    // A web request may still be served by a route, so its script is taken
    // only once none is.
    std::optional<Answer> queued;
    // A script is taken early only for a request that will reach pick(). A GET or a malformed
    // packet would otherwise use up an answer meant for the next good request.
    const bool takeQueued = !webKind && req.method == "POST" && pathKnown && wellFormed;
    const std::uint64_t s = record(std::move(rec), takeQueued ? &queued : nullptr);
    if (webKind) {
      // Tried before the packet checks, so a route also serves requests whose body isn't JSON.
      if (std::optional<WebAnswer> web = pickWeb(copy)) {
        serveWeb(s, *web, res);
        return;
      }
    }

    Answer answer;
    bool routed = false;
    // On a REST listener each method but POST gets 405. On a web listener that holds only for a
    // path known for packets or routed under another method; a GET to an unknown path falls
    // through to the 404 below.
    if (req.method != "POST" && (!webKind || pathKnown || pathRouted(req.path))) {
      answer = Answer::rawText("stand-in: only POST is served\n", 405);
    } else if (!pathKnown) {
      // A POST to a web path routed only for GET gets 405 here, other unknown paths 404.
      answer = Answer::rawText("stand-in: nothing at " + req.path + " on the " + listenerName(kind) + " listener\n",
                               webKind && pathRouted(req.path) ? 405 : 404);
    } else if (!wellFormed) {
      answer = Answer::fail("9400", "stand-in: malformed packet: " +
                                        (copy.json ? std::string("no header.serviceCode") : copy.parseError))
                   .withServiceCode("ERROR_RESPONSE")
                   .withStatus(400);
    } else {
      routed = true;
    }
    if (routed) answer = pick(copy, std::move(queued));

    // The hold set for the whole code is passed first, then the answer's own, then the delay, and
    // each wait has its own maxDelay limit. Error answers made above don't stop at the code's
    // hold.
    if (routed) waitHold(codeHold(copy.serviceCode));
    waitHold(answer.hold);
    waitDelay(answer.delay);
    if (answer.drop) {
      recordAnswer(s, 0, std::string());
      HttpListener::dropCurrentConnection();
      return;
    }
    std::string text = answer.packetText(&copy);
    recordAnswer(s, answer.httpStatus, text);
    serveBytes(res, answer.httpStatus, answer.contentType, answer.httpHeaders, answer.gzip, std::move(text));
  }

  // Called on the TCP listener's loop thread. Only pings get a reply from here; other packets are
  // just recorded.
  void onFrame(int client, const std::string& payload) {
    ReceivedPacket rec;
    rec.listener = Listener::Tcp;
    rec.at = std::chrono::steady_clock::now();
    rec.client = client;
    rec.raw = payload;
    parseInto(rec);
    const bool ping = rec.serviceCode == pingRequestCode;
    // The copy is needed only to echo the request's fields into the ping reply, so other packets
    // are spared it.
    ReceivedPacket copy = ping && options.answerPings ? rec : ReceivedPacket();
    record(std::move(rec));
    if (ping && options.answerPings && push) {
      const std::string answer = Answer::ok().withServiceCode(pingResponseCode).packetText(&copy);
      // Goes only to the client that pinged.
      push->send(frame(answer), {}, 0ms, client);
    }
  }

  void onBadFrame(int client, const std::string& bytes, const std::string& why) {
    ReceivedPacket rec;
    rec.listener = Listener::Tcp;
    rec.at = std::chrono::steady_clock::now();
    rec.client = client;
    rec.raw = bytes;
    // Leaves `json` false and the service code empty, so the record shows up under Listener::Tcp
    // but isn't counted as a ping.
    rec.parseError = "broken frame: " + why;
    record(std::move(rec));
  }

  // Takes the mutex itself and returns copies, so the result stays valid after clearReceived().
  template <class Pred>
  std::vector<ReceivedPacket> select(Pred pred) const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<ReceivedPacket> out;
    for (const auto& r : records) {
      if (pred(r)) out.push_back(r);
    }
    return out;
  }

  // Unlike select(), expects the caller to hold the mutex, since it runs inside wait predicates
  // where the lock is already taken.
  template <class Pred>
  std::size_t count(Pred pred) const {
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), pred));
  }

  void stopAll() {
    // Set before the signal, so answers sitting in waitHold() or waitDelay() go on at once instead
    // of after up to maxDelay. Signalling under the mutex means a thread that has just tested its
    // predicate can't miss it. The TLS material goes last, after the listeners that use it.
    stopping = true;
    {
      std::lock_guard<std::mutex> lock(mutex);
      changed.notify_all();
    }
    if (https) https->stop();
    if (http) http->stop();
    if (web) web->stop();
    if (webHttps) webHttps->stop();
    if (push) push->stop();
    tls.reset();
  }
};

StandIn::StandIn(Options options) : d_(std::make_unique<Impl>()) { d_->options = std::move(options); }

StandIn::~StandIn() { stop(); }

void StandIn::start() {
  if (d_->started) throw std::logic_error("stand-in: start() called twice");
  // Both isLoopback() and the TCP listener accept numeric addresses only.
  if (d_->options.host == "localhost") d_->options.host = "127.0.0.1";
  const std::string& host = d_->options.host;
  if (!isLoopback(host)) throw std::invalid_argument("stand-in: listens on loopback only, not " + host);
  // Set before anything can fail, so after a failed start this object can't be started again.
  // stopAll() then sets the stopping flag as well, which makes running() false and a later stop()
  // do nothing.
  d_->started = true;
  try {
    std::vector<std::string> ips{host};
    // The certificate material also covers the IPv4 loopback address when the host is another one,
    // without listing it twice.
    if (host != "127.0.0.1") ips.push_back("127.0.0.1");
    d_->tls = std::make_unique<TlsMaterial>(std::vector<std::string>{"localhost"}, ips);
    // The callbacks may keep this plain pointer because the listeners holding them belong to the
    // Impl and are destroyed with it.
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
    d_->webHttps = std::make_unique<HttpListener>(
        d_->tls->newServerContext(), d_->stopping,
        [d](const httplib::Request& q, httplib::Response& r) { d->onHttp(Listener::WebHttps, q, r); });
    d_->push = std::make_unique<PushListener>(
        [d](int client, const std::string& payload) { d->onFrame(client, payload); },
        [d](int client, const std::string& bytes, const std::string& why) { d->onBadFrame(client, bytes, why); });
    // All five objects exist before the first one starts, so onFrame() can read `push` without a
    // lock.
    d_->https->start(host, d_->options.restHttpsPort);
    d_->http->start(host, d_->options.restHttpPort);
    d_->web->start(host, d_->options.webPort);
    d_->webHttps->start(host, d_->options.webHttpsPort);
    d_->push->start(host, d_->options.tcpPort);
  } catch (...) {
    // Closes the listeners already started when a later port can't be opened.
    d_->stopAll();
    throw;
  }
}

void StandIn::stop() {
  // Does nothing before start() or on a second call, so the destructor can call it in any state.
  if (d_->started && !d_->stopping) d_->stopAll();
}

bool StandIn::running() const { return d_->started && !d_->stopping; }

const std::string& StandIn::host() const { return d_->options.host; }
// The listeners are made by start(); before that the ports read 0.
int StandIn::restHttpsPort() const { return d_->https ? d_->https->port() : 0; }
int StandIn::restHttpPort() const { return d_->http ? d_->http->port() : 0; }
int StandIn::webPort() const { return d_->web ? d_->web->port() : 0; }
int StandIn::webHttpsPort() const { return d_->webHttps ? d_->webHttps->port() : 0; }
int StandIn::tcpPort() const { return d_->push ? d_->push->port() : 0; }

std::string StandIn::restHttpsUrl() const { return "https://" + host() + ":" + std::to_string(restHttpsPort()); }
std::string StandIn::restHttpUrl() const { return "http://" + host() + ":" + std::to_string(restHttpPort()); }
std::string StandIn::webUrl() const { return "http://" + host() + ":" + std::to_string(webPort()); }
std::string StandIn::webHttpsUrl() const { return "https://" + host() + ":" + std::to_string(webHttpsPort()); }
// The TLS paths are empty before start() and again after stop(), which releases the material.
std::string StandIn::caFilePath() const { return d_->tls ? d_->tls->caFile() : std::string(); }
std::string StandIn::otherCaFilePath() const { return d_->tls ? d_->tls->otherCaFile() : std::string(); }
std::string StandIn::certFilePath() const { return d_->tls ? d_->tls->certFile() : std::string(); }

void StandIn::script(const std::string& serviceCode, Answer answer) {
  // Answers queue up per service code and are used once each, in the order scripted.
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->queues[serviceCode].push_back(std::move(answer));
}

void StandIn::answerAlways(const std::string& serviceCode, Answer answer) {
  // The handler holds its own copy and returns a fresh one for each request, so the answer isn't
  // used up.
  handle(serviceCode, [answer](const ReceivedPacket&) { return answer; });
}

void StandIn::handle(const std::string& serviceCode, Handler handler) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  // Replaces an earlier handler or standing answer of this code; scripts still queued go first.
  d_->handlers[serviceCode] = std::move(handler);
}

void StandIn::handleAny(Handler handler) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->fallback = std::move(handler);
}

void StandIn::route(const std::string& method, const std::string& path, WebAnswer answer) {
  route(method, path, [answer](const ReceivedPacket&) { return answer; });
}

void StandIn::route(const std::string& method, const std::string& path, WebHandler handler) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->routes[{method, path}] = std::move(handler);
}

void StandIn::routeOnce(const std::string& method, const std::string& path, WebAnswer answer) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  // Goes ahead of a standing route or folder for the same method and path until used up.
  d_->routeQueues[{method, path}].push_back(std::move(answer));
}

void StandIn::serveFolder(const std::string& pathPrefix, const std::string& folder) {
  // Trailing slashes are dropped because pickWeb() looks for the "/" after the prefix itself:
  // "/img/" becomes "/img", and "/" becomes "", which matches from the root.
  std::string prefix = pathPrefix;
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->folders.emplace_back(prefix, folder);
}

void StandIn::clearRoutes() {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->routeQueues.clear();
  d_->routes.clear();
  d_->folders.clear();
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

// Web routes, folders and the unscripted list are left as they are.
void StandIn::clearScripts() {
  std::lock_guard<std::mutex> lock(d_->mutex);
  d_->queues.clear();
  d_->handlers.clear();
  d_->fallback = nullptr;
  d_->codeHolds.clear();
  // Holds are reset and not erased, as waitHold() may still use a reference to one. The new round
  // frees the answers waiting now, and the closed hold stops those that come later.
  for (auto& [name, h] : d_->holds) {
    h.open = false;
    h.arrived = 0;
    ++h.round;
  }
  d_->changed.notify_all();
}

void StandIn::holdEvery(const std::string& serviceCode, const std::string& hold) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  if (hold.empty())
    d_->codeHolds.erase(serviceCode);
  else
    d_->codeHolds[serviceCode] = hold;
}

bool StandIn::waitHeld(const std::string& hold, std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(d_->mutex);
  // Counts the arrivals since the last clearScripts(), including answers that have been released
  // since, so it isn't the number waiting right now.
  return d_->changed.wait_for(lock, timeout, [&] { return d_->arrivedAt(hold) >= count; });
}

std::size_t StandIn::heldCount(const std::string& hold) const {
  std::lock_guard<std::mutex> lock(d_->mutex);
  return d_->arrivedAt(hold);
}

void StandIn::release(const std::string& hold) {
  std::lock_guard<std::mutex> lock(d_->mutex);
  // Creates the hold if no answer has reached it yet, so a release may come first. It stays open,
  // and later answers pass straight through, until clearScripts() closes it.
  d_->holds[hold].open = true;
  d_->changed.notify_all();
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
  // From the newest back, so the first match is the last arrival.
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
  // Packets already recorded count too: with two since the last clearReceived(), a wait for 2
  // returns at once and a wait for 3 needs one more.
  return d_->changed.wait_for(lock, timeout, [&] {
    return d_->count([&](const ReceivedPacket& r) { return r.serviceCode == serviceCode; }) >= count;
  });
}

namespace {
bool isWeb(const ReceivedPacket& r, const std::string& path) {
  // An empty path stands for every web request.
  return (r.listener == Listener::Web || r.listener == Listener::WebHttps) && (path.empty() || r.path == path);
}
}  // namespace

std::vector<ReceivedPacket> StandIn::receivedWeb(const std::string& path) const {
  return d_->select([&](const ReceivedPacket& r) { return isWeb(r, path); });
}

bool StandIn::waitWeb(const std::string& path, std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> lock(d_->mutex);
  return d_->changed.wait_for(
      lock, timeout, [&] { return d_->count([&](const ReceivedPacket& r) { return isWeb(r, path); }) >= count; });
}

void StandIn::clearReceived() {
  std::lock_guard<std::mutex> lock(d_->mutex);
  // The sequence number isn't reset, so later records go on counting from where it was.
  d_->records.clear();
  d_->unscripted.clear();
}

bool StandIn::waitConnected(std::chrono::milliseconds timeout, std::size_t clients) const {
  // False at once before start(), without waiting out the time.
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
  // Framed and sent as one piece; pushRaw() sends its bytes as given, which allows split or broken
  // frames.
  return pushRaw(frame(packetText), {}, 0ms, client);
}

std::size_t StandIn::push(const Answer& packet, int client) { return push(packet.packetText(nullptr), client); }

std::size_t StandIn::pushRaw(const std::string& bytes, const std::vector<std::size_t>& splitOffsets,
                             std::chrono::milliseconds gap, int client) {
  // Returns 0 before start() and after stop().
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
  // True only when both directions are set.
  return static_cast<bool>(d_->cipher.encipher) && static_cast<bool>(d_->cipher.decipher);
}

std::string StandIn::encipher(const std::string& plain) const {
  std::function<std::string(const std::string&)> f;
  {
    std::lock_guard<std::mutex> lock(d_->mutex);
    // Copied out so the function runs without the mutex and may itself use this class. With none
    // set, the text is returned unchanged.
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
