#pragma once
// A query result held in memory: column names and declared types, typed cells,
// a cursor, and field lookup by name ignoring case. Filled once by the cache
// query helper; read by the caller, who owns it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <variant>

// One cell: null, an integer, a real, a text or a blob, as SQLite stored it.
class TDbValue {
 public:
  enum class Kind { Null, Integer, Float, Text, Blob };

  TDbValue() = default;
  static TDbValue fromInteger(qint64 v) { return TDbValue(Data(v)); }
  static TDbValue fromFloat(double v) { return TDbValue(Data(v)); }
  static TDbValue fromText(QString v) { return TDbValue(Data(std::move(v))); }
  static TDbValue fromBlob(QByteArray v) { return TDbValue(Data(std::move(v))); }

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  // Text of the cell: empty for null, decimal for an integer, at most 15
  // significant digits without trailing zeros for a real ("37.5665").
  QString asString() const;
  // The cell as an integer: a real is rounded, a text read as a decimal
  // number; 0 when it is none.
  qint64 asInteger() const;
  // The cell as a real; a text is read locale-free ("." decimals); 0 when none.
  double asFloat() const;

  bool operator==(const TDbValue&) const = default;

 private:
  using Data = std::variant<std::monostate, qint64, double, QString, QByteArray>;
  explicit TDbValue(Data d) : data_(std::move(d)) {}
  Data data_;
};

class MemTable {
 public:
  MemTable() = default;
  // The structure: column names and the types the columns were declared with
  // (empty for an expression).
  MemTable(QStringList fieldNames, QStringList declaredTypes);

  int fieldCount() const { return static_cast<int>(names_.size()); }
  const QStringList& fieldNames() const { return names_; }
  QString fieldName(int column) const { return names_.value(column); }
  QString declaredType(int column) const { return types_.value(column); }
  // Index of the named column, ignoring case; -1 when there is none.
  int fieldIndex(const QString& name) const;
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

  int recordCount() const { return fieldCount() ? static_cast<int>(cells_.size() / fieldCount()) : 0; }
  bool isEmpty() const { return recordCount() == 0; }

  // Cursor. A new table stands on its first row.
  void first() { recNo_ = 0; }
  void next() {
    if (recNo_ < recordCount()) ++recNo_;
  }
  void prior() {
    if (recNo_ > 0) --recNo_;
  }
  void last() { recNo_ = recordCount() > 0 ? recordCount() - 1 : 0; }
  // True once the cursor has moved past the last row (at once for no rows).
  bool eof() const { return recNo_ >= recordCount(); }
  // Zero-based row of the cursor.
  int recNo() const { return recNo_; }
  void setRecNo(int row) { recNo_ = qBound(0, row, recordCount()); }

  // Cells of the cursor's row; a null cell for an unknown column or past the end.
  const TDbValue& value(int column) const { return cell(recNo_, column); }
  const TDbValue& value(const QString& field) const { return cell(recNo_, fieldIndex(field)); }
  QString asString(const QString& field) const { return value(field).asString(); }
  qint64 asInteger(const QString& field) const { return value(field).asInteger(); }
  double asFloat(const QString& field) const { return value(field).asFloat(); }

  // Any cell, by zero-based row and column.
  const TDbValue& cell(int row, int column) const;

  // Filling: row after row, each row's cells in column order.
  void appendCell(TDbValue v) { cells_.push_back(std::move(v)); }

 private:
  QStringList names_;
  QStringList types_;
  QHash<QString, int> index_;  // lower-case name -> first column of that name
  QVector<TDbValue> cells_;    // row-major
  int recNo_ = 0;
};

// The columns of a fixed list of names (fieldIndex of each, -1 for a missing
// one) in the tables a writer is given. The rows of one kept statement share
// their field names, so the names are looked up once per statement (a few
// kept: one per count of pushed rows asked for), not once per table.
class TFieldMap {
 public:
  explicit TFieldMap(QStringList names) : names_(std::move(names)) {}
  const QList<int>& of(const MemTable& table);

 private:
  struct TShape {
    QStringList names;  // a table's field names, shared with it
    QList<int> fields;
  };
  QStringList names_;
  QList<TShape> shapes_;  // the last few, newest first
};
