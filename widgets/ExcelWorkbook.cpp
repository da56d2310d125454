#include "widgets/ExcelWorkbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "widgets/ColumnGridHtml.h"

namespace {

bool isImage(const QList<THtmlRun>& runs, qsizetype i) {
  return i >= 0 && i < runs.size() && runs[i].kind == THtmlRun::Image;
}

// The one-character text in font size 1 set beside an image to space it.
bool isImageSpacer(const QList<THtmlRun>& runs, qsizetype i) {
  const THtmlRun& run = runs[i];
  return run.kind == THtmlRun::Text && run.pointSize == 1 && run.text.size() == 1 &&
         (isImage(runs, i - 1) || isImage(runs, i + 1));
}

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
  static const QRegularExpression sequence(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
  QString out = text;
  out.replace(sequence, QStringLiteral("_x005F_"));
  return out;
}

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
    if (failure == LXW_NO_ERROR) failure = result;
  };
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
  if (!sheet) {
    keep(LXW_ERROR_MEMORY_MALLOC_FAILED);
  } else {
    worksheet_select(sheet);
    worksheet_activate(sheet);
    lxw_format* header = alignedFormat(workbook, LXW_ALIGN_CENTER);
    lxw_format* byCode[3] = {alignedFormat(workbook, LXW_ALIGN_LEFT), alignedFormat(workbook, LXW_ALIGN_RIGHT),
                             alignedFormat(workbook, LXW_ALIGN_CENTER)};
    const qsizetype colCount = table.columns.size();
    std::vector<lxw_format*> formats(static_cast<size_t>(colCount));
    for (qsizetype c = 0; c < colCount && failure == LXW_NO_ERROR; ++c) {
      const TExcelColumn& column = table.columns[c];
      const int code = column.alignment;
      formats[static_cast<size_t>(c)] = byCode[code >= 0 && code <= 2 ? code : 0];
      const auto col = static_cast<lxw_col_t>(c);
      keep(worksheet_set_column_pixels(sheet, col, col, qMax(0, column.width), nullptr));
      if (!column.header.isEmpty())
        keep(worksheet_write_string(sheet, 0, col, cellBytes(func_ExcelCellText(column.header)).constData(), header));
    }
    for (qsizetype r = 0; r < table.rows.size() && failure == LXW_NO_ERROR; ++r) {
      const QStringList& cells = table.rows[r];
      const qsizetype count = qMin(cells.size(), colCount);
      for (qsizetype c = 0; c < count; ++c) {
        const QString& cell = cells[c];
        if (cell.isEmpty()) continue;
        const QString text = table.columns[c].markup ? func_ExcelCellText(cell) : cell;
        if (text.isEmpty()) continue;
        const lxw_error result = worksheet_write_string(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c),
                                                        cellBytes(text).constData(), formats[static_cast<size_t>(c)]);
        if (result != LXW_NO_ERROR) {
          keep(result);
          break;
        }
      }
    }
  }
  // Closing also frees the workbook, so it runs after a failure too.
  const lxw_error closed = workbook_close(workbook);
  keep(closed);
  if (failure != LXW_NO_ERROR) {
    error = errorText(failure);
    return false;
  }
  return true;
}

}  // namespace

QString func_ExcelCellText(const QString& cell) {
  if (!cell.contains(QLatin1Char('<'))) return cell;
  const THtmlCell parsed = func_ParseCellHtml(cell);
  if (!parsed.html) return cell;
  QString out;
  for (qsizetype i = 0; i < parsed.runs.size(); ++i) {
    const THtmlRun& run = parsed.runs[i];
    if (run.kind == THtmlRun::Break) {
      out += QLatin1Char('\n');
    } else if (run.kind == THtmlRun::Text && !isImageSpacer(parsed.runs, i)) {
      out += run.text;
    }
  }
  return out;
}

bool func_WriteExcelWorkbook(const TExcelTable& table, const QString& path, QString* error) {
  QString reason;
  const QFileInfo target(path);
  QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
  temporary.setAutoRemove(false);
  bool written = false;
  if (!temporary.open()) {
    reason = temporary.errorString();
  } else {
    const QString temporaryName = temporary.fileName();
    temporary.close();
    written = writeWorkbook(table, temporaryName, reason);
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
