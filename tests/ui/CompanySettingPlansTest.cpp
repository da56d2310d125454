// The fee plan tables of the company settings window against the demo agency
// (역삼지점's plans), one table of cases over the three families: the lists
// with their empty row and the lines of the remembered plan, a new plan from
// the empty row, the lines sent (kilometres to metres, ticked and empty lines
// left out), the removals, the plan combos of the shop defaults page, the
// company-0 refusals and the refused or unanswered save. With
// TARSEL_DIALOG_SHOT set (a folder) the fee page is saved there as a picture.
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "CompanySettingSupport.h"
#include "core/RequestPool.h"
#include "ui/company/CompanySettingPlans.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "GridTestSupport.h"
#include "support/ShotWait.h"

namespace {

using namespace CompanySettingTestSupport;
using CompanySettingPlans::TPlanTable;
using standin::Answer;
using standin::JsonValue;

struct TFamilyCase {
  int index;  // of TCompanySettingF::plans
  const char* list;
  const char* details;
  const char* editCode;
  const char* removeCode;
  const char* title;
  const char* firstLineKey;  // toDistance or toCall
  // The expected row counts are built from this number, so a change in the demo plans has to be
  // made here too.
  int plans;                 // of company 300 in the demo
};
// Position and index must agree: tests take families[0] and families[1] directly and use index for
// the typed lines.
const TFamilyCase families[] = {
    {0, "cg_manageAccs", "cg_manageAccDetails", "COMPANY_MANAGE_ACC_EDIT_REQUEST", "COMPANY_MANAGE_ACC_REMOVE_REQUEST",
     "누적관리비", "toCall", 1},
    {1, "cg_distances", "cg_distanceDetails", "COMPANY_DISTANCE_EDIT_REQUEST", "COMPANY_DISTANCE_REMOVE_REQUEST",
     "거리요금제", "toDistance", 2},
    {2, "cg_manageCalls", "cg_manageCallDetails", "COMPANY_MANAGE_CALL_EDIT_REQUEST",
     "COMPANY_MANAGE_CALL_REMOVE_REQUEST", "건당관리비", "toCall", 1},
};

class CompanySettingPlansTest : public CompanySettingFixture {
 protected:
  std::unique_ptr<TCompanySettingF> openA() {
    login("A", 300, "역삼지점", "A");
    return open("300", "A", "역삼지점");
  }
  static ColumnGrid& grid(TCompanySettingF& w, const char* name) { return *w.findChild<ColumnGrid*>(name); }
  // The object names come from the plan table's own family, so the test holds no second copy of
  // them.
  static QPushButton& button(TCompanySettingF& w, const TPlanTable& t, bool save) {
    return *w.findChild<QPushButton*>(save ? t.family().saveName : t.family().removeName);
  }
  // A negative result means the grid lacks the column, which the new plan test uses to tell the
  // distance list apart.
  static int col(const ColumnGrid& g, const char* name) { return g.columnByName(QString::fromLatin1(name)); }
  // A click of the manager on a list row.
  static void choose(TCompanySettingF& w, const TFamilyCase& f, int row) { w.plans(f.index).proc_ShowLines(row); }
  // Waits up to five seconds for the workers and then runs the event loop several times, because
  // handling one queued result can post further events.
  void settle() {
    EXPECT_TRUE(func_RequestPool()->waitForDone(5000));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
};

}  // namespace

TEST_F(CompanySettingPlansTest, EachListShowsItsPlansWithAnEmptyRowAndTheLinesOfTheRememberedPlan) {
  auto w = openA();
  for (const TFamilyCase& f : families) {
    SCOPED_TRACE(f.list);
    ColumnGrid& list = grid(*w, f.list);
    ColumnGrid& lines = grid(*w, f.details);
    // Header, plans and the empty row: 1 + 2 + 1 = 4 for the distances, 3 for the other two.
    EXPECT_EQ(list.rowCount(), 1 + f.plans + 1);
    EXPECT_EQ(list.cells(col(list, "no"), list.rowCount() - 1), QString());
    EXPECT_EQ(list.tag(), 1);
    EXPECT_GT(lines.rowCount(), 1);
    EXPECT_FALSE(lines.cells(col(lines, f.firstLineKey), 1).isEmpty());
    EXPECT_TRUE(lines.hasCheckBox(col(lines, "checkbox"), 1));
    // The combo of the shop defaults page: the first item, then each plan.
    const ColumnComboBox& combo = *w.get()->plans(f.index).combo();
    // The combo has a blank first item but no counterpart of the list's empty row, so the plan in
    // list row 1 is also combo item 1.
    EXPECT_EQ(combo.itemCount(), 1 + f.plans);
    EXPECT_EQ(combo.columnText(0, 0), QStringLiteral(" "));
    EXPECT_EQ(combo.columnText(1, 0), list.cells(col(list, "no"), 1));
  }
  ColumnGrid& distances = grid(*w, "cg_distances");
  EXPECT_EQ(distances.cells(col(distances, "maxDistance"), 1), QStringLiteral("10"));
  // The grid shows kilometres; this plan's limit travels as 7500 metres.
  EXPECT_EQ(distances.cells(col(distances, "maxDistance"), 2), QStringLiteral("7.5"));
  ColumnGrid& distanceLines = grid(*w, "cg_distanceDetails");
  // Three lines under the header take rows 1 to 3, so the empty line is row 4, and the cursor must
  // wait there in the distance column.
  EXPECT_EQ(distanceLines.rowCount(), 1 + 3 + 1);  // the lines and an empty one
  EXPECT_EQ(distanceLines.cells(col(distanceLines, "toDistance"), 2), QStringLiteral("3"));
  EXPECT_EQ(distanceLines.currentRow(), 4);
  EXPECT_EQ(distanceLines.currentCol(), col(distanceLines, "toDistance"));
  ColumnGrid& accLines = grid(*w, "cg_manageAccDetails");
  EXPECT_EQ(accLines.rowCount(), 1 + 3);  // no extra empty line
  // Shown texts: the cell keeps its text.
  grid(*w, "cg_manageAccDetails").setCells(col(accLines, "fee"), 1, QStringLiteral("12000"));
  EXPECT_EQ(accLines.displayText(col(accLines, "fee"), 1), QStringLiteral("12,000"));
  EXPECT_EQ(accLines.cells(col(accLines, "fee"), 1), QStringLiteral("12000"));
}

TEST_F(CompanySettingPlansTest, TheEmptyRowSavedWithANameCreatesAPlanWithoutANumber) {
  auto w = openA();
  for (const TFamilyCase& f : families) {
    SCOPED_TRACE(f.list);
    ColumnGrid& list = grid(*w, f.list);
    ColumnGrid& lines = grid(*w, f.details);
    // Taken before the save, since the reload adds a row and moves the empty one down.
    const int empty = list.rowCount() - 1;
    choose(*w, f, empty);
    // The blanks around the name check that it is trimmed before it is sent.
    list.setCells(col(list, "name"), empty, QStringLiteral(" 새 요금제 "));
    // Only the distance list has this column; its 3 is in kilometres and goes out as 3000.
    if (col(list, "maxDistance") >= 0) list.setCells(col(list, "maxDistance"), empty, QStringLiteral("3"));
    lines.setCells(col(lines, f.firstLineKey), 1, QStringLiteral("20"));
    lines.setCells(col(lines, "fee"), 1, QStringLiteral("100"));
    server_.clearReceived();
    button(*w, w->plans(f.index), true).click();
    const JsonValue body = sent(f.editCode);
    ASSERT_TRUE(body.isObject());
    // The missing number is what marks the plan as new, so the key must be absent and not merely
    // 0.
    EXPECT_FALSE(body.has("no")) << body.toJson();
    EXPECT_EQ(body["name"].asString(), "새 요금제");
    EXPECT_FALSE(body.has("maxCall")) << body.toJson();
    if (f.index == 1) { EXPECT_EQ(body["maxDistance"].asInt(), 3000); }
    // The save triggers a second request for the family's plans. Waiting for it here keeps settle
    // from finishing before the reload has even been sent.
    ASSERT_TRUE(server_.waitReceived(f.index == 1 ? "COMPANY_DISTANCES_INFO_REQUEST"
                                     : f.index == 0 ? "COMPANY_MANAGE_ACCS_INFO_REQUEST"
                                                    : "COMPANY_MANAGE_CALLS_INFO_REQUEST"));
    settle();
    // Header, old plans, the new plan and a new empty row: 1 + 2 + 1 + 1 = 5 for the distances.
    // The new plan therefore sits at rowCount - 2.
    EXPECT_EQ(list.rowCount(), 1 + f.plans + 1 + 1);
    EXPECT_EQ(list.cells(col(list, "name"), list.rowCount() - 2), QStringLiteral("새 요금제"));
    if (f.index == 1) { EXPECT_EQ(list.cells(col(list, "maxDistance"), list.rowCount() - 2), QStringLiteral("3")); }
    EXPECT_EQ(w->plans(f.index).combo()->itemCount(), 1 + f.plans + 1);
  }
}

TEST_F(CompanySettingPlansTest, TheLinesSentAreTheUntickedOnesWithADistanceOrCount) {
  auto w = openA();
  const TFamilyCase& f = families[1];
  ColumnGrid& list = grid(*w, f.list);
  ColumnGrid& lines = grid(*w, f.details);
  // The night plan, 7.5 km, saved unchanged: its limit goes back as loaded.
  choose(*w, f, 2);
  server_.clearReceived();
  button(*w, w->plans(1), true).click();
  JsonValue body = sent(f.editCode);
  EXPECT_EQ(body["no"].asInt(), 302);
  EXPECT_EQ(body["maxDistance"].asInt(), 7500);
  // Both lines keep their numbers and their metres, and the empty line at the end of the grid is
  // not sent.
  EXPECT_EQ(body["details"].toJson(),
            R"([{"no":3021,"toDistance":2000,"perDistance":0,"fee":4000},{"no":3022,"toDistance":8000,"perDistance":500,"fee":800}])");
  // The reload after this save must be through before the grids are edited again, or it could
  // overwrite the new cells.
  settle();

  // New lines: 1.25 km over 500 m for 1000 won; a blank and a 0 line; a ticked line.
  choose(*w, f, 2);
  const int box = col(lines, "checkbox");
  // The header, the four lines filled below and one that stays empty.
  lines.setRowCount(1 + 5);
  const char* rows[][3] = {{"1.25", "500", "1000"}, {"", "100", "50"}, {"0", "100", "50"}, {"4", "300", "600"}};
  for (int i = 0; i < 4; ++i) {
    lines.setCells(col(lines, "no"), i + 1, QString());
    lines.setCells(col(lines, "toDistance"), i + 1, QString::fromLatin1(rows[i][0]));
    lines.setCells(col(lines, "perDistance"), i + 1, QString::fromLatin1(rows[i][1]));
    lines.setCells(col(lines, "fee"), i + 1, QString::fromLatin1(rows[i][2]));
    // Only the fourth line is ticked. It has a valid distance of 4, so its absence from the packet
    // can come from the tick alone.
    lines.addCheckBox(box, i + 1, i == 3);
  }
  list.setCells(col(list, "maxDistance"), 2, QStringLiteral("3"));
  server_.clearReceived();
  button(*w, w->plans(1), true).click();
  body = sent(f.editCode);
  EXPECT_EQ(body["maxDistance"].asInt(), 3000);
  // 1.25 km becomes 1250, while perDistance is already in metres and stays 500. The blank and the
  // 0 line drop out despite their fees.
  EXPECT_EQ(body["details"].toJson(), R"([{"no":0,"toDistance":1250,"perDistance":500,"fee":1000}])");
  settle();
  EXPECT_EQ(list.cells(col(list, "maxDistance"), 2), QStringLiteral("3"));

  // Manage lines: ticking two of three sends one.
  const TFamilyCase& acc = families[0];
  ColumnGrid& accLines = grid(*w, acc.details);
  choose(*w, acc, 1);
  GridTest::tickBox(accLines, col(accLines, "checkbox"), 1, true);
  GridTest::tickBox(accLines, col(accLines, "checkbox"), 3, true);
  server_.clearReceived();
  button(*w, w->plans(0), true).click();
  body = sent(acc.editCode);
  EXPECT_EQ(body["details"].toJson(), R"([{"no":3112,"toCall":600,"fee":150}])");
}

TEST_F(CompanySettingPlansTest, EnterPastTheLastCellAppendsAnUntickedLineThatIsSaved) {
  auto w = openA();
  // The typed line's first cell, per-distance (distance only), fee, and its line as sent.
  const char* typed[][4] = {{"900", "", "50", R"({"toCall":900,"fee":50})"},
                            {"9", "100", "700", R"({"no":0,"toDistance":9000,"perDistance":100,"fee":700})"},
                            {"900", "", "50", R"({"toCall":900,"fee":50})"}};
  for (const TFamilyCase& f : families) {
    SCOPED_TRACE(f.details);
    ColumnGrid& lines = grid(*w, f.details);
    choose(*w, f, 1);
    // footerStart is one past the last line, hence the - 1.
    const int last = lines.footerStart() - 1;
    lines.setCurrentCell(col(lines, "fee"), last);
    QTest::keyClick(&lines, Qt::Key_Return);
    const int added = lines.footerStart() - 1;
    // Stops here if no line was added, because the cells below are written to that row.
    ASSERT_EQ(added, last + 1);
    const int box = col(lines, "checkbox");
    EXPECT_TRUE(lines.hasCheckBox(box, added));
    // A ticked line is left out of the save, so an appended one has to start unticked.
    EXPECT_FALSE(lines.checkBoxState(box, added));
    EXPECT_EQ(lines.currentRow(), added);
    lines.setCells(col(lines, f.firstLineKey), added, QString::fromLatin1(typed[f.index][0]));
    if (f.index == 1) lines.setCells(col(lines, "perDistance"), added, QString::fromLatin1(typed[f.index][1]));
    lines.setCells(col(lines, "fee"), added, QString::fromLatin1(typed[f.index][2]));
    server_.clearReceived();
    button(*w, w->plans(f.index), true).click();
    const JsonValue body = sent(f.editCode);
    const JsonValue& details = body["details"];
    // The size is unsigned, so size() - 1 on an empty list would wrap round to a huge index.
    ASSERT_GT(details.size(), 0u);
    // The added line must come last. As a new line it carries no 0 in the distance family and no
    // number key at all in the manage families.
    EXPECT_EQ(details[details.size() - 1].toJson(), typed[f.index][3]);
    settle();
  }
}

TEST_F(CompanySettingPlansTest, RemovalsAndTheCombosThatFollowThem) {
  auto w = openA();
  for (const TFamilyCase& f : families) {
    SCOPED_TRACE(f.list);
    ColumnGrid& list = grid(*w, f.list);
    TPlanTable& table = w->plans(f.index);
    // The empty row goes without a request.
    server_.clearReceived();
    choose(*w, f, list.rowCount() - 1);
    button(*w, table, false).click();
    settle();
    // The empty row has no number the server could know, so it is taken off the grid locally.
    EXPECT_EQ(server_.receivedCount(f.removeCode), 0u);
    EXPECT_EQ(list.rowCount(), 1 + f.plans);
    // A refused removal keeps the row.
    server_.script(f.removeCode, Answer::fail("6001", "사용중인 요금제입니다."));
    choose(*w, f, 1);
    button(*w, table, false).click();
    sent(f.removeCode);
    EXPECT_EQ(list.rowCount(), 1 + f.plans);
    EXPECT_TRUE(last(w->errAlert).contains(QString::fromUtf8(f.title)));
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("사용중인 요금제입니다.")));
    // A removal the server takes: the row, the lines and the combo item go.
    const QString no = list.cells(col(list, "no"), 1);
    // The refused removal used the same request code and would otherwise still be on record.
    server_.clearReceived();
    // Row 1 is still the chosen plan after the refusal, so the same click is simply repeated.
    button(*w, table, false).click();
    EXPECT_EQ(sent(f.removeCode)["no"].asString(), no.toStdString());
    EXPECT_EQ(list.findRow(col(list, "no"), no), -1);
    EXPECT_EQ(table.combo()->findColumnText(0, no), -1);
    // The detail grid must be emptied even for the distances, where another plan is left in the
    // list.
    EXPECT_EQ(grid(*w, f.details).cells(col(grid(*w, f.details), f.firstLineKey), 1), QString());
  }
}

TEST_F(CompanySettingPlansTest, CompanyZeroRefusesTheManageSavesAndSendsTheDistanceSave) {
  auto w = openA();
  // Overwrites the number after the window has loaded company 300, so the lists still hold plans
  // to save.
  w->edt_companyNo->setText(QStringLiteral("0"));
  for (const TFamilyCase& f : families) {
    SCOPED_TRACE(f.list);
    w->Alert->clearMessages();
    server_.clearReceived();
    choose(*w, f, 1);
    QPushButton& save = button(*w, w->plans(f.index), true);
    // click() on a disabled button does nothing. Without this wait the manage families would count
    // 0 requests and pass that check without the refusal having run.
    ASSERT_TRUE(TestWait::func_Until([&] { return save.isEnabled(); })) << "the page's load never answered";
    save.click();
    settle();
    if (f.index == 1) {
      // The distance family has no such check on the page, so its packet goes out even for company
      // 0.
      EXPECT_EQ(server_.receivedCount(f.editCode), 1u);
      continue;
    }
    EXPECT_EQ(server_.receivedCount(f.editCode), 0u);
    EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("필수 정보가 없습니다.[업체번호]")));
    EXPECT_TRUE(last(w->Alert).contains(QString::fromUtf8(f.title)));
  }
}

TEST_F(CompanySettingPlansTest, ARefusedOrUnansweredSaveKeepsTheGridsAsEdited) {
  // The refusal comes first because the stopped server could not load the window of a second
  // round.
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped stand-in" : "refusal");
    auto w = openA();
    const TFamilyCase& f = families[1];
    ColumnGrid& list = grid(*w, f.list);
    ColumnGrid& lines = grid(*w, f.details);
    choose(*w, f, 1);
    list.setCells(col(list, "name"), 1, QStringLiteral("바뀐 이름"));
    lines.setCells(col(lines, "fee"), 1, QStringLiteral("9999"));
    if (stopped)
      server_.stop();
    else
      server_.script(f.editCode, Answer::fail("6002", "저장 실패"));
    button(*w, w->plans(1), true).click();
    settle();
    // The message may arrive after settle, so it is polled for; the grid checks that follow then
    // see the state after the failure.
    EXPECT_TRUE(TestWait::func_Until([&] { return !last(w->errAlert).isEmpty(); }));
    // A reload after the failed save would bring back the old name and fee, so the edited cells
    // show that none took place.
    EXPECT_EQ(list.cells(col(list, "name"), 1), QStringLiteral("바뀐 이름"));
    EXPECT_EQ(lines.cells(col(lines, "fee"), 1), QStringLiteral("9999"));
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("거리요금제")));
    if (!stopped) { EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("저장 실패"))); }
    EXPECT_TRUE(w->isVisible());
  }
}

TEST_F(CompanySettingPlansTest, TheFeePageOfTheBranchOffice) {
  auto w = openA();
  // Index 1 is the page with the fee plans; it is brought to the front so that the picture shows
  // it.
  w->pgr_companySetting->setCurrentIndex(1);
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*w, folder + QStringLiteral("/company_setting_plans.png"));
  }
  // The limit is displayed in plain kilometres, with no unit and no trailing decimals.
  EXPECT_EQ(grid(*w, "cg_distances").displayText(col(grid(*w, "cg_distances"), "maxDistance"), 1),
            QStringLiteral("10"));
}
