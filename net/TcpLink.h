#pragma once
// The push link: one permanent TCP connection to the agency server, over
// which the server pushes the changes of other users and riders and the
// console sends pings. The main window owns one link and drives it:
//
//   creation            settings applied, both threads made and paused
//   proc_Start()        after a login: the first connect attempt comes after
//                       tcp_first_connect_ms (100 ms)
//   proc_Stop()         at destruction: loginYn off, both threads stopped
//
// Connect attempts are retried every tcp_connect_interval_ms (30 s), forever.
// At each connect the threads run, a ping is queued after whatever was
// queued while the link was down, and - after a loss while logged in and not
// closing - the docked order board is reloaded once. Pings follow every
// tcp_ping_interval_ms (25 s). The whole frames received go to the
// registered push dispatcher (PushPort.h) a pass at a time, in arrival
// order, as many as tcp_dispatch_slice_ms (40 ms) of dispatch holds: the
// read thread has the dispatcher take them (read and store them), then the
// main thread shows what they changed, with the link lock held, while the
// read thread takes the next pass. A backlog
// that would take longer than tcp_backlog_ms (3 s) to dispatch (at the
// processor time a frame has cost), or that holds more than
// tcp_max_backlog_bytes, is dropped and reported, and the docked order board
// and the open pushed lists are reloaded in its place: once at the burst's
// first drop, then not again until the link has caught up (once more then,
// when it dropped frames after that reload).
//
// The ping carries the session token in clear text: the link is plain TCP,
// and the server reads the token from it.
//
// Every public routine runs on the main thread.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <mutex>

#include "net/TcpLinkSocket.h"
#include "net/TcpLinkThreads.h"

class TTcpLink : public QObject {
  Q_OBJECT

 public:
  explicit TTcpLink(QObject* parent = nullptr);
  ~TTcpLink() override;  // proc_Stop()

  // Login completion: enables the connect timer.
  void proc_Start();
  // Destruction of the main window: loginYn := false, stops the timers, then
  // the read and the write thread (serving their hand-overs until they have
  // ended), and closes the connection. Later calls do nothing.
  void proc_Stop();

  // Appends a packet text to the send queue; it is trimmed and framed when
  // it leaves, and dropped when empty.
  void proc_AddWriteData(const QString& packetText);

  // The link lock, re-entrant.
  std::recursive_mutex& tCS() { return data_.tCS; }
  bool func_Connected() const;

  // The timer ticks and connection events. The timers and the connection
  // call them; they are public so that the main window can name them. The
  // received bytes never come to the main thread: the connection's thread
  // hands them to the read thread.
  void tm_TcpTimer();
  void tm_pingTimer();
  void ipw_TcpConnected(int statusCode, const QString& description);
  void ipw_TcpDisconnected(int statusCode, const QString& description);
  void ipw_TcpError(int errorCode, const QString& description);

  // State, for the main window's status and for tests.
  bool func_ConnectTimerActive() const { return tm_Tcp_.isActive(); }
  int func_ConnectTimerInterval() const { return tm_Tcp_.interval(); }
  bool func_PingTimerActive() const { return tm_ping_.isActive(); }
  int func_WriteQueueCount();
  bool func_ThreadsPaused() const;
  // Steps of the read and write thread waiting for the main thread.
  std::size_t func_HandOversWaiting() const { return handOver_.func_WaitingCount(); }

 signals:
  void linkConnected();
  void linkLost();
  void connectFailed(const QString& reason);
  // A push backlog of `frames` frames was dropped.
  void backlogDropped(qint64 frames);
  // The board and the pushed lists were asked to reload after a drop.
  void reloadedAfterBacklog();

 private:
  struct TTimings {
    int firstConnectMs = 100;
    int connectIntervalMs = 30000;
    int connectTimeoutMs = 5000;
    int pingIntervalMs = 25000;
    int passMs = 10;
    std::uint64_t maxFrameBytes = 16u * 1024u * 1024u;
    TPushDrain drain;
  };

  TTimings timings_;
  TTcpLinkData data_;
  TMainThreadHandOver handOver_;
  std::unique_ptr<TTcpLinkSocket> ipw_Tcp_;
  QTimer tm_Tcp_;
  QTimer tm_ping_;
  QTimer connectTimeout_;
  std::unique_ptr<TtcpReadService> FtcpReadThread;
  std::unique_ptr<TtcpWriteService> FtcpWriteThread;
  QString host_;
  quint16 port_ = 0;
  std::uint64_t connectionNo_ = 0;  // counts connect attempts; tags received chunks
  std::uint64_t liveNo_ = 0;        // the attempt whose events count (0: none since the last drop)
  bool attempting_ = false;         // a connect attempt is under way
  bool linkUp_ = false;             // connected, and the loss not yet handled
  bool stopped_ = false;

  void proc_ApplySettings();
  void proc_DropConnection();  // closes the connection without raising an event
  // Attempt `connectionNo` is the one whose events count.
  bool func_Live(quint64 connectionNo) const { return connectionNo != 0 && connectionNo == liveNo_; }
  void proc_ConnectFailed(const QString& reason);
  // The loss of a connection while logged in and not closing; the next
  // attempt comes `nextAttemptMs` later.
  void proc_LinkLost(const QString& routine, const QString& note, const QString* errorCode, int nextAttemptMs);
  void proc_PauseThreads();
  void proc_ResumeThreads();
  static bool func_LinkActive();  // logged in and not closing

  // The read thread's take of a pass, and its step for the main thread.
  TtcpReadService::TShow func_TakePass(std::vector<std::string> payloads);
  // Steps handed over by the threads.
  void proc_SyncWriteData(const QByteArray& frame, const QString& text);
  void proc_BrokenStream(std::uint64_t connectionNo, const QString& why);
  void proc_BacklogDropped(std::size_t frames, std::size_t bytes, const QString& why);
  void proc_ReloadAfterBacklog();
};
