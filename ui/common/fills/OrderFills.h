#pragma once
// Order choices in column combos. Main thread only; the fill clears the combo
// first and selects item 0.
//
//   OrderService::proc_SetDbPaymentCashTypeCombo(ccbb_paymentCashTypeCode, 0, 1);

class ColumnComboBox;

namespace OrderService {

// Blank items, then key_03, value_03 (code, label) of the ("order",
// "paymentCashTypeCode") rows ordered by value_01, value_02; same-index fill.
// Errors under "OrderService".
void proc_SetDbPaymentCashTypeCombo(ColumnComboBox* combo, int firstColumn, int blankRows);

}  // namespace OrderService
