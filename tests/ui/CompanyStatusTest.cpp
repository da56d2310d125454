// The operation status window against the demo agency, logged in as the
// manager of branch 200 (강남지사), whose share list holds its mutual partner
// 400, 910 of another quarter that does not list it back, and 920, stopped:
// the settings and the share grid whichever load comes first, the save body,
// the cache prune of a branch login, the close question after picker
// additions only, and the refusals that alert and keep or close the window.
// With TARSEL_DIALOG_SHOT set (a folder) the window is saved there as a
// picture.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "localdb/DataSchemaService.h"
#include "net/Session.h"
#include "services/CompanySettingService.h"
#include "services/PartnerService.h"
#include "support/MainThreadSendCheck.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyStatusFrm.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "AlertTestSupport.h"
#include "GridTestSupport.h"

using standin::Answer;
using standin::Body;
using standin::JsonValue;

namespace {

using AlertTest::last;

// An opener with its own error alert, which outlives the window.
class Opener : public QWidget {
 public:
  // The alert is created with this widget as its first argument, so it lives with the opener. That
  // lets the refused load test read the message after the window itself has closed.
  Opener() {
    errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
    resize(1366, 768);
  }
  AlertWindow* errAlert = nullptr;
};

// Each test gets a fresh fixture object, so what one test saves at the demo agency doesn't reach
// the next. A typical test opens the window, waits for the button panel, acts on the widgets, then
// reads the grids, the bodies the server received and the local tables.
class CompanyStatusTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The demo agency has to answer on the server before the login. A failed login is fatal here,
  // and the test body is then not run. The staff is replaced after the login, so the hand-built
  // branch manager is what the window finds.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
    TStaffDetailDto staff;
    staff.no = 12;
    staff.company.no = 200;
    staff.company.name = QStringLiteral("강남지사");
    staff.company.kindCode = QStringLiteral("B");
    staff.company.quarter.no = 100;
    loginStaff.replace(staff);
    TPartnerListResponse partners;
    {
      // The allowance ends with this inner block, so it covers the partner request and not the
      // sends of the window under test.
      const TMainThreadSendAllowed allowed;  // the start-up load's partners, as the session has them
      PartnerService::proc_GetRestPartnerList(TPartnerListRequest(), partners);
    }
    // The partners go into the local database before a window opens. The channel grid is later
    // expected to hold both of them, including the one company 200 has not ticked.
    PartnerService::proc_SaveDbPartnerList(partners.body.partners);
    // The company's own row, as the start-up load leaves it.
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no) "
                                     "values (200, '강남지사', 'B', 'Y', 100, 0)"),
                      {}));
    // The window types are registered here because TheRibbonsEntryOpensTheWindow creates its form
    // through WindowFactory. The other tests construct the form directly.
    CompanyWindows::proc_RegisterWindows();
  }
  // The modal runner is global, so it is reset after each test, even one that stopped at an
  // ASSERT. Otherwise the lambda of the ribbon test would stay in force for the tests that follow.
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    StandInCacheFixture::TearDown();
  }

  // The number and name are filled in before show(), because showing the window starts its loads.
  // A number of 0 leaves the field empty, which is the case without a company. Declare an owner
  // before the returned pointer, so that the window is destroyed first and not a second time by
  // its parent.
  std::unique_ptr<TCompanyStatusF> open(QWidget* owner = nullptr, qint32 no = 200) {
    auto w = std::make_unique<TCompanyStatusF>(owner);
    w->edt_companyNo->setText(no ? QString::number(no) : QString());
    w->edt_companyName->setText(QStringLiteral("강남지사 "));
    w->show();
    return w;
  }
  // The button panel is the sign that the share list has arrived; the settings alone do not reveal
  // it, as ARefusedShareListLeavesNoSaveButton checks. A test that reads the settings or the
  // channel ticks waits for those as well. A timeout is recorded as a failure but does not stop
  // the calling test.
  static void waitForShares(TCompanyStatusF& w) {
    EXPECT_TRUE(TestWait::func_Until([&] { return w.pnl_button->isVisible(); }));
  }
  // The share grid's rows: "number|name|viewQuarterYn|viewShareYn|before|outside|ticked".
  static QStringList shareRows(const TCompanyStatusF& w) {
    const ColumnGrid& g = *w.cg_shareCompanies;
    const auto& c = w.shareCompanySettingCols();
    QStringList out;
    // Header and footer rows are left out, but a blank data row is not. A grid with no companies
    // therefore gives one line of bare separators and not an empty list.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
      out << QStringList{g.cells(c.companyNo, r), g.cells(c.name, r), g.cells(c.viewQuarterYn, r),
                         g.cells(c.viewShareYn, r), g.cells(c.exposeBeforeSeconds, r),
                         g.cells(c.exposeOutsideBeforeSeconds, r), g.checkBoxState(c.checkbox, r) ? "v" : ""}
                 .join(u'|');
    return out;
  }
  // Column 0 is the tick box and column 1 the partner code. An unticked partner reads "DEMO_APP"
  // and a ticked one "TARSEL|v".
  static QStringList partnerRows(const TCompanyStatusF& w) {
    const ColumnGrid& g = *w.cg_sharePartnerCodes;
    QStringList out;
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
      out << g.cells(1, r) + (g.checkBoxState(0, r) ? QStringLiteral("|v") : QString());
    return out;
  }
  // A click of the manager on the share grid's box of company `no`.
  static void clickShare(TCompanyStatusF& w, qint32 no) {
    ColumnGrid& g = *w.cg_shareCompanies;
    const auto& c = w.shareCompanySettingCols();
    const int row = g.findRow(c.companyNo, QString::number(no));
    // A fatal assertion in a helper returns from the helper only, so the caller goes on without
    // the click having happened.
    ASSERT_GT(row, 0) << no;
    // findRow counts the header rows and the model does not, so they are subtracted. With one
    // header row, grid row 2 is model row 1.
    const QModelIndex index = g.model()->index(row - g.headerRows(), c.checkbox);
    // The click goes to the viewport like a real one, and it toggles the box. Two clicks on the
    // same row bring the tick back.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
  }
  // The demo's answers of the two loads, as the demo agency gives them.
  const JsonValue& demoCompany(long long no) {
    for (const JsonValue& c : demo_.companies())
      if (c["no"].asInt() == no) return c;
    // An unknown number gives an empty value. It is static because the method returns a reference,
    // which must stay valid after the call.
    static const JsonValue none;
    return none;
  }
  // Builds the share list answer from the demo data: for each number in the share list of company
  // 200, that company's setting with its kind, status and name added. The stopped 920 is in it
  // too, so the two rows of demoShares come out only if the window drops it.
  Body sharesBody() {
    JsonValue body = JsonValue::object();
    JsonValue& list = body.add("settings", JsonValue::array());
    for (const JsonValue& no : demoCompany(200)["setting"]["shareCompanyNos"].items()) {
      const JsonValue& c = demoCompany(no.asInt());
      JsonValue item = c["setting"];
      for (const char* key : {"kindCode", "statusCode", "name"}) item.add(key, c[key]);
      list.push(std::move(item));
    }
    return Body::of(body);
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

// The rows expected after an undisturbed load. 400 lists company 200 back and has both Y/N cells
// blank, 910 does not and has "N" in both, and 920 is missing because it is stopped.
const QStringList demoShares = {"400|선릉지사|||0|30|v", "910|한빛 서초지사|N|N|10|60|v"};

}  // namespace

TEST_F(CompanyStatusTest, ShowsTheSettingsAndTheShareCompanies) {
  auto w = open();
  waitForShares(*w);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("운영설정"));
  EXPECT_EQ(w->tag(), 8015);
  EXPECT_EQ(sentBody("COMPANY_SETTING_INFO_REQUEST"), R"({"companyNo":200})");
  EXPECT_EQ(sentBody("COMPANY_SETTING_SHARES_INFO_REQUEST"), R"({"companyNo":200})");
  // The two loads are answered independently, so the button panel can show before the settings are
  // in. The quarter number is waited for before the fields and switches are compared.
  ASSERT_TRUE(TestWait::func_Until([&] { return w->edt_quarterNo->text() == QLatin1String("100"); }));
  EXPECT_EQ(w->edt_branchNo->text(), QStringLiteral("0"));
  EXPECT_EQ(shareRows(*w), demoShares);
  EXPECT_EQ(partnerRows(*w), (QStringList{"DEMO_APP", "TARSEL|v"}));  // by name: 데모 주문앱, 타르셀
  const QList<std::pair<QCheckBox*, bool>> switches = {
      {w->cb_deliverAssignYn, true}, {w->cb_exposeShareYn, true},  {w->cb_rainYn, true},
      {w->cb_snowYn, false},          {w->cb_holidayYn, false},     {w->cb_rejectRainYn, true},
      {w->cb_rejectSnowYn, false},    {w->cb_exposeOrderGroupBlockYn, true}};
  for (const auto& [box, on] : switches) EXPECT_EQ(box->isChecked(), on) << box->objectName().toStdString();
  EXPECT_EQ(w->edt_exposeOrderGroupDelaySeconds->text(), QStringLiteral("20"));
  EXPECT_EQ(w->edt_deliverNotice->toPlainText(), QStringLiteral("우천 시 천천히 운행해 주세요.\n헬멧 착용 필수."));
  EXPECT_EQ(w->edt_shopNotice->toPlainText(), QStringLiteral("픽업 전 포장 확인 부탁드립니다.\n문의: 지사 사무실"));
  EXPECT_FALSE(w->pnl_company->isVisible());  // a branch login
  // Filling the widgets from the answers must not count as a change, or the window would ask about
  // unsaved data on each close.
  EXPECT_FALSE(w->unsaved());
  EXPECT_FALSE(w->lb_toast->isVisible());
  // The one-way partner's cell is painted red, the mutual one's white.
  const auto& c = w->shareCompanySettingCols();
  ColumnGrid& g = *w->cg_shareCompanies;
  // Without a current cell no selection colour can cover the red or white that is sampled below.
  g.clearCurrent();
  const QImage shown = g.viewport()->grab().toImage();
  const auto background = [&](qint32 no) {
    const int row = g.findRow(c.companyNo, QString::number(no));
    const QRect cell = g.visualRect(g.model()->index(row - g.headerRows(), c.viewShareYn));
    // The sample is taken three pixels inside the corner, clear of the grid line and of text in
    // the middle of the cell.
    return shown.pixelColor(cell.topLeft() + QPoint(3, 3));
  };
  EXPECT_EQ(background(910), QColor(Qt::red));
  EXPECT_EQ(background(400), QColor(Qt::white));

  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*w, folder + QStringLiteral("/company_status.png"));
  }
}

TEST_F(CompanyStatusTest, TheShareGridIsTheSameWhicheverLoadArrivesFirst) {
  const Body setting = Body::of(demoCompany(200)["setting"]);
  // Pass 0 delays the settings by 400 ms and pass 1 the share list, so each order of arrival is
  // forced once. Both must give the same rows and ticks.
  for (int settingFirst = 0; settingFirst < 2; ++settingFirst) {
    SCOPED_TRACE(settingFirst ? "settings first" : "shares first");
    const std::chrono::milliseconds late(400);
    server_.script("COMPANY_SETTING_INFO_REQUEST",
                   Answer::ok(setting).withDelay(settingFirst ? std::chrono::milliseconds(0) : late));
    server_.script("COMPANY_SETTING_SHARES_INFO_REQUEST",
                   Answer::ok(sharesBody()).withDelay(settingFirst ? late : std::chrono::milliseconds(0)));
    auto w = open();
    waitForShares(*w);
    EXPECT_EQ(shareRows(*w), demoShares);
  }
}

TEST_F(CompanyStatusTest, TheSaveSendsTheScreenAndShowsAndCachesTheAnswer) {
  auto w = open();
  waitForShares(*w);
  ASSERT_EQ(shareRows(*w).size(), 2);
  clickShare(*w, 910);  // a hand untick
  // A hand click on a tick box does not mark the window as unsaved; only proc_AddShareCompanies
  // does. OnlyPickerAdditionsAskBeforeClosing relies on the same rule.
  EXPECT_FALSE(w->unsaved());
  w->cb_deliverAssignYn->setChecked(false);
  w->cb_rainYn->setChecked(false);
  w->edt_exposeOrderGroupDelaySeconds->setText(QStringLiteral("45"));
  // Outer spaces and both kinds of line break are mixed on purpose. The save must trim the ends
  // and bring the breaks to one form.
  w->edt_deliverNotice->setPlainText(QStringLiteral("  첫 줄\n둘째 줄\r\n셋째 줄  "));
  w->edt_shopNotice->setPlainText(QStringLiteral("매장\n공지"));
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->Alert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("[운영설정]")));
  EXPECT_TRUE(last(w->Alert).contains(QStringLiteral("설정 완료되었습니다.")));
  const auto body = server_.received("COMPANY_STATUS_EDIT_REQUEST").at(0).body();
  EXPECT_EQ(body["companyNo"].asInt(), 200);
  // toJson is compared so that the type counts too: the switches go out as JSON booleans and the
  // delay as a number, not as text.
  EXPECT_EQ(body["deliverAssignYn"].toJson(), "false");
  EXPECT_EQ(body["snowYn"].toJson(), "false");
  EXPECT_EQ(body["rainYn"].toJson(), "false");
  EXPECT_EQ(body["rejectRainYn"].toJson(), "true");
  EXPECT_EQ(body["exposeOrderGroupDelaySeconds"].toJson(), "45");
  // The array is built from the ticked rows. 910 was unticked and 920 has no row, so 400 is left.
  EXPECT_EQ(body["shareCompanyNos"].toJson(), "[400]");
  EXPECT_EQ(body["exposeSharePartnerCodes"].toJson(), R"(["TARSEL"])");
  // On the wire a line break is the two characters backslash and n. The same text has real line
  // feeds on the screen and carriage returns in the local cache, as the checks below show.
  EXPECT_EQ(body["deliverNotice"].asString(), "첫 줄\\n둘째 줄\\n셋째 줄");
  EXPECT_EQ(body["shopNotice"].asString(), "매장\\n공지");
  // The answer shown again, each line on its own; the share list reloaded.
  EXPECT_EQ(w->edt_deliverNotice->toPlainText(), QStringLiteral("첫 줄\n둘째 줄\n셋째 줄"));
  EXPECT_EQ(w->edt_exposeOrderGroupDelaySeconds->text(), QStringLiteral("45"));
  // The first request came from opening the window, the second from the save. Its arrival at the
  // server does not mean the grid is filled yet, so the rows get a wait of their own.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.receivedCount("COMPANY_SETTING_SHARES_INFO_REQUEST") == 2; }));
  ASSERT_TRUE(TestWait::func_Until([&] { return shareRows(*w) == QStringList{"400|선릉지사|||0|30|v"}; }));
  TCompanySettingDto cached;
  CompanySettingService::proc_GetDbCompanySetting(200, cached);
  EXPECT_EQ(cached.shareCompanyNos, TArgOfInteger{400});
  EXPECT_EQ(cached.deliverNotice, QStringLiteral("첫 줄\r둘째 줄\r셋째 줄"));
  EXPECT_FALSE(cached.deliverAssignYn);
  EXPECT_FALSE(cached.rainYn);
  EXPECT_TRUE(cached.rejectRainYn);
}

TEST_F(CompanyStatusTest, TheChannelTicksFollowTheAnswerExactly) {
  auto w = open();
  waitForShares(*w);
  // The ticks depend on the settings answer, which may come after the share list. Ticking a box
  // before that could be overwritten by the load.
  ASSERT_TRUE(TestWait::func_Until([&] { return partnerRows(*w) == QStringList{"DEMO_APP", "TARSEL|v"}; }));
  GridTest::tickBox(*w->cg_sharePartnerCodes, 0, 1, true);  // DEMO_APP
  // The scripted answer names DEMO_APP alone although both codes are sent. TARSEL must lose its
  // tick, which shows that the grid follows the answer and not what the user had ticked.
  server_.script("COMPANY_STATUS_EDIT_REQUEST",
                 Answer::ok(Body::object(R"({"companyNo":200,"quarterNo":100,"exposeSharePartnerCodes":["DEMO_APP"]})")));
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->Alert->messages().isEmpty(); }));
  EXPECT_EQ(server_.received("COMPANY_STATUS_EDIT_REQUEST").at(0).body()["exposeSharePartnerCodes"].toJson(),
            R"(["DEMO_APP","TARSEL"])");
  EXPECT_EQ(partnerRows(*w), (QStringList{"DEMO_APP|v", "TARSEL"}));
}

TEST_F(CompanyStatusTest, ABranchLoginPrunesTheCompanyCacheAndStoresThePartners) {
  // Three more rows for the prune: 300 in the login's own quarter 100, 777 in quarter 555 under a
  // branch, and 778 in quarter 555 with branch 0.
  exec("insert into t_company (no, name, quarter_no, branch_no) values (300, '역삼지점', 100, 200)");
  exec("insert into t_company (no, name, quarter_no, branch_no) values (777, '남의지점', 555, 556)");
  exec("insert into t_company (no, name, quarter_no, branch_no) values (778, '남의지사', 555, 0)");
  auto w = open();
  waitForShares(*w);
  // 777 is gone, while 300 and 778 stay: a row of another quarter is removed when it has a branch
  // number. 400, 910 and 920 were added from the share list, the stopped one included.
  EXPECT_EQ(rows("select no, quarter_no from t_company order by no"),
            (QStringList{"200|100", "300|100", "400|100", "778|555", "910|900", "920|900"}));
}

TEST_F(CompanyStatusTest, OnlyPickerAdditionsAskBeforeClosing) {
  ScopedMessageDialog dialog;
  auto w = open();
  waitForShares(*w);
  clickShare(*w, 400);
  clickShare(*w, 400);
  w->btn_close->click();
  // The two clicks left the ticks as they were, and clicks do not count as unsaved in the first
  // place, so the window closes without a question.
  EXPECT_TRUE(dialog.shown.isEmpty());
  EXPECT_FALSE(w->isVisible());

  auto again = open();
  waitForShares(*again);
  // 400 is already listed and must not appear twice. 555 is appended with a tick and blank setting
  // cells, since the picker gives no more than a number and a name.
  again->proc_AddShareCompanies({{400, QStringLiteral("선릉지사")}, {555, QStringLiteral("새 지사")}});
  EXPECT_EQ(shareRows(*again), (QStringList{"400|선릉지사|||0|30|v", "910|한빛 서초지사|N|N|10|60|v", "555|새 지사|||||v"}));
  EXPECT_TRUE(again->unsaved());
  EXPECT_TRUE(again->lb_toast->isVisible());
  EXPECT_EQ(again->lb_toast->text(), QStringLiteral("변경된 정보가 있습니다."));
  // The answers are used in order: the first close is cancelled and leaves the window open, the
  // second is confirmed and closes it.
  dialog.answers = {ScriptedMessageDialog::kCancel, ScriptedMessageDialog::kOk};
  again->btn_close->click();
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].title, QStringLiteral("운영설정"));
  EXPECT_EQ(dialog.shown[0].kind, 4);
  EXPECT_EQ(dialog.shown[0].instruction, QStringLiteral("저장되지 않은 정보가 있습니다."));
  EXPECT_TRUE(again->isVisible());
  again->btn_close->click();
  EXPECT_FALSE(again->isVisible());
}

TEST_F(CompanyStatusTest, AnAdditionReusesTheEmptyLastRowAndSkipsListedNumbers) {
  server_.script("COMPANY_SETTING_SHARES_INFO_REQUEST", Answer::ok(Body::object(R"({"settings":[]})")));
  auto w = open();
  waitForShares(*w);
  // An empty list still has two rows, the header and one blank data row. The first addition must
  // fill that blank row and not go below it.
  EXPECT_EQ(w->cg_shareCompanies->rowCount(), 2);
  // The same number twice in one call gives one row, so the check for listed numbers must also see
  // rows added earlier in that call.
  w->proc_AddShareCompanies({{555, QStringLiteral("새 지사")}, {555, QStringLiteral("새 지사")}});
  EXPECT_EQ(shareRows(*w), QStringList{"555|새 지사|||||v"});
  w->proc_AddShareCompanies({});  // nothing new, still unsaved
  EXPECT_TRUE(w->unsaved());
}

TEST_F(CompanyStatusTest, ARefusedSettingsLoadAlertsInTheOpenerAndCloses) {
  // The opener is declared first so that it outlives the window. The message has to appear there
  // because the window goes away after a refused settings load.
  Opener opener;
  opener.show();
  server_.script("COMPANY_SETTING_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  auto w = open(&opener);
  ASSERT_TRUE(TestWait::func_Until([&] { return !opener.errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(opener.errAlert).contains(QStringLiteral("[업체정보]")));
  EXPECT_TRUE(last(opener.errAlert).contains(QStringLiteral("자료가 없습니다.")));
  EXPECT_TRUE(w->isVisible());  // for the pause
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
  EXPECT_TRUE(opener.errAlert->isVisible());
}

TEST_F(CompanyStatusTest, ARefusedShareListLeavesNoSaveButton) {
  server_.script("COMPANY_SETTING_SHARES_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  auto w = open();
  ASSERT_TRUE(TestWait::func_Until([&] { return w->edt_quarterNo->text() == QLatin1String("100"); }));
  // The panel's absence proves something only once the refused answer has been handled, so the
  // test waits until all work is idle before it looks.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_FALSE(w->pnl_button->isVisible());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CompanyStatusTest, ARefusedOrDeadSaveKeepsTheScreen) {
  auto w = open();
  waitForShares(*w);
  w->edt_shopNotice->setPlainText(QStringLiteral("바뀐\n공지"));
  server_.script("COMPANY_STATUS_EDIT_REQUEST", Answer::fail("0003", "필수 정보가 입력되지 않았습니다."));
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[운영설정]")));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("필수 정보가 입력되지 않았습니다.")));
  // The second save meets a stopped server, where the first got a refusal. Both must end in an
  // alert with the typed notice, the ticks and an enabled save button kept, so that the user can
  // try again.
  server_.stop();
  // The old message has to go first, or the next wait would end at once on the alert of the
  // refused save.
  w->errAlert->clearMessages();
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[운영설정]")));
  EXPECT_EQ(w->edt_shopNotice->toPlainText(), QStringLiteral("바뀐\n공지"));
  EXPECT_EQ(shareRows(*w), demoShares);
  EXPECT_TRUE(w->btn_save->isEnabled());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CompanyStatusTest, NoCompanyClosesWithoutARequestAndRefusesTheSave) {
  auto w = open(nullptr, 0);
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
  EXPECT_EQ(server_.receivedCount("COMPANY_SETTING_INFO_REQUEST"), 0u);
  // click() runs the handler even though the window is hidden by now. The refusal comes within the
  // call, so no wait is needed before the alert is read.
  w->btn_save->click();
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("업체정보가 없습니다.")));
  EXPECT_EQ(server_.receivedCount("COMPANY_STATUS_EDIT_REQUEST"), 0u);
}

TEST_F(CompanyStatusTest, TheRibbonsEntryOpensTheWindow) {
  // The runner stands in for the blocking modal loop: it shows the dialog, waits for the loads and
  // returns a result. Without it the test would hang until someone closed the window.
  proc_SetModalRunner([](QDialog* dialog) {
    dialog->show();
    EXPECT_TRUE(TestWait::func_Until([&] { return dialog->findChild<QWidget*>(QStringLiteral("pnl_button"))->isVisible(); }));
    return int(QDialog::Rejected);
  });
  // The call returns true although the runner answers Rejected, so true does not mean that the
  // dialog was accepted. The setup function must put in the company number before the dialog is
  // shown, as the loads start from it. It finds the field by object name, so renaming the widget
  // breaks this.
  EXPECT_TRUE(WindowFactory::func_ShowModalForm<TCompanyStatusF>(nullptr, 0, [](QWidget* form) {
    form->findChild<QLineEdit*>(QStringLiteral("edt_companyNo"))->setText(QStringLiteral("200"));
  }));
}
