// The demo agency's credential requests: SMS codes (the one code of
// demo/verification.json, printed instead of sent), their check, the
// password, deposit password, device and resident-number resets, and the OTP
// set-up with a QR page on the web listener. The demo's logins keep their
// passwords: a reset is answered, not applied.

#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {

namespace demo {

namespace {

struct VerificationState {
  std::string smsCode;
  long long validSeconds = 180;
  std::string otpSecret;
  std::string otpPagePath;
  std::atomic<long long> nextNo{7001};
  std::mutex mutex;
  std::set<long long> issued;  // verification numbers handed out

  bool known(long long no) {
    std::lock_guard<std::mutex> lock(mutex);
    return issued.count(no) > 0;
  }
  long long issue() {
    const long long no = nextNo++;
    std::lock_guard<std::mutex> lock(mutex);
    issued.insert(no);
    return no;
  }
};

std::string timeText(const QDateTime& t) { return t.toString("yyyy-MM-dd HH:mm:ss").toStdString(); }

// A verificationNo of 0 leaves that field out of the answer. Both times derive from one clock
// reading, so they differ by exactly validSeconds: with 180, a serverDt of 10:00:00 gives an
// expiredDt of 10:03:00.
JsonValue smsBody(const std::string& cellNo, long long verificationNo, long long validSeconds) {
  const QDateTime now = Clock::now();
  JsonValue body = JsonValue::object();
  body.add("cellNo", JsonValue::string(cellNo));
  if (verificationNo > 0) body.add("verificationNo", JsonValue::number(std::to_string(verificationNo)));
  body.add("expiredDt", JsonValue::string(timeText(now.addSecs(validSeconds))));
  body.add("serverDt", JsonValue::string(timeText(now)));
  return body;
}

// A change needs an OTP number of six digits or an SMS check of this run.
bool verified(VerificationState& v, const JsonValue& body) {
  const JsonValue& otp = body["otpVerificationNo"];
  // A numeric OTP decides the result alone; the SMS number is looked up only when
  // otpVerificationNo is absent or not a JSON number.
  if (otp.type() == JsonValue::Type::Number) return otp.asInt() >= 100000;
  return v.known(body["smsVerificationNo"].asInt());
}

std::string htmlEscape(const std::string& s) {
  std::string out;
  // One pass over the source characters, so the ampersand of an entity just written is not escaped
  // again: a<b becomes a&lt;b.
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void installVerification(const Kit& kit) {
  const JsonValue file = readFile(kit.st->folder, "verification.json");
  // Shared ownership keeps the state alive after this function returns, because the handlers hold
  // copies of the pointer. It also lets a number issued by one handler be found by the others.
  auto v = std::make_shared<VerificationState>();
  v->smsCode = file["smsCode"].asString();
  v->validSeconds = file["smsValidSeconds"].asInt();
  v->nextNo = file["firstVerificationNo"].asInt();
  v->otpSecret = file["otpSecret"].asString();
  v->otpPagePath = file["otpPagePath"].asString();
  StandIn& server = *kit.server;
  // The handlers copy this plain pointer, so the server must outlive them.
  StandIn* srv = kit.server;
  const Answer unverified = Answer::fail("0021", "인증정보가 유효하지 않습니다.");

  // Sent before a login as well: no session needed.
  server.handle("SMS_VERIFICATION_SEND_REQUEST", [kit, v, srv](const ReceivedPacket& request) {
    const std::string cellNo = srv->decipher(request.body()["cellNo"].asString());
    // Tested after deciphering, so an empty plain number is refused as well as a missing reason.
    if (cellNo.empty() || request.body()["reason"].asString().empty())
      return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
    std::printf("demo-sms-code %s\n", v->smsCode.c_str());
    // Stdout is usually block-buffered when piped, so without the flush a program waiting for the
    // code could wait indefinitely.
    std::fflush(stdout);
    // The 0 omits verificationNo: the number is given out only once the code has been matched.
    return kit.serve(smsBody(cellNo, 0, v->validSeconds));
  });
  server.handle("SMS_VERIFICATION_AUTHORIZE_REQUEST", [kit, v, srv](const ReceivedPacket& request) {
    const std::string cellNo = srv->decipher(request.body()["cellNo"].asString());
    if (cellNo.empty() || request.body()["verificationCode"].asString() != v->smsCode)
      return Answer::fail("0020", "인증번호가 일치하지 않습니다.");
    // issue() runs only after the code matched, so a failed attempt uses up no number.
    return kit.serve(smsBody(cellNo, v->issue(), v->validSeconds));
  });
  server.handle("STAFF_PASSWORD_RESET_REQUEST", [v, srv, unverified](const ReceivedPacket& request) {
    // The length is measured on the deciphered password and counts bytes, with 8 as the minimum.
    if (request.body()["id"].asString().empty() || srv->decipher(request.body()["resetPwd"].asString()).size() < 8)
      return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
    return verified(*v, request.body()) ? Answer::ok() : unverified;
  });
  server.handle("STAFF_DEVICE_RESET_REQUEST", [v, unverified](const ReceivedPacket& request) {
    if (request.body()["id"].asString().empty()) return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
    return verified(*v, request.body()) ? Answer::ok() : unverified;
  });

  // After a login.
  server.handle("OTP_RESET_REQUEST", kit.session([v, srv, unverified](const ReceivedPacket& request, int) {
                  // Asks known() directly instead of verified(), so an otpVerificationNo in the
                  // body does not count for this request.
                  if (!v->known(request.body()["smsVerificationNo"].asInt())) return unverified;
                  JsonValue body = JsonValue::object();
                  body.add("secret", JsonValue::string(v->otpSecret));
                  // The path must stay the one routed at the end of this function, or the returned
                  // address would not lead to the page.
                  body.add("qrCodeUrl", JsonValue::string(srv->webUrl() + v->otpPagePath));
                  return Answer::ok(Body::of(body));
                }));
  for (const char* code : {"COMPANY_DEPOSIT_PASSWORD_RESET_REQUEST", "STAFF_DEPOSIT_PASSWORD_RESET_REQUEST",
                           "SHOP_DEPOSIT_PASSWORD_RESET_REQUEST"}) {
    server.handle(code, kit.session([v, srv, unverified](const ReceivedPacket& request, int) {
                    const std::size_t length = srv->decipher(request.body()["resetDepositPwd"].asString()).size();
                    // The deciphered password must be 4 to 20 bytes long, both ends included.
                    if (request.body()["no"].asInt() <= 0 || length < 4 || length > 20)
                      return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
                    return verified(*v, request.body()) ? Answer::ok() : unverified;
                  }));
  }
  // The number is deciphered to be checked and never kept: the rider keeps
  // only the name and the time, which STAFF_INFO_REQUEST then shows.
  server.handle("STAFF_JUMIN_RESET_REQUEST",
                kit.session([v, st = kit.st, srv, noData = kit.noData](const ReceivedPacket& request, int) {
                  const JsonValue& body = request.body();
                  const long long no = body["no"].asInt();
                  if (no <= 0) return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
                  if (!verified(*v, body)) return Answer::fail("0022", "OTP 인증번호가 일치하지 않습니다.");
                  std::string name;
                  std::string at;
                  // With removeYn set, name and time stay empty, and setJumin receives them that
                  // way.
                  if (!body["removeYn"].asBool()) {
                    name = body["juminName"].asString();
                    const std::string number = srv->decipher(body["juminNo"].asString());
                    const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
                    // all_of is true for an empty string, so the size test is what refuses a
                    // missing number.
                    if (name.empty() || number.size() != 13 || !digits)
                      return Answer::fail("0003", "주민등록번호 또는 외국인등록번호가 올바르지 않습니다.");
                    at = timeText(Clock::now());
                  }
                  // setJumin may be unset, so it is tested before the call; an unset hook and a
                  // false result both answer noData.
                  if (!st->setJumin || !st->setJumin(no, name, at)) return noData;
                  return Answer::ok();
                }));

  // The page the OTP set-up shows: the secret to type into an authenticator.
  const std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>OTP 등록 (데모)</title></head>"
      "<body style=\"font-family:sans-serif;text-align:center\"><h3>데모 OTP 등록</h3>"
      "<p>인증 앱에 아래 코드를 입력하세요.</p><p style=\"font-size:20px;letter-spacing:2px\"><b>" +
      htmlEscape(v->otpSecret) + "</b></p></body></html>";
  // The page text is built once here, so the secret must be loaded into the state beforehand.
  server.route("GET", v->otpPagePath, WebAnswer::text(page, "text/html;charset=UTF-8"));
}

}  // namespace demo

}  // namespace standin
