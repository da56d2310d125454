/*
 * Turns setting rows into insert-or-replace and delete statements for one table and runs them. The
 * builders only make a statement; saving or removing one row hands it straight to func_Run, while
 * func_ReplaceSettings gathers a delete and the new rows in a TBatch.
 */
#include "services/CacheWriterSettings.h"

#include <stdexcept>

#include "services/CacheWriter.h"

namespace CacheWriter {

namespace {

const QString& table() {
  static const QString name = QString::fromLatin1(settingTable);
  return name;
}

TRow settingRow(const TSettingRow& row) {
  // Checked before any column is set, so i + 1 below cannot go past value_30.
  if (row.values.size() > settingValueColumns)
    throw std::invalid_argument("a t_local_setting row holds at most 30 values");
  TRow result;
  result.set(QStringLiteral("key_01"), row.key01)
      .set(QStringLiteral("key_02"), row.key02)
      .set(QStringLiteral("key_03"), row.key03);
  // Position picks the column: values.at(0) goes to value_01, values.at(9) to value_10.
  for (int i = 0; i < row.values.size(); ++i) result.set(func_SettingValueColumn(i + 1), row.values.at(i));
  return result;
}

}  // namespace

QString func_SettingValueColumn(int number) {
  // Two digits, zero-filled: 7 gives "value_07", 12 gives "value_12".
  return QStringLiteral("value_%1").arg(number, 2, 10, QLatin1Char('0'));
}

TDbStatement func_UpsertSetting(const TSettingRow& row) { return func_InsertOrReplace(table(), settingRow(row)); }

TDbStatement func_DeleteSettings(const QString& key01, const QString& key02) {
  return func_Delete(table(), TWhere().equals(QStringLiteral("key_01"), key01).equals(QStringLiteral("key_02"), key02));
}

TDbStatement func_DeleteSetting(const QString& key01, const QString& key02, const QString& key03) {
  return func_Delete(table(), TWhere()
                                  .equals(QStringLiteral("key_01"), key01)
                                  .equals(QStringLiteral("key_02"), key02)
                                  .equals(QStringLiteral("key_03"), key03));
}

bool func_ReplaceSettings(const QString& key01, const QString& key02, const QList<TSettingRow>& rows) {
  TBatch batch;
  // The delete must come first, or it would take away new rows with the same two keys. With empty
  // `rows` it is the whole batch, which clears the family.
  batch.add(func_DeleteSettings(key01, key02));
  // A row with too many values throws here, before run() is reached.
  for (const TSettingRow& row : rows) batch.add(func_UpsertSetting(row));
  return batch.run();
}

bool func_SaveSetting(const TSettingRow& row) { return func_Run(func_UpsertSetting(row)); }

bool func_RemoveSetting(const QString& key01, const QString& key02, const QString& key03) {
  return func_Run(func_DeleteSetting(key01, key02, key03));
}

}  // namespace CacheWriter
