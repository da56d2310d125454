#include "localdb/DmFrm.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/Constants.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "localdb/DataSchemaService.h"

namespace {

constexpr int kFailureExitCode = 1;
constexpr int kErrorDialogKind = 3;

std::mutex g_endLock;
// The start is creating the data module: a damaged file found now is its own
// recovery's work, not a failed change of the manager's.
std::atomic<bool> g_creating{false};
TDmF::TEndProgramStep g_endStep;

const QString kUnit = QStringLiteral("DmFrm");

QString errorOf(sqlite3* db, int rc) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// Copies every page of `source` into `dest` with the online backup; the
// problem, or an empty text. `code` gets the failing result code.
QString onlineCopy(sqlite3* source, sqlite3* dest, int* code = nullptr) {
  sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
  if (!backup) {
    if (code) *code = sqlite3_errcode(dest);
    return errorOf(dest, SQLITE_ERROR);
  }
  const int rc = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (code) *code = rc != SQLITE_DONE ? rc : finish;
  if (rc != SQLITE_DONE) return QString::fromUtf8(sqlite3_errstr(rc));
  if (finish != SQLITE_OK) return errorOf(dest, finish);
  return {};
}

const QString kFileSuffixes[] = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                 QStringLiteral("-shm")};

// Renames a database file and its journals to "<file>.damaged-<time>" (a
// number added when that exists); the new name, or empty when it failed
// (`reason` says why).
QString setAside(const QString& file, QString* reason) {
  const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
  QString target = file + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFile::exists(target); ++n) target = file + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  for (const QString& suffix : kFileSuffixes) {
    if (!QFile::exists(file + suffix)) continue;
    if (!QFile::rename(file + suffix, target + suffix)) {
      *reason = QStringLiteral("cannot set aside ") + file + suffix;
      return QString();
    }
  }
  return target;
}

void removeWithJournals(const QString& file) {
  for (const QString& suffix : kFileSuffixes) QFile::remove(file + suffix);
}

// The t_local_setting rows that can still be read from the damaged file, in
// the columns the new table has; reading stops at the first damaged page.
struct TCarriedRows {
  QStringList columns;
  QList<QVariantList> rows;
};

TCarriedRows readSettingRows(const QString& damagedFile, sqlite3* target) {
  TCarriedRows carried;
  QStringList known;
  sqlite3_stmt* info = nullptr;
  if (sqlite3_prepare_v2(target, "select name from pragma_table_info('t_local_setting')", -1, &info, nullptr) ==
      SQLITE_OK)
    while (sqlite3_step(info) == SQLITE_ROW)
      known << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
  sqlite3_finalize(info);

  TDbError error;
  sqlite3* source = func_OpenReadOnly(damagedFile, &error);
  if (!source) return carried;
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(source, "select * from t_local_setting", -1, &read, nullptr) == SQLITE_OK) {
    QList<int> sourceColumns;
    for (int c = 0; c < sqlite3_column_count(read); ++c) {
      const QString name = QString::fromUtf8(sqlite3_column_name(read, c));
      // Only names of the new table reach the statement that writes them.
      if (known.contains(name) && !carried.columns.contains(name)) {
        carried.columns << name;
        sourceColumns << c;
      }
    }
    while (!carried.columns.isEmpty() && sqlite3_step(read) == SQLITE_ROW) {
      QVariantList row;
      for (int c : std::as_const(sourceColumns)) {
        switch (sqlite3_column_type(read, c)) {
          case SQLITE_NULL: row << QVariant(); break;
          case SQLITE_INTEGER: row << QVariant(qint64(sqlite3_column_int64(read, c))); break;
          case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(read, c)); break;
          default:
            row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, c)),
                                              sqlite3_column_bytes(read, c)));
        }
      }
      carried.rows << row;
    }
  }
  sqlite3_finalize(read);
  sqlite3_close(source);
  return carried;
}

// The engine's quick check of a whole database; the problem, or an empty text.
QString checkProblem(sqlite3* db) {
  QString why;
  sqlite3_stmt* check = nullptr;
  const int rc = sqlite3_prepare_v2(db, "pragma quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!text || qstrcmp(text, "ok") != 0) why = QStringLiteral("it failed its check");
  } else {
    why = errorOf(db, rc);
  }
  sqlite3_finalize(check);
  return why;
}

// The dated copies in `folder` ("YYYYMMDD_..." .db files), newest first: by
// the date of the name, then by the time written.
QStringList datedCopies(const QString& folder) {
  QFileInfoList files;
  for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
    const QString name = info.fileName();
    bool dated = name.size() > 9 && name.at(8) == QLatin1Char('_');
    for (int i = 0; dated && i < 8; ++i) dated = name.at(i).isDigit();
    if (dated) files << info;
  }
  std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    const QString da = a.fileName().left(8), db = b.fileName().left(8);
    if (da != db) return da > db;
    return a.lastModified() > b.lastModified();
  });
  QStringList paths;
  for (const QFileInfo& info : std::as_const(files)) paths << info.filePath();
  return paths;
}

// Copies the database `source` into `target` with the online backup: written
// to a file beside it, checked, then renamed over it, so that `target` is
// either the old copy or the complete new one.
bool copyChecked(sqlite3* source, const QString& target, QString* problem) {
  const QString temp = target + QStringLiteral(".tmp");
  QFile::remove(temp);
  auto failed = [&](const QString& what) {
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    *problem = target + QStringLiteral(": ") + what;
    return false;
  };
  if (!LogUtils::appendPrivateFile(temp, QByteArray())) return failed(QStringLiteral("cannot create the copy"));

  sqlite3* dest = nullptr;
  int rc = sqlite3_open_v2(temp.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    const QString why = errorOf(dest, rc);
    sqlite3_close(dest);
    return failed(why);
  }
  QString why = onlineCopy(source, dest);
  // The copy takes the cache's journal mode with its pages; a copy is a
  // single file, so it goes back to the rollback journal.
  if (why.isEmpty() && sqlite3_exec(dest, "pragma journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
    why = errorOf(dest, sqlite3_errcode(dest));
  // The copy must be sound: a damaged page would make it useless for recovery.
  if (why.isEmpty() && !checkProblem(dest).isEmpty()) why = QStringLiteral("the copy failed its check");
  sqlite3_close(dest);
  if (!why.isEmpty()) return failed(why);
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
    return failed(QStringLiteral("cannot replace the old copy"));
  return true;
}

}  // namespace

const char* const TDmF::kDialogTitle = "데이터 처리";

QString TDmF::dialogMessage() {
  return QStringLiteral("데이터 자동 처리에 문제가 있습니다.") + QLatin1Char('\r') +
         QStringLiteral("종료 후 컴퓨터 재시작 후 다시 실행하세요.") + QLatin1Char('\r') +
         QStringLiteral("동일한 문제가 계속 발생시 카카오 채널 모르반소프트 고객센터로 문의바랍니다.");
}

TDmF& TDmF::instance() {
  static TDmF dm;
  return dm;
}

QString TDmF::databasePath() {
  return AppFlags::dataPath() + QStringLiteral("DB/") + QString::fromUtf8(Constants::localDbFileName);
}

QString TDmF::recoveryCopyPath() { return AppFlags::dataPath() + QStringLiteral("DB/_manage_backup.db"); }

QString TDmF::backupFolder() { return AppFlags::dataPath() + QStringLiteral("backup/"); }

void TDmF::proc_SetEndProgramStep(TEndProgramStep step) {
  std::lock_guard<std::mutex> guard(g_endLock);
  g_endStep = std::move(step);
}

bool TDmF::proc_Connect(TDbError* error) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  const QString path = databasePath();
  if (connection_.isOpen() && connection_.path() == path) return true;
  if (!LogUtils::ensurePrivateFolder(AppFlags::dataPath() + QStringLiteral("DB"))) {
    if (error) {
      error->code = SQLITE_CANTOPEN;
      error->message = QStringLiteral("cannot create the folder of the cache");
    }
    return false;
  }
  return connection_.open(path, error);
}

void TDmF::proc_Disconnect() {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  connection_.close();
}

bool TDmF::connected() const {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  return connection_.isOpen();
}

bool TDmF::endProgram(const QString& reason) {
  proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"), reason);
  proc_Disconnect();
  func_ShowMessageDialog(QString::fromUtf8(kDialogTitle), kErrorDialogKind, dialogMessage());
  TEndProgramStep step;
  {
    std::lock_guard<std::mutex> guard(g_endLock);
    step = g_endStep;
  }
  if (step) {
    step(kFailureExitCode);
  } else {
    std::fflush(nullptr);
    std::exit(kFailureExitCode);
  }
  return false;
}

void TDmF::proc_ReportWriteFailure(TWriteFailureKind kind, const QString& reason) {
  const bool damaged = kind == TWriteFailureKind::Damaged;
  if (damaged && g_creating) return;
  if (settingsFailureShown_[damaged ? 0 : 1].exchange(true)) return;
  proc_WriteLog(kUnit, QStringLiteral("proc_SetLocalDb"), reason);
  func_ShowMessageDialog(QString::fromUtf8(kDialogTitle), kErrorDialogKind, dialogMessage());
}

TDmF::TRestore TDmF::restoreFromCopy(const QString& copy, QString* reason) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  TDbError error;
  if (!QFile::exists(copy)) return TRestore::NoCopy;
  sqlite3* source = func_OpenReadOnly(copy, &error);
  if (!source) {
    *reason = copy + QStringLiteral(": ") + error.message;
    return error.damaged() ? TRestore::CopyDamaged : TRestore::Failed;
  }
  // A page the start would not read (a settings page) may be damaged too.
  if (const QString problem = checkProblem(source); !problem.isEmpty()) {
    sqlite3_close(source);
    *reason = copy + QStringLiteral(": ") + problem;
    return TRestore::CopyDamaged;
  }
  if (!proc_Connect(&error)) {
    sqlite3_close(source);
    *reason = error.message;
    return TRestore::Failed;
  }
  int code = SQLITE_OK;
  const QString why = onlineCopy(source, connection_.handle(), &code);
  sqlite3_close(source);
  if (!why.isEmpty()) {
    connection_.close();
    *reason = QStringLiteral("restore from ") + copy + QStringLiteral(": ") + why;
    return func_IsDamageCode(code) ? TRestore::CopyDamaged : TRestore::Failed;
  }
  return TRestore::Restored;
}

bool TDmF::restoreFromDatedCopy() {
  for (const QString& dated : datedCopies(backupFolder())) {
    QString why;
    if (restoreFromCopy(dated, &why) == TRestore::Restored) {
      AppFlags::setDbError(false);
      const bool rebuilt = DataSchemaService::func_DbSchema();
      if (rebuilt) DataSchemaService::proc_RunInitSetLocalDbStep();
      if (rebuilt && !AppFlags::dbError()) {
        proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"), QStringLiteral("restored from ") + dated);
        return true;
      }
      why = rebuilt ? QStringLiteral("the restored cache is damaged") : QStringLiteral("the schema could not be built");
    }
    proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"), dated + QStringLiteral(" cannot be used: ") + why);
    proc_Disconnect();
    removeWithJournals(databasePath());
    AppFlags::setDbError(false);
  }
  return false;
}

void TDmF::carrySettingRows(const QString& damagedFile) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (damagedFile.isEmpty() || !connection_.isOpen()) return;
  const TCarriedRows carried = readSettingRows(damagedFile, connection_.handle());
  if (carried.rows.isEmpty()) {
    proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"),
                  QStringLiteral("no settings rows could be read from ") + damagedFile);
    return;
  }
  QStringList quoted;
  for (const QString& c : carried.columns) quoted << QLatin1Char('"') + c + QLatin1Char('"');
  QStringList marks;
  for (qsizetype i = 0; i < carried.columns.size(); ++i) marks << QStringLiteral("?");
  const QString sql = QStringLiteral("insert or replace into t_local_setting (%1) values (%2)")
                          .arg(quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
  TDbError error;
  bool ok = connection_.begin(&error);
  for (const QVariantList& row : carried.rows) {
    if (!ok) break;
    ok = connection_.execute(TDbStatement(sql, row), &error);
  }
  if (ok) ok = connection_.commit(&error);
  if (!ok) {
    connection_.rollback();
    proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"), QStringLiteral("settings rows: ") + error.message);
    return;
  }
  proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"),
                QStringLiteral("%1 settings rows carried from %2").arg(carried.rows.size()).arg(damagedFile));
}

bool TDmF::DataModuleCreate() {
  g_creating = true;
  struct TCreated {
    ~TCreated() { g_creating = false; }
  } created;
  keepDatedCopy_ = false;
  for (std::atomic<bool>& shown : settingsFailureShown_) shown = false;
  TDbError error;
  if (!proc_Connect(&error)) return endProgram(QStringLiteral("cannot open the cache: ") + error.message);

  // A file damaged so far that the schema fails on it is recovered too.
  const bool built = DataSchemaService::func_DbSchema();
  if (!built && !AppFlags::dbError()) return endProgram(QStringLiteral("the schema could not be built"));
  if (built) DataSchemaService::proc_RunInitSetLocalDbStep();
  if (!AppFlags::dbError()) return true;

  proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"),
                QStringLiteral("the cache is damaged; restoring it from the recovery copy"));
  QString reason;
  proc_Disconnect();
  // The damaged file is kept beside the new one; a journal left beside it
  // would otherwise be played into the new file.
  const QString damagedFile = setAside(databasePath(), &reason);
  if (damagedFile.isEmpty()) return endProgram(reason);
  proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"), QStringLiteral("the damaged cache is kept as ") + damagedFile);

  const TRestore restore = restoreFromCopy(recoveryCopyPath(), &reason);
  if (restore == TRestore::Failed) return endProgram(reason);
  if (restore == TRestore::Restored) {
    AppFlags::setDbError(false);
    const bool rebuilt = DataSchemaService::func_DbSchema();
    if (!rebuilt && !AppFlags::dbError())
      return endProgram(QStringLiteral("the schema could not be built after the restore"));
    if (rebuilt) DataSchemaService::proc_RunInitSetLocalDbStep();
    if (!AppFlags::dbError()) return true;
    reason = QStringLiteral("the restored cache is damaged too");
  }
  if (restore != TRestore::NoCopy) {
    // An unusable copy would stop every later start: it goes aside too, and
    // the start goes on as without a copy.
    proc_Disconnect();
    removeWithJournals(databasePath());
    QString why;
    const QString aside = setAside(recoveryCopyPath(), &why);
    if (aside.isEmpty()) return endProgram(why);
    proc_WriteLog(kUnit, QStringLiteral("DataModuleCreate"),
                  QStringLiteral("the recovery copy cannot be used (%1); it is kept as %2").arg(reason, aside));
  }

  // The newest dated copy that is sound stands in for the recovery copy.
  if (restoreFromDatedCopy()) return true;

  // An empty working cache, with the manager's settings rows that can still
  // be read from the damaged file.
  AppFlags::setDbError(false);
  if (!proc_Connect(&error)) return endProgram(QStringLiteral("cannot open the cache: ") + error.message);
  if (!DataSchemaService::func_DbSchema()) return endProgram(QStringLiteral("the schema of the new cache could not be built"));
  carrySettingRows(damagedFile);
  DataSchemaService::proc_RunInitSetLocalDbStep();
  if (AppFlags::dbError()) return endProgram(QStringLiteral("the new cache is damaged"));
  keepDatedCopy_ = true;
  return true;
}

bool TDmF::func_SaveBackupCopies(QString* errorText) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  QStringList problems;
  sqlite3* own = nullptr;
  sqlite3* source = connection_.isOpen() ? connection_.handle() : nullptr;
  if (!source) {
    TDbError error;
    if (QFile::exists(databasePath())) own = func_OpenReadOnly(databasePath(), &error);
    else error.message = QStringLiteral("there is no cache file");
    if (!own) {
      if (errorText) *errorText = databasePath() + QStringLiteral(": ") + error.message;
      return false;
    }
    source = own;
  }
  QString problem;
  const QString folder = backupFolder();
  if (!LogUtils::ensurePrivateFolder(folder)) {
    problems << folder + QStringLiteral(": cannot create the folder");
  } else {
    const QString day = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    const QString dated = folder + day + QLatin1Char('_') + QString::fromUtf8(Constants::localDbFileName);
    // A cache rebuilt empty never takes the place of the day's copy: that one
    // stays beside it, dated as it was.
    bool keep = keepDatedCopy_ && QFile::exists(dated);
    if (keep) {
      const QString base = QFileInfo(QString::fromUtf8(Constants::localDbFileName)).completeBaseName();
      const QString stamp = Clock::now().toString(QStringLiteral("HHmmss"));
      QString keptAs = folder + day + QLatin1Char('_') + base + QStringLiteral(".kept-") + stamp + QStringLiteral(".db");
      for (int n = 2; QFile::exists(keptAs); ++n)
        keptAs = folder + day + QLatin1Char('_') + base + QStringLiteral(".kept-%1-%2.db").arg(stamp).arg(n);
      if (QFile::rename(dated, keptAs)) keep = false;
      else problems << dated + QStringLiteral(": cannot keep the older copy");
    }
    if (!keep) {
      if (copyChecked(source, dated, &problem)) keepDatedCopy_ = false;
      else problems << problem;
    }
  }
  if (!copyChecked(source, recoveryCopyPath(), &problem)) problems << problem;
  if (own) sqlite3_close(own);
  if (errorText) *errorText = problems.join(QStringLiteral("; "));
  return problems.isEmpty();
}
