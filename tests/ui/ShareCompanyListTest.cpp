// The share-company picker against the demo agency, logged in as the manager
// of branch 200 (강남지사), which shares with 400: the search's keys by the
// login's kind, an empty text refused without traffic, a second search
// replacing the first, the shared companies ticked and the status window's
// own company without a box, and the choice written into the real status
// window (no number twice, its empty last row reused, the toast and the close
// question). With TARSEL_DIALOG_SHOT set (a folder) the picker is saved there
// as a picture.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyStatusFrm.h"
#include "ui/company/CompanyWindows.h"
#include "ui/company/ShareCompanyListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "AlertTestSupport.h"
#include "GridTestSupport.h"

using standin::Answer;
using standin::Body;

namespace {

using AlertTest::last;

// The picker and the status window are driven here like a user would drive them: open() shows the
// picker, search() types and presses Enter, and dataRows(), rowOf(), boxes() and shareNos() read
// the grids back as plain text. Columns are taken from the windows' own column records, so a moved
// column shows up in the layout test and not in the other ones.
class ShareCompanyListTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The base comes first because it prepares server_ and the cache. The demo agency has to be
  // installed in the server before login(), which signs in through it. The cached row of company
  // 200 names 400 as shared, and the tests expect exactly that company to arrive ticked.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_SetDbCompanyList8001();
    demo_.install(server_);
    login("B", 200, 100);
    exec("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no, share_company_nos) "
         "values (200, '강남지사', 'B', 'Y', 100, 0, '400')");
    CompanyWindows::proc_RegisterWindows();
  }
  // The modal runner is global and may still hold a lambda that captured a test's locals by
  // reference, so it is emptied before anything else is taken down.
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    StandInCacheFixture::TearDown();
  }

  // Signs in to the demo agency, then replaces the whole staff record, so a case can pick any
  // company and quarter number whatever the demo holds. An ASSERT in here leaves only this helper:
  // after a failed sign-in the calling test runs on with the old record.
  void login(const char* kind, qint32 no, qint32 quarterNo) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind));
    TStaffDetailDto staff;
    staff.no = 12;
    staff.company.no = no;
    staff.company.kindCode = QString::fromLatin1(kind);
    staff.company.quarter.no = quarterNo;
    loginStaff.replace(staff);
  }

  // The company's number and name are filled in before show(), the way the picker gets them from
  // the status window.
  std::unique_ptr<TShareCompanyListF> open(QWidget* owner = nullptr) {
    auto w = std::make_unique<TShareCompanyListF>(owner);
    w->edt_companyNo->setText(QStringLiteral("200"));
    w->edt_companyName->setText(QStringLiteral("강남지사"));
    w->show();
    return w;
  }
  // Returns as soon as the key is delivered, so the caller has to wait for the answer itself.
  // setText works on a disabled field too, but a disabled field ignores the key.
  static void search(TShareCompanyListF& w, const QString& text) {
    w.edt_searchValue->setText(text);
    QTest::keyClick(w.edt_searchValue, Qt::Key_Return);
  }
  // A grid whose first data row has no company number counts as empty, since footerStart() -
  // firstDataRow() alone would count that blank row. With data from row 1 and the footer at row 5
  // the result is 4.
  static int dataRows(const TShareCompanyListF& w) {
    const ColumnGrid& g = *w.cg_companyList;
    return g.cells(w.companySearchCols().no, g.firstDataRow()).isEmpty() ? 0 : g.footerStart() - g.firstDataRow();
  }
  static int rowOf(const TShareCompanyListF& w, qint32 no) {
    return w.cg_companyList->findRow(w.companySearchCols().no, QString::number(no));
  }
  // "no:box" per row: "v" ticked, "-" unticked, "" no box.
  static QStringList boxes(const TShareCompanyListF& w) {
    const ColumnGrid& g = *w.cg_companyList;
    const auto& c = w.companySearchCols();
    QStringList out;
    // hasCheckBox is asked before the state, so a row without a box is not mistaken for an
    // unticked one.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
      out << g.cells(c.no, r) + QLatin1Char(':') +
                 (!g.hasCheckBox(c.checkbox, r) ? "" : g.checkBoxState(c.checkbox, r) ? "v" : "-");
    return out;
  }
  // Blank rows come out as empty strings, so comparing the list also proves that no blank row is
  // left between or after the companies.
  static QStringList shareNos(const TCompanyStatusF& s) {
    const ColumnGrid& g = *s.cg_shareCompanies;
    QStringList out;
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << g.cells(s.shareCompanySettingCols().companyNo, r);
    return out;
  }

  // Loaded when the fixture is constructed, so it is ready for SetUp, and kept as a member because
  // login() needs it again in later cases.
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

// Each row has a part to play: 200 is the login's own company and the only one with a deposit and
// a position, 400 is the shared one, 450 has a name of blanks only, and 460 is an ordinary company
// not shared yet. The list holds four rows, which is the count the tests wait for.
const char* const threeBranches = R"({"total":3,"pages":1,"list":[
  {"no":200,"name":"강남지사","kindCode":"B","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"},
   "deposit":{"companyNo":200,"totalPrice":1234567.0},"lng":127.0276,"lat":37.5112},
  {"no":400,"name":"선릉지사","kindCode":"B","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"}},
  {"no":450,"name":"  ","kindCode":"B","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"}},
  {"no":460,"name":"삼성지사","kindCode":"B","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"}}]})";

}  // namespace

TEST_F(ShareCompanyListTest, OpensWithTheLayoutOfItsGridAndNoRows) {
  auto w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("공유업체설정"));
  EXPECT_EQ(w->tag(), 8001);
  EXPECT_EQ(w->size(), QSize(1018, 651));
  const ColumnGrid& g = *w->cg_companyList;
  EXPECT_EQ(g.colCount(), 27);  // the hidden column 0 and the 26 stored rows
  EXPECT_EQ(g.colWidth(0), 0);
  const auto& c = w->companySearchCols();
  EXPECT_EQ(c.checkbox, 1);
  EXPECT_EQ(c.no, 2);
  EXPECT_EQ(c.createdDt, 26);
  // No grid column can have this number, as they run from 0 to 26 with createdDt last: the layout
  // has no such column.
  EXPECT_EQ(c.viewCompanyLevel, -1);
  EXPECT_EQ(dataRows(*w), 0);
  // isHidden() is true only for a widget hidden itself, so this does not depend on whether the
  // window is on screen.
  EXPECT_TRUE(w->edt_companyNo->isHidden());
  EXPECT_TRUE(w->edt_companyName->isHidden());
}

TEST_F(ShareCompanyListTest, AnEmptyTextIsRefusedWithoutARequest) {
  auto w = open();
  search(*w, QStringLiteral("   "));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체검색]")));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("상호를 입력하세요.")));
  // Focus is given only within an active window. On a platform that never activates the window the
  // check passes without it.
  EXPECT_TRUE(w->edt_searchValue->hasFocus() || !w->isActiveWindow());
  // Waiting first gives a wrongly sent request the time to arrive and be counted.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedCount("COMPANY_SEARCH_REQUEST"), 0u);
}

// A branch searches under its quarter's number (200 belongs to 100, so 100 is sent). The other two
// kinds send their own company number: 100 for the quarter, 700 for the login without a kind. The
// blanks around the typed text are not sent.
TEST_F(ShareCompanyListTest, TheSearchAsksForTheActiveBranchesOfTheLoginsQuarter) {
  const struct {
    const char* kind;
    qint32 no, quarterNo;
    const char* body;
  } cases[] = {
      {"B", 200, 100, R"({"page":0,"size":999,"quarterNo":100,"searchValue":"지사","kindCodes":["B"],"statusCodes":["Y"]})"},
      {"Q", 100, 0, R"({"page":0,"size":999,"quarterNo":100,"searchValue":"지사","kindCodes":["B"],"statusCodes":["Y"]})"},
      {"", 700, 0, R"({"page":0,"size":999,"quarterNo":700,"searchValue":"지사","kindCodes":["B"],"statusCodes":["Y"]})"},
  };
  // The server's count runs on over the cases, so this is both the number of requests before a
  // case and the index of its own request: the second case waits for a count above 1 and reads
  // body 1.
  std::size_t sent = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    login(*k.kind ? k.kind : "Q", k.no, k.quarterNo);
    // The demo sign-in is done as "Q" and the kind cleared afterwards, because login() replaces
    // the staff record.
    if (!*k.kind) loginStaff.edit([](TStaffDetailDto& s) { s.company.kindCode.clear(); });
    auto w = open();
    search(*w, QStringLiteral(" 지사 "));
    ASSERT_TRUE(TestWait::func_Until([&] { return server_.receivedCount("COMPANY_SEARCH_REQUEST") > sent; }));
    EXPECT_EQ(sentBody("COMPANY_SEARCH_REQUEST", sent), k.body);
    ++sent;
  }
}

TEST_F(ShareCompanyListTest, SharedCompaniesArriveTickedAndTheOwnCompanyHasNoBox) {
  server_.answerAlways("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(threeBranches)));
  auto w = open();
  search(*w, QStringLiteral("지사"));
  ASSERT_TRUE(TestWait::func_Until([&] { return dataRows(*w) == 4; }));
  // The nameless 450 still gets a box. It is refused only when the choice is made.
  EXPECT_EQ(boxes(*w), (QStringList{"200:", "400:v", "450:-", "460:-"}));
  const auto& c = w->companySearchCols();
  const int own = rowOf(*w, 200);
  EXPECT_EQ(w->cg_companyList->cells(c.depositTotalPrice, own), QStringLiteral("1,234,567"));
  EXPECT_EQ(w->cg_companyList->cells(c.lng, own), QStringLiteral("127.0276"));
  EXPECT_EQ(w->cg_companyList->cells(c.quarterName, own), QStringLiteral("타르셀 운영본사"));
  EXPECT_FALSE(w->spb_progress->isVisible());
  EXPECT_FALSE(w->tm_progress->isActive());

  // Another search replaces the rows and their ticks.
  GridTest::tickBox(*w->cg_companyList, c.checkbox, rowOf(*w, 460), true);
  server_.answerAlways("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":1,"pages":1,"list":[
    {"no":460,"name":"삼성지사","kindCode":"B","statusCode":"Y"}]})")));
  search(*w, QStringLiteral("삼성"));
  // The old rows number 4, so a count of 1 can come only from the second answer.
  ASSERT_TRUE(TestWait::func_Until([&] { return dataRows(*w) == 1; }));
  // 460 was ticked a moment ago, so the "-" shows that a tick is not carried over to the same
  // company in a new result.
  EXPECT_EQ(boxes(*w), QStringList{"460:-"});
}

TEST_F(ShareCompanyListTest, OneSearchAtATimeAndTheNextOneReplacesTheRows) {
  // Held back until releaseAndSettle() names it, which leaves the first search open for as long as
  // the test needs.
  server_.script("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(threeBranches)).held("first"));
  server_.script("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":1,"pages":1,"list":[
    {"no":460,"name":"삼성지사","kindCode":"B","statusCode":"Y"}]})")));
  auto w = open();
  search(*w, QStringLiteral("지사"));
  // The request must have reached the server before the fields are looked at, or the checks could
  // run before the search is really out.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.receivedCount("COMPANY_SEARCH_REQUEST") == 1; }));
  // While it is out the search is held: Enter sends nothing.
  EXPECT_FALSE(w->edt_searchValue->isEnabled());
  EXPECT_FALSE(w->btn_search->isEnabled());
  search(*w, QStringLiteral("삼성"));
  w->btn_search->click();
  ASSERT_TRUE(ServiceTest::releaseAndSettle(server_, "first"));
  // Still 1 after everything has settled: the Enter and the click were dropped, not queued for
  // later.
  EXPECT_EQ(server_.receivedCount("COMPANY_SEARCH_REQUEST"), 1u);
  EXPECT_EQ(dataRows(*w), 4);  // its three branches and the company itself
  EXPECT_TRUE(w->btn_search->isEnabled());
  search(*w, QStringLiteral("삼성"));
  ASSERT_TRUE(TestWait::func_Until([&] { return dataRows(*w) == 1; }));
  EXPECT_EQ(server_.receivedCount("COMPANY_SEARCH_REQUEST"), 2u);
  EXPECT_EQ(boxes(*w), QStringList{"460:-"});
}

// Two ways to have chosen nothing: an empty grid, and a grid where the only ticked row has no
// name. 400 arrives ticked and must be unticked first, or it would be a valid choice.
TEST_F(ShareCompanyListTest, NothingTickedIsRefused) {
  server_.answerAlways("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(threeBranches)));
  auto w = open();
  w->btn_shareCompanySelect->click();
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체선택]")));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("공유할 업체를 하나이상 선택하세요.")));
  search(*w, QStringLiteral("지사"));
  ASSERT_TRUE(TestWait::func_Until([&] { return dataRows(*w) == 4; }));
  const auto& c = w->companySearchCols();
  GridTest::tickBox(*w->cg_companyList, c.checkbox, rowOf(*w, 400), false);
  GridTest::tickBox(*w->cg_companyList, c.checkbox, rowOf(*w, 450), true);  // a ticked row without a name
  // The second refusal has the same text as the first, so the old message must go or the check
  // would pass on it.
  w->errAlert->clearMessages();
  w->btn_shareCompanySelect->click();
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("공유할 업체를 하나이상 선택하세요.")));
  EXPECT_TRUE(w->isVisible());
}

TEST_F(ShareCompanyListTest, TheChoiceGoesIntoTheStatusWindowOnceAndAsksBeforeClosing) {
  ScopedMessageDialog dialog;
  server_.answerAlways("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(threeBranches)));
  TCompanyStatusF status;
  status.edt_companyNo->setText(QStringLiteral("200"));
  // The blanks around the name are there on purpose: the picker must receive it without them.
  status.edt_companyName->setText(QStringLiteral(" 강남지사 "));
  status.show();
  // The share grid is read only after the button panel shows, when the window has its data.
  ASSERT_TRUE(TestWait::func_Until([&] { return status.pnl_button->isVisible(); }));
  ASSERT_EQ(shareNos(status), (QStringList{"400", "910"}));

  // Copied out inside the runner, because the picker is gone once the status window has taken the
  // choice.
  QString pickerNo, pickerName;
  // Stands in for the dialog's modal loop: the click on the search button runs this lambda to its
  // end and goes on with the returned result. It returns an int, so ASSERT macros cannot be used
  // and a wrong dialog is turned away by hand.
  proc_SetModalRunner([&](QDialog* dialog) {
    auto* w = qobject_cast<TShareCompanyListF*>(dialog);
    EXPECT_NE(w, nullptr);
    if (!w) return int(QDialog::Rejected);
    EXPECT_EQ(w->parentWidget(), &status);
    pickerNo = w->edt_companyNo->text();
    pickerName = w->edt_companyName->text();
    w->show();
    search(*w, QStringLiteral("지사"));
    EXPECT_TRUE(TestWait::func_Until([&] { return dataRows(*w) == 4; }));
    // 400 arrives ticked already, so the choice is 400 and 460.
    GridTest::tickBox(*w->cg_companyList, w->companySearchCols().checkbox, rowOf(*w, 460), true);
    w->btn_shareCompanySelect->click();
    EXPECT_FALSE(w->isVisible());
    return w->result();
  });
  status.btn_shareCompanySearch->click();
  EXPECT_EQ(pickerNo, QStringLiteral("200"));
  EXPECT_EQ(pickerName, QStringLiteral("강남지사"));
  // 400 was already there: only 460 is added, ticked, its other cells empty.
  EXPECT_EQ(shareNos(status), (QStringList{"400", "910", "460"}));
  const ColumnGrid& g = *status.cg_shareCompanies;
  const auto& c = status.shareCompanySettingCols();
  const int added = g.findRow(c.companyNo, QStringLiteral("460"));
  EXPECT_TRUE(g.checkBoxState(c.checkbox, added));
  EXPECT_EQ(g.cells(c.name, added), QStringLiteral("삼성지사"));
  for (int col : {c.viewQuarterYn, c.viewShareYn, c.exposeBeforeSeconds, c.exposeOutsideBeforeSeconds})
    EXPECT_TRUE(g.cells(col, added).isEmpty());
  EXPECT_TRUE(status.lb_toast->isVisible());
  EXPECT_EQ(status.lb_toast->text(), QStringLiteral("변경된 정보가 있습니다."));
  EXPECT_EQ(func_FindForm<TShareCompanyListF>(), nullptr);  // freed by the status window

  // The same choice again adds nothing.
  status.btn_shareCompanySearch->click();
  // The runner is still set and makes the same choice, and now both numbers are in the grid.
  EXPECT_EQ(shareNos(status), (QStringList{"400", "910", "460"}));

  dialog.answers = {ScriptedMessageDialog::kCancel};
  status.btn_close->click();
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].instruction, QStringLiteral("저장되지 않은 정보가 있습니다."));
  EXPECT_TRUE(status.isVisible());
}

TEST_F(ShareCompanyListTest, ARefusedSearchOrAStoppedServerSaysSoAndLeavesTheShareGrid) {
  TCompanyStatusF status;
  status.edt_companyNo->setText(QStringLiteral("200"));
  status.show();
  ASSERT_TRUE(TestWait::func_Until([&] { return status.pnl_button->isVisible(); }));
  // Declared after its owner, so it is destroyed first. The other way round the owner would delete
  // it as a child and the unique_ptr would delete it again.
  auto w = open(&status);
  server_.script("COMPANY_SEARCH_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  search(*w, QStringLiteral("지사"));
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체조회]")));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("자료가 없습니다.")));
  EXPECT_EQ(dataRows(*w), 0);
  // From here no answer comes at all. Only the title is checked, as the text is no longer the
  // scripted one.
  server_.stop();
  w->errAlert->clearMessages();
  search(*w, QStringLiteral("지사"));
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체조회]")));
  EXPECT_FALSE(w->spb_progress->isVisible());
  EXPECT_EQ(dataRows(*w), 0);
  EXPECT_EQ(shareNos(status), (QStringList{"400", "910"}));
  // A failed search must not mark the owner as changed, or closing it would ask about changes
  // nobody made.
  EXPECT_FALSE(status.unsaved());
}

TEST_F(ShareCompanyListTest, TheDemoSearchOfTheBranch) {
  auto w = open();
  search(*w, QStringLiteral("지사"));
  // Waits for the row of 400 and not for a number of rows, since the demo data decides how many
  // there are.
  ASSERT_TRUE(TestWait::func_Until([&] { return rowOf(*w, 400) > 0; }));
  const auto& c = w->companySearchCols();
  EXPECT_TRUE(w->cg_companyList->checkBoxState(c.checkbox, rowOf(*w, 400)));
  EXPECT_FALSE(w->cg_companyList->hasCheckBox(c.checkbox, rowOf(*w, 200)));
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*w, folder + QStringLiteral("/share_company_list.png"));
  }
}
