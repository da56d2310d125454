// The parent change window against the demo agency, logged in as the
// manager of quarter 100 (companies 100 > 200 > 300 and 100 > 400): the tree with the current parent ticked, one tick at most,
// the checks that send nothing, the move of the company's two numbers, the
// opener's list marked out of date only for a company above the last level,
// and the server's refusal or a stopped server that keep the window. With
// TARSEL_DIALOG_SHOT set (a folder) the window is saved there as a picture.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "CompanyTestSupport.h"
#include "ui/common/ports/CompanyListPort.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyParentChangeFrm.h"
#include "ui/company/CompanyWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "AlertTestSupport.h"

namespace {

// The hierarchy window as the parent change window meets it: an opener with
// its own Alert whose list is fetched again when the opened window returns
// with the list marked out of date.
class FakeCompanyList : public QWidget, public ICompanyListRefresh {
 public:
  FakeCompanyList() {
    setObjectName(QStringLiteral("CompanyListF"));
    Alert = new AlertWindow(this, QStringLiteral("Alert"));
    resize(1264, 729);
  }
  void proc_MarkListOutOfDate() override { listTag = 2; }
  // Opens the parent change window for company `no` under `parentNo`.
  void openParentChange(qint32 no, const QString& name, qint32 parentNo, const QString& parentName) {
    WindowFactory::func_ShowModalForm<TCompanyParentChangeF>(this, 8004, [&](QWidget* form) {
      auto* w = static_cast<TCompanyParentChangeF*>(form);
      w->edt_parentCompanyName->setText(parentName);
      w->edt_parentCompanyNo->setText(QString::number(parentNo));
      w->edt_parentKindCode->setText(QStringLiteral("B"));
      w->edt_companyName->setText(name);
      w->edt_companyNo->setText(QString::number(no));
      w->edt_kindCode->setText(QStringLiteral("A"));
    });
    if (listTag == 2) ++fetches;
    listTag = 0;
  }

  AlertWindow* Alert = nullptr;
  int listTag = 0;
  int fetches = 0;

 private:
  TFormRegistration m_registration{this, func_FormKind<TCompanyListF>()};
};

using AlertTest::last;

class CompanyParentChangeTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_SetDbCompanyParentChange();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "Q"));
    CompanyTest::proc_LoginQuarterManager();
    CompanyWindows::proc_RegisterWindows();
    proc_SetModalRunner([this](QDialog* dialog) {
      dialog->show();
      window_ = static_cast<TCompanyParentChangeF*>(dialog);
      if (script_) script_(*window_);
      const bool closed = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 15000);
      window_ = nullptr;
      return closed ? dialog->result() : -1;
    });
  }
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    StandInCacheFixture::TearDown();
  }

  // The window opened directly for company 300 under branch 200, its list in.
  std::unique_ptr<TCompanyParentChangeF> openFor300(QWidget* owner = nullptr) {
    auto w = std::make_unique<TCompanyParentChangeF>(owner);
    w->edt_parentCompanyName->setText(QStringLiteral("강남지사"));
    w->edt_parentCompanyNo->setText(QStringLiteral("200"));
    w->edt_parentKindCode->setText(QStringLiteral("B"));
    w->edt_companyName->setText(QStringLiteral("역삼지점"));
    w->edt_companyNo->setText(QStringLiteral("300"));
    w->edt_kindCode->setText(QStringLiteral("A"));
    w->show();
    waitForList(*w);
    return w;
  }
  static void waitForList(TCompanyParentChangeF& w) {
    EXPECT_TRUE(TestWait::func_Until([&] { return w.cg_companyList->rowCount() > 2; }));
  }

  static int rowOf(const TCompanyParentChangeF& w, qint32 no) {
    return w.cg_companyList->findRow(w.companySearchCols().no, QString::number(no));
  }
  static QList<int> ticked(const TCompanyParentChangeF& w) {
    QList<int> out;
    const ColumnGrid& g = *w.cg_companyList;
    const auto& c = w.companySearchCols();
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
      if (g.checkBoxState(c.checkbox, r)) out << g.cells(c.no, r).toInt();
    return out;
  }
  // A click of the manager on the check box of company `no`.
  static void click(TCompanyParentChangeF& w, qint32 no) {
    ColumnGrid& g = *w.cg_companyList;
    const int row = rowOf(w, no);
    ASSERT_GT(row, 0) << no;
    const QModelIndex index = g.model()->index(row - g.headerRows(), w.companySearchCols().checkbox);
    g.setCurrentCell(w.companySearchCols().checkbox, row);  // in view
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(index).center());
  }
  QStringList t_company(qint32 no) {
    return rows(TDbStatement(QStringLiteral("select quarter_no, branch_no, child1_no, child2_no from t_company where no = ?"),
                             {no}));
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  TCompanyParentChangeF* window_ = nullptr;
  std::function<void(TCompanyParentChangeF&)> script_;
};

}  // namespace

TEST_F(CompanyParentChangeTest, ShowsTheCompaniesAsTheTreeWithTheCurrentParentTicked) {
  auto w = openFor300();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("업체 관리 단계 변경"));
  EXPECT_EQ(w->tag(), 8004);
  EXPECT_EQ(sentBody("COMPANY_SEARCH_REQUEST"), R"({"page":0,"size":999,"quarterNo":100})");
  const ColumnGrid& g = *w->cg_companyList;
  const auto& c = w->companySearchCols();
  QList<int> order;
  for (int r = g.firstDataRow(); r < g.footerStart(); ++r) order << g.cells(c.no, r).toInt();
  EXPECT_EQ(order, (QList<int>{100, 200, 250, 300, 310, 320, 330, 340, 400}));
  EXPECT_EQ(ticked(*w), QList<int>{200});
  EXPECT_EQ(g.frozenCols(), 14);
  EXPECT_FALSE(g.nodeSpans(rowOf(*w, 100)).isEmpty());  // the quarter heads a node
  EXPECT_EQ(g.currentRow(), 1);
  EXPECT_EQ(g.currentCol(), c.name);
  EXPECT_FALSE(w->tm_progress->isActive());
  EXPECT_TRUE(w->edt_parentCompanyNo->isHidden());
  EXPECT_TRUE(w->edt_companyNo->isHidden());

  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    TestShot::proc_Save(*w, folder + QStringLiteral("/parent_change.png"));
  }
}

TEST_F(CompanyParentChangeTest, ATickUnticksTheOtherRowAndAnUntickLeavesNone) {
  auto w = openFor300();
  click(*w, 400);
  EXPECT_EQ(ticked(*w), QList<int>{400});
  click(*w, 300);
  EXPECT_EQ(ticked(*w), QList<int>{300});
  click(*w, 300);
  EXPECT_TRUE(ticked(*w).isEmpty());
}

TEST_F(CompanyParentChangeTest, EachCheckRefusesWithoutSending) {
  const struct {
    const char* companyNo;
    qint32 tick;  // 0: the current parent unticked
    const char* text;
  } cases[] = {
      {"", 200, "업체정보가 없습니다."},
      {"300", 0, "상위업체를 선택하세요."},
      {"300", 300, "수정업체와 상위업체가 동일합니다."},
      {"300", 340, "마지막 단계업체입니다. 상위업체를 선택하세요."},
  };
  // The quarter's list with a company on the last level below 300.
  server_.answerAlways("COMPANY_SEARCH_REQUEST", standin::Answer::ok(standin::Body::object(R"({"total":4,"pages":1,
    "list":[{"no":100,"name":"타르셀 운영본사","kindCode":"Q","statusCode":"Y"},
      {"no":200,"name":"강남지사","kindCode":"B","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"}},
      {"no":300,"name":"역삼지점","kindCode":"A","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"},
       "branch":{"no":200,"name":"강남지사"}},
      {"no":340,"name":"역삼4단계","kindCode":"A","statusCode":"Y","quarter":{"no":100,"name":"타르셀 운영본사"},
       "branch":{"no":200,"name":"강남지사"},"child1":{"no":300,"name":"역삼지점"},"child2":{"no":310,"name":"역삼1"},
       "child3":{"no":320,"name":"역삼2"},"child4":{"no":330,"name":"역삼3"}}]})")));
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    auto w = openFor300();
    w->edt_companyNo->setText(QString::fromLatin1(k.companyNo));
    click(*w, k.tick > 0 ? k.tick : 200);
    w->btn_save->click();
    EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체단계변경]")));
    EXPECT_TRUE(last(w->errAlert).contains(QString::fromUtf8(k.text)));
    EXPECT_TRUE(w->isVisible());
  }
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedCount("COMPANY_EDIT_REQUEST"), 0u);
}

TEST_F(CompanyParentChangeTest, TheMoveSendsTheTwoNumbersCachesTheCompanyAndMarksTheOpenersList) {
  FakeCompanyList opener;
  opener.show();
  script_ = [&](TCompanyParentChangeF& w) {
    waitForList(w);
    click(w, 400);
    w.btn_save->click();
  };
  opener.openParentChange(300, QStringLiteral("역삼지점"), 200, QStringLiteral("강남지사"));
  EXPECT_EQ(sentBody("COMPANY_EDIT_REQUEST"), R"({"no":300,"parentNo":400})");
  EXPECT_EQ(t_company(300), QStringList{"100|400|0|0"});
  EXPECT_EQ(opener.fetches, 1);
  EXPECT_TRUE(last(opener.Alert).contains(QStringLiteral("[업체정보]")));
  EXPECT_TRUE(last(opener.Alert).contains(QStringLiteral("변경완료되었습니다.")));
  EXPECT_EQ(func_FindForm<TCompanyParentChangeF>(), nullptr);  // freed by the opener

  // The next list shows 300 under 400.
  auto again = openFor300();
  const auto& c = again->companySearchCols();
  EXPECT_EQ(again->cg_companyList->cells(c.branchNo, rowOf(*again, 300)), QStringLiteral("400"));
}

TEST_F(CompanyParentChangeTest, ACompanyOnTheLastLevelLeavesTheOpenersListAlone) {
  loginStaff.edit([](TStaffDetailDto& s) { s.company.child4.no = 330; });
  FakeCompanyList opener;
  script_ = [&](TCompanyParentChangeF& w) {
    waitForList(w);
    click(w, 400);
    w.btn_save->click();
  };
  opener.openParentChange(300, QStringLiteral("역삼지점"), 200, QStringLiteral("강남지사"));
  EXPECT_EQ(server_.receivedCount("COMPANY_EDIT_REQUEST"), 1u);
  EXPECT_EQ(opener.fetches, 0);
}

TEST_F(CompanyParentChangeTest, TheServersRefusalKeepsTheWindowAndItsTick) {
  auto w = openFor300();
  // 200 under 300 would put it inside its own tree.
  w->edt_companyNo->setText(QStringLiteral("200"));
  click(*w, 300);
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_EQ(sentBody("COMPANY_EDIT_REQUEST"), R"({"no":200,"parentNo":300})");
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체정보]")));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("연결된 자료가 있습니다.")));
  // A saved change turns 저장 off as it arms its close: still on, no close is due.
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(ticked(*w), QList<int>{300});
  EXPECT_TRUE(w->btn_save->isEnabled());
  EXPECT_TRUE(t_company(200).isEmpty());
}

TEST_F(CompanyParentChangeTest, AStoppedServerIsSaidAtShowAndAtSave) {
  auto w = openFor300();
  server_.stop();
  click(*w, 400);
  w->btn_save->click();
  ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(w->errAlert).contains(QStringLiteral("[업체정보]")));
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(t_company(300).isEmpty());

  TCompanyParentChangeF second;
  second.edt_companyNo->setText(QStringLiteral("300"));
  second.show();
  ASSERT_TRUE(TestWait::func_Until([&] { return !second.errAlert->messages().isEmpty(); }));
  EXPECT_TRUE(last(second.errAlert).contains(QStringLiteral("[업체조회]")));
  EXPECT_EQ(second.cg_companyList->rowCount(), 2);  // the one empty row
  EXPECT_FALSE(second.spb_progress->isVisible());
  second.btn_save->click();
  EXPECT_TRUE(last(second.errAlert).contains(QStringLiteral("상위업체를 선택하세요.")));
}
