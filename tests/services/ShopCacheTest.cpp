// The shop rows of a temporary cache: the detail and list writes with their
// columns and condition, an edit push after a list write, the connected flag,
// the local search and the short lookup; the status edit against the
// stand-in with an event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

#include "ServiceTestSupport.h"
#include "core/RequestPool.h"
#include "services/ShopService.h"
#include "support/EventWait.h"

using namespace ShopService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// A search item of company 300 in quarter 100, branch 200.
TShopSearchDto item(qint32 no, const char* name) {
  // Only the number, the name, the id and the business name follow the arguments: item(1001,
  // "역삼분식") gets the id "shop1001" and the business name "역삼분식 본점". The rest is fixed, and the
  // tests below compare it as literal cells, so a value changed here has to change there too.
  TShopSearchDto s;
  s.no = no;
  s.name = QString::fromUtf8(name);
  s.id = QStringLiteral("shop%1").arg(no);
  s.statusCode = QStringLiteral("Y");
  s.bossName = QStringLiteral("최사장");
  s.businessName = s.name + QStringLiteral(" 본점");
  s.businessType = QStringLiteral("음식점");
  s.businessClass = QStringLiteral("분식");
  s.email = QStringLiteral("shop@example.com");
  s.telNo = QStringLiteral("0255551001");
  s.cellNo = QStringLiteral("01033331001");
  s.contactTelNo = QStringLiteral("01044441001");
  s.registrationNo = QStringLiteral("1201001001");
  s.registrationSubNo = QStringLiteral("0012");
  s.address = QStringLiteral("서울특별시 강남구 역삼동");
  s.addressBunji = QStringLiteral("824-1");
  s.addressDetail = QStringLiteral("1층");
  s.addressStreet = QStringLiteral("서울특별시 강남구 역삼로");
  s.addressBuilding = QStringLiteral("120");
  s.lng = 127.0338;
  s.lat = 37.4961;
  s.vanKStoreCode = QStringLiteral("KC-1");
  // The writes of a single shop refuse a company or quarter number of 0, so both are set here and
  // a test that wants the refusal clears one of them.
  s.company.no = 300;
  s.company.name = QStringLiteral("역삼지점");
  s.company.quarter.no = 100;
  s.company.quarter.name = QStringLiteral("타르셀");
  s.company.branch.no = 200;
  s.company.branch.name = QStringLiteral("강남지사");
  s.group.no = 2;
  s.group.name = QStringLiteral("테헤란권");
  s.orderGroup.no = 1;
  s.orderGroup.name = QStringLiteral("역삼권");
  s.deposit.totalPrice = 98000;
  s.deposit.readyManagePrice = 500;
  s.data.dayOrderCount = 3;
  s.data.monthCompleteCount = 38;
  s.setting.manageTypeCode = QStringLiteral("C");
  s.setting.manageBaseFee = 1000;
  s.setting.manageFeeDate = 5;
  s.setting.orderBlockYn = true;
  // Of the two pairs only ownerId has a column, option_values_owner_id. The pos pair shows that
  // other options do not come back from the cache.
  s.setting.optionValues = {{QStringLiteral("pos"), QStringLiteral("Y")}, {QStringLiteral("ownerId"), QStringLiteral("OWN-1")}};
  s.setting.distance.no = 31;
  s.setting.distance.name = QStringLiteral("기본거리");
  s.setting.memo = QStringLiteral("설정 메모");
  // The tax flag and the distance kind are set although a list write leaves their columns out. The
  // empty cells after such a write therefore come from the write and not from an empty item.
  s.setting.taxYn = true;
  s.setting.distanceKind = QStringLiteral("D");
  s.connectedYn = true;
  s.createdDt = QStringLiteral("2023-05-20 09:00:00");
  s.modifiedDt = QStringLiteral("2024-03-10 09:00:00");
  return s;
}

ApiUtils::JsonArray array(const char* json) { return ApiUtils::jParse(QByteArray(json)).toArray(); }

// Reads t_shop in two ways: with plain SQL, to see what a write stored, and through the service's
// own search, to see what a caller gets back.
class ShopCacheTest : public StandInCacheFixture {
 protected:
  // Columns and condition become part of the SQL text, as column names cannot be bound as
  // parameters, so pass literals only. Rows come by shop number whatever order they were written
  // in. A failed select gives the one row "<failed>", which keeps a check for an empty table from
  // passing by mistake.
  static QStringList cached(const char* columns, const char* where = "1 = 1") {
    return rows(TDbStatement(QStringLiteral("select %1 from t_shop where %2 order by no")
                                 .arg(QString::fromLatin1(columns), QString::fromLatin1(where))));
  }
  // The numbers stay in the order the search returned them, so comparing with a list checks the
  // sorting as well as the selection.
  static QList<qint32> found(const TShopLocalSearchDto& criteria) {
    TShopSearchs shops;
    proc_GetDbShopSearch(criteria, shops);
    QList<qint32> nos;
    for (const TShopSearchDto& s : shops) nos << s.no;
    return nos;
  }
};

// The cache's t_shop as the shop's declaration gives it: each member's column
// in order, with its kind's type and its not-null mark and default; the card
// owner's id, which no member carries, after the store codes.
TEST_F(ShopCacheTest, TheShopTableHasEachDeclaredColumnWithItsTypeAndRule) {
  QStringList expected = declaredLines(func_ShopMembers<TShopDetailDto>());
  // The whole line has to match. The two spaces stand around the empty not-null part, and the
  // empty brackets mean no default. If the column's type or rule changes, the index is -1 and the
  // next line ends the test before the insert.
  const auto storeCodes = expected.indexOf(QStringLiteral("van_n_store_code TEXT  []"));
  ASSERT_GE(storeCodes, 0);
  expected.insert(storeCodes + 1, QStringLiteral("option_values_owner_id TEXT  []"));
  // Joined into one text, a mismatch is printed by the test library as a difference line by line.
  EXPECT_EQ(tableLines("t_shop").join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST_F(ShopCacheTest, EachWritesColumnsFollowTheTable) {
  // Every declared column but the contact name, then the card owner's id.
  QStringList all;
  for (const TMemberPathDecl<TShopDetailDto>& m : func_ShopMembers<TShopDetailDto>())
    all << QString::fromLatin1(func_MemberColumn(m.member));
  // removeAll returns how many entries it took out, so this also checks that the contact name is
  // declared exactly once.
  EXPECT_EQ(all.removeAll(QStringLiteral("contact_name")), 1);
  all << QStringLiteral("option_values_owner_id");
  // The detail write takes every column: the table's 55 and (decision) the
  // eight business and address columns the detail record carries.
  EXPECT_EQ(func_DbDetailColumns(), all);
  // A list write leaves out the tax flag and the distance kind; only the detail write has those
  // two columns.
  QStringList list = all;
  list.removeAll("tax_yn");
  list.removeAll("distance_kind");
  EXPECT_EQ(func_DbListColumns(), list);
  // removeAll says nothing about a name it does not find, so the size proves that both names were
  // there. Had distance_kind left the declaration, the list would be only one shorter than the
  // full one.
  EXPECT_EQ(func_DbListColumns().size(), all.size() - 2);
  QStringList partDetail = all;
  for (const char* c : {"business_type", "business_class", "email", "address", "address_bunji", "address_detail",
                        "address_street", "address_building"})
    partDetail.removeAll(c);
  // Checks that the eight business and address columns each occur once among the detail write's
  // columns.
  EXPECT_EQ(partDetail.size(), all.size() - 8);
}

TEST_F(ShopCacheTest, ListWriteStoresTheItemAsReadWithFlagsAndTheOwnerId) {
  ASSERT_TRUE(proc_SaveDbShopSearchItem(item(1001, "역삼분식")));
  EXPECT_EQ(cached("no, quarter_no, quarter_name, branch_no, branch_name, company_no, company_name, id, boss_name, "
                   "name, business_name, status_code, registration_no, registration_sub_no, tel_no, cell_no, "
                   "contact_tel_no, business_type, business_class, email, address, address_bunji, address_detail, "
                   "address_street, address_building"),
            QStringList{"1001|100|타르셀|200|강남지사|300|역삼지점|shop1001|최사장|역삼분식|역삼분식 본점|Y|1201001001|"
                        "0012|0255551001|01033331001|01044441001|음식점|분식|shop@example.com|서울특별시 강남구 역삼동|"
                        "824-1|1층|서울특별시 강남구 역삼로|120"});
  // The tax of 0 and the message block "N" are the record's defaults, as the item sets neither.
  // The three bars after that "N" enclose two empty cells, tax_yn and distance_kind, which the
  // item sets but the list write skips.
  EXPECT_EQ(cached("total_price, ready_manage_price, ready_manage_tax, manage_fee_date, order_block_yn, "
                   "message_block_yn, tax_yn, distance_kind, lng, lat, van_k_store_code, option_values_owner_id, "
                   "manage_type_code, manage_base_fee, distance_no, distance_name, setting_memo, group_no, group_name, "
                   "order_group_no, order_group_name, day_order_count, month_complete_count, connected_yn, "
                   "created_dt, modified_dt"),
            QStringList{"98000|500|0|5|Y|N|||127.0338|37.4961|KC-1|OWN-1|C|1000|31|기본거리|설정 메모|2|테헤란권|1|"
                        "역삼권|3|38|Y|2023-05-20 09:00:00|2024-03-10 09:00:00"});
}

// The writes of one shop return false and store nothing when the quarter or company number is 0,
// while the batch stores the same shops with the 0 in place.
TEST_F(ShopCacheTest, AShopWithoutQuarterIsWrittenByTheBatchOnly) {
  TShopSearchDto noQuarter = item(1005, "분기없음");
  noQuarter.company.quarter.no = 0;
  EXPECT_FALSE(proc_SaveDbShopSearchItem(noQuarter));
  TShopDetailDto detail;
  // Assigning through the base type copies the summary part only; what the detail record adds
  // keeps its defaults.
  static_cast<TShopSummaryDto&>(detail) = noQuarter;
  EXPECT_FALSE(proc_SaveDbDetail(detail));
  TShopSearchDto noCompany = item(1006, "업체없음");
  noCompany.company.no = 0;
  EXPECT_FALSE(proc_SaveDbShopSearchItem(noCompany));
  EXPECT_TRUE(cached("no").isEmpty());

  // The shops go in as 1005, 1001, 1006 and are read back by number. The incomplete ones on either
  // side do not keep the complete one from being stored.
  EXPECT_TRUE(proc_SaveDbShopSearch({noQuarter, item(1001, "역삼분식"), noCompany}));
  EXPECT_EQ(cached("no, quarter_no, company_no"), (QStringList{"1001|100|300", "1005|0|300", "1006|100|0"}));

  // An empty list runs nothing and leaves the rows.
  EXPECT_TRUE(proc_SaveDbShopSearch({}));
  EXPECT_EQ(cached("no").size(), 3);
}

TEST_F(ShopCacheTest, AnEditPushAfterAListWriteKeepsNumbersNamesSettingsAndTheDetailsAddress) {
  ASSERT_TRUE(proc_SaveDbShopSearch({item(1001, "역삼분식")}));
  // The pushed detail: the same shop renamed, its setting with the tax flag
  // and distance kind a list write does not carry.
  TShopDetailDto pushed;
  // The summary part, company and quarter included, comes from the item. The lines below then
  // change single values so that they differ from what the list write stored.
  static_cast<TShopSummaryDto&>(pushed) = item(1001, "역삼분식 2호");
  // The list write stored "1층", so reading "2층" below shows that the address came from the push
  // and was not left over.
  pushed.addressDetail = QStringLiteral("2층");
  pushed.setting.orderBlockYn = false;
  pushed.setting.messageBlockYn = true;
  pushed.setting.taxYn = true;
  pushed.setting.distanceKind = QStringLiteral("S");
  pushed.setting.manageTypeCode = QStringLiteral("A");
  // Replaces the owner id OWN-1 of the list write. The block flags, the manage type and the
  // distance likewise change from Y, N, C and 31 to N, Y, A and 32.
  pushed.setting.optionValues = {{QStringLiteral("ownerId"), QStringLiteral("OWN-2")}};
  pushed.setting.distance.no = 32;
  pushed.setting.distance.name = QStringLiteral("거리2");
  ASSERT_TRUE(proc_SaveDbDetail(pushed));
  EXPECT_EQ(cached("no, quarter_no, branch_name, company_no, company_name, name, group_no, order_group_name, "
                   "order_block_yn, message_block_yn, tax_yn, distance_kind, manage_type_code, option_values_owner_id, "
                   "distance_no, distance_name"),
            QStringList{"1001|100|강남지사|300|역삼지점|역삼분식 2호|2|역삼권|N|Y|Y|S|A|OWN-2|32|거리2"});
  // Decision: the detail's business and address columns are written too.
  EXPECT_EQ(cached("business_type, business_class, email, address, address_bunji, address_detail, address_street, "
                   "address_building"),
            QStringList{"음식점|분식|shop@example.com|서울특별시 강남구 역삼동|824-1|2층|서울특별시 강남구 역삼로|120"});

  // A push that carries none of them leaves them empty.
  TShopDetailDto bare;
  bare.no = 1001;
  bare.name = QStringLiteral("역삼분식");
  // Without a company and quarter number the detail write would refuse the record and the old row
  // would stay as it was.
  bare.company.no = 300;
  bare.company.quarter.no = 100;
  ASSERT_TRUE(proc_SaveDbDetail(bare));
  // Three bars are four empty cells of a row that exists; a missing row would give an empty list
  // instead. The push thus overwrites stored values with empty ones and does not merge them.
  EXPECT_EQ(cached("address, email, business_type, option_values_owner_id"), QStringList{"|||"});
}

TEST_F(ShopCacheTest, ConnectionCountsSetTheConnectedFlag) {
  TShopSearchDto s = item(1001, "역삼분식");
  // Starts from "N", so that the first call below has to change the flag to pass.
  s.connectedYn = false;
  ASSERT_TRUE(proc_SaveDbShopSearch({s}));
  // The braces give the number, the id, the name and the connection count. A count above 0 sets
  // "Y" and 0 sets "N"; 2 connections store the same flag as 1 would.
  proc_SaveDbShopConnectedYn({1001, {}, {}, 2});
  EXPECT_EQ(cached("connected_yn"), QStringList{"Y"});
  proc_SaveDbShopConnectedYn({1001, {}, {}, 0});
  EXPECT_EQ(cached("connected_yn"), QStringList{"N"});
  proc_SaveDbShopConnectedYn({0, {}, {}, 3});  // no shop: nothing
  proc_SaveDbShopConnectedYn({4040, {}, {}, 3});  // no row: nothing
  // Reading all rows shows both that 1001 kept its "N" and that no row was added for 4040.
  EXPECT_EQ(cached("no, connected_yn"), QStringList{"1001|N"});
}

TEST_F(ShopCacheTest, ConnectionPushesOfADemoShopSetItsFlag) {
  ASSERT_TRUE(proc_SaveDbShopSearch({item(1001, "역삼분식")}));
  ServiceTest::PushClient console;
  ASSERT_TRUE(console.connectTo(server_));
  // The item is stored as connected, so the push with count 0 comes first and each of the two has
  // to turn the flag over.
  for (const char* push : {R"({"deliverNo":0,"shopNo":1001,"connectedCount":0})",
                           R"({"deliverNo":0,"shopNo":1001,"connectedCount":2})"}) {
    // The service code follows from the count in the text, which keeps the code and the body of a
    // push in step.
    server_.push(Answer::push(std::string(push).find("\"connectedCount\":0") != std::string::npos
                                  ? "CONNECT_OFF_CALLBACK"
                                  : "CONNECT_ON_CALLBACK",
                              Body::object(push)));
    const ApiUtils::JsonObject body = ServiceTest::PushClient::bodyOf(console.next());
    // The test takes the two fields out of the packet itself and hands them to the cache write;
    // the console's own handling of pushes takes no part.
    TShopAbbrDto shop;
    shop.no = ApiUtils::jValueToInteger(body, "shopNo");
    shop.connectedCount = ApiUtils::jValueToInteger(body, "connectedCount");
    proc_SaveDbShopConnectedYn(shop);
    EXPECT_EQ(cached("connected_yn"), QStringList{shop.connectedCount > 0 ? "Y" : "N"}) << push;
  }
  console.abort();
}

TEST_F(ShopCacheTest, LocalSearches) {
  // By name the four numbered shops sort as 2001, 1003, 1001, 1002, which differs from their order
  // by number, so a search sorted by number would fail. The item numbered 0 must turn up in no
  // result.
  TShopSearchs shops{item(1001, "역삼분식"), item(1002, "테헤란치킨"), item(1003, "삼성국수"), item(2001, "논현피자"),
                     item(0, "번호없음")};
  // From here each shop but 1001 gets values of its own, so that every criterion below has rows to
  // leave out. What is not changed stays as in the item: status Y, connected, group 2, order group
  // 1, company 300.
  shops[1].connectedYn = false;
  shops[1].group.no = 3;
  shops[2].statusCode = QStringLiteral("N");
  shops[2].connectedYn = false;
  shops[2].orderGroup.no = 5;
  shops[3].company.no = 200;
  shops[3].statusCode = QStringLiteral("D");
  ASSERT_TRUE(proc_SaveDbShopSearch(shops));

  struct Case {
    const char* what;
    TShopLocalSearchDto criteria;
    QList<qint32> expected;
  };
  TShopLocalSearchDto byStatus;
  byStatus.statusCodes = {QStringLiteral("Y"), QStringLiteral("N")};
  TShopLocalSearchDto byName;
  byName.name = QStringLiteral("역삼분식");
  TShopLocalSearchDto oneOff;
  // Differs from the stored name in its last character only, which tells an exact comparison from
  // a looser one.
  oneOff.name = QStringLiteral("역삼분시");
  TShopLocalSearchDto connected;
  connected.connectedYn = QStringLiteral("Y");
  TShopLocalSearchDto groups;
  // Group 2 holds 1001, 1003 and 2001. The company number then drops 2001, which belongs to
  // company 200, so the two criteria have to hold together.
  groups.groupNos = {2};
  groups.companyNo = 300;
  TShopLocalSearchDto orderGroups;
  // One match in the list is enough: 1003 is in order group 5, and no shop is in 9.
  orderGroups.orderGroupNos = {5, 9};
  TShopLocalSearchDto byNo;
  byNo.no = 2001;
  TShopLocalSearchDto unused;  // criteria that take no part
  // None of these values occurs in a row, so if one of them did count, the result would be empty
  // and not the full list.
  unused.searchValue = QStringLiteral("없는말");
  unused.id = QStringLiteral("nobody");
  unused.bossName = QStringLiteral("nobody");
  unused.partnerCodes = {QStringLiteral("X")};
  const Case cases[] = {
      {"no criteria: every row above 0, by name", {}, {2001, 1003, 1001, 1002}},
      {"statuses Y and N", byStatus, {1003, 1001, 1002}},
      {"a name exactly", byName, {1001}},
      {"a name one character off", oneOff, {}},
      {"connected only, by name", connected, {2001, 1001}},
      {"a group within a company", groups, {1003, 1001}},
      {"order groups", orderGroups, {1003}},
      {"a number", byNo, {2001}},
      {"criteria outside the query", unused, {2001, 1003, 1001, 1002}},
  };
  for (const Case& c : cases) EXPECT_EQ(found(c.criteria), c.expected) << c.what;

  // Each row back into a search item, with the one owner pair.
  TShopSearchs back;
  proc_GetDbShopSearch(byName, back);
  // Ends the test on any other size, as the next line reads the first entry.
  ASSERT_EQ(back.size(), 1);
  const TShopSearchDto& s = back[0];
  EXPECT_EQ(s.company.quarter.name, "타르셀");
  EXPECT_EQ(s.company.branch.no, 200);
  EXPECT_EQ(s.company.name, "역삼지점");
  EXPECT_EQ(s.telNo, "0255551001");
  EXPECT_EQ(s.registrationSubNo, "0012");
  EXPECT_EQ(s.email, "shop@example.com");
  EXPECT_EQ(s.addressBuilding, "120");
  EXPECT_DOUBLE_EQ(s.deposit.totalPrice, 98000);
  // The list write stored 500 in this column, so the 0 is the record's default and not the stored
  // value.
  EXPECT_DOUBLE_EQ(s.deposit.readyManagePrice, 0);  // not read back
  EXPECT_TRUE(s.setting.orderBlockYn);
  EXPECT_FALSE(s.setting.messageBlockYn);
  EXPECT_FALSE(s.setting.taxYn);  // not read back
  EXPECT_EQ(s.setting.distanceKind, "");
  // Rebuilt from the owner id column alone; the item's pos pair was never stored.
  EXPECT_EQ(s.setting.optionValues, (TOptionValues{{"ownerId", "OWN-1"}}));
  EXPECT_EQ(s.setting.manageTypeCode, "C");
  EXPECT_EQ(s.setting.viewManageTypeCode, "");
  EXPECT_EQ(s.setting.distance.name, "기본거리");
  EXPECT_EQ(s.setting.memo, "설정 메모");
  EXPECT_EQ(s.group.name, "테헤란권");
  EXPECT_EQ(s.orderGroup.no, 1);
  EXPECT_EQ(s.data.dayOrderCount, 3);
  EXPECT_TRUE(s.connectedYn);
  EXPECT_EQ(s.modifiedDt, "2024-03-10 09:00:00");
}

TEST_F(ShopCacheTest, ShortLookupSetsTheNumberAndNameOnly) {
  ASSERT_TRUE(proc_SaveDbShopSearch({item(1001, "역삼분식")}));
  // Starts with recognisable values in every field, so that one the lookup should leave alone
  // shows when it is overwritten.
  TShopAbbrDto shop{0, QStringLiteral("kept"), QStringLiteral("old"), 4};
  proc_GetDbShopAbbr(1001, shop);
  EXPECT_EQ(shop.no, 1001);
  EXPECT_EQ(shop.name, "역삼분식");
  EXPECT_EQ(shop.id, "kept");
  EXPECT_EQ(shop.connectedCount, 4);
  TShopAbbrDto none{7, QStringLiteral("i"), QStringLiteral("n"), 0};
  // Neither a number without a row nor the number 0 may touch the record. Both calls share it, so
  // the checks below cover the two together.
  proc_GetDbShopAbbr(4040, none);
  proc_GetDbShopAbbr(0, none);
  EXPECT_EQ(none.no, 7);
  EXPECT_EQ(none.name, "n");
}

// ---------------------------------------------------------------------------
// Status edit

class ShopStatusTest : public ShopCacheTest {
 protected:
  // Leaves 1001 with both blocks off and 1002 with both on, the order block of 1002 coming from
  // the item. That is the reverse of what statusList asks for, so a successful edit has to change
  // all four flags.
  void SetUp() override {
    ShopCacheTest::SetUp();
    TShopSearchDto a = item(1001, "역삼분식");
    a.setting.orderBlockYn = false;
    TShopSearchDto b = item(1002, "테헤란치킨");
    b.setting.messageBlockYn = true;
    ASSERT_TRUE(proc_SaveDbShopSearch({a, b}));
  }
  static ApiUtils::JsonArray statusList() {
    return array(R"([{"shopNo":1001,"orderBlockYn":true,"messageBlockYn":true},)"
                                 R"({"shopNo":1002,"orderBlockYn":false,"messageBlockYn":false}])");
  }
  // Runs the edit and the event loop until the alert came or `settled` holds.
  QStringList edit(ApiUtils::JsonArray data, const std::function<bool()>& settled = {}) {
    QStringList alerts;
    bool shown = false;
    // The alert arrives through the event loop and not before this call returns, so the wait below
    // has to run events.
    proc_SaveShopStatus(std::move(data), [&](const QString& title, const QString& text) {
      alerts << title + "|" + text;
      shown = true;
    });
    // An empty condition is tested before it is called, since calling an empty std::function
    // throws. Without one only the alert ends the wait early.
    EXPECT_TRUE(TestWait::func_Until([&] { return shown || (settled && settled()); }));
    return alerts;
  }
  static QStringList blocks() { return cached("no, order_block_yn, message_block_yn"); }
};

TEST_F(ShopStatusTest, ANullArrayDoesNothing) {
  bool shown = false;
  // A default-made array is null and ends the call before any request. An array parsed from "[]"
  // is empty but not null, and is sent, as a test below shows.
  proc_SaveShopStatus(ApiUtils::JsonArray(), [&](const QString&, const QString&) { shown = true; });
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(ShopStatusTest, TheCallersArrayIsSentAsGivenAndTwoShopsAreUpdated) {
  server_.script("SHOP_STATUS_EDIT_REQUEST", Answer::ok(Body::object(
                                                 R"({"statusList":[{"shopNo":1001,"orderBlockYn":true,"messageBlockYn":true},)"
                                                 R"({"shopNo":1002,"orderBlockYn":false,"messageBlockYn":false}]})")));
  EXPECT_EQ(edit(statusList()), QStringList{"매장 상태|완료되었습니다"});
  // Compared as text, so the order of the keys and the plain true and false count too, not only
  // the values.
  EXPECT_EQ(sentBody("SHOP_STATUS_EDIT_REQUEST"),
            R"({"statusList":[{"shopNo":1001,"orderBlockYn":true,"messageBlockYn":true},)"
            R"({"shopNo":1002,"orderBlockYn":false,"messageBlockYn":false}]})");
  EXPECT_EQ(blocks(), (QStringList{"1001|Y|Y", "1002|N|N"}));
}

TEST_F(ShopStatusTest, ARefusalShowsTheServersMessageAndChangesNoRow) {
  // The refusal carries a status list that would block orders for 1001. The unchanged rows show
  // that the result code decides before the body is used.
  server_.script("SHOP_STATUS_EDIT_REQUEST",
                 Answer::fail("0005", "권한이 없습니다.", Body::object(R"({"statusList":[{"shopNo":1001,"orderBlockYn":true}]})")));
  EXPECT_EQ(edit(statusList()), QStringList{"매장 상태|권한이 없습니다."});
  EXPECT_EQ(blocks(), (QStringList{"1001|N|N", "1002|Y|Y"}));
}

TEST_F(ShopStatusTest, AnEmptyStatusListChangesNothingAndStillReportsDone) {
  server_.script("SHOP_STATUS_EDIT_REQUEST", Answer::ok(Body::object(R"({"statusList":[]})")));
  // The request still goes out with an empty list, and the success alert depends on the result
  // code, not on how many shops changed.
  EXPECT_EQ(edit(array("[]")), QStringList{"매장 상태|완료되었습니다"});
  EXPECT_EQ(sentBody("SHOP_STATUS_EDIT_REQUEST"), R"({"statusList":[]})");
  EXPECT_EQ(blocks(), (QStringList{"1001|N|N", "1002|Y|Y"}));
}

TEST_F(ShopStatusTest, AReplyThatIsNotJsonShowsNothing) {
  server_.script("SHOP_STATUS_EDIT_REQUEST", Answer::rawText("<html>busy</html>"));
  // Calls the service directly, because edit expects an alert and would wait in vain here.
  bool shown = false;
  proc_SaveShopStatus(statusList(), [&](const QString&, const QString&) { shown = true; });
  // The request has to have arrived first. Before the worker starts, the pool has no active thread
  // either, and the wait below would end too early.
  ASSERT_TRUE(server_.waitReceived("SHOP_STATUS_EDIT_REQUEST"));
  // Once the worker has ended, its hand-over is queued: run it.
  ASSERT_TRUE(TestWait::func_Until([] { return func_RequestPool()->activeThreadCount() == 0; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(blocks(), (QStringList{"1001|N|N", "1002|Y|Y"}));
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(ShopStatusTest, TheDemoAgencyAppliesTheBlocksAndAnswersThoseApplied) {
  standin::DemoAgency demo = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
  demo.install(server_);
  ASSERT_TRUE(ServiceTest::loginDemo(demo, "A", true));
  // Shop 4040 is not among those the demo agency applies. The edit as a whole still succeeds and
  // shows the usual alert.
  EXPECT_EQ(edit(array(R"([{"shopNo":1001,"orderBlockYn":true,"messageBlockYn":true},)"
                                       R"({"shopNo":4040,"orderBlockYn":true,"messageBlockYn":true}])")),
            QStringList{"매장 상태|완료되었습니다"});
  // 1001 went from N and N to Y and Y. 1002 was not in the request and keeps the two blocks it got
  // in the set-up.
  EXPECT_EQ(blocks(), (QStringList{"1001|Y|Y", "1002|Y|Y"}));
  TShopInfoRequest info;
  info.body.no = 1001;
  TShopInfoResponse shop;
  // Asks the server again, so these checks cover the agency's own record and not the cache row
  // tested above.
  proc_GetRestShopInfo(info, shop);
  EXPECT_TRUE(shop.body.setting.orderBlockYn);
  EXPECT_TRUE(shop.body.setting.messageBlockYn);
}

}  // namespace
