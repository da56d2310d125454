// The board's server reload against the stand-in: the request's keys in
// their order by kind and hour, a refused answer that keeps every row, and
// the reload the push link asks for.
#include <QPushButton>
#include <QTest>

#include "ui/OrderBoardFixture.h"
#include "widgets/AlertWindow.h"

using namespace BoardTest;

namespace {

// Drives server reloads against scripted answers and then looks at the rows shown, the t_order
// cache and the error alert. An answer has to be scripted before the reload that consumes it. The
// reload is asynchronous, so the tests wait for the search button to be enabled again before they
// check anything. A readable answer with orders replaces cache and rows as a whole; a refused or
// unreadable one leaves both as they were and raises an alert.
class OrderBoardReloadTest : public OrderBoardFixture {
 protected:
  // Runs the reload and waits until its answer is applied.
  bool reload(TMainOrderListF& b) {
    // The button must already be disabled when this call returns, or the wait would end at once
    // with the old rows still in place. The result is false when 15 seconds pass without the
    // button coming back, so callers assert on it.
    b.proc_GetOrderSearch();
    return QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000);
  }
};

}  // namespace

TEST_F(OrderBoardReloadTest, SearchRequestKeysByKindAndHour) {
  // Bodies are compared as whole strings, so the order of the keys counts. The day turns at 06:00:
  // at 05:59 on the 10th a plain search still starts on the 8th, from 06:00 on the 9th. Logistics
  // goes back one day more and asks for 10000 orders instead of 2000. The end stays at 06:00 on
  // the 11th in all seven cases. Kind Q sends its quarter in place of the complete codes and the
  // share flag.
  const struct {
    const char* kind;
    bool logistics;
    const char* now;
    const char* body;
  } cases[] = {
      {"B", false, "2026-03-10 05:59:00",
       R"({"page":0,"size":2000,"order":"no","direction":"DESC","searchFromDt":"2026-03-08 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","completeStatusCodes":["P"],"shareYn":true})"},
      {"B", false, "2026-03-10 06:00:00",
       R"({"page":0,"size":2000,"order":"no","direction":"DESC","searchFromDt":"2026-03-09 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","completeStatusCodes":["P"],"shareYn":true})"},
      {"B", true, "2026-03-10 05:59:00",
       R"({"page":0,"size":10000,"order":"no","direction":"DESC","searchFromDt":"2026-03-07 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","completeStatusCodes":["P"],"shareYn":true})"},
      {"B", true, "2026-03-10 06:00:00",
       R"({"page":0,"size":10000,"order":"no","direction":"DESC","searchFromDt":"2026-03-08 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","completeStatusCodes":["P"],"shareYn":true})"},
      {"Q", false, "2026-03-10 05:59:00",
       R"({"page":0,"size":2000,"order":"no","direction":"DESC","searchFromDt":"2026-03-08 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","quarterNo":100})"},
      {"Q", false, "2026-03-10 06:00:00",
       R"({"page":0,"size":2000,"order":"no","direction":"DESC","searchFromDt":"2026-03-09 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","quarterNo":100})"},
      {"q", false, "2026-03-10 06:00:00",  // only exactly "Q" asks for the quarter
       R"({"page":0,"size":2000,"order":"no","direction":"DESC","searchFromDt":"2026-03-09 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","completeStatusCodes":["P"],"shareYn":true})"},
  };
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.logistics ? " logistics " : " ") + c.now);
    Clock::freezeAt(at(c.now));
    // The q case logs in with company 100 just like Q, so the letter case of the kind alone
    // accounts for its different body.
    loginAs(QString::fromLatin1(c.kind).toUpper() == u"Q" ? 100 : 200, c.kind,
            c.logistics ? QStringList{QStringLiteral("LOGISTICS")} : QStringList{});
    server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok());
    // Built anew after clock and login have changed, so the request comes from a board of this
    // case's session.
    board_.reset();
    ASSERT_TRUE(reload(board()));
    EXPECT_EQ(sentBody("ORDER_SEARCH_REQUEST", sent++), c.body);
  }
}

TEST_F(OrderBoardReloadTest, ARefusedReloadKeepsEveryRowAndAlerts) {
  save({order(1, 300, "SO", "2026-03-10 11:00:00"), order(2, 300, "DA", "2026-03-10 11:00:00")});
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  server_.script("ORDER_SEARCH_REQUEST", standin::Answer::fail("9999", "잠시 후 다시 시도하세요."));
  ASSERT_TRUE(reload(b));
  EXPECT_EQ(shown(), QList<int>({1, 2}));
  // The cache is checked as well as the board: if t_order were emptied before the answer is known
  // to be good, the rows on screen could still look right until the next local listing.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_order order by no"))), QStringList({"1", "2"}));
  ASSERT_FALSE(b.errAlert->messages().isEmpty());
  EXPECT_TRUE(b.errAlert->messages().last().contains(QStringLiteral("[다시읽음]")));
  // A refusal shows the server's own text, while an accepted but unreadable answer gets a fixed
  // one.
  EXPECT_TRUE(b.errAlert->messages().last().contains(QStringLiteral("잠시 후 다시 시도하세요.")));
}

TEST_F(OrderBoardReloadTest, AnAcceptedAnswerThatCannotBeReadKeepsEveryRowAndAlerts) {
  // These all arrive as successful answers, so the success code alone must not be taken as
  // permission to replace the cache. The answer with numbers 7 and 0 shows that a list is taken
  // whole or not at all: order 7 is readable but must not get in beside an order without a number.
  const struct {
    const char* what;
    standin::Body body;
  } cases[] = {
      {"list is a text", standin::Body::object(R"({"total":1,"pages":1,"list":"7"})")},
      {"list is an object", standin::Body::object(R"({"total":1,"pages":1,"list":{"no":7}})")},
      {"list of numbers", standin::Body::object(R"({"total":2,"pages":1,"list":[7,8]})")},
      {"list of objects without their order's number", standin::Body::object(R"({"total":2,"pages":1,"list":[{},{}]})")},
      {"one order without its number", standin::Body::object(R"({"total":2,"pages":1,"list":[{"no":7},{"no":0}]})")},
      {"null body", standin::Body::null()},
      {"text body", standin::Body::text("orders")},
  };
  save({order(1, 300, "SO", "2026-03-10 11:00:00"), order(2, 300, "DA", "2026-03-10 11:00:00")});
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  int counts = 0;
  // This callback belongs to an applied reload. It must not have run once after all 14 passes,
  // seven bodies by two ways of starting the reload.
  b.onTodayTotalCount = [&] { ++counts; };
  for (const auto& c : cases) {
    for (bool afterReconnect : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (afterReconnect ? ", the reload after a reconnect" : ", 다시읽음"));
      // Messages pile up over the passes, and the check for exactly one alert needs an empty list
      // to start from.
      b.errAlert->clearMessages();
      server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok(c.body));
      if (afterReconnect) {
        // This way in goes through the registered board, as the push link does; the other branch
        // goes through the button. Both must treat a bad answer alike.
        ASSERT_EQ(func_OrderBoardReload(), &b);
        func_OrderBoardReload()->proc_GetOrderSearch();
        ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000));
      } else {
        b.btn_order_search->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000));
      }
      EXPECT_EQ(shown(), QList<int>({1, 2}));
      EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_order order by no"))), QStringList({"1", "2"}));
      ASSERT_EQ(b.errAlert->messages().size(), 1);
      EXPECT_TRUE(b.errAlert->messages().last().contains(QStringLiteral("[다시읽음]")));
      EXPECT_TRUE(b.errAlert->messages().last().contains(QStringLiteral("지정되지 않은 오류입니다.")));
    }
  }
  EXPECT_EQ(counts, 0);
}

TEST_F(OrderBoardReloadTest, AnAcceptedReloadReplacesTheCacheAndTheBoard) {
  save({order(1, 300, "SO", "2026-03-10 11:00:00")});
  TMainOrderListF& b = board();
  int counts = 0;
  b.onTodayTotalCount = [&] { ++counts; };
  b.proc_GetDbOrderSearch(0);
  // Order 1 is missing from this answer and has to vanish from cache and board: a reload replaces
  // what was there and does not merge into it.
  const standin::Body body = standin::Body::object(
      R"({"total":1,"pages":1,"list":[{"no":7,"companyNo":300,"requestDt":"2026-03-10 11:30:00",)"
      R"("processStatusCode":"SO","completeStatusCode":"P"}]})");
  server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok(body));
  ASSERT_TRUE(reload(b));
  EXPECT_EQ(shown(), QList<int>({7}));
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_order"))), QStringList({"7"}));
  // The callback was set before the local listing, so a count of 1 also shows that
  // proc_GetDbOrderSearch(0) does not run it.
  EXPECT_EQ(counts, 1);
}

// The rows are read back a slice at a time: an answer of more than two
// slices shows whole, in the cache's order by number.
TEST_F(OrderBoardReloadTest, AnAnswerOfSeveralSlicesShowsEveryOrderInNumberOrder) {
  // The answer's text repeats this number as its total, so the two have to change together.
  constexpr int count = 4500;
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  std::string list;
  QList<int> expected;
  for (int no = count; no >= 1; --no) {  // newest first, as the server sends them
    if (!list.empty()) list += ',';
    list += R"({"no":)" + std::to_string(no) +
            R"(,"companyNo":300,"requestDt":"2026-03-10 11:30:00","processStatusCode":"SO","completeStatusCode":"P"})";
  }
  // The answer runs from 4500 down to 1 and the expectation from 1 up, so rows laid out in order
  // of arrival would fail.
  for (int no = 1; no <= count; ++no) expected << no;
  server_.script("ORDER_SEARCH_REQUEST",
                 standin::Answer::ok(standin::Body::object(R"({"total":4500,"pages":1,"list":[)" + list + "]}")));
  ASSERT_TRUE(reload(b));
  EXPECT_EQ(shown(), expected);
}

TEST_F(OrderBoardReloadTest, TheLinkReloadsTheRegisteredBoardOnce) {
  TMainOrderListF& b = board();
  // A board is registered by the time board() returns it, and its destruction clears the
  // registration. After that the lookup gives null, which callers have to allow for.
  ASSERT_EQ(func_OrderBoardReload(), &b);
  server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok());
  func_OrderBoardReload()->proc_GetOrderSearch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000));
  EXPECT_EQ(server_.received("ORDER_SEARCH_REQUEST").size(), 1u);
  board_.reset();
  EXPECT_EQ(func_OrderBoardReload(), nullptr);
}

// The reload's rows are laid out on its worker and swapped in whole: the
// manager's current order stays current, a ticked box of an order still
// listed stays ticked, and the rows come in the automatic sort's order.
TEST_F(OrderBoardReloadTest, AReloadKeepsTheCurrentOrderTheTicksAndTheSort) {
  loginAs(300, "A", {QStringLiteral("LOGISTICS")});
  TOrderSummaries before;
  for (const int no : {1, 2, 3}) {
    TOrderSummaryDto o = order(no, 300, "SO", "2026-03-10 11:00:00");
    o.partnerCode = QStringLiteral("LOGISTICS");
    // The delays 12:01, 12:02 and 12:03 give the descending sort a definite result, 3, 2, 1, which
    // differs from the order by number.
    o.pickupDelayDt = QStringLiteral("2026-03-10 12:0%1:00").arg(no);
    before << o;
  }
  save(before);
  // No order is numbered 0, so the board is shown and listed without a row being chosen by the
  // helper. It has to be on screen because the steps below click on its cells.
  TMainOrderListF& b = shownBoardOn(0);
  ColumnGrid& g = *b.cg_orderList;
  const TOrderSummaryCols& c = b.orderCols();
  b.cb_orderAutoSortYn->click();
  b.cb_orderDescSortYn->click();
  ASSERT_EQ(shown(), (QList<int>{3, 2, 1}));
  ASSERT_GE(c.checkbox, 0);
  // Order 1 is ticked first and order 2 clicked last, so the later click decides which row is
  // current.
  GridTest::tickBox(g, c.checkbox, g.findRow(c.no, QStringLiteral("1")), true);
  GridTest::clickCell(g, c.viewStatusCode, g.findRow(c.no, QStringLiteral("2")));
  ASSERT_EQ(g.cells(c.no, g.currentRow()), "2");

  // The answer: order 3 gone, 4 new and latest, 1 moved before 2.
  const standin::Body body = standin::Body::object(
      R"({"total":3,"pages":1,"list":[)"
      R"({"no":1,"companyNo":300,"requestDt":"2026-03-10 11:00:00","pickupDelayDt":"2026-03-10 12:30:00",)"
      R"("processStatusCode":"SO","completeStatusCode":"P","partnerCode":"LOGISTICS"},)"
      R"({"no":2,"companyNo":300,"requestDt":"2026-03-10 11:00:00","pickupDelayDt":"2026-03-10 12:20:00",)"
      R"("processStatusCode":"SO","completeStatusCode":"P","partnerCode":"LOGISTICS"},)"
      R"({"no":4,"companyNo":300,"requestDt":"2026-03-10 11:00:00","pickupDelayDt":"2026-03-10 12:40:00",)"
      R"("processStatusCode":"SO","completeStatusCode":"P","partnerCode":"LOGISTICS"}]})");
  server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok(body));
  QTest::mouseClick(b.btn_order_search, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000));

  // Sorted by the new delays 12:40, 12:30 and 12:20. Order 2 moves from the second row to the
  // third and order 1 from the third to the second, so remembering row positions instead of order
  // numbers would put both the current row and the tick on the wrong order.
  EXPECT_EQ(shown(), (QList<int>{4, 1, 2}));
  EXPECT_EQ(g.cells(c.no, g.currentRow()), "2");
  EXPECT_TRUE(g.checkBoxState(c.checkbox, g.findRow(c.no, QStringLiteral("1"))));
  EXPECT_FALSE(g.checkBoxState(c.checkbox, g.findRow(c.no, QStringLiteral("4"))));
  // Only the tick is carried over to the new row; the delay has to be the one from the answer, not
  // the old 12:01.
  EXPECT_EQ(cell(1, &TOrderSummaryCols::pickupDelayDt), "2026-03-10 12:30:00");
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_order order by no"))), QStringList({"1", "2", "4"}));
}
