// The push link's passes with the real dispatcher: the read thread parses
// and stores each pass in the cache (reading the session and the board's
// rules there) while the main thread reads the cache, changes the session's
// settings and shows the passes to the windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "localdb/ReadAhead.h"
#include "services/OrderService.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "net/PushPort.h"
#include "net/TcpLink.h"

namespace {

using namespace std::chrono_literals;

class TBoardWindow : public QObject, public IOrderListPush {
  TTargets<IOrderListPush> m_pushTargets{this};

 public:
  TBoardWindow() {
    ahead->proc_SetStatement(statusesOf);
    PushTargets::proc_SetReadAhead(PushTargets::func_ReadAheadKey<IOrderListPush>(), ahead);
  }
  static TDbStatement statusesOf(const QList<qint32>& nos) {
    QVariantList values;
    for (const qint32 no : nos) values << no;
    return TDbStatement(QStringLiteral("select process_status_code from t_order where no in (%1)")
                            .arg(DataUtils::func_Placeholders(int(nos.size()))),
                        values);
  }
  void proc_GetDbOrderSearch(int orderNo) override {
    ++told;
    // The board reads the row it is told of, as the real one does: from
    // what the link's thread read ahead when that still holds.
    lastStatus = DataUtils::func_FieldAsString(ahead->func_Take().select(statusesOf({orderNo})).get(),
                                               QStringLiteral("process_status_code"));
  }
  std::shared_ptr<TReadAhead> ahead = std::make_shared<TReadAhead>();
  int told = 0;
  QString lastStatus;
};

class TSoundWindow : public IMainWindowPush {
 public:
  void proc_InitSessionRefresh() override {}
  void proc_SetTodayTotalCount() override { ++counts; }
  void proc_SetTotalPrice(double) override {}
  void proc_InitCompanyStatus(int) override {}
  void proc_InitOrderGroup() override {}
  void proc_ShowPushAlert(bool, const QString&, const QString&) override {}
  void proc_PlaySound(TSound) override { ++sounds; }
  int counts = 0;
  int sounds = 0;
};

class PushPassThreads : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    ServiceTest::usePushLinkOf(server_);
    // Under the sanitizer a frame costs ten times its time: no backlog is
    // to be dropped here.
    DeploySettings::instance().set(QString::fromLatin1(SettingKey::tcpBacklogMs), QStringLiteral("600000"));
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 7;
      s.company.no = 200;
      s.company.kindCode = QStringLiteral("B");
    });
    localSetting.edit([](TLocalSettingDto& s) {
      s.orderViewCompanyYn = true;
      s.orderViewUnAssignYn = true;
      s.orderViewAssignYn = true;
      s.orderViewPickupYn = true;
    });
    AppFlags::setLoginYn(true);
    AppFlags::setCloseYn(false);
    dispatcher_.setBoardTest(OrderService::func_CompanyOrderYn);
    proc_SetPushDispatcher(&dispatcher_);
    PushTargets::proc_SetMainWindow(&main_);
  }
  void TearDown() override {
    link_.reset();
    proc_SetPushDispatcher(nullptr);
    PushTargets::proc_SetMainWindow(nullptr);
    AppFlags::setLoginYn(false);
    StandInCacheFixture::TearDown();
  }

  TPushDispatcher dispatcher_;
  TBoardWindow board_;
  TSoundWindow main_;
  std::unique_ptr<TTcpLink> link_;
};

const char* const statuses[] = {"SO", "DA", "DC", "DD"};

// Runs the event loop until `done` holds; false after 30 s.
bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 30000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

std::string orderPush(int no, int step) {
  return standin::Answer::push("ORDER_CHANGE_CALLBACK",
                               standin::Body::object(R"({"no":)" + std::to_string(no) +
                                                     R"(,"companyNo":200,"requestDt":"2099-01-01 10:00:00",)"
                                                     R"("processStatusCode":")" +
                                                     statuses[step % 4] + R"("})"))
      .packetText();
}

}  // namespace

TEST_F(PushPassThreads, PassesStoredOffTheMainThreadLandInOrderWhileTheMainThreadReadsAndEditsTheSession) {
  link_ = std::make_unique<TTcpLink>();
  link_->proc_Start();
  ASSERT_TRUE(waitUntil([&] { return link_->func_Connected() && server_.clientCount() == 1; }));

  constexpr int orders = 20;
  constexpr int pushes = 400;
  std::map<int, QString> last;
  for (int i = 0; i < pushes; ++i) last[1 + i % orders] = QString::fromLatin1(statuses[(i / orders) % 4]);
  std::atomic<bool> sent{false};
  std::thread pusher([&] {
    for (int i = 0; i < pushes; ++i) {
      server_.push(orderPush(1 + i % orders, i / orders));
      if (i % 10 == 0) std::this_thread::sleep_for(1ms);
    }
    sent = true;
  });

  const auto landed = [&] {
    const QStringList stored = rows(TDbStatement(QStringLiteral("select no, process_status_code from t_order order by no")));
    if (stored.size() != orders) return false;
    for (const QString& row : stored)
      if (row.section(u'|', 1) != last[row.section(u'|', 0, 0).toInt()]) return false;
    return true;
  };
  bool sound = false;
  ASSERT_TRUE(waitUntil([&] {
    // The main thread meanwhile: the session's settings and the cache.
    sound = !sound;
    localSetting.edit([&](TLocalSettingDto& s) { s.callSoundYn = sound; });
    return sent && landed();
  }));
  pusher.join();
  link_->proc_Stop();
  EXPECT_GT(board_.told, 0);
  EXPECT_GT(main_.counts, 0);
  EXPECT_EQ(ServiceTest::errorLog().toStdString(), "");
}
