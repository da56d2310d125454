#pragma once
// The requests that confirm a change of credentials: the identity check of a
// login id, the SMS code and its check, the OTP set-up, the device reset and
// the resets of the login, deposit and resident-number data.
//
// Cell numbers, passwords and resident numbers leave through the field
// cipher and are never logged.

#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/LoginDto.h"

namespace VerificationService {

// The identity check of an id ("staff" or "shop").
struct TVerificationYn {
  QString id;
  QString kindCode;
  bool passwordYn = false;
  bool selfVerificationYn = false;
  bool otpVerificationYn = false;
  qint32 resultCode = 0;
  QString resultMessage;
};

struct TSmsVerification {
  QString serviceCode;
  QString resultCode;
  QString resultMessage;
  QString staffId;
  QString shopId;
  QString cellNo;
  QString reason;
  QString expiredDt;
  QString serverDt;
  QString verificationCode;
  QString passDt;
  QString id;
  QString resetPwd;
  qint32 verificationNo = 0;
  QString resetPwdConfirm;
};

struct TOtpVerification {
  QString serviceCode;
  QString resultCode;
  QString resultMessage;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  bool removeYn = false;
  qint32 smsVerificationNo = 0;
  QString secret;
  QString qrCodeUrl;
};

struct TDeviceVerification {
  QString serviceCode;
  QString resultCode;
  QString resultMessage;
  QString id;
  bool deliver = false;
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

struct TPasswordReset {
  QString serviceCode;
  QString resultCode;
  QString resultMessage;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString id;
  QString resetPwd;
  QString resetDepositPwd;
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

// The self-verification page's parameters.
struct TSelfVerication {
  QString actorType;
  QString id;
  QString cellNo;
  bool readYn = false;
  bool removeYn = false;
  QString callback;
  QString urlResource;
};

struct TStaffJuminResetRequest {
  THeader header;
  struct {
    qint32 no = 0;
    QString juminNo;
    QString juminName;
    bool foreignYn = false;
    bool removeYn = false;
    qint32 otpVerificationNo = 0;
  } body;
};

// A failure that names no code of its own (no reply, an empty, non-numeric
// or zero code other than "0000"); its text is the unnamed error.
inline constexpr qint32 unnamedFailure = -1;

// The result code of a reply as a number: exactly "0000" is 0; any other
// code that is not a number other than 0 is unnamedFailure.
qint32 func_ResultCodeNumber(const QString& resultCode);

// "STAFF_ID_REQUEST" (kind "staff") or "SHOP_ID_REQUEST" (kind "shop") with
// "id". Without an id or with another kind: 9999 "인증확인에 필요한 정보가
// 없습니다.", nothing sent. No reply gives unnamedFailure with its text. On success the
// three flags of the body.
void proc_VerificationYn(const TVerificationYn& request, TVerificationYn& response);

// "SMS_VERIFICATION_SEND_REQUEST": "staffId" and "shopId" when set, "cellNo"
// (enciphered, always), "reason". On "0000" the body's cellNo, expiredDt and
// serverDt.
void proc_SmsVerificationSend(const TSmsVerification& request, TSmsVerification& response);

// "SMS_VERIFICATION_AUTHORIZE_REQUEST": "cellNo" (enciphered),
// "verificationCode". On "0000" cellNo, verificationNo, expiredDt, serverDt.
void proc_GetRestSmsAuthorize(const TSmsVerification& request, TSmsVerification& response);

// "OTP_RESET_REQUEST": "staffNo" when above 0, else "shopNo"; "removeYn" only
// when true; "smsVerificationNo". Nothing is sent without an owner and an SMS
// verification number. On "0000" secret and qrCodeUrl.
void proc_otpReset(const TOtpVerification& request, TOtpVerification& response);

// "STAFF_DEVICE_RESET_REQUEST": "id", "deliver" only when true, then
// "otpVerificationNo" when above 0, else "smsVerificationNo". Nothing is sent
// without an id and one of the two numbers.
void proc_SaveRestDeviceReset(const TDeviceVerification& request, TDeviceVerification& response);

// "STAFF_PASSWORD_RESET_REQUEST": "id", "resetPwd" (enciphered), then
// "otpVerificationNo" when above 0, else "smsVerificationNo".
void proc_SaveRestPasswordReset(const TPasswordReset& request, TPasswordReset& response);

// The deposit password of the first owner above 0: company, staff or shop
// ("COMPANY_/STAFF_/SHOP_DEPOSIT_PASSWORD_RESET_REQUEST") with "no",
// "resetDepositPwd" (enciphered), then the verification as above. Without an
// owner: 9999 "필수 정보가 없습니다.", nothing sent.
void proc_SaveRestDepositPasswordReset(const TPasswordReset& request, TPasswordReset& response);

// "STAFF_JUMIN_RESET_REQUEST": "no", then "removeYn" (true) or "juminName",
// "juminNo" (enciphered) and "foreignYn" (only when true), then
// "otpVerificationNo". Refused with 9999 "필수정보가 없습니다." unless the
// request names that code, a number, an OTP number and either the removal or
// a name with a number of at least 10 characters.
void proc_SaveRestJuminReset(const TStaffJuminResetRequest& request, THeader& response);

// "다음에 변경": the pending login goes on with the password as it is.
// "STAFF_LOGIN_REQUEST": "id", "pwd" (enciphered), "extendYn" true, "pcId";
// the reply's header only. Without an id or a password: "9999" "필수 정보가
// 없습니다.", nothing sent.
void proc_GetRestLoginExtend(const TLoginDto& request, THeader& response);

// The address of the server's self-verification page: "%s:%d/%s/%s" with
// deliveryHttpUrl, deliveryHttpPort, "html/self-verification" and the Base64
// of the UTF-8 JSON {"actorType","id","cellNo" (enciphered),"readYn",
// "removeYn","callback"} in that order, without line breaks (an address
// holds none). Empty when it cannot be built (no cipher key).
QString func_SelfVerificationUrl(const TSelfVerication& request);

}  // namespace VerificationService
