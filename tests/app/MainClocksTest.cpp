// The main window's clocks against a cache and the stand-in: the hourly purge
// of old orders and its cut-off, the session refresh at the refresh hours and
// what its answer does, the company strip of the lower levels every minute,
// and the day's counts and the deposit in the status bar.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>

#include "support/FrameWait.h"
#include "MainFrameFixture.h"
#include "core/HourMinuteClock.h"
#include "core/RequestPool.h"
#include "localdb/DataSchemaService.h"
#include "net/PushPort.h"
#include "services/PushTargets.h"
#include "services/OrderService.h"
#include "services/ServiceTestSupport.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "tools/standin/StandIn.h"
#include "widgets/MessageDialog.h"

using standin::Answer;
using standin::Body;

namespace {

// The text must match the format exactly; QDateTime::fromString gives an invalid value otherwise.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }

// The main window that records the company strip's refreshes.
class StripRecordingMainF : public TMainF {
 public:
  // The override stands in for the window's own strip refresh, so a test can read which company
  // numbers were asked for, in order and with repeats.
  void proc_InitCompanyStatus(int companyNo) override { strips.append(companyNo); }
  QList<int> strips;
};

class MainClocks : public MainFrameFixture {
 protected:
  void SetUp() override {
    MainFrameFixture::SetUp();
    server_.start();
  }
  void TearDown() override {
    EXPECT_TRUE(func_RequestPool()->waitForDone(15000));  // a refresh still on its worker
    mainF.reset();
    server_.stop();
    MainFrameFixture::TearDown();
  }
  // The window and the cache, the session on the stand-in.
  void open(const char* kind = "A", const char* roles = "M") {
    mainF = std::make_unique<StripRecordingMainF>();
    ASSERT_TRUE(start());
    logIn(kind, roles);
  }
  // A new window over the same cache and session.
  void reopen(const char* kind = "A") {
    // Resetting first destroys the old window before the new one is built; assigning alone would
    // construct the second while the first still lives.
    mainF.reset();
    mainF = std::make_unique<StripRecordingMainF>();
    logIn(kind, "M");
  }
  // Roles come as one comma-separated text, so "M,MC" becomes two roles. OLD-TOKEN is a known
  // starting value, which lets a test tell whether an answer replaced the token.
  void logIn(const char* kind, const char* roles) {
    ServiceTest::useServer(QStringLiteral("http://") + QString::fromStdString(server_.host()), server_.restHttpPort());
    localSetting.edit([](TLocalSettingDto& s) { s.token = QStringLiteral("OLD-TOKEN"); });
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.no = 13;
      s.roles = QString::fromLatin1(roles).split(u',');
      s.company.no = 300;
      s.company.kindCode = QString::fromLatin1(kind);
    });
  }
  // A branch (300) with one lower company (310), and another's (320).
  static void addCompanies() {
    // Company 300 carries its own number as branch_no, so a search by branch 300 finds both 300
    // and 310. Company 320 shares only quarter_no with them and must stay out of a branch's
    // counts.
    exec(QStringLiteral("insert into t_company (no, name, branch_no, quarter_no) values (300, '역삼', 300, 100), "
                        "(310, '선릉', 300, 100), (320, '삼성', 999, 100)"));
  }
  // The cast holds because open() and reopen() both put a StripRecordingMainF into mainF; call it
  // only after one of them.
  StripRecordingMainF& window() { return static_cast<StripRecordingMainF&>(*mainF); }
  static void exec(const QString& sql, const QVariantList& values = {}) {
    ASSERT_TRUE(DataUtils::func_DbUpdate(TDbStatement(sql, values))) << sql.toStdString();
  }
  // Returns the first column of the rows as text. A failed query gives the single entry
  // "<failed>", which keeps it apart from a query that found no rows.
  static QStringList column(const QString& sql) {
    QStringList out;
    const auto t = DataUtils::func_DbSelect(TDbStatement(sql));
    if (!t) return {QStringLiteral("<failed>")};
    for (t->first(); !t->eof(); t->next()) out << t->value(0).asString();
    return out;
  }
  // The roles are pasted into the body as raw JSON, so the caller passes a whole array such as
  // ["M","MC"]. The new token is attached to the answer separately from the body.
  void answerRefresh(const char* roles) {
    server_.script("STAFF_REFRESH_REQUEST",
                   Answer::ok(Body::object(std::string(R"({"no":13,"id":"demo_a","roles":)") + roles +
                                           R"(,"company":{"no":300,"kindCode":"A"}})"))
                       .withToken("NEW-TOKEN"));
  }

  standin::StandIn server_;
};

// The fixed request time lies inside the working day that the status bar test counts at 12:00 on
// 10 March. Leaving out pickupDelayDt makes an order without a delayed pickup.
TOrderSummaryDto order(qint32 no, qint32 companyNo, const char* status, const QString& pickupDelayDt = QString()) {
  TOrderSummaryDto o;
  o.no = no;
  o.companyNo = companyNo;
  o.processStatusCode = QString::fromLatin1(status);
  o.requestDt = QStringLiteral("2026-03-10 10:00:00");
  o.pickupDelayDt = pickupDelayDt;
  return o;
}

THeader header(const char* code, const char* message = "") {
  THeader h;
  h.resultCode = QString::fromLatin1(code);
  h.resultMessage = QString::fromUtf8(message);
  return h;
}

}  // namespace

TEST_F(MainClocks, TheHourlyPurgeKeepsTheCutOffAndOrdersWithoutADelayedPickup) {
  open();
  struct TPurgeCase {
    const char* moment;
    const char* cutOff;
  };
  // The moments lie on either side of 06:00: at 03:00 the expected cut-off is 06:00 two days back,
  // at 09:00 it is 06:00 three days back.
  const TPurgeCase cases[] = {{"2026-03-10 03:00:00", "2026-03-08 06:00:00"},
                              {"2026-03-10 09:00:00", "2026-03-07 06:00:00"}};
  for (const TPurgeCase& c : cases) {
    SCOPED_TRACE(c.moment);
    Clock::freezeAt(at(c.moment));
    EXPECT_EQ(TMainF::func_OrderPurgeCutOff(), c.cutOff);
    // Items outlive the purge, so both tables are emptied to keep the first case's rows out of the
    // second.
    exec(QStringLiteral("delete from t_order"));
    exec(QStringLiteral("delete from t_order_item"));
    // One second before the cut-off, for example 2026-03-08 05:59:59 in the first case. Order 1
    // gets this time and must go, while order 2 sits exactly on the cut-off and must stay, which
    // pins the comparison as strictly earlier.
    const QString before = at(c.cutOff).addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    TOrderSummaryDto first = order(1, 300, "DD", before);
    TOrderItemDto line;
    line.no = 11;
    line.orderNo = 1;
    line.name = QStringLiteral("떡볶이");
    first.items = {line};
    ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch(
        {first, order(2, 300, "DD", QString::fromLatin1(c.cutOff)), order(3, 300, "SO"),
         order(5, 300, "SO", QStringLiteral("2026-03-10 02:00:00"))}));
    // The hour handler is called directly with 3 or 9, so the purge is tested without the clock's
    // own change detection.
    window().VrClock1HoursChanged(Clock::now().time().hour());
    EXPECT_EQ(column(QStringLiteral("select no from t_order order by no")), (QStringList{"2", "3", "5"}));
    // Item 11 belongs to the purged order 1 and is still expected: the purge deletes from t_order
    // only.
    EXPECT_EQ(column(QStringLiteral("select no from t_order_item order by no")), QStringList{"11"});
  }
  EXPECT_EQ(server_.receivedCount("STAFF_REFRESH_REQUEST"), 0u);  // neither is a refresh hour
}

TEST_F(MainClocks, AtThirteenTheClockRefreshesTheSessionAndTheNewTokenIsUsed) {
  open();
  answerRefresh(R"(["M","MC"])");
  // The clock starts one second before the hour, so the later check() sees the hour change from 12
  // to 13 and runs the hourly work.
  Clock::freezeAt(at("2026-03-10 12:59:59"));
  mainF->proc_StartHourMinuteClock();
  Clock::freezeAt(at("2026-03-10 13:00:00"));
  mainF->hourMinuteClock()->check();
  // The answer arrives from a worker, hence the wait. The expected expiry, 19:00, is six hours
  // after the frozen 13:00.
  ASSERT_TRUE(waitUntil([] { return localSetting->jwtExpiredDt == at("2026-03-10 19:00:00"); }));
  EXPECT_EQ(localSetting->token, "NEW-TOKEN");
  EXPECT_EQ(loginStaff->roles, (TArgOfString{"M", "MC"}));
  ASSERT_EQ(server_.receivedCount("STAFF_REFRESH_REQUEST"), 1u);
  EXPECT_EQ(server_.received("STAFF_REFRESH_REQUEST")[0].body().toJson(), "{}");

  // A second refresh shows that the stored token is really sent: its request header must carry
  // NEW-TOKEN, not the token from logIn.
  mainF->proc_InitSessionRefresh();
  ASSERT_TRUE(waitUntil([&] { return server_.receivedCount("STAFF_REFRESH_REQUEST") == 2; }));
  EXPECT_EQ(server_.received("STAFF_REFRESH_REQUEST")[1].header()["token"].asString(), "NEW-TOKEN");
  EXPECT_TRUE(dialog_.shown.isEmpty());
  EXPECT_FALSE(mainF->formClosed());
}

// The answer itself succeeds, but its roles lack M. That alone must bring up one dialog and close
// the window, whatever the expiry is.
TEST_F(MainClocks, ARefreshWithoutTheManagersRoleEndsTheProgram) {
  open();
  answerRefresh(R"(["MC"])");
  mainF->proc_InitSessionRefresh();
  ASSERT_TRUE(waitUntil([&] { return mainF->formClosed(); }));
  ASSERT_EQ(dialog_.shown.size(), 1);
  EXPECT_EQ(dialog_.shown[0].title, "인증실패-권한");
  EXPECT_EQ(dialog_.shown[0].kind, 1);
  EXPECT_EQ(dialog_.shown[0].instruction, "관리자 권한이 없습니다\r종료합니다");
}

// The answers are handed straight to proc_SessionRefreshed, without the server. An expiry equal to
// now still counts as valid, one second earlier does not, and an unknown expiry (a null QDateTime)
// is treated as passed. An answer without code and message gets the default error text.
TEST_F(MainClocks, AFailedRefreshEndsTheProgramOnlyAfterTheExpiry) {
  open();
  const QDateTime now = at("2026-03-10 13:00:00");
  Clock::freezeAt(now);
  struct TFailCase {
    const char* name;
    THeader answer;
    QDateTime expiry;
    const char* shown;  // nullptr: nothing happens
  };
  const TFailCase cases[] = {
      {"refused before the expiry", header("9999", "세션 만료"), now.addSecs(60), nullptr},
      {"refused at the expiry", header("9999", "세션 만료"), now, nullptr},
      {"refused after the expiry", header("9999", "세션 만료"), now.addSecs(-1), "세션 만료\r종료합니다"},
      {"no answer after the expiry", header(""), now.addSecs(-1), "지정되지 않은 오류입니다.\r종료합니다"},
      {"no expiry known", header("0012", "인증 오류"), QDateTime(), "인증 오류\r종료합니다"},
  };
  for (const TFailCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A closing case leaves formClosed() set, so the next one needs a new window and an empty
    // dialog record.
    reopen();
    dialog_.clear();
    localSetting.edit([&](TLocalSettingDto& s) { s.jwtExpiredDt = c.expiry; });
    mainF->proc_SessionRefreshed(c.answer);
    EXPECT_EQ(mainF->formClosed(), c.shown != nullptr);
    // A failed refresh must leave the stored expiry as it was, whether or not the window closes.
    EXPECT_EQ(localSetting->jwtExpiredDt, c.expiry);
    if (!c.shown) {
      EXPECT_TRUE(dialog_.shown.isEmpty());
      continue;
    }
    ASSERT_EQ(dialog_.shown.size(), 1);
    EXPECT_EQ(dialog_.shown[0].title, "인증실패-권한");
    EXPECT_EQ(dialog_.shown[0].instruction, QString::fromUtf8(c.shown));
  }
}

// The same rule as in the table above, this time through the real request: the server's own
// message reaches the dialog, and a refused answer does not replace the token.
TEST_F(MainClocks, ARefusedRefreshFromTheServerAfterTheExpiryClosesTheWindow) {
  open();
  server_.script("STAFF_REFRESH_REQUEST", Answer::fail("9999", "토큰이 만료되었습니다."));
  localSetting.edit([](TLocalSettingDto& s) { s.jwtExpiredDt = Clock::now().addSecs(-60); });
  mainF->proc_InitSessionRefresh();
  ASSERT_TRUE(waitUntil([&] { return mainF->formClosed(); }));
  ASSERT_EQ(dialog_.shown.size(), 1);
  EXPECT_EQ(dialog_.shown[0].instruction, "토큰이 만료되었습니다.\r종료합니다");
  EXPECT_EQ(localSetting->token, "OLD-TOKEN");
}

TEST_F(MainClocks, EveryMinuteTheLowerLevelsRefreshTheirCompanyStrip) {
  open();
  for (const char* kind : {"Q", "B", "A"}) {
    SCOPED_TRACE(kind);
    reopen(kind);
    // From 10:00:10 to 10:01:00 only 50 seconds pass, but the minute changes, and that is what
    // triggers the refresh. The hour stays 10, so no hourly work mixes in.
    Clock::freezeAt(at("2026-03-10 10:00:10"));
    mainF->proc_StartHourMinuteClock();
    Clock::freezeAt(at("2026-03-10 10:01:00"));
    mainF->hourMinuteClock()->check();
    // Kind Q must record nothing; B and A must ask exactly once, for their own company 300.
    EXPECT_EQ(window().strips, QString::fromLatin1(kind) == u"Q" ? QList<int>{} : QList<int>{300});
  }
}

TEST_F(MainClocks, TheStatusBarCountsTheDayOfTheCompanyAndItsLowerCompanies) {
  open("B");
  Clock::freezeAt(at("2026-03-10 12:00:00"));
  addCompanies();
  // For branch 300 the fields show 1, 1 and 1: order 1 is unassigned, order 2 assigned, order 3
  // complete. Order 4 belongs to another branch's company, and the status CR of order 5 falls
  // under none of the fields.
  ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch({order(1, 300, "SO"), order(2, 310, "DA"), order(3, 310, "DD"),
                                                    order(4, 320, "SO"), order(5, 300, "CR")}));
  mainF->proc_SetTodayTotalCount();
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(mainF->edt_unassignCount->text(), "1");
  EXPECT_EQ(mainF->edt_assignCount->text(), "1");
  EXPECT_EQ(mainF->edt_completeCount->text(), "1");

  // With kind A only company 300 counts, so the assigned order 2 of company 310 drops out and the
  // field falls to 0.
  loginStaff.edit([](TStaffDetailDto& s) { s.company.kindCode = QStringLiteral("A"); });
  mainF->proc_SetTodayTotalCount();
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(mainF->edt_assignCount->text(), "0");  // an A company counts its own orders only
}

// The day's counts by a query of their own at the clock: the day from 06:00
// to 06:00 (both ends), the statuses of each field, the given companies.
QStringList freshCounts(const char* companies) {
  const QDateTime now = Clock::now();
  // Before 06:00 the working day is still yesterday's: 2026-03-11 05:59:59 gives 10 March, one
  // second later gives 11 March. As between includes both ends, an order at exactly 06:00:00
  // counts in two days.
  const QDate day = now.time().hour() < 6 ? now.date().addDays(-1) : now.date();
  const QString from = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 06:00:00");
  const QString to = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 06:00:00");
  QStringList counts;
  // The groups follow the order in which the test reads the fields: unassigned, assigned,
  // complete. A status in none of them, such as CR or SR, is not counted.
  for (const char* statuses : {"'SO', 'DT', 'DR', 'CC'", "'DO', 'CO', 'DA', 'DC', 'DB', 'DP'", "'DD'"}) {
    // The company and status lists go into the SQL text because one placeholder cannot bind a
    // whole list; only the two times are bound.
    const auto t = DataUtils::func_DbSelect(
        TDbStatement(QStringLiteral("select count(*) from t_order where request_dt between ? and ? and company_no in "
                                    "(%1) and process_status_code in (%2)")
                         .arg(QLatin1String(companies), QLatin1String(statuses)),
                     {from, to}));
    counts << (t ? t->value(0).asString() : QStringLiteral("<failed>"));
  }
  return counts;
}

TOrderSummaryDto dayOrder(qint32 no, qint32 companyNo, const char* status, const char* requestDt) {
  TOrderSummaryDto o = order(no, companyNo, status);
  o.requestDt = QString::fromLatin1(requestDt);
  return o;
}

// Feeds the dispatcher the JSON text of an order change, so the change takes the path of a push
// and not that of a direct save.
void pushChange(qint32 no, qint32 companyNo, const char* requestDt, const char* status) {
  func_PushDispatcher()->UpdateVCL(
      QStringLiteral(R"({"header":{"serviceCode":"ORDER_CHANGE_CALLBACK","resultCode":"0000"},)"
                     R"("body":{"no":%1,"companyNo":%2,"requestDt":"%3","processStatusCode":"%4"}})")
          .arg(no)
          .arg(companyNo)
          .arg(QLatin1String(requestDt), QLatin1String(status)));
}

// The steps build on one another, so their order matters. After each one the fields are compared
// with freshCounts(), a separate query, which catches a count that was not updated after some kind
// of change.
TEST_F(MainClocks, TheStatusBarCountsStayAFreshCountThroughPushesReloadsAndDays) {
  open();
  PushTargets::proc_SetMainWindow(mainF.get());
  Clock::freezeAt(at("2026-03-10 12:00:00"));
  addCompanies();
  // The times test the edges of the day: orders 1 and 5 lie exactly on its two ends and count, 6
  // is a second too late and 7 a second too early. For company 300 that gives 2 unassigned (1,
  // 10), 2 assigned (2, 5) and 1 complete (3).
  const TOrderSummaries day{
      dayOrder(1, 300, "SO", "2026-03-10 06:00:00"), dayOrder(2, 300, "DA", "2026-03-10 11:00:00"),
      dayOrder(3, 300, "DD", "2026-03-10 12:00:00"), dayOrder(4, 300, "CR", "2026-03-10 12:00:00"),
      dayOrder(5, 300, "DP", "2026-03-11 06:00:00"), dayOrder(6, 300, "SO", "2026-03-11 06:00:01"),
      dayOrder(7, 300, "DT", "2026-03-10 05:59:59"), dayOrder(8, 310, "DC", "2026-03-10 09:00:00"),
      dayOrder(9, 320, "DD", "2026-03-10 09:00:00"), dayOrder(10, 300, "CC", "2026-03-10 23:00:00"),
  };
  struct TStep {
    const char* what;
    std::function<void()> run;
    const char* companies;
  };
  const TStep steps[] = {
      {"the day's orders saved", [&] { ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch(day)); }, "300"},
      {"pushes move orders through statuses, days and companies, and add one",
       [] {
         struct TPush {
           qint32 no, companyNo;
           const char* requestDt;
           const char* status;
         };
         // With these stored, the counts for 300 go from 2 2 1 to 3 1 1: orders 4, 7 and 11 are
         // unassigned, 1 is assigned and 2 complete. Order 5 moves one second past the day, and 10
         // moves to company 310.
         const TPush pushes[] = {
             {1, 300, "2026-03-10 06:00:00", "DA"}, {2, 300, "2026-03-10 11:00:00", "DD"},
             {3, 300, "2026-03-10 12:00:00", "SR"}, {4, 300, "2026-03-10 12:00:00", "SO"},
             {5, 300, "2026-03-11 06:00:01", "DP"}, {7, 300, "2026-03-10 07:00:00", "DT"},
             {10, 310, "2026-03-10 23:00:00", "CC"}, {11, 300, "2026-03-10 13:00:00", "SO"},
         };
         for (const TPush& p : pushes) pushChange(p.no, p.companyNo, p.requestDt, p.status);
       },
       "300"},
      {"a transaction that stores nothing",
       [] {
         // The update runs first and would mark every order DD; the false result then makes the
         // transaction fail, so the counts must stay as they were.
         EXPECT_FALSE(DataUtils::func_InOneTransaction([] {
           return DataUtils::func_DbUpdate(TDbStatement(QStringLiteral("update t_order set process_status_code = 'DD'"))) &&
                  false;
         }));
       },
       "300"},
      {"orders deleted and changed by other writes",
       [] {
         // Plain SQL goes past both OrderService and the pushes, and the fields must still follow:
         // 2 and 11 vanish and 10 returns to company 300, giving 3 1 0.
         exec(QStringLiteral("delete from t_order where no in (2, 11)"));
         exec(QStringLiteral("update t_order set company_no = 300 where no = 10"));
       },
       "300"},
      {"a reload's answer replaces the cache",
       [&] {
         // Only orders 1 to 6 are passed, with their first values, so 7 to 10 must disappear under
         // ReplaceAll. The counts become 1 2 1.
         ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch(day.mid(0, 6), OrderService::TOrderSave::ReplaceAll));
       },
       "300"},
      {"the last hour of the day", [] { Clock::freezeAt(at("2026-03-11 05:59:59")); }, "300"},
      {"the next day", [] { Clock::freezeAt(at("2026-03-11 06:00:00")); }, "300"},
      {"the cache's tables made anew",
       [] {
         ASSERT_TRUE(DataSchemaService::func_DbSchema());
         // The company rows are put back after the tables are remade, because the last step needs
         // 310 to be found under branch 300.
         addCompanies();
       },
       "300"},
      {"the day's orders saved again",
       [&] {
         // The clock goes back to 10 March, since the steps before left it in the next day, where
         // most of these orders would not count.
         Clock::freezeAt(at("2026-03-10 12:00:00"));
         ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch(day));
       },
       "300"},
      {"the cache emptied", [] { ASSERT_TRUE(OrderService::proc_DeleteDbOrderSearch()); }, "300"},
      {"the day's orders saved once more", [&] { ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch(day)); }, "300"},
      {"a branch counts its lower companies",
       [] { loginStaff.edit([](TStaffDetailDto& s) { s.company.kindCode = QStringLiteral("B"); }); }, "300, 310"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    mainF->proc_SetTodayTotalCount();
    ASSERT_TRUE(TestWait::func_Frame());
    const QStringList shown{mainF->edt_unassignCount->text(), mainF->edt_assignCount->text(),
                            mainF->edt_completeCount->text()};
    // Comparing one joined text, such as "2 2 1", shows all three fields together when a step
    // fails.
    EXPECT_EQ(shown.join(u' ').toStdString(), freshCounts(step.companies).join(u' ').toStdString());
  }
  // Two empty results would also be equal, so this makes sure the last comparison was made on real
  // orders.
  EXPECT_NE(freshCounts("300, 310").join(u' ').toStdString(), "0 0 0");
  // The push targets are given no window before TearDown destroys this one, so a later push cannot
  // reach it.
  PushTargets::proc_SetMainWindow(nullptr);
}

TEST_F(MainClocks, TheDepositShowsOnlyForTheDepositRight) {
  open("A", "M");
  QLabel* panel = mainF->statusPanel(2);
  ASSERT_NE(panel, nullptr);
  // A known text is set beforehand, so an untouched panel can be told from one that was cleared or
  // rewritten. Without MC the call must leave it alone; with MC the amount appears with thousands
  // separators.
  panel->setText(QStringLiteral("예치금 5,000"));
  mainF->proc_SetTotalPrice(1234567);
  EXPECT_EQ(panel->text(), "예치금 5,000");
  loginStaff.edit([](TStaffDetailDto& s) { s.roles = {QStringLiteral("M"), QStringLiteral("MC")}; });
  mainF->proc_SetTotalPrice(1234567);
  EXPECT_EQ(panel->text(), "예치금 1,234,567");
}

// The refresh dialog as a manager sees it; saved for a look under Xvfb.
TEST(MainClocksLook, DISABLED_ShotOfTheRefreshDialog) {
  // Because of the DISABLED_ prefix this runs only when disabled tests are asked for, and it then
  // skips itself unless the folder is set.
  const QString folder = qEnvironmentVariable("TARSEL_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "only for a look under Xvfb";
  std::unique_ptr<QMessageBox> box(
      TMessageDialog::func_CreateDialog(QStringLiteral("인증실패-권한"), 1, QStringLiteral("관리자 권한이 없습니다\r종료합니다")));
  // show() returns at once, whereas exec() would block until someone closed the box.
  box->show();
  EXPECT_TRUE(TestShot::proc_Save(*box, folder + QStringLiteral("/refresh_dialog.png")));
}
