// The messaging window, the phrases window and the order's message dialog,
// offscreen against the scripted stand-in: the connected shops of the company
// with their ticks kept over refills and pushes, one receiver list per send
// with the text as typed, the log's business day and colours, the phrases of
// each kind in their own combo, and the dialog's kinds and refusals; the demo
// agency's day log with its blocked entry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QThreadPool>
#include <memory>

#include "support/FrameWait.h"
#include "core/Clock.h"
#include "core/RequestPool.h"
#include "platform/PrivateFonts.h"
#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceTestSupport.h"
#include "services/ShopService.h"
#include "services/StaffService.h"
#include "tools/standin/DemoAgency.h"
#include "ui/common/fills/GroupFills.h"
#include "support/EventWait.h"
#include "support/ShotWait.h"
#include "support/Clicking.h"
#include "ui/orderdesk/CustomMessageFrm.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/orderdesk/MessageRequestFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "GridTestSupport.h"

using standin::Answer;
using standin::Body;

namespace {

// The text must fit the pattern exactly; otherwise Qt returns an invalid date instead of failing.
// Without a zone in the text, the result is local time.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), "yyyy-MM-dd HH:mm:ss"); }

// A shop row for the cache. Number, company and connection are what the tests vary; the phone
// number is built from the shop number, so 1001 gives 02-555-1001.
TShopSearchDto shop(qint32 no, const char* name, qint32 companyNo, bool connected) {
  TShopSearchDto s;
  s.no = no;
  s.name = QString::fromUtf8(name);
  s.statusCode = QStringLiteral("Y");
  s.connectedYn = connected;
  s.company.no = companyNo;
  s.telNo = QStringLiteral("02-555-%1").arg(no);
  s.address = QStringLiteral("서울 강남구");
  return s;
}

// A rider row with the single role "D"; a test that needs another role replaces the list
// afterwards. The other texts derive from the arguments, which lets a test tell the columns apart:
// number 21 gives 02-777-21 and 010-7777-21, and the juminName is the name with "(실명)" added.
// Group 0 stands for no delay group.
TStaffSearchDto rider(qint32 no, const char* name, qint32 companyNo, bool connected, qint32 group = 0) {
  TStaffSearchDto s;
  s.no = no;
  s.name = QString::fromUtf8(name);
  s.juminName = s.name + QStringLiteral("(실명)");
  s.statusCode = QStringLiteral("Y");
  s.roles = {QStringLiteral("D")};
  s.connectedYn = connected;
  s.company.no = companyNo;
  s.company.quarter.no = 100;
  s.company.quarter.name = QStringLiteral("본사");
  s.group.no = group;
  s.telNo = QStringLiteral("02-777-%1").arg(no);
  s.cellNo = QStringLiteral("010-7777-%1").arg(no);
  return s;
}

class MessageWindowTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The base fixture is set up first, as the rows below go into its cache. The login has to be in
  // place before a window is built or shown: its company 300 decides which shops and riders are
  // listed and which company the requests name.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = 300;
    staff.company.kindCode = QStringLiteral("A");
    loginStaff.replace(staff);
    // Two connected shops of company 300, one of the same company that is not connected, and one
    // connected shop of company 200. Lists are expected to start with the first two.
    ASSERT_TRUE(ShopService::proc_SaveDbShopSearch({shop(1001, "역삼분식", 300, true), shop(1002, "가나김밥", 300, true),
                                                    shop(1003, "논현국수", 300, false),
                                                    shop(2001, "다른지점", 200, true)}));
  }
  // The order matters. The window goes first, then the request workers get up to ten seconds to
  // finish, then events they have queued are delivered while the server and cache of the base
  // fixture still exist. The clock is put back because a frozen one would carry over into the next
  // test.
  void TearDown() override {
    window_.reset();
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    QCoreApplication::processEvents();
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }
  // Built at the first call, so that a test can still prepare cache rows or server answers
  // beforehand; later calls return the same window.
  TMessageF& window() {
    if (!window_) window_ = std::make_unique<TMessageF>();
    return *window_;
  }
  // The names from top to bottom, with "+" after a ticked one, so that a single comparison covers
  // rows, order and ticks. Row counting starts at the first data row, past the header.
  QStringList shopNames() {
    QStringList out;
    ColumnGrid* g = window().cg_shopList;
    for (int row = g->firstDataRow(); row < g->rowCount(); ++row)
      out << g->cells(window().shopCols().name, row) + (g->checkBoxState(0, row) ? "+" : "");
    return out;
  }
  // The name must be listed at the time of the call, since the row is looked up by its text and a
  // name that is missing gives no usable row.
  void tick(const char* name) {
    ColumnGrid* g = window().cg_shopList;
    GridTest::tickBox(*g, 0, g->findRow(window().shopCols().name, QString::fromUtf8(name)), true);
  }
  // An empty text when there has been no message, because last() must not be called on an empty
  // list.
  static QString lastMessage(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }
  std::unique_ptr<TMessageF> window_;
};

TEST_F(MessageWindowTest, ConnectedShopsOfTheCompanyByNameWithTicksKeptOverRefillsAndPushes) {
  // Fills the list from the cache. 가나김밥 comes before 역삼분식 by name although its number is higher.
  window().FormActivate();
  EXPECT_EQ(shopNames(), (QStringList{"가나김밥", "역삼분식"}));
  tick("역삼분식");

  // A shop that connects is appended; an update keeps the tick; one that
  // disconnects goes.
  ShopService::proc_SaveDbShopConnectedYn({1003, {}, {}, 1});
  // The push carries just the number; the window reads the row from the cache, so the cache must
  // be changed before this call.
  window().proc_GetDbShopSearch(1003);
  window().proc_GetDbShopSearch(1001);
  // Pushed rows are not expected in the grid until a frame has passed, so the list is read after
  // the wait.
  ASSERT_TRUE(TestWait::func_Frame());
  // 논현국수 stands last although it sorts before 역삼분식: a pushed row goes to the end, and the name
  // order returns with the next refill.
  EXPECT_EQ(shopNames(), (QStringList{"가나김밥", "역삼분식+", "논현국수"}));
  ShopService::proc_SaveDbShopConnectedYn({1002, {}, {}, 0});
  window().proc_GetDbShopSearch(1002);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(shopNames(), (QStringList{"역삼분식+", "논현국수"}));

  window().FormActivate();  // a refill in name order, ticks of listed rows kept
  EXPECT_EQ(shopNames(), (QStringList{"논현국수", "역삼분식+"}));
}

TEST_F(MessageWindowTest, ConnectedRidersOfTheCompanyByNameWithTheirColumnsAndDelayGroup) {
  TStaffSearchDto resting = rider(21, "나기사", 300, true, 1);
  resting.restYn = true;
  // Connected and of the right company, but with a manager's role, so he must not appear among the
  // riders.
  TStaffSearchDto manager = rider(22, "관리자", 300, true);
  manager.roles = {QStringLiteral("MA")};
  // Of these five rows two may be listed: 22 has another role, 24 is not connected and 25 belongs
  // to company 200.
  StaffService::proc_SaveDbStaffSearch(
      {resting, manager, rider(23, "가기사", 300, true, 2), rider(24, "다기사", 300, false), rider(25, "타지점", 200, true)});
  const TStaffSearchCols& c = window().deliverCols();
  ColumnGrid* g = window().cg_deliverList;
  const auto names = [&] {
    QStringList out;
    for (int row = g->firstDataRow(); row < g->rowCount(); ++row)
      out << g->cells(c.name, row) + (g->checkBoxState(c.checkbox, row) ? "+" : "");
    return out;
  };
  window().FormActivate();
  ASSERT_EQ(names(), (QStringList{"가기사", "나기사"}));
  // Cells hold text, so the number is searched as "21". The row is found by number because the
  // list is in name order, where 21 comes second.
  const int row = g->findRow(c.no, QStringLiteral("21"));
  ASSERT_GE(row, 0);
  EXPECT_EQ(g->cells(c.telNo, row), "02-777-21");
  EXPECT_EQ(g->cells(c.cellNo, row), "010-7777-21");
  EXPECT_EQ(g->cells(c.restYn, row), "Y");
  EXPECT_EQ(g->cells(c.juminName, row), "나기사(실명)");
  EXPECT_EQ(g->cells(c.restYn, g->findRow(c.no, QStringLiteral("23"))), "N");

  // A rider who connects is appended and a ticked one keeps his tick.
  GridTest::tickBox(*g, c.checkbox, row, true);
  // The cache first, then the pushes: 24 is now connected and is appended, while 21 is pushed
  // unchanged to show that rewriting a listed row leaves its tick alone.
  StaffService::proc_SaveDbStaffConnectedYn({24, {}, {}, true, 1});
  window().proc_GetDbStaffSearch(24);
  window().proc_GetDbStaffSearch(21);
  ASSERT_TRUE(TestWait::func_Frame());
  EXPECT_EQ(names(), (QStringList{"가기사", "나기사+", "다기사"}));

  // The delay group narrows the refill.
  exec(CacheWriter::func_UpsertSetting({"300", "staffGroup", "1", {"느린그룹", "5", "#FF0000"}}));
  // The combo is filled from the setting just stored, so the group has to be in the cache before
  // this call.
  StaffService::proc_SetDbStaffGroupCombo(window().ccbb_deliverDelayGroup, 300, 0, 1);
  window().ccbb_deliverDelayGroup->setItemIndex(window().ccbb_deliverDelayGroup->findColumnText(0, "1"));
  // Number 0 asks for a refill of the whole list and not for one rider, and the result is read
  // without waiting for a frame. 나기사 has group 1; 가기사 has group 2 and 다기사 none, so both drop out.
  window().proc_GetDbStaffSearch(0);
  EXPECT_EQ(names(), (QStringList{"나기사+"}));
}

TEST_F(MessageWindowTest, ShopSendGoesToTheTickedNumbersOnceWithTheTextAsTyped) {
  GridTest::showGrid(*window().cg_shopList);  // on screen and active: its lists filled
  // Nothing ticked; a ticked row without a number counts as nothing.
  proc_ClickNamed(window(), "btn_shopSend");
  EXPECT_EQ(lastMessage(window().Alert), func_AlertHtml("메세지전송", "매장을 선택하세요."));
  // Adds a row with a tick but no shop number. The click must give the same notice as with nothing
  // ticked, so the check counts the numbers collected and not the ticks.
  ColumnGrid* g = window().cg_shopList;
  g->addRow();
  g->addCheckBox(0, g->rowCount() - 1, true);
  proc_ClickNamed(window(), "btn_shopSend");
  EXPECT_EQ(lastMessage(window().Alert), func_AlertHtml("메세지전송", "매장을 선택하세요."));

  tick("역삼분식");
  // Blanks count as no text. This refusal appears in errAlert, while the missing choice of a shop
  // was reported in Alert.
  window().edt_shopMessages->setEditText(QStringLiteral("   "));
  proc_ClickNamed(window(), "btn_shopSend");
  EXPECT_EQ(lastMessage(window().errAlert), func_AlertHtml("메세지전송", "메세지 내용을 입력하세요."));
  EXPECT_EQ(server_.receivedCount("MESSAGE_SEND_REQUEST"), 0u);

  server_.script("MESSAGE_SEND_REQUEST", Answer::fail("0005", "차단된 매장입니다."));
  // The quote and the word "update" must arrive unchanged; what the window may remove is the
  // blanks at both ends.
  window().edt_shopMessages->setEditText(QStringLiteral(" kim's update 메뉴 "));
  proc_ClickNamed(window(), "btn_shopSend");
  // The refusal comes back from the server, so it is awaited. The text is checked too, since
  // errAlert already holds the notice about the empty message.
  ASSERT_TRUE(TestWait::func_Until([&] { return !window().errAlert->messages().isEmpty() &&
                                                lastMessage(window().errAlert).contains("차단된"); }));
  EXPECT_EQ(shopNames().at(1), "역삼분식+") << "a refusal keeps the ticks";

  server_.script("MESSAGE_SEND_REQUEST", Answer::ok(Body::array("[]")));
  // Nothing is typed or ticked again before this click, so the second request also proves that the
  // refusal left the text in place.
  proc_ClickNamed(window(), "btn_shopSend");
  ASSERT_TRUE(TestWait::func_Until(
      [&] { return lastMessage(window().Alert) == func_AlertHtml("메세지전송", "전송되었습니다."); }));
  const auto sent = server_.received("MESSAGE_SEND_REQUEST");
  // The refused send and the accepted one. The two clicks without a shop number and the one with
  // blank text added nothing.
  ASSERT_EQ(sent.size(), 2u);
  // One list with 1001 alone: the ticked row without a number contributes neither a 0 nor an empty
  // entry.
  EXPECT_EQ(sent[1].body().toJson(), R"({"shopNos":[1001],"message":"kim's update 메뉴"})");
  EXPECT_EQ(window().edt_shopMessages->currentText(), "");
  // The row added by hand is still there and shows as an empty text; its tick is gone as well, or
  // it would read "+".
  EXPECT_EQ(shopNames(), (QStringList{"가나김밥", "역삼분식", ""})) << "every tick cleared";
}

TEST_F(MessageWindowTest, GroupAndManagerSendsNameTheCompany) {
  server_.answerAlways("MESSAGE_SEND_REQUEST", Answer::ok(Body::array("[]")));
  window().show();
  window().edt_companyMessages->setEditText(QStringLiteral("전체 공지"));
  proc_ClickNamed(window(), "btn_companySend");
  // The first request must have arrived before the second click, because the checks below rely on
  // the order in which the two were received.
  ASSERT_TRUE(server_.waitReceived("MESSAGE_SEND_REQUEST", 1));
  window().edt_manageMessages->setEditText(QStringLiteral("관리자 공지"));
  proc_ClickNamed(window(), "btn_manageSend");
  ASSERT_TRUE(server_.waitReceived("MESSAGE_SEND_REQUEST", 2));
  const auto sent = server_.received("MESSAGE_SEND_REQUEST");
  // No row is ticked for these sends. The company comes from the login, and the key tells the two
  // apart: staffCompanyNos for the group, managerCompanyNos for the managers.
  EXPECT_EQ(sent[0].body().toJson(), R"({"staffCompanyNos":[300],"message":"전체 공지"})");
  EXPECT_EQ(sent[1].body().toJson(), R"({"managerCompanyNos":[300],"message":"관리자 공지"})");
}

TEST_F(MessageWindowTest, LogSearchCoversTheBusinessDayAtTheClickAndColoursItsRows) {
  // One row per kind of sender: a shop, a rider and a manager, told apart by which of the three
  // number fields is present. The last one is blocked as well.
  server_.answerAlways(
      "MESSAGE_SEARCH_REQUEST",
      Answer::ok(Body::object(R"({"list":[{"fromShopNo":1001,"fromName":"역삼분식","toName":"김배달","message":"a",)"
                              R"("createdDt":"2026-03-10 05:00:00"},)"
                              R"({"fromDeliverNo":21,"fromName":"김배달","message":"b","createdDt":"2026-03-10 05:01:00"},)"
                              R"({"fromManagerNo":13,"message":"c","blockYn":true,"createdDt":"2026-03-10 05:02:00"}]})")));
  // The business day runs from 06:00 to 06:00. One second before six on March 10 the search still
  // covers the day that began on March 9; at six sharp it moves on to the next. The choice in the
  // combo decides whether the name is sent as fromName or toName.
  const struct {
    const char* now;
    int nameKind;  // 0 "보낸사람", 1 "받는사람"
    const char* expected;
  } cases[] = {
      {"2026-03-10 05:59:59", 0,
       R"({"page":0,"size":999,"searchKind":"DS","searchFromDt":"2026-03-09 06:00:00",)"
       R"("searchToDt":"2026-03-10 06:00:00","companyNo":300,"fromName":"김배달","direction":"DESC"})"},
      {"2026-03-10 06:00:00", 1,
       R"({"page":0,"size":999,"searchKind":"DS","searchFromDt":"2026-03-10 06:00:00",)"
       R"("searchToDt":"2026-03-11 06:00:00","companyNo":300,"toName":"김배달","direction":"DESC"})"},
  };
  window().show();
  ASSERT_TRUE(TestWait::func_Idle());  // the loads of the show are in
  for (const auto& c : cases) {
    // Drops the requests of the round before, so that entry 0 below belongs to this click.
    server_.clearReceived();
    // The clock is set after the window is shown and right before the click: a range worked out
    // when the window opened would fail here.
    Clock::freezeAt(at(c.now));
    window().cbb_searchNameKind->setCurrentIndex(c.nameKind);
    // The blanks around the name must not reach the request.
    window().edt_searchName->setText(QStringLiteral(" 김배달 "));
    proc_ClickNamed(window(), "btn_messageSearch");
    ASSERT_TRUE(server_.waitReceived("MESSAGE_SEARCH_REQUEST"));
    EXPECT_EQ(server_.received("MESSAGE_SEARCH_REQUEST")[0].body().toJson(), c.expected) << c.now;
    ASSERT_TRUE(TestWait::func_Idle());  // answered: the button is back
  }
  ColumnGrid* g = window().cg_messageLogs;
  // Four rows are the header and three entries. The text of the last entry is awaited too, as the
  // row count alone would not show that the cells are filled.
  ASSERT_TRUE(TestWait::func_Until([&] { return g->rowCount() == 4 && g->cells(9, 3) == "c"; }));
  // Asks the window's colour handler directly, so no painting is needed; the handler writes its
  // choice into the cell colour passed to it.
  const auto colour = [&](int col, int row) {
    TCellColor c;
    window().proc_LogCellColor(col, row, c);
    return c.background;
  };
  // The name cell takes its colour from the sender: row 1 is the shop, row 2 the rider and row 3
  // the manager.
  EXPECT_EQ(colour(7, 1), func_BgrColor(0xFEF4EB));
  EXPECT_EQ(colour(7, 2), QColor(Qt::yellow));
  EXPECT_EQ(colour(7, 3), QColor(Qt::white));
  // blockYn is shown as "차단" on red in the last column, while the name cell of that same row stays
  // white. Row 1 came without the flag and leaves the cell empty.
  EXPECT_EQ(g->cells(10, 3), "차단");
  EXPECT_EQ(colour(10, 3), QColor(Qt::red));
  EXPECT_EQ(g->cells(10, 1), "");
}

TEST_F(MessageWindowTest, NamesAndMessagesShowAsTheyCameAndTheSendTimeFitsItsColumn) {
  // No column of the lists or the log reads a server text as markup.
  for (ColumnGrid* g : {window().cg_shopList, window().cg_deliverList, window().cg_messageLogs})
    for (int col = 0; col < g->colCount(); ++col)
      EXPECT_TRUE(g->columnPlainText(col)) << g->objectName().toStdString() << " " << col;
  // The send time as the log writes it, whole in the console's font.
  const QFont font(QString::fromLatin1(PrivateFonts::consoleFontFamily), PrivateFonts::consoleFontPointSize);
  // Measured with the font of the console and not that of the test application, since the column
  // has to hold the full date and time in the font users see.
  const int text = QFontMetrics(font).horizontalAdvance(QStringLiteral("2026-12-31 23:59:59"));
  const int col = window().cg_messageLogs->columnByName(QStringLiteral("createdDt"));
  EXPECT_GE(window().cg_messageLogs->colWidth(col), text + 7);
}

TEST_F(MessageWindowTest, PhrasesOfEachKindFillTheirOwnComboWhateverOrderTheyCome) {
  // The delays turn the order of the answers round: CS comes after 300 ms, CF after 200 ms, the
  // others at once. A window that matched answers to combos by their order, or by the last kind
  // asked, would put phrases into the wrong one.
  server_.handle("MESSAGES_INFO_REQUEST", [](const standin::ReceivedPacket& q) {
    const std::string kind = q.body()["kindCode"].asString();
    // The first asked comes last.
    const int wait = kind == "CS" ? 300 : kind == "CF" ? 200 : 0;
    // MM gets an empty list. Every other kind gets one phrase that starts with its own code, which
    // shows later where an answer ended up.
    const std::string list = kind == "MM" ? "[]" : R"([{"no":1,"message":")" + kind + R"( 문구"}])";
    return Answer::ok(Body::object(R"({"messages":)" + list + "}")).withDelay(std::chrono::milliseconds(wait));
  });
  // An old phrase and a half-typed text are put in before the loads, to see what the answers do to
  // them.
  window().edt_manageMessages->addItems({QString(), QStringLiteral("옛 문구")});
  window().edt_deliverMessages->setEditText(QStringLiteral("입력중"));
  window().show();
  ASSERT_TRUE(server_.waitReceived("MESSAGES_INFO_REQUEST", 4));
  // Two entries are the blank one at the top and the one phrase. Each combo is awaited on its own,
  // as the answers come at different times.
  ASSERT_TRUE(TestWait::func_Until([&] { return window().edt_shopMessages->count() == 2; }));
  ASSERT_TRUE(TestWait::func_Until([&] { return window().edt_deliverMessages->count() == 2; }));
  ASSERT_TRUE(TestWait::func_Until([&] { return window().edt_companyMessages->count() == 2; }));
  EXPECT_EQ(window().edt_shopMessages->itemText(1), "CS 문구");
  EXPECT_EQ(window().edt_deliverMessages->itemText(1), "CF 문구");
  EXPECT_EQ(window().edt_companyMessages->itemText(1), "FF 문구");
  EXPECT_EQ(window().edt_deliverMessages->currentText(), "입력중") << "a typed text stays";
  EXPECT_EQ(window().edt_manageMessages->itemText(1), "옛 문구") << "an empty list changes nothing";
  // The four go out in parallel: their arrival order is the workers'.
  QStringList bodies;
  for (const auto& q : server_.received("MESSAGES_INFO_REQUEST")) bodies << QString::fromStdString(q.body().toJson());
  bodies.sort();
  EXPECT_EQ(bodies, (QStringList{R"({"companyNo":300,"kindCode":"CF"})", R"({"companyNo":300,"kindCode":"CS"})",
                                 R"({"companyNo":300,"kindCode":"FF"})", R"({"companyNo":300,"kindCode":"MM"})"}));
  EXPECT_EQ(window_->tag(), 1200);
}

TEST_F(MessageWindowTest, PushedLinesArePlainTextInTheirColourAndOneButtonClearsAllLogs) {
  // The name contains markup on purpose; it must show as characters and not turn the line bold.
  window().proc_AddMessage(TMessageView::Shop, TMessageColour::Blue, QStringLiteral("<b>역삼분식</b>>오관리"), false);
  window().proc_AddMessage(TMessageView::Shop, TMessageColour::Black, QStringLiteral("둘째 줄"), false);
  window().proc_AddMessage(TMessageView::Manage, TMessageColour::Black, QStringLiteral("관리자"), false);
  EXPECT_EQ(window().mm_shopMessage->toPlainText(), "<b>역삼분식</b>>오관리\n둘째 줄");
  // A cursor reports the format of the character before it, so it has to step past the first
  // character to read that one's colour.
  QTextCursor first(window().mm_shopMessage->document()->firstBlock());
  first.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(first.charFormat().foreground().color(), QColor(Qt::blue));
  // A line pushed with false as the last argument is stored without bringing the window up.
  EXPECT_TRUE(window().isHidden());
  window().show();
  proc_ClickNamed(window(), "btn_memoClear");
  EXPECT_EQ(window().mm_shopMessage->toPlainText() + window().mm_manageMessage->toPlainText(), "");
}

// Phrases window ---------------------------------------------------------------

TEST_F(MessageWindowTest, PhraseTabSavesTrimmedRowsNewAndEditedTogetherAndRefetchesTheMessagingCombo) {
  server_.answerAlways("MESSAGES_INFO_REQUEST", Answer::ok(Body::object(R"({"messages":[]})")));
  // The messaging window has to exist before the phrases window: it is the parent, and it is the
  // one expected to fetch its phrases again after the save.
  window();
  auto* phrases = new TCustomMessageF(window_.get());
  ColumnGrid* g = phrases->cg_deliverMessages;
  // Page 1 holds the phrases of kind CF, and the save takes the page that is showing.
  phrases->pgr_messages->setCurrentIndex(1);
  phrases->show();
  ASSERT_TRUE(TestWait::func_Idle());  // the loads of the show are in
  // Forgets the loads made by showing the window, so the counts below concern the save alone.
  server_.clearReceived();

  proc_ClickNamed(*phrases, "btn_save");  // only the empty row
  EXPECT_EQ(lastMessage(phrases->errAlert), func_AlertHtml("상용구저장", "필수 정보가 없습니다."));
  EXPECT_EQ(server_.receivedCount("MESSAGES_EDIT_REQUEST"), 0u);

  g->setRowCount(4);
  // Column 0 is the text and column 1 the phrase number. Row 1 is an edited phrase with number 7,
  // row 2 holds blanks and must be left out, and row 3 is new and has no number, which goes out as
  // 0.
  g->setCells(0, 1, QStringLiteral(" 픽업 부탁드립니다 "));
  g->setCells(1, 1, QStringLiteral("7"));
  g->setCells(0, 2, QStringLiteral("   "));
  g->setCells(0, 3, QStringLiteral("새 문구"));
  server_.script("MESSAGES_EDIT_REQUEST",
                 Answer::ok(Body::object(R"({"messages":[{"no":7,"message":"픽업 부탁드립니다"},{"no":8,"message":"새 문구"}]})")));
  proc_ClickNamed(*phrases, "btn_save");
  ASSERT_TRUE(TestWait::func_Idle());  // the save's answer is in
  ASSERT_EQ(server_.receivedCount("MESSAGES_EDIT_REQUEST"), 1u);
  EXPECT_EQ(server_.received("MESSAGES_EDIT_REQUEST")[0].body().toJson(),
            R"({"companyNo":300,"kindCode":"CF","messages":[{"no":7,"message":"픽업 부탁드립니다"},{"no":0,"message":"새 문구"}]})");
  // The grid is filled anew from the answer: the blank row is gone, and the new phrase has moved
  // up to row 2 with the number 8 the server gave it.
  EXPECT_EQ(g->cells(1, 2), "8");
  ASSERT_TRUE(server_.waitReceived("MESSAGES_INFO_REQUEST", 1));
  // The refetch asks for the saved kind alone. The list was cleared before the save, so this is
  // entry 0.
  EXPECT_EQ(server_.received("MESSAGES_INFO_REQUEST")[0].body().toJson(), R"({"companyNo":300,"kindCode":"CF"})");

  // An unsaved row goes locally, without a request.
  g->addRow();
  g->setCells(0, 3, QStringLiteral("임시"));
  // The remove button acts on the current row, so the row is selected first.
  g->setCurrentCell(0, 3);
  proc_ClickNamed(*phrases, "btn_remove");
  EXPECT_EQ(server_.receivedCount("MESSAGE_REMOVE_REQUEST"), 0u);
  // findRow gives -1 when no row has the text.
  EXPECT_EQ(g->findRow(0, QStringLiteral("임시")), -1);
  // Deleted here, while its parent still exists; TearDown then destroys the messaging window
  // without it.
  delete phrases;
}

TEST_F(MessageWindowTest, APhraseTypedIntoTheGridAndSavedReachesTheServer) {
  server_.answerAlways("MESSAGES_INFO_REQUEST", Answer::ok(Body::object(R"({"messages":[]})")));
  window();
  auto* phrases = new TCustomMessageF(window_.get());
  phrases->show();
  ASSERT_TRUE(TestWait::func_Idle());  // the phrases are in: the grids take typing
  // Without an active window Qt reports no focus widget, and the typing below finds the editor
  // through the focus.
  QApplication::setActiveWindow(phrases);
  phrases->pgr_messages->setCurrentIndex(1);
  ColumnGrid* g = phrases->cg_deliverMessages;
  g->setFocus();
  g->setCurrentCell(0, 1);
  // Types one phrase into the current cell and ends it with Enter. An ASSERT in here leaves just
  // this helper, not the test.
  const auto type = [&](const QString& text) {
    // F2 opens the cell editor, which takes the focus. If the grid itself still has it, no editor
    // was opened.
    QTest::keyClick(g, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, g) << "the phrase cell takes input";
    // Korean text comes as an input method gives it: one key event with its text.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &typed);
    // Noted before Enter is pressed, because that key moves the current row.
    const int next = g->currentRow() + 1;
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(TestWait::func_Until([&] { return g->currentRow() == next; }, 3000)) << "Enter goes on to a new row";
  };
  type(QStringLiteral("곧 도착합니다"));
  EXPECT_EQ(g->cells(0, 1), "곧 도착합니다");
  type(QStringLiteral("잠시만요"));
  // The header, the two phrases and the empty row that the second Enter went on to.
  EXPECT_EQ(g->rowCount(), 4) << "one empty row past the last phrase";
  EXPECT_EQ(server_.receivedCount("MESSAGES_EDIT_REQUEST"), 0u) << "Enter in a phrase does not save";

  // The refusals come first and the success last, since a save gives the rows their numbers. A
  // refusal without a text of its own has to show the general error message.
  const struct {
    Answer answer;
    const char* shown;  // "" when saved
  } answers[] = {{Answer::fail("9999", "상용구를 저장할 수 없습니다."), "상용구를 저장할 수 없습니다."},
                 {Answer::fail("9999", ""), "지정되지 않은 오류입니다."},
                 {Answer::ok(Body::object(R"({"messages":[{"no":41,"message":"곧 도착합니다"},)"
                                          R"({"no":42,"message":"잠시만요"}]})")),
                  ""}};
  for (const auto& a : answers) {
    server_.clearReceived();
    // Emptied so that the last message belongs to this round and cannot be the one from the round
    // before.
    phrases->errAlert->clearMessages();
    server_.script("MESSAGES_EDIT_REQUEST", a.answer);
    QTest::mouseClick(phrases->btn_save, Qt::LeftButton);
    ASSERT_TRUE(TestWait::func_Idle());
    ASSERT_EQ(server_.receivedCount("MESSAGES_EDIT_REQUEST"), 1u);
    // The same body in all three rounds: the rows keep number 0 after a refusal, so another try
    // sends them as new phrases again.
    EXPECT_EQ(server_.received("MESSAGES_EDIT_REQUEST")[0].body().toJson(),
              R"({"companyNo":300,"kindCode":"CF","messages":[{"no":0,"message":"곧 도착합니다"},)"
              R"({"no":0,"message":"잠시만요"}]})");
    if (*a.shown) {
      EXPECT_EQ(lastMessage(phrases->errAlert), func_AlertHtml("상용구저장", QString::fromUtf8(a.shown)));
      EXPECT_EQ(g->cells(0, 2), "잠시만요") << "the typed rows stay";
    }
  }
  // The answer's numbers are written into the grid, so a later save would change these phrases and
  // not add them once more.
  EXPECT_EQ(g->cells(1, 2), "42");
  delete phrases;
}

// Order dialog -------------------------------------------------------------------

TEST_F(MessageWindowTest, OrderDialogSendsToItsKindsReceiverAndRefusesBlanks) {
  // One phrase for whichever kind is asked; with the blank entry it makes the two that the loop
  // waits for.
  server_.answerAlways("MESSAGES_INFO_REQUEST",
                       Answer::ok(Body::object(R"({"messages":[{"no":1,"message":"문구"}]})")));
  server_.answerAlways("MESSAGE_SEND_REQUEST", Answer::ok(Body::array("[]")));
  // The tag selects the kind: 1241 writes to the shop with phrases of kind CS, 1261 to the rider
  // with CF.
  const struct {
    int tag;
    const char* kind;
    const char* body;
  } cases[] = {{1241, "CS", R"({"shopNos":[1001],"message":"확인"})"},
               {1261, "CF", R"({"deliverNos":[21],"message":"확인"})"}};
  for (const auto& c : cases) {
    server_.clearReceived();
    TMessageRequestF dialog;
    // The tag must be set before the dialog is shown, because showing it already asks for the
    // phrases of that kind.
    dialog.setTag(c.tag);
    // Both numbers are filled in each round, so the body proves that the kind picks the receiver
    // and not whichever field happens to have a value.
    dialog.edt_shopNo->setText(QStringLiteral("1001"));
    dialog.edt_staffNo->setText(QStringLiteral("21"));
    dialog.show();
    ASSERT_TRUE(server_.waitReceived("MESSAGES_INFO_REQUEST"));
    EXPECT_EQ(server_.received("MESSAGES_INFO_REQUEST")[0].body()["kindCode"].asString(), c.kind);
    ASSERT_TRUE(TestWait::func_Until([&] { return dialog.edt_messages->count() == 2; }));
    // With both receivers present, the blank text alone must bring the refusal, and the dialog
    // stays open for the next try.
    dialog.edt_messages->setEditText(QStringLiteral("  "));
    proc_ClickNamed(dialog, "btn_messageSend");
    EXPECT_EQ(lastMessage(dialog.errAlert),
              func_AlertHtml("메세지전송", "메세지를 보낼 수 없습니다.(매장, 회원 또는 내용 없음)"));
    dialog.edt_messages->setEditText(QStringLiteral("확인"));
    proc_ClickNamed(dialog, "btn_messageSend");
    // The dialog closes by itself once the server has accepted the message, with Accepted as its
    // result.
    ASSERT_TRUE(TestWait::func_Until([&] { return dialog.isHidden(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(server_.received("MESSAGE_SEND_REQUEST").at(0).body().toJson(), c.body);
  }
  TMessageRequestF other;
  // A tag that stands for neither kind: the dialog closes itself after being shown.
  other.setTag(7010);
  other.show();
  ASSERT_TRUE(TestWait::func_Until([&] { return other.isHidden(); }));
}

TEST_F(MessageWindowTest, BoardDoorsRefuseWithoutAShopOrAnAssignedRider) {
  QWidget board;
  auto* alert = new AlertWindow(&board);
  // The order has a shop but no rider: an empty name and number 0.
  proc_OpenRiderMessageRequest(&board, alert, {QStringLiteral("역삼분식"), 1001, QString(), 0, QStringLiteral("DA")});
  EXPECT_EQ(lastMessage(alert), func_AlertHtml("기사 메세지", "전송 불가"));
  // The next refusal has the same text, so without this the old message would satisfy the check
  // even if nothing new were reported.
  alert->clearMessages();
  // Here a rider is given, but the code is DD and no longer DA, and that is refused too.
  proc_OpenRiderMessageRequest(&board, alert, {QStringLiteral("역삼분식"), 1001, QStringLiteral("김배달"), 21,
                                                QStringLiteral("DD")});
  EXPECT_EQ(lastMessage(alert), func_AlertHtml("기사 메세지", "전송 불가"));
  // The other way round: the rider is there and the shop is missing. The message differs from the
  // one above, so no clearing is needed before it.
  proc_OpenShopMessageRequest(&board, alert, {QString(), 0, QStringLiteral("김배달"), 21, QStringLiteral("DA")});
  EXPECT_EQ(lastMessage(alert), func_AlertHtml("매장 메세지", "주문을 선택하세요."));
}

}  // namespace

namespace {

// Pictures of the three pages and the two dialogs under Xvfb (set
// TARSEL_SCREENSHOTS to a folder), drawn by scripts/screenshots.sh.
TEST_F(MessageWindowTest, DISABLED_ShotOfEachPage) {
  // GoogleTest leaves out a test whose name starts with DISABLED_ unless told to run those as
  // well; the folder is a second condition, without which nothing could be saved.
  const QString folder = qEnvironmentVariable("TARSEL_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "TARSEL_SCREENSHOTS not set";
  server_.answerAlways("MESSAGES_INFO_REQUEST", Answer::ok(Body::object(R"({"messages":[{"no":1,"message":"픽업 부탁드립니다"}]})")));
  window().show();
  window().FormActivate();
  tick("역삼분식");
  window().proc_AddMessage(TMessageView::Shop, TMessageColour::Blue, QStringLiteral("역삼분식>오관리[11:02] 배달 언제 오나요?"), false);
  // The phrases arrive after the window is shown; waiting for them keeps the pictures the same
  // from run to run.
  ASSERT_TRUE(TestWait::func_Until([&] { return window().edt_shopMessages->count() == 2; }));
  for (int page = 0; page < 3; ++page) {
    window().pgr_message->setCurrentIndex(page);
    // Lets the page just chosen lay itself out before it is grabbed.
    QCoreApplication::processEvents();
    window().grab().save(folder + QStringLiteral("/message_page%1.png").arg(page));
  }
  auto* phrases = new TCustomMessageF(window_.get());
  phrases->show();
  ASSERT_TRUE(TestWait::func_Idle());  // its four loads answered
  phrases->grab().save(folder + QStringLiteral("/custom_message.png"));
  delete phrases;
  TMessageRequestF dialog;
  dialog.setTag(1241);
  dialog.edt_shopName->setText(QStringLiteral("역삼분식"));
  dialog.edt_staffName->setText(QStringLiteral("김배달"));
  dialog.show();
  ASSERT_TRUE(TestWait::func_Until([&] { return dialog.edt_messages->count() == 2; }));
  dialog.grab().save(folder + QStringLiteral("/message_request.png"));
}

// The day's log of the demo agency: the blocked shop message is red in its
// last column. With TARSEL_SCREENSHOTS set, a picture of the log page.
class MessageWindowDemoTest : public MessageWindowTest {
 protected:
  // The base sets up a plain login first; the demo agency then installs its answers on the server
  // that now exists and logs in through them, so its data must be installed before the login.
  void SetUp() override {
    MessageWindowTest::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
  }
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

TEST_F(MessageWindowDemoTest, TheDayLogShowsTheBlockedShopMessageInRed) {
  window().show();
  ASSERT_TRUE(TestWait::func_Idle());  // the loads of the show are in
  window().cbb_searchKind->setCurrentIndex(0);  // "DS:매장-배달원"
  proc_ClickNamed(window(), "btn_messageSearch");
  ColumnGrid* g = window().cg_messageLogs;
  // The header and two entries; the message text of the second is awaited as well, so that the
  // rows are filled and not merely there.
  ASSERT_TRUE(TestWait::func_Until([&] { return g->rowCount() == 3 && !g->cells(9, 2).isEmpty(); }));
  const int blocked = g->findRow(10, QStringLiteral("차단"));
  // Row 0 is the header and -1 means not found, so a valid entry lies above 0.
  ASSERT_GT(blocked, 0);
  EXPECT_EQ(g->cells(7, blocked), "테헤란치킨");
  TCellColor last, name;
  window().proc_LogCellColor(10, blocked, last);
  window().proc_LogCellColor(7, blocked, name);
  // The red marks the blocked cell alone; the name beside it keeps the colour of a shop as sender.
  EXPECT_EQ(last.background, QColor(Qt::red));
  EXPECT_EQ(name.background, func_BgrColor(0xFEF4EB));
  const QString folder = qEnvironmentVariable("TARSEL_SCREENSHOTS");
  // The checks are done by here; what follows just makes the picture and is left out without a
  // folder.
  if (folder.isEmpty()) return;
  window().pgr_message->setCurrentIndex(2);
  window().resize(1200, 500);
  window().show();
  TestShot::proc_Save(window(), folder + QStringLiteral("/message_demo_log.png"));
}

}  // namespace
