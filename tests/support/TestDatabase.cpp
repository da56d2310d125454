/*
 * Counts tables through sqlite_master on a read-only connection, so a missing file is not created;
 * a failed open, prepare or step leaves the result at -1.
 */
#include "support/TestDatabase.h"

#include <sqlite3.h>

int tableCount(const QString& path) {
  sqlite3* db = nullptr;
  int n = -1;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select count(*) from sqlite_master where type = 'table'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      n = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  // Needed after a failed open too, which usually still hands back a handle; closing null does
  // nothing.
  sqlite3_close(db);
  return n;
}
