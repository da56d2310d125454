#pragma once
// Message records: canned phrases (kept per owner and kind on the server and
// mirrored in t_local_setting), message sends to companies, riders, shops or
// managers, the message log and its search; and the data send, a small record
// of pairs relayed to chosen companies, riders and shops. Field names are the
// JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"

// One canned phrase. The message windows use the kind codes "D", "CS", "CF",
// "FF", "MM".
struct TCustomMessage {
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString typeCode;
  qint32 no = 0;
  QString kindCode;
  QString message;
};
using TCustomMessages = QList<TCustomMessage>;

// The phrases of one owner and kind.
struct TCustomMessagesInfo {
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString typeCode;
  QString kindCode;
  TCustomMessages messages;
};

struct TMessagesInfoRequestForm {
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString kindCode;
  QString typeCode;
};
struct TMessagesInfoRequest {
  THeader header;
  TMessagesInfoRequestForm body;
};
struct TMessagesInfoResponse {
  THeader header;
  TCustomMessagesInfo body;
};

struct TMessagesEditRequest {
  THeader header;
  TCustomMessagesInfo body;
};
struct TMessagesEditResponse {
  THeader header;
  TCustomMessagesInfo body;
};

struct TMessageRemoveRequest {
  THeader header;
  TCustomMessage body;
};
struct TMessageRemoveResponse {
  THeader header;
  TCustomMessage body;
};

// A message and its receivers: companies, riders, shops, the riders of
// companies, the managers of companies.
struct TMessageSend {
  TArgOfInteger companyNos;
  TArgOfInteger deliverNos;
  TArgOfInteger shopNos;
  TArgOfInteger staffCompanyNos;
  TArgOfInteger managerCompanyNos;
  QString message;
};
struct TMessageSendRequest {
  THeader header;
  TMessageSend body;
};

// One logged message: of a send's answer, of a log search and of the
// MESSAGE_SEND_CALLBACK push.
struct TMessageLogDto {
  qint32 no = 0;
  qint32 fromCompanyNo = 0;
  qint32 fromManagerNo = 0;
  qint32 fromDeliverNo = 0;
  qint32 fromShopNo = 0;
  qint32 toCompanyNo = 0;
  qint32 toDeliverNo = 0;
  qint32 toShopNo = 0;
  qint32 toStaffCompanyNo = 0;
  qint32 toManagerCompanyNo = 0;
  QString fromName;
  QString toName;
  QString message;
  bool blockYn = false;
  QString createdDt;
};
using TMessageList = QList<TMessageLogDto>;
using TMessageLogList = QList<TMessageLogDto>;

// The answer of a send by TMessageSend (company and manager sends).
struct TMessagePacketDto {
  THeader header;
  TMessageList body;
};
// The answer of a send by TMessageSendRequest (rider, shop and order sends).
struct TMessageSendResponse {
  THeader header;
  TMessageLogList body;
};

// Criteria of the log search.
struct TMessagesSearchDto {
  qint32 page = 0;
  qint32 size = 0;
  QString order;
  QString direction;
  qint32 lastNo = 0;
  QString searchKind;
  qint32 companyNo = 0;
  qint32 staffNo = 0;
  qint32 shopNo = 0;
  QString searchFromDt;
  QString searchToDt;
  QString fromName;
  QString toName;
  QString blockYn;
};
struct TMessageLogListBody {
  TMessageList list;
};
struct TMessageLogPacketDto {
  THeader header;
  TMessageLogListBody body;
};

// Data send.
struct TDataSendForm {
  TArgOfInteger companyNos;
  TArgOfInteger staffNos;
  TArgOfInteger shopNos;
  QString kind;
  TOptionValues data;
};
struct TDataSendRequest {
  THeader header;
  TDataSendForm body;
};
struct TDataSendResponse {
  THeader header;
};
