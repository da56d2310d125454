// The statistics totals against the stand-in: the bodies of the seven
// requests (dates always, every set party, today for an open deposit-log
// period), the insurance refusals, the readers (the deposit-log sides and
// labels, the insurance report's quarter and lists), the row methods' sums
// and averages and the partner name from the cache.
#include <gtest/gtest.h>

#include <cmath>

#include "ServiceTestSupport.h"
#include "services/PartnerService.h"
#include "services/TotalService.h"

using namespace TotalService;
using ServiceTest::StandInCacheFixture;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// A standing answer for the seven codes of this suite lets a test that checks nothing but the sent
// body skip the scripting. A test that reads rows back scripts its own reply first, and its
// expected values come from that reply instead of the empty list.
class TotalServiceTest : public StandInFixture {
 protected:
  // The base set-up has to run first, because the loop already talks to server_.
  void SetUp() override {
    StandInFixture::SetUp();
    for (const char* code : {"TOTAL_COMPANY_PARTNER_LIST_REQUEST", "TOTAL_STAFF_LIST_REQUEST",
                             "TOTAL_SHOP_LIST_REQUEST", "TOTAL_DEPOSIT_LIST_REQUEST",
                             "TOTAL_DEPOSIT_LOG_LIST_REQUEST", "INSURANCE_LIST_REQUEST", "INSURANCE_SEND_REQUEST"})
      server_.answerAlways(code, Answer::ok(Body::object(R"({"list":[]})")));
  }
  // The clock is put back here and not at the end of the test that freezes it, because gtest runs
  // TearDown even after an ASSERT has left the test body early. Otherwise 2026-12-15 would stay
  // today for the tests that follow.
  void TearDown() override {
    Clock::useSystemClock();
    StandInFixture::TearDown();
  }
};

// Each search goes out once filled and once empty. The bodies are compared as whole strings, so
// key order counts as much as the values. sentBody takes the index of the request among those of
// the same code, counted from 0, which ties the expected bodies to the order of the calls.
TEST_F(TotalServiceTest, PartyTotalsSendTheirDatesAlwaysAndEverySetParty) {
  TTotalCompanyPartnerPacketDto companies;
  proc_GetRestTotalCompanyPartner({}, companies);
  TTotalCompanyPartnerSearchDto partnerSearch;
  partnerSearch.no = 5;
  partnerSearch.searchFromDate = QStringLiteral("2026-12-01");
  partnerSearch.searchToDate = QStringLiteral("2026-12-15");
  partnerSearch.sumYn = true;
  partnerSearch.companyNo = 300;
  partnerSearch.partnerCodes = {QStringLiteral("TARSEL"), QStringLiteral("YOGI")};
  // Neither this single code nor no = 5 appears in the expected body; the partner filter travels
  // as the partnerCodes list alone.
  partnerSearch.partnerCode = QStringLiteral("TARSEL");
  proc_GetRestTotalCompanyPartner(partnerSearch, companies);
  // An empty search still sends both dates as empty strings and sumYn as false, while the zero
  // number and the empty list leave no key at all.
  EXPECT_EQ(sentBody("TOTAL_COMPANY_PARTNER_LIST_REQUEST"), R"({"searchFromDate":"","searchToDate":"","sumYn":false})");
  EXPECT_EQ(sentBody("TOTAL_COMPANY_PARTNER_LIST_REQUEST", 1),
            R"({"searchFromDate":"2026-12-01","searchToDate":"2026-12-15","sumYn":true,"companyNo":300,)"
            R"("partnerCodes":["TARSEL","YOGI"]})");

  // The values are set by position, so a member added or moved in the struct shifts them. The
  // leading 9 has no key in the expected body, as with no in the partner search.
  TTotalStaffSearchDto staffSearch{9, QStringLiteral("2026-12-01"), QStringLiteral("2026-12-15"), false, 300, 21};
  TTotalStaffPacketDto staff;
  proc_GetRestTotalStaff(staffSearch, staff);
  EXPECT_EQ(sentBody("TOTAL_STAFF_LIST_REQUEST"),
            R"({"searchFromDate":"2026-12-01","searchToDate":"2026-12-15","sumYn":false,"companyNo":300,"staffNo":21})");
  proc_GetRestTotalStaff({}, staff);
  EXPECT_EQ(sentBody("TOTAL_STAFF_LIST_REQUEST", 1), R"({"searchFromDate":"","searchToDate":"","sumYn":false})");

  // The 0 before 1001 stands where the staff search has its companyNo. It shows that a party left
  // at 0 is dropped even when another party is set.
  TTotalShopSearchDto shopSearch{9, QStringLiteral("2026-12-01"), QStringLiteral("2026-12-15"), true, 0, 1001};
  TTotalShopPacketDto shops;
  proc_GetRestTotalShop(shopSearch, shops);
  EXPECT_EQ(sentBody("TOTAL_SHOP_LIST_REQUEST"),
            R"({"searchFromDate":"2026-12-01","searchToDate":"2026-12-15","sumYn":true,"shopNo":1001})");

  // This is the one search of the test whose no is sent: 3 becomes the first key, ahead of the
  // dates.
  TTotalDepositSearchDto depositSearch;
  depositSearch.no = 3;
  depositSearch.tranCompanyNo = 200;
  depositSearch.companyNo = 300;
  depositSearch.staffNo = 21;
  depositSearch.shopNo = 1001;
  depositSearch.kindCodes = {QStringLiteral("DF"), QStringLiteral("CF")};
  TTotalDepositPacketDto deposits;
  proc_GetRestTotalDeposit(depositSearch, deposits);
  proc_GetRestTotalDeposit({}, deposits);
  EXPECT_EQ(sentBody("TOTAL_DEPOSIT_LIST_REQUEST"),
            R"({"no":3,"searchFromDate":"","searchToDate":"","sumYn":false,"tranCompanyNo":200,"companyNo":300,)"
            R"("staffNo":21,"shopNo":1001,"kindCodes":["DF","CF"]})");
  // Compares key names and types, not values. It is enough to show that no, the parties and the
  // kind codes vanish from the second, empty request.
  EXPECT_EQ(server_.received("TOTAL_DEPOSIT_LIST_REQUEST").at(1).body().shape(),
            "{searchFromDate:string,searchToDate:string,sumYn:boolean}");
}

// The clock is frozen at 05:59, and the day expected is still the calendar date, 15 December.
// Without the freeze the expected dates would hold on a single day only.
TEST_F(TotalServiceTest, DepositLogPeriodIsSentAsGivenOrAsTodayTwice) {
  Clock::freezeAt(QDateTime(QDate(2026, 12, 15), QTime(5, 59, 0)));
  struct Case {
    const char* from;
    const char* to;
    const char* sentFrom;
    const char* sentTo;
  };
  // A half-open period is not completed, it is replaced. With from 2026-12-01 and no end, both
  // sent dates become 2026-12-15 and the given start is lost. Only a period with both ends goes
  // out as typed.
  const Case cases[] = {{"2026-12-01", "2026-12-10", "2026-12-01", "2026-12-10"},
                        {"2026-12-01", "", "2026-12-15", "2026-12-15"},
                        {"", "2026-12-10", "2026-12-15", "2026-12-15"},
                        {"", "", "2026-12-15", "2026-12-15"}};
  // Counts the requests of this code. It stands at 4 after the loop, which is the index of the
  // full request sent below, so a case added to the table needs no other change.
  std::size_t i = 0;
  for (const Case& c : cases) {
    TTotalDepositLogListRequest request;
    request.body.searchFromDate = QString::fromUtf8(c.from);
    request.body.searchToDate = QString::fromUtf8(c.to);
    TTotalDepositLogListResponse response;
    proc_GetRestTotalDepositLogList(request, response);
    // Unlike the other totals, this body carries a second flag, sumKindYn, and both flags go out
    // even when false. The parties and kinds left unset have no key.
    EXPECT_EQ(sentBody("TOTAL_DEPOSIT_LOG_LIST_REQUEST", i++),
              std::string(R"({"searchFromDate":")") + c.sentFrom + R"(","searchToDate":")" + c.sentTo +
                  R"(","sumYn":false,"sumKindYn":false})");
  }

  TTotalDepositLogListRequest full;
  // Filled by position: the two dates, sumYn, sumKindYn, then partner, company, staff, shop and
  // the kinds. The expected body below lists them in the same order.
  full.body = {QStringLiteral("2026-12-01"), QStringLiteral("2026-12-10"), true, true, QStringLiteral("YOGI"),
               300, 21, 1001, {QStringLiteral("EI")}};
  TTotalDepositLogListResponse response;
  proc_GetRestTotalDepositLogList(full, response);
  EXPECT_EQ(sentBody("TOTAL_DEPOSIT_LOG_LIST_REQUEST", i),
            R"({"searchFromDate":"2026-12-01","searchToDate":"2026-12-10","sumYn":true,"sumKindYn":true,)"
            R"("partnerCode":"YOGI","companyNo":300,"staffNo":21,"shopNo":1001,"kindCodes":["EI"]})");
}

// Both insurance calls check the parameters before anything is sent and share one refusal text.
// The reply header is then filled on this side, with the response code of the call that was
// refused.
TEST_F(TotalServiceTest, InsuranceNeedsAYearAfter2021AMonthAndAQuarter) {
  struct Case {
    const char* what;
    TInsuranceParams params;
  };
  // Each case breaks one value and keeps the other two valid, so a refusal can be traced to a
  // single rule. {2021, 6, 100} fails on the year alone and {2026, 6, 0} on the quarter alone.
  for (const Case& c : {Case{"2021", {2021, 6, 100, false}}, Case{"month 0", {2026, 0, 100, false}},
                        Case{"quarter 0", {2026, 6, 0, true}}}) {
    // The checks are the same for all cases, so a failure would not tell which one it came from
    // without this trace.
    SCOPED_TRACE(c.what);
    TInsuranceListResponse list;
    proc_GetRestInsuranceList({{}, c.params}, list);
    EXPECT_EQ(list.header.serviceCode, "INSURANCE_LIST_RESPONSE");
    EXPECT_EQ(list.header.resultCode, "9999");
    EXPECT_EQ(list.header.resultMessage, "필수 정보가 없습니다.[사업본사, 2022년 제공]");
    TInsuranceSendResponse sent;
    proc_GetRestInsuranceSend({{}, c.params}, sent);
    EXPECT_EQ(sent.header.serviceCode, "INSURANCE_SEND_RESPONSE");
    EXPECT_EQ(sent.header.resultCode, "9999");
    EXPECT_EQ(sent.header.resultMessage, "필수 정보가 없습니다.[사업본사, 2022년 제공]");
  }
  // Has to stand before the accepted call below, which does reach the server.
  EXPECT_TRUE(server_.receivedAll().empty());

  TInsuranceSendResponse sent;
  // The lowest values that pass: 2022 is the year right after the refused 2021, and month 1 comes
  // right after the refused 0.
  proc_GetRestInsuranceSend({{}, {2022, 1, 100, false}}, sent);
  EXPECT_EQ(sent.header.resultCode, "0000");
  EXPECT_EQ(sentBody("INSURANCE_SEND_REQUEST"), R"({"year":2022,"month":1,"quarterNo":100,"includeNoTaxYn":false})");
}

TEST_F(TotalServiceTest, InsuranceListReadsTheQuarterAndItsFourListsAsTheyCome) {
  // The reply covers two ways of having no rows: directShareList comes as an empty array and
  // branchShareList is left out. Both must read as an empty list.
  server_.script("INSURANCE_LIST_REQUEST",
                 Answer::ok(Body::object(
                     R"({"quarter":{"no":100,"kindCode":"Q","name":"강남운영본사","employmentInsuranceNo":"12345678901"},)"
                     R"("directList":[{"employmentInsuranceNo":"E-1","name":"김배달","juminNo":"900101-1000000",)"
                     R"("cellNo":"01022220021","joinDate":"2026-01-02","days":"1,2,3","dayCount":3,"pay":1234567.5,"fee":9876.25}],)"
                     R"("directShareList":[],"branchList":[{"name":"이라이더"}]})")));
  TInsuranceListResponse list;
  proc_GetRestInsuranceList({{}, {2026, 11, 100, true}}, list);
  EXPECT_EQ(sentBody("INSURANCE_LIST_REQUEST"), R"({"year":2026,"month":11,"quarterNo":100,"includeNoTaxYn":true})");
  EXPECT_EQ(list.header.resultCode, "0000");
  EXPECT_EQ(list.body.quarter.no, 100);
  EXPECT_EQ(list.body.quarter.name, "강남운영본사");
  EXPECT_EQ(list.body.quarter.employmentInsuranceNo, "12345678901");
  // An ASSERT, because the next line takes element 0, which must not be touched in an empty list.
  ASSERT_EQ(list.body.directList.size(), 1);
  const TInsuranceEmploymentDto& rider = list.body.directList[0];
  EXPECT_EQ(rider.juminNo, "900101-1000000");  // no field cipher
  EXPECT_EQ(rider.cellNo, "01022220021");
  EXPECT_EQ(rider.days, "1,2,3");
  EXPECT_EQ(rider.dayCount, 3);
  EXPECT_DOUBLE_EQ(rider.pay, 1234567.5);
  EXPECT_DOUBLE_EQ(rider.fee, 9876.25);
  EXPECT_TRUE(list.body.directShareList.isEmpty());
  ASSERT_EQ(list.body.branchList.size(), 1);
  EXPECT_EQ(list.body.branchList[0].name, "이라이더");
  EXPECT_TRUE(list.body.branchShareList.isEmpty());
  // Nothing of the report reaches a log.
  EXPECT_FALSE(ServiceTest::errorLog().contains("900101"));
  EXPECT_FALSE(ServiceTest::noteLog().contains("900101"));
}

// The scripted rows hold more keys than the readers take. A value that is in the reply and still
// expected as empty or 0 shows a key that is skipped on purpose, so reading it later has to change
// this test too.
TEST_F(TotalServiceTest, RowsLeaveUnreadWhatTheListsDoNotCarry) {
  server_.script("TOTAL_SHOP_LIST_REQUEST",
                 Answer::ok(Body::object(R"({"list":[{"date":"2026-12-15","shopNo":1001,"companyNo":300,)"
                                         R"("companyName":"역삼지점","shopName":"역삼분식","completeInnerCount":2,)"
                                         R"("amountPrice":50000,"totalPrice":56000,"cardPrice":28000.5,"completeDistance":3700}]})")));
  server_.script("TOTAL_STAFF_LIST_REQUEST",
                 Answer::ok(Body::object(R"({"list":[{"staffNo":21,"companyName":"역삼지점","staffName":"김배달",)"
                                         R"("completeInnerDeliveryNetFee":3500,"deliveryCompleteSeconds":900}]})")));
  server_.script("TOTAL_DEPOSIT_LIST_REQUEST",
                 Answer::ok(Body::object(R"({"list":[{"date":"2026-12-15","companyNo":300,"name":"역삼지점","kindCode":"DF",)"
                                         R"("fromPrice":8000,"toPrice":0,"defaultFee":0,"viewCompanyName":"not read"}]})")));
  // The total of 9 stands beside a single row. The list read back has size 1, so it follows the
  // rows and not the total.
  server_.script("TOTAL_COMPANY_PARTNER_LIST_REQUEST",
                 Answer::ok(Body::object(R"({"total":9,"list":[{"companyNo":300,"partnerCode":"YOGI","companyName":"역삼지점",)"
                                         R"("completeCount":3,"cancelShopCount":1,"completeShareDeliveryFee":4000.5}]})")));
  TTotalShopPacketDto shops;
  proc_GetRestTotalShop({}, shops);
  ASSERT_EQ(shops.body.list.size(), 1);
  EXPECT_EQ(shops.body.list[0].shopName, "역삼분식");
  EXPECT_EQ(shops.body.list[0].companyName, "");
  // The reply has amountPrice 50000 and totalPrice 56000, yet both stay 0, while cardPrice from
  // the same row is read with its fraction.
  EXPECT_EQ(shops.body.list[0].amountPrice, 0);
  EXPECT_EQ(shops.body.list[0].totalPrice, 0);
  EXPECT_DOUBLE_EQ(shops.body.list[0].cardPrice, 28000.5);
  EXPECT_EQ(shops.body.list[0].completeDistance, 3700);

  TTotalStaffPacketDto staff;
  proc_GetRestTotalStaff({}, staff);
  ASSERT_EQ(staff.body.list.size(), 1);
  EXPECT_EQ(staff.body.list[0].staffName, "김배달");
  EXPECT_EQ(staff.body.list[0].companyName, "");
  EXPECT_EQ(staff.body.list[0].deliveryCompleteSeconds, 900);

  TTotalDepositPacketDto deposits;
  proc_GetRestTotalDeposit({}, deposits);
  ASSERT_EQ(deposits.body.list.size(), 1);
  EXPECT_EQ(deposits.body.list[0].kindCode, "DF");
  EXPECT_DOUBLE_EQ(deposits.body.list[0].fromPrice, 8000);
  EXPECT_EQ(deposits.body.list[0].viewCompanyName, "");

  TTotalCompanyPartnerPacketDto companies;
  proc_GetRestTotalCompanyPartner({}, companies);
  ASSERT_EQ(companies.body.list.size(), 1);
  EXPECT_EQ(companies.body.list[0].partnerCode, "YOGI");
  // The same key that the shop and staff rows leave unread is taken here.
  EXPECT_EQ(companies.body.list[0].companyName, "역삼지점");
  EXPECT_EQ(companies.body.list[0].completeCount, 3);
  // The reply gives one shop cancellation and no company cancellation. The absent count stays 0,
  // so the sum is 0 + 1.
  EXPECT_EQ(companies.body.list[0].viewSumCancelCount(), 1);
  // Skipped and missing keys are normal for these rows and must not be reported as errors.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

// The view members are worked out while the reply is read. When a side has several parties set,
// the first in the order partner, company, staff, shop names it, and the three lines below show
// that order pair by pair.
TEST_F(TotalServiceTest, DepositLogLinesNameTheirSidesAndKind) {
  server_.script("TOTAL_DEPOSIT_LOG_LIST_REQUEST",
                 Answer::ok(Body::object(
                     R"({"list":[)"
                     R"({"fromPartnerCode":"YOGI","fromCompanyNo":300,"toCompanyNo":300,"toStaffNo":21,"kindCode":"DNF","price":3500.5,"count":2},)"
                     R"({"fromStaffNo":21,"fromShopNo":1001,"toShopNo":1001,"kindCode":"DF","fromJuminNo":"900101-1000000"},)"
                     R"({"fromCompanyNo":0,"toPartnerCode":"","kindCode":"df"}]})")));
  TTotalDepositLogListRequest request;
  TTotalDepositLogListResponse response;
  proc_GetRestTotalDepositLogList(request, response);
  ASSERT_EQ(response.list.size(), 3);
  // The from side has YOGI and company 300, and the partner wins. The to side has company 300 and
  // rider 21, and the company wins.
  const TTotalDepositLogDto& a = response.list[0];
  EXPECT_EQ(a.viewFromKind, "제휴사");
  EXPECT_EQ(a.viewFromNo, "YOGI");
  EXPECT_EQ(a.viewToKind, "업체");
  EXPECT_EQ(a.viewToNo, "300");
  EXPECT_EQ(a.viewKindCode, "기사 배송비");
  EXPECT_DOUBLE_EQ(a.price, 3500.5);
  EXPECT_EQ(a.count, 2);
  // Staff 21 comes before shop 1001 on the from side. The to side has the shop alone, so the last
  // place in the order is reached.
  const TTotalDepositLogDto& b = response.list[1];
  EXPECT_EQ(b.viewFromKind, "직원");
  EXPECT_EQ(b.viewFromNo, "21");
  EXPECT_EQ(b.viewToKind, "매장");
  EXPECT_EQ(b.viewToNo, "1001");
  EXPECT_EQ(b.viewKindCode, "매장 배송비");
  EXPECT_EQ(b.fromJuminNo, "900101-1000000");
  // A company number of 0 and an empty partner code count as not set, so the sides stay blank. The
  // kind "df" gets no label although "DF" does, because the codes are matched by case.
  const TTotalDepositLogDto& c = response.list[2];
  EXPECT_EQ(c.viewFromKind, "");
  EXPECT_EQ(c.viewFromNo, "");
  EXPECT_EQ(c.viewToKind, "");
  EXPECT_EQ(c.viewKindCode, "");
}

// A plain TEST, since the row methods work on their own members and need no server. The inputs are
// mostly odd and shared by two orders, so that a dropped half shows in the result.
TEST(TotalRowTest, SumsAndAveragesOfTheStatisticsGrids) {
  TTotalShopDto shop;
  shop.completeInnerCount = 1;
  shop.completeShareCount = 1;
  shop.assignPickupSeconds = 95;
  shop.pickupCompleteSeconds = 301;
  shop.deliveryCompleteSeconds = 301;
  shop.completeDistance = 3701;
  shop.completeInnerDeliveryFee = 4000;
  shop.completeShareDeliveryFee = 3001;
  shop.cancelCompanyCount = 2;
  shop.cancelShopCount = 1;
  TTotalStaffDto rider;
  rider.completeInnerCount = 2;
  rider.assignPickupSeconds = 95;
  rider.deliveryCompleteSeconds = 301;
  rider.completeDistance = 3701;
  rider.completeInnerDeliveryFee = 4000;
  rider.completeShareDeliveryFee = 1000;
  rider.completeInnerDeliveryNetFee = 3500;
  rider.completeShareDeliveryNetFee = 1001;

  EXPECT_EQ(shop.viewSumCompleteCount(), 2);
  EXPECT_EQ(shop.viewSumCancelCount(), 3);
  // Shop averages of seconds and distance drop the fraction: 95 / 2 = 47.5 gives 47, 301 / 2 gives
  // 150 and 3701 / 2 gives 1850. The fee average below keeps its half.
  EXPECT_EQ(shop.viewAvgAssignPickupSeconds(), 47);
  EXPECT_EQ(shop.viewAvgPickupCompleteSeconds(), 150);
  EXPECT_EQ(shop.viewAvgDeliveryCompleteSeconds(), 150);
  EXPECT_EQ(shop.assignToCompleteSeconds(), 396);
  EXPECT_EQ(shop.viewAvgCompleteDistance(), 1850);
  EXPECT_EQ(shop.viewSumCompleteDeliveryFee(), 7001);
  EXPECT_EQ(shop.viewAvgCompleteDeliveryFee(), 3500.5);  // not truncated

  // Above, the pickup and delivery seconds are both 301, so the sum cannot tell which was used.
  // Here pickupCompleteSeconds is not set, and 100 + 301 = 401 must come from
  // deliveryCompleteSeconds; half of it is 200.5, cut to 200.
  TTotalShopDto twoInside;
  twoInside.completeInnerCount = 2;
  twoInside.assignPickupSeconds = 100;
  twoInside.deliveryCompleteSeconds = 301;
  EXPECT_EQ(twoInside.viewAvgAssignToCompleteSeconds(), 200);

  // The rider row keeps the fraction where the shop row drops it, for the same 95 seconds and two
  // orders. The two types cannot share one average method without changing a grid.
  EXPECT_EQ(rider.viewAvgAssignPickupSeconds(), 47.5);
  EXPECT_EQ(rider.viewAvgDeliveryCompleteSeconds(), 150.5);
  EXPECT_EQ(rider.viewAvgAssignToCompleteSeconds(), 198);
  EXPECT_EQ(rider.viewAvgCompleteDistance(), 1850.5);
  EXPECT_EQ(rider.viewSumCompleteDeliveryFee(), 5000);
  EXPECT_EQ(rider.viewSumCompleteDeliveryNetFee(), 4501);
  // Net fee minus gross fee: 3500 + 1001 = 4501 against 4000 + 1000 = 5000. The result is negative
  // whenever the rider's net is the smaller one.
  EXPECT_EQ(rider.viewDeliverCompanyFee(), -499);
  EXPECT_EQ(rider.viewAvgCompleteDeliveryNetFee(), 2250);  // 2250.5 truncated

  TTotalCompanyPartnerDto company;
  company.completeInnerCount = 3;
  company.completeInnerDeliveryFee = 10000;
  EXPECT_DOUBLE_EQ(company.viewAvgCompleteDeliveryFee(), 10000.0 / 3);

  // No completed orders, or nothing to average: every average is 0.
  TTotalShopDto idleShop;
  idleShop.assignPickupSeconds = 95;
  idleShop.completeInnerDeliveryFee = 4000;
  TTotalStaffDto idleRider;
  idleRider.completeShareDeliveryNetFee = 3000;
  // Makes the order count -1, not 0. A guard that looked for 0 alone would let 3000 / -1 = -3000
  // through.
  idleRider.completeShareCount = -1;
  TTotalCompanyPartnerDto idleCompany;
  idleCompany.completeInnerDeliveryFee = 5000;
  TTotalStaffDto refunded;
  // There are two orders to divide by, but the fee total is negative. The average is held at 0
  // instead of -1500.
  refunded.completeInnerCount = 2;
  refunded.completeInnerDeliveryNetFee = -3000;
  // The braced list compiles only while all these methods return the same type, so the shop
  // averages that drop their fraction must still share the type of those that keep it.
  for (double average :
       {idleShop.viewAvgAssignPickupSeconds(), idleShop.viewAvgPickupCompleteSeconds(),
        idleShop.viewAvgDeliveryCompleteSeconds(), idleShop.viewAvgAssignToCompleteSeconds(),
        idleShop.viewAvgCompleteDistance(), idleShop.viewAvgCompleteDeliveryFee(),
        idleRider.viewAvgAssignPickupSeconds(), idleRider.viewAvgPickupCompleteSeconds(),
        idleRider.viewAvgDeliveryCompleteSeconds(), idleRider.viewAvgAssignToCompleteSeconds(),
        idleRider.viewAvgCompleteDistance(), idleRider.viewAvgCompleteDeliveryNetFee(),
        idleCompany.viewAvgCompleteDeliveryFee(), refunded.viewAvgCompleteDeliveryNetFee()})
    EXPECT_EQ(average, 0);
  // -0.0 compares equal to 0, so the loop above cannot see it. The sign bit can, and a grid could
  // otherwise show "-0".
  EXPECT_FALSE(std::signbit(refunded.viewAvgCompleteDeliveryNetFee()));
}

// Kept apart from the suite above because func_PartnerName looks the name up among stored
// partners, which the request tests do not need.
class TotalPartnerNameTest : public StandInCacheFixture {};

TEST_F(TotalPartnerNameTest, PartnerNameComesFromTheStoredPartners) {
  TPartnerDto yogi;
  yogi.code = QStringLiteral("YOGI");
  yogi.name = QStringLiteral("요기앱");
  // The lookups below mean nothing if the partner was not stored, so the test stops here on
  // failure.
  ASSERT_TRUE(PartnerService::proc_ReplaceDbPartnerList({yogi}));
  TTotalCompanyPartnerDto row;
  row.partnerCode = QStringLiteral("YOGI");
  EXPECT_EQ(func_PartnerName(row), "요기앱");
  row.partnerCode = QStringLiteral("NONE");
  // The same row was resolved a moment ago. An unknown code must give an empty name and not the
  // one found before, and an empty code does the same.
  EXPECT_EQ(func_PartnerName(row), "");
  row.partnerCode.clear();
  EXPECT_EQ(func_PartnerName(row), "");
}

}  // namespace
