// Order entry and edit against the stand-in: the reset of both modes, the
// shop through a fake picker, the order of edit mode on the screen, the exact
// bodies of a new order and an edit, refusals, and the pickup time minutes.
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "support/Clicking.h"
#include "core/CipherUtils.h"
#include "ui/OrderBoardFixture.h"
#include "ui/OrderCreateSupport.h"
#include "widgets/AlertWindow.h"
#include "widgets/EscapeClose.h"

using namespace BoardTest;
using namespace OrderCreateTest;
using standin::Answer;
using standin::Body;

namespace {

class OrderCreateFormTest : public OrderCreateFixture {};

// An order of two lines, the first with two options, paid in cash with a
// coupon; 10000 goods and 2000 deposit.
std::string editedOrder() {
  // The numbers are chosen so that a wrong source shows. The rows add up to 8,000 + 500 + 600 +
  // 4,500 = 13,600, not to the amount of 12000; the fee parts 3000 + 500 + 300 give 3800, not the
  // stored 5000; and the delayed pickup time differs from the requested one. The options of a line
  // are JSON text inside a JSON string, hence the escaped quotes, and an empty string where a line
  // has none.
  return R"({"no":500001,"companyNo":300,"companyName":"역삼지점","shopNo":1004,"saleNo":"S-77","shareYn":true,)"
         R"("kindCode":"Q","pickupName":"역삼커피","pickupTelNo":")" +
         cipher("0255551004") +
         R"(","pickupAddress":"서울특별시 강남구 역삼동","pickupAddressBunji":"823","pickupAddressDetail":"1층",)"
         R"("pickupAddressStreet":"테헤란로","pickupAddressBuilding":"129","pickupLng":127.0332,"pickupLat":37.4989,)"
         R"("pickupRequestDt":"2026-03-10 12:20:00","pickupDelayDt":"2026-03-10 12:30:00",)"
         R"("deliveryName":"김고객","deliveryTelNo":")" +
         cipher("01099998888") +
         R"(","deliveryAnsimNo":"05011112222","deliveryAddress":"서울특별시 강남구 도곡동",)"
         R"("deliveryAddressBunji":"411","deliveryAddressDetail":"101동","deliveryAddressStreet":"언주로",)"
         R"("deliveryAddressBuilding":"30","deliveryLng":127.0465,"deliveryLat":37.4884,"distanceKind":"S",)"
         R"("distance":1850,"amount":12000,"taxFree":2000,"deliveryFee":5000,"amountFee":3000,"manualFee":500,)"
         R"("countFee":300,"requestPaymentCodes":["T","N"],"customerMemo":"문 앞","shopMemo":"빨리",)"
         R"("items":[{"no":1,"orderNo":500001,"itemNo":71,"name":"아메리카노","ea":2,"price":4000,)"
         R"("options":"[{\"no\":11,\"name\":\"샷 추가\",\"ea\":1,\"price\":500},{\"no\":12,\"name\":\"시럽\",\"ea\":2,\"price\":300}]"},)"
         R"({"no":2,"orderNo":500001,"itemNo":72,"name":"라떼","ea":1,"price":4500,"options":""}],)"
         R"("shop":{"no":1004,"vanKStoreCode":"KC-1004","deposit":{"totalPrice":42000},)"
         R"("setting":{"requestPickupSeconds":600,"distanceKind":"S","optionValues":{"couponYn":"Y"}}}})";
}

}  // namespace

// Runs four openings in one test, each with its own login and a new dialog, so the request counts
// at the end are totals over the whole table.
TEST_F(OrderCreateFormTest, BothModesStartFromTheReset) {
  // The second row pins that "0" means a new order just as an empty number does. The "Q" row logs
  // in without a company of its own: the company row is shown and its number stays empty.
  const struct {
    const char* kind;
    const char* orderNo;
    const char* caption;
    bool companyRow, saleNo, shopButton;
    const char* companyNo;
  } cases[] = {
      {"A", "", "주문등록", false, false, true, "300"},
      {"A", "0", "주문등록", false, false, true, "300"},
      {"Q", "", "주문등록", true, false, true, ""},
      {"A", "500001", "주문수정", false, true, false, "300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " [" + c.orderNo + "]");
    loginAs(c.kind == std::string("Q") ? 100 : 300, c.kind);
    // Queued for the edit row alone, since an empty number and "0" load no order. It has to stand
    // before open(), which shows the dialog and waits for its answers.
    if (*c.orderNo && std::string(c.orderNo) != "0")
      server_.script("ORDER_INFO_REQUEST", Answer::ok(Body::object(editedOrder())));
    auto d = open(QString::fromLatin1(c.orderNo));
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
    // isVisibleTo asks whether the widget would show along with the dialog, so the result rests on
    // hidden flags between the two and not on the state of the window itself.
    EXPECT_EQ(d->pnl_company->isVisibleTo(d.get()), c.companyRow);
    EXPECT_EQ(d->edt_saleNo->isVisibleTo(d.get()), c.saleNo);
    EXPECT_EQ(d->btn_searchShop->isVisibleTo(d.get()), c.shopButton);
    EXPECT_EQ(d->edt_companyNo->text(), QString::fromLatin1(c.companyNo));
    // The sale number is visible in edit mode alone, so this flag also serves as the mode switch:
    // the block below holds the blank values of a new order.
    if (!c.saleNo) {
      EXPECT_EQ(d->edt_shopNo->text(), "0");
      for (QLineEdit* e : {d->edt_pickupLng, d->edt_pickupLat, d->edt_deliveryLng, d->edt_deliveryLat})
        EXPECT_EQ(e->text(), "0") << e->objectName().toStdString();
      // The box starts at 10 minutes, yet the pickup time below stays at 12:00:00: the reset fills
      // the box without adding it to the time.
      EXPECT_EQ(d->edt_requestPickupSeconds->text(), "10");
      EXPECT_TRUE(d->rb_paymentAdvance->isChecked());
      EXPECT_EQ(d->dtp_pickupRequestDt->dateTime(), at("2026-03-10 12:00:00"));
      EXPECT_FALSE(d->rb_paymentCard->isVisibleTo(d.get()));
      EXPECT_FALSE(d->cb_paymentCoupon->isVisibleTo(d.get()));
      EXPECT_FALSE(d->btn_pickupAddress->isVisibleTo(d.get()));
      for (QLineEdit* e : {d->edt_pickupName, d->edt_pickupTelNo, d->edt_pickupAddressBunji, d->edt_pickupAddressDetail})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
      // One order kind is on offer until a shop that allows quick orders is loaded, which adds the
      // second.
      EXPECT_EQ(d->ccbb_kindCode->itemCount(), 1);
    }
    // The address groups are asked on every showing; the regions unless upper level.
    EXPECT_EQ(d->cg_jusoGroups->cells(d->jusoGroupCols().name, 1), "전 체");
  }
  // One request for each of the four rows, the edit row included.
  EXPECT_EQ(server_.receivedCount("JUSO_GROUPS_INFO_REQUEST"), 4u);
  EXPECT_EQ(sentBody("JUSO_COMPANY_REGIONS_INFO_REQUEST"), R"({"companyNo":300})");
}

TEST_F(OrderCreateFormTest, EscClosesAnUntouchedEntryAndLeavesTypedDataInPlace) {
  // Held by the test so that the filter on the application is destroyed at its end and does not
  // act on later tests. Being declared before the dialog, it also outlives it.
  const std::unique_ptr<QObject> escape(EscapeClose::func_Install(qApp));  // as the program starts
  auto d = open();
  d->edt_deliveryName->setFocus();
  QTest::keyClick(d->edt_deliveryName, Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible()) << "an entry without edits stays on Esc";

  // A second dialog rather than the first shown again, so the typed text is the sole difference
  // between the two halves.
  d = open();
  d->edt_deliveryName->setFocus();
  QTest::keyClicks(d->edt_deliveryName, QStringLiteral("Kim"));
  QTest::keyClick(d->edt_deliveryName, Qt::Key_Escape);
  EXPECT_TRUE(d->isVisible()) << "typed data thrown away by Esc";
  EXPECT_EQ(d->edt_deliveryName->text(), "Kim");
  EXPECT_EQ(server_.receivedCount("ORDER_REQUEST_REQUEST"), 0u);
}

// The reset leaves the shop number at "0", and the save handler must take that as missing. The
// check has to come before sending: the request count stays at 0 and the alert names the shop
// number as the missing field.
TEST_F(OrderCreateFormTest, NewOrderWithoutShopIsRefusedWithoutTraffic) {
  auto d = open();
  QTest::mouseClick(d->btn_save, Qt::LeftButton);
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(server_.receivedCount("ORDER_REQUEST_REQUEST"), 0u);
  ASSERT_FALSE(d->errAlert->messages().isEmpty());
  EXPECT_TRUE(d->errAlert->messages().last().contains(QStringLiteral("[주문입력]")));
  EXPECT_TRUE(d->errAlert->messages().last().contains(QStringLiteral("필수정보가 없습니다.(매장번호)")));
  EXPECT_TRUE(d->isVisible());
}

// The click runs the fake picker, which writes 1004 and the name "picked" into the dialog, tags
// the shop number box with 1 and returns Accepted. The dialog then asks for the shop and, from
// that answer, fills the pickup side and queries the fee.
TEST_F(OrderCreateFormTest, PickedQuickShopFillsThePickupSideAndUnlocksIt) {
  pickShopWith(1004);
  server_.script("SHOP_INFO_REQUEST", Answer::ok(Body::object(quickShop())));
  auto d = open();
  QTest::mouseClick(d->btn_searchShop, Qt::LeftButton);
  ASSERT_TRUE(settle(*d));
  // The picker saw the dialog's own tag, so the tag is handed over before the picker runs.
  EXPECT_EQ(pickedTag(), 7020);
  EXPECT_EQ(sentBody("SHOP_INFO_REQUEST"), R"({"no":1004})");
  // The picker left 1 here; the dialog has to put it back to 0 once it has taken up the new shop.
  EXPECT_EQ(func_FormTag(d->edt_shopNo), 0);
  // The name from the shop answer has replaced the "picked" that the picker wrote. The telephone
  // below arrived enciphered and is shown in plain digits.
  EXPECT_EQ(d->edt_pickupName->text(), "역삼커피");
  EXPECT_EQ(d->edt_pickupTelNo->text(), "0255551004");
  EXPECT_EQ(d->edt_pickupAddressStreet->text(), "테헤란로");
  EXPECT_EQ(d->edt_pickupLng->text(), "127.0332");
  // shopQuickYn "Y" adds the second kind, and the selection moves to it without a click.
  EXPECT_EQ(d->ccbb_kindCode->itemCount(), 2);
  EXPECT_EQ(d->ccbb_kindCode->columnText(d->ccbb_kindCode->itemIndex(), 0), "Q");
  for (QLineEdit* e : {d->edt_pickupName, d->edt_pickupTelNo, d->edt_pickupAddressBunji, d->edt_pickupAddressDetail})
    EXPECT_FALSE(e->isReadOnly()) << e->objectName().toStdString();
  EXPECT_TRUE(d->btn_pickupAddress->isVisibleTo(d.get()));
  // The shop asks for 1200 seconds: 1200 / 60 = 20 minutes, added to 12:00 gives 12:20. The
  // minutes box takes the same 20.
  EXPECT_EQ(d->dtp_pickupRequestDt->dateTime(), at("2026-03-10 12:20:00"));
  EXPECT_EQ(d->edt_requestPickupSeconds->text(), "20");
  EXPECT_TRUE(d->cb_shareYn->isChecked());
  EXPECT_TRUE(d->rb_paymentCard->isVisibleTo(d.get())) << "a store code is set";
  EXPECT_TRUE(d->cb_paymentCoupon->isVisibleTo(d.get()));
  EXPECT_EQ(d->edt_totalPrice->text(), "42,000");
  EXPECT_EQ(d->edt_ShopDistanceKind->text(), "S");
  // With the pickup address filled by the shop, the next address chosen goes to the delivery side.
  EXPECT_EQ(d->addressTarget(), TOrderCreateF::TAddressTarget::Delivery);
  // The fee query ran with the shop; no delivery position yet, so no distance.
  EXPECT_EQ(sentBody("ORDER_PRICE_REQUEST"),
            R"({"shopNo":1004,"pickupLng":127.0332,"pickupLat":37.4989,"pickupRequestDt":"2026-03-10 12:20:00",)"
            R"("deliveryLng":0,"deliveryLat":0,"amount":0,"distanceKind":"S","distance":0})");
  // The fixture's fee answer has deliveryFee 3000 and countFee 500, and a new order shows their
  // sum.
  EXPECT_EQ(d->edt_deliveryFee->text(), "3,500");
}

// A refused shop answer must not be applied in part: the alert appears, the number from the picker
// stays, and the list of kinds is not extended.
TEST_F(OrderCreateFormTest, ShopRefusalAlertsAndKeepsTheScreen) {
  pickShopWith(1004);
  server_.script("SHOP_INFO_REQUEST", Answer::fail("9999", "매장 정보가 없습니다."));
  auto d = open();
  QTest::mouseClick(d->btn_searchShop, Qt::LeftButton);
  ASSERT_TRUE(settle(*d));
  ASSERT_FALSE(d->errAlert->messages().isEmpty());
  EXPECT_TRUE(d->errAlert->messages().last().contains(QStringLiteral("[매장정보]")));
  EXPECT_EQ(d->edt_shopNo->text(), "1004") << "what the picker wrote stays";
  EXPECT_EQ(d->ccbb_kindCode->itemCount(), 1);
}

// Saves one dialog four times. The first three saves are refused, which keeps the dialog open with
// its input for the next round; the fourth is accepted and closes it.
TEST_F(OrderCreateFormTest, NewOrderBodiesByPaymentDistanceAndTelephone) {
  pickShopWith(1004);
  server_.script("SHOP_INFO_REQUEST", Answer::ok(Body::object(quickShop())));
  auto d = open();
  QTest::mouseClick(d->btn_searchShop, Qt::LeftButton);
  ASSERT_TRUE(settle(*d));
  // The blanks around the name are deliberate: the body must carry it trimmed, while the box keeps
  // the text as typed.
  d->edt_deliveryName->setText(QStringLiteral(" 김고객 "));
  d->edt_deliveryAddress->setText(QStringLiteral("서울특별시 강남구 도곡동"));
  d->edt_deliveryAddressBunji->setText(QStringLiteral("411"));
  d->edt_deliveryLng->setText(QStringLiteral("127.0465"));
  d->edt_deliveryLat->setText(QStringLiteral("37.4884"));
  d->edt_amount->setText(QStringLiteral("10,000"));
  d->edt_taxFree->setText(QStringLiteral("2000"));
  // A discount is a negative fee, and it must keep its sign when the thousands comma is taken out:
  // "-1,000" is sent as -1000.
  d->edt_manualFee->setText(QStringLiteral("-1,000"));

  const struct {
    // A pointer to member lets the table name a radio button before it is tied to a dialog. It is
    // applied through d.get() because unique_ptr has no ->* operator.
    QRadioButton* TOrderCreateF::*radio;
    bool coupon;
    const char* km;
    const char* tel;
    const char* codes;
    // Kilometres go out as whole metres and must be rounded, not cut off: in double arithmetic
    // 1.001 * 1000 lands just under 1001, and 0.0006 km is 0.6 m, which has to become 1 and not 0.
    int metres;
    const char* digits;
  } cases[] = {
      {&TOrderCreateF::rb_paymentCash, true, "1.5", "02-555-1234", R"(["T","N"])", 1500, "025551234"},
      {&TOrderCreateF::rb_paymentAdvance, false, "1.001", "010.1234.5678", R"(["A"])", 1001, "01012345678"},
      {&TOrderCreateF::rb_paymentCard, true, "0.0006", "(010) 9999 8888", R"(["C","N"])", 1, "01099998888"},
  };
  // Index of this round's request. The server keeps the earlier ones, so reading index 0 each time
  // would check the first body three times.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.km);
    (d.get()->*c.radio)->setChecked(true);
    d->cb_paymentCoupon->setChecked(c.coupon);
    d->edt_distance->setText(QString::fromLatin1(c.km));
    d->edt_deliveryTelNo->setText(QString::fromUtf8(c.tel));
    server_.script("ORDER_REQUEST_REQUEST", Answer::fail("9999", "잠시 후 다시 시도하세요."));
    proc_Click(d->btn_save);
    ASSERT_TRUE(settle(*d));
    const auto body = server_.received("ORDER_REQUEST_REQUEST").at(sent++).body();
    EXPECT_EQ(body["requestPaymentCodes"].toJson(), c.codes);
    EXPECT_EQ(body["distance"].asInt(), c.metres);
    // The telephone leaves the dialog enciphered, so the test deciphers it first and then
    // compares: dashes, dots, brackets and blanks must be gone.
    EXPECT_EQ(func_EncryptDecrypt(QString::fromStdString(body["deliveryTelNo"].asString()), QStringLiteral("D")),
              QString::fromLatin1(c.digits));
    // The amount sent includes the tax-free part, 10,000 + 2000 = 12000, and the tax-free part is
    // sent again by itself.
    EXPECT_EQ(body["amount"].asDouble(), 12000);
    EXPECT_EQ(body["taxFree"].asDouble(), 2000);
    EXPECT_EQ(body["manualFee"].asDouble(), -1000);
    // Refused: the dialog stays with everything typed.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->edt_deliveryName->text(), " 김고객 ");
    EXPECT_TRUE(d->errAlert->messages().last().contains(QStringLiteral("잠시 후 다시 시도하세요.")));
  }
  const auto first = server_.received("ORDER_REQUEST_REQUEST").at(0).body();
  EXPECT_EQ(first["shopNo"].asInt(), 1004);
  // A new order gets its sale number from the time of saving, written as year to second without
  // separators.
  EXPECT_EQ(first["saleNo"].asString(), "20260310120000");
  EXPECT_EQ(first["kindCode"].asString(), "Q");
  EXPECT_EQ(first["pickupRequestDt"].asString(), "2026-03-10 12:20:00");
  EXPECT_EQ(first["deliveryName"].asString(), "김고객");
  EXPECT_EQ(first["deliveryAddressBunji"].asString(), "411");
  EXPECT_EQ(first["distanceKind"].asString(), "S");
  EXPECT_TRUE(first["shareYn"].asBool());
  // An order without lines sends an empty array and does not drop the key.
  EXPECT_EQ(first["items"].toJson(), "[]");

  server_.script("ORDER_REQUEST_REQUEST", Answer::ok());
  proc_Click(d->btn_save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 15000)) << "0000 closes";
  EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(OrderCreateFormTest, ASecondPressWhileASaveIsOutSendsNothing) {
  pickShopWith(1004);
  server_.script("SHOP_INFO_REQUEST", Answer::ok(Body::object(quickShop())));
  auto d = open();
  QTest::mouseClick(d->btn_searchShop, Qt::LeftButton);
  ASSERT_TRUE(settle(*d));
  // The held answer keeps the first save in flight until release("save"), which gives the second
  // press a sure place between request and answer.
  server_.script("ORDER_REQUEST_REQUEST", Answer::fail("9999", "거절").held("save"));
  proc_Click(d->btn_save);
  EXPECT_FALSE(d->btn_save->isEnabled());
  // Calls the handler directly, since a disabled button would swallow a mouse click. The handler
  // itself must refuse while a save is out.
  d->btn_saveClick();
  // The release must come before settle(), which would otherwise wait its full 15 seconds on a
  // request that cannot finish.
  server_.release("save");
  ASSERT_TRUE(settle(*d));
  EXPECT_TRUE(d->btn_save->isEnabled());
  EXPECT_EQ(server_.receivedCount("ORDER_REQUEST_REQUEST"), 1u);
}

// Follows one order through the screen and back: load, field by field check, a change of the
// pickup minutes, save, and a check of the body that goes out.
TEST_F(OrderCreateFormTest, EditShowsTheOrderAndSendsItsEditBody) {
  server_.script("ORDER_INFO_REQUEST", Answer::ok(Body::object(editedOrder())));
  auto d = open(QStringLiteral("500001"));
  EXPECT_EQ(sentBody("ORDER_INFO_REQUEST"), R"({"no":500001})");
  EXPECT_EQ(d->edt_saleNo->text(), "S-77");
  // The stored amount holds both parts, so the goods box shows 12000 - 2000 = 10,000. Saving adds
  // them up again.
  EXPECT_EQ(d->edt_amount->text(), "10,000");
  EXPECT_EQ(d->edt_taxFree->text(), "2,000");
  // What remains of the stored fee after the two named parts: 5000 - 3000 - 500 = 1,500. The
  // countFee of 300 plays no part in it.
  EXPECT_EQ(d->edt_rateSumFee->text(), "1,500");
  EXPECT_EQ(d->edt_deliveryFee->text(), "5,000") << "the stored fee alone";
  EXPECT_EQ(d->edt_distance->text(), "1.85");
  EXPECT_TRUE(d->rb_paymentCash->isChecked());
  EXPECT_TRUE(d->cb_paymentCoupon->isChecked());
  EXPECT_TRUE(d->cb_paymentCoupon->isVisibleTo(d.get()));
  EXPECT_TRUE(d->rb_paymentCard->isVisibleTo(d.get()));
  EXPECT_EQ(d->ccbb_kindCode->itemCount(), 2);
  EXPECT_EQ(d->ccbb_kindCode->columnText(d->ccbb_kindCode->itemIndex(), 0), "Q");
  // The delayed time of 12:30 wins over the requested 12:20.
  EXPECT_EQ(d->dtp_pickupRequestDt->dateTime(), at("2026-03-10 12:30:00"));
  EXPECT_EQ(d->edt_requestPickupSeconds->text(), "10") << "filled without moving the time";
  EXPECT_EQ(d->edt_deliveryTelNo->text(), "01099998888");
  EXPECT_EQ(d->edt_distanceKind->text(), "S");
  // No company is known at show time in edit mode; the regions follow the order.
  EXPECT_EQ(server_.receivedCount("JUSO_COMPANY_REGIONS_INFO_REQUEST"), 1u);
  EXPECT_EQ(sentBody("JUSO_COMPANY_REGIONS_INFO_REQUEST"), R"({"companyNo":300})");

  // Three rows: the line, its two options, then the second line.
  ColumnGrid* g = d->cg_orderItem;
  const TOrderItemCols& c = d->orderItemCols();
  // rowCount includes the header row, so four data rows make 5 and the cells are read from row 1
  // on.
  ASSERT_EQ(g->rowCount(), 5);
  // An option row has no "M", repeats the number of its line and carries its own number in the
  // last column. Totals are count times price of that row alone: 2 * 4,000 = 8,000 for the line, 2
  // * 300 = 600 for the syrup.
  const QStringList expected[] = {{"M", "1", "아메리카노", "2", "4,000", "8,000", ""},
                                  {"", "1", "샷 추가", "1", "500", "500", "11"},
                                  {"", "1", "시럽", "2", "300", "600", "12"},
                                  {"M", "2", "라떼", "1", "4,500", "4,500", ""}};
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(QStringList({g->cells(c.masterItem, r + 1), g->cells(c.no, r + 1), g->cells(c.name, r + 1),
                           g->cells(c.ea, r + 1), g->cells(c.price, r + 1), g->cells(c.totalPrice, r + 1),
                           g->cells(c.optionNo, r + 1)}),
              expected[r])
        << "row " << r + 1;

  // "1" then "15": the loaded time moves by 15 minutes, not 1 + 15.
  d->edt_requestPickupSeconds->setFocus();
  // The box already holds 10; without the selection the typed digits would join it instead of
  // replacing it.
  d->edt_requestPickupSeconds->selectAll();
  QTest::keyClicks(d->edt_requestPickupSeconds, QStringLiteral("1"));
  EXPECT_EQ(d->dtp_pickupRequestDt->dateTime(), at("2026-03-10 12:31:00"));
  QTest::keyClicks(d->edt_requestPickupSeconds, QStringLiteral("5"));
  EXPECT_EQ(d->dtp_pickupRequestDt->dateTime(), at("2026-03-10 12:45:00"));

  server_.script("ORDER_EDIT_REQUEST", Answer::ok());
  proc_Click(d->btn_save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 15000));
  const auto body = server_.received("ORDER_EDIT_REQUEST").at(0).body();
  // These keys must be absent from an edit, not sent empty. That includes the pickup time,
  // although it was just moved on the screen.
  for (const char* key : {"shopNo", "saleNo", "kindCode", "pickupRequestDt"})
    EXPECT_TRUE(body[key].isMissing()) << key;
  EXPECT_EQ(body["no"].asInt(), 500001);
  EXPECT_EQ(body["amount"].asDouble(), 12000);
  EXPECT_EQ(body["taxFree"].asDouble(), 2000);
  EXPECT_EQ(body["manualFee"].asDouble(), 500);
  EXPECT_EQ(body["requestPaymentCodes"].toJson(), R"(["T","N"])");
  EXPECT_EQ(body["distance"].asInt(), 1850);
  // Each line is rebuilt from the grid without its orderNo and itemNo, and the option rows are
  // folded back into the same JSON text they came from.
  EXPECT_EQ(body["items"].toJson(),
            R"([{"no":1,"name":"아메리카노","ea":2,"price":4000,)"
            R"("options":"[{\"no\":11,\"name\":\"샷 추가\",\"ea\":1,\"price\":500},{\"no\":12,\"name\":\"시럽\",\"ea\":2,\"price\":300}]"},)"
            R"({"no":2,"name":"라떼","ea":1,"price":4500,"options":""}])");
  EXPECT_EQ(func_EncryptDecrypt(QString::fromStdString(body["pickupTelNo"].asString()), QStringLiteral("D")),
            "0255551004");
}

TEST_F(OrderCreateFormTest, ARefusedOrderLoadAlertsAndCloses) {
  server_.script("ORDER_INFO_REQUEST", Answer::fail("9999", "주문 정보가 없습니다."));
  auto d = open(QStringLiteral("500009"));
  ASSERT_FALSE(d->errAlert->messages().isEmpty());
  EXPECT_TRUE(d->errAlert->messages().last().contains(QStringLiteral("[주문정보]")));
  EXPECT_TRUE(d->errAlert->messages().last().contains(QStringLiteral("주문 정보가 없습니다.")));
  // The refusal is already answered when open() returns, but the dialog may close a little later,
  // so the test waits for that before it reads the result.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 15000));
  EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(OrderCreateFormTest, ASaveWhileTheOrderIsStillLoadingSendsNothing) {
  server_.script("ORDER_INFO_REQUEST",
                 Answer::ok(Body::object(editedOrder())).held("order"));
  server_.answerAlways("ORDER_EDIT_REQUEST", Answer::ok());
  // Built here and not by open(), because open() waits for all answers and the order is held back.
  TOrderCreateF d;
  d.setTag(7020);
  d.edt_orderNo->setText(QStringLiteral("500001"));
  d.show();
  // Makes sure the load has reached the server and is still unanswered; without it the presses
  // below could come before the load was even sent.
  ASSERT_TRUE(server_.waitHeld("order"));
  EXPECT_FALSE(d.btn_save->isEnabled()) << "nothing to save before the order is on the screen";
  QTest::mouseClick(d.btn_save, Qt::LeftButton);
  // The click above tests the disabled button, this call the guard in the handler.
  d.btn_saveClick();
  server_.release("order");
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(server_.receivedCount("ORDER_EDIT_REQUEST"), 0u);
  EXPECT_EQ(d.edt_deliveryName->text(), "김고객");
  EXPECT_TRUE(d.btn_save->isEnabled());
  proc_Click(d.btn_save);
  ASSERT_TRUE(settle(d));
  // Exactly one edit after the load shows that the earlier presses were dropped and not queued up
  // for later. It has to be an ASSERT, as the next line reads request 0.
  ASSERT_EQ(server_.receivedCount("ORDER_EDIT_REQUEST"), 1u);
  EXPECT_EQ(server_.received("ORDER_EDIT_REQUEST").at(0).body()["deliveryName"].asString(), "김고객");
}

TEST_F(OrderCreateFormTest, ATypedSurchargeOrDiscountSurvivesTheFeeAnswer) {
  // Replaces the fixture's fee answer with one whose manualFee is not 0, so a box overwritten by
  // the answer can be told from one left alone.
  server_.answerAlways("ORDER_PRICE_REQUEST",
                       Answer::ok(Body::object(R"({"amountFee":3000,"manualFee":700,"deliveryFee":3700,"countFee":0})")));
  pickShopWith(1004);
  server_.script("SHOP_INFO_REQUEST", Answer::ok(Body::object(quickShop())));
  auto d = open();
  QTest::mouseClick(d->btn_searchShop, Qt::LeftButton);
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(d->edt_manualFee->text(), "700") << "untouched, the box takes the answer's";
  d->edt_manualFee->setFocus();
  d->edt_manualFee->selectAll();
  // Typed key by key because QLineEdit emits textEdited for user input but not for setText, and
  // the point here is a value the user entered.
  QTest::keyClicks(d->edt_manualFee, QStringLiteral("-500"));
  // Runs the handler for leaving the distance box, which asks for the fee again. With the query
  // after the shop was picked that makes two.
  d->edt_distanceExit();
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(server_.receivedCount("ORDER_PRICE_REQUEST"), 2u);
  EXPECT_EQ(d->edt_manualFee->text(), "-500");
  EXPECT_EQ(d->edt_amountFee->text(), "3,000") << "the rest of the answer is shown";
  server_.script("ORDER_REQUEST_REQUEST", Answer::fail("9999", "거절"));
  proc_Click(d->btn_save);
  ASSERT_TRUE(settle(*d));
  EXPECT_EQ(server_.received("ORDER_REQUEST_REQUEST").at(0).body()["manualFee"].asDouble(), -500);
}

TEST_F(OrderCreateFormTest, EnterSavesFocusStartsAtTheFirstFieldAndTabSkipsReadOnlyBoxes) {
  server_.script("ORDER_INFO_REQUEST", Answer::ok(Body::object(editedOrder())));
  TOrderCreateF d;
  d.setTag(7020);
  d.edt_orderNo->setText(QStringLiteral("500001"));
  d.show();
  // Qt reports a focus widget for the active window only, so the dialog must be active before the
  // focus is checked.
  QApplication::setActiveWindow(&d);
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(QApplication::focusWidget(), d.edt_deliveryName);
  // A refusal keeps the dialog open after Enter has saved, so the Tab check can go on in the same
  // window.
  server_.script("ORDER_EDIT_REQUEST", Answer::fail("9999", "거절"));
  QTest::keyClick(d.edt_deliveryName, Qt::Key_Return);
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(server_.receivedCount("ORDER_EDIT_REQUEST"), 1u);
  QApplication::setActiveWindow(&d);  // back from the refusal's alert
  d.edt_deliveryTelNo->setFocus();
  QTest::keyClick(d.edt_deliveryTelNo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), d.edt_deliveryAddressBunji) << "past the safe number and the area box";
  d.done(QDialog::Rejected);
}
