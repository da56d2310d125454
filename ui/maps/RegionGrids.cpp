/*
 * Lays out the region grids, writes regions into their rows and reads a shop's settings back. A
 * layout comes first, then the binding of column indices by name, then the rows; cell access by
 * index skips columns the grid lacks. Flags appear either as "Y"/"N" text or as check boxes,
 * depending on the function that fills the row. A percent share is held as a fraction and shown
 * times 100, so func_ShareText and func_ShopRegionOfRow must stay each other's inverse.
 */
#include "ui/maps/RegionGrids.h"

#include <exception>

#include "core/CommonUtils.h"
#include "net/WebApi.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/GridUtils.h"

namespace {

using P = TGridPointCols;
// Pairs column names with the index members to fill; a column renamed in the grid has to be
// renamed here too.
const TColumnField<P> pointFields[] = {{"lng", &P::lng}, {"lat", &P::lat}, {"checkbox", &P::checkbox}};

void put(ColumnGrid& grid, int col, int row, const QString& text) {
  // An unbound index is -1 and fails the range test, so the write is dropped. The row is not
  // tested and has to exist already.
  if (col >= 0 && col < grid.colCount()) grid.setCells(col, row, text);
}

}  // namespace

void proc_BindPointCols(const ColumnGrid& grid, TGridPointCols& cols) { proc_BindColumnIndex(grid, cols, pointFields); }

namespace RegionGrids {

QString func_UnitText(bool percent) { return percent ? QStringLiteral("P") : QStringLiteral("F"); }

QString func_ShareText(const QString& unit, double share) {
  // Any unit other than "P", an empty one included, takes the amount branch: 3000 with "F" becomes
  // "3,000".
  if (unit == QLatin1String("P")) return ApiUtils::func_GeneralNumberText(share * 100);
  return func_FloatToMoneyText(share);
}

double func_CellNumber(const QString& text) {
  try {
    return static_cast<double>(func_TextToFloat(text, 10));
  } catch (const std::exception&) {
    // The caller cannot tell unreadable text from a real zero; a check such as fee > 0 then treats
    // the row as having no fee.
    return 0;
  }
}

QString func_FlagText(bool value) { return value ? QStringLiteral("Y") : QStringLiteral("N"); }

void proc_SetCompanyRegionGrid(ColumnGrid& grid, TCompanyRegionCols& cols) {
  struct TColumn {
    const char* name;
    const char* header;
    int width;
  };
  const TColumn columns[] = {{"checkbox", "선택", 0},
                             {"no", "번호", 0},
                             {"name", "구역명", 110},
                             {"fee", "할증", 50},
                             {"fixFeeYn", "고정요금", 35},
                             {"reject", "차단", 35},
                             {"orderDeliverCompanyFee", "업체수익", 35},
                             {"orderDeliverCompanyFeeUnit", "업체정률", 40},
                             {"rejectRain", "상습침수", 35},
                             {"rejectSnow", "상습결빙", 35},
                             {"points", "구역정보", 0}};
  grid.setFixedRows(1);
  // The column count follows the table, so a new entry needs no second number changed. Width 0
  // hides a column that code still reads by index.
  grid.setColCount(int(std::size(columns)));
  grid.setRowCount(2);
  for (int c = 0; c < grid.colCount(); ++c) {
    grid.setColumnName(c, QString::fromLatin1(columns[c].name));
    grid.setColumnHeader(c, QString::fromUtf8(columns[c].header));
    grid.setColWidth(c, columns[c].width);
    grid.setColumnReadOnly(c, true);
  }
  // Binding looks the columns up by name, so it must come after the loop that names them and
  // before the sort and alignment calls that use the indices.
  proc_BindCompanyRegionCols(grid, cols);
  grid.setColumnSortStyle(cols.name, TSortStyle::ssAlphaNoCase);
  for (int col : {cols.fee, cols.orderDeliverCompanyFee}) grid.setColumnAlignment(col, taRightJustify);
  for (int col : {cols.fixFeeYn, cols.reject, cols.orderDeliverCompanyFeeUnit, cols.rejectRain, cols.rejectSnow})
    grid.setColumnAlignment(col, taCenter);
}

// Writes the flags as text, for the layout of proc_SetCompanyRegionGrid;
// proc_SetCompanyRegionBoxRows is the counterpart for grids with boxes. The select column is left
// untouched, and the row must already exist.
void proc_SetCompanyRegionRow(ColumnGrid& grid, const TCompanyRegionCols& cols, int row,
                              const TCompanyRegionDto& region) {
  put(grid, cols.no, row, QString::number(region.no));
  put(grid, cols.name, row, region.name);
  put(grid, cols.fee, row, ApiUtils::func_GeneralNumberText(region.fee));
  put(grid, cols.fixFeeYn, row, func_FlagText(region.fixFeeYn));
  put(grid, cols.reject, row, func_FlagText(region.reject));
  put(grid, cols.orderDeliverCompanyFeeUnit, row, region.orderDeliverCompanyFeeUnit);
  // The unit decides how the share reads: 0.1 is shown as "10" with "P", while 500 with "F" stays
  // an amount.
  put(grid, cols.orderDeliverCompanyFee, row,
      func_ShareText(region.orderDeliverCompanyFeeUnit, region.orderDeliverCompanyFee));
  put(grid, cols.rejectRain, row, func_FlagText(region.rejectRain));
  put(grid, cols.rejectSnow, row, func_FlagText(region.rejectSnow));
  put(grid, cols.points, row, region.strPoints);
}

}  // namespace RegionGrids

namespace RegionGrids {

QString func_Cell(const ColumnGrid& grid, int col, int row) {
  return col >= 0 && col < grid.colCount() ? grid.cells(col, row) : QString();
}

bool func_Ticked(const ColumnGrid& grid, int col, int row) {
  return col >= 0 && col < grid.colCount() && grid.checkBoxState(col, row);
}

void proc_PutCell(ColumnGrid& grid, int col, int row, const QString& text) { put(grid, col, row, text); }

void proc_PutBox(ColumnGrid& grid, int col, int row, bool state) {
  if (col >= 0 && col < grid.colCount()) grid.addCheckBox(col, row, state);
}

namespace {

const auto box = proc_PutBox;

// The grid emptied to `count` data rows (one empty row when there are none).
void resetRows(ColumnGrid& grid, qsizetype count) {
  proc_ClearColumnGrid(&grid);
  // Three regions with a first data row of 1 give a row count of 4. For none the count is left
  // alone, which keeps the single empty row that later code expects to find.
  if (count > 0) grid.setRowCount(grid.firstDataRow() + int(count));
}

}  // namespace

// Binds no indices: the window has to bind its own column struct afterwards, before it fills rows
// or aligns columns.
void proc_SetRegionGrid(ColumnGrid& grid, std::span<const TRegionColumn> columns, bool boxCaption) {
  grid.setFixedRows(1);
  grid.setColCount(int(columns.size()));
  grid.setRowCount(2);
  grid.setDefaultRowHeight(24);
  for (int c = 0; c < grid.colCount(); ++c) {
    grid.setColumnName(c, QString::fromLatin1(columns[c].name));
    grid.setColumnHeader(c, c == 0 && !boxCaption ? QString() : QString::fromUtf8(columns[c].header));
    grid.setColWidth(c, columns[c].width);
    grid.setColumnReadOnly(c, !columns[c].editable);
  }
  // The grid's own select-all is switched off because the window answers the header click through
  // proc_SelectAllRows, which also handles the empty grid. Row 0 is the header row, so the box
  // added next sits in the header.
  grid.setHeaderSelectsAll(false);
  grid.addCheckBox(0, 0, false);
}

void proc_SetCompanyRegionBoxRows(ColumnGrid& grid, const TCompanyRegionCols& c, const TCompanyRegions& regions) {
  resetRows(grid, regions.size());
  for (int i = 0; i < regions.size(); ++i) {
    const int row = grid.firstDataRow() + i;
    const TCompanyRegionDto& r = regions[i];
    box(grid, c.checkbox, row, false);
    put(grid, c.no, row, QString::number(r.no));
    put(grid, c.name, row, r.name);
    put(grid, c.fee, row, func_FloatToMoneyText(r.fee));
    put(grid, c.points, row, r.strPoints);
    box(grid, c.fixFeeYn, row, r.fixFeeYn);
    box(grid, c.reject, row, r.reject);
    // The unit becomes a tick here, and func_ShopRegionOfRow turns the tick of a shop row back
    // into "P" or "F".
    box(grid, c.orderDeliverCompanyFeeUnit, row, r.orderDeliverCompanyFeeUnit == QLatin1String("P"));
    box(grid, c.rejectRain, row, r.rejectRain);
    box(grid, c.rejectSnow, row, r.rejectSnow);
    put(grid, c.orderDeliverCompanyFee, row, func_ShareText(r.orderDeliverCompanyFeeUnit, r.orderDeliverCompanyFee));
  }
}

void proc_SetShopRegionRows(ColumnGrid& grid, const TShopRegionCols& c, const TShopRegions& regions) {
  resetRows(grid, regions.size());
  for (int i = 0; i < regions.size(); ++i) {
    const int row = grid.firstDataRow() + i;
    const TShopRegionDto& r = regions[i];
    box(grid, c.checkbox, row, false);
    put(grid, c.no, row, QString::number(r.no));
    put(grid, c.companyRegion.name, row, r.companyRegion.name);
    put(grid, c.fee, row, func_FloatToMoneyText(r.fee));
    box(grid, c.fixFeeYn, row, r.fixFeeYn);
    box(grid, c.reject, row, r.reject);
    box(grid, c.orderDeliverCompanyFeeUnit, row, r.orderDeliverCompanyFeeUnit == QLatin1String("P"));
    put(grid, c.orderDeliverCompanyFee, row, func_ShareText(r.orderDeliverCompanyFeeUnit, r.orderDeliverCompanyFee));
    // Kept as plain digits because the shop region window searches this column by text to find
    // regions already listed.
    put(grid, c.companyRegion.no, row, QString::number(r.companyRegion.no));
  }
}

// The inverse of a row written by proc_SetShopRegionRows. The company region's name is not read
// back, so the result carries just its number.
TShopRegionDto func_ShopRegionOfRow(const ColumnGrid& grid, const TShopRegionCols& s, int row) {
  TShopRegionDto region;
  region.no = func_TextToInt64(func_Cell(grid, s.no, row));
  region.fee = func_CellNumber(func_Cell(grid, s.fee, row));
  region.fixFeeYn = func_Ticked(grid, s.fixFeeYn, row);
  region.reject = func_Ticked(grid, s.reject, row);
  const bool percent = func_Ticked(grid, s.orderDeliverCompanyFeeUnit, row);
  region.orderDeliverCompanyFeeUnit = func_UnitText(percent);
  region.companyRegion.no = func_TextToInt64(func_Cell(grid, s.companyRegion.no, row));
  const double share = func_CellNumber(func_Cell(grid, s.orderDeliverCompanyFee, row));
  // With the unit box ticked "12.7" becomes the fraction 0.127; unticked, "500" stays 500. The
  // tick must therefore be read before the share is interpreted.
  region.orderDeliverCompanyFee = percent ? share / 100 : share;
  return region;
}

void proc_SelectAllRows(ColumnGrid& grid, int col, int noCol, bool state) {
  if (col < 0 || col >= grid.colCount()) return;
  // An empty number in the first data row stands for an empty grid. The click has already ticked
  // the header box, so it is unticked again instead of leaving a tick over no rows.
  if (func_Cell(grid, noCol, grid.firstDataRow()).isEmpty()) {
    grid.setCheckBoxState(col, 0, false);
    return;
  }
  grid.setAllCheckBoxes(col, state);
}

}  // namespace RegionGrids
