// In-cell editing of the column grid, by simulated keys: Enter walks the
// editable cells and appends a row after the last one, a numeric column's
// editor takes numbers only, leaving the grid ends the edit, and Ctrl+Delete
// removes a row only where the window allows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "support/EventWait.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridValidate.h"

namespace {

// A group list as the group window keeps it: a tick box, a hidden number, a
// name, a numeric delay, a hidden colour; two data rows.
enum { cBox, cNo, cName, cDelay, cColor };

// Builds a shown, active window with a ready grid and a second input that can take the focus away.
// Grid and input are children of the window, so they go with it, and each test makes its own
// fixture to start from the same two rows.
struct EditFixture {
  QWidget window;
  ColumnGrid* grid = new ColumnGrid(&window);
  QLineEdit* other = new QLineEdit(&window);

  EditFixture() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(other);
    ColumnGrid& g = *grid;
    g.setColCount(5);
    const int widths[] = {40, 0, 200, 70, 0};
    for (int c = 0; c < 5; ++c) {
      g.setColumnFixed(c, false);
      g.setColWidth(c, widths[c]);
      // Number and colour are read-only as well as zero wide, so the Enter walk has just the name
      // and delay columns to stop at.
      g.setColumnReadOnly(c, c == cNo || c == cColor);
    }
    g.setColumnNumeric(cDelay, true);
    // The row count includes the header row: 3 means header row 0 and data rows 1 and 2.
    g.setRowCount(3);
    for (int r = 1; r <= 2; ++r) {
      g.addCheckBox(cBox, r, false);
      g.setCells(cName, r, QStringLiteral("그룹%1").arg(r));
    }
    g.setEditing(true);
    g.setEnterWalk(true);
    // A row appended by the walk starts without a box, so the handler adds an unticked one, as the
    // loop above did for the first rows.
    QObject::connect(grid, &ColumnGrid::autoAddRow, grid, [this](int row) { grid->addCheckBox(cBox, row, false); });
    window.resize(420, 300);
    window.show();
    // Focus changes reach the widgets of an active window, and the tests on typing and on leaving
    // the grid depend on them. EXPECT is used because a fatal assertion cannot return from a
    // constructor.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
  }
  // Model rows start below the header, so grid row 1 is model row 0.
  QModelIndex index(int col, int row) const { return grid->model()->index(row - grid->headerRows(), col); }
  // Gives null when the current cell has no editor open, which the tests use to check that one did
  // open.
  QLineEdit* editor() const { return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex())); }
  // Opens the current cell's editor as a double click does.
  QLineEdit* openEditor() {
    // Works on the current cell, so setCurrentCell has to come first.
    grid->edit(grid->currentIndex());
    return editor();
  }
};

TEST(ColumnGridEdit, EnterWalksTheEditableCellsAndAppendsARowWithAnUntickedBoxAfterTheLast) {
  EditFixture f;
  ColumnGrid& g = *f.grid;
  QSignalSpy added(&g, &ColumnGrid::autoAddRow);
  g.setCurrentCell(cName, 1);
  // Starting from the name in row 1, the walk alternates between name and delay. Row 3 does not
  // exist at the start: the Enter on the delay of row 2 appends it and lands on its name.
  const std::vector<std::pair<int, int>> walk{{cDelay, 1}, {cName, 2}, {cDelay, 2}, {cName, 3}, {cDelay, 3}};
  for (const auto& [col, row] : walk) {
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(g.currentCol(), col) << row;
    EXPECT_EQ(g.currentRow(), row);
  }
  ASSERT_EQ(added.count(), 1);
  EXPECT_EQ(added[0][0].toInt(), 3);
  // Header plus three data rows. The signal carried 3, the index of the new row.
  EXPECT_EQ(g.rowCount(), 4);
  EXPECT_TRUE(g.hasCheckBox(cBox, 3));
  EXPECT_FALSE(g.checkBoxState(cBox, 3));
  EXPECT_EQ(g.cells(cName, 3), QString());
  // The keypad's Enter walks the same way.
  QTest::keyClick(&g, Qt::Key_Enter, Qt::KeypadModifier);
  // The current cell was the delay of row 3, the last one, so this Enter appends row 4 and the
  // signal comes a second time.
  EXPECT_EQ(g.currentRow(), 4);
  EXPECT_EQ(added.count(), 2);
}

TEST(ColumnGridEdit, EnterInTheEditorKeepsTheTextAndMovesOn) {
  EditFixture f;
  ColumnGrid& g = *f.grid;
  QSignalSpy edited(&g, &ColumnGrid::cellEdited);
  g.setCurrentCell(cName, 2);
  QTest::keyClick(&g, Qt::Key_N);  // typing opens the editor with the key
  QLineEdit* editor = f.editor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("ight"));
  QTest::keyClick(editor, Qt::Key_Return);
  // The move to the next cell may come after the key event has returned, so the test waits for it
  // before reading the cell.
  ASSERT_TRUE(TestWait::func_Until([&] { return g.currentCol() == cDelay; }, 5000));
  EXPECT_EQ(g.cells(cName, 2), QStringLiteral("night"));
  EXPECT_EQ(g.currentRow(), 2);
  EXPECT_EQ(edited.count(), 1);
}

TEST(ColumnGridEdit, TheValidateHandlerRefusesAnEditAndTheOldTextStays) {
  EditFixture f;
  ColumnGrid& g = *f.grid;
  g.setCells(cDelay, 1, QStringLiteral("30"));
  QStringList asked;
  // The handler gets column, row and the new text before it is stored, and returning false keeps
  // the old text.
  proc_SetCellValidateHandler(&g, [&](int col, int row, const QString& text) {
    asked << QStringLiteral("%1,%2,%3").arg(col).arg(row).arg(text);
    return text.toInt() <= 100;
  });
  QSignalSpy edited(&g, &ColumnGrid::cellEdited);
  const struct {
    const char* typed;
    // The limit is 100 inclusive: 101 is refused and leaves 30, then 100 and 7 are stored. The
    // cases share one grid, so each starts from the text the previous one kept.
    const char* kept;
  } cases[] = {{"101", "30"}, {"100", "100"}, {"7", "7"}};
  for (const auto& c : cases) {
    g.setCurrentCell(cDelay, 1);
    QLineEdit* editor = f.openEditor();
    ASSERT_NE(editor, nullptr) << c.typed;
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromLatin1(c.typed));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes after a refused text too, so the same wait serves all the cases.
    ASSERT_TRUE(TestWait::func_Until([&] { return !g.cellEditorOpen(); }, 5000)) << c.typed;
    EXPECT_EQ(g.cells(cDelay, 1), QString::fromLatin1(c.kept)) << c.typed;
  }
  // One entry per edit shows that the handler is asked once for each, the refused one included.
  EXPECT_EQ(asked, (QStringList{"3,1,101", "3,1,100", "3,1,7"}));
  EXPECT_EQ(edited.count(), 2) << "a refused text is no edit";
}

TEST(ColumnGridEdit, WithoutTheEnterWalkEnterStaysInItsCell) {
  EditFixture f;
  ColumnGrid& g = *f.grid;
  g.setEnterWalk(false);
  g.setCurrentCell(cName, 2);
  QTest::keyClick(&g, Qt::Key_Return);
  // Row 2 is the last row, so an active walk would soon append here. The count of 3 shows that
  // nothing was added.
  EXPECT_EQ(g.rowCount(), 3);
  EXPECT_EQ(g.currentRow(), 2);
}

TEST(ColumnGridEdit, TheNumericEditorTakesDigitsOneLeadingSignAndOnePoint) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"12m", "12"}, {"1a.5.b", "1.5"}, {"-3", "-3"}, {"+7", "+7"}, {"4-2", "42"}, {"x", ""}, {"0.25", "0.25"},
  };
  for (const auto& c : cases) {
    EditFixture f;
    f.grid->setCurrentCell(cDelay, 1);
    QLineEdit* editor = f.openEditor();
    ASSERT_NE(editor, nullptr);
    // The editor is emptied first so that a sign typed next stands at the front.
    editor->clear();
    QTest::keyClicks(editor, QString::fromUtf8(c.typed));
    EXPECT_EQ(editor->text(), QString::fromUtf8(c.kept)) << c.typed;
    EXPECT_TRUE(editor->alignment() & Qt::AlignRight);
  }
  // A text column takes anything.
  EditFixture f;
  f.grid->setCurrentCell(cName, 1);
  QLineEdit* editor = f.openEditor();
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, QStringLiteral("a-1.2.3"));
  EXPECT_EQ(editor->text(), QStringLiteral("a-1.2.3"));
}

TEST(ColumnGridEdit, LeavingTheGridEndsThePendingEditKeepingTheText) {
  EditFixture f;
  ColumnGrid& g = *f.grid;
  g.setCurrentCell(cDelay, 1);
  QLineEdit* editor = f.openEditor();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("15"));
  // Moving the focus to the other input is what ends the edit, and no Enter is sent. The text must
  // be stored, not thrown away.
  f.other->setFocus();
  ASSERT_TRUE(TestWait::func_Until([&] { return !g.cellEditorOpen(); }, 5000));
  EXPECT_EQ(g.cells(cDelay, 1), QStringLiteral("15"));
  // A window ending the edit itself (before a save) keeps the text too.
  g.setCurrentCell(cName, 2);
  editor = f.openEditor();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("바뀐이름"));
  EXPECT_TRUE(g.finishEditing());
  EXPECT_EQ(g.cells(cName, 2), QStringLiteral("바뀐이름"));
  // The first call closed the editor, so the second has nothing to finish and returns false.
  EXPECT_FALSE(g.finishEditing());
}

TEST(ColumnGridEdit, BoxesHiddenAndReadOnlyCellsTakeNoTyping) {
  EditFixture f;
  auto* m = f.grid->model();
  // The box column is not set read-only by the fixture, yet it must refuse typing because its cell
  // holds a check box.
  for (const int col : {cBox, cNo, cColor}) EXPECT_FALSE(m->flags(f.index(col, 1)) & Qt::ItemIsEditable) << col;
  EXPECT_TRUE(m->flags(f.index(cName, 1)) & Qt::ItemIsEditable);
  // Space still ticks the box.
  f.grid->setCurrentCell(cBox, 1);
  QTest::keyClick(f.grid, Qt::Key_Space);
  EXPECT_TRUE(f.grid->checkBoxState(cBox, 1));
}

TEST(ColumnGridEdit, CtrlDeleteRemovesTheCurrentRowOnlyWhereTheWindowAllowsIt) {
  EditFixture f;
  ColumnGrid& g = *f.grid;
  QSignalSpy deleted(&g, &ColumnGrid::rowDeleted);
  g.setCurrentCell(cName, 1);
  // Row deletion by the user is off until it is turned on, so this first Ctrl+Delete leaves the
  // three rows.
  QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(g.rowCount(), 3);
  g.setUserRowDelete(true);
  QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(deleted.count(), 1);
  EXPECT_EQ(deleted[0][0].toInt(), 1);
  EXPECT_EQ(g.rowCount(), 2);
  // The second group moved up into row 1, which shows that the current row was removed and not the
  // last one.
  EXPECT_EQ(g.cells(cName, 1), QStringLiteral("그룹2"));
}

// A grid with the Enter walk marks its current cell: whatever the user did,
// that cell alone is selected, never its whole row nor nothing.
TEST(ColumnGridEdit, TheCurrentCellIsTheOnlySelectedOneWhateverTheUserDid) {
  EditFixture f;
  ColumnGrid& g = *f.grid;
  g.setUserRowDelete(true);
  // Positions are worked out when a move runs, so they fit the rows present at that moment.
  auto centre = [&](int col, int row) { return g.visualRect(f.index(col, row)).center(); };
  auto click = [&](int col, int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, modifiers, centre(col, row));
  };
  const struct {
    const char* name;
    // The moves run in this order on one grid, each starting from the state the previous one left.
    // Reordering them changes what they test: Ctrl+Delete, for example, follows the move that
    // appends a row.
    std::function<void()> run;
  } moves[] = {
      {"the walk turned on with a row current",
       [&] {
         // Turning the walk off first lets a row become current in the ordinary way, so that
         // turning it on again has a selection to reduce to one cell.
         g.setEnterWalk(false);
         g.setCurrentCell(cName, 2);
         g.setEnterWalk(true);
       }},
      {"a click on a cell", [&] { click(cName, 1, Qt::NoModifier); }},
      {"Enter", [&] { QTest::keyClick(&g, Qt::Key_Return); }},
      {"a Ctrl click on the current cell", [&] { click(g.currentCol(), g.currentRow(), Qt::ControlModifier); }},
      {"Ctrl+Space", [&] { QTest::keyClick(&g, Qt::Key_Space, Qt::ControlModifier); }},
      {"a Shift click on another row's cell", [&] { click(cName, 2, Qt::ShiftModifier); }},
      {"a drag across the rows, Ctrl held",
       [&] {
         QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(cName, 2));
         QTest::mouseMove(g.viewport(), centre(cDelay, 1));
         QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(cDelay, 1));
       }},
      {"a click below the rows",
       [&] { QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(20, g.viewport()->height() - 4)); }},
      {"Enter past the last cell, which adds a row",
       [&] {
         // The last row is looked up when the move runs, and Enter on its delay cell has no
         // further cell to go to.
         g.setCurrentCell(cDelay, g.rowCount() - 1);
         QTest::keyClick(&g, Qt::Key_Return);
       }},
      {"Ctrl+Delete of the current row", [&] { QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier); }},
      {"Up", [&] { QTest::keyClick(&g, Qt::Key_Up); }},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    move.run();
    ASSERT_TRUE(TestWait::func_Idle());
    ASSERT_TRUE(g.currentIndex().isValid());
    // Comparing the whole list catches an empty selection, a full row and a wrong cell alike.
    EXPECT_EQ(g.selectionModel()->selectedIndexes(), QModelIndexList{g.currentIndex()})
        << "current cell " << g.currentCol() << "," << g.currentRow() << ", selected cells "
        << g.selectionModel()->selectedIndexes().size();
  }
}

}  // namespace
