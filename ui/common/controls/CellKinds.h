#pragma once
// How a grid shows one cache column in one cell: the forms shared by the
// board's and the rider list's row writers.
//
//   put(col, func_CellText(TCellKind::Money, value));  // "#,##0"

#include <QString>

class TDbValue;

enum class TCellKind { Integer, Text, YesNo, Decimal, Money, Distance, Integers };

// One cache column in one column of the grid's column record `Cols`.
template <class Cols>
struct TSimpleCell {
  int Cols::*member;
  const char* column;
  TCellKind kind;
};

// The cell text of a value: Y/N only for a stored "Y", decimals in their
// shortest form, money "#,##0", a distance in metres as km "#,##0.000", an
// integer list as comma text.
QString func_CellText(TCellKind kind, const TDbValue& value);
