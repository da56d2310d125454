#include "widgets/AmountEdit.h"

#include <QCheckBox>
#include <QLocale>
#include <QSignalBlocker>
#include <cmath>

AmountEdit::AmountEdit(QWidget* parent) : QDoubleSpinBox(parent) {
  QLocale plain = QLocale::c();
  plain.setNumberOptions(QLocale::DefaultNumberOptions);  // separators where shown
  setLocale(plain);
  setButtonSymbols(QAbstractSpinBox::NoButtons);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  setMoneyInput(QStringLiteral("원"));
}

namespace {

// The value fits an input when it lies in the range and has no more decimals.
bool fits(double value, int decimals, double maxValue) {
  if (!(value >= 0.0 && value <= maxValue)) return false;
  const double scaled = value * std::pow(10.0, decimals);
  return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

}  // namespace

void AmountEdit::setMoneyInput(const QString& suffix) {
  switchInput(true, 0, moneyMax, suffix);
}

void AmountEdit::setFloatInput(int decimals, double maxValue, const QString& suffix) {
  switchInput(false, decimals, maxValue, suffix);
}

void AmountEdit::switchInput(bool money, int decimals, double maxValue, const QString& suffix) {
  const QSignalBlocker quiet(this);
  // A value that does not fit the new input is cleared rather than rounded or
  // cut to the limit: 3,000 won never becomes 99.9 %, 12.5 % never 13 won.
  const double kept = value();
  const double next = fits(kept, decimals, maxValue) ? kept : 0.0;
  m_money = money;
  setGroupSeparatorShown(money);
  setDecimals(decimals);
  setRange(0.0, maxValue);
  setSuffix(suffix);
  setValue(next);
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
