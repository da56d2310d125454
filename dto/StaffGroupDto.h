#pragma once
// Staff delay groups and their requests. Field names are the JSON keys.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/GroupSummaryDto.h"
#include "dto/StaffDto.h"

struct TStaffGroupDto : TStaffGroupSummaryDto {
  TStaffAbbrs staffs;  // the group's riders
};
using TStaffGroups = QList<TStaffGroupDto>;

// One group to save.
struct TGroupForm {
  qint64 no = 0;
  QString name;
  qint32 exposeDelaySeconds = 0;
  QString color;
};

struct TStaffGroupsInfoRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
  } body;
};
struct TStaffGroupsInfoResponse {
  THeader header;
  struct {
    TStaffGroups groups;
  } body;
};

struct TStaffGroupsEditRequest {
  THeader header;
  struct {
    qint32 companyNo = 0;
    QList<TGroupForm> groups;
  } body;
};
using TStaffGroupsEditResponse = TStaffGroupsInfoResponse;
