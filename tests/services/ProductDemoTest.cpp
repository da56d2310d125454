// The product and cost services against the stand-in's demo agency, logged
// in as a demo manager with the console's field cipher on both sides: the
// catalogue with its sellers, orders paid with the demo deposit password and
// an OTP number, and costs of the three kinds with their bookings.
#include <gtest/gtest.h>

#include <QDate>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "services/CostService.h"
#include "services/ProductService.h"

namespace {

// The wrappers turn each search into a single call, so a test states just the filters it cares
// about and compares record numbers. They are static and keep nothing between calls; the session
// comes from the login that each test makes first.
class ProductDemoTest : public ServiceTest::CipherDemoFixture {
 protected:
  // The answer of a search routine to a request with these params.
  template <class Request, class Response>
  static Response search(void (*routine)(const Request&, Response&), const decltype(Request::body)& params) {
    // Both types are deduced from the routine's pointer alone. The params type is written through
    // decltype, which takes no part in deduction, so a mismatch is an error at the call and not an
    // ambiguous template.
    Request request;
    request.body = params;
    Response response;
    routine(request, response);
    return response;
  }
  static TProductSearchResponse products(const TProductSearchParams& params = {}) {
    // Default params carry no filter, so a call without arguments asks for whatever the logged-in
    // user may see.
    return search(ProductService::proc_GetRestProductSearch, params);
  }
  static TProductOrderSearchResponse productOrders(const TProductOrderSearchParams& params = {}) {
    return search(ProductService::proc_GetRestProductOrderSearch, params);
  }
  static TCostSearchResponse costs(const TCostSearchParams& params = {}) {
    return search(CostService::proc_GetRestCostSearch, params);
  }
  static TCostLogSearchResponse bookings(const TCostLogSearchParams& params = {}) {
    return search(CostService::proc_GetRestCostLogSearch, params);
  }
  template <class List>
  static QList<qint32> numbers(const List& list) {
    // Keeps the order of the answer, so comparing numbers checks the sorting along with the
    // selection.
    QList<qint32> out;
    for (const auto& r : list) out << r.no;
    return out;
  }
  // The business day turns over at six in the morning, not at midnight: 05:30 on the 10th still
  // gives the 9th, and 06:00 gives the 10th. The offset counts whole days from there, negative for
  // the past.
  static QString businessDay(int offset = 0) {
    const QDateTime now = Clock::now();
    // The date and the hour come from one reading of the clock, so a run across midnight cannot
    // mix two days.
    const QDate day = now.time().hour() < 6 ? now.date().addDays(-1) : now.date();
    return day.addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
  }

  static TProductOrderRequest orderOfHelmets(const QString& password) {
    TProductOrderRequest request;
    request.body.shopNo = 1001;
    request.body.productNo = 7002;
    request.body.ea = 3;
    // The amount to pay includes tax: 48000 plus 4800 is 52800 for one helmet, so three cost
    // 158400. That equals the total price of 144000 plus the total tax of 14400 expected below.
    request.body.payPrice = 3 * 52800;
    request.body.address = QStringLiteral("서울특별시 강남구 역삼동");
    request.body.addressDetail = QStringLiteral("1층");
    request.body.lng = 127.0351;
    request.body.lat = 37.4981;
    request.body.memo = QStringLiteral("배달 기사용");
    // The password is the one thing that varies, so a refused and an accepted order differ in
    // nothing else.
    request.body.depositPwd = password;
    request.body.otpVerificationNo = 123456;
    return request;
  }
};

TEST_F(ProductDemoTest, CatalogueListsTheSellersByTheirShortReaders) {
  logIn("A");
  const TProductSearchResponse all = products();
  ASSERT_EQ(all.header.resultCode, "0000") << all.header.resultMessage.toStdString();
  ASSERT_EQ(numbers(all.body.list), (QList<qint32>{7001, 7002, 7003}));
  const TProductDto& bag = all.body.list[0];
  EXPECT_EQ(bag.name, "배달 가방(대)");
  EXPECT_EQ(bag.price, 35000);
  EXPECT_TRUE(bag.taxYn);
  EXPECT_TRUE(bag.enabledYn);
  EXPECT_EQ(bag.partner.code, "TARSEL");
  EXPECT_EQ(bag.partner.name, "타르셀");
  // A product has one kind of seller and the other party reads as empty: the bag belongs to a
  // partner and has company number 0, while the helmet belongs to company 100 and has no partner
  // code.
  EXPECT_EQ(bag.company.no, 0);
  EXPECT_EQ(all.body.list[1].company.no, 100);
  EXPECT_EQ(all.body.list[1].company.name, "타르셀 운영본사");
  EXPECT_TRUE(all.body.list[1].partner.code.isEmpty());

  // Every named party counts: the partner's and the company's products.
  TProductSearchParams sellers;
  // Partner TARSEL sells 7001 and company 100 sells 7002 and 7003. Naming both gives the union,
  // where an intersection would be empty. By falling price the helmet at 48000 comes before the
  // bag at 35000.
  sellers.partnerCode = QStringLiteral("TARSEL");
  sellers.companyNo = 100;
  sellers.order = QStringLiteral("price");
  sellers.direction = QStringLiteral("DESC");
  EXPECT_EQ(numbers(products(sellers).body.list), (QList<qint32>{7002, 7001, 7003}));
  TProductSearchParams company;
  company.companyNo = 100;
  EXPECT_EQ(numbers(products(company).body.list), (QList<qint32>{7002, 7003}));
  TProductSearchParams disabled;
  // The flag is text in the params because it has three states: Y, N, and empty for both, which is
  // why the first search also listed the disabled 7003.
  disabled.enabledYn = QStringLiteral("N");
  EXPECT_EQ(numbers(products(disabled).body.list), QList<qint32>{7003});
  TProductSearchParams enabled;
  enabled.enabledYn = QStringLiteral("Y");
  EXPECT_EQ(numbers(products(enabled).body.list), (QList<qint32>{7001, 7002}));
}

TEST_F(ProductDemoTest, ShopCreatesAndEditsAProduct) {
  logIn("A");
  TProductCreateRequest create;
  create.body.shopNo = 1001;
  create.body.name = QStringLiteral("떡볶이 밀키트");
  create.body.price = 9000;
  // Requests carry flags as Y or N text, while the answers hold them as booleans, so this N is
  // checked as false below.
  create.body.taxYn = QStringLiteral("N");
  create.body.enabledYn = QStringLiteral("Y");
  TProductCreateResponse created;
  ProductService::proc_SaveRestProductCreate(create, created);
  ASSERT_EQ(created.header.resultCode, "0000") << created.header.resultMessage.toStdString();
  // The highest product in the catalogue is 7003, so a larger number means a new record.
  EXPECT_GT(created.body.no, 7003);
  EXPECT_EQ(created.body.shop.no, 1001);
  EXPECT_EQ(created.body.shop.name, "역삼분식");
  EXPECT_FALSE(created.body.taxYn);

  // The edit names the product and no owner. The shop read back at the end shows that the owner
  // from the creation is kept.
  TProductEditRequest edit;
  edit.body.no = created.body.no;
  edit.body.name = QStringLiteral("떡볶이 밀키트(2인)");
  edit.body.price = 12000;
  edit.body.taxYn = QStringLiteral("Y");
  edit.body.enabledYn = QStringLiteral("N");
  TProductEditResponse edited;
  ProductService::proc_SaveRestProductEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  // The product is fetched again and not judged by the edit's own answer, which could merely echo
  // the request.
  TProductInfoRequest info;
  info.body.no = created.body.no;
  TProductInfoResponse read;
  ProductService::proc_GetRestProductInfo(info, read);
  ASSERT_EQ(read.header.resultCode, "0000");
  EXPECT_EQ(read.body.name, "떡볶이 밀키트(2인)");
  EXPECT_EQ(read.body.price, 12000);
  EXPECT_FALSE(read.body.enabledYn);
  EXPECT_EQ(read.body.shop.name, "역삼분식");

  // A negative company and nothing else passes the console and leaves no owner key.
  TProductCreateRequest ownerless;
  // The console's own check lets this through, so the refusal with 0003 comes from the agency.
  ownerless.body.companyNo = -1;
  ownerless.body.name = QStringLiteral("주인 없는 상품");
  TProductCreateResponse refused;
  ProductService::proc_SaveRestProductCreate(ownerless, refused);
  EXPECT_EQ(refused.header.resultCode, "0003");
  // The number 9999 belongs to no product. An unknown record answers 0012, the same code that a
  // second cancellation of an order gets.
  info.body.no = 9999;
  TProductInfoResponse none;
  ProductService::proc_GetRestProductInfo(info, none);
  EXPECT_EQ(none.header.resultCode, "0012");
}

TEST_F(ProductDemoTest, OrderIsPaidWithTheDemoDepositPasswordAndCancelledOnce) {
  logIn("A");
  // The wrong password is tried first, on an order that is otherwise valid, so 0002 can be blamed
  // on nothing else.
  TProductOrderResponse wrong;
  ProductService::proc_SaveRestProductOrder(orderOfHelmets(QStringLiteral("wrong-password")), wrong);
  EXPECT_EQ(wrong.header.resultCode, "0002");
  EXPECT_EQ(wrong.header.resultMessage, "예치금 비밀번호가 일치하지 않습니다.");
  // The field must not travel as typed, since the cipher is applied before sending. The check has
  // to stand before the next order, which would become the last one received.
  EXPECT_NE(server_.lastReceived("PRODUCT_ORDER_REQUEST")->body()["depositPwd"].asString(), "wrong-password");

  TProductOrderResponse placed;
  ProductService::proc_SaveRestProductOrder(orderOfHelmets(QStringLiteral("demo-0000")), placed);
  ASSERT_EQ(placed.header.resultCode, "0000") << placed.header.resultMessage.toStdString();
  const TProductOrderDto& o = placed.body;
  // The demo data ends at order 8003, so a new order has a higher number.
  EXPECT_GT(o.no, 8003);
  EXPECT_EQ(o.sellCompanyNo, 100);
  EXPECT_EQ(o.sellName, "타르셀 운영본사");
  EXPECT_EQ(o.buyShopNo, 1001);
  EXPECT_EQ(o.buyName, "역삼분식");
  EXPECT_EQ(o.productName, "배달 헬멧");
  EXPECT_EQ(o.ea, 3);
  // Price and tax are for one piece, and the totals multiply them by the count: 48000 times 3 is
  // 144000, and 4800 times 3 is 14400.
  EXPECT_EQ(o.price, 48000);
  EXPECT_EQ(o.tax, 4800);
  EXPECT_EQ(o.totalPrice, 144000);
  EXPECT_EQ(o.totalTax, 14400);
  // Payment is stamped with the calendar date, so this compares with the clock and not with
  // businessDay, which lags a day behind between midnight and six.
  EXPECT_EQ(o.payDt.left(10), Clock::now().date().toString(QStringLiteral("yyyy-MM-dd")));
  EXPECT_TRUE(o.shipDt.isEmpty());
  EXPECT_EQ(o.addressDetail, "1층");
  EXPECT_DOUBLE_EQ(o.lng, 127.0351);

  // A change carries the address and position along with the shipping data, so the values that
  // should stay are copied from the placed order.
  TProductOrderChangeRequest ship;
  ship.body.no = o.no;
  ship.body.shipYn = QStringLiteral("Y");
  ship.body.invoiceNo = QStringLiteral("6100-2200-3300");
  ship.body.address = o.address;
  ship.body.addressDetail = QStringLiteral("2층");
  ship.body.lng = o.lng;
  ship.body.lat = o.lat;
  TProductOrderChangeResponse shipped;
  ProductService::proc_SaveRestProductOrderChange(ship, shipped);
  ASSERT_EQ(shipped.header.resultCode, "0000");
  EXPECT_FALSE(shipped.body.shipDt.isEmpty());
  EXPECT_EQ(shipped.body.invoiceNo, "6100-2200-3300");
  EXPECT_EQ(shipped.body.addressDetail, "2층");
  // A later change without shipYn keeps the shipping time.
  ship.body.shipYn.clear();
  ship.body.memo = QStringLiteral("경비실");
  TProductOrderChangeResponse memo;
  ProductService::proc_SaveRestProductOrderChange(ship, memo);
  // Comparing the two time texts shows that the shipping time was neither cleared nor stamped anew
  // by the second change.
  EXPECT_EQ(memo.body.shipDt, shipped.body.shipDt);
  EXPECT_EQ(memo.body.memo, "경비실");

  TProductOrderCancelRequest cancel;
  cancel.body.no = o.no;
  // A refused cancellation must leave the order open. The same request with the right password
  // then succeeds, and a third try finds nothing left to cancel and gets 0012.
  cancel.body.depositPwd = QStringLiteral("demo-0001");
  cancel.body.otpVerificationNo = 654321;
  TProductOrderCancelResponse refused;
  ProductService::proc_SaveRestProductOrderCancel(cancel, refused);
  EXPECT_EQ(refused.header.resultCode, "0002");
  cancel.body.depositPwd = QStringLiteral("demo-0000");
  TProductOrderCancelResponse cancelled;
  ProductService::proc_SaveRestProductOrderCancel(cancel, cancelled);
  ASSERT_EQ(cancelled.header.resultCode, "0000");
  EXPECT_FALSE(cancelled.body.cancelDt.isEmpty());
  TProductOrderCancelResponse again;
  ProductService::proc_SaveRestProductOrderCancel(cancel, again);
  EXPECT_EQ(again.header.resultCode, "0012");

  TProductOrderInfoRequest info;
  info.body.no = o.no;
  TProductOrderInfoResponse read;
  ProductService::proc_GetRestProductOrderInfo(info, read);
  // The stored time equals that of the successful cancellation, so the repeated attempt has not
  // moved it.
  EXPECT_EQ(read.body.cancelDt, cancelled.body.cancelDt);
}

TEST_F(ProductDemoTest, OrderSearchBySideDatesAndTree) {
  logIn("A");
  // No party: the sales and purchases of the branch office's tree.
  EXPECT_EQ(numbers(productOrders().body.list), (QList<qint32>{8001, 8002, 8003}));

  // The flag chooses the side on which the named party stands. Company 100 is the seller of 8002,
  // and as a buyer it has no orders, so the same company gives an empty result with N.
  TProductOrderSearchParams sold;
  sold.companyNo = 100;
  sold.sellYn = QStringLiteral("Y");
  EXPECT_EQ(numbers(productOrders(sold).body.list), QList<qint32>{8002});
  sold.sellYn = QStringLiteral("N");
  EXPECT_EQ(productOrders(sold).body.total, 0);

  TProductOrderSearchParams bought;
  // Company and staff member are joined as alternatives, like the sellers of the catalogue, so an
  // order matches when either of them bought it.
  bought.companyNo = 300;
  bought.staffNo = 21;
  bought.sellYn = QStringLiteral("N");
  EXPECT_EQ(numbers(productOrders(bought).body.list), (QList<qint32>{8001, 8002, 8003}));

  // Date bounds take whole days; the shipped order was paid three days back.
  TProductOrderSearchParams today;
  // The same day for both bounds covers that whole day. 8001 drops out because it was paid three
  // days earlier.
  today.searchFromDt = businessDay();
  today.searchToDt = businessDay();
  EXPECT_EQ(numbers(productOrders(today).body.list), (QList<qint32>{8002, 8003}));
  TProductOrderSearchParams invoice;
  invoice.invoiceNo = QStringLiteral("5012-3456-7890");
  const TProductOrderSearchResponse one = productOrders(invoice);
  ASSERT_EQ(numbers(one.body.list), QList<qint32>{8001});
  EXPECT_EQ(one.body.list[0].sellPartnerCode, "TARSEL");
  // The time of day is fixed and lies after six, so the business day and the calendar date of this
  // payment agree.
  EXPECT_EQ(one.body.list[0].payDt, businessDay(-3) + " 10:20:00");
  EXPECT_EQ(one.body.list[0].totalTax, 7000);
}

TEST_F(ProductDemoTest, CostsOfTheThreeKindsWithTheirLabels) {
  // This login sees cost 9104 as well, which the login at the end of the test does not.
  logIn("Q");
  const TCostSearchResponse all = costs();
  ASSERT_EQ(all.header.resultCode, "0000") << all.header.resultMessage.toStdString();
  ASSERT_EQ(numbers(all.body.list), (QList<qint32>{9101, 9102, 9103, 9104}));
  const TCostDto& rent = all.body.list[0];
  // The labels are texts made for display. They have to match exactly, since bookings use
  // different words for the same kinds.
  EXPECT_EQ(rent.viewKindCode, "설정일출금");
  EXPECT_EQ(rent.baseDates, (TArgOfInteger{1, 15}));
  // The transfer companies are kept apart from the parties. For this rent both parties are
  // companies and the numbers are simply theirs.
  EXPECT_EQ(rent.tranFromCompanyNo, 300);
  EXPECT_EQ(rent.tranToCompanyNo, 200);
  EXPECT_EQ(rent.fromName, "역삼지점");
  EXPECT_EQ(rent.toName, "강남지사");
  EXPECT_EQ(rent.readyPrice, 100000);
  EXPECT_EQ(all.body.list[1].viewKindCode, "일일출금");
  EXPECT_EQ(all.body.list[1].fromStaffNo, 21);
  // The payer here is staff member 21, yet the transfer runs from company 300, so a staff member's
  // cost still has a company on the paying side.
  EXPECT_EQ(all.body.list[1].tranFromCompanyNo, 300);
  const TCostDto& call = all.body.list[2];
  EXPECT_EQ(call.viewKindCode, "콜비용");
  EXPECT_EQ(call.viewCallKind, "매장");
  EXPECT_EQ(call.callName, "역삼분식");
  EXPECT_EQ(call.toPartnerCode, "TARSEL");
  // The receiver is a partner and not a company, so there is no company number and the field stays
  // 0.
  EXPECT_EQ(call.tranToCompanyNo, 0);
  EXPECT_EQ(all.body.list[3].viewStatusCode, "기간만료");

  TCostSearchParams inForce;
  // Values within a list are alternatives, while the two lists must both match: status Y and kind
  // D or C leaves 9102 and 9103.
  inForce.statusCodes = {QStringLiteral("Y")};
  inForce.kindCodes = {QStringLiteral("D"), QStringLiteral("C")};
  EXPECT_EQ(numbers(costs(inForce).body.list), (QList<qint32>{9102, 9103}));
  TCostSearchParams parties;
  // Company 200 and shop 1001 are alternatives. Cost 9103 counts the calls of 역삼분식 and is still
  // not found, so the subject of a call cost does not count as one of its parties.
  parties.companyNo = 200;
  parties.shopNo = 1001;
  EXPECT_EQ(numbers(costs(parties).body.list), (QList<qint32>{9101, 9104}));
  TCostSearchParams tran;
  // This filter looks at the transfer companies, so it also finds 9102, where company 300 stands
  // behind a staff member.
  tran.tranCompanyNos = {300};
  EXPECT_EQ(numbers(costs(tran).body.list), (QList<qint32>{9101, 9102, 9103}));

  // A branch sees the costs of its own tree only.
  logIn("A");
  EXPECT_EQ(numbers(costs().body.list), (QList<qint32>{9101, 9102, 9103}));
}

TEST_F(ProductDemoTest, CostCreateEditAndBookings) {
  logIn("A");
  TCostCreateRequest create;
  create.body.name = QStringLiteral("콜당 관리비");
  // The same staff member pays and is the one whose calls are counted. These are separate fields,
  // which is why both names are checked in the answer.
  create.body.fromStaffNo = 22;
  create.body.toCompanyNo = 300;
  create.body.beginDate = businessDay();
  create.body.endDate = businessDay(30);
  create.body.kindCode = QStringLiteral("C");
  create.body.callStaffNo = 22;
  // A negative price is accepted and keeps its sign through creation, edit and reading.
  create.body.price = -500;
  create.body.taxYn = QStringLiteral("Y");
  create.body.statusCode = QStringLiteral("Y");
  // Creating a cost needs the deposit password. The edit further down sends none and still
  // succeeds.
  create.body.depositPwd = QStringLiteral("wrong-password");
  TCostCreateResponse wrong;
  CostService::proc_SaveRestCostCreate(create, wrong);
  EXPECT_EQ(wrong.header.resultCode, "0002");

  create.body.depositPwd = QStringLiteral("demo-0000");
  TCostCreateResponse created;
  CostService::proc_SaveRestCostCreate(create, created);
  ASSERT_EQ(created.header.resultCode, "0000") << created.header.resultMessage.toStdString();
  EXPECT_GT(created.body.no, 9104);
  EXPECT_EQ(created.body.price, -500);
  EXPECT_EQ(created.body.viewCallKind, "직원");
  EXPECT_EQ(created.body.callName, "이라이더");
  EXPECT_EQ(created.body.fromName, "이라이더");
  EXPECT_EQ(created.body.viewStatusCode, "정상");

  // The edit carries no kind and no parties, just the name, period, status, price and tax flag.
  // The fields that should not change are copied from the created record.
  TCostEditRequest edit;
  edit.body.no = created.body.no;
  edit.body.name = created.body.name;
  edit.body.beginDate = created.body.beginDate;
  edit.body.endDate = created.body.endDate;
  // The letter has another meaning here than in the kind: as a status it reads back as "취소", as a
  // kind it marks a call cost.
  edit.body.statusCode = QStringLiteral("C");
  edit.body.price = -700;
  edit.body.taxYn = QStringLiteral("N");
  TCostEditResponse edited;
  CostService::proc_SaveRestCostEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  TCostInfoRequest info;
  info.body.no = created.body.no;
  TCostInfoResponse read;
  CostService::proc_GetRestCostInfo(info, read);
  ASSERT_EQ(read.header.resultCode, "0000");
  EXPECT_EQ(read.body.viewStatusCode, "취소");
  EXPECT_EQ(read.body.price, -700);
  EXPECT_FALSE(read.body.taxYn);

  // Bookings: the set-day rent reads "지정일비용" while the list shows "설정일출금".
  TCostLogSearchParams rent;
  // The rent is due on days 1 and 15 of the month, so its two bookings must end in one of these
  // days whichever month the test runs in.
  rent.costNo = 9101;
  const TCostLogSearchResponse rentBookings = bookings(rent);
  ASSERT_EQ(rentBookings.header.resultCode, "0000");
  ASSERT_EQ(rentBookings.body.total, 2);
  for (const TCostLogDto& l : rentBookings.body.list) {
    EXPECT_EQ(l.cost.viewKindCode, "지정일비용");
    EXPECT_EQ(l.cost.name, "지점 사무실 임대료");
    EXPECT_TRUE(l.date.endsWith("-01") || l.date.endsWith("-15")) << l.date.toStdString();
  }
  TCostLogSearchParams today;
  today.searchFromDate = businessDay();
  today.searchToDate = businessDay();
  // The kind filter keeps the set-day rent out. Without it a run on the 1st or the 15th could find
  // a rent booking too and the expected numbers would depend on the day.
  today.kindCodes = {QStringLiteral("D"), QStringLiteral("C")};
  const TCostLogSearchResponse todays = bookings(today);
  ASSERT_EQ(numbers(todays.body.list), (QList<qint32>{9204, 9205}));
  EXPECT_EQ(todays.body.list[0].cost.viewKindCode, "일일비용");
  EXPECT_EQ(todays.body.list[1].tax, 10);
  // The transfer code is built from the business day without its dashes and the number of the
  // cost, 9103, not that of the booking, 9205.
  EXPECT_EQ(todays.body.list[1].depositTranCode,
            "DEMO-" + businessDay().remove(QLatin1Char('-')) + "-9103");
  TCostLogSearchParams rider;
  // With no dates given, the daily cost of staff member 21 shows an earlier booking, 9203, next to
  // today's 9204.
  rider.staffNo = 21;
  EXPECT_EQ(numbers(bookings(rider).body.list), (QList<qint32>{9203, 9204}));
}

}  // namespace
