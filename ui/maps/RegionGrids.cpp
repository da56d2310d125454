#include "ui/maps/RegionGrids.h"

#include <exception>

#include "core/CommonUtils.h"
#include "net/WebApi.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"

namespace {

using P = TGridPointCols;
const TColumnField<P> pointFields[] = {{"lng", &P::lng}, {"lat", &P::lat}, {"checkbox", &P::checkbox}};

void put(ColumnGrid& grid, int col, int row, const QString& text) {
  if (col >= 0 && col < grid.colCount()) grid.setCells(col, row, text);
}

}  // namespace

void proc_BindPointCols(const ColumnGrid& grid, TGridPointCols& cols) { proc_BindColumnIndex(grid, cols, pointFields); }

namespace RegionGrids {

QString func_UnitText(bool percent) { return percent ? QStringLiteral("P") : QStringLiteral("F"); }

QString func_ShareText(const QString& unit, double share) {
  if (unit == QLatin1String("P")) return ApiUtils::func_GeneralNumberText(share * 100);
  return func_FloatToMoneyText(share);
}

double func_CellNumber(const QString& text) {
  try {
    return static_cast<double>(func_TextToFloat(text, 10));
  } catch (const std::exception&) {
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
  grid.setColCount(int(std::size(columns)));
  grid.setRowCount(2);
  for (int c = 0; c < grid.colCount(); ++c) {
    grid.setColumnName(c, QString::fromLatin1(columns[c].name));
    grid.setColumnHeader(c, QString::fromUtf8(columns[c].header));
    grid.setColWidth(c, columns[c].width);
    grid.setColumnReadOnly(c, true);
  }
  proc_BindCompanyRegionCols(grid, cols);
  grid.setColumnSortStyle(cols.name, TSortStyle::ssAlphaNoCase);
  for (int col : {cols.fee, cols.orderDeliverCompanyFee}) grid.setColumnAlignment(col, taRightJustify);
  for (int col : {cols.fixFeeYn, cols.reject, cols.orderDeliverCompanyFeeUnit, cols.rejectRain, cols.rejectSnow})
    grid.setColumnAlignment(col, taCenter);
}

void proc_SetCompanyRegionRow(ColumnGrid& grid, const TCompanyRegionCols& cols, int row,
                              const TCompanyRegionDto& region) {
  put(grid, cols.no, row, QString::number(region.no));
  put(grid, cols.name, row, region.name);
  put(grid, cols.fee, row, ApiUtils::func_GeneralNumberText(region.fee));
  put(grid, cols.fixFeeYn, row, func_FlagText(region.fixFeeYn));
  put(grid, cols.reject, row, func_FlagText(region.reject));
  put(grid, cols.orderDeliverCompanyFeeUnit, row, region.orderDeliverCompanyFeeUnit);
  put(grid, cols.orderDeliverCompanyFee, row,
      func_ShareText(region.orderDeliverCompanyFeeUnit, region.orderDeliverCompanyFee));
  put(grid, cols.rejectRain, row, func_FlagText(region.rejectRain));
  put(grid, cols.rejectSnow, row, func_FlagText(region.rejectSnow));
  put(grid, cols.points, row, region.strPoints);
}

}  // namespace RegionGrids
