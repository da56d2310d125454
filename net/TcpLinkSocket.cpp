/*
 * Runs a TCP connection on a thread with its own event loop. Calls from the main thread become
 * commands in a list that the socket thread works off in order; socket events travel back through
 * a second list and are raised as signals by a step posted to the hand-over. Both sides compare
 * attempt numbers: wanted_ is what the main thread asked for last, open_ is what the socket
 * serves. Where the two differ, new events, received bytes and writes are dropped.
 */
#include "net/TcpLinkSocket.h"

#include <QEventLoop>
#include <QSignalBlocker>
#include <QTcpSocket>

TTcpLinkSocket::TTcpLinkSocket(TTcpLinkData& data, TMainThreadHandOver& handOver)
    : data_(data), handOver_(handOver) {
  thread_ = std::thread([this] {
    // The connection's event loop; the close command ends it.
    QEventLoop loop;
    loop_ = &loop;
    // Called on this thread so that the notifier belongs to its event loop. A command queued
    // before this point is not lost, as the descriptor stays readable until it is read.
    wakeUp_.listen([this] { proc_Commands(); });
    loop.exec();
  });
}

TTcpLinkSocket::~TTcpLinkSocket() {
  // With wanted_ at 0, proc_Event refuses anything the socket still raises. The close command must
  // come after this, because no command behind it is run.
  proc_Abort();
  proc_Command({});  // the close command
  thread_.join();    // the socket thread never waits for this one
  handOver_.serve();  // the events it posted before the close
}

void TTcpLinkSocket::proc_Command(std::function<void()> command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    commands_.push_back(std::move(command));
  }
  wakeUp_.wake();
}

void TTcpLinkSocket::proc_Connect(std::uint64_t connectionNo, const QString& host, quint16 port) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set at once rather than in the command, so that events and bytes of the previous attempt are
    // refused even before the socket thread gets to the new one.
    wanted_ = connectionNo;
    connected_.store(false, std::memory_order_release);
  }
  proc_Command([this, connectionNo, host, port] {
    proc_Open();
    {
      const QSignalBlocker blocker(socket_);
      socket_->abort();
    }
    open_ = connectionNo;
    // A newer call may have overtaken this command. When attempts 1 and 2 are queued together,
    // command 1 finds open_ 1 but wanted_ 2 and does not connect; command 2 then does.
    if (func_Wanted()) socket_->connectToHost(host, port);
  });
}

void TTcpLinkSocket::proc_Abort() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = 0;
    connected_.store(false, std::memory_order_release);
  }
  proc_Command([this] {
    open_ = 0;
    if (!socket_) return;
    const QSignalBlocker blocker(socket_);
    socket_->abort();
  });
}

void TTcpLinkSocket::proc_Write(std::uint64_t connectionNo, const QByteArray& frame) {
  // A copy of its own: the caller's bytes are not shared across the threads.
  proc_Command([this, connectionNo, frame = QByteArray(frame.constData(), frame.size())] {
    // A frame meant for an earlier attempt, or queued before the connection stands, is dropped
    // rather than kept for later.
    if (socket_ && open_ == connectionNo && func_Wanted() && socket_->state() == QAbstractSocket::ConnectedState)
      socket_->write(frame);  // a send error is swallowed; a later ping follows
  });
}

void TTcpLinkSocket::proc_Events() {
  for (;;) {
    // Each event is taken out under the lock but raised after it is released, since a slot may
    // call proc_Connect or proc_Abort, which lock the same mutex.
    TEventItem event;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (events_.empty()) return;
      event = std::move(events_.front());
      events_.pop_front();
    }
    switch (event.kind) {
      case TEvent::Connected: emit connected(event.connectionNo); break;
      case TEvent::Disconnected: emit disconnected(event.connectionNo); break;
      case TEvent::Error: emit errorOccurred(event.connectionNo, event.error, event.text); break;
    }
  }
}

// ---------------------------------------------------------------------------
// The socket thread

void TTcpLinkSocket::proc_Commands() {
  for (;;) {
    std::function<void()> command;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (commands_.empty()) return;
      command = std::move(commands_.front());
      commands_.pop_front();
    }
    if (!command) {
      proc_Close();
      return;
    }
    // Run without the lock, because the commands call func_Wanted(), which takes it.
    command();
  }
}

void TTcpLinkSocket::proc_Open() {
  // Made on the socket thread by the first connect, so that the socket lives there; later attempts
  // reuse it.
  if (socket_) return;
  socket_ = new QTcpSocket;
  connect(socket_, &QTcpSocket::readyRead, socket_, [this] { proc_Received(); });
  connect(socket_, &QTcpSocket::connected, socket_, [this] { proc_Event(TEvent::Connected); });
  connect(socket_, &QTcpSocket::disconnected, socket_, [this] { proc_Event(TEvent::Disconnected); });
  connect(socket_, &QTcpSocket::errorOccurred, socket_, [this](QAbstractSocket::SocketError error) {
    proc_Event(TEvent::Error, int(error), socket_->errorString());
  });
}

bool TTcpLinkSocket::func_Wanted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_ != 0 && wanted_ == open_;
}

void TTcpLinkSocket::proc_Event(TEvent kind, int error, const QString& text) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The check, the flag and the list share one lock with proc_Abort, so connected_ cannot turn
    // true again after an abort has cleared it.
    if (open_ == 0 || wanted_ != open_) return;  // closed or replaced meanwhile
    if (kind == TEvent::Connected) connected_.store(true, std::memory_order_release);
    if (kind == TEvent::Disconnected) connected_.store(false, std::memory_order_release);
    // Only an event that finds the list empty posts a step. proc_Events works until the list is
    // empty, so an Error and a Disconnected in quick succession can share one step.
    wake = events_.empty();
    events_.push_back(TEventItem{kind, open_, error, text});
  }
  if (wake) handOver_.post([this] { proc_Events(); });
}

void TTcpLinkSocket::proc_Received() {
  const QByteArray bytes = socket_->readAll();
  if (bytes.isEmpty()) return;
  // The link lock first, as the main thread takes it before this one's.
  std::lock_guard<std::recursive_mutex> lock(data_.tCS);
  if (!func_Wanted()) return;  // closed meanwhile: its bytes go with it
  data_.readData.push_back(TReceivedChunk{open_, bytes.toStdString()});
}

void TTcpLinkSocket::proc_Close() {
  if (socket_) {
    socket_->blockSignals(true);
    socket_->abort();
    delete socket_;
    socket_ = nullptr;
  }
  // The notifier must go on the thread that made it; the later destruction of wakeUp_ on the main
  // thread then finds none.
  wakeUp_.stopListening();
  loop_->quit();
}
