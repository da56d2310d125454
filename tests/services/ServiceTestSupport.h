#pragma once
// Fixtures of the service tests: a temporary program folder with a field
// cipher key, the stand-in agency server on loopback HTTP as the configured
// REST server, readers of the day's error log and note log, and the same with
// a fresh local cache in that folder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <span>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "core/RequestPool.h"
#include "dto/RecordMembers.h"
#include "net/ApiUtils.h"
#include "localdb/DataSchemaService.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "net/Session.h"
#include "services/ServiceFrame.h"
#include "support/MainThreadSendCheck.h"
#include "support/TempProgramFolder.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/FieldCipherHook.h"
#include "tools/standin/StandIn.h"

namespace ServiceTest {

inline constexpr const char* cipherKey = "k3y0f7h3f13ldc1ph3r0123456789abc";

// The text of every file matching `pattern` in LogData.
inline QString logText(const QString& pattern) {
  QStringList all;
  const QDir dir(AppFlags::dataPath() + QStringLiteral("LogData"));
  for (const QString& name : dir.entryList({pattern}, QDir::Files)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) all << QString::fromUtf8(f.readAll());
  }
  return all.join(QString());
}
inline QString errorLog() { return logText(QStringLiteral("*.log")); }
inline QString noteLog() { return logText(QStringLiteral("*.csl")); }

// A loopback port on which nothing listens.
inline int deadPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const int port = probe.serverPort();
  probe.close();
  return port;
}

inline void useServer(const QString& url, int port) {
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryHttpUrl = url;
    s.deliveryHttpPort = port;
  });
}

// Logs in to the demo agency the server serves as the manager of a company of
// `kind` ("Q", "B", "A") and keeps the session's token for the next requests.
// With `enciphered` the password goes through the field cipher, as the
// console sends it to a stand-in that has the cipher.
// Lets the answers held at `hold` go, then waits until the stand-in has
// answered every request it received and the workers' results have run on
// the main thread; false when that takes longer than `limitMs`.
inline bool releaseAndSettle(standin::StandIn& server, const std::string& hold, int limitMs = 15000) {
  server.release(hold);
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const auto all = server.receivedAll();
    if (std::all_of(all.begin(), all.end(), [](const standin::ReceivedPacket& r) {
          return r.answered || r.listener == standin::Listener::Tcp;
        }))
      break;
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  if (!func_RequestPool()->waitForDone(int(std::max<qint64>(1, limitMs - timer.elapsed())))) return false;
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return true;
}

inline bool loginDemo(const standin::DemoAgency& demo, const std::string& kind, bool enciphered = false) {
  for (const standin::DemoLogin& login : demo.logins()) {
    if (login.companyKind != kind) continue;
    const TMainThreadSendAllowed allowed;  // the test's own set-up
    THeader header;
    const TMainThreadSendAllowed setUp;
    ServiceFrame::proc_Post({"ServiceTest", "loginDemo"}, QStringLiteral("STAFF_LOGIN_REQUEST"),
                            [&](ServiceFrame::TBody& body) {
                              body.text("id", QString::fromStdString(login.id));
                              if (enciphered)
                                body.personal("pwd", QString::fromStdString(login.password));
                              else
                                body.text("pwd", QString::fromStdString(login.password));
                            },
                            header);
    localSetting.edit([&](TLocalSettingDto& s) { s.token = header.token; });
    return header.resultCode == "0000" && !header.token.isEmpty();
  }
  return false;
}

// A console's end of the stand-in's push link, read by hand: each packet is
// a 10-digit length and the JSON text.
class PushClient {
 public:
  bool connectTo(const standin::StandIn& server) {
    socket_.connectToHost(QString::fromStdString(server.host()), server.tcpPort());
    return socket_.waitForConnected(5000) && server.waitConnected();
  }
  void abort() { socket_.abort(); }

  // The next pushed packet (none after 5 s).
  ApiUtils::JsonObject next() {
    const QByteArray length = readBytes(10);
    if (length.size() != 10) return ApiUtils::JsonObject();
    return ApiUtils::jParseObject(readBytes(length.toInt()));
  }
  static QString codeOf(const ApiUtils::JsonObject& packet) {
    return ApiUtils::jValueToString(ApiUtils::jValueToObject(packet, "header"), "serviceCode");
  }
  static ApiUtils::JsonObject bodyOf(const ApiUtils::JsonObject& packet) {
    return ApiUtils::jValueToObject(packet, "body");
  }

 private:
  QByteArray readBytes(int count) {
    // Bytes an event loop already took in are read first.
    pending_ += socket_.readAll();
    while (pending_.size() < count) {
      if (!socket_.waitForReadyRead(5000)) break;
      pending_ += socket_.readAll();
    }
    const QByteArray out = pending_.left(count);
    pending_.remove(0, out.size());
    return out;
  }

  QTcpSocket socket_;
  QByteArray pending_;
};

// The push link's timings for tests (quick first connect and retry, no ping
// in the test's time) and the stand-in's TCP address in the local settings.
inline void usePushLinkOf(const standin::StandIn& server) {
  for (const auto& [key, value] : {std::pair{SettingKey::tcpFirstConnectMs, 5}, {SettingKey::tcpConnectIntervalMs, 60},
                                   {SettingKey::tcpConnectTimeoutMs, 2000}, {SettingKey::tcpPingIntervalMs, 60000},
                                   {SettingKey::tcpPassMs, 2}})
    DeploySettings::instance().set(QString::fromLatin1(key), QString::number(value));
  localSetting.edit([&](TLocalSettingDto& s) {
    s.deliveryTcpUrl = QString::fromStdString(server.host());
    s.deliveryTcpPort = server.tcpPort();
  });
}

class StandInFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<TempProgramFolder>();
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::fieldCipherKey), QString::fromLatin1(cipherKey));
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::connectTimeoutMs), QStringLiteral("2000"));
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::requestTimeoutMs), QStringLiteral("5000"));
    Session::clear();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    server_.start();
    useServer(QStringLiteral("http://") + QString::fromStdString(server_.host()), server_.restHttpPort());
    proc_InitCodeSiteLog();
  }
  void TearDown() override {
    proc_FreeCodeSiteLog();
    server_.stop();
    Session::clear();
    folder_.reset();
  }

  // The received packet's body as compact JSON, as it was written.
  std::string sentBody(const std::string& serviceCode, std::size_t index = 0) const {
    const auto packets = server_.received(serviceCode);
    return index < packets.size() ? packets[index].body().toJson() : std::string("<none>");
  }

  std::unique_ptr<TempProgramFolder> folder_;
  standin::StandIn server_;
};

// The stand-in and a fresh cache (tables made, no default rows) in one
// temporary program folder. The cache is closed before the folder goes.
class StandInCacheFixture : public StandInFixture {
 protected:
  void SetUp() override {
    TDmF::instance().proc_Disconnect();
    AppFlags::setDbError(false);
    StandInFixture::SetUp();
    DataSchemaService::proc_SetInitSetLocalDbStep([] {});
    ASSERT_TRUE(TDmF::instance().DataModuleCreate());
  }
  void TearDown() override {
    TDmF::instance().proc_Disconnect();
    DataSchemaService::proc_SetInitSetLocalDbStep(nullptr);
    AppFlags::setDbError(false);
    StandInFixture::TearDown();
  }

  static void exec(const TDbStatement& statement) {
    ASSERT_TRUE(DataUtils::func_DbUpdate(statement)) << statement.sql.toStdString();
  }
  // The cells of every row the statement selects, each row's cells joined
  // by "|", in the statement's order.
  static QStringList rows(const TDbStatement& statement) {
    QStringList out;
    const auto t = DataUtils::func_DbSelect(statement);
    if (!t) return {QStringLiteral("<failed>")};
    for (t->first(); !t->eof(); t->next()) {
      QStringList cells;
      for (int c = 0; c < t->fieldCount(); ++c) cells << t->value(c).asString();
      out << cells.join(u'|');
    }
    return out;
  }
  // A cache table's columns as lines "name type not null [default]", in
  // the table's order.
  static QStringList tableLines(const char* table) {
    return rows(TDbStatement(
        QStringLiteral("select name || ' ' || type || ' ' || case when \"notnull\" then 'not null' else '' end || "
                       "' [' || coalesce(dflt_value, '') || ']' from pragma_table_info(?) order by cid"),
        {QString::fromLatin1(table)}));
  }
  // The same lines as a record's declaration gives them, in its order.
  template <class Decl>
  static QStringList declaredLines(std::span<const Decl> members) {
    QStringList lines;
    for (const Decl& m : members)
      lines << QStringLiteral("%1 %2 %3 [%4]")
                   .arg(QString::fromLatin1(func_MemberColumn(m.member)), QLatin1String(func_ColumnType(m.kind)),
                        func_ColumnNotNull(m.column) ? QStringLiteral("not null") : QString(),
                        QLatin1String(func_ColumnDefault(m.column)));
    return lines;
  }
};

// The stand-in serving the demo agency, logged in as the manager of the
// company of kind "A" (company 300).
class DemoFixture : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(loginDemo(demo_, "A"));
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

// The stand-in serving the demo agency with the console's field cipher on
// both sides, not logged in; every request of the test must get a real
// answer.
class CipherDemoFixture : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(cipherKey)));
    demo_.install(server_);
  }
  void TearDown() override {
    EXPECT_TRUE(server_.unscripted().empty());
    StandInFixture::TearDown();
  }

  // Logs in as the demo manager of the company kind; the session token goes
  // into the session settings.
  void logIn(const std::string& kind) {
    ASSERT_TRUE(loginDemo(demo_, kind, true)) << "demo login of kind " << kind;
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

}  // namespace ServiceTest
