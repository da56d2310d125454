// The demo agency's messaging (with a blocked entry in the day's log), card
// payments and data sends.

#include <gtest/gtest.h>

#include <string>

#include "standin/TestClients.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/StandIn.h"

using namespace standin;
using namespace standin_test;

namespace {

class DemoMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo.install(server);
    server.start();
    const DemoLogin& who = demo.logins().back();  // the manager of company 300
    // The empty token selects the three-argument call, since no session exists yet. The id and
    // password go into the JSON text unescaped, so they must hold no quotes or backslashes.
    token = call("STAFF_LOGIN_REQUEST", R"({"id":")" + who.id + R"(","pwd":")" + who.password + R"(","deliver":false})",
                 "")["header"]["token"]
                .asString();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a session.
    ASSERT_FALSE(token.empty());
  }

  // Returns the parsed reply without looking at the HTTP status, so the tests judge success by
  // resultCode in the header.
  JsonValue call(const std::string& code, const std::string& body, const std::string& with) {
    HttpCall c;
    c.url = server.restHttpUrl();
    c.body = requestPacket(code, body, with);
    return JsonValue::parse(request(c).body);
  }
  // A default argument cannot name the member token, so the short form is an overload of its own.
  JsonValue call(const std::string& code, const std::string& body) { return call(code, body, token); }

  // Joins one field of the whole list with "|", so a single comparison checks count, order and
  // values. An empty list gives "".
  static std::string texts(const JsonValue& list, const char* key) {
    std::string out;
    for (const auto& item : list.items()) out += (out.empty() ? "" : "|") + item[key].asString();
    return out;
  }

  // Declared before the server and so destroyed after it: the server never outlives the agency
  // installed in it.
  DemoAgency demo = DemoAgency::load(DemoAgency::defaultFolder());
  StandIn server;
  std::string token;
};

TEST_F(DemoMessagesTest, PhrasesAreKeptPerOwnerAndKind) {
  const JsonValue start = call("MESSAGES_INFO_REQUEST", R"({"companyNo":300,"kindCode":"CF"})");
  ASSERT_EQ(start["header"]["resultCode"].asString(), "0000");
  EXPECT_EQ(start["body"]["typeCode"].asString(), "D");
  EXPECT_EQ(start["body"]["kindCode"].asString(), "CF");
  const JsonValue& phrases = start["body"]["messages"];
  ASSERT_EQ(phrases.size(), 3u);
  EXPECT_EQ(phrases[0].shape(),
            "{companyNo:number,staffNo:number,shopNo:number,typeCode:string,no:number,kindCode:string,message:string}");
  const long long first = phrases[0]["no"].asInt();

  // A known number changes that phrase in place, and 0 asks for a new one. The sent list replaces
  // the old one: of the three starting phrases, the two left out are gone and two remain.
  const JsonValue edited = call("MESSAGES_EDIT_REQUEST", R"({"companyNo":300,"kindCode":"CF","messages":[{"no":)" +
                                                             std::to_string(first) +
                                                             R"(,"message":"바뀐 문구"},{"no":0,"message":"새 문구"}]})");
  ASSERT_EQ(edited["header"]["resultCode"].asString(), "0000");
  EXPECT_EQ(texts(edited["body"]["messages"], "message"), "바뀐 문구|새 문구");
  EXPECT_EQ(edited["body"]["messages"][0]["no"].asInt(), first);
  const long long added = edited["body"]["messages"][1]["no"].asInt();
  EXPECT_NE(added, first);

  // Another kind and another owner keep their own.
  EXPECT_EQ(call("MESSAGES_INFO_REQUEST", R"({"companyNo":300,"kindCode":"MM"})")["body"]["messages"].size(), 1u);
  EXPECT_EQ(call("MESSAGES_INFO_REQUEST", R"({"companyNo":200,"kindCode":"CF"})")["body"]["messages"].size(), 3u);

  // The number alone identifies the phrase, and the reply returns what was removed.
  const JsonValue removed = call("MESSAGE_REMOVE_REQUEST", R"({"no":)" + std::to_string(added) + "}");
  ASSERT_EQ(removed["header"]["resultCode"].asString(), "0000");
  EXPECT_EQ(removed["body"]["kindCode"].asString(), "CF");
  EXPECT_EQ(removed["body"]["message"].asString(), "새 문구");
  EXPECT_EQ(texts(call("MESSAGES_INFO_REQUEST", R"({"companyNo":300,"kindCode":"CF"})")["body"]["messages"], "message"),
            "바뀐 문구");
  // Removing the same number again finds nothing and gives 0012.
  EXPECT_EQ(call("MESSAGE_REMOVE_REQUEST", R"({"no":)" + std::to_string(added) + "}")["header"]["resultCode"].asString(),
            "0012");
}

TEST_F(DemoMessagesTest, SendIsLoggedPushedAndFoundByItsSearchKind) {
  TcpClient console(server.tcpPort());
  // The send must wait until the server has registered the console, or the push could go out with
  // no receiver.
  ASSERT_TRUE(server.waitConnected());

  const JsonValue sent = call("MESSAGE_SEND_REQUEST", R"({"deliverNos":[21,22],"message":"콜 확인 부탁드립니다."})");
  ASSERT_EQ(sent["header"]["resultCode"].asString(), "0000");
  const JsonValue& logged = sent["body"];
  ASSERT_TRUE(logged.isArray());
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0]["fromCompanyNo"].asInt(), 300);
  EXPECT_EQ(logged[0]["fromManagerNo"].asInt(), 13);
  EXPECT_EQ(logged[0]["toDeliverNo"].asInt(), 21);
  EXPECT_EQ(logged[0]["fromName"].asString(), "오관리(지점)");
  EXPECT_EQ(texts(logged, "toName"), "김배달|이라이더");
  EXPECT_EQ(logged[0].keys().size(), 15u);

  // Each logged message reaches the connected console as a push.
  const std::string length = console.readBytes(10, std::chrono::seconds(5));
  // A push starts with ten characters giving the length of the JSON after it. The check comes
  // first because std::stoul throws on empty text.
  ASSERT_EQ(length.size(), 10u);
  const JsonValue push = JsonValue::parse(console.readBytes(std::stoul(length), std::chrono::seconds(5)));
  EXPECT_EQ(push["header"]["serviceCode"].asString(), "MESSAGE_SEND_CALLBACK");
  EXPECT_EQ(push["body"]["no"].asInt(), logged[0]["no"].asInt());
  EXPECT_EQ(push["body"]["message"].asString(), "콜 확인 부탁드립니다.");

  const JsonValue found =
      call("MESSAGE_SEARCH_REQUEST", R"({"page":0,"size":999,"searchKind":"DC","companyNo":300,"direction":"DESC"})");
  // In descending order the two messages just sent come back reversed, ahead of two that were
  // already in the log.
  ASSERT_EQ(found["header"]["resultCode"].asString(), "0000");
  EXPECT_EQ(texts(found["body"]["list"], "toName"), "이라이더|김배달|역삼지점|김배달");
  const JsonValue named = call("MESSAGE_SEARCH_REQUEST",
                               R"({"page":0,"size":999,"searchKind":"CS","companyNo":300,"toName":"테헤란"})");
  EXPECT_EQ(texts(named["body"]["list"], "message"), "오늘 비 예보로 할증이 적용됩니다.");

  EXPECT_EQ(call("MESSAGE_SEND_REQUEST", R"({"deliverNos":[21],"message":""})")["header"]["resultCode"].asString(),
            "0003");
}

TEST_F(DemoMessagesTest, TheDayLogHoldsABlockedShopMessage) {
  const JsonValue found =
      call("MESSAGE_SEARCH_REQUEST", R"({"page":0,"size":999,"searchKind":"DS","companyNo":300,"direction":"DESC"})");
  ASSERT_EQ(found["header"]["resultCode"].asString(), "0000");
  const JsonValue& list = found["body"]["list"];
  EXPECT_EQ(texts(list, "fromName"), "테헤란치킨|역삼분식");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0]["blockYn"].asBool());
  EXPECT_EQ(list[0]["fromShopNo"].asInt(), 1002);
  EXPECT_EQ(list[0]["toDeliverNo"].asInt(), 22);
  // A blocked entry has the same fields and types as an ordinary one, so blockYn is what marks it.
  EXPECT_EQ(list[0].shape(), list[1].shape());
  EXPECT_FALSE(list[1]["blockYn"].asBool());
}

TEST_F(DemoMessagesTest, CardPaymentJoinsItsOrderAndACancelChangesTheSameLog) {
  // The object is left open so that the same payment can be sent twice: closed at once to pay, or
  // with cancelDt added to cancel.
  const std::string card =
      R"({"no":500001,"vanCode":"K","vanStoreCode":"K1001","vanActorType":"S","tranNo":"T7781","approvalNo":"30012345",)"
      R"("approvalDt":"2026-03-09 12:40:00","approvalCompany":"","approvalPrice":18000,"manualYn":true)";
  const JsonValue paid = call("CARD_PAYMENT_REQUEST", card + "}");
  ASSERT_EQ(paid["header"]["resultCode"].asString(), "0000");
  // The request's no is the order number. The reply returns it as orderNo and uses no for the log
  // entry itself.
  EXPECT_EQ(paid["body"]["orderNo"].asInt(), 500001);
  // Taken from the day of approvalDt without its dashes: 2026-03-09 becomes 20260309.
  EXPECT_EQ(paid["body"]["tranDate"].asString(), "20260309");
  EXPECT_EQ(paid["body"]["approvalPrice"].asInt(), 18000);
  EXPECT_TRUE(paid["body"]["manualYn"].asBool());
  EXPECT_EQ(paid["body"]["cancelDt"].asString(), "");

  const JsonValue cancelled = call("CARD_PAYMENT_REQUEST", card + R"(,"cancelDt":"2026-03-09 13:00:00"})");
  EXPECT_EQ(cancelled["body"]["no"].asInt(), paid["body"]["no"].asInt());
  EXPECT_EQ(cancelled["body"]["cancelDt"].asString(), "2026-03-09 13:00:00");

  const JsonValue order = call("ORDER_INFO_REQUEST", R"({"no":500001})");
  const JsonValue& logs = order["body"]["cardLogs"];
  ASSERT_TRUE(logs.isArray());
  bool seen = false;
  // The order may hold other card logs, so the entry is looked up by number. The flag stays false
  // if the entry is absent or lacks the cancel time.
  for (const auto& log : logs.items()) {
    if (log["no"].asInt() == paid["body"]["no"].asInt()) seen = log["cancelDt"].asString() == "2026-03-09 13:00:00";
  }
  EXPECT_TRUE(seen);

  EXPECT_EQ(call("CARD_PAYMENT_REQUEST", R"({"no":1,"vanCode":"K"})")["header"]["resultCode"].asString(), "0012");
}

TEST_F(DemoMessagesTest, DataSendIsAnsweredWithItsHeader) {
  const JsonValue answer =
      call("DATA_SEND_REQUEST", R"({"staffNos":[21],"kind":"COMPANY_DISPATCH_DELIVER","data":{"orderNo":"500001"}})");
  EXPECT_EQ(answer["header"]["resultCode"].asString(), "0000");
  EXPECT_EQ(answer["header"]["serviceCode"].asString(), "DATA_SEND_RESPONSE");
  // The explicit empty token bypasses the session from SetUp, and the refusal is 0001.
  EXPECT_EQ(call("DATA_SEND_REQUEST", "{}", "")["header"]["resultCode"].asString(), "0001");
}

}  // namespace
