// The staff rows of a temporary cache: the writes' columns and their company
// test, rows kept or replaced, the location and connection stamps, the local
// search, the row readers, the idle minutes; the demo agency's staff search
// stored and searched again.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "ServiceTestSupport.h"
#include "core/Clock.h"
#include "services/StaffService.h"

using namespace StaffService;
using CacheWriter::TCarried;
using CacheWriter::TWhere;
using ServiceTest::StandInCacheFixture;

namespace {

// A rider of company 300 (kind "A") in quarter 100 ("타르셀") and branch 200
// ("강남지사"), with every written field set.
template <class T>
T rider(qint32 no, const char* name) {
  // Works for the detail, the list row and the location summary alike, since the fields set here
  // have the same names in all three. The number is the row's key; the other values are fixed, so
  // two riders made here differ in number, id, name and the business name built from the name.
  T s;
  s.no = no;
  // Number 21 gives the id "rider21", which the reading tests expect.
  s.id = QStringLiteral("rider%1").arg(no);
  s.name = QString::fromUtf8(name);
  s.bossName = QStringLiteral("김대표");
  s.businessName = s.name + QStringLiteral("실명");
  s.juminName = QStringLiteral("원천");
  s.juminDt = QStringLiteral("2024-02-01 10:00:00");
  s.telNo = QStringLiteral("0212345678");
  s.cellNo = QStringLiteral("01022220000");
  s.restYn = true;
  s.lng = 127.0338;
  s.lat = 37.4961;
  s.statusCode = QStringLiteral("Y");
  s.roles = {QStringLiteral("D")};
  s.company.no = 300;
  s.company.kindCode = QStringLiteral("A");
  s.company.name = QStringLiteral("역삼지점");
  s.company.quarter.no = 100;
  s.company.quarter.name = QStringLiteral("타르셀");
  s.company.branch.no = 200;
  s.company.branch.name = QStringLiteral("강남지사");
  s.group.no = 3;
  s.group.name = QStringLiteral("지연3");
  s.group.exposeDelaySeconds = 30;
  s.group.color = QStringLiteral("#FF0000");
  s.orderGroup.no = 7;
  s.orderGroup.name = QStringLiteral("역삼권");
  s.deposit.totalPrice = 98000;
  s.deposit.readyManagePrice = 500;
  s.deposit.readyManageTax = 50;
  s.connectedYn = true;
  s.data.processCount = 2;
  s.data.dayCompleteCount = 9;
  s.data.lastAcceptDt = QStringLiteral("2024-03-10 11:00:00");
  s.data.lastCompleteDt = QStringLiteral("2024-03-10 10:40:00");
  // The setting part is filled just for types that have a member of that name; the test is made at
  // compile time, so a type without it still compiles.
  if constexpr (requires { s.setting; }) {
    s.setting.contractDate = QStringLiteral("2023-05-20");
    s.setting.manageFeeDates = {1, 15};
    s.setting.memo = QStringLiteral("설정 메모");
    s.setting.minExposeShopDistance = 800;
    s.setting.maxDeliverAssign = 4;
    s.setting.minDepositPrice = 10000;
    s.setting.manageDayFee = 3000;
    // The fraction matters: the detail and the local search must give back 15000.5, while the
    // short row copy cuts fractions off.
    s.setting.manageBaseFee = 15000.5;
    s.setting.orderDeliverCompanyFeeUnit = QStringLiteral("P");
    s.setting.orderDeliverCompanyFee = 0.033;
    s.setting.orderDeliverCompanyTax = 120;
    s.setting.maxMonthDeliveryNetFee = 3000000;
    s.setting.employmentInsuranceYn = true;
    s.setting.industrialInsuranceYn = false;
  }
  return s;
}

// The columns of an insert or an update, in statement order.
QStringList columnsOf(const TDbStatement& statement) {
  // The capture runs to the first closing bracket, which ends the column list. The pattern takes
  // both a plain insert and an insert or replace.
  static const QRegularExpression insert(QStringLiteral("^insert (?:or replace )?into t_staff \\(([^)]*)\\) values"));
  // An update matches just when its whole condition is the row's number; any other condition falls
  // through to the marked text at the end.
  static const QRegularExpression update(QStringLiteral("^update t_staff set (.*) where \\(no = \\?\\)$"));
  if (const auto m = insert.match(statement.sql); m.hasMatch()) return m.captured(1).split(QStringLiteral(", "));
  if (const auto m = update.match(statement.sql); m.hasMatch()) {
    QStringList columns = m.captured(1).split(QStringLiteral(", "));
    for (QString& c : columns) c.chop(4);  // " = ?"
    return columns;
  }
  // An unexpected statement comes back as one marked entry, so the comparison with the expected
  // columns fails and prints the SQL.
  return {QStringLiteral("<not an insert or update: ") + statement.sql + u'>'};
}

// The columns "on conflict (no) do update" sets.
QStringList conflictUpdateOf(const TDbStatement& statement) {
  // Looks at the part after the conflict clause, which says what happens to a row that is already
  // there, while columnsOf reads what a new row gets.
  static const QRegularExpression upsert(QStringLiteral(" on conflict \\(no\\) do update set (.*)$"));
  const auto m = upsert.match(statement.sql);
  if (!m.hasMatch()) return {QStringLiteral("<no update on conflict: ") + statement.sql + u'>'};
  // Splitting at comma and space holds as long as no assigned expression contains that pair
  // itself. Of each piece the first word is the column.
  QStringList columns = m.captured(1).split(QStringLiteral(", "));
  for (QString& c : columns) c = c.section(u' ', 0, 0);
  return columns;
}

// Takes the list by value, so sorting leaves the caller's list in its order. The column tests
// compare sets, not the order in the statement.
QStringList sorted(QStringList list) {
  list.sort();
  return list;
}

// Names in leftOut that the list does not have are passed over, and a name standing there twice
// would be removed twice.
QStringList minus(QStringList all, const QStringList& leftOut) {
  for (const QString& c : leftOut) all.removeAll(c);
  return all;
}

// Each test writes through the service and then looks at t_staff with plain SQL, so the writes are
// checked without relying on the service's own readers.
class StaffCacheTest : public StandInCacheFixture {
 protected:
  // A frozen clock outlives the test that froze it, so the system clock is put back here, also for
  // tests that did not freeze it.
  void TearDown() override {
    Clock::useSystemClock();
    StandInCacheFixture::TearDown();
  }
  // Column names and condition are put into the SQL as they stand, not bound as parameters, and go
  // through Latin-1, so a Korean text cannot be used in the condition. Each row comes back as one
  // text joined by "|", in order of number.
  static QStringList cached(const char* columns, const char* where = "1 = 1") {
    return rows(TDbStatement(QStringLiteral("select %1 from t_staff where %2 order by no")
                                 .arg(QString::fromLatin1(columns), QString::fromLatin1(where))));
  }
  // Keeps the order the search gives, by name and not by number, so the callers check the sorting
  // along with the matches.
  static QList<qint32> found(const TStaffLocalSearchDto& criteria) {
    TStaffSearchs staffs;
    proc_GetDbStaffSearch(criteria, staffs);
    QList<qint32> nos;
    for (const TStaffSearchDto& s : staffs) nos << s.no;
    return nos;
  }
  // The moment must have the form "2024-03-10 14:05:09"; the writes that stamp the current time
  // and the idle minutes then work from it.
  static void freeze(const char* moment) {
    Clock::freezeAt(QDateTime::fromString(QString::fromLatin1(moment), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
};

// The columns of the rider's declared members.
QStringList declaredColumns() {
  // The expected columns come from the same declaration the table is checked against. A newly
  // declared member thus joins the expected sets below by itself, and must either be written or be
  // left out there by name.
  QStringList columns;
  for (const TMemberPathDecl<TStaffDetailDto>& m : func_StaffMembers<TStaffDetailDto>())
    columns << QString::fromLatin1(func_MemberColumn(m.member));
  return columns;
}

// The written columns of the table: every declared column but the address,
// which nothing writes, the location write's stamp and the list's times.
const QStringList listSet = [] {
  // Built once, when the program starts, by calling the lambda on the spot. A new column that the
  // list write does not set has to be added to the names removed here.
  QStringList all = declaredColumns();
  for (const char* kept : {"address", "address_bunji", "address_detail", "address_street", "address_building",
                           "last_connected_dt"})
    all.removeAll(QLatin1String(kept));
  return all;
}();
const QStringList times{"created_dt", "modified_dt"};
// The detail write sets the list's columns without the two times. This constant must stay below
// listSet and times: constants of one file get their values from top to bottom, and placed above
// them it would be built from empty lists.
const QStringList detailSet = [] {
  QStringList all = listSet;
  for (const QString& c : times) all.removeAll(c);
  return all;
}();
const QStringList branch{"branch_no", "branch_name"};
// Where a rider stands: its key and the names and numbers of the levels above the company. Writes
// to a present row leave these out.
const QStringList levels{"no", "quarter_no", "quarter_name", "branch_no", "branch_name"};
// Written out by hand, as the location write covers a part of the declaration: no branch, no rest
// flag, no setting columns, but the connection stamp that the other writes leave alone. The order
// has no meaning, since both sides are sorted before they are compared.
const QStringList locationSet{
    "no", "quarter_no", "quarter_name", "company_no", "company_name", "id", "boss_name", "name", "business_name",
    "tel_no", "cell_no", "lng", "lat", "status_code", "roles", "group_no", "group_name",
    "group_expose_delay_seconds", "group_color", "total_price", "ready_manage_price", "ready_manage_tax",
    "order_group_no", "order_group_name", "connected_yn", "process_count", "day_complete_count", "last_accept_dt",
    "last_complete_dt", "last_connected_dt"};

}  // namespace

// Checks the statements as built, without running them.
TEST_F(StaffCacheTest, EachWriteTakesItsColumnSet) {
  // Number 31 is in the table and 30 is not. The list statement takes another form for a present
  // row, so the two numbers reach both forms.
  exec("insert into t_staff (no, company_no, name) values (31, 300, '있음')");
  struct Case {
    const char* what;
    std::optional<TDbStatement> statement;
    QStringList columns;
  };
  auto detail = rider<TStaffDetailDto>(30, "가");
  auto detailNoBranch = detail;
  // Just the name is cleared and the branch number stays 200: it is the empty name that makes the
  // write leave out both branch columns.
  detailNoBranch.company.branch.name.clear();
  auto detailNoQuarter = detail;
  // Again the name decides, although the quarter number is still 100. Without it the detail turns
  // into an update of a present row.
  detailNoQuarter.company.quarter.name.clear();
  auto item = rider<TStaffSearchDto>(30, "가");
  auto itemNoBranch = item;
  itemNoBranch.company.branch.name.clear();
  auto itemPresent = rider<TStaffSearchDto>(31, "나");
  auto summary = rider<TStaffSummaryDto>(30, "가");
  auto summaryPresent = rider<TStaffSummaryDto>(31, "나");
  // The two reduced sets differ. A detail without a quarter name leaves out the levels and the two
  // jumin columns; a present list row leaves out the levels and created_dt, but does write the
  // jumin columns.
  const Case cases[] = {
      {"detail with branch", func_DbStaffDetailStatement(detail), detailSet},
      {"detail without branch", func_DbStaffDetailStatement(detailNoBranch), minus(detailSet, branch)},
      {"detail without quarter name", func_DbStaffDetailStatement(detailNoQuarter),
       minus(detailSet, levels + QStringList{"jumin_name", "jumin_dt"})},
      {"new list row with branch", func_DbStaffSearchItemStatement(item), listSet},
      {"new list row without branch", func_DbStaffSearchItemStatement(itemNoBranch), minus(listSet, branch)},
      {"present list row", func_DbStaffSearchItemStatement(itemPresent),
       minus(listSet, levels + QStringList{"created_dt"})},
      {"location row", func_DbStaffSummaryStatement(summary, TCarried::all()), locationSet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a company and a usable quarter, so a statement must come back. The check also
    // has to stand before the dereferences below.
    ASSERT_TRUE(c.statement.has_value());
    const QStringList columns = columnsOf(*c.statement);
    EXPECT_EQ(sorted(columns), sorted(c.columns));
    // Each column once.
    EXPECT_EQ(columns.size(), c.columns.size());
    // An insert binds one value per column: the location row has 30 of each. An update binds one
    // more, the number in its condition.
    EXPECT_EQ(c.statement->params.size(), c.columns.size() + (c.statement->sql.startsWith(u"update") ? 1 : 0));
  }
  // A present row keeps its number and quarter.
  const auto present = func_DbStaffSummaryStatement(summaryPresent, TCarried::all());
  ASSERT_TRUE(present.has_value());
  // The insert part still names the three columns, since a new row needs them; the conflict part
  // leaves them out, so a present row is not moved to another quarter.
  EXPECT_EQ(sorted(conflictUpdateOf(*present)), sorted(minus(locationSet, {"no", "quarter_no", "quarter_name"})));
}

// The cache's t_staff as the rider's declaration gives it: each member's
// column in order, with its kind's type and its not-null mark and default.
TEST_F(StaffCacheTest, TheStaffTableHasEachDeclaredColumnWithItsTypeAndRule) {
  // The lines are joined into one std::string so that a mismatch is printed as a difference by
  // lines and not as two long lists.
  EXPECT_EQ(tableLines("t_staff").join(u'\n').toStdString(),
            declaredLines(func_StaffMembers<TStaffDetailDto>()).join(u'\n').toStdString());
}

TEST_F(StaffCacheTest, CompanyTestDecidesWhoIsWritten) {
  // Links company 400 to quarter 100 in the cache. The location write needs it for a rider whose
  // own record has no quarter.
  exec("insert into t_company (no, quarter_no, branch_no, name) values (400, 100, 0, '남부지점')");
  struct Case {
    const char* what;
    const char* kind;
    qint32 companyNo;
    // The three writes do not agree on every case, which is why each has its own expectation.
    qint32 quarterNo;
    const char* quarterName;
    bool detailWritten;
    bool listWritten;
    const char* locationRow;  // quarter_no|company_no, or "" for none
  };
  // Quarter and head office kinds pass without a quarter number, in small or capital letters. A
  // lower kind needs one: B with quarter 0 is refused by the detail and the list, while the
  // location write stores it with 100, the quarter of company 400 in t_company. An empty quarter
  // name stops a new detail but not a list row. Company 0 is refused by all three.
  const Case cases[] = {
      {"quarter kind in small letters, no quarter", "q", 400, 0, "타르셀", true, true, "0|400"},
      {"quarter kind exactly, no quarter name", "Q", 400, 0, "", false, true, "0|400"},
      {"head office kind", "h", 400, 0, "타르셀", true, true, "0|400"},
      {"lower kind without a quarter", "B", 400, 0, "타르셀", false, false, "100|400"},
      {"lower kind under a quarter", "A", 400, 100, "타르셀", true, true, "100|400"},
      {"no company", "Q", 0, 100, "타르셀", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that a row left by the case before cannot pass for one written
    // now.
    exec("delete from t_staff");
    auto setCompany = [&](auto& s) {
      s.company.kindCode = QString::fromLatin1(c.kind);
      s.company.no = c.companyNo;
      s.company.quarter.no = c.quarterNo;
      s.company.quarter.name = QString::fromUtf8(c.quarterName);
      // Without a branch the branch columns are left out, and the outcome depends on kind, company
      // and quarter alone.
      s.company.branch = {};
    };
    // The three writes use their own numbers, 41, 42 and 43, so none of them finds a row that
    // another has just stored.
    auto detail = rider<TStaffDetailDto>(41, "상세");
    setCompany(detail);
    proc_SaveDbStaffDetail(detail);
    EXPECT_EQ(cached("no", "no = 41").size(), c.detailWritten ? 1 : 0);

    auto item = rider<TStaffSearchDto>(42, "목록");
    setCompany(item);
    proc_SaveDbStaffSearchItem(item);
    EXPECT_EQ(cached("no", "no = 42").size(), c.listWritten ? 1 : 0);

    auto summary = rider<TStaffSummaryDto>(43, "위치");
    setCompany(summary);
    proc_SaveDbStaffSummary(summary, TCarried::all());
    const QString row = QString::fromUtf8(c.locationRow);
    // An empty expectation means no row at all, which is a different result from a row with
    // quarter 0.
    EXPECT_EQ(cached("quarter_no, company_no", "no = 43"), row.isEmpty() ? QStringList() : QStringList{row});
  }
}

TEST_F(StaffCacheTest, DetailWithoutQuarterNameOnlyUpdatesAPresentRow) {
  auto detail = rider<TStaffDetailDto>(21, "김라이더");
  detail.company.quarter.name.clear();
  proc_SaveDbStaffDetail(detail);
  // The update found no row 21, so nothing was stored; an insert here would have made a rider
  // without a quarter name.
  EXPECT_TRUE(cached("no").isEmpty());

  // The seeded row has an old name and an old jumin_name, both different from the rider's, to show
  // which of the two the update reaches.
  exec("insert into t_staff (no, quarter_no, quarter_name, branch_no, branch_name, company_no, name, jumin_name) "
       "values (21, 100, '타르셀', 200, '강남지사', 300, '옛이름', '옛원천')");
  proc_SaveDbStaffDetail(detail);
  // Name and process count are the new ones. The levels and jumin_name are still the seeded
  // values, although the detail carries "원천" for the latter.
  EXPECT_EQ(cached("quarter_no, quarter_name, branch_no, branch_name, name, jumin_name, process_count"),
            QStringList{"100|타르셀|200|강남지사|김라이더|옛원천|2"});
}

TEST_F(StaffCacheTest, PresentListRowKeepsItsLevelsAndAnEditPushResetsTheListTimes) {
  auto item = rider<TStaffSearchDto>(21, "김라이더");
  item.createdDt = QStringLiteral("2023-05-20 09:00:00");
  item.modifiedDt = QStringLiteral("2024-03-10 09:00:00");
  proc_SaveDbStaffSearchItem(item);
  // No list write sets this stamp, so it is put in by SQL; the last step of the test shows what
  // becomes of it.
  exec("update t_staff set last_connected_dt = '2024-03-10 08:00:00' where no = 21");

  // The same rider, listed later under another quarter and branch, with a new name and both times
  // changed.
  auto moved = item;
  moved.company.quarter = {};
  moved.company.quarter.no = 900;
  moved.company.quarter.name = QStringLiteral("다른본사");
  moved.company.branch.no = 901;
  moved.company.branch.name = QStringLiteral("다른지사");
  moved.name = QStringLiteral("김새이름");
  moved.createdDt = QStringLiteral("2025-01-01 00:00:00");
  moved.modifiedDt = QStringLiteral("2025-01-02 00:00:00");
  proc_SaveDbStaffSearchItem(moved);
  // From the second list row the name and modified_dt are taken. Quarter, branch and created_dt
  // remain those of the first write.
  EXPECT_EQ(cached("quarter_no, quarter_name, branch_no, branch_name, name, created_dt, modified_dt"),
            QStringList{"100|타르셀|200|강남지사|김새이름|2023-05-20 09:00:00|2025-01-02 00:00:00"});

  // The edit push's detail replaces the row: the list's times go back to
  // their defaults.
  proc_SaveDbStaffDetail(rider<TStaffDetailDto>(21, "김라이더"));
  // The connection stamp is emptied as well. The replacement removes the old row, and columns the
  // detail does not name start again from their defaults.
  EXPECT_EQ(cached("name, created_dt, modified_dt, last_connected_dt"), QStringList{"김라이더|||"});
}

TEST_F(StaffCacheTest, BatchLooksEveryRowUpBeforeWriting) {
  // Rider 22 is in the table before the batch; 21 and 23 are not.
  exec("insert into t_staff (no, quarter_no, quarter_name, company_no, name) values (22, 100, '타르셀', 300, '옛')");
  auto first = rider<TStaffSearchDto>(21, "첫째");
  first.createdDt = QStringLiteral("2024-01-01 00:00:00");
  // A second element with the same number but another name and creation time shows how a duplicate
  // within one batch is handled.
  auto second = first;
  second.name = QStringLiteral("둘째");
  second.createdDt = QStringLiteral("2024-02-02 00:00:00");
  auto present = rider<TStaffSearchDto>(22, "있던");
  present.company.quarter.name = QStringLiteral("바뀐본사");
  auto outside = rider<TStaffSearchDto>(23, "밖");
  // Kind B without a quarter fails the company test, so this element is passed over while the
  // others are still stored.
  outside.company.kindCode = QStringLiteral("B");
  outside.company.quarter.no = 0;
  // If the second 21 were looked up after the first was written, it would count as present and
  // keep the creation time 2024-01-01. The expected 2024-02-02 shows that the lookups come first.
  proc_SaveDbStaffSearch({first, second, present, outside});
  // Both elements of number 21 took the insert; the later one stands.
  EXPECT_EQ(cached("no, name, quarter_name, created_dt"),
            (QStringList{"21|둘째|타르셀|2024-02-02 00:00:00", "22|있던|타르셀|"}));
}

TEST_F(StaffCacheTest, ReplaceOfAScopeInsertsItsRidersAgainInOneTransaction) {
  // Used twice, so the good and the failing replacement start from the same four rows. Their
  // roles: 21 is in the scope and in the answer, 22 belongs to company 400, 23 is in the scope but
  // missing from the answer, and 0 is a row without a real number.
  const auto seed = [] {
    exec("delete from t_staff");
    exec("insert into t_staff (no, quarter_no, quarter_name, branch_no, branch_name, company_no, name, created_dt) values "
         "(21, 900, '옛본사', 901, '옛지사', 300, '옛', '2020-01-01 00:00:00'), "
         "(22, 100, '타르셀', 200, '강남지사', 400, '남의', ''), (23, 100, '타르셀', 200, '강남지사', 300, '빠진', ''), "
         "(0, 100, '타르셀', 200, '강남지사', 300, '빈', '')");
  };
  // Both conditions must hold for a row to be removed; the first one spares row 0, which also
  // belongs to company 300.
  const TWhere scope = TWhere().greater(QStringLiteral("no"), 0).equals(QStringLiteral("company_no"), 300);
  auto listed = rider<TStaffSearchDto>(21, "새");
  listed.createdDt = QStringLiteral("2024-01-01 00:00:00");
  // The answer puts this rider in company 300, but its cached row still says 400, so the removal
  // does not reach it and the write meets a present row.
  auto outside = rider<TStaffSearchDto>(22, "밖의");
  outside.company.quarter.name = QStringLiteral("바뀐본사");
  const QStringList before{"0|빈|타르셀|", "21|옛|옛본사|2020-01-01 00:00:00", "22|남의|타르셀|", "23|빠진|타르셀|"};

  seed();
  // Rider 24 is new and simply added.
  ASSERT_TRUE(proc_ReplaceDbStaffSearch(scope, {listed, outside, rider<TStaffSearchDto>(24, "더")}));
  // 21 was removed with the scope, so the answer's row stands whole; 22 lies
  // outside it and keeps its levels; 23 is gone; row 0 stays.
  EXPECT_EQ(cached("no, name, quarter_name, created_dt"),
            (QStringList{"0|빈|타르셀|", "21|새|타르셀|2024-01-01 00:00:00", "22|밖의|타르셀|", "24|더|타르셀|"}));

  // A write that fails half way stores nothing: the scope keeps its riders.
  seed();
  // Makes the insert of number 25 fail inside the database. By then the scope's rows have been
  // removed and 21 written, which is the state a rollback has to undo.
  exec("create temp trigger refuse_25 before insert on t_staff when new.no = 25 begin select raise(abort, 'no'); end");
  // The failure is reported by the return value; the caller learns from it that the cache still
  // shows the old riders.
  EXPECT_FALSE(proc_ReplaceDbStaffSearch(scope, {listed, rider<TStaffSearchDto>(25, "실패")}));
  exec("drop trigger refuse_25");
  // Had the removal been kept, 21 and 23 would be missing here.
  EXPECT_EQ(cached("no, name, quarter_name, created_dt"), before);
}

TEST_F(StaffCacheTest, LocationAndConnectionWritesStampNow) {
  freeze("2024-03-10 14:05:09");
  auto summary = rider<TStaffSummaryDto>(21, "김라이더");
  // Negative counts in a location record are stored as 0, both the -1 and the -3.
  summary.data.processCount = -1;
  summary.data.dayCompleteCount = -3;
  proc_SaveDbStaffSummary(summary, TCarried::all());
  // The stamp is the frozen moment, since the summary itself carries no connection time here.
  EXPECT_EQ(cached("process_count, day_complete_count, last_connected_dt, connected_yn"),
            QStringList{"0|0|2024-03-10 14:05:09|Y"});

  struct Case {
    qint64 no;
    qint32 count;
    const char* row;
  };
  // The cases run in this order on the same row, and each expects what the row holds after it. A
  // count of 0 gives N, a count above 0 gives Y. The last case has number 0 and count 0; the Y
  // left by the case before shows that it changed nothing.
  const Case cases[] = {
      {21, 0, "N|2024-03-10 14:10:00"},
      {21, 2, "Y|2024-03-10 14:10:00"},
      {21, 1, "Y|2024-03-10 14:10:00"},
      {0, 0, "Y|2024-03-10 14:10:00"},  // number 0: nothing
  };
  // Five minutes later than the location write, so a new stamp can be told from the old one.
  freeze("2024-03-10 14:10:00");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    TStaffAbbrDto abbr;
    abbr.no = c.no;
    abbr.connectedCount = c.count;
    proc_SaveDbStaffConnectedYn(abbr);
    EXPECT_EQ(cached("connected_yn, last_connected_dt"), QStringList{QString::fromUtf8(c.row)});
  }
}

TEST_F(StaffCacheTest, DetailReadGivesBackEveryWrittenField) {
  const auto written = rider<TStaffDetailDto>(21, "김라이더");
  proc_SaveDbStaffDetail(written);
  // The detail write does not set these columns, so SQL fills them; the read must still return
  // them.
  exec("update t_staff set address = '서울특별시 강남구 역삼동', address_bunji = '824-1', address_detail = '1층', "
       "address_street = '역삼로', address_building = '120', last_connected_dt = '2024-03-10 08:00:00' where no = 21");

  TStaffDetailDto read;
  // Neither this memo nor the company's kind code is filled by the read. The memo keeps its text,
  // and the kind code is set beforehand so that it equals the one in the expected rider.
  read.managerMemo = QStringLiteral("그대로");
  read.company.kindCode = QStringLiteral("A");
  proc_GetDbStaffDetail(21, read);
  // Starts from the rider as written and adds what the SQL put in and what the reader leaves
  // alone.
  auto expected = written;
  expected.address = QStringLiteral("서울특별시 강남구 역삼동");
  expected.addressBunji = QStringLiteral("824-1");
  expected.addressDetail = QStringLiteral("1층");
  expected.addressStreet = QStringLiteral("역삼로");
  expected.addressBuilding = QStringLiteral("120");
  expected.data.lastConnectedDt = QStringLiteral("2024-03-10 08:00:00");
  expected.managerMemo = QStringLiteral("그대로");
  // Turns a rider into a list of texts, so that one comparison covers all fields and a mismatch
  // shows both sides. Coordinates are compared to six decimals. Of the fee dates just the count is
  // in the list, so their values are compared separately below. A field added to the detail has to
  // be added here too, or it goes unchecked.
  const auto fields = [](const TStaffDetailDto& s) {
    return QStringList{QString::number(s.no), s.id, s.name, s.bossName, s.businessName, s.juminName, s.juminDt,
                       s.telNo, s.cellNo, s.address, s.addressBunji, s.addressDetail, s.addressStreet,
                       s.addressBuilding, QString::number(s.restYn), QString::number(s.lng, 'f', 6),
                       QString::number(s.lat, 'f', 6), s.statusCode, s.roles.join(u','),
                       QString::number(s.company.no), s.company.name, s.company.kindCode,
                       QString::number(s.company.quarter.no), s.company.quarter.name,
                       QString::number(s.company.branch.no), s.company.branch.name, QString::number(s.group.no),
                       s.group.name, QString::number(s.group.exposeDelaySeconds), s.group.color,
                       QString::number(s.orderGroup.no), s.orderGroup.name, QString::number(s.deposit.totalPrice),
                       QString::number(s.deposit.readyManagePrice), QString::number(s.deposit.readyManageTax),
                       QString::number(s.connectedYn), QString::number(s.data.processCount),
                       QString::number(s.data.dayCompleteCount), s.data.lastAcceptDt, s.data.lastCompleteDt,
                       s.data.lastConnectedDt, s.setting.contractDate,
                       QString::number(s.setting.manageFeeDates.size()), s.setting.memo,
                       QString::number(s.setting.minExposeShopDistance), QString::number(s.setting.maxDeliverAssign),
                       QString::number(s.setting.minDepositPrice), QString::number(s.setting.manageDayFee),
                       QString::number(s.setting.manageBaseFee), s.setting.orderDeliverCompanyFeeUnit,
                       QString::number(s.setting.orderDeliverCompanyFee),
                       QString::number(s.setting.orderDeliverCompanyTax),
                       QString::number(s.setting.maxMonthDeliveryNetFee),
                       QString::number(s.setting.employmentInsuranceYn),
                       QString::number(s.setting.industrialInsuranceYn), s.managerMemo};
  };
  EXPECT_EQ(fields(read), fields(expected));
  EXPECT_EQ(read.setting.manageFeeDates, (TArgOfInteger{1, 15}));

  TStaffAbbrDto abbr;
  // The short read fills number, id and name. The connection count is no part of it and keeps the
  // 5.
  abbr.connectedCount = 5;
  proc_GetDbStaffAbbr(21, abbr);
  EXPECT_EQ(abbr.no, 21);
  EXPECT_EQ(abbr.id, "rider21");
  EXPECT_EQ(abbr.name, "김라이더");
  EXPECT_EQ(abbr.connectedCount, 5);
}

TEST_F(StaffCacheTest, DetailReadOfARowLackingAColumnStopsWithAReport) {
  exec("drop table t_staff");
  // A table with three columns stands in for a cache whose layout lacks most of what the detail
  // asks for.
  exec("create table t_staff (no INTEGER primary key, quarter_no INTEGER, name TEXT)");
  exec("insert into t_staff (no, quarter_no, name) values (21, 100, '김라이더')");
  TStaffDetailDto read;
  read.name = QStringLiteral("그대로");
  // The reader goes field by field and stops at the first missing column. Number and quarter
  // number come before that point and are set; name has a column, yet it comes later and keeps its
  // text. The error log names the reader.
  proc_GetDbStaffDetail(21, read);
  EXPECT_EQ(read.no, 21);
  EXPECT_EQ(read.company.quarter.no, 100);
  EXPECT_EQ(read.name, "그대로");
  EXPECT_TRUE(ServiceTest::errorLog().contains(QStringLiteral("proc_GetDbStaffDetail")));
}

TEST_F(StaffCacheTest, LocalSearchMatchesEveryGroupOfCriteria) {
  struct Row {
    qint32 no;
    const char* name;
    const char* roles;
    const char* status;
    qint32 group;
    qint32 orderGroup;
    qint32 company;
    const char* connected;
  };
  // The names are out of step with the numbers, so sorting by name gives 2, 3, 1, 4, 5. The roles
  // hold near matches, M, MC and MCX, to catch a search that compares parts of a text. Row 0 would
  // fit most of the criteria and must not turn up.
  const Row rows[] = {
      {1, "다", "M,MC", "Y", 3, 7, 300, "Y"}, {2, "가", "MCX", "P", 3, 7, 300, "N"},
      {3, "나", "M", "P", 3, 8, 300, "Y"},    {4, "라", "D", "N", 3, 7, 200, "N"},
      {5, "마", "MC", "Y", 4, 7, 200, "Y"},   {0, "바", "MC", "Y", 3, 7, 300, "Y"},
  };
  for (const Row& r : rows)
    exec(TDbStatement(
        "insert into t_staff (no, name, roles, status_code, group_no, order_group_no, company_no, connected_yn) "
        "values (?, ?, ?, ?, ?, ?, ?, ?)",
        {r.no, QString::fromUtf8(r.name), r.roles, r.status, r.group, r.orderGroup, r.company, r.connected}));

  // Fills a default criteria object through a small lambda, so a case states just the criteria it
  // sets.
  const auto criteria = [](auto fill) {
    TStaffLocalSearchDto c;
    fill(c);
    return c;
  };
  struct Case {
    const char* what;
    TStaffLocalSearchDto criteria;
    QList<qint32> nos;
  };
  // The right MC finds "M,MC" and "MC" but not "MCX", and "M%" finds nothing, as it is compared as
  // plain text. Values within one criterion are alternatives.
  const Case cases[] = {
      {"every row above 0 by name", criteria([](auto&) {}), {2, 3, 1, 4, 5}},
      {"a right as a whole item", criteria([](auto& c) { c.roles = {"MC"}; }), {1, 5}},
      {"any of two rights", criteria([](auto& c) { c.roles = {"MCX", "D"}; }), {2, 4}},
      {"a right that is a pattern", criteria([](auto& c) { c.roles = {"M%"}; }), {}},
      {"statuses with a group",
       criteria([](auto& c) {
         // Different criteria must all hold: row 4 is in group 3 but has status N, and row 5 has
         // status Y but is in group 4, which leaves 2, 3 and 1.
         c.statusCodes = {"Y", "P"};
         c.groupNos = {3};
       }),
       {2, 3, 1}},
      {"order groups, company and connection",
       criteria([](auto& c) {
         // No row has order group 9, which does no harm in a list of alternatives. Of the rows
         // with 7, number 2 is not connected, 4 and 5 belong to company 200, and 1 remains.
         c.orderGroupNos = {7, 9};
         c.companyNo = 300;
         c.connectedYn = "Y";
       }),
       {1}},
      {"name exactly", criteria([](auto& c) { c.name = "나"; }), {3}},
      {"number, other criteria left out", criteria([](auto& c) {
         // A given number decides alone. Row 5 has neither this id nor this search text, and would
         // be lost if they were applied as well.
         c.no = 5;
         c.id = "nobody";
         c.searchValue = "없음";
       }),
       {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(found(c.criteria), c.nos);
  }
}

TEST_F(StaffCacheTest, LocalSearchWithoutRowsLeavesTheListAsItWas) {
  exec("insert into t_staff (no, name, company_no, roles, manage_fee_dates, memo, manage_base_fee) "
       "values (1, '가', 300, 'M,MC', '1,15', '메모', 15000.5)");
  // Two elements stand in the list before the search, so a cleared list and an untouched one look
  // different.
  TStaffSearchs staffs(2);
  staffs[0].no = 99;
  TStaffLocalSearchDto none;
  none.name = QStringLiteral("없는이름");
  proc_GetDbStaffSearch(none, staffs);
  ASSERT_EQ(staffs.size(), 2);
  EXPECT_EQ(staffs[0].no, 99);

  // With a match the list is replaced, not extended: one row found leaves one element of the
  // former two.
  proc_GetDbStaffSearch(TStaffLocalSearchDto(), staffs);
  ASSERT_EQ(staffs.size(), 1);
  // Roles and fee dates are stored as one text with commas and come back as lists, the dates as
  // numbers.
  EXPECT_EQ(staffs[0].roles, (TArgOfString{"M", "MC"}));
  EXPECT_EQ(staffs[0].setting.manageFeeDates, (TArgOfInteger{1, 15}));
  EXPECT_EQ(staffs[0].setting.memo, "메모");
  EXPECT_DOUBLE_EQ(staffs[0].setting.manageBaseFee, 15000.5);
}

TEST_F(StaffCacheTest, RowCopyTakesTheListColumnsAndTheNestedParts) {
  // The row holds just the bank's code; its name comes from this local setting.
  exec("insert into t_local_setting (key_01, key_02, key_03, value_03) values ('manager', 'bankCode', '004', '국민은행')");
  // A select of constants gives a single row with freely chosen columns. That makes it easy to
  // leave some out: there is no jumin_name and no van_i_storeCode.
  const auto t = DataUtils::func_DbSelect(TDbStatement(
      "select 21 as no, 'rider21' as id, '김라이더' as name, 'D,MC' as roles, 'B,W' as kind_codes, "
      "'M' as vehicle_code, 'Y' as connected_yn, 'Y' as rest_yn, 'Y' as status_code, '요식' as business_type, "
      "'배달' as business_class, '담당' as contact_name, 'a@b.kr' as email, '1201' as registration_no, "
      "'0012' as registration_sub_no, '004' as bank_code, '1112223' as bank_account_no, '김' as bank_account_owner, "
      "'S-1' as van_s_storeCode, 'K-1' as van_k_storeCode, 'N-1' as van_n_storeCode, "
      "'2023-05-20 09:00:00' as created_dt, 300 as company_no, '역삼지점' as company_name, 100 as quarter_no, "
      "'타르셀' as quarter_name, 3 as group_no, '지연3' as group_name, 7 as order_group_no, "
      "'역삼권' as order_group_name, 98000 as total_price, 2 as process_count, "
      "'2024-03-10 11:00:00' as last_accept_dt, '2024-03-10 08:00:00' as last_connected_dt, "
      "15000.7 as manage_base_fee, 'P' as order_deliver_company_fee_unit"));
  // Checked before the dereference below: a failed select would give no result to read.
  ASSERT_TRUE(t);
  TStaffSearchDto s;
  // Set beforehand to show that a missing column empties the field. The detail reader above
  // behaves differently and stops at one.
  s.juminName = QStringLiteral("지워짐");
  proc_GetDsStaffSearch(*t, s);
  EXPECT_EQ(s.no, 21);
  EXPECT_EQ(s.roles, (TArgOfString{"D", "MC"}));
  EXPECT_EQ(s.kindCodes, (TArgOfString{"B", "W"}));
  EXPECT_EQ(s.vehicleCode, "M");
  EXPECT_TRUE(s.connectedYn);
  EXPECT_TRUE(s.restYn);
  EXPECT_EQ(s.juminName, "");  // a missing column gives an empty text
  EXPECT_EQ(s.registrationSubNo, "0012");
  EXPECT_EQ(s.bankAccountOwner, "김");
  // The name found for code 004 in the setting above, not a column of the row.
  EXPECT_EQ(s.viewBankCode, "국민은행");
  EXPECT_EQ(s.vanSStoreCode, "S-1");
  EXPECT_EQ(s.vanKStoreCode, "K-1");
  EXPECT_EQ(s.vanIStoreCode, "");
  EXPECT_EQ(s.vanNStoreCode, "N-1");
  EXPECT_EQ(s.createdDt, "2023-05-20 09:00:00");
  EXPECT_EQ(s.company.no, 300);
  EXPECT_EQ(s.company.name, "역삼지점");
  EXPECT_EQ(s.company.quarter.name, "타르셀");
  EXPECT_EQ(s.group.name, "지연3");
  EXPECT_EQ(s.orderGroup.no, 7);
  EXPECT_DOUBLE_EQ(s.deposit.totalPrice, 98000);
  EXPECT_EQ(s.data.processCount, 2);
  EXPECT_EQ(s.data.lastConnectedDt, "2024-03-10 08:00:00");
  // The fraction is cut off and not rounded, which would give 15001.
  EXPECT_DOUBLE_EQ(s.setting.manageBaseFee, 15000);  // the short view's whole numbers
  EXPECT_EQ(s.setting.orderDeliverCompanyFeeUnit, "P");
}

TEST_F(StaffCacheTest, IdleMinutesCountFromTheLaterTimeWithinTheBusinessDay) {
  struct Case {
    const char* now;
    qint32 processCount;
    const char* accept;
    const char* complete;
    qint32 minutes;
  };
  // Times up to the start of the business day do not count. In the first case the completion at
  // exactly 06:00:00 would otherwise give 1410 minutes. In the third, 05:00:30 to 05:30:00 is 29
  // and a half minutes, given as 29. A rider with a running order has no idle time, and empty or
  // unreadable times give 0.
  const Case cases[] = {
      // At 05:30 the business day began at 06:00:00 of the day before.
      {"2024-03-10 05:30:00", 0, "2024-03-09 05:59:59", "2024-03-09 06:00:00", 0},
      {"2024-03-10 05:30:00", 0, "2024-03-10 04:50:00", "", 40},
      {"2024-03-10 05:30:00", 0, "2024-03-09 06:00:01", "2024-03-10 05:00:30", 29},
      {"2024-03-10 05:30:00", 1, "2024-03-10 04:50:00", "", 0},
      {"2024-03-10 05:30:00", 0, "", "", 0},
      {"2024-03-10 05:30:00", 0, "어제 저녁", "", 0},
      // From 06:00 on it begins today.
      {"2024-03-10 06:00:00", 0, "2024-03-10 05:59:00", "2024-03-09 23:00:00", 0},
      {"2024-03-10 07:15:00", 0, "2024-03-10 06:30:00", "2024-03-10 07:00:00", 15},
      // A last time later than now (a server clock ahead of the desk): no idle time yet.
      {"2024-03-10 07:15:00", 0, "", "2024-03-10 08:38:00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.now) + " " + c.accept + " " + c.complete);
    // Must come before the call, which measures against the frozen time.
    freeze(c.now);
    EXPECT_EQ(func_GetStaffIdleMinutes(c.processCount, QString::fromUtf8(c.accept), QString::fromUtf8(c.complete)),
              c.minutes);
  }
}

namespace {

// The demo agency's staff, searched by the quarter's manager and stored.
class StaffCacheDemoTest : public StandInCacheFixture {
 protected:
  // The order matters: the base sets up server and cache, the server then gets its field cipher
  // and the agency's answers, and the login comes last because it needs them. A failed login ends
  // the setup with a fatal failure.
  void SetUp() override {
    StandInCacheFixture::SetUp();
    server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "Q", true));
  }
  // Loaded when the test object is made, so it is ready before SetUp hands it to the server.
  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

}  // namespace

TEST_F(StaffCacheDemoTest, SearchedStaffAreStoredAndFoundAgainInTheCache) {
  TStaffSearchResponse response;
  proc_GetRestStaffSearch(TStaffSearchRequest(), response);
  ASSERT_EQ(response.header.resultCode, "0000");
  // An empty answer would let the comparisons below pass without checking a rider.
  ASSERT_FALSE(response.body.list.isEmpty());
  // Stores the whole answer, riders and other staff alike; the search below then has to pick the
  // riders out.
  proc_SaveDbStaffSearch(response.body.list);

  TStaffLocalSearchDto riders;
  riders.roles = {QStringLiteral("D")};
  TStaffSearchs found;
  proc_GetDbStaffSearch(riders, found);
  QStringList names;
  for (const TStaffSearchDto& s : found) names << s.name;
  QStringList expected;
  // The expected names are worked out from the answer itself and not from the cache, by the same
  // right D.
  for (const TStaffSearchDto& s : response.body.list)
    if (s.roles.contains(QStringLiteral("D"))) expected << s.name;
  // The cache search sorts by name while the server's list has its own order, so the expected
  // names are sorted before the two are compared.
  expected.sort();
  EXPECT_EQ(names, expected);
  ASSERT_FALSE(found.isEmpty());

  // Every stored rider reads back as the server sent it.
  for (const TStaffSearchDto& cached : found) {
    // Matched by number, because the two lists differ in order and length.
    const auto sent = std::find_if(response.body.list.cbegin(), response.body.list.cend(),
                                   [&](const TStaffSearchDto& s) { return s.no == cached.no; });
    // Has to stand before the first use of sent, which must not be dereferenced at the end of the
    // list.
    ASSERT_NE(sent, response.body.list.cend());
    SCOPED_TRACE(cached.id.toStdString());
    EXPECT_EQ(cached.id, sent->id);
    EXPECT_EQ(cached.cellNo, sent->cellNo);
    EXPECT_EQ(cached.company.no, sent->company.no);
    EXPECT_EQ(cached.company.quarter.name, sent->company.quarter.name);
    EXPECT_EQ(cached.restYn, sent->restYn);
    // The fee may have decimals, and the exact comparison demands that storing and reading change
    // nothing in it.
    EXPECT_EQ(cached.setting.orderDeliverCompanyFee, sent->setting.orderDeliverCompanyFee);
    EXPECT_EQ(cached.setting.manageFeeDates, sent->setting.manageFeeDates);
  }
}
