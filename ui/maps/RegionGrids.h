#pragma once
// The region grids of the map area: the point columns, the cell texts of a
// region's share, the read-back of a number cell and the company region
// grid (its column indices are in ui/common/controls/RegionCols.h).

#include <QString>
#include <span>

#include "dto/RegionDto.h"
#include "ui/common/controls/RegionCols.h"

class ColumnGrid;

// The vertices of a polygon: "삭제" box, longitude, latitude.
struct TGridPointCols {
  int lng = -1;
  int lat = -1;
  int checkbox = -1;
};
void proc_BindPointCols(const ColumnGrid& grid, TGridPointCols& cols);

namespace RegionGrids {

// The unit of a share box: "P" ticked, "F" not.
QString func_UnitText(bool percent);
// A share's cell text: "#,##0" of the amount for "F"; for "P" the shortest
// decimal text of the fraction × 100 (0.127 gives "12.7").
QString func_ShareText(const QString& unit, double share);
// A number cell read back: digits, sign and one point, cut to 10 decimals;
// 0 for a text that is no number ("3,000" gives 3000).
double func_CellNumber(const QString& text);
// "Y"/"N".
QString func_FlagText(bool value);

// The company region grid: header row, the eleven columns (selection,
// number and points hidden), one empty row; the indices bound.
void proc_SetCompanyRegionGrid(ColumnGrid& grid, TCompanyRegionCols& cols);
// Every cell of a region's row; columns missing from the grid are skipped.
void proc_SetCompanyRegionRow(ColumnGrid& grid, const TCompanyRegionCols& cols, int row,
                              const TCompanyRegionDto& region);

// A cell's text, "" for a column the grid lacks; a box's state, false then.
QString func_Cell(const ColumnGrid& grid, int col, int row);
bool func_Ticked(const ColumnGrid& grid, int col, int row);
// A cell's text or box, skipped for a column the grid lacks.
void proc_PutCell(ColumnGrid& grid, int col, int row, const QString& text);
void proc_PutBox(ColumnGrid& grid, int col, int row, bool state);

// A column of a region grid as a window lays it out.
struct TRegionColumn {
  const char* name;
  const char* header;
  int width;
  bool editable;
};
// Header row, the columns, one empty row, rows of 24; a select-all box in
// the header of column 0 (its caption dropped unless `boxCaption`), which
// the window handles itself.
void proc_SetRegionGrid(ColumnGrid& grid, std::span<const TRegionColumn> columns, bool boxCaption);

// The regions into a grid whose flags are boxes: emptied, then one row each
// with an unticked select box, the fee as "#,##0", the unit box ticked for
// "P" and the share as func_ShareText.
void proc_SetCompanyRegionBoxRows(ColumnGrid& grid, const TCompanyRegionCols& cols, const TCompanyRegions& regions);
// A shop's settings the same way, with the company region's name and number.
void proc_SetShopRegionRows(ColumnGrid& grid, const TShopRegionCols& cols, const TShopRegions& regions);
// A shop setting read back from its row: number, fee, the boxes, the unit,
// the share (a fraction for "P") and the company region's number.
TShopRegionDto func_ShopRegionOfRow(const ColumnGrid& grid, const TShopRegionCols& cols, int row);

// The header box of a select column over every data row; when row 1 has no
// number the header box is unticked instead and nothing else changes.
void proc_SelectAllRows(ColumnGrid& grid, int col, int noCol, bool state);

}  // namespace RegionGrids
