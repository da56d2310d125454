// The user's board in the order cache at a frozen clock: which pushed orders
// belong on it, the day's counts at 05:59 and 06:00, the share right over
// another company's orders, the riders of other companies carrying the
// company's orders, and the cancellation confirmation against the stand-in.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <functional>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "services/InitService.h"
#include "services/OrderService.h"

using namespace OrderService;

namespace {

// The text must match the format down to the seconds. Anything else gives an invalid QDateTime
// instead of an error.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }

// Sets the fields the board rules look at. Shop group 0 means an ungrouped shop, and the shop
// number follows from the company, so company 400 gets shop 1400.
TOrderSummaryDto order(qint32 no, qint32 companyNo, const char* status, const char* requestDt, qint32 shopGroupNo = 0,
                       bool shared = false) {
  TOrderSummaryDto o;
  o.no = no;
  o.companyNo = companyNo;
  o.shopNo = 1000 + companyNo;
  o.shopGroupNo = shopGroupNo;
  o.shareYn = shared;
  o.processStatusCode = QString::fromLatin1(status);
  o.completeStatusCode = QStringLiteral("P");
  o.requestDt = QString::fromLatin1(requestDt);
  return o;
}

// The board rules depend on the login, the view flags, cached company and group rows, cached
// orders and the clock. The helpers here set these one by one, and a test must have them in place
// before it asks a rule.
class OrderBoardRulesTest : public ServiceTest::StandInCacheFixture {
 protected:
  void TearDown() override {
    // The clock is shared by the whole process, so a frozen time would carry over into later
    // tests.
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }

  // Staff and company get the same number and kind, so a rule sees the same user whichever of the
  // two it reads.
  static void loginAs(qint32 companyNo, const char* kind) {
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = companyNo;
    staff.company.kindCode = QString::fromLatin1(kind);
    loginStaff.replace(staff);
    TCompanyDetailDto company;
    company.no = companyNo;
    company.kindCode = QString::fromLatin1(kind);
    loginCompany.replace(company);
  }
  // The insert replaces by key, so calling this again for the same company changes its flags
  // halfway through a test. Status 'Y' is fixed in the statement.
  static void company(qint32 no, const char* viewYn, const char* roleYn, const char* shareNos) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, status_code, order_share_view_yn, "
                                     "order_share_role_yn, share_company_nos) values (?, ?, 'Y', ?, ?, ?)"),
                      {no, QStringLiteral("업체%1").arg(no), QString::fromLatin1(viewYn), QString::fromLatin1(roleYn),
                       QString::fromLatin1(shareNos)}));
  }
  // The company number, the word orderGroup and the group number form the key, and the tick goes
  // to value_02. It is a QVariant so that a case can store NULL as well as "", "N", "Y" or "1".
  static void orderGroup(qint32 companyNo, qint32 groupNo, const QVariant& tick) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, value_02) "
                                     "values (?, 'orderGroup', ?, ?, ?)"),
                      {QString::number(companyNo), QString::number(groupNo), QStringLiteral("그룹%1").arg(groupNo), tick}));
  }
  static void save(const TOrderSummaries& orders) { ASSERT_TRUE(proc_SaveDbOrderSearch(orders)); }
};

// The defaults show the own company's orders in the three status groups. Cases fill it by
// position: {true, false, true, false, false} is own orders, unassigned group alone.
struct TView {
  bool own = true;
  bool shared = false;
  bool unAssign = true;
  bool assign = true;
  bool pickup = true;
};

// Writes the five flags together, so none lingers from the case before.
void setView(const TView& v) {
  localSetting.edit([&](TLocalSettingDto& s) {
    s.orderViewCompanyYn = v.own;
    s.orderViewShareCompanyYn = v.shared;
    s.orderViewUnAssignYn = v.unAssign;
    s.orderViewAssignYn = v.assign;
    s.orderViewPickupYn = v.pickup;
  });
}

TView onlyShared() { return {false, true, true, true, true}; }
TView ownAndShared() { return {true, true, true, true, true}; }

// One question to func_CompanyOrderYn. The moment comes last with a default, so just the cases
// about the window's end need to name a time.
struct TMembershipCase {
  const char* name;
  const char* kind = "A";
  TView view;
  std::function<void()> setup;  // groups rows, share list of 300
  qint32 orderNo;
  bool expected;
  // At this noon the window starts at 06:00 on 7 March, so order 11 is the first one in and order
  // 8, a second earlier, is out.
  const char* moment = "2026-03-10 12:00:00";
};

}  // namespace

TEST_F(OrderBoardRulesTest, PushedOrdersBelongOnTheBoardByWindowViewSharesAndGroups) {
  const auto none = [] {};
  // Keeps the bare pointer, which is fine for the string literals passed here. The returned set-up
  // replaces company 300's row, so it has to run after the base rows are in.
  const auto shareList = [](const char* text) { return [text] { company(300, "Y", "N", text); }; };
  // The order numbers refer to the twelve orders saved in the loop. Orders 1 to 3 sit in groups 1,
  // 2 and none, 4 and 5 are 400's shared and unshared ones, 6 and 7 belong to 500 and 600, 8 and
  // 11 lie on either side of the window's start, 9 is delivered, 10 is a customer cancellation and
  // 12 tests the window's end.
  const TMembershipCase cases[] = {
      {"own order", "A", {}, none, 1, true},
      {"delivered orders are in no view group", "A", {}, none, 9, false},
      {"no view group on: no status filter", "A", {true, false, false, false, false}, none, 9, true},
      {"주문 alone leaves out an assigned order", "A", {true, false, true, false, false}, none, 2, false},
      {"주문 alone holds a customer cancellation", "A", {true, false, true, false, false}, none, 10, true},
      {"neither own nor shared still tests the own company", "A", {false, false, true, true, true}, none, 1, true},
      {"neither own nor shared shows no partner", "A", {false, false, true, true, true}, none, 4, false},
      {"shared alone: the mutual partner's shared order", "A", onlyShared(), none, 4, true},
      {"shared alone: not the own order", "A", onlyShared(), none, 1, false},
      {"shared alone: a partner's order with share_yn N", "A", onlyShared(), none, 5, false},
      {"shared alone: a one-sided partner", "A", onlyShared(), none, 6, false},
      {"shared alone: a partner that hides its orders", "A", onlyShared(), none, 7, false},
      {"own and shared: own order", "A", ownAndShared(), none, 1, true},
      {"own and shared: partner's shared order", "A", ownAndShared(), none, 4, true},
      {"before the window", "A", {}, none, 8, false},
      {"first moment of the window", "A", {}, none, 11, true},
      {"at 05:59 tomorrow's orders are past the window", "A", {}, none, 12, false, "2026-03-10 05:59:00"},
      {"at 06:00 tomorrow's orders are in the window", "A", {}, none, 12, true, "2026-03-10 06:00:00"},
      {"group ticked Y", "A", {}, [] { orderGroup(300, 1, "Y"), orderGroup(300, 2, ""); }, 1, true},
      {"group not ticked", "A", {}, [] { orderGroup(300, 1, "Y"), orderGroup(300, 2, ""); }, 2, false},
      {"ungrouped shop with group rows", "A", {}, [] { orderGroup(300, 1, "Y"), orderGroup(300, 2, ""); }, 3, true},
      {"group ticked 1", "A", {}, [] { orderGroup(300, 2, "1"); }, 2, true},
      {"group ticked 1 leaves out another group", "A", {}, [] { orderGroup(300, 2, "1"); }, 1, false},
      {"no group ticked: only ungrouped shops", "A", {}, [] { orderGroup(300, 1, QVariant()), orderGroup(300, 2, "N"); },
       1, false},
      {"no group ticked: ungrouped shop", "A", {}, [] { orderGroup(300, 1, QVariant()); }, 3, true},
      {"another company's groups are no filter", "A", {}, [] { orderGroup(400, 1, "Y"); }, 2, true},
      {"groups with shared on let partners' orders through", "A", ownAndShared(), [] { orderGroup(300, 2, "Y"); }, 4,
       true},
      {"share list empty", "A", onlyShared(), shareList(""), 4, false},
      {"share list []", "A", onlyShared(), shareList("[]"), 4, false},
      {"share list as a JSON array", "A", onlyShared(), shareList("[400,500]"), 4, true},
      {"share list naming 40 is no match for 400", "A", onlyShared(), shareList("40,4000"), 4, false},
      {"upper level: group rows are no filter", "Q", {}, [] { orderGroup(300, 1, "Y"); }, 2, true},
      {"upper level: no share partners", "Q", onlyShared(), none, 4, false},
  };
  for (const TMembershipCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Group and company rows would otherwise leak from one case into the next. Orders need no
    // clearing, since the same twelve numbers are replaced by key.
    exec(TDbStatement(QStringLiteral("delete from t_local_setting")));
    exec(TDbStatement(QStringLiteral("delete from t_company")));
    // Company 300 names all its partners, so the other side decides. 400 names it back and is
    // mutual, 500 names nobody, 600 names it but has its view flag off, and 700 has no row.
    company(300, "Y", "N", "400,500,600,700");
    company(400, "Y", "N", "300");
    company(500, "Y", "N", "");
    company(600, "N", "N", "300");
    save({order(1, 300, "SO", "2026-03-10 10:00:00", 1), order(2, 300, "DA", "2026-03-10 10:00:00", 2),
          order(3, 300, "DP", "2026-03-10 10:00:00", 0), order(4, 400, "SO", "2026-03-10 10:00:00", 9, true),
          order(5, 400, "SO", "2026-03-10 10:00:00", 9, false), order(6, 500, "SO", "2026-03-10 10:00:00", 0, true),
          order(7, 600, "SO", "2026-03-10 10:00:00", 0, true), order(8, 300, "SO", "2026-03-07 05:59:59", 1),
          order(9, 300, "DD", "2026-03-10 10:00:00", 1), order(10, 300, "SR", "2026-03-10 10:00:00", 1),
          order(11, 300, "SO", "2026-03-07 06:00:00", 1), order(12, 300, "SO", "2026-03-10 07:00:00", 1)});
    // Runs after the base rows, because some cases overwrite company 300's row, and before the
    // question is asked.
    c.setup();
    loginAs(300, c.kind);
    setView(c.view);
    // The window is worked out from the clock at the moment of the call, so the time must be
    // frozen by now.
    Clock::freezeAt(at(c.moment));
    EXPECT_EQ(func_CompanyOrderYn(300, c.orderNo), c.expected);
  }
  EXPECT_FALSE(func_CompanyOrderYn(300, 999));
}

TEST_F(OrderBoardRulesTest, AFailedQueryAnswersFalse) {
  loginAs(300, "A");
  setView({});
  save({order(1, 300, "SO", "2026-03-10 10:00:00")});
  Clock::freezeAt(at("2026-03-10 12:00:00"));
  // Shows that the order is on the board first. The false answer after the table is dropped can
  // then come from nothing but the failed query.
  ASSERT_TRUE(func_CompanyOrderYn(300, 1));
  exec(TDbStatement(QStringLiteral("drop table t_order")));
  EXPECT_FALSE(func_CompanyOrderYn(300, 1));
  EXPECT_TRUE(ServiceTest::errorLog().contains("OrderService.func_CompanyOrderYn"));
}

TEST_F(OrderBoardRulesTest, DayCountsFollowTheBusinessDayAndIgnoreCancelledOrders) {
  TOrderSummaries orders;
  // Numbers are the key in the cache, so the counter gives each order its own. A repeated number
  // would replace an earlier order.
  qint32 no = 0;
  const char* yesterday = "2026-03-09 10:00:00";
  for (const char* status : {"SO", "CO", "DO", "DA", "DT", "DR", "CC", "CR", "SR", "CE", "SE", "DC", "PB", "DP", "DD"})
    orders.append(order(++no, 300, status, yesterday));
  orders.append(order(++no, 300, "DB", yesterday));
  orders.append(order(++no, 300, "SO", "2026-03-10 06:00:00"));  // both windows hold their end
  orders.append(order(++no, 300, "DT", "2026-03-10 10:00:00"));
  orders.append(order(++no, 500, "DD", "2026-03-10 10:00:00"));
  orders.append(order(++no, 600, "DA", "2026-03-10 10:00:00"));  // not asked for
  orders.append(order(++no, 300, "DA", "2026-03-11 06:00:01"));  // after tomorrow's start
  save(orders);

  // The further companies are counted together with company 300, which is the first argument of
  // the call.
  struct TCountCase {
    const char* moment;
    TArgOfInteger further;
    qint32 unassign, assign, complete;
  };
  // At 05:59:59 yesterday's sixteen orders and the one at 06:00:00 are in the window. Five go
  // uncounted and the other twelve split into 5, 6 and 1. One second later the 06:00 order and the
  // "DT" one give 2 unassigned, company 500 adds the completed one, and naming 600 as well adds
  // its assigned one. The order at 06:00:01 the next day stays out throughout.
  const TCountCase cases[] = {
      {"2026-03-10 05:59:59", {500}, 5, 6, 1},
      {"2026-03-10 06:00:00", {500}, 2, 0, 1},
      {"2026-03-10 06:00:00", {}, 2, 0, 0},
      {"2026-03-10 06:00:00", {600, 500}, 2, 1, 1},
  };
  for (const TCountCase& c : cases) {
    SCOPED_TRACE(c.moment);
    Clock::freezeAt(at(c.moment));
    // Starting from nines shows that a count of 0 is really written and not just left alone.
    TOrderTodayCounts counts{9, 9, 9};
    proc_GetDbTodayTotalCount(300, c.further, counts);
    EXPECT_EQ(counts.unassignCount, c.unassign);
    EXPECT_EQ(counts.assignCount, c.assign);
    EXPECT_EQ(counts.completeCount, c.complete);
  }
  // A company without orders still gets its counts written: the nines must turn to zero.
  TOrderTodayCounts nothing{9, 9, 9};
  proc_GetDbTodayTotalCount(777, {}, nothing);
  EXPECT_EQ(nothing.unassignCount + nothing.assignCount + nothing.completeCount, 0);
}

TEST_F(OrderBoardRulesTest, ShareRightOverAnotherCompanysOrders) {
  // The second flag is the right that counts, read from the row of the company that owns the
  // orders. Being named in a share list is not enough: 500 names 300 and still grants nothing.
  company(300, "Y", "N", "400");
  company(400, "Y", "Y", "300");
  company(500, "Y", "N", "300");
  struct TRoleCase {
    const char* kind;
    qint32 companyNo;
    bool expected;
  };
  // The upper level passes without a grant, but it too needs a cached row for the company, as the
  // two 999 cases show.
  const TRoleCase cases[] = {
      {"A", 300, true},   // own company, its own right off
      {"A", 400, true},   // granted
      {"A", 500, false},  // not granted
      {"Q", 500, true},   // upper level
      {"A", 999, false},  // no cached company
      {"Q", 999, false},
  };
  for (const TRoleCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.companyNo));
    loginAs(300, c.kind);
    EXPECT_EQ(func_GetOrderShareRoleYn(c.companyNo), c.expected);
  }
  // Moves the login to 999, so the answer for an own company can be seen when its row is absent.
  loginAs(999, "A");
  EXPECT_FALSE(func_GetOrderShareRoleYn(999));  // own company without a row
}

TEST_F(OrderBoardRulesTest, RidersOfOtherCompaniesCarryingTheOrders) {
  // Orders belong to company 300 throughout. Just the carrying rider and the rider's company vary.
  auto carried = [](qint32 no, const char* status, qint32 staffCompanyNo, qint32 staffNo) {
    TOrderSummaryDto o = order(no, 300, status, "2026-03-10 10:00:00");
    o.staffCompanyNo = staffCompanyNo;
    o.staffNo = staffNo;
    return o;
  };
  // Riders 31, 33 and 35 qualify through "DP", "DB" and "DA". Rider 22 belongs to 300 itself, 40
  // has delivered already and 41 sits on an order still in "SO". Rider 35 is saved twice and must
  // be listed once.
  save({carried(1, "DA", 400, 35), carried(2, "DC", 300, 22), carried(3, "DP", 500, 31), carried(4, "DD", 400, 40),
        carried(5, "CO", 400, 35), carried(6, "SO", 400, 41), carried(7, "DB", 500, 33)});
  TArgOfInteger staff{1};
  proc_GetDbOrderAssignShareStaff(300, staff);
  // The comparison includes the order: 35 is saved first but comes last, so the numbers are
  // ascending. The starting 1 is gone, so a found list replaces the old one.
  EXPECT_EQ(staff, TArgOfInteger({31, 33, 35}));
  // Company 400 owns no orders here. With nothing found the argument keeps its former content, so
  // a caller that wants an empty list must pass one in.
  TArgOfInteger untouched{7, 8};
  proc_GetDbOrderAssignShareStaff(400, untouched);
  EXPECT_EQ(untouched, TArgOfInteger({7, 8}));
}

TEST_F(OrderBoardRulesTest, CancellationConfirmationPicksTheLowestQualifyingOrder) {
  // A standing answer, so the test can confirm as often as it likes without scripting a reply for
  // each call.
  server_.answerAlways("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  loginAs(300, "A");
  company(300, "Y", "N", "400");
  company(400, "Y", "N", "300");
  company(500, "Y", "Y", "300");
  Clock::freezeAt(at("2026-03-10 12:00:00"));
  // At noon order 11 is one hour and one second old, and order 12 is one second short of an hour.
  // Own orders 13 and 14 qualify at two minutes and one minute, so the age limit applies just to
  // other companies' orders.
  save({order(11, 400, "CR", "2026-03-10 10:59:59"),  // old, no right
        order(12, 500, "CR", "2026-03-10 11:00:01"),  // right, placed 59 minutes ago
        order(13, 300, "SR", "2026-03-10 11:58:00"), order(14, 300, "CR", "2026-03-10 11:59:00"),
        order(15, 300, "SO", "2026-03-10 11:00:00")});
  // Reads the packets anew at each call, and they add up over the test. The sizes checked below
  // are therefore running totals.
  const auto sent = [&] {
    const auto packets = server_.received("ORDER_CHANGE_REQUEST");
    std::vector<std::string> bodies;
    for (const auto& p : packets) bodies.push_back(p.body().toJson());
    return bodies;
  };

  // Zero asks the routine to choose. Order 11 has the lowest number, but 400 has not granted the
  // right yet, so 13 is taken.
  proc_GetRestOrderCancel(0);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0], R"({"no":13,"processStatusCode":"SE"})");

  // With the right granted, order 11 qualifies by age and beats 13 by number. The negative
  // argument also means "choose".
  company(400, "Y", "Y", "300");
  proc_GetRestOrderCancel(-1);
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[1], R"({"no":11,"processStatusCode":"CE"})");

  // A positive number names the order itself: 14 goes out although 13, lower and still cancelled
  // in the cache, would win a free choice.
  proc_GetRestOrderCancel(14);
  proc_GetRestOrderCancel(15);   // not cancelled: nothing
  proc_GetRestOrderCancel(999);  // not cached: nothing
  // Three calls raised the total by one, so 15 and 999 sent nothing.
  ASSERT_EQ(sent().size(), 3u);
  EXPECT_EQ(sent()[2], R"({"no":14,"processStatusCode":"CE"})");

  // Leaves order 12 alone in the cache, whose company grants the right but whose age is just under
  // the hour.
  exec(TDbStatement(QStringLiteral("delete from t_order where company_no = 300 or no = 11")));
  proc_GetRestOrderCancel(0);  // only 500's order, too recent
  EXPECT_EQ(sent().size(), 3u);
}

namespace {

// The demo agency as the manager of company 200 (kind "B"), its start-up
// load and board search in the cache.
class OrderBoardDemoRulesTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
    // Edited after the login, so these values override whatever staff record the login left
    // behind.
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 12;
      s.company.no = 200;
      s.company.kindCode = QStringLiteral("B");
    });
  }
  // Initialised with the fixture object, before SetUp runs, so it is ready to be installed there.
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

}  // namespace

TEST_F(OrderBoardDemoRulesTest, PartnersSharedOrdersAreOnTheBoardAndAOneWayShareIsNot) {
  // Runs before the board questions because this test inserts no company rows of its own, and the
  // share rules read them from the cache.
  InitService::proc_GetRestInitSetInfo();
  TOrderSearchRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
  // The digits and colons of the format are copied as they are, so both ends fall on 06:00:00,
  // three days back and one day ahead.
  request.body.searchFromDt = Clock::now().addDays(-3).toString(QStringLiteral("yyyy-MM-dd 06:00:00"));
  request.body.searchToDt = Clock::now().addDays(1).toString(QStringLiteral("yyyy-MM-dd 06:00:00"));
  request.body.completeStatusCodes = {QStringLiteral("P")};
  TOrderSearchResponse response;
  // Looks at response by reference, so the same check serves the second search after the first
  // answer is replaced.
  const auto listed = [&](qint32 no) {
    return std::any_of(response.body.list.begin(), response.body.list.end(),
                       [no](const TOrderSummaryDto& o) { return o.no == no; });
  };
  proc_GetRestOrderSearch(request, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  EXPECT_FALSE(listed(500021)) << "a partner's orders come only when the shared ones are asked for";
  request.body.shareYn = QStringLiteral("Y");
  // Clears the first answer, so that order 500021 can come from nowhere but the second search.
  response = TOrderSearchResponse();
  proc_GetRestOrderSearch(request, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  EXPECT_TRUE(listed(500021));
  // The replacing form makes the cache hold this answer in place of any orders stored earlier.
  ASSERT_TRUE(proc_SaveDbOrderSearch(response.body.list, TOrderSave::ReplaceAll));
  // The default view would hide partners' orders, and the share rules below could not be seen.
  setView(ownAndShared());

  EXPECT_TRUE(func_CompanyOrderYn(200, 500021));   // 400's shared order
  EXPECT_TRUE(func_CompanyOrderYn(200, 500022));   // 400's shared, cancelled by its shop
  EXPECT_TRUE(func_CompanyOrderYn(200, 500023));   // own
  EXPECT_FALSE(func_CompanyOrderYn(200, 500002));  // 300 shares with 200 one way only
  EXPECT_TRUE(func_GetOrderShareRoleYn(400));
  EXPECT_FALSE(func_GetOrderShareRoleYn(300));

  // 400 grants its orders and its cancelled one is over an hour old; it is
  // numbered below the own customer cancellation.
  proc_GetRestOrderCancel(0);
  const auto sent = server_.received("ORDER_CHANGE_REQUEST");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body().toJson(), R"({"no":500022,"processStatusCode":"CE"})");
}
