// The cost requests against the stand-in: bodies as they arrive, the
// required set refused with no traffic, and the two label sets of the
// readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/CostService.h"

using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// Checks CostService in both directions: the JSON it sends for each request and the DTOs it fills
// from an answer. SetUp gives five service codes a standing success answer without a body, so a
// test that only looks at what was sent needs no script of its own, while the reading test scripts
// its answers. Refusals are recognised by result code 9999 together with an empty list of received
// requests. That list builds up within a test, so it is cleared before each stage that indexes it
// afresh or expects it to be empty.
class CostServiceTest : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    for (const char* code : {"COST_CREATE_REQUEST", "COST_EDIT_REQUEST", "COST_INFO_REQUEST", "COST_SEARCH_REQUEST",
                             "COST_LOG_SEARCH_REQUEST"})
      server_.answerAlways(code, Answer::ok(Body::absent()));
  }
};

// Builds a create request that has every required field, so a test can spoil one field and know
// the refusal comes from it. Kind and price are left to the caller because they decide acceptance
// too: ("D", -5000) is sent, while ("C", 1000) and ("D", 0) are refused.
TCostCreateRequest cost(const char* kind, double price) {
  TCostCreateRequest r;
  r.body.name = QStringLiteral("사무실 임대료");
  r.body.fromPartnerCode = QStringLiteral("TARSEL");
  r.body.fromCompanyNo = 300;
  r.body.toCompanyNo = 100;
  r.body.beginDate = QStringLiteral("2024-05-01");
  r.body.endDate = QStringLiteral("2024-12-31");
  r.body.kindCode = QString::fromLatin1(kind);
  r.body.price = price;
  r.body.taxYn = QStringLiteral("Y");
  r.body.statusCode = QStringLiteral("Y");
  return r;
}

TEST_F(CostServiceTest, CreateSendsTheRequiredSetAndRefusesTheRest) {
  TCostCreateResponse answer;
  CostService::proc_SaveRestCostCreate(cost("D", -5000), answer);
  // Comparing the exact text fixes the key order and the conversions. "Y" for tax becomes true
  // while the status stays "Y", a negative price is sent as it is, and empty base dates go out as
  // []. The paying company 300 and the unset call staff and password have no key at all.
  EXPECT_EQ(server_.received("COST_CREATE_REQUEST").at(0).body().toJson(),
            R"({"name":"사무실 임대료","fromPartnerCode":"TARSEL","toCompanyNo":100,"beginDate":"2024-05-01",)"
            R"("endDate":"2024-12-31","kindCode":"D","baseDates":[],"price":-5000,"taxYn":true,"statusCode":"Y"})");

  // Without this, at(0) below would return the first create request again.
  server_.clearReceived();
  TCostCreateRequest call = cost("B", 30000);
  call.body.baseDates = {5, 20};
  call.body.callStaffNo = 12;
  call.body.depositPwd = QStringLiteral("demo-0000");
  call.body.otpVerificationNo = 123456;
  CostService::proc_SaveRestCostCreate(call, answer);
  const standin::JsonValue body = server_.received("COST_CREATE_REQUEST").at(0).body();
  // The shape compares only key names and value types, so the enciphered password needs no literal
  // here. It also shows where the optional keys stand: callStaffNo before the price, the password
  // and the verification number at the end.
  EXPECT_EQ(body.shape(),
            "{name:string,fromPartnerCode:string,toCompanyNo:number,beginDate:string,endDate:string,kindCode:string,"
            "baseDates:[number,number],callStaffNo:number,price:number,taxYn:boolean,statusCode:string,depositPwd:string,"
            "otpVerificationNo:number}");
  // The value on the wire is deciphered with mode "D" and must give back the typed password.
  EXPECT_EQ(func_EncryptDecrypt(QString::fromStdString(body["depositPwd"].asString()), QStringLiteral("D")),
            "demo-0000");

  // Emptied so that the last check of this test sees only traffic caused by the refused requests.
  server_.clearReceived();
  const QString text = QString::fromUtf8("필수정보가 없습니다.[지급회원, 수령회원, 기간, 비용구분, 금액, 상태]");
  TCostCreateRequest noTo = cost("D", 1);
  noTo.body.toCompanyNo = 0;
  TCostCreateRequest noStatus = cost("D", 1);
  noStatus.body.statusCode.clear();
  // Four separate reasons for refusal: kind "C", a zero price, receiving company 0 and an empty
  // status. Each gives the same message with the full list of required items, so the text does not
  // tell which one was missing. A negative price is not among them, as the first request of this
  // test shows.
  for (const TCostCreateRequest& refused : {cost("C", 1000), cost("D", 0), noTo, noStatus}) {
    TCostCreateResponse local;
    CostService::proc_SaveRestCostCreate(refused, local);
    EXPECT_EQ(local.header.resultCode, "9999");
    EXPECT_EQ(local.header.resultMessage, text);
    // A refused request leaves the service code empty, so callers have to go by the result code.
    EXPECT_EQ(local.header.serviceCode, "");
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(CostServiceTest, EditInfoAndSearchesInTheirKeyOrder) {
  TCostEditRequest edit;
  edit.body.no = 7;
  edit.body.beginDate = QStringLiteral("2024-05-01");
  edit.body.endDate = QStringLiteral("2024-06-30");
  edit.body.statusCode = QStringLiteral("C");
  edit.body.smsVerificationNo = 4;
  TCostEditResponse edited;
  CostService::proc_SaveRestCostEdit(edit, edited);
  // Name, price and tax were never set, yet they are sent as "", 0 and false. A caller that wants
  // to keep the stored values must therefore fill them in before an edit.
  EXPECT_EQ(server_.received("COST_EDIT_REQUEST").at(0).body().toJson(),
            R"({"no":7,"name":"","beginDate":"2024-05-01","endDate":"2024-06-30","statusCode":"C","price":0,)"
            R"("taxYn":false,"smsVerificationNo":4})");

  TCostInfoRequest info;
  info.body.no = 7;
  TCostInfoResponse read;
  CostService::proc_GetRestCostInfo(info, read);
  EXPECT_EQ(server_.received("COST_INFO_REQUEST").at(0).body().toJson(), R"({"no":7})");

  TCostSearchRequest search;
  // Page -1 is passed on unchanged; the service neither raises it to 0 nor refuses it.
  search.body.page = -1;
  search.body.companyNo = 3;
  search.body.shopNo = 8;
  search.body.kindCodes = {QStringLiteral("C")};
  TCostSearchResponse found;
  CostService::proc_GetRestCostSearch(search, found);
  // The size was not set, so 99 is the default of this search. The booking search below defaults
  // to page 0 and size 999, and sends its unset dates as empty strings.
  EXPECT_EQ(server_.received("COST_SEARCH_REQUEST").at(0).body().toJson(),
            R"({"page":-1,"size":99,"companyNo":3,"shopNo":8,"kindCodes":["C"]})");

  TCostLogSearchRequest logs;
  logs.body.costNo = 7;
  logs.body.order = QStringLiteral("date");
  logs.body.direction = QStringLiteral("DESC");
  TCostLogSearchResponse booked;
  CostService::proc_GetRestCostLogSearch(logs, booked);
  EXPECT_EQ(server_.received("COST_LOG_SEARCH_REQUEST").at(0).body().toJson(),
            R"({"page":0,"size":999,"order":"date","direction":"DESC","searchFromDate":"","searchToDate":"","costNo":7})");

  server_.clearReceived();
  TCostEditResponse editRefused;
  // A default request lacks everything required. The message lists the items for this request,
  // here number, period and status, while the info request asks for the number alone.
  CostService::proc_SaveRestCostEdit(TCostEditRequest{}, editRefused);
  EXPECT_EQ(editRefused.header.resultMessage, QString::fromUtf8("필수정보가 없습니다.[등록번호, 기간, 상태]"));
  TCostInfoResponse infoRefused;
  CostService::proc_GetRestCostInfo(TCostInfoRequest{}, infoRefused);
  EXPECT_EQ(infoRefused.header.resultCode, "9999");
  EXPECT_EQ(infoRefused.header.resultMessage, QString::fromUtf8("필수정보가 없습니다.[등록번호]"));
  EXPECT_TRUE(server_.receivedAll().empty());
}

// Kind "B" reads "설정일출금" in the cost list but "지정일비용" in the bookings, so the two label sets
// cannot be merged into one.
TEST_F(CostServiceTest, ListAndBookingsLabelTheSameKindApart) {
  // The second entry leaves out most keys, so it also shows that a sparse entry is read without
  // losing its place in the list.
  server_.script("COST_SEARCH_REQUEST",
                 Answer::ok(Body::object(
                     R"({"total":2,"pages":1,"list":[{"no":7,"name":"임대료","kindCode":"B","price":30000,"taxYn":true,)"
                     R"("statusCode":"A","fromCompanyNo":300,"toCompanyNo":100,"baseDates":[5,20],"callCompanyNo":0},)"
                     R"({"no":8,"kindCode":"C","statusCode":"X","callShopNo":1001}]})")));
  TCostSearchResponse found;
  CostService::proc_GetRestCostSearch(TCostSearchRequest{}, found);
  ASSERT_EQ(found.body.list.size(), 2);
  EXPECT_EQ(found.body.list[0].viewKindCode, "설정일출금");
  EXPECT_EQ(found.body.list[0].viewStatusCode, "자동취소");
  EXPECT_EQ(found.body.list[0].baseDates, (TArgOfInteger{5, 20}));
  // Company number 0 counts as no calling party, so the label stays empty. The second entry
  // carries shop number 1001 and is labelled as a shop.
  EXPECT_EQ(found.body.list[0].viewCallKind, "");
  EXPECT_EQ(found.body.list[1].viewKindCode, "콜비용");
  EXPECT_EQ(found.body.list[1].viewStatusCode, "");  // unknown code: left as it was
  EXPECT_EQ(found.body.list[1].viewCallKind, "매장");

  server_.script("COST_LOG_SEARCH_REQUEST",
                 Answer::ok(Body::object(
                     R"({"total":1,"pages":1,"list":[{"no":51,"date":"2024-05-05","cost":{"no":7,"kindCode":"B",)"
                     R"("statusCode":"Y"},"price":30000,"tax":3000,"memo":"5일분","depositTranCode":"D1"}]})")));
  TCostLogSearchResponse booked;
  CostService::proc_GetRestCostLogSearch(TCostLogSearchRequest{}, booked);
  ASSERT_EQ(booked.body.list.size(), 1);
  // The labels are set on the cost object nested in the booking line, while tax and deposit code
  // are read from the line itself.
  EXPECT_EQ(booked.body.list[0].cost.viewKindCode, "지정일비용");
  EXPECT_EQ(booked.body.list[0].cost.viewStatusCode, "정상");
  EXPECT_EQ(booked.body.list[0].tax, 3000);
  EXPECT_EQ(booked.body.list[0].depositTranCode, "D1");
}

}  // namespace
