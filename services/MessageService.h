#pragma once
// The message service: canned phrases (server and local copy), message sends,
// the message log search and the readers, also of the pushed message.
// Errors are reported under "MessageService" and the routine's name.

#include "dto/MessageDto.h"
#include "net/ApiUtils.h"

namespace MessageService {

// MESSAGES_INFO_REQUEST: the phrases of one kind of the owner (companyNo,
// else staffNo, else shopNo). Nothing happens without an owner number or a
// kind; the list is replaced only on "0000".
void proc_GetMessages(TCustomMessage request, TCustomMessages& messages);
// MESSAGES_INFO_REQUEST with owner data: on "0000" the answer's phrases, and
// when there are any, the request's owner, type and kind in the body.
void proc_GetRestMessagesInfo(TMessagesInfoRequest request, TMessagesInfoResponse& response);
// MESSAGES_EDIT_REQUEST: the phrases of one kind that have a text; on "0000"
// the answer's phrases replace the kind's local rows.
void proc_SaveRestMessagesEdit(TMessagesEditRequest request, TMessagesEditResponse& response);
// MESSAGE_REMOVE_REQUEST for a phrase number not 0; on "0000" its local row
// goes.
void proc_SaveRestMessageRemove(TMessageRemoveRequest request, TMessageRemoveResponse& response);
// MESSAGE_SEND_REQUEST to the first receiver list that is not empty; refused
// locally with "9999" without receivers or text. The answer is the logged
// messages.
void proc_SaveRestMessageSend(TMessageSend request, TMessagePacketDto& response);
void proc_SaveRestMessageSend(TMessageSendRequest request, TMessageSendResponse& response);
// MESSAGE_SEARCH_REQUEST; nothing happens without a search kind.
void proc_GetRestMessageLogSearch(TMessagesSearchDto request, TMessageLogPacketDto& response);

// Readers.
void proc_GetMessageLog(const ApiUtils::JsonObject& object, TMessageLogDto& target);
void proc_GetMessage(const ApiUtils::JsonObject& object, TCustomMessage& target);

// The local phrases: t_local_setting rows (typeCode, kindCode, no) with the
// text in value_01.
// The kind's rows replaced by the phrases with a number and a text, in one
// transaction: a failure keeps the rows as they were.
void proc_SaveDbMessagesEdit(const TCustomMessagesInfo& info);
void proc_SaveDbMessageRemove(const TCustomMessage& message);

}  // namespace MessageService
