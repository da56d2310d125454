// The shutdown copies: the dated copy in backup/ and the recovery copy in DB/,
// private, complete, and never replaced by a copy that failed.
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "LocalDbFixture.h"
#include "core/Clock.h"
#include "support/EventWait.h"

namespace {

// Runs each test on a started cache with the clock held at one evening, so the name of the dated
// copy is known. The tests store a setting, make the copies by a shutdown or by a direct call, and
// read the copies back as databases of their own.
class BackupTest : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    // Frozen before the start, so everything the test does falls on the one day that datedCopy()
    // names.
    Clock::freezeAt(QDateTime(QDate(2026, 3, 5), QTime(23, 10)));
    ASSERT_TRUE(start());
  }
  void TearDown() override {
    // The clock is shared by the whole process; left frozen, it would reach into later tests.
    Clock::useSystemClock();
    LocalDbFixture::TearDown();
  }
  QString datedCopy() const { return folder_->file(QStringLiteral("backup/20260305_tarsel_manage.db")); }
  static const char* rememberedSql() {
    return "select value_01 from t_local_setting where key_01 = 'manager' and key_03 = 'remembered'";
  }
  // A file that cannot be examined gives 0, so a missing copy fails the comparison with 0600.
  static unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
  }
  // Looks in both target folders for temporary files, which neither a finished nor a failed copy
  // may leave behind.
  QStringList leftovers() const {
    QStringList out;
    for (const QString& dir : {QStringLiteral("DB"), QStringLiteral("backup")})
      for (const QString& name : QDir(folder_->file(dir)).entryList({QStringLiteral("*.tmp*")}, QDir::Files))
        out << name;
    return out;
  }
};

TEST_F(BackupTest, ShutdownWritesTheDatedAndTheRecoveryCopyReadableByTheUserOnly) {
  putSetting(QStringLiteral("remembered"), QStringLiteral("v1"));
  shutDown();
  for (const QString& copy : {datedCopy(), copyFile()}) {
    SCOPED_TRACE(copy.toStdString());
    EXPECT_EQ(readFrom(copy, rememberedSql()), QStringLiteral("v1"));
    // SQLite answers a single "ok" when it finds the database sound.
    EXPECT_EQ(readFrom(copy, "pragma integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(modeOf(copy), 0600u);
  }
  EXPECT_TRUE(leftovers().isEmpty());
  // The shutdown copy does not reopen the connection it found closed.
  EXPECT_FALSE(TDmF::instance().connected());
}

TEST_F(BackupTest, TheCacheRunsWithTheWriteAheadLogAndItsCopiesAreSingleFiles) {
  const auto mode = DataUtils::func_DbSelect(QStringLiteral("pragma journal_mode"));
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->value(0).asString(), QStringLiteral("wal"));
  const auto sync = DataUtils::func_DbSelect(QStringLiteral("pragma synchronous"));
  ASSERT_TRUE(sync);
  EXPECT_EQ(sync->value(0).asInteger(), 1);  // NORMAL
  putSetting(QStringLiteral("remembered"), QStringLiteral("walled"));
  QString problem;
  // The connection is open, so the new row may still be in the log alone; the copies must hold it
  // nevertheless.
  ASSERT_TRUE(TDmF::instance().func_SaveBackupCopies(&problem)) << problem.toStdString();
  for (const QString& copy : {datedCopy(), copyFile()}) {
    SCOPED_TRACE(copy.toStdString());
    // The copy is not in log mode, so it can be opened or moved as one file without a companion.
    EXPECT_EQ(readFrom(copy, "pragma journal_mode"), QStringLiteral("delete"));
    EXPECT_EQ(readFrom(copy, rememberedSql()), QStringLiteral("walled"));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-wal")));
  }
}

TEST_F(BackupTest, TheLogIsFoldedIntoTheFileWhileTheCacheIsOpen) {
  const QString db = folder_->file(QStringLiteral("DB/tarsel_manage.db"));
  const qint64 before = QFileInfo(db).size();
  // Well over a thousand pages of settings rows, each committed by itself.
  const QString filler = QStringLiteral("x").repeated(3000);
  // About 7.2 MB in all, well above the 4,096,000 bytes of growth awaited below.
  for (int i = 0; i < 2400; ++i) putSetting(QStringLiteral("filler%1").arg(i), filler);
  // In log mode writes go to the log first, and the database file grows when the log is folded in,
  // so the size is polled rather than read once.
  EXPECT_TRUE(TestWait::func_Until([&] { return QFileInfo(db).size() > before + 4000 * 1024; }, 15000))
      << QFileInfo(db).size();
  EXPECT_EQ(setting(QStringLiteral("filler2399")), filler);
  TDmF::instance().proc_Disconnect();
  EXPECT_FALSE(QFile::exists(db + QStringLiteral("-wal")));  // the last connection folded it in
}

TEST_F(BackupTest, CopiesAreMadeFromAnOpenConnectionToo) {
  putSetting(QStringLiteral("remembered"), QStringLiteral("open"));
  QString problem;
  ASSERT_TRUE(TDmF::instance().func_SaveBackupCopies(&problem)) << problem.toStdString();
  EXPECT_EQ(readFrom(copyFile(), rememberedSql()), QStringLiteral("open"));
  EXPECT_EQ(readFrom(datedCopy(), rememberedSql()), QStringLiteral("open"));
  EXPECT_TRUE(TDmF::instance().connected());
}

TEST_F(BackupTest, ClosingTwiceOnOneDayReplacesThatDaysCopy) {
  putSetting(QStringLiteral("remembered"), QStringLiteral("first"));
  shutDown();
  // The shutdown left the connection closed, so it has to be opened again before the second value
  // is stored.
  ASSERT_TRUE(TDmF::instance().proc_Connect());
  putSetting(QStringLiteral("remembered"), QStringLiteral("second"));
  shutDown();
  EXPECT_EQ(readFrom(datedCopy(), rememberedSql()), QStringLiteral("second"));
  EXPECT_EQ(readFrom(copyFile(), rememberedSql()), QStringLiteral("second"));
  // The same date gives the same file name, so the second copy takes the place of the first.
  EXPECT_EQ(QDir(folder_->file(QStringLiteral("backup"))).entryList(QDir::Files).size(), 1);
}

TEST_F(BackupTest, ADamagedCacheDoesNotReplaceTheOldCopies) {
  putSetting(QStringLiteral("remembered"), QStringLiteral("good"));
  TDbStatements rows;
  for (int i = 1; i <= 300; ++i)
    rows << TDbStatement(QStringLiteral("insert into t_order_item (no, order_no, name) values (?, ?, ?)"),
                         {i, i, QStringLiteral("상품 %1").arg(i)});
  ASSERT_TRUE(DataUtils::func_DbUpdate(rows));
  shutDown();
  // Taken as raw bytes, so that even a rewrite with equal contents would be noticed.
  const QByteArray goodCopy = readFile(copyFile());
  const QByteArray goodDated = readFile(datedCopy());

  // Done after the shutdown, while no connection is open on the file.
  damageTablePage(dbFile(), "t_order_item");
  QString problem;
  EXPECT_FALSE(TDmF::instance().func_SaveBackupCopies(&problem));
  EXPECT_TRUE(problem.contains(QStringLiteral("_manage_backup.db"))) << problem.toStdString();
  EXPECT_EQ(readFile(copyFile()), goodCopy);
  EXPECT_EQ(readFile(datedCopy()), goodDated);
  EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(BackupTest, WithoutACacheFileNoCopyIsMade) {
  TDmF::instance().proc_Disconnect();
  // The file goes after the connection is closed. A plain SQLite open would create it anew, which
  // the last check rules out.
  ASSERT_TRUE(QFile::remove(dbFile()));
  QString problem;
  EXPECT_FALSE(TDmF::instance().func_SaveBackupCopies(&problem));
  EXPECT_FALSE(problem.isEmpty());
  EXPECT_FALSE(QFile::exists(copyFile()));
  EXPECT_FALSE(QFile::exists(dbFile()));
}

}  // namespace
