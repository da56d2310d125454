#include "widgets/AmountEdit.h"

#include <QCheckBox>
#include <QLocale>
#include <QSignalBlocker>

AmountEdit::AmountEdit(QWidget* parent) : QDoubleSpinBox(parent) {
  QLocale plain = QLocale::c();
  plain.setNumberOptions(QLocale::DefaultNumberOptions);  // separators where shown
  setLocale(plain);
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  setMoneyInput(QStringLiteral("원"));
}

void AmountEdit::setMoneyInput(const QString& suffix) {
  const QSignalBlocker quiet(this);
  m_money = true;
  setDecimals(0);
  setRange(0.0, moneyMax);
  setGroupSeparatorShown(true);
  setSuffix(suffix);
}

void AmountEdit::setFloatInput(int decimals, double maxValue, const QString& suffix) {
  const QSignalBlocker quiet(this);
  m_money = false;
  setGroupSeparatorShown(false);
  setDecimals(decimals);
  setRange(0.0, maxValue);
  setSuffix(suffix);
}

QString AmountEdit::valueText() const { return QString::number(value(), 'f', decimals()); }

void AmountEdit::stepBy(int) {}

QAbstractSpinBox::StepEnabled AmountEdit::stepEnabled() const { return StepNone; }

void proc_SetRateOrMoneyEdit(AmountEdit* edit, const QCheckBox* checkBox) {
  if (!edit) return;
  if (checkBox && checkBox->isChecked())
    edit->setFloatInput(1, 99.9, QStringLiteral("%"));
  else
    edit->setMoneyInput(QStringLiteral("원"));
}
