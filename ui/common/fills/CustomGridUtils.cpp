/*
 * Saves and restores the column layout of a list grid through rows of t_local_setting keyed by
 * list name, grid number and column name. Saving checks the column names, then reads the version
 * already stored, and only then writes one batch, so an early stop changes no row. Restoring reads
 * the rows in their stored order and hands them to proc_ApplyGridLayout, which builds the columns.
 * No state is kept between calls.
 */
#include "ui/common/fills/CustomGridUtils.h"

#include <QSet>
#include <exception>

#include "core/LogUtils.h"
#include "localdb/DataUtils.h"
#include "widgets/ColumnGrid.h"

namespace CustomGridUtils {

namespace {

constexpr const char* kNoVersion = "1.0.0.0";

// The stored version of the layout; false when the query fails.
bool readStoredVersion(const QString& listName, int gridNo, QString& version) {
  const auto table = DataUtils::func_DbSelect(TDbStatement(
      QStringLiteral("select value_11 from t_local_setting where (key_01 = ?) and (key_02 = ?) "
                     "and (value_11 is not null) and (value_11 <> '')"),
      {listName, QString::number(gridNo)}));
  // A null table is a failed query, while an empty one means that no version is stored. Only the
  // latter may fall back to kNoVersion, or a read error would reset the version at the next save.
  if (!table) return false;
  version = table->isEmpty() ? QString::fromLatin1(kNoVersion)
                             : DataUtils::func_FieldAsString(*table, QStringLiteral("value_11")).trimmed();
  return true;
}

}  // namespace

bool func_SetGrid(int gridNo, ColumnGrid* grid, const QString& listName) {
  if (listName.isEmpty() || !grid) return false;
  try {
    // Rows are keyed by column name: an empty or repeated name would merge
    // columns, so such a layout is not stored at all.
    QSet<QString> names;
    // Starts at 1 because column 0 is not stored, so its name may be empty or repeated.
    for (int col = 1; col < grid->colCount(); ++col) {
      const QString name = grid->columnName(col);
      if (name.isEmpty() || names.contains(name)) {
        proc_DebugLog(QStringLiteral("func_SetGrid %1 %2: column %3 has an empty or repeated name")
                          .arg(listName)
                          .arg(gridNo)
                          .arg(col));
        return false;
      }
      names.insert(name);
    }
    QString version;
    if (!readStoredVersion(listName, gridNo, version)) return false;
    TDbStatements batch;
    // Replaces the row with the same three keys and adds one otherwise; rows of columns the grid
    // no longer has are not deleted here.
    const QString sql = QStringLiteral(
        "insert or replace into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03, value_04, "
        "value_05, value_06, value_07, value_08, value_11) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const TGridLayoutRow& r : func_GetGridLayoutRows(*grid, listName, gridNo, version)) {
      batch.append(TDbStatement(sql, {r.key_01, r.key_02, r.key_03, r.value_01, r.value_02, r.value_03, r.value_04,
                                      r.value_05, r.value_06, r.value_07, r.value_08, r.value_11}));
    }
    return DataUtils::func_DbUpdate(batch);
  } catch (const std::exception& e) {
    // An exception ends here as a log line and false, so callers need only test the result.
    proc_DebugLog(QString::fromUtf8(e.what()));
    return false;
  }
}

QList<TGridLayoutRow> func_GetDbGridLayoutRows(const QString& listName, int gridNo) {
  QList<TGridLayoutRow> rows;
  const auto table = DataUtils::func_DbSelect(TDbStatement(
      QStringLiteral("select key_01, key_02, key_03, value_01, value_02, value_03, value_04, value_05, value_06, "
                     "value_07, value_08, value_11 from t_local_setting where (key_01 = ?) and (key_02 = ?) "
                     "order by value_01, value_02"),
      {listName, QString::number(gridNo)}));
  if (!table) return rows;
  rows.reserve(table->recordCount());
  for (table->first(); !table->eof(); table->next()) {
    // Reads the record the cursor stands on, so it must run before next(). The values fill
    // TGridLayoutRow by position and must keep its member order.
    auto f = [&](const char* name) { return table->asString(QString::fromLatin1(name)); };
    rows.append(TGridLayoutRow{f("key_01"), f("key_02"), f("key_03"), f("value_01"), f("value_02"), f("value_03"),
                               f("value_04"), f("value_05"), f("value_06"), f("value_07"), f("value_08"),
                               f("value_11")});
  }
  return rows;
}

bool func_GetGrid(int gridNo, ColumnGrid* grid, const QString& listName, TGridLayoutMode mode) {
  if (!grid) return false;
  return proc_ApplyGridLayout(*grid, func_GetDbGridLayoutRows(listName, gridNo), mode);
}

}  // namespace CustomGridUtils
