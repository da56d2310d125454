/*
 * Writes address records into grid rows and reads them back, for a grid of regions and a grid of
 * address points. A column record is bound first, through the name tables below; the row writers
 * and readers then take that record with a row number and keep no state of their own. Because
 * columns are found by name, their order in the grid does not matter, and an unbound column is
 * passed over in writing and gives an empty text in reading.
 */
#include "ui/common/controls/JusoGrids.h"

#include "core/CommonUtils.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/GridRows.h"

namespace {

using RC = TJusoCompanyRegionCols;
// A new member of the column record stays unbound until it is paired with its column name here.
constexpr TColumnField<RC> regionFields[] = {{"checkbox", &RC::checkbox}, {"viewAddress", &RC::viewAddress},
                                             {"no", &RC::no},             {"siNm", &RC::siNm},
                                             {"sggNm", &RC::sggNm},       {"emdNm", &RC::emdNm},
                                             {"liNm", &RC::liNm}};
using PC = TJusoCompanyCols;
constexpr TColumnField<PC> pointFields[] = {
    {"checkbox", &PC::checkbox}, {"no", &PC::no},         {"bunji", &PC::bunji},     {"detail", &PC::detail},
    {"street", &PC::street},     {"building", &PC::building}, {"lng", &PC::lng},     {"lat", &PC::lat},
    {"groupNo", &PC::groupNo},   {"groupName", &PC::groupName}, {"editYn", &PC::editYn}};

QString cell(const ColumnGrid& grid, int col, int row) { return col >= 0 ? grid.cells(col, row) : QString(); }

}  // namespace

void proc_BindJusoCompanyRegionCols(const ColumnGrid& grid, TJusoCompanyRegionCols& cols) {
  proc_BindColumnIndex(grid, cols, regionFields);
}

void proc_BindJusoCompanyCols(const ColumnGrid& grid, TJusoCompanyCols& cols) {
  proc_BindColumnIndex(grid, cols, pointFields);
}

void proc_SetJusoCompanyRegionRow(ColumnGrid* grid, const TJusoCompanyRegionCols& c, int row,
                                  const TJusoCompanyRegionDto& region) {
  // The row's checkbox cell is not written, so it stays as the caller left it.
  const TRowWriter put{grid, row};
  put(c.viewAddress, region.viewAddress);
  put(c.no, QString::number(region.no));
  put(c.siNm, region.siNm);
  put(c.sggNm, region.sggNm);
  put(c.emdNm, region.emdNm);
  put(c.liNm, region.liNm);
}

void proc_SetJusoCompanyRow(ColumnGrid* grid, const TJusoCompanyCols& c, int row, const TJusoCompanyDto& point) {
  const TRowWriter put{grid, row};
  put(c.bunji, point.bunji);
  put(c.detail, point.detail);
  put(c.no, QString::number(point.no));
  put(c.street, point.street);
  put(c.building, point.building);
  put(c.lng, func_FloatToText(point.lng));
  put(c.lat, func_FloatToText(point.lat));
  put(c.groupNo, QString::number(point.groupNo));
  put(c.groupName, point.groupName);
  put(c.editYn, QStringLiteral("0"));
}

TJusoRegionDto func_JusoRegionOfRow(const ColumnGrid& grid, const TJusoCompanyRegionCols& c, int row) {
  // The values are placed by position, so their order must match the fields of TJusoRegionDto.
  // Trimming lets func_SameJusoRegion match a cell holding "서울 " with "서울".
  return {cell(grid, c.siNm, row).trimmed(), cell(grid, c.sggNm, row).trimmed(), cell(grid, c.emdNm, row).trimmed(),
          cell(grid, c.liNm, row).trimmed()};
}

qint32 func_JusoRegionNoOfRow(const ColumnGrid& grid, const TJusoCompanyRegionCols& c, int row) {
  return func_TextToInt(cell(grid, c.no, row));
}

TJusoCompanyDto func_JusoCompanyOfRow(const ColumnGrid& grid, const TJusoCompanyCols& c, int row) {
  TJusoCompanyDto p;
  p.no = func_TextToInt(cell(grid, c.no, row));
  p.bunji = cell(grid, c.bunji, row);
  p.detail = cell(grid, c.detail, row);
  p.street = cell(grid, c.street, row);
  p.building = cell(grid, c.building, row);
  // The coordinate comes from the cell's text, not from the record the row was filled from, so
  // digits the text dropped are gone.
  p.lng = static_cast<double>(func_TextToFloat(cell(grid, c.lng, row), 10));
  p.lat = static_cast<double>(func_TextToFloat(cell(grid, c.lat, row), 10));
  p.groupNo = func_TextToInt(cell(grid, c.groupNo, row));
  p.groupName = cell(grid, c.groupName, row);
  return p;
}

// Nothing is trimmed here, so both sides should already be, as func_JusoRegionOfRow leaves them.
bool func_SameJusoRegion(const TJusoRegionDto& a, const TJusoRegionDto& b) {
  return a.siNm == b.siNm && a.sggNm == b.sggNm && a.emdNm == b.emdNm && a.liNm == b.liNm;
}
