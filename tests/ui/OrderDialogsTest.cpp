// The board's order dialogs against the stand-in: the dispatch cancel (the
// board's checks, the filled dialog, the status change with or without a
// message to the rider, a refusal that keeps it open, phrases that come after
// a typed message), the pickup time shift (opened from the pickup time cell of
// an own order only; one order or every waiting one) and the pop-up menu's
// message to the order's rider or shop (the row's checks, the filled dialog,
// the send to its receiver). With TARSEL_DIALOG_SHOT set (a folder) they save
// pictures of themselves there.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/DomainType.h"
#include "localdb/DataUtils.h"
#include "ui/OrderBoardFixture.h"
#include "ui/orderdesk/MessageRequestFrm.h"
#include "ui/orderdesk/OrderChangeFrm.h"
#include "ui/orderdesk/PickupDelayDtFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "support/ShotWait.h"

using namespace BoardTest;

namespace {

// The tests press the board's own buttons, cells and menu items, or call the opener directly, and
// drive the dialog from script_ inside the modal runner. Company 300 is the own company, 900 its
// share partner.
class OrderDialogsTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    // The two companies name each other, and the setting is stored, before a test makes its board.
    company(300, "Y", "900");
    company(900, "Y", "300");
    DataUtils::proc_SetLocalDb("replace", "manager", 13, "orderViewShareCompanyYn", "Y", "", "N");
    // The script runs before the wait, so it may act on a dialog that has not yet handled an
    // answer. After it the runner gives the dialog 15 seconds to close, which lets a save finish
    // its requests. A script must therefore press a button that closes the dialog, or the test
    // stalls for that time.
    proc_SetModalRunner([this](QDialog* dialog) {
      ++opened_;
      dialog->show();
      if (script_) script_(dialog);
      const bool closed = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 15000);
      // A timeout is kept as -1, apart from Rejected (0) and Accepted (1), so a dialog that hangs
      // can't pass for one that was cancelled.
      lastResult_ = closed ? dialog->result() : -1;
      return lastResult_;
    });
  }
  void TearDown() override {
    // The runner holds this fixture and must not outlive it.
    proc_SetModalRunner(nullptr);
    OrderBoardFixture::TearDown();
  }

  // An order with rider 21 on it. The order's company and the rider's company are set apart, since
  // the right to cancel a dispatch can come from either.
  static TOrderSummaryDto carried(qint32 no, qint32 companyNo, qint32 riderCompanyNo, const char* status = "DA") {
    TOrderSummaryDto o = order(no, companyNo, status, "2026-03-10 11:00:00");
    // An order of a company other than 300 counts as shared.
    o.shareYn = companyNo != 300;
    o.staffNo = 21;
    o.staffName = QStringLiteral("김기사");
    o.staffCompanyNo = riderCompanyNo;
    o.deliveryAddress = QStringLiteral("서울특별시 강남구 역삼동 823");
    return o;
  }
  // Clicks the pickup time cell of order `no`.
  void clickPickupTime(TMainOrderListF& b, qint32 no) {
    // The row is found by the order number, so the sorting of the list doesn't matter. The click
    // handler is called directly, without a mouse event.
    const int row = b.cg_orderList->findRow(b.orderCols().no, QString::number(no));
    b.cg_orderListClickCell(row, b.orderCols().viewPickupTime);
  }
  // With TARSEL_DIALOG_SHOT set (a folder), a picture of the dialog there.
  static void shoot(QWidget* d, const char* name) {
    TestShot::proc_SaveInto("TARSEL_DIALOG_SHOT", *d, QString::fromLatin1(name));
  }

  int opened_ = 0;
  // Starts at -2, a value the runner doesn't give, so a dialog that was not opened can be told
  // from a closed one.
  int lastResult_ = -2;
  std::function<void(QDialog*)> script_;
};

}  // namespace

TEST_F(OrderDialogsTest, DispatchCancelChecksTheOrderBeforeTheDialog) {
  // Order 1 has neither an own company nor an own rider, order 2 is foreign but carried by a rider
  // of 300, and order 3 has no rider.
  save({carried(1, 900, 500), carried(2, 900, 300), order(3, 300, "SO", "2026-03-10 11:00:00")});
  const struct {
    qint32 no;
    const char* refusal;  // empty: the dialog opens
  } cases[] = {
      {0, "주문을 선택하세요."},
      {3, "기사를 선택하세요."},
      {1, "권한이 없습니다."},  // another company's order and rider
      {2, ""},                  // another company's order, carried by an own rider
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.no);
    opened_ = 0;
    // Each case gets a fresh board with its order as the current row, so no alert of the case
    // before is left. The number 0 stands for no current row.
    board_.reset();
    TMainOrderListF& b = boardOn(c.no);
    script_ = [](QDialog* d) { static_cast<TOrderChangeF*>(d)->btn_close->click(); };
    b.btn_order_company_assign->click();
    if (*c.refusal) {
      EXPECT_EQ(opened_, 0);
      EXPECT_TRUE(last(b.errAlert).contains(QStringLiteral("[배차취소]")));
      EXPECT_TRUE(last(b.errAlert).contains(QString::fromUtf8(c.refusal)));
    } else {
      EXPECT_EQ(opened_, 1);
    }
  }
  // The one dialog that opened was closed by its close button, so no change may have been sent.
  EXPECT_TRUE(server_.received("ORDER_CHANGE_REQUEST").empty());
  EXPECT_EQ(func_FindForm<TOrderChangeF>(), nullptr);  // freed by the board
}

// The first cancel leaves the message empty and must send the change alone; the second types one
// with spaces around it and must send both, the message trimmed and addressed to rider 21.
TEST_F(OrderDialogsTest, DispatchCancelSendsTheChangeThenTheTrimmedMessage) {
  save({carried(1, 300, 300), carried(2, 300, 300, "CO")});
  // One answer for each of the two cancels below.
  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  server_.script("MESSAGE_SEND_REQUEST", standin::Answer::ok());
  TMainOrderListF& b = boardOn(1);

  QStringList filled;
  script_ = [&](QDialog* d) {
    auto* f = static_cast<TOrderChangeF*>(d);
    // Read before saving, since the dialog is freed by the time the click on the board's button
    // returns.
    for (QLineEdit* e : {f->edt_orderNo, f->edt_processCode, f->edt_shopName, f->edt_deliveryAddress, f->edt_staffNo,
                         f->edt_staffName})
      filled << e->text();
    shoot(f, "orderchange.png");
    f->btn_save->click();
  };
  b.btn_order_company_assign->click();
  EXPECT_EQ(filled, QStringList({"1", func_ProcessStatusName("DA"), "매장300", "서울특별시 강남구 역삼동 823", "21",
                                 "김기사"}));
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST"), R"({"no":1,"processStatusCode":"CC"})");
  EXPECT_TRUE(server_.received("MESSAGE_SEND_REQUEST").empty());
  EXPECT_TRUE(last(b.Alert).contains(QStringLiteral("취소되었습니다.")));

  // "CO": the cached detail names no rider, the row does.
  b.cg_orderList->setCurrentRow(b.cg_orderList->findRow(b.orderCols().no, QStringLiteral("2")));
  script_ = [&](QDialog* d) {
    auto* f = static_cast<TOrderChangeF*>(d);
    f->edt_staffMessage->setEditText(QStringLiteral("  매장 앞에서 기다려 주세요  "));
    f->btn_save->click();
  };
  b.btn_order_company_assign->click();
  // Stops the test here if the second change is missing, as the next line reads the request at
  // index 1.
  ASSERT_EQ(server_.received("ORDER_CHANGE_REQUEST").size(), 2u);
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST", 1), R"({"no":2,"processStatusCode":"CC"})");
  EXPECT_EQ(sentBody("MESSAGE_SEND_REQUEST"), R"({"deliverNos":[21],"message":"매장 앞에서 기다려 주세요"})");
}

// The change goes out before the message, so a refused change must hold the typed message back and
// leave the dialog usable for another try.
TEST_F(OrderDialogsTest, ARefusedDispatchCancelKeepsTheDialogOpenAndSendsNoMessage) {
  save({carried(1, 300, 300)});
  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::fail("1302", "픽업이 완료된 주문입니다."));
  TMainOrderListF& b = boardOn(1);
  bool stayedOpen = false;
  QString shown;
  script_ = [&](QDialog* d) {
    auto* f = static_cast<TOrderChangeF*>(d);
    f->edt_staffMessage->setEditText(QStringLiteral("확인 부탁드립니다"));
    f->btn_save->click();
    // Waits inside the script: the dialog stays open after a refusal, so its state has to be read
    // before the close button ends the run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->errAlert->messages().isEmpty(); }, 15000));
    shown = last(f->errAlert);
    // Visible is not enough; the save button must be usable again as well.
    stayedOpen = f->isVisible() && f->btn_save->isEnabled();
    f->btn_close->click();
  };
  b.btn_order_company_assign->click();
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(shown.contains(QStringLiteral("[배차취소]")));
  EXPECT_TRUE(shown.contains(QStringLiteral("픽업이 완료된 주문입니다.")));
  EXPECT_TRUE(server_.received("MESSAGE_SEND_REQUEST").empty());
}

TEST_F(OrderDialogsTest, PhrasesThatComeLateKeepTheTypedMessage) {
  save({carried(1, 300, 300)});
  server_.script("MESSAGES_INFO_REQUEST",
                 standin::Answer::ok(standin::Body::object(
                     R"({"companyNo":300,"kindCode":"CF","messages":[{"no":3,"kindCode":"CF","message":"곧 도착합니다"}]})")));
  TMainOrderListF& b = boardOn(1);
  QStringList items;
  QString text;
  script_ = [&](QDialog* d) {
    auto* f = static_cast<TOrderChangeF*>(d);
    // Typed before the answer is handed over (no event has run yet).
    f->edt_staffMessage->setEditText(QStringLiteral("직접 입력"));
    // Two entries mean that the phrases are in: the blank one and the one from the server.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->edt_staffMessage->count() == 2; }, 15000));
    for (int i = 0; i < f->edt_staffMessage->count(); ++i) items << f->edt_staffMessage->itemText(i);
    text = f->edt_staffMessage->currentText();
    f->btn_close->click();
  };
  b.btn_order_company_assign->click();
  EXPECT_EQ(sentBody("MESSAGES_INFO_REQUEST"), R"({"companyNo":300,"kindCode":"CF"})");
  EXPECT_EQ(items, QStringList({"", "곧 도착합니다"}));
  // Filling the list must not replace the edit text, neither with the blank entry nor with the
  // phrase.
  EXPECT_EQ(text, "직접 입력");
}

// Order 2 belongs to the partner and order 3 has a status that may not move, so a click on either
// must open nothing. Order 1 opens the dialog with its pickup time in the text field and the
// picker, and its number as the field's tag.
TEST_F(OrderDialogsTest, PickupTimeCellOpensTheShiftOnlyForAnOwnOrderThatMayMove) {
  save({order(1, 300, "SO", "2026-03-10 11:00:00"), carried(2, 900, 300), order(3, 300, "DC", "2026-03-10 11:00:00")});
  TMainOrderListF& b = board();
  // Loads the saved orders into the list, where clickPickupTime looks for their rows.
  b.proc_GetDbOrderSearch(0);
  QString text;
  qint32 tag = 0;
  QDateTime picker;
  script_ = [&](QDialog* d) {
    auto* f = static_cast<TPickupDelayDtF*>(d);
    text = f->edt_pickupDelayDt->text();
    tag = func_FormTag(f->edt_pickupDelayDt);
    picker = f->dtp_pickupDelayDt->dateTime();
    shoot(f, "pickupdelay.png");
    f->btn_close->click();
  };
  clickPickupTime(b, 2);  // a share partner's order
  clickPickupTime(b, 3);  // picked up
  // Checked before the third click, as the count goes on from here.
  EXPECT_EQ(opened_, 0);
  clickPickupTime(b, 1);
  EXPECT_EQ(opened_, 1);
  EXPECT_EQ(text, "2026-03-10 12:30:00");
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(picker, at("2026-03-10 12:30:00"));
  EXPECT_EQ(func_FindForm<TPickupDelayDtF>(), nullptr);

  // An order of another company whose quarter is the own company.
  proc_OpenPickupDelayDt(&b, 4, QStringLiteral("so"), 301, 300, QStringLiteral("2026-03-10 12:40:00"));
  // The status was given in small letters, so its case doesn't matter either.
  EXPECT_EQ(opened_, 2);
}

// The minutes are sent as seconds: -15 becomes -900 and 30 becomes 1800. With the box ticked, the
// orders of the search answer are shifted in place of the one that opened the dialog: order 1 is
// not in the list of 11, 12 and 13 and is not sent. An empty search still sends an empty list,
// while 0 minutes sends nothing.
TEST_F(OrderDialogsTest, ShiftSendsTheMinutesForOneOrderOrEveryWaitingOne) {
  const std::string waiting =
      R"({"total":3,"pages":1,"list":[{"no":11,"processStatusCode":"SO"},{"no":12,"processStatusCode":"DT"},)"
      R"({"no":13,"processStatusCode":"CC"}]})";
  const struct {
    const char* minutes;
    bool all;
    const char* searchAnswer;  // nullptr: no search
    const char* shift;         // nullptr: nothing sent
  } cases[] = {
      {"0", false, nullptr, nullptr},
      {"-15", false, nullptr, R"({"orders":[{"no":1,"delaySeconds":-900}]})"},
      {"30", false, nullptr, R"({"orders":[{"no":1,"delaySeconds":1800}]})"},
      {"10", true, waiting.c_str(),
       R"({"orders":[{"no":11,"delaySeconds":600},{"no":12,"delaySeconds":600},{"no":13,"delaySeconds":600}]})"},
      {"5", true, R"({"total":0,"pages":0,"list":[]})", R"({"orders":[]})"},
  };
  // Requests pile up over the cases, so these count the ones already checked and serve as the
  // index of the next.
  std::size_t searches = 0, shifts = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.minutes) + (c.all ? " all" : ""));
    if (c.searchAnswer) server_.script("ORDER_SEARCH_REQUEST", standin::Answer::ok(standin::Body::object(c.searchAnswer)));
    server_.script("ORDER_DELAY_EDIT_REQUEST", standin::Answer::ok());
    script_ = [&](QDialog* d) {
      auto* f = static_cast<TPickupDelayDtF*>(d);
      EXPECT_EQ(f->cbb_minutes->currentText(), "0");
      f->cbb_minutes->setEditText(QString::fromLatin1(c.minutes));
      if (c.all) f->cb_unassignCall->click();
      f->btn_save->click();
    };
    opened_ = 0;
    proc_OpenPickupDelayDt(nullptr, 1, QStringLiteral("SO"), 300, 0, QStringLiteral("2026-03-10 12:30:00"));
    EXPECT_EQ(opened_, 1);
    // For 0 minutes this also proves that saving closed the dialog, as one left open would give
    // -1.
    EXPECT_EQ(lastResult_, c.shift ? QDialog::Accepted : QDialog::Rejected);
    if (c.searchAnswer) {
      ASSERT_EQ(server_.received("ORDER_SEARCH_REQUEST").size(), searches + 1);
      // The search reaches from 08:00 to 12:00 and names the four waiting statuses and the
      // opener's company; the index moves on after the read.
      EXPECT_EQ(sentBody("ORDER_SEARCH_REQUEST", searches++),
                R"({"page":0,"size":500,"searchFromDt":"2026-03-10 08:00:00","searchToDt":"2026-03-10 12:00:00",)"
                R"("processStatusCodes":["SO","DT","DR","CC"],"completeStatusCodes":["P"],"companyNo":300})");
    }
    if (c.shift) {
      ASSERT_EQ(server_.received("ORDER_DELAY_EDIT_REQUEST").size(), shifts + 1);
      EXPECT_EQ(sentBody("ORDER_DELAY_EDIT_REQUEST", shifts++), c.shift);
    } else {
      EXPECT_EQ(server_.received("ORDER_DELAY_EDIT_REQUEST").size(), shifts);
    }
  }
}

// The shift of all waiting orders takes two requests, the search and then the edit. Each is
// refused in turn, and both must end in the same alert text, not in the server's own, with the
// dialog still open.
TEST_F(OrderDialogsTest, ARefusedShiftAlertsAndKeepsTheDialogOpen) {
  for (const char* code : {"ORDER_SEARCH_REQUEST", "ORDER_DELAY_EDIT_REQUEST"}) {
    SCOPED_TRACE(code);
    // In the second round the search succeeds with a list that holds just a number, so the edit is
    // reached and refused.
    server_.script("ORDER_SEARCH_REQUEST", std::string(code) == "ORDER_SEARCH_REQUEST"
                                               ? standin::Answer::fail("9001", "조회 실패")
                                               : standin::Answer::ok(standin::Body::object(R"({"list":[{"no":11}]})")));
    server_.script("ORDER_DELAY_EDIT_REQUEST", standin::Answer::fail("9002", "변경 실패"));
    QString shown;
    bool open = false;
    script_ = [&](QDialog* d) {
      auto* f = static_cast<TPickupDelayDtF*>(d);
      f->cbb_minutes->setEditText(QStringLiteral("5"));
      f->cb_unassignCall->click();
      f->btn_save->click();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !f->errAlert->messages().isEmpty(); }, 15000));
      shown = last(f->errAlert);
      open = f->isVisible();
      f->btn_close->click();
    };
    proc_OpenPickupDelayDt(nullptr, 1, QStringLiteral("SO"), 300, 0, QStringLiteral("2026-03-10 12:30:00"));
    EXPECT_TRUE(open);
    EXPECT_TRUE(shown.contains(QStringLiteral("[픽업시간변경]")));
    EXPECT_TRUE(shown.contains(QStringLiteral("배차대기 주문정보를 확인할 수 없습니다.")));
  }
}

// For this login the box must not stay ticked after a click, and its hint says why.
TEST_F(OrderDialogsTest, AnUpperLevelShiftsSingleOrdersOnly) {
  loginAs(100, "Q");
  // Starts as true so that a script that didn't run would fail the check below.
  bool ticked = true;
  QString hint;
  script_ = [&](QDialog* d) {
    auto* f = static_cast<TPickupDelayDtF*>(d);
    f->cb_unassignCall->click();
    ticked = f->cb_unassignCall->isChecked();
    hint = f->cb_unassignCall->toolTip();
    f->btn_close->click();
  };
  proc_OpenPickupDelayDt(nullptr, 1, QStringLiteral("SO"), 100, 0, QStringLiteral("2026-03-10 12:30:00"));
  EXPECT_FALSE(ticked);
  EXPECT_EQ(hint, "본사는 개별 설정만 가능합니다.");
}

// A rider message needs a rider and a status in which he is at work: DA, DC, DB and DP pass, CO
// and DO are refused although rider 21 is on the row. A shop message needs just a shop, so order 7
// without a rider passes and order 8 without a shop doesn't.
TEST_F(OrderDialogsTest, MessageItemsFollowTheLayoutItemsAndNeedARiderAtWorkOrAShop) {
  TOrderSummaryDto noRider = order(7, 300, "DA", "2026-03-10 11:00:00");
  TOrderSummaryDto noShop = carried(8, 300, 300);
  // Taken away after the helper filled it, so the missing shop is all that sets order 8 apart.
  noShop.shopNo = 0;
  save({carried(1, 300, 300, "DA"), carried(2, 300, 300, "DC"), carried(3, 300, 300, "DB"), carried(4, 300, 300, "DP"),
        carried(5, 300, 300, "CO"), carried(6, 300, 300, "DO"), noRider, noShop});
  // The text and the object name are compared together and in menu order, with separators left
  // out, so a moved or renamed item shows up here.
  QStringList items;
  for (QAction* a : board().pm_SetGrid->actions())
    if (!a->isSeparator()) items << a->objectName() + u' ' + a->text();
  EXPECT_EQ(items, QStringList({"mi_columnHidden 선택 정보 숨기기", "mi_gridCustomSetting 사용자 설정 저장",
                                "mi_gridReset 목록 설정 초기화", "mi_deliverMessageRequest 기사 메세지 보내기",
                                "mi_shopMessageRequest 매장 메세지 보내기"}));
  if (!qEnvironmentVariableIsEmpty("TARSEL_DIALOG_SHOT")) {
    board().pm_SetGrid->popup(QPoint(100, 100));
    shoot(board().pm_SetGrid, "board_menu.png");
    board().pm_SetGrid->hide();
  }

  const char* const riderRefusal = "[기사 메세지]";
  const char* const shopRefusal = "[매장 메세지]";
  const struct {
    const char* item;
    qint32 no;  // 0: no current row
    const char* refusal;  // empty: the dialog opens
    const char* text;
  } cases[] = {
      {"mi_deliverMessageRequest", 1, "", ""},
      {"mi_deliverMessageRequest", 2, "", ""},
      {"mi_deliverMessageRequest", 3, "", ""},
      {"mi_deliverMessageRequest", 4, "", ""},
      {"mi_deliverMessageRequest", 5, riderRefusal, "전송 불가"},
      {"mi_deliverMessageRequest", 6, riderRefusal, "전송 불가"},
      {"mi_deliverMessageRequest", 7, riderRefusal, "전송 불가"},
      {"mi_deliverMessageRequest", 0, riderRefusal, "전송 불가"},
      {"mi_shopMessageRequest", 7, "", ""},
      {"mi_shopMessageRequest", 8, shopRefusal, "주문을 선택하세요."},
      {"mi_shopMessageRequest", 0, shopRefusal, "주문을 선택하세요."},
  };
  script_ = [](QDialog* d) { static_cast<TMessageRequestF*>(d)->btn_close->click(); };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.no));
    opened_ = 0;
    board_.reset();
    TMainOrderListF& b = boardOn(c.no);
    b.Alert->clearMessages();
    // Triggering the action by its object name runs the handler without opening the menu.
    b.pm_SetGrid->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
    if (*c.refusal) {
      EXPECT_EQ(opened_, 0);
      // These refusals land in Alert, not in errAlert as those of the dispatch cancel do.
      EXPECT_TRUE(last(b.Alert).contains(QString::fromUtf8(c.refusal)));
      EXPECT_TRUE(last(b.Alert).contains(QString::fromUtf8(c.text))) << last(b.Alert).toStdString();
    } else {
      EXPECT_EQ(opened_, 1);
      EXPECT_TRUE(b.Alert->messages().isEmpty());
    }
  }
  EXPECT_EQ(func_FindForm<TMessageRequestF>(), nullptr);  // freed by the board
  EXPECT_TRUE(server_.received("MESSAGE_SEND_REQUEST").empty());
}

// The tag on the dialog decides what is asked and who receives: 1261 loads phrases of kind CF and
// sends to the rider under deliverNos, 1241 loads CS and sends to the shop under shopNos.
TEST_F(OrderDialogsTest, MessageItemsOpenTheDialogOnTheRowAndTheSendCarriesItsReceiver) {
  save({carried(1, 300, 300, "DP")});
  server_.answerAlways("MESSAGES_INFO_REQUEST",
                       standin::Answer::ok(standin::Body::object(R"({"messages":[{"no":3,"message":"확인 부탁드립니다"}]})")));
  server_.answerAlways("MESSAGE_SEND_REQUEST", standin::Answer::ok(standin::Body::array("[]")));
  const struct {
    const char* item;
    int tag;
    const char* kind;
    const char* body;
  } cases[] = {
      {"mi_deliverMessageRequest", 1261, "CF", R"({"deliverNos":[21],"message":"확인 부탁드립니다"})"},
      {"mi_shopMessageRequest", 1241, "CS", R"({"shopNos":[1300],"message":"확인 부탁드립니다"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // Makes index 0 below mean this case's request.
    server_.clearReceived();
    board_.reset();
    TMainOrderListF& b = boardOn(1);
    int tag = 0;
    QStringList filled;
    script_ = [&](QDialog* d) {
      auto* f = static_cast<TMessageRequestF*>(d);
      tag = f->tag();
      for (QLineEdit* e : {f->edt_shopName, f->edt_shopNo, f->edt_staffName, f->edt_staffNo}) filled << e->text();
      // The phrase sits at index 1, after the blank entry, and can't be selected until the answer
      // has filled the list.
      EXPECT_TRUE(QTest::qWaitFor([&] { return f->edt_messages->count() == 2; }, 15000));
      f->edt_messages->setCurrentIndex(1);
      shoot(f, c.tag == 1241 ? "messagerequest_shop.png" : "messagerequest_rider.png");
      f->btn_messageSend->click();
    };
    b.pm_SetGrid->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
    EXPECT_EQ(tag, c.tag);
    // Shop and rider are both filled whichever item was used; just the receiver in the sent body
    // differs.
    EXPECT_EQ(filled, QStringList({"매장300", "1300", "김기사", "21"}));
    EXPECT_EQ(lastResult_, QDialog::Accepted);
    EXPECT_EQ(server_.received("MESSAGES_INFO_REQUEST").at(0).body()["kindCode"].asString(), c.kind);
    EXPECT_EQ(sentBody("MESSAGE_SEND_REQUEST"), c.body);
    EXPECT_TRUE(last(b.Alert).contains(QStringLiteral("전송되었습니다.")));
    EXPECT_EQ(func_FindForm<TMessageRequestF>(), nullptr);
  }
}

// The dialogs are made directly here, without a board or the modal runner, so each block fills by
// hand the fields that an opener would fill.
TEST_F(OrderDialogsTest, EachDialogStartsInItsFieldAndEnterThereRunsItsMainButton) {
  server_.answerAlways("MESSAGES_INFO_REQUEST", standin::Answer::ok(standin::Body::object(R"({"messages":[]})")));
  server_.answerAlways("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  server_.answerAlways("ORDER_DELAY_EDIT_REQUEST", standin::Answer::ok());
  server_.answerAlways("MESSAGE_SEND_REQUEST", standin::Answer::ok(standin::Body::array("[]")));
  // Shows the dialog, checks where the focus starts, presses Enter there and waits for the request
  // and for the closing. The optional fill runs after the dialog is shown. A failed ASSERT leaves
  // just this lambda, so the checks after a call still run.
  const auto enterIn = [&](QDialog& d, QWidget* first, const char* sent, const std::function<void()>& fill = {}) {
    SCOPED_TRACE(d.objectName().toStdString());
    d.show();
    // Without an active window there is no focus widget to ask for.
    QApplication::setActiveWindow(&d);
    if (fill) fill();
    QWidget* focus = QApplication::focusWidget();
    // In a combo box with an edit field the focus may sit on a child, so a descendant counts too.
    ASSERT_TRUE(focus == first || first->isAncestorOf(focus)) << "first focus";
    QTest::keyClick(focus, Qt::Key_Return);
    ASSERT_TRUE(server_.waitReceived(sent)) << sent;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 15000));
  };
  {
    TOrderChangeF d;
    d.edt_orderNo->setText(QStringLiteral("1"));
    d.edt_staffNo->setText(QStringLiteral("21"));
    enterIn(d, d.edt_staffMessage, "ORDER_CHANGE_REQUEST");
  }
  {
    TPickupDelayDtF d;
    // The tag is the number of the order to shift and comes back as "no":1 in the body.
    proc_SetFormTag(d.edt_pickupDelayDt, 1);
    d.cbb_minutes->setEditText(QStringLiteral("10"));
    enterIn(d, d.cbb_minutes, "ORDER_DELAY_EDIT_REQUEST");
    EXPECT_EQ(sentBody("ORDER_DELAY_EDIT_REQUEST"), R"({"orders":[{"no":1,"delaySeconds":600}]})");
  }
  {
    TMessageRequestF d;
    // Makes it a shop message, so the shop number alone is enough and no rider is filled.
    d.setTag(1241);
    d.edt_shopNo->setText(QStringLiteral("1001"));
    enterIn(d, d.edt_messages, "MESSAGE_SEND_REQUEST", [&] { d.edt_messages->setEditText(QStringLiteral("확인")); });
    EXPECT_EQ(sentBody("MESSAGE_SEND_REQUEST"), R"({"shopNos":[1001],"message":"확인"})");
  }
}
