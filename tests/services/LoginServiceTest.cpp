// The login services against the stand-in and a fresh cache: the identity
// request and its flags on the main thread, the remembered login id, the
// rider-orders flag.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "core/RequestPool.h"
#include "services/LocalService.h"
#include "services/LoginService.h"

using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// Drives the services through two pieces of shared state, loginStaff as the input and localSetting
// as the output. A request runs on func_RequestPool(), so a test calls the service, ends the
// worker with workDone and then runs the events before it reads localSetting.
class LoginServiceTest : public StandInCacheFixture {
 protected:
  void TearDown() override {
    // The pool has to be idle before the events run, since a worker still busy could post its
    // hand-over after them. Both steps come before the base fixture goes down, so no late
    // hand-over reaches the next test.
    EXPECT_TRUE(func_RequestPool()->waitForDone(15000));
    QCoreApplication::processEvents();
    StandInCacheFixture::TearDown();
  }
  static void loggedIn(int no, const char* id) {
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.no = no;
      s.id = QString::fromUtf8(id);
    });
  }
  // Stores the value as given, so a test passes the enciphered id itself. The three keys must
  // match those that func_GetDbLoginId looks up.
  static void rememberLogin(const QString& value08) {
    exec(TDbStatement(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_08) "
                                     "values ('manager', 'login', 'laster', ?)"),
                      {value08}));
  }
  // The worker's work ends; its hand-over waits for the main thread's events.
  static void workDone() { ASSERT_TRUE(func_RequestPool()->waitForDone(15000)); }
  // Runs the main thread's events until the condition holds or 15 seconds have passed. The
  // condition is asked once more at the end, so a timeout returns false and a change in the last
  // round still counts.
  template <class Condition>
  static bool waitFor(Condition done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }
};

TEST_F(LoginServiceTest, IdentityFlagsLandOnTheMainThread) {
  loggedIn(7, "kim");
  server_.script("STAFF_ID_REQUEST",
                 Answer::ok(Body::object(R"({"selfVerificationYn":true,"passwordYn":true,"otpVerificationYn":true})")));
  LoginService::proc_GetRestId(QStringLiteral("staff"));
  workDone();
  // workDone runs no events, so the worker has its answer by now while the flag still has its old
  // value.
  EXPECT_FALSE(localSetting->passwordYn) << "nothing is written before the main thread runs the hand-over";
  // Only one flag is waited for. The other two are read straight after it, which holds because the
  // hand-over writes them together.
  ASSERT_TRUE(waitFor([] { return localSetting->otpVerificationYn; }));
  EXPECT_TRUE(localSetting->selfVerificationYn);
  EXPECT_TRUE(localSetting->passwordYn);
  EXPECT_EQ(sentBody("STAFF_ID_REQUEST"), R"({"id":"kim"})");
}

TEST_F(LoginServiceTest, IdentityRequestByKind) {
  loggedIn(7, "kim");
  server_.answerAlways("STAFF_ID_REQUEST", Answer::ok(Body::object(R"({"passwordYn":true})")));
  server_.answerAlways("SHOP_ID_REQUEST", Answer::ok(Body::object(R"({"passwordYn":true})")));
  // Five calls give two requests: the kind is compared exactly, so "Staff", "rider" and "" send
  // nothing.
  for (const char* kind : {"staff", "shop", "Staff", "rider", ""}) {
    LoginService::proc_GetRestId(QString::fromLatin1(kind));
    workDone();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(server_.receivedCount("STAFF_ID_REQUEST"), 1u);
  EXPECT_EQ(server_.receivedCount("SHOP_ID_REQUEST"), 1u);
  // Counts requests of every name, so one sent under a third name would show here too.
  EXPECT_EQ(server_.receivedAll().size(), 2u);
  EXPECT_EQ(sentBody("SHOP_ID_REQUEST"), R"({"id":"kim"})");
}

TEST_F(LoginServiceTest, IdentityRequestNeedsTheLoggedInNumberAndId) {
  server_.answerAlways("STAFF_ID_REQUEST", Answer::ok(Body::object(R"({"passwordYn":true})")));
  // Each case lacks one half of the login: number 0 with an id, then number 7 without one.
  const struct {
    int no;
    const char* id;
  } cases[] = {{0, "kim"}, {7, ""}};
  for (const auto& c : cases) {
    loggedIn(c.no, c.id);
    LoginService::proc_GetRestId(QStringLiteral("staff"));
    workDone();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(server_.receivedAll().size(), 0u);
}

TEST_F(LoginServiceTest, MissingFlagsReadFalseAndARefusalChangesNothing) {
  loggedIn(7, "kim");
  // Both flags start as true, so the test can tell a refusal that leaves them alone from a success
  // that resets them.
  localSetting.edit([](TLocalSettingDto& s) {
    s.selfVerificationYn = true;
    s.passwordYn = true;
  });
  // The refusal carries a flag in its body; the result code must decide, so that flag may not be
  // taken over.
  server_.script("STAFF_ID_REQUEST", Answer::fail("0001", "인증 만료시간이 초과하였습니다.",
                                                  Body::object(R"({"otpVerificationYn":true})")));
  LoginService::proc_GetRestId(QStringLiteral("staff"));
  workDone();
  QCoreApplication::processEvents();
  EXPECT_TRUE(localSetting->passwordYn);
  EXPECT_FALSE(localSetting->otpVerificationYn);

  // A success rewrites all three flags. The two that this body leaves out go from true to false.
  server_.script("STAFF_ID_REQUEST", Answer::ok(Body::object(R"({"otpVerificationYn":true})")));
  LoginService::proc_GetRestId(QStringLiteral("staff"));
  ASSERT_TRUE(waitFor([] { return localSetting->otpVerificationYn; }));
  EXPECT_FALSE(localSetting->selfVerificationYn);
  EXPECT_FALSE(localSetting->passwordYn);
}

TEST_F(LoginServiceTest, RememberedLoginIdIsDecipheredOrEmpty) {
  EXPECT_EQ(LoginService::func_GetDbLoginId(), "") << "no row";
  rememberLogin(func_EncryptDecrypt(QStringLiteral("manager.kim"), QStringLiteral("E")));
  EXPECT_EQ(LoginService::func_GetDbLoginId(), "manager.kim");
}

TEST_F(LoginServiceTest, RememberedLoginIdThatDoesNotDecipherIsEmpty) {
  for (const QString& stored : {QStringLiteral("manager.kim"), QStringLiteral("this-is-no-cipher-text-at-all"),
                                QString()}) {
    // rememberLogin only inserts, so the row of the round before has to go first.
    exec(TDbStatement(QStringLiteral("delete from t_local_setting")));
    rememberLogin(stored);
    EXPECT_EQ(LoginService::func_GetDbLoginId(), "") << stored.toStdString();
  }
}

TEST_F(LoginServiceTest, RiderOrdersFlagIsTrueWithoutARowAndStoredTwiceLeavesOneRow) {
  EXPECT_TRUE(LocalService::func_GetDbStaffOrderViewYn(7));
  // The return value is the flag as saved and not a sign of success: saving false returns false.
  EXPECT_FALSE(LocalService::func_SaveDbStaffOrderViewYn(7, false));
  EXPECT_FALSE(LocalService::func_GetDbStaffOrderViewYn(7));
  EXPECT_TRUE(LocalService::func_SaveDbStaffOrderViewYn(7, true));
  EXPECT_TRUE(LocalService::func_GetDbStaffOrderViewYn(7));
  // The second save replaces the first row. After the "Y" in value_02 come five empty columns,
  // value_03 to value_07.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select key_01, key_02, key_03, value_01, value_02, value_03, value_04, "
                                             "value_05, value_06, value_07 from t_local_setting"))),
            QStringList{QStringLiteral("7|main|staffOrderViewYn|기사배차현황|Y|||||")});
  EXPECT_TRUE(LocalService::func_GetDbStaffOrderViewYn(8)) << "another staff member has no row";
}

TEST_F(LoginServiceTest, RiderOrdersFlagReadsYExactly) {
  // Only a capital "Y" reads as true. A row with an empty value is false, although having no row
  // at all is true.
  const struct {
    const char* value02;
    bool expected;
  } cases[] = {{"Y", true}, {"N", false}, {"y", false}, {"", false}};
  for (const auto& c : cases) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_02) "
                                     "values ('7', 'main', 'staffOrderViewYn', ?)"),
                      {QString::fromLatin1(c.value02)}));
    EXPECT_EQ(LocalService::func_GetDbStaffOrderViewYn(7), c.expected) << c.value02;
  }
}

}  // namespace
