#pragma once
// Column grids as a test meets them: a grid's rows of a box and two cells as
// text, and a cell typed into through the grid's editor as a user does.

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "support/EventWait.h"
#include "widgets/ColumnGrid.h"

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

}  // namespace GridTest
