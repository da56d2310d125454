// One console and one updater per user: the named lock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <unistd.h>

#include "PlatformTestSupport.h"
#include "platform/SingleInstance.h"

namespace {

constexpr const char* helperVariable = "TARSEL_TEST_LOCK_HELPER";

// Started as a helper (the variable names a lock), this executable takes the
// lock, says "held" or "refused" and waits until its input closes or it is
// killed; it never runs the tests.
int runLockHelper() {
  const QByteArray name = qgetenv(helperVariable);
  if (name.isEmpty()) return 0;
  const bool held = SingleInstance::func_AcquireNamedLock(QString::fromUtf8(name));
  std::printf("%s\n", held ? "held" : "refused");
  std::fflush(stdout);
  char c;
  while (::read(0, &c, 1) > 0) {
  }
  ::_exit(0);
}
const int lockHelper = runLockHelper();

class Helper {
 public:
  explicit Helper(const QString& name) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(helperVariable), name);
    process_.setProcessEnvironment(env);
    process_.start(QCoreApplication::applicationFilePath(), {});
    process_.waitForStarted(15000);
    process_.waitForReadyRead(15000);  // a loaded machine may start it slowly
    answer_ = QString::fromUtf8(process_.readLine()).trimmed();
  }
  ~Helper() { end(); }
  QString answer() const { return answer_; }
  qint64 pid() const { return process_.processId(); }
  void end() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
  QString answer_;
};

class SingleInstanceLock : public ::testing::Test {
 protected:
  SingleInstanceLock() : runtime_("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit()) {}
  static QString uniqueName() {
    return QStringLiteral("tarsel_test_") + QUuid::createUuid().toString(QUuid::Id128);
  }
  QTemporaryDir runtimeDir_;
  ScopedEnv runtime_;
};

TEST_F(SingleInstanceLock, SecondProcessIsRefusedUntilTheFirstEnds) {
  (void)lockHelper;
  const QString name = uniqueName();
  Helper first(name);
  ASSERT_EQ(first.answer(), QStringLiteral("held"));
  EXPECT_TRUE(SingleInstance::func_LockFolder().startsWith(runtimeDir_.path()));

  EXPECT_FALSE(SingleInstance::func_AcquireNamedLock(name));
  Helper second(name);
  EXPECT_EQ(second.answer(), QStringLiteral("refused"));
  // The holder is named, so a refused start can say who holds it.
  EXPECT_EQ(SingleInstance::func_LockHolder(name), first.pid());

  // Killed, not closed: the lock goes with the process.
  first.end();
  EXPECT_TRUE(SingleInstance::func_AcquireNamedLock(name));
  EXPECT_EQ(SingleInstance::func_LockHolder(name), qint64(::getpid()));
  Helper third(name);
  EXPECT_EQ(third.answer(), QStringLiteral("refused"));
}

TEST_F(SingleInstanceLock, ConsoleAndUpdaterLocksAreApart) {
  Helper console(QString::fromLatin1(SingleInstance::consoleLockName));
  ASSERT_EQ(console.answer(), QStringLiteral("held"));
  Helper updater(QString::fromLatin1(SingleInstance::updaterLockName));
  EXPECT_EQ(updater.answer(), QStringLiteral("held"));
  Helper secondConsole(QString::fromLatin1(SingleInstance::consoleLockName));
  EXPECT_EQ(secondConsole.answer(), QStringLiteral("refused"));
}

TEST_F(SingleInstanceLock, NameThatIsNoPlainFileNameIsRefused) {
  for (const QString& name : {QString(), QStringLiteral("../tarsel_manage"), QStringLiteral("a/b"), QStringLiteral(".x")}) {
    EXPECT_FALSE(SingleInstance::func_AcquireNamedLock(name)) << name.toStdString();
    EXPECT_EQ(SingleInstance::func_LockHolder(name), 0) << name.toStdString();
  }
  EXPECT_EQ(SingleInstance::func_LockHolder(uniqueName()), 0) << "a lock nobody took";
}

}  // namespace
