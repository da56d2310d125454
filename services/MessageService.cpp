/*
 * Exchanges canned phrases and messages with the agency server and keeps a local copy of the
 * phrases. Each request routine checks its input, builds a body, posts it and lets a reader fill
 * the caller's response. Editing and removing phrases go to the server first and touch the local
 * rows only after its answer, so the local copy follows the server. Those rows are keyed by type,
 * kind and phrase number. The answer does not supply the type, so it is carried over from the
 * request before a row is written or removed.
 */
#include "services/MessageService.h"

#include <QStringList>
#include <algorithm>

#include "core/LogUtils.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceFrame.h"

using namespace ServiceFrame;
using ApiUtils::JsonArray;
using ApiUtils::JsonObject;

namespace MessageService {

namespace {

const char* const messageUnit = "MessageService";

// One number of 1 or more is enough; zero and negative numbers do not count as an owner.
bool hasOwner(qint32 companyNo, qint32 staffNo, qint32 shopNo) { return companyNo >= 1 || staffNo >= 1 || shopNo >= 1; }

// The phrases of the answer's "messages".
void readMessages(const JsonObject& body, TCustomMessages& target) {
  proc_ReadArray(body, "messages", target, proc_GetMessage);
}

// One body builder and one reading for both send overloads.
void proc_Send(const TMessageSend& send, THeader& header, TMessageList& list) {
  const TRoutine routine{messageUnit, "proc_SaveRestMessageSend"};
  struct TReceivers {
    const char* key;
    const TArgOfInteger& nos;
  };
  // The order of this table decides who receives the message, since the first list that is not
  // empty wins. With deliverNos {3} and shopNos {7, 8}, deliverNos is chosen and "shopNos" lands
  // in leftOut. The entries refer to the lists in send, so send must outlive the post.
  const TReceivers receivers[] = {{"companyNos", send.companyNos},
                                  {"deliverNos", send.deliverNos},
                                  {"shopNos", send.shopNos},
                                  {"staffCompanyNos", send.staffCompanyNos},
                                  {"managerCompanyNos", send.managerCompanyNos}};
  const TReceivers* chosen = nullptr;
  QStringList leftOut;
  for (const TReceivers& r : receivers) {
    if (r.nos.isEmpty()) continue;
    if (chosen)
      leftOut << QString::fromLatin1(r.key);
    else
      chosen = &r;
  }
  // Missing text gets the same refusal as missing receivers. The test stands before the log call,
  // so a refused send is not logged as sent.
  if (!chosen || send.message.isEmpty()) return proc_Refuse(header, QStringLiteral("메세지 전송 회원이 없습니다."));
  // One receiver list a send: the callers send once per kind.
  if (!leftOut.isEmpty())
    proc_CodeSiteLog(routine.unit, routine.routine,
                     QStringLiteral("sent to %1 only; left out: %2")
                         .arg(QString::fromLatin1(chosen->key), leftOut.join(QStringLiteral(", "))));
  proc_Post(routine, QStringLiteral("MESSAGE_SEND_REQUEST"),
            [&](TBody& body) {
              body.integers(chosen->key, chosen->nos).text("message", send.message, TSend::Always);
            },
            header,
            [&](const TReply& reply) {
              // The answer's body is itself the array of logged messages.
              const JsonArray array = reply.body.toArray();
              // The messages are gathered in a separate list, in the order of the answer, and then
              // moved over the caller's list, so entries from an earlier send do not mix with the
              // new ones.
              TMessageList logged;
              logged.resize(array.count());
              for (int i = 0; i < array.count(); ++i) proc_GetMessageLog(array.objectAt(i), logged[i]);
              list = std::move(logged);
            });
}

}  // namespace

void proc_GetMessages(TCustomMessage request, TCustomMessages& messages) {
  if ((request.companyNo == 0 && request.staffNo == 0 && request.shopNo == 0) || request.kindCode.isEmpty()) return;
  // This header is local and is dropped at the end: the caller gets no result code, only the
  // phrases.
  THeader header;
  proc_Post({messageUnit, "proc_GetMessages"}, QStringLiteral("MESSAGES_INFO_REQUEST"),
            [&](TBody& body) {
              body.owner(request.companyNo, request.staffNo, request.shopNo)
                  .text("kindCode", request.kindCode, TSend::Always);
            },
            header, [&](const JsonObject& body) { readMessages(body, messages); });
}

void proc_GetRestMessagesInfo(TMessagesInfoRequest request, TMessagesInfoResponse& response) {
  const TMessagesInfoRequestForm& q = request.body;
  auto takeRequest = [&] {
    response.body.companyNo = q.companyNo;
    response.body.staffNo = q.staffNo;
    response.body.shopNo = q.shopNo;
    response.body.typeCode = q.typeCode;
    response.body.kindCode = q.kindCode;
  };
  if (!hasOwner(q.companyNo, q.staffNo, q.shopNo) || q.kindCode.isEmpty()) {
    response.header.serviceCode = QStringLiteral("MESSAGES_INFO_RESPONSE");
    takeRequest();
  }
  proc_Post({messageUnit, "proc_GetRestMessagesInfo"}, QStringLiteral("MESSAGES_INFO_REQUEST"),
            [&](TBody& body) {
              body.owner(q.companyNo, q.staffNo, q.shopNo).text("kindCode", q.kindCode, TSend::Always);
            },
            response.header,
            [&](const JsonObject& body) {
              readMessages(body, response.body.messages);
              // An answer without phrases leaves the owner, type and kind in the response body
              // untouched here. proc_GetMessage reads neither the owner nor the type, so these can
              // come only from the request.
              if (!response.body.messages.isEmpty()) takeRequest();
            });
}

void proc_SaveRestMessagesEdit(TMessagesEditRequest request, TMessagesEditResponse& response) {
  const TCustomMessagesInfo& q = request.body;
  // Without an owner or a kind nothing is sent and the header stays as passed; only the type and
  // the kind are copied back.
  if (!hasOwner(q.companyNo, q.staffNo, q.shopNo) || q.kindCode.isEmpty()) {
    response.body.typeCode = q.typeCode;
    response.body.kindCode = q.kindCode;
    return;
  }
  // The element builder below skips phrases without text, so this test keeps a request from going
  // out with an empty "messages" list. In that case the response is not touched at all.
  const bool anyText =
      std::any_of(q.messages.begin(), q.messages.end(), [](const TCustomMessage& m) { return !m.message.isEmpty(); });
  if (!anyText) return;
  proc_Post({messageUnit, "proc_SaveRestMessagesEdit"}, QStringLiteral("MESSAGES_EDIT_REQUEST"),
            [&](TBody& body) {
              body.owner(q.companyNo, q.staffNo, q.shopNo)
                  .text("kindCode", q.kindCode, TSend::Always)
                  .objects("messages", q.messages, [](TBody& element, const TCustomMessage& m) {
                    // Returning false leaves the element out of the array. Of the phrases 4
                    // "Hello" and 5 with an empty text, only 4 is sent. The number goes out even
                    // when it is 0.
                    if (m.message.isEmpty()) return false;
                    element.integer("no", m.no, TSend::Always).text("message", m.message, TSend::Always);
                    return true;
                  });
            },
            response.header,
            [&](const TReply& reply) {
              // Type and kind must be set before the local save below, which uses both as the key
              // of the rows. They are set even when the answer has no body.
              response.body.typeCode = q.typeCode;
              response.body.kindCode = q.kindCode;
              // An answer without a body says nothing of the phrases: the local
              // ones stay.
              const JsonObject body = reply.bodyObject();
              if (!body) return;
              readMessages(body, response.body.messages);
              proc_SaveDbMessagesEdit(response.body);
            });
}

void proc_SaveRestMessageRemove(TMessageRemoveRequest request, TMessageRemoveResponse& response) {
  if (request.body.no == 0) return;
  proc_Post({messageUnit, "proc_SaveRestMessageRemove"}, QStringLiteral("MESSAGE_REMOVE_REQUEST"),
            [&](TBody& body) { body.integer("no", request.body.no, TSend::Always); }, response.header,
            [&](const JsonObject& body) {
              // The type has to come from the request, because proc_GetMessage reads only the
              // number, kind and text. proc_SaveDbMessageRemove needs type, kind and number
              // together to find the row, so it must come last.
              response.body.typeCode = request.body.typeCode;
              proc_GetMessage(body, response.body);
              proc_SaveDbMessageRemove(response.body);
            });
}

void proc_SaveRestMessageSend(TMessageSend request, TMessagePacketDto& response) {
  proc_Send(request, response.header, response.body);
}

void proc_SaveRestMessageSend(TMessageSendRequest request, TMessageSendResponse& response) {
  proc_Send(request.body, response.header, response.body);
}

void proc_GetRestMessageLogSearch(TMessagesSearchDto request, TMessageLogPacketDto& response) {
  const TMessagesSearchDto& q = request;
  if (q.searchKind.isEmpty()) return;
  proc_Post({messageUnit, "proc_GetRestMessageLogSearch"}, QStringLiteral("MESSAGE_SEARCH_REQUEST"),
            [&](TBody& body) {
              // Fields go out even when empty or 0 unless they say otherwise, as fromName and
              // toName do with WhenSet. A companyNo of 0 is therefore sent, while an empty
              // fromName is left out.
              body.setDefaultSend(TSend::Always);
              body.page(q.page, TPage::AsGiven)
                  .size(q.size, TSize::capAt(999))
                  .text("searchKind", q.searchKind)
                  .text("searchFromDt", func_DayStartDt(q.searchFromDt, 0))
                  .text("searchToDt", func_DayStartDt(q.searchToDt, 24))
                  .integer("companyNo", q.companyNo)
                  .text("fromName", q.fromName, TSend::WhenSet)
                  .text("toName", q.toName, TSend::WhenSet)
                  .text("direction", q.direction);
            },
            response.header,
            [&](const JsonObject& body) { proc_ReadArray(body, "list", response.body.list, proc_GetMessageLog); });
}

// Reads one logged message for both the send answer and the log search, so a field changed here
// changes both.
void proc_GetMessageLog(const JsonObject& object, TMessageLogDto& target) {
  proc_Read(object, {messageUnit, "proc_GetMessageLog"}, [&](TReader& r) {
    r.integer("no", target.no)
        .integer("fromCompanyNo", target.fromCompanyNo)
        .integer("fromManagerNo", target.fromManagerNo)
        .integer("fromDeliverNo", target.fromDeliverNo)
        .integer("fromShopNo", target.fromShopNo)
        .integer("toCompanyNo", target.toCompanyNo)
        .integer("toDeliverNo", target.toDeliverNo)
        .integer("toShopNo", target.toShopNo)
        .integer("toStaffCompanyNo", target.toStaffCompanyNo)
        .integer("toManagerCompanyNo", target.toManagerCompanyNo)
        .text("fromName", target.fromName)
        .text("toName", target.toName)
        .text("message", target.message)
        .boolean("blockYn", target.blockYn)
        .text("createdDt", target.createdDt);
  });
}

// The type is not read here; a caller that needs it as part of a row key must fill it in itself.
void proc_GetMessage(const JsonObject& object, TCustomMessage& target) {
  proc_Read(object, {messageUnit, "proc_GetMessage"}, [&](TReader& r) {
    r.integer("no", target.no).text("kindCode", target.kindCode).text("message", target.message);
  });
}

void proc_SaveDbMessagesEdit(const TCustomMessagesInfo& info) {
  func_Guard({messageUnit, "proc_SaveDbMessagesEdit"}, [&] {
    QList<CacheWriter::TSettingRow> rows;
    for (const TCustomMessage& m : info.messages) {
      // The number is the last part of the row key and the text is its value, so a phrase lacking
      // either cannot make a usable row. Number 12 with "On my way" becomes a row with the key
      // part "12" and that text as its one value.
      if (m.no == 0 || m.message.isEmpty()) continue;
      rows.append({info.typeCode, info.kindCode, QString::number(m.no), {m.message}});
    }
    // This runs with an empty list too, so when no phrase qualifies, the kind is replaced by
    // nothing.
    CacheWriter::func_ReplaceSettings(info.typeCode, info.kindCode, rows);
  });
}

void proc_SaveDbMessageRemove(const TCustomMessage& message) {
  func_Guard({messageUnit, "proc_SaveDbMessageRemove"}, [&] {
    // The three key parts must match those written by proc_SaveDbMessagesEdit, with the number as
    // plain decimal text; otherwise the row is not found.
    CacheWriter::func_RemoveSetting(message.typeCode, message.kindCode, QString::number(message.no));
  });
}

}  // namespace MessageService
