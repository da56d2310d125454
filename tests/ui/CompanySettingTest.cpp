// The company settings window against the demo agency: the missing company
// that sends nothing, the eight loads that go out together and the first
// failed one that closes the window while the later answers change nothing,
// what each kind of login sees, the buttons of each page, and the basic
// delivery fee table's save. With TARSEL_DIALOG_SHOT set (a folder) the fee
// page is saved there as a picture.
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <iterator>

#include "CompanySettingSupport.h"
#include "core/RequestPool.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "support/ShotWait.h"

namespace {

using namespace CompanySettingTestSupport;
using standin::Answer;
using standin::Body;

class CompanySettingTest : public CompanySettingFixture {
 protected:
  // The basic fee grid set to these rows: amount, fee, promotion fee, rate box, delete box.
  struct TRow {
    // Text as a user might type it, so "10,000" and "10000" are the same amount to the duplicate
    // check.
    const char* amount;
    const char* fee;
    const char* countFee;
    // Ticked means countFee is a percentage: "5" is sent as 0.05 with unit P. Unticked, it is sent
    // as it stands with unit F.
    bool rate;
    // A ticked row is left out of the save and of the duplicate check.
    bool ticked;
  };
  static void setRows(TCompanySettingF& w, std::initializer_list<TRow> rows) {
    ColumnGrid& g = *w.cg_amounts;
    const TAmountCols& c = w.amountCols();
    // The row count includes the fixed heading rows, so they are added to the number of data rows.
    g.setRowCount(g.fixedRows() + static_cast<int>(rows.size()));
    int r = g.firstDataRow();
    for (const TRow& row : rows) {
      // With the number cell empty a row is sent with "no":0. A number left over from a loaded row
      // would otherwise go out with the new values.
      g.setCells(c.no, r, QString());
      g.setCells(c.toAmount, r, QString::fromUtf8(row.amount));
      g.setCells(c.fee, r, QString::fromUtf8(row.fee));
      g.setCells(c.countFee, r, QString::fromUtf8(row.countFee));
      g.addCheckBox(c.countFeeUnit, r, row.rate);
      g.addCheckBox(c.checkbox, r, row.ticked);
      ++r;
    }
  }
  static QStringList amountCells(const TCompanySettingF& w) {
    const ColumnGrid& g = *w.cg_amounts;
    const TAmountCols& c = w.amountCols();
    QStringList out;
    // Stops before footerStart(), so neither heading nor footer rows are read. A row gives text
    // such as "30,000|1,500|1,200|F"; its number and delete box are not part of it.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
      out << QStringList{g.cells(c.toAmount, r), g.cells(c.fee, r), g.cells(c.countFee, r),
                         g.checkBoxState(c.countFeeUnit, r) ? QStringLiteral("P") : QStringLiteral("F")}
                 .join(u'|');
    return out;
  }

};

}  // namespace

TEST_F(CompanySettingTest, AMissingCompanyNumberShowsTheErrorDialogAndSendsNothing) {
  login("B", 200, "강남지사", "B");
  for (const char* no : {"0", "", "-3"}) {
    SCOPED_TRACE(no);
    dialogs_.clear();
    // make() and show() instead of open(), which would wait for loads that are never sent here.
    auto w = make(QString::fromLatin1(no), QStringLiteral("B"), QStringLiteral("강남지사"));
    w->show();
    EXPECT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].title, QStringLiteral("업체설정"));
    // The kind is 3 for a missing company, while the dialog for a failed load has kind 1.
    EXPECT_EQ(dialogs_.shown[0].kind, 3);
    EXPECT_EQ(dialogs_.shown[0].instruction, QStringLiteral("업체정보가 없습니다."));
  }
  // Nothing received proves something only once the workers are done, as a request could otherwise
  // still be on its way.
  EXPECT_TRUE(func_RequestPool()->waitForDone(5000));
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(CompanySettingTest, TheEightLoadsGoOutTogetherWithTheCompanyNumber) {
  login("B", 200, "강남지사", "B");
  // Every answer held: all eight are out before the first comes back.
  for (const char* code : infoCodes) server_.script(code, Answer::ok().held("loads"));
  // open() cannot be used, because it waits for the buttons to appear and they stay hidden while
  // the settings answer is held.
  auto w = make(QStringLiteral("200"), QStringLiteral("B"), QStringLiteral("강남지사"));
  w->show();
  for (const char* code : infoCodes) EXPECT_TRUE(server_.waitReceived(code, 1, 15000ms)) << code;
  // All the answers being held at the same moment shows that no load waited for another one to
  // come back.
  EXPECT_TRUE(server_.waitHeld("loads", std::size(infoCodes), 15000ms));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->pnl_button->isHidden());  // the settings are still out
  for (const char* code : infoCodes) {
    // The address groups are asked for without a company number, so that body is an empty object.
    const std::string expected = std::string(code) == "JUSO_GROUPS_INFO_REQUEST" ? "{}" : R"({"companyNo":200})";
    EXPECT_EQ(sentBody(code), expected) << code;
  }
  ASSERT_TRUE(ServiceTest::releaseAndSettle(server_, "loads"));
  EXPECT_TRUE(TestWait::func_Until([&] { return !w->pnl_button->isHidden(); }));
  EXPECT_TRUE(dialogs_.shown.isEmpty());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CompanySettingTest, TheFirstFailedLoadOfTheFirstThreePagesClosesTheWindowAndLaterAnswersChangeNothing) {
  login("B", 200, "강남지사", "B");
  // Only these loads close the window. The two address loads are left out because their failure
  // just shows a message, as the next test checks.
  const struct {
    const char* code;
    const char* title;
  } cases[] = {{"COMPANY_SETTING_INFO_REQUEST", "업체설정"},   {"COMPANY_SHOP_SETTING_INFO_REQUEST", "매장설정초기정보"},
               {"COMPANY_MANAGE_ACCS_INFO_REQUEST", "누적관리비"}, {"COMPANY_MANAGE_CALLS_INFO_REQUEST", "건당관리비"},
               {"COMPANY_DISTANCES_INFO_REQUEST", "거리요금"},  {"COMPANY_AMOUNTS_INFO_REQUEST", "기본요금"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.code);
    dialogs_.clear();
    // Drops the held and failing answers of the case before. The demo's own answers are then
    // installed again, ahead of this case's scripts.
    server_.clearScripts();
    server_.clearReceived();
    demo_.install(server_);
    // The failing load answers first: the others, another refusal and the
    // fee list among them, are held until the window has closed.
    const bool amountsFail = std::string(k.code) == "COMPANY_AMOUNTS_INFO_REQUEST";
    for (const char* code : infoCodes) {
      // The failing load gets its script after the loop, unheld, so it is sure to be answered
      // first.
      if (std::string(code) == k.code) continue;
      if (std::string(code) == "COMPANY_AMOUNTS_INFO_REQUEST")
        server_.script(code, Answer::ok(Body::object(
                                            R"({"amounts":[{"no":1,"toAmount":10000,"fee":100,"countFeeUnit":"F","countFee":0}]})"))
                                 .held("late"));
      else if (std::string(code) == "COMPANY_DISTANCES_INFO_REQUEST" || amountsFail)
        server_.script(code, Answer::fail("2002", "두번째 거절").held("late"));
      else
        server_.script(code, Answer::ok().held("late"));
    }
    server_.script(k.code, Answer::fail("2001", "업체 정보를 읽지 못했습니다."));

    auto w = make(QStringLiteral("200"), QStringLiteral("B"), QStringLiteral("강남지사"));
    w->show();
    EXPECT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
    const std::size_t others = std::size(infoCodes) - 1;
    ASSERT_TRUE(server_.waitHeld("late", others, 15000ms));
    ASSERT_TRUE(ServiceTest::releaseAndSettle(server_, "late"));
    // One dialog in all, although at least one more refusal was delivered after the close.
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].title, QString::fromUtf8(k.title));
    EXPECT_EQ(dialogs_.shown[0].kind, 1);
    EXPECT_EQ(dialogs_.shown[0].instruction, QStringLiteral("업체 정보를 읽지 못했습니다."));
    // The fee list that came after the close filled nothing.
    EXPECT_EQ(w->cg_amounts->cells(w->amountCols().toAmount, 1), QString());
    EXPECT_FALSE(w->isVisible());
  }
}

TEST_F(CompanySettingTest, AFailedAddressLoadOnlyShowsItsMessage) {
  login("B", 200, "강남지사", "B");
  server_.script("JUSO_COMPANY_REGIONS_INFO_REQUEST", Answer::fail("3001", "주소 서버 오류"));
  server_.script("JUSO_GROUPS_INFO_REQUEST", Answer::fail("3002", "그룹 서버 오류"));
  // openBranch() waits for the button panel, so getting through it already shows that the failed
  // address loads do not stop the page.
  auto w = openBranch();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(dialogs_.shown.isEmpty());
  const QStringList messages = w->errAlert->messages();
  ASSERT_FALSE(messages.isEmpty());
  const QString shown = last(w->errAlert);
  // The two failures may come back in either order, so the last message can carry either title.
  EXPECT_TRUE(shown.contains(QStringLiteral("주소설정")) || shown.contains(QStringLiteral("주소그룹"))) << shown.toStdString();
}

TEST_F(CompanySettingTest, WhatEachLoginSeesAndTheButtonsOfEachPage) {
  // demoKind picks the demo account to log in with and loginKind is what the login record says;
  // the second case logs in as Q with a record of kind H. The flags at the end are what must be
  // visible or editable. The last case differs from the first only in child4, 350 instead of 0,
  // and that alone hides the company panel and the address copy.
  const struct {
    const char* demoKind;
    qint32 loginNo;
    const char* loginName;
    const char* loginKind;
    qint32 child4;
    const char* no;
    const char* kind;
    bool quarter, quarterOnly, depositEditable, company, jusoCopy;
  } cases[] = {
      {"B", 200, "강남지사", "B", 0, "200", "B", false, false, false, true, true},
      {"Q", 100, "타르셀 운영본사", "H", 0, "100", "Q", true, true, true, true, true},
      {"Q", 100, "타르셀 운영본사", "Q", 0, "200", "B", true, false, true, true, true},
      {"B", 200, "강남지사", "B", 350, "200", "B", false, false, false, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.loginKind) + " on " + k.kind);
    login(k.demoKind, k.loginNo, k.loginName, k.loginKind, k.child4);
    auto w = make(QString::fromLatin1(k.no), QString::fromLatin1(k.kind), QStringLiteral("업체"));
    w->show();
    waitLoads(*w);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(!w->pnl_quaterSetting->isHidden(), k.quarter);
    EXPECT_EQ(!w->pnl_quaterOnlySetting->isHidden(), k.quarterOnly);
    EXPECT_EQ(!w->edt_minDepositPrice->isReadOnly(), k.depositEditable);
    EXPECT_EQ(!w->pnl_company->isHidden(), k.company);
    EXPECT_TRUE(w->edt_companyNo->isHidden());
    EXPECT_TRUE(w->edt_companyKindCode->isHidden());

    QTabWidget& pages = *w->pgr_companySetting;
    const struct {
      int page;
      // The last entry returns to page 0 after the address page, to show that the save button
      // comes back and the copy button goes.
      bool save, copy;
    } byPage[] = {{0, true, false}, {1, false, false}, {2, true, false}, {3, false, k.jusoCopy}, {0, true, false}};
    for (const auto& p : byPage) {
      pages.setCurrentIndex(p.page);
      EXPECT_EQ(!w->pnl_button->isHidden(), p.save) << p.page;
      EXPECT_EQ(!w->pnl_jusoCopy->isHidden(), p.copy) << p.page;
    }
    w->close();
  }
}

TEST_F(CompanySettingTest, TheWindowIsTheRegisteredCompanySettingsWindow) {
  login("B", 200, "강남지사", "B");
  ASSERT_TRUE(WindowFactory::func_HasCreator<TCompanySettingF>());
  // Created without a parent, so the unique_ptr is its only owner. The window is never shown, and
  // what follows is its state before any load.
  std::unique_ptr<QWidget> w(WindowFactory::func_CreateForm<TCompanySettingF>(nullptr));
  auto* form = qobject_cast<TCompanySettingF*>(w.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("업체 설정"));
  EXPECT_EQ(form->size(), QSize(1274, 771));
  EXPECT_EQ(form->pgr_companySetting->currentIndex(), 0);
  QStringList captions;
  for (int i = 0; i < form->pgr_companySetting->count(); ++i) captions << form->pgr_companySetting->tabText(i);
  EXPECT_EQ(captions, (QStringList{"운영설정", "요금설정", "매장설정초기정보", "주소설정"}));
  EXPECT_EQ(form->btn_save->text(), QStringLiteral("입 력"));
  EXPECT_EQ(form->btn_close->text(), QStringLiteral("닫 기"));
  EXPECT_EQ(form->btn_jusoCopy->text(), QStringLiteral("주소복사"));
  EXPECT_EQ(form->tm_progress->interval(), 100);
  const TAmountCols& c = form->amountCols();
  const ColumnGrid& g = *form->cg_amounts;
  EXPECT_EQ(g.colWidth(c.checkbox), 40);
  EXPECT_EQ(g.colWidth(c.toAmount), 135);
  EXPECT_EQ(g.colWidth(c.fee), 100);
  // These columns have width 0 but still hold data, such as the row number and the unit, which the
  // save sends.
  for (int col : {c.no, c.countFee, c.countFeeUnit}) EXPECT_EQ(g.colWidth(col), 0);
  EXPECT_TRUE(g.hasCheckBox(c.checkbox, 1));
  EXPECT_FALSE(g.checkBoxState(c.checkbox, 1));
}

TEST_F(CompanySettingTest, TheBasicFeesFillFromTheLoadAsMoneyAndRates) {
  login("B", 200, "강남지사", "B");
  server_.script("COMPANY_AMOUNTS_INFO_REQUEST", Answer::ok(Body::object(R"({"amounts":[
      {"no":7,"toAmount":30000,"fee":1500,"countFeeUnit":"F","countFee":1200},
      {"no":8,"toAmount":1000000,"fee":2500.5,"countFeeUnit":"P","countFee":0.05}]})")));
  auto w = openBranch();
  // Money is grouped and rounded to whole won, so 2500.5 is shown as 2,501. A P fee is shown in
  // percent, so 0.05 becomes 5.
  EXPECT_EQ(amountCells(*w), (QStringList{"30,000|1,500|1,200|F", "1,000,000|2,501|5|P"}));
  const ColumnGrid& g = *w->cg_amounts;
  // Row 0 is the heading, so the second fee is in row 2. Its number is kept in the hidden column.
  EXPECT_EQ(g.cells(w->amountCols().no, 2), QStringLiteral("8"));
  EXPECT_TRUE(g.hasCheckBox(w->amountCols().checkbox, 2));
  EXPECT_FALSE(g.checkBoxState(w->amountCols().checkbox, 2));
  // One heading row and the two loaded fees.
  EXPECT_EQ(g.rowCount(), 3);  // no extra empty row
}

TEST_F(CompanySettingTest, TheBasicFeeSaveSendsTheUntickedRowsWithAnAmount) {
  login("B", 200, "강남지사", "B");
  const struct {
    const char* name;
    std::initializer_list<TRow> rows;
    const char* sent;  // nullptr: nothing sent, the duplicate refusal shown
    // The grid after the answer, in the form amountCells() gives. An empty list means the grid is
    // not compared.
    QStringList shown;
  } cases[] = {
      {"duplicates refused", {{"10,000", "500", "0", false, false}, {"10000", "700", "0", false, false}}, nullptr, {}},
      {"a ticked duplicate is dropped",
       {{"10,000", "500", "0", false, false}, {"10000", "700", "0", false, true}},
       R"({"companyNo":200,"amounts":[{"no":0,"toAmount":10000,"fee":500,"countFeeUnit":"F","countFee":0}]})",
       {"10,000|500|0|F"}},
      {"empty and 0 rows are neither compared nor sent",
       {{"", "100", "0", false, false}, {"0", "200", "0", false, false}, {"0", "300", "0", false, false},
        {"5000", "400", "0", false, false}},
       R"({"companyNo":200,"amounts":[{"no":0,"toAmount":5000,"fee":400,"countFeeUnit":"F","countFee":0}]})",
       {"5,000|400|0|F"}},
      {"a rate goes as a fraction and comes back in percent",
       {{"15000", "500", "5", true, false}},
       R"({"companyNo":200,"amounts":[{"no":0,"toAmount":15000,"fee":500,"countFeeUnit":"P","countFee":0.05}]})",
       {"15,000|500|5|P"}},
      {"all ticked sends an empty list", {{"20000", "500", "0", false, true}}, R"({"companyNo":200,"amounts":[]})", {}},
  };
  auto w = openBranch();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    server_.clearReceived();
    // The window is shared by the cases, so old messages are cleared to make sure the one read
    // belongs to this save.
    w->Alert->clearMessages();
    setRows(*w, k.rows);
    w->btn_amountsSave->click();
    if (!k.sent) {
      EXPECT_TRUE(func_RequestPool()->waitForDone(2000));
      EXPECT_EQ(server_.receivedCount("COMPANY_AMOUNTS_EDIT_REQUEST"), 0u);
      EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("상품금액에 중복된 금액이 있습니다."))) << last(w->Alert).toStdString();
      EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("기본 배달 요금")));
      // A refused save must not leave the tag at 1, the value it has while an answer is awaited.
      EXPECT_EQ(w->cg_amounts->tag(), 0);
      continue;
    }
    ASSERT_TRUE(server_.waitReceived("COMPANY_AMOUNTS_EDIT_REQUEST"));
    EXPECT_EQ(sentBody("COMPANY_AMOUNTS_EDIT_REQUEST"), k.sent);
    // The request having arrived is not enough: the tag drops to 0 only when the window has dealt
    // with the answer, and the grid is compared after that.
    EXPECT_TRUE(TestWait::func_Until([&] { return w->cg_amounts->tag() == 0; }));
    EXPECT_TRUE(func_RequestPool()->waitForDone(2000));
    QCoreApplication::processEvents();
    if (!k.shown.isEmpty()) { EXPECT_EQ(amountCells(*w), k.shown); }
    EXPECT_FALSE(w->tm_progress->isActive());
    EXPECT_TRUE(w->spb_progress->isHidden());
  }
}

TEST_F(CompanySettingTest, EnterPastTheLastFeeCellAppendsAnUntickedLineThatIsSaved) {
  login("B", 200, "강남지사", "B");
  auto w = openBranch();
  ColumnGrid& g = *w->cg_amounts;
  const TAmountCols& c = w->amountCols();
  EXPECT_TRUE(g.columnNumeric(c.toAmount));
  EXPECT_TRUE(g.columnNumeric(c.fee));
  // The footer begins right after the data, so the row before it is the last fee line.
  const int last = g.footerStart() - 1;
  // Enter walks from the amount to the fee of the same line, then past it appends a line.
  g.setCurrentCell(c.toAmount, last);
  QTest::keyClick(&g, Qt::Key_Return);
  EXPECT_EQ(g.currentCol(), c.fee);
  EXPECT_EQ(g.currentRow(), last);
  QTest::keyClick(&g, Qt::Key_Return);
  const int added = g.footerStart() - 1;
  ASSERT_EQ(added, last + 1);
  EXPECT_EQ(g.currentRow(), added);
  EXPECT_TRUE(g.hasCheckBox(c.checkbox, added));
  EXPECT_FALSE(g.checkBoxState(c.checkbox, added));
  // Typed into the new line with its editor still open, the line is sent.
  g.edit(g.currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(g.cellEditorOpen());
  editor->clear();
  QTest::keyClicks(editor, QStringLiteral("4x5"));
  // The column is numeric, so the x is refused and only the digits stay.
  EXPECT_EQ(editor->text(), QStringLiteral("45"));
  server_.clearReceived();
  w->btn_amountsSave->click();
  ASSERT_TRUE(server_.waitReceived("COMPANY_AMOUNTS_EDIT_REQUEST"));
  const std::string body = sentBody("COMPANY_AMOUNTS_EDIT_REQUEST");
  // Only the end is compared, because the demo's own fees come first in the list. The fee left
  // blank is sent as 0.
  EXPECT_TRUE(QString::fromStdString(body).endsWith(R"({"no":0,"toAmount":45,"fee":0,"countFeeUnit":"F","countFee":0}]})"))
      << body;
  // The window is destroyed at the end of the test, so the answer is handled first.
  waitSaved(*w);
}

TEST_F(CompanySettingTest, ASecondSaveWhileTheAnswerIsHeldSendsNothing) {
  login("B", 200, "강남지사", "B");
  auto w = openBranch();
  server_.script("COMPANY_AMOUNTS_EDIT_REQUEST", Answer::ok(Body::object(R"({"amounts":[]})")).held("save"));
  setRows(*w, {{"9000", "300", "0", false, false}});
  w->btn_amountsSave->click();
  // The tag is set within the click itself, before any answer, so a second click already finds it.
  EXPECT_EQ(w->cg_amounts->tag(), 1);
  EXPECT_TRUE(w->tm_progress->isActive());
  ASSERT_TRUE(server_.waitHeld("save"));
  w->btn_amountsSave->click();
  server_.release("save");
  EXPECT_TRUE(TestWait::func_Until([&] { return w->cg_amounts->tag() == 0; }));
  EXPECT_EQ(server_.receivedCount("COMPANY_AMOUNTS_EDIT_REQUEST"), 1u);
  EXPECT_FALSE(w->tm_progress->isActive());
}

TEST_F(CompanySettingTest, ARefusedOrUnansweredSaveKeepsTheGridAsEdited) {
  login("B", 200, "강남지사", "B");
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped stand-in" : "refusal");
    auto w = openBranch();
    // The empty second row would vanish if the grid were filled again, so finding it afterwards
    // shows that the grid was left alone.
    setRows(*w, {{"12000", "300", "2", true, false}, {"", "", "", false, false}});
    const QStringList edited = amountCells(*w);
    if (stopped)
      server_.stop();
    else
      server_.script("COMPANY_AMOUNTS_EDIT_REQUEST", Answer::fail("4001", "저장할 수 없습니다."));
    w->btn_amountsSave->click();
    EXPECT_TRUE(TestWait::func_Until([&] { return w->cg_amounts->tag() == 0; }));
    EXPECT_TRUE(func_RequestPool()->waitForDone(5000));
    EXPECT_EQ(amountCells(*w), edited);
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("기본 배달 요금")));
    if (!stopped) { EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("저장할 수 없습니다."))); }
    EXPECT_FALSE(last(w->errAlert).contains(QStringLiteral("정상")));
    EXPECT_FALSE(w->tm_progress->isActive());
    EXPECT_TRUE(w->isVisible());
  }
}

TEST_F(CompanySettingTest, TheFeePageOfTheBranch) {
  login("B", 200, "강남지사", "B");
  auto w = openBranch();
  w->pgr_companySetting->setCurrentIndex(1);
  EXPECT_EQ(amountCells(*w), (QStringList{"30,000|0|0|F", "80,000|700|150|P"}));
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  // Without a folder the test still checks the demo's fees and only leaves out the picture.
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*w, folder + QStringLiteral("/company_setting_fees.png"));
  }
}
