#pragma once
// Column grids as a test meets them: a grid's rows of a box and two cells as
// text, what a cell shows, a cell typed into through the grid's editor, and
// boxes ticked by a click at their cell or Space, as a user does.

#include <QApplication>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "support/EventWait.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/ColumnGridPaint.h"

namespace GridTest {

// The data rows as "box/column 1/column 2": "x" a ticked box, "o" an
// unticked one, "-" none.
inline QStringList boxRows(const ColumnGrid* g) {
  QStringList out;
  for (int row = g->firstDataRow(); row < g->rowCount(); ++row)
    out << QStringLiteral("%1/%2/%3")
               .arg(g->checkBoxState(0, row) ? "x" : g->hasCheckBox(0, row) ? "o" : "-", g->cells(1, row),
                    g->cells(2, row));
  return out;
}

// What a cell shows its reader: a plain-text column its text as written, a
// markup column the text of its markup (the marks and their spacers left out).
inline QString shownText(const ColumnGrid& g, int col, int row) {
  const QString text = g.cells(col, row);
  return g.columnPlainText(col) ? text : func_CellShownText(text);
}

// Types `text` into the cell through the grid's editor, then Enter, with
// `window` active.
inline void typeInto(QWidget* window, ColumnGrid& g, int col, int row, const QString& text) {
  QApplication::setActiveWindow(window);
  g.setCurrentCell(col, row);
  g.edit(g.currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(g.indexWidget(g.currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(TestWait::func_Until([&] { return !g.cellEditorOpen(); }, 5000));
}

// The grid's window shown, with the tab or page that holds the grid in front
// as the user brings it, so that its cells can be clicked.
inline void showGrid(ColumnGrid& g) {
  for (QWidget* w = &g; w && !w->isWindow(); w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      tabs->setCurrentWidget(w);
    else
      stack->setCurrentWidget(w);
  }
  QWidget* window = g.window();
  if (!window->isVisible()) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  ASSERT_TRUE(g.isVisible()) << g.objectName().toStdString() << " is not on screen";
  QApplication::setActiveWindow(window);
}

// Where a data cell is drawn, after it was scrolled into view.
inline QPoint cellCentre(ColumnGrid& g, int col, int row) {
  const QModelIndex index = g.model()->index(row - g.headerRows(), col);
  static_cast<QAbstractItemView&>(g).scrollTo(index);
  return g.visualRect(index).center();
}

// The user's click at the centre of a data cell.
inline void clickCell(ColumnGrid& g, int col, int row) {
  showGrid(g);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, col, row));
}

// The user's click on the box of a data cell.
inline void clickBox(ColumnGrid& g, int col, int row) {
  ASSERT_TRUE(g.hasCheckBox(col, row)) << g.objectName().toStdString() << " " << col << "/" << row;
  clickCell(g, col, row);
}

// The box brought to `state` by the user's click on it; a box already so is
// left alone.
inline void tickBox(ColumnGrid& g, int col, int row, bool state) {
  if (g.checkBoxState(col, row) == state) return;
  clickBox(g, col, row);
  EXPECT_EQ(g.checkBoxState(col, row), state) << g.objectName().toStdString() << " " << col << "/" << row;
}

// The user's Space on the box of a data cell: a click on a cell of its row
// beside it (or on it) makes it current, then Space.
inline void spaceBox(ColumnGrid& g, int col, int row) {
  ASSERT_TRUE(g.hasCheckBox(col, row));
  showGrid(g);
  g.setCurrentCell(col, row);
  g.setFocus();
  QTest::keyClick(&g, Qt::Key_Space);
}

// The user's click on the middle of a column's header (away from its box).
inline void clickHeader(ColumnGrid& g, int col) {
  showGrid(g);
  QHeaderView* header = g.horizontalHeader();
  const QRect section(g.sectionViewportX(col), 0, header->sectionSize(col), header->height());
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section.center());
}

// The user's click on the header's box of a column.
inline void clickHeaderBox(ColumnGrid& g, int col) {
  ASSERT_TRUE(g.hasCheckBox(col, 0));
  showGrid(g);
  QHeaderView* header = g.horizontalHeader();
  const QRect section(g.sectionViewportX(col), 0, header->sectionSize(col), header->height());
  const QRect box = ColumnGridDelegate::checkBoxRect(
      section, g.columnHeader(col).isEmpty() ? taCenter : taLeftJustify, header);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, box.center());
}

// The header's box brought to `state` by the user's click.
inline void tickHeaderBox(ColumnGrid& g, int col, bool state) {
  if (g.checkBoxState(col, 0) == state) return;
  clickHeaderBox(g, col);
  EXPECT_EQ(g.checkBoxState(col, 0), state) << g.objectName().toStdString() << " header " << col;
}

}  // namespace GridTest
