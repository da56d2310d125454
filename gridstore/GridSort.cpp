/*
 * Works out the order of a range of rows without moving any of them. Each cell under a usable key
 * is first reduced to a class plus a number or text, so a cell is parsed once and not at each
 * comparison. A stable sort of the row offsets then goes through the keys, comparing classes first
 * and values within a class, until one key differs.
 */
#include "gridstore/GridSort.h"

#include <QDate>
#include <algorithm>
#include <numeric>

#include "gridstore/GridRowBlock.h"

namespace {

// Sort value of one cell for one key.
struct TSortValue {
  int cls = 0;  // automatic: 0 empty, 1 number, 2 text
  double number = 0;
  const QString* text = nullptr;
};

}  // namespace

bool func_GridReadNumber(const QString& text, double& value) {
  QString t = text.trimmed();
  if (t.isEmpty()) return false;
  // Commas go wherever they stand, so "1,2,3" reads as 123, while a lone "," leaves an empty text
  // and the read fails.
  if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char(','));
  bool ok = false;
  value = t.toDouble(&ok);
  return ok;
}

bool func_GridReadDate(const QString& text, double& value) {
  const QString t = text.trimmed();
  QDate d;
  if (t.size() == 10)
    d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
  else if (t.size() == 8)
    d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
  if (!d.isValid()) return false;
  value = static_cast<double>(d.toJulianDay());
  return true;
}

std::vector<int> func_GridSortOrder(const std::vector<TGridRow>& rows, int first, int count,
                                    const QList<TSortKey>& keys, int colCount) {
  QList<TSortKey> valid;
  for (const auto& k : keys)
    if (k.col >= 0 && k.col < colCount) valid.append(k);
  const int n = count;
  if (valid.isEmpty() || n < 2) return {};

  std::vector<std::vector<TSortValue>> values(valid.size(), std::vector<TSortValue>(n));
  for (int k = 0; k < valid.size(); ++k) {
    for (int i = 0; i < n; ++i) {
      const QString& t = rows[std::size_t(first + i)].cells[valid[k].col];
      TSortValue& v = values[k][i];
      // Points into the caller's rows, which must stay unchanged until the sort is done.
      v.text = &t;
      switch (valid[k].style) {
        case TSortStyle::ssAlphabetic:
        case TSortStyle::ssAlphaNoCase: v.cls = 0; break;
        case TSortStyle::ssNumeric:
          v.cls = 0;
          if (!func_GridReadNumber(t, v.number)) v.number = 0;
          break;
        case TSortStyle::ssDate:
          v.cls = func_GridReadDate(t, v.number) ? 1 : 0;
          break;
        // Cells "", "10", "9", "abc" get classes 0, 1, 1, 2, so ascending gives offsets 0, 2, 1,
        // 3.
        case TSortStyle::ssAutomatic:
          if (t.isEmpty()) v.cls = 0;
          else if (func_GridReadNumber(t, v.number)) v.cls = 1;
          else v.cls = 2;
          break;
      }
    }
  }
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (int k = 0; k < valid.size(); ++k) {
      const TSortValue& va = values[k][a];
      const TSortValue& vb = values[k][b];
      int c = 0;
      if (va.cls != vb.cls) {
        c = va.cls < vb.cls ? -1 : 1;
      } else if (valid[k].style == TSortStyle::ssDate && va.cls == 0) {
        c = 0;  // texts that are no dates keep their order
      } else if (valid[k].style == TSortStyle::ssNumeric || va.cls == 1) {
        c = va.number < vb.number ? -1 : (va.number > vb.number ? 1 : 0);
      } else {
        c = va.text->compare(*vb.text, valid[k].style == TSortStyle::ssAlphaNoCase ? Qt::CaseInsensitive
                                                                                    : Qt::CaseSensitive);
      }
      // Descending flips the test instead of reversing the result, so rows equal in every key keep
      // their given order.
      if (c != 0) return valid[k].ascending ? c < 0 : c > 0;
    }
    return false;
  });
  return order;
}
