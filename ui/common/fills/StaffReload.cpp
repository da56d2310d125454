/*
 * Builds the delete condition for a rider reload and hands it with the new list to StaffService,
 * which does the replace.
 */
#include "ui/common/fills/StaffReload.h"

#include "services/StaffService.h"

using CacheWriter::TWhere;

TWhere func_MainStaffDeleteScope(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo,
                                 qint32 requestCompanyNo) {
  TWhere where;
  where.greater(QStringLiteral("no"), 0);
  // Kind "Q" with chosen company 0 filters quarter_no by the login company; with a company chosen,
  // even "Q" filters company_no by the requested one.
  if (kindCode == u"Q" && chosenCompanyNo == 0)
    where.equals(QStringLiteral("quarter_no"), loginCompanyNo);
  else
    where.equals(QStringLiteral("company_no"), requestCompanyNo);
  return where;
}

bool func_ReplaceStaffScope(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo,
                            qint32 requestCompanyNo, const TStaffSearchs& list) {
  return StaffService::proc_ReplaceDbStaffSearch(
      func_MainStaffDeleteScope(kindCode, loginCompanyNo, chosenCompanyNo, requestCompanyNo), list);
}
