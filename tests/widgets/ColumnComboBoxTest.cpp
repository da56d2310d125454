/*
 * Exercises the combo box with several columns per item: filling it, choosing which column the
 * closed box shows, and telling a user's pick from a change made by code. Both fill helpers
 * replace the items and select the first one, or -1 when there is none.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "widgets/ColumnComboBox.h"

TEST(ColumnComboBox, FillPutsBlankRowsFirstAndFieldsFromTheFirstColumn) {
  ColumnComboBox combo;
  combo.setColumnCount(3);
  // Fields go in from column 1, so with three columns two fields fit and "extra" is dropped. The
  // two blank rows push the first data row to index 2.
  proc_FillColumnCombo(&combo, 1, 2, {{"004", "국민은행", "extra"}, {"020", "우리은행"}});
  ASSERT_EQ(combo.itemCount(), 4);
  EXPECT_EQ(combo.columnTexts(0), (QStringList{"", " ", " "}));
  EXPECT_EQ(combo.columnTexts(1), (QStringList{"", " ", " "}));
  EXPECT_EQ(combo.columnTexts(2), (QStringList{"", "004", "국민은행"}));
  EXPECT_EQ(combo.columnTexts(3), (QStringList{"", "020", "우리은행"}));
  EXPECT_EQ(combo.itemIndex(), 0);
  EXPECT_EQ(combo.columnText(9, 1), QString());
  EXPECT_EQ(combo.columnText(2, 7), QString());
}

TEST(ColumnComboBox, BoxShowsTheEditColumn) {
  ColumnComboBox combo;
  proc_FillColumnCombo(&combo, 0, 0, {{"Y", "승인완료"}, {"N", "접속차단"}});
  EXPECT_EQ(combo.currentText(), QStringLiteral("승인완료"));
  combo.setEditColumn(0);
  EXPECT_EQ(combo.currentText(), QStringLiteral("Y"));
}

TEST(ColumnComboBox, OnlyTheUsersChoiceRunsTheChangeHandler) {
  ColumnComboBox combo;
  QSignalSpy changed(&combo, &ColumnComboBox::itemChanged);
  proc_FillColumnCombo(&combo, 0, 1, {{"1", "가"}, {"2", "나"}});
  combo.setItemIndex(2);
  // Index 9 is past the three items, so the selection is cleared instead of keeping 2.
  combo.setItemIndex(9);
  EXPECT_EQ(combo.itemIndex(), -1);
  combo.setTag(7);
  EXPECT_EQ(changed.count(), 0);
  emit combo.activated(1);  // what a pick in the list emits
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toInt(), 1);
  EXPECT_EQ(combo.tag(), 7);
}

TEST(ColumnComboBox, SetComboItemsSplitsNameAndValue) {
  ColumnComboBox combo;
  // The split is at the first equals sign: "A=B=C" gives A and B=C, and "X" gives an empty value.
  proc_SetComboItems(&combo, {"F=음식주문", "Q=퀵 주문", "X", "A=B=C"});
  ASSERT_EQ(combo.itemCount(), 4);
  EXPECT_EQ(combo.columnTexts(0), (QStringList{"F", "음식주문"}));
  EXPECT_EQ(combo.columnTexts(2), (QStringList{"X", ""}));
  EXPECT_EQ(combo.columnTexts(3), (QStringList{"A", "B=C"}));
  EXPECT_EQ(combo.itemIndex(), 0);
  proc_SetComboItems(&combo, {});
  EXPECT_EQ(combo.itemCount(), 0);
  EXPECT_EQ(combo.itemIndex(), -1);
  proc_SetComboItems(&combo, {"1=가"}, 0, 1);
  EXPECT_EQ(combo.itemCount(), 2);
  EXPECT_EQ(combo.columnText(1, 1), QStringLiteral("가"));
  // A null combo must be accepted without a crash.
  proc_SetComboItems(nullptr, {"1=가"});
}
