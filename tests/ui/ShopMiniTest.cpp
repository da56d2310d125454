// The shop picker against the stand-in: the request of a show, a search and
// each paging control, refusals and a dead server, the order entry share
// rule, the cells of an answer and the choice written back to the opener.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/common/ports/Windows.h"
#include "core/CommonUtils.h"
#include "support/EventWait.h"
#include "ui/FakeOpener.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/shopstaff/ShopMiniFrm.h"
#include "widgets/ColumnComboBox.h"

using namespace BoardTest;
using standin::Answer;
using standin::Body;

namespace {

// Each test follows the same path: a helper sets the answer, open() builds and shows the picker,
// settled() waits for the search to finish, and the checks read the grid or the request body the
// server received. Only one picker is alive at a time, in picker_.
class ShopMiniTest : public OrderBoardFixture {
 protected:
  // The companies go in before a test calls open(), because the picker's company list and the
  // order share check are tested against these rows.
  void SetUp() override {
    OrderBoardFixture::SetUp();
    DataSchemaService::proc_SetDbShopMiniList();
    // 300 (the user's) with its branches 400, sharing orders both ways and
    // granting the right, and 500, which does neither.
    treeCompany(300, 0, "400", "N");
    treeCompany(400, 300, "300", "Y");
    // Company 500 is searched like the others under tag 7004 and is the one refused under tag
    // 7020.
    treeCompany(500, 300, "", "N");
  }
  void TearDown() override {
    // The picker goes first, so no window outlives what the base fixture then takes down.
    picker_.reset();
    OrderBoardFixture::TearDown();
  }
  // The five bound values fill the placeholders in column order: no, name, branch_no,
  // share_company_nos, order_share_role_yn. Kind, status and quarter are the same for each
  // company. A row that collides on a unique key is replaced instead of failing the insert.
  static void treeCompany(qint32 no, qint32 branch, const char* shares, const char* orderRight) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no, "
                                     "branch_no, share_company_nos, order_share_role_yn) values (?, ?, 'A', 'Y', 100, ?, ?, ?)"),
                      {no, QStringLiteral("업체%1").arg(no), branch, QString::fromLatin1(shares),
                       QString::fromLatin1(orderRight)}));
  }
  // The totals and the rows are independent, so a test can claim many pages and send few rows:
  // shops(60, 3, 21, 1) says 60 shops on 3 pages but lists shop 21 alone.
  static std::string shops(int total, int pages, int first, int count) {
    std::string items;
    for (int i = 0; i < count; ++i) {
      const int no = first + i;
      // The comma goes before each item except the first, so a count of 0 leaves a valid empty
      // list.
      if (i) items += ",";
      // The two block flags differ, so a mix-up of their check box columns would show.
      items += "{\"no\":" + std::to_string(no) + ",\"name\":\"매장" + std::to_string(no) +
               "\",\"telNo\":\"02-555-" + std::to_string(1000 + no) +
               "\",\"statusCode\":\"Y\",\"deposit\":{\"totalPrice\":1234567.5,\"readyManagePrice\":-2500},"
               "\"setting\":{\"orderBlockYn\":true,\"messageBlockYn\":false,\"manageFeeDate\":15,\"manageBaseFee\":30000},"
               "\"company\":{\"no\":300,\"name\":\"역삼지점\"},\"lng\":127.0345,\"lat\":37.499}";
    }
    return "{\"total\":" + std::to_string(total) + ",\"pages\":" + std::to_string(pages) + ",\"list\":[" + items + "]}";
  }
  // This answer stands for later searches too and starts at shop 1 whatever page was asked for.
  // The paging test therefore checks the requests and not the rows.
  void answerShops(int total, int pages, int count) {
    server_.answerAlways("SHOP_SEARCH_REQUEST", Answer::ok(Body::object(shops(total, pages, 1, count))));
  }
  // The picker for `tag`, shown.
  TShopMiniF& open(qint32 tag, qint32 presetCompany = 0) {
    // The new picker is built before the assignment destroys the old one. A reference from an
    // earlier open() is dead after this line.
    picker_ = std::make_unique<TShopMiniF>();
    // Tag and preset must be set before show(), because showing the picker can already start a
    // search with them. A preset of 0 means none.
    picker_->setTag(tag);
    picker_->ccbb_companies->setTag(presetCompany);
    picker_->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return *picker_;
  }
  void settled(std::size_t requests) {
    // The count is the total since the test began, so a second search is settled(2). It is met as
    // soon as the request arrives, which is why the button's tag must also be back at 0. A failed
    // ASSERT leaves only this helper, not the test.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return server_.received("SHOP_SEARCH_REQUEST").size() >= requests && func_FormTag(picker_->btn_shopSearch) == 0;
    }, 15000));
    ASSERT_TRUE(TestWait::func_Idle());
  }
  std::size_t sent() const { return server_.received("SHOP_SEARCH_REQUEST").size(); }

  std::unique_ptr<TShopMiniF> picker_;
};

}  // namespace

TEST_F(ShopMiniTest, ALowerKindsShowSearchesItsOwnCompanyAndFillsTheCells) {
  answerShops(2, 1, 2);
  TShopMiniF& p = open(7004);
  settled(1);
  EXPECT_EQ(p.windowTitle(), "매장 찾기");
  EXPECT_EQ(p.size(), QSize(1018, 739));
  EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST"), R"({"page":0,"size":20,"companyNo":300,"statusCodes":["Y"]})");
  EXPECT_EQ(p.ccbb_companies->tag(), 300);
  const TShopSearchCols& c = p.shopSearchCols();
  ColumnGrid* g = p.cg_shopList;
  // Column 0 is hidden by its zero width.
  EXPECT_EQ(g->colWidth(0), 0);
  // Row 0 holds the headers, so row 2 is the second shop of the answer.
  EXPECT_EQ(g->cells(c.name, 2), "매장2");
  // The answer's 1234567.5 is rounded to a whole amount and grouped by thousands.
  EXPECT_EQ(g->cells(c.depositTotalPrice, 1), "1,234,568");
  EXPECT_EQ(g->cells(c.depositReadyManagePrice, 1), "-2,500");
  EXPECT_EQ(g->cells(c.settingManageFeeDate, 1), "15");
  EXPECT_EQ(g->cells(c.settingManageBaseFee, 1), "30,000");
  EXPECT_EQ(g->cells(c.lng, 1), "127.0345");
  EXPECT_TRUE(g->checkBoxState(c.settingOrderBlockYn, 1));
  EXPECT_FALSE(g->checkBoxState(c.settingMessageBlockYn, 1));
  // Filling the grid also selects the first data row.
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(g->currentCol(), c.telNo);
  EXPECT_EQ(p.cbb_shopPagerPage->count(), 1);

  // A keyword, trimmed.
  p.edt_searchValue->setText(QStringLiteral("  역삼 "));
  p.btn_shopSearch->click();
  EXPECT_TRUE(TestWait::func_Idle());
  settled(2);
  EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST", 1),
            R"({"page":0,"size":20,"companyNo":300,"searchValue":"역삼","statusCodes":["Y"]})");
}

TEST_F(ShopMiniTest, AnUpperKindWaitsAndTheBlankItemSendsNoCompany) {
  // The login comes before open(), since the user's kind decides whether showing the picker
  // searches.
  loginAs(300, "Q");
  answerShops(1, 1, 1);
  TShopMiniF& p = open(7004, 400);
  ASSERT_TRUE(TestWait::func_Idle());
  // The idle wait comes first so that a late request would still be counted. The preset 400 is not
  // taken either: the blank item stays chosen.
  EXPECT_EQ(sent(), 0u);
  EXPECT_EQ(p.ccbb_companies->itemIndex(), 0);
  EXPECT_EQ(p.ccbb_companies->columnText(0, 1).trimmed(), "");
  p.btn_shopSearch->click();
  EXPECT_TRUE(TestWait::func_Idle());
  settled(1);
  // With the blank item the companyNo key is left out altogether, not sent as 0.
  EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST"), R"({"page":0,"size":20,"statusCodes":["Y"]})");
}

TEST_F(ShopMiniTest, APresetCompanyIsChosenAndAnUnlistedOneLeavesTheFirst) {
  answerShops(0, 0, 0);
  open(7004, 500);
  settled(1);
  EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST"), R"({"page":0,"size":20,"companyNo":500,"statusCodes":["Y"]})");
  // This replaces the first picker, but the server keeps counting, so the next search is the
  // second.
  TShopMiniF& p = open(7004, 999);
  settled(2);
  EXPECT_EQ(p.ccbb_companies->itemIndex(), 0);
  // The expected number is read from the combo's first item, so the check does not depend on which
  // company is listed first.
  EXPECT_EQ(p.ccbb_companies->tag(), func_TextToInt(p.ccbb_companies->columnText(0, 0)));
}

TEST_F(ShopMiniTest, PagingSendsThePageMinusOneAndTheSize) {
  answerShops(60, 3, 20);
  TShopMiniF& p = open(7004);
  settled(1);
  EXPECT_EQ(p.cbb_shopPagerPage->count(), 3);
  // The steps build on each other and must keep their order. The shown page runs 1, 1, 2, 3, 3, 2,
  // 1 and ends at 1 with the new size, while the body's page is one less.
  const struct {
    const char* name;
    std::function<void()> act;
    const char* body;  // nullptr: nothing sent
  } steps[] = {
      {"◀ on the first page", [&] { p.btn_staffPagerPrev->click(); }, nullptr},
      {"▶", [&] { p.btn_shopPagerNext->click(); }, R"({"page":1,"size":20,"companyNo":300,"statusCodes":["Y"]})"},
      {"▶ to the last", [&] { p.btn_shopPagerNext->click(); }, R"({"page":2,"size":20,"companyNo":300,"statusCodes":["Y"]})"},
      {"▶ on the last page", [&] { p.btn_shopPagerNext->click(); }, nullptr},
      {"◀", [&] { p.btn_staffPagerPrev->click(); }, R"({"page":1,"size":20,"companyNo":300,"statusCodes":["Y"]})"},
      {"a chosen page", [&] {
         // In Qt, setting the index by code does not send activated, the signal of a user's
         // choice, so the test emits it by hand.
         p.cbb_shopPagerPage->setCurrentIndex(0);
      EXPECT_TRUE(TestWait::func_Idle());
         emit p.cbb_shopPagerPage->activated(0);
         EXPECT_TRUE(TestWait::func_Idle());
       }, R"({"page":0,"size":20,"companyNo":300,"statusCodes":["Y"]})"},
      {"a new size", [&] {
         p.cbb_shopPagerSize->setCurrentIndex(1);
         emit p.cbb_shopPagerSize->activated(1);
         EXPECT_TRUE(TestWait::func_Idle());
       }, R"({"page":0,"size":50,"companyNo":300,"statusCodes":["Y"]})"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // The number of searches so far is also the index of the next body, and one more is the count
    // to wait for.
    const std::size_t before = sent();
    s.act();
    if (!s.body) {
      // Waiting until idle gives a wrongly sent request time to arrive before the count is
      // compared.
      ASSERT_TRUE(TestWait::func_Idle());
      EXPECT_EQ(sent(), before);
      continue;
    }
    settled(before + 1);
    EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST", before), s.body);
    // Paging sets no mark: the answer refills the page combo.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return p.cbb_shopPagerPage->currentText() == QString::number(p.shopPager().page); }, 15000));
  }
  // An answer without pages leaves only "1".
  answerShops(0, 0, 0);
  p.btn_shopSearch->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // sent() is read after the click, so the wait here rests on the button's tag and the idle check.
  settled(sent());
  EXPECT_EQ(p.cbb_shopPagerPage->count(), 1);
  EXPECT_EQ(p.cbb_shopPagerPage->currentText(), "1");
}

TEST_F(ShopMiniTest, AnOlderPagesLateAnswerIsDropped) {
  server_.answerAlways("SHOP_SEARCH_REQUEST", Answer::ok(Body::object(shops(60, 3, 1, 1))));
  TShopMiniF& p = open(7004);
  settled(1);
  // The scripted answer serves one request and is held back until the test releases "page2".
  server_.script("SHOP_SEARCH_REQUEST", Answer::ok(Body::object(shops(60, 3, 21, 1))).held("page2"));
  p.btn_shopPagerNext->click();  // page 2, slow
  // The page 2 request must have arrived before the next answer is set up, so that it, and not
  // page 3, takes the held one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sent() == 2; }, 15000));
  p.cbb_shopPagerPage->setCurrentIndex(2);
  server_.answerAlways("SHOP_SEARCH_REQUEST", Answer::ok(Body::object(shops(60, 3, 41, 1))));
  emit p.cbb_shopPagerPage->activated(2);  // page 3, at once
  EXPECT_TRUE(TestWait::func_Idle());
  // With 20 shops a page, page 3 starts at shop 41 and page 2 at shop 21, so the number in row 1
  // tells which answer filled the grid.
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.cg_shopList->cells(p.shopSearchCols().no, 1) == "41"; }, 15000));
  ASSERT_TRUE(ServiceTest::releaseAndSettle(server_, "page2"));
  // The released page 2 answer would have put 21 here.
  EXPECT_EQ(p.cg_shopList->cells(p.shopSearchCols().no, 1), "41");
}

TEST_F(ShopMiniTest, ARefusalAndADeadServerShowTheirTextAndLeaveThePickerUsable) {
  server_.script("SHOP_SEARCH_REQUEST", Answer::fail("1001", "조회 권한이 없습니다."));
  TShopMiniF& p = open(7004);
  // A refused search also brings the button's tag back to 0, so the same wait works.
  settled(1);
  ASSERT_FALSE(p.errAlert->messages().isEmpty());
  EXPECT_TRUE(p.errAlert->messages().last().contains(QStringLiteral("매장조회")));
  EXPECT_TRUE(p.errAlert->messages().last().contains(QStringLiteral("조회 권한이 없습니다.")));
  EXPECT_EQ(p.cg_shopList->cells(p.shopSearchCols().name, 1), "");

  server_.stop();
  p.btn_shopSearch->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // A stopped server records no further request, so the wait is on the button's tag alone.
  ASSERT_TRUE(QTest::qWaitFor([&] { return func_FormTag(p.btn_shopSearch) == 0; }, 15000));
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(p.errAlert->messages().last().contains(QStringLiteral("매장조회")));
  // The last message must be a new one and not the refusal left from the first search.
  EXPECT_FALSE(p.errAlert->messages().last().contains(QStringLiteral("조회 권한이 없습니다.")));
  // The header and one blank row remain.
  EXPECT_EQ(p.cg_shopList->rowCount(), 2);
}

TEST_F(ShopMiniTest, OrderEntryRefusesACompanyThatDoesNotShareOrders) {
  answerShops(1, 1, 1);
  TShopMiniF& p = open(7020, 500);
  ASSERT_TRUE(TestWait::func_Idle());
  // The share rule is checked before sending, so the refusal costs no request.
  EXPECT_EQ(sent(), 0u);
  ASSERT_FALSE(p.errAlert->messages().isEmpty());
  EXPECT_TRUE(p.errAlert->messages().last().contains(
      QStringLiteral("선택한 지사와 공유하지 않았거나 주문권한을 허용하지 않았습니다.")));
  // A refusal must not leave the button marked as searching, or the next click could not be waited
  // for.
  EXPECT_EQ(func_FormTag(p.btn_shopSearch), 0);
  // A sharing company with the right is searched.
  p.ccbb_companies->setItemIndex(p.ccbb_companies->findColumnText(0, QStringLiteral("400")));
  p.btn_shopSearch->click();
  EXPECT_TRUE(TestWait::func_Idle());
  settled(1);
  EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST"), R"({"page":0,"size":20,"companyNo":400,"statusCodes":["Y"]})");
}

TEST_F(ShopMiniTest, TheChoiceGoesToTheOpenerAndClosesOnlyWhenWritten) {
  answerShops(1, 1, 1);
  // The opener must exist before the choice is made. It is registered as the deposit window's kind
  // and holds the three fields that tag 1033 writes.
  FakeOpener deposit(func_FormKind<TDepositF>(),
                     {"edt_depositMoveOutName", "edt_depositMoveOutUserNo", "edt_depositMoveOutTotalPrice"});
  TShopMiniF& p = open(1033);
  settled(1);
  p.cg_shopList->setCurrentRow(1);
  p.btn_selected->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(deposit.text("edt_depositMoveOutName"), "매장1");
  EXPECT_EQ(deposit.text("edt_depositMoveOutUserNo"), "1");
  EXPECT_EQ(deposit.text("edt_depositMoveOutTotalPrice"), "1234568");  // the money text read back
  EXPECT_FALSE(p.isVisible());

  // An unknown code writes nothing and stays open.
  TShopMiniF& other = open(4242);
  settled(2);
  other.cg_shopList->setCurrentRow(1);
  other.btn_selected->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(other.isVisible());
}
