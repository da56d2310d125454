#pragma once
// The export of a list to an Excel workbook ("엑셀변환"), the same for every
// window: a table built from the grid by one of two column rules, a file name
// offered in the save dialog, a question before an existing file is replaced,
// then the workbook (ExcelWorkbook.h) and an alert. Main thread only.
//
// A tab's export button, in a few lines:
//
//   void TTotalF::btn_totalCompanyExcelClick() {
//     const QString title = QStringLiteral("업체통계 엑셀변환");
//     const QString offered = func_OfferedExcelName({QStringLiteral("업체통계"),
//         func_ExcelDateText(dtp_totalCompanyFromDate->date()),
//         func_ExcelDateText(dtp_totalCompanyToDate->date())});
//     func_ExportGridExcel({Alert, errAlert, title, QString::fromLatin1(formName),
//                         QStringLiteral("btn_totalCompanyExcelClick")},
//                        offered, TGridExcelRule::shownColumns(cg_totalCompany));
//   }
//
// A list that names its columns takes TGridExcelRule::namedKeys(grid, keys,
// default width), sets the rows it copies (firstRow, lastRow) and, for a sums
// row, the export columns that get one (sumColumns).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "widgets/ExcelWorkbook.h"

class AlertWindow;
class ColumnGrid;

// Which columns and rows of a grid go into the workbook.
struct TGridExcelRule {
  const ColumnGrid* grid = nullptr;
  // True: the columns named in `keys`, in that order, each the first grid
  // column of that name with its header, cell alignment and width (the
  // default width when that is below 10); a key the grid lacks gives an
  // empty column without a header. False: every column that is neither fixed
  // nor 0 wide, in on-screen order, each under its own name, its width taken
  // the same way.
  bool byKeys = false;
  QStringList keys;
  int defaultWidth = 120;
  // Grid rows copied, both included; -1: the first data row, the grid's last
  // row (the footer rows too).
  int firstRow = -1;
  int lastRow = -1;
  // Export columns (0-based) of a sums row after the copied rows: the sum of
  // the copied cells, each read with func_TextToFloat(text, 10), rounded half
  // to even and written as money text. Empty: no sums row.
  QList<int> sumColumns;

  static TGridExcelRule namedKeys(const ColumnGrid* grid, const QStringList& keys, int defaultWidth) {
    TGridExcelRule rule;
    rule.grid = grid;
    rule.byKeys = true;
    rule.keys = keys;
    rule.defaultWidth = defaultWidth;
    return rule;
  }
  static TGridExcelRule shownColumns(const ColumnGrid* grid) {
    TGridExcelRule rule;
    rule.grid = grid;
    return rule;
  }
};

// A new table from the grid by the rule: headers, widths, alignments and the
// cells as the grid holds them (a plain-text column's cells never read as
// markup). A column the grid shows as numbers (right-aligned, a number editor
// or the thousands format) whose copied cells all read as numbers, and every
// sums column, is a number column (TExcelColumn::number). Raises what func_TextToFloat raises for a
// sums cell.
TExcelTable func_GridExcelTable(const TGridExcelRule& rule);

// The sum of a sums column: func_TextToFloat(text, 10) of each text, rounded
// half to even, as money text ("#,##0").
QString func_ExcelSumText(const QStringList& texts);
// The same for a sum already added up.
QString func_ExcelSumText(long double sum);

// "YYYYMMDD" of a date (func_SafeDateText with an empty flag).
QString func_ExcelDateText(const QDate& date);
// The offered file name: the parts joined by "_", then ".xlsx". In every part
// "/", "\" and control characters become "_" (parts may come from the screen).
QString func_OfferedExcelName(const QStringList& parts);
// The file a chosen name is written to: a name ending in ".xlsx" (any letter
// case) is kept, one ending in ".xls" gets ".xlsx" in its place, any other
// gets ".xlsx" appended.
QString func_ExcelFileName(const QString& chosen);

// Who shows and reports the outcome of an export.
struct TExcelExportTarget {
  AlertWindow* alert = nullptr;     // the window's `Alert`
  AlertWindow* errAlert = nullptr;  // the window's `errAlert`
  QString title;                    // the export title of the alerts and the question
  QString windowName;               // for the error report
  QString handlerName;
};

enum class TExcelExportResult { Written, Cancelled, Failed };

// The export: the save dialog offers `offeredName`; a cancelled dialog, or any
// answer but OK to "파일명 %s 있습니다. 덮어쓰기 하시겠습니까?" when the file
// exists, shows "변환 되지 않았습니다." in errAlert and writes nothing. Then
// the table is built and written: "엑셀변환이 완료되었습니다." in Alert; a
// failure shows the cancelled text, is reported once to the error routine and
// leaves any earlier file as it was.
TExcelExportResult func_ExportExcel(const TExcelExportTarget& target, const QString& offeredName,
                                    const std::function<TExcelTable()>& buildTable);
// The same for a table from a grid by its rule.
TExcelExportResult func_ExportGridExcel(const TExcelExportTarget& target, const QString& offeredName,
                                        const TGridExcelRule& rule);
