// The cache-writer and settings-row kits on a real cache in a temporary
// program folder.
#include <gtest/gtest.h>

#include <memory>

#include "core/AppFlags.h"
#include "localdb/DataSchemaService.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "services/CacheWriter.h"
#include "services/CacheWriterSettings.h"
#include "support/TempProgramFolder.h"

using namespace CacheWriter;

namespace {

// A sample record with one member for each kind of value the column map is tried with: integer,
// text, list, flag, floating point, and a number inside a nested struct.
struct TRider {
  qint32 no = 0;
  QString name;
  TArgOfString roles;
  bool connectedYn = false;
  double lng = 0;
  struct {
    qint64 no = 0;
  } group;
};

// The order of the entries is the column order of the generated insert. A member pointer cannot
// reach into the nested group, so group_no uses a function, and company_no shows that a column may
// be a constant with no member behind it. The map is built once and shared; only() works on it as
// const, so narrowing the columns in one test does not affect another.
const TColumnMap<TRider>& riderColumns() {
  static const TColumnMap<TRider> map{
      {"no", &TRider::no},
      {"name", &TRider::name},
      {"roles", &TRider::roles},
      {"connected_yn", &TRider::connectedYn},
      {"lng", &TRider::lng},
      {"group_no", [](const TRider& r) { return r.group.no; }},
      {"company_no", [](const TRider&) { return 5; }},
  };
  return map;
}

TRider rider(qint32 no, const QString& name, TArgOfString roles, qint64 group = 0) {
  TRider r;
  r.no = no;
  r.name = name;
  r.roles = std::move(roles);
  r.group.no = group;
  return r;
}

class CacheWriterTest : public ::testing::Test {
 protected:
  // TDmF is a single shared instance, so a connection left by an earlier test is closed first. The
  // temporary folder has to exist before DataModuleCreate opens the cache. If that fails, the
  // fatal assertion keeps the test body from running.
  void SetUp() override {
    TDmF::instance().proc_Disconnect();
    AppFlags::setLoginYn(false);
    AppFlags::setCloseYn(false);
    folder_ = std::make_unique<TempProgramFolder>();
    DataSchemaService::proc_SetInitSetLocalDbStep([] {});
    ASSERT_TRUE(TDmF::instance().DataModuleCreate());
  }
  // The connection is closed before the folder object goes, so it does not outlive the folder. The
  // registered step is taken back so that it does not carry over into later tests.
  void TearDown() override {
    TDmF::instance().proc_Disconnect();
    DataSchemaService::proc_SetInitSetLocalDbStep(nullptr);
    folder_.reset();
  }

  // Writes the riders in one batch, replacing rows with the same key. A failed assertion here
  // leaves this helper only; the calling test goes on.
  static void store(const QList<TRider>& riders) {
    TBatch batch;
    for (const TRider& r : riders) batch.add(func_InsertOrReplace("t_staff", riderColumns().row(r)));
    ASSERT_TRUE(batch.run());
  }
  // The numbers of the rows the condition selects, by number.
  static QList<qint64> numbers(const TWhere& where, const QString& table = QStringLiteral("t_staff")) {
    QList<qint64> out;
    const auto t = DataUtils::func_DbSelect(func_Select(table, {QStringLiteral("no")}, where, QStringLiteral("no")));
    // A failed query gives -1, which no test stores as a number, so it cannot pass for an empty
    // result.
    if (!t) return {-1};
    for (t->first(); !t->eof(); t->next()) out.append(t->asInteger(QStringLiteral("no")));
    return out;
  }
  static QString cell(const QString& table, const QString& column, const TWhere& where) {
    const auto t = DataUtils::func_DbSelect(func_Select(table, {column}, where));
    return t && !t->isEmpty() ? t->asString(column) : QStringLiteral("<none>");
  }

  std::unique_ptr<TempProgramFolder> folder_;
};

// The name contains quotes and a whole statement and must come back unchanged, which holds because
// the values are bound to the question marks. In the list, "V C" is quoted for its space while M
// is not, and the flag is stored as Y.
TEST_F(CacheWriterTest, RowFromTheColumnMapIsStoredAsTheCacheKeepsValues) {
  TRider r = rider(7, QStringLiteral("kim's \"best\"; drop table t_staff"), {"M", "V C"}, 3);
  r.connectedYn = true;
  r.lng = 127.0276;
  const TDbStatement insert = func_InsertOrReplace("t_staff", riderColumns().row(r));
  EXPECT_EQ(insert.sql, "insert or replace into t_staff (no, name, roles, connected_yn, lng, group_no, company_no) "
                        "values (?, ?, ?, ?, ?, ?, ?)");
  ASSERT_TRUE(func_Run(insert));

  const TWhere row7 = TWhere().equals("no", 7);
  EXPECT_EQ(cell("t_staff", "name", row7), r.name);
  EXPECT_EQ(cell("t_staff", "roles", row7), "M,\"V C\"");
  EXPECT_EQ(cell("t_staff", "connected_yn", row7), "Y");
  EXPECT_EQ(cell("t_staff", "lng", row7), "127.0276");
  EXPECT_EQ(cell("t_staff", "group_no", row7), "3");

  // Replaced as a whole row by key.
  ASSERT_TRUE(func_Run(func_InsertOrReplace("t_staff", riderColumns().only({"no", "name", "company_no"}).row(rider(7, "lee", {})))));
  EXPECT_EQ(cell("t_staff", "name", row7), "lee");
  // The second row did not name the roles column. A replace removes the old row first, so the
  // former list is gone instead of being kept as an update would keep it.
  EXPECT_EQ(cell("t_staff", "roles", row7), "");
  EXPECT_EQ(numbers(TWhere()), (QList<qint64>{7}));
}

TEST_F(CacheWriterTest, UpdateAndDeleteTouchOnlyTheMatchingRows) {
  store({rider(1, "a", {}), rider(2, "b", {}), rider(3, "c", {})});
  // The row is narrowed to two columns because rider(0, ...) has number 0: with the full map the
  // update would write that 0 into the key of rows 1 and 3.
  ASSERT_TRUE(func_Run(func_Update("t_staff", riderColumns().only({"name", "connected_yn"}).row(rider(0, "z", {})),
                                   TWhere().in("no", TArgOfInteger{1, 3}))));
  EXPECT_EQ(numbers(TWhere().equals("name", "z")), (QList<qint64>{1, 3}));
  EXPECT_EQ(cell("t_staff", "name", TWhere().equals("no", 2)), "b");
  EXPECT_EQ(cell("t_staff", "connected_yn", TWhere().equals("no", 3)), "N");

  // The second name matches no row and is compared as a plain value, so just row 2 goes.
  ASSERT_TRUE(func_Run(func_Delete("t_staff", TWhere().in("name", TArgOfString{"b", "x'; --"}))));
  EXPECT_EQ(numbers(TWhere()), (QList<qint64>{1, 3}));
  // An empty IN list matches no row: nothing deleted.
  ASSERT_TRUE(func_Run(func_Delete("t_staff", TWhere().in("no", TArgOfInteger{}))));
  EXPECT_EQ(numbers(TWhere()), (QList<qint64>{1, 3}));
  // No condition: every row.
  ASSERT_TRUE(func_Run(func_Delete("t_staff")));
  EXPECT_TRUE(numbers(TWhere()).isEmpty());
}

// The rows put MC first, last, in the middle and alone. Looking for MC finds 1, 4 and 5, but
// neither MCX in row 2 nor the lower-case mc in row 7, so case counts here.
TEST_F(CacheWriterTest, CommaItemMatchFindsACodeOnlyAsAWholeItem) {
  store({rider(1, "a", {"M", "MC"}), rider(2, "b", {"MCX"}), rider(3, "c", {"M"}), rider(4, "d", {"MC"}),
         rider(5, "e", {"X", "MC", "Y"}), rider(6, "f", {}), rider(7, "g", {"mc"})});
  EXPECT_EQ(numbers(TWhere().commaItem("roles", "MC")), (QList<qint64>{1, 4, 5}));
  EXPECT_EQ(numbers(TWhere().commaItem("roles", "M")), (QList<qint64>{1, 3}));
  // The code is a value, never a pattern.
  EXPECT_TRUE(numbers(TWhere().commaItem("roles", "M%")).isEmpty());
  EXPECT_TRUE(numbers(TWhere().commaItem("roles", "_C")).isEmpty());
  // Several codes: one group of alternatives, and-ed with the other conditions.
  EXPECT_EQ(numbers(TWhere().anyCommaItem("roles", {"Y", "MCX"}).greater("no", 1)), (QList<qint64>{2, 5}));
  // An empty list of codes selects nothing, like an empty IN list; it does not drop the condition
  // and select every row.
  EXPECT_TRUE(numbers(TWhere().anyCommaItem("roles", {})).isEmpty());
}

// In LIKE, "%" and "_" are wildcards, so they must be escaped, and so must the escape character.
// Unescaped, "a_b" would also find rows 1, 3, 4 and 7; as literal text it finds row 2 alone. An
// empty text is contained in every name and finds all seven rows.
TEST_F(CacheWriterTest, ContainsMatchesTheTextLiterally) {
  store({rider(1, "a%b", {}), rider(2, "a_b", {}), rider(3, "axb", {}), rider(4, "a\\b", {}),
         rider(5, "O'Neil", {}), rider(6, "ab%", {}), rider(7, "AXB", {})});
  const struct {
    const char* text;
    QList<qint64> found;
  } cases[] = {
      {"%", {1, 6}},
      {"_", {2}},
      {"a_b", {2}},
      {"\\", {4}},
      {"a\\b", {4}},
      {"'", {5}},
      {"O'N", {5}},
      {"xb", {3, 7}},  // ASCII letters without regard to case, as LIKE
      {"b%", {6}},
      {"'; delete from t_staff; --", {}},
      {"", {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(numbers(TWhere().contains("name", QString::fromUtf8(c.text))), c.found) << c.text;
  EXPECT_EQ(numbers(TWhere().contains("name", "b").greater("no", 3)), (QList<qint64>{4, 6, 7}));
  EXPECT_EQ(numbers(TWhere()).size(), 7);  // nothing was run as a statement
}

TEST_F(CacheWriterTest, GroupsOfAlternativesAreJoinedByAnd) {
  store({rider(1, "a", {}, 3), rider(2, "b", {}, 4), rider(3, "c", {}, 3), rider(4, "d", {}, 3)});
  const TWhere where = TWhere()
                           .anyOf({TWhere().equals("name", "a"), TWhere().equals("name", "c"), TWhere().equals("name", "b")})
                           .in("group_no", TArgOfInteger{3});
  // "and" binds tighter than "or", so the alternatives need the outer brackets; without them the
  // group condition would belong to the last name only. The rows stored here would come out as 1
  // and 3 either way, so this text comparison is what guards the brackets.
  EXPECT_EQ(where.sql(), "(((name = ?)) or ((name = ?)) or ((name = ?))) and (group_no in (?))");
  EXPECT_EQ(numbers(where), (QList<qint64>{1, 3}));
  // Both ends of the range belong to it.
  EXPECT_EQ(numbers(TWhere().between("no", 2, 3)), (QList<qint64>{2, 3}));
}

TEST_F(CacheWriterTest, FailingBatchStoresNothing) {
  store({rider(1, "before", {})});
  // The third statement names a table that does not exist. The update and the insert before it
  // have already run by then and must be undone, and the fourth is not reached. Statements that
  // ran leave the batch even though they were undone, so 4 - 2 = 2 remain, and running the same
  // batch again would not repeat the first two.
  TBatch batch;
  batch.add(func_Update("t_staff", TRow().set("name", QStringLiteral("changed")), TWhere().equals("no", 1)))
      .add(func_InsertOrReplace("t_staff", riderColumns().row(rider(2, "new", {}))))
      .add(TDbStatement(QStringLiteral("insert into t_missing (no) values (?)"), {1}))
      .add(func_InsertOrReplace("t_staff", riderColumns().row(rider(3, "after", {}))));
  EXPECT_FALSE(batch.run());
  EXPECT_EQ(cell("t_staff", "name", TWhere().equals("no", 1)), "before");
  EXPECT_EQ(numbers(TWhere()), (QList<qint64>{1}));
  EXPECT_EQ(batch.size(), 2);  // the failing statement and the one after it

  // A batch without statements counts as a success, so callers with nothing to store need no
  // special case.
  TBatch empty;
  EXPECT_TRUE(empty.run());
}

TEST_F(CacheWriterTest, NamesThatAreNotPlainSqlNamesAreRefused) {
  // Names of tables and columns cannot be bound as values, so they are checked while the statement
  // is built, and the exception comes before anything reaches the cache. The comparison operator
  // is checked too: "like" is refused.
  EXPECT_THROW(func_Delete("t_staff; drop table t_order"), TCacheNameError);
  EXPECT_THROW(TWhere().equals("no = 1 or 1", 1), TCacheNameError);
  EXPECT_THROW(TWhere().compare("no", "like", 1), TCacheNameError);
  EXPECT_THROW(func_Select("t_staff", {}, TWhere(), "name; delete from t_staff"), TCacheNameError);
  EXPECT_THROW(func_InsertOrReplace("t_staff", TRow().set("name) values ('x'); --", QStringLiteral("x"))),
               TCacheNameError);
  // The order text may be more than one plain name: a comma list with "desc" is accepted.
  EXPECT_EQ(func_Select("t_staff", {}, TWhere(), "quarter_no desc, name").sql,
            "select * from t_staff order by quarter_no desc, name");
  // A letter or "_", then letters, digits and "_": a line break after a
  // plain name is none either.
  const struct {
    const char* name;
    bool plain;
  } names[] = {{"no", true},     {"_key_01", true}, {"Z9", true},    {"", false},        {"1no", false},
               {"a b", false},   {"no\n", false},   {"na-me", false}, {"t.no", false},    {"\"no\"", false},
               {"이름", false}};
  for (const auto& n : names) EXPECT_EQ(func_IsPlainName(QString::fromUtf8(n.name)), n.plain) << n.name;
  // Checked through a condition as well, because in many pattern dialects "$" also matches before
  // a final line break and would let this name pass.
  EXPECT_THROW(TWhere().equals(QStringLiteral("no\n"), 1), TCacheNameError);
}

TEST_F(CacheWriterTest, SettingsFamilyIsReplacedWholeInOneTransaction) {
  // The first two keys name a family and the third a row in it. These four rows set up one row to
  // be replaced, one to disappear, and two neighbours that differ in just the first or the second
  // key and must survive.
  ASSERT_TRUE(func_SaveSetting({"5", "shopGroup", "1", {"old", "10", "#fff"}}));
  ASSERT_TRUE(func_SaveSetting({"5", "shopGroup", "2", {"gone", "20", "#000"}}));
  ASSERT_TRUE(func_SaveSetting({"6", "shopGroup", "1", {"other company", "5", ""}}));
  ASSERT_TRUE(func_SaveSetting({"5", "staffGroup", "1", {"other family", "5", ""}}));

  ASSERT_TRUE(func_ReplaceSettings("5", "shopGroup",
                                   {{"5", "shopGroup", "1", {"new", "30", "#f00"}},
                                    {"9", "shopGroup", "4", {"partner's", "0", ""}}}));
  // Joins the first and fourth value with "|". The groups give three values, so nothing after the
  // bar shows that the fourth column is left empty.
  auto value01 = [](const QString& k1, const QString& k2, const QString& k3) {
    const auto t = DataUtils::func_DbSelect(func_Select(
        settingTable, {"value_01", "value_04"}, TWhere().equals("key_01", k1).equals("key_02", k2).equals("key_03", k3)));
    return t && !t->isEmpty() ? t->asString("value_01") + "|" + t->asString("value_04") : QStringLiteral("<none>");
  };
  EXPECT_EQ(value01("5", "shopGroup", "1"), "new|");
  EXPECT_EQ(value01("5", "shopGroup", "2"), "<none>");
  // This row belongs to key 9, not to the family being replaced, and is stored all the same: the
  // two keys passed decide what is deleted, not what may be written.
  EXPECT_EQ(value01("9", "shopGroup", "4"), "partner's|");
  EXPECT_EQ(value01("6", "shopGroup", "1"), "other company|");
  EXPECT_EQ(value01("5", "staffGroup", "1"), "other family|");

  // An answer without groups empties the family.
  ASSERT_TRUE(func_ReplaceSettings("5", "shopGroup", {}));
  EXPECT_EQ(value01("5", "shopGroup", "1"), "<none>");

  // A push upserts and removes single rows; a row may fill up to value_30.
  QStringList partnerValues;
  for (int i = 1; i <= 21; ++i) partnerValues << QString::number(i);
  ASSERT_TRUE(func_SaveSetting({"partner", "partnerCodes", "TARSEL", partnerValues}));
  EXPECT_EQ(value01("partner", "partnerCodes", "TARSEL"), "1|4");
  ASSERT_TRUE(func_RemoveSetting("partner", "partnerCodes", "TARSEL"));
  EXPECT_EQ(value01("partner", "partnerCodes", "TARSEL"), "<none>");
  // The columns end at value_30, so 31 values raise an exception instead of losing the last one.
  EXPECT_THROW(func_UpsertSetting({"a", "b", "c", QStringList(31, QStringLiteral("x"))}), std::invalid_argument);
}

}  // namespace
