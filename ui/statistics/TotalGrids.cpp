// The grid layouts of the statistics window: the stored layouts of the party
// and list grids, the insurance grids' own columns, and the column records.
#include <functional>
#include <stdexcept>

#include "core/LogUtils.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/GridUtils.h"

namespace {

void reportGrid(const QString& message) {
  proc_WriteLog(QString::fromLatin1(TTotalF::formName), QStringLiteral("proc_SetUIGrid"), message);
}

// One grid laid out from its stored rows, its record bound by name; a grid
// without rows keeps its columns and a record of -1.
template <class TRecord>
void layOut(ColumnGrid* grid, const char* listName, int gridNo, TRecord& record) {
  proc_ResetTotalCols(record);
  proc_ClearGridFrom(grid, 0, 1);
  if (!CustomGridUtils::func_GetGrid(gridNo, grid, QString::fromLatin1(listName))) return;
  proc_BindTotalCols(*grid, record);
}

// The columns whose cells the window writes as markup: the marks of other
// companies and the payment tags before an escaped name. Every other column
// shows its text as it came.
void markupCols(ColumnGrid* grid, std::initializer_list<int> cols) {
  for (int col : cols)
    if (col >= 0) grid->setColumnPlainText(col, false);
}

void sortDateAsDate(ColumnGrid* grid, int dateCol) {
  if (dateCol >= 0) grid->setColumnSortStyle(dateCol, TSortStyle::ssDate);
}

// Money columns of the ledger show thousands separators: keys ending in
// "price", "tax" or "fee", any case.
void formatLedgerMoney(ColumnGrid* grid) {
  for (int c = 1; c < grid->colCount(); ++c) {
    const QString key = grid->columnName(c);
    if (key.endsWith(QLatin1String("price"), Qt::CaseInsensitive) ||
        key.endsWith(QLatin1String("tax"), Qt::CaseInsensitive) ||
        key.endsWith(QLatin1String("fee"), Qt::CaseInsensitive))
      grid->setColumnDisplayFormat(c, TDisplayFormat::dfThousands);
  }
}

// The insurance grids: no hidden column 0, nothing fixed but the hidden
// resident number.
template <class TRecord>
void insuranceGrid(ColumnGrid* grid, std::initializer_list<TGridColumnDef> columns, TRecord& record) {
  proc_ResetTotalCols(record);
  proc_SetGridColumns(grid, columns);
  for (int c = 0; c < grid->colCount(); ++c) {
    const bool hidden = grid->columnName(c) == QLatin1String("juminNo");
    grid->setColumnFixed(c, hidden);
    grid->setHeaderAlignment(c, taCenter);
  }
  proc_BindTotalCols(*grid, record);
}

}  // namespace

void TTotalF::proc_SetUIGrid() {
  // One broken grid spoils only itself: the next one is still laid out.
  const std::function<void()> steps[] = {
      [this] { layOut(cg_totalCompany, "totalCompany", 7001, totalCompanyCols); },
      [this] {
        layOut(cg_totalCompanyDays, "totalCompanyDays", 7001, totalCompanyDaysCols);
        sortDateAsDate(cg_totalCompanyDays, totalCompanyDaysCols.date);
      },
      [this] { layOut(cg_totalStaff, "totalStaff", 7002, totalStaffCols); },
      [this] {
        layOut(cg_totalStaffDays, "totalStaffDays", 7002, totalStaffDaysCols);
        sortDateAsDate(cg_totalStaffDays, totalStaffDaysCols.date);
      },
      [this] { layOut(cg_totalShop, "totalShop", 7003, totalShopCols); },
      [this] {
        layOut(cg_totalShopDays, "totalShopDays", 7003, totalShopDaysCols);
        sortDateAsDate(cg_totalShopDays, totalShopDaysCols.date);
      },
      [this] {
        layOut(cg_orderList, "orderList", 7004, orderCols);
        markupCols(cg_orderList, {orderCols.viewPickupName, orderCols.viewAssignName, orderCols.staffName});
      },
      [this] { layOut(cg_totalDepositLog, "totalDepositLogList", 7005, totalDepositLogCols); },
      [this] {
        layOut(cg_depositLog, "depositList", 7006, depositLogCols);
        formatLedgerMoney(cg_depositLog);
      },
      [this] { layOut(cg_totalTaxBill, "taxBill", 7008, taxBillCols); },
      [this] {
        insuranceGrid(cg_InsuranceDirect,
                      {{"name", "성 명", 180, taCenter},
                       {"juminNo", "주민(외국인)등록번호", 0, taCenter},
                       {"joinDate", "자격취득일", 120, taCenter},
                       {"pay", "월 보수액", 140, taCenter}},
                      insuranceDirectCols);
      },
      [this] {
        insuranceGrid(cg_InsuranceDirectShare,
                      {{"name", "성 명", 90, taCenter},
                       {"juminNo", "주민(외국인)등록번호", 0, taCenter},
                       {"cellNo", "전화번호", 105, taCenter},
                       {"days", "근로일자", 180, taCenter},
                       {"dayCount", "근로일수", 60, taCenter},
                       {"pay", "보수총액", 100, taRightJustify},
                       {"fee", "특고부담분", 75, taRightJustify}},
                      insuranceDirectShareCols);
      },
      [this] {
        insuranceGrid(cg_InsuranceBranch,
                      {{"employmentInsuranceNo", "이용개시번호", 140, taCenter},
                       {"name", "성 명", 100, taCenter},
                       {"juminNo", "주민(외국인)등록번호", 0, taCenter},
                       {"joinDate", "자격취득일", 120, taCenter},
                       {"pay", "월 보수액", 140, taCenter}},
                      insuranceBranchCols);
      },
      [this] {
        insuranceGrid(cg_InsuranceBranchShare,
                      {{"employmentInsuranceNo", "이용개시번호", 100, taCenter},
                       {"name", "성 명", 80, taCenter},
                       {"juminNo", "주민(외국인)등록번호", 0, taCenter},
                       {"days", "근로일자", 185, taCenter},
                       {"dayCount", "근로일수", 60, taCenter},
                       {"pay", "보수총액", 100, taRightJustify},
                       {"fee", "특고부담분", 75, taRightJustify}},
                      insuranceBranchShareCols);
      },
  };
  for (const auto& step : steps) {
    try {
      step();
    } catch (const std::exception& e) {
      reportGrid(QString::fromUtf8(e.what()));
    }
  }
}
