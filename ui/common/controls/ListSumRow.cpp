/*
 * Fills the last row of a list grid with its label, its row count and its column sums, and leaves
 * a grid without room for that row alone.
 */
#include "ui/common/controls/ListSumRow.h"

#include "core/CommonUtils.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridExcelExport.h"

void proc_SetListSumRow(ColumnGrid& grid, int noCol, int idCol, std::initializer_list<int> sumCols) {
  const int sum = grid.rowCount() - 1;
  const int first = grid.firstDataRow();
  if (sum < first) return;
  const auto put = [&](int col, const QString& text) {
    if (col >= 0) grid.setCells(col, sum, text);
  };
  put(noCol, QStringLiteral("합계"));
  // With one header row and five data rows, rowCount is 7, sum is 6 and first is 1, so the count
  // is 5. A blank first data row holds no number and gives "0".
  const bool listed = noCol >= 0 && sum > first && func_TextToInt(grid.cells(noCol, first)) > 0;
  put(idCol, listed ? func_IntToMoneyText(sum - first) : QStringLiteral("0"));
  for (const int col : sumCols)
    if (col >= 0) put(col, func_ExcelSumText(grid.columnSum(col)));
}
