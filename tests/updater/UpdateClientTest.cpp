// The update client against the stand-in's web listener: a signed newer
// release is downloaded and verified; anything it cannot trust is status 2
// and leaves the folder as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTimer>
#include <functional>

#include "UpdaterTestSupport.h"
#include "core/DeploySettings.h"
#include "support/TempProgramFolder.h"
#include "tools/standin/StandIn.h"
#include "updater/ReleaseFolder.h"
#include "updater/UpdateClient.h"
#include "updater/UpdateConstants.h"
#include "updater/UpdateSettings.h"

namespace {

using standin::WebAnswer;
using namespace std::chrono_literals;

const std::string controlPath = UpdateConstants::controlFilePath;
const std::string folderPath = std::string(Constants::updateFolderPath) + "/";
// Objects at namespace scope are initialised in the order they are defined, so this has to stay
// below folderPath.
const std::string archivePath = folderPath + "tarsel_manage.zip";

// The arguments of one OnFileProgress call, kept in the order the calls came.
struct Progress {
  QString name;
  qint64 position;
  qint64 size;
};

// bounded(256) yields 0 to 255, so zero bytes occur as well. Two long results of the same size
// practically never match, which the "wrong hash" case relies on.
QByteArray randomBytes(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = char(QRandomGenerator::global()->bounded(256));
  return bytes;
}

// Runs a real TUpdateClient against a local web server and records what it signals. A test
// publishes a release, replaces single answers if it wants a failure, calls DoUpdate() and then
// compares the recorded statuses, the counters, the requests and the files in the folder.
class UpdateClient : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server has to run first, because its port goes into the settings that the control file's
    // address is built from.
    server.start();
    DeploySettings::instance().set(SettingKey::updateUrl, "http://127.0.0.1");
    DeploySettings::instance().set(SettingKey::updatePort, QString::number(server.webPort()));
    // The address is copied here once. A test that changes the port later has to assign URL again.
    client.URL = UpdateSettings::func_ControlFileUrl();
    client.TimeOut = 5000;
    client.PublicKey = key.publicKey;
    client.Folder = folder.path();
    // Codes and texts are appended together, so the same index in both lists belongs to the same
    // status. The third argument is not recorded.
    QObject::connect(&client, &TUpdateClient::OnStatus,
                     [this](const QString& text, int code, int) { statuses << code, texts << text; });
    QObject::connect(&client, &TUpdateClient::OnFileProgress, [this](const QString& n, qint64 p, qint64 s) {
      progress.push_back({n, p, s});
    });
    QObject::connect(&client, &TUpdateClient::OnSuccess, [this] { ++successes; });
    // The answer goes back through the reference. The lambda is connected without a context
    // object, so it runs directly within the signal and allow is set before the client goes on.
    QObject::connect(&client, &TUpdateClient::OnAppRestart, [this](bool& allow) {
      ++restarts;
      allow = allowRestart;
    });
    QObject::connect(&client, &TUpdateClient::OnAppDoClose, [this] { ++closes; });
  }

  // Publishes a release: control file, its signature and the archive.
  void publish(const QString& version, bool restart, const QByteArray& archive,
               const QByteArray& signingKey = QByteArray()) {
    // The control file lists the archive's size and hash and is then signed. An empty signingKey
    // means the fixture's own key. Calling this again, or setting a route afterwards, replaces the
    // answer for that path.
    TControlFile control;
    control.version = version;
    control.restart = restart;
    control.files << describe("tarsel_manage.zip", archive);
    published = signControl(control, signingKey.isEmpty() ? key.privateKey : signingKey);
    archiveBytes = archive;
    server.route("GET", controlPath, WebAnswer::text(published.bytes.toStdString()));
    server.route("GET", controlPath + ".sig", WebAnswer::text(published.signature.toStdString()));
    // toStdString() takes the full length, so random archives with zero bytes in them are served
    // whole.
    server.route("GET", archivePath, WebAnswer::text(archive.toStdString(), "application/zip"));
  }

  QStringList folderFiles() const {
    // Hidden files are listed too, so a temporary file left by a failed download shows up in the
    // checks.
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  // Method and path of each request in the order of arrival, so a test can check the sequence as
  // well as the set.
  std::vector<std::string> requestedPaths() const {
    std::vector<std::string> paths;
    for (const auto& r : server.receivedWeb()) paths.push_back(r.method + " " + r.path);
    return paths;
  }

  TempProgramFolder folder;
  standin::StandIn server;
  // A new pair for each test; only the public half is given to the client.
  Signature::TKeyPair key = Signature::func_NewKeyPair();
  TUpdateClient client;
  QList<int> statuses;
  QStringList texts;
  std::vector<Progress> progress;
  int successes = 0;
  int restarts = 0;
  int closes = 0;
  bool allowRestart = true;
  TSignedControl published;
  QByteArray archiveBytes;
};

// On success the statuses hold only 5, the announcement of a newer release; that the download
// finished is told by OnSuccess. The archive, the control file and the signature are all kept, so
// the waiting archive can be verified again later.
TEST_F(UpdateClient, ANewerSignedReleaseIsDownloadedVerifiedAndKeptWithItsControlFile) {
  // 300 KB holds four full reads of 64 KB that end below the size, at 256 KB; with the closing
  // report that makes at least five. The version counts as newer only while the program's own
  // version is lower, so it must be raised here once the program reaches it.
  publish("1.0.5.3", true, randomBytes(300 * 1024));
  client.DoUpdate();

  EXPECT_EQ(statuses, QList<int>({5}));
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(readAll(folder.file("tarsel_manage.zip")), archiveBytes);
  EXPECT_EQ(readAll(folder.file("prod_tarsel_manage.inf")), published.bytes);
  EXPECT_EQ(readAll(folder.file("prod_tarsel_manage.inf.sig")), published.signature);
  EXPECT_EQ(folderFiles(), QStringList({"prod_tarsel_manage.inf", "prod_tarsel_manage.inf.sig", "tarsel_manage.zip"}));
  EXPECT_TRUE(ReleaseFolder::func_VerifyWaitingArchive(folder.path(), key.publicKey));

  // Progress: positions rise below the size (at least one report per 64 KB
  // read), then one report of the whole file.
  ASSERT_GE(progress.size(), 5u);
  qint64 last = 0;
  // The last report is left out, since it alone may reach the full size.
  for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
    EXPECT_EQ(progress[i].name, "tarsel_manage.zip");
    EXPECT_EQ(progress[i].size, archiveBytes.size());
    // Equal positions in a row are allowed; going back is not.
    EXPECT_GE(progress[i].position, last);
    EXPECT_LT(progress[i].position, archiveBytes.size());
    last = progress[i].position;
  }
  EXPECT_EQ(progress.back().position, archiveBytes.size());
  EXPECT_EQ(progress.back().size, archiveBytes.size());

  // The signature is fetched before the archive, and each of the three files is asked for once.
  EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"GET " + controlPath, "GET " + controlPath + ".sig",
                                                         "GET " + archivePath}));
  EXPECT_EQ(server.receivedWeb().at(0).httpHeader("User-Agent"), "TWebUpdate");
}

// Two conditions guard the close: without restart in the control file the handler is not even
// asked, and when it is asked its refusal stops the close. The download succeeds either way.
TEST_F(UpdateClient, RestartOnlyWhenTheControlFileAsksAndTheHandlerAllows) {
  publish("1.0.5.3", false, "archive");
  client.DoUpdate();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(closes, 0);

  // The counters run on from the first half, so the second success makes two and the first
  // question to the handler makes one.
  publish("1.0.5.4", true, "archive 2");
  allowRestart = false;
  client.DoUpdate();
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(closes, 0);
}

TEST_F(UpdateClient, NoNewerVersionIsStatus4AndDownloadsNothing) {
  publish("1.0.5.3", true, "archive");
  // The same version, and one that is higher in its third number.
  for (const char* installed : {"1.0.5.3", "1.0.6.0"}) {
    statuses.clear();
    server.clearReceived();
    ReleaseFolder::func_WriteInstalledVersion(folder.path(), installed);
    client.DoUpdate();
    EXPECT_EQ(statuses, QList<int>({4})) << installed;
    EXPECT_EQ(server.receivedWeb(archivePath).size(), 0u) << installed;
    EXPECT_EQ(successes, 0);
  }
  // An older one installed: newer.
  statuses.clear();
  ReleaseFolder::func_WriteInstalledVersion(folder.path(), "1.0.4.99");
  client.DoUpdate();
  EXPECT_EQ(statuses, QList<int>({5}));
}

TEST_F(UpdateClient, AClosedPortIsStatus1) {
  // Listening without a port number lets the system pick a free one; once the probe is closed,
  // nothing answers there.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const int port = probe.serverPort();
  probe.close();
  DeploySettings::instance().set(SettingKey::updatePort, QString::number(port));
  // SetUp built the address with the old port, so it is built again from the changed setting.
  client.URL = UpdateSettings::func_ControlFileUrl();
  client.DoUpdate();
  EXPECT_EQ(statuses, QList<int>({1}));
  EXPECT_TRUE(folderFiles().isEmpty());

  statuses.clear();
  client.URL.clear();  // no update address configured
  client.DoUpdate();
  EXPECT_EQ(statuses, QList<int>({1}));
}

// Each case spoils one part of a good release. {2} means the failure came before the release was
// accepted; {5, 2} means a newer release was announced and then its archive failed.
TEST_F(UpdateClient, WhatCannotBeTrustedIsStatus2AndLeavesNothing) {
  const QByteArray archive = randomBytes(64 * 1024);
  const auto other = Signature::func_NewKeyPair();
  // arrange runs after publish(), so it only has to replace the one answer or setting it is about.
  const struct {
    const char* why;
    std::function<void()> arrange;
    QList<int> statuses;
  } cases[] = {
      {"control file 404", [&] { server.route("GET", controlPath, WebAnswer::notFound()); }, {2}},
      {"control file 500", [&] { server.route("GET", controlPath, WebAnswer::serverError()); }, {2}},
      {"control file closed", [&] { server.route("GET", controlPath, WebAnswer::dropConnection()); }, {2}},
      {"signature 404", [&] { server.route("GET", controlPath + ".sig", WebAnswer::notFound()); }, {2}},
      {"archive 404", [&] { server.route("GET", archivePath, WebAnswer::notFound()); }, {5, 2}},
      {"archive 500", [&] { server.route("GET", archivePath, WebAnswer::serverError()); }, {5, 2}},
      {"signed by another key", [&] { publish("1.0.5.3", true, archive, other.privateKey); }, {2}},
      {"control file changed after signing",
       [&] { server.route("GET", controlPath, WebAnswer::text((published.bytes + "; added\n").toStdString())); },
       {2}},
      {"signature of garbage", [&] { server.route("GET", controlPath + ".sig", WebAnswer::text("AAAA")); }, {2}},
      {"wrong hash",
       [&] { server.route("GET", archivePath, WebAnswer::text(randomBytes(archive.size()).toStdString())); },
       {5, 2}},
      {"longer than listed",
       [&] { server.route("GET", archivePath, WebAnswer::text((archive + "x").toStdString())); }, {5, 2}},
      {"shorter than listed",
       [&] { server.route("GET", archivePath, WebAnswer::text(archive.left(100).toStdString())); }, {5, 2}},
      {"body cut short",
       [&] { server.route("GET", archivePath, WebAnswer::text(archive.toStdString()).cutShort(20000)); }, {5, 2}},
      {"archive connection closed", [&] { server.route("GET", archivePath, WebAnswer::dropConnection()); }, {5, 2}},
      {"redirected elsewhere",
       [&] {
         // The redirect is not accepted in place of the archive; the update ends as a failed
         // download.
         server.route("GET", archivePath,
                      WebAnswer::text("").withStatus(302).withHeader("Location", "http://127.0.0.1:1/x"));
       },
       {5, 2}},
      {"signed but malformed",
       [&] {
         // The file name climbs out of the folder. The 64 letters have the length of a SHA-256 in
         // hex and are valid hex digits, so the hash field is well formed.
         const QByteArray bad = "[release]\nversion=1.0.5.3\n[files]\n../tarsel_manage.zip=1 " + QByteArray(64, 'a');
         server.route("GET", controlPath, WebAnswer::text(bad.toStdString()));
         // This text is signed with the right key, so the signature holds and the refusal has to
         // come from the content.
         server.route("GET", controlPath + ".sig",
                      WebAnswer::text(Signature::func_Sign(key.privateKey, bad).toBase64().toStdString()));
       },
       {2}},
      {"no key configured", [&] { client.PublicKey.clear(); }, {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Answers from the case before are dropped first, then the good release is published, then
    // arrange spoils it; in another order publish() would undo the damage.
    server.clearRoutes();
    publish("1.0.5.3", true, archive);
    // Set again each time because a case may clear it.
    client.PublicKey = key.publicKey;
    statuses.clear();
    progress.clear();
    c.arrange();
    client.DoUpdate();
    EXPECT_EQ(statuses, c.statuses);
    // This counter is not reset between cases, so zero here covers the cases before as well.
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(folderFiles().isEmpty()) << folderFiles().join(", ").toStdString();
  }
}

TEST_F(UpdateClient, AnAnswerSlowerThanTheTimeOutIsStatus2) {
  publish("1.0.5.3", true, "archive");
  // The delay of 20 s is far beyond the time-out of 1000 ms set below, so the test ends by the
  // time-out and not by the answer.
  server.route("GET", archivePath, WebAnswer::text("archive").withDelay(20s));
  client.TimeOut = 1000;
  client.DoUpdate();
  EXPECT_EQ(statuses, QList<int>({5, 2}));
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(folderFiles().isEmpty());
}

// The time-out covers the whole answer and not the pause between two bytes. At 200 ms a byte the
// 600 bytes of the archive would need 120 s, while no single pause comes near the limit of 1 s.
TEST_F(UpdateClient, ATrickleThatNeverEndsInTimeIsStatus2) {
  // Every byte comes well within the time-out; the whole would take minutes.
  const QByteArray archive = randomBytes(600);
  const struct {
    const char* why;
    std::string path;
    QList<int> statuses;
  } cases[] = {
      {"control file", controlPath, {2}},
      {"signature", controlPath + ".sig", {2}},
      {"release", archivePath, {5, 2}},
  };
  client.TimeOut = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    server.clearRoutes();
    publish("1.0.5.3", true, archive);
    // Read after publish(), which fills published. The slow body is the correct one, so nothing
    // but time can make the case fail.
    const QByteArray body = c.path == controlPath          ? published.bytes
                            : c.path == archivePath        ? archive
                                                           : published.signature;
    server.route("GET", c.path, WebAnswer::text(body.toStdString()).trickled(200ms));
    statuses.clear();
    texts.clear();
    client.DoUpdate();
    EXPECT_EQ(statuses, c.statuses);
    // Status 2 has many causes; the text proves that it was the time-out.
    EXPECT_TRUE(texts.last().startsWith("no whole answer within")) << texts.last().toStdString();
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(folderFiles().isEmpty()) << folderFiles().join(", ").toStdString();
  }
}

// A release has to be newer than both the recorded version and the program's own. A missing,
// unreadable or outdated record therefore cannot open the way to an older release.
TEST_F(UpdateClient, AReleaseNotNewerThanTheRecordedOrTheProgramsOwnVersionIsStatus4) {
  const QString own = ReleaseFolder::func_ProgramVersion();
  const QString older = versionBefore(own);
  ASSERT_FALSE(older.isEmpty()) << own.toStdString();
  const QString versionFile = ReleaseFolder::func_InstalledVersionPath(folder.path());
  const struct {
    const char* why;
    std::function<void()> arrange;
    QString release;
    QList<int> statuses;
  } cases[] = {
      {"no version file, an older release", [] {}, older, {4}},
      {"no version file, the program's own version", [] {}, own, {4}},
      {"an unreadable version file", [&] { writeFile(versionFile, "garbage"); }, older, {4}},
      {"a folder in place of the version file", [&] { QDir().mkpath(versionFile); }, older, {4}},
      {"a version file older than the program", [&] { writeFile(versionFile, "0.0.0.1\n"); }, older, {4}},
      {"a version file newer than the release", [&] { writeFile(versionFile, "60000.0.0.0\n"); }, "50000.0.0.0",
       {4}},
      {"no version file, a newer release", [] {}, "50000.0.0.0", {5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The case before may have left a file or a folder under this name. Each call removes one
    // kind, and the other call then simply fails.
    QFile::remove(versionFile);
    QDir(versionFile).removeRecursively();
    c.arrange();
    server.clearReceived();
    statuses.clear();
    publish(c.release, false, "archive");
    client.DoUpdate();
    EXPECT_EQ(statuses, c.statuses);
    // Status 4 must stop before the archive is requested; the one case with status 5 requests it
    // once.
    EXPECT_EQ(server.receivedWeb(archivePath).size(), c.statuses == QList<int>({4}) ? 0u : 1u);
    // A finished download leaves its archive in the folder; it is removed so that the next case
    // starts without one.
    QFile::remove(folder.file("tarsel_manage.zip"));
  }
}

// The new files may replace the waiting three only after the whole download has been verified,
// since an archive with a control file of another release would not verify.
TEST_F(UpdateClient, AFailedDownloadLeavesAWaitingArchiveAsItWas) {
  writeFile(folder.file("tarsel_manage.zip"), "waiting");
  writeFile(folder.file("prod_tarsel_manage.inf"), "kept");
  writeFile(folder.file("prod_tarsel_manage.inf.sig"), "kept sig");
  publish("1.0.5.3", true, "new archive");
  // The body has 7 bytes against the 11 listed for "new archive", and the connection breaks off
  // before even these are sent.
  server.route("GET", archivePath, WebAnswer::text("new arc").cutShort(3));
  client.DoUpdate();
  EXPECT_EQ(statuses, QList<int>({5, 2}));
  EXPECT_EQ(readAll(folder.file("tarsel_manage.zip")), "waiting");
  EXPECT_EQ(readAll(folder.file("prod_tarsel_manage.inf")), "kept");
  EXPECT_EQ(readAll(folder.file("prod_tarsel_manage.inf.sig")), "kept sig");
  // Still three files, so the broken download left no partial one.
  EXPECT_EQ(folderFiles().size(), 3);
}

TEST_F(UpdateClient, TheEventLoopRunsWhileARequestIsOutAndCancelStopsQuietly) {
  publish("1.0.5.3", true, "archive");
  server.route("GET", archivePath, WebAnswer::text("archive").withDelay(20s));
  // The ticks run inside DoUpdate; once the archive is asked for, one cancels.
  int ticks = 0;
  QTimer ticker;
  // DoUpdate() holds this thread until it returns, so the timer can fire only if the client runs
  // an event loop inside it.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++ticks;
    // Waiting until the request has arrived makes sure that Cancel() hits a request that is out,
    // not one yet to be sent.
    if (!server.receivedWeb(archivePath).empty()) client.Cancel();
  });
  ticker.start(20);
  client.DoUpdate();
  EXPECT_GE(ticks, 1);
  // No 2 follows the 5: cancelling is not reported as a failure. Had Cancel() done nothing, the
  // time-out of 5000 ms would have added one.
  EXPECT_EQ(statuses, QList<int>({5}));
  EXPECT_EQ(successes, 0);
  EXPECT_TRUE(folderFiles().isEmpty());
}

}  // namespace
