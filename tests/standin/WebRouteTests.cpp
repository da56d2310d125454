// Web routes of the stand-in: outside web services and release files served
// by method and path on the plain and the HTTPS web listener.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "standin/TestClients.h"
#include "support/TestFiles.h"
#include "tools/standin/StandIn.h"

using namespace standin;
using namespace standin_test;

namespace {

// googletest builds a new fixture object for each test, so each has its own started server, and
// routes or recorded requests do not carry over into another test's counts. The helpers block
// until the transfer ends, so a test's requests run one after another.
class WebRouteTest : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }

  // Hands over the CA file for plain URLs as well, where curl has no use for it. The empty default
  // for headers replaces HttpCall's JSON content type, which a GET without a body does not need.
  HttpResult get(const std::string& url, long timeoutMs = 5000, std::vector<std::string> headers = {}) {
    HttpCall call;
    call.url = url;
    call.method = "GET";
    call.caFile = server.caFilePath();
    call.timeoutMs = timeoutMs;
    call.headers = std::move(headers);
    return request(call);
  }

  HttpResult postTo(const std::string& url, const std::string& body, const std::string& contentType) {
    HttpCall call;
    call.url = url;
    call.body = body;
    call.caFile = server.caFilePath();
    call.headers = {"Content-Type: " + contentType};
    return request(call);
  }

  StandIn server;
};

TEST_F(WebRouteTest, RoutesAnswerByMethodAndPathOnBothWebListenersAndRecordTheRequest) {
  // Routes are added while the server is already running, and name no listener: the same one must
  // answer over HTTP and HTTPS.
  server.route("GET", "/map-geocode/v2/geocode", WebAnswer::json(R"({"addresses":[]})"));
  server.route("POST", "/wqAction.do", WebAnswer::text("<map><trtCntn>x</trtCntn></map>", "text/xml;charset=UTF-8"));

  // The query carries both ways of encoding that the checks below tell apart: a bare + for a
  // space, and %2B for a real plus sign.
  const HttpResult plain =
      get(server.webUrl() + "/map-geocode/v2/geocode?query=%EC%84%9C%EC%9A%B8+%EC%A4%91%EA%B5%AC&x=1%2B2%3D",
          5000, {"X-NCP-APIGW-API-KEY-ID: key-id"});
  const HttpResult secure = get(server.webHttpsUrl() + "/map-geocode/v2/geocode");
  const HttpResult xml = postTo(server.webHttpsUrl() + "/wqAction.do?actionId=A&realScreenId=",
                                "<map id=\"A\"><mobYn>N</mobYn></map>", "text/xml");

  ASSERT_EQ(plain.code, CURLE_OK);
  EXPECT_EQ(plain.status, 200);
  EXPECT_EQ(plain.body, R"({"addresses":[]})");
  EXPECT_EQ(plain.header("Content-Type"), "application/json;charset=UTF-8");
  ASSERT_EQ(secure.code, CURLE_OK);
  EXPECT_EQ(secure.body, R"({"addresses":[]})");
  EXPECT_EQ(xml.body, "<map><trtCntn>x</trtCntn></map>");
  EXPECT_EQ(xml.header("Content-Type"), "text/xml;charset=UTF-8");

  const auto geocode = server.receivedWeb("/map-geocode/v2/geocode");
  // Stops the test here if a record is missing, because the lines below index [0] and [1].
  ASSERT_EQ(geocode.size(), 2u);
  EXPECT_EQ(geocode[0].listener, Listener::Web);
  EXPECT_EQ(geocode[1].listener, Listener::WebHttps);
  EXPECT_EQ(geocode[0].method, "GET");
  // The raw query is kept as sent, while queryValue decodes: 1%2B2%3D becomes "1+2=", and the +
  // between the two Korean words becomes a space.
  EXPECT_EQ(geocode[0].query, "query=%EC%84%9C%EC%9A%B8+%EC%A4%91%EA%B5%AC&x=1%2B2%3D");
  EXPECT_EQ(geocode[0].queryValue("query"), "서울 중구");
  EXPECT_EQ(geocode[0].queryValue("x"), "1+2=");
  EXPECT_FALSE(geocode[0].hasQueryItem("y"));
  // Asked for in lower case though sent in upper case: the lookup must ignore case.
  EXPECT_EQ(geocode[0].httpHeader("x-ncp-apigw-api-key-id"), "key-id");
  EXPECT_EQ(geocode[0].answerStatus, 200);
  EXPECT_EQ(geocode[1].query, "");

  const auto posted = server.receivedWeb("/wqAction.do").at(0);
  EXPECT_EQ(posted.method, "POST");
  EXPECT_EQ(posted.raw, "<map id=\"A\"><mobYn>N</mobYn></map>");
  EXPECT_EQ(posted.query, "actionId=A&realScreenId=");
  // An item with an empty value still counts as present, unlike the absent "y" above.
  EXPECT_TRUE(posted.hasQueryItem("realScreenId"));
  EXPECT_EQ(posted.httpHeader("Content-Type"), "text/xml");
}

TEST_F(WebRouteTest, UnroutedRequestsAreRefusedAndTheNoticePathKeepsItsPackets) {
  server.route("GET", "/release/version.json", WebAnswer::json("{}"));
  server.answerAlways("NOTICE_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  struct Case {
    std::string url;
    std::string method;
    long status;
  };
  // A known path with the wrong method gives 405, an unknown path 404. The notice path takes
  // packets by POST on both web listeners, and the last case shows that a web route is not served
  // on the REST listener.
  const std::vector<Case> cases = {
      {server.webUrl() + "/release/version.json", "POST", 405},
      {server.webHttpsUrl() + "/release/other.json", "GET", 404},
      {server.webUrl() + Constants::noticePath, "GET", 405},
      {server.webUrl() + Constants::noticePath, "POST", 200},
      {server.webHttpsUrl() + Constants::noticePath, "POST", 200},
      {server.restHttpUrl() + "/release/version.json", "GET", 405},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.url);
    HttpCall call;
    call.url = c.url;
    call.method = c.method;
    call.caFile = server.caFilePath();
    if (c.method == "POST") call.body = requestPacket("NOTICE_SEARCH_REQUEST");
    EXPECT_EQ(request(call).status, c.status);
  }
  // The three POST cases each carry this packet, the one to version.json included. Adding a POST
  // case changes this number.
  EXPECT_EQ(server.receivedCount("NOTICE_SEARCH_REQUEST"), 3u);  // recorded also where refused
  // Six requests less the one sent to the REST listener.
  EXPECT_EQ(server.receivedWeb().size(), 5u);
}

TEST_F(WebRouteTest, QueuedAnswersComeFirstAndHandlersAnswerFromTheRequest) {
  // The handler runs for each request that no queued answer takes. What it throws becomes a 500
  // with the exception's text in the body.
  server.route("GET", "/echo", [](const ReceivedPacket& q) {
    if (q.queryValue("fail") == "1") throw std::runtime_error("asked to fail");
    return WebAnswer::json(R"({"query":")" + q.queryValue("query") + R"("})");
  });
  // Queued after the standing route, yet used first and only once: the first request gets 201, the
  // second reaches the handler.
  server.routeOnce("GET", "/echo", WebAnswer::text("first", "text/plain", 201));

  const HttpResult first = get(server.webUrl() + "/echo?query=a");
  const HttpResult second = get(server.webUrl() + "/echo?query=b");
  const HttpResult failing = get(server.webUrl() + "/echo?fail=1");

  EXPECT_EQ(first.status, 201);
  EXPECT_EQ(first.body, "first");
  EXPECT_EQ(second.body, R"({"query":"b"})");
  EXPECT_EQ(failing.status, 500);
  EXPECT_NE(failing.body.find("asked to fail"), std::string::npos);

  server.clearRoutes();
  EXPECT_EQ(get(server.webUrl() + "/echo").status, 404);
}

TEST_F(WebRouteTest, FaultsArriveAsScriptedAndTheNextRequestIsServed) {
  // A status of 0 means that no status is checked, as no response headers are expected before the
  // failure.
  struct Case {
    const char* name;
    WebAnswer answer;
    long clientTimeoutMs;
    CURLcode code;
    long status;
  };
  const std::string body = R"({"route":{"traoptimal":[{"summary":{"distance":1234}}]}})";
  // The cut answer still yields status 200, because the headers arrive and the body then stops
  // short of its announced length. The delay of 10 s is far beyond the client's 1 s, so that case
  // ends in the client's time-out.
  const std::vector<Case> cases = {
      {"not found", WebAnswer::notFound(), 5000, CURLE_OK, 404},
      {"server error", WebAnswer::serverError(), 5000, CURLE_OK, 500},
      {"cut short", WebAnswer::json(body).cutShort(10), 5000, CURLE_PARTIAL_FILE, 200},
      {"slower than the time-out", WebAnswer::json(body).withDelay(10000ms), 1000, CURLE_OPERATION_TIMEDOUT, 0},
      {"closed connection", WebAnswer::dropConnection(), 5000, CURLE_GOT_NOTHING, 0},
  };
  server.route("GET", "/route", WebAnswer::json(body));
  for (const std::string& base : {server.webUrl(), server.webHttpsUrl()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(base + " " + c.name);
      // The fault is queued in front of the standing route, so it hits just the next request; the
      // one after it gets the normal body again.
      server.routeOnce("GET", "/route", c.answer);
      const HttpResult r = get(base + "/route", c.clientTimeoutMs);
      if (c.code == CURLE_GOT_NOTHING && base == server.webHttpsUrl()) {
        EXPECT_NE(r.code, CURLE_OK);  // TLS reports a closed connection in its own words
      } else {
        EXPECT_EQ(r.code, c.code);
      }
      if (c.status != 0) {
        EXPECT_EQ(r.status, c.status);
      }
      if (c.code == CURLE_PARTIAL_FILE) {
        // The first ten bytes are {"route":{ and must have reached the client despite the error.
        EXPECT_EQ(r.body, body.substr(0, 10));
      }
      // After the delayed case about 9 s of the delay are left, more than this request's 5 s
      // limit, so it succeeds only if the server does not make it wait for the old answer.
      const HttpResult next = get(base + "/route");
      EXPECT_EQ(next.code, CURLE_OK);
      EXPECT_EQ(next.body, body);
    }
  }
}

TEST_F(WebRouteTest, FolderServesItsFilesAsTheyAreNowAndNothingOutsideIt) {
  const TestFolder made;
  ASSERT_TRUE(made.isValid());
  const std::filesystem::path root(made.path());
  std::filesystem::create_directories(root / "release" / "2");
  // Lies one level above the served folder, as the target of the %2E%2E path below. The temporary
  // stream closes at the end of the statement, so the file is complete before a request is made.
  std::ofstream(root / "secret.txt") << "secret";
  std::ofstream(root / "release" / "version.ini") << "[update]\nversion=2\n";
  // The prefix stands for the folder: /update/2/x is looked up as release/2/x.
  server.serveFolder("/update/", (root / "release").string());

  // A file written after start is served, with bytes as they are.
  const std::string zipBytes("PK\x03\x04\x00\xff", 6);
  std::ofstream(root / "release" / "2" / "tarsel_manage.zip", std::ios::binary) << zipBytes;
  const HttpResult ini = get(server.webUrl() + "/update/version.ini");
  const HttpResult zip = get(server.webUrl() + "/update/2/tarsel_manage.zip");
  EXPECT_EQ(ini.body, "[update]\nversion=2\n");
  EXPECT_EQ(ini.header("Content-Type"), "text/plain;charset=UTF-8");
  // The content has a zero byte and 0xff in it, so this fails if either side treats it as text;
  // all 6 bytes must come through.
  EXPECT_EQ(zip.body, zipBytes);
  EXPECT_EQ(zip.header("Content-Type"), "application/zip");
  EXPECT_EQ(zip.header("Content-Length"), "6");

  // A missing file, an encoded ".." leading out of the folder, a subfolder and the folder itself:
  // all get a plain 404, with no listing.
  for (const char* path : {"/update/missing.zip", "/update/%2E%2E/secret.txt", "/update/2", "/update/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(get(server.webUrl() + path).status, 404);
  }

  // A fault for one file comes before the folder.
  server.routeOnce("GET", "/update/2/tarsel_manage.zip",
                   WebAnswer::fromFile((root / "release/2/tarsel_manage.zip").string()).cutShort(3));
  // Only 3 of the 6 bytes are sent, so curl reports a partial file.
  EXPECT_EQ(get(server.webUrl() + "/update/2/tarsel_manage.zip").code, CURLE_PARTIAL_FILE);
  // The whole download above and the cut one: an answer from the folder is recorded just like a
  // queued one.
  EXPECT_EQ(server.receivedWeb("/update/2/tarsel_manage.zip").size(), 2u);
}

TEST_F(WebRouteTest, GzipAnswerIsDecodedByTheClient) {
  // HttpCall decodes gzip by default, so the body arrives as plain JSON while the header still
  // shows that it travelled compressed. The server's record keeps the text from before
  // compression.
  server.route("GET", "/gz", WebAnswer::json(R"({"a":1})").gzipped());
  const HttpResult r = get(server.webHttpsUrl() + "/gz");
  EXPECT_EQ(r.header("Content-Encoding"), "gzip");
  EXPECT_EQ(r.body, R"({"a":1})");
  EXPECT_EQ(server.receivedWeb("/gz").at(0).answerText, R"({"a":1})");
}

}  // namespace
