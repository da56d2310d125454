// The bank, virtual-account and deposit requests against the stand-in: the
// bodies as they arrive (keys, order, types, the verification and owner
// rules), the answers read back, and refused or failed requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/BankService.h"
#include "services/DepositService.h"

using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// Runs the plain text through func_EncryptDecrypt in mode "E", so expected bodies hold a computed
// cipher text instead of a pasted one. This works only while equal input gives equal output; a
// cipher with a random part would break the comparisons below.
std::string sealed(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
}

// Adds nothing but a suite name of its own; server_ and sentBody come from the base fixture.
class AccountRequestsTest : public StandInFixture {};

// Pairs one call with the exact body it must produce. The call is kept as a closure so that it
// runs inside the loop, after the earlier packets are cleared. The expected text is a std::string
// because several bodies are put together at run time from cipher text.
struct TSentCase {
  const char* what;
  const char* serviceCode;
  std::function<void()> send;
  std::string sent;
};

// The three owner numbers rank company, staff, shop, and the first that is not 0 is sent alone: 3,
// 7, 0 gives companyNo 3; 0, 7, 8 gives staffNo 7; 0, 0, 8 gives shopNo 8; three zeros give no
// owner key.
TBankDto bankEdit(qint32 companyNo, qint32 staffNo, qint32 shopNo, qint32 otp, qint32 sms) {
  TBankDto b;
  b.companyNo = companyNo;
  b.staffNo = staffNo;
  b.shopNo = shopNo;
  b.bankCode = QStringLiteral("004");
  b.bankAccountNo = QStringLiteral("12345678901");
  b.bankAccountOwner = QStringLiteral("김기사");
  // Set although no expected body has a key for it, so a flag that slipped into the request would
  // fail the comparison.
  b.removeYn = true;
  b.otpVerificationNo = otp;
  b.smsVerificationNo = sms;
  return b;
}

// The service code is set here because the routine sends what the header holds and does not supply
// one itself. Company, shop and partner compete for one owner key, where 0 and an empty text count
// as not given.
TVbankCreateRequest vbankCreate(qint32 companyNo, qint32 shopNo, const char* partnerCode) {
  TVbankCreateRequest r;
  r.header.serviceCode = QStringLiteral("VBANK_CREATE_REQUEST");
  r.body.companyNo = companyNo;
  r.body.shopNo = shopNo;
  r.body.partnerCode = QString::fromUtf8(partnerCode);
  r.body.vbankCode = QStringLiteral("088");
  r.body.vbankAccountOwner = QStringLiteral("역삼지점");
  r.body.minAmount = 10000;
  return r;
}

// Owner, minimum and rest flag get values other than their defaults on purpose: the expected body
// leaves them out, and that proves something only when there is a value to leave out.
TVbankRemoveRequest vbankRemove() {
  TVbankRemoveRequest r;
  r.header.serviceCode = QStringLiteral("VBANK_REMOVE_REQUEST");
  r.body.bankCd = QStringLiteral("088");
  r.body.acctNo = QStringLiteral("90012345678300");
  r.body.shopNo = 9;
  r.body.vbankAccountOwner = QStringLiteral("역삼지점");
  r.body.minAmount = 5000;
  r.body.restYn = true;
  return r;
}

// The password is given in plain text; the service enciphers it, so expected bodies contain
// sealed("4321").
TDepositOutDto depositOut(qint32 otp, qint32 sms) {
  TDepositOutDto d;
  d.staffNo = 12;
  d.price = 30000;
  d.depositPwd = QStringLiteral("4321");
  d.otpVerificationNo = otp;
  d.smsVerificationNo = sms;
  return d;
}

// More than one source party is filled, yet the body names just fromStaffNo 12: staff goes before
// shop 40 and partner P1. The source's partner code and its total of 90000 stay out of the body as
// well. The fractional price checks that 1500.5 is not rounded on its way.
TDepositMoveRequest depositMove(qint32 otp, qint32 sms, const char* memo) {
  TDepositMoveRequest r;
  r.body.fromCompanyNo = 0;
  r.body.fromStaffNo = 12;
  r.body.fromShopNo = 40;
  r.body.fromPartnerCode = QStringLiteral("P1");
  r.body.toPartnerCode = QStringLiteral("P2");
  r.body.fromTotalPrice = 90000;
  r.body.price = 1500.5;
  r.body.kindCode = QStringLiteral("MV");
  r.body.memo = QString::fromUtf8(memo);
  r.body.depositPwd = QStringLiteral("4321");
  r.body.otpVerificationNo = otp;
  r.body.smsVerificationNo = sms;
  return r;
}

// The partner code is filled for every ledger request, so it competes with the two company
// numbers. With 3 and 5 only tranCompanyNo 3 goes out; with 0 and 0 the partner P1 is what
// remains. Page -1 is passed on unchanged.
TDepositLogSearchRequest ledger(qint32 tranCompanyNo, qint32 companyNo, qint32 size) {
  TDepositLogSearchRequest r;
  r.header.serviceCode = QStringLiteral("DEPOSIT_SEARCH_REQUEST");
  r.body.page = -1;
  r.body.size = size;
  r.body.direction = QStringLiteral("DESC");
  r.body.searchFromDt = QStringLiteral("2024-05-01 06:00:00");
  r.body.searchToDt = QStringLiteral("2024-05-02 06:00:00");
  r.body.tranCompanyNo = tranCompanyNo;
  r.body.companyNo = companyNo;
  r.body.partnerCode = QStringLiteral("P1");
  r.body.includeKindCodes = {QStringLiteral("DF"), QStringLiteral("DCF")};
  return r;
}

// Bodies are compared as whole strings, so key order, number against text, and a key too many or
// too few each fail the case. The answers carry no body, since nothing is read back here.
TEST_F(AccountRequestsTest, BodiesArriveWithTheirKeysOrderAndRules) {
  for (const char* code : {"BANK_OWNER_REQUEST", "BANK_EDIT_REQUEST", "VBANK_CREATE_REQUEST", "VBANK_EDIT_REQUEST",
                           "VBANK_REMOVE_REQUEST", "DEPOSIT_OUT_REQUEST", "DEPOSIT_MOVE_REQUEST", "DEPOSIT_SEARCH_REQUEST"})
    server_.answerAlways(code, Answer::ok(Body::absent()));
  const std::string account = sealed("12345678901");
  const std::string pwd = sealed("4321");
  // The middle part shared by the bank edits: the owner key goes before it and the verification
  // key after it, which is why it has neither braces nor a comma at its ends.
  const std::string edit = R"("bankCode":"004","bankAccountNo":")" + account + R"(","bankAccountOwner":"김기사")";
  // The outer lambda takes the record and returns the call to be made later. The record is
  // captured by value, because the helper's temporary is gone by the time the loop runs the
  // closure.
  const auto bank = [](TBankDto dto) {
    return [dto] {
      TBankPacketDto answer;
      BankService::proc_SaveRestBankEdit(dto, answer);
    };
  };
  const auto out = [](TDepositOutDto dto) {
    return [dto] {
      TDepositOutPacketDto answer;
      DepositService::proc_GetRestDepositOut(dto, answer);
    };
  };
  const auto move = [](TDepositMoveRequest request) {
    return [request] {
      TDepositMoveResponse answer;
      DepositService::proc_GetRestDepositMove(request, answer);
    };
  };
  const auto search = [](TDepositLogSearchRequest request) {
    return [request] {
      TDepositLogSearchResponse answer;
      DepositService::proc_GetRestDepositLogSearch(request, answer);
    };
  };
  // Left without its closing brace, so that a case can append the optional memo and verification
  // keys, or just "}".
  const std::string moveHead = R"({"fromStaffNo":12,"toPartnerCode":"P2","price":1500.5,"depositPwd":")" + pwd + R"(")";
  // Ends with a comma because a party key follows. It fixes size 50, so the case with size 0 has
  // to spell out its whole body.
  const std::string ledgerHead =
      R"({"page":-1,"size":50,"direction":"DESC","searchFromDt":"2024-05-01 06:00:00","searchToDt":"2024-05-02 06:00:00",)";
  // Bank edits and withdrawals share one rule: an OTP other than 0 goes alone, otherwise the SMS
  // number goes even when it is 0. Thus 5 and 9 send the OTP 5, while 0 and 0 send SMS 0. Moves
  // differ in the last case: with both at 0 neither key is sent.
  const TSentCase cases[] = {
      {"owner check sends code and enciphered account", "BANK_OWNER_REQUEST",
       [] {
         TBankDto b;
         b.bankCode = QStringLiteral("004");
         b.bankAccountNo = QStringLiteral("12345678901");
         // A company is given but not expected in the body: the owner check sends the bank code
         // and the account number, and no owner key.
         b.companyNo = 5;
         TBankPacketDto answer;
         BankService::proc_GetRestBankOwner(b, answer);
       },
       R"({"bankCode":"004","bankAccountNo":")" + account + R"("})"},
      {"owner check with nothing typed still sends both", "BANK_OWNER_REQUEST",
       [] {
         TBankPacketDto answer;
         BankService::proc_GetRestBankOwner(TBankDto{}, answer);
       },
       R"({"bankCode":"","bankAccountNo":")" + sealed("") + R"("})"},
      {"bank edit: OTP 5 and SMS 9 send only the OTP", "BANK_EDIT_REQUEST", bank(bankEdit(3, 7, 0, 5, 9)),
       R"({"companyNo":3,)" + edit + R"(,"otpVerificationNo":5})"},
      {"bank edit: SMS alone", "BANK_EDIT_REQUEST", bank(bankEdit(0, 7, 8, 0, 9)),
       R"({"staffNo":7,)" + edit + R"(,"smsVerificationNo":9})"},
      {"bank edit: neither sends SMS 0", "BANK_EDIT_REQUEST", bank(bankEdit(0, 0, 8, 0, 0)),
       R"({"shopNo":8,)" + edit + R"(,"smsVerificationNo":0})"},
      {"bank edit of a partner alone has no owner key", "BANK_EDIT_REQUEST", bank(bankEdit(0, 0, 0, 2, 0)),
       "{" + edit + R"(,"otpVerificationNo":2})"},
      {"vbank create: company 7 and shop 9 send the company alone", "VBANK_CREATE_REQUEST",
       [] {
         TVbankCreateResponse answer;
         BankService::proc_SetRestVbankCreate(vbankCreate(7, 9, "P1"), answer);
       },
       R"({"companyNo":7,"vbankCode":"088","vbankAccountOwner":"역삼지점","minAmount":10000})"},
      {"vbank create: partner last", "VBANK_CREATE_REQUEST",
       [] {
         TVbankCreateResponse answer;
         BankService::proc_SetRestVbankCreate(vbankCreate(0, 0, "P1"), answer);
       },
       R"({"partnerCode":"P1","vbankCode":"088","vbankAccountOwner":"역삼지점","minAmount":10000})"},
      {"vbank edit sends every member, minimum 0 too", "VBANK_EDIT_REQUEST",
       [] {
         // Only the staff number is filled. The account, owner text and minimum arrive as "" and 0
         // instead of being dropped, unlike an unset party number, which has no key here.
         TVbankEditRequest r;
         r.header.serviceCode = QStringLiteral("VBANK_EDIT_REQUEST");
         r.body.staffNo = 12;
         TVbankEditResponse answer;
         BankService::proc_SaveRestVbankEdit(r, answer);
       },
       R"({"bankCd":"","acctNo":"","staffNo":12,"vbankAccountOwner":"","minAmount":0})"},
      {"vbank remove never carries the minimum, owner or rest flag", "VBANK_REMOVE_REQUEST",
       [] {
         TVbankRemoveResponse answer;
         BankService::proc_SaveRestVbankRemove(vbankRemove(), answer);
       },
       R"({"bankCd":"088","acctNo":"90012345678300","shopNo":9})"},
      {"withdrawal with OTP", "DEPOSIT_OUT_REQUEST", out(depositOut(5, 9)),
       R"({"staffNo":12,"price":30000,"depositPwd":")" + pwd + R"(","otpVerificationNo":5})"},
      {"withdrawal with neither sends SMS 0; price 0 sent", "DEPOSIT_OUT_REQUEST",
       [] {
         // Zero means two things in one request: staffNo 0 drops its key, while price 0 is a value
         // and is sent.
         TDepositOutDto d = depositOut(0, 0);
         d.price = 0;
         d.staffNo = 0;
         TDepositOutPacketDto answer;
         DepositService::proc_GetRestDepositOut(d, answer);
       },
       R"({"price":0,"depositPwd":")" + pwd + R"(","smsVerificationNo":0})"},
      {"move with both numbers 0 sends neither", "DEPOSIT_MOVE_REQUEST", move(depositMove(0, 0, "")), moveHead + "}"},
      {"move with memo and SMS", "DEPOSIT_MOVE_REQUEST", move(depositMove(0, 4, "정산")),
       moveHead + R"(,"memo":"정산","smsVerificationNo":4})"},
      {"move with OTP and SMS sends the OTP", "DEPOSIT_MOVE_REQUEST", move(depositMove(6, 4, "")),
       moveHead + R"(,"otpVerificationNo":6})"},
      {"ledger: tranCompanyNo 3 and companyNo 5 send tranCompanyNo alone", "DEPOSIT_SEARCH_REQUEST",
       search(ledger(3, 5, 50)), ledgerHead + R"("tranCompanyNo":3,"includeKindCodes":["DF","DCF"]})"},
      {"ledger: size 0 sends 9999; partner last", "DEPOSIT_SEARCH_REQUEST", search(ledger(0, 0, 0)),
       R"({"page":-1,"size":9999,"direction":"DESC","searchFromDt":"2024-05-01 06:00:00","searchToDt":"2024-05-02 06:00:00",)"
       R"("partnerCode":"P1","includeKindCodes":["DF","DCF"]})"},
  };
  for (const TSentCase& c : cases) {
    // Several cases share a service code, so a packet left from an earlier case could be taken for
    // the one this case sends.
    server_.clearReceived();
    c.send();
    EXPECT_EQ(sentBody(c.serviceCode), c.sent) << c.what;
  }
}

TEST_F(AccountRequestsTest, VirtualAccountRoutinesSendTheCallersCodeEvenEmpty) {
  // The handler answers whatever code arrives, because this request carries an empty one and could
  // not be matched by a code scripted in advance.
  server_.handleAny([](const standin::ReceivedPacket&) { return Answer::ok(Body::absent()); });
  TVbankCreateRequest request = vbankCreate(7, 0, "");
  request.header.serviceCode.clear();
  TVbankCreateResponse answer;
  BankService::proc_SetRestVbankCreate(request, answer);
  // The packets are fetched without a service code for the same reason. The count must be asserted
  // before all[0] is used, since indexing an empty list is undefined.
  const auto all = server_.receivedAll();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].header()["serviceCode"].asString(), "");
  EXPECT_EQ(all[0].body().toJson(), R"({"companyNo":7,"vbankCode":"088","vbankAccountOwner":"역삼지점","minAmount":10000})");
}

TEST_F(AccountRequestsTest, AnswersAreReadOnSuccessOnly) {
  // The second raw string uses the delimiter j because the owner's name ends in a bracket followed
  // by a quote, and that pair would close a plain raw string in the middle of the JSON.
  server_.script("BANK_OWNER_REQUEST",
                 Answer::ok(Body::object(R"({"companyNo":5,"bankCode":"004","bankAccountNo":"CIPHERED==",)"
                                         R"j("bankAccountOwner":"타르셀운영(주)","successYn":true,"resultCode":"0000"})j")));
  TBankPacketDto owner;
  BankService::proc_GetRestBankOwner(TBankDto{}, owner);
  EXPECT_EQ(owner.header.serviceCode, "BANK_OWNER_RESPONSE");
  EXPECT_EQ(owner.body.companyNo, 5);
  EXPECT_EQ(owner.body.bankAccountNo, "CIPHERED==");  // as it comes
  EXPECT_EQ(owner.body.bankAccountOwner, "타르셀운영(주)");
  EXPECT_TRUE(owner.body.successYn);
  EXPECT_EQ(owner.body.resultCode, "0000");

  // The answer names both a party (P9, company 300) and an owner (P1, company 200). The different
  // values show which keys are read: the owner fields are filled, while partnerCode and companyNo
  // keep their defaults.
  server_.script("VBANK_CREATE_REQUEST",
                 Answer::ok(Body::object(R"({"vbankCode":"088","vbankAccountNo":"90012345678300","vbankAccountOwner":"역삼지점",)"
                                         R"("minAmount":10000,"partnerCode":"P9","companyNo":300,"ownerPartnerCode":"P1",)"
                                         R"("ownerCompanyNo":200,"ownerStaffNo":3,"ownerShopNo":4})")));
  TVbankCreateResponse created;
  BankService::proc_SetRestVbankCreate(vbankCreate(300, 0, ""), created);
  EXPECT_EQ(created.body.vbankAccountNo, "90012345678300");
  EXPECT_EQ(created.body.minAmount, 10000);
  EXPECT_EQ(created.body.ownerPartnerCode, "P1");
  EXPECT_EQ(created.body.ownerCompanyNo, 200);
  EXPECT_EQ(created.body.ownerStaffNo, 3);
  EXPECT_EQ(created.body.ownerShopNo, 4);
  EXPECT_EQ(created.body.partnerCode, "");  // the party is not read
  EXPECT_EQ(created.body.companyNo, 0);

  server_.script("DEPOSIT_OUT_REQUEST", Answer::ok(Body::object(
                                            R"({"staffNo":12,"totalPrice":70000,"readyOutPrice":30000,"readyOutFee":500,)"
                                            R"("price":30000,"successYn":true,"resultCode":"0000"})")));
  TDepositOutPacketDto withdrawn;
  // The body of the answer holds "0000" for this key. Starting from a marker makes both reading
  // the key and resetting the field visible.
  withdrawn.body.resultCode = QStringLiteral("mine");
  DepositService::proc_GetRestDepositOut(depositOut(0, 3), withdrawn);
  EXPECT_EQ(withdrawn.body.staffNo, 12);
  EXPECT_EQ(withdrawn.body.totalPrice, 70000);
  EXPECT_EQ(withdrawn.body.readyOutFee, 500);
  EXPECT_TRUE(withdrawn.body.successYn);
  EXPECT_EQ(withdrawn.body.resultCode, "mine");  // not read

  server_.script("DEPOSIT_MOVE_REQUEST",
                 Answer::ok(Body::object(R"({"deposits":[{"no":71,"tranCode":"T1","kindCode":"MV","fromStaffNo":12,)"
                                         R"("fromPrice":-1500,"supplyCost":99},{"no":72,"kindCode":"MV","toPartnerCode":"P2",)"
                                         R"("toPrice":1500,"createdDt":"2024-05-01 10:00:00"}]})")));
  TDepositMoveResponse moved;
  DepositService::proc_GetRestDepositMove(depositMove(0, 1, ""), moved);
  // Asserted, not merely expected, because the lines below index the list. The second entry lacks
  // keys the first one has, so entries of different shape are read from one answer.
  ASSERT_EQ(moved.body.deposits.size(), 2);
  EXPECT_EQ(moved.body.deposits[0].no, 71);
  EXPECT_EQ(moved.body.deposits[0].fromPrice, -1500);
  EXPECT_EQ(moved.body.deposits[0].supplyCost, 0);  // not read
  EXPECT_EQ(moved.body.deposits[1].toPartnerCode, "P2");
  EXPECT_EQ(moved.body.deposits[1].createdDt, "2024-05-01 10:00:00");

  // Refused by the server: the header only.
  server_.script("DEPOSIT_OUT_REQUEST", Answer::fail("1201", "예치금 비밀번호가 일치하지 않습니다.",
                                                     Body::object(R"({"totalPrice":1})")));
  // The earlier withdrawal used up the first scripted answer, so this call gets the refusal. The
  // refusal carries totalPrice 1 in its body; a total still at 0 shows that the body was ignored.
  TDepositOutPacketDto refused;
  DepositService::proc_GetRestDepositOut(depositOut(0, 3), refused);
  EXPECT_EQ(refused.header.resultCode, "1201");
  EXPECT_EQ(refused.header.resultMessage, "예치금 비밀번호가 일치하지 않습니다.");
  EXPECT_EQ(refused.body.totalPrice, 0);
}

TEST_F(AccountRequestsTest, DeadServerIsReportedUnderTheRoutineAndLogsNoSecret) {
  // Must come before the calls: from here on requests go to a port where nothing answers, not to
  // server_.
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TBankPacketDto bank;
  BankService::proc_SaveRestBankEdit(bankEdit(3, 0, 0, 0, 0), bank);
  TDepositOutPacketDto out;
  DepositService::proc_GetRestDepositOut(depositOut(0, 0), out);
  // With no answer at all the result code stays empty, which a caller can tell apart from a
  // refusal such as "1201".
  EXPECT_EQ(bank.header.resultCode, "");
  EXPECT_EQ(out.header.resultCode, "");
  const QString log = ServiceTest::errorLog();
  // The log has to name both the service and the routine, so a failed connection can be traced to
  // its caller.
  EXPECT_TRUE(log.contains("BankService") && log.contains("proc_SaveRestBankEdit")) << log.toStdString();
  EXPECT_TRUE(log.contains("DepositService") && log.contains("proc_GetRestDepositOut")) << log.toStdString();
  // The account number is looked for both plain and enciphered: the request body carries the
  // cipher text, so logging that body would give away the second form even if the plain one never
  // appeared.
  EXPECT_FALSE(log.contains("12345678901"));
  EXPECT_FALSE(log.contains(QString::fromStdString(sealed("12345678901"))));
  EXPECT_FALSE(log.contains(QString::fromStdString(sealed("4321"))));
}

}  // namespace
