// The console program itself: one instance per user, and a start without a
// login that still leaves both backups of the cache.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include "platform/SingleInstance.h"
#include "support/TestDatabase.h"

namespace {

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    ASSERT_TRUE(data_.isValid());
    settings_ = data_.filePath(QStringLiteral("tarsel_manage.ini"));
    QFile ini(settings_);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("api_http_url=http://127.0.0.1\n"
              "api_https_url=https://127.0.0.1\n"
              "api_host=127.0.0.1\n"
              "web_http_url=http://127.0.0.1\n"
              "web_https_url=https://127.0.0.1\n");
    ini.write(QStringLiteral("data_folder=%1\n").arg(data_.path()).toUtf8());
  }

  // Runs the console to its end; its exit code, or -1 when it did not end.
  // With `closeLogin` the login window is closed (by a termination request)
  // once the cache is there.
  int run(bool closeLogin = false) {
    QProcess console;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    env.insert(QStringLiteral("TARSEL_MANAGE_SETTINGS"), settings_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    console.setProcessEnvironment(env);
    console.start(QStringLiteral(TARSEL_MANAGE_PROGRAM), {});
    if (!console.waitForStarted(30000)) return -1;
    if (closeLogin) {
      // Once the console has opened its lock file, it takes a termination
      // request as a user's close (its open files are looked at, the lock is
      // never touched).
      const QString lock = QFileInfo(runtime_.path() + QStringLiteral("/") +
                                     QString::fromLatin1(SingleInstance::consoleLockName) + QStringLiteral(".lock"))
                               .absoluteFilePath();
      const QString fds = QStringLiteral("/proc/%1/fd").arg(console.processId());
      QElapsedTimer waited;
      waited.start();
      while (waited.elapsed() < 30000 && console.state() == QProcess::Running) {
        bool opened = false;
        for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
          opened = opened || fd.symLinkTarget() == lock;
        if (opened) break;
        console.waitForFinished(20);
      }
      console.terminate();
    }
    if (!console.waitForFinished(60000)) {
      console.kill();
      console.waitForFinished(5000);
      return -1;
    }
    errors_ = QString::fromLocal8Bit(console.readAllStandardError());
    return console.exitStatus() == QProcess::NormalExit ? console.exitCode() : -1;
  }

  QString file(const QString& relative) const { return data_.filePath(relative); }
  // The one dated copy in backup/ (named by the day of the run).
  QString datedCopy() const {
    const QStringList names =
        QDir(file(QStringLiteral("backup"))).entryList({QStringLiteral("????????_tarsel_manage.db")}, QDir::Files);
    return names.size() == 1 ? file(QStringLiteral("backup/") + names.first()) : QString();
  }


  QTemporaryDir runtime_;
  QTemporaryDir data_;
  QString settings_;
  QString errors_;  // what the last run wrote to its error output
};

TEST_F(ProgramStart, WithoutALoginTheProgramEndsWithBothBackupsAndASecondRunRenewsTheDatedCopy) {
  ASSERT_EQ(run(true), 0);
  EXPECT_GT(tableCount(file(QStringLiteral("DB/tarsel_manage.db"))), 0);
  EXPECT_GT(tableCount(datedCopy()), 0);
  EXPECT_GT(tableCount(file(QStringLiteral("DB/_manage_backup.db"))), 0);

  // The same day again: the dated copy is written over.
  QFile stale(datedCopy());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
  stale.write("not a database");
  stale.close();
  ASSERT_EQ(tableCount(datedCopy()), -1);

  ASSERT_EQ(run(true), 0);
  EXPECT_GT(tableCount(datedCopy()), 0);
  EXPECT_EQ(QDir(file(QStringLiteral("backup"))).entryList({QStringLiteral("*.db")}, QDir::Files).size(), 1);
}

TEST_F(ProgramStart, ASecondStartWhileOneRunsEndsWithoutAWindowWithCodeZeroAndSaysWhy) {
  // This test process plays the running console.
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
  const bool held = SingleInstance::func_AcquireNamedLock(QString::fromLatin1(SingleInstance::consoleLockName));
  if (saved.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
  else qputenv("XDG_RUNTIME_DIR", saved);
  ASSERT_TRUE(held);

  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("DB")))) << "the second start made no cache";
  EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("backup"))));
  // Why it ended, naming the running console, in the error log and on the terminal.
  const QString why = QStringLiteral("another console of this user is running (process id %1)").arg(::getpid());
  EXPECT_TRUE(errors_.contains(why)) << errors_.toStdString();
  const QStringList logs = QDir(file(QStringLiteral("LogData"))).entryList({QStringLiteral("*.log")}, QDir::Files);
  ASSERT_EQ(logs.size(), 1);
  QFile log(file(QStringLiteral("LogData/")) + logs.first());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("tarsel_manage.main:") + why));
}

}  // namespace
