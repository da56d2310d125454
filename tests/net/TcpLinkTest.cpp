// The push link: framing in both directions, the read and write threads,
// pings, reconnects and the board reload, against the stand-in's TCP side.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/ApiUtils.h"
#include "net/TcpLinkFixture.h"
#include "net/TcpLinkFrame.h"
#include "net/TcpLinkThreads.h"
#include "tools/standin/Frames.h"

using namespace tcplinktest;

namespace {

// 40 Hangul syllables, each one UTF-16 unit in the QString but three bytes in UTF-8. So size() is
// 40 while the encoded text is 120 bytes, which lets the tests tell a character count from a byte
// count.
const QString korean40 = QString::fromUtf8("가나다라마바사아자차카타파하거너더러머버서어저처커터퍼허고노도로모보소오조초코토");

std::string utf8(const QString& text) { return text.toStdString(); }

// A take of the read thread that shows each payload of its pass to
// `dispatch` on the main thread, in order.
std::function<TtcpReadService::TShow(std::vector<std::string>)> eachOnMain(
    std::function<void(const std::string&)> dispatch) {
  // Works in two stages. The outer call takes the payloads of one pass, and the returned closure
  // owns them until it is run. `dispatch` is copied into each closure because the outer function
  // is called again for later passes; what it captured by reference is still shared.
  return [dispatch = std::move(dispatch)](std::vector<std::string> payloads) -> TtcpReadService::TShow {
    return [dispatch, payloads = std::move(payloads)] {
      for (const std::string& p : payloads) dispatch(p);
    };
  };
}

}  // namespace

// ---------------------------------------------------------------------------
// Framing

TEST(TcpLinkFrame, OutgoingTextIsTrimmedAndPrefixedWithItsByteLength) {
  // Guards the 120 in the table below: 40 characters times three bytes.
  ASSERT_EQ(korean40.size(), 40);
  const struct {
    QString text;
    QByteArray frame;
  } cases[] = {
      {QStringLiteral("{\"a\":1}"), "0000000007{\"a\":1}"},
      {QStringLiteral(" \t{\"a\":1}\r\n "), "0000000007{\"a\":1}"},
      {korean40, "0000000120" + korean40.toUtf8()},
      {QStringLiteral("   "), ""},
      {QString(), ""},
  };
  // The length counts bytes after trimming: {"a":1} gives 7 with or without surrounding blanks,
  // and the Korean text gives 120. A blank or null text yields an empty result, not a header with
  // length zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(TcpLinkFrame::func_FrameOf(c.text), c.frame);
  }
}

// Cuts a stream of two frames at each byte position, both ends included, so the split falls once
// in a length field, once inside a Hangul character, once between the frames and so on.
TEST(TcpLinkFrame, FramesSplitAtAnyByteAreCutWhole) {
  const std::string first = utf8(QStringLiteral("{\"body\":{\"message\":\"배달 완료 %1\"}}").arg(korean40));
  const std::string second = "{\"body\":{}}";
  const std::string stream = standin::frame(first) + standin::frame(second);
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    SCOPED_TRACE(split);
    TTcpFrameReader reader(1024);
    std::vector<std::string> cut;
    std::string payload;
    QString why;
    for (std::string_view piece : {std::string_view(stream).substr(0, split), std::string_view(stream).substr(split)}) {
      reader.append(piece);
      // One append can complete more than one frame. With split 0 the first piece is empty and the
      // second brings both frames, so next() has to be called until it stops returning Frame.
      TTcpFrameReader::TStatus status;
      while ((status = reader.next(payload, why)) == TTcpFrameReader::TStatus::Frame) cut.push_back(payload);
      // After the last whole frame the reader asks for more bytes. BadLength here would mean that
      // it took a cut field for a wrong one.
      ASSERT_EQ(status, TTcpFrameReader::TStatus::NeedMore);
    }
    EXPECT_EQ(cut, (std::vector<std::string>{first, second}));
    // Nothing may stay behind, or the next append would start in the middle of old bytes.
    EXPECT_EQ(reader.buffered(), 0u);
  }
}

// With a limit of 1000, length 1000 is accepted and 1001 refused. Zero, a sign, padding blanks and
// letters are refused as well, even where the rest of the field is a usable number.
TEST(TcpLinkFrame, LengthFieldsThatCanNeverBeCutAreRefused) {
  const struct {
    std::string field;
    bool bad;
  } cases[] = {
      {"abcdefghij", true},  {"0000000000", true}, {"00000x0012", true}, {"-000000012", true},
      {"     00012", true},  {"0000001001", true}, {"0000001000", false}, {"0000000012", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    TTcpFrameReader reader(1000);
    // Only two payload bytes follow the field, so an accepted length of 12 or 1000 cannot be
    // completed and must answer NeedMore.
    reader.append(c.field + "{}");
    std::string payload;
    QString why;
    const auto status = reader.next(payload, why);
    if (c.bad) {
      EXPECT_EQ(status, TTcpFrameReader::TStatus::BadLength);
      EXPECT_FALSE(why.isEmpty());
    } else {
      EXPECT_EQ(status, TTcpFrameReader::TStatus::NeedMore);
      // NeedMore is also the answer to a field that is itself incomplete. A pending length above
      // zero shows that the field was read and accepted.
      EXPECT_GT(reader.pendingLength(), 0u);
    }
  }
}

// The read thread alone: whole frames of a connection that ended are still
// dispatched, in order, before the bytes of the next connection; only its
// unfinished end is dropped.
TEST(TcpLinkReadThread, WholeFramesOfAnEndedConnectionAreDispatchedBeforeTheNextOnes) {
  TempProgramFolder folder;
  TMainThreadHandOver handOver;
  TTcpLinkData data;
  std::vector<std::string> dispatched;
  std::vector<std::uint64_t> broken;
  TtcpReadService::TSteps steps;
  // The payloads are shown on this thread while serveUntil() runs, so `dispatched` needs no lock.
  steps.take = eachOnMain([&](const std::string& payload) { dispatched.push_back(payload); });
  steps.brokenStream = [&](std::uint64_t connectionNo, const QString&) { broken.push_back(connectionNo); };
  const std::string a = "{\"no\":1}", b = "{\"no\":2}", c = "{\"no\":3}", d = "{\"no\":4}";
  {
    std::lock_guard<std::recursive_mutex> lock(data.tCS);
    // The first 12 bytes of c's frame are its ten length digits and two payload bytes. Joined with
    // connection 2, it would take six digits of d's length field as payload, and the rest,
    // starting with 0008{, would be a bad length.
    data.readData.push_back({1, standin::frame(a) + standin::frame(b) + standin::frame(c).substr(0, 12)});
    data.readData.push_back({2, standin::frame(d)});
  }
  TtcpReadService reader(handOver, data, steps, 1ms, 1024);
  reader.proc_Create();
  reader.proc_Resume();
  const auto limit = SteadyClock::now() + 15s;  // a wrong cut must not hang the suite
  handOver.serveUntil([&] { return dispatched.size() >= 3 || SteadyClock::now() > limit; });
  // The thread is stopped before the results are compared, so nothing can still be added to them.
  reader.proc_StopAndWait();
  EXPECT_EQ(dispatched, (std::vector<std::string>{a, b, d}));
  // A connection that ends inside a frame is no broken stream: the unfinished bytes are dropped
  // without a report.
  EXPECT_TRUE(broken.empty());
}

// The read thread alone over one received chunk of `count` frames, with a
// dispatch that costs `cost` per frame.
struct TDrainRun {
  // The relative order matters: a reload has to come after the drop that made it necessary.
  std::vector<std::string> events;  // "drop" and "reload", in order
  std::vector<std::string> dispatched;
  // One entry for each drop, holding its number of frames; droppedWhy has the reason at the same
  // index.
  std::vector<std::size_t> droppedFrames;
  std::vector<QString> droppedWhy;
  std::vector<std::uint64_t> broken;
};

// Numbers the payloads from `from` to `from + count - 1`, so framesOf(5001, 3) carries 5001, 5002
// and 5003. The numbers let a test see which frames came through and in what order.
std::string framesOf(int from, int count) {
  std::string bytes;
  for (int i = from; i < from + count; ++i) bytes += standin::frame("{\"no\":" + std::to_string(i) + "}");
  return bytes;
}

// `first` of `firstFrames` frames, then `later` of `laterFrames` once every
// first frame was dispatched or dropped.
void runDrain(TDrainRun& run, const std::string& first, std::size_t firstFrames, const std::string& later,
              std::size_t laterFrames, std::chrono::microseconds cost, TPushDrain drain) {
  // Plays both parts through a read thread of its own and leaves what happened in `run`. The
  // calling thread serves the hand-overs, so it also pays the cost of each dispatch.
  TMainThreadHandOver handOver;
  TTcpLinkData data;
  TtcpReadService::TSteps steps;
  steps.take = eachOnMain([&run, cost](const std::string& payload) {
    run.dispatched.push_back(payload);
    // Uses up processor time instead of sleeping, because the drain limit is judged by the
    // processor time of a dispatch.
    burnCpu(cost);
  });
  steps.brokenStream = [&](std::uint64_t connectionNo, const QString&) { run.broken.push_back(connectionNo); };
  steps.backlogDropped = [&](std::size_t frames, std::size_t, const QString& why) {
    run.droppedFrames.push_back(frames);
    run.droppedWhy.push_back(why);
    run.events.push_back("drop");
  };
  steps.reload = [&] { run.events.push_back("reload"); };
  {
    std::lock_guard<std::recursive_mutex> lock(data.tCS);
    data.readData.push_back({1, first});
  }
  TtcpReadService reader(handOver, data, steps, 1ms, 1 << 20, drain);
  reader.proc_Create();
  reader.proc_Resume();
  // One deadline for both waits below, so a run that gets stuck ends after 15 seconds in total.
  const auto limit = SteadyClock::now() + 15s;
  // Counts a frame as handled when it was dispatched or dropped. Waiting for dispatched frames
  // alone would run into the deadline whenever a backlog is dropped: 20 dispatched and 1980
  // dropped make the 2000 of the first part.
  const auto handled = [&] {
    std::size_t n = run.dispatched.size();
    for (std::size_t d : run.droppedFrames) n += d;
    return n;
  };
  handOver.serveUntil([&] { return handled() >= firstFrames || SteadyClock::now() > limit; });
  {
    // The read thread is running by now, so the queue may only be touched under tCS. The chunk
    // keeps connection number 1 and therefore continues the same stream.
    std::lock_guard<std::recursive_mutex> lock(data.tCS);
    data.readData.push_back({1, later});
  }
  // Dispatching happens only while this thread is in serveUntil(), so the count cannot have moved
  // since the first wait, although the later chunk is already queued.
  const std::size_t before = run.dispatched.size();
  handOver.serveUntil([&] { return run.dispatched.size() >= before + laterFrames || SteadyClock::now() > limit; });
  // A non-fatal check, so that a failure still reaches the stop of the thread below.
  EXPECT_GE(run.dispatched.size(), before + laterFrames) << "the later frames were not all dispatched";
  reader.proc_StopAndWait();
}

// At 2 ms a frame a slice of 20 ms holds about 10 frames and the limit of 300 ms about 150. What
// is left of the 2000 after the first slice is far over the limit and goes in one drop.
TEST(TcpLinkReadThread, ABacklogThatWouldTakeLongerThanTheLimitIsDroppedOnceAndLaterFramesFollow) {
  TempProgramFolder folder;
  TDrainRun run;
  TPushDrain drain;
  drain.slice = 20ms;
  drain.backlog = 300ms;
  // 2,000 frames at 2 ms each would take 4 s.
  runDrain(run, framesOf(1, 2000), 2000, framesOf(5001, 3), 3, 2ms, drain);
  ASSERT_EQ(run.droppedFrames.size(), 1u);
  EXPECT_LT(run.dispatched.size(), 200u);  // the first slice or two, not the backlog
  // The three later frames are taken off first; the remaining dispatched frames and the dropped
  // ones must add up to the first part, so no frame is lost without being counted.
  EXPECT_EQ(run.dispatched.size() - 3 + run.droppedFrames[0], 2000u) << "every frame dispatched or dropped";
  // The start of the backlog is still dispatched: a cost per frame is known only once some frames
  // have been timed.
  EXPECT_EQ(run.dispatched.front(), "{\"no\":1}");
  EXPECT_EQ(run.dispatched.at(run.dispatched.size() - 3), "{\"no\":5001}");
  EXPECT_EQ(run.dispatched.back(), "{\"no\":5003}");
  // This wording belongs to the time limit; the test of the byte limit looks for a different one.
  EXPECT_TRUE(run.droppedWhy[0].contains(QStringLiteral("frames waiting"))) << run.droppedWhy[0].toStdString();
  EXPECT_TRUE(run.broken.empty());
  // The drop is followed by a single reload, which stands in for the changes the dropped frames
  // would have announced.
  EXPECT_EQ(run.events, (std::vector<std::string>{"drop", "reload"}));
}

// Time the dispatch spends waiting (for the processor, on a loaded machine)
// does not hold it back by itself: only its own processor time counts.
TEST(TcpLinkReadThread, ABacklogIsJudgedByTheProcessorTimeOfItsDispatchNotByWaiting) {
  TempProgramFolder folder;
  TMainThreadHandOver handOver;
  TTcpLinkData data;
  std::vector<std::string> dispatched;
  std::size_t drops = 0;
  TtcpReadService::TSteps steps;
  const auto show = eachOnMain([&](const std::string& payload) { dispatched.push_back(payload); });
  steps.take = [&](std::vector<std::string> payloads) {
    // If waiting counted, 2.5 ms a frame would put 400 frames at one second, ten times the backlog
    // limit set below, and they would be dropped.
    std::this_thread::sleep_for(20ms);  // 20 ms a pass, where 8 frames would not wait 2.5 ms each
    return show(std::move(payloads));
  };
  steps.brokenStream = [](std::uint64_t, const QString&) {};
  steps.backlogDropped = [&](std::size_t, std::size_t, const QString&) { ++drops; };
  {
    std::lock_guard<std::recursive_mutex> lock(data.tCS);
    data.readData.push_back({1, framesOf(1, 400)});
  }
  TPushDrain drain;
  drain.slice = 5ms;
  drain.backlog = 100ms;
  TtcpReadService reader(handOver, data, steps, 1ms, 1 << 20, drain);
  reader.proc_Create();
  reader.proc_Resume();
  const auto limit = SteadyClock::now() + 15s;
  // A drop counts as all 400 frames, so a wrong drop ends the wait at once and shows up in the
  // checks below instead of running to the deadline.
  handOver.serveUntil([&] { return dispatched.size() + drops * 400 >= 400 || SteadyClock::now() > limit; });
  reader.proc_StopAndWait();
  EXPECT_EQ(drops, 0u);
  ASSERT_EQ(dispatched.size(), 400u);
  EXPECT_EQ(dispatched.back(), "{\"no\":400}");
  // Above zero shows that a cost was measured at all; below 2500 shows that the 20 ms sleep of
  // each pass is not in it.
  EXPECT_GT(reader.func_FrameMicros(), 0);
  EXPECT_LT(reader.func_FrameMicros(), 2500) << "a frame's cost is its processor time";
}

TEST(TcpLinkReadThread, ASustainedBurstReloadsAtItsFirstDropAndOnceMoreWhenCaughtUp) {
  TempProgramFolder folder;
  TDrainRun run;
  TMainThreadHandOver handOver;
  TTcpLinkData data;
  TtcpReadService::TSteps steps;
  steps.take = eachOnMain([&](const std::string& payload) {
    run.dispatched.push_back(payload);
    burnCpu(1ms);
  });
  steps.brokenStream = [&](std::uint64_t connectionNo, const QString&) { run.broken.push_back(connectionNo); };
  // Bursts far faster than the dispatch: a new one arrives with each drop,
  // until three backlogs were dropped.
  int next = 1;
  // Takes no lock itself. The caller either holds tCS or, for the first burst, runs before the
  // read thread exists.
  const auto burst = [&] {
    data.readData.push_back({1, framesOf(next, 400)});
    next += 400;
  };
  // The event is recorded before it is counted. Drops one and two therefore each add a burst and
  // the third adds none: with the first burst that makes three bursts, 1200 frames in all.
  steps.backlogDropped = [&](std::size_t, std::size_t, const QString&) {
    run.events.push_back("drop");
    std::lock_guard<std::recursive_mutex> lock(data.tCS);
    if (std::count(run.events.begin(), run.events.end(), "drop") < 3) burst();
  };
  steps.reload = [&] { run.events.push_back("reload"); };
  TPushDrain drain;
  // At 1 ms a frame the limit below allows about 50 waiting frames, so each burst of 400 is far
  // beyond it.
  drain.slice = 5ms;
  drain.backlog = 50ms;
  burst();
  TtcpReadService reader(handOver, data, steps, 1ms, 1 << 20, drain);
  reader.proc_Create();
  reader.proc_Resume();
  const auto limit = SteadyClock::now() + 15s;
  // The wait ends only when a reload is the latest event after at least three drops. The reload
  // that follows the first drop must not end it.
  const auto drops = [&] { return std::count(run.events.begin(), run.events.end(), "drop"); };
  // Then the link catches up.
  handOver.serveUntil(
      [&] { return (drops() >= 3 && run.events.back() == "reload") || SteadyClock::now() > limit; });
  reader.proc_StopAndWait();
  ASSERT_GE(drops(), 3);
  EXPECT_EQ(run.events.at(0), "drop");
  // The first reload comes right after the first drop and does not wait for the burst to end, so
  // the board is not stale throughout a long burst.
  EXPECT_EQ(run.events.at(1), "reload");
  EXPECT_EQ(run.events.back(), "reload");
  // The expected order is drop, reload, drop, drop, reload. A reload for each drop would make
  // three.
  EXPECT_EQ(std::count(run.events.begin(), run.events.end(), "reload"), 2) << "one at the first drop, one when caught up";
}

TEST(TcpLinkReadThread, WhatIsHeldIsBoundedInBytesEvenBeforeAnyFrameWasTimed) {
  TempProgramFolder folder;
  TDrainRun run;
  TPushDrain drain;
  // Only the byte limit can act here: the dispatch costs nothing, and no frame has been timed when
  // the burst arrives.
  drain.maxBytes = 4096;
  const std::string burst = framesOf(1, 1000);  // about 17 KB
  ASSERT_GT(burst.size(), drain.maxBytes);
  runDrain(run, burst, 1000, framesOf(2001, 2), 2, 0us, drain);
  ASSERT_EQ(run.droppedFrames.size(), 1u);
  // The whole chunk goes, not just the part above the limit, so not even frame 1 is dispatched.
  EXPECT_EQ(run.droppedFrames[0], 1000u);
  // The two later frames are 21 bytes each, 42 together, and pass well under the limit: a drop
  // does not stop the stream.
  EXPECT_EQ(run.dispatched, (std::vector<std::string>{"{\"no\":2001}", "{\"no\":2002}"}));
  EXPECT_TRUE(run.droppedWhy[0].contains(QStringLiteral("bytes"))) << run.droppedWhy[0].toStdString();
}

TEST(TcpLinkReadThread, ABacklogThatFitsTheLimitIsDispatchedWholeInOrder) {
  TempProgramFolder folder;
  TDrainRun run;
  TPushDrain drain;
  drain.slice = 5ms;
  drain.backlog = 10s;
  // 300 frames at 50 microseconds are about 15 ms, more than one slice of 5 ms but far below the
  // limit. The backlog is thus spread over several slices without a drop. There is no later part,
  // so the second wait has nothing to wait for.
  runDrain(run, framesOf(1, 300), 300, std::string(), 0, 50us, drain);
  EXPECT_TRUE(run.droppedFrames.empty());
  ASSERT_EQ(run.dispatched.size(), 300u);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(run.dispatched[std::size_t(i)], "{\"no\":" + std::to_string(i + 1) + "}");
}

// ---------------------------------------------------------------------------
// Receiving

using TcpLinkReceive = TcpLinkFixture;

TEST_F(TcpLinkReceive, AFrameSplitOverThreeWritesIsDispatchedOnceAfterItsLastByte) {
  startConnected();
  const std::string packet = pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":17})");
  const std::string bytes = standin::frame(packet);
  // The first write ends inside the ten-digit length field. The second brings its last four digits
  // and 16 payload bytes, the third the rest.
  ASSERT_EQ(server->pushRaw(bytes.substr(0, 6)), 1u);
  runEvents(30ms);
  ASSERT_EQ(server->pushRaw(bytes.substr(6, 20)), 1u);
  runEvents(30ms);
  EXPECT_TRUE(pushes().empty());
  ASSERT_EQ(server->pushRaw(bytes.substr(26)), 1u);
  ASSERT_TRUE(waitUntil([&] { return !pushes().empty(); }));
  // Gives a wrong second dispatch time to show before the packets are counted.
  runEvents(30ms);
  ASSERT_EQ(pushes().size(), 1u);
  EXPECT_EQ(utf8(pushes().at(0)), packet);
}

TEST_F(TcpLinkReceive, FramesOfOneWriteAreDispatchedInOrderInOnePass) {
  // Set before the link is built. With a pass this long, taking one frame per pass would need over
  // a second for five frames.
  setSetting(SettingKey::tcpPassMs, 250);
  startConnected();
  std::string bytes;
  std::vector<std::string> sent;
  for (int i = 1; i <= 5; ++i) {
    sent.push_back(pushPacket("STAFF_EDIT_CALLBACK", "{\"no\":" + std::to_string(i) + "}"));
    bytes += standin::frame(sent.back());
  }
  ASSERT_EQ(server->pushRaw(bytes), 1u);
  ASSERT_TRUE(waitUntil([&] { return pushes().size() >= 5; }));
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(utf8(pushes().at(i)), sent[i]);
  // One pass, not one frame per pass of 250 ms.
  EXPECT_GE(dispatcher.largestPass.load(), 5u);
}

TEST_F(TcpLinkReceive, ABurstTooLongToDispatchIsDroppedReportedAndTheBoardReloaded) {
  setSetting(SettingKey::tcpDispatchSliceMs, 10);
  setSetting(SettingKey::tcpBacklogMs, 200);
  startConnected();
  // 3000 frames at 2 ms would take 6 seconds, against the 200 ms the backlog may last.
  dispatcher.onPacket = [](const QString&) { burnCpu(2ms); };
  const std::string burst = framesOf(1, 3000);
  ASSERT_EQ(server->pushRaw(burst), 1u);
  ASSERT_TRUE(waitUntil([&] { return board.reloads >= 1; }));
  // Sent after the first reload, to show that the link still delivers on the same connection after
  // a drop.
  const std::string last = pushPacket("STAFF_EDIT_CALLBACK", R"({"no":9001})");
  ASSERT_EQ(server->pushRaw(standin::frame(last)), 1u);
  ASSERT_TRUE(waitUntil([&] { return !pushes().empty() && utf8(pushes().back()) == last; }));
  // The burst may reach the link in several chunks, so the exact number dispatched is open. Only
  // that some frames are missing is certain.
  EXPECT_LT(pushes().size(), 3000u);
  const auto drops = [&] { return errorLog().count(QStringLiteral("push backlog dropped")); };
  // Board and lists are reloaded through separate calls, so the wait lasts until both counts
  // agree.
  EXPECT_TRUE(waitUntil([&] { return board.reloads >= 1 && lists.reloads == board.reloads; }));
  const QString errors = errorLog();
  EXPECT_GE(drops(), 1) << errors.toStdString();
  // Never more reloads than drops: a drop before catching up adds none.
  EXPECT_LE(board.reloads, drops()) << errors.toStdString();
  EXPECT_EQ(lists.reloads, board.reloads);
}

TEST_F(TcpLinkReceive, KoreanTextSplitInsideACharacterArrivesIntact) {
  startConnected();
  const std::string packet = pushPacket("MESSAGE_SEND_CALLBACK", utf8(QStringLiteral("{\"message\":\"%1\"}").arg(korean40)));
  const std::string bytes = standin::frame(packet);
  // Looks for the raw UTF-8 bytes in the frame. The check below fails if the text was escaped,
  // because the cuts would then not fall inside a character.
  const std::size_t firstHangul = bytes.find(utf8(korean40.left(1)));
  ASSERT_NE(firstHangul, std::string::npos);
  // Three writes: the first ends after one byte of a character, the second
  // holds its second byte only.
  pushPieces(bytes, {firstHangul + 1, firstHangul + 2});
  ASSERT_TRUE(waitUntil([&] { return !pushes().empty(); }));
  runEvents(20ms);
  ASSERT_EQ(pushes().size(), 1u);
  // Decoding each piece by itself would put replacement characters at the cuts. Equality shows
  // that the bytes were joined before they were decoded.
  EXPECT_EQ(pushes().at(0), QString::fromStdString(packet));
  EXPECT_TRUE(pushes().at(0).contains(korean40));
}

TEST_F(TcpLinkReceive, APacketTheDispatcherFailsOnIsDroppedAloneAndTheNextFollows) {
  startConnected();
  // The fake stores a packet before it calls this, so the failing packet is counted too: two
  // packets are expected and the good one is at index 1.
  dispatcher.onPacket = [](const QString& p) {
    if (p.contains(QLatin1String("\"no\":1}"))) throw std::runtime_error("order reader failed");
  };
  const std::string bad = pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":1})");
  const std::string next = pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":2})");
  ASSERT_EQ(server->pushRaw(standin::frame(bad) + standin::frame(next)), 1u);
  ASSERT_TRUE(waitUntil([&] { return pushes().size() >= 2; }));
  EXPECT_EQ(utf8(pushes().at(1)), next);
  EXPECT_TRUE(errorLog().contains(QStringLiteral("TcpService.UpdateVCL:order reader failed")));
  EXPECT_TRUE(link->func_Connected());
}

TEST_F(TcpLinkReceive, ABadLengthFieldLeadsToAReconnectAndLaterFramesArrive) {
  // Makes the well-formed length 5000 fail by its size; the other two fields fail by their form.
  setSetting(SettingKey::tcpMaxFrameBytes, 1000);
  startConnected();
  const std::string before = pushPacket("SHOP_EDIT_CALLBACK", R"({"no":5})");
  const std::vector<std::string> fields = {"abcdefghij", "0000000000", "0000005000"};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i]);
    // Starts each round with an empty list, so that index 0 is the frame before the bad field and
    // index 1 the one after the reconnect.
    dispatcher.packets.clear();
    // A good frame, then one that can never be cut, in the same write.
    ASSERT_EQ(server->pushRaw(standin::frame(before) + standin::frameWithLength(fields[i], "{\"x\":1}")), 1u);
    // The first connection counts as one, so round 0 waits for two. The ping interval is a minute
    // here, which leaves one ping for each connection.
    ASSERT_TRUE(waitUntil([&] { return server->acceptedCount() == i + 2 && server->pingCount() == i + 2; }));
    // Until the old connection is gone from the server, a push could go to it instead of the new
    // one.
    ASSERT_TRUE(waitUntil([&] { return server->clientCount() == 1; }));
    const std::string after = pushPacket("SHOP_EDIT_CALLBACK", R"({"no":6})");
    ASSERT_EQ(server->push(after), 1u);
    ASSERT_TRUE(waitUntil([&] { return pushes().size() >= 2; }));
    // The good frame in front of the bad length is still dispatched, although the connection is
    // given up.
    EXPECT_EQ(utf8(pushes().at(0)), before);
    EXPECT_EQ(utf8(pushes().at(1)), after);
    EXPECT_EQ(board.reloads, int(i) + 1);
  }
  EXPECT_TRUE(errorLog().contains(QStringLiteral("TcpService.TtcpReadService.Execute:")));
}

TEST_F(TcpLinkReceive, AnUnfinishedFrameIsNotJoinedWithTheNextConnection) {
  startConnected();
  const std::string cutShort = standin::frame(pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":3})"));
  // Half a frame leaves the reader waiting for the rest. If it were kept, the first bytes of the
  // next connection would be taken as its end.
  ASSERT_EQ(server->pushRaw(cutShort.substr(0, cutShort.size() / 2)), 1u);
  runEvents(30ms);
  server->dropClients();
  // A second ping shows that the link is up again and has sent on its new connection.
  ASSERT_TRUE(waitUntil([&] { return server->pingCount() >= 2 && server->clientCount() == 1; }));
  const std::string whole = pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":4})");
  ASSERT_EQ(server->push(whole), 1u);
  ASSERT_TRUE(waitUntil([&] { return !pushes().empty(); }));
  runEvents(20ms);
  ASSERT_EQ(pushes().size(), 1u);
  EXPECT_EQ(utf8(pushes().at(0)), whole);
}

// ---------------------------------------------------------------------------
// Sending and pings

using TcpLinkSend = TcpLinkFixture;

TEST_F(TcpLinkSend, QueuedTextsAreTrimmedFramedByTheirBytesAndEmptyOnesDropped) {
  startConnected();
  link->proc_AddWriteData(QStringLiteral("   "));
  link->proc_AddWriteData(QStringLiteral("  ") + korean40 + QStringLiteral(" \r\n"));
  link->proc_AddWriteData(QString());
  ASSERT_TRUE(waitUntil([&] { return tcpReceived().size() >= 2; }));
  // Leaves time for a frame made from one of the blank texts to arrive, which would raise the
  // count above two.
  runEvents(30ms);
  const auto received = tcpReceived();
  ASSERT_EQ(received.size(), 2u);  // the ping, then the Korean text
  // The stand-in cut the payload with the link's length field: 120 bytes.
  EXPECT_EQ(received.at(1).raw, utf8(korean40));
  EXPECT_EQ(received.at(1).raw.size(), 120u);
  EXPECT_EQ(link->func_WriteQueueCount(), 0);
}

TEST_F(TcpLinkSend, APingGoesOutAtConnectWithTheSessionToken) {
  startConnected();
  // Long enough for a stray second ping to show; the regular interval is a minute in this fixture.
  runEvents(60ms);
  const auto pings = server->pings();
  ASSERT_EQ(pings.size(), 1u);
  // Compared as a list, so the order of the header keys counts as well as their names.
  EXPECT_EQ(pings.at(0).header().keys(), (std::vector<std::string>{"serviceCode", "version", "traceNo", "token"}));
  EXPECT_EQ(pings.at(0).header()["token"].asString(), "token-A");
  EXPECT_EQ(pings.at(0).body().toJson(), "{}");
  EXPECT_TRUE(link->func_PingTimerActive());
}

TEST_F(TcpLinkSend, PingsFollowAtEachIntervalWithTheCurrentToken) {
  // A ping may leave a pass late on a loaded machine and the stand-in may read
  // two in one go, so the mean gap is asserted, at half the interval.
  setSetting(SettingKey::tcpPingIntervalMs, 50);
  startConnected();
  // Three pings have gone out before the token changes, so the first three are sure to carry the
  // old one.
  ASSERT_TRUE(waitUntil([&] { return server->pingCount() >= 3; }));
  // Changed while the link stays connected: the token has to be read for each ping and not kept
  // from the connect.
  localSetting.edit([](TLocalSettingDto& s) { s.token = QStringLiteral("token-B"); });
  ASSERT_TRUE(waitUntil([&] {
    const auto last = server->lastReceived("PING_REQUEST");
    return last && last->header()["token"].asString() == "token-B";
  }));
  const auto pings = server->pings();
  ASSERT_GE(pings.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(pings.at(i).header()["token"].asString(), "token-A");
  // Four pings have three gaps, so they must span at least 75 ms.
  EXPECT_GE(pings.back().at - pings.front().at, 25ms * int(pings.size() - 1));
}

TEST_F(TcpLinkSend, APingTickWhileDisconnectedQueuesNothingAndTheTimerKeepsRunning) {
  link = std::make_unique<TTcpLink>();
  ASSERT_FALSE(link->func_Connected());
  // The tick is called directly on a link that was never started. Queueing a ping here would send
  // a stale one after the next connect.
  link->tm_pingTimer();
  EXPECT_EQ(link->func_WriteQueueCount(), 0);
  EXPECT_TRUE(link->func_PingTimerActive());
}

// ---------------------------------------------------------------------------
// Connecting and reconnecting

using TcpLinkReconnect = TcpLinkFixture;

TEST_F(TcpLinkReconnect, AfterADropTheQueueGoesOutOldestFirstThenThePingAndTheBoardReloadsOnce) {
  startConnected();
  EXPECT_EQ(board.reloads, 0);  // the first connect after login reloads nothing
  EXPECT_FALSE(localSetting->tcpError);

  int failedAttempts = 0;
  QObject::connect(link.get(), &TTcpLink::connectFailed, [&] { ++failedAttempts; });
  // The listener is closed before the connection is cut; otherwise the link could reconnect before
  // the texts below are queued.
  server->stopListening();
  server->dropClients();
  // Waits for the paused threads too, so that the texts queued next stay in the queue.
  ASSERT_TRUE(waitUntil([&] { return !link->func_Connected() && link->func_ThreadsPaused(); }));
  EXPECT_TRUE(localSetting->tcpError);
  EXPECT_FALSE(link->func_PingTimerActive());
  for (const char* code : {"TEST_A_REQUEST", "TEST_B_REQUEST", "TEST_C_REQUEST"})
    link->proc_AddWriteData(QString::fromStdString(pushPacket(code)));
  // Attempts fail while nobody listens, and go on.
  ASSERT_TRUE(waitUntil([&] { return failedAttempts >= 2; }));
  // Retries use the connect interval of 60 ms, not the 5 ms of the first attempt after login.
  EXPECT_EQ(link->func_ConnectTimerInterval(), 60);
  // Failed attempts take nothing from the queue.
  EXPECT_EQ(link->func_WriteQueueCount(), 3);

  server->restartListening();
  // The new ping is queued behind the waiting texts, so its arrival means that the three texts are
  // through.
  ASSERT_TRUE(waitUntil([&] { return server->pingCount() >= 2; }));
  runEvents(30ms);
  const auto received = tcpReceived();
  std::vector<std::string> codes;
  for (const auto& p : received) codes.push_back(p.serviceCode);
  EXPECT_EQ(codes, (std::vector<std::string>{"PING_REQUEST", "TEST_A_REQUEST", "TEST_B_REQUEST", "TEST_C_REQUEST",
                                             "PING_REQUEST"}));
  // The texts and the last ping arrived on the second connection.
  EXPECT_EQ(received.back().client, 2);
  EXPECT_EQ(board.reloads, 1);
  EXPECT_FALSE(localSetting->tcpError);
  EXPECT_FALSE(link->func_ConnectTimerActive());
  EXPECT_TRUE(errorLog().contains(QStringLiteral("MainF.tm_TcpTimer:")));
}

TEST_F(TcpLinkReconnect, EventsWhileClosingOrBeforeLoginChangeNothing) {
  // Logged in and not closing is left out, because that is the one state in which these events do
  // lead to a reconnect.
  const struct {
    bool login;
    bool closing;
  } cases[] = {{false, false}, {true, true}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "login " << c.login << ", closing " << c.closing);
    link = std::make_unique<TTcpLink>();
    AppFlags::setLoginYn(c.login);
    AppFlags::setCloseYn(c.closing);
    // The handlers are called directly, as if the events had come from a connection, so each case
    // depends only on the two flags.
    link->ipw_TcpDisconnected(0, QString());
    link->ipw_TcpError(10054, QStringLiteral("reset"));
    link->tm_TcpTimer();
    runEvents(30ms);
    EXPECT_FALSE(localSetting->tcpError);
    EXPECT_FALSE(link->func_ConnectTimerActive());
    EXPECT_EQ(server->acceptedCount(), 0u);
    link.reset();
  }
}

TEST_F(TcpLinkReconnect, ADropWhileClosingStartsNoReconnect) {
  startConnected();
  // Set before the drop, so that the link already sees the flag when it handles the disconnect.
  AppFlags::setCloseYn(true);
  server->dropClients();
  ASSERT_TRUE(waitUntil([&] { return !link->func_Connected(); }));
  runEvents(200ms);  // over three connect intervals
  EXPECT_EQ(server->acceptedCount(), 1u);
  EXPECT_FALSE(localSetting->tcpError);
  EXPECT_FALSE(link->func_ConnectTimerActive());
  EXPECT_EQ(board.reloads, 0);
}

TEST_F(TcpLinkReconnect, TheFirstAttemptComesAfterLoginAndNotBefore) {
  // Differs from the connect interval of 60 ms, so the check of the timer below can tell which
  // setting was used.
  setSetting(SettingKey::tcpFirstConnectMs, 40);
  link = std::make_unique<TTcpLink>();
  // Longer than the first-connect delay of 40 ms: a timer started by the constructor would have
  // led to an accept by now.
  runEvents(60ms);
  EXPECT_EQ(server->acceptedCount(), 0u);  // created idle
  link->proc_Start();
  EXPECT_EQ(link->func_ConnectTimerInterval(), 40);
  ASSERT_TRUE(waitUntil([&] { return link->func_Connected(); }));
  EXPECT_FALSE(link->func_ConnectTimerActive());
  EXPECT_EQ(board.reloads, 0);
}

TEST_F(TcpLinkReceive, APushNestedTooDeepIsReportedAndTheNextFrameIsDispatched) {
  startConnected();
  // The dispatcher reads every packet as JSON, as the real one does.
  dispatcher.onPacket = [](const QString& p) {
    QString error;
    if (!ApiUtils::jParseObject(p.toUtf8(), &error)) throw std::runtime_error("not JSON: " + error.toStdString());
  };
  // The frame itself is well formed, so the link has to pass it on. Only the JSON reader refuses
  // it, by its depth limit and not by running out of stack.
  const std::string nested(200000, '[');
  const std::string next = pushPacket("ORDER_CHANGE_CALLBACK", R"({"no":2})");
  ASSERT_EQ(server->pushRaw(standin::frame(nested) + standin::frame(next)), 1u);
  // Both packets are counted, since the fake stores the nested one before the reader throws.
  ASSERT_TRUE(waitUntil([&] { return pushes().size() >= 2; }));
  EXPECT_EQ(utf8(pushes().at(1)), next);
  EXPECT_TRUE(errorLog().contains(QStringLiteral("TcpService.UpdateVCL:not JSON: nested deeper than 512")))
      << errorLog().toStdString();
  EXPECT_TRUE(link->func_Connected());
}

TEST_F(TcpLinkReconnect, OneBadLengthPerConnectionReconnectsAtTheIntervalWithOneReloadEach) {
  constexpr int interval = 300;
  setSetting(SettingKey::tcpConnectIntervalMs, interval);
  startConnected();
  std::vector<SteadyClock::time_point> lost, connected;
  QObject::connect(link.get(), &TTcpLink::linkLost, [&] { lost.push_back(SteadyClock::now()); });
  QObject::connect(link.get(), &TTcpLink::linkConnected, [&] { connected.push_back(SteadyClock::now()); });
  constexpr std::size_t rounds = 3;
  for (std::size_t i = 0; i < rounds; ++i) {
    SCOPED_TRACE(i);
    // The stand-in holds this connection alone: the last one is closed on its
    // side too, or the push below would go to it.
    ASSERT_TRUE(waitUntil([&] {
      return link->func_Connected() && server->acceptedCount() == i + 1 && server->clientCount() == 1;
    }));
    ASSERT_EQ(server->pushRaw(standin::frameWithLength("abcdefghij", "{\"x\":1}")), 1u);
    ASSERT_TRUE(waitUntil([&] { return lost.size() == i + 1; }));
    // Checked right after the loss: the link waits for its timer and does not connect again at
    // once, so a server that keeps sending bad lengths is not flooded with connects.
    EXPECT_TRUE(link->func_ConnectTimerActive());
    EXPECT_EQ(link->func_ConnectTimerInterval(), interval);
    ASSERT_TRUE(waitUntil([&] { return connected.size() == i + 1; }));
    // Never sooner than the interval (a timer may fire a little early).
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(connected[i] - lost[i]).count(), interval * 9 / 10);
    EXPECT_EQ(board.reloads, int(i) + 1);
  }
  // The link sees its connection before the stand-in's thread counts the accept.
  ASSERT_TRUE(waitUntil([&] { return server->acceptedCount() >= rounds + 1; }));
  runEvents(50ms);
  // One first connect and three reconnects make four. The 50 ms before it would show an extra
  // attempt.
  EXPECT_EQ(server->acceptedCount(), rounds + 1);
}

// A loopback listener that never accepts, its queue filled by other
// clients: a connect to it gets no answer.
class TFullListener {
 public:
  // Binds to port 0, so the system picks a free one, and getsockname() writes it back into
  // `address`, where the fillers find it. If a step fails, port_ stays 0, which a test has to
  // check before it uses the listener.
  TFullListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    for (int i = 0; i < 4; ++i) {
      // Non-blocking, because a connect that finds the queue full would otherwise hang the
      // constructor. The sockets stay open until the destructor, so that they go on holding their
      // places.
      const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(client, reinterpret_cast<sockaddr*>(&address), size);
      fillers_.push_back(client);
    }
  }
  ~TFullListener() {
    for (int client : fillers_) ::close(client);
    if (listener_ >= 0) ::close(listener_);
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

TEST_F(TcpLinkReconnect, AConnectThatHangsEndsAtTheConnectTimeOut) {
  TFullListener full;
  ASSERT_GT(full.port(), 0);
  runEvents(50ms);  // the fillers take the queue
  setSetting(SettingKey::tcpConnectTimeoutMs, 200);
  // A minute between attempts leaves only the first one within the test.
  setSetting(SettingKey::tcpConnectIntervalMs, 60000);
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryTcpUrl = QStringLiteral("127.0.0.1");
    s.deliveryTcpPort = full.port();
  });
  link = std::make_unique<TTcpLink>();
  QStringList reasons;
  QObject::connect(link.get(), &TTcpLink::connectFailed, [&](const QString& why) { reasons << why; });
  link->proc_Start();
  ASSERT_TRUE(waitUntil([&] { return !reasons.isEmpty(); }));
  EXPECT_EQ(reasons.at(0), QStringLiteral("no connection within 200 ms"));
  EXPECT_FALSE(link->func_Connected());
  // A timed-out attempt is treated like a refused one: the timer is running for the next try, and
  // nothing is reloaded.
  EXPECT_TRUE(link->func_ConnectTimerActive());
  EXPECT_EQ(link->func_ConnectTimerInterval(), 60000);
  EXPECT_EQ(board.reloads, 0);
}
