#include "ui/shopstaff/ShopListQuery.h"

#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "ui/common/ListSumRow.h"
#include "ui/common/ShopRows.h"
#include "ui/common/ShopSearchCols.h"

TDbStatement func_ShopListStatement(const TShopListFilter& filter, const QString& userKind, qint32 userCompanyNo) {
  using CacheWriter::TWhere;
  TWhere where;
  where.greater(QStringLiteral("no"), 0);
  if (filter.shopNo > 0) where.equals(QStringLiteral("no"), filter.shopNo);
  if (filter.companyNo > 0) where.equals(QStringLiteral("company_no"), filter.companyNo);
  const QString status = filter.statusCode.trimmed();
  if (!status.isEmpty()) where.equals(QStringLiteral("status_code"), status);
  if (filter.groupNo > 0) where.equals(QStringLiteral("group_no"), filter.groupNo);
  proc_AddShopKeyword(where, filter.keyword);
  if (userKind == QLatin1String("H") || userKind == QLatin1String("Q")) {
    TArgOfInteger companies;
    CompanyService::proc_GetDbQuarterCompanyNos(userCompanyNo, companies);
    where.in(QStringLiteral("company_no"), companies);
  }
  const QString manageType = filter.manageTypeCode.trimmed();
  if (!manageType.isEmpty()) where.equals(QStringLiteral("manage_type_code"), manageType);
  return CacheWriter::func_Select(QStringLiteral("t_shop"), {}, where, QStringLiteral("company_no, boss_name"));
}

void proc_SetShopListSum(ColumnGrid& grid, const TShopSearchCols& cols) {
  proc_SetListSumRow(grid, cols.no, cols.id,
                     {cols.depositTotalPrice, cols.depositReadyManagePrice, cols.depositReadyManageTax});
}
