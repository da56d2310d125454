#pragma once
// An X server of a test's own (Xvfb) on a display no other server holds,
// ended with the test. The display is taken by the server's own lock file
// on a number the test names (the next one while it is held) rather than
// picked by the server (-displayfd): servers of suites run at once in other
// processes could then land on one display. The server does not reset when
// its last client leaves: a client connecting during a reset is refused.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <unistd.h>

class TXServer {
 public:
  // `screen` as Xvfb takes it ("1366x768x24"); no display when Xvfb is
  // missing or none could be taken within `limitMs`.
  explicit TXServer(const QString& screen, int limitMs = 60000) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) return;
    QElapsedTimer timer;
    timer.start();
    // Numbers apart for each process, above those a desktop uses.
    const int first = 100 + int(getpid() % 400) * 8;
    for (int number = first; number < first + 64 && timer.elapsed() < limitMs; ++number) {
      // What the server says of itself goes to the test's output.
      process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process_.start(program, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"), screen,
                               QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
      if (!process_.waitForStarted(limitMs)) return;
      while (process_.state() == QProcess::Running && timer.elapsed() < limitMs) {
        if (ours(number)) {
          display_ = QStringLiteral(":%1").arg(number);
          return;
        }
        process_.waitForFinished(50);
      }
      stop();  // the number is held: the next one
    }
  }
  ~TXServer() { stop(); }
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  QString display() const { return display_; }
  qint64 processId() const { return process_.processId(); }

 private:
  // The server holds the display's lock and listens on its socket.
  bool ours(int number) const {
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
    if (!lock.open(QIODevice::ReadOnly)) return false;
    return lock.readAll().trimmed().toLongLong() == process_.processId() &&
           QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
  }
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  QProcess process_;
  QString display_;
};
