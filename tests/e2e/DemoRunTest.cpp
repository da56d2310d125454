// The console end to end: the real tarsel_manage on an X server of its own
// (Xvfb), its login window driven from outside with xdotool, against an
// in-process stand-in serving the demo agency, in temporary folders (data,
// home, desktop, runtime). Waits are wide and bounded: a loaded 2-core
// machine starts a Qt program slowly.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "platform/BrowserSandbox.h"
#include "support/TestDatabase.h"
#include "support/XServer.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/FieldCipherHook.h"
#include "tools/standin/StandIn.h"

namespace {

using namespace std::chrono_literals;

constexpr int startLimitMs = 60000;  // a Qt program under load, a window mapped
const char* const demoId = "demo_b";

bool waitUntil(const std::function<bool()>& done, int limitMs = startLimitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limitMs) return false;
    QThread::msleep(50);
  }
  return true;
}

// The demo password of demo/login.json.
std::string demoPassword(const std::string& id) {
  // The agency is kept: a loop over a temporary's member list reads it freed.
  const auto agency = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  for (const auto& login : agency.logins())
    if (login.id == id) return login.password;
  return {};
}

class DemoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "xdotool is missing (scripts/install.sh installs it)";
    ASSERT_FALSE(x_.display().isEmpty()) << "no Xvfb display";
    // The console is started once the display takes a connection.
    ASSERT_TRUE(waitUntil([&] { return xdoOk({QStringLiteral("getdisplaygeometry")}); }))
        << "the Xvfb display " << x_.display().toStdString() << " takes no connection";
    for (const char* sub : {"data", "home", "desktop", "runtime"}) ASSERT_TRUE(QDir(root_.path()).mkpath(sub));
    QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The demo's cipher key, made for this run, on both sides.
    const QString key = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0') +
                        QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    server_.setFieldCipher(standin::fieldCipherWithKey(key));
    demo_.install(server_);
    server_.start();

    const QString web = QStringLiteral("127.0.0.1:%1").arg(server_.webHttpsPort());
    QFile ini(path("tarsel_manage.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("field_cipher_key=%1\n"
                             "api_http_url=http://127.0.0.1\nrest_http_port=%2\n"
                             "api_https_url=https://127.0.0.1\nrest_https_port=%3\n"
                             "api_host=127.0.0.1\ntcp_port=%4\n"
                             "web_http_url=http://127.0.0.1\nweb_http_port=%5\n"
                             "web_https_url=https://127.0.0.1\nweb_https_port=%6\n"
                             "naver_geocode_url=%7\nnaver_route_url=%7\nnaver_mobile_route_url=%7\n"
                             "kakao_api_url=%7\npublic_data_url=%7\nnts_query_url=%7\n"
                             "ca_file=%8\ndata_folder=%9\n")
                  .arg(key)
                  .arg(server_.restHttpPort())
                  .arg(server_.restHttpsPort())
                  .arg(server_.tcpPort())
                  .arg(server_.webPort())
                  .arg(server_.webHttpsPort())
                  .arg(web, QString::fromStdString(server_.caFilePath()), path("data"))
                  .toUtf8());
  }

  void TearDown() override {
    if (console_.state() != QProcess::NotRunning) {
      console_.kill();
      console_.waitForFinished(10000);
    }
  }

  QString path(const QString& relative) const { return root_.filePath(relative); }

  void startConsole() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x_.display());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TARSEL_MANAGE_SETTINGS"), path("tarsel_manage.ini"));
    env.insert(QStringLiteral("HOME"), path("home"));
    env.insert(QStringLiteral("XDG_DESKTOP_DIR"), path("desktop"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("runtime"));
    // The console decides on the browser sandbox itself.
    env.remove(QString::fromLatin1(BrowserSandbox::disableVariable));
    console_.setProcessEnvironment(env);
    console_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    console_.start(QStringLiteral(TARSEL_MANAGE_PROGRAM), {});
    ASSERT_TRUE(console_.waitForStarted(startLimitMs));
  }

  // Runs xdotool against the test's display; false when it failed. Its
  // output goes to `out`.
  bool xdoOk(const QStringList& args, QString* out = nullptr) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x_.display());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(30000)) {
      p.kill();
      p.waitForFinished(5000);
      return false;
    }
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  QString xdo(const QStringList& args) const {
    QString out;
    return xdoOk(args, &out) ? out : QString();
  }

  // The first shown window whose title matches `namePattern`, once it is
  // mapped; empty when none came.
  QString waitWindow(const QString& namePattern) const {
    QString id;
    waitUntil([&] {
      id = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern})
               .section(QLatin1Char('\n'), 0, 0);
      return !id.isEmpty() || console_.state() == QProcess::NotRunning;
    });
    return id;
  }

  // Types into the login window as a user would: the id box has the focus
  // of a fresh start, Tab leads to the password box, Return logs in.
  void typeLogin(const QString& window, const std::string& id, const std::string& password) {
    ASSERT_TRUE(xdoOk({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
    ASSERT_TRUE(xdoOk({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QString::fromStdString(id)}));
    ASSERT_TRUE(xdoOk({QStringLiteral("key"), QStringLiteral("Tab")}));
    ASSERT_TRUE(xdoOk(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QString::fromStdString(password)}));
    ASSERT_TRUE(xdoOk({QStringLiteral("key"), QStringLiteral("Return")}));
  }

  int waitExit() {
    if (!console_.waitForFinished(startLimitMs)) return -1;
    return console_.exitStatus() == QProcess::NormalExit ? console_.exitCode() : -1;
  }

  // The one dated copy in backup/.
  QStringList datedCopies() const {
    return QDir(path("data/backup")).entryList({QStringLiteral("????????_tarsel_manage.db")}, QDir::Files);
  }


  // The order's status in the console's cache, read from the file read-only;
  // empty when the order is not there (or the file is busy).
  std::string cachedStatus(long long orderNo) const {
    sqlite3* db = nullptr;
    std::string status;
    const QByteArray file = path("data/DB/tarsel_manage.db").toUtf8();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "select process_status_code from t_order where no = ?", -1, &stmt, nullptr) ==
          SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, orderNo);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
          const unsigned char* text = sqlite3_column_text(stmt, 0);
          if (text) status = reinterpret_cast<const char*>(text);
        }
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return status;
  }

  QTemporaryDir root_;
  TXServer x_{QStringLiteral("1600x1000x24"), startLimitMs};
  standin::StandIn server_;
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  QProcess console_;
};

TEST_F(DemoRun, TheDemoBranchManagerLogsInThroughTheLoginWindowAndSeesTheMainWindow) {
  const std::string password = demoPassword(demoId);
  ASSERT_FALSE(password.empty());
  startConsole();
  const QString login = waitWindow(QStringLiteral("^로그인$"));
  ASSERT_FALSE(login.isEmpty()) << "no login window";
  ASSERT_NO_FATAL_FAILURE(typeLogin(login, demoId, password));

  // The login as the stand-in received and answered it.
  ASSERT_TRUE(waitUntil([&] {
    const auto got = server_.lastReceived("STAFF_LOGIN_REQUEST");
    return got && got->answered;
  })) << "no login request";
  const auto request = server_.lastReceived("STAFF_LOGIN_REQUEST");
  EXPECT_EQ(request->body()["id"].asString(), demoId);
  EXPECT_NE(request->body()["pwd"].asString(), password) << "the password travels enciphered";
  EXPECT_EQ(standin::JsonValue::parse(request->answerText)["header"]["resultCode"].asString(), "0000");

  const std::string token = standin::JsonValue::parse(request->answerText)["header"]["token"].asString();
  ASSERT_FALSE(token.empty());

  // The main window, with the branch's name, caption and version.
  const QString main = waitWindow(QStringLiteral("관제 솔루션"));
  ASSERT_FALSE(main.isEmpty()) << "no main window";
  EXPECT_TRUE(xdo({QStringLiteral("getwindowname"), main})
                  .startsWith(QStringLiteral("강남지사 배달대행 플랫폼 관제 솔루션   (ver : 1.0.0.0)")))
      << xdo({QStringLiteral("getwindowname"), main}).toStdString();

  // The start-up load of a branch after the login, its steps sent together
  // (no rider search for a lower kind); other requests of the start come
  // between.
  const std::vector<std::string> startUp = {"COMPANY_INFO_REQUEST", "SHOP_SEARCH_REQUEST",
                                            "COMPANY_SETTING_SHARES_INFO_REQUEST", "COMPANY_SEARCH_REQUEST",
                                            "PARTNER_LIST_REQUEST"};
  ASSERT_TRUE(waitUntil([&] { return server_.receivedCount(startUp.back()) > 0; })) << "no start-up load";
  std::vector<std::string> firsts;
  bool riderSearch = false;
  for (const auto& r : server_.receivedAll()) {
    if (r.seq < request->seq) continue;
    if (r.serviceCode == "STAFF_SEARCH_REQUEST" && firsts.size() < startUp.size()) riderSearch = true;
    if (std::find(startUp.begin(), startUp.end(), r.serviceCode) != startUp.end() &&
        std::find(firsts.begin(), firsts.end(), r.serviceCode) == firsts.end())
      firsts.push_back(r.serviceCode);
  }
  std::vector<std::string> expected = startUp;
  std::sort(expected.begin(), expected.end());
  std::sort(firsts.begin(), firsts.end());
  EXPECT_EQ(firsts, expected);
  EXPECT_FALSE(riderSearch);
  for (const auto& code : startUp) EXPECT_EQ(server_.lastReceived(code)->header()["token"].asString(), token) << code;

  // The push link: connected, its first ping with the session token.
  ASSERT_TRUE(server_.waitPings(1, std::chrono::milliseconds(startLimitMs))) << "no push link";
  EXPECT_EQ(server_.pings().at(0).header()["token"].asString(), token);
  ASSERT_TRUE(waitUntil([&] { return server_.clientCount() == 1; }));

  // A pushed change of a known order reaches the cache.
  const standin::Answer change = demo_.pushFixture("ORDER_CHANGE_CALLBACK");
  const standin::JsonValue pushed = standin::JsonValue::parse(change.packetText());
  const long long orderNo = pushed["body"]["no"].asInt();
  const std::string status = pushed["body"]["processStatusCode"].asString();
  ASSERT_GT(orderNo, 0);
  ASSERT_NE(cachedStatus(orderNo), status) << "the cache holds the pushed status already";
  ASSERT_EQ(server_.push(change.packetText()), 1u);
  EXPECT_TRUE(waitUntil([&] { return cachedStatus(orderNo) == status; }))
      << "order " << orderNo << " holds " << cachedStatus(orderNo) << ", pushed " << status;

  // The launcher of a branch without images of its own carries the quarter's name.
  EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(path("desktop/타르셀 운영본사 관리자.desktop")); }))
      << QDir(path("desktop")).entryList(QDir::Files).join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(server_.unscripted(), std::vector<std::string>{}) << "a code the demo does not answer";

  // A termination request closes the windows as a user would.
  console_.terminate();
  EXPECT_EQ(waitExit(), 0);
  EXPECT_EQ(datedCopies().size(), 1);
  EXPECT_GT(tableCount(path("data/DB/_manage_backup.db")), 0);
}

// The ribbon's "직 원" → "OTP 설정" shows the OTP page in the embedded browser:
// run as root without any variable of the browser's, the console makes its
// web view and stays up. The places are those of the ribbon on the console's
// own font, from the main window's corner.
TEST_F(DemoRun, TheOtpSetUpFromTheRibbonShowsItsPageAndTheConsoleStays) {
  const std::string password = demoPassword(demoId);
  startConsole();
  const QString login = waitWindow(QStringLiteral("^로그인$"));
  ASSERT_FALSE(login.isEmpty()) << "no login window";
  ASSERT_NO_FATAL_FAILURE(typeLogin(login, demoId, password));
  const QString main = waitWindow(QStringLiteral("관제 솔루션"));
  ASSERT_FALSE(main.isEmpty()) << "no main window";
  ASSERT_TRUE(server_.waitPings(1, std::chrono::milliseconds(startLimitMs))) << "no push link";

  auto clickAt = [&](int x, int y) {
    return xdoOk({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QString::number(x), QString::number(y),
                  QStringLiteral("click"), QStringLiteral("1")});
  };
  // The tab bar turns the page on the press, and X hands the clicks over in
  // order: the second reaches the page the first showed.
  ASSERT_TRUE(clickAt(122, 12));  // the page "직 원"
  ASSERT_TRUE(clickAt(236, 56));  // "OTP 설정"
  const QString otp = waitWindow(QStringLiteral("^OTP 설정 및 변경$"));
  ASSERT_FALSE(otp.isEmpty()) << "no OTP window; console state " << console_.state();
  // The page's browser is up: its helper runs beside the console.
  EXPECT_TRUE(waitUntil([&] {
    QProcess ps;
    ps.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(console_.processId())});
    ps.waitForFinished(10000);
    return !ps.readAllStandardOutput().trimmed().isEmpty() || console_.state() != QProcess::Running;
  }));
  // It stays up while the browser starts: nothing outside the console marks
  // that start as done, so this check takes a fixed time.
  QThread::msleep(2000);
  EXPECT_EQ(console_.state(), QProcess::Running);
  EXPECT_FALSE(xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^OTP 설정 및 변경$")})
                   .isEmpty());

  // One termination request closes the open dialog and the main window.
  console_.terminate();
  EXPECT_EQ(waitExit(), 0);
  EXPECT_EQ(datedCopies().size(), 1);
}

TEST_F(DemoRun, TheLoginWindowClosedWithoutALoginEndsWithCodeZeroAndBothBackups) {
  startConsole();
  const QString login = waitWindow(QStringLiteral("^로그인$"));
  ASSERT_FALSE(login.isEmpty()) << "no login window";
  ASSERT_TRUE(xdoOk({QStringLiteral("windowfocus"), QStringLiteral("--sync"), login}));
  ASSERT_TRUE(xdoOk({QStringLiteral("key"), QStringLiteral("Escape")}));

  EXPECT_EQ(waitExit(), 0);
  EXPECT_EQ(server_.receivedCount("STAFF_LOGIN_REQUEST"), 0u);
  const QStringList copies = datedCopies();
  ASSERT_EQ(copies.size(), 1);
  EXPECT_GT(tableCount(path("data/backup/") + copies.first()), 0);
  EXPECT_GT(tableCount(path("data/DB/_manage_backup.db")), 0);
}

}  // namespace
