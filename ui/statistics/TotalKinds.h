#pragma once
// The deposit-kind filters of the ledger and the deposit statistics: each
// check item of a kind list stands for a set of kind codes. The tables are in
// the order the items are taken, which is the order of the codes sent and of
// the captions in the list's summary.

#include <QString>
#include <QStringList>
#include <span>

class CheckDropDown;

struct TKindItem {
  const char* item;   // the check item's name
  const char* codes;  // its kind codes as comma text; "" for none
};

struct TKindFilter {
  QStringList codes;  // empty: no kind filter
  QString caption;    // the list's summary
};

// The ledger's items, and those of the deposit statistics.
std::span<const TKindItem> func_LedgerKindItems();
std::span<const TKindItem> func_TotalsKindItems();

// The codes and captions of the ticked items, in the table's order. The
// "all" item ticked, or no code at all, gives no codes and the all item's
// caption.
TKindFilter func_KindFilter(const CheckDropDown& list, std::span<const TKindItem> table, const char* allItem);
