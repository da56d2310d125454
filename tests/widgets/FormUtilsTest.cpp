#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

#include "widgets/AmountEdit.h"
#include "widgets/FormUtils.h"

TEST(ProgressBusy, OnJumpsToARandomPositionBelowOneHundredAndShowsTheBar) {
  QWidget form;
  auto* bar = new QProgressBar(&form);
  bar->hide();
  QTimer timer;
  timer.start(60000);
  QSet<int> positions;
  for (int i = 0; i < 60; ++i) {
    proc_SetProgressBusy(bar, &timer, true);
    ASSERT_GE(bar->value(), 0);
    ASSERT_LE(bar->value(), 99);
    positions.insert(bar->value());
  }
  EXPECT_GT(positions.size(), 1);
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
  EXPECT_LT(edit.value(), 100.0);
  EXPECT_FALSE(edit.cleanText().startsWith(QStringLiteral("100")));

  QString typed = QStringLiteral("100.0%");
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
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(edit.value(), 3500);
  EXPECT_EQ(edit.text(), QStringLiteral("3,500원"));
  EXPECT_EQ(edit.valueText(), QStringLiteral("3500"));
  typeInto(edit, QStringLiteral("12.5"));
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.value(), std::trunc(edit.value()));  // no decimals in whole won
  EXPECT_FALSE(edit.text().contains(QLatin1Char('.')));

  rate.setChecked(true);
  proc_SetRateOrMoneyEdit(&edit, nullptr);
  EXPECT_TRUE(edit.isMoneyInput());
  EXPECT_EQ(edit.suffix(), QStringLiteral("원"));
  proc_SetRateOrMoneyEdit(nullptr, &rate);
}

TEST(RateOrMoneyEdit, TheValueDoesNotStepByWheelOrArrowKeys) {
  AmountEdit edit;
  edit.setValue(1000);
  QTest::keyClick(&edit, Qt::Key_Up);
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
  edit.setTextCursor(cursor);
  edit.verticalScrollBar()->setValue(0);

  proc_ScrollRichEditToEnd(&edit);
  EXPECT_GT(edit.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
  EXPECT_EQ(edit.textCursor().position(), 0);
  proc_ScrollRichEditToEnd(nullptr);
}

TEST(RateOrMoneyEdit, SwitchingTheInputDoesNotRunTheChangeHandler) {
  AmountEdit edit;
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
