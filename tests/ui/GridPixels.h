#pragma once
// What a grid shows against what it holds: the pixels its window holds on
// screen where the grid is (the window's backing store, as the last repaints
// left it, not a new paint), compared with a grid built anew from the same
// columns, rows, look, nodes, sort mark, current row, scroll and size. The
// new grid's only selected row is its current row: a row lit on screen that
// the commands would not act on is a difference, and so is a current row
// left unlit; the grid's own selection is held to its current row as well.

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EventWait.h"
#include "support/FrameWait.h"
#include "widgets/ColumnGrid.h"

namespace GridPixels {

// Every layout, frame and repaint posted so far has run. A click's scroll
// to its cell (the item view's, once a double click can no longer follow)
// may still come: the grid is compared as it stands at the grab.
inline void settle() {
  for (int round = 0; round < 3; ++round) {
    TestWait::func_Idle(5000);  // what a step asked of the server has been answered
    TestWait::func_Frame();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  // The repaints of whatever the last events did (such a scroll among them).
  QCoreApplication::sendPostedEvents();
}

// Where the grid was scrolled when its screen was grabbed.
struct TScroll {
  int x = 0;
  int y = 0;
  bool operator==(const TScroll&) const = default;
};

inline TScroll scrollOf(const ColumnGrid& g) {
  return {g.horizontalScrollBar()->value(), g.verticalScrollBar()->value()};
}

// The pixels the grid's window holds inside the grid's frame.
inline QImage onScreen(ColumnGrid& g) {
  QWidget* window = g.window();
  const QRect inside = g.contentsRect();
  const QPoint at = g.mapTo(window, inside.topLeft());
  QScreen* screen = window->screen();
  const QPixmap shot = screen->grabWindow(window->winId(), at.x(), at.y(), inside.width(), inside.height());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// A grid built anew as a window of its own with what `g` holds and shows,
// scrolled to `at`. All of it is read from `g` before the new grid runs an
// event: `g` may move on meanwhile.
inline std::unique_ptr<ColumnGrid> twin(const ColumnGrid& g, TScroll at) {
  const int currentRow = g.currentRow();
  const int currentCol = g.currentCol();
  auto t = std::make_unique<ColumnGrid>();
  t->setEnabled(g.isEnabled());  // a window waiting for an answer greys its grid
  t->setFont(g.font());
  t->setPalette(g.palette());
  t->setFrameShape(g.frameShape());
  t->setHorizontalScrollBarPolicy(g.horizontalScrollBarPolicy());
  t->setVerticalScrollBarPolicy(g.verticalScrollBarPolicy());
  t->setColCount(g.colCount());
  t->setFixedRows(g.fixedRows());
  t->setFixedFooters(g.fixedFooters());
  t->setRowCount(g.rowCount());
  t->setDefaultRowHeight(g.defaultRowHeight());
  t->setHeaderHeight(g.headerHeight());
  t->setImages(g.images());
  t->setShowSelection(g.showSelection());
  t->setCellColorHandler(g.cellColorHandler());
  t->setDisplayTextHandler(g.displayTextHandler());
  t->setNodeColumn(g.nodeColumn());
  t->setNodeColor(g.nodeColor());
  for (int col = 0; col < g.colCount(); ++col) {
    const ColumnGrid::TColumn& c = g.column(col);
    t->setColumnName(col, c.name);
    t->setColumnReadOnly(col, c.readOnly);
    t->setColumnTicks(col, c.ticks);
    t->setColWidth(col, c.width);
    t->setColumnFixed(col, c.fixed);
    t->setColumnHeader(col, g.columnHeader(col));
    t->setHeaderAlignment(col, c.headerAlignment);
    t->setColumnAlignment(col, c.alignment);
    t->setColumnFontColor(col, c.fontColor);
    t->setColumnPlainText(col, c.plainText);
    if (!c.button.isEmpty()) t->setColumnButton(col, c.button, c.buttonSize);
    t->setColumnSortStyle(col, c.sortStyle);
    t->setColumnDisplayFormat(col, c.displayFormat);
    t->setColumnNumeric(col, c.numeric);
    if (c.hasHeaderFont) t->setHeaderFont(col, c.headerFont, c.headerFontColor);
  }
  for (int row = 0; row < g.rowCount(); ++row) {
    const ColumnGrid::TRow& r = g.gridRow(row);
    for (int col = 0; col < g.colCount(); ++col) {
      if (!(row == 0 && g.fixedRows() > 0)) t->setCells(col, row, r.cells[col]);
      if (g.hasCheckBox(col, row)) t->addCheckBox(col, row, g.checkBoxState(col, row));
      t->setColorsTo(col, row, g.colorsTo(col, row));
    }
  }
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row)
    for (const int span : g.nodeSpans(row)) {
      t->addNode(row, span);
      t->setNodeExpanded(row, g.nodeExpanded(row, span), span);
    }
  t->setFrozenCols(g.frozenCols());
  const QList<int> order = g.visualColumnOrder();
  for (int v = 0; v < order.size(); ++v) {
    const int from = t->horizontalHeader()->visualIndex(order[v]);
    if (from != v) t->horizontalHeader()->moveSection(from, v);
  }
  t->setSortColumn(g.sortColumn(), g.sortAscending());
  t->resize(g.size());
  t->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(t.get()));
  if (g.isDataRow(currentRow))
    t->setCurrentCell(std::max(0, currentCol), currentRow);
  else
    t->clearCurrent();
  // Again once laid out: a range still to grow keeps a value lower.
  for (int round = 0; round < 4; ++round) {
    settle();
    if (round > 1 && scrollOf(*t) == at) break;
    t->horizontalScrollBar()->setValue(at.x);
    t->verticalScrollBar()->setValue(at.y);
  }
  settle();
  return t;
}

// The rows the grid's selection holds, as grid rows.
inline std::string selectedRows(const ColumnGrid& g) {
  std::string out;
  if (!g.selectionModel()) return out;
  for (const QModelIndex& i : g.selectionModel()->selectedRows())
    out += (out.empty() ? "" : ",") + std::to_string(i.row() + g.headerRows());
  return out.empty() ? "none" : out;
}

// Whether the grid's selection is its current row and nothing else (its
// current cell where it marks its cell), none without a current row.
inline bool selectionIsCurrent(const ColumnGrid& g) {
  const QItemSelectionModel* model = g.selectionModel();
  if (!model) return true;
  const QModelIndex current = model->currentIndex();
  if (!current.isValid()) return !model->hasSelection();
  if (g.selectionBehavior() != QAbstractItemView::SelectRows)
    return model->selectedIndexes() == QModelIndexList{current};
  const QModelIndexList rows = model->selectedRows();
  return rows.size() == 1 && rows.first().row() == current.row() &&
         model->selectedIndexes().size() == g.model()->columnCount();
}

// Where two pictures differ, in grid coordinates inside its frame.
inline std::string differingArea(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
           std::to_string(b.width()) + "x" + std::to_string(b.height());
  QRect area;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
  return "x " + std::to_string(area.left()) + ".." + std::to_string(area.right()) + ", y " +
         std::to_string(area.top()) + ".." + std::to_string(area.bottom());
}

// A new grid's picture inside its frame.
inline QImage fresh(ColumnGrid& t) {
  return t.grab(t.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// One step of a day: its name for the report and what it does.
struct TStep {
  const char* name;
  std::function<void(std::mt19937&)> run;
};

// Fails unless the grid on screen equals a grid built anew; the failure
// names `what` (the step, its seed and the steps before it), where and why
// the two differ, and the files of both pictures (named by `stem`).
inline void expectShownAsHeld(ColumnGrid& g, const std::string& what, const std::string& stem) {
  settle();
  // What the commands act on is what is lit, in view or not.
  EXPECT_TRUE(selectionIsCurrent(g)) << what << ": the grid's current row is " << g.currentRow()
                                     << " and its selected rows " << selectedRows(g);
  // The screen and what the grid holds, read at one moment (no event between).
  const QImage shown = onScreen(g);
  const TScroll at = scrollOf(g);
  auto geometry = [](const ColumnGrid& grid) {
    const QScrollBar* v = grid.verticalScrollBar();
    const QScrollBar* h = grid.horizontalScrollBar();
    return "vertical " + std::to_string(v->value()) + " of " + std::to_string(v->maximum()) + ", horizontal " +
           std::to_string(h->value()) + " of " + std::to_string(h->maximum()) + ", viewport " +
           std::to_string(grid.viewport()->width()) + "x" + std::to_string(grid.viewport()->height());
  };
  auto columnAt = [](const ColumnGrid& grid, int col) {
    return std::to_string(grid.horizontalHeader()->sectionViewportPosition(col)) + "+" +
           std::to_string(grid.horizontalHeader()->sectionSize(col));
  };
  std::string scrolls = "on screen " + geometry(g);
  std::vector<std::string> columns;
  for (int col = 0; col < g.colCount(); ++col) columns.push_back(columnAt(g, col));
  std::unique_ptr<ColumnGrid> built = twin(g, at);
  const QImage truth = fresh(*built);
  scrolls += "; anew " + geometry(*built);
  for (int col = 0; col < g.colCount(); ++col)
    if (columns[col] != columnAt(*built, col))
      scrolls += "; column " + std::to_string(col) + " at " + columns[col] + " and at " + columnAt(*built, col);
  built.reset();
  if (shown == truth) return;
  const QString folder = QDir::temp().filePath(QStringLiteral("grid-pixels"));
  QDir().mkpath(folder);
  const QString files = folder + QLatin1Char('/') + QString::fromStdString(stem);
  shown.save(files + QStringLiteral("-screen.png"));
  truth.save(files + QStringLiteral("-fresh.png"));
  // The grid painted again as it stands: like the screen, its state is
  // wrong; like the new grid, its screen was not repainted.
  const QImage repainted = g.grab(g.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
  const char* cause = !(scrollOf(g) == at) ? "the grid scrolled since, its repaint tells nothing"
                      : repainted == truth ? "rows left unpainted"
                      : repainted == shown ? "a selection or state other than the new grid's"
                                           : "both";
  ADD_FAILURE() << what << ": the grid on screen differs from a grid built anew at " << differingArea(shown, truth)
                << " (" << cause << "; " << scrolls << "; current row " << g.currentRow() << ", selected rows " << selectedRows(g)
                << "); pictures: " << files.toStdString() << "-screen.png and " << files.toStdString()
                << "-fresh.png";
}

// Seeded runs of random steps on the grid, each followed by the comparison.
inline void runDay(ColumnGrid& g, const std::string& kind, unsigned seed, int steps,
                   const std::vector<TStep>& menu) {
  std::mt19937 random(seed);
  std::string trail;  // the last steps, for the report
  settle();
  for (int step = 1; step <= steps && !::testing::Test::HasFailure(); ++step) {
    const TStep& chosen = menu[std::uniform_int_distribution<size_t>(0, menu.size() - 1)(random)];
    chosen.run(random);
    trail = (trail.size() > 300 ? trail.substr(trail.find("; ", trail.size() - 300) + 2) : trail) +
            (trail.empty() ? "" : "; ") + std::to_string(step) + " " + chosen.name;
    expectShownAsHeld(g,
                      kind + ", seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" +
                          chosen.name + "; the steps up to it: " + trail + ")",
                      kind + "-seed" + std::to_string(seed) + "-step" + std::to_string(step));
  }
}

}  // namespace GridPixels
