#include "localdb/DmFrm.h"

#include <sqlite3.h>

#include <QFile>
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
TDmF::TEndProgramStep g_endStep;

const QString kUnit = QStringLiteral("DmFrm");

QString errorOf(sqlite3* db, int rc) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// Copies every page of `source` into `dest` with the online backup; the
// problem, or an empty text.
QString onlineCopy(sqlite3* source, sqlite3* dest) {
  sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
  if (!backup) return errorOf(dest, SQLITE_ERROR);
  const int rc = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) return QString::fromUtf8(sqlite3_errstr(rc));
  if (finish != SQLITE_OK) return errorOf(dest, finish);
  return {};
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
  if (why.isEmpty()) {
    // The copy must be sound: a damaged page would make it useless for recovery.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(dest, "pragma quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      if (!text || qstrcmp(text, "ok") != 0) why = QStringLiteral("the copy failed its check");
    } else {
      why = errorOf(dest, rc);
    }
    sqlite3_finalize(check);
  }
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

bool TDmF::restoreFromCopy(QString* reason) {
  std::lock_guard<std::recursive_mutex> guard(mutex_);
  connection_.close();
  const QString main = databasePath();
  // A journal left beside the damaged file would be played into the new one.
  for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    const QString file = main + suffix;
    if (QFile::exists(file) && !QFile::remove(file)) {
      *reason = QStringLiteral("cannot delete ") + file;
      return false;
    }
  }
  TDbError error;
  const QString copy = recoveryCopyPath();
  if (!QFile::exists(copy)) {
    if (proc_Connect(&error)) return true;
    *reason = error.message;
    return false;
  }
  sqlite3* source = func_OpenReadOnly(copy, &error);
  if (!source) {
    *reason = QStringLiteral("recovery copy: ") + error.message;
    return false;
  }
  if (!proc_Connect(&error)) {
    sqlite3_close(source);
    *reason = error.message;
    return false;
  }
  const QString why = onlineCopy(source, connection_.handle());
  sqlite3_close(source);
  if (!why.isEmpty()) {
    connection_.close();
    *reason = QStringLiteral("restore from the recovery copy: ") + why;
    return false;
  }
  return true;
}

bool TDmF::DataModuleCreate() {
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
  if (!restoreFromCopy(&reason)) return endProgram(reason);
  AppFlags::setDbError(false);
  if (!DataSchemaService::func_DbSchema())
    return endProgram(QStringLiteral("the schema could not be built after the restore"));
  DataSchemaService::proc_RunInitSetLocalDbStep();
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
    const QString dated = folder + Clock::today().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                          QString::fromUtf8(Constants::localDbFileName);
    if (!copyChecked(source, dated, &problem)) problems << problem;
  }
  if (!copyChecked(source, recoveryCopyPath(), &problem)) problems << problem;
  if (own) sqlite3_close(own);
  if (errorText) *errorText = problems.join(QStringLiteral("; "));
  return problems.isEmpty();
}
