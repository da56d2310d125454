// The company and company-setting requests against the stand-in's demo
// agency, with the console's field cipher on both sides.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "core/CommonUtils.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"

namespace {

// The requests depend on who is logged in, so each test calls loginDemo first. Its letter picks
// the kind of account: Q for the quarter, B for the branch and A for the office.
class CompanyDemoTest : public ServiceTest::CipherDemoFixture {
 protected:
  // Returns the whole response and not just the company, so that a test can check the result code
  // of a refused request as well.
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
  // Account numbers are compared as text, since leading zeros have to survive.
  EXPECT_EQ(c.bankAccountNo, "00012345678200");
  EXPECT_EQ(c.quarter.no, 100);
  EXPECT_EQ(c.quarter.registrationNo, "1018100100");  // "101-81-00100" as digits
  EXPECT_EQ(c.quarter.telNo, "0215880100");
  EXPECT_EQ(c.branch.no, 0);  // no branch above a branch
  // quarterInfo is the full record of the quarter with its own settings, whereas quarter holds its
  // short form. Both name company 100.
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
  // The line break inside the notice arrives as a single carriage return.
  EXPECT_EQ(s.deliverNotice, "우천 시 천천히 운행해 주세요.\r헬멧 착용 필수.");
  EXPECT_EQ(s.shareCompanyNos, (TArgOfInteger{400, 910, 920}));
  // Guards the indexing below. The companies stand in the same order as their numbers in
  // shareCompanyNos, so 400 comes first and 910 second.
  ASSERT_EQ(s.shareCompanies.size(), 3);
  EXPECT_EQ(s.shareCompanies[0].name, "선릉지사");
  EXPECT_EQ(s.shareCompanies[1].name, "한빛 서초지사");
  // At least three, as the server may send more options. Only the first three positions are
  // checked.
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
  // The office's record carries the settings of the branch above it. This is the list that branch
  // 200 reads for itself, while the office's own list on the next line holds only 200.
  EXPECT_EQ(office.branchInfo.setting.shareCompanyNos, (TArgOfInteger{400, 910, 920}));
  EXPECT_EQ(office.setting.shareCompanyNos, (TArgOfInteger{200}));
  EXPECT_TRUE(office.setting.bundleAutoYn);

  // The office login may also read a branch that is not its own parent.
  const TCompanyDetailDto branch = info(400).body;
  EXPECT_EQ(branch.kindCode, "B");
  EXPECT_EQ(branch.centerAddress, "서울특별시 강남구 대치동");  // no centre of its own
  EXPECT_DOUBLE_EQ(branch.centerLng, 127.049);
  EXPECT_EQ(branch.setting.shareCompanyNos, (TArgOfInteger{200}));

  // An unknown number comes back as a result code in the header, so callers have to check it
  // before they use the body.
  EXPECT_EQ(info(999).header.resultCode, "0012");
}

// Uses EXPECT and not ASSERT because a fatal assertion cannot be used in a function that returns a
// value. After a refusal the test is marked as failed but still goes on with the returned list, so
// callers check its size before they index into it.
TCompanySettingDetails sharesOf(qint32 companyNo) {
  TCompanySettingSharesInfoRequest request;
  request.body.companyNo = companyNo;
  TCompanySettingSharesInfoResponse response;
  CompanySettingService::proc_GetRestCompanySettingSharesInfo(request, response);
  EXPECT_EQ(response.header.resultCode, "0000");
  return response.body.settings;
}

TEST_F(CompanyDemoTest, SharesListTheSettingsOfTheListedPartnersWithWhoTheyAre) {
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  const TCompanySettingDetails branch = sharesOf(200);
  // One entry for each number in the share list of company 200, in the order 400, 910, 920.
  ASSERT_EQ(branch.size(), 3);
  EXPECT_EQ(branch[0].companyNo, 400);
  EXPECT_EQ(branch[0].kindCode, "B");
  EXPECT_EQ(branch[0].statusCode, "Y");
  EXPECT_EQ(branch[0].name, "선릉지사");
  EXPECT_FALSE(branch[0].telNo.isEmpty());
  EXPECT_EQ(branch[0].shareCompanyNos, (TArgOfInteger{200}));  // 400 lists 200 back
  EXPECT_EQ(branch[0].quarterNo, 100);
  // A branch of another quarter that does not list 200, and a stopped one.
  EXPECT_EQ(branch[1].companyNo, 910);
  EXPECT_EQ(branch[1].quarterNo, 900);
  EXPECT_TRUE(branch[1].shareCompanyNos.isEmpty());
  EXPECT_EQ(branch[2].companyNo, 920);
  EXPECT_EQ(branch[2].statusCode, "N");

  // 300 lists 200, which does not list 300: answered all the same.
  const TCompanySettingDetails office = sharesOf(300);
  // The answer follows the asking company's own list and does not require the other side to list
  // it back. This differs from the share test on the cache, which needs both.
  ASSERT_EQ(office.size(), 1);
  EXPECT_EQ(office[0].companyNo, 200);
  EXPECT_EQ(office[0].shareCompanyNos, (TArgOfInteger{400, 910, 920}));
  // A company that shares with nobody gets an empty list under the success code, which sharesOf
  // has checked.
  EXPECT_TRUE(sharesOf(100).isEmpty());
}

TEST_F(CompanyDemoTest, SearchListsTheTreeOfTheAskedQuarter) {
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "Q"));
  TCompanySearchRequest request;
  request.body.quarterNo = 100;
  TCompanySearchResponse response;
  CompanyService::proc_GetRestCompanySearch(request, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  QStringList names;
  for (const TCompanySummaryDto& c : response.body.list) names << c.name;
  // The list is compared in order. The quarter itself comes first, and the teams below the offices
  // are listed in the same flat list.
  EXPECT_EQ(names, (QStringList{"타르셀 운영본사", "강남지사", "역삼지점", "선릉지사", "역삼1팀", "역삼1팀 A조",
                                "역삼1팀 A조 야간", "역삼1팀 A조 야간 1반", "강남 폐업지점"}));
  // The entry at index 1 is the branch, and its kind comes with the wording for display.
  EXPECT_EQ(response.body.list[1].viewKindCode, "지사");
}

TEST_F(CompanyDemoTest, EditsAreKeptForTheRun) {
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  using namespace CompanySettingService;
  // Settings of the lower office, platform fee, status.
  TCompanySettingEditRequest edit;
  edit.body.companyNo = 300;
  edit.body.partnerCodes = {QStringLiteral("TARSEL")};
  edit.body.maxDeliverAssign = 5;
  // A fee of -1 means "leave as it is", so it cannot be used as an amount. The read further down
  // checks that the stored fee is still above 0.
  edit.body.orderShareFee = -1;
  edit.body.orderParentFee = 150;
  edit.body.orderTaxFee = -1;
  edit.body.optionValues = {{QStringLiteral("orderShareRoleYn"), QStringLiteral("Y")}};
  TCompanySettingEditResponse edited;
  proc_SaveRestCompanySettingEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  EXPECT_EQ(edited.body.maxDeliverAssign, 5);
  EXPECT_EQ(edited.body.partnerCodes, (TArgOfString{"TARSEL"}));

  TCompanyStatusEditRequest status;
  status.body.companyNo = 300;
  // The status edit takes only the numbers of the partners. Their names are looked up by the
  // server and show up in the read below.
  status.body.shareCompanyNos = {200, 400};
  // The edit takes the flag as the text Y, while the read returns it as a bool.
  status.body.rainYn = QStringLiteral("Y");
  status.body.deliverNotice = QStringLiteral("눈길 조심");
  TCompanyStatusEditResponse statusAnswer;
  proc_SaveRestCompanyStatusEdit(status, statusAnswer);
  ASSERT_EQ(statusAnswer.header.resultCode, "0000");

  // A separate read follows, because the answers to the edits alone would not prove that anything
  // was kept.
  TCompanySettingInfoRequest info;
  info.body.companyNo = 300;
  TCompanySettingInfoResponse read;
  proc_GetRestCompanySettingInfo(info, read);
  ASSERT_EQ(read.header.resultCode, "0000");
  // Sent with the first edit and still there after the second, so the status edit leaves the other
  // settings alone.
  EXPECT_EQ(read.body.maxDeliverAssign, 5);
  EXPECT_DOUBLE_EQ(read.body.orderParentFee, 150);
  EXPECT_GT(read.body.orderShareFee, 0);  // -1 left it as it was
  EXPECT_TRUE(read.body.rainYn);
  EXPECT_EQ(read.body.deliverNotice, "눈길 조심");
  EXPECT_EQ(read.body.shareCompanyNos, (TArgOfInteger{200, 400}));
  ASSERT_EQ(read.body.shareCompanies.size(), 2);
  EXPECT_EQ(read.body.shareCompanies[1].name, "선릉지사");
  EXPECT_EQ(func_GetOptionValue(read.body.optionValues, QStringLiteral("orderShareRoleYn")), "Y");
  // The share list of office 300 held one company before the edit and now gives two settings.
  EXPECT_EQ(sharesOf(300).size(), 2);

  // Amount steps: a new step gets a number.
  TCompanyAmountsEditRequest amounts;
  amounts.body.companyNo = 300;
  // The first step names an existing number and gets a new upper amount. The second has number 0,
  // which asks for a new step.
  amounts.body.amounts = {{3101, 25000, 0, QStringLiteral("F"), 0}, {0, 90000, 800, QStringLiteral("P"), 1}};
  TCompanyAmountsEditResponse amountsAnswer;
  proc_GetRestCompanyAmountsEdit(amounts, amountsAnswer);
  ASSERT_EQ(amountsAnswer.header.resultCode, "0000");
  TCompanyAmountsInfoRequest amountsInfo;
  amountsInfo.body.companyNo = 300;
  TCompanyAmountsInfoResponse steps;
  proc_GetRestCompanyAmountsInfo(amountsInfo, steps);
  ASSERT_EQ(steps.body.amounts.size(), 2);
  EXPECT_DOUBLE_EQ(steps.body.amounts[0].toAmount, 25000);
  // The new step got a number of its own above 3103 instead of keeping the 0 it was sent with.
  EXPECT_GT(steps.body.amounts[1].no, 3103);

  // Shop defaults with their tables by name.
  TCompanyShopSettingInfoRequest shopInfo;
  shopInfo.body.companyNo = 300;
  TCompanyShopSettingInfoResponse defaults;
  proc_GetRestCompanyShopSettingInfo(shopInfo, defaults);
  ASSERT_EQ(defaults.header.resultCode, "0000");
  EXPECT_EQ(defaults.body.distance.name, "기본 거리요금");
  TCompanyShopSettingEditRequest shopEdit;
  // Starts from the fees just read, so that those not changed below go back with their present
  // values and not as zeros.
  static_cast<TShopSettingFees&>(shopEdit.body) = defaults.body;
  shopEdit.body.companyNo = 300;
  shopEdit.body.maxFee = 18000;
  // The edit chooses a table by its number, and the read returns it as a record with number and
  // name. That is why manageAccNo has to be copied from the record by hand, and why choosing 302
  // shows up later as another name.
  shopEdit.body.distanceNo = 302;
  shopEdit.body.manageAccNo = defaults.body.manageAcc.no;
  TCompanyShopSettingEditResponse shopEdited;
  proc_SaveRestCompanyShopSettingEdit(shopEdit, shopEdited);
  // Reads into a fresh response, so the values checked cannot be left over from the first read.
  TCompanyShopSettingInfoResponse again;
  proc_GetRestCompanyShopSettingInfo(shopInfo, again);
  EXPECT_DOUBLE_EQ(again.body.maxFee, 18000);
  EXPECT_EQ(again.body.distance.name, "심야 거리요금");
  EXPECT_EQ(again.body.manageCall.no, 0);  // no table chosen
}

TEST_F(CompanyDemoTest, CreateNumbersANewCompanyUnderItsParentAndEditsAndMovesIt) {
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  TCompanyCreateRequest create;
  // The request gives only the parent. The new company's kind and its levels follow from it: under
  // branch 200 it becomes kind A with quarter 100 and branch 200.
  create.body.parentNo = 200;
  create.body.name = QStringLiteral("삼성지점");
  create.body.businessName = QStringLiteral("삼성배달");
  create.body.registrationNo = QStringLiteral("1018100500");
  create.body.telNo = QStringLiteral("0221110500");
  create.body.statusCode = QStringLiteral("Y");
  create.body.id = QStringLiteral("samsung_01");
  TCompanyCreateResponse created;
  CompanyService::proc_GetRestCompanyCreate(create, created);
  ASSERT_EQ(created.header.resultCode, "0000");
  // The number is assigned by the server, so only its lower bound is checked. Later steps take it
  // from the answer.
  EXPECT_GT(created.body.no, 400);
  EXPECT_EQ(created.body.kindCode, "A");
  EXPECT_EQ(created.body.telNo, "0221110500");  // through the cipher both ways
  EXPECT_EQ(created.body.quarter.no, 100);
  EXPECT_EQ(created.body.branch.no, 200);

  TCompanyEditRequest edit;
  // The edit sends the full form, so it starts from the fields used for the creation and then
  // changes the name alone.
  static_cast<TCompanyFormFields&>(edit.body) = create.body;
  edit.body.no = created.body.no;
  edit.body.name = QStringLiteral("삼성점");
  TCompanyEditResponse edited;
  CompanyService::proc_SaveRestCompanyEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  EXPECT_EQ(edited.body.name, "삼성점");
  EXPECT_EQ(edited.body.no, created.body.no);

  // The same request is used again with another parent. It still holds the new company's number,
  // and the answer overwrites the one from the edit.
  edit.body.parentNo = 400;
  CompanyService::proc_SaveRestCompanyParentChange(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  // The answer already shows the company under its new branch, name included, so no second read is
  // needed to learn the levels.
  EXPECT_EQ(edited.body.branch.no, 400);
  EXPECT_EQ(edited.body.branch.name, "선릉지사");
}

}  // namespace

namespace {

// The parent change of company `no` under `parentNo` as the demo answers it.
TCompanyEditResponse moveUnder(qint32 no, qint32 parentNo) {
  // Only the two numbers are filled. The other form fields stay at their defaults, as a move does
  // not need them.
  TCompanyEditRequest move;
  move.body.no = no;
  move.body.parentNo = parentNo;
  TCompanyEditResponse moved;
  CompanyService::proc_SaveRestCompanyParentChange(move, moved);
  return moved;
}

// Company `no` of a quarter-wide search, number 0 when not listed.
TCompanySummaryDto listed(qint32 no) {
  // Asks the server again instead of using the answer to the move, so it shows where the company
  // really stands after it.
  TCompanySearchRequest search;
  search.body.quarterNo = 100;
  TCompanySearchResponse found;
  CompanyService::proc_GetRestCompanySearch(search, found);
  for (const TCompanySummaryDto& c : found.body.list)
    if (c.no == no) return c;
  return {};
}

}  // namespace

TEST_F(CompanyDemoTest, AParentChangeMovesTheCompanyAndRefusesAParentInsideItsTree) {
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "Q"));
  // Putting 200 under 300 would make the branch a descendant of itself and cut both off from the
  // quarter. The server refuses this with a result code of its own.
  const TCompanyEditResponse refused = moveUnder(200, 300);  // 300 lies below 200
  EXPECT_EQ(refused.header.resultCode, "0011");
  EXPECT_EQ(refused.header.resultMessage, "연결된 자료가 있습니다.");
  EXPECT_EQ(listed(300).branch.no, 200);  // nothing moved

  // Company 400 lies outside the tree of 300, so this move is allowed.
  const TCompanyEditResponse moved = moveUnder(300, 400);
  ASSERT_EQ(moved.header.resultCode, "0000");
  EXPECT_EQ(moved.body.branch.no, 400);
  // The search confirms the move: the branch has changed from 200 to 400 with its name, while the
  // quarter is still 100.
  const TCompanySummaryDto c300 = listed(300);
  EXPECT_EQ(c300.quarter.no, 100);
  EXPECT_EQ(c300.branch.no, 400);
  EXPECT_EQ(c300.branch.name, "선릉지사");
}
