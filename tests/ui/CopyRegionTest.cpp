// The region copy window against the stand-in's demo regions, logged in as
// 강남지사 (200): the company page's source list and its request, the copy of
// ticked regions (each a new region of the target), short points, a refused
// region, the exact share, the target's own row, removal; the shop page's
// list of the source's company, the merge of ticked settings into the
// target, its refusals and the removal; failures that keep what is shown.
// With TARSEL_DIALOG_SHOT set (a folder) both pages are saved there.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>

#include "core/RequestPool.h"
#include "core/ResultMessages.h"
#include "localdb/DefaultSettings.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/maps/CopyRegionFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "GridTestSupport.h"

using standin::Answer;
using standin::Body;

namespace {

// A company summary of a scripted search answer.
std::string company(int no, const char* name, int quarter, int branch, int child1 = 0) {
  // A level of 0 becomes {"no":0,"name":""}, which stands for no company at that level. Any other
  // number gets one fixed name.
  auto level = [](int n) { return "{\"no\":" + std::to_string(n) + ",\"name\":\"" + (n ? "상위" : "") + "\"}"; };
  // The name is put into the JSON as it is, without escaping, so it must hold no quotes or
  // backslashes.
  return "{\"no\":" + std::to_string(no) + ",\"name\":\"" + name + "\",\"kindCode\":\"A\",\"statusCode\":\"Y\"," +
         "\"telNo\":\"02-" + std::to_string(no) + "\",\"quarter\":" + level(quarter) + ",\"branch\":" + level(branch) +
         ",\"child1\":" + level(child1) + "}";
}

// The tests drive one window at a time through form_, which openCompanies or openShops creates.
// They act on its grids by helpers that wait for the workers, then compare what the server
// received with what the grids show. The demo agency keeps what is saved, so later loads in the
// same test see earlier copies.
class CopyRegionTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_SetDbCompanyList();
    DataSchemaService::proc_SetDbShopList4000();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
    // edit changes these fields in place and leaves the rest of the login as loginDemo set it.
    // Branch 200 is what the company search later sends as branchNo.
    loginStaff.edit([](TStaffDetailDto& s) {
      s.no = 12;
      s.company.no = 200;
      s.company.name = QStringLiteral("강남지사");
      s.company.kindCode = QStringLiteral("B");
      s.company.quarter.no = 100;
    });
    // The cached shops: four of 역삼지점 (one blocked), one of 강남지사.
    const char* shops[] = {
        "(1001, 300, '최사장', '역삼분식', '역삼분식(주)', 'Y', '0255551001', '1208800001', '역삼지점')",
        "(1002, 300, '윤사장', '테헤란치킨', '테헤란(주)', 'Y', '0255551002', '1208800002', '역삼지점')",
        "(1003, 300, '한사장', '삼성국수', '삼성식품', 'N', '0255551003', '1208800003', '역삼지점')",
        "(1004, 300, '정사장', '역삼커피', '커피상사', 'Y', '0255551004', '1208800004', '역삼지점')",
        "(2001, 200, '서사장', '논현피자', '논현(주)', 'Y', '0221112001', '1208800005', '강남지사')",
    };
    // Each literal ends in a closing bracket. It is chopped off so that the zeros for group_no and
    // order_group_no can be added: "(1001, ..., '역삼지점')" becomes "(1001, ..., '역삼지점', 0, 0)".
    for (const char* values : shops)
      exec(TDbStatement(QStringLiteral("insert into t_shop (no, company_no, boss_name, name, business_name, "
                                       "status_code, tel_no, registration_no, company_name, group_no, order_group_no) values ") +
                        QString::fromUtf8(values).chopped(1) + QStringLiteral(", 0, 0)")));
  }
  // The workers must be finished before the window is deleted, and the window must be gone before
  // the base class takes down what it used. If the window has already been destroyed, the QPointer
  // is null and the delete does nothing.
  void TearDown() override {
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    delete form_.data();
    StandInCacheFixture::TearDown();
  }

  // The company page for the target, its list and the target's regions in.
  TCopyRegionF& openCompanies(int targetNo, const QString& name = QStringLiteral("강남지사")) {
    // A test may open a second window. The former one is deleted first, and the QPointer clears
    // itself before the new one is put in.
    delete form_.data();
    form_ = new TCopyRegionF;
    // The tag selects the page, 8016 for companies and 8017 for shops, so it has to be set before
    // show(), as do the labels that name the target.
    form_->setTag(8016);
    form_->lb_toCompanyName->setText(name);
    form_->lb_toCompanyTelNo->setText(QStringLiteral("0221110200"));
    form_->lb_toCompanyNo->setText(QString::number(targetNo));
    // The counts are taken before show(), so the waits below look for new requests and are not
    // satisfied by those of an earlier window in the same test.
    const std::size_t searches = server_.receivedCount("COMPANY_SEARCH_REQUEST");
    const std::size_t lists = server_.receivedCount("COMPANY_REGIONS_INFO_REQUEST");
    form_->show();
    EXPECT_TRUE(server_.waitReceived("COMPANY_SEARCH_REQUEST", searches + 1));
    EXPECT_TRUE(server_.waitReceived("COMPANY_REGIONS_INFO_REQUEST", lists + 1));
    settle();
    return *form_;
  }
  // The shop page for the source shop of company 300.
  TCopyRegionF& openShops(int sourceNo, const QString& name) {
    // The source shop is fixed by the labels before show(), and no target is set. lb_toShopNo
    // stays empty until pickTarget succeeds, which the tests without a target depend on.
    delete form_.data();
    form_ = new TCopyRegionF;
    form_->setTag(8017);
    form_->lb_fromShopCompanyNo->setText(QStringLiteral("300"));
    form_->lb_fromShopName->setText(name);
    form_->lb_fromShopTelNo->setText(QStringLiteral("0255551001"));
    form_->lb_fromShopNo->setText(QString::number(sourceNo));
    form_->show();
    settle();
    // No particular request is waited for here. The settle above covers the loads that showing the
    // page started.
    return *form_;
  }
  // Lets every worker's answer reach the window.
  static void settle() { EXPECT_TRUE(TestWait::func_Idle()); }

  int listRow(int no) const {
    return form_->cg_companyList->findRow(form_->companySearchCols().no, QString::number(no), 1);
  }
  // Makes the row current and then emits the grid's click signal directly, so the row need not be
  // scrolled into view. A number that is not listed fails the test but returns from this helper
  // only.
  void pickSource(int no) {
    const int row = listRow(no);
    ASSERT_GT(row, 0) << no;
    form_->cg_companyList->setCurrentRow(row);
    emit form_->cg_companyList->clickCell(row, form_->companySearchCols().name);
    settle();
  }
  // Row 0 is the header. An empty grid keeps one blank row, so "no regions" reads as a list with
  // one empty string and not as an empty list.
  QStringList regionNames(const ColumnGrid* grid) const {
    QStringList out;
    for (int r = 1; r < grid->rowCount(); ++r) out << grid->cells(form_->companyRegionCols().name, r);
    return out;
  }
  // The column is given as a pointer to member, so a test names it and not its position. from(3,
  // &TCompanyRegionCols::fee) reads the fee cell of row 3.
  QString from(int row, int TCompanyRegionCols::*member) const {
    return form_->cg_fromCompanyRegion->cells(form_->companyRegionCols().*member, row);
  }
  bool fromTicked(int row) const {
    return form_->cg_fromCompanyRegion->checkBoxState(form_->companyRegionCols().checkbox, row);
  }
  void tickFrom(int row, bool state = true) {
    GridTest::tickBox(*form_->cg_fromCompanyRegion, form_->companyRegionCols().checkbox, row, state);
  }
  // The packets are returned by value as they stand at the call. A later request shows up only in
  // a new call.
  std::vector<standin::ReceivedPacket> edits() const { return server_.received("COMPANY_REGION_EDIT_REQUEST"); }

  // Shop page cells.
  int shopListRow(int no) const {
    return form_->cg_shopList->findRow(form_->shopSearchCols().no, QString::number(no), 1);
  }
  // The blank row of an empty grid has no number and converts to 0, so a search without a hit
  // gives {0}.
  QList<int> shopList() const {
    QList<int> out;
    for (int r = 1; r < form_->cg_shopList->rowCount(); ++r)
      out << form_->cg_shopList->cells(form_->shopSearchCols().no, r).toInt();
    return out;
  }
  // Only the click signal is emitted, and the current row stays where it was. Whether the shop is
  // accepted as target is read from lb_toShopNo afterwards.
  void pickTarget(int no) {
    const int row = shopListRow(no);
    ASSERT_GT(row, 0) << no;
    emit form_->cg_shopList->clickCell(row, form_->shopSearchCols().name);
    settle();
  }
  QStringList settingNames(const ColumnGrid* grid) const {
    QStringList out;
    for (int r = 1; r < grid->rowCount(); ++r) out << grid->cells(form_->shopRegionCols().companyRegion.name, r);
    return out;
  }
  void tick(ColumnGrid* grid, int row, bool state = true) {
    GridTest::tickBox(*grid, form_->shopRegionCols().checkbox, row, state);
  }
  bool ticked(const ColumnGrid* grid, int row) const {
    return grid->checkBoxState(form_->shopRegionCols().checkbox, row);
  }
  // Finds a row by its region name, because the grid is sorted by name and the position of a
  // setting changes with the list.
  int settingRow(const ColumnGrid* grid, const char* name) const {
    return grid->findRow(form_->shopRegionCols().companyRegion.name, QString::fromUtf8(name), 1);
  }
  // Reads the newest save. At least one must have been received, since back() on an empty vector
  // is undefined.
  std::string lastShopEdit() const { return server_.received("SHOP_REGIONS_EDIT_REQUEST").back().body().toJson(); }

  // The user's click on a grid's header box.
  static void clickHeaderBox(ColumnGrid* grid, int col) { GridTest::clickHeaderBox(*grid, col); }
  // With no message an empty text is returned, so a contains() check fails cleanly and does not
  // read past an empty list.
  static QString last(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  QPointer<TCopyRegionF> form_;
  // Catches the questions for the whole test. One without a scripted answer counts as confirmed,
  // which is why the copy tests that set no answers still send.
  ScopedMessageDialog dialog_;
};

}  // namespace

TEST_F(CopyRegionTest, TheCompanyPageListsTheSourcesAndTheTargetsRegions) {
  openCompanies(200);
  EXPECT_EQ(form_->pc_copyRegion->currentWidget(), form_->ts_companyRegion);
  // The whole body is compared, so an extra or missing field fails too. The status "Y" comes from
  // the combo box, whose first item is selected when the page opens.
  EXPECT_EQ(server_.received("COMPANY_SEARCH_REQUEST").back().body().toJson(),
            R"({"page":0,"size":999,"branchNo":200,"statusCodes":["Y"]})");
  EXPECT_EQ(server_.received("COMPANY_REGIONS_INFO_REQUEST").back().body().toJson(), R"({"companyNo":200})");
  EXPECT_EQ(form_->ccbb_companySearchStatusCode->columnText(form_->ccbb_companySearchStatusCode->itemIndex(), 1),
            "허용");
  EXPECT_GT(listRow(300), 0);
  EXPECT_EQ(form_->cg_companyList->currentRow(), 1);
  EXPECT_EQ(regionNames(form_->cg_toCompanyRegion), QStringList{"논현동"});
  // In the target's grid the tick column has no width. On this page a region is removed through
  // the current row and not through ticks.
  EXPECT_EQ(form_->cg_toCompanyRegion->colWidth(form_->companyRegionCols().checkbox), 0);
  EXPECT_TRUE(form_->lb_fromCompanyNo->text().isEmpty());

  pickSource(300);
  EXPECT_EQ(form_->lb_fromCompanyName->text(), "역삼지점");
  EXPECT_EQ(form_->lb_fromCompanyNo->text(), "300");
  EXPECT_EQ(server_.received("COMPANY_REGIONS_INFO_REQUEST").back().body().toJson(), R"({"companyNo":300})");
  // Sorted by name; the cells in their forms.
  EXPECT_EQ(regionNames(form_->cg_fromCompanyRegion), (QStringList{"선릉 외곽", "역삼1동", "테헤란로 북측"}));
  // The checks below cover how a cell shows its value: a share as a percentage with its unit box
  // ticked, an amount with a thousands separator, a yes/no value as a box.
  const TCompanyRegionCols& c = form_->companyRegionCols();
  const ColumnGrid& g = *form_->cg_fromCompanyRegion;
  EXPECT_EQ(from(2, &TCompanyRegionCols::orderDeliverCompanyFee), "10") << "0.1 as its percentage";
  EXPECT_TRUE(g.checkBoxState(c.orderDeliverCompanyFeeUnit, 2));
  EXPECT_EQ(from(3, &TCompanyRegionCols::fee), "1,000");
  EXPECT_EQ(from(3, &TCompanyRegionCols::orderDeliverCompanyFee), "200");
  EXPECT_TRUE(g.checkBoxState(c.rejectRain, 3));
  EXPECT_FALSE(fromTicked(1));
  // The source regions can be ticked but not edited here, so what is copied is what the server
  // gave.
  EXPECT_TRUE(g.columnReadOnly(c.reject));
  EXPECT_FALSE(g.columnReadOnly(c.checkbox));

  // The target itself is no source: nothing changes, nothing is asked.
  const std::size_t before = server_.receivedAll().size();
  pickSource(200);
  EXPECT_EQ(form_->lb_fromCompanyNo->text(), "300");
  EXPECT_EQ(regionNames(form_->cg_fromCompanyRegion).size(), 3);
  EXPECT_EQ(server_.receivedAll().size(), before);
}

TEST_F(CopyRegionTest, TickedRegionsBecomeNewRegionsOfTheTargetEachTimeTheyAreCopied) {
  openCompanies(200);
  pickSource(300);
  ASSERT_EQ(regionNames(form_->cg_fromCompanyRegion).size(), 3);
  // The header box ticks every row.
  clickHeaderBox(form_->cg_fromCompanyRegion, form_->companyRegionCols().checkbox);
  // Each row is checked, because the copy reads the row boxes to decide what to send.
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(fromTicked(r));

  form_->btn_regionSave->click();

  settle();
  ASSERT_EQ(dialog_.shown.size(), 1);
  EXPECT_EQ(dialog_.shown[0].title, "구역복사");
  EXPECT_EQ(dialog_.shown[0].instruction, "중복자료는 제외되었나요?");
  ASSERT_EQ(edits().size(), 3u);
  // Regions go out in grid order, so index 1 is row 2. Its share is shown as 10 but sent as 0.1
  // with unit "P", and the points go back as coordinate objects.
  EXPECT_EQ(edits()[1].body().toJson(),
            R"({"companyNo":200,"name":"역삼1동","fee":500,"fixFeeYn":false,"reject":false,)"
            R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.1,"rejectRain":false,"rejectSnow":false,)"
            R"("points":[{"lng":127.03,"lat":37.499},{"lng":127.037,"lat":37.499},{"lng":127.037,"lat":37.493},)"
            R"({"lng":127.03,"lat":37.493}]})");
  // A request without "no" creates a region, and one that carried the source's number would point
  // at the source's own region. The company is the target, not 300 from which the rows came.
  for (const auto& e : edits()) {
    EXPECT_FALSE(e.body().has("no"));
    EXPECT_EQ(e.body()["companyNo"].asInt(), 200);
  }
  EXPECT_EQ(edits()[2].body()["orderDeliverCompanyFee"].asDouble(), 200);
  // Regions that were accepted lose their ticks, the header box included. A second click on save
  // therefore does not copy them again unintentionally.
  for (int r = 0; r <= 3; ++r) EXPECT_FALSE(fromTicked(r)) << "row " << r << ", the header box at 0";
  settle();
  EXPECT_EQ(regionNames(form_->cg_toCompanyRegion),
            (QStringList{"논현동", "선릉 외곽", "역삼1동", "테헤란로 북측"}));

  // Again: three more, a second of each name.
  clickHeaderBox(form_->cg_fromCompanyRegion, form_->companyRegionCols().checkbox);
  form_->btn_regionSave->click();
  settle();
  EXPECT_EQ(edits().size(), 6u);
  settle();
  // One region of its own plus two copies of three gives seven. Equal names are not merged, which
  // is why the question asks about duplicates.
  EXPECT_EQ(regionNames(form_->cg_toCompanyRegion).size(), 7);
}

TEST_F(CopyRegionTest, ShortPointsAreSkippedARefusedRegionStaysTickedAndTheShareGoesOutExact) {
  openCompanies(200);
  // The source's list as the server keeps it: a share of 12.7 percent.
  server_.script("COMPANY_REGIONS_INFO_REQUEST",
                 Answer::ok(Body::object(
                     R"({"regions":[)"
                     R"({"no":51,"name":"가","points":[{"lng":127.01,"lat":37.51},{"lng":127.02,"lat":37.51},)"
                     R"({"lng":127.02,"lat":37.52},{"lng":127.01,"lat":37.52}],"fee":3000,"reject":true,)"
                     R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.127,"rejectRain":false,)"
                     R"("rejectSnow":true,"fixFeeYn":true},)"
                     R"({"no":52,"name":"나","points":[{"lng":1,"lat":2}],"fee":0,"reject":false,)"
                     R"("orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":0,"rejectRain":false,)"
                     R"("rejectSnow":false,"fixFeeYn":false},)"
                     R"({"no":53,"name":"다","points":[{"lng":127.01,"lat":37.51},{"lng":127.02,"lat":37.51},)"
                     R"({"lng":127.02,"lat":37.52},{"lng":127.01,"lat":37.52}],"fee":100,"reject":false,)"
                     R"("orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":50,"rejectRain":false,)"
                     R"("rejectSnow":false,"fixFeeYn":false}]})")));
  pickSource(300);
  // All three regions are listed, even the one with a single point. It is skipped when it is sent
  // and not when it is loaded.
  ASSERT_EQ(regionNames(form_->cg_fromCompanyRegion), (QStringList{"가", "나", "다"}));
  // 0.127 is shown as 12.7 and must go out as 0.127 again. A conversion that left a rounding
  // remainder would show in the exact body below.
  EXPECT_EQ(from(1, &TCompanyRegionCols::orderDeliverCompanyFee), "12.7");
  for (int r = 1; r <= 3; ++r) tickFrom(r);

  // The second of the two sent is refused.
  server_.script("COMPANY_REGION_EDIT_REQUEST", Answer::ok(Body::object(R"({"no":901,"name":"가"})")));
  // Scripted answers are used in the order they were queued, so the first region sent is accepted
  // and the second refused.
  server_.script("COMPANY_REGION_EDIT_REQUEST", Answer::fail("1001", "구역 등록 실패"));
  const std::size_t lists = server_.receivedCount("COMPANY_REGIONS_INFO_REQUEST");
  form_->btn_regionSave->click();
  settle();
  // Three rows are ticked but the middle one has a single point, so two requests go out. The loop
  // carries on past the skipped row.
  ASSERT_EQ(edits().size(), 2u) << "the short points text is not sent";
  EXPECT_EQ(edits()[0].body().toJson(),
            R"({"companyNo":200,"name":"가","fee":3000,"fixFeeYn":true,"reject":true,)"
            R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.127,"rejectRain":false,"rejectSnow":true,)"
            R"("points":[{"lng":127.01,"lat":37.51},{"lng":127.02,"lat":37.51},{"lng":127.02,"lat":37.52},)"
            R"({"lng":127.01,"lat":37.52}]})");
  EXPECT_EQ(edits()[1].body()["name"].asString(), "다");
  EXPECT_FALSE(fromTicked(1));
  EXPECT_FALSE(fromTicked(2)) << "skipped and unticked";
  EXPECT_TRUE(fromTicked(3)) << "refused: stays ticked";
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("[구역복사]")));
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("구역 등록 실패")));
  // One accepted region is enough reason to reload the target, even though the other one failed.
  EXPECT_TRUE(server_.waitReceived("COMPANY_REGIONS_INFO_REQUEST", lists + 1)) << "the target reloaded";
  EXPECT_EQ(server_.received("COMPANY_REGIONS_INFO_REQUEST").back().body().toJson(), R"({"companyNo":200})");
}

TEST_F(CopyRegionTest, TheCopyStopsWithoutATargetOrWhenTheQuestionIsDeclined) {
  openCompanies(200);
  pickSource(300);
  tickFrom(1);
  // A declined question must leave everything as it was: nothing is sent and the tick stays for
  // another try.
  dialog_.answers = {ScriptedMessageDialog::kCancel};
  form_->btn_regionSave->click();
  settle();
  EXPECT_EQ(dialog_.shown.size(), 1u);
  EXPECT_TRUE(edits().empty());
  EXPECT_TRUE(fromTicked(1));

  // A target number of 0 counts as no target. This is checked before the question, so the user is
  // not asked about a copy that cannot happen.
  form_->lb_toCompanyNo->setText(QStringLiteral("0"));
  dialog_.clear();
  form_->btn_regionSave->click();
  settle();
  EXPECT_TRUE(dialog_.shown.isEmpty());
  EXPECT_TRUE(last(form_->Alert).contains(QStringLiteral("[구역복사]")));
  EXPECT_TRUE(last(form_->Alert).contains(QStringLiteral("필수 정보가 없습니다.[대상업체정보]")));
  EXPECT_TRUE(edits().empty());
}

TEST_F(CopyRegionTest, ATargetRegionIsRemovedAfterTheQuestion) {
  openCompanies(200);
  // No row chosen (the empty grid's row): the question is not asked.
  form_->cg_toCompanyRegion->clearCurrent();
  form_->btn_regionRemove->click();
  settle();
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("구역을 선택하세요.")));
  EXPECT_TRUE(dialog_.shown.isEmpty());

  // With row 1 current, the question names that region and the request carries its number from the
  // grid, 21 for 논현동.
  form_->cg_toCompanyRegion->setCurrentRow(1);
  dialog_.answers = {ScriptedMessageDialog::kOk};
  form_->btn_regionRemove->click();
  settle();
  ASSERT_EQ(dialog_.shown.size(), 1u);
  EXPECT_EQ(dialog_.shown[0].title, "구역삭제");
  EXPECT_EQ(dialog_.shown[0].instruction, "[논현동]를 삭제하시겠습니까?");
  ASSERT_TRUE(server_.waitReceived("COMPANY_REGION_REMOVE_REQUEST"));
  settle();
  EXPECT_EQ(server_.received("COMPANY_REGION_REMOVE_REQUEST").at(0).body()["no"].asInt(), 21);
  // The only region is gone and the grid is back to its one blank row, which reads as a single
  // empty name.
  EXPECT_EQ(regionNames(form_->cg_toCompanyRegion), QStringList{""});
  EXPECT_TRUE(last(form_->Alert).contains(QStringLiteral("삭제되었습니다.")));
}

TEST_F(CopyRegionTest, AFailedCompanySearchKeepsTheListAndSaysSo) {
  openCompanies(200);
  const int rows = form_->cg_companyList->rowCount();
  // More than three rows are required, so that a list that was kept cannot be mistaken for one
  // that was emptied to its header and blank row.
  ASSERT_GT(rows, 3);
  const struct {
    const char* what;
    Answer answer;
  } cases[] = {
      {"refused", Answer::fail("1001", "조회 실패")},
      {"dead server", Answer::dropConnection()},
  };
  // A refusal and a dropped connection must end alike, with an alert and the old list kept. The
  // alert is cleared in each pass so that the second wait does not end on the first message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form_->errAlert->clearMessages();
    server_.script("COMPANY_SEARCH_REQUEST", c.answer);
    const std::size_t before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
    form_->btn_companySearch->click();
    ASSERT_TRUE(server_.waitReceived("COMPANY_SEARCH_REQUEST", before + 1));
    // The request reaching the server says nothing about the window having handled the answer, so
    // the alert has a wait of its own.
    ASSERT_TRUE(TestWait::func_Until([&] { return !form_->errAlert->messages().isEmpty(); }));
    EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("[업체구역복사]")));
    EXPECT_EQ(form_->cg_companyList->rowCount(), rows);
    EXPECT_GT(listRow(300), 0);
  }
}

TEST_F(CopyRegionTest, ASearchTextIsSentTrimmedAndGivesNoNodes) {
  openCompanies(200);
  EXPECT_GT(form_->cg_companyList->nodeCount(), 0) << "without a search text the list is a tree";
  // 310 and 320 both name 300 as their child1 company, so this list could be shown as a tree. That
  // makes the missing nodes below a result of the search text and not of the data.
  const std::string list = "{\"total\":3,\"pages\":1,\"list\":[" + company(300, "역삼지점", 100, 200) + "," +
                           company(310, "역삼1팀", 100, 200, 300) + "," + company(320, "역삼1팀 A조", 100, 200, 300) +
                           "]}";
  server_.script("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(list)));
  form_->edt_companySearchValue->setText(QStringLiteral("  역삼 "));
  // Index 1 is the blocked status, which the request must carry as "N". The first item gave "Y"
  // when the page opened.
  form_->ccbb_companySearchStatusCode->setItemIndex(1);
  const std::size_t before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
  // Return in the search field has to start the same search as the button.
  QTest::keyClick(form_->edt_companySearchValue, Qt::Key_Return);
  ASSERT_TRUE(server_.waitReceived("COMPANY_SEARCH_REQUEST", before + 1));
  settle();
  EXPECT_EQ(server_.received("COMPANY_SEARCH_REQUEST").back().body().toJson(),
            R"({"page":0,"size":999,"branchNo":200,"searchValue":"역삼","statusCodes":["N"]})");
  // Three companies and the header make four rows, and with no nodes each company is a plain row.
  EXPECT_EQ(form_->cg_companyList->rowCount(), 4);
  EXPECT_EQ(form_->cg_companyList->nodeCount(), 0);
}

TEST_F(CopyRegionTest, TheShopPageListsTheSourcesCompanyAndTakesOnlyItsOtherShops) {
  openShops(1001, QStringLiteral("역삼분식"));
  EXPECT_EQ(form_->pc_copyRegion->currentWidget(), form_->ts_shopRegion);
  EXPECT_EQ(server_.received("SHOP_REGIONS_INFO_REQUEST").at(0).body().toJson(), R"({"shopNo":1001})");
  EXPECT_EQ(settingNames(form_->cg_fromShopRegion), (QStringList{"역삼1동", "테헤란로 북측"}));
  EXPECT_EQ(form_->cg_fromShopRegion->cells(form_->shopRegionCols().orderDeliverCompanyFee, 2), "5");
  // Status "Y" of company 300 only, by boss name (윤, 정, 최).
  EXPECT_EQ(shopList(), (QList<int>{1002, 1004, 1001}));
  EXPECT_EQ(form_->cg_shopList->cells(form_->shopSearchCols().name, shopListRow(1002)), "테헤란치킨");

  // A keyword: a part of the name or business name, or the whole registration number.
  const struct {
    const char* keyword;
    QList<int> shops;
  } searches[] = {{"치킨", {1002}}, {"상사", {1004}}, {"1208800004", {1004}}, {"120880000", {0}}, {"'%", {0}}};
  for (const auto& s : searches) {
    SCOPED_TRACE(s.keyword);
    form_->edt_shopSearchValue->setText(QString::fromUtf8(s.keyword));
    form_->btn_shopSearch->click();
    // The list is read right after the click without settling, because this search runs on the
    // local table within the call.
    EXPECT_EQ(shopList(), s.shops);
  }
  form_->edt_shopSearchValue->clear();
  form_->ccbb_shopSearchStatusCode->setItemIndex(1);
  form_->btn_shopSearch->click();
  // With the second status the blocked shop is the only hit, which shows that the combo box
  // replaces the "Y" filter.
  EXPECT_EQ(shopList(), QList<int>{1003});
  form_->ccbb_shopSearchStatusCode->setItemIndex(0);
  form_->btn_shopSearch->click();

  // The source itself and a row of another company are no target.
  const std::size_t asked = server_.receivedCount("SHOP_REGIONS_INFO_REQUEST");
  pickTarget(1001);
  // The search lists shops of the source's company alone, so a foreign row has to be made by
  // overwriting the company number in the cell. The click must check that cell and not trust the
  // list.
  form_->cg_shopList->setCells(form_->shopSearchCols().companyNo, shopListRow(1004), QStringLiteral("200"));
  pickTarget(1004);
  EXPECT_TRUE(form_->lb_toShopNo->text().isEmpty());
  // Neither click may load settings or fill in the target, so the request count is unchanged and
  // the label still empty.
  EXPECT_EQ(server_.receivedCount("SHOP_REGIONS_INFO_REQUEST"), asked);

  pickTarget(1002);
  EXPECT_EQ(form_->lb_toShopNo->text(), "1002");
  EXPECT_EQ(form_->lb_toShopName->text(), "테헤란치킨");
  EXPECT_EQ(form_->lb_toShopCompanyNo->text(), "300");
  EXPECT_EQ(server_.received("SHOP_REGIONS_INFO_REQUEST").back().body().toJson(), R"({"shopNo":1002})");
  EXPECT_EQ(settingNames(form_->cg_toShopRegion), QStringList{"역삼1동"});
  // In the target's grid a tick means removal, as the header says. The same column in the source's
  // grid chooses what to copy.
  EXPECT_EQ(form_->cg_toShopRegion->columnHeader(form_->shopRegionCols().checkbox), "삭제");
}

TEST_F(CopyRegionTest, TheShopCopyAddsTickedSettingsTheTargetLacksAndKeepsItsOwn) {
  openShops(1001, QStringLiteral("역삼분식"));
  // No target yet: the companies differ.
  form_->btn_regionSave->click();
  // Without a target its company number is empty and differs from 300, so the copy stops at the
  // same-company check.
  settle();
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("[구역복사]")));
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("같은 업체 소속 매장 자료만 복사가 가능합니다.")));

  pickTarget(1002);
  // Nothing ticked: the target's own settings go unchanged.
  form_->btn_regionSave->click();
  settle();
  // A save sends the target's complete list and not just the additions. With nothing ticked that
  // is its one setting, number 103, unchanged.
  EXPECT_EQ(lastShopEdit(),
            R"({"shopNo":1002,"regions":[{"no":103,"fee":0,"fixFeeYn":false,"reject":true,)"
            R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0,"companyRegionNo":31}]})");

  // Both source settings ticked: 역삼1동 the target has (its own kept), 테헤란로 북측 new.
  tick(form_->cg_fromShopRegion, 1);
  tick(form_->cg_fromShopRegion, 2);
  // The header box is ticked as well, so that the check below can show it is cleared with the rows
  // after a successful copy.
  GridTest::tickHeaderBox(*form_->cg_fromShopRegion, form_->shopRegionCols().checkbox, true);
  form_->btn_regionSave->click();
  settle();
  // The setting for region 32 is new to the target and goes first, without a "no". For region 31
  // the target keeps its own entry 103 with fee 0, although the source's 역삼1동 was ticked too.
  EXPECT_EQ(lastShopEdit(),
            R"({"shopNo":1002,"regions":[)"
            R"({"fee":800,"fixFeeYn":false,"reject":false,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.05,"companyRegionNo":32},)"
            R"({"no":103,"fee":0,"fixFeeYn":false,"reject":true,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0,"companyRegionNo":31}]})");
  EXPECT_EQ(settingNames(form_->cg_toShopRegion), (QStringList{"역삼1동", "테헤란로 북측"}));
  // Row 0 is the header box. After a successful copy it and both source rows must be clear.
  for (int r = 0; r <= 2; ++r) EXPECT_FALSE(ticked(form_->cg_fromShopRegion, r)) << r;

  // A target with nothing of its own and nothing ticked.
  pickTarget(1004);
  // Shop 1004 has no settings, so the grid holds the blank row. That row must not be sent as a
  // setting.
  EXPECT_EQ(settingNames(form_->cg_toShopRegion), QStringList{""});
  const std::size_t sent = server_.receivedCount("SHOP_REGIONS_EDIT_REQUEST");
  form_->btn_regionSave->click();
  settle();
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("[매장구역복사]")));
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("구역정보가 없습니다.")));
  // With no settings of its own and none ticked, the list to send would be empty. The copy stops
  // with an alert and sends nothing.
  EXPECT_EQ(server_.receivedCount("SHOP_REGIONS_EDIT_REQUEST"), sent);
}

TEST_F(CopyRegionTest, ARefusedShopCopyKeepsBothGridsAndTheirTicks) {
  openShops(1001, QStringLiteral("역삼분식"));
  pickTarget(1002);
  // Both grids get a tick: the source's region 32 is to be added and the target's 역삼1동 is marked
  // for removal. Their effect on one save can be seen in the body sent.
  tick(form_->cg_fromShopRegion, 2);
  tick(form_->cg_toShopRegion, 1);
  server_.script("SHOP_REGIONS_EDIT_REQUEST", Answer::fail("1001", "저장 실패"));
  form_->btn_regionSave->click();
  settle();
  // After the refusal the grids must not show the result that was asked for. The old rows and both
  // kinds of tick stay, so the same save can be repeated.
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("[매장 구역 목록]")));
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("저장 실패")));
  // The target's ticked setting is dropped from the copy, the new one sent.
  EXPECT_EQ(lastShopEdit(),
            R"({"shopNo":1002,"regions":[{"fee":800,"fixFeeYn":false,"reject":false,)"
            R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.05,"companyRegionNo":32}]})");
  EXPECT_EQ(settingNames(form_->cg_fromShopRegion), (QStringList{"역삼1동", "테헤란로 북측"}));
  EXPECT_EQ(settingNames(form_->cg_toShopRegion), QStringList{"역삼1동"});
  EXPECT_TRUE(ticked(form_->cg_fromShopRegion, 2));
  EXPECT_TRUE(ticked(form_->cg_toShopRegion, 1));
}

TEST_F(CopyRegionTest, RemovingSendsTheTargetsUntickedSettingsWithoutAQuestion) {
  openShops(1001, QStringLiteral("역삼분식"));
  // No target: nothing sent.
  form_->btn_regionRemove->click();
  settle();
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("[매장구역]")));
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("매장정보가 없습니다.")));
  // Removing without a target stops before any request. This is counted from zero, as the test has
  // saved nothing yet.
  EXPECT_EQ(server_.receivedCount("SHOP_REGIONS_EDIT_REQUEST"), 0u);

  // The target with three settings, the second with its fixed fee.
  server_.script("SHOP_REGIONS_INFO_REQUEST",
                 Answer::ok(Body::object(
                     R"({"regions":[)"
                     R"({"no":201,"fee":100,"reject":false,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":10,)"
                     R"("fixFeeYn":false,"companyRegion":{"no":31,"name":"역삼1동"}},)"
                     R"({"no":202,"fee":200,"reject":false,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":20,)"
                     R"("fixFeeYn":true,"companyRegion":{"no":32,"name":"테헤란로 북측"}},)"
                     R"({"no":203,"fee":300,"reject":true,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.3,)"
                     R"("fixFeeYn":false,"companyRegion":{"no":33,"name":"선릉 외곽"}}]})")));
  pickTarget(1002);
  // The rows are sorted by name and not by number: 203 comes first, then 201, then 202. The ticks
  // below are therefore set by name.
  ASSERT_EQ(settingNames(form_->cg_toShopRegion), (QStringList{"선릉 외곽", "역삼1동", "테헤란로 북측"}));
  // Every setting ticked by the header's box, then two of them unticked: 역삼1동 goes.
  GridTest::tickHeaderBox(*form_->cg_toShopRegion, form_->shopRegionCols().checkbox, true);
  tick(form_->cg_toShopRegion, settingRow(form_->cg_toShopRegion, "선릉 외곽"), false);
  tick(form_->cg_toShopRegion, settingRow(form_->cg_toShopRegion, "테헤란로 북측"), false);
  form_->btn_regionRemove->click();
  settle();
  // Unlike the removal of a company's region, this one asks no question.
  EXPECT_TRUE(dialog_.shown.isEmpty());
  // Removal is a save of the complete list without the ticked rows. 203 and 202 go out in grid
  // order with their own fees, and 201 is removed by being left out. The fixed fee of 202 has to
  // survive the trip through the grid.
  EXPECT_EQ(lastShopEdit(),
            R"({"shopNo":1002,"regions":[)"
            R"({"no":203,"fee":300,"fixFeeYn":false,"reject":true,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.3,"companyRegionNo":33},)"
            R"({"no":202,"fee":200,"fixFeeYn":true,"reject":false,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":20,"companyRegionNo":32}]})");
  // The header box is cleared after the removal, although two of the rows under it had been
  // unticked by hand.
  EXPECT_FALSE(ticked(form_->cg_toShopRegion, 0));
  // The demo keeps what it was sent: 선릉 외곽 and 테헤란로 북측.
  EXPECT_EQ(settingNames(form_->cg_toShopRegion), (QStringList{"선릉 외곽", "테헤란로 북측"}));

  // A refused removal keeps the grid.
  server_.script("SHOP_REGIONS_EDIT_REQUEST", Answer::fail("1001", "삭제 실패"));
  // The same removal is now refused. The row must stay listed with its tick, because the grid may
  // change only after the server has accepted.
  tick(form_->cg_toShopRegion, 1);
  form_->btn_regionRemove->click();
  settle();
  EXPECT_TRUE(last(form_->errAlert).contains(QStringLiteral("[매장 구역 삭제]")));
  EXPECT_EQ(settingNames(form_->cg_toShopRegion), (QStringList{"선릉 외곽", "테헤란로 북측"}));
  EXPECT_TRUE(ticked(form_->cg_toShopRegion, 1));
}

TEST_F(CopyRegionTest, SelectAllOfAnEmptyGridUnticksItself) {
  openShops(1001, QStringLiteral("역삼분식"));
  // There is no target yet, so this grid has just its blank row. The header box must not stay
  // ticked with nothing to select, while in the filled source grid the same click ticks both rows.
  clickHeaderBox(form_->cg_toShopRegion, form_->shopRegionCols().checkbox);
  EXPECT_FALSE(ticked(form_->cg_toShopRegion, 0));
  clickHeaderBox(form_->cg_fromShopRegion, form_->shopRegionCols().checkbox);
  EXPECT_TRUE(ticked(form_->cg_fromShopRegion, 1));
  EXPECT_TRUE(ticked(form_->cg_fromShopRegion, 2));
}

// The DISABLED_ prefix keeps this out of normal runs; it has to be asked for with the option of
// Google Test that also runs disabled tests. It checks no results beyond those of its helpers and
// just makes the pictures.
TEST_F(CopyRegionTest, DISABLED_ShotOfBothPages) {
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  // Without a folder there is nowhere to save, so the test reports itself as skipped and not as
  // passed.
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_DIALOG_SHOT names no folder";
  // The roles are the reverse of the other tests: 300 is the target and 200 the source, so the
  // picture shows 강남지사's region as the one to copy.
  openCompanies(300, QStringLiteral("역삼지점"));
  pickSource(200);
  tickFrom(1);
  TestShot::proc_Save(*form_, folder + QStringLiteral("/copy_region_company.png"));

  // Opening the shop page deletes the company window, so the first picture has to be saved before
  // this line.
  openShops(1001, QStringLiteral("역삼분식"));
  pickTarget(1002);
  tick(form_->cg_fromShopRegion, 2);
  TestShot::proc_Save(*form_, folder + QStringLiteral("/copy_region_shop.png"));
}
