// The company and company-setting requests against the stand-in: bodies as
// they arrive (keys, order, types and the rules that keep members out), the
// local refusals with no traffic, and the answers read on "0000" only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"

using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;
using standin::JsonValue;

namespace {

const char* const companyCodes[] = {"COMPANY_CREATE_REQUEST",         "COMPANY_EDIT_REQUEST",
                                    "COMPANY_INFO_REQUEST",           "COMPANY_SEARCH_REQUEST",
                                    "COMPANY_SETTING_INFO_REQUEST",   "COMPANY_SETTING_SHARES_INFO_REQUEST",
                                    "COMPANY_SETTING_EDIT_REQUEST",   "COMPANY_STATUS_EDIT_REQUEST",
                                    "COMPANY_SHOP_SETTING_INFO_REQUEST", "COMPANY_SHOP_SETTING_EDIT_REQUEST",
                                    "COMPANY_AMOUNTS_INFO_REQUEST",   "COMPANY_AMOUNTS_EDIT_REQUEST"};

std::string plainOf(const JsonValue& sealed) {
  return func_EncryptDecrypt(QString::fromStdString(sealed.asString()), QStringLiteral("D")).toStdString();
}

std::string joined(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "" : ",") + k;
  return out;
}

class CompanyRequestTest : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    TStaffDetailDto staff;
    staff.no = 13;
    staff.company.no = 200;
    loginStaff.replace(staff);
  }
  void answerEverything() {
    for (const char* code : companyCodes) server_.answerAlways(code, Answer::ok(Body::absent()));
  }
  // The one body of `code` the stand-in received since the last clear.
  JsonValue sentOnce(const char* code) {
    const auto packets = server_.received(code);
    EXPECT_EQ(packets.size(), 1u) << code;
    return packets.empty() ? JsonValue() : packets[0].body();
  }
};

TCompanyCreateForm createForm() {
  TCompanyCreateForm f;
  f.parentNo = 200;
  f.name = QStringLiteral("삼성지점");
  f.telNo = QStringLiteral("0221110500");
  f.cellNo = QStringLiteral("01020000500");
  f.statusCode = QStringLiteral("Y");
  f.businessName = QStringLiteral("삼성배달");
  f.registrationNo = QStringLiteral("1018100500");
  f.address = QStringLiteral("서울특별시 강남구 삼성동");
  f.addressBunji = QStringLiteral("159");
  f.addressStreet = QStringLiteral("테헤란로");
  f.lng = 127.06;
  f.lat = 37.51;
  f.centerAddress = QStringLiteral("서울특별시 강남구 대치동");
  f.centerAddressBunji = QStringLiteral("890");
  f.centerLng = 127.05;
  f.centerLat = 37.5;
  f.id = QStringLiteral("samsung_01");
  return f;
}

const char* const formKeys =
    "name,telNo,employmentInsuranceNo,statusCode,businessName,registrationNo,registrationSubNo,cellNo,bossName,"
    "businessType,businessClass,contactName,email,address,addressBunji,addressDetail,addressStreet,addressBuilding,"
    "lng,lat,centerAddress,centerAddressBunji,centerAddressDetail,centerAddressStreet,centerAddressBuilding,"
    "centerLng,centerLat";

TEST_F(CompanyRequestTest, CreateSendsEveryMemberInOrderAndTheCentreOnlyWithBothCoordinates) {
  answerEverything();
  struct TCase {
    const char* what;
    double centerLng;
    double centerLat;
    bool ownCentre;
  } cases[] = {
      {"both above 0: the centre", 127.05, 37.5, true},
      {"centerLng 0: the registered address", 0, 37.5, false},
      {"centerLat 0: the registered address", 127.05, 0, false},
  };
  for (const TCase& c : cases) {
    server_.clearReceived();
    TCompanyCreateRequest request;
    request.body = createForm();
    request.body.centerLng = c.centerLng;
    request.body.centerLat = c.centerLat;
    TCompanyCreateResponse response;
    CompanyService::proc_GetRestCompanyCreate(request, response);
    const JsonValue body = sentOnce("COMPANY_CREATE_REQUEST");
    EXPECT_EQ(joined(body.keys()), std::string("parentNo,") + formKeys + ",id") << c.what;
    EXPECT_EQ(body["parentNo"].asInt(), 200);
    EXPECT_EQ(body["id"].asString(), "samsung_01");
    EXPECT_EQ(body["email"].toJson(), "\"\"");  // empty texts go out as empty strings
    EXPECT_NE(body["telNo"].asString(), "0221110500");
    EXPECT_EQ(plainOf(body["telNo"]), "0221110500");
    EXPECT_EQ(plainOf(body["cellNo"]), "01020000500");
    if (c.ownCentre) {
      EXPECT_EQ(body["centerAddress"].asString(), "서울특별시 강남구 대치동") << c.what;
      EXPECT_EQ(body["centerAddressBunji"].asString(), "890");
      EXPECT_EQ(body["centerAddressStreet"].asString(), "");
      EXPECT_EQ(body["centerLng"].toJson(), "127.05");
      EXPECT_EQ(body["centerLat"].toJson(), "37.5");
    } else {
      EXPECT_EQ(body["centerAddress"].asString(), "서울특별시 강남구 삼성동") << c.what;
      EXPECT_EQ(body["centerAddressBunji"].asString(), "159");
      EXPECT_EQ(body["centerAddressStreet"].asString(), "테헤란로");
      EXPECT_EQ(body["centerLng"].toJson(), "127.06") << c.what;
      EXPECT_EQ(body["centerLat"].toJson(), "37.51");
    }
  }
}

TEST_F(CompanyRequestTest, EditSendsNoThenTheCreateMembersAndTheParentChangeTwoNumbers) {
  answerEverything();
  TCompanyEditRequest edit;
  static_cast<TCompanyFormFields&>(edit.body) = createForm();
  edit.body.no = 500;
  edit.body.centerLng = 0;
  TCompanyEditResponse response;
  CompanyService::proc_SaveRestCompanyEdit(edit, response);
  JsonValue body = sentOnce("COMPANY_EDIT_REQUEST");
  EXPECT_EQ(joined(body.keys()), std::string("no,") + formKeys);  // no parentNo, no id
  EXPECT_EQ(body["centerAddress"].asString(), "서울특별시 강남구 삼성동");

  server_.clearReceived();
  TCompanyEditRequest move;
  move.body = edit.body;
  move.body.parentNo = 400;
  CompanyService::proc_SaveRestCompanyParentChange(move, response);
  EXPECT_EQ(sentBody("COMPANY_EDIT_REQUEST"), R"({"no":500,"parentNo":400})");
}

TEST_F(CompanyRequestTest, SearchSendsWhatIsSet) {
  answerEverything();
  TCompanySearchParams all;
  all.page = 2;
  all.size = 30;
  all.order = QStringLiteral("name");
  all.direction = QStringLiteral("DESC");
  all.quarterNo = 100;
  all.branchNo = 200;
  all.no = 300;
  all.searchValue = QStringLiteral("역삼");
  all.kindCodes = {QStringLiteral("B"), QStringLiteral("A")};
  all.statusCodes = {QStringLiteral("Y")};
  all.name = QStringLiteral("역삼지점");
  all.bankCode = QStringLiteral("004");
  all.bankAccountNo = QStringLiteral("00012345678300");
  all.connectedYn = QStringLiteral("N");
  TCompanySearchParams orderAlone;
  orderAlone.order = QStringLiteral("name");
  orderAlone.bankCode = QStringLiteral("004");  // without an account: neither goes
  orderAlone.connectedYn = QStringLiteral("");
  TCompanySearchParams directionAlone;
  directionAlone.page = -1;
  directionAlone.direction = QStringLiteral("ASC");
  directionAlone.bankAccountNo = QStringLiteral("00012345678300");
  directionAlone.connectedYn = QStringLiteral("Y");
  directionAlone.quarterNo = -5;
  const struct {
    const char* what;
    TCompanySearchParams params;
    const char* sent;
  } cases[] = {
      {"every member, the account in clear", all,
       R"({"page":2,"size":30,"order":"name","direction":"DESC","quarterNo":100,"branchNo":200,"no":300,)"
       R"("searchValue":"역삼","kindCodes":["B","A"],"statusCodes":["Y"],"name":"역삼지점","bankCode":"004",)"
       R"("bankAccountNo":"00012345678300","connectedYn":false})"},
      {"size 0 asks 999, order alone, no bank pair, no connectedYn", orderAlone,
       R"({"page":0,"size":999,"order":"name"})"},
      {"page as given, direction alone, connectedYn Y true", directionAlone,
       R"({"page":-1,"size":999,"direction":"ASC","connectedYn":true})"},
  };
  for (const auto& c : cases) {
    server_.clearReceived();
    TCompanySearchRequest request;
    request.body = c.params;
    TCompanySearchResponse response;
    CompanyService::proc_GetRestCompanySearch(request, response);
    EXPECT_EQ(sentBody("COMPANY_SEARCH_REQUEST"), c.sent) << c.what;
  }
}

TEST_F(CompanyRequestTest, SearchReadsEverySummaryOnSuccess) {
  server_.script("COMPANY_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"total":2,"pages":1,"list":[)"
                                         R"({"no":200,"kindCode":"B","statusCode":"Y","name":"강남지사"},)"
                                         R"({"no":400,"kindCode":"B","statusCode":"N","name":"선릉지사",)"
                                         R"("registrationNo":"101-81-00400"}]})")));
  TCompanySearchResponse response;
  CompanyService::proc_GetRestCompanySearch(TCompanySearchRequest{}, response);
  ASSERT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.total, 2);
  ASSERT_EQ(response.body.list.size(), 2);
  EXPECT_EQ(response.body.list[1].name, "선릉지사");
  EXPECT_EQ(response.body.list[1].viewStatusCode, "중지");
  EXPECT_EQ(response.body.list[1].registrationNo, "1018100400");

  server_.script("COMPANY_SEARCH_REQUEST", Answer::fail("0012", "자료가 없습니다."));
  CompanyService::proc_GetRestCompanySearch(TCompanySearchRequest{}, response);
  EXPECT_EQ(response.header.resultCode, "0012");
  EXPECT_EQ(response.body.list.size(), 2);  // a failed answer keeps what was read
}

TCompanySettingEditForm settingForm(qint32 companyNo) {
  TCompanySettingEditForm f;
  f.companyNo = companyNo;
  f.partnerCodes = {QStringLiteral("TARSEL")};
  f.exposeOutsideBeforeSeconds = 30;
  f.bankInFeeFreePrice = 50000;
  f.orderTaxFeeUnit = QStringLiteral("P");
  f.orderTaxFee = 3.3;
  f.orderShareFee = 500;
  f.orderParentFee = 100;
  f.fromBlockTime = QStringLiteral("07:00:00");
  f.toBlockTime = QStringLiteral("02:00:00");
  f.deliverCancelYn = true;
  f.taxToQuarterYn = QStringLiteral("Y");
  f.insuranceToQuarterYn = QStringLiteral("Y");
  f.taxFeeToQuarterYn = QStringLiteral("N");
  f.depositChildrenYn = QStringLiteral("N");
  // Not sent, whatever they hold.
  f.taxSendYn = QStringLiteral("Y");
  f.contractDate = QStringLiteral("2023-04-03");
  f.messageShopDeliverYn = true;
  f.depositOutDates = {10, 25};
  f.minOrderCompanyDepositPrice = 50000;
  f.shopMaxOutPrice = 500000;
  return f;
}

TEST_F(CompanyRequestTest, SettingsEditSendsItsMembersByTheirGates) {
  answerEverything();
  const std::string ownKeys =
      "companyNo,exposeBeforeSeconds,exposeOutsideBeforeSeconds,bankInFeeFreePrice,depositChildrenYn,minDepositPrice,"
      "exposeUnassignSeconds,deliverAssignForUnassignSeconds,deliverTouchLockSeconds,maxDeliverAssign,"
      "deliverAssignCancelSeconds,deliverAssignDelaySeconds,orderShareFee,orderCompanyQuarterLoan,orderTaxFeeUnit,"
      "orderTaxFee,taxToQuarterYn,insuranceToQuarterYn,taxFeeToQuarterYn,fromBlockTime,toBlockTime,deliverRejectYn,"
      "deliverCancelYn,bundleAutoYn,shopUnassignYn,shopAssignYn,deliverEditPriceYn,deliverEditPaymentYn,"
      "shopRejectUnassignYn,orderParentFee";
  TCompanySettingEditForm lower = settingForm(300);
  lower.optionValues = {{QStringLiteral("orderShareViewYn"), QStringLiteral("Y")}};
  TCompanySettingEditForm shareGone = settingForm(200);
  shareGone.orderShareFee = -1;
  shareGone.orderParentFee = 0;
  shareGone.orderCompanyQuarterLoan = -3;
  shareGone.orderTaxFee = -1;
  shareGone.depositChildrenYn.clear();
  shareGone.toBlockTime.clear();
  TCompanySettingEditForm noTaxPart = settingForm(200);
  noTaxPart.taxToQuarterYn.clear();
  TCompanySettingEditForm taxN = settingForm(200);
  taxN.taxToQuarterYn = QStringLiteral("N");
  taxN.insuranceToQuarterYn.clear();
  taxN.taxFeeToQuarterYn.clear();
  const struct {
    const char* what;
    TCompanySettingEditForm form;
    std::string keys;
  } cases[] = {
      {"the logged-in company: no partnerCodes", settingForm(200), ownKeys},
      {"a lower company: partnerCodes second, the option pairs last", lower,
       "companyNo,partnerCodes," + ownKeys.substr(std::string("companyNo,").size()) + ",optionValues"},
      {"-1 and below left out, no half block time, no depositChildrenYn", shareGone,
       "companyNo,exposeBeforeSeconds,exposeOutsideBeforeSeconds,bankInFeeFreePrice,minDepositPrice,"
       "exposeUnassignSeconds,deliverAssignForUnassignSeconds,deliverTouchLockSeconds,maxDeliverAssign,"
       "deliverAssignCancelSeconds,deliverAssignDelaySeconds,taxToQuarterYn,insuranceToQuarterYn,taxFeeToQuarterYn,"
       "deliverRejectYn,deliverCancelYn,bundleAutoYn,shopUnassignYn,shopAssignYn,deliverEditPriceYn,"
       "deliverEditPaymentYn,shopRejectUnassignYn,orderParentFee"},
  };
  for (const auto& c : cases) {
    server_.clearReceived();
    TCompanySettingEditRequest request;
    request.body = c.form;
    TCompanySettingEditResponse response;
    CompanySettingService::proc_SaveRestCompanySettingEdit(request, response);
    EXPECT_EQ(joined(sentOnce("COMPANY_SETTING_EDIT_REQUEST").keys()), c.keys) << c.what;
  }

  server_.clearReceived();
  TCompanySettingEditRequest request;
  request.body = lower;
  TCompanySettingEditResponse response;
  CompanySettingService::proc_SaveRestCompanySettingEdit(request, response);
  const JsonValue sent = sentOnce("COMPANY_SETTING_EDIT_REQUEST");
  EXPECT_EQ(sent["partnerCodes"].toJson(), R"(["TARSEL"])");
  EXPECT_EQ(sent["depositChildrenYn"].toJson(), "false");
  EXPECT_EQ(sent["orderTaxFee"].toJson(), "3.3");
  EXPECT_EQ(sent["taxFeeToQuarterYn"].toJson(), "false");
  EXPECT_EQ(sent["optionValues"].toJson(), R"({"orderShareViewYn":"Y"})");

  request.body = shareGone;
  server_.clearReceived();
  CompanySettingService::proc_SaveRestCompanySettingEdit(request, response);
  EXPECT_EQ(sentOnce("COMPANY_SETTING_EDIT_REQUEST")["orderParentFee"].toJson(), "0");

  // The tax part: none without taxToQuarterYn; "N" with the others empty sends all three false.
  request.body = noTaxPart;
  server_.clearReceived();
  CompanySettingService::proc_SaveRestCompanySettingEdit(request, response);
  const JsonValue none = sentOnce("COMPANY_SETTING_EDIT_REQUEST");
  for (const char* key : {"taxToQuarterYn", "insuranceToQuarterYn", "taxFeeToQuarterYn"}) EXPECT_FALSE(none.has(key));
  request.body = taxN;
  server_.clearReceived();
  CompanySettingService::proc_SaveRestCompanySettingEdit(request, response);
  const JsonValue allFalse = sentOnce("COMPANY_SETTING_EDIT_REQUEST");
  for (const char* key : {"taxToQuarterYn", "insuranceToQuarterYn", "taxFeeToQuarterYn"})
    EXPECT_EQ(allFalse[key].toJson(), "false") << key;
}

TEST_F(CompanyRequestTest, PlatformFeeStatusAndAmountsEditBodies) {
  answerEverything();
  using namespace CompanySettingService;
  TCompanySettingEditRequest fee;
  fee.body = settingForm(300);
  fee.body.orderParentFee = -500;
  TCompanySettingEditResponse feeAnswer;
  proc_SaveRestCompanyOrderParentFeeEdit(fee, feeAnswer);
  EXPECT_EQ(sentBody("COMPANY_SETTING_EDIT_REQUEST"), R"({"companyNo":300,"orderParentFee":0})");
  server_.clearReceived();
  fee.body.orderParentFee = 120.5;
  proc_SaveRestCompanyOrderParentFeeEdit(fee, feeAnswer);
  EXPECT_EQ(sentBody("COMPANY_SETTING_EDIT_REQUEST"), R"({"companyNo":300,"orderParentFee":120.5})");

  TCompanyStatusEditRequest status;
  status.body.companyNo = 200;
  status.body.exposeOrderGroupBlockYn = QStringLiteral("Y");
  status.body.exposeOrderGroupDelaySeconds = 20;
  status.body.shareCompanyNos = {400};
  status.body.exposeShareYn = QStringLiteral("Y");
  status.body.rainYn = QStringLiteral("N");
  status.body.snowYn = QStringLiteral("y");  // exactly "Y" is true
  status.body.deliverNotice = QStringLiteral("헬멧 착용");
  TCompanyStatusEditResponse statusAnswer;
  proc_SaveRestCompanyStatusEdit(status, statusAnswer);
  EXPECT_EQ(sentBody("COMPANY_STATUS_EDIT_REQUEST"),
            R"({"companyNo":200,"exposeOrderGroupBlockYn":true,"exposeOrderGroupDelaySeconds":20,)"
            R"("shareCompanyNos":[400],"exposeSharePartnerCodes":[],"deliverAssignYn":false,"exposeShareYn":true,)"
            R"("rainYn":false,"snowYn":false,"holidayYn":false,"rejectRainYn":false,"rejectSnowYn":false,)"
            R"("deliverNotice":"헬멧 착용","shopNotice":""})");
  server_.clearReceived();
  proc_SaveRestCompanyStatusEdit(TCompanyStatusEditRequest{}, statusAnswer);  // no refusal
  EXPECT_EQ(sentOnce("COMPANY_STATUS_EDIT_REQUEST")["companyNo"].toJson(), "0");

  TCompanyAmountsEditRequest amounts;
  amounts.body.companyNo = 300;
  amounts.body.amounts = {{3101, 20000, 0, QStringLiteral("F"), 0}, {0, 50000, 500, QStringLiteral("P"), 0.5}};
  TCompanyAmountsEditResponse amountsAnswer;
  proc_GetRestCompanyAmountsEdit(amounts, amountsAnswer);
  EXPECT_EQ(sentBody("COMPANY_AMOUNTS_EDIT_REQUEST"),
            R"({"companyNo":300,"amounts":[{"no":3101,"toAmount":20000,"fee":0,"countFeeUnit":"F","countFee":0},)"
            R"({"no":0,"toAmount":50000,"fee":500,"countFeeUnit":"P","countFee":0.5}]})");
  server_.clearReceived();
  amounts.body.amounts.clear();
  proc_GetRestCompanyAmountsEdit(amounts, amountsAnswer);
  EXPECT_EQ(sentBody("COMPANY_AMOUNTS_EDIT_REQUEST"), R"({"companyNo":300,"amounts":[]})");

  TCompanyAmountsInfoRequest info;
  TCompanyAmountsInfoResponse infoAnswer;
  proc_GetRestCompanyAmountsInfo(info, infoAnswer);  // no refusal for 0
  EXPECT_EQ(sentBody("COMPANY_AMOUNTS_INFO_REQUEST"), R"({"companyNo":0})");
}

TEST_F(CompanyRequestTest, ShopDefaultsEditSendsTheFortyNineMembersInOrder) {
  answerEverything();
  TCompanyShopSettingEditRequest request;
  request.body.companyNo = 300;
  request.body.manageTypeCode = QStringLiteral("D");
  request.body.maxFee = 15000;
  request.body.distanceNo = 301;
  TCompanyShopSettingEditResponse response;
  CompanySettingService::proc_SaveRestCompanyShopSettingEdit(request, response);
  const JsonValue body = sentOnce("COMPANY_SHOP_SETTING_EDIT_REQUEST");
  const std::vector<std::string> keys{
      "companyNo",         "manageTypeCode",        "fromBlockTime",           "toBlockTime",
      "requestPickupSeconds", "distanceKind",       "maxFee",                  "maxDistance",
      "amountOverFeePer",  "amountOverFee",         "manageBaseFee",           "manageDayFee",
      "freeTimeFeeExcludeWeekend", "distanceFeeExcludeRegion", "regionFeeInclude", "saturdayFeeUnit",
      "saturdayFee",       "sundayFeeUnit",         "sundayFee",               "holidayFeeUnit",
      "holidayFee",        "weekendFeeExcludeWeather", "rainFeeUnit",          "rainFee",
      "snowFeeUnit",       "snowFee",               "weatherFeeExcludeRegion", "nightFeeUnit",
      "nightFee",          "nightFeeFromTime",      "nightFeeToTime",          "nightFeeExcludeWeekend",
      "busyTimeFeeUnit",   "busyTimeFee",           "busyTimeFeeFromTime",     "busyTimeFeeToTime",
      "bundleFeeUnit",     "bundleFee",             "bundleFeeExcludeWeekend", "freeTimeFeeUnit",
      "freeTimeFee",       "freeTimeFeeFromTime",   "freeTimeFeeToTime",       "feeTypeCode",
      "amountTypeCode",    "paymentCashTypeCode",   "distanceNo",              "manageAccNo",
      "manageCallNo"};
  ASSERT_EQ(keys.size(), 49u);
  EXPECT_EQ(body.keys(), keys);
  EXPECT_EQ(body["maxFee"].toJson(), "15000");
  EXPECT_EQ(body["regionFeeInclude"].toJson(), "false");
  EXPECT_EQ(body["manageAccNo"].toJson(), "0");
  EXPECT_EQ(body["nightFeeUnit"].toJson(), "\"\"");
}

TEST_F(CompanyRequestTest, RefusalsAnswerLocallyAndSendNothing) {
  answerEverything();
  using namespace CompanyService;
  using namespace CompanySettingService;
  const auto header = [](auto routine, auto request, auto response) {
    return std::function<THeader()>([=]() mutable {
      routine(request, response);
      return response.header;
    });
  };
  const auto createWithout = [](auto clear) {
    TCompanyCreateRequest r;
    r.body = createForm();
    clear(r.body);
    return r;
  };
  TCompanyEditRequest editNoNo;
  static_cast<TCompanyFormFields&>(editNoNo.body) = createForm();
  TCompanyEditRequest editNoName = editNoNo;
  editNoName.body.no = 5;
  editNoName.body.name.clear();
  TCompanyEditRequest moveNoParent;
  moveNoParent.body.no = 5;
  TCompanyEditRequest moveNoNo;
  moveNoNo.body.parentNo = 200;
  const char* spaced = "필수 정보가 없습니다.";
  const char* tight = "필수정보가 없습니다.";
  const struct {
    const char* what;
    std::function<THeader()> send;
    const char* serviceCode;
    const char* message;
  } cases[] = {
      {"create without id",
       header(proc_GetRestCompanyCreate, createWithout([](TCompanyCreateForm& f) { f.id.clear(); }),
              TCompanyCreateResponse{}),
       "COMPANY_CREATE_RESPONSE", spaced},
      {"create without name",
       header(proc_GetRestCompanyCreate, createWithout([](TCompanyCreateForm& f) { f.name.clear(); }),
              TCompanyCreateResponse{}),
       "COMPANY_CREATE_RESPONSE", spaced},
      {"create without businessName",
       header(proc_GetRestCompanyCreate, createWithout([](TCompanyCreateForm& f) { f.businessName.clear(); }),
              TCompanyCreateResponse{}),
       "COMPANY_CREATE_RESPONSE", spaced},
      {"create without registrationNo",
       header(proc_GetRestCompanyCreate, createWithout([](TCompanyCreateForm& f) { f.registrationNo.clear(); }),
              TCompanyCreateResponse{}),
       "COMPANY_CREATE_RESPONSE", spaced},
      {"edit with no 0", header(proc_SaveRestCompanyEdit, editNoNo, TCompanyEditResponse{}), "COMPANY_EDIT_RESPONSE",
       spaced},
      {"edit without name", header(proc_SaveRestCompanyEdit, editNoName, TCompanyEditResponse{}),
       "COMPANY_EDIT_RESPONSE", spaced},
      {"parent change with parentNo 0", header(proc_SaveRestCompanyParentChange, moveNoParent, TCompanyEditResponse{}),
       "COMPANY_EDIT_RESPONSE", tight},
      {"parent change with no 0", header(proc_SaveRestCompanyParentChange, moveNoNo, TCompanyEditResponse{}),
       "COMPANY_EDIT_RESPONSE", tight},
      {"info with no 0", header(proc_GetRestCompanyInfo, TCompanyInfoRequest{}, TCompanyInfoResponse{}),
       "COMPANY_INFO_RESPONSE", tight},
      {"settings info 0",
       header(proc_GetRestCompanySettingInfo, TCompanySettingInfoRequest{}, TCompanySettingInfoResponse{}),
       "COMPANY_SETTING_INFO_RESPONSE", spaced},
      {"shares info 0",
       header(proc_GetRestCompanySettingSharesInfo, TCompanySettingSharesInfoRequest{},
              TCompanySettingSharesInfoResponse{}),
       "COMPANY_SETTING_SHARES_INFO_RESPONSE", spaced},
      {"settings edit 0",
       header(proc_SaveRestCompanySettingEdit, TCompanySettingEditRequest{}, TCompanySettingEditResponse{}),
       "COMPANY_SETTING_EDIT_RESPONSE", spaced},
      {"platform fee edit 0",
       header(proc_SaveRestCompanyOrderParentFeeEdit, TCompanySettingEditRequest{}, TCompanySettingEditResponse{}),
       "COMPANY_SETTING_EDIT_RESPONSE", spaced},
      {"shop defaults info 0",
       header(proc_GetRestCompanyShopSettingInfo, TCompanyShopSettingInfoRequest{},
              TCompanyShopSettingInfoResponse{}),
       "COMPANY_SHOP_SETTING_INFO_RESPONSE", spaced},
      {"shop defaults edit 0",
       header(proc_SaveRestCompanyShopSettingEdit, TCompanyShopSettingEditRequest{},
              TCompanyShopSettingEditResponse{}),
       "COMPANY_SHOP_SETTING_EDIT_RESPONSE", spaced},
  };
  for (const auto& c : cases) {
    const THeader h = c.send();
    EXPECT_EQ(h.serviceCode, c.serviceCode) << c.what;
    EXPECT_EQ(h.resultCode, "9999") << c.what;
    EXPECT_EQ(h.resultMessage, QString::fromUtf8(c.message)) << c.what;
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(CompanyRequestTest, AnswersAreReadOnSuccessOnly) {
  using namespace CompanySettingService;
  server_.script("COMPANY_SETTING_SHARES_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"settings":[{"companyNo":400,"kindCode":"B","statusCode":"Y",)"
                                         R"("name":"선릉지사","telNo":"0221110400","rejectRainYn":true,)"
                                         R"("shareCompanyNos":[200]}]})")));
  TCompanySettingSharesInfoRequest shares;
  shares.body.companyNo = 200;
  TCompanySettingSharesInfoResponse sharesAnswer;
  proc_GetRestCompanySettingSharesInfo(shares, sharesAnswer);
  EXPECT_EQ(sentBody("COMPANY_SETTING_SHARES_INFO_REQUEST"), R"({"companyNo":200})");
  ASSERT_EQ(sharesAnswer.body.settings.size(), 1);
  EXPECT_EQ(sharesAnswer.body.settings[0].name, "선릉지사");
  EXPECT_EQ(sharesAnswer.body.settings[0].telNo, "0221110400");
  EXPECT_FALSE(sharesAnswer.body.settings[0].rejectRainYn);
  EXPECT_EQ(sharesAnswer.body.settings[0].shareCompanyNos, (TArgOfInteger{200}));

  server_.script("COMPANY_SETTING_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"companyNo":300,"deliverNotice":"a\\nb","bundleAutoYn":true})")));
  TCompanySettingInfoRequest info;
  info.body.companyNo = 300;
  TCompanySettingInfoResponse infoAnswer;
  proc_GetRestCompanySettingInfo(info, infoAnswer);
  EXPECT_EQ(sentBody("COMPANY_SETTING_INFO_REQUEST"), R"({"companyNo":300})");
  EXPECT_EQ(infoAnswer.body.companyNo, 300);
  EXPECT_EQ(infoAnswer.body.deliverNotice, "a\rb");
  EXPECT_EQ(infoAnswer.body.fromBlockTime, "00:00:00");

  server_.script("COMPANY_AMOUNTS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"amounts":[{"no":1,"toAmount":20000,"fee":0,"countFeeUnit":"F",)"
                                         R"("countFee":0},{"no":2,"toAmount":50000.5,"fee":500,"countFeeUnit":"P",)"
                                         R"("countFee":0.5}]})")));
  TCompanyAmountsInfoRequest amounts;
  amounts.body.companyNo = 300;
  TCompanyAmountsInfoResponse amountsAnswer;
  proc_GetRestCompanyAmountsInfo(amounts, amountsAnswer);
  ASSERT_EQ(amountsAnswer.body.amounts.size(), 2);
  EXPECT_DOUBLE_EQ(amountsAnswer.body.amounts[1].toAmount, 50000.5);
  EXPECT_EQ(amountsAnswer.body.amounts[1].countFeeUnit, "P");

  // A refused answer's body is not read.
  server_.script("COMPANY_AMOUNTS_INFO_REQUEST",
                 Answer::fail("0012", "자료가 없습니다.", Body::object(R"({"amounts":[{"no":9,"toAmount":1}]})")));
  proc_GetRestCompanyAmountsInfo(amounts, amountsAnswer);
  EXPECT_EQ(amountsAnswer.header.resultCode, "0012");
  ASSERT_EQ(amountsAnswer.body.amounts.size(), 2);
  EXPECT_EQ(amountsAnswer.body.amounts[0].no, 1);

  server_.script("COMPANY_SHOP_SETTING_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"companyNo":300,"manageTypeCode":"D","maxFee":15000,)"
                                         R"("distance":{"no":301,"name":"기본 거리요금"}})")));
  TCompanyShopSettingInfoRequest shop;
  shop.body.companyNo = 300;
  TCompanyShopSettingInfoResponse shopAnswer;
  proc_GetRestCompanyShopSettingInfo(shop, shopAnswer);
  EXPECT_EQ(shopAnswer.body.manageTypeCode, "D");
  EXPECT_EQ(shopAnswer.body.distance.no, 301);
}

}  // namespace
