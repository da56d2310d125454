// Group choices in column combos, offscreen: the stored staff groups by
// delay as text with blank items and a first column, and the order-group and
// staff-group combos asked from the stand-in.
#include <gtest/gtest.h>

#include <memory>

#include "ui/ComboTestSupport.h"
#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "ui/common/GroupFills.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"

using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

class GroupCombosTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    loginStaff.edit([](TStaffDetailDto& s) { s.company.no = 300; });
  }
  static std::unique_ptr<ColumnComboBox> combo(int columns) { return ComboTest::combo("ccbb_group", columns); }
  static QStringList items(const ColumnComboBox& c) { return ComboTest::items(c); }
};

TEST_F(GroupCombosTest, StoredStaffGroupsComeByDelayAsTextAfterTheBlankItems) {
  exec(CacheWriter::func_UpsertSetting({"300", "staffGroup", "1", {"느린그룹", "5", "#FF0000"}}));
  exec(CacheWriter::func_UpsertSetting({"300", "staffGroup", "2", {"빠른그룹", "10", "#00FF00"}}));
  exec(CacheWriter::func_UpsertSetting({"200", "staffGroup", "3", {"지사그룹", "1", ""}}));
  auto three = combo(3);
  StaffService::proc_SetDbStaffGroupCombo(three.get(), 300, 0, 0);
  EXPECT_EQ(items(*three), (QStringList{"2|빠른그룹|10", "1|느린그룹|5"}));
  EXPECT_EQ(three->itemIndex(), 0);

  StaffService::proc_SetDbStaffGroupCombo(three.get(), 300, 1, 2);
  EXPECT_EQ(items(*three), (QStringList{"| | ", "| | ", "|빠른그룹|10", "|느린그룹|5"}));
  auto two = combo(2);
  StaffService::proc_SetDbStaffGroupCombo(two.get(), 300, 1, 2);
  EXPECT_EQ(items(*two), (QStringList{"| ", "| ", "|빠른그룹", "|느린그룹"}));
  EXPECT_EQ(two->itemIndex(), 0);
}

TEST_F(GroupCombosTest, ServerCombosListNumberAndNameAfterOneBlankItem) {
  server_.script("ORDER_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":1,"companyNo":300,"name":"역삼권"},)"
                                         R"({"no":2,"companyNo":300,"name":"테헤란권"}],"shareGroups":[]})")));
  server_.script("STAFF_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":5,"name":"신입","exposeDelaySeconds":30,"color":""}]})")));
  int filled = 0;
  const auto done = [&filled] { ++filled; };
  auto orderGroups = combo(2);
  OrderService::proc_SetRestOrderGroupCombo(orderGroups.get(), 300, done);
  EXPECT_EQ(items(*orderGroups), QStringList{"|"});  // the blank item at once, the groups with the answer
  EXPECT_EQ(filled, 0);
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(filled, 1);
  EXPECT_EQ(sentBody("ORDER_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  EXPECT_EQ(items(*orderGroups), (QStringList{"|", "1|역삼권", "2|테헤란권"}));
  EXPECT_EQ(orderGroups->itemIndex(), 0);
  auto staffGroups = combo(2);
  StaffService::proc_SetRestGroupCombo(staffGroups.get(), 300, done);
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(sentBody("STAFF_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  EXPECT_EQ(items(*staffGroups), (QStringList{"|", "5|신입"}));

  // Company 0 and a refused answer leave the blank item alone.
  OrderService::proc_SetRestOrderGroupCombo(orderGroups.get(), 0, done);
  StaffService::proc_SetRestGroupCombo(staffGroups.get(), 0, done);
  EXPECT_EQ(filled, 4);  // at once: nothing to ask
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(server_.receivedAll().size(), 2u);
  EXPECT_EQ(items(*orderGroups), QStringList{"|"});
  EXPECT_EQ(items(*staffGroups), QStringList{"|"});
  server_.script("STAFF_GROUPS_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  StaffService::proc_SetRestGroupCombo(staffGroups.get(), 300, done);
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(items(*staffGroups), QStringList{"|"});
}

TEST_F(GroupCombosTest, TheGroupOfTheRecordShownBeforeTheAnswerIsChosenOnceTheListIsIn) {
  server_.answerAlways("STAFF_GROUPS_INFO_REQUEST",
                       Answer::ok(Body::object(R"({"groups":[{"no":5,"name":"신입"},{"no":6,"name":"고참"}]})")));
  auto staffGroups = combo(2);
  server_.holdEvery("STAFF_GROUPS_INFO_REQUEST", "groups");
  int filled = 0;
  StaffService::proc_SetRestGroupCombo(staffGroups.get(), 300, [&filled] { ++filled; });
  StaffService::proc_SetRestGroupCombo(staffGroups.get(), 300, [&filled] { ++filled; });  // the company again
  proc_SetFormTag(staffGroups.get(), 6);  // the record's group, before its list is in
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount("groups") == 2; }));
  server_.release("groups");
  server_.holdEvery("STAFF_GROUPS_INFO_REQUEST", "");
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(items(*staffGroups), (QStringList{"|", "5|신입", "6|고참"}));
  EXPECT_EQ(staffGroups->columnText(staffGroups->itemIndex(), 1), "고참");
  EXPECT_EQ(filled, 1) << "the older fill's answer is dropped";
}

}  // namespace
