// The start-up load against the scripted stand-in and a fresh cache: the
// steps sent for each company kind with their fields, a failing step that
// does not stop the next, and the user's own company kept from step 1.
#include <gtest/gtest.h>

#include <thread>

#include <QElapsedTimer>
#include <algorithm>

#include "ServiceTestSupport.h"
#include "core/CommonUtils.h"
#include "services/CompanyService.h"
#include "services/InitService.h"
#include "services/PartnerService.h"
#include "services/ShopService.h"

using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// The user's company as COMPANY_INFO_REQUEST answers it.
std::string companyInfo(int no, const char* kind, const char* name, const char* confirmYn) {
  // The arguments are spliced in without escaping, so they must be text that can stand inside a
  // JSON string. The number is used twice, for the company and for its setting, and the quarter is
  // fixed at 100.
  return std::string(R"({"no":)") + std::to_string(no) + R"(,"kindCode":")" + kind + R"(","name":")" + name +
         R"(","statusCode":"A","quarter":{"no":100},"setting":{"companyNo":)" + std::to_string(no) +
         R"(,"optionValues":{"orderShareViewYn":"Y","companyDispatchDeliverConfirmYn":")" + confirmYn + R"("}}})";
}

// Also used as the body of a refused answer, where YOGI must not end up in the cache.
const char* const partnersAnswer = R"({"partners":[{"code":"YOGI","name":"요기앱","enabledYn":true}]})";

// Sets up the logged-in user and reads back what the load left behind: the codes the server
// received and the rows in the cache tables. The tests compare these snapshots instead of looking
// into the steps themselves.
class InitServiceTest : public StandInCacheFixture {
 protected:
  // Changes only the staff record, whose company number and kind decide which steps run and what
  // they ask for. loginCompany is left alone, so a test that expects something there must set it
  // or let the load fill it.
  static void loggedInAt(int companyNo, const char* kind) {
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.no = 7;
      s.id = QStringLiteral("kim");
      s.company.no = companyNo;
      s.company.kindCode = QString::fromLatin1(kind);
    });
  }
  // The serviceCodes received, sorted (the steps go out together).
  std::vector<std::string> sentCodes() const {
    // Duplicates are kept, so comparing with an exact list also catches a step that was sent
    // twice.
    std::vector<std::string> codes;
    for (const auto& p : server_.receivedAll()) codes.push_back(p.header()["serviceCode"].asString());
    std::sort(codes.begin(), codes.end());
    return codes;
  }
  // Each row comes back as one string with its columns joined by "|", for example "200|강남지사|B".
  // Sorting by number keeps the expected lists stable.
  static QStringList companyRows() {
    return rows(TDbStatement(QStringLiteral("select no, name, kind_code from t_company order by no")));
  }
  // Partners live in the general settings table under key_01 'partner', with the partner code in
  // key_03.
  static QStringList partnerCodes() {
    return rows(TDbStatement(
        QStringLiteral("select key_03 from t_local_setting where key_01 = 'partner' order by key_03")));
  }
};

TEST_F(InitServiceTest, CompanyInfoReplacesTheUsersRowAndRefillsTheLoggedInCompany) {
  loggedInAt(200, "B");
  // The old row has the same number and another name, so the single row expected below shows a
  // replacement and not a second insert.
  exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code) values (200, '옛 이름', 'B')")));
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyInfo(200, "B", "강남지사", "Y"))));
  InitService::proc_GetRestInitSetInfo();

  EXPECT_EQ(sentBody("COMPANY_INFO_REQUEST"), R"({"no":200})");
  EXPECT_EQ(companyRows(), QStringList{QStringLiteral("200|강남지사|B")});
  EXPECT_TRUE(localSetting->companyDispatchDeliverConfirmYn);
  // The login set only the staff record, so these values can come only from the load.
  EXPECT_EQ(loginCompany->no, 200);
  EXPECT_EQ(loginCompany->name, "강남지사");
  EXPECT_EQ(loginCompany->kindCode, "B");
  EXPECT_EQ(func_GetOptionValue(loginCompany->setting.optionValues, QStringLiteral("companyDispatchDeliverConfirmYn")),
            "Y")
      << "read back from the cache row";
}

TEST_F(InitServiceTest, DispatchConfirmFlagFollowsTheOptionExactly) {
  loggedInAt(200, "B");
  // Only an exact "Y" switches the flag on; a lower-case "y" and an empty value count as off.
  for (const char* value : {"N", "y", ""}) {
    // Set to true before each round, so a false afterwards must have been written by the load and
    // is not left over from the round before.
    localSetting.edit([](TLocalSettingDto& s) { s.companyDispatchDeliverConfirmYn = true; });
    server_.script("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyInfo(200, "B", "강남지사", value))));
    InitService::proc_GetRestInitSetInfo();
    EXPECT_FALSE(localSetting->companyDispatchDeliverConfirmYn) << value;
  }
}

TEST_F(InitServiceTest, AnotherCompanyInTheReplyIsSavedButTheLoggedInCompanyStays) {
  loggedInAt(200, "B");
  loginCompany.edit([](TCompanyDetailDto& c) { c.name = QStringLiteral("로그인 때 이름"); });
  // The user belongs to company 200 but the answer describes 300. The row is stored under the
  // number in the answer, while loginCompany is refilled only when that number is the user's own.
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyInfo(300, "A", "역삼지점", "N"))));
  InitService::proc_GetRestInitSetInfo();
  EXPECT_EQ(companyRows(), QStringList{QStringLiteral("300|역삼지점|A")});
  EXPECT_EQ(loginCompany->name, "로그인 때 이름");
}

TEST_F(InitServiceTest, FailingStepsWriteNothingAndTheNextStepsRun) {
  loggedInAt(200, "B");
  exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code) values (200, '캐시', 'B')")));
  PartnerService::proc_ReplaceDbPartnerList({TPartnerDto{QStringLiteral("OLD")}});
  // The refused answer carries a complete body with a new name and a "Y". Nothing of it may be
  // used, so the result code decides and not whether a body is there.
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::fail("0001", "인증 만료시간이 초과하였습니다.",
                                                            Body::object(companyInfo(200, "B", "새 이름", "Y"))));
  server_.answerAlways("PARTNER_LIST_REQUEST", Answer::fail("9999", "오류", Body::object(partnersAnswer)));
  InitService::proc_GetRestInitSetInfo();
  EXPECT_EQ(companyRows(), QStringList{QStringLiteral("200|캐시|B")});
  EXPECT_FALSE(localSetting->companyDispatchDeliverConfirmYn);
  // The refused partner answer must not empty the stored list either: replacing starts only after
  // a good answer.
  EXPECT_EQ(partnerCodes(), QStringList{QStringLiteral("OLD")});
  EXPECT_EQ(server_.receivedCount("PARTNER_LIST_REQUEST"), 1u) << "the last step ran after the failed first";
}

TEST_F(InitServiceTest, PartnerListReplacesTheStoredOne) {
  loggedInAt(200, "B");
  // OLD is not in the answer, so its absence afterwards tells replacing the list from adding to
  // it.
  PartnerService::proc_ReplaceDbPartnerList({TPartnerDto{QStringLiteral("OLD")}});
  server_.answerAlways("PARTNER_LIST_REQUEST", Answer::ok(Body::object(partnersAnswer)));
  InitService::proc_GetRestInitSetInfo();
  EXPECT_EQ(sentBody("PARTNER_LIST_REQUEST"), "{}");
  EXPECT_EQ(partnerCodes(), QStringList{QStringLiteral("YOGI")});
}

TEST_F(InitServiceTest, ADeadServerEndsEveryStepWithAReportAndKeepsTheCache) {
  loggedInAt(200, "B");
  exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code) values (200, '캐시', 'B')")));
  // Nothing answers at this port, so each step ends with no reply at all, unlike the refusals in
  // the tests above.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  InitService::proc_GetRestInitSetInfo();
  EXPECT_EQ(companyRows(), QStringList{QStringLiteral("200|캐시|B")});
  const QString log = ServiceTest::errorLog();
  // The log must name the place of each failed request. Three of the five steps that kind B sends
  // are checked here.
  EXPECT_TRUE(log.contains("proc_GetRestCompanyInfo")) << log.toStdString();
  EXPECT_TRUE(log.contains("proc_GetRestShopSearch")) << log.toStdString();
  EXPECT_TRUE(log.contains("proc_GetRestPartnerList")) << log.toStdString();
}

TEST_F(InitServiceTest, StepsByKindWithTheirFields) {
  server_.answerAlways("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  // Kind Q asks for staff and searches companies by quarterNo, which is the user's own company
  // number.
  loggedInAt(100, "Q");
  InitService::proc_GetRestInitSetInfo();
  EXPECT_EQ(sentCodes(), (std::vector<std::string>{"COMPANY_INFO_REQUEST", "COMPANY_SEARCH_REQUEST",
                                                   "PARTNER_LIST_REQUEST", "SHOP_SEARCH_REQUEST",
                                                   "STAFF_SEARCH_REQUEST"}));
  EXPECT_EQ(sentBody("STAFF_SEARCH_REQUEST"), R"({"page":0,"size":999,"shareYn":false})");
  EXPECT_EQ(server_.received("SHOP_SEARCH_REQUEST").at(0).body().toJson(), R"({"page":0,"size":999,"companyNo":100})");
  EXPECT_EQ(server_.received("COMPANY_SEARCH_REQUEST").at(0).body()["quarterNo"].asInt(), 100);
  EXPECT_FALSE(server_.received("COMPANY_SEARCH_REQUEST").at(0).body().has("branchNo"));

  // Without this, at(0) below would still find the requests of the first login, and sentCodes
  // would mix both runs.
  server_.clearReceived();
  loggedInAt(200, "B");
  InitService::proc_GetRestInitSetInfo();
  // For kind B the staff search drops out and the share settings request comes in, and the company
  // search sends branchNo in place of quarterNo.
  EXPECT_EQ(sentCodes(), (std::vector<std::string>{"COMPANY_INFO_REQUEST", "COMPANY_SEARCH_REQUEST",
                                                   "COMPANY_SETTING_SHARES_INFO_REQUEST", "PARTNER_LIST_REQUEST",
                                                   "SHOP_SEARCH_REQUEST"}));
  EXPECT_EQ(server_.received("SHOP_SEARCH_REQUEST").at(0).body()["companyNo"].asInt(), 200);
  EXPECT_EQ(server_.received("COMPANY_SETTING_SHARES_INFO_REQUEST").at(0).body().toJson(), R"({"companyNo":200})");
  EXPECT_EQ(server_.received("COMPANY_SEARCH_REQUEST").at(0).body()["branchNo"].asInt(), 200);
  EXPECT_FALSE(server_.received("COMPANY_SEARCH_REQUEST").at(0).body().has("quarterNo"));
}

TEST_F(InitServiceTest, ShopListItemsAreSavedUnderTheWritersCondition) {
  loggedInAt(200, "B");
  // This shop is in the cache but not in the answer. It must survive, because the shop step saves
  // item by item and does not replace the table as the partner step does.
  TShopSearchDto cachedShop;
  cachedShop.no = 1009;
  cachedShop.name = QStringLiteral("캐시의 매장");
  ASSERT_TRUE(ShopService::proc_SaveDbShopSearch({cachedShop}));
  // Shop 1002 has a company without a quarter, and such an item is skipped; its neighbours 1001
  // and 1003 are still saved.
  const char* const shops =
      R"({"total":3,"pages":1,"list":[{"no":1001,"name":"역삼분식","company":{"no":200,"quarter":{"no":100}}},)"
      R"({"no":1002,"name":"분기없음","company":{"no":200}},)"
      R"({"no":1003,"name":"테헤란치킨","company":{"no":200,"quarter":{"no":100}}}]})";
  server_.answerAlways("SHOP_SEARCH_REQUEST", Answer::ok(Body::object(shops)));
  InitService::proc_GetRestInitSetInfo();
  const auto shopRows = [] { return rows(TDbStatement(QStringLiteral("select no, name from t_shop order by no"))); };
  EXPECT_EQ(shopRows(), (QStringList{"1001|역삼분식", "1003|테헤란치킨", "1009|캐시의 매장"}));

  server_.answerAlways("SHOP_SEARCH_REQUEST", Answer::fail("9999", "오류", Body::object(shops)));
  // Row 1001 is removed first because the refused answer lists it again: if the body were used,
  // the row would come back.
  exec(TDbStatement(QStringLiteral("delete from t_shop where no = 1001")));
  InitService::proc_GetRestInitSetInfo();
  EXPECT_EQ(shopRows(), (QStringList{"1003|테헤란치킨", "1009|캐시의 매장"})) << "a refusal writes nothing";
}

TEST_F(InitServiceTest, UpperKindsStoreEveryStaffMemberOfTheSearch) {
  loggedInAt(100, "H");
  // Row 22 exists with a creation time that the answer does not carry. The load must update the
  // name and keep created_dt.
  exec(TDbStatement(QStringLiteral(
      "insert into t_staff (no, quarter_no, quarter_name, company_no, name, created_dt) "
      "values (22, 100, '타르셀', 300, '옛 이름', '2023-01-01 00:00:00')")));
  server_.answerAlways(
      "STAFF_SEARCH_REQUEST",
      Answer::ok(Body::object(
          R"({"total":3,"pages":1,"list":[)"
          R"({"no":11,"name":"한운영","company":{"no":100,"kindCode":"Q"}},)"
          R"({"no":22,"name":"김라이더","company":{"no":300,"kindCode":"A","quarter":{"no":100,"name":"타르셀"}}},)"
          R"({"no":23,"name":"밖","company":{"no":500,"kindCode":"B"}}]})")));
  InitService::proc_GetRestInitSetInfo();
  // Number 11 has no quarter but belongs to a company of kind Q and is stored. Number 23 has no
  // quarter either, belongs to kind B and is left out. The empty last column of 11 is a creation
  // time that was never set.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no, name, company_no, created_dt from t_staff order by no"))),
            (QStringList{"11|한운영|100|", "22|김라이더|300|2023-01-01 00:00:00"}));
}

TEST_F(InitServiceTest, TheUsersRowKeepsStepOnesNameWhenTheListsAlsoCarryIt) {
  loggedInAt(200, "B");
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyInfo(200, "B", "강남지사", "Y"))));
  // Company 200 comes in three answers, here and in the search below under another name. The steps
  // go out together, yet the name from COMPANY_INFO_REQUEST must be the one left in the table.
  server_.answerAlways("COMPANY_SETTING_SHARES_INFO_REQUEST",
                       Answer::ok(Body::object(R"({"settings":[{"companyNo":200,"name":"목록의 이름"},)"
                                               R"({"companyNo":400,"name":"선릉지사"}]})")));
  server_.answerAlways("COMPANY_SEARCH_REQUEST",
                       Answer::ok(Body::object(R"({"total":2,"pages":1,"list":[{"no":200,"name":"목록의 이름",)"
                                               R"("kindCode":"B"},{"no":300,"name":"역삼지점","kindCode":"A"}]})")));
  InitService::proc_GetRestInitSetInfo();
  const QStringList stored = companyRows();
  // The count is a lower bound because the test leaves open whether share partner 400 gets a row.
  // It also guards stored[0], which is the user's company since rows are sorted by number.
  ASSERT_GE(stored.size(), 2);
  EXPECT_EQ(stored[0], "200|강남지사|B");
  EXPECT_TRUE(stored.contains("300|역삼지점|A")) << stored.join(',').toStdString();
}

TEST_F(InitServiceTest, AFailingStepStillRunsTheNextOnes) {
  loggedInAt(200, "B");
  // Only the share settings step fails here. The company search writes to the same t_company table
  // and must still store its row, as must the partner step.
  server_.answerAlways("COMPANY_SETTING_SHARES_INFO_REQUEST", Answer::fail("9999", "오류"));
  server_.answerAlways("COMPANY_SEARCH_REQUEST",
                       Answer::ok(Body::object(R"({"total":1,"pages":1,"list":[{"no":300,"name":"역삼지점","kindCode":"A"}]})")));
  server_.answerAlways("PARTNER_LIST_REQUEST", Answer::ok(Body::object(partnersAnswer)));
  InitService::proc_GetRestInitSetInfo();
  EXPECT_EQ(companyRows(), QStringList{"300|역삼지점|A"});
  EXPECT_EQ(partnerCodes(), QStringList{"YOGI"});
}

TEST_F(InitServiceTest, TheStepsAskSideBySideAndEachUnansweredOneIsNamed) {
  loggedInAt(200, "B");
  exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code) values (200, '캐시', 'B')")));
  // The request timeout must be longer than the 20000 ms the releaser waits, or held requests
  // could time out by themselves before the check is done.
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::requestTimeoutMs), QStringLiteral("60000"));
  const char* const codes[] = {"COMPANY_INFO_REQUEST", "SHOP_SEARCH_REQUEST", "COMPANY_SETTING_SHARES_INFO_REQUEST",
                               "COMPANY_SEARCH_REQUEST", "PARTNER_LIST_REQUEST"};
  // Each request is held under the shared name "out" and, once released, loses its connection
  // without an answer.
  for (const char* code : codes) server_.script(code, Answer::dropConnection().held("out"));
  // No step is answered before all five have asked: one after the other, the
  // first would wait for its answer and the other four would never come.
  bool together = false;
  // The load call blocks this thread until its steps end, so the release has to come from another
  // one. It is done even when the wait gives up, since otherwise held requests would stay held.
  std::thread releaser([&] {
    together = server_.waitHeld("out", 5, std::chrono::milliseconds(20000));
    server_.release("out");
  });
  const QList<InitService::TInitFailure> failed = InitService::proc_GetRestInitSetInfo();
  // together is written by the other thread, so it may be read only after the join.
  releaser.join();
  EXPECT_TRUE(together) << server_.heldCount("out") << " of the five asked before any answer";
  QStringList named;
  for (const auto& f : failed) {
    named << f.serviceCode;
    // An empty result code marks a step that got no answer; a refused step carries the server's
    // code instead.
    EXPECT_EQ(f.header.resultCode, "");
  }
  // Compared unsorted: the failures must come in this fixed step order, whatever order the
  // requests reached the server in.
  EXPECT_EQ(named, (QStringList{"COMPANY_INFO_REQUEST", "SHOP_SEARCH_REQUEST", "COMPANY_SETTING_SHARES_INFO_REQUEST",
                                "COMPANY_SEARCH_REQUEST", "PARTNER_LIST_REQUEST"}));
  // Five unanswered steps leave the cached company row untouched.
  EXPECT_EQ(companyRows(), QStringList{QStringLiteral("200|캐시|B")});
}

TEST_F(InitServiceTest, ARefusedStepIsNamedWithItsAnswerAndTheOthersLoad) {
  loggedInAt(200, "B");
  // Every step except the shop search gets a good answer, so a second entry in the failure list
  // would be a false report.
  server_.answerAlways("COMPANY_INFO_REQUEST", Answer::ok(Body::object(companyInfo(200, "B", "강남지사", "N"))));
  server_.answerAlways("SHOP_SEARCH_REQUEST", Answer::fail("0002", "접근권한이 없습니다."));
  server_.answerAlways("COMPANY_SETTING_SHARES_INFO_REQUEST", Answer::ok(Body::object(R"({"settings":[]})")));
  server_.answerAlways("COMPANY_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  server_.answerAlways("PARTNER_LIST_REQUEST", Answer::ok(Body::object(partnersAnswer)));
  const QList<InitService::TInitFailure> failed = InitService::proc_GetRestInitSetInfo();
  // Stops the test here if the list is empty, before failed[0] is read.
  ASSERT_EQ(failed.size(), 1);
  EXPECT_EQ(failed[0].serviceCode, "SHOP_SEARCH_REQUEST");
  EXPECT_EQ(failed[0].header.resultCode, "0002");
  EXPECT_EQ(failed[0].header.resultMessage, "접근권한이 없습니다.");
  // The partner step comes after the refused shop step in the failure order, and its list must be
  // stored all the same.
  EXPECT_EQ(partnerCodes(), QStringList{"YOGI"});
}

}  // namespace
