// The product list and the product editor against the demo agency: the three
// searches of the opening with their periods, the page rule, refusals and a
// stopped server that keep the rows, the row upserts, the commands, and the
// editor's create and edit with the rows they leave in the list. With
// TARSEL_DIALOG_SHOT set (a folder) each page and the editor are saved there
// as pictures.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "support/Clicking.h"
#include "SaveAnswersSupport.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "ui/ProductTestSupport.h"
#include "ui/shopstaff/ProductFrm.h"
#include "ui/shopstaff/ProductListFrm.h"
#include "widgets/AmountEdit.h"

using namespace ProductTest;
using standin::Answer;
using standin::Body;

namespace {

// Each test logs in before it opens a window, because the requests carry the company of the login:
// 300 after "A" and 100 after "Q". The expected rows and bodies below depend on that choice.
class ProductListTest : public ProductFixture {
 protected:
  // The list as the ribbon opens it: page 0, then shown, its searches answered.
  std::unique_ptr<TProductListF> open() {
    auto w = std::make_unique<TProductListF>();
    w->pgr_product->setCurrentIndex(0);
    w->show();
    // The wait for idle comes before settle, because pending() is also 0 in a window that has not
    // yet begun its searches.
    EXPECT_TRUE(TestWait::func_Idle());
    settle(*w);
    return w;
  }
  // Waits until the window has no request out. A timeout is reported as a failure but does not end
  // the test, so the checks after it may then fail as well.
  static void settle(const TProductListF& w) {
    EXPECT_TRUE(TestWait::func_Until([&] { return w.pending() == 0; }));
  }
  static void settle(const TProductF& w) {
    EXPECT_TRUE(TestWait::func_Until([&] { return w.pending() == 0; }));
  }
  static void shoot(QWidget* w, const char* name) {
    TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", *w, QString::fromLatin1(name));
  }
  // Builds an order whose totals follow from the quantity: an ea of 2 gives a totalPrice of 96000
  // and a totalTax of 9600. The product number stays 7002 whatever name is passed, and fields not
  // set here keep the defaults of the DTO.
  static TProductOrderDto order(qint32 no, const QString& product, qint32 ea) {
    TProductOrderDto o;
    o.no = no;
    o.sellCompanyNo = 100;
    o.sellName = QStringLiteral("타르셀 운영본사");
    o.buyCompanyNo = 300;
    o.buyName = QStringLiteral("역삼지점");
    o.productNo = 7002;
    o.productName = product;
    o.ea = ea;
    o.price = 48000;
    o.tax = 4800;
    // The double literals make this a floating point product, so a large quantity cannot overflow
    // a qint32.
    o.totalPrice = 48000.0 * ea;
    o.totalTax = 4800.0 * ea;
    o.lng = 127.0276245;
    return o;
  }
};

}  // namespace

TEST_F(ProductListTest, OpeningSendsTheThreeSearchesOnThePurchasePage) {
  logIn("A");
  auto w = open();
  // The expected period runs from the start of yesterday to the end of today, not over the last 24
  // hours.
  const std::string from = today(-1).toStdString(), to = today().toStdString();
  // The bodies are compared sorted, so the test does not depend on which of the two searches is
  // sent first. They differ only in sellYn, and "false" sorts before "true".
  EXPECT_EQ(
      sortedBodies("PRODUCT_ORDER_SEARCH_REQUEST"),
      (std::vector<std::string>{R"({"page":0,"size":999,"searchFromDt":")" + from + R"( 00:00:00","searchToDt":")" +
                                    to + R"( 23:59:59","sellYn":false,"companyNo":300})",
                                R"({"page":0,"size":999,"searchFromDt":")" + from + R"( 00:00:00","searchToDt":")" +
                                    to + R"( 23:59:59","sellYn":true,"companyNo":300})"}));
  EXPECT_EQ(sortedBodies("PRODUCT_SEARCH_REQUEST"),
            std::vector<std::string>{R"({"page":0,"size":999,"companyNo":300})"});
  EXPECT_EQ(w->dtp_fromDt->date(), Clock::now().date().addDays(-1));
  EXPECT_EQ(w->dtp_toDt->date(), Clock::now().date());

  EXPECT_EQ(w->pgr_product->currentIndex(), 0);
  EXPECT_TRUE(w->pnl_productBuy->isVisible());
  EXPECT_FALSE(w->pnl_productSell->isVisible());
  EXPECT_FALSE(w->pnl_product->isVisible());
  EXPECT_TRUE(w->dtp_fromDt->isVisible());
  EXPECT_TRUE(w->dtp_toDt->isVisible());

  // The purchase of today, its cells as the grid shows them.
  const ColumnGrid* buy = w->cg_productOrderBuy;
  ASSERT_EQ(numbers(buy), QStringList{"8003"});
  EXPECT_EQ(buy->colCount(), 30);
  // Indexes count from 0, so memo at 29 is the last of the 30 columns. An index of -1 is no valid
  // position: these grids have no column for the tax of one piece or the partner code of a
  // product.
  EXPECT_EQ(w->productOrderBuyCols().tax, -1);
  EXPECT_EQ(w->productOrderBuyCols().memo, 29);
  EXPECT_EQ(w->productCols().partnerCode, -1);
  EXPECT_EQ(w->cg_product->colCount(), 6);
  const int r = buy->firstDataRow();
  // The amounts are expected with thousands separators: 3 pieces at 35,000 make 105,000, with
  // 10,500 of tax.
  const struct {
    const char* column;
    const char* text;
  } cells[] = {{"sellPartnerCode", "TARSEL"},
               {"sellName", "타르셀"},
               {"sellCompanyNo", "0"},
               {"buyCompanyNo", "300"},
               {"buyName", "역삼지점"},
               {"productName", "배달 가방(대)"},
               {"ea", "3"},
               {"price", "35,000"},
               {"totalPrice", "105,000"},
               {"totalTax", "10,500"},
               {"lng", "127.033"},
               {"memo", "지점 비품 추가"}};
  // The column name goes into the failure message, since this one line checks every cell of the
  // table.
  for (const auto& c : cells) EXPECT_EQ(cell(buy, c.column, r), QString::fromUtf8(c.text)) << c.column;
  EXPECT_TRUE(buy->hasCheckBox(w->productOrderBuyCols().checkbox, r));
  EXPECT_FALSE(buy->checkBoxState(w->productOrderBuyCols().checkbox, r));
  shoot(w.get(), "product_list_buy.png");

  // Nothing sold and no own products: each grid keeps one blank row.
  EXPECT_EQ(numbers(w->cg_productOrderSell), QStringList{""});
  EXPECT_EQ(numbers(w->cg_product), QStringList{""});
}

TEST_F(ProductListTest, SearchOfThePageTakesWholeDaysAndTheProductPageNoDates) {
  logIn("Q");
  auto w = open();
  EXPECT_EQ(numbers(w->cg_productOrderSell), QStringList{"8002"});
  EXPECT_EQ(numbers(w->cg_product), (QStringList{"7002", "7003"}));
  // Row 0 is the header, so row 1 is product 7002 and row 2 is product 7003, which is not enabled.
  EXPECT_EQ(cell(w->cg_product, "enabledYn", 2), "N");
  EXPECT_EQ(cell(w->cg_product, "price", 1), "48,000");
  EXPECT_EQ(cell(w->cg_product, "taxYn", 1), "Y");

  w->pgr_product->setCurrentIndex(1);
  EXPECT_TRUE(w->pnl_productSell->isVisible());
  EXPECT_FALSE(w->pnl_productBuy->isVisible());
  shoot(w.get(), "product_list_sell.png");
  // The times 17:45:12 and 00:05:00 must not reach the request: the body below still runs from
  // 00:00:00 of the first day to 23:59:59 of the last.
  w->dtp_fromDt->setDateTime(QDateTime(Clock::now().date().addDays(-7), QTime(17, 45, 12)));
  w->dtp_toDt->setDateTime(QDateTime(Clock::now().date(), QTime(0, 5, 0)));
  QTest::mouseClick(w->btn_search, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  settle(*w);
  // The opening sent two order searches, so a total of 3 means that the sales page sent its own
  // search and did not repeat the one for purchases.
  ASSERT_EQ(count("PRODUCT_ORDER_SEARCH_REQUEST"), 3u);
  EXPECT_EQ(server_.lastReceived("PRODUCT_ORDER_SEARCH_REQUEST")->body().toJson(),
            R"({"page":0,"size":999,"searchFromDt":")" + today(-7).toStdString() + R"( 00:00:00","searchToDt":")" +
                today().toStdString() + R"( 23:59:59","sellYn":true,"companyNo":100})");

  w->pgr_product->setCurrentIndex(2);
  EXPECT_TRUE(w->pnl_product->isVisible());
  EXPECT_FALSE(w->pnl_productSell->isVisible());
  EXPECT_FALSE(w->dtp_fromDt->isVisible());
  EXPECT_FALSE(w->dtp_toDt->isVisible());
  QTest::mouseClick(w->btn_search, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  settle(*w);
  // The button searches only for the page in front: the order searches stay at 3, while the
  // product searches go from the 1 of the opening to 2.
  EXPECT_EQ(count("PRODUCT_ORDER_SEARCH_REQUEST"), 3u);
  ASSERT_EQ(count("PRODUCT_SEARCH_REQUEST"), 2u);
  EXPECT_EQ(server_.lastReceived("PRODUCT_SEARCH_REQUEST")->body().toJson(),
            R"({"page":0,"size":999,"companyNo":100})");
  shoot(w.get(), "product_list_products.png");
}

TEST_F(ProductListTest, ARefusalOrAStoppedServerKeepsTheRowsAndAlerts) {
  logIn("Q");
  auto w = open();
  w->pgr_product->setCurrentIndex(1);
  // Scripted after open(), so the searches of the opening get their normal answers and fill the
  // rows that the refusal must leave alone.
  server_.script("PRODUCT_ORDER_SEARCH_REQUEST", Answer::fail("0012", "조회된 주문이 없습니다."));
  proc_Click(w->btn_search);
  settle(*w);
  EXPECT_EQ(numbers(w->cg_productOrderSell), QStringList{"8002"});
  // The alert must carry both the heading of the order searches and the text the server gave as
  // its reason.
  EXPECT_TRUE(lastMessage(w->errAlert).contains("주문관리"));
  EXPECT_TRUE(lastMessage(w->errAlert).contains("조회된 주문이 없습니다."));

  // Stopped only once the rows are loaded. The search that now fails must still be counted off,
  // since settle waits for pending() to come back to 0.
  server_.stop();
  w->pgr_product->setCurrentIndex(2);
  proc_Click(w->btn_search);
  settle(*w);
  EXPECT_EQ(numbers(w->cg_product), (QStringList{"7002", "7003"}));
  EXPECT_TRUE(lastMessage(w->errAlert).contains("상품관리"));
}

TEST_F(ProductListTest, RepeatedSearchesWhileOneIsOutSendOne) {
  logIn("Q");
  auto w = open();
  w->pgr_product->setCurrentIndex(2);
  Answer slow = Answer::fail("0012", "늦은 답");
  // The delay keeps the search out long enough for the further attempts below to meet it.
  slow.delay = std::chrono::milliseconds(600);
  server_.script("PRODUCT_SEARCH_REQUEST", slow);
  QTest::mouseClick(w->btn_search, Qt::LeftButton);
  // Waits for the request to arrive, not for its answer. The count of 2 is the search of the
  // opening plus this one.
  ASSERT_TRUE(TestWait::func_Until([&] { return count("PRODUCT_SEARCH_REQUEST") == 2; }));
  EXPECT_FALSE(w->btn_search->isEnabled()) << "held while the search is out";
  QTest::mouseClick(w->btn_search, Qt::LeftButton);
  // A mouse click does nothing on a disabled button, so the handler is also called directly: it
  // has to turn down a second search by itself, without relying on the button.
  w->btn_searchClick();
  settle(*w);
  EXPECT_EQ(count("PRODUCT_SEARCH_REQUEST"), 2u);
  EXPECT_TRUE(w->btn_search->isEnabled());
  EXPECT_TRUE(lastMessage(w->errAlert).contains("늦은 답"));
  // The refusal keeps the list.
  EXPECT_EQ(numbers(w->cg_product), (QStringList{"7002", "7003"}));
}

TEST_F(ProductListTest, UpsertsRewriteTheirRowOrAddOne) {
  logIn("A");
  auto w = open();
  ColumnGrid* sell = w->cg_productOrderSell;
  const int box = w->productOrderSellCols().checkbox;
  // The cases run in order on one grid, and each starts from the rows the case before it left.
  // Moving one changes what the others must expect.
  const struct {
    const char* kind;
    qint32 no;
    const char* product;
    QStringList rows;
  } cases[] = {
      {"sell", 0, "영번 주문", {""}},                       // number 0: nothing
      {"rent", 8101, "다른 종류", {""}},                    // another kind: nothing
      {"sell", 8101, "배달 헬멧", {"8101"}},                // the blank row of the empty grid is used
      {"sell", 8102, "배달 가방", {"8101", "8102"}},        // a new number: a row added
      {"sell", 8101, "배달 헬멧(수정)", {"8101", "8102"}},  // a known number: its row rewritten
  };
  for (const auto& c : cases) {
    // The rowCount of 3, the header and two orders, is reached only before the last case. The
    // earlier cases with 8101 find one data row and skip this. The box ticked here has to survive
    // the rewrite of row 1.
    if (c.no == 8101 && sell->rowCount() == 3) sell->setCheckBoxState(box, 1, true);
    w->proc_SetUIProductOrderInfo(QString::fromLatin1(c.kind), order(c.no, QString::fromUtf8(c.product), 2));
    EXPECT_EQ(numbers(sell), c.rows) << c.product;
  }
  EXPECT_EQ(cell(sell, "productName", 1), "배달 헬멧(수정)");
  // The order was made with 2 pieces: 2 x 48,000 is 96,000.
  EXPECT_EQ(cell(sell, "totalPrice", 1), "96,000");
  // The coordinate keeps its seven decimals. Six significant digits would give 127.028.
  EXPECT_EQ(cell(sell, "lng", 1), "127.0276245");
  EXPECT_TRUE(sell->checkBoxState(box, 1));  // the rewrite leaves the box
  EXPECT_TRUE(sell->hasCheckBox(box, 2));
  // The added row has a box of its own and does not take over the tick of the row above.
  EXPECT_FALSE(sell->checkBoxState(box, 2));
  // The purchase grid is not touched by a sale.
  EXPECT_EQ(numbers(w->cg_productOrderBuy), QStringList{"8003"});

  TProductDto product;
  product.no = 7101;
  product.name = QStringLiteral("배달 조끼");
  product.price = 12500.4;
  product.taxYn = true;
  w->proc_SetUIProductInfo(product);
  // The same product is passed again with number 0, which must neither add a row nor touch the one
  // just written.
  product.no = 0;
  w->proc_SetUIProductInfo(product);
  EXPECT_EQ(numbers(w->cg_product), QStringList{"7101"});
  // The price of 12500.4 is shown as a whole amount.
  EXPECT_EQ(cell(w->cg_product, "price", 1), "12,500");
  // The test does not set enabledYn, so this N comes from the default of the DTO.
  EXPECT_EQ(cell(w->cg_product, "enabledYn", 1), "N");
}

TEST_F(ProductListTest, CommandsOnEmptyGridsAndOnChosenRows) {
  logIn("A");
  auto w = open();
  // The sales grid holds only its blank row, which has no number to open, so the press ends in an
  // alert instead of a window.
  QTest::mouseClick(w->btn_productSell, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(lastMessage(w->errAlert), func_AlertHtml("판매수정", "판매 정보를 선택하세요."));
  QTest::mouseClick(w->btn_productEdit, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(modals_, 0);
  // Two refused presses leave one message in the alert, not two.
  EXPECT_EQ(w->errAlert->messages().size(), 1);

  // A chosen row opens its window with the row's number; a new one with none.
  QString no = QStringLiteral("-");
  // Runs with each modal window a command opens: it notes the number the window was given and
  // rejects it, so the command can finish. The starting text "-" matches none of the expected
  // values.
  script_ = [&](QDialog* d) {
    no = d->findChild<QLineEdit*>(QStringLiteral("edt_no"))->text();
    d->reject();
  };
  // Company 300 has sold nothing, so the order to choose is put in directly. It takes the blank
  // row, which is row 1.
  w->proc_SetUIProductOrderInfo(QStringLiteral("sell"), order(8002, QStringLiteral("배달 헬멧"), 1));
  // The column comes first and the row second: this is column 6 of row 1.
  w->cg_productOrderSell->setCurrentCell(6, 1);
  QTest::mouseClick(w->btn_productSell, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(modalClass_, "TProductOrderF");
  EXPECT_EQ(no, "8002");
  QTest::mouseClick(w->btn_productBuy, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  // A purchase starts as a new order even while a sale is chosen, so the number of the chosen row
  // must not be carried over.
  EXPECT_EQ(no, "");
  QTest::mouseClick(w->btn_productAdd, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(modalClass_, "TProductF");
  EXPECT_EQ(no, "");
  EXPECT_EQ(modals_, 3);
}

TEST_F(ProductListTest, EditorCreatesProductsIntoTheListAndStaysOpen) {
  logIn("A");
  auto w = open();
  script_ = [&](QDialog* d) {
    // The cast is unchecked. It holds because btn_productAdd opens a TProductF.
    auto* e = static_cast<TProductF*>(d);
    EXPECT_EQ(e->edt_companyNo->text(), "300");
    EXPECT_EQ(e->edt_companyName->text(), "역삼지점");
    EXPECT_EQ(e->edt_price->text(), "0");
    EXPECT_TRUE(e->cb_taxYn->isChecked());
    EXPECT_TRUE(e->cb_enabledYn->isChecked());
    EXPECT_TRUE(e->edt_no->isReadOnly());
    shoot(e, "product_editor.png");

    // An empty name is the service's own refusal: nothing sent.
    QTest::mouseClick(e->btn_save, Qt::LeftButton);
    EXPECT_TRUE(TestWait::func_Idle());
    settle(*e);
    EXPECT_EQ(count("PRODUCT_CREATE_REQUEST"), 0u);
    EXPECT_EQ(lastMessage(e->errAlert), func_AlertHtml("상품관리", "필수정보가 없습니다.[등록자정보, 상품명]"));

    // The blanks around the name must be gone from the request, whose body has the bare name.
    e->edt_name->setText(QStringLiteral("  배달 조끼 "));
    e->edt_price->setValue(12500);
    EXPECT_EQ(e->edt_price->text(), "12,500");
    e->cb_enabledYn->setChecked(false);
    QTest::mouseClick(e->btn_save, Qt::LeftButton);
    EXPECT_TRUE(TestWait::func_Idle());
    settle(*e);
    EXPECT_EQ(lastMessage(e->Alert), func_AlertHtml("상품관리", "등록되었습니다."));
    EXPECT_TRUE(e->isVisible());
    // After a create the editor returns to the values of a new product. The enabled box was
    // cleared for the first one and has to be ticked again.
    EXPECT_TRUE(e->edt_name->text().isEmpty());
    EXPECT_EQ(e->edt_price->text(), "0");
    EXPECT_TRUE(e->cb_enabledYn->isChecked());

    e->edt_name->setText(QStringLiteral("배달 장갑"));
    e->edt_price->setValue(8000);
    // Only the tax box is changed this time. The second body therefore has taxYn false and
    // enabledYn true, which also shows that the reset reached the request.
    e->cb_taxYn->setChecked(false);
    QTest::mouseClick(e->btn_save, Qt::LeftButton);
    EXPECT_TRUE(TestWait::func_Idle());
    settle(*e);
    e->reject();
  };
  QTest::mouseClick(w->btn_productAdd, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(count("PRODUCT_CREATE_REQUEST"), 2u);
  // Sorting by text puts the product created second first in this list.
  EXPECT_EQ(sortedBodies("PRODUCT_CREATE_REQUEST"),
            (std::vector<std::string>{
                R"({"companyNo":300,"name":"배달 장갑","price":8000,"taxYn":false,"enabledYn":true})",
                R"({"companyNo":300,"name":"배달 조끼","price":12500,"taxYn":true,"enabledYn":false})"}));
  // The header and two products: the first took the blank row and the second was added below it,
  // so the grid keeps the order of creation.
  ASSERT_EQ(w->cg_product->rowCount(), 3);
  EXPECT_EQ(cell(w->cg_product, "name", 1), "배달 조끼");
  EXPECT_EQ(cell(w->cg_product, "price", 1), "12,500");
  EXPECT_EQ(cell(w->cg_product, "enabledYn", 1), "N");
  EXPECT_EQ(cell(w->cg_product, "name", 2), "배달 장갑");
  EXPECT_EQ(cell(w->cg_product, "taxYn", 2), "N");
}

TEST_F(ProductListTest, RepeatedPressesWhileACreateIsOutSendOne) {
  logIn("A");
  TProductF e;
  e.show();
  EXPECT_TRUE(TestWait::func_Idle());
  e.edt_name->setText(QStringLiteral("배달 조끼"));
  Answer slow = Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
  slow.delay = std::chrono::milliseconds(400);
  server_.script("PRODUCT_CREATE_REQUEST", slow);
  // With the answer 400 ms away, the first press sends the request and the three after it must
  // send nothing.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(e.btn_save, Qt::LeftButton);
  proc_Click(e.btn_save);
  settle(e);
  EXPECT_EQ(count("PRODUCT_CREATE_REQUEST"), 1u);
  // The refusal must release the button too, or the kept entries could not be sent again.
  EXPECT_TRUE(e.btn_save->isEnabled());
  // The refusal keeps the entries.
  EXPECT_EQ(e.edt_name->text(), "배달 조끼");
  EXPECT_TRUE(lastMessage(e.errAlert).contains("필수 정보가 입력되지 않았습니다."));
}

TEST_F(ProductListTest, EditorEditsAProductAndItsRowFollows) {
  logIn("Q");
  auto w = open();
  w->pgr_product->setCurrentIndex(2);
  // Column 2 of row 1, which is product 7002.
  w->cg_product->setCurrentCell(2, 1);
  script_ = [&](QDialog* d) {
    auto* e = static_cast<TProductF*>(d);
    // The editor was given only the number and asks the server for the rest, so the fields are
    // read once that answer is in.
    settle(*e);
    EXPECT_EQ(e->edt_no->text(), "7002");
    EXPECT_EQ(e->edt_name->text(), "배달 헬멧");
    EXPECT_EQ(e->edt_price->text(), "48,000");
    EXPECT_EQ(e->edt_companyNo->text(), "100");
    e->edt_name->setText(QStringLiteral("배달 헬멧(신형)"));
    e->cb_enabledYn->setChecked(false);
    QTest::mouseClick(e->btn_save, Qt::LeftButton);
    EXPECT_TRUE(TestWait::func_Idle());
    settle(*e);
  };
  QTest::mouseClick(w->btn_productEdit, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.lastReceived("PRODUCT_INFO_REQUEST")->body().toJson(), R"({"no":7002})");
  // Unlike a create, an edit names the product by its number and sends no company. The fields left
  // alone go out with their loaded values.
  EXPECT_EQ(server_.lastReceived("PRODUCT_EDIT_REQUEST")->body().toJson(),
            R"x({"no":7002,"name":"배달 헬멧(신형)","price":48000,"taxYn":true,"enabledYn":false})x");
  EXPECT_EQ(numbers(w->cg_product), (QStringList{"7002", "7003"}));
  EXPECT_EQ(cell(w->cg_product, "name", 1), "배달 헬멧(신형)");
  EXPECT_EQ(cell(w->cg_product, "enabledYn", 1), "N");
  EXPECT_EQ(modals_, 1);

  // A product the server does not know: the alert, and the values of the show.
  TProductF e;
  // Set before show(), because the show uses the number to load the product. With an empty number
  // the window starts a new one.
  e.edt_no->setText(QStringLiteral("9999"));
  e.show();
  EXPECT_TRUE(TestWait::func_Idle());
  settle(e);
  EXPECT_TRUE(lastMessage(e.errAlert).contains("상품관리"));
  EXPECT_TRUE(e.edt_name->text().isEmpty());
  EXPECT_EQ(e.edt_companyNo->text(), "100");
}

namespace {

// The product's load answered after the window was shown: until it is in,
// the window takes no typing and no "입 력"; what is typed afterwards stays.
TEST_F(ProductListTest, ALateProductLoadNeverOverwritesTyping) {
  logIn("Q");
  // Scripted before the window is shown, because the show sends the load. The answer is held until
  // it is released by name, so the state in between can be checked without relying on a delay.
  server_.script("PRODUCT_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"no":7002,"name":"배달 헬멧","price":45000,"taxYn":true,"enabledYn":true})"))
                     .held("load"));
  TProductF e;
  e.edt_no->setText(QStringLiteral("7002"));
  e.show();
  // The request has now arrived and its answer is held, so everything up to the release happens
  // during the load.
  ASSERT_TRUE(server_.waitHeld("load"));
  EXPECT_FALSE(e.edt_name->isEnabled());
  EXPECT_FALSE(e.btn_save->isEnabled());
  SaveAnswersTest::keyChars(e.edt_name, QStringLiteral("새이름"));
  QTest::mouseClick(e.btn_save, Qt::LeftButton);
  server_.release("load");
  settle(e);
  EXPECT_TRUE(e.edt_name->isEnabled());
  EXPECT_EQ(e.edt_name->text(), QStringLiteral("배달 헬멧"));
  // Checked after the release, so a press that was stored and carried out later would be counted
  // as well.
  EXPECT_EQ(count("PRODUCT_EDIT_REQUEST"), 0u);
  e.edt_name->setFocus();
  // Selecting the whole text makes the typed characters replace the loaded name instead of joining
  // it.
  e.edt_name->selectAll();
  SaveAnswersTest::keyChars(e.edt_name, QStringLiteral("새이름"));
  EXPECT_EQ(e.edt_name->text(), QStringLiteral("새이름"));
}

}  // namespace
