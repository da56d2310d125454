// Staff delay groups against the stand-in and a fresh cache: the info and
// edit requests, and the refresh of a company's stored copy on a worker with
// its hand-over on the main thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

#include "ServiceTestSupport.h"
#include "core/RequestPool.h"
#include "services/CacheWriterSettings.h"
#include "services/StaffGroupService.h"
#include "services/StaffService.h"

using namespace StaffGroupService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// Checks the group requests by the JSON they send, and the refresh by the rows it leaves in
// t_local_setting. The info and edit calls answer directly into a response record. The refresh
// returns nothing: its request runs on the pool and the result is stored later, so a test has to
// call settle before it looks at the received requests or the rows. SetUp puts the logged-in staff
// member in company 300, which the refresh for company 0 falls back on.
class StaffGroupServiceTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    loginStaff.edit([](TStaffDetailDto& s) { s.company.no = 300; });
  }
  // Settling first keeps a worker of this test from running on while the flags change and the base
  // fixture is taken down. The flags are reset because the closing test sets them and they would
  // otherwise carry over into the next test.
  void TearDown() override {
    settle();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    StandInCacheFixture::TearDown();
  }
  // Every refresh's worker done and its hand-over delivered.
  static void settle() {
    // The order matters: a hand-over can only be delivered once its worker has posted it, so
    // events are processed after the pool is idle. The wait gives up after 15000 ms and returns
    // false, which fails the test.
    EXPECT_TRUE(func_RequestPool()->waitForDone(15000));
    QCoreApplication::processEvents();
  }
  // An empty last value leaves a trailing bar, as in 300|2|우수|0| for a group without a colour.
  static QStringList groupRows() {
    return rows(TDbStatement(QStringLiteral("select key_01, key_03, value_01, value_02, value_03 from t_local_setting "
                                            "where key_02 = 'staffGroup' order by key_01, key_03")));
  }
};

// Default requests carry company 0. The refusal is made on the client side, yet it fills in the
// service code of the matching response.
TEST_F(StaffGroupServiceTest, CompanyZeroIsRefusedWithoutARequest) {
  TStaffGroupsInfoResponse info;
  proc_GetRestStaffGroupsInfo({}, info);
  TStaffGroupsEditResponse edit;
  proc_SaveRestStaffGroupsEdit({}, edit);
  for (const THeader& h : {info.header, edit.header}) {
    EXPECT_EQ(h.resultCode, "9999");
    EXPECT_EQ(h.resultMessage, "필수 정보가 없습니다.");
  }
  EXPECT_EQ(info.header.serviceCode, "STAFF_GROUPS_INFO_RESPONSE");
  EXPECT_EQ(edit.header.serviceCode, "STAFF_GROUPS_EDIT_RESPONSE");
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(StaffGroupServiceTest, InfoAndEditSendTheCompanyAndEveryGroupWithA64BitNumber) {
  const char* answer = R"({"groups":[{"no":5,"name":"신입","exposeDelaySeconds":30,"color":"#FF0000",)"
                       R"("staffs":[{"no":21,"id":"rider21","name":"김배달","connectedYn":true}]}]})";
  server_.answerAlways("STAFF_GROUPS_INFO_REQUEST", Answer::ok(Body::object(answer)));
  server_.answerAlways("STAFF_GROUPS_EDIT_REQUEST", Answer::ok(Body::object(answer)));
  TStaffGroupsInfoRequest info;
  info.body.companyNo = 300;
  TStaffGroupsInfoResponse infoResponse;
  proc_GetRestStaffGroupsInfo(info, infoResponse);
  EXPECT_EQ(sentBody("STAFF_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  ASSERT_EQ(infoResponse.body.groups.size(), 1);
  EXPECT_EQ(infoResponse.body.groups[0].staffs.value(0).name, "김배달");

  TStaffGroupsEditRequest edit;
  edit.body.companyNo = 300;
  TGroupForm big;
  // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so a number cut to 32 bits
  // would go out as 705032704.
  big.no = 5000000000LL;
  big.name = QStringLiteral("신입");
  big.exposeDelaySeconds = 30;
  big.color = QStringLiteral("#FF0000");
  // The default group is sent too, with number 0 and empty texts; it is not filtered out.
  edit.body.groups = {big, TGroupForm()};
  TStaffGroupsEditResponse editResponse;
  proc_SaveRestStaffGroupsEdit(edit, editResponse);
  EXPECT_EQ(sentBody("STAFF_GROUPS_EDIT_REQUEST"),
            R"({"companyNo":300,"groups":[{"no":5000000000,"name":"신입","exposeDelaySeconds":30,"color":"#FF0000"},)"
            R"({"no":0,"name":"","exposeDelaySeconds":0,"color":""}]})");
  EXPECT_EQ(editResponse.body.groups.size(), 1);
  edit.body.groups.clear();
  proc_SaveRestStaffGroupsEdit(edit, editResponse);
  // An empty list still goes out as an empty array, and index 1 picks the second edit request.
  EXPECT_EQ(sentBody("STAFF_GROUPS_EDIT_REQUEST", 1), R"({"companyNo":300,"groups":[]})");
}

TEST_F(StaffGroupServiceTest, RefreshForZeroSendsZeroAndStoresUnderTheLoggedInCompany) {
  // Group 99 must vanish because the answer lacks it; the row of company 200 must survive the
  // refresh of 300.
  exec(CacheWriter::func_UpsertSetting({"300", "staffGroup", "99", {"옛그룹", "5", "#000000"}}));
  exec(CacheWriter::func_UpsertSetting({"200", "staffGroup", "3", {"야간", "10", "#22AA44"}}));
  server_.script("STAFF_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":1,"name":"신입","exposeDelaySeconds":30,"color":"#FF8800"},)"
                                         R"({"no":2,"name":"우수","exposeDelaySeconds":0,"color":""}]})")));
  StaffService::proc_GetRestStaffGroup(0);
  settle();
  EXPECT_EQ(sentBody("STAFF_GROUPS_INFO_REQUEST"), R"({"companyNo":0})");
  EXPECT_EQ(groupRows(), (QStringList{"200|3|야간|10|#22AA44", "300|1|신입|30|#FF8800", "300|2|우수|0|"}));

  // Refused, not a packet, a body that cannot be read: nothing changes.
  server_.script("STAFF_GROUPS_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  server_.script("STAFF_GROUPS_INFO_REQUEST", Answer::rawText("not a packet"));
  server_.script("STAFF_GROUPS_INFO_REQUEST", Answer::ok(Body::object(R"({"groups":7})")));
  // The three calls use up the three scripted answers. Their order does not matter, since none of
  // them may change a row.
  for (int i = 0; i < 3; ++i) StaffService::proc_GetRestStaffGroup(300);
  settle();
  EXPECT_EQ(server_.received("STAFF_GROUPS_INFO_REQUEST").size(), 4u);
  EXPECT_EQ(groupRows().size(), 3);
  EXPECT_EQ(ServiceTest::errorLog(), "");

  // An empty answer deletes the company's rows.
  server_.script("STAFF_GROUPS_INFO_REQUEST", Answer::ok(Body::object(R"({"groups":[]})")));
  StaffService::proc_GetRestStaffGroup(300);
  settle();
  EXPECT_EQ(groupRows(), QStringList{"200|3|야간|10|#22AA44"});
}

TEST_F(StaffGroupServiceTest, ClosingAfterLoginDropsTheHandOver) {
  server_.script("STAFF_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":1,"name":"신입","exposeDelaySeconds":30,"color":""}]})")));
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(true);
  StaffService::proc_GetRestStaffGroup(300);
  settle();
  // The request itself still goes out; what closing stops is the storing of its answer.
  EXPECT_EQ(server_.received("STAFF_GROUPS_INFO_REQUEST").size(), 1u);
  AppFlags::setCloseYn(false);  // the cache is read after the run
  EXPECT_EQ(groupRows(), QStringList());
}

}  // namespace
