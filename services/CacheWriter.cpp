/*
 * Builds statements for the local cache as SQL text plus bound values and passes them to DataUtils
 * to run. A TRow and a TWhere are filled first, a builder joins them into a TDbStatement, and
 * func_Run or a TBatch executes it. Values travel as "?" parameters, whereas names and operators
 * must stand in the text, so they are checked and a refused one throws; only the text given to
 * TWhere::raw goes in unchecked. Throughout, the values must keep the order of their "?" marks.
 */
#include "services/CacheWriter.h"

#include <QRegularExpression>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "localdb/DataUtils.h"
#include "net/ApiUtils.h"

namespace CacheWriter {

namespace {

// Returns its argument so that the check can stand inside an arg() call. The reference is to the
// caller's own string and lives no longer than that.
const QString& checkedName(const QString& name) {
  if (!func_IsPlainName(name)) throw TCacheNameError("not a plain SQL name: " + name.toStdString());
  return name;
}

// "name", "a, b desc", "key_01, key_02, value_02 asc".
const QString& checkedOrder(const QString& orderBy) {
  // Each item is a plain name with an optional asc or desc in either case. "key_01, value_02 DESC"
  // passes; "lower(name)", "2" and "name;" throw.
  static const QRegularExpression order(
      QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(?i:asc|desc))?"
                     "(\\s*,\\s*[A-Za-z_][A-Za-z0-9_]*(\\s+(?i:asc|desc))?)*\\s*$"));
  if (!order.match(orderBy).hasMatch()) throw TCacheNameError("not a plain ordering: " + orderBy.toStdString());
  return orderBy;
}

QString columnList(const QStringList& columns) {
  // The names are checked one by one before joining, since the commas of the joined text would
  // fail the check.
  for (const QString& c : columns) checkedName(c);
  return columns.join(QStringLiteral(", "));
}

TDbStatement insertStatement(const char* verb, const QString& table, const TRow& row) {
  // columns and values are public lists and can get out of step. The placeholders are counted from
  // the columns, so a value list of another length would not fit the "?" marks.
  if (row.columns.isEmpty() || row.columns.size() != row.values.size())
    throw std::invalid_argument("a cache row needs columns and one value for each");
  return TDbStatement(QStringLiteral("%1 into %2 (%3) values (%4)")
                          .arg(QLatin1String(verb), checkedName(table), columnList(row.columns),
                               DataUtils::func_Placeholders(row.size())),
                      row.values);
}

QString whereText(const TWhere& where) {
  return where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql();
}

}  // namespace

bool func_IsPlainName(const QString& name) {
  // A letter or "_", then letters, digits and "_": nothing else, not even a
  // line break at the end.
  if (name.isEmpty()) return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    // Only ASCII counts. "key_01" passes; "1key" fails at its first character because a digit
    // needs i > 0, and a blank or an accented letter fails anywhere.
    if (!letter && !(i > 0 && c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Values

QVariant func_DbValue(bool value) { return func_BoolToYN(value); }

// ---------------------------------------------------------------------------
// Pushed members

namespace {

void addMembers(QSet<QString>& members, const ApiUtils::JsonObject& object, const QString& prefix) {
  for (int i = 0; i < object.count(); ++i) {
    // The body {"company":{"quarter":{"no":3}}} adds "company", "company.quarter" and
    // "company.quarter.no". An array adds its own path only, as just objects are walked.
    const QString path = prefix + object.nameAt(i);
    members.insert(path);
    const ApiUtils::JsonValue value = object.valueAt(i);
    if (value.isObject()) addMembers(members, value.toObject(), path + u'.');
  }
}

}  // namespace

TCarried::TCarried(const ApiUtils::JsonObject& body) {
  if (body) addMembers(members_, body, QString());
}

QVariant func_DbValue(const TArgOfString& values) { return func_ArgOfStringToText(values); }

QVariant func_DbValue(const TArgOfInteger& values) { return func_ArgOfIntegerToText(values); }

TRow TRow::without(const QStringList& leftOut) const { return filtered(leftOut, false); }
TRow TRow::only(const QStringList& kept) const { return filtered(kept, true); }

TRow TRow::filtered(const QStringList& names, bool keep) const {
  TRow result;
  for (int i = 0; i < size(); ++i) {
    // An entry stays when "is named" equals keep: only() passes true, without() false. Column and
    // value are copied from the same index, so the pairs hold, and a name the row lacks is
    // ignored.
    if (names.contains(columns.at(i)) != keep) continue;
    result.columns.append(columns.at(i));
    result.values.append(values.at(i));
  }
  return result;
}

// ---------------------------------------------------------------------------
// Conditions

TWhere& TWhere::compare(const QString& column, const char* op, const QVariant& value) {
  static const QStringList operators{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                     QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
  const QString opText = QString::fromLatin1(op);
  // op becomes part of the SQL text, hence the fixed list. This test and checkedName both throw
  // before parts_ or params_ change, so a refused call leaves the clause as it was.
  if (!operators.contains(opText)) throw TCacheNameError("not a comparison: " + opText.toStdString());
  parts_.append(QStringLiteral("(%1 %2 ?)").arg(checkedName(column), opText));
  params_.append(value);
  return *this;
}

TWhere& TWhere::between(const QString& column, const QVariant& from, const QVariant& to) {
  parts_.append(QStringLiteral("(%1 between ? and ?)").arg(checkedName(column)));
  params_ << from << to;
  return *this;
}

TWhere& TWhere::in(const QString& column, const QVariantList& values) {
  // Checked up front because the empty-list branch never uses the column; a bad name is refused
  // there too.
  checkedName(column);
  if (values.isEmpty()) {
    parts_.append(QStringLiteral("(0 = 1)"));
    return *this;
  }
  parts_.append(QStringLiteral("(%1 in (%2))").arg(column, DataUtils::func_Placeholders(int(values.size()))));
  params_ += values;
  return *this;
}

TWhere& TWhere::in(const QString& column, const TArgOfString& values) {
  QVariantList list;
  list.reserve(values.size());
  for (const QString& v : values) list.append(v);
  return in(column, list);
}

TWhere& TWhere::in(const QString& column, const TArgOfInteger& values) {
  QVariantList list;
  list.reserve(values.size());
  for (qint32 v : values) list.append(static_cast<qlonglong>(v));
  return in(column, list);
}

// Tracing "MC": the column text "M,MC" becomes ",M,MC," and ",MC," is found at position 3, so the
// row matches; "MCX" becomes ",MCX," and instr gives 0. ifnull is needed because joining a null
// column with commas would give null.
TWhere& TWhere::commaItem(const QString& column, const QString& code) {
  // instr over the texts with a comma before and after: exact and bound,
  // so no character of the code acts as a pattern.
  parts_.append(QStringLiteral("(instr(',' || ifnull(%1, '') || ',', ',' || ? || ',') > 0)").arg(checkedName(column)));
  params_.append(code);
  return *this;
}

TWhere& TWhere::anyCommaItem(const QString& column, const TArgOfString& codes) {
  QList<TWhere> alternatives;
  // Each code gets a TWhere of its own so that anyOf can join them by "or"; chaining commaItem on
  // this object would demand all codes at once.
  for (const QString& code : codes) alternatives.append(TWhere().commaItem(column, code));
  return anyOf(alternatives);
}

TWhere& TWhere::contains(const QString& column, const QString& text) {
  QString escaped = text;
  // The backslash must be escaped first, or those added for "%" and "_" would be doubled. "5%_a"
  // is bound as "%5\%\_a%". An empty text gives "%%", which matches every column value that is not
  // null.
  escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
  parts_.append(QStringLiteral("(%1 like ? escape '\\')").arg(checkedName(column)));
  params_.append(QString(u'%' + escaped + u'%'));
  return *this;
}

TWhere& TWhere::anyOf(const QList<TWhere>& alternatives) {
  QStringList texts;
  for (const TWhere& w : alternatives) {
    // An alternative without conditions is skipped and does not make the whole group true. If
    // nothing is left, the group becomes (0 = 1).
    if (w.isEmpty()) continue;
    texts.append(QStringLiteral("(%1)").arg(w.sql()));
    params_ += w.params_;
  }
  parts_.append(texts.isEmpty() ? QStringLiteral("(0 = 1)") : QStringLiteral("(%1)").arg(texts.join(QStringLiteral(" or "))));
  return *this;
}

TWhere& TWhere::raw(const QString& sql, const QVariantList& values) {
  // The parentheses keep an "or" inside sql from mixing with the "and" between parts. The number
  // of "?" in sql must equal the size of values; nothing here compares them.
  parts_.append(QStringLiteral("(%1)").arg(sql));
  params_ += values;
  return *this;
}

TWhere& TWhere::all(const TWhere& other) {
  // Each part already carries its own parentheses, so the other clause can be appended flat. Parts
  // and values both go to the end, which keeps them aligned.
  parts_ += other.parts_;
  params_ += other.params_;
  return *this;
}

QString TWhere::sql() const { return parts_.join(QStringLiteral(" and ")); }

// ---------------------------------------------------------------------------
// Statements

TDbStatement func_InsertOrReplace(const QString& table, const TRow& row) {
  // SQLite deletes the conflicting row and inserts a new one, so columns missing from row fall
  // back to their defaults. func_Upsert is the way to keep them.
  return insertStatement("insert or replace", table, row);
}

TDbStatement func_Insert(const QString& table, const TRow& row) { return insertStatement("insert", table, row); }

TDbStatement func_Upsert(const QString& table, const TRow& row, const QString& key, const QStringList& update) {
  TDbStatement statement = insertStatement("insert", table, row);
  QStringList sets;
  for (const QString& c : update)
    if (c != key && row.columns.contains(c)) sets.append(QStringLiteral("%1 = excluded.%1").arg(checkedName(c)));
  // SQLite accepts key as conflict target only if the table has a primary key or unique constraint
  // on it.
  statement.sql += QStringLiteral(" on conflict (%1) do ").arg(checkedName(key)) +
                   (sets.isEmpty() ? QStringLiteral("nothing") : QStringLiteral("update set ") + sets.join(QStringLiteral(", ")));
  return statement;
}

TDbStatement func_Update(const QString& table, const TRow& row, const TWhere& where) {
  if (row.columns.isEmpty() || row.columns.size() != row.values.size())
    throw std::invalid_argument("an update needs columns and one value for each");
  QStringList sets;
  for (const QString& c : row.columns) sets.append(QStringLiteral("%1 = ?").arg(checkedName(c)));
  // The set values come first and the condition's values after them, as their "?" marks stand in
  // the text. An empty where updates every row.
  QVariantList params = row.values;
  params += where.params();
  return TDbStatement(
      QStringLiteral("update %1 set %2%3").arg(checkedName(table), sets.join(QStringLiteral(", ")), whereText(where)),
      params);
}

TDbStatement func_Delete(const QString& table, const TWhere& where) {
  return TDbStatement(QStringLiteral("delete from %1%2").arg(checkedName(table), whereText(where)), where.params());
}

TDbStatement func_Select(const QString& table, const QStringList& columns, const TWhere& where,
                         const QString& orderBy) {
  QString sql = QStringLiteral("select %1 from %2%3")
                    .arg(columns.isEmpty() ? QStringLiteral("*") : columnList(columns), checkedName(table),
                         whereText(where));
  if (!orderBy.isEmpty()) sql += QStringLiteral(" order by ") + checkedOrder(orderBy);
  return TDbStatement(sql, where.params());
}

// ---------------------------------------------------------------------------
// Running

bool func_Run(const TDbStatement& statement) { return DataUtils::func_DbUpdate(statement); }

bool func_RunRowUpdate(const QString& table, const TRow& row, qint64 no) {
  // Needed before func_Update, which throws on a row without columns. A push that carried none of
  // the mapped columns thus counts as done.
  if (row.size() == 0) return true;
  return func_Run(func_Update(table, row, TWhere().equals(QStringLiteral("no"), static_cast<qlonglong>(no))));
}

bool TBatch::run() {
  if (statements_.isEmpty()) return true;
  return DataUtils::func_DbUpdate(statements_);
}

}  // namespace CacheWriter
