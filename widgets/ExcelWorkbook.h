#pragma once
// A table written as an .xlsx workbook (libxlsxwriter): one sheet, selected;
// row 1 the headers, centred; then the rows. A cell of a number column that
// reads as a number (func_ExcelNumber) is a number cell with the number format
// that shows its text again; every other non-empty cell is a string cell, so
// "=1+1", "0012" and a telephone number stay the texts they are and nothing is
// a formula; empty cells stay blank. Column widths are in pixels; cells are
// aligned by their column's code (0 left, 1 right, 2 centre). No colours or
// fonts. Safe to call from any thread.

#include <QList>
#include <QString>
#include <QStringList>

struct TExcelColumn {
  QString name;       // the source column's key; not written
  QString header;     // empty: no header cell
  int width = 120;    // pixels
  int alignment = 0;  // 0 left, 1 right, 2 centre
  bool markup = true;  // cells may hold grid markup; false: written as they are
  bool number = false; // cells that read as numbers are written as numbers
};

struct TExcelTable {
  QList<TExcelColumn> columns;
  // One text per column; a shorter row leaves its last cells blank, cells
  // beyond the columns are not written.
  QList<QStringList> rows;
};

// The text a markup cell is written with: what a reader reads
// (func_CellShownText of ColumnGridHtml.h).
QString func_ExcelCellText(const QString& cell);

// Whether a cell text is a number as the grids write one: an optional "-",
// digits with or without "," between groups of three, an optional "." and
// decimals; no leading zero before other digits ("0012" is no number), at most
// 15 significant digits. Gives its value and the number format that shows the
// same text ("#,##0", "#,##0.00", "0", "0.0" ...).
bool func_ExcelNumber(const QString& text, double* value = nullptr, QString* format = nullptr);

// Writes the table to `path`. The workbook is written under a temporary name in
// the folder of `path` and renamed over it only once it was closed without
// error; an existing file keeps its permissions. On failure returns false with
// the reason in `error`: `path` is left as it was and no temporary file remains.
bool func_WriteExcelWorkbook(const TExcelTable& table, const QString& path, QString* error = nullptr);
