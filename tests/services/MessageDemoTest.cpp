// The demo agency's messaging, card payments and data sends through the
// console's services, as the demo console uses them.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "localdb/DataUtils.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "services/CardService.h"
#include "services/DataSendService.h"
#include "services/MessageService.h"
#include "tools/standin/DemoAgency.h"

namespace {

// The demo agency, logged in as the manager of company 300, and a cache.
class MessageDemoTest : public ServiceTest::StandInCacheFixture {
 protected:
  // The base fixture goes first because the demo is installed on its server, and the login follows
  // once the demo can answer. A failed login is fatal here, so the test body is then not run.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
  }

  // Counts the stored phrases of type "D" and the given kind. A phrase is keyed by type, kind and
  // number in key_01 to key_03, so each row is one phrase.
  static int localRows(const QString& kind) {
    using namespace CacheWriter;
    return static_cast<int>(
        rows(func_Select(settingTable, {"key_03"}, TWhere().equals("key_01", QStringLiteral("D")).equals("key_02", kind)))
            .size());
  }

  // GoogleTest builds a new fixture for each test, so phrases or messages added to the demo in one
  // test are gone in the next.
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

TEST_F(MessageDemoTest, PhrasesAreShownSavedLocallyAndRemoved) {
  TMessagesInfoRequest ask;
  // The order is company, staff and shop number, then the kind and last the type.
  ask.body = {300, 0, 0, QStringLiteral("CF"), QStringLiteral("D")};
  TMessagesInfoResponse info;
  MessageService::proc_GetRestMessagesInfo(ask, info);
  ASSERT_EQ(info.header.resultCode, "0000");
  ASSERT_EQ(info.body.messages.size(), 3);
  EXPECT_EQ(info.body.kindCode, "CF");

  TMessagesEditRequest edit;
  // The loaded body is sent back with one phrase more, since a save replaces the whole kind:
  // leaving out the three loaded phrases would drop their local rows.
  edit.body = info.body;
  edit.body.messages.append(TCustomMessage{0, 0, 0, QStringLiteral("D"), 0, QStringLiteral("CF"), QStringLiteral("새 문구")});
  TMessagesEditResponse saved;
  MessageService::proc_SaveRestMessagesEdit(edit, saved);
  ASSERT_EQ(saved.header.resultCode, "0000");
  ASSERT_EQ(saved.body.messages.size(), 4);
  EXPECT_EQ(localRows(QStringLiteral("CF")), 4);

  TMessageRemoveRequest remove;
  // The reply's last phrase is the new one, now with the number the removal needs. The type is set
  // by hand because it is part of the local row's key.
  remove.body = saved.body.messages.last();
  remove.body.typeCode = QStringLiteral("D");
  TMessageRemoveResponse removed;
  MessageService::proc_SaveRestMessageRemove(remove, removed);
  ASSERT_EQ(removed.header.resultCode, "0000");
  EXPECT_EQ(removed.body.message, "새 문구");
  EXPECT_EQ(localRows(QStringLiteral("CF")), 3);
}

TEST_F(MessageDemoTest, SendAnswersTheLoggedMessagesAndTheSearchFindsThem) {
  TMessageSendRequest send;
  // Only the receiver's number is given; both names in the answer come from the demo's data, the
  // sender's from the login.
  send.body.deliverNos = {21};
  send.body.message = QStringLiteral("콜 확인 부탁드립니다.");
  TMessageSendResponse sent;
  MessageService::proc_SaveRestMessageSend(send, sent);
  ASSERT_EQ(sent.header.resultCode, "0000");
  ASSERT_EQ(sent.body.size(), 1);
  EXPECT_EQ(sent.body[0].fromName, "오관리(지점)");
  EXPECT_EQ(sent.body[0].toName, "김배달");
  EXPECT_EQ(sent.body[0].toDeliverNo, 21);

  // The dates stay empty, so the service fills in the current day. With "DESC" the newest message
  // comes first, which is why the sent one is expected at index 0.
  TMessagesSearchDto search;
  search.size = 999;
  search.searchKind = QStringLiteral("DC");
  search.companyNo = 300;
  search.direction = QStringLiteral("DESC");
  TMessageLogPacketDto found;
  MessageService::proc_GetRestMessageLogSearch(search, found);
  ASSERT_EQ(found.header.resultCode, "0000");
  ASSERT_FALSE(found.body.list.isEmpty());
  // Compares the number as well as the text, so an older message with the same words would not
  // pass.
  EXPECT_EQ(found.body.list[0].no, sent.body[0].no);
  EXPECT_EQ(found.body.list[0].message, "콜 확인 부탁드립니다.");
}

TEST_F(MessageDemoTest, CardPaymentAndDispatchConfirmationAreAnswered) {
  TCardPaymentRequest card;
  // The order number goes out as no and comes back as orderNo.
  card.body.no = 500002;
  card.body.vanCode = QStringLiteral("K");
  card.body.vanStoreCode = QStringLiteral("DEMO-TID-1001");
  card.body.vanActorType = QStringLiteral("S");
  card.body.tranNo = QStringLiteral("T100");
  card.body.approvalNo = QStringLiteral("A100");
  card.body.approvalDt = QStringLiteral("2026-03-14 12:00:00");
  card.body.approvalPrice = 15000;
  // Sent as the text "Y" and read back as a bool.
  card.body.manualYn = QStringLiteral("Y");
  TCardPaymentResponse paid;
  CardService::proc_SaveRestCardPaymentRequest(card, paid);
  ASSERT_EQ(paid.header.resultCode, "0000");
  EXPECT_EQ(paid.body.orderNo, 500002);
  EXPECT_EQ(paid.body.approvalNo, "A100");
  EXPECT_DOUBLE_EQ(paid.body.approvalPrice, 15000);
  EXPECT_TRUE(paid.body.manualYn);

  TDataSendRequest confirm;
  confirm.body.staffNos = {21};
  confirm.body.kind = QStringLiteral("COMPANY_DISPATCH_DELIVER");
  // The data are pairs of text, so the order number is passed as a string here and not as a
  // number.
  confirm.body.data = {{QStringLiteral("orderNo"), QStringLiteral("500002")}};
  TDataSendResponse answer;
  DataSendService::proc_SaveRestDataSend(confirm, answer);
  EXPECT_EQ(answer.header.resultCode, "0000");
}

}  // namespace
