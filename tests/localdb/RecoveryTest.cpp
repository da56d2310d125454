// Start-up with a damaged cache: restored from the recovery copy (keeping the
// settings of the last shutdown), started empty without a copy, and the
// "데이터 처리" dialog with a non-zero exit code when nothing helps.
#include "LocalDbFixture.h"
#include "core/Clock.h"

namespace {

// Builds a cache, closes it, damages chosen pages or whole files and starts again, then checks
// which rows came back and which files were left behind. The setting "remembered" carries a
// different value at each stage, so reading it tells which file the running cache was made from.
// RecoveryTest holds the shared steps; DatedCopyRecoveryTest adds a frozen clock, so that closes
// on two days leave two dated copies. The order of steps matters: files are damaged after the
// connection is closed, and counters are reset just before the start under test.
class RecoveryTest : public LocalDbFixture {
 protected:
  // A cache used for a while and shut down: the copies hold "kept".
  void runAndShutDown() {
    ASSERT_TRUE(start());
    putSetting(QStringLiteral("remembered"), QStringLiteral("kept"));
    fillOrders(300);
    shutDown();
  }
  // The next run changes things after the copies were made.
  void changeAfterTheCopy() {
    ASSERT_TRUE(TDmF::instance().proc_Connect());
    putSetting(QStringLiteral("remembered"), QStringLiteral("changed later"));
    // Both settings are newer than the copies. After a restore "remembered" must be back at "kept"
    // and "later" must be missing.
    putSetting(QStringLiteral("later"), QStringLiteral("Y"));
    fillOrders(300);
    // Closed with proc_Disconnect and not with shutDown, so the recovery copy stays as it was
    // before these changes.
    TDmF::instance().proc_Disconnect();
  }
  // Writes rows numbered 1 to `rows` in one batch. As the statement replaces by number, a second
  // call with 300 rewrites the same 300 rows instead of failing on the primary key.
  static void fillOrders(int rows) {
    TDbStatements batch;
    const QString sql = QStringLiteral(
        "insert or replace into t_order (no, company_no, company_name, shop_no, shop_name, sale_no, test_yn, "
        "share_yn, partner_code, request_dt, pickup_lng, pickup_lat, pickup_request_dt, pickup_delay_pre_dt, "
        "pickup_delay_dt, distance, amount, request_payment_codes, fee_type_code, complete_status_code, "
        "process_status_code, total_price, amount_fee, manage_call_fee, amount_count_fee, distance_fee, "
        "company_region_fee, shop_region_fee, saturday_fee, sunday_fee, holiday_fee, rain_fee, snow_fee, "
        "night_fee, busy_time_fee, bundle_fee, free_time_fee, manual_fee, delivery_fee, delivery_net_fee, "
        "count_fee, shop_memo) values (?, 1, '본점', 2, '매장', '', 'N', 'N', 'P', '2026-01-01 10:00:00', "
        "127.0, 37.5, '', '', '', 0, 0, 'T', 'S', 'P', 'SO', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, ?)");
    for (int i = 1; i <= rows; ++i) batch << TDbStatement(sql, {i, QStringLiteral("메모 %1").arg(i)});
    ASSERT_TRUE(DataUtils::func_DbUpdate(batch));
  }

  // The files set aside in place of `file` (its journals beside them left out).
  static QStringList setAside(const QString& file) {
    // Looks in the file's own folder for names made of the file name and ".damaged-" plus a
    // suffix. SQLite's side files are skipped, so the length of the list is the number of times
    // the file was set aside.
    const QFileInfo info(file);
    QStringList found;
    for (const QString& name :
         info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files, QDir::Name))
      if (!name.endsWith(QLatin1String("-journal")) && !name.endsWith(QLatin1String("-wal")) &&
          !name.endsWith(QLatin1String("-shm")))
        found << info.dir().filePath(name);
    return found;
  }

  // A recovery that works is silent: the user sees no message and the program is not ended.
  void expectNoDialogAndNoEnd() {
    EXPECT_TRUE(dialog_.shown.empty());
    EXPECT_TRUE(exitCodes_.empty());
  }
  void expectDialogAndEnd() {
    // Asserted first, because shown[0] must not be read from an empty list.
    ASSERT_EQ(dialog_.shown.size(), 1);
    EXPECT_EQ(dialog_.shown[0].title, QStringLiteral("데이터 처리"));
    EXPECT_EQ(dialog_.shown[0].kind, 3);
    EXPECT_EQ(dialog_.shown[0].instruction,
              QStringLiteral("데이터 자동 처리에 문제가 있습니다.\r종료 후 컴퓨터 재시작 후 다시 실행하세요.\r"
                             "동일한 문제가 계속 발생시 카카오 채널 모르반소프트 고객센터로 문의바랍니다."));
    // Compares the whole list, so a second request to end the program would fail here too.
    EXPECT_EQ(exitCodes_, std::vector<int>{1});
  }
};

TEST_F(RecoveryTest, DamagedTablePageIsRestoredFromTheRecoveryCopy) {
  runAndShutDown();
  changeAfterTheCopy();
  damageTablePage(dbFile(), "t_order");
  // The first start ran the defaults as well; from here the count covers the damaged start alone.
  defaultsRuns_ = 0;

  ASSERT_TRUE(start());
  expectNoDialogAndNoEnd();
  EXPECT_FALSE(AppFlags::dbError());
  EXPECT_EQ(setting(QStringLiteral("remembered")), QStringLiteral("kept"));
  EXPECT_EQ(setting(QStringLiteral("later")), QStringLiteral("<none>"));
  EXPECT_EQ(count(QStringLiteral("t_order")), 0);
  EXPECT_EQ(defaultsRuns_, 1);  // the damaged file failed in the schema step
  // The restored cache works and is sound.
  fillOrders(10);
  const auto check = DataUtils::func_DbSelect(QStringLiteral("pragma integrity_check"));
  ASSERT_TRUE(check);
  EXPECT_EQ(check->value(0).asString(), QStringLiteral("ok"));
  EXPECT_TRUE(errorLog().contains(QStringLiteral("restoring it from the recovery copy")));
}

TEST_F(RecoveryTest, FileThatIsNoDatabaseIsRestoredFromTheRecoveryCopy) {
  runAndShutDown();
  // Replaces the whole file with 36 * 200 = 7200 bytes of text. SQLite's header is gone from the
  // first byte on, unlike the other cases, where one table's page is damaged.
  writeFile(dbFile(), QByteArray("these bytes are no database at all. ").repeated(200));

  ASSERT_TRUE(start());
  expectNoDialogAndNoEnd();
  EXPECT_EQ(setting(QStringLiteral("remembered")), QStringLiteral("kept"));
}

TEST_F(RecoveryTest, DamageFoundWhileWritingTheDefaultsIsRestoredAndTheDefaultsRunAgain) {
  runAndShutDown();
  changeAfterTheCopy();
  damageTablePage(dbFile(), "t_local_setting");
  defaultsRuns_ = 0;
  bool damageSeen = false;
  // Runs inside start and writes to the damaged table, so the damage is met here, after the schema
  // step has passed.
  defaultsStep_ = [&] {
    putSetting(QStringLiteral("default"), QStringLiteral("written"));
    // Has to be noted inside the step: by the time start returns, recovery has cleared the flag
    // again.
    if (AppFlags::dbError()) damageSeen = true;
  };

  ASSERT_TRUE(start());
  expectNoDialogAndNoEnd();
  EXPECT_TRUE(damageSeen);
  // Once on the damaged file and once on the restored one. Without the second run the setting
  // "default" would be missing from the restored cache.
  EXPECT_EQ(defaultsRuns_, 2);
  EXPECT_FALSE(AppFlags::dbError());
  EXPECT_EQ(setting(QStringLiteral("remembered")), QStringLiteral("kept"));
  EXPECT_EQ(setting(QStringLiteral("default")), QStringLiteral("written"));
}

TEST_F(RecoveryTest, DamageWithoutARecoveryCopyStartsAnEmptyCacheWithTheReadableSettingsRows) {
  ASSERT_TRUE(start());
  putSetting(QStringLiteral("remembered"), QStringLiteral("kept"));
  fillOrders(300);
  TDmF::instance().proc_Disconnect();
  // proc_Disconnect makes no recovery copy, and the case depends on that, so it is checked before
  // the damage is done.
  ASSERT_FALSE(QFile::exists(copyFile()));
  damageTablePage(dbFile(), "t_order");
  // Read after the damage and before the start, to compare with the file set aside.
  const QByteArray damaged = readFile(dbFile());

  ASSERT_TRUE(start());
  expectNoDialogAndNoEnd();
  EXPECT_FALSE(AppFlags::dbError());
  EXPECT_EQ(setting(QStringLiteral("remembered")), QStringLiteral("kept"));
  // The one row written before is the whole table: it was carried over once and nothing was added.
  EXPECT_EQ(count(QStringLiteral("t_local_setting")), 1);
  EXPECT_EQ(count(QStringLiteral("t_order")), 0);
  fillOrders(5);
  EXPECT_EQ(count(QStringLiteral("t_order")), 5);
  // The damaged file is kept beside the new one, as it was.
  const QStringList aside = setAside(dbFile());
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(readFile(aside[0]), damaged);
}

TEST_F(RecoveryTest, ReadingOrWritingADamagedPageSetsTheDamageFlag) {
  // Each call returns true for success, the select by a table that is not null, so one loop can
  // expect false from the three of them.
  const struct {
    const char* name;
    std::function<bool()> call;
  } cases[] = {
      {"select", [] { return DataUtils::func_DbSelect(QStringLiteral("select * from t_order")) != nullptr; }},
      {"single update", [] { return DataUtils::func_DbUpdate(QStringLiteral("delete from t_order")); }},
      {"batch", [] {
         // The first statement touches no table and can succeed; the failure comes from the
         // second, so damage met midway through a batch is covered.
         TDbStatements batch{QStringLiteral("select 1"), QStringLiteral("update t_order set shop_memo = 'x'")};
         return DataUtils::func_DbUpdate(batch);
       }},
  };
  ASSERT_TRUE(start());
  fillOrders(300);
  TDmF::instance().proc_Disconnect();
  damageTablePage(dbFile(), "t_order");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each call, so the flag found afterwards was set by this very call.
    AppFlags::setDbError(false);
    EXPECT_FALSE(c.call());
    EXPECT_TRUE(AppFlags::dbError());
  }
  // A failure that is no damage leaves the flag alone.
  AppFlags::setDbError(false);
  EXPECT_FALSE(DataUtils::func_DbUpdate(QStringLiteral("insert into t_no_such_table values (1)")));
  EXPECT_FALSE(AppFlags::dbError());
}

struct TUnusableCopy {
  const char* name;
  std::function<void(const QString& copy)> spoil;
  const char* damagedTable;  // of the cache file
  const char* remembered;    // read back after the start
};

TEST_F(RecoveryTest, UnusableCopyIsSetAsideAndEveryStartOpensAnEmptyCacheWithTheReadableSettingsRows) {
  const TUnusableCopy cases[] = {
      {"the copy is no database",
       [](const QString& copy) { writeFile(copy, QByteArray("not a database either. ").repeated(300)); }, "t_order",
       "kept"},
      {"the copy is damaged too", [](const QString& copy) { damageTablePage(copy, "t_order"); }, "t_order", "kept"},
      {"the settings of the cache file are damaged as well",
       [](const QString& copy) { damageTablePage(copy, "t_order"); }, "t_local_setting", "<none>"},
  };
  for (const TUnusableCopy& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases run inside one test, so the fixture is renewed by hand. Files set aside by an
    // earlier case would otherwise spoil the counts of exactly one below.
    TearDown();
    SetUp();
    runAndShutDown();
    QDir(TDmF::backupFolder()).removeRecursively();  // and no dated copy to fall back on
    c.spoil(copyFile());
    // The copy must be set aside as it was found, so its bytes are kept after the spoiling and
    // before the first start.
    const QByteArray spoiled = readFile(copyFile());
    damageTablePage(dbFile(), c.damagedTable);

    // The first run rebuilds the cache. The second opens the rebuilt file with the copy already
    // out of the way, and must find the same settings.
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_TRUE(start());
      expectNoDialogAndNoEnd();
      EXPECT_FALSE(AppFlags::dbError());
      EXPECT_TRUE(TDmF::instance().connected());
      EXPECT_EQ(setting(QStringLiteral("remembered")), QString::fromLatin1(c.remembered));
      EXPECT_EQ(count(QStringLiteral("t_order")), 0);
      TDmF::instance().proc_Disconnect();
    }
    EXPECT_FALSE(QFile::exists(copyFile()));
    const QStringList copies = setAside(copyFile());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(copies[0]), spoiled);
    // Still one after two starts: the second found a working cache and set nothing aside.
    EXPECT_EQ(setAside(dbFile()).size(), 1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("the recovery copy cannot be used")));
    // The working cache is sound.
    fillOrders(3);
    EXPECT_EQ(count(QStringLiteral("t_order")), 3);
  }
}

// Dated copies of two days, then the cache and its recovery copy damaged.
class DatedCopyRecoveryTest : public RecoveryTest {
 protected:
  void TearDown() override {
    // The clock is set through static calls and outlives the fixture object, so a later test would
    // otherwise run at the frozen time.
    Clock::useSystemClock();
    RecoveryTest::TearDown();
  }
  // The day is given as eight digits: "20260305" names the file 20260305_tarsel_manage.db in the
  // backup folder.
  static QString datedCopy(const char* day) {
    return TDmF::backupFolder() + QString::fromLatin1(day) + QStringLiteral("_tarsel_manage.db");
  }
  // Every settings row, one line each.
  static QStringList settingsRows() {
    QStringList rows;
    // Joining a null with || makes the whole line null in SQL, hence the ifnull around the values.
    // Sorting by the finished line lets two lists be compared whatever order the rows are stored
    // in.
    const auto t = DataUtils::func_DbSelect(QStringLiteral(
        "select key_01 || '|' || key_02 || '|' || key_03 || '|' || ifnull(value_01, '') || '|' || "
        "ifnull(value_02, '') || '|' || ifnull(value_03, '') as line from t_local_setting order by 1"));
    // A failed select leaves the list empty, which does not equal the rows kept from a filled
    // cache.
    if (t)
      for (t->first(); !t->eof(); t->next()) rows << t->asString(QStringLiteral("line"));
    return rows;
  }
  // Closes on 4 March with "yesterday", on 5 March with "today" and a few
  // rows more; the rows of the second close are kept in `todaysRows`.
  void closeTwoDays() {
    // The close takes the day for its copy's name from this clock, so the first copy is the one of
    // 20260304.
    Clock::freezeAt(QDateTime(QDate(2026, 3, 4), QTime(22, 0)));
    ASSERT_TRUE(start());
    putSetting(QStringLiteral("remembered"), QStringLiteral("yesterday"));
    shutDown();
    Clock::freezeAt(QDateTime(QDate(2026, 3, 5), QTime(22, 0)));
    ASSERT_TRUE(start());
    putSetting(QStringLiteral("remembered"), QStringLiteral("today"));
    putSetting(QStringLiteral("loginId"), QStringLiteral("kim01"));
    DataUtils::proc_SetLocalDb(QStringLiteral("replace"), QStringLiteral("panel"), 1000, QStringLiteral("tp_staffList"),
                               QStringLiteral("320"), QStringLiteral("500"), QStringLiteral("Y"));
    fillOrders(50);
    // Taken after the last write and before the close, so these are the rows the copy of 5 March
    // has to give back.
    todaysRows = settingsRows();
    shutDown();
    // The cache's settings page too, so nothing can be carried over from it.
    damageTablePage(dbFile(), "t_order");
    damageTablePage(dbFile(), "t_local_setting");
    // Spoils the recovery copy as well, which leaves the two dated copies as the sources of a
    // restore.
    damageTablePage(copyFile(), "t_local_setting");
    // The next start falls on the same day as the second close, so the newest dated copy bears the
    // current date.
    Clock::freezeAt(QDateTime(QDate(2026, 3, 5), QTime(23, 30)));
  }
  QStringList todaysRows;
};

TEST_F(DatedCopyRecoveryTest, WithTheRecoveryCopyDamagedTooTheNewestSoundDatedCopyIsRestored) {
  const struct {
    const char* name;
    std::function<void()> spoil;
    // Tells which copy was used: "today" comes from 5 March. Once that copy is unusable, by one
    // page or as a whole, the start must go on to 4 March and find "yesterday".
    const char* remembered;
  } cases[] = {
      {"today's copy is sound", [] {}, "today"},
      {"today's copy is damaged", [] { damageTablePage(datedCopy("20260305"), "t_order"); }, "yesterday"},
      {"today's copy is no database",
       [] { writeFile(datedCopy("20260305"), QByteArray("no database. ").repeated(400)); }, "yesterday"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    closeTwoDays();
    c.spoil();

    ASSERT_TRUE(start());
    expectNoDialogAndNoEnd();
    EXPECT_FALSE(AppFlags::dbError());
    EXPECT_EQ(setting(QStringLiteral("remembered")), QString::fromLatin1(c.remembered));
    // The std::string on the right makes this a comparison of texts; two plain char pointers would
    // be compared by address.
    if (c.remembered == std::string("today")) { EXPECT_EQ(settingsRows(), todaysRows); }
    EXPECT_EQ(count(QStringLiteral("t_order")), 0);
    const auto check = DataUtils::func_DbSelect(QStringLiteral("pragma integrity_check"));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->value(0).asString(), QStringLiteral("ok"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("restored from ")));
  }
}

TEST_F(DatedCopyRecoveryTest, WithoutASoundCopyTheDefaultsStartAndTheDatedCopiesOutliveTheClose) {
  closeTwoDays();
  damageTablePage(datedCopy("20260305"), "t_local_setting");
  damageTablePage(datedCopy("20260304"), "t_local_setting");
  // Both copies are read after being damaged, since these are the bytes that must still exist
  // after the closes.
  const QByteArray today = readFile(datedCopy("20260305"));
  const QByteArray yesterday = readFile(datedCopy("20260304"));

  ASSERT_TRUE(start());
  expectNoDialogAndNoEnd();
  EXPECT_EQ(setting(QStringLiteral("remembered")), QStringLiteral("<none>"));
  putSetting(QStringLiteral("remembered"), QStringLiteral("after the rebuild"));
  // Two closes on one day: the first meets the older copy of that day, the second meets the copy
  // made by the first. Neither may lose the older file or keep it twice.
  for (int close = 1; close <= 2; ++close) {
    SCOPED_TRACE(close);
    // The first shutDown closed the connection. Connecting directly, without another start, gives
    // the second close an open cache to work on.
    if (close == 2) { ASSERT_TRUE(TDmF::instance().proc_Connect()); }
    shutDown();
  }

  // The day's copy is the rebuilt cache; the older file of the day is kept
  // beside it, once, and the day before is untouched.
  EXPECT_EQ(readFrom(datedCopy("20260305"), "select value_01 from t_local_setting where key_03 = 'remembered'"),
            QStringLiteral("after the rebuild"));
  EXPECT_EQ(readFile(datedCopy("20260304")), yesterday);
  const QStringList kept =
      QDir(TDmF::backupFolder()).entryList({QStringLiteral("20260305_tarsel_manage.kept-*.db")}, QDir::Files);
  // Exactly one kept file after two closes; its bytes are compared below with the copy from before
  // the rebuild.
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(readFile(TDmF::backupFolder() + kept[0]), today);
}

TEST_F(RecoveryTest, SchemaFailureOnASoundFileShowsTheDialogWithoutRecovery) {
  ASSERT_TRUE(start());
  putSetting(QStringLiteral("remembered"), QStringLiteral("kept"));
  // A view where a mirror table belongs: dropping it as a table fails.
  exec(QStringLiteral("drop table t_company; create view t_company as select 1 as no"));
  TDmF::instance().proc_Disconnect();
  // The file is changed but sound, so a later difference could only come from the start itself.
  const QByteArray before = readFile(dbFile());
  defaultsRuns_ = 0;

  EXPECT_FALSE(start());
  expectDialogAndEnd();
  // The defaults step follows the schema step, so a failure there must leave it unrun.
  EXPECT_EQ(defaultsRuns_, 0);
  EXPECT_EQ(readFile(dbFile()), before);  // nothing deleted or restored
}

TEST_F(RecoveryTest, CacheThatCannotBeOpenedShowsTheDialog) {
  QDir().mkpath(dbFile());  // a folder where the file belongs
  EXPECT_FALSE(start());
  expectDialogAndEnd();
}

TEST(RecoveryEndTest, WithoutAnEndStepTheProcessExitsWithCodeOne) {
  // In this style GoogleTest starts the test program anew for the child process instead of going
  // on from a fork, which suits programs that may have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process. A folder stands where the database file belongs, so the
  // start fails, and with a null end step the process has to end by itself. The exit with 0 behind
  // it catches a start that simply returns, because code 1 is expected.
  EXPECT_EXIT(
      {
        TempProgramFolder folder;
        TDmF::proc_SetEndProgramStep(nullptr);
        QDir().mkpath(TDmF::databasePath());
        TDmF::instance().DataModuleCreate();
        std::exit(0);
      },
      testing::ExitedWithCode(1), "");
}

}  // namespace
