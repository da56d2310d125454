#pragma once
// The region grids of the map area: the column indices of a company region
// grid and its binder, the cell texts of a region's share, and the
// read-back of a number cell.

#include <QString>

#include "dto/RegionDto.h"

class ColumnGrid;

// One member per column name, -1 while the grid has no such column.
struct TCompanyRegionCols {
  int checkbox = -1;
  int no = -1;
  int name = -1;
  int fee = -1;
  int points = -1;
  int reject = -1;
  int orderDeliverCompanyFeeUnit = -1;
  int orderDeliverCompanyFee = -1;
  int rejectRain = -1;
  int rejectSnow = -1;
  int fixFeeYn = -1;
};
void proc_BindCompanyRegionCols(const ColumnGrid& grid, TCompanyRegionCols& cols);

// A shop's region settings; of the company region it refines, the grid
// keeps the name and number ("companyRegion.name", "companyRegion.no").
struct TShopRegionCols {
  int checkbox = -1;
  int no = -1;
  int fee = -1;
  int reject = -1;
  int fixFeeYn = -1;
  int orderDeliverCompanyFeeUnit = -1;
  int orderDeliverCompanyFee = -1;
  TCompanyRegionCols companyRegion;
};
void proc_BindShopRegionCols(const ColumnGrid& grid, TShopRegionCols& cols);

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

}  // namespace RegionGrids
