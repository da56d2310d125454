// The order desk's and the statistics window's requests against a server on
// a bad day: each row is one request a window sends, its answer held 3 s by
// the stand-in. The main thread keeps running, a second click sends nothing
// and the answer arrives; a window closed while its request is out is not
// touched by the late answer. The windows that fetch four phrase lists at
// once when shown have a test of their own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "services/ShopService.h"
#include "services/StaffService.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/SlowServerTable.h"
#include "ui/OrderBoardFixture.h"
#include "ui/TotalTestSupport.h"
#include "ui/orderdesk/CardApprovalFrm.h"
#include "ui/orderdesk/CustomMessageFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/orderdesk/MessageRequestFrm.h"
#include "ui/orderdesk/OrderChangeFrm.h"
#include "ui/orderdesk/OrderDetailFrm.h"
#include "ui/orderdesk/OrderTransactionFrm.h"
#include "ui/orderdesk/PickupDelayDtFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"

using standin::Answer;
using standin::Body;

namespace {

using SlowServer::func_In;
using SlowServer::func_Opener;
using SlowServer::hidden;


// The dispatch cancel dialog for order 500004 of rider 21.
void orderOfRider21(TOrderChangeF* d) {
  d->edt_orderNo->setText(QStringLiteral("500004"));
  d->edt_staffNo->setText(QStringLiteral("21"));
}
// An empty string while no message has come, because last() on an empty list is not allowed. The
// rows poll this, and contains() on an empty string is simply false until the alert speaks.
QString last(const AlertWindow* alert) { return alert->messages().isEmpty() ? QString() : alert->messages().last(); }


using SlowServer::func_RowName;
using SlowServer::TRowMaker;

// ---------------------------------------------------------------------------
// The order dialogs

TOrderDetailDto cardOrder() {
  TOrderDetailDto o;
  o.no = 500004;
  o.shopNo = 1001;
  o.companyNo = 300;
  o.pickupName = QStringLiteral("역삼분식");
  o.requestPaymentCodes = {QStringLiteral("T")};
  o.amount = 32000;
  o.cashPrice = 12000;
  o.shopInfo.vanCStoreCode = QStringLiteral("NC-1001");
  return o;
}

// The card approval dialog of the order, shown, a new approval typed in.
void typedCard(QWidget* opener) {
  // The dialog is built under the opener and no pointer is handed back; the rows find it again
  // with func_In<TCardApprovalF>(opener). The order goes in before the dialog is shown.
  auto* card = new TCardApprovalF(opener);
  card->proc_SetUIOrderInfo(cardOrder());
  card->show();
  proc_Click(card->rb_nice);
  card->edt_tranNo->setText(QStringLiteral("5555"));
  card->edt_approvalNo->setText(QStringLiteral("A5555"));
  card->edt_approvalDt->setText(QStringLiteral("260310113000"));
  // Typed with its thousands separator, as a user sees it; the card log served afterwards has the
  // same price as the plain number 5000.
  card->edt_approvalPrice->setText(QStringLiteral("5,000"));
  card->edt_approvalCompany->setText(QStringLiteral("신한카드"));
  EXPECT_TRUE(TestWait::func_Idle());  // painted
}

// One order of rider 21, number 9001. RiderOrdersReload looks for that number in its grid, so the
// two must change together. The board and the pickup shift get the same answer to their searches.
const char* const riderOrderList =
    R"({"total":1,"pages":1,"list":[{"no":9001,"companyNo":300,"companyName":"역삼지점","shopNo":1001,)"
    R"("shopName":"역삼분식","pickupName":"역삼분식","staffNo":21,"staffCompanyNo":300,"staffName":"김배달",)"
    R"("processStatusCode":"DA","completeStatusCode":"P","requestDt":"2026-03-10 11:00:00",)"
    R"("pickupRequestDt":"2026-03-10 12:30:00","pickupDelayDt":"2026-03-10 12:30:00"}]})";

// The test parameter is an index into rows(), not the row itself: the row makers want a fixture,
// which does not exist yet when the tests are registered.
class SlowServerOrderDialogs : public BoardTest::OrderBoardFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The base comes first, since the lines below work on the server and the login it owns. The
    // edit then changes the roles of that login and leaves its other fields as they are.
    OrderBoardFixture::SetUp();
    loginStaff.edit([](TStaffDetailDto& s) { s.roles = {QStringLiteral("M"), QStringLiteral("MD")}; });
    DataSchemaService::proc_SetDbOrderList7011();
    server_.answerAlways("MESSAGES_INFO_REQUEST",
                         Answer::ok(Body::object(R"({"messages":[{"no":1,"message":"곧 갑니다"}]})")));
    // Card log 7001 is the mark of this answer: no other answer here holds that number, so
    // OrderDetailReadsTheOrderAgainAfterACardRecord can tell by it that the order was read again.
    server_.answerAlways("ORDER_INFO_REQUEST",
                         Answer::ok(Body::object(R"({"no":500004,"companyNo":300,"shopNo":1001,)"
                                                 R"("pickupName":"역삼분식","amount":32000,"cashPrice":12000,)"
                                                 R"("cardLogs":[{"no":7001,"vanCode":"C","vanStoreCode":"NC-1001",)"
                                                 R"("tranNo":"5555","approvalNo":"A5555","approvalPrice":5000,)"
                                                 R"("manualYn":true,"orderNo":500004}]})")));
    // 7101 differs from the log number 7001 on purpose of the check: the number of the saved
    // payment cannot be mistaken for the log that comes with the order.
    server_.answerAlways("CARD_PAYMENT_REQUEST", Answer::ok(Body::object(R"({"no":7101})")));
    server_.answerAlways("ORDER_TRANSACTION_LIST_REQUEST",
                         Answer::ok(Body::object(R"({"list":[{"no":1,"orderNo":500004,"processStatusCode":"SO",)"
                                                 R"("completeStatusCode":"P","createdActorType":"S",)"
                                                 R"("createdTransactionType":"C","createdDt":"2026-03-10 11:00:00"}]})")));
    server_.answerAlways("ORDER_DELAY_EDIT_REQUEST", Answer::ok());
    server_.answerAlways("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(riderOrderList)));
    server_.answerAlways("ORDER_CHANGE_REQUEST", Answer::ok(Body::object(R"({"no":500004})")));
    server_.answerAlways("MESSAGE_SEND_REQUEST", Answer::ok(Body::array("[]")));
  }

 public:
  // Public because the instantiation below calls it from outside the class, for the number of rows
  // and for their names.
  static std::vector<TRowMaker<SlowServerOrderDialogs>> rows();
  ScopedMessageDialog question_;  // the card record's question answered OK
};

// Each maker yields a TRow: the window's class name, the request to hold, then three steps that
// open the window, press the button and tell whether the answer has arrived. The opening step runs
// anew for each run, so it must build fresh windows and keep nothing from an earlier one.
std::vector<TRowMaker<SlowServerOrderDialogs>> SlowServerOrderDialogs::rows() {
  using F = SlowServerOrderDialogs;
  return {
      {"OrderDetailReadsTheOrderAgainAfterACardRecord",
       [](F&) {
         // Two windows share one opener: the detail, which reads the order, and the approval
         // dialog, whose save leads to the second read. The request held is that second read, not
         // the payment, which is answered at once.
         return SlowServer::TRow{
             "TOrderDetailF", "ORDER_INFO_REQUEST",
             [] {
               QWidget* opener = func_Opener();
               auto* detail = new TOrderDetailF(opener);
               // The label is how the detail is told its order, so it is filled before show().
               detail->lb_no->setText(QStringLiteral("500004"));
               detail->show();
               // Waiting here ends the detail's own first read before the save is pressed;
               // otherwise two requests of the same code could be out together and the wrong one
               // be counted.
               EXPECT_TRUE(TestWait::func_Idle());  // the order as the detail first reads it
               typedCard(opener);
               return opener;
             },
             // The record saved, the detail reads the order again; a second
             // press finds the entry started anew and sends nothing.
             [](QWidget* o) { proc_Click(func_In<TCardApprovalF>(o)->btn_save); },
             [](QWidget* o) { return func_In<TCardApprovalF>(o)->cg_cardLog->cells(0, 1) == "7001"; }};
       }},
      {"CardApprovalRecordsThePayment",
       [](F&) {
         // The same save as in the row above, but here the payment itself is held, and the answer
         // is recognised by the alert's last message.
         return SlowServer::TRow{
             "TCardApprovalF", "CARD_PAYMENT_REQUEST",
             [] {
               QWidget* opener = func_Opener();
               typedCard(opener);
               return opener;
             },
             [](QWidget* o) { proc_Click(func_In<TCardApprovalF>(o)->btn_save); },
             [](QWidget* o) { return last(func_In<TCardApprovalF>(o)->Alert).contains("처리 완료되었습니다."); }};
       }},
      {"ChangeHistoryListsTheOrdersChanges",
       [](F&) {
         // Here show() is the press, so the opening step leaves the window hidden. The second
         // press is another show(), which raises no new show event on a widget already visible.
         return SlowServer::TRow{
             "TOrderTransactionF", "ORDER_TRANSACTION_LIST_REQUEST",
             [] {
               QWidget* opener = func_Opener();
               auto* d = new TOrderTransactionF(opener);
               d->lb_orderNo->setText(QStringLiteral("500004"));
               return opener;
             },
             [](QWidget* o) { func_In<TOrderTransactionF>(o)->show(); },
             [](QWidget* o) { return func_In<TOrderTransactionF>(o)->cg_orderTransaction->cells(1, 1) == "1"; }};
       }},
      {"PickupShiftOfOneOrder",
       [](F&) {
         // The order number travels as the form tag of the time field, not as text. The button is
         // given as a pointer to member because each run has a dialog of its own to look it up in.
         return SlowServer::func_DialogRow<TPickupDelayDtF>(
             "TPickupDelayDtF", "ORDER_DELAY_EDIT_REQUEST",
             [](TPickupDelayDtF* d) { proc_SetFormTag(d->edt_pickupDelayDt, 500004); }, &TPickupDelayDtF::btn_save,
             [](TPickupDelayDtF* d) { d->cbb_minutes->setCurrentText(QStringLiteral("5")); });
       }},
      {"PickupShiftSearchesTheWaitingOrdersFirst",
       [](F&) {
         // Same dialog, same button, another request: with -5 minutes and the box clicked the save
         // searches for orders, while the row above, with 5 minutes and the box left alone, holds
         // the shift of one order.
         return SlowServer::func_DialogRow<TPickupDelayDtF>(
             "TPickupDelayDtF", "ORDER_SEARCH_REQUEST",
             [](TPickupDelayDtF* d) { proc_SetFormTag(d->edt_pickupDelayDt, 500004); }, &TPickupDelayDtF::btn_save,
             [](TPickupDelayDtF* d) {
               d->cbb_minutes->setCurrentText(QStringLiteral("-5"));
               proc_Click(d->cb_unassignCall);
             });
       }},
      {"DispatchCancel",
       [](F&) {
         // The message box is left untouched here; the next row fills it and holds the message
         // instead of the cancel.
         return SlowServer::func_DialogRow<TOrderChangeF>("TOrderChangeF", "ORDER_CHANGE_REQUEST", orderOfRider21,
                                                          &TOrderChangeF::btn_save);
       }},
      {"DispatchCancelThenTheRidersMessage",
       [](F&) {
         // The held request is the second of the save: the order change is answered at once, and
         // the message typed below follows it.
         return SlowServer::func_DialogRow<TOrderChangeF>(
             "TOrderChangeF", "MESSAGE_SEND_REQUEST", orderOfRider21, &TOrderChangeF::btn_save,
             [](TOrderChangeF* d) { d->edt_staffMessage->setEditText(QStringLiteral("취소되었습니다")); });
       }},
      {"MessageToTheOrdersShop",
       [](F&) {
         return SlowServer::func_DialogRow<TMessageRequestF>(
             "TMessageRequestF", "MESSAGE_SEND_REQUEST",
             [](TMessageRequestF* d) {
               d->setTag(1241);
               d->edt_shopNo->setText(QStringLiteral("1001"));
             },
             &TMessageRequestF::btn_messageSend,
             [](TMessageRequestF* d) { d->edt_messages->setEditText(QStringLiteral("확인 부탁드립니다")); });
       }},
      {"BoardReload",
       [](F&) {
         // The board has no opener, so the opening step returns the board itself and the later
         // steps cast the widget directly instead of searching with func_In. The answer is read
         // from the search button being enabled, not from the grid.
         return SlowServer::TRow{"TMainOrderListF", "ORDER_SEARCH_REQUEST",
                                 [] {
                                   auto* board = new TMainOrderListF;  // docked: nothing frees it but its host
                                   // Both set-up calls are made by hand before show(), as no host
                                   // window does it here.
                                   board->proc_Init();
                                   board->proc_SetUIGrid();
                                   board->resize(1200, 500);
                                   board->show();
                                   // Lets whatever the board sends on being shown finish, so that
                                   // the search held later is the one from the click.
                                   EXPECT_TRUE(TestWait::func_Idle());
                                   return board;
                                 },
                                 [](QWidget* w) { proc_Click(static_cast<TMainOrderListF*>(w)->btn_order_search); },
                                 [](QWidget* w) { return static_cast<TMainOrderListF*>(w)->btn_order_search->isEnabled(); }};
       }},
      {"RiderOrdersReload",
       [](F&) {
         // No button is pressed: the step calls the reload directly with rider 21, the rider of
         // the served order.
         return SlowServer::TRow{
             "TMainStaffOrderListF", "ORDER_SEARCH_REQUEST",
             [] {
               auto* panel = new TMainStaffOrderListF;  // a docked panel: nothing frees it but its host
               panel->resize(1200, 300);
               panel->show();
               EXPECT_TRUE(TestWait::func_Idle());
               return panel;
             },
             // The reload the layout menu asks for, of rider 21.
             [](QWidget* w) { static_cast<TMainStaffOrderListF*>(w)->proc_GetOrderList(21); },
             [](QWidget* w) {
               auto* panel = static_cast<TMainStaffOrderListF*>(w);
               // Row 0 is not a data row and findRow gives a negative number when nothing matches,
               // so a real hit is above 0. The column is taken from orderCols() and does not
               // depend on a fixed position.
               return panel->cg_orderList->findRow(panel->orderCols().no, QStringLiteral("9001")) > 0;
             }};
       }},
  };
}

TEST_P(SlowServerOrderDialogs, TheMainThreadRunsAndOneClickSendsOne) {
  // rows() is a temporary that is gone after this line, so the row must own what its steps use;
  // that is why the steps with outside values capture them by copy.
  const SlowServer::TRow row = rows()[std::size_t(GetParam())].make(*this);
  // Both runs share one fixture and one server: first the row with its window kept open, then the
  // same row opened again and closed while its request is out.
  SlowServer::proc_RunHeld(server_, row);
  SlowServer::proc_RunClosed(server_, row);
}

// Range leaves out its end, so the 10 rows give the indexes 0 to 9, and a new row gets its test
// without a change here. rows() runs at registration, before any fixture exists, so it may build
// makers but must open no window.
INSTANTIATE_TEST_SUITE_P(Rows, SlowServerOrderDialogs, ::testing::Range(0, int(SlowServerOrderDialogs::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return func_RowName(info, SlowServerOrderDialogs::rows());
                         });

// ---------------------------------------------------------------------------
// The messaging window and the phrases window

TShopSearchDto shop(qint32 no, const char* name) {
  // Company 300 is also the company of the login set in SlowServerMessages::SetUp, so shop and
  // user belong together.
  TShopSearchDto s;
  s.no = no;
  s.name = QString::fromUtf8(name);
  s.statusCode = QStringLiteral("Y");
  s.connectedYn = true;
  s.company.no = 300;
  return s;
}

// A rider is a staff record with the role D; company 300 matches the login here too, and quarter
// 100 stands above it.
TStaffSearchDto rider(qint32 no, const char* name) {
  TStaffSearchDto s;
  s.no = no;
  s.name = QString::fromUtf8(name);
  s.statusCode = QStringLiteral("Y");
  s.roles = {QStringLiteral("D")};
  s.connectedYn = true;
  s.company.no = 300;
  s.company.quarter.no = 100;
  s.company.quarter.name = QStringLiteral("본사");
  return s;
}

// Also used by a plain TEST_F below, which has no parameter, so neither SetUp nor the helpers may
// call GetParam().
class SlowServerMessages : public ServiceTest::StandInCacheFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = 300;
    staff.company.kindCode = QStringLiteral("A");
    // Replaces the whole login instead of editing it, so nothing of an earlier user remains;
    // fields not set above keep their defaults.
    loginStaff.replace(staff);
    // One shop and one rider go into the cache before a window opens, so each is in row 1 of its
    // list, the row sendRow ticks. A failed assertion here keeps the test body from running.
    ASSERT_TRUE(ShopService::proc_SaveDbShopSearch({shop(1001, "역삼분식")}));
    StaffService::proc_SaveDbStaffSearch({rider(21, "김배달")});
    // The same single phrase is served whichever kind is asked for, so the checks can expect the
    // same text in each box.
    server_.answerAlways("MESSAGES_INFO_REQUEST",
                         Answer::ok(Body::object(R"({"messages":[{"no":1,"message":"곧 갑니다"}]})")));
    // The saved tab comes back whole: the old phrase with number 1 and the new one, now with
    // number 41. PhrasesSaveATab waits for that 41.
    server_.answerAlways("MESSAGES_EDIT_REQUEST",
                         Answer::ok(Body::object(R"({"messages":[{"no":1,"message":"곧 갑니다"},)"
                                                 R"({"no":41,"message":"새 문구"}]})")));
    server_.answerAlways("MESSAGE_REMOVE_REQUEST", Answer::ok(Body::object(R"({"no":1})")));
    server_.answerAlways("MESSAGE_SEND_REQUEST", Answer::ok(Body::array("[]")));
    server_.answerAlways("MESSAGE_SEARCH_REQUEST",
                         Answer::ok(Body::object(R"({"list":[{"fromShopNo":1001,"fromName":"역삼분식",)"
                                                 R"("toName":"오관리","message":"배차 부탁","createdDt":"2026-03-10 11:00:00"}]})")));
  }

  // The phrases window of the messaging window, shown, its phrases in.
  static QWidget* openPhrases() {
    QWidget* opener = func_Opener();
    auto* phrases = new TCustomMessageF(opener);
    phrases->show();
    // The served phrase has to be in the grids before a row adds or selects one, since the rows
    // count on it being in row 1.
    EXPECT_TRUE(TestWait::func_Idle());
    return opener;
  }
  // The messaging window, shown, its lists and phrases in.
  static QWidget* openMessages() {
    QWidget* opener = func_Opener();
    auto* w = new TMessageF(opener);
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return opener;
  }
  // One row maker for the four send buttons. The text box and the button are found by object name,
  // and the result is used without a null check, so both names must match the window's. With tick
  // false no recipient is marked, as for the company group and the managers.
  static SlowServer::TRow sendRow(const char* box, const char* button, const char* sent, bool tick) {
    return SlowServer::TRow{
        "TMessageF", "MESSAGE_SEND_REQUEST",
        [=] {
          QWidget* opener = openMessages();
          auto* w = func_In<TMessageF>(opener);
          if (tick) {
            // Column 0, row 1. Both lists are ticked whichever button is meant; the button decides
            // which one counts.
            w->cg_shopList->setCheckBoxState(0, 1, true);
            w->cg_deliverList->setCheckBoxState(0, 1, true);
          }
          w->findChild<QComboBox*>(QString::fromLatin1(box))->setEditText(QString::fromUtf8(sent));
          return opener;
        },
        [=](QWidget* o) { proc_Click(func_In<TMessageF>(o)->findChild<QPushButton*>(QString::fromLatin1(button))); },
        [](QWidget* o) { return last(func_In<TMessageF>(o)->Alert).contains("전송되었습니다."); }};
  }

 public:
  static std::vector<TRowMaker<SlowServerMessages>> rows();
};

std::vector<TRowMaker<SlowServerMessages>> SlowServerMessages::rows() {
  using F = SlowServerMessages;
  return {
      {"PhrasesSaveATab",
       [](F&) {
         // The served phrase is in row 1, so the added one is row 2, with its text in column 0.
         // Its number in column 1 can come from the server alone, so 41 there shows that the
         // answer was put in.
         return SlowServer::TRow{"TCustomMessageF", "MESSAGES_EDIT_REQUEST",
                                 [] {
                                   QWidget* opener = openPhrases();
                                   ColumnGrid* g = func_In<TCustomMessageF>(opener)->cg_shopMessages;
                                   g->addRow();
                                   g->setCells(0, 2, QStringLiteral("새 문구"));
                                   return opener;
                                 },
                                 [](QWidget* o) { proc_Click(func_In<TCustomMessageF>(o)->btn_save); },
                                 [](QWidget* o) { return func_In<TCustomMessageF>(o)->cg_shopMessages->cells(1, 2) == "41"; }};
       }},
      {"PhrasesRemoveOne",
       [](F&) {
         return SlowServer::TRow{"TCustomMessageF", "MESSAGE_REMOVE_REQUEST",
                                 [] {
                                   QWidget* opener = openPhrases();
                                   // Selects the served phrase, number 1. After the answer findRow
                                   // finds no such number and returns a negative row.
                                   func_In<TCustomMessageF>(opener)->cg_shopMessages->setCurrentCell(0, 1);
                                   return opener;
                                 },
                                 [](QWidget* o) { proc_Click(func_In<TCustomMessageF>(o)->btn_remove); },
                                 [](QWidget* o) {
                                   return func_In<TCustomMessageF>(o)->cg_shopMessages->findRow(1, QStringLiteral("1")) < 0;
                                 }};
       }},
      {"MessagesToTheTickedShops",
       [](F&) { return sendRow("edt_shopMessages", "btn_shopSend", "픽업 부탁드립니다", true); }},
      {"MessagesToTheTickedRiders",
       [](F&) { return sendRow("edt_deliverMessages", "btn_deliverSend", "곧 도착합니다", true); }},
      {"MessageToTheCompanyGroup",
       [](F&) { return sendRow("edt_companyMessages", "btn_companySend", "공지합니다", false); }},
      {"MessageToTheManagers", [](F&) { return sendRow("edt_manageMessages", "btn_manageSend", "확인하세요", false); }},
      {"MessageLogOfTheDay",
       [](F&) {
         return SlowServer::TRow{"TMessageF", "MESSAGE_SEARCH_REQUEST", [] { return openMessages(); },
                                 [](QWidget* o) {
                                   auto* w = func_In<TMessageF>(o);
                                   // The tab is changed as part of the press; on the second press
                                   // it is already current and the line does nothing.
                                   w->pgr_message->setCurrentWidget(w->pg_messageLog);
                                   proc_Click(w->btn_messageSearch);
                                 },
                                 [](QWidget* o) { return func_In<TMessageF>(o)->cg_messageLogs->cells(9, 1) == "배차 부탁"; }};
       }},
  };
}

TEST_P(SlowServerMessages, TheMainThreadRunsAndOneClickSendsOne) {
  const SlowServer::TRow row = rows()[std::size_t(GetParam())].make(*this);
  SlowServer::proc_RunHeld(server_, row);
  SlowServer::proc_RunClosed(server_, row);
}

// Seven rows, so the indexes run from 0 to 6. The TEST_F below is not among them and runs once by
// itself.
INSTANTIATE_TEST_SUITE_P(Rows, SlowServerMessages, ::testing::Range(0, int(SlowServerMessages::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return func_RowName(info, SlowServerMessages::rows());
                         });

// The phrases of the four kinds go out together when a window is shown: the
// main thread runs while they are held, each goes once, and their answers
// fill the boxes; a window closed meanwhile is left alone.
TEST_F(SlowServerMessages, TheFourPhraseListsOfAShownWindowAreFetchedOffTheMainThread) {
  // make builds the window without showing it, which leaves room to set the hold before the
  // requests go out. filled looks at the shop and manager boxes of each window.
  const struct {
    const char* window;
    std::function<QWidget*(QWidget*)> make;
    std::function<bool(QWidget*)> filled;
  } windows[] = {
      {"TCustomMessageF", [](QWidget* o) -> QWidget* { return new TCustomMessageF(o); },
       [](QWidget* o) {
         auto* w = func_In<TCustomMessageF>(o);
         return w->cg_shopMessages->cells(0, 1) == "곧 갑니다" && w->cg_manageMessages->cells(0, 1) == "곧 갑니다";
       }},
      {"TMessageF", [](QWidget* o) -> QWidget* { return new TMessageF(o); },
       [](QWidget* o) {
         auto* w = func_In<TMessageF>(o);
         // One phrase is served, yet a filled box counts 2: it holds one entry besides the phrase.
         return w->edt_shopMessages->count() == 2 && w->edt_manageMessages->count() == 2;
       }},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.window);
    for (const bool closed : {false, true}) {
      // A QPointer turns null when its widget is destroyed, so the delete at the end of the pass
      // does nothing if the window was already closed above.
      QPointer<QWidget> opener = func_Opener();
      QWidget* window = c.make(opener);
      // Clears the record so that the count at the end covers this pass alone.
      server_.clearReceived();
      // A name of its own for each pass, such as "phrases TMessageF closed", so heldCount cannot
      // include requests of another pass.
      const std::string hold = std::string("phrases ") + c.window + (closed ? " closed" : "");
      server_.holdEvery("MESSAGES_INFO_REQUEST", hold);
      window->show();
      QCoreApplication::processEvents();  // its first painting is no request's
      // All four must be held at the same moment, which shows that none waits for another's
      // answer. The assertion ends the test, since the steps after it make no sense with fewer.
      ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount(hold) == 4; }, 10000));
      if (!closed) SlowServer::proc_ExpectHeldAlone();
      // The window dies before the release, so the four answers come back to a window that is
      // gone.
      if (closed) delete opener.data();
      server_.release(hold);
      server_.holdEvery("MESSAGES_INFO_REQUEST", "");
      if (!closed) {
        EXPECT_TRUE(TestWait::func_Until([&] { return c.filled(opener); }, 10000));
      }
      // Late answers are worked off before the count, so a repeated request they might cause would
      // show up as a fifth.
      EXPECT_TRUE(TestWait::func_Idle());
      EXPECT_EQ(server_.receivedCount("MESSAGES_INFO_REQUEST"), 4u);
      delete opener.data();
    }
  }
}

// ---------------------------------------------------------------------------
// The statistics window

class SlowServerStatistics : public TotalTest::TotalFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    TotalFixture::SetUp();
    loginStaff.edit([](TStaffDetailDto& s) {
      s.roles = {QStringLiteral("M"), QStringLiteral("MC"), QStringLiteral("MD")};
    });
    partyLayouts();
    // Wraps the items in the paged answer the searches expect. list("") gives total 1, pages 1 and
    // an empty list: the total does not follow the items.
    const auto list = [](const char* items) {
      return Answer::ok(Body::object(std::string(R"({"total":1,"pages":1,"list":[)") + items + "]}"));
    };
    server_.answerAlways("TOTAL_COMPANY_PARTNER_LIST_REQUEST",
                         list(R"({"date":"","companyNo":300,"partnerCode":"TARSEL","companyName":"역삼지점","completeCount":2})"));
    server_.answerAlways("TOTAL_STAFF_LIST_REQUEST", list(R"({"date":"","staffNo":21,"companyNo":300,"staffName":"김배달"})"));
    server_.answerAlways("TOTAL_SHOP_LIST_REQUEST", list(R"({"date":"","shopNo":1001,"companyNo":300,"shopName":"역삼분식"})"));
    server_.answerAlways("TOTAL_DEPOSIT_LIST_REQUEST", list(""));
    server_.answerAlways("ORDER_SEARCH_REQUEST", list(""));
    // This answer and the insurance list below have no paging fields, so they are written out
    // instead of going through list().
    server_.answerAlways("TOTAL_DEPOSIT_LOG_LIST_REQUEST", Answer::ok(Body::object(R"({"list":[]})")));
    server_.answerAlways("DEPOSIT_SEARCH_REQUEST", list(""));
    server_.answerAlways("TAX_BILL_SEARCH_REQUEST", list(""));
    server_.answerAlways("INSURANCE_LIST_REQUEST", Answer::ok(Body::object(R"({"directList":[]})")));
    server_.answerAlways("INSURANCE_SEND_REQUEST", Answer::ok());
  }

  // The window on the tab of `page`, shown.
  static SlowServer::TRow tabRow(const char* code, QWidget* TTotalF::*page, QPushButton* TTotalF::*button,
                                 std::function<bool(TTotalF*)> answered = {}) {
    return SlowServer::TRow{"TTotalF", code,
                            [=] {
                              QWidget* opener = func_Opener();
                              auto* w = new TTotalF(opener);
                              w->show();
                              w->pgr_total->setCurrentWidget(w->*page);
                              // Set for each row, whatever its tab, so that the tax bill search
                              // has its company, 300.
                              w->ccbb_taxBillCompanies->setTag(300);
                              EXPECT_TRUE(TestWait::func_Idle());
                              return opener;
                            },
                            [=](QWidget* o) { proc_Click(func_In<TTotalF>(o)->*button); },
                            [=](QWidget* o) {
                              auto* w = func_In<TTotalF>(o);
                              // The order of the tests matters: calling an empty std::function
                              // throws, so it is asked whether there is a check before the check
                              // is called.
                              return w->pending() == 0 && (!answered || answered(w));
                            }};
  }

 public:
  static std::vector<TRowMaker<SlowServerStatistics>> rows();
};

std::vector<TRowMaker<SlowServerStatistics>> SlowServerStatistics::rows() {
  using F = SlowServerStatistics;
  using W = TTotalF;
  // Makes a check that a named column shows the text in row 1. It looks the column up by name, so
  // the layout may change its order. The returned check outlives this call and therefore copies
  // its arguments.
  const auto shows = [](ColumnGrid* W::*grid, const char* column, const char* text) {
    return [=](TTotalF* w) {
      ColumnGrid* g = w->*grid;
      return g->cells(g->columnByName(QString::fromLatin1(column)), 1) == QString::fromUtf8(text);
    };
  };
  return {
      {"CompanyFigures",
       [=](F&) {
         return tabRow("TOTAL_COMPANY_PARTNER_LIST_REQUEST", &W::pg_company, &W::btn_totalCompanySearch,
                       shows(&W::cg_totalCompany, "companyName", "역삼지점"));
       }},
      {"CompanyFiguresThenTheirDeposits",
       [=](F&) {
         // The same button as the row above, but the request held is the later one for the
         // deposits. The company's name may be in the grid before they arrive, so pending() == 0
         // in tabRow matters here.
         return tabRow("TOTAL_DEPOSIT_LIST_REQUEST", &W::pg_company, &W::btn_totalCompanySearch,
                       shows(&W::cg_totalCompany, "companyName", "역삼지점"));
       }},
      {"RiderFigures",
       [=](F&) {
         return tabRow("TOTAL_STAFF_LIST_REQUEST", &W::pg_staff, &W::btn_totaStaffSearch,
                       shows(&W::cg_totalStaff, "staffName", "김배달"));
       }},
      {"ShopFigures",
       [=](F&) {
         return tabRow("TOTAL_SHOP_LIST_REQUEST", &W::pg_shop, &W::btn_totaShopSearch,
                       shows(&W::cg_totalShop, "shopName", "역삼분식"));
       }},
      {"CompletedOrders", [](F&) { return tabRow("ORDER_SEARCH_REQUEST", &W::pg_order, &W::btn_orderSearch); }},
      {"DepositStatistics",
       [](F&) {
         // The list served is empty, so there is no cell to read; the row looks at the tabs being
         // enabled instead.
         return tabRow("TOTAL_DEPOSIT_LOG_LIST_REQUEST", &W::AdvOfficePage1, &W::btn_totalDepositLogSearch,
                       [](TTotalF* w) { return w->pgr_total->isEnabled(); });
       }},
      {"DepositLedger", [](F&) { return tabRow("DEPOSIT_SEARCH_REQUEST", &W::pg_deposit, &W::btn_depositLogSearch); }},
      {"TaxBills", [](F&) { return tabRow("TAX_BILL_SEARCH_REQUEST", &W::pg_taxBill, &W::btn_taxBillSearch); }},
      {"InsuranceReport",
       [](F&) { return tabRow("INSURANCE_LIST_REQUEST", &W::pg_employmentInsurance, &W::btn_insuranceSearch); }},
      {"InsuranceReportSent",
       [](F&) {
         // Sending leaves nothing in a grid, so the alert's last message is the sign that the
         // answer came.
         return tabRow("INSURANCE_SEND_REQUEST", &W::pg_employmentInsurance, &W::btn_insuranceEmail,
                       [](TTotalF* w) { return last(w->Alert).contains("전송되었습니다."); });
       }},
  };
}

TEST_P(SlowServerStatistics, TheMainThreadRunsAndOneClickSendsOne) {
  const SlowServer::TRow row = rows()[std::size_t(GetParam())].make(*this);
  SlowServer::proc_RunHeld(server_, row);
  SlowServer::proc_RunClosed(server_, row);
}

// The 10 rows give the indexes 0 to 9; each test takes its name from its row, so a failure names
// the request and not just a number.
INSTANTIATE_TEST_SUITE_P(Rows, SlowServerStatistics, ::testing::Range(0, int(SlowServerStatistics::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return func_RowName(info, SlowServerStatistics::rows());
                         });

}  // namespace
