/*
 * Finds the grid's column positions for company regions and for a shop's region settings, so that
 * other code can read cells by member instead of by column name. Binding must come after the grid
 * has its columns, and again whenever they change, because the records hold plain indices.
 */
#include "ui/common/controls/RegionCols.h"

#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"

namespace {

using R = TCompanyRegionCols;
const TColumnField<R> regionFields[] = {
    {"checkbox", &R::checkbox},
    {"no", &R::no},
    {"name", &R::name},
    {"fee", &R::fee},
    {"points", &R::points},
    {"reject", &R::reject},
    {"orderDeliverCompanyFeeUnit", &R::orderDeliverCompanyFeeUnit},
    {"orderDeliverCompanyFee", &R::orderDeliverCompanyFee},
    {"rejectRain", &R::rejectRain},
    {"rejectSnow", &R::rejectSnow},
    {"fixFeeYn", &R::fixFeeYn},
};

using S = TShopRegionCols;
const TColumnField<S> shopFields[] = {
    {"checkbox", &S::checkbox},
    {"no", &S::no},
    {"fee", &S::fee},
    {"reject", &S::reject},
    {"fixFeeYn", &S::fixFeeYn},
    {"orderDeliverCompanyFeeUnit", &S::orderDeliverCompanyFeeUnit},
    {"orderDeliverCompanyFee", &S::orderDeliverCompanyFee},
};
// These names carry a prefix in the shop grid but fill the same record type as a company region
// grid.
const TColumnField<R> shopCompanyFields[] = {
    {"companyRegion.name", &R::name},
    {"companyRegion.no", &R::no},
};

}  // namespace

void proc_BindCompanyRegionCols(const ColumnGrid& grid, TCompanyRegionCols& cols) {
  proc_BindColumnIndex(grid, cols, regionFields);
}

void proc_BindShopRegionCols(const ColumnGrid& grid, TShopRegionCols& cols) {
  proc_BindColumnIndex(grid, cols, shopFields);
  // The nested record is bound in a second pass, as shopFields can only point at direct members of
  // TShopRegionCols. Only its name and number are looked up.
  proc_BindColumnIndex(grid, cols.companyRegion, shopCompanyFields);
}
