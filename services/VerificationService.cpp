/*
 * Runs the account checks and the resets that rest on them: which checks an id needs, sending and
 * confirming an SMS code, and resetting OTP, device, passwords and resident number. It also
 * extends a login and builds the address of the self-verification page. Where the response record
 * has flat header fields, a request is posted with a local THeader that is copied over once
 * proc_Post has returned; other functions fill the caller's THeader directly. The resets carry the
 * number of an earlier OTP or SMS verification, so that step has to come first.
 */
#include "services/VerificationService.h"

#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/LoginService.h"
#include "services/ServiceFrame.h"

using namespace ServiceFrame;
using ApiUtils::JsonObject;

namespace VerificationService {

namespace {

const char* const verificationUnit = "VerificationService";

// Tag with the Silent policy, so callers should look at the result fields to learn the outcome.
TRoutine silent(const char* routine) { return {verificationUnit, routine, TErrorPolicy::Silent}; }

// The reply's header texts into a record with flat header fields.
template <class Record>
void takeHeader(const THeader& header, Record& target) {
  // Call it after proc_Post, which fills the header. All three texts are overwritten, even by
  // empty ones. TVerificationYn cannot use it, because its resultCode is a number.
  target.serviceCode = header.serviceCode;
  target.resultCode = header.resultCode;
  target.resultMessage = header.resultMessage;
}

// Shared by the sending and the confirming of a code, whose replies are read with the same four
// keys. Both times stay text as received.
void readSmsReply(const JsonObject& body, TSmsVerification& target) {
  proc_Read(body, silent("proc_GetSmsVerification"), [&](TReader& r) {
    r.personal("cellNo", target.cellNo)
        .integer("verificationNo", target.verificationNo)
        .text("expiredDt", target.expiredDt)
        .text("serverDt", target.serverDt);
  });
}

}  // namespace

// Keeps 0 for success alone: "0012" becomes 12, while a text that is no number, or a zero that
// func_IsOk does not accept, becomes unnamedFailure.
qint32 func_ResultCodeNumber(const QString& resultCode) {
  if (ServiceFrame::func_IsOk(resultCode)) return 0;
  bool ok = false;
  const qint32 code = resultCode.trimmed().toInt(&ok);
  return ok && code != 0 ? code : unnamedFailure;
}

void proc_VerificationYn(const TVerificationYn& request, TVerificationYn& response) {
  const QString id = request.id.trimmed();
  const QString code = LoginService::func_IdRequestCode(request.kindCode);
  // An empty code means func_IdRequestCode has no request for this kindCode. The trimmed id serves
  // only this test; the body and the response carry the id as given.
  if (id.isEmpty() || code.isEmpty()) {
    response.resultCode = 9999;
    response.resultMessage = QStringLiteral("인증확인에 필요한 정보가 없습니다.");
    return;
  }
  // Set before posting, so the response names its id and kind even when the request fails.
  response.id = request.id;
  response.kindCode = request.kindCode;
  THeader header;
  proc_Post({verificationUnit, "proc_VerificationYn"}, code, [&](TBody& body) { body.text("id", request.id, TSend::Always); },
            header, [&](const JsonObject& body) {
              TReader r(body);
              r.boolean("passwordYn", response.passwordYn)
                  .boolean("selfVerificationYn", response.selfVerificationYn)
                  .boolean("otpVerificationYn", response.otpVerificationYn);
            });
  // Has to be set before the message, because an empty header text is replaced by the one
  // belonging to this number.
  response.resultCode = func_ResultCodeNumber(header.resultCode);
  // No reply is a failure, with its own text.
  response.resultMessage =
      header.resultMessage.isEmpty() ? func_GetResultMessage(response.resultCode) : header.resultMessage;
}

void proc_SmsVerificationSend(const TSmsVerification& request, TSmsVerification& response) {
  THeader header;
  proc_Post(silent("proc_SmsVerificationSend"), QStringLiteral("SMS_VERIFICATION_SEND_REQUEST"),
            [&](TBody& body) {
              // staffId and shopId are left out when empty; cellNo and reason are in the body in
              // any case.
              body.text("staffId", request.staffId)
                  .text("shopId", request.shopId)
                  .personal("cellNo", request.cellNo, TSend::Always)
                  .text("reason", request.reason, TSend::Always);
            },
            header, [&](const JsonObject& body) { readSmsReply(body, response); });
  takeHeader(header, response);
}

void proc_GetRestSmsAuthorize(const TSmsVerification& request, TSmsVerification& response) {
  THeader header;
  proc_Post(silent("proc_GetRestSmsAuthorize"), QStringLiteral("SMS_VERIFICATION_AUTHORIZE_REQUEST"),
            [&](TBody& body) {
              // The code is sent as text, so leading zeros survive: "012345" does not shrink to
              // 12345.
              body.personal("cellNo", request.cellNo, TSend::Always)
                  .text("verificationCode", request.verificationCode, TSend::Always);
            },
            header, [&](const JsonObject& body) { readSmsReply(body, response); });
  takeHeader(header, response);
}

void proc_otpReset(const TOtpVerification& request, TOtpVerification& response) {
  // Needs a rider or a shop and an SMS verification number. Otherwise nothing is posted and
  // response, its result code included, stays as passed in.
  if ((request.staffNo <= 0 && request.shopNo <= 0) || request.smsVerificationNo <= 0) return;
  THeader header;
  proc_Post(silent("proc_otpReset"), QStringLiteral("OTP_RESET_REQUEST"),
            [&](TBody& body) {
              // staffNo is listed ahead of shopNo, which makes the rider the preferred choice.
              // removeYn is written as a constant true and its send rule depends on the request,
              // so the key is never sent as false.
              body.firstOf({TChoice::number("staffNo", request.staffNo), TChoice::number("shopNo", request.shopNo)})
                  .boolean("removeYn", true, sendWhen(request.removeYn))
                  .integer("smsVerificationNo", request.smsVerificationNo, TSend::Always);
            },
            header, [&](const JsonObject& body) {
              TReader r(body);
              r.text("secret", response.secret).text("qrCodeUrl", response.qrCodeUrl);
            });
  takeHeader(header, response);
}

void proc_SaveRestDeviceReset(const TDeviceVerification& request, TDeviceVerification& response) {
  // Either verification number will do, but one must be above zero. As with the OTP reset,
  // response is left untouched when the request is incomplete.
  if (request.id.isEmpty() || (request.otpVerificationNo <= 0 && request.smsVerificationNo <= 0)) return;
  THeader header;
  proc_Post(silent("proc_SaveRestDeviceReset"), QStringLiteral("STAFF_DEVICE_RESET_REQUEST"),
            [&](TBody& body) {
              body.text("id", request.id, TSend::Always).boolean("deliver", true, sendWhen(request.deliver));
              body.verification(request.otpVerificationNo, request.smsVerificationNo, TSend::Always);
            },
            header);
  takeHeader(header, response);
}

void proc_SaveRestPasswordReset(const TPasswordReset& request, TPasswordReset& response) {
  THeader header;
  proc_Post(silent("proc_SaveRestPasswordReset"), QStringLiteral("STAFF_PASSWORD_RESET_REQUEST"),
            [&](TBody& body) {
              body.text("id", request.id, TSend::Always).personal("resetPwd", request.resetPwd, TSend::Always);
              body.verification(request.otpVerificationNo, request.smsVerificationNo, TSend::Always);
            },
            header);
  takeHeader(header, response);
}

// The party decides the service code, and its number travels under the common key "no". With
// companyNo 0, staffNo 15 and shopNo 4 the staff request is sent with no 15.
void proc_SaveRestDepositPasswordReset(const TPasswordReset& request, TPasswordReset& response) {
  QString code;
  qint32 no = 0;
  if (request.companyNo > 0) {
    code = QStringLiteral("COMPANY_DEPOSIT_PASSWORD_RESET_REQUEST");
    no = request.companyNo;
  } else if (request.staffNo > 0) {
    code = QStringLiteral("STAFF_DEPOSIT_PASSWORD_RESET_REQUEST");
    no = request.staffNo;
  } else if (request.shopNo > 0) {
    code = QStringLiteral("SHOP_DEPOSIT_PASSWORD_RESET_REQUEST");
    no = request.shopNo;
  }
  // An empty code means no party was set. The refusal goes through a local header, so the caller
  // finds a result code and message just as after a reply.
  if (code.isEmpty()) {
    THeader refused;
    proc_Refuse(refused, QString::fromUtf8(missingInfo));
    takeHeader(refused, response);
    return;
  }
  THeader header;
  proc_Post(silent("proc_SaveRestDepositPasswordReset"), code,
            [&](TBody& body) {
              body.integer("no", no, TSend::Always)
                  .personal("resetDepositPwd", request.resetDepositPwd, TSend::Always);
              body.verification(request.otpVerificationNo, request.smsVerificationNo, TSend::Always);
            },
            header);
  takeHeader(header, response);
}

void proc_SaveRestJuminReset(const TStaffJuminResetRequest& request, THeader& response) {
  const auto& b = request.body;
  // The service code is tested because it is posted below exactly as the caller gave it. Removal
  // needs only no and the OTP number; a change also needs a name and a juminNo of at least 10
  // characters, so 9 are refused.
  const bool complete = request.header.serviceCode == QLatin1String("STAFF_JUMIN_RESET_REQUEST") && b.no > 0 &&
                        b.otpVerificationNo > 0 && (b.removeYn || (!b.juminName.isEmpty() && b.juminNo.size() >= 10));
  if (!complete) {
    response.resultCode = QString::fromLatin1(refusedCode);
    response.resultMessage = QString::fromUtf8(missingInfoTight);
    return;
  }
  proc_Post(silent("proc_SaveRestJuminReset"), request.header.serviceCode,
            [&](TBody& body) {
              body.integer("no", b.no, TSend::Always);
              // Removal and change exclude each other: with removeYn set, a name or number in the
              // request is not sent.
              if (b.removeYn) {
                body.boolean("removeYn", true, TSend::Always);
              } else {
                body.text("juminName", b.juminName, TSend::Always)
                    .personal("juminNo", b.juminNo, TSend::Always)
                    .boolean("foreignYn", true, sendWhen(b.foreignYn));
              }
              body.integer("otpVerificationNo", b.otpVerificationNo, TSend::Always);
            },
            response);
}

// Uses the ordinary staff login request with extendYn added. No body reader is passed, so only the
// header of the reply reaches the caller.
void proc_GetRestLoginExtend(const TLoginDto& request, THeader& response) {
  if (request.id.isEmpty() || request.pwd.isEmpty()) return proc_Refuse(response, QString::fromUtf8(missingInfo));
  proc_Post(silent("proc_GetRestLoginExtend"), QStringLiteral("STAFF_LOGIN_REQUEST"),
            [&](TBody& body) {
              body.text("id", request.id, TSend::Always)
                  .personal("pwd", request.pwd, TSend::Always)
                  .boolean("extendYn", true, TSend::Always)
                  .text("pcId", request.pcId, TSend::Always);
            },
            response);
}

QString func_SelfVerificationUrl(const TSelfVerication& request) {
  try {
    // With this default every key is in the JSON, also for empty texts and false flags.
    TBody body(TSend::Always);
    body.text("actorType", request.actorType)
        .text("id", request.id)
        .personal("cellNo", request.cellNo)
        .boolean("readYn", request.readYn)
        .boolean("removeYn", request.removeYn)
        .text("callback", request.callback);
    const QByteArray json = body.take().toJson();
    QByteArray encoded = func_EncodeBase64Bytes(json, static_cast<int>(json.size()));
    // Line breaks from the encoder would split the address, so they are taken out.
    encoded.replace("\r\n", "");
    // Host and port come from one snapshot, so a settings change in between cannot mix old and new
    // values.
    const auto setting = localSetting.snapshot();
    return QStringLiteral("%1:%2/%3/%4")
        .arg(setting->deliveryHttpUrl)
        .arg(setting->deliveryHttpPort)
        .arg(QStringLiteral("html/self-verification"), QString::fromLatin1(encoded));
  } catch (...) {
    // Any exception ends as an empty string; callers should test for that before opening the page.
    return QString();
  }
}

}  // namespace VerificationService
