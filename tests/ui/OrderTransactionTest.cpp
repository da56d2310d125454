// The order change history against the stand-in: the label columns, the
// names of riders and company staff from the staff cache, an empty history,
// a refusal; the board's non-modal door (a second order given to the open
// window fetches again) and the statistics window's modal door. With
// TARSEL_DIALOG_SHOT set (a folder) it saves a picture of itself there.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/OrderDoors.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/OrderTransactionFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "support/ShotWait.h"

using namespace BoardTest;
using standin::Answer;
using standin::Body;

namespace {

// Builds one history entry as JSON. The minute comes from the last digit of `no`, so entry 3 is
// dated 10:03:00. changedData is itself JSON inside a string, hence the backslashes, which the raw
// literal passes on unchanged.
std::string row(int no, const char* process, const char* complete, const char* actor, const char* type, int createdNo) {
  return "{\"no\":" + std::to_string(no) + R"(,"orderNo":500004,"staffNo":21,"processStatusCode":")" + process +
         R"(","completeStatusCode":")" + complete + R"(","createdTransactionType":")" + type +
         R"(","createdActorType":")" + actor + R"(","createdNo":)" + std::to_string(createdNo) +
         R"(,"createdDt":"2026-03-10 10:0)" + std::to_string(no % 10) + R"(:00","changedData":"{\"no\":500004}"})";
}

// Joins ready-made entries into the answer's body; an empty text gives {"list":[]}, the empty
// history.
std::string list(const std::string& rows) { return R"({"list":[)" + rows + "]}"; }

class OrderTransactionTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    // The names shown by the window come from this table. Rider 21 and manager 13 are in it and 99
    // is left out on purpose, so that one lookup finds nobody.
    exec(TDbStatement(QStringLiteral("insert into t_staff (no, company_no, id, name) values (?, 300, ?, ?)"),
                      {21, QStringLiteral("rider21"), QStringLiteral("김기사")}));
    exec(TDbStatement(QStringLiteral("insert into t_staff (no, company_no, id, name) values (?, 300, ?, ?)"),
                      {13, QStringLiteral("manager13"), QStringLiteral("오매니저")}));
  }
  void TearDown() override {
    // The runner and the creator are set globally and would outlive the test. The runner also
    // holds references to a test's local variables, so it must be gone before another test can
    // open a dialog.
    proc_SetModalRunner(nullptr);
    WindowFactory::proc_SetCreator<TOrderTransactionF>({});
    OrderBoardFixture::TearDown();
  }

  // Waits up to 15 seconds until the window has no request pending, and returns false if time runs
  // out.
  static bool settle(const TOrderTransactionF& w) { return QTest::qWaitFor([&] { return w.pending() == 0; }, 15000); }

  // The order is set before the window is shown, and the answer has normally been handled on
  // return. The result of settle() is not passed on, so a test notices a timeout through its own
  // checks. With an owner given, the pointer still deletes the window first, and Qt then takes it
  // off the owner's children.
  std::unique_ptr<TOrderTransactionF> open(qint32 no, QWidget* owner = nullptr) {
    auto w = std::make_unique<TOrderTransactionF>(owner);
    w->proc_SetOrder(no, QStringLiteral("역삼분식"));
    w->show();
    settle(*w);
    return w;
  }

  // Finds the column by its layout name, so the tests don't depend on the order of the columns.
  static QString cell(ColumnGrid* g, const char* column, int r) {
    return g->cells(g->columnByName(QString::fromLatin1(column)), r);
  }
};

}  // namespace

TEST_F(OrderTransactionTest, EveryChangeWithItsLabelsAndWhoMadeIt) {
  // Entries 1 and 3 carry the same number 21, but only the second was made by a rider, so only it
  // gets a name. Entry 5 has an unknown actor and two empty codes, and shows what the labels fall
  // back to: the same texts as for Y, S and C.
  server_.script("ORDER_TRANSACTION_LIST_REQUEST",
                 Answer::ok(Body::object(list(row(1, "SO", "P", "S", "C", 21) + "," + row(2, "DA", "P", "C", "E", 13) +
                                              "," + row(3, "DD", "Y", "F", "E", 21) + "," +
                                              row(4, "CE", "N", "F", "E", 99) + "," + row(5, "DP", "", "X", "", 13)))));
  auto w = open(500004);
  EXPECT_EQ(sentBody("ORDER_TRANSACTION_LIST_REQUEST"), R"({"no":500004})");
  ColumnGrid* g = w->cg_orderTransaction;
  // Five entries and the header row.
  ASSERT_EQ(g->rowCount(), 6);
  const struct {
    const char* complete;
    const char* actor;
    const char* type;
    const char* name;
  } expected[] = {
      {"진행", "매장", "생성", ""},        // a shop's number is no staff member
      {"진행", "업체", "수정", "오매니저"},
      {"완료", "기사", "수정", "김기사"},
      {"취소", "기사", "수정", ""},        // a rider the cache does not hold
      {"완료", "매장", "생성", ""},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int r = i + 1;
    EXPECT_EQ(cell(g, "viewCompleteStatusCode", r), QString::fromUtf8(expected[i].complete));
    EXPECT_EQ(cell(g, "viewCreatedActorType", r), QString::fromUtf8(expected[i].actor));
    EXPECT_EQ(cell(g, "viewCreatedTransactionType", r), QString::fromUtf8(expected[i].type));
    EXPECT_EQ(cell(g, "createdName", r), QString::fromUtf8(expected[i].name));
    EXPECT_TRUE(g->hasCheckBox(g->columnByName(QStringLiteral("checkbox")), r));
  }
  // Compared with the shared function instead of a fixed text, so the history must use the same
  // status names as the rest of the program.
  EXPECT_EQ(cell(g, "viewProcessStatusCode", 3), func_ProcessStatusName(QStringLiteral("DD")));
  EXPECT_EQ(cell(g, "no", 2), QStringLiteral("2"));
  EXPECT_EQ(cell(g, "createdNo", 4), QStringLiteral("99"));
  EXPECT_EQ(cell(g, "createdDt", 3), QStringLiteral("2026-03-10 10:03:00"));
  EXPECT_EQ(cell(g, "changedData", 1), QStringLiteral(R"({"no":500004})"));
  EXPECT_EQ(g->colWidth(g->columnByName(QStringLiteral("createdName"))), 105);
  // Width 0 keeps the raw change data out of sight while its text stays in the cell, as checked
  // just above.
  EXPECT_EQ(g->colWidth(g->columnByName(QStringLiteral("changedData"))), 0);
  EXPECT_EQ(w->lb_orderNo->text(), QStringLiteral("500004"));
  EXPECT_EQ(w->lb_pickupName->text(), QStringLiteral("역삼분식"));
}

TEST_F(OrderTransactionTest, AnEmptyHistoryLeavesTheHeaderAndOneEmptyRow) {
  // Scripted answers are used up in order: one entry for the first order, none for the second.
  server_.script("ORDER_TRANSACTION_LIST_REQUEST", Answer::ok(Body::object(list(row(1, "SO", "P", "C", "C", 13)))));
  server_.script("ORDER_TRANSACTION_LIST_REQUEST", Answer::ok(Body::object(list(""))));
  auto w = open(500004);
  ASSERT_EQ(w->cg_orderTransaction->rowCount(), 2);
  w->proc_SetOrder(500005, QStringLiteral("테헤란치킨"));
  ASSERT_TRUE(settle(*w));
  EXPECT_EQ(sentBody("ORDER_TRANSACTION_LIST_REQUEST", 1), R"({"no":500005})");
  ColumnGrid* g = w->cg_orderTransaction;
  // The count is 2 both before and after, so it proves nothing by itself. The empty cells and the
  // absent check box show that the old entry was cleared away.
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_EQ(cell(g, "no", 1), QString());
  EXPECT_EQ(cell(g, "createdName", 1), QString());
  EXPECT_FALSE(g->hasCheckBox(0, 1));
  EXPECT_EQ(g->columnHeader(g->columnByName(QStringLiteral("viewCreatedActorType"))), QStringLiteral("처리자구분"));
}

TEST_F(OrderTransactionTest, ARefusalAlertsTheOpenerAndCloses) {
  server_.script("ORDER_TRANSACTION_LIST_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  TMainOrderListF& b = board();
  // The owner matters here: the refusal is reported in the board's own error alert, because the
  // window closes itself and could not keep showing it.
  auto w = open(500004, &b);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 5000));
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("[수정로그]")));
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("자료가 없습니다.")));
}

TEST_F(OrderTransactionTest, TheBoardDoorShowsOneWindowAndGivesItTheNextOrder) {
  TOrderSummaryDto named = order(11, 300, "DA", "2026-03-10 11:00:00");
  // The spaces check the trimming. Order 12 has a pickup name of blanks only, which counts as
  // none, so its trimmed shop name is shown instead.
  named.pickupName = QStringLiteral("  역삼분식 본점 ");
  TOrderSummaryDto unnamed = order(12, 300, "SO", "2026-03-10 11:05:00");
  unnamed.pickupName = QStringLiteral("   ");
  unnamed.shopName = QStringLiteral(" 테헤란치킨 ");
  // The orders are saved before boardOn() is called, which needs order 11 to be there to stand on
  // it.
  save({named, unnamed});
  server_.answerAlways("ORDER_TRANSACTION_LIST_REQUEST", Answer::ok(Body::object(list(row(1, "SO", "P", "C", "C", 13)))));

  TMainOrderListF& b = boardOn(11);
  b.btn_order_tran_log->click();
  // The button hands back no pointer, so the window is looked up among the open forms.
  auto* w = func_FindForm<TOrderTransactionF>();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(settle(*w));
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isModal());
  EXPECT_EQ(w->parentWidget(), &b);
  EXPECT_EQ(w->lb_orderNo->text(), QStringLiteral("11"));
  EXPECT_EQ(w->lb_pickupName->text(), QStringLiteral("역삼분식 본점"));
  EXPECT_EQ(sentBody("ORDER_TRANSACTION_LIST_REQUEST"), R"({"no":11})");

  b.cg_orderList->setCurrentRow(b.cg_orderList->findRow(b.orderCols().no, QStringLiteral("12")));
  b.btn_order_tran_log->click();
  // The same pointer shows that the open window was reused. The second request and the new labels
  // below show that it did not just come to the front with its old content.
  EXPECT_EQ(func_FindForm<TOrderTransactionF>(), w);
  ASSERT_TRUE(settle(*w));
  EXPECT_EQ(w->lb_orderNo->text(), QStringLiteral("12"));
  EXPECT_EQ(w->lb_pickupName->text(), QStringLiteral("테헤란치킨"));
  ASSERT_EQ(server_.receivedCount("ORDER_TRANSACTION_LIST_REQUEST"), 2u);
  EXPECT_EQ(sentBody("ORDER_TRANSACTION_LIST_REQUEST", 1), R"({"no":12})");
  EXPECT_EQ(cell(w->cg_orderTransaction, "createdName", 1), QStringLiteral("오매니저"));

  // It frees itself when closed.
  w->btn_close->click();
  // The window may outlive the click, so the wait lets the event loop run until it is gone. `w`
  // must not be used after this.
  EXPECT_TRUE(QTest::qWaitFor([] { return func_FindForm<TOrderTransactionF>() == nullptr; }, 5000));
}

TEST_F(OrderTransactionTest, TheStatisticsDoorShowsItModallyAndFreesIt) {
  server_.answerAlways("ORDER_TRANSACTION_LIST_REQUEST", Answer::ok(Body::object(list(row(1, "DD", "Y", "F", "E", 21)))));
  // The door makes its window through the factory, so a creator has to be registered before it is
  // called.
  WindowFactory::proc_SetCreator<TOrderTransactionF>([](QWidget* o) { return new TOrderTransactionF(o); });
  QStringList seen;
  // Takes the place of the blocking modal loop. The runner has to show the window, wait for the
  // answer and close it by itself, and whatever the test wants to check must be copied out here,
  // since the window is gone once the door returns.
  proc_SetModalRunner([&](QDialog* dialog) {
    // The cast holds because the creator above makes just this type.
    auto* w = static_cast<TOrderTransactionF*>(dialog);
    w->show();
    settle(*w);
    seen << w->lb_orderNo->text() << w->lb_pickupName->text() << cell(w->cg_orderTransaction, "createdName", 1);
    const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
    if (!folder.isEmpty()) {
      w->resize(900, 300);
      TestShot::proc_Save(*w, folder + QStringLiteral("/ordertransaction.png"));
    }
    w->btn_close->click();
    return int(QDialog::Rejected);
  });
  // The pickup name is empty, so the shop name is used, without its spaces.
  ASSERT_TRUE(OrderDoors::func_ShowOrderTransaction(nullptr, 500004, QString(), QStringLiteral(" 역삼분식 ")));
  EXPECT_EQ(seen, QStringList({"500004", "역삼분식", "김기사"}));
  // Checked without waiting: the door has to free the window before it returns, unlike the board's
  // window, which goes after its close.
  EXPECT_EQ(func_FindForm<TOrderTransactionF>(), nullptr);
}
