// The company hierarchy window and the docked company list against the demo
// agency, logged in as the manager of quarter 100 (100 > 200 > 300 and
// 100 > 400): the request per login kind and filter, the tree or the flat
// list, a refusal and a stopped server that keep the rows, the company
// selection that the docked windows follow, the commands with their checks
// and the windows they open (fake factory entries), and the layout menu.
// DISABLED_Shot… saves both windows into the folder TARSEL_DIALOG_SHOT names.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <thread>

#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/PushTargets.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "ui/common/ports/CompanySelectionPort.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/PlaceholderForm.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyListFrm.h"
#include "ui/company/CompanyWindows.h"
#include "ui/company/MainCompanyListFrm.h"
#include "ui/maps/MapWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "AlertTestSupport.h"

namespace {

// The calls the docked windows receive, in order, across the fakes.
QStringList& calls() {
  // A function-local static is one list for the whole process, so entries from different fakes
  // keep their relative order but also outlive a test. SetUp clears it for that reason.
  static QStringList list;
  return list;
}

// A docked window that follows the selection: the rider list or the board.
template <class Push>
class FakeFollower : public QWidget, public Push, public IViewOptionsInit {
 public:
  // The fake registers itself under the form kind of the real window, so code that looks for that
  // window by kind reaches the fake instead. The prefix tells the two followers apart in the
  // shared call list.
  FakeFollower(const TFormKind& kind, const char* prefix) : m_prefix(QString::fromLatin1(prefix)) {
    m_registration = std::make_unique<TFormRegistration>(this, kind);
  }
  void proc_Init() override { calls() << m_prefix + QStringLiteral(".proc_Init"); }
  // Both subclasses route their differently named push method here, so each logs the same form,
  // for example "riders.search(0)" and "board.search(0)".
  void search(int no) { calls() << m_prefix + QStringLiteral(".search(%1)").arg(no); }

 private:
  QString m_prefix;
  std::unique_ptr<TFormRegistration> m_registration;
};
class FakeRiders : public FakeFollower<IStaffListPush> {
 public:
  FakeRiders() : FakeFollower(func_FormKind<TMainStaffListF>(), "riders") {}
  void proc_GetDbStaffSearch(int no) override { search(no); }
};
class FakeBoard : public FakeFollower<IOrderListPush> {
 public:
  FakeBoard() : FakeFollower(func_FormKind<TMainOrderListF>(), "board") {}
  void proc_GetDbOrderSearch(int no) override { search(no); }
};
// Unlike the followers it takes no proc_Init, so a selection change leaves a single entry for it.
class FakeDocked : public QWidget, public ICompanySelectionList {
 public:
  void proc_CompanySearch(int no) override { calls() << QStringLiteral("companies.proc_CompanySearch(%1)").arg(no); }

 private:
  // As a member, the registration lives exactly as long as the widget. A test that creates no
  // FakeDocked therefore runs without a docked company list.
  TFormRegistration m_registration{this, func_FormKind<TMainCompanyListF>()};
};

using AlertTest::last;

// A window shown modally by a command: its class, Tag, on-top flag and fields.
struct TShown {
  QString form;  // objectName
  int tag = 0;
  bool onTop = false;
  QMap<QString, QString> fields;  // edits: text, and "name.hint" for a hint
};

// This is the union of the field names of several windows, and a window has only some of them. A
// name missing here is not recorded and later reads as an empty string, so a new expected field
// must be added to this list too.
const QStringList fakeFields = {"edt_parentName",  "edt_parentCompanyNo",   "edt_no",
                                "edt_kindCode",    "edt_companyNo",         "edt_companyName",
                                "edt_companyKindCode", "edt_parentCompanyName", "edt_parentKindCode",
                                "edt_depositMoveOutKindCode", "edt_depositMoveOutUserNo",
                                "edt_depositMoveInKindCode",  "edt_depositMoveInUserNo",
                                "lb_toCompanyName", "lb_toCompanyTelNo", "lb_toCompanyNo"};

// Six rows chosen for their ancestors: 300 sits under branch 200, 340 has its chain filled down to
// child4 330 and so is at the last level, and 500 is of kind Q with no parent at all. The command
// cases depend on these differences, and the busy bar test on the row count.
const char* const quarterList = R"({"total":6,"pages":1,"list":[
  {"no":100,"name":"타르셀 운영본사","kindCode":"Q","statusCode":"Y"},
  {"no":200,"name":"강남지사","kindCode":"B","statusCode":"Y","telNo":"0221110200","quarter":{"no":100,"name":"타르셀 운영본사"}},
  {"no":300,"name":"역삼지점","kindCode":"A","statusCode":"Y","telNo":"0255550300","quarter":{"no":100,"name":"타르셀 운영본사"},
   "branch":{"no":200,"name":"강남지사"}},
  {"no":340,"name":"역삼4단계","kindCode":"A","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"},
   "branch":{"no":200,"name":"강남지사"},"child1":{"no":300,"name":"역삼지점"},"child2":{"no":310,"name":"역삼1"},
   "child3":{"no":320,"name":"역삼2"},"child4":{"no":330,"name":"역삼3"}},
  {"no":400,"name":"선릉지사","kindCode":"B","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"}},
  {"no":500,"name":"다른본사","kindCode":"Q","statusCode":"Y"}]})";

// The fixture joins a scripted server, a local settings database and a replaceable login. Tests
// act through the real list window and then compare what the server received, what the database
// holds and what the modal runner recorded.
class CompanyListTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_SetDbCompanyList();
    DataSchemaService::proc_SetDbCompanyList8010();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "Q"));
    // The demo login comes first. The staff record is then replaced, so the tests decide the
    // company, kind and roles that the window checks.
    logInAs(100, QStringLiteral("Q"), {QStringLiteral("M"), QStringLiteral("MC")});
    calls().clear();
    // The real entries go in first and the placeholders below then take over their kinds. Turned
    // round, the real windows would win and the commands would open them.
    CompanyWindows::proc_RegisterWindows();
    MapWindows::proc_RegisterWindows();  // the region copy window
    // Fake entries in place of the windows that would ask the server.
    proc_RegisterPlaceholder(func_FormKind<TCompanyParentChangeF>(), QStringLiteral("CompanyParentChangeF"), QString(),
                             {"edt_parentCompanyName", "edt_parentCompanyNo", "edt_parentKindCode", "edt_companyName",
                              "edt_companyNo", "edt_kindCode"});
    proc_RegisterPlaceholder(func_FormKind<TCompanySettingF>(), QStringLiteral("CompanySettingF"), QString(),
                             {"edt_companyNo", "edt_companyKindCode", "edt_companyName"});
    proc_RegisterPlaceholder(func_FormKind<TCompanyStatusF>(), QStringLiteral("CompanyStatusF"), QString(),
                             {"edt_companyNo", "edt_companyName"});
    proc_RegisterPlaceholder(func_FormKind<TCompanyCreateF>(), QStringLiteral("CompanyCreateF"), QString(),
                             {"edt_parentName", "edt_parentCompanyNo", "edt_no", "edt_kindCode"});
    // Stands in for running a dialog: it records the window as the command filled it and returns
    // at once, so no test blocks on a modal loop. The lambda holds this fixture, which is why
    // TearDown has to remove it.
    proc_SetModalRunner([this](QDialog* dialog) {
      TShown s;
      s.form = dialog->objectName();
      s.tag = func_FormTag(dialog);
      s.onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      // Each name is tried as an edit first and then as a label; a name the dialog has in neither
      // form leaves no entry.
      for (const QString& f : fakeFields)
        if (auto* e = dialog->findChild<QLineEdit*>(f)) {
          s.fields.insert(f, e->text());
          // The tooltip serves as the hint and is stored only when set. An edt_no with text and
          // tooltip "300" gives both "edt_no" and "edt_no.hint" with that value.
          if (!e->toolTip().isEmpty()) s.fields.insert(f + QStringLiteral(".hint"), e->toolTip());
        } else if (auto* l = dialog->findChild<QLabel*>(f)) {
          s.fields.insert(f, l->text());
        }
      shown_.append(s);
      // Runs after the snapshot and before the command resumes, so it plays the part of what the
      // user does inside the open window.
      if (onModal_) onModal_();
      return 0;
    });
  }
  void TearDown() override {
    // The runner goes first, since it points into this fixture and must not be called once the
    // fixture is gone.
    proc_SetModalRunner(nullptr);
    CompanyWindows::proc_RegisterWindows();  // the real entries again
    StandInCacheFixture::TearDown();
  }

  // Only company 100 gets the head office name; any other number is named 강남지사. Company 200 also
  // gets quarter 100 as its parent. Call this before a window is built, because the window takes
  // its rights and search scope from the login.
  static void logInAs(qint32 no, const QString& kind, const TArgOfString& roles, qint32 child4 = 0) {
    TStaffDetailDto staff;
    staff.no = 11;
    staff.roles = roles;
    staff.company.no = no;
    staff.company.name = no == 100 ? QStringLiteral("타르셀 운영본사") : QStringLiteral("강남지사");
    staff.company.kindCode = kind;
    if (no == 200) staff.company.quarter.no = 100;
    // A nonzero value puts the login at the deepest level. The command cases use it to have
    // creation and step changes refused in spite of the MC role.
    staff.company.child4.no = child4;
    loginStaff.replace(staff);
  }

  // Returns the window only after its first search has been answered, so callers can read the rows
  // at once. It cannot be used while the answer is held back or the server is stopped.
  std::unique_ptr<TCompanyListF> open() {
    auto w = std::make_unique<TCompanyListF>();
    // The unique_ptr owns the window. With delete-on-close left on, closing it would free it a
    // second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Showing the window sends the search, so the count has to be taken before it. Taken later, it
    // could already include the request, and the wait would run out.
    const std::size_t before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
    w->show();
    waitFetched(*w, before);
    return w;
  }
  // The caller reads the count before the action that triggers the fetch and passes it in here.
  void waitFetched(TCompanyListF& w, std::size_t before) {
    EXPECT_TRUE(TestWait::func_Until([&] {
      // All three conditions are needed: the bar is also hidden before a request starts, while a
      // raised count only says that the server received it, not that the answer has been shown.
      return server_.receivedCount("COMPANY_SEARCH_REQUEST") > before && !w.spb_progress->isVisible() &&
             !w.tm_progress->isActive();
    }));
    EXPECT_TRUE(TestWait::func_Idle());
  }
  void search(TCompanyListF& w) {
    const std::size_t before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
    w.btn_search->click();
    waitFetched(w, before);
  }

  // Reads the rows between the header and the footer in display order, so comparisons also check
  // the sorting. A blank cell counts as 0.
  static QList<int> numbers(const TCompanyListF& w) {
    QList<int> out;
    const ColumnGrid& g = *w.cg_companyList;
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << g.cells(w.companySearchCols().no, r).toInt();
    return out;
  }
  // Grid rows include the header, so a company that was found has a row above 0; the callers test
  // for that.
  static int rowOf(const TCompanyListF& w, qint32 no) {
    return w.cg_companyList->findRow(w.companySearchCols().no, QString::number(no));
  }
  // A click of the manager on the check box of company `no`.
  static void tick(TCompanyListF& w, qint32 no) {
    // A real mouse click is sent rather than a changed state, so that the window's own click
    // handling runs. The cell must lie inside the viewport first, or the click would miss it.
    ColumnGrid& g = *w.cg_companyList;
    const int row = rowOf(w, no);
    // In a helper, ASSERT leaves only the helper. The test itself goes on with the failure
    // recorded.
    ASSERT_GT(row, 0) << no;
    const int col = w.companySearchCols().checkbox;
    g.setCurrentCell(col, row);  // in view
    // The model does not count header rows, so they are subtracted: with one header row, grid row
    // 1 is model row 0.
    const QModelIndex index = g.model()->index(row - g.headerRows(), col);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
  }
  // Number 0 means no current row, which the command cases use for "nothing selected".
  static void select(TCompanyListF& w, qint32 no) {
    if (no == 0) {
      w.cg_companyList->clearCurrent();
      return;
    }
    const int row = rowOf(w, no);
    ASSERT_GT(row, 0) << no;
    w.cg_companyList->setCurrentCell(w.companySearchCols().name, row);
  }
  // Reads the selection back from the local database and not from the boxes, so it proves what was
  // stored.
  static TArgOfInteger selection() {
    TArgOfInteger out;
    CompanyService::proc_GetDbCompanySelected(out);
    return out;
  }
  // A snapshot in key order, so two of them can be compared directly to show that no key or
  // value_01 changed in between.
  QStringList settingRows() {
    return rows(TDbStatement(QStringLiteral("select key_01, key_02, key_03, value_01 from t_local_setting order by 1, 2, 3")));
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  QList<TShown> shown_;
  // Empty means the window closes with nothing done.
  std::function<void()> onModal_;
};

}  // namespace

// Kinds Q and h search by quarterNo, B and a by branchNo, so the letter's case does not matter.
// Filter item 0 sends "Y" and item 1 sends "N". The text "  지사 " is sent trimmed, and an empty
// text leaves searchValue out.
TEST_F(CompanyListTest, SendsTheSearchOfTheLoginKindAndFilter) {
  const struct {
    qint32 company;
    const char* kind;
    const char* text;  // typed search text
    int filter;        // item of the status filter
    const char* body;
  } cases[] = {
      {100, "Q", "", 0, R"({"page":0,"size":999,"quarterNo":100,"statusCodes":["Y"]})"},
      {100, "h", "  지사 ", 1, R"({"page":0,"size":999,"quarterNo":100,"searchValue":"지사","statusCodes":["N"]})"},
      {200, "B", "", 0, R"({"page":0,"size":999,"branchNo":200,"statusCodes":["Y"]})"},
      {200, "a", "역삼", 0, R"({"page":0,"size":999,"branchNo":200,"searchValue":"역삼","statusCodes":["Y"]})"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.body);
    logInAs(k.company, QString::fromLatin1(k.kind), {QStringLiteral("MC")});
    auto w = open();
    EXPECT_EQ(w->ccbb_searchStatusCode->itemCount(), 2);
    EXPECT_EQ(w->ccbb_searchStatusCode->currentText(), QStringLiteral("허용"));
    w->edt_searchValue->setText(QString::fromUtf8(k.text));
    w->ccbb_searchStatusCode->setItemIndex(k.filter);
    search(*w);
    const auto sent = server_.received("COMPANY_SEARCH_REQUEST");
    // Opening the window already sent one search with the default filter, so the last request is
    // the one to check. The whole body is compared as text, so an extra member fails too.
    EXPECT_EQ(sent.back().body().toJson(), k.body);
  }
}

TEST_F(CompanyListTest, ShowsTheTreeAndASearchTextGivesAFlatList) {
  auto w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("업체 관리"));
  EXPECT_EQ(w->tag(), 8000);
  EXPECT_EQ(w->size(), QSize(1264, 729));
  // On the screen from its top left, and whole where the screen is big enough.
  const QRect area = w->screen()->availableGeometry();
  const QRect frame = w->frameGeometry();
  EXPECT_GE(frame.top(), area.top());
  EXPECT_GE(frame.left(), area.left());
  // A screen smaller than the window cannot hold it, so the far edges are checked only where the
  // frame fits.
  if (frame.height() <= area.height()) { EXPECT_LE(frame.bottom(), area.bottom()); }
  if (frame.width() <= area.width()) { EXPECT_LE(frame.right(), area.right()); }
  const ColumnGrid& g = *w->cg_companyList;
  EXPECT_EQ(numbers(*w), (QList<int>{100, 200, 300, 310, 320, 330, 340, 400}));
  EXPECT_EQ(g.frozenCols(), 14);
  EXPECT_EQ(g.defaultRowHeight(), 28);
  // A row with node spans heads a collapsible group, which is how the test recognises the tree.
  EXPECT_FALSE(g.nodeSpans(rowOf(*w, 100)).isEmpty());  // the quarter heads a node
  EXPECT_FALSE(g.nodeSpans(rowOf(*w, 200)).isEmpty());  // and its branch with 300
  EXPECT_FALSE(g.nodeSpans(rowOf(*w, 300)).isEmpty());  // 300 its levels down to 340
  EXPECT_EQ(g.currentRow(), 1);
  EXPECT_EQ(g.currentCol(), w->companySearchCols().name);
  EXPECT_EQ(g.tag(), 0);
  EXPECT_EQ(w->btn_copyCompanyRegion->toolTip(), QStringLiteral("대상업체를 선택하세요."));
  EXPECT_TRUE(w->mi_companyParentChange->isVisible());

  // Only 강남지사 (200) and 선릉지사 (400) contain this text. Their parent 100 does not match and is left
  // out, so no node can be built.
  w->edt_searchValue->setText(QStringLiteral("지사"));
  search(*w);
  EXPECT_EQ(numbers(*w), (QList<int>{200, 400}));
  EXPECT_EQ(g.nodeCount(), 0);

  // A stopped company shows only under "N".
  w->edt_searchValue->clear();
  w->ccbb_searchStatusCode->setItemIndex(1);
  search(*w);
  EXPECT_EQ(numbers(*w), QList<int>{250});
  // Confirms that the window sent nothing the demo agency has no answer for.
  EXPECT_TRUE(server_.unscripted().empty());
}

// The kinds are given in mixed case on purpose: "q" must count as an upper kind just as "H" does.
// The window is never shown here, since the visibility of a menu action is settled when the window
// is built.
TEST_F(CompanyListTest, TheStepChangeItemIsOnlyForTheUpperKinds) {
  for (const char* kind : {"H", "q", "B", "A"}) {
    logInAs(100, QString::fromLatin1(kind), {QStringLiteral("MC")});
    TCompanyListF w;
    const bool upper = QByteArray(kind).toUpper() == "H" || QByteArray(kind).toUpper() == "Q";
    EXPECT_EQ(w.mi_companyParentChange->isVisible(), upper) << kind;
    EXPECT_TRUE(w.mi_companyCreate->isVisible());
  }
}

TEST_F(CompanyListTest, ARefusalOrAStoppedServerKeepsTheRowsAndSaysSo) {
  auto w = open();
  const QList<int> before = numbers(*w);
  const QStringList settings = settingRows();
  // From here on this refusal replaces the demo answer, so the rows must already have been loaded
  // by open().
  server_.answerAlways("COMPANY_SEARCH_REQUEST", standin::Answer::fail("1001", "조회 권한이 없습니다."));
  search(*w);
  EXPECT_EQ(numbers(*w), before);
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체조회]")));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("조회 권한이 없습니다.")));
  EXPECT_FALSE(w->spb_progress->isVisible());

  server_.stop();
  // Without this the earlier refusal would satisfy the wait below before the connection error had
  // arrived.
  w->errAlert->clearMessages();
  w->btn_search->click();
  // A stopped server counts no requests, so waitFetched would never succeed; the alert is the sign
  // to wait for instead.
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체조회]")));
  EXPECT_EQ(numbers(*w), before);
  EXPECT_TRUE(TestWait::func_Until([&] { return !w->spb_progress->isVisible(); }));
  // Neither failure may write to the local settings.
  EXPECT_EQ(settingRows(), settings);
}

TEST_F(CompanyListTest, TheBusyBarStopsItsTimerAtTheSixthTickAndStaysUntilTheAnswer) {
  // The answer is held under the name "list" until release is called, which keeps the search
  // running for as long as the test needs.
  server_.answerAlways("COMPANY_SEARCH_REQUEST", standin::Answer::ok(standin::Body::object(quarterList)).held("list"));
  TCompanyListF w;
  w.show();
  EXPECT_TRUE(w.tm_progress->isActive());
  EXPECT_EQ(w.tm_progress->interval(), 500);
  // Six ticks of 500 ms end at 3000 ms. The limit of 3400 ms leaves some slack yet stays below a
  // seventh tick at 3500 ms.
  ASSERT_TRUE(TestWait::func_Until([&] { return !w.tm_progress->isActive(); }, 3400));
  // The timer has ended but the answer is still held, so the bar has to remain and the first row
  // is still blank.
  EXPECT_TRUE(w.spb_progress->isVisible());
  EXPECT_TRUE(w.cg_companyList->cells(w.companySearchCols().no, 1).isEmpty());
  server_.release("list");
  ASSERT_TRUE(TestWait::func_Until([&] { return !w.spb_progress->isVisible(); }));
  EXPECT_EQ(numbers(w).size(), 6);
}

TEST_F(CompanyListTest, ATickStoresTheSelectionAndTheDockedWindowsFollowInOrder) {
  FakeDocked docked;
  FakeRiders riders;
  FakeBoard board;
  auto w = open();
  tick(*w, 300);
  tick(*w, 200);
  // The boxes were ticked 300 first and then 200, yet the stored order follows the rows of the
  // grid.
  EXPECT_EQ(selection(), (TArgOfInteger{200, 300}));
  // One tick tells the docked company list first, then the riders, then the board. Each follower
  // gets proc_Init before its search. Two ticks therefore give this sequence twice.
  const QStringList one = {"companies.proc_CompanySearch(0)", "riders.proc_Init", "riders.search(0)",
                           "board.proc_Init", "board.search(0)"};
  EXPECT_EQ(calls(), one + one);

  // Ticked again at the next showing.
  auto again = open();
  const auto& c = again->companySearchCols();
  for (const qint32 no : {100, 200, 300, 400})
    EXPECT_EQ(again->cg_companyList->checkBoxState(c.checkbox, rowOf(*again, no)), no == 200 || no == 300) << no;

  // A narrowed list keeps the companies it does not show.
  again->edt_searchValue->setText(QStringLiteral("지사"));
  search(*again);
  tick(*again, 400);
  // 300 is not in the narrowed list, so it is carried over ahead of the visible ticked rows: {300}
  // followed by 200 and 400. Unticking those two leaves {300}.
  EXPECT_EQ(selection(), (TArgOfInteger{300, 200, 400}));
  tick(*again, 200);
  tick(*again, 400);
  EXPECT_EQ(selection(), TArgOfInteger{300});

  // Unticking the last one stores an empty selection.
  again->edt_searchValue->clear();
  search(*again);
  tick(*again, 300);
  EXPECT_TRUE(selection().isEmpty());
  // The settings row itself stays, with an empty value.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select value_01 from t_local_setting where key_01 = 'compaySelected'"))),
            QStringList{""});
}

// No fakes are created here, so the window finds no docked list, riders or board under their kinds
// and must cope with that.
TEST_F(CompanyListTest, WithoutTheDockedWindowsATickOnlyStores) {
  auto w = open();
  tick(*w, 400);
  EXPECT_EQ(selection(), TArgOfInteger{400});
  EXPECT_TRUE(calls().isEmpty());
}

TEST_F(CompanyListTest, TheDockedListShowsTheActiveCachedCompaniesOfTheSelectionByName) {
  // The cache: 200 and 300 active, 400 stopped, 900 selected but not cached.
  exec(TDbStatement(QStringLiteral("delete from t_company")));
  // The names make 300 sort before 200, the reverse of their numbers. The lower-case "y" must show
  // as "N", since only "Y" counts as yes. The prices check that a fraction is kept and that
  // 1000000 is written out in full.
  const struct {
    int no;
    const char* name;
    const char* status;
    const char* taxYn;
    double price;
  } cached[] = {{200, "강남지사", "Y", "Y", 1000000}, {300, "가역삼지점", "Y", "y", 412000.5}, {400, "선릉지사", "N", "Y", 1}};
  for (const auto& c : cached)
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, status_code, quarter_no, quarter_tax_yn, "
                                     "total_price, tel_no) values (?, ?, ?, 100, ?, ?, '0255550300')"),
                      {c.no, QString::fromUtf8(c.name), QString::fromUtf8(c.status), QString::fromUtf8(c.taxYn), c.price}));
  // Saved out of order, and with 400 and 900, which must both drop out: one is stopped, the other
  // is not in the cache.
  ASSERT_TRUE(CompanyService::proc_SaveDbCompanySelected({400, 300, 900, 200}));

  TMainCompanyListF docked;
  docked.show();
  EXPECT_EQ(docked.tag(), 8010);
  const ColumnGrid& g = *docked.cg_companyList;
  const auto& c = docked.companyCols();
  ASSERT_GE(c.name, 1);
  EXPECT_EQ(g.colWidth(0), 0);
  ASSERT_EQ(g.dataRowCount(), 2);
  EXPECT_EQ(g.cells(c.no, 1), "300");
  EXPECT_EQ(g.cells(c.name, 1), "가역삼지점");
  EXPECT_EQ(g.cells(c.quarterTaxYn, 1), "N");
  EXPECT_EQ(g.cells(c.depositTotalPrice, 1), "412000.5");
  EXPECT_EQ(g.cells(c.quarterNo, 1), "100");
  EXPECT_EQ(g.cells(c.no, 2), "200");
  EXPECT_EQ(g.cells(c.quarterTaxYn, 2), "Y");
  EXPECT_EQ(g.cells(c.depositTotalPrice, 2), "1000000");
  EXPECT_FALSE(g.checkBoxState(c.checkbox, 1));

  // Its boxes store nothing.
  const QStringList settings = settingRows();
  ColumnGrid& grid = *docked.cg_companyList;
  // Setting the state and emitting the signal by hand imitates a click, so a handler that stored
  // the selection would show up in the settings.
  grid.setCheckBoxState(c.checkbox, 1, true);
  emit grid.checkBoxClick(c.checkbox, 1, true);
  EXPECT_EQ(settingRows(), settings);

  // An empty selection lists nothing.
  ASSERT_TRUE(CompanyService::proc_SaveDbCompanySelected({}));
  docked.proc_CompanySearch(0);
  // A grid without data keeps one blank row, so the count is 1 and the empty number cell shows
  // that nothing is listed.
  EXPECT_EQ(g.dataRowCount(), 1);
  EXPECT_TRUE(g.cells(c.no, 1).isEmpty());
}

TEST_F(CompanyListTest, EachCommandChecksAndOpensItsWindowWithItsFields) {
  server_.answerAlways("COMPANY_SEARCH_REQUEST", standin::Answer::ok(standin::Body::object(quarterList)));

  using F = QMap<QString, QString>;
  const QString own = QStringLiteral("타르셀 운영본사");
  const TArgOfString mc = {QStringLiteral("M"), QStringLiteral("MC")};
  const TArgOfString plain = {QStringLiteral("M")};
  const TArgOfString md = {QStringLiteral("MC"), QStringLiteral("MD")};
  // A null title and text mean no alert may appear, and a null form means no window may open.
  // Cases with both null expect the command to do nothing at all, as btn_companyEdit does without
  // a row.
  const struct {
    const char* command;
    TArgOfString roles;
    // A value of 1 blocks btn_companyCreate and mi_companyParentChange even with MC, while
    // btn_companyEdit still opens its window.
    qint32 child4;  // UC4
    // The row also shows the order of the checks. For the step change, row 100 without MC reports
    // the step and not the missing right, so the row is checked first. For mi_companyCreate, row
    // 340 without MC reports the right, so there the role comes first.
    qint32 row;     // 0: no row
    const char* title;
    const char* text;
    const char* form;
    int tag;
    bool onTop;
    // The parent depends on the command. btn_companyCreate and btn_companyEdit pass the login
    // company 100, even for row 300, and mi_companyCreate passes the selected company. The step
    // change passes the nearest ancestor: 340 gives 330 with "C4", 300 gives 200 with "B", and 200
    // gives 100 with "Q". Fields not listed are not compared.
    F fields;
  } cases[] = {
      {"btn_companyCreate", plain, 0, 300, "접근권한", "업체관리 권한이 없습니다.", nullptr, 0, false, {}},
      {"btn_companyCreate", mc, 1, 300, "접근권한", "업체관리 권한이 없습니다.", nullptr, 0, false, {}},
      {"btn_companyCreate", mc, 0, 0, nullptr, nullptr, "CompanyCreateF", 8100, false,
       F{{"edt_parentName", own}, {"edt_parentCompanyNo", "100"}, {"edt_no", "0"}, {"edt_no.hint", "0"}, {"edt_kindCode", ""}}},
      {"btn_companyEdit", mc, 0, 0, nullptr, nullptr, nullptr, 0, false, {}},
      {"btn_companyEdit", plain, 0, 300, "접근권한", "업체관리 권한이 없습니다.", nullptr, 0, false, {}},
      {"btn_companyEdit", mc, 1, 300, nullptr, nullptr, "CompanyCreateF", 8100, false,
       F{{"edt_parentName", own}, {"edt_parentCompanyNo", "100"}, {"edt_no", "300"}, {"edt_no.hint", "300"},
         {"edt_kindCode", "A"}}},
      {"mi_companyCreate", plain, 0, 340, "접근권한", "업체관리 권한이 없습니다.", nullptr, 0, false, {}},
      {"mi_companyCreate", mc, 0, 340, "업체등록", "마지막 단계 업체입니다.", nullptr, 0, false, {}},
      {"mi_companyCreate", mc, 0, 0, "업체등록", "상위 업체를 선택하세요.", nullptr, 0, false, {}},
      {"mi_companyCreate", mc, 0, 200, nullptr, nullptr, "CompanyCreateF", 8100, false,
       F{{"edt_parentName", "강남지사"}, {"edt_parentCompanyNo", "200"}, {"edt_no", "0"}, {"edt_no.hint", "0"},
         {"edt_kindCode", ""}}},
      {"mi_companyParentChange", plain, 0, 100, "접근권한", "업체의 단계를 변경할 수 없습니다.", nullptr, 0, false, {}},
      {"mi_companyParentChange", mc, 0, 0, "접근권한", "업체의 단계를 변경할 수 없습니다.", nullptr, 0, false, {}},
      {"mi_companyParentChange", plain, 0, 300, "접근권한", "업체관리 권한이 없습니다.", nullptr, 0, false, {}},
      {"mi_companyParentChange", mc, 1, 300, "접근권한", "업체관리 권한이 없습니다.", nullptr, 0, false, {}},
      {"mi_companyParentChange", mc, 0, 500, "업체단계변경", "상위업체를 정보가 없습니다.", nullptr, 0, false, {}},
      {"mi_companyParentChange", mc, 0, 300, nullptr, nullptr, "CompanyParentChangeF", 8004, false,
       F{{"edt_parentCompanyName", "강남지사"}, {"edt_parentCompanyNo", "200"}, {"edt_parentKindCode", "B"},
         {"edt_companyName", "역삼지점"}, {"edt_companyNo", "300"}, {"edt_kindCode", "A"}}},
      {"mi_companyParentChange", mc, 0, 340, nullptr, nullptr, "CompanyParentChangeF", 8004, false,
       F{{"edt_parentCompanyName", "역삼3"}, {"edt_parentCompanyNo", "330"}, {"edt_parentKindCode", "C4"},
         {"edt_companyName", "역삼4단계"}, {"edt_companyNo", "340"}, {"edt_kindCode", "A"}}},
      {"mi_companyParentChange", mc, 0, 200, nullptr, nullptr, "CompanyParentChangeF", 8004, false,
       F{{"edt_parentCompanyName", own}, {"edt_parentCompanyNo", "100"}, {"edt_parentKindCode", "Q"},
         {"edt_companyName", "강남지사"}, {"edt_companyNo", "200"}, {"edt_kindCode", "B"}}},
      {"btn_companySetting", mc, 0, 0, nullptr, nullptr, nullptr, 0, false, {}},
      {"btn_companySetting", plain, 1, 400, nullptr, nullptr, "CompanySettingF", 0, false,
       F{{"edt_companyNo", "400"}, {"edt_companyKindCode", "B"}, {"edt_companyName", "선릉지사"}}},
      {"btn_companyStatus", mc, 0, 100, nullptr, nullptr, nullptr, 0, false, {}},
      {"btn_companyStatus", mc, 0, 0, nullptr, nullptr, nullptr, 0, false, {}},
      {"btn_companyStatus", plain, 0, 300, nullptr, nullptr, "CompanyStatusF", 0, false,
       F{{"edt_companyNo", "300"}, {"edt_companyName", "역삼지점"}}},
      {"btn_groups", mc, 0, 0, nullptr, nullptr, nullptr, 0, false, {}},
      {"btn_groups", mc, 0, 200, nullptr, nullptr, "GroupListF", 0, false,
       F{{"edt_companyNo", "200"}, {"edt_companyName", "강남지사"}, {"edt_companyKindCode", "B"}}},
      {"btn_depositMove", mc, 0, 300, "예치금이동", "권한이 없습니다.", nullptr, 0, false, {}},
      {"btn_depositMove", md, 0, 0, nullptr, nullptr, nullptr, 0, false, {}},
      {"btn_depositMove", md, 1, 300, nullptr, nullptr, "DepositF", 1032, true,
       F{{"edt_depositMoveOutKindCode", "company"}, {"edt_depositMoveOutUserNo", "100"},
         {"edt_depositMoveInKindCode", "company"}, {"edt_depositMoveInUserNo", "300"}}},
      {"btn_copyCompanyRegion", mc, 0, 0, "업체구역복사", "자료 받는 대상 업체를 선택하세요.", nullptr, 0, false, {}},
      {"btn_copyCompanyRegion", plain, 0, 200, nullptr, nullptr, "CopyRegionF", 8016, false,
       F{{"lb_toCompanyName", "강남지사"}, {"lb_toCompanyTelNo", "0221110200"}, {"lb_toCompanyNo", "200"}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.command) + " row " + std::to_string(k.row) + " " + (k.text ? k.text : k.form ? k.form : "-"));
    logInAs(100, QStringLiteral("Q"), k.roles, k.child4);
    auto w = open();
    // Taken after the list has loaded, so any later request comes from the command. None is
    // expected, because the placeholders do not ask the server.
    const std::size_t traffic = server_.receivedAll().size();
    select(*w, k.row);
    shown_.clear();
    const QString name = QString::fromLatin1(k.command);
    // Toolbar commands are buttons and menu commands are actions, so the name is looked up as one
    // and then as the other. A misspelt name fails the case.
    if (auto* button = w->findChild<QPushButton*>(name))
      button->click();
    else if (auto* item = w->findChild<QAction*>(name))
      item->trigger();
    else
      FAIL() << k.command;
    if (k.text) {
      EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[%1]").arg(QString::fromUtf8(k.title))));
      EXPECT_TRUE(last(w->errAlert).contains(QString::fromUtf8(k.text))) << last(w->errAlert).toStdString();
    } else {
      EXPECT_TRUE(w->errAlert->messages().isEmpty()) << last(w->errAlert).toStdString();
    }
    if (k.form) {
      // Must be an ASSERT, since the lines below index the first entry.
      ASSERT_EQ(shown_.size(), 1);
      EXPECT_EQ(shown_[0].form, QString::fromLatin1(k.form));
      EXPECT_EQ(shown_[0].tag, k.tag);
      EXPECT_EQ(shown_[0].onTop, k.onTop);
      for (auto it = k.fields.begin(); it != k.fields.end(); ++it)
        EXPECT_EQ(shown_[0].fields.value(it.key()), it.value()) << it.key().toStdString();
      // No registered form may still carry this name, which shows that the command freed its
      // window once the modal call returned.
      for (const QWidget* open : FormRegistry::func_Forms())  // freed
        EXPECT_NE(open->objectName(), QString::fromLatin1(k.form));
    } else {
      EXPECT_TRUE(shown_.isEmpty());
    }
    EXPECT_EQ(server_.receivedAll().size(), traffic);
  }
}

TEST_F(CompanyListTest, AWindowThatMarksTheListOutOfDateHasItFetchedAgainOnReturn) {
  auto w = open();
  select(*w, 300);
  // The create window saves: the list is out of date.
  onModal_ = [] { func_MarkCompanyListOutOfDate(); };
  std::size_t before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
  w->btn_companyCreate->click();
  waitFetched(*w, before);
  // The fetch clears the mark. In these tests the grid's tag is 0 when nothing is pending, 1 after
  // a layout change and 2 when the list is out of date.
  EXPECT_EQ(w->cg_companyList->tag(), 0);

  // Nothing saved: nothing fetched.
  onModal_ = nullptr;
  before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
  select(*w, 300);
  w->btn_companyEdit->click();
  // Waiting for idle gives an unwanted request time to arrive; comparing the count at once could
  // miss it.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedCount("COMPANY_SEARCH_REQUEST"), before);

  // The settings window refreshes nothing, even when marked.
  onModal_ = [] { func_MarkCompanyListOutOfDate(); };
  select(*w, 300);
  w->btn_companySetting->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedCount("COMPANY_SEARCH_REQUEST"), before);
  // The mark is still set, which proves that it was made and that this command did not act on it.
  EXPECT_EQ(w->cg_companyList->tag(), 2);
}

TEST_F(CompanyListTest, AGroupWindowOpenElsewhereTakesTheCompanyAndComesForward) {
  auto* group = WindowFactory::func_CreateForm<TGroupListF>(nullptr);
  ASSERT_NE(group, nullptr);
  // A nonzero tag is set beforehand so that the command's reset to 0 can be seen.
  proc_SetFormTag(group, 2);
  // Open for the logged-in branch, as the ribbon leaves it.
  group->findChild<QLineEdit*>(QStringLiteral("edt_companyNo"))->setText(QStringLiteral("200"));
  group->findChild<QLineEdit*>(QStringLiteral("edt_companyKindCode"))->setText(QStringLiteral("B"));
  group->show();
  auto w = open();
  select(*w, 300);
  w->btn_groups->click();
  // The open window is reused, so nothing runs modally. The fields it held for 200 and "B" are
  // overwritten with 300 and "A".
  EXPECT_TRUE(shown_.isEmpty());
  EXPECT_EQ(func_FormTag(group), 0);
  EXPECT_EQ(group->findChild<QLineEdit*>(QStringLiteral("edt_companyNo"))->text(), "300");
  EXPECT_EQ(group->findChild<QLineEdit*>(QStringLiteral("edt_companyKindCode"))->text(), "A");
  EXPECT_TRUE(group->isVisible());
  // It was created without a parent, so the test has to free it, which also ends its place among
  // the open forms.
  delete group;
}

TEST_F(CompanyListTest, TheLayoutMenuHidesSavesAndResetsWithTheNotice) {
  auto w = open();
  ColumnGrid& g = *w->cg_companyList;
  // Reads the viewCompanyLevel row, which is not a column width. Both the save and the reset must
  // leave it as it was.
  const auto level = [this] {
    return rows(TDbStatement(QStringLiteral("select value_03, value_04 from t_local_setting where key_01 = "
                                            "'companyList' and key_02 = '8000' and key_03 = 'viewCompanyLevel'")));
  };
  const QStringList levelRow = level();
  ASSERT_EQ(levelRow.size(), 1);
  const int bossCol = w->companySearchCols().bossName;
  ASSERT_GT(bossCol, 0);
  ASSERT_GT(g.colWidth(bossCol), 0);
  // The menu item acts on the column of the current cell, so that cell has to be set first.
  g.setCurrentCell(bossCol, 1);
  w->findChild<QAction*>(QStringLiteral("mi_columnHidden"))->trigger();
  EXPECT_EQ(g.colWidth(bossCol), 0);
  EXPECT_EQ(g.tag(), 1);
  EXPECT_FALSE(w->lb_Toast->isHidden());
  EXPECT_EQ(w->lb_Toast->text(), QStringLiteral("변경된 정보가 있습니다. 사용자 설정 저장하세요."));

  // A click on the guide line saves, and the list is fetched again.
  std::size_t before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
  // Saving triggers a new search, so the count was read just before the click.
  QTest::mouseClick(w->lb_guide, Qt::LeftButton);
  waitFetched(*w, before);
  EXPECT_TRUE(w->lb_Toast->isHidden());
  EXPECT_EQ(g.tag(), 0);
  // value_03 holds the column width, and a hidden column is stored as width 0.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select value_03 from t_local_setting where key_01 = 'companyList' and "
                                             "key_02 = '8000' and key_03 = 'bossName'"))),
            QStringList{"0"});
  EXPECT_EQ(level(), levelRow);
  // The column index is asked for again instead of reusing bossCol, because the layout has been
  // loaded anew since then.
  EXPECT_EQ(g.colWidth(w->companySearchCols().bossName), 0);
  EXPECT_EQ(numbers(*w), (QList<int>{100, 200, 300, 310, 320, 330, 340, 400}));

  // The reset writes the defaults again.
  before = server_.receivedCount("COMPANY_SEARCH_REQUEST");
  w->findChild<QAction*>(QStringLiteral("mi_gridReset"))->trigger();
  waitFetched(*w, before);
  // Width 100 is the default, so the saved 0 has been replaced and the column shows again.
  EXPECT_EQ(g.colWidth(w->companySearchCols().bossName), 100);
  EXPECT_EQ(g.frozenCols(), 14);
  EXPECT_EQ(level(), levelRow);
  EXPECT_EQ(numbers(*w), (QList<int>{100, 200, 300, 310, 320, 330, 340, 400}));
  EXPECT_FALSE(g.horizontalHeader()->sectionsMovable());
}

TEST_F(CompanyListTest, ARightPressOverARowMakesItsNameCurrentAndOpensTheMenu) {
  auto w = open();
  w->show();
  ColumnGrid& g = *w->cg_companyList;
  const int row = rowOf(*w, 300);
  const int noCol = w->companySearchCols().no;
  // Starts in another row and another column, so the checks below can tell that the press changed
  // both.
  g.setCurrentCell(noCol, 1);
  const QModelIndex index = g.model()->index(row - g.headerRows(), noCol);
  // Only the press is sent before the checks, since both the move and the menu must follow from it
  // without the release.
  QTest::mousePress(g.viewport(), Qt::RightButton, {}, g.visualRect(index).center());
  EXPECT_EQ(g.currentRow(), row);
  EXPECT_EQ(g.currentCol(), w->companySearchCols().name);
  EXPECT_TRUE(w->pm_SetGrid->isVisible());
  QTest::mouseRelease(g.viewport(), Qt::RightButton, {}, g.visualRect(index).center());
  // Closes the popup so that it does not stay open and catch the input of later tests.
  w->pm_SetGrid->hide();
}

// The pictures of the list and of the docked list, for scripts/screenshots.sh.
TEST_F(CompanyListTest, DISABLED_ShotTheListAndTheDockedList) {
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  // The DISABLED_ prefix keeps this out of normal runs. When disabled tests are run, it still
  // skips unless a target folder is given.
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_DIALOG_SHOT names no folder";
  // Stored before either window opens, so the list shows both companies ticked and the docked list
  // has them to show.
  ASSERT_TRUE(CompanyService::proc_SaveDbCompanySelected({200, 300}));
  auto shot = open();
  TestShot::proc_Save(*shot, folder + QStringLiteral("/company_list.png"));
  // The docked list beside it, from the companies cached as the login caches them.
  TCompanySearchRequest request;
  request.body.quarterNo = 100;
  TCompanySearchResponse response;
  // The lambda holds request and response by reference, so the thread must be joined before the
  // response is read.
  std::thread worker([&] { CompanyService::proc_GetRestCompanySearch(request, response); });  // as a window sends it
  worker.join();
  // The docked list reads the local cache and not the server, so the companies have to be saved
  // there before it is shown.
  for (const TCompanySummaryDto& c : response.body.list) CompanyService::proc_SaveDbCompanySummary(c);
  TMainCompanyListF docked;
  docked.resize(300, 600);
  docked.show();
  TestShot::proc_Save(docked, folder + QStringLiteral("/main_company_list.png"));
}
