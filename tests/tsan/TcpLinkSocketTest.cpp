// The push link's connection thread against the stand-in's TCP side: what
// arrives lands in the received list tagged with its attempt, and a closed or
// replaced attempt neither adds bytes nor raises events.
#include <gtest/gtest.h>

#include <QAbstractSocket>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/TcpLinkFixture.h"
#include "net/TcpLinkSocket.h"
#include "tools/standin/StandIn.h"

namespace {

using namespace std::chrono_literals;
using tcplinktest::waitUntil;

// The tests drive one socket object against a local TCP server and watch two outputs: the received
// chunks, which carry the number of their attempt, and the signals, which the fixture notes as
// strings in order of arrival. The number given to proc_Connect ties both to a connection. The
// connection works on its own thread, so a test waits for the effect of a step before it relies on
// it, and comparing the whole event list also proves that no extra event came.
struct TEvents {
  std::vector<std::string> seen;  // "connected 1", "disconnected 2", "error 3"
};

class TcpLinkSocket : public ::testing::Test {
 protected:
  // Ping answers are off so that the received list holds just what a test pushes itself.
  standin::StandIn server{[] {
    standin::Options options;
    options.answerPings = false;
    return options;
  }()};
  TMainThreadHandOver handOver;
  TTcpLinkData data;
  // Declared after the data and the hand-over it is built on, so it is destroyed before them.
  std::unique_ptr<TTcpLinkSocket> socket;
  TEvents events;

  void SetUp() override {
    server.start();
    socket = std::make_unique<TTcpLinkSocket>(data, handOver);
    QObject::connect(socket.get(), &TTcpLinkSocket::connected,
                     [this](quint64 no) { events.seen.push_back("connected " + std::to_string(no)); });
    QObject::connect(socket.get(), &TTcpLinkSocket::disconnected,
                     [this](quint64 no) { events.seen.push_back("disconnected " + std::to_string(no)); });
    QObject::connect(socket.get(), &TTcpLinkSocket::errorOccurred, [this](quint64 no, int, const QString&) {
      events.seen.push_back("error " + std::to_string(no));
    });
  }

  void connectAttempt(std::uint64_t no) {
    socket->proc_Connect(no, QStringLiteral("127.0.0.1"), quint16(server.tcpPort()));
    ASSERT_TRUE(waitUntil([&] { return socket->func_Connected() && server.clientCount() == 1; }));
    // The connected signal can arrive after both ends already report the connection, and the tests
    // compare complete event lists, so it is awaited too.
    ASSERT_TRUE(waitUntil([&] { return !events.seen.empty() && events.seen.back() == "connected " + std::to_string(no); }));
  }

  // Chunks are joined because TCP may deliver one push in several reads. The lock is needed as the
  // connection's thread adds to the list meanwhile.
  std::string received(std::uint64_t no) {
    std::lock_guard<std::recursive_mutex> lock(data.tCS);
    std::string bytes;
    for (const TReceivedChunk& chunk : data.readData)
      if (chunk.connectionNo == no) bytes += chunk.bytes;
    return bytes;
  }
  std::size_t chunksOtherThan(std::uint64_t no) {
    std::lock_guard<std::recursive_mutex> lock(data.tCS);
    std::size_t n = 0;
    for (const TReceivedChunk& chunk : data.readData) n += chunk.connectionNo != no;
    return n;
  }
};

TEST_F(TcpLinkSocket, WhatArrivesIsListedUnderItsAttemptAndSentFramesGoOut) {
  connectAttempt(7);
  ASSERT_EQ(server.pushRaw("first part|", {5}), 1u);
  ASSERT_TRUE(waitUntil([&] { return received(7) == "first part|"; }));
  EXPECT_EQ(chunksOtherThan(7), 0u);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"connected 7"}));

  const std::string ping = R"({"header":{"serviceCode":"PING_REQUEST","token":"t"},"body":{}})";
  socket->proc_Write(7, QByteArray::fromStdString(standin::frame(ping)));
  ASSERT_TRUE(waitUntil([&] { return server.pingCount() == 1; }));
  // A frame for another attempt is not sent on this one.
  socket->proc_Write(6, QByteArray::fromStdString(standin::frame(ping)));
  // This write follows the one for attempt 6, so it also serves as a marker: had that frame gone
  // out, the server would count three pings, and the check after the drop would not find 2.
  socket->proc_Write(7, QByteArray::fromStdString(standin::frame(ping)));
  ASSERT_TRUE(waitUntil([&] { return server.pingCount() == 2; }));
  server.dropClients();
  ASSERT_TRUE(waitUntil([&] { return events.seen.back() == "disconnected 7"; }));
  EXPECT_FALSE(socket->func_Connected());
  EXPECT_EQ(server.pingCount(), 2u);
}

TEST_F(TcpLinkSocket, AnAbortedAttemptAddsNoBytesAndRaisesNoEventAndTheNextOneStartsClean) {
  connectAttempt(1);
  socket->proc_Abort();
  EXPECT_FALSE(socket->func_Connected()) << "closed at once for the main thread";
  // Sent while the connection's thread may still read them: they are not kept.
  server.pushRaw("late bytes");
  // connectAttempt waits for exactly one client, so the aborted connection must have left the
  // server before the next attempt starts.
  ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 0; }));
  connectAttempt(2);
  ASSERT_EQ(server.pushRaw("new bytes"), 1u);
  ASSERT_TRUE(waitUntil([&] { return received(2) == "new bytes"; }));
  EXPECT_EQ(received(1), "");
  // The first attempt's close raised nothing: no "disconnected 1".
  EXPECT_EQ(events.seen, (std::vector<std::string>{"connected 1", "connected 2"}));
}

TEST_F(TcpLinkSocket, AConnectThatReplacesAnOpenAttemptClosesIt) {
  connectAttempt(3);
  socket->proc_Connect(4, QStringLiteral("127.0.0.1"), quint16(server.tcpPort()));
  ASSERT_TRUE(waitUntil([&] { return !events.seen.empty() && events.seen.back() == "connected 4"; }));
  // Two accepted but one still open means the connection of attempt 3 is closed at the server, so
  // the push below can reach attempt 4 alone.
  ASSERT_TRUE(waitUntil([&] { return server.clientCount() == 1 && server.acceptedCount() == 2; }));
  server.pushRaw("to four");
  ASSERT_TRUE(waitUntil([&] { return received(4) == "to four"; }));
  EXPECT_EQ(received(3), "");
  EXPECT_EQ(events.seen, (std::vector<std::string>{"connected 3", "connected 4"}));
}

TEST_F(TcpLinkSocket, ARefusedConnectIsReportedUnderItsAttempt) {
  // The port is read while the server still listens; after the stop nothing accepts there, so the
  // connect fails.
  const int port = server.tcpPort();
  server.stopListening();
  socket->proc_Connect(9, QStringLiteral("127.0.0.1"), quint16(port));
  ASSERT_TRUE(waitUntil([&] { return !events.seen.empty(); }));
  EXPECT_EQ(events.seen.front(), "error 9");
  EXPECT_FALSE(socket->func_Connected());
}

}  // namespace
