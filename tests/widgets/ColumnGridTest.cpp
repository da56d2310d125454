/*
 * Exercises ColumnGrid through its public calls, its Qt models, and simulated clicks, keys and
 * tooltip events, then reads the result back from cells, signals or grabbed images. Grid rows
 * count the header, then the data rows, then the footer rows, while the body's model numbers data
 * rows from 0 and the footer view has a model of its own, so with one header row, grid row 5 is
 * model row 4. Signal spies separate what a user does from what code sets, and are created after
 * the setup so that only later actions count. Tests that click or look at pixels show the grid
 * first, because positions and painting depend on a laid-out widget. The last tests collect paint
 * events through event filters and wait for the posted layout before they judge what was drawn.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "tests/support/EventWait.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridPaint.h"

namespace {

// A grid of header, `data` data rows and `footers` footer rows; column c of
// data row r holds "r.c".
void fill(ColumnGrid& g, int cols, int data, int footers = 0) {
  // Column 0 gets texts but no width, name or header, so it keeps the hidden zero width of a new
  // grid. Tests therefore work with columns from 1 on.
  g.setColCount(cols);
  for (int c = 1; c < cols; ++c) {
    g.setColWidth(c, 80);
    g.setColumnName(c, QStringLiteral("c%1").arg(c));
    g.setColumnHeader(c, QStringLiteral("열%1").arg(c));
  }
  // The row count covers header, data and footers together: fill(g, 3, 2, 1) gives 1 + 2 + 1 = 4
  // rows, with data in rows 1 and 2 and the footer in row 3. The footer's cells stay empty until a
  // test sets them.
  g.setFixedFooters(footers);
  g.setRowCount(1 + data + footers);
  for (int r = 1; r <= data; ++r)
    for (int c = 0; c < cols; ++c) g.setCells(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
}

// Reads the column from the header down to the last footer row, so expected lists start with the
// header text. Tests that care only about data in a grid without footers cut it off with mid(1).
QStringList column(const ColumnGrid& g, int col) {
  QStringList out;
  for (int r = 0; r < g.rowCount(); ++r) out << g.cells(col, r);
  return out;
}

// Turns a grid row into the body model's row by taking off the header rows, and answers in
// viewport coordinates, as the simulated mouse events need them. It suits data rows only, as
// footer rows are not in that model.
QPoint cellCentre(ColumnGrid& g, int col, int row) {
  return g.visualRect(g.model()->index(row - g.headerRows(), col)).center();
}

}  // namespace

TEST(ColumnGrid, NewGridHasHiddenFixedColumnZeroAndOneEmptyDataRow) {
  ColumnGrid g;
  EXPECT_EQ(g.colCount(), 1);
  EXPECT_EQ(g.rowCount(), 2);
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.colWidth(0), 0);
  EXPECT_TRUE(g.columnFixed(0));
  EXPECT_TRUE(g.columnReadOnly(0));
  EXPECT_TRUE(g.isColumnHidden(0));
}

// The filled grid has 3 columns and 3 rows (header and two data rows), so valid indices run from 0
// to 2 both ways. Index 3 is the first one past the end and -1 the last one before the start;
// reading and writing both throw there.
TEST(ColumnGrid, CellsOutsideTheGridRefuseAccess) {
  ColumnGrid g;
  fill(g, 3, 2);
  EXPECT_THROW(g.cells(-1, 1), std::out_of_range);
  EXPECT_THROW(g.cells(3, 1), std::out_of_range);
  EXPECT_THROW(g.setCells(1, 3, QStringLiteral("x")), std::out_of_range);
  EXPECT_THROW(g.setCells(1, -1, QStringLiteral("x")), std::out_of_range);
  EXPECT_EQ(g.cells(2, 2), QStringLiteral("2.2"));
}

// The header text has one value behind three ways to reach it: cells(c, 0), columnHeader(c) and
// the model's headerData. A write through setCells must show up in the other two.
TEST(ColumnGrid, RowZeroOfTheHeaderIsTheColumnHeader) {
  ColumnGrid g;
  fill(g, 3, 1);
  EXPECT_EQ(g.cells(1, 0), QStringLiteral("열1"));
  g.setCells(2, 0, QStringLiteral("상태"));
  EXPECT_EQ(g.columnHeader(2), QStringLiteral("상태"));
  EXPECT_EQ(g.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("상태"));
}

// The footer starts at row 3. addRow puts an empty row in there and moves the footer to 4;
// setRowCount(3) then drops data rows from the end, leaving row 1 as data and the footer at 2.
// Inserting two rows at 99 lands above the footer and makes 5 rows, and removing the last row
// changes nothing, which leaves 3 data rows in the body and 1 in the footer's model.
TEST(ColumnGrid, FooterRowKeepsItsCellsAndStaysLastWhenRowsChange) {
  ColumnGrid g;
  fill(g, 3, 2, 1);
  g.setCells(1, 3, QStringLiteral("합 계"));
  g.addRow();
  EXPECT_EQ(g.rowCount(), 5);
  EXPECT_EQ(g.cells(1, 4), QStringLiteral("합 계"));
  EXPECT_EQ(g.cells(1, 3), QString());
  g.setRowCount(3);
  EXPECT_EQ(g.cells(1, 2), QStringLiteral("합 계"));
  EXPECT_EQ(g.cells(1, 1), QStringLiteral("1.1"));
  g.insertRows(99, 2);  // never below the footer
  EXPECT_EQ(g.cells(1, g.rowCount() - 1), QStringLiteral("합 계"));
  g.removeRows(g.rowCount() - 1, 1);  // a footer row is not removed
  EXPECT_EQ(g.rowCount(), 5);
  EXPECT_EQ(g.footerView()->model()->rowCount(), 1);
  EXPECT_EQ(g.model()->rowCount(), 3);
}

// One header row and one footer row are the floor: a request for 0 rows leaves 2, with no data row
// between them.
TEST(ColumnGrid, RowCountNeverDropsBelowFixedAndFooterRows) {
  ColumnGrid g;
  fill(g, 2, 3, 1);
  g.setRowCount(0);
  EXPECT_EQ(g.rowCount(), 2);
  EXPECT_EQ(g.dataRowCount(), 0);
}

// The third argument is the row at which the search starts. Starting at 4 misses the match in row
// 3, since the search does not wrap round, and the header text is not found at all.
TEST(ColumnGrid, FindRowLooksAtDataAndFooterRows) {
  ColumnGrid g;
  fill(g, 3, 4, 1);
  EXPECT_EQ(g.findRow(1, QStringLiteral("3.1")), 3);
  EXPECT_EQ(g.findRow(1, QStringLiteral("3.1"), 4), -1);
  EXPECT_EQ(g.findRow(1, QStringLiteral("열1")), -1);
}

TEST(ColumnGrid, ColumnByNameGivesMinusOneForAMissingName) {
  ColumnGrid g;
  fill(g, 4, 1);
  EXPECT_EQ(g.columnByName(QStringLiteral("c3")), 3);
  EXPECT_EQ(g.columnByName(QStringLiteral("nope")), -1);
}

// Hidden state and width are tied together, and the footer is a separate table view, so each
// change has to reach both views or the sum row would no longer line up with its columns.
TEST(ColumnGrid, WidthZeroHidesAndAWidthShowsAgain) {
  ColumnGrid g;
  fill(g, 3, 1, 1);
  g.setColWidth(2, 0);
  EXPECT_TRUE(g.isColumnHidden(2));
  EXPECT_TRUE(g.footerView()->isColumnHidden(2));
  g.setColWidth(2, 55);
  EXPECT_FALSE(g.isColumnHidden(2));
  EXPECT_EQ(g.columnWidth(2), 55);
  EXPECT_EQ(g.footerView()->columnWidth(2), 55);
}

TEST(ColumnGrid, HideCommandMakesTheColumnFixedWithWidthZeroAndTellsTheWindow) {
  ColumnGrid g;
  fill(g, 3, 1);
  QSignalSpy hidden(&g, &ColumnGrid::columnHidden);
  g.hideGridColumn(2);
  EXPECT_EQ(g.colWidth(2), 0);
  EXPECT_TRUE(g.columnFixed(2));
  ASSERT_EQ(hidden.count(), 1);
  EXPECT_EQ(hidden[0][0].toInt(), 2);
}

TEST(ColumnGrid, SortByTwoKeysIsStableAndKeepsFixedAndFooterRows) {
  ColumnGrid g;
  fill(g, 4, 6, 1);
  // key 1 (column 1): shop number, numbers by value; key 2 (column 2): time, descending.
  const QStringList shops{"10", "9", "10", "9", "", "10"};
  const QStringList times{"12:00", "11:00", "12:00", "13:00", "10:00", "11:30"};
  // Column 3 holds the row's number before sorting. It shows that whole rows move together, and it
  // is the only way to tell apart rows 1 and 3, which are equal in both key columns.
  for (int i = 0; i < 6; ++i) {
    g.setCells(1, i + 1, shops[i]);
    g.setCells(2, i + 1, times[i]);
    g.setCells(3, i + 1, QString::number(i + 1));  // original order
  }
  g.setCells(1, 7, QStringLiteral("합 계"));
  // The second member of a key is true for ascending. By value 9 comes before 10, where a
  // comparison by characters would put "10" first. Within shop 9 the later time 13:00 leads, and
  // the two 12:00 rows of shop 10 keep their order 1, 3 before 11:30.
  g.sortByKeys({{1, true}, {2, false}});
  EXPECT_EQ(column(g, 1), (QStringList{"열1", "", "9", "9", "10", "10", "10", "합 계"}));
  EXPECT_EQ(column(g, 2), (QStringList{"열2", "10:00", "13:00", "11:00", "12:00", "12:00", "11:30", ""}));
  // Rows 1 and 3 tie on both keys and keep their order.
  EXPECT_EQ(column(g, 3), (QStringList{"열3", "5", "4", "2", "1", "3", "6", ""}));
}

TEST(ColumnGrid, AutomaticSortPutsEmptyTextsFirstThenNumbersThenTexts) {
  ColumnGrid g;
  fill(g, 2, 6);
  const QStringList values{"b", "1,200", "", "a", "-3", "30"};
  for (int i = 0; i < 6; ++i) g.setCells(1, i + 1, values[i]);
  g.sortByKeys({{1, true}});
  EXPECT_EQ(column(g, 1).mid(1), (QStringList{"", "-3", "30", "1,200", "a", "b"}));
  // Sorting by characters compares "1,200" and "30" at their first digit, so "1,200" comes first.
  // The automatic style reads it as 1200 and puts it after 30.
  g.sortByKeys({{1, true, TSortStyle::ssAlphabetic}});
  EXPECT_EQ(column(g, 1).mid(1), (QStringList{"", "-3", "1,200", "30", "a", "b"}));
}

TEST(ColumnGrid, HeaderClickSortsWhenAskedAndFlipsOnTheSecondClick) {
  ColumnGrid g;
  fill(g, 2, 3);
  g.setCells(1, 1, QStringLiteral("b"));
  g.setCells(1, 2, QStringLiteral("c"));
  g.setCells(1, 3, QStringLiteral("a"));
  g.setSortOnHeaderClick(true);
  QSignalSpy clicks(&g, &ColumnGrid::clickCell);
  // Emitting the header's signal stands in for a click, so the grid need not be shown. Each click
  // both sorts and reports clickCell with row 0, the row coming before the column in its
  // arguments.
  emit g.horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(column(g, 1).mid(1), (QStringList{"a", "b", "c"}));
  emit g.horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(column(g, 1).mid(1), (QStringList{"c", "b", "a"}));
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks[0][0].toInt(), 0);
  EXPECT_EQ(clicks[0][1].toInt(), 1);
}

// Windows react to these signals as user input, so a setter that emitted one would set off their
// handlers while they fill the grid. The closing checks also show that setCurrentRow(1) keeps the
// current column, 2, from the call before it.
TEST(ColumnGrid, SettingFromCodeEmitsNoUserSignal) {
  ColumnGrid g;
  fill(g, 3, 3);
  g.resize(400, 300);
  g.show();
  QSignalSpy click(&g, &ColumnGrid::clickCell);
  QSignalSpy box(&g, &ColumnGrid::checkBoxClick);
  QSignalSpy select(&g, &ColumnGrid::selectCell);
  QSignalSpy edited(&g, &ColumnGrid::cellEdited);
  g.setCells(1, 1, QStringLiteral("x"));
  g.addCheckBox(1, 2, false);
  g.setCheckBoxState(1, 2, true);
  g.setCurrentCell(2, 3);
  g.setCurrentRow(1);
  EXPECT_EQ(click.count() + box.count() + select.count() + edited.count(), 0);
  EXPECT_EQ(g.currentRow(), 1);
  EXPECT_EQ(g.currentCol(), 2);
}

// Qt's selection model picks another current index by itself when the current row or column is
// removed, and that change must not pass for a user's selection. The steps remove the current row,
// shrink the grid below it, remove the current column, and insert rows at the current one; after
// all of them the current row is still a data row.
TEST(ColumnGrid, RowsRemovedFromCodeUnderTheCurrentCellEmitNoUserSignal) {
  ColumnGrid g;
  fill(g, 3, 6, 1);
  g.resize(400, 300);
  g.show();
  g.setCurrentCell(1, 5);
  QSignalSpy select(&g, &ColumnGrid::selectCell);
  g.removeRows(5, 1);  // the current row goes
  g.setCurrentCell(1, 4);
  g.setRowCount(3);    // a refill shrinks the grid below the current row
  g.setCurrentCell(2, 1);
  g.setColCount(2);    // the current column goes
  g.setFixedFooters(0);
  g.setCurrentCell(1, 1);
  g.insertRows(1, 2);
  EXPECT_EQ(select.count(), 0);
  EXPECT_GE(g.currentRow(), 1);
}

TEST(ColumnGrid, UserClickOnACheckBoxCellTogglesItUnlessTheColumnIsReadOnly) {
  ColumnGrid g;
  fill(g, 3, 2);
  g.resize(400, 300);
  g.show();
  // Columns are read-only by default, so column 1 has to be opened for its box to react, while
  // column 2 keeps the default as the contrasting case.
  g.setColumnReadOnly(1, false);
  g.addCheckBox(1, 1, false);
  g.addCheckBox(2, 1, false);  // column 2 stays read-only
  QSignalSpy box(&g, &ColumnGrid::checkBoxClick);
  QSignalSpy click(&g, &ColumnGrid::clickCell);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 1));
  EXPECT_TRUE(g.checkBoxState(1, 1));
  ASSERT_EQ(box.count(), 1);
  EXPECT_EQ(box[0][0].toInt(), 1);
  EXPECT_EQ(box[0][1].toInt(), 1);
  EXPECT_TRUE(box[0][2].toBool());
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 2, 1));
  EXPECT_FALSE(g.checkBoxState(2, 1));
  EXPECT_EQ(box.count(), 1);
  // Both clicks arrive as clickCell, the one that toggled the box and the one on the read-only
  // box: a check box neither swallows the cell click nor needs to change for it.
  ASSERT_EQ(click.count(), 2);
  EXPECT_EQ(click[1][0].toInt(), 1);  // row
  EXPECT_EQ(click[1][1].toInt(), 2);  // column
}

// The select or remove box of a list: a column named "checkbox" takes the
// user's click and Space though no text may be typed into it.
TEST(ColumnGrid, TheCheckboxColumnTakesClickAndSpaceButNoTyping) {
  ColumnGrid g;
  fill(g, 3, 2);
  // Editing is switched on for the whole grid, so that the missing ItemIsEditable flag at the end
  // comes from the column still being read-only and not from editing being off.
  g.setEditing(true);
  g.setColumnName(1, QStringLiteral("checkbox"));
  g.resize(400, 300);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  g.addCheckBox(1, 1, false);
  g.addCheckBox(1, 2, false);
  QSignalSpy box(&g, &ColumnGrid::checkBoxClick);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 1));
  EXPECT_TRUE(g.checkBoxState(1, 1));
  g.setCurrentCell(1, 2);
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_TRUE(g.checkBoxState(1, 2));
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_FALSE(g.checkBoxState(1, 2));
  // One mouse click and two presses of Space make three reports. Space acts on the current cell,
  // which is why the current cell is first moved to row 2.
  EXPECT_EQ(box.count(), 3);
  EXPECT_TRUE(g.columnReadOnly(1));
  EXPECT_FALSE(g.model()->flags(g.model()->index(0, 1)) & Qt::ItemIsEditable);
}

// Having no box and having an unchecked box are different states, though checkBoxState gives false
// for both. Setting a state, for one cell or for the whole column, changes existing boxes and
// creates none, so row 2 stays without one.
TEST(ColumnGrid, CheckBoxPresenceAndStatePerCell) {
  ColumnGrid g;
  fill(g, 3, 3);
  EXPECT_FALSE(g.hasCheckBox(1, 1));
  g.setCheckBoxState(1, 1, true);  // no box: nothing happens
  EXPECT_FALSE(g.hasCheckBox(1, 1));
  g.addCheckBox(1, 1, true);
  g.addCheckBox(1, 3, false);
  EXPECT_TRUE(g.checkBoxState(1, 1));
  EXPECT_FALSE(g.checkBoxState(1, 3));
  g.setAllCheckBoxes(1, true);
  EXPECT_TRUE(g.checkBoxState(1, 3));
  EXPECT_FALSE(g.hasCheckBox(1, 2));
  g.removeCheckBox(1, 1);
  EXPECT_FALSE(g.hasCheckBox(1, 1));
  EXPECT_FALSE(g.checkBoxState(1, 1));
  g.setColCount(5);  // boxes survive a wider grid
  EXPECT_TRUE(g.checkBoxState(1, 3));
  EXPECT_FALSE(g.hasCheckBox(4, 3));
}

TEST(ColumnGrid, HeaderCheckBoxSelectsEveryDataRowBox) {
  ColumnGrid g;
  fill(g, 3, 3, 1);
  g.resize(400, 300);
  g.show();
  g.addCheckBox(1, 0, false);
  for (int r = 1; r <= 3; ++r) g.addCheckBox(1, r, false);
  g.addCheckBox(1, 4, false);  // footer box is not a data row
  QSignalSpy header(&g, &ColumnGrid::headerCheckBoxClick);
  QHeaderView* h = g.horizontalHeader();
  // The click point comes from the same rectangle function the delegate offers for boxes, applied
  // to the section's area in header viewport coordinates, so the test need not know the box's size
  // or margin.
  const QRect section(h->sectionViewportPosition(1), 0, h->sectionSize(1), h->height());
  const QRect box = ColumnGridDelegate::checkBoxRect(section, taLeftJustify, h);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, box.center());
  ASSERT_EQ(header.count(), 1);
  EXPECT_TRUE(header[0][1].toBool());
  EXPECT_TRUE(g.checkBoxState(1, 0));
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(g.checkBoxState(1, r)) << r;
  EXPECT_FALSE(g.checkBoxState(1, 4));
}

// Brackets nest, and only the outermost endUpdate reports. Rows 5, 40 and 7 are touched in the
// body and row 101 in the footer. The single body range begins at the lowest touched row, model
// row 4, and reaches the last data row, model row 99, though row 40 was the last data row touched;
// the footer's model sends its own signal.
TEST(ColumnGrid, UpdateBracketTellsTheViewOnceAtTheEnd) {
  ColumnGrid g;
  fill(g, 4, 100, 1);
  QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
  QSignalSpy footerChanged(g.footerView()->model(), &QAbstractItemModel::dataChanged);
  g.beginUpdate();
  g.beginUpdate();
  g.setCells(1, 5, QStringLiteral("a"));
  g.setCells(2, 40, QStringLiteral("b"));
  g.addCheckBox(3, 7, true);
  g.endUpdate();
  EXPECT_EQ(changed.count(), 0);
  g.setCells(1, 101, QStringLiteral("합계"));
  g.endUpdate();
  ASSERT_EQ(changed.count(), 1);
  const auto topLeft = changed[0][0].value<QModelIndex>();
  const auto bottomRight = changed[0][1].value<QModelIndex>();
  EXPECT_EQ(topLeft.row(), 4);  // grid row 5
  EXPECT_EQ(bottomRight.row(), 99);
  EXPECT_EQ(footerChanged.count(), 1);
  g.setCells(1, 6, QStringLiteral("c"));  // outside a bracket: at once
  EXPECT_EQ(changed.count(), 2);
}

// moveSection takes visual positions, while cells and signals use logical column numbers. Moving
// position 3 to 1 gives the order 0, 3, 1, 2, yet cells(3, 1) still reads "1.3". The footer's
// header must follow the same order, and a move that puts another column before column 0 is undone
// at that end.
TEST(ColumnGrid, UserColumnMoveKeepsCellIndicesAndColumnZeroFirst) {
  ColumnGrid g;
  fill(g, 4, 2, 1);
  QSignalSpy moved(&g, &ColumnGrid::columnMoved);
  g.horizontalHeader()->moveSection(3, 1);  // as a drag does
  EXPECT_EQ(g.visualColumnOrder(), (QList<int>{0, 3, 1, 2}));
  EXPECT_EQ(g.footerView()->horizontalHeader()->visualIndex(3), 1);
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(g.cells(3, 1), QStringLiteral("1.3"));
  g.horizontalHeader()->moveSection(1, 0);  // column 3 dragged before column 0
  EXPECT_EQ(g.visualColumnOrder().first(), 0);
  g.resetColumnOrder();
  EXPECT_EQ(g.visualColumnOrder(), (QList<int>{0, 1, 2, 3}));
}

TEST(ColumnGrid, UserResizeIsRememberedAsTheColumnWidth) {
  ColumnGrid g;
  fill(g, 3, 1);
  // Resizing the header section directly takes the path of a user's drag and must emit
  // columnSized. setColWidth resizes the section too, but the count stays at 1 because that change
  // comes from code.
  QSignalSpy sized(&g, &ColumnGrid::columnSized);
  g.horizontalHeader()->resizeSection(2, 133);  // as a drag does
  EXPECT_EQ(g.colWidth(2), 133);
  EXPECT_EQ(sized.count(), 1);
  g.setColWidth(2, 90);
  EXPECT_EQ(sized.count(), 1);
}

TEST(ColumnGrid, CellColourHandlerAndHighlightArePainted) {
  ColumnGrid g;
  fill(g, 3, 3);
  g.setDefaultRowHeight(28);
  g.resize(400, 300);
  g.show();
  g.setCellColorHandler([](int col, int row, TCellColor& c) {
    // func_BgrColor takes blue in the high byte and red in the low one: 0xF0CAA6 is red A6, green
    // CA, blue F0, and 0x00FFFF is full red and green without blue, hence yellow.
    if (row == 2 && col == 1) c.background = func_BgrColor(0xF0CAA6);  // sky blue
  });
  g.setColorsTo(2, 3, func_BgrColor(0x00FFFF));  // yellow highlight
  const QImage img = g.viewport()->grab().toImage();
  const QRect sky = g.visualRect(g.model()->index(1, 1));
  EXPECT_EQ(img.pixelColor(sky.left() + 2, sky.top() + 2), QColor(0xA6, 0xCA, 0xF0));
  const QRect hl = g.visualRect(g.model()->index(2, 2));
  // The highlight is checked by thresholds rather than by an exact colour, near the cell's lower
  // left corner where the text is not in the way. Setting an invalid QColor afterwards takes the
  // highlight off.
  const QColor bottom = img.pixelColor(hl.left() + 2, hl.bottom() - 2);
  EXPECT_GT(bottom.red(), 230);
  EXPECT_GT(bottom.green(), 230);
  EXPECT_LT(bottom.blue(), 60);
  g.setColorsTo(2, 3, QColor());
  EXPECT_FALSE(g.colorsTo(2, 3).isValid());
}

TEST(ColumnGrid, FooterIsShownAtTheBottomOverAFullGrid) {
  ColumnGrid g;
  fill(g, 3, 200, 1);
  g.setDefaultRowHeight(28);
  g.setCells(1, 201, QStringLiteral("합 계"));
  g.resize(400, 300);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  QCoreApplication::processEvents();  // the footer's layout, posted at show
  QTableView* footer = g.footerView();
  ASSERT_TRUE(footer->isVisible());
  EXPECT_EQ(footer->geometry().bottom(), g.viewport()->geometry().bottom());
  EXPECT_EQ(footer->model()->index(0, 1).data().toString(), QStringLiteral("합 계"));
  // The last data row can be scrolled above the footer.
  g.setCurrentCell(1, 200);
  // The footer lies over the bottom of the viewport, so being inside the viewport is not enough
  // for the last data row. Its bottom must also stay above the footer's height, or the sum row
  // would cover it.
  const QRect last = g.visualRect(g.model()->index(199, 1));
  EXPECT_LE(last.bottom(), g.viewport()->height() - footer->height());
}

TEST(ColumnGrid, HintComesFromTheWindowsHandler) {
  ColumnGrid g;
  fill(g, 3, 2);
  g.resize(400, 300);
  g.show();
  g.setHintHandler([&g](int col, int row) { return col == 2 ? g.cells(col, row) : QString(); });
  const QPoint p = cellCentre(g, 2, 1);
  // The tooltip event is sent directly, which spares the wait for the hover delay. The hint is a
  // separate top-level window, so it is looked up among the application's top-level widgets. An
  // empty text from the handler, as for column 1, must hide a hint that is already showing.
  QHelpEvent help(QEvent::ToolTip, p, g.viewport()->mapToGlobal(p));
  QCoreApplication::sendEvent(g.viewport(), &help);
  QLabel* hint = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<ColumnGridHint*>(w)) hint = l;
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->text(), QStringLiteral("1.2"));
  const QPoint q = cellCentre(g, 1, 1);
  QHelpEvent none(QEvent::ToolTip, q, g.viewport()->mapToGlobal(q));
  QCoreApplication::sendEvent(g.viewport(), &none);
  EXPECT_FALSE(hint->isVisible());
}

TEST(ColumnGrid, ACellCutShortStartsAtItsLeftAndHintsItsWholeText) {
  ColumnGrid g;
  fill(g, 3, 2);
  g.setColWidth(2, 60);
  // Centring a text wider than its 60-pixel cell would cut off both ends. The column is centred on
  // purpose, to show that an overlong text starts at the left instead.
  g.setColumnAlignment(2, taCenter);
  const QString rights = QStringLiteral("관리자, 업체관리, 직원관리, 슈퍼관리자, VAN 관리");
  g.setCells(2, 1, rights);
  g.setCells(2, 2, QStringLiteral("짧음"));
  g.resize(400, 300);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  // Its first characters stand where a left-aligned text starts: the cell's
  // left edge carries ink within a few pixels.
  const QImage shot = g.viewport()->grab().toImage();
  const QRect cell = g.visualRect(g.model()->index(0, 2));
  // One pixel close to the corner serves as the background colour. A pixel that differs from it in
  // the band from 2 to 9 pixels right of the cell's left edge counts as ink, and the 4 pixels left
  // out above and below keep cell borders from counting.
  const QColor paper = shot.pixelColor(cell.left() + 1, cell.top() + 2);
  bool inkNearLeft = false;
  for (int x = cell.left() + 2; x < cell.left() + 10; ++x)
    for (int y = cell.top() + 4; y < cell.bottom() - 4; ++y)
      if (shot.pixelColor(x, y) != paper) inkNearLeft = true;
  EXPECT_TRUE(inkNearLeft);

  // Returns the hint's text for a cell of column 2, or an empty string when the hint is hidden or
  // does not exist, so "no hint" looks the same in both cases.
  auto hintAt = [&](int row) {
    const QPoint p = cellCentre(g, 2, row);
    QHelpEvent help(QEvent::ToolTip, p, g.viewport()->mapToGlobal(p));
    QCoreApplication::sendEvent(g.viewport(), &help);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<ColumnGridHint*>(w)) return l->isVisible() ? l->text() : QString();
    return QString();
  };
  EXPECT_EQ(hintAt(1), rights);
  EXPECT_EQ(hintAt(2), QString());  // one that fits has no hint
}

// A cell can be edited only when editing is on for the grid and its column is neither fixed nor
// read-only. Column 1 meets all of this, column 2 fails by being fixed, and column 3 by the
// read-only default. setData is the way an editor hands back its text, so the accepted write emits
// cellEdited and the refused one does not.
TEST(ColumnGrid, EditingOnlyInColumnsNeitherFixedNorReadOnly) {
  ColumnGrid g;
  fill(g, 4, 2);
  g.setColumnReadOnly(1, false);
  g.setColumnReadOnly(2, false);
  g.setColumnFixed(2, true);
  QSignalSpy edited(&g, &ColumnGrid::cellEdited);
  auto* m = g.model();
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);  // editing off
  g.setEditing(true);
  EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
  EXPECT_TRUE(m->setData(m->index(0, 1), QStringLiteral("입력")));
  EXPECT_FALSE(m->setData(m->index(0, 3), QStringLiteral("x")));
  EXPECT_EQ(g.cells(1, 1), QStringLiteral("입력"));
  ASSERT_EQ(edited.count(), 1);
}

TEST(ColumnGrid, GridWithoutFixedRowsShowsRowZeroAsData) {
  ColumnGrid g;
  // The fixed rows go first: with a header row still in place, a row count of 1 would leave no
  // data row. Without one, grid row and model row are the same number.
  g.setFixedRows(0);
  g.setColCount(3);
  g.setRowCount(1);
  g.setCells(1, 0, QStringLiteral("그룹"));
  EXPECT_EQ(g.model()->rowCount(), 1);
  EXPECT_EQ(g.model()->index(0, 1).data().toString(), QStringLiteral("그룹"));
  // The grid is never shown here, so isVisible would be false for any header; isHidden tells
  // whether it was hidden explicitly.
  EXPECT_TRUE(g.horizontalHeader()->isHidden());
}

TEST(ColumnGrid, RightButtonTellsTheWindowWhichCellIsUnderThePointer) {
  ColumnGrid g;
  fill(g, 3, 3);
  g.resize(400, 300);
  g.show();
  QSignalSpy down(&g, &ColumnGrid::mouseDown);
  QSignalSpy click(&g, &ColumnGrid::clickCell);
  QTest::mouseClick(g.viewport(), Qt::RightButton, {}, cellCentre(g, 2, 3));
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
  // mouseDown gives the button, then the column, then the row, while clickCell gives the row
  // first. The press used cell (2, 3) with unequal numbers so that a swapped order would fail.
  EXPECT_EQ(down[0][1].toInt(), 2);
  EXPECT_EQ(down[0][2].toInt(), 3);
  EXPECT_EQ(click.count(), 0);
}

TEST(ColumnGridCurrentCell, ACurrentCellSetBeforeTheGridIsShownLeavesItUnscrolledSideways) {
  const struct {
    int col;
    bool scrolled;
  } cases[] = {{1, false}, {39, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col);
    ColumnGrid grid;
    grid.setColCount(40);
    for (int col = 1; col < 40; ++col) {
      grid.setColumnName(col, QStringLiteral("c%1").arg(col));
      grid.setColWidth(col, 80);
    }
    grid.setRowCount(grid.fixedRows() + 60);
    // The current cell is set while the grid has neither its size nor a finished layout, so the
    // scroll position has to be right once it is shown. Column 1 fits in the 800-pixel view
    // without scrolling; column 39 spans 3040 to 3120 and needs it. The row, 50 below the first
    // data row, needs a vertical scroll in both cases.
    grid.setCurrentCell(c.col, grid.fixedRows() + 50);
    grid.resize(800, 300);
    grid.show();
    QCoreApplication::processEvents();
    if (c.scrolled) { EXPECT_GT(grid.horizontalScrollBar()->value(), 0); }
    else EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
    const QRect cell = grid.visualRect(grid.currentIndex());
    EXPECT_TRUE(grid.viewport()->rect().contains(cell)) << cell.x() << "," << cell.y();
  }
}

TEST(ColumnGrid, APlainTextColumnShowsMarkupAsItsText) {
  ColumnGrid g;
  fill(g, 3, 2);
  g.setColWidth(1, 180);
  g.setColWidth(2, 180);
  g.setDefaultRowHeight(28);
  g.resize(420, 200);
  g.show();
  const QString text = QStringLiteral("<font color=\"#ff0000\">■■■■</font>");
  g.setCells(1, 1, text);
  g.setCells(2, 1, text);
  // Every column is plain text until it is set to markup.
  EXPECT_TRUE(g.columnPlainText(2));
  g.setColumnPlainText(1, false);
  const QImage img = g.viewport()->grab().toImage();
  // Counts clearly red pixels inside a cell. The solid block characters give plenty of them when
  // the font tag is obeyed, while the tag shown as plain text has none.
  const auto redIn = [&](int col) {
    const QRect cell = g.visualRect(g.model()->index(0, col));
    int red = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
      }
    return red;
  };
  EXPECT_GT(redIn(1), 0) << "markup of ours is drawn";
  EXPECT_EQ(redIn(2), 0) << "the plain column shows the tags as text";
  EXPECT_EQ(g.cells(2, 1), text) << "the cell keeps its text";
}

TEST(ColumnGrid, TheDisplayTextHookChangesWhatDataCellsShowAndKeepsTheirTexts) {
  ColumnGrid g;
  fill(g, 3, 2, 1);
  // The hook gets grid numbers, so the first data row is row 1, and its result is only shown:
  // cells() keeps returning the stored text. An empty function removes the hook again.
  g.setDisplayTextHandler([](int col, int row, const QString& text) {
    return col == 1 ? QStringLiteral("[%1:%2]").arg(row).arg(text) : text;
  });
  EXPECT_EQ(g.displayText(1, 1), QStringLiteral("[1:1.1]"));
  EXPECT_EQ(g.cells(1, 1), QStringLiteral("1.1"));
  EXPECT_EQ(g.displayText(2, 1), QStringLiteral("1.2"));
  EXPECT_EQ(g.displayText(1, 0), g.cells(1, 0));  // the header as it is
  EXPECT_EQ(g.displayText(1, 3), g.cells(1, 3));  // and the footer
  g.setDisplayTextHandler({});
  EXPECT_EQ(g.displayText(1, 1), QStringLiteral("1.1"));
}

TEST(ColumnGrid, TheHookSeesTheColumnFormatsTextOnDataRowsAndFootersKeepTheFormatAlone) {
  ColumnGrid g;
  fill(g, 3, 2, 1);
  g.setCells(2, 1, QStringLiteral("12345.4"));
  g.setCells(2, 3, QStringLiteral("1000"));
  // The column format runs first and the hook receives its result: 12345.4 becomes "12,345" and
  // then "<12,345>". Column 1 has no format, so the hook sees its stored text.
  g.setColumnDisplayFormat(2, TDisplayFormat::dfThousands);
  g.setDisplayTextHandler([](int, int, const QString& text) { return QStringLiteral("<%1>").arg(text); });
  EXPECT_EQ(g.displayText(2, 1), QStringLiteral("<12,345>"));
  EXPECT_EQ(g.displayText(2, 3), QStringLiteral("1,000"));  // the footer: the format, not the hook
  EXPECT_EQ(g.displayText(1, 1), QStringLiteral("<1.1>"));
  EXPECT_EQ(g.cells(2, 1), QStringLiteral("12345.4"));
}

TEST(ColumnGrid, ButtonColumnReportsAClickOnTheButtonOfADataCellOnly) {
  ColumnGrid g;
  fill(g, 3, 2);
  g.setColWidth(2, 100);
  g.setDefaultRowHeight(80);
  g.resize(400, 300);
  g.setColumnButton(2, QStringLiteral("선택"), QSize(74, 74));
  g.show();
  EXPECT_EQ(g.columnButton(2), "선택");
  EXPECT_TRUE(g.buttonRect(2, 0).isEmpty()) << "the header has no button";
  EXPECT_TRUE(g.buttonRect(1, 1).isEmpty()) << "nor a column without one";
  const QRect box = g.buttonRect(2, 2);
  // A 74 by 74 button centred in a cell 100 wide and 80 high leaves 13 pixels on either side. The
  // later click 5 pixels left of the button therefore still falls in the same cell.
  EXPECT_EQ(box.size(), QSize(74, 74));
  EXPECT_EQ(box.center(), cellCentre(g, 2, 2));

  QSignalSpy button(&g, &ColumnGrid::buttonClick);
  QSignalSpy click(&g, &ColumnGrid::clickCell);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box.center());
  ASSERT_EQ(button.count(), 1);
  EXPECT_EQ(button[0][0].toInt(), 2);  // column
  EXPECT_EQ(button[0][1].toInt(), 2);  // row
  // The click on the button is also an ordinary cell click, so a window listening to both signals
  // hears of it twice.
  EXPECT_EQ(click.count(), 1);
  // Beside the button in the same cell, in another column, or with the right button: no button click.
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(box.left() - 5, box.center().y()));
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCentre(g, 1, 2));
  QTest::mouseClick(g.viewport(), Qt::RightButton, {}, box.center());
  EXPECT_EQ(button.count(), 1);

  g.setColumnButton(2, QString(), QSize());
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box.center());
  EXPECT_EQ(button.count(), 1);
}

TEST(ColumnGrid, ItsScrollBarsLookAsTheStyleDrawsThemAfterRowsComeAndGo) {
  // The grid keeps its scroll bars' last pictures: after rows come and go
  // they must still show what a plain scroll bar of that state shows.
  ColumnGrid g;
  fill(g, 30, 400);
  g.resize(800, 400);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  // Each drawn alone over the same colour.
  auto picture = [](QWidget* w) {
    // The fill colour shows through wherever a bar does not paint, and the render flags leave out
    // the window background, so both pictures differ only by what the bars themselves draw.
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    w->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  auto same = [&](QScrollBar* kept, const char* what) {
    // The plain bar is given the same parent, so that it inherits the same style and palette, and
    // then the same geometry, range, page step and value. The range has to come before the value,
    // because QScrollBar clamps a value to its current range.
    QScrollBar plain(kept->orientation(), kept->parentWidget());
    plain.setGeometry(kept->geometry());
    plain.setRange(kept->minimum(), kept->maximum());
    plain.setPageStep(kept->pageStep());
    plain.setValue(kept->value());
    ASSERT_FALSE(kept->size().isEmpty()) << what;
    EXPECT_TRUE(picture(kept) == picture(&plain)) << what;
  };
  for (int step = 0; step < 3; ++step) {
    g.addRow();
    g.removeRows(5, 1);
    // The three steps put the handles at the start, the middle and the end of their ranges:
    // maximum times 0, 1 and 2, halved.
    g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum() * step / 2);
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum() * step / 2);
    QApplication::processEvents();
    same(g.verticalScrollBar(), "vertical");
    same(g.horizontalScrollBar(), "horizontal");
  }
}

// What a grid draws again after rows come or go: only the rows that moved
// on screen, none for a row far below the view, all for one above it.
TEST(ColumnGrid, ARowInsertedOrRemovedRedrawsOnlyTheRowsItMovedOnScreen) {
  struct TCase {
    const char* name;
    std::function<void(ColumnGrid&)> change;
    int redrawnFrom;  // the first grid row drawn again; 0 none, -1 the whole view
  };
  const TCase cases[] = {
      {"removed below the view", [](ColumnGrid& g) { g.removeRows(180, 1); }, 0},
      {"appended below the view", [](ColumnGrid& g) { g.addRow(); }, 0},
      {"removed in the view", [](ColumnGrid& g) { g.removeRows(55, 1); }, 55},
      {"inserted in the view", [](ColumnGrid& g) { g.insertRows(53, 2); }, 53},
      {"removed above the view", [](ColumnGrid& g) { g.removeRows(10, 1); }, -1},
  };
  for (const TCase& c : cases) {
    ColumnGrid g;
    fill(g, 3, 200);
    g.setDefaultRowHeight(28);
    g.resize(400, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // The bar counts in pixels, 28 to a row, and grid row 50 is body row 49. A grid 300 high shows
    // about ten rows, so rows 53 and 55 are in view, row 180 is below it and row 10 above.
    g.verticalScrollBar()->setValue(49 * 28);  // grid row 50 at the top
    QRegion drawn;
    struct TPaints : QObject {
      QRegion* drawn;
      explicit TPaints(QRegion* d) : drawn(d) {}
      // Adds up the areas of the viewport's paint events. Returning false lets each event go on to
      // the viewport, which still paints as usual.
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) *drawn += static_cast<QPaintEvent*>(e)->region();
        return false;
      }
    } paints(&drawn);
    g.viewport()->installEventFilter(&paints);
    QApplication::processEvents();
    // Painting from showing and scrolling has been delivered by now and is forgotten, so only what
    // the change causes is measured.
    drawn = QRegion();
    const int maximum = g.verticalScrollBar()->maximum();
    c.change(g);
    // The new rows are laid out (the scroll range follows them), then drawn.
    ASSERT_TRUE(TestWait::func_Until([&] { return g.verticalScrollBar()->maximum() != maximum; })) << c.name;
    if (c.redrawnFrom == 0) {
      QApplication::processEvents();
      EXPECT_TRUE(drawn.isEmpty()) << c.name;
      continue;
    }
    ASSERT_TRUE(TestWait::func_Until([&] { return !drawn.isEmpty(); })) << c.name;
    // Body row r - 1 holds grid row r (row 0 is the header).
    const int top = c.redrawnFrom < 0 ? 0 : g.rowViewportPosition(c.redrawnFrom - 1);
    // Removing row 55 must redraw from body row 54, which stands at (54 - 49) * 28 = 140, and
    // inserting at row 53 from 3 * 28 = 84. Everything down to the bottom edge moves with it, so
    // the area ends at the viewport's last pixel.
    EXPECT_EQ(drawn.boundingRect().top(), top) << c.name;
    EXPECT_EQ(drawn.boundingRect().bottom(), g.viewport()->height() - 1) << c.name;
  }
}

// Rows coming and going lay the scroll bars out only when the vertical bar is
// to come or go; in a long grid they repaint neither bar while its handle
// stays, and the last row still scrolls into view.
TEST(ColumnGrid, RowsComingAndGoingShowTheVerticalBarWhenNeededAndRepaintNoBarWhoseHandleStays) {
  ColumnGrid g;
  fill(g, 30, 3);
  g.setDefaultRowHeight(28);
  g.resize(800, 300);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  // Every event posted so far, and those they post in turn (queued
  // connections, repaints), delivered.
  const auto settle = [] {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  };
  QScrollBar* vb = g.verticalScrollBar();
  // isVisibleTo asks whether the bar would show if the grid does, so the answer does not depend on
  // the window's own state. Three rows of 28 take 84 pixels and need no bar; 23 rows take 644 and
  // do.
  const auto barShown = [&] { return vb->isVisibleTo(&g); };
  ASSERT_FALSE(barShown());

  // Past the view: the bar comes; back within it: it goes.
  for (int i = 0; i < 20; ++i) g.addRow();
  ASSERT_TRUE(TestWait::func_Until(barShown));
  g.removeRows(3, 20);
  ASSERT_TRUE(TestWait::func_Until([&] { return !barShown(); }));

  // A long grid.
  for (int i = 0; i < 2000; ++i) g.addRow();
  ASSERT_TRUE(TestWait::func_Until(barShown));
  settle();
  struct TPaints : QObject {
    QHash<QObject*, int> count;
    bool eventFilter(QObject* watched, QEvent* e) override {
      // Paints are counted per watched object, so one filter serves both bars and the grid. The
      // viewport is a widget of its own, so repainted cells do not count for the grid, only its
      // frame does.
      if (e->type() == QEvent::Paint) ++count[watched];
      return false;
    }
  } paints;
  QScrollBar* hb = g.horizontalScrollBar();
  for (QObject* w : {static_cast<QObject*>(vb), static_cast<QObject*>(hb), static_cast<QObject*>(&g)})
    w->installEventFilter(&paints);
  const int maximum = vb->maximum();
  g.addRow();
  // One more row adds 28 pixels to the range, and taking two away then leaves it 28 below the
  // start. Among some 2,000 rows that is far too small a share to move the handle, so neither bar
  // has a reason to repaint.
  ASSERT_TRUE(TestWait::func_Until([&] { return vb->maximum() == maximum + 28; }));
  g.removeRows(10, 2);
  ASSERT_TRUE(TestWait::func_Until([&] { return vb->maximum() == maximum - 28; }));
  settle();
  EXPECT_EQ(paints.count.value(vb), 0);
  EXPECT_EQ(paints.count.value(hb), 0);
  EXPECT_EQ(paints.count.value(&g), 0) << "the grid's frame";

  // Scrolled to the end, the last row ends at the view's bottom.
  vb->setValue(vb->maximum());
  settle();
  const int last = g.rowCount() - 2;  // body rows: the header is grid row 0
  // The maximum has to allow for the space the horizontal bar takes, as 29 columns of 80 are wider
  // than the view. If it were off, the last row would end above or below the view's edge.
  EXPECT_EQ(g.rowViewportPosition(last) + g.rowHeight(last), g.viewport()->height());
  // Scrolled, the handle moves: the bar is drawn again.
  vb->setValue(0);
  ASSERT_TRUE(TestWait::func_Until([&] { return paints.count.value(vb) > 0; }));

  // A taller header is laid out at once, rows below it.
  g.setHeaderHeight(50);
  settle();
  EXPECT_EQ(g.horizontalHeader()->height(), 50);
  // QRect::bottom is the last pixel row inside the rectangle, top + height - 1, so the viewport
  // begins one below it, without gap or overlap.
  EXPECT_EQ(g.viewport()->geometry().top(), g.horizontalHeader()->geometry().bottom() + 1);
}
