// A demo day as a newcomer meets it: each demo login's main window against
// the demo agency with its day running (a short period), the push link up.
// After three rounds of pushes the connected riders are still in the rider
// list; an order picked on the board and a connected rider picked in the
// rider list are dispatched with "배 차", and the riders take the order
// through pickup to completion by themselves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "support/FrameWait.h"
#include "DemoMainFixture.h"
#include "app/MainFrm.h"
#include "core/AppFlags.h"
#include "core/BusinessDay.h"
#include "core/DeploySettings.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/LoginService.h"
#include "services/OrderService.h"
#include "services/ServiceTestSupport.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/FieldCipherHook.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyListFrm.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/OrderCreateFrm.h"
#include "ui/shopstaff/ShopMiniFrm.h"
#include "ui/OutsideWebSupport.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"

namespace {

using namespace std::chrono_literals;

constexpr int waitMs = 30000;  // a loaded machine

struct TDemoDayCase {
  const char* kind;       // the demo login's company kind
  int orderNo;            // an order of the board that may be dispatched
  int riderNo;            // a connected rider of the rider list
  const char* riderName;  // as the board's row shows him
  const char* answer;     // what the dispatch says
  bool ownCount;          // the order counts in the day's counts of the login
};

void PrintTo(const TDemoDayCase& c, std::ostream* os) { *os << c.kind; }

class DemoDay : public DemoMainFixture, public ::testing::WithParamInterface<TDemoDayCase> {
 protected:
  void SetUp() override {
    DemoMainFixture::SetUp();
    // The demo's period, shortened; a round moves the demo orders and the riders.
    day_ = demo_.startDay(server_, 1000ms);
  }
  void TearDown() override {
    day_.reset();
    DemoMainFixture::TearDown();
  }

  // The demo manager's login and the main window's start after it, shown.
  void logInAndShow(const char* kind) {
    logIn(kind);
    if (::testing::Test::HasFatalFailure()) return;
    completeLogin();
    mainF->resize(1366, 768);
    mainF->show();
  }

  // A click at a cell, brought into view first, as a user clicks it.
  static void clickCell(ColumnGrid& g, int col, int row) {
    ASSERT_GT(g.colWidth(col), 0) << "a column the user sees";
    g.setCurrentCell(col, row);
    const QModelIndex index = g.model()->index(row - g.headerRows(), col);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
  }
  static int rowOf(ColumnGrid& g, int col, int no) { return g.findRow(col, QString::number(no)); }

  TMainOrderListF* board() const { return func_FindForm<TMainOrderListF>(); }
  TMainStaffListF* riders() const { return func_FindForm<TMainStaffListF>(); }
  QString boardCell(int no, int TOrderSummaryCols::*member) const {
    ColumnGrid& g = *board()->cg_orderList;
    const int row = rowOf(g, board()->orderCols().no, no);
    return row < 0 ? QStringLiteral("<no row>") : g.cells(board()->orderCols().*member, row);
  }
  bool riderListed(int no) const {
    ColumnGrid& g = *riders()->cg_staffList;
    const int row = rowOf(g, riders()->staffCols().no, no);
    return row > 0 && g.cells(riders()->staffCols().connectedYn, row) == u"Y";
  }
  static QString lastAlert(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }

  std::unique_ptr<standin::DemoAgency::DayClock> day_;
};

TEST_P(DemoDay, RidersStayThroughThreeRoundsAndADispatchedOrderReachesCompletion) {
  const TDemoDayCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(logInAndShow(c.kind));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.clientCount() == 1; }, waitMs)) << "no push link";
  ASSERT_NE(board(), nullptr);
  ASSERT_NE(riders(), nullptr);

  if (std::string(c.kind) == "Q") {
    // The quarter's lists follow the companies ticked in "업체관리".
    ASSERT_TRUE(WindowFactory::func_ShowForm<TCompanyListF>(mainF.get(), std::nullopt, {}, true));
    auto* companies = func_FindForm<TCompanyListF>();
    ASSERT_NE(companies, nullptr);
    ColumnGrid& g = *companies->cg_companyList;
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(g, companies->companySearchCols().no, 400) > 0; }, waitMs));
    ASSERT_NO_FATAL_FAILURE(
        clickCell(g, companies->companySearchCols().checkbox, rowOf(g, companies->companySearchCols().no, 400)));
    companies->close();
  }
  if (std::string(c.kind) == "B") {
    // 선릉지사's order, shown to its share partner with "공유".
    QTest::mouseClick(board()->cb_orderViewShareCompanyYn, Qt::LeftButton);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return boardCell(c.orderNo, &TOrderSummaryCols::no) != u"<no row>"; }, waitMs))
      << "order " << c.orderNo << " is not on the board";
  ASSERT_TRUE(QTest::qWaitFor([&] { return riderListed(c.riderNo); }, waitMs)) << "rider " << c.riderNo;

  // Three rounds of pushes: the connected riders stay.
  const std::size_t first = day_->rounds();
  ASSERT_TRUE(QTest::qWaitFor([&] { return day_->rounds() >= first + 3; }, waitMs));
  QCoreApplication::processEvents();
  EXPECT_TRUE(riderListed(c.riderNo)) << "the rider left the list at a push";
  ASSERT_TRUE(TestWait::func_Frame());  // the counts of the rounds so far shown
  const qint32 completedBefore = mainF->edt_completeCount->text().toInt();

  // The order on the board, the rider in the list, then "배 차".
  ColumnGrid& orders = *board()->cg_orderList;
  ASSERT_NO_FATAL_FAILURE(
      clickCell(orders, board()->orderCols().viewStatusCode, rowOf(orders, board()->orderCols().no, c.orderNo)));
  ColumnGrid& list = *riders()->cg_staffList;
  ASSERT_NO_FATAL_FAILURE(clickCell(list, riders()->staffCols().name, rowOf(list, riders()->staffCols().no, c.riderNo)));
  QTest::mouseClick(board()->btn_deliverAssign, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return lastAlert(board()->Alert).contains(QString::fromUtf8(c.answer)); }, waitMs))
      << lastAlert(board()->Alert).toStdString() << " / " << lastAlert(board()->errAlert).toStdString();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return boardCell(c.orderNo, &TOrderSummaryCols::viewAssignName).contains(QString::fromUtf8(c.riderName)); },
      waitMs))
      << boardCell(c.orderNo, &TOrderSummaryCols::viewAssignName).toStdString();

  // No hand on the keyboard: the rider picks it up and completes it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return boardCell(c.orderNo, &TOrderSummaryCols::no) == u"<no row>"; }, waitMs))
      << "order " << c.orderNo << " still on the board as " << boardCell(c.orderNo, &TOrderSummaryCols::viewStatusCode).toStdString();
  TOrderDetailDto done;
  OrderService::proc_GetDbOrderDetail(c.orderNo, done);
  EXPECT_EQ(done.processStatusCode, "DD");
  EXPECT_EQ(done.completeStatusCode, "Y");
  if (c.ownCount) {
    // The day's counts follow within a quarter of a second. An order asked
    // for before the business day began (the demo's hour-old orders, from
    // 06:00 to 07:00) counts on the day before.
    const auto today = BusinessDay::func_Window({24, 0}, {0, 24});
    const int counted = done.requestDt >= today.first && done.requestDt <= today.second ? 1 : 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainF->edt_completeCount->text().toInt() == completedBefore + counted; }, waitMs))
        << "the day's completed count " << mainF->edt_completeCount->text().toStdString() << ", asked for at "
        << done.requestDt.toStdString();
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(mainF->edt_completeCount->text().toInt(), completedBefore + counted);
  }
  EXPECT_TRUE(riderListed(c.riderNo));
  EXPECT_TRUE(server_.unscripted().empty());
}

// Three orders entered in one run through the order entry window (the shop
// chosen in the shop picker, the address from the address book, typed
// name, phone and amount), each dispatched on the board to a rider of the
// list and taken to completion by the riders: no order number of the demo
// data is handed out, so none overwrites the other.
class DemoDayOrders : public DemoDay {
 protected:
  // Typed as a user types: Latin keys as keys, Korean as the input method
  // commits it.
  // The first column the user sees.
  static int shownCol(ColumnGrid& g) {
    int col = 0;
    while (col < g.colCount() - 1 && g.colWidth(col) <= 0) ++col;
    return col;
  }
  static void typeText(QWidget* edit, const QString& text) {
    for (const QChar ch : text) {
      if (ch.unicode() < 128) {
        QTest::keyClick(edit, ch.toLatin1());
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QCoreApplication::sendEvent(edit, &commit);
      }
    }
  }
};

TEST_P(DemoDayOrders, ThreeOrdersEnteredInOneRunEachReachCompletion) {
  const TDemoDayCase& c = GetParam();
  ServiceTest::useOutsideWeb(server_, QStringLiteral("demo-key-id"), QStringLiteral("demo-key"),
                             QStringLiteral("demo-kakao-key"));
  ASSERT_NO_FATAL_FAILURE(logInAndShow(c.kind));
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.clientCount() == 1; }, waitMs)) << "no push link";
  ASSERT_TRUE(QTest::qWaitFor([&] { return riderListed(c.riderNo); }, waitMs)) << "rider " << c.riderNo;

  std::vector<int> entered;
  const QStringList customers = {QStringLiteral("첫고객"), QStringLiteral("둘째고객"), QStringLiteral("셋째고객")};
  for (const QString& customer : customers) {
    SCOPED_TRACE(customer.toStdString());
    TOrderCreateF d(mainF.get());
    d.setTag(7020);
    d.show();
    auto settle = [&] { return QTest::qWaitFor([&] { return d.pending() == 0; }, waitMs); };
    ASSERT_TRUE(settle());
    // "매장검색": the shop picker, modal; 역삼분식 picked in its list.
    QTimer::singleShot(0, &d, [&] {
      TShopMiniF* picker = nullptr;
      // A failed wait shows as the missing pick below.
      if (!QTest::qWaitFor([&] { return (picker = func_FindForm<TShopMiniF>()) && picker->isVisible(); }, waitMs) &&
          !picker)
        return;
      ColumnGrid& g = *picker->cg_shopList;
      int row = -1;
      if (QTest::qWaitFor([&] { return (row = rowOf(g, picker->shopSearchCols().no, 1001)) > 0; }, waitMs)) {
        clickCell(g, shownCol(g), row);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btn_selected")), Qt::LeftButton);
      }
      if (picker->isVisible()) picker->close();
    });
    QTest::mouseClick(d.btn_searchShop, Qt::LeftButton);
    ASSERT_TRUE(settle());
    ASSERT_EQ(d.edt_pickupName->text(), "역삼분식");
    // 역삼동's second point in the address book.
    ColumnGrid& regions = *d.cg_jusoCompanyRegions;
    ASSERT_TRUE(QTest::qWaitFor([&] { return regions.cells(d.jusoCompanyRegionCols().viewAddress, 1) == u"역삼동"; }, waitMs));
    clickCell(regions, shownCol(regions), 1);
    ASSERT_TRUE(settle());
    ColumnGrid& points = *d.cg_jusoCompanies;
    ASSERT_TRUE(QTest::qWaitFor([&] { return points.rowCount() > 2; }, waitMs));
    clickCell(points, shownCol(points), 2);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(d.edt_deliveryAddress->text().isEmpty());
    for (auto [edit, text] : {std::pair{d.edt_deliveryName, customer},
                              std::pair{d.edt_deliveryTelNo, QStringLiteral("01023456789")},
                              std::pair{d.edt_amount, QStringLiteral("18000")}}) {
      edit->setFocus();
      edit->selectAll();
      typeText(edit, text);
    }
    ASSERT_TRUE(settle());
    const std::size_t requests = server_.receivedCount("ORDER_REQUEST_REQUEST");
    QTest::mouseClick(d.btn_save, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, waitMs))
        << lastAlert(d.errAlert).toStdString() << " / " << lastAlert(d.Alert).toStdString();
    ASSERT_EQ(server_.receivedCount("ORDER_REQUEST_REQUEST"), requests + 1);
    const auto request = server_.lastReceived("ORDER_REQUEST_REQUEST");
    const int no = int(standin::JsonValue::parse(request->answerText)["body"]["no"].asInt());
    ASSERT_GT(no, 0);
    entered.push_back(no);
    // On the board with its customer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return boardCell(no, &TOrderSummaryCols::no) != u"<no row>"; }, waitMs))
        << "order " << no << " is not on the board";
  }
  ASSERT_EQ(std::set<int>(entered.begin(), entered.end()).size(), 3u) << "an order number given twice";

  // Each on the board with the rider in the list, then "배 차".
  for (const int no : entered) {
    SCOPED_TRACE(no);
    ColumnGrid& orders = *board()->cg_orderList;
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(orders, board()->orderCols().no, no) > 0; }, waitMs));
    ASSERT_NO_FATAL_FAILURE(clickCell(orders, board()->orderCols().viewStatusCode, rowOf(orders, board()->orderCols().no, no)));
    ColumnGrid& list = *riders()->cg_staffList;
    ASSERT_TRUE(QTest::qWaitFor([&] { return riderListed(c.riderNo); }, waitMs));
    ASSERT_NO_FATAL_FAILURE(clickCell(list, riders()->staffCols().name, rowOf(list, riders()->staffCols().no, c.riderNo)));
    QTest::mouseClick(board()->btn_deliverAssign, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastAlert(board()->Alert).contains(QString::fromUtf8(c.answer)); }, waitMs))
        << lastAlert(board()->Alert).toStdString() << " / " << lastAlert(board()->errAlert).toStdString();
    board()->Alert->clearMessages();
  }
  // The riders take each through pickup to completion.
  for (std::size_t i = 0; i < entered.size(); ++i) {
    const int no = entered[i];
    SCOPED_TRACE(no);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          TOrderDetailDto done;
          OrderService::proc_GetDbOrderDetail(no, done);
          return done.processStatusCode == u"DD" && done.completeStatusCode == u"Y";
        },
        waitMs))
        << "order " << no << " shows " << boardCell(no, &TOrderSummaryCols::viewStatusCode).toStdString();
    TOrderDetailDto done;
    OrderService::proc_GetDbOrderDetail(no, done);
    EXPECT_EQ(done.shopNo, 1001);
    EXPECT_EQ(done.deliveryName, customers.at(int(i)));
  }
  EXPECT_TRUE(server_.unscripted().empty());
}

INSTANTIATE_TEST_SUITE_P(ADemoCompany, DemoDayOrders,
                         ::testing::Values(TDemoDayCase{"A", 0, 21, "김배달", "배차요청 되었습니다.", true}),
                         [](const ::testing::TestParamInfo<TDemoDayCase>& info) {
                           return std::string("Kind") + info.param.kind;
                         });

INSTANTIATE_TEST_SUITE_P(
    EveryDemoLogin, DemoDay,
    ::testing::Values(TDemoDayCase{"B", 500021, 25, "최휴식", "배차처리 되었습니다.", false},
                      TDemoDayCase{"A", 500001, 21, "김배달", "배차요청 되었습니다.", true},
                      TDemoDayCase{"Q", 500024, 27, "정선릉", "배차처리 되었습니다.", true}),
    [](const ::testing::TestParamInfo<TDemoDayCase>& info) { return std::string("Kind") + info.param.kind; });

}  // namespace
