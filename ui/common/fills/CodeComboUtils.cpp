/*
 * Reads code lists from the local database and turns them into column combo items. The queries
 * yield tables, func_MemTableRows flattens these into text rows, and the shared fill functions put
 * them after the blank items.
 */
#include "ui/common/fills/CodeComboUtils.h"

#include <stdexcept>

#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "widgets/ColumnComboBox.h"

QList<QStringList> func_MemTableRows(const MemTable* table) {
  QList<QStringList> rows;
  // A query without a table gives no rows, so the combo fills below need no null check of their
  // own and end up with just their blank items.
  if (!table) return rows;
  rows.reserve(table->recordCount());
  for (int r = 0; r < table->recordCount(); ++r) {
    QStringList fields;
    fields.reserve(table->fieldCount());
    for (int c = 0; c < table->fieldCount(); ++c) fields.append(table->cell(r, c).asString());
    rows.append(fields);
  }
  return rows;
}

QStringList func_CodeFilterList(const QString& filter) {
  QStringList codes;
  // The text "\"Y\", \"N\",," gives Y and N: empty parts are skipped, and each code is trimmed
  // outside and inside its quotes.
  for (QString part : filter.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    part = part.trimmed();
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (part.size() >= 2 && part.startsWith(QLatin1Char('"')) && part.endsWith(QLatin1Char('"')))
      part = part.mid(1, part.size() - 2).trimmed();
    if (!part.isEmpty()) codes.append(part);
  }
  return codes;
}

void proc_SetManagerCodeCombo(ColumnComboBox* combo, const QString& category, int firstColumn, int blankRows) {
  if (!combo) return;
  const auto table = DataUtils::func_GetDbManagerCodes(category);
  proc_FillColumnCombo(combo, firstColumn, blankRows, func_MemTableRows(table.get()));
}

void proc_SetStatusCodeCombo(ColumnComboBox* combo, const QString& codeFilter, int firstColumn, int blankRows) {
  if (!combo) return;
  const auto table = DataUtils::func_GetDbStatusCodes(func_CodeFilterList(codeFilter));
  QList<QStringList> rows = func_MemTableRows(table.get());
  // With a blank item the combo is never empty, so the built-in codes step in only when neither
  // blanks nor rows exist.
  if (blankRows <= 0 && rows.isEmpty())
    rows = {{QStringLiteral("Y"), QStringLiteral("승인완료")},
            {QStringLiteral("N"), QStringLiteral("접속차단")},
            {QStringLiteral("P"), QStringLiteral("승인대기")}};
  proc_FillColumnCombo(combo, firstColumn, blankRows, rows);
}

void proc_SetDbSettingCombo(ColumnComboBox* combo, const ServiceFrame::TRoutine& routine, const QString& key01,
                            const QString& key02, const QStringList& fields, const QString& orderBy, int firstColumn,
                            int blankRows) {
  if (!combo) return;
  // Filled with blanks before the query, so a failure inside the guard can't leave the rows of an
  // earlier key on display.
  proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, {});
  ServiceFrame::func_Guard(routine, [&] {
    using namespace CacheWriter;
    const auto table = DataUtils::func_DbSelect(
        func_Select(QString::fromLatin1(settingTable), fields,
                    TWhere().equals(QStringLiteral("key_01"), key01).equals(QStringLiteral("key_02"), key02), orderBy));
    // Thrown so that the guard reports the failure; an empty table is no failure and simply adds
    // no items.
    if (!table) throw std::runtime_error("the settings rows could not be read");
    proc_FillColumnComboAtIndex(combo, firstColumn, blankRows, func_MemTableRows(table.get()));
  });
}
