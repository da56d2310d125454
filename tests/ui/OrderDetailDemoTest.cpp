// The order detail, the card approval and the change history against the
// demo agency with the field cipher on both sides: the delivered order paid
// by card though cash was asked, a card approval registered by hand and read
// back, and the seeded changes of a delivered order by its shop, the company
// and the rider. With TARSEL_DIALOG_SHOT set (a folder) the three windows
// are saved there as pictures.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/Clock.h"
#include "support/ScriptedMessageDialog.h"
#include "tools/standin/FieldCipherHook.h"
#include "support/EventWait.h"
#include "support/MainThreadSendCheck.h"
#include "support/ShotWait.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/OrderDoors.h"
#include "ui/orderdesk/CardApprovalFrm.h"
#include "ui/orderdesk/OrderDeskForms.h"
#include "ui/orderdesk/OrderDetailFrm.h"
#include "ui/orderdesk/OrderTransactionFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

using namespace BoardTest;

namespace {

class OrderDetailDemoTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    Clock::useSystemClock();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
    // The demo manager of company 300 holds the card right.
    loginStaff.edit([](TStaffDetailDto& s) { s.roles = {QStringLiteral("M"), QStringLiteral("MC"), QStringLiteral("MD")}; });
    // The staff cache as the start-up load leaves it.
    for (const standin::JsonValue& s : demo_.staff())
      exec(TDbStatement(QStringLiteral("insert or replace into t_staff (no, company_no, id, name) values (?, ?, ?, ?)"),
                        {qint32(s["no"].asInt()), qint32(s["company"]["no"].asInt()),
                         QString::fromStdString(s["id"].asString()), QString::fromStdString(s["name"].asString())}));
    proc_RegisterOrderDeskForms();
  }
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    EXPECT_TRUE(server_.unscripted().empty());
    OrderBoardFixture::TearDown();
  }

  static void shoot(QWidget* w, const char* name) {
    TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", *w, QString::fromLatin1(name));
  }

  static QString cell(ColumnGrid* g, const char* column, int row) {
    return g->cells(g->columnByName(QString::fromLatin1(column)), row);
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

}  // namespace

TEST_F(OrderDetailDemoTest, ACardPaymentOfACashOrderIsRegisteredAndReadBack) {
  ScopedMessageDialog question;
  const QString approvalDt = Clock::now().addSecs(-3600).toString(QStringLiteral("yyMMddHHmmss"));
  QStringList seen;
  proc_SetModalRunner([&](QDialog* dialog) {
    dialog->show();
    if (auto* detail = qobject_cast<TOrderDetailF*>(dialog)) {
      EXPECT_TRUE(TestWait::func_Until([&] { return !detail->lb_requestPaymentCodes->text().isEmpty(); }));
      seen << detail->lb_requestPaymentCodes->text() << detail->lb_completePaymentCodes->text()
           << detail->lb_cashPrice->text() << QString::number(detail->func_PaymentMarked())
           << cell(detail->cg_cardLog, "cancelDt", 1).left(2);
      shoot(detail, "orderdetail-demo.png");
      detail->btn_manualCardApproval->click();
      seen << QString::number(detail->cg_cardLog->rowCount());
    } else if (auto* card = qobject_cast<TCardApprovalF*>(dialog)) {
      card->rb_nice->click();
      card->edt_tranNo->setText(QStringLiteral("0418"));
      card->edt_approvalNo->setText(QStringLiteral("30418001"));
      card->edt_approvalDt->setText(approvalDt);
      card->edt_approvalPrice->setText(QStringLiteral("15,000"));
      card->edt_approvalCompany->setText(QStringLiteral("데모카드"));
      card->btn_save->click();
      // The saved record, then the order read again and handed back here.
      EXPECT_TRUE(TestWait::func_Until([&] { return card->cg_cardLog->rowCount() == 3; }));
      seen << last(card->Alert) << QString::number(card->cg_cardLog->rowCount());
      card->cg_cardLog->setCurrentRow(1);
      card->btn_paymentEdit->click();  // the cancelled log
      shoot(card, "cardapproval-demo.png");
      seen << last(card->errAlert);
    }
    dialog->hide();
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(OrderDoors::func_ShowOrderDetail(nullptr, 500007, QStringLiteral("1")));
  ASSERT_EQ(seen.size(), 9) << seen.join(u'|').toStdString();
  EXPECT_EQ(seen.mid(0, 5), QStringList({"현금", "카드", "15,000", "1", "20"}));
  EXPECT_TRUE(seen[5].contains(QStringLiteral("처리 완료되었습니다.")));
  EXPECT_EQ(seen[6], QStringLiteral("3"));  // the header, the cancelled log and the new one
  EXPECT_TRUE(seen[7].contains(QStringLiteral("승인취소된 정보는 수정할 수 없습니다.")));
  EXPECT_EQ(seen[8], QStringLiteral("3"));
  EXPECT_EQ(server_.receivedCount("VIEW_ORDER_INFO_REQUEST"), 2u);
  ASSERT_EQ(question.shown.size(), 1);

  // The order as the demo keeps it now.
  TOrderInfoRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_INFO_REQUEST");
  request.body.no = 500007;
  TOrderInfoResponse response;
  {
    const TMainThreadSendAllowed check;
    OrderService::proc_GetRestOrderInfo(request, response);
  }
  ASSERT_EQ(response.body.cardLogs.size(), 2);
  const TCardLogDto& added = response.body.cardLogs[1];
  EXPECT_EQ(added.vanCode, QStringLiteral("C"));
  EXPECT_EQ(added.vanStoreCode, QStringLiteral("NC-1004"));
  EXPECT_EQ(added.approvalNo, QStringLiteral("30418001"));
  EXPECT_EQ(added.approvalPrice, 15000);
  EXPECT_TRUE(added.manualYn);
}

TEST_F(OrderDetailDemoTest, TheHistoryOfADeliveredOrderNamesItsShopCompanyAndRider) {
  QStringList actors, names;
  proc_SetModalRunner([&](QDialog* dialog) {
    auto* w = qobject_cast<TOrderTransactionF*>(dialog);
    if (!w) return int(QDialog::Rejected);
    w->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->pending() == 0; }, 15000));
    ColumnGrid* g = w->cg_orderTransaction;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r) {
      actors << cell(g, "viewCreatedActorType", r) + u'/' + cell(g, "viewCreatedTransactionType", r) + u'/' +
                    cell(g, "viewCompleteStatusCode", r);
      names << cell(g, "createdName", r);
    }
    w->resize(900, 320);
    shoot(w, "ordertransaction-demo.png");
    w->btn_close->click();
    return int(QDialog::Rejected);
  });
  ASSERT_TRUE(OrderDoors::func_ShowOrderTransaction(nullptr, 500004, QStringLiteral("역삼분식"), QString()));
  EXPECT_EQ(actors, QStringList({"매장/생성/진행", "업체/수정/진행", "기사/수정/진행", "기사/수정/진행", "기사/수정/완료"}));
  EXPECT_EQ(names, QStringList({"", "오관리(지점)", "이라이더", "이라이더", "이라이더"}));
}
