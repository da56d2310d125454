// The demo's day: its clock's rounds, and the riders' side of the orders a
// console dispatches, as the pushes a console on the link receives.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "standin/TestClients.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/StandIn.h"

using namespace standin;
using namespace standin_test;
using namespace std::chrono_literals;

namespace {

class DemoDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo.install(server);
    server.start();
  }

  // The token is still empty when logIn() sends its own request through here. The request goes
  // over HTTPS, so the client has to be given the server's generated CA file.
  JsonValue call(const std::string& code, const std::string& body) {
    HttpCall c;
    c.url = server.restHttpsUrl();
    c.caFile = server.caFilePath();
    c.body = requestPacket(code, body, token);
    return JsonValue::parse(request(c).body);
  }
  // There is no break, so if several logins share the kind, the token of the last one stays. A
  // failed assertion here returns from this helper alone, which is why the tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE.
  void logIn(const std::string& kind) {
    for (const DemoLogin& who : demo.logins())
      if (who.companyKind == kind)
        token = call("STAFF_LOGIN_REQUEST", R"({"id":")" + who.id + R"(","pwd":")" + who.password + R"("})")["header"]
                                                                                                      ["token"]
                                                                                                          .asString();
    ASSERT_FALSE(token.empty());
  }

  // The pushes that reach `console` until `done` holds of the last one;
  // false when none came within the time.
  static bool readPushes(TcpClient& console, std::vector<JsonValue>& pushes,
                         const std::function<bool(const JsonValue&)>& done, std::chrono::milliseconds limit = 10s) {
    // The limit covers the whole wait, not each push. It is looked at between reads, so a call can
    // overrun it by the time of the reads in progress.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string length = console.readBytes(10, 2s);
      // A quiet spell of 2 s is no failure yet; the loop tries again until the deadline.
      if (length.size() != 10) continue;
      // The ten digits are read as a decimal count of payload bytes: "0000000120" means 120 more
      // bytes, leading zeros and all.
      pushes.push_back(JsonValue::parse(console.readBytes(std::stoul(length), 2s)));
      // Only the newest push is tested. One that was already in the vector before this call does
      // not end the wait, but it stays there for the later checks.
      if (done(pushes.back())) return true;
    }
    return false;
  }
  static bool isOrder(const JsonValue& push, long long no, const std::string& status) {
    return push["header"]["serviceCode"].asString() == "ORDER_CHANGE_CALLBACK" && push["body"]["no"].asInt() == no &&
           push["body"]["processStatusCode"].asString() == status;
  }
  // The statuses the pushes gave the order, in order.
  static std::vector<std::string> statuses(const std::vector<JsonValue>& pushes, long long no) {
    // Repeats are kept, so comparing with an exact list also fails when a status was pushed twice.
    std::vector<std::string> out;
    for (const JsonValue& p : pushes)
      if (p["header"]["serviceCode"].asString() == "ORDER_CHANGE_CALLBACK" && p["body"]["no"].asInt() == no)
        out.push_back(p["body"]["processStatusCode"].asString());
    return out;
  }
  // The last location push of the rider.
  static JsonValue lastLocation(const std::vector<JsonValue>& pushes, long long rider) {
    // Later pushes overwrite earlier ones; with no match the default-constructed value is
    // returned.
    JsonValue last;
    for (const JsonValue& p : pushes)
      if (p["header"]["serviceCode"].asString() == "STAFF_LOCATION_CHANGE_CALLBACK" && p["body"]["no"].asInt() == rider)
        last = p["body"];
    return last;
  }

  // Members are destroyed in reverse order, so the server goes before the demo installed on it.
  DemoAgency demo = DemoAgency::load(DemoAgency::defaultFolder());
  StandIn server;
  std::string token;
};

TEST_F(DemoDayTest, ADispatchedOrderIsPickedUpAndCompletedByItsRiderOverTheNextPeriods) {
  // A short period lets the rounds up to the completion fit within the 10 s that readPushes()
  // allows.
  const auto day = demo.startDay(server, 200ms);
  TcpClient console(server.tcpPort());
  // A push reaches connected clients only, so the order must not be dispatched before the server
  // has this one.
  ASSERT_TRUE(server.waitConnected());
  ASSERT_NO_FATAL_FAILURE(logIn("B"));

  // 선릉지사's shared order, dispatched by 강남지사 to its rider 25.
  const JsonValue sent = call("ORDER_CHANGE_REQUEST", R"({"no":500021,"processStatusCode":"CO","staffNo":25})");
  ASSERT_EQ(sent["header"]["resultCode"].asString(), "0000");
  std::vector<JsonValue> pushes;
  ASSERT_TRUE(readPushes(console, pushes, [](const JsonValue& p) { return isOrder(p, 500021, "DD"); }));
  // A round may move the order before the dispatch reaches the server; from
  // the dispatch on, only its rider moves it.
  std::vector<std::string> moves = statuses(pushes, 500021);
  // Drops what the rounds did before the dispatch: {"DT","CO","DP","DD"} becomes {"CO","DP","DD"}.
  // Without any "CO", find() gives end(), the list becomes empty and the comparison below fails.
  moves.erase(moves.begin(), std::find(moves.begin(), moves.end(), "CO"));
  EXPECT_EQ(moves, (std::vector<std::string>{"CO", "DP", "DD"}))
      << "the order left the demo's round when it was dispatched";
  const JsonValue& done = pushes.back()["body"];
  EXPECT_EQ(done["completeStatusCode"].asString(), "Y");
  EXPECT_EQ(done["staffNo"].asInt(), 25);
  EXPECT_EQ(done["shop"]["no"].asInt(), done["shopNo"].asInt()) << "the push carries the order's detail";

  // The rider's location push after the completion carries his whole summary.
  ASSERT_TRUE(readPushes(console, pushes, [](const JsonValue& p) {
    return p["header"]["serviceCode"].asString() == "STAFF_LOCATION_CHANGE_CALLBACK" && p["body"]["no"].asInt() == 25;
  }));
  // Reading stopped at the first match, so this is the push just received.
  const JsonValue rider = lastLocation(pushes, 25);
  for (const char* key : {"no", "id", "name", "roles", "connectedYn", "company", "restYn", "statusCode", "deposit", "data"})
    EXPECT_TRUE(rider.has(key)) << key;
  EXPECT_FALSE(rider.has("setting"));
  EXPECT_EQ(rider["company"]["quarter"]["no"].asInt(), 100);
  EXPECT_EQ(rider["data"]["processCount"].asInt(), 0);
  EXPECT_EQ(rider["data"]["dayCompleteCount"].asInt(), 5);
  EXPECT_FALSE(rider["data"]["lastCompleteDt"].asString().empty());

  // The history names the rider for his own steps.
  const JsonValue history = call("ORDER_TRANSACTION_LIST_REQUEST", R"({"no":500021})");
  // Each entry joins the status and the actor type: "CO" by "C" gives "COC", "DP" by "F" gives
  // "DPF".
  std::vector<std::string> actors;
  for (const JsonValue& row : history["body"]["list"].items())
    actors.push_back(row["processStatusCode"].asString() + row["createdActorType"].asString());
  // Stepping back three from end() below needs at least three rows. Only the tail is compared,
  // since earlier rounds may have added rows of their own.
  ASSERT_GE(actors.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(actors.end() - 3, actors.end()), (std::vector<std::string>{"COC", "DPF", "DDF"}));
}

TEST_F(DemoDayTest, ADispatchRequestIsConfirmedByTheRiderAndAnOrderTakenBackStops) {
  // A period long enough that a dispatch and its cancel come before the pickup.
  const auto day = demo.startDay(server, 1000ms);
  TcpClient console(server.tcpPort());
  ASSERT_TRUE(server.waitConnected());
  ASSERT_NO_FATAL_FAILURE(logIn("A"));

  // 역삼지점 asks its rider 21 to take 500001; he confirms.
  ASSERT_EQ(call("DATA_SEND_REQUEST",
                 R"({"staffNos":[21],"kind":"COMPANY_DISPATCH_DELIVER","data":{"orderNo":"500001"}})")["header"]
                ["resultCode"]
                    .asString(),
            "0000");
  std::vector<JsonValue> pushes;
  ASSERT_TRUE(readPushes(console, pushes, [](const JsonValue& p) { return isOrder(p, 500001, "DA"); }));
  // readPushes() returned true on this very push, so back() is the "DA" one.
  EXPECT_EQ(pushes.back()["body"]["staffNo"].asInt(), 21);
  EXPECT_EQ(pushes.back()["body"]["staffName"].asString(), "김배달");

  // 500012, dispatched and taken back before the pickup, stays with the company.
  ASSERT_EQ(call("ORDER_CHANGE_REQUEST", R"({"no":500012,"processStatusCode":"CO","staffNo":22})")["header"]
                ["resultCode"]
                    .asString(),
            "0000");
  // Sent straight after the dispatch, so that both fall within one period.
  ASSERT_EQ(call("ORDER_CHANGE_REQUEST", R"({"no":500012,"processStatusCode":"CC"})")["header"]["resultCode"].asString(),
            "0000");
  // While this waits for 500001, pushes about 500012 are gathered in the same vector for the check
  // at the end.
  ASSERT_TRUE(readPushes(console, pushes, [](const JsonValue& p) { return isOrder(p, 500001, "DD"); }));
  EXPECT_EQ(statuses(pushes, 500001), (std::vector<std::string>{"DA", "DP", "DD"}));
  ASSERT_TRUE(day->waitRounds(day->rounds() + 3, 10s));
  EXPECT_EQ(statuses(pushes, 500012), (std::vector<std::string>{"CO", "CC"}));
}

TEST_F(DemoDayTest, EveryRoundMovesTheDemoOrdersAndTheConnectedRidersAndOneRunsWhenAsked) {
  // With a period of zero the clock starts no round by itself, which makes the number of rounds
  // exact.
  const auto day = demo.startDay(server, std::chrono::milliseconds(0));
  TcpClient console(server.tcpPort());
  ASSERT_TRUE(server.waitConnected());
  EXPECT_EQ(day->rounds(), 0u);
  day->roundNow();
  // The request for a round and its end are separate steps; this waits until the round has been
  // counted.
  ASSERT_TRUE(day->waitRounds(1, 10s));
  std::vector<JsonValue> pushes;
  std::set<long long> riders;
  // The set ignores a rider who reports twice, so reading goes on until six different riders have
  // been seen.
  ASSERT_TRUE(readPushes(console, pushes, [&](const JsonValue& p) {
    if (p["header"]["serviceCode"].asString() == "STAFF_LOCATION_CHANGE_CALLBACK") riders.insert(p["body"]["no"].asInt());
    return riders.size() >= 6;
  }));
  EXPECT_EQ(riders, (std::set<long long>{21, 22, 25, 26, 27, 28})) << "the connected riders";
  // Reading stopped at the sixth rider, so the order's push has to arrive before that one. Exactly
  // one status is expected from one round.
  EXPECT_EQ(statuses(pushes, 500021), std::vector<std::string>{"DT"});
  EXPECT_EQ(day->rounds(), 1u) << "no round without a period unless asked";
}

}  // namespace
