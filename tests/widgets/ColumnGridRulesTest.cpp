// What a user may do to a grid's columns with the mouse: drags before the
// first movable position and sizes of fixed columns go back, a grid with
// moving and sizing off keeps its columns, and a grid without rules lets
// the user drag and size as before.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

#include "widgets/ColumnGrid.h"

namespace {

// A grid of five 80-pixel columns (column 0 hidden), shown.
struct Shown {
  ColumnGrid g;
  Shown() {
    g.setColCount(5);
    g.setColWidth(0, 0);
    for (int c = 1; c < 5; ++c) {
      g.setColWidth(c, 80);
      g.setColumnName(c, QStringLiteral("c%1").arg(c));
      g.setColumnHeader(c, QStringLiteral("열%1").arg(c));
    }
    g.setFixedRows(1);
    g.setRowCount(3);
    g.resize(500, 200);
    g.show();
  }
  QHeaderView* header() { return g.horizontalHeader(); }
  int centre(int col) { return header()->sectionViewportPosition(col) + header()->sectionSize(col) / 2; }
  int rightEdge(int col) { return header()->sectionViewportPosition(col) + header()->sectionSize(col) - 1; }

  // Press at x, move in steps to x + dx with the button held, release.
  void drag(int x, int dx) {
    QWidget* vp = header()->viewport();
    const int y = header()->height() / 2;
    auto send = [&](QEvent::Type type, int at, Qt::MouseButtons buttons) {
      QMouseEvent e(type, QPointF(at, y), vp->mapToGlobal(QPointF(at, y)), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseMove, x, Qt::NoButton);  // the pointer over the edge sets the sizing cursor
    send(QEvent::MouseButtonPress, x, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step) send(QEvent::MouseMove, x + dx * step / 8, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, x + dx, Qt::NoButton);
  }
};

}  // namespace

TEST(ColumnGridRules, ADragBeforeTheFirstMovablePositionGoesBack) {
  Shown s;
  s.g.setFirstMovableColumn(2);
  // Column 1 lies before position 2: it stays.
  s.drag(s.centre(1), 170);
  EXPECT_EQ(s.g.visualColumnOrder(), (QList<int>{0, 1, 2, 3, 4}));
  // Column 4 dropped before position 2: it goes back.
  s.drag(s.centre(4), -250);
  EXPECT_EQ(s.g.visualColumnOrder(), (QList<int>{0, 1, 2, 3, 4}));
  // Within the movable part it moves.
  s.drag(s.centre(4), -170);
  const QList<int> order = s.g.visualColumnOrder();
  EXPECT_NE(order, (QList<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(order.mid(0, 2), (QList<int>{0, 1}));
}

TEST(ColumnGridRules, FixedColumnsAndGridsWithSizingOffKeepTheirWidths) {
  Shown s;
  s.g.setColumnFixed(1, true);
  s.g.setColumnSizing(ColumnGrid::TColumnSizing::NotFixed);
  s.drag(s.rightEdge(1), 40);
  EXPECT_EQ(s.g.colWidth(1), 80);
  s.drag(s.rightEdge(2), 40);
  EXPECT_GT(s.g.colWidth(2), 80);

  Shown off;
  off.g.setFirstMovableColumn(-1);
  off.g.setColumnSizing(ColumnGrid::TColumnSizing::None);
  off.drag(off.rightEdge(2), 40);
  off.drag(off.centre(3), -170);
  EXPECT_EQ(off.g.colWidth(2), 80);
  EXPECT_EQ(off.g.visualColumnOrder(), (QList<int>{0, 1, 2, 3, 4}));
}

TEST(ColumnGridRules, AGridWithoutRulesMovesAndSizesAsBefore) {
  Shown s;
  s.g.setColumnFixed(1, true);
  s.drag(s.rightEdge(1), 40);
  EXPECT_GT(s.g.colWidth(1), 80);
  s.drag(s.centre(4), -170);
  EXPECT_NE(s.g.visualColumnOrder(), (QList<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(s.g.visualColumnOrder().first(), 0);
}
