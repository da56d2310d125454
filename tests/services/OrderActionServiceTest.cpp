// The order routines the board's commands call: the confirmation of a
// cancellation handing its answer back, and the pickup time shift's packet.
#include <gtest/gtest.h>

#include <QDateTime>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "net/Session.h"
#include "services/OrderService.h"

using namespace OrderService;

namespace {

// Runs at a frozen noon with a user of company 300, kind "A". Tests put orders in the cache, call
// a routine and compare the packets with the answer handed back.
class OrderActionServiceTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    Clock::freezeAt(QDateTime::fromString(QStringLiteral("2026-03-10 12:00:00"), "yyyy-MM-dd HH:mm:ss"));
    loginAs(300, "A");
  }
  void TearDown() override {
    // The frozen clock outlives the fixture object, so without this later tests in the same
    // process would keep running at noon.
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }
  static void loginAs(qint32 companyNo, const char* kind) {
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = companyNo;
    staff.company.kindCode = QString::fromLatin1(kind);
    loginStaff.replace(staff);
  }
  static void cached(qint32 no, qint32 companyNo, const char* status, const char* requestDt) {
    TOrderSummaryDto o;
    o.no = no;
    o.companyNo = companyNo;
    o.processStatusCode = QString::fromLatin1(status);
    o.completeStatusCode = QStringLiteral("P");
    o.requestDt = QString::fromLatin1(requestDt);
    // A failed assertion here leaves this helper alone. The test is marked failed but its body
    // goes on.
    ASSERT_TRUE(proc_SaveDbOrderSearch({o}));
  }
};

}  // namespace

TEST_F(OrderActionServiceTest, CancellationConfirmationHandsBackTheAnswer) {
  cached(1, 300, "SR", "2026-03-10 11:50:00");
  cached(2, 300, "CR", "2026-03-10 11:50:00");
  // One scripted answer for each of the two confirmations below.
  for (int i = 0; i < 2; ++i) server_.script("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  for (qint32 no : {1, 2}) {
    THeader header;
    proc_GetRestOrderCancel(no, header);
    EXPECT_EQ(header.resultCode, "0000");
  }
  // The confirming status keeps the first letter of the cached one: "SR" is answered with "SE" and
  // "CR" with "CE".
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST", 0), R"({"no":1,"processStatusCode":"SE"})");
  EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST", 1), R"({"no":2,"processStatusCode":"CE"})");

  // Not cached: nothing goes, the answer stays empty.
  THeader none;
  proc_GetRestOrderCancel(9, none);
  EXPECT_TRUE(none.resultCode.isEmpty());
  // Still the two packets from the loop, so order 9 sent nothing.
  EXPECT_EQ(server_.received("ORDER_CHANGE_REQUEST").size(), 2u);

  server_.script("ORDER_CHANGE_REQUEST", standin::Answer::fail("1101", "완료할 수 없는 주문입니다."));
  THeader refused;
  // Order 1 goes out again although it was confirmed above. The accepted answer did not take it
  // out of the cached cancellations, and the server's refusal text comes back unchanged.
  proc_GetRestOrderCancel(1, refused);
  EXPECT_EQ(refused.resultMessage, "완료할 수 없는 주문입니다.");
}

TEST_F(OrderActionServiceTest, PickupShiftPacketOneElementPerOrder) {
  // The cases cover a negative shift, several orders sharing one shift, and an empty list, which
  // still sends a packet with an empty array.
  const struct {
    TArgOfInteger nos;
    qint32 seconds;
    const char* body;
  } cases[] = {
      {{1}, -900, R"({"orders":[{"no":1,"delaySeconds":-900}]})"},
      {{11, 12, 13}, 600,
       R"({"orders":[{"no":11,"delaySeconds":600},{"no":12,"delaySeconds":600},{"no":13,"delaySeconds":600}]})"},
      {{}, 300, R"({"orders":[]})"},
  };
  std::size_t index = 0;
  for (const auto& c : cases) {
    server_.script("ORDER_DELAY_EDIT_REQUEST", standin::Answer::ok());
    THeader header;
    EXPECT_TRUE(proc_SaveRestOrderDelayEdit(c.nos, c.seconds, header));
    EXPECT_EQ(header.resultCode, "0000");
    // The index advances once per case, so this holds just as long as a call sends exactly one
    // packet.
    EXPECT_EQ(sentBody("ORDER_DELAY_EDIT_REQUEST", index++), c.body);
  }
  // No reply at all.
  server_.script("ORDER_DELAY_EDIT_REQUEST", standin::Answer::dropConnection());
  // A fresh header, so the empty code below cannot be mistaken for a leftover "0000".
  THeader header;
  EXPECT_FALSE(proc_SaveRestOrderDelayEdit({1}, 300, header));
  EXPECT_TRUE(header.resultCode.isEmpty());
}
