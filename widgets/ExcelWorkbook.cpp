/*
 * Writes a table as a workbook through libxlsxwriter: headers in the first row, data below, and
 * numbers as real numbers where the column asks for it and the text has a plain number shape. The
 * workbook is built in a temporary file next to the target and renamed over it only once it is
 * complete, so a failed write leaves an earlier file as it was. The first error met is the one
 * reported.
 */
#include "widgets/ExcelWorkbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "widgets/ColumnGridHtml.h"

namespace {

lxw_format* alignedFormat(lxw_workbook* workbook, uint8_t align) {
  lxw_format* format = workbook_add_format(workbook);
  format_set_align(format, align);
  return format;
}

// The office program reads "_xHHHH_" in a string as the character HHHH, and
// libxlsxwriter writes only control characters that way: a text that holds
// such a sequence gets its "_" written as "_x005F_", so it reads as typed.
QString keepLiteralEscapes(const QString& text) {
  if (!text.contains(QLatin1String("_x"))) return text;
  // The lookahead consumes only the "_", so the closing "_" of one sequence can also open the
  // next: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
  static const QRegularExpression sequence(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
  QString out = text;
  out.replace(sequence, QStringLiteral("_x005F_"));
  return out;
}

// One cell format per alignment and number format, made when first used.
class TCellFormats {
 public:
  explicit TCellFormats(lxw_workbook* workbook) : workbook_(workbook) {}
  lxw_format* get(int alignment, const QString& numberFormat) {
    // Right-aligned cells with two decimals share the key "1|#,##0.00", for example; strings use
    // an empty number format.
    const QString key = QString::number(alignment) + QLatin1Char('|') + numberFormat;
    auto found = formats_.constFind(key);
    if (found != formats_.constEnd()) return *found;
    static const uint8_t aligns[3] = {LXW_ALIGN_LEFT, LXW_ALIGN_RIGHT, LXW_ALIGN_CENTER};
    // An alignment outside 0 to 2 falls back to left instead of reading past the array.
    lxw_format* format = alignedFormat(workbook_, aligns[alignment >= 0 && alignment <= 2 ? alignment : 0]);
    if (!numberFormat.isEmpty()) format_set_num_format(format, numberFormat.toUtf8().constData());
    formats_.insert(key, format);
    return format;
  }

 private:
  lxw_workbook* workbook_;
  // The formats belong to the workbook and are freed when it closes, so these pointers must not be
  // used after that.
  QHash<QString, lxw_format*> formats_;
};

QByteArray cellBytes(const QString& text) { return keepLiteralEscapes(text).toUtf8(); }

QString errorText(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// Writes the table into a workbook file at `file`; the first error stops it.
bool writeWorkbook(const TExcelTable& table, const QString& file, QString& error) {
  const QByteArray fileName = QFile::encodeName(file);
  lxw_workbook* workbook = workbook_new(fileName.constData());
  if (!workbook) {
    error = QStringLiteral("the workbook could not be created");
    return false;
  }
  lxw_error failure = LXW_NO_ERROR;
  auto keep = [&failure](lxw_error result) {
    // Later results never replace the first failure, so an error from closing can't hide its
    // cause.
    if (failure == LXW_NO_ERROR) failure = result;
  };
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  if (!sheet) {
    keep(LXW_ERROR_MEMORY_MALLOC_FAILED);
  } else {
    worksheet_select(sheet);
    worksheet_activate(sheet);
    TCellFormats formats(workbook);
    lxw_format* header = formats.get(2, QString());
    const qsizetype colCount = table.columns.size();
    for (qsizetype c = 0; c < colCount && failure == LXW_NO_ERROR; ++c) {
      const TExcelColumn& column = table.columns[c];
      const auto col = static_cast<lxw_col_t>(c);
      keep(worksheet_set_column_pixels(sheet, col, col, qMax(0, column.width), nullptr));
      if (!column.header.isEmpty())
        keep(worksheet_write_string(sheet, 0, col, cellBytes(func_ExcelCellText(column.header)).constData(), header));
    }
    for (qsizetype r = 0; r < table.rows.size() && failure == LXW_NO_ERROR; ++r) {
      const QStringList& cells = table.rows[r];
      // Cells beyond the last column are dropped, and a shorter row just leaves its remaining
      // cells empty.
      const qsizetype count = qMin(cells.size(), colCount);
      for (qsizetype c = 0; c < count; ++c) {
        const QString& cell = cells[c];
        if (cell.isEmpty()) continue;
        const TExcelColumn& column = table.columns[c];
        const QString text = column.markup ? func_ExcelCellText(cell) : cell;
        // Markup may hold no visible text, so a cell can turn out empty only after the conversion.
        if (text.isEmpty()) continue;
        const auto row = static_cast<lxw_row_t>(r + 1);
        const auto col = static_cast<lxw_col_t>(c);
        double value = 0;
        QString numberFormat;
        // A text in a number column that is not a plain number is kept as a string with the
        // column's alignment.
        const lxw_error result =
            column.number && func_ExcelNumber(text, &value, &numberFormat)
                ? worksheet_write_number(sheet, row, col, value, formats.get(column.alignment, numberFormat))
                : worksheet_write_string(sheet, row, col, cellBytes(text).constData(),
                                         formats.get(column.alignment, QString()));
        // The break leaves only this row; the recorded failure then ends the outer loop through
        // its condition.
        if (result != LXW_NO_ERROR) {
          keep(result);
          break;
        }
      }
    }
  }
  // Closing also frees the workbook, so it runs after a failure too.
  const lxw_error closed = workbook_close(workbook);
  // The library assembles the file on closing, so a full disk, for example, may first show up
  // here.
  keep(closed);
  if (failure != LXW_NO_ERROR) {
    error = errorText(failure);
    return false;
  }
  return true;
}

}  // namespace

QString func_ExcelCellText(const QString& cell) { return func_CellShownText(cell); }

bool func_ExcelNumber(const QString& text, double* value, QString* format) {
  // Commas must group by threes and leading zeros are refused, so "1,23" and "007" stay text, the
  // latter keeping its zeros.
  static const QRegularExpression shape(QStringLiteral("^-?(?:0|[1-9][0-9]{0,2}(?:,[0-9]{3})+|[1-9][0-9]*)(?:\\.([0-9]+))?$"));
  const QRegularExpressionMatch match = shape.match(text);
  if (!match.hasMatch()) return false;
  QString digits = text;
  digits.remove(QLatin1Char(','));
  int significant = 0;
  for (QChar c : digits)
    if (c.isDigit()) ++significant;
  // A double holds 15 significant decimal digits reliably; longer numbers stay text so that no
  // digit changes. The count includes a leading zero: "0.12" counts as 3.
  if (significant > 15) return false;
  bool ok = false;
  const double parsed = digits.toDouble(&ok);
  if (!ok) return false;
  if (value) *value = parsed;
  if (format) {
    // The format repeats the way the text was typed: "1,234.50" gives the value 1234.5 and the
    // format "#,##0.00". Without a decimal part the captured length is 0.
    const qsizetype decimals = match.capturedLength(1);
    *format = QLatin1String(text.contains(QLatin1Char(',')) ? "#,##0" : "0");
    if (decimals > 0) *format += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  }
  return true;
}

bool func_WriteExcelWorkbook(const TExcelTable& table, const QString& path, QString* error) {
  QString reason;
  const QFileInfo target(path);
  // Being in the target's own folder keeps the rename within one file system, where it needs no
  // copying.
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
  // After the rename this object no longer owns a file under the temporary name, so removal is
  // done by hand below, on failure only.
  temporary.setAutoRemove(false);
  bool written = false;
  if (!temporary.open()) {
    reason = temporary.errorString();
  } else {
    const QString temporaryName = temporary.fileName();
    // Only the reserved name is needed from here on, as the library opens the file itself.
    temporary.close();
    written = writeWorkbook(table, temporaryName, reason);
    // A temporary file is created for its owner alone, so the replaced file's permissions are
    // carried over before the rename.
    if (written && target.exists()) QFile::setPermissions(temporaryName, QFile::permissions(path));
    if (written && std::rename(QFile::encodeName(temporaryName).constData(), QFile::encodeName(path).constData()) != 0) {
      reason = QString::fromLocal8Bit(std::strerror(errno));
      written = false;
    }
    if (!written) QFile::remove(temporaryName);
  }
  if (!written && error) *error = reason;
  return written;
}
