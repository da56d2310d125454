/*
 * Keeps one TCP connection alive and moves packets between it and two worker threads. A one-shot
 * style timer opens an attempt; success resumes the threads and queues a ping, while failure or
 * loss starts the timer again. Each attempt gets a number, and events or broken-stream reports
 * bearing another number are ignored. Received payloads are taken by the dispatcher and then shown
 * under the link lock, which also guards the send queue and the received chunks. The login and
 * close flags gate nearly every step, so a logged-out link stops retrying until it is started
 * again.
 */
#include "net/TcpLink.h"

#include <QAbstractSocket>
#include <algorithm>
#include <exception>

#include "core/AppFlags.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "net/PushPort.h"
#include "net/RestSender.h"
#include "net/Session.h"

namespace {

// The main window's name, under which the link's events are reported.
const QString mainFormName = QStringLiteral("MainF");

QString exceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TTcpLink::TTcpLink(QObject* parent) : QObject(parent) {
  // Must come first: the socket timeouts, timers and both thread services below are built from
  // these values.
  proc_ApplySettings();

  ipw_Tcp_ = std::make_unique<TTcpLinkSocket>(data_, handOver_);
  // Socket events carry the number of the attempt that raised them. Checking it here discards a
  // late event of a dropped connection, which would otherwise act on its successor.
  connect(ipw_Tcp_.get(), &TTcpLinkSocket::connected, this, [this](quint64 no) {
    if (func_Live(no)) ipw_TcpConnected(0, QString());
  });
  connect(ipw_Tcp_.get(), &TTcpLinkSocket::disconnected, this, [this](quint64 no) {
    if (func_Live(no)) ipw_TcpDisconnected(0, QString());
  });
  connect(ipw_Tcp_.get(), &TTcpLinkSocket::errorOccurred, this, [this](quint64 no, int error, const QString& text) {
    if (!func_Live(no)) return;
    // The same signal means two things: during an attempt it is a failed connect, afterwards it is
    // the loss of a working link.
    if (attempting_) {
      proc_ConnectFailed(text);
    } else if (error != QAbstractSocket::RemoteHostClosedError) {
      ipw_TcpError(error, text);
    }
    // A closed connection is handled by the disconnected event that follows.
  });

  tm_Tcp_.setInterval(timings_.firstConnectMs);
  connect(&tm_Tcp_, &QTimer::timeout, this, &TTcpLink::tm_TcpTimer);
  tm_ping_.setInterval(timings_.pingIntervalMs);
  connect(&tm_ping_, &QTimer::timeout, this, &TTcpLink::tm_pingTimer);
  connectTimeout_.setSingleShot(true);
  connect(&connectTimeout_, &QTimer::timeout, this, [this] {
    if (attempting_)
      proc_ConnectFailed(QStringLiteral("no connection within %1 ms").arg(timings_.connectTimeoutMs));
  });

  const std::chrono::milliseconds pass(timings_.passMs);
  TtcpReadService::TSteps steps;
  // This step runs on the read thread, unlike the other three, which are handed to the main thread
  // because they touch timers, the connection state and the windows.
  steps.take = [this](std::vector<std::string> payloads) { return func_TakePass(std::move(payloads)); };
  steps.brokenStream = [this](std::uint64_t connectionNo, const QString& why) {
    proc_BrokenStream(connectionNo, why);
  };
  steps.backlogDropped = [this](std::size_t frames, std::size_t bytes, const QString& why) {
    proc_BacklogDropped(frames, bytes, why);
  };
  steps.reload = [this] { proc_ReloadAfterBacklog(); };
  FtcpReadThread = std::make_unique<TtcpReadService>(handOver_, data_, std::move(steps), pass,
                                                     timings_.maxFrameBytes, timings_.drain);
  FtcpWriteThread = std::make_unique<TtcpWriteService>(
      handOver_, data_, [this](const QByteArray& frame, const QString& text) { proc_SyncWriteData(frame, text); },
      pass);
  FtcpReadThread->proc_Create();
  FtcpWriteThread->proc_Create();
}

TTcpLink::~TTcpLink() { proc_Stop(); }

void TTcpLink::proc_ApplySettings() {
  const DeploySettings& settings = DeploySettings::instance();
  // Zero is allowed only here and makes the first attempt due as soon as the event loop runs. The
  // other values are raised to at least 1.
  timings_.firstConnectMs = std::max(0, settings.integer(SettingKey::tcpFirstConnectMs, 100));
  timings_.connectIntervalMs = std::max(1, settings.integer(SettingKey::tcpConnectIntervalMs, 30000));
  timings_.connectTimeoutMs = std::max(1, settings.integer(SettingKey::tcpConnectTimeoutMs, 5000));
  timings_.pingIntervalMs = std::max(1, settings.integer(SettingKey::tcpPingIntervalMs, Constants::pingInterval));
  timings_.passMs = std::max(1, settings.integer(SettingKey::tcpPassMs, 10));
  // The limit is applied while the value is still signed. A setting of -1 becomes 1; converted
  // first, it would turn into 18446744073709551615 and switch the limit off.
  timings_.maxFrameBytes = std::uint64_t(std::max(1, settings.integer(SettingKey::tcpMaxFrameBytes, 16 * 1024 * 1024)));
  timings_.drain.slice = std::chrono::milliseconds(std::max(1, settings.integer(SettingKey::tcpDispatchSliceMs, 40)));
  timings_.drain.backlog = std::chrono::milliseconds(std::max(1, settings.integer(SettingKey::tcpBacklogMs, 3000)));
  timings_.drain.maxBytes =
      std::size_t(std::max(1, settings.integer(SettingKey::tcpMaxBacklogBytes, 64 * 1024 * 1024)));
}

bool TTcpLink::func_LinkActive() { return AppFlags::loginYn() && !AppFlags::closeYn(); }

bool TTcpLink::func_Connected() const { return ipw_Tcp_->func_Connected(); }

void TTcpLink::proc_Start() {
  if (stopped_) return;
  // Passing the interval matters after an earlier attempt, which leaves the long retry interval in
  // the timer.
  tm_Tcp_.start(timings_.firstConnectMs);
}

void TTcpLink::proc_AddWriteData(const QString& packetText) {
  std::lock_guard<std::recursive_mutex> lock(data_.tCS);
  data_.writeData.append(packetText);
}

int TTcpLink::func_WriteQueueCount() {
  std::lock_guard<std::recursive_mutex> lock(data_.tCS);
  return int(data_.writeData.size());
}

bool TTcpLink::func_ThreadsPaused() const {
  return FtcpReadThread->func_Paused() && FtcpWriteThread->func_Paused();
}

void TTcpLink::proc_PauseThreads() {
  FtcpReadThread->proc_Pause();
  FtcpWriteThread->proc_Pause();
}

void TTcpLink::proc_ResumeThreads() {
  FtcpReadThread->proc_Resume();
  FtcpWriteThread->proc_Resume();
}

void TTcpLink::proc_DropConnection() {
  // Clearing liveNo_ before the abort makes func_Live reject whatever events the closing raises.
  // linkUp_ is left alone on purpose: proc_BrokenStream still needs it set for proc_LinkLost to
  // act.
  attempting_ = false;
  liveNo_ = 0;
  connectTimeout_.stop();
  ipw_Tcp_->proc_Abort();
}

// ---------------------------------------------------------------------------
// Timers

void TTcpLink::tm_TcpTimer() {
  // Each tick makes a single attempt. The interval is switched now, so with the defaults the first
  // try comes after 100 ms and a plain start() after a failure waits 30000 ms.
  tm_Tcp_.stop();
  tm_Tcp_.setInterval(timings_.connectIntervalMs);
  if (stopped_ || !func_LinkActive()) return;
  try {
    proc_DropConnection();
    // Host and port are read from one snapshot, so they belong together. An empty host falls back
    // to the built-in one, and a port of 0 or less to the tcpPort setting, then to the constant.
    const auto setting = localSetting.snapshot();
    host_ = setting->deliveryTcpUrl.isEmpty() ? Constants::apiHost() : setting->deliveryTcpUrl;
    const int port = setting->deliveryTcpPort > 0
                         ? setting->deliveryTcpPort
                         : DeploySettings::instance().integer(SettingKey::tcpPort, Constants::tcpPort);
    port_ = quint16(port);
    // Counting up before use makes the first attempt number 1, which leaves 0 free to mean that no
    // attempt is live.
    ++connectionNo_;
    liveNo_ = connectionNo_;
    linkUp_ = false;
    // The attempt is marked and its timeout armed before connecting, so an error raised by
    // proc_Connect is already treated as a failed attempt.
    attempting_ = true;
    connectTimeout_.start(timings_.connectTimeoutMs);
    ipw_Tcp_->proc_Connect(connectionNo_, host_, port_);
  } catch (const std::exception& e) {
    proc_ConnectFailed(exceptionText(e));
  }
}

void TTcpLink::proc_ConnectFailed(const QString& reason) {
  // Dropping first also clears attempting_ and the timeout, so one attempt can't be reported as
  // failed twice.
  proc_DropConnection();
  tm_Tcp_.start();
  proc_WriteLog(mainFormName, QStringLiteral("tm_TcpTimer"), reason, QStringLiteral("LogData"));
  emit connectFailed(reason);
}

void TTcpLink::tm_pingTimer() {
  tm_ping_.stop();
  try {
    // Pings are queued only while connected; otherwise they would pile up during an outage and all
    // leave at the next connect.
    if (AppFlags::loginYn() && func_Connected()) proc_AddWriteData(ApiUtils::func_GetPingPacket());
  } catch (const std::exception& e) {
    proc_WriteLog(mainFormName, QStringLiteral("tm_pingTimer"), exceptionText(e), QStringLiteral("LogData"));
  }
  // Restarted outside the try, so a failure to build one ping doesn't end the pinging.
  tm_ping_.start();
}

// ---------------------------------------------------------------------------
// Connection events

void TTcpLink::ipw_TcpConnected(int statusCode, const QString&) {
  if (statusCode != 0) return;
  attempting_ = false;
  connectTimeout_.stop();
  // A logout or stop during the attempt ends here: linkUp_ stays false and the threads stay
  // paused.
  if (stopped_ || !func_LinkActive()) return;
  linkUp_ = true;
  try {
    // The ping is appended, so packets queued while the link was down leave before it.
    proc_ResumeThreads();
    proc_AddWriteData(ApiUtils::func_GetPingPacket());
    // Read before the edit below resets it. The flag is set by proc_LinkLost, so the first connect
    // of a fresh session doesn't reload the board.
    if (localSetting->tcpError) {
      // Back after a loss: what was pushed meanwhile is lost, so the board
      // is read again from the server.
      if (IOrderBoardReload* board = func_OrderBoardReload()) board->proc_GetOrderSearch();
    }
  } catch (const std::exception& e) {
    proc_WriteLog(mainFormName, QStringLiteral("ipw_TcpConnected"), exceptionText(e), QStringLiteral("LogData"));
  }
  localSetting.edit([](TLocalSettingDto& s) { s.tcpError = false; });
  tm_ping_.start(timings_.pingIntervalMs);
  emit linkConnected();
}

void TTcpLink::ipw_TcpDisconnected(int, const QString&) {
  proc_LinkLost(QStringLiteral("ipw_TcpDisconnected"), QStringLiteral("로그인 후 종료"), nullptr,
                timings_.connectIntervalMs);
}

void TTcpLink::ipw_TcpError(int errorCode, const QString&) {
  const QString code = QString::number(errorCode);
  proc_LinkLost(QStringLiteral("ipw_TcpError"), QStringLiteral("로그인 후 에러"), &code,
                timings_.connectIntervalMs);
}

void TTcpLink::proc_LinkLost(const QString& routine, const QString& note, const QString* errorCode,
                             int nextAttemptMs) {
  // linkUp_ lets one loss count once: when an error is followed by a disconnect, the error clears
  // the flag and the disconnect returns here, so the retry timer isn't started over.
  if (stopped_ || !func_LinkActive() || !linkUp_) return;
  linkUp_ = false;
  try {
    proc_CodeSiteLog(mainFormName, routine, note);
    tm_ping_.stop();
    proc_PauseThreads();
    localSetting.edit([](TLocalSettingDto& s) { s.tcpError = true; });
    if (errorCode) proc_WriteLog(mainFormName, routine, *errorCode, QStringLiteral("LogData"));
  } catch (const std::exception&) {
    // The next attempt is scheduled below in every case.
  }
  tm_Tcp_.start(nextAttemptMs);
  emit linkLost();
}

// ---------------------------------------------------------------------------
// Steps handed over by the threads

TtcpReadService::TShow TTcpLink::func_TakePass(std::vector<std::string> payloads) {
  IPushDispatcher* dispatcher = func_PushDispatcher();
  // An empty result tells the read thread that there is nothing to show.
  if (!dispatcher) return {};
  std::shared_ptr<IPushPass> pass;
  try {
    pass = dispatcher->func_TakePass(std::move(payloads));
  } catch (const std::exception& e) {
    proc_WriteLog(QStringLiteral("TcpService"), QStringLiteral("UpdateVCL"), exceptionText(e), QStringLiteral("LogData"));
  } catch (...) {
    proc_WriteLog(QStringLiteral("TcpService"), QStringLiteral("UpdateVCL"), QStringLiteral("unknown error"),
                  QStringLiteral("LogData"));
  }
  if (!pass) return {};
  // The lambda shares ownership of the pass, which keeps it alive until the main thread has shown
  // it. The lock is re-entrant, so code run by proc_Show may queue packets itself.
  return [this, pass] {
    std::lock_guard<std::recursive_mutex> lock(data_.tCS);
    pass->proc_Show();
  };
}

void TTcpLink::proc_SyncWriteData(const QByteArray& frame, const QString& text) {
  // The lock spans the check and the requeue, so no other packet can slip in between. If A was
  // taken from the queue A, B just before a loss, putting it back at the front restores A, B. The
  // text goes back rather than the frame, because framing happens as a packet leaves.
  std::lock_guard<std::recursive_mutex> lock(data_.tCS);
  if (!func_Connected()) {
    // Taken just before a loss: it waits for the next connection, first in line.
    data_.writeData.prepend(text);
    return;
  }
  ipw_Tcp_->proc_Write(connectionNo_, frame);  // a send error is swallowed; a later ping follows
}

void TTcpLink::proc_BrokenStream(std::uint64_t connectionNo, const QString& why) {
  proc_WriteLog(QStringLiteral("TcpService"), QStringLiteral("TtcpReadService.Execute"), why,
                QStringLiteral("LogData"));
  // The report may arrive after a newer attempt has begun, and that one must not be closed for its
  // predecessor's bytes.
  if (connectionNo != connectionNo_) return;  // that connection is gone already
  // The stream of this connection can no longer be cut: its bytes go, and
  // the link connects again at the connect interval, as after a loss (a peer
  // that sends one bad length per connection gets one attempt per interval).
  // Closed first, so that no more of its bytes come in.
  proc_DropConnection();
  {
    std::lock_guard<std::recursive_mutex> lock(data_.tCS);
    // Only chunks with this number go; those of other connections stay in order.
    data_.readData.erase(std::remove_if(data_.readData.begin(), data_.readData.end(),
                                        [&](const TReceivedChunk& c) { return c.connectionNo == connectionNo; }),
                         data_.readData.end());
  }
  proc_LinkLost(QStringLiteral("TtcpReadService"), QStringLiteral("프레임 오류 후 재연결"), nullptr,
                timings_.connectIntervalMs);
}

void TTcpLink::proc_BacklogDropped(std::size_t frames, std::size_t bytes, const QString& why) {
  proc_WriteLog(QStringLiteral("TcpService"), QStringLiteral("TtcpReadService.Execute"),
                QStringLiteral("push backlog dropped: %1 frames, %2 bytes (%3)").arg(frames).arg(bytes).arg(why),
                QStringLiteral("LogData"));
  // The drop is logged even during shutdown, but listeners hear of it only while the link is in
  // use. Reloading is a separate step, proc_ReloadAfterBacklog.
  if (stopped_ || !func_LinkActive()) return;
  emit backlogDropped(qint64(frames));
}

void TTcpLink::proc_ReloadAfterBacklog() {
  if (stopped_ || !func_LinkActive()) return;
  // What the dropped pushes changed is read again from the server: the
  // board, and the open lists that pushes keep (riders, shops, messages).
  try {
    // Either target may be unregistered and is then skipped. An exception from the board also
    // skips the lists, yet the signal below is still emitted.
    if (IOrderBoardReload* board = func_OrderBoardReload()) board->proc_GetOrderSearch();
    if (IPushListsReload* lists = func_PushListsReload()) lists->proc_ReloadPushedLists();
  } catch (const std::exception& e) {
    proc_WriteLog(mainFormName, QStringLiteral("proc_BacklogDropped"), exceptionText(e), QStringLiteral("LogData"));
  }
  emit reloadedAfterBacklog();
}

// ---------------------------------------------------------------------------

void TTcpLink::proc_Stop() {
  if (stopped_) return;
  // Set before anything is torn down, so steps served while the threads finish find the link
  // stopped and start no timer.
  stopped_ = true;
  AppFlags::setLoginYn(false);
  tm_Tcp_.stop();
  tm_ping_.stop();
  // Both threads must have ended before the connection closes, since their steps use the socket
  // and the queues.
  FtcpReadThread->proc_StopAndWait();
  FtcpWriteThread->proc_StopAndWait();
  proc_DropConnection();
  ipw_Tcp_->disconnect(this);
}
