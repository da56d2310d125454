// Group choices in column combos, offscreen: the stored staff groups by
// delay as text with blank items and a first column, and the order-group and
// staff-group items asked from the stand-in on a worker, shown after their
// blank item.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "ui/ComboTestSupport.h"
#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceTestSupport.h"
#include "ui/common/fills/GroupFills.h"
#include "widgets/ColumnComboBox.h"

using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// Fills column combos from two sources and compares their rows as text, the columns joined by "|".
// The first test writes group settings into the cache and reads them back into combos of three and
// two columns. The second scripts server answers, fetches the items on another thread and hands
// the finished list to the combo on the test thread. Both rest on the shared login staff, which
// SetUp moves to company 300 after the base fixture has run.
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
  // As text "10" sorts before "5", since "1" comes before "5", so group 2 leads. Company 200's
  // group is left out, though its delay "1" would sort first of all three.
  EXPECT_EQ(items(*three), (QStringList{"2|빠른그룹|10", "1|느린그룹|5"}));
  EXPECT_EQ(three->itemIndex(), 0);

  StaffService::proc_SetDbStaffGroupCombo(three.get(), 300, 1, 2);
  // The arguments 1 and 2 give two leading blank items and empty the first column of the groups
  // too. A blank item holds a space in each column after its first.
  EXPECT_EQ(items(*three), (QStringList{"| | ", "| | ", "|빠른그룹|10", "|느린그룹|5"}));
  auto two = combo(2);
  StaffService::proc_SetDbStaffGroupCombo(two.get(), 300, 1, 2);
  // With two columns the delay is dropped from the rows but still decides their order.
  EXPECT_EQ(items(*two), (QStringList{"| ", "| ", "|빠른그룹", "|느린그룹"}));
  EXPECT_EQ(two->itemIndex(), 0);
}

// The items as a worker asks them.
template <class Ask>
QList<QStringList> askOnWorker(Ask ask) {
  // get() blocks the test thread until the worker has finished, so the items are complete before a
  // combo is touched.
  return std::async(std::launch::async, ask).get();
}

TEST_F(GroupCombosTest, ServerCombosListNumberAndNameAfterOneBlankItem) {
  server_.script("ORDER_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":1,"companyNo":300,"name":"역삼권"},)"
                                         R"({"no":2,"companyNo":300,"name":"테헤란권"}],"shareGroups":[]})")));
  server_.script("STAFF_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":5,"name":"신입","exposeDelaySeconds":30,"color":""}]})")));
  auto orderGroups = combo(2);
  proc_SetGroupComboItems(orderGroups.get(), askOnWorker([] { return OrderService::func_GetRestOrderGroupItems(300); }));
  EXPECT_EQ(sentBody("ORDER_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  EXPECT_EQ(items(*orderGroups), (QStringList{"|", "1|역삼권", "2|테헤란권"}));
  EXPECT_EQ(orderGroups->itemIndex(), 0);
  auto staffGroups = combo(2);
  proc_SetGroupComboItems(staffGroups.get(), askOnWorker([] { return StaffService::func_GetRestGroupItems(300); }));
  EXPECT_EQ(sentBody("STAFF_GROUPS_INFO_REQUEST"), R"({"companyNo":300})");
  // The delay of 30 seconds and the colour in the answer do not reach the items.
  EXPECT_EQ(items(*staffGroups), (QStringList{"|", "5|신입"}));

  // Company 0 and a refused answer leave the blank item alone.
  proc_SetGroupComboItems(orderGroups.get(), askOnWorker([] { return OrderService::func_GetRestOrderGroupItems(0); }));
  proc_SetGroupComboItems(staffGroups.get(), askOnWorker([] { return StaffService::func_GetRestGroupItems(0); }));
  // Still the two requests from above: company 0 is turned away before anything is sent.
  EXPECT_EQ(server_.receivedAll().size(), 2u);
  EXPECT_EQ(items(*orderGroups), QStringList{"|"});
  EXPECT_EQ(items(*staffGroups), QStringList{"|"});
  // The refusal carries a group on purpose: its number 9 must not show up in the combo.
  server_.script("STAFF_GROUPS_INFO_REQUEST",
                 Answer::fail("0012", "자료가 없습니다.", Body::object(R"({"groups":[{"no":9,"name":"x"}]})")));
  proc_SetGroupComboItems(staffGroups.get(), askOnWorker([] { return StaffService::func_GetRestGroupItems(300); }));
  EXPECT_EQ(items(*staffGroups), QStringList{"|"});
}

}  // namespace
