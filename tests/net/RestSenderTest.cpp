// The REST sender against the stand-in server: the packet as it arrives,
// where it goes, what comes back, and how a missing reply is raised.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTcpServer>
#include <atomic>
#include <thread>
#include <vector>

#include "core/DeploySettings.h"
#include "net/RestSender.h"
#include "net/Session.h"
#include "support/TempProgramFolder.h"
#include "tools/standin/StandIn.h"

using namespace ApiUtils;
using standin::Answer;
using standin::Body;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

class RestSender : public ::testing::Test {
 protected:
  void SetUp() override {
    Session::clear();
    server.start();
    DeploySettings::instance().set(SettingKey::caFile, q(server.caFilePath()));
    useProfile(q(server.restHttpsUrl().substr(0, server.restHttpsUrl().rfind(':'))), server.restHttpsPort());
  }
  void TearDown() override {
    server.stop();
    Session::clear();
  }

  static void useProfile(const QString& url, int port, const QString& token = QString()) {
    localSetting.edit([&](TLocalSettingDto& s) {
      s.deliveryHttpUrl = url;
      s.deliveryHttpPort = port;
      s.token = token;
    });
  }

  static JsonObject header(const char* serviceCode) {
    JsonObject h = JsonObject::create();
    jAddString(h, "serviceCode", QString::fromLatin1(serviceCode));
    return h;
  }

  static TRestResponse post(const char* serviceCode, JsonObject body = JsonObject::create(),
                            const QString& host = QString(), int port = 0, const QString& path = QString()) {
    TRestResponse response;
    proc_RestPost(response, header(serviceCode), std::move(body), host, port, path);
    return response;
  }

  TempProgramFolder folder;
  standin::StandIn server;
};

}  // namespace

TEST_F(RestSender, PacketArrivesCompactWithHeaderBeforeBodyAndTheAddedHeaderMembersInOrder) {
  server.script("STAFF_INFO_REQUEST", Answer::ok(Body::object(R"({"no":7,"name":"김기사"})")));
  JsonObject body = JsonObject::create();
  jAddInteger(body, "no", 7);
  jAddString(body, "memo", QStringLiteral("배달 메모"));
  const TRestResponse response = post("STAFF_INFO_REQUEST", std::move(body));

  const auto received = server.received("STAFF_INFO_REQUEST");
  ASSERT_EQ(received.size(), 1u);
  const auto& packet = received[0];
  EXPECT_EQ(packet.listener, standin::Listener::RestHttps);
  EXPECT_EQ(packet.method, "POST");
  EXPECT_EQ(packet.path, "/");
  EXPECT_EQ(packet.httpHeader("Content-Type"), "application/json");
  EXPECT_EQ(packet.packet.keys(), (std::vector<std::string>{"header", "body"}));
  EXPECT_EQ(packet.header().keys(), (std::vector<std::string>{"serviceCode", "version", "token", "traceNo"}));
  EXPECT_EQ(packet.header()["version"].asString(), "1.0.0");
  EXPECT_TRUE(packet.header()["token"].isString());
  EXPECT_EQ(packet.header()["token"].asString(), "") << "no token before login";
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{17}$")).match(q(packet.header()["traceNo"].asString())).hasMatch());
  const std::string traceNo = packet.header()["traceNo"].asString();
  EXPECT_EQ(packet.raw, R"({"header":{"serviceCode":"STAFF_INFO_REQUEST","version":"1.0.0","token":"","traceNo":")" +
                            traceNo + R"("},"body":{"no":7,"memo":"배달 메모"}})");

  EXPECT_EQ(response.statusCode, 200);
  const JsonObject reply = response.jsonValue().toObject();
  ASSERT_TRUE(reply.isObject()) << response.contentText().toStdString();
  THeader replyHeader;
  proc_GetHeader(jValueToObject(reply, "header"), replyHeader);
  EXPECT_EQ(replyHeader.resultCode, "0000");
  EXPECT_EQ(replyHeader.serviceCode, "STAFF_INFO_RESPONSE");
  EXPECT_EQ(jValueToString(jValueToObject(reply, "body"), "name"), QStringLiteral("김기사"));
}

TEST_F(RestSender, TokenGoesOnlyToTheConfiguredServer) {
  const QString agency = q(server.restHttpsUrl().substr(0, server.restHttpsUrl().rfind(':')));
  useProfile(agency, server.restHttpsPort(), QStringLiteral("session-1"));
  server.answerAlways("COMPANY_INFO_REQUEST", Answer::ok());
  post("COMPANY_INFO_REQUEST");
  post("COMPANY_INFO_REQUEST", JsonObject::create(), agency, server.restHttpsPort());
  // The web server is another address: the notice request goes there without the token.
  server.answerAlways("NOTICE_SEARCH_REQUEST", Answer::ok());
  const QString web = q(server.webUrl().substr(0, server.webUrl().rfind(':')));
  post("NOTICE_SEARCH_REQUEST", JsonObject::create(), web, server.webPort(), QString::fromLatin1(Constants::noticePath));

  const auto agencyPackets = server.received("COMPANY_INFO_REQUEST");
  ASSERT_EQ(agencyPackets.size(), 2u);
  for (const auto& p : agencyPackets) EXPECT_EQ(p.header()["token"].asString(), "session-1");
  const auto notice = server.received("NOTICE_SEARCH_REQUEST");
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(notice[0].listener, standin::Listener::Web);
  EXPECT_EQ(notice[0].path, Constants::noticePath) << "the path follows the port directly";
  EXPECT_EQ(notice[0].header().keys(), (std::vector<std::string>{"serviceCode", "version", "token", "traceNo"}));
  EXPECT_EQ(notice[0].header()["token"].asString(), "");
}

TEST_F(RestSender, PlainHttpProfilePostsToTheHttpPort) {
  useProfile(q(server.restHttpUrl().substr(0, server.restHttpUrl().rfind(':'))), server.restHttpPort(), QStringLiteral("t"));
  server.script("STAFF_REFRESH_REQUEST", Answer::ok().withToken("t2"));
  const TRestResponse response = post("STAFF_REFRESH_REQUEST");
  ASSERT_EQ(server.receivedOn(standin::Listener::RestHttp).size(), 1u);
  EXPECT_EQ(server.receivedOn(standin::Listener::RestHttp)[0].header()["token"].asString(), "t");
  THeader h;
  proc_GetHeader(jValueToObject(response.jsonValue().toObject(), "header"), h);
  EXPECT_EQ(h.token, "t2");
}

TEST_F(RestSender, GzipReplyIsDecoded) {
  server.script("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":1,"list":[{"no":5}]})")).gzipped());
  const TRestResponse response = post("ORDER_SEARCH_REQUEST");
  EXPECT_NE(server.received("ORDER_SEARCH_REQUEST").at(0).httpHeader("Accept-Encoding").find("gzip"), std::string::npos);
  const JsonObject body = jValueToObject(response.jsonValue().toObject(), "body");
  EXPECT_EQ(jValueToInteger(body, "total"), 1);
  EXPECT_EQ(jValueToInteger(jValueToArray(body, "list").objectAt(0), "no"), 5);
}

TEST_F(RestSender, HttpErrorStatusAndNonJsonReplyAreRepliesNotFailures) {
  server.script("ORDER_PRICE_REQUEST", Answer::rawText("<html>gateway</html>", 502, "text/html"));
  const TRestResponse response = post("ORDER_PRICE_REQUEST");
  EXPECT_EQ(response.statusCode, 502);
  EXPECT_EQ(response.content, QByteArray("<html>gateway</html>"));
  EXPECT_FALSE(response.jsonValue());
}

TEST_F(RestSender, MissingRepliesRaiseATransportError) {
  // A port nobody listens on.
  int closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    closedPort = probe.serverPort();
  }
  const QString https = q(server.restHttpsUrl().substr(0, server.restHttpsUrl().rfind(':')));
  server.answerAlways("SLOW_REQUEST", Answer::ok().withDelay(std::chrono::milliseconds(3000)));
  server.answerAlways("DROP_REQUEST", Answer::dropConnection());
  server.answerAlways("TLS_REQUEST", Answer::ok());

  const struct {
    const char* what;
    const char* code;
    std::function<void()> prepare;
    TRestTransportError::Kind kind;
  } cases[] = {
      {"refused connection", "TLS_REQUEST", [&] { useProfile(https, closedPort); }, TRestTransportError::Kind::Connect},
      {"time-out", "SLOW_REQUEST",
       [] { DeploySettings::instance().set(SettingKey::requestTimeoutMs, QStringLiteral("300")); },
       TRestTransportError::Kind::Timeout},
      {"dropped connection", "DROP_REQUEST", [] {}, TRestTransportError::Kind::Other},
      {"certificate of an unknown CA", "TLS_REQUEST",
       [&] { DeploySettings::instance().set(SettingKey::caFile, q(server.otherCaFilePath())); },
       TRestTransportError::Kind::Tls},
      {"CA file missing", "TLS_REQUEST",
       [&] { DeploySettings::instance().set(SettingKey::caFile, folder.file(QStringLiteral("none.pem"))); },
       TRestTransportError::Kind::Tls},
  };
  for (const auto& c : cases) {
    useProfile(https, server.restHttpsPort());
    DeploySettings::instance().set(SettingKey::caFile, q(server.caFilePath()));
    // Only the time-out case has a short limit: a handshake on a loaded
    // machine must not turn the other failures into time-outs.
    DeploySettings::instance().set(SettingKey::requestTimeoutMs, QStringLiteral("30000"));
    c.prepare();
    TRestResponse response;
    response.statusCode = 7;
    try {
      proc_RestPost(response, header(c.code), JsonObject::create());
      ADD_FAILURE() << c.what << ": no error raised";
    } catch (const TRestTransportError& e) {
      EXPECT_EQ(int(e.kind()), int(c.kind)) << c.what << ": " << e.what();
      EXPECT_EQ(response.statusCode, 0) << c.what;
      EXPECT_EQ(e.reason().isEmpty(), c.kind != TRestTransportError::Kind::Tls) << c.what;
    }
  }
  EXPECT_EQ(server.received("TLS_REQUEST").size(), 0u) << "nothing passes a failed certificate check";
}

// A refused secure connection in words, from what the transfer and the
// certificate check said (the texts as curl with OpenSSL gives them).
TEST(RestSenderTls, ARefusalIsSaidInWords) {
  const struct {
    int curlCode;
    long verifyResult;
    const char* errorText;
    const char* reason;
  } cases[] = {
      {60, 20, "SSL certificate problem: unable to get local issuer certificate", "서버 인증서를 신뢰할 수 없습니다."},
      {60, 18, "SSL certificate problem: self-signed certificate", "서버 인증서를 신뢰할 수 없습니다."},
      {60, 10, "SSL certificate problem: certificate has expired", "서버 인증서의 유효기간이 지났습니다."},
      {60, 9, "SSL certificate problem: certificate is not yet valid",
       "서버 인증서의 유효기간이 아직 시작되지 않았습니다."},
      {60, 0, "SSL: no alternative certificate subject name matches target host name 'agency.example'",
       "서버 인증서가 접속한 주소의 것이 아닙니다."},
      {35, 0, "error:0A00042E:SSL routines::tlsv1 alert protocol version",
       "서버가 TLS 1.2 이상의 보안 연결을 지원하지 않습니다."},
      {35, 0, "error:0A000102:SSL routines::unsupported protocol",
       "서버가 TLS 1.2 이상의 보안 연결을 지원하지 않습니다."},
      {77, 0, "error setting certificate file: /no/ca.pem", "인증서 파일(ca_file)을 읽을 수 없습니다."},
      {35, 0, "OpenSSL SSL_connect: Connection reset by peer", "서버와 보안 연결(TLS)을 맺지 못했습니다."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(func_TlsRefusalReason(c.curlCode, c.verifyResult, c.errorText), QString::fromUtf8(c.reason))
        << c.errorText;
}

TEST_F(RestSender, ThreadsPostAtTheSameTime) {
  server.handle("STAFF_SEARCH_REQUEST", [](const standin::ReceivedPacket& request) {
    return Answer::ok(Body::object("{\"page\":" + request.body()["page"].toJson() + "}"))
        .withDelay(std::chrono::milliseconds(20));
  });
  constexpr int threads = 4;
  constexpr int each = 5;
  std::atomic<int> answered{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < each; ++i) {
        JsonObject body = JsonObject::create();
        jAddInteger(body, "page", t * 100 + i);
        try {
          const TRestResponse response = post("STAFF_SEARCH_REQUEST", std::move(body));
          const JsonObject reply = response.jsonValue().toObject();
          if (jValueToInteger(jValueToObject(reply, "body"), "page") == t * 100 + i) ++answered;
        } catch (...) {
        }
      }
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(answered.load(), threads * each);
  EXPECT_EQ(server.receivedCount("STAFF_SEARCH_REQUEST"), size_t(threads * each));
}

TEST_F(RestSender, TokenDecisionLooksAtTheSchemeHostAndPortPostedTo) {
  const QString agency = q(server.restHttpUrl().substr(0, server.restHttpUrl().rfind(':')));
  useProfile(agency, server.restHttpPort(), QStringLiteral("session-1"));
  server.answerAlways("NOTICE_SEARCH_REQUEST", Answer::ok());
  const QString notice = QString::fromLatin1(Constants::noticePath);
  const struct {
    const char* what;
    QString host;
    int port;
    QString path;
  } cases[] = {
      // The web listener shares the agency server's host, on another port.
      {"web listener on the agency host", agency, server.webPort(), notice},
      // "http://host:port@host:webPort/...": the part before "@" is a user name.
      {"path beginning with @", QString(), 0,
       QStringLiteral("@%1:%2%3").arg(q(server.host())).arg(server.webPort()).arg(notice)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.clearReceived();
    const TRestResponse response = post("NOTICE_SEARCH_REQUEST", JsonObject::create(), c.host, c.port, c.path);
    EXPECT_EQ(response.statusCode, 200);
    const auto received = server.received("NOTICE_SEARCH_REQUEST");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].listener, standin::Listener::Web);
    EXPECT_EQ(received[0].header()["token"].asString(), "");
  }
  // The agency server itself, named by its own host and port, still gets it.
  server.answerAlways("COMPANY_INFO_REQUEST", Answer::ok());
  post("COMPANY_INFO_REQUEST", JsonObject::create(), agency, server.restHttpPort(), QStringLiteral("/"));
  ASSERT_EQ(server.received("COMPANY_INFO_REQUEST").size(), 1u);
  EXPECT_EQ(server.received("COMPANY_INFO_REQUEST")[0].header()["token"].asString(), "session-1");
}

TEST_F(RestSender, UsersNoProxyNamesAreKeptBesideTheLoopbackNames) {
  // A proxy that does not exist: only a host on no_proxy can be reached.
  int deadPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    deadPort = probe.serverPort();
  }
  standin::Options options;
  options.host = "127.0.0.2";
  standin::StandIn other(options);
  other.start();
  other.answerAlways("COMPANY_INFO_REQUEST", Answer::ok());
  const QByteArray savedProxy = qgetenv("http_proxy");
  const QByteArray savedNoProxy = qgetenv("no_proxy");
  const QByteArray savedUpperNoProxy = qgetenv("NO_PROXY");
  qputenv("http_proxy", QByteArray("http://127.0.0.1:") + QByteArray::number(deadPort));
  qunsetenv("NO_PROXY");
  qputenv("no_proxy", "127.0.0.2");
  const QString host = q(other.restHttpUrl().substr(0, other.restHttpUrl().rfind(':')));
  TRestResponse response;
  EXPECT_NO_THROW(response = post("COMPANY_INFO_REQUEST", JsonObject::create(), host, other.restHttpPort()));
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(other.receivedCount("COMPANY_INFO_REQUEST"), 1u);
  auto restore = [](const char* name, const QByteArray& value) {
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
  };
  restore("http_proxy", savedProxy);
  restore("no_proxy", savedNoProxy);
  restore("NO_PROXY", savedUpperNoProxy);
}

TEST_F(RestSender, ReplyLargerThanTheLimitAfterGzipIsATransportFailure) {
  DeploySettings::instance().set(SettingKey::replyMaxBytes, QString::number(1 << 20));
  // 64 MiB of blanks travel as about 64 KB of gzip.
  server.script("ORDER_SEARCH_REQUEST", Answer::rawText(std::string(64u << 20, ' '), 200, "application/json").gzipped());
  server.script("ORDER_SEARCH_REQUEST", Answer::rawText(std::string(1u << 19, ' '), 200, "application/json").gzipped());
  TRestResponse response;
  try {
    proc_RestPost(response, header("ORDER_SEARCH_REQUEST"), JsonObject::create());
    ADD_FAILURE() << "no error raised";
  } catch (const TRestTransportError& e) {
    EXPECT_EQ(int(e.kind()), int(TRestTransportError::Kind::Other));
    EXPECT_NE(std::string(e.what()).find("reply_max_bytes"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(response.content.isEmpty());
  EXPECT_EQ(response.statusCode, 0);
  // A reply within the limit is read whole.
  response = post("ORDER_SEARCH_REQUEST");
  EXPECT_EQ(response.content.size(), 1 << 19);
}

// The send check sees a packet posted from the main thread, by its
// serviceCode, and an outside request by its URL; a packet posted from a
// worker passes it by. Without a hook nothing is checked.
TEST_F(RestSender, TheSendCheckSeesWhatIsSentFromTheMainThreadOnly) {
  QStringList seen;
  proc_SetMainThreadSendHook([&](const QString& what) { seen << what; });
  post("COMPANY_INFO_REQUEST");
  TRestResponse outside;
  proc_WebRequest(outside, {QByteArray(server.restHttpsUrl().c_str()) + "/geo?query=1", "GET", {}, {}, {}});
  std::thread worker([] { post("ORDER_SEARCH_REQUEST"); });
  worker.join();
  proc_SetMainThreadSendHook({});
  post("STAFF_INFO_REQUEST");
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], QStringLiteral("COMPANY_INFO_REQUEST"));
  EXPECT_TRUE(seen[1].endsWith(QStringLiteral("/geo?query=1"))) << seen[1].toStdString();
  EXPECT_EQ(server.receivedCount("ORDER_SEARCH_REQUEST"), 1u);
  EXPECT_EQ(server.receivedCount("STAFF_INFO_REQUEST"), 1u);
}
