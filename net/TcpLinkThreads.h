#pragma once
// The two threads of the push link and their hand-over to the main thread.
//
// The read thread empties the received list into its frame reader, cuts
// every whole frame and dispatches them in order, as many per pass as a
// bounded time slice holds: it takes the pass's frames itself (read and
// stored off the main thread) and hands the showing of what they changed
// to the main thread without waiting for it, so that it reads and stores
// the next pass while the main thread shows the last: one show waits at
// most, and the shows run in order, each before any later step of the
// thread. A backlog that would take longer than a few seconds to dispatch
// is dropped (the board is read again instead). The write thread takes one
// text per pass from the send queue and frames it. Each hands its other
// main-thread steps (send, report, drop) to the main thread and waits until
// the step has run there. Both lists are touched only under the link lock,
// held only for that access.
//
// A thread is paused and stopped only between passes, so a paused thread
// holds no lock and is inside no hand-over (a show handed over may still be
// waiting for the main thread). While the main thread waits for a thread to
// end it keeps running the steps that thread hands over, so no thread is
// left waiting and no show is left behind.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/TcpLinkFrame.h"

class QSocketNotifier;

// An event descriptor that wakes the event loop of the thread listening to
// it; any thread may wake it, and wake-ups not yet seen fold into one.
class TWakeDescriptor {
 public:
  TWakeDescriptor();  // throws when the system has no descriptor to give
  ~TWakeDescriptor();  // on the listening thread, or once it no longer listens
  TWakeDescriptor(const TWakeDescriptor&) = delete;
  TWakeDescriptor& operator=(const TWakeDescriptor&) = delete;

  void wake();
  // On the thread whose event loop is to run `woken` after each wake-up.
  void listen(std::function<void()> woken);
  // On the listening thread: no more wake-ups are seen.
  void stopListening();

 private:
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

// Runs steps of the link threads on the main thread. Made on the main thread.
class TMainThreadHandOver : public QObject {
 public:
  TMainThreadHandOver();
  ~TMainThreadHandOver() override;

  // From a link thread: runs `step` on the main thread and returns when it
  // has run. An exception of the step stays on the main thread (reported as
  // "TcpService", "handOver").
  void run(const std::function<void()>& step);
  // From any thread: runs `step` on the main thread later, without waiting.
  // Steps posted and not yet run when the hand-over goes are dropped.
  void post(std::function<void()> step);
  // On the main thread: runs every step handed over so far.
  void serve();
  // On the main thread: runs handed-over steps until `done` holds.
  void serveUntil(const std::function<bool()>& done);
  // From a link thread: wakes serveUntil to look at its condition again.
  void notify();
  // Steps handed over and not yet taken by the main thread.
  std::size_t func_WaitingCount() const;

 private:
  struct TPending {
    const std::function<void()>* step = nullptr;
    bool done = false;
    std::function<void()> posted;  // a step of post(), owned; nobody waits for it
  };
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TPending*> pending_;
  TWakeDescriptor wakeUp_;  // a main thread in its event loop
};

// One received chunk, with the number of the connection it came on.
struct TReceivedChunk {
  std::uint64_t connectionNo = 0;
  std::string bytes;
};

// The lock and the two lists of the link, shared by the main thread and the
// link threads.
struct TTcpLinkData {
  std::recursive_mutex tCS;             // the link lock; re-entrant
  std::deque<TReceivedChunk> readData;  // FslReadData: received chunks in arrival order
  QStringList writeData;                // FslWriteData: the send queue, first in first out
};

// A thread that runs passes with a pause between them.
class TLinkThread {
 public:
  TLinkThread(TMainThreadHandOver& handOver, std::chrono::milliseconds pass);
  virtual ~TLinkThread();
  TLinkThread(const TLinkThread&) = delete;
  TLinkThread& operator=(const TLinkThread&) = delete;

  // Starts the thread paused.
  void proc_Create();
  void proc_Resume();
  void proc_Pause();  // takes effect before the next pass
  bool func_Paused() const;
  // Main thread: tells the thread to stop, lets it run if paused, serves its
  // hand-overs until it has ended, joins it and runs what it handed over
  // without waiting.
  void proc_StopAndWait();
  bool func_Ended() const;

 protected:
  // One pass; an exception is reported and the thread goes on with its next
  // pass.
  virtual void proc_Pass() = 0;
  // The routine named in reports.
  virtual QString func_RoutineName() const = 0;
  // Hands `step` to the main thread and waits for it.
  void proc_HandOver(const std::function<void()>& step) { handOver_.run(step); }
  // Hands `step` to the main thread without waiting; it runs before any
  // step handed over after it.
  void proc_Post(std::function<void()> step) { handOver_.post(std::move(step)); }
  // Reports an error through the error routine, on the main thread.
  void proc_Report(const QString& text);

 private:
  TMainThreadHandOver& handOver_;
  const std::chrono::milliseconds pass_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool paused_ = true;
  bool stop_ = false;
  bool ended_ = false;
  std::thread thread_;

  void proc_Execute();
};

// How the read thread drains what it has cut.
struct TPushDrain {
  // The dispatch time per pass (at the cost per frame measured so far); the
  // frames left over wait for the next pass.
  std::chrono::milliseconds slice{40};
  // A backlog whose dispatch would take longer than this is dropped: the
  // processor time a frame has cost so far, for every frame waiting, plus
  // the pauses between the passes it needs. A pass's take goes side by side
  // with the last one's show, so a frame costs the longer of its take (read
  // thread) and its show (main thread). What other programs take of the
  // machine does not count, as it does not hold the dispatch back by
  // itself.
  std::chrono::milliseconds backlog{3000};
  // The bytes the read thread may hold, cut and uncut; more drops the cut
  // frames.
  std::size_t maxBytes = 64u * 1024u * 1024u;
};

// The read thread: cuts frames out of the received bytes and hands the
// payloads to the main thread.
class TtcpReadService : public TLinkThread {
 public:
  // The main thread's step of a pass.
  using TShow = std::function<void()>;
  struct TSteps {
    // Off the main thread: takes the payloads of one pass, in arrival
    // order, and answers the step that shows them on the main thread (empty:
    // nothing to show).
    std::function<TShow(std::vector<std::string> payloads)> take;
    // The length field read on connection `connectionNo` can never be cut;
    // the buffer has been dropped.
    std::function<void(std::uint64_t connectionNo, const QString& why)> brokenStream;
    // A backlog of `frames` frames (`bytes` bytes) was dropped undispatched.
    std::function<void(std::size_t frames, std::size_t bytes, const QString& why)> backlogDropped;
    // What dropped frames changed is to be read again: once at the first drop
    // of a burst, and once more when the thread has caught up (nothing cut
    // left after a pass) if frames were dropped after that first reload.
    std::function<void()> reload;
  };

  TtcpReadService(TMainThreadHandOver& handOver, TTcpLinkData& data, TSteps steps,
                  std::chrono::milliseconds pass, std::uint64_t maxPayload, TPushDrain drain = TPushDrain());
  ~TtcpReadService() override;

  // The processor time of one frame's dispatch (the longer of its take and
  // its share of the show) measured so far, in microseconds (0 until a pass
  // after the first was shown). Read thread, or after it has ended.
  double func_FrameMicros() const { return frameMicros_; }

 protected:
  void proc_Pass() override;
  QString func_RoutineName() const override { return QStringLiteral("TtcpReadService.Execute"); }

 private:
  TTcpLinkData& data_;
  TSteps steps_;
  TPushDrain drain_;
  std::chrono::milliseconds pass_;
  TTcpFrameReader reader_;        // FstrReadData and the pending length
  std::uint64_t connectionNo_ = 0;  // the connection the buffered bytes came on
  std::deque<std::string> cut_;   // whole frames cut and not yet dispatched
  std::size_t cutBytes_ = 0;
  double frameMicros_ = 0;        // measured processor time of one frame's dispatch
  bool warmedUp_ = false;         // the first pass was shown (and not measured)
  bool behind_ = false;           // a backlog was dropped and the thread has not caught up since
  bool reloadDue_ = false;        // frames were dropped after the burst's reload was asked for
  // The slice handed to the main thread and not yet known to be shown: its
  // frames and its take's time; the main thread marks it shown, with its
  // show's time, under shownMutex_.
  bool showing_ = false;
  std::size_t showingFrames_ = 0;
  double showingTakeMicros_ = 0;
  std::mutex shownMutex_;
  std::condition_variable shownChanged_;
  bool shown_ = true;
  double showingShowMicros_ = 0;

  void proc_CutFrames();
  // True when the cut frames are more than the drain allows.
  bool func_OverBacklog(QString& why) const;
  void proc_DropBacklog(const QString& why);
  // Takes the frames of one slice and hands their show to the main thread,
  // once the last pass's has run.
  void proc_DispatchSlice();
  // Once the slice handed over has been shown (waiting for it, or only if it
  // has been already), counts its cost.
  void proc_WaitShown(bool wait);
  void proc_CountCost(std::size_t frames, double takeMicros, double showMicros);
};

// The write thread: frames the first text of the send queue and hands the
// frame to the main thread to send.
class TtcpWriteService : public TLinkThread {
 public:
  // Sends one frame; `text` is the trimmed packet text it was made of.
  using TSendStep = std::function<void(const QByteArray& frame, const QString& text)>;

  TtcpWriteService(TMainThreadHandOver& handOver, TTcpLinkData& data, TSendStep send,
                   std::chrono::milliseconds pass);
  ~TtcpWriteService() override;

 protected:
  void proc_Pass() override;
  QString func_RoutineName() const override { return QStringLiteral("TtcpWriteService.Execute"); }

 private:
  TTcpLinkData& data_;
  TSendStep send_;
  QByteArray FstrWriteSyncData;  // the frame being handed over
};
