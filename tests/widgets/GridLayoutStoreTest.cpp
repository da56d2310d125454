/*
 * Saves a grid's column layout with func_SetGrid, reads it back with func_GetGrid, and looks at
 * the cached rows in between through the fixture's storedLayout. The saving tests start from the
 * five-column grid that arrange builds, while the test of the reading order writes its rows by
 * SQL. A layout belongs to a list name together with a grid number, and both calls must name the
 * same pair to meet. Saves that cannot be done must return false and leave the stored rows as they
 * were.
 */
#include <gtest/gtest.h>

#include <QHeaderView>

#include "CacheFixture.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "widgets/ColumnGrid.h"

namespace {

// A grid of five columns as a window arranges it: column 0 and four named ones.
void arrange(ColumnGrid& g) {
  g.setColCount(5);
  const char* names[] = {"", "checkbox", "no", "name", "lng"};
  const char* headers[] = {"", "선택", "번호", "상호", ""};
  const int widths[] = {0, 40, 50, 160, 0};
  // Column 0 gets no name and no row in the store, so the loop starts at 1 and a save of five
  // columns gives four rows.
  for (int c = 1; c < 5; ++c) {
    g.setColumnName(c, QString::fromLatin1(names[c]));
    g.setColumnHeader(c, QString::fromUtf8(headers[c]));
    g.setColWidth(c, widths[c]);
  }
  // Only column 1 is made editable and only column 2 fixed. The other columns show the grid's
  // defaults in the stored rows: read-only and not fixed.
  g.setColumnReadOnly(1, false);
  g.setColumnFixed(2, true);
  g.setColumnAlignment(3, taLeftJustify);
  g.setColumnAlignment(2, taRightJustify);
}

}  // namespace

using GridLayoutStore = WidgetCacheFixture;

TEST_F(GridLayoutStore, SavingFiveColumnsWritesFourRowsWithTheFirstVersion) {
  ColumnGrid g;
  arrange(g);
  ASSERT_TRUE(CustomGridUtils::func_SetGrid(4000, &g, QStringLiteral("shopList")));
  const QList<QStringList> rows = storedLayout(QStringLiteral("shopList"), 4000);
  ASSERT_EQ(rows.size(), 4);
  // The fields are name, position, second sort key, width, fixed, read-only and header; the last
  // two are column alignment and version. So "no", column 2, gives position "002", width "50",
  // "True" for fixed, and "1" for taRightJustify.
  EXPECT_EQ(rows[0], (QStringList{"checkbox", "001", "000", "40", "False", "False", "선택", "2", "0", "1.0.0.0"}));
  EXPECT_EQ(rows[1], (QStringList{"no", "002", "000", "50", "True", "True", "번호", "2", "1", "1.0.0.0"}));
  // A hidden column: width "0" and its own fixed flag.
  EXPECT_EQ(rows[3], (QStringList{"lng", "004", "000", "0", "False", "True", "", "2", "0", "1.0.0.0"}));
}

TEST_F(GridLayoutStore, SavingAgainReplacesTheRowsAndKeepsTheStoredVersion) {
  exec(TDbStatement(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_02, "
                                   "value_03, value_11) values ('shopList', '4000', 'old', '009', '000', '10', "
                                   "' 1.0.0.7 ')")));
  ColumnGrid g;
  arrange(g);
  ASSERT_TRUE(CustomGridUtils::func_SetGrid(4000, &g, QStringLiteral("shopList")));
  // Column 3 is "name", so the second save has to turn its stored width from 160 into 222. Four
  // grid rows plus "old" make five; a save that only added rows would leave more.
  g.setColWidth(3, 222);
  ASSERT_TRUE(CustomGridUtils::func_SetGrid(4000, &g, QStringLiteral("shopList")));
  const QList<QStringList> rows = storedLayout(QStringLiteral("shopList"), 4000);
  ASSERT_EQ(rows.size(), 5);  // a column the grid no longer has keeps its row
  EXPECT_EQ(rows[2][0], QStringLiteral("name"));
  EXPECT_EQ(rows[2][3], QStringLiteral("222"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i][9], QStringLiteral("1.0.0.7")) << i;
  EXPECT_EQ(rows[4][0], QStringLiteral("old"));
}

TEST_F(GridLayoutStore, EmptyListNameStoresNothing) {
  ColumnGrid g;
  arrange(g);
  EXPECT_FALSE(CustomGridUtils::func_SetGrid(4000, &g, QString()));
  EXPECT_FALSE(CustomGridUtils::func_SetGrid(4000, nullptr, QStringLiteral("shopList")));
  // Both names are looked up, since a refused save could have left rows under either one.
  EXPECT_TRUE(storedLayout(QString(), 4000).isEmpty());
  EXPECT_TRUE(storedLayout(QStringLiteral("shopList"), 4000).isEmpty());
}

TEST_F(GridLayoutStore, ColumnsWithAnEmptyOrRepeatedNameAreNotStored) {
  const struct {
    const char* what;
    int col;
    const char* name;
  } cases[] = {
      {"an empty name", 3, ""},
      {"a repeated name", 4, "no"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ColumnGrid g;
    arrange(g);
    // Column 3 loses the name "name", or column 4 turns from "lng" into a second "no" beside
    // column 2. One such column refuses the whole save, so the columns with good names are not
    // stored either.
    g.setColumnName(c.col, QString::fromLatin1(c.name));
    EXPECT_FALSE(CustomGridUtils::func_SetGrid(4000, &g, QStringLiteral("shopList")));
    EXPECT_TRUE(storedLayout(QStringLiteral("shopList"), 4000).isEmpty());
  }
  // A stored layout stays as it was.
  ColumnGrid g;
  arrange(g);
  ASSERT_TRUE(CustomGridUtils::func_SetGrid(4000, &g, QStringLiteral("shopList")));
  g.setColumnName(1, QString());
  EXPECT_FALSE(CustomGridUtils::func_SetGrid(4000, &g, QStringLiteral("shopList")));
  EXPECT_EQ(storedLayout(QStringLiteral("shopList"), 4000).size(), 4);
}

TEST_F(GridLayoutStore, AFailingCacheStoresNothingAndSaysSo) {
  ColumnGrid g;
  arrange(g);
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(true);  // the program is closing: the cache refuses
  EXPECT_FALSE(CustomGridUtils::func_SetGrid(4000, &g, QStringLiteral("shopList")));
  // The flags are static state that later tests would see, so they are put back here. The check
  // above is an EXPECT, which lets the test run on to this point even when it fails. Resetting
  // them first also means the rows are read from a cache that no longer refuses.
  AppFlags::setLoginYn(false);
  AppFlags::setCloseYn(false);
  EXPECT_TRUE(storedLayout(QStringLiteral("shopList"), 4000).isEmpty());
}

TEST_F(GridLayoutStore, SavedLayoutComesBackInANewGrid) {
  ColumnGrid g;
  arrange(g);
  // moveSection changes only the order on screen, which becomes 0, 3, 1, 2, 4; the grid's own
  // column numbers stay. The save stores the order on screen, so "name" comes back as column 1 of
  // the new grid.
  g.horizontalHeader()->moveSection(3, 1);  // the user puts "name" first
  ASSERT_TRUE(CustomGridUtils::func_SetGrid(6010, &g, QStringLiteral("staffList")));

  ColumnGrid h;
  ASSERT_TRUE(CustomGridUtils::func_GetGrid(6010, &h, QStringLiteral("staffList")));
  ASSERT_EQ(h.colCount(), 5);
  EXPECT_TRUE(h.isColumnHidden(0));
  const QStringList expectNames{"", "name", "checkbox", "no", "lng"};
  const QList<int> expectWidths{0, 160, 40, 50, 0};
  for (int c = 1; c < 5; ++c) {
    EXPECT_EQ(h.columnName(c), expectNames[c]) << c;
    EXPECT_EQ(h.colWidth(c), expectWidths[c]) << c;
    // The same column has different numbers in the two grids, so it is looked up by name: "name"
    // is column 1 in h but still column 3 in g.
    const int src = g.columnByName(expectNames[c]);
    EXPECT_EQ(h.columnFixed(c), g.columnFixed(src)) << c;
    EXPECT_EQ(h.columnReadOnly(c), g.columnReadOnly(src)) << c;
    EXPECT_EQ(h.columnHeader(c), g.columnHeader(src)) << c;
    EXPECT_EQ(h.headerAlignment(c), g.headerAlignment(src)) << c;
    EXPECT_EQ(h.columnAlignment(c), g.columnAlignment(src)) << c;
  }
  // Another list name or grid number has no layout: the grid stays as designed.
  ColumnGrid none;
  EXPECT_FALSE(CustomGridUtils::func_GetGrid(6020, &none, QStringLiteral("staffList")));
  EXPECT_EQ(none.colCount(), 1);
}

TEST_F(GridLayoutStore, StoredRowsAreReadInPositionOrder) {
  const char* insert =
      "insert into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03, value_04, value_05, "
      "value_06, value_07, value_08) values ('totalStaffDays', '7002', ?, ?, ?, '70', 'False', 'True', ?, '2', '1')";
  // The rows go in out of order, and three share position "050", so the second key has to decide
  // among them. The keys compare as text: "." comes before "0" in the character set, which puts
  // "00." ahead of "000" and "000" ahead of "001".
  exec(TDbStatement(QString::fromLatin1(insert), {"b", "050", "000", "나"}));
  exec(TDbStatement(QString::fromLatin1(insert), {"c", "050", "001", "다"}));
  exec(TDbStatement(QString::fromLatin1(insert), {"a", "050", "00.", "가"}));
  exec(TDbStatement(QString::fromLatin1(insert), {"z", "001", "000", "처음"}));
  ColumnGrid g;
  ASSERT_TRUE(CustomGridUtils::func_GetGrid(7002, &g, QStringLiteral("totalStaffDays")));
  ASSERT_EQ(g.colCount(), 5);
  EXPECT_EQ(g.columnName(1), QStringLiteral("z"));
  EXPECT_EQ(g.columnName(2), QStringLiteral("a"));  // "00." sorts before "000"
  EXPECT_EQ(g.columnName(3), QStringLiteral("b"));
  EXPECT_EQ(g.columnName(4), QStringLiteral("c"));
  EXPECT_EQ(g.columnAlignment(4), taRightJustify);
}
