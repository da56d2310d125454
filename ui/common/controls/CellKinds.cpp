/*
 * Formats one cache value as grid cell text, chosen by the column's kind; distances are built
 * here, the other kinds use shared converters or a plain comparison.
 */
#include "ui/common/controls/CellKinds.h"

#include <QLocale>

#include "core/CommonUtils.h"
#include "localdb/MemTable.h"

namespace {

// metres / 1000 as "#,###,##0.000".
QString distanceText(double metres) {
  // Fixed to three decimals before splitting, so both parts come from the same text: 1234567
  // metres give "1234.567", then "1,234" and ".567".
  const QString fixed = func_FloatToFixedText(3, metres / 1000.0);
  const qsizetype dot = fixed.indexOf(u'.');
  // The sign is kept apart because the whole part can lose it: -500 metres give "-0.500", whose
  // whole part is just 0.
  const bool negative = fixed.startsWith(u'-');
  const QString whole = fixed.mid(negative ? 1 : 0, dot - (negative ? 1 : 0));
  return (negative ? QStringLiteral("-") : QString()) + func_IntToMoneyText(whole.toLongLong()) + fixed.mid(dot);
}

}  // namespace

QString func_CellText(TCellKind kind, const TDbValue& v) {
  switch (kind) {
    case TCellKind::Integer: return QString::number(v.asInteger());
    case TCellKind::Text: return v.asString();
    case TCellKind::YesNo: return v.asString() == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    case TCellKind::Decimal: return func_FloatToText(v.asFloat());
    case TCellKind::Money: return func_FloatToMoneyText(v.asFloat());
    case TCellKind::Distance: return distanceText(v.asFloat());
    case TCellKind::Integers: return func_ArgOfIntegerToText(func_TextToArgOfInteger(v.asString()));
  }
  return QString();
}
