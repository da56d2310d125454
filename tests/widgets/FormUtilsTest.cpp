/*
 * Checks the small helpers that set up input widgets: the busy progress bar, the amount edit that
 * takes either a percentage or whole won, the digits-only edit, the held background and scrolling
 * to the end. The amount tests follow one order, setting the check box first and then calling
 * proc_SetRateOrMoneyEdit(), which reads the box and reshapes the edit. Input is sent as key
 * presses where the edit's own filtering matters, and through setValue() where only the stored
 * number does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

#include "widgets/AmountEdit.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

TEST(ProgressBusy, OnJumpsToARandomPositionBelowOneHundredAndShowsTheBar) {
  QWidget form;
  auto* bar = new QProgressBar(&form);
  bar->hide();
  QTimer timer;
  // The minute-long interval keeps the timer from firing during the test; only whether it is
  // active is looked at.
  timer.start(60000);
  QSet<int> positions;
  for (int i = 0; i < 60; ++i) {
    proc_SetProgressBusy(bar, &timer, true);
    ASSERT_GE(bar->value(), 0);
    ASSERT_LE(bar->value(), 99);
    positions.insert(bar->value());
  }
  // With 60 even draws out of 100 positions, getting one position every time is practically
  // impossible, so a single entry means the position is not random.
  EXPECT_GT(positions.size(), 1);
  // The form is never shown, so isVisible() would be false for the bar in either state. isHidden()
  // tells whether the bar itself was hidden.
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(timer.isActive());

  proc_SetProgressBusy(bar, &timer, false);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->value(), 0);
  EXPECT_FALSE(timer.isActive());
}

TEST(ProgressBusy, AMissingBarOrTimerIsSkipped) {
  QTimer timer;
  timer.start(60000);
  proc_SetProgressBusy(nullptr, &timer, true);  // nothing to show: the off state
  EXPECT_FALSE(timer.isActive());
  QProgressBar bar;
  proc_SetProgressBusy(&bar, nullptr, true);
  proc_SetProgressBusy(&bar, nullptr, false);
  EXPECT_TRUE(bar.isHidden());
}

namespace {
// Types `keys` into an emptied edit as a user would.
void typeInto(AmountEdit& edit, const QString& keys) {
  // In a spin box selectAll() leaves out the suffix, so Delete empties the number and keeps the
  // "%" or "원".
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, keys);
}
}  // namespace

TEST(RateOrMoneyEdit, CheckedTakesARateOfOneDecimalUpTo99Point9) {
  AmountEdit edit;
  QCheckBox rate;
  rate.setChecked(true);
  proc_SetRateOrMoneyEdit(&edit, &rate);
  EXPECT_FALSE(edit.isMoneyInput());
  EXPECT_EQ(edit.decimals(), 1);
  EXPECT_DOUBLE_EQ(edit.maximum(), 99.9);
  EXPECT_EQ(edit.suffix(), QStringLiteral("%"));

  typeInto(edit, QStringLiteral("12.5"));
  EXPECT_DOUBLE_EQ(edit.value(), 12.5);
  EXPECT_EQ(edit.valueText(), QStringLiteral("12.5"));
  EXPECT_EQ(edit.text(), QStringLiteral("12.5%"));

  typeInto(edit, QStringLiteral("100.0"));
  // The keys arrive one at a time, so a refused key leaves what was accepted before it. The test
  // fixes only that the result stays under 100, not which digits remain.
  EXPECT_LT(edit.value(), 100.0);
  EXPECT_FALSE(edit.cleanText().startsWith(QStringLiteral("100")));

  QString typed = QStringLiteral("100.0%");
  // validate() takes the text and the cursor position by reference, so both must be variables.
  // 100.0 is over the limit, 99.9 is the limit itself, and 12.55 has one decimal too many.
  int pos = 5;
  EXPECT_EQ(edit.validate(typed, pos), QValidator::Invalid);
  typed = QStringLiteral("99.9%");
  EXPECT_EQ(edit.validate(typed, pos), QValidator::Acceptable);
  typed = QStringLiteral("12.55%");
  EXPECT_EQ(edit.validate(typed, pos), QValidator::Invalid);
}

TEST(RateOrMoneyEdit, UncheckedOrMissingCheckBoxTakesWholeWon) {
  AmountEdit edit;
  QCheckBox rate;
  rate.setChecked(true);
  proc_SetRateOrMoneyEdit(&edit, &rate);
  rate.setChecked(false);
  proc_SetRateOrMoneyEdit(&edit, &rate);
  EXPECT_TRUE(edit.isMoneyInput());
  EXPECT_EQ(edit.decimals(), 0);
  EXPECT_EQ(edit.suffix(), QStringLiteral("원"));

  typeInto(edit, QStringLiteral("3500"));
  // Return commits the typed text, after which the edit shows it with separators; valueText()
  // still gives the bare digits.
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(edit.value(), 3500);
  EXPECT_EQ(edit.text(), QStringLiteral("3,500원"));
  EXPECT_EQ(edit.valueText(), QStringLiteral("3500"));
  // Whether the point is refused or the fraction dropped is left open: 125 and 12 would both pass.
  typeInto(edit, QStringLiteral("12.5"));
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.value(), std::trunc(edit.value()));  // no decimals in whole won
  EXPECT_FALSE(edit.text().contains(QLatin1Char('.')));

  rate.setChecked(true);
  // The box is still ticked, so this shows that passing no box means won, whatever was set before.
  proc_SetRateOrMoneyEdit(&edit, nullptr);
  EXPECT_TRUE(edit.isMoneyInput());
  EXPECT_EQ(edit.suffix(), QStringLiteral("원"));
  proc_SetRateOrMoneyEdit(nullptr, &rate);
}

TEST(RateOrMoneyEdit, SwitchingKeepsAValueThatFitsExactlyAndClearsOneThatDoesNot) {
  // A value survives a switch only if the new input can hold it exactly. 50 won becomes 50.0% and
  // returns as 50원, while 12.5% has a fraction and 3,000 is above 99.9, so both become 0. A
  // cleared value does not come back: the second switch still gives 0.
  const struct {
    const char* what;
    bool startAsRate;
    double typed;
    std::vector<double> afterEachSwitch;  // the value after each tick of the box
    std::vector<QString> texts;
  } cases[] = {
      {"3,000 won does not fit a rate", false, 3000, {0, 0}, {QStringLiteral("0.0%"), QStringLiteral("0원")}},
      {"12.5 % does not fit whole won", true, 12.5, {0, 0}, {QStringLiteral("0원"), QStringLiteral("0.0%")}},
      {"50 won fits a rate", false, 50, {50, 50, 50, 50},
       {QStringLiteral("50.0%"), QStringLiteral("50원"), QStringLiteral("50.0%"), QStringLiteral("50원")}},
      {"99.9 % does not fit whole won either", true, 99.9, {0, 0}, {QStringLiteral("0원"), QStringLiteral("0.0%")}},
      {"12 % fits whole won", true, 12, {12, 12, 12}, {QStringLiteral("12원"), QStringLiteral("12.0%"), QStringLiteral("12원")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AmountEdit edit;
    QCheckBox rate;
    rate.setChecked(c.startAsRate);
    proc_SetRateOrMoneyEdit(&edit, &rate);
    edit.setValue(c.typed);
    ASSERT_DOUBLE_EQ(edit.value(), c.typed);
    // The length of the expected list sets how often the box is flipped, so texts must have as
    // many entries as afterEachSwitch.
    for (std::size_t i = 0; i < c.afterEachSwitch.size(); ++i) {
      rate.setChecked(!rate.isChecked());
      proc_SetRateOrMoneyEdit(&edit, &rate);
      EXPECT_DOUBLE_EQ(edit.value(), c.afterEachSwitch[i]) << i;
      EXPECT_EQ(edit.text(), c.texts[i]) << i;
    }
  }
}

TEST(RateOrMoneyEdit, TheValueDoesNotStepByWheelOrArrowKeys) {
  AmountEdit edit;
  edit.setValue(1000);
  QTest::keyClick(&edit, Qt::Key_Up);
  // In a Qt spin box the Up key and stepUp() both lead to stepBy(), which would normally add one
  // step.
  edit.stepUp();
  EXPECT_DOUBLE_EQ(edit.value(), 1000);
}

TEST(RichEdit, ScrollsToTheLastLineWithoutMovingTheCursor) {
  QTextEdit edit;
  edit.resize(200, 80);
  edit.show();
  for (int i = 0; i < 200; ++i) edit.append(QStringLiteral("[%1] 주문 상태가 변경되었습니다.").arg(i));
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(0);
  // Cursor and scroll bar are both put back to the top after the appends, since appending may
  // already have scrolled down. The bar comes last because setting the cursor can scroll too.
  edit.setTextCursor(cursor);
  edit.verticalScrollBar()->setValue(0);

  proc_ScrollRichEditToEnd(&edit);
  // Without any overflow, value and maximum would both be 0 and the next check would pass for
  // nothing.
  EXPECT_GT(edit.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
  EXPECT_EQ(edit.textCursor().position(), 0);
  proc_ScrollRichEditToEnd(nullptr);
}

TEST(RateOrMoneyEdit, SwitchingTheInputDoesNotRunTheChangeHandler) {
  AmountEdit edit;
  // Set before connecting, so this change is not counted. The switch below then takes 3000 to 0
  // without a signal.
  edit.setValue(3000);
  int changes = 0;
  QObject::connect(&edit, &QDoubleSpinBox::valueChanged, [&changes] { ++changes; });
  QCheckBox rate;
  rate.setChecked(true);
  proc_SetRateOrMoneyEdit(&edit, &rate);  // 3000 does not fit a rate
  rate.setChecked(false);
  proc_SetRateOrMoneyEdit(&edit, &rate);
  EXPECT_EQ(changes, 0);
}

TEST(DigitsOnly, TypedTextBeyondTheDigitsOrTheirCountIsRefused) {
  QLineEdit* edit = func_NewLineEdit(nullptr, "edt_otp", QStringLiteral("OTP 인증번호"));
  // The edit is made without a parent, so nothing else would free it.
  const std::unique_ptr<QLineEdit> owner(edit);
  proc_SetDigitsOnly(edit, 9);
  EXPECT_EQ(edit->objectName(), "edt_otp");
  EXPECT_EQ(edit->placeholderText(), "OTP 인증번호");
  // A refused key drops just that character and typing goes on: "12a3" gives "123", and the tenth
  // digit of "1234567890" is lost.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"123456789", "123456789"}, {"1234567890", "123456789"}, {"12a3", "123"}, {"-1 2", "12"}};
  for (const auto& c : cases) {
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
}

// A read-only grey box and a coloured box both look held while disabled (a
// window holds its inputs while a request is out), and get their own colour back.
TEST(EditBase, AHeldEditShowsTheStylesDisabledBackground) {
  QLineEdit grey;
  proc_SetReadOnlyGrey(&grey, true);
  QLineEdit coloured;
  proc_SetEditBase(&coloured, QColor(255, 255, 192));
  // Taken from the style and not from the edit's palette, which the helpers have just changed.
  const QColor held = grey.style()->standardPalette().color(QPalette::Disabled, QPalette::Base);
  for (QLineEdit* edit : {&grey, &coloured}) {
    const QColor own = edit->palette().color(QPalette::Active, QPalette::Base);
    edit->setEnabled(false);
    // color() with a role alone reads the widget's current group: Disabled while it is disabled,
    // and Active once it is enabled again, as these edits are never shown.
    EXPECT_EQ(edit->palette().color(edit->backgroundRole()), held);
    edit->setEnabled(true);
    EXPECT_EQ(edit->palette().color(edit->backgroundRole()), own);
  }
  EXPECT_EQ(grey.palette().color(QPalette::Active, QPalette::Base), QColor(234, 234, 234));
}
