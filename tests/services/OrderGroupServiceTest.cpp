// Order groups against the stand-in and a fresh cache: the info and edit
// requests, the refresh of a company's stored groups with its share
// partners' groups, and the pushed group writes.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/CacheWriterSettings.h"
#include "services/OrderGroupService.h"

using namespace OrderGroupService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

class OrderGroupServiceTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    loginAs(200, "B");
  }
  // Edits the shared login in place and changes only the company number and kind. The tests use it
  // because a refresh deletes old rows or spares them according to who is logged in.
  static void loginAs(qint32 companyNo, const char* kind) {
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.company.no = companyNo;
      s.company.kindCode = QString::fromLatin1(kind);
    });
  }
  // Writes the company row from which a refresh takes its share partners. A company without such a
  // row has no share list, and its request then leaves out shareCompanyNos.
  static void shareList(qint32 companyNo, const char* shareNos) {
    exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, share_company_nos) values (?, ?, ?)"),
                      {companyNo, QStringLiteral("업체%1").arg(companyNo), QString::fromLatin1(shareNos)}));
  }
  // Stored rows get the flags Y and N, while rows written by a refresh have both flags blank. The
  // flags therefore tell an untouched row from a rewritten one, even under the same key.
  static void storedGroup(const char* company, const char* no, const char* name) {
    exec(CacheWriter::func_UpsertSetting({company, "orderGroup", no, {QString::fromUtf8(name), "Y", "N"}}));
  }
  // Each row comes back as "company|group|name|value_02|value_03", so "200|3|강남권||" is group 3 of
  // company 200 with two blank flags. The sort makes whole lists comparable.
  static QStringList groupRows() {
    return rows(TDbStatement(QStringLiteral("select key_01, key_03, value_01, value_02, value_03 from t_local_setting "
                                            "where key_02 = 'orderGroup' order by key_01, key_03")));
  }
  // Queues one answer per call, so a test sending two requests calls it twice. The share groups
  // are in the answer whether or not the request named any partner.
  void answerGroups() {
    server_.script("ORDER_GROUPS_INFO_REQUEST",
                   Answer::ok(Body::object(R"({"groups":[{"no":3,"companyNo":200,"name":"강남권","staffs":[],"shops":[]}],)"
                                           R"("shareGroups":[{"companyNo":400,"companyName":"선릉지사",)"
                                           R"("groups":[{"no":41,"name":"북부"}]}]})")));
  }
};

TEST_F(OrderGroupServiceTest, InfoSendsTheShareListOnlyWhenSetAndReadsBothLists) {
  TOrderGroupsInfoResponse refused;
  // An empty request has company number 0 and is refused locally: the reader fills in the response
  // header itself with code 9999, and nothing reaches the server.
  proc_GetRestOrderGroupsInfo({}, refused);
  EXPECT_EQ(refused.header.serviceCode, "ORDER_GROUPS_INFO_RESPONSE");
  EXPECT_EQ(refused.header.resultCode, "9999");
  EXPECT_EQ(refused.header.resultMessage, "필수정보가 없습니다.(업체번호)");
  EXPECT_TRUE(server_.receivedAll().empty());

  answerGroups();
  answerGroups();
  TOrderGroupsInfoRequest request;
  request.body.companyNo = 200;
  TOrderGroupsInfoResponse alone;
  proc_GetRestOrderGroupsInfo(request, alone);
  request.body.shareCompanyNos = {400, 300};
  TOrderGroupsInfoResponse shared;
  proc_GetRestOrderGroupsInfo(request, shared);
  EXPECT_EQ(sentBody("ORDER_GROUPS_INFO_REQUEST"), R"({"companyNo":200})");
  EXPECT_EQ(sentBody("ORDER_GROUPS_INFO_REQUEST", 1), R"({"companyNo":200,"shareCompanyNos":[400,300]})");
  ASSERT_EQ(shared.body.groups.size(), 1);
  EXPECT_EQ(shared.body.groups[0].name, "강남권");
  // The staffs array is kept as its JSON text, so an empty array reads as "[]" and not as an empty
  // string.
  EXPECT_EQ(shared.body.groups[0].strStaffs, "[]");
  ASSERT_EQ(shared.body.shareGroups.size(), 1);
  EXPECT_EQ(shared.body.shareGroups[0].companyName, "선릉지사");
  // value(0) yields a default group when the list is empty, so a missing group fails the
  // comparison instead of reading out of range.
  EXPECT_EQ(shared.body.shareGroups[0].groups.value(0).no, 41);
}

TEST_F(OrderGroupServiceTest, EditIsAlwaysSentWithEveryGroupAndAnEmptyArray) {
  server_.answerAlways("ORDER_GROUPS_EDIT_REQUEST",
                       Answer::ok(Body::object(R"({"groups":[{"no":3,"companyNo":200,"name":"강남권"}]})")));
  TOrderGroupsEditRequest request;
  TOrderGroupsEditResponse response;
  // Unlike the info request, an edit with company number 0 and no groups is not refused. The empty
  // array is still written out.
  proc_SaveRestOrderGroupsEdit(request, response);
  EXPECT_EQ(sentBody("ORDER_GROUPS_EDIT_REQUEST"), R"({"companyNo":0,"groups":[]})");
  request.body.companyNo = 200;
  TOrderGroupDto g;
  g.no = 3;
  g.companyNo = 200;
  g.name = QStringLiteral("강남권");
  // A new group keeps the default number 0, which is sent as it is. The companyNo of each group is
  // not sent; only the one of the body is.
  TOrderGroupDto fresh;
  fresh.name = QStringLiteral("새그룹");
  request.body.groups = {g, fresh};
  proc_SaveRestOrderGroupsEdit(request, response);
  EXPECT_EQ(sentBody("ORDER_GROUPS_EDIT_REQUEST", 1),
            R"({"companyNo":200,"groups":[{"no":3,"name":"강남권"},{"no":0,"name":"새그룹"}]})");
  ASSERT_EQ(response.body.groups.size(), 1);
  EXPECT_EQ(response.body.groups[0].companyNo, 200);
}

TEST_F(OrderGroupServiceTest, RefreshReplacesOnlyTheCompanysRowsAndUpsertsPartnerRows) {
  shareList(200, "400");
  storedGroup("200", "9", "옛그룹");
  storedGroup("400", "41", "옛북부");
  storedGroup("400", "49", "남은그룹");
  storedGroup("300", "7", "다른업체");
  answerGroups();
  // Group 200|9 goes because the answer lacks it, and 200|3 comes in. Partner row 400|41 is
  // overwritten and loses its flags, whereas 400|49 stays although the answer lacks it, and
  // company 300 is not touched.
  proc_GetRestOrderGroup(200);
  EXPECT_EQ(sentBody("ORDER_GROUPS_INFO_REQUEST"), R"({"companyNo":200,"shareCompanyNos":[400]})");
  EXPECT_EQ(groupRows(), (QStringList{"200|3|강남권||", "300|7|다른업체|Y|N", "400|41|북부||", "400|49|남은그룹|Y|N"}));
}

TEST_F(OrderGroupServiceTest, RefreshForAQuarterDeletesNothingAndNoShareListSendsNone) {
  // With company 100 of kind "Q" logged in, refreshing company 200 only adds and overwrites. The
  // old row 200|9 therefore survives next to the new 200|3.
  loginAs(100, "Q");
  storedGroup("200", "9", "옛그룹");
  answerGroups();
  proc_GetRestOrderGroup(200);  // no company row: no share list
  EXPECT_EQ(sentBody("ORDER_GROUPS_INFO_REQUEST"), R"({"companyNo":200})");
  EXPECT_EQ(groupRows(), (QStringList{"200|3|강남권||", "200|9|옛그룹|Y|N", "400|41|북부||"}));

  // Company number 0 sends nothing, so the count stays at the one request made above.
  proc_GetRestOrderGroup(0);
  EXPECT_EQ(server_.received("ORDER_GROUPS_INFO_REQUEST").size(), 1u);
}

TEST_F(OrderGroupServiceTest, AFailedOrRefusedRefreshKeepsTheOldRows) {
  storedGroup("200", "9", "옛그룹");
  // A write that fails halfway: the delete of the old rows is undone with it.
  exec(TDbStatement(QStringLiteral("create trigger fail_group before insert on t_local_setting "
                                   "when new.key_03 = '41' begin select raise(abort, 'no room'); end")));
  answerGroups();
  proc_GetRestOrderGroup(200);
  // The trigger rejects only the partner's group 41, yet 200|3 from the same answer is missing too
  // and 200|9 is back. Delete and writes succeed or fail together.
  EXPECT_EQ(groupRows(), QStringList{"200|9|옛그룹|Y|N"});
  // With the trigger gone, only the answers themselves can stop the next two refreshes: first a
  // refusal code, then a text that is no packet.
  exec(TDbStatement(QStringLiteral("drop trigger fail_group")));

  server_.script("ORDER_GROUPS_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  proc_GetRestOrderGroup(200);
  server_.script("ORDER_GROUPS_INFO_REQUEST", Answer::rawText("not a packet"));
  proc_GetRestOrderGroup(200);
  EXPECT_EQ(groupRows(), QStringList{"200|9|옛그룹|Y|N"});
}

TEST_F(OrderGroupServiceTest, PushedGroupIsWrittenTickedAndRemovedUnderTheLoggedInCompany) {
  const auto pushed = ApiUtils::jParseObject(R"({"no":5,"companyNo":400,"name":"공유그룹"})");
  // The pushed group names company 400 but is stored under the logged-in company 200, with both
  // flags set to Y.
  proc_SaveDbOrderGroup(pushed, QStringLiteral("EDIT"));
  EXPECT_EQ(groupRows(), QStringList{"200|5|공유그룹|Y|Y"});
  storedGroup("400", "5", "파트너행");
  // Removal uses the logged-in company as well: 200|5 goes, while the partner's row with the same
  // group number 5 stays.
  proc_SaveDbOrderGroup(pushed, QStringLiteral("REMOVE"));
  EXPECT_EQ(groupRows(), QStringList{"400|5|파트너행|Y|N"});
  // An empty object writes nothing, so the partner's row is still the only one.
  proc_SaveDbOrderGroup(ApiUtils::JsonObject(), QStringLiteral("EDIT"));
  EXPECT_EQ(groupRows().size(), 1);
}

}  // namespace
