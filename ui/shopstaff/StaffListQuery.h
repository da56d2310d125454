#pragma once
// The rider management window's search of the cached riders: its filters,
// the user's scope and the statement over t_staff, every value bound.

#include <QString>

#include "core/CustomDataTypeDto.h"
#include "localdb/DbStatement.h"

struct TStaffRegisterFilter {
  qint32 staffNo = 0;     // above 0: that rider only
  QList<qint32> staffNos; // not empty: these riders only (before staffNo)
  TArgOfString roles;     // ticked rights: a rider holding any of them, each a whole item of his roles
  QString statusCode;     // trimmed; empty: any status
  qint32 groupNo = 0;     // above 0: that delay group
  qint32 companyNo = 0;   // above 0: that company's riders
  QString keyword;        // trimmed; the id is it, or the name or a phone number holds it
};

// "select * from t_staff where …" ordered by company_no, boss_name: the
// filter's conditions joined by "and", for a user of kind "Q" also the
// riders of the quarter `userCompanyNo` or of that company itself.
TDbStatement func_StaffListStatement(const TStaffRegisterFilter& filter, const QString& userKind,
                                     qint32 userCompanyNo);
