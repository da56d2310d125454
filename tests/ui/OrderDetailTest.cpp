// The order detail dialog against the stand-in: the service code by the
// opener's history flag, the order on its labels and grids, the payment
// marks, the closing after a missing number or a refusal, and the checks of
// the card approval button in their order with a frozen clock. With
// TARSEL_DIALOG_SHOT set (a folder) it saves a picture of itself there.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/OrderDoors.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/OrderDetailFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

using namespace BoardTest;
using standin::Answer;
using standin::Body;

namespace {

// An order as ORDER_INFO answers it; `extra` members go first, so they win
// over the same members after them (a reader takes the first).
std::string orderJson(const std::string& extra = {}) {
  // The three order times are spelled three ways: digits alone, with a T and with a space. The
  // labels must show all of them in one form. The options member is a JSON text inside a JSON
  // string, so its quotes are escaped once more. The sums agree: 20000 by card and 12000 in cash
  // make the amount of 32000.
  std::string json = R"("no":500004,"companyNo":300,"shopNo":1001,"shopName":"역삼분식","saleNo":"S-0004",)"
                     R"("pickupName":"역삼분식","pickupAddress":"서울특별시 강남구 역삼동","pickupAddressBunji":"824-1",)"
                     R"("deliveryName":"고객","deliveryAddress":"서울특별시 강남구 역삼동","deliveryAddressBunji":"700",)"
                     R"("deliveryAddressDetail":"3층","pickupRequestDt":"20260310103000",)"
                     R"("pickupCompleteDt":"2026-03-10T10:18:00","deliveryCompleteDt":"2026-03-10 10:41:00",)"
                     R"("amount":32000,"taxFree":1000,"deliveryFee":4500,"countFee":300,"amountFee":3000,)"
                     R"("distanceFee":500,"nightFee":1000,"manualFee":-200,"rainFee":100,)"
                     R"("advancePrice":0,"cardPrice":20000,"cashPrice":12000,"couponPrice":0,)"
                     R"("staffNo":22,"staffName":"이라이더",)"
                     R"("requestPaymentCodes":["C","T"],"completePaymentCodes":["C"],)"
                     R"("items":[{"no":4,"name":"라면","ea":2,"price":4500,"totalPrice":9000,)"
                     R"("options":"[{\"name\":\"계란 추가\"}]"},{"no":5,"name":"김밥","ea":1,"price":23000,"totalPrice":23000}],)"
                     R"("cardLogs":[{"no":7001,"vanCode":"K","vanStoreCode":"KC-1001","vanActorType":"S","tranNo":"0001",)"
                     R"("approvalNo":"A0001","approvalDt":"2603101040000","approvalCompany":"데모카드","approvalPrice":12500,)"
                     R"("manualYn":false,"orderNo":500004},{"no":7002,"vanCode":"S","vanStoreCode":"SM-1001",)"
                     R"("tranNo":"0002","approvalNo":"A0002","approvalDt":"20260310104100","approvalPrice":7500,)"
                     R"("cancelDt":"20260310110000","manualYn":true,"orderNo":500004}])";
  // The comma is added just for a non-empty extra, as a leading one would break the JSON. With
  // "amount":0.5 as extra the text holds amount twice, 0.5 first and 32000 later.
  return "{" + (extra.empty() ? std::string() : extra + ",") + json + "}";
}

// A test scripts the answers on server_, then gets its dialog either through open(), without a
// modal loop, or through OrderDoors, where the modal runner set here takes the place of a blocking
// call and runs script_ on the shown dialog.
class OrderDetailTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    // MD is the role the card button asks for; the button test replaces this list case by case.
    loginStaff.edit([](TStaffDetailDto& s) { s.roles = {QStringLiteral("M"), QStringLiteral("MD")}; });
    WindowFactory::proc_SetCreator<TOrderDetailF>([](QWidget* o) { return new TOrderDetailF(o); });
    // A plain QDialog stands for the card approval dialog, so the button test needs just the count
    // of how often one was asked for. The lambda holds this fixture, which is why TearDown clears
    // the creator.
    WindowFactory::proc_SetCreator<TCardApprovalF>([this](QWidget* o) {
      ++cardOpened_;
      auto* d = new QDialog(o);
      d->setObjectName(QStringLiteral("fakeCardApproval"));
      return d;
    });
    // Nothing here waits for the user: the dialog is shown, script_ does its checks, and the
    // dialog is hidden with Rejected whatever happened. A script that needs the server's answer
    // must therefore wait for it itself.
    proc_SetModalRunner([this](QDialog* dialog) {
      dialog->show();
      if (script_) script_(dialog);
      dialog->hide();
      return int(QDialog::Rejected);
    });
  }
  void TearDown() override {
    // The runner and the card creator point into this fixture, so they are cleared before it is
    // destroyed. Left in place, they would call into a dead object from the next test.
    proc_SetModalRunner(nullptr);
    WindowFactory::proc_SetCreator<TOrderDetailF>({});
    WindowFactory::proc_SetCreator<TCardApprovalF>({});
    OrderBoardFixture::TearDown();
  }

  // The dialog as its opener leaves it, shown, once its order has come.
  std::unique_ptr<TOrderDetailF> open(const char* no = "500004", const char* viewYn = "0", QWidget* owner = nullptr) {
    // With an owner given, the dialog is both a Qt child and held by the unique_ptr. That works as
    // long as the pointer goes first, because a deleted child leaves its parent's list; the owner
    // must outlive the result.
    auto d = std::make_unique<TOrderDetailF>(owner);
    // The two labels are the dialog's input, order number and history flag, so they are filled
    // before it is shown.
    d->lb_no->setText(QString::fromLatin1(no));
    d->lb_viewYn->setText(QString::fromLatin1(viewYn));
    d->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return d;
  }

  // The column is looked up by name, so the tests don't depend on the column order. Row 0 is the
  // header, and the first line of data is row 1.
  static QString cell(ColumnGrid* g, const char* column, int row) {
    return g->cells(g->columnByName(QString::fromLatin1(column)), row);
  }

  static void shoot(QWidget* w, const char* name) {
    TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", *w, QString::fromLatin1(name));
  }

  int cardOpened_ = 0;
  // Runs inside the modal runner while the dialog is visible; when empty, the dialog is just shown
  // and hidden.
  std::function<void(QDialog*)> script_;
};

}  // namespace

TEST_F(OrderDetailTest, TheHistoryFlagPicksTheServiceCode) {
  // Both codes answer with the same order, so the shown name can't tell them apart and the
  // recorded request has to.
  server_.answerAlways("ORDER_INFO_REQUEST", Answer::ok(Body::object(orderJson())));
  server_.answerAlways("VIEW_ORDER_INFO_REQUEST", Answer::ok(Body::object(orderJson())));
  const struct {
    const char* viewYn;
    const char* code;
  } cases[] = {{"1", "VIEW_ORDER_INFO_REQUEST"}, {"0", "ORDER_INFO_REQUEST"}, {"", "ORDER_INFO_REQUEST"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewYn);
    // Dropping the earlier requests lets the size of 1 and the index 0 below speak of this case
    // alone.
    server_.clearReceived();
    QString shownName;
    script_ = [&](QDialog* d) {
      auto* detail = static_cast<TOrderDetailF*>(d);
      EXPECT_TRUE(TestWait::func_Until([&] { return !detail->lb_pickupName->text().isEmpty(); }));
      // Copied out here because the dialog no longer exists once the door returns.
      shownName = detail->lb_pickupName->text();
    };
    // The statistics window's door: made, filled, shown modally, freed.
    ASSERT_TRUE(OrderDoors::func_ShowOrderDetail(nullptr, 500004, QString::fromLatin1(c.viewYn)));
    EXPECT_EQ(shownName, QStringLiteral("역삼분식"));
    ASSERT_EQ(server_.receivedAll().size(), 1u);
    EXPECT_EQ(server_.receivedAll()[0].header()["serviceCode"].asString(), c.code);
    EXPECT_EQ(server_.receivedAll()[0].body().toJson(), R"({"no":500004})");
    EXPECT_EQ(func_FindForm<TOrderDetailF>(), nullptr);
  }
}

// The first two cases must end without a request, the third with the server's refusal; in all
// three the alert has to outlive the dialog, so it is looked for on the opener.
TEST_F(OrderDetailTest, NoNumberOrARefusalAlertsAndCloses) {
  server_.script("ORDER_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  const struct {
    const char* no;
    const char* alert;
    std::size_t sent;
  } cases[] = {{"0", "주문번호가 존재하지 않습니다.", 0}, {"", "주문번호가 존재하지 않습니다.", 0}, {"77", "자료가 없습니다.", 1}};
  TMainOrderListF& opener = board();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.no);
    // The cases "0" and "" expect the same text, so an alert left from the first would hide a
    // missing one in the second.
    opener.errAlert->clearMessages();
    auto d = open(c.no, "0", &opener);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 5000));
    // The opener's alert stays up while the dialog goes.
    EXPECT_TRUE(last(opener.errAlert).contains(QStringLiteral("[주문정보]")));
    EXPECT_TRUE(last(opener.errAlert).contains(QString::fromUtf8(c.alert)));
    // The requests are not cleared between cases, so sent is a running total: 0, 0, then 1. The
    // case that sends must stay last.
    EXPECT_EQ(server_.receivedCount("ORDER_INFO_REQUEST"), c.sent);
  }
}

TEST_F(OrderDetailTest, ShowsTheOrderOnItsLabelsAndGrids) {
  server_.answerAlways("ORDER_INFO_REQUEST", Answer::ok(Body::object(orderJson())));
  auto d = open();
  const std::pair<QLabel*, const char*> labels[] = {
      {d->lb_pickupName, "역삼분식"},
      {d->lb_pickupAddressBunji, "824-1"},
      {d->lb_deliveryAddressDetail, "3층"},
      {d->lb_amount, "32,000"},
      {d->lb_taxFree, "1,000"},
      {d->lb_requestPaymentCodes, "카드,현금"},
      {d->lb_completePaymentCodes, "카드"},
      {d->lb_cardPrice, "20,000"},
      {d->lb_cashPrice, "12,000"},
      {d->lb_advancePrice, "0"},
      {d->lb_deliveryFee, "4,500"},
      {d->lb_countFee, "300"},
      {d->lb_amountFee, "3,000"},
      {d->lb_rateFee, "1,400"},  // 500 + 1000 + 100 - 200
      {d->lb_no, "500004"},
      {d->lb_saleNo, "S-0004"},
      {d->lb_pickupRequestDt, "2026-03-10 10:30:00"},
      {d->lb_pickupCompleteDt, "2026-03-10 10:18:00"},
      {d->lb_deliveryCompleteDt, "2026-03-10 10:41:00"},
      {d->lb_staffName, "이라이더"},
      {d->lb_staffNo, "22"},
      {d->lb_companyNo, "300"},
      {d->lb_shopNo, "1001"},
  };
  // The object name in the message tells which label of the list failed.
  for (const auto& [label, text] : labels) EXPECT_EQ(label->text(), QString::fromUtf8(text)) << label->objectName().toStdString();
  // The text as received is the hint.
  EXPECT_EQ(d->lb_pickupRequestDt->toolTip(), QStringLiteral("20260310103000"));
  EXPECT_EQ(d->lb_pickupCompleteDt->toolTip(), QStringLiteral("2026-03-10T10:18:00"));
  EXPECT_EQ(d->orderDetail.no, 500004);

  ColumnGrid* items = d->cg_orderItem;
  // Two items and the header make three rows.
  ASSERT_EQ(items->rowCount(), 3);
  EXPECT_EQ(cell(items, "name", 1), QStringLiteral("라면"));
  EXPECT_EQ(cell(items, "ea", 1), QStringLiteral("2"));
  EXPECT_EQ(cell(items, "price", 2), QStringLiteral("23,000"));
  EXPECT_EQ(cell(items, "totalPrice", 1), QStringLiteral("9,000"));
  // The options stay the raw JSON text; just the escaping of the outer string is gone.
  EXPECT_EQ(cell(items, "options", 1), QStringLiteral(R"([{"name":"계란 추가"}])"));
  EXPECT_EQ(items->colWidth(items->columnByName(QStringLiteral("name"))), 150);

  ColumnGrid* logs = d->cg_cardLog;
  ASSERT_EQ(logs->rowCount(), 3);
  EXPECT_EQ(cell(logs, "no", 1), QStringLiteral("7001"));
  EXPECT_EQ(cell(logs, "approvalPrice", 1), QStringLiteral("12,500"));
  // The flag arrives as a JSON boolean and is shown as N or Y.
  EXPECT_EQ(cell(logs, "manualYn", 1), QStringLiteral("N"));
  EXPECT_EQ(cell(logs, "manualYn", 2), QStringLiteral("Y"));
  // Unlike the times on the labels, a time in this grid stays as received.
  EXPECT_EQ(cell(logs, "cancelDt", 2), QStringLiteral("20260310110000"));
  EXPECT_EQ(cell(logs, "tranNo", 2), QStringLiteral("0002"));
  EXPECT_EQ(logs->columnHeader(logs->columnByName(QStringLiteral("tranNo"))), QStringLiteral("일일거래번호"));
  shoot(d.get(), "orderdetail.png");
}

// A date without a time, ten characters long, leaves both the label and its hint empty, as an
// empty text does for the label.
TEST_F(OrderDetailTest, ShortTimesAndNoLinesLeaveThemEmpty) {
  server_.answerAlways("ORDER_INFO_REQUEST",
                       Answer::ok(Body::object(orderJson(R"("pickupCompleteDt":"2026-03-10","deliveryCompleteDt":"",)"
                                                         R"("items":[],"cardLogs":[])"))));
  auto d = open();
  EXPECT_EQ(d->lb_pickupCompleteDt->text(), QString());
  EXPECT_EQ(d->lb_pickupCompleteDt->toolTip(), QString());
  EXPECT_EQ(d->lb_deliveryCompleteDt->text(), QString());
  // A grid without lines still has two rows, the header and one blank row, so a row count alone
  // doesn't show that there is data.
  EXPECT_EQ(d->cg_orderItem->rowCount(), 2);
  EXPECT_EQ(d->cg_cardLog->rowCount(), 2);
  EXPECT_EQ(cell(d->cg_cardLog, "no", 1), QString());
}

// The labels are marked when something was paid by a way that was not asked for. Asked C and paid
// C and T is marked because of T; asked T and nothing paid yet is not, and the order of the codes
// doesn't matter.
TEST_F(OrderDetailTest, PaidOtherwiseThanAskedMarksThePaymentLabels) {
  const struct {
    const char* requested;
    const char* completed;
    bool marked;
  } cases[] = {
      {R"(["T"])", R"(["C"])", true},
      {R"(["T"])", R"(["T"])", false},
      {R"(["T"])", R"([])", false},
      {R"(["C","N"])", R"(["N","C"])", false},
      {R"(["C"])", R"(["C","T"])", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.requested) + " " + c.completed);
    server_.script("ORDER_INFO_REQUEST",
                   Answer::ok(Body::object(orderJson(std::string(R"("requestPaymentCodes":)") + c.requested +
                                                     R"(,"completePaymentCodes":)" + c.completed))));
    auto d = open();
    EXPECT_EQ(d->func_PaymentMarked(), c.marked);
    // The six payment labels change together, while the amount label below stays plain.
    for (QLabel* l : {d->lb_requestPaymentCodes, d->lb_completePaymentCodes, d->lb_advancePrice, d->lb_cashPrice,
                      d->lb_cardPrice, d->lb_couponPrice}) {
      EXPECT_EQ(l->autoFillBackground(), c.marked) << l->objectName().toStdString();
      if (c.marked) { EXPECT_EQ(l->palette().color(QPalette::Window), QColor(Qt::yellow)); }
    }
    EXPECT_FALSE(d->lb_amount->autoFillBackground());
  }
}

// The doubled cases prove the order: without MD an order paid in advance gets the role refusal,
// and one paid in advance with amount 0 gets the advance refusal. An amount of 0.5 counts as zero.
// Hours are counted whole: delivered at 11:01 two days before is 48 hours 59 minutes, taken as 48
// and allowed, while 11:00 gives 49 and is refused.
TEST_F(OrderDetailTest, TheCardButtonChecksInOrderThenOpensTheApprovalDialog) {
  // The clock stands at 2026-03-10 12:00:00.
  const struct {
    const char* label;
    bool md;
    // Put before the default members by orderJson; an empty one leaves an order delivered at 10:41
    // on the clock's day, well inside the 48 hours.
    std::string extra;
    const char* alert;  // "errAlert" or "Alert"; empty: the card dialog opens
    const char* title;
    const char* text;
  } cases[] = {
      {"no MD", false, "", "errAlert", "카드등록", "권한이 없습니다."},
      {"no MD, paid in advance", false, R"("requestPaymentCodes":["A"])", "errAlert", "카드등록", "권한이 없습니다."},
      {"paid in advance", true, R"("requestPaymentCodes":["C","A"],"amount":0)", "Alert", "승인등록/승인취소",
       "선결 주문은 처리할 수 없습니다."},
      {"nothing to pay", true, R"("amount":0.5)", "Alert", "승인등록/승인취소", "결제완료 금액이 0원입니다."},
      {"delivered 49 hours ago", true, R"("deliveryCompleteDt":"2026-03-08 11:00:00")", "errAlert", "카드등록",
       "48시간 초과 주문은 수정할 수 없습니다."},
      {"delivered 48 hours ago", true, R"("deliveryCompleteDt":"2026-03-08 12:00:00")", "", "", ""},
      {"delivered 48 hours 59 minutes ago", true, R"("deliveryCompleteDt":"2026-03-08 11:01:00")", "", "", ""},
      {"not delivered", true, R"("deliveryCompleteDt":"")", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    loginStaff.edit([&](TStaffDetailDto& s) {
      // MDX is in both lists, so a check by part of the name instead of the whole role would let
      // the "no MD" cases through.
      s.roles = c.md ? QStringList{QStringLiteral("MDX"), QStringLiteral("MD")} : QStringList{QStringLiteral("MDX")};
    });
    server_.script("ORDER_INFO_REQUEST", Answer::ok(Body::object(orderJson(c.extra))));
    auto d = open();
    cardOpened_ = 0;
    d->btn_manualCardApproval->click();
    if (*c.alert) {
      EXPECT_EQ(cardOpened_, 0);
      // The dialog has two alert windows, and a refusal in the wrong one fails here.
      AlertWindow* alert = QString::fromLatin1(c.alert) == QLatin1String("Alert") ? d->Alert : d->errAlert;
      EXPECT_TRUE(last(alert).contains(QStringLiteral("[%1]").arg(QString::fromUtf8(c.title))));
      EXPECT_TRUE(last(alert).contains(QString::fromUtf8(c.text)));
    } else {
      EXPECT_EQ(cardOpened_, 1);
      EXPECT_TRUE(d->errAlert->messages().isEmpty());
      EXPECT_EQ(func_FindFormOf<TCardApprovalF>(), nullptr);
    }
  }
}
