// A shop's settings against the stand-in and a fresh cache: the edit request's
// keys, the full and short readers and the setting columns of t_shop.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "services/ShopSettingService.h"

using namespace ShopSettingService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// The keys of the edit body, in order.
const char* const editKeys =
    "{shopNo:number,manageFeeDate:number,manageTypeCode:string,manageBaseFee:number,manageDayFee:number,"
    "manageAccNo:number,manageCallNo:number,feeTypeCode:string,amountTypeCode:string,paymentCashTypeCode:string,"
    "distanceNo:number,distanceKind:string,distanceFeeExcludeRegion:boolean,amountOverFeePer:number,"
    "amountOverFee:number,rainFeeUnit:string,rainFee:number,snowFeeUnit:string,snowFee:number,"
    "weatherFeeExcludeRegion:boolean,weekendFeeExcludeWeather:boolean,saturdayFeeUnit:string,saturdayFee:number,"
    "sundayFeeUnit:string,sundayFee:number,holidayFeeUnit:string,holidayFee:number,busyTimeFeeFromTime:string,"
    "busyTimeFeeToTime:string,busyTimeFeeUnit:string,busyTimeFee:number,bundleFeeUnit:string,bundleFee:number,"
    "bundleFeeExcludeWeekend:boolean,nightFeeFromTime:string,nightFeeToTime:string,nightFeeUnit:string,"
    "nightFee:number,nightFeeExcludeWeekend:boolean,freeTimeFeeFromTime:string,freeTimeFeeToTime:string,"
    "freeTimeFeeUnit:string,freeTimeFee:number,freeTimeFeeExcludeWeekend:boolean,regionFeeInclude:boolean,"
    "contractDate:string,fromBlockTime:string,toBlockTime:string,maxDistance:number,maxFee:number,"
    "orderDeliverCompanyFeeUnit:string,orderDeliverCompanyFee:number,preferOrderFromTime:string,"
    "preferOrderToTime:string,taxYn:boolean,orderShareYn:boolean,shopRejectUnassignYn:boolean,memo:string,"
    "staffMemo:string,requestPickupSeconds:number,minDepositPrice:number,preferOrderStaffNos:[number],"
    "blockOrderStaffNos:[],optionValues:{ownerId:string}}";

// One answer feeds three tests: it is the body the edit gets back, the input of the full reader
// and the source of the cache update, so a changed value here moves the expectations of all three.
// It mixes in the edge cases they check: manageAcc and blockOrderStaffs are null,
// blockOrderStaffNos is an empty list, and pgRegisterData holds a number beside a text.
const char* const settingAnswer =
    R"({"manageTypeCode":"C","fromBlockTime":"02:00:00","toBlockTime":"06:00:00","requestPickupSeconds":600,)"
    R"("distanceKind":"D","maxFee":9000,"rainFeeUnit":"F","rainFee":500,"feeTypeCode":"A",)"
    R"("distance":{"no":31,"companyNo":300,"name":"기본거리","details":[{"no":1,"toDistance":1500,"fee":3000}]},)"
    R"("manageAcc":null,"manageCall":{"no":41,"name":"건당","details":[]},)"
    R"("shopNo":1001,"taxYn":true,"depositOutDates":[1,15],"minDepositPrice":20000,)"
    R"("preferOrderFromTime":"11:00:00","preferOrderToTime":"13:00:00","preferOrderStaffNos":[21,22],)"
    R"("blockOrderStaffNos":[],"orderShareYn":true,"shopRejectUnassignYn":false,"contractDate":"2024-01-02",)"
    R"("manageFeeDate":5,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":10.5,"messageBlockYn":false,)"
    R"("orderBlockYn":true,"memo":"점심 피크","headofficeMemo":"본사","staffMemo":"기사 메모",)"
    R"("optionValues":{"ownerId":"OWN-77","pos":"Y"},"pgRegisterData":{"mid":"M1","key":7},)"
    R"("preferOrderStaffs":[{"no":21,"id":"rider21","name":"김기사","connectedYn":true}],"blockOrderStaffs":null})";

// Both directions are covered here: what an edit sends, and what the two readers and the cache
// write make of the JSON that comes back.
class ShopSettingServiceTest : public StandInCacheFixture {
 protected:
  // Sets a few fields and leaves the rest at their defaults, which are still sent: manageFeeDate
  // goes out as 0 and taxYn as false. The one preferred rider and the one option value are needed
  // for the expected key text, which shows [number] for the first list and an ownerId inside
  // optionValues.
  static TShopSettingEditForm form() {
    TShopSettingEditForm f;
    f.shopNo = 1001;
    f.manageTypeCode = QStringLiteral("C");
    f.manageBaseFee = 1000;
    // The two flags are held as texts and sent as JSON booleans, "Y" as true and "N" as false. A
    // text has room for a third state, the empty one, which a bool would not have.
    f.orderShareYn = QStringLiteral("Y");
    f.shopRejectUnassignYn = QStringLiteral("N");
    f.preferOrderStaffNos = {21};
    f.optionValues = {{QStringLiteral("ownerId"), QStringLiteral("OWN-77")}};
    f.memo = QStringLiteral("메모");
    return f;
  }
  // Runs one edit and hands back a copy of the response's header. The response belongs to the
  // caller, so the body can be checked after the call.
  THeader edit(const TShopSettingEditForm& f, TShopSettingEditResponse& response) {
    proc_SaveRestShopSettingEdit({{}, f}, response);
    return response.header;
  }
  // Gives one text per shop row, its columns joined by "|" in the order of the select. The last
  // column, name, is not a setting; it shows that a setting write leaves the rest of the row
  // alone.
  static QStringList shopSettingColumns() {
    return rows(TDbStatement(QStringLiteral(
        "select order_block_yn, message_block_yn, tax_yn, distance_kind, manage_fee_date, manage_type_code, "
        "manage_base_fee, manage_day_fee, contract_date, distance_no, distance_name, manage_acc_no, manage_acc_name, "
        "manage_call_no, manage_call_name, setting_memo, option_values_owner_id, name from t_shop order by no")));
  }
};

TEST_F(ShopSettingServiceTest, ShopZeroIsRefusedWithoutARequest) {
  TShopSettingEditForm f = form();
  // Shop number 0 counts as missing. The refusal still fills the response header, with the service
  // code of the answer, result 9999 and a message naming the shop number, while the server
  // receives nothing.
  f.shopNo = 0;
  TShopSettingEditResponse response;
  const THeader h = edit(f, response);
  EXPECT_EQ(h.serviceCode, "SHOP_SETTING_EDIT_RESPONSE");
  EXPECT_EQ(h.resultCode, "9999");
  EXPECT_EQ(h.resultMessage, "필수 정보가 없습니다.(매장번호)");
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(ShopSettingServiceTest, EditSendsTheKeysInOrderWithTheGatedFlagsOnlyWhenSet) {
  // This answer serves both edits of the test, the full form and the bare one.
  server_.answerAlways("SHOP_SETTING_EDIT_REQUEST", Answer::ok(Body::object(settingAnswer)));
  TShopSettingEditResponse response;
  EXPECT_EQ(edit(form(), response).resultCode, "0000");
  const auto sent = server_.received("SHOP_SETTING_EDIT_REQUEST");
  ASSERT_EQ(sent.size(), 1u);
  // The shape holds key names, their order and the kinds of the values, but not the values
  // themselves; the text searches below check those.
  EXPECT_EQ(sent[0].body().shape(), editKeys);
  const std::string body = sent[0].body().toJson();
  EXPECT_NE(body.find(R"("orderShareYn":true,"shopRejectUnassignYn":false,)"), std::string::npos) << body;
  // The closing brace in the searched text pins these three keys to the end of the body.
  EXPECT_NE(body.find(R"("preferOrderStaffNos":[21],"blockOrderStaffNos":[],"optionValues":{"ownerId":"OWN-77"}})"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find(R"({"shopNo":1001,"manageFeeDate":0,"manageTypeCode":"C","manageBaseFee":1000,)"),
            std::string::npos)
      << body;
  // Number 1001 is read from the answer's body, so the edit also fills the response with the
  // settings the server returned.
  EXPECT_EQ(response.body.shopNo, 1001);

  // Empty flag texts leave their keys out; empty lists go as [] and {}.
  TShopSettingEditForm bare = form();
  bare.orderShareYn.clear();
  bare.shopRejectUnassignYn.clear();
  bare.preferOrderStaffNos.clear();
  bare.optionValues.clear();
  edit(bare, response);
  // Index 1 is the second edit; the first one, at index 0, was checked above.
  const std::string second = server_.received("SHOP_SETTING_EDIT_REQUEST").at(1).body().toJson();
  EXPECT_EQ(second.find("orderShareYn"), std::string::npos);
  EXPECT_EQ(second.find("shopRejectUnassignYn"), std::string::npos);
  // With both flags gone, memo follows directly after taxYn; in the first body the two flags stood
  // between them.
  EXPECT_NE(second.find(R"("taxYn":false,"memo":"메모",)"), std::string::npos) << second;
  EXPECT_NE(second.find(R"("preferOrderStaffNos":[],"blockOrderStaffNos":[],"optionValues":{}})"), std::string::npos)
      << second;
}

TEST_F(ShopSettingServiceTest, FullReaderReadsTheFeeRulesTablesAndTheShopsOwnFields) {
  TShopSettingDto s;
  // A rider put in beforehand tells a list that was left alone from one that was read as empty.
  s.blockOrderStaffs = {TStaffAbbrDto{9, QStringLiteral("kept"), QString(), false, 0}};
  proc_GetShopSetting(ApiUtils::jParseObject(settingAnswer), s);
  EXPECT_EQ(s.manageTypeCode, "C");
  EXPECT_EQ(s.requestPickupSeconds, 600);
  EXPECT_DOUBLE_EQ(s.maxFee, 9000);
  EXPECT_EQ(s.distance.no, 31);
  EXPECT_EQ(s.distance.name, "기본거리");
  EXPECT_EQ(s.distance.details.size(), 1);
  // The answer has null for manageAcc, so its number stays at the default 0, while manageCall
  // beside it is read as 41.
  EXPECT_EQ(s.manageAcc.no, 0);
  EXPECT_EQ(s.manageCall.no, 41);
  EXPECT_EQ(s.shopNo, 1001);
  EXPECT_TRUE(s.taxYn);
  EXPECT_EQ(s.depositOutDates, (TArgOfInteger{1, 15}));
  EXPECT_EQ(s.preferOrderStaffNos, (TArgOfInteger{21, 22}));
  EXPECT_TRUE(s.orderShareYn);
  EXPECT_EQ(s.manageFeeDate, 5);
  EXPECT_DOUBLE_EQ(s.orderDeliverCompanyFee, 10.5);
  EXPECT_TRUE(s.orderBlockYn);
  EXPECT_EQ(s.headofficeMemo, "본사");
  EXPECT_EQ(s.optionValues, (TOptionValues{{"ownerId", "OWN-77"}, {"pos", "Y"}}));
  // The option values are texts, so the JSON number 7 under "key" arrives as "7".
  EXPECT_EQ(s.pgRegisterData, (TOptionValues{{"mid", "M1"}, {"key", "7"}}));
  ASSERT_EQ(s.preferOrderStaffs.size(), 1);
  EXPECT_EQ(s.preferOrderStaffs[0].id, "rider21");
  EXPECT_EQ(s.preferOrderStaffs[0].name, "김기사");
  ASSERT_EQ(s.blockOrderStaffs.size(), 1);  // null: left as it was
  EXPECT_EQ(s.blockOrderStaffs[0].id, "kept");
  // Null objects and lists are ordinary input for the reader: none of them may leave a line in the
  // error log.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(ShopSettingServiceTest, ShortReaderLabelsTheFeeTypeAndReadsOnlyPresentTables) {
  struct Case {
    const char* json;
    const char* label;
  };
  // The codes D, C and A each have a label. An unknown code such as X and a missing code both
  // leave the label that was there, so the last two cases expect the text set before the call.
  const Case cases[] = {
      {R"({"manageTypeCode":"D"})", "일 관리비"},
      {R"({"manageTypeCode":"C"})", "건 관리비"},
      {R"({"manageTypeCode":"A"})", "누적 관리비"},
      {R"({"manageTypeCode":"X"})", "이전"},
      {R"({})", "이전"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TShopSettingSearchDto s;
    s.viewManageTypeCode = QStringLiteral("이전");
    proc_GetShopSettingSearch(ApiUtils::jParseObject(c.json), s);
    EXPECT_EQ(s.viewManageTypeCode, QString::fromUtf8(c.label));
  }

  TShopSettingSearchDto s;
  // The short reader takes fewer fields than the full one. The JSON below carries distanceKind "D"
  // and taxYn true, yet the first keeps this text and the second stays false.
  s.distanceKind = QStringLiteral("kept");
  proc_GetShopSettingSearch(
      ApiUtils::jParseObject(R"({"distanceKind":"D","taxYn":true,"manageTypeCode":"C","manageBaseFee":1500,)"
                             R"("manageDayFee":300,"contractDate":"2024-01-02","manageFeeDate":5,"messageBlockYn":true,)"
                             R"("orderBlockYn":false,"optionValues":{"ownerId":"O1"},"memo":"메모","distance":null,)"
                             R"("manageCall":{"no":41,"name":"건당"}})"),
      s);
  EXPECT_EQ(s.distanceKind, "kept");
  EXPECT_FALSE(s.taxYn);
  EXPECT_EQ(s.viewManageTypeCode, "건 관리비");
  EXPECT_DOUBLE_EQ(s.manageBaseFee, 1500);
  EXPECT_DOUBLE_EQ(s.manageDayFee, 300);
  EXPECT_EQ(s.manageFeeDate, 5);
  EXPECT_TRUE(s.messageBlockYn);
  EXPECT_EQ(s.optionValues, (TOptionValues{{"ownerId", "O1"}}));
  EXPECT_EQ(s.memo, "메모");
  // A null table (distance) and a missing one (manageAcc) end alike, with number 0 and no name;
  // manageCall is present and is read.
  EXPECT_EQ(s.distance.no, 0);
  EXPECT_EQ(s.distance.name, "");
  EXPECT_EQ(s.manageAcc.no, 0);
  EXPECT_EQ(s.manageCall.no, 41);
  EXPECT_EQ(s.manageCall.name, "건당");
}

TEST_F(ShopSettingServiceTest, CacheUpdateWritesTheSettingColumnsOfAnExistingRowOnly) {
  // The setting write updates and does not insert, so the shop's row has to exist first. The
  // columns not named here start at their defaults.
  exec(TDbStatement(QStringLiteral("insert into t_shop (no, company_no, group_no, order_group_no, name) "
                                   "values (1001, 300, 0, 0, '역삼분식')")));
  TShopSettingDto s;
  proc_GetShopSetting(ApiUtils::jParseObject(settingAnswer), s);
  proc_SaveDbShopSetting(s);
  // Read against the answer: order block Y, message block N, tax Y, kind D, fee date 5, type C.
  // The base and day fees are 0 because the answer has no such keys, the null manageAcc gives 0
  // and an empty name, and OWN-77 is the ownerId entry of optionValues.
  EXPECT_EQ(shopSettingColumns(), QStringList{"Y|N|Y|D|5|C|0|0|2024-01-02|31|기본거리|0||41|건당|점심 피크|OWN-77|역삼분식"});

  // Without optionValues the owner id is empty.
  TShopSettingDto bare;
  // The write does not merge. Fields missing from this JSON overwrite the earlier values with
  // defaults: order block goes from Y to N, and the contract date and memo become empty. The
  // shop's name stays, as it is not among the written columns.
  proc_GetShopSetting(ApiUtils::jParseObject(R"({"shopNo":1001,"manageTypeCode":"D"})"), bare);
  proc_SaveDbShopSetting(bare);
  EXPECT_EQ(shopSettingColumns(), QStringList{"N|N|N||0|D|0|0||0||0||0||||역삼분식"});

  bare.shopNo = 2002;  // no row: none added
  proc_SaveDbShopSetting(bare);
  EXPECT_EQ(shopSettingColumns().size(), 1);
}

}  // namespace
