// The cache schema after a start: seven tables with their columns, types,
// not-null marks and defaults, the primary keys, six indexes, and what a
// second start keeps.
#include <sys/stat.h>

#include <QFile>

#include "LocalDbFixture.h"

namespace {

// Reads the built schema back through SQLite's own catalogue and holds it against the lists
// written out here. The column and index lists are the expected side, and the two table lists
// drive the loops. A change to the schema therefore needs the same change here, with columns in
// their declared order. The later tests look at behaviour instead: what a second start keeps,
// which values an insert is given by default, when a card log replaces another, and the mode of
// the file.
struct TColumnRow {
  const char* table;
  const char* column;
  const char* type;
  bool notNull;
  const char* defaultSql;  // as SQLite reports it; "" for none
};

// clang-format off
const TColumnRow kExpectedColumns[] = {
    {"t_order_item", "no", "INTEGER", true, ""},
    {"t_order_item", "order_no", "INTEGER", true, ""},
    {"t_order_item", "name", "TEXT", false, ""},
    {"t_order_item", "ea", "INTEGER", true, "0"},
    {"t_order_item", "price", "REAL", true, "0"},
    {"t_order_item", "options", "TEXT", false, ""},
    {"t_card_log", "no", "INTEGER", true, ""},
    {"t_card_log", "order_no", "INTEGER", true, ""},
    {"t_card_log", "van_code", "TEXT", false, ""},
    {"t_card_log", "van_store_code", "TEXT", false, ""},
    {"t_card_log", "van_actor_type", "TEXT", false, ""},
    {"t_card_log", "pay_method", "TEXT", false, ""},
    {"t_card_log", "tran_date", "TEXT", false, ""},
    {"t_card_log", "tran_no", "TEXT", false, ""},
    {"t_card_log", "approval_no", "TEXT", false, ""},
    {"t_card_log", "approval_dt", "TEXT", false, ""},
    {"t_card_log", "approval_company", "TEXT", false, ""},
    {"t_card_log", "approval_price", "REAL", true, "0"},
    {"t_card_log", "cancel_dt", "TEXT", false, ""},
    {"t_card_log", "manual_yn", "TEXT", false, ""},
    {"t_local_setting", "key_01", "TEXT", true, ""},
    {"t_local_setting", "key_02", "TEXT", true, ""},
    {"t_local_setting", "key_03", "TEXT", true, ""},
    {"t_local_setting", "value_01", "TEXT", false, "NULL"},
    {"t_local_setting", "value_02", "TEXT", false, "NULL"},
    {"t_local_setting", "value_03", "TEXT", false, "NULL"},
    {"t_local_setting", "value_04", "TEXT", false, "NULL"},
    {"t_local_setting", "value_05", "TEXT", false, "NULL"},
    {"t_local_setting", "value_06", "TEXT", false, "NULL"},
    {"t_local_setting", "value_07", "TEXT", false, "NULL"},
    {"t_local_setting", "value_08", "TEXT", false, "NULL"},
    {"t_local_setting", "value_09", "TEXT", false, "NULL"},
    {"t_local_setting", "value_10", "TEXT", false, "NULL"},
    {"t_local_setting", "value_11", "TEXT", false, "NULL"},
    {"t_local_setting", "value_12", "TEXT", false, "NULL"},
    {"t_local_setting", "value_13", "TEXT", false, "NULL"},
    {"t_local_setting", "value_14", "TEXT", false, "NULL"},
    {"t_local_setting", "value_15", "TEXT", false, "NULL"},
    {"t_local_setting", "value_16", "TEXT", false, "NULL"},
    {"t_local_setting", "value_17", "TEXT", false, "NULL"},
    {"t_local_setting", "value_18", "TEXT", false, "NULL"},
    {"t_local_setting", "value_19", "TEXT", false, "NULL"},
    {"t_local_setting", "value_20", "TEXT", false, "NULL"},
    {"t_local_setting", "value_21", "TEXT", false, "NULL"},
    {"t_local_setting", "value_22", "TEXT", false, "NULL"},
    {"t_local_setting", "value_23", "TEXT", false, "NULL"},
    {"t_local_setting", "value_24", "TEXT", false, "NULL"},
    {"t_local_setting", "value_25", "TEXT", false, "NULL"},
    {"t_local_setting", "value_26", "TEXT", false, "NULL"},
    {"t_local_setting", "value_27", "TEXT", false, "NULL"},
    {"t_local_setting", "value_28", "TEXT", false, "NULL"},
    {"t_local_setting", "value_29", "TEXT", false, "NULL"},
    {"t_local_setting", "value_30", "TEXT", false, "NULL"},
};
// clang-format on

struct TIndexRow {
  const char* index;
  const char* table;
  bool unique;
  // Names in index order, separated by commas without blanks, just as group_concat returns them.
  const char* columns;
};

// Has to be complete: the number of entries is compared with the number of idx_ indexes in the
// cache, so a new index without an entry here fails the test.
const TIndexRow kExpectedIndexes[] = {
    {"idx_t_staff_company_no", "t_staff", false, "company_no"},
    {"idx_t_staff_last_connected_dt", "t_staff", false, "last_connected_dt"},
    {"idx_t_shop_company_no", "t_shop", false, "company_no"},
    {"idx_t_order_process_status_code", "t_order", false, "request_dt,process_status_code"},
    {"idx_t_order_company_no", "t_order", false, "company_no"},
    {"idx_t_order_day_counts", "t_order", false, "company_no,process_status_code,request_dt"},
    {"idx_t_order_item_order_no", "t_order_item", false, "order_no"},
    {"idx_t_card_log_order_no", "t_card_log", false, "order_no"},
    {"idx_t_card_log_tran_no", "t_card_log", true, "van_code,van_store_code,tran_date,tran_no,approval_no"},
};

const char* const kTables[] = {"t_company", "t_staff", "t_shop", "t_order", "t_order_item", "t_card_log",
                               "t_local_setting"};
// The tables a start empties. t_local_setting is the one left out, because its rows must outlive a
// restart.
const char* const kMirrorTables[] = {"t_company", "t_staff", "t_shop", "t_order", "t_order_item", "t_card_log"};

QString column(const MemTable& t, const char* name) { return t.asString(QLatin1String(name)); }

class SchemaTest : public LocalDbFixture {};

TEST_F(SchemaTest, StartOnAnEmptyFolderCreatesEveryTableWithItsColumns) {
  ASSERT_TRUE(start());
  EXPECT_TRUE(exitCodes_.empty());
  EXPECT_TRUE(dialog_.shown.empty());
  // A new cache goes through the defaults step once, without a recovery and its second run.
  EXPECT_EQ(defaultsRuns_, 1);
  EXPECT_TRUE(QFile::exists(folder_->file(QStringLiteral("DB/tarsel_manage.db"))));

  for (const char* table : kTables) {
    // The order's, the rider's, the shop's and the company's tables are held
    // against their declarations (tests/services/OrderCacheTest.cpp,
    // StaffCacheTest.cpp, ShopCacheTest.cpp, CompanyCacheTest.cpp).
    if (qstrcmp(table, "t_order") == 0 || qstrcmp(table, "t_staff") == 0 || qstrcmp(table, "t_shop") == 0 ||
        qstrcmp(table, "t_company") == 0)
      continue;
    SCOPED_TRACE(table);
    const auto info = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select name, type, \"notnull\", dflt_value from pragma_table_info(?) order by cid"),
        {QLatin1String(table)}));
    ASSERT_TRUE(info);
    QStringList actual;
    // Builds one line per column: `ea` gives "ea INTEGER not null [0]". A column without a default
    // has a null here and ends in "[]", whereas one declared with default null reports the text
    // NULL and ends in "[NULL]".
    for (info->first(); !info->eof(); info->next())
      actual << QStringLiteral("%1 %2 %3 [%4]")
                    .arg(column(*info, "name"), column(*info, "type"),
                         info->asInteger(QStringLiteral("notnull")) ? QStringLiteral("not null") : QString(),
                         column(*info, "dflt_value"));
    QStringList expected;
    // Keeps the order of the list, so entries of one table must stand in the order of its columns
    // even though the lines are picked by table name.
    for (const TColumnRow& row : kExpectedColumns)
      if (qstrcmp(row.table, table) == 0)
        expected << QStringLiteral("%1 %2 %3 [%4]")
                        .arg(QLatin1String(row.column), QLatin1String(row.type),
                             row.notNull ? QStringLiteral("not null") : QString(), QLatin1String(row.defaultSql));
    // One text for the whole table, so a missing, extra or moved column shows up in a single
    // comparison. GoogleTest prints std::string as readable text and shows a line difference for
    // texts of several lines.
    EXPECT_EQ(actual.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  }
}

TEST_F(SchemaTest, PrimaryKeysAreTheNumberOrTheThreeSettingKeys) {
  ASSERT_TRUE(start());
  for (const char* table : kTables) {
    SCOPED_TRACE(table);
    // The pk column holds the position within the key, counted from 1, and 0 for columns outside
    // it. The inner select sorts by that position, so the joined names also prove the order of the
    // key parts.
    const auto pk = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select group_concat(name, ',') as cols from "
                       "(select name from pragma_table_info(?) where pk > 0 order by pk)"),
        {QLatin1String(table)}));
    ASSERT_TRUE(pk);
    EXPECT_EQ(column(*pk, "cols").toStdString(),
              qstrcmp(table, "t_local_setting") == 0 ? "key_01,key_02,key_03" : "no");
  }
}

TEST_F(SchemaTest, StartCreatesTheIndexes) {
  ASSERT_TRUE(start());
  // SQLite names the indexes it makes for keys by itself sqlite_autoindex_ and so on, so they do
  // not match the pattern and are not counted.
  const auto all = DataUtils::func_DbSelect(
      QStringLiteral("select count(*) as n from sqlite_master where type = 'index' and name like 'idx_%'"));
  ASSERT_TRUE(all);
  // The loop below finds missing or wrong indexes; this count also finds extra ones.
  EXPECT_EQ(all->asInteger(QStringLiteral("n")), qint64(std::size(kExpectedIndexes)));
  for (const TIndexRow& row : kExpectedIndexes) {
    SCOPED_TRACE(row.index);
    const auto index = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select m.tbl_name as tbl, l.\"unique\" as uniq, "
                       "(select group_concat(name, ',') from (select name from pragma_index_info(m.name) "
                       "order by seqno)) as cols "
                       "from sqlite_master m join pragma_index_list(m.tbl_name) l on l.name = m.name "
                       "where m.type = 'index' and m.name = ?"),
        {QLatin1String(row.index)}));
    ASSERT_TRUE(index);
    // An index that does not exist gives a table without rows, not a failed select, so the row
    // count is checked before the fields are read.
    ASSERT_EQ(index->recordCount(), 1);
    EXPECT_EQ(column(*index, "tbl").toStdString(), row.table);
    EXPECT_EQ(index->asInteger(QStringLiteral("uniq")) != 0, row.unique);
    EXPECT_EQ(column(*index, "cols").toStdString(), row.columns);
  }
}

TEST_F(SchemaTest, SecondStartKeepsTheSettingsAndEmptiesTheMirrorTables) {
  ASSERT_TRUE(start());
  // Stands for a choice of the user, which has to be found again after the restart.
  putSetting(QStringLiteral("deliverProcessCount"), QStringLiteral("3"));
  exec(TDbStatement(QStringLiteral("insert into t_company (no, name) values (?, ?)"), {11, QStringLiteral("A")}));
  exec(TDbStatement(QStringLiteral("insert into t_staff (no, company_no) values (?, ?)"), {21, 11}));
  exec(TDbStatement(QStringLiteral("insert into t_shop (no, company_no, group_no, order_group_no) values (?, ?, 0, 0)"),
                    {31, 11}));
  exec(TDbStatement(QStringLiteral("insert into t_order_item (no, order_no) values (?, ?)"), {41, 1}));
  exec(TDbStatement(QStringLiteral("insert into t_card_log (no, order_no) values (?, ?)"), {51, 1}));
  exec(TDbStatement(
      QStringLiteral("insert into t_order (no, company_no, company_name, shop_no, shop_name, sale_no, test_yn, "
                     "share_yn, partner_code, request_dt, pickup_lng, pickup_lat, pickup_request_dt, "
                     "pickup_delay_pre_dt, pickup_delay_dt, distance, amount, request_payment_codes, fee_type_code, "
                     "complete_status_code, process_status_code, total_price, amount_fee, manage_call_fee, "
                     "amount_count_fee, distance_fee, company_region_fee, shop_region_fee, saturday_fee, "
                     "sunday_fee, holiday_fee, rain_fee, snow_fee, night_fee, busy_time_fee, bundle_fee, "
                     "free_time_fee, manual_fee, delivery_fee, delivery_net_fee, count_fee) "
                     "values (1, 11, 'A', 31, 'S', '1', 'N', 'N', 'P', '2026-01-01 10:00:00', 127, 37, "
                     "'2026-01-01 10:10:00', '', '', 0, 0, 'T', 'S', 'P', 'SO', "
                     "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")));
  // One row in each table first; without this a zero after the second start could also mean that
  // an insert never worked.
  for (const char* table : kMirrorTables) EXPECT_EQ(count(QLatin1String(table)), 1) << table;
  // Counted instead of assumed to be 1, so settings written by the start itself would do no harm.
  const qint64 settings = count(QStringLiteral("t_local_setting"));
  TDmF::instance().proc_Disconnect();

  ASSERT_TRUE(start());
  for (const char* table : kMirrorTables) EXPECT_EQ(count(QLatin1String(table)), 0) << table;
  EXPECT_EQ(count(QStringLiteral("t_local_setting")), settings);
  EXPECT_EQ(setting(QStringLiteral("deliverProcessCount")), QStringLiteral("3"));
  // One run per start: the defaults step also runs on a cache that already exists.
  EXPECT_EQ(defaultsRuns_, 2);
}

TEST_F(SchemaTest, BuildingTheSchemaTwiceInARowSucceeds) {
  ASSERT_TRUE(start());
  // start has built the schema already, so both calls meet existing tables and indexes on an open
  // connection and must cope with them.
  EXPECT_TRUE(DataSchemaService::func_DbSchema());
  EXPECT_TRUE(DataSchemaService::func_DbSchema());
}

TEST_F(SchemaTest, DefaultsFillTheDefaultedColumns) {
  ASSERT_TRUE(start());
  // Names two columns only, so the values checked below come from the table's defaults.
  exec(TDbStatement(QStringLiteral("insert into t_staff (no, company_no) values (?, ?)"), {1, 2}));
  const auto row = DataUtils::func_DbSelect(QStringLiteral("select * from t_staff"));
  ASSERT_TRUE(row);
  EXPECT_EQ(column(*row, "status_code"), QStringLiteral("Y"));
  EXPECT_EQ(column(*row, "connected_yn"), QStringLiteral("N"));
  EXPECT_EQ(column(*row, "order_deliver_company_fee_unit"), QStringLiteral("F"));
  // The kind is checked and not just the value: null or text in this column would fail.
  EXPECT_EQ(row->value(QStringLiteral("group_no")).kind(), TDbValue::Kind::Integer);
  // The counterpart: a column without a default value stays null when the insert does not name it.
  EXPECT_TRUE(row->value(QStringLiteral("memo")).isNull());
}

TEST_F(SchemaTest, ACardLogWithTheSameFiveValuesReplacesTheFirst) {
  ASSERT_TRUE(start());
  // The replace is set off by the unique index over van_code, van_store_code, tran_date, tran_no
  // and approval_no. SQLite treats nulls in a unique index as different from each other, so a row
  // with one of the five missing would not replace anything.
  const QString sql = QStringLiteral(
      "insert or replace into t_card_log (no, order_no, van_code, van_store_code, tran_date, tran_no, approval_no, "
      "approval_price) values (?, ?, ?, ?, ?, ?, ?, ?)");
  exec(TDbStatement(sql, {1, 7, QStringLiteral("S"), QStringLiteral("ST1"), QStringLiteral("20260101"),
                          QStringLiteral("T1"), QStringLiteral("A1"), 1000}));
  // The number differs from the first row's, so the primary key does not clash; the same five
  // values do.
  exec(TDbStatement(sql, {2, 7, QStringLiteral("S"), QStringLiteral("ST1"), QStringLiteral("20260101"),
                          QStringLiteral("T1"), QStringLiteral("A1"), 2000}));
  const auto rows = DataUtils::func_DbSelect(QStringLiteral("select no, approval_price from t_card_log"));
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->recordCount(), 1);
  // The later row wins as a whole, with its own number 2 and its price of 2000, and is not merged
  // into row 1.
  EXPECT_EQ(rows->asInteger(QStringLiteral("no")), 2);
  // Written as an integer into a REAL column, the price must still read as "2000", without
  // decimals.
  EXPECT_EQ(column(*rows, "approval_price"), QStringLiteral("2000"));
}

TEST_F(SchemaTest, TheCacheFileIsReadableByTheUserOnly) {
  ASSERT_TRUE(start());
  struct stat st {};
  // stat takes the path in the file system's own encoding, which encodeName provides.
  ASSERT_EQ(::stat(QFile::encodeName(dbFile()).constData(), &st), 0);
  // The mask keeps the nine permission bits and drops the file type: 0100600 of a regular file
  // becomes 0600, read and write for the owner and nothing for the group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
