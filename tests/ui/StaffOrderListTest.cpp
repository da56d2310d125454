// The rider's orders panel on a fresh cache: only the shown rider's orders in
// "DA", "DC", "DB", "DP", one row per push, its server request's window at
// 05:59 and 06:00, and the map centred on a click while a map window is open.
#include <QTest>

#include "ui/common/ports/Windows.h"
#include "support/FrameWait.h"
#include "support/ShotWait.h"
#include "localdb/LocalSetting.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"

using namespace BoardTest;

namespace {

// A map window of the form's class name that records its centres.
class FakeMap : public QWidget, public IMapControl {
 public:
  // Keeps the points in call order, so a test can check both how many times the map was centred
  // and where.
  void proc_SetCenter(const TPointDto& point) override { centres.append(point); }
  void proc_SetUIRiderAssigned(const QString&) override {}
  QList<TPointDto> centres;
  // Makes the fake findable under the map form's class. As a member it comes and goes with the
  // object, so a test opens a map by declaring a FakeMap.
  TFormRegistration registration{this, func_FormKind<TMapControlF>()};
};

// Orders are saved to the cache first and then announced through proc_GetDbOrderList(order,
// rider), the way a push arrives. Order 0 loads the rider's whole list, any other number concerns
// that one order. The tests then read the grid back through rows().
class StaffOrderListTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    DataSchemaService::proc_SetDbOrderList7011();
  }
  void TearDown() override {
    // The panel is destroyed before the base fixture takes down what it set up.
    panel_.reset();
    OrderBoardFixture::TearDown();
  }
  // An order of company 300 with the given rider and status. The delivery point is fixed, and the
  // map test compares against these same two numbers.
  static TOrderSummaryDto riderOrder(qint32 no, qint32 rider, const char* status) {
    TOrderSummaryDto o = order(no, 300, status, "2026-03-10 11:00:00");
    o.staffNo = rider;
    o.staffCompanyNo = 300;
    o.staffName = QStringLiteral("기사%1").arg(rider);
    o.deliveryLng = 127.0465;
    o.deliveryLat = 37.4884;
    return o;
  }
  // Creates the panel on first use, so a test can fill the cache before the panel exists.
  TMainStaffOrderListF& panel() {
    if (!panel_) {
      panel_ = std::make_unique<TMainStaffOrderListF>();
      panel_->resize(1200, 300);
      panel_->show();
    }
    return *panel_;
  }
  void showRider(qint32 rider) {
    // The tag names the rider being shown and has to be set before the load: a load for a rider
    // who is not in the tag leaves the grid empty.
    proc_SetFormTag(panel().pnl_orderList, rider);
    panel().proc_GetDbOrderList(0, rider);
  }
  QList<int> rows() {
    QList<int> out;
    ColumnGrid* g = panel().cg_orderList;
    // Starts below the header and skips rows without an order number, because a grid without
    // orders may still hold a blank row.
    for (int r = 1; r < g->rowCount(); ++r)
      if (!g->cells(panel().orderCols().no, r).isEmpty()) out << g->cells(panel().orderCols().no, r).toInt();
    return out;
  }
  std::unique_ptr<TMainStaffOrderListF> panel_;
};

}  // namespace

TEST_F(StaffOrderListTest, ShowsTheRidersOrdersAndFollowsTheirPushes) {
  // Order 3 belongs to rider 22, and "DD" and "SO" are not among the four listed statuses, so
  // orders 1 and 2 remain.
  save({riderOrder(1, 21, "DA"), riderOrder(2, 21, "DP"), riderOrder(3, 22, "DA"), riderOrder(4, 21, "DD"),
        riderOrder(5, 21, "SO")});
  EXPECT_EQ(panel().windowTitle(), "기사 접수 목록");
  EXPECT_EQ(panel().tag(), 7011);
  panel().proc_GetDbOrderList(0, 21);  // no rider shown yet
  EXPECT_TRUE(rows().isEmpty());
  showRider(21);
  EXPECT_EQ(rows(), (QList<int>{1, 2}));
  EXPECT_EQ(panel().cg_orderList->cells(panel().orderCols().viewStatusCode, 1), "배차완료");

  // Another rider's push changes nothing.
  save({riderOrder(6, 22, "DA")});
  panel().proc_GetDbOrderList(6, 22);
  // Gives the push time to reach the grid; without the wait the check could pass before a wrong
  // row appears.
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(rows(), (QList<int>{1, 2}));
  // A delivered order loses its row; a new one gets one.
  TOrderSummaryDto done = riderOrder(1, 21, "DD");
  done.completeStatusCode = QStringLiteral("Y");
  save({done, riderOrder(7, 21, "DB")});
  // Both pushes come before one wait, so two changes arriving together must each take effect: row
  // 1 goes and 7 follows 2.
  panel().proc_GetDbOrderList(1, 21);
  panel().proc_GetDbOrderList(7, 21);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(rows(), (QList<int>{2, 7}));
}

TEST_F(StaffOrderListTest, NewOrderIntoAnEmptyGridLandsInRowOne) {
  showRider(21);
  EXPECT_TRUE(rows().isEmpty());
  save({riderOrder(9, 21, "DA")});
  panel().proc_GetDbOrderList(9, 21);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(panel().cg_orderList->cells(panel().orderCols().no, 1), "9");
  // The header plus one order: the new order takes the blank row instead of being added below it.
  EXPECT_EQ(panel().cg_orderList->rowCount(), 2);
}

TEST_F(StaffOrderListTest, ServerRequestWindowAt0559And0600) {
  struct Case {
    const char* now;
    const char* from;
    const char* to;
  };
  // One minute moves both ends. At 05:59 the window runs 48 hours, from 03-08 to 03-10 at 06:00;
  // at 06:00 it starts a day earlier and ends a day later, which makes 96 hours.
  for (const Case& c : {Case{"2026-03-10 05:59:00", "2026-03-08 06:00:00", "2026-03-10 06:00:00"},
                        Case{"2026-03-10 06:00:00", "2026-03-07 06:00:00", "2026-03-11 06:00:00"}}) {
    // The clock is frozen before the request is built, because the window is worked out from the
    // current time.
    Clock::freezeAt(at(c.now));
    const TOrderSearchRequest r = func_StaffOrderSearchRequest(21);
    EXPECT_EQ(r.header.serviceCode, "ORDER_SEARCH_REQUEST");
    EXPECT_EQ(r.body.searchFromDt, c.from) << c.now;
    EXPECT_EQ(r.body.searchToDt, c.to) << c.now;
    EXPECT_EQ(r.body.size, 99);
    EXPECT_EQ(r.body.assignStaffNo, 21);
    EXPECT_EQ(r.body.completeStatusCodes, TArgOfString{"P"});
    EXPECT_EQ(r.body.processStatusCodes, (TArgOfString{"DA", "DC", "DB", "DP"}));
  }
}

TEST_F(StaffOrderListTest, HeaderClickSortsAndMarksAndAClickCentresTheMap) {
  save({riderOrder(1, 21, "DA"), riderOrder(2, 21, "DP")});
  showRider(21);
  ColumnGrid* grid = panel().cg_orderList;
  const int amount = panel().orderCols().amount;
  // The amount column must not be 0, or the click and the stored index below would prove nothing.
  ASSERT_GT(amount, 0);
  // Row 0 is the header, so this click asks for a sort instead of choosing an order.
  panel().cg_orderListClickCell(0, amount);
  EXPECT_EQ(panel().orderSortIdx(), panel().orderCols().viewPickupTime);  // falls back
  EXPECT_EQ(grid->headerFontColor(panel().orderCols().viewMinutes), QColor(Qt::red));
  // The column clicked is what gets stored under 7011, not the one the sort fell back to. The -1
  // is returned when nothing is stored and so cannot pass for a column.
  EXPECT_EQ(LocalSetting::func_GetOrderSortIdx(7011, -1), amount);

  panel().cg_orderListClickCell(1, panel().orderCols().viewDeliveryAddress);  // no map open
  FakeMap map;
  panel().cg_orderListClickCell(1, panel().orderCols().viewDeliveryAddress);
  // One centre, not two: the click made before the map existed is not delivered later.
  ASSERT_EQ(map.centres.size(), 1);
  EXPECT_DOUBLE_EQ(map.centres[0].lng, 127.0465);
  EXPECT_DOUBLE_EQ(map.centres[0].lat, 37.4884);
  // The rider's marks on both rows.
  panel().cg_orderListClickCell(1, panel().orderCols().viewAssignName);
  // One click on row 1 colours the name cell of row 2 as well, since both orders belong to rider
  // 21.
  EXPECT_TRUE(grid->colorsTo(panel().orderCols().viewAssignName, 1).isValid());
  EXPECT_TRUE(grid->colorsTo(panel().orderCols().viewAssignName, 2).isValid());
  // The picture is saved only when this variable holds a target; a normal run skips it.
  const QString shot = qEnvironmentVariable("TARSEL_PANEL_SHOT");
  if (!shot.isEmpty()) {
    TestShot::proc_Save(panel(), shot);
  }
}
