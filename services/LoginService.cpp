/*
 * Logs a staff member in, fetches the verification flags of the user in loginStaff, and gives back
 * the remembered login id. The login fills the caller's response directly. The flag request
 * depends on the number and id held in loginStaff, so it does nothing until these are set; it
 * posts on a worker and hands its result to the main thread, which writes localSetting. The
 * remembered id comes from the local settings and needs no request.
 */
#include "services/LoginService.h"

#include "core/CipherUtils.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "services/StaffService.h"

using ApiUtils::JsonObject;
using namespace ServiceFrame;

namespace LoginService {

namespace {

constexpr const char* loginUnit = "LoginService";

// The answers of a login that carry the staff member.
bool readsStaff(const QString& resultCode) {
  return ServiceFrame::func_IsOk(resultCode) || resultCode == QLatin1String("1101") ||
         resultCode == QLatin1String("1014") || resultCode == QLatin1String("1102");
}

// Carries the answer by value from the worker to the main thread, so the two share no memory.
struct TIdFlags {
  THeader header;
  bool selfVerificationYn = false;
  bool passwordYn = false;
  bool otpVerificationYn = false;
};

}  // namespace

void proc_GetRestStaffLogin(const TStaffLoginRequest& request, TStaffLoginResponse& response) {
  const TLoginDto& b = request.body;
  if (b.id.isEmpty() || b.pwd.isEmpty())
    return proc_Refuse(response.header, QStringLiteral("ERROR_RESPONSE"), QString::fromUtf8(missingInfo));
  proc_Post({loginUnit, "proc_GetRestStaffLogin"}, QStringLiteral("STAFF_LOGIN_REQUEST"),
            [&](TBody& body) {
              body.text("id", b.id, TSend::Always)
                  .personal("pwd", b.pwd, TSend::Always)
                  .boolean("deliver", b.deliver, TSend::Always)
                  .text("pcId", b.pcId)
                  .integer("otpVerificationNo", b.otpVerificationNo);
            },
            response.header,
            [&](const TReply& reply) {
              proc_RequireBodyObject(reply);
              // The result code must already be in the header here. TReadBody::Always lets this
              // reader run for codes other than "0000" too; without it the staff member sent with
              // a "1101" would not be read.
              if (readsStaff(response.header.resultCode))
                StaffService::proc_GetStaffDetailDto(reply.bodyObject(), response.body);
            },
            TReadBody::Always);
}

QString func_IdRequestCode(const QString& kind) {
  if (kind == QLatin1String("staff")) return QStringLiteral("STAFF_ID_REQUEST");
  if (kind == QLatin1String("shop")) return QStringLiteral("SHOP_ID_REQUEST");
  return QString();
}

void proc_GetRestId(const QString& kind) {
  // One snapshot supplies both the number and the id. The id is then copied for the worker, which
  // does not touch loginStaff itself.
  const auto staff = loginStaff.snapshot();
  if (staff->no == 0 || staff->id.isEmpty() || kind.isEmpty()) return;
  const QString code = func_IdRequestCode(kind);
  if (code.isEmpty()) return;
  const TRoutine routine{loginUnit, "proc_GetRestId", TErrorPolicy::Silent};
  const QString id = staff->id;
  ServiceWorker::proc_Run(
      nullptr, routine,
      [routine, code, id] {
        TIdFlags flags;
        proc_Post(routine, code, [&](TBody& body) { body.text("id", id, TSend::Always); }, flags.header,
                  [&](const JsonObject& body) {
                    flags.selfVerificationYn = ApiUtils::jValueToBoolean(body, "selfVerificationYn");
                    flags.passwordYn = ApiUtils::jValueToBoolean(body, "passwordYn");
                    flags.otpVerificationYn = ApiUtils::jValueToBoolean(body, "otpVerificationYn");
                  });
        return flags;
      },
      [](TIdFlags flags) {
        // After a failed answer the three flags are still false; without this test they would
        // overwrite the settings in use.
        if (flags.header.resultCode != QLatin1String(successCode)) return;
        localSetting.edit([&](TLocalSettingDto& s) {
          s.selfVerificationYn = flags.selfVerificationYn;
          s.passwordYn = flags.passwordYn;
          s.otpVerificationYn = flags.otpVerificationYn;
        });
      });
}

QString func_GetDbLoginId() {
  QString id;
  // The silent policy drops an error, so to the caller a failure looks the same as having no
  // remembered id.
  func_Guard({loginUnit, "func_GetDbLoginId", TErrorPolicy::Silent}, [&] {
    const auto row = LocalSetting::func_GetRememberedLogin();
    if (!row || row->loginIdCipher.isEmpty()) return;
    const QString plain = func_EncryptDecrypt(row->loginIdCipher, QStringLiteral("D"));
    // Mode "D" gives a text that is no cipher text back unchanged.
    if (plain != row->loginIdCipher) id = plain;
  });
  return id;
}

}  // namespace LoginService
