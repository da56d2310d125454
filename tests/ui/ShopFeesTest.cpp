// The shop window's basic delivery fee grid and region surcharge panel
// against the demo agency: the company's amounts in create mode and the
// shop's after its load, shown as money; the shop's region overrides with a
// percentage branch fee, refilled by the region window, a failed load
// without a message, and the region window's door with its five fields.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "support/EventWait.h"
#include "ui/ShopWindowFixture.h"
#include "ui/common/MapControlPort.h"
#include "ui/common/WindowFactory.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

using standin::Answer;
using namespace ShopWindowTest;

namespace {

// The shop region window as this window meets it: the fields it is given.
class FakeShopRegion : public QDialog {
 public:
  explicit FakeShopRegion(QWidget* owner) : QDialog(owner) {
    for (const char* name : {"edt_name", "edt_telNo", "edt_address", "edt_companyNo", "edt_shopNo"}) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(QString::fromLatin1(name));
    }
  }
  QString field(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); }

 private:
  TFormRegistration m_registration{this, QStringLiteral("TShopRegionF")};
};

// "no|name|fee|fix|reject|branch fee|percent" of each data row, as shown.
QStringList regionRows(const TShopCreateF& w) {
  const ColumnGrid& g = *w.cg_shopRegion;
  const TShopRegionCols& c = w.shopRegionCols;
  QStringList out;
  for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
    if (g.cells(c.no, row).isEmpty()) continue;
    out << QStringList{g.cells(c.no, row), g.cells(c.companyRegion.name, row), g.displayText(c.fee, row),
                       g.checkBoxState(c.fixFeeYn, row) ? "V" : "-", g.checkBoxState(c.reject, row) ? "V" : "-",
                       g.displayText(c.orderDeliverCompanyFee, row),
                       g.checkBoxState(c.orderDeliverCompanyFeeUnit, row) ? "V" : "-"}
               .join('|');
  }
  return out;
}

// "no|amount shown|fee shown|promotion|percent" of each data row.
QStringList amountRows(const ColumnGrid& g) {
  QStringList out;
  for (int row = g.fixedRows(); row < g.rowCount(); ++row)
    out << QStringList{g.cells(1, row), g.displayText(2, row), g.displayText(3, row), g.cells(4, row),
                       g.checkBoxState(5, row) ? "V" : "-"}
               .join('|');
  return out;
}

class ShopFeesTest : public ShopWindowFixture {
 protected:
  void TearDown() override {
    WindowFactory::proc_SetCreator(QStringLiteral("TShopRegionF"), {});
    ShopWindowFixture::TearDown();
  }
};

}  // namespace

TEST_F(ShopFeesTest, TheCompanysAmountsFillANewShopAndTheShopsOwnFillALoadedOne) {
  auto w = open(0);
  EXPECT_EQ(amountRows(*w->cg_amountFee),
            (QStringList{"3101|20,000|0|0|-", "3102|50,000|500|300|-", "3103|100,000|1,000|50|V"}));
  EXPECT_EQ(func_FormTag(w->cg_amountFee), -1) << "create mode stays not loaded";
  EXPECT_EQ(w->cg_amountFee->columnHeader(2), "상품금액");
  EXPECT_EQ(w->cg_amountFee->colWidth(2), 135);
  EXPECT_EQ(w->cg_amountFee->colWidth(4), 0);
  w.reset();

  w = open(1001);
  EXPECT_EQ(amountRows(*w->cg_amountFee), (QStringList{"10011|30,000|0|0|-", "10012|60,000|500|50|V"}));
  EXPECT_EQ(func_FormTag(w->cg_amountFee), 0);
  EXPECT_EQ(w->cg_amountFee->cells(2, 1), "30000") << "the cell keeps the plain number";
  EXPECT_TRUE(w->lbl_amountsToast->isHidden());
}

TEST_F(ShopFeesTest, TheShopsRegionOverridesShowAPercentageBranchFeeAsItsPercentage) {
  auto w = open(1001);
  ASSERT_FALSE(server_.received("SHOP_REGIONS_INFO_REQUEST").empty());
  EXPECT_EQ(server_.received("SHOP_REGIONS_INFO_REQUEST").back().body().toJson(), R"({"shopNo":1001})");
  EXPECT_EQ(regionRows(*w), (QStringList{"101|역삼1동|300|-|-|50|-", "102|테헤란로 북측|800|-|-|5|V"}));
  EXPECT_EQ(w->cg_shopRegion->colWidth(w->shopRegionCols.no), 0);
  EXPECT_EQ(w->cg_shopRegion->colWidth(w->shopRegionCols.companyRegion.name), 160);
  w->pgr_shop->setCurrentIndex(1);
  shot(*w, "shop-fees.png");

  // The region window hands back its saved list.
  TShopRegionDto r;
  r.no = 7;
  r.fee = 12000;
  r.reject = true;
  r.orderDeliverCompanyFeeUnit = QStringLiteral("F");
  r.orderDeliverCompanyFee = 1500;
  r.companyRegion.name = QStringLiteral("선릉");
  auto* receiver = dynamic_cast<IShopRegionsReceiver*>(func_FindFormByClassName(QStringLiteral("TShopCreateF")));
  ASSERT_NE(receiver, nullptr);
  receiver->proc_SetUIShopRegionsInfo({r});
  EXPECT_EQ(regionRows(*w), QStringList{"7|선릉|12,000|-|V|1,500|-"});
  w.reset();

  // A failed load: an empty grid and no message.
  server_.script("SHOP_REGIONS_INFO_REQUEST", Answer::fail("5001", "구역 정보 없음"));
  w = open(1001);
  EXPECT_TRUE(regionRows(*w).isEmpty());
  EXPECT_TRUE(last(w->errAlert).isEmpty());
}

TEST_F(ShopFeesTest, TheRegionButtonNeedsAStoredShopAndGivesTheRegionWindowItsFields) {
  QString name, tel, address, company, shop;
  bool onTop = false;
  WindowFactory::proc_SetCreator(QStringLiteral("TShopRegionF"), [](QWidget* owner) { return new FakeShopRegion(owner); });
  proc_SetModalRunner([&](QDialog* dialog) {
    auto* region = static_cast<FakeShopRegion*>(dialog);
    name = region->field("edt_name");
    tel = region->field("edt_telNo");
    address = region->field("edt_address");
    company = region->field("edt_companyNo");
    shop = region->field("edt_shopNo");
    onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    return 0;
  });
  auto w = open(0);
  w->btn_shopRegion->click();
  EXPECT_TRUE(says(w->errAlert, "매장 구역 관리", "매장 정보 등록 후 설정하세요."));
  EXPECT_TRUE(name.isEmpty());
  w.reset();

  w = open(1001);
  w->edt_addressDetail->setText(QStringLiteral(" 1층 "));
  w->btn_shopRegion->click();
  EXPECT_EQ(name, "역삼분식");
  EXPECT_EQ(tel, "0255551001");
  EXPECT_EQ(address, "서울특별시 강남구 역삼동 824-1 1층");
  EXPECT_EQ(company, "300");
  EXPECT_EQ(shop, "1001");
  EXPECT_TRUE(onTop);
  EXPECT_EQ(func_FindFormByClassName(QStringLiteral("TShopRegionF")), nullptr) << "freed after";
}
