// The rider management window on a fresh cache: the rights, keyword and
// quarter conditions of its search, the row colours, the one-rider refresh
// of a push, the sum row, the reload from the stand-in with the cache it
// replaces, the commands with their rights, and the layout notice.
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <tuple>

#include "ui/common/ports/Windows.h"
#include "support/FrameWait.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultSettings.h"
#include "localdb/MemTable.h"
#include "net/Session.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "ui/AlertTestSupport.h"
#include "ui/PlaceholderForm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "ui/shopstaff/StaffListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "GridTestSupport.h"
#include "support/RiderSeed.h"

using standin::Answer;
using standin::Body;

namespace {

using Rider = TestRider;

const QStringList noFields{};

// Shares one window, list_, between the helpers of a test. Tests that check the state right after
// creation, or script an answer for it, build their own window instead.
class StaffListTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();  // the rights rows
    DataSchemaService::proc_SetDbStaffList6000();
    // Company 100 is the quarter itself, with quarter number 0; 300 and 400 belong to quarter 100.
    // The scope tests depend on this difference.
    for (const auto& [no, quarter, kind] : {std::tuple{100, 0, "Q"}, {300, 100, "A"}, {400, 100, "B"}})
      exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no) "
                                       "values (?, ?, ?, 'Y', ?)"),
                        {no, QStringLiteral("업체%1").arg(no), QString::fromLatin1(kind), quarter}));
    // The default user holds "MF" for editing and "MD" for moving deposits, so a command is
    // refused only in tests that log in with fewer rights.
    loginAs(300, "A", {"M", "MF", "MD"});
    // The show's reload is refused unless a test answers it: the cache stays.
    server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::fail("0001", "거부"));
    proc_RegisterPlaceholder(func_FormKind<TStaffCreateF>(), QStringLiteral("StaffCreateF"), QString(),
                             {"edt_no", "edt_companyNo", "edt_companyName"});
    // These four edits take both sides of a deposit move, which the command test reads back.
    proc_RegisterPlaceholder(func_FormKind<TDepositF>(), QStringLiteral("DepositF"), QString(),
                             {"edt_depositMoveOutKindCode", "edt_depositMoveOutUserNo", "edt_depositMoveInKindCode",
                              "edt_depositMoveInUserNo"});
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == u"StaffCreateF") delete w;
    list_.reset();
    // The command test installs a runner that refers to a local list of that test, so it must not
    // outlive the test.
    proc_SetModalRunner(nullptr);
    ShopStaffWindows::proc_RegisterWindows();
    StandInCacheFixture::TearDown();
  }

  // Replaces the logged-in staff as a whole, roles included. Call it before the window is built; a
  // test that changes the login resets list_ and builds a new window.
  static void loginAs(qint32 companyNo, const char* kind, const QStringList& roles) {
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = companyNo;
    staff.company.kindCode = QString::fromLatin1(kind);
    staff.roles = roles;
    loginStaff.replace(staff);
  }
  // Takes the rider by value and gives each the same 100 in readyManage, so the last figure of the
  // sum row is 100 times the riders listed. Tests seed the same number again to change a rider.
  static void rider(TestRider r) {
    r.readyManage = 100;
    proc_SeedRider(r);
  }
  // Runs the window's own search statement on the cache without building a window. The result is
  // sorted, so the expected lists do not depend on the query's order.
  static QList<int> found(const TStaffRegisterFilter& f, const char* kind = "A", qint32 own = 300) {
    QList<int> nos;
    const auto t = DataUtils::func_DbSelect(func_StaffListStatement(f, QString::fromLatin1(kind), own));
    // A failed query gives -1, which no case expects, so it cannot pass for a search without hits.
    if (!t) return {-1};
    for (t->first(); !t->eof(); t->next()) nos << int(t->asInteger(QStringLiteral("no")));
    std::sort(nos.begin(), nos.end());
    return nos;
  }

  // The window, shown (its reload refused unless answered), then searched.
  TStaffListF& list() {
    if (!list_) {
      list_ = std::make_unique<TStaffListF>();
      list_->show();
      EXPECT_TRUE(TestWait::func_Idle());
      // The argument 0 searches with the whole filter, while a rider number refreshes that one
      // rider. This runs only when the window is built: riders seeded later need a click on search
      // or a refresh of their own.
      list_->proc_GetDbStaffSearch(0);
    }
    return *list_;
  }
  ColumnGrid* grid() { return list().cg_staffList; }
  const TStaffSearchCols& cols() { return list().staffCols(); }
  // The rider numbers of the data rows, an empty row as 0.
  QList<int> listed() {
    QList<int> out;
    for (int r = grid()->firstDataRow(); r < grid()->footerStart(); ++r) out << grid()->cells(cols().no, r).toInt();
    return out;
  }
  // The last row holds the label in the number column, the rider count in the id column, then the
  // two money totals.
  QStringList sumRow() {
    const int r = grid()->rowCount() - 1;
    return {grid()->cells(cols().no, r), grid()->cells(cols().id, r), grid()->cells(cols().totalPrice, r),
            grid()->cells(cols().readyManagePrice, r)};
  }
  int rowOf(int no) { return grid()->findRow(cols().no, QString::number(no)); }
  // Gives 0 when the current row is not a data row, so a lost selection shows up as a wrong
  // number.
  qint32 currentNo() {
    const int r = grid()->currentRow();
    return grid()->isDataRow(r) ? grid()->cells(cols().no, r).toInt() : 0;
  }

  // Empty until list() or a test builds the window; TearDown destroys it before the cache fixture
  // is torn down.
  std::unique_ptr<TStaffListF> list_;
};

// A rider's roles are one comma-separated text, so a plain substring search for "M" would also hit
// "MFR" of rider 32 and "MF,MD" of rider 35. The seeds place a right alone, first and last in the
// text.
TEST_F(StaffListTest, ARightMatchesOnlyAWholeItemOfTheRiderRoles) {
  rider({.no = 31, .roles = "D,M"});
  rider({.no = 32, .roles = "MFR"});
  rider({.no = 33, .roles = "M"});
  rider({.no = 34, .roles = "D"});
  rider({.no = 35, .roles = "MF,MD"});
  const struct {
    TArgOfString ticked;
    QList<int> riders;
  } cases[] = {
      {{}, {31, 32, 33, 34, 35}},
      {{"M"}, {31, 33}},         // not "MFR" nor "MF"
      {{"D"}, {31, 34}},         // not "MD"
      {{"MF"}, {35}},            // not "MFR"
      {{"M", "D"}, {31, 33, 34}},  // the ticked rights are alternatives
      {{"R"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticked.join(u',').toStdString());
    TStaffRegisterFilter f;
    // Each case starts from a fresh filter, so the ticked rights are its only condition.
    f.roles = c.ticked;
    EXPECT_EQ(found(f), c.riders);
  }

  // In the window: ticking only the first row of the rights ("M").
  TStaffListF& w = list();
  // Column 1 holds the code of a right and is hidden by its zero width, while the tick box is in
  // column 0. The check makes sure row 0 is "M" before it is ticked.
  ASSERT_EQ(w.cg_searchRoles->cells(1, 0), "M");
  GridTest::tickBox(*w.cg_searchRoles, 0, 0, true);
  w.btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  QList<int> shown = listed();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (QList<int>{31, 33}));
}

// The id has to match in full, whereas names and phones match by part. So "kim" misses rider 41,
// whose id is "kim41" and whose name does not contain it, and "_" finds nothing although the id
// "ob_42" has one.
TEST_F(StaffListTest, TheKeywordIsPlainTextMatchedByIdOrContainedInNameOrPhones) {
  rider({.no = 41, .name = "김%배달", .id = "kim41", .cell = "01012345678"});
  rider({.no = 42, .name = "O'Brien", .id = "ob_42"});
  rider({.no = 43, .name = "이라이더", .id = "lee"});
  const struct {
    const char* keyword;
    QList<int> riders;
  } cases[] = {
      {"kim41", {41}},         // the id, exactly
      {"kim", {}},             // part of an id is not enough
      {"%", {41}},             // a literal "%" of a name
      {"_", {}},               // "_" is no wildcard: no name holds it
      {"'", {42}},
      {"' or '1'='1", {}},
      {"라이", {43}},
      {"2345", {41}},          // part of the cell number
      {"  lee  ", {43}},       // trimmed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    TStaffRegisterFilter f;
    f.keyword = QString::fromUtf8(c.keyword);
    EXPECT_EQ(found(f), c.riders);
  }
  // All three riders are still in the table after the keywords with quotes, which reached the
  // query as plain text.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select count(*) from t_staff"))), QStringList{"3"});
}

// Rider 54 alone has company 400, status "N" and group 2, so each filter that picks one of these
// must give exactly this rider.
TEST_F(StaffListTest, AQuarterUserSeesItsQuarterAndItsOwnRidersAndTheFiltersNarrowThem) {
  rider({.no = 51, .company = 300, .quarter = 100});
  rider({.no = 52, .company = 100, .quarter = 0});  // the quarter's own staff
  rider({.no = 53, .company = 900, .quarter = 900});
  rider({.no = 54, .company = 400, .quarter = 100, .status = "N", .group = 2});
  // Number 0 lies inside the scope by company and quarter, yet none of the searches below may list
  // it.
  rider({.no = 0, .company = 300, .quarter = 100});
  TStaffRegisterFilter any;
  // For kind "Q" a rider counts by quarter or by company: 51 and 54 have quarter 100, while 52 has
  // quarter 0 and comes in through its company 100. Rider 53 matches neither.
  EXPECT_EQ(found(any, "Q", 100), (QList<int>{51, 52, 54}));
  EXPECT_EQ(found(any, "B", 100), (QList<int>{51, 52, 53, 54}));  // only kind "Q" adds the scope
  TStaffRegisterFilter f;
  f.companyNo = 400;
  EXPECT_EQ(found(f, "Q", 100), (QList<int>{54}));
  f = {};
  // The spaces check that the status code is trimmed before it is compared.
  f.statusCode = QStringLiteral(" N ");
  EXPECT_EQ(found(f, "Q", 100), (QList<int>{54}));
  f = {};
  f.groupNo = 2;
  EXPECT_EQ(found(f, "Q", 100), (QList<int>{54}));
  f = {};
  f.staffNo = 51;
  EXPECT_EQ(found(f, "Q", 100), (QList<int>{51}));
}

// The status decides before the rest flag: rider 63 is resting but has status "N", so it is grey
// and not mint. Status "P" gets the same grey.
TEST_F(StaffListTest, CellsAreBlockedGreyRestingMintOrWhiteAndFixedColumnsAreNotPainted) {
  rider({.no = 61, .status = "Y", .rest = "Y"});
  rider({.no = 62, .status = "Y", .rest = "N"});
  rider({.no = 63, .status = "N", .rest = "Y"});
  rider({.no = 64, .status = "P"});
  TStaffListF& w = list();
  // The status filter shows one status; every rider is listed for the check.
  ColumnComboBox* status = w.ccbb_searchStatusCode;
  // The window starts on status "Y", which would hide riders 63 and 64, so each case below sets
  // its own status first.
  ASSERT_EQ(status->columnText(status->itemIndex(), 0), "Y");
  const struct {
    int no;
    const char* status;
    QColor colour;
  } cases[] = {
      {61, "Y", QColor(161, 222, 207)},
      {62, "Y", QColor(Qt::white)},
      {63, "N", QColor(239, 239, 239)},
      {64, "P", QColor(239, 239, 239)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.no);
    status->setItemIndex(status->findColumnText(0, QString::fromLatin1(c.status)));
    w.btn_search->click();
    EXPECT_TRUE(TestWait::func_Idle());
    const int row = rowOf(c.no);
    // Stops here if the rider is not listed, as the colour checks need its data row.
    ASSERT_GT(row, 0);
    TCellColor colour;
    w.proc_StaffCellColor(cols().telNo, row, colour);
    EXPECT_EQ(colour.background, c.colour);
    // For a fixed column the routine leaves the colour untouched, and a default QColor is invalid.
    // The sum row below is checked in the same way.
    TCellColor fixed;
    w.proc_StaffCellColor(cols().name, row, fixed);  // a fixed column
    EXPECT_FALSE(fixed.background.isValid());
  }
  TCellColor sum;
  w.proc_StaffCellColor(cols().telNo, grid()->rowCount() - 1, sum);
  EXPECT_FALSE(sum.background.isValid());
}

TEST_F(StaffListTest, CellsShowTheLayoutsFormsAndTheSumRowAddsTheDeposits) {
  TStaffListF& w = list();
  EXPECT_EQ(listed(), QList<int>{0});  // an empty list keeps one empty row
  // The empty row kept in the grid is not counted as a rider, so the count stays at 0.
  EXPECT_EQ(sumRow(), (QStringList{"합계", "0", "0", "0"}));
  rider({.no = 71, .roles = "M,D", .total = 1234567.6});
  // Sets columns directly in the table to check their display forms: grouped thousands, a plain
  // rate, a flag and a date.
  exec(TDbStatement(QStringLiteral("update t_staff set min_expose_shop_distance = 3000, order_deliver_company_tax = 0.033, "
                                   "employment_insurance_yn = 'Y', jumin_dt = '2024-02-01' where no = 71")));
  rider({.no = 72, .total = 1000});
  w.btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(listed(), (QList<int>{71, 72}));
  const int row = rowOf(71);
  // Takes a pointer to a column member and reads that column in the row of rider 71, so each check
  // names its column without repeating the row.
  const auto cell = [&](int TStaffSearchCols::*member) { return grid()->cells(cols().*member, row); };
  EXPECT_EQ(cell(&TStaffSearchCols::totalPrice), "1,234,568");
  EXPECT_EQ(cell(&TStaffSearchCols::minExposeShopDistance), "3,000");
  EXPECT_EQ(cell(&TStaffSearchCols::orderDeliverCompanyTax), "0.033");
  EXPECT_EQ(cell(&TStaffSearchCols::employmentInsuranceYn), "Y");
  EXPECT_EQ(cell(&TStaffSearchCols::industrialInsuranceYn), "N");
  EXPECT_EQ(cell(&TStaffSearchCols::juminDt), "2024-02-01");
  // The cached codes "M,D" appear as the names of the rights, in the same order.
  EXPECT_EQ(cell(&TStaffSearchCols::viewRoles), "관리자,배달원");
  // The deposits are 1234567.6 + 1000 = 1235567.6, shown as "1,235,568"; the last figure is twice
  // the 100 that rider() sets.
  EXPECT_EQ(sumRow(), (QStringList{"합계", "2", "1,235,568", "200"}));
}

// Follows one list through a chain of single-rider refreshes, so each step starts from the rows
// and sums the previous one left. The status filter stays on "Y" throughout.
TEST_F(StaffListTest, APushedRiderIsRewrittenAddedOrTakenOutAndTheSumsFollow) {
  TStaffListF& w = list();
  // Picks the count and the deposit total out of the sum row.
  const auto total = [&] { return sumRow().mid(1, 2); };

  rider({.no = 81, .total = 100});  // into the empty list's first row
  w.proc_GetDbStaffSearch(81);
  // The grid is read one frame after the refresh. Several refreshes may share that wait, as 82 and
  // 83 do below.
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), QList<int>{81});
  EXPECT_EQ(total(), (QStringList{"1", "100"}));

  rider({.no = 82, .total = 50});  // after the last row, above the sum row
  w.proc_GetDbStaffSearch(82);
  rider({.no = 83, .total = 5});
  w.proc_GetDbStaffSearch(83);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), (QList<int>{81, 82, 83}));
  // 100 + 50 + 5 = 155.
  EXPECT_EQ(total(), (QStringList{"3", "155"}));

  rider({.no = 82, .name = "새이름", .total = 70});  // rewritten in place
  w.proc_GetDbStaffSearch(82);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), (QList<int>{81, 82, 83}));
  EXPECT_EQ(grid()->cells(cols().name, rowOf(82)), "새이름");
  // The new deposit takes the place of the old one: 100 + 70 + 5 = 175, still with three riders.
  EXPECT_EQ(total(), (QStringList{"3", "175"}));

  // Another rider removed while the manager has 83 chosen: 83 stays chosen.
  grid()->setCurrentRow(rowOf(83));
  // Rider 81 stands above 83, so taking it out moves 83 up by one row. The selection has to follow
  // the rider and not the row number.
  rider({.no = 81, .status = "D", .total = 100});
  w.proc_GetDbStaffSearch(81);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), (QList<int>{82, 83}));
  EXPECT_EQ(currentNo(), 83);
  EXPECT_EQ(total(), (QStringList{"2", "75"}));

  rider({.no = 82, .status = "N", .total = 70});  // out of the status filter
  w.proc_GetDbStaffSearch(82);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), QList<int>{83});

  // The last rider's row is not removed but cleared, because the grid keeps one empty row when
  // nothing is listed. Its name must go too, not just its number.
  rider({.no = 83, .status = "P", .total = 5});  // the only row is emptied
  w.proc_GetDbStaffSearch(83);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), QList<int>{0});
  EXPECT_EQ(grid()->cells(cols().name, grid()->firstDataRow()), "");
  EXPECT_EQ(sumRow(), (QStringList{"합계", "0", "0", "0"}));

  w.proc_GetDbStaffSearch(99);  // a rider the cache lacks changes nothing
  EXPECT_EQ(listed(), QList<int>{0});
}

// Sends a whole push message through the dispatcher instead of calling the refresh, so it covers
// the way from the JSON body to the grid row. The flag restYn arrives as true and is shown as "Y".
TEST_F(StaffListTest, AStaffEditPushRewritesTheRiderRow) {
  rider({.no = 91, .name = "옛이름"});
  // The window has to exist before the push arrives, since the row it already shows is the one to
  // be rewritten.
  TStaffListF& w = list();
  ASSERT_EQ(listed(), QList<int>{91});
  TPushDispatcher dispatcher;
  dispatcher.UpdateVCL(QStringLiteral(
      R"({"header":{"serviceCode":"STAFF_EDIT_CALLBACK","resultCode":"0000","resultMessage":""},"body":)"
      R"({"no":91,"id":"r91","name":"새이름","statusCode":"Y","roles":["D"],"restYn":true,)"
      R"("company":{"no":300,"name":"업체300","kindCode":"A","quarter":{"no":100,"name":"본사"}}}})"));
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(listed(), QList<int>{91});
  EXPECT_EQ(grid()->cells(cols().name, rowOf(91)), "새이름");
  EXPECT_EQ(grid()->cells(cols().restYn, rowOf(91)), "Y");
  (void)w;
}

// ---------------------------------------------------------------------------
// Reloads

const char* answerOf300 = R"({"total":1,"pages":1,"list":[{"no":31,"id":"r31","name":"새기사","roles":["D"],)"
                          R"("statusCode":"Y","company":{"no":300,"name":"업체300","kindCode":"A",)"
                          R"("quarter":{"no":100,"name":"본사"}}}]})";

// The server answers with rider 31 alone, under a new name. Rider 32 of the same company is absent
// from that answer and must leave the cache. Riders 41 and 52 stay as long as company 300 was
// asked for, and go when the blank item asks for the whole quarter.
TEST_F(StaffListTest, TheReloadAsksForTheChosenCompanyAndReplacesOnlyItsCachedRiders) {
  const struct {
    const char* kind;
    qint32 own;
    qint32 choose;  // the company item chosen before the reload; 0 the blank one
    // The exact request body; with the blank item it has no companyNo at all.
    const char* body;
    // The riders in the cache after the reload, as "number|name" in number order.
    QStringList left;
  } cases[] = {
      {"A", 300, 300, R"({"page":0,"size":9999,"companyNo":300,"shareYn":false})",
       {"31|새기사", "41|사백", "52|본사원"}},
      // A quarter user's one company: the other companies' riders stay.
      {"Q", 100, 300, R"({"page":0,"size":9999,"companyNo":300,"shareYn":false})",
       {"31|새기사", "41|사백", "52|본사원"}},
      // The blank item: the whole quarter is replaced.
      {"Q", 100, 0, R"({"page":0,"size":9999,"shareYn":false})", {"31|새기사"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.choose));
    exec(TDbStatement(QStringLiteral("delete from t_staff")));
    rider({.no = 31, .company = 300, .name = "옛기사"});
    rider({.no = 32, .company = 300, .name = "빠진"});
    rider({.no = 41, .company = 400, .name = "사백"});
    rider({.no = 52, .company = 100, .quarter = 100, .name = "본사원"});
    loginAs(c.own, c.kind, {"M"});
    // The old window goes before the record of requests is cleared, so that the body checked below
    // belongs to the new one.
    list_.reset();
    server_.clearReceived();
    list_ = std::make_unique<TStaffListF>();
    ColumnComboBox* company = list_->ccbb_searchCompanyNo;
    // The company is chosen before show(), because showing the window sends the request.
    company->setItemIndex(c.choose ? company->findColumnText(0, QString::number(c.choose)) : 0);
    // A company that is not in the list would give index -1 and make the case meaningless.
    ASSERT_GE(company->itemIndex(), 0);
    // The scripted answer is served ahead of the standing refusal from SetUp.
    server_.script("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(answerOf300)));
    list_->show();  // the layout, then the reload
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(sentBody("STAFF_SEARCH_REQUEST"), c.body);
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no, name from t_staff order by no"))), c.left);
    EXPECT_TRUE(list_->errAlert->messages().isEmpty());
    // list_ is already set, so grid() runs no search of its own here: the row comes from the
    // reload itself.
    EXPECT_EQ(grid()->cells(cols().no, grid()->firstDataRow()), "31");
  }
}

// Covers two failures in turn: the refusal on show, then a request to a server that has stopped.
// Neither may remove the cached rider from the table or the grid.
TEST_F(StaffListTest, ARefusedOrUnansweredReloadKeepsTheListAndTheCacheAndSaysWhy) {
  rider({.no = 31, .name = "기사"});
  TStaffListF& w = list();
  ASSERT_EQ(listed(), QList<int>{31});
  ASSERT_TRUE(AlertTest::says(w.errAlert, "직원관리", "거부"));  // the show's refused reload

  server_.stop();
  // Drops the message of the refused reload, so whatever appears next belongs to the unanswered
  // one.
  w.errAlert->clearMessages();
  w.proc_GetStaffSearch();
  EXPECT_TRUE(TestWait::func_Idle());
  // The connection error may arrive after the event loop has gone idle, so the message gets up to
  // five seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.errAlert->messages().isEmpty(); }, 5000));
  EXPECT_TRUE(AlertTest::last(w.errAlert).contains(QStringLiteral("[직원관리]")));
  EXPECT_FALSE(AlertTest::last(w.errAlert).contains(QStringLiteral("거부")));
  EXPECT_EQ(listed(), QList<int>{31});
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_staff"))), QStringList{"31"});
  // The progress bar and its timer have to stop after a failure too, not just after an answer.
  EXPECT_FALSE(w.spb_progress->isVisible());
  EXPECT_FALSE(w.tm_progress->isActive());
}

TEST_F(StaffListTest, TheGroupFilterTakesTheServersGroupsOrKeepsItsItems) {
  // The cached groups are stored per company: key_01 is the company of the logged-in user, and
  // value_01 is the name shown in the list.
  exec(TDbStatement(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_02) "
                                   "values ('300', 'staffGroup', '5', '캐시그룹', '10')")));
  // Has to be scripted before the window is built, because the constructor already asks for the
  // groups. For the same reason the window is made here and not through list().
  server_.script("STAFF_GROUPS_INFO_REQUEST", Answer::fail("0001", "거부"));
  TStaffListF w;
  EXPECT_TRUE(TestWait::func_Idle());
  ColumnComboBox* groups = w.ccbb_searchGroup;
  // The cache's groups after one blank item; a refused answer keeps them.
  ASSERT_EQ(groups->itemCount(), 2);
  EXPECT_EQ(groups->columnText(1, 1), "캐시그룹");
  EXPECT_EQ(sentBody("STAFF_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");

  server_.script("STAFF_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":7,"name":"우수","exposeDelaySeconds":30}]})")));
  w.proc_GetStaffGroupsInfo();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(groups->itemCount(), 2);
  // The blank item holds a single space in each column, not an empty text.
  EXPECT_EQ(groups->columnTexts(0), (QStringList{" ", " ", " "}));
  EXPECT_EQ(groups->columnTexts(1), (QStringList{"7", "우수", "30"}));

  // A successful answer without groups empties the list, blank item included, whereas a refusal
  // leaves the items alone.
  server_.script("STAFF_GROUPS_INFO_REQUEST", Answer::ok(Body::object(R"({"groups":[]})")));
  w.proc_GetStaffGroupsInfo();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(groups->itemCount(), 0);
  // With no item to read from, the filter falls back to group 0.
  EXPECT_EQ(w.func_Filter(0).groupNo, 0);
}

// ---------------------------------------------------------------------------
// Commands

TEST_F(StaffListTest, EachCommandChecksItsRightInItsOrderAndOpensItsWindow) {
  // A copy of what a modal dialog showed. The dialog is freed once the command returns, so its
  // name, tag, flags and edits have to be taken while it runs.
  struct TShown {
    QString form;
    int tag = 0;
    bool onTop = false;
    QMap<QString, QString> fields;
  };
  QList<TShown> modal;
  // Takes the place of running the dialog, which would wait for a user. It records the dialog and
  // returns 0 at once.
  proc_SetModalRunner([&modal](QDialog* dialog) {
    TShown s{dialog->objectName(), func_FormTag(dialog), dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint), {}};
    for (auto* e : dialog->findChildren<QLineEdit*>()) s.fields.insert(e->objectName(), e->text());
    modal.append(s);
    return 0;
  });
  using F = QMap<QString, QString>;
  // The two commands check in opposite order. Editing without "MF" is refused even when no rider
  // is chosen, while a deposit move without a chosen rider does nothing, and the missing "MD" is
  // reported only once there is one.
  const struct {
    const char* command;
    QStringList roles;
    // Whether rider 31 is cached and chosen before the click; otherwise the list has just its
    // empty row.
    bool filled;
    const char* title;  // the refusal, or nullptr
    const char* form;   // the window opened, or nullptr
    bool isModal;
    int tag;
    F fields;
  } cases[] = {
      {"btn_staffCreate", {}, false, nullptr, "StaffCreateF", false, 0, F{{"edt_no", "0"}}},
      {"btn_staffEdit", {"MD"}, false, "직원수정", nullptr, false, 0, {}},  // the right before the row
      {"btn_staffEdit", {"MD"}, true, "직원수정", nullptr, false, 0, {}},
      {"btn_staffEdit", {"MF"}, false, nullptr, nullptr, false, 0, {}},
      {"btn_staffEdit", {"MF"}, true, nullptr, "StaffCreateF", false, 0,
       F{{"edt_no", "31"}, {"edt_companyNo", "300"}, {"edt_companyName", "업체300"}}},
      {"btn_depositMove", {"MF"}, false, nullptr, nullptr, false, 0, {}},  // the row before the right
      {"btn_depositMove", {"MF"}, true, "예치금이동", nullptr, false, 0, {}},
      {"btn_depositMove", {"MD"}, true, nullptr, "DepositF", true, 1032,
       F{{"edt_depositMoveOutKindCode", "company"}, {"edt_depositMoveOutUserNo", "300"},
         {"edt_depositMoveInKindCode", "staff"}, {"edt_depositMoveInUserNo", "31"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + (c.filled ? " filled" : " empty") + " " + (c.form ? c.form : "-"));
    exec(TDbStatement(QStringLiteral("delete from t_staff")));
    if (c.filled) rider({.no = 31});
    // The new rights are in place before list() builds the next window.
    loginAs(300, "A", c.roles);
    list_.reset();
    // Removes the form an earlier case opened; otherwise func_FindFormOf would find it and a
    // refused command would seem to have opened a window.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == u"StaffCreateF") delete w;
    TStaffListF& w = list();
    // Clears the message of the refused reload on show, so that the checks see only what the
    // command reports.
    w.errAlert->clearMessages();
    if (c.filled) grid()->setCurrentRow(rowOf(31));
    modal.clear();
    w.findChild<QPushButton*>(QString::fromLatin1(c.command))->click();
    EXPECT_TRUE(TestWait::func_Idle());
    if (c.title) {
      EXPECT_TRUE(AlertTest::says(w.errAlert, c.title, "권한이 없습니다.")) << AlertTest::last(w.errAlert).toStdString();
    } else {
      // A command that stops for lack of a chosen rider stays silent.
      EXPECT_TRUE(w.errAlert->messages().isEmpty()) << AlertTest::last(w.errAlert).toStdString();
    }
    QWidget* open = func_FindFormOf<TStaffCreateF>();
    if (c.form && !c.isModal) {
      ASSERT_NE(open, nullptr);
      EXPECT_TRUE(open->isVisible());
      // The rider form opens beside the list without blocking it, unlike the deposit dialog.
      EXPECT_FALSE(open->isModal());
      EXPECT_EQ(func_FormTag(open), c.tag);
      for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
        EXPECT_EQ(open->findChild<QLineEdit*>(it.key())->text(), it.value()) << it.key().toStdString();
    } else {
      EXPECT_EQ(open, nullptr);
    }
    if (c.form && c.isModal) {
      // Exactly one dialog per click; the list was emptied just before it.
      ASSERT_EQ(modal.size(), 1);
      EXPECT_EQ(modal[0].form, QString::fromLatin1(c.form));
      EXPECT_EQ(modal[0].tag, c.tag);
      EXPECT_TRUE(modal[0].onTop);
      for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
        EXPECT_EQ(modal[0].fields.value(it.key()), it.value()) << it.key().toStdString();
      EXPECT_EQ(func_FindFormOf<TDepositF>(), nullptr);  // freed
    } else {
      EXPECT_TRUE(modal.isEmpty());
    }
  }
}

// Sends the grid's signals directly, without real mouse events. Rider 32 is used because it is not
// the first one, so a handler that ignored the clicked row would be noticed.
TEST_F(StaffListTest, ADoubleClickEditsAndAFixedCellMovesTheCursorToThePhone) {
  rider({.no = 31});
  rider({.no = 32});
  TStaffListF& w = list();
  const int row = rowOf(32);
  emit grid()->clickCell(row, cols().name);  // a fixed column
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(grid()->currentRow(), row);
  EXPECT_TRUE(TestWait::func_Idle());
  // The name column is fixed, so the cursor goes to the phone column of the same row.
  EXPECT_EQ(grid()->currentCol(), cols().telNo);
  emit grid()->dblClickCell(row, cols().telNo);
  EXPECT_TRUE(TestWait::func_Idle());
  QWidget* open = func_FindFormOf<TStaffCreateF>();
  ASSERT_NE(open, nullptr);
  // The form gets the number of the double-clicked rider; the default login holds the "MF" this
  // needs.
  EXPECT_EQ(open->findChild<QLineEdit*>(QStringLiteral("edt_no"))->text(), "32");
  (void)w;
}

// ---------------------------------------------------------------------------
// Creation, show and layout

TEST_F(StaffListTest, CreationFillsTheFiltersAndShowReadsTheLayout) {
  // A quarter user starts on the blank company item, which stands for the whole quarter, while an
  // office user starts on its own company.
  const struct {
    const char* kind;
    qint32 own;
    QString chosen;  // column 0 of the chosen company item
  } cases[] = {{"Q", 100, " "}, {"A", 300, "300"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    loginAs(c.own, c.kind, {"M"});
    // Not shown until further down, so the checks in between see what the constructor alone has
    // set.
    TStaffListF w;
    EXPECT_TRUE(TestWait::func_Idle());  // the groups asked at creation
    const ColumnComboBox* company = w.ccbb_searchCompanyNo;
    EXPECT_EQ(company->columnText(company->itemIndex(), 0), c.chosen);
    EXPECT_EQ(w.ccbb_searchStatusCode->itemCount(), 3);
    EXPECT_EQ(w.ccbb_searchStatusCode->columnTexts(w.ccbb_searchStatusCode->itemIndex()),
              (QStringList{"Y", "허용"}));
    // Without a header row, row 0 is already the first right, which the rights test relies on when
    // it ticks it.
    EXPECT_EQ(w.cg_searchRoles->fixedRows(), 0);
    EXPECT_FALSE(w.cg_searchRoles->checkBoxState(0, 0));
    EXPECT_TRUE(w.cg_searchRoles->hasCheckBox(0, 0));
    // The code column is hidden by zero width but its cells can still be read.
    EXPECT_EQ(w.cg_searchRoles->colWidth(1), 0);
    EXPECT_EQ(w.edt_searchValue->placeholderText(), "아이디, 이름, 전화번호");
    EXPECT_EQ(w.cg_searchRoles->toolTip(), "권한");
    EXPECT_EQ(w.tm_progress->interval(), 500);
    EXPECT_FALSE(w.tm_progress->isActive());
    EXPECT_FALSE(w.lb_Toast->isVisible());
    EXPECT_EQ(w.windowTitle(), "직원관리");
    w.show();
    EXPECT_TRUE(TestWait::func_Idle());
    // From here on the values are those present after the show, once the layout has been read.
    EXPECT_EQ(w.tag(), 6000);
    EXPECT_EQ(w.cg_staffList->frozenCols(), 7);
    EXPECT_EQ(w.cg_staffList->headerHeight(), 40);
    EXPECT_EQ(w.cg_staffList->defaultRowHeight(), 28);
    EXPECT_EQ(w.cg_staffList->fixedFooters(), 1);
    // An index of 0 or more shows that the column has a place in the grid.
    EXPECT_GE(w.staffCols().readyManageTax, 0);
    EXPECT_GE(w.staffCols().maxMonthDeliveryNetFee, 0);
  }
}

// A resize brings up the notice for column 2 as well as for column 10. Among the moves, 9 to 12
// does so, while 8 to 3 does not.
TEST_F(StaffListTest, AResizeOrALateMoveShowsTheNoticeAndASaveClearsIt) {
  TStaffListF& w = list();
  const struct {
    bool resize;
    // Positions in the visual order; a resize uses only the first of them.
    int from, to;
    bool notice;
  } cases[] = {{false, 9, 12, true}, {false, 8, 3, false}, {true, 10, 0, true}, {true, 2, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.resize ? " resized" : " moved"));
    // Both signs are cleared before each case, so a notice left by the previous one cannot pass
    // for a new one.
    w.lb_Toast->hide();
    grid()->setTag(0);
    // The resize signal names a column by its index, so the visual position is translated first;
    // the move signal is given the positions themselves.
    if (c.resize)
      emit grid()->columnSized(grid()->visualColumnOrder().at(c.from), 90);
    else
      emit grid()->columnMoved(c.from, c.to);
    EXPECT_EQ(w.lb_Toast->isVisible(), c.notice);
    // The grid's tag marks a layout change that has not been stored, and it has to go together
    // with the notice.
    EXPECT_EQ(grid()->tag(), c.notice ? 1 : 0);
  }
  // The last case leaves the notice visible, which the text check and the click below need.
  EXPECT_EQ(w.lb_Toast->text(), "변경된 정보가 있습니다. 사용자 설정 저장하세요.");
  // A click on the notice stores the layout and clears the flag.
  QTest::mouseClick(w.lb_Toast, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_FALSE(w.lb_Toast->isVisible());
  EXPECT_EQ(grid()->tag(), 0);
  EXPECT_EQ(grid()->firstMovableColumn(), 8);
}

}  // namespace
