// The updater's process list: only our own programs in the given folder are
// ended. The programs here are copies of sleep placed under our names.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <memory>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/WinapiUtils.h"

namespace {

// Returns an empty text when neither path is executable, which makes SetUp skip the test.
QString sleepProgram() {
  for (const char* path : {"/bin/sleep", "/usr/bin/sleep"})
    if (QFileInfo(QString::fromLatin1(path)).isExecutable()) return QString::fromLatin1(path);
  return QString();
}

// A copy of sleep as folder/name.
QString placeProgram(const QString& folder, const QString& name) {
  const QString target = folder + QLatin1Char('/') + name;
  QDir().mkpath(folder);
  // QFile::copy does not overwrite, so each folder and name pair should be placed once per test.
  QFile::copy(sleepProgram(), target);
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return target;
}

std::unique_ptr<QProcess> startProgram(const QString& path) {
  auto process = std::make_unique<QProcess>();
  // The argument makes the copy sleep for 30 seconds, so one that is left behind still ends by
  // itself.
  process->start(path, {QStringLiteral("30")});
  process->waitForStarted(5000);
  return process;
}

QList<qint64> pidsOf(const QList<WinapiUtils::TProcessEntry>& entries) {
  QList<qint64> pids;
  for (const auto& e : entries) pids << e.pid;
  // Sorted so that two lists compare equal whatever order the processes were found in.
  std::sort(pids.begin(), pids.end());
  return pids;
}

// Waits until the program's executable shows in the process list.
bool waitListed(const QString& folder, const QString& name, int count) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 10000) {
    // The count must match exactly, so passing 0 waits for programs to disappear. After 10 seconds
    // of polling the answer is false.
    if (WinapiUtils::func_ListProcesses(folder, name).size() == count) return true;
    QThread::msleep(5);
  }
  return false;
}

class Processes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (sleepProgram().isEmpty()) GTEST_SKIP() << "no sleep program";
    ASSERT_TRUE(dir.isValid());
    programFolder = dir.path() + QStringLiteral("/program");
    otherFolder = dir.path() + QStringLiteral("/other");
  }
  void TearDown() override {
    // Runs before the members are destroyed, so the programs have been ended before their folder
    // is removed.
    for (auto& p : running) {
      p->kill();
      p->waitForFinished(2000);
    }
  }
  QProcess* start(const QString& folder, const QString& name) {
    // The vector holds pointers, so the returned QProcess stays valid when later starts make the
    // vector grow. The fixture keeps ownership.
    running.push_back(startProgram(placeProgram(folder, name)));
    return running.back().get();
  }

  // Beside the test program, not in /tmp, which may be mounted without exec.
  QTemporaryDir dir{QCoreApplication::applicationDirPath() + QStringLiteral("/process-test-XXXXXX")};
  QString programFolder;
  QString otherFolder;
  std::vector<std::unique_ptr<QProcess>> running;
};

TEST_F(Processes, EndsOnlyOurProgramsInTheGivenFolder) {
  QProcess* console = start(programFolder, QStringLiteral("tarsel_manage"));
  QProcess* upperCase = start(programFolder, QStringLiteral("TARSEL_MANAGE"));
  QProcess* sameNameElsewhere = start(otherFolder, QStringLiteral("tarsel_manage"));
  QProcess* decoy = start(programFolder, QStringLiteral("tarsel_manage_decoy"));
  QProcess* updater = start(programFolder, QStringLiteral("tarsel_manage_up"));
  // Waiting for exactly 2 out of five running programs already shows that upper case matches,
  // while the other folder and the longer names do not.
  ASSERT_TRUE(waitListed(programFolder, QStringLiteral("tarsel_manage"), 2));

  // The trailing slash and the mixed case differ on purpose from how the programs were placed;
  // neither may change the result.
  const auto listed = WinapiUtils::func_ListProcesses(programFolder + QLatin1Char('/'), QStringLiteral("Tarsel_Manage"));
  // The expected entries carry just process ids, since pidsOf ignores the executable.
  EXPECT_EQ(pidsOf(listed), pidsOf({{console->processId(), {}}, {upperCase->processId(), {}}}));
  for (const auto& entry : listed) EXPECT_TRUE(entry.executable.startsWith(programFolder + QLatin1Char('/')));

  EXPECT_TRUE(WinapiUtils::KillProcessByName(QStringLiteral("tarsel_manage"), programFolder + QLatin1Char('/')));

  // Waiting also collects the ended children, so they are gone before the last KillProcessByName
  // expects to find nothing.
  EXPECT_TRUE(console->waitForFinished(5000));
  EXPECT_TRUE(upperCase->waitForFinished(5000));
  EXPECT_EQ(sameNameElsewhere->state(), QProcess::Running);
  EXPECT_EQ(decoy->state(), QProcess::Running);
  EXPECT_EQ(updater->state(), QProcess::Running);
  // QProcess updates its state as it handles events, so the process list is asked as well about
  // the program in the other folder.
  EXPECT_EQ(WinapiUtils::func_ListProcesses(otherFolder, QStringLiteral("tarsel_manage")).size(), 1);

  // Nothing left to end.
  EXPECT_FALSE(WinapiUtils::KillProcessByName(QStringLiteral("tarsel_manage"), programFolder));
}

TEST_F(Processes, NoFolderNoMatch) {
  start(programFolder, QStringLiteral("tarsel_manage"));
  // The program is known to be running from here on, so the empty lists below come from the
  // arguments and not from a slow start.
  ASSERT_TRUE(waitListed(programFolder, QStringLiteral("tarsel_manage"), 1));
  EXPECT_TRUE(WinapiUtils::func_ListProcesses(dir.path() + QStringLiteral("/missing"), QStringLiteral("tarsel_manage")).isEmpty());
  // An empty folder or name must match nothing rather than everything, because KillProcessByName
  // ends programs by the same two values.
  EXPECT_TRUE(WinapiUtils::func_ListProcesses(QString(), QStringLiteral("tarsel_manage")).isEmpty());
  EXPECT_TRUE(WinapiUtils::func_ListProcesses(programFolder, QString()).isEmpty());
  // The folder above does not count as the folder.
  EXPECT_TRUE(WinapiUtils::func_ListProcesses(dir.path(), QStringLiteral("tarsel_manage")).isEmpty());
  EXPECT_FALSE(WinapiUtils::KillProcessByName(QStringLiteral("tarsel_manage"), dir.path()));
}

TEST_F(Processes, StartsAProgramDetachedInItsFolder) {
  const QString program = placeProgram(programFolder, QStringLiteral("tarsel_manage"));
  // A detached program has no QProcess in the fixture, so TearDown can't end it; the kill by name
  // below does.
  ASSERT_TRUE(WinapiUtils::func_StartDetached(program, {QStringLiteral("30")}));
  ASSERT_TRUE(waitListed(programFolder, QStringLiteral("tarsel_manage"), 1));
  EXPECT_TRUE(WinapiUtils::KillProcessByName(QStringLiteral("tarsel_manage"), programFolder));
  EXPECT_TRUE(waitListed(programFolder, QStringLiteral("tarsel_manage"), 0));

  const QString marker = dir.path() + QStringLiteral("/cwd.txt");
  // The shell takes the first argument after the script as $0, so the marker path reaches the
  // redirection without being pasted into the script text. The third parameter is the working
  // folder that pwd reports.
  ASSERT_TRUE(WinapiUtils::func_StartDetached(QStringLiteral("/bin/sh"),
                                              {QStringLiteral("-c"), QStringLiteral("pwd > \"$0\""), marker},
                                              dir.path()));
  // The redirection creates the file before pwd writes to it, so the loop waits for content, not
  // for the file to exist.
  QElapsedTimer timer;
  timer.start();
  while (readAll(marker).isEmpty() && timer.elapsed() < 10000) QThread::msleep(5);
  EXPECT_EQ(readAll(marker).trimmed(), dir.path().toLocal8Bit());

  // A program that does not exist must be reported as false at once, not as a start that fails
  // later.
  EXPECT_FALSE(WinapiUtils::func_StartDetached(programFolder + QStringLiteral("/missing")));
}

}  // namespace
