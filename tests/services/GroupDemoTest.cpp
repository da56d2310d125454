// The demo agency's order and staff groups through the services: company
// 300's groups with their riders and shops, a partner's groups for the sent
// share list, and edits kept for the run.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/OrderGroupService.h"
#include "services/StaffGroupService.h"

using ServiceTest::DemoFixture;

namespace {

using GroupDemoTest = DemoFixture;

TEST_F(GroupDemoTest, OrderGroupsWithMembersAndThePartnersGroups) {
  TOrderGroupsInfoRequest request;
  request.body.companyNo = 300;
  // The own company goes in companyNo and the partner in the share list; the answer keeps them
  // apart in groups and shareGroups.
  request.body.shareCompanyNos = {200};
  TOrderGroupsInfoResponse response;
  OrderGroupService::proc_GetRestOrderGroupsInfo(request, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  ASSERT_EQ(response.body.groups.size(), 2);
  EXPECT_EQ(response.body.groups[0].name, "역삼권");
  EXPECT_EQ(response.body.groups[0].staffs.size(), 2);
  // value(0) gives a default element for an empty list, so a missing shop fails the check instead
  // of reading out of range. Plain [0] on the groups relies on the ASSERT_EQ on their size above.
  EXPECT_EQ(response.body.groups[0].shops.value(0).no, 1001);
  ASSERT_EQ(response.body.shareGroups.size(), 1);
  EXPECT_EQ(response.body.shareGroups[0].companyName, "강남지사");
  EXPECT_EQ(response.body.shareGroups[0].groups.value(0).name, "강남권");

  TOrderGroupsEditRequest edit;
  edit.body.companyNo = 300;
  // The edit sends the whole list: the first group exactly as it was read, with its number and
  // members, and a second one that has nothing but a name.
  edit.body.groups = {response.body.groups[0], TOrderGroupDto()};
  edit.body.groups[1].name = QStringLiteral("선릉역권");
  TOrderGroupsEditResponse edited;
  OrderGroupService::proc_SaveRestOrderGroupsEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  ASSERT_EQ(edited.body.groups.size(), 2);
  EXPECT_EQ(edited.body.groups[0].shops.size(), 1);  // kept with its members
  // The group sent without a number must come back with one assigned by the server, here above 4.
  EXPECT_GT(edited.body.groups[1].no, 4);
  // A second read shows that the edit was stored and not merely echoed in the edit's answer. With
  // the share list cleared, the same request must bring no partner groups.
  TOrderGroupsInfoResponse again;
  request.body.shareCompanyNos.clear();
  OrderGroupService::proc_GetRestOrderGroupsInfo(request, again);
  EXPECT_EQ(again.body.groups.value(1).name, "선릉역권");
  EXPECT_TRUE(again.body.shareGroups.isEmpty());
}

TEST_F(GroupDemoTest, StaffGroupsWithTheirRidersAndEditsKept) {
  TStaffGroupsInfoRequest request;
  request.body.companyNo = 300;
  TStaffGroupsInfoResponse response;
  StaffGroupService::proc_GetRestStaffGroupsInfo(request, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  ASSERT_EQ(response.body.groups.size(), 2);
  EXPECT_EQ(response.body.groups[0].exposeDelaySeconds, 30);
  EXPECT_EQ(response.body.groups[0].staffs.value(0).name, "김배달");

  TStaffGroupsEditRequest edit;
  edit.body.companyNo = 300;
  TGroupForm g;
  // The form takes the number of an existing group, which ties the new name, delay and colour to
  // that group. No riders are set on it, yet the group must still have its one rider afterwards.
  g.no = response.body.groups[0].no;
  g.name = QStringLiteral("신입(수정)");
  g.exposeDelaySeconds = 45;
  g.color = QStringLiteral("#123456");
  edit.body.groups = {g};
  TStaffGroupsEditResponse edited;
  StaffGroupService::proc_SaveRestStaffGroupsEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  StaffGroupService::proc_GetRestStaffGroupsInfo(request, response);
  // Two groups were read and one was sent, so the group left out of the edit is gone. The response
  // object is reused, so a count of 1 also shows that reading replaces the old list rather than
  // adding to it.
  ASSERT_EQ(response.body.groups.size(), 1);
  EXPECT_EQ(response.body.groups[0].name, "신입(수정)");
  EXPECT_EQ(response.body.groups[0].exposeDelaySeconds, 45);
  EXPECT_EQ(response.body.groups[0].staffs.size(), 1);
  // Fails if the server lists even one request of this test as unscripted.
  EXPECT_TRUE(server_.unscripted().empty());
}

}  // namespace
