// The TCP push side of the stand-in, driven by a raw socket client.

#include <gtest/gtest.h>

#include <thread>

#include "standin/TestClients.h"
#include "tools/standin/StandIn.h"

using namespace standin;
using namespace standin_test;

namespace {

// Checks the length-prefixed frames of the push link, first as plain text through the cutter and
// then over real sockets. A frame is ten decimal digits giving the payload's byte count, followed
// by the payload. The socket tests connect, wait until the server has the client, push, read an
// exact number of bytes and cut them back into payloads to compare. In the other direction, client
// frames are recorded by the server and read back from its records. The fixture's server leaves
// pings unanswered; the test of the ping answer starts its own.
const std::string pingPacket =
    R"({"header":{"serviceCode":"PING_REQUEST","version":"1.0.0","traceNo":"20240501120000123","token":"tok-7"},)"
    R"("body":{}})";

// Cuts every frame out of `bytes`; what remains uncut is left in `rest`.
std::vector<std::string> cutFrames(const std::string& bytes, std::string* rest = nullptr) {
  // Any status other than Frame ends the loop, be it too few bytes or a broken length, so callers
  // that care which must look at what is left over.
  FrameCutter cutter;
  cutter.append(bytes);
  std::vector<std::string> out;
  std::string payload;
  while (cutter.next(payload) == FrameCutter::Status::Frame) out.push_back(payload);
  if (rest) *rest = cutter.bufferedBytes();
  return out;
}

class PushLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options options;
    // Without this, ping answers would mix with the pushed bytes that the tests read by exact
    // count.
    options.answerPings = false;
    server = std::make_unique<StandIn>(options);
    server->start();
  }
  std::unique_ptr<StandIn> server;
};

TEST(FrameText, LengthIsTheUtf8ByteCountInTenDigits) {
  std::string forty;
  // The character takes three bytes in UTF-8, so forty of them make 120 bytes. A count of
  // characters would give 40 instead.
  for (int i = 0; i < 40; ++i) forty += "가";
  EXPECT_EQ(frame(forty).substr(0, 10), "0000000120");
  EXPECT_EQ(frame("{}"), "0000000002{}");
  // The given length text goes out as it is, unchecked, so tests can build broken frames.
  EXPECT_EQ(frameWithLength("00000000x1", "{}"), "00000000x1{}");
}

TEST(FrameText, CutterWaitsForWholeFramesAndFlagsBrokenLengths) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> frames;
    // What the cutter reports once no further whole frame comes out.
    FrameCutter::Status last;
  };
  // The partial payload announces 5 bytes but brings 4, so the cutter waits. Ten nines are
  // well-formed digits, hence TooLong and not BadLength, while a length of zero counts as broken.
  const std::vector<Case> cases = {
      {"two frames", frame("{\"a\":1}") + frame("[]"), {"{\"a\":1}", "[]"}, FrameCutter::Status::NeedMore},
      {"partial length", "00000", {}, FrameCutter::Status::NeedMore},
      {"partial payload", "0000000005{\"a\"", {}, FrameCutter::Status::NeedMore},
      {"letters in length", "00000000x1{}", {}, FrameCutter::Status::BadLength},
      {"zero length", "0000000000{}", {}, FrameCutter::Status::BadLength},
      {"over the limit", "9999999999{}", {}, FrameCutter::Status::TooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameCutter cutter;
    cutter.append(c.bytes);
    std::vector<std::string> got;
    std::string payload;
    FrameCutter::Status s;
    while ((s = cutter.next(payload)) == FrameCutter::Status::Frame) got.push_back(payload);
    EXPECT_EQ(got, c.frames);
    EXPECT_EQ(s, c.last);
  }
}

TEST_F(PushLinkTest, FrameSplitOverThreeWritesArrivesIntact) {
  TcpClient client(server->tcpPort());
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(server->waitConnected(2000ms));
  const std::string payload = R"({"header":{"serviceCode":"ORDER_CHANGE_CALLBACK","resultCode":"0000"},)"
                              R"("body":{"no":500001,"processStatusCode":"CO","memo":"배차"}})";
  const std::string bytes = frame(payload);
  // Taken before the writer starts, so that both pauses fall within the measured time.
  const auto start = std::chrono::steady_clock::now();
  std::size_t took = 0;
  // Pushing pauses between the pieces, so it runs on its own thread while this one reads. The
  // first cut, after 4 bytes, splits the ten-digit length itself; the second falls inside the
  // payload.
  std::thread writer([&] { took = server->pushRaw(bytes, {4, 23}, 60ms); });
  const std::string got = client.readBytes(bytes.size(), 3000ms);
  // Two pauses of 60 ms make 120 ms; the bound below allows 10 ms less.
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The join comes before `took` is read, as the writer thread sets it.
  writer.join();
  EXPECT_EQ(took, 1u);
  EXPECT_EQ(got, bytes);
  EXPECT_EQ(cutFrames(got), std::vector<std::string>{payload});
  // The last piece leaves two gaps after the first one.
  EXPECT_GE(elapsed, 110ms);
}

TEST_F(PushLinkTest, TwoFramesInOneWriteArriveOneAfterTheOther) {
  TcpClient client(server->tcpPort());
  ASSERT_TRUE(server->waitConnected(2000ms));
  const std::string first = Answer::push("ORDER_CHANGE_CALLBACK", Body::object(R"({"no":1})")).packetText();
  const std::string second = Answer::push("MESSAGE_CALLBACK", Body::object(R"({"memo":"안녕하세요"})")).packetText();
  // Both frames travel in one write, so only the first length tells where the second frame begins.
  const std::string bytes = frame(first) + frame(second);
  ASSERT_EQ(server->pushRaw(bytes), 1u);
  const std::string got = client.readBytes(bytes.size(), 2000ms);
  EXPECT_EQ(cutFrames(got), (std::vector<std::string>{first, second}));
  // Compares the names in order, so a moved, missing or extra header member fails.
  EXPECT_EQ(JsonValue::parse(second)["header"].keys(),
            (std::vector<std::string>{"token", "traceNo", "serviceCode", "partnerCode", "brandCode", "resultCode",
                                      "resultMessage", "resultParams", "errorMessage"}));
}

TEST_F(PushLinkTest, BrokenLengthFieldsGoOutByteForByte) {
  TcpClient client(server->tcpPort());
  ASSERT_TRUE(server->waitConnected(2000ms));
  // The second length announces 9999 bytes for a payload of 7. The client reads by the known size
  // of the bytes sent, since the length field is of no use here.
  for (const std::string& bytes : {frameWithLength("00000000x1", "{}"), frameWithLength("0000009999", "{\"a\":1}")}) {
    SCOPED_TRACE(bytes);
    ASSERT_EQ(server->pushRaw(bytes), 1u);
    EXPECT_EQ(client.readBytes(bytes.size(), 2000ms), bytes);
  }
}

TEST_F(PushLinkTest, PushReachesEveryClientOrTheOneNamed) {
  TcpClient a(server->tcpPort());
  TcpClient b(server->tcpPort());
  ASSERT_TRUE(server->waitConnected(2000ms, 2));
  // Clients are numbered from 1 as they connect; the push to client 2 below relies on `b` being
  // the second.
  EXPECT_EQ(server->clients(), (std::vector<int>{1, 2}));
  const std::string all = R"({"header":{"serviceCode":"SHOP_EDIT_CALLBACK"},"body":{}})";
  // The result is the number of clients the push went to.
  EXPECT_EQ(server->push(all), 2u);
  EXPECT_EQ(cutFrames(a.readBytes(frame(all).size(), 2000ms)), std::vector<std::string>{all});
  EXPECT_EQ(cutFrames(b.readBytes(frame(all).size(), 2000ms)), std::vector<std::string>{all});
  const std::string one = R"({"header":{"serviceCode":"STAFF_EDIT_CALLBACK"},"body":{}})";
  EXPECT_EQ(server->push(one, 2), 1u);
  EXPECT_EQ(cutFrames(b.readBytes(frame(one).size(), 2000ms)), std::vector<std::string>{one});
  // The next frame the first client gets is the next one pushed to all.
  const std::string next = R"({"header":{"serviceCode":"COMPANY_EDIT_CALLBACK"},"body":{}})";
  EXPECT_EQ(server->push(next), 2u);
  EXPECT_EQ(cutFrames(a.readBytes(frame(next).size(), 2000ms)), std::vector<std::string>{next});
}

TEST_F(PushLinkTest, ClientFramesAreRecordedWithTheirPingsAndBrokenBytes) {
  TcpClient client(server->tcpPort());
  ASSERT_TRUE(server->waitConnected(2000ms));
  const std::string ping = frame(pingPacket);
  // Seven bytes end inside the length field, and the pause gives the server a chance to read them
  // alone. The next write completes this ping and brings a second whole one.
  ASSERT_TRUE(client.send(ping.substr(0, 7)));
  std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(client.send(ping.substr(7) + ping));
  ASSERT_TRUE(server->waitPings(2, 2000ms));
  ASSERT_TRUE(client.send("00000000x1{}"));
  // Bytes that cannot be cut are dropped with whatever came with them, so the
  // next ping follows once they are recorded.
  ASSERT_TRUE(server->waitReceived("", 1, 2000ms));
  ASSERT_TRUE(client.send(ping));
  ASSERT_TRUE(server->waitPings(3, 2000ms));

  const auto pings = server->pings();
  ASSERT_EQ(pings.size(), 3u);
  EXPECT_EQ(pings[0].raw, pingPacket);
  EXPECT_EQ(pings[0].client, 1);
  EXPECT_EQ(pings[0].header()["token"].asString(), "tok-7");
  EXPECT_EQ(pings[0].header().keys(), (std::vector<std::string>{"serviceCode", "version", "traceNo", "token"}));
  const auto tcp = server->receivedOn(Listener::Tcp);
  // Two pings, the broken bytes and the third ping, in order of arrival; the broken ones therefore
  // sit at index 2.
  ASSERT_EQ(tcp.size(), 4u);
  EXPECT_EQ(tcp[2].raw, "00000000x1{}");
  // Broken bytes still get a record, with the raw text and a reason but no parsed packet.
  EXPECT_FALSE(tcp[2].json);
  EXPECT_NE(tcp[2].parseError.find("broken frame"), std::string::npos);
}

TEST(PushLinkPings, PingIsAnsweredWithAPingResponseFrame) {
  // The fixture turns ping answers off, so this test uses a server with default options.
  StandIn server;
  server.start();
  TcpClient client(server.tcpPort());
  ASSERT_TRUE(server.waitConnected(2000ms));
  ASSERT_TRUE(client.send(frame(pingPacket)));
  std::string rest;
  // The size of the answer is not known beforehand: the ten digits are read first and then as many
  // bytes as they say.
  const std::string got = client.readBytes(10, 2000ms);
  ASSERT_EQ(got.size(), 10u);
  const auto frames = cutFrames(got + client.readBytes(std::stoul(got), 2000ms), &rest);
  ASSERT_EQ(frames.size(), 1u);
  const JsonValue answer = JsonValue::parse(frames[0]);
  EXPECT_EQ(answer["header"]["serviceCode"].asString(), "PING_RESPONSE");
  EXPECT_EQ(answer["header"]["resultCode"].asString(), "0000");
  // Token and trace number are those of pingPacket, which ties the answer to its request.
  EXPECT_EQ(answer["header"]["token"].asString(), "tok-7");
  EXPECT_EQ(answer["header"]["traceNo"].asString(), "20240501120000123");
}

TEST_F(PushLinkTest, DroppedClientsSeeTheConnectionClose) {
  TcpClient a(server->tcpPort());
  TcpClient b(server->tcpPort());
  ASSERT_TRUE(server->waitConnected(2000ms, 2));
  server->dropClients();
  // The count is already zero when dropClients() returns; the clients notice the close on their
  // own side, hence the bounded waits.
  EXPECT_EQ(server->clientCount(), 0u);
  EXPECT_TRUE(a.waitClosed(2000ms));
  EXPECT_TRUE(b.waitClosed(2000ms));
  EXPECT_EQ(server->push(std::string("{}")), 0u);
  TcpClient c(server->tcpPort());
  EXPECT_TRUE(server->waitConnected(2000ms));
  // This count runs on over dropped connections: two dropped and one new make three.
  EXPECT_EQ(server->acceptedCount(), 3u);
}

TEST_F(PushLinkTest, StoppedListeningRefusesConnectionsUntilRestarted) {
  TcpClient kept(server->tcpPort());
  ASSERT_TRUE(server->waitConnected(2000ms));
  server->stopListening();
  {
    // The block closes this socket before listening starts again.
    TcpClient refused(server->tcpPort());
    EXPECT_FALSE(refused.connected());
  }
  EXPECT_EQ(server->clientCount(), 1u);  // connected clients stay
  server->restartListening();
  TcpClient again(server->tcpPort());
  EXPECT_TRUE(again.connected());
  // The client kept from before the stop and the new one make two.
  EXPECT_TRUE(server->waitConnected(2000ms, 2));
}

}  // namespace
