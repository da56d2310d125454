// The board against the demo agency: shown as the manager of company 300, it
// reloads the demo orders and lists those of every shown group. With
// TARSEL_BOARD_SHOT set it saves a picture of itself there.
#include <QPushButton>
#include <QTest>

#include "ui/OrderBoardFixture.h"

using namespace BoardTest;

namespace {

class OrderBoardDemoTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    Clock::useSystemClock();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
  }
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

}  // namespace

TEST_F(OrderBoardDemoTest, ShownBoardListsTheDemoOrders) {
  board_ = std::make_unique<TMainOrderListF>();
  board_->resize(1600, 600);
  board_->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return board_->btn_order_search->isEnabled() && !shown().isEmpty(); }, 15000));
  const QList<int> rows = shown();
  for (int no : {500001, 500002, 500003, 500011, 500012, 500013, 500014}) EXPECT_TRUE(rows.contains(no)) << no;
  for (int no : {500004, 500006}) EXPECT_FALSE(rows.contains(no)) << no;  // delivered
  EXPECT_EQ(board_->pnl_multiDeliverAssign->width(), 0);
  const QString shot = qEnvironmentVariable("TARSEL_BOARD_SHOT");
  if (!shot.isEmpty()) {
    QTest::qWait(300);
    board_->grab().save(shot);
  }
}
