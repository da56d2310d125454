#include <gtest/gtest.h>

#include <QSignalSpy>

#include "widgets/ColumnGrid.h"
#include "ui/common/requests/PushedRows.h"
#include "widgets/GridUtils.h"

namespace {

// Header row, `data` filled data rows, `footers` filled footer rows; every data
// cell also gets a check box and a highlight.
void build(ColumnGrid& g, int data, int footers) {
  g.setColCount(3);
  g.setColumnHeader(1, QStringLiteral("이름"));
  g.setFixedFooters(footers);
  g.setRowCount(1 + data + footers);
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = 0; c < 3; ++c) g.setCells(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
  for (int r = 1; r <= data; ++r) {
    g.addCheckBox(1, r, true);
    g.setColorsTo(2, r, Qt::yellow);
  }
}

bool rowEmpty(const ColumnGrid& g, int row) {
  for (int c = 0; c < g.colCount(); ++c)
    if (!g.cells(c, row).isEmpty() || g.hasCheckBox(c, row) || g.colorsTo(c, row).isValid()) return false;
  return true;
}

}  // namespace

TEST(GridUtils, ClearColumnGridLeavesFixedRowsOneEmptyRowAndTheEmptiedFooter) {
  struct Case {
    int data;
    int footers;
    int rowsAfter;
  };
  for (const Case c : {Case{5, 1, 3}, Case{5, 0, 2}, Case{0, 1, 3}, Case{1, 0, 2}}) {
    ColumnGrid g;
    build(g, c.data, c.footers);
    proc_ClearColumnGrid(&g);
    EXPECT_EQ(g.rowCount(), c.rowsAfter) << c.data << "/" << c.footers;
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.cells(1, 0), QStringLiteral("이름"));
    for (int r = 1; r < g.rowCount(); ++r) EXPECT_TRUE(rowEmpty(g, r)) << r;
  }
}

TEST(GridUtils, ClearGridIsClearColumnGrid) {
  ColumnGrid g;
  build(g, 4, 1);
  proc_ClearGrid(&g);
  EXPECT_EQ(g.rowCount(), 3);
  EXPECT_TRUE(rowEmpty(g, 2));
}

TEST(GridUtils, ClearGridFromEmptiesFromTheGivenColumnAndRow) {
  ColumnGrid g;
  build(g, 4, 1);
  proc_ClearGridFrom(&g, 1, 1);
  EXPECT_EQ(g.rowCount(), 3);
  EXPECT_EQ(g.cells(0, 1), QStringLiteral("1.0"));  // column 0 was not in the range
  EXPECT_TRUE(g.cells(1, 1).isEmpty());
  EXPECT_FALSE(g.hasCheckBox(1, 1));
  EXPECT_TRUE(g.cells(1, 2).isEmpty());  // the footer row is emptied too
  EXPECT_EQ(g.cells(1, 0), QStringLiteral("이름"));
  EXPECT_FALSE(g.updating());

  ColumnGrid h;
  build(h, 4, 0);
  proc_ClearGridFrom(&h, 0, 1);
  EXPECT_EQ(h.rowCount(), 2);
  EXPECT_TRUE(rowEmpty(h, 1));
}

TEST(GridUtils, DeleteGridRowRemovesTheRowOnlyWhenMoreThanTwoRowsRemain) {
  {
    ColumnGrid g;  // header and one data row: emptied, kept
    build(g, 1, 0);
    proc_DeleteGridRow(&g, 1);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_TRUE(rowEmpty(g, 1));
  }
  {
    ColumnGrid g;  // header, three data rows
    build(g, 3, 0);
    proc_DeleteGridRow(&g, 2);
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cells(1, 2), QStringLiteral("3.1"));
  }
  {
    ColumnGrid g;  // header, one data row, sum row: the data row goes
    build(g, 1, 1);
    proc_DeleteGridRow(&g, 1);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("2.1"));
    EXPECT_EQ(g.dataRowCount(), 0);
  }
  {
    ColumnGrid g;  // header and footer rows are no data rows
    build(g, 2, 1);
    proc_DeleteGridRow(&g, 0);
    proc_DeleteGridRow(&g, 3);
    proc_DeleteGridRow(&g, 9);
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cells(1, 0), QStringLiteral("이름"));
    EXPECT_EQ(g.cells(1, 3), QStringLiteral("3.1"));
  }
}

TEST(GridUtils, ClearingAndDeletingUnderTheCurrentRowRunNoSelectHandler) {
  ColumnGrid g;
  build(g, 5, 1);
  g.resize(400, 300);
  g.show();
  QSignalSpy select(&g, &ColumnGrid::selectCell);
  g.setCurrentCell(1, 4);
  proc_ClearColumnGrid(&g);
  build(g, 5, 1);
  g.setCurrentCell(1, 5);
  proc_DeleteGridRow(&g, 5);
  g.setCurrentCell(2, 4);
  proc_ClearGridFrom(&g, 0, 1);
  EXPECT_EQ(select.count(), 0);
}

// Where a pushed record that is not listed yet goes: the blank row an emptied
// list keeps, else a new last data row, never a footer.
TEST(RowForNewRecord, TheBlankFirstRowElseANewRowAboveTheFooter) {
  struct TCase {
    const char* name;
    int data;          // data rows
    bool firstBlank;   // the first data row holds no number
    int noCol;
    int expectRow;
    int expectRows;    // rows after
  };
  const TCase cases[] = {
      {"blank first row", 1, true, 0, 1, 3},
      {"listed first row", 2, false, 0, 3, 5},
      {"no data row, only the footer", 0, false, 0, 1, 3},
      {"no number column", 1, true, -1, 2, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    ColumnGrid g;
    build(g, c.data, 1);
    for (int r = 1; r <= c.data; ++r) g.setCells(0, r, QString::number(100 + r));
    if (c.firstBlank) g.setCells(0, 1, QString());
    const QString footer = g.cells(1, g.rowCount() - 1);
    EXPECT_EQ(func_RowForNewRecord(g, c.noCol), c.expectRow);
    EXPECT_EQ(g.rowCount(), c.expectRows);
    EXPECT_TRUE(g.isDataRow(c.expectRow));
    EXPECT_EQ(g.cells(1, g.rowCount() - 1), footer) << "the footer stays last";
  }
}
