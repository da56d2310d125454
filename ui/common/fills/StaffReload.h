#pragma once
// What a rider list's reload from the server replaces in the cache: the rule
// of which cached riders an answer stands for, and the one-transaction
// replace of them, the same for the docked rider list and the rider
// management window.
//
//   if (!func_ReplaceStaffScope(kind, own, chosen, request.body.companyNo, response.body.list)) return;

#include <QString>

#include "dto/StaffDto.h"
#include "services/CacheWriter.h"

// The cached riders (number above 0) an answer replaces: for a user of kind
// "Q" without a chosen company those of the quarter, else those of the asked
// company.
CacheWriter::TWhere func_MainStaffDeleteScope(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo,
                                              qint32 requestCompanyNo);

// The answer's riders in place of that scope, in one transaction; false, with
// the cache as it was, when the write fails.
bool func_ReplaceStaffScope(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo,
                            qint32 requestCompanyNo, const TStaffSearchs& list);
