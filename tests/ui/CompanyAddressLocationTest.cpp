// The address points against the stand-in's demo address tables, the map
// window a fake recording its centre calls: a branch login's own regions and
// points, a point loaded and the map centred on it, the map's centre as the
// coordinates, a new point saved and put into the address book, the
// no-change rule, the local refusals, failures that keep grid and editor,
// removal, and the company chooser of the upper kinds.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "core/RequestPool.h"
#include "ui/AlertTestSupport.h"
#include "ui/GridTestSupport.h"
#include "localdb/DataUtils.h"
#include "services/ServiceTestSupport.h"
#include "services/ServiceWorker.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/CompanyAddressLocationFrm.h"
#include "ui/maps/MapPageRouter.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"

using standin::Answer;
using TCols = TCompanyAddressLocationF::TAddessLocationCols;

namespace {

// The open map window: each centre it is asked for as "lng,lat".
class FakeMap : public QWidget, public IMapControl {
 public:
  // Twelve significant digits keep a coordinate as the form gave it. With the default of six,
  // 127.0312 would be recorded as 127.031 and a wrong centre could pass unnoticed.
  void proc_SetCenter(const TPointDto& p) override {
    centres << QString::number(p.lng, 'g', 12) + QLatin1Char(',') + QString::number(p.lat, 'g', 12);
  }
  void proc_SetUIRiderAssigned(const QString&) override {}
  QStringList centres;

 private:
  // Registers this widget under the form kind of the map control, which is how the form under test
  // finds a map to centre without knowing that it is a fake.
  TFormRegistration registration_{this, func_FormKind<TMapControlF>()};
};

class CompanyAddressLocationTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The base fixture comes first, since the demo agency is installed into its server. The demo
  // login is followed by login(), which sets staff number, company and kind to the values the
  // tests count on. The two companies are written to the local t_company table, from which the
  // chooser of the upper kinds can offer 200 and 300.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
    login(12, 200, "B");
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no) values "
                                     "(200, '강남지사', 'B', 'Y', 100), (300, '역삼지점', 'A', 'Y', 100)")));
  }
  // The form goes first so that it starts no more requests, then the pool is given up to ten
  // seconds to finish those still running. Only after that does the base fixture take down what
  // the workers use.
  void TearDown() override {
    form_.reset();
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    StandInCacheFixture::TearDown();
  }
  // Changes only the three login fields named here. It has to run before the first form() of a
  // test, because the form picks its company while it opens.
  static void login(qint32 staffNo, qint32 companyNo, const char* kind) {
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.no = staffNo;
      s.company.no = companyNo;
      s.company.kindCode = QString::fromLatin1(kind);
    });
  }

  // Built on first use, so that a test can still change the login beforehand; later calls return
  // the same window. The first call also waits until the requests sent on opening are answered.
  TCompanyAddressLocationF& form() {
    if (!form_) {
      form_ = std::make_unique<TCompanyAddressLocationF>();
      form_->setTag(1101);
      form_->resize(420, 700);
      form_->show();
      settle();
    }
    return *form_;
  }
  // A failed ASSERT leaves only this helper, not the test that called it: the failure is recorded
  // and the test body runs on.
  static void settle() { ASSERT_TRUE(TestWait::func_Idle()); }
  // The user's click on a data row of a grid.
  void click(ColumnGrid* g, int row) {
    // Making the row current only selects it; the form loads on the clickCell signal, so both are
    // needed to act as a user's click. Data rows count from 1, below the header. The wait at the
    // end lets the answers arrive before the test reads the grids.
    g->setCurrentRow(row);
    emit g->clickCell(row, 1);
    settle();
  }
  // Region `row` chosen and its first point loaded.
  void loadPoint(int regionRow = 1, int pointRow = 1) {
    // The region must come first, because its click requests the points that fill the second grid.
    // The defaults give region 11 and its single point, number 3.
    click(form().cg_jusoCompanyRegions, regionRow);
    click(form().cg_companyAddressLocation, pointRow);
  }
  // The member pointer picks the column index out of the form's column set, so `point(1,
  // &TCols::no)` reads the number in the first data row. It uses form_ directly and does not
  // create the window: form() must have run before.
  QString point(int row, int TCols::*member) const {
    return form_->cg_companyAddressLocation->cells(form_->locationCols().*member, row);
  }
  int pointRows() const { return form_->cg_companyAddressLocation->dataRowCount(); }
  // Fills the four text boxes only. The region and the coordinates are set apart from it, by a
  // region click and by proc_GetMapCenter().
  void enter(const char* bunji, const char* street, const char* building, const char* detail) {
    form().edt_addressBunji->setText(QString::fromUtf8(bunji));
    form().edt_addressStreet->setText(QString::fromUtf8(street));
    form().edt_addressBuilding->setText(QString::fromUtf8(building));
    form().edt_addressDetail->setText(QString::fromUtf8(detail));
  }
  void save() {
    // Both alerts are emptied before the click, so a message found afterwards belongs to this save
    // and not to an earlier one.
    form().Alert->clearMessages();
    form().errAlert->clearMessages();
    form().btn_save->click();
    settle();
  }
  // The alert shows that title and text (its post arrives first).
  static bool shows(const AlertWindow* alert, const char* title, const char* text) {
    return QTest::qWaitFor([&] { return AlertTest::says(alert, title, text); }, 5000);
  }
  std::size_t sent(const char* code) const { return server_.received(code).size(); }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  // Declared before the map and the scripted dialogs, so by member order it would be destroyed
  // after them. TearDown() resets it by hand, which keeps the form from outliving either.
  std::unique_ptr<TCompanyAddressLocationF> form_;
  FakeMap map_;
  ScopedMessageDialog dialogs_;
};

TEST_F(CompanyAddressLocationTest, ABranchLoadsItsRegionsAndAPointClickFillsTheEditorAndCentresTheMap) {
  TCompanyAddressLocationF& f = form();
  EXPECT_FALSE(f.pnl_company->isVisible()) << "a branch works for itself";
  // The combo's tag holds the number of the company being worked for, and the region request takes
  // the same 200.
  EXPECT_EQ(f.ccbb_companies->tag(), 200);
  EXPECT_EQ(sentBody("JUSO_COMPANY_REGIONS_INFO_REQUEST"), R"({"companyNo":200})");
  ColumnGrid* regions = f.cg_jusoCompanyRegions;
  ASSERT_EQ(regions->dataRowCount(), 2);
  EXPECT_EQ(regions->cells(f.regionCols().viewAddress, 1), "서울특별시 강남구 논현동");
  EXPECT_EQ(regions->cells(f.regionCols().no, 2), "12");
  EXPECT_EQ(regions->colWidth(f.regionCols().viewAddress), 380);
  ASSERT_EQ(f.ccbb_jusoGroup->itemCount(), 3);
  EXPECT_EQ(f.ccbb_jusoGroup->columnText(1, 1), "편의점");
  EXPECT_TRUE(f.edt_address->text().isEmpty()) << "row 1 selected, not loaded";
  // The first region is already the current row, yet its points are not asked for until it is
  // clicked.
  EXPECT_EQ(sent("ADDRESS_LOCATION_SEARCH_REQUEST"), 0u);

  click(regions, 1);
  EXPECT_EQ(f.edt_address->text(), "서울특별시 강남구 논현동");
  EXPECT_EQ(f.edt_jusoCompanyRegionNo->text(), "11");
  EXPECT_EQ(sentBody("ADDRESS_LOCATION_SEARCH_REQUEST"), R"({"companyNo":200,"address":"서울특별시 강남구 논현동"})");
  ASSERT_EQ(pointRows(), 1);
  EXPECT_EQ(point(1, &TCols::addressBunji), "200-3");
  EXPECT_EQ(point(1, &TCols::addressStreet), "학동로");
  EXPECT_FALSE(f.btn_remove->isVisible());

  click(f.cg_companyAddressLocation, 1);
  EXPECT_EQ((QStringList{f.edt_no->text(), f.edt_addressBunji->text(), f.edt_addressDetail->text(),
                         f.edt_addressStreet->text(), f.edt_addressBuilding->text(), f.edt_lng->text(),
                         f.edt_lat->text()}),
            (QStringList{"3", "200-3", "학동역 3번 출구", "학동로", "211", "127.0312", "37.5134"}));
  EXPECT_TRUE(f.btn_remove->isVisible());
  // Exactly one entry: loading the point centres the map once, and the region click before it did
  // not move the map.
  EXPECT_EQ(map_.centres, QStringList{"127.0312,37.5134"});

  // The page reports a new centre: the coordinates follow it.
  EXPECT_TRUE(MapPageRouter::func_RouteMessage(QStringLiteral("centerChanged"), QStringLiteral("127.0298765│37.5141")));
  // The message packs longitude and latitude into one text split by "│", and all seven decimals of
  // the longitude are kept.
  EXPECT_EQ(f.edt_lng->text(), "127.0298765");
  EXPECT_EQ(f.edt_lat->text(), "37.5141");
  AlertTest::shot(f, "address_points.png");
}

TEST_F(CompanyAddressLocationTest, ANewPointIsAppendedAndGoesIntoTheAddressBookOnce) {
  click(form().cg_jusoCompanyRegions, 1);
  form().btn_cancel->click();
  enter("201-7", "학동로", "215", "논현 편의점");
  form().proc_GetMapCenter({127.0319, 37.5139});
  // Setting the index from code does not count as the user's choice, so the activated signal is
  // sent by hand. The form then keeps the group number in the combo's tag, which becomes the
  // groupNo of the address-book entry.
  form().ccbb_jusoGroup->setItemIndex(1);
  emit form().ccbb_jusoGroup->activated(1);
  EXPECT_EQ(form().ccbb_jusoGroup->tag(), 1);
  save();
  // A new point goes out without a number and without its group; the group travels only in the
  // address-book request.
  EXPECT_EQ(sentBody("ADDRESS_LOCATION_EDIT_REQUEST"),
            R"({"companyNo":200,"address":"서울특별시 강남구 논현동","addressBunji":"201-7",)"
            R"("addressDetail":"논현 편의점","addressStreet":"학동로","addressBuilding":"215","lng":127.0319,"lat":37.5139})");
  ASSERT_EQ(pointRows(), 2);
  EXPECT_EQ(point(2, &TCols::addressBunji), "201-7");
  // The number is the one the server gave the point, and the grid needs it for the row to be
  // edited or removed later.
  EXPECT_EQ(point(2, &TCols::no), "5");
  ASSERT_EQ(sent("JUSO_COMPANIES_EDIT_REQUEST"), 1u);
  EXPECT_EQ(sentBody("JUSO_COMPANIES_EDIT_REQUEST"),
            R"({"regionNo":11,"list":[{"no":0,"bunji":"201-7","detail":"논현 편의점","street":"학동로",)"
            R"("building":"215","lng":127.0319,"lat":37.5139,"groupNo":1}]})");
  QCoreApplication::processEvents();
  EXPECT_TRUE(form().errAlert->messages().isEmpty());
  // The region stays chosen, the rest is cleared.
  EXPECT_EQ(form().edt_address->text(), "서울특별시 강남구 논현동");
  EXPECT_TRUE(form().edt_addressBunji->text().isEmpty());
  // The group falls back to 0 together with the text boxes, so the next point does not inherit it.
  EXPECT_EQ(form().ccbb_jusoGroup->tag(), 0);

  // Saved again after loading: an edit of the same row, no address-book entry.
  click(form().cg_companyAddressLocation, 2);
  form().edt_addressDetail->setText(QStringLiteral("논현 편의점 2층"));
  save();
  EXPECT_EQ(pointRows(), 2);
  EXPECT_EQ(point(2, &TCols::addressDetail), "논현 편의점 2층");
  // Two saves of the point against one address-book entry: only a new point is put into the book.
  EXPECT_EQ(sent("ADDRESS_LOCATION_EDIT_REQUEST"), 2u);
  EXPECT_EQ(sent("JUSO_COMPANIES_EDIT_REQUEST"), 1u);
}

TEST_F(CompanyAddressLocationTest, APointWithTagsInItsAddressShowsThemAsWritten) {
  click(form().cg_jusoCompanyRegions, 1);
  form().btn_cancel->click();
  enter("201-7", "<b>학동로</b>", "215", "<font color=red>논현</font> 편의점");
  form().proc_GetMapCenter({127.0319, 37.5139});
  save();
  ASSERT_EQ(pointRows(), 2);
  const ColumnGrid& g = *form().cg_companyAddressLocation;
  // Reads what the grid displays and not the stored cell, because markup would be lost in the
  // drawing while the cell still held it.
  EXPECT_EQ(GridTest::shownText(g, form().locationCols().addressDetail, 2), "<font color=red>논현</font> 편의점");
  EXPECT_EQ(GridTest::shownText(g, form().locationCols().addressStreet, 2), "<b>학동로</b>");
}

TEST_F(CompanyAddressLocationTest, AnUnchangedPointOrOneChangedPastTheEighthCharacterIsNotSent) {
  loadPoint();
  save();
  EXPECT_TRUE(shows(form().Alert, "위치설정", "변경된 정보가 없습니다."));
  // The loaded longitude 127.0312 is eight characters long. Cut to eight, 127.03129999 is the same
  // text and counts as unchanged, while 127.0313 further down differs in the eighth character and
  // is sent.
  form().edt_lng->setText(QStringLiteral("127.03129999"));
  save();
  EXPECT_TRUE(shows(form().Alert, "위치설정", "변경된 정보가 없습니다."));
  EXPECT_EQ(sent("ADDRESS_LOCATION_EDIT_REQUEST"), 0u);
  form().edt_lng->setText(QStringLiteral("127.0313"));
  save();
  EXPECT_EQ(sent("ADDRESS_LOCATION_EDIT_REQUEST"), 1u);
  EXPECT_EQ(point(1, &TCols::lng), "127.0313");
}

TEST_F(CompanyAddressLocationTest, LocalRefusalsSendNothing) {
  const char* const missing = "필수 정보가 없습니다.[주소, 번지, 도로명, 건물번호, 좌표]";
  // Each row leaves out a single required value, and a coordinate of 0 counts as left out. The
  // detail is empty in all of them and is not among the fields the refusal names.
  const struct {
    const char* bunji;
    const char* street;
    const char* building;
    double lng, lat;
  } cases[] = {
      {"", "학동로", "215", 127.03, 37.51},
      {"201-7", "", "215", 127.03, 37.51},
      {"201-7", "학동로", "", 127.03, 37.51},
      {"201-7", "학동로", "215", 0, 37.51},
      {"201-7", "학동로", "215", 127.03, 0},
  };
  click(form().cg_jusoCompanyRegions, 1);
  for (const auto& c : cases) {
    enter(c.bunji, c.street, c.building, "");
    form().proc_GetMapCenter({c.lng, c.lat});
    save();
    EXPECT_TRUE(shows(form().Alert, "위치설정", missing)) << c.bunji << c.street << c.building;
  }
  form().btn_cancel->click();
  // Cancel keeps the chosen region, so the address has to be cleared by hand to get an entry that
  // lacks nothing else.
  form().edt_address->clear();
  enter("201-7", "학동로", "215", "");
  form().proc_GetMapCenter({127.03, 37.51});
  save();
  EXPECT_TRUE(shows(form().Alert, "위치설정", missing)) << "no region chosen";
  EXPECT_EQ(sent("ADDRESS_LOCATION_EDIT_REQUEST"), 0u);
}

TEST_F(CompanyAddressLocationTest, FailuresShowTheirTextAndKeepGridAndEditor) {
  loadPoint();
  form().edt_addressDetail->setText(QStringLiteral("바뀐 상세"));
  server_.script("ADDRESS_LOCATION_EDIT_REQUEST", Answer::fail("1099", "저장할 수 없는 위치입니다."));
  save();
  EXPECT_TRUE(shows(form().errAlert, "주소입력", "저장할 수 없는 위치입니다."));
  EXPECT_EQ(form().edt_addressDetail->text(), "바뀐 상세");
  // The grid still shows the stored detail while the editor keeps the typed one: a row changes
  // only when the server has accepted the save.
  EXPECT_EQ(point(1, &TCols::addressDetail), "학동역 3번 출구");

  server_.script("ADDRESS_LOCATION_REMOVE_REQUEST", Answer::fail("1098", "삭제할 수 없습니다."));
  form().errAlert->clearMessages();
  // No answer is scripted for the question here, and the removal goes ahead, so the refusal that
  // shows is the server's.
  form().btn_remove->click();
  settle();
  EXPECT_TRUE(shows(form().errAlert, "주소입력", "삭제할 수 없습니다."));
  EXPECT_EQ(pointRows(), 1);

  // A new point whose address-book entry is refused says so.
  form().btn_cancel->click();
  enter("201-7", "학동로", "215", "");
  form().proc_GetMapCenter({127.0319, 37.5139});
  server_.script("JUSO_COMPANIES_EDIT_REQUEST", Answer::fail("1097", "주소록에 넣을 수 없습니다."));
  save();
  // The point itself was saved and has its row; only the second request, for the address book,
  // failed.
  EXPECT_EQ(pointRows(), 2);
  EXPECT_TRUE(shows(form().errAlert, "주소입력", "주소록에 넣을 수 없습니다."));

  click(form().cg_companyAddressLocation, 1);
  form().edt_addressDetail->setText(QStringLiteral("바뀐 상세"));
  // With the server stopped the save fails on the connection and not on a scripted refusal. The
  // typed detail and both rows have to survive that too.
  server_.stop();
  save();
  EXPECT_TRUE(shows(form().errAlert, "주소입력", "")) << AlertTest::last(form().errAlert).toStdString();
  EXPECT_EQ(form().edt_addressDetail->text(), "바뀐 상세");
  EXPECT_EQ(pointRows(), 2);
}

TEST_F(CompanyAddressLocationTest, RemovalAsksThenTakesTheRowAway) {
  loadPoint();
  // One answer for two clicks: the first removal is cancelled and sends nothing, the second finds
  // no scripted answer left and proceeds. Both clicks ask, hence two questions shown.
  dialogs_.answers = {ScriptedMessageDialog::kCancel};
  form().btn_remove->click();
  settle();
  EXPECT_EQ(sent("ADDRESS_LOCATION_REMOVE_REQUEST"), 0u);
  form().btn_remove->click();
  settle();
  ASSERT_EQ(dialogs_.shown.size(), 2);
  EXPECT_EQ(dialogs_.shown[1].title, "위치삭제");
  EXPECT_EQ(dialogs_.shown[1].instruction, "삭제하시겠습니까?");
  EXPECT_EQ(sentBody("ADDRESS_LOCATION_REMOVE_REQUEST"), R"({"no":3})");
  EXPECT_TRUE(point(1, &TCols::no).isEmpty());
  EXPECT_FALSE(form().btn_remove->isVisible());
  EXPECT_EQ(form().edt_address->text(), "서울특별시 강남구 논현동");
}

TEST_F(CompanyAddressLocationTest, AnUpperKindChoosesItsCompanyAndAChangeMidInputAsksFirst) {
  // Set before form() opens the window. This login belongs to no single branch, so the form starts
  // without a company and asks for no regions.
  login(11, 100, "Q");
  TCompanyAddressLocationF& f = form();
  EXPECT_TRUE(f.pnl_company->isVisible());
  EXPECT_EQ(f.ccbb_companies->tag(), 0);
  EXPECT_EQ(f.ccbb_companies->itemIndex(), 0);
  EXPECT_EQ(sent("JUSO_COMPANY_REGIONS_INFO_REQUEST"), 0u);
  // The address fields are empty as well, but the refusal names the company alone: that check
  // comes before the one on the address.
  f.proc_GetMapCenter({127.03, 37.51});
  save();
  EXPECT_TRUE(shows(f.Alert, "위치설정", "필수 정보가 없습니다.[업체정보]"));

  const int branch = f.ccbb_companies->findColumnText(0, QStringLiteral("200"));
  // Item 0 is the one selected at the start, and a company that is not found must fail here too,
  // so the index has to be above 0.
  ASSERT_GT(branch, 0);
  f.ccbb_companies->setItemIndex(branch);
  emit f.ccbb_companies->activated(branch);
  settle();
  EXPECT_EQ(f.ccbb_companies->tag(), 200);
  click(f.cg_jusoCompanyRegions, 1);

  const int other = f.ccbb_companies->findColumnText(0, QStringLiteral("300"));
  dialogs_.answers = {ScriptedMessageDialog::kCancel};
  f.ccbb_companies->setItemIndex(other);
  emit f.ccbb_companies->activated(other);
  // Checked without waiting, since the question is asked while the signal is still being handled.
  // The address filled by the region click is already enough to count as input in progress.
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, "업체변경");
  EXPECT_EQ(dialogs_.shown[0].instruction, "입력중인 정보가 있습니다. 변경하면 입력 중인 정보가 초기화 됩니다.");
  EXPECT_EQ(f.ccbb_companies->tag(), 200);
  EXPECT_EQ(f.ccbb_companies->itemIndex(), branch) << "the combo goes back to the working company";
  EXPECT_EQ(f.edt_address->text(), "서울특별시 강남구 논현동");

  // The refused change put the combo back, so the other company has to be selected anew. This time
  // no Cancel is scripted, and the change clears the address and loads the regions of company 300.
  f.ccbb_companies->setItemIndex(other);
  emit f.ccbb_companies->activated(other);
  settle();
  EXPECT_EQ(f.ccbb_companies->tag(), 300);
  EXPECT_TRUE(f.edt_address->text().isEmpty());
  EXPECT_EQ(f.cg_jusoCompanyRegions->cells(f.regionCols().viewAddress, 1), "서울특별시 강남구 역삼동");
}

}  // namespace
