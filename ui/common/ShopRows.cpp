/*
 * Turns cached shop values into cell text and writes one record into a grid row. The row writer
 * walks the shared column specs, reads each value from the table's current record and passes it
 * through the text formatter, except for tick boxes, which become real check boxes.
 */
#include "ui/common/ShopRows.h"

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "services/ShopService.h"
#include "widgets/ColumnGrid.h"

QString func_ShopCellText(TShopCellKind kind, const QString& value, bool plainMoney) {
  using K = TShopCellKind;
  switch (kind) {
    case K::Text: return value;
    // The text is parsed as a floating number first; the conversion to qint64 then drops any
    // fraction still left.
    case K::Integer: return QString::number(qint64(func_TextToFloat(value, 0)));
    case K::YesNo:
    case K::Box: return value == u"Y" || value == u"true" ? QStringLiteral("Y") : QStringLiteral("N");
    case K::Decimal: return func_FloatToText(double(func_TextToFloat(value, 10)));
    case K::Money: {
      const double amount = double(func_TextToFloat(value, 10));
      return plainMoney ? func_FloatToText(amount) : func_FloatToMoneyText(amount);
    }
    case K::BankName: return DataUtils::func_GetVbankCodeName(value);
    case K::CompanyKind: return DomainType::func_GetCompanyLogKind(value);
    case K::ManageType: return ShopService::func_GetManageTypeName(value);
  }
  return value;
}

void proc_WriteShopRow(ColumnGrid& grid, const TShopSearchCols& cols, int row, const MemTable& table) {
  for (const TShopColumnSpec& spec : func_ShopColumnSpecs()) {
    const int col = cols.*(spec.member);
    // A negative index means the grid has no such column.
    if (col < 0) continue;
    const QString value = spec.cacheColumn ? table.asString(QString::fromLatin1(spec.cacheColumn)) : QString();
    if (spec.kind == TShopCellKind::Box) {
      grid.addCheckBox(col, row, value == u"Y");
      continue;
    }
    // A number the cache lacks stays empty rather than "0".
    if (!spec.cacheColumn && spec.kind != TShopCellKind::YesNo && spec.kind != TShopCellKind::BankName &&
        spec.kind != TShopCellKind::CompanyKind) {
      grid.setCells(col, row, QString());
      continue;
    }
    // A YesNo without a cache column arrives here with an empty value and so becomes "N"; the two
    // label kinds look up their label for the empty text.
    grid.setCells(col, row, func_ShopCellText(spec.kind, value, true));
  }
}
