// The map window's rider and shop lists on a fresh cache: which riders each
// option lists, pushes that add, place and drop rows, the colours, what a
// click marks on the board and sends to the map, the layout menu, and the
// shops of each company kind with the markers they draw.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <algorithm>

#include "ui/common/ports/Windows.h"
#include "support/FrameWait.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/MapShopListFrm.h"
#include "ui/maps/MapStaffListFrm.h"
#include "GridTestSupport.h"
#include "support/RiderSeed.h"

using namespace BoardTest;
using LocalSetting::TStaffListOption;

namespace {

using Rider = TestRider;

// The defaults make a shop that the lists show: company 300, connected, status "Y" and coordinates
// above 0. Tests name just the fields they change, and C++ requires designated initialisers to
// follow the declaration order, so moving a field here can stop the tests below from compiling.
struct Shop {
  qint32 no = 0;
  qint32 company = 300;
  const char* name = "매장";
  const char* connected = "Y";
  const char* status = "Y";
  double lng = 127.03;
  double lat = 37.5;
  double totalPrice = 0;
  const char* boss = "";
};

// A map window that records what it is given.
class FakeMap : public QWidget, public IMapControl {
 public:
  void proc_SetCenter(const TPointDto& point) override { centres.append(point); }
  void proc_SetUIRiderAssigned(const QString& json) override { assigned.append(json); }
  // Drawing and removing go into one list, so a test can check their order as well as their
  // content. The shops are kept as JSON text, which can be compared as a whole string.
  void proc_SetUIAddShopAll(const ApiUtils::JsonValue& shops) override { shopCalls.append(shops.toJsonText()); }
  void proc_SetUIShopRemoveAll() override { shopCalls.append(QStringLiteral("remove")); }
  QList<TPointDto> centres;
  QStringList assigned;
  QStringList shopCalls;
  // The fake takes the place of the real map window by registering under that window's kind. No
  // test hands it to a list; declaring one is enough. As the last member it is destroyed first,
  // before the recorded lists.
  TFormRegistration registration{this, func_FormKind<TMapControlF>()};
};

// Both windows are built on first use, so a test sets the login, the options and the rows first
// and then touches the list. To see a changed login or a changed stored option, it resets the
// pointer and the next call builds a new window.
class MapListsTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    DataSchemaService::proc_SetDbStaffList6020();
    DataSchemaService::proc_SetDbMapShopList();
    DataSchemaService::proc_SetDbOrderList7011();
  }
  void TearDown() override {
    // The windows go before the base fixture tears down, so they are destroyed while what it set
    // up still stands.
    staff_.reset();
    shops_.reset();
    OrderBoardFixture::TearDown();
  }

  // Taken by value because the group colour is overwritten: a colour given by the caller is lost,
  // and each rider seeded here is red.
  static void rider(TestRider r) {
    r.groupColor = "#FF0000";
    proc_SeedRider(r);
  }
  // Seeding a number again replaces the whole row, so a field left out the second time falls back
  // to its default. The status is bound before the connected flag, the reverse of their order in
  // the struct.
  static void shop(const Shop& s) {
    exec(TDbStatement(
        QStringLiteral("insert or replace into t_shop (no, company_no, company_name, name, boss_name, tel_no, "
                       "status_code, connected_yn, lng, lat, total_price, group_no, order_group_no) "
                       "values (?, ?, ?, ?, ?, '02-555-0001', ?, ?, ?, ?, ?, 0, 0)"),
        {s.no, s.company, QStringLiteral("업체%1").arg(s.company), QString::fromUtf8(s.name), QString::fromUtf8(s.boss),
         QString::fromLatin1(s.status), QString::fromLatin1(s.connected), s.lng, s.lat, s.totalPrice}));
  }
  // The share list is one comma-separated text, such as "400,500,600", and it states one direction
  // only: 300 naming 400 does not make 400 name 300. A partnership both ways needs two calls.
  static void shareCompany(qint32 no, const char* shareNos, const char* showsRiders, qint32 quarter = 100) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no, "
                                     "share_company_nos, deliver_share_view_yn) values (?, ?, 'B', 'Y', ?, ?, ?)"),
                      {no, QStringLiteral("업체%1").arg(no), quarter, QString::fromLatin1(shareNos),
                       QString::fromLatin1(showsRiders)}));
  }
  // The order belongs to company 300 whatever the rider's company is, which is how a partner's
  // rider comes to carry 300's order. The rider himself is not seeded here.
  static TOrderSummaryDto carried(qint32 no, qint32 rider, qint32 riderCompany, const char* status = "DA") {
    TOrderSummaryDto o = order(no, 300, status, "2026-03-10 11:00:00");
    o.staffNo = rider;
    o.staffCompanyNo = riderCompany;
    o.staffName = QStringLiteral("기사%1").arg(rider);
    return o;
  }
  // This writes the stored option of screen 6020 and does not touch the box of a window already
  // open. Tests rebuild the window afterwards or set its box as well.
  static void option(TStaffListOption option, bool on) { LocalSetting::proc_SaveStaffListOption(6020, option, on); }

  TMapStaffListF& staffList() {
    if (!staff_) staff_ = std::make_unique<TMapStaffListF>();
    return *staff_;
  }
  TMapShopListF& shopList() {
    if (!shops_) {
      shops_ = std::make_unique<TMapShopListF>();
      // Unlike the rider list, this window is shown when it is built, and the tests read its rows
      // without asking for a search first. The rider list is filled by an explicit search with 0.
      shops_->show();
    }
    return *shops_;
  }
  // Blank cells are skipped because an emptied grid keeps one blank data row. With a header and
  // that row, rowCount() is 2 and the result is an empty list, where toInt() would have given a
  // false 0.
  QList<int> listed(ColumnGrid* g, int col) {
    QList<int> out;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (!g->cells(col, r).isEmpty()) out << g->cells(col, r).toInt();
    return out;
  }
  QList<int> riders() { return listed(staffList().cg_staffList, staffList().staffCols().no); }
  QList<int> shopsListed() { return listed(shopList().cg_shopList, shopList().shopSearchCols().no); }
  // For checks where the set of rows matters and their order does not. Tests about placing rows
  // compare riders() or shopsListed() directly.
  static QList<int> sorted(QList<int> nos) {
    std::sort(nos.begin(), nos.end());
    return nos;
  }
  int rowOf(int no) { return staffList().cg_staffList->findRow(staffList().staffCols().no, QString::number(no)); }
  // The column is passed as a member pointer and looked up at each call, so no column index is
  // kept from before a layout change. The "<no row>" text tells a missing rider from a rider with
  // an empty cell.
  QString cellOf(int no, int TStaffSearchCols::*member) {
    const int row = rowOf(no);
    return row < 0 ? QStringLiteral("<no row>") : staffList().cg_staffList->cells(staffList().staffCols().*member, row);
  }

  std::unique_ptr<TMapStaffListF> staff_;
  std::unique_ptr<TMapShopListF> shops_;
};

}  // namespace

TEST_F(MapListsTest, RiderListIsTheMapPanelWithItsOptionsAndTheDefaultColumns) {
  option(TStaffListOption::ViewConnectedStaff, true);
  // A lower-case "y" is stored on purpose: the box below must stay unticked, which a comparison
  // ignoring case would break.
  DataUtils::proc_SetLocalDb("replace", "manager", 6020, "viewShareStaffYn", "y", "", "N");
  TMapStaffListF& l = staffList();
  EXPECT_EQ(l.tag(), 6020);
  EXPECT_EQ(func_FindFormOf<TMapStaffListF>(), &l);
  EXPECT_EQ(l.cb_viewConnectedStaff->text(), "접속한 기사만 보기");
  EXPECT_EQ(l.cb_viewOrderAssignShareStaff->toolTip(), "공유기사만 적용");
  EXPECT_EQ(l.cg_staffList->toolTip(), "직원 목록");
  // Only exactly "Y" ticks; an option without a row is unticked.
  EXPECT_TRUE(l.cb_viewConnectedStaff->isChecked());
  EXPECT_FALSE(l.cb_viewShareStaff->isChecked());
  EXPECT_FALSE(l.cb_staffListFixed->isChecked());
  // The same option exists for the main window's list. Storing it for 6020 must set the map's flag
  // and leave the main one alone.
  EXPECT_TRUE(localSetting->viewMapConnectedStaffYn);
  EXPECT_FALSE(localSetting->viewMainConnectedStaffYn);
  EXPECT_FALSE(l.cb_viewShareStaff->isHidden());
  const TStaffSearchCols& c = l.staffCols();
  EXPECT_EQ(l.cg_staffList->columnHeader(c.name), "이름");
  EXPECT_GT(c.groupColor, 0);
  // A key the map list does not write stays unbound.
  EXPECT_EQ(c.roles, -1);

  // An upper-level login has no share boxes. The window is rebuilt because the one above was made
  // under the earlier login.
  loginAs(100, "Q");
  staff_.reset();
  EXPECT_TRUE(staffList().cb_viewShareStaff->isHidden());
  EXPECT_TRUE(staffList().cb_viewOrderAssignShareStaff->isHidden());
}

TEST_F(MapListsTest, EachOptionCombinationListsItsRiders) {
  // 300 lists 400, 500 and 600; 400 and 500 list it back, only 400 shows its
  // riders; 52 and 62 carry 300's orders.
  shareCompany(300, "400,500,600", "N");
  shareCompany(400, "300", "Y");
  shareCompany(500, "300", "N");
  shareCompany(600, "", "Y");
  for (const Rider& r : {Rider{.no = 31}, Rider{.no = 32, .connected = "N"}, Rider{.no = 41, .company = 400},
                         Rider{.no = 42, .company = 400, .connected = "N"}, Rider{.no = 51, .company = 500},
                         Rider{.no = 52, .company = 500}, Rider{.no = 61, .company = 600},
                         Rider{.no = 62, .company = 600}, Rider{.no = 71, .company = 700}})
    rider(r);
  // Rider 52 belongs to a partner that hides its riders, and rider 62 to a company that does not
  // list 300 back. Carrying an order is what can bring either of them into the list.
  save({carried(1, 52, 500), carried(2, 62, 600, "DP")});

  // Take "share partners": 31 and 32 are 300's own, 41 and 42 come from 400, which shows its
  // riders, and 52 comes in through his order while 51 stays out. 62 is missing because 600 does
  // not list 300, yet the assign option lists him. Ticking connected drops 32 and 42. Rider 71 of
  // company 700 appears in no case.
  const struct {
    const char* name;
    const char* kind;
    bool connected, share, assign;
    QList<int> riders;
  } cases[] = {
      {"own riders", "B", false, false, false, {31, 32}},
      {"own connected riders", "B", true, false, false, {31}},
      {"share partners", "B", false, true, false, {31, 32, 41, 42, 52}},
      {"connected share partners", "B", true, true, false, {31, 41, 52}},
      {"own riders and the carrying ones", "B", false, false, true, {31, 32, 52, 62}},
      {"both share boxes: the carrying ones win", "B", false, true, true, {31, 32, 52, 62}},
      {"upper level: the stored selection, share boxes ignored", "Q", false, true, true, {31, 32, 41, 42}},
      {"upper level, connected", "Q", true, false, false, {31, 41}},
  };
  // The selection is stored once for the whole table, but it shapes just the "Q" cases; the "B"
  // cases give the same riders as if it were absent.
  ASSERT_TRUE(LocalSetting::func_SaveCompanySelected(13, {300, 400}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The conversion to std::string makes this compare the text; two const char pointers would be
    // compared by address.
    loginAs(c.kind == std::string("B") ? 300 : 100, c.kind);
    option(TStaffListOption::ViewConnectedStaff, c.connected);
    option(TStaffListOption::ViewShareStaff, c.share);
    option(TStaffListOption::ViewOrderAssignShareStaff, c.assign);
    staff_.reset();
    staffList().proc_GetDbStaffSearch(0);
    EXPECT_EQ(sorted(riders()), c.riders);
  }
  // The share mark goes before another company's rider's name, escaped; not
  // for an upper level.
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::name), "기사");
  // The last case left an upper-level login with connected on and both share options off. Logging
  // in as 300 and turning sharing on is therefore enough to list 41, who is connected.
  loginAs(300, "B");
  option(TStaffListOption::ViewShareStaff, true);
  exec(TDbStatement(QStringLiteral("update t_staff set name = '<b>박</b>' where no = 41")));
  staff_.reset();
  staffList().proc_GetDbStaffSearch(0);
  // The mark and the spacer are real markup while the name is escaped, so a name holding tags
  // cannot change how the cell is drawn.
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::name),
            "<IMG src=\"idx:93\"><font size=\"1\">.</font>&lt;b&gt;박&lt;/b&gt;");
  EXPECT_EQ(cellOf(31, &TStaffSearchCols::name), "기사");
}

TEST_F(MapListsTest, ABoxClickStoresAndRefillsAndTheFixedOrderOnlyStores) {
  rider({.no = 31});
  rider({.no = 32, .connected = "N"});
  TMapStaffListF& l = staffList();
  l.proc_GetDbStaffSearch(0);
  EXPECT_EQ(sorted(riders()), (QList<int>{31, 32}));
  l.cb_viewConnectedStaff->click();
  EXPECT_TRUE(LocalSetting::func_GetStaffListOption(6020, TStaffListOption::ViewConnectedStaff, false));
  // Screen 6010 has its own stored option, which a click in this window must not change.
  EXPECT_FALSE(LocalSetting::func_GetStaffListOption(6010, TStaffListOption::ViewConnectedStaff, false));
  EXPECT_EQ(riders(), QList<int>{31});
  // Rider 33 is written to the table without a push. He is the probe: had the fixed-order box
  // refilled the list, he would appear in the last check.
  rider({.no = 33});
  l.cb_staffListFixed->click();
  EXPECT_TRUE(localSetting->viewMapStaffListFixedYn);
  EXPECT_TRUE(LocalSetting::func_GetStaffListOption(6020, TStaffListOption::ViewStaffListFixed, false));
  EXPECT_EQ(riders(), QList<int>{31});  // no refill
}

TEST_F(MapListsTest, PushesInsertPlaceAndRemoveRidersKeepingTheSelection) {
  TMapStaffListF& l = staffList();
  l.proc_GetDbStaffSearch(0);
  EXPECT_TRUE(riders().isEmpty());
  // Into row 1 of an empty grid.
  rider({.no = 31, .name = "다기사"});
  // A rider's number handles that one rider as a push does, while 0 fills the whole list. The
  // result is checked after a frame, once the pushed change has reached the grid.
  l.proc_GetDbStaffSearch(31);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(rowOf(31), 1);
  rider({.no = 32, .name = "가기사", .connected = "N"});
  rider({.no = 33, .name = "나기사"});
  l.proc_GetDbStaffSearch(32);
  l.proc_GetDbStaffSearch(33);
  ASSERT_TRUE(TestWait::func_Frame());
  // Connected first, then by name.
  EXPECT_EQ(riders(), (QList<int>{33, 31, 32}));
  l.cg_staffList->setCurrentRow(rowOf(31));
  // A rider who disconnects while only connected ones show goes; the
  // selection stays on the rider chosen before.
  option(TStaffListOption::ViewConnectedStaff, true);
  // Both the stored option and the box are set. setChecked() does not send clicked(), so this does
  // not act as a user's click would, and rows already listed stay until a push names them.
  staff_->cb_viewConnectedStaff->setChecked(true);
  rider({.no = 33, .name = "나기사", .connected = "N"});
  l.proc_GetDbStaffSearch(33);
  ASSERT_TRUE(TestWait::func_Frame());
  // Rider 32 is not connected either but remains, because no push has named him since the option
  // changed. Only 33 was pushed, so only 33 leaves.
  EXPECT_EQ(riders(), (QList<int>{31, 32}));
  // The row is looked up again because 33 stood above 31: his leaving moves 31 from row 2 to row
  // 1, and the selection has to move along.
  EXPECT_EQ(l.cg_staffList->currentRow(), rowOf(31));
  // The selected rider leaving keeps a row.
  rider({.no = 31, .connected = "N"});
  rider({.no = 32, .connected = "N"});
  l.proc_GetDbStaffSearch(32);
  l.proc_GetDbStaffSearch(31);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_TRUE(riders().isEmpty());
  // The header and one blank row remain, the state that the insert into row 1 started from.
  EXPECT_EQ(l.cg_staffList->rowCount(), 2);
  // Fixed order: a new rider is appended, not placed.
  rider({.no = 34, .name = "하"});
  rider({.no = 35, .name = "가"});
  localSetting.edit([](TLocalSettingDto& s) { s.viewMapStaffListFixedYn = true; });
  l.proc_GetDbStaffSearch(34);
  l.proc_GetDbStaffSearch(35);
  ASSERT_TRUE(TestWait::func_Frame());
  // By name 35 ("가") would come before 34 ("하"), so this order shows that the second push was
  // appended.
  EXPECT_EQ(riders(), (QList<int>{34, 35}));
}

TEST_F(MapListsTest, RiderColoursAreSilverMintAndYellow) {
  rider({.no = 31, .name = "가", .processCount = 3});
  rider({.no = 32, .name = "나", .rest = "Y"});
  rider({.no = 33, .name = "다", .connected = "N"});
  // The limit equals rider 31's count of 3, so the yellow cell below shows that reaching the limit
  // is enough, not just passing it.
  localSetting.edit([](TLocalSettingDto& s) { s.deliverProcessCount = 3; });
  TMapStaffListF& l = staffList();
  l.proc_GetDbStaffSearch(0);
  const TStaffSearchCols& c = l.staffCols();
  // The colour belongs to a cell, not to a row: rider 31 is yellow in the count column and white
  // in the name column, and resting rider 32 is mint by name but white by count.
  const struct {
    int no;
    int TStaffSearchCols::*col;
    QColor expected;
  } cases[] = {
      {33, &TStaffSearchCols::telNo, QColor(192, 192, 192)}, {33, &TStaffSearchCols::name, QColor(192, 192, 192)},
      {32, &TStaffSearchCols::name, QColor(161, 222, 207)},  {31, &TStaffSearchCols::name, QColor(Qt::white)},
      {31, &TStaffSearchCols::processCount, QColor(255, 255, 0)}, {32, &TStaffSearchCols::processCount, QColor(Qt::white)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.no);
    TCellColor color;
    l.proc_StaffCellColor(c.*(k.col), rowOf(k.no), color);
    EXPECT_EQ(color.background, k.expected);
  }
}

TEST_F(MapListsTest, ARiderClickMarksTheBoardAndCentresTheMap) {
  rider({.no = 21, .name = "김배달", .lng = 127.0465, .lat = 37.4884});
  rider({.no = 22, .name = "영점", .lng = 0, .lat = 0});
  TOrderSummaryDto first = carried(1, 21, 300, "DA");
  first.pickupName = QStringLiteral("역삼분식");
  // Three statuses are saved so that one click can tell them apart: orders 1 and 3 are marked when
  // their rider is clicked, and order 2, "CO", stays unmarked although it shares rider 21 with
  // order 1.
  save({first, carried(2, 21, 300, "CO"), carried(3, 22, 300, "DC")});
  TMapStaffListF& l = staffList();
  l.proc_GetDbStaffSearch(0);
  TMainOrderListF& b = boardOn(1);
  const TOrderSummaryCols& oc = b.orderCols();
  // Reads the colour the board has set on the order's row, up to the assigned-name column. An
  // invalid colour means the row carries no mark.
  auto mark = [&](const char* no) { return b.cg_orderList->colorsTo(oc.viewAssignName, b.cg_orderList->findRow(oc.no, no)); };
  FakeMap map;

  // At 0/0 the rider marks his orders but does not move the map.
  l.cg_staffListClickCell(rowOf(22), 1);
  EXPECT_EQ(mark("3"), QColor(255, 255, 0));
  EXPECT_TRUE(map.centres.isEmpty());
  EXPECT_TRUE(map.assigned.isEmpty());

  // Without the option: the centre, then no deliveries; "CO" is no map status.
  l.cg_staffListClickCell(rowOf(21), 1);
  EXPECT_EQ(mark("1"), QColor(255, 255, 0));
  EXPECT_FALSE(mark("2").isValid());
  // The mark of the rider clicked before is taken away, so the board shows one rider's orders at a
  // time.
  EXPECT_FALSE(mark("3").isValid());
  ASSERT_EQ(map.centres.size(), 1);
  EXPECT_DOUBLE_EQ(map.centres[0].lat, 37.4884);
  // With the option off the map still gets one call, with an empty text. With the option on and
  // nothing to deliver it gets "{}" instead, as checked further down.
  EXPECT_EQ(map.assigned, QStringList{QString()});

  localSetting.edit([](TLocalSettingDto& s) { s.viewMapRiderAssignedYn = true; });
  l.cg_staffListClickCell(rowOf(21), 1);
  ASSERT_EQ(map.assigned.size(), 2);
  EXPECT_TRUE(map.assigned[1].startsWith(R"({"staffNo":21,"name":"김배달","lng":127.0465,"lat":37.4884,"companyNo":300,)"
                                         R"("deliveryInfos":[{"pickupName":"역삼분식")"));
  // The order is changed straight in the table, and the next click already reports no deliveries,
  // so the click reads the stored orders afresh.
  exec(TDbStatement(QStringLiteral("update t_order set process_status_code = 'DD' where no = 1")));
  l.cg_staffListClickCell(rowOf(21), 1);
  EXPECT_EQ(map.assigned.last(), "{}");
  l.cg_staffListClickCell(0, 1);  // the header: nothing
  // The three calls are the empty text, the rider with his delivery, and "{}". The header click
  // added none.
  EXPECT_EQ(map.assigned.size(), 3);
}

TEST_F(MapListsTest, LayoutMenuHidesSavesResetsAndReportsAFailedSave) {
  rider({.no = 31, .name = "가"});
  TMapStaffListF& l = staffList();
  l.proc_GetDbStaffSearch(0);
  ColumnGrid* grid = l.cg_staffList;
  auto action = [&](const char* name) { return l.pm_SetGrid->findChild<QAction*>(QString::fromLatin1(name)); };
  const int tel = l.staffCols().telNo;
  ASSERT_GT(grid->colWidth(tel), 0);
  // Hiding works on the current column, so the phone column is made current before the menu action
  // is triggered.
  grid->setCurrentCell(tel, 1);
  action("mi_columnHidden")->trigger();
  // The tag serves as the unsaved-changes flag: 1 after a column is hidden, still 1 after a
  // refused save, and 0 once the layout is stored.
  EXPECT_EQ(grid->tag(), 1);
  EXPECT_EQ(l.lb_Toast->text(), "변경된 정보가 있습니다. 사용자 설정 저장하세요.");

  // A store that refuses the layout keeps the notice.
  exec(TDbStatement(QStringLiteral("create trigger refuse_layout before insert on t_local_setting "
                                   "when new.key_01 = 'staffList' begin select raise(abort, 'refused'); end")));
  action("mi_gridCustomSetting")->trigger();
  ASSERT_FALSE(l.errAlert->messages().isEmpty());
  EXPECT_TRUE(l.errAlert->messages().last().contains(QStringLiteral("저장되지 않았습니다.")));
  EXPECT_EQ(grid->tag(), 1);
  // With the trigger gone the same action succeeds, which shows that the refused save left the
  // hidden column in place to be saved later.
  exec(TDbStatement(QStringLiteral("drop trigger refuse_layout")));

  action("mi_gridCustomSetting")->trigger();
  EXPECT_EQ(grid->tag(), 0);
  EXPECT_TRUE(l.lb_Toast->isHidden());
  EXPECT_EQ(grid->colWidth(l.staffCols().telNo), 0);
  EXPECT_EQ(riders(), QList<int>{31});
  action("mi_gridReset")->trigger();
  // Reset brings the hidden column back at its default width of 110, and the rows survive both the
  // save and the reset.
  EXPECT_EQ(grid->colWidth(l.staffCols().telNo), 110);
  EXPECT_EQ(riders(), QList<int>{31});
}

TEST_F(MapListsTest, ShopsOfTheQuarterOrTheOwnCompany) {
  // Companies 300 and 400 share quarter 100 and 500 is in 900, so the "Q" login of 100 gets shops
  // 1 and 2. Shop 4 has status "N" and is in no result, not even for its own company.
  shareCompany(300, "", "N", 100);
  shareCompany(400, "", "N", 100);
  shareCompany(500, "", "N", 900);
  shop({.no = 1, .company = 300, .name = "역삼분식", .totalPrice = 12500.5});
  shop({.no = 2, .company = 400, .name = "강남치킨"});
  shop({.no = 3, .company = 500, .name = "다른본사"});
  shop({.no = 4, .company = 300, .name = "정지매장", .status = "N"});
  const struct {
    const char* kind;
    qint32 company;
    QList<int> shops;
  } cases[] = {{"Q", 100, {1, 2}}, {"B", 300, {1}}, {"A", 400, {2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    loginAs(c.company, c.kind);
    shops_.reset();
    EXPECT_EQ(sorted(shopsListed()), c.shops);
  }
  loginAs(300, "B");
  shops_.reset();
  const TShopSearchCols& c = shopList().shopSearchCols();
  ColumnGrid* g = shopList().cg_shopList;
  EXPECT_EQ(shopList().tag(), 4020);
  EXPECT_EQ(g->columnHeader(c.name), "상호");
  // Row 1 can be read directly because company 300 has a single shop that is listed.
  EXPECT_EQ(g->cells(c.name, 1), "역삼분식");
  EXPECT_EQ(g->cells(c.depositTotalPrice, 1), "12500.5");
  EXPECT_EQ(g->cells(c.lng, 1), "127.03");
  EXPECT_EQ(g->cells(c.companyName, 1), "업체300");
}

TEST_F(MapListsTest, ServerNamesShowAsWrittenAndThePageGetsTheRidersPlainName) {
  loginAs(300, "B");
  shareCompany(300, "400", "N");
  shareCompany(400, "300", "Y");
  shop({.no = 1, .name = "<font color=red>역삼</font>분식"});
  const TShopSearchCols& sc = shopList().shopSearchCols();
  ColumnGrid* shops = shopList().cg_shopList;
  const int shopRow = shops->findRow(sc.no, QStringLiteral("1"));
  // Row 0 is the header, so a row above 0 proves that the shop was found before its cell is read.
  ASSERT_GT(shopRow, 0);
  ASSERT_GE(sc.name, 0);
  EXPECT_EQ(GridTest::shownText(*shops, sc.name, shopRow), "<font color=red>역삼</font>분식");

  // Another company's rider: the mark before his name in the list, his name
  // alone, as written, on the page.
  option(TStaffListOption::ViewShareStaff, true);
  rider({.no = 41, .company = 400, .name = "<b>박</b>공유", .lng = 127.0465, .lat = 37.4884});
  // He needs an order of 300 that he is carrying, since the page text checked below is sent for a
  // rider with deliveries.
  save({carried(1, 41, 400)});
  localSetting.edit([](TLocalSettingDto& s) { s.viewMapRiderAssignedYn = true; });
  TMapStaffListF& l = staffList();
  l.proc_GetDbStaffSearch(0);
  EXPECT_EQ(GridTest::shownText(*l.cg_staffList, l.staffCols().name, rowOf(41)), "<b>박</b>공유");
  FakeMap map;
  l.cg_staffListClickCell(rowOf(41), 1);
  ASSERT_EQ(map.assigned.size(), 1);
  EXPECT_TRUE(map.assigned[0].startsWith(R"({"staffNo":41,"name":"<b>박</b>공유","lng":127.0465,)"))
      << map.assigned[0].toStdString();
}

TEST_F(MapListsTest, PushedShopsAndTheMarkersOnTheMap) {
  loginAs(300, "B");
  FakeMap map;
  TMapShopListF& l = shopList();
  // No shops: an empty list, and nothing listed.
  l.cb_addShopAll->click();
  EXPECT_EQ(map.shopCalls, QStringList{"[]"});
  // A pushed shop goes into row 1 of an empty grid, the next at the end, unsorted.
  shop({.no = 7, .name = "나매장", .boss = "나"});
  l.proc_GetDbShopSearch(4020, 7, QString(), QString());
  shop({.no = 5, .name = "가매장", .connected = "N", .boss = "가"});
  l.proc_GetDbShopSearch(4020, 5, QString(), QString());
  ASSERT_TRUE(TestWait::func_Frame());
  // By name shop 5 would come first, so 7 before 5 proves that a push appends without sorting.
  EXPECT_EQ(shopsListed(), (QList<int>{7, 5}));
  // Connected only: refilled and redrawn.
  l.cb_viewConnectedShop->click();
  EXPECT_EQ(shopsListed(), QList<int>{7});
  // Two calls in all: the "[]" and this redraw. The pushes sent nothing to the map themselves, and
  // the redraw came without a "remove" before it.
  ASSERT_EQ(map.shopCalls.size(), 2);
  // Numbers travel as text here, coordinates included. Shop 5 is left out because it is not
  // connected.
  EXPECT_EQ(map.shopCalls[1], R"([{"no":"7","name":"나매장","telNo":"02-555-0001","lng":"127.03","lat":"37.5"}])");
  // The only shop leaving empties the grid and keeps its row.
  shop({.no = 7, .name = "나매장", .connected = "N"});
  l.proc_GetDbShopSearch(4020, 7, QString(), QString());
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_TRUE(shopsListed().isEmpty());
  EXPECT_EQ(l.cg_shopList->rowCount(), 2);
  // The box was ticked by the first click, so this one unticks it and clears the markers.
  l.cb_addShopAll->click();
  EXPECT_EQ(map.shopCalls.last(), "remove");

  // A click centres when both coordinates are above 0.
  l.cb_viewConnectedShop->click();
  shop({.no = 8, .name = "무좌표", .lng = 0, .lat = 0, .boss = "다"});
  l.proc_GetDbShopSearch(4020, 0, QStringLiteral("Y"), QString());
  ASSERT_TRUE(TestWait::func_Frame());
  const int noCol = l.shopSearchCols().no;
  l.cg_shopListClickCell(l.cg_shopList->findRow(noCol, QStringLiteral("8")), 1);
  EXPECT_TRUE(map.centres.isEmpty());
  // Shop 5 kept the default coordinates, so its click gives the first centre the map receives.
  l.cg_shopListClickCell(l.cg_shopList->findRow(noCol, QStringLiteral("5")), 1);
  ASSERT_EQ(map.centres.size(), 1);
  EXPECT_DOUBLE_EQ(map.centres[0].lng, 127.03);
}
