/*
 * Gives each test a real SQLite cache in its own temporary folder and puts the process-wide state
 * back afterwards. SetUp() disconnects, clears the flags and installs recorders; start() then
 * opens the cache through TDmF, and the defaults step ends in the lambda that counts the run and
 * calls defaultsStep_. A derived fixture therefore sets defaultsStep_ after the base SetUp() and
 * before start(). The setting helpers work on the open connection through DataUtils, while
 * damageTablePage() and readFrom() open a file by path with SQLite itself.
 */
#pragma once
// A cache in a temporary program folder: flags cleared, the data module
// disconnected, the defaults step and the end-of-program step replaced by
// recorders, and a scripted message dialog.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "core/AppFlags.h"
#include "core/MessageDialogPort.h"
#include "localdb/DataSchemaService.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "support/ScriptedMessageDialog.h"
#include "support/TempProgramFolder.h"

class LocalDbFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A connection left open by an earlier test would still point into that test's folder.
    TDmF::instance().proc_Disconnect();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    AppFlags::setDbError(false);
    folder_ = std::make_unique<TempProgramFolder>();
    defaultsRuns_ = 0;
    defaultsStep_ = nullptr;
    dialog_.clear();
    exitCodes_.clear();
    // The lambda holds `this` and is stored outside the fixture, so TearDown() has to clear it
    // before the object goes. The same holds for the end-of-program step and the dialog pointer.
    DataSchemaService::proc_SetInitSetLocalDbStep([this] {
      ++defaultsRuns_;
      if (defaultsStep_) defaultsStep_();
    });
    TDmF::proc_SetEndProgramStep([this](int code) { exitCodes_.push_back(code); });
    proc_SetMessageDialog(&dialog_);
  }

  void TearDown() override {
    TDmF::instance().proc_Disconnect();
    proc_SetMessageDialog(nullptr);
    TDmF::proc_SetEndProgramStep(nullptr);
    DataSchemaService::proc_SetInitSetLocalDbStep(nullptr);
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    AppFlags::setDbError(false);
    // Comes after the disconnect, so the database file is closed when its folder is removed.
    folder_.reset();
  }

  QString dbFile() const { return TDmF::databasePath(); }
  QString copyFile() const { return TDmF::recoveryCopyPath(); }

  // One start of the program, as far as the cache goes.
  bool start() { return TDmF::instance().DataModuleCreate(); }
  // The shutdown after a login: closing flag, disconnect, the two copies.
  void shutDown() {
    AppFlags::setLoginYn(true);
    AppFlags::setCloseYn(true);
    TDmF::instance().proc_Disconnect();
    QString problem;
    ASSERT_TRUE(TDmF::instance().func_SaveBackupCopies(&problem)) << problem.toStdString();
    // Lowered again so that a following start() begins like a new program. If the assertion above
    // fails, it returns early and TearDown() does this instead.
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
  }

  // A failed ASSERT leaves this helper and not the calling test, which goes on with the failure
  // recorded.
  static void exec(const TDbStatement& s) { ASSERT_TRUE(DataUtils::func_DbUpdate(s)) << s.sql.toStdString(); }
  static qint64 count(const QString& table) {
    const auto t = DataUtils::func_DbSelect(QStringLiteral("select count(*) as n from ") + table);
    // -1 marks a failed select, since no table can have that count.
    return t ? t->asInteger(QStringLiteral("n")) : -1;
  }
  static void putSetting(const QString& key03, const QString& value) {
    DataUtils::proc_SetLocalDb(QStringLiteral("replace"), QStringLiteral("manager"), 1000, key03, value,
                               QStringLiteral("0"), QStringLiteral("N"));
  }
  // The condition leaves out key_02, so the key should be stored under one code alone.
  static QString setting(const QString& key03) {
    const auto t = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select value_01 from t_local_setting where key_01 = 'manager' and key_03 = ?"), {key03}));
    return t && !t->isEmpty() ? t->asString(QStringLiteral("value_01")) : QStringLiteral("<none>");
  }

  // Overwrites the root page of `table` in the closed database file `path`
  // with bytes no page can start with.
  static void damageTablePage(const QString& path, const char* table) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "select (select page_size from pragma_page_size), rootpage from sqlite_master "
                                 "where type = 'table' and name = ?",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const qint64 pageSize = sqlite3_column_int64(stmt, 0);
    const qint64 root = sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // Page 1 holds the file header and the schema table; overwriting it would damage the whole
    // file and not one table.
    ASSERT_GT(root, 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Pages are numbered from 1: with pages of 4096 bytes, root page 3 begins at byte 8192.
    ASSERT_TRUE(f.seek((root - 1) * pageSize));
    ASSERT_EQ(f.write(QByteArray(static_cast<int>(pageSize), '\xff')), pageSize);
  }
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  static QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Reads one value from a database file other than the cache.
  static QString readFrom(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    QString out = QStringLiteral("<none>");
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      // Finalizing a null statement is allowed, so this also serves a failed prepare. The close
      // below likewise follows a failed open, which can still hand out a handle.
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
  }

  // The text of today's error log.
  QString errorLog() const {
    QStringList all;
    const QDir dir(AppFlags::dataPath() + QStringLiteral("LogData"));
    for (const QString& name : dir.entryList({QStringLiteral("*.log")}, QDir::Files)) {
      QFile f(dir.filePath(name));
      if (f.open(QIODevice::ReadOnly)) all << QString::fromUtf8(f.readAll());
    }
    return all.join(QString());
  }

  std::unique_ptr<TempProgramFolder> folder_;
  ScriptedMessageDialog dialog_;
  std::vector<int> exitCodes_;
  int defaultsRuns_ = 0;
  // May stay empty: a start is then counted but writes no defaults.
  std::function<void()> defaultsStep_;
};
