#pragma once
// Staff records: the people of a company, its managers (who log in to the
// console) and its riders. Field names are the JSON keys.
//
// Still to come with the staff settings and account records: `setting`
// (TStaffSettingDto) and `vbank` (TVbankDto) of the detail.

#include <QList>
#include <QString>

#include "core/CustomDataTypeDto.h"
#include "dto/CompanyDto.h"
#include "dto/GroupSummaryDto.h"

// A rider's live figures.
struct TDataStaffDto {
  qint32 processCount = 0;
  qint32 dayCompleteCount = 0;
  QString lastAcceptDt;
  QString lastCompleteDt;
  QString lastConnectedDt;
};

// The part of a staff member that lists, the cache and the location pushes share.
struct TStaffSummaryDto : TBaseBusinessDto {
  qint32 no = 0;
  QString id;
  QString name;
  QString juminName;
  QString juminDt;
  TArgOfString roles;
  TArgOfString kindCodes;
  QString vehicleCode;
  bool connectedYn = false;
  TCompanySummaryDto company;
  TStaffGroupSummaryDto group;
  TOrderGroupSummaryDto orderGroup;
  bool restYn = false;
  QString statusCode;
  TDepositDto deposit;
  TDataStaffDto data;
};

// The full staff member: body of the staff answers, of the login answer and
// of the staff pushes.
struct TStaffDetailDto : TStaffSummaryDto {
  QString agree1Dt;
  QString agree2Dt;
  QString agree3Dt;
  QString managerMemo;
  QString deliverMemo;
  // The password typed at login, kept for the session only (never sent back
  // by the server, never written anywhere).
  QString pwd;
};

// The short reference to a staff member.
struct TStaffAbbrDto {
  qint64 no = 0;
  QString id;
  QString name;
  bool connectedYn = false;
  qint32 connectedCount = 0;
};
using TStaffAbbrs = QList<TStaffAbbrDto>;
