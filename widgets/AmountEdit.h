#pragma once
// The number edit of the forms: money input (whole won, thousands
// separators) or floating-point input with a number of decimals and a
// largest value, each with a suffix. Input beyond the largest value or the
// decimals is refused as it is typed; the value never steps by wheel or
// arrow keys. Numbers are shown and read locale-free ("." decimals).

#include <QDoubleSpinBox>

class QCheckBox;

class AmountEdit : public QDoubleSpinBox {
  Q_OBJECT

 public:
  static constexpr double moneyMax = 999999999999.0;

  explicit AmountEdit(QWidget* parent = nullptr);

  // Switching the input never runs the change handlers. The value is kept
  // exactly when it fits the new input (range and decimals), else it becomes 0.
  // Whole amounts with thousands separators, from 0 to moneyMax.
  void setMoneyInput(const QString& suffix);
  // Amounts with `decimals` decimals from 0 to `maxValue`.
  void setFloatInput(int decimals, double maxValue, const QString& suffix);
  bool isMoneyInput() const { return m_money; }

  // The value as plain text with the input's decimals ("12.5", "3000").
  QString valueText() const;

  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;

 private:
  void switchInput(bool money, int decimals, double maxValue, const QString& suffix);
  bool m_money = true;
};

// Switches a fee edit between a percentage and a money amount by its check
// box: checked, one decimal, at most 99.9, suffix "%"; otherwise whole won,
// suffix "원" (also without a check box).
void proc_SetRateOrMoneyEdit(AmountEdit* edit, const QCheckBox* checkBox);
