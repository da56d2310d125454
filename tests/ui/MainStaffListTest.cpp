// The docked rider list on a fresh cache: which riders each company choice
// and view option lists, the role match, the row order, pushes that drop or
// add a rider, the cells and colours, the server request of a company choice
// with the cache it replaces, and what a click or a double click starts.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <algorithm>

#include "ui/common/ports/Windows.h"
#include "support/FrameWait.h"
#include "support/RiderSeed.h"
#include "localdb/DataUtils.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "localdb/LocalSetting.h"
#include "net/ApiUtils.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/StaffListPort.h"
#include "widgets/SearchEdit.h"

using namespace BoardTest;
using standin::Answer;
using standin::Body;

namespace {

using Rider = TestRider;

// A map window of the form's class name that records what it is given.
class FakeMap : public QWidget, public IMapControl {
 public:
  // Calls are only appended, so the tests can read the size of a list as the number of calls and
  // the last entry as the newest one.
  void proc_SetCenter(const TPointDto& point) override { centres.append(point); }
  void proc_SetUIRiderAssigned(const QString& json) override { assigned.append(json); }
  QList<TPointDto> centres;
  QStringList assigned;
  // Registers the fake under the kind of TMapControlF, so a lookup by that kind can reach it. As
  // the last member it is built after the two lists and destroyed before them.
  TFormRegistration registration{this, func_FormKind<TMapControlF>()};
};

// Riders, companies and orders go straight into the local cache, a refill or a push is called by
// hand, and the outcome is read back from the grid cells. The form in list_ is built on first use,
// so a test that changes the login or the stored options resets list_ to get a form that starts
// under them.
class MainStaffListTest : public OrderBoardFixture {
 protected:
  // The base set-up comes first because the two schema calls work on the local database it
  // prepares. No form exists yet, since list() builds it only when a test asks.
  void SetUp() override {
    OrderBoardFixture::SetUp();
    DataSchemaService::proc_SetDbStaffList6010();
    DataSchemaService::proc_SetDbOrderList7011();
  }
  // The form goes before the base tears down. As a member it would otherwise live on until the
  // fixture object itself is destroyed, after the base has finished.
  void TearDown() override {
    list_.reset();
    OrderBoardFixture::TearDown();
  }

  // Fields left out keep the defaults of TestRider, among them company 300. Seeding a number that
  // is already there changes that rider, which is how the tests prepare a push.
  static void rider(const TestRider& r) { proc_SeedRider(r); }
  // A company with its share list and whether it shows its riders to partners.
  static void shareCompany(qint32 no, const char* shareNos, const char* showsRiders) {
    // A second call for the same number replaces the whole row. The kind is stored as 'B' each
    // time, so a test that needs another kind updates the row after this call.
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no, "
                                     "share_company_nos, deliver_share_view_yn) values (?, ?, 'B', 'Y', 100, ?, ?)"),
                      {no, QStringLiteral("업체%1").arg(no), QString::fromLatin1(shareNos), QString::fromLatin1(showsRiders)}));
  }
  // An order of company 300 carried by a rider of another company.
  static TOrderSummaryDto carried(qint32 no, qint32 rider, qint32 riderCompany, const char* status = "DA") {
    // The order belongs to company 300 while staffCompanyNo names the rider's own company. That
    // difference is what the share cases turn on: carried(1, 52, 500) is an order of 300 in the
    // hands of a rider of 500.
    TOrderSummaryDto o = order(no, 300, status, "2026-03-10 11:00:00");
    o.staffNo = rider;
    o.staffCompanyNo = riderCompany;
    o.staffName = QStringLiteral("기사%1").arg(rider);
    return o;
  }

  // The company request's answer is in (it runs on a worker, the options held).
  void answered() { ASSERT_TRUE(QTest::qWaitFor([&] { return list().AdvPanel2->isEnabled(); }, 15000)); }
  // A list that has its layout, not shown (so no company choice ran).
  TMainStaffListF& list() {
    // The login and the options a test wants at the start must be set before the first call. After
    // list_.reset() the next call builds a new form, and references taken from the old one are no
    // longer valid.
    if (!list_) list_ = std::make_unique<TMainStaffListF>();
    return *list_;
  }
  // The list for company `tag` with the boxes as given, refilled.
  TMainStaffListF& listFor(qint32 tag, bool share = false, bool assign = false, bool connectedOnly = false) {
    // The company is set through the tag and not through an item, so no request goes to the
    // server. setChecked emits no clicked signal, so the boxes change without a click. The
    // argument 0 asks for a full refill, where a rider number updates that rider alone.
    TMainStaffListF& l = list();
    l.se_companies->setTag(tag);
    l.cb_viewShareStaff->setChecked(share);
    l.cb_viewOrderAssignShareStaff->setChecked(assign);
    l.cb_viewConnectedStaff->setChecked(connectedOnly);
    l.proc_GetDbStaffSearch(0);
    return l;
  }
  // The rider numbers of the rows, top down.
  QList<int> listed() {
    // Rows without a number are skipped because an empty list still keeps one blank row under the
    // header. Without the check that row would be read as rider 0.
    QList<int> out;
    ColumnGrid* g = list().cg_staffList;
    const int col = list().staffCols().no;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (!g->cells(col, r).isEmpty()) out << g->cells(col, r).toInt();
    return out;
  }
  // Takes its argument by value, so the caller's list keeps its order. It serves the cases that
  // ask who is listed and not in which order.
  static QList<int> sorted(QList<int> nos) {
    std::sort(nos.begin(), nos.end());
    return nos;
  }
  // The column is passed as a member pointer and resolved against the current column map, so a
  // caller need not hold an index. The text "<no row>" keeps a missing rider apart from a rider
  // whose cell is empty.
  QString cellOf(int no, int TStaffSearchCols::*member) {
    ColumnGrid* g = list().cg_staffList;
    const int row = g->findRow(list().staffCols().no, QString::number(no));
    return row < 0 ? QStringLiteral("<no row>") : g->cells(list().staffCols().*member, row);
  }
  // Gives a negative number when the rider has no row. Rows move with each refill or push, so the
  // tests ask again instead of keeping the result.
  int rowOf(int no) { return list().cg_staffList->findRow(list().staffCols().no, QString::number(no)); }

  // A rider list answer: number, company, connected.
  struct Listed {
    int no;
    int company;
    bool connected;
  };
  // Builds the body of a server answer. Each arg() replaces every place of its number, so rider 77
  // of company 300 becomes "no":77, "id":"r77" and "name":"기사77" in the company named "업체300".
  static QString riderList(const QList<Listed>& riders) {
    QStringList items;
    for (const Listed& r : riders)
      items << QStringLiteral(R"({"no":%1,"id":"r%1","name":"기사%1","roles":["D"],"statusCode":"Y","connectedYn":%3,)"
                              R"("restYn":false,"company":{"no":%2,"name":"업체%2","kindCode":"A",)"
                              R"("quarter":{"no":100,"name":"본사"}}})")
                   .arg(r.no)
                   .arg(r.company)
                   .arg(r.connected ? "true" : "false");
    // The total is taken from the list, so it agrees with the riders sent. The joined riders go in
    // last, so that nothing inside them can be taken for a placeholder.
    return QStringLiteral(R"({"total":%1,"pages":1,"list":[%2]})").arg(riders.size()).arg(items.join(u','));
  }

  // Null until list() is first called and again after a reset.
  std::unique_ptr<TMainStaffListF> list_;
};

}  // namespace

TEST_F(MainStaffListTest, IsTheDockedPanelOfItsClassWithTheDefaultColumns) {
  EXPECT_EQ(list().windowTitle(), "메인 직원 목록");
  // The same number keys the stored view options and the grid layout rows in the later tests.
  EXPECT_EQ(list().tag(), 6010);
  // The lookup by class must give this very instance, not just some form of the class.
  EXPECT_EQ(func_FindFormOf<TMainStaffListF>(), &list());
  EXPECT_EQ(list().se_companies->emptyText(), "업체 검색");
  EXPECT_EQ(list().cb_viewOrderAssignShareStaff->toolTip(), "공유기사만 적용");
  const TStaffSearchCols& c = list().staffCols();
  // Keys with dots find their columns; registered keys without one stay -1.
  EXPECT_GT(c.quarterName, 0);
  EXPECT_GT(c.waitingTime, 0);
  EXPECT_EQ(list().cg_staffList->columnHeader(c.quarterName), "본사");
  // -1 means that the layout has no such column, so code that fills cells has to expect it.
  EXPECT_EQ(c.orderDeliverCompanyTax, -1);
  // A key the list does not know keeps an empty column.
  const int jumin = list().cg_staffList->columnByName(QStringLiteral("juminDt"));
  // A fatal check, because the number is used as a column index below and an unknown column would
  // make that read meaningless.
  ASSERT_GT(jumin, 0);
  rider({.no = 31, .name = "김배달"});
  listFor(300);
  EXPECT_EQ(list().cg_staffList->cells(jumin, 1), "");
  EXPECT_EQ(list().cg_staffList->cells(c.name, 1), "김배달");
}

// Each case logs in as one kind, stores or omits a company selection and builds a new form. The
// results are compared sorted, since only the choice of riders matters here and the row order has
// its own test.
TEST_F(MainStaffListTest, EachCompanyCaseListsItsRiders) {
  // 300 lists 400, 500 and 600; 400 and 500 list it back, and only 400 shows
  // its riders. 52 and 62 carry 300's orders.
  shareCompany(300, "400,500,600", "N");
  shareCompany(400, "300", "Y");
  shareCompany(500, "300", "N");
  shareCompany(600, "", "Y");
  for (const Rider& r : {Rider{.no = 31}, Rider{.no = 32, .connected = "N"}, Rider{.no = 41, .company = 400},
                         Rider{.no = 51, .company = 500}, Rider{.no = 52, .company = 500}, Rider{.no = 61, .company = 600},
                         Rider{.no = 62, .company = 600}, Rider{.no = 71, .company = 700}})
    rider(r);
  // Status DA and DP count as carrying, so 52 and 62 qualify. Order 3 is DD, so 51 does not
  // qualify through it.
  save({carried(1, 52, 500), carried(2, 62, 600, "DP"), carried(3, 51, 500, "DD")});

  // The two share boxes differ. With `share`, 41 comes in because 300 and 400 list each other and
  // 400 shows its riders, and 52 because he carries an order for a mutual partner. 62 carries one
  // too but stays out, as 600 does not list 300 back. With `assign`, carrying alone is enough, so
  // 62 is listed.
  const struct {
    const char* name;
    const char* kind;
    qint32 tag;
    bool share, assign, connectedOnly;
    std::optional<QList<int>> selection;
    QList<int> riders;
  } cases[] = {
      {"upper level, all of the selection", "Q", 0, false, false, false, QList<int>{300, 400}, {31, 32, 41}},
      {"upper level, one company", "H", 400, false, false, false, QList<int>{300, 400}, {41}},
      {"upper level, a company outside the selection", "Q", 500, false, false, false, QList<int>{300}, {}},
      {"upper level without a stored selection", "Q", 0, false, false, false, std::nullopt, {}},
      {"upper level ignores the share boxes", "Q", 0, true, true, false, QList<int>{500}, {51, 52}},
      {"own riders and the carrying ones", "A", 300, false, true, false, std::nullopt, {31, 32, 52, 62}},
      {"carrying ones for another company", "A", 400, false, true, false, std::nullopt, {41}},
      {"share partners: mutual and showing, or carrying", "A", 300, true, false, false, std::nullopt, {31, 32, 41, 52}},
      {"share box for another company", "A", 500, true, false, false, std::nullopt, {51, 52}},
      {"own riders", "A", 300, false, false, false, std::nullopt, {31, 32}},
      {"own connected riders", "A", 300, false, false, true, std::nullopt, {31}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Kind A logs in as company 300 itself and the upper levels as company 100. The std::string
    // makes this a comparison of text; two char pointers would be compared by address.
    loginAs(c.kind == std::string("A") ? 300 : 100, c.kind);
    // The selection of the case before has to go, or the cases without one would run on its
    // companies.
    exec(TDbStatement(QStringLiteral("delete from t_local_setting where key_01 = 'compaySelected'")));
    if (c.selection) {
      ASSERT_TRUE(LocalSetting::func_SaveCompanySelected(13, *c.selection));
    }
    // The form is dropped after the login and the selection are in place, so listFor builds one
    // that knows both.
    list_.reset();
    listFor(c.tag, c.share, c.assign, c.connectedOnly);
    EXPECT_EQ(sorted(listed()), c.riders);
  }
}

// The role text is a comma list in which "D" must stand as a whole item in upper case. A plain
// substring search would let "DD" in, and a search without regard to case would let "d" in.
TEST_F(MainStaffListTest, RiderRoleIsAWholeItemAndOnlyActiveRidersShow) {
  const struct {
    const char* roles;
    const char* status;
    bool listed;
  } cases[] = {{"D", "Y", true},   {"MD,D", "Y", true}, {"D,M", "Y", true}, {"DD", "Y", false},
               {"M", "Y", false},  {"", "Y", false},    {"D", "N", false},  {"d", "Y", false}};
  // Counted up before use, so the cases become riders 101 to 108 and the first three are expected.
  qint32 no = 100;
  QList<int> expected;
  for (const auto& c : cases) {
    rider({.no = ++no, .roles = c.roles, .status = c.status});
    if (c.listed) expected << no;
  }
  // He has the default role and status, so only his number keeps him out. A row for him would show
  // up as 0 in listed().
  rider({.no = 0});  // no number
  listFor(300);
  EXPECT_EQ(sorted(listed()), expected);
}

TEST_F(MainStaffListTest, ConnectedRidersComeFirstByNameUnlessTheOrderIsFixed) {
  rider({.no = 31, .name = "하기사", .boss = "가"});
  rider({.no = 32, .name = "가기사", .connected = "N", .boss = "나"});
  rider({.no = 33, .name = "나기사", .boss = "다"});
  listFor(300);
  // 33 and 31 are connected and sorted by name, 나기사 before 하기사. 32 has the first name of the three
  // but is disconnected, so he comes last.
  EXPECT_EQ(listed(), (QList<int>{33, 31, 32}));
  // A push for a new rider puts him in his place.
  rider({.no = 34, .name = "다기사"});
  list().proc_GetDbStaffSearch(34);
  // A push for one rider takes effect with the next frame, so the grid is read only after waiting
  // for it. A full refill is there when the call returns.
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), (QList<int>{33, 34, 31, 32}));

  localSetting.edit([](TLocalSettingDto& s) { s.viewMainStaffListFixedYn = true; });
  list().proc_GetDbStaffSearch(0);  // by company and boss name
  // All four are of one company, so the boss name decides: 34 was given none and comes first, then
  // 가, 나 and 다. The connection no longer counts, so the disconnected 32 stands before 33.
  EXPECT_EQ(listed(), (QList<int>{34, 31, 32, 33}));
  // Fixed: an update stays in place, a new rider comes last.
  rider({.no = 32, .name = "가기사", .connected = "Y", .boss = "나"});
  // Under the usual order the now connected 32 and the name 가나다 would both move to the top. The
  // fixed order has to resist exactly that.
  rider({.no = 35, .name = "가나다"});
  list().proc_GetDbStaffSearch(32);
  list().proc_GetDbStaffSearch(35);
  // Both pushes are waiting for the same frame, so one wait covers them and neither may displace
  // the other.
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), (QList<int>{34, 31, 32, 33, 35}));
  EXPECT_EQ(cellOf(32, &TStaffSearchCols::connectedYn), "Y");
}

TEST_F(MainStaffListTest, PushesDropRidersThatLeaveTheFilterAndAddNewOnes) {
  // Each change breaks one condition of the filter and leaves the rest of rider 32 as it was, so
  // each condition is tested by itself.
  const struct {
    const char* name;
    Rider change;
  } cases[] = {
      {"disconnected", {.no = 32, .name = "나", .connected = "N"}},
      {"lost the role", {.no = 32, .name = "나", .roles = "M"}},
      {"stopped", {.no = 32, .name = "나", .status = "N"}},
      {"moved to another company", {.no = 32, .company = 400, .name = "나"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left 32 changed, so the table is emptied and seeded anew.
    exec(TDbStatement(QStringLiteral("delete from t_staff")));
    rider({.no = 31, .name = "가"});
    rider({.no = 32, .name = "나"});
    rider({.no = 33, .name = "다"});
    list_.reset();
    // Only connected riders are listed here. Without that box the first case would not take 32 off
    // the list.
    listFor(300, false, false, true);
    // 33 stands on row 3, below the row that goes, and moves up to row 2. Keeping the old row
    // number would not keep him current, so the selection has to follow the rider.
    list().cg_staffList->setCurrentRow(rowOf(33));
    rider(c.change);
    list().proc_GetDbStaffSearch(32);
    ASSERT_TRUE(TestWait::func_Frame());
    EXPECT_EQ(listed(), (QList<int>{31, 33}));
    EXPECT_EQ(list().func_CurrentRider().no, 33);  // the current rider stays current
  }
  // The last rider leaves an empty row; a new one fills row 1.
  exec(TDbStatement(QStringLiteral("delete from t_staff")));
  rider({.no = 31});
  listFor(300);
  exec(TDbStatement(QStringLiteral("update t_staff set status_code = 'N'")));
  list().proc_GetDbStaffSearch(31);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_TRUE(listed().isEmpty());
  // The header and one blank row: the list never shrinks to the header alone, which is why
  // listed() skips rows without a number.
  EXPECT_EQ(list().cg_staffList->rowCount(), 2);
  rider({.no = 36});
  list().proc_GetDbStaffSearch(36);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), QList<int>{36});
  // The new rider takes over the blank row. Had he been added below it, the count would be 3.
  EXPECT_EQ(list().cg_staffList->rowCount(), 2);
  // A push for a rider who does not belong here adds nothing.
  rider({.no = 41, .company = 400});
  list().proc_GetDbStaffSearch(41);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), QList<int>{36});
}

TEST_F(MainStaffListTest, AnOrderOfARiderMovesHisIdleMinutesAndHisRecordStillShows) {
  rider({.no = 31, .name = "고"});
  rider({.no = 32, .name = "나"});
  exec(TDbStatement(QStringLiteral("update t_staff set last_complete_dt = '2026-03-10 11:45:00' where no = 32")));
  listFor(300);
  ASSERT_EQ(cellOf(32, &TStaffSearchCols::waitingTime), "15");  // idle since 11:45, now 12:00

  // His order changed ten minutes on: the minutes move, the row stays.
  Clock::freezeAt(at("2026-03-10 12:10:00"));
  // Tells the list that this rider's orders changed, not his record. It is enough to work out his
  // minutes again: 11:45 to 12:10 is 25.
  list().proc_RiderOrdersChanged(32);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(cellOf(32, &TStaffSearchCols::waitingTime), "25");
  EXPECT_EQ(listed(), (QList<int>{31, 32}));

  // His record changed too before the frame: the record shows, in its place.
  list().proc_RiderOrdersChanged(32);
  // The name and the count change together. With two orders in process the minutes show 0, though
  // last_complete_dt is still 11:45.
  exec(TDbStatement(QStringLiteral("update t_staff set name = '가', process_count = 2 where no = 32")));
  list().proc_GetDbStaffSearch(32);
  // The notice about his orders comes both before and after the push for his record, all within
  // one frame. The full update has to win whichever came last, or the new name would be missing.
  list().proc_RiderOrdersChanged(32);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(cellOf(32, &TStaffSearchCols::name), "가");
  EXPECT_EQ(cellOf(32, &TStaffSearchCols::processCount), "2");
  EXPECT_EQ(cellOf(32, &TStaffSearchCols::waitingTime), "0");
  // 가 sorts before 고, so the update also moves his row to the top.
  EXPECT_EQ(listed(), (QList<int>{32, 31}));

  // With the share box, whether another company's rider is listed follows
  // the orders he carries.
  shareCompany(300, "500", "N");
  shareCompany(500, "300", "N");
  rider({.no = 52, .company = 500});
  // The box for carrying riders is on, yet 52 stays out at first because no order has him as its
  // rider.
  listFor(300, false, true);
  ASSERT_EQ(sorted(listed()), (QList<int>{31, 32}));
  save({carried(1, 52, 500)});
  // The order must be in the cache before this call, since the list looks there to decide whether
  // 52 belongs in it now.
  list().proc_RiderOrdersChanged(52);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(sorted(listed()), (QList<int>{31, 32, 52}));
}

// The stored values are chosen so that each cell rule shows: markup in a name, a role code without
// a caption, and a lower case flag.
TEST_F(MainStaffListTest, CellsShowTheCachedRider) {
  rider({.no = 31, .name = "김배달"});
  rider({.no = 41, .company = 400, .name = "<b>공유</b>", .roles = "MD,D,MX"});
  exec(TDbStatement(QStringLiteral("update t_staff set rest_yn = 'y', manage_fee_dates = '1,15', lng = 127.5, "
                                   "group_expose_delay_seconds = 30, last_accept_dt = '2026-03-10 11:30:00', "
                                   "last_complete_dt = '2026-03-10 11:45:00' where no = 41")));
  shareCompany(300, "400", "N");
  shareCompany(400, "300", "Y");
  listFor(300, true);
  ASSERT_EQ(sorted(listed()), (QList<int>{31, 41}));
  EXPECT_EQ(cellOf(31, &TStaffSearchCols::name), "김배달");
  // Another company's rider carries the mark, his name escaped inside it.
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::name),
            "<IMG src=\"idx:93\"><font size=\"1\">.</font>&lt;b&gt;공유&lt;/b&gt;");
  EXPECT_FALSE(list().cg_staffList->images().value(93).isNull());  // the mark has a picture
  // Known role codes are turned into captions in their stored order, and MX, which has none,
  // passes through as it is.
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::viewRoles), "예치금관리,배달원,MX");
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::restYn), "N");  // only a stored "Y" is "Y"
  EXPECT_EQ(cellOf(31, &TStaffSearchCols::connectedYn), "Y");
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::manageFeeDates), "1,15");
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::lng), "127.5");
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::groupExposeDelaySeconds), "30");
  // The count starts at last_complete_dt. From last_accept_dt, 11:30, it would be 30.
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::waitingTime), "15");  // idle since 11:45, now 12:00
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::quarterName), "본사");
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::companyName), "업체400");
  const int box = list().staffCols().checkbox;
  // Column 0 is allowed for the boxes, so the check is for not missing (-1) and not for greater
  // than 0 as with the other columns.
  ASSERT_GE(box, 0);
  EXPECT_TRUE(list().cg_staffList->hasCheckBox(box, rowOf(41)));
  EXPECT_FALSE(list().cg_staffList->checkBoxState(box, rowOf(41)));

  // An upper level sees no mark.
  loginAs(100, "Q");
  // An upper level lists the riders of its stored selection only, so without this the list would
  // be empty.
  ASSERT_TRUE(LocalSetting::func_SaveCompanySelected(13, {300, 400}));
  listFor(0);
  // Without the mark the cell holds no markup of its own, and the name is stored unescaped.
  EXPECT_EQ(cellOf(41, &TStaffSearchCols::name), "<b>공유</b>");
}

// Disconnected comes first: 33 has five orders and is still grey in the count column. Otherwise
// the count turns yellow once it reaches the setting: 3 of 3 and 2 of 2 are yellow, 2 of 3 is
// white. A setting of 0 leaves the count uncoloured.
TEST_F(MainStaffListTest, ColoursFollowConnectionRestAndTheDispatchCount) {
  rider({.no = 31, .name = "가", .processCount = 3});
  rider({.no = 32, .name = "나", .rest = "Y", .processCount = 2});
  rider({.no = 33, .name = "다", .connected = "N", .processCount = 5});
  listFor(300);
  const TStaffSearchCols& c = list().staffCols();
  const QColor grey(239, 239, 239), mint(161, 222, 207), white(Qt::white), yellow(255, 255, 0);
  const struct {
    int setting;
    int no;
    int TStaffSearchCols::*col;
    QColor expected;  // invalid: left as the grid paints it
  } cases[] = {
      {3, 33, &TStaffSearchCols::telNo, grey},        {3, 33, &TStaffSearchCols::name, grey},
      {3, 33, &TStaffSearchCols::processCount, grey}, {3, 32, &TStaffSearchCols::name, mint},
      {3, 31, &TStaffSearchCols::name, white},        {3, 31, &TStaffSearchCols::processCount, yellow},
      {3, 32, &TStaffSearchCols::processCount, white}, {2, 32, &TStaffSearchCols::processCount, yellow},
      {0, 31, &TStaffSearchCols::processCount, QColor()}, {3, 31, &TStaffSearchCols::telNo, QColor()},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.setting) + " " + std::to_string(k.no));
    localSetting.edit([&](TLocalSettingDto& s) { s.deliverProcessCount = k.setting; });
    // A new, empty colour for each case, so a cell that the method leaves alone stays invalid and
    // equals QColor().
    TCellColor color;
    list().proc_StaffCellColor(c.*(k.col), rowOf(k.no), color);
    EXPECT_EQ(color.background, k.expected);
  }
}

// The bodies are compared as text, so the order of the keys counts too. For all companies the key
// companyNo is left out altogether, and shareYn is true only when a branch asks for a partner.
TEST_F(MainStaffListTest, CompanyChoiceSendsTheRequestOfTheKind) {
  shareCompany(300, "400", "N");
  shareCompany(400, "300", "Y");
  exec(TDbStatement(QStringLiteral("update t_company set kind_code = 'A' where no = 300")));
  const struct {
    const char* name;
    qint32 company;
    const char* kind;
    qint32 choose;  // -1: as the start chooses
    const char* body;
  } cases[] = {
      {"headquarters, all companies", 100, "H", -1,
       R"({"page":0,"size":999,"statusCodes":["Y"],"roles":["D"],"shareYn":false})"},
      {"quarter, all companies", 100, "Q", -1,
       R"({"page":0,"size":999,"statusCodes":["Y"],"roles":["D"],"shareYn":false})"},
      {"branch, its own company", 300, "B", -1,
       R"({"page":0,"size":999,"statusCodes":["Y"],"roles":["D"],"companyNo":300,"shareYn":false})"},
      {"branch, a share partner", 300, "B", 400,
       R"({"page":0,"size":999,"statusCodes":["Y"],"roles":["D"],"companyNo":400,"shareYn":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loginAs(c.company, c.kind);
    // Requests of earlier cases are cleared, so whatever is found below was sent by this one.
    server_.clearReceived();
    // A standing answer, because the partner case sends two requests: the start's own and the
    // chosen one.
    server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
    list_.reset();
    list().proc_Init();
    if (c.choose > 0) {
      SearchEdit* edit = list().se_companies;
      edit->setItemIndex(edit->findCategory(c.choose));
      // The start's request is finished before the second goes out, so the last request received
      // is surely the one for the chosen company.
      answered();
      list().se_companiesSearchButtonClick();
    }
    answered();
    const auto sent = server_.received("STAFF_SEARCH_REQUEST");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().body().toJson(), c.body);
  }
}

// A rider the server no longer names must vanish from the cache, but only within the company asked
// for. 31 is of that company and 41 is not.
TEST_F(MainStaffListTest, AnAnswerReplacesTheCompanysCachedRidersAndARefusalNothing) {
  loginAs(300, "A");
  shareCompany(300, "", "N");
  rider({.no = 31, .name = "떠난기사"});
  rider({.no = 41, .company = 400, .name = "남는기사"});
  const QString listed77 =
      QStringLiteral(R"({"total":1,"pages":1,"list":[{"no":77,"id":"r77","name":"새기사","roles":["D"],)"
                     R"("statusCode":"Y","connectedYn":true,"restYn":false,)"
                     R"("company":{"no":300,"name":"역삼지점","kindCode":"A","quarter":{"no":100,"name":"본사"}}}]})");

  // A refusal changes nothing.
  server_.script("STAFF_SEARCH_REQUEST", Answer::fail("9999", "오류", Body::object(listed77.toStdString())));
  list().proc_Init();
  answered();
  EXPECT_EQ(rows("select no from t_staff order by no"), (QStringList{"31", "41"}));
  EXPECT_TRUE(listed().isEmpty());  // the grid stays as it was too

  server_.script("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(listed77.toStdString())));
  // Asks again for the company the start chose, this time with a good answer.
  list().se_companiesSearchButtonClick();
  answered();
  // 31 is gone, 77 has come, and 41 of company 400 was outside the request and stays.
  EXPECT_EQ(rows("select no from t_staff order by no"), (QStringList{"41", "77"}));
  EXPECT_EQ(listed(), QList<int>{77});
}

// The answer is stored on the worker: one that a newer request overtook
// stores nothing when it comes last.
TEST_F(MainStaffListTest, AnAnswerANewerRequestOvertookStoresNothing) {
  loginAs(300, "A");
  shareCompany(300, "", "N");
  // The first request gets rider 77 but its answer is held back under the name "old". The second
  // request gets 78 at once.
  server_.script("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(riderList({{77, 300, true}}).toStdString())).held("old"));
  server_.script("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(riderList({{78, 300, true}}).toStdString())));
  list().proc_Init();
  // The first request has to be at the server before the second is sent, or the two answers could
  // go to the wrong requests.
  ASSERT_TRUE(server_.waitHeld("old"));
  list().se_companiesSearchButtonClick();
  answered();
  EXPECT_EQ(rows("select no from t_staff order by no"), QStringList{"78"});
  server_.release("old");
  // Gives the late answer time to be worked through. Checking at once would pass even if it were
  // stored a moment later.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(rows("select no from t_staff order by no"), QStringList{"78"});
  EXPECT_EQ(listed(), QList<int>{78});
}

// Each row in `left` reads number, company and quarter. An upper level of kind Q that chose all
// companies clears quarter 100, so 41 of quarter 200 remains, while kind H with the same choice
// clears nothing. A chosen company clears just its own riders.
TEST_F(MainStaffListTest, DeleteScopeFollowsTheKindAndTheChoice) {
  const struct {
    const char* kind;
    qint32 chosen;
    qint32 requested;
    QStringList left;
  } cases[] = {
      {"Q", 0, 0, {"41|400|200"}},           // the quarter's riders
      {"H", 0, 0, {"31|300|100", "41|400|200", "51|500|100"}},  // nothing
      {"Q", 300, 300, {"41|400|200", "51|500|100"}},
      {"B", 500, 500, {"31|300|100", "41|400|200"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.chosen));
    exec(TDbStatement(QStringLiteral("delete from t_staff")));
    exec(TDbStatement(QStringLiteral("insert into t_staff (no, company_no, quarter_no) values "
                                     "(31, 300, 100), (41, 400, 200), (51, 500, 100), (0, 300, 100)")));
    ASSERT_TRUE(CacheWriter::func_Run(CacheWriter::func_Delete(
        QStringLiteral("t_staff"), func_MainStaffDeleteScope(QString::fromLatin1(c.kind), 100, c.chosen, c.requested))));
    QStringList left = rows("select no, company_no, quarter_no from t_staff where no > 0 order by no");
    EXPECT_EQ(left, c.left);
    // The row without a number is of company 300 and quarter 100, so it fits two of the scopes and
    // still has to stay: the deletion never touches number 0.
    EXPECT_EQ(rows("select count(*) from t_staff where no = 0"), QStringList{"1"});
  }
}

// The options are stored before the first list() call, so the start itself has to read them. The
// share boxes follow the chosen company, but their stored options outlive the time they are
// hidden.
TEST_F(MainStaffListTest, ViewOptionsAreReadStoredAndTheShareBoxesOnlyServeTheOwnCompany) {
  shareCompany(300, "400", "N");
  shareCompany(400, "300", "Y");
  exec(TDbStatement(QStringLiteral("update t_company set kind_code = 'A' where no = 300")));
  for (const char* key : {"viewConnectedStaffYn", "viewShareStaffYn"})
    DataUtils::proc_SetLocalDb("replace", "manager", 6010, key, "Y", "", "N");
  DataUtils::proc_SetLocalDb("replace", "manager", 6010, "viewStaffListFixedYn", "y", "", "N");
  rider({.no = 31});
  rider({.no = 32, .connected = "N"});
  rider({.no = 41, .company = 400});
  // The answer covers company 300 only and leaves out 41. He is still listed afterwards because
  // replacing the riders of 300 does not touch those of 400.
  server_.answerAlways("STAFF_SEARCH_REQUEST",
                       Answer::ok(Body::object(riderList({{31, 300, true}, {32, 300, false}}).toStdString())));
  TMainStaffListF& l = list();
  l.proc_Init();
  answered();
  EXPECT_TRUE(l.cb_viewConnectedStaff->isChecked());
  EXPECT_TRUE(l.cb_viewShareStaff->isChecked());
  EXPECT_FALSE(l.cb_staffListFixed->isChecked());  // only exactly "Y"
  EXPECT_TRUE(localSetting->viewMainShareStaffYn);
  // The riders loaded at the start already follow the options.
  EXPECT_EQ(sorted(listed()), (QList<int>{31, 41}));

  // A click stores the option and refills.
  l.cb_viewConnectedStaff->click();
  // The fallback passed is the opposite of what is expected, so the result can only come from the
  // stored option.
  EXPECT_EQ(LocalSetting::func_GetStaffListOption(6010, LocalSetting::TStaffListOption::ViewConnectedStaff, true), false);
  EXPECT_EQ(sorted(listed()), (QList<int>{31, 32, 41}));

  // Another company hides and clears the share boxes, keeping their options.
  l.se_companies->setItemIndex(l.se_companies->findCategory(400));
  l.se_companiesSearchButtonClick();
  answered();
  EXPECT_FALSE(l.cb_viewShareStaff->isChecked());
  EXPECT_TRUE(l.cb_viewShareStaff->isHidden());
  EXPECT_EQ(l.se_companies->tag(), 400);
  // Called directly, as a hidden box cannot be clicked. The handler must leave the box off and
  // must not write that over the stored "Y".
  l.cb_viewShareStaffClick();  // as if clicked while hidden
  EXPECT_FALSE(l.cb_viewShareStaff->isChecked());
  EXPECT_TRUE(LocalSetting::func_GetStaffListOption(6010, LocalSetting::TStaffListOption::ViewShareStaff, false));
  // The own company again restores them.
  l.se_companies->setItemIndex(l.se_companies->findCategory(300));
  l.se_companiesSearchButtonClick();
  answered();
  EXPECT_TRUE(l.cb_viewShareStaff->isChecked());
  EXPECT_FALSE(l.cb_viewShareStaff->isHidden());
  // Enter with no item chosen takes the last choice again.
  const std::size_t before = server_.received("STAFF_SEARCH_REQUEST").size();
  l.se_companies->setItemIndex(-1);
  l.se_companiesKeyDown(13);
  answered();
  // The item of the last choice is put back as well, so the field shows the company that is asked
  // for.
  EXPECT_EQ(l.se_companies->itemIndex(), l.se_companies->findCategory(300));
  EXPECT_EQ(server_.received("STAFF_SEARCH_REQUEST").size(), before + 1);

  // An upper level's share boxes refuse and store nothing.
  loginAs(100, "Q");
  // Stored as "N" while the check below passes true as the fallback, so false there shows that the
  // refused click did not write its "Y".
  DataUtils::proc_SetLocalDb("replace", "manager", 6010, "viewOrderAssignShareStaffYn", "N", "", "N");
  list_.reset();
  list().proc_Init();
  answered();
  EXPECT_TRUE(list().cb_viewShareStaff->isHidden());
  // The first item stands for all companies.
  EXPECT_EQ(list().se_companies->itemCaptions(0).value(1), "전 체");
  list().cb_viewOrderAssignShareStaff->setChecked(true);
  list().cb_viewOrderAssignShareStaffClick();
  EXPECT_FALSE(list().cb_viewOrderAssignShareStaff->isChecked());
  EXPECT_FALSE(LocalSetting::func_GetStaffListOption(6010, LocalSetting::TStaffListOption::ViewOrderAssignShareStaff, true));
}

// One click on a rider drives three windows: the board marks his orders, the order panel fills
// with his, and the map moves. The four orders differ in status so that each window's own choice
// shows.
TEST_F(MainStaffListTest, ClickMarksTheBoardFillsTheRidersOrdersAndCentresTheMap) {
  rider({.no = 21, .name = "김배달", .lng = 127.0465, .lat = 37.4884});
  rider({.no = 22, .name = "영점", .lng = 0, .lat = 0});
  rider({.no = 23, .name = "경계", .lng = 30, .lat = 10});
  TOrderSummaryDto first = carried(1, 21, 300, "DA");
  first.pickupName = QStringLiteral("역삼분식");
  first.pickupLng = 127.03;
  first.pickupLat = 37.5;
  first.deliveryName = QStringLiteral("고객");
  save({first, carried(2, 21, 300, "SO"), carried(3, 22, 300, "DC"), carried(4, 21, 300, "CO")});
  listFor(300);
  TMainOrderListF& b = boardOn(1);
  TMainStaffOrderListF riderOrders;
  riderOrders.show();
  FakeMap map;

  // A rider without a usable position: marks and orders, but no map.
  const TOrderSummaryCols& oc = b.orderCols();
  const int row3 = b.cg_orderList->findRow(oc.no, QStringLiteral("3"));
  // 22 comes last on purpose: order 3 is his, and the marks checked below are those of the latest
  // click. Neither 30/10 nor 0/0 counts as a usable position.
  for (const int no : {23, 22}) {
    list().cg_staffListClickCell(rowOf(no), 1);
    EXPECT_EQ(func_FormTag(riderOrders.pnl_orderList), no);
  }
  EXPECT_TRUE(map.centres.isEmpty());
  EXPECT_TRUE(map.assigned.isEmpty());
  EXPECT_EQ(b.cg_orderList->colorsTo(oc.viewAssignName, row3), QColor(255, 255, 0));
  EXPECT_EQ(b.cg_orderList->colorsTo(oc.viewAssignExpiredTime, row3), QColor(255, 255, 0));

  // With the option off the map gets an empty text.
  list().cg_staffListClickCell(rowOf(21), 1);
  ASSERT_EQ(map.centres.size(), 1);
  EXPECT_DOUBLE_EQ(map.centres[0].lng, 127.0465);
  // One call with an empty text, which is not the same as no call: the map is told even when there
  // is nothing to draw.
  EXPECT_EQ(map.assigned, QStringList{QString()});
  EXPECT_FALSE(b.cg_orderList->colorsTo(oc.viewAssignName, row3).isValid());  // the other rider's marks went
  for (const char* no : {"1", "4"})
    EXPECT_EQ(b.cg_orderList->colorsTo(oc.viewAssignName, b.cg_orderList->findRow(oc.no, no)), QColor(255, 255, 0));
  // Order 2 names rider 21 as well, but its status SO keeps it unmarked. A rider number on an
  // order is not enough.
  EXPECT_FALSE(b.cg_orderList->colorsTo(oc.viewAssignName, b.cg_orderList->findRow(oc.no, "2")).isValid());
  QList<int> panelRows;
  for (int r = 1; r < riderOrders.cg_orderList->rowCount(); ++r)
    panelRows << riderOrders.cg_orderList->cells(riderOrders.orderCols().no, r).toInt();
  // The panel is narrower than the marks: order 4, in status CO, is marked on the board but not
  // listed here.
  EXPECT_EQ(panelRows, QList<int>{1});

  // With the option on: the rider's orders in delivery, or "{}".
  localSetting.edit([](TLocalSettingDto& s) { s.viewMapRiderAssignedYn = true; });
  list().cg_staffListClickCell(rowOf(21), 1);
  // The second entry is from this click, the first from the click with the option off. Its
  // deliveries hold order 1 only, so CO is left out here too.
  ASSERT_EQ(map.assigned.size(), 2);
  EXPECT_EQ(map.assigned[1],
            R"({"staffNo":21,"name":"김배달","lng":127.0465,"lat":37.4884,"companyNo":300,"deliveryInfos":[)"
            R"({"pickupName":"역삼분식","pickupLng":127.03,"pickupLat":37.5,"pickupAddress":"","pickupAddressBunji":"",)"
            R"("pickupAddressDetail":"","pickupAddressStreet":"","pickupAddressBuilding":"","deliveryName":"고객",)"
            R"("deliveryLng":0,"deliveryLat":0,"processStatusCode":"DA","companyNo":300}]})");
  // The cache is changed without telling any window, so the next click has to read the orders
  // anew. With order 1 at DD nothing is left to deliver.
  exec(TDbStatement(QStringLiteral("update t_order set process_status_code = 'DD' where no = 1")));
  list().cg_staffListClickCell(rowOf(21), 1);
  EXPECT_EQ(map.assigned.last(), "{}");
  // The header row does nothing.
  list().cg_staffListClickCell(0, 1);
  // Still three, from the three clicks on rider 21.
  EXPECT_EQ(map.assigned.size(), 3);
}

// The list supplies the rider and the board supplies the order and sends the change. The board
// also decides whether the rider may have it.
TEST_F(MainStaffListTest, DoubleClickDispatchesTheBoardsOrderToTheCurrentRider) {
  rider({.no = 21, .name = "김배달"});
  rider({.no = 22, .name = "이라이더", .connected = "N"});
  save({order(1, 300, "SO", "2026-03-10 11:00:00")});
  listFor(300);
  TMainOrderListF& b = boardOn(1);
  server_.script("ORDER_CHANGE_REQUEST", Answer::ok());
  // func_SelectedRider reads the current row of the list, so the row is made current before the
  // double click as it would be by the mouse.
  list().cg_staffList->setCurrentRow(rowOf(21));
  EXPECT_EQ(func_SelectedRider().no, 21);
  EXPECT_EQ(func_SelectedRider().connectedYn, "Y");
  list().cg_staffListDblClickCell(0, 1);  // header: nothing
  list().cg_staffListDblClickCell(rowOf(21), 1);
  // The change is answered later, so the test waits for the board's message before it looks at
  // what was sent.
  ASSERT_TRUE(QTest::qWaitFor([&] { return last(b.Alert).contains(QStringLiteral("배차처리 되었습니다.")); }, 15000));
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST"), R"({"no":1,"processStatusCode":"CO","staffNo":21})");
  // A disconnected rider is refused by the board.
  list().cg_staffList->setCurrentRow(rowOf(22));
  list().cg_staffListDblClickCell(rowOf(22), 1);
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("접속중인 배달기사님이 아닙니다.")));
  // Still the one request of the first double click: the refusal comes before anything is sent.
  EXPECT_EQ(server_.received("ORDER_CHANGE_REQUEST").size(), 1u);
}

TEST_F(MainStaffListTest, LayoutMenuHidesSavesAndResetsAndTheListIsRefilled) {
  rider({.no = 31, .name = "가"});
  rider({.no = 32, .name = "나"});
  listFor(300);
  ColumnGrid* grid = list().cg_staffList;
  // After a full refill the first visible column that is not fixed is current.
  EXPECT_EQ(grid->currentCol(), list().staffCols().name);
  EXPECT_EQ(grid->currentRow(), 1);
  // The menu entries are found by object name, so the test does not depend on their captions or
  // their order.
  auto action = [&](const char* name) { return list().pm_SetGrid->findChild<QAction*>(QString::fromLatin1(name)); };
  const int tel = list().staffCols().telNo;
  // The column has to be visible at first, or the width of 0 after hiding it would prove nothing.
  ASSERT_GT(grid->colWidth(tel), 0);
  grid->setCurrentCell(tel, 1);
  action("mi_columnHidden")->trigger();
  // The tag of the grid marks a layout change that is not yet saved. Saving sets it back to 0 and
  // hides the notice.
  EXPECT_EQ(grid->tag(), 1);
  EXPECT_EQ(list().lb_Toast->text(), "변경된 정보가 있습니다. 사용자 설정 저장하세요.");
  action("mi_gridCustomSetting")->trigger();
  EXPECT_EQ(grid->tag(), 0);
  EXPECT_TRUE(list().lb_Toast->isHidden());
  // The column is looked up anew instead of using `tel`, because the layout is applied again on
  // saving.
  EXPECT_EQ(grid->colWidth(list().staffCols().telNo), 0);
  for (const TGridLayoutRow& row : CustomGridUtils::func_GetDbGridLayoutRows(QStringLiteral("staffList"), 6010))
    if (row.key_03 == QLatin1String("telNo")) {
      EXPECT_EQ(row.value_03, "0");
    }
  // Applying the layout again must not leave the grid empty, so the riders are expected back
  // without a refill by the test.
  EXPECT_EQ(sorted(listed()), (QList<int>{31, 32}));

  action("mi_gridReset")->trigger();
  // The reset brings back the default width and drops the hidden state that was saved before.
  EXPECT_EQ(grid->colWidth(list().staffCols().telNo), 110);
  EXPECT_EQ(sorted(listed()), (QList<int>{31, 32}));
}
