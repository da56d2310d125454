// Collapsible nodes of rows and frozen columns of the column grid.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridPaint.h"

namespace {

// A grid of `cols` columns 80 wide and `data` data rows; cell (c, r) holds "r.c".
void fill(ColumnGrid& g, int cols, int data) {
  g.setColCount(cols);
  for (int c = 0; c < cols; ++c) {
    g.setColWidth(c, 80);
    g.setColumnName(c, QStringLiteral("c%1").arg(c));
  }
  g.setRowCount(1 + data);
  for (int r = 1; r <= data; ++r)
    for (int c = 0; c < cols; ++c) g.setCells(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
}

QRect cellRect(const ColumnGrid& g, int col, int row) { return g.visualRect(g.model()->index(row - g.headerRows(), col)); }

QList<int> shownRows(const ColumnGrid& g) {
  QList<int> rows;
  for (int r = g.firstDataRow(); r < g.footerStart(); ++r)
    if (!g.isRowHidden(r - g.headerRows())) rows << r;
  return rows;
}

}  // namespace

TEST(ColumnGridNodes, NestedNodesHideTheirRowsButTheHeadAndShowThemAgain) {
  ColumnGrid g;
  fill(g, 3, 8);
  // Rows 1..8 in one node; inside it 2..5 with 3..4 nested, and 6..7 apart.
  ASSERT_TRUE(g.addNode(1, 8));
  ASSERT_TRUE(g.addNode(2, 4));
  ASSERT_TRUE(g.addNode(3, 2));
  ASSERT_TRUE(g.addNode(6, 2));
  EXPECT_EQ(g.nodeCount(), 4);
  EXPECT_EQ(shownRows(g), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  g.setNodeExpanded(3, false);
  EXPECT_EQ(shownRows(g), (QList<int>{1, 2, 3, 5, 6, 7, 8}));
  g.setNodeExpanded(2, false);
  EXPECT_EQ(shownRows(g), (QList<int>{1, 2, 6, 7, 8}));
  g.setNodeExpanded(1, false);
  EXPECT_EQ(shownRows(g), (QList<int>{1}));
  EXPECT_TRUE(g.rowInCollapsedNode(7));
  EXPECT_FALSE(g.rowInCollapsedNode(1));

  // Expanding the outer node keeps the inner ones as they were.
  g.setNodeExpanded(1, true);
  EXPECT_EQ(shownRows(g), (QList<int>{1, 2, 6, 7, 8}));
  EXPECT_FALSE(g.nodeExpanded(2));
  EXPECT_FALSE(g.nodeExpanded(3));
  g.setAllNodesExpanded(true);
  EXPECT_EQ(shownRows(g).size(), 8);
}

TEST(ColumnGridNodes, CollapsedRowsKeepTheirCellsBoxesAndPlace) {
  ColumnGrid g;
  fill(g, 3, 5);
  g.setColumnReadOnly(2, false);
  for (int r = 1; r <= 5; ++r) g.addCheckBox(2, r, r == 3);
  ASSERT_TRUE(g.addNode(2, 3));
  g.setNodeExpanded(2, false);
  EXPECT_EQ(shownRows(g), (QList<int>{1, 2, 5}));
  EXPECT_EQ(g.rowCount(), 6);
  EXPECT_EQ(g.cells(1, 3), QStringLiteral("3.1"));
  EXPECT_TRUE(g.checkBoxState(2, 3));
  EXPECT_EQ(g.findRow(1, QStringLiteral("4.1")), 4);
  g.setNodeExpanded(2, true);
  EXPECT_TRUE(g.checkBoxState(2, 3));
  EXPECT_EQ(shownRows(g).size(), 5);
}

TEST(ColumnGridNodes, ANodeMustNestAndSpanDataRows) {
  ColumnGrid g;
  fill(g, 2, 6);
  g.setFixedFooters(1);  // row 6 becomes a footer row
  ASSERT_TRUE(g.addNode(1, 4));
  const struct {
    const char* what;
    int row;
    int span;
  } refused[] = {
      {"one row", 2, 1},
      {"the header", 0, 2},
      {"into the footer", 4, 3},
      {"across another node's end", 3, 3},
      {"the same rows again", 1, 4},
  };
  for (const auto& c : refused) EXPECT_FALSE(g.addNode(c.row, c.span)) << c.what;
  EXPECT_TRUE(g.addNode(1, 2));  // same head, inside
  EXPECT_EQ(g.nodeSpans(1), (QList<int>{4, 2}));
  EXPECT_EQ(g.nodeCount(), 2);
}

TEST(ColumnGridNodes, ChangingTheRowsRemovesEveryNodeAndShowsTheRows) {
  const struct {
    const char* what;
    void (*change)(ColumnGrid&);
  } changes[] = {
      {"sort", [](ColumnGrid& g) { g.sortByKeys({TSortKey{1, false}}); }},
      {"row count", [](ColumnGrid& g) { g.setRowCount(g.rowCount() + 1); }},
      {"insert", [](ColumnGrid& g) { g.insertRows(2, 1); }},
      {"remove", [](ColumnGrid& g) { g.removeRows(5, 1); }},
      {"move", [](ColumnGrid& g) { g.moveRow(1, 5); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    ColumnGrid g;
    fill(g, 2, 5);
    ASSERT_TRUE(g.addNode(1, 3));
    g.setNodeExpanded(1, false);
    c.change(g);
    EXPECT_EQ(g.nodeCount(), 0);
    EXPECT_EQ(shownRows(g).size(), g.dataRowCount());
  }
}

TEST(ColumnGridNodes, TheButtonInTheNodeColumnTurnsTheNodeAndIsNoRowClick) {
  ColumnGrid g;
  fill(g, 3, 6);
  g.setNodeColumn(0);
  g.resize(400, 300);
  g.show();
  ASSERT_TRUE(g.addNode(1, 6));
  ASSERT_TRUE(g.addNode(2, 3));
  QSignalSpy node(&g, &ColumnGrid::nodeClick);
  QSignalSpy click(&g, &ColumnGrid::clickCell);
  QSignalSpy dbl(&g, &ColumnGrid::dblClickCell);

  // The inner node's button stands one step to the right of the outer one's.
  const QRect outer = ColumnGrid::nodeButtonRect(cellRect(g, 0, 1), 0);
  const QRect inner = ColumnGrid::nodeButtonRect(cellRect(g, 0, 2), 1);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, inner.center());
  EXPECT_FALSE(g.nodeExpanded(2));
  EXPECT_EQ(shownRows(g), (QList<int>{1, 2, 5, 6}));
  ASSERT_EQ(node.count(), 1);
  EXPECT_EQ(node[0][0].toInt(), 2);
  EXPECT_FALSE(node[0][1].toBool());

  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, outer.center());
  EXPECT_EQ(shownRows(g), (QList<int>{1}));
  // A double click on the button turns the node; the row is not double-clicked.
  QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, outer.center());
  EXPECT_GT(node.count(), 2);
  EXPECT_EQ(dbl.count(), 0);
  EXPECT_EQ(click.count(), 0);

  // Elsewhere in the node column a click is a click on the row.
  const qsizetype turns = node.count();
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(outer.right() + 30, outer.center().y()));
  EXPECT_EQ(click.count(), 1);
  EXPECT_EQ(node.count(), turns);
}

TEST(ColumnGridNodes, ACurrentRowThatIsCollapsedMovesToTheHead) {
  ColumnGrid g;
  fill(g, 3, 5);
  ASSERT_TRUE(g.addNode(2, 4));
  g.setCurrentCell(1, 4);
  QSignalSpy select(&g, &ColumnGrid::selectCell);
  g.setNodeExpanded(2, false);
  EXPECT_EQ(g.currentRow(), 2);
  EXPECT_EQ(g.currentCol(), 1);
  EXPECT_EQ(select.count(), 0);
}

namespace {

// 12 columns 80 wide, the first two frozen and fixed, in a 400-wide grid scrolled sideways.
struct TScrolledGrid {
  ColumnGrid g;
  TScrolledGrid(int frozen) {
    fill(g, 12, 6);
    g.setColumnFixed(0, true);
    g.setColumnFixed(1, true);
    g.setFrozenCols(frozen);
    g.resize(400, 300);
    g.show();
    g.horizontalScrollBar()->setValue(400);
  }
};

}  // namespace

TEST(ColumnGridFrozen, FrozenColumnsStayInViewAndAreHitWhereTheyStand) {
  TScrolledGrid s(2);
  ColumnGrid& g = s.g;
  ASSERT_EQ(g.horizontalScrollBar()->value(), 400);
  EXPECT_EQ(cellRect(g, 0, 1).left(), 0);
  EXPECT_EQ(cellRect(g, 1, 1).left(), 80);
  int col = -1, row = -1;
  ASSERT_TRUE(g.cellAt(QPoint(100, cellRect(g, 1, 2).center().y()), col, row));
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 2);
  // Right of the frozen ones the scrolled columns: x 170 is 570 in the grid, column 7.
  ASSERT_TRUE(g.cellAt(QPoint(170, cellRect(g, 1, 2).center().y()), col, row));
  EXPECT_EQ(col, 7);

  QSignalSpy click(&g, &ColumnGrid::clickCell);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellRect(g, 0, 3).center());
  ASSERT_EQ(click.count(), 1);
  EXPECT_EQ(click[0][0].toInt(), 3);
  EXPECT_EQ(click[0][1].toInt(), 0);

  // Their cells are drawn in place: the fixed colour over what scrolled below.
  const QImage img = g.viewport()->grab().toImage();
  EXPECT_EQ(img.pixelColor(cellRect(g, 0, 1).left() + 60, cellRect(g, 0, 1).top() + 3), ColumnGridLook::fixedColor());
  EXPECT_EQ(img.pixelColor(250, cellRect(g, 0, 1).top() + 3), ColumnGridLook::cellColor());
}

TEST(ColumnGridFrozen, TheFooterRowsFrozenCellsStayInPlaceToo) {
  // The sum row of a list: its caption in frozen column 0, nothing in the
  // scrolled columns that pass below it.
  auto darkPixels = [](const QImage& img, int left, int right) {
    int dark = 0;
    for (int x = left; x < right; ++x)
      for (int y = 0; y < img.height(); ++y)
        if (img.pixelColor(x, y).lightness() < 100) ++dark;
    return dark;
  };
  for (const int frozen : {2, 0}) {
    SCOPED_TRACE(frozen);
    ColumnGrid g;
    fill(g, 12, 6);
    g.setFrozenCols(frozen);
    g.setRowCount(g.rowCount() + 1);
    g.setFixedFooters(1);
    g.setCells(0, g.footerStart(), QStringLiteral("합계합계합계"));
    g.resize(400, 300);
    g.show();
    QCoreApplication::processEvents();
    QWidget* footer = g.footerView()->viewport();
    ASSERT_GT(darkPixels(footer->grab().toImage(), 0, 80), 0) << "the caption before scrolling";
    g.horizontalScrollBar()->setValue(400);
    QCoreApplication::processEvents();
    const int shown = darkPixels(footer->grab().toImage(), 0, 80);
    if (frozen > 0) {
      EXPECT_GT(shown, 0) << "the frozen caption stays where it stood";
    } else {
      EXPECT_EQ(shown, 0) << "without frozen columns it scrolls away";
    }
  }
}

TEST(ColumnGridFrozen, WithoutFrozenColumnsEveryColumnScrolls) {
  TScrolledGrid s(0);
  ColumnGrid& g = s.g;
  EXPECT_EQ(cellRect(g, 0, 1).left(), -400);
  int col = -1, row = -1;
  ASSERT_TRUE(g.cellAt(QPoint(10, cellRect(g, 1, 2).center().y()), col, row));
  EXPECT_EQ(col, 5);
  const QImage img = g.viewport()->grab().toImage();
  EXPECT_EQ(img.pixelColor(60, cellRect(g, 5, 1).top() + 3), ColumnGridLook::cellColor());
}

TEST(ColumnGridFrozen, ScrollingToACellKeepsItClearOfTheFrozenColumns) {
  TScrolledGrid s(2);
  ColumnGrid& g = s.g;
  // A frozen cell needs no sideways scroll.
  g.setCurrentCell(0, 2);
  EXPECT_EQ(g.horizontalScrollBar()->value(), 400);
  // Column 6 (480..560) lies under the frozen columns at 400: it comes out right of them.
  g.setCurrentCell(6, 2);
  EXPECT_EQ(cellRect(g, 6, 2).left(), 160);
}

TEST(ColumnGridFrozen, AClickOnAFrozenHeaderIsThatColumnsClick) {
  TScrolledGrid s(2);
  ColumnGrid& g = s.g;
  g.setColumnHeader(1, QStringLiteral("고정"));
  QSignalSpy click(&g, &ColumnGrid::clickCell);
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(120, 10));
  ASSERT_EQ(click.count(), 1);
  EXPECT_EQ(click[0][0].toInt(), 0);
  EXPECT_EQ(click[0][1].toInt(), 1);
}
