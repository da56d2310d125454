// The readers of order groups and staff delay groups: the full groups, the
// share partners' groups, and the group summaries that staff and shop records
// and the staff cache carry.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/OrderGroupService.h"
#include "services/OrderService.h"
#include "services/StaffGroupService.h"
#include "services/StaffService.h"

using ServiceTest::StandInFixture;

namespace {

using GroupReadersTest = StandInFixture;

// Builds a one-row table for the cache readers. Cells are appended in column order, so names and
// cells must match in count and position. The second list gives every column an empty string.
MemTable row(const QStringList& names, const QList<TDbValue>& cells) {
  MemTable t(names, QStringList(names.size(), QString()));
  for (const TDbValue& v : cells) t.appendCell(v);
  return t;
}

TEST_F(GroupReadersTest, OrderGroupReadsRidersAndShopsShortAndKeepsTheArraysAsReceived) {
  // The rider carries connectedYn and connectedCount so that the short reading can be told from
  // the full one: the typed list must drop them while the array text keeps them.
  const auto object = ApiUtils::jParseObject(
      R"({"no":31,"companyNo":300,"name":"강남1구역",)"
      R"("staffs":[{"no":4711,"id":"rider7","name":"김기사","connectedYn":true,"connectedCount":2}],)"
      R"("shops":[{"no":1001, "id":"shop1001","name":"역삼분식","connectedCount":4}]})");
  TOrderGroupDto g;
  OrderGroupService::proc_GetOrderGroup(object, g);
  EXPECT_EQ(g.no, 31);
  EXPECT_EQ(g.companyNo, 300);
  EXPECT_EQ(g.name, "강남1구역");
  ASSERT_EQ(g.staffs.size(), 1);
  EXPECT_EQ(g.staffs[0].no, 4711);
  EXPECT_EQ(g.staffs[0].id, "rider7");
  EXPECT_EQ(g.staffs[0].name, "김기사");
  EXPECT_FALSE(g.staffs[0].connectedYn);  // only no, id and name
  EXPECT_EQ(g.staffs[0].connectedCount, 0);
  ASSERT_EQ(g.shops.size(), 1);
  EXPECT_EQ(g.shops[0].name, "역삼분식");
  EXPECT_EQ(g.shops[0].connectedCount, 0);
  EXPECT_EQ(g.strStaffs,
            R"([{"no":4711,"id":"rider7","name":"김기사","connectedYn":true,"connectedCount":2}])");
  // The input has a space after 1001 and the expected text has none, so the array is written out
  // again from the parsed JSON, with its keys in the received order, and not cut from the source
  // text.
  EXPECT_EQ(g.strShops, R"([{"no":1001,"id":"shop1001","name":"역삼분식","connectedCount":4}])");

  TOrderGroupDto bare;
  // With both arrays absent the lists stay empty and the array text is "", not "[]". Missing
  // arrays are no error either, as the empty log shows.
  OrderGroupService::proc_GetOrderGroup(ApiUtils::jParseObject(R"({"no":2,"name":"빈그룹"})"), bare);
  EXPECT_TRUE(bare.staffs.isEmpty());
  EXPECT_EQ(bare.strStaffs, "");
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(GroupReadersTest, ShareOrderGroupReadsThePartnerAndItsGroupNames) {
  const auto object = ApiUtils::jParseObject(
      R"({"companyNo":400,"companyName":"둘째지사","groups":[{"no":41,"companyNo":400,"name":"북부"},{"no":42,"name":"남부"}]})");
  TShareOrderGroupDto share;
  OrderGroupService::proc_GetShareOrderGroup(object, share);
  EXPECT_EQ(share.companyNo, 400);
  EXPECT_EQ(share.companyName, "둘째지사");
  ASSERT_EQ(share.groups.size(), 2);
  EXPECT_EQ(share.groups[0].no, 41);
  // The input gives this group companyNo 400, so the 0 shows that the reader skips the field
  // rather than that it was absent.
  EXPECT_EQ(share.groups[0].companyNo, 0);  // no and name only
  EXPECT_EQ(share.groups[1].name, "남부");
}

TEST_F(GroupReadersTest, OrderGroupSummaryOfBothUnitsReadsNumberAndNameOnly) {
  const auto object = ApiUtils::jParseObject(R"({"no":31,"companyNo":300,"name":"강남1구역"})");
  // Both units have their own reader of the same name, and the loop holds them to the same result.
  // The braced list compiles only while both functions have the same signature.
  for (auto reader : {&OrderGroupService::proc_GetOrderGroupSummary, &OrderService::proc_GetOrderGroupSummary}) {
    TOrderGroupSummaryDto s;
    reader(object, s);
    EXPECT_EQ(s.no, 31);
    EXPECT_EQ(s.name, "강남1구역");
    EXPECT_EQ(s.companyNo, 0);
  }
  // The target is filled beforehand: an empty object must leave the name as it was, so callers who
  // reuse a summary keep old values when the object is empty.
  TOrderGroupSummaryDto kept{7, 8, QStringLiteral("그대로")};
  OrderService::proc_GetOrderGroupSummary(ApiUtils::JsonObject(), kept);
  EXPECT_EQ(kept.name, "그대로");
}

TEST_F(GroupReadersTest, StaffGroupWithItsRidersAndTheSummaryReadersOfBothUnits) {
  const auto object = ApiUtils::jParseObject(
      R"({"no":5,"name":"신입","exposeDelaySeconds":30,"color":"#FF0000",)"
      R"("staffs":[{"no":4711,"id":"rider7","name":"김기사","connectedYn":true,"connectedCount":2}]})");
  TStaffGroupDto g;
  StaffGroupService::proc_GetStaffGroup(object, g);
  EXPECT_EQ(g.no, 5);
  EXPECT_EQ(g.name, "신입");
  EXPECT_EQ(g.exposeDelaySeconds, 30);
  EXPECT_EQ(g.color, "#FF0000");
  ASSERT_EQ(g.staffs.size(), 1);
  // Unlike the order group reader, which stops at no, id and name, this one also takes the
  // connection fields of each rider.
  EXPECT_TRUE(g.staffs[0].connectedYn);  // the full rider reference
  EXPECT_EQ(g.staffs[0].connectedCount, 2);

  // Three readers in two units must agree on all four fields. The object is the full group, so
  // they also have to cope with the staffs array, which has no place in a summary.
  for (auto reader : {&StaffGroupService::proc_GetStaffGroupSummary, &StaffService::proc_GetStaffGroupSummary,
                      &StaffService::proc_GetStaffGroupItem}) {
    TStaffGroupSummaryDto s;
    reader(object, s);
    EXPECT_EQ(s.no, 5);
    EXPECT_EQ(s.name, "신입");
    EXPECT_EQ(s.exposeDelaySeconds, 30);
    EXPECT_EQ(s.color, "#FF0000");
  }
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(GroupReadersTest, CachedRowGroupsReadTheirColumnsAndZeroForMissingOnes) {
  // One staff row carries both kinds of group side by side. The numbers differ, 31 under
  // order_group_no and 5 under group_no, so a reader that takes the other group's columns is
  // caught.
  const MemTable staff = row({"order_group_no", "order_group_name", "group_no", "group_name",
                              "group_expose_delay_seconds", "group_color"},
                             {TDbValue::fromInteger(31), TDbValue::fromText("강남1구역"), TDbValue::fromInteger(5),
                              TDbValue::fromText("신입"), TDbValue::fromInteger(30), TDbValue::fromText("#FF0000")});
  TOrderGroupSummaryDto og;
  OrderGroupService::proc_GetDsOrderGroupSummary(staff, og);
  EXPECT_EQ(og.no, 31);
  EXPECT_EQ(og.name, "강남1구역");
  TStaffGroupSummaryDto sg;
  StaffGroupService::proc_GetDsStaffGroupSummary(staff, sg);
  EXPECT_EQ(sg.no, 5);
  EXPECT_EQ(sg.name, "신입");
  EXPECT_EQ(sg.exposeDelaySeconds, 30);
  EXPECT_EQ(sg.color, "#FF0000");

  // A table with none of the group columns. Here old values must be overwritten with 0 and "", the
  // opposite of the JSON summary reader, which leaves the name alone for an empty object.
  const MemTable other = row({"no"}, {TDbValue::fromInteger(1)});
  og = {7, 8, QStringLiteral("옛값")};
  OrderGroupService::proc_GetDsOrderGroupSummary(other, og);
  EXPECT_EQ(og.no, 0);
  EXPECT_EQ(og.name, "");
  // The other fields of sg still hold 5 and "#FF0000" from the first read, so the checks below
  // prove a reset and not just untouched defaults.
  sg.exposeDelaySeconds = 9;
  StaffGroupService::proc_GetDsStaffGroupSummary(other, sg);
  EXPECT_EQ(sg.no, 0);
  EXPECT_EQ(sg.exposeDelaySeconds, 0);
  EXPECT_EQ(sg.color, "");
}

}  // namespace
