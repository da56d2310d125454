#pragma once
// The column indices of the region grids, by column name: a company region
// grid, and a shop's region settings, shared by the map area's windows and
// the shop window's region panel.
//
//   proc_BindShopRegionCols(*cg_fromShopRegion, m_shopRegionCols);
//   grid.cells(m_shopRegionCols.fee, row)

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
