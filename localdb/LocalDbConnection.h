#pragma once
// The one SQLite connection of the cache, over the sqlite3 C library. Not
// thread-safe by itself: the data module holds its lock around every use.
// Statements are prepared once and kept while their text is in use.

#include <QHash>
#include <QString>
#include <memory>

#include "localdb/DbStatement.h"
#include "localdb/MemTable.h"

struct sqlite3;
struct sqlite3_stmt;
class TWalCheckpointer;

// What a failed call reports: SQLite's result code and message, and the text
// of the statement that failed (placeholders only, never the values).
struct TDbError {
  int code = 0;
  QString message;
  QString statement;

  // The database file is damaged (SQLITE_CORRUPT or SQLITE_NOTADB).
  bool damaged() const;
  void clear() { *this = TDbError(); }
};

// The primary result code says the file is damaged.
bool func_IsDamageCode(int resultCode);

// Where the cache stands: the connection and the rows it has written. Two
// equal stamps mean nothing was written in between, so a read's rows still
// hold; an invalid stamp equals none.
struct TCacheStamp {
  quint64 connection = 0;  // 0: invalid
  qint64 changes = 0;
  bool valid() const { return connection != 0; }
  bool operator==(const TCacheStamp& o) const { return valid() && connection == o.connection && changes == o.changes; }
};

class TLocalDbConnection {
 public:
  TLocalDbConnection();
  ~TLocalDbConnection();
  TLocalDbConnection(const TLocalDbConnection&) = delete;
  TLocalDbConnection& operator=(const TLocalDbConnection&) = delete;

  // Opens (creating when missing, readable by the user only) the database file.
  bool open(const QString& path, TDbError* error);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const QString& path() const { return path_; }
  sqlite3* handle() const { return db_; }

  // One call's transaction. While an enclosing transaction is open (below)
  // they work on a savepoint inside it instead, so each call keeps its
  // all-or-nothing rule and the enclosing one commits them together.
  bool begin(TDbError* error);
  bool commit(TDbError* error);
  void rollback();

  // The enclosing transaction of several calls. With `callSavepoints` a call
  // that fails rolls back its own savepoint only; without (no savepoint to
  // keep: cheaper for many rows) a call that fails fails the whole. When
  // SQLite itself ended the transaction (a full disk, an I/O error), or a
  // call failed the whole, every later call is refused and commitEnclosing
  // fails, so nothing of it is stored.
  bool beginEnclosing(TDbError* error, bool callSavepoints = true);
  bool commitEnclosing(TDbError* error);  // false: rolled back, nothing stored
  void rollbackEnclosing();
  bool enclosingOpen() const { return enclosing_; }
  // Invalid while a transaction is open (what it wrote may yet be undone)
  // or the connection is closed. Every cache write runs on this connection.
  TCacheStamp stamp() const;

  // Runs every statement of the text with its values; rows are discarded.
  bool execute(const TDbStatement& statement, TDbError* error);
  // Runs the text and returns the rows of its last statement that has columns
  // (an empty table when none has); nullptr on an error.
  std::unique_ptr<MemTable> query(const TDbStatement& statement, TDbError* error);

 private:
  // Steps through the statements of `statement`; `table`, when given, receives
  // the rows of the last one with columns.
  bool run(const TDbStatement& statement, std::unique_ptr<MemTable>* table, TDbError* error);
  bool runControl(const char* sql, sqlite3_stmt** cached, TDbError* error);
  sqlite3_stmt* cachedSingle(const QString& sql);
  void keepSingle(const QString& sql, sqlite3_stmt* stmt);
  void finalizeAll();
  void fail(TDbError* error, int code, const QString& statement, const QString& message = {});

  sqlite3* db_ = nullptr;
  QString path_;
  quint64 serial_ = 0;  // of this opening, never 0
  // Folds the write-ahead log into the file away from the committing thread.
  std::unique_ptr<TWalCheckpointer> checkpointer_;
  // Prepared single statements by text; the last one used is checked first,
  // so a batch of one text never hashes it.
  QHash<QString, sqlite3_stmt*> cache_;
  QString lastSql_;
  sqlite3_stmt* lastStmt_ = nullptr;
  // The column names and types of each kept statement's rows, read once
  // (again after the statement was prepared anew).
  struct TKeptShape {
    MemTable table;  // no rows
    int reprepared = -1;
  };
  QHash<sqlite3_stmt*, TKeptShape> shapes_;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* savepoint_ = nullptr;
  sqlite3_stmt* release_ = nullptr;
  sqlite3_stmt* rollbackTo_ = nullptr;
  bool enclosing_ = false;  // an enclosing transaction is open
  bool callSavepoints_ = true;  // ...each call in a savepoint of its own
  bool lost_ = false;       // ...and SQLite ended it under a call
  bool callOpen_ = false;   // a call's savepoint is open in it
  // The enclosing transaction is still there; notes its loss otherwise.
  bool enclosingAlive();
  void failLost(TDbError* error, const char* statement);
};

// Opens a database file for reading only (no creation); nullptr on failure.
sqlite3* func_OpenReadOnly(const QString& path, TDbError* error);
