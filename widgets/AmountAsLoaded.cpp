/*
 * Keeps a loaded amount beside its edit, as dynamic properties, so that a field whose text is
 * unchanged gives back the exact loaded value and not its displayed form.
 */
#include "widgets/AmountAsLoaded.h"

#include <QVariant>
#include <cmath>

#include "widgets/AmountEdit.h"

namespace {

constexpr const char* loadedValueProperty = "loadedAmount";
constexpr const char* loadedTextProperty = "loadedAmountText";

}  // namespace

void proc_SetLoadedAmount(AmountEdit* edit, double loaded, double shown) {
  if (!edit) return;
  edit->setValue(shown);
  edit->setProperty(loadedValueProperty, loaded);
  // Read back after setValue(), so later comparisons are with the edit's own formatting.
  edit->setProperty(loadedTextProperty, edit->valueText());
}

bool func_IsAsLoaded(const AmountEdit* edit) {
  if (!edit) return false;
  const QVariant text = edit->property(loadedTextProperty);
  return text.isValid() && edit->valueText() == text.toString();
}

double func_AmountAsLoaded(const AmountEdit* edit) {
  if (!edit) return 0;
  return func_IsAsLoaded(edit) ? edit->property(loadedValueProperty).toDouble() : edit->value();
}

double func_WholeAmountOrLoaded(const AmountEdit* edit) {
  if (!edit) return 0;
  // A changed amount loses its fraction towards zero: -12.9 gives -12.
  return func_IsAsLoaded(edit) ? edit->property(loadedValueProperty).toDouble() : std::trunc(edit->value());
}
