#include "net/TcpLinkThreads.h"

#include <QSocketNotifier>
#include <cerrno>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"

namespace {

const QString unitName = QStringLiteral("TcpService");

QString exceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }
QString unknownErrorText() { return QStringLiteral("unknown error"); }

}  // namespace

// ---------------------------------------------------------------------------

TMainThreadHandOver::TMainThreadHandOver() {
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) throw std::runtime_error("push link: no event descriptor for the hand-over");
  notifier_ = new QSocketNotifier(wakeFd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    quint64 count = 0;
    while (::read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    serve();
  });
}

TMainThreadHandOver::~TMainThreadHandOver() {
  delete notifier_;
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void TMainThreadHandOver::wake() {
  const quint64 one = 1;
  while (::write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void TMainThreadHandOver::run(const std::function<void()>& step) {
  TPending pending;
  pending.step = &step;
  std::unique_lock<std::mutex> lock(mutex_);
  pending_.push_back(&pending);
  changed_.notify_all();  // a main thread in serveUntil
  wake();                 // a main thread in its event loop
  changed_.wait(lock, [&] { return pending.done; });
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
    try {
      (*pending->step)();
    } catch (const std::exception& e) {
      proc_WriteLog(unitName, QStringLiteral("handOver"), exceptionText(e));
    } catch (...) {
      proc_WriteLog(unitName, QStringLiteral("handOver"), unknownErrorText());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    pending->done = true;
    changed_.notify_all();
  }
}

void TMainThreadHandOver::serveUntil(const std::function<bool()>& done) {
  for (;;) {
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
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    changed_.notify_all();
  }
  handOver_.serveUntil([this] { return func_Ended(); });
  thread_.join();
}

void TLinkThread::proc_Report(const QString& text) {
  const QString routine = func_RoutineName();
  proc_HandOver([&] { proc_WriteLog(unitName, routine, text); });
}

void TLinkThread::proc_Execute() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return !paused_ || stop_; });
      if (stop_) break;
    }
    try {
      proc_Pass();
    } catch (const std::exception& e) {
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
                                 std::chrono::milliseconds pass, std::uint64_t maxPayload)
    : TLinkThread(handOver, pass), data_(data), steps_(std::move(steps)), reader_(maxPayload) {}

TtcpReadService::~TtcpReadService() { proc_StopAndWait(); }

void TtcpReadService::proc_Pass() {
  std::deque<TReceivedChunk> chunks;
  {
    std::lock_guard<std::recursive_mutex> lock(data_.tCS);
    chunks.swap(data_.readData);
  }
  for (auto it = chunks.begin(); it != chunks.end(); ++it) {
    TReceivedChunk& chunk = *it;
    if (chunk.connectionNo != connectionNo_ && reader_.peek() != TTcpFrameReader::TStatus::NeedMore) {
      // The whole frames of the last connection are cut first; the new
      // connection's bytes wait in the received list until they are.
      std::lock_guard<std::recursive_mutex> lock(data_.tCS);
      data_.readData.insert(data_.readData.begin(), std::make_move_iterator(it), std::make_move_iterator(chunks.end()));
      break;
    }
    if (chunk.connectionNo != connectionNo_) {
      // A new connection starts with a new frame: the unfinished end of the
      // last one can never be completed.
      const std::size_t dropped = reader_.buffered();
      reader_.clear();
      if (dropped > 0)
        proc_Report(QStringLiteral("connection %1 ended inside a frame: %2 bytes dropped").arg(connectionNo_).arg(dropped));
      connectionNo_ = chunk.connectionNo;
    }
    reader_.append(chunk.bytes);
  }
  if (reader_.buffered() == 0) return;

  std::string payload;
  QString why;
  switch (reader_.next(payload, why)) {
    case TTcpFrameReader::TStatus::Frame:
      FstrReadSyncData = QString::fromUtf8(payload.data(), qsizetype(payload.size()));
      payload.clear();
      proc_HandOver([this] { steps_.dispatch(FstrReadSyncData); });
      FstrReadSyncData.clear();
      break;
    case TTcpFrameReader::TStatus::BadLength: {
      reader_.clear();
      const std::uint64_t connectionNo = connectionNo_;
      proc_HandOver([&] { steps_.brokenStream(connectionNo, why); });
      break;
    }
    case TTcpFrameReader::TStatus::NeedMore:
      break;
  }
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
    text = data_.writeData.takeFirst();
  }
  text = CommonUtils::trimText(text);
  FstrWriteSyncData = TcpLinkFrame::func_FrameOf(text);
  if (FstrWriteSyncData.isEmpty()) return;  // an empty text is dropped
  proc_HandOver([&] { send_(FstrWriteSyncData, text); });
  FstrWriteSyncData.clear();
}
