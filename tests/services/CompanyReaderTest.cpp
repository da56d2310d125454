// The company and company-setting readers: a whole company read end to end
// from a scripted answer, the summary's digits, centre rule and labels, the
// settings' block times, notices and option order, the shares reader and the
// amount steps.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"

using ApiUtils::jParseObject;
using standin::Answer;
using standin::Body;

namespace {

// Shared by sealed() and the readers under test; a phone or account enciphered with a different
// key would not come back as the clear text expected below.
const QString key = QString::fromLatin1(ServiceTest::cipherKey);

// Enciphers a clear value the way an answer carries it, so a test can state the clear number once
// as input and compare the reader's result with it.
QString sealed(const char* plain) { return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E"), key); }

ApiUtils::JsonObject parsed(const QString& json) { return jParseObject(json.toUtf8()); }

// A settings object; `extra` (starting with a comma) is appended.
QString settingJson(const QString& extra = QString()) {
  // The literal stops before its closing brace, which is added after extra; that is why extra has
  // to start with a comma. In the raw text \\n is a JSON escape for a backslash followed by the
  // letter n, so the notices hold those two characters after parsing and not a line break. Many
  // flags are true so that a reader that skips them can be told from one that reads them.
  return QStringLiteral(R"({"quarterNo":100,"branchNo":200,"childNo1":300,"companyNo":300,
    "taxToQuarterYn":true,"insuranceToQuarterYn":true,"taxFeeToQuarterYn":false,"taxSendYn":true,
    "contractDate":"2023-05-08","partnerCodes":["BAEMIN","YOGIYO"],"shareCompanyNos":[400,200],
    "fromBlockTime":"08:00:00","toBlockTime":"23:30:00",
    "exposeBeforeSeconds":30,"exposeOutsideBeforeSeconds":60,"exposeUnassignSeconds":300,
    "exposeOrderGroupBlockYn":true,"exposeOrderGroupDelaySeconds":15,"exposeShareYn":true,
    "exposeSharePartnerCodes":["BAEMIN"],"deliverAssignYn":true,"deliverCancelYn":true,"deliverRejectYn":false,
    "deliverEditPaymentYn":true,"deliverEditPriceYn":false,"deliverAssignForUnassignSeconds":120,
    "deliverAssignDelaySeconds":5,"deliverAssignCancelSeconds":45,"maxDeliverAssign":3,"bundleAutoYn":true,
    "deliverTouchLockSeconds":2,"messageShopDeliverYn":true,"shopRejectUnassignYn":true,"shopUnassignYn":false,
    "shopAssignYn":true,"orderTaxFeeUnit":"P","orderTaxFee":3.3,"orderShareFee":500,"orderParentFee":100,
    "orderCompanyQuarterLoan":50,"bankInFeeFreePrice":100000,"depositChildrenYn":true,"depositOutDates":[10,25],
    "minDepositPrice":10000,"minOrderCompanyDepositPrice":20000,"companyMaxMovePrice":1000000,
    "companyMaxOutPrice":2000000,"staffMaxMovePrice":300000,"staffMaxOutPrice":400000,"shopMaxMovePrice":500000,
    "shopMaxOutPrice":600000,"rainYn":true,"snowYn":false,"holidayYn":true,"rejectRainYn":true,"rejectSnowYn":true,
    "deliverNotice":"비 오는 날\\n천천히\\n안전 운행","shopNotice":"포장 확인\\n부탁드립니다",
    "optionValues":{"shopCompleteTimeShowYn":"Y","anyShareOrderYn":"N","orderAssignCode":"DDO","deliverShareViewYn":"Y"},
    "shareCompanies":[{"no":400,"name":"선릉지사"},{"no":200,"name":"강남지사"}])") +
         extra + u'}';
}

class CompanyReaderTest : public ServiceTest::StandInFixture {};

TEST_F(CompanyReaderTest, CompanyInfoAnswerReadsEveryMemberWithPhonesClearAndOptionsInMemberOrder) {
  // The delimiter j is needed because the text contains )" after a name in parentheses, which
  // would end a plain raw string. Members that a reader should pass over carry telling values,
  // such as "not read", 0.5 or a deposit of 9, so that reading them by mistake shows up. The eight
  // placeholders are filled in one arg() call, which does not search the inserted values for
  // further placeholders.
  const QString detail = QString::fromUtf8(R"j({
    "businessName":"타르셀 역삼지점","businessType":"서비스","businessClass":"배달대행","contactName":"오담당",
    "bossName":"오지점","email":"yeoksam@demo.invalid","telNo":"%1","cellNo":"%2",
    "registrationNo":"220-81-00300","registrationSubNo":"0001",
    "address":"서울특별시 강남구 역삼동","addressBunji":"823","addressDetail":"1층",
    "addressStreet":"서울특별시 강남구 역삼로","addressBuilding":"115",
    "bankCode":"020","bankAccountNo":"%3","bankAccountOwner":"오지점",
    "vanSStoreCode":"S-300","vanKStoreCode":"K-300","vanIStoreCode":"I-300","vanCStoreCode":"C-300","vanNStoreCode":"N-300",
    "lng":127.033,"lat":37.4955,"createdDt":"2023-05-08 09:00:00","modifiedDt":"2024-03-04 12:00:00",
    "no":300,"kindCode":"A","statusCode":"Y","name":"역삼지점",
    "centerAddress":"서울특별시 강남구 도곡동","centerAddressBunji":"411","centerAddressDetail":"2층",
    "centerAddressStreet":"서울특별시 강남구 언주로","centerAddressBuilding":"30","centerLng":127.0465,"centerLat":37.4884,
    "quarterTaxYn":true,"branchImageYn":true,"registrationVerificationDt":"2023-05-08 09:10:00",
    "taxLinkDt":"2023-05-08 09:20:00","taxCertExpireDt":"2099-12-31","employmentInsuranceNo":"EI-300","connectedYn":true,
    "quarter":{"no":100,"name":"타르셀 운영본사","businessName":"타르셀운영(주)","registrationNo":"101-81-00100",
               "telNo":"%4","bankAccountNo":"AS-SENT-100"},
    "branch":{"no":200,"name":"강남지사","registrationNo":"211-81-00200","registrationSubNo":"00-02"},
    "child1":{"no":300,"name":"역삼지점"},"child2":{"no":0,"name":""},
    "deposit":{"companyNo":300,"totalPrice":412000.5,"readyOutPrice":1000},
    "quarterInfo":{"no":100,"kindCode":"Q","statusCode":"Y","name":"타르셀 운영본사","businessName":"타르셀운영(주)",
                   "registrationNo":"101-81-00100","registrationSubNo":"77","telNo":"%5","cellNo":"%6",
                   "bankAccountNo":"%7","lng":127.0364,"lat":37.5001,"quarterTaxYn":true,
                   "centerAddress":"not read","centerLng":0.5,"centerLat":0.25,"branchImageYn":true,
                   "registrationVerificationDt":"2023-03-02 09:10:00","taxLinkDt":"not read",
                   "taxCertExpireDt":"2098-01-01","employmentInsuranceNo":"not read","connectedYn":true,
                   "createdDt":"2023-03-02 09:00:00","modifiedDt":"2024-01-15 10:20:00",
                   "quarter":{"no":100,"name":"not read"},"deposit":{"totalPrice":9},
                   "setting":{"companyNo":100,"orderParentFee":200,
                              "optionValues":{"orderShareViewYn":"Y","anyShareOrderYn":"Y"}},
                   "vbank":{"vbankCode":"004","vbankAccountNo":"90012345678100","vbankAccountOwner":"타르셀운영(주)"}},
    "branchInfo":{"no":200,"kindCode":"B","name":"강남지사",
                  "setting":{"companyNo":200,"deliverNotice":"지사\\n공지"}},
    "childInfo1":{"no":300,"name":"역삼지점","orderParentFee":150.5},
    "setting":%8,
    "vbank":{"vbankCode":"020","vbankAccountNo":"90012345678300","vbankAccountOwner":"오지점","minAmount":10000,
             "ownerCompanyNo":300}})j")
                             .arg(sealed("025550300"), sealed("01030000300"), sealed("00012345678300"),
                                  sealed("0215880100"), sealed("0215880100"), sealed("01010000100"),
                                  sealed("00012345678100"), settingJson());
  server_.script("COMPANY_INFO_REQUEST", Answer::ok(Body::object(detail.toStdString())));

  TCompanyInfoRequest request;
  request.body.no = 300;
  TCompanyInfoResponse response;
  CompanyService::proc_GetRestCompanyInfo(request, response);
  // The company number is the whole body; nothing from the request header appears in it.
  EXPECT_EQ(sentBody("COMPANY_INFO_REQUEST"), R"({"no":300})");
  ASSERT_EQ(response.header.resultCode, "0000");
  const TCompanyDetailDto& c = response.body;

  EXPECT_EQ(c.no, 300);
  EXPECT_EQ(c.kindCode, "A");
  EXPECT_EQ(c.statusCode, "Y");
  EXPECT_EQ(c.name, "역삼지점");
  EXPECT_EQ(c.businessName, "타르셀 역삼지점");
  EXPECT_EQ(c.businessType, "서비스");
  EXPECT_EQ(c.businessClass, "배달대행");
  EXPECT_EQ(c.contactName, "오담당");
  EXPECT_EQ(c.bossName, "오지점");
  EXPECT_EQ(c.email, "yeoksam@demo.invalid");
  // Phones and the bank account arrive enciphered and come out clear. They stay text, so leading
  // zeros survive, as in 025550300 and 00012345678300.
  EXPECT_EQ(c.telNo, "025550300");
  EXPECT_EQ(c.cellNo, "01030000300");
  EXPECT_EQ(c.registrationNo, "220-81-00300");  // as it comes
  EXPECT_EQ(c.registrationSubNo, "");           // not read
  EXPECT_EQ(c.addressStreet, "서울특별시 강남구 역삼로");
  EXPECT_EQ(c.addressBuilding, "115");
  EXPECT_EQ(c.bankCode, "020");
  EXPECT_EQ(c.bankAccountNo, "00012345678300");
  EXPECT_EQ(c.bankAccountOwner, "오지점");
  EXPECT_EQ(c.vanSStoreCode, "S-300");
  EXPECT_EQ(c.vanNStoreCode, "N-300");
  EXPECT_DOUBLE_EQ(c.lng, 127.033);
  EXPECT_EQ(c.createdDt, "2023-05-08 09:00:00");
  EXPECT_EQ(c.modifiedDt, "2024-03-04 12:00:00");
  // Its own centre, both coordinates above 1.
  EXPECT_EQ(c.centerAddress, "서울특별시 강남구 도곡동");
  EXPECT_EQ(c.centerAddressBuilding, "30");
  EXPECT_DOUBLE_EQ(c.centerLng, 127.0465);
  EXPECT_DOUBLE_EQ(c.centerLat, 37.4884);
  EXPECT_TRUE(c.quarterTaxYn);
  EXPECT_TRUE(c.branchImageYn);
  EXPECT_EQ(c.taxLinkDt, "2023-05-08 09:20:00");
  EXPECT_EQ(c.employmentInsuranceNo, "EI-300");
  EXPECT_TRUE(c.connectedYn);
  EXPECT_EQ(c.viewKindCode, "");  // no labels in a detail
  EXPECT_EQ(c.viewStatusCode, "");

  // Business parts of the levels: digits, phones clear, the account as sent.
  EXPECT_EQ(c.quarter.no, 100);
  // A level such as quarter or branch loses its hyphens, 101-81-00100 becoming 1018100100, while
  // the company's own number above keeps them. The two come from different readers, so a change to
  // one form must not spill into the other.
  EXPECT_EQ(c.quarter.registrationNo, "1018100100");
  EXPECT_EQ(c.quarter.telNo, "0215880100");
  // Sent as plain text that is no cipher text, and expected back unchanged: for a level the
  // account is not deciphered, although the phone beside it is.
  EXPECT_EQ(c.quarter.bankAccountNo, "AS-SENT-100");
  EXPECT_EQ(c.branch.registrationNo, "2118100200");
  // The sub number of a level is read and reduced to digits as well, 00-02 becoming 0002; in the
  // company's own detail it stays empty.
  EXPECT_EQ(c.branch.registrationSubNo, "0002");
  EXPECT_EQ(c.child1.name, "역삼지점");
  // The answer sends child2 with number 0 and an empty name, which stands for an unused level.
  EXPECT_EQ(c.child2.no, 0);
  EXPECT_DOUBLE_EQ(c.deposit.totalPrice, 412000.5);
  EXPECT_DOUBLE_EQ(c.deposit.readyOutPrice, 1000);

  // The quarter's detail: its centre kept, no centre texts, levels or deposit.
  const TParentCompanyDetailDto& q = c.quarterInfo;
  EXPECT_EQ(q.no, 100);
  EXPECT_EQ(q.kindCode, "Q");
  EXPECT_EQ(q.registrationNo, "101-81-00100");
  // The answer sends "77" here, so the empty value shows that a parent's sub number is skipped,
  // just like the company's own.
  EXPECT_EQ(q.registrationSubNo, "");
  EXPECT_EQ(q.telNo, "0215880100");
  EXPECT_EQ(q.cellNo, "01010000100");
  EXPECT_EQ(q.bankAccountNo, "00012345678100");
  // Both values lie below 1. For the company itself the centre rule would put the registered
  // 127.0364 and 37.5001 here; a parent detail keeps what was sent.
  EXPECT_DOUBLE_EQ(q.centerLng, 0.5);
  EXPECT_DOUBLE_EQ(q.centerLat, 0.25);
  EXPECT_EQ(q.centerAddress, "");
  EXPECT_TRUE(q.branchImageYn);
  EXPECT_EQ(q.registrationVerificationDt, "2023-03-02 09:10:00");
  EXPECT_EQ(q.taxLinkDt, "");
  EXPECT_EQ(q.taxCertExpireDt, "2098-01-01");
  EXPECT_EQ(q.employmentInsuranceNo, "");
  EXPECT_EQ(q.modifiedDt, "2024-01-15 10:20:00");
  // The answer holds a quarter numbered 100 and a deposit of 9 inside quarterInfo; the defaults
  // here show that a parent detail does not read its own levels or deposit.
  EXPECT_EQ(q.quarter.no, 0);
  EXPECT_DOUBLE_EQ(q.deposit.totalPrice, 0);
  // Settings are read for the parent as well, from the object nested inside quarterInfo.
  EXPECT_DOUBLE_EQ(q.setting.orderParentFee, 200);
  ASSERT_EQ(q.setting.optionValues.size(), 2);
  // The answer sends orderShareViewYn before anyShareOrderYn. Sorted keys would put
  // anyShareOrderYn first, so this checks that the members keep the order they were sent in.
  EXPECT_EQ(q.setting.optionValues[0].key, "orderShareViewYn");
  // Sent in clear, unlike bankAccountNo, and expected back unchanged.
  EXPECT_EQ(q.vbank.vbankAccountNo, "90012345678100");
  EXPECT_EQ(c.branchInfo.name, "강남지사");
  // The backslash and the letter n in the sent notice become one carriage return, in a parent's
  // settings as in the company's own.
  EXPECT_EQ(c.branchInfo.setting.deliverNotice, "지사\r공지");
  EXPECT_EQ(c.childInfo1.no, 300);
  // This fee sits directly on the child's object, whereas the quarter's fee of 200 above comes
  // from its settings.
  EXPECT_DOUBLE_EQ(c.childInfo1.orderParentFee, 150.5);
  // The answer has no childInfo2, so the record keeps its default number.
  EXPECT_EQ(c.childInfo2.no, 0);

  // The company's own settings.
  const TCompanySettingDto& s = c.setting;
  EXPECT_EQ(s.quarterNo, 100);
  EXPECT_EQ(s.branchNo, 200);
  EXPECT_EQ(s.childNo1, 0);  // not read
  EXPECT_EQ(s.companyNo, 300);
  EXPECT_TRUE(s.taxToQuarterYn);
  EXPECT_TRUE(s.insuranceToQuarterYn);
  EXPECT_FALSE(s.taxFeeToQuarterYn);
  EXPECT_TRUE(s.taxSendYn);
  EXPECT_EQ(s.contractDate, "2023-05-08");
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(s.partnerCodes, (TArgOfString{"BAEMIN", "YOGIYO"}));
  // Kept in the order sent, 400 before 200, and not sorted.
  EXPECT_EQ(s.shareCompanyNos, (TArgOfInteger{400, 200}));
  EXPECT_EQ(s.fromBlockTime, "08:00:00");
  EXPECT_EQ(s.toBlockTime, "23:30:00");
  EXPECT_EQ(s.exposeOutsideBeforeSeconds, 60);
  EXPECT_TRUE(s.exposeOrderGroupBlockYn);
  EXPECT_EQ(s.exposeOrderGroupDelaySeconds, 15);
  EXPECT_EQ(s.exposeSharePartnerCodes, (TArgOfString{"BAEMIN"}));
  EXPECT_TRUE(s.deliverAssignYn);
  EXPECT_FALSE(s.deliverRejectYn);
  EXPECT_EQ(s.deliverAssignCancelSeconds, 45);
  EXPECT_EQ(s.maxDeliverAssign, 3);
  EXPECT_EQ(s.deliverTouchLockSeconds, 2);
  EXPECT_TRUE(s.messageShopDeliverYn);
  EXPECT_FALSE(s.shopUnassignYn);
  EXPECT_EQ(s.orderTaxFeeUnit, "P");
  EXPECT_DOUBLE_EQ(s.orderTaxFee, 3.3);
  EXPECT_DOUBLE_EQ(s.orderShareFee, 500);
  EXPECT_DOUBLE_EQ(s.orderCompanyQuarterLoan, 50);
  EXPECT_DOUBLE_EQ(s.bankInFeeFreePrice, 100000);
  EXPECT_TRUE(s.depositChildrenYn);
  EXPECT_EQ(s.depositOutDates, (TArgOfInteger{10, 25}));
  EXPECT_DOUBLE_EQ(s.minOrderCompanyDepositPrice, 20000);
  EXPECT_DOUBLE_EQ(s.shopMaxOutPrice, 600000);
  EXPECT_TRUE(s.rainYn);
  EXPECT_FALSE(s.snowYn);
  EXPECT_TRUE(s.holidayYn);
  EXPECT_TRUE(s.rejectRainYn);
  EXPECT_TRUE(s.rejectSnowYn);
  // Each backslash followed by n turns into a carriage return, so the two in this notice give
  // three parts.
  EXPECT_EQ(s.deliverNotice, "비 오는 날\r천천히\r안전 운행");
  EXPECT_EQ(s.shopNotice, "포장 확인\r부탁드립니다");
  // Compared as an ordered list. By alphabet anyShareOrderYn would come first; the answer starts
  // with shopCompleteTimeShowYn, and so must the result.
  const TOptionValues options{{"shopCompleteTimeShowYn", "Y"},
                              {"anyShareOrderYn", "N"},
                              {"orderAssignCode", "DDO"},
                              {"deliverShareViewYn", "Y"}};
  EXPECT_EQ(s.optionValues, options);
  ASSERT_EQ(s.shareCompanies.size(), 2);
  EXPECT_EQ(s.shareCompanies[0].no, 400);
  EXPECT_EQ(s.shareCompanies[1].name, "강남지사");

  EXPECT_EQ(c.vbank.vbankCode, "020");
  EXPECT_DOUBLE_EQ(c.vbank.minAmount, 10000);
  EXPECT_EQ(c.vbank.ownerCompanyNo, 300);
  // Readers report a member they cannot read in this log, so an empty log means that the whole
  // answer, nested settings included, went through without an error.
  EXPECT_EQ(ServiceTest::errorLog(), "");
}

// Number 0 counts as no number: the routine fills in the response header itself, and the empty
// record shows that no request left.
TEST_F(CompanyReaderTest, CompanyInfoForNumberZeroIsRefusedWithoutARequest) {
  TCompanyInfoResponse response;
  CompanyService::proc_GetRestCompanyInfo(TCompanyInfoRequest{}, response);
  EXPECT_EQ(response.header.serviceCode, "COMPANY_INFO_RESPONSE");
  EXPECT_EQ(response.header.resultCode, "9999");
  EXPECT_EQ(response.header.resultMessage, "필수정보가 없습니다.");
  EXPECT_TRUE(server_.receivedAll().empty());
}

TEST_F(CompanyReaderTest, AFailedInfoAnswerLeavesTheCompanyAsItWas) {
  // The failure carries a body with a number and a name, so the test can tell that it was not
  // read.
  server_.script("COMPANY_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(R"({"no":5,"name":"x"})")));
  TCompanyInfoRequest request;
  request.body.no = 5;
  TCompanyInfoResponse response;
  // Filled before the call to show that a failure also does not clear the record. A caller that
  // reuses a response therefore still holds the earlier company and has to look at the result code
  // first.
  response.body.name = QStringLiteral("kept");
  CompanyService::proc_GetRestCompanyInfo(request, response);
  EXPECT_EQ(response.header.resultCode, "0012");
  EXPECT_EQ(response.body.no, 0);
  EXPECT_EQ(response.body.name, "kept");
}

// One reader, one company object, what the reader makes of it.
struct SummaryCase {
  const char* name;
  const char* json;
  const char* registrationNo;
  const char* registrationSubNo;
  // Together with centerLng this tells which address was taken, the centre's or the registered
  // one; the latitude is not compared.
  const char* centerAddress;
  double centerLng;
  const char* viewKind;
  const char* viewStatus;
};

// The centre is used when both its coordinates are at least 1; otherwise address and coordinates
// come from the registered address. A centre of exactly 1 and 1 is kept, while 127.5 with a
// latitude of 0 falls back to 127.1.
TEST_F(CompanyReaderTest, SummaryDigitsCentreRuleAndLabels) {
  // The five objects cover kinds Q, H, B and A, statuses Y, N and D, and unknown codes, which give
  // an empty label and no error. Digits are picked from the registration texts, so " 0-1 " reads
  // as 01. The last object has no addresses or coordinates at all, so its centre ends up empty and
  // 0.
  const SummaryCase cases[] = {
      {"hyphens read as digits", R"({"registrationNo":"123-45-67890","registrationSubNo":" 0-1 ","kindCode":"Q","statusCode":"Y",
         "address":"등록 주소","lng":127.1,"lat":37.2,"centerAddress":"사무실","centerLng":127.5,"centerLat":37.5})",
       "1234567890", "01", "사무실", 127.5, "운영본사", "정상"},
      {"centre below 1 takes the registered address", R"({"registrationNo":"1234567890","kindCode":"H","statusCode":"N",
         "address":"등록 주소","lng":127.1,"lat":37.2,"centerAddress":"사무실","centerLng":0.5,"centerLat":37.5})",
       "1234567890", "", "등록 주소", 127.1, "본사", "중지"},
      {"a latitude below 1 alone does it too", R"({"kindCode":"B","statusCode":"D",
         "address":"등록 주소","lng":127.1,"lat":37.2,"centerAddress":"사무실","centerLng":127.5,"centerLat":0})",
       "", "", "등록 주소", 127.1, "지사", "삭제"},
      {"unknown kind and status have no label", R"({"kindCode":"X","statusCode":"Z","centerLng":1,"centerLat":1,
         "centerAddress":"사무실"})",
       "", "", "사무실", 1, "", ""},
      {"office kind", R"({"kindCode":"A","statusCode":"Y"})", "", "", "", 0, "지점", "정상"},
  };
  for (const SummaryCase& k : cases) {
    SCOPED_TRACE(k.name);
    // A new record for each case, so a value left from the previous object cannot pass for one
    // read from this one.
    TCompanySummaryDto s;
    CompanyService::proc_GetCompanySummary(parsed(QString::fromUtf8(k.json)), s);
    EXPECT_EQ(s.registrationNo, QString::fromUtf8(k.registrationNo));
    EXPECT_EQ(s.registrationSubNo, QString::fromUtf8(k.registrationSubNo));
    EXPECT_EQ(s.centerAddress, QString::fromUtf8(k.centerAddress));
    EXPECT_DOUBLE_EQ(s.centerLng, k.centerLng);
    EXPECT_EQ(s.viewKindCode, QString::fromUtf8(k.viewKind));
    EXPECT_EQ(s.viewStatusCode, QString::fromUtf8(k.viewStatus));
  }
}

TEST_F(CompanyReaderTest, RegistrationNumberWithHyphensBySummaryQuarterAndDetail) {
  // One object goes to both readers, so a difference in the results comes from the readers and not
  // from the input. Its centre longitude of 0.5 also sets off the centre rule, although its
  // latitude is a valid 37.5.
  const auto object = parsed(QStringLiteral(
      R"({"no":7,"registrationNo":"123-45-67890","quarter":{"no":1,"registrationNo":"123-45-67890"},"centerLng":0.5,
          "address":"등록 주소","lng":127.1,"lat":37.2,"centerAddress":"사무실","centerLat":37.5,
          "quarterInfo":{"no":1,"address":"등록 주소","lng":127.1,"lat":37.2,"centerLng":0.5,"centerLat":37.5}})"));
  TCompanySummaryDto summary;
  CompanyService::proc_GetCompanySummary(object, summary);
  EXPECT_EQ(summary.registrationNo, "1234567890");
  EXPECT_EQ(summary.quarter.registrationNo, "1234567890");

  TCompanyDetailDto detail;
  CompanyService::proc_GetCompanyDetail(object, detail);
  EXPECT_EQ(detail.registrationNo, "123-45-67890");
  EXPECT_EQ(detail.quarter.registrationNo, "1234567890");
  // The centre text "사무실" was sent but gives way together with the coordinates, so text and
  // position stay a matching pair.
  EXPECT_EQ(detail.centerAddress, "등록 주소");  // the centre rule
  EXPECT_DOUBLE_EQ(detail.centerLng, 127.1);
  // A parent detail keeps its centre and reads no centre texts.
  EXPECT_DOUBLE_EQ(detail.quarterInfo.centerLng, 0.5);
  EXPECT_DOUBLE_EQ(detail.quarterInfo.centerLat, 37.5);
  EXPECT_EQ(detail.quarterInfo.centerAddress, "");
}

// An object with no members is treated as absent: the reader returns without touching the record,
// so defaults and derived values are not filled in either. Callers can therefore pass an optional
// member without checking for it first.
TEST_F(CompanyReaderTest, AbsentObjectsLeaveTheRecordsAsTheyWere) {
  TCompanySummaryDto summary;
  summary.name = QStringLiteral("kept");
  CompanyService::proc_GetCompanySummary(ApiUtils::JsonObject(), summary);
  EXPECT_EQ(summary.name, "kept");
  // No status label is derived, because nothing was read.
  EXPECT_EQ(summary.viewStatusCode, "");

  TCompanySettingDto setting;
  CompanySettingService::proc_GetCompanySetting(ApiUtils::JsonObject(), setting);
  // Empty and not 00:00:00: the midnight default applies when there is a settings object to read,
  // not when the object itself is absent.
  EXPECT_EQ(setting.fromBlockTime, "");

  TCompanyAbbrExDto abbr;
  abbr.orderParentFee = 3;
  CompanyService::proc_GetCompanyAbbrEx(ApiUtils::JsonObject(), abbr);
  EXPECT_DOUBLE_EQ(abbr.orderParentFee, 3);
}

TEST_F(CompanyReaderTest, ABrokenMemberIsReportedUnderItsUnitAndKeepsWhatWasRead) {
  TCompanySummaryDto summary;
  // A sparse but well-formed object first: members that are not there do not stop the reading,
  // which gets as far as child1.
  CompanyService::proc_GetCompanySummary(
      parsed(QStringLiteral(R"({"no":9,"name":"앞","businessName":"사업자","quarter":{"no":1,"name":"q"},"child1":{"no":3}})")),
      summary);
  EXPECT_EQ(summary.no, 9);
  EXPECT_EQ(summary.child1.no, 3);

  TCompanySettingDto setting;
  // shareCompanyNos holds text where an array is expected. Reading stops at that member: the
  // company number and partner codes read before it stay, and the block times after it are left
  // alone. The result depends on the reader's order of members, so moving one across this point
  // changes what a broken answer leaves behind.
  CompanySettingService::proc_GetCompanySetting(
      parsed(QStringLiteral(R"({"companyNo":4,"partnerCodes":["A"],"shareCompanyNos":"not an array"})")), setting);
  EXPECT_EQ(setting.companyNo, 4);
  EXPECT_EQ(setting.partnerCodes, (TArgOfString{"A"}));
  EXPECT_EQ(setting.fromBlockTime, "");  // not reached
  // The log entry names both the unit and the routine, which is how a broken answer can be traced
  // to its reader.
  EXPECT_TRUE(ServiceTest::errorLog().contains("CompanySettingService")) << ServiceTest::errorLog().toStdString();
  EXPECT_TRUE(ServiceTest::errorLog().contains("proc_GetCompanySetting"));
}

// An absent fromBlockTime and an empty toBlockTime both become 00:00:00, so later code gets a time
// in either case.
TEST_F(CompanyReaderTest, SettingsWithoutBlockTimesReadMidnight) {
  TCompanySettingDto s;
  // After JSON parsing, the shop notice holds two backslashes, the letter n, a comma, a space, a
  // carriage return and an exclamation mark. The second backslash and the n become a carriage
  // return and the first backslash stays, which gives the text expected below.
  CompanySettingService::proc_GetCompanySetting(
      parsed(QStringLiteral(R"({"companyNo":300,"toBlockTime":"","deliverNotice":"a\\nb","shopNotice":"\\\\n, \r!"})")), s);
  EXPECT_EQ(s.fromBlockTime, "00:00:00");
  EXPECT_EQ(s.toBlockTime, "00:00:00");
  EXPECT_EQ(s.deliverNotice, QString::fromUtf8("a\rb"));
  // Only the backslash right before "n" goes; a carriage return sent stays.
  EXPECT_EQ(s.shopNotice, QString::fromUtf8("\\\r, \r!"));
  // Options and share companies that were not sent read as empty lists, without an error.
  EXPECT_TRUE(s.optionValues.isEmpty());
  EXPECT_TRUE(s.shareCompanies.isEmpty());
}

// Uses the same settings object as the full company test, with a kind, status, name and phones
// appended, so the two readers can be compared member by member.
TEST_F(CompanyReaderTest, SharesReaderSkipsTaxFlagsBlockTimesAndWeatherBlocks) {
  TCompanySettingDetailDto d;
  CompanySettingService::proc_GetCompanySettingDetail(
      parsed(settingJson(QStringLiteral(R"(,"kindCode":"B","statusCode":"Y","name":"선릉지사","telNo":"0255554000","cellNo":"%1")")
                             .arg(sealed("01040000400")))),
      d);
  EXPECT_EQ(d.quarterNo, 100);
  // This reader takes childNo1, which the settings reader leaves at 0 for the same input.
  EXPECT_EQ(d.childNo1, 300);
  EXPECT_EQ(d.companyNo, 300);
  EXPECT_EQ(d.kindCode, "B");
  EXPECT_EQ(d.statusCode, "Y");
  EXPECT_EQ(d.name, "선릉지사");
  EXPECT_EQ(d.telNo, "0255554000");    // a clear number stays as it is
  EXPECT_EQ(d.cellNo, "01040000400");  // an enciphered one is deciphered
  EXPECT_EQ(d.contractDate, "2023-05-08");
  EXPECT_EQ(d.partnerCodes, (TArgOfString{"BAEMIN", "YOGIYO"}));
  EXPECT_EQ(d.shareCompanyNos, (TArgOfInteger{400, 200}));
  EXPECT_EQ(d.exposeBeforeSeconds, 30);
  EXPECT_DOUBLE_EQ(d.shopMaxOutPrice, 600000);
  EXPECT_TRUE(d.rainYn);
  EXPECT_TRUE(d.holidayYn);
  // Not read.
  EXPECT_FALSE(d.taxToQuarterYn);
  EXPECT_FALSE(d.insuranceToQuarterYn);
  EXPECT_FALSE(d.taxSendYn);
  // Empty although 08:00:00 was sent, and not midnight either: this reader leaves the block times
  // out entirely.
  EXPECT_EQ(d.fromBlockTime, "");
  EXPECT_EQ(d.toBlockTime, "");
  EXPECT_FALSE(d.rejectRainYn);
  EXPECT_FALSE(d.rejectSnowYn);
  // Notices as sent.
  EXPECT_EQ(d.deliverNotice, "비 오는 날\\n천천히\\n안전 운행");
  ASSERT_EQ(d.optionValues.size(), 4);
  // The third option sent is also the third one read, so the order holds in this reader too.
  EXPECT_EQ(d.optionValues[2].key, "orderAssignCode");
  ASSERT_EQ(d.shareCompanies.size(), 2);
  EXPECT_EQ(d.shareCompanies[0].name, "선릉지사");
}

// Fees, units, times and exclusion flags are sampled from each group of the answer, and then the
// three nested fee tables. The sent values differ between neighbouring fields where possible, so
// that two swapped members would show.
TEST_F(CompanyReaderTest, ShopDefaultsReadEveryFieldAndTheirFeeTables) {
  TCompanyShopSettingDto s;
  CompanySettingService::proc_GetCompanyShopSetting(parsed(QStringLiteral(R"({"companyNo":300,
      "manageTypeCode":"C","fromBlockTime":"09:00:00","toBlockTime":"22:00:00","requestPickupSeconds":600,
      "distanceKind":"S","maxFee":15000,"maxDistance":12,"amountOverFeePer":50000,"amountOverFee":500,
      "manageBaseFee":100000,"manageDayFee":3000,"freeTimeFeeExcludeWeekend":true,"distanceFeeExcludeRegion":false,
      "regionFeeInclude":true,"saturdayFeeUnit":"F","saturdayFee":500,"sundayFeeUnit":"P","sundayFee":10,
      "holidayFeeUnit":"F","holidayFee":1000,"weekendFeeExcludeWeather":true,"rainFeeUnit":"F","rainFee":700,
      "snowFeeUnit":"P","snowFee":15.5,"weatherFeeExcludeRegion":true,"nightFeeUnit":"F","nightFee":800,
      "nightFeeFromTime":"22:00:00","nightFeeToTime":"06:00:00","nightFeeExcludeWeekend":true,
      "busyTimeFeeUnit":"F","busyTimeFee":300,"busyTimeFeeFromTime":"11:30:00","busyTimeFeeToTime":"13:00:00",
      "bundleFeeUnit":"F","bundleFee":-500,"bundleFeeExcludeWeekend":true,"freeTimeFeeUnit":"F","freeTimeFee":-200,
      "freeTimeFeeFromTime":"14:00:00","freeTimeFeeToTime":"16:00:00","feeTypeCode":"S","amountTypeCode":"D",
      "paymentCashTypeCode":"T",
      "distance":{"no":3,"name":"기본거리","maxDistance":12,"details":[{"no":31,"toDistance":2,"perDistance":0,"fee":3000}]},
      "manageAcc":{"no":4,"name":"누적","maxCall":300,"details":[]},
      "manageCall":{"no":5,"name":"건당","maxCall":99,"details":[{"no":51,"toCall":0,"fee":150}]}})")),
                                                    s);
  EXPECT_EQ(s.companyNo, 300);
  EXPECT_EQ(s.manageTypeCode, "C");
  EXPECT_EQ(s.toBlockTime, "22:00:00");
  EXPECT_EQ(s.requestPickupSeconds, 600);
  EXPECT_EQ(s.distanceKind, "S");
  EXPECT_DOUBLE_EQ(s.maxFee, 15000);
  EXPECT_EQ(s.maxDistance, 12);
  EXPECT_DOUBLE_EQ(s.manageDayFee, 3000);
  EXPECT_TRUE(s.freeTimeFeeExcludeWeekend);
  EXPECT_FALSE(s.distanceFeeExcludeRegion);
  EXPECT_TRUE(s.regionFeeInclude);
  EXPECT_EQ(s.sundayFeeUnit, "P");
  EXPECT_DOUBLE_EQ(s.snowFee, 15.5);
  EXPECT_EQ(s.nightFeeToTime, "06:00:00");
  EXPECT_TRUE(s.nightFeeExcludeWeekend);
  EXPECT_EQ(s.busyTimeFeeFromTime, "11:30:00");
  // A bundle fee may be negative, which makes it a reduction; the sign has to survive the reading.
  EXPECT_DOUBLE_EQ(s.bundleFee, -500);
  EXPECT_TRUE(s.bundleFeeExcludeWeekend);
  EXPECT_EQ(s.freeTimeFeeToTime, "16:00:00");
  EXPECT_EQ(s.paymentCashTypeCode, "T");
  EXPECT_EQ(s.distance.name, "기본거리");
  ASSERT_EQ(s.distance.details.size(), 1);
  // The steps are read into records, but their text is not kept here, unlike in the lists of the
  // fee-table services.
  EXPECT_EQ(s.distance.viewDetails, "");
  // The accumulated table does read its limit, in contrast to the per-order table below, which was
  // sent 99.
  EXPECT_EQ(s.manageAcc.maxCall, 300);
  EXPECT_EQ(s.manageCall.maxCall, 0);  // the per-order copy reads no maxCall
  ASSERT_EQ(s.manageCall.details.size(), 1);
}

TEST_F(CompanyReaderTest, AmountsReadInOrderAndAnAbsentArrayReadsEmpty) {
  const auto body = parsed(QStringLiteral(R"({"amounts":[
      {"no":11,"toAmount":10000,"fee":500,"countFeeUnit":"F","countFee":100},
      {"no":12,"toAmount":30000.5,"fee":0.5,"countFeeUnit":"P","countFee":1.5}]})"));
  // Starts with three blank entries so that the size tells what happened: 2 means the list was
  // replaced, 5 would mean the new amounts were appended.
  TAmounts amounts{TAmountDto{}, TAmountDto{}, TAmountDto{}};
  CompanySettingService::proc_GetAmounts(ApiUtils::jValueToArray(body, "amounts"), amounts);
  ASSERT_EQ(amounts.size(), 2);
  EXPECT_EQ(amounts[0].no, 11);
  EXPECT_DOUBLE_EQ(amounts[0].toAmount, 10000);
  EXPECT_EQ(amounts[0].countFeeUnit, "F");
  EXPECT_EQ(amounts[1].no, 12);
  EXPECT_DOUBLE_EQ(amounts[1].toAmount, 30000.5);
  EXPECT_DOUBLE_EQ(amounts[1].fee, 0.5);
  EXPECT_EQ(amounts[1].countFeeUnit, "P");
  EXPECT_DOUBLE_EQ(amounts[1].countFee, 1.5);

  // An absent array clears the two amounts read before. That differs from the object readers
  // above, which leave a record alone when their object is absent.
  CompanySettingService::proc_GetAmounts(ApiUtils::jValueToArray(parsed(QStringLiteral("{}")), "amounts"), amounts);
  EXPECT_TRUE(amounts.isEmpty());

  TAmountDto one;
  // The single reader also accepts a number sent as text, "5000" giving 5000, and members that
  // were not sent do not stop it.
  CompanyService::proc_GetAmount(parsed(QStringLiteral(R"({"no":7,"toAmount":"5000","countFee":2})")), one);
  EXPECT_EQ(one.no, 7);
  EXPECT_DOUBLE_EQ(one.toAmount, 5000);
  EXPECT_DOUBLE_EQ(one.countFee, 2);
}

}  // namespace
