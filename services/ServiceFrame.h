#pragma once
// The service request frame: what every REST routine of the data services
// does the same way. A service routine tests its required fields, builds its
// body and names its unit, routine, error policy, serviceCode and readers;
// the frame does the rest:
//
//   void proc_GetRestShopInfo(TShopInfoRequest request, TShopInfoResponse& response) {
//     if (request.body.no == 0)
//       return ServiceFrame::proc_Refuse(response.header, "SHOP_INFO_RESPONSE", "필수 정보가 없습니다.(no)");
//     ServiceFrame::proc_Post({"ShopService", "proc_GetRestShopInfo"}, "SHOP_INFO_REQUEST",
//         [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); },
//         response.header,
//         [&](const JsonObject& body) { ShopService::proc_GetShopDetailDto(body, response.body); });
//   }
//
// proc_Post: the header {"serviceCode": code}, the body, the REST sender; the
// reply's "header" is read into the caller's header, and only when its
// resultCode is exactly "0000" the reply's "body" goes to the reader. A
// "0000" answer whose body cannot be read as its record (a body reader that
// raises: a body that is no object for an object reader, a list that is no
// array or holds an element that is no object) is a failed answer: reported
// by the routine's policy and refused locally ("9999", the unnamed-error
// text), so the caller takes its failure path and keeps what it shows. Every
// failure (no connection, a reply that is not a JSON packet or has no
// "header" object, an error of a reader) is caught and reported once with the
// routine's unit and name by its policy; nothing raises to the caller. After
// a failure before the reply the caller's header is as it was, so a fresh
// response keeps an empty resultCode; only a refused secure connection puts
// its reason in words into errorMessage (TRestTransportError::reason()). A body that needs a missing setting
// (a personal field without the field cipher's key) is refused locally.

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/CustomDataTypeDto.h"
#include "core/DeploySettings.h"
#include "net/ApiUtils.h"
#include "services/ServiceFrameBody.h"
#include "services/ServiceFrameReader.h"
#include "services/ServiceFrameRoutine.h"

namespace ServiceFrame {

// Refusal texts that many routines share.
inline constexpr const char* missingInfo = "필수 정보가 없습니다.";
inline constexpr const char* missingInfoTight = "필수정보가 없습니다.";

// The result code of success and of a local refusal.
inline constexpr const char* successCode = "0000";
inline constexpr const char* refusedCode = "9999";

// Whether an answer is a success: its result code is exactly "0000".
inline bool func_IsOk(const QString& resultCode) { return resultCode == QLatin1String(successCode); }
inline bool func_IsOk(const THeader& header) { return func_IsOk(header.resultCode); }

// The local answer of a request that lacks a required field; nothing is
// sent. serviceCode := answerCode, resultCode := "9999", resultMessage := the
// text; the rest of the response stays as it was.
void proc_Refuse(THeader& header, const QString& answerCode, const QString& message);
// The same for a routine that leaves serviceCode as it was.
void proc_Refuse(THeader& header, const QString& message);

// A request that needs a setting that is not configured (the field cipher's
// key for a personal field): reported, and refused locally with resultCode
// "9999" and the message naming the setting; nothing is sent.
void proc_RefuseMissingSetting(const TRoutine& routine, THeader& header, const TSettingMissing& missing) noexcept;

// "X_REQUEST" -> "X_RESPONSE"; other codes unchanged.
QString func_AnswerCode(const QString& requestCode);

// A search's time bound: `given` when it is not empty, else the date of now
// plus `hoursAhead` hours ("yyyy-MM-dd"), a blank and the business-day start
// "06:00:00".
QString func_DayStartDt(const QString& given, int hoursAhead);

// When the reply's body is read.
enum class TReadBody {
  OnSuccess,  // only when resultCode is exactly "0000"
  Always,     // whatever the result code
};

// A reply packet as the readers see it.
struct TReply {
  ApiUtils::JsonObject packet;
  ApiUtils::JsonObject header;  // none when the packet has no "header" object
  ApiUtils::JsonValue body;     // the "body" member, of any type; a JSON null when absent
  bool success = false;         // resultCode is exactly "0000"

  ApiUtils::JsonObject bodyObject() const { return body.toObject(); }
};

using TReplyReader = std::function<void(const TReply&)>;

// For a reader of the whole reply whose record is an object: raises
// ApiUtils::TJsonError for a successful reply whose body is not an object
// (absent, null, a text, an array ...), which fails the answer.
void proc_RequireBodyObject(const TReply& reply);

// Where a packet goes: host (scheme and name), port and path as the REST
// sender takes them; empty host and port 0 mean the session's agency server.
struct TEndpoint {
  QString host;
  int port = 0;
  QString path;
};

// Steps 2 to 10 of every REST routine (see above). `body` is the JSON value
// to send (an object as a rule). True when a reply packet came and its header
// was read; false after any failure (reported).
bool func_PostPacket(const TRoutine& routine, const QString& serviceCode, ApiUtils::JsonValue&& body,
                     THeader& header, const TReplyReader& readBody, TReadBody when = TReadBody::OnSuccess,
                     const TEndpoint& endpoint = {});

namespace detail {

// Builds the body like func_Guard; a missing setting refuses the request.
template <class Work>
bool guardBody(const TRoutine& routine, THeader& header, Work&& work) noexcept {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (const TSettingMissing& missing) {
    proc_RefuseMissingSetting(routine, header, missing);
  } catch (const std::exception& error) {
    proc_Report(routine, func_ExceptionText(error));
  } catch (...) {
    proc_Report(routine, QStringLiteral("unknown error"));
  }
  return false;
}

// A body given as a built TBody, as a prepared JSON value, or as a builder
// `void(TBody&)` run inside the routine's guard.
template <class BodyArg>
ApiUtils::JsonValue buildBody(BodyArg&& body) {
  if constexpr (std::is_invocable_v<BodyArg&, TBody&>) {
    TBody built;
    body(built);
    return built.take();
  } else if constexpr (std::is_base_of_v<ApiUtils::JsonValue, std::decay_t<BodyArg>>) {
    return ApiUtils::JsonValue(std::forward<BodyArg>(body));
  } else {
    return ApiUtils::JsonValue(body.take());
  }
}

// A reader of the body object `void(const JsonObject&)` or of the whole
// reply `void(const TReply&)`.
template <class Reader>
TReplyReader replyReader(Reader&& reader) {
  if constexpr (std::is_invocable_v<Reader&, const TReply&>) {
    return TReplyReader(std::forward<Reader>(reader));
  } else {
    return [reader = std::forward<Reader>(reader)](const TReply& reply) mutable {
      proc_RequireBodyObject(reply);
      reader(reply.bodyObject());
    };
  }
}

}  // namespace detail

// One request to `endpoint` (an empty one: the agency server; elsewhere the
// sender leaves the session token out): `body` a TBody or a builder
// void(TBody&); `readBody` a reader of the body object or of the reply. The
// header is read in every case.
template <class BodyArg, class Reader>
bool proc_PostTo(const TEndpoint& endpoint, const TRoutine& routine, const QString& serviceCode, BodyArg&& body,
                 THeader& header, Reader&& readBody, TReadBody when = TReadBody::OnSuccess) noexcept {
  ApiUtils::JsonValue value;
  if (!detail::guardBody(routine, header, [&] { value = detail::buildBody(std::forward<BodyArg>(body)); })) return false;
  TReplyReader reader;
  if (!func_Guard(routine, [&] { reader = detail::replyReader(std::forward<Reader>(readBody)); })) return false;
  return func_PostPacket(routine, serviceCode, std::move(value), header, reader, when, endpoint);
}

// One request to the agency server.
template <class BodyArg, class Reader>
bool proc_Post(const TRoutine& routine, const QString& serviceCode, BodyArg&& body, THeader& header,
               Reader&& readBody, TReadBody when = TReadBody::OnSuccess) noexcept {
  return proc_PostTo(TEndpoint(), routine, serviceCode, std::forward<BodyArg>(body), header,
                     std::forward<Reader>(readBody), when);
}

// A request whose answer is its header alone.
template <class BodyArg>
bool proc_Post(const TRoutine& routine, const QString& serviceCode, BodyArg&& body, THeader& header) noexcept {
  ApiUtils::JsonValue value;
  if (!detail::guardBody(routine, header, [&] { value = detail::buildBody(std::forward<BodyArg>(body)); })) return false;
  return func_PostPacket(routine, serviceCode, std::move(value), header, TReplyReader());
}

// A list request: on "0000" the body's `total`, `pages` and `list` go into
// `listBody` (a record with those three fields), each element read by
// `itemReader(object, item)`.
template <class BodyArg, class ListBody, class ItemReader>
bool proc_PostList(const TRoutine& routine, const QString& serviceCode, BodyArg&& body, THeader& header,
                   ListBody& listBody, ItemReader&& itemReader) noexcept {
  return proc_Post(routine, serviceCode, std::forward<BodyArg>(body), header,
                   [&](const ApiUtils::JsonObject& object) { proc_ReadList(object, listBody, itemReader); });
}

}  // namespace ServiceFrame
