// The order requests against the stand-in: the exact bodies of the fee
// quote, the search, order entry and edit, the detail, the change history
// and the status changes; their local refusals, the answers read back, and
// what a dead server leaves.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "core/Clock.h"
#include "services/CacheWriter.h"
#include "services/OrderService.h"

using namespace OrderService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

class OrderRequestTest : public StandInFixture {
 protected:
  void TearDown() override {
    Clock::useSystemClock();
    StandInFixture::TearDown();
  }
  static std::string cipher(const char* plain) {
    return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
  }
};

// ---------------------------------------------------------------------------
// Fee quote

TOrderPriceRequest quote() {
  TOrderPriceRequest request;
  TOrderPriceForm& f = request.body;
  f.partnerCode = QStringLiteral("TARSEL");
  f.saleNo = QStringLiteral("S-1");
  f.shopNo = 1001;
  f.pickupLng = 127.0338;
  f.pickupLat = 37.4961;
  f.pickupRequestDt = QStringLiteral("2026-03-14 12:00:00");
  f.amount = 24000;
  f.deliveryLng = 127.0465;
  f.deliveryLat = 37.4884;
  f.distanceKind = QStringLiteral("S");
  f.distance = 1850;
  f.bundleYn = QStringLiteral("Y");
  f.manualFee = 500;
  return request;
}

TEST_F(OrderRequestTest, QuoteBodies) {
  server_.answerAlways("ORDER_PRICE_REQUEST", Answer::ok());
  struct Case {
    const char* what;
    std::function<void(TOrderPriceForm&)> fill;
    const char* sent;
  };
  const Case cases[] = {
      {"every member set; partner, shop order number and bundle never go", [](TOrderPriceForm&) {},
       R"({"shopNo":1001,"pickupLng":127.0338,"pickupLat":37.4961,"pickupRequestDt":"2026-03-14 12:00:00",)"
       R"("deliveryLng":127.0465,"deliveryLat":37.4884,"amount":24000,"manualFee":500,"distanceKind":"S","distance":1850})"},
      {"one pickup coordinate above 0 sends neither; the rest always",
       [](TOrderPriceForm& f) {
         f.pickupLat = 0;
         f.manualFee = 0;
         f.distanceKind.clear();
         f.pickupRequestDt.clear();
         f.deliveryLng = 0;
         f.deliveryLat = 0;
         f.amount = 0;
         f.distance = 0;
       },
       R"({"shopNo":1001,"pickupRequestDt":"","deliveryLng":0,"deliveryLat":0,"amount":0,"distance":0})"},
      {"a discount (negative manual fee) goes out", [](TOrderPriceForm& f) { f.manualFee = -1000; },
       R"({"shopNo":1001,"pickupLng":127.0338,"pickupLat":37.4961,"pickupRequestDt":"2026-03-14 12:00:00",)"
       R"("deliveryLng":127.0465,"deliveryLat":37.4884,"amount":24000,"manualFee":-1000,"distanceKind":"S","distance":1850})"},
      {"a negative pickup longitude sends neither", [](TOrderPriceForm& f) { f.pickupLng = -1; },
       R"({"shopNo":1001,"pickupRequestDt":"2026-03-14 12:00:00","deliveryLng":127.0465,"deliveryLat":37.4884,)"
       R"("amount":24000,"manualFee":500,"distanceKind":"S","distance":1850})"},
  };
  std::string firstShape;
  for (const Case& c : cases) {
    server_.clearReceived();
    TOrderPriceRequest request = quote();
    c.fill(request.body);
    TOrderPriceResponse response;
    proc_GetRestOrderPrice(request, response);
    EXPECT_EQ(sentBody("ORDER_PRICE_REQUEST"), c.sent) << c.what;
    EXPECT_EQ(response.header.resultCode, "0000") << c.what;
    if (firstShape.empty()) firstShape = server_.received("ORDER_PRICE_REQUEST").at(0).body().shape();
  }
  EXPECT_EQ(firstShape,
            "{shopNo:number,pickupLng:number,pickupLat:number,pickupRequestDt:string,deliveryLng:number,"
            "deliveryLat:number,amount:number,manualFee:number,distanceKind:string,distance:number}");
}

TEST_F(OrderRequestTest, QuoteAnswerFillsTheFeeParts) {
  server_.script("ORDER_PRICE_REQUEST",
                 Answer::ok(Body::object(R"({"pickupDelayDt":"2026-03-14 12:20:00","distanceKind":"S","distance":1850,)"
                                         R"("amountFee":3000,"manageCallFee":150,"distanceFee":1000,"nightFee":0,)"
                                         R"("saturdayFee":500,"manualFee":500,"deliveryFee":5000,"countFee":300})")));
  TOrderPriceResponse response;
  proc_GetRestOrderPrice(quote(), response);
  ASSERT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.pickupDelayDt, "2026-03-14 12:20:00");
  EXPECT_EQ(response.body.distance, 1850);
  EXPECT_EQ(response.body.amountFee, 3000);
  EXPECT_EQ(response.body.distanceFee, 1000);
  EXPECT_EQ(response.body.saturdayFee, 500);
  EXPECT_EQ(response.body.deliveryFee, 5000);
  EXPECT_EQ(response.body.countFee, 300);
}

// ---------------------------------------------------------------------------
// Local refusals

TEST_F(OrderRequestTest, MissingRequiredFieldsAreRefusedWithoutTraffic) {
  const QString shopMissing = QStringLiteral("필수정보가 없습니다.(매장번호)");
  struct Case {
    const char* what;
    std::function<THeader()> call;
    const char* serviceCode;
    QString message;
  };
  const Case cases[] = {
      {"quote without a shop",
       [] {
         TOrderPriceRequest request = quote();
         request.body.shopNo = 0;
         TOrderPriceResponse response;
         proc_GetRestOrderPrice(request, response);
         return response.header;
       },
       "ORDER_PRICE_RESPONSE", shopMissing},
      {"search without its serviceCode",
       [] {
         TOrderSearchRequest request;
         request.body.companyNo = 300;
         TOrderSearchResponse response;
         response.header.serviceCode = QStringLiteral("kept");
         proc_GetRestOrderSearch(request, response);
         return response.header;
       },
       "kept", QStringLiteral("필수 정보가 없습니다.")},
      {"new order without a shop",
       [] {
         TOrderRequestRequest request;
         request.body.saleNo = QStringLiteral("S-1");
         TOrderRequestResponse response;
         proc_SaveRestOrderRequest(request, response);
         return response.header;
       },
       "ORDER_REQUEST_RESPONSE", shopMissing},
      {"edit without the order number",
       [] {
         TOrderEditRequest request;
         request.body.shopNo = 1001;
         TOrderEditResponse response;
         proc_SaveRestOrderEdit(request, response);
         return response.header;
       },
       "ORDER_EDIT_RESPONSE", shopMissing},
      {"detail without order number and shop order number",
       [] {
         TOrderInfoRequest request;
         request.header.serviceCode = QStringLiteral("ORDER_INFO_REQUEST");
         request.body.shopNo = 1001;
         TOrderInfoResponse response;
         response.header.serviceCode = QStringLiteral("kept");
         proc_GetRestOrderInfo(request, response);
         return response.header;
       },
       "kept", QStringLiteral("필수정보가 없습니다.(주문번호 or 매장주문번호)")},
      {"batch without a dispatch",
       [] {
         TOrderChangeBatchRequest request;
         TOrderChangeForm f;
         f.no = 500001;
         f.staffNo = 21;
         f.processStatusCode = QStringLiteral("CO");
         request.body.forms << f;
         f.processStatusCode = QStringLiteral("DA");
         f.staffNo = 0;
         request.body.forms << f;
         f.staffNo = 21;
         f.no = 0;
         request.body.forms << f;
         TOrderChangeBatchResponse response;
         proc_SaveRestOrderChangeBatch(request, response);
         return response.header;
       },
       "ERROR_RESPONSE", QStringLiteral("배차주문이 없습니다.")},
  };
  for (const Case& c : cases) {
    const THeader header = c.call();
    EXPECT_EQ(header.serviceCode, c.serviceCode) << c.what;
    EXPECT_EQ(header.resultCode, "9999") << c.what;
    EXPECT_EQ(header.resultMessage, c.message) << c.what;
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

// ---------------------------------------------------------------------------
// Search

TEST_F(OrderRequestTest, EmptyDatesSendTheBusinessDayOfTheCalendarDate) {
  server_.answerAlways("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  for (const QTime at : {QTime(5, 59, 59), QTime(6, 0)}) {
    Clock::freezeAt(QDateTime(QDate(2024, 2, 29), at));
    server_.clearReceived();
    TOrderSearchRequest request;
    request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
    TOrderSearchResponse response;
    proc_GetRestOrderSearch(request, response);
    EXPECT_EQ(sentBody("ORDER_SEARCH_REQUEST"),
              R"({"page":0,"size":1000,"searchFromDt":"2024-02-29 06:00:00","searchToDt":"2024-03-01 06:00:00"})")
        << at.toString().toStdString();
  }
}

TEST_F(OrderRequestTest, SearchBodies) {
  Clock::freezeAt(QDateTime(QDate(2026, 3, 14), QTime(15, 0)));
  server_.answerAlways("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  server_.answerAlways("VIEW_ORDER_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  struct Case {
    const char* what;
    const char* serviceCode;
    std::function<void(TOrderSearchParams&)> fill;
    const char* sent;
  };
  const Case cases[] = {
      {"order without direction goes alone; a negative page as 0; one date given", "ORDER_SEARCH_REQUEST",
       [](TOrderSearchParams& p) {
         p.page = -2;
         p.size = 50;
         p.order = QStringLiteral("no");
         p.searchFromDt = QStringLiteral("2026-03-01 06:00:00");
       },
       R"({"page":0,"size":50,"order":"no","searchFromDt":"2026-03-01 06:00:00","searchToDt":"2026-03-15 06:00:00"})"},
      {"direction alone; the archive code", "VIEW_ORDER_SEARCH_REQUEST",
       [](TOrderSearchParams& p) {
         p.page = 3;
         p.direction = QStringLiteral("DESC");
         p.searchToDt = QStringLiteral("2026-03-02 06:00:00");
       },
       R"({"page":3,"size":1000,"direction":"DESC","searchFromDt":"2026-03-14 06:00:00","searchToDt":"2026-03-02 06:00:00"})"},
      {"every criterion, in the fixed order; shareYn as a boolean", "ORDER_SEARCH_REQUEST",
       [](TOrderSearchParams& p) {
         p.order = QStringLiteral("no");
         p.direction = QStringLiteral("ASC");
         p.shareYn = QStringLiteral("N");
         p.staffGroupNo = 9;
         p.shopGroupNo = 8;
         p.shopName = QStringLiteral("역삼");
         p.assignStaffNo = 22;
         p.staffNo = 21;
         p.staffCompanyNo = 300;
         p.saleNo = QStringLiteral("S-1");
         p.shopNo = 1001;
         p.companyNo = 300;
         p.branchNo = 200;
         p.quarterNo = 100;
         p.partnerCodes = {QStringLiteral("TARSEL")};
         p.completeStatusCodes = {QStringLiteral("P")};
         p.processStatusCodes = {QStringLiteral("SO"), QStringLiteral("DA")};
       },
       R"({"page":0,"size":1000,"order":"no","direction":"ASC","searchFromDt":"2026-03-14 06:00:00",)"
       R"("searchToDt":"2026-03-15 06:00:00","processStatusCodes":["SO","DA"],"completeStatusCodes":["P"],)"
       R"("partnerCodes":["TARSEL"],"quarterNo":100,"branchNo":200,"companyNo":300,"shopNo":1001,"saleNo":"S-1",)"
       R"("staffCompanyNo":300,"staffNo":21,"assignStaffNo":22,"shopName":"역삼","shopGroupNo":8,"staffGroupNo":9,)"
       R"("shareYn":false})"},
      {"numbers of 0 or less, empty texts and lists stay out", "ORDER_SEARCH_REQUEST",
       [](TOrderSearchParams& p) {
         p.size = -1;
         p.companyNo = -1;
         p.staffNo = 0;
         p.shareYn = QStringLiteral("Y");
       },
       R"({"page":0,"size":-1,"searchFromDt":"2026-03-14 06:00:00","searchToDt":"2026-03-15 06:00:00","shareYn":true})"},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    TOrderSearchRequest request;
    request.header.serviceCode = QString::fromLatin1(c.serviceCode);
    c.fill(request.body);
    TOrderSearchResponse response;
    proc_GetRestOrderSearch(request, response);
    EXPECT_EQ(sentBody(c.serviceCode), c.sent) << c.what;
    EXPECT_EQ(response.header.resultCode, "0000") << c.what;
  }
}

TEST_F(OrderRequestTest, SearchAnswerIsReadOrderByOrder) {
  server_.script("ORDER_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"total":12,"pages":2,"list":[{"no":500001,"shopName":"역삼분식",)"
                                         R"("completeStatusCode":"Y","requestPaymentCodes":["C"],"distanceKind":"S"},)"
                                         R"({"no":500002,"kindCode":"Q"}]})")));
  TOrderSearchRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
  TOrderSearchResponse response;
  proc_GetRestOrderSearch(request, response);
  EXPECT_EQ(response.body.total, 12);
  EXPECT_EQ(response.body.pages, 2);
  ASSERT_EQ(response.body.list.size(), 2);
  EXPECT_EQ(response.body.list[0].completePaymentCodes, (TArgOfString{"C"}));  // the summary reader
  EXPECT_EQ(response.body.list[0].distanceKind, "");
  EXPECT_EQ(response.body.list[1].viewKindCode, R"(<font bgcolor="#37bc9b" size="11">퀵</font>.)");
}

// An answer that only goes to the cache is read to the same cached values,
// the privacy rule's cleared fields included, without the display texts.
TEST_F(OrderRequestTest, SearchAnswerForTheCacheHasTheCachedValuesAndNoDisplayTexts) {
  const std::string answer =
      R"({"total":2,"pages":1,"list":[{"no":500001,"shopName":"역삼분식","pickupName":"본점",)"
      R"("pickupAddress":"서울특별시 강남구 역삼동","pickupAddressBunji":"824-1","completeStatusCode":"Y",)"
      R"("requestPaymentCodes":["C","N"],"kindCode":"Q","deliveryAddress":"서울특별시 강남구 도곡동",)"
      R"("deliveryTelNo":"01099998888","deliveryName":"고객"},)"
      R"({"no":500002,"appCode":"B","completeStatusCode":"Y","deliveryCompleteDt":"2020-01-01 10:00:00",)"
      R"("deliveryAddress":"서울특별시 강남구 도곡동","deliveryAddressDetail":"101동","deliveryTelNo":"01099998888",)"
      R"("deliveryName":"고객","requestPaymentCodes":["T"]}]})";
  server_.answerAlways("ORDER_SEARCH_REQUEST", Answer::ok(Body::object(answer)));
  TOrderSearchRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
  TOrderSearchResponse shown;
  TOrderSearchResponse cached;
  proc_GetRestOrderSearch(request, shown);
  proc_GetRestOrderSearchForCache(request, cached);
  ASSERT_EQ(shown.header.resultCode, "0000");
  EXPECT_EQ(cached.header.resultCode, "0000");
  ASSERT_EQ(cached.body.list.size(), 2);
  ASSERT_EQ(shown.body.list.size(), 2);
  const auto columns = CacheWriter::func_DeclaredMap(func_OrderMembers());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(columns.values(cached.body.list[i]), columns.values(shown.body.list[i]));
    for (const QString* text : {&cached.body.list[i].viewPickupName, &cached.body.list[i].viewPickupAddress,
                                &cached.body.list[i].viewDeliveryAddress, &cached.body.list[i].viewKindCode,
                                &cached.body.list[i].viewRequestPaymentCodes, &cached.body.list[i].viewDeliveryName})
      EXPECT_TRUE(text->isEmpty());
  }
  EXPECT_FALSE(shown.body.list[0].viewPickupName.isEmpty());
  EXPECT_EQ(cached.body.list[0].completePaymentCodes, (TArgOfString{"C", "N"}));
  EXPECT_EQ(cached.body.list[0].deliveryAddress, QStringLiteral("서울특별시 강남구 도곡동"));
  // The second is past the privacy hours: its delivery address and phone are gone.
  EXPECT_TRUE(cached.body.list[1].deliveryAddress.isEmpty());
  EXPECT_TRUE(cached.body.list[1].deliveryAddressDetail.isEmpty());
  EXPECT_TRUE(cached.body.list[1].deliveryTelNo.isEmpty());
  EXPECT_EQ(cached.body.list[1].deliveryName, QStringLiteral("고객"));
}

// ---------------------------------------------------------------------------
// Order entry and edit

TOrderEntryParams entry() {
  TOrderEntryParams f;
  f.testYn = QStringLiteral("Y");
  f.shareYn = QStringLiteral("Y");
  f.kindCode = QStringLiteral("F");
  f.partnerCode = QStringLiteral("TARSEL");
  f.appCode = QStringLiteral("POS");
  f.partnerDeliveryFee = 700;
  f.pickupName = QStringLiteral("역삼분식");
  f.pickupTelNo = QStringLiteral("0255551001");
  f.pickupAnsimNo = QStringLiteral("05000000000");
  f.pickupAddress = QStringLiteral("서울특별시 강남구 역삼동");
  f.pickupAddressBunji = QStringLiteral("824-1");
  f.pickupAddressDetail = QStringLiteral("1층");
  f.pickupAddressStreet = QStringLiteral("서울특별시 강남구 역삼로");
  f.pickupAddressBuilding = QStringLiteral("120");
  f.pickupLng = 127.0338;
  f.pickupLat = 37.4961;
  f.pickupRequestDt = QStringLiteral("2026-03-14 12:00:00");
  f.deliveryName = QStringLiteral("고객");
  f.deliveryTelNo = QStringLiteral("05011112222");
  f.deliveryAddress = QStringLiteral("서울특별시 강남구 도곡동");
  f.deliveryAddressBunji = QStringLiteral("411");
  f.deliveryAddressDetail = QStringLiteral("101동");
  f.deliveryAddressStreet = QStringLiteral("서울특별시 강남구 언주로");
  f.deliveryAddressBuilding = QStringLiteral("30");
  f.deliveryLng = 127.0465;
  f.deliveryLat = 37.4884;
  f.deliveryRequestDt = QStringLiteral("2026-03-14 12:30:00");
  f.distanceKind = QStringLiteral("S");
  f.distance = 1850;
  f.amount = 24000;
  f.taxFree = 1000;
  f.manualFee = 500;
  f.requestPaymentCodes = {QStringLiteral("C"), QStringLiteral("N")};
  f.feeTypeCode = QStringLiteral("S");
  f.amountTypeCode = QStringLiteral("D");
  f.paymentCashTypeCode = QStringLiteral("T");
  f.shopMemo = QStringLiteral("빨리");
  f.customerMemo = QStringLiteral("문 앞");
  TOrderItemDto item;
  item.no = 1;
  item.name = QStringLiteral("떡볶이");
  item.ea = 2;
  item.price = 12000;
  item.strOptions = QStringLiteral(R"([{"no":11,"name":"치즈","ea":1,"price":1000}])");
  f.items << item;
  item.no = 2;
  item.ea = 0;  // no quantity
  f.items << item;
  item.no = 3;
  item.ea = 1;
  item.name.clear();  // no name
  f.items << item;
  item.no = 4;
  item.name = QStringLiteral("튀김");
  item.price = 4000;
  item.strOptions.clear();
  f.items << item;
  return f;
}

TEST_F(OrderRequestTest, NewOrderSendsEveryFieldButTheExcludedOnesAndItemsWithNameAndQuantity) {
  server_.answerAlways("ORDER_REQUEST_REQUEST", Answer::ok());
  TOrderRequestRequest request;
  static_cast<TOrderEntryParams&>(request.body) = entry();
  request.body.shopNo = 1001;
  request.body.saleNo = QStringLiteral("S-1");
  TOrderRequestResponse response;
  proc_SaveRestOrderRequest(request, response);
  EXPECT_EQ(sentBody("ORDER_REQUEST_REQUEST"),
            R"({"shopNo":1001,"saleNo":"S-1","pickupRequestDt":"2026-03-14 12:00:00","shareYn":true,"kindCode":"F",)"
            R"("pickupName":"역삼분식","pickupTelNo":")" +
                cipher("0255551001") +
                R"(","pickupAddress":"서울특별시 강남구 역삼동","pickupAddressBunji":"824-1","pickupAddressDetail":"1층",)"
                R"("pickupAddressStreet":"서울특별시 강남구 역삼로","pickupAddressBuilding":"120","pickupLng":127.0338,)"
                R"("pickupLat":37.4961,"deliveryName":"고객","deliveryTelNo":")" +
                cipher("05011112222") +
                R"(","deliveryAddress":"서울특별시 강남구 도곡동","deliveryAddressBunji":"411","deliveryAddressDetail":"101동",)"
                R"("deliveryAddressStreet":"서울특별시 강남구 언주로","deliveryAddressBuilding":"30","deliveryLng":127.0465,)"
                R"("deliveryLat":37.4884,"customerMemo":"문 앞","shopMemo":"빨리","distanceKind":"S","distance":1850,)"
                R"("amount":24000,"taxFree":1000,"manualFee":500,"requestPaymentCodes":["C","N"],"items":[)"
                R"({"no":1,"name":"떡볶이","ea":2,"price":12000,"options":"[{\"no\":11,\"name\":\"치즈\",\"ea\":1,\"price\":1000}]"},)"
                R"({"no":4,"name":"튀김","ea":1,"price":4000,"options":""}]})");
  EXPECT_EQ(server_.received("ORDER_REQUEST_REQUEST").at(0).body().keys().size(), 32u);
  EXPECT_EQ(response.header.resultCode, "0000");
}

TEST_F(OrderRequestTest, EmptyNewOrderStillSendsEveryAlwaysMember) {
  server_.answerAlways("ORDER_REQUEST_REQUEST", Answer::ok());
  TOrderRequestRequest request;
  request.body.shopNo = 1001;
  TOrderRequestResponse response;
  proc_SaveRestOrderRequest(request, response);
  const auto sent = server_.received("ORDER_REQUEST_REQUEST").at(0).body();
  EXPECT_EQ(sent.shape(),
            "{shopNo:number,saleNo:string,pickupRequestDt:string,shareYn:boolean,kindCode:string,pickupName:string,"
            "pickupTelNo:string,pickupAddress:string,pickupAddressBunji:string,pickupAddressDetail:string,"
            "pickupAddressStreet:string,pickupAddressBuilding:string,pickupLng:number,pickupLat:number,"
            "deliveryName:string,deliveryTelNo:string,deliveryAddress:string,deliveryAddressBunji:string,"
            "deliveryAddressDetail:string,deliveryAddressStreet:string,deliveryAddressBuilding:string,"
            "deliveryLng:number,deliveryLat:number,customerMemo:string,shopMemo:string,distance:number,amount:number,"
            "taxFree:number,manualFee:number,requestPaymentCodes:[],items:[]}");
  EXPECT_FALSE(sent["shareYn"].asBool());
  EXPECT_EQ(sent["pickupTelNo"].asString(), cipher(""));
}

TEST_F(OrderRequestTest, EditSendsNumberAndShareThenTheEntryFields) {
  server_.script("ORDER_EDIT_REQUEST",
                 Answer::ok(Body::object(R"({"no":500001,"shopNo":1001,"distanceKind":"C","deliveryTelNo":")" +
                                         cipher("05011112222") + R"(","shop":{"no":1001}})")));
  TOrderEditRequest request;
  static_cast<TOrderEntryParams&>(request.body) = entry();
  request.body.no = 500001;  // the shop number is not needed for an edit
  request.body.items.clear();
  request.body.distanceKind.clear();
  request.body.requestPaymentCodes.clear();
  TOrderEditResponse response;
  proc_SaveRestOrderEdit(request, response);
  EXPECT_EQ(sentBody("ORDER_EDIT_REQUEST"),
            R"({"no":500001,"shareYn":true,"pickupName":"역삼분식","pickupTelNo":")" + cipher("0255551001") +
                R"(","pickupAddress":"서울특별시 강남구 역삼동","pickupAddressBunji":"824-1","pickupAddressDetail":"1층",)"
                R"("pickupAddressStreet":"서울특별시 강남구 역삼로","pickupAddressBuilding":"120","pickupLng":127.0338,)"
                R"("pickupLat":37.4961,"deliveryName":"고객","deliveryTelNo":")" +
                cipher("05011112222") +
                R"(","deliveryAddress":"서울특별시 강남구 도곡동","deliveryAddressBunji":"411","deliveryAddressDetail":"101동",)"
                R"("deliveryAddressStreet":"서울특별시 강남구 언주로","deliveryAddressBuilding":"30","deliveryLng":127.0465,)"
                R"("deliveryLat":37.4884,"customerMemo":"문 앞","shopMemo":"빨리","distance":1850,"amount":24000,)"
                R"("taxFree":1000,"manualFee":500,"requestPaymentCodes":[],"items":[]})");
  ASSERT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.no, 500001);
  EXPECT_EQ(response.body.distanceKind, "C");  // the detail reader
  EXPECT_EQ(response.body.deliveryTelNo, "05011112222");
}

// ---------------------------------------------------------------------------
// Detail and change history

TEST_F(OrderRequestTest, DetailKeysAndTheArchiveCode) {
  server_.answerAlways("ORDER_INFO_REQUEST", Answer::ok(Body::object(R"({"no":500004,"distanceKind":"S"})")));
  server_.answerAlways("VIEW_ORDER_INFO_REQUEST", Answer::ok(Body::object(R"({"no":400001})")));
  struct Case {
    const char* callerCode;
    qint32 no, shopNo;
    const char* saleNo;
    const char* sentCode;
    const char* sent;
  };
  const Case cases[] = {
      {"ORDER_INFO_REQUEST", 500004, 0, "", "ORDER_INFO_REQUEST", R"({"no":500004})"},
      {"", 0, 1001, "S-1", "ORDER_INFO_REQUEST", R"({"shopNo":1001,"saleNo":"S-1"})"},
      {"VIEW_ORDER_INFO_REQUEST", 400001, 1001, "S-9", "VIEW_ORDER_INFO_REQUEST",
       R"({"no":400001,"shopNo":1001,"saleNo":"S-9"})"},
      {"ORDER_SEARCH_REQUEST", -1, 0, "S-2", "ORDER_INFO_REQUEST", R"({"saleNo":"S-2"})"},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    TOrderInfoRequest request;
    request.header.serviceCode = QString::fromLatin1(c.callerCode);
    request.body.no = c.no;
    request.body.shopNo = c.shopNo;
    request.body.saleNo = QString::fromUtf8(c.saleNo);
    TOrderInfoResponse response;
    proc_GetRestOrderInfo(request, response);
    EXPECT_EQ(sentBody(c.sentCode), c.sent) << c.callerCode;
    EXPECT_EQ(server_.receivedAll().size(), 1u) << c.callerCode;
    EXPECT_EQ(response.header.resultCode, "0000") << c.callerCode;
  }
  TOrderInfoRequest request;
  request.body.no = 500004;
  TOrderInfoResponse response;
  proc_GetRestOrderInfo(request, response);
  EXPECT_EQ(response.body.no, 500004);
  EXPECT_EQ(response.body.distanceKind, "S");
}

TEST_F(OrderRequestTest, ChangeHistoryOnlyForAnOrderNumber) {
  server_.answerAlways(
      "ORDER_TRANSACTION_LIST_REQUEST",
      Answer::ok(Body::object(R"({"list":[{"no":1,"orderNo":500001,"processStatusCode":"SO","completeStatusCode":"P",)"
                              R"("createdTransactionType":"C","createdActorType":"C","createdNo":13,)"
                              R"("changedData":"{\"no\":500001,\"shopName\":\"역삼분식\"}"},)"
                              R"({"no":2,"orderNo":500001,"processStatusCode":"DA","changedData":"not json"}]})")));
  TOrderTransactionResponse untouched;
  untouched.header.resultMessage = QStringLiteral("kept");
  proc_GetRestOrderTransaction(TSearchOrderTransactionDto{0, 1001, QStringLiteral("S-1"), QStringLiteral("TARSEL")},
                               untouched);
  EXPECT_TRUE(server_.receivedAll().empty());
  EXPECT_EQ(untouched.header.resultCode, "");
  EXPECT_EQ(untouched.header.resultMessage, "kept");

  TOrderTransactionResponse response;
  proc_GetRestOrderTransaction(TSearchOrderTransactionDto{500001, 1001, QStringLiteral("S-1"), QStringLiteral("TARSEL")},
                               response);
  EXPECT_EQ(sentBody("ORDER_TRANSACTION_LIST_REQUEST"), R"({"no":500001})");
  ASSERT_EQ(response.body.list.size(), 2);
  EXPECT_EQ(response.body.list[0].orderData.shopName, "역삼분식");
  EXPECT_EQ(response.body.list[0].viewCreatedTransactionType(), "생성");
  EXPECT_EQ(response.body.list[1].viewProcessStatusCode(), "배차완료");
  EXPECT_EQ(response.body.list[1].orderData.no, 0);
}

// ---------------------------------------------------------------------------
// Status changes

TEST_F(OrderRequestTest, ChangeIsSentOnlyUnderItsCodeWithNumberStatusAndADispatchRider) {
  server_.answerAlways("ORDER_CHANGE_REQUEST",
                       Answer::ok(Body::object(R"({"no":500001,"processStatusCode":"CO","staffNo":21,"reserved":"R1"})")));
  struct Case {
    const char* what;
    const char* code;
    qint32 no;
    const char* status;
    qint32 staffNo;
    const char* reserved;
    const char* sent;  // nullptr: nothing goes out
  };
  const Case cases[] = {
      {"dispatch with the rider", "ORDER_CHANGE_REQUEST", 500001, "CO", 21, "", R"({"no":500001,"processStatusCode":"CO","staffNo":21})"},
      {"dispatch without a rider", "ORDER_CHANGE_REQUEST", 500001, "CO", 0, "", nullptr},
      {"cancel with a rider: no staffNo", "ORDER_CHANGE_REQUEST", 500001, "CR", 21, "R1",
       R"({"no":500001,"processStatusCode":"CR","reserved":"R1"})"},
      {"shop cancel without a rider", "ORDER_CHANGE_REQUEST", 500001, "SR", 0, "", R"({"no":500001,"processStatusCode":"SR"})"},
      {"dispatch with a negative rider: sent, without staffNo", "ORDER_CHANGE_REQUEST", 500001, "CO", -1, "",
       R"({"no":500001,"processStatusCode":"CO"})"},
      {"another serviceCode", "ORDER_CHANGE_BATCH_REQUEST", 500001, "DD", 0, "", nullptr},
      {"no serviceCode", "", 500001, "DD", 0, "", nullptr},
      {"no order number", "ORDER_CHANGE_REQUEST", 0, "DD", 21, "", nullptr},
      {"no status", "ORDER_CHANGE_REQUEST", 500001, "", 21, "", nullptr},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    TOrderChangeRequest request;
    request.header.serviceCode = QString::fromLatin1(c.code);
    request.body.no = c.no;
    request.body.shopNo = 1001;
    request.body.saleNo = QStringLiteral("S-1");
    request.body.processStatusCode = QString::fromLatin1(c.status);
    request.body.staffNo = c.staffNo;
    request.body.reserved = QString::fromLatin1(c.reserved);
    TOrderChangeResponse response;
    proc_SaveRestOrderChange(request, response);
    if (c.sent) {
      EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST"), c.sent) << c.what;
      EXPECT_EQ(response.header.resultCode, "0000") << c.what;
      EXPECT_EQ(response.body.reserved, "R1") << c.what;
    } else {
      EXPECT_TRUE(server_.receivedAll().empty()) << c.what;
      EXPECT_EQ(response.header.resultCode, "") << c.what;
      EXPECT_EQ(response.header.serviceCode, "") << c.what;
    }
  }
}

TEST_F(OrderRequestTest, BatchSendsOnlyTheDispatchesAndReadsEachAnswer) {
  server_.script("ORDER_CHANGE_BATCH_REQUEST",
                 Answer::ok(Body::object(R"({"list":[{"header":{"serviceCode":"ORDER_CHANGE_RESPONSE","resultCode":"0000"},)"
                                         R"("data":{"no":500001,"processStatusCode":"DA","staffNo":21,"reserved":""}},)"
                                         R"({"header":{"resultCode":"0012","resultMessage":"자료가 없습니다."},"data":{}}]})")));
  TOrderChangeBatchRequest request;
  auto form = [](qint32 no, const char* status, qint32 staffNo) {
    TOrderChangeForm f;
    f.no = no;
    f.shopNo = 1001;
    f.saleNo = QStringLiteral("S-1");
    f.processStatusCode = QString::fromLatin1(status);
    f.staffNo = staffNo;
    f.reserved = QStringLiteral("R");
    return f;
  };
  request.body.forms = {form(500001, "DA", 21), form(500002, "CO", 21), form(0, "DA", 21), form(500003, "DA", 0),
                        form(500004, "DA", -22)};
  TOrderChangeBatchResponse response;
  proc_SaveRestOrderChangeBatch(request, response);
  EXPECT_EQ(sentBody("ORDER_CHANGE_BATCH_REQUEST"),
            R"({"forms":[{"no":500001,"processStatusCode":"DA","staffNo":21},)"
            R"({"no":500004,"processStatusCode":"DA","staffNo":-22}]})");
  ASSERT_EQ(response.header.resultCode, "0000");
  ASSERT_EQ(response.body.list.size(), 2);
  EXPECT_EQ(response.body.list[0].header.resultCode, "0000");
  EXPECT_EQ(response.body.list[0].data.staffNo, 21);
  EXPECT_EQ(response.body.list[1].header.resultMessage, "자료가 없습니다.");
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(OrderRequestTest, ServerRefusalFillsOnlyTheHeader) {
  server_.script("ORDER_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(R"({"no":500004})")));
  TOrderInfoRequest request;
  request.body.no = 500004;
  TOrderInfoResponse response;
  proc_GetRestOrderInfo(request, response);
  EXPECT_EQ(response.header.resultCode, "0012");
  EXPECT_EQ(response.header.resultMessage, "자료가 없습니다.");
  EXPECT_EQ(response.body.no, 0);
}

TEST_F(OrderRequestTest, DeadServerLeavesResultCodeEmptyWithOneReportOfTheRoutine) {
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  struct Case {
    const char* routine;
    bool note;  // a log note; else the error routine
    std::function<QString()> call;
  };
  const Case cases[] = {
      {"proc_GetRestOrderPrice", true,
       [] {
         TOrderPriceResponse r;
         proc_GetRestOrderPrice(quote(), r);
         return r.header.resultCode;
       }},
      {"proc_GetRestOrderSearch", true,
       [] {
         TOrderSearchRequest q;
         q.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
         TOrderSearchResponse r;
         proc_GetRestOrderSearch(q, r);
         return r.header.resultCode;
       }},
      {"proc_SaveRestOrderRequest", true,
       [] {
         TOrderRequestRequest q;
         q.body.shopNo = 1001;
         TOrderRequestResponse r;
         proc_SaveRestOrderRequest(q, r);
         return r.header.resultCode;
       }},
      {"proc_SaveRestOrderEdit", true,
       [] {
         TOrderEditRequest q;
         q.body.no = 500001;
         TOrderEditResponse r;
         proc_SaveRestOrderEdit(q, r);
         return r.header.resultCode;
       }},
      {"proc_GetRestOrderInfo", true,
       [] {
         TOrderInfoRequest q;
         q.body.no = 500001;
         TOrderInfoResponse r;
         proc_GetRestOrderInfo(q, r);
         return r.header.resultCode;
       }},
      {"proc_GetRestOrderTransaction", true,
       [] {
         TOrderTransactionResponse r;
         proc_GetRestOrderTransaction(TSearchOrderTransactionDto{500001, 0, {}, {}}, r);
         return r.header.resultCode;
       }},
      {"proc_SaveRestOrderChange", false,
       [] {
         TOrderChangeRequest q;
         q.header.serviceCode = QStringLiteral("ORDER_CHANGE_REQUEST");
         q.body.no = 500001;
         q.body.processStatusCode = QStringLiteral("DD");
         TOrderChangeResponse r;
         proc_SaveRestOrderChange(q, r);
         return r.header.resultCode;
       }},
      {"proc_SaveRestOrderChangeBatch", false,
       [] {
         TOrderChangeBatchRequest q;
         TOrderChangeForm f;
         f.no = 500001;
         f.processStatusCode = QStringLiteral("DA");
         f.staffNo = 21;
         q.body.forms << f;
         TOrderChangeBatchResponse r;
         proc_SaveRestOrderChangeBatch(q, r);
         return r.header.resultCode;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), "") << c.routine;
    const QString tag = QStringLiteral("OrderService.") + QLatin1String(c.routine) + u':';
    EXPECT_EQ(ServiceTest::noteLog().count(tag), c.note ? 1 : 0) << c.routine;
    EXPECT_EQ(ServiceTest::errorLog().count(tag), c.note ? 0 : 1) << c.routine;
  }
}

}  // namespace
