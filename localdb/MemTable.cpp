/*
 * Reads the typed cells of a query result and finds its columns by name. Conversions never fail: a
 * cell that does not fit the wanted type gives empty text or 0. A column name becomes an index
 * through the lower-case hash built by the constructor, and a missing name gives -1, which the
 * cell lookup answers with one shared null cell. A writer handling many tables of the same shape
 * keeps those indexes in a field map instead of looking them up per table.
 */
#include "localdb/MemTable.h"

#include <cmath>

namespace {

const TDbValue kNullCell;

bool isLowerAscii(const QString& s) {
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u >= 0x80 || (u >= 'A' && u <= 'Z')) return false;
  }
  return true;
}

qint64 roundToInteger(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);  // half to even, as the console always rounded
  // The bound lies just below 2^63 (about 9.223e18), so the cast below cannot overflow, which
  // would be undefined.
  if (r >= 9.2e18 || r <= -9.2e18) return 0;
  return static_cast<qint64>(r);
}

}  // namespace

QString TDbValue::asString() const {
  switch (kind()) {
    case Kind::Null:
      return {};
    case Kind::Integer:
      return QString::number(std::get<qint64>(data_));
    case Kind::Float: {
      const double v = std::get<double>(data_);
      if (v == 0) return QStringLiteral("0");  // also -0
      // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3".
      return QString::number(v, 'g', 15);
    }
    case Kind::Text:
      return std::get<QString>(data_);
    case Kind::Blob:
      return QString::fromUtf8(std::get<QByteArray>(data_));
  }
  return {};
}

qint64 TDbValue::asInteger() const {
  switch (kind()) {
    case Kind::Integer:
      return std::get<qint64>(data_);
    case Kind::Float:
      return roundToInteger(std::get<double>(data_));
    case Kind::Text: {
      const QString t = std::get<QString>(data_).trimmed();
      bool ok = false;
      // Whole numbers are tried first because a double loses digits above 2^53. "12.5" falls
      // through to the double and rounds to 12, the even neighbour.
      const qint64 v = t.toLongLong(&ok);
      if (ok) return v;
      const double d = t.toDouble(&ok);
      return ok ? roundToInteger(d) : 0;
    }
    default:
      return 0;
  }
}

double TDbValue::asFloat() const {
  switch (kind()) {
    case Kind::Integer:
      return static_cast<double>(std::get<qint64>(data_));
    case Kind::Float:
      return std::get<double>(data_);
    case Kind::Text: {
      bool ok = false;
      const double d = std::get<QString>(data_).trimmed().toDouble(&ok);
      return ok ? d : 0;
    }
    default:
      return 0;
  }
}

MemTable::MemTable(QStringList fieldNames, QStringList declaredTypes)
    : names_(std::move(fieldNames)), types_(std::move(declaredTypes)) {
  index_.reserve(names_.size());
  for (int i = 0; i < names_.size(); ++i) {
    const QString key = names_[i].toLower();
    // When two columns share a name, the first one keeps it.
    if (!index_.contains(key)) index_.insert(key, i);
  }
}

int MemTable::fieldIndex(const QString& name) const {
  // Most callers already write the names in lower case: no copy then.
  const auto it = isLowerAscii(name) ? index_.constFind(name) : index_.constFind(name.toLower());
  return it == index_.constEnd() ? -1 : it.value();
}

// The reference returned holds only until the next call, which may reorder or drop shapes. Lists
// are matched by the address of their shared data, so equal names held in separate lists count as
// separate shapes.
const QList<int>& TFieldMap::of(const MemTable& table) {
  constexpr int kept = 8;
  const QStringList& names = table.fieldNames();
  // Held here, the shared names cannot be freed and their place taken by
  // another shape's.
  for (int i = 0; i < shapes_.size(); ++i)
    if (!names.isEmpty() && names.constData() == shapes_[i].names.constData() &&
        names.size() == shapes_[i].names.size()) {
      if (i > 0) shapes_.move(i, 0);
      return shapes_.first().fields;
    }
  if (shapes_.size() >= kept) shapes_.removeLast();
  TShape shape{names, {}};
  shape.fields.reserve(names_.size());
  for (const QString& name : names_) shape.fields.append(table.fieldIndex(name));
  shapes_.prepend(std::move(shape));
  return shapes_.first().fields;
}

const TDbValue& MemTable::cell(int row, int column) const {
  const int n = fieldCount();
  if (column < 0 || column >= n || row < 0 || row >= recordCount()) return kNullCell;
  // Row-major: with 3 columns, row 2 and column 1 is cell 7.
  return cells_[static_cast<qsizetype>(row) * n + column];
}
