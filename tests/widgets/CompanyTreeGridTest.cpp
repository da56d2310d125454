// The company tree: companies written into their levels' columns, sorted so
// that each comes right before its descendants, and grouped into nodes by the
// logged-in company's place in the hierarchy; the tree's layout read one row a
// column from the stored company layouts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "CacheFixture.h"
#include "localdb/DefaultSettings.h"
#include "ui/common/controls/CompanyTreeGrid.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "widgets/ColumnGrid.h"

namespace {

using namespace CompanyTreeGrid;

// A company under its ancestors (quarter, branch, child1 .. child4; 0 = none).
TCompanySummaryDto company(qint32 no, const char* name, std::initializer_list<qint32> ancestors) {
  TCompanySummaryDto c;
  c.no = no;
  c.name = QString::fromUtf8(name);
  c.statusCode = QStringLiteral("Y");
  c.kindCode = QStringLiteral("B");
  c.bossName = QStringLiteral("대표%1").arg(no);
  c.telNo = QStringLiteral("02-555-%1").arg(no);
  c.address = QStringLiteral("서울특별시 강남구 테헤란로 %1").arg(no);
  TCompanyAbbrDto* levels[] = {nullptr, nullptr, &c.child1, &c.child2, &c.child3, &c.child4};
  int i = 0;
  for (qint32 a : ancestors) {
    const QString n = QStringLiteral("업체%1").arg(a);
    if (i == 0) c.quarter.no = a, c.quarter.name = n;
    else if (i == 1) c.branch.no = a, c.branch.name = n;
    else levels[i]->no = a, levels[i]->name = n;
    ++i;
  }
  return c;
}

// The agency below quarter 100, listed out of order:
// 100 > 200 > 300 > 400 > 500 > 600 > 700 (child5), 300 > 410, 200 > 310,
// 100 > 210 > 320, 100 > 220.
TCompanySummaries agency() {
  return {
      company(320, "역삼3", {100, 210}),
      company(700, "끝단계", {100, 200, 300, 400, 500, 600}),
      company(210, "서초지사", {100}),
      company(100, "본사", {}),
      company(410, "역삼2-2", {100, 200, 300}),
      company(500, "역삼3단계", {100, 200, 300, 400}),
      company(220, "송파지사", {100}),
      company(300, "역삼1", {100, 200}),
      company(600, "역삼4단계", {100, 200, 300, 400, 500}),
      company(310, "역삼1-2", {100, 200}),
      company(200, "강남지사", {100}),
      company(400, "역삼2", {100, 200, 300}),
  };
}

TCompanySummaries below(qint32 top) {
  TCompanySummaries out;
  for (const auto& c : agency()) {
    const qint32 levels[] = {c.quarter.no, c.branch.no, c.child1.no, c.child2.no, c.child3.no, c.child4.no};
    if (c.no == top || std::find(std::begin(levels), std::end(levels), top) != std::end(levels)) out << c;
  }
  return out;
}

TCompanyTreeLogin loginAs(qint32 no) {
  for (const auto& c : agency())
    if (c.no == no) return func_CompanyTreeLogin(c);
  return {};
}

class CompanyTreeTest : public WidgetCacheFixture {
 protected:
  void SetUp() override {
    WidgetCacheFixture::SetUp();
    DataSchemaService::proc_SetDbCompanyList();
    DataSchemaService::proc_SetDbCompanyParentChange();
  }

  // A grid laid out as the hierarchy window lays out grid 8000.
  void layOut(int gridNo = 8000) {
    ASSERT_TRUE(proc_SetCompanyTreeLayout(grid, gridNo, cols));
  }

  void fill(const TCompanySummaries& list, qint32 login, bool nodes = true,
            TCompanyTreeRule rule = TCompanyTreeRule::Hierarchy) {
    TCompanyTreeFill how;
    how.login = loginAs(login);
    how.nodes = nodes;
    how.rule = rule;
    proc_SetUICompanies(grid, cols, list, how);
  }

  QList<int> numbers() const {
    QList<int> out;
    for (int r = grid.firstDataRow(); r < grid.footerStart(); ++r) out << grid.cells(cols.no, r).toInt();
    return out;
  }
  int rowOf(qint32 no) const { return grid.findRow(cols.no, QString::number(no)); }
  QString cell(int col, qint32 no) const { return grid.cells(col, rowOf(no)); }

  // Every node as (head company, number of rows).
  QList<std::pair<int, int>> nodes() const {
    QList<std::pair<int, int>> out;
    for (int r = grid.firstDataRow(); r < grid.footerStart(); ++r)
      for (int span : grid.nodeSpans(r)) out.append({grid.cells(cols.no, r).toInt(), span});
    return out;
  }

  QList<int> shown() const {
    QList<int> out;
    for (int r = grid.firstDataRow(); r < grid.footerStart(); ++r)
      if (!grid.isRowHidden(r - grid.headerRows())) out << grid.cells(cols.no, r).toInt();
    return out;
  }

  ColumnGrid grid;
  TCompanySummaryCols cols;
};

}  // namespace

TEST_F(CompanyTreeTest, EachCompanyStandsInItsOwnLevelsColumns) {
  layOut();
  fill(agency(), 100);
  ASSERT_EQ(grid.rowCount(), 1 + 12);
  const struct {
    qint32 no;
    int noCol;  // the level's columns
    int nameCol;
  } own[] = {
      {100, cols.quarterNo, cols.quarterName}, {200, cols.branchNo, cols.branchName},
      {300, cols.child1No, cols.child1Name},   {400, cols.child2No, cols.child2Name},
      {500, cols.child3No, cols.child3Name},   {600, cols.child4No, cols.child4Name},
      {700, cols.child5No, cols.child5Name},
  };
  for (const auto& o : own) {
    SCOPED_TRACE(o.no);
    EXPECT_EQ(cell(o.noCol, o.no), QString::number(o.no));
    EXPECT_EQ(cell(o.nameCol, o.no), cell(cols.name, o.no));
  }
  // The ancestors stand above, the levels below stay empty.
  EXPECT_EQ(cell(cols.child4No, 700), QStringLiteral("600"));
  EXPECT_EQ(cell(cols.child4Name, 700), QStringLiteral("업체600"));
  EXPECT_EQ(cell(cols.quarterNo, 320), QStringLiteral("100"));
  EXPECT_EQ(cell(cols.branchNo, 320), QStringLiteral("210"));
  EXPECT_EQ(cell(cols.branchNo, 100), QString());
  EXPECT_EQ(cell(cols.child1No, 210), QString());
  EXPECT_EQ(cell(cols.child1Name, 210), QString());
  EXPECT_EQ(cell(cols.child5No, 600), QString());
}

TEST_F(CompanyTreeTest, ACompanyComesRightBeforeItsDescendants) {
  layOut();
  fill(agency(), 100);
  EXPECT_EQ(numbers(), (QList<int>{100, 200, 300, 400, 500, 600, 700, 410, 310, 210, 320, 220}));
  // A search text: the same order, no nodes.
  fill(agency(), 100, false);
  EXPECT_EQ(numbers(), (QList<int>{100, 200, 300, 400, 500, 600, 700, 410, 310, 210, 320, 220}));
  EXPECT_EQ(grid.nodeCount(), 0);
}

TEST_F(CompanyTreeTest, NodesFollowTheLoggedInCompanysPlace) {
  layOut();
  const struct {
    const char* who;
    qint32 login;
    QList<std::pair<int, int>> nodes;
  } cases[] = {
      // The quarter's own row first: every level grouped, one quarter node over all rows;
      // a run of one row (310, 410, 220, 320) makes no node.
      {"quarter", 100, {{100, 12}, {200, 8}, {300, 6}, {400, 4}, {500, 3}, {600, 2}, {210, 2}}},
      {"branch", 200, {{200, 8}, {300, 6}, {400, 4}, {500, 3}, {600, 2}}},
      // The child1 and child2 levels span the same four rows: one node.
      {"child2", 400, {{400, 4}, {500, 3}, {600, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    fill(below(c.login), c.login);
    EXPECT_EQ(nodes(), c.nodes);
    EXPECT_EQ(grid.nodeColumn(), cols.viewCompanyLevel);
    EXPECT_EQ(grid.nodeColor(), QColor(255, 0, 0));
  }
}

TEST_F(CompanyTreeTest, AQuarterNotListedFirstGroupsOnlyTheUpperLevels) {
  layOut();
  TCompanySummaries list = agency();
  list.removeIf([](const TCompanySummaryDto& c) { return c.no == 100; });
  fill(list, 100);
  // The first row is branch 200: the quarter and branch levels hold; child1 does
  // not (its quarter is no UQ, its branch no UB, its child1 no U); the levels
  // below do, its empty child1 cell standing for UC1, 0.
  EXPECT_EQ(nodes(), (QList<std::pair<int, int>>{{200, 11}, {200, 8}, {400, 4}, {500, 3}, {600, 2}, {210, 2}}));
}

TEST_F(CompanyTreeTest, TheRegionCopySourceListGroupsByTheOwnQuarterAloneOrFromTheBranchDown) {
  layOut();
  TCompanySummaries withoutQuarter = agency();
  withoutQuarter.removeIf([](const TCompanySummaryDto& c) { return c.no == 100; });
  const struct {
    const char* who;
    TCompanySummaries list;
    qint32 login;
    bool nodes;
    QList<std::pair<int, int>> expected;
  } cases[] = {
      // Row 1 in the own quarter: only the quarter's runs, nothing below.
      {"quarter first", below(100), 100, true, {{100, 12}}},
      {"quarter not listed", withoutQuarter, 100, true, {{200, 11}}},
      // Row 1 at the own branch: the branch, then each level below as row 1
      // shares the own quarter.
      {"branch", below(200), 200, true, {{200, 8}, {300, 6}, {400, 4}, {500, 3}, {600, 2}}},
      // Row 1 at own child levels: that level and the ones below.
      {"child1", below(300), 300, true, {{300, 6}, {400, 4}, {500, 3}, {600, 2}}},
      {"child2", below(400), 400, true, {{400, 4}, {500, 3}, {600, 2}}},
      {"a search text", below(200), 200, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    fill(c.list, c.login, c.nodes, TCompanyTreeRule::CopySource);
    EXPECT_EQ(nodes(), c.expected);
  }
}

TEST_F(CompanyTreeTest, NestedNodesCollapseAndExpandAndACollapsedRowKeepsItsTick) {
  layOut();
  fill(agency(), 100);
  grid.setCheckBoxState(cols.checkbox, rowOf(500), true);
  grid.setNodeExpanded(rowOf(300), false);
  EXPECT_EQ(shown(), (QList<int>{100, 200, 300, 310, 210, 320, 220}));
  grid.setNodeExpanded(rowOf(200), false);
  EXPECT_EQ(shown(), (QList<int>{100, 200, 210, 320, 220}));
  grid.setNodeExpanded(rowOf(100), false);
  EXPECT_EQ(shown(), (QList<int>{100}));
  EXPECT_TRUE(grid.checkBoxState(cols.checkbox, rowOf(500)));
  EXPECT_EQ(cell(cols.name, 500), QStringLiteral("역삼3단계"));

  grid.setNodeExpanded(rowOf(100), true);
  grid.setNodeExpanded(rowOf(200), true);
  EXPECT_EQ(shown(), (QList<int>{100, 200, 300, 310, 210, 320, 220}));
  grid.setNodeExpanded(rowOf(300), true);
  EXPECT_EQ(shown().size(), 12);
  EXPECT_TRUE(grid.checkBoxState(cols.checkbox, rowOf(500)));
  EXPECT_FALSE(grid.checkBoxState(cols.checkbox, rowOf(400)));
}

TEST_F(CompanyTreeTest, TheRowShowsEachValueInItsForm) {
  layOut();
  TCompanySummaryDto c = company(200, "강남지사", {100});
  c.bossName = QStringLiteral("김대표");
  c.cellNo = QStringLiteral("010-1234-5678");
  c.registrationNo = QStringLiteral("123-45-67890");
  c.address = QStringLiteral("서울 강남구 역삼동");
  c.lng = 127.0276;
  c.lat = 37.4979;
  c.centerLng = 127.5;
  c.centerLat = 0;
  c.quarterTaxYn = true;
  c.deposit.totalPrice = 1234567.5;
  c.registrationVerificationDt = QStringLiteral("2026-03-01 10:00:00");
  c.taxCertExpireDt = QStringLiteral("20270301");
  c.createdDt = QStringLiteral("2025-01-02 03:04:05");
  fill({c}, 100);
  const int row = rowOf(200);
  ASSERT_EQ(row, 1);
  EXPECT_TRUE(grid.hasCheckBox(cols.checkbox, row));
  EXPECT_FALSE(grid.checkBoxState(cols.checkbox, row));
  const struct {
    int col;
    const char* text;
  } cells[] = {
      {cols.no, "200"},
      {cols.name, "강남지사"},
      {cols.bossName, "김대표"},
      {cols.statusCode, "Y"},
      {cols.kindCode, "B"},
      {cols.cellNo, "010-1234-5678"},
      {cols.registrationNo, "123-45-67890"},
      {cols.address, "서울 강남구 역삼동"},
      {cols.lng, "127.0276"},
      {cols.lat, "37.4979"},
      {cols.centerLng, "127.5"},
      {cols.centerLat, "0"},
      {cols.quarterTaxYn, "Y"},
      {cols.depositTotalPrice, "1234567.5"},
      {cols.registrationVerificationDt, "2026-03-01 10:00:00"},
      {cols.taxCertExpireDt, "20270301"},
      {cols.createdDt, "2025-01-02 03:04:05"},
      {cols.viewCompanyLevel, ""},
  };
  for (const auto& e : cells) EXPECT_EQ(grid.cells(e.col, row), QString::fromUtf8(e.text)) << e.col;

  // The pickers' form of the deposit, and their label columns.
  ColumnGrid picker;
  picker.setColCount(4);
  const char* keys[] = {"deposit.totalPrice", "viewStatusCode", "viewKindCode", "quarterTaxYn"};
  for (int i = 0; i < 4; ++i) picker.setColumnName(i, QString::fromLatin1(keys[i]));
  TCompanySummaryCols pickerCols;
  proc_BindCompanySummaryCols(picker, pickerCols);
  c.viewStatusCode = QStringLiteral("정상");
  c.viewKindCode = QStringLiteral("지사");
  c.quarterTaxYn = false;
  proc_SetCompanyRow(picker, pickerCols, 1, c, true);
  EXPECT_EQ(picker.cells(0, 1), QStringLiteral("1,234,568"));
  EXPECT_EQ(picker.cells(1, 1), QStringLiteral("정상"));
  EXPECT_EQ(picker.cells(2, 1), QStringLiteral("지사"));
  EXPECT_EQ(picker.cells(3, 1), QStringLiteral("N"));
}

TEST_F(CompanyTreeTest, ARefillLeavesNothingOfTheListBefore) {
  layOut();
  fill(agency(), 100);
  grid.setCheckBoxState(cols.checkbox, rowOf(220), true);
  grid.setNodeExpanded(rowOf(100), false);
  fill(below(210), 210);
  EXPECT_EQ(numbers(), (QList<int>{210, 320}));
  EXPECT_EQ(shown(), (QList<int>{210, 320}));
  EXPECT_FALSE(grid.checkBoxState(cols.checkbox, 1));
  EXPECT_FALSE(grid.checkBoxState(cols.checkbox, 2));
  // An empty answer changes nothing; clearing leaves one empty row.
  fill({}, 210);
  EXPECT_EQ(numbers(), (QList<int>{210, 320}));
  proc_ClearCompanyRows(grid);
  EXPECT_EQ(grid.dataRowCount(), 1);
  EXPECT_EQ(grid.cells(cols.no, 1), QString());
  EXPECT_FALSE(grid.hasCheckBox(cols.checkbox, 1));
  EXPECT_EQ(grid.nodeCount(), 0);
}

TEST_F(CompanyTreeTest, MissingAncestorsAndAnUnknownKeyFillWithoutHarm) {
  exec(TDbStatement(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_02, "
                                   "value_03, value_04, value_05, value_06, value_07, value_08) values "
                                   "('companyList', '8000', 'someLaterKey', '030', '000', '80', 'False', 'True', "
                                   "'새항목', '2', '0')")));
  layOut();
  ASSERT_EQ(grid.colCount(), 45);
  const int unknown = grid.columnByName(QStringLiteral("someLaterKey"));
  ASSERT_EQ(unknown, 44);
  // A child2 company whose branch and child1 are missing, and a child3 whose
  // ancestors are not in the list.
  TCompanySummaries list = {company(900, "빈단계", {100, 0, 0, 450}), company(800, "외딴", {150, 250, 350, 450}),
                            company(100, "본사", {})};
  fill(list, 100);
  EXPECT_EQ(numbers(), (QList<int>{100, 900, 800}));
  EXPECT_EQ(cell(cols.branchNo, 900), QStringLiteral("900"));  // the first missing level
  EXPECT_EQ(cell(cols.child2No, 900), QStringLiteral("450"));
  EXPECT_EQ(cell(cols.child3No, 800), QStringLiteral("800"));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid.cells(unknown, r), QString()) << r;
  EXPECT_EQ(nodes(), (QList<std::pair<int, int>>{{100, 2}}));
}

TEST_F(CompanyTreeTest, WithoutStoredRowsNoIndexIsSetAndNothingIsWritten) {
  grid.setColCount(3);
  grid.setColumnName(1, QStringLiteral("no"));
  EXPECT_FALSE(proc_SetCompanyTreeLayout(grid, 8999, cols));
  EXPECT_EQ(grid.colCount(), 3);
  EXPECT_EQ(cols.no, -1);
  EXPECT_EQ(cols.viewCompanyLevel, -1);
  fill(agency(), 100);
  EXPECT_EQ(grid.dataRowCount(), 12);
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(grid.cells(1, r), QString());
  EXPECT_EQ(grid.nodeCount(), 0);
}

TEST_F(CompanyTreeTest, TheTreeLayoutMakesEachRowAColumnAndFreezesTheLevels) {
  layOut();
  ASSERT_EQ(grid.colCount(), 44);
  EXPECT_EQ(grid.columnName(0), QStringLiteral("viewCompanyLevel"));
  EXPECT_EQ(grid.colWidth(0), 100);
  EXPECT_EQ(cols.viewCompanyLevel, 0);
  EXPECT_EQ(cols.quarterNo, 1);
  EXPECT_EQ(cols.child5Name, 14);
  EXPECT_EQ(cols.checkbox, 15);
  EXPECT_EQ(cols.createdDt, 43);
  EXPECT_EQ(grid.frozenCols(), 14);
  EXPECT_EQ(grid.columnHeader(cols.registrationVerificationDt), QStringLiteral("사업자번호검증일"));
  EXPECT_EQ(grid.columnHeader(cols.taxCertExpireDt), QStringLiteral("공인인증서만료일"));
  EXPECT_EQ(grid.columnAlignment(cols.depositTotalPrice), taRightJustify);

  // The parent-change grid: its own layout, without the office columns.
  ColumnGrid parent;
  TCompanySummaryCols parentCols;
  ASSERT_TRUE(proc_SetCompanyTreeLayout(parent, 8004, parentCols));
  EXPECT_EQ(parentCols.viewCompanyLevel, 0);
  EXPECT_EQ(parentCols.centerAddress, -1);
  EXPECT_EQ(parent.frozenCols(), 14);

  // The default mode keeps its hidden column 0 before the stored rows.
  ColumnGrid plain;
  ASSERT_TRUE(CustomGridUtils::func_GetGrid(8000, &plain, QStringLiteral("companyList")));
  ASSERT_EQ(plain.colCount(), 45);
  EXPECT_EQ(plain.columnName(0), QString());
  EXPECT_EQ(plain.colWidth(0), 0);
  EXPECT_EQ(plain.columnName(1), QStringLiteral("viewCompanyLevel"));
  EXPECT_EQ(plain.frozenCols(), 0);
}

TEST_F(CompanyTreeTest, SavingTheTreeLayoutNeverRewritesTheTreeColumnsRow) {
  layOut();
  auto treeRow = [](const QList<QStringList>& rows) {
    for (const QStringList& r : rows)
      if (r[0] == QStringLiteral("viewCompanyLevel")) return r;
    return QStringList();
  };
  const QStringList before = treeRow(storedLayout(QStringLiteral("companyList"), 8000));
  ASSERT_EQ(before.value(3), QStringLiteral("100"));
  grid.setColWidth(0, 180);
  grid.setColWidth(cols.name, 222);
  grid.hideGridColumn(cols.bossName);
  ASSERT_TRUE(CustomGridUtils::func_SetGrid(8000, &grid, QStringLiteral("companyList")));
  const QList<QStringList> after = storedLayout(QStringLiteral("companyList"), 8000);
  ASSERT_EQ(after.size(), 44);
  EXPECT_EQ(treeRow(after), before);

  ColumnGrid reopened;
  TCompanySummaryCols again;
  ASSERT_TRUE(proc_SetCompanyTreeLayout(reopened, 8000, again));
  ASSERT_EQ(reopened.colCount(), 44);
  EXPECT_EQ(again.viewCompanyLevel, 0);
  EXPECT_EQ(reopened.colWidth(0), 100);
  EXPECT_EQ(reopened.colWidth(again.name), 222);
  EXPECT_EQ(reopened.colWidth(again.bossName), 0);
  for (int c = 0; c < 44; ++c) EXPECT_EQ(reopened.columnName(c), grid.columnName(c)) << c;
}

// The tree as a manager sees it: branch 210 collapsed, 200 open, scrolled
// sideways with the tree column still in view. Saved as a picture when
// TARSEL_TREE_SHOT names a folder.
TEST_F(CompanyTreeTest, TheTreeScrolledSidewaysKeepsItsTreeColumn) {
  layOut();
  grid.setObjectName(QStringLiteral("cg_companyList"));
  grid.setDefaultRowHeight(28);
  grid.resize(900, 420);
  fill(agency(), 100);
  grid.setNodeExpanded(rowOf(210), false);
  grid.setNodeExpanded(rowOf(400), false);
  grid.setCheckBoxState(cols.checkbox, rowOf(300), true);
  grid.show();
  grid.setCurrentCell(cols.name, 1);
  // The check box column slides under the tree column; number and name stay in sight.
  grid.horizontalScrollBar()->setValue(60);
  QApplication::processEvents();
  ASSERT_EQ(grid.horizontalScrollBar()->value(), 60);
  // The tree column stays at the left, its buttons where a click finds them.
  const QRect tree = grid.visualRect(grid.model()->index(rowOf(210) - 1, 0));
  EXPECT_EQ(tree.left(), 0);
  int col = -1, row = -1;
  ASSERT_TRUE(grid.cellAt(tree.center(), col, row));
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, rowOf(210));
  const QString folder = qEnvironmentVariable("TARSEL_TREE_SHOT");
  if (!folder.isEmpty()) grid.grab().save(folder + QStringLiteral("/company_tree.png"));

  // Branch 210's button, one step in, opens its node while the grid stays scrolled.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, ColumnGrid::nodeButtonRect(tree, 1).center());
  EXPECT_TRUE(grid.nodeExpanded(rowOf(210)));
  EXPECT_EQ(shown(), (QList<int>{100, 200, 300, 400, 410, 310, 210, 320, 220}));
  EXPECT_EQ(grid.horizontalScrollBar()->value(), 60);
}
