/*
 * Turns stored layout rows into grid columns and back, and checks that nothing is lost on the way.
 * Rows are sorted by position and second position before the columns are built, and in the default
 * mode a hidden column 0 is put in front. Code that needs a column by name binds a record of
 * indexes after the layout is applied. Applying a layout also clears fonts and markup settings
 * left by the previous one.
 */
#include <gtest/gtest.h>

#include <QHeaderView>

#include "widgets/ColumnGridLayout.h"

namespace {

// Builds a stored row from the fields the tests vary. List name, list number and the last field
// are the same in each row, and the tests that use it do not check them.
TGridLayoutRow row(const char* name, const char* pos, const char* sub, const char* width, const char* fixed,
                   const char* readOnly, const char* header, const char* hAlign, const char* align) {
  return TGridLayoutRow{QStringLiteral("orderList"), QStringLiteral("7010"), QString::fromUtf8(name),
                        QString::fromUtf8(pos),      QString::fromUtf8(sub), QString::fromUtf8(width),
                        QString::fromUtf8(fixed),    QString::fromUtf8(readOnly), QString::fromUtf8(header),
                        QString::fromUtf8(hAlign),   QString::fromUtf8(align), QStringLiteral("1.0.1.4")};
}

// Receives column indexes. The members start at 0, a valid column, so a missing name has to be
// written as -1 to be told apart.
struct TOrderColsSample {
  int checkbox = 0;
  int no = 0;
  int viewAssignName = 0;
  int shopDeliverTaxCode = 0;
};

// Pairs each column name with the member that takes its index, so binding needs no code of its own
// for each column.
constexpr TColumnField<TOrderColsSample> kOrderColFields[] = {
    {"checkbox", &TOrderColsSample::checkbox},
    {"no", &TOrderColsSample::no},
    {"viewAssignName", &TOrderColsSample::viewAssignName},
    {"shopDeliverTaxCode", &TOrderColsSample::shopDeliverTaxCode},
};

}  // namespace

TEST(ColumnGridLayout, ColumnsComeInTheOrderOfPositionThenSecondPosition) {
  ColumnGrid g;
  // Stored in any order; several columns share "000" as second position, one
  // sits after another column of the same position.
  const QList<TGridLayoutRow> rows{
      row("viewStatusCode", "003", "000", "60", "False", "True", "상태", "2", "2"),
      row("checkbox", "001", "000", "40", "False", "False", "선택", "2", "2"),
      row("no", "002", "001", "0", "True", "True", "", "2", "0"),
      row("viewAssignName", "002", "000", "80", "False", "True", "기사이름", "2", "0"),
  };
  ASSERT_TRUE(proc_ApplyGridLayout(g, rows));
  // Four stored rows plus the hidden column 0. Position 002 occurs twice, and the second position
  // decides: viewAssignName with 000 comes before no with 001.
  ASSERT_EQ(g.colCount(), 5);
  EXPECT_EQ(g.columnName(1), QStringLiteral("checkbox"));
  EXPECT_EQ(g.columnName(2), QStringLiteral("viewAssignName"));
  EXPECT_EQ(g.columnName(3), QStringLiteral("no"));
  EXPECT_EQ(g.columnName(4), QStringLiteral("viewStatusCode"));
  EXPECT_EQ(g.colWidth(0), 0);
  EXPECT_TRUE(g.columnFixed(0));
  EXPECT_TRUE(g.columnReadOnly(0));
  EXPECT_TRUE(g.isColumnHidden(0));
  // Column 3 is "no", hidden because its stored width is 0.
  EXPECT_TRUE(g.isColumnHidden(3));
  EXPECT_FALSE(g.columnReadOnly(1));
  EXPECT_EQ(g.columnHeader(2), QStringLiteral("기사이름"));
  EXPECT_EQ(g.columnAlignment(2), taLeftJustify);
  EXPECT_EQ(g.columnAlignment(4), taCenter);
}

TEST(ColumnGridLayout, NoRowsLeaveTheDesignedGrid) {
  ColumnGrid g;
  g.setColCount(3);
  g.setColumnName(1, QStringLiteral("design"));
  // Returns false and touches nothing, so a grid without a stored layout keeps the columns it was
  // designed with.
  EXPECT_FALSE(proc_ApplyGridLayout(g, {}));
  EXPECT_EQ(g.colCount(), 3);
  EXPECT_EQ(g.columnName(1), QStringLiteral("design"));
}

TEST(ColumnGridLayout, SavedRowsBuildTheSameLayoutInANewGrid) {
  ColumnGrid g;
  g.setColCount(5);
  const char* names[] = {"", "checkbox", "name", "deposit.totalPrice", "lng"};
  const int widths[] = {0, 40, 160, 110, 0};
  for (int c = 1; c < 5; ++c) {
    g.setColumnName(c, QString::fromLatin1(names[c]));
    g.setColWidth(c, widths[c]);
    g.setColumnHeader(c, QStringLiteral("머리%1").arg(c));
  }
  // Values are set differently from column to column, so that a field stored in the wrong place
  // shows up in the comparison below.
  g.setColumnFixed(2, true);
  g.setColumnFixed(4, true);
  g.setColumnReadOnly(1, false);
  g.setHeaderAlignment(3, taLeftJustify);
  g.setColumnAlignment(3, taRightJustify);
  g.setColumnAlignment(1, taCenter);

  const QList<TGridLayoutRow> rows = func_GetGridLayoutRows(g, QStringLiteral("shopList"), 4000, "1.0.0.7");
  // Five columns give four rows: column 0 is not stored, because applying the rows adds it again.
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].value_01, QStringLiteral("001"));
  // Positions are written with three digits, which keeps their order right when they are compared
  // as text.
  EXPECT_EQ(rows[3].value_01, QStringLiteral("004"));
  EXPECT_EQ(rows[3].value_02, QStringLiteral("000"));
  EXPECT_EQ(rows[3].value_03, QStringLiteral("0"));
  EXPECT_EQ(rows[3].value_04, QStringLiteral("True"));
  EXPECT_EQ(rows[0].value_05, QStringLiteral("False"));
  EXPECT_EQ(rows[2].key_02, QStringLiteral("4000"));
  // value_07 is the header alignment, 0 for left, and value_08 the cell alignment, 1 for right.
  EXPECT_EQ(rows[2].value_07, QStringLiteral("0"));
  EXPECT_EQ(rows[2].value_08, QStringLiteral("1"));
  EXPECT_EQ(rows[2].value_11, QStringLiteral("1.0.0.7"));

  // A second, untouched grid is used so that the properties can come from the rows alone.
  ColumnGrid h;
  ASSERT_TRUE(proc_ApplyGridLayout(h, rows));
  ASSERT_EQ(h.colCount(), g.colCount());
  for (int c = 1; c < 5; ++c) {
    EXPECT_EQ(h.columnName(c), g.columnName(c)) << c;
    EXPECT_EQ(h.colWidth(c), g.colWidth(c)) << c;
    EXPECT_EQ(h.columnFixed(c), g.columnFixed(c)) << c;
    EXPECT_EQ(h.columnReadOnly(c), g.columnReadOnly(c)) << c;
    EXPECT_EQ(h.columnHeader(c), g.columnHeader(c)) << c;
    EXPECT_EQ(h.headerAlignment(c), g.headerAlignment(c)) << c;
    EXPECT_EQ(h.columnAlignment(c), g.columnAlignment(c)) << c;
  }
}

TEST(ColumnGridLayout, AMovedColumnIsStoredAtItsNewPlace) {
  ColumnGrid g;
  g.setColCount(4);
  for (int c = 1; c < 4; ++c) g.setColumnName(c, QStringLiteral("c%1").arg(c));
  // moveSection changes the screen order and leaves the column numbers alone. The screen now shows
  // 0, 3, 1, 2, so the rows are saved as c3, c1, c2.
  g.horizontalHeader()->moveSection(3, 1);  // the user drags c3 to the front
  const QList<TGridLayoutRow> rows = func_GetGridLayoutRows(g, QStringLiteral("staffList"), 6010, "1.0.0.0");
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].key_03, QStringLiteral("c3"));
  EXPECT_EQ(rows[0].value_01, QStringLiteral("001"));
  EXPECT_EQ(rows[1].key_03, QStringLiteral("c1"));
  // Applied again, the columns take the stored order and the screen order is plain.
  ASSERT_TRUE(proc_ApplyGridLayout(g, rows));
  EXPECT_EQ(g.columnName(1), QStringLiteral("c3"));
  // The stored order has become the real column order, so the earlier drag must be undone.
  // Otherwise the columns would be moved twice.
  EXPECT_EQ(g.visualColumnOrder(), (QList<int>{0, 1, 2, 3}));
}

TEST(ColumnGridLayout, OneRowAColumnMakesRowNColumnN) {
  ColumnGrid g;
  g.setColCount(6);
  // Set on a column that is about to be replaced, to show below that the colour does not carry
  // over.
  g.setColumnFontColor(0, Qt::red);
  const QList<TGridLayoutRow> rows{
      row("no", "001", "000", "60", "False", "False", "번호", "2", "2"),
      row("viewCompanyLevel", "000", "000", "100", "True", "True", "", "2", "2"),
      row("quarter.no", "000", "001", "0", "True", "True", "", "2", "0"),
  };
  // In this mode no hidden column is added, so the first sorted row becomes column 0. The order is
  // 000/000, 000/001, 001/000, which makes three columns from three rows.
  ASSERT_TRUE(proc_ApplyGridLayout(g, rows, TGridLayoutMode::RowPerColumn));
  ASSERT_EQ(g.colCount(), 3);
  EXPECT_EQ(g.columnName(0), QStringLiteral("viewCompanyLevel"));
  EXPECT_EQ(g.colWidth(0), 100);
  EXPECT_FALSE(g.isColumnHidden(0));
  EXPECT_EQ(g.columnAlignment(0), taCenter);
  EXPECT_FALSE(g.columnFontColor(0).isValid());
  EXPECT_EQ(g.columnName(1), QStringLiteral("quarter.no"));
  EXPECT_TRUE(g.isColumnHidden(1));
  EXPECT_EQ(g.columnName(2), QStringLiteral("no"));
  EXPECT_FALSE(g.columnReadOnly(2));
  // The same rows in the default mode: the hidden column 0 first.
  ASSERT_TRUE(proc_ApplyGridLayout(g, rows));
  // The same rows now give four columns, and each stored one moves up by one place.
  ASSERT_EQ(g.colCount(), 4);
  EXPECT_EQ(g.columnName(0), QString());
  EXPECT_TRUE(g.isColumnHidden(0));
  EXPECT_EQ(g.columnName(1), QStringLiteral("viewCompanyLevel"));
}

TEST(ColumnGridLayout, ColumnIndexRecordGivesMinusOneForAMissingName) {
  ColumnGrid g;
  proc_ApplyGridLayout(g, {row("checkbox", "001", "000", "40", "False", "False", "선택", "2", "2"),
                           row("viewAssignName", "002", "000", "80", "False", "True", "기사이름", "2", "0"),
                           row("shopDeliverTaxCode", "003", "000", "0", "True", "True", "", "2", "0")});
  TOrderColsSample cols;
  // Has to run after the layout is applied, because the indexes are those of the columns at that
  // moment. Binding again is needed when the layout changes.
  proc_BindColumnIndex(g, cols, kOrderColFields);
  EXPECT_EQ(cols.checkbox, 1);
  EXPECT_EQ(cols.viewAssignName, 2);
  EXPECT_EQ(cols.shopDeliverTaxCode, 3);
  // The layout has no column of this name, so the starting value 0 is overwritten with -1.
  EXPECT_EQ(cols.no, -1);
}

TEST(ColumnGridLayout, ReapplyingResetsColumnFontsAndMarkup) {
  ColumnGrid g;
  proc_ApplyGridLayout(g, {row("viewCookStatusCode", "001", "000", "70", "False", "True", "조리상태", "2", "2")});
  EXPECT_TRUE(g.columnPlainText(1));
  g.setColumnFontColor(1, Qt::white);
  // Size and colour both differ from the grid's defaults, so the checks below can tell a reset
  // from a value left behind.
  QFont big = g.font();
  big.setPointSize(11);
  g.setHeaderFont(1, big, Qt::red);
  g.setColumnPlainText(1, false);
  // Another column in its place shows its cells as plain text again.
  proc_ApplyGridLayout(g, {row("viewMinutes", "001", "000", "40", "False", "True", "경과", "2", "2")});
  EXPECT_FALSE(g.columnFontColor(1).isValid());
  EXPECT_FALSE(g.headerFontColor(1).isValid());
  // With its own font gone, the header falls back to the font of the grid.
  EXPECT_EQ(g.headerFont(1), g.font());
  EXPECT_TRUE(g.columnPlainText(1));
}

TEST(ColumnGridLayout, FlagTexts) {
  EXPECT_EQ(func_GridFlagText(true), QStringLiteral("True"));
  EXPECT_EQ(func_GridFlagText(false), QStringLiteral("False"));
  // Reading is wider than writing: "true" and "Y" also count as set, while an empty text counts as
  // not set.
  EXPECT_TRUE(func_GridFlagValue(QStringLiteral("True")));
  EXPECT_TRUE(func_GridFlagValue(QStringLiteral("true")));
  EXPECT_TRUE(func_GridFlagValue(QStringLiteral("Y")));
  EXPECT_FALSE(func_GridFlagValue(QStringLiteral("False")));
  EXPECT_FALSE(func_GridFlagValue(QString()));
}

TEST(ColumnGridLayout, AStoredWidthIsReadByItsIntegerDigits) {
  const struct {
    const char* stored;
    // Reading stops at the decimal point, so "90.5" gives 90, and blanks around the number are
    // ignored. Text without digits and negative numbers give 0.
    int width;
  } cases[] = {{"90", 90}, {"90.5", 90}, {" 120 ", 120}, {"abc", 0}, {"", 0}, {"-", 0}, {"-40", 0}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ColumnGrid g;
    ASSERT_TRUE(proc_ApplyGridLayout(g, {row("name", "001", "000", c.stored, "False", "True", "상호", "2", "0")}));
    EXPECT_EQ(g.colWidth(1), c.width);
    // A width of 0 is what hides a column, so an unreadable width hides it as well.
    EXPECT_EQ(g.isColumnHidden(1), c.width == 0);
  }
}

// The boxes of a column follow what the layout says of it: the "checkbox"
// column and a writable one take the user's ticks, a read-only one does not.
TEST(ColumnGridLayout, TheLayoutsBoxColumnsTakeTheUsersTicks) {
  ColumnGrid g;
  ASSERT_TRUE(proc_ApplyGridLayout(g, {row("checkbox", "001", "000", "40", "False", "False", "선택", "2", "2"),
                                       row("orderBlockYn", "002", "000", "40", "False", "False", "콜차단", "2", "2"),
                                       row("rejectYn", "003", "000", "40", "False", "True", "거부", "2", "2")}));
  EXPECT_TRUE(g.columnTicks(1));
  EXPECT_TRUE(g.columnTicks(2));
  // This column is stored as read-only, which locks its boxes. The other two are stored as
  // writable.
  EXPECT_FALSE(g.columnTicks(3));
  ColumnGrid built;
  proc_SetGridColumns(&built, {{"checkbox", "삭제", 40}, {"name", "이름", 100}});
  EXPECT_TRUE(built.columnTicks(0));
  // Typing and ticking are separate: this column refuses text and yet takes ticks.
  EXPECT_TRUE(built.columnReadOnly(0));  // no typing
  EXPECT_FALSE(built.columnTicks(1));
  // The column already reports read-only here, yet this call still has an effect: it is what takes
  // the ticks away.
  built.setColumnReadOnly(0, true);  // locked afterwards
  EXPECT_FALSE(built.columnTicks(0));
}
