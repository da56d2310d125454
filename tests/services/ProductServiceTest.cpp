// The product and product-order requests against the stand-in: bodies as
// they arrive (keys, order, types, the owner and party rules), the local
// refusals with no traffic, the enciphered deposit password, and the readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/ProductService.h"

using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// answerEverything walks this list, so a request whose code is left out here would get no standing
// answer in the tests that depend on it.
const char* const productCodes[] = {
    "PRODUCT_INFO_REQUEST",         "PRODUCT_SEARCH_REQUEST", "PRODUCT_CREATE_REQUEST",
    "PRODUCT_EDIT_REQUEST",         "PRODUCT_ORDER_INFO_REQUEST", "PRODUCT_ORDER_SEARCH_REQUEST",
    "PRODUCT_ORDER_REQUEST",        "PRODUCT_ORDER_CHANGE_REQUEST", "PRODUCT_ORDER_CANCEL_REQUEST"};

// Direction "D" turns the sealed text back into plain text, the reverse of the "E" used in the
// dead server test. Comparing the plain text keeps the checks free of the sealed form itself.
std::string plainOf(const std::string& sealed) {
  return func_EncryptDecrypt(QString::fromStdString(sealed), QStringLiteral("D")).toStdString();
}

class ProductServiceTest : public StandInFixture {
 protected:
  // Success without a body is enough here because these tests look at what was sent, not at what
  // was read. Call it before the first routine runs.
  void answerEverything() {
    for (const char* code : productCodes) server_.answerAlways(code, Answer::ok(Body::absent()));
  }
};

// Everything but the owner is filled in, so the owner arguments alone decide whether the request
// is accepted and which owner key goes out. An empty text or 0 means that owner is not given.
// taxYn "Y" arrives as true, and enabledYn, left unset, arrives as false.
TProductCreateRequest create(const char* partnerCode, qint32 companyNo, qint32 staffNo, qint32 shopNo) {
  TProductCreateRequest r;
  r.body.partnerCode = QString::fromUtf8(partnerCode);
  r.body.companyNo = companyNo;
  r.body.staffNo = staffNo;
  r.body.shopNo = shopNo;
  r.body.name = QStringLiteral("헬멧");
  r.body.price = 35000;
  r.body.taxYn = QStringLiteral("Y");
  return r;
}

// Passes the local checks as long as one buyer argument is given, so a refusal test needs to blank
// just one field.
TProductOrderRequest order(const char* partnerCode, qint32 companyNo, qint32 staffNo) {
  TProductOrderRequest r;
  r.body.partnerCode = QString::fromUtf8(partnerCode);
  r.body.companyNo = companyNo;
  r.body.staffNo = staffNo;
  r.body.productNo = 5;
  r.body.ea = 2;
  r.body.payPrice = 77000;
  r.body.address = QStringLiteral("서울 강남구 역삼동");
  r.body.lng = 127.03;
  r.body.lat = 37.5;
  r.body.depositPwd = QStringLiteral("demo-0000");
  r.body.otpVerificationNo = 123456;
  // Filled in only so that the tests can prove the number is not sent: the order body ends with
  // otpVerificationNo.
  r.body.smsVerificationNo = 777;
  return r;
}

struct TSentCase {
  const char* what;
  const char* serviceCode;
  std::function<void()> send;
  std::string sent;
};

// Binds a routine to its own copy of the request, so temporaries such as create(...) and later
// edits of the original do not matter. The response is made inside the call and dropped, as these
// cases check only the sent body.
template <class Request, class Response>
std::function<void()> call(void (*routine)(const Request&, Response&), Request request) {
  return [routine, request] {
    Response answer;
    routine(request, answer);
  };
}

TEST_F(ProductServiceTest, BodiesArriveWithTheirKeysOrderAndRules) {
  answerEverything();
  using namespace ProductService;
  TProductSearchRequest search;
  // A negative page is neither refused nor corrected; the expected body carries -1.
  search.body.page = -1;
  search.body.order = QStringLiteral("name");  // without a direction: neither goes
  search.body.companyNo = 100;
  search.body.shopNo = 1001;
  // Takes over page -1, company 100 and shop 1001 along with order "name". The direction added
  // below completes the pair, so here both order keys are sent.
  TProductSearchRequest searchAll = search;
  // Replaces the 999 that goes out when size is left at 0.
  searchAll.body.size = 20;
  searchAll.body.direction = QStringLiteral("ASC");
  searchAll.body.no = 3;
  searchAll.body.name = QStringLiteral("헬멧");
  searchAll.body.partnerCode = QStringLiteral("TARSEL");
  // Arrives as false. The plain search leaves enabledYn unset and its body has no such key, so
  // unset and "N" are different requests here.
  searchAll.body.enabledYn = QStringLiteral("N");
  TProductOrderSearchRequest orderSearch;
  orderSearch.body.staffNo = 12;
  orderSearch.body.sellYn = QStringLiteral("Y");
  TProductEditRequest edit;
  edit.body.no = 4;
  edit.body.name = QStringLiteral("조끼");
  TProductOrderChangeRequest shipN;
  shipN.body.no = 9;
  shipN.body.shipYn = QStringLiteral("N");
  shipN.body.invoiceNo = QStringLiteral("6100-22");
  // Leaves shipYn unset, which must arrive as false just like the explicit "N" of shipN. It also
  // shows that an unset invoiceNo is sent as an empty text.
  TProductOrderChangeRequest shipEmpty;
  shipEmpty.body.no = 9;
  // Copied from shipN so that the flag is the one difference between the two expected bodies.
  TProductOrderChangeRequest shipY = shipN;
  shipY.body.shipYn = QStringLiteral("Y");
  TProductInfoRequest info;
  info.body.no = 7;
  TProductOrderInfoRequest orderInfo;
  orderInfo.body.no = 8;
  // A change sends these keys even when nothing was filled in: empty texts and zero coordinates.
  // The three change cases share this tail.
  const std::string address =
      R"("address":"","addressBunji":"","addressDetail":"","addressStreet":"","addressBuilding":"","lng":0,"lat":0,"memo":"")";
  const std::string orderTail =
      R"("productNo":5,"ea":2,"payPrice":77000,"address":"서울 강남구 역삼동","addressBunji":"","addressDetail":"",)"
      R"("addressStreet":"","addressBuilding":"","lng":127.03,"lat":37.5,"memo":"",)";
  // The expected texts fix the key order as well as the values. For create, the owner is a single
  // key: "TARSEL" with company 100 sends only partnerCode, and staff 12 alone sends staffNo.
  // Company -3 counts as given for the check, yet no owner key is written for it. Search has no
  // such choice and sends companyNo and shopNo side by side.
  const TSentCase cases[] = {
      {"info", "PRODUCT_INFO_REQUEST", call(proc_GetRestProductInfo, info), R"({"no":7})"},
      {"order info", "PRODUCT_ORDER_INFO_REQUEST", call(proc_GetRestProductOrderInfo, orderInfo), R"({"no":8})"},
      {"create: partner and company send the partner only", "PRODUCT_CREATE_REQUEST",
       call(proc_SaveRestProductCreate, create("TARSEL", 100, 0, 0)),
       R"({"partnerCode":"TARSEL","name":"헬멧","price":35000,"taxYn":true,"enabledYn":false})"},
      {"create: staff only sends the staff", "PRODUCT_CREATE_REQUEST",
       call(proc_SaveRestProductCreate, create("", 0, 12, 0)),
       R"({"staffNo":12,"name":"헬멧","price":35000,"taxYn":true,"enabledYn":false})"},
      {"create: a negative company passes and goes out without an owner", "PRODUCT_CREATE_REQUEST",
       call(proc_SaveRestProductCreate, create("", -3, 0, 0)),
       R"({"name":"헬멧","price":35000,"taxYn":true,"enabledYn":false})"},
      {"edit sends every key", "PRODUCT_EDIT_REQUEST", call(proc_SaveRestProductEdit, edit),
       R"({"no":4,"name":"조끼","price":0,"taxYn":false,"enabledYn":false})"},
      {"search: page -1, size 0 as 999, company and shop both, no half order pair", "PRODUCT_SEARCH_REQUEST",
       call(proc_GetRestProductSearch, search), R"({"page":-1,"size":999,"companyNo":100,"shopNo":1001})"},
      {"search: every key", "PRODUCT_SEARCH_REQUEST", call(proc_GetRestProductSearch, searchAll),
       R"({"page":-1,"size":20,"order":"name","direction":"ASC","no":3,"name":"헬멧","partnerCode":"TARSEL",)"
       R"("companyNo":100,"shopNo":1001,"enabledYn":false})"},
      {"order search: empty dates sent as empty texts", "PRODUCT_ORDER_SEARCH_REQUEST",
       call(proc_GetRestProductOrderSearch, orderSearch),
       R"({"page":0,"size":999,"searchFromDt":"","searchToDt":"","sellYn":true,"staffNo":12})"},
      {"change: shipYn N sends false", "PRODUCT_ORDER_CHANGE_REQUEST", call(proc_SaveRestProductOrderChange, shipN),
       R"({"no":9,"shipYn":false,"invoiceNo":"6100-22",)" + address + "}"},
      {"change: empty shipYn sends false", "PRODUCT_ORDER_CHANGE_REQUEST",
       call(proc_SaveRestProductOrderChange, shipEmpty), R"({"no":9,"shipYn":false,"invoiceNo":"",)" + address + "}"},
      {"change: shipYn Y sends true", "PRODUCT_ORDER_CHANGE_REQUEST", call(proc_SaveRestProductOrderChange, shipY),
       R"({"no":9,"shipYn":true,"invoiceNo":"6100-22",)" + address + "}"},
  };
  for (const TSentCase& c : cases) {
    // Several cases share a service code, three of them PRODUCT_CREATE_REQUEST, so an earlier body
    // must not be left to be found in place of this one.
    server_.clearReceived();
    c.send();
    EXPECT_EQ(sentBody(c.serviceCode), c.sent) << c.what;
  }
}

TEST_F(ProductServiceTest, OrderAndCancelSendTheDepositPasswordEnciphered) {
  answerEverything();
  TProductOrderResponse placed;
  // Company 100 and staff 12 are both given. The shape below starts with companyNo and has no
  // staffNo, so the company wins over the staff.
  ProductService::proc_SaveRestProductOrder(order("", 100, 12), placed);
  const auto sent = server_.received("PRODUCT_ORDER_REQUEST");
  // Stops the test here when nothing was sent, because sent[0] is read next.
  ASSERT_EQ(sent.size(), 1u);
  const standin::JsonValue& body = sent[0].body();
  // The shape fixes the keys, their order and their types without the values, which leaves the
  // enciphered password to the two checks after it.
  EXPECT_EQ(body.shape(),
            "{companyNo:number,productNo:number,ea:number,payPrice:number,address:string,addressBunji:string,"
            "addressDetail:string,addressStreet:string,addressBuilding:string,lng:number,lat:number,memo:string,"
            "depositPwd:string,otpVerificationNo:number}");
  // Both checks are needed: the first shows that the plain text did not go out, the second that
  // what went out deciphers back to it.
  EXPECT_NE(body["depositPwd"].asString(), "demo-0000");
  EXPECT_EQ(plainOf(body["depositPwd"].asString()), "demo-0000");
  EXPECT_FALSE(body.has("smsVerificationNo"));

  TProductOrderCancelRequest cancel;
  cancel.body.no = 31;
  cancel.body.depositPwd = QStringLiteral("demo-0000");
  cancel.body.otpVerificationNo = 654321;
  // Set so that its absence from the shape below means something; the cancel body has room for the
  // OTP number only.
  cancel.body.smsVerificationNo = 5;
  TProductOrderCancelResponse cancelled;
  ProductService::proc_SaveRestProductOrderCancel(cancel, cancelled);
  const auto sentCancel = server_.received("PRODUCT_ORDER_CANCEL_REQUEST");
  ASSERT_EQ(sentCancel.size(), 1u);
  EXPECT_EQ(sentCancel[0].body().shape(), "{no:number,depositPwd:string,otpVerificationNo:number}");
  EXPECT_EQ(plainOf(sentCancel[0].body()["depositPwd"].asString()), "demo-0000");
  EXPECT_EQ(sentCancel[0].body()["otpVerificationNo"].asInt(), 654321);

  // The buyer: partner first, then company.
  server_.clearReceived();
  ProductService::proc_SaveRestProductOrder(order("TARSEL", 100, 0), placed);
  // Index 0 is this order only because the record was cleared above. Otherwise it would be the
  // first one, sent with companyNo.
  EXPECT_EQ(server_.received("PRODUCT_ORDER_REQUEST").at(0).body().keys().front(), "partnerCode");
  EXPECT_FALSE(server_.received("PRODUCT_ORDER_REQUEST").at(0).body().has("companyNo"));
}

// Answers are scripted although none is expected, so a request that slipped past the local checks
// would still be answered, and the empty record at the end would fail.
TEST_F(ProductServiceTest, RefusalsAnswerLocallyAndSendNothing) {
  answerEverything();
  using namespace ProductService;
  // serviceCode is the _RESPONSE name, because it is compared with the header the routine fills in
  // itself, not with a request.
  struct TRefusal {
    const char* what;
    std::function<THeader()> send;
    const char* serviceCode;
    const char* message;
  };
  // Holds copies of the routine, request and response, and returns the header after the call. The
  // inner lambda must be mutable because the routine writes into the captured response.
  const auto header = [](auto routine, auto request, auto response) {
    return [=]() mutable {
      routine(request, response);
      return response.header;
    };
  };
  // Starts from an order with company 100 as buyer, which is complete. Each variant below takes
  // away exactly one required item, so the refusal can have no other cause.
  TProductOrderRequest noOtp = order("", 100, 0);
  noOtp.body.otpVerificationNo = 0;
  TProductOrderRequest noPassword = order("", 100, 0);
  noPassword.body.depositPwd.clear();
  TProductOrderRequest noBuyer = order("", 0, 0);
  TProductOrderRequest noProduct = order("", 100, 0);
  noProduct.body.productNo = 0;
  TProductCreateRequest noName = create("TARSEL", 0, 0, 0);
  noName.body.name.clear();
  TProductEditRequest editNoName;
  editNoName.body.no = 4;
  TProductEditRequest editNoNo;
  editNoNo.body.name = QStringLiteral("조끼");
  // otpVerificationNo is left unset, while the order number and password are present.
  TProductOrderCancelRequest cancelNoOtp;
  cancelNoOtp.body.no = 3;
  cancelNoOtp.body.depositPwd = QStringLiteral("demo-0000");
  // One message covers every missing item of an order, so the four order cases expect the same
  // text whichever field was blanked.
  const char* orderText = "필수정보가 없습니다.[주문자정보, 상품정보, 예치금비밀번호, OTP인증번호]";
  const char* cancelText = "필수정보가 없습니다.[주문정보, 예치금비밀번호, OTP인증번호]";
  const TRefusal cases[] = {
      {"info no 0", header(proc_GetRestProductInfo, TProductInfoRequest{}, TProductInfoResponse{}),
       "PRODUCT_INFO_RESPONSE", "필수정보가 없습니다.[상품등록번호]"},
      {"create without owner", header(proc_SaveRestProductCreate, create("", 0, 0, 0), TProductCreateResponse{}),
       "PRODUCT_CREATE_RESPONSE", "필수정보가 없습니다.[등록자정보, 상품명]"},
      {"create without name", header(proc_SaveRestProductCreate, noName, TProductCreateResponse{}),
       "PRODUCT_CREATE_RESPONSE", "필수정보가 없습니다.[등록자정보, 상품명]"},
      {"edit without name", header(proc_SaveRestProductEdit, editNoName, TProductEditResponse{}),
       "PRODUCT_EDIT_RESPONSE", "필수정보가 없습니다.[상품번호, 상품명]"},
      {"edit without no", header(proc_SaveRestProductEdit, editNoNo, TProductEditResponse{}), "PRODUCT_EDIT_RESPONSE",
       "필수정보가 없습니다.[상품번호, 상품명]"},
      {"order info no 0", header(proc_GetRestProductOrderInfo, TProductOrderInfoRequest{}, TProductOrderInfoResponse{}),
       "PRODUCT_ORDER_INFO_RESPONSE", "필수정보가 없습니다.[주문번호]"},
      {"order with OTP 0", header(proc_SaveRestProductOrder, noOtp, TProductOrderResponse{}), "PRODUCT_ORDER_RESPONSE",
       orderText},
      {"order without password", header(proc_SaveRestProductOrder, noPassword, TProductOrderResponse{}),
       "PRODUCT_ORDER_RESPONSE", orderText},
      {"order without buyer", header(proc_SaveRestProductOrder, noBuyer, TProductOrderResponse{}),
       "PRODUCT_ORDER_RESPONSE", orderText},
      {"order without product", header(proc_SaveRestProductOrder, noProduct, TProductOrderResponse{}),
       "PRODUCT_ORDER_RESPONSE", orderText},
      {"change no 0",
       header(proc_SaveRestProductOrderChange, TProductOrderChangeRequest{}, TProductOrderChangeResponse{}),
       "PRODUCT_ORDER_CHANGE_RESPONSE", "필수정보가 없습니다.[주문정보]"},
      {"cancel with OTP 0", header(proc_SaveRestProductOrderCancel, cancelNoOtp, TProductOrderCancelResponse{}),
       "PRODUCT_ORDER_CANCEL_RESPONSE", cancelText},
  };
  for (const TRefusal& c : cases) {
    const THeader h = c.send();
    EXPECT_EQ(h.serviceCode, c.serviceCode) << c.what;
    EXPECT_EQ(h.resultCode, "9999") << c.what;
    EXPECT_EQ(h.resultMessage, QString::fromUtf8(c.message)) << c.what;
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(ProductServiceTest, ReadersFillProductsAndOrdersOnSuccessOnly) {
  server_.script("PRODUCT_SEARCH_REQUEST",
                 Answer::ok(Body::object(
                     R"({"total":2,"pages":1,"list":[{"no":1,"name":"헬멧","price":35000.5,"taxYn":true,"enabledYn":true,)"
                     R"("partner":{"code":"TARSEL","name":"타르셀"}},{"no":2,"name":"조끼","price":12000,"taxYn":false,)"
                     R"("enabledYn":true,"company":{"no":100,"name":"운영본사"},"staff":{"no":12,"id":"kim","name":"김기사"},)"
                     R"("shop":{"no":1001,"id":"s1","name":"치킨집"}}]})")));
  TProductSearchResponse found;
  // A leftover entry from an earlier read. The size check of 2 below fails if the reader appends
  // instead of replacing the list.
  found.body.list.append(TProductDto{});
  ProductService::proc_GetRestProductSearch(TProductSearchRequest{}, found);
  EXPECT_EQ(found.body.total, 2);
  ASSERT_EQ(found.body.list.size(), 2);
  // The half survives, so the price is not cut to a whole number. 35000.5 has an exact binary
  // form, which makes the plain comparison valid.
  EXPECT_EQ(found.body.list[0].price, 35000.5);
  EXPECT_TRUE(found.body.list[0].taxYn);
  EXPECT_EQ(found.body.list[0].partner.code, "TARSEL");
  EXPECT_EQ(found.body.list[0].company.no, 0);  // absent: left as it was
  EXPECT_EQ(found.body.list[1].company.name, "운영본사");
  EXPECT_EQ(found.body.list[1].staff.name, "김기사");
  EXPECT_EQ(found.body.list[1].shop.no, 1001);
  EXPECT_TRUE(found.body.list[1].partner.code.isEmpty());

  server_.script("PRODUCT_ORDER_INFO_REQUEST",
                 Answer::ok(Body::object(
                     R"({"no":31,"sellPartnerCode":"TARSEL","sellName":"타르셀","buyCompanyNo":300,"buyName":"역삼지점",)"
                     R"("productNo":1,"productName":"헬멧","ea":2,"price":35000,"tax":3500,"totalPrice":70000,)"
                     R"("totalTax":7000,"payDt":"2024-05-01 10:00:00","invoiceNo":"6100","lng":127.03,"lat":37.5,"memo":"문 앞"})")));
  TProductOrderInfoRequest info;
  info.body.no = 31;
  TProductOrderInfoResponse read;
  ProductService::proc_GetRestProductOrderInfo(info, read);
  EXPECT_EQ(read.header.resultCode, "0000");
  EXPECT_EQ(read.body.no, 31);
  EXPECT_EQ(read.body.sellPartnerCode, "TARSEL");
  EXPECT_EQ(read.body.buyCompanyNo, 300);
  EXPECT_EQ(read.body.ea, 2);
  EXPECT_EQ(read.body.totalTax, 7000);
  EXPECT_EQ(read.body.lat, 37.5);
  EXPECT_EQ(read.body.memo, "문 앞");

  // The failing answer carries a body with no 99 on purpose. The fresh response must still hold 0
  // afterwards, so a body is read only when the result code reports success.
  server_.script("PRODUCT_ORDER_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(R"({"no":99})")));
  TProductOrderInfoResponse missing;
  ProductService::proc_GetRestProductOrderInfo(info, missing);
  EXPECT_EQ(missing.header.resultCode, "0012");
  EXPECT_EQ(missing.body.no, 0);
}

TEST_F(ProductServiceTest, DeadServerIsReportedUnderTheRoutineAndLogsNoPassword) {
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TProductOrderResponse placed;
  ProductService::proc_SaveRestProductOrder(order("", 100, 0), placed);
  // With no answer at all the result code stays empty, unlike the "9999" of a local refusal.
  EXPECT_EQ(placed.header.resultCode, "");
  const QString log = ServiceTest::errorLog();
  EXPECT_TRUE(log.contains("ProductService") && log.contains("proc_SaveRestProductOrder")) << log.toStdString();
  // The log may show the password neither in plain nor in its enciphered form.
  EXPECT_FALSE(log.contains("demo-0000"));
  EXPECT_FALSE(log.contains(func_EncryptDecrypt(QStringLiteral("demo-0000"), QStringLiteral("E"))));
}

}  // namespace
