#pragma once
// A company's or a shop's amount fee steps read from the server into a grid,
// in line on the main thread.
//
//   CompanyService::proc_SetRestAmountsGrid(&g, true, companyNo, shopNo, 0, g.fixedRows());
//   CompanyService::proc_SetAmountsGridRows(&g, true, amounts);  // rows already read

#include <QtGlobal>

#include "dto/CompanyDto.h"

class ColumnGrid;

namespace CompanyService {

// Nothing unless companyNo or shopNo is not 0. The grid is emptied from
// firstCol and firstRow on, then "COMPANY_AMOUNTS_INFO_REQUEST" asks for the
// company's steps (companyNo above 0), else "SHOP_AMOUNTS_INFO_REQUEST" for
// the shop's (shopNo above 0). On "0000" each step fills one row from row 1:
// column 0 an unchecked box and column 5 a box checked for the unit "P" (with
// checkBoxes only), 1 no, 2 toAmount, 3 fee, 4 countFee, 6 toAmount. Any
// other answer leaves the grid emptied.
void proc_SetRestAmountsGrid(ColumnGrid* grid, bool checkBoxes, qint32 companyNo, qint32 shopNo, int firstCol,
                             int firstRow);
// The steps into the rows from row 1 as the read above writes them, the grid
// sized to them; nothing for an empty list.
void proc_SetAmountsGridRows(ColumnGrid* grid, bool checkBoxes, const TAmounts& amounts);

}  // namespace CompanyService
