#include "ui/shopstaff/StaffListQuery.h"

#include "services/CacheWriter.h"

TDbStatement func_StaffListStatement(const TStaffRegisterFilter& filter, const QString& userKind,
                                     qint32 userCompanyNo) {
  using CacheWriter::TWhere;
  const QString companyNo = QStringLiteral("company_no");
  TWhere where;
  // Riders asked for by number are found by it (with "no > 0" beside it the
  // cache would walk the company's riders instead).
  if (filter.staffNos.isEmpty()) where.greater(QStringLiteral("no"), 0);
  if (userKind == QLatin1String("Q"))
    where.anyOf({TWhere().equals(QStringLiteral("quarter_no"), userCompanyNo), TWhere().equals(companyNo, userCompanyNo)});
  if (!filter.staffNos.isEmpty())
    where.in(QStringLiteral("no"), filter.staffNos);
  else if (filter.staffNo > 0)
    where.equals(QStringLiteral("no"), filter.staffNo);
  if (!filter.roles.isEmpty()) where.anyCommaItem(QStringLiteral("roles"), filter.roles);
  const QString status = filter.statusCode.trimmed();
  if (!status.isEmpty()) where.equals(QStringLiteral("status_code"), status);
  if (filter.groupNo > 0) where.equals(QStringLiteral("group_no"), filter.groupNo);
  if (filter.companyNo > 0) where.equals(companyNo, filter.companyNo);
  const QString keyword = filter.keyword.trimmed();
  if (!keyword.isEmpty())
    where.anyOf({TWhere().equals(QStringLiteral("id"), keyword), TWhere().contains(QStringLiteral("name"), keyword),
                 TWhere().contains(QStringLiteral("tel_no"), keyword),
                 TWhere().contains(QStringLiteral("cell_no"), keyword)});
  // Pushed riders are read by their numbers alone: their order is the grid's.
  return CacheWriter::func_Select(QStringLiteral("t_staff"), {}, where,
                                  filter.staffNos.isEmpty() ? QStringLiteral("company_no, boss_name") : QString());
}
