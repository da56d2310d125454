// The list windows' layout reset: a grid the user rearranged and saved gets
// the default columns back, on screen and in the cache.
#include "CacheFixture.h"
#include "localdb/DefaultSettings.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/fills/GridLayoutReset.h"
#include "widgets/ColumnGrid.h"

namespace {

class GridLayoutResetTest : public WidgetCacheFixture {
 protected:
  void SetUp() override {
    WidgetCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
  }
};

TEST_F(GridLayoutResetTest, SavedLayoutGoesBackToTheDefaultColumns) {
  ColumnGrid grid;
  ASSERT_TRUE(CustomGridUtils::func_GetGrid(6000, &grid, QStringLiteral("staffList")));
  ASSERT_EQ(grid.colCount(), 53);
  const int name = grid.columnByName(QStringLiteral("name"));
  ASSERT_GT(name, 0);
  EXPECT_EQ(grid.colWidth(name), 80);
  EXPECT_EQ(grid.columnHeader(name), QStringLiteral("이름"));

  // The user widens a column, hides another and saves; a column the defaults
  // lack is stored beside them.
  grid.setColWidth(name, 250);
  grid.hideGridColumn(grid.columnByName(QStringLiteral("telNo")));
  ASSERT_TRUE(CustomGridUtils::func_SetGrid(6000, &grid, QStringLiteral("staffList")));
  exec(TDbStatement(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_02, "
                                   "value_03) values ('staffList', '6000', 'oldColumn', '099', '000', '40')")));

  ColumnGrid reopened;
  ASSERT_TRUE(CustomGridUtils::func_GetGrid(6000, &reopened, QStringLiteral("staffList")));
  EXPECT_EQ(reopened.colWidth(reopened.columnByName(QStringLiteral("name"))), 250);
  EXPECT_EQ(reopened.colCount(), 54);

  ASSERT_TRUE(GridLayoutReset::func_ResetGrid(6000, &reopened, QStringLiteral("staffList")));
  EXPECT_EQ(reopened.colCount(), 53);
  EXPECT_EQ(reopened.columnByName(QStringLiteral("oldColumn")), -1);
  EXPECT_EQ(reopened.colWidth(reopened.columnByName(QStringLiteral("name"))), 80);
  EXPECT_EQ(reopened.colWidth(reopened.columnByName(QStringLiteral("telNo"))), 120);
  EXPECT_EQ(storedLayout(QStringLiteral("staffList"), 6000).size(), 52);
}

TEST_F(GridLayoutResetTest, ListWithoutDefaultsLeavesTheGridAsItWas) {
  ColumnGrid grid;
  ASSERT_TRUE(CustomGridUtils::func_GetGrid(8010, &grid, QStringLiteral("companyList")));
  const int columns = grid.colCount();
  EXPECT_FALSE(GridLayoutReset::func_ResetGrid(8010, &grid, QStringLiteral("companylist")));
  EXPECT_EQ(grid.colCount(), columns);
  EXPECT_EQ(storedLayout(QStringLiteral("companyList"), 8010).size(), 28);
  // Without a grid only the rows are reset.
  EXPECT_TRUE(GridLayoutReset::func_ResetGrid(8010, nullptr, QStringLiteral("companyList")));
}

}  // namespace
