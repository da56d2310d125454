/*
 * Builds JSON packets and posts them through libcurl, and runs plain web requests on the same
 * transport. Both ways set curl up once, parse the URL, clear the response, tell the main-thread
 * hook and end in perform, which fills the response or throws TRestTransportError. An HTTP error
 * status is not an exception; it comes back in statusCode. The stored token is put into a posted
 * packet only when the parsed URL points at the configured agency server. The packet builder that
 * works from text lines sends nothing; it returns the JSON text and empties its input lists.
 */
#include "net/RestSender.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>
#include <cctype>
#include <memory>
#include <mutex>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"
#include "net/Session.h"

namespace ApiUtils {

namespace {

// Fallbacks for the settings read in perform: 10 seconds to connect, and 60 seconds for the whole
// exchange, connecting included.
constexpr int defaultConnectTimeoutMs = 10000;
constexpr int defaultRequestTimeoutMs = 60000;

// Both senders call this before they touch a URL or a transfer handle. Threads that arrive
// together wait until the first one has finished the set-up.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// 268,435,456 bytes, used when the setting is absent, not a number or not above zero.
constexpr qint64 defaultReplyMaxBytes = 256ll * 1024 * 1024;
// Loopback is never reached through a proxy.
constexpr const char* loopbackNames = "localhost,127.0.0.1,::1";

// A URL as libcurl reads it; the same handle is posted to, so the token
// decision looks at the very place the packet goes.
struct ParsedUrl {
  // Null when curl has no memory for it; parse then answers false.
  CURLU* handle = curl_url();
  ParsedUrl() = default;
  // Copies are barred because two owners would free the same handle.
  ParsedUrl(const ParsedUrl&) = delete;
  ParsedUrl& operator=(const ParsedUrl&) = delete;
  ~ParsedUrl() {
    if (handle) curl_url_cleanup(handle);
  }
  // A URL without a scheme is accepted: "host:8080/x" is read as http. Should curl guess another
  // scheme from the name, such as ftp from "ftp.host", the protocol list in perform refuses it.
  bool parse(const QByteArray& url) {
    return handle && curl_url_set(handle, CURLUPART_URL, url.constData(), CURLU_GUESS_SCHEME) == CURLUE_OK;
  }
  // curl allocates the text and leaves it to the caller to free, so it is copied first. A part the
  // URL does not have gives an empty array.
  QByteArray part(CURLUPart which, unsigned flags = 0) const {
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, flags) != CURLUE_OK) return QByteArray();
    QByteArray result(text);
    curl_free(text);
    return result;
  }
};

// Scheme, host and port of the URL posted to are those of the configured
// agency server: the token may go there. A path that does not begin with "/"
// (one beginning with "@" names another host) never carries it.
bool isAgencyServer(const ParsedUrl& target, const QString& path, const QString& agencyHost, int agencyPort) {
  // Port and path are joined with nothing between them: port 80 with path "@other/x" makes
  // "host:80@other/x", where the host is "other", and path "5/x" would make port 805. An empty
  // path is fine.
  if (agencyHost.isEmpty() || (!path.isEmpty() && !path.startsWith(QLatin1Char('/')))) return false;
  ParsedUrl agency;
  // Put together in the same form as in postPacket, so curl's scheme guess works alike on both
  // sides.
  if (!agency.parse(QStringLiteral("%1:%2").arg(agencyHost, QString::number(agencyPort)).toUtf8())) return false;
  for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
    // An empty part counts as a mismatch, so two URLs that both lack it do not pass as equal.
    const QByteArray a = target.part(part, CURLU_DEFAULT_PORT);
    if (a.isEmpty() || a.compare(agency.part(part, CURLU_DEFAULT_PORT), Qt::CaseInsensitive) != 0) return false;
  }
  return true;
}

// The loopback names with the user's own no_proxy list.
QByteArray noProxyList() {
  QByteArray own = qgetenv("no_proxy");
  if (own.isEmpty()) own = qgetenv("NO_PROXY");
  own = own.trimmed();
  return own.isEmpty() ? QByteArray(loopbackNames) : QByteArray(loopbackNames) + ',' + own;
}

qint64 replyMaxBytes() {
  bool ok = false;
  // The whole text must be a number: "1000000" is taken, "64MB" falls back to the default. So does
  // 0, which means the limit cannot be switched off.
  const qint64 limit = DeploySettings::instance().text(SettingKey::replyMaxBytes).toLongLong(&ok);
  return ok && limit > 0 ? limit : defaultReplyMaxBytes;
}

// A proxy name that cannot be resolved counts as Resolve, like a host name. Codes not listed, such
// as a connection lost while receiving, become Other. Only Tls makes perform work out a reason
// text.
TRestTransportError::Kind kindOf(CURLcode code) {
  using Kind = TRestTransportError::Kind;
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return Kind::Connect;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return Kind::Resolve;
    case CURLE_OPERATION_TIMEDOUT:
      return Kind::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
      return Kind::Tls;
    default:
      return Kind::Other;
  }
}

// The words must be given in lower case, since only the text is lowered.
bool mentions(const std::string& text, const char* words) {
  const auto lower = [](std::string t) {
    // tolower is undefined for negative values, which a plain char above 127 may be; hence the
    // cast.
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  return lower(text).find(words) != std::string::npos;
}

// Shared by the two curl callbacks and perform during one exchange. tooLarge tells perform that
// onBody itself ended the transfer.
struct Transfer {
  TRestResponse* response = nullptr;
  qint64 maxBytes = defaultReplyMaxBytes;
  bool tooLarge = false;
};

// Counted after gzip is decoded: a reply beyond the limit ends the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  QByteArray& content = transfer->response->content;
  // With a limit of 100 and 90 bytes held, a chunk of 10 is kept and one of 11 ends the transfer.
  // Subtracting from the limit avoids a sum that could overflow.
  if (qint64(bytes) > transfer->maxBytes - content.size()) {
    transfer->tooLarge = true;
    content = QByteArray();
    // Returning fewer bytes than were handed in makes curl stop with a write error.
    return 0;
  }
  content.append(data, qsizetype(bytes));
  return bytes;
}

// curl calls this once for each complete header line. The blank line that closes a header block
// matches neither branch and is passed over.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
  TRestResponse& response = *transfer->response;
  if (line.startsWith("HTTP/")) {
    // A new status line (after an interim "100 Continue"): its headers only.
    response.headers.clear();
    const QList<QByteArray> parts = line.split(' ');
    // The phrase starts after the second space: in "HTTP/1.1 404 Not Found" that is 8 + 3 + 2 =
    // 13, giving "Not Found". A line such as "HTTP/2 200" has no phrase and gives an empty text.
    response.statusText = parts.size() > 2 ? QString::fromLatin1(line.mid(parts[0].size() + parts[1].size() + 2)) : QString();
  } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
    // Only the first colon splits, so a value may hold colons itself, as a URL does.
    const QByteArray name = line.left(colon).trimmed();
    const QByteArray value = line.mid(colon + 1).trimmed();
    // A long reply's bytes go into room made once (a board's answer is tens
    // of megabytes), not into a buffer grown and copied as they come.
    bool number = false;
    const qint64 length = name.compare("Content-Length", Qt::CaseInsensitive) == 0 ? value.toLongLong(&number) : 0;
    // Only a hint: for a gzip reply the length counts the packed bytes, and onBody still does the
    // real counting. A length beyond the limit reserves nothing.
    if (number && length > 0 && length <= transfer->maxBytes) response.content.reserve(qsizetype(length));
    response.headers.append({name, value});
  }
  return bytes;
}

// Frees the header list and the handle on every way out of perform, exceptions included. curl does
// not copy the list, so it has to live as long as the transfer.
struct CurlHandle {
  CURL* handle = curl_easy_init();
  curl_slist* headers = nullptr;
  ~CurlHandle() {
    curl_slist_free_all(headers);
    if (handle) curl_easy_cleanup(handle);
  }
};

std::mutex sendHookLock;
// Built on first use. The caller must hold sendHookLock for as long as it uses the reference.
TMainThreadSendHook& sendHook() {
  static TMainThreadSendHook hook;
  return hook;
}

// Tells the hook, when one is set, of a request sent from the main thread.
void checkSendThread(const QString& what) {
  const QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is no main thread to compare with, so the hook is not
  // called.
  if (!app || QThread::currentThread() != app->thread()) return;
  TMainThreadSendHook hook;
  {
    const std::lock_guard<std::mutex> lock(sendHookLock);
    // Copied under the lock and called after it is released, so a hook that sets another hook does
    // not deadlock.
    hook = sendHook();
  }
  if (hook) hook(what);
}

// What one exchange sends besides the URL.
struct Exchange {
  bool post = true;
  QList<QByteArray> headers;  // "Name: value" lines
  QByteArray body;            // POST only
  QByteArray userAgent;       // none when empty
};

}  // namespace

// Goes from the surest sign to the vaguest: the certificate check's number, then the wording of
// the error, then the curl code. The order of the text tests matters: "certificate has expired"
// holds both "expired" and "certificate", and must meet the expiry test first.
QString func_TlsRefusalReason(int curlCode, long verifyResult, const std::string& errorText) {
  // The certificate check's own results (X509_V_ERR_*).
  switch (verifyResult) {
    case 9:  // not yet valid
      return QStringLiteral("서버 인증서의 유효기간이 아직 시작되지 않았습니다.");
    case 10:  // expired
      return QStringLiteral("서버 인증서의 유효기간이 지났습니다.");
    case 62:  // host name mismatch
      return QStringLiteral("서버 인증서가 접속한 주소의 것이 아닙니다.");
    // The check found nothing wrong or never ran, so the error text has to decide.
    case 0:
      break;
    default:  // no trusted issuer, self-signed, a bad signature, a revoked one
      return QStringLiteral("서버 인증서를 신뢰할 수 없습니다.");
  }
  // TLS libraries word the same failure differently, hence several phrases for one reason.
  if (mentions(errorText, "subject name") || mentions(errorText, "does not match target host") ||
      mentions(errorText, "hostname mismatch"))
    return QStringLiteral("서버 인증서가 접속한 주소의 것이 아닙니다.");
  if (mentions(errorText, "expired")) return QStringLiteral("서버 인증서의 유효기간이 지났습니다.");
  if (mentions(errorText, "protocol version") || mentions(errorText, "unsupported protocol") ||
      mentions(errorText, "wrong version number"))
    return QStringLiteral("서버가 TLS 1.2 이상의 보안 연결을 지원하지 않습니다.");
  // Stands before the "certificate" test, because curl's text for an unreadable CA file can hold
  // that word too.
  if (curlCode == CURLE_SSL_CACERT_BADFILE)
    return QStringLiteral("인증서 파일(ca_file)을 읽을 수 없습니다.");
  if (mentions(errorText, "certificate"))
    return QStringLiteral("서버 인증서를 신뢰할 수 없습니다.");
  return QStringLiteral("서버와 보안 연결(TLS)을 맺지 못했습니다.");
}

namespace {

// One exchange on the transport every request shares: TLS 1.2 or later
// verified, the CA file, time-outs, gzip, no redirects, the proxy rule and
// the reply limit.
void perform(TRestResponse& response, const ParsedUrl& url, const Exchange& what) {
  CurlHandle curl;
  if (!curl.handle) throw TRestTransportError(TRestTransportError::Kind::Other, CURLE_FAILED_INIT, "curl_easy_init failed");
  CURL* h = curl.handle;
  const DeploySettings& settings = DeploySettings::instance();
  const QByteArray caFile = settings.text(SettingKey::caFile).toLocal8Bit();
  char errorText[CURL_ERROR_SIZE] = {0};
  Transfer transfer{&response, replyMaxBytes()};
  const QByteArray noProxy = noProxyList();

  for (const QByteArray& line : what.headers) curl.headers = curl_slist_append(curl.headers, line.constData());
  // An empty "Expect:" removes the header curl adds to larger posts by itself, which would make it
  // wait for an interim "100 Continue" before sending the body.
  if (what.post) curl.headers = curl_slist_append(curl.headers, "Expect:");

  // The handle stays the caller's and must live until the transfer is over.
  curl_easy_setopt(h, CURLOPT_CURLU, url.handle);
#if LIBCURL_VERSION_NUM >= 0x075500
  // This option came with libcurl 7.85.0 (0x075500); older ones take the bit mask below.
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(h, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // Keeps curl from using signals for its time-outs, which does not suit a process with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_NOPROXY, noProxy.constData());
  if (what.post) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // curl keeps this pointer and makes no copy, so the body must stay unchanged until
    // curl_easy_perform returns. The size is given because curl would otherwise measure up to the
    // first zero byte.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, what.body.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(what.body.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.headers);
  if (!what.userAgent.isEmpty()) curl_easy_setopt(h, CURLOPT_USERAGENT, what.userAgent.constData());
  // Also makes curl unpack the reply, so onBody receives plain bytes.
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip");
  // Refuses a reply whose announced length is already too large. One without a length, or one that
  // grows past the limit when unpacked, is caught by onBody.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.maxBytes));
  // A 3xx answer is returned as it stands, with its Location header, so a packet and its token are
  // not carried on to another host.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                   long(settings.integer(SettingKey::connectTimeoutMs, defaultConnectTimeoutMs)));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(settings.integer(SettingKey::requestTimeoutMs, defaultRequestTimeoutMs)));
  // The lowest version accepted, not the only one: TLS 1.3 may still be agreed on.
  curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate names the host connected to.
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Without the setting curl keeps its own default CA certificates.
  if (!caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

  const CURLcode code = curl_easy_perform(h);
  // Must come before the general test below: a transfer ended by onBody reports a plain write
  // error, and only the flag tells the true cause.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.content = QByteArray();
    throw TRestTransportError(TRestTransportError::Kind::Other, int(code),
                              "REST request failed: the reply is larger than " +
                                  std::to_string(transfer.maxBytes) + " bytes (reply_max_bytes)");
  }
  if (code != CURLE_OK) {
    // curl does not fill the buffer for every failure; the zeroed first byte then selects the
    // general text of the code.
    const std::string detail = errorText[0] ? errorText : curl_easy_strerror(code);
    const TRestTransportError::Kind kind = kindOf(code);
    // Stays empty for every kind but Tls.
    QString reason;
    if (kind == TRestTransportError::Kind::Tls) {
      long verifyResult = 0;
      curl_easy_getinfo(h, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
      // No CA file to trust with: the certificate check can only refuse.
      reason = !caFile.isEmpty() && !QFileInfo(QString::fromLocal8Bit(caFile)).isReadable()
                   ? func_TlsRefusalReason(CURLE_SSL_CACERT_BADFILE, 0, detail)
                   : func_TlsRefusalReason(int(code), verifyResult, detail);
    }
    throw TRestTransportError(kind, int(code), "REST request failed: " + detail, reason);
  }
  // Reached with any HTTP status, 404 and 500 included; judging it is left to the caller.
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  response.statusCode = int(status);
}

void post(TRestResponse& response, const ParsedUrl& url, const QByteArray& packet) {
  Exchange what;
  what.headers = {"Content-Type: application/json", "Accept: application/json", "Accept-Charset: utf-8"};
  what.body = packet;
  what.userAgent = QByteArray("tarsel_manage/") + Constants::appVersion;
  perform(response, url, what);
}

// The packet of proc_RestPost; a `codeLast` is added as "serviceCode" after
// the sender's members.
void postPacket(TRestResponse& response, JsonObject&& header, const QString& codeLast, JsonValue&& body,
                const QString& host, int port, const QString& path) {
  // Host, port and token all come from this one snapshot, so a settings change during the call
  // cannot pair one server with another's token.
  const auto setting = localSetting.snapshot();
  // Host and port fall back separately: a given host with port 0 is posted to on the configured
  // port.
  const QString target = host.isEmpty() ? setting->deliveryHttpUrl : host;
  const int targetPort = port != 0 ? port : setting->deliveryHttpPort;
  // One arg() call: a "%" in the host or path is never taken for a marker.
  const QString url = QStringLiteral("%1:%2%3").arg(target, QString::number(targetPort), path);
  initCurlOnce();
  ParsedUrl parsed;
  // Checked before the response is cleared, so a bad URL leaves the response as it was.
  if (!parsed.parse(url.toUtf8()))
    throw TRestTransportError(TRestTransportError::Kind::Other, CURLE_URL_MALFORMAT, "REST request failed: bad URL");
  const bool agencyServer = isAgencyServer(parsed, path, setting->deliveryHttpUrl, setting->deliveryHttpPort);

  // Without an object the adders below would silently add nothing.
  if (!header) header = JsonObject::create();
  jAddString(header, "version", QString::fromLatin1(Constants::appVersion));
  // The member is present either way; another server gets it as an empty text.
  jAddString(header, "token", agencyServer ? setting->token : QString());
  jAddString(header, "traceNo", func_GetTraceNo());
  if (!codeLast.isEmpty()) jAddString(header, "serviceCode", codeLast);
  // Read back from the header rather than from codeLast, since callers of proc_RestPost give the
  // code among their own members.
  const QString what = jValueToString(header, "serviceCode");

  JsonObject packet = JsonObject::create();
  jAddObject(packet, "header", std::move(header));
  // The packet always gets a body: no value becomes {}, while a JSON null counts as a value and
  // goes out as null.
  if (body)
    jAddValue(packet, "body", std::move(body));
  else
    jAddObject(packet, "body", JsonObject::create());

  // Cleared before sending, so a failed transfer does not leave an earlier reply in a response
  // that is used again.
  response.clear();
  checkSendThread(what);
  post(response, parsed, packet.toJson());
}

}  // namespace

// ---------------------------------------------------------------------------
// Response

QByteArray TRestResponse::header(const QByteArray& name) const {
  // The first match wins. For a name sent several times, such as Set-Cookie, walk through headers
  // instead.
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return QByteArray();
}

QString TRestResponse::contentType() const { return QString::fromLatin1(header("Content-Type")); }

QString TRestResponse::contentText() const {
  const QString type = contentType();
  const qsizetype at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
  if (at >= 0) {
    // The 8 skips "charset=": from 'text/html; charset="euc-kr"; x=1' this takes the part up to
    // the semicolon and, with the quotes removed below, leaves euc-kr.
    QString charset = type.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
    charset.remove(QLatin1Char('"'));
    QStringDecoder decoder(charset.toLatin1().constData());
    // A charset the decoder does not know falls through to UTF-8.
    if (decoder.isValid()) return decoder.decode(content);
  }
  return QString::fromUtf8(content);
}

JsonValue TRestResponse::jsonValue() const {
  const QString type = contentType();
  const qsizetype at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
  // No charset counts as UTF-8, and such content goes to the parser as bytes without a detour
  // through QString. A quoted "utf-8" does not match here and takes the decoding way, with the
  // same result.
  const bool utf8 = at < 0 || type.mid(at + 8).trimmed().startsWith(QLatin1String("utf-8"), Qt::CaseInsensitive) ||
                    type.mid(at + 8).trimmed().startsWith(QLatin1String("utf8"), Qt::CaseInsensitive);
  return utf8 ? jParse(content) : jParse(contentText());
}

void TRestResponse::clear() { *this = TRestResponse(); }

// ---------------------------------------------------------------------------
// Sender and envelope

void proc_SetMainThreadSendHook(TMainThreadSendHook hook) {
  // A send that has already copied the old hook may still call it after this returns.
  const std::lock_guard<std::mutex> lock(sendHookLock);
  sendHook() = std::move(hook);
}

void proc_RestPost(TRestResponse& response, JsonObject&& header, JsonValue&& body, const QString& host, int port,
                   const QString& path) {
  postPacket(response, std::move(header), QString(), std::move(body), host, port, path);
}

void proc_RestPostCodeLast(TRestResponse& response, const QString& serviceCode, JsonValue&& body) {
  // The empty host, port 0 and empty path select the configured server. Starting from an empty
  // header puts serviceCode behind version, token and traceNo.
  postPacket(response, JsonObject::create(), serviceCode, std::move(body), QString(), 0, QString());
}

void proc_WebRequest(TRestResponse& response, const TWebRequest& request) {
  initCurlOnce();
  ParsedUrl parsed;
  if (!parsed.parse(request.url))
    throw TRestTransportError(TRestTransportError::Kind::Other, CURLE_URL_MALFORMAT, "web request failed: bad URL");
  Exchange what;
  // Compared exactly: any other method, "post" in small letters included, goes out as a GET
  // without the body.
  what.post = request.method == "POST";
  // Sent as given; neither a token nor a packet header is added on this way.
  what.headers = request.headers;
  what.body = request.body;
  what.userAgent = request.userAgent;
  response.clear();
  checkSendThread(QString::fromUtf8(request.url));
  perform(response, parsed, what);
}


QString func_GetTraceNo() { return func_DateTimeMsText(QString(), Clock::now()); }

QString func_GetSaleNo() { return func_DateTimeText(QString(), Clock::now()); }

void proc_GetHeader(const JsonObject& header, THeader& target) {
  // Anything but an object leaves target as it was.
  if (!header.isObject()) return;
  // The fields are filled one by one, so after an exception those already read stay set and the
  // call returns normally. An absent member overwrites its field with an empty text.
  try {
    target.token = jValueToString(header, "token");
    target.traceNo = jValueToString(header, "traceNo");
    target.serviceCode = jValueToString(header, "serviceCode");
    target.partnerCode = jValueToString(header, "partnerCode");
    target.brandCode = jValueToString(header, "brandCode");
    target.resultCode = jValueToString(header, "resultCode");
    target.resultMessage = jValueToString(header, "resultMessage");
    target.resultParams = jValueToString(header, "resultParams");
    target.errorMessage = jValueToString(header, "errorMessage");
  } catch (...) {
  }
}

QString func_GetPingPacket() {
  // Named lists are needed because func_GetPacketText takes them by reference and empties them.
  QStringList headerLines{QStringLiteral("serviceCode=PING_REQUEST")};
  QStringList bodyLines;
  return func_GetPacketText(headerLines, bodyLines);
}

QString func_GetPacketText(QStringList& headerLines, QStringList& bodyLines) {
  QString text;
  try {
    // Without a first header line that has text the result is empty, whatever the body lines hold.
    if (!headerLines.isEmpty() && !headerLines.first().isEmpty()) {
      JsonObject header = JsonObject::create();
      for (const QString& line : std::as_const(headerLines)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only the first "=" splits: "a=b=c" gives the name a and the value "b=c". A line without
        // "=", or with nothing before it, is skipped.
        if (equals > 0) jAddString(header, line.left(equals), line.mid(equals + 1));
      }
      jAddString(header, "version", QString::fromLatin1(Constants::appVersion));
      jAddString(header, "traceNo", func_GetTraceNo());
      jAddString(header, "token", localSetting->token);

      JsonObject body = JsonObject::create();
      for (const QString& line : std::as_const(bodyLines)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) continue;
        const QString name = line.left(equals);
        const QString field = line.mid(equals + 1);
        // What follows the "=" of a body line is a kind and a value, parted by tokenBar: B for a
        // boolean, N for a number, A for a list of strings.
        const QString kind = func_GetToken(field, 0, tokenBar);
        const QString value = func_GetToken(field, 1, tokenBar);
        // Tested before the check for an empty value, so a B line without a value goes out as
        // true; only "N" gives false.
        if (kind == QLatin1String("B")) {
          jAddBoolean(body, name, value != QLatin1String("N"));
        } else if (value.isEmpty()) {
          // For the other kinds an empty value leaves the member out, rather than sending "" or 0.
          continue;
        } else if (kind == QLatin1String("N")) {
          jAddInteger(body, name, func_TextToInt64(value));
        } else if (kind == QLatin1String("A")) {
          jAddStringArray(body, name, CommonUtils::readCommaText(value));
        } else {
          // Any other kind, an unknown one included, is sent as a string.
          jAddString(body, name, value);
        }
      }

      JsonObject packet = JsonObject::create();
      jAddObject(packet, "header", std::move(header));
      jAddObject(packet, "body", std::move(body));
      text = packet.toJsonText();
    }
  } catch (...) {
    // No exception leaves this routine; the caller learns of a failure by the empty text.
    text.clear();
  }
  // Emptied on every outcome, so the caller must fill both lists anew for the next packet.
  headerLines.clear();
  bodyLines.clear();
  return text;
}

}  // namespace ApiUtils
