#include "localdb/LocalDbConnection.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "core/LogUtils.h"
#include "localdb/RowChanges.h"

namespace {

// Every row change of the main database, for the watched tables: called
// before the change, also for rows a replace removes, and it keeps SQLite
// from emptying a table without visiting its rows.
void notePreUpdate(void*, sqlite3*, int op, const char* database, const char* table, sqlite3_int64 oldRowid,
                   sqlite3_int64 newRowid) {
  if (std::strcmp(database, "main") != 0) return;
  if (op != SQLITE_INSERT) RowChanges::proc_Note(table, oldRowid);
  if (op == SQLITE_INSERT || (op == SQLITE_UPDATE && newRowid != oldRowid)) RowChanges::proc_Note(table, newRowid);
}

// Prepared statements kept at most; the cache starts afresh when it is full.
constexpr int kCacheLimit = 64;
constexpr int kBusyTimeoutMs = 5000;

bool isBlankUtf8(const char* p, const char* end) {
  for (; p < end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

bool sameText(const QString& a, const QString& b) {
  return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// The cache's text is UTF-8: a text goes in as its UTF-8 bytes, held in
// `held` until the statement has been stepped (SQLite neither copies nor
// converts them).
int bindText(sqlite3_stmt* stmt, int index, const QString& s, std::vector<QByteArray>& held) {
  QByteArray& utf8 = held.emplace_back(s.toUtf8());
  return sqlite3_bind_text64(stmt, index, utf8.isNull() ? "" : utf8.constData(),
                             static_cast<sqlite3_uint64>(utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, std::vector<QByteArray>& held) {
  if (!v.isValid() || v.isNull()) return sqlite3_bind_null(stmt, index);
  switch (v.typeId()) {
    case QMetaType::QString:
      return bindText(stmt, index, *static_cast<const QString*>(v.constData()), held);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
      return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(v.toULongLong()));
    case QMetaType::Bool:
      return sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      return sqlite3_bind_blob64(stmt, index, b.constData(), static_cast<sqlite3_uint64>(b.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
      return bindText(stmt, index, v.toDate().toString(QStringLiteral("yyyy-MM-dd")), held);
    case QMetaType::QDateTime:
      return bindText(stmt, index, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), held);
    default:
      return bindText(stmt, index, v.toString(), held);
  }
}

TDbValue columnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return TDbValue::fromInteger(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
      return TDbValue::fromFloat(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return TDbValue::fromText(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      return TDbValue::fromBlob(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
      return {};
  }
}

std::unique_ptr<MemTable> tableFor(sqlite3_stmt* stmt, int columns) {
  QStringList names;
  QStringList types;
  names.reserve(columns);
  types.reserve(columns);
  for (int c = 0; c < columns; ++c) {
    names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    types << QString::fromUtf8(sqlite3_column_decltype(stmt, c));
  }
  return std::make_unique<MemTable>(names, types);
}

}  // namespace

bool func_IsDamageCode(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool TDbError::damaged() const { return func_IsDamageCode(code); }

bool TDbStatement::isBlank() const {
  for (QChar c : sql)
    if (!c.isSpace()) return false;
  return true;
}

namespace {

// Opens the file with `flags` and the busy time-out; nullptr (and `error`
// filled) on failure.
sqlite3* openHandle(const QString& path, int flags, TDbError* error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    if (error) {
      error->code = rc;
      error->message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
      error->statement.clear();
    }
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return db;
}

}  // namespace

// The write-ahead log is folded back into the file by a thread of its own
// on a connection of its own, once it has grown by kCheckpointPages: a
// commit never waits for that write and its sync. Closing waits for it.
class TWalCheckpointer {
 public:
  static constexpr int kCheckpointPages = 1000;

  explicit TWalCheckpointer(const QString& path) : path_(path.toUtf8()) {}
  ~TWalCheckpointer() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  // Called after each commit with the pages in the log.
  static int hook(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kCheckpointPages) static_cast<TWalCheckpointer*>(self)->request();
    return SQLITE_OK;
  }

 private:
  void request() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      if (stopping_) return;
      wanted_ = true;
      if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
  }
  void loop() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
    }
    // A connection learns the file's journal mode on its first read.
    if (db) sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      wake_.wait(guard, [this] { return wanted_ || stopping_; });
      if (stopping_) break;
      wanted_ = false;
      guard.unlock();
      // Passive: it copies what no reader needs and never blocks a writer.
      if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      guard.lock();
    }
    guard.unlock();
    sqlite3_close(db);
  }

  const QByteArray path_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

sqlite3* func_OpenReadOnly(const QString& path, TDbError* error) {
  return openHandle(path, SQLITE_OPEN_READONLY, error);
}

TLocalDbConnection::TLocalDbConnection() = default;
TLocalDbConnection::~TLocalDbConnection() { close(); }

void TLocalDbConnection::fail(TDbError* error, int code, const QString& statement, const QString& message) {
  if (!error) return;
  error->code = code;
  error->statement = statement;
  if (!message.isEmpty())
    error->message = message;
  else if (db_)
    error->message = QString::fromUtf8(sqlite3_errmsg(db_));
  else
    error->message = QString::fromUtf8(sqlite3_errstr(code));
}

bool TLocalDbConnection::open(const QString& path, TDbError* error) {
  if (db_ && path == path_) return true;
  close();
  // SQLite would create the file with the process's default mode; the cache
  // holds personal data, so it is made private first. Journals take its mode.
  if (!QFile::exists(path)) LogUtils::appendPrivateFile(path, QByteArray());
  sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
  if (!db) return false;
  // Write-ahead log with normal sync: a statement that commits by itself does
  // not wait on the disk, and a crash loses nothing committed. A damaged file
  // refuses this; the schema's first statements report the damage.
  bool wal = false;
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db, "pragma journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW)
    wal = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
  sqlite3_finalize(mode);
  sqlite3_exec(db, "pragma synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (wal) {
    checkpointer_ = std::make_unique<TWalCheckpointer>(path);
    sqlite3_wal_hook(db, &TWalCheckpointer::hook, checkpointer_.get());  // in place of the automatic checkpoint
  }
  sqlite3_preupdate_hook(db, &notePreUpdate, nullptr);
  static std::atomic<quint64> openings{0};
  db_ = db;
  path_ = path;
  serial_ = ++openings;
  return true;
}

TCacheStamp TLocalDbConnection::stamp() const {
  if (!db_ || !sqlite3_get_autocommit(db_)) return {};
  return TCacheStamp{serial_, sqlite3_total_changes64(db_)};
}

void TLocalDbConnection::finalizeAll() {
  for (sqlite3_stmt* s : std::as_const(cache_)) sqlite3_finalize(s);
  cache_.clear();
  shapes_.clear();
  lastSql_.clear();
  lastStmt_ = nullptr;
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &savepoint_, &release_, &rollbackTo_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

void TLocalDbConnection::close() {
  if (!db_) return;
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
  enclosing_ = lost_ = callOpen_ = false;
  finalizeAll();
  // Its connection goes first, so that closing this last one folds the log
  // in and removes it.
  sqlite3_wal_hook(db_, nullptr, nullptr);
  checkpointer_.reset();
  if (sqlite3_close(db_) != SQLITE_OK) {
    // A statement left prepared holds the connection open: it goes, and the
    // connection with it.
    proc_WriteLogLine(QStringLiteral("TLocalDbConnection"), QStringLiteral("close"),
                      QStringLiteral("statements were left prepared: %1").arg(QString::fromUtf8(sqlite3_errmsg(db_))));
    while (sqlite3_stmt* left = sqlite3_next_stmt(db_, nullptr)) sqlite3_finalize(left);
    sqlite3_close(db_);
  }
  db_ = nullptr;
  path_.clear();
}

bool TLocalDbConnection::runControl(const char* sql, sqlite3_stmt** cached, TDbError* error) {
  if (!db_) {
    fail(error, SQLITE_MISUSE, QString::fromLatin1(sql), QStringLiteral("not connected"));
    return false;
  }
  if (!*cached) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, cached, nullptr);
    if (rc != SQLITE_OK) {
      fail(error, rc, QString::fromLatin1(sql));
      sqlite3_finalize(*cached);
      *cached = nullptr;
      return false;
    }
  }
  const int rc = sqlite3_step(*cached);
  if (rc != SQLITE_DONE) {
    fail(error, rc, QString::fromLatin1(sql));
    sqlite3_reset(*cached);
    return false;
  }
  sqlite3_reset(*cached);
  return true;
}

bool TLocalDbConnection::enclosingAlive() {
  if (!lost_ && db_ && sqlite3_get_autocommit(db_)) lost_ = true;
  return !lost_;
}

void TLocalDbConnection::failLost(TDbError* error, const char* statement) {
  fail(error, SQLITE_ABORT, QString::fromLatin1(statement), QStringLiteral("the enclosing transaction was rolled back"));
}

bool TLocalDbConnection::begin(TDbError* error) {
  if (!enclosing_) return runControl("begin", &begin_, error);
  if (!enclosingAlive()) {
    failLost(error, "savepoint");
    return false;
  }
  callOpen_ = !callSavepoints_ || runControl("savepoint tarsel_call", &savepoint_, error);
  return callOpen_;
}

bool TLocalDbConnection::commit(TDbError* error) {
  if (!enclosing_) return runControl("commit", &commit_, error);
  callOpen_ = false;
  if (!enclosingAlive()) {
    failLost(error, "release");
    return false;
  }
  if (!callSavepoints_ || runControl("release tarsel_call", &release_, error)) return true;
  lost_ = true;
  return false;
}

void TLocalDbConnection::rollback() {
  if (!enclosing_) {
    if (db_ && !sqlite3_get_autocommit(db_)) runControl("rollback", &rollback_, nullptr);
    return;
  }
  if (!callOpen_) return;
  callOpen_ = false;
  // Without savepoints a failed call fails the whole enclosing transaction.
  if (!callSavepoints_ || !enclosingAlive() || !runControl("rollback to tarsel_call", &rollbackTo_, nullptr) ||
      !runControl("release tarsel_call", &release_, nullptr))
    lost_ = true;
}

bool TLocalDbConnection::beginEnclosing(TDbError* error, bool callSavepoints) {
  if (enclosing_) {
    fail(error, SQLITE_MISUSE, QStringLiteral("begin"), QStringLiteral("an enclosing transaction is open already"));
    return false;
  }
  if (!runControl("begin", &begin_, error)) return false;
  enclosing_ = true;
  callSavepoints_ = callSavepoints;
  lost_ = callOpen_ = false;
  return true;
}

bool TLocalDbConnection::commitEnclosing(TDbError* error) {
  if (!enclosing_) {
    fail(error, SQLITE_MISUSE, QStringLiteral("commit"), QStringLiteral("no enclosing transaction is open"));
    return false;
  }
  const bool alive = enclosingAlive();
  enclosing_ = callOpen_ = false;
  if (alive && runControl("commit", &commit_, error)) return true;
  if (!alive) failLost(error, "commit");
  rollback();
  return false;
}

void TLocalDbConnection::rollbackEnclosing() {
  enclosing_ = callOpen_ = false;
  rollback();
}

sqlite3_stmt* TLocalDbConnection::cachedSingle(const QString& sql) {
  if (lastStmt_ && sameText(sql, lastSql_)) return lastStmt_;
  const auto it = cache_.constFind(sql);
  if (it == cache_.constEnd()) return nullptr;
  lastSql_ = it.key();
  lastStmt_ = it.value();
  return lastStmt_;
}

void TLocalDbConnection::keepSingle(const QString& sql, sqlite3_stmt* stmt) {
  if (cache_.size() >= kCacheLimit) {
    for (sqlite3_stmt* s : std::as_const(cache_)) sqlite3_finalize(s);
    cache_.clear();
    shapes_.clear();
  }
  cache_.insert(sql, stmt);
  lastSql_ = sql;
  lastStmt_ = stmt;
}

namespace {

// Binds this statement's share of the values, steps it to the end and resets it.
// `shape`, for a kept statement: its rows' columns as last read.
template <class TShape>
bool stepStatement(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& params, qsizetype& offset,
                   std::unique_ptr<MemTable>* table, int& code, QString& message, TShape* shape) {
  const int count = sqlite3_bind_parameter_count(stmt);
  if (offset + count > params.size()) {
    code = SQLITE_RANGE;
    message = QStringLiteral("%1 values given for %2 or more placeholders").arg(params.size()).arg(offset + count);
    return false;
  }
  // The bound texts, kept until the statement is reset; the statement lets
  // go of them before they are freed.
  std::vector<QByteArray> held;
  held.reserve(std::size_t(count));
  struct TUnbind {
    sqlite3_stmt* stmt;
    ~TUnbind() { sqlite3_clear_bindings(stmt); }
  } unbind{stmt};
  for (int i = 1; i <= count; ++i) {
    const int rc = bindValue(stmt, i, params[offset + i - 1], held);
    if (rc != SQLITE_OK) {
      code = rc;
      message = QString::fromUtf8(sqlite3_errmsg(db));
      sqlite3_reset(stmt);
      return false;
    }
  }
  offset += count;
  // The columns are read after the first step: a statement whose tables
  // changed is prepared anew by it.
  int columns = -1;
  MemTable* rows = nullptr;
  for (;;) {
    const int rc = sqlite3_step(stmt);
    if (columns < 0 && (rc == SQLITE_ROW || rc == SQLITE_DONE)) {
      columns = sqlite3_column_count(stmt);
      if (table && columns > 0) {
        const int reprepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (shape && shape->reprepared == reprepared && shape->table.fieldCount() == columns) {
          *table = std::make_unique<MemTable>(shape->table);
        } else {
          *table = tableFor(stmt, columns);
          if (shape) {
            shape->table = **table;
            shape->reprepared = reprepared;
          }
        }
        rows = table->get();
      }
    }
    if (rc == SQLITE_ROW) {
      if (rows)
        for (int c = 0; c < columns; ++c) rows->appendCell(columnValue(stmt, c));
      continue;
    }
    if (rc == SQLITE_DONE) break;
    code = rc;
    message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
    return false;
  }
  sqlite3_reset(stmt);
  return true;
}

}  // namespace

bool TLocalDbConnection::run(const TDbStatement& statement, std::unique_ptr<MemTable>* table, TDbError* error) {
  if (!db_) {
    fail(error, SQLITE_MISUSE, statement.sql, QStringLiteral("not connected"));
    return false;
  }
  qsizetype offset = 0;
  int code = SQLITE_OK;
  QString message;
  if (sqlite3_stmt* single = cachedSingle(statement.sql)) {
    bool ok = false;
    try {
      ok = stepStatement(db_, single, statement.params, offset, table, code, message, &shapes_[single]);
    } catch (...) {
      sqlite3_reset(single);
      sqlite3_clear_bindings(single);
      throw;
    }
    if (!ok) {
      fail(error, code, statement.sql, message);
      return false;
    }
  } else {
    const QByteArray utf8 = statement.sql.toUtf8();
    const char* p = utf8.constData();
    const char* const end = p + utf8.size();
    bool first = true;
    while (p < end && !isBlankUtf8(p, end)) {
      sqlite3_stmt* stmt = nullptr;
      const char* tail = nullptr;
      const int rc = sqlite3_prepare_v3(db_, p, static_cast<int>(end - p), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
      if (rc != SQLITE_OK) {
        fail(error, rc, statement.sql);
        return false;
      }
      if (!stmt) break;  // only a comment was left
      const bool keep = first && isBlankUtf8(tail, end);
      bool ok = false;
      try {
        ok = stepStatement(db_, stmt, statement.params, offset, table, code, message, keep ? &shapes_[stmt] : nullptr);
      } catch (...) {  // a value that cannot be bound: the statement goes, the caller hears of it
        shapes_.remove(stmt);
        sqlite3_finalize(stmt);
        throw;
      }
      if (keep)
        keepSingle(statement.sql, stmt);
      else
        sqlite3_finalize(stmt);
      if (!ok) {
        fail(error, code, statement.sql, message);
        return false;
      }
      p = tail;
      first = false;
    }
  }
  if (offset != statement.params.size()) {
    fail(error, SQLITE_RANGE, statement.sql,
         QStringLiteral("%1 values given for %2 placeholders").arg(statement.params.size()).arg(offset));
    return false;
  }
  return true;
}

bool TLocalDbConnection::execute(const TDbStatement& statement, TDbError* error) {
  return run(statement, nullptr, error);
}

std::unique_ptr<MemTable> TLocalDbConnection::query(const TDbStatement& statement, TDbError* error) {
  std::unique_ptr<MemTable> table;
  if (!run(statement, &table, error)) return nullptr;
  if (!table) table = std::make_unique<MemTable>();
  table->first();
  return table;
}
