#pragma once
// The region grids of the map area: the point columns, the cell texts of a
// region's share, the read-back of a number cell and the company region
// grid (its column indices are in ui/common/RegionCols.h).

#include <QString>

#include "dto/RegionDto.h"
#include "ui/common/RegionCols.h"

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

}  // namespace RegionGrids
