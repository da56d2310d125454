// The cache helpers: batches, the closing guards, the settings upsert, result
// tables and their field getters, the settings readers and the error log.
#include <QDateTime>
#include <functional>
#include <stdexcept>

#include "LocalDbFixture.h"
#include "support/CommitCounter.h"
#include "core/Clock.h"

namespace {

// A value whose text cannot be made: binding it raises.
struct TUnbindable {
  // Its value does not matter, as the converter raises without looking at it.
  int no = 0;
};

// Gives each test a started cache. Most tests write numbered order items through the helpers and
// compare what is stored as one comma-separated text, next to the helper's answer and what it left
// in the caller's list.
class DataUtilsTest : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    ASSERT_TRUE(start());
  }

  // The number is the table's unique key, so inserting the same one twice is the simple way to
  // make a sound statement fail.
  static TDbStatement insertItem(int no) {
    return TDbStatement(QStringLiteral("insert into t_order_item (no, order_no) values (?, ?)"), {no, 1});
  }
  // Sorted by number, so the text does not depend on the insertion order. An empty table gives an
  // empty text and a failed select "<no table>", which keeps the two apart.
  static QString itemNumbers() {
    const auto t = DataUtils::func_DbSelect(
        QStringLiteral("select group_concat(no, ',') as nos from (select no from t_order_item order by no)"));
    return t ? t->asString(QStringLiteral("nos")) : QStringLiteral("<no table>");
  }
};

struct TBatchCase {
  const char* name;
  // Copied before the run, because func_DbUpdate takes entries out of the list it is given.
  TDbStatements entries;
  bool result;
  QStringList left;  // texts of the entries still in the list
  const char* stored;
};

// Well formed, but it names a table that does not exist, so it fails whatever value comes with it.
const QString kBad = QStringLiteral("insert into t_no_such_table values (?)");

TEST_F(DataUtilsTest, BatchRunsInOneTransactionAndLeavesWhatDidNotRun) {
  const TDbStatement bad(kBad, {1});
  const TDbStatement blank(QStringLiteral("  \n\t "));
  // One entry may hold several statements, and its values are dealt out in order: 7 goes to the
  // first insert and 8 to the second.
  const QString two = QStringLiteral("insert into t_order_item (no, order_no) values (?, 1); "
                                     "insert into t_order_item (no, order_no) values (?, 1)");
  // After a failure the list starts with the failing entry, followed by those not reached. Entries
  // that ran before it are gone from the list although the rollback undid them, so the list does
  // not show what is stored. A list of blank entries succeeds, while an empty list answers false.
  const std::vector<TBatchCase> cases = {
      {"every entry runs", {insertItem(1), insertItem(2), insertItem(3)}, true, {}, "1,2,3"},
      {"a blank entry is skipped", {insertItem(1), blank, insertItem(3)}, true, {}, "1,3"},
      {"a failing second entry stores nothing", {insertItem(1), bad, insertItem(3)}, false,
       {kBad, insertItem(3).sql}, ""},
      {"a failure after blanks", {blank, insertItem(1), bad}, false, {kBad}, ""},
      {"a repeated key fails on the repeat", {insertItem(5), insertItem(5), insertItem(6)}, false,
       {insertItem(5).sql, insertItem(6).sql}, ""},
      {"only blank entries", {blank, TDbStatement(QString())}, true, {}, ""},
      {"an entry of two statements runs both", {TDbStatement(two, {7, 8})}, true, {}, "7,8"},
      {"an entry of two statements fails as a whole", {TDbStatement(two, {9, 9})}, false, {two}, ""},
      {"the empty list", {}, false, {}, ""},
  };
  for (const TBatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    exec(QStringLiteral("delete from t_order_item"));
    TDbStatements list = c.entries;
    EXPECT_EQ(DataUtils::func_DbUpdate(list), c.result);
    QStringList left;
    for (const TDbStatement& s : list) left << s.sql;
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(itemNumbers().toStdString(), c.stored);
  }
}

TEST_F(DataUtilsTest, AnExceptionInsideABatchRollsItBackAndTheNextCallsWork) {
  // Qt refuses a second converter for the same pair of types, so the static keeps the registration
  // to once per process.
  static const bool registered = QMetaType::registerConverter<TUnbindable, QString>(
      [](const TUnbindable&) -> QString { throw std::runtime_error("no text for this value"); });
  ASSERT_TRUE(registered);
  TDbStatements batch{insertItem(1), insertItem(2),
                      TDbStatement(QStringLiteral("insert into t_order_item (no, order_no) values (?, 1)"),
                                   {QVariant::fromValue(TUnbindable{3})}),
                      insertItem(4)};
  // The exception stays inside the helper: the caller gets false, the text goes to the log, and
  // items 1 and 2, which ran before it, are undone.
  EXPECT_FALSE(DataUtils::func_DbUpdate(batch));
  EXPECT_TRUE(errorLog().contains(QStringLiteral("no text for this value"))) << errorLog().toStdString();
  EXPECT_EQ(itemNumbers().toStdString(), "");
  // No transaction is left open: the next calls commit on their own.
  {
    std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
    // SQLite answers nonzero when no transaction is open.
    EXPECT_NE(sqlite3_get_autocommit(TDmF::instance().connection().handle()), 0);
  }
  TDbStatements next{insertItem(5), insertItem(6)};
  EXPECT_TRUE(DataUtils::func_DbUpdate(next));
  EXPECT_TRUE(DataUtils::func_DbUpdate(insertItem(7)));
  // The statement whose value threw was let go: the close closes the file
  // and folds its log in.
  TDmF::instance().proc_Disconnect();
  EXPECT_FALSE(errorLog().contains(QStringLiteral("left prepared"))) << errorLog().toStdString();
  EXPECT_FALSE(QFile::exists(dbFile() + QStringLiteral("-wal")));
  ASSERT_TRUE(TDmF::instance().proc_Connect());
  // Read after closing and reopening, so the numbers come from the file and not from an open
  // transaction.
  EXPECT_EQ(itemNumbers().toStdString(), "5,6,7");
}

TEST_F(DataUtilsTest, FailingEntryKeepsItsValuesInTheList) {
  TDbStatements list{insertItem(1), TDbStatement(kBad, {QStringLiteral("x")})};
  EXPECT_FALSE(DataUtils::func_DbUpdate(list));
  ASSERT_EQ(list.size(), 1);
  // The entry keeps its values along with its text, so the caller still holds the complete
  // statement.
  EXPECT_EQ(list.first().params, QVariantList{QStringLiteral("x")});
}

// Several calls in one transaction -------------------------------------------

bool autocommit() {
  // Held while the raw handle is read, as other users of the connection go through the same lock.
  std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
  return sqlite3_get_autocommit(TDmF::instance().connection().handle()) != 0;
}

// By default a failing call inside the transaction undoes its own work alone, and the body's
// answer decides about the rest.
TEST_F(DataUtilsTest, CallsInOneTransactionCommitOnceAndAFailingCallRollsBackAloneInside) {
  TCommitCounter counter;
  QString seenInside;
  const bool committed = DataUtils::func_InOneTransaction([&] {
    EXPECT_TRUE(DataUtils::func_DbUpdate(insertItem(1)));
    TDbStatements batch{insertItem(2), insertItem(3)};
    EXPECT_TRUE(DataUtils::func_DbUpdate(batch));
    // A failing call stores nothing of its own and keeps what came before.
    TDbStatements failing{insertItem(4), TDbStatement(kBad, {1})};
    // Item 4 runs before the bad entry and is undone with it, while 1, 2 and 3 stay.
    EXPECT_FALSE(DataUtils::func_DbUpdate(failing));
    // Fails on the repeated key without touching the item 1 stored earlier.
    EXPECT_FALSE(DataUtils::func_DbUpdate(insertItem(1)));
    EXPECT_TRUE(DataUtils::func_DbUpdate(insertItem(5)));
    // Reads through the same connection see rows that are not committed yet.
    seenInside = itemNumbers();
    return true;
  });
  EXPECT_TRUE(committed);
  // Four successful and two failed calls end in a single commit.
  EXPECT_EQ(counter.commits(), 1);
  EXPECT_EQ(seenInside.toStdString(), "1,2,3,5");
  EXPECT_TRUE(autocommit());
  // Closing and reopening shows that the rows reached the database itself.
  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(TDmF::instance().proc_Connect());
  EXPECT_EQ(itemNumbers().toStdString(), "1,2,3,5");
}

// The stricter mode differs in what a failure does; without one, the whole still ends in one
// commit.
TEST_F(DataUtilsTest, CallsThatUndoTheWholeOnFailureCommitOnceWhenNoneFails) {
  TCommitCounter counter;
  EXPECT_TRUE(DataUtils::func_InOneTransaction(
      [] {
        TDbStatements batch{insertItem(1), insertItem(2)};
        return DataUtils::func_DbUpdate(batch) && DataUtils::func_DbUpdate(insertItem(3));
      },
      DataUtils::TCallFailure::UndoesTheWhole));
  EXPECT_EQ(counter.commits(), 1);
  EXPECT_EQ(itemNumbers().toStdString(), "1,2,3");
}

// Each case must answer false, store nothing and leave the connection able to commit the next call
// by itself.
TEST_F(DataUtilsTest, OneTransactionThatIsRefusedRaisesOrIsLostStoresNothing) {
  using DataUtils::TCallFailure;
  const struct {
    const char* name;
    std::function<bool()> body;
    bool refuseCommit;
    // Cases that do not name a mode run with the one where a failing call undoes just itself.
    TCallFailure mode = TCallFailure::UndoesTheCall;
  } cases[] = {
      {"the body answers false", [] { return DataUtils::func_DbUpdate(insertItem(1)) && false; }, false},
      {"a call fails where that undoes the whole",
       [] {
         // After the bad statement even the sound insert of item 2 is refused, and the body's true
         // does not save item 1.
         EXPECT_TRUE(DataUtils::func_DbUpdate(insertItem(1)));
         EXPECT_FALSE(DataUtils::func_DbUpdate(TDbStatement(kBad, {1})));
         EXPECT_FALSE(DataUtils::func_DbUpdate(insertItem(2)));
         return true;
       },
       false, TCallFailure::UndoesTheWhole},
      {"the body raises",
       []() -> bool {
         DataUtils::func_DbUpdate(insertItem(1));
         // The exception does not come out of func_InOneTransaction; it turns into the answer
         // false.
         throw std::runtime_error("body failed");
       },
       false},
      {"the engine ended the transaction under a call",
       [] {
         DataUtils::func_DbUpdate(insertItem(1));
         {
           std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
           // Ends the transaction behind the helpers' back. Item 1 is lost with it, so the helper
           // may not report success although the body answers true.
           sqlite3_exec(TDmF::instance().connection().handle(), "rollback", nullptr, nullptr, nullptr);
         }
         // Later calls are refused rather than committed on their own.
         EXPECT_FALSE(DataUtils::func_DbUpdate(insertItem(2)));
         return true;
       },
       false},
      {"the commit fails", [] { return DataUtils::func_DbUpdate(insertItem(1)); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(QStringLiteral("delete from t_order_item"));
    {
      // The braces end the counter before the calls below, so a refusal to commit does not carry
      // over to them.
      TCommitCounter counter(c.refuseCommit);
      EXPECT_FALSE(DataUtils::func_InOneTransaction(c.body, c.mode));
    }
    EXPECT_TRUE(autocommit());
    EXPECT_EQ(itemNumbers().toStdString(), "");
    // The next calls commit on their own.
    EXPECT_TRUE(DataUtils::func_DbUpdate(insertItem(9)));
    EXPECT_EQ(itemNumbers().toStdString(), "9");
  }
}

struct TGuardCase {
  bool loginYn;
  bool closeYn;
  bool works;
};

// The helpers refuse when both flags are set; one flag alone changes nothing. Each round starts
// with a closed connection, which a permitted call opens by itself.
TEST_F(DataUtilsTest, HelpersRefuseOnlyWhenLoggedInAndClosing) {
  const TGuardCase cases[] = {
      {true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
  // Runs on through the rounds, two numbers a round from 101, so no insert fails for a repeated
  // key.
  int no = 100;
  for (const TGuardCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "loginYn " << c.loginYn << " closeYn " << c.closeYn);
    TDmF::instance().proc_Disconnect();
    AppFlags::setLoginYn(c.loginYn);
    AppFlags::setCloseYn(c.closeYn);

    TDbStatements batch{insertItem(++no)};
    EXPECT_EQ(DataUtils::func_DbUpdate(batch), c.works);
    // A refused batch stays in the list, so nothing is lost to the caller.
    EXPECT_EQ(batch.isEmpty(), c.works);
    EXPECT_EQ(DataUtils::func_DbUpdate(insertItem(++no)), c.works);
    // Gives no answer to check, so its effect is counted after the loop. The running number is the
    // second key, which makes each permitted round a row of its own.
    DataUtils::proc_SetLocalDb(QStringLiteral("replace"), QStringLiteral("guard"), no, QStringLiteral("k"),
                               QStringLiteral("v"), QString(), QString());
    const auto table = DataUtils::func_DbSelect(QStringLiteral("select count(*) as n from t_order_item"));
    EXPECT_EQ(table != nullptr, c.works);
    // A refused call leaves the closed connection closed.
    EXPECT_EQ(TDmF::instance().connected(), c.works);
  }
  // The flags are shared by the process and are put back before the counts, which go through the
  // cache again.
  AppFlags::setLoginYn(false);
  AppFlags::setCloseYn(false);
  // Only the calls that were allowed stored anything: three rounds of two rows
  // and a settings row each.
  EXPECT_EQ(count(QStringLiteral("t_order_item")), 6);
  EXPECT_EQ(count(QStringLiteral("t_local_setting where key_01 = 'guard'")), 3);
}

// Opening the cache could create the file anew, so a refusal has to come before the connection is
// opened.
TEST_F(DataUtilsTest, RefusedCallsNeverCreateTheCacheFile) {
  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(QFile::remove(dbFile()));
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(true);
  TDbStatements batch{insertItem(1)};
  EXPECT_FALSE(DataUtils::func_DbUpdate(batch));
  EXPECT_FALSE(DataUtils::func_DbUpdate(insertItem(2)));
  EXPECT_EQ(DataUtils::func_DbSelect(QStringLiteral("select 1")), nullptr);
  EXPECT_EQ(DataUtils::func_GetVbankCodeName(QStringLiteral("004")), QString());
  EXPECT_FALSE(TDmF::instance().connected());
  EXPECT_FALSE(QFile::exists(dbFile()));
}

// A select without a statement has no table to give, yet it still opens the connection; blanks
// count as empty.
TEST_F(DataUtilsTest, EmptySelectOpensAClosedConnectionAndReturnsNoTable) {
  TDmF::instance().proc_Disconnect();
  EXPECT_EQ(DataUtils::func_DbSelect(QString()), nullptr);
  EXPECT_TRUE(TDmF::instance().connected());
  EXPECT_EQ(DataUtils::func_DbSelect(QStringLiteral("   ")), nullptr);
  EXPECT_FALSE(DataUtils::func_DbUpdate(QString()));
}

// A null pointer means that the select failed, while no rows still give a table with its field
// names. Callers have to tell the two apart.
TEST_F(DataUtilsTest, SelectGivesAnEmptyTableForNoRowsAndNothingOnAnError) {
  const auto none = DataUtils::func_DbSelect(QStringLiteral("select no from t_order_item"));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->isEmpty());
  EXPECT_TRUE(none->eof());
  EXPECT_EQ(none->fieldNames(), QStringList{QStringLiteral("no")});
  EXPECT_EQ(DataUtils::func_DbSelect(QStringLiteral("select nothing from t_no_such_table")), nullptr);
  // A failing select does not raise the flag for a broken database.
  EXPECT_FALSE(AppFlags::dbError());
}

TEST_F(DataUtilsTest, SelectStandsOnTheFirstRowWithTypedCells) {
  exec(TDbStatement(QStringLiteral("insert into t_order_item (no, order_no, name, ea, price) values (?, ?, ?, ?, ?)"),
                    {2, 9, QStringLiteral("김밥"), 3, 4500.5}));
  // Leaves name and price out, so the second row shows a null text and the default of the price
  // column.
  exec(TDbStatement(QStringLiteral("insert into t_order_item (no, order_no) values (?, ?)"), {1, 9}));
  const auto t = DataUtils::func_DbSelect(QStringLiteral("select * from t_order_item order by no desc"));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->recordCount(), 2);
  // Rows are counted from 0, and the table stands on the first one without a call to first().
  EXPECT_EQ(t->recNo(), 0);
  EXPECT_EQ(t->value(QStringLiteral("no")).kind(), TDbValue::Kind::Integer);
  EXPECT_EQ(t->value(QStringLiteral("price")).kind(), TDbValue::Kind::Float);
  EXPECT_EQ(t->value(QStringLiteral("name")).kind(), TDbValue::Kind::Text);
  EXPECT_EQ(t->declaredType(t->fieldIndex(QStringLiteral("price"))), QStringLiteral("REAL"));
  // Field names are found whatever their case.
  EXPECT_EQ(DataUtils::func_FieldAsString(*t, QStringLiteral("NAME")), QStringLiteral("김밥"));
  EXPECT_EQ(DataUtils::func_FieldAsInteger(*t, QStringLiteral("Ea")), 3);
  EXPECT_DOUBLE_EQ(DataUtils::func_FieldAsFloat(*t, QStringLiteral("price")), 4500.5);
  t->next();
  // The second of two rows is still a row; the end is reached by stepping past it.
  EXPECT_FALSE(t->eof());
  EXPECT_TRUE(t->value(QStringLiteral("name")).isNull());
  EXPECT_EQ(DataUtils::func_FieldAsString(*t, QStringLiteral("name")), QString());
  EXPECT_DOUBLE_EQ(DataUtils::func_FieldAsFloat(*t, QStringLiteral("price")), 0);  // the column default
  t->next();
  EXPECT_TRUE(t->eof());
}

// A select is kept prepared with its columns; once its table changed, the
// same text reads the table's new columns.
TEST_F(DataUtilsTest, ASelectRunAgainAfterItsTableChangedReadsItsNewColumns) {
  exec(TDbStatement(QStringLiteral("create table t_probe (a integer, b text)")));
  exec(TDbStatement(QStringLiteral("insert into t_probe (a, b) values (1, 'x')")));
  const QString sql = QStringLiteral("select * from t_probe");
  // The first run prepares the statement, and the second uses it again, which must not change the
  // result.
  for (int run = 0; run < 2; ++run) {
    const auto t = DataUtils::func_DbSelect(sql);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fieldNames(), (QStringList{"a", "b"}));
    EXPECT_EQ(t->asString(QStringLiteral("b")), QStringLiteral("x"));
  }
  // The text of the select stays the same while its star now stands for other columns, so names
  // remembered from the earlier runs would be wrong.
  exec(TDbStatement(QStringLiteral("alter table t_probe rename column b to c")));
  exec(TDbStatement(QStringLiteral("alter table t_probe add column d text default 'y'")));
  for (int run = 0; run < 2; ++run) {
    const auto t = DataUtils::func_DbSelect(sql);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->fieldNames(), (QStringList{"a", "c", "d"}));
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->asString(QStringLiteral("c")), QStringLiteral("x"));
    // The row was stored before column d existed, so it reads the default of that column.
    EXPECT_EQ(t->asString(QStringLiteral("d")), QStringLiteral("y"));
  }
}

// A field that the select did not return reads like an empty one, and so does a missing table, so
// callers can pass on the result of a failed select.
TEST_F(DataUtilsTest, MissingFieldsReadAsEmptyOrZero) {
  const auto t = DataUtils::func_DbSelect(QStringLiteral("select 5 as no"));
  ASSERT_TRUE(t);
  EXPECT_EQ(DataUtils::func_FieldAsInteger(*t, QStringLiteral("no")), 5);
  EXPECT_EQ(DataUtils::func_FieldAsInteger(*t, QStringLiteral("staff_no")), 0);
  EXPECT_EQ(DataUtils::func_FieldAsString(*t, QStringLiteral("staff_no")), QString());
  EXPECT_EQ(DataUtils::func_FieldAsFloat(*t, QStringLiteral("staff_no")), 0.0);
  EXPECT_EQ(DataUtils::func_FieldAsString(nullptr, QStringLiteral("no")), QString());
  EXPECT_EQ(DataUtils::func_FieldAsInteger(nullptr, QStringLiteral("no")), 0);
}

// The expected texts have at most 15 significant digits: 0.1 + 0.2, which is slightly above 0.3 in
// binary, reads "0.3", and a third ends after fifteen threes. Whole numbers carry no decimal
// point.
TEST_F(DataUtilsTest, RealsReadAsTextWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {37.5665, "37.5665"},         {37.566500, "37.5665"},  {126.978, "126.978"},
      {1000, "1000"},               {0, "0"},                {-12.5, "-12.5"},
      {0.1 + 0.2, "0.3"},           {1.0 / 3, "0.333333333333333"},
      {123456789012.345, "123456789012.345"}, {2147483648.0, "2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The cast makes the cell a float even for whole values such as 1000, so the float to text
    // path is the one tested.
    const auto t = DataUtils::func_DbSelect(TDbStatement(QStringLiteral("select cast(? as real) as v"), {c.value}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->value(0).kind(), TDbValue::Kind::Float);
    EXPECT_EQ(DataUtils::func_FieldAsString(*t, QStringLiteral("v")).toStdString(), c.text);
  }
}

TEST_F(DataUtilsTest, TextsAndNumbersConvertBetweenCellKinds) {
  const auto t = DataUtils::func_DbSelect(QStringLiteral(
      "select ' 42 ' as t_int, '3.25' as t_real, 'abc' as t_bad, 7.5 as r_half_up, 6.5 as r_half_even, 12 as i"));
  ASSERT_TRUE(t);
  EXPECT_EQ(DataUtils::func_FieldAsInteger(*t, QStringLiteral("t_int")), 42);
  EXPECT_DOUBLE_EQ(DataUtils::func_FieldAsFloat(*t, QStringLiteral("t_real")), 3.25);
  EXPECT_EQ(DataUtils::func_FieldAsInteger(*t, QStringLiteral("t_bad")), 0);
  EXPECT_EQ(DataUtils::func_FieldAsFloat(*t, QStringLiteral("t_bad")), 0.0);
  EXPECT_EQ(DataUtils::func_FieldAsInteger(*t, QStringLiteral("r_half_up")), 8);
  EXPECT_EQ(DataUtils::func_FieldAsInteger(*t, QStringLiteral("r_half_even")), 6);
  EXPECT_EQ(DataUtils::func_FieldAsString(*t, QStringLiteral("i")), QStringLiteral("12"));
}

TEST_F(DataUtilsTest, BoundValuesAreStoredExactlyAsGiven) {
  // Holds quotes, a statement end and a comment sign; bound as a value it is plain data and finds
  // itself again in the where clause.
  const QString awkward = QStringLiteral("O'Brien\"; drop table t_order_item; -- select 김");
  exec(TDbStatement(QStringLiteral("insert into t_order_item (no, order_no, name) values (?, ?, ?)"),
                    {1, 1, awkward}));
  const auto t = DataUtils::func_DbSelect(
      TDbStatement(QStringLiteral("select name from t_order_item where name = ?"), {awkward}));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->recordCount(), 1);
  EXPECT_EQ(t->asString(QStringLiteral("name")), awkward);
}

// The number of values must match the placeholders exactly. Missing ones are not filled with null
// and surplus ones are not dropped.
TEST_F(DataUtilsTest, AStatementWithTooFewOrTooManyValuesFails) {
  EXPECT_FALSE(DataUtils::func_DbUpdate(
      TDbStatement(QStringLiteral("insert into t_order_item (no, order_no) values (?, ?)"), {1})));
  EXPECT_FALSE(DataUtils::func_DbUpdate(
      TDbStatement(QStringLiteral("insert into t_order_item (no, order_no) values (?, ?)"), {1, 2, 3})));
  EXPECT_EQ(count(QStringLiteral("t_order_item")), 0);
}

TEST_F(DataUtilsTest, FailedUpdateLogsTheStatementButNotItsValues) {
  Clock::freezeAt(QDateTime(QDate(2026, 4, 1), QTime(9, 30)));
  exec(insertItem(1));
  EXPECT_FALSE(DataUtils::func_DbUpdate(TDbStatement(
      QStringLiteral("insert into t_order_item (no, order_no, name) values (?, ?, ?)"),
      {1, 1, QStringLiteral("010-9999-1234")})));
  // Read before the clock is released, so the log is looked up at the same moment at which it was
  // written.
  const QString log = errorLog();
  Clock::useSystemClock();
  EXPECT_TRUE(log.contains(QStringLiteral("DataUtils.func_DbUpdate(AQry: string):insert into t_order_item "
                                          "(no, order_no, name) values (?, ?, ?)")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("UNIQUE constraint failed"))) << log.toStdString();
  // The log shows the text with its question marks; the bound values may be personal and must stay
  // out of it.
  EXPECT_FALSE(log.contains(QStringLiteral("010-9999-1234")));
}

// Replace, in either case, writes the whole row anew, so value_04, which the call does not set,
// becomes null. The other modes, the empty and the unknown one included, leave an existing row as
// it is.
TEST_F(DataUtilsTest, SetLocalDbReplacesOrKeepsTheRowByMode) {
  const struct {
    const char* mode;
    const char* value01;
    bool otherColumnsCleared;
  } cases[] = {
      {"replace", "new", true}, {"REPLACE", "new", true}, {"ignore", "old", false},
      {"", "old", false},       {"abort", "old", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    exec(QStringLiteral("delete from t_local_setting"));
    // Has the same three keys as the call below, so the two meet in one row.
    exec(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_04) "
                        "values ('manager', '1000', 'k', 'old', 'extra')"));
    DataUtils::proc_SetLocalDb(QLatin1String(c.mode), QStringLiteral("manager"), 1000, QStringLiteral("k"),
                               QStringLiteral("new"), QStringLiteral("0"), QStringLiteral("N"));
    const auto t = DataUtils::func_DbSelect(QStringLiteral("select * from t_local_setting"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->recordCount(), 1);
    EXPECT_EQ(t->asString(QStringLiteral("value_01")).toStdString(), c.value01);
    EXPECT_EQ(t->value(QStringLiteral("value_04")).isNull(), c.otherColumnsCleared);
  }
}

// The key is passed as an integer but has to be stored as text, in the form in which other rows
// hold it, such as '1000'.
TEST_F(DataUtilsTest, SetLocalDbStoresTheSecondKeyAsDecimalText) {
  DataUtils::proc_SetLocalDb(QStringLiteral("replace"), QStringLiteral("panel"), 1000,
                             QStringLiteral("tp_staffList"), QStringLiteral("300"), QStringLiteral("0"),
                             QStringLiteral("Y"));
  const auto t = DataUtils::func_DbSelect(QStringLiteral(
      "select typeof(key_02) as kind, key_02, value_01, value_02, value_03 from t_local_setting "
      "where key_01 = 'panel'"));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->recordCount(), 1);
  EXPECT_EQ(t->asString(QStringLiteral("kind")), QStringLiteral("text"));
  EXPECT_EQ(t->asString(QStringLiteral("key_02")), QStringLiteral("1000"));
  EXPECT_EQ(t->asString(QStringLiteral("value_03")), QStringLiteral("Y"));
}

TEST_F(DataUtilsTest, SettingsReadersFollowTheirOrderAndFilters) {
  TDbStatements rows;
  const QString sql = QStringLiteral(
      "insert into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03) values (?, ?, ?, ?, ?, ?)");
  // The last value holds Korean and is read as UTF-8; the others are plain ASCII.
  auto row = [&](const char* k1, const char* k2, const char* k3, const char* v1, const char* v2, const char* v3) {
    rows << TDbStatement(sql, {QLatin1String(k1), QLatin1String(k2), QLatin1String(k3), QLatin1String(v1),
                               QLatin1String(v2), QString::fromUtf8(v3)});
  };
  row("manager", "vbankCode", "004", "001", "000", "국민은행");
  // Written second but with the lower value_01, so it has to come out first: the readers go by
  // that column and not by insertion.
  row("manager", "vbankCode", "088", "000", "000", "신한은행");
  row("manager", "statusCodes", "P", "002", "000", "승인대기");
  row("manager", "statusCodes", "Y", "000", "000", "승인완료");
  row("manager", "statusCodes", "N", "001", "000", "접속차단");
  row("manager", "statusCodes", "D", "003", "000", "삭제");
  row("deviceKindCode", "S", "SM-1", "001", "000", "갤럭시");
  row("deviceKindCode", "K", "LG-1", "000", "000", "엘지");
  // By value_01 this row comes after LG-1 with its label, so the code is first added and then
  // taken out again, and SM-1 alone remains.
  row("deviceKindCode", "C", "LG-1", "002", "000", "");  // an empty label removes the code again
  row("deviceKindCode", "N", "", "003", "000", "");       // nothing at all: skipped
  ASSERT_TRUE(DataUtils::func_DbUpdate(rows));

  EXPECT_EQ(DataUtils::func_GetVbankCodeName(QStringLiteral("004")), QStringLiteral("국민은행"));
  // An unknown code reads as an empty name.
  EXPECT_EQ(DataUtils::func_GetVbankCodeName(QStringLiteral("999")), QString());

  const auto banks = DataUtils::func_GetDbManagerCodes(QStringLiteral("vbankCode"));
  ASSERT_TRUE(banks);
  EXPECT_EQ(banks->fieldNames(), (QStringList{QStringLiteral("key_03"), QStringLiteral("value_03")}));
  ASSERT_EQ(banks->recordCount(), 2);
  EXPECT_EQ(banks->asString(QStringLiteral("key_03")), QStringLiteral("088"));

  // Goes back to the first row before it collects, as a table remembers where it stands, and
  // leaves the table at its end.
  auto codes = [](const std::unique_ptr<MemTable>& t) {
    QStringList out;
    for (t->first(); !t->eof(); t->next()) out << t->asString(QStringLiteral("key_03"));
    return out.join(QLatin1Char(','));
  };
  // An empty list means no filter, not an empty result.
  const auto all = DataUtils::func_GetDbStatusCodes({});
  ASSERT_TRUE(all);
  EXPECT_EQ(codes(all), QStringLiteral("Y,N,P,D"));
  const auto some = DataUtils::func_GetDbStatusCodes({QStringLiteral("Y"), QStringLiteral("N")});
  ASSERT_TRUE(some);
  EXPECT_EQ(codes(some), QStringLiteral("Y,N"));

  // The entry from before the call must be gone afterwards, so the reader replaces the list and
  // does not add to it.
  QStringList devices{QStringLiteral("old=entry")};
  DataUtils::proc_GetDeviceKindCodes(devices);
  EXPECT_EQ(devices, (QStringList{QStringLiteral("SM-1=갤럭시")}));
}

TEST(PlaceholdersTest, ListsOnePlaceholderPerValue) {
  // No values give an empty text without a stray comma.
  EXPECT_EQ(DataUtils::func_Placeholders(0), QString());
  EXPECT_EQ(DataUtils::func_Placeholders(1), QStringLiteral("?"));
  EXPECT_EQ(DataUtils::func_Placeholders(3), QStringLiteral("?, ?, ?"));
}

}  // namespace
