// The board's commands against the stand-in: the dispatch checks in their
// order, a dispatch or a request for the rider's confirmation, the 50-row
// selection and the multi-dispatch, the order cancel with its question, and
// the completion of a cancelled order.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "ui/common/ports/Windows.h"
#include "support/FrameWait.h"
#include "localdb/DataUtils.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/OrderBoardFixture.h"
#include "ui/orderdesk/StaffListPort.h"
#include "widgets/AlertWindow.h"

using namespace BoardTest;

namespace {

// A rider list of the form's class name with a chosen current rider.
class FakeStaffList : public QWidget, public IStaffListSelection {
 public:
  // The board gets whatever `rider` holds at the moment of the call, so a test changes the rider
  // between clicks by assigning the field.
  TSelectedRider func_CurrentRider() const override { return rider; }
  TSelectedRider rider;
  // Ties this widget to the form kind of the real rider list for as long as the object lives.
  // Destroying the fake therefore stands for a closed rider list.
  TFormRegistration registration{this, func_FormKind<TMainStaffListF>()};
};

class OrderBoardActionsTest : public OrderBoardFixture {
 protected:
  // The base set-up runs first because the company rows, the option and the rider list all build
  // on it.
  void SetUp() override {
    OrderBoardFixture::SetUp();
    // 400 and 900 share their orders with 300 both ways; only 400 lets 300 act on them.
    company(300, "Y", "400,900");
    company(400, "Y", "300");
    company(900, "Y", "300");
    // An update, so it must follow the `company` call for 400: with no such row it would change
    // nothing and 400's orders would be refused for want of rights.
    exec(TDbStatement(QStringLiteral("update t_company set order_share_role_yn = 'Y' where no = 400")));
    // Turns on the view of partners' orders. Without it the board would list company 300 alone and
    // the cases on orders of 400 and 900 would have no row to act on.
    DataUtils::proc_SetLocalDb("replace", "manager", 13, "orderViewShareCompanyYn", "Y", "", "N");
    riders_ = std::make_unique<FakeStaffList>();
  }
  // The rider list goes before the base tear-down. A test may have released it already, in which
  // case the reset does nothing.
  void TearDown() override {
    riders_.reset();
    OrderBoardFixture::TearDown();
  }
  // An order; another company's is shared.
  static TOrderSummaryDto boardOrder(qint32 no, qint32 companyNo, const char* status) {
    TOrderSummaryDto o = order(no, companyNo, status, "2026-03-10 11:00:00");
    o.shareYn = companyNo != 300;
    return o;
  }

  // Looks only at the newest message and passes at once if it already holds the text. Successive
  // steps on one alert must therefore wait for different texts, or a stale message would satisfy
  // the second wait.
  static bool waitFor(const AlertWindow* alert, const QString& text) {
    return QTest::qWaitFor([&] { return last(alert).contains(text); }, 15000);
  }
  std::unique_ptr<FakeStaffList> riders_;
};

}  // namespace

// The cases pin the order by failing more than one check at once. DA and DC come with an
// unconnected rider and still get the status refusal, so status is checked before connection. The
// DC order of 400 also shows that the share role passes the rights check, while 900 stops there.
// The lower-case "y" shows that only an exact "Y" counts as connected.
TEST_F(OrderBoardActionsTest, DispatchChecksRunInOrderAndSendNothing) {
  const struct {
    const char* status;
    qint32 companyNo;
    qint32 rider;
    const char* connectedYn;
    bool current;
    const char* refusal;
  } cases[] = {
      {"SO", 300, 21, "Y", false, "주문을 선택하세요."},
      {"SO", 300, 0, "Y", true, "기사를 선택하세요."},
      {"SO", 900, 21, "Y", true, "권한이 없습니다."},  // not cached, no share role
      {"DA", 300, 21, "N", true, "배차를 할 수 없는 상태입니다."},
      {"DC", 400, 21, "N", true, "배차를 할 수 없는 상태입니다."},  // 400 granted the share role
      {"SO", 300, 21, "N", true, "접속중인 배달기사님이 아닙니다."},
      {"CC", 300, 21, "y", true, "접속중인 배달기사님이 아닙니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.refusal);
    // Every case saves its order as number 1, so the previous case's row has to go first.
    exec(TDbStatement(QStringLiteral("delete from t_order")));
    save({boardOrder(1, c.companyNo, c.status)});
    riders_->rider = {c.rider, QStringLiteral("기사"), QString::fromLatin1(c.connectedYn)};
    board_.reset();
    // Without a current row the order prompt must appear although a connected rider is chosen.
    TMainOrderListF& b = c.current ? boardOn(1) : board();
    b.btn_deliverAssign->click();
    EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("[배 차]")));
    EXPECT_TRUE(last(b.errAlert).contains(QString::fromUtf8(c.refusal))) << last(b.errAlert).toStdString();
  }
  EXPECT_TRUE(server_.received("ORDER_CHANGE_REQUEST").empty());
  EXPECT_TRUE(server_.received("DATA_SEND_REQUEST").empty());
}

TEST_F(OrderBoardActionsTest, DispatchSendsTheRiderOrAsksHimToConfirm) {
  save({boardOrder(1, 300, "SO"), boardOrder(2, 400, "DT")});
  riders_->rider = {21, QStringLiteral("김기사"), QStringLiteral("Y")};
  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  TMainOrderListF& b = boardOn(1);
  b.btn_deliverAssign->click();
  ASSERT_TRUE(waitFor(b.Alert, QStringLiteral("배차처리 되었습니다.")));
  // Company 300 does not ask for confirmation, so the order changes directly: status CO with the
  // chosen rider.
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST"), R"({"no":1,"processStatusCode":"CO","staffNo":21})");

  // A share partner's order whose company asks the rider to confirm.
  exec(TDbStatement(QStringLiteral("update t_company set company_dispatch_deliver_confirm_yn = 'Y' where no = 400")));
  // The flag was changed while the board was open and the next click must already follow it. It is
  // set on the order's company, 400, not on the company logged in.
  server_.script("DATA_SEND_REQUEST", standin::Answer::ok());
  b.cg_orderList->setCurrentRow(b.cg_orderList->findRow(b.orderCols().no, QStringLiteral("2")));
  b.btn_deliverAssign->click();
  ASSERT_TRUE(waitFor(b.Alert, QStringLiteral("배차요청 되었습니다.")));
  // The order number travels as a string here, while the rider number stays numeric.
  EXPECT_EQ(sentBody("DATA_SEND_REQUEST"), R"({"staffNos":[21],"kind":"COMPANY_DISPATCH_DELIVER","data":{"orderNo":"2"}})");
  // Still the one request from the first dispatch: asking the rider must not change the order as
  // well.
  EXPECT_EQ(server_.received("ORDER_CHANGE_REQUEST").size(), 1u);

  server_.script("DATA_SEND_REQUEST", standin::Answer::fail("1203", "기사 앱이 응답하지 않습니다."));
  b.btn_deliverAssign->click();
  EXPECT_TRUE(waitFor(b.errAlert, QStringLiteral("기사 앱이 응답하지 않습니다.")));
}

TEST_F(OrderBoardActionsTest, FiftyRowsAreTickedAndTheMultiDispatchSendsFifty) {
  loginAs(300, "A", {QStringLiteral("LOGISTICS")});
  TOrderSummaries orders;
  // Of the 62 orders, 3 and 5 are the exceptions that shift the limits checked below.
  for (int no = 1; no <= 62; ++no) {
    TOrderSummaryDto o = boardOrder(no, no == 5 ? 400 : 300, "SO");  // 5: a partner's, never counted
    o.partnerCode = no == 3 ? QStringLiteral("TARSEL") : QStringLiteral("LOGISTICS");  // 3: no box, counted
    orders << o;
  }
  save(orders);
  TMainOrderListF& b = shownBoardOn(1);
  ColumnGrid* g = b.cg_orderList;
  const int box = b.orderCols().checkbox;
  ASSERT_GE(box, 0);
  // A real click, because the rows are ticked in answer to the user's action; compare `setChecked`
  // further down.
  b.cb_checkAll->click();
  QList<int> ticked;
  for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
    if (g->checkBoxState(box, r)) ticked << g->cells(b.orderCols().no, r).toInt();
  // Order 3 uses up one of the 50 places without having a box, and 5 uses none. The places go to
  // 1, 2, 3, 4 and 6 to 51, which leaves 49 ticked boxes.
  QList<int> first50{1, 2, 4};
  for (int no = 6; no <= 51; ++no) first50 << no;
  EXPECT_EQ(ticked, first50);
  b.cb_checkAll->click();
  for (int r = g->firstDataRow(); r < g->rowCount(); ++r) EXPECT_FALSE(g->checkBoxState(box, r));

  // 60 ticked by hand: the first 50 from the top go, with the rider.
  for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
    if (g->hasCheckBox(box, r) && g->cells(b.orderCols().no, r).toInt() <= 61) GridTest::tickBox(*g, box, r, true);
  riders_->rider = {21, QStringLiteral("김기사"), QStringLiteral("N")};  // the connection plays no part
  // The batch succeeds as a whole, but each element has its own result code: order 1 is accepted
  // with 0000 and order 2 refused with 1001.
  const char* answer =
      R"({"list":[{"header":{"resultCode":"0000"},"data":{"no":1,"companyNo":300,"requestDt":"2026-03-10 11:00:00",)"
      R"("processStatusCode":"DA","completeStatusCode":"P","staffNo":21,"staffName":"김기사"}},)"
      R"({"header":{"resultCode":"1001","resultMessage":"이미 배차된 주문입니다."},"data":{"no":2}}]})";
  server_.script("ORDER_CHANGE_BATCH_REQUEST", standin::Answer::ok(standin::Body::object(answer)));
  // Sets the box without a click, so the hand-made ticks stay as they are. It is on only so that
  // the end of the test can see it cleared.
  b.cb_checkAll->setChecked(true);
  b.btn_multiDeliverAssign->click();
  ASSERT_TRUE(waitFor(b.Alert, QStringLiteral("배차처리 되었습니다.")));
  const auto batches = server_.received("ORDER_CHANGE_BATCH_REQUEST");
  ASSERT_EQ(batches.size(), 1u);
  const standin::JsonValue forms = batches[0].body()["forms"];
  // Must stop the test on a mismatch, since the checks below index up to 49.
  ASSERT_EQ(forms.size(), 50u);
  EXPECT_EQ(forms[0].toJson(), R"({"no":1,"processStatusCode":"DA","staffNo":21})");
  EXPECT_EQ(forms[2]["no"].asInt(), 4);  // 3 has no box, 5 is a partner's
  EXPECT_EQ(forms[3]["no"].asInt(), 6);
  // Sent are 1, 2, 4 and then 6 to 52, that is 3 + 47 = 50. From index 3 on the number is the
  // index plus 3, so index 49 holds 52.
  EXPECT_EQ(forms[49]["no"].asInt(), 52);
  // The accepted element is saved and its row refreshed; the refused one is left.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select process_status_code, staff_no from t_order where no in (1, 2) order by no"))),
            QStringList({"DA|21", "SO|0"}));
  ASSERT_TRUE(TestWait::func_Frame());  // the refreshed row is written at the next frame
  EXPECT_EQ(cell(1, &TOrderSummaryCols::processStatusCode), "DA");
  // All ticks are cleared, also those beyond the first 50 that were never sent, such as 53 to 61.
  for (int r = g->firstDataRow(); r < g->rowCount(); ++r) EXPECT_FALSE(g->checkBoxState(box, r));
  EXPECT_FALSE(b.cb_checkAll->isChecked());
}

TEST_F(OrderBoardActionsTest, MultiDispatchRefusalsAreLocal) {
  loginAs(300, "A", {QStringLiteral("LOGISTICS")});
  TOrderSummaryDto o = order(1, 300, "SO", "2026-03-10 11:00:00");
  o.partnerCode = QStringLiteral("LOGISTICS");
  save({o});
  TMainOrderListF& b = shownBoardOn(1);
  b.btn_multiDeliverAssign->click();
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("배차할 주문을 체크하세요.")));
  // Ticked, but no rider list open: the service answers for itself.
  GridTest::spaceBox(*b.cg_orderList, b.orderCols().checkbox, b.cg_orderList->currentRow());
  // If the tick had not taken, the next click would only repeat the refusal about unticked orders
  // and never reach the missing rider list.
  ASSERT_TRUE(b.cg_orderList->checkBoxState(b.orderCols().checkbox, b.cg_orderList->currentRow()));
  riders_.reset();
  b.cb_checkAll->setChecked(true);
  b.btn_multiDeliverAssign->click();
  ASSERT_TRUE(waitFor(b.errAlert, QStringLiteral("배차주문이 없습니다.")));
  // The check-all box is cleared after a refusal too, not just after a batch that was sent.
  EXPECT_FALSE(b.cb_checkAll->isChecked());
  EXPECT_TRUE(server_.received("ORDER_CHANGE_BATCH_REQUEST").empty());
}

// The first two refusals differ only in the partner code: both orders belong to 900, which grants
// no rights, yet RAZ gets the B2B text. The CR order of 400 passes the rights check through the
// share role and is stopped by its status.
TEST_F(OrderBoardActionsTest, OrderCancelChecksAsksAndAlwaysShowsTheAnswerInErrAlert) {
  const struct {
    const char* status;
    const char* partnerCode;
    qint32 companyNo;
    const char* refusal;
  } refusals[] = {
      {"SO", "RAZ", 900, "B2B 주문은 취소 할 수 없습니다."},  // before the rights
      {"SO", "TARSEL", 900, "권한이 없습니다."},
      {"DP", "TARSEL", 300, "픽업완료된 주문은 취소 할 수 없습니다. 배차취소 후 주문취소 처리하세요."},
      {"CR", "TARSEL", 400, "주문 취소 상태입니다."},
  };
  // Has to outlive every cancel click below, as it answers the question in place of a user.
  ScopedMessageDialog dialogs;
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.refusal);
    exec(TDbStatement(QStringLiteral("delete from t_order")));
    TOrderSummaryDto o = boardOrder(1, c.companyNo, c.status);
    o.partnerCode = QString::fromLatin1(c.partnerCode);
    save({o});
    board_.reset();
    TMainOrderListF& b = boardOn(1);
    ASSERT_GT(b.cg_orderList->currentRow(), 0);
    b.btn_order_company_reject->click();
    EXPECT_TRUE(last(b.errAlert).contains(QString::fromUtf8(c.refusal))) << last(b.errAlert).toStdString();
  }
  // Refused orders never reach the question; the checks come before it.
  EXPECT_TRUE(dialogs.shown.isEmpty());

  exec(TDbStatement(QStringLiteral("delete from t_order")));
  save({order(1, 300, "CO", "2026-03-10 11:00:00")});
  board_.reset();
  TMainOrderListF& b = boardOn(1);
  // Only one answer is set, for the next click. The later clicks count on the question being
  // accepted once it is used up.
  dialogs.answers = {ScriptedMessageDialog::kCancel};
  b.btn_order_company_reject->click();
  ASSERT_EQ(dialogs.shown.size(), 1);
  EXPECT_EQ(dialogs.shown[0].title, "주문취소");
  EXPECT_EQ(dialogs.shown[0].kind, 4);
  EXPECT_EQ(dialogs.shown[0].instruction, "주문취소 하시겠습니까? 이전상태로 변경할 수 없습니다.");
  EXPECT_TRUE(server_.received("ORDER_CHANGE_REQUEST").empty());

  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  b.btn_order_company_reject->click();
  ASSERT_TRUE(waitFor(b.errAlert, QStringLiteral("취소 되었습니다.")));
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST"), R"({"no":1,"processStatusCode":"CE"})");
  // The board was rebuilt for this part, so an empty `Alert` proves that even the success text
  // went to `errAlert`.
  EXPECT_TRUE(b.Alert->messages().isEmpty());
  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::fail("1100", "이미 배차된 주문입니다."));
  b.btn_order_company_reject->click();
  EXPECT_TRUE(waitFor(b.errAlert, QStringLiteral("이미 배차된 주문입니다.")));
  // A refusal with neither code nor text never reads as success.
  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::fail("", ""));
  b.btn_order_company_reject->click();
  EXPECT_TRUE(waitFor(b.errAlert, QStringLiteral("지정되지 않은 오류입니다.")));
}

// SR and CR can be completed and SO cannot. The new status depends on the old one: SR is sent as
// SE, CR as CE.
TEST_F(OrderBoardActionsTest, CompletionConfirmsOnlyCancelledOrders) {
  save({boardOrder(1, 300, "SO"), boardOrder(2, 300, "SR"), boardOrder(3, 400, "CR"), boardOrder(4, 900, "CR")});
  TMainOrderListF& b = boardOn(1);
  b.btn_orderComplete->click();
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("주문취소인 경우 수동완료가 가능합니다.")));

  // Another company's order without the share role: nothing at all.
  const int before = b.errAlert->messages().size();
  b.cg_orderList->setCurrentRow(b.cg_orderList->findRow(b.orderCols().no, QStringLiteral("4")));
  b.btn_orderComplete->click();
  EXPECT_EQ(b.errAlert->messages().size(), before);

  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  // One scripted answer for each of the two completions sent below.
  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  for (const char* no : {"2", "3"}) {
    b.cg_orderList->setCurrentRow(b.cg_orderList->findRow(b.orderCols().no, QString::fromLatin1(no)));
    b.btn_orderComplete->click();
  }
  // Both clicks are made without waiting in between, so the test waits for the count and then
  // sorts the bodies, because their order of arrival is not relied on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server_.received("ORDER_CHANGE_REQUEST").size() == 2; }, 15000));
  QStringList sent{QString::fromStdString(sentBody("ORDER_CHANGE_REQUEST", 0)),
                   QString::fromStdString(sentBody("ORDER_CHANGE_REQUEST", 1))};
  sent.sort();
  EXPECT_EQ(sent, QStringList({R"({"no":2,"processStatusCode":"SE"})", R"({"no":3,"processStatusCode":"CE"})"}));

  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::fail("1101", "완료할 수 없는 주문입니다."));
  // The current row is still order 3, the last one chosen in the loop.
  b.btn_orderComplete->click();
  ASSERT_TRUE(waitFor(b.errAlert, QStringLiteral("완료할 수 없는 주문입니다.")));
  EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("[완료처리]")));
  EXPECT_TRUE(b.Alert->messages().isEmpty());
}
