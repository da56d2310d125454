// The rider picker against the stand-in: the request of each opener code,
// an upper kind's blank company, refusals and a dead server, the labelled
// cells, and the choice written back with the company-kind rule and the
// rider's balance.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/common/ports/Windows.h"
#include "core/CommonUtils.h"
#include "support/Clicking.h"
#include "support/EventWait.h"
#include "ui/GridTestSupport.h"
#include "ui/FakeOpener.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/shopstaff/StaffMiniFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"

using namespace BoardTest;
using standin::Answer;
using standin::Body;

namespace {

// Each test scripts the server's answer, opens the picker under an opener code, then reads the
// recorded requests, the grid or the edits of a fake opener form. The code travels as the window's
// tag, so one window class is tested in many roles. The fixture owns one picker at a time.
class StaffMiniTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    DataSchemaService::proc_SetDbStaffMiniList();
    // Company 300 is the one the searches below are expected to name as companyNo. With "insert or
    // replace" a row 300 that already exists does not make the statement fail, but columns not
    // listed here go back to their defaults.
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no) "
                                     "values (300, '역삼지점', 'A', 'Y', 100)")));
  }
  void TearDown() override {
    // The window goes first, while what the base fixture set up is still there for its destructor.
    picker_.reset();
    OrderBoardFixture::TearDown();
  }
  // Builds an answer with one rider, number 21. companyKind is pasted into the JSON without
  // escaping, so it has to be a plain code such as "A". The balance has a fraction, 45000.5, so
  // that a rounded copy would show.
  static std::string riders(const char* companyKind) {
    return std::string(R"({"total":1,"pages":1,"list":[{"no":21,"id":"r21","name":"김배달","statusCode":"Y",)"
                       R"("roles":["D"],"kindCodes":["A","B"],"telNo":"010-1111-2222","bankCode":"004",)"
                       R"("connectedYn":true,"lng":127.0345,"lat":37.499,"deposit":{"totalPrice":45000.5},)"
                       R"("company":{"no":300,"name":"역삼지점","kindCode":")") +
           companyKind + R"(","statusCode":"Y"}}]})";
  }
  // Replaces the picker, so a reference returned by an earlier call is dead afterwards. The tag is
  // set before show() because a search may go out while the window is being shown, and its body
  // depends on the tag. The wait lets a caller count requests right after the call.
  TStaffMiniF& open(qint32 tag) {
    picker_ = std::make_unique<TStaffMiniF>();
    picker_->setTag(tag);
    picker_->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return *picker_;
  }
  // Counts from the start of the test, not from the last open(): two windows that search on
  // opening give 1, then 2.
  std::size_t sent() const { return server_.received("STAFF_SEARCH_REQUEST").size(); }
  std::unique_ptr<TStaffMiniF> picker_;
};

}  // namespace

TEST_F(StaffMiniTest, TheOpenerCodeDecidesTheRoles) {
  server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(riders("A"))));
  open(4101);
  ASSERT_EQ(sent(), 1u);  // in line
  EXPECT_EQ(sentBody("STAFF_SEARCH_REQUEST"),
            R"({"page":0,"size":20,"statusCodes":["Y"],"roles":["D"],"companyNo":300,"shareYn":false})");
  TStaffMiniF& p = open(7004);
  ASSERT_EQ(sent(), 2u);
  // Index 1 is the second request. Unlike the first one for 4101, it has no "roles" key: with 7004
  // the key is left out, not sent as an empty list.
  EXPECT_EQ(sentBody("STAFF_SEARCH_REQUEST", 1), R"({"page":0,"size":20,"statusCodes":["Y"],"companyNo":300,"shareYn":false})");
  EXPECT_EQ(p.windowTitle(), "직원조회");
  EXPECT_EQ(p.size(), QSize(1018, 739));
  // The cells, labelled.
  const TStaffSearchCols& c = p.staffSearchCols();
  ColumnGrid* g = p.cg_staffList;
  EXPECT_EQ(g->cells(c.name, 1), "김배달");
  EXPECT_EQ(g->cells(c.viewStatusCode, 1), "정상");
  // The answer's array ["A","B"] becomes one cell joined with a comma, and below the boolean true
  // becomes "Y".
  EXPECT_EQ(g->cells(c.kindCodes, 1), "A,B");
  EXPECT_FALSE(g->cells(c.viewKindCodes, 1).isEmpty());
  EXPECT_EQ(g->cells(c.connectedYn, 1), "Y");
  EXPECT_EQ(g->cells(c.lng, 1), "127.0345");
  EXPECT_EQ(g->cells(c.companyName, 1), "역삼지점");
  // The fill leaves the cursor on the first data row, row 0 being the header, so a rider is chosen
  // before the user clicks.
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(g->currentCol(), c.telNo);
}

TEST_F(StaffMiniTest, AnUpperKindWaitsAndTheBlankItemSendsNoCompany) {
  // The login has to come before open(), since the window decides while opening whether to search.
  loginAs(300, "Q");
  server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(riders("A"))));
  TStaffMiniF& p = open(7004);
  // Under kind "Q" opening sends nothing. The first request comes from the button, and its body
  // has no companyNo at all, rather than 0 or null.
  EXPECT_EQ(sent(), 0u);
  p.btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(sent(), 1u);
  EXPECT_EQ(sentBody("STAFF_SEARCH_REQUEST"), R"({"page":0,"size":20,"statusCodes":["Y"],"shareYn":false})");
}

TEST_F(StaffMiniTest, ARefusalAndADeadServerShowTheirTextAndAnEmptyGrid) {
  server_.script("STAFF_SEARCH_REQUEST", Answer::fail("1001", "조회 권한이 없습니다."));
  TStaffMiniF& p = open(7004);
  ASSERT_TRUE(TestWait::func_Idle());
  ASSERT_FALSE(p.errAlert->messages().isEmpty());
  EXPECT_TRUE(p.errAlert->messages().last().contains(QStringLiteral("직원조회")));
  EXPECT_TRUE(p.errAlert->messages().last().contains(QStringLiteral("조회 권한이 없습니다.")));
  server_.stop();
  p.btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // Without a new alert last() would still be the refusal above, so the absence of that text
  // proves the second failure wrote its own message.
  EXPECT_FALSE(p.errAlert->messages().last().contains(QStringLiteral("조회 권한이 없습니다.")));
  EXPECT_TRUE(p.errAlert->messages().last().contains(QStringLiteral("직원조회")));
  EXPECT_EQ(p.cg_staffList->cells(p.staffSearchCols().name, 1), "");
  // The failed search must leave the button's form tag at 0.
  EXPECT_EQ(func_FormTag(p.btn_search), 0);
}

TEST_F(StaffMiniTest, TheChoiceFollowsTheCodeTheCompanyKindRuleAndCarriesTheBalance) {
  // One row per opener code. 1033 and 8122 write the rider back and close the window; the
  // lower-case "b" is accepted for 8122. 8132 refuses a rider whose company is of kind "Q", and
  // 4242 matches no opener, so in both cases the edit stays empty and the picker stays open.
  const struct {
    const char* name;
    qint32 code;
    const char* companyKind;
    TFormKind formClass;
    QStringList edits;
    const char* edit;     // the edit checked
    const char* text;     // its text; nullptr: nothing written
    bool closes;
  } cases[] = {
      {"deposit out: the rider's balance", 1033, "A", func_FormKind<TDepositF>(),
       {"edt_depositMoveOutName", "edt_depositMoveOutUserNo", "edt_depositMoveOutTotalPrice"},
       "edt_depositMoveOutTotalPrice", "45000.5", true},
      {"rent from a branch's rider", 8122, "b", func_FormKind<TRentCreateF>(), {"edt_fromNo", "edt_fromName"}, "edt_fromName", "김배달", true},
      {"cost from a quarter's staff", 8132, "Q", func_FormKind<TCostCreateF>(), {"edt_fromNo", "edt_fromName"}, "edt_fromName", nullptr, false},
      {"an unknown code", 4242, "A", func_FormKind<TCostCreateF>(), {"edt_fromNo", "edt_fromName"}, "edt_fromName", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(riders(c.companyKind))));
    // Stands in for the opener's form with just the edits of this case. It has to exist before the
    // choice is made, and it ends with the pass, so the next case starts with empty edits.
    FakeOpener opener(c.formClass, c.edits);
    TStaffMiniF& p = open(c.code);
    p.cg_staffList->setCurrentRow(1);
    p.btn_selected->click();
    EXPECT_TRUE(TestWait::func_Idle());
    // A null and an empty QString compare equal, so a case without text passes when the edit was
    // never written.
    EXPECT_EQ(opener.text(c.edit), c.text ? QString::fromUtf8(c.text) : QString());
    EXPECT_EQ(p.isVisible(), !c.closes);
    // The refusal by company kind is the case that has to explain itself; for the unknown code no
    // alert is checked.
    if (c.code == 8132) {
      ASSERT_TRUE(TestWait::func_Idle());
      ASSERT_FALSE(p.Alert->messages().isEmpty());
      EXPECT_TRUE(p.Alert->messages().last().contains(QStringLiteral("사업본사 직원은 등록할 수 없습니다.")));
    }
  }
}

TEST_F(StaffMiniTest, AfterASortByAHeaderClickTheChosenRowCarriesItsOwnBalance) {
  server_.answerAlways(
      "STAFF_SEARCH_REQUEST",
      Answer::ok(Body::object(
          R"({"total":2,"pages":1,"list":[)"
          R"({"no":21,"name":"김배달","statusCode":"Y","deposit":{"totalPrice":45000.5},"company":{"no":300,"kindCode":"A"}},)"
          R"({"no":22,"name":"가나다","statusCode":"Y","deposit":{"totalPrice":120},"company":{"no":300,"kindCode":"A"}}]})")));
  FakeOpener opener(func_FormKind<TDepositF>(),
                    {"edt_depositMoveOutName", "edt_depositMoveOutUserNo", "edt_depositMoveOutTotalPrice"});
  TStaffMiniF& p = open(1033);
  ColumnGrid& g = *p.cg_staffList;
  const int name = p.staffSearchCols().name;
  ASSERT_EQ(g.cells(name, 1), "김배달");
  GridTest::clickHeader(g, name);
  ASSERT_EQ(g.cells(name, 1), "가나다");  // ascending: the second answer item now heads the list
  // Row 1 now holds rider 22, who came second in the answer.
  GridTest::clickCell(g, name, 1);
  proc_ClickNamed(p, "btn_selected");
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(opener.text("edt_depositMoveOutName"), "가나다");
  EXPECT_EQ(opener.text("edt_depositMoveOutUserNo"), "22");
  // A balance looked up by grid row in the unsorted answer would be 45000.5, that of rider 21. The
  // value 120 shows that it follows the rider through the sort.
  EXPECT_EQ(opener.text("edt_depositMoveOutTotalPrice"), "120");
}

TEST_F(StaffMiniTest, ChoosingOnAnEmptyGridDoesNothing) {
  server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  FakeOpener opener(func_FormKind<TTotalF>(), {"edt_orderStaffValue"});
  TStaffMiniF& p = open(7004);
  p.btn_selected->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(opener.text("edt_orderStaffValue"), "");
  // The page box keeps one entry even when the answer reports 0 pages.
  EXPECT_EQ(p.cbb_staffPagerPage->count(), 1);
}
