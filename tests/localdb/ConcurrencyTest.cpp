// The one connection shared by eight threads: selects, single updates and
// batches interleave without a misuse error and every thread sees its own
// writes complete.
#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

#include "LocalDbFixture.h"

namespace {

// Every thread runs the same rounds of a single insert, a batch, a counter update and a count over
// one connection. Failures are tallied in atomics and judged after the join, when the totals are
// fixed.
class ConcurrencyTest : public LocalDbFixture {};

TEST_F(ConcurrencyTest, EightThreadsShareTheConnectionConsistently) {
  ASSERT_TRUE(start());
  {
    // Commits need not reach the disk in this test; it is about the lock.
    std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
    // The raw handle bypasses the helpers, so the lock is taken by hand.
    sqlite3_exec(TDmF::instance().connection().handle(), "pragma synchronous = off", nullptr, nullptr, nullptr);
  }
  exec(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01) "
                      "values ('test', '0', 'counter', '0')"));

  constexpr int kThreads = 8;
  constexpr int kRounds = 40;
  constexpr int kBatch = 5;
  std::atomic<int> failures{0};
  std::atomic<int> wrongCounts{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const QString insert = QStringLiteral("insert into t_order_item (no, order_no, name) values (?, ?, ?)");
      int mine = 0;
      for (int r = 0; r < kRounds; ++r) {
        // Gives each round of each thread its own six numbers, so inserts cannot clash: thread 1
        // starts at 240, with 240 for the single row and 241 to 245 for the batch.
        const int base = (t * kRounds + r) * (kBatch + 1);
        if (!DataUtils::func_DbUpdate(TDbStatement(insert, {base, t, QStringLiteral("single")}))) ++failures;
        TDbStatements batch;
        for (int i = 1; i <= kBatch; ++i) batch << TDbStatement(insert, {base + i, t, QStringLiteral("batch")});
        // A batch that ran also empties its list, so entries left over count as a failure.
        if (!DataUtils::func_DbUpdate(batch) || !batch.isEmpty()) ++failures;
        if (!DataUtils::func_DbUpdate(QStringLiteral(
                "update t_local_setting set value_01 = cast(value_01 as integer) + 1 "
                "where key_01 = 'test' and key_03 = 'counter'")))
          ++failures;
        mine += kBatch + 1;
        // Rows with this order_no come from this thread alone, so the count must be exactly 6
        // after the first round and 240 after the last.
        const auto seen = DataUtils::func_DbSelect(TDbStatement(
            QStringLiteral("select count(*) as n from t_order_item where order_no = ?"), {t}));
        if (!seen) ++failures;
        else if (seen->asInteger(QStringLiteral("n")) != mine) ++wrongCounts;
      }
    });
  }
  for (std::thread& th : threads) th.join();

  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(wrongCounts.load(), 0);
  EXPECT_EQ(count(QStringLiteral("t_order_item")), kThreads * kRounds * (kBatch + 1));
  const auto counter = DataUtils::func_DbSelect(
      QStringLiteral("select value_01 from t_local_setting where key_01 = 'test' and key_03 = 'counter'"));
  ASSERT_TRUE(counter);
  // The increment reads and writes in one statement; a lost update would leave less than 8 * 40 =
  // 320.
  EXPECT_EQ(counter->asInteger(QStringLiteral("value_01")), kThreads * kRounds);
  EXPECT_FALSE(AppFlags::dbError());
  EXPECT_EQ(errorLog(), QString());
}

}  // namespace
