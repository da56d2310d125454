// The defaults written at every start on a temporary cache: every layout with
// its columns, what a second start keeps and resets, layout versions compared
// as texts, the grid reset, the code tables, the map default, and the stop on
// a malformed database.
#include <sqlite3.h>

#include <QMap>

#include "LocalDbFixture.h"
#include "core/AppFlags.h"
#include "localdb/DefaultLayouts.h"
#include "localdb/DefaultSettings.h"
#include "localdb/LocalSetting.h"

namespace {

using TRows = QMap<QString, QString>;  // "key_01|key_02|key_03" -> the row's values

// Runs the real defaults code against a cache file in a temporary folder. A test writes the
// defaults with start(), edits rows through setCell() or saveUserColumn(), runs the defaults
// again, either by a second start() or by calling one step of DataSchemaService, and reads the
// result back with cell(), rows() or layoutRows().
class DefaultSettingsTest : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    // Set after the base SetUp(), which clears this member to nullptr. The base's recorder counts
    // a run and then calls this, so defaultsRuns_ counts starts, while a direct call of
    // proc_InitSetLocalDb() from a test does not raise it.
    defaultsStep_ = [] { DataSchemaService::proc_InitSetLocalDb(); };
  }

  // Every t_local_setting row, values joined; NULL shows as "<null>".
  static TRows rows(const QString& where = QString(), const QVariantList& params = {}) {
    // The condition is spliced in as SQL text and the values are bound through params, so `where`
    // has to be a fixed condition written by the test.
    QString sql = QStringLiteral("select * from t_local_setting");
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    const auto t = DataUtils::func_DbSelect(TDbStatement(sql, params));
    // A QMap sorts by its key, so two snapshots compare equal whatever order the select returned
    // the rows in.
    TRows out;
    // A failed select and a select without matches both give an empty map.
    if (!t) return out;
    for (t->first(); !t->eof(); t->next()) {
      QStringList values;
      // The first three columns are the keys, already used for the map key, so the values start at
      // index 3: c = 3 is value_01.
      for (int c = 3; c < t->fieldCount(); ++c)
        values << (t->value(c).isNull() ? QStringLiteral("<null>") : t->value(c).asString());
      // The three keys together identify a row. A map holds one entry per key, so size() is the
      // row count as long as the triple is unique in the table.
      out.insert(t->asString(QStringLiteral("key_01")) + QLatin1Char('|') + t->asString(QStringLiteral("key_02")) +
                     QLatin1Char('|') + t->asString(QStringLiteral("key_03")),
                 values.join(QLatin1Char('|')));
    }
    return out;
  }
  static TRows layoutRows(const QString& list, int code) {
    // The code is bound as text, like the keys in the other helpers: 4000 is looked up as "4000".
    return rows(QStringLiteral("key_01 = ? and key_02 = ?"), {list, QString::number(code)});
  }
  // One column of one stored row; "<none>" without the row, "<null>" for NULL.
  static QString cell(const QString& k1, const QString& k2, const QString& k3, const QString& column) {
    // A column name cannot be a bound parameter in SQL, so it goes in by arg(); the three keys are
    // bound.
    const auto t = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select %1 as v from t_local_setting where key_01 = ? and key_02 = ? and key_03 = ?").arg(column),
        {k1, k2, k3}));
    // A failed select reads the same as a row that is not there.
    if (!t || t->isEmpty()) return QStringLiteral("<none>");
    return t->value(0).isNull() ? QStringLiteral("<null>") : t->value(0).asString();
  }
  static void setCell(const QString& k1, const QString& k2, const QString& k3, const QString& column,
                      const QVariant& value) {
    // An update adds no row, so the callers name rows that the defaults or saveUserColumn() wrote
    // before. An empty QVariant as the value stores NULL.
    exec(TDbStatement(
        QStringLiteral("update t_local_setting set %1 = ? where key_01 = ? and key_02 = ? and key_03 = ?").arg(column),
        {value, k1, k2, k3}));
  }
  // A row the way the layout store saves a user's column.
  static void saveUserColumn(const QString& list, int code, const QString& name, const QString& position,
                             const QString& width, const QString& version) {
    // SQLite carries out "or replace" by deleting the row with the same key first, so the value
    // columns left out of this list do not keep what the defaults had stored in them.
    exec(TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, "
                                     "value_02, value_03, value_04, value_05, value_06, value_07, value_08, value_11) "
                                     "values (?, ?, ?, ?, '000', ?, 'False', 'True', ?, '2', '0', ?)"),
                      {list, QString::number(code), name, position, width, QStringLiteral("사용자 ") + name, version}));
  }
};

// The layout tables compiled into the program are the expected values here, so a changed width or
// header in them needs no change in this test; a difference means the writing step altered
// something.
TEST_F(DefaultSettingsTest, FirstStartWritesEveryLayoutWithItsColumnsInOrder) {
  ASSERT_TRUE(start());
  for (const TDefaultLayout& layout : DefaultLayouts::func_Layouts()) {
    const QString list = QString::fromUtf8(layout.listName);
    SCOPED_TRACE(list.toStdString() + " " + std::to_string(layout.purposeCode));
    // Positions are texts of three digits such as "004", so sorting value_01 as text gives the
    // column order; value_02 decides between equal positions.
    const auto t = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select key_03, value_03, value_04, value_05, value_06, value_07, value_08, value_11 "
                       "from t_local_setting where key_01 = ? and key_02 = ? order by value_01, value_02"),
        {list, QString::number(layout.purposeCode)}));
    ASSERT_TRUE(t);
    // This has to stop the test on a mismatch, because the loop below uses the row number as an
    // index into layout.columns and would read past its end if there were more rows than columns.
    ASSERT_EQ(t->recordCount(), layout.columnCount);
    int visible = 0;
    int i = 0;
    for (t->first(); !t->eof(); t->next(), ++i) {
      const TDefaultColumn& c = layout.columns[i];
      EXPECT_EQ(t->asString(QStringLiteral("key_03")), QString::fromUtf8(c.name));
      EXPECT_EQ(t->asString(QStringLiteral("value_03")), QString::number(c.width));
      EXPECT_EQ(t->asString(QStringLiteral("value_04")), c.fixed ? QStringLiteral("True") : QStringLiteral("False"));
      EXPECT_EQ(t->asString(QStringLiteral("value_05")), c.readOnly ? QStringLiteral("True") : QStringLiteral("False"));
      EXPECT_EQ(t->asString(QStringLiteral("value_06")), QString::fromUtf8(c.header));
      EXPECT_EQ(t->asString(QStringLiteral("value_07")), QStringLiteral("2"));
      EXPECT_EQ(t->asString(QStringLiteral("value_08")), QString(QLatin1Char(c.alignment)));
      // A version on the column itself goes before the version of its layout. With neither, the
      // stored value must be NULL and not an empty text, because the two are different to a
      // version comparison in SQL.
      const char* version = c.version ? c.version : layout.version;
      if (version) {
        EXPECT_EQ(t->asString(QStringLiteral("value_11")), QString::fromUtf8(version));
      } else {
        EXPECT_TRUE(t->value(QStringLiteral("value_11")).isNull());
      }
      // Width "0" is how a hidden column is stored, so the other widths are counted as visible and
      // compared below with a count taken from the table.
      if (t->asString(QStringLiteral("value_03")) != QLatin1String("0")) ++visible;
    }
    int expectedVisible = 0;
    for (const TDefaultColumn& c : layout.cols()) expectedVisible += c.width > 0 ? 1 : 0;
    EXPECT_EQ(visible, expectedVisible);
  }
}

// A layout step has two parts: a purge that deletes rows with an outdated version, and inserts
// that either replace a present row or ignore the new one. The versions stay current here, so the
// purge finds nothing and the kind of insert alone decides whether a user's change lasts.
TEST_F(DefaultSettingsTest, SecondStartKeepsIgnoreRowsAndResetsReplaceRows) {
  ASSERT_TRUE(start());
  const TRows first = rows();
  // A user's changes under the current versions.
  setCell("shopList", "4000", "name", "value_03", "333");              // purge, ignore
  setCell("orderList", "7011", "staffName", "value_03", "77");         // ignore, no version
  setCell("totalCompany", "7001", "companyName", "value_03", "999");   // purge, replace
  // A second cell of the same row, so the test sees that the replace restores the whole row and
  // not just the width.
  setCell("totalCompany", "7001", "companyName", "value_06", "바뀐 제목");
  setCell("companyList", "8010", "telNo", "value_03", "55");           // a replace row of a mixed layout
  setCell("companyList", "8010", "name", "value_03", "66");            // an ignore row of it
  setCell("costList", "8121", "checkbox", "value_03", "20");           // the replace row of a cost list
  setCell("costList", "8121", "price", "value_03", "20");
  const TRows changed = rows();

  // The file stays in the temporary folder, so the next start() opens the same cache with the
  // changes in it.
  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(start());
  const TRows second = rows();

  EXPECT_EQ(cell("shopList", "4000", "name", "value_03"), "333");
  EXPECT_EQ(cell("orderList", "7011", "staffName", "value_03"), "77");
  EXPECT_EQ(cell("totalCompany", "7001", "companyName", "value_03"), "160");
  EXPECT_EQ(cell("totalCompany", "7001", "companyName", "value_06"), "업체명");
  EXPECT_EQ(cell("companyList", "8010", "telNo", "value_03"), "110");
  EXPECT_EQ(cell("companyList", "8010", "name", "value_03"), "66");
  EXPECT_EQ(cell("costList", "8121", "checkbox", "value_03"), "0");
  EXPECT_EQ(cell("costList", "8121", "price", "value_03"), "20");

  // Apart from the rows a start rewrites, every row is what it was, byte for byte.
  TRows expected = changed;
  // Seven rows were changed above. These three go back to their text from the first start, and the
  // other four keep the changed one.
  for (const QString& key : {QStringLiteral("totalCompany|7001|companyName"), QStringLiteral("companyList|8010|telNo"),
                             QStringLiteral("costList|8121|checkbox")})
    expected[key] = first.value(key);
  // Comparing whole maps also catches a row that the second start added or lost.
  EXPECT_EQ(second, expected);
}

TEST_F(DefaultSettingsTest, UnchangedTableIsTheSameAfterEveryStart) {
  ASSERT_TRUE(start());
  const TRows first = rows();
  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(start());
  EXPECT_EQ(rows(), first);
  // Shows that the defaults really ran on the second start; without this, equal tables would also
  // result from a step that was skipped.
  EXPECT_EQ(defaultsRuns_, 2);
}

// Runs one layout step against rows saved under different versions and looks at two of them:
// "name", which has a default to return to, and "retiredColumn", which has none and can just stay
// or disappear.
TEST_F(DefaultSettingsTest, LayoutVersionsAreComparedAsTexts) {
  ASSERT_TRUE(start());
  // "shopList" 4000 has the version 1.0.0.8.
  struct TCase {
    const char* stored;  // nullptr: no version stored
    bool survives;
  };
  const TCase cases[] = {{"1.0.0.8", true}, {"1.0.0.9", true}, {"1.0.0.7", false}, {"1.0.0.10", false},
                         {nullptr, false}, {"", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "null");
    const QVariant version = c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant();
    // Written anew in each round, because the round before may have put the default row back. The
    // version follows through setCell(), which can store a real NULL for the nullptr case, apart
    // from the empty text of the last case.
    saveUserColumn("shopList", 4000, "name", "004", "321", QString());
    setCell("shopList", "4000", "name", "value_11", version);
    // A column the defaults do not have, saved under the same version.
    saveUserColumn("shopList", 4000, "retiredColumn", "059", "50", QString());
    setCell("shopList", "4000", "retiredColumn", "value_11", version);

    // Calls the step of this one layout and not a whole start, so the connection stays open
    // between the cases.
    DataSchemaService::proc_SetDbShopList4000();

    // A surviving row blocks the default insert for its key, which leaves the user's 321. After a
    // purge the key is free and the default 160 goes in.
    EXPECT_EQ(cell("shopList", "4000", "name", "value_03"), c.survives ? "321" : "160");
    EXPECT_EQ(cell("shopList", "4000", "name", "value_06"), c.survives ? "사용자 name" : "상호");
    EXPECT_EQ(cell("shopList", "4000", "retiredColumn", "value_03"), c.survives ? "50" : "<none>");
    // The defaults have 58 columns. "name" takes the place of one of them and "retiredColumn"
    // comes on top, which makes 59 until the purge removes it.
    EXPECT_EQ(layoutRows("shopList", 4000).size(), c.survives ? 59 : 58);
    exec(TDbStatement(QStringLiteral("delete from t_local_setting where key_03 = 'retiredColumn'")));
  }
}

// Covers both halves of a layout's life: a layout saved under the current version passes a start
// untouched, and the same rows marked with an older version fall back to the defaults.
TEST_F(DefaultSettingsTest, UserLayoutSavedUnderTheCurrentVersionSurvivesUntilTheVersionRises) {
  ASSERT_TRUE(start());
  // The layout store keeps the stored version when it saves.
  const QString version = cell("staffList", "6010", "name", "value_11");
  ASSERT_EQ(version, "1.0.1.2");
  saveUserColumn("staffList", 6010, "name", "001", "95", version);
  // Width "0" is a column the user hid. It has to survive as a stored value and not be taken for a
  // missing width.
  saveUserColumn("staffList", 6010, "telNo", "002", "0", version);
  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(start());
  EXPECT_EQ(cell("staffList", "6010", "name", "value_03"), "95");
  EXPECT_EQ(cell("staffList", "6010", "name", "value_01"), "001");
  EXPECT_EQ(cell("staffList", "6010", "telNo", "value_03"), "0");
  // Both saved columns exist in the defaults, so they replaced rows and the count stays at 48.
  EXPECT_EQ(layoutRows("staffList", 6010).size(), 48);

  // An older program's layout: the start replaces it with the defaults.
  for (const char* name : {"name", "telNo"}) setCell("staffList", "6010", name, "value_11", "1.0.1.1");
  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(start());
  EXPECT_EQ(cell("staffList", "6010", "name", "value_03"), "60");
  EXPECT_EQ(cell("staffList", "6010", "telNo", "value_03"), "110");
  // The row written again carries the current version, so a change made after this start would be
  // kept by the next one.
  EXPECT_EQ(cell("staffList", "6010", "name", "value_11"), "1.0.1.2");
}

// The edit leaves the row's version at what the start stored, and still the width returns to 100
// when the layout step runs again. A user's change to this column therefore lasts no longer than
// the next run.
TEST_F(DefaultSettingsTest, OlderInsuranceRowsOfTheDailyCompanyTotalsAreWrittenAgainAtEveryStart) {
  ASSERT_TRUE(start());
  setCell("totalCompanyDays", "7001", "employmentInsurance", "value_03", "1");
  setCell("totalCompanyDays", "7001", "employmentInsurance", "value_01", "999");
  DataSchemaService::proc_SetDbGridTotalCompanyDays();
  EXPECT_EQ(cell("totalCompanyDays", "7001", "employmentInsurance", "value_03"), "100");
  EXPECT_EQ(cell("totalCompanyDays", "7001", "employmentInsurance", "value_11"), "1.0.0.7");
  // The row is written in place of the old one and not next to it, so the count stays at 55.
  EXPECT_EQ(layoutRows("totalCompanyDays", 7001).size(), 55);
}

// The two map layouts share the list name "shopList" and differ in the code, so the deletion of
// 4001 must look at both keys or it would take 4020 along.
TEST_F(DefaultSettingsTest, RetiredMapShopLayoutIsDeletedWhateverItsVersion) {
  ASSERT_TRUE(start());
  saveUserColumn("shopList", 4001, "name", "001", "100", "9.9.9.9");
  saveUserColumn("shopList", 4001, "telNo", "002", "100", QString());
  // Stores a definite NULL, whatever the null QString handed to saveUserColumn() was bound as.
  setCell("shopList", "4001", "telNo", "value_11", QVariant());
  setCell("shopList", "4020", "name", "value_03", "222");
  DataSchemaService::proc_SetDbMapShopList();
  EXPECT_TRUE(layoutRows("shopList", 4001).isEmpty());
  // The user's width in 4020 is kept by the same step that deletes 4001.
  EXPECT_EQ(cell("shopList", "4020", "name", "value_03"), "222");
  EXPECT_EQ(layoutRows("shopList", 4020).size(), 19);
}

// A reset works on one pair of list name and code. It drops the stored rows whatever their version
// or kind of insert and writes the defaults again, which a normal start would not do for these
// rows.
TEST_F(DefaultSettingsTest, GridResetRestoresTheDefaultsOfThatListOnly) {
  ASSERT_TRUE(start());
  // Saved under the current version, which a start respects. The reset has to remove the row all
  // the same.
  saveUserColumn("shopList", 4000, "name", "001", "10", "1.0.0.8");
  saveUserColumn("shopList", 4000, "extraColumn", "070", "10", "1.0.0.8");
  // Same list name with another code, so it has to stay through the reset of 4000.
  saveUserColumn("shopList", 4030, "name", "001", "11", "1.0.1.1");
  saveUserColumn("orderList", 7011, "staffName", "001", "12", QString());
  const TRows before = rows();

  ASSERT_TRUE(DataSchemaService::func_ResetGridLayout(QStringLiteral("shopList"), 4000));
  EXPECT_EQ(cell("shopList", "4000", "name", "value_03"), "160");
  EXPECT_EQ(cell("shopList", "4000", "name", "value_01"), "004");
  // The defaults have no such column, so it can go only if the reset deletes the stored rows
  // before it writes its own.
  EXPECT_EQ(cell("shopList", "4000", "extraColumn", "value_03"), "<none>");
  EXPECT_EQ(layoutRows("shopList", 4000).size(), 58);
  EXPECT_EQ(cell("shopList", "4030", "name", "value_03"), "11");

  // A layout without a version, whose rows a start never replaces.
  ASSERT_TRUE(DataSchemaService::func_ResetGridLayout(QStringLiteral("orderList"), 7011));
  EXPECT_EQ(cell("orderList", "7011", "staffName", "value_03"), "60");

  TRows untouched = rows(QStringLiteral("not (key_01 = 'shopList' and key_02 = '4000') and "
                                        "not (key_01 = 'orderList' and key_02 = '7011')"));
  // The snapshot gives an empty text for a key it does not have, and a joined row is not empty, so
  // a row added by a reset fails here as well as a changed one.
  for (auto it = untouched.cbegin(); it != untouched.cend(); ++it) EXPECT_EQ(before.value(it.key()), it.value());

  // 4001 is the retired layout and "noList" does not exist. Without a default layout to write,
  // both calls return false.
  EXPECT_FALSE(DataSchemaService::func_ResetGridLayout(QStringLiteral("shopList"), 4001));
  EXPECT_FALSE(DataSchemaService::func_SetDbGridLayout(QStringLiteral("noList"), 1));
}

// Checks the rows that are not grid columns. The texts are literals, so a changed default has to
// be changed here too.
TEST_F(DefaultSettingsTest, SettingsRowsAndCodeTablesOfAFreshInstallation) {
  ASSERT_TRUE(start());
  // The whole joined row is compared, which also fixes the number of value columns: a column added
  // to the table makes this text longer.
  EXPECT_EQ(rows(QStringLiteral("key_01 = 'panel'")).value("panel|1000|tp_staffList"),
            "300|0|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|"
            "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>");
  EXPECT_EQ(cell("manager", "1000", "deliverProcessCount", "value_01"), "0");
  // The default writes value_01 and leaves value_02 NULL; a later save through LocalSetting fills
  // it.
  EXPECT_EQ(cell("manager", "1000", "deliverProcessCount", "value_02"), "<null>");
  // The empty texts are stored as such, while the ninth value is NULL, and cell() keeps the two
  // apart.
  const QStringList laster{"000", "000", "0", "0", "N", "", "", "", "<null>"};
  QStringList stored;
  // The column number is padded to two digits, so i = 3 reads value_03.
  for (int i = 1; i <= 9; ++i)
    stored << cell("manager", "login", "laster", QStringLiteral("value_%1").arg(i, 2, 10, QLatin1Char('0')));
  EXPECT_EQ(stored, laster);

  // Staff roles by position: "MF" and "MV" share "005" between "MC" and "MS".
  QStringList roles;
  const auto t = DataUtils::func_DbSelect(TDbStatement(QStringLiteral(
      "select key_03, value_01 from t_local_setting where key_01 = 'manager' and key_02 = 'staffRoles' "
      "order by value_02, key_03")));
  for (t->first(); !t->eof(); t->next()) roles << t->asString("key_03") + "=" + t->asString("value_01");
  EXPECT_EQ(roles, (QStringList{"M=관리자", "D=배달원", "MFR=권한설정", "MC=업체설정", "MF=직원관리권한",
                                "MV=벤 관리권한", "MS=매장관리권한", "MD=예치금관리권한", "MR=렌트담당자"}));

  const auto status = DataUtils::func_GetDbStatusCodes({});
  QStringList statuses;
  for (status->first(); !status->eof(); status->next())
    statuses << status->asString("key_03") + "=" + status->asString("value_03");
  // The order counts too: Y, N, P, D is not the alphabetical order of the codes.
  EXPECT_EQ(statuses, (QStringList{"Y=승인완료", "N=접속차단", "P=승인대기", "D=회원삭제"}));

  QStringList devices;
  // Fills the list passed in with entries of the form code=name.
  DataUtils::proc_GetDeviceKindCodes(devices);
  EXPECT_EQ(devices.size(), 12);
  EXPECT_TRUE(devices.contains(QStringLiteral("S7=B200(시원아이디 블루투스)")));
  EXPECT_TRUE(devices.contains(QStringLiteral("N1=KSR-05")));

  const auto banks = DataUtils::func_GetDbManagerCodes(QStringLiteral("bankCode"));
  ASSERT_EQ(banks->recordCount(), 32);
  banks->first();
  EXPECT_EQ(banks->asString("value_03"), "한국산업은행");
  banks->last();
  EXPECT_EQ(banks->asString("key_03"), "091");
  // The position in value_01 is separate from the bank code: 091 stands at 092 and 090 at 030.
  EXPECT_EQ(cell("manager", "bankCode", "091", "value_01"), "092");
  EXPECT_EQ(cell("manager", "bankCode", "090", "value_01"), "030");
  EXPECT_EQ(cell("manager", "bankCode", "012", "value_03"), "지역농.축협");
  EXPECT_EQ(cell("manager", "bankCode", "002", "value_11"), "1.0.0.1");
  EXPECT_EQ(DataUtils::func_GetDbManagerCodes(QStringLiteral("vbankCode"))->recordCount(), 3);
  EXPECT_EQ(DataUtils::func_GetVbankCodeName(QStringLiteral("088")), "신한은행");

  EXPECT_EQ(cell("shop", "feeTypeCode", "S", "value_03"), "예치금사용");
  EXPECT_EQ(cell("shop", "manageTypeCode", "A", "value_01"), "002");
  EXPECT_EQ(cell("order", "paymentCashTypeCode", "D", "value_03"), "현금요청 및 결제변경시 예치금정산");
  EXPECT_EQ(cell("order", "paymentCashTypeCode", "T", "value_02"), "000");
}

// Three kinds of rows meet here: code tables that are cleared and written again, bank codes that
// are purged by version, and settings that a start leaves alone.
TEST_F(DefaultSettingsTest, StartRewritesCodeTablesAndKeepsUserSettings) {
  ASSERT_TRUE(start());
  // Retired and changed codes, and the values a user or the login left.
  exec(TDbStatement(QStringLiteral(
      "insert into t_local_setting (key_01, key_02, key_03, value_01, value_03) values "
      "('deviceKindCode', 'S', 'S99', '009', 'retired'), ('deviceKindCode', 'X', 'X1', '000', 'other maker'), "
      "('manager', 'vbankCode', '999', '000', 'closed bank')")));
  setCell("manager", "bankCode", "002", "value_03", "old name");
  setCell("manager", "bankCode", "002", "value_11", "1.0.0.0");
  exec(TDbStatement(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_11) values "
                                   "('manager', 'bankCode', '998', '099', '1.0.0.0'), "
                                   "('manager', 'bankCode', '997', '099', '1.0.0.2')")));
  setCell("manager", "staffRoles", "MV", "value_01", "changed");
  setCell("panel", "1000", "tp_staffList", "value_01", "420");
  setCell("panel", "1000", "tp_staffList", "value_03", "Y");
  LocalSetting::proc_SaveDeliverProcessCount(3);
  LocalSetting::TRememberedLogin login;
  login.companyNo = "77";
  // The apostrophe would end an SQL text literal, so this value also shows that the save takes it
  // as data.
  login.loginIdCipher = "cipher'text";
  ASSERT_TRUE(LocalSetting::func_SaveRememberedLogin(login));

  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(start());
  EXPECT_EQ(cell("deviceKindCode", "S", "S99", "value_03"), "<none>");
  EXPECT_EQ(cell("deviceKindCode", "X", "X1", "value_03"), "other maker");
  EXPECT_EQ(cell("manager", "vbankCode", "999", "value_03"), "<none>");
  EXPECT_EQ(cell("manager", "bankCode", "002", "value_03"), "한국산업은행");
  EXPECT_EQ(cell("manager", "bankCode", "998", "value_01"), "<none>");
  EXPECT_EQ(cell("manager", "bankCode", "997", "value_01"), "099");
  EXPECT_EQ(cell("manager", "staffRoles", "MV", "value_01"), "벤 관리권한");
  EXPECT_EQ(cell("panel", "1000", "tp_staffList", "value_01"), "420");
  EXPECT_EQ(cell("panel", "1000", "tp_staffList", "value_03"), "Y");
  EXPECT_EQ(LocalSetting::func_GetDeliverProcessCount(), 3);
  // value_05 starts as "N" on a fresh installation and holds the company number after a save; the
  // start must not put the "N" back.
  EXPECT_EQ(cell("manager", "login", "laster", "value_05"), "77");
  EXPECT_EQ(cell("manager", "login", "laster", "value_08"), "cipher'text");
}

// The default is the row with key_03 "0", and a user's row has the staff number there. A start
// rewrites the first and does not touch the second.
TEST_F(DefaultSettingsTest, MapDefaultIsRewrittenAndTheUsersRowIsPreferred) {
  ASSERT_TRUE(start());
  EXPECT_EQ(cell("manager", "1100", "0", "value_01"), R"({"mapType":"ncp","pointMove":"Y"})");
  EXPECT_EQ(cell("manager", "1100", "0", "value_02"),
            R"({"staffMarkerSize":"34","staffFontColor":"blue","staffFontSize":"12","staffFontWeight":"bold",)"
            R"("shopMarkerSize":"18","shopFontColor":"black","shopFontSize":"9","shopFontWeight":"normal"})");
  setCell("manager", "1100", "0", "value_01", "changed");
  ASSERT_TRUE(LocalSetting::func_SaveMapSetting(21, QStringLiteral("satellite"), false, QStringLiteral("{}")));
  TDmF::instance().proc_Disconnect();
  ASSERT_TRUE(start());
  EXPECT_EQ(cell("manager", "1100", "0", "value_01"), R"({"mapType":"ncp","pointMove":"Y"})");
  const auto own = LocalSetting::func_GetMapSetting(21);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->owner, "21");
  EXPECT_EQ(own->mapTypeText, R"({"mapType":"satellite","pointMove":"N"})");
  // Staff 9 saved nothing, so the lookup falls back to row "0", and its owner field tells the
  // caller which row was used.
  const auto other = LocalSetting::func_GetMapSetting(9);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->owner, "0");
  EXPECT_EQ(other->mapTypeText, R"({"mapType":"ncp","pointMove":"Y"})");
}

// A SQL function that raises the damaged-database flag, for a trigger to call.
void raiseDbError(sqlite3_context* context, int, sqlite3_value**) {
  // Runs inside the insert that fired the trigger. The function returns NULL and no SQL error, so
  // the insert succeeds and the flag is the one sign of damage.
  AppFlags::setDbError(true);
  sqlite3_result_null(context);
}

// The run looks at the flag between groups of layouts and not between the layouts of a group, so
// the group in which the flag rises is finished and the following ones are left out.
TEST_F(DefaultSettingsTest, MalformedDatabaseStopsTheRunBeforeTheNextGroup) {
  ASSERT_TRUE(start());
  // Emptied so that a row found afterwards must come from the run below and not from the start
  // above.
  exec(TDbStatement(QStringLiteral("delete from t_local_setting")));
  {
    // The raw handle is used past the data module's own methods, so its lock is held meanwhile.
    // The block releases it before the next statement.
    std::lock_guard<std::recursive_mutex> guard(TDmF::instance().lock());
    sqlite3* db = TDmF::instance().connection().handle();
    ASSERT_EQ(sqlite3_create_function(db, "raise_db_error", 0, SQLITE_UTF8, nullptr, raiseDbError, nullptr, nullptr),
              SQLITE_OK);
  }
  // The first row of group 2 raises the flag as a damaged file would.
  exec(TDbStatement(QStringLiteral(
      "create temp trigger damaged after insert on t_local_setting when new.key_01 = 'staffList' "
      "begin select raise_db_error(); end")));
  // Called directly, because disconnecting for a second start() would drop the trigger.
  DataSchemaService::proc_InitSetLocalDb();
  EXPECT_TRUE(AppFlags::dbError());
  // Group 1 whole, and the rest of group 2 still runs.
  for (const auto& [list, code] : {std::pair{"shopList", 4000}, std::pair{"orderList", 7011}})
    EXPECT_EQ(layoutRows(list, code).size(), DefaultLayouts::func_FindLayout(QLatin1String(list), code)->columnCount)
        << list;
  EXPECT_TRUE(layoutRows("totalCompany", 7001).isEmpty());  // group 3 does not
  EXPECT_TRUE(layoutRows("companyList", 8010).isEmpty());
  // The map default and the bank codes are written after the layouts, so the stop leaves them out
  // too.
  EXPECT_EQ(cell("manager", "1100", "0", "value_01"), "<none>");
  EXPECT_EQ(cell("manager", "bankCode", "002", "value_03"), "<none>");
}

// The flag is up before the run begins. The settings batch is written without regard to it, and
// the first check comes before the first layout.
TEST_F(DefaultSettingsTest, DamagedFlagAfterTheSettingsBatchRunsNoLayout) {
  ASSERT_TRUE(start());
  exec(TDbStatement(QStringLiteral("delete from t_local_setting")));
  AppFlags::setDbError(true);
  DataSchemaService::proc_InitSetLocalDb();
  EXPECT_EQ(cell("manager", "login", "laster", "value_01"), "000");
  EXPECT_EQ(rows(QStringLiteral("key_01 in ('shopList', 'staffList', 'orderList', 'companyList')")).size(), 0);
  EXPECT_EQ(cell("manager", "1100", "0", "value_01"), "<none>");
}

// An ordinary SQL error in one layout is not damage: it undoes that layout, is logged, and the run
// goes on.
TEST_F(DefaultSettingsTest, FailedLayoutKeepsItsOldRowsAndTheOthersStillRun) {
  ASSERT_TRUE(start());
  // An insert ignored as a duplicate fires no trigger. The old version gets this row deleted
  // first, so its default is really inserted and refused.
  setCell("taxBill", "7008", "itemName", "value_11", "1.0.0.0");  // would be purged
  setCell("taxBill", "7008", "itemName", "value_03", "1");
  // raise(abort) undoes the failing statement but leaves the transaction open, so bringing back
  // the purged row takes a rollback by the layout step.
  exec(TDbStatement(QStringLiteral(
      "create temp trigger refuse after insert on t_local_setting when new.key_01 = 'taxBill' "
      "begin select raise(abort, 'refused'); end")));
  DataSchemaService::proc_InitSetLocalDb();
  EXPECT_FALSE(AppFlags::dbError());
  EXPECT_EQ(cell("taxBill", "7008", "itemName", "value_03"), "1");  // the whole batch rolled back
  EXPECT_EQ(layoutRows("companyList", 8000).size(), 44);
  EXPECT_NE(cell("manager", "1100", "0", "value_01"), "<none>");
  EXPECT_TRUE(errorLog().contains(QStringLiteral("refused")));
}

}  // namespace
