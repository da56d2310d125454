// The product order window against the demo agency: the seller and buyer a
// new order shows by the company kind and the products it is offered, the
// taxed totals and the pay price, the window's own refusals and the service's
// that send nothing, an order paid once with the deciphered deposit password,
// the seller's change and cancel with the list's rows following, the views of
// another seller's and of a cancelled order, and a refusal or a stopped
// server that keep the entries. With TARSEL_DIALOG_SHOT set (a folder) a new
// order and the seller view are saved there as pictures.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "support/Clicking.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/ProductTestSupport.h"
#include "ui/shopstaff/ProductListFrm.h"
#include "ui/shopstaff/ProductOrderFrm.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"

using namespace ProductTest;
using standin::Answer;
using standin::Body;

namespace {

// The text of the window's own check, shown in Alert. The refusal of the service has another text
// and appears in errAlert, which is how the tests tell the two apart.
const QString missingOrder =
    QStringLiteral("주문필수 정보가 없습니다.[주문업체,상품,주문수량,결제금액,예치금비밀번호,OTP인증번호]");

// A test that follows an order into the list calls openList() before open(), because open() passes
// list_ to the window. Without it the window gets a null pointer and works with no list behind it.
class ProductOrderTest : public ProductFixture {
 protected:
  void TearDown() override {
    // The list is destroyed before the base fixture tears down. Left to the destructor of this
    // class, it would go only after TearDown() had finished.
    list_.reset();
    ProductFixture::TearDown();
  }

  // The product list the window hands its orders to, its searches answered.
  void openList() {
    list_ = std::make_unique<TProductListF>();
    list_->pgr_product->setCurrentIndex(1);
    list_->show();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(TestWait::func_Until([&] { return list_->pending() == 0; }));
  }
  // An empty number opens a new order, another one loads that order. The number has to be in place
  // before show(), which starts the loading.
  std::unique_ptr<TProductOrderF> open(const QString& no = QString()) {
    auto w = std::make_unique<TProductOrderF>(list_.get());
    w->edt_no->setText(no);
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    settle(*w);
    return w;
  }
  static void settle(const TProductOrderF& w) {
    EXPECT_TRUE(TestWait::func_Until([&] { return w.pending() == 0; }));
  }
  // The test still owns the window after it closes, so visibility is what tells that it is gone.
  // The wait gives up after 5000 ms and returns false.
  static bool closed(const TProductOrderF& w) {
    return TestWait::func_Until([&] { return !w.isVisible(); }, 5000);
  }
  // The manager picks an item of the product combo.
  static void choose(TProductOrderF& w, int index) {
    // The index is set by code and the signal emitted by hand, so the window reacts as it would to
    // a pick in the combo. Item 0 is the prompt, so products begin at index 1.
    w.ccbb_product->setItemIndex(index);
    emit w.ccbb_product->itemChanged(index);
    EXPECT_TRUE(TestWait::func_Idle());
  }
  // Only fills the two entries. Nothing is sent until the test presses save or cancel.
  static void pay(TProductOrderF& w, const QString& password, const QString& otp) {
    w.edt_depositPwd->setText(password);
    w.edt_otpVerificationNo->setText(otp);
  }
  static void shoot(QWidget* w, const char* name) {
    TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", *w, QString::fromLatin1(name));
  }
  // The last body of a code with its deposit password shown as "*", and the password deciphered.
  std::string bodyWithoutPassword(const std::string& code, std::string* password = nullptr) const {
    const auto packet = server_.lastReceived(code);
    // This text equals no expected body, so a request that was not sent fails the comparison. The
    // password of the caller is then left as it was.
    if (!packet) return "<none>";
    std::string json = packet->body().toJson();
    const std::string cipher = packet->body()["depositPwd"].asString();
    if (password) *password = server_.decipher(cipher);
    // The cipher text is looked up with its quotes, so only a whole JSON string is replaced, and
    // the 2 added to its length covers those quotes. A cipher of 24 characters has 26 replaced by
    // "*" in quotes. An empty password stays visible as an empty string.
    if (const auto at = json.find("\"" + cipher + "\""); !cipher.empty() && at != std::string::npos)
      json.replace(at, cipher.size() + 2, "\"*\"");
    return json;
  }

  // Keeps the dialogs that were shown, in order, and takes their replies from answers, so a
  // question does not wait for somebody to press a button.
  ScopedMessageDialog dialogs_;
  std::unique_ptr<TProductListF> list_;
};

}  // namespace

TEST_F(ProductOrderTest, ANewOrderShowsItsSellerAndTheProductsOfferedByCompanyKind) {
  // Who sells depends on the login. "Q" buys from TARSEL and its search names no company, while
  // "B" buys from company 100 and is offered only the products of that company. Both searches ask
  // for enabled products.
  const struct {
    const char* kind;
    const char* sellKind;
    const char* sellName;
    const char* buyKind;
    const char* buyNo;
    std::string body;
    QStringList products;
  } cases[] = {
      {"Q", "TARSEL", "TARSEL", "사업본사", "100", R"({"page":0,"size":99,"enabledYn":true})", {"7001", "7002"}},
      {"B",
       "100",
       "타르셀 운영본사",
       "배달대행업체",
       "200",
       R"({"page":0,"size":99,"companyNo":100,"enabledYn":true})",
       {"7002"}},
  };
  for (const auto& c : cases) {
    logIn(c.kind);
    auto w = open();
    EXPECT_EQ(w->edt_sellKind->text(), QString::fromUtf8(c.sellKind)) << c.kind;
    EXPECT_EQ(w->edt_sellName->text(), QString::fromUtf8(c.sellName)) << c.kind;
    EXPECT_EQ(w->edt_buyKind->text(), QString::fromUtf8(c.buyKind)) << c.kind;
    EXPECT_EQ(w->edt_buyCompanyNo->text(), QString::fromUtf8(c.buyNo)) << c.kind;
    EXPECT_EQ(server_.lastReceived("PRODUCT_SEARCH_REQUEST")->body().toJson(), c.body) << c.kind;
    QStringList offered;
    // Starts at 1, because item 0 is the prompt and not a product.
    for (int i = 1; i < w->ccbb_product->itemCount(); ++i) offered << w->ccbb_product->columnText(i, 0);
    EXPECT_EQ(offered, c.products) << c.kind;
    EXPECT_EQ(w->ccbb_product->itemIndex(), 0);
    EXPECT_EQ(w->ccbb_product->columnText(0, 1), "상품선택");
  }
  // The last login of the loop, "B", still holds, so the buyer here is company 200.
  auto w = open();
  EXPECT_EQ(w->edt_buyName->text(), "강남지사");
  EXPECT_EQ(w->edt_addressDetail->text(), " 3층 ");
  EXPECT_EQ(w->edt_lng->text(), "127.0331");
  EXPECT_EQ(w->edt_ea->text(), "1");
  EXPECT_EQ(w->edt_totalPrice->text(), "0");
  // A new order can be saved and paid, and its quantity can be changed. Cancelling and the
  // shipping box are closed, since they belong to an order that already exists.
  EXPECT_TRUE(w->pnl_save->isVisible());
  EXPECT_FALSE(w->pnl_cancel->isVisible());
  EXPECT_TRUE(w->pnl_deposit->isVisible());
  EXPECT_FALSE(w->cb_shipYn->isEnabled());
  EXPECT_FALSE(w->edt_ea->isReadOnly());
  EXPECT_EQ(w->edt_depositPwd->echoMode(), QLineEdit::Password);
  choose(*w, 1);
  w->edt_ea->setValue(2);
  pay(*w, QStringLiteral("demo-0000"), QStringLiteral("123456"));
  shoot(w.get(), "product_order_new.png");
}

TEST_F(ProductOrderTest, ATaxedPriceMakesTheTaxTotalsAndPayPrice) {
  logIn("Q");
  // Scripted before open(), because showing the window already asks for the products it offers.
  server_.script(
      "PRODUCT_SEARCH_REQUEST",
      Answer::ok(Body::object(
          R"({"total":2,"pages":1,"list":[{"no":7101,"name":"반사 조끼","price":1005,"taxYn":true,"enabledYn":true},)"
          R"({"no":7102,"name":"면세 장갑","price":2000,"taxYn":false,"enabledYn":true}]})")));
  auto w = open();
  choose(*w, 1);
  EXPECT_EQ(w->edt_price->text(), "1,005");
  // A tenth of 1,005 is 100.5, which becomes 100.
  EXPECT_EQ(w->edt_tax->text(), "100");
  w->edt_ea->setValue(3);
  EXPECT_EQ(w->edt_totalPrice->text(), "3,015");
  // The total is the tax of one piece times the quantity, 3 x 100. A tenth of the total price of
  // 3,015 would be 301.5 instead.
  EXPECT_EQ(w->edt_totalTax->text(), "300");
  // Changing the product keeps the quantity of 3, so the untaxed one comes to 3 x 2,000.
  choose(*w, 2);
  EXPECT_EQ(w->edt_tax->text(), "0");
  EXPECT_EQ(w->edt_totalPrice->text(), "6,000");
  choose(*w, 1);
  w->edt_memo->setText(QStringLiteral("빠른 배송"));
  pay(*w, QStringLiteral("demo-0000"), QStringLiteral("123456"));
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  settle(*w);
  // The demo does not know the product: refused, the entries kept but the secrets.
  ASSERT_EQ(count("PRODUCT_ORDER_REQUEST"), 1u);
  // The pay price is the total price plus the total tax: 3,015 + 300.
  EXPECT_EQ(server_.lastReceived("PRODUCT_ORDER_REQUEST")->body()["payPrice"].toJson(), "3315");
  EXPECT_TRUE(lastMessage(w->errAlert).contains("상품주문"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->edt_productNo->text(), "7101");
  EXPECT_EQ(w->edt_ea->text(), "3");
  EXPECT_EQ(w->edt_memo->text(), "빠른 배송");
  EXPECT_TRUE(w->edt_depositPwd->text().isEmpty());
  EXPECT_TRUE(w->edt_otpVerificationNo->text().isEmpty());
  EXPECT_TRUE(w->btn_save->isEnabled());
}

TEST_F(ProductOrderTest, MissingEntriesAreRefusedBeforeAnythingIsSent) {
  logIn("B");
  auto w = open();
  // The first five cases stop at the window's own check. "12ab" shows that digits are counted and
  // not characters. "0000" has enough digits to pass, but as a number it is 0, and the service
  // refuses it.
  const struct {
    int item;
    const char* password;
    const char* otp;
    const char* text;  // empty: the window's own refusal
  } cases[] = {
      {0, "demo-0000", "123456", ""},  // no product
      {1, "abc", "123456", ""},        // a password of three characters
      {1, "  abc  ", "123456", ""},    // three once trimmed
      {1, "demo-0000", "123", ""},     // an OTP of three digits
      {1, "demo-0000", "12ab", ""},    // two digits
      {1, "demo-0000", "0000", "필수정보가 없습니다.[주문자정보, 상품정보, 예치금비밀번호, OTP인증번호]"},
  };
  for (const auto& c : cases) {
    // Cleared before each case, so a message left by the one before cannot satisfy the check.
    w->Alert->clearMessages();
    w->errAlert->clearMessages();
    choose(*w, c.item);
    pay(*w, QString::fromUtf8(c.password), QString::fromUtf8(c.otp));
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    EXPECT_TRUE(TestWait::func_Idle());
    settle(*w);
    if (*c.text) {
      EXPECT_EQ(lastMessage(w->errAlert), func_AlertHtml("상품주문", QString::fromUtf8(c.text))) << c.otp;
    } else {
      EXPECT_EQ(lastMessage(w->Alert), func_AlertHtml("상품주문", missingOrder)) << c.password << " " << c.otp;
    }
  }
  // Counted once after all the cases: neither kind of refusal may let a request out.
  EXPECT_EQ(count("PRODUCT_ORDER_REQUEST"), 0u);
}

TEST_F(ProductOrderTest, AnOrderIsPaidOnceAndGoesIntoThePurchases) {
  logIn("B");
  openList();
  auto w = open();
  choose(*w, 1);
  w->edt_ea->setValue(2);
  w->edt_memo->setText(QStringLiteral(" 문앞에 두세요 "));
  pay(*w, QStringLiteral(" demo-0000 "), QStringLiteral("123456"));
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w->btn_save, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  // This press comes after the wait, when the answer may already have closed the window. It must
  // not send a second order either.
  proc_Click(w->btn_save);
  ASSERT_TRUE(closed(*w));
  EXPECT_EQ(count("PRODUCT_ORDER_REQUEST"), 1u);
  std::string password;
  // The pay price is 2 x (48,000 + 4,800) = 105,600. The memo is trimmed, the address detail keeps
  // its blanks, and the OTP goes out as a number.
  EXPECT_EQ(bodyWithoutPassword("PRODUCT_ORDER_REQUEST", &password),
            R"({"companyNo":200,"productNo":7002,"ea":2,"payPrice":105600,"address":"서울특별시 강남구 역삼동",)"
            R"("addressBunji":"823","addressDetail":" 3층 ","addressStreet":"서울특별시 강남구 역삼로",)"
            R"("addressBuilding":"115","lng":127.0331,"lat":37.4955,"memo":"문앞에 두세요","depositPwd":"*",)"
            R"("otpVerificationNo":123456})");
  // The password was typed with blanks around it, which must be gone before it is enciphered.
  EXPECT_EQ(password, "demo-0000");
  // The window has closed by now, so the success message is shown in the list.
  EXPECT_EQ(lastMessage(list_->Alert), func_AlertHtml("상품주문", "주문등록되었습니다"));
  const ColumnGrid* buy = list_->cg_productOrderBuy;
  // The header and one row: the order took the blank row of the empty grid.
  ASSERT_EQ(buy->rowCount(), 2);
  // The server gives the number, so the test asks only for one above 8003, a purchase the demo
  // data already holds.
  EXPECT_GT(cell(buy, "no", 1).toInt(), 8003);
  EXPECT_EQ(cell(buy, "buyName", 1), "강남지사");
  EXPECT_EQ(cell(buy, "totalPrice", 1), "96,000");
  EXPECT_EQ(numbers(list_->cg_productOrderSell), QStringList{""});
}

TEST_F(ProductOrderTest, TheSellerChangesShippingAndTheSalesRowFollows) {
  logIn("Q");
  openList();
  // Both passes work on the same order, and the second opens it as the first left it. The invoice
  // number decides shipYn, as the test does not touch the box: "1234" leaves it false, while "
  // 61002 ", five characters once trimmed, makes it true.
  const struct {
    const char* invoice;
    bool shipped;
  } cases[] = {{"1234", false}, {" 61002 ", true}};
  for (const auto& c : cases) {
    auto w = open(QStringLiteral("8002"));
    EXPECT_EQ(w->edt_sellKind->text(), "업체");
    EXPECT_EQ(w->edt_buyKind->text(), "직원");
    EXPECT_EQ(w->edt_productName->text(), "배달 헬멧");
    EXPECT_EQ(w->edt_price->text(), "48,000");
    EXPECT_TRUE(w->pnl_save->isVisible());
    EXPECT_TRUE(w->pnl_cancel->isVisible());
    EXPECT_TRUE(w->pnl_deposit->isVisible());
    EXPECT_TRUE(w->cb_shipYn->isEnabled());
    EXPECT_FALSE(w->edt_invoiceNo->isReadOnly());
    // The seller may change the shipping and the address, but not the quantity that was ordered.
    EXPECT_TRUE(w->edt_ea->isReadOnly());
    if (!c.shipped) shoot(w.get(), "product_order_seller.png");
    w->edt_invoiceNo->setText(QString::fromUtf8(c.invoice));
    w->edt_addressDetail->setText(QStringLiteral("2층"));
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    EXPECT_TRUE(TestWait::func_Idle());
    ASSERT_TRUE(closed(*w)) << c.invoice;
    const std::string invoice = QString::fromUtf8(c.invoice).trimmed().toStdString();
    // A change sends shipping, address and memo. It carries no quantity or price, and no password,
    // although the deposit panel is visible.
    EXPECT_EQ(server_.lastReceived("PRODUCT_ORDER_CHANGE_REQUEST")->body().toJson(),
              std::string(R"({"no":8002,"shipYn":)") + (c.shipped ? "true" : "false") + R"(,"invoiceNo":")" + invoice +
                  R"(","address":"서울특별시 강남구 역삼동","addressBunji":"823","addressDetail":"2층",)"
                  R"("addressStreet":"서울특별시 강남구 역삼로","addressBuilding":"115","lng":127.033,"lat":37.4955,)"
                  R"("memo":"지점에서 수령"})");
    const ColumnGrid* sell = list_->cg_productOrderSell;
    // Each change rewrites the row with the same number, so the order is still listed once after
    // both passes.
    ASSERT_EQ(numbers(sell), QStringList{"8002"});
    EXPECT_EQ(cell(sell, "invoiceNo", 1).toStdString(), invoice);
    EXPECT_EQ(cell(sell, "addressDetail", 1), "2층");
    // The shipping date must be empty exactly when the order is not shipped: empty after the first
    // pass, filled after the second.
    EXPECT_EQ(cell(sell, "shipDt", 1).isEmpty(), !c.shipped);
    EXPECT_EQ(lastMessage(list_->Alert), func_AlertHtml("상품주문", "주문수정되었습니다"));
  }
}

TEST_F(ProductOrderTest, TheSellerCancelsOnceAndACancelledOrderOffersNothing) {
  logIn("Q");
  openList();
  auto w = open(QStringLiteral("8002"));
  // The window's own check, the service's own refusal, and a "no" to the question: nothing sent.
  pay(*w, QStringLiteral("abc"), QStringLiteral("654321"));
  QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(lastMessage(w->Alert),
            func_AlertHtml("주문취소", "주문필수 정보가 없습니다.[주문번호,예치금비밀번호,OTP인증번호]"));
  // Five zeros are long enough for the window's check but make the number 0, so the service is the
  // one to refuse.
  pay(*w, QStringLiteral("demo-0000"), QStringLiteral("00000"));
  QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  settle(*w);
  EXPECT_EQ(lastMessage(w->errAlert),
            func_AlertHtml("주문취소", "필수정보가 없습니다.[주문정보, 예치금비밀번호, OTP인증번호]"));
  pay(*w, QStringLiteral("demo-0000"), QStringLiteral("654321"));
  dialogs_.answers = {ScriptedMessageDialog::kCancel};
  QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(count("PRODUCT_ORDER_CANCEL_REQUEST"), 0u);
  // Two questions so far. The press with "00000" passed the window's check and was asked before
  // the service refused it, and the second is the one answered with cancel. The press with "abc"
  // was stopped before any question.
  ASSERT_EQ(dialogs_.shown.size(), 2);
  EXPECT_EQ(dialogs_.shown[1].title, "주문취소");
  EXPECT_EQ(dialogs_.shown[1].kind, 4);
  EXPECT_EQ(dialogs_.shown[1].instruction, "주문취소하면 예치금이 주문자에게 반환됩니다.주문취소하시겠습니까?");

  // The one scripted answer is used up, so this question gets the default reply, which lets the
  // cancellation go on.
  QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
  QTest::mouseClick(w->btn_cancel, Qt::LeftButton);  // a second press while it is out sends nothing
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_TRUE(closed(*w));
  EXPECT_EQ(count("PRODUCT_ORDER_CANCEL_REQUEST"), 1u);
  std::string password;
  EXPECT_EQ(bodyWithoutPassword("PRODUCT_ORDER_CANCEL_REQUEST", &password),
            R"({"no":8002,"depositPwd":"*","otpVerificationNo":654321})");
  EXPECT_EQ(password, "demo-0000");
  // The cancelled order stays in the list, and its row now has a cancel date.
  EXPECT_FALSE(cell(list_->cg_productOrderSell, "cancelDt", 1).isEmpty());
  EXPECT_EQ(lastMessage(list_->Alert), func_AlertHtml("주문취소", "주문수정되었습니다"));

  // Cancelled: neither save nor cancel, also to its seller.
  auto again = open(QStringLiteral("8002"));
  EXPECT_FALSE(again->pnl_save->isVisible());
  EXPECT_FALSE(again->pnl_cancel->isVisible());
  EXPECT_FALSE(again->edt_cancelDt->text().isEmpty());
  // Pressed although its panel is hidden: the window must not send a change for a cancelled order.
  proc_Click(again->btn_save);
  EXPECT_EQ(count("PRODUCT_ORDER_CHANGE_REQUEST"), 0u);
}

TEST_F(ProductOrderTest, AnotherSellersOrderIsOnlyShown) {
  logIn("A");
  auto w = open(QStringLiteral("8002"));
  // The seller is company 100 while the login belongs to company 300. The order still loads and
  // shows, but everything meant for its seller stays closed.
  EXPECT_EQ(w->edt_sellName->text(), "타르셀 운영본사");
  EXPECT_FALSE(w->pnl_save->isVisible());
  EXPECT_FALSE(w->pnl_cancel->isVisible());
  EXPECT_FALSE(w->pnl_deposit->isVisible());
  EXPECT_FALSE(w->cb_shipYn->isEnabled());
  EXPECT_TRUE(w->edt_invoiceNo->isReadOnly());
}

TEST_F(ProductOrderTest, ARefusalOrAStoppedServerKeepsTheEntries) {
  logIn("B");
  // An order the server does not know: the information dialog, and the window closes.
  auto unknown = open(QStringLiteral("9999"));
  // The window closes itself when its order cannot be loaded, without a press from the test.
  ASSERT_TRUE(closed(*unknown));
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, "주문정보");
  EXPECT_EQ(dialogs_.shown[0].kind, 1);

  auto w = open();
  choose(*w, 1);
  w->edt_ea->setValue(4);
  pay(*w, QStringLiteral("demo-0000"), QStringLiteral("123456"));
  // Stopped only now, because the login and the products offered had to be answered first. Only
  // the order itself meets the stopped server.
  server_.stop();
  QTest::mouseClick(w->btn_save, Qt::LeftButton);
  EXPECT_TRUE(TestWait::func_Idle());
  settle(*w);
  EXPECT_TRUE(lastMessage(w->errAlert).contains("상품주문"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->edt_productNo->text(), "7002");
  EXPECT_EQ(w->edt_ea->text(), "4");
  // The total of 4 x 48,000 is still there, so the order can be sent again without new input.
  EXPECT_EQ(w->edt_totalPrice->text(), "192,000");
  EXPECT_TRUE(w->btn_save->isEnabled());
}

TEST_F(ProductOrderTest, AnOrderShowsItsPartiesByKindAndTheServersAmounts) {
  logIn("A");
  // The scripted amounts do not follow from each other: 2 x 48,000.4 would be 96,000.8, yet the
  // order says 90000. A window that worked out the total again would therefore be noticed.
  server_.script("PRODUCT_ORDER_INFO_REQUEST",
                 Answer::ok(Body::object(
                     R"({"no":8501,"sellPartnerCode":"TARSEL","sellCompanyNo":0,"sellStaffNo":0,"sellShopNo":0,)"
                     R"("sellName":"타르셀","buyPartnerCode":"","buyCompanyNo":0,"buyStaffNo":0,"buyShopNo":1001,)"
                     R"j("buyName":"역삼분식","productNo":7001,"productName":"배달 가방(대)","ea":2,"price":48000.4,)j"
                     R"("tax":4500,"totalPrice":90000,"totalTax":9000,"payDt":"2026-03-10 10:00:00","shipDt":"",)"
                     R"("cancelDt":"","invoiceNo":"","address":"","addressBunji":"","addressDetail":"",)"
                     R"("addressStreet":"","addressBuilding":"","lng":127.0276245,"lat":37.4979,"memo":""})")));
  auto w = open(QStringLiteral("8501"));
  // The kind shown follows from the identifiers that are filled. The seller has a partner code and
  // 0 for company, staff and shop, so it is a partner. The buyer has only shop number 1001, so it
  // is a shop.
  EXPECT_EQ(w->edt_sellKind->text(), "파트너");
  EXPECT_EQ(w->edt_buyKind->text(), "매장");
  EXPECT_EQ(w->edt_buyShopNo->text(), "1001");
  EXPECT_EQ(w->edt_price->text(), "48,000");
  EXPECT_EQ(w->edt_ea->text(), "2");
  // Filling the quantity recomputes nothing: the order's own totals stay.
  EXPECT_EQ(w->edt_totalPrice->text(), "90,000");
  EXPECT_EQ(w->edt_totalTax->text(), "9,000");
  EXPECT_EQ(w->edt_lng->text(), "127.0276245");
  EXPECT_FALSE(w->cb_shipYn->isChecked());
  // The product of an existing order is fixed, so its combo takes no choice.
  EXPECT_FALSE(w->ccbb_product->isEnabled());
}
