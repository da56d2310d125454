// The amount-step grid, offscreen against the stand-in: which party is
// asked (on a worker), the cells and boxes of each step, a refused answer
// leaving the grid emptied, and nothing at all without a party; the demo
// agency's steps.
#include <gtest/gtest.h>

#include <future>

#include "services/ServiceTestSupport.h"
#include "ui/common/controls/AmountsGrid.h"
#include "widgets/ColumnGrid.h"

using standin::Answer;
using standin::Body;

namespace {

class AmountsGridTest : public ServiceTest::StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    grid_.setObjectName(QStringLiteral("cg_amountList"));
    grid_.setColCount(7);
    grid_.setFixedRows(1);
    grid_.setRowCount(3);
    grid_.setCells(1, 1, QStringLiteral("old"));
    grid_.setCells(2, 2, QStringLiteral("old"));
  }

  // Row r's cells 1 to 6 joined by "|", with the two boxes as [x] / [ ].
  QString row(int r) const {
    QStringList cells;
    const auto box = [&](int col) {
      return grid_.hasCheckBox(col, r) ? QString::fromLatin1(grid_.checkBoxState(col, r) ? "[x]" : "[ ]")
                                       : QStringLiteral("-");
    };
    cells << box(0);
    for (int c = 1; c <= 4; ++c) cells << grid_.cells(c, r);
    cells << box(5) << grid_.cells(6, r);
    return cells.join(u'|');
  }

  ColumnGrid grid_;
};

// The steps asked on a worker as the windows ask them, then shown in `grid`;
// false when there was nobody to ask.
bool fillAmounts(ColumnGrid& grid, bool checkBoxes, qint32 companyNo, qint32 shopNo, int firstCol, int firstRow) {
  THeader header;
  TAmounts amounts;
  const bool asked = std::async(std::launch::async, [&] {
                       return CompanyService::func_GetRestAmounts(companyNo, shopNo, header, amounts);
                     }).get();
  if (asked) CompanyService::proc_SetAmountsGridAnswer(&grid, checkBoxes, firstCol, firstRow, header, amounts);
  return asked;
}

const char* const twoSteps =
    R"({"amounts":[{"no":10011,"toAmount":30000,"fee":0,"countFeeUnit":"F","countFee":0},)"
    R"({"no":10012,"toAmount":60000.5,"fee":500,"countFeeUnit":"P","countFee":0.5}]})";

TEST_F(AmountsGridTest, AShopsStepsFillOneRowEachWithTheirBoxes) {
  server_.script("SHOP_AMOUNTS_INFO_REQUEST", Answer::ok(Body::object(twoSteps)));
  fillAmounts(grid_, true, 0, 7, 0, 1);
  EXPECT_EQ(sentBody("SHOP_AMOUNTS_INFO_REQUEST"), R"({"shopNo":7})");
  EXPECT_TRUE(server_.received("COMPANY_AMOUNTS_INFO_REQUEST").empty());
  ASSERT_EQ(grid_.rowCount(), 3);
  EXPECT_EQ(row(1), "[ ]|10011|30000|0|0|[ ]|30000");
  EXPECT_EQ(row(2), "[ ]|10012|60000.5|500|0.5|[x]|60000.5");
}

TEST_F(AmountsGridTest, ACompanyIsAskedFirstAndWithoutBoxesOnlyTextsAreWritten) {
  server_.script("COMPANY_AMOUNTS_INFO_REQUEST", Answer::ok(Body::object(twoSteps)));
  fillAmounts(grid_, false, 300, 7, 0, 1);
  EXPECT_EQ(sentBody("COMPANY_AMOUNTS_INFO_REQUEST"), R"({"companyNo":300})");
  EXPECT_TRUE(server_.received("SHOP_AMOUNTS_INFO_REQUEST").empty());
  EXPECT_EQ(row(1), "-|10011|30000|0|0|-|30000");
  EXPECT_EQ(row(2), "-|10012|60000.5|500|0.5|-|60000.5");
}

TEST_F(AmountsGridTest, WithoutAPartyNothingIsSentAndTheGridStaysAsItWas) {
  EXPECT_FALSE(fillAmounts(grid_, true, 0, 0, 0, 1));
  EXPECT_TRUE(server_.receivedAll().empty());
  EXPECT_EQ(grid_.rowCount(), 3);
  EXPECT_EQ(grid_.cells(1, 1), "old");
  EXPECT_EQ(grid_.cells(2, 2), "old");
}

TEST_F(AmountsGridTest, ARefusedAnswerLeavesTheGridEmptied) {
  server_.script("SHOP_AMOUNTS_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(twoSteps)));
  fillAmounts(grid_, true, 0, 7, 0, 1);
  EXPECT_EQ(grid_.rowCount(), 2);  // the header and one empty row
  EXPECT_EQ(row(1), "-|||||-|");

  // No answer at all: the same.
  server_.script("SHOP_AMOUNTS_INFO_REQUEST", Answer::dropConnection());
  grid_.setCells(1, 1, QStringLiteral("old"));
  fillAmounts(grid_, true, 0, 7, 0, 1);
  EXPECT_EQ(grid_.cells(1, 1), "");
}

TEST_F(AmountsGridTest, TheClearingStartsAtTheGivenColumn) {
  server_.script("SHOP_AMOUNTS_INFO_REQUEST", Answer::fail("9999", "오류"));
  grid_.setCells(0, 1, QStringLiteral("keep"));
  fillAmounts(grid_, false, 0, 7, 1, 1);
  EXPECT_EQ(grid_.cells(0, 1), "keep");
  EXPECT_EQ(grid_.cells(1, 1), "");
}

class AmountsGridDemoTest : public ServiceTest::DemoFixture {};

TEST_F(AmountsGridDemoTest, TheDemoOfficeAndShopShowTheirSteps) {
  ColumnGrid grid;
  grid.setColCount(7);
  grid.setFixedRows(1);
  grid.setRowCount(2);
  fillAmounts(grid, true, 300, 0, 0, 1);
  ASSERT_EQ(grid.rowCount(), 4);
  EXPECT_EQ(grid.cells(2, 3), "100000");
  EXPECT_TRUE(grid.checkBoxState(5, 3));  // "P"
  EXPECT_EQ(grid.cells(4, 3), "0.5");
  fillAmounts(grid, true, 0, 1002, 0, 1);
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.cells(1, 1), "10021");
  EXPECT_FALSE(grid.checkBoxState(5, 1));
}

}  // namespace
