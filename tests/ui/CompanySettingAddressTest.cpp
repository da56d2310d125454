// The address page of the company settings window against the demo agency
// (역삼지점's regions, points and groups): a region's points and their edit
// marks, the points sent, the group toggle, the removals of points and of a
// region, the region list as the zone picker and the copy reach it, and the
// refusals that keep the grids. With TARSEL_DIALOG_SHOT set (a folder) the
// page is saved there as a picture.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "CompanySettingSupport.h"
#include "core/RequestPool.h"
#include "ui/common/ports/JusoRegionListPort.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/maps/MapWindows.h"
#include "widgets/FormUtils.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "GridTestSupport.h"
#include "support/ShotWait.h"

namespace {

using namespace CompanySettingTestSupport;
using standin::Answer;
using standin::Body;
using standin::JsonValue;

// These codes serve two ends: finding the requests the server has received, and choosing which
// request it is to refuse.
constexpr const char* searchCode = "JUSO_COMPANY_SEARCH_REQUEST";
constexpr const char* editCode = "JUSO_COMPANIES_EDIT_REQUEST";
constexpr const char* removeCode = "JUSO_COMPANIES_REMOVE_REQUEST";
constexpr const char* regionRemoveCode = "JUSO_COMPANY_REGION_REMOVE_REQUEST";

// Adds the address page's gestures to the shared company settings fixture: opening the page,
// choosing a region, typing into a cell and reading a column. Grid rows are counted with the
// heading, so the first data row is 1.
class CompanySettingAddressTest : public CompanySettingFixture {
 protected:
  std::unique_ptr<TCompanySettingF> openA() {
    // The login has to come before the window is opened. Tab 3 is the address page.
    login("A", 300, "역삼지점", "A");
    auto w = open("300", "A", "역삼지점");
    w->pgr_companySetting->setCurrentIndex(3);
    return w;
  }
  // Lets the workers finish, then runs the event loop so that their results reach the window. The
  // loop is turned several times because handling one event can queue another. Tests call it
  // before they claim that nothing was sent.
  void settle() {
    EXPECT_TRUE(func_RequestPool()->waitForDone(5000));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static int col(const ColumnGrid& g, const char* name) { return g.columnByName(QString::fromLatin1(name)); }
  static QString cell(const ColumnGrid& g, const char* name, int row) { return g.cells(col(g, name), row); }
  // The manager's click on a grid cell.
  static void click(ColumnGrid& g, int row, int column = 0) { emit g.clickCell(row, column); }
  // Chooses the region of that row and waits for its points.
  void chooseRegion(TCompanySettingF& w, int row) {
    // Emptied before the click, so that the request waited for is this click's own. Later counts
    // in a test start from here too.
    server_.clearReceived();
    click(*w.cg_jusoCompanyRegions, row);
    sent(searchCode);
  }
  // A cell typed by the manager and taken by the grid.
  static void type(ColumnGrid& g, const char* name, int row, const QString& text) {
    // The model does not count the heading rows: with one fixed row, grid row 1 is model row 0.
    // Writing through the model takes the path of a real edit, which is what sets the edit mark.
    g.model()->setData(g.model()->index(row - g.fixedRows(), col(g, name)), text);
  }
  static QStringList column(const ColumnGrid& g, const char* name) {
    QStringList out;
    // Stops before the footer, so its cells never appear among the values. A grid without data can
    // still give one empty entry.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << cell(g, name, r);
    return out;
  }
  // Reads the colour from a picture of the grid as painted, at a pixel just inside the corner of
  // the row's "street" cell. This tests what the user sees, not a stored flag.
  static QColor background(ColumnGrid& g, int row) {
    const QImage image = g.viewport()->grab().toImage();
    const QRect r = g.visualRect(g.model()->index(row - g.fixedRows(), col(g, "street")));
    return image.pixelColor(r.topLeft() + QPoint(3, 3));
  }
};

}  // namespace

TEST_F(CompanySettingAddressTest, ARegionClickLoadsItsPointsAndAnotherReplacesThemUnmarked) {
  auto w = openA();
  ColumnGrid& regions = *w->cg_jusoCompanyRegions;
  ColumnGrid& points = *w->cg_jusoCompanies;
  EXPECT_EQ(column(regions, "viewAddress"), (QStringList{"서울특별시 강남구 역삼동", "서울특별시 강남구 도곡동"}));
  EXPECT_EQ(column(*w->cg_jusoGroups, "name"), (QStringList{"편의점", "대형마트"}));
  chooseRegion(*w, 1);
  const JsonValue body = server_.received(searchCode).back().body();
  EXPECT_EQ(body.toJson(), R"({"page":0,"size":9999,"regionNo":1})");
  EXPECT_EQ(w->edt_addressInfo->text(), QStringLiteral("서울특별시 강남구 역삼동"));
  // The address field shows the region's name and carries its number as the form tag, which is
  // cleared again when the region is removed.
  EXPECT_EQ(func_FormTag(w->edt_addressInfo), 1);
  EXPECT_EQ(column(points, "bunji"), (QStringList{"824-1", "736-1"}));
  EXPECT_EQ(column(points, "lng"), (QStringList{"127.0338", "127.0364"}));
  EXPECT_EQ(column(points, "groupName"), (QStringList{"편의점", "대형마트"}));
  EXPECT_EQ(points.currentRow(), 1);
  EXPECT_EQ(points.currentCol(), 1);
  type(points, "detail", 1, QStringLiteral("2층"));
  // The typed detail marks its own row alone; the neighbour stays at "0".
  EXPECT_EQ(column(points, "editYn"), (QStringList{"1", "0"}));
  chooseRegion(*w, 2);
  EXPECT_EQ(column(points, "bunji"), (QStringList{"411"}));
  // The mark belonged to the first region's points. The new rows must arrive without it, or the
  // next save would send a point nobody has edited.
  EXPECT_EQ(column(points, "editYn"), (QStringList{"0"}));
  EXPECT_EQ(w->jusoPointsRegionNo(), 2);
}

// Checks both halves of the edit mark: which points go into the request, and which row is painted
// yellow.
TEST_F(CompanySettingAddressTest, OnlyTheEditedPointIsSentAndTurnsYellow) {
  auto w = openA();
  ColumnGrid& points = *w->cg_jusoCompanies;
  chooseRegion(*w, 1);
  // Taken from an unedited row before any typing, to compare with that same row after its
  // neighbour has been edited.
  const QColor plain = background(points, 2);
  // Nothing edited: nothing sent, nothing shown.
  server_.clearReceived();
  w->Alert->clearMessages();
  w->btn_addressDetailSave->click();
  // Gives a wrongly sent request time to arrive before the count of zero is checked.
  settle();
  EXPECT_EQ(server_.receivedCount(editCode), 0u);
  EXPECT_TRUE(w->Alert->messages().isEmpty());
  type(points, "detail", 1, QStringLiteral("1층 앞"));
  EXPECT_EQ(background(points, 1), QColor(255, 255, 0));
  EXPECT_EQ(background(points, 2), plain);
  // A point without a detail is never sent, edited or not.
  type(points, "street", 2, QStringLiteral("테헤란로 1길"));
  w->btn_addressDetailSave->click();
  const JsonValue body = sent(editCode);
  // Point 2 has been edited by now as well, yet the list holds point 1 alone, because point 2 has
  // no detail. The whole point is sent, not just the changed field.
  EXPECT_EQ(body.toJson(),
            R"({"regionNo":1,"list":[{"no":1,"bunji":"824-1","detail":"1층 앞","street":"역삼로","building":"120",)"
            R"("lng":127.0338,"lat":37.4961,"groupNo":1}]})");
  settle();
  EXPECT_EQ(server_.receivedCount(searchCode), 1u);  // the points loaded again
  EXPECT_EQ(column(points, "detail"), (QStringList{"1층 앞", ""}));
  // The reload replaces both rows, so the mark of the unsent point 2 is gone as well.
  EXPECT_EQ(column(points, "editYn"), (QStringList{"0", "0"}));
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("설정 완료되었습니다.")));
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("주소입력")));
}

TEST_F(CompanySettingAddressTest, AChosenGroupTogglesOnAPointsGroupCellAndGoesOutWithIt) {
  auto w = openA();
  ColumnGrid& points = *w->cg_jusoCompanies;
  chooseRegion(*w, 2);  // 411, group 편의점
  const int groupCol = col(points, "groupName");
  // No group chosen yet: the click changes nothing.
  w->cb_addressGroupUseYn->setChecked(true);
  // The box is ticked but no group has been chosen, so the point keeps group 1.
  click(points, 1, groupCol);
  EXPECT_EQ(cell(points, "groupNo", 1), QStringLiteral("1"));
  click(*w->cg_jusoGroups, 2);
  // Choosing a group also unticks the box, so a group is not applied to points until the user
  // ticks it again.
  EXPECT_FALSE(w->cb_addressGroupUseYn->isChecked());
  EXPECT_EQ(w->cb_addressGroupUseYn->text(), QStringLiteral("대형마트"));
  EXPECT_EQ(func_FormTag(w->cb_addressGroupUseYn), 2);
  // Unticked: nothing.
  click(points, 1, groupCol);
  EXPECT_EQ(cell(points, "editYn", 1), QStringLiteral("0"));
  w->cb_addressGroupUseYn->setChecked(true);
  // A point with a group loses it, then gets the chosen one.
  const std::pair<const char*, const char*> toggles[] = {{"", R"("groupNo":0})"}, {"2", R"("groupNo":2})"}};
  for (const auto& [groupNo, sentGroup] : toggles) {
    click(points, 1, groupCol);
    EXPECT_EQ(cell(points, "groupNo", 1), QString::fromLatin1(groupNo));
    EXPECT_EQ(cell(points, "editYn", 1), QStringLiteral("1"));
    server_.clearReceived();
    w->btn_addressDetailSave->click();
    const std::string body = sent(editCode).toJson();
    EXPECT_NE(body.find(sentGroup), std::string::npos) << body;
    // The save loads the points again. Without waiting for that, the reload could overwrite the
    // group set by the next click.
    settle();
  }
  // A click elsewhere in the row leaves the group.
  click(points, 1, col(points, "detail"));
  EXPECT_EQ(cell(points, "groupNo", 1), QStringLiteral("2"));
}

TEST_F(CompanySettingAddressTest, RemovingARegionClearsThePointsAndTheChosenAddress) {
  auto w = openA();
  chooseRegion(*w, 1);
  server_.clearReceived();
  w->btn_jusoCompanyRegionRemove->click();
  // `sent` waits for the request, and its body names both the region and the company.
  EXPECT_EQ(sent(regionRemoveCode).toJson(), R"({"no":1,"companyNo":300})");
  EXPECT_EQ(column(*w->cg_jusoCompanyRegions, "no"), (QStringList{"2"}));
  // A points grid with nothing in it keeps one blank row, which is why an empty text is expected
  // and not an empty list.
  EXPECT_EQ(column(*w->cg_jusoCompanies, "bunji"), (QStringList{""}));
  EXPECT_TRUE(w->edt_addressInfo->text().isEmpty());
  EXPECT_EQ(func_FormTag(w->edt_addressInfo), 0);
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("설정 완료되었습니다.")));
  server_.clearReceived();
  // Region 2 is still in the list, but none is chosen since the tag went back to 0. The click ends
  // in a message and no request.
  w->btn_jusoCompanyRegionRemove->click();
  settle();
  EXPECT_EQ(server_.receivedCount(regionRemoveCode), 0u);
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("삭제할 주소를 선택하세요.")));
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("주소설정")));
}

TEST_F(CompanySettingAddressTest, RemovingAllPointsSendsTheSavedNumbersAndDropsANewRowLocally) {
  auto w = openA();
  ColumnGrid& points = *w->cg_jusoCompanies;
  chooseRegion(*w, 1);
  // Return pressed in this column of the last point row adds a new row below it. `footerStart() -
  // 1` is that last row.
  points.setCurrentCell(col(points, "building"), points.footerStart() - 1);
  QTest::keyClick(&points, Qt::Key_Return);
  // The two loaded points and the new one.
  ASSERT_EQ(points.footerStart() - 1, 3);
  EXPECT_TRUE(points.hasCheckBox(col(points, "checkbox"), 3));
  type(points, "bunji", 3, QStringLiteral("1-1"));
  w->cb_jusoCompaniesAll->click();
  EXPECT_EQ(column(points, "checkbox").size(), 3);
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(points.checkBoxState(col(points, "checkbox"), r));
  server_.clearReceived();
  w->btn_addressDetailRemove->click();
  // Three rows are ticked but two numbers go out: the new row has none yet. It leaves the grid
  // together with the saved ones.
  EXPECT_EQ(sent(removeCode).toJson(), R"({"nos":[1,2]})");
  EXPECT_EQ(column(points, "bunji"), (QStringList{""}));
  EXPECT_FALSE(w->cb_jusoCompaniesAll->isChecked());
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("주소삭제")));
  // Only an unsaved row ticked: it goes, nothing is sent.
  type(points, "bunji", 1, QStringLiteral("9-9"));
  // The blank row left after the removal has been given a number text by typing, but it was never
  // saved, so removing it is purely local.
  GridTest::tickBox(points, col(points, "checkbox"), 1, true);
  server_.clearReceived();
  w->btn_addressDetailRemove->click();
  settle();
  EXPECT_EQ(server_.receivedCount(removeCode), 0u);
  EXPECT_EQ(column(points, "bunji"), (QStringList{""}));
}

TEST_F(CompanySettingAddressTest, TheZonePickerAndTheCopyReachTheRegionListThroughItsPort) {
  // The port has no list until a company settings window exists, so callers must be ready for
  // null.
  EXPECT_EQ(func_JusoRegionList(), nullptr);
  auto w = openA();
  IJusoRegionList* list = func_JusoRegionList();
  // The port hands out the open window itself, not a copy, so what is added through it below shows
  // in this window's grid.
  ASSERT_EQ(list, static_cast<IJusoRegionList*>(w.get()));
  const QList<TJusoRegionDto> names = list->func_JusoRegionNames();
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[1].siNm, QStringLiteral("서울특별시"));
  EXPECT_EQ(names[1].sggNm, QStringLiteral("강남구"));
  EXPECT_EQ(names[1].emdNm, QStringLiteral("도곡동"));
  EXPECT_EQ(names[1].liNm, QString());
  TJusoCompanyRegionDto added;
  added.no = 77;
  added.siNm = QStringLiteral("서울특별시");
  added.sggNm = QStringLiteral("강남구");
  added.emdNm = QStringLiteral("역삼동");
  added.liNm = QStringLiteral("");
  added.viewAddress = QStringLiteral("서울특별시 강남구 역삼동");
  // Adds the row to the grid without a request to the server. That is why the reload at the end of
  // the test drops region 77 again.
  list->proc_AddJusoCompanyRegion(added);
  ColumnGrid& regions = *w->cg_jusoCompanyRegions;
  EXPECT_EQ(column(regions, "no"), (QStringList{"1", "2", "77"}));
  EXPECT_EQ(cell(regions, "viewAddress", 3), QStringLiteral("서울특별시 강남구 역삼동"));
  EXPECT_EQ(list->func_JusoRegionNames().size(), 3);
  server_.clearReceived();
  list->proc_GetJusoCompanyRegionsInfo();
  EXPECT_EQ(sent("JUSO_COMPANY_REGIONS_INFO_REQUEST").toJson(), R"({"companyNo":300})");
  EXPECT_EQ(column(regions, "no"), (QStringList{"1", "2"}));
}

// Swaps the two dialogs for plain ones and the modal run for a recorder, so the test can see what
// each is given without a dialog blocking it.
TEST_F(CompanySettingAddressTest, TheZonePickerAndTheCopyOpenModallyWithTheCompany) {
  struct TOpened {
    QString name;
    int tag;
    QString companyNo, companyName;
  };
  QList<TOpened> opened;
  for (const TFormKind& kind : {func_FormKind<TFindZoneF>(), func_FormKind<TJusoCompanyCopyF>()})
    WindowFactory::proc_SetCreator(kind, [kind](QWidget* owner) {
      auto* d = new QDialog(owner);
      d->setObjectName(QString::fromLatin1(kind.className));
      // The window hands over the company by filling edits with these names, so the substitute
      // dialogs need them as well.
      for (const char* edit : {"edt_companyNo", "edt_companyName"}) (new QLineEdit(d))->setObjectName(QString::fromLatin1(edit));
      return d;
    });
  // Called in place of a blocking modal run, when the dialog has already been filled in. The
  // values are copied out here because the dialog itself is not kept.
  proc_SetModalRunner([&](QDialog* d) {
    opened.append({d->objectName(), func_FormTag(d), d->findChild<QLineEdit*>(QStringLiteral("edt_companyNo"))->text(),
                   d->findChild<QLineEdit*>(QStringLiteral("edt_companyName"))->text()});
    // 1 is `QDialog::Accepted`, so the window goes on as if the user had confirmed.
    return 1;
  });
  auto w = openA();
  w->btn_jusoCompanyRegionAdd->click();
  w->btn_jusoCopy->click();
  // The runner refers to the local `opened`, so it must be taken out before the test ends.
  proc_SetModalRunner(nullptr);
  MapWindows::proc_RegisterWindows();  // the real creators back
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].name, QStringLiteral("TFindZoneF"));
  EXPECT_EQ(opened[0].tag, 4100);
  EXPECT_EQ(opened[1].name, QStringLiteral("TJusoCompanyCopyF"));
  for (const TOpened& o : opened) {
    EXPECT_EQ(o.companyNo, QStringLiteral("300"));
    EXPECT_EQ(o.companyName, QStringLiteral("역삼지점"));
  }
}

// Puts five requests through two kinds of failure, a refusal and a stopped server, and expects the
// same each time: an error under that action's title, with both grids unchanged.
TEST_F(CompanySettingAddressTest, RefusalsAndAStoppedStandInKeepTheGridsAndTheWindow) {
  const struct {
    const char* code;
    const char* title;
  } cases[] = {{editCode, "주소입력"},
               {removeCode, "주소삭제"},
               {regionRemoveCode, "주소설정"},
               {"JUSO_COMPANY_REGIONS_INFO_REQUEST", "주소설정"},
               {searchCode, "주소상세"}};
  auto w = openA();
  ColumnGrid& points = *w->cg_jusoCompanies;
  // Turns a request code into the action that sends it, so one loop can serve the whole table.
  auto act = [&](const std::string& code) {
    if (code == searchCode) click(*w->cg_jusoCompanyRegions, 2);
    if (code == editCode) w->btn_addressDetailSave->click();
    if (code == removeCode) w->btn_addressDetailRemove->click();
    if (code == regionRemoveCode) w->btn_jusoCompanyRegionRemove->click();
    if (code == "JUSO_COMPANY_REGIONS_INFO_REQUEST") w->proc_GetJusoCompanyRegionsInfo();
  };
  // The refused round runs first, since a stopped server is not started again.
  for (const bool stopped : {false, true}) {
    if (stopped) {
      // The points are loaded while the server can still answer; all the stopped cases then work
      // on them.
      chooseRegion(*w, 1);
      server_.stop();
    }
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(k.code) + (stopped ? " stopped" : " refused"));
      // Starts each refused case from freshly loaded points, so that the edit and tick of the case
      // before are gone.
      if (!stopped) chooseRegion(*w, 1);
      // The edit gives the save something to send, and the tick below does so for the removal.
      // Without them neither would make a request, and no error would come.
      type(points, "detail", 1, QStringLiteral("변경"));
      GridTest::tickBox(points, col(points, "checkbox"), 1, true);
      const QStringList regionsBefore = column(*w->cg_jusoCompanyRegions, "no");
      // Taken after the typing, so the comparison at the end proves that the unsaved text survives
      // the failure too.
      const QStringList pointsBefore = column(points, "detail");
      w->errAlert->clearMessages();
      if (!stopped) server_.script(k.code, Answer::fail("5001", "처리할 수 없습니다."));
      act(k.code);
      EXPECT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
      settle();
      EXPECT_TRUE(last(w->errAlert).contains(QString::fromUtf8(k.title))) << last(w->errAlert).toStdString();
      if (!stopped) { EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("처리할 수 없습니다."))); }
      EXPECT_EQ(column(*w->cg_jusoCompanyRegions, "no"), regionsBefore);
      EXPECT_EQ(column(points, "detail"), pointsBefore);
      EXPECT_TRUE(w->isVisible());
    }
  }
}

// GoogleTest leaves out tests with the `DISABLED_` prefix unless it is told to run them, so the
// picture is made on request only.
TEST_F(CompanySettingAddressTest, DISABLED_ShotOfThePageOfTheOffice) {
  auto w = openA();
  chooseRegion(*w, 1);
  // Leaves one edited point in the grid, so the picture shows a marked row as well.
  type(*w->cg_jusoCompanies, "detail", 1, QStringLiteral("1층 편의점 앞"));
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_DIALOG_SHOT names no folder";
  EXPECT_TRUE(TestShot::proc_Save(*w, folder + QStringLiteral("/company_setting_address.png")));
}
