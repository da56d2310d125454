// The card payment registration against the stand-in: bodies, local
// refusals and the reading of the stored card log.
#include <gtest/gtest.h>

#include <functional>

#include "ServiceTestSupport.h"
#include "services/CardService.h"

using namespace CardService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

using CardServiceTest = StandInFixture;

// A complete payment that passes the local check, so each test changes just what it is about.
// Acquirer, cancel time and payment number are left unset. The form keeps the manual flag as the
// text "Y", which goes out as the boolean true.
TCardPaymentRequest cardOf(double price) {
  TCardPaymentRequest request;
  TCardPaymentRequestForm& f = request.body;
  f.no = 500001;
  f.vanCode = QStringLiteral("K");
  f.vanStoreCode = QStringLiteral("K1001");
  f.vanActorType = QStringLiteral("S");
  f.tranNo = QStringLiteral("T7781");
  f.approvalNo = QStringLiteral("30012345");
  f.approvalDt = QStringLiteral("2026-03-09 12:40:00");
  f.approvalPrice = price;
  f.manualYn = QStringLiteral("Y");
  return request;
}

// The log has its own number, 7002, next to the order number 500001, so mixing up the two would
// show. It also carries payMethod and createdDt, which the service is expected not to read.
const char* const cardLog =
    R"({"no":7002,"vanCode":"K","vanStoreCode":"K1001","vanActorType":"S","payMethod":"NORMAL","tranDate":"20260309",)"
    R"("tranNo":"T7781","approvalNo":"30012345","approvalDt":"2026-03-09 12:40:00","approvalCompany":"데모카드",)"
    R"("approvalPrice":18000.5,"cancelDt":"","manualYn":true,"createdDt":"2026-03-09 12:41:00","orderNo":500001})";

// All cases get the same accepted answer, because what varies is the body sent. The comparison is
// on the whole text, including key order.
TEST_F(CardServiceTest, RegistrationBodies) {
  server_.answerAlways("CARD_PAYMENT_REQUEST", Answer::ok(Body::object(cardLog)));
  struct Case {
    const char* what;
    std::function<void(TCardPaymentRequest&)> fill;
    const char* sent;
  };
  const Case cases[] = {
      {"a new payment of 100 won, an empty acquirer sent as \"\"", [](TCardPaymentRequest&) {},
       R"({"no":500001,"vanCode":"K","vanStoreCode":"K1001","vanActorType":"S","tranNo":"T7781",)"
       R"("approvalNo":"30012345","approvalDt":"2026-03-09 12:40:00","approvalCompany":"","approvalPrice":100,)"
       R"("manualYn":true})"},
      {"a change with its cancel time; the payment number never goes out",
       [](TCardPaymentRequest& r) {
         // A payment number is accepted here because a cancel time comes with it; the same number
         // without one is refused in the next test. This is also the only case with a cancelDt
         // key, whereas an empty acquirer is still sent as "".
         r.body.paymentNo = 7002;
         r.body.cancelDt = QStringLiteral("2026-03-09 13:00:00");
         r.body.approvalCompany = QStringLiteral("데모카드");
         r.body.approvalPrice = 18000.5;
       },
       R"({"no":500001,"vanCode":"K","vanStoreCode":"K1001","vanActorType":"S","tranNo":"T7781",)"
       R"("approvalNo":"30012345","approvalDt":"2026-03-09 12:40:00","approvalCompany":"데모카드",)"
       R"("approvalPrice":18000.5,"cancelDt":"2026-03-09 13:00:00","manualYn":true})"},
      {"a 64-bit order number, not handled by hand",
       [](TCardPaymentRequest& r) {
         // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold.
         // Passed through a double it would arrive ending in 992, so the order number has to stay
         // an integer all the way.
         r.body.no = 9007199254740993LL;
         r.body.manualYn = QStringLiteral("N");
       },
       R"({"no":9007199254740993,"vanCode":"K","vanStoreCode":"K1001","vanActorType":"S","tranNo":"T7781",)"
       R"("approvalNo":"30012345","approvalDt":"2026-03-09 12:40:00","approvalCompany":"","approvalPrice":100,)"
       R"("manualYn":false})"},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    TCardPaymentRequest request = cardOf(100);
    c.fill(request);
    TCardPaymentResponse response;
    proc_SaveRestCardPaymentRequest(request, response);
    EXPECT_EQ(sentBody("CARD_PAYMENT_REQUEST"), c.sent) << c.what;
    EXPECT_EQ(response.header.resultCode, "0000") << c.what;
  }
  // The list was cleared before each case, so entry 0 is the body of the last one. The shape
  // checks the JSON types, for example that the manual flag is a boolean and not the form's text.
  EXPECT_EQ(server_.received("CARD_PAYMENT_REQUEST").at(0).body().shape(),
            "{no:number,vanCode:string,vanStoreCode:string,vanActorType:string,tranNo:string,approvalNo:string,"
            "approvalDt:string,approvalCompany:string,approvalPrice:number,manualYn:boolean}");
}

TEST_F(CardServiceTest, IncompletePaymentsAreRefusedLocally) {
  // Each entry spoils one thing in an otherwise valid payment. The price of 99 marks the lower
  // limit, since 100 is accepted in the test above.
  const std::function<void(TCardPaymentRequestForm&)> faults[] = {
      [](TCardPaymentRequestForm& f) { f.approvalPrice = 99; },
      [](TCardPaymentRequestForm& f) { f.approvalPrice = 0; },
      [](TCardPaymentRequestForm& f) { f.paymentNo = 7002; },
      [](TCardPaymentRequestForm& f) { f.vanCode.clear(); },
      [](TCardPaymentRequestForm& f) { f.vanStoreCode.clear(); },
      [](TCardPaymentRequestForm& f) { f.vanActorType.clear(); },
      [](TCardPaymentRequestForm& f) { f.tranNo.clear(); },
      [](TCardPaymentRequestForm& f) { f.approvalNo.clear(); },
      [](TCardPaymentRequestForm& f) { f.approvalDt.clear(); },
  };
  int index = 0;
  for (const auto& fault : faults) {
    TCardPaymentRequest request = cardOf(100);
    fault(request.body);
    TCardPaymentResponse response;
    // A marker in the body: the local refusal fills in the header and must leave the record as the
    // caller had it.
    response.body.no = 1;
    proc_SaveRestCardPaymentRequest(request, response);
    EXPECT_EQ(response.header.serviceCode, "ERROR_RESPONSE") << index;
    EXPECT_EQ(response.header.resultCode, "9999") << index;
    EXPECT_EQ(response.header.resultMessage, "필수정보가 없습니다.") << index;
    EXPECT_EQ(response.body.no, 1) << index;
    ++index;
  }
  // The checks come before the sending, so the server has seen none of these payments.
  EXPECT_TRUE(server_.receivedAll().empty());
}

// The scripted answer fills every key with a value that can be told apart, so a field read from
// the wrong key would show. The price has a fraction to prove that it is not cut to a whole
// number.
TEST_F(CardServiceTest, AnswerIsReadIntoTheCardLogByItsOwnKeys) {
  server_.script("CARD_PAYMENT_REQUEST", Answer::ok(Body::object(cardLog)));
  TCardPaymentResponse response;
  proc_SaveRestCardPaymentRequest(cardOf(18000.5), response);
  ASSERT_EQ(response.header.resultCode, "0000");
  const TCardLogDto& log = response.body;
  EXPECT_EQ(log.no, 7002);
  EXPECT_EQ(log.vanCode, "K");
  EXPECT_EQ(log.vanStoreCode, "K1001");
  EXPECT_EQ(log.vanActorType, "S");
  EXPECT_EQ(log.tranDate, "20260309");
  EXPECT_EQ(log.tranNo, "T7781");
  EXPECT_EQ(log.approvalNo, "30012345");
  EXPECT_EQ(log.approvalDt, "2026-03-09 12:40:00");
  EXPECT_EQ(log.approvalCompany, "데모카드");
  EXPECT_DOUBLE_EQ(log.approvalPrice, 18000.5);
  EXPECT_EQ(log.cancelDt, "");
  EXPECT_TRUE(log.manualYn);
  EXPECT_EQ(log.orderNo, 500001);
  // Keys of the order's card logs that this answer does not carry for the dialog.
  EXPECT_EQ(log.payMethod, "");
  EXPECT_EQ(log.createdDt, "");
  EXPECT_EQ(log.viewVanCode, "");
}

TEST_F(CardServiceTest, RefusalOrMissingBodyLeavesTheCardLog) {
  // Two answers queued under one code are used in order: the first call is refused, the second is
  // accepted but has no body.
  server_.script("CARD_PAYMENT_REQUEST", Answer::fail("2001", "이미 등록된 승인번호입니다.", Body::object(cardLog)));
  server_.script("CARD_PAYMENT_REQUEST", Answer::ok(Body::absent()));
  TCardPaymentResponse refused;
  refused.body.tranNo = QStringLiteral("earlier");
  proc_SaveRestCardPaymentRequest(cardOf(18000), refused);
  EXPECT_EQ(refused.header.resultCode, "2001");
  EXPECT_EQ(refused.header.resultMessage, "이미 등록된 승인번호입니다.");
  EXPECT_EQ(refused.body.tranNo, "earlier");
  // The refusal came with a full card log, number 7002 included. A number still at 0 shows that
  // the body of a refused answer is not read.
  EXPECT_EQ(refused.body.no, 0);

  // Without this rule the caller would see "0000" next to a record that was never filled, so the
  // service replaces the code with "9999" and leaves the earlier record alone.
  TCardPaymentResponse bodiless;
  bodiless.body.tranNo = QStringLiteral("earlier");
  proc_SaveRestCardPaymentRequest(cardOf(18000), bodiless);
  // An accepted answer without its record is a failed one.
  EXPECT_EQ(bodiless.header.resultCode, "9999");
  EXPECT_EQ(bodiless.header.resultMessage, "지정되지 않은 오류입니다.");
  EXPECT_EQ(bodiless.body.tranNo, "earlier");
  // Both calls together leave one line in the error log.
  EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("\n")), 1) << ServiceTest::errorLog().toStdString();
}

}  // namespace
