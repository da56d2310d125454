// The order desk on a live day against the stand-in: the board, the rider
// list and the rider's orders panel open together, fed by the push
// dispatcher. What the manager chose stays chosen across pushes and
// refills, the panel follows every order it shows, a reload never puts an
// older state over a push, and server text shows as written.
#include <QFontMetrics>
#include <QMap>
#include <QSet>
#include <QSignalSpy>
#include <QMenu>
#include <QPushButton>
#include <QProgressBar>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <string>

#include "core/DomainType.h"
#include "localdb/DataUtils.h"
#include "platform/PrivateFonts.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "ui/OrderBoardFixture.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/SearchEdit.h"
#include "GridTestSupport.h"
#include "support/FrameWait.h"
#include "support/StatementCounter.h"

using namespace BoardTest;

namespace {

// One pushed order as the server sends it.
struct TPushed {
  int no = 0;
  const char* status = "SO";
  int rider = 0;
  const char* complete = "P";
  const char* pickupDelayDt = "2026-03-10 12:30:00";
};

std::string orderBody(const TPushed& p) {
  const std::string rider = std::to_string(p.rider);
  return R"({"no":)" + std::to_string(p.no) +
         R"(,"companyNo":300,"shopNo":1300,"shopName":"매장300","pickupName":"픽업)" + std::to_string(p.no) +
         R"(","processPreStatusCode":"SO","processStatusCode":")" + p.status + R"(","completeStatusCode":")" +
         p.complete +
         R"(","requestDt":"2026-03-10 11:00:00","pickupRequestDt":"2026-03-10 12:30:00","pickupDelayDt":")" +
         p.pickupDelayDt + R"(","staffNo":)" + rider + R"(,"staffCompanyNo":)" + (p.rider ? "300" : "0") +
         R"(,"staffName":")" + (p.rider ? "기사" + rider : std::string()) + R"("})";
}

QString packet(const char* code, const std::string& body) {
  return QString::fromStdString(R"({"header":{"serviceCode":")" + std::string(code) +
                                R"(","resultCode":"0000","resultMessage":""},"body":)" + body + "}");
}

class LiveDeskTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    DataSchemaService::proc_SetDbStaffList6010();
    DataSchemaService::proc_SetDbOrderList7011();
    company(300, "Y", "");
    for (int no : {21, 22, 23, 24}) rider(no);
  }
  void TearDown() override {
    panel_.reset();
    riders_.reset();
    OrderBoardFixture::TearDown();
  }

  static void rider(int no) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_staff (no, company_no, company_name, quarter_no, name, "
                                     "boss_name, roles, status_code, connected_yn, rest_yn, process_count) "
                                     "values (?, 300, '업체300', 100, ?, '', 'D', 'Y', 'Y', 'N', 0)"),
                      {no, QStringLiteral("기사%1").arg(no)}));
  }
  static TOrderSummaryDto riderOrder(qint32 no, const char* status, qint32 rider) {
    TOrderSummaryDto o = order(no, 300, status, "2026-03-10 11:00:00");
    o.staffNo = rider;
    o.staffCompanyNo = rider ? 300 : 0;
    o.staffName = rider ? QStringLiteral("기사%1").arg(rider) : QString();
    return o;
  }

  // A push, and the frame that shows it.
  void push(const char* code, const std::string& body) {
    dispatcher_.UpdateVCL(packet(code, body));
    ASSERT_TRUE(TestWait::func_Frame());
  }
  void pushOrder(const char* code, const TPushed& p) { push(code, orderBody(p)); }
  // A push before the next frame.
  void pushOrderNow(const char* code, const TPushed& p) { dispatcher_.UpdateVCL(packet(code, orderBody(p))); }

  TMainStaffListF& riders() {
    if (!riders_) {
      riders_ = std::make_unique<TMainStaffListF>();
      riders_->se_companies->setTag(300);
      riders_->proc_GetDbStaffSearch(0);
    }
    return *riders_;
  }
  void chooseRider(int no) {
    ColumnGrid* g = riders().cg_staffList;
    g->setCurrentRow(g->findRow(riders().staffCols().no, QString::number(no)));
  }
  TMainStaffOrderListF& panelOf(int rider) {
    if (!panel_) {
      panel_ = std::make_unique<TMainStaffOrderListF>();
      panel_->resize(1200, 300);
      panel_->show();
    }
    proc_SetFormTag(panel_->pnl_orderList, rider);
    panel_->proc_GetDbOrderList(0, rider);
    return *panel_;
  }
  QList<int> panelRows() {
    QList<int> out;
    ColumnGrid* g = panel_->cg_orderList;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (!g->cells(panel_->orderCols().no, r).isEmpty()) out << g->cells(panel_->orderCols().no, r).toInt();
    return out;
  }
  // The order number of the board's current row; 0 without one.
  int currentOrder() {
    ColumnGrid* g = board().cg_orderList;
    return g->isDataRow(g->currentRow()) ? g->cells(board().orderCols().no, g->currentRow()).toInt() : 0;
  }
  QString cachedStatus(int no) {
    const QStringList found =
        rows(TDbStatement(QStringLiteral("select process_status_code from t_order where no = ?"), {no}));
    return found.isEmpty() ? QStringLiteral("<none>") : found.first();
  }

  TPushDispatcher dispatcher_;
  std::unique_ptr<TMainStaffListF> riders_;
  std::unique_ptr<TMainStaffOrderListF> panel_;
};

}  // namespace

TEST_F(LiveDeskTest, TheChosenRiderStaysCurrentThroughOrderPushesAndGetsTheDispatch) {
  save({riderOrder(1, "SO", 0), riderOrder(2, "DA", 23)});
  chooseRider(22);
  ASSERT_EQ(riders().func_CurrentRider().no, 22);
  TMainOrderListF& b = boardOn(1);

  pushOrder("ORDER_REQUEST_CALLBACK", {3, "SO", 0});  // a new order: nothing of a rider changed
  EXPECT_EQ(riders().func_CurrentRider().no, 22);
  pushOrder("ORDER_CHANGE_CALLBACK", {2, "CC", 0});  // the dispatch of rider 23 cancelled
  EXPECT_EQ(riders().func_CurrentRider().no, 22);
  push("COMPANY_STATUS_EDIT_CALLBACK", R"({"companyNo":300})");  // the whole list refilled
  EXPECT_EQ(riders().func_CurrentRider().no, 22);
  EXPECT_EQ(currentOrder(), 1);

  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  b.btn_deliverAssign->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return last(b.Alert).contains(QStringLiteral("배차처리 되었습니다.")); }, 15000));
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST"), R"({"no":1,"processStatusCode":"CO","staffNo":22})");
}

TEST_F(LiveDeskTest, ARiderWhoLeavesTheListGivesWayToTheFirstRow) {
  chooseRider(24);
  exec(TDbStatement(QStringLiteral("update t_staff set status_code = 'N' where no = 24")));
  riders().proc_GetDbStaffSearch(0);
  EXPECT_EQ(riders().func_CurrentRider().no, riders().cg_staffList->cells(riders().staffCols().no, 1).toInt());
}

TEST_F(LiveDeskTest, TheBoardKeepsItsOrderAcrossRefillsAndLetsGoWhenTheOrderLeaves) {
  save({riderOrder(1, "SO", 0), riderOrder(2, "SO", 0), riderOrder(3, "DA", 21)});
  TMainOrderListF& b = boardOn(2);
  for (const bool autoSort : {false, true}) {
    SCOPED_TRACE(autoSort ? "auto sort on" : "auto sort off");
    localSetting.edit([&](TLocalSettingDto& s) { s.orderAutoSortYn = autoSort; });
    push("COMPANY_STATUS_EDIT_CALLBACK", R"({"companyNo":300})");
    EXPECT_EQ(currentOrder(), 2);
    b.proc_GetDbOrderSearch(0);
    EXPECT_EQ(currentOrder(), 2);
    pushOrder("ORDER_CHANGE_CALLBACK", {3, "DC", 21});  // another order's row
    EXPECT_EQ(currentOrder(), 2);
  }

  pushOrder("ORDER_CHANGE_CALLBACK", {2, "CE", 0, "N"});  // cancelled and closed: off the board
  EXPECT_FALSE(shown().contains(2));
  EXPECT_EQ(currentOrder(), 0);
  b.proc_GetDbOrderSearch(0);
  EXPECT_EQ(currentOrder(), 0);
  b.btn_deliverAssign->click();
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("주문을 선택하세요.")));
  b.btn_order_company_reject->click();
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("주문정보가 없습니다.")));
  EXPECT_TRUE(server_.received("ORDER_CHANGE_REQUEST").empty());
}

TEST_F(LiveDeskTest, MultiDispatchTicksSurviveAPushOfTheirRow) {
  loginAs(300, "A", {QStringLiteral("LOGISTICS")});
  TOrderSummaryDto o = riderOrder(1, "SO", 0);
  o.partnerCode = QStringLiteral("LOGISTICS");
  save({o});
  TMainOrderListF& b = shownBoardOn(1);
  const int col = b.orderCols().checkbox;
  ASSERT_GE(col, 0);
  const int row = b.cg_orderList->findRow(b.orderCols().no, QStringLiteral("1"));
  ASSERT_TRUE(b.cg_orderList->hasCheckBox(col, row));
  GridTest::tickBox(*b.cg_orderList, col, row, true);
  b.proc_GetDbOrderSearch(1);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_TRUE(b.cg_orderList->checkBoxState(col, row));
}

TEST_F(LiveDeskTest, ThePanelFollowsEveryOrderItShows) {
  save({riderOrder(5, "DA", 22), riderOrder(6, "DC", 22), riderOrder(7, "DA", 23)});
  board().proc_GetDbOrderSearch(0);
  TMainStaffOrderListF& p = panelOf(22);
  ASSERT_EQ(panelRows(), (QList<int>{5, 6}));

  pushOrder("ORDER_CHANGE_CALLBACK", {5, "CC", 0});  // the dispatch cancelled: no rider in the push
  EXPECT_EQ(panelRows(), (QList<int>{6}));
  pushOrder("ORDER_CHANGE_CALLBACK", {6, "DA", 23});  // handed to another rider
  EXPECT_TRUE(panelRows().isEmpty());

  pushOrder("ORDER_CHANGE_CALLBACK", {5, "DA", 22});
  ASSERT_EQ(panelRows(), (QList<int>{5}));
  push("ORDER_DELAY_EDIT_CALLBACK", R"({"orders":[{"no":5,"pickupDelayDt":"2026-03-10 12:50:00"}]})");
  const int row = p.cg_orderList->findRow(p.orderCols().no, QStringLiteral("5"));
  EXPECT_EQ(p.cg_orderList->cells(p.orderCols().viewPickupTime, row), "12:50");
  EXPECT_EQ(cell(5, &TOrderSummaryCols::viewPickupTime), "12:50");  // as the board shows it
}

TEST_F(LiveDeskTest, APushDuringAReloadOutlivesTheReloadsAnswer) {
  save({riderOrder(1, "SO", 0)});
  // The answer was made before the push: order 1 still waits for a rider.
  const standin::Body body = standin::Body::object(
      R"({"total":2,"pages":1,"list":[{"no":1,"companyNo":300,"requestDt":"2026-03-10 11:00:00",)"
      R"("processStatusCode":"SO","completeStatusCode":"P"},{"no":8,"companyNo":300,)"
      R"("requestDt":"2026-03-10 11:10:00","processStatusCode":"SO","completeStatusCode":"P"}]})");
  server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok(body).held("reload"));
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  b.proc_GetOrderSearch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.received("ORDER_SEARCH_REQUEST").size() == 1; }, 15000));
  pushOrder("ORDER_CHANGE_CALLBACK", {1, "DA", 21});
  server_.release("reload");
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000));

  EXPECT_EQ(shown(), (QList<int>{1, 8}));
  EXPECT_EQ(cachedStatus(1), "DA");
  EXPECT_EQ(cell(1, &TOrderSummaryCols::processStatusCode), "DA");
  EXPECT_EQ(cachedStatus(8), "SO");

  // The next reload's answer is newer than every push before it.
  server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok(body));
  b.proc_GetOrderSearch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled(); }, 15000));
  EXPECT_EQ(cachedStatus(1), "SO");
}

TEST_F(LiveDeskTest, TheFirstReloadRefusedLeavesTheCachedOrdersOnTheBoard) {
  save({riderOrder(1, "SO", 0), riderOrder(2, "DA", 21)});
  server_.script("ORDER_SEARCH_REQUEST", standin::Answer::fail("9999", "잠시 후 다시 시도하세요."));
  board_ = std::make_unique<TMainOrderListF>();
  board_->resize(1366, 500);
  board_->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !board_->errAlert->messages().isEmpty(); }, 15000));
  EXPECT_EQ(shown(), (QList<int>{1, 2}));
  EXPECT_TRUE(last(board_->errAlert).contains(QStringLiteral("잠시 후 다시 시도하세요.")));
}

TEST_F(LiveDeskTest, ServerTextShowsAsWrittenBesideTheConsolesOwnMarkup) {
  TOrderSummaryDto o = riderOrder(1, "DA", 21);
  o.customerMemo = QStringLiteral("<b>x</b>");
  o.shopMemo = QStringLiteral("<font color=\"red\">큰 소리</font>");
  o.pickupName = QStringLiteral("<font bgcolor=\"#ea5135\">쿠</font>.A&B");
  o.staffName = QStringLiteral("<img src=\"idx:1\">김");
  o.requestPaymentCodes = {QStringLiteral("C")};
  save({o});
  exec(TDbStatement(QStringLiteral("update t_staff set name = '<font size=\"20\">박</font>' where no = 21")));
  TMainOrderListF& b = boardOn(1);
  const TOrderSummaryCols& c = b.orderCols();
  const int row = b.cg_orderList->findRow(c.no, QStringLiteral("1"));
  using GridTest::shownText;
  for (const int col : {c.customerMemo, c.shopMemo}) {
    if (col < 0) continue;
    EXPECT_TRUE(b.cg_orderList->columnPlainText(col)) << b.cg_orderList->columnName(col).toStdString();
  }
  ASSERT_GE(c.customerMemo, 0);
  EXPECT_EQ(shownText(*b.cg_orderList, c.customerMemo, row), "<b>x</b>");
  // The console's badge stays markup; the name inside it shows as written.
  const THtmlCell pickup = func_ParseCellHtml(b.cg_orderList->cells(c.viewPickupName, row));
  EXPECT_TRUE(pickup.html);
  EXPECT_TRUE(pickup.plainText().endsWith(QStringLiteral("<font bgcolor=\"#ea5135\">쿠</font>.A&B")))
      << pickup.plainText().toStdString();
  EXPECT_EQ(shownText(*b.cg_orderList, c.viewAssignName, row), "<img src=\"idx:1\">김");

  TMainStaffListF& l = riders();
  const int riderRow = l.cg_staffList->findRow(l.staffCols().no, QStringLiteral("21"));
  EXPECT_EQ(shownText(*l.cg_staffList, l.staffCols().name, riderRow), "<font size=\"20\">박</font>");

  TMainStaffOrderListF& p = panelOf(21);
  const int panelRow = p.cg_orderList->findRow(p.orderCols().no, QStringLiteral("1"));
  ASSERT_GE(p.orderCols().customerMemo, 0);
  EXPECT_EQ(shownText(*p.cg_orderList, p.orderCols().customerMemo, panelRow), "<b>x</b>");
  EXPECT_EQ(shownText(*p.cg_orderList, p.orderCols().viewAssignName, panelRow), "<img src=\"idx:1\">김");
}

TEST_F(LiveDeskTest, TheBoardMenuSeparatesTheTwoMessageItems) {
  QMenu* menu = board().pm_SetGrid;
  const QList<QAction*> actions = menu->actions();
  QStringList shape;
  for (QAction* a : actions) shape << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  EXPECT_EQ(shape.join(' ').toStdString(),
            "mi_columnHidden - mi_gridCustomSetting - mi_gridReset - mi_deliverMessageRequest - mi_shopMessageRequest");
}

TEST_F(LiveDeskTest, TheBoardsStatusColumnShowsEveryStatusLabelWholeInTheConsoleFont) {
  TMainOrderListF& b = board();
  const QFontMetrics metrics(QFont(QString::fromLatin1(PrivateFonts::consoleFontFamily), PrivateFonts::consoleFontPointSize));
  const int width = b.cg_orderList->colWidth(b.orderCols().viewStatusCode);
  for (const char* code : {"SO", "CO", "CC", "DO", "DA", "DT", "DR", "CR", "SR", "DB", "DP", "DD"}) {
    const QString label = func_ProcessStatusName(QString::fromLatin1(code));
    EXPECT_LE(metrics.horizontalAdvance(label) + 6, width) << label.toStdString();  // with the cell's insets
  }
}

TEST_F(LiveDeskTest, TheRidersOfACompanyAreAskedForOnAWorkerWithTheOptionsHeld) {
  const std::string listed =
      R"({"total":1,"pages":1,"list":[{"no":77,"id":"r77","name":"새기사","roles":["D"],"statusCode":"Y",)"
      R"("connectedYn":true,"restYn":false,)"
      R"("company":{"no":300,"name":"역삼지점","kindCode":"A","quarter":{"no":100,"name":"본사"}}}]})";
  server_.answerAlways("STAFF_SEARCH_REQUEST",
                       standin::Answer::ok(standin::Body::object(listed)).held("riders"));
  TMainStaffListF& l = riders();
  int ticks = 0;
  QTimer clock;
  clock.setInterval(50);
  QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
  clock.start();
  l.proc_Init();  // chooses the own company and asks for its riders
  EXPECT_FALSE(l.AdvPanel2->isEnabled());
  // The answer comes once the main thread has run for half a second.
  ASSERT_TRUE(server_.waitHeld("riders", 1, std::chrono::milliseconds(15000)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 10; }, 15000));
  EXPECT_FALSE(l.AdvPanel2->isEnabled());
  server_.release("riders");
  ASSERT_TRUE(QTest::qWaitFor([&] { return l.AdvPanel2->isEnabled(); }, 15000));
  EXPECT_GE(ticks, 10);  // the main thread ran on while the answer was out
  EXPECT_TRUE(l.spb_progress->isHidden());
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_staff where no = 77"))), QStringList{"77"});

  // An answer for a window that has closed is dropped.
  exec(TDbStatement(QStringLiteral("delete from t_staff where no = 77")));
  const std::size_t asked = server_.received("STAFF_SEARCH_REQUEST").size();
  server_.answerAlways("STAFF_SEARCH_REQUEST", standin::Answer::ok(standin::Body::object(listed)).held("closed"));
  l.proc_Init();
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.received("STAFF_SEARCH_REQUEST").size() > asked; }, 15000));
  riders_.reset();
  ASSERT_TRUE(ServiceTest::releaseAndSettle(server_, "closed"));
  EXPECT_TRUE(rows(TDbStatement(QStringLiteral("select no from t_staff where no = 77"))).isEmpty());
}

// Display frames ---------------------------------------------------------------

TEST_F(LiveDeskTest, ManyPushesOfOneOrderInAFrameWriteItsRowOnceWithTheLastState) {
  save({riderOrder(1, "SO", 0), riderOrder(2, "SO", 0)});
  TMainOrderListF& b = boardOn(2);
  ASSERT_TRUE(TestWait::func_Frame());
  QSignalSpy changes(b.cg_orderList->model(), &QAbstractItemModel::dataChanged);
  // Five pushes of order 1 before the screen's next frame.
  pushOrderNow("ORDER_CHANGE_CALLBACK", {1, "CO", 21});
  pushOrderNow("ORDER_CHANGE_CALLBACK", {1, "DA", 21});
  pushOrderNow("ORDER_CHANGE_CALLBACK", {1, "DB", 21});
  pushOrderNow("ORDER_CHANGE_CALLBACK", {1, "DC", 21});
  pushOrderNow("ORDER_CHANGE_CALLBACK", {1, "DP", 22});
  EXPECT_EQ(cell(1, &TOrderSummaryCols::processStatusCode), "SO");  // not before the frame
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(cell(1, &TOrderSummaryCols::processStatusCode), "DP");
  EXPECT_EQ(cell(1, &TOrderSummaryCols::staffNo), "22");
  EXPECT_EQ(shown(), (QList<int>{1, 2}));
  EXPECT_EQ(currentOrder(), 2);
}

TEST_F(LiveDeskTest, APassShowsTheRowsAsTheCacheHoldsThemAtTheFrame) {
  // The link's thread reads a pass's rows for the board as soon as it has
  // stored them; at the frame the board shows those only while nothing was
  // written since, else what the cache holds then.
  save({riderOrder(1, "SO", 0), riderOrder(2, "SO", 0)});
  boardOn(2);
  ASSERT_TRUE(TestWait::func_Frame());
  const auto pass = [&](const TPushed& p) {
    const auto taken = dispatcher_.func_TakePass({packet("ORDER_CHANGE_CALLBACK", orderBody(p)).toStdString()});
    ASSERT_TRUE(taken);
    taken->proc_Show();
  };
  const char* const boardRead = "from t_order where (no in";
  pass({1, "DA", 21});
  {
    const TStatementCounter reads(boardRead);
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(reads.statements(), 0);  // read with the pass
  }
  EXPECT_EQ(cell(1, &TOrderSummaryCols::processStatusCode), "DA");
  EXPECT_EQ(cell(1, &TOrderSummaryCols::staffNo), "21");

  pass({2, "DA", 22});
  // Before the frame the order changes in the cache again (as an answer of
  // the manager's own change stores it).
  exec(TDbStatement(QStringLiteral("update t_order set process_status_code = 'DC' where no = 2")));
  {
    const TStatementCounter reads(boardRead);
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(reads.statements(), 1);
  }
  EXPECT_EQ(cell(2, &TOrderSummaryCols::processStatusCode), "DC");
  EXPECT_EQ(cell(2, &TOrderSummaryCols::staffNo), "22");
  EXPECT_EQ(shown(), (QList<int>{1, 2}));
}

TEST_F(LiveDeskTest, ThePanelShowsAPassAsReadWithItAndOnlyItsRidersOrders) {
  // The rider's orders panel takes the rows the link's thread read with the
  // pass: the shown rider's orders, and out goes one that left him.
  save({riderOrder(5, "DA", 22), riderOrder(6, "DC", 22), riderOrder(7, "DA", 23)});
  TMainStaffOrderListF& p = panelOf(22);
  ASSERT_EQ(panelRows(), (QList<int>{5, 6}));
  ASSERT_TRUE(TestWait::func_Frame());
  const auto pass = [&](const std::vector<TPushed>& pushes) {
    std::vector<std::string> payloads;
    for (const TPushed& push : pushes) payloads.push_back(packet("ORDER_CHANGE_CALLBACK", orderBody(push)).toStdString());
    const auto taken = dispatcher_.func_TakePass(payloads);
    ASSERT_TRUE(taken);
    taken->proc_Show();
  };
  const char* const panelRead = "select * from t_order where (request_dt between";
  pass({{5, "DP", 22}, {6, "DC", 23}, {7, "DC", 23}, {8, "DA", 22}});
  {
    const TStatementCounter reads(panelRead);
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(reads.statements(), 0);  // read with the pass
  }
  EXPECT_EQ(panelRows(), (QList<int>{5, 8}));
  const int row = p.cg_orderList->findRow(p.orderCols().no, QStringLiteral("5"));
  EXPECT_EQ(p.cg_orderList->cells(p.orderCols().processStatusCode, row), "DP");

  // Another rider shown: his orders, and his pushes read with their pass too.
  panelOf(23);
  ASSERT_EQ(panelRows(), (QList<int>{6, 7}));
  pass({{7, "DP", 23}, {5, "DC", 22}});
  {
    const TStatementCounter reads(panelRead);
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(reads.statements(), 0);
  }
  const int moved = p.cg_orderList->findRow(p.orderCols().no, QStringLiteral("7"));
  EXPECT_EQ(p.cg_orderList->cells(p.orderCols().processStatusCode, moved), "DP");
  EXPECT_EQ(panelRows(), (QList<int>{6, 7}));
}

TEST_F(LiveDeskTest, AHiddenPanelNotesItsPushesAndCatchesUpWhenShownAgain) {
  save({riderOrder(5, "DA", 22), riderOrder(6, "DC", 22)});
  TMainStaffOrderListF& p = panelOf(22);
  ASSERT_EQ(panelRows(), (QList<int>{5, 6}));
  p.hide();
  pushOrder("ORDER_CHANGE_CALLBACK", {5, "CC", 0});   // leaves the rider
  pushOrder("ORDER_REQUEST_CALLBACK", {9, "DA", 22});  // a new one of his
  pushOrder("ORDER_CHANGE_CALLBACK", {6, "DP", 22});
  EXPECT_EQ(panelRows(), (QList<int>{5, 6}));  // no row work while hidden
  EXPECT_EQ(p.cg_orderList->cells(p.orderCols().processStatusCode, 2), "DC");
  p.show();
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(panelRows(), (QList<int>{6, 9}));
  const int row = p.cg_orderList->findRow(p.orderCols().no, QStringLiteral("6"));
  EXPECT_EQ(p.cg_orderList->cells(p.orderCols().processStatusCode, row), "DP");

  // More pushes than a catch-up is worth: the panel reads the rider's list again.
  p.hide();
  QList<int> expected{6, 9};
  for (int no = 100; no < 180; ++no) {
    pushOrder("ORDER_REQUEST_CALLBACK", {no, "DA", 22});
    expected << no;
  }
  pushOrder("ORDER_CHANGE_CALLBACK", {9, "CC", 0});
  expected.removeOne(9);
  EXPECT_EQ(panelRows(), (QList<int>{6, 9}));
  p.show();
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(panelRows(), expected);
}

TEST_F(LiveDeskTest, AShownPanelWritesABusyPassAsRowsWithoutReadingTheRidersListAgain) {
  // A pass of more orders than a catch-up is worth, the panel shown all
  // along: it reads the pushed orders of its rider only, and writes, adds and
  // takes out their rows; the rest of its rows stay as they were.
  save({riderOrder(5, "DA", 22), riderOrder(6, "DC", 22), riderOrder(7, "DB", 22)});
  TMainStaffOrderListF& p = panelOf(22);
  ASSERT_EQ(panelRows(), (QList<int>{5, 6, 7}));
  ASSERT_TRUE(TestWait::func_Frame());
  std::vector<std::string> payloads;
  for (int no = 100; no < 200; ++no)
    payloads.push_back(packet("ORDER_REQUEST_CALLBACK", orderBody({no, "DA", 23})).toStdString());
  for (const TPushed& push : {TPushed{5, "DP", 22}, TPushed{300, "DA", 22}, TPushed{6, "DA", 23}})
    payloads.push_back(packet("ORDER_CHANGE_CALLBACK", orderBody(push)).toStdString());
  const auto taken = dispatcher_.func_TakePass(payloads);
  ASSERT_TRUE(taken);
  taken->proc_Show();
  const QByteArray riderList =
      "(process_status_code in (" + DataUtils::func_Placeholders(4).toUtf8() + ")) order by";
  {
    const TStatementCounter wholeReads(riderList.constData());
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(wholeReads.statements(), 0);
  }
  EXPECT_EQ(panelRows(), (QList<int>{5, 7, 300}));
  const int row = p.cg_orderList->findRow(p.orderCols().no, QStringLiteral("5"));
  EXPECT_EQ(p.cg_orderList->cells(p.orderCols().processStatusCode, row), "DP");
}

TEST_F(LiveDeskTest, TheSortedBoardFindsEachOrdersRowAcrossAdditionsRemovalsAndResorts) {
  // Sorted by pickup time, latest first: every push moves, adds or takes out
  // a row, and the next push of that order must find its row where it went.
  TOrderSummaries orders;
  for (int no = 1; no <= 30; ++no) {
    TOrderSummaryDto o = riderOrder(no, "SO", 0);
    o.pickupDelayDt = QStringLiteral("2026-03-10 12:%1:00").arg(no % 60, 2, 10, QLatin1Char('0'));
    orders << o;
  }
  save(orders);
  TMainOrderListF& b = boardOn(7);
  b.cb_orderAutoSortYn->click();
  b.cb_orderDescSortYn->click();  // sorts the board at once
  ASSERT_TRUE(localSetting->orderAutoSortYn && localSetting->orderDescSortYn);
  QMap<int, QString> expected;  // order number: its pickup time
  for (const TOrderSummaryDto& o : orders) expected.insert(o.no, o.pickupDelayDt);
  auto check = [&](const char* after) {
    ASSERT_TRUE(TestWait::func_Frame());
    QList<int> order = expected.keys();
    std::stable_sort(order.begin(), order.end(), [&](int l, int r) { return expected[l] > expected[r]; });
    QList<int> rows = shown();
    EXPECT_EQ(QSet<int>(rows.begin(), rows.end()).size(), rows.size()) << after;  // no order twice
    QStringList times;
    for (const int no : rows) times << cell(no, &TOrderSummaryCols::pickupDelayDt);
    QStringList sortedTimes = times;
    std::sort(sortedTimes.begin(), sortedTimes.end(), std::greater<>());
    EXPECT_EQ(times, sortedTimes) << after;
    EXPECT_EQ(QSet<int>(rows.begin(), rows.end()), QSet<int>(order.begin(), order.end())) << after;
    for (const int no : rows) EXPECT_EQ(cell(no, &TOrderSummaryCols::pickupDelayDt), expected[no]) << after;
    EXPECT_EQ(currentOrder(), 7) << after;  // the manager's order stays chosen
  };
  int minute = 0;
  auto nextTime = [&] { return "2026-03-10 13:" + QString::number(10 + minute++ % 50).toStdString() + ":00"; };
  for (int round = 0; round < 6; ++round) {
    // Moved: a new pickup time of three orders in one frame, one of them twice.
    for (const int no : {3 + round, 11 + round, 3 + round}) {
      const std::string time = nextTime();
      pushOrderNow("ORDER_CHANGE_CALLBACK", {no, "SO", 0, "P", time.c_str()});
      expected[no] = QString::fromStdString(time);
    }
    check("moves");
    // Added and taken out in one frame.
    const std::string time = nextTime();
    pushOrderNow("ORDER_REQUEST_CALLBACK", {100 + round, "SO", 0, "P", time.c_str()});
    expected[100 + round] = QString::fromStdString(time);
    pushOrderNow("ORDER_CHANGE_CALLBACK", {20 + round, "DD", 21, "N"});
    expected.remove(20 + round);
    check("an addition and a removal");
    // The whole board sorted again by a push of the company's status.
    push("COMPANY_STATUS_EDIT_CALLBACK", R"({"companyNo":300})");
    check("a refill");
  }
}
