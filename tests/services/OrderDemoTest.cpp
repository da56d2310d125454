// The demo agency's orders read through the order readers, as the demo
// console reads them: display tags, options texts, card logs, shop store
// codes and an app "B" order completed three hours ago.
#include <gtest/gtest.h>

#include <QDateTime>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "tools/standin/FieldCipherHook.h"

using namespace ServiceFrame;
using namespace OrderService;

namespace {

// Logged in as the manager of company 300, whose orders the answers carry.
class OrderDemoTest : public ServiceTest::DemoFixture {
 protected:
  // The base set-up runs first because it prepares the server_ this method then adjusts. The
  // login, the server and its demo orders are all in place before the clock and the cipher are
  // set.
  void SetUp() override {
    DemoFixture::SetUp();
    // The freeze pins "now" three hours after order 500006's completion at 12:00:00. With the real
    // clock, the age of that order would depend on the day the test runs.
    Clock::freezeAt(QDateTime(QDate(2026, 3, 14), QTime(15, 0, 0)));
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
  }
  // The frozen time is global state, so it is released here; otherwise it would carry over into
  // tests that run later in the same process.
  void TearDown() override {
    Clock::useSystemClock();
    DemoFixture::TearDown();
  }
};

TEST_F(OrderDemoTest, SearchAnswerShowsTagsOptionsCardLogsAndThePrivacyRule) {
  TOrderSearchListDto list;
  THeader header;
  ASSERT_TRUE(proc_PostList({"OrderDemoTest", "search"}, QStringLiteral("ORDER_SEARCH_REQUEST"),
                            [](TBody& body) { body.integer("page", 0, TSend::Always).integer("size", 999, TSend::Always); },
                            header, list, proc_GetOrderSummary));
  ASSERT_EQ(header.resultCode, "0000");
  ASSERT_GE(list.total, 5);
  // Indexing by order number makes the checks independent of the order of the answer. operator[]
  // inserts a default order for a missing number, so a lost order fails the comparisons instead of
  // crashing them.
  QMap<qint32, TOrderSummaryDto> byNo;
  for (const TOrderSummaryDto& o : list.list) byNo.insert(o.no, o);

  const QString card = QStringLiteral(R"(<font bgcolor="#ae9ef2" size="11">카</font>.)");
  const QString prepaid = QStringLiteral(R"(<font bgcolor="#4887dc" size="11">선</font>.)");
  const QString coupon = QStringLiteral(R"(<font bgcolor="#ea5135" size="11">쿠</font>.)");
  EXPECT_EQ(byNo[500001].viewRequestPaymentCodes, card + coupon);
  EXPECT_EQ(byNo[500002].viewKindCode, R"(<font bgcolor="#3bafda" size="11">심</font>.)");
  EXPECT_EQ(byNo[500003].viewKindCode, R"(<font bgcolor="#37bc9b" size="11">퀵</font>.)");
  EXPECT_EQ(byNo[500001].pickupTelNo, "0255551001");  // deciphered

  ASSERT_EQ(byNo[500001].items.size(), 2);
  // The summary reader leaves the options as text in strOptions. They become a list only when that
  // text is handed to proc_GetOrderItemOptions, as here.
  TOrderItemOptions options;
  proc_GetOrderItemOptions(byNo[500001].items[0].strOptions, options);
  ASSERT_EQ(options.size(), 2);
  EXPECT_EQ(options[1].name, "어묵 추가");
  EXPECT_EQ(byNo[500001].shopInfo.vanKStoreCode, "DEMO-TID-1001");

  // Completed three hours ago in app "B": no delivery address or phones; the
  // empty pickup name shows the shop's.
  const TOrderSummaryDto& b = byNo[500006];
  EXPECT_EQ(b.appCode, "B");
  EXPECT_EQ(b.deliveryCompleteDt, "2026-03-14 12:00:00");
  EXPECT_EQ(b.viewDeliveryAddress, "");
  EXPECT_EQ(b.deliveryAddressStreet, "");
  EXPECT_EQ(b.deliveryTelNo, "");
  EXPECT_EQ(b.deliveryAnsimNo, "");
  EXPECT_EQ(b.viewPickupName, QStringLiteral(R"(<p align="top">)") + card + prepaid + "테헤란치킨</p>");
  EXPECT_EQ(b.viewPickupAddress, "역삼동 736(서울특별시 강남구 테헤란로 201) ");
  EXPECT_EQ(b.completePaymentCodes, (TArgOfString{"C", "A"}));
  ASSERT_EQ(b.cardLogs.size(), 2);
  EXPECT_EQ(b.cardLogs[0].viewVanCode, "스마트로");
  EXPECT_EQ(b.cardLogs[1].viewVanCode, "KSNET");
  EXPECT_EQ(b.shopInfo.vanNStoreCode, "DEMO-TID-1002-N");

  // Street without building.
  EXPECT_EQ(byNo[500002].viewPickupAddress, "역삼동 824-1 ");
  // Readers report a failure in the log and keep what they had read, so an empty log rules out a
  // partial read that the checks above happened to miss.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(OrderDemoTest, InfoAnswerReadsTheDetail) {
  TOrderDetailDto detail;
  THeader header;
  // The body reader is passed as a lambda, because proc_GetOrderDetailDto fills the captured
  // detail while proc_Post fills the header.
  ASSERT_TRUE(proc_Post({"OrderDemoTest", "info"}, QStringLiteral("ORDER_INFO_REQUEST"),
                        [](TBody& body) { body.integer("no", 500004, TSend::Always); }, header,
                        [&](const ApiUtils::JsonObject& body) { proc_GetOrderDetailDto(body, detail); }));
  ASSERT_EQ(header.resultCode, "0000");
  EXPECT_EQ(detail.no, 500004);
  EXPECT_EQ(detail.deliveryTelNo, "05011115555");
  EXPECT_EQ(detail.completePaymentCodes, (TArgOfString{"C"}));
  ASSERT_EQ(detail.cardLogs.size(), 1);
  EXPECT_EQ(detail.cardLogs[0].viewVanCode, "KICC");
  ASSERT_EQ(detail.items.size(), 1);
  EXPECT_EQ(detail.items[0].strOptions, R"([{"no":41,"name":"계란 추가","ea":2,"price":500}])");
}

}  // namespace
