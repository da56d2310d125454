/*
 * Reads a colour text as hexadecimal after $ or 0x, else as decimal, and drops the top byte before
 * the swap: $000000FF gives 0xFFFF0000.
 */
#include "core/BgrColor.h"

std::optional<quint32> func_BgrTextToRgb(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  qulonglong v = 0;
  if (t.startsWith(QLatin1Char('$')))
    v = t.mid(1).toULongLong(&ok, 16);
  else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    v = t.mid(2).toULongLong(&ok, 16);
  else
    v = t.toULongLong(&ok, 10);
  if (!ok || v > 0xFFFFFFFFull) return std::nullopt;
  return func_BgrToRgb(static_cast<quint32>(v) & 0x00FFFFFFu);
}
