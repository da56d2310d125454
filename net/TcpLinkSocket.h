#pragma once
// The push link's connection, on a thread of its own, so that the main
// thread neither wakes up for nor reads the bytes the server pushes:
//
//   proc_Connect(no, host, port)   main: attempt number `no` (closes the last)
//   proc_Abort()                   main: closes without an event
//   proc_Write(no, frame)          main: sends on attempt `no`, if still open
//
// What arrives is appended to the link's received list, tagged with the
// attempt's number, under the link lock. The connection's events come to
// the main thread as signals tagged the same way; an event of an attempt
// that was closed or replaced meanwhile is not raised.
//
// The two threads pass commands and events through lists under a lock of
// their own, and wake each other through descriptors (the link's hand-over
// on the main side), never through each other's event queue. Made, used and
// destroyed on the main thread; the destructor closes the connection and
// ends the thread.

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "net/TcpLinkThreads.h"

class QEventLoop;
class QTcpSocket;

class TTcpLinkSocket : public QObject {
  Q_OBJECT

 public:
  TTcpLinkSocket(TTcpLinkData& data, TMainThreadHandOver& handOver);
  ~TTcpLinkSocket() override;

  void proc_Connect(std::uint64_t connectionNo, const QString& host, quint16 port);
  void proc_Abort();
  void proc_Write(std::uint64_t connectionNo, const QByteArray& frame);
  // Attempt `proc_Connect` named last is connected and not closed since.
  bool func_Connected() const { return connected_.load(std::memory_order_acquire); }

 signals:
  void connected(quint64 connectionNo);
  void disconnected(quint64 connectionNo);
  // `error` is a QAbstractSocket::SocketError.
  void errorOccurred(quint64 connectionNo, int error, const QString& text);

 private:
  enum class TEvent { Connected, Disconnected, Error };
  struct TEventItem {
    TEvent kind = TEvent::Error;
    std::uint64_t connectionNo = 0;
    int error = 0;
    QString text;
  };

  TTcpLinkData& data_;
  TMainThreadHandOver& handOver_;
  std::thread thread_;
  TWakeDescriptor wakeUp_;  // wakes the socket thread for its commands

  // Socket thread only.
  QEventLoop* loop_ = nullptr;
  QTcpSocket* socket_ = nullptr;
  std::uint64_t open_ = 0;  // the attempt the socket serves

  mutable std::mutex mutex_;
  std::uint64_t wanted_ = 0;                    // the attempt the main thread wants
  std::deque<std::function<void()>> commands_;  // run on the socket thread
  std::deque<TEventItem> events_;               // raised on the main thread
  std::atomic<bool> connected_{false};

  void proc_Command(std::function<void()> command);
  void proc_Events();  // main thread
  // Socket thread.
  void proc_Commands();  // the close command is the last it runs
  void proc_Open();
  bool func_Wanted() const;
  void proc_Event(TEvent kind, int error = 0, const QString& text = QString());
  void proc_Received();
  void proc_Close();
};
