// The staff requests of a demo session with the field cipher on both sides:
// the search with its short settings, a rider created, edited and removed,
// and a settings edit answered with the blocked shops.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/StaffService.h"
#include "services/StaffSettingService.h"

using namespace StaffService;
using ServiceTest::CipherDemoFixture;

namespace {

// Sends staff requests through the service procedures in a logged-in demo session and checks the
// answers as a caller reads them. SetUp logs in before a test body starts. A test fills a request
// record, hands it over with a response record and checks resultCode before the body. The test
// that creates, edits and removes a rider reads the list back through riderIds after each step, so
// a change must show in a later search and not just in its own answer.
class StaffDemoTest : public CipherDemoFixture {
 protected:
  // The base set-up comes first because the login works on its demo_. A failed ASSERT in SetUp
  // makes GoogleTest skip the test body, so no request runs without a session.
  void SetUp() override {
    CipherDemoFixture::SetUp();
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
  }
  // Keeps the answer's order, so comparing the result also checks how the list is sorted. It uses
  // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
  QStringList riderIds(const TArgOfString& statusCodes = {}) {
    TStaffSearchRequest r;
    r.body.roles = {QStringLiteral("D")};
    r.body.statusCodes = statusCodes;
    TStaffSearchResponse response;
    proc_GetRestStaffSearch(r, response);
    EXPECT_EQ(response.header.resultCode, "0000");
    QStringList ids;
    for (const auto& s : response.body.list) ids << s.id;
    return ids;
  }
};

}  // namespace

TEST_F(StaffDemoTest, SearchGivesTheCompanysRidersWithTheirShortSettings) {
  TStaffSearchRequest r;
  r.body.roles = {QStringLiteral("D")};
  TStaffSearchResponse response;
  proc_GetRestStaffSearch(r, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  ASSERT_EQ(response.body.list.size(), 2);
  const TStaffSearchDto& kim = response.body.list[0];
  EXPECT_EQ(kim.id, "rider21");
  EXPECT_EQ(kim.cellNo, "01022220021");
  EXPECT_EQ(kim.bankAccountNo, "11122233300021");
  EXPECT_EQ(kim.company.no, 300);
  // The search cuts this fee to a whole number; the detail read below, for number 21, gives
  // 15000.7.
  EXPECT_DOUBLE_EQ(kim.setting.manageBaseFee, 15000);
  EXPECT_DOUBLE_EQ(kim.setting.orderDeliverCompanyFee, 0.033);
  EXPECT_EQ(kim.setting.orderDeliverCompanyFeeUnit, "P");
  EXPECT_TRUE(response.body.list[1].restYn);

  TStaffInfoRequest info;
  info.body.no = 21;
  TStaffInfoResponse detail;
  proc_GetRestStaffInfo(info, detail);
  ASSERT_EQ(detail.header.resultCode, "0000");
  EXPECT_EQ(detail.body.setting.optionValues, (TOptionValues{{"uniform", "L"}, {"helmet", "Y"}}));
  ASSERT_EQ(detail.body.setting.blockOrderShops.size(), 1);
  EXPECT_EQ(detail.body.setting.blockOrderShops[0].name, "테헤란치킨");
  EXPECT_DOUBLE_EQ(detail.body.setting.manageBaseFee, 15000.7);
}

TEST_F(StaffDemoTest, ARiderIsCreatedEditedAndRemovedForTheRun) {
  TStaffCreateRequest create;
  create.body.companyNo = 300;
  create.body.id = QStringLiteral("rider99");
  create.body.name = QStringLiteral("새기사");
  create.body.statusCode = QStringLiteral("Y");
  create.body.telNo = QStringLiteral("01099990000");
  create.body.roles = {QStringLiteral("D")};
  TStaffCreateResponse created;
  proc_SaveRestStaffCreate(create, created);
  ASSERT_EQ(created.header.resultCode, "0000") << created.header.resultMessage.toStdString();
  // Only a lower bound is checked; the later steps take the number from this answer.
  EXPECT_GE(created.body.no, 100);
  EXPECT_EQ(created.body.telNo, "01099990000");
  EXPECT_EQ(created.body.company.no, 300);
  EXPECT_EQ(riderIds(), (QStringList{"rider21", "rider22", "rider99"}));

  TStaffEditRequest edit;
  edit.body.no = created.body.no;
  edit.body.statusCode = QStringLiteral("P");
  edit.body.name = QStringLiteral("새기사(휴직)");
  edit.body.roles = {QStringLiteral("D")};
  edit.body.telNo = QStringLiteral("0211112222");
  TStaffEditResponse edited;
  proc_SaveRestStaffEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  EXPECT_EQ(edited.body.name, "새기사(휴직)");
  EXPECT_EQ(edited.body.telNo, "0211112222");
  // Only the edited rider has status P, so the filter gives just rider99.
  EXPECT_EQ(riderIds({QStringLiteral("P")}), (QStringList{"rider99"}));

  // Removal uses the edit's record types, with just the number and status D filled in.
  TStaffEditRequest remove;
  remove.body.no = created.body.no;
  remove.body.statusCode = QStringLiteral("D");
  proc_SaveRestStaffRemove(remove, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  EXPECT_EQ(edited.body.statusCode, "D");
  EXPECT_EQ(riderIds(), (QStringList{"rider21", "rider22"}));
}

TEST_F(StaffDemoTest, SettingsEditAnswersTheStoredSettingsWithTheBlockedShops) {
  TStaffSettingEditRequest r;
  r.body.staffNo = 22;
  r.body.orderDeliverCompanyFeeUnit = QStringLiteral("P");
  // With unit P the fee goes in as a percentage and comes back as a fraction: 3.3 / 100 = 0.033.
  r.body.orderDeliverCompanyFee = 3.3;
  r.body.blockOrderShopNos = {1001};
  r.body.employmentInsuranceYn = QStringLiteral("Y");
  TStaffSettingEditResponse response;
  StaffSettingService::proc_SaveRestStaffSetting(r, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.staffNo, 22);
  EXPECT_DOUBLE_EQ(response.body.orderDeliverCompanyFee, 0.033);
  EXPECT_TRUE(response.body.employmentInsuranceYn);
  ASSERT_EQ(response.body.blockOrderShops.size(), 1);
  EXPECT_EQ(response.body.blockOrderShops[0].name, "역삼분식");

  // A separate read shows that the blocked shop was stored and not merely echoed in the edit's
  // answer.
  TStaffInfoRequest info;
  info.body.no = 22;
  TStaffInfoResponse detail;
  proc_GetRestStaffInfo(info, detail);
  EXPECT_EQ(detail.body.setting.blockOrderShopNos, (TArgOfInteger{1001}));
}
