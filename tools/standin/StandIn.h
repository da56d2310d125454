#pragma once
// The stand-in agency server, for tests (in-process) and the demo program.
// Everything listens on loopback only and stops when the object goes.
//
//   standin::StandIn server;   // or StandIn(Options{...}) for fixed ports
//   server.start();            // throws std::runtime_error when a port cannot be bound
//   server.script("STAFF_LOGIN_REQUEST",
//                 Answer::ok(Body::object(R"({"no":7,"id":"kim"})")).withToken("session-1"));
//   // ... the client under test posts to server.restHttpsUrl() trusting
//   //     server.caFilePath(), or to server.restHttpUrl() ...
//   auto login = server.received("STAFF_LOGIN_REQUEST").at(0);
//   EXPECT_EQ(login.body().shape(), "{id:string,pwd:string,deliver:boolean}");
//
// Listeners: REST over HTTPS and over HTTP (packets POSTed to "/"), a plain
// HTTP web listener (packets POSTed to one of Options::webPaths, the notice
// path by default, and the web routes below), an HTTPS web listener (the web
// routes), and the TCP push link. The HTTPS certificate and its CA are made at
// start in a temporary folder that goes with the object; the certificate
// names "localhost" and the listening address; both HTTPS listeners use it.
//
// Web routes (outside web services, release files): on both web listeners a
// request is answered by method and path (the path without its query):
//
//   server.route("GET", "/map-geocode/v2/geocode", WebAnswer::json(R"({"addresses":[]})"));
//   server.routeOnce("GET", "/map-geocode/v2/geocode", WebAnswer::serverError());  // next one only
//   server.route("POST", "/api/status", [](const ReceivedPacket& q) { return WebAnswer::json(q.raw); });
//   server.serveFolder("/update", "/tmp/release");  // GET /update/<file> serves that file
//   auto got = server.receivedWeb("/map-geocode/v2/geocode").at(0);
//   EXPECT_EQ(got.queryValue("query"), "서울 중구");  // also method, raw query, headers, raw body
//
// In this order: the next queued answer of (method, path) (routeOnce), its
// answer or handler (route), a served folder (GET; a missing file or a name
// with ".." gets 404), the packet paths of Options::webPaths (POST only);
// else 405 when the path is routed for another method, 404 otherwise. A
// WebAnswer is raw bytes with a status and content type (from memory or a
// file read when served), or a fault: 404, 500, a delay, a body cut short, a
// body trickled one byte at a time, a closed connection. A handler that throws gives 500.
//
// Answers. For a packet whose header.serviceCode is C the stand-in answers,
// in this order: the next queued answer of C (script; each is used once), the
// handler of C (handle / answerAlways), the fallback handler (handleAny), or
// else resultCode "9404" with a message naming C (unscripted() lists those
// codes). An Answer sets the header fields, the body (object, array, boolean,
// text, null or absent), the HTTP status, raw non-JSON bytes, gzip, a delay
// (at most Options::maxDelay, cut short by stop) or closing the connection
// without an answer. A packet that is not JSON or has no serviceCode gets
// HTTP 400 with resultCode "9400"; another path gets 404, another method 405.
//
// Holds. An answer (or web answer) made held("name") is kept after its
// request is recorded until the test calls release("name"), so a test
// decides the order in which answers come back without time gaps:
//
//   server.script("ORDER_INFO_REQUEST", Answer::ok().held("late"));
//   ... the client sends ...
//   ASSERT_TRUE(server.waitHeld("late"));   // the request is in and held
//   ... the other answers come back first ...
//   server.release("late");                 // now it goes
//
// holdEvery(C, name) holds every answer of serviceCode C at `name`, however
// it is answered (a script, a handler, the demo agency), until
// holdEvery(C, "") or clearScripts().
//
// waitHeld(name, n) waits until n requests have come to the hold since it
// was armed; release(name) lets every answer held there go and opens the
// hold, so one that comes later passes at once. clearScripts() lets the
// held answers go and arms every hold again. A held answer waits at most
// Options::maxDelay and is cut short by stop, like a delay.
//
// Recording. Every packet received on any listener (HTTP bodies, TCP frame
// payloads, broken TCP frames) is kept with its exact bytes and an ordered
// tree (JsonValue: keys, order, duplicates, JSON types): received(code),
// receivedAll() in arrival order, waitReceived() for requests made on other
// threads. Records are copies: safe to keep after the server stops.
//
// TCP push link. Each client's frames are cut and recorded; "PING_REQUEST"
// frames are answered with a "PING_RESPONSE" frame unless
// Options::answerPings is false. push() frames a packet and writes it to every
// client (or one); pushRaw() writes any bytes, split into separate writes at
// the given offsets (broken length fields with frameWithLength()).
// dropClients() closes the connections; stopListening() refuses new ones
// until restartListening() (connected clients stay).
//
// Threads. Answers are made on the listeners' own threads, with no lock of
// the stand-in held while a handler runs, so a test may block its main thread
// in a request while the stand-in answers, and a handler may call push() or
// any other member. Every wait has a time limit and returns false when it
// runs out.
//
// Field cipher. Personal fields travel enciphered; setFieldCipher() gives the
// stand-in the routines, and encipher()/decipher() apply them (unchanged text
// while none is set).

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "tools/standin/Frames.h"
#include "tools/standin/JsonTree.h"
#include "tools/standin/Packets.h"

namespace standin {

using namespace std::chrono_literals;

struct Options {
  std::string host = "127.0.0.1";  // must be a loopback address
  int restHttpsPort = 0;           // 0: a free port
  int restHttpPort = 0;
  int webPort = 0;
  int webHttpsPort = 0;
  int tcpPort = 0;
  bool answerPings = true;
  std::vector<std::string> webPaths{Constants::noticePath};
  std::chrono::milliseconds maxDelay{30000};
};

struct FieldCipher {
  std::function<std::string(const std::string&)> encipher;
  std::function<std::string(const std::string&)> decipher;
};

class StandIn {
 public:
  using Handler = std::function<Answer(const ReceivedPacket& request)>;
  using WebHandler = std::function<WebAnswer(const ReceivedPacket& request)>;

  explicit StandIn(Options options = {});
  ~StandIn();  // stop()
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  void start();  // once per object
  void stop();   // idempotent; ends every thread, removes the certificate folder
  bool running() const;

  // Where it listens (valid after start()).
  const std::string& host() const;
  int restHttpsPort() const;
  int restHttpPort() const;
  int webPort() const;
  int webHttpsPort() const;
  int tcpPort() const;
  std::string restHttpsUrl() const;     // "https://127.0.0.1:<port>"
  std::string restHttpUrl() const;      // "http://127.0.0.1:<port>"
  std::string webUrl() const;           // "http://127.0.0.1:<port>"
  std::string webHttpsUrl() const;      // "https://127.0.0.1:<port>"
  std::string caFilePath() const;       // trust this to verify the HTTPS listener
  std::string otherCaFilePath() const;  // an unrelated CA: verification must fail with it
  std::string certFilePath() const;     // the server certificate itself

  // Scripting; all may be called at any time, from any thread.
  void script(const std::string& serviceCode, Answer answer);  // queued, used once each, in order
  void answerAlways(const std::string& serviceCode, Answer answer);
  void handle(const std::string& serviceCode, Handler handler);
  void handleAny(Handler handler);  // for codes with neither queue nor handler
  std::size_t pendingScripts(const std::string& serviceCode) const;
  std::vector<std::string> unscripted() const;  // codes answered "9404", in arrival order
  void clearScripts();                          // queues, handlers, the fallback; holds armed again
  // Holds (see above).
  void holdEvery(const std::string& serviceCode, const std::string& hold);
  bool waitHeld(const std::string& hold, std::size_t count = 1, std::chrono::milliseconds timeout = 5000ms) const;
  std::size_t heldCount(const std::string& hold) const;  // requests come to the hold since it was armed
  void release(const std::string& hold);

  // Web routes; any time, from any thread. A path is matched exactly.
  void route(const std::string& method, const std::string& path, WebAnswer answer);  // every request
  void route(const std::string& method, const std::string& path, WebHandler handler);
  void routeOnce(const std::string& method, const std::string& path, WebAnswer answer);  // queued, used once each
  void serveFolder(const std::string& pathPrefix, const std::string& folder);            // GET <prefix>/<file>
  void clearRoutes();  // routes, queues and folders

  // Recording.
  std::vector<ReceivedPacket> received(const std::string& serviceCode) const;
  std::vector<ReceivedPacket> receivedOn(Listener listener) const;
  std::vector<ReceivedPacket> receivedAll() const;
  std::optional<ReceivedPacket> lastReceived(const std::string& serviceCode) const;
  std::size_t receivedCount(const std::string& serviceCode) const;
  bool waitReceived(const std::string& serviceCode, std::size_t count = 1,
                    std::chrono::milliseconds timeout = 5000ms) const;
  // Requests on the two web listeners to `path` ("" = any), in arrival order.
  std::vector<ReceivedPacket> receivedWeb(const std::string& path = {}) const;
  bool waitWeb(const std::string& path, std::size_t count = 1, std::chrono::milliseconds timeout = 5000ms) const;
  void clearReceived();

  // TCP push link.
  bool waitConnected(std::chrono::milliseconds timeout = 5000ms, std::size_t clients = 1) const;
  bool waitPings(std::size_t count, std::chrono::milliseconds timeout = 5000ms) const;
  std::size_t pingCount() const;
  std::vector<ReceivedPacket> pings() const;
  std::size_t clientCount() const;    // connected now
  std::size_t acceptedCount() const;  // accepted since start
  std::vector<int> clients() const;   // ids of the connected clients, 1 = first accepted
  // Each returns the number of clients that took every byte; client 0 = all.
  std::size_t push(const std::string& packetText, int client = 0);
  std::size_t push(const Answer& packet, int client = 0);
  std::size_t pushRaw(const std::string& bytes, const std::vector<std::size_t>& splitOffsets = {},
                      std::chrono::milliseconds gap = 20ms, int client = 0);
  void dropClients();
  void stopListening();
  void restartListening();

  // Field cipher.
  void setFieldCipher(FieldCipher cipher);
  bool hasFieldCipher() const;
  std::string encipher(const std::string& plain) const;
  std::string decipher(const std::string& cipherText) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace standin
