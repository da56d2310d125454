// The rights grid, offscreen: the stored rights list in its order with boxes
// in column 0, the given columns from the given row, old cells cleared.
#include <gtest/gtest.h>

#include "localdb/DefaultSettings.h"
#include "services/ServiceTestSupport.h"
#include "ui/common/fills/StaffFills.h"
#include "widgets/ColumnGrid.h"

using ServiceTest::StandInCacheFixture;

namespace {

// Runs the fill against a freshly set up local database and a bare grid, without a window. The
// fill takes a flag for the boxes, the number of columns and the first row.
class StaffRolesGridTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
    grid_.setObjectName(QStringLiteral("cg_staffRoles"));
    grid_.setColCount(4);
    grid_.setFixedRows(1);
    grid_.setRowCount(3);
    // Old texts in row 1 of columns 1 and 2, so that a fill which leaves cells uncleared is
    // noticed. Arguments are column, then row.
    grid_.setCells(1, 1, QStringLiteral("old"));
    grid_.setCells(1, 2, QStringLiteral("old"));
  }
  QStringList column(int col) const {
    QStringList out;
    for (int row = grid_.fixedRows(); row < grid_.rowCount(); ++row) out << grid_.cells(col, row);
    return out;
  }
  ColumnGrid grid_;
};

}  // namespace

TEST_F(StaffRolesGridTest, DefaultRightsComeInTheirOrderWithBoxes) {
  StaffService::proc_SetDbStaffRolesGrid(&grid_, true, 4, 1);
  // Nine rights plus the header row: the grid grows from the 3 rows given in SetUp.
  ASSERT_EQ(grid_.rowCount(), 10);
  EXPECT_EQ(column(1), (QStringList{"M", "D", "MFR", "MC", "MF", "MV", "MS", "MD", "MR"}));
  EXPECT_EQ(column(2), (QStringList{"관리자", "배달원", "권한설정", "업체설정", "직원관리권한", "벤 관리권한",
                                    "매장관리권한", "예치금관리권한", "렌트담당자"}));
  // "005" stands twice, so this column does not identify a right; the code in column 1 does.
  EXPECT_EQ(column(3), (QStringList{"001", "002", "003", "004", "005", "005", "006", "007", "008"}));
  for (int row = 1; row < grid_.rowCount(); ++row) {
    EXPECT_TRUE(grid_.hasCheckBox(0, row)) << row;
    EXPECT_FALSE(grid_.checkBoxState(0, row)) << row;
  }
}

TEST_F(StaffRolesGridTest, TextsOnlyForTheGivenColumnsFromTheGivenRow) {
  // More rows than needed this time, so the fill has to shrink the grid from 12 to 10.
  grid_.setRowCount(12);
  StaffService::proc_SetDbStaffRolesGrid(&grid_, false, 2, 1);
  ASSERT_EQ(grid_.rowCount(), 10);
  EXPECT_FALSE(grid_.hasCheckBox(0, 1));
  EXPECT_EQ(grid_.cells(0, 1), "");
  EXPECT_EQ(grid_.cells(1, 1), "M");
  // With a count of 2, columns 0 and 1 are in use. Column 2 gets no text, yet its "old" cell is
  // cleared too.
  EXPECT_EQ(column(2), QStringList(9, QString()));

  TDbStatement none(QStringLiteral("delete from t_local_setting where key_02 = 'staffRoles'"));
  exec(none);
  StaffService::proc_SetDbStaffRolesGrid(&grid_, true, 4, 1);
  EXPECT_EQ(grid_.rowCount(), 10);  // no rows: the data cells cleared, the rows kept
  EXPECT_EQ(column(1), QStringList(9, QString()));
}
