// The shop list's search of the cached shops over a fixture cache: each
// filter alone, the quarter's scope of a "H" or "Q" user, and keywords that
// hold pattern characters or quotes matching only literally.
#include <gtest/gtest.h>

#include "services/ServiceTestSupport.h"
#include "ui/common/controls/ShopSearchCols.h"
#include "widgets/ColumnGrid.h"
#include "ui/shopstaff/ShopListQuery.h"

namespace {

// Fills a fixture cache with companies and shops, then runs the statement built by
// func_ShopListStatement against it and compares just the shop numbers.
class ShopListQueryTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    // Two companies share quarter 100 and the third is in 101, so a quarter's scope must keep the
    // shops of 300 and 310 and drop that of 400.
    for (const auto& [no, quarter] : {std::pair{300, 100}, {310, 100}, {400, 101}})
      exec(TDbStatement(QStringLiteral("insert into t_company (no, name, quarter_no) values (?, ?, ?)"),
                        {no, QStringLiteral("업체%1").arg(no), quarter}));
    // The names are picked to expose pattern matching. As a wildcard "%" would find every listed
    // shop instead of shop 2 alone, and "a_b" would also find "axb" of shop 4.
    const struct {
      int no, company;
      const char *boss, *name, *business, *status, *registration, *manageType;
      int group;
    } shops[] = {
        {1, 300, "나", "논현피자", "논현푸드", "Y", "1234567890", "D", 7},
        {2, 300, "가", "100% 치킨", "", "Y", "", "C", 0},
        {3, 310, "다", "a_b 분식", "O'Neil 상사", "N", "", "", 7},
        {4, 400, "라", "axb 김밥", "", "Y", "", "A", 0},
        {0, 300, "", "빈 행", "", "Y", "", "", 0},  // never listed
    };
    for (const auto& s : shops)
      exec(TDbStatement(QStringLiteral("insert into t_shop (no, company_no, boss_name, name, business_name, status_code, "
                                       "registration_no, manage_type_code, group_no, order_group_no) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                        {s.no, s.company, QString::fromUtf8(s.boss), QString::fromUtf8(s.name),
                         QString::fromUtf8(s.business), QString::fromLatin1(s.status),
                         QString::fromLatin1(s.registration), QString::fromLatin1(s.manageType), s.group}));
  }

  static QStringList found(const TShopListFilter& filter, const char* kind = "A", qint32 company = 300) {
    TDbStatement select = func_ShopListStatement(filter, QString::fromLatin1(kind), company);
    // Wraps the list's statement to keep the number column alone, passing its bound values along
    // unchanged. The outer select adds no ordering of its own.
    TDbStatement numbers(QStringLiteral("select no from (%1)").arg(select.sql), select.params);
    return rows(numbers);
  }
};

TEST_F(ShopListQueryTest, EachFilterAloneAndTheQuartersScope) {
  // Builds a filter with one field set and the others at their defaults, so a case fails for that
  // field alone.
  const auto filter = [](auto set) {
    TShopListFilter f;
    set(f);
    return f;
  };
  const struct {
    const char* what;
    TShopListFilter filter;
    const char* kind;
    QStringList expect;  // in the list's order: company, then boss name
  } cases[] = {
      {"none", {}, "A", {"2", "1", "3", "4"}},
      {"one shop", filter([](auto& f) { f.shopNo = 3; }), "A", {"3"}},
      {"company", filter([](auto& f) { f.companyNo = 300; }), "A", {"2", "1"}},
      {"status, trimmed", filter([](auto& f) { f.statusCode = QStringLiteral(" N "); }), "A", {"3"}},
      {"group", filter([](auto& f) { f.groupNo = 7; }), "A", {"1", "3"}},
      {"manage type", filter([](auto& f) { f.manageTypeCode = QStringLiteral("A"); }), "A", {"4"}},
      {"name", filter([](auto& f) { f.keyword = QStringLiteral(" 피자 "); }), "A", {"1"}},
      {"business name", filter([](auto& f) { f.keyword = QStringLiteral("푸드"); }), "A", {"1"}},
      {"registration number, whole", filter([](auto& f) { f.keyword = QStringLiteral("1234567890"); }), "A", {"1"}},
      {"registration number, part", filter([](auto& f) { f.keyword = QStringLiteral("12345"); }), "A", {}},
      {"a percent sign", filter([](auto& f) { f.keyword = QStringLiteral("%"); }), "A", {"2"}},
      {"an underscore", filter([](auto& f) { f.keyword = QStringLiteral("a_b"); }), "A", {"3"}},
      {"a backslash", filter([](auto& f) { f.keyword = QStringLiteral("\\"); }), "A", {}},
      {"a quote", filter([](auto& f) { f.keyword = QStringLiteral("O'Neil"); }), "A", {"3"}},
      {"SQL words", filter([](auto& f) { f.keyword = QStringLiteral("' or 1=1; delete from t_shop; --"); }), "A", {}},
      {"the quarter of a Q user", {}, "Q", {"2", "1", "3"}},
      {"the quarter of a H user, one company", filter([](auto& f) { f.companyNo = 310; }), "H", {"3"}},
  };
  for (const auto& c : cases) {
    // The last argument changes meaning with the kind: 300 is a company number for "A", 100 a
    // quarter number for "H" and "Q". The "A" cases still list shops of other companies, so 300
    // does not narrow them.
    const qint32 own = QLatin1String(c.kind) == QLatin1String("A") ? 300 : 100;
    EXPECT_EQ(found(c.filter, c.kind, own), c.expect) << c.what;
  }
  // All five rows, the unlisted number 0 included, are still there, so the keyword with the delete
  // statement was handled as plain text.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select count(*) from t_shop"))), QStringList{"5"});
}

// Checks the footer row: the number of shops and the sum of each deposit column. Cells hold text
// with thousands separators, an empty cell adds 0, and a half is rounded to the even number: 0.5 +
// 1 + 1 is 2.5 and gives 2, while 500 + 250.6 - 100 is 650.6 and gives 651.
TEST(ShopListSum, TheLastRowCountsTheShopsAndSumsTheirDeposits) {
  const QStringList keys{"no", "id", "deposit.totalPrice", "deposit.readyManagePrice", "deposit.readyManageTax"};
  const struct {
    const char* what;
    QList<QStringList> rows;  // no, id, the three deposit cells
    QStringList sum;
  } cases[] = {
      {"none: one empty data row", {{"", "", "", "", ""}}, {"합계", "0", "0", "0", "0"}},
      {"one", {{"1", "shop1", "1,000", "0", "12.4"}}, {"합계", "1", "1,000", "0", "12"}},
      {"several", {{"1", "a", "1,234,567", "500", "0.5"}, {"2", "b", "1,000", "250.6", "1"},
                   {"3", "c", "", "-100", "1"}},
       {"합계", "3", "1,235,567", "651", "2"}},
      // 0.9 + 2.3 + 0.3 is 3.5 exactly, which goes to the even 4 (added as
      // binary fractions it lies just below and would give 3).
      {"halves summed exactly", {{"1", "a", "0.9", "2.5", "0"}, {"2", "b", "2.3", "0", "0"}, {"3", "c", "0.3", "0", "0"}},
       {"합계", "3", "4", "2", "0"}},
  };
  for (const auto& c : cases) {
    ColumnGrid grid;
    // One column more than there are keys, because the named columns start at 1 and column 0 stays
    // unnamed.
    grid.setColCount(int(keys.size()) + 1);
    for (int i = 0; i < keys.size(); ++i) grid.setColumnName(i + 1, keys[i]);
    grid.setFixedRows(1);
    grid.setFixedFooters(1);
    // One header row, the data rows and one footer row, which is the last and receives the sum.
    grid.setRowCount(1 + int(c.rows.size()) + 1);
    for (int r = 0; r < c.rows.size(); ++r)
      for (int i = 0; i < keys.size(); ++i) grid.setCells(i + 1, r + 1, c.rows[r][i]);
    TShopSearchCols cols;
    // The columns are bound after the grid has its names and before the sum, which reads its cells
    // through cols.
    proc_BindShopSearchCols(grid, cols);
    proc_SetShopListSum(grid, cols);
    QStringList sum;
    for (int i = 0; i < keys.size(); ++i) sum << grid.cells(i + 1, grid.rowCount() - 1);
    EXPECT_EQ(sum, c.sum) << c.what;
  }
}

}  // namespace
