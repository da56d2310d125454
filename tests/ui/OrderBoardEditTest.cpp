// The board's door to order edit: the checks on the cached order in their
// order, then the order entry dialog through the window factory with Tag 7020
// and the row's order number.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/Clicking.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormTag.h"

using namespace BoardTest;

namespace {

struct TOpened {
  int count = 0;
  qint32 tag = 0;
  QString orderNo;
};

// Stands in for the order entry dialog: records what the opener wrote.
class FakeOrderEntry : public QDialog {
 public:
  FakeOrderEntry(QWidget* owner, TOpened* seen) : QDialog(owner), seen_(seen) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("edt_orderNo"));
  }
  int exec() override {
    ++seen_->count;
    seen_->tag = func_FormTag(this);
    seen_->orderNo = edit_->text();
    return QDialog::Accepted;
  }

 private:
  TOpened* seen_;
  QLineEdit* edit_;
};

class OrderBoardEditTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    WindowFactory::proc_SetCreator<TOrderCreateF>([this](QWidget* owner) { return new FakeOrderEntry(owner, &opened); });
  }
  void TearDown() override {
    WindowFactory::proc_SetCreator<TOrderCreateF>({});
    OrderBoardFixture::TearDown();
  }
  void select(qint32 no) {
    ColumnGrid* g = board().cg_orderList;
    int row = g->findRow(board().orderCols().no, QString::number(no));
    if (row < g->firstDataRow()) {
      // Another company's order as a board with its share options lists it.
      g->addRow();
      row = g->rowCount() - 1;
      g->setCells(board().orderCols().no, row, QString::number(no));
    }
    g->setCurrentRow(row);
  }
  TOpened opened;
};

}  // namespace

TEST_F(OrderBoardEditTest, ChecksInOrderThenOpensTheEntryDialogInEditMode) {
  company(300, "N", "");
  company(400, "Y", "300");
  company(500, "Y", "300");
  exec(TDbStatement(QStringLiteral("update t_company set order_share_role_yn = 'Y' where no = 500")));
  save({order(1, 300, "SO", "2026-03-10 11:00:00"), order(2, 300, "SR", "2026-03-10 11:00:00"),
        order(3, 300, "CR", "2026-03-10 11:00:00"), order(4, 400, "SO", "2026-03-10 11:00:00"),
        order(5, 500, "DA", "2026-03-10 11:00:00"), order(6, 300, "SO", "2026-03-10 11:00:00")});
  board().proc_GetDbOrderSearch(0);
  // The row stays on the board, its order is gone from the cache.
  exec(TDbStatement(QStringLiteral("delete from t_order where no = 6")));

  const struct {
    const char* kind;
    qint32 no;
    const char* alert;  // "" = the dialog opens
  } cases[] = {
      {"A", 1, ""},
      {"A", 2, "수정 할 수 없는 상태입니다."},
      {"A", 3, "수정 할 수 없는 상태입니다."},
      {"A", 4, "권한이 없습니다."},
      {"A", 5, ""},  // the order's company granted the order-share right
      {"Q", 4, ""},  // an upper level acts on any order
      {"A", 6, "주문을 선택하세요."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.no));
    loginAs(c.kind == std::string("Q") ? 100 : 300, c.kind);
    board().errAlert->clearMessages();
    opened = TOpened();
    select(c.no);
    QTest::mouseClick(board().btn_order_edit, Qt::LeftButton);
    if (*c.alert) {
      EXPECT_EQ(opened.count, 0);
      ASSERT_FALSE(board().errAlert->messages().isEmpty());
      EXPECT_TRUE(board().errAlert->messages().last().contains(QStringLiteral("[주문수정]")));
      EXPECT_TRUE(board().errAlert->messages().last().contains(QString::fromUtf8(c.alert)));
    } else {
      EXPECT_EQ(opened.count, 1);
      EXPECT_EQ(opened.tag, 7020);
      EXPECT_EQ(opened.orderNo, QString::number(c.no));
      EXPECT_TRUE(board().errAlert->messages().isEmpty());
    }
  }
}

TEST_F(OrderBoardEditTest, NoCurrentOrderDoesNothing) {
  board().proc_GetDbOrderSearch(0);  // an empty board: one empty data row
  board().cg_orderList->setCurrentRow(board().cg_orderList->firstDataRow());
  proc_Click(board().btn_order_edit);
  EXPECT_EQ(opened.count, 0);
  EXPECT_TRUE(board().errAlert->messages().isEmpty());
}
