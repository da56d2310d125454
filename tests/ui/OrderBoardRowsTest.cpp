// The cells of an order row and the pushes that refresh one row.
#include "support/FrameWait.h"
#include "localdb/LocalSetting.h"
#include "ui/OrderBoardFixture.h"
#include "ui/orderdesk/OrderRowWriter.h"

using namespace BoardTest;
using C = TOrderSummaryCols;

namespace {

// Checks what cached orders turn into as cell texts, with the clock frozen at 12:00 on 2026-03-10
// unless a test moves it. proc_GetDbOrderSearch(0) fills the whole board, while a call with an
// order number adds, rewrites or removes that one row. The push test waits for a frame after such
// a call before it reads cells. Minute texts depend on the clock and are renewed by the timer's
// pass as time moves on.
class OrderBoardRowsTest : public OrderBoardFixture {};

}  // namespace

TEST_F(OrderBoardRowsTest, CellTextsOfAnOrderRow) {
  TOrderSummaryDto a = order(1, 300, "SO", "2026-03-10 11:40:00");
  // The distance is divided by 1000 and shown with three decimals: 1850 gives 1.850 and 1234567
  // gives 1,234.567.
  a.distance = 1850;
  a.deliveryFee = 4000;
  a.amount = 24000.5;
  a.pickupLng = 127.0338;
  a.shareYn = true;
  // A rider is filled in although the status is SO. The row has to hide it: number 0, and no phone
  // number, name or assignment time.
  a.staffNo = 21;
  a.staffName = QStringLiteral("김배달");
  a.staffCellNo = QStringLiteral("01022220021");
  a.assignExpiredDt = QStringLiteral("2026-03-10 12:05:00");
  // The view text drops the first two words of the address and puts the street form in brackets
  // between lot number and detail. The delivery address below has no street form and gets no
  // brackets.
  a.pickupAddress = QStringLiteral("서울특별시 강남구 역삼동");
  a.pickupAddressBunji = QStringLiteral("824-1");
  a.pickupAddressStreet = QStringLiteral("서울특별시 강남구 역삼로");
  a.pickupAddressBuilding = QStringLiteral("120");
  a.pickupAddressDetail = QStringLiteral("1층");
  a.deliveryAddress = QStringLiteral("서울특별시 강남구 도곡동");
  a.deliveryAddressBunji = QStringLiteral("411");
  a.requestPaymentCodes = {QStringLiteral("C"), QStringLiteral("N")};
  a.cookStatusCode = QStringLiteral("P");
  TOrderSummaryDto b = order(2, 400, "DA", "2026-03-10 11:00:00");
  b.distance = 1234567;
  // This name goes into a cell that holds markup, so its angle brackets must come out escaped or
  // they would be read as a tag. The rider's name below is held to the same rule.
  b.pickupName = QStringLiteral("A<b>");
  b.kindCode = QStringLiteral("Q");
  b.requestPaymentCodes = {QStringLiteral("C")};
  b.pickupDelayDt = QStringLiteral("2026-03-10 11:50:00");
  b.staffCompanyNo = 400;
  b.staffNo = 31;
  b.staffName = QStringLiteral("박<기사>");
  b.shareYn = true;  // a mutual partner's shared order
  // Without the mutual lists and the stored share option, order 2 of company 400 would not be
  // listed for company 300, and its cells would read as a missing row.
  company(300, "Y", "400");
  company(400, "Y", "300");
  LocalSetting::proc_SaveOrderViewOption(13, LocalSetting::TOrderViewOption::ViewShareCompany, true);
  TOrderSummaryDto c = order(3, 300, "SO", "2026-03-10 11:00:00");
  // An empty delay turns both minute cells to 0 even though pickupRequestDt is still set. Order 1
  // has its delay, and 11:40 to 12:30 gives 50.
  c.pickupDelayDt.clear();
  TOrderSummaryDto d = order(4, 300, "SO", "2026-03-10 11:00:00");
  d.pickupDelayDt = QStringLiteral("2026-03-10 12:00:40");
  save({a, b, c, d});
  board().proc_GetDbOrderSearch(0);

  const struct {
    int no;
    // A pointer to member picks the column by its field, so the table does not depend on where the
    // layout puts that column.
    int C::*member;
    const char* text;
  } expected[] = {
      {1, &C::distance, "1.850"},
      {2, &C::distance, "1,234.567"},
      {1, &C::deliveryFee, "4,000"},
      {1, &C::amount, "24000.5"},
      {1, &C::pickupLng, "127.0338"},
      {1, &C::shareYn, "Y"},
      {3, &C::shareYn, "N"},
      {1, &C::viewStatusCode, "주문접수"},
      {1, &C::viewCookStatusCode, "조리중"},
      {1, &C::viewRequestPaymentCodes, "카드,쿠폰"},
      {1, &C::viewMinutes, "-30"},
      {2, &C::viewMinutes, "10"},
      {3, &C::viewMinutes, "0"},
      {4, &C::viewMinutes, "0"},
      {1, &C::viewRequestMinutes, "50"},
      {3, &C::viewRequestMinutes, "0"},
      {1, &C::viewPickupTime, "12:30"},
      {1, &C::viewPickupAddress, "역삼동 824-1(서울특별시 강남구 역삼로 120) 1층"},
      {1, &C::viewDeliveryAddress, "도곡동 411"},
      {1, &C::staffNo, "0"},
      {1, &C::staffCellNo, ""},
      {1, &C::viewAssignName, ""},
      {2, &C::staffNo, "31"},
      {1, &C::viewPickupName,
       "<p align=\"top\"><font bgcolor=\"#ae9ef2\" size=\"11\">카</font>.<font bgcolor=\"#ea5135\" "
       "size=\"11\">쿠</font>.픽업1</p>"},
      {2, &C::viewPickupName,
       "<p align=\"top\"><IMG src=\"idx:93\"><font bgcolor=\"#ae9ef2\" size=\"11\">카</font>.<font "
       "bgcolor=\"#37bc9b\" size=\"11\">퀵</font>.A&lt;b&gt;</p>"},
      {2, &C::viewAssignName, "<p align=\"top\"><IMG src=\"idx:93\"><font size=\"1\">.</font>박&lt;기사&gt;</p>"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.no);
    EXPECT_EQ(cell(e.no, e.member), QString::fromUtf8(e.text));
  }
  // The assignment time of an order without a rider is not shown in its raw cell.
  EXPECT_EQ(board().orderCols().assignExpiredDt >= 0 ? cell(1, &C::assignExpiredDt) : QString(), QString());
}

TEST_F(OrderBoardRowsTest, UpperLevelSeesRiderNamesPlainAndNoMark) {
  // An upper level lists company 400's order without any share set up, and neither the order nor
  // its rider gets the image mark that company 300 sees on a partner's.
  loginAs(100, "q");
  TOrderSummaryDto b = order(2, 400, "DA", "2026-03-10 11:00:00");
  b.staffCompanyNo = 400;
  b.staffName = QStringLiteral("박기사");
  save({b});
  board().proc_GetDbOrderSearch(0);
  EXPECT_EQ(cell(2, &C::viewAssignName), QStringLiteral("박기사"));
  EXPECT_EQ(cell(2, &C::viewPickupName), QStringLiteral("<p align=\"top\">픽업2</p>"));
}

TEST_F(OrderBoardRowsTest, LogisticsCheckBoxOnlyForWaitingOwnOrders) {
  // Orders 3, 4 and 5 each miss one condition: 3 belongs to company 400, 4 has status DA, and 5
  // gets its partner code in lower case below. Order 2 shows that DT qualifies just as SO does.
  TOrderSummaries orders{order(1, 300, "SO", "2026-03-10 11:00:00"), order(2, 300, "DT", "2026-03-10 11:00:00"),
                         order(3, 400, "SO", "2026-03-10 11:00:00"), order(4, 300, "DA", "2026-03-10 11:00:00"),
                         order(5, 300, "SO", "2026-03-10 11:00:00")};
  for (auto& o : orders) o.partnerCode = QStringLiteral("LOGISTICS");
  orders[4].partnerCode = QStringLiteral("logistics");
  save(orders);
  board().proc_GetDbOrderSearch(0);
  ColumnGrid* g = board().cg_orderList;
  const int col = board().orderCols().checkbox;
  ASSERT_GE(col, 0);
  QList<int> boxed;
  for (int r = 1; r < g->rowCount(); ++r)
    if (g->hasCheckBox(col, r)) boxed << g->cells(board().orderCols().no, r).toInt();
  EXPECT_EQ(boxed, QList<int>({1, 2}));
}

TEST_F(OrderBoardRowsTest, PushesTouchOneRow) {
  save({order(1, 300, "SO", "2026-03-10 11:00:00"), order(2, 300, "DA", "2026-03-10 11:00:00"),
        order(3, 300, "DP", "2026-03-10 11:00:00")});
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  ASSERT_EQ(shown(), QList<int>({1, 2, 3}));
  // Changed in the cache without a push: its row keeps the old text, so a
  // push for another order did not refill the board.
  exec(TDbStatement(QStringLiteral("update t_order set pickup_name = '바뀜' where no = 1")));

  TOrderSummaryDto added = order(4, 300, "SO", "2026-03-10 11:30:00");
  save({added});
  b.proc_GetDbOrderSearch(4);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(shown(), QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(cell(1, &C::pickupName), QStringLiteral("픽업1"));

  // A change to another listed status rewrites the row where it stands, so the sequence of rows
  // must not change.
  TOrderSummaryDto picked = order(2, 300, "DB", "2026-03-10 11:00:00");
  save({picked});
  b.proc_GetDbOrderSearch(2);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(shown(), QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(cell(2, &C::viewStatusCode), QStringLiteral("픽업준비"));

  // Order 4 is made current below the row about to go. Removing order 3 moves it up by one, and
  // the current row has to move along with it.
  b.cg_orderList->setCurrentRow(b.cg_orderList->findRow(b.orderCols().no, "4"));
  save({order(3, 300, "DD", "2026-03-10 11:00:00")});
  b.proc_GetDbOrderSearch(3);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(shown(), QList<int>({1, 2, 4}));
  EXPECT_EQ(b.cg_orderList->cells(b.orderCols().no, b.cg_orderList->currentRow()), QStringLiteral("4"));

  TOrderSummaryDto done = order(1, 300, "SO", "2026-03-10 11:00:00");
  // The process status stays SO; the complete code Y alone takes the order off the board.
  done.completeStatusCode = QStringLiteral("Y");
  save({done});
  b.proc_GetDbOrderSearch(1);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(shown(), QList<int>({2, 4}));
  EXPECT_EQ(b.cg_orderList->cells(b.orderCols().no, b.cg_orderList->currentRow()), QStringLiteral("4"));

  b.cb_orderViewPickupYn->setChecked(false);  // from code: no refill
  save({order(5, 300, "DP", "2026-03-10 11:00:00")});
  // A push goes by the check box as it stands now: DP belongs to the pickup group, so order 5 is
  // not added.
  b.proc_GetDbOrderSearch(5);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(shown(), QList<int>({2, 4}));
}

TEST_F(OrderBoardRowsTest, FiveSecondPassRepaintsTheElapsedMinutes) {
  TOrderSummaryDto a = order(1, 300, "SO", "2026-03-10 11:00:00");
  TOrderSummaryDto b = order(2, 300, "SO", "2026-03-10 11:00:00");
  // Sits between two good rows, so a pass that stopped here would leave order 3 at -30.
  b.pickupDelayDt = QStringLiteral("bad");
  TOrderSummaryDto c = order(3, 300, "SO", "2026-03-10 11:00:00");
  save({a, b, c});
  board().proc_GetDbOrderSearch(0);
  EXPECT_EQ(cell(1, &C::viewMinutes), QStringLiteral("-30"));
  // From 12:30:00 to 12:45:59 is 15 minutes and 59 seconds, which is cut to 15 and not rounded up.
  Clock::freezeAt(at("2026-03-10 12:45:59"));
  // The handler is called directly instead of waiting for the timer, which must still be active
  // afterwards.
  board().tm_viewPickupMinutesTimer();
  EXPECT_EQ(cell(1, &C::viewMinutes), QStringLiteral("15"));
  EXPECT_EQ(cell(2, &C::viewMinutes), QStringLiteral("0"));
  EXPECT_EQ(cell(3, &C::viewMinutes), QStringLiteral("15"));  // the pass went on past the bad row
  EXPECT_TRUE(board().tm_viewPickupMinutes->isActive());
}

// Minutes run from the given time to now, are negative while it lies ahead, and are cut toward
// zero: 59 seconds either way give 0, 60 seconds ahead give -1. A text without a time, or with a
// day that does not exist, also gives 0, so 0 does not tell a due order from an unreadable time.
TEST(OrderViewMinutes, Boundaries) {
  const QDateTime now = at("2026-03-10 12:00:00");
  EXPECT_EQ(func_OrderViewMinutes("2026-03-10 12:00:59", now), "0");
  EXPECT_EQ(func_OrderViewMinutes("2026-03-10 12:01:00", now), "-1");
  EXPECT_EQ(func_OrderViewMinutes("2026-03-10 11:59:01", now), "0");
  EXPECT_EQ(func_OrderViewMinutes("2026-03-09 12:00:00", now), "1440");
  EXPECT_EQ(func_OrderViewMinutes("2026-03-10", now), "0");
  EXPECT_EQ(func_OrderViewMinutes("2026-02-30 12:00:00", now), "0");
}
