#pragma once
// The grids of a company's road-address regions and of the address points of
// one region, as the company settings window's address page and the
// address-region copy show them: their column index records (bound by
// column name; -1 for a column the grid has not, whose cells are skipped),
// one row's fill, and one row read back.
//
//   proc_BindJusoCompanyRegionCols(*cg_jusoCompanyRegions, cols);
//   proc_SetJusoCompanyRegionRow(cg_jusoCompanyRegions, cols, row, region);

#include "dto/JusoDto.h"

class ColumnGrid;

struct TJusoCompanyRegionCols {
  int checkbox = -1, viewAddress = -1, no = -1, siNm = -1, sggNm = -1, emdNm = -1, liNm = -1;
};
struct TJusoCompanyCols {
  int checkbox = -1, no = -1, bunji = -1, detail = -1, street = -1, building = -1, lng = -1, lat = -1, groupNo = -1,
      groupName = -1, editYn = -1;
};
// The address groups of a company (order entry's group list, the address page's groups).
struct TJusoGroupCols {
  int checkbox = -1, no = -1, name = -1, kakaoCode = -1;
};

void proc_BindJusoCompanyRegionCols(const ColumnGrid& grid, TJusoCompanyRegionCols& cols);
void proc_BindJusoCompanyCols(const ColumnGrid& grid, TJusoCompanyCols& cols);

// A region into a row: viewAddress, no, siNm, sggNm, emdNm, liNm.
void proc_SetJusoCompanyRegionRow(ColumnGrid* grid, const TJusoCompanyRegionCols& c, int row,
                                  const TJusoCompanyRegionDto& region);
// A point as loaded into a row: bunji, detail, no, street, building, lng and
// lat as plain number texts, groupNo, groupName, and editYn "0".
void proc_SetJusoCompanyRow(ColumnGrid* grid, const TJusoCompanyCols& c, int row, const TJusoCompanyDto& point);

// The four names of a region row, each trimmed.
TJusoRegionDto func_JusoRegionOfRow(const ColumnGrid& grid, const TJusoCompanyRegionCols& c, int row);
// The region number of a row; 0 when it has none.
qint32 func_JusoRegionNoOfRow(const ColumnGrid& grid, const TJusoCompanyRegionCols& c, int row);
// A point row as the point edit sends it: no, bunji, detail, street,
// building (the cells' texts), lng and lat (to 10 decimals), groupNo,
// groupName.
TJusoCompanyDto func_JusoCompanyOfRow(const ColumnGrid& grid, const TJusoCompanyCols& c, int row);

// The same four names, compared exactly.
bool func_SameJusoRegion(const TJusoRegionDto& a, const TJusoRegionDto& b);
