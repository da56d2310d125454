// Order entry against the demo agency with the field cipher on both sides: a
// new order for the quick demo shop 역삼분식 through the address book and the
// demo tariff, pushed back once saved; the demo order of two lines opened for
// edit, changed and pushed back. With TARSEL_ORDER_SHOT set to a folder, both
// modes are saved there as pictures.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/Clicking.h"
#include "core/DeploySettings.h"
#include "tools/standin/FieldCipherHook.h"
#include "ui/OutsideWebSupport.h"
#include "ui/maps/FindAddressFrm.h"
#include "ui/OrderCreateSupport.h"
#include "support/ShotWait.h"

using namespace BoardTest;
using namespace OrderCreateTest;

namespace {

// The demo agency is installed on server_ and answers the dialog's requests, while pushes_ listens
// as a separate client. A test fills in the dialog, saves, and then checks the order as it comes
// back in the push, so the content is proved by what the server took in and not by what the fields
// showed.
class OrderCreateDemoTest : public OrderBoardFixture {
 protected:
  // The cipher and the agency must be on the server before the login, which already talks to it.
  // The company rows come last and are read from the same demo data, so the cache and the server's
  // answers agree.
  void SetUp() override {
    OrderBoardFixture::SetUp();
    Clock::useSystemClock();
    ServiceTest::useOutsideWeb(server_, QStringLiteral("demo-key-id"), QStringLiteral("demo-key"),
                               QStringLiteral("demo-kakao-key"));
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
    ASSERT_TRUE(pushes_.connectTo(server_));
    // The company cache as the start-up load leaves it.
    for (const standin::JsonValue& c : demo_.companies())
      exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, status_code, quarter_no, branch_no) "
                                       "values (?, ?, 'Y', ?, ?)"),
                        {qint32(c["no"].asInt()), QString::fromStdString(c["name"].asString()),
                         qint32(c["quarterNo"].asInt()), qint32(c["branchNo"].asInt())}));
  }
  // The window creators outlive a test, and the shop picker's one holds a pointer to this fixture,
  // so both are reset to empty here. The check on unscripted requests fails a test whose dialog
  // asked for something the agency has no answer to.
  void TearDown() override {
    WindowFactory::proc_SetCreator<TShopMiniF>({});
    WindowFactory::proc_SetCreator<TFindAddressF>({});
    EXPECT_TRUE(server_.unscripted().empty());
    OrderBoardFixture::TearDown();
  }

  // The shop picker chooses the quick demo shop 역삼분식.
  void pickQuickShop() {
    // The creator runs later, when the dialog opens the picker, so it captures the fixture and
    // must not be called after TearDown.
    WindowFactory::proc_SetCreator<TShopMiniF>([this](QWidget* owner) {
      return new FakeShopPicker(owner, 1001, &pickedTag_);
    });
  }

  // Runs the event loop until no request is out and gives false after 15 seconds, so callers wrap
  // it in ASSERT_TRUE.
  static bool settle(TOrderCreateF& d) { return QTest::qWaitFor([&] { return d.pending() == 0; }, 15000); }

  static void shoot(QWidget& w, const char* name) {
    TestShot::proc_SaveInto("TARSEL_ORDER_SHOT", w, QString::fromLatin1(name));
  }

  // The next pushed packet of that code (others skipped).
  ApiUtils::JsonObject pushed(const char* code) {
    // Skipped packets are used up, so a test that needs two codes must ask for them in the order
    // they arrive. The search ends at the first empty packet or after 20, and the empty object
    // returned then tests as false.
    for (int i = 0; i < 20; ++i) {
      const ApiUtils::JsonObject packet = pushes_.next();
      if (!packet) break;
      if (ServiceTest::PushClient::codeOf(packet) == QLatin1String(code)) return ServiceTest::PushClient::bodyOf(packet);
    }
    return ApiUtils::JsonObject();
  }

  // Loaded anew for each test, since gtest builds a new fixture object every time.
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  ServiceTest::PushClient pushes_;
  qint32 pickedTag_ = 0;
};

}  // namespace

TEST_F(OrderCreateDemoTest, NewOrderForTheQuickShopThroughTheAddressBookIsPushedBack) {
  pickQuickShop();
  TOrderCreateF d;
  d.setTag(7020);
  d.show();
  ASSERT_TRUE(settle(d));
  proc_Click(d.btn_searchShop);
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(d.edt_pickupName->text(), "역삼분식");
  EXPECT_EQ(d.edt_pickupTelNo->text(), "0255551001");
  EXPECT_EQ(d.ccbb_kindCode->columnText(d.ccbb_kindCode->itemIndex(), 0), "Q");
  EXPECT_TRUE(d.rb_paymentCard->isVisibleTo(&d));
  EXPECT_TRUE(d.cb_paymentCoupon->isVisibleTo(&d));
  EXPECT_EQ(d.edt_requestPickupSeconds->text(), "20");
  ASSERT_EQ(d.cg_jusoCompanyRegions->cells(d.jusoCompanyRegionCols().viewAddress, 1), "역삼동");

  // 역삼동, then its second point, which has its road address.
  d.cg_jusoCompanyRegionsClickCell(1);
  ASSERT_TRUE(settle(d));
  ASSERT_EQ(d.cg_jusoCompanies->cells(d.jusoCompanyCols().building, 2), "152");
  d.cg_jusoCompaniesClickCell(2);
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(d.edt_deliveryAddress->text(), "서울특별시 강남구 역삼동");
  EXPECT_EQ(d.edt_deliveryAddressStreet->text(), "테헤란로");
  // No car route is known to that point: the straight line.
  EXPECT_EQ(d.edt_distanceKind->text(), "S");
  EXPECT_NE(d.edt_distance->text(), "0");
  EXPECT_NE(d.edt_deliveryFee->text(), "0");

  // A delivery to 테헤란치킨's door has a car route of 580 m.
  d.edt_deliveryLng->setText(QStringLiteral("127.0352"));
  d.edt_deliveryLat->setText(QStringLiteral("37.4998"));
  d.edt_distanceExit();
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(d.edt_distanceKind->text(), "C");
  EXPECT_EQ(d.edt_distance->text(), "0.58");

  d.edt_deliveryName->setText(QStringLiteral("데모고객"));
  d.edt_deliveryTelNo->setText(QStringLiteral("010-2345-6789"));
  d.edt_amount->setText(QStringLiteral("18,000"));
  d.rb_paymentCash->setChecked(true);
  d.cb_paymentCoupon->setChecked(true);
  shoot(d, "order-create.png");
  proc_Click(d.btn_save);
  // The dialog hides itself once the save has gone through, so its disappearance is the sign to
  // start reading pushes. If the save were refused, the wait would run out and the test would stop
  // here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 15000));
  const ApiUtils::JsonObject order = pushed("ORDER_REQUEST_CALLBACK");
  ASSERT_TRUE(order);
  EXPECT_EQ(ApiUtils::jValueToString(order, "deliveryName"), "데모고객");
  EXPECT_EQ(ApiUtils::jValueToString(order, "kindCode"), "Q");
  EXPECT_EQ(ApiUtils::jValueToInteger(order, "distance"), 580);
}

TEST_F(OrderCreateDemoTest, DemoOrderOfTwoLinesOpensForEditAndIsPushedBackChanged) {
  TOrderCreateF d;
  d.setTag(7020);
  // The order number has to be set before show, because it makes the dialog load that order and
  // open for edit instead of starting a new one.
  d.edt_orderNo->setText(QStringLiteral("500001"));
  d.show();
  ASSERT_TRUE(settle(d));
  EXPECT_EQ(d.windowTitle(), "주문수정");
  EXPECT_EQ(d.edt_deliveryName->text(), "고객");
  EXPECT_EQ(d.edt_deliveryTelNo->text(), "05011112222");
  EXPECT_TRUE(d.rb_paymentCard->isChecked());
  EXPECT_TRUE(d.cb_paymentCoupon->isChecked());
  ColumnGrid* g = d.cg_orderItem;
  const TOrderItemCols& c = d.orderItemCols();
  ASSERT_EQ(g->rowCount(), 5);  // the line, its two options, the second line
  EXPECT_EQ(QStringList({g->cells(c.name, 1), g->cells(c.name, 2), g->cells(c.name, 3), g->cells(c.name, 4)}),
            QStringList({"떡볶이 세트", "치즈 추가", "어묵 추가", "튀김 모둠"}));
  shoot(d, "order-edit.png");

  d.edt_deliveryAddressDetail->setText(QStringLiteral("102동 301호"));
  proc_Click(d.btn_save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 15000));
  const ApiUtils::JsonObject order = pushed("ORDER_EDIT_CALLBACK");
  ASSERT_TRUE(order);
  EXPECT_EQ(ApiUtils::jValueToInteger(order, "no"), 500001);
  EXPECT_EQ(ApiUtils::jValueToString(order, "deliveryAddressDetail"), "102동 301호");
  // The four grid rows go back as two items: the options belong to their line and are not counted
  // as lines of their own.
  EXPECT_EQ(ApiUtils::jValueToArray(order, "items").count(), 2);
}

TEST_F(OrderCreateDemoTest, TheAddressSearchFillsThePickupAddressAndItsCoordinates) {
  pickQuickShop();
  // The manager searches "역삼로 120" in the real popup and chooses the candidate.
  WindowFactory::proc_SetCreator<TFindAddressF>([](QWidget* owner) {
    auto* popup = new TFindAddressF(owner);
    // The zero timer lets the creator return first; the search then runs from the event loop. With
    // the popup as its context, the call is dropped if the popup is destroyed before.
    QTimer::singleShot(0, popup, [popup] {
      popup->edt_keyword->setText(QStringLiteral("역삼로 120"));
      popup->btn_search->click();
      const bool answered = QTest::qWaitFor([&] { return popup->pending() == 0; }, 15000);
      EXPECT_TRUE(answered) << "the address search got no answer";
      // A candidate is clicked only if the search was answered, but the popup is closed either
      // way, so a missing answer fails the test without leaving the popup open.
      if (answered) popup->cg_addressButtonClick(4, 0);
      popup->close();
    });
    return popup;
  });
  TOrderCreateF d;
  d.setTag(7020);
  d.show();
  ASSERT_TRUE(settle(d));
  proc_Click(d.btn_searchShop);
  ASSERT_TRUE(settle(d));
  proc_Click(d.btn_pickupAddress);
  ASSERT_TRUE(settle(d));
  EXPECT_EQ((QStringList{d.edt_pickupAddress->text(), d.edt_pickupAddressBunji->text(),
                         d.edt_pickupAddressStreet->text(), d.edt_pickupAddressBuilding->text(),
                         d.edt_pickupLng->text(), d.edt_pickupLat->text()}),
            (QStringList{"서울특별시 강남구 역삼동", "824-1", "역삼로", "120", "127.0338", "37.4961"}));
  EXPECT_EQ(func_FormTag(d.edt_pickupAddress), 0) << "order entry took the chosen address";
}
