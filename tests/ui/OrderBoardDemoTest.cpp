// The board against the demo agency: shown as the manager of company 300, it
// reloads the demo orders and lists those of every shown group; as the
// manager of branch 200, its own orders and the shared ones of its mutual
// share partner 400; a dispatch comes back as a push. With
// TARSEL_BOARD_SHOT set it saves a picture of itself there.
#include <QPushButton>
#include <QTest>

#include "ui/common/ports/Windows.h"
#include "localdb/DataUtils.h"
#include "net/TcpLink.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "ui/OrderBoardFixture.h"
#include "ui/orderdesk/StaffListPort.h"
#include "widgets/AlertWindow.h"
#include "support/ShotWait.h"

using namespace BoardTest;

namespace {

class OrderBoardDemoTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    Clock::useSystemClock();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
  }
  void TearDown() override {
    board_.reset();
    proc_SetPushDispatcher(nullptr);
    AppFlags::setLoginYn(false);
    OrderBoardFixture::TearDown();
  }
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

// A rider list of the form's class name whose current rider is connected
// demo rider 21.
class RiderList : public QWidget, public IStaffListSelection {
 public:
  TSelectedRider func_CurrentRider() const override { return {21, QStringLiteral("김배달"), QStringLiteral("Y")}; }
  TFormRegistration registration{this, func_FormKind<TMainStaffListF>()};
};

}  // namespace

TEST_F(OrderBoardDemoTest, ShownBoardListsTheDemoOrders) {
  board_ = std::make_unique<TMainOrderListF>();
  board_->resize(1600, 600);
  board_->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return board_->btn_order_search->isEnabled() && !shown().isEmpty(); }, 15000));
  const QList<int> rows = shown();
  for (int no : {500001, 500002, 500003, 500011, 500012, 500013, 500014}) EXPECT_TRUE(rows.contains(no)) << no;
  for (int no : {500004, 500006, 500007}) EXPECT_FALSE(rows.contains(no)) << no;  // delivered
  // 300 lists 200 one way, and 400 is no partner of 300: their orders stay out.
  for (int no : {500021, 500022, 500023, 500024}) EXPECT_FALSE(rows.contains(no)) << no;
  EXPECT_EQ(board_->pnl_multiDeliverAssign->width(), 0);
  const QString shot = qEnvironmentVariable("TARSEL_BOARD_SHOT");
  if (!shot.isEmpty()) {
    TestShot::proc_Save(*board_, shot);
  }
}

TEST_F(OrderBoardDemoTest, BranchSeesTheSharedOrdersOfItsMutualPartner) {
  // The company cache as the start-up load leaves it: the demo companies'
  // share lists and share-view options.
  for (const standin::JsonValue& c : demo_.companies()) {
    QStringList nos;
    for (const standin::JsonValue& n : c["setting"]["shareCompanyNos"].items()) nos << QString::fromStdString(n.asString());
    const std::string view = c["setting"]["optionValues"]["orderShareViewYn"].asString();
    company(qint32(c["no"].asInt()), view.c_str(), nos.join(QLatin1Char(',')).toLatin1().constData());
  }
  loginAs(200, "B");
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  DataUtils::proc_SetLocalDb("replace", "manager", qint32(loginStaff->no), "orderViewShareCompanyYn", "Y", "", "N");
  board_ = std::make_unique<TMainOrderListF>();
  board_->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return board_->btn_order_search->isEnabled() && !shown().isEmpty(); }, 15000));
  EXPECT_EQ(shown(), (QList<int>{500021, 500022, 500023, 500025}));
  // 400's unshared order never came: the cache holds the branch's tree and the shared ones.
  TOrderDetailDto unshared;
  OrderService::proc_GetDbOrderDetail(500024, unshared);
  EXPECT_EQ(unshared.no, 0);
  // The own company alone.
  board_->cb_orderViewShareCompanyYn->click();
  EXPECT_EQ(shown(), (QList<int>{500023, 500025}));  // 500025 carried by 400's rider
}

TEST_F(OrderBoardDemoTest, ADispatchComesBackAsAPushOnItsRow) {
  ServiceTest::usePushLinkOf(server_);
  TPushDispatcher dispatcher;
  proc_SetPushDispatcher(&dispatcher);
  AppFlags::setLoginYn(true);
  RiderList riders;
  board_ = std::make_unique<TMainOrderListF>();
  board_->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return board_->btn_order_search->isEnabled() && shown().contains(500001); }, 15000));
  auto link = std::make_unique<TTcpLink>();
  link->proc_Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return link->func_Connected() && server_.clientCount() == 1; }, 15000));

  ColumnGrid* g = board_->cg_orderList;
  g->setCurrentRow(g->findRow(board_->orderCols().no, QStringLiteral("500001")));
  board_->btn_deliverAssign->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return cell(500001, &TOrderSummaryCols::viewStatusCode) == u"강제배정"; }, 15000))
      << cell(500001, &TOrderSummaryCols::viewStatusCode).toStdString();
  EXPECT_EQ(cell(500001, &TOrderSummaryCols::staffNo), "21");
  // The push on the link can come before the dispatch's own answer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !board_->Alert->messages().isEmpty(); }, 15000));
  EXPECT_TRUE(board_->Alert->messages().last().contains(QStringLiteral("배차처리 되었습니다.")));

  link.reset();
  board_.reset();
  proc_SetPushDispatcher(nullptr);
  AppFlags::setLoginYn(false);
}
