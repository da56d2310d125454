// The map window's rider and shop lists against the demo agency as the
// manager of branch 200 (demo_b), the cache filled as a session fills it: the
// start-up load (shops, companies, share settings), the board's orders and
// the docked rider list's requests for 200 and its mutual partner 400. The
// map window docks both lists; its page records the calls: a rider click's
// centre and delivery, the shops drawn and redrawn. With
// TARSEL_DIALOG_SHOT set (a folder) the window is saved there with each list.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "support/MainThreadSendCheck.h"
#include "support/ShotWait.h"
#include "services/InitService.h"
#include "services/StaffService.h"
#include "ui/MapPageFakes.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/fills/StaffReload.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/maps/MapShopListFrm.h"
#include "ui/maps/MapStaffListFrm.h"
#include "ui/maps/MapWindows.h"
#include "widgets/ToolPanelTab.h"
#include "ui/orderdesk/MainStaffListFrm.h"

using namespace BoardTest;

namespace {

class MapListsDemoTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    Clock::useSystemClock();
    DataSchemaService::proc_SetDbStaffList6020();
    DataSchemaService::proc_SetDbMapShopList();
    MapWindows::proc_RegisterWindows();
    demo_.install(server_);
    loginAs(200, "B");
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  }
  void TearDown() override {
    map_.reset();
    OrderBoardFixture::TearDown();
  }

  // The riders of a company as the docked rider list asks for them and caches them.
  static void loadRiders(qint32 chosen) {
    const TStaffSearchRequest request = func_MainStaffSearchRequest(QStringLiteral("B"), 200, chosen);
    TStaffSearchResponse response;
    const TMainThreadSendAllowed allowed;  // the test's own set-up
    StaffService::proc_GetRestStaffSearch(request, response);
    ASSERT_EQ(response.header.resultCode, "0000");
    ASSERT_TRUE(func_ReplaceStaffScope(QStringLiteral("B"), 200, chosen, request.body.companyNo, response.body.list));
  }

  // The cache as the session fills it: the start-up load, the day's orders
  // on the board, the riders of 200 and of its partner 400.
  void loadSession() {
    EXPECT_TRUE(InitService::proc_GetRestInitSetInfo().isEmpty());
    TMainOrderListF& b = board();
    b.proc_GetOrderSearch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled() && !shown().isEmpty(); }, 15000));
    loadRiders(200);
    loadRiders(400);
  }

  TMapControlF& openMap() {
    page_ = new MapPageTest::RecordingPage;
    map_ = std::make_unique<TMapControlF>(nullptr, page_);
    map_->resize(1366, 740);
    map_->show();
    QCoreApplication::processEvents();
    return *map_;
  }
  // The session's cache, the map window opened and both lists docked in it.
  void openSessionMap() {
    ASSERT_NO_FATAL_FAILURE(loadSession());
    openMap();
    riders_ = func_FindForm<TMapStaffListF>();
    shops_ = func_FindForm<TMapShopListF>();
    ASSERT_NE(riders_, nullptr);
    ASSERT_NE(shops_, nullptr);
    ASSERT_TRUE(map_->isAncestorOf(riders_));
    ASSERT_TRUE(map_->isAncestorOf(shops_));
  }
  static QList<int> numbers(ColumnGrid* g, int col) {
    QList<int> out;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (!g->cells(col, r).isEmpty()) out << g->cells(col, r).toInt();
    return out;
  }
  static QList<int> sorted(QList<int> nos) {
    std::sort(nos.begin(), nos.end());
    return nos;
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<TMapControlF> map_;
  MapPageTest::RecordingPage* page_ = nullptr;
  TMapStaffListF* riders_ = nullptr;
  TMapShopListF* shops_ = nullptr;
};

}  // namespace

TEST_F(MapListsDemoTest, BothListsFillInTheMapWindowWithTheBranchsRidersAndShops) {
  ASSERT_NO_FATAL_FAILURE(openSessionMap());
  TMapStaffListF* riders = riders_;
  TMapShopListF* shops = shops_;

  // The branch's own riders, connected or not: one resting, one at three calls.
  ColumnGrid* g = riders->cg_staffList;
  const TStaffSearchCols& c = riders->staffCols();
  ASSERT_GE(c.no, 0) << "the rider list is laid out from layout 6020";
  EXPECT_EQ(sorted(numbers(g, c.no)), (QList<int>{23, 25, 26}));
  auto cell = [&](int no, int TStaffSearchCols::*member) {
    const int row = g->findRow(c.no, QString::number(no));
    return row < 0 ? QStringLiteral("<no row>") : g->cells(c.*member, row);
  };
  EXPECT_EQ(cell(23, &TStaffSearchCols::connectedYn), "N");
  EXPECT_EQ(cell(25, &TStaffSearchCols::restYn), "Y");
  EXPECT_EQ(cell(26, &TStaffSearchCols::processCount), "3");

  // With the share partners: 400's riders too, the other company's mark before their names.
  riders->cb_viewShareStaff->click();
  EXPECT_EQ(sorted(numbers(g, c.no)), (QList<int>{23, 25, 26, 27, 28}));
  EXPECT_TRUE(cell(27, &TStaffSearchCols::name).startsWith(QStringLiteral("<IMG src=\"idx:93\">")));
  riders->cb_viewShareStaff->click();
  // Only the partner's rider who carries a 200 order.
  riders->cb_viewOrderAssignShareStaff->click();
  EXPECT_EQ(sorted(numbers(g, c.no)), (QList<int>{23, 25, 26, 28}));

  // The shop panel opened: the branch's shops, with their coordinates; a click centres the map.
  map_->AdvToolPanelTab1->openPanel(map_->tp_shopList);
  QCoreApplication::processEvents();
  ASSERT_TRUE(shops->isVisible());
  ColumnGrid* s = shops->cg_shopList;
  const TShopSearchCols& sc = shops->shopSearchCols();
  EXPECT_EQ(sorted(numbers(s, sc.no)), (QList<int>{2001, 2002}));
  for (int r = s->firstDataRow(); r < s->rowCount(); ++r) {
    EXPECT_GT(s->cells(sc.lng, r).toDouble(), 127.0) << r;
    EXPECT_GT(s->cells(sc.lat, r).toDouble(), 37.0) << r;
  }
  // With the map's "follow" box ticked a click on a shop centres the map on it.
  if (!map_->cbx_PointMove->isChecked()) map_->cbx_PointMove->click();
  page_->scripts.clear();
  shops->cg_shopListClickCell(1, sc.name);
  EXPECT_TRUE(std::any_of(page_->scripts.begin(), page_->scripts.end(),
                          [](const QString& script) { return script.contains(QStringLiteral("setCenterPoint(json)")); }))
      << page_->scripts.join(u'\n').toStdString();

  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*map_, folder + QStringLiteral("/map_shops.png"));
    map_->AdvToolPanelTab1->openPanel(map_->tp_staffList);
    riders->cb_viewOrderAssignShareStaff->click();
    riders->cb_viewShareStaff->click();
    TestShot::proc_Save(*map_, folder + QStringLiteral("/map_riders.png"));
  }
}

TEST_F(MapListsDemoTest, ARiderClickDrawsHisDeliveryAndTheShopsGoOnTheMap) {
  ASSERT_NO_FATAL_FAILURE(openSessionMap());
  TMapStaffListF* riders = riders_;
  TMapShopListF* shops = shops_;

  // 400's rider carrying the branch's order 500025: the map centres on him,
  // then draws that one delivery.
  riders->cb_viewOrderAssignShareStaff->click();
  localSetting.edit([](TLocalSettingDto& s) { s.viewMapRiderAssignedYn = true; });
  ColumnGrid* g = riders->cg_staffList;
  page_->scripts.clear();
  riders->cg_staffListClickCell(g->findRow(riders->staffCols().no, QStringLiteral("28")), 1);
  const QStringList calls = page_->calls();
  ASSERT_EQ(calls.size(), 2) << calls.join(u'\n').toStdString();
  EXPECT_EQ(calls[0], R"(var json=JSON.stringify({"lng":127.0412,"lat":37.5027}); setCenterPoint(json);)");
  EXPECT_TRUE(calls[1].startsWith(QStringLiteral(R"(var json = JSON.stringify({"staffNo":28,)"))) << calls[1].toStdString();
  EXPECT_TRUE(calls[1].contains(QStringLiteral(R"("companyNo":400,"deliveryInfos":[{"pickupName":"신사떡볶이",)")))
      << calls[1].toStdString();
  EXPECT_TRUE(calls[1].endsWith(
      QStringLiteral(R"("deliveryName":"선릉 고객","deliveryLng":127.0545,"deliveryLat":37.5012,"processStatusCode":"DA",)"
                     R"("companyNo":200}]}); addRiderAssigned(json);)")))
      << calls[1].toStdString();

  // "지도에 매장 표시" draws both shops with their coordinates; the connected
  // filter leaves 2001 alone on the list and the map.
  map_->AdvToolPanelTab1->openPanel(map_->tp_shopList);
  QCoreApplication::processEvents();
  page_->scripts.clear();
  shops->cb_addShopAll->click();
  ASSERT_EQ(page_->calls().size(), 1);
  const QString drawn = page_->calls()[0];
  EXPECT_TRUE(drawn.contains(QStringLiteral(R"({"no":"2001","name":"논현피자","telNo":)"))) << drawn.toStdString();
  EXPECT_TRUE(drawn.contains(QStringLiteral(R"("lng":"127.0281","lat":"37.5108"})"))) << drawn.toStdString();
  EXPECT_TRUE(drawn.contains(QStringLiteral(R"("no":"2002")"))) << drawn.toStdString();
  shops->cb_viewConnectedShop->click();
  EXPECT_EQ(numbers(shops->cg_shopList, shops->shopSearchCols().no), QList<int>{2001});
  ASSERT_FALSE(page_->calls().isEmpty());
  EXPECT_TRUE(page_->calls().last().contains(QStringLiteral(R"("no":"2001")")));
  EXPECT_FALSE(page_->calls().last().contains(QStringLiteral(R"("no":"2002")")));
}
