#pragma once
// The staff login and the notice search. Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/StaffDto.h"

// What a manager gives to log in.
struct TLoginDto {
  QString id;
  QString pwd;  // plain here; sent through the field cipher
  bool extendYn = false;
  bool deliver = false;  // false from the login window
  QString pcId;          // the disk serial of the machine
  QString deviceId;
  QString memo;
  qint32 otpVerificationNo = 0;
  qint32 smsVerificationNo = 0;
};

struct TStaffLoginRequest {
  THeader header;
  TLoginDto body;
};
struct TStaffLoginResponse {
  THeader header;
  TStaffDetailDto body;
};

// One notice of the web server.
struct TNoticeDto {
  qint32 no = 0;
  qint32 companyNo = 0;
  QString kindCode;
  QString title;
  QString memo;
  QString blink;  // the address the notice links to
  bool confirmYn = false;
  QString createdDt;
  QString modifiedDt;
};
using TNotices = QList<TNoticeDto>;

struct TNoticeSearchRequest {
  THeader header;
  struct {
    qint32 page = 0;
    qint32 size = 0;
    qint32 companyNo = 0;
    QString kindCode;
    QString confirmYn;  // sent as text
  } body;
};
struct TNoticeSearchResponse {
  THeader header;
  qint32 total = 0;
  qint32 pages = 0;
  TNotices list;
};
