// The credential requests against the stand-in: the identity check of an id
// and its refusals, the SMS code and its check, the OTP set-up, the device,
// password, deposit password and resident-number resets (bodies as they
// arrive: keys, order, types, ciphered fields), what is read back, the
// requests that are not sent, and the demo agency answering all of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/VerificationService.h"
#include "tools/standin/FieldCipherHook.h"

using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;
using namespace VerificationService;

namespace {

// Expected bodies get their ciphered fields from the same function the program uses. This relies
// on one plain text giving the same result each time. The tests therefore show that a field is
// ciphered, and which one, but not that the cipher itself is right.
std::string sealed(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E")).toStdString();
}

class VerificationServiceTest : public StandInFixture {};

// Sets the two members the identity check sends or decides by, and leaves the flags and the result
// at their defaults.
TVerificationYn idCheck(const char* id, const char* kind) {
  TVerificationYn r;
  r.id = QString::fromUtf8(id);
  r.kindCode = QString::fromUtf8(kind);
  return r;
}

// The kind picks the service code and is not sent itself; the body holds the id alone. The result
// code is a number in this type, so the "0000" of the reply is expected as 0, while the other
// types here keep the text.
TEST_F(VerificationServiceTest, IdentityCheckSendsTheIdByKindAndReadsTheFlags) {
  const struct {
    const char* kind;
    const char* code;
  } cases[] = {{"staff", "STAFF_ID_REQUEST"}, {"shop", "SHOP_ID_REQUEST"}};
  for (const auto& c : cases) {
    // passwordYn is false and the other two are true, so a reader that mixed up the flags or set
    // them all alike would fail.
    server_.script(c.code, Answer::ok(Body::object(
                               R"({"passwordYn":false,"selfVerificationYn":true,"otpVerificationYn":true})")));
    TVerificationYn reply;
    proc_VerificationYn(idCheck("kim01", c.kind), reply);
    EXPECT_EQ(sentBody(c.code), R"({"id":"kim01"})") << c.kind;
    EXPECT_EQ(reply.resultCode, 0) << c.kind;
    EXPECT_FALSE(reply.passwordYn);
    EXPECT_TRUE(reply.selfVerificationYn);
    EXPECT_TRUE(reply.otpVerificationYn);
  }
}

// An id of three spaces counts as none, and a kind other than staff or shop has no request to go
// to. All four are answered on this side with 9999.
TEST_F(VerificationServiceTest, IdentityCheckWithoutIdOrKnownKindIsRefusedUnsent) {
  for (const auto& request : {idCheck("", "staff"), idCheck("   ", "shop"), idCheck("kim01", "rider"),
                              idCheck("kim01", "")}) {
    TVerificationYn reply;
    proc_VerificationYn(request, reply);
    EXPECT_EQ(reply.resultCode, 9999);
    EXPECT_EQ(reply.resultMessage, "인증확인에 필요한 정보가 없습니다.");
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

// Because success is the number 0 here, a reply that could not be read must not leave the code at
// its numeric default. The cases below each arrive at unnamedFailure with the general message,
// except the named refusal, which keeps its own.
TEST_F(VerificationServiceTest, IdentityCheckWithoutAReplyIsAFailureNeverSuccess) {
  // A reply that is not JSON, one with an empty result code, and a dead server.
  server_.script("STAFF_ID_REQUEST", Answer::rawText("<html>busy</html>"));
  TVerificationYn notJson;
  proc_VerificationYn(idCheck("kim01", "staff"), notJson);
  EXPECT_EQ(notJson.resultCode, unnamedFailure);
  EXPECT_EQ(notJson.resultMessage, "지정되지 않은 오류입니다.");

  // An empty text turned into a number would give 0, the value of success, so the empty code has
  // to be caught before the conversion.
  server_.script("STAFF_ID_REQUEST", Answer::ok().withResult("", ""));
  TVerificationYn emptyCode;
  proc_VerificationYn(idCheck("kim01", "staff"), emptyCode);
  EXPECT_EQ(emptyCode.resultCode, unnamedFailure);
  EXPECT_EQ(emptyCode.resultMessage, "지정되지 않은 오류입니다.");

  // A code that is the number 0, or 0 as a text, is no success either.
  for (const char* reply : {R"({"header":{"resultCode":0},"body":{"passwordYn":true}})",
                            R"({"header":{"resultCode":"0"},"body":{"passwordYn":true}})",
                            R"({"header":{},"body":{"passwordYn":true}})"}) {
    SCOPED_TRACE(reply);
    // Status 200 and a JSON content type leave the result code as the one thing wrong with the
    // reply.
    server_.script("STAFF_ID_REQUEST", Answer::rawText(reply, 200, "application/json"));
    TVerificationYn zero;
    proc_VerificationYn(idCheck("kim01", "staff"), zero);
    EXPECT_EQ(zero.resultCode, unnamedFailure);
    EXPECT_EQ(zero.resultMessage, "지정되지 않은 오류입니다.");
    // Each of the three bodies says passwordYn true. It stays false because the body is not read
    // unless the code is exactly the text "0000".
    EXPECT_FALSE(zero.passwordYn);
  }

  // A refusal that has a code passes through: "1014" becomes the number 1014 and the server's own
  // message is kept.
  server_.script("STAFF_ID_REQUEST", Answer::fail("1014", "본인인증이 필요합니다."));
  TVerificationYn refused;
  proc_VerificationYn(idCheck("kim01", "staff"), refused);
  EXPECT_EQ(refused.resultCode, 1014);
  EXPECT_EQ(refused.resultMessage, "본인인증이 필요합니다.");

  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TVerificationYn dead;
  proc_VerificationYn(idCheck("kim01", "staff"), dead);
  EXPECT_EQ(dead.resultCode, unnamedFailure);
  EXPECT_EQ(dead.resultMessage, "지정되지 않은 오류입니다.");
  EXPECT_FALSE(dead.passwordYn);
}

// The phone number is ciphered in both directions, while the code, the reason and the times travel
// as plain text. Members that are not set have no key, which is why one type can serve both the
// sending and the check.
TEST_F(VerificationServiceTest, SmsCodeSendAndCheckBodiesAndReplies) {
  // The number in the reply is ciphered too, so the plain number expected below shows that it is
  // deciphered on reading.
  server_.script("SMS_VERIFICATION_SEND_REQUEST",
                 Answer::ok(Body::object(R"({"cellNo":")" + sealed("01012345678") +
                                         R"(","expiredDt":"2026-03-31 10:03:00","serverDt":"2026-03-31 10:00:00"})")));
  TSmsVerification send;
  send.staffId = QStringLiteral("kim01");
  send.cellNo = QStringLiteral("01012345678");
  send.reason = QStringLiteral("비밀번호변경");
  TSmsVerification sent;
  proc_SmsVerificationSend(send, sent);
  EXPECT_EQ(sentBody("SMS_VERIFICATION_SEND_REQUEST"),
            R"({"staffId":"kim01","cellNo":")" + sealed("01012345678") + R"(","reason":"비밀번호변경"})");
  EXPECT_EQ(sent.resultCode, "0000");
  EXPECT_EQ(sent.serviceCode, "SMS_VERIFICATION_SEND_RESPONSE");
  EXPECT_EQ(sent.cellNo, "01012345678");
  EXPECT_EQ(sent.expiredDt, "2026-03-31 10:03:00");
  EXPECT_EQ(sent.serverDt, "2026-03-31 10:00:00");

  server_.script("SMS_VERIFICATION_AUTHORIZE_REQUEST",
                 Answer::ok(Body::object(R"({"cellNo":")" + sealed("01012345678") +
                                         R"(","verificationNo":7001,"expiredDt":"2026-03-31 10:03:00","serverDt":""})")));
  // A fresh request without staffId and reason, so the check body has two keys.
  TSmsVerification check;
  check.cellNo = QStringLiteral("01012345678");
  check.verificationCode = QStringLiteral("2468");
  TSmsVerification checked;
  proc_GetRestSmsAuthorize(check, checked);
  EXPECT_EQ(sentBody("SMS_VERIFICATION_AUTHORIZE_REQUEST"),
            R"({"cellNo":")" + sealed("01012345678") + R"(","verificationCode":"2468"})");
  // This number is what a later reset sends as smsVerificationNo to prove that the code was
  // checked.
  EXPECT_EQ(checked.verificationNo, 7001);
  EXPECT_EQ(checked.resultCode, "0000");

  // Replaces the reply for the same request. The refused check must leave verificationNo at 0, a
  // value the OTP and device resets below treat as no verification at all.
  server_.script("SMS_VERIFICATION_AUTHORIZE_REQUEST", Answer::fail("0020", "인증번호가 일치하지 않습니다."));
  TSmsVerification wrong;
  proc_GetRestSmsAuthorize(check, wrong);
  EXPECT_EQ(wrong.resultCode, "0020");
  EXPECT_EQ(wrong.resultMessage, "인증번호가 일치하지 않습니다.");
  EXPECT_EQ(wrong.verificationNo, 0);
}

// The request needs one owner and the number of a checked SMS. Staff comes before shop when both
// are set, and removeYn is sent only when it is true.
TEST_F(VerificationServiceTest, OtpSetUpSendsOneOwnerAndNeedsAnSmsNumber) {
  auto otp = [](qint32 staffNo, qint32 shopNo, bool removeYn, qint32 sms) {
    TOtpVerification r;
    r.staffNo = staffNo;
    r.shopNo = shopNo;
    r.removeYn = removeYn;
    r.smsVerificationNo = sms;
    return r;
  };
  // The first case sets staff 5 and shop 9 and sends the staff alone. The third has a verification
  // but no owner, and the fourth has an owner but no verification.
  const struct {
    TOtpVerification request;
    const char* sent;  // nullptr: nothing goes out
  } cases[] = {
      {otp(5, 9, false, 7001), R"({"staffNo":5,"smsVerificationNo":7001})"},
      {otp(0, 9, true, 7002), R"({"shopNo":9,"removeYn":true,"smsVerificationNo":7002})"},
      {otp(0, 0, false, 7003), nullptr},
      {otp(5, 0, false, 0), nullptr},
  };
  server_.answerAlways("OTP_RESET_REQUEST",
                       Answer::ok(Body::object(R"({"secret":"ABCDEFGH","qrCodeUrl":"https://qr.example/x"})")));
  // Moves on only for cases that go out, so it serves as the index of the next body and, after the
  // loop, as the number of requests expected in all.
  std::size_t expected = 0;
  for (const auto& c : cases) {
    TOtpVerification reply;
    proc_otpReset(c.request, reply);
    if (!c.sent) {
      // An unsent set-up leaves the reply untouched, with no code and no message. A caller has to
      // read an empty code as not done, unlike the 9999 of the identity check.
      EXPECT_TRUE(reply.resultCode.isEmpty());
      continue;
    }
    EXPECT_EQ(sentBody("OTP_RESET_REQUEST", expected++), c.sent);
    EXPECT_EQ(reply.resultCode, "0000");
    EXPECT_EQ(reply.secret, "ABCDEFGH");
    EXPECT_EQ(reply.qrCodeUrl, "https://qr.example/x");
  }
  // Catches a request from one of the two unsent cases, which the loop itself does not look for.
  EXPECT_EQ(server_.receivedCount("OTP_RESET_REQUEST"), expected);
}

// Each case holds a call and the single body it should produce. The requests are filled with more
// than the call needs, so the expected body also shows what must be left out.
TEST_F(VerificationServiceTest, ResetsSendTheirVerificationAndCipheredValues) {
  // Answers whatever code arrives. A reset sent under the wrong code would still come back as
  // "0000", and it is the body and count checks in the loop that catch it.
  server_.handleAny([](const standin::ReceivedPacket&) { return Answer::ok(); });
  auto device = [](const char* id, bool deliver, qint32 otpNo, qint32 smsNo) {
    TDeviceVerification d;
    d.id = QString::fromUtf8(id);
    d.deliver = deliver;
    d.otpVerificationNo = otpNo;
    d.smsVerificationNo = smsNo;
    return d;
  };
  // Fills the id and both passwords whatever the call. The staff password reset must send id and
  // resetPwd without the deposit password, and the deposit reset must send resetDepositPwd without
  // the other two.
  auto password = [](qint32 companyNo, qint32 staffNo, qint32 shopNo, qint32 otpNo, qint32 smsNo) {
    TPasswordReset p;
    p.companyNo = companyNo;
    p.staffNo = staffNo;
    p.shopNo = shopNo;
    p.id = QStringLiteral("kim01");
    p.resetPwd = QStringLiteral("newpass!1");
    p.resetDepositPwd = QStringLiteral("4321");
    p.otpVerificationNo = otpNo;
    p.smsVerificationNo = smsNo;
    return p;
  };
  const struct {
    const char* what;
    const char* code;
    std::function<QString()> send;  // the reply's result code
    // A std::string and not a literal, because most of these bodies are put together at run time
    // around a ciphered password.
    std::string sent;
  } cases[] = {
      {"device with deliver and OTP", "STAFF_DEVICE_RESET_REQUEST",
       [&] {
         // Both an OTP number and an SMS number are given. The OTP number wins and
         // smsVerificationNo gets no key.
         TDeviceVerification r;
         proc_SaveRestDeviceReset(device("kim01", true, 123456, 7001), r);
         return r.resultCode;
       },
       R"({"id":"kim01","deliver":true,"otpVerificationNo":123456})"},
      {"device by SMS", "STAFF_DEVICE_RESET_REQUEST",
       [&] {
         // With the OTP number at 0 the SMS number is used, and deliver disappears because it is
         // false.
         TDeviceVerification r;
         proc_SaveRestDeviceReset(device("kim01", false, 0, 7001), r);
         return r.resultCode;
       },
       R"({"id":"kim01","smsVerificationNo":7001})"},
      {"password by SMS", "STAFF_PASSWORD_RESET_REQUEST",
       [&] {
         TPasswordReset r;
         proc_SaveRestPasswordReset(password(0, 0, 0, 0, 7001), r);
         return r.resultCode;
       },
       R"({"id":"kim01","resetPwd":")" + sealed("newpass!1") + R"(","smsVerificationNo":7001})"},
      {"password by OTP", "STAFF_PASSWORD_RESET_REQUEST",
       [&] {
         // The same choice holds for the password: 654321 goes out and 7001 does not.
         TPasswordReset r;
         proc_SaveRestPasswordReset(password(0, 0, 0, 654321, 7001), r);
         return r.resultCode;
       },
       R"({"id":"kim01","resetPwd":")" + sealed("newpass!1") + R"(","otpVerificationNo":654321})"},
      {"company deposit password", "COMPANY_DEPOSIT_PASSWORD_RESET_REQUEST",
       [&] {
         // The owner decides the service code, and its number is sent under the common key no.
         // Company 300 comes before staff 12 and shop 9, which are dropped.
         TPasswordReset r;
         proc_SaveRestDepositPasswordReset(password(300, 12, 9, 654321, 0), r);
         return r.resultCode;
       },
       R"({"no":300,"resetDepositPwd":")" + sealed("4321") + R"(","otpVerificationNo":654321})"},
      {"staff deposit password", "STAFF_DEPOSIT_PASSWORD_RESET_REQUEST",
       [&] {
         // Without a company the staff number is taken, still ahead of shop 9. The SMS number
         // stands in because the OTP number is 0.
         TPasswordReset r;
         proc_SaveRestDepositPasswordReset(password(0, 12, 9, 0, 7002), r);
         return r.resultCode;
       },
       R"({"no":12,"resetDepositPwd":")" + sealed("4321") + R"(","smsVerificationNo":7002})"},
      {"shop deposit password", "SHOP_DEPOSIT_PASSWORD_RESET_REQUEST",
       [&] {
         TPasswordReset r;
         proc_SaveRestDepositPasswordReset(password(0, 0, 9, 654321, 0), r);
         return r.resultCode;
       },
       R"({"no":9,"resetDepositPwd":")" + sealed("4321") + R"(","otpVerificationNo":654321})"},
  };
  for (const auto& c : cases) {
    // Forgets the packets of the case before, so that the body at index 0 and the count of one
    // belong to this case alone.
    server_.clearReceived();
    EXPECT_EQ(c.send(), "0000") << c.what;
    EXPECT_EQ(sentBody(c.code), c.sent) << c.what;
    // Exactly one packet per call: a deposit reset that also told a second owner, or a reset sent
    // twice, would fail here.
    EXPECT_EQ(server_.receivedAll().size(), 1u) << c.what;
  }
}

// The two kinds of reset refuse differently. The device reset returns without touching the reply,
// while the deposit password reset fills in 9999 and a message. Code that shows the result has to
// cope with both.
TEST_F(VerificationServiceTest, ResetsWithoutTheirRequiredPartsSendNothing) {
  TDeviceVerification noId;
  // This one has a verification but no id, and noNumber below has an id but no verification, so
  // each misses one part.
  noId.smsVerificationNo = 7001;
  TDeviceVerification noNumber;
  noNumber.id = QStringLiteral("kim01");
  for (const auto& d : {noId, noNumber}) {
    TDeviceVerification r;
    proc_SaveRestDeviceReset(d, r);
    EXPECT_TRUE(r.resultCode.isEmpty());
  }
  TPasswordReset noOwner;
  // The password and the OTP number are both present, which leaves the missing company, staff and
  // shop as the only ground for the refusal.
  noOwner.resetDepositPwd = QStringLiteral("4321");
  noOwner.otpVerificationNo = 654321;
  TPasswordReset r;
  proc_SaveRestDepositPasswordReset(noOwner, r);
  EXPECT_EQ(r.resultCode, "9999");
  EXPECT_EQ(r.resultMessage, "필수 정보가 없습니다.");
  EXPECT_TRUE(server_.receivedAll().empty());
}

// Builds a request in one line for the table below. The service code is a parameter because the
// reset checks the code in the request header before it sends.
TStaffJuminResetRequest jumin(const char* code, qint32 no, qint32 otp, bool removeYn, const char* name,
                              const char* number, bool foreignYn = false) {
  TStaffJuminResetRequest r;
  r.header.serviceCode = QString::fromUtf8(code);
  r.body.no = no;
  r.body.otpVerificationNo = otp;
  r.body.removeYn = removeYn;
  r.body.juminName = QString::fromUtf8(name);
  r.body.juminNo = QString::fromUtf8(number);
  r.body.foreignYn = foreignYn;
  return r;
}

// Runs the refusals first, while nothing has been received, and then the three accepted forms:
// removing a number, setting one with foreignYn and setting one without it.
TEST_F(VerificationServiceTest, ResidentNumberResetBodiesAndRefusals) {
  const char* code = "STAFF_JUMIN_RESET_REQUEST";
  // In the last two rows removeYn is false, so a name and a number are required. The number
  // "900101123" has 9 characters and is refused, while the 10 of "9001011234" pass further down.
  const TStaffJuminResetRequest refused[] = {
      jumin("", 21, 654321, true, "", ""),                      // no code
      jumin("STAFF_INFO_REQUEST", 21, 654321, true, "", ""),    // another code
      jumin(code, 0, 654321, true, "", ""),                     // no rider
      jumin(code, 21, 0, true, "", ""),                         // no OTP
      jumin(code, 21, 654321, false, "", "9001011234567"),      // no name
      jumin(code, 21, 654321, false, "김기사", "900101123"),     // 9 characters
  };
  for (const auto& request : refused) {
    THeader header;
    proc_SaveRestJuminReset(request, header);
    EXPECT_EQ(header.resultCode, "9999");
    EXPECT_EQ(header.resultMessage, "필수정보가 없습니다.");
  }
  EXPECT_TRUE(server_.receivedAll().empty());

  server_.answerAlways(code, Answer::ok());
  THeader removed;
  // A name and a number are given along with removeYn, and neither goes out. Removing sends just
  // the rider, the flag and the OTP number.
  proc_SaveRestJuminReset(jumin(code, 21, 654321, true, "김기사", "9001011234567"), removed);
  EXPECT_EQ(sentBody(code, 0), R"({"no":21,"removeYn":true,"otpVerificationNo":654321})");
  THeader set;
  // Ten digits are accepted here with foreignYn true. The number is ciphered and the name is not.
  proc_SaveRestJuminReset(jumin(code, 21, 654321, false, "김기사", "9001011234", true), set);
  EXPECT_EQ(sentBody(code, 1), R"({"no":21,"juminName":"김기사","juminNo":")" + sealed("9001011234") +
                                   R"(","foreignYn":true,"otpVerificationNo":654321})");
  THeader local;
  // All thirteen digits are sent, and foreignYn has no key because it is false.
  proc_SaveRestJuminReset(jumin(code, 21, 654321, false, "김기사", "9001011234567"), local);
  EXPECT_EQ(sentBody(code, 2), R"({"no":21,"juminName":"김기사","juminNo":")" + sealed("9001011234567") +
                                   R"(","otpVerificationNo":654321})");
  EXPECT_EQ(set.resultCode, "0000");
}

// The replies here come from the demo agency and not from a script, so a number handed out in one
// step has to be accepted by the next.
class VerificationDemoTest : public ServiceTest::CipherDemoFixture {};

// Walks through the whole chain: send a code, check it, then use the number from the check for the
// password, the device and the OTP set-up. The deposit password at the end goes by an OTP number
// instead.
TEST_F(VerificationDemoTest, DemoSendsACodeChecksItAndTakesThePasswordAndOtpSetUp) {
  TSmsVerification send;
  send.staffId = QStringLiteral("demo_a");
  send.cellNo = QStringLiteral("01012345678");
  send.reason = QStringLiteral("비밀번호변경");
  TSmsVerification sent;
  proc_SmsVerificationSend(send, sent);
  ASSERT_EQ(sent.resultCode, "0000");
  EXPECT_EQ(sent.cellNo, "01012345678");
  // Not compared with a fixed time, unlike in the scripted test; it is enough that an end time is
  // given.
  EXPECT_FALSE(sent.expiredDt.isEmpty());

  TSmsVerification check;
  check.cellNo = send.cellNo;
  // The wrong code is tried before the right one, which also shows that a failed check does not
  // use up the code that was sent.
  check.verificationCode = QStringLiteral("000000");
  TSmsVerification wrong;
  proc_GetRestSmsAuthorize(check, wrong);
  EXPECT_NE(wrong.resultCode, "0000");

  check.verificationCode = QStringLiteral("246810");  // demo/verification.json
  TSmsVerification checked;
  proc_GetRestSmsAuthorize(check, checked);
  // Stops the test on failure, because the steps below need the number from this check.
  ASSERT_EQ(checked.resultCode, "0000");
  EXPECT_GT(checked.verificationNo, 0);

  TPasswordReset reset;
  reset.id = QStringLiteral("demo_a");
  reset.resetPwd = QStringLiteral("newpass!1");
  reset.smsVerificationNo = checked.verificationNo;
  TPasswordReset resetReply;
  proc_SaveRestPasswordReset(reset, resetReply);
  EXPECT_EQ(resetReply.resultCode, "0000");

  TDeviceVerification device;
  device.id = QStringLiteral("demo_a");
  // The number already used for the password is used again here and once more for the OTP set-up.
  // The demo agency accepts it each time.
  device.smsVerificationNo = checked.verificationNo;
  TDeviceVerification deviceReply;
  proc_SaveRestDeviceReset(device, deviceReply);
  EXPECT_EQ(deviceReply.resultCode, "0000");

  // The steps above run without this login; the OTP set-up and the deposit password come after it.
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A", true));
  TOtpVerification otp;
  otp.staffNo = 13;
  otp.smsVerificationNo = checked.verificationNo;
  TOtpVerification otpReply;
  proc_otpReset(otp, otpReply);
  ASSERT_EQ(otpReply.resultCode, "0000");
  EXPECT_FALSE(otpReply.secret.isEmpty());
  EXPECT_EQ(otpReply.qrCodeUrl.toStdString(), server_.webUrl() + "/demo/otp-qr");

  TPasswordReset deposit;
  deposit.companyNo = 300;
  deposit.resetDepositPwd = QStringLiteral("4321");
  // A fixed OTP number, not the SMS number from above, so the demo is also asked the other way of
  // proving a reset.
  deposit.otpVerificationNo = 654321;
  TPasswordReset depositReply;
  proc_SaveRestDepositPasswordReset(deposit, depositReply);
  EXPECT_EQ(depositReply.resultCode, "0000");
}

}  // namespace

namespace {

// The address is the server, the port and a fixed path, followed by the members as JSON in base64.
// The unnamed namespace is the same one throughout this source, so the fixture and sealed from
// further up can be used here.
TEST_F(VerificationServiceTest, SelfVerificationAddressIsExactAndDecodesToTheMembersInOrder) {
  // No request is made in this test; the server is set only because its address and port become
  // part of the text.
  ServiceTest::useServer(QStringLiteral("https://api.agency.test"), 8443);
  TSelfVerication page;
  page.actorType = QStringLiteral("F");
  page.id = QStringLiteral("kim01");
  page.cellNo = QStringLiteral("01012345678");
  const QString address = func_SelfVerificationUrl(page);
  // The two flags and the callback are written even at their defaults, unlike in most of the
  // request bodies above. The phone number is ciphered inside the JSON before the whole is
  // encoded.
  const std::string json = R"({"actorType":"F","id":"kim01","cellNo":")" + sealed("01012345678") +
                           R"(","readYn":false,"removeYn":false,"callback":""})";
  EXPECT_EQ(address.toStdString(), "https://api.agency.test:8443/html/self-verification/" +
                                       QByteArray::fromStdString(json).toBase64().toStdString());
  const QString prefix = QStringLiteral("https://api.agency.test:8443/html/self-verification/");
  ASSERT_TRUE(address.startsWith(prefix));
  const QString encoded = address.mid(prefix.size());
  // MIME-style base64 starts a new line after 76 characters, and a line break inside the address
  // would spoil it.
  EXPECT_FALSE(encoded.contains(u'\r') || encoded.contains(u'\n'));
  EXPECT_GT(encoded.size(), 76) << "long enough to have been cut into lines";
  // Compared as text and not as parsed JSON, because the order of the members is part of what is
  // checked.
  EXPECT_EQ(QByteArray::fromBase64(encoded.toLatin1()).toStdString(), json);
}

}  // namespace

namespace {

// Extending is not a request of its own: it repeats the staff login with extendYn set, and needs
// the password again.
TEST_F(VerificationServiceTest, LoginExtendSendsTheSameLoginWithExtendYn) {
  server_.script("STAFF_LOGIN_REQUEST", Answer::ok());
  TLoginDto login;
  login.id = QStringLiteral("kim01");
  login.pwd = QStringLiteral("oldpass!1");
  login.pcId = QStringLiteral("WD-123");
  THeader header;
  proc_GetRestLoginExtend(login, header);
  EXPECT_EQ(sentBody("STAFF_LOGIN_REQUEST"),
            R"({"id":"kim01","pwd":")" + sealed("oldpass!1") + R"(","extendYn":true,"pcId":"WD-123"})");
  EXPECT_EQ(header.resultCode, "0000");

  // Without the password the call is refused on this side. The count stays at the one request sent
  // before.
  login.pwd.clear();
  THeader refused;
  proc_GetRestLoginExtend(login, refused);
  EXPECT_EQ(refused.resultCode, "9999");
  EXPECT_EQ(server_.receivedCount("STAFF_LOGIN_REQUEST"), 1u);
}

}  // namespace

#include "services/LoginService.h"

namespace {

// A login reply other than "0000" can still carry a body that is needed: 1101, 1014 and 1102 are
// read like a success. With 0002 the same body arrives and is left unread, so the staff number
// stays 0.
TEST_F(VerificationServiceTest, StaffLoginBodyAndTheCodesWhoseBodyIsRead) {
  const char* staff = R"({"no":13,"id":"kim01","roles":["M"],"company":{"no":300,"kindCode":"A"}})";
  const struct {
    const char* code;
    bool read;
  } cases[] = {{"0000", true}, {"1101", true}, {"1014", true}, {"1102", true}, {"0002", false}};
  for (const auto& c : cases) {
    // Used for the "0000" case as well, since it lets the test set any code together with a body.
    server_.script("STAFF_LOGIN_REQUEST", Answer::fail(c.code, "x", Body::object(staff)));
    TStaffLoginRequest request;
    request.body.id = QStringLiteral("kim01");
    request.body.pwd = QStringLiteral("pass!1234");
    // The flag does a second job here. The cases that are read also set pcId and the OTP number,
    // and the 0002 case leaves both out, so one table covers the long and the short request body.
    request.body.pcId = c.read ? QStringLiteral("WD-1") : QString();
    request.body.otpVerificationNo = c.read ? 123456 : 0;
    TStaffLoginResponse response;
    LoginService::proc_GetRestStaffLogin(request, response);
    EXPECT_EQ(response.body.no, c.read ? 13 : 0) << c.code;
    EXPECT_EQ(response.body.company.kindCode, c.read ? "A" : "") << c.code;
    // Takes the latest packet, as the loop sends the same code once per case. deliver is sent here
    // even when it is false, while the device reset drops it.
    EXPECT_EQ(server_.lastReceived("STAFF_LOGIN_REQUEST")->body().toJson(),
              R"({"id":"kim01","pwd":")" + sealed("pass!1234") + R"(","deliver":false)" +
                  (c.read ? R"(,"pcId":"WD-1","otpVerificationNo":123456})" : "}"))
        << c.code;
  }
  // An id without a password. This refusal is headed ERROR_RESPONSE, not with a response name made
  // from the login request.
  TStaffLoginRequest empty;
  empty.body.id = QStringLiteral("kim01");
  TStaffLoginResponse refused;
  LoginService::proc_GetRestStaffLogin(empty, refused);
  EXPECT_EQ(refused.header.serviceCode, "ERROR_RESPONSE");
  EXPECT_EQ(refused.header.resultCode, "9999");
  EXPECT_EQ(refused.header.resultMessage, "필수 정보가 없습니다.");
  // Five is one request for each case in the table, so the refused login added none. A new case
  // has to raise this number.
  EXPECT_EQ(server_.receivedCount("STAFF_LOGIN_REQUEST"), 5u);
}

}  // namespace
