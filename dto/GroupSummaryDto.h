#pragma once
// The group references that staff and shop records carry: a rider's delay
// group and the order group (dispatch area) of a rider or shop. Field names
// are the JSON keys.

#include <QString>

// A staff delay group: its riders see orders exposeDelaySeconds later.
struct TStaffGroupSummaryDto {
  qint32 no = 0;
  QString name;
  qint32 exposeDelaySeconds = 0;
  QString color;  // as the server gives it
};

// An order group of a company.
struct TOrderGroupSummaryDto {
  qint32 no = 0;
  qint32 companyNo = 0;
  QString name;
};
