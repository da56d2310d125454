#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <memory>

#include "widgets/ColumnGrid.h"

namespace {

// The first row holding `key` in column `col`, found by reading every row.
int scan(const ColumnGrid& g, int col, const QString& key) {
  for (int r = g.fixedRows(); r < g.rowCount(); ++r)
    if (g.cells(col, r) == key) return r;
  return -1;
}

// Every key the grid holds, and a few it does not, are found where a scan
// finds them.
void expectFoundAsScanned(const ColumnGrid& g, int col, const char* after) {
  QStringList keys{QStringLiteral("none"), QStringLiteral("0")};
  for (int r = g.fixedRows(); r < g.rowCount(); ++r) keys << g.cells(col, r);
  for (const QString& key : keys) {
    if (key.isEmpty()) continue;
    ASSERT_EQ(g.findRow(col, key), scan(g, col, key)) << "key " << key.toStdString() << " after " << after;
  }
}

ColumnGrid* newGrid(int rows) {
  auto* g = new ColumnGrid;
  g->setColCount(3);
  g->setRowCount(1 + rows);
  for (int r = 1; r <= rows; ++r) {
    g->setCells(1, r, QString::number(1000 + r));
    g->setCells(2, r, QString::number((r * 7) % 10));
  }
  g->setIndexedColumn(1);
  return g;
}

}  // namespace

TEST(ColumnGridIndex, FindsTheRowOfAKeyAsAScanDoes) {
  std::unique_ptr<ColumnGrid> g(newGrid(20));
  EXPECT_EQ(g->findRow(1, QStringLiteral("1007")), 7);
  EXPECT_EQ(g->findRow(1, QStringLiteral("9999")), -1);
  // Another column, and a search from a later row, read the rows as before.
  EXPECT_EQ(g->findRow(2, QStringLiteral("9")), scan(*g, 2, QStringLiteral("9")));
  EXPECT_EQ(g->findRow(1, QStringLiteral("1003"), 5), -1);
  expectFoundAsScanned(*g, 1, "filling");
}

TEST(ColumnGridIndex, FollowsEveryChangeOfCellsAndRows) {
  // A day of changes in any order: rows written, added, inserted, removed,
  // moved, emptied, sorted both ways and cut down; keys that two rows hold
  // at once; the index must answer as a scan after each.
  std::unique_ptr<ColumnGrid> g(newGrid(40));
  QRandomGenerator random(124);
  int next = 2000;
  for (int step = 0; step < 600; ++step) {
    if (g->dataRowCount() == 0) g->addRow();
    const int data = g->dataRowCount();
    const int row = g->firstDataRow() + int(random.bounded(std::max(1, data)));
    const char* what = "";
    switch (random.bounded(9)) {
      case 0:
        what = "a new key";
        g->setCells(1, row, QString::number(next++));
        break;
      case 1:
        what = "a key another row holds";
        g->setCells(1, row, g->cells(1, g->firstDataRow() + int(random.bounded(std::max(1, data)))));
        break;
      case 2:
        what = "a row added";
        g->addRow();
        g->setCells(1, g->rowCount() - 1, QString::number(next++));
        break;
      case 3:
        what = "rows inserted";
        g->insertRows(row, 2);
        g->setCells(1, row, QString::number(next++));
        break;
      case 4:
        what = "a row removed";
        g->removeRows(row, 1);
        break;
      case 5:
        what = "a row moved";
        g->moveRow(row, g->firstDataRow() + int(random.bounded(std::max(1, data))));
        break;
      case 6:
        what = "a row emptied";
        g->clearRows(row, 1);
        break;
      case 7:
        what = "a sort";
        g->sortByKeys({{2, random.bounded(2) == 0, TSortStyle::ssAlphabetic},
                       {1, random.bounded(2) == 0, TSortStyle::ssAlphabetic}});
        break;
      case 8:
        what = "the rows cut down";
        if (data > 30) g->setRowCount(g->rowCount() - 10);
        break;
    }
    expectFoundAsScanned(*g, 1, what);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(ColumnGridIndex, FooterRowsAndANewLayoutAreFollowed) {
  std::unique_ptr<ColumnGrid> g(newGrid(5));
  g->setFixedFooters(1);
  g->setCells(1, g->rowCount() - 1, QStringLiteral("합계"));
  EXPECT_EQ(g->findRow(1, QStringLiteral("합계")), g->rowCount() - 1);
  g->addRow();
  EXPECT_EQ(g->findRow(1, QStringLiteral("합계")), g->rowCount() - 1);
  expectFoundAsScanned(*g, 1, "a footer");
  // The indexed column taken away by a smaller layout: findRow still answers.
  g->setColCount(1);
  EXPECT_EQ(g->indexedColumn(), -1);
  g->setColCount(3);
  g->setCells(1, 2, QStringLiteral("7"));
  EXPECT_EQ(g->findRow(1, QStringLiteral("7")), 2);
}
