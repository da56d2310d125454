// The application-wide input guards, as the program installs them: a double
// click whose first click went to another widget is dropped (its second
// click stays a single click); Esc closes a dialog through its own close
// question, and leaves a window that holds the user's edits open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "widgets/ColumnGrid.h"
#include "widgets/DoubleClickGuard.h"
#include "widgets/EscapeClose.h"

namespace {

// Counts the presses and double clicks it takes.
class TClickCount : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  int doubleClicks = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

TEST(DoubleClickGuard, ADoubleClickActsOnlyOnTheWidgetThatTookItsFirstClick) {
  const std::unique_ptr<QObject> guard(DoubleClickGuard::func_Install(qApp));
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* riders = new TClickCount(&window);  // a docked list that slides away
  auto* board = new TClickCount(&window);   // what lay under it
  auto* cell = new TClickCount(board);      // an editor the first click opened
  for (QWidget* w : {static_cast<QWidget*>(riders), static_cast<QWidget*>(board)}) {
    w->setMinimumSize(200, 100);
    layout->addWidget(w);
  }
  cell->setGeometry(10, 10, 50, 20);
  window.show();

  // The first click on the list, the second (Qt sends it as the double
  // click itself) on the board: no double click, a single click.
  QTest::mouseClick(riders, Qt::LeftButton);
  QTest::mouseDClick(board, Qt::LeftButton, {}, QPoint(150, 50));
  EXPECT_EQ(board->doubleClicks, 0);
  EXPECT_EQ(board->presses, 1);
  EXPECT_EQ(riders->doubleClicks, 0);
  QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(150, 50));

  // Both clicks on the same widget, or the second on its own editor.
  QTest::mouseClick(riders, Qt::LeftButton);
  QTest::mouseDClick(riders, Qt::LeftButton);
  EXPECT_EQ(riders->doubleClicks, 1);
  QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(150, 50));
  QTest::mouseDClick(cell, Qt::LeftButton);
  EXPECT_EQ(cell->doubleClicks, 1);
}

// A dialog with a close question of its own, answered by `mayClose`.
class TAskingDialog : public QDialog {
 public:
  using QDialog::QDialog;
  bool mayClose = false;
  int asked = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++asked;
    if (!mayClose) return event->ignore();
    QDialog::closeEvent(event);
  }
};

struct EscapeOnDialogs : ::testing::Test {
  std::unique_ptr<QObject> watch{EscapeClose::func_Install(qApp)};
  static void escape(QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }
};

TEST_F(EscapeOnDialogs, EscGoesThroughTheWindowsCloseQuestion) {
  TAskingDialog d;
  auto* name = new QLineEdit(&d);
  d.show();
  name->setFocus();
  escape(name);
  EXPECT_EQ(d.asked, 1);
  EXPECT_TRUE(d.isVisible()) << "closed past its question";
  d.mayClose = true;
  escape(name);
  EXPECT_EQ(d.asked, 2);
  EXPECT_FALSE(d.isVisible());
}

TEST_F(EscapeOnDialogs, AWindowHoldingEditsStaysOpenOnEscAndOneWithoutClosesOnIt) {
  QDialog d;
  auto* layout = new QVBoxLayout(&d);
  auto* name = new QLineEdit(&d);
  auto* tick = new QCheckBox(QStringLiteral("사용"), &d);
  auto* locked = new QLineEdit(&d);
  locked->setReadOnly(true);
  auto* grid = new ColumnGrid(&d);
  for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(tick), static_cast<QWidget*>(locked),
                     static_cast<QWidget*>(grid)})
    layout->addWidget(w);
  grid->setColCount(2);
  grid->setRowCount(2);
  grid->setColumnReadOnly(1, false);
  for (int col = 0; col < 2; ++col) grid->setColWidth(col, 60);
  grid->addCheckBox(1, 1, false);
  EscapeClose::proc_GuardEdits(&d);

  const struct {
    const char* what;
    std::function<void()> edit;
    bool holds;
  } cases[] = {
      {"nothing done", [] {}, false},
      {"keys in a read-only edit", [&] { QTest::keyClicks(locked, QStringLiteral("abc")); }, false},
      {"text typed", [&] { QTest::keyClicks(name, QStringLiteral("kim")); }, true},
      {"a letter taken away", [&] {
         name->setText(QStringLiteral("loaded"));  // as a load writes it
         QTest::keyClick(name, Qt::Key_Backspace);
       }, true},
      {"a box ticked", [&] { QTest::mouseClick(tick, Qt::LeftButton); }, true},
      {"a grid's box ticked", [&] {
         const QRect cell = grid->visualRect(grid->model()->index(1 - grid->headerRows(), 1));
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
       }, true},
      {"a value set from code", [&] { name->setText(QStringLiteral("by a load")); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    d.show();  // each showing starts without edits
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    c.edit();
    EXPECT_EQ(EscapeClose::func_HoldsEdits(&d), c.holds);
    name->setFocus();
    escape(name);
    EXPECT_EQ(d.isVisible(), c.holds);
    if (c.holds) {
      // Saved: Esc closes it again.
      EscapeClose::proc_EditsKept(&d);
      escape(name);
      EXPECT_FALSE(d.isVisible());
    }
  }
}

}  // namespace
