// The group window against the demo agency, logged in as the manager of
// branch 200 (three shop delay groups, one rider delay group, one order area
// group): the lists shown at show, what each page's save sends, the refusal
// of a company it cannot serve, the opening again, the server's refusal and a
// stopped server. With TARSEL_DIALOG_SHOT set (a folder) each page is saved
// there as a picture.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "ui/company/GroupListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnGrid.h"
#include "AlertTestSupport.h"
#include "GridTestSupport.h"

using standin::Answer;
using standin::Body;

namespace {

// Drives the group window through its own widgets and checks both ends: what the server received
// and what the grids and alerts show afterwards. A test opens the window with open(), edits a
// page's grid with appendRow, tick or setCells, clicks save and waits for idle before it compares
// anything, because requests and answers run asynchronously. The demo agency answers the requests
// unless a test scripts its own answer for a service code. Request counts are compared with a
// count taken just before the step under test, since the server's record also holds earlier
// traffic.
constexpr const char* shopCode = "SHOP_GROUPS_EDIT_REQUEST";
constexpr const char* staffCode = "STAFF_GROUPS_EDIT_REQUEST";
constexpr const char* orderCode = "ORDER_GROUPS_EDIT_REQUEST";

using AlertTest::last;

class GroupListTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    // A failed fatal assertion in SetUp makes the test framework skip the test body, so no test
    // runs without a login.
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
    // Set after the login, so that these company values stand whatever the login stored.
    loginStaff.edit([](TStaffDetailDto& s) {
      s.company.no = 200;
      s.company.name = QStringLiteral("강남지사");
      s.company.kindCode = QStringLiteral("B");
    });
  }

  // The window for a company, shown on a page; its lists are in when this returns.
  std::unique_ptr<TGroupListF> open(int page, const char* no = "200", const char* kind = "B") {
    // The tag and the company fields go in before show(), because showing the window is what picks
    // the page, checks the company and starts the fetches.
    auto w = std::make_unique<TGroupListF>();
    w->setTag(page);
    w->edt_companyNo->setText(QString::fromLatin1(no));
    w->edt_companyName->setText(QStringLiteral("강남지사"));
    w->edt_companyKindCode->setText(QString::fromLatin1(kind));
    w->show();
    // EXPECT and not ASSERT: a fatal assertion can't be used in a function that returns a value.
    EXPECT_TRUE(TestWait::func_Idle());  // the lists are in
    return w;
  }

  // The column of a page's data rows, top to bottom.
  static QStringList column(const TGroupListF& w, int page, int col) {
    const ColumnGrid& g = *w.grid(page);
    QStringList out;
    // footerStart() is the first row past the data, so it is excluded. A negative column, which
    // marks one the page doesn't have, gives an empty string for each row, so the row count still
    // holds.
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << (col >= 0 ? g.cells(col, r) : QString());
    return out;
  }
  // A new row at the end, as Enter on the last cell makes it, with a name and a delay typed.
  static int appendRow(TGroupListF& w, int page, const QString& name, const QString& delay) {
    ColumnGrid& g = *w.grid(page);
    const auto& c = w.groupCols(page);
    // The last cell is the delay where the page has one, otherwise the name. Enter there adds the
    // row.
    g.setCurrentCell(c.delay >= 0 ? c.delay : c.name, g.footerStart() - 1);
    QTest::keyClick(&g, Qt::Key_Return);
    // Read again, since the new row has pushed the footer down: with three groups in rows 1 to 3,
    // footerStart() goes from 4 to 5 and the new row is 4.
    const int row = g.footerStart() - 1;
    // The texts are set directly, without the grid's editor, so a test can put in any text, such
    // as "1.2.3" as a delay.
    g.setCells(c.name, row, name);
    if (c.delay >= 0) g.setCells(c.delay, row, delay);
    return row;
  }
  // Ticks by a real click, which also brings the page to the front. A row already ticked stays
  // ticked.
  static void tick(TGroupListF& w, int page, int row) {
    GridTest::tickBox(*w.grid(page), w.groupCols(page).checkbox, row, true);
  }
  std::size_t received() const { return server_.receivedAll().size(); }

  // Loaded anew for each test, as the framework builds a fresh fixture each time, so groups saved
  // by one test are not seen by the next.
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

TEST_F(GroupListTest, ShowingReadsTheThreeListsOfTheCompanyInOrderAndShowsTheDelays) {
  const std::size_t before = received();
  auto w = open(1);
  const auto all = server_.receivedAll();
  // Fatal, because the loop below indexes three requests past the earlier ones.
  ASSERT_EQ(all.size(), before + 3);
  const char* codes[] = {"SHOP_GROUPS_INFO_REQUEST", "STAFF_GROUPS_INFO_REQUEST", "ORDER_GROUPS_INFO_REQUEST"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(all[before + i].serviceCode, codes[i]);
    EXPECT_EQ(all[before + i].body().toJson(), R"({"companyNo":200})");
  }
  // The page comes from the tag that open() set. Page 1 holds the rider groups, whose delays are
  // in seconds, hence the suffix below.
  EXPECT_EQ(w->pgr_groups->currentIndex(), 1);
  EXPECT_TRUE(w->pnl_saveAll->isVisible());
  EXPECT_EQ(w->edt_orderTime->suffix(), QStringLiteral("초"));
  using P = TGroupListF;
  EXPECT_EQ(column(*w, P::pgShop, w->groupCols(P::pgShop).name), (QStringList{"논현권", "신사권", "압구정권"}));
  // Shop delays travel in seconds and are shown in minutes: 90 becomes "1.5", 600 "10" and 150
  // "2.5". The rider delay further down stays in seconds.
  EXPECT_EQ(column(*w, P::pgShop, w->groupCols(P::pgShop).delay), (QStringList{"1.5", "10", "2.5"}));
  EXPECT_EQ(column(*w, P::pgShop, w->groupCols(P::pgShop).no), (QStringList{"4", "5", "6"}));
  EXPECT_EQ(column(*w, P::pgStaff, w->groupCols(P::pgStaff).name), QStringList{"야간"});
  EXPECT_EQ(column(*w, P::pgStaff, w->groupCols(P::pgStaff).delay), QStringList{"10"});
  EXPECT_EQ(column(*w, P::pgOrder, w->groupCols(P::pgOrder).name), QStringList{"강남권"});
  for (int page = 0; page < 3; ++page) {
    const ColumnGrid& g = *w->grid(page);
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) {
      EXPECT_TRUE(g.hasCheckBox(w->groupCols(page).checkbox, r)) << page;
      EXPECT_FALSE(g.checkBoxState(w->groupCols(page).checkbox, r)) << page;
    }
  }
  // The page change sets the suffix and hides the apply-to-all panel on the order page.
  w->pgr_groups->setCurrentIndex(0);
  EXPECT_EQ(w->edt_orderTime->suffix(), QStringLiteral("분"));
  w->pgr_groups->setCurrentIndex(2);
  EXPECT_FALSE(w->pnl_saveAll->isVisible());
  // No request came in that the server had no answer for.
  EXPECT_TRUE(server_.unscripted().empty());
}

TEST_F(GroupListTest, EachPageSendsItsListWhole) {
  using P = TGroupListF;
  // Each case edits a freshly opened window and gives the exact JSON its save must send. The
  // comparison is by text, so the order of the fields and groups counts too.
  const struct {
    const char* what;
    int page;
    std::function<void(TGroupListF&)> edit;
    const char* code;
    const char* sent;
  } cases[] = {
      {"unchanged shop groups go back as loaded, the fractional minutes too", P::pgShop, [](TGroupListF&) {}, shopCode,
       R"({"companyNo":200,"groups":[{"no":4,"name":"논현권","orderDelaySeconds":90,"color":"#22AA44"},)"
       R"({"no":5,"name":"신사권","orderDelaySeconds":600,"color":"#AA22CC"},)"
       R"({"no":6,"name":"압구정권","orderDelaySeconds":150,"color":"#CC8822"}]})"},
      {"typed minutes times 60; a ticked stored row left out; a new row named, a blank one not sent", P::pgShop,
       [](TGroupListF& w) {
         // Row 2 is the second shop group: 5 minutes go out as 300 seconds.
         w.grid(P::pgShop)->setCells(w.groupCols(P::pgShop).delay, 2, QStringLiteral("5"));
         // A tick marks the row for deletion. Group 4 is simply missing from the list sent, and
         // the other rows keep their places in the grid.
         tick(w, P::pgShop, 1);
         // The name is sent trimmed, with number 0 for a group not stored yet and an empty colour.
         // The next row's name trims to nothing, so that row is dropped despite its delay.
         appendRow(w, P::pgShop, QStringLiteral("  새그룹 "), QStringLiteral("3"));
         appendRow(w, P::pgShop, QStringLiteral("   "), QStringLiteral("7"));
       },
       shopCode,
       R"({"companyNo":200,"groups":[{"no":5,"name":"신사권","orderDelaySeconds":300,"color":"#AA22CC"},)"
       R"({"no":6,"name":"압구정권","orderDelaySeconds":150,"color":"#CC8822"},)"
       R"({"no":0,"name":"새그룹","orderDelaySeconds":180,"color":""}]})"},
      {"apply to all: 3 minutes for every shop group sent", P::pgShop,
       [](TGroupListF& w) {
         w.cb_saveAll->setChecked(true);
         // On the shop page the 3 counts as minutes and is sent as 180 seconds for groups 4 and 5.
         // Group 6 is ticked, so it is left out here as well.
         w.edt_orderTime->setValue(3);
         tick(w, P::pgShop, 3);
       },
       shopCode,
       R"({"companyNo":200,"groups":[{"no":4,"name":"논현권","orderDelaySeconds":180,"color":"#22AA44"},)"
       R"({"no":5,"name":"신사권","orderDelaySeconds":180,"color":"#AA22CC"}]})"},
      {"unchanged rider groups go back as loaded; typed seconds as typed", P::pgStaff,
       [](TGroupListF& w) { appendRow(w, P::pgStaff, QStringLiteral("주간"), QStringLiteral("45")); }, staffCode,
       R"({"companyNo":200,"groups":[{"no":3,"name":"야간","exposeDelaySeconds":10,"color":"#22AA44"},)"
       R"({"no":0,"name":"주간","exposeDelaySeconds":45,"color":""}]})"},
      {"apply to all: 3 seconds for every rider group sent", P::pgStaff,
       [](TGroupListF& w) {
         w.cb_saveAll->setChecked(true);
         // On the rider page the same 3 is sent as 3 seconds. It replaces the stored 10 and the 45
         // typed into the new row.
         w.edt_orderTime->setValue(3);
         appendRow(w, P::pgStaff, QStringLiteral("주간"), QStringLiteral("45"));
       },
       staffCode,
       R"({"companyNo":200,"groups":[{"no":3,"name":"야간","exposeDelaySeconds":3,"color":"#22AA44"},)"
       R"({"no":0,"name":"주간","exposeDelaySeconds":3,"color":""}]})"},
      {"the order page sends number and name only and ignores the apply-to-all panel", P::pgOrder,
       [](TGroupListF& w) {
         // The panel is hidden on this page, but its widgets still hold values, so this shows that
         // the save doesn't read them here.
         w.cb_saveAll->setChecked(true);
         w.edt_orderTime->setValue(3);
         appendRow(w, P::pgOrder, QStringLiteral("신논현권"), QString());
       },
       orderCode, R"({"companyNo":200,"groups":[{"no":3,"name":"강남권"},{"no":0,"name":"신논현권"}]})"},
  };
  for (const auto& c : cases) {
    auto w = open(c.page);
    c.edit(*w);
    // The stored lists stay as they were for the next case.
    server_.script(c.code, Answer::ok(Body::object(R"({"groups":[]})")));
    // Counted per service code, so the fetches made by open() don't matter.
    const std::size_t before = server_.received(c.code).size();
    w->btn_save->click();
    ASSERT_TRUE(TestWait::func_Idle());
    const auto sent = server_.received(c.code);
    // Fatal, so that back() below is not called on an empty list.
    ASSERT_EQ(sent.size(), before + 1) << c.what;
    EXPECT_EQ(sent.back().body().toJson(), c.sent) << c.what;
    EXPECT_TRUE(w->errAlert->messages().isEmpty()) << c.what;
  }
  EXPECT_TRUE(server_.unscripted().empty());
}

TEST_F(GroupListTest, ASavedListIsShownAsTheServerStoredItAndAnEmptyAnswerEmptiesTheGrid) {
  using P = TGroupListF;
  auto w = open(P::pgShop);
  appendRow(*w, P::pgShop, QStringLiteral("청담권"), QStringLiteral("0.5"));
  // No answer is scripted here, so the demo agency stores the list and the grid is filled from its
  // reply. The new delay of 0.5 minutes comes back as "0.5".
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  const auto& c = w->groupCols(P::pgShop);
  EXPECT_EQ(column(*w, P::pgShop, c.name), (QStringList{"논현권", "신사권", "압구정권", "청담권"}));
  EXPECT_EQ(column(*w, P::pgShop, c.delay), (QStringList{"1.5", "10", "2.5", "0.5"}));
  // The row was sent with number 0, so any other number shows that the grid took over the server's
  // row.
  EXPECT_NE(column(*w, P::pgShop, c.no).last(), "0") << "the stored group's number";

  // Every group deleted: one blank row with an unticked box, nothing of the old rows.
  for (int r = 1; r <= 4; ++r) tick(*w, P::pgShop, r);
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  // Deleting all groups still sends a request, with an empty list rather than none.
  EXPECT_EQ(server_.received(shopCode).back().body().toJson(), R"({"companyNo":200,"groups":[]})");
  EXPECT_EQ(column(*w, P::pgShop, c.name), QStringList{""});
  EXPECT_TRUE(w->grid(P::pgShop)->hasCheckBox(c.checkbox, 1));
  EXPECT_FALSE(w->grid(P::pgShop)->checkBoxState(c.checkbox, 1));
}

TEST_F(GroupListTest, ACompanyOfAnotherKindOrNoneGetsTheDialogAndNoTraffic) {
  const struct {
    const char* no;
    // The first two are refused for their kind, the next two for a number that is zero or empty.
    // The last has a served kind in lower case and must open as usual.
    const char* kind;
  } cases[] = {{"300", "Q"}, {"100", "H"}, {"0", "B"}, {"", "A"}, {"200", "a"}};
  for (const auto& c : cases) {
    // Must exist before the window is shown, as the dialog comes up during open(). Each case has
    // its own, so its list starts empty.
    ScopedMessageDialog dialog;
    const std::size_t before = received();
    auto w = open(0, c.no, c.kind);
    const bool served = QString::fromLatin1(c.kind) == u"a";
    if (served) {
      EXPECT_TRUE(dialog.shown.isEmpty()) << "kind in any case";
      EXPECT_EQ(received(), before + 3);
      continue;
    }
    ASSERT_EQ(dialog.shown.size(), 1) << c.no << c.kind;
    EXPECT_EQ(dialog.shown[0].title, QStringLiteral("그룹설정"));
    EXPECT_EQ(dialog.shown[0].kind, 3);
    EXPECT_EQ(dialog.shown[0].instruction, QStringLiteral("업체를 선택하세요."));
    // The window closes itself after the dialog, possibly later than open() returns, so this waits
    // up to five seconds.
    EXPECT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }, 5000)) << c.no << c.kind;
    EXPECT_EQ(received(), before) << c.no << c.kind;
  }
}

TEST_F(GroupListTest, OpenedAgainItShowsThePageOfTheTagWithFreshLists) {
  using P = TGroupListF;
  auto w = open(P::pgShop);
  const auto& c = w->groupCols(P::pgStaff);
  // Scripted after the first opening, so that group 9 can come only from the second fetch.
  server_.script("STAFF_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":9,"name":"심야","exposeDelaySeconds":20,"color":""}]})")));
  // The tag is changed on the window while it is open; being told of the new opening makes it
  // switch page and fetch again.
  w->setTag(P::pgStaff);
  EXPECT_TRUE(func_TellOpenedAgain(w.get()));
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(w->pgr_groups->currentIndex(), P::pgStaff);
  EXPECT_EQ(column(*w, P::pgStaff, c.name), QStringList{"심야"});
  EXPECT_EQ(column(*w, P::pgStaff, c.delay), QStringList{"20"});
  // One fetch for each opening: the shop list is read again even though the rider page was asked
  // for.
  EXPECT_EQ(server_.received("SHOP_GROUPS_INFO_REQUEST").size(), 2u);
}

TEST_F(GroupListTest, ARefusedSaveKeepsTheEditedGridAndShowsTheServersText) {
  using P = TGroupListF;
  auto w = open(P::pgStaff);
  appendRow(*w, P::pgStaff, QStringLiteral("주간"), QStringLiteral("45"));
  server_.script(staffCode, Answer::fail("0003", "필수 정보가 입력되지 않았습니다."));
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(last(w->errAlert), func_AlertHtml(QStringLiteral("직원그룹"), QStringLiteral("필수 정보가 입력되지 않았습니다.")));
  // The unsaved row is still there beside the stored one, so the user can correct it and save
  // again.
  EXPECT_EQ(column(*w, P::pgStaff, w->groupCols(P::pgStaff).name), (QStringList{"야간", "주간"}));
}

TEST_F(GroupListTest, ADelayThatIsNoNumberIsRefusedWithItsFieldsTextAndNothingIsSent) {
  using P = TGroupListF;
  // The same refusal on both pages with a delay, each with its own title and unit: minutes for
  // shops, seconds for riders.
  const struct {
    int page;
    const char* typed;
    const char* title;
    const char* text;
  } cases[] = {
      {P::pgShop, "-", "매장그룹", "지연 시간(분)을 숫자로 입력하세요."},
      {P::pgShop, "1.2.3", "매장그룹", "지연 시간(분)을 숫자로 입력하세요."},
      {P::pgStaff, "-", "직원그룹", "지연 시간(초)을 숫자로 입력하세요."},
      {P::pgStaff, "십", "직원그룹", "지연 시간(초)을 숫자로 입력하세요."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto w = open(c.page);
    // The row needs a name: a row with a blank name is not sent, which would hide the bad delay.
    appendRow(*w, c.page, QStringLiteral("주간"), QString::fromUtf8(c.typed));
    const std::size_t before = received();
    w->btn_save->click();
    ASSERT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(last(w->errAlert), func_AlertHtml(QString::fromUtf8(c.title), QString::fromUtf8(c.text)));
    EXPECT_EQ(received(), before);
    // The refused text stays in its cell for the user to correct.
    EXPECT_EQ(column(*w, c.page, w->groupCols(c.page).delay).last(), QString::fromUtf8(c.typed));
  }
}

TEST_F(GroupListTest, AStoppedServerLeavesTheGridsAsShownAndTheSaveSaysSo) {
  using P = TGroupListF;
  auto w = open(P::pgOrder);
  // Taken while the server still runs, to compare with after the failed fetches and again after
  // the failed save.
  const QStringList shops = column(*w, P::pgShop, w->groupCols(P::pgShop).name);
  server_.stop();
  // The window was opened on the order page; the tag moves it to the shop page, whose list the
  // save below then sends.
  w->setTag(P::pgShop);
  func_TellOpenedAgain(w.get());  // the fetches fail: the grids keep their rows, no message
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(column(*w, P::pgShop, w->groupCols(P::pgShop).name), shops);
  EXPECT_TRUE(w->errAlert->messages().isEmpty());
  w->grid(P::pgShop)->setCells(w->groupCols(P::pgShop).delay, 1, QStringLiteral("4"));
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  // Unlike the failed fetches, a failed save is reported, under the page's title. The exact
  // wording is left open, but it must not contain the word for success.
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("매장그룹")));
  EXPECT_FALSE(last(w->errAlert).contains(QStringLiteral("정상")));
  EXPECT_EQ(column(*w, P::pgShop, w->groupCols(P::pgShop).name), shops);
  // The typed 4 replaced the loaded 1.5 and survives the failed save.
  EXPECT_EQ(w->grid(P::pgShop)->cells(w->groupCols(P::pgShop).delay, 1), QStringLiteral("4"));
}

// The DISABLED_ prefix keeps this out of normal runs; it has to be asked for with the framework's
// option for disabled tests.
TEST_F(GroupListTest, DISABLED_ShotOfEachList) {
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_DIALOG_SHOT names no folder";
  auto w = open(0);
  for (int page = 0; page < 3; ++page) {
    // One window serves all three pictures, group_list_0.png to group_list_2.png, so the page is
    // switched before each is taken.
    w->pgr_groups->setCurrentIndex(page);
    EXPECT_TRUE(TestShot::proc_Save(*w, folder + QStringLiteral("/group_list_%1.png").arg(page)));
  }
}

}  // namespace
