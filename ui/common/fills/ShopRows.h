#pragma once
// Writing one shop row of a shop grid, every mapped column from the value of
// the same meaning: from the current record of a t_shop query (the map's shop
// list, the shop list window) or from a shop item of a server answer (the
// shop picker).
//
//   proc_WriteShopRows(grid, m_cols, grid.firstDataRow(), *table, forms);

#include <QString>
#include <span>

#include "ui/common/controls/ShopSearchCols.h"

class ColumnGrid;
class MemTable;
namespace CacheWriter {
class TWhere;
}
class TDbValue;
struct TBaseBusinessDto;
struct TShopSearchDto;

// A cell's text from its value's text; money is the shortest decimal when
// `plainMoney`, else "#,##0". Labels are looked up, boxes are "Y"/"N".
QString func_ShopCellText(TShopCellKind kind, const QString& value, bool plainMoney);

// How a list shows the cells of cache rows: money the shortest decimal or
// "#,##0", and the keys it shows in another form than their own.
struct TShopCellForm {
  int TShopSearchCols::*member;
  TShopCellKind kind;
};
struct TShopRowForms {
  bool plainMoney = true;
  std::span<const TShopCellForm> kinds;
};

// Every mapped column of `row` from the table's current record, in the
// forms (by default money and coordinates the shortest decimal); keys the
// cache lacks get their empty value (an unticked box, "N" or "").
void proc_WriteShopRow(ColumnGrid& grid, const TShopSearchCols& cols, int row, const MemTable& table,
                       const TShopRowForms& forms = {});
// Every record of the table, in order, into the rows from `firstRow` on, the
// same way.
void proc_WriteShopRows(ColumnGrid& grid, const TShopSearchCols& cols, int firstRow, const MemTable& table,
                        const TShopRowForms& forms = {});

// The keyword condition of the cached shop searches: the trimmed keyword is
// held by the name or the business name, or is the registration number;
// nothing for an empty keyword. Every value bound.
void proc_AddShopKeyword(CacheWriter::TWhere& where, const QString& keyword);

// The value of a column key in a shop item of a search answer, as text
// (numbers plain, flags "Y"/"N"); "" for a key the item does not carry.
QString func_ShopItemValue(const TShopSearchDto& shop, const QString& key);

// Every mapped column of `row` from the item: money "#,##0", flags as boxes,
// numbers as integer and decimal texts, labels looked up.
void proc_WriteShopItemRow(ColumnGrid& grid, const TShopSearchCols& cols, int row, const TShopSearchDto& shop);

// The text members of a business record by their answer keys, as the shop
// and staff items carry them.
struct TBusinessText {
  const char* key;
  QString TBaseBusinessDto::*member;
};
std::span<const TBusinessText> func_BusinessTexts();
