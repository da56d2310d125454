// The REST and web listeners of the stand-in, driven by a plain libcurl client.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "standin/TestClients.h"
#include "tools/standin/StandIn.h"

using namespace standin;
using namespace standin_test;

namespace {

// Delays and holds bounded by a day, past any time-out of the suite: a wait
// that only the stop may end shows by the test's ending at all.
Options dayBoundedWaits() {
  Options options;
  options.maxDelay = std::chrono::hours(24);
  return options;
}

// Gives each test a fresh server with its REST, HTTPS and web listeners running. A test sets up
// answers by service code, posts packets from its own or helper threads, and then compares the
// replies with the server's records. Helper threads have to be joined before their results are
// read and before the fixture goes away.
class RestListenerTest : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }
  StandIn server{dayBoundedWaits()};
};

TEST_F(RestListenerTest, ScriptedAnswersComeBackPerCodeWithExactBytes) {
  // The answers are scripted in one order and asked for in the other, which shows that they are
  // found by service code and not by turn.
  server.script("STAFF_LOGIN_REQUEST",
                Answer::ok(Body::object(R"({"no":13,"id":"kim","roles":["M","MC"]})")).withToken("session-1"));
  server.script("COMPANY_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));

  const HttpResult company = post(server.restHttpUrl() + "/", requestPacket("COMPANY_INFO_REQUEST", R"({"no":300})"));
  const HttpResult login = post(server.restHttpUrl() + "/", requestPacket("STAFF_LOGIN_REQUEST", R"({"id":"kim"})"));

  ASSERT_EQ(login.code, CURLE_OK);
  EXPECT_EQ(login.status, 200);
  // The whole text is compared, so the order of the members counts too. The trace number comes
  // from the request, and the code's REQUEST ending turns into RESPONSE.
  EXPECT_EQ(login.body,
            R"({"header":{"token":"session-1","traceNo":"20240501120000123","serviceCode":"STAFF_LOGIN_RESPONSE",)"
            R"("partnerCode":"","brandCode":"","resultCode":"0000","resultMessage":"정상 처리되었습니다.",)"
            R"("resultParams":"","errorMessage":""},"body":{"no":13,"id":"kim","roles":["M","MC"]}})");
  // A failed answer has no "body" member at all, not an empty one.
  EXPECT_EQ(company.body,
            R"({"header":{"token":"","traceNo":"20240501120000123","serviceCode":"COMPANY_INFO_RESPONSE",)"
            R"("partnerCode":"","brandCode":"","resultCode":"0012","resultMessage":"자료가 없습니다.",)"
            R"("resultParams":"","errorMessage":""}})");
  // The record holds what was answered, so a test can compare without retyping it.
  EXPECT_EQ(server.lastReceived("STAFF_LOGIN_REQUEST")->answerText, login.body);
  EXPECT_EQ(login.header("Content-Type"), "application/json;charset=UTF-8");
}

TEST_F(RestListenerTest, QueuedAnswersAreUsedInOrderThenTheCodeIsReportedUnscripted) {
  // A second script for a code queues behind the first and does not replace it.
  server.script("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":1})")));
  server.script("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":2})")));
  EXPECT_EQ(server.pendingScripts("ORDER_SEARCH_REQUEST"), 2u);

  std::vector<std::string> totals;
  for (int i = 0; i < 3; ++i) {
    const HttpResult r = post(server.restHttpUrl(), requestPacket("ORDER_SEARCH_REQUEST"));
    const JsonValue reply = JsonValue::parse(r.body);
    // The first reply gives "0000/1". The third finds the queue empty and has no total, which
    // gives "9404/".
    totals.push_back(reply["header"]["resultCode"].asString() + "/" + reply["body"]["total"].asString());
    if (i == 2) {
      // The refusal names the code, so a missing script can be told from the reply alone.
      EXPECT_NE(reply["header"]["resultMessage"].asString().find("ORDER_SEARCH_REQUEST"), std::string::npos);
    }
  }
  EXPECT_EQ(totals, (std::vector<std::string>{"0000/1", "0000/2", "9404/"}));
  EXPECT_EQ(server.unscripted(), std::vector<std::string>{"ORDER_SEARCH_REQUEST"});
}

TEST_F(RestListenerTest, ReceivedPacketKeepsBytesMemberOrderDuplicatesAndTypes) {
  // Holds what a re-serialised packet could lose: two members named "page", a null, and a trailing
  // zero in 37.50.
  const std::string sent =
      R"({"header":{"serviceCode":"STAFF_SEARCH_REQUEST","version":"1.0.0","token":"t","traceNo":"1"},)"
      R"("body":{"size":999,"page":0,"shareYn":false,"lat":37.50,"roles":["M","D"],"memo":null,"page":1,)"
      R"("name":"김기사"}})";
  server.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok());
  ASSERT_EQ(post(server.restHttpsUrl(), sent).code, CURLE_PEER_FAILED_VERIFICATION);  // system CAs only
  HttpCall call;
  call.url = server.restHttpsUrl();
  call.body = sent;
  call.caFile = server.caFilePath();
  ASSERT_EQ(request(call).code, CURLE_OK);

  const auto got = server.received("STAFF_SEARCH_REQUEST");
  // The post without the CA file failed in the TLS handshake, before any packet was sent, so only
  // the second one is recorded.
  ASSERT_EQ(got.size(), 1u);
  const ReceivedPacket& p = got[0];
  EXPECT_EQ(p.listener, Listener::RestHttps);
  EXPECT_EQ(p.path, "/");
  EXPECT_EQ(p.raw, sent);
  EXPECT_EQ(p.httpHeader("content-type"), "application/json");
  EXPECT_EQ(p.header().keys(), (std::vector<std::string>{"serviceCode", "version", "token", "traceNo"}));
  // Both "page" members appear in the shape, even though a lookup by name finds only the first.
  EXPECT_EQ(p.body().shape(),
            "{size:number,page:number,shareYn:boolean,lat:number,roles:[string,string],memo:null,page:number,"
            "name:string}");
  EXPECT_EQ(p.body()["lat"].asString(), "37.50");  // digits as written
  // Being an integer goes by how the number is written, here with a fraction.
  EXPECT_FALSE(p.body()["lat"].isInteger());
  EXPECT_EQ(p.body()["page"].asInt(), 0);  // the first of two members named "page"
  EXPECT_EQ(p.body()["name"].asString(), "김기사");
  // Looking up an unknown member gives a value marked missing instead of an error.
  EXPECT_TRUE(p.body()["absent"].isMissing());
}

struct AnswerCase {
  const char* name;
  Answer answer;
  long status;
  std::string body;  // expected body after decoding; "" = the packet text of the record
  // Empty when the reply must carry no Content-Encoding header.
  const char* contentEncoding;
};

TEST_F(RestListenerTest, AnswerFormsArriveAsScripted) {
  const std::vector<AnswerCase> cases = {
      {"array body", Answer::ok(Body::array(R"([{"no":1},{"no":2}])")), 200, "", ""},
      {"boolean body", Answer::ok(Body::boolean(true)), 200, "", ""},
      {"text body", Answer::ok(Body::text("완료")), 200, "", ""},
      {"absent body", Answer::ok(Body::absent()), 200, "", ""},
      {"null body", Answer::ok(Body::null()), 200, "", ""},
      {"http status", Answer::fail("9999", "점검 중").withStatus(503), 503, "", ""},
      {"raw text", Answer::rawText("<html>Bad Gateway</html>", 502, "text/html"), 502, "<html>Bad Gateway</html>", ""},
      {"gzip", Answer::ok(Body::object(R"({"list":["a","b"]})")).gzipped(), 200, "", "gzip"},
      {"header edits", Answer::ok().withHeaderMember("resultParams", "null").withoutHeaderMember("brandCode"), 200, "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One script per round of the loop, used up by the one request that follows, so the cases do
    // not affect each other.
    server.script("DATA_SEND_REQUEST", c.answer);
    const HttpResult r = post(server.restHttpUrl(), requestPacket("DATA_SEND_REQUEST"));
    ASSERT_EQ(r.code, CURLE_OK);
    EXPECT_EQ(r.status, c.status);
    const auto rec = server.lastReceived("DATA_SEND_REQUEST");
    // post() hands back the decoded body, so the gzip case compares with the same plain text as
    // the others.
    EXPECT_EQ(r.body, c.body.empty() ? rec->answerText : c.body);
    EXPECT_EQ(r.header("Content-Encoding"), c.contentEncoding);
  }
  // The header edits are the last case, so the latest record is theirs.
  const JsonValue edited = JsonValue::parse(server.lastReceived("DATA_SEND_REQUEST")->answerText);
  // The text given for the member is put in as JSON, so "null" becomes a real null and not a
  // string of four letters.
  EXPECT_TRUE(edited["header"]["resultParams"].isNull());
  EXPECT_FALSE(edited["header"].has("brandCode"));
  EXPECT_EQ(JsonValue::parse(R"({"header":{},"body":"완료"})")["body"].asString(), "완료");
}

TEST_F(RestListenerTest, GzipAnswerIsRealGzipOnTheWire) {
  server.script("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"list":[]})")).gzipped());
  HttpCall call;
  call.url = server.restHttpUrl();
  call.body = requestPacket("ORDER_SEARCH_REQUEST");
  // Keeps the compressed bytes as received; otherwise the client would unpack them and the check
  // would see plain text.
  call.decodeGzip = false;
  const HttpResult r = request(call);
  ASSERT_EQ(r.code, CURLE_OK);
  EXPECT_EQ(r.header("Content-Encoding"), "gzip");
  // The two bytes read next must exist. They are the gzip signature, 1f 8b.
  ASSERT_GE(r.body.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(r.body[0]), 0x1f);
  // Plain char may be signed, and 0x8b would then compare as -117 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(r.body[1]), 0x8b);
  EXPECT_EQ(gunzip(r.body), server.lastReceived("ORDER_SEARCH_REQUEST")->answerText);
}

TEST_F(RestListenerTest, DelayedAnswerWaitsAndOthersAreServedMeanwhile) {
  // The delay leaves the quick request time enough on a loaded machine.
  server.script("ORDER_PRICE_REQUEST", Answer::ok().withDelay(1500ms));
  server.answerAlways("ORDER_INFO_REQUEST", Answer::ok());
  HttpResult slow;
  std::thread t([&] { slow = post(server.restHttpUrl(), requestPacket("ORDER_PRICE_REQUEST")); });
  // Makes sure the slow request has arrived before the quick one is sent; otherwise the quick one
  // could simply have come first.
  ASSERT_TRUE(server.waitReceived("ORDER_PRICE_REQUEST", 1, 2000ms));
  const HttpResult quick = post(server.restHttpUrl(), requestPacket("ORDER_INFO_REQUEST"));
  // Read before the join, because by then the slow answer has been sent and the flag would be
  // true.
  const bool slowAnsweredYet = server.lastReceived("ORDER_PRICE_REQUEST")->answered;
  t.join();
  EXPECT_EQ(quick.code, CURLE_OK);
  EXPECT_FALSE(slowAnsweredYet);
  EXPECT_EQ(slow.code, CURLE_OK);
  // The bound is 10 ms under the 1500 ms delay, to allow for rounding between clocks.
  EXPECT_GE(slow.elapsed, 1490ms);
}

TEST_F(RestListenerTest, AHeldAnswerWaitsForItsReleaseWhileOthersAreAnswered) {
  server.script("ORDER_PRICE_REQUEST", Answer::ok(Body::object(R"({"price":3000})")).held("price"));
  // The web route uses the same hold name as the REST answer, so one release has to free both.
  server.route("GET", "/late", WebAnswer::json(R"({"late":true})").held("price"));
  server.answerAlways("ORDER_INFO_REQUEST", Answer::ok());
  HttpResult held;
  HttpResult heldWeb;
  std::thread t([&] { held = post(server.restHttpUrl(), requestPacket("ORDER_PRICE_REQUEST")); });
  std::thread w([&] {
    HttpCall call;
    call.url = server.webUrl() + "/late";
    call.method = "GET";
    heldWeb = request(call);
  });
  // Both requests must be waiting before the next one is sent, or its quick answer would prove
  // nothing.
  ASSERT_TRUE(server.waitHeld("price", 2));
  EXPECT_EQ(post(server.restHttpUrl(), requestPacket("ORDER_INFO_REQUEST")).code, CURLE_OK);
  EXPECT_FALSE(server.lastReceived("ORDER_PRICE_REQUEST")->answered);
  EXPECT_FALSE(server.receivedWeb("/late").at(0).answered);
  server.release("price");
  t.join();
  w.join();
  EXPECT_EQ(JsonValue::parse(held.body)["body"]["price"].asInt(), 3000);
  EXPECT_EQ(heldWeb.body, R"({"late":true})");
  // Released, the hold lets a later answer pass at once; armed again by
  // clearScripts, it holds the next one until the stand-in stops.
  server.script("ORDER_PRICE_REQUEST", Answer::ok().held("price"));
  EXPECT_EQ(post(server.restHttpUrl(), requestPacket("ORDER_PRICE_REQUEST")).code, CURLE_OK);
  // Answers that pass an open hold are counted as well: two that waited and one that went straight
  // through make three.
  EXPECT_EQ(server.heldCount("price"), 3u);
  server.clearScripts();
  EXPECT_EQ(server.heldCount("price"), 0u);
  server.script("ORDER_PRICE_REQUEST", Answer::ok().held("price"));
  HttpResult stopped;
  std::thread s([&] { stopped = post(server.restHttpUrl(), requestPacket("ORDER_PRICE_REQUEST")); });
  ASSERT_TRUE(server.waitHeld("price"));
  // One answer is waiting, not two, so this runs out after 50 ms and returns false.
  EXPECT_FALSE(server.waitHeld("price", 2, 50ms));
  server.stop();  // ends the hold: nothing else would within the day
  // If the stop left the hold in place, this join would block for up to a day, so getting past it
  // is the check.
  s.join();
}

// Every answer of a code held at one hold, whether it is scripted or made by
// a handler, until the hold is released; other codes pass.
TEST_F(RestListenerTest, EveryAnswerOfAHeldCodeWaitsHoweverItIsAnswered) {
  // A queued script goes before the handler: the first request gets 3000, and with the queue empty
  // the second gets 4000 from the handler.
  server.script("ORDER_PRICE_REQUEST", Answer::ok(Body::object(R"({"price":3000})")));
  server.handle("ORDER_PRICE_REQUEST", [](const ReceivedPacket&) { return Answer::ok(Body::object(R"({"price":4000})")); });
  server.answerAlways("ORDER_INFO_REQUEST", Answer::ok());
  // The hold is tied to the code and not to an answer, so neither the script nor the handler names
  // it.
  server.holdEvery("ORDER_PRICE_REQUEST", "slow");
  HttpResult scripted;
  HttpResult handled;
  std::thread a([&] { scripted = post(server.restHttpUrl(), requestPacket("ORDER_PRICE_REQUEST")); });
  // The second request starts only once the first is held. That settles which of them takes the
  // script.
  ASSERT_TRUE(server.waitHeld("slow", 1));
  std::thread b([&] { handled = post(server.restHttpUrl(), requestPacket("ORDER_PRICE_REQUEST")); });
  ASSERT_TRUE(server.waitHeld("slow", 2));
  EXPECT_EQ(post(server.restHttpUrl(), requestPacket("ORDER_INFO_REQUEST")).code, CURLE_OK);
  // The latest record is that of the second request; it has its answer waiting but not sent.
  EXPECT_FALSE(server.lastReceived("ORDER_PRICE_REQUEST")->answered);
  server.release("slow");
  a.join();
  b.join();
  EXPECT_EQ(JsonValue::parse(scripted.body)["body"]["price"].asInt(), 3000);
  EXPECT_EQ(JsonValue::parse(handled.body)["body"]["price"].asInt(), 4000);
  server.holdEvery("ORDER_PRICE_REQUEST", "");
  server.clearScripts();  // arms the hold again; the code is no longer held there
  server.answerAlways("ORDER_PRICE_REQUEST", Answer::ok());
  // This runs on the test's own thread with nobody left to release it, so it returns promptly only
  // if the code is no longer held.
  EXPECT_EQ(post(server.restHttpUrl(), requestPacket("ORDER_PRICE_REQUEST")).code, CURLE_OK);
  EXPECT_EQ(server.heldCount("slow"), 0u);
}

TEST_F(RestListenerTest, DroppedConnectionGivesNoAnswerAndTheNextRequestIsServed) {
  for (const std::string& url : {server.restHttpUrl(), server.restHttpsUrl()}) {
    SCOPED_TRACE(url);
    // Scripted anew for each address, since one request uses it up.
    server.script("STAFF_LOGIN_REQUEST", Answer::dropConnection());
    HttpCall call;
    call.url = url;
    call.body = requestPacket("STAFF_LOGIN_REQUEST");
    call.caFile = server.caFilePath();
    const HttpResult dropped = request(call);
    EXPECT_NE(dropped.code, CURLE_OK);
    EXPECT_TRUE(dropped.body.empty());
    // Without a response there is no status line, so the client reports 0.
    EXPECT_EQ(dropped.status, 0);
    // Over plain HTTP, libcurl has a definite code for a connection closed without a reply. Over
    // TLS the same close may be reported differently, so there any failure will do.
    if (url == server.restHttpUrl()) {
      EXPECT_EQ(dropped.code, CURLE_GOT_NOTHING);
    }
  }
  // A request is recorded even when its connection is dropped unanswered.
  EXPECT_EQ(server.receivedCount("STAFF_LOGIN_REQUEST"), 2u);
  server.script("STAFF_LOGIN_REQUEST", Answer::ok());
  const HttpResult after = post(server.restHttpUrl(), requestPacket("STAFF_LOGIN_REQUEST"));
  EXPECT_EQ(after.code, CURLE_OK);
  EXPECT_EQ(JsonValue::parse(after.body)["header"]["resultCode"].asString(), "0000");
}

TEST_F(RestListenerTest, HttpsVerifiesAgainstTheGeneratedCaOnly) {
  server.answerAlways("STAFF_ID_REQUEST", Answer::ok());
  struct Case {
    const char* name;
    std::string url;
    std::string ca;  // empty: the system's CA store
    bool ok;
  };
  // The port is chosen when the server starts, so the addresses are put together at run time.
  const std::string port = std::to_string(server.restHttpsPort());
  // The certificate has to match both the address and the host name. The last two rows use the
  // same address and differ only in the CA.
  const std::vector<Case> cases = {
      {"generated CA, address", "https://127.0.0.1:" + port + "/", server.caFilePath(), true},
      {"generated CA, localhost", "https://localhost:" + port + "/", server.caFilePath(), true},
      {"system CAs", "https://127.0.0.1:" + port + "/", "", false},
      {"unrelated CA", "https://127.0.0.1:" + port + "/", server.otherCaFilePath(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HttpCall call;
    call.url = c.url;
    call.body = requestPacket("STAFF_ID_REQUEST");
    call.caFile = c.ca;
    const HttpResult r = request(call);
    if (c.ok) {
      EXPECT_EQ(r.code, CURLE_OK);
      EXPECT_EQ(r.status, 200);
    } else {
      EXPECT_EQ(r.code, CURLE_PEER_FAILED_VERIFICATION);
    }
  }
  // Four requests were tried, but the two refused by the client ended in the handshake and never
  // became packets.
  EXPECT_EQ(server.receivedCount("STAFF_ID_REQUEST"), 2u);
}

TEST_F(RestListenerTest, WebListenerServesItsOwnPathsAndRestOnlyTheRoot) {
  server.answerAlways("NOTICE_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  struct Case {
    std::string url;
    long status;
  };
  // The same two paths are asked of both listeners, and each serves the one that the other
  // refuses.
  const std::vector<Case> cases = {
      {server.webUrl() + Constants::noticePath, 200},
      {server.webUrl() + "/", 404},
      {server.restHttpUrl() + Constants::noticePath, 404},
      {server.restHttpUrl() + "/", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(post(c.url, requestPacket("NOTICE_SEARCH_REQUEST")).status, c.status);
  }
  const auto web = server.receivedOn(Listener::Web);
  // The notice page and the refused root; a 404 is recorded with its status like any other answer.
  ASSERT_EQ(web.size(), 2u);
  EXPECT_EQ(web[0].path, Constants::noticePath);
  EXPECT_TRUE(web[0].answered);
  EXPECT_EQ(web[1].answerStatus, 404);
  // All four requests count, including the one REST refused for its path.
  EXPECT_EQ(server.receivedAll().size(), 4u);
}

TEST_F(RestListenerTest, MalformedPacketsAreRecordedAndRefusedLoudly) {
  struct Case {
    const char* body;
    const char* method;
    long status;
  };
  // The first body does not parse. The second does but names no service code, and both give 400.
  // The third is refused for its method.
  const std::vector<Case> cases = {
      {"not json", "POST", 400},
      {R"({"header":{"version":"1.0.0"},"body":{}})", "POST", 400},
      {"", "GET", 405},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    HttpCall call;
    call.url = server.restHttpUrl();
    call.body = c.body;
    call.method = c.method;
    const HttpResult r = request(call);
    EXPECT_EQ(r.status, c.status);
    // The 405 reply is checked by its status alone; only the 400 replies are read as packets.
    if (c.status == 400) {
      EXPECT_EQ(JsonValue::parse(r.body)["header"]["resultCode"].asString(), "9400");
    }
  }
  const auto all = server.receivedAll();
  ASSERT_EQ(all.size(), 3u);
  // The record tells the two kinds of bad packet apart: the first has no JSON and a parse error,
  // the second has JSON but an empty service code.
  EXPECT_FALSE(all[0].json);
  EXPECT_FALSE(all[0].parseError.empty());
  EXPECT_TRUE(all[1].json);
  EXPECT_EQ(all[1].serviceCode, "");
  EXPECT_EQ(all[2].method, "GET");
}

TEST_F(RestListenerTest, HandlerAnswersFromTheRequestAndMayFail) {
  server.handle("ORDER_INFO_REQUEST", [](const ReceivedPacket& request) {
    const long long no = request.body()["no"].asInt();
    // An exception from a handler does not end the server: the request gets status 500 with the
    // exception's text in the result message.
    if (no == 0) throw std::runtime_error("no order number");
    // The number is written straight into the JSON text, so a request with "no":77 gets the body
    // {"no":77}.
    return Answer::ok(Body::object(R"({"no":)" + std::to_string(no) + "}"));
  });
  const JsonValue ok =
      JsonValue::parse(post(server.restHttpUrl(), requestPacket("ORDER_INFO_REQUEST", R"({"no":77})")).body);
  EXPECT_EQ(ok["body"]["no"].asInt(), 77);
  const HttpResult failed = post(server.restHttpUrl(), requestPacket("ORDER_INFO_REQUEST", R"({"no":0})"));
  EXPECT_EQ(failed.status, 500);
  EXPECT_NE(JsonValue::parse(failed.body)["header"]["resultMessage"].asString().find("no order number"),
            std::string::npos);
}

TEST_F(RestListenerTest, ConcurrentRequestsAreAnsweredInParallel) {
  // All six wait at the hold at once before any is answered: one after the
  // other, the first would hold the rest back.
  server.answerAlways("SHOP_SEARCH_REQUEST", Answer::ok().held("search"));
  std::vector<std::thread> threads;
  // Atomic because six threads add to it, possibly at the same moment.
  std::atomic<int> ok{0};
  for (int i = 0; i < 6; ++i) {
    threads.emplace_back([&] {
      if (post(server.restHttpUrl(), requestPacket("SHOP_SEARCH_REQUEST")).code == CURLE_OK) ++ok;
    });
  }
  // Kept in a variable and not asserted here: leaving the test now would skip the release and
  // destroy threads not yet joined, which ends the whole program.
  const bool together = server.waitHeld("search", 6, 20000ms);
  std::size_t answeredBefore = 0;
  // Counted before the release; afterwards the answers go out and the number would mean nothing.
  for (const auto& r : server.received("SHOP_SEARCH_REQUEST")) answeredBefore += r.answered ? 1 : 0;
  server.release("search");
  for (auto& t : threads) t.join();
  EXPECT_TRUE(together) << server.heldCount("search") << " of six held at once";
  EXPECT_EQ(answeredBefore, 0u);
  EXPECT_EQ(ok.load(), 6);
  EXPECT_EQ(server.receivedCount("SHOP_SEARCH_REQUEST"), 6u);
}

TEST(StandInLifecycle, StopsPromptlyWithAnAnswerStillDelayed) {
  // Only the stop ends a delay of a day.
  auto server = std::make_unique<StandIn>(dayBoundedWaits());
  server->start();
  server->script("ORDER_CHANGE_REQUEST", Answer::ok().withDelay(std::chrono::hours(24)));
  // Taken before the thread starts, so that the thread does not touch the server object while it
  // is being destroyed.
  const std::string url = server->restHttpUrl();
  HttpResult r;
  std::thread t([&] { r = post(url, requestPacket("ORDER_CHANGE_REQUEST")); });
  // The request has to be in before the server goes; otherwise no answer would be waiting for the
  // stop to cut short.
  ASSERT_TRUE(server->waitReceived("ORDER_CHANGE_REQUEST", 1, 2000ms));
  // Copied now, as there is no server left to ask after the reset.
  const std::string folder = server->caFilePath();
  // Destroying the server also stops it. The join after it returns only once the client's request
  // has ended.
  server.reset();
  t.join();
  EXPECT_NE(access(folder.c_str(), F_OK), 0);  // the certificate folder went with it
}

TEST(StandInLifecycle, RefusesAnythingButLoopbackAndWaitsAreBounded) {
  // An address for all interfaces, one of a local network and a host name: each is refused by
  // start(), while constructing the server with it is still allowed.
  for (const char* host : {"0.0.0.0", "192.168.0.10", "example.invalid"}) {
    Options options;
    options.host = host;
    StandIn server(options);
    EXPECT_THROW(server.start(), std::invalid_argument) << host;
  }
  StandIn server;
  server.start();
  // Three waits of 50 ms make about 150 ms, so the limit of 1000 ms leaves room for a slow machine
  // and still catches a wait that ignores its time.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(server.waitReceived("NEVER_SENT_REQUEST", 1, 50ms));
  EXPECT_FALSE(server.waitPings(1, 50ms));
  EXPECT_FALSE(server.waitConnected(50ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
}

TEST(StandInLifecycle, FixedPortsAreUsedAndABusyPortIsReported) {
  StandIn first;
  first.start();
  Options options;
  // The first server is still running and holds this port, so the second cannot bind it.
  options.restHttpPort = first.restHttpPort();
  StandIn second(options);
  EXPECT_THROW(second.start(), std::runtime_error);
  // A start that failed must leave the server not running.
  EXPECT_FALSE(second.running());
}

}  // namespace
