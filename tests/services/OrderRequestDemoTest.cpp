// The order requests against the demo agency, as the demo console makes
// them: a quote by the demo tariff, an order created, dispatched alone and in
// a batch, edited and read back with its change history, each change pushed
// to a connected console; searches by rider and request time, details by
// the shop's order number.
#include <gtest/gtest.h>

#include <QDateTime>
#include <set>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/OrderService.h"
#include "tools/standin/FieldCipherHook.h"

using namespace OrderService;

namespace {

// Sends typed requests through the order service's proc_ functions and checks two results: the
// response each call fills in, and the packet that an accepted write pushes to console_. The
// pushes form a queue that nextPush() consumes one at a time, so a test must read them in the
// order of its writes; leaving one unread shifts every later check by one. Expected times, fees
// and sale numbers all rest on the clock frozen in SetUp(), and expected order numbers on the demo
// data that the base fixture sets up.
class OrderRequestDemoTest : public ServiceTest::DemoFixture {
 protected:
  // The base fixture comes first because the steps here build on its server_. The cipher is set
  // before the console connects, so no push can reach the console without it. A failed ASSERT in
  // SetUp() makes gtest skip the test body, so no test waits for pushes on a link that was never
  // made.
  void SetUp() override {
    DemoFixture::SetUp();
    Clock::freezeAt(QDateTime(QDate(2026, 3, 14), QTime(15, 0, 0)));  // a Saturday
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    ASSERT_TRUE(console_.connectTo(server_));
  }
  // Undoes SetUp() in reverse: the console is dropped while the server still exists. The clock is
  // process-wide, so leaving it frozen would carry 15:00 over into tests of other fixtures.
  void TearDown() override {
    console_.abort();
    Clock::useSystemClock();
    DemoFixture::TearDown();
  }

  // The next pushed packet the console receives (none after 5 s).
  ApiUtils::JsonObject nextPush() { return console_.next(); }
  static QString codeOf(const ApiUtils::JsonObject& packet) { return ServiceTest::PushClient::codeOf(packet); }
  // Fits packets whose body is one whole order, as after a create, change or edit. A pickup shift
  // pushes a body with an "orders" array instead, which its test unpacks itself.
  static TOrderDetailDto orderOf(const ApiUtils::JsonObject& packet) {
    TOrderDetailDto order;
    proc_GetOrderDetailDto(ApiUtils::jValueToObject(packet, "body"), order);
    return order;
  }

  // A complete valid order that several tests share, so the figures here feed expectations
  // elsewhere. 1850 m on a Saturday afternoon gives a fee of 3000 + 500 + 500 = 4000, and with the
  // amount of 20000 the cash price becomes 24000. Changing distance, pickup time or amount means
  // recomputing those checks.
  static TOrderRequestRequest newOrder() {
    TOrderRequestRequest request;
    TOrderRequestFormParams& f = request.body;
    f.shopNo = 1001;
    f.shareYn = QStringLiteral("N");
    f.kindCode = QStringLiteral("F");
    f.pickupName = QStringLiteral("역삼분식");
    f.pickupTelNo = QStringLiteral("0255551001");
    f.pickupAddress = QStringLiteral("서울특별시 강남구 역삼동");
    f.pickupAddressBunji = QStringLiteral("824-1");
    f.pickupRequestDt = QStringLiteral("2026-03-14 15:30:00");
    f.deliveryName = QStringLiteral("새 고객");
    f.deliveryTelNo = QStringLiteral("05012345678");
    f.deliveryAddress = QStringLiteral("서울특별시 강남구 도곡동");
    f.deliveryAddressBunji = QStringLiteral("411");
    f.deliveryLng = 127.0465;
    f.deliveryLat = 37.4884;
    f.distance = 1850;
    f.amount = 20000;
    f.requestPaymentCodes = {QStringLiteral("T")};
    TOrderItemDto item;
    item.name = QStringLiteral("김밥");
    item.ea = 2;
    item.price = 5000;
    // Option list as JSON text inside a string field. The create test expects the same text back
    // character for character, so spacing and key order matter.
    item.strOptions = QStringLiteral(R"([{"no":1,"name":"참치","ea":1,"price":1000}])");
    f.items << item;
    // The one item object is changed and appended again, each append storing a copy. What isn't
    // reset carries over from the item before, which is why strOptions is cleared for the last
    // one.
    item.name = QStringLiteral("라면");
    item.ea = 0;  // not sent
    f.items << item;
    item.ea = 1;
    item.price = 10000;
    item.strOptions.clear();
    f.items << item;
    return request;
  }

  // Returns the whole response, so that callers can check refusals as well as results. A staffNo
  // of 0 names no rider.
  static TOrderChangeResponse change(qint32 no, const char* status, qint32 staffNo) {
    TOrderChangeRequest request;
    request.header.serviceCode = QStringLiteral("ORDER_CHANGE_REQUEST");
    request.body.no = no;
    request.body.processStatusCode = QString::fromLatin1(status);
    request.body.staffNo = staffNo;
    TOrderChangeResponse response;
    proc_SaveRestOrderChange(request, response);
    return response;
  }

  // The callback sets only the filters a test cares about; the rest keep their defaults. Numbers
  // come back in the order the service lists them, and the comparisons with QList check that order
  // too.
  static QList<qint32> search(const std::function<void(TOrderSearchParams&)>& fill) {
    TOrderSearchRequest request;
    request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
    fill(request.body);
    TOrderSearchResponse response;
    proc_GetRestOrderSearch(request, response);
    QList<qint32> numbers;
    for (const TOrderSummaryDto& o : response.body.list) numbers << o.no;
    return numbers;
  }

  ServiceTest::PushClient console_;
};

// Each surcharge is checked on its own and then in the total: 3000 + 500 + 500 + 700 = 4700. The
// countFee of 300 is reported beside the total and is not part of it.
TEST_F(OrderRequestDemoTest, QuoteFollowsTheDemoTariff) {
  TOrderPriceRequest request;
  request.body.shopNo = 1001;
  request.body.pickupRequestDt = QStringLiteral("2026-03-14 15:30:00");
  request.body.distance = 1850;
  request.body.manualFee = 700;
  TOrderPriceResponse response;
  proc_GetRestOrderPrice(request, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  const TOrderPriceDto& fee = response.body;
  EXPECT_EQ(fee.pickupDelayDt, "2026-03-14 15:30:00");
  EXPECT_EQ(fee.distanceKind, "S");
  EXPECT_EQ(fee.distance, 1850);
  EXPECT_EQ(fee.amountFee, 3000);
  EXPECT_EQ(fee.distanceFee, 500);  // one started kilometre past the first
  EXPECT_EQ(fee.saturdayFee, 500);
  EXPECT_EQ(fee.nightFee, 0);
  EXPECT_EQ(fee.manualFee, 700);
  EXPECT_EQ(fee.deliveryFee, 4700);
  EXPECT_EQ(fee.countFee, 300);

  // A night pickup 4.2 km away on a Sunday: 3000 + 2 x 500 + 2 x 700 + 1000 + 500.
  request.body.pickupRequestDt = QStringLiteral("2026-03-15 23:10:00");
  // 4200 m is 3200 m past the first kilometre, so four started kilometres: two at 500 and two at
  // 700, 2400 in all. The response object is used again, so the zero saturdayFee below also shows
  // that the first quote's 500 was replaced.
  request.body.distance = 4200;
  request.body.manualFee = 0;
  proc_GetRestOrderPrice(request, response);
  EXPECT_EQ(response.body.distanceFee, 2400);
  EXPECT_EQ(response.body.nightFee, 1000);
  EXPECT_EQ(response.body.sundayFee, 500);
  EXPECT_EQ(response.body.saturdayFee, 0);
  EXPECT_EQ(response.body.deliveryFee, 6900);
}

// One order goes through all its stages, and each step relies on the state left by the one before.
// The four accepted writes (create, dispatch, batch, edit) must match the four history rows at the
// end.
TEST_F(OrderRequestDemoTest, OrderIsCreatedDispatchedEditedAndItsHistoryKept) {
  TOrderRequestResponse created;
  proc_SaveRestOrderRequest(newOrder(), created);
  ASSERT_EQ(created.header.resultCode, "0000");
  const TOrderDetailDto& order = created.body;
  EXPECT_EQ(order.no, 500100);
  EXPECT_EQ(order.companyNo, 300);
  EXPECT_EQ(order.branchNo, 200);
  EXPECT_EQ(order.shopName, "역삼분식");
  // The request gave no sale number, so it is made from the day and the order number: 20260314
  // followed by 500100.
  EXPECT_EQ(order.saleNo, "20260314500100");
  EXPECT_EQ(order.requestDt, "2026-03-14 15:00:00");
  EXPECT_EQ(order.processStatusCode, "SO");
  EXPECT_EQ(order.pickupTelNo, "0255551001");
  EXPECT_EQ(order.deliveryTelNo, "05012345678");
  EXPECT_EQ(order.deliveryFee, 4000);
  EXPECT_EQ(order.cashPrice, 24000);
  // Three items went in, but the one with ea 0 is dropped, so index 1 is the second 라면 entry with
  // ea 1 and price 10000.
  ASSERT_EQ(order.items.size(), 2);
  EXPECT_EQ(order.items[0].strOptions, R"([{"no":1,"name":"참치","ea":1,"price":1000}])");
  EXPECT_EQ(order.items[1].name, "라면");
  EXPECT_EQ(order.items[1].totalPrice, 10000);
  EXPECT_EQ(order.shopInfo.vanKStoreCode, "DEMO-TID-1001");

  ApiUtils::JsonObject push = nextPush();
  EXPECT_EQ(codeOf(push), "ORDER_REQUEST_CALLBACK");
  EXPECT_EQ(orderOf(push).no, 500100);
  EXPECT_EQ(orderOf(push).deliveryTelNo, "05012345678");  // enciphered on the link

  // A dispatch needs a rider, and a manager is none.
  EXPECT_EQ(change(500100, "CO", 13).header.resultCode, "0003");
  const TOrderChangeResponse dispatched = change(500100, "CO", 21);
  ASSERT_EQ(dispatched.header.resultCode, "0000");
  EXPECT_EQ(dispatched.body.processPreStatusCode, "SO");
  EXPECT_EQ(dispatched.body.processStatusCode, "CO");
  EXPECT_EQ(dispatched.body.staffNo, 21);
  EXPECT_EQ(dispatched.body.staffName, "김배달");
  // The next packet is already the one for rider 21, so the refused dispatch to 13 pushed nothing.
  push = nextPush();
  EXPECT_EQ(codeOf(push), "ORDER_CHANGE_CALLBACK");
  EXPECT_EQ(orderOf(push).staffNo, 21);

  // A multi-dispatch of this order and a seed order to another rider.
  TOrderChangeBatchRequest batch;
  // Results and pushes both follow the order of the forms, so index 0 is 500100 and index 1 is
  // 500001. Each result has a header of its own beside the batch's header.
  for (qint32 no : {500100, 500001}) {
    TOrderChangeForm f;
    f.no = no;
    f.processStatusCode = QStringLiteral("DA");
    f.staffNo = 22;
    batch.body.forms << f;
  }
  TOrderChangeBatchResponse batched;
  proc_SaveRestOrderChangeBatch(batch, batched);
  ASSERT_EQ(batched.header.resultCode, "0000");
  ASSERT_EQ(batched.body.list.size(), 2);
  EXPECT_EQ(batched.body.list[0].header.resultCode, "0000");
  EXPECT_EQ(batched.body.list[1].data.no, 500001);
  EXPECT_EQ(batched.body.list[1].data.staffName, "이라이더");
  EXPECT_EQ(batched.body.list[1].data.saleNo, "202603140001");  // the seed's text filled
  EXPECT_EQ(orderOf(nextPush()).no, 500100);
  EXPECT_EQ(orderOf(nextPush()).no, 500001);

  TOrderEditRequest edit;
  // Copies just the part that creating and editing share. The number and the changed fields are
  // set afterwards, since this assignment would overwrite any of them that belong to the shared
  // part.
  static_cast<TOrderEntryParams&>(edit.body) = newOrder().body;
  edit.body.no = 500100;
  edit.body.deliveryName = QStringLiteral("바뀐 고객");
  edit.body.distance = 4200;
  TOrderEditResponse edited;
  proc_SaveRestOrderEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  EXPECT_EQ(edited.body.deliveryName, "바뀐 고객");
  // 3000 + 2400 for 4200 m + 500 for Saturday. The fee is worked out again from the edited
  // distance; the 4000 of the created order does not stay.
  EXPECT_EQ(edited.body.deliveryFee, 5900);
  EXPECT_EQ(edited.body.staffNo, 22);  // the status stays
  push = nextPush();
  EXPECT_EQ(codeOf(push), "ORDER_EDIT_CALLBACK");
  EXPECT_EQ(orderOf(push).deliveryName, "바뀐 고객");

  TOrderTransactionResponse history;
  proc_GetRestOrderTransaction(TSearchOrderTransactionDto{500100, 0, {}, {}}, history);
  ASSERT_EQ(history.header.resultCode, "0000");
  ASSERT_EQ(history.body.list.size(), 4);
  QStringList rows;
  for (const TOrderTransactionDto& row : history.body.list)
    rows << row.viewProcessStatusCode() + u'|' + row.viewCreatedTransactionType() + u'|' + row.viewCreatedActorType() +
                u'|' + QString::number(row.orderData.staffNo);
  // Each row holds the order as it stood after that write. The last two look the same because the
  // edit changed neither status nor rider; its new deliveryName is what tells them apart. The
  // refused dispatch left no row.
  EXPECT_EQ(rows, (QStringList{"주문접수|생성|업체|0", "강제배정|수정|업체|21", "배차완료|수정|업체|22",
                               "배차완료|수정|업체|22"}));
  EXPECT_EQ(history.body.list[0].orderData.deliveryTelNo, "05012345678");
  EXPECT_EQ(history.body.list[3].orderData.deliveryName, "바뀐 고객");

  // The seed order's history starts with its creation.
  proc_GetRestOrderTransaction(TSearchOrderTransactionDto{500001, 0, {}, {}}, history);
  // Creation plus the batch dispatch. Getting 2 rows in a response that held 4 shows that the list
  // is replaced and not appended to.
  ASSERT_EQ(history.body.list.size(), 2);
  EXPECT_EQ(history.body.list[0].createdDt, "2026-03-14 11:40:00");
  EXPECT_EQ(history.body.list[1].orderData.processPreStatusCode, "SO");
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(OrderRequestDemoTest, NewOrdersTakeNumbersNoDemoOrderHolds) {
  // The day before's completed orders are numbered right after the first new one.
  std::set<qint64> held;
  // Taken before any order is created, so that the set holds demo numbers only.
  for (const standin::JsonValue& o : demo_.orders()) held.insert(o["no"].asInt());
  // Guards the premise: without a demo order at 500101, the loop below would pass without ever
  // meeting a taken number.
  ASSERT_TRUE(held.count(500101));
  TOrderInfoRequest old;
  old.body.no = 500101;
  TOrderInfoResponse before;
  proc_GetRestOrderInfo(old, before);
  ASSERT_EQ(before.header.resultCode, "0000");

  std::set<qint32> numbers;
  // A single order would prove little: the first new number is 500100, and only the next one runs
  // into the held 500101 and has to step past it.
  for (int i = 0; i < 3; ++i) {
    TOrderRequestResponse created;
    proc_SaveRestOrderRequest(newOrder(), created);
    ASSERT_EQ(created.header.resultCode, "0000");
    EXPECT_FALSE(held.count(created.body.no)) << created.body.no << " is a demo order's number";
    EXPECT_TRUE(numbers.insert(created.body.no).second) << created.body.no << " given twice";
    EXPECT_EQ(created.body.deliveryName, "새 고객");
  }
  // The old order is as it was.
  TOrderInfoResponse after;
  proc_GetRestOrderInfo(old, after);
  EXPECT_EQ(after.body.processStatusCode, before.body.processStatusCode);
  EXPECT_EQ(after.body.requestDt, before.body.requestDt);
  EXPECT_EQ(after.body.deliveryName, before.body.deliveryName);
}

// Covers completion, cancelling and taking up a status again, then two refusals: 0012 for an
// unknown order and 0003 for an unknown status.
TEST_F(OrderRequestDemoTest, ChangesApplyTheStatusAndCompletion) {
  EXPECT_EQ(change(500003, "DD", 0).body.completeStatusCode, "Y");
  TOrderInfoRequest request;
  request.body.no = 500003;
  TOrderInfoResponse info;
  proc_GetRestOrderInfo(request, info);
  EXPECT_EQ(info.body.processStatusCode, "DD");
  // The completion time is the frozen clock's, and the payment codes requested are taken over as
  // those completed, since the change itself named none.
  EXPECT_EQ(info.body.deliveryCompleteDt, "2026-03-14 15:00:00");
  EXPECT_EQ(info.body.completePaymentCodes, info.body.requestPaymentCodes);

  const TOrderChangeResponse cancelled = change(500002, "DR", 0);
  EXPECT_EQ(cancelled.body.processStatusCode, "DR");
  // Order 500002 belongs to rider 21 in the demo data, as the search test shows, so the 0 means
  // cancelling took the rider off.
  EXPECT_EQ(cancelled.body.staffNo, 0);
  EXPECT_EQ(change(500005, "SE", 0).body.completeStatusCode, "N");
  EXPECT_EQ(change(999999, "SE", 0).header.resultCode, "0012");
  EXPECT_EQ(change(500001, "XX", 0).header.resultCode, "0003");
  // Three pushes for the three accepted changes, to 500003, 500002 and 500005.
  for (const char* code : {"ORDER_CHANGE_CALLBACK", "ORDER_CHANGE_CALLBACK", "ORDER_CHANGE_CALLBACK"})
    EXPECT_EQ(codeOf(nextPush()), code);
}

TEST_F(OrderRequestDemoTest, SearchFiltersByRiderAndRequestTime) {
  // With no filter set, the previous day's order 500101 is not listed; it takes an explicit time
  // range, as in the last search below, to find it.
  EXPECT_EQ(search([](TOrderSearchParams&) {}),
            (QList<qint32>{500001, 500002, 500003, 500004, 500006, 500007, 500011, 500012, 500013, 500014}));
  EXPECT_EQ(search([](TOrderSearchParams& p) { p.staffNo = 21; }),
            (QList<qint32>{500002, 500003, 500007, 500011, 500013, 500014}));
  EXPECT_EQ(search([](TOrderSearchParams& p) {
              p.searchFromDt = QStringLiteral("2026-03-14 11:00:00");
              p.searchToDt = QStringLiteral("2026-03-14 11:30:00");
            }),
            (QList<qint32>{500002, 500003, 500006}));
  EXPECT_EQ(search([](TOrderSearchParams& p) {
              // The range runs from 06:00 to 06:00 the next day. Thirty hours before the frozen
              // 15:00 is 09:00 on the 13th, which falls inside it.
              p.searchFromDt = QStringLiteral("2026-03-13 06:00:00");
              p.searchToDt = QStringLiteral("2026-03-14 06:00:00");
            }),
            QList<qint32>{500101});  // the history's order of 30 hours before
  // The statistics window's archive code is answered too.
  TOrderSearchRequest archive;
  // Built by hand because search() fixes the service code and returns neither the header nor the
  // total.
  archive.header.serviceCode = QStringLiteral("VIEW_ORDER_SEARCH_REQUEST");
  archive.body.companyNo = 200;
  TOrderSearchResponse found;
  proc_GetRestOrderSearch(archive, found);
  EXPECT_EQ(found.header.resultCode, "0000");
  EXPECT_EQ(found.body.total, 13);  // 200's and those of 300 under it
}

// A sale number is looked up together with its shop, so the same text under shop 1002 finds
// nothing and gives 0012.
TEST_F(OrderRequestDemoTest, DetailByTheShopOrderNumber) {
  TOrderInfoRequest request;
  request.body.shopNo = 1001;
  request.body.saleNo = QStringLiteral("202603140002");
  TOrderInfoResponse info;
  proc_GetRestOrderInfo(request, info);
  ASSERT_EQ(info.header.resultCode, "0000");
  EXPECT_EQ(info.body.no, 500002);

  request.body.shopNo = 1002;  // another shop's order number
  TOrderInfoResponse none;
  proc_GetRestOrderInfo(request, none);
  EXPECT_EQ(none.header.resultCode, "0012");

  request.header.serviceCode = QStringLiteral("VIEW_ORDER_INFO_REQUEST");
  // The request still carries shop 1002 and the earlier sale number, yet the answer is 500004: a
  // given order number decides the lookup.
  request.body.no = 500004;
  TOrderInfoResponse archived;
  proc_GetRestOrderInfo(request, archived);
  EXPECT_EQ(archived.body.no, 500004);
}

TEST_F(OrderRequestDemoTest, PickupShiftsMoveTheOrdersAndArePushed) {
  THeader header;
  // Shifts are in seconds, and negative ones move the pickup earlier: -600 turns 12:00 into 11:50.
  // An unknown number in the list doesn't fail the call.
  ASSERT_TRUE(proc_SaveRestOrderDelayEdit({500001, 999999}, -600, header));
  EXPECT_EQ(header.resultCode, "0000");
  const ApiUtils::JsonObject push = nextPush();
  ASSERT_EQ(codeOf(push), "ORDER_DELAY_EDIT_CALLBACK");
  TOrderDelays delays;
  const ApiUtils::JsonArray orders = ApiUtils::jValueToValue(ApiUtils::jValueToObject(push, "body"), "orders").toArray();
  // emplace_back() adds an empty entry and returns a reference to it, which the parser then fills
  // in place.
  for (int i = 0; i < orders.count(); ++i) proc_GetOrderDelay(orders.objectAt(i), delays.emplace_back());
  ASSERT_EQ(delays.size(), 1);  // the unknown order is left out
  EXPECT_EQ(delays[0].no, 500001);
  EXPECT_EQ(delays[0].pickupDelayDt, "2026-03-14 11:50:00");  // from the requested 12:00

  // A second shift starts from the shifted time.
  ASSERT_TRUE(proc_SaveRestOrderDelayEdit({500001}, 900, header));
  EXPECT_EQ(codeOf(nextPush()), "ORDER_DELAY_EDIT_CALLBACK");
  TOrderInfoRequest request;
  request.body.no = 500001;
  TOrderInfoResponse info;
  proc_GetRestOrderInfo(request, info);
  // The time before the latest shift is kept beside the new one: 11:50 + 900 s = 12:05. Starting
  // again from the requested 12:00 would have given 12:15.
  EXPECT_EQ(info.body.pickupDelayPreDt, "2026-03-14 11:50:00");
  EXPECT_EQ(info.body.pickupDelayDt, "2026-03-14 12:05:00");

  ASSERT_TRUE(proc_SaveRestOrderDelayEdit({}, 300, header));  // nothing to shift, nothing pushed
  EXPECT_EQ(header.resultCode, "0000");
}

}  // namespace
