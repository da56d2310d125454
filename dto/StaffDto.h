#pragma once
// Staff records: the people of a company, its managers (who log in to the
// console) and its riders. Field names are the JSON keys.

#include <QList>
#include <QString>
#include <span>

#include "core/CustomDataTypeDto.h"
#include "dto/AbbrDto.h"
#include "dto/BankDto.h"
#include "dto/CompanyDto.h"
#include "dto/GroupSummaryDto.h"
#include "dto/StaffMembers.h"
#include "dto/StaffSettingDto.h"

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
  TStaffSettingDto setting;
  TVbankDto vbank;
  // The password typed at login, kept for the session only (never sent back
  // by the server, never written anywhere).
  QString pwd;
};

// One element of a staff search answer.
struct TStaffSearchDto : TStaffSummaryDto {
  TStaffSettingSearchDto setting;
  QString viewBankCode;  // the bank code's name, set by the cached-row copy
};
using TStaffSearchs = QList<TStaffSearchDto>;

// The declared members of a rider (dto/StaffMembers.h), as data of the
// detail or a search item.
template <class Record>
std::span<const TMemberPathDecl<Record>> func_StaffMembers() {
  static const TMemberPathDecl<Record> members[] = {TARSEL_STAFF_MEMBERS(TARSEL_MEMBER_PATH_DECL)};
  return members;
}

// The answer of one staff member by number, as the deposit window reads it.
struct TStaffDetailPacketDto {
  THeader header;
  TStaffDetailDto body;
};

// ---------------------------------------------------------------------------
// Requests

struct TStaffInfoRequest {
  THeader header;
  struct {
    qint32 no = 0;
  } body;
};
struct TStaffInfoResponse {
  THeader header;
  TStaffDetailDto body;
};

struct TStaffSearchParams : TSearchParams {
  qint32 companyNo = 0;
  qint32 no = 0;
  QString searchValue;
  TArgOfString statusCodes;
  QString id;
  QString name;
  QString bankCode;
  QString bankAccountNo;
  TArgOfInteger groupNos;
  TArgOfInteger orderGroupNos;
  TArgOfString roles;
  bool shareYn = false;
};
using TStaffSearchRequestForm = TStaffSearchParams;

// The criteria of the cache's staff search; only name, no, companyNo,
// statusCodes, roles, groupNos, orderGroupNos and connectedYn take part.
struct TStaffLocalSearchDto : TStaffSearchParams {
  QString connectedYn;  // "Y"/"N"; empty: any
  QString shareOrderYn;
};

struct TStaffSearchRequest {
  THeader header;
  TStaffSearchRequestForm body;
};
struct TStaffSearchListDto {
  qint32 total = 0;
  qint32 pages = 0;
  TStaffSearchs list;
};
struct TStaffSearchResponse {
  THeader header;
  TStaffSearchListDto body;
};

struct TStaffCreateRequestForm : TBaseBusinessForm {
  qint32 companyNo = 0;
  QString statusCode;
  QString id;
  QString name;
  TArgOfString roles;
  qint64 groupNo = 0;
  qint64 orderGroupNo = 0;
};
struct TStaffCreateRequest {
  THeader header;
  TStaffCreateRequestForm body;
};
struct TStaffCreateResponse {
  THeader header;
  TStaffDetailDto body;
};

struct TStaffEditRequestForm : TBaseBusinessForm {
  qint32 no = 0;
  QString statusCode;  // "D" removes
  QString name;
  TArgOfString roles;
  qint64 groupNo = 0;
  qint64 orderGroupNo = 0;
};
struct TStaffEditRequest {
  THeader header;
  TStaffEditRequestForm body;
};
struct TStaffEditResponse {
  THeader header;
  TStaffDetailDto body;
};
