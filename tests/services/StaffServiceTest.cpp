// Staff requests, readers and settings against the stand-in and a fresh
// cache: the recorded bodies of every request, the session refresh, the
// detail, summary and search readers, the settings readers and the setting
// columns of t_staff.
#include <gtest/gtest.h>

#include <functional>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/StaffService.h"
#include "services/StaffSettingService.h"

using namespace StaffService;
using ServiceTest::StandInCacheFixture;
using standin::Answer;
using standin::Body;

namespace {

// Drives the staff procedures against scripted answers and compares both ends: the JSON that goes
// out and the records or t_staff rows that come back. sealed enciphers a plain text the way the
// server would send it, and fullStaffText puts such texts into one complete staff record that
// several reader tests share. The table-driven tests clear the list of received requests before
// each case, so a case sees only its own. The last settings test writes to t_staff and reads the
// row back through the short view.
QString sealed(const char* plain) { return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")); }

// A whole staff member as the server sends it; {tel}, {cell} and {account}
// stand for the enciphered personal fields.
const char* const fullStaff =
    R"({"no":21,"statusCode":"Y","id":"rider21","name":"김배달","juminName":"김원천","juminDt":"2023-05-10",)"
    R"("roles":["D","MC"],"kindCodes":["F","Q"],"vehicleCode":"B","businessName":"김배달상회",)"
    R"("businessType":"운수","businessClass":"배달","contactName":"김담당","bossName":"김대표",)"
    R"("email":"k@demo.invalid","telNo":"{tel}","cellNo":"{cell}","registrationNo":"800101-1",)"
    R"("registrationSubNo":"12","address":"서울 강남구 역삼동","addressBunji":"123-4","addressDetail":"2층",)"
    R"("addressStreet":"테헤란로 1","addressBuilding":"역삼빌딩","bankCode":"004","bankAccountNo":"{account}",)"
    R"("bankAccountOwner":"김배달","vanSStoreCode":"S1","vanKStoreCode":"K1","vanIStoreCode":"I1",)"
    R"("vanCStoreCode":"C1","vanNStoreCode":"N1","lng":127.0345,"lat":37.499,"agree1Dt":"2023-05-10",)"
    R"("agree2Dt":"2023-05-11","agree3Dt":"2023-05-12","managerMemo":"관리 메모","deliverMemo":"오토바이",)"
    R"("connectedYn":true,"restYn":true,"company":{"no":300,"kindCode":"A","name":"데모지점"},)"
    R"("group":{"no":3,"name":"대기없음","exposeDelaySeconds":30,"color":"#888888"},)"
    R"("orderGroup":{"no":1,"name":"역삼권"},)"
    R"("setting":{"staffNo":21,"taxYn":true,"partnerCodes":["TARSEL"],"workFromTime":"09:00:00",)"
    R"("workToTime":"22:00:00","industrialInsuranceYn":true,"employmentInsuranceYn":false,)"
    R"("maxMonthDeliveryNetFee":3000000,"blockOrderShopNos":[1002],"contractDate":"2023-05-10",)"
    R"("manageFeeDates":[1,15],"manageBaseFee":15000.7,"manageDayFee":3000,"deviceKindCode":"A",)"
    R"("orderDeliverCompanyFee":0.033,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyTax":0.033,)"
    R"("depositOutDates":[10],"minDepositPrice":10000,"minExposeShopDistance":3000,"maxDeliverAssign":5,)"
    R"("memo":"야간 가능","headofficeMemo":"우수 기사","optionValues":{"uniform":"L","helmet":"Y"},)"
    R"("blockOrderShops":[{"no":1002,"id":"shop1002","name":"테헤란치킨"}]},)"
    R"("data":{"processCount":2,"dayCompleteCount":5,"lastAcceptDt":"2024-05-01 11:52:00",)"
    R"("lastCompleteDt":"2024-05-01 11:40:00","lastConnectedDt":"2024-05-01 06:10:00"},)"
    R"("deposit":{"staffNo":21,"totalPrice":54000.5},)"
    R"("vbank":{"vbankCode":"020","vbankAccountNo":"90012345","vbankAccountOwner":"김배달"},)"
    R"("createdDt":"2023-05-10 09:00:00","modifiedDt":"2024-05-01 10:00:00"})";

// The three personal fields are enciphered at run time, so a test can tell deciphered from
// untouched fields: a reader that deciphers gives 0212345678 for telNo, one that does not gives
// the sealed text.
QString fullStaffText() {
  QString text = QString::fromUtf8(fullStaff);
  text.replace(QStringLiteral("{tel}"), sealed("0212345678"));
  text.replace(QStringLiteral("{cell}"), sealed("01022220021"));
  text.replace(QStringLiteral("{account}"), sealed("11122233300021"));
  return text;
}
ApiUtils::JsonObject fullStaffObject() { return ApiUtils::jParseObject(fullStaffText().toUtf8()); }

// The tail shared by the create and edit bodies. It closes the object, so the prefix in a case
// must end with a comma and no brace. The shape holds key names, their order and value types, so
// moving a key in the request breaks the comparison.
const char* const businessShape =
    "businessName:string,registrationNo:string,businessClass:string,businessType:string,contactName:string,"
    "email:string,address:string,addressBunji:string,addressDetail:string,addressStreet:string,"
    "addressBuilding:string,vanSStoreCode:string,vanKStoreCode:string,vanIStoreCode:string,vanCStoreCode:string,"
    "vanNStoreCode:string}";

class StaffServiceTest : public StandInCacheFixture {
 protected:
  static TStaffSearchRequest search(int page, int size) {
    TStaffSearchRequest r;
    r.body.page = page;
    r.body.size = size;
    return r;
  }
  static QStringList staffRows(const char* columns) {
    return rows(TDbStatement(QStringLiteral("select %1 from t_staff order by no").arg(QString::fromUtf8(columns))));
  }
};

}  // namespace

TEST_F(StaffServiceTest, RecordedBodiesFollowEachRequestsRules) {
  server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  server_.answerAlways("STAFF_CREATE_REQUEST", Answer::ok());
  server_.answerAlways("STAFF_EDIT_REQUEST", Answer::ok());
  server_.answerAlways("STAFF_INFO_REQUEST", Answer::ok());

  // The request is wrapped in a function so that it runs inside the loop, after the received list
  // has been cleared. A null body or shape skips that comparison.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* code;
    const char* body;  // exact compact body; empty: only the shape below
    const char* shape;
  };
  TStaffSearchResponse found;
  TStaffEditResponse edited;
  // The first case shows the paging limits: page -1 goes out as 0 and size 0 as 999. Criteria left
  // unset are missing from the body, while shareYn is sent even when false.
  const Case cases[] = {
      {"size 0 and page -1", [&] { proc_GetRestStaffSearch(search(-1, 0), found); }, "STAFF_SEARCH_REQUEST",
       R"({"page":0,"size":999,"shareYn":false})", nullptr},
      {"order without direction",
       [&] {
         // order goes out only with a direction and bankCode only with an account number, so the
         // body here holds nothing but the paging and shareYn.
         auto r = search(1, 20);
         r.body.order = QStringLiteral("name");
         r.body.bankCode = QStringLiteral("004");  // without an account number
         proc_GetRestStaffSearch(r, found);
       },
       "STAFF_SEARCH_REQUEST", R"({"page":1,"size":20,"shareYn":false})", nullptr},
      {"every criterion",
       [&] {
         // The body follows the writer's own key order, not the order of these assignments:
         // companyNo is set early and comes out next to last.
         auto r = search(0, 50);
         r.body.order = QStringLiteral("name");
         r.body.direction = QStringLiteral("asc");
         r.body.companyNo = 300;
         r.body.no = 21;
         r.body.searchValue = QStringLiteral("김");
         r.body.statusCodes = {QStringLiteral("Y"), QStringLiteral("P")};
         r.body.id = QStringLiteral("rider21");
         r.body.name = QStringLiteral("김배달");
         r.body.bankCode = QStringLiteral("004");
         r.body.bankAccountNo = QStringLiteral("11122233300021");
         r.body.groupNos = {3};
         r.body.orderGroupNos = {1, 2};
         r.body.roles = {QStringLiteral("D")};
         r.body.shareYn = true;
         proc_GetRestStaffSearch(r, found);
       },
       "STAFF_SEARCH_REQUEST",
       R"({"page":0,"size":50,"order":"name","direction":"asc","no":21,"searchValue":"김","statusCodes":["Y","P"],)"
       R"("id":"rider21","name":"김배달","bankCode":"004","bankAccountNo":"11122233300021","roles":["D"],)"
       R"("groupNos":[3],"orderGroupNos":[1,2],"companyNo":300,"shareYn":true})",
       nullptr},
      {"create with an empty e-mail and no rights",
       [&] {
         // The e-mail is never set, yet the shape expects its key: create sends empty texts as
         // well. The empty roles list shows as [] in the shape, where the edit's filled one shows
         // as [string].
         TStaffCreateRequest r;
         r.body.companyNo = 300;
         r.body.id = QStringLiteral("rider99");
         r.body.name = QStringLiteral("새기사");
         r.body.statusCode = QStringLiteral("Y");
         r.body.telNo = QStringLiteral("01099990000");
         TStaffCreateResponse response;
         proc_SaveRestStaffCreate(r, response);
       },
       "STAFF_CREATE_REQUEST", nullptr,
       "{companyNo:number,id:string,statusCode:string,bossName:string,name:string,telNo:string,roles:[],"
       "groupNo:number,orderGroupNo:number,"},
      {"edit",
       [&] {
         // The edit's shape starts with no where the create's has companyNo and id; after that the
         // two have the same keys.
         TStaffEditRequest r;
         r.body.no = 21;
         r.body.statusCode = QStringLiteral("P");
         r.body.name = QStringLiteral("김배달");
         r.body.roles = {QStringLiteral("D")};
         r.body.groupNo = 3;
         proc_SaveRestStaffEdit(r, edited);
       },
       "STAFF_EDIT_REQUEST", nullptr,
       "{no:number,statusCode:string,bossName:string,name:string,telNo:string,roles:[string],groupNo:number,"
       "orderGroupNo:number,"},
      {"removal",
       [&] {
         // Removal shares the edit's message but writes its own short body, so the name given here
         // must not appear in it.
         TStaffEditRequest r;
         r.body.no = 21;
         r.body.statusCode = QStringLiteral("D");
         r.body.name = QStringLiteral("sent by the edit only");
         proc_SaveRestStaffRemove(r, edited);
       },
       "STAFF_EDIT_REQUEST", R"({"no":21,"statusCode":"D"})", nullptr},
      {"info without a number",
       [&] {
         // A missing number is not refused by this call; it is sent as 0. Removal and
         // proc_GetRestStaffDetail stop at 0 instead.
         TStaffInfoResponse response;
         proc_GetRestStaffInfo({}, response);
       },
       "STAFF_INFO_REQUEST", R"({"no":0})", nullptr},
  };
  // The ASSERT on the count ends the whole test at the first bad case, which protects the sent[0]
  // reads; SCOPED_TRACE puts the case name into the failure text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.clearReceived();
    c.call();
    const auto sent = server_.received(c.code);
    ASSERT_EQ(sent.size(), 1u);
    if (c.body) { EXPECT_EQ(sent[0].body().toJson(), c.body); }
    if (c.shape) { EXPECT_EQ(sent[0].body().shape(), std::string(c.shape) + businessShape); }
  }
}

TEST_F(StaffServiceTest, CreateSendsEveryTextAndTheStandInDeciphersTheTelephone) {
  server_.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(ServiceTest::cipherKey)));
  server_.answerAlways("STAFF_CREATE_REQUEST", Answer::ok(Body::object(R"({"no":100,"id":"rider99"})")));
  TStaffCreateRequest r;
  r.body.companyNo = 300;
  r.body.id = QStringLiteral("rider99");
  r.body.telNo = QStringLiteral("01099990000");
  TStaffCreateResponse response;
  proc_SaveRestStaffCreate(r, response);
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.no, 100);
  const auto sent = server_.received("STAFF_CREATE_REQUEST");
  ASSERT_EQ(sent.size(), 1u);
  const std::string body = sent[0].body().toJson();
  // The fragment runs across neighbouring keys, so it proves both the empty values and that
  // nothing is sent between them.
  EXPECT_NE(body.find(R"("roles":[],"groupNo":0,"orderGroupNo":0,"businessName":"")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("email":"")"), std::string::npos) << body;
  EXPECT_EQ(body.find("01099990000"), std::string::npos) << "the telephone goes out enciphered";
  EXPECT_EQ(server_.decipher(sent[0].body()["telNo"].asString()), "01099990000");
  EXPECT_EQ(sent[0].body().has("cellNo"), false);

  // The edit names the staff member by number and never sends the login id.
  server_.answerAlways("STAFF_EDIT_REQUEST", Answer::ok());
  TStaffEditRequest edit;
  edit.body.no = 21;
  TStaffEditResponse edited;
  proc_SaveRestStaffEdit(edit, edited);
  ASSERT_EQ(server_.received("STAFF_EDIT_REQUEST").size(), 1u);
  EXPECT_FALSE(server_.received("STAFF_EDIT_REQUEST")[0].body().has("id"));
}

TEST_F(StaffServiceTest, RemovalOfNumberZeroIsRefusedWithoutARequest) {
  TStaffEditRequest r;
  // The status alone is not enough: without a number the call answers itself, using the edit's
  // service code since removal goes out as an edit.
  r.body.statusCode = QStringLiteral("D");
  TStaffEditResponse response;
  proc_SaveRestStaffRemove(r, response);
  EXPECT_EQ(response.header.serviceCode, "STAFF_EDIT_RESPONSE");
  EXPECT_EQ(response.header.resultCode, "9999");
  EXPECT_EQ(response.header.resultMessage, "필수정보가 없습니다.[직원번호]");
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(StaffServiceTest, DepositWindowReadCopiesTheHeaderAlwaysAndTheBodyOnSuccess) {
  TStaffDetailPacketDto result;
  // The marker shows whether the body was touched. With number 0 the call returns before sending
  // and leaves header and body alone.
  result.body.name = QStringLiteral("kept");
  proc_GetRestStaffDetail(0, result);
  EXPECT_TRUE(server_.receivedAll().empty());
  EXPECT_EQ(result.header.resultCode, "");
  EXPECT_EQ(result.body.name, "kept");

  // The failed answer has a body with number 9. Its header is copied, but the name stays as it was
  // because the body is taken only on success.
  server_.script("STAFF_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(R"({"no":9})")));
  proc_GetRestStaffDetail(21, result);
  EXPECT_EQ(sentBody("STAFF_INFO_REQUEST"), R"({"no":21})");
  EXPECT_EQ(result.header.resultCode, "0012");
  EXPECT_EQ(result.header.resultMessage, "자료가 없습니다.");
  EXPECT_EQ(result.body.name, "kept");

  server_.script("STAFF_INFO_REQUEST", Answer::ok(Body::json(fullStaffText().toStdString())));
  proc_GetRestStaffDetail(21, result);
  EXPECT_EQ(result.header.resultCode, "0000");
  EXPECT_EQ(result.body.no, 21);
  EXPECT_EQ(result.body.cellNo, "01022220021");

  // A dead server leaves the record as it was and writes no report.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  // A new record is needed here, because result still holds 0000 from the call before and an
  // untouched header could not be told from a copied one.
  TStaffDetailPacketDto fresh;
  proc_GetRestStaffDetail(21, fresh);
  EXPECT_EQ(fresh.header.resultCode, "");
  EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("proc_GetRestStaffDetail")), 0);
}

TEST_F(StaffServiceTest, RefreshReplacesTokenAndStaffOnlyOnSuccess) {
  // Puts the session back to old-token and staff 11 before each case; the first case replaces
  // both, and the next ones must start from the old values.
  auto loggedIn = [] {
    TStaffDetailDto staff;
    staff.no = 11;
    staff.roles = {QStringLiteral("M")};
    Session::replaceTokenAndStaff(QStringLiteral("old-token"), staff);
  };
  struct Case {
    const char* name;
    Answer answer;
    const char* token;
    qint32 staffNo;
    TArgOfString roles;
  };
  // Every answer carries a token that differs from old-token, so an unwanted replacement is seen.
  // The refused one also names staff 99, which must not become the logged-in staff.
  const Case cases[] = {
      {"0000 with a body",
       Answer::ok(Body::object(R"({"no":11,"id":"demo_q","roles":["MC","M"]})")).withToken("fresh-token"),
       "fresh-token", 11, {QStringLiteral("MC"), QStringLiteral("M")}},
      // An accepted answer without its record is a failed one: nothing replaced.
      {"0000 without a body", Answer::ok(Body::absent()).withToken("bare-token"), "old-token", 11, {QStringLiteral("M")}},
      {"0001", Answer::fail("0001", "인증 만료시간이 초과하였습니다.", Body::object(R"({"no":99,"roles":["M"]})"))
                   .withToken("other-token"),
       "old-token", 11, {QStringLiteral("M")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loggedIn();
    server_.clearReceived();
    server_.script("STAFF_REFRESH_REQUEST", c.answer);
    THeader header;
    proc_GetRestSessionRefresh(header);
    EXPECT_EQ(sentBody("STAFF_REFRESH_REQUEST"), "{}");
    EXPECT_EQ(server_.received("STAFF_REFRESH_REQUEST").at(0).header()["token"].asString(), "old-token");
    EXPECT_EQ(localSetting->token, c.token);
    // In the first case staff 11 stays 11, so there the changed roles, MC and M in place of M,
    // show that the record was replaced.
    EXPECT_EQ(loginStaff->no, c.staffNo);
    EXPECT_EQ(loginStaff->roles, c.roles);
  }
}

TEST_F(StaffServiceTest, DetailReaderReadsAWholeStaffMember) {
  TStaffDetailDto s;
  // The reader takes the parsed object and deciphers telNo, cellNo and bankAccountNo on the way,
  // so the checks below expect plain texts for these three.
  proc_GetStaffDetailDto(fullStaffObject(), s);
  EXPECT_EQ(s.no, 21);
  EXPECT_EQ(s.statusCode, "Y");
  EXPECT_EQ(s.id, "rider21");
  EXPECT_EQ(s.name, "김배달");
  EXPECT_EQ(s.juminName, "김원천");
  EXPECT_EQ(s.juminDt, "2023-05-10");
  EXPECT_EQ(s.roles, (TArgOfString{"D", "MC"}));
  EXPECT_EQ(s.kindCodes, (TArgOfString{"F", "Q"}));
  EXPECT_EQ(s.vehicleCode, "B");
  EXPECT_EQ(s.businessName, "김배달상회");
  EXPECT_EQ(s.businessType, "운수");
  EXPECT_EQ(s.businessClass, "배달");
  EXPECT_EQ(s.contactName, "김담당");
  EXPECT_EQ(s.bossName, "김대표");
  EXPECT_EQ(s.email, "k@demo.invalid");
  EXPECT_EQ(s.telNo, "0212345678");
  EXPECT_EQ(s.cellNo, "01022220021");
  EXPECT_EQ(s.registrationNo, "800101-1");
  EXPECT_EQ(s.registrationSubNo, "12");
  EXPECT_EQ(s.address, "서울 강남구 역삼동");
  EXPECT_EQ(s.addressBuilding, "역삼빌딩");
  EXPECT_EQ(s.bankCode, "004");
  EXPECT_EQ(s.bankAccountNo, "11122233300021");
  EXPECT_EQ(s.bankAccountOwner, "김배달");
  EXPECT_EQ(s.vanSStoreCode, "S1");
  EXPECT_EQ(s.vanNStoreCode, "N1");
  EXPECT_DOUBLE_EQ(s.lng, 127.0345);
  EXPECT_DOUBLE_EQ(s.lat, 37.499);
  EXPECT_EQ(s.agree3Dt, "2023-05-12");
  EXPECT_EQ(s.managerMemo, "관리 메모");
  EXPECT_EQ(s.deliverMemo, "오토바이");
  EXPECT_TRUE(s.connectedYn);
  EXPECT_TRUE(s.restYn);
  EXPECT_EQ(s.company.no, 300);
  EXPECT_EQ(s.company.kindCode, "A");
  EXPECT_EQ(s.group.no, 3);
  EXPECT_EQ(s.group.exposeDelaySeconds, 30);
  EXPECT_EQ(s.group.color, "#888888");
  EXPECT_EQ(s.orderGroup.no, 1);
  EXPECT_EQ(s.orderGroup.name, "역삼권");
  EXPECT_EQ(s.setting.staffNo, 21);
  EXPECT_DOUBLE_EQ(s.setting.manageBaseFee, 15000.7);  // the full settings keep amounts as received
  EXPECT_DOUBLE_EQ(s.setting.orderDeliverCompanyFee, 0.033);
  EXPECT_EQ(s.setting.deviceKindCode, "A");
  ASSERT_EQ(s.setting.blockOrderShops.size(), 1);
  EXPECT_EQ(s.setting.blockOrderShops[0].name, "테헤란치킨");
  EXPECT_EQ(s.data.processCount, 2);
  EXPECT_EQ(s.data.dayCompleteCount, 5);
  EXPECT_EQ(s.data.lastAcceptDt, "2024-05-01 11:52:00");
  EXPECT_EQ(s.data.lastConnectedDt, "2024-05-01 06:10:00");
  EXPECT_EQ(s.deposit.staffNo, 21);
  EXPECT_DOUBLE_EQ(s.deposit.totalPrice, 54000.5);
  EXPECT_EQ(s.vbank.vbankCode, "020");
  EXPECT_EQ(s.vbank.vbankAccountOwner, "김배달");
  EXPECT_EQ(s.createdDt, "2023-05-10 09:00:00");
  EXPECT_EQ(s.modifiedDt, "2024-05-01 10:00:00");

  // A null or absent object empties the record.
  proc_GetStaffDetailDto(ApiUtils::JsonObject(), s);
  // s is full from the read above, so the zeros here mean that the reader clears its target even
  // for a null object. The summary reader treats a null object differently.
  EXPECT_EQ(s.no, 0);
  EXPECT_TRUE(s.roles.isEmpty());
  EXPECT_EQ(s.company.no, 0);
}

TEST_F(StaffServiceTest, SummaryReaderLeavesTheTargetForNullAndNeverSetsRest) {
  TStaffSummaryDto s;
  // Both markers must survive a null object: this reader leaves without clearing anything, unlike
  // the detail reader.
  s.name = QStringLiteral("kept");
  s.restYn = true;
  proc_GetStaffSummary(ApiUtils::JsonObject(), s);
  EXPECT_EQ(s.name, "kept");
  EXPECT_TRUE(s.restYn);

  const ApiUtils::JsonObject full = fullStaffObject();
  // restYn is true in the target and in the source but false afterwards, so a present object
  // clears the record and the field is then not read. vehicleCode, B in the source, is left out in
  // the same way.
  proc_GetStaffSummary(full, s);
  EXPECT_EQ(s.no, 21);
  EXPECT_FALSE(s.restYn) << "the summary never reads restYn";
  EXPECT_EQ(s.vehicleCode, "");
  EXPECT_EQ(s.telNo, "0212345678");
  EXPECT_EQ(s.cellNo, "01022220021");
  EXPECT_NE(s.bankAccountNo, "11122233300021") << "the summary keeps the account as received";
  // The value equals the raw text of the JSON, still enciphered; a caller that wants the plain
  // account has to decipher it.
  EXPECT_EQ(s.bankAccountNo, ApiUtils::jValueToString(full, "bankAccountNo"));
  EXPECT_EQ(s.company.no, 300);
  EXPECT_EQ(s.data.processCount, 2);
  EXPECT_DOUBLE_EQ(s.deposit.totalPrice, 54000.5);
  EXPECT_EQ(s.group.no, 3);
  EXPECT_EQ(s.orderGroup.name, "역삼권");

  // Its errors reach the caller.
  EXPECT_ANY_THROW(proc_GetStaffSummary(ApiUtils::jParseObject(R"({"no":5,"roles":"M"})"), s));
}

TEST_F(StaffServiceTest, SearchItemsCarryRestTheDecipheredFieldsAndTheShortSettings) {
  // The list mixes a full record with one that has only no and restYn, so missing fields must not
  // stop the reading. total says 7 while two items are sent: it is taken from the answer and not
  // counted.
  const QString list = QStringLiteral(R"({"total":7,"pages":1,"list":[%1,{"no":22,"restYn":false}]})").arg(fullStaffText());
  server_.answerAlways("STAFF_SEARCH_REQUEST", Answer::ok(Body::json(list.toStdString())));
  TStaffSearchResponse response;
  proc_GetRestStaffSearch(search(0, 10), response);
  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.body.total, 7);
  ASSERT_EQ(response.body.list.size(), 2);
  const TStaffSearchDto& s = response.body.list[0];
  // The search adds what the summary leaves out: restYn is read and the account is deciphered.
  // vehicleCode stays empty here too.
  EXPECT_TRUE(s.restYn);
  EXPECT_EQ(s.vehicleCode, "");
  EXPECT_EQ(s.telNo, "0212345678");
  EXPECT_EQ(s.bankAccountNo, "11122233300021");
  EXPECT_EQ(s.setting.contractDate, "2023-05-10");
  EXPECT_DOUBLE_EQ(s.setting.manageBaseFee, 15000);  // cut to a whole number
  EXPECT_DOUBLE_EQ(s.setting.manageDayFee, 3000);
  // The cut must not reach this field: 0.033 would become 0.
  EXPECT_DOUBLE_EQ(s.setting.orderDeliverCompanyFee, 0.033);
  EXPECT_EQ(s.setting.manageFeeDates, (TArgOfInteger{1, 15}));
  EXPECT_TRUE(s.setting.industrialInsuranceYn);
  EXPECT_EQ(s.setting.maxDeliverAssign, 5);
  EXPECT_EQ(response.body.list[1].no, 22);
}

// ---------------------------------------------------------------------------
// Settings

namespace {

// %1 is the slot for the two insurance keys, which are sent only when their texts are set. The
// lists and optionValues are empty in this shape because the cases leave them unset.
const char* const settingShape =
    "{staffNo:number,taxYn:boolean,partnerCodes:[],workFromTime:string,workToTime:string,%1"
    "maxMonthDeliveryNetFee:number,blockOrderShopNos:[],contractDate:string,manageFeeDates:[],"
    "manageBaseFee:number,manageDayFee:number,orderDeliverCompanyFeeUnit:string,orderDeliverCompanyFee:number,"
    "orderDeliverCompanyTax:number,depositOutDates:[],minDepositPrice:number,minExposeShopDistance:number,"
    "maxDeliverAssign:number,memo:string,headofficeMemo:string,optionValues:{}}";

}  // namespace

TEST_F(StaffServiceTest, SettingsEditSendsTheTablesKeysWithTheFeeAsAFractionForPercent) {
  server_.answerAlways("STAFF_SETTING_EDIT_REQUEST", Answer::ok(Body::object(R"({"staffNo":21})")));
  struct Case {
    const char* name;
    const char* unit;
    const char* industrial;
    const char* employment;
    const char* flagShape;
    const char* expected;  // a part of the body
  };
  // With unit P the fee is divided by 100, 3.3 to 0.033; with F it goes out as 3.3. An empty
  // insurance text leaves its key out, N is sent as false and Y as true.
  const Case cases[] = {
      {"percent", "P", "", "", "", R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.033,)"},
      {"fixed", "F", "", "", "", R"("orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":3.3,)"},
      {"insurance N and Y", "F", "N", "Y", "industrialInsuranceYn:boolean,employmentInsuranceYn:boolean,",
       R"("workToTime":"","industrialInsuranceYn":false,"employmentInsuranceYn":true,"maxMonthDeliveryNetFee":0,)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.clearReceived();
    TStaffSettingEditRequest r;
    r.body.staffNo = 21;
    r.body.orderDeliverCompanyFeeUnit = QString::fromUtf8(c.unit);
    r.body.orderDeliverCompanyFee = 3.3;
    r.body.industrialInsuranceYn = QString::fromUtf8(c.industrial);
    r.body.employmentInsuranceYn = QString::fromUtf8(c.employment);
    // A value is set here although settingShape has no deviceKindCode key: the edit must not send
    // it.
    r.body.deviceKindCode = QStringLiteral("A");
    TStaffSettingEditResponse response;
    StaffSettingService::proc_SaveRestStaffSetting(r, response);
    EXPECT_EQ(response.header.resultCode, "0000");
    EXPECT_EQ(response.body.staffNo, 21);
    const auto sent = server_.received("STAFF_SETTING_EDIT_REQUEST");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body().shape(), QString::fromUtf8(settingShape).arg(c.flagShape).toStdString());
    EXPECT_NE(sent[0].body().toJson().find(c.expected), std::string::npos) << sent[0].body().toJson();
  }

  // Every list and text as it is, the option pairs in order.
  server_.clearReceived();
  TStaffSettingEditRequest r;
  r.body.staffNo = 21;
  r.body.taxYn = true;
  r.body.partnerCodes = {QStringLiteral("TARSEL")};
  r.body.blockOrderShopNos = {1002};
  r.body.manageFeeDates = {1, 15};
  r.body.memo = QStringLiteral("메모");
  // uniform stands before helmet, which is not alphabetical, so a container that sorts its keys
  // would fail the check on the body.
  r.body.optionValues = {{QStringLiteral("uniform"), QStringLiteral("L")}, {QStringLiteral("helmet"), QStringLiteral("Y")}};
  TStaffSettingEditResponse response;
  StaffSettingService::proc_SaveRestStaffSetting(r, response);
  const std::string body = server_.received("STAFF_SETTING_EDIT_REQUEST").at(0).body().toJson();
  EXPECT_NE(body.find(R"({"staffNo":21,"taxYn":true,"partnerCodes":["TARSEL"],"workFromTime":"",)"), std::string::npos)
      << body;
  EXPECT_NE(body.find(R"("blockOrderShopNos":[1002],"contractDate":"","manageFeeDates":[1,15],)"), std::string::npos)
      << body;
  EXPECT_NE(body.find(R"("memo":"메모","headofficeMemo":"","optionValues":{"uniform":"L","helmet":"Y"}})"),
            std::string::npos)
      << body;
}

TEST_F(StaffServiceTest, FullSettingsReaderKeepsOptionOrderAndReadsNullBlockedShopsAsEmpty) {
  TStaffSettingDto s;
  // An old text in the record shows whether the reader clears it: the JSON has no memo, so memo
  // must end up empty.
  s.memo = QStringLiteral("old");
  StaffSettingService::proc_GetStaffSetting(
      ApiUtils::jParseObject(R"({"staffNo":22,"optionValues":{"vest":"M","box":7},"blockOrderShops":null,)"
                             R"("orderDeliverCompanyFee":500,"orderDeliverCompanyFeeUnit":"F"})"),
      s);
  EXPECT_EQ(s.staffNo, 22);
  EXPECT_EQ(s.memo, "") << "a present object clears the record";
  // The number 7 is read as the text 7, and vest stays before box as in the JSON.
  EXPECT_EQ(s.optionValues, (TOptionValues{{"vest", "M"}, {"box", "7"}}));
  EXPECT_TRUE(s.blockOrderShops.isEmpty());
  EXPECT_DOUBLE_EQ(s.orderDeliverCompanyFee, 500);

  // An absent object leaves it as it was; an error keeps what was read.
  StaffSettingService::proc_GetStaffSetting(ApiUtils::JsonObject(), s);
  EXPECT_EQ(s.staffNo, 22);
  // partnerCodes holds a text where a list is expected, which is an error. The reader ends without
  // throwing and without a report, and staffNo, already read, stays 23. The summary reader, by
  // contrast, lets such an error out.
  StaffSettingService::proc_GetStaffSetting(ApiUtils::jParseObject(R"({"staffNo":23,"partnerCodes":"X"})"), s);
  EXPECT_EQ(s.staffNo, 23);
  EXPECT_EQ(ServiceTest::errorLog().count(QStringLiteral("proc_GetStaffSetting")), 0);
}

TEST_F(StaffServiceTest, SettingColumnsAreWrittenOnlyToAnExistingRow) {
  TStaffSettingDto s;
  s.staffNo = 21;
  s.contractDate = QStringLiteral("2024-01-02");
  s.manageFeeDates = {1, 15};
  s.memo = QStringLiteral("메모");
  s.minExposeShopDistance = 3000;
  s.maxDeliverAssign = 5;
  s.minDepositPrice = 10000;
  s.manageDayFee = 3000;
  s.manageBaseFee = 15000.7;
  s.orderDeliverCompanyFee = 0.033;
  s.orderDeliverCompanyFeeUnit = QStringLiteral("P");
  s.orderDeliverCompanyTax = 0.033;
  s.maxMonthDeliveryNetFee = 3000000;
  s.employmentInsuranceYn = true;
  s.industrialInsuranceYn = false;
  s.workFromTime = QStringLiteral("not a column");

  // The save only updates: with no row for staff 21 it adds none, so the row has to be created by
  // other means first.
  StaffSettingService::proc_SaveDbStaffSetting(s);  // no row yet
  EXPECT_TRUE(staffRows("no").isEmpty());

  // Row 22 is a control. Its setting columns stay as the insert left them, which shows that the
  // save touches only the row with the record's number.
  exec(TDbStatement(QStringLiteral("insert into t_staff (no, company_no, name) values (21, 300, '김배달'), "
                                   "(22, 300, '이라이더')")));
  StaffSettingService::proc_SaveDbStaffSetting(s);
  // Number 0 must reach no row; the memo text would show up in the comparison below if it did.
  s.staffNo = 0;
  s.memo = QStringLiteral("never written");
  StaffSettingService::proc_SaveDbStaffSetting(s);
  const char* columns =
      "no, contract_date, manage_fee_dates, memo, min_expose_shop_distance, max_deliver_assign, min_deposit_price, "
      "manage_day_fee, manage_base_fee, order_deliver_company_fee, order_deliver_company_fee_unit, "
      "order_deliver_company_tax, max_month_delivery_net_fee, employment_insurance_yn, industrial_insurance_yn, name";
  // In the first row the dates are joined as 1,15 and the flags stored as Y and N, while the base
  // fee 15000.7 keeps its fraction. In the second the unit reads F, the amounts 0 and the rest
  // empty except for no and name.
  EXPECT_EQ(staffRows(columns),
            (QStringList{"21|2024-01-02|1,15|메모|3000|5|10000|3000|15000.7|0.033|P|0.033|3000000|Y|N|김배달",
                         "22||||0|0|0|0|0|0|F|0|0|||이라이더"}))
      << staffRows(columns).join(u'\n').toStdString();

  // The short view of the row cuts the management fees; a missing column reads empty.
  const auto table = DataUtils::func_DbSelect(TDbStatement(QStringLiteral("select * from t_staff where no = 21")));
  ASSERT_TRUE(table);
  TStaffSettingSearchDto view;
  StaffSettingService::proc_GetDsStaffSettingSearch(*table, view);
  EXPECT_EQ(view.contractDate, "2024-01-02");
  EXPECT_EQ(view.manageFeeDates, (TArgOfInteger{1, 15}));
  EXPECT_DOUBLE_EQ(view.manageBaseFee, 15000);
  EXPECT_DOUBLE_EQ(view.orderDeliverCompanyFee, 0.033);
  EXPECT_TRUE(view.employmentInsuranceYn);
  EXPECT_FALSE(view.industrialInsuranceYn);
  EXPECT_EQ(view.maxDeliverAssign, 5);
  const auto narrow = DataUtils::func_DbSelect(TDbStatement(QStringLiteral("select no, memo from t_staff where no = 21")));
  ASSERT_TRUE(narrow);
  TStaffSettingSearchDto part;
  // This row has just two columns. The reader must take memo and give the missing ones empty text
  // or 0 instead of failing.
  StaffSettingService::proc_GetDsStaffSettingSearch(*narrow, part);
  EXPECT_EQ(part.memo, "메모");
  EXPECT_EQ(part.contractDate, "");
  EXPECT_EQ(part.maxDeliverAssign, 0);
}
