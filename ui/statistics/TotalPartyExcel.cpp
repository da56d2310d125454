// The party tabs' Excel exports: the period grid of each tab, or the days of
// the rider last clicked.
#include <QCheckBox>
#include <QDateEdit>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridExcelExport.h"

namespace {

// Offers a file name made of the stem and the dates of both pickers, then hands over the grid's
// shown columns. Errors are left to the click handlers, which log them under their own names.
void exportGrid(TTotalF& f, const ColumnGrid* grid, const QString& stem, const QDateEdit* from, const QDateEdit* to,
                const QString& title, const char* handler) {
  const QString offered = func_OfferedExcelName({stem, func_ExcelDateText(from->date()), func_ExcelDateText(to->date())});
  func_ExportGridExcel({f.Alert, f.errAlert, title, QString::fromLatin1(TTotalF::formName), QString::fromLatin1(handler)},
                       offered, TGridExcelRule::shownColumns(grid));
}

void report(const char* handler, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TTotalF::formName), QString::fromLatin1(handler), QString::fromUtf8(e.what()));
}

}  // namespace

void TTotalF::btn_totalCompanyExcelClick() {
  try {
    exportGrid(*this, cg_totalCompany, QStringLiteral("업체통계"), dtp_totalCompanyFromDate, dtp_totalCompanyToDate,
               QStringLiteral("업체통계 엑셀변환"), "btn_totalCompanyExcelClick");
  } catch (const std::exception& e) {
    report("btn_totalCompanyExcelClick", e);
  }
}

void TTotalF::btn_totalShopExcelClick() {
  try {
    exportGrid(*this, cg_totalShop, QStringLiteral("매장통계"), dtp_totalShopFromDate, dtp_totalShopToDate,
               QStringLiteral("매장통계 엑셀변환"), "btn_totalShopExcelClick");
  } catch (const std::exception& e) {
    report("btn_totalShopExcelClick", e);
  }
}

void TTotalF::btn_totalStaffExcelClick() {
  try {
    const ColumnGrid* grid = cg_totalStaff;
    QString stem = QStringLiteral("직원통계");
    // When ticked, the per-day grid replaces the period grid and the file is named after the
    // rider; otherwise grid and stem stay as set above.
    if (cb_totalStaffExcel->isChecked()) {
      // The per-day grid's tag is read as the rider's number, with 0 for no rider.
      const qint32 staffNo = cg_totalStaffDays->tag();
      // Tested before the column serves as a cell index; the throw ends in this handler's catch
      // and so in the log.
      if (totalStaffDaysCols.date < 0) throw std::runtime_error("the per-day grid has no date column");
      // A blank date in the first data row counts as no days to export: the user gets the alert
      // and no file.
      if (staffNo == 0 || cg_totalStaffDays->cells(totalStaffDaysCols.date, cg_totalStaffDays->firstDataRow()).isEmpty())
        return proc_ShowAlert(errAlert, QStringLiteral("엑셀변환"), QStringLiteral("변환할 자료가 없습니다."));
      stem.clear();
      // The rider's name is looked up in the period grid by the number from the tag. The scan runs
      // through the last row, but staffNo is nonzero here, so a cell read as 0 cannot match.
      // Without a match the stem stays empty.
      for (int row = cg_totalStaff->firstDataRow(); row < cg_totalStaff->rowCount(); ++row) {
        if (totalStaffCols.staffNo < 0 || func_TextToInt(cg_totalStaff->cells(totalStaffCols.staffNo, row)) != staffNo)
          continue;
        stem = (totalStaffCols.staffName < 0 ? QString() : cg_totalStaff->cells(totalStaffCols.staffName, row)) +
               QStringLiteral(" 직원통계");
        break;
      }
      grid = cg_totalStaffDays;
    }
    exportGrid(*this, grid, stem, dtp_totalStaffFromDate, dtp_totalStaffToDate, QStringLiteral("직원통계 엑셀변환"),
               "btn_totalStaffExcelClick");
  } catch (const std::exception& e) {
    report("btn_totalStaffExcelClick", e);
  }
}
