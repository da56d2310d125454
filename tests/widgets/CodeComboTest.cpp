/*
 * Fills code combos from rows of the local settings table and checks which codes appear, in what
 * order and beside how many blank rows. The fixture starts a fresh cache for each test, putCode
 * stores the codes a test needs, and the combo is then filled and read back. The status combo
 * falls back to three fixed entries when it would otherwise be empty.
 */
#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "ui/common/fills/CodeComboUtils.h"
#include "widgets/ColumnComboBox.h"

namespace {

// A failed ASSERT leaves this helper but not the calling test. The table name goes into key_02 and
// the code into key_03, and storing the same keys again replaces the row where they are unique.
void putCode(const char* table, const char* code, const char* position, const char* label) {
  ASSERT_TRUE(DataUtils::func_DbUpdate(TDbStatement(
      QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03) "
                     "values ('manager', ?, ?, ?, '000', ?)"),
      {table, code, position, QString::fromUtf8(label)})));
}

}  // namespace

using CodeCombo = WidgetCacheFixture;

TEST_F(CodeCombo, StatusComboOnAnEmptyTableShowsTheFixedList) {
  ColumnComboBox combo;
  proc_SetStatusCodeCombo(&combo, QString(), 0, 0);
  ASSERT_EQ(combo.itemCount(), 3);
  EXPECT_EQ(combo.columnTexts(0), (QStringList{"Y", "승인완료"}));
  EXPECT_EQ(combo.columnTexts(1), (QStringList{"N", "접속차단"}));
  EXPECT_EQ(combo.columnTexts(2), (QStringList{"P", "승인대기"}));
  EXPECT_EQ(combo.itemIndex(), 0);
}

TEST_F(CodeCombo, StatusComboWithBlankRowsGetsNoFixedList) {
  ColumnComboBox combo;
  // The blank row already makes the list non-empty, so the three fixed entries stay out.
  proc_SetStatusCodeCombo(&combo, QString(), 0, 1);
  ASSERT_EQ(combo.itemCount(), 1);
  EXPECT_EQ(combo.columnTexts(0), (QStringList{" ", " "}));
}

TEST_F(CodeCombo, StatusComboTakesOnlyTheFilteredCodesInPositionOrder) {
  putCode("statusCodes", "D", "004", "회원삭제");
  putCode("statusCodes", "N", "002", "접속차단");
  putCode("statusCodes", "Y", "001", "승인완료");
  putCode("statusCodes", "P", "003", "승인대기");
  ColumnComboBox combo;
  // Three codes pass the filter and follow the blank row at index 0, which makes four items. D is
  // stored first but is not in the filter.
  proc_SetStatusCodeCombo(&combo, QStringLiteral("\"Y\",\"N\",\"P\""), 0, 1);
  ASSERT_EQ(combo.itemCount(), 4);
  EXPECT_EQ(combo.columnText(1, 0), QStringLiteral("Y"));
  EXPECT_EQ(combo.columnText(2, 0), QStringLiteral("N"));
  EXPECT_EQ(combo.columnText(3, 1), QStringLiteral("승인대기"));
  // Filling again replaces the old items. With no filter and no blank row the four stored codes
  // remain, and D comes last by its position 004.
  proc_SetStatusCodeCombo(&combo, QString(), 0, 0);
  EXPECT_EQ(combo.itemCount(), 4);
  EXPECT_EQ(combo.columnText(3, 0), QStringLiteral("D"));
}

TEST_F(CodeCombo, FilterTextIsMatchedAsCodesNeverAsStatement) {
  putCode("statusCodes", "Y", "001", "승인완료");
  ColumnComboBox combo;
  proc_SetStatusCodeCombo(&combo, QStringLiteral("\"Y\") or (1=1"), 0, 0);
  EXPECT_EQ(combo.itemCount(), 3);  // nothing matched: the fixed list
  // The apostrophe does not break the query: "it's" matches no code, while Y is still found.
  proc_SetStatusCodeCombo(&combo, QStringLiteral("\"it's\",\"Y\""), 0, 0);
  ASSERT_EQ(combo.itemCount(), 1);
  EXPECT_EQ(combo.columnText(0, 0), QStringLiteral("Y"));
}

TEST_F(CodeCombo, ManagerCodeComboOrdersByPositionAndPlacesFromTheFirstColumn) {
  putCode("bankCode", "088", "028", "신한은행");
  putCode("bankCode", "002", "000", "한국산업은행");
  putCode("vbankCode", "020", "000", "우리은행");
  ColumnComboBox combo;
  // The columns are set before filling because codes start in column 1 and labels need column 2.
  // Column 0 stays empty.
  combo.setColumnCount(3);
  proc_SetManagerCodeCombo(&combo, QStringLiteral("bankCode"), 1, 1);
  ASSERT_EQ(combo.itemCount(), 3);
  EXPECT_EQ(combo.columnTexts(0), (QStringList{"", " ", " "}));
  EXPECT_EQ(combo.columnTexts(1), (QStringList{"", "002", "한국산업은행"}));
  EXPECT_EQ(combo.columnTexts(2), (QStringList{"", "088", "신한은행"}));
  EXPECT_EQ(combo.itemIndex(), 0);
}

TEST_F(CodeCombo, ManagerCodeComboKeepsTheBlankRowsWhenTheQueryFails) {
  putCode("bankCode", "002", "000", "한국산업은행");
  // These flags are static and outlive the test, so they are set just around the call and reset
  // before the check.
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(true);
  ColumnComboBox combo;
  proc_SetManagerCodeCombo(&combo, QStringLiteral("bankCode"), 0, 2);
  AppFlags::setLoginYn(false);
  AppFlags::setCloseYn(false);
  EXPECT_EQ(combo.itemCount(), 2);
}

TEST(CodeFilter, QuotedCodesSeparatedByCommas) {
  EXPECT_EQ(func_CodeFilterList(QStringLiteral("\"Y\",\"N\"")), (QStringList{"Y", "N"}));
  EXPECT_EQ(func_CodeFilterList(QStringLiteral(" \"Y\" , \"N\", \"P\" ")), (QStringList{"Y", "N", "P"}));
  EXPECT_EQ(func_CodeFilterList(QStringLiteral("Y,N")), (QStringList{"Y", "N"}));
  EXPECT_TRUE(func_CodeFilterList(QString()).isEmpty());
}
