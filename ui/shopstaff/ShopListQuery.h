#pragma once
// The shop list's search of the cached shops: its filters, the user's scope
// and the statement over t_shop, every value bound.

#include <QString>
#include <QStringList>

#include "localdb/DbStatement.h"
#include "ui/common/fills/ShopRows.h"

class ColumnGrid;
struct TShopSearchCols;

struct TShopListFilter {
  qint32 shopNo = 0;        // above 0: that shop only
  QList<qint32> shopNos;    // not empty: these shops only (before shopNo)
  qint32 companyNo = 0;     // above 0: that company's shops
  QString statusCode;       // trimmed; empty: any status
  qint32 groupNo = 0;       // above 0: that delay group
  QString keyword;          // trimmed; the name or business name holds it, or the registration number is it
  QString manageTypeCode;   // trimmed; empty: any kind
};

// "select * from t_shop where …" ordered by company_no, boss_name: the
// filter's conditions joined by "and", for a user of kind "H" or "Q" also
// the companies of the quarter `userCompanyNo` (from t_company).
TDbStatement func_ShopListStatement(const TShopListFilter& filter, const QString& userKind, qint32 userCompanyNo);

// The sum row, the grid's last row: "합계" under `no`; under `id` the number
// of data rows (money text) when the first data row holds a shop, else "0";
// under the three deposit columns the grid's sums of the data rows, rounded,
// as money text. Columns the grid lacks are skipped.
void proc_SetShopListSum(ColumnGrid& grid, const TShopSearchCols& cols);

// How the shop list shows cache rows: money "#,##0", the fees as decimals and
// the month's counts as money text.
TShopRowForms func_ShopListForms();

// The 16 keys of the list's workbook, in their order.
QStringList func_ShopListExcelKeys();
