#pragma once
// The staff login, the identity request that fetches the logged-in user's
// verification flags, and the remembered login id.

#include <QString>

#include "dto/LoginDto.h"

namespace LoginService {

// "STAFF_LOGIN_REQUEST": "id", "pwd" (enciphered), "deliver" (always),
// "pcId" when set, "otpVerificationNo" when above 0. Without an id or a
// password: "ERROR_RESPONSE" "9999" "필수 정보가 없습니다.", nothing sent. The
// staff member is read in full (the staff service's detail reader) for
// "0000", "1101", "1014" and "1102". No reply leaves the
// result code empty.
void proc_GetRestStaffLogin(const TStaffLoginRequest& request, TStaffLoginResponse& response);

// The verification flags of the logged-in user: "STAFF_ID_REQUEST" for the
// kind "staff", "SHOP_ID_REQUEST" for "shop" (any other kind sends nothing),
// body "id" = loginStaff.id, on a worker. On "0000" the body's
// selfVerificationYn, passwordYn and otpVerificationYn (missing = false) go
// into localSetting on the main thread. Nothing happens without
// loginStaff.no, loginStaff.id or a kind. Errors on the worker are dropped.
void proc_GetRestId(const QString& kind);

// The serviceCode of the identity request of `kind`; empty for another kind.
QString func_IdRequestCode(const QString& kind);

// The remembered login id: value_08 of ("manager", "login", "laster")
// deciphered; empty without a row or when it does not decipher.
QString func_GetDbLoginId();

}  // namespace LoginService
