#pragma once
// The cache-writer kit: statements of the local cache built from column maps,
// every value a bound parameter.
//
//   const CacheWriter::TColumnMap<TShopAbbrDto> shopColumns{
//       {"no", &TShopAbbrDto::no},
//       {"name", &TShopAbbrDto::name},
//       {"quarter_no", [](const TShopAbbrDto& s) { return s.company.quarter.no; }},
//   };
//   CacheWriter::TBatch batch;
//   for (const auto& shop : shops) batch.add(CacheWriter::func_InsertOrReplace("t_shop", shopColumns.row(shop)));
//   batch.run();  // one transaction: every row or none
//
// Values are stored as the cache keeps them: texts as they are, numbers as
// numbers, Booleans as "Y"/"N", code and number lists as comma text.
//
// Table, column and ordering names come from the code, never from a record:
// the builders refuse a name that is not a plain SQL name (TCacheNameError).

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "core/CommonUtils.h"
#include "core/CustomDataTypeDto.h"
#include "dto/RecordMembers.h"
#include "localdb/DbStatement.h"
#include "localdb/MemTable.h"

namespace ApiUtils {
class JsonObject;
}

namespace CacheWriter {

// A table, column or ordering text that is not made of plain SQL names.
class TCacheNameError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// ---------------------------------------------------------------------------
// Values

inline QVariant func_DbValue(const QString& value) { return value; }
QVariant func_DbValue(bool value);  // "Y" / "N"
inline QVariant func_DbValue(qint32 value) { return static_cast<qlonglong>(value); }
inline QVariant func_DbValue(qint64 value) { return static_cast<qlonglong>(value); }
inline QVariant func_DbValue(double value) { return value; }
inline QVariant func_DbValue(long double value) { return static_cast<double>(value); }
QVariant func_DbValue(const TArgOfString& values);   // comma text
QVariant func_DbValue(const TArgOfInteger& values);  // comma text
inline QVariant func_DbValue(const QVariant& value) { return value; }
inline QVariant func_DbValue(const char* value) { return QString::fromUtf8(value); }

// A declared member's value as the cache stores it: an option member
// (TMemberKind::Option) the value of the option its name keys. A member
// without a stored form (a list of records) is never written.
template <class V>
QVariant func_MemberDbValue(const V& value, const char* member) {
  if constexpr (std::is_same_v<V, TOptionValues>)
    return func_GetOptionValue(value, QString::fromLatin1(member));
  else if constexpr (requires { func_DbValue(value); })
    return func_DbValue(value);
  else
    throw std::logic_error(std::string("the member ") + member + " has no stored form");
}

// ---------------------------------------------------------------------------
// Pushed members

// The members a pushed body carries, each by its dotted path
// ("company.quarter.no"): every member of the body, nested objects walked (a
// null member is carried, as an empty value). A push writes the columns of
// the members it carries and no others.
class TCarried {
 public:
  TCarried() = default;  // carries nothing
  explicit TCarried(const ApiUtils::JsonObject& body);
  // A whole record: every member carried.
  static TCarried all() {
    TCarried carried;
    carried.all_ = true;
    return carried;
  }

  bool has(const QString& member) const { return all_ || members_.contains(member); }
  // A member the push stands for without carrying it (a stamp of its own).
  TCarried& add(const QString& member) {
    members_.insert(member);
    return *this;
  }

 private:
  QSet<QString> members_;
  bool all_ = false;
};

// ---------------------------------------------------------------------------
// Rows

// One row: columns and their values, in order.
struct TRow {
  QStringList columns;
  QVariantList values;

  template <class V>
  TRow& set(const QString& column, const V& value) {
    columns.append(column);
    values.append(func_DbValue(value));
    return *this;
  }
  int size() const { return static_cast<int>(columns.size()); }
  // The row without the named columns, or with only them (in row order).
  TRow without(const QStringList& leftOut) const;
  TRow only(const QStringList& kept) const;

 private:
  TRow filtered(const QStringList& names, bool keep) const;
};

// The columns of one entity and where each takes its value: a field (a
// pointer to a member) or a routine of the record; and, for the records a
// push brings, the body member it is read from ("company.quarter.no").
template <class T>
class TColumnMap {
 public:
  struct TColumn {
    template <class Source>
    TColumn(const char* columnName, Source source)  // NOLINT: the entries of a braced map
        : name(QString::fromUtf8(columnName)),
          value([source](const T& record) { return func_DbValue(std::invoke(source, record)); }) {}
    template <class Source>
    TColumn(const char* columnName, const char* bodyMember, Source source)  // NOLINT
        : TColumn(columnName, std::move(source)) {
      member = QString::fromUtf8(bodyMember);
    }

    QString name;
    std::function<QVariant(const T&)> value;
    QString member;  // empty: not read from a body
  };

  TColumnMap(std::initializer_list<TColumn> columns) : columns_(columns) {}

  // The row of a record, every column of the map in order.
  TRow row(const T& record) const {
    TRow result;
    result.columns.reserve(columns_.size());
    result.values.reserve(columns_.size());
    for (const TColumn& c : columns_) {
      result.columns.append(c.name);
      result.values.append(c.value(record));
    }
    return result;
  }
  // The columns whose body member a push carries, in map order.
  QStringList carried(const TCarried& carried) const {
    QStringList names;
    for (const TColumn& c : columns_)
      if (!c.member.isEmpty() && carried.has(c.member)) names.append(c.name);
    return names;
  }
  // The values of a record's row alone, in map order (for statements whose
  // text is made once).
  QVariantList values(const T& record) const {
    QVariantList result;
    result.reserve(columns_.size());
    for (const TColumn& c : columns_) result.append(c.value(record));
    return result;
  }
  // The map without the named columns, or with only them (in map order).
  TColumnMap without(const QStringList& names) const { return filtered(names, false); }
  TColumnMap only(const QStringList& names) const { return filtered(names, true); }
  // This map followed by another's columns.
  TColumnMap operator+(const TColumnMap& more) const {
    TColumnMap result(*this);
    result.columns_ += more.columns_;
    return result;
  }

  QStringList columns() const {
    QStringList names;
    for (const TColumn& c : columns_) names.append(c.name);
    return names;
  }
  int size() const { return static_cast<int>(columns_.size()); }

 private:
  TColumnMap() = default;
  TColumnMap filtered(const QStringList& names, bool keep) const {
    TColumnMap result;
    for (const TColumn& c : columns_)
      if (names.contains(c.name) == keep) result.columns_.append(c);
    return result;
  }

  QList<TColumn> columns_;

  template <class R, class F>
  friend TColumnMap<R> func_DeclaredMap(std::span<const TMemberDecl<R, F>> members);
};

// The map of a declared record (dto/RecordMembers.h): a column per member in
// its order, named by func_MemberColumn, carried by the member's key; the
// members the map never writes (stamps, unwritten and kept columns) left out.
template <class T, class F>
TColumnMap<T> func_DeclaredMap(std::span<const TMemberDecl<T, F>> members) {
  TColumnMap<T> map;
  for (const TMemberDecl<T, F>& m : members) {
    if (m.use == TMemberUse::Stamp || m.use == TMemberUse::Unwritten || m.use == TMemberUse::Kept) continue;
    const auto field = m.field;
    const char* const name = m.member;
    const auto value = [field, name](const T& record) {
      return std::visit([&](auto member) { return func_MemberDbValue(func_MemberRef(record, member), name); }, field);
    };
    map.columns_.append(typename TColumnMap<T>::TColumn(func_MemberColumn(m.member).constData(), m.path, value));
  }
  return map;
}

// ---------------------------------------------------------------------------
// Conditions

// A where clause: conditions joined by "and", each with bound values. No
// condition at all matches every row.
class TWhere {
 public:
  TWhere() = default;

  // column <op> ?; op is one of = <> < <= > >=.
  TWhere& compare(const QString& column, const char* op, const QVariant& value);
  TWhere& equals(const QString& column, const QVariant& value) { return compare(column, "=", value); }
  TWhere& notEquals(const QString& column, const QVariant& value) { return compare(column, "<>", value); }
  TWhere& greater(const QString& column, const QVariant& value) { return compare(column, ">", value); }
  // column between ? and ? (both ends included).
  TWhere& between(const QString& column, const QVariant& from, const QVariant& to);
  // column in (?, ?, ...); an empty list matches no row.
  TWhere& in(const QString& column, const QVariantList& values);
  TWhere& in(const QString& column, const TArgOfString& values);
  TWhere& in(const QString& column, const TArgOfInteger& values);
  // The comma-item match: the code is a whole item of the column's comma
  // text ("MC" is in "M,MC", not in "MCX"), exactly and with its case.
  TWhere& commaItem(const QString& column, const QString& code);
  // Any of the codes is a whole item (one group joined by "or"); an empty
  // list matches no row.
  TWhere& anyCommaItem(const QString& column, const TArgOfString& codes);
  // The column's text holds `text` as it is: a bound LIKE whose "%", "_" and
  // "\" in the text are escaped, so none of them acts as a pattern (ASCII
  // letters match without regard to case, as LIKE does).
  TWhere& contains(const QString& column, const QString& text);
  // One group of alternatives joined by "or"; an empty group matches no row.
  TWhere& anyOf(const QList<TWhere>& alternatives);
  // A condition of the caller's own: SQL made by the code (never from a
  // record) with its values bound.
  TWhere& raw(const QString& sql, const QVariantList& values = {});
  // Every condition of `other` too, after these.
  TWhere& all(const TWhere& other);

  bool isEmpty() const { return parts_.isEmpty(); }
  // "a = ? and b in (?, ?)"; empty for no condition.
  QString sql() const;
  const QVariantList& params() const { return params_; }

 private:
  QStringList parts_;
  QVariantList params_;
};

// ---------------------------------------------------------------------------
// Statements

TDbStatement func_InsertOrReplace(const QString& table, const TRow& row);
TDbStatement func_Insert(const QString& table, const TRow& row);
// The write of a pushed record: "insert into <table> (...) values (...) on
// conflict (<key>) do update set" the columns named in `update` alone, so a
// new row gets the whole `row` and a present one only what the push
// carried ("do nothing" when `update` names no column of the row).
TDbStatement func_Upsert(const QString& table, const TRow& row, const QString& key, const QStringList& update);
// "update <table> set a = ?, b = ? where ..."; the row must not be empty.
TDbStatement func_Update(const QString& table, const TRow& row, const TWhere& where);
// "delete from <table> where ..."; no condition deletes every row.
TDbStatement func_Delete(const QString& table, const TWhere& where = TWhere());
// "select <columns or *> from <table> where ... order by ...".
TDbStatement func_Select(const QString& table, const QStringList& columns, const TWhere& where = TWhere(),
                         const QString& orderBy = QString());

// ---------------------------------------------------------------------------
// Running

// One statement in a transaction of its own; true when it was committed.
bool func_Run(const TDbStatement& statement);
// The update of the row whose `no` is given, in a transaction of its own;
// an empty row runs nothing and answers true.
bool func_RunRowUpdate(const QString& table, const TRow& row, qint64 no);

// Statements that run as one transaction: every one of them is stored or
// none.
class TBatch {
 public:
  TBatch& add(TDbStatement statement) {
    statements_.append(std::move(statement));
    return *this;
  }
  TBatch& add(const TDbStatements& statements) {
    statements_ += statements;
    return *this;
  }
  bool isEmpty() const { return statements_.isEmpty(); }
  int size() const { return static_cast<int>(statements_.size()); }
  const TDbStatements& statements() const { return statements_; }

  // Runs the batch in one transaction and empties it; true when it was
  // committed. An empty batch runs nothing and answers true. After a failure
  // nothing of it is stored and the batch keeps the statements that did not
  // run (the failing one first).
  bool run();

 private:
  TDbStatements statements_;
};

// The name checks of the builders, for code that writes its own SQL.
bool func_IsPlainName(const QString& name);

// A cached value read back into a field of its type, as the kit stored it.
inline void proc_CellInto(const TDbValue& v, QString& target) { target = v.asString(); }
inline void proc_CellInto(const TDbValue& v, bool& target) { target = v.asString() == QLatin1String("Y"); }
inline void proc_CellInto(const TDbValue& v, double& target) { target = v.asFloat(); }
inline void proc_CellInto(const TDbValue& v, qint32& target) { target = static_cast<qint32>(v.asInteger()); }
inline void proc_CellInto(const TDbValue& v, qint64& target) { target = v.asInteger(); }
inline void proc_CellInto(const TDbValue& v, TArgOfString& target) {
  target = func_TextToArgOfString(v.asString());
}
inline void proc_CellInto(const TDbValue& v, TArgOfInteger& target) {
  target = func_TextToArgOfInteger(v.asString());
}

}  // namespace CacheWriter
