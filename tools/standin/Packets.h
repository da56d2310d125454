#pragma once
// What the stand-in receives (ReceivedPacket) and what it answers (Answer).
//
// A reply packet is {"header":{...},"body":...} with the nine header keys
// token, traceNo, serviceCode, partnerCode, brandCode, resultCode,
// resultMessage, resultParams, errorMessage in this order, then the body
// exactly as scripted (or no "body" member when the body is absent).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/standin/JsonTree.h"

namespace standin {

enum class Listener { RestHttp, RestHttps, Web, Tcp, WebHttps };
// "rest-http", "rest-https", "web", "tcp", "web-https"
const char* listenerName(Listener listener);

// One packet as it arrived: an HTTP request body or one TCP frame's payload.
struct ReceivedPacket {
  std::uint64_t seq = 0;  // arrival order over every listener, from 1
  Listener listener = Listener::RestHttp;
  std::chrono::steady_clock::time_point at;

  // HTTP only.
  std::string method;
  std::string path;   // decoded, without the query
  std::string query;  // the raw query after "?", as sent ("" when none)
  // The decoded value of the first query item `name` ("+" is a blank); "" when absent.
  std::string queryValue(std::string_view name) const;
  bool hasQueryItem(std::string_view name) const;
  std::vector<std::pair<std::string, std::string>> httpHeaders;  // as sent, ordered by name
  std::string httpHeader(std::string_view name) const;           // case-insensitive; "" when absent

  // TCP only: the client that sent it (1 for the first accepted client).
  int client = 0;

  std::string raw;          // exact bytes received
  bool json = false;        // raw parsed as JSON
  std::string parseError;   // why not, when not
  JsonValue packet;         // the parsed packet (Missing when not JSON)
  std::string serviceCode;  // header.serviceCode, "" when there is none

  const JsonValue& header() const { return packet["header"]; }
  const JsonValue& body() const { return packet["body"]; }

  // What the stand-in answered (HTTP only; filled once the answer is made).
  bool answered = false;
  int answerStatus = 0;
  std::string answerText;  // before gzip
};

// The body of a reply: any JSON value, or no "body" member at all.
class Body {
 public:
  static Body absent();
  static Body null();
  static Body object(std::string_view json = "{}");  // must be a JSON object
  static Body array(std::string_view json = "[]");   // must be a JSON array
  static Body boolean(bool value);
  static Body text(std::string_view text);  // a JSON string with this text
  static Body json(std::string_view json);  // any JSON value, written as given
  static Body of(const JsonValue& value);

  bool isAbsent() const { return absent_; }
  const std::string& json() const { return json_; }

 private:
  bool absent_ = false;
  std::string json_ = "{}";
};

struct Answer {
  std::string resultCode = "0000";
  std::string resultMessage = "정상 처리되었습니다.";
  std::optional<std::string> serviceCode;  // default: the request's code, "_REQUEST" -> "_RESPONSE"
  std::optional<std::string> token;        // default: the request's token
  std::optional<std::string> traceNo;      // default: the request's trace number
  std::string partnerCode;
  std::string brandCode;
  std::string resultParams;
  std::string errorMessage;
  // Header members changed after the nine are written: (key, JSON text) sets
  // or appends the member, (key, nullopt) removes it.
  std::vector<std::pair<std::string, std::optional<std::string>>> headerEdits;
  Body body = Body::object();

  int httpStatus = 200;
  std::string contentType = "application/json;charset=UTF-8";
  std::vector<std::pair<std::string, std::string>> httpHeaders;
  std::optional<std::string> raw;  // these exact bytes instead of a packet
  bool gzip = false;               // Content-Encoding: gzip
  std::chrono::milliseconds delay{0};
  std::string hold;   // kept until StandIn::release(hold), before its delay; "" = not held
  bool drop = false;  // close the connection without answering

  static Answer ok(Body body = Body::object());
  static Answer fail(std::string resultCode, std::string resultMessage, Body body = Body::absent());
  static Answer rawText(std::string bytes, int httpStatus = 200, std::string contentType = "text/plain;charset=UTF-8");
  static Answer dropConnection();
  // A pushed packet for the TCP link (header serviceCode = code, token and
  // trace number empty unless set).
  static Answer push(std::string serviceCode, Body body);

  Answer& withBody(Body b) {
    body = std::move(b);
    return *this;
  }
  Answer& withResult(std::string code, std::string message);
  Answer& withStatus(int status) {
    httpStatus = status;
    return *this;
  }
  Answer& withDelay(std::chrono::milliseconds d) {
    delay = d;
    return *this;
  }
  Answer& held(std::string name) {
    hold = std::move(name);
    return *this;
  }
  Answer& gzipped(bool on = true) {
    gzip = on;
    return *this;
  }
  Answer& withToken(std::string t) {
    token = std::move(t);
    return *this;
  }
  Answer& withServiceCode(std::string code) {
    serviceCode = std::move(code);
    return *this;
  }
  Answer& withHeaderMember(std::string key, std::string json);
  Answer& withoutHeaderMember(std::string key);
  Answer& withHttpHeader(std::string name, std::string value);

  // The exact text served for `request` (nullptr: no request to echo).
  std::string packetText(const ReceivedPacket* request = nullptr) const;
};

// The answer of a web route (StandIn::route): raw bytes with a status and a
// content type, from memory or from a file read when it is served, or a
// fault: an error status, a delay (a client's time-out runs out first), a
// body cut short (the whole length announced, `cutAfter` bytes sent, then the
// connection closed) or a connection closed without an answer.
struct WebAnswer {
  int status = 200;
  std::string contentType = "application/json;charset=UTF-8";
  std::string body;
  std::optional<std::string> file;  // serve this file's bytes instead of body (404 when unreadable)
  std::vector<std::pair<std::string, std::string>> headers;
  bool gzip = false;  // Content-Encoding: gzip
  std::chrono::milliseconds delay{0};
  std::string hold;  // kept until StandIn::release(hold), before its delay; "" = not held
  std::optional<std::size_t> cutAfter;
  bool drop = false;
  std::chrono::milliseconds trickle{0};  // one byte of the body, then this pause, and so on

  static WebAnswer json(std::string json, int status = 200);
  static WebAnswer text(std::string text, std::string contentType = "text/plain;charset=UTF-8", int status = 200);
  // The file's bytes; an empty content type is taken from its extension.
  static WebAnswer fromFile(std::string path, std::string contentType = {});
  static WebAnswer notFound();     // 404, a short text
  static WebAnswer serverError();  // 500, a short text
  static WebAnswer dropConnection();

  WebAnswer& withStatus(int s) {
    status = s;
    return *this;
  }
  WebAnswer& withDelay(std::chrono::milliseconds d) {
    delay = d;
    return *this;
  }
  WebAnswer& held(std::string name) {
    hold = std::move(name);
    return *this;
  }
  WebAnswer& withHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  WebAnswer& gzipped(bool on = true) {
    gzip = on;
    return *this;
  }
  WebAnswer& cutShort(std::size_t sentBytes) {
    cutAfter = sentBytes;
    return *this;
  }
  WebAnswer& trickled(std::chrono::milliseconds pause) {
    trickle = pause;
    return *this;
  }
};

// Content type of a served file by its extension (application/octet-stream
// for unknown ones).
std::string contentTypeForFile(std::string_view path);

// "X_REQUEST" -> "X_RESPONSE"; other codes unchanged.
std::string responseCodeFor(const std::string& requestCode);

// gzip (RFC 1952) of `bytes`.
std::string gzipBytes(std::string_view bytes);

}  // namespace standin
