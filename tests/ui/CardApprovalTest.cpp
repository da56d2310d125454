// The card approval dialog: the terminal company's codes and formats, the
// save checks in their order (the first failure wins), the question before
// anything goes out, the record sent in line and the order detail reloaded
// behind it, and the cancellation of a live log. With TARSEL_DIALOG_SHOT set
// (a folder) it saves a picture of itself there.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/OrderBoardFixture.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/CardApprovalFrm.h"
#include "ui/orderdesk/OrderDetailFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

using namespace BoardTest;
using standin::Answer;
using standin::Body;

namespace {

// Builds one log row of order 500004. A non-empty `cancelDt` makes the log a cancelled one, which
// the dialog refuses to edit; left out, the log stays live. The approval time is the same 13
// digits for every log, whatever its VAN, so a log loaded from here need not fit the length that a
// new approval at that VAN must have. The arguments pass through fromLatin1, so only plain ASCII
// belongs in them.
TCardLogDto cardLog(qint32 no, const char* van, const char* tid, const char* tranNo, const char* approvalNo,
                    double price, const char* cancelDt = "") {
  TCardLogDto log;
  log.no = no;
  log.orderNo = 500004;
  log.vanCode = QString::fromLatin1(van);
  log.vanStoreCode = QString::fromLatin1(tid);
  log.vanActorType = QStringLiteral("S");
  log.tranNo = QString::fromLatin1(tranNo);
  log.approvalNo = QString::fromLatin1(approvalNo);
  log.approvalDt = QStringLiteral("2603101040000");
  log.approvalCompany = QStringLiteral("데모카드");
  log.approvalPrice = price;
  log.cancelDt = QString::fromLatin1(cancelDt);
  return log;
}

// A delivered order of 32,000 won, 12,000 of it in cash, with a live KICC
// log, a cancelled Smartro log and a live KSNET log.
TOrderDetailDto cardOrder() {
  // The numbers here are limits that the tests lean on. The 12,000 won of cash is the most a new
  // approval may take, so 12,000 passes and 12,001 is refused. The four store codes differ in
  // their prefix, which shows which field of the shop a VAN click has read. Change a log number,
  // price or store code here and the expected request bodies below change with it.
  TOrderDetailDto o;
  o.no = 500004;
  o.shopNo = 1001;
  o.companyNo = 300;
  o.pickupName = QStringLiteral("역삼분식");
  o.deliveryAddress = QStringLiteral("서울특별시 강남구 역삼동");
  o.deliveryAddressBunji = QStringLiteral("700");
  o.requestPaymentCodes = {QStringLiteral("T")};
  o.amount = 32000;
  o.cardPrice = 20000;
  o.cashPrice = 12000;
  o.shopInfo.vanSStoreCode = QStringLiteral("SM-1001");
  o.shopInfo.vanCStoreCode = QStringLiteral("NC-1001");
  o.shopInfo.vanKStoreCode = QStringLiteral("KC-1001");
  o.shopInfo.vanNStoreCode = QStringLiteral("KN-1001");
  o.cardLogs = {cardLog(7001, "K", "KC-1001", "0001", "A0001", 12500),
                cardLog(7002, "S", "SM-1001", "0002", "A0002", 7500, "20260310110000"),
                cardLog(7003, "N", "KN-1001", "T7003", "A0003", 16500)};
  return o;
}

// The same order as ORDER_INFO answers it, with `logs` as its card logs.
std::string orderJson(const std::string& logs) {
  // `logs` is spliced in unquoted as the inside of the JSON array, so the caller joins several
  // records with a comma itself and an empty string gives an order without logs. The cash stays at
  // 12,000 won, which leaves room for the 5,000 won approval of the save test.
  return R"({"no":500004,"shopNo":1001,"companyNo":300,"pickupName":"역삼분식","requestPaymentCodes":["T"],)"
         R"("completePaymentCodes":["C"],"amount":32000,"cardPrice":20000,"cashPrice":12000,)"
         R"("deliveryCompleteDt":"2026-03-10 10:41:00","shopInfo":{"vanSStoreCode":"SM-1001",)"
         R"("vanKStoreCode":"KC-1001","vanIStoreCode":"","vanCStoreCode":"NC-1001","vanNStoreCode":"KN-1001"},)"
         R"("cardLogs":[)" +
         logs + "]}";
}

class CardApprovalTest : public OrderBoardFixture {
 protected:
  // Both settings live outside the fixture and would reach into the next test. The runner matters
  // most: its lambda holds references to locals of a test body that has already ended by now, so
  // it must be gone before any other dialog is run. The base fixture is torn down last.
  void TearDown() override {
    proc_SetModalRunner(nullptr);
    WindowFactory::proc_SetCreator<TCardApprovalF>({});
    OrderBoardFixture::TearDown();
  }

  // The order is handed over before the dialog is shown, and show() returns at once, so the test
  // can go on clicking while the dialog is open. No owner is passed: a dialog opened this way has
  // no order detail behind it.
  std::unique_ptr<TCardApprovalF> open(const TOrderDetailDto& order = cardOrder()) {
    auto d = std::make_unique<TCardApprovalF>();
    d->proc_SetUIOrderInfo(order);
    d->show();
    return d;
  }

  // A new approval typed in: the VAN chosen by a click, then the boxes.
  static void type(TCardApprovalF& d, QRadioButton* van, const char* tranNo, const char* price, const char* approvalNo,
                   const char* approvalDt) {
    // The order of these steps counts. The new-entry button empties the number, the VAN code and
    // the price, so it has to come before the typing, and the VAN click then fills the VAN code
    // and the store code, which are not typed here. A null `van` leaves the entry without a VAN.
    d.btn_paymentNew->click();
    if (van) van->click();
    d.edt_tranNo->setText(QString::fromLatin1(tranNo));
    d.edt_approvalPrice->setText(QString::fromLatin1(price));
    d.edt_approvalNo->setText(QString::fromLatin1(approvalNo));
    d.edt_approvalDt->setText(QString::fromLatin1(approvalDt));
    d.edt_approvalCompany->setText(QStringLiteral("신한카드"));
  }

  // Finds the row by the log number in its column, so a test does not depend on where the grid
  // puts a log. The row is only made current; loading it into the entry takes a click on the edit
  // button afterwards.
  static void selectLog(TCardApprovalF& d, const char* no) {
    d.cg_cardLog->setCurrentRow(d.cg_cardLog->findRow(d.cardLogCols.no, QString::fromLatin1(no)));
  }

  static void shoot(QWidget* w, const char* name) {
    TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", *w, QString::fromLatin1(name));
  }
};

}  // namespace

TEST_F(CardApprovalTest, TheOrderAndAVanChoiceFillTheEntry) {
  auto d = open();
  EXPECT_EQ(d->lb_no->text(), QStringLiteral("500004"));
  EXPECT_EQ(d->lb_requestPaymentCodes->text(), QStringLiteral("현금"));
  EXPECT_EQ(d->lb_amount->text(), QStringLiteral("32,000"));
  EXPECT_EQ(d->lb_cashPrice->text(), QStringLiteral("12,000"));
  // Three logs and the header row: rowCount() counts the header too, as in the later checks where
  // one log gives 2 and two logs give 3.
  EXPECT_EQ(d->cg_cardLog->rowCount(), 4);
  EXPECT_TRUE(d->btn_paymentEdit->isEnabled());
  EXPECT_FALSE(d->lb_vanSStoreCode->isVisible());
  EXPECT_EQ(d->edt_vanActorType->text(), QStringLiteral("S"));
  EXPECT_EQ(d->edt_approvalPrice->text(), QStringLiteral("0"));
  EXPECT_EQ(d->edt_tranNo->placeholderText(), QStringLiteral("거래번호(4자리)"));
  EXPECT_TRUE(d->edt_cancelDt->isReadOnly());
  EXPECT_FALSE(d->edt_tranNo->isReadOnly());
  // The grey base colour goes with the read-only state: a new entry has no cancel time to type,
  // while the transaction number stays white and open.
  EXPECT_EQ(d->edt_cancelDt->palette().color(QPalette::Base), QColor(0xEF, 0xEF, 0xEF));
  EXPECT_EQ(d->edt_tranNo->palette().color(QPalette::Base), QColor(Qt::white));

  const struct {
    QRadioButton* radio;
    const char* code;
    const char* tid;
    const char* format;
  } vans[] = {{d->rb_smartro, "S", "SM-1001", "yyyyMMddHHiiss"},
              {d->rb_nice, "C", "NC-1001", "yyMMddHHiiss"},
              {d->rb_kicc, "K", "KC-1001", "yyMMddHHiiss"},
              {d->rb_ksnet, "N", "KN-1001", "yyMMddHHiiss"}};
  // Each click replaces the code, store code and format left by the VAN before it, so one dialog
  // serves all four. Smartro alone writes the year in four digits, which makes its time 14 digits
  // long against 12 for the format shown at the others.
  for (const auto& v : vans) {
    SCOPED_TRACE(v.code);
    v.radio->click();
    EXPECT_EQ(d->edt_vanCode->text(), QString::fromLatin1(v.code));
    EXPECT_EQ(d->edt_vanStoreCode->text(), QString::fromLatin1(v.tid));
    EXPECT_EQ(d->edt_approvalDt->placeholderText(), QString::fromLatin1(v.format));
    EXPECT_EQ(d->edt_cancelDt->placeholderText(), QString::fromLatin1(v.format));
  }
  shoot(d.get(), "cardapproval.png");

  // No VAN, then a VAN at which the shop has no store code.
  ScopedMessageDialog question;
  // Right after the new-entry click no VAN is chosen, and that is refused before the empty numbers
  // are looked at.
  d->btn_paymentNew->click();
  d->btn_save->click();
  EXPECT_TRUE(last(d->errAlert).contains(QStringLiteral("벤사를 선택하세요.")));
  TOrderDetailDto noTid = cardOrder();
  // Only the Smartro store code is taken away. The entry typed next is otherwise one that passes,
  // with a 14-digit time and 1,000 won out of 12,000, so the missing store code is the one thing
  // left to refuse.
  noTid.shopInfo.vanSStoreCode.clear();
  d->proc_SetUIOrderInfo(noTid);
  type(*d, d->rb_smartro, "1234", "1000", "1234", "20260310113000");
  d->btn_save->click();
  EXPECT_TRUE(last(d->errAlert).contains(QStringLiteral("[승인/취소 등록]")));
  EXPECT_TRUE(last(d->errAlert).contains(QStringLiteral("벤 TID 가 없습니다.")));
  EXPECT_TRUE(question.shown.isEmpty());
}

TEST_F(CardApprovalTest, ANewApprovalIsCheckedInOrderBeforeTheQuestion) {
  auto d = open();
  // Most limits are tested from both sides. A KICC time of 12 digits is refused and 13 pass; 99
  // won is refused and 100 pass. A lone "-" is no number and gets the refusal for too small an
  // amount. The duplicate row types " 0001 " with spaces and still matches log 7001, so the number
  // is trimmed before comparing; the same two numbers at NICE pass, so the VAN is part of the
  // comparison. In the row with four bad values, the transaction number is the one reported.
  const struct {
    const char* label;
    QRadioButton* van;
    const char* tranNo;
    const char* price;
    const char* approvalNo;
    const char* approvalDt;
    const char* refusal;  // empty: the question is asked
  } cases[] = {
      {"Smartro 12", d->rb_smartro, "1234", "1000", "1234", "260310113000",
       "스마트로 승인일시를 \"년월일시분초(yyyyMMddhhiiss)\"로 등록해야 합니다."},
      {"Smartro 14", d->rb_smartro, "1234", "1000", "1234", "20260310113000", ""},
      {"KICC 12", d->rb_kicc, "1234", "1000", "1234", "260310113000",
       "KICC 승인일시를 \"년월일시분초(yyMMddhhiissm)난수1자리\"로 등록해야 합니다."},
      {"KICC 13", d->rb_kicc, "1234", "1000", "1234", "2603101130007", ""},
      {"NICE 14", d->rb_nice, "1234", "1000", "1234", "20260310113000",
       "NICE 승인일시를 \"년월일시분초(yyMMddhhiiss)\"로 등록해야 합니다."},
      {"NICE 12", d->rb_nice, "1234", "1000", "1234", "260310113000", ""},
      {"KSNET 13", d->rb_ksnet, "1234", "1000", "1234", "2603101130007",
       "KSNET 승인일시를 \"년월일시분초(yyMMddhhiiss)\"로 등록해야 합니다."},
      {"KSNET 12", d->rb_ksnet, "1234", "1000", "1234", "260310113000", ""},
      {"99 won", d->rb_nice, "1234", "99", "1234", "260310113000", "승인금액은 100원 이상 등록해야 합니다."},
      {"100 won", d->rb_nice, "1234", "100", "1234", "260310113000", ""},
      {"more than the cash", d->rb_nice, "1234", "12,001", "1234", "260310113000",
       "승인 가능한 금액이 부족합니다.(현금금액 승인가능)"},
      {"all of the cash", d->rb_nice, "1234", "12,000", "1234", "260310113000", ""},
      {"no number as amount", d->rb_nice, "1234", "-", "1234", "260310113000", "승인금액은 100원 이상 등록해야 합니다."},
      {"transaction of 3", d->rb_nice, "123", "1000", "1234", "260310113000", "거래번호는 4자리보다 큽니다."},
      {"approval of 3", d->rb_nice, "1234", "1000", "123", "260310113000", "승인번호는 4자리보다 큽니다."},
      {"first failure wins", d->rb_nice, "12", "99", "1", "1", "거래번호는 4자리보다 큽니다."},
      {"duplicate", d->rb_kicc, " 0001 ", "1000", "A0001", "2603101130007", "거래번호, 승인번호가 중복됩니다."},
      {"same numbers at another VAN", d->rb_nice, "0001", "1000", "A0001", "260310113000", ""},
  };
  ScopedMessageDialog question;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Alerts, shown questions and the scripted answer are renewed for each row, because all rows
    // share one dialog and a refusal left over from the row before could satisfy the check. The
    // answer is Cancel each time, so an accepted row sends nothing and the cash and logs stay the
    // same for the next one.
    d->errAlert->clearMessages();
    question.clear();
    question.answers = {ScriptedMessageDialog::kCancel};
    type(*d, c.van, c.tranNo, c.price, c.approvalNo, c.approvalDt);
    d->btn_save->click();
    if (*c.refusal) {
      EXPECT_TRUE(question.shown.isEmpty());
      EXPECT_TRUE(last(d->errAlert).contains(QStringLiteral("[승인/취소 등록]")));
      // The refusals hold double quotes and the alert stores its text as HTML, so the expected
      // text has to be escaped the same way before it is searched for.
      EXPECT_TRUE(last(d->errAlert).contains(QString::fromUtf8(c.refusal).toHtmlEscaped()))
          << last(d->errAlert).toStdString();
    } else {
      ASSERT_EQ(question.shown.size(), 1);
      EXPECT_EQ(question.shown[0].title, QStringLiteral("승인/취소 등록"));
      EXPECT_EQ(question.shown[0].kind, 4);
      EXPECT_EQ(question.shown[0].instruction, QStringLiteral("등록 후 수정/삭제 할 수 없습니다."));
      EXPECT_TRUE(d->errAlert->messages().isEmpty());
    }
  }
  // Cancel in the question sends nothing and keeps what was typed.
  EXPECT_EQ(server_.receivedCount("CARD_PAYMENT_REQUEST"), 0u);
  // The last row of the table typed this number and was cancelled in the question, so finding it
  // here shows that Cancel does not clear the entry.
  EXPECT_EQ(d->edt_tranNo->text(), QStringLiteral("0001"));
}

TEST_F(CardApprovalTest, ASavedApprovalReloadsTheDetailAndStartsANewEntry) {
  loginStaff.edit([](TStaffDetailDto& s) { s.roles = {QStringLiteral("MD")}; });
  const std::string kicc =
      R"({"no":7001,"vanCode":"K","vanStoreCode":"KC-1001","vanActorType":"S","tranNo":"0001","approvalNo":"A0001",)"
      R"("approvalDt":"2603101040000","approvalPrice":12500,"manualYn":false,"orderNo":500004})";
  const std::string nice =
      R"({"no":7010,"vanCode":"C","vanStoreCode":"NC-1001","vanActorType":"S","tranNo":"5555","approvalNo":"A5555",)"
      R"("approvalDt":"260310113000","approvalPrice":5000,"manualYn":true,"orderNo":500004})";
  // Answers to the same request are used up in the order they are scripted. The first ORDER_INFO
  // answer serves the detail's own load and the second the reload after the save; of the two
  // payment answers the first refuses and the second accepts. The reload lists both logs, and that
  // is how the new one reaches the dialog.
  server_.script("ORDER_INFO_REQUEST", Answer::ok(Body::object(orderJson(kicc))));
  server_.script("CARD_PAYMENT_REQUEST", Answer::fail("0099", "이미 등록된 승인입니다."));
  server_.script("CARD_PAYMENT_REQUEST", Answer::ok(Body::object(nice)));
  server_.script("ORDER_INFO_REQUEST", Answer::ok(Body::object(orderJson(kicc + "," + nice))));
  WindowFactory::proc_SetCreator<TCardApprovalF>([](QWidget* o) { return new TCardApprovalF(o); });

  TOrderDetailF detail;
  // The number goes in before show(), and once the window is idle its grid holds the header and
  // log 7001.
  detail.lb_no->setText(QStringLiteral("500004"));
  detail.show();
  ASSERT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(detail.cg_cardLog->rowCount(), 2);

  ScopedMessageDialog question;
  QStringList afterRefusal, afterSave;
  int logRows = 0;
  // Stands in for the modal loop: the detail's click lands here and the whole exchange with the
  // dialog is played inside it. What the later checks need is copied into the outer variables,
  // because the detail frees the dialog afterwards. The checks inside are EXPECT and not ASSERT,
  // since ASSERT returns without a value and this lambda returns an int. Any other dialog is
  // rejected.
  proc_SetModalRunner([&](QDialog* dialog) {
    auto* d = qobject_cast<TCardApprovalF*>(dialog);
    if (!d) return int(QDialog::Rejected);
    d->show();
    type(*d, d->rb_nice, "5555", "5,000", "A5555", "260310113000");
    d->btn_save->click();
    // Save becoming enabled again is the sign that the refusal has arrived. The second click needs
    // this wait, as a click on a disabled button does nothing.
    EXPECT_TRUE(TestWait::func_Until([&] { return d->btn_save->isEnabled(); })) << "the refusal's answer";
    afterRefusal << last(d->errAlert) << d->edt_tranNo->text();
    // Clicked again without retyping: the refusal has left the entry as it was, so the same values
    // go out a second time.
    d->btn_save->click();
    // The saved record, then the order read again and handed back here.
    EXPECT_TRUE(TestWait::func_Until([&] { return d->cg_cardLog->rowCount() == 3; }));
    afterSave << last(d->Alert) << d->edt_vanCode->text() << d->edt_tranNo->text()
              << QString::number(d->rb_nice->isChecked());
    logRows = d->cg_cardLog->rowCount();
    d->btn_close->click();
    return d->result();
  });
  detail.btn_manualCardApproval->click();

  ASSERT_EQ(server_.receivedCount("CARD_PAYMENT_REQUEST"), 2u);
  // Index 1 is the second request, the accepted one. The price typed as "5,000" goes out as the
  // number 5000, and a new approval carries no cancelDt.
  EXPECT_EQ(sentBody("CARD_PAYMENT_REQUEST", 1),
            R"({"no":500004,"vanCode":"C","vanStoreCode":"NC-1001","vanActorType":"S","tranNo":"5555",)"
            R"("approvalNo":"A5555","approvalDt":"260310113000","approvalCompany":"신한카드","approvalPrice":5000,)"
            R"("manualYn":true})");
  ASSERT_EQ(afterRefusal.size(), 2);
  EXPECT_TRUE(afterRefusal[0].contains(QStringLiteral("[카드 승인 및 취소 등록]")));
  EXPECT_TRUE(afterRefusal[0].contains(QStringLiteral("이미 등록된 승인입니다.")));
  EXPECT_EQ(afterRefusal[1], QStringLiteral("5555"));
  // Saved: the detail read the order again and handed it over; a new entry.
  EXPECT_EQ(server_.receivedCount("ORDER_INFO_REQUEST"), 2u);
  ASSERT_EQ(afterSave.size(), 4);
  EXPECT_TRUE(afterSave[0].contains(QStringLiteral("처리 완료되었습니다.")));
  // After the alert text come the VAN code and transaction number, both empty, and "0" for a NICE
  // button no longer checked.
  EXPECT_EQ(afterSave.mid(1), QStringList({"", "", "0"}));
  EXPECT_EQ(logRows, 3);
  EXPECT_EQ(detail.cg_cardLog->rowCount(), 3);
  EXPECT_EQ(func_FindForm<TCardApprovalF>(), nullptr);  // freed by the detail
}

TEST_F(CardApprovalTest, ACancellationTakesTheLogAndChecksOnlyItsCancelTime) {
  server_.script("CARD_PAYMENT_REQUEST", Answer::ok(Body::object(R"({"no":7003})")));
  auto d = open();
  ScopedMessageDialog question;

  selectLog(*d, "7002");
  d->btn_paymentEdit->click();
  EXPECT_TRUE(last(d->errAlert).contains(QStringLiteral("[수 정]")));
  EXPECT_TRUE(last(d->errAlert).contains(QStringLiteral("승인취소된 정보는 수정할 수 없습니다.")));
  EXPECT_EQ(d->edt_paymentNo->text(), QString());

  selectLog(*d, "7003");
  d->btn_paymentEdit->click();
  // The loaded log brings its own VAN, store code and price with it. Of the whole entry only the
  // cancel time stays open to typing.
  EXPECT_TRUE(d->rb_ksnet->isChecked());
  EXPECT_EQ(d->edt_paymentNo->text(), QStringLiteral("7003"));
  EXPECT_EQ(d->edt_vanStoreCode->text(), QStringLiteral("KN-1001"));
  EXPECT_EQ(d->edt_approvalPrice->text(), QStringLiteral("16,500"));
  for (QLineEdit* e : {d->edt_tranNo, d->edt_approvalNo, d->edt_approvalCompany, d->edt_approvalPrice, d->edt_approvalDt})
    EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
  EXPECT_FALSE(d->edt_cancelDt->isReadOnly());
  // A VAN click on a loaded log changes nothing.
  d->rb_smartro->click();
  EXPECT_EQ(d->edt_vanCode->text(), QStringLiteral("N"));

  // Ten digits, where KSNET asks for twelve. The refusal comes before the question.
  d->edt_cancelDt->setText(QStringLiteral("2603101200"));
  d->btn_save->click();
  EXPECT_TRUE(last(d->errAlert).contains(
      QStringLiteral("KSNET 취소일시를 \"년월일시분초(yyMMddhhiiss)\"로 등록해야 합니다.").toHtmlEscaped()));
  EXPECT_TRUE(question.shown.isEmpty());

  // The same time at full length, with a space on either side that must not reach the server. The
  // log would fail as a new approval on two counts: its approval time has 13 digits instead of 12,
  // and its 16,500 won is more than the 12,000 of cash. It goes out all the same, so neither check
  // applies to a cancellation.
  d->edt_cancelDt->setText(QStringLiteral(" 260310120000 "));
  d->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(question.shown.size(), 1);
  EXPECT_EQ(sentBody("CARD_PAYMENT_REQUEST"),
            R"({"no":500004,"vanCode":"N","vanStoreCode":"KN-1001","vanActorType":"S","tranNo":"T7003",)"
            R"("approvalNo":"A0003","approvalDt":"2603101040000","approvalCompany":"데모카드","approvalPrice":16500,)"
            R"("cancelDt":"260310120000","manualYn":true})");
  EXPECT_TRUE(last(d->Alert).contains(QStringLiteral("처리 완료되었습니다.")));

  // "신 규" after a cancellation: a new approval again.
  selectLog(*d, "7003");
  d->btn_paymentEdit->click();
  d->btn_paymentNew->click();
  // Leaving a loaded log must also undo its locks: the transaction number opens again and the
  // cancel time closes, or the next approval could not be typed.
  EXPECT_EQ(d->edt_paymentNo->text(), QString());
  EXPECT_FALSE(d->rb_ksnet->isChecked());
  EXPECT_EQ(d->edt_vanCode->text(), QString());
  EXPECT_FALSE(d->edt_tranNo->isReadOnly());
  EXPECT_TRUE(d->edt_cancelDt->isReadOnly());
  EXPECT_EQ(d->edt_approvalPrice->text(), QStringLiteral("0"));
}
