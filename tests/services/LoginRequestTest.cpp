// The staff login against the stand-in: the body's members in order with the
// password through the field cipher, the local refusal, and the staff member
// read in full only for the answers that carry one.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/LoginService.h"

using ServiceTest::StandInFixture;
using standin::Answer;
using standin::Body;

namespace {

// Fills in id and password and leaves the rest at its defaults, so `deliver` is false and the
// optional members stay unset until a test sets them.
TStaffLoginRequest login(const char* id, const char* pwd) {
  TStaffLoginRequest r;
  r.body.id = QString::fromUtf8(id);
  r.body.pwd = QString::fromUtf8(pwd);
  return r;
}

// A staff member as the server sends it at login: the head, the company, the
// settings and the figures.
const char* const staffAnswer = R"({"no":12,"statusCode":"N","id":"manager.kim","name":"정관리","roles":["M"],)"
                                R"("company":{"no":200,"name":"강남지사","kindCode":"B"},)"
                                R"("managerMemo":"야간 담당","setting":{"staffNo":12,"workFromTime":"09:00"},)"
                                R"("data":{"processCount":3},"createdDt":"2026-01-05 10:00:00"})";

// Adds no standing answers of its own, so each test that expects a reply sets one up first.
class LoginRequestTest : public StandInFixture {};

// The shape lists the members in the order sent, each with its type, and so fixes three things at
// once: the order, the types, and the absence of the optional members while they are unset.
TEST_F(LoginRequestTest, BodyIsIdCipheredPasswordAndDeliver) {
  server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffAnswer)).withToken("session-1"));
  TStaffLoginResponse response;
  LoginService::proc_GetRestStaffLogin(login("manager.kim", "pa55word"), response);

  const auto got = server_.received("STAFF_LOGIN_REQUEST");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body().shape(), "{id:string,pwd:string,deliver:boolean}");
  EXPECT_EQ(got[0].body()["id"].asString(), "manager.kim");
  EXPECT_EQ(got[0].body()["deliver"].asBool(), false);
  const QString sealed = QString::fromStdString(got[0].body()["pwd"].asString());
  EXPECT_NE(sealed, "pa55word");
  // Deciphers what was sent with the fixture's key and compares the plain text, so the test does
  // not depend on what the ciphered text looks like. The check before it makes sure the password
  // did not go out as typed.
  EXPECT_EQ(func_EncryptDecrypt(sealed, QStringLiteral("D"), QString::fromLatin1(ServiceTest::cipherKey)), "pa55word");

  EXPECT_EQ(response.header.resultCode, "0000");
  EXPECT_EQ(response.header.token, "session-1");
}

// Reads one value or more from each part of the answer, nested objects included, so a part dropped
// by the reader shows up as a default value here.
TEST_F(LoginRequestTest, StaffMemberIsReadInFullAsTheStaffServiceReadsIt) {
  server_.script("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffAnswer)));
  TStaffLoginResponse response;
  LoginService::proc_GetRestStaffLogin(login("manager.kim", "pa55word"), response);
  const TStaffDetailDto& s = response.body;
  EXPECT_EQ(s.no, 12);
  EXPECT_EQ(s.statusCode, "N");
  EXPECT_EQ(s.id, "manager.kim");
  EXPECT_EQ(s.name, "정관리");
  EXPECT_EQ(s.roles, QStringList{QStringLiteral("M")});
  EXPECT_EQ(s.company.no, 200);
  EXPECT_EQ(s.company.name, "강남지사");
  EXPECT_EQ(s.company.kindCode, "B");
  EXPECT_EQ(s.managerMemo, "야간 담당");
  EXPECT_EQ(s.setting.staffNo, 12);
  EXPECT_EQ(s.setting.workFromTime, "09:00");
  EXPECT_EQ(s.data.processCount, 3);
  EXPECT_EQ(s.createdDt, "2026-01-05 10:00:00");
}

TEST_F(LoginRequestTest, DiskSerialAndOtpNumberFollowWhenSet) {
  server_.answerAlways("STAFF_LOGIN_REQUEST", Answer::ok(Body::object(staffAnswer)));
  TStaffLoginRequest r = login("manager.kim", "pa55word");
  r.body.deliver = true;
  // The two optional members are sent after `deliver`, in this order. Left unset they are missing
  // from the body, as the shape in the first test shows.
  r.body.pcId = QStringLiteral("WD-123456");
  r.body.otpVerificationNo = 77;
  // This field and the SMS number below belong to the request type but are not sent at login; the
  // exact shape would betray either of them.
  r.body.deviceId = QStringLiteral("never sent");
  r.body.smsVerificationNo = 5;
  TStaffLoginResponse response;
  LoginService::proc_GetRestStaffLogin(r, response);
  const auto sent = server_.received("STAFF_LOGIN_REQUEST").at(0).body();
  EXPECT_EQ(sent.shape(), "{id:string,pwd:string,deliver:boolean,pcId:string,otpVerificationNo:number}");
  EXPECT_EQ(sent["deliver"].asBool(), true);
  EXPECT_EQ(sent["pcId"].asString(), "WD-123456");
  EXPECT_EQ(sent["otpVerificationNo"].asInt(), 77);
}

TEST_F(LoginRequestTest, EmptyIdOrPasswordIsAnsweredLocally) {
  // The first pair is spelled out because it gives the list its element type; the bare braces
  // after it could not do so by themselves.
  for (const auto& [id, pwd] : {std::pair{"", "pa55word"}, {"manager.kim", ""}, {"", ""}}) {
    TStaffLoginResponse response;
    LoginService::proc_GetRestStaffLogin(login(id, pwd), response);
    // This refusal carries a general error code, not one named after the login's own response.
    EXPECT_EQ(response.header.serviceCode, "ERROR_RESPONSE");
    EXPECT_EQ(response.header.resultCode, "9999");
    EXPECT_EQ(response.header.resultMessage, "필수 정보가 없습니다.");
  }
  EXPECT_TRUE(server_.receivedAll().empty());
}

// The same staff member is in all six answers, so the result code alone decides whether the body
// is read. Code and message must reach the caller either way.
TEST_F(LoginRequestTest, BodyIsReadOnlyForTheAnswersThatCarryTheStaffMember) {
  const struct {
    const char* code;
    bool read;
  } cases[] = {{"0000", true}, {"1101", true}, {"1014", true}, {"1102", true}, {"9999", false}, {"0002", false}};
  for (const auto& c : cases) {
    server_.script("STAFF_LOGIN_REQUEST", Answer::fail(c.code, "안내", Body::object(staffAnswer)));
    TStaffLoginResponse response;
    LoginService::proc_GetRestStaffLogin(login("manager.kim", "pa55word"), response);
    EXPECT_EQ(response.header.resultCode, c.code);
    EXPECT_EQ(response.header.resultMessage, "안내") << c.code;
    // 12 is the number in the answer; 0 is the default that remains when the body is passed over.
    EXPECT_EQ(response.body.no, c.read ? 12 : 0) << c.code;
    EXPECT_EQ(response.body.setting.workFromTime, c.read ? "09:00" : "") << c.code;
  }
}

// Points the service at a port where no reply will come. The result code stays empty instead of
// turning into 9999, so a caller can tell silence from a refusal.
TEST_F(LoginRequestTest, NoReplyLeavesTheResultCodeEmpty) {
  ServiceTest::useServer(QStringLiteral("http://127.0.0.1"), ServiceTest::deadPort());
  TStaffLoginResponse response;
  LoginService::proc_GetRestStaffLogin(login("manager.kim", "pa55word"), response);
  EXPECT_EQ(response.header.resultCode, "");
  EXPECT_EQ(response.body.no, 0);
  const QString log = ServiceTest::errorLog();
  // The log entry must name both the service and the routine, and must not contain the typed
  // password.
  EXPECT_TRUE(log.contains("LoginService") && log.contains("proc_GetRestStaffLogin")) << log.toStdString();
  EXPECT_FALSE(log.contains("pa55word"));
}

class LoginDemoTest : public ServiceTest::CipherDemoFixture {};

TEST_F(LoginDemoTest, DemoManagerLogsInWithTheCipheredPassword) {
  // Goes through all the demo logins, so one added to the demo data is covered without a change
  // here. Each must get a token and its own staff number, company and company kind.
  for (const standin::DemoLogin& who : demo_.logins()) {
    TStaffLoginResponse response;
    LoginService::proc_GetRestStaffLogin(login(who.id.c_str(), who.password.c_str()), response);
    // Asserted, so the loop ends at the first login refused; the id is printed to show which one
    // it was.
    ASSERT_EQ(response.header.resultCode, "0000") << who.id;
    EXPECT_FALSE(response.header.token.isEmpty()) << who.id;
    EXPECT_EQ(response.body.no, who.staffNo) << who.id;
    EXPECT_EQ(response.body.id.toStdString(), who.id);
    EXPECT_EQ(response.body.company.no, who.companyNo) << who.id;
    EXPECT_EQ(response.body.company.kindCode.toStdString(), who.companyKind) << who.id;
  }
}

}  // namespace
