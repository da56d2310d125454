// The address-region copy against the demo agency, as 강남지사 (200)
// copying from 역삼지점 (300): a source's regions and the first region's
// points, the refusals before any request, one region request then one
// point request with every point new, the region at once at the end of the
// settings window's list, the points of the copied region only when another
// was chosen meanwhile, and the failures that change neither list. With
// TARSEL_DIALOG_SHOT set (a folder) the dialog is saved there as a picture.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <future>

#include "JusoDialogSupport.h"
#include "core/ResultMessages.h"
#include "localdb/DataUtils.h"
#include "ui/maps/JusoCompanyCopyFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnDropDown.h"

namespace {

using namespace JusoDialogTest;
using AlertTest::says;
using standin::Answer;
using standin::Body;

// The tests choose a source company, let its regions and the first region's points load, press
// save and compare the requests with what the recording region list received. A copy runs in two
// steps: the region edit goes first, and its answer brings the new region number under which the
// points are then sent. Answers arrive through workers, so a test waits with choose(), sent(),
// settle() or a condition before it reads a grid or a count. The server's log is cleared between
// steps, so that counts belong to the step just made.
constexpr const char* regionsCode = "JUSO_COMPANY_REGIONS_INFO_REQUEST";
constexpr const char* pointsCode = "JUSO_COMPANY_SEARCH_REQUEST";
constexpr const char* regionEditCode = "JUSO_COMPANY_REGIONS_EDIT_REQUEST";
// Sent after the region's answer, with the number from that answer as regionNo: 13 from the demo,
// 11 where a test scripts the answer.
constexpr const char* pointEditCode = "JUSO_COMPANIES_EDIT_REQUEST";

// Three points of 역삼동 with their groups, as a search answers them.
constexpr const char* threePoints =
    R"({"total":3,"pages":1,"list":[)"
    R"({"no":1,"bunji":"824-1","detail":"1층","street":"역삼로","building":"120","lng":127.0338,"lat":37.4961,"groupNo":1,"groupName":"편의점"},)"
    R"({"no":2,"bunji":"736-1","detail":"","street":"테헤란로","building":"152","lng":127.0364,"lat":37.5,"groupNo":2,"groupName":"대형마트"},)"
    R"({"no":9,"bunji":"10-2","detail":"뒷동","street":"논현로","building":"85","lng":127.035,"lat":37.499,"groupNo":0,"groupName":""}]})";

// Holds the list that plays the settings window. A region added by a copy also joins the names
// that the duplicate check asks for, so a test that copies the same region again has to clear
// them.
class JusoCompanyCopyTest : public JusoDialogFixture {
 protected:
  // The three companies are in the local table before a window opens, and its drop-down then lists
  // three items. The login comes last and clears the server's log, so a test starts without
  // requests.
  void SetUp() override {
    JusoDialogFixture::SetUp();
    struct {
      qint64 no, quarter, branch;
      const char* name;
      const char* kind;
    } const companies[] = {{200, 100, 0, "강남지사", "B"}, {300, 100, 200, "역삼지점", "A"}, {310, 100, 200, "역삼1팀", "A"}};
    for (const auto& c : companies)
      exec(TDbStatement("insert into t_company (no, quarter_no, branch_no, name, kind_code, status_code) values (?, ?, ?, ?, ?, 'Y')",
                        {c.no, c.quarter, c.branch, QString::fromUtf8(c.name), QString::fromLatin1(c.kind)}));
    login("B", 200);
  }
  // The copy to 200 as the settings page opens it, shown.
  std::unique_ptr<TJusoCompanyCopyF> open() {
    // The window keeps working on the fixture's list. Tests hold the window in a local, so it is
    // destroyed before the list.
    auto w = std::make_unique<TJusoCompanyCopyF>(&settings_);
    w->edt_companyNo->setText(QStringLiteral("200"));
    w->edt_companyName->setText(QStringLiteral("강남지사"));
    w->show();
    return w;
  }
  // The manager picks a source company; its regions and first points come.
  void choose(TJusoCompanyCopyF& w, qint32 companyNo) {
    ColumnDropDown& d = *w.mcdd_fromCompanies;
    // Column 0 of the drop-down holds the company number; a company that is not listed gives a
    // negative index and ends the step.
    const int index = d.findColumnText(0, QString::number(companyNo));
    ASSERT_GE(index, 0) << companyNo;
    d.setItemIndex(index);
    // Cleared just before the signal, so the wait below cannot be satisfied by an earlier choice's
    // region request.
    server_.clearReceived();
    emit d.itemChosen(index);
    ASSERT_TRUE(server_.waitReceived(regionsCode));
    settle();
    const ColumnGrid& g = *w.cg_jusoCompanyRegions;
    // A source without regions leaves a blank first row, whose text converts to 0. No points are
    // asked for then, so waiting for them would run into the time limit.
    const qint32 first = g.cells(w.jusoCompanyRegionCols().no, g.firstDataRow()).toInt();
    if (first > 0) { ASSERT_TRUE(TestWait::func_Until([&] { return w.pointsRegionNo() == first; })); }
    settle();
  }
  // Mind the argument order: setCurrentCell takes column then row, clickCell row then column. This
  // does not wait for the points; the caller does.
  void click(TJusoCompanyCopyF& w, int row) {
    w.cg_jusoCompanyRegions->setCurrentCell(w.jusoCompanyRegionCols().viewAddress, row);
    emit w.cg_jusoCompanyRegions->clickCell(row, w.jusoCompanyRegionCols().viewAddress);
  }

  FakeRegionList settings_;
};

}  // namespace

// Expects the demo's own data: company 300 with regions 1 and 2, and company 310 with none.
TEST_F(JusoCompanyCopyTest, AChosenSourceLoadsItsRegionsAndAtOnceTheFirstRegionsPoints) {
  auto w = open();
  ColumnDropDown& d = *w->mcdd_fromCompanies;
  ASSERT_EQ(d.itemCount(), 3);
  EXPECT_EQ(d.itemIndex(), -1);
  choose(*w, 300);
  EXPECT_EQ(server_.received(regionsCode).at(0).body().toJson(), R"({"companyNo":300})");
  EXPECT_EQ(column(*w->cg_jusoCompanyRegions, "viewAddress"),
            (QStringList{"서울특별시 강남구 역삼동", "서울특별시 강남구 도곡동"}));
  EXPECT_EQ(column(*w->cg_jusoCompanyRegions, "no"), (QStringList{"1", "2"}));
  // The first region's points are asked for without a click, as part of choosing the source.
  ASSERT_TRUE(server_.waitReceived(pointsCode));
  settle();
  EXPECT_EQ(server_.received(pointsCode).at(0).body().toJson(), R"({"page":0,"size":9999,"regionNo":1})");
  const ColumnGrid& points = *w->cg_jusoCompanies;
  EXPECT_EQ(column(points, "bunji"), (QStringList{"824-1", "736-1"}));
  EXPECT_EQ(column(points, "lat"), (QStringList{"37.4961", "37.5"}));
  EXPECT_EQ(column(points, "groupNo"), (QStringList{"1", "2"}));
  EXPECT_EQ(column(points, "editYn"), (QStringList{"0", "0"}));
  EXPECT_EQ(points.currentRow(), 1);
  EXPECT_EQ(points.currentCol(), w->jusoCompanyCols().detail);
  EXPECT_EQ(w->pointsRegionNo(), 1);
  // Another region replaces the points; a source without regions empties both grids.
  server_.clearReceived();
  click(*w, 2);
  // sent() waits for the request and lets its answer be applied, so the grid read next already
  // shows region 2.
  EXPECT_EQ(sent(pointsCode), R"({"page":0,"size":9999,"regionNo":2})");
  EXPECT_EQ(column(points, "bunji"), (QStringList{"411"}));
  choose(*w, 310);
  // An emptied grid keeps one blank data row, so the column reads as a single empty text and not
  // as an empty list.
  EXPECT_EQ(column(*w->cg_jusoCompanyRegions, "no"), QStringList{""});
  EXPECT_EQ(column(points, "bunji"), QStringList{""});
  EXPECT_EQ(server_.receivedCount(pointsCode), 0u);
}

TEST_F(JusoCompanyCopyTest, TheRefusalsComeBeforeAnyRequest) {
  // Set before the save that must be refused: the window asks this list for the names already
  // served.
  settings_.names = {region("서울특별시", "강남구", "역삼동")};
  auto w = open();
  w->btn_save->click();  // no source yet
  EXPECT_TRUE(says(w->errAlert, "주소복사", "주소정보가 없습니다."));
  choose(*w, 300);
  server_.clearReceived();
  w->btn_save->click();  // 역삼동, which 200 already serves
  EXPECT_TRUE(says(w->errAlert, "주소복사", "등록된 주소 정보입니다."));
  w->edt_companyNo->clear();
  // Row 2 is 도곡동, which is not among the names. With 역삼동 still chosen, the duplicate refusal could
  // hide the one for the missing company number.
  click(*w, 2);
  // Lets the click's own points request finish before the log is cleared.
  settle();
  server_.clearReceived();
  w->btn_save->click();
  EXPECT_TRUE(says(w->errAlert, "주소복사", "주소제공 업체정보가 없습니다."));
  // A request sent by mistake would go out on a worker, so the counts of zero mean something only
  // once the workers are done.
  settle();
  EXPECT_EQ(server_.receivedCount(regionEditCode), 0u);
  EXPECT_EQ(server_.receivedCount(pointEditCode), 0u);
  EXPECT_TRUE(settings_.added.isEmpty());
}

TEST_F(JusoCompanyCopyTest, ARegionGoesToTheListAtOnceThenItsPointsAsNewOnes) {
  // In the first case the source points 1, 2 and 9 all go out with number 0, which marks them as
  // new. The group number is kept and the group name left out. The second case has no points, so
  // the copy ends with the region.
  const struct {
    const char* points;      // the source region's points as answered
    const char* pointsSent;  // nullptr: no point request
  } cases[] = {
      {threePoints,
       R"({"regionNo":13,"list":[)"
       R"({"no":0,"bunji":"824-1","detail":"1층","street":"역삼로","building":"120","lng":127.0338,"lat":37.4961,"groupNo":1},)"
       R"({"no":0,"bunji":"736-1","detail":"","street":"테헤란로","building":"152","lng":127.0364,"lat":37.5,"groupNo":2},)"
       R"({"no":0,"bunji":"10-2","detail":"뒷동","street":"논현로","building":"85","lng":127.035,"lat":37.499,"groupNo":0}]})"},
      {R"({"total":0,"pages":0,"list":[]})", nullptr},
  };
  for (const auto& c : cases) {
    // The region copied in the first case would otherwise still be in the list and the second case
    // would be refused.
    settings_.names.clear();
    settings_.added.clear();
    auto w = open();
    // Scripted before choose(), because choosing the source is what asks for the first region's
    // points.
    server_.script(pointsCode, Answer::ok(Body::object(c.points)));
    choose(*w, 300);
    settle();
    server_.clearReceived();
    w->btn_save->click();
    EXPECT_EQ(sent(regionEditCode),
              R"({"companyNo":200,"regions":[{"siNm":"서울특별시","sggNm":"강남구","emdNm":"역삼동","liNm":""}]})");
    // Fatal, since the next lines read the first entry.
    ASSERT_EQ(settings_.added.size(), 1);
    EXPECT_EQ(settings_.added[0].viewAddress, QStringLiteral("서울특별시 강남구 역삼동"));
    if (c.pointsSent) {
      // The number comes from the server's answer, and the same 13 stands as regionNo in the
      // expected point request.
      EXPECT_EQ(settings_.added[0].no, 13);
      EXPECT_EQ(sent(pointEditCode), c.pointsSent);
      EXPECT_EQ(server_.receivedCount(pointsCode), 0u) << "the grid's points, not asked again";
    } else {
      settle();
      EXPECT_EQ(server_.receivedCount(pointEditCode), 0u);
    }
    EXPECT_TRUE(says(w->Alert, "주소복사", "완료되었습니다."));
    EXPECT_TRUE(w->isVisible());
    // A second copy of the region is refused by the list it joined.
    server_.clearReceived();
    w->btn_save->click();
    EXPECT_TRUE(says(w->errAlert, "주소복사", "등록된 주소 정보입니다."));
    EXPECT_EQ(server_.receivedCount(regionEditCode), 0u);
    if (c.pointsSent) AlertTest::shot(*w, "juso_company_copy.png");
  }
}

TEST_F(JusoCompanyCopyTest, ARegionChosenWhileTheCopyIsOutNeverGivesItsPoints) {
  auto w = open();
  choose(*w, 300);  // 역삼동 (1) chosen, its points shown
  std::promise<void> release;
  // Shared and captured by value, because the handler is kept as a copyable callable and a plain
  // future cannot be copied.
  std::shared_future<void> released = release.get_future().share();
  server_.handle(regionEditCode, [released](const standin::ReceivedPacket&) {
    // Holds the answer until the test releases it. The ten seconds keep the server from hanging if
    // the test ends early.
    released.wait_for(std::chrono::seconds(10));
    return Answer::ok(Body::object(
        R"({"regions":[{"no":11,"siNm":"서울특별시","sggNm":"강남구","emdNm":"역삼동","liNm":""}]})"));
  });
  server_.clearReceived();
  w->btn_save->click();
  // The region request must have reached the server before the other region is clicked, or the
  // click would not fall inside the copy.
  ASSERT_TRUE(server_.waitReceived(regionEditCode));
  click(*w, 2);  // 도곡동 while the region answer is held
  // Waits until the points of region 2 are in the grid, so at the release the grid holds exactly
  // the points that must not be copied.
  ASSERT_TRUE(TestWait::func_Until([&] { return w->pointsRegionNo() == 2; }));
  EXPECT_EQ(column(*w->cg_jusoCompanies, "bunji"), QStringList{"411"});
  release.set_value();
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.receivedCount(pointEditCode) > 0; }));
  const std::string copied = sent(pointEditCode);
  const auto asked = server_.received(pointsCode);
  // One request came from the click on region 2. The other asks for region 1 again, because the
  // grid no longer holds its points; the test above, with the grid unchanged, expects none.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked.back().body().toJson(), R"({"page":0,"size":9999,"regionNo":1})");
  EXPECT_NE(copied.find(R"("bunji":"824-1")"), std::string::npos) << copied;
  EXPECT_NE(copied.find(R"("bunji":"736-1")"), std::string::npos) << copied;
  EXPECT_EQ(copied.find(R"("bunji":"411")"), std::string::npos) << copied;
  // Position 0 makes this a prefix test: the points go under the new region 11, not under the
  // source's number 1.
  EXPECT_EQ(copied.find(R"({"regionNo":11,)"), 0u) << copied;
  EXPECT_EQ(column(*w->cg_jusoCompanies, "bunji"), QStringList{"411"}) << "the grid keeps the chosen region";
}

TEST_F(JusoCompanyCopyTest, RefusalsAndAStoppedServerChangeNeitherList) {
  auto w = open();
  // Meant for the first region request only; the choose() further down loads the same company
  // successfully.
  server_.script(regionsCode, Answer::fail("1001", "목록 실패"));
  ColumnDropDown& d = *w->mcdd_fromCompanies;
  d.setItemIndex(d.findColumnText(0, QStringLiteral("300")));
  // Enter in the drop-down loads the regions just as an item chosen from the list does.
  emit d.enterPressed();
  ASSERT_TRUE(TestWait::func_Until([&] { return !AlertTest::last(w->errAlert).isEmpty(); }));
  EXPECT_TRUE(says(w->errAlert, "주소정보", "목록 실패"));
  choose(*w, 300);
  // Remembered to show at the end that no failure changed the region grid.
  const QStringList regions = column(*w->cg_jusoCompanyRegions, "no");

  server_.script(regionEditCode, Answer::fail("1002", "복사 실패"));
  w->btn_save->click();
  settle();
  EXPECT_TRUE(says(w->errAlert, "주소복사", "복사 실패"));
  // The region was refused, so nothing joins the list.
  EXPECT_TRUE(settings_.added.isEmpty());

  // The region copied, its points refused: the region stays in the list.
  server_.script(pointEditCode, Answer::fail("1003", "점 실패"));
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.receivedCount(pointEditCode) > 0; }));
  settle();
  EXPECT_TRUE(says(w->errAlert, "주소복사", "상세주소가 복사되지 않았습니다."));
  EXPECT_EQ(settings_.added.size(), 1);

  server_.stop();
  // The region from the step before is in the names. Left there, it would be refused as a
  // duplicate before any request met the stopped server.
  settings_.names.clear();
  settings_.added.clear();
  // The wait below looks for a non-empty last message, which the old alert would satisfy at once.
  w->errAlert->clearMessages();
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !AlertTest::last(w->errAlert).isEmpty(); }, 20000));
  // The expected text is taken from an empty result header, the outcome when no server answer
  // came.
  EXPECT_TRUE(says(w->errAlert, "주소복사", func_ResultText(THeader{}).toUtf8().constData()));
  w->errAlert->clearMessages();
  click(*w, 2);
  ASSERT_TRUE(TestWait::func_Until([&] { return !AlertTest::last(w->errAlert).isEmpty(); }, 20000));
  EXPECT_TRUE(says(w->errAlert, "주소상세", func_ResultText(THeader{}).toUtf8().constData()));
  EXPECT_TRUE(settings_.added.isEmpty());
  EXPECT_EQ(column(*w->cg_jusoCompanyRegions, "no"), regions);
  // The click on region 2 failed to load, so the points of region 1 stay in the grid.
  EXPECT_EQ(column(*w->cg_jusoCompanies, "bunji"), (QStringList{"824-1", "736-1"}));
}
