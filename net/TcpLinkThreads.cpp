/*
 * Carries steps from the link's threads to the main thread and runs the two paced loops that read
 * and write the link. A step is either waited for or posted; both kinds share one queue, which the
 * main thread serves in order. The reading loop takes the received chunks, cuts them into frames,
 * drops a backlog that would take too long, and dispatches one slice per pass, sized by the
 * measured cost of a frame. The writing loop hands over at most one text per pass. Stopping a
 * thread has to keep serving the queue, since the loop may be waiting on a step.
 */
#include "net/TcpLinkThreads.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"

namespace {

const QString unitName = QStringLiteral("TcpService");

QString exceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }
QString unknownErrorText() { return QStringLiteral("unknown error"); }

// Frames of the first pass, before any cost was measured.
constexpr std::size_t firstPassFrames = 8;

// The processor time of the calling thread, in microseconds.
double threadCpuMicros() {
  // Counts only the time this thread really ran, so waiting for a lock does not make a frame look
  // costly. 2 s and 500000 ns give 2000500.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

}  // namespace

// ---------------------------------------------------------------------------

TWakeDescriptor::TWakeDescriptor() {
  fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("push link: no event descriptor to wake a thread");
}

TWakeDescriptor::~TWakeDescriptor() {
  stopListening();
  ::close(fd_);
}

void TWakeDescriptor::wake() {
  const quint64 one = 1;
  // Adds one to the descriptor's counter, so several wakes before a read become a single
  // notification. Only an interrupted write is repeated; if the counter were full, the descriptor
  // would be readable anyway.
  while (::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

// Must be called on the thread to be woken, as the notifier belongs to the event loop of the
// thread that makes it.
void TWakeDescriptor::listen(std::function<void()> woken) {
  stopListening();
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this, woken = std::move(woken)] {
    quint64 count = 0;
    // Reading sets the counter back to zero; otherwise the notifier would fire without end. It
    // comes before woken(), so a wake during that call leads to another one.
    while (::read(fd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    woken();
  });
}

void TWakeDescriptor::stopListening() {
  delete notifier_;
  notifier_ = nullptr;
}

// ---------------------------------------------------------------------------

TMainThreadHandOver::TMainThreadHandOver() {
  wakeUp_.listen([this] { serve(); });
}

TMainThreadHandOver::~TMainThreadHandOver() {
  // Only posted steps can be left: a thread that handed one over waits.
  for (TPending* pending : pending_)
    if (pending->posted) delete pending;
}

void TMainThreadHandOver::run(const std::function<void()>& step) {
  // Lives on this thread's stack while the queue points to it, so this method may not return
  // before done is set. Calling it on the main thread would wait for a step that only the main
  // thread can serve.
  TPending pending;
  pending.step = &step;
  std::unique_lock<std::mutex> lock(mutex_);
  pending_.push_back(&pending);
  changed_.notify_all();  // a main thread in serveUntil
  wakeUp_.wake();         // a main thread in its event loop
  changed_.wait(lock, [&] { return pending.done; });
}

void TMainThreadHandOver::post(std::function<void()> step) {
  if (!step) return;
  auto* pending = new TPending;
  pending->posted = std::move(step);
  // Points at the entry's own copy, so serve() runs both kinds the same way. A filled `posted`
  // also marks the entry as owned by the queue and deleted after its run.
  pending->step = &pending->posted;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(pending);
  changed_.notify_all();
  wakeUp_.wake();
}

void TMainThreadHandOver::notify() {
  std::lock_guard<std::mutex> lock(mutex_);
  changed_.notify_all();
}

std::size_t TMainThreadHandOver::func_WaitingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

void TMainThreadHandOver::serve() {
  for (;;) {
    TPending* pending = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (pending_.empty()) return;
      pending = pending_.front();
      pending_.pop_front();
    }
    // The step runs unlocked, so it may queue further steps itself. One that throws is logged and
    // still counts as done, or its waiting thread would never go on.
    try {
      (*pending->step)();
    } catch (const std::exception& e) {
      proc_WriteLog(unitName, QStringLiteral("handOver"), exceptionText(e));
    } catch (...) {
      proc_WriteLog(unitName, QStringLiteral("handOver"), unknownErrorText());
    }
    if (pending->posted) {
      delete pending;
      continue;
    }
    // The waiting thread cannot leave run() before this lock is released; after that its entry may
    // be gone and must not be touched.
    std::lock_guard<std::mutex> lock(mutex_);
    pending->done = true;
    changed_.notify_all();
  }
}

void TMainThreadHandOver::serveUntil(const std::function<bool()>& done) {
  for (;;) {
    // Serving comes before the test because the thread that is to make done() true may itself be
    // blocked in a hand-over.
    serve();
    if (done()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    // Woken by a hand-over or by notify(); the time limit only bounds a
    // wake-up that came before the wait.
    changed_.wait_for(lock, std::chrono::milliseconds(5), [&] { return !pending_.empty(); });
  }
}

// ---------------------------------------------------------------------------

TLinkThread::TLinkThread(TMainThreadHandOver& handOver, std::chrono::milliseconds pass)
    : handOver_(handOver), pass_(pass < std::chrono::milliseconds(1) ? std::chrono::milliseconds(1) : pass) {}

// A std::thread still joinable here would end the program. The derived destructors therefore stop
// the thread first, while the members their proc_Pass uses still exist.
TLinkThread::~TLinkThread() = default;

void TLinkThread::proc_Create() {
  if (thread_.joinable()) return;
  thread_ = std::thread([this] { proc_Execute(); });
}

void TLinkThread::proc_Resume() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = false;
  changed_.notify_all();
}

void TLinkThread::proc_Pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Takes effect before the next pass; a pass already running is finished.
  paused_ = true;
}

bool TLinkThread::func_Paused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

bool TLinkThread::func_Ended() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

void TLinkThread::proc_StopAndWait() {
  // Makes a second stop harmless, such as the destructor's after an explicit one.
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }
  // A plain join could hang forever: the pass may be waiting for a step that only this thread can
  // run.
  handOver_.serveUntil([this] { return func_Ended(); });
  thread_.join();
  handOver_.serve();  // what it handed over without waiting, last
}

void TLinkThread::proc_Report(const QString& text) {
  const QString routine = func_RoutineName();
  proc_HandOver([&] { proc_WriteLog(unitName, routine, text); });
}

void TLinkThread::proc_Execute() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // stop_ is part of the condition so that a paused thread can be ended too.
      changed_.wait(lock, [this] { return !paused_ || stop_; });
      if (stop_) break;
    }
    try {
      proc_Pass();
    } catch (const std::exception& e) {
      // Reporting can throw as well, and an exception that leaves the thread function ends the
      // program.
      try {
        proc_Report(exceptionText(e));
      } catch (...) {
      }
    } catch (...) {
      try {
        proc_Report(unknownErrorText());
      } catch (...) {
      }
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // The pause starts when the pass ends, so its work adds to the interval: 5 ms of work and a 20
    // ms pause give a pass every 25 ms. Only a stop cuts it short; proc_Resume does not.
    if (changed_.wait_for(lock, pass_, [this] { return stop_; })) break;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }
  handOver_.notify();
}

// ---------------------------------------------------------------------------

TtcpReadService::TtcpReadService(TMainThreadHandOver& handOver, TTcpLinkData& data, TSteps steps,
                                 std::chrono::milliseconds pass, std::uint64_t maxPayload, TPushDrain drain)
    : TLinkThread(handOver, pass),
      data_(data),
      steps_(std::move(steps)),
      drain_(drain),
      pass_(pass),
      reader_(maxPayload) {
  // The slice is a divisor in func_OverBacklog, so it may not be zero.
  if (drain_.slice < std::chrono::milliseconds(1)) drain_.slice = std::chrono::milliseconds(1);
}

TtcpReadService::~TtcpReadService() { proc_StopAndWait(); }

void TtcpReadService::proc_Pass() {
  std::deque<TReceivedChunk> chunks;
  {
    std::lock_guard<std::recursive_mutex> lock(data_.tCS);
    // The swap keeps the link lock short: receiving can go on while the chunks are cut and
    // dispatched.
    chunks.swap(data_.readData);
  }
  for (TReceivedChunk& chunk : chunks) {
    if (chunk.connectionNo != connectionNo_) {
      // The whole frames of the last connection are cut first; a new
      // connection starts with a new frame, so the unfinished end of the
      // last one can never be completed.
      proc_CutFrames();
      const std::size_t dropped = reader_.buffered();
      reader_.clear();
      if (dropped > 0)
        proc_Report(QStringLiteral("connection %1 ended inside a frame: %2 bytes dropped").arg(connectionNo_).arg(dropped));
      connectionNo_ = chunk.connectionNo;
    }
    reader_.append(chunk.bytes);
    // Frees the chunk's memory now instead of at the end of the pass, so the received bytes are
    // not all held twice.
    std::string().swap(chunk.bytes);
  }
  proc_CutFrames();
  QString why;
  const bool dropped = func_OverBacklog(why);
  if (dropped) proc_DropBacklog(why);
  if (!cut_.empty()) proc_DispatchSlice();
  // A drop empties cut_ as well, so the pass that dropped must not count as caught up.
  if (behind_ && !dropped && cut_.empty()) {
    // Caught up: one reload covers every frame dropped since the first.
    behind_ = false;
    if (reloadDue_ && steps_.reload) proc_HandOver([&] { steps_.reload(); });
    reloadDue_ = false;
  }
}

void TtcpReadService::proc_CutFrames() {
  for (;;) {
    std::string payload;
    QString why;
    switch (reader_.next(payload, why)) {
      case TTcpFrameReader::TStatus::Frame:
        cutBytes_ += payload.size();
        cut_.push_back(std::move(payload));
        break;
      case TTcpFrameReader::TStatus::BadLength: {
        // Nothing in the stream marks where the next frame starts, so after a bad length the rest
        // cannot be cut. Frames cut before it stay in cut_ and are still dispatched.
        reader_.clear();
        const std::uint64_t connectionNo = connectionNo_;
        proc_HandOver([&] { steps_.brokenStream(connectionNo, why); });
        return;
      }
      case TTcpFrameReader::TStatus::NeedMore:
        return;
    }
  }
}

// Decides by size first, then by time. The bytes include the unfinished frame in the reader, but
// with no whole frame waiting there is nothing to drop. Until a cost has been measured, only the
// byte limit applies.
bool TtcpReadService::func_OverBacklog(QString& why) const {
  if (cut_.empty()) return false;
  if (cutBytes_ + reader_.buffered() > drain_.maxBytes) {
    why = QStringLiteral("%1 bytes received and not dispatched, over the limit of %2")
              .arg(cutBytes_ + reader_.buffered())
              .arg(drain_.maxBytes);
    return true;
  }
  if (frameMicros_ <= 0) return false;
  // The work the frames need, and the pause after each slice of it.
  const double workMs = double(cut_.size()) * frameMicros_ / 1000.0;
  const double passes = std::ceil(workMs / double(drain_.slice.count()));
  // 1000 frames at 500 µs are 500 ms of work; with slices of 50 ms that makes 10 passes, and with
  // a pause of 100 ms after each the estimate is 1500 ms.
  const double drainMs = workMs + passes * double(pass_.count());
  if (drainMs <= double(drain_.backlog.count())) return false;
  why = QStringLiteral("%1 frames waiting, about %2 ms to dispatch, over the limit of %3 ms")
            .arg(cut_.size())
            .arg(qint64(drainMs))
            .arg(drain_.backlog.count());
  return true;
}

void TtcpReadService::proc_DropBacklog(const QString& why) {
  const std::size_t frames = cut_.size();
  const std::size_t bytes = cutBytes_;
  std::deque<std::string>().swap(cut_);
  cutBytes_ = 0;
  // The first drop reloads at once and leaves reloadDue_ false. A further drop before catching up
  // only sets reloadDue_, and proc_Pass then does one reload at the end. Both values must be read
  // before behind_ is set.
  const bool reloadNow = !behind_;
  reloadDue_ = behind_;
  behind_ = true;
  proc_HandOver([&] {
    if (steps_.backlogDropped) steps_.backlogDropped(frames, bytes, why);
    if (reloadNow && steps_.reload) steps_.reload();
  });
}

// Works in two stages: take runs on this thread and returns a show, which is posted. This thread
// can therefore take the next slice while the last one is still being shown.
void TtcpReadService::proc_DispatchSlice() {
  // The last pass's cost, when it has been shown already.
  proc_WaitShown(false);
  // As many frames as the slice holds at the cost measured so far.
  const double fit = frameMicros_ > 0 ? double(drain_.slice.count()) * 1000.0 / frameMicros_ : double(firstPassFrames);
  // A slice of 20 ms at 500 µs a frame holds 40 frames. At 50000 µs the result is 0.4, and one
  // frame still goes, or the queue would never shrink. Comparing as doubles first avoids
  // converting a value too large for size_t.
  const std::size_t count = fit >= double(cut_.size()) ? cut_.size() : std::max<std::size_t>(1, std::size_t(fit));
  std::vector<std::string> payloads;
  payloads.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    cutBytes_ -= cut_.front().size();
    payloads.push_back(std::move(cut_.front()));
    cut_.pop_front();
  }
  const double takeBegin = threadCpuMicros();
  TShow show;
  // The payloads have left the queue by now, so a take that throws loses its slice: the error is
  // reported, no show follows, and the time spent is still counted.
  try {
    if (steps_.take) show = steps_.take(std::move(payloads));
  } catch (const std::exception& e) {
    proc_Report(exceptionText(e));
  } catch (...) {
    proc_Report(unknownErrorText());
  }
  const double took = threadCpuMicros() - takeBegin;
  // The shows go in order, one waiting at most.
  proc_WaitShown(true);
  if (!show) {
    proc_CountCost(count, took, 0);
    return;
  }
  showing_ = true;
  showingFrames_ = count;
  showingTakeMicros_ = took;
  {
    std::lock_guard<std::mutex> lock(shownMutex_);
    // Cleared before the post: a show that finished first would have its mark wiped out, and the
    // next wait would never end.
    shown_ = false;
  }
  proc_Post([this, show = std::move(show)] {
    // Counted and marked shown also when the show raises.
    struct TShown {
      TtcpReadService& service;
      double begin = threadCpuMicros();
      ~TShown() {
        const double spent = threadCpuMicros() - begin;
        std::lock_guard<std::mutex> lock(service.shownMutex_);
        service.showingShowMicros_ = spent;
        service.shown_ = true;
        service.shownChanged_.notify_all();
      }
    } shown{*this};
    show();
  });
}

// Collects the cost of the show under way. With `wait` false it only looks and returns if the show
// is not finished; with true it blocks until it is, which needs a main thread that serves its
// steps.
void TtcpReadService::proc_WaitShown(bool wait) {
  if (!showing_) return;
  double showMicros = 0;
  {
    std::unique_lock<std::mutex> lock(shownMutex_);
    if (!wait && !shown_) return;
    shownChanged_.wait(lock, [this] { return shown_; });
    showMicros = showingShowMicros_;
  }
  showing_ = false;
  proc_CountCost(showingFrames_, showingTakeMicros_, showMicros);
}

void TtcpReadService::proc_CountCost(std::size_t frames, double takeMicros, double showMicros) {
  // The first pass also pays what is done once (statements prepared, tables
  // built): it would make every later backlog look long.
  if (!warmedUp_) {
    warmedUp_ = true;
    return;
  }
  // Take and show run on different threads and can overlap, so the slower one sets the pace, not
  // their sum. 10 frames with 4000 µs of take and 6000 µs of show give 600 µs a frame.
  const double sample = std::max(takeMicros, showMicros) / double(frames);
  // A new sample counts for 30 percent, so one odd slice shifts the estimate only partly: 500 and
  // a sample of 1000 give 650.
  frameMicros_ = frameMicros_ <= 0 ? sample : 0.7 * frameMicros_ + 0.3 * sample;
}

// ---------------------------------------------------------------------------

TtcpWriteService::TtcpWriteService(TMainThreadHandOver& handOver, TTcpLinkData& data, TSendStep send,
                                   std::chrono::milliseconds pass)
    : TLinkThread(handOver, pass), data_(data), send_(std::move(send)) {}

TtcpWriteService::~TtcpWriteService() { proc_StopAndWait(); }

void TtcpWriteService::proc_Pass() {
  QString text;
  {
    std::lock_guard<std::recursive_mutex> lock(data_.tCS);
    if (data_.writeData.isEmpty()) return;
    // The link lock ends with this block, before the hand-over. A main-thread step that needed it
    // would otherwise wait for this thread while this thread waited for the step.
    text = data_.writeData.takeFirst();
  }
  // func_FrameOf trims by itself; it is done here too because send_ also gets the text, which then
  // matches the framed payload.
  text = CommonUtils::trimText(text);
  FstrWriteSyncData = TcpLinkFrame::func_FrameOf(text);
  if (FstrWriteSyncData.isEmpty()) return;  // an empty text is dropped
  proc_HandOver([&] { send_(FstrWriteSyncData, text); });
  FstrWriteSyncData.clear();
}
