#pragma once
// A loaded amount that an edit shows rounded (cut to whole won, a rate with
// one decimal) keeps its loaded value beside it, in dynamic properties of the
// edit: a value the user did not change is read back exactly as loaded.

class AmountEdit;

// Shows `shown` and keeps `loaded` with the text shown for it.
void proc_SetLoadedAmount(AmountEdit* edit, double loaded, double shown);
// The edit still shows the text shown for its loaded value.
bool func_IsAsLoaded(const AmountEdit* edit);
// The loaded value while it is unchanged, else the shown value.
double func_AmountAsLoaded(const AmountEdit* edit);
// The loaded value while it is unchanged, else the shown value cut to whole
// units, as the forms read an amount.
double func_WholeAmountOrLoaded(const AmountEdit* edit);
