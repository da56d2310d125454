#pragma once
// The settings-row kit: the t_local_setting families that services keep
// (a company's "staffGroup", "shopGroup" and "orderGroup" rows, the partner
// rows, canned phrases ...). A row is three keys and its values in order:
// value_01, value_02, ... (at most value_30); the value columns a row does not
// give are left null.
//
//   // The answer's groups replace the company's stored ones, in one transaction:
//   QList<CacheWriter::TSettingRow> rows;
//   for (const auto& g : groups)
//     rows.append({companyNo, "shopGroup", QString::number(g.no), {g.name, QString::number(g.orderDelaySeconds), g.color}});
//   CacheWriter::func_ReplaceSettings(companyNo, "shopGroup", rows);

#include <QList>
#include <QString>
#include <QStringList>

#include "localdb/DbStatement.h"

namespace CacheWriter {

inline constexpr const char* settingTable = "t_local_setting";
inline constexpr int settingValueColumns = 30;

struct TSettingRow {
  QString key01;
  QString key02;
  QString key03;
  QStringList values;  // value_01 onwards
};

// The builders below raise std::invalid_argument for a row of more than 30
// values.

// "value_01" ... "value_30" for 1 ... 30.
QString func_SettingValueColumn(int number);

// "insert or replace" of the row (its keys and values).
TDbStatement func_UpsertSetting(const TSettingRow& row);
// Deletes the rows of one owner's family (key_01 and key_02).
TDbStatement func_DeleteSettings(const QString& key01, const QString& key02);
// Deletes one row.
TDbStatement func_DeleteSetting(const QString& key01, const QString& key02, const QString& key03);

// Deletes the family's rows of key01/key02, then writes `rows` with "insert
// or replace", all in one transaction: the stored family is replaced whole or
// left as it was. The rows may carry other first keys (a share partner's
// groups under the partner's number). True when it was committed.
bool func_ReplaceSettings(const QString& key01, const QString& key02, const QList<TSettingRow>& rows);
// One row of a push: "insert or replace". True when committed.
bool func_SaveSetting(const TSettingRow& row);
// One row removed. True when committed.
bool func_RemoveSetting(const QString& key01, const QString& key02, const QString& key03);

}  // namespace CacheWriter
