#pragma once
// Writing one shop row of a shop grid, every mapped column from the value of
// the same meaning: from the current record of a t_shop query (the map's shop
// list, the shop list window) or from a shop item of a server answer (the
// shop picker).

#include <QString>

#include "ui/common/ShopSearchCols.h"

class ColumnGrid;
class MemTable;
namespace CacheWriter {
class TWhere;
}
class TDbValue;
struct TShopSearchDto;

// A cell's text from its value's text; money is the shortest decimal when
// `plainMoney`, else "#,##0". Labels are looked up, boxes are "Y"/"N".
QString func_ShopCellText(TShopCellKind kind, const QString& value, bool plainMoney);

// Every mapped column of `row` from the table's current record: money and
// coordinates the shortest decimal; keys the cache lacks get their empty
// value (an unticked box, "N" or "").
// Money as "#,##0" unless `plainMoney`.
void proc_WriteShopRow(ColumnGrid& grid, const TShopSearchCols& cols, int row, const MemTable& table,
                       bool plainMoney = true);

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
