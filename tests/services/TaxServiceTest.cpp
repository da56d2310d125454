// The tax service: the two registration checks against the stand-in's
// outside services, the platform's TAX_ requests, and the demo agency's
// answers to all of them.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "net/RestSender.h"
#include "services/TaxService.h"
#include "tools/standin/OutsideWeb.h"

using namespace TaxService;
using standin::Answer;
using standin::Body;
using standin::OutsideWeb;
using standin::WebAnswer;

namespace {

// Reads the bytes as UTF-8, so the Korean text and the host strings reach Qt unchanged.
QString q(const std::string& text) { return QString::fromStdString(text); }

// Base64 of 66 bytes: "+", "/" and "=" must arrive intact.
const char* const serviceKey =
    "Ab+cD/ef0123456789ghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/0123456789abcdefghij==";

void useOutsideHosts(const standin::StandIn& server) {
  const QString host = q(server.host()) + QLatin1Char(':') + QString::number(server.webHttpsPort());
  DeploySettings& settings = DeploySettings::instance();
  settings.set(SettingKey::caFile, q(server.caFilePath()));
  settings.set(SettingKey::publicDataUrl, QStringLiteral("http://") + host);  // always reached over HTTPS
  settings.set(SettingKey::ntsQueryUrl, QStringLiteral("https://") + host + QLatin1Char('/'));
  settings.set(SettingKey::publicDataServiceKey, QString::fromLatin1(serviceKey));
}

// Keeps the outside-service routes in web next to the inherited server they are registered on. As
// a member of the derived class, web is destroyed before the base fixture's own members, so it
// does not outlive the server_ it was built with.
class TaxServiceTest : public ServiceTest::StandInFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the two steps after it use server_.
    StandInFixture::SetUp();
    web = std::make_unique<OutsideWeb>(server_, standin::OutsideWebKeys{"", "", "", serviceKey});
    useOutsideHosts(server_);
    web->addBusiness("1234567890", "01", "계속사업자", "부가가치세 일반과세자");
    web->addBusiness("2208100300", "02", "휴업자", "폐업자");
  }

  static TRegistrationDto number(const char* text) { return TRegistrationDto{QString::fromUtf8(text), {}, {}}; }

  std::unique_ptr<OutsideWeb> web;
};

TEST_F(TaxServiceTest, StatusLookupSendsTheNumberAsTypedWithTheKeyEncodedOverHttps) {
  TRegistrationDto result;
  proc_GetRestRegistrationApi(number("123-45-67890"), result);
  EXPECT_EQ(result.resultCode, QStringLiteral("0000"));
  EXPECT_EQ(result.resultMessage, QStringLiteral("부가가치세 일반과세자"));

  const auto sent = server_.receivedWeb(OutsideWeb::statusPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].listener, standin::Listener::WebHttps);
  EXPECT_EQ(sent[0].method, "POST");
  // queryValue gives the decoded key, which must equal the original character for character. The
  // next check looks at the undecoded query: a literal plus sign there is commonly read as a
  // space, so it has to travel as %2B.
  EXPECT_EQ(sent[0].queryValue("serviceKey"), serviceKey);
  EXPECT_EQ(sent[0].query.find('+'), std::string::npos) << "the key is percent-encoded";
  EXPECT_EQ(sent[0].httpHeader("Content-Type"), "application/json");
  EXPECT_EQ(sent[0].httpHeader("Accept"), "application/json");
  // The hyphens stay in this request, unlike in the taxpayer query, which sends digits only.
  EXPECT_EQ(sent[0].raw, R"({"b_no":["123-45-67890"]})");
}

TEST_F(TaxServiceTest, StatusLookupAnswersByTheReply) {
  struct Case {
    const char* name;
    const char* number;
    // Without a fault, the businesses registered in SetUp answer. With one, routeOnce replaces the
    // answer for the next request only, so a case does not affect the one after it.
    std::optional<WebAnswer> fault;
    const char* code;
    const char* message;
    // Tells whether the case adds an entry to the error log.
    bool reported;
  };
  // Separates an answer that says no from an answer that can't be used. A readable reply with a
  // status other than OK gets the "not valid" message and no log entry, even with HTTP 400.
  // Unreadable text, an empty data list and a dropped connection all end in the same lookup error
  // and are logged.
  const std::vector<Case> cases = {
      {"closed business", "220-81-00300", std::nullopt, "0012", "폐업자", false},
      {"status not OK", "1234567890", WebAnswer::json(R"({"status_code":"BAD_JSON_REQUEST"})", 400), "9999",
       "정보가 유효하지 않습니다.", false},
      {"not JSON", "1234567890", WebAnswer::text("<html>gateway</html>", "text/html", 502), "9999", "국세청 확인 오류",
       true},
      {"no data", "1234567890", WebAnswer::json(R"({"status_code":"OK","data":[]})"), "9999", "국세청 확인 오류", true},
      {"closed connection", "1234567890", WebAnswer::dropConnection(), "9999", "국세청 확인 오류", true},
  };
  // Running total, since the log keeps growing through the test. Over the five cases it goes 0, 0,
  // 1, 2, 3, so a missing entry and a surplus one both show up at the case that caused them.
  int reports = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fault) server_.routeOnce("POST", OutsideWeb::statusPath, *c.fault);
    TRegistrationDto result;
    proc_GetRestRegistrationApi(number(c.number), result);
    EXPECT_EQ(result.resultCode, QString::fromLatin1(c.code));
    EXPECT_EQ(result.resultMessage, QString::fromUtf8(c.message));
    if (c.reported) ++reports;
    EXPECT_EQ(ServiceTest::errorLog().count(QLatin1String("TaxService.proc_GetRestRegistrationApi:")), reports);
  }
  // Nothing answers on this port, so the connection itself fails. The address is given as bare
  // host:port, without a scheme. It is the fourth logged failure, hence reports + 1 below.
  DeploySettings::instance().set(SettingKey::publicDataUrl, QStringLiteral("127.0.0.1:%1").arg(ServiceTest::deadPort()));
  TRegistrationDto result;
  proc_GetRestRegistrationApi(number("1234567890"), result);
  EXPECT_EQ(result.resultMessage, QStringLiteral("국세청 확인 오류"));
  const QString log = ServiceTest::errorLog();
  EXPECT_EQ(log.count(QLatin1String("TaxService.proc_GetRestRegistrationApi:")), reports + 1);
  // A failed request must not carry its key into the log. The search covers the start of
  // serviceKey as written, the same start percent-encoded, and the parameter name; when serviceKey
  // changes, both prefixes have to change with it.
  EXPECT_FALSE(log.contains(QLatin1String("Ab+cD")) || log.contains(QLatin1String("Ab%2BcD")) ||
               log.contains(QLatin1String("serviceKey")));
}

TEST_F(TaxServiceTest, EmptyNumberGivesItsCodeWithoutTraffic) {
  // The second text holds only blanks and hyphens. It counts as empty too, so the check has to
  // look at what remains once the separators are gone, not at the length of the input.
  for (const char* text : {"", " - - "}) {
    SCOPED_TRACE(text);
    TRegistrationDto api, verification;
    proc_GetRestRegistrationApi(number(text), api);
    proc_GetRestRegistrationVerification(number(text), verification);
    for (const TRegistrationDto* r : {&api, &verification}) {
      EXPECT_EQ(r->resultCode, QStringLiteral("1015"));
      EXPECT_EQ(r->resultMessage, QStringLiteral("사업자번호를 입력하세요."));
    }
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(TaxServiceTest, TaxpayerQuerySendsTheDigitsInTheExactXml) {
  // SetUp registers no taxpayer, so the number this query asks for is added here, before the call.
  web->addTaxpayer("1234567890", "부가가치세 일반과세자 입니다.");
  TRegistrationDto result;
  proc_GetRestRegistrationVerification(number("123-45-67890"), result);
  EXPECT_EQ(result.resultCode, QStringLiteral("0000"));
  EXPECT_EQ(result.resultMessage, QStringLiteral("부가가치세 일반과세자 입니다."));
  const auto sent = server_.receivedWeb(OutsideWeb::taxpayerPath).at(0);
  EXPECT_EQ(sent.listener, standin::Listener::WebHttps);
  // Compared as a whole string, so the order of the parameters and the empty one at the end are
  // part of the contract.
  EXPECT_EQ(sent.query, "actionId=ATTABZAA001R08&screenId=UTEABAAA13&popupYn=false&realScreenId=");
  EXPECT_EQ(sent.httpHeader("Content-Type"), "text/xml");
  // The number typed as 123-45-67890 arrives as 1234567890 in txprDscmNo. The rest is fixed text
  // compared byte for byte, so even added whitespace or a reordered element fails here.
  EXPECT_EQ(sent.raw,
            "<map id=\"ATTABZAA001R08\"><pubcUserNo/><mobYn>N</mobYn><inqrTrgtClCd>1</inqrTrgtClCd>"
            "<txprDscmNo>1234567890</txprDscmNo><dongCode>05</dongCode><psbSearch>Y</psbSearch>"
            "<map id=\"userReqInfoVO\"/></map>");
}

TEST_F(TaxServiceTest, TaxpayerTextRulesAndReplyFaults) {
  struct Case {
    const char* name;
    std::string reply;
    const char* code;
    const char* message;
  };
  // Wraps a text in the reply's normal envelope, so the cases built with it differ in their
  // wording alone.
  auto map = [](const std::string& text) {
    return "<map id=\"ATTABZAA001R08\"><trtEndCd>Y</trtEndCd><trtCntn>" + text + "</trtCntn></map>";
  };
  // The code depends on the wording, while the text itself is passed on unchanged. "비영리법인" alone
  // gives 0012, but together with the group or state agency wording it gives 0000. The closed case
  // also contains the VAT words, inside its parentheses, and must still give 0012, so finding
  // those words somewhere in the text is not enough.
  const std::vector<Case> cases = {
      {"VAT taxpayer", map("부가가치세 간이과세자 입니다."), "0000", "부가가치세 간이과세자 입니다."},
      {"non-profit group", map("비영리법인 또는 법인으로 보는 단체 입니다."), "0000", "비영리법인 또는 법인으로 보는 단체 입니다."},
      {"state agency", map("국가기관 또는 비영리법인 입니다."), "0000", "국가기관 또는 비영리법인 입니다."},
      {"non-profit only", map("비영리법인 입니다."), "0012", "비영리법인 입니다."},
      {"closed", map("폐업자 (과세유형: 부가가치세 일반과세자) 입니다."), "0012", "폐업자 (과세유형: 부가가치세 일반과세자) 입니다."},
      {"no root", "", "9998", "정보를 확인할 수 없습니다. 잠시 후 확인하세요."},
      {"not XML", "<map><trtCntn>부가가치세", "9999", "국세청 확인 오류"},
      {"DTD", "<!DOCTYPE map [<!ENTITY e \"부가가치세\">]><map><trtCntn>&e;</trtCntn></map>", "9999", "국세청 확인 오류"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.routeOnce("POST", OutsideWeb::taxpayerPath, WebAnswer::text(c.reply, "text/xml;charset=UTF-8"));
    TRegistrationDto result;
    proc_GetRestRegistrationVerification(number("1234567890"), result);
    EXPECT_EQ(result.resultCode, QString::fromLatin1(c.code));
    EXPECT_EQ(result.resultMessage, QString::fromUtf8(c.message));
  }
  // Just the malformed XML and the DTD case are logged. The empty reply has its own code, 9998,
  // and leaves no entry, nor do the texts that were read and judged.
  EXPECT_EQ(ServiceTest::errorLog().count(QLatin1String("TaxService.proc_GetRestRegistrationVerification:")), 2);
}

// ---------------------------------------------------------------------------
// Platform requests

TEST_F(TaxServiceTest, CertificateValidityUsesTheCallersCode) {
  // The service code is left empty at first. The call then returns without sending anything and
  // leaves the response as it was; it does not fill in a code of its own.
  TTaxCertValidRequest request;
  TTaxCertValidResponse response;
  proc_GetRestTaxCertValid(request, response);
  EXPECT_TRUE(server_.receivedAll().empty());
  EXPECT_TRUE(response.header.resultCode.isEmpty());

  server_.script("TAX_CERT_VALID_REQUEST",
                 Answer::ok(Body::object(R"({"expireDate":"2099-12-31 23:59:59","invalidMessage":""})")));
  request.header.serviceCode = QStringLiteral("TAX_CERT_VALID_REQUEST");
  proc_GetRestTaxCertValid(request, response);
  EXPECT_EQ(sentBody("TAX_CERT_VALID_REQUEST"), "{}");
  EXPECT_EQ(response.header.resultCode, QStringLiteral("0000"));
  EXPECT_EQ(response.body.expireDate, QStringLiteral("2099-12-31 23:59:59"));
}

TEST_F(TaxServiceTest, MemberCheckAndCertificateAddressAreClearedOnlyOnceAReplyCame) {
  TTaxMemberCheckPacketDto check;
  // Old values are planted so that an unreadable reply can be seen to leave the packet alone. A
  // caller therefore can't tell such a failure from the packet, which still shows its previous
  // contents.
  check.body = true;
  check.header.resultCode = QStringLiteral("old");
  server_.script("TAX_MEMBER_CHECK_REQUEST", Answer::rawText("not json"));
  proc_GetRestTaxMemberCheck(check);
  EXPECT_TRUE(check.body);
  EXPECT_EQ(check.header.resultCode, QStringLiteral("old"));

  struct Case {
    Answer answer;
    bool member;
  };
  // The body becomes true only for a successful result with a real JSON boolean. A failure code
  // overrides a true body, and the string "true" does not count. The same packet is reused, so the
  // second case also has to clear the true left by the first.
  for (const Case& c : {Case{Answer::ok(Body::boolean(true)), true}, Case{Answer::fail("9999", "x", Body::boolean(true)), false},
                        Case{Answer::ok(Body::text("true")), false}}) {
    server_.script("TAX_MEMBER_CHECK_REQUEST", c.answer);
    proc_GetRestTaxMemberCheck(check);
    EXPECT_EQ(check.body, c.member);
  }
  EXPECT_EQ(sentBody("TAX_MEMBER_CHECK_REQUEST"), "{}");

  TTaxCertUrlPacketDto url;
  // Unlike the member check, a failing result keeps its body here: the address is delivered
  // together with code 0012.
  server_.script("TAX_CERT_URL_REQUEST", Answer::fail("0012", "인증서 미등록", Body::text("https://tax.example/cert")));
  proc_GetRestTaxCertUrl(url);
  EXPECT_EQ(url.header.resultCode, QStringLiteral("0012"));
  EXPECT_EQ(url.body, QStringLiteral("https://tax.example/cert"));
  EXPECT_EQ(ServiceTest::errorLog(), QString()) << "these two keep their errors out of the error log";
}

TEST_F(TaxServiceTest, MemberJoinSendsItsThirteenMembersInOrder) {
  // Fifteen values are filled in but thirteen are sent: the second password entry and the
  // registration number 2118100200 do not appear in the expected shape.
  TTaxMemberJoinDto join{"taxid", "pw1", "pw1", "강남지사", "2118100200", "서비스", "배달대행", "정지사", "서울 강남구",
                         "06236", "정담당", "02-555-1234", "010-1234-5678", "", "tax@example.com"};
  TTaxCertMemberIdDuplicatedPacketDto response;
  server_.script("TAX_MEMBER_JOIN_REQUEST", Answer::ok(Body::object()));
  proc_SaveRestTaxMemberJoin(join, response);
  EXPECT_TRUE(response.body);
  const auto body = server_.received("TAX_MEMBER_JOIN_REQUEST").at(0).body();
  EXPECT_EQ(body.shape(),
            "{id:string,pwd:string,businessName:string,businessType:string,businessClass:string,bossName:string,"
            "address:string,postcode:string,contactName:string,contactTelNo:string,contactCellNo:string,"
            "contactFaxNo:string,contactEmail:string}");
  // The password and the mobile number must not go out as typed, whereas the empty fax number
  // stays an empty string.
  EXPECT_NE(body["pwd"].asString(), "pw1");
  EXPECT_NE(body["contactCellNo"].asString(), "010-1234-5678");
  EXPECT_EQ(body["contactFaxNo"].asString(), "");

  // The failure carries a true body, and response still holds true from the first join. The result
  // must nevertheless be false, so it follows the result code; the first join likewise gave true
  // for an empty object.
  server_.script("TAX_MEMBER_JOIN_REQUEST", Answer::fail("0013", "사용할 수 없는 아이디 입니다.", Body::boolean(true)));
  proc_SaveRestTaxMemberJoin(join, response);
  EXPECT_FALSE(response.body);
  EXPECT_EQ(response.header.resultMessage, QStringLiteral("사용할 수 없는 아이디 입니다."));
}

TEST_F(TaxServiceTest, MemberIdCheckIsItsOwnPacketWithTheIdAsBody) {
  localSetting.edit([](TLocalSettingDto& s) { s.token = QStringLiteral("session-9"); });
  struct Case {
    Answer answer;
    bool taken;
  };
  // A failed check counts as taken even though its body says false, so an error can't make an id
  // look free.
  const std::vector<Case> cases = {{Answer::ok(Body::boolean(false)), false},
                                   {Answer::ok(Body::boolean(true)), true},
                                   {Answer::fail("9999", "오류", Body::boolean(false)), true}};
  TTaxMemberJoinDto join;
  join.id = QStringLiteral("taxid");
  for (const auto& c : cases) {
    server_.script("TAX_MEMBER_ID_DUPLICATED_REQUEST", c.answer);
    TTaxCertMemberIdDuplicatedPacketDto response;
    proc_GetRestTaxMemberIdDuplicated(join, response);
    EXPECT_EQ(response.body, c.taken);
  }
  const auto sent = server_.received("TAX_MEMBER_ID_DUPLICATED_REQUEST").at(0);
  // Exactly these four header members, in this order, with the token taken from the local settings
  // edited above. The body is the bare id as a JSON string, not an object.
  EXPECT_EQ(sent.header().keys(), (std::vector<std::string>{"version", "token", "traceNo", "serviceCode"}));
  EXPECT_EQ(sent.header()["token"].asString(), "session-9");
  EXPECT_EQ(sent.body().toJson(), R"("taxid")");

  TTaxCertMemberIdDuplicatedPacketDto kept;
  kept.header.resultCode = QStringLiteral("old");
  // An unreadable reply leaves this packet unchanged as well, but here the failure is logged, in
  // contrast to the member check and the certificate address.
  server_.script("TAX_MEMBER_ID_DUPLICATED_REQUEST", Answer::rawText("<html/>"));
  proc_GetRestTaxMemberIdDuplicated(join, kept);
  EXPECT_EQ(kept.header.resultCode, QStringLiteral("old"));
  EXPECT_TRUE(ServiceTest::errorLog().contains(QLatin1String("TaxService.proc_GetRestTaxMemberIdDuplicated:")));
}

// Each text value contains its own field name, so a value read into the wrong field shows at once.
// The two amounts have fractions, which would be lost if they were read as integers.
const char* const billJson = R"({"no":1,"fromPartnerCode":"fromPartnerCode-1","fromCompanyNo":3,"fromStaffNo":4,"fromShopNo":5,"toPartnerCode":"toPartnerCode-5","toCompanyNo":7,"toStaffNo":8,"toShopNo":9,"chargeDirection":"chargeDirection-9","issueType":"issueType-10","purposeType":"purposeType-11","issueTiming":"issueTiming-12","taxType":"taxType-13","fromBusinessName":"fromBusinessName-14","fromBusinessClass":"fromBusinessClass-15","fromBusinessType":"fromBusinessType-16","fromContactName":"fromContactName-17","fromBossName":"fromBossName-18","fromEmail":"fromEmail-19","fromTelNo":"fromTelNo-20","fromCellNo":"fromCellNo-21","fromRegistrationNo":"fromRegistrationNo-22","fromRegistrationSubNo":"fromRegistrationSubNo-23","fromAddress":"fromAddress-24","fromAddressBunji":"fromAddressBunji-25","fromAddressDetail":"fromAddressDetail-26","fromAddressStreet":"fromAddressStreet-27","fromAddressBuilding":"fromAddressBuilding-28","toBusinessName":"toBusinessName-29","toBusinessClass":"toBusinessClass-30","toBusinessType":"toBusinessType-31","toContactName":"toContactName-32","toBossName":"toBossName-33","toEmail":"toEmail-34","toTelNo":"toTelNo-35","toCellNo":"toCellNo-36","toRegistrationNo":"toRegistrationNo-37","toRegistrationSubNo":"toRegistrationSubNo-38","toAddress":"toAddress-39","toAddressBunji":"toAddressBunji-40","toAddressDetail":"toAddressDetail-41","toAddressStreet":"toAddressStreet-42","toAddressBuilding":"toAddressBuilding-43","itemDate":"itemDate-44","itemName":"itemName-45","supplyCost":1000.5,"tax":100.05,"mgtKey":"mgtKey-48","itemKey":"itemKey-49","ntsConfirmNum":"ntsConfirmNum-50","issueDt":"issueDt-51","issueCode":53,"issueMessage":"issueMessage-53","stateDt":"stateDt-54","stateCode":56,"stateMessage":"stateMessage-56","ntsDt":"ntsDt-57","ntsCode":"ntsCode-58","ntsMessage":"ntsMessage-59","createdDt":"createdDt-60","modifiedDt":"modifiedDt-61"})";

TEST_F(TaxServiceTest, BillSearchSendsItsKeysInOrderAndReadsEveryField) {
  TTaxBillSearchRequest request;
  TTaxBillSearchResponse response;
  request.body.fromItemDate = QStringLiteral("2024-05-01");
  request.body.toItemDate = QStringLiteral("2024-05-31");
  // Both dates are set but the service code is not, which is enough for the call to refuse locally
  // with 9999 and send nothing.
  proc_GetRestTaxBillSearch(request, response);
  EXPECT_EQ(response.header.resultCode, QStringLiteral("9999"));
  EXPECT_EQ(response.header.resultMessage, QStringLiteral("필수 정보가 없습니다."));
  EXPECT_TRUE(server_.receivedAll().empty());

  server_.script("TAX_BILL_SEARCH_REQUEST",
                 Answer::ok(Body::object(std::string(R"({"total":1,"pages":1,"list":[)") + billJson + "]}")));
  request.header.serviceCode = QStringLiteral("TAX_BILL_SEARCH_REQUEST");
  request.body.companyNo = 3;
  request.body.shopNo = 7;
  request.body.fromYn = QStringLiteral("N");
  request.body.mgtKey = QStringLiteral("M-1");
  // A fresh response drops the 9999 left by the refused call, so what is checked below comes from
  // this reply.
  response = TTaxBillSearchResponse();
  proc_GetRestTaxBillSearch(request, response);
  // Page 0 and size 999 are sent although the test does not set them. fromYn is a text in the
  // request, and "N" becomes the JSON boolean false.
  EXPECT_EQ(sentBody("TAX_BILL_SEARCH_REQUEST"),
            R"({"page":0,"size":999,"fromItemDate":"2024-05-01","toItemDate":"2024-05-31","fromYn":false,)"
            R"("companyNo":3,"shopNo":7,"mgtKey":"M-1"})");
  ASSERT_EQ(response.body.list.size(), 1);
  EXPECT_EQ(response.body.total, 0) << "total and pages are not read";
  const TTaxBillDto& bill = response.body.list[0];
  EXPECT_EQ(bill.no, 1);
  EXPECT_EQ(bill.fromPartnerCode, QStringLiteral("fromPartnerCode-1"));
  EXPECT_EQ(bill.toShopNo, 9);
  EXPECT_EQ(bill.fromTelNo, QStringLiteral("fromTelNo-20")) << "not deciphered";
  EXPECT_EQ(bill.supplyCost, 1000.5);
  EXPECT_EQ(bill.tax, 100.05);
  EXPECT_EQ(bill.issueCode, 53);
  EXPECT_EQ(bill.stateCode, 56);
  EXPECT_EQ(bill.modifiedDt, QStringLiteral("modifiedDt-61"));
}

// ---------------------------------------------------------------------------
// The demo agency

class TaxDemoTest : public ServiceTest::DemoFixture {
 protected:
  void SetUp() override {
    // The key is stored before the base set-up, so anything that reads it there already finds it.
    // The hosts have to wait until afterwards, because they need the server's address and port.
    DeploySettings::instance().set(SettingKey::publicDataServiceKey, QString::fromLatin1(serviceKey));
    DemoFixture::SetUp();
    useOutsideHosts(server_);
  }
  void TearDown() override {
    // Checked before the base tear-down, while the server is still in place.
    EXPECT_TRUE(server_.unscripted().empty());
    DemoFixture::TearDown();
  }
};

TEST_F(TaxDemoTest, DemoNumbersCertificateMembershipAndBills) {
  TRegistrationDto open{QStringLiteral("211-81-00200"), {}, {}}, closed{QStringLiteral("210-10-02001"), {}, {}};
  TRegistrationDto a, b, c, d;
  proc_GetRestRegistrationApi(open, a);
  proc_GetRestRegistrationVerification(open, b);
  proc_GetRestRegistrationApi(closed, c);
  proc_GetRestRegistrationVerification(closed, d);
  // Joins the four codes in call order, 0000, 0000, 0012 and 0012, so one comparison covers both
  // numbers through both lookups.
  EXPECT_EQ(a.resultCode + b.resultCode + c.resultCode + d.resultCode, QStringLiteral("0000000000120012"));
  EXPECT_EQ(c.resultMessage, QStringLiteral("폐업자"));

  TTaxCertValidRequest valid;
  valid.header.serviceCode = QStringLiteral("TAX_CERT_VALID_REQUEST");
  TTaxCertValidResponse validity;
  proc_GetRestTaxCertValid(valid, validity);
  EXPECT_TRUE(validity.body.expireDate.startsWith(QStringLiteral("2099")));

  // 역삼지점 is a tax member, 강남지사 not until it joins.
  TTaxMemberCheckPacketDto member;
  proc_GetRestTaxMemberCheck(member);
  EXPECT_EQ(member.header.resultCode, QStringLiteral("0000"));
  EXPECT_TRUE(member.body);
  // Switches the session to the other agency. The following check sends the same empty request, so
  // the changed answer comes from the login.
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  proc_GetRestTaxMemberCheck(member);
  EXPECT_FALSE(member.body);

  TTaxMemberJoinDto join;
  join.id = QStringLiteral("demo");
  TTaxCertMemberIdDuplicatedPacketDto taken;
  // The order matters from here on: the id is checked before the join, and the join is what turns
  // the member check below to true. The shared packet changes meaning on the way: after the id
  // check true means the id is in use, after the join it means success.
  proc_GetRestTaxMemberIdDuplicated(join, taken);
  EXPECT_TRUE(taken.body);
  join.id = QStringLiteral("newtax");
  proc_GetRestTaxMemberIdDuplicated(join, taken);
  EXPECT_FALSE(taken.body);
  proc_SaveRestTaxMemberJoin(join, taken);
  EXPECT_TRUE(taken.body);
  proc_GetRestTaxMemberCheck(member);
  EXPECT_TRUE(member.body);

  // The certificate page on the stand-in's web listener.
  TTaxCertUrlPacketDto url;
  proc_GetRestTaxCertUrl(url);
  EXPECT_EQ(url.body, QString::fromStdString(server_.webHttpsUrl()) + QStringLiteral("/demo/tax-certificate"));

  TTaxBillSearchRequest search;
  search.header.serviceCode = QStringLiteral("TAX_BILL_SEARCH_REQUEST");
  TTaxBillSearchResponse bills;
  proc_GetRestTaxBillSearch(search, bills);
  EXPECT_EQ(bills.body.list.size(), 3);  // no criteria: every demo bill
  EXPECT_EQ(bills.body.list[0].fromBusinessName, QStringLiteral("강남지사"));
}

}  // namespace
