// The built updater run from a program folder under the build tree, its
// settings pointing at the stand-in, with a fake console that writes a
// marker line (pid and working folder) when it starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "UpdaterTestSupport.h"
#include "tools/standin/StandIn.h"
#include "updater/ReleaseFolder.h"
#include "updater/ReleaseMaker.h"
#include "updater/UpdateConstants.h"

namespace {

using standin::WebAnswer;
using namespace std::chrono_literals;

const std::string releaseFolderPath = Constants::updateFolderPath;
const std::string controlPath = UpdateConstants::controlFilePath;

void placeProgram(const QString& from, const QString& to) {
  QDir().mkpath(QFileInfo(to).path());
  QFile::remove(to);
  ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class UpdaterProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.path().size() > 0);
    ASSERT_TRUE(runtime.isValid());
    program = root.file("program");
    placeProgram(QStringLiteral(TARSEL_UPDATER_PROGRAM), program + "/tarsel_manage_up");
    placeProgram(QStringLiteral(TARSEL_FAKE_CONSOLE), program + "/tarsel_manage");
    server.start();
    writeSettings(server.webPort(), key.publicKey);
  }
  void TearDown() override {
    for (auto& p : running) {
      p->kill();
      p->waitForFinished(5000);
    }
  }

  void writeSettings(int port, const QByteArray& publicKey, int timeoutMs = 5000) {
    writeFile(program + "/tarsel_manage.ini", "update_url=http://127.0.0.1\nupdate_port=" + QByteArray::number(port) +
                                                  "\nupdate_timeout_ms=" + QByteArray::number(timeoutMs) +
                                                  "\nupdate_public_key=" + publicKey.toBase64() + "\n");
  }
  // A release of the source folder, made into `into`.
  void makeRelease(const QString& into, const QString& version, bool restart, const QByteArray& privateKey) {
    const QString source = root.file("source");
    placeProgram(QStringLiteral(TARSEL_FAKE_CONSOLE), source + "/tarsel_manage");
    writeFile(source + "/images/logo.png", "logo " + version.toUtf8());
    QString error;
    ASSERT_TRUE(ReleaseMaker::func_MakeRelease(source, into, version, restart, privateKey, nullptr, &error))
        << error.toStdString();
  }
  void publish(const QString& version, bool restart, const QByteArray& privateKey) {
    makeRelease(root.file("release"), version, restart, privateKey);
    server.serveFolder(releaseFolderPath, root.file("release").toStdString());
  }

  std::unique_ptr<QProcess> startUpdater() {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.remove("TARSEL_MANAGE_SETTINGS");
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(root.path());
    process->start(program + "/tarsel_manage_up", {});
    EXPECT_TRUE(process->waitForStarted(10000));
    return process;
  }
  // Runs the updater to its end.
  void runUpdater() {
    auto process = startUpdater();
    ASSERT_TRUE(process->waitForFinished(60000)) << "the updater did not end";
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
  }
  // The marker lines written by consoles started since the test began.
  QStringList markers(int atLeast, int waitMs = 20000) const {
    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    do {
      lines = QString::fromUtf8(readAll(program + "/console.marker")).split('\n', Qt::SkipEmptyParts);
      if (lines.size() >= atLeast) break;
      QThread::msleep(10);
    } while (timer.elapsed() < waitMs);
    return lines;
  }
  void expectConsoleStartedOnce() {
    const QStringList lines = markers(1);
    ASSERT_EQ(lines.size(), 1);
    // Started in the program folder.
    EXPECT_EQ(lines[0].section(' ', 1), QFileInfo(program).canonicalFilePath());
  }
  QProcess* startFake(const QString& path) {
    placeProgram(QStringLiteral(TARSEL_FAKE_CONSOLE), path);
    running.push_back(std::make_unique<QProcess>());
    running.back()->start(path, {"30"});
    EXPECT_TRUE(running.back()->waitForStarted(10000));
    return running.back().get();
  }

  // Every log line the updater wrote in the program folder.
  QString logText() const {
    QString all;
    const QDir logs(program + "/LogData");
    for (const QString& name : logs.entryList(QDir::Files)) all += QString::fromUtf8(readAll(logs.filePath(name)));
    return all;
  }

  BuildTreeFolder root;
  QTemporaryDir runtime;
  QString program;
  standin::StandIn server;
  Signature::TKeyPair key = Signature::func_NewKeyPair();
  std::vector<std::unique_ptr<QProcess>> running;
};

TEST_F(UpdaterProgram, NoArchiveAndNoReleaseStartsTheConsole) {
  runUpdater();
  expectConsoleStartedOnce();
  EXPECT_EQ(server.receivedWeb(controlPath).size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(program + "/tarsel_manage.zip"));
}

TEST_F(UpdaterProgram, AWaitingVerifiedArchiveIsInstalledWithoutAConnection) {
  makeRelease(program, "1.0.5.3", true, key.privateKey);
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const int closedPort = probe.serverPort();
  probe.close();
  writeSettings(closedPort, key.publicKey);

  runUpdater();
  expectConsoleStartedOnce();
  EXPECT_EQ(readAll(program + "/images/logo.png"), "logo 1.0.5.3");
  EXPECT_FALSE(QFileInfo::exists(program + "/tarsel_manage.zip"));
  EXPECT_FALSE(QFileInfo::exists(program + "/prod_tarsel_manage.inf"));
  EXPECT_FALSE(QFileInfo::exists(program + "/prod_tarsel_manage.inf.sig"));
  EXPECT_EQ(ReleaseFolder::func_InstalledVersion(program), "1.0.5.3");
}

TEST_F(UpdaterProgram, ANewerSignedReleaseIsInstalledKeptAndTheConsoleStarted) {
  publish("1.0.5.3", true, key.privateKey);
  runUpdater();
  expectConsoleStartedOnce();
  EXPECT_EQ(readAll(program + "/images/logo.png"), "logo 1.0.5.3");
  EXPECT_EQ(readAll(program + "/tarsel_manage.zip"), readAll(root.file("release/tarsel_manage.zip")));
  EXPECT_TRUE(ReleaseFolder::func_VerifyWaitingArchive(program, key.publicKey));
  EXPECT_EQ(ReleaseFolder::func_InstalledVersion(program), "1.0.5.3");

  // The next start finds no newer version: the kept archive is installed
  // again and removed.
  QFile::remove(program + "/console.marker");
  writeFile(program + "/images/logo.png", "changed");
  runUpdater();
  expectConsoleStartedOnce();
  EXPECT_EQ(readAll(program + "/images/logo.png"), "logo 1.0.5.3");
  EXPECT_FALSE(QFileInfo::exists(program + "/tarsel_manage.zip"));
  EXPECT_EQ(server.receivedWeb(releaseFolderPath + "/tarsel_manage.zip").size(), 1u);
}

TEST_F(UpdaterProgram, AControlFileThatTricklesStartsTheConsoleAfterTheTimeOut) {
  // One byte every 300 ms: within the time-out each time, minutes in all.
  publish("1.0.5.3", true, key.privateKey);
  server.route("GET", controlPath,
               WebAnswer::text(readAll(root.file("release/prod_tarsel_manage.inf")).toStdString()).trickled(300ms));
  writeSettings(server.webPort(), key.publicKey, 1500);
  auto process = startUpdater();
  ASSERT_TRUE(process->waitForFinished(20000)) << "the updater still waits";
  expectConsoleStartedOnce();
  EXPECT_FALSE(QFileInfo::exists(program + "/images"));
  EXPECT_EQ(server.receivedWeb(releaseFolderPath + "/tarsel_manage.zip").size(), 0u);
}

TEST_F(UpdaterProgram, AWaitingArchiveOlderThanTheConsoleIsNotInstalled) {
  const QString older = versionBefore(ReleaseFolder::func_ProgramVersion());
  ASSERT_FALSE(older.isEmpty());
  makeRelease(program, older, true, key.privateKey);
  writeFile(program + "/images/logo.png", "logo in place");
  runUpdater();
  expectConsoleStartedOnce();
  EXPECT_EQ(readAll(program + "/images/logo.png"), "logo in place");
  EXPECT_FALSE(QFileInfo::exists(program + "/tarsel_manage.zip"));
  EXPECT_TRUE(ReleaseFolder::func_InstalledVersion(program).isEmpty());
  EXPECT_TRUE(logText().contains("older than")) << logText().toStdString();
}

TEST_F(UpdaterProgram, AReleaseWithRefusedEntriesIsDownloadedOnceAndTheEntriesLoggedByName) {
  const QString zip = root.file("release/tarsel_manage.zip");
  QDir().mkpath(root.file("release"));
  ASSERT_TRUE(writeZip(zip, {{"tarsel_manage", readAll(QStringLiteral(TARSEL_FAKE_CONSOLE)), 0100755},
                             {"../../escape.txt", "x"},
                             {"images/link.png", "/etc/hostname", 0120777},
                             {"images/logo.png", "logo 1.0.5.3"}}));
  TControlFile control;
  control.version = "1.0.5.3";
  control.restart = true;
  control.files << describe("tarsel_manage.zip", readAll(zip));
  const TSignedControl signedControl = signControl(control, key.privateKey);
  writeFile(root.file("release/prod_tarsel_manage.inf"), signedControl.bytes);
  writeFile(root.file("release/prod_tarsel_manage.inf.sig"), signedControl.signature);
  server.serveFolder(releaseFolderPath, root.file("release").toStdString());

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    QFile::remove(program + "/console.marker");
    runUpdater();
    expectConsoleStartedOnce();
    EXPECT_EQ(readAll(program + "/images/logo.png"), "logo 1.0.5.3");
  }
  EXPECT_EQ(server.receivedWeb(releaseFolderPath + "/tarsel_manage.zip").size(), 1u);
  EXPECT_EQ(ReleaseFolder::func_InstalledVersion(program), "1.0.5.3");
  EXPECT_FALSE(QFileInfo(program + "/images/link.png").isSymLink());
  const QString log = logText();
  EXPECT_TRUE(log.contains("entry refused: ../../escape.txt")) << log.toStdString();
  EXPECT_TRUE(log.contains("entry refused: images/link.png")) << log.toStdString();
}

TEST_F(UpdaterProgram, ABadSignatureInstallsNothingAndStartsTheConsole) {
  publish("1.0.5.3", true, Signature::func_NewKeyPair().privateKey);
  runUpdater();
  expectConsoleStartedOnce();
  EXPECT_FALSE(QFileInfo::exists(program + "/images"));
  EXPECT_FALSE(QFileInfo::exists(program + "/tarsel_manage.zip"));
  EXPECT_TRUE(ReleaseFolder::func_InstalledVersion(program).isEmpty());
  EXPECT_EQ(server.receivedWeb(releaseFolderPath + "/tarsel_manage.zip").size(), 0u);
}

TEST_F(UpdaterProgram, ASecondUpdaterWhileOneRunsEndsAtOnce) {
  // The first one's check outlasts the test, so any console started comes
  // from the second.
  writeSettings(server.webPort(), key.publicKey, 60000);
  server.route("GET", controlPath, WebAnswer::notFound().withDelay(30s));
  auto first = startUpdater();
  ASSERT_TRUE(server.waitWeb(controlPath, 1, 20000ms));

  auto second = startUpdater();
  ASSERT_TRUE(second->waitForFinished(20000));
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  EXPECT_EQ(server.receivedWeb(controlPath).size(), 1u);
  EXPECT_TRUE(readAll(program + "/console.marker").isEmpty());

  first->kill();
  first->waitForFinished(5000);
}

TEST_F(UpdaterProgram, TwoUpdatersStartedTogetherStartAConsole) {
  auto first = startUpdater();
  auto second = startUpdater();
  ASSERT_TRUE(first->waitForFinished(60000));
  ASSERT_TRUE(second->waitForFinished(60000));
  EXPECT_EQ(first->exitCode(), 0);
  EXPECT_EQ(second->exitCode(), 0);
  // The second may run after the first has ended and start one more (the
  // console's own lock ends the later of two); none is never right.
  const QStringList lines = markers(1);
  ASSERT_GE(lines.size(), 1);
  for (const QString& line : lines) EXPECT_EQ(line.section(' ', 1), QFileInfo(program).canonicalFilePath());
}

TEST_F(UpdaterProgram, OnlyTheConsolesOfItsFolderAreEnded) {
  QProcess* console = startFake(program + "/tarsel_manage");
  QProcess* upperCase = startFake(program + "/TARSEL_MANAGE");
  QProcess* elsewhere = startFake(root.file("other/tarsel_manage"));
  QProcess* otherName = startFake(program + "/tarsel_manage_other");
  ASSERT_EQ(markers(3).size(), 3);  // the three of the program folder have started
  QFile::remove(program + "/console.marker");

  runUpdater();
  EXPECT_TRUE(console->waitForFinished(10000));
  EXPECT_TRUE(upperCase->waitForFinished(10000));
  EXPECT_EQ(elsewhere->state(), QProcess::Running);
  EXPECT_EQ(otherName->state(), QProcess::Running);
  expectConsoleStartedOnce();
}

}  // namespace
