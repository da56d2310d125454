#pragma once
// The order entry dialog on the board's fixture: address book answers that
// every showing needs, a fee answer, a fake shop picker in the window
// factory and a quick shop of the stand-in's kind.

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "core/CipherUtils.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/OrderCreateFrm.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"

namespace OrderCreateTest {

inline std::string cipher(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
}

// Shop 1004: quick orders and coupons allowed, one store code, 20 minutes to
// pickup, straight-line distance, shared calls.
inline std::string quickShop() {
  return R"({"telNo":")" + cipher("0255551004") +
         R"(","address":"서울특별시 강남구 역삼동","addressBunji":"823","addressDetail":"1층",)"
         R"("addressStreet":"테헤란로","addressBuilding":"129","vanSStoreCode":"SM-1004","lng":127.0332,"lat":37.4989,)"
         R"("no":1004,"name":"역삼커피","company":{"no":300},"deposit":{"shopNo":1004,"totalPrice":42000},)"
         R"("setting":{"shopNo":1004,"requestPickupSeconds":1200,"distanceKind":"S","orderShareYn":true,)"
         R"("optionValues":{"shopQuickYn":"Y","couponYn":"Y"}}})";
}

// A picker that writes its shop as the real one does for Tag 7020.
class FakeShopPicker : public QDialog {
 public:
  FakeShopPicker(QWidget* owner, qint32 shopNo, qint32* seenTag) : QDialog(owner), shopNo_(shopNo), seenTag_(seenTag) {}
  int exec() override {
    *seenTag_ = func_FormTag(this);
    QWidget* opener = parentWidget();
    opener->findChild<QLineEdit*>(QStringLiteral("edt_shopNo"))->setText(QString::number(shopNo_));
    opener->findChild<QLineEdit*>(QStringLiteral("edt_pickupName"))->setText(QStringLiteral("picked"));
    proc_SetFormTag(opener->findChild<QLineEdit*>(QStringLiteral("edt_shopNo")), 1);
    return QDialog::Accepted;
  }

 private:
  qint32 shopNo_;
  qint32* seenTag_;
};

class OrderCreateFixture : public BoardTest::OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    using standin::Answer;
    using standin::Body;
    server_.answerAlways("JUSO_GROUPS_INFO_REQUEST",
                         Answer::ok(Body::object(R"({"groups":[{"no":1,"name":"편의점","kakaoCode":"CS2"},)"
                                                 R"({"no":2,"name":"대형마트","kakaoCode":"MT1"}]})")));
    server_.answerAlways("JUSO_COMPANY_REGIONS_INFO_REQUEST",
                         Answer::ok(Body::object(R"({"regions":[{"no":31,"siNm":"서울특별시","sggNm":"강남구",)"
                                                 R"("emdNm":"역삼동","liNm":""},{"no":32,"siNm":"서울특별시 ",)"
                                                 R"("sggNm":"강남구","emdNm":"도곡동","liNm":"1리"}]})")));
    server_.answerAlways("ORDER_PRICE_REQUEST",
                         Answer::ok(Body::object(R"({"amountFee":3000,"manualFee":0,"deliveryFee":3000,"countFee":500})")));
    company(300, "N", "");
  }
  void TearDown() override {
    WindowFactory::proc_SetCreator<TShopMiniF>({});
    WindowFactory::proc_SetCreator<TFindAddressF>({});
    OrderBoardFixture::TearDown();
  }

  void pickShopWith(qint32 shopNo) {
    WindowFactory::proc_SetCreator<TShopMiniF>([this, shopNo](QWidget* owner) {
      return new FakeShopPicker(owner, shopNo, &pickedTag_);
    });
  }
  qint32 pickedTag() const { return pickedTag_; }

  // Waits until every request of the dialog is answered.
  static bool settle(TOrderCreateF& d) { return QTest::qWaitFor([&] { return d.pending() == 0; }, 15000); }

  // The dialog as an opener leaves it: Tag 7020, the order number, shown.
  std::unique_ptr<TOrderCreateF> open(const QString& orderNo = QString()) {
    auto d = std::make_unique<TOrderCreateF>();
    d->setTag(7020);
    d->edt_orderNo->setText(orderNo);
    d->show();
    settle(*d);
    return d;
  }

  qint32 pickedTag_ = 0;
};

}  // namespace OrderCreateTest
