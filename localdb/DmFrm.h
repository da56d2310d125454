#pragma once
// The data module: owner of the one connection to the local cache
// DB/tarsel_manage.db, shared by the main and worker threads. Every helper
// call holds lock() from start to commit or rollback, so calls run one at a
// time. At start it connects, builds the schema, writes the defaults and, when
// the file proves damaged, restores it from the recovery copy.

#include <QString>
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
  // copy restored in its place; when there is no copy, or the copy proves
  // damaged in the restore or after it (the copy is then set aside too), the
  // start goes on with an empty cache holding the settings rows that could
  // still be read from the damaged file. On a failure that leaves no usable
  // cache it shows the "데이터 처리" dialog, runs the end step with a non-zero
  // code and returns false.
  bool DataModuleCreate();

  // Connects when not connected (the folder DB/ is made when missing).
  bool proc_Connect(TDbError* error = nullptr);
  void proc_Disconnect();
  bool connected() const;

  // The shutdown copies: the dated copy backup/YYYYMMDD_tarsel_manage.db and
  // the recovery copy DB/_manage_backup.db. Each is written beside its target
  // and checked, then renamed over it, so a failed copy keeps the old one.
  // Works whether or not the connection is open; true when both were written,
  // else `errorText` says what failed (for the caller's log).
  bool func_SaveBackupCopies(QString* errorText = nullptr);

  static QString databasePath();
  static QString recoveryCopyPath();
  static QString backupFolder();

  static void proc_SetEndProgramStep(TEndProgramStep step);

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
  // Writes the recovery copy into the (set-aside) cache's place.
  TRestore restoreFromCopy(QString* reason);
  // Carries the readable t_local_setting rows of the damaged file into the
  // new cache.
  void carrySettingRows(const QString& damagedFile);
  bool runSchemaAndDefaults();

  mutable std::recursive_mutex mutex_;
  TLocalDbConnection connection_;
};
