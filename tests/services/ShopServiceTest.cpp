// The shop requests against the stand-in: the exact bodies of creation, edit,
// removal and search with their right and kind gates, the local refusals, the
// shop and search-item readers with every nested part, and an order detail's
// shop.
#include <gtest/gtest.h>

#include <functional>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/OrderService.h"
#include "services/ShopService.h"

using namespace ShopService;
using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// Enciphers a text the way the service does for phone fields. Bodies are compared as exact text,
// which relies on the same plain text giving the same cipher text on both sides.
std::string cipher(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
}

// Puts one staff member and one company into the global login state that the requests consult for
// rights and kind. Both records get the same company number and kind, so a gate sees the same kind
// whichever of them it reads.
void login(const char* kind, TArgOfString roles) {
  TStaffDetailDto staff;
  staff.no = 8;
  staff.roles = std::move(roles);
  staff.company.no = 300;
  staff.company.kindCode = QString::fromLatin1(kind);
  loginStaff.replace(staff);
  TCompanyDetailDto company;
  company.no = 300;
  company.kindCode = QString::fromLatin1(kind);
  loginCompany.replace(company);
}

template <class Form>
void fillBusiness(Form& f) {
  // A template, because the create and the edit form are separate types that share these member
  // names. The identifying members (companyNo, id, no) are left to the tests, as the two bodies
  // differ there.
  f.statusCode = QStringLiteral("Y");
  f.bossName = QStringLiteral("강사장");
  f.name = QStringLiteral("강남김밥");
  f.telNo = QStringLiteral("0255551100");
  f.contactTelNo = QStringLiteral("01044441100");
  f.telNoConfirm = true;
  f.addressConfirm = false;
  f.groupNo = 2;
  f.orderGroupNo = 1;
  f.businessName = QStringLiteral("강남김밥 본점");
  f.registrationNo = QStringLiteral("1201001100");
  f.registrationSubNo = QStringLiteral("0012");
  f.businessType = QStringLiteral("음식점");
  f.businessClass = QStringLiteral("분식");
  f.contactName = QStringLiteral("강담당");
  f.email = QStringLiteral("kim@example.com");
  f.address = QStringLiteral("서울특별시 강남구 역삼동");
  f.addressBunji = QStringLiteral("800");
  f.addressDetail = QStringLiteral("1층");
  f.addressStreet = QStringLiteral("서울특별시 강남구 테헤란로");
  f.addressBuilding = QStringLiteral("100");
  // 127.25 and 37.5 have exact binary forms, so they appear in the JSON with just these digits and
  // the body can be compared as text.
  f.lng = 127.25;
  f.lat = 37.5;
  // Two codes are filled and three left empty, so the expected body can show that the empty ones
  // go out as empty texts once codes are allowed.
  f.vanSStoreCode = QStringLiteral("SM-1");
  f.vanKStoreCode = QStringLiteral("KC-1");
  // the other three stay empty
  f.cellNo = QStringLiteral("01099999999");  // not sent
  // This value and the mobile number above are filled in so that a body that started to include
  // them would fail the exact comparison.
  f.bankAccountNo = QStringLiteral("1234");  // not sent
}

// statusCode through lat as the create and edit bodies send them.
std::string sharedPart(const char* subNo = R"("registrationSubNo":"0012",)") {
  // subNo is a complete piece of JSON with its own trailing comma. Passing an empty text therefore
  // removes the key and leaves the surrounding JSON valid. The two phones are expected enciphered,
  // the other fields as plain text.
  return R"("statusCode":"Y","bossName":"강사장","name":"강남김밥","telNo":")" + cipher("0255551100") +
         R"(","contactTelNo":")" + cipher("01044441100") +
         R"(","telNoConfirm":true,"addressConfirm":false,"groupNo":2,"orderGroupNo":1,)"
         R"("businessName":"강남김밥 본점","registrationNo":"1201001100",)" +
         subNo +
         R"("businessType":"음식점","businessClass":"분식","contactName":"강담당","email":"kim@example.com",)"
         R"("address":"서울특별시 강남구 역삼동","addressBunji":"800","addressDetail":"1층",)"
         R"("addressStreet":"서울특별시 강남구 테헤란로","addressBuilding":"100","lng":127.25,"lat":37.5)";
}
// Starts with a comma and has no closing brace, so it can be put after the shared part or left out
// before the brace is added.
const char* const storeCodes =
    R"(,"vanSStoreCode":"SM-1","vanKStoreCode":"KC-1","vanIStoreCode":"","vanCStoreCode":"","vanNStoreCode":"")";

class ShopServiceTest : public StandInFixture {
 protected:
  // The login state is global and would carry one test's rights and kind into the next, so it is
  // emptied after each test.
  void TearDown() override {
    loginStaff.clear();
    loginCompany.clear();
    StandInFixture::TearDown();
  }
};

TEST_F(ShopServiceTest, CreateSendsEveryMemberInOrderAndTheStoreCodesOnlyWithTheRight) {
  server_.answerAlways("SHOP_CREATE_REQUEST", Answer::ok(Body::object(R"({"no":1100,"name":"강남김밥"})")));
  // subNo is what the form holds and subNoSent the piece of JSON expected from it, empty where the
  // key must be missing.
  struct Case {
    const char* what;
    TArgOfString roles;
    const char* subNo;
    const char* subNoSent;
    bool codes;
  };
  // The right MV alone decides about the store codes here: M without it sends none. The sub-number
  // is judged by its value and sent as text, so "0012" goes out with its leading zeros while "",
  // "0" and "000" leave the key out.
  const Case cases[] = {
      {"without MV: no store codes", {QStringLiteral("M")}, "0012", R"("registrationSubNo":"0012",)", false},
      {"with MV: all five, empty ones as empty texts", {QStringLiteral("M"), QStringLiteral("MV")}, "0012",
       R"("registrationSubNo":"0012",)", true},
      {"an empty sub-number is left out", {}, "", "", false},
      {"a sub-number 0 is left out", {}, "0", "", false},
      {"a sub-number 000 is left out", {}, "000", "", false},
  };
  std::string shape;
  for (const Case& c : cases) {
    // Without this, sentBody would return the first case's request again in the later cases.
    server_.clearReceived();
    login("A", c.roles);
    TShopCreateRequest request;
    request.body.companyNo = 300;
    request.body.id = QStringLiteral("shop1100");
    fillBusiness(request.body);
    // Has to follow fillBusiness, which sets the sub-number to 0012.
    request.body.registrationSubNo = QString::fromLatin1(c.subNo);
    TShopCreateResponse response;
    proc_SaveRestShopCreate(request, response);
    EXPECT_EQ(response.header.resultCode, "0000") << c.what;
    EXPECT_EQ(response.body.no, 1100) << c.what;
    EXPECT_EQ(sentBody("SHOP_CREATE_REQUEST"),
              R"({"companyNo":300,"id":"shop1100",)" + sharedPart(c.subNoSent) + (c.codes ? storeCodes : "") + "}")
        << c.what;
    // The shape is taken from the case that sends the most: with the right and a sub-number, every
    // optional key is present.
    if (c.codes) shape = server_.received("SHOP_CREATE_REQUEST").at(0).body().shape();
  }
  // The shape lists keys in order with their JSON types and no values. It shows that flags go as
  // booleans and that numbers and coordinates are not quoted.
  EXPECT_EQ(shape,
            "{companyNo:number,id:string,statusCode:string,bossName:string,name:string,telNo:string,"
            "contactTelNo:string,telNoConfirm:boolean,addressConfirm:boolean,groupNo:number,orderGroupNo:number,"
            "businessName:string,registrationNo:string,registrationSubNo:string,businessType:string,"
            "businessClass:string,contactName:string,email:string,address:string,addressBunji:string,addressDetail:string,addressStreet:string,addressBuilding:string,"
            "lng:number,lat:number,vanSStoreCode:string,vanKStoreCode:string,vanIStoreCode:string,"
            "vanCStoreCode:string,vanNStoreCode:string}");
}

TEST_F(ShopServiceTest, AnEmptyCreateStillSendsEveryMember) {
  server_.answerAlways("SHOP_CREATE_REQUEST", Answer::ok());
  login("A", {});
  TShopCreateResponse response;
  // Creation has no local refusal: a form with company 0 goes to the server, unlike the read and
  // the removal of shop 0. The empty sub-number is the one shared key missing from the body, and
  // the phones pass through the cipher even when they are empty, so their expected text is
  // computed as well.
  proc_SaveRestShopCreate({}, response);
  EXPECT_EQ(sentBody("SHOP_CREATE_REQUEST"),
            R"({"companyNo":0,"id":"","statusCode":"","bossName":"","name":"","telNo":")" + cipher("") +
                R"(","contactTelNo":")" + cipher("") +
                R"(","telNoConfirm":false,"addressConfirm":false,"groupNo":0,"orderGroupNo":0,"businessName":"",)"
                R"("registrationNo":"","businessType":"","businessClass":"","contactName":"","email":"","address":"",)"
                R"("addressBunji":"","addressDetail":"","addressStreet":"","addressBuilding":"","lng":0,"lat":0})");
}

TEST_F(ShopServiceTest, EditSendsNoInPlaceOfCompanyAndIdAndTheStoreCodesOnlyForAQuarterWithTheRight) {
  server_.answerAlways("SHOP_EDIT_REQUEST", Answer::ok(Body::object(R"({"no":1001,"statusCode":"Y"})")));
  struct Case {
    const char* what;
    const char* kind;
    TArgOfString roles;
    bool codes;
  };
  // An edit needs two things for the store codes, the right MV and a login of kind Q; each of the
  // other cases lacks one of them. Creation above sent them for kind A with the right alone, so
  // the two gates must not be merged.
  const Case cases[] = {
      {"MV in a branch: no store codes", "B", {QStringLiteral("MV")}, false},
      {"MV in a quarter: the five codes", "Q", {QStringLiteral("MV")}, true},
      {"a quarter without MV: no store codes", "Q", {QStringLiteral("M")}, false},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    login(c.kind, c.roles);
    TShopEditRequest request;
    request.body.no = 1001;
    // Filled so that the exact comparison below catches an id that finds its way into the edit
    // body.
    request.body.id = QStringLiteral("never-sent");
    fillBusiness(request.body);
    TShopEditResponse response;
    proc_SaveRestShopEdit(request, response);
    EXPECT_EQ(response.body.statusCode, "Y") << c.what;
    // After the leading number the body is the same as that of a creation, sub-number included.
    EXPECT_EQ(sentBody("SHOP_EDIT_REQUEST"), R"({"no":1001,)" + sharedPart() + (c.codes ? storeCodes : "") + "}")
        << c.what;
  }
}

TEST_F(ShopServiceTest, RemovalSendsTheNumberAndStatusOnly) {
  server_.answerAlways("SHOP_EDIT_REQUEST", Answer::ok(Body::object(R"({"no":1001,"statusCode":"D"})")));
  // This login could send the store codes in an ordinary edit, so their absence below is due to
  // the removal and not to a missing right.
  login("Q", {QStringLiteral("MV")});
  TShopEditRequest request;
  fillBusiness(request.body);
  request.body.no = 1001;
  // Set after fillBusiness, which puts Y into the status. The rest of the filled form stays in
  // place to show that a removal ignores it.
  request.body.statusCode = QStringLiteral("D");
  TShopEditResponse response;
  proc_SaveRestShopRemove(request, response);
  // A removal travels as an edit request with just two keys. Any further key would risk
  // overwriting shop data along with the status.
  EXPECT_EQ(sentBody("SHOP_EDIT_REQUEST"), R"({"no":1001,"statusCode":"D"})");
  EXPECT_EQ(response.body.statusCode, "D");
}

TEST_F(ShopServiceTest, ReadAndRemovalOfShopZeroAreRefusedWithoutTraffic) {
  TShopInfoResponse info;
  // A default request has number 0. The two refusals share the code 9999 but have different texts,
  // and each carries the service code of its own response.
  proc_GetRestShopInfo({}, info);
  EXPECT_EQ(info.header.serviceCode, "SHOP_INFO_RESPONSE");
  EXPECT_EQ(info.header.resultCode, "9999");
  EXPECT_EQ(info.header.resultMessage, "필수 정보가 없습니다.(no)");

  TShopEditRequest removal;
  removal.body.statusCode = QStringLiteral("D");
  TShopEditResponse removed;
  proc_SaveRestShopRemove(removal, removed);
  EXPECT_EQ(removed.header.serviceCode, "SHOP_EDIT_RESPONSE");
  EXPECT_EQ(removed.header.resultCode, "9999");
  EXPECT_EQ(removed.header.resultMessage, "필수정보가 없습니다.[매장번호]");
  // Checked once at the end, which covers both calls: neither reached the server.
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(ShopServiceTest, SearchBodies) {
  server_.answerAlways("SHOP_SEARCH_REQUEST", Answer::ok(Body::object(R"({"total":0,"pages":0,"list":[]})")));
  // fill changes a default parameter record, so a case names just what differs, and sent is the
  // complete body, so a surplus key fails too.
  struct Case {
    const char* what;
    std::function<void(TShopSearchParams&)> fill;
    const char* sent;
  };
  const Case cases[] = {
      {"page -1 and size 0 go as 0 and 999; nothing else set",
       [](TShopSearchParams& p) {
         // Out-of-range paging is corrected and not refused: page -1 becomes 0, and size 0 becomes
         // 999.
         p.page = -1;
         p.size = 0;
       },
       R"({"page":0,"size":999})"},
      {"every criterion, in order; the account as typed",
       [](TShopSearchParams& p) {
         p.page = 2;
         p.size = 50;
         // Order and direction go out as a pair. A later case sets the order alone, and then
         // neither key is sent.
         p.order = QStringLiteral("name");
         p.direction = QStringLiteral("ASC");
         p.quarterNo = 100;
         p.branchNo = 200;
         p.companyNo = 300;
         p.no = 1001;
         p.searchValue = QStringLiteral("역삼");
         p.statusCodes = {QStringLiteral("Y"), QStringLiteral("N")};
         p.id = QStringLiteral("shop1001");
         p.name = QStringLiteral("역삼분식");
         p.bossName = QStringLiteral("최사장");
         // Bank code and account also need each other. The later cases set one without the other,
         // in both directions, and neither key appears.
         p.bankCode = QStringLiteral("004");
         p.bankAccountNo = QStringLiteral("12340001004");
         p.groupNos = {1, 2};
         p.orderGroupNos = {3};
         // The text becomes a JSON boolean: "Y" gives true, "N" gives false, and an empty text
         // gives no key at all, which is how a search without this filter is told from one for
         // unconnected shops.
         p.connectedYn = QStringLiteral("Y");
         p.partnerCodes = {QStringLiteral("TARSEL")};
         p.partnerShopCode = QStringLiteral("T-1001");
       },
       R"({"page":2,"size":50,"order":"name","direction":"ASC","quarterNo":100,"branchNo":200,"companyNo":300,)"
       R"("no":1001,"searchValue":"역삼","statusCodes":["Y","N"],"id":"shop1001","name":"역삼분식",)"
       R"("bossName":"최사장","bankCode":"004","bankAccountNo":"12340001004","groupNos":[1,2],)"
       R"("orderGroupNos":[3],"connectedYn":true,"partnerCodes":["TARSEL"],"partnerShopCode":"T-1001"})"},
      {"order without direction and a bank code without account send neither; connectedYn N is false",
       [](TShopSearchParams& p) {
         // Page and size are not set here, so the defaults show up as 0 and 999 beside the one
         // criterion that is sent.
         p.order = QStringLiteral("name");
         p.bankCode = QStringLiteral("004");
         p.connectedYn = QStringLiteral("N");
       },
       R"({"page":0,"size":999,"connectedYn":false})"},
      {"an empty connectedYn sends no key; negative numbers stay out",
       [](TShopSearchParams& p) {
         // A positive size is kept as it is. The numbers -1 and -5 count as not set, just as 0
         // does in the first case.
         p.size = 20;
         p.companyNo = -1;
         p.no = -5;
         p.bankAccountNo = QStringLiteral("1234");
       },
       R"({"page":0,"size":20})"},
  };
  for (const Case& c : cases) {
    server_.clearReceived();
    TShopSearchRequest request;
    c.fill(request.body);
    TShopSearchResponse response;
    proc_GetRestShopSearch(request, response);
    EXPECT_EQ(response.header.resultCode, "0000") << c.what;
    EXPECT_EQ(sentBody("SHOP_SEARCH_REQUEST"), c.sent) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Readers

// A shop as the server sends it, phones and the account enciphered.
std::string shopDetail() {
  // The values are chosen to differ between neighbouring fields, such as six consecutive agreement
  // dates and five different store codes, so a reader that mixes up two keys is noticed. Phones
  // and the bank account are enciphered here, while the account inside vbank is plain.
  return R"({"no":1004,"statusCode":"Y","id":"shop1004","name":"역삼커피","businessName":"역삼커피 본점",)"
         R"("businessClass":"카페","businessType":"음식점","contactName":"정담당","contactTelNo":")" +
         cipher("01044441004") + R"(","bossName":"정사장","email":"c@example.com","telNo":")" + cipher("0255551004") +
         R"(","cellNo":")" + cipher("01033331004") +
         R"(","registrationNo":"120-10-01004","registrationSubNo":"0012","address":"서울특별시 강남구 역삼동",)"
         R"("addressBunji":"823","addressDetail":"1층","addressStreet":"서울특별시 강남구 테헤란로",)"
         R"("addressBuilding":"129","bankCode":"004","bankAccountNo":")" +
         cipher("12340001004") +
         R"(","bankAccountOwner":"정사장","vanSStoreCode":"SM","vanKStoreCode":"KC","vanIStoreCode":"KS",)"
         R"("vanCStoreCode":"NC","vanNStoreCode":"KN","lng":127.0332,"lat":37.4989,"agree1Dt":"2024-01-15",)"
         R"("agree2Dt":"2024-01-16","agree3Dt":"2024-01-17","vanAgree1Dt":"2024-01-18","vanAgree2Dt":"2024-01-19",)"
         R"("vanAgree3Dt":"2024-01-20","staffMemo":"기사 메모","memo":"매장 메모","telNoConfirm":true,)"
         R"("addressConfirm":false,"connectedYn":true,)"
         R"("company":{"no":300,"kindCode":"A","name":"역삼지점","quarter":{"no":100,"name":"타르셀"},)"
         R"("branch":{"no":200,"name":"강남지사"}},)"
         R"("group":{"no":2,"name":"테헤란권","orderDelaySeconds":120,"color":"#3366FF"},)"
         R"("orderGroup":{"no":1,"companyNo":300,"name":"역삼권"},)"
         R"("setting":{"shopNo":1004,"manageTypeCode":"C","orderBlockYn":true,"optionValues":{"ownerId":"OWN-1004"}},)"
         R"("partners":[{"no":5,"partnerCode":"TARSEL","partnerName":"타르셀","partnerShopCode":"T-1004"}],)"
         R"("data":{"dayOrderCount":2,"dayCompleteCount":1,"monthOrderCount":30,"monthCompleteCount":29},)"
         R"("deposit":{"shopNo":1004,"totalPrice":42000.5,"readyManagePrice":300},)"
         R"("vbank":{"vbankCode":"020","vbankAccountNo":"90055551004","vbankAccountOwner":"역삼커피"},)"
         R"("createdDt":"2024-01-15 09:00:00","modifiedDt":"2024-04-20 09:00:00"})";
}

// Checks the part that the detail record, the search item and an order's shop have in common, so
// the three readers are held to the same result. The checks are not fatal, so one wrong field does
// not hide the others.
void expectSummary(const TShopSummaryDto& s) {
  EXPECT_EQ(s.no, 1004);
  EXPECT_EQ(s.statusCode, "Y");
  EXPECT_EQ(s.id, "shop1004");
  EXPECT_EQ(s.name, "역삼커피");
  EXPECT_EQ(s.businessName, "역삼커피 본점");
  EXPECT_EQ(s.businessClass, "카페");
  EXPECT_EQ(s.businessType, "음식점");
  EXPECT_EQ(s.contactName, "정담당");
  // Readable digits here mean that the reader deciphered the phone, as the JSON holds it
  // enciphered. The same holds for telNo, cellNo and bankAccountNo below.
  EXPECT_EQ(s.contactTelNo, "01044441004");
  EXPECT_EQ(s.bossName, "정사장");
  EXPECT_EQ(s.email, "c@example.com");
  EXPECT_EQ(s.telNo, "0255551004");
  EXPECT_EQ(s.cellNo, "01033331004");
  EXPECT_EQ(s.registrationNo, "120-10-01004");  // as it comes
  EXPECT_EQ(s.registrationSubNo, "0012");
  EXPECT_EQ(s.address, "서울특별시 강남구 역삼동");
  EXPECT_EQ(s.addressBunji, "823");
  EXPECT_EQ(s.addressDetail, "1층");
  EXPECT_EQ(s.addressStreet, "서울특별시 강남구 테헤란로");
  EXPECT_EQ(s.addressBuilding, "129");
  EXPECT_EQ(s.bankCode, "004");
  EXPECT_EQ(s.bankAccountNo, "12340001004");
  EXPECT_EQ(s.bankAccountOwner, "정사장");
  // Joined in the order S, K, I, C, N, the five two-letter values form one text, and two swapped
  // codes would change it.
  EXPECT_EQ(s.vanSStoreCode + s.vanKStoreCode + s.vanIStoreCode + s.vanCStoreCode + s.vanNStoreCode, "SMKCKSNCKN");
  // 127.0332 has no exact binary form, so the comparison allows the last few bits to differ.
  EXPECT_DOUBLE_EQ(s.lng, 127.0332);
  EXPECT_DOUBLE_EQ(s.lat, 37.4989);
  EXPECT_TRUE(s.telNoConfirm);
  EXPECT_FALSE(s.addressConfirm);
  EXPECT_TRUE(s.connectedYn);
  EXPECT_EQ(s.company.no, 300);
  EXPECT_EQ(s.company.name, "역삼지점");
  EXPECT_EQ(s.company.quarter.no, 100);
  EXPECT_EQ(s.company.branch.name, "강남지사");
  EXPECT_EQ(s.group.no, 2);
  EXPECT_EQ(s.group.name, "테헤란권");
  EXPECT_EQ(s.group.orderDelaySeconds, 120);
  EXPECT_EQ(s.group.color, "#3366FF");
  EXPECT_EQ(s.orderGroup.no, 1);
  EXPECT_EQ(s.orderGroup.name, "역삼권");
  // The half shows that the deposit is read as a fraction and not cut to a whole number.
  EXPECT_DOUBLE_EQ(s.deposit.totalPrice, 42000.5);
  EXPECT_DOUBLE_EQ(s.deposit.readyManagePrice, 300);
  EXPECT_EQ(s.data.dayOrderCount, 2);
  EXPECT_EQ(s.data.dayCompleteCount, 1);
  EXPECT_EQ(s.data.monthOrderCount, 30);
  EXPECT_EQ(s.data.monthCompleteCount, 29);
  EXPECT_EQ(s.createdDt, "2024-01-15 09:00:00");
  EXPECT_EQ(s.modifiedDt, "2024-04-20 09:00:00");
}

TEST_F(ShopServiceTest, DetailReaderReadsEveryMemberAndNestedPart) {
  TShopDetailDto d;
  // The reader is called on parsed JSON directly, so neither a request nor a login takes part.
  proc_GetShopDetailDto(ApiUtils::jParseObject(QByteArray::fromStdString(shopDetail())), d);
  expectSummary(d);
  // Three dates in one comparison, with a separator, so an exchange or a gap shows up in a single
  // message.
  EXPECT_EQ(d.agree1Dt + "|" + d.agree2Dt + "|" + d.agree3Dt, "2024-01-15|2024-01-16|2024-01-17");
  EXPECT_EQ(d.vanAgree1Dt + "|" + d.vanAgree2Dt + "|" + d.vanAgree3Dt, "2024-01-18|2024-01-19|2024-01-20");
  EXPECT_EQ(d.staffMemo, "기사 메모");
  EXPECT_EQ(d.memo, "매장 메모");
  EXPECT_EQ(d.setting.shopNo, 1004);
  EXPECT_EQ(d.setting.manageTypeCode, "C");
  EXPECT_TRUE(d.setting.orderBlockYn);
  EXPECT_EQ(d.setting.optionValues, (TOptionValues{{"ownerId", "OWN-1004"}}));
  ASSERT_EQ(d.partners.size(), 1);
  EXPECT_EQ(d.partners[0].no, 5);
  EXPECT_EQ(d.partners[0].partnerCode, "TARSEL");
  EXPECT_EQ(d.partners[0].partnerName, "타르셀");
  EXPECT_EQ(d.partners[0].partnerShopCode, "T-1004");
  // vbank is read after partners, so this value also shows that the reader got past the partner
  // list.
  EXPECT_EQ(d.vbank.vbankCode, "020");
  EXPECT_EQ(d.vbank.vbankAccountNo, "90055551004");
  // An empty log does not prove a full read for the detail reader, which can fail silently; the
  // field checks above do that.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(ShopServiceTest, SearchReaderLeavesOutTheAgreementsAndMemosAndReadsTheShortSettings) {
  const std::string item = shopDetail();
  TShopSearchDto s;
  // The same JSON as for the detail reader, so the keys that a search item has no use for are
  // present and must do no harm.
  proc_GetShopSearch(ApiUtils::jParseObject(QByteArray::fromStdString(item)), s);
  expectSummary(s);
  EXPECT_EQ(s.setting.manageTypeCode, "C");
  // This label differs from the one func_GetManageTypeName gives for the same code C, 건당관리비. The
  // two texts come from different places and cannot stand in for each other.
  EXPECT_EQ(s.setting.viewManageTypeCode, "건 관리비");  // the settings view's label
  EXPECT_TRUE(s.setting.orderBlockYn);
  EXPECT_EQ(s.setting.optionValues, (TOptionValues{{"ownerId", "OWN-1004"}}));
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(ShopServiceTest, ShortPhonesStayAsSentAndAnAbsentObjectReadsNothing) {
  TShopDetailDto d;
  d.name = QStringLiteral("kept");
  // An empty object leaves the record alone and does not reset it, so a caller that reuses a
  // record keeps its old values.
  proc_GetShopDetailDto(ApiUtils::JsonObject(), d);
  EXPECT_EQ(d.name, "kept");
  // Shorter than any cipher text: taken as it came.
  proc_GetShopDetailDto(ApiUtils::jParseObject(R"({"no":7,"telNo":"0255551","cellNo":" 010 ","contactTelNo":""})"), d);
  EXPECT_EQ(d.no, 7);
  EXPECT_EQ(d.telNo, "0255551");
  // The blanks around a short phone are trimmed, although the text is otherwise taken as it came.
  EXPECT_EQ(d.cellNo, "010");
  EXPECT_EQ(d.contactTelNo, "");
}

TEST_F(ShopServiceTest, TheSmallReadersAndASilentDetailFailure) {
  // partners that is not an array: the detail reader is silent and the
  // record keeps what was read before it.
  TShopDetailDto d;
  // no and name are read first, then "x" fails as an array and ends the read. vbank comes after
  // it, so its code stays empty although the JSON holds "020", and a caller gets a half-filled
  // record without an entry in the log.
  proc_GetShopDetailDto(ApiUtils::jParseObject(R"({"no":9,"name":"앞","partners":"x","vbank":{"vbankCode":"020"}})"), d);
  EXPECT_EQ(d.no, 9);
  EXPECT_EQ(d.name, "앞");
  EXPECT_EQ(d.vbank.vbankCode, "");
  EXPECT_EQ(ServiceTest::errorLog(), "");

  TShopGroupSummaryDto g;
  ShopService::proc_GetShopGroupSummary(ApiUtils::jParseObject(R"({"no":3,"name":"그룹","orderDelaySeconds":30,"color":"#FFF"})"), g);
  EXPECT_EQ(g.no, 3);
  EXPECT_EQ(g.orderDelaySeconds, 30);
  EXPECT_EQ(g.color, "#FFF");
  TDataShopDto counts;
  // The two keys are the first and the last of the four counts, and the missing ones between them
  // do not stop the read.
  proc_GetDataShopInfo(ApiUtils::jParseObject(R"({"dayOrderCount":4,"monthCompleteCount":9})"), counts);
  EXPECT_EQ(counts.dayOrderCount, 4);
  EXPECT_EQ(counts.monthCompleteCount, 9);
  TShopPartnerDto link;
  proc_GetShopPartner(ApiUtils::jParseObject(R"({"no":2,"partnerCode":"YOGI","partnerShopCode":"Y-1"})"), link);
  EXPECT_EQ(link.partnerCode, "YOGI");
  EXPECT_EQ(link.partnerShopCode, "Y-1");
}

TEST_F(ShopServiceTest, ManageTypeLabels) {
  EXPECT_EQ(func_GetManageTypeName(QStringLiteral("D")), "일관리비");
  EXPECT_EQ(func_GetManageTypeName(QStringLiteral("C")), "건당관리비");
  EXPECT_EQ(func_GetManageTypeName(QStringLiteral("A")), "누적관리비");
  // An unknown code gives an empty label, not the code itself.
  EXPECT_EQ(func_GetManageTypeName(QStringLiteral("X")), "");
}

TEST_F(ShopServiceTest, InfoAnswerIsReadAndTheDepositWindowsReadCopiesTheHeader) {
  // Each scripted answer serves the next request of its kind, so the answers below are set up just
  // before the call that uses them.
  server_.script("SHOP_INFO_REQUEST", Answer::ok(Body::object(shopDetail())));
  TShopInfoRequest request;
  request.body.no = 1004;
  TShopInfoResponse response;
  proc_GetRestShopInfo(request, response);
  EXPECT_EQ(sentBody("SHOP_INFO_REQUEST"), R"({"no":1004})");
  // The same reader is used for an answer as in the direct tests, so the phone arrives deciphered.
  EXPECT_EQ(response.body.telNo, "0255551004");
  EXPECT_EQ(response.body.partners.size(), 1);

  // The refusal carries a complete shop on purpose. The number staying 0 below then shows that the
  // body of a refused answer is not read, while its code and message are passed on.
  server_.script("SHOP_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(shopDetail())));
  TShopDetailReply refused;
  proc_GetRestShopDetail(0, refused);  // no test of the number
  // Index 1, because the received requests were not cleared after the first read. Shop 0 reaches
  // the server here, although proc_GetRestShopInfo refuses it locally.
  EXPECT_EQ(sentBody("SHOP_INFO_REQUEST", 1), R"({"no":0})");
  EXPECT_EQ(refused.header.resultCode, "0012");
  EXPECT_EQ(refused.header.resultMessage, "자료가 없습니다.");
  EXPECT_EQ(refused.shop.no, 0);

  server_.script("SHOP_INFO_REQUEST", Answer::ok(Body::object(shopDetail())));
  TShopDetailReply reply;
  proc_GetRestShopDetail(1004, reply);
  EXPECT_EQ(reply.header.resultCode, "0000");
  // vbank is among the last parts to be read, so it stands for the whole shop here.
  EXPECT_EQ(reply.shop.vbank.vbankCode, "020");

  // A dead server: silent, the reply as it was.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TShopDetailReply dead;
  proc_GetRestShopDetail(1004, dead);
  // After a failed connection the result code stays empty, neither "0000" nor "9999". A caller has
  // to test for success, as there is neither an error code nor a log entry to look for.
  EXPECT_EQ(dead.header.resultCode, "");
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

TEST_F(ShopServiceTest, TheAmountsEditSendsEveryStepWholeAndReadsTheKeptList) {
  // The server's answer puts countFeeUnit before countFee, the reverse of the order in which the
  // request sends them; keys are read by name, so both work.
  server_.script("SHOP_AMOUNTS_EDIT_REQUEST", Answer::ok(Body::object(
      R"({"amounts":[{"no":10011,"toAmount":30000,"fee":0,"countFeeUnit":"F","countFee":0},)"
      R"({"no":10013,"toAmount":45000.5,"fee":700,"countFeeUnit":"P","countFee":0.1}]})")));
  TShopAmountsEditRequest request;
  request.body.shopNo = 1001;
  // The initializers follow the order of the members: number, amount, fee, unit, count fee. In the
  // sent JSON the last two change places, so the braces must not be copied from the body text.
  request.body.amounts = {{10011, 30000, 0, QStringLiteral("F"), 0}, {0, 45000.5, 700, QStringLiteral("P"), 0.1}};
  TShopAmountsEditResponse response;
  proc_SaveRestShopAmountsEdit(request, response);
  EXPECT_EQ(sentBody("SHOP_AMOUNTS_EDIT_REQUEST"),
            R"({"shopNo":1001,"amounts":[{"no":10011,"toAmount":30000,"fee":0,"countFee":0,"countFeeUnit":"F"},)"
            R"({"no":0,"toAmount":45000.5,"fee":700,"countFee":0.1,"countFeeUnit":"P"}]})");
  EXPECT_EQ(response.header.resultCode, "0000");
  ASSERT_EQ(response.body.amounts.size(), 2);
  // The second step was sent with number 0 and comes back as 10013. A caller has to continue with
  // the list from the answer, or it would lose the number given to the new step.
  EXPECT_EQ(response.body.amounts[1].no, 10013);
  EXPECT_EQ(response.body.amounts[1].toAmount, 45000.5);
  EXPECT_EQ(response.body.amounts[1].countFeeUnit, "P");
  // Exact equality holds for 0.1 because the literal and the parsed text both round to the same
  // double.
  EXPECT_EQ(response.body.amounts[1].countFee, 0.1);

  // An empty list still goes out; a refusal reads no list.
  server_.clearReceived();
  // The refusal includes a step, so the empty list checked below means that it was skipped and not
  // that there was nothing to read.
  server_.script("SHOP_AMOUNTS_EDIT_REQUEST", Answer::fail("0012", "자료가 없습니다.",
                                                           Body::object(R"({"amounts":[{"no":1,"toAmount":1}]})")));
  // An empty list is not refused locally but goes out as an empty array under its shop.
  request.body.amounts.clear();
  TShopAmountsEditResponse refused;
  proc_SaveRestShopAmountsEdit(request, refused);
  EXPECT_EQ(sentBody("SHOP_AMOUNTS_EDIT_REQUEST"), R"({"shopNo":1001,"amounts":[]})");
  EXPECT_EQ(refused.header.resultCode, "0012");
  EXPECT_TRUE(refused.body.amounts.isEmpty());

  // Shop 0 is refused here, with no traffic.
  server_.clearReceived();
  request.body.shopNo = 0;
  TShopAmountsEditResponse local;
  proc_SaveRestShopAmountsEdit(request, local);
  EXPECT_EQ(local.header.serviceCode, "SHOP_AMOUNTS_EDIT_RESPONSE");
  EXPECT_EQ(local.header.resultCode, "9999");
  // The same text as for the removal of shop 0, but under the service code of the amounts edit.
  EXPECT_EQ(local.header.resultMessage, "필수정보가 없습니다.[매장번호]");
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(ShopServiceTest, OrderDetailReadsItsShopWithTheShopReader) {
  // The order is put together around the same shop JSON, so the nested shop can be held to the
  // same expectations as a shop read by itself. Its phones are enciphered inside the order as
  // well.
  const std::string order = R"({"no":500101,"shopNo":1004,"shop":)" + shopDetail() +
                            R"(,"shopInfo":{"vanKStoreCode":"KC"}})";
  TOrderDetailDto detail;
  OrderService::proc_GetOrderDetailDto(ApiUtils::jParseObject(QByteArray::fromStdString(order)), detail);
  EXPECT_EQ(detail.no, 500101);
  expectSummary(detail.shop);
  // Partners lie outside the summary checks, so this shows that the order's shop is read as a full
  // detail and not as a summary.
  EXPECT_EQ(detail.shop.partners.size(), 1);
  // shopInfo is a separate object beside shop, and reading the large shop first must not keep the
  // order reader from reaching it.
  EXPECT_EQ(detail.shopInfo.vanKStoreCode, "KC");
}

}  // namespace
