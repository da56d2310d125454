// The rows of a watched table that the cache's connection notes as changed:
// every way a row is written or removed, a table emptied whole and rows a
// replace removes included; other tables are not noted.
#include <gtest/gtest.h>

#include <algorithm>

#include "LocalDbFixture.h"
#include "localdb/RowChanges.h"

namespace {

// Runs SQL on the cache's connection and compares the row numbers noted meanwhile with the
// expected ones. A take hands over the notes and empties them, so each check sees just the changes
// since the one before. The fixture therefore takes once more after filling the watched table. Row
// numbers are sorted before comparing, so the order of noting does not matter.
class RowChangesTest : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    ASSERT_TRUE(start());
    // An integer primary key is SQLite's rowid, so the noted rowids can be compared with `no`. The
    // unique code lets a replace remove a row of another number.
    exec(TDbStatement(QStringLiteral("create table t_watched (no integer primary key, code text unique, v text)")));
    exec(TDbStatement(QStringLiteral("create table t_other (no integer primary key, v text)")));
    RowChanges::proc_Watch("t_watched");
    RowChanges::func_Take("t_watched");
    exec(TDbStatement(QStringLiteral("insert into t_watched values (1, 'a', 'x'), (2, 'b', 'x'), (3, 'c', 'x')")));
    RowChanges::func_Take("t_watched");
  }
  void TearDown() override {
    RowChanges::func_Take("t_watched");
    LocalDbFixture::TearDown();
  }
  static QList<qint64> taken() {
    const RowChanges::TChanged changed = RowChanges::func_Take("t_watched");
    // An overflow comes without row numbers and could pass for "nothing changed", so it is ruled
    // out here.
    EXPECT_FALSE(changed.all);
    QList<qint64> rows = changed.rowids;
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST_F(RowChangesTest, EveryWriteOfAWatchedRowIsNotedOnce) {
  struct TCase {
    const char* sql;
    QList<qint64> noted;
  };
  // The cases build on each other and must keep their order. Rows 1, 2, 3 gain 4, 2 becomes 9, 5
  // pushes out 3 and 1 is deleted, which leaves 4, 5 and 9 for the delete of the whole table.
  const TCase cases[] = {
      {"insert into t_watched values (4, 'd', 'x')", {4}},
      {"update t_watched set v = 'y' where no in (1, 3)", {1, 3}},
      {"update t_watched set no = 9 where no = 2", {2, 9}},
      {"insert or replace into t_watched values (5, 'c', 'z')", {3, 5}},  // row 3 goes for its code
      {"delete from t_watched where no = 1", {1}},
      {"delete from t_watched", {4, 5, 9}},  // emptied whole
      {"insert into t_other values (1, 'x')", {}},
      {"update t_watched set v = 'y' where no = 77", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.sql);
    exec(TDbStatement(QString::fromLatin1(c.sql)));
    EXPECT_EQ(taken(), c.noted);
  }
}

TEST_F(RowChangesTest, MoreChangesThanAreKeptAreTakenAsAll) {
  // Counts from 10 up to and including 10 + keptRows, which makes keptRows + 1 rows: one more than
  // is kept.
  exec(TDbStatement(QStringLiteral("with recursive n(i) as (select 10 union all select i + 1 from n where i < ?) "
                                   "insert into t_watched (no, code) select i, 'k' || i from n"),
                    {10 + RowChanges::keptRows}));
  const RowChanges::TChanged changed = RowChanges::func_Take("t_watched");
  EXPECT_TRUE(changed.all);
  EXPECT_TRUE(changed.rowids.isEmpty());
  // After an overflow was taken, single rows must be noted by number again.
  exec(TDbStatement(QStringLiteral("delete from t_watched where no = 10")));
  EXPECT_EQ(taken(), QList<qint64>{10});
}

}  // namespace
