/*
 * The common path of the REST services: posts a packet, reads the reply's header, and lets the
 * caller's reader take the body. Failures end as a report through proc_Report, and in several
 * cases also as a refused header, so callers judge the outcome by the header's result code. The
 * func_CheckSaved functions run after a post and withdraw a success whose answer does not match
 * what was sent.
 */
#include "services/ServiceFrame.h"
#include "services/ServiceFrameSaved.h"

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "net/RestSender.h"

using namespace ApiUtils;

namespace ServiceFrame {

QString func_ExceptionText(const std::exception& error) {
  try {
    // Building the string can itself throw when memory runs out; an empty text then keeps the
    // error path going.
    return QString::fromUtf8(error.what());
  } catch (...) {
    return QString();
  }
}

// An exception leaving a noexcept function ends the program, so a failure to write the log is
// swallowed here.
void proc_Report(const TRoutine& routine, const QString& message) noexcept {
  try {
    switch (routine.policy) {
      case TErrorPolicy::ErrorRoutine:
        proc_WriteLog(routine.unit, routine.routine, message, QStringLiteral("LogData"));
        break;
      case TErrorPolicy::LogNote:
        proc_CodeSiteLog(routine.unit, routine.routine, message);
        break;
      case TErrorPolicy::Silent:
        break;
    }
  } catch (...) {
  }
}

void proc_Refuse(THeader& header, const QString& answerCode, const QString& message) {
  header.serviceCode = answerCode;
  proc_Refuse(header, message);
}

// Leaves serviceCode alone, so a header already filled from a reply keeps its code when a later
// check refuses it.
void proc_Refuse(THeader& header, const QString& message) {
  header.resultCode = QString::fromLatin1(refusedCode);
  header.resultMessage = message;
}

void proc_RefuseMissingSetting(const TRoutine& routine, THeader& header, const TSettingMissing& missing) noexcept {
  try {
    const QString message = func_ExceptionText(missing);
    proc_Report(routine, message);
    proc_Refuse(header, message);
  } catch (...) {
  }
}

bool func_CheckSavedRecord(const TRoutine& routine, THeader& header, qint64 sent, qint64 answered) noexcept {
  try {
    // An answer that was refused already keeps its own code and message, and is not reported
    // again.
    if (header.resultCode != QLatin1String(successCode)) return false;
    // A known record must come back under its number, a new one under any number from 1. Sent 12
    // and answered 12 passes, 12 and 13 does not; sent 0 and answered 40 passes, 0 and 0 does not.
    if (sent >= 1 ? answered == sent : answered >= 1) return true;
    proc_Report(routine, sent >= 1 ? QStringLiteral("the answer is record %1, not the record %2 that was sent")
                                         .arg(answered)
                                         .arg(sent)
                                   : QStringLiteral("the answer holds no number of the new record"));
    proc_Refuse(header, func_GetResultMessage(9999));
  } catch (...) {
  }
  return false;
}

bool func_CheckSavedList(const TRoutine& routine, THeader& header, qint64 sentOwner, qint64 answeredOwner,
                         const QList<qint64>& sent, const QList<qint64>& answered) noexcept {
  try {
    if (header.resultCode != QLatin1String(successCode)) return false;
    // Holds the first fault found: wrong owner, then too few elements, then a missing number. New
    // elements have no number and count only towards the size: sent 3 and 0, answered 3 and 8
    // passes, but answered 8 and 9 leaves out 3. Extra elements are accepted.
    QString fault;
    if (answeredOwner != 0 && answeredOwner != sentOwner)
      fault = QStringLiteral("the answer is the list of record %1, not of the record %2 that was sent")
                  .arg(answeredOwner)
                  .arg(sentOwner);
    else if (answered.size() < sent.size())
      fault = QStringLiteral("the answer holds %1 elements of the %2 that were sent").arg(answered.size()).arg(sent.size());
    else
      for (qint64 no : sent)
        if (no >= 1 && !answered.contains(no)) {
          fault = QStringLiteral("the answer leaves out element %1 that was sent").arg(no);
          break;
        }
    if (fault.isEmpty()) return true;
    proc_Report(routine, fault);
    proc_Refuse(header, func_GetResultMessage(9999));
  } catch (...) {
  }
  return false;
}

QString func_AnswerCode(const QString& requestCode) {
  static const QString request = QStringLiteral("_REQUEST");
  if (!requestCode.endsWith(request)) return requestCode;
  // "SHOP_REGIONS_INFO_REQUEST" has 25 characters; the first 17 are kept and give
  // "SHOP_REGIONS_INFO_RESPONSE".
  return requestCode.left(requestCode.size() - request.size()) + QStringLiteral("_RESPONSE");
}

QString func_DayStartDt(const QString& given, int hoursAhead) {
  if (!given.isEmpty()) return given;
  // The hours are added before the date is taken: with hoursAhead 3, a clock at 22:00 gives
  // tomorrow's date and one at 20:00 today's.
  return func_DateToText(QStringLiteral("Y"), Clock::now().addSecs(qint64(hoursAhead) * 3600)) + QLatin1Char(' ') +
         QString::fromLatin1(Constants::dayStartTime);
}

void proc_RequireBodyObject(const TReply& reply) {
  // A refused answer may come without a body, so only a successful one is held to this.
  if (reply.success && !reply.body.isObject()) throw TJsonError("the answer's body is not an object");
}

bool func_PostPacket(const TRoutine& routine, const QString& serviceCode, JsonValue&& body, THeader& header,
                     const TReplyReader& readBody, TReadBody when, const TEndpoint& endpoint) {
  // Tells whether a header was read, not whether the request succeeded: it stays true when the
  // body's reader fails afterwards.
  bool read = false;
  func_Guard(routine, [&] {
    TRestResponse response;
    JsonObject requestHeader = JsonObject::create();
    jAddString(requestHeader, "serviceCode", serviceCode);
    try {
      proc_RestPost(response, std::move(requestHeader), std::move(body), endpoint.host, endpoint.port, endpoint.path);
    } catch (const TRestTransportError& refused) {
      header.errorMessage = refused.reason();  // a refused secure connection says why
      // Thrown on so that the guard around this block still handles the failure; only the reason
      // was saved here.
      throw;
    }

    TReply reply;
    reply.packet = response.jsonValue().toObject();
    // The parsed packet holds its own texts: the reply's bytes (a board's
    // answer is tens of megabytes) go before its records are read.
    const int httpStatus = response.statusCode;
    response.clear();
    if (!reply.packet) {
      proc_Report(routine, QStringLiteral("the reply is not a JSON packet (HTTP %1)").arg(httpStatus));
      return;
    }
    const JsonValue headerValue = jValueToValue(reply.packet, "header");
    reply.header = headerValue.toObject();
    if (!reply.header) {
      proc_Report(routine, QStringLiteral("the reply has no header object (HTTP %1)").arg(httpStatus));
      return;
    }
    proc_GetHeader(reply.header, header);
    read = true;

    const bool success = header.resultCode == QLatin1String(successCode);
    // Without a reader, or for a refused answer under OnSuccess, the header alone is the result.
    if (!readBody || (when == TReadBody::OnSuccess && !success)) return;
    reply.body = jValueToValue(reply.packet, "body");
    reply.success = success;
    // Runs under the outer guard only, so a reader failing on a refused answer does not replace
    // the server's code and message.
    if (!success) return readBody(reply);
    // The inner guard catches a reader that fails on a successful answer and turns the header into
    // a refusal, so that a half-read body does not pass as a success.
    if (!func_Guard(routine, [&] { readBody(reply); }))
      proc_Refuse(header, func_GetResultMessage(9999));  // the refused code's text
  });
  return read;
}

}  // namespace ServiceFrame
