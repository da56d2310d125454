#pragma once
// A company's or a shop's amount fee steps read from the server into a grid:
// asked on a worker, shown on the main thread.
//
//   THeader header; TAmounts amounts;
//   CompanyService::func_GetRestAmounts(companyNo, shopNo, header, amounts);                  // on a worker
//   CompanyService::proc_SetAmountsGridAnswer(&g, true, 0, g.fixedRows(), header, amounts);   // on the main thread
//   CompanyService::proc_SetAmountsGridRows(&g, true, amounts);  // rows already read

#include <QtGlobal>

#include "core/CustomDataTypeDto.h"
#include "dto/CompanyDto.h"

class ColumnGrid;

namespace CompanyService {

// On a worker: "COMPANY_AMOUNTS_INFO_REQUEST" asks for the company's steps
// (companyNo above 0), else "SHOP_AMOUNTS_INFO_REQUEST" for the shop's
// (shopNo above 0). False, with nothing sent, when neither is above 0.
bool func_GetRestAmounts(qint32 companyNo, qint32 shopNo, THeader& header, TAmounts& amounts);
// The answer into the grid: emptied from firstCol and firstRow on, then on
// "0000" each step fills one row from row 1: column 0 an unchecked box and
// column 5 a box checked for the unit "P" (with checkBoxes only), 1 no, 2
// toAmount, 3 fee, 4 countFee, 6 toAmount. Any other answer leaves the grid
// emptied.
void proc_SetAmountsGridAnswer(ColumnGrid* grid, bool checkBoxes, int firstCol, int firstRow, const THeader& header,
                               const TAmounts& amounts);
// The steps into the rows from row 1 as the answer above writes them, the
// grid sized to them; nothing for an empty list.
void proc_SetAmountsGridRows(ColumnGrid* grid, bool checkBoxes, const TAmounts& amounts);

}  // namespace CompanyService
