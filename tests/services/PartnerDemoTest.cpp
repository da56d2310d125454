// The demo agency answers the partner, partner-link, shop-setting and
// shop-group requests of a demo session.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/PartnerService.h"
#include "services/ShopGroupService.h"
#include "services/ShopSettingService.h"

using ServiceTest::DemoFixture;

namespace {

using PartnerDemoTest = DemoFixture;

// The steps share one demo session and build on each other: the link edit has to run before the
// link read, because the read expects what the edit stored.
TEST_F(PartnerDemoTest, PartnersLinksSettingsAndGroupsGetRealAnswers) {
  TPartnerListResponse list;
  PartnerService::proc_GetRestPartnerList({}, list);
  ASSERT_EQ(list.header.resultCode, "0000");
  ASSERT_EQ(list.body.partners.size(), 4);
  EXPECT_EQ(list.body.partners[1].code, "DEMO_APP");
  EXPECT_DOUBLE_EQ(list.body.partners[1].shareFeePercent, 3.3);
  EXPECT_EQ(list.body.partners[1].vbank.vbankCode, "004");
  EXPECT_FALSE(list.body.partners[2].enabledYn);

  // The header's service code must be set by the caller here. Without it the routine returns with
  // nothing sent and the result code stays empty.
  TPartnerShopSearchRequest search;
  search.header.serviceCode = QStringLiteral("PARTNER_SHOP_SEARCH_REQUEST");
  search.body.partnerCode = QStringLiteral("DEMO_APP");
  search.body.name = QStringLiteral("역삼");
  TPartnerShopSearchResponse shops;
  PartnerService::proc_GetRestPartnerShopSearch(search, shops);
  ASSERT_EQ(shops.header.resultCode, "0000");
  ASSERT_EQ(shops.body.shops.size(), 1);
  EXPECT_EQ(shops.body.shops[0].partnerShopCode, "DA-1001");
  EXPECT_EQ(shops.body.shops[0].telNo, "0255551001");

  TShopPartnersEditRequest edit;
  edit.body.shopNo = 1001;
  edit.body.partners = {{QStringLiteral("DEMO_APP"), QStringLiteral("DA-1001")}};
  TShopPartnersEditResponse edited;
  PartnerService::proc_SaveRestShopPartnersEdit(edit, edited);
  ASSERT_EQ(edited.header.resultCode, "0000");
  // The old links are those from before the edit. TARSEL was the shop's earlier link, and the read
  // below finds a single link, so an edit replaces the set and does not add to it.
  ASSERT_EQ(edited.body.oldPartners.size(), 1);
  EXPECT_EQ(edited.body.oldPartners[0].partnerCode, "TARSEL");
  TShopPartnersInfoRequest info;
  info.body.shopNo = 1001;
  TShopPartnersInfoResponse links;
  PartnerService::proc_GetRestShopPartnersInfo(info, links);
  ASSERT_EQ(links.body.partners.size(), 1);
  // The edit carried just the two codes, so the partner's name was filled in by the answering
  // side.
  EXPECT_EQ(links.body.partners[0].partnerName, "데모 주문앱");

  TShopSettingEditRequest setting;
  setting.body.shopNo = 1001;
  setting.body.manageTypeCode = QStringLiteral("C");
  setting.body.preferOrderStaffNos = {21};
  setting.body.blockOrderStaffNos = {22};
  TShopSettingEditResponse saved;
  ShopSettingService::proc_SaveRestShopSettingEdit(setting, saved);
  ASSERT_EQ(saved.header.resultCode, "0000");
  EXPECT_EQ(saved.body.shopNo, 1001);
  ASSERT_EQ(saved.body.preferOrderStaffs.size(), 1);
  // Staff go out as bare numbers and come back as records with names: 21 is the preferred one, 22
  // the blocked one.
  EXPECT_EQ(saved.body.preferOrderStaffs[0].name, "김배달");
  ASSERT_EQ(saved.body.blockOrderStaffs.size(), 1);
  EXPECT_EQ(saved.body.blockOrderStaffs[0].name, "이라이더");

  TShopGroupsEditRequest groups;
  groups.body.companyNo = 300;
  TShopGroupDto added;
  added.name = QStringLiteral("새그룹");
  added.orderDelaySeconds = 30;
  groups.body.groups = {added};
  TShopGroupsEditResponse editedGroups;
  ShopGroupService::proc_SaveRestShopGroupsEdit(groups, editedGroups);
  ASSERT_EQ(editedGroups.header.resultCode, "0000");
  ASSERT_EQ(editedGroups.body.groups.size(), 1);
  // The group was sent without a number, and one above 4 shows that a new number was given out.
  EXPECT_GT(editedGroups.body.groups[0].no, 4);
  TShopGroupsInfoRequest infoGroups;
  // This reads company 200, not the company 300 just edited, so the three groups do not depend on
  // the edit.
  infoGroups.body.companyNo = 200;
  TShopGroupsInfoResponse read;
  ShopGroupService::proc_GetRestShopGroupsInfo(infoGroups, read);
  ASSERT_EQ(read.body.groups.size(), 3);
  EXPECT_EQ(read.body.groups[0].name, "논현권");
  // QList's value(0) yields a default record when the list is empty, so a missing shop fails the
  // comparison and does not crash the run.
  EXPECT_EQ(read.body.groups[0].shops.value(0).name, "논현피자");
  // This stays last so that it covers the requests of all the steps above.
  EXPECT_TRUE(server_.unscripted().empty());
}

}  // namespace
