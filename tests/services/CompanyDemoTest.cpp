// The company requests against the stand-in's demo agency, with the
// console's field cipher on both sides.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/CompanyService.h"

namespace {

class CompanyDemoTest : public ServiceTest::CipherDemoFixture {
 protected:
  TCompanyInfoResponse info(qint32 no) {
    TCompanyInfoRequest request;
    request.body.no = no;
    TCompanyInfoResponse response;
    CompanyService::proc_GetRestCompanyInfo(request, response);
    return response;
  }
};

TEST_F(CompanyDemoTest, BranchReadsItsWholeCompanyWithSettingsSharesAndItsQuarter) {
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  const TCompanyInfoResponse r = info(200);
  ASSERT_EQ(r.header.resultCode, "0000");
  const TCompanyDetailDto& c = r.body;
  EXPECT_EQ(c.name, "강남지사");
  EXPECT_EQ(c.telNo, "0221110200");  // deciphered
  EXPECT_EQ(c.cellNo, "01020000200");
  EXPECT_EQ(c.bankAccountNo, "00012345678200");
  EXPECT_EQ(c.quarter.no, 100);
  EXPECT_EQ(c.quarter.registrationNo, "1018100100");  // "101-81-00100" as digits
  EXPECT_EQ(c.quarter.telNo, "0215880100");
  EXPECT_EQ(c.branch.no, 0);  // no branch above a branch
  EXPECT_EQ(c.quarterInfo.no, 100);
  EXPECT_EQ(c.quarterInfo.setting.fromBlockTime, "00:00:00");  // the quarter has no block times
  EXPECT_EQ(c.branchInfo.no, 0);

  const TCompanySettingDto& s = c.setting;
  EXPECT_EQ(s.quarterNo, 100);
  EXPECT_EQ(s.companyNo, 200);
  EXPECT_EQ(s.fromBlockTime, "07:00:00");
  EXPECT_EQ(s.toBlockTime, "02:00:00");
  EXPECT_TRUE(s.taxToQuarterYn);
  EXPECT_TRUE(s.exposeOrderGroupBlockYn);
  EXPECT_TRUE(s.rejectRainYn);
  EXPECT_EQ(s.partnerCodes, (TArgOfString{"TARSEL", "DEMO_APP"}));
  EXPECT_EQ(s.deliverNotice, "우천 시 천천히 운행해 주세요.\r헬멧 착용 필수.");
  EXPECT_EQ(s.shareCompanyNos, (TArgOfInteger{400}));
  ASSERT_EQ(s.shareCompanies.size(), 1);
  EXPECT_EQ(s.shareCompanies[0].name, "선릉지사");
  ASSERT_GE(s.optionValues.size(), 3);
  // In the server's member order, not sorted.
  EXPECT_EQ(s.optionValues[0].key, "orderShareViewYn");
  EXPECT_EQ(s.optionValues[1].key, "orderShareRoleYn");
  EXPECT_EQ(s.optionValues[2].key, "deliverShareViewYn");
  EXPECT_EQ(c.vbank.vbankAccountNo, "90012345678200");
  EXPECT_DOUBLE_EQ(c.deposit.totalPrice, 830000);
}

TEST_F(CompanyDemoTest, OfficeReadsItsLevelsAndABranchWithoutACentreReadsItsAddress) {
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
  const TCompanyDetailDto office = info(300).body;
  EXPECT_EQ(office.quarter.no, 100);
  EXPECT_EQ(office.branch.no, 200);
  EXPECT_EQ(office.branch.name, "강남지사");
  EXPECT_EQ(office.child1.no, 0);  // levels name parents only
  EXPECT_EQ(office.branchInfo.setting.shareCompanyNos, (TArgOfInteger{400}));
  EXPECT_EQ(office.setting.shareCompanyNos, (TArgOfInteger{200}));
  EXPECT_TRUE(office.setting.bundleAutoYn);

  const TCompanyDetailDto branch = info(400).body;
  EXPECT_EQ(branch.kindCode, "B");
  EXPECT_EQ(branch.centerAddress, "서울특별시 강남구 대치동");  // no centre of its own
  EXPECT_DOUBLE_EQ(branch.centerLng, 127.049);
  EXPECT_EQ(branch.setting.shareCompanyNos, (TArgOfInteger{200}));

  EXPECT_EQ(info(999).header.resultCode, "0012");
}

}  // namespace
