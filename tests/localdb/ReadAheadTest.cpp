// Rows read ahead of a window's frame: answered from what was read only for
// that very statement while the cache was not written since; otherwise the
// cache is read, so a window never shows an older row than the cache holds.
#include <QList>
#include <functional>
#include <vector>

#include "LocalDbFixture.h"
#include "localdb/ReadAhead.h"
#include "support/StatementCounter.h"

namespace {

// Takes a TReadAhead through its steps of noting, taking and selecting, and checks two things: the
// rows handed to the window and the number of statements the cache ran for them. The rows alone
// could not tell an answer read ahead from a fresh one, so the count decides. The fixture fills
// three order items and names itemsStatement as the builder of the statement. The window's read is
// built by the same function, so it can match what was read ahead.
TDbStatement itemsStatement(const QList<qint32>& nos) {
  QVariantList values;
  for (const qint32 no : nos) values << no;
  // The order by makes the result independent of the order of the numbers: {2, 1} still gives
  // "1:10 2:20".
  return TDbStatement(QStringLiteral("select no, order_no from t_order_item where no in (%1) order by no")
                          .arg(DataUtils::func_Placeholders(int(nos.size()))),
                      values);
}

// Writes each row as no:order_no. A null table gets a text of its own, so a failed select shows up
// as a mismatch instead of a crash.
QString rowsText(const MemTable* table) {
  if (!table) return QStringLiteral("<no table>");
  QStringList rows;
  for (int r = 0; r < table->recordCount(); ++r)
    rows << QStringLiteral("%1:%2").arg(table->cell(r, 0).asInteger()).arg(table->cell(r, 1).asInteger());
  return rows.join(u' ');
}

class ReadAheadTest : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    ASSERT_TRUE(start());
    // Row n gets order number 10 * n, so each value names its row and the 11 written later stands
    // out.
    for (int no = 1; no <= 3; ++no)
      ASSERT_TRUE(DataUtils::func_DbUpdate(TDbStatement(
          QStringLiteral("insert into t_order_item (no, order_no) values (?, ?)"), {no, 10 * no})));
    ahead.proc_SetStatement(itemsStatement);
  }
  TReadAhead ahead;
};

struct TAheadCase {
  const char* name;
  // What happens between the passes and the window's frame.
  std::function<void(TReadAhead&)> before;
  QList<qint32> read;  // the rows the window reads at its frame
  const char* rows;
  int statements;  // the cache statements the window's read ran
};

TEST_F(ReadAheadTest, TheWindowsReadIsAnsweredAheadOnlyWhileItStillHolds) {
  // Changes row 1 from 10 to 11, so an outdated answer would be visible in the text.
  const auto write = [] {
    ASSERT_TRUE(DataUtils::func_DbUpdate(TDbStatement(QStringLiteral("update t_order_item set order_no = 11 where no = 1"))));
  };
  const std::vector<TAheadCase> cases = {
      {"one pass", [](TReadAhead& a) { a.proc_ReadFor({2, 1}); }, {2, 1}, "1:10 2:20", 0},
      {"two passes, the first noted first",
       [](TReadAhead& a) {
         a.proc_ReadFor({2});
         // Row 2 is noted twice, yet the select for {2, 1}, the order of first noting, needs no
         // statement.
         a.proc_ReadFor({1, 2});
       },
       {2, 1}, "1:10 2:20", 0},
      {"a pass that noted none of the window's rows reads them again after it",
       [&](TReadAhead& a) {
         a.proc_ReadFor({1});
         write();
         // Row 1 stays on the list, so this empty pass reads it again after the write: the window
         // gets 11 without a statement.
         a.proc_ReadFor({});
       },
       {1}, "1:11", 0},
      {"the cache written after the read",
       [&](TReadAhead& a) {
         a.proc_ReadFor({1});
         write();
       },
       {1}, "1:11", 1},
      {"other rows noted meanwhile", [](TReadAhead& a) { a.proc_ReadFor({1}); }, {1, 3}, "1:10 3:30", 1},
      {"another statement named after the read",
       [](TReadAhead& a) {
         a.proc_ReadFor({1});
         // Naming a statement drops what was read, even when it is the same function as before.
         a.proc_SetStatement(itemsStatement);
       },
       {1}, "1:10", 1},
      {"the rows taken before the last pass start a new list",
       [](TReadAhead& a) {
         a.proc_ReadFor({1});
         a.func_Take();
         a.proc_ReadFor({3});
       },
       {3}, "3:30", 0},
      {"the whole list noted", [](TReadAhead& a) { a.proc_ReadFor({1, 0}); }, {1}, "1:10", 1},
      {"more rows than are read ahead",
       [](TReadAhead& a) {
         QList<qint32> many;
         for (qint32 no = 1; no <= TReadAhead::idsLimit + 1; ++no) many << no;
         a.proc_ReadFor(many);
       },
       {1}, "1:10", 1},
      {"the window not seen",
       [](TReadAhead& a) {
         a.proc_SetPaused(true);
         a.proc_ReadFor({1});
       },
       {1}, "1:10", 1},
      {"no statement named",
       [](TReadAhead& a) {
         a.proc_SetStatement(nullptr);
         a.proc_ReadFor({1});
       },
       {1}, "1:10", 1},
  };
  for (const TAheadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one cache and one TReadAhead. Each therefore first undoes what an earlier
    // one may have left: the 11 in row 1, a missing statement, a pause and noted rows.
    ASSERT_TRUE(DataUtils::func_DbUpdate(TDbStatement(QStringLiteral("update t_order_item set order_no = 10 where no = 1"))));
    ahead.proc_SetStatement(itemsStatement);
    ahead.proc_SetPaused(false);
    ahead.func_Take();
    c.before(ahead);
    TReadAhead::TTaken taken = ahead.func_Take();
    // Created after the take, so the reads made ahead in the case's step are not counted.
    const TStatementCounter counter;
    const auto rows = taken.select(itemsStatement(c.read));
    EXPECT_EQ(rowsText(rows.get()), QString::fromLatin1(c.rows));
    EXPECT_EQ(counter.statements(), c.statements);
  }
}

TEST_F(ReadAheadTest, RowsReadInsideAnOpenTransactionAreNotKept) {
  // What the transaction wrote may yet be undone: the rows read in it never
  // answer a later read.
  DataUtils::func_InOneTransaction([&] {
    ahead.proc_ReadFor({1});
    return false;
  });
  TReadAhead::TTaken taken = ahead.func_Take();
  const TStatementCounter counter;
  EXPECT_EQ(rowsText(taken.select(itemsStatement({1})).get()), QStringLiteral("1:10"));
  // The value is 10 either way; the one statement is what shows that the cache was asked again.
  EXPECT_EQ(counter.statements(), 1);
}

}  // namespace
