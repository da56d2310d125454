#pragma once
// The bare side of the cache benchmarks: a plain SQLite file with the same
// tables and indexes as the console's cache, and values bound straight on
// the library.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "localdb/DataUtils.h"

namespace BareSqlite {

// A new file at `path` holding the cache's tables `tables` with their
// indexes, in the cache's journal mode.
inline sqlite3* openCopyOfCache(const QString& path, const QStringList& tables) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  // The journal settings of the console's cache.
  sqlite3_exec(db, "pragma journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "pragma synchronous=NORMAL", nullptr, nullptr, nullptr);
  const auto schema = DataUtils::func_DbSelect(
      TDbStatement(QStringLiteral("select sql from sqlite_master where tbl_name in (%1) and sql is not null "
                                  "order by type desc")
                       .arg(DataUtils::func_Placeholders(static_cast<int>(tables.size()))),
                   QVariantList(tables.cbegin(), tables.cend())));
  for (schema->first(); !schema->eof(); schema->next())
    sqlite3_exec(db, schema->asString(QStringLiteral("sql")).toUtf8().constData(), nullptr, nullptr, nullptr);
  return db;
}

// A whole number, a real or else a text.
inline void bind(sqlite3_stmt* stmt, int index, const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
      sqlite3_bind_int64(stmt, index, v.toLongLong());
      break;
    case QMetaType::Double:
      sqlite3_bind_double(stmt, index, v.toDouble());
      break;
    default: {
      const QString s = v.toString();
      sqlite3_bind_text16(stmt, index, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
    }
  }
}

}  // namespace BareSqlite
