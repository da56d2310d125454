#pragma once
// The REST sender and the packet envelope. Every request to the agency
// server goes through proc_RestPost: the caller's "header" and "body" are
// wrapped into one packet {"header":{...},"body":...}, the header gets
// "version", "token" and "traceNo" appended, and the packet is posted as
// compact UTF-8 JSON. The call blocks; it is safe from the main thread and
// from several worker threads at once (one connection handle per call).
//
// Neither the request nor the reply text is ever logged.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/CustomDataTypeDto.h"
#include "net/ApiUtils.h"

namespace ApiUtils {

// The reply of one request, as it came (content already un-gzipped).
struct TRestResponse {
  int statusCode = 0;
  QString statusText;
  QList<QPair<QByteArray, QByteArray>> headers;  // in the order received
  QByteArray content;

  // The first header of that name (case-insensitive); empty when none.
  QByteArray header(const QByteArray& name) const;
  QString contentType() const;
  // The content decoded by its charset, UTF-8 when it names none.
  QString contentText() const;
  // The content as JSON; no value when it is not JSON.
  JsonValue jsonValue() const;
  void clear();
};

// A request that never got an answer: no connection, a name that does not
// resolve, a failed TLS handshake or certificate check, a time-out, a
// connection closed without a reply. The service frame catches it and reports
// it; nothing retries.
class TRestTransportError : public std::runtime_error {
 public:
  enum class Kind { Connect, Resolve, Tls, Timeout, Other };
  TRestTransportError(Kind kind, int curlCode, const std::string& message, QString reason = QString())
      : std::runtime_error(message), kind_(kind), curlCode_(curlCode), reason_(std::move(reason)) {}
  Kind kind() const { return kind_; }
  int curlCode() const { return curlCode_; }
  // Why a secure connection was refused, in words for the manager (an
  // untrusted or expired certificate, a certificate for another name, a
  // server without TLS 1.2); empty for the other kinds.
  const QString& reason() const { return reason_; }

 private:
  Kind kind_;
  int curlCode_;
  QString reason_;
};

// The words of TRestTransportError::reason() for a refused TLS connection:
// from the transfer's result, the certificate check's result (an OpenSSL
// X509_V_ERR code, 0 when the check passed or did not run) and its error text.
QString func_TlsRefusalReason(int curlCode, long verifyResult, const std::string& errorText);

// Posts one packet. host empty: localSetting.deliveryHttpUrl; port 0:
// localSetting.deliveryHttpPort; the URL is host ":" port, then path directly
// after the port. The token goes only to the configured agency server: the
// URL is parsed once and posted as parsed, and unless its scheme, host and
// port are those of localSetting.deliveryHttpUrl and deliveryHttpPort, or
// the path does not begin with "/", the "token" member is sent empty. TLS 1.2
// or later, certificate and host name checked (CA file: setting ca_file, else
// the system's); time-outs: settings connect_timeout_ms and
// request_timeout_ms; no proxy for loopback and the names of the user's
// no_proxy. The header and body belong to the packet from the call on.
// Raises TRestTransportError when no reply came, and when the reply body,
// after gzip is decoded, is larger than the setting reply_max_bytes (256 MiB);
// an HTTP error status is a reply.
void proc_RestPost(TRestResponse& response, JsonObject&& header, JsonValue&& body,
                   const QString& host = QString(), int port = 0, const QString& path = QString());

// A packet of its own to the configured agency server (no path): header
// "version", "token", "traceNo", then "serviceCode"; the body any JSON value.
// Otherwise as proc_RestPost.
void proc_RestPostCodeLast(TRestResponse& response, const QString& serviceCode, JsonValue&& body);

// One request to an outside web service on the sender's transport: TLS 1.2 or
// later with certificate and host checks (ca_file), the time-outs, gzip, no
// redirects, the proxy rule and reply_max_bytes. No token is added and
// nothing is logged. Raises TRestTransportError as proc_RestPost does; an
// HTTP error status is a reply.
struct TWebRequest {
  QByteArray url;             // the whole URL, query included
  QByteArray method = "GET";  // "GET" or "POST"
  QList<QByteArray> headers;  // "Name: value" lines, in order
  QByteArray body;            // POST only
  QByteArray userAgent;       // none when empty
};
void proc_WebRequest(TRestResponse& response, const TWebRequest& request);

// A reply that came but is not what the caller reads: not JSON, no header.
class TWebReplyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Called before a request (agency or outside) is sent from the program's
// main thread, with what it is for (the packet's serviceCode, or the URL of
// an outside request). The console sends every request from a worker, so
// this never runs; window tests set a hook that fails the test when it does.
// An empty hook (the default) turns the check off.
using TMainThreadSendHook = std::function<void(const QString& what)>;
void proc_SetMainThreadSendHook(TMainThreadSendHook hook);

// "yyyyMMddHHmmsszzz" of now (17 digits).
QString func_GetTraceNo();
// "yyyyMMddHHmmss" of now: the sale number of a new order when none is typed.
QString func_GetSaleNo();

// Fills the record from a reply's or a push's "header" object, key by key in
// the record's order (each with jValueToString); no object: nothing changes.
// Never raises; a failure keeps what was read so far.
void proc_GetHeader(const JsonObject& header, THeader& target);

// The ping packet of the push link: {"header":{"serviceCode":"PING_REQUEST",
// "version":..,"traceNo":..,"token":..},"body":{}}.
QString func_GetPingPacket();

// A packet text from two lists of "name=value" lines. Header lines become
// string members, then "version", "traceNo", "token" follow. Body values are
// kind "│" value: "B" a boolean (true unless the value is "N"), "N" a number
// of the value's integer digits, "A" an array of the value's comma-text
// items, any other kind a string; an empty value adds nothing except for "B".
// An empty first header line, or any failure, gives an empty text. Both
// lists are emptied.
QString func_GetPacketText(QStringList& headerLines, QStringList& bodyLines);

}  // namespace ApiUtils
