// The grid store without any widget: what it holds after each change and
// what it tells its listener, as a table of cases.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/CommonUtils.h"
#include "gridstore/ColumnGridStore.h"

namespace {

// Writes down every notification as a short line.
class TRecorder : public ColumnGridStore::Listener {
 public:
  // Notifications in the order they came. The whole list is compared, so an extra, missing or
  // swapped line fails a case.
  std::vector<std::string> log;
  // The question mark tells the announcement before a change from the report after it: one added
  // row gives "insert? 3,1" and then "insert 3,1".
  void rowsAboutToBeInserted(int row, int count) override { add("insert?", row, count); }
  void rowsInserted(int row, int count) override { add("insert", row, count); }
  void rowsAboutToBeRemoved(int row, int count) override { add("remove?", row, count); }
  void rowsRemoved(int row, int count) override { add("remove", row, count); }
  void rowsAboutToBeSorted() override { log.push_back("sort?"); }
  void rowsSorted() override { log.push_back("sort"); }
  // Here the column comes first, so "cell 1,2" is column 1 of row 2, while the pairs of the row
  // notifications are a row and a count, or a first and a last row.
  void cellChanged(int col, int row) override { add("cell", col, row); }
  void rowsChanged(int first, int last) override { add("rows", first, last); }
  void headerChanged(int first, int last) override { add("header", first, last); }
  void shapeChanged() override { log.push_back("shape"); }
  void nodesChanged() override { log.push_back("nodes"); }

 private:
  void add(const char* what, int a, int b) { log.push_back(std::string(what) + " " + std::to_string(a) + "," + std::to_string(b)); }
};

// Three columns (key, name, amount), a header row, `rows` data rows keyed
// "k1".. and one footer row.
struct TStore {
  ColumnGridStore store;
  TRecorder recorder;
  explicit TStore(int rows) {
    store.setColCount(3);
    store.setFixedFooters(1);
    // The count takes in the header and the footer: with 2 data rows it is 4, the data lies in
    // rows 1 and 2 and the footer in row 3.
    store.setRowCount(1 + rows + 1);
    for (int i = 0; i < rows; ++i) {
      store.setCells(0, 1 + i, QStringLiteral("k%1").arg(i + 1));
      store.setCells(1, 1 + i, QStringLiteral("n%1").arg(i + 1));
    }
    // Attached after the filling, so the log starts empty and holds what the change under test
    // causes.
    store.setListener(&recorder);
  }
  // Reads from below the fixed rows up to, but without, the first footer row, so header and footer
  // texts do not appear in the result.
  QStringList column(int col) const {
    QStringList texts;
    for (int r = store.fixedRows(); r < store.footerStart(); ++r) texts << store.cells(col, r);
    return texts;
  }
};

// One change to a freshly filled store and what must follow from it. HoldsAndTells runs the change
// first and then compares keys, log and the optional check.
struct TCase {
  const char* name;
  int rows;
  std::function<void(ColumnGridStore&)> change;
  QStringList keys;                 // column 0 of the data rows afterwards
  std::vector<std::string> told;    // what the listener heard
  // Left empty where keys and log say enough; the test asks before calling it, as an empty
  // std::function throws when called.
  std::function<void(const ColumnGridStore&)> check = {};
};

const QStringList k123{"k1", "k2", "k3"};

// Row numbers in the table count the header as row 0. Ranges are cut to the data rows: inserting
// at row 0 lands at row 1, removing 5 rows from row 2 of 3 data rows takes 2, and a row count of 0
// still leaves header and footer.
std::vector<TCase> cases() {
  return {
      {"AddedRowComesAboveTheFooter", 2, [](ColumnGridStore& s) { s.setRowCount(s.rowCount() + 1); },
       {"k1", "k2", ""}, {"insert? 3,1", "insert 3,1"},
       [](const ColumnGridStore& s) { EXPECT_EQ(s.footerStart(), 4); }},
      {"InsertedRowsGoBetweenFixedAndFooterRows", 2, [](ColumnGridStore& s) { s.insertRows(0, 2); },
       {"", "", "k1", "k2"}, {"insert? 1,2", "insert 1,2"}},
      {"RemovedRowsAreDataRowsOnly", 3, [](ColumnGridStore& s) { s.removeRows(2, 5); },
       {"k1"}, {"remove? 2,2", "remove 2,2"},
       [](const ColumnGridStore& s) { EXPECT_EQ(s.footerStart(), 2); }},
      {"RowCountBelowTheFixedRowsKeepsThem", 3, [](ColumnGridStore& s) { s.setRowCount(0); },
       {}, {"remove? 1,3", "remove 1,3"},
       [](const ColumnGridStore& s) { EXPECT_EQ(s.rowCount(), 2); }},
      {"UpdatedCellIsToldOnce", 3,
       [](ColumnGridStore& s) {
         s.setCells(1, 2, "x");
         // Writing the text a cell already has is silent, so the log holds one line for two calls.
         s.setCells(1, 2, "x");
       },
       k123, {"cell 1,2"}, [](const ColumnGridStore& s) { EXPECT_EQ(s.cells(1, 2), "x"); }},
      {"HeaderRowCellIsTheHeaderText", 1, [](ColumnGridStore& s) { s.setCells(2, 0, "금액"); },
       {"k1"}, {"header 2,2"}, [](const ColumnGridStore& s) { EXPECT_EQ(s.header(2), "금액"); }},
      {"BracketTellsTheChangedRowsAtItsEnd", 3,
       [](ColumnGridStore& s) {
         // Brackets nest. The writes to rows 3 and 1 come out as the one range 1,3, which takes in
         // the untouched row 2, and the header write to column 1 is told as the full column range
         // 0,2.
         s.beginUpdate();
         s.setCells(1, 3, "a");
         s.beginUpdate();
         s.setCells(1, 1, "b");
         s.setCells(1, 0, "h");
         s.endUpdate();
         s.endUpdate();
       },
       k123, {"rows 1,3", "header 0,2"}},
      {"MovedRowTakesItsCellsAndBoxes", 3,
       [](ColumnGridStore& s) {
         // Adding the box is told as a cell change, hence the "cell 2,1" ahead of the range of the
         // move.
         s.addCheckBox(2, 1, true);
         s.moveRow(1, 3);
       },
       {"k2", "k3", "k1"}, {"cell 2,1", "rows 1,3"},
       [](const ColumnGridStore& s) { EXPECT_TRUE(s.checkBoxState(2, 3)); }},
      {"SortKeepsEqualKeysInTheirOrder", 4,
       [](ColumnGridStore& s) {
         // Rows 1 and 3 get "20", rows 2 and 4 get "3". As numbers 3 comes before 20, whereas as
         // text "20" would come first; k2 stays before k4 and k1 before k3.
         for (int r = 1; r <= 4; ++r) s.setCells(2, r, r % 2 ? "20" : "3");
         // Without a listener the sort adds nothing to the log, which keeps the four cell writes.
         s.setListener(nullptr);
         EXPECT_TRUE(s.sortByKeys({{2, true, TSortStyle::ssNumeric}}));
       },
       {"k2", "k4", "k1", "k3"}, {"cell 2,1", "cell 2,2", "cell 2,3", "cell 2,4"}},
      {"SortIsTold", 3, [](ColumnGridStore& s) { EXPECT_TRUE(s.sortByKeys({{0, false}})); },
       {"k3", "k2", "k1"}, {"sort?", "sort"}},
      {"SortBySecondKeyAfterTheFirst", 4,
       [](ColumnGridStore& s) {
         s.setCells(2, 1, "b");
         s.setCells(2, 2, "a");
         s.setCells(2, 3, "b");
         s.setCells(2, 4, "a");
         s.setListener(nullptr);
         // The first key puts the "a" rows k2 and k4 ahead of the "b" rows k1 and k3; the second,
         // descending, turns each pair round to k4, k2 and k3, k1.
         s.sortByKeys({{2, true, TSortStyle::ssAlphabetic}, {0, false, TSortStyle::ssAlphabetic}});
       },
       {"k4", "k2", "k3", "k1"}, {"cell 2,1", "cell 2,2", "cell 2,3", "cell 2,4"}},
      {"ClearedRectangleEmptiesTextsBoxesAndHighlights", 3,
       [](ColumnGridStore& s) {
         s.addCheckBox(1, 2, true);
         // A second line for the same cell: the highlight is told apart from the check box added
         // before it.
         s.setColorsTo(1, 2, 0xFF112233u);
         // The arguments are left, top, right and bottom, all inclusive: columns 1 to 2 of rows 2
         // to 3. Column 0 lies outside, so the keys stay.
         s.clearRect(1, 2, 2, 3);
       },
       k123, {"cell 1,2", "cell 1,2", "rows 2,3"},
       [](const ColumnGridStore& s) {
         EXPECT_FALSE(s.hasCheckBox(1, 2));
         // Zero is what a cell without a highlight answers.
         EXPECT_EQ(s.colorsTo(1, 2), 0u);
         EXPECT_EQ(s.cells(1, 2), "");
         EXPECT_EQ(s.cells(1, 1), "n1");
       }},
      {"ReplacedDataRowsTakeTheirPlace", 2,
       [](ColumnGridStore& s) {
         // The block counts its rows from 0 and holds data rows alone; block row 2 becomes store
         // row 3, below the header.
         TGridRowBlock block(3, 3);
         for (int r = 0; r < 3; ++r) block.setCells(0, r, QStringLiteral("r%1").arg(r));
         // The block is given up to the store, and the rows it displaces come back to the caller,
         // here the two of the fixture.
         const std::vector<ColumnGridStore::TRow> old = s.replaceDataRows(std::move(block).take());
         EXPECT_EQ(old.size(), 2u);
         EXPECT_EQ(s.findRow(0, "r2"), 3);
       },
       {"r0", "r1", "r2"}, {"remove? 1,2", "remove 1,2", "insert? 1,3", "insert 1,3"}},
  };
}

class ColumnGridStoreChange : public testing::TestWithParam<TCase> {};

// Keys, log and check are all read after the change has ended, so a case cannot see states in
// between except through the order of the log.
TEST_P(ColumnGridStoreChange, HoldsAndTells) {
  const TCase& c = GetParam();
  TStore t(c.rows);
  c.change(t.store);
  EXPECT_EQ(t.column(0), c.keys);
  EXPECT_EQ(t.recorder.log, c.told);
  if (c.check) c.check(t.store);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ColumnGridStoreChange, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

// Holds as long as the program's main creates no Qt application; the store has to work without
// one.
TEST(ColumnGridStore, RunsWithoutAnyApplication) { EXPECT_EQ(QCoreApplication::instance(), nullptr); }

TEST(ColumnGridStore, OutsideCellThrows) {
  TStore t(1);
  EXPECT_THROW(t.store.cells(3, 1), std::out_of_range);
  // One data row makes three rows, 0 to 2, so row 4 lies past the footer; the write is refused
  // instead of growing the grid.
  EXPECT_THROW(t.store.setCells(0, 4, "x"), std::out_of_range);
}

// The index finds each key's row through every change of the rows.
struct TIndexCase {
  const char* name;
  std::function<void(ColumnGridStore&)> change;
};

class ColumnGridStoreIndex : public testing::TestWithParam<TIndexCase> {};

// The index is set before the change, so it has to be carried through it. The expected row comes
// from a plain scan of the cells, which needs no knowledge of the index.
TEST_P(ColumnGridStoreIndex, FindsEveryKeyWhereItIs) {
  TStore t(6);
  t.store.setIndexedColumn(0);
  GetParam().change(t.store);
  for (int r = t.store.fixedRows(); r < t.store.footerStart(); ++r) {
    const QString key = t.store.cells(0, r);
    // Inserted and cleared rows have no key to look up.
    if (key.isEmpty()) continue;
    // The scan ends at row r at the latest. With a key held twice it stops at the upper row, which
    // is the one findRow must answer.
    int first = t.store.fixedRows();
    while (t.store.cells(0, first) != key) ++first;
    EXPECT_EQ(t.store.findRow(0, key), first) << key.toStdString();
  }
  EXPECT_EQ(t.store.findRow(0, "k99"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnGridStoreIndex,
    testing::ValuesIn(std::vector<TIndexCase>{
        {"AfterSort", [](ColumnGridStore& s) { s.sortByKeys({{0, false}}); }},
        {"AfterSortOfAnotherColumn",
         [](ColumnGridStore& s) {
           // Gives rows 1 to 6 the values 5, 3, 1, 6, 4, 2, so the sort leaves the keys as k3, k6,
           // k2, k5, k1, k4.
           for (int r = 1; r <= 6; ++r) s.setCells(2, r, QString::number((r * 5) % 7));
           s.sortByKeys({{2, true, TSortStyle::ssNumeric}});
         }},
        {"AfterInsertAndRemove",
         [](ColumnGridStore& s) {
           s.insertRows(2, 2);
           s.setCells(0, 2, "k10");
           // Rows 5 and 6 now hold k3 and k4, since the insert pushed the old rows down by two;
           // k1, k10, an empty row, k2, k5 and k6 remain.
           s.removeRows(5, 2);
         }},
        {"AfterMove", [](ColumnGridStore& s) { s.moveRow(6, 1); }},
        {"AfterKeyRewritten",
         [](ColumnGridStore& s) {
           s.setCells(0, 3, "k1");  // two rows hold k1
           // Takes k1 from the upper of its two rows, so the index must fall back to row 3; the
           // sort by descending name then brings that row to row 4.
           s.setCells(0, 1, "k7");  // one again
           s.sortByKeys({{1, false}});
         }},
        {"AfterRowsCleared", [](ColumnGridStore& s) { s.clearRect(0, 2, 2, 3); }},
    }),
    [](const testing::TestParamInfo<TIndexCase>& info) { return std::string(info.param.name); });

// A node is given by its head row and its number of rows, head included: (1, 5) covers rows 1 to 5
// and (2, 3) rows 2 to 4, which lies wholly inside.
TEST(ColumnGridStore, NodesNestHideTheirRowsAndGoWithARowChange) {
  TStore t(6);
  ColumnGridStore& s = t.store;
  EXPECT_TRUE(s.addNode(1, 5));
  EXPECT_TRUE(s.addNode(2, 3));
  // Rows 4 to 6 would start inside the first node and end outside it.
  EXPECT_FALSE(s.addNode(4, 3));  // crosses the first
  EXPECT_FALSE(s.addNode(1, 5));  // the same rows again
  EXPECT_FALSE(s.addNode(6, 2));  // reaches into the footer
  EXPECT_EQ(s.nodeSpans(1), QList<int>{5});
  EXPECT_EQ(s.nodeMarks(3).size(), 2);
  EXPECT_EQ(s.nodeMarks(3)[1].depth, 1);

  t.recorder.log.clear();
  s.setNodeExpanded(2, false);
  EXPECT_EQ(t.recorder.log, std::vector<std::string>{"nodes"});
  // Collapsing hides rows 3 and 4 but leaves the head, row 2, in view.
  EXPECT_TRUE(s.rowInCollapsedNode(3));
  EXPECT_EQ(s.collapsedHead(4), 2);
  const std::vector<char> hidden = s.hiddenRows();
  EXPECT_EQ(std::vector<char>(hidden.begin() + 1, hidden.begin() + 7), (std::vector<char>{0, 0, 1, 1, 0, 0}));
  // With both nodes collapsed the outermost one counts: row 4 now answers head 1 instead of 2.
  s.setAllNodesExpanded(false);
  EXPECT_EQ(s.collapsedHead(4), 1);

  t.recorder.log.clear();
  s.addRow();
  EXPECT_EQ(s.nodeCount(), 0);
  // The nodes are dropped and told before the insertion is announced, so a listener sees no node
  // over rows that are about to shift.
  EXPECT_EQ(t.recorder.log, (std::vector<std::string>{"nodes", "insert? 7,1", "insert 7,1"}));
}

TEST(ColumnGridStore, FooterSumsFollowTheDataRows) {
  TStore t(3);
  ColumnGridStore& s = t.store;
  s.setCells(2, 1, "1,000");
  s.setCells(2, 2, "250.5");
  // Text that is no number counts as zero: 1,000 and 250.5 give 1250.5.
  s.setCells(2, 3, "없음");
  s.setCells(2, 4, "99999");  // the footer row is not summed
  EXPECT_DOUBLE_EQ(double(s.columnSum(2)), 1250.5);
  s.setCells(2, 3, "-50");
  EXPECT_DOUBLE_EQ(double(s.columnSum(2)), 1200.5);
  s.removeRows(1, 1);
  EXPECT_DOUBLE_EQ(double(s.columnSum(2)), 200.5);
  s.addRow();
  // After the removal and the added row, row 3 is the new data row and the footer has moved to row
  // 4: 250.5 - 50 + 0.5 is 201.
  s.setCells(2, 3, "0.5");
  EXPECT_DOUBLE_EQ(double(s.columnSum(2)), 201);
  s.clearRect(2, 1, 2, 1);
  EXPECT_DOUBLE_EQ(double(s.columnSum(2)), -49.5);
}

// A followed sum after a change: the amounts 1,000 / 250.5 / 없음 / 0.25 over
// four data rows and 99999 in the footer, the sum asked for before the change.
struct TSumCase {
  const char* name;
  std::function<void(ColumnGridStore&)> change;
  long double sum;
};

// Row 5 is the footer at the start. A case that adds a row first pushes the footer to row 6, so
// its write to row 5 counts, while the same write in AFooterCell does not.
std::vector<TSumCase> sumCases() {
  const QString tooLong = QStringLiteral("1") + QString(30, u'0');
  return {
      {"NothingChanged", [](ColumnGridStore&) {}, 1250.75L},
      {"ACellRewritten", [](ColumnGridStore& s) { s.setCells(2, 3, "-50"); }, 1200.75L},
      {"ACellGivenItsOwnText", [](ColumnGridStore& s) { s.setCells(2, 1, "1,000"); }, 1250.75L},
      {"AFooterCell", [](ColumnGridStore& s) { s.setCells(2, 5, "7"); }, 1250.75L},
      {"AnotherColumn", [](ColumnGridStore& s) { s.setCells(1, 1, "5"); }, 1250.75L},
      {"OneRowRemoved", [](ColumnGridStore& s) { s.removeRows(1, 1); }, 250.75L},
      {"MostRowsRemoved", [](ColumnGridStore& s) { s.removeRows(1, 3); }, 0.25L},
      {"RowsCutByTheRowCount", [](ColumnGridStore& s) { s.setRowCount(4); }, 1250.5L},
      {"RowsInserted", [](ColumnGridStore& s) { s.insertRows(2, 2); }, 1250.75L},
      {"ARowAddedAndWritten",
       [](ColumnGridStore& s) {
         s.addRow();
         s.setCells(2, 5, "0.5");
       },
       1251.25L},
      {"Sorted", [](ColumnGridStore& s) { s.sortByKeys({{2, false}}); }, 1250.75L},
      {"ARowMoved", [](ColumnGridStore& s) { s.moveRow(1, 4); }, 1250.75L},
      {"ARectangleCleared", [](ColumnGridStore& s) { s.clearRect(1, 1, 2, 2); }, 0.25L},
      {"TheDataRowsReplaced",
       [](ColumnGridStore& s) {
         TGridRowBlock block(3, 2);
         block.setCells(2, 0, "3");
         block.setCells(2, 1, "4.5");
         (void)s.replaceDataRows(std::move(block).take());
       },
       7.5L},
      {"TheLastDataRowMadeAFooter", [](ColumnGridStore& s) { s.setFixedFooters(2); }, 1250.5L},
      {"AKeyCellOfASummedKeyColumn",
       [](ColumnGridStore& s) {
         // The column is indexed and summed at once, so one write has to update both: 250.5
         // becomes 0.5, and the key is found in row 2.
         s.setIndexedColumn(2);
         s.setCells(2, 2, "0.5");
         EXPECT_EQ(s.findRow(2, "0.5"), 2);
       },
       1000.75L},
      {"ANumberTooLongToBeKeptExact",
       [tooLong](ColumnGridStore& s) { s.setCells(2, 3, tooLong); }, 1e30L + 1250.75L},
      {"ANumberTooLongThenAShortOneAgain",
       [tooLong](ColumnGridStore& s) {
         // The sum is read while the long number is in place, so the later 5 has to bring it back
         // to 1255.75 with nothing left over from 1e30.
         s.setCells(2, 3, tooLong);
         (void)s.columnSum(2);
         s.setCells(2, 3, "5");
       },
       1255.75L},
  };
}

class ColumnGridStoreSum : public testing::TestWithParam<TSumCase> {};

TEST_P(ColumnGridStoreSum, FollowsEveryChangeAsAFreshSumWould) {
  TStore t(4);
  ColumnGridStore& s = t.store;
  for (const auto& [row, text] : std::vector<std::pair<int, const char*>>{
           {1, "1,000"}, {2, "250.5"}, {3, "없음"}, {4, "0.25"}, {5, "99999"}})
    s.setCells(2, row, text);
  // Reading the sum here puts the store in the state where a kept sum could go stale; without it
  // the change would come before the first read.
  ASSERT_EQ(s.columnSum(2), 1250.75L);
  GetParam().change(s);
  long double fresh = 0;
  // Adds the cells up again with the text reader. The sum must agree with this total and with the
  // number written in the case, so an error common to both readings still shows.
  for (int r = s.fixedRows(); r < s.footerStart(); ++r) fresh += func_TextToFloat(s.cells(2, r), 10);
  EXPECT_DOUBLE_EQ(double(s.columnSum(2)), double(GetParam().sum));
  EXPECT_DOUBLE_EQ(double(s.columnSum(2)), double(fresh));
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnGridStoreSum, testing::ValuesIn(sumCases()),
                         [](const testing::TestParamInfo<TSumCase>& info) { return std::string(info.param.name); });

TEST(ColumnGridStore, MoneySumsStayExactThroughChanges) {
  // Added up as binary fractions 0.1 + 0.2 + 0.2 is not 0.5, and a sum
  // rounded half to even would go the wrong way.
  TStore t(3);
  ColumnGridStore& s = t.store;
  s.setCells(2, 1, "0.1");
  s.setCells(2, 2, "0.2");
  s.setCells(2, 3, "0.2");
  EXPECT_EQ(s.columnSum(2), 0.5L);
  // The last text is the 0.2 it began with, so a remainder left by one of the replacements would
  // show in the sum.
  for (const char* text : {"0.7", "1,234.0000000001", "-0.3", "0.2"}) s.setCells(2, 3, text);
  EXPECT_EQ(s.columnSum(2), 0.5L);
  s.setCells(2, 1, "2.12345678901234");  // cut after ten places, as read everywhere
  // 2.1234567890 + 0.2 + 0.2; the digits 1234 after the tenth place are dropped, not rounded.
  EXPECT_EQ(s.columnSum(2), 2.5234567890L);
}

TEST(ColumnGridStore, ACellThatIsNoNumberRaisesWhenTheSumIsRead) {
  TStore t(2);
  ColumnGridStore& s = t.store;
  s.setCells(2, 1, "12");
  EXPECT_EQ(s.columnSum(2), 12.0L);
  // A lone minus sign is not taken as zero like other text. Writing it succeeds, and the error
  // comes with the read of the sum; a proper number makes the sum readable again.
  s.setCells(2, 2, "-");
  EXPECT_ANY_THROW((void)s.columnSum(2));
  s.setCells(2, 2, "3");
  EXPECT_EQ(s.columnSum(2), 15.0L);
}

TEST(ColumnGridStore, RowDataGoesWithItsRow) {
  TStore t(3);
  ColumnGridStore& s = t.store;
  for (int r = 1; r <= 3; ++r) s.setRowData(r, QStringLiteral("of k%1").arg(r));
  t.recorder.log.clear();
  s.setRowData(2, QStringLiteral("of k2"));
  EXPECT_TRUE(t.recorder.log.empty());  // shown in no cell
  s.sortByKeys({{0, false}});
  s.moveRow(1, 2);
  // The sort gives k3, k2, k1, the move k2, k3, k1, and the insert puts an empty row on top.
  s.insertRows(1, 1);
  EXPECT_EQ(t.column(0), (QStringList{"", "k2", "k3", "k1"}));
  EXPECT_EQ(s.rowData(1), QVariant());
  for (int r = 2; r <= 4; ++r) EXPECT_EQ(s.rowData(r).toString(), "of " + s.cells(0, r));
  s.clearRect(1, 2, 2, 2);  // not the whole row: kept
  EXPECT_EQ(s.rowData(2).toString(), "of k2");
  // Covers the full width of rows 2 and 3, which is what makes their row data go too.
  s.clearRect(0, 2, 2, 3);
  EXPECT_EQ(s.rowData(2), QVariant());
  EXPECT_EQ(s.rowData(3), QVariant());
  EXPECT_EQ(s.rowData(4).toString(), "of k1");
  // Header, four data rows and the footer are rows 0 to 5, so 6 is one past the end.
  EXPECT_THROW((void)s.rowData(6), std::out_of_range);
}

// Rows taken out, put in and moved, near either end and by long and short
// runs: every row keeps its cells, check box, highlight and data, and the key
// index finds each row where it now is.
TEST(ColumnGridStore, RowsKeepAllTheyHoldThroughRemovesInsertsAndMoves) {
  struct TKept {
    QString key;
    bool box = false;
    quint32 color = 0;
    QString data;
  };
  TStore t(40);
  ColumnGridStore& s = t.store;
  s.setIndexedColumn(0);
  // The model the store is compared with: entry i stands for grid row i + 1, and each step changes
  // both sides alike.
  std::vector<TKept> kept;
  for (int r = 1; r <= 40; ++r) {
    TKept k{s.cells(0, r), r % 3 == 0, r % 4 == 0 ? 0xff000000u + quint32(r) : 0u, QStringLiteral("of %1").arg(r)};
    if (k.box) s.addCheckBox(2, r, r % 2 == 0);
    if (k.color) s.setColorsTo(1, r, k.color);
    s.setRowData(r, k.data);
    kept.push_back(k);
  }
  const auto insertKept = [&](int row, int count) {
    kept.insert(kept.begin() + (row - 1), std::size_t(count), TKept{});
  };
  struct TStep {
    const char* name;
    std::function<void()> change;
  };
  // Counts on through the steps, so new keys stay unique and findRow has one right answer.
  int added = 0;
  // The row must already exist in the store and in the model, so this runs after both inserts.
  const auto fillNew = [&](int row) {
    const QString key = QStringLiteral("new%1").arg(++added);
    s.setCells(0, row, key);
    s.setRowData(row, key);
    kept[std::size_t(row - 1)] = TKept{key, false, 0, key};
  };
  // The steps build on each other: 40 data rows become 38, 8, 11, 12, stay 12 through both moves
  // and end at 11. The lambdas read kept.size() when they run, so inside a step it matters whether
  // the model has been changed yet.
  const std::vector<TStep> steps = {
      {"a short run out of the middle", [&] { s.removeRows(10, 2); kept.erase(kept.begin() + 9, kept.begin() + 11); }},
      {"a long run out, a short tail left", [&] { s.removeRows(5, 30); kept.erase(kept.begin() + 4, kept.begin() + 34); }},
      {"rows in near the top", [&] { s.insertRows(2, 3); insertKept(2, 3); for (int r = 2; r <= 4; ++r) fillNew(r); }},
      {"a row in at the end", [&] { s.insertRows(s.footerStart(), 1); insertKept(int(kept.size()) + 1, 1); fillNew(int(kept.size())); }},
      {"a row moved down far", [&] { s.moveRow(1, int(kept.size())); std::rotate(kept.begin(), kept.begin() + 1, kept.end()); }},
      {"a row moved up far", [&] { s.moveRow(int(kept.size()), 2); std::rotate(kept.begin() + 1, kept.end() - 1, kept.end()); }},
      {"the last data row out", [&] { s.removeRows(int(kept.size()), 1); kept.pop_back(); }},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // Stops the test on a wrong count, before rows are compared that one side does not have.
    ASSERT_EQ(s.dataRowCount(), int(kept.size()));
    for (int r = 1; r <= int(kept.size()); ++r) {
      const TKept& k = kept[std::size_t(r - 1)];
      EXPECT_EQ(s.cells(0, r), k.key) << r;
      EXPECT_EQ(s.hasCheckBox(2, r), k.box) << r;
      EXPECT_EQ(s.colorsTo(1, r), k.color) << r;
      EXPECT_EQ(s.rowData(r).toString(), k.data) << r;
      EXPECT_EQ(s.findRow(0, k.key), r) << qPrintable(k.key);
    }
    EXPECT_TRUE(s.cells(0, s.footerStart()).isEmpty());  // the footer row stays below
  }
}

}  // namespace
