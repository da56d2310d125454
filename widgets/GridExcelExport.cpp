/*
 * Turns a grid into a plain table and saves it as a workbook. func_ExportExcel keeps a fixed
 * order: ask for a name, settle its extension, confirm overwriting, and only then build and write
 * the table, so a cancelled export never calls the builder. Cancelled, failed and finished exports
 * each end with an alert and their own result. func_ExportGridExcel is the same path with
 * func_GridExcelTable as the builder.
 */
#include "widgets/GridExcelExport.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/SaveDialogPort.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

namespace {

const QString notConverted = QStringLiteral("변환 되지 않았습니다.");
const QString converted = QStringLiteral("엑셀변환이 완료되었습니다.");
const QString overwriteQuestion = QStringLiteral("파일명 %1 있습니다. 덮어쓰기 하시겠습니까?");
constexpr int okCancelKind = 4;
constexpr int answerOk = 1;
constexpr int minimumWidth = 10;

// An export column taken from grid column `col`.
TExcelColumn gridColumn(const ColumnGrid& grid, int col, int defaultWidth) {
  TExcelColumn column;
  column.name = grid.columnName(col);
  column.header = grid.columnHeader(col);
  const int width = grid.colWidth(col);
  // A column taken by key may be hidden in the grid, so a width under 10 gives way to the default:
  // 0 with a default of 80 becomes 80, while 10 stays 10.
  column.width = width >= minimumWidth ? width : defaultWidth;
  column.alignment = grid.columnAlignment(col);
  column.markup = !grid.columnPlainText(col);
  return column;
}

// Gives the nearest whole number, a tie going to the even one: 2.5 gives 2 and 3.5 gives 4.
// Negative values work too: -2.5 has floor -3 and fraction 0.5, and as -3 is odd the result is -2.
long double roundHalfToEven(long double value) {
  const long double floor = std::floor(value);
  const long double fraction = value - floor;
  if (fraction > 0.5L) return floor + 1;
  if (fraction < 0.5L) return floor;
  return std::fmod(floor, 2.0L) == 0 ? floor : floor + 1;
}

bool isNameSeparator(QChar c) {
  const char16_t u = c.unicode();
  return u == u'/' || u == u'\\' || u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

void showNotConverted(const TExcelExportTarget& target) {
  proc_ShowAlert(target.errAlert, target.title, notConverted);
}

}  // namespace

TExcelTable func_GridExcelTable(const TGridExcelRule& rule) {
  TExcelTable table;
  if (!rule.grid) return table;
  const ColumnGrid& grid = *rule.grid;

  // The grid column of each export column, -1 for an empty one.
  QList<int> sources;
  if (rule.byKeys) {
    for (const QString& key : rule.keys) {
      const int col = grid.columnByName(key);
      sources.append(col);
      if (col >= 0) {
        table.columns.append(gridColumn(grid, col, rule.defaultWidth));
      } else {
        // An unknown key still takes a column, without header or cells, so the columns after it
        // keep their positions in rule.keys.
        TExcelColumn empty;
        empty.name = key;
        empty.width = rule.defaultWidth;
        table.columns.append(empty);
      }
    }
  } else {
    for (const int col : grid.visualColumnOrder()) {
      if (grid.columnFixed(col) || grid.colWidth(col) <= 0) continue;
      sources.append(col);
      table.columns.append(gridColumn(grid, col, rule.defaultWidth));
    }
  }

  // A negative bound means the grid's own first data row or last row. A last row beyond the grid
  // is cut back, 80 becoming 49 in a grid of 50 rows; if first is then past last, no row is
  // copied.
  const int first = rule.firstRow >= 0 ? rule.firstRow : grid.firstDataRow();
  const int last = rule.lastRow >= 0 ? qMin(rule.lastRow, grid.rowCount() - 1) : grid.rowCount() - 1;
  for (int row = first; row <= last; ++row) {
    QStringList cells;
    cells.reserve(sources.size());
    for (const int col : sources) cells.append(col >= 0 ? grid.cells(col, row) : QString());
    table.rows.append(cells);
  }

  // A column the grid shows as numbers (right-aligned, a number editor or a
  // thousands format) whose every copied cell reads as one is a number column.
  for (qsizetype c = 0; c < table.columns.size(); ++c) {
    const int col = sources[c];
    if (col < 0) continue;
    const bool shownAsNumber = grid.columnAlignment(col) == taRightJustify || grid.columnNumeric(col) ||
                               grid.columnDisplayFormat(col) == TDisplayFormat::dfThousands;
    if (!shownAsNumber) continue;
    TExcelColumn& column = table.columns[c];
    // One cell that is not a number keeps the whole column as text, while blank cells do not count
    // against it. Markup is taken off first, as func_ExcelNumber has to see the text that will be
    // written. With no rows the test holds.
    column.number = std::all_of(table.rows.cbegin(), table.rows.cend(), [&](const QStringList& cells) {
      const QString text = column.markup ? func_ExcelCellText(cells[c]) : cells[c];
      return text.isEmpty() || func_ExcelNumber(text);
    });
  }

  if (!rule.sumColumns.isEmpty()) {
    const qsizetype copied = table.rows.size();
    QStringList sums(table.columns.size());
    for (const int col : rule.sumColumns) {
      // sumColumns counts export columns, not grid columns: 2 is the third column of the table,
      // wherever it stands in the grid. Positions outside the table are skipped.
      if (col < 0 || col >= sums.size()) continue;
      QStringList texts;
      texts.reserve(copied);
      for (qsizetype r = 0; r < copied; ++r) texts.append(table.rows[r][col]);
      sums[col] = func_ExcelSumText(texts);
      table.columns[col].number = true;  // the sum is a number, and so are the cells summed
    }
    // Added after the number test above, so the sum row has no say in which columns are numeric;
    // columns without a sum stay blank in it.
    table.rows.append(sums);
  }
  return table;
}

QString func_ExcelSumText(const QStringList& texts) {
  long double sum = 0;
  // The sum is rounded once at the end, not cell by cell: 0.4 three times adds up to 1.2 and gives
  // 1, where rounding each cell first would give 0.
  for (const QString& text : texts) sum += func_TextToFloat(text, 10);
  return func_ExcelSumText(sum);
}

QString func_ExcelSumText(long double sum) { return func_FloatToMoneyText(static_cast<double>(roundHalfToEven(sum))); }

QString func_ExcelDateText(const QDate& date) { return func_SafeDateText(QString(), date); }

// Separators inside a part are replaced as well, so the name cannot point into another folder:
// "A/B" and "2" give "A_B_2.xlsx".
QString func_OfferedExcelName(const QStringList& parts) {
  QString name = parts.join(QLatin1Char('_'));
  for (QChar& c : name)
    if (isNameSeparator(c)) c = u'_';
  return name + QStringLiteral(".xlsx");
}

QString func_ExcelFileName(const QString& chosen) {
  if (chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return chosen;
  // The old extension is replaced, not extended: "report.XLS" becomes "report.xlsx", while
  // "report.v2" falls through and becomes "report.v2.xlsx".
  if (chosen.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return chosen.chopped(4) + QStringLiteral(".xlsx");
  return chosen + QStringLiteral(".xlsx");
}

TExcelExportResult func_ExportExcel(const TExcelExportTarget& target, const QString& offeredName,
                                    const std::function<TExcelTable()>& buildTable) {
  QString chosen;
  if (!func_ShowSaveDialog(offeredName, chosen)) {
    showNotConverted(target);
    return TExcelExportResult::Cancelled;
  }
  // The extension is settled before the existence test, so the question is about the file that
  // will be written: choosing "a.xls" asks about "a.xlsx".
  const QString path = func_ExcelFileName(chosen);
  if (QFileInfo::exists(path) &&
      func_ShowMessageDialog(target.title, okCancelKind, overwriteQuestion.arg(path)) != answerOk) {
    showNotConverted(target);
    return TExcelExportResult::Cancelled;
  }
  QString error;
  bool written = false;
  try {
    // The table is built inside the try as well, so a std::exception from the builder or the
    // writer ends as a logged failure and does not reach the caller.
    written = func_WriteExcelWorkbook(buildTable(), path, &error);
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (!written) {
    proc_WriteLog(target.windowName, target.handlerName, path + QStringLiteral(": ") + error);
    showNotConverted(target);
    return TExcelExportResult::Failed;
  }
  proc_ShowAlert(target.alert, target.title, converted);
  return TExcelExportResult::Written;
}

TExcelExportResult func_ExportGridExcel(const TExcelExportTarget& target, const QString& offeredName,
                                        const TGridExcelRule& rule) {
  // Capturing the rule by reference works because func_ExportExcel calls the builder before it
  // returns and does not store it.
  return func_ExportExcel(target, offeredName, [&rule] { return func_GridExcelTable(rule); });
}
