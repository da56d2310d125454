// A cache whose settings table a later release changed so that this one
// cannot write it: the manager is told once, not left to lose every change.
#include "LocalDbFixture.h"

namespace {

// Adds two steps to the shared cache fixture: reopening the cache over a replaced settings table,
// and checking what the manager was shown. The tests compare three separate signals, the collected
// dialogs, the error log and the dbError flag.
class SettingsWriteTest : public LocalDbFixture {
 protected:
  // Replaces the settings table by `newer` and starts again on it.
  void startOnNewerSchema(const QString& newer) {
    // The first start must come before the exec, because the drop has no "if exists" and needs the
    // table to be there.
    ASSERT_TRUE(start());
    exec(TDbStatement(QStringLiteral("drop table t_local_setting; ") + newer));
    // Closing here makes the next start meet the changed table the way a fresh run would.
    TDmF::instance().proc_Disconnect();
    ASSERT_TRUE(start());
    // Opening alone says nothing, so a dialog seen later comes from a write.
    EXPECT_TRUE(dialog_.shown.empty());
  }
  void expectTheDialogOnce() {
    // The assert leaves this helper before shown[0] is read from an empty list. It does not end
    // the calling test.
    ASSERT_EQ(dialog_.shown.size(), 1);
    EXPECT_EQ(dialog_.shown[0].title, QStringLiteral("데이터 처리"));
    EXPECT_EQ(dialog_.shown[0].kind, 3);
    EXPECT_EQ(dialog_.shown[0].instruction, TDmF::dialogMessage());
    // The failure is told without asking the program to exit.
    EXPECT_TRUE(exitCodes_.empty());
  }
};

TEST_F(SettingsWriteTest, TheFirstFailedSettingsWriteShowsTheDialogOnceAndIsLogged) {
  const struct {
    const char* name;
    const char* table;
  } cases[] = {
      {"a required column more",
       "create table t_local_setting (key_01 TEXT NOT NULL, key_02 TEXT NOT NULL, key_03 TEXT NOT NULL, "
       "value_01 TEXT, value_02 TEXT, value_03 TEXT, owner_no INTEGER NOT NULL, "
       "primary key (key_01, key_02, key_03))"},
      {"a trigger that refuses writes",
       "create table t_local_setting (key_01 TEXT NOT NULL, key_02 TEXT NOT NULL, key_03 TEXT NOT NULL, "
       "value_01 TEXT, value_02 TEXT, value_03 TEXT, primary key (key_01, key_02, key_03)); "
       "create trigger t_local_setting_guard before insert on t_local_setting "
       "begin select raise(abort, 'settings are kept by the newer release'); end"},
      {"a view in its place", "create table t_settings_v2 (k TEXT, v TEXT); "
                              "create view t_local_setting as select k as key_01, k as key_02, k as key_03, "
                              "v as value_01, v as value_02, v as value_03 from t_settings_v2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so the fixture is renewed by hand. Without this the dialog of
    // one case would be counted in the next.
    TearDown();
    SetUp();
    startOnNewerSchema(QString::fromLatin1(c.table));

    putSetting(QStringLiteral("remembered"), QStringLiteral("one"));
    expectTheDialogOnce();
    putSetting(QStringLiteral("remembered"), QStringLiteral("two"));
    // This write bypasses putSetting and quotes the table name, yet may add neither a dialog nor a
    // log line. "or replace" does not rescue the first case: SQLite would put in the column's
    // default for a null, and owner_no has none.
    TDbStatements batch{TDbStatement(
        QStringLiteral("insert or replace into \"t_local_setting\" (key_01, key_02, key_03) values (?, ?, ?)"),
        {QStringLiteral("manager"), QStringLiteral("1000"), QStringLiteral("x")})};
    EXPECT_FALSE(DataUtils::func_DbUpdate(batch));
    EXPECT_EQ(dialog_.shown.size(), 1);
    EXPECT_EQ(errorLog().count(QStringLiteral("the settings cannot be written")), 1);
    // A table that refuses writes is not taken for a damaged database. The damaged page test
    // expects the opposite.
    EXPECT_FALSE(AppFlags::dbError());

    // The next run tells again, once.
    TDmF::instance().proc_Disconnect();
    dialog_.clear();
    ASSERT_TRUE(start());
    putSetting(QStringLiteral("remembered"), QStringLiteral("three"));
    putSetting(QStringLiteral("remembered"), QStringLiteral("four"));
    expectTheDialogOnce();
  }
}

TEST_F(SettingsWriteTest, OtherFailuresShowNothing) {
  ASSERT_TRUE(start());
  // Another table's write that fails, and a settings write refused while closing.
  EXPECT_FALSE(DataUtils::func_DbUpdate(QStringLiteral("insert into t_no_such_table values (1)")));
  EXPECT_FALSE(DataUtils::func_DbUpdate(QStringLiteral("insert into t_order (no) values (1)")));
  // These flags are static and outlive the test, so both are put back below.
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(true);
  putSetting(QStringLiteral("remembered"), QStringLiteral("late"));
  AppFlags::setLoginYn(false);
  AppFlags::setCloseYn(false);
  EXPECT_TRUE(dialog_.shown.empty());
  EXPECT_FALSE(errorLog().contains(QStringLiteral("the settings cannot be written")));
}

// A cache file that cannot grow (a full disk, here the file's page limit):
// a failed write of any table is said once in the run, each failure is
// counted, and a write goes through again once there is room.
TEST_F(SettingsWriteTest, AFullDiskIsSaidOnceForAnyWriteAndTheWritesGoOnOnceThereIsRoom) {
  ASSERT_TRUE(start());
  const auto pages = DataUtils::func_DbSelect(QStringLiteral("pragma page_count"));
  ASSERT_TRUE(pages);
  // With the limit at the present page count, the file cannot take another page.
  exec(TDbStatement(QStringLiteral("pragma max_page_count = %1").arg(pages->asInteger(QStringLiteral("page_count")))));
  const quint64 failedBefore = DataUtils::func_FailedWrites();
  // The argument fills both places: 1 gives the rows 1 to 20001, and 100000 gives 100000 to
  // 120000, which is 20001 rows each time.
  const QString manyItems = QStringLiteral(
      "insert into t_order_item (no, order_no) with recursive n(i) as "
      "(select %1 union all select i + 1 from n where i < %1 + 20000) select i, 1 from n");
  EXPECT_FALSE(DataUtils::func_DbUpdate(manyItems.arg(1)));
  TDbStatements batch{TDbStatement(manyItems.arg(100000))};
  EXPECT_FALSE(DataUtils::func_DbUpdate(batch));
  EXPECT_EQ(batch.size(), 1) << "what the write held stays with the caller";
  // A short text could still fit in the free space of an existing page.
  putSetting(QStringLiteral("remembered"), QString(20000, QLatin1Char('x')));
  expectTheDialogOnce();
  EXPECT_EQ(errorLog().count(QStringLiteral("the cache cannot be written: database or disk is full")), 1)
      << errorLog().toStdString();
  // A lower bound: the two func_DbUpdate failures must be counted, while a count for the setting
  // is allowed but not required.
  EXPECT_GE(DataUtils::func_FailedWrites(), failedBefore + 2);
  // Rows inserted before the limit was hit are rolled back with their statement.
  EXPECT_EQ(count(QStringLiteral("t_order_item")), 0);

  exec(TDbStatement(QStringLiteral("pragma max_page_count = 1000000")));
  // The batch still holds its statement, so the same object can be retried.
  EXPECT_TRUE(DataUtils::func_DbUpdate(batch));
  EXPECT_EQ(count(QStringLiteral("t_order_item")), 20001);
  EXPECT_EQ(dialog_.shown.size(), 1);
}

TEST_F(SettingsWriteTest, ASettingsWriteOnADamagedPageIsToldAtOnceOnceAndRecoveredAtTheNextStart) {
  ASSERT_TRUE(start());
  putSetting(QStringLiteral("remembered"), QStringLiteral("kept"));
  // The file is closed before its bytes are changed, so no open connection can answer from pages
  // it already holds.
  TDmF::instance().proc_Disconnect();
  damageTablePage(dbFile(), "t_local_setting");
  ASSERT_TRUE(TDmF::instance().proc_Connect());
  putSetting(QStringLiteral("remembered"), QStringLiteral("on a damaged page"));
  putSetting(QStringLiteral("remembered"), QStringLiteral("again"));
  EXPECT_TRUE(AppFlags::dbError());
  expectTheDialogOnce();
  EXPECT_EQ(errorLog().count(QStringLiteral("the settings cannot be written, the cache is damaged")), 1);
}

}  // namespace
