#pragma once
// Reads a written .xlsx workbook back for the tests: the shared strings and
// the first sheet (xl/worksheets/sheet1.xml) with its column widths, giving
// each cell's text and type.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

struct TXlsxCell {
  QString text;     // the shared or inline string, or the raw value
  QString type;     // the cell's t attribute: "s", "inlineStr", "str", "b", "" (a number) ...
  bool formula = false;
  int style = 0;    // the s attribute
};

class XlsxReader {
 public:
  // False with the reason in error() when the file is no readable workbook.
  bool open(const QString& path);
  const QString& error() const { return error_; }

  // The names of the archive's entries.
  const QStringList& entries() const { return entries_; }
  // Cells by 0-based row and column; absent cells are not listed.
  bool hasCell(int row, int col) const { return cells_.contains(key(row, col)); }
  TXlsxCell cell(int row, int col) const { return cells_.value(key(row, col)); }
  QString text(int row, int col) const { return cell(row, col).text; }
  // One past the last row and column that hold a cell.
  int rowCount() const { return rows_; }
  int colCount() const { return cols_; }
  // Every cell, row by row.
  QList<QStringList> texts() const;
  // A cell as the office program shows it: a number cell by its number format
  // ("#,##0", "0", either with decimals; "General" as stored), any other as
  // its text.
  QString shown(int row, int col) const;
  QList<QStringList> shownTexts() const;
  // A number cell (no t attribute) that holds a value.
  bool isNumber(int row, int col) const { return hasCell(row, col) && cell(row, col).type.isEmpty(); }
  bool anyFormula() const;
  // The column's width in characters as stored, -1 without a <col> entry;
  // in pixels as the office program shows it (7 pixels a character).
  double width(int col) const { return widths_.value(col, -1); }
  int widthPixels(int col) const;
  // The sheet's view is selected (tabSelected).
  bool selected() const { return selected_; }
  // The sheets the workbook lists.
  int sheetCount() const { return sheets_; }
  // The horizontal alignment of a cell style ("left", "right", "center", "" none).
  QString alignment(int style) const { return alignments_.value(style); }
  // The number format code of a cell style: a workbook's own code, "0" and
  // "#,##0" for the built-in ones 1 and 3, "General" for 0.
  QString numberFormat(int style) const {
    const int id = numberFormatIds_.value(style);
    if (numberFormatCodes_.contains(id)) return numberFormatCodes_.value(id);
    return id == 1 ? QStringLiteral("0") : id == 3 ? QStringLiteral("#,##0") : id == 0 ? QStringLiteral("General") : QString::number(id);
  }

 private:
  static qint64 key(int row, int col) { return (qint64(row) << 20) | col; }
  QList<QStringList> table(bool asShown) const;

  QString error_;
  QStringList entries_;
  QHash<qint64, TXlsxCell> cells_;
  QMap<int, double> widths_;
  QList<QString> alignments_;
  QList<int> numberFormatIds_;
  QHash<int, QString> numberFormatCodes_;
  int rows_ = 0;
  int cols_ = 0;
  int sheets_ = 0;
  bool selected_ = false;
};
