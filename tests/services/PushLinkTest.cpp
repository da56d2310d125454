// Pushes end to end: the push link against the stand-in, logged in, hands
// each packet to the real dispatcher, which writes the order cache; a failing
// packet between two good ones is reported once and both good ones land.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

#include "ServiceTestSupport.h"
#include "net/PushPort.h"
#include "net/TcpLink.h"
#include "services/PushDispatcher.h"
#include "tools/standin/FieldCipherHook.h"

using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// Runs the calling thread's event loop between checks, so Qt events due on the test thread are
// still delivered while the link works on its own thread. It gives up after 15 seconds. The
// condition is asked once more on return, so one that turns true at the deadline still counts; it
// must therefore be harmless to call repeatedly.
bool waitUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 15000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// The status is pasted into the JSON unescaped, so it must be a plain code. orderPush(501, "DA")
// yields a body with "no":501 and "processStatusCode":"DA"; company 200 is the one SetUp logs in.
std::string orderPush(int no, const char* status) {
  return Answer::push("ORDER_CHANGE_CALLBACK",
                      Body::object(std::string(R"({"no":)") + std::to_string(no) +
                                   R"(,"companyNo":200,"staffNo":9,"processPreStatusCode":"DO","processStatusCode":")" +
                                   status + R"("})"))
      .packetText();
}

// Holds a real dispatcher and a real link; the tests see results only through the order cache and
// the error log.
class PushLinkTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    // The address must be in place before startLink creates the link.
    ServiceTest::usePushLinkOf(server_);
    localSetting.edit([](TLocalSettingDto& s) { s.token = QStringLiteral("token-A"); });
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 7;
      s.company.no = 200;
      s.company.kindCode = QStringLiteral("B");
    });
    AppFlags::setLoginYn(true);
    AppFlags::setCloseYn(false);
    // Only the address of a member is registered, so TearDown has to withdraw it before the
    // fixture is destroyed.
    proc_SetPushDispatcher(&dispatcher_);
  }
  void TearDown() override {
    // The link goes first: it hands packets to the dispatcher, which writes the cache, so both
    // must still be there while it closes.
    link_.reset();
    proc_SetPushDispatcher(nullptr);
    AppFlags::setLoginYn(false);
    StandInCacheFixture::TearDown();
  }
  // Returns void because gtest's ASSERT macros need that.
  void startLink() {
    link_ = std::make_unique<TTcpLink>();
    link_->proc_Start();
    ASSERT_TRUE(waitUntil([&] { return link_->func_Connected() && server_.clientCount() == 1; }));
  }
  // Each row comes back as its cells joined by a bar, such as "501|DA". Sorting by number makes
  // whole-list comparison independent of arrival order.
  QStringList orderRows() {
    return rows(TDbStatement(QStringLiteral("select no, process_status_code from t_order order by no")));
  }

  // Declared before link_, so it is destroyed after it.
  TPushDispatcher dispatcher_;
  std::unique_ptr<TTcpLink> link_;
};

TEST_F(PushLinkTest, PushedOrdersReachTheCacheAndAFailingPushIsReportedOnce) {
  startLink();

  ASSERT_EQ(server_.push(orderPush(501, "DA")), 1u);
  // The failing packet: its code is a known one, but the body is an array where an order is an
  // object.
  ASSERT_EQ(server_.push(Answer::push("ORDER_CHANGE_CALLBACK", Body::array("[1,2]")).packetText()), 1u);
  ASSERT_EQ(server_.push(orderPush(502, "CR")), 1u);
  // The read thread stores a pass, then reports what failed in it.
  ASSERT_TRUE(waitUntil([&] {
    // Both conditions are needed, since the report is written after the rows; waiting for the rows
    // alone could read the log too early.
    return orderRows().size() == 2 && ServiceTest::errorLog().contains(QStringLiteral("UpdateVCL"));
  })) << orderRows().join(',').toStdString();
  EXPECT_EQ(orderRows(), (QStringList{"501|DA", "502|CR"}));

  // The next change of 501 replaces its row.
  ASSERT_EQ(server_.push(orderPush(501, "DC")), 1u);
  ASSERT_TRUE(waitUntil([&] { return orderRows().value(0) == "501|DC"; })) << orderRows().join(',').toStdString();
  // Still one after a further push, so the failed packet was not handled again.
  EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("UpdateVCL")), 1) << ServiceTest::errorLog().toStdString();
}

TEST_F(PushLinkTest, AnOrderPushWithoutItsNumberStoresNothingAndIsReportedOnce) {
  startLink();
  // A well-formed object this time, lacking only "no".
  ASSERT_EQ(server_.push(Answer::push("ORDER_CHANGE_CALLBACK",
                                      Body::object(R"({"companyNo":200,"staffNo":9,"processStatusCode":"DA"})"))
                             .packetText()),
            1u);
  // A good order behind the bad one shows that the link goes on, and gives the wait something to
  // see.
  ASSERT_EQ(server_.push(orderPush(503, "DA")), 1u);
  ASSERT_TRUE(waitUntil([&] {
    return !orderRows().isEmpty() && ServiceTest::errorLog().contains(QStringLiteral("UpdateVCL"));
  })) << orderRows().join(',').toStdString();
  EXPECT_EQ(orderRows(), QStringList{"503|DA"});
  const QString errors = ServiceTest::errorLog();
  EXPECT_EQ(errors.count(QStringLiteral("UpdateVCL")), 1) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("order number"))) << errors.toStdString();
}

// The demo agency's pushes, personal fields enciphered as the server sends them.
class PushDemoTest : public PushLinkTest {
 protected:
  void SetUp() override {
    PushLinkTest::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    // Replaces the login of the base fixture, which was company 200 of kind B.
    loginStaff.edit([](TStaffDetailDto& s) { s.company.no = 300; s.company.kindCode = QStringLiteral("A"); });
  }
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

// Compares the code lists in both directions: a handled code without a fixture fails, and so does
// a fixture without a handler. Both are sorted because only their contents matter. The dispatcher
// is called directly, with no link, so nothing has to be waited for.
TEST_F(PushDemoTest, TheDemoHasAFixtureOfEveryPushedCodeAndEachIsHandled) {
  std::vector<std::string> codes = demo_.pushFixtureCodes();
  std::sort(codes.begin(), codes.end());
  std::vector<std::string> expected;
  for (const QString& c : PushDispatch::func_CallbackCodes()) expected.push_back(c.toStdString());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(codes, expected);
  for (const std::string& code : codes)
    EXPECT_NO_THROW(dispatcher_.UpdateVCL(QString::fromStdString(demo_.pushFixture(code).packetText()))) << code;
  // A failure may be logged instead of thrown, so the log is checked too.
  EXPECT_EQ(ServiceTest::errorLog(), "");
  // The order pushes carry the demo orders, their phones deciphered by the reader.
  const QStringList stored = rows(TDbStatement(QStringLiteral(
      "select no, process_status_code, customer_memo from t_order where no in (500001, 500002) order by no")));
  // The second order has an empty memo, hence the trailing bar.
  EXPECT_EQ(stored, (QStringList{"500001|SO|문 앞에 놓아주세요", "500002|DC|"}));
}

// One order of every demo company moves at each demo push, so each demo login
// sees its board change: 강남지사 (200), 역삼지점 (300), 선릉지사 (400).
TEST_F(PushDemoTest, AnOrderOfEveryDemoCompanyMovesOnAndItsChangeReachesTheCache) {
  startLink();
  // Each entry is the whole order table after one push. Every order differs from its own state in
  // the step before, so the wait cannot be satisfied by the rows of the previous push.
  const QStringList steps[] = {
      {"500002|DB", "500021|DT", "500025|DB"},
      {"500002|DP", "500021|SO", "500025|DP"},
      {"500002|DA", "500021|DT", "500025|DA"},
  };
  for (const QStringList& expected : steps) {
    ASSERT_EQ(demo_.pushDemoChange(server_), 1u);
    ASSERT_TRUE(waitUntil([&] { return orderRows() == expected; })) << orderRows().join(',').toStdString();
  }
  const QStringList companies = rows(TDbStatement(QStringLiteral("select distinct company_no from t_order order by 1")));
  EXPECT_EQ(companies, (QStringList{"200", "300", "400"}));
}

// The connected demo riders move a few metres at each demo push, so they
// appear on the demo map and move; a rider not connected is not pushed.
TEST_F(PushDemoTest, ConnectedDemoRidersMoveAtEachDemoPush) {
  for (int no : {100, 200, 300, 400})
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, status_code, quarter_no) values (?, ?, 'Y', 100)"),
                      {no, QStringLiteral("업체%1").arg(no)}));
  // The start position is read from the demo data, so the expected values follow it if the data
  // changes.
  double lng = 0, lat = 0;
  for (const auto& r : demo_.staff())
    if (r["no"].asInt() == 21) {
      lng = r["lng"].asDouble();
      lat = r["lat"].asDouble();
    }
  // Stays 0 if rider 21 is not in the data.
  ASSERT_GT(lng, 0);
  startLink();
  auto position = [&](int no) {
    return rows(TDbStatement(QStringLiteral("select lng, lat from t_staff where no = ?"), {no}));
  };
  // The tolerance of 1e-7 is far below one move of 0.0003, so the old position never passes for
  // the new one. A rider without a row yet counts as not there.
  auto near = [](const QStringList& row, double lngWant, double latWant) {
    if (row.size() != 1) return false;
    const QStringList cells = row[0].split(u'|');
    return std::abs(cells.value(0).toDouble() - lngWant) < 1e-7 && std::abs(cells.value(1).toDouble() - latWant) < 1e-7;
  };
  ASSERT_GE(demo_.pushDemoRiderMoves(server_), 2u);
  // The first push moves the rider in longitude only, the second in latitude only, with the
  // longitude kept.
  ASSERT_TRUE(waitUntil([&] { return near(position(21), lng + 0.0003, lat); })) << position(21).join(',').toStdString();
  demo_.pushDemoRiderMoves(server_);
  ASSERT_TRUE(waitUntil([&] { return near(position(21), lng + 0.0003, lat + 0.0003); }))
      << position(21).join(',').toStdString();
  EXPECT_TRUE(position(23).isEmpty()) << "a rider not connected is not pushed";
}

}  // namespace
