// The party tabs' searches and row clicks against the stand-in: each chain's
// two requests in order with their exact bodies, refusals and a dead server
// shown, and answers of a superseded action or a closed window dropped.
#include <gtest/gtest.h>

#include <QPointer>

#include <atomic>
#include <chrono>
#include <future>

#include "support/Clicking.h"
#include "core/ResultMessages.h"
#include "services/TotalService.h"
#include "support/EventWait.h"
#include "support/MainThreadSendCheck.h"
#include "ui/TotalTestSupport.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

using namespace TotalTest;
using standin::Answer;
using standin::Body;
using standin::ReceivedPacket;

namespace {

// Works the company, rider and shop pages of one statistics window through button clicks and
// row-click handlers, then checks the requests that reached the test server and what the grids and
// alerts show. The fixture installs a one-row answer for each party and an empty deposit list
// before it opens the window; a test replaces an answer where it needs a refusal or a delay. An
// action asks for the party's figures first and for deposit totals second, so the deposit request
// is the sign that the first half succeeded.
constexpr char companyCode[] = "TOTAL_COMPANY_PARTNER_LIST_REQUEST";
constexpr char staffCode[] = "TOTAL_STAFF_LIST_REQUEST";
constexpr char shopCode[] = "TOTAL_SHOP_LIST_REQUEST";
constexpr char depositCode[] = "TOTAL_DEPOSIT_LIST_REQUEST";

// Dates of the frozen clock (2024-03-10 12:00): now - 48 h to now - 24 h.
constexpr char period[] = R"("searchFromDate":"2024-03-08","searchToDate":"2024-03-09")";

// Wraps comma-separated JSON objects as the list of a successful answer. An empty string gives a
// success with no rows, which is not the same as a refusal.
Answer list(const std::string& items) { return Answer::ok(Body::object(R"({"list":[)" + items + "]}")); }

class TotalPartySearchTest : public TotalFixture {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    partyLayouts();
    server_.handle(companyCode, [](const ReceivedPacket&) {
      return list(R"({"date":"","companyNo":300,"partnerCode":"TARSEL","companyName":"역삼지점","completeInnerCount":2,"completeCount":2})");
    });
    server_.handle(staffCode, [](const ReceivedPacket&) {
      return list(R"({"date":"2024-03-08","staffNo":21,"companyNo":300,"staffName":"김배달","completeInnerCount":1})");
    });
    server_.handle(shopCode, [](const ReceivedPacket&) {
      return list(R"({"date":"2024-03-08","shopNo":1001,"companyNo":300,"shopName":"역삼분식","completeInnerCount":1})");
    });
    server_.handle(depositCode, [](const ReceivedPacket&) { return list(""); });
    w = &open();
  }

  // What the last step started has run: a request it sent is answered.
  void settle() { EXPECT_TRUE(TestWait::func_Idle()); }

  // Codes of all services in the order the server received them, so one comparison checks the
  // order of a chain and also shows up any extra request.
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (const auto& p : server_.receivedAll()) out.push_back(p.serviceCode);
    return out;
  }

  // Set in SetUp to the window that open() returns. The window is destroyed when it closes, so a
  // test that closes it must not use this pointer afterwards.
  TTotalF* w = nullptr;
};

// The cases share one window and build on each other: a row click reads the row loaded by the
// search before it, so it cannot be moved ahead of that search. A search sends sumYn true; a row
// click sends false with the row's number, so rider row 1 gives staffNo 21. For a company, the
// deposit request carries the number as tranCompanyNo instead of companyNo.
TEST_F(TotalPartySearchTest, EachActionSendsItsFiguresThenItsDepositTotals) {
  struct Case {
    const char* name;
    std::function<void(TTotalF&)> act;
    const char* code;
    std::string figures;
    std::string deposits;
  } cases[] = {
      {"company search, blank combo", [](TTotalF& f) { proc_Click(f.btn_totalCompanySearch); }, companyCode,
       std::string("{") + period + R"(,"sumYn":true})", std::string("{") + period + R"(,"sumYn":true})"},
      {"company search, company 300",
       [](TTotalF& f) {
         f.ccbb_companyCompanies->setTag(300);
         proc_Click(f.btn_totalCompanySearch);
       },
       companyCode, std::string("{") + period + R"(,"sumYn":true,"companyNo":300})",
       std::string("{") + period + R"(,"sumYn":true,"tranCompanyNo":300})"},
      {"company row click", [](TTotalF& f) { f.cg_totalCompanyClickCell(1, 3); }, companyCode,
       std::string("{") + period + R"(,"sumYn":false,"companyNo":300})",
       std::string("{") + period + R"(,"sumYn":false,"tranCompanyNo":300})"},
      {"rider search", [](TTotalF& f) { proc_Click(f.btn_totaStaffSearch); }, staffCode,
       std::string("{") + period + R"(,"sumYn":true})", std::string("{") + period + R"(,"sumYn":true})"},
      {"rider row click", [](TTotalF& f) { f.cg_totalStaffClickCell(1, 0); }, staffCode,
       std::string("{") + period + R"(,"sumYn":false,"staffNo":21})",
       std::string("{") + period + R"(,"sumYn":false,"staffNo":21})"},
      {"shop search", [](TTotalF& f) { proc_Click(f.btn_totaShopSearch); }, shopCode,
       std::string("{") + period + R"(,"sumYn":true})", std::string("{") + period + R"(,"sumYn":true})"},
      {"shop row click", [](TTotalF& f) { f.cg_totalShopClickCell(1, 0); }, shopCode,
       std::string("{") + period + R"(,"sumYn":false,"shopNo":1001})",
       std::string("{") + period + R"(,"sumYn":false,"shopNo":1001})"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case counts from zero, so the one deposit request waited for below belongs to this
    // action and not to the one before.
    server_.clearReceived();
    k.act(*w);
    ASSERT_TRUE(TestWait::func_Until([&] { return server_.received(depositCode).size() == 1; }));
    EXPECT_EQ(codes(), (std::vector<std::string>{k.code, depositCode}));
    EXPECT_EQ(sentBody(k.code), k.figures);
    EXPECT_EQ(sentBody(depositCode), k.deposits);
    // The wait above ends when the deposit request is received, which may be before its answer is
    // handled. Draining here keeps the next case from superseding it.
    settle();
  }
  EXPECT_EQ(w->cg_totalStaffDays->tag(), 21);
  EXPECT_EQ(w->cg_totalCompanyDays->cells(w->totalCompanyDaysCols.companyNo, 1), "300");
  // A click reading 0 (header, totals row) sends nothing and clears nothing.
  server_.clearReceived();
  w->cg_totalStaffClickCell(0, 0);
  w->cg_totalStaffClickCell(w->cg_totalStaff->rowCount() - 1, 0);
  w->cg_totalCompanyClickCell(w->cg_totalCompany->rowCount() - 1, 0);
  settle();
  EXPECT_TRUE(server_.receivedAll().empty());
  EXPECT_EQ(w->cg_totalStaffDays->cells(w->totalStaffDaysCols.staffNo, 1), "21");
  // A rider search sets the per-day rider back to 0.
  proc_Click(w->btn_totaStaffSearch);
  EXPECT_EQ(w->cg_totalStaffDays->tag(), 0);
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.received(depositCode).size() == 1; }));
}

TEST_F(TotalPartySearchTest, AnEmptyListStillAsksForTheDepositTotals) {
  server_.script(shopCode, list(""));
  proc_Click(w->btn_totaShopSearch);
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.received(depositCode).size() == 1; }));
  settle();
  // Row 0 is the header and the last row holds the totals, so 3 rows mean that one blank data row
  // is kept even with nothing to list.
  EXPECT_EQ(w->cg_totalShop->rowCount(), 3);
  EXPECT_EQ(w->cg_totalShop->cells(w->totalShopCols.shopName, 2), "");
}

TEST_F(TotalPartySearchTest, ARefusalEndsTheChainAndShowsTheServersMessage) {
  proc_Click(w->btn_totaStaffSearch);
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.received(depositCode).size() == 1; }));
  settle();
  ASSERT_EQ(w->cg_totalStaff->rowCount(), 3);
  server_.clearReceived();
  server_.script(staffCode, Answer::fail("1001", "조회 권한이 없습니다."));
  proc_Click(w->btn_totaStaffSearch);
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  settle();
  EXPECT_EQ(w->errAlert->messages().value(0), func_AlertHtml(QStringLiteral("직원별 통계"), QStringLiteral("조회 권한이 없습니다.")));
  EXPECT_TRUE(server_.received(depositCode).empty());
  // The first search filled this row with rider 21, so a blank cell shows that old figures do not
  // outlive a refused search.
  EXPECT_EQ(w->cg_totalStaff->cells(w->totalStaffCols.staffNo, 1), "");

  // A refused deposit request is shown too, under the tab's caption.
  w->errAlert->clearMessages();
  server_.script(depositCode, Answer::fail("1002", "예치금 조회 실패"));
  proc_Click(w->btn_totalCompanySearch);
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_EQ(w->errAlert->messages().value(0), func_AlertHtml(QStringLiteral("업체 통계"), QStringLiteral("예치금 조회 실패")));
  EXPECT_EQ(w->cg_totalCompany->cells(w->totalCompanyCols.companyNo, 1), "300");  // the figures stay
}

TEST_F(TotalPartySearchTest, WithTheServerStoppedTheManagerSeesNoAnswer) {
  server_.stop();
  TTotalShopPacketDto dead;
  {
    const TMainThreadSendAllowed setUp;
    // Makes the same kind of request directly against the stopped server, only to get the header
    // that such a failure yields; the expected alert is built from it below. The guard lives just
    // for this block, so its allowance ends before the click.
    TotalService::proc_GetRestTotalShop({}, dead);
  }
  proc_Click(w->btn_totaShopSearch);
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  settle();
  EXPECT_EQ(w->errAlert->messages().size(), 1);
  EXPECT_EQ(w->errAlert->messages().value(0), func_AlertHtml(QStringLiteral("매장별 통계"), func_ResultText(dead.header)));
  EXPECT_EQ(w->cg_totalShop->rowCount(), 3);
}

// The first company answer held until released.
struct THeldAnswer {
  // Must stay declared before released, which is initialized from it: members are built in
  // declaration order.
  std::promise<void> release;
  std::shared_future<void> released{release.get_future().share()};
  std::atomic<int> calls{0};
};

TEST_F(TotalPartySearchTest, AnAnswerOfASupersededSearchIsDropped) {
  // The handler holds its own share, because it stays installed in the server after this local
  // variable is gone.
  auto held = std::make_shared<THeldAnswer>();
  server_.handle(companyCode, [held](const ReceivedPacket&) {
    if (held->calls++ == 0) {
      // The wait is bounded, so a test that stops early at an ASSERT does not leave the handler
      // blocked for good.
      held->released.wait_for(std::chrono::seconds(10));
      return list(R"({"companyNo":300,"partnerCode":"OLD","companyName":"역삼지점","completeInnerCount":50})");
    }
    return list(R"({"companyNo":200,"partnerCode":"NEW","companyName":"강남지사","completeInnerCount":2})");
  });
  proc_Click(w->btn_totalCompanySearch);
  ASSERT_TRUE(TestWait::func_Until([&] { return held->calls == 1; }));
  w->btn_totalCompanySearchClick();  // a second search while the first is out
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.received(depositCode).size() == 1; }));
  held->release.set_value();
  settle();
  settle();
  EXPECT_EQ(server_.received(depositCode).size(), 1u);
  const ColumnGrid* g = w->cg_totalCompany;
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->cells(w->totalCompanyCols.companyNo, 1), "200");
  // The totals row reads 2 from the new answer alone. 50 would mean that the old answer replaced
  // it, 52 that both were added up.
  EXPECT_EQ(g->cells(w->totalCompanyCols.completeInnerCount, g->rowCount() - 1), "2");
}

TEST_F(TotalPartySearchTest, AnAnswerArrivingAfterTheWindowClosedDoesNothing) {
  auto held = std::make_shared<THeldAnswer>();
  server_.handle(staffCode, [held](const ReceivedPacket&) {
    ++held->calls;
    held->released.wait_for(std::chrono::seconds(10));
    return list(R"({"staffNo":21,"staffName":"김배달"})");
  });
  proc_Click(w->btn_totaStaffSearch);
  ASSERT_TRUE(TestWait::func_Until([&] { return held->calls == 1; }));
  // A QPointer turns null when its object is destroyed, so the wait below proves that the window
  // is gone, not just hidden, before the answer is released.
  QPointer<TTotalF> window = w;
  w->close();
  ASSERT_TRUE(TestWait::func_Until([&] { return window.isNull(); }));
  held->release.set_value();
  settle();
  settle();
  EXPECT_TRUE(server_.received(depositCode).empty());
}

}  // namespace
