// The deposit ledger's default period and refusal, the ledger page read
// back, the balance pushes on the cached totals, the cache-row reader and
// the bank names of the local settings.
#include <gtest/gtest.h>

#include <QDateTime>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "services/BankService.h"
#include "services/CacheWriterSettings.h"
#include "services/DepositService.h"

using ServiceTest::StandInCacheFixture;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

class DepositLedgerTest : public StandInFixture {
 protected:
  void TearDown() override {
    // The frozen time is shared through Clock, so without this reset later tests would go on
    // running at the last frozen moment.
    Clock::useSystemClock();
    StandInFixture::TearDown();
  }
  // The dates a ledger request sends at `moment` with the given dates.
  std::pair<std::string, std::string> sentDates(const QDateTime& moment, const QString& from, const QString& to) {
    // The clock is set before the call because the service works out missing dates from the
    // current time while it handles the request.
    Clock::freezeAt(moment);
    // Keeps lastReceived from returning the request of an earlier call if this one sends nothing.
    server_.clearReceived();
    TDepositLogSearchRequest request;
    request.header.serviceCode = QStringLiteral("VIEW_DEPOSIT_SEARCH_REQUEST");
    request.body.searchFromDt = from;
    request.body.searchToDt = to;
    TDepositLogSearchResponse response;
    DepositService::proc_GetRestDepositLogSearch(request, response);
    const auto sent = server_.lastReceived("VIEW_DEPOSIT_SEARCH_REQUEST");
    // A request that was never sent gives a pair no expected date can match, so the test fails on
    // the comparison and the empty result is not dereferenced.
    if (!sent) return {"<none>", "<none>"};
    return {sent->body()["searchFromDt"].asString(), sent->body()["searchToDt"].asString()};
  }
};

TEST_F(DepositLedgerTest, EmptyDatesGiveTheBusinessDayOfNow) {
  server_.answerAlways("VIEW_DEPOSIT_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  const QDate day(2024, 3, 1);  // the day after a leap day
  using Dates = std::pair<std::string, std::string>;
  // The business day starts at 06:00. One second before, the period is still that of 29 February;
  // at 06:00:00 exactly it moves on to 1 March. Each period ends at the moment the next one
  // begins.
  EXPECT_EQ(sentDates(QDateTime(day, QTime(5, 59, 59)), "", ""), Dates("2024-02-29 06:00:00", "2024-03-01 06:00:00"));
  EXPECT_EQ(sentDates(QDateTime(day, QTime(6, 0)), "", ""), Dates("2024-03-01 06:00:00", "2024-03-02 06:00:00"));
  // One date missing replaces both.
  EXPECT_EQ(sentDates(QDateTime(day, QTime(6, 0)), "2024-01-01 00:00:00", ""),
            Dates("2024-03-01 06:00:00", "2024-03-02 06:00:00"));
  EXPECT_EQ(sentDates(QDateTime(day, QTime(5, 0)), "", "2024-01-01 00:00:00"),
            Dates("2024-02-29 06:00:00", "2024-03-01 06:00:00"));
  // Both given: sent as they are.
  EXPECT_EQ(sentDates(QDateTime(day, QTime(5, 0)), "2024-01-01 00:00:00", "2024-01-08 00:00:00"),
            Dates("2024-01-01 00:00:00", "2024-01-08 00:00:00"));
}

TEST_F(DepositLedgerTest, EmptyCodeIsRefusedWithoutTraffic) {
  TDepositLogSearchRequest request;
  // A company is set so that the request is not blank; it is still refused, because the service
  // code alone is missing.
  request.body.companyNo = 3;
  TDepositLogSearchResponse response;
  DepositService::proc_GetRestDepositLogSearch(request, response);
  EXPECT_EQ(response.header.resultCode, "9999");
  EXPECT_EQ(response.header.resultMessage, "필수 정보가 없습니다.");
  EXPECT_EQ(response.header.serviceCode, "");
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(DepositLedgerTest, PageIsReadLineByLine) {
  server_.script("DEPOSIT_SEARCH_REQUEST",
                 Answer::ok(Body::object(
                     R"({"total":31,"pages":4,"list":[{"no":5,"tranCode":"D-5","tranFromCompanyNo":200,"tranToCompanyNo":300,)"
                     R"("fromCompanyNo":200,"fromName":"강남지사","fromPrice":-3000,"fromTotalPrice":827000,)"
                     R"("toCompanyNo":300,"toName":"역삼지점","toPrice":3000,"toTotalPrice":415000,"orderNo":8801,)"
                     R"("supplyCost":2727,"memo":"공유","kindCode":"DCF","createdActorType":"S","createdNo":11,)"
                     R"("createdDt":"2024-05-01 12:00:00"},{"no":6,"kindCode":"IP"}]})")));
  TDepositLogSearchRequest request;
  request.header.serviceCode = QStringLiteral("DEPOSIT_SEARCH_REQUEST");
  TDepositLogSearchResponse response;
  DepositService::proc_GetRestDepositLogSearch(request, response);
  EXPECT_EQ(response.body.total, 31);
  EXPECT_EQ(response.body.pages, 4);
  ASSERT_EQ(response.body.list.size(), 2);
  const TDepositLogDto& line = response.body.list[0];
  EXPECT_EQ(line.tranCode, "D-5");
  EXPECT_EQ(line.fromName, "강남지사");
  EXPECT_EQ(line.fromTotalPrice, 827000);
  EXPECT_EQ(line.toPrice, 3000);
  EXPECT_EQ(line.orderNo, 8801);
  // The JSON carries a supplyCost of 2727, but the ledger reader does not take it over, so the
  // field stays 0 and must not be relied on after a search.
  EXPECT_EQ(line.supplyCost, 0);
  EXPECT_EQ(line.createdNo, 11);
  EXPECT_EQ(line.viewKindCode(), "기사 배송비");
  // The reader brings over both company numbers, 200 and 300, and the kind "DCF", which together
  // make this a share line.
  EXPECT_TRUE(line.viewShareYn());
  EXPECT_EQ(response.body.list[1].viewKindCode(), "예치금 입금");
}

class DepositCacheTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    for (int no : {100, 200}) exec(TDbStatement("insert into t_company (no, total_price) values (?, 1000)", {no}));
    // Staff and shops get the same numbers 11 and 12, so a balance written to the wrong table
    // would show up in the snapshot.
    for (int no : {11, 12}) {
      exec(TDbStatement("insert into t_staff (no, company_no, total_price, ready_manage_price, ready_manage_tax) "
                        "values (?, 200, 1000, 10, 1)",
                        {no}));
      exec(TDbStatement("insert into t_shop (no, company_no, group_no, order_group_no, total_price, ready_manage_price, "
                        "ready_manage_tax) values (?, 200, 0, 0, 1000, 10, 1)",
                        {no}));
    }
  }
  // Takes a snapshot of each row in the three tables as text, with the table's name in front.
  // Company rows hold only the total, while staff and shop rows add the two manage amounts.
  static QStringList totals() {
    QStringList all;
    all << rows("select 'company', no, total_price from t_company order by no");
    for (const char* table : {"t_staff", "t_shop"})
      all << rows(QStringLiteral("select '%1', no, total_price, ready_manage_price, ready_manage_tax from %1 order by no")
                      .arg(QLatin1String(table)));
    return all;
  }
};

// Four balances that differ in whom they name: a company together with a staff member, a staff
// member together with a shop, a partner only, and a shop only.
constexpr const char* balancePush =
    R"({"deposits":[{"companyNo":200,"staffNo":11,"totalPrice":5000,"readyManagePrice":70},)"
    R"({"staffNo":12,"shopNo":11,"totalPrice":2500.5,"readyManagePrice":30,"readyManageTax":3},)"
    R"({"partnerCode":"P1","totalPrice":9999},)"
    R"({"shopNo":12,"totalPrice":800,"readyManagePrice":20,"readyManageTax":2,"resultCode":"X"}]})";

TEST_F(DepositCacheTest, BalancePushChangesExactlyTheNamedRows) {
  TDeposits deposits;
  DepositService::proc_SaveDbDepositChangeCallback(ApiUtils::jParseObject(QByteArray(balancePush)), deposits);
  ASSERT_EQ(deposits.size(), 4);
  // The partner's entry is still handed back to the caller although it matches no row in the
  // cached tables.
  EXPECT_EQ(deposits[2].partnerCode, "P1");
  // The push carries "X", but the reader does not take a result code from it.
  EXPECT_EQ(deposits[3].resultCode, "");
  // When an entry names several owners, the company goes before staff and staff before the shop.
  // The first entry changes company 200 and leaves staff 11 at 1000; the second changes staff 12
  // and leaves shop 11 alone. Values missing from an entry are not a reason to skip it.
  EXPECT_EQ(totals(), (QStringList{"company|100|1000", "company|200|5000", "t_staff|11|1000|10|1",
                                   "t_staff|12|2500.5|30|3", "t_shop|11|1000|10|1", "t_shop|12|800|20|2"}));
}

TEST_F(DepositCacheTest, FailingStatementLeavesEveryTotalAsItWas) {
  const QStringList before = totals();
  // Without its table the shop update fails. It belongs to the last entry, after the company and
  // staff updates, so unchanged totals show that the push is applied as a whole or not at all.
  exec("alter table t_shop rename to t_shop_gone");
  TDeposits deposits;
  DepositService::proc_SaveDbDepositChangeCallback(ApiUtils::jParseObject(QByteArray(balancePush)), deposits);
  // The table has to be back under its name before the snapshot is taken, because totals() reads
  // it.
  exec("alter table t_shop_gone rename to t_shop");
  EXPECT_EQ(totals(), before);
  // Nothing to apply: no statement, no report.
  DepositService::proc_SaveDbDepositChangeCallback(ApiUtils::jParseObject(QByteArray(R"({"deposits":[]})")), deposits);
  EXPECT_TRUE(deposits.isEmpty());
  DepositService::proc_SaveDbDepositChangeCallback(ApiUtils::JsonObject(), deposits);
}

TEST_F(DepositCacheTest, CacheRowGivesItsDepositColumnsAndZeroForTheMissingOnes) {
  const auto table = DataUtils::func_DbSelect(
      TDbStatement("select no, 'P7' as partner_code, 200 as company_no, total_price, ready_manage_price, ready_manage_tax, "
                   "'Y' as success_yn from t_staff where no = 12"));
  // Guards the dereference below, as the select may come back without a table.
  ASSERT_TRUE(table);
  TDepositDto d;
  // These presets are the opposite of what is expected, so the checks prove that the reader wrote
  // both fields: a missing column sets 0, and "Y" sets true.
  d.readyOutFee = 42;
  d.successYn = false;
  DepositService::proc_GetDsDeposit(*table, d);
  EXPECT_EQ(d.partnerCode, "P7");
  EXPECT_EQ(d.companyNo, 200);
  // The row offers the staff number as "no", which the reader does not take for the staff number,
  // so it stays 0.
  EXPECT_EQ(d.staffNo, 0);
  EXPECT_EQ(d.totalPrice, 1000);
  EXPECT_EQ(d.readyManagePrice, 10);
  EXPECT_EQ(d.readyManageTax, 1);
  EXPECT_EQ(d.readyOutFee, 0);
  EXPECT_TRUE(d.successYn);
}

TEST_F(DepositCacheTest, BankNamesComeFromTheBankCodeRows) {
  // The two banks are stored under different setting keys, and the name lookup covers only
  // "bankCode".
  ASSERT_TRUE(CacheWriter::func_SaveSetting({"manager", "bankCode", "004", {"1", "", "국민은행"}}));
  ASSERT_TRUE(CacheWriter::func_SaveSetting({"manager", "vbankCode", "088", {"1", "", "신한은행"}}));
  EXPECT_EQ(BankService::func_GetDbBankName("004"), "국민은행");
  EXPECT_EQ(BankService::func_GetDbBankName("088"), "");  // a virtual-account bank only
  EXPECT_EQ(BankService::func_GetDbBankName(""), "");
  TBankDto bank;
  bank.bankCode = QStringLiteral("kept");
  // An unknown code leaves the earlier bank code in place and the name empty. A caller that reuses
  // a DTO has to check the name to know whether the lookup worked.
  BankService::proc_GetDbBank("999", bank);
  EXPECT_EQ(bank.bankCode, "kept");
  EXPECT_EQ(bank.bankName, "");
  BankService::proc_GetDbBank("004", bank);
  EXPECT_EQ(bank.bankCode, "004");
  EXPECT_EQ(bank.bankName, "국민은행");
}

TEST(DepositReaders, BalanceReaderLeavesResultCodeAndAbsentObjects) {
  TDepositDto d;
  d.resultCode = QStringLiteral("mine");
  d.totalPrice = 5;
  DepositService::proc_GetDeposit(ApiUtils::JsonObject(), d);
  // An empty object means there is nothing to read, so the old total stays. The cache-row reader
  // differs here: it sets 0 for a column it does not find.
  EXPECT_EQ(d.totalPrice, 5);
  DepositService::proc_GetDeposit(
      ApiUtils::jParseObject(QByteArray(R"({"partnerCode":"P1","companyNo":3,"staffNo":4,"shopNo":5,"totalPrice":10,)"
                                        R"("readyDeliveryPrice":1,"readyManagePrice":2,"readyManageTax":3,"readyOutPrice":4,)"
                                        R"("readyOutFee":5,"price":6,"successYn":true,"resultCode":"0000"})")),
      d);
  EXPECT_EQ(d.partnerCode, "P1");
  EXPECT_EQ(d.shopNo, 5);
  EXPECT_EQ(d.readyDeliveryPrice, 1);
  EXPECT_EQ(d.readyOutPrice, 4);
  EXPECT_EQ(d.price, 6);
  EXPECT_TRUE(d.successYn);
  // The JSON holds "0000", yet the caller's own value stays. This reader covers the balance fields
  // and leaves the result code to others.
  EXPECT_EQ(d.resultCode, "mine");

  TVbankDto v;
  v.vbankCode = QStringLiteral("kept");
  // The virtual-account reader keeps the same rule and does not clear a DTO when the object is
  // empty.
  BankService::proc_GetVbankInfo(ApiUtils::JsonObject(), v);
  EXPECT_EQ(v.vbankCode, "kept");
}

}  // namespace
