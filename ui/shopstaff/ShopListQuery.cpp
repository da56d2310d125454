/*
 * Turns the shop list's filters into a select over the cached shops and supplies the list's sum
 * row, cell forms and export keys. The filter conditions and the user's own scope are collected in
 * one where clause, so they narrow each other. Nothing here keeps state between calls except a
 * constant table of cell forms.
 */
#include "ui/shopstaff/ShopListQuery.h"


#include "services/CacheWriter.h"
#include "services/CompanyService.h"
#include "core/CommonUtils.h"
#include "ui/common/controls/ListSumRow.h"
#include "ui/common/fills/ShopRows.h"
#include "ui/common/controls/ShopSearchCols.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridExcelExport.h"

TDbStatement func_ShopListStatement(const TShopListFilter& filter, const QString& userKind, qint32 userCompanyNo) {
  using CacheWriter::TWhere;
  TWhere where;
  // Shops asked for by number are found by it (with "no > 0" beside it the
  // cache would walk the company's shops instead).
  if (!filter.shopNos.isEmpty()) {
    where.in(QStringLiteral("no"), filter.shopNos);
  } else {
    where.greater(QStringLiteral("no"), 0);
    // Looked at only when no list of numbers was given; shopNos wins over shopNo.
    if (filter.shopNo > 0) where.equals(QStringLiteral("no"), filter.shopNo);
  }
  if (filter.companyNo > 0) where.equals(QStringLiteral("company_no"), filter.companyNo);
  // Trimmed first, so a value of blanks only counts as no filter.
  const QString status = filter.statusCode.trimmed();
  if (!status.isEmpty()) where.equals(QStringLiteral("status_code"), status);
  if (filter.groupNo > 0) where.equals(QStringLiteral("group_no"), filter.groupNo);
  proc_AddShopKeyword(where, filter.keyword);
  // This is added to the chosen company and does not replace it: if the combo names a company
  // outside the user's quarter, both conditions on company_no must hold and no row comes back.
  if (userKind == QLatin1String("H") || userKind == QLatin1String("Q")) {
    TArgOfInteger companies;
    CompanyService::proc_GetDbQuarterCompanyNos(userCompanyNo, companies);
    where.in(QStringLiteral("company_no"), companies);
  }
  const QString manageType = filter.manageTypeCode.trimmed();
  if (!manageType.isEmpty()) where.equals(QStringLiteral("manage_type_code"), manageType);
  // Pushed shops are read by their numbers alone: their order is the grid's.
  return CacheWriter::func_Select(QStringLiteral("t_shop"), {}, where,
                                  filter.shopNos.isEmpty() ? QStringLiteral("company_no, boss_name") : QString());
}

void proc_SetShopListSum(ColumnGrid& grid, const TShopSearchCols& cols) {
  proc_SetListSumRow(grid, cols.no, cols.id,
                     {cols.depositTotalPrice, cols.depositReadyManagePrice, cols.depositReadyManageTax});
}

TShopRowForms func_ShopListForms() {
  using C = TShopSearchCols;
  using K = TShopCellKind;
  // Static, so the table outlives the call and the returned forms may go on referring to it.
  // Fields not named here keep the general form of the shop rows.
  static const TShopCellForm kinds[] = {
      {&C::settingManageBaseFee, K::Decimal},
      {&C::settingManageDayFee, K::Decimal},
      {&C::dataMonthOrderCount, K::Money},
      {&C::dataMonthCompleteCount, K::Money},
  };
  return TShopRowForms{false, kinds};
}

QStringList func_ShopListExcelKeys() {
  return {QStringLiteral("no"),           QStringLiteral("name"),          QStringLiteral("businessName"),
          QStringLiteral("bossName"),     QStringLiteral("registrationNo"), QStringLiteral("registrationSubNo"),
          QStringLiteral("address"),      QStringLiteral("addressBunji"),  QStringLiteral("addressDetail"),
          QStringLiteral("addressStreet"), QStringLiteral("addressBuilding"), QStringLiteral("businessType"),
          QStringLiteral("businessClass"), QStringLiteral("email"),        QStringLiteral("company.no"),
          QStringLiteral("company.name")};
}
