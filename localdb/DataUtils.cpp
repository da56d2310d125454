#include "localdb/DataUtils.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <sqlite3.h>

#include "core/AppFlags.h"
#include "core/LogUtils.h"
#include "localdb/DmFrm.h"

namespace {

const QString kUnit = QStringLiteral("DataUtils");

// The program is closing after a login: nothing may touch the cache any more.
bool refused() { return AppFlags::loginYn() && AppFlags::closeYn(); }

bool connect(TDmF& dm, const QString& routine) {
  TDbError error;
  if (dm.proc_Connect(&error)) return true;
  proc_WriteLog(kUnit, routine, error.message);
  return false;
}

void noteDamage(const TDbError& error) {
  if (error.damaged()) AppFlags::setDbError(true);
}

bool isBlank(const TDbStatement& s) { return s.isBlank(); }

// The statement writes rows of the settings table.
bool writesSettings(const TDbStatement& s) {
  static const QRegularExpression write(QStringLiteral(R"((^|;)\s*(insert|replace|update|delete)\b[^;]*\bt_local_setting\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
  return write.match(s.sql).hasMatch();
}

// The file cannot take a write: full, read-only, failing or gone.
bool storageFailed(const TDbError& error) {
  switch (error.code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

std::atomic<quint64> failedWrites{0};

// What a failed write reports once the cache lock is given back: any write
// the file could not take, and any failed write of the settings table.
struct TSettingsFailure {
  bool failed = false;
  bool damaged = false;
  QString reason;
  void note(const TDbStatement& s, const TDbError& error) {
    const bool setting = writesSettings(s);
    const bool lost = storageFailed(error) || error.damaged();
    if (lost) ++failedWrites;
    if (failed || !(setting || lost)) return;
    failed = true;
    damaged = error.damaged();
    reason = (setting ? QStringLiteral("the settings cannot be written") : QStringLiteral("the cache cannot be written")) +
             (damaged ? QStringLiteral(", the cache is damaged: ") : QStringLiteral(": ")) + error.message;
  }
  void report() const;
};

// Inside func_InOneTransaction the lock is still held after each call, so
// this thread's reports wait here until it ends.
thread_local std::vector<TSettingsFailure>* deferredSettingsFailures = nullptr;

void TSettingsFailure::report() const {
  using Kind = TDmF::TWriteFailureKind;
  if (!failed) return;
  if (deferredSettingsFailures) {
    deferredSettingsFailures->push_back(*this);
    return;
  }
  TDmF::instance().proc_ReportWriteFailure(damaged ? Kind::Damaged : Kind::Other, reason);
}

// The main thread goes first to the data module's lock: a worker writing a
// board's answer slice after slice would take it again at once, and the
// main thread's reads (a window shown, a pushed row) would wait for the
// whole answer. A worker that does not hold the lock already waits while the
// main thread does.
class TMainFirst {
 public:
  explicit TMainFirst(std::recursive_mutex& lock) : lock_(lock) {
    const QCoreApplication* app = QCoreApplication::instance();
    const bool onMain = app && QThread::currentThread() == app->thread();
    if (onMain) {
      mainWaiting.fetch_add(1);
      lock_.lock();
      if (mainWaiting.fetch_sub(1) == 1) {
        std::lock_guard<std::mutex> gate(gateMutex);
        gateOpen.notify_all();
      }
    } else {
      if (held == 0 && mainWaiting.load() > 0) {
        std::unique_lock<std::mutex> gate(gateMutex);
        gateOpen.wait(gate, [] { return mainWaiting.load() == 0; });
      }
      lock_.lock();
    }
    ++held;
  }
  ~TMainFirst() {
    --held;
    lock_.unlock();
  }
  TMainFirst(const TMainFirst&) = delete;
  TMainFirst& operator=(const TMainFirst&) = delete;

 private:
  static inline std::atomic<int> mainWaiting{0};
  static inline std::mutex gateMutex;
  static inline std::condition_variable gateOpen;
  static inline thread_local int held = 0;  // this thread's holds of the lock
  std::recursive_mutex& lock_;
};

// Runs `body` on the connection under the data module's lock, once the
// closing guard has let the call through and the connection is open. A
// refused call, a failed connect or an exception gives Result{} (no table,
// false); exceptions go to the error routine under `routine`.
template <typename Body>
auto onCache(const QString& routine, Body&& body) -> decltype(body(std::declval<TLocalDbConnection&>())) {
  using Result = decltype(body(std::declval<TLocalDbConnection&>()));
  try {
    if (refused()) return Result{};
    TDmF& dm = TDmF::instance();
    const TMainFirst guard(dm.lock());
    // The shutdown may have closed the cache while this call waited.
    if (refused()) return Result{};
    if (!connect(dm, routine)) return Result{};
    try {
      return body(dm.connection());
    } catch (...) {
      // The shared connection never stays inside the call's transaction.
      dm.connection().rollback();
      throw;
    }
  } catch (const std::exception& e) {
    proc_WriteLog(kUnit, routine, QString::fromUtf8(e.what()));
  } catch (...) {
    proc_WriteLog(kUnit, routine, QStringLiteral("unknown error"));
  }
  return Result{};
}

void setListValue(QStringList& list, const QString& name, const QString& value) {
  const QString prefix = name + QLatin1Char('=');
  const auto it = std::find_if(list.begin(), list.end(), [&](const QString& e) { return e.startsWith(prefix); });
  if (value.isEmpty()) {
    if (it != list.end()) list.erase(it);
  } else if (it != list.end()) {
    *it = prefix + value;
  } else {
    list.append(prefix + value);
  }
}

}  // namespace

namespace DataUtils {

std::unique_ptr<MemTable> func_DbSelect(const TDbStatement& statement) {
  TCacheStamp stamp;
  return func_DbSelect(statement, stamp);
}

std::unique_ptr<MemTable> func_DbSelect(const TDbStatement& statement, TCacheStamp& stamp) {
  stamp = {};
  return onCache(QStringLiteral("func_DbSelect"), [&](TLocalDbConnection& db) -> std::unique_ptr<MemTable> {
    if (isBlank(statement)) return nullptr;
    TDbError error;
    std::unique_ptr<MemTable> table = db.query(statement, &error);
    if (!table) {
      noteDamage(error);
      return nullptr;
    }
    stamp = db.stamp();
    return table;
  });
}

bool func_CacheUnchanged(const TCacheStamp& stamp) {
  if (!stamp.valid()) return false;
  return onCache(QStringLiteral("func_CacheUnchanged"), [&](TLocalDbConnection& db) { return db.stamp() == stamp; });
}

quint64 func_FailedWrites() { return failedWrites.load(); }

bool func_DbUpdate(const TDbStatement& statement) {
  const QString routine = QStringLiteral("func_DbUpdate(AQry: string)");
  TSettingsFailure settings;
  const bool ok = onCache(routine, [&](TLocalDbConnection& db) {
    if (isBlank(statement)) return false;
    TDbError error;
    if (db.begin(&error) && db.execute(statement, &error) && db.commit(&error)) return true;
    proc_WriteLog(kUnit, routine, statement.sql);
    proc_WriteLog(kUnit, routine, error.message);
    db.rollback();
    noteDamage(error);
    settings.note(statement, error);
    return false;
  });
  settings.report();
  return ok;
}

bool func_DbUpdate(TDbStatements& statements) {
  const QString routine = QStringLiteral("func_DbUpdate");
  TSettingsFailure settings;
  const bool done = onCache(routine, [&](TLocalDbConnection& db) {
    if (statements.isEmpty()) return false;
    TDbError error;
    if (!db.begin(&error)) {
      proc_WriteLog(kUnit, routine, error.message);
      noteDamage(error);
      settings.note(statements.first(), error);
      return false;
    }
    // The entries that ran are dropped in one go at the end: removing each
    // from the front as it runs would copy the list once per entry.
    qsizetype ran = 0;
    bool ok = true;
    for (const qsizetype n = statements.size(); ran < n; ++ran) {
      const TDbStatement& entry = statements.at(ran);
      if (isBlank(entry)) continue;
      if (!db.execute(entry, &error)) {
        proc_WriteLog(kUnit, routine, entry.sql.trimmed());
        proc_WriteLog(kUnit, routine, error.message);
        settings.note(entry, error);
        ok = false;
        break;
      }
    }
    if (ok && !db.commit(&error)) {
      // Nothing was stored: the whole batch stays with the caller.
      proc_WriteLog(kUnit, routine, error.message);
      db.rollback();
      noteDamage(error);
      for (const TDbStatement& entry : std::as_const(statements)) settings.note(entry, error);
      return false;
    }
    if (!ok) db.rollback();
    statements.remove(0, ran);
    noteDamage(error);
    return ok;
  });
  settings.report();
  return done;
}

bool func_InOneTransaction(const std::function<bool()>& body, TCallFailure onCallFailure) {
  const QString routine = QStringLiteral("func_InOneTransaction");
  std::vector<TSettingsFailure> failures;
  std::vector<TSettingsFailure>* const outer = deferredSettingsFailures;
  if (!outer) deferredSettingsFailures = &failures;
  const bool committed = onCache(routine, [&](TLocalDbConnection& db) {
    if (db.enclosingOpen()) return body();  // runs inside the one this thread has open
    TDbError error;
    if (!db.beginEnclosing(&error, onCallFailure == TCallFailure::UndoesTheCall)) {
      proc_WriteLog(kUnit, routine, error.message);
      noteDamage(error);
      return false;
    }
    bool keep = false;
    try {
      keep = body();
    } catch (...) {
      db.rollbackEnclosing();
      throw;
    }
    if (!keep) {
      db.rollbackEnclosing();
      return false;
    }
    if (db.commitEnclosing(&error)) return true;
    proc_WriteLog(kUnit, routine, error.message);
    noteDamage(error);
    TSettingsFailure lost;  // the lot was not stored
    lost.note(TDbStatement(), error);
    if (lost.failed) failures.push_back(lost);
    return false;
  });
  deferredSettingsFailures = outer;
  if (!outer)
    for (const TSettingsFailure& f : failures) f.report();
  return committed;
}

void proc_SetLocalDb(const QString& mode, const QString& key01, int key02, const QString& key03,
                     const QString& value01, const QString& value02, const QString& value03) {
  try {
    // Only the two known modes reach the SQL text.
    static const QString replaceSql = QStringLiteral(
        "insert or replace into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03) "
        "values (?, ?, ?, ?, ?, ?)");
    static const QString ignoreSql = QStringLiteral(
        "insert or ignore into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03) "
        "values (?, ?, ?, ?, ?, ?)");
    const bool replace = mode.compare(QLatin1String("replace"), Qt::CaseInsensitive) == 0;
    func_DbUpdate(TDbStatement(replace ? replaceSql : ignoreSql,
                               {key01, QString::number(key02), key03, value01, value02, value03}));
  } catch (...) {
  }
}

std::unique_ptr<MemTable> func_GetDbManagerCodes(const QString& category) {
  return func_DbSelect(TDbStatement(
      QStringLiteral("select key_03, value_03 from t_local_setting where (key_01 = ?) and (key_02 = ?) "
                     "order by value_01, value_03"),
      {QStringLiteral("manager"), category}));
}

std::unique_ptr<MemTable> func_GetDbStatusCodes(const QStringList& codes) {
  QString sql = QStringLiteral("select key_03, value_03 from t_local_setting where (key_01 = ?) and (key_02 = ?)");
  QVariantList params{QStringLiteral("manager"), QStringLiteral("statusCodes")};
  if (!codes.isEmpty()) {
    sql += QStringLiteral(" and (key_03 in (%1))").arg(func_Placeholders(static_cast<int>(codes.size())));
    for (const QString& c : codes) params << c;
  }
  sql += QStringLiteral(" order by value_01, value_02");
  return func_DbSelect(TDbStatement(sql, params));
}

void proc_GetDeviceKindCodes(QStringList& list) {
  list.clear();
  const auto table = func_DbSelect(TDbStatement(
      QStringLiteral("select key_03, value_03 from t_local_setting where (key_01 = ?) order by value_01, value_02"),
      {QStringLiteral("deviceKindCode")}));
  if (!table) return;
  for (table->first(); !table->eof(); table->next()) {
    const QString code = func_FieldAsString(*table, QStringLiteral("key_03"));
    const QString label = func_FieldAsString(*table, QStringLiteral("value_03"));
    if (code.isEmpty() && label.isEmpty()) continue;
    setListValue(list, code, label);
  }
}

QString func_GetVbankCodeName(const QString& code) {
  const auto table = func_DbSelect(TDbStatement(
      QStringLiteral("select value_03 from t_local_setting where (key_01 = ?) and (key_02 = ?) and (key_03 = ?)"),
      {QStringLiteral("manager"), QStringLiteral("vbankCode"), code}));
  return table && !table->isEmpty() ? func_FieldAsString(*table, QStringLiteral("value_03")) : QString();
}

QString func_FieldAsString(const MemTable* table, const QString& field) {
  return table ? table->asString(field) : QString();
}

int func_FieldAsInteger(const MemTable* table, const QString& field) {
  if (!table) return 0;
  const qint64 v = table->asInteger(field);
  return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double func_FieldAsFloat(const MemTable* table, const QString& field) { return table ? table->asFloat(field) : 0; }

QString func_Placeholders(int count) {
  QString s;
  s.reserve(count * 3);
  for (int i = 0; i < count; ++i) s += i ? QStringLiteral(", ?") : QStringLiteral("?");
  return s;
}

}  // namespace DataUtils
