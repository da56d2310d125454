// What every kind of grid shows is what it holds: seeded days of pushed rows
// (above, inside and below the view), filters, searches, refills, header
// sorts, clicks (Ctrl and Shift ones, drags across rows, clicks where no row
// is), keys, rows scrolled into view and resized windows, each step
// followed by a comparison of the grid on screen with a grid built anew.
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>
#include <random>

#include "GridPixels.h"
#include "localdb/LocalSetting.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/OrderBoardFixture.h"
#include "ui/ShopWindowFixture.h"
#include "ui/common/controls/CompanyTreeGrid.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/shopstaff/ShopListFrm.h"
#include "ui/shopstaff/StaffListFrm.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/GridUtils.h"
#include "widgets/GridRows.h"

using namespace GridPixels;

namespace {

using Random = std::mt19937;

// Both ends are included, so pick(random, 0, 1) gives 0 or 1, and `first` must not be above
// `last`: the callers check for empty ranges before they ask. The numbers come from the generator
// passed in, which is what lets a seed named in a failure repeat its run.
int pick(Random& random, int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); }

// The data rows whose middle is in view.
std::pair<int, int> rowsInView(ColumnGrid& g) {
  // Both stay -1 when no data row is in view, and the callers test for that. The values are grid
  // rows, which count the header rows, while the model's rows start below them; hence the
  // subtraction of headerRows() here and in the helpers that follow.
  int first = -1, last = -1;
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row) {
    const QModelIndex index = g.model()->index(row - g.headerRows(), 0);
    // The cast and the qualified name call QTableView's own visualRect, whatever ColumnGrid has
    // under that name.
    const QRect r = static_cast<QTableView&>(g).QTableView::visualRect(index);
    // The footer rows take up the bottom of the viewport, so a data row there is not in view. With
    // a viewport 400 high and two footer rows of 28 the limit is 344: a row whose middle is at 343
    // counts, one at 344 does not.
    const int limit = g.viewport()->height() - g.fixedFooters() * g.defaultRowHeight();
    if (g.isRowHidden(index.row()) || r.center().y() < 0 || r.center().y() >= limit) continue;
    if (first < 0) first = row;
    last = row;
  }
  return {first, last};
}

// The shown columns that are in view and take a plain click (no box, no
// button, none of `avoid`).
QList<int> clickableColumns(ColumnGrid& g, const QList<int>& avoid) {
  QList<int> out;
  for (int col = 0; col < g.colCount(); ++col) {
    if (g.colWidth(col) <= 0 || avoid.contains(col) || !g.columnButton(col).isEmpty()) continue;
    if (col == g.columnByName(QLatin1String(ColumnGrid::boxColumnName))) continue;
    const int x = g.sectionViewportX(col);
    // The click goes to the middle of the column, so the middle must be inside the viewport; the
    // right part may be cut off. A column whose left edge is scrolled out is passed over even if
    // its middle would still be in view.
    if (x >= 0 && x + g.colWidth(col) / 2 < g.viewport()->width()) out << col;
  }
  return out;
}

// The centre of a cell of a clickable column in a row in view: of `row`
// when it is in view, of any row in view when `row` is -1.
std::optional<QPoint> cellInView(ColumnGrid& g, Random& random, const QList<int>& avoid, int row = -1) {
  const auto [first, last] = rowsInView(g);
  const QList<int> cols = clickableColumns(g, avoid);
  // An empty result means there is nothing to click: no row in view, no column that takes a click,
  // or, below, a wanted row that is out of view. The callers then skip their step, and the
  // comparison after it still runs.
  if (first < 0 || cols.isEmpty()) return std::nullopt;
  if (row < 0) row = pick(random, first, last);
  if (row < first || row > last) return std::nullopt;
  const int col = cols[pick(random, 0, int(cols.size()) - 1)];
  return g.visualRect(g.model()->index(row - g.headerRows(), col)).center();
}

// The user's click on a cell of a row in view.
void clickRowInView(ColumnGrid& g, Random& random, const QList<int>& avoid = {}) {
  if (const auto at = cellInView(g, random, avoid)) QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, *at);
}

// The current row's cell when it is in view (half of the time), else any
// row's in view.
std::optional<QPoint> currentOrAnyCell(ColumnGrid& g, Random& random, const QList<int>& avoid) {
  // Among dozens of rows a random click would seldom meet the current one, so half of the draws
  // aim at it. That is the case in which Qt's views take a Ctrl click as a wish to deselect the
  // row. With the current row out of view, or none, the draw falls back to any row in view.
  if (pick(random, 0, 1) == 0 && g.currentRow() >= 0)
    if (const auto at = cellInView(g, random, avoid, g.currentRow())) return at;
  return cellInView(g, random, avoid);
}

// The user's press at `from`, a drag across the rows to `to` and the
// release there.
void dragRows(ColumnGrid& g, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
  QTest::mousePress(g.viewport(), Qt::LeftButton, modifiers, from);
  // A stop halfway makes the drag pass over rows between the two ends instead of jumping to the
  // last. mouseMove takes no modifiers, so a held Ctrl shows in the press and the release.
  QTest::mouseMove(g.viewport(), (from + to) / 2);
  QTest::mouseMove(g.viewport(), to);
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, modifiers, to);
}

// A drag from a row in view to another, Ctrl held or not.
void dragAcrossRows(ColumnGrid& g, Random& random, const QList<int>& avoid) {
  const Qt::KeyboardModifiers modifiers = pick(random, 0, 1) ? Qt::ControlModifier : Qt::NoModifier;
  const auto from = currentOrAnyCell(g, random, avoid);
  const auto to = cellInView(g, random, avoid);
  // Both ends are found before the button goes down, so a missing one skips the whole drag and no
  // press is left without its release.
  if (from && to) dragRows(g, *from, *to, modifiers);
}

// The keys that move the current row or change what is selected.
void pressKey(ColumnGrid& g, Random& random) {
  static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Down, Qt::NoModifier},     {Qt::Key_Up, Qt::NoModifier},       {Qt::Key_PageDown, Qt::NoModifier},
      {Qt::Key_PageUp, Qt::NoModifier},   {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier},
      {Qt::Key_Down, Qt::ShiftModifier},  {Qt::Key_Up, Qt::ControlModifier},  {Qt::Key_Space, Qt::ControlModifier},
  };
  const auto& [key, modifiers] = keys[pick(random, 0, int(std::size(keys)) - 1)];
  // The key goes to the grid itself, while the mouse helpers send their events to its viewport,
  // the widget whose coordinates visualRect uses.
  QTest::keyClick(&g, key, modifiers);
}

// The height of the view below its last shown data row, as y from and to;
// empty when the rows fill the view.
std::optional<std::pair<int, int>> roomBelowTheRows(ColumnGrid& g) {
  const int limit = g.viewport()->height() - g.fixedFooters() * g.defaultRowHeight();
  // Zero stands for a grid with no shown row: all of the view above the footer rows is then free.
  // Otherwise the loop walks up from the last row past hidden ones, such as those of a collapsed
  // node, to the last that is shown. QRect::bottom() is the last pixel line inside the row, hence
  // the 1 added.
  int bottom = 0;
  for (int row = g.bodyRowCount() - 1; row >= 0; --row)
    if (!g.isRowHidden(row)) {
      bottom = static_cast<QTableView&>(g).QTableView::visualRect(g.model()->index(row, 0)).bottom() + 1;
      break;
    }
  // The range returned is never empty, which pick needs. With the rows ending at 300 and a limit
  // of 304 there is no room; with a limit of 305 the click may land at 302 or 303, two pixels
  // clear of the last row and of the footer rows.
  if (bottom + 4 >= limit) return std::nullopt;
  return std::pair{bottom + 2, limit - 2};
}

// The user's click in the view where no row is, below the last one.
void clickBelowTheRows(ColumnGrid& g, Random& random) {
  if (const auto room = roomBelowTheRows(g))
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                      QPoint(pick(random, 4, g.viewport()->width() - 4), pick(random, room->first, room->second)));
}

// The user's click on the header of a column in view.
void clickHeader(ColumnGrid& g, Random& random, const QList<int>& avoid = {}) {
  const QList<int> cols = clickableColumns(g, avoid);
  if (cols.isEmpty() || g.horizontalHeader()->isHidden()) return;
  const int col = cols[pick(random, 0, int(cols.size()) - 1)];
  // The middle of the section keeps the click away from its edges, where a Qt header takes a press
  // as the start of a resize.
  const int x = g.sectionViewportX(col) + g.colWidth(col) / 2;
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, g.headerHeight() / 2));
}

// A data row anywhere scrolled into view, as a search or a keyboard does.
void scrollRowIntoView(ColumnGrid& g, Random& random) {
  // On a grid without data rows the range below would end before it starts, which pick does not
  // allow.
  if (g.dataRowCount() <= 0) return;
  const int row = pick(random, g.firstDataRow(), g.footerStart() - 1);
  static_cast<QAbstractItemView&>(g).scrollTo(g.model()->index(row - g.headerRows(), 0));
}

// The view scrolled by the wheel's steps, either way.
void scrollBy(ColumnGrid& g, Random& random) {
  QScrollBar* bar = pick(random, 0, 3) == 0 ? g.horizontalScrollBar() : g.verticalScrollBar();
  // A draw of 2 with a single step of 20 moves the bar by 120; a draw of 0 leaves it. QScrollBar
  // holds the value within its range, so a scroll past either end stops there.
  bar->setValue(bar->value() + pick(random, -3, 3) * bar->singleStep() * 3);
}

// The grid's window dragged to another size.
void resizeWindow(ColumnGrid& g, Random& random) {
  QWidget* window = g.window();
  // The changes add up over a run, so a floor keeps the window from shrinking to nothing: 500 wide
  // and a draw of -120 gives 480, not 380.
  window->resize(std::max(480, window->width() + pick(random, -120, 120)),
                 std::max(360, window->height() + pick(random, -90, 90)));
}

// The steps hold the grid by reference and must not outlive it. They copy `avoid`, which may be a
// temporary or the default argument and would be gone by the time a step runs.
std::vector<TStep> viewSteps(ColumnGrid& g, const QList<int>& avoid = {}) {
  return {
      {"a click on a row in view", [&g, avoid](Random& r) { clickRowInView(g, r, avoid); }},
      {"a Ctrl or Shift click on the current row or another",
       [&g, avoid](Random& r) {
         // Two draws out of three hold Ctrl, the third holds Shift.
         const Qt::KeyboardModifiers modifiers = pick(r, 0, 2) ? Qt::ControlModifier : Qt::ShiftModifier;
         if (const auto at = currentOrAnyCell(g, r, avoid)) QTest::mouseClick(g.viewport(), Qt::LeftButton, modifiers, *at);
       }},
      {"a drag across rows", [&g, avoid](Random& r) { dragAcrossRows(g, r, avoid); }},
      {"a key on the grid", [&g](Random& r) { pressKey(g, r); }},
      {"a click where no row is", [&g](Random& r) { clickBelowTheRows(g, r); }},
      {"a row scrolled into view", [&g](Random& r) { scrollRowIntoView(g, r); }},
      {"the view scrolled", [&g](Random& r) { scrollBy(g, r); }},
      {"the window resized", [&g](Random& r) { resizeWindow(g, r); }},
  };
}

// Typing, a character at a time (Korean ones as the input method hands them over).
void typeText(QWidget* edit, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void add(std::vector<TStep>& to, const std::vector<TStep>& more) { to.insert(to.end(), more.begin(), more.end()); }

// A day's rows as a window writes them, for grids driven through the grid
// kit: each shown column gets a text of its kind (right-aligned ones
// numbers), the box column a box.
void writeRow(ColumnGrid& g, int row, Random& random) {
  // The empty text and "Y" matter beyond variety: a cell may go blank when its row is rewritten,
  // and in the grids of plainGrid a "Y" in column 2 colours its whole row, so writing a row can
  // change the look of cells that kept their text.
  static const char* words[] = {"역삼분식", "김배달", "Y", "N", "강남구 역삼동 824-1", "", "테헤란치킨", "DA", "rider7"};
  // The box column is found by name because it stands elsewhere in each grid. A grid without one
  // gives a number below 0, which matches no column in the loop, and its rows then get texts
  // alone.
  const int box = g.columnByName(QLatin1String(ColumnGrid::boxColumnName));
  for (int col = 0; col < g.colCount(); ++col) {
    if (col == box) {
      g.addCheckBox(col, row, pick(random, 0, 3) == 0);
    } else if (g.columnAlignment(col) == taRightJustify) {
      g.setCells(col, row, QString::number(pick(random, 0, 4000) * 10));
    } else {
      g.setCells(col, row, QString::fromUtf8(words[pick(random, 0, 8)]));
    }
  }
}

// A row above, inside or below the view (the first data row of an empty grid).
int someRow(ColumnGrid& g, Random& random) {
  // There is no row to choose on an empty grid, but insertRows still needs a place, and the first
  // data row is where new rows go.
  if (g.dataRowCount() <= 0) return g.firstDataRow();
  const auto [first, last] = rowsInView(g);
  // With data rows 1 to 40 and 11 to 20 in view, the cases give 1 to 10, 11 to 20 and 21 to 40. A
  // case whose part is empty, such as the rows above a view scrolled to the top, leaves the switch
  // and takes any data row.
  switch (pick(random, 0, 2)) {
    case 0: if (first > g.firstDataRow()) return pick(random, g.firstDataRow(), first - 1); break;
    case 1: if (first >= 0) return pick(random, first, last); break;
    default: if (last >= 0 && last + 1 < g.footerStart()) return pick(random, last + 1, g.footerStart() - 1);
  }
  return pick(random, g.firstDataRow(), g.footerStart() - 1);
}

// What pushes, filters and refills do to a grid, through the grid kit as the
// windows' row writers use it.
std::vector<TStep> kitSteps(ColumnGrid& g, std::function<void(ColumnGrid&, int, Random&)> write = writeRow) {
  auto changeRows = [&g, write](Random& r) {
    // Half of the runs write outside beginUpdate and endUpdate, so the grid has to repaint rightly
    // for single changes as well as for a bracket of them. The same row may be drawn twice.
    const bool bracket = pick(r, 0, 1);
    if (bracket) g.beginUpdate();
    for (int n = pick(r, 1, 4); n > 0 && g.dataRowCount() > 0; --n) write(g, someRow(g, r), r);
    if (bracket) g.endUpdate();
  };
  auto insertRows = [&g, write](Random& r) {
    // One time in four the rows go behind the last data row, just before the footer rows;
    // otherwise they push an existing row down. With `at` 5 and `n` 3 the new rows are 5, 6 and 7,
    // and they are filled before the bracket closes.
    const int at = pick(r, 0, 3) == 0 ? g.footerStart() : someRow(g, r);
    const int n = pick(r, 1, 3);
    g.beginUpdate();
    g.insertRows(at, n);
    for (int row = at; row < at + n; ++row) write(g, row, r);
    g.endUpdate();
  };
  return {
      {"rows pushed in", insertRows},
      {"rows pushed changed", changeRows},
      {"rows pushed out",
       [&g](Random& r) {
         // The last data row is kept: a push takes a row out when at least one stays. Grids
         // emptied altogether come from the refill instead.
         if (g.dataRowCount() > 1) proc_DeleteGridRow(&g, someRow(g, r));
       }},
      {"a pushed row moved to its place",
       [&g](Random& r) {
         if (g.dataRowCount() > 1) g.moveRow(someRow(g, r), someRow(g, r));
       }},
      {"a refill, as a filter, a search or the cache gives it",
       [&g, write](Random& r) {
         proc_ClearColumnGrid(&g);
         // One refill in four is small, 0 to 3 rows, so that a long list shrinks to a few and
         // leaves bare view to be repainted. At 0 the grid stays as the clearing left it.
         const int n = pick(r, 0, 3) == 0 ? pick(r, 0, 3) : pick(r, 5, 60);
         if (n == 0) return;
         g.beginUpdate();
         // The row count covers the fixed rows and the footers as well: one fixed row, 20 data
         // rows and two footers make 23. The data rows written below are those between the two.
         g.setRowCount(g.fixedRows() + n + g.fixedFooters());
         for (int row = g.firstDataRow(); row < g.footerStart(); ++row) write(g, row, r);
         g.endUpdate();
       }},
      {"the footer rows rewritten",
       [&g](Random& r) {
         // A grid without footer rows has footerStart() equal to its row count, so the step
         // changes nothing there.
         for (int row = g.footerStart(); row < g.rowCount(); ++row)
           for (int col = 0; col < g.colCount(); ++col)
             if (g.columnAlignment(col) == taRightJustify) g.setCells(col, row, QString::number(pick(r, 0, 90000)));
       }},
      {"rows pushed, and a click before the grid was painted",
       [&g, insertRows, changeRows](Random& r) {
         // The three calls follow each other with no wait between them, so the click is worked out
         // from a grid whose new rows have not been through settle(). The comparison comes after
         // all three.
         insertRows(r);
         changeRows(r);
         clickRowInView(g, r);
       }},
      {"a box clicked",
       [&g](Random& r) {
         const int box = g.columnByName(QLatin1String(ColumnGrid::boxColumnName));
         const auto [first, last] = rowsInView(g);
         // Skips grids with no box column or a hidden one, and views without a row; the check
         // below leaves out a row whose cell has no box.
         if (box < 0 || first < 0 || g.colWidth(box) <= 0) return;
         const int row = pick(r, first, last);
         if (g.hasCheckBox(box, row)) GridTest::clickBox(g, box, row);
       }},
      {"a header clicked", [&g](Random& r) { clickHeader(g, r); }},
  };
}

// A grid through a day of kit steps and view steps, `seeds` runs of
// `stepsPerSeed` steps.
void runKitDay(ColumnGrid& g, const std::string& kind, std::vector<TStep> more = {});

// The grid is not reset between seeds: each one goes on from the rows, scroll and window size the
// one before left. A failure under seed 2 therefore needs seed 1 run first to come back. Together
// they make 300 comparisons for a grid.
constexpr int seeds = 3;
constexpr int stepsPerSeed = 100;

void runKitDay(ColumnGrid& g, const std::string& kind, std::vector<TStep> more) {
  GridTest::showGrid(g);
  g.window()->resize(1000, 560);
  // The first 40 rows come from a generator of their own, so they are the same in each run and use
  // up no numbers of the seeds.
  Random first(99);
  proc_ClearColumnGrid(&g);
  g.beginUpdate();
  g.setRowCount(g.fixedRows() + 40 + g.fixedFooters());
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row) writeRow(g, row, first);
  g.endUpdate();
  // runDay draws evenly from the joined list by index. Adding, removing or moving a step changes
  // what each seed does from its first draw on, so a seed noted from an earlier failure no longer
  // repeats it.
  std::vector<TStep> day = viewSteps(g);
  add(day, kitSteps(g));
  add(day, more);
  for (unsigned seed = 1; seed <= seeds && !::testing::Test::HasFailure(); ++seed)
    GridPixels::runDay(g, kind, seed, stepsPerSeed, day);
}

// --- the order board -------------------------------------------------------

class BoardPixelsTest : public BoardTest::OrderBoardFixture {
 protected:
  TOrderSummaryDto dayOrder(Random& random, qint32 no) {
    static const char* statuses[] = {"SO", "DT", "CO", "DO", "DA", "DC", "DB", "DP"};
    TOrderSummaryDto o = order(no, 300, statuses[pick(random, 0, 7)], "2026-03-10 11:00:00");
    // Pickup times run from 11:00 to 13:59, the minute padded to two digits, and the delayed time
    // starts out equal to the requested one. One order in four then gets 13:59 as its delayed
    // time, so that the two can differ.
    o.pickupRequestDt = o.pickupDelayDt =
        QStringLiteral("2026-03-10 %1:%2:00").arg(pick(random, 11, 13)).arg(pick(random, 0, 59), 2, 10, QLatin1Char('0'));
    if (pick(random, 0, 3) == 0) o.pickupDelayDt = QStringLiteral("2026-03-10 13:59:00");
    // One order in five has no rider: number 0 and an empty name. The others get one of the riders
    // 20 to 25, so several orders share a rider.
    o.staffNo = pick(random, 0, 4) == 0 ? 0 : 20 + pick(random, 0, 5);
    o.staffName = o.staffNo ? QStringLiteral("기사%1").arg(o.staffNo) : QString();
    o.shopNo = 1300 + pick(random, 0, 4);
    o.pickupName = QStringLiteral("픽업%1").arg(o.shopNo);
    if (pick(random, 0, 2) == 0) o.requestPaymentCodes = {QString::fromLatin1(pick(random, 0, 1) ? "C" : "A")};
    return o;
  }
  void push(TMainOrderListF& b, const TOrderSummaryDto& o) {
    // Saved first, then announced: the board is told just the number and has to find the new
    // values in what was saved. The other way round it would read the order as it was before.
    save({o});
    b.proc_GetDbOrderSearch(o.no);
  }
  // An order of a board row above, inside or below the view.
  qint32 listedOrder(TMainOrderListF& b, Random& random) {
    ColumnGrid& g = *b.cg_orderList;
    // 0 stands for no order, and the steps that call this push nothing for it.
    if (g.dataRowCount() <= 0) return 0;
    const auto [first, last] = rowsInView(g);
    int row = pick(random, g.firstDataRow(), g.footerStart() - 1);
    // Half of the draws are taken from the rows in view, where a change has to show at once; the
    // rest may lie anywhere in the list.
    if (first >= 0 && pick(random, 0, 1) == 0) row = pick(random, first, last);
    return g.cells(b.orderCols().no, row).toInt();
  }
};

TEST_F(BoardPixelsTest, AnotherClickedOrderIsTheOnlyOneLit) {
  // Orders with riders: 500001, 500003 and 500005 are rider 21's, 500012 is
  // rider 22's, the others rider 23's.
  TOrderSummaries orders;
  for (qint32 no = 500001; no <= 500020; ++no) {
    TOrderSummaryDto o = order(no, 300, "DA", "2026-03-10 11:00:00");
    o.staffNo = no == 500012 ? 22 : (no <= 500005 && no % 2 == 1) ? 21 : 23;
    o.staffName = QStringLiteral("기사%1").arg(o.staffNo);
    orders.append(o);
  }
  save(orders);
  TMainOrderListF& b = shownBoardOn(0);
  ColumnGrid& g = *b.cg_orderList;
  const TOrderSummaryCols& c = b.orderCols();
  // Looked up at each use, since a push can move the orders to other rows between two clicks.
  auto rowOf = [&](qint32 no) { return g.findRow(c.no, QString::number(no)); };
  auto click = [&](qint32 no, int col) {
    const int row = rowOf(no);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row - 1, col)).center());
  };

  for (const qint32 no : {500001, 500012}) {
    click(no, c.viewAssignName);
    GridPixels::expectShownAsHeld(g, "a click on order " + std::to_string(no), "board-click-" + std::to_string(no));
    EXPECT_EQ(GridPixels::selectedRows(g), std::to_string(rowOf(no)));
    EXPECT_EQ(func_CurrentRowNo(&g, c.no), no);
  }

  // The click on 500012 comes in just after a frame's pushed row, before the
  // board was painted again.
  click(500001, c.viewAssignName);
  TOrderSummaryDto pushed = order(500021, 300, "DA", "2026-03-10 11:00:00");
  pushed.staffNo = 24;
  push(b, pushed);
  // Runs the waiting frame now, so the pushed order is among the rows before the click's place is
  // worked out. Without it the click would aim at the rows from before the push.
  DisplayFrame::proc_RunNow();
  click(500012, c.viewAssignName);
  GridPixels::expectShownAsHeld(g, "a click on order 500012 just after a push", "board-click-after-push");
  // The expected row is looked up after the click, with the pushed order already in the grid, so
  // it is the row where order 500012 stands by then.
  EXPECT_EQ(GridPixels::selectedRows(g), std::to_string(rowOf(500012)));
  EXPECT_EQ(func_CurrentRowNo(&g, c.no), 500012);
}

// What is lit is what "배 차" acts on: after each move of the manager's on
// the board and on the docked rider list, each grid's one lit row, on screen
// and in its selection, is its current row, and the dispatch sends that
// order to that rider; with no order lit it sends nothing.
TEST_F(BoardPixelsTest, TheLitOrderGoesToTheLitRiderWhateverTheManagerDid) {
  DataSchemaService::proc_SetDbStaffList6010();
  exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no) "
                                   "values (300, '역삼지점', 'A', 'Y', 100)")));
  QStringList listed;
  // Six riders, 21 to 26, as the total in the answer below says; the two have to change together,
  // and so does the wait for rider 26.
  for (qint32 no = 21; no <= 26; ++no)
    listed << QStringLiteral(R"({"no":%1,"id":"r%1","name":"기사%1","roles":["D"],"statusCode":"Y","connectedYn":true,)"
                             R"("restYn":false,"company":{"no":300,"name":"역삼지점","kindCode":"A",)"
                             R"("quarter":{"no":100,"name":"본사"}}})")
                  .arg(no);
  server_.answerAlways("STAFF_SEARCH_REQUEST",
                       standin::Answer::ok(standin::Body::object(
                           QStringLiteral(R"({"total":6,"pages":1,"list":[%1]})").arg(listed.join(u',')).toStdString())));
  server_.answerAlways("ORDER_CHANGE_REQUEST", standin::Answer::ok());
  TOrderSummaries orders;
  for (qint32 no = 500001; no <= 500012; ++no) orders.append(order(no, 300, "SO", "2026-03-10 11:00:00"));
  save(orders);
  TMainOrderListF& b = shownBoardOn(0);
  // The two clicks below the last row need free view under the orders; below() fails the test when
  // there is none.
  b.resize(1100, 620);  // room below the orders
  ColumnGrid& g = *b.cg_orderList;
  const TOrderSummaryCols& c = b.orderCols();
  TMainStaffListF riderList;
  riderList.resize(700, 400);
  ColumnGrid& r = *riderList.cg_staffList;
  GridTest::showGrid(r);
  // The riders come with an answer from the server, so the moves wait until the last of them, 26,
  // has a row.
  ASSERT_TRUE(QTest::qWaitFor([&] { return r.findRow(riderList.staffCols().no, QStringLiteral("26")) > 0; }, 15000));

  auto cellOf = [](ColumnGrid& grid, int col, int row) {
    return grid.visualRect(grid.model()->index(row - grid.headerRows(), col)).center();
  };
  auto orderCell = [&](qint32 no) { return cellOf(g, c.viewAssignName, g.findRow(c.no, QString::number(no))); };
  auto riderCell = [&](qint32 no) {
    return cellOf(r, riderList.staffCols().name, r.findRow(riderList.staffCols().no, QString::number(no)));
  };
  // Needs a current row. The moves that use it stand after one that leaves a row lit in the same
  // grid, such as the click on order 500003 before the Ctrl click on the lit order.
  auto currentCell = [&](ColumnGrid& grid, int col) { return cellOf(grid, col, grid.currentRow()); };
  auto below = [](ColumnGrid& grid) {
    const auto room = roomBelowTheRows(grid);
    EXPECT_TRUE(room) << grid.objectName().toStdString() << " has no room below its rows";
    // The expectation reports the missing room but does not stop the lambda, so a y of 0 stands in
    // to keep `room` from being read while empty.
    return QPoint(grid.viewport()->width() / 2, room ? (room->first + room->second) / 2 : 0);
  };
  auto pushed = [&](qint32 no, const char* requestDt, const char* complete) {
    TOrderSummaryDto o = order(no, 300, "SO", requestDt);
    o.completeStatusCode = QString::fromLatin1(complete);
    push(b, o);
  };
  const int riderName = riderList.staffCols().name;

  // The moves build on each other: each starts from the selection, the order of rows and the
  // scroll the one before left, and the last one needs the lit order gone. Moving or dropping an
  // entry changes what the later ones test.
  const struct {
    const char* name;
    std::function<void()> run;
  } moves[] = {
      {"a click on order 500003", [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, orderCell(500003)); }},
      {"a click on rider 23", [&] { QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, riderCell(23)); }},
      {"a Ctrl click on the lit order",
       [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, currentCell(g, c.viewAssignName)); }},
      {"a Ctrl click on the lit rider",
       [&] { QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier, currentCell(r, riderName)); }},
      {"a Ctrl click on order 500006",
       [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, orderCell(500006)); }},
      {"a Shift click on order 500002",
       [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, orderCell(500002)); }},
      {"Ctrl+Space on the board", [&] { QTest::keyClick(&g, Qt::Key_Space, Qt::ControlModifier); }},
      {"Down on the board", [&] { QTest::keyClick(&g, Qt::Key_Down); }},
      {"Ctrl+Space on the rider list", [&] { QTest::keyClick(&r, Qt::Key_Space, Qt::ControlModifier); }},
      {"PageDown on the rider list", [&] { QTest::keyClick(&r, Qt::Key_PageDown); }},
      {"a drag from the lit order to order 500005, Ctrl held",
       [&] { dragRows(g, currentCell(g, c.viewAssignName), orderCell(500005), Qt::ControlModifier); }},
      {"a drag from order 500008 to order 500004", [&] { dragRows(g, orderCell(500008), orderCell(500004), {}); }},
      {"a drag from the lit rider to rider 22, Ctrl held",
       [&] { dragRows(r, currentCell(r, riderName), riderCell(22), Qt::ControlModifier); }},
      {"a click below the last order", [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, below(g)); }},
      {"a click below the last rider", [&] { QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, below(r)); }},
      {"Ctrl+End on the board", [&] { QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier); }},
      {"a new order pushed above the lit one", [&] { pushed(500013, "2026-03-10 10:00:00", "P"); }},
      {"an order above the lit one pushed done", [&] { pushed(500001, "2026-03-10 11:00:00", "C"); }},
      {"a header clicked on the board",
       [&] {
         QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(g.sectionViewportX(c.viewAssignName) + 4, g.headerHeight() / 2));
       }},
      {"the board refilled from the cache", [&] { b.proc_GetDbOrderSearch(0); }},
      {"the lit order pushed done", [&] { pushed(func_CurrentRowNo(&g, c.no), "2026-03-10 11:00:00", "C"); }},
      {"Ctrl+Space on the board without a lit order", [&] { QTest::keyClick(&g, Qt::Key_Space, Qt::ControlModifier); }},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    move.run();
    // The pushes among the moves wait for a frame; it is run here so that both grids are compared
    // with the pushed rows in them.
    DisplayFrame::proc_RunNow();
    GridPixels::expectShownAsHeld(g, std::string("the board after ") + move.name, "dispatch-board");
    GridPixels::expectShownAsHeld(r, std::string("the rider list after ") + move.name, "dispatch-riders");
    // The lit rows as the selections hold them.
    const std::string litOrder = GridPixels::selectedRows(g);
    // Read from the selections and not from currentRow(), so that what the dispatch sends is held
    // against what the user sees lit. "none" means that nothing is selected.
    const std::string litRider = GridPixels::selectedRows(r);
    // The count from before the click is also the index of the request the click sends: with 4
    // received so far, the body checked below is number 4 counted from 0.
    const size_t sent = server_.received("ORDER_CHANGE_REQUEST").size();
    QTest::mouseClick(b.btn_deliverAssign, Qt::LeftButton);
    // The order is asked for first: with neither an order nor a rider lit, the message about the
    // order is the one expected.
    if (litOrder == "none" || litRider == "none") {
      EXPECT_TRUE(last(b.errAlert).contains(QString::fromUtf8(litOrder == "none" ? "주문을 선택하세요." : "기사를 선택하세요.")))
          << "with no order or no rider lit (order rows " << litOrder << ", rider rows " << litRider
          << ") \"배 차\" did not refuse; the alert's last message: " << last(b.errAlert).toStdString();
      EXPECT_EQ(server_.received("ORDER_CHANGE_REQUEST").size(), sent) << "a dispatch with no lit order or rider";
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_.received("ORDER_CHANGE_REQUEST").size() > sent; }, 15000));
    // std::stoi stops at a comma, so of several selected rows it would read the first. The
    // comparison above has reported such a selection by then.
    const QString no = g.cells(c.no, std::stoi(litOrder));
    const QString rider = r.cells(riderList.staffCols().no, std::stoi(litRider));
    EXPECT_EQ(sentBody("ORDER_CHANGE_REQUEST", sent),
              QStringLiteral(R"({"no":%1,"processStatusCode":"CO","staffNo":%2})").arg(no, rider).toStdString());
  }
}

TEST_F(BoardPixelsTest, TheBoardOnScreenIsTheBoardItHoldsThroughADay) {
  // A generator of its own with a fixed seed, so the board starts from the same 60 orders each
  // time.
  Random seedOrders(7);
  TOrderSummaries orders;
  for (qint32 no = 500001; no <= 500060; ++no) orders.append(dayOrder(seedOrders, no));
  save(orders);
  TMainOrderListF& b = shownBoardOn(0);
  b.resize(1100, 620);
  ColumnGrid& g = *b.cg_orderList;
  // The first number after the saved orders. The steps share it by reference and it keeps counting
  // over the seeds, so a new order does not reuse the number of an earlier one.
  qint32 next = 500061;
  const TOrderSummaryCols& c = b.orderCols();
  // The pickup-time cell opens the pickup delay window.
  const QList<int> avoid{c.viewPickupTime};

  std::vector<TStep> day = viewSteps(g, avoid);
  add(day, {
               {"a new order pushed", [&](Random& r) { push(b, dayOrder(r, next++)); }},
               {"a listed order pushed changed",
                [&](Random& r) {
                  if (const qint32 no = listedOrder(b, r)) push(b, dayOrder(r, no));
                }},
               {"a listed order pushed done",
                [&](Random& r) {
                  if (const qint32 no = listedOrder(b, r)) {
                    TOrderSummaryDto o = dayOrder(r, no);
                    o.completeStatusCode = QStringLiteral("C");
                    push(b, o);
                  }
                }},
               {"a pushed order, and a click before the board was painted",
                [&](Random& r) {
                  // Half of the time a new order, else a listed one. On an empty board the listed
                  // one is 0: nothing is pushed, and the click finds no row either.
                  const qint32 no = pick(r, 0, 1) ? next++ : listedOrder(b, r);
                  if (no) push(b, dayOrder(r, no));
                  DisplayFrame::proc_RunNow();
                  clickRowInView(g, r, avoid);
                }},
               {"a view option ticked or unticked",
                [&](Random& r) {
                  QCheckBox* boxes[] = {b.cb_orderViewUnAssignYn, b.cb_orderViewAssignYn, b.cb_orderViewPickupYn,
                                        b.cb_orderAutoSortYn, b.cb_orderDescSortYn};
                  QCheckBox* box = boxes[pick(r, 0, 4)];
                  // The click goes near the left end, on the box itself: a Qt check box wider than
                  // its text does not react to a click on the bare space beside the text, where
                  // its middle may be.
                  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
                }},
               {"a keyword searched",
                [&](Random& r) {
                  // Two of the five words are empty, so a search often brings the whole list back
                  // and the board does not stay narrowed for the rest of the run.
                  static const char* words[] = {"", "", "기사2", "픽업1301", "기사"};
                  b.edt_keyword->clear();
                  typeText(b.edt_keyword, QString::fromUtf8(words[pick(r, 0, 4)]));
                  QTest::keyClick(b.edt_keyword, Qt::Key_Return);
                }},
               {"the board refilled from the cache", [&](Random&) { b.proc_GetDbOrderSearch(0); }},
               {"a header clicked", [&](Random& r) { clickHeader(g, r, avoid); }},
           });
  for (unsigned seed = 1; seed <= seeds && !HasFailure(); ++seed)
    GridPixels::runDay(g, "board", seed, stepsPerSeed, day);
}

// --- the rider list window -------------------------------------------------

class StaffListPixelsTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    // The tables have to exist before the companies are written into them, and the login below
    // names company 300, one of the two.
    DataSchemaService::proc_InitSetLocalDb();
    DataSchemaService::proc_SetDbStaffList6000();
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no) "
                                     "values (100, '본사', 'Q', 'Y', 0), (300, '역삼지점', 'A', 'Y', 100)")));
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = 300;
    staff.company.kindCode = QStringLiteral("A");
    staff.roles = {QStringLiteral("M"), QStringLiteral("MF"), QStringLiteral("MD")};
    loginStaff.replace(staff);
    // The server refuses the staff searches, so the list has to show what t_staff holds; the tests
    // write their riders there.
    server_.answerAlways("STAFF_SEARCH_REQUEST", standin::Answer::fail("0001", "거부"));
  }
  void TearDown() override {
    // The window goes first, while what the base fixture set up still stands for it to use on its
    // way out.
    list_.reset();
    StandInCacheFixture::TearDown();
  }
  static void rider(Random& random, qint32 no, const char* status = "Y") {
    static const char* roles[] = {"D", "D", "M", "D,M", "M,MC,MF,MFR,MS,MV,MD,MR"};
    // "insert or replace" makes one helper serve both for new riders and for changed ones: a
    // number already in the table gets a new row of values. The values are listed in the order of
    // the question marks, so a column added to the statement has to be added at the same place in
    // the list.
    exec(TDbStatement(
        QStringLiteral("insert or replace into t_staff (no, company_no, company_name, quarter_no, id, name, boss_name, "
                       "roles, status_code, rest_yn, connected_yn, cell_no, total_price, ready_manage_price) "
                       "values (?, 300, '역삼지점', 100, ?, ?, '', ?, ?, ?, ?, ?, ?, 100)"),
        {no, QStringLiteral("rider%1").arg(no), QStringLiteral("기사%1").arg(no), QString::fromLatin1(roles[pick(random, 0, 4)]),
         QString::fromLatin1(status), QString::fromLatin1(pick(random, 0, 3) ? "N" : "Y"),
         QString::fromLatin1(pick(random, 0, 1) ? "Y" : "N"), QStringLiteral("0101234%1").arg(no, 4, 10, QLatin1Char('0')),
         double(pick(random, 0, 40) * 1000)}));
  }
  std::unique_ptr<TStaffListF> list_;
};

TEST_F(StaffListPixelsTest, TheRidersARightOrAKeywordFoundAreTheRowsShown) {
  exec(TDbStatement(QStringLiteral(
      "insert into t_staff (no, company_no, quarter_no, id, name, roles, status_code, total_price) values "
      "(13, 300, 100, 'demo_a', '관리자', 'M,MC,MF,MFR,MS,MV,MD,MR', 'Y', 0), "
      "(14, 300, 100, 'demo_b', '부관리자', 'M', 'Y', 0), "
      "(21, 300, 100, 'rider21', '기사21', 'D', 'Y', 33000), (22, 300, 100, 'rider22', '기사22', 'D', 'Y', 33000), "
      "(26, 300, 100, 'rider26', '기사26', 'M', 'Y', 31000)")));
  list_ = std::make_unique<TStaffListF>();
  list_->show();
  ASSERT_TRUE(TestWait::func_Idle());
  list_->proc_GetDbStaffSearch(0);
  TStaffListF& w = *list_;
  ColumnGrid& g = *w.cg_staffList;
  GridPixels::expectShownAsHeld(g, "every rider", "rider-list-all");
  // A manager's many rights read as labels, none in quotes.
  EXPECT_EQ(g.cells(w.staffCols().viewRoles, g.findRow(w.staffCols().no, QStringLiteral("13"))),
            "관리자,업체관리,직원관리,슈퍼관리자,매장관리,VAN 관리,예치금관리,렌트관리");

  // The row of the right "D" is searched for rather than counted on, and -1 stops the test at the
  // ASSERT before a wrong box is ticked.
  int riders = -1;
  for (int row = 0; row < w.cg_searchRoles->rowCount(); ++row)
    if (w.cg_searchRoles->cells(1, row) == u"D") riders = row;
  ASSERT_GE(riders, 0);
  GridTest::tickBox(*w.cg_searchRoles, 0, riders, true);
  QTest::mouseClick(w.btn_search, Qt::LeftButton);
  GridPixels::expectShownAsHeld(g, "the riders with the right 배달원", "rider-list-right");
  // Riders 21 and 22 have the right "D" and 21 comes first; 13, 14 and 26 have other rights and
  // drop out.
  EXPECT_EQ(g.cells(w.staffCols().no, g.firstDataRow()), "21");

  // The right has to go before the keyword search: rider 26 has "M" and not "D", so with the box
  // still ticked the keyword would find nobody.
  GridTest::tickBox(*w.cg_searchRoles, 0, riders, false);
  typeText(w.edt_searchValue, QStringLiteral("rider26"));
  QTest::keyClick(w.edt_searchValue, Qt::Key_Return);
  GridPixels::expectShownAsHeld(g, "the keyword rider26", "rider-list-keyword");
  EXPECT_EQ(g.cells(w.staffCols().no, g.firstDataRow()), "26");
}

TEST_F(StaffListPixelsTest, TheRiderListOnScreenIsTheListItHoldsThroughADay) {
  // Sixty riders, 21 to 80, from a fixed seed; `next` goes on from 81 and is shared by the steps
  // below.
  Random seedRiders(11);
  for (qint32 no = 21; no <= 80; ++no) rider(seedRiders, no);
  list_ = std::make_unique<TStaffListF>();
  list_->show();
  ASSERT_TRUE(TestWait::func_Idle());
  list_->resize(1100, 620);
  list_->proc_GetDbStaffSearch(0);
  TStaffListF& w = *list_;
  ColumnGrid& g = *w.cg_staffList;
  qint32 next = 81;
  auto listedRider = [&](Random& r) {
    // 0 stands for an empty list, and the steps below leave it alone.
    if (g.dataRowCount() <= 0) return 0;
    return g.cells(w.staffCols().no, pick(r, g.firstDataRow(), g.footerStart() - 1)).toInt();
  };
  auto pushRider = [&](qint32 no) {
    w.proc_GetDbStaffSearch(no);
  };

  std::vector<TStep> day = viewSteps(g);
  add(day, {
               {"a new rider pushed",
                [&](Random& r) {
                  // The table is written before the list is told the number, as the call hands
                  // over the number alone and the values must already be in t_staff.
                  rider(r, next);
                  pushRider(next++);
                }},
               {"a listed rider pushed changed",
                [&](Random& r) {
                  if (const qint32 no = listedRider(r)) {
                    rider(r, no);
                    pushRider(no);
                  }
                }},
               {"a listed rider pushed stopped",
                [&](Random& r) {
                  if (const qint32 no = listedRider(r)) {
                    rider(r, no, "N");
                    pushRider(no);
                  }
                }},
               {"a pushed rider, and a click before the list was painted",
                [&](Random& r) {
                  const qint32 no = pick(r, 0, 1) ? next++ : listedRider(r);
                  if (no) {
                    // One push in four here carries the status "N", so the row to be clicked may
                    // just have left the list or never come into it.
                    rider(r, no, pick(r, 0, 3) ? "Y" : "N");
                    pushRider(no);
                  }
                  DisplayFrame::proc_RunNow();
                  clickRowInView(g, r);
                }},
               {"a right ticked or unticked, then 조회",
                [&](Random& r) {
                  const int row = pick(r, 0, w.cg_searchRoles->rowCount() - 1);
                  // The ticks stay from step to step, so several rights can be in force together,
                  // and a second click on the same row takes one back.
                  GridTest::clickBox(*w.cg_searchRoles, 0, row);
                  w.btn_search->click();
                }},
               {"a keyword searched",
                [&](Random& r) {
                  static const char* words[] = {"", "", "rider26", "기사3", "010"};
                  w.edt_searchValue->clear();
                  typeText(w.edt_searchValue, QString::fromUtf8(words[pick(r, 0, 4)]));
                  QTest::keyClick(w.edt_searchValue, Qt::Key_Return);
                }},
               {"조회 again", [&](Random&) { w.btn_search->click(); }},
               {"a header clicked", [&](Random& r) { clickHeader(g, r); }},
           });
  for (unsigned seed = 1; seed <= seeds && !HasFailure(); ++seed)
    GridPixels::runDay(g, "rider-list", seed, stepsPerSeed, day);
}

// --- the rider's orders panel and the docked rider list --------------------

class DeskPixelsTest : public BoardTest::OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    // The two schema calls come after the base fixture's SetUp and before a test builds its
    // window.
    DataSchemaService::proc_SetDbStaffList6010();
    DataSchemaService::proc_SetDbOrderList7011();
  }
};

TEST_F(DeskPixelsTest, TheRidersOrdersPanelOnScreenIsThePanelItHolds) {
  TMainStaffOrderListF panel;
  panel.resize(1000, 300);
  panel.show();
  // The rows are written through the grid kit, not read from orders: the test is about the columns
  // and look this panel gives its grid.
  runKitDay(*panel.cg_orderList, "orders-panel");
}

TEST_F(DeskPixelsTest, TheDockedRiderListOnScreenIsTheListItHolds) {
  TMainStaffListF list;
  list.show();
  runKitDay(*list.cg_staffList, "docked-rider-list");
}

// --- the shop list, the company tree, statistics ----------------------------

class ListPixelsTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    DataSchemaService::proc_InitSetLocalDb();
    exec(TDbStatement(QStringLiteral("insert into t_company (no, name, kind_code, status_code, quarter_no, branch_no) "
                                     "values (100, '본사', 'Q', 'Y', 0, 0), (300, '역삼지점', 'A', 'Y', 100, 0)")));
    ShopWindowTest::logIn("A", 300, {QStringLiteral("M"), QStringLiteral("MD")});
    server_.answerAlways("SHOP_SEARCH_REQUEST", standin::Answer::fail("0001", "거부"));
  }
};

TEST_F(ListPixelsTest, TheShopListWithItsFrozenColumnsOnScreenIsTheListItHolds) {
  TShopListF list;
  list.show();
  ASSERT_TRUE(TestWait::func_Idle());
  // Without frozen columns the run below would pass without testing them, so their number is
  // checked first.
  ASSERT_GT(list.cg_shopList->frozenCols(), 0);
  runKitDay(*list.cg_shopList, "shop-list");
}

TEST_F(ListPixelsTest, AStatisticsGridWithItsSumRowOnScreenIsTheGridItHolds) {
  // The six defaults are called through a list of function pointers, before TTotalF is built, so
  // that the window finds them when it starts.
  for (auto* defaults : {&DataSchemaService::proc_SetDbGridTotalCompany, &DataSchemaService::proc_SetDbGridTotalCompanyDays,
                         &DataSchemaService::proc_SetDbGridTotalStaff, &DataSchemaService::proc_SetDbGridTotalStaffDays,
                         &DataSchemaService::proc_SetDbGridTotalShop, &DataSchemaService::proc_SetDbGridTotalShopDays})
    (*defaults)();
  TTotalF total;
  total.show();
  ASSERT_TRUE(TestWait::func_Idle());
  ColumnGrid& g = *total.cg_totalCompany;
  // Makes sure there is a sum row: the step that rewrites the footer rows does nothing on a grid
  // without one.
  ASSERT_GT(g.fixedFooters(), 0);
  runKitDay(g, "statistics");
}

TEST_F(ListPixelsTest, TheCompanyTreeWithItsNodesOnScreenIsTheTreeItHolds) {
  DataSchemaService::proc_SetDbCompanyList();
  QWidget window;
  auto* grid = new ColumnGrid(&window);
  grid->setObjectName(QStringLiteral("cg_companyList"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(grid);
  TCompanySummaryCols cols;
  // The layout call also fills `cols`, which fill() needs to write the companies, so a failure
  // here ends the test.
  ASSERT_TRUE(CompanyTreeGrid::proc_SetCompanyTreeLayout(*grid, 8000, cols));
  // Quarter 100 with two branches, each with companies, one with a child.
  auto company = [](qint32 no, qint32 branch, qint32 child1) {
    TCompanySummaryDto c;
    c.no = no;
    c.name = QStringLiteral("업체%1").arg(no);
    c.kindCode = QString::fromLatin1(no == 100 ? "Q" : "A");
    c.statusCode = QStringLiteral("Y");
    // The commas put both assignments under the one condition, here and in the two lines that
    // follow. A 0 for the branch or the child leaves that link unset, which makes the company
    // stand directly under the quarter or the branch.
    if (no != 100) c.quarter.no = 100, c.quarter.name = QStringLiteral("본사");
    if (branch) c.branch.no = branch, c.branch.name = QStringLiteral("지사%1").arg(branch);
    if (child1) c.child1.no = child1, c.child1.name = QStringLiteral("업체%1").arg(child1);
    return c;
  };
  TCompanySummaries tree{company(100, 0, 0), company(200, 0, 0), company(400, 0, 0)};
  for (qint32 no = 201; no <= 215; ++no) tree << company(no, 200, 0);
  for (qint32 no = 401; no <= 420; ++no) tree << company(no, 400, 0);
  // The deepest level: 4011 to 4016 stand under 401, which stands under branch 400 of quarter 100.
  // The whole tree has 3 + 15 + 20 + 6 = 44 companies.
  for (qint32 no = 4011; no <= 4016; ++no) tree << company(no, 400, 401);
  auto fill = [&](Random& r) {
    TCompanySummaries some;
    // Company 100 is kept in each refill, the others five times in six. A parent can be missing
    // while its children are there, such as 401 without 4011 to 4016's link to it changing, so the
    // tree also has to cope with gaps.
    for (const auto& c : tree)
      if (c.no == 100 || pick(r, 0, 5) > 0) some << c;
    TCompanyTreeFill how;
    how.login = CompanyTreeGrid::func_CompanyTreeLogin(tree.first());
    how.nodes = true;
    CompanyTreeGrid::proc_SetUICompanies(*grid, cols, some, how);
  };
  window.show();
  window.resize(1000, 560);
  Random first(5);
  fill(first);
  ColumnGrid& g = *grid;
  std::vector<TStep> day = viewSteps(g);
  add(day, {
               {"the tree refilled", fill},
               {"a node button clicked",
                [&g](Random& r) {
                  const auto [top, bottom] = rowsInView(g);
                  QList<int> heads;
                  // With no row in view the pair is -1 and -1; the loop then starts at 0, above
                  // its end, and finds no node.
                  for (int row = std::max(top, 0); row <= bottom; ++row)
                    if (g.isNode(row)) heads << row;
                  if (heads.isEmpty()) return;
                  const int row = heads[pick(r, 0, int(heads.size()) - 1)];
                  const QRect cell = g.visualRect(g.model()->index(row - 1, g.nodeColumn()));
                  const QList<ColumnGrid::TNodeMark> marks = g.nodeMarks(row);
                  // The button's place in the cell depends on how deep the node lies, so the depth
                  // is taken from the mark that is this row's own head. The other marks of the row
                  // do not set it.
                  int depth = 0;
                  for (const auto& m : marks)
                    if (m.head) depth = m.depth;
                  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, ColumnGrid::nodeButtonRect(cell, depth).center());
                }},
               {"every node expanded or collapsed", [&g](Random& r) { g.setAllNodesExpanded(pick(r, 0, 1)); }},
               {"a header clicked", [&g](Random& r) { clickHeader(g, r); }},
           });
  for (unsigned seed = 1; seed <= seeds && !HasFailure(); ++seed)
    GridPixels::runDay(g, "company-tree", seed, stepsPerSeed, day);
}

// --- grids of the kit alone: footer rows, frozen columns --------------------

ColumnGrid& plainGrid(QWidget& window, int cols, int footers, int frozen) {
  // The window given as parent owns the grid and deletes it, so the reference returned is good as
  // long as the caller's window.
  auto* g = new ColumnGrid(&window);
  g->setObjectName(QStringLiteral("cg_list"));
  (new QVBoxLayout(&window))->addWidget(g);
  g->setColCount(cols);
  g->setFixedFooters(footers);
  for (int col = 0; col < cols; ++col) {
    // Column 0 is hidden by its width of 0; the others repeat 85, 110, 135 and 60. With 30 columns
    // they come to 2754 once the box column has its 24, far more than the window's 1000, so there
    // is something to scroll sideways.
    g->setColWidth(col, col == 0 ? 0 : 60 + (col % 4) * 25);
    g->setColumnHeader(col, QStringLiteral("열%1").arg(col));
    g->setColumnAlignment(col, col % 3 == 0 ? taRightJustify : taLeftJustify);
  }
  g->setColumnName(1, QLatin1String(ColumnGrid::boxColumnName));
  g->setColWidth(1, 24);
  g->setFrozenCols(frozen);
  g->setSortOnHeaderClick(true);
  // The comparison copies this handler into the new grid together with the captured pointer, so
  // there too the colour is decided by the cells of the original grid. That grid has to live until
  // the new one is gone, which expectShownAsHeld sees to.
  g->setCellColorHandler([g](int col, int row, TCellColor& color) {
    if (g->isDataRow(row) && g->cells(2, row) == u"Y") color.background = col == 2 ? Qt::yellow : QColor(0xDD, 0xEE, 0xFF);
  });
  window.show();
  return *g;
}

class KitPixelsTest : public ::testing::Test {};

TEST_F(KitPixelsTest, AGridWithFooterRowsOnScreenIsTheGridItHolds) {
  QWidget window;
  runKitDay(plainGrid(window, 12, 2, 0), "footer-rows");
}

TEST_F(KitPixelsTest, AGridWithFrozenColumnsOnScreenIsTheGridItHolds) {
  QWidget window;
  runKitDay(plainGrid(window, 30, 0, 4), "frozen-columns");
}

// A click on a cell cut by the right edge brings the cell into view a while
// later (once no double click can follow): the grid on screen is the grid
// it holds just after the click, and again once it has scrolled, frozen
// columns and footer rows with it.
TEST_F(KitPixelsTest, ACellClickedAtTheEdgeIsShownAsHeldBeforeAndAfterItsScroll) {
  QWidget window;
  ColumnGrid& g = plainGrid(window, 30, 1, 3);
  GridTest::showGrid(g);
  Random random(3);
  g.beginUpdate();
  g.setRowCount(g.fixedRows() + 40 + g.fixedFooters());
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row) writeRow(g, row, random);
  g.endUpdate();
  g.horizontalScrollBar()->setValue(150);  // sideways, the frozen columns drawn over the others
  // A window width at which a column is cut by the edge with room to click it.
  int cut = -1;
  // Tries 700, 707 and so on up to 798 and stops at the first width that cuts a column. The
  // viewport gets its new width when the resize has run, hence the settle() before measuring.
  for (int width = 700; width < 800 && cut < 0; width += 7) {
    window.resize(width, 400);
    settle();
    const int edge = g.viewport()->width();
    for (int col = 2; col < g.colCount() && cut < 0; ++col) {
      const int x = g.sectionViewportX(col);
      // At least 10 pixels must show and 10 must be cut off. With the edge at 690, a column at 650
      // that is 110 wide qualifies: 660 is before the edge and 760 is beyond 700. The click then
      // goes to 670, halfway between the column's start and the edge.
      if (x + 10 < edge && x + g.colWidth(col) > edge + 10) cut = col;
    }
  }
  ASSERT_GE(cut, 0);
  const int edge = g.viewport()->width();
  const int x = (g.sectionViewportX(cut) + edge) / 2;
  const int row = g.firstDataRow() + 2;
  const QRect cell = g.visualRect(g.model()->index(row - g.headerRows(), cut));
  // Read before the click, as the scroll that follows it is recognised by the bar leaving this
  // value.
  const int before = g.horizontalScrollBar()->value();
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
  // Comes before the wait for the scroll, so it looks at the grid with the row lit and, as a rule,
  // the column still cut. The comparison reads the scroll together with the pixels, so it holds
  // even if the scroll has come by then.
  expectShownAsHeld(g, "just after the click", "edge-click-before");
  ASSERT_TRUE(TestWait::func_Until([&] { return g.horizontalScrollBar()->value() != before; }));
  expectShownAsHeld(g, "once the clicked cell has scrolled into view", "edge-click-after");
  EXPECT_EQ(g.currentRow(), row);
  EXPECT_EQ(g.currentCol(), cut);
  // The scroll has to bring in the whole cell: its right edge may touch the viewport's edge but
  // not pass it.
  EXPECT_LE(g.sectionViewportX(cut) + g.colWidth(cut), g.viewport()->width());
}

}  // namespace
