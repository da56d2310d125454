#pragma once
// The data module: owner of the one connection to the local cache
// DB/tarsel_manage.db, shared by the main and worker threads. Every helper
// call holds lock() from start to commit or rollback, so calls run one at a
// time. At start it connects, builds the schema, writes the defaults and, when
// the file proves damaged, restores it from the recovery copy.

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

#include "localdb/LocalDbConnection.h"

class TDmF {
 public:
  // How the program ends when the cache cannot be used at all; given the exit
  // code. The default ends the process.
  using TEndProgramStep = std::function<void(int exitCode)>;

  static TDmF& instance();

  // Start-up: connect, schema, defaults, recovery when damaged. A damaged
  // cache file is set aside (renamed "<file>.damaged-<time>") and the recovery
  // copy restored in its place; when there is no copy, or the copy fails the
  // engine's check or proves damaged after the restore (it is then set aside
  // too), the newest dated copy in backup/ that opens and passes the check is
  // restored instead; when none is, the start goes on with an empty cache
  // holding the settings rows that could still be read from the damaged file
  // (and the next shutdown copy keeps the day's dated copy beside its own).
  // On a failure that leaves no usable cache it shows the "데이터 처리"
  // dialog, runs the end step with a non-zero code and returns false.
  bool DataModuleCreate();

  // Connects when not connected (the folder DB/ is made when missing).
  bool proc_Connect(TDbError* error = nullptr);
  void proc_Disconnect();
  bool connected() const;

  // The shutdown copies: the dated copy backup/YYYYMMDD_tarsel_manage.db and
  // the recovery copy DB/_manage_backup.db. Each is written beside its target
  // and checked, then renamed over it, so a failed copy keeps the old one.
  // After a start that rebuilt the cache empty, the day's dated copy is first
  // renamed "YYYYMMDD_tarsel_manage.kept-HHmmss.db", so it is never lost.
  // Works whether or not the connection is open; true when both were written,
  // else `errorText` says what failed (for the caller's log).
  bool func_SaveBackupCopies(QString* errorText = nullptr);

  static QString databasePath();
  static QString recoveryCopyPath();
  static QString backupFolder();

  static void proc_SetEndProgramStep(TEndProgramStep step);

  // A write of the cache failed, so what it held is not kept: a damaged file
  // (which the next start recovers) or a file that cannot take it (a full
  // disk, a read-only folder, a failing disk), or any failed write of the
  // settings table. The first failure of each kind in a run shows the
  // "데이터 처리" dialog at once and logs `reason`; later ones of that kind
  // pass quietly. Call it holding no cache lock.
  enum class TWriteFailureKind { Damaged, Other };
  void proc_ReportWriteFailure(TWriteFailureKind kind, const QString& reason);

  // Held for the whole of each cache call; connection() only under it.
  std::recursive_mutex& lock() { return mutex_; }
  TLocalDbConnection& connection() { return connection_; }

  static const char* const kDialogTitle;
  static QString dialogMessage();

 private:
  TDmF() = default;
  // Shows the dialog, logs `reason`, runs the end step; returns false.
  bool endProgram(const QString& reason);
  enum class TRestore { Restored, NoCopy, CopyDamaged, Failed };
  // Writes the copy into the (set-aside) cache's place.
  TRestore restoreFromCopy(const QString& copy, QString* reason);
  // Restores the newest sound dated copy, schema and defaults built; false
  // when none could be used (the cache file is then gone).
  bool restoreFromDatedCopy();
  // Carries the readable t_local_setting rows of the damaged file into the
  // new cache.
  void carrySettingRows(const QString& damagedFile);
  bool runSchemaAndDefaults();

  mutable std::recursive_mutex mutex_;
  TLocalDbConnection connection_;
  // The start made the cache anew: the day's dated copy is to be kept.
  bool keepDatedCopy_ = false;
  std::atomic<bool> settingsFailureShown_[2] = {false, false};  // per failure kind
};
