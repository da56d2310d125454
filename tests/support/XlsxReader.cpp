/*
 * Loads xl/worksheets/sheet1.xml of an xlsx package into a map of cells keyed by row and column,
 * then answers queries from memory. open() reads the shared strings before the sheet, because
 * cells point into them by index, and keeps the style lists for later lookups by a cell's style
 * number. The archive is closed when open() returns, so the table, width and formula queries
 * depend only on the members it filled.
 */
#include "support/XlsxReader.h"

#include <zip.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

namespace {

// Lets unique_ptr release the archive on every return from open(); zip_discard writes nothing
// back.
struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

// Sizes the buffer from the entry's uncompressed size and accepts only a full read. False covers a
// missing entry as well as a short read, which lets open() skip optional parts.
bool readEntry(zip_t* archive, const char* name, QByteArray& out) {
  zip_stat_t stat;
  if (zip_stat(archive, name, 0, &stat) != 0) return false;
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (!file) return false;
  out.resize(static_cast<qsizetype>(stat.size));
  const zip_int64_t got = zip_fread(file, out.data(), stat.size);
  zip_fclose(file);
  return got == static_cast<zip_int64_t>(stat.size);
}

// Characters a workbook writes as "_xHHHH_".
QString decodeEscapes(const QString& text) {
  if (!text.contains(QLatin1String("_x"))) return text;
  static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
  QString out;
  // Matches are found in the source text, so decoded output is not scanned again: "_x005F_x000D_"
  // becomes "_" plus the rest "x000D_", the literal text "_x000D_".
  qsizetype last = 0;
  auto it = escape.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    out += text.mid(last, m.capturedStart() - last);
    out += QChar(static_cast<char16_t>(m.captured(1).toUInt(nullptr, 16)));
    last = m.capturedEnd();
  }
  out += text.mid(last);
  return out;
}

// The text of an <si> or <is> element: its <t> elements, phonetic runs left out.
QString stringItem(QXmlStreamReader& xml) {
  // The reader must stand on the opening tag; its name is kept so that the same loop stops at
  // </si> or </is>.
  const QString end = xml.name().toString();
  QString text;
  int phonetic = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("rPh")) ++phonetic;
      else if (xml.name() == QLatin1String("t") && phonetic == 0) text += xml.readElementText();
    } else if (xml.isEndElement()) {
      if (xml.name() == QLatin1String("rPh")) --phonetic;
      else if (xml.name() == end) break;
    }
  }
  return decodeEscapes(text);
}

// Turns an A1-style reference into zero-based indexes. For "AB12" the letters give 1, then 1 * 26
// + 2 = 28, so col is 27 and row is 11. A reference with no letters or with row 0 ends at -1 and
// is refused.
bool cellReference(const QString& ref, int& row, int& col) {
  int i = 0;
  col = 0;
  while (i < ref.size() && ref[i].isLetter()) col = col * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
  bool ok = false;
  row = ref.mid(i).toInt(&ok) - 1;
  --col;
  return ok && row >= 0 && col >= 0;
}

}  // namespace

// Starts from an empty reader, so reopening doesn't mix two workbooks. Strings, styles and the
// workbook part may be absent, but the sheet part is required. After false, whatever was read
// before the failure stays in the members beside error_.
bool XlsxReader::open(const QString& path) {
  *this = XlsxReader();
  int code = 0;
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
  if (!archive) {
    error_ = QStringLiteral("not a zip archive (libzip %1)").arg(code);
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i)
    entries_.append(QString::fromUtf8(zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0)));

  QByteArray bytes;
  QStringList shared;
  if (readEntry(archive.get(), "xl/sharedStrings.xml", bytes)) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("si")) shared.append(stringItem(xml));
    }
  }
  if (readEntry(archive.get(), "xl/styles.xml", bytes)) {
    QXmlStreamReader xml(bytes);
    // xf elements also occur under cellStyleXfs, while a cell's style number counts only those in
    // cellXfs; without this flag the indexes would shift.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) inCellXfs = true;
      else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) inCellXfs = false;
      else if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
        numberFormatCodes_.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                  xml.attributes().value(QLatin1String("formatCode")).toString());
      else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
        // Both lists grow by one per xf, keeping their positions equal to the style number. The
        // alignment element is a child of its xf, so it fills the entry added last.
        alignments_.append(QString());
        numberFormatIds_.append(xml.attributes().value(QLatin1String("numFmtId")).toInt());
      }
      else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("alignment") && !alignments_.isEmpty())
        alignments_.last() = xml.attributes().value(QLatin1String("horizontal")).toString();
    }
  }
  if (readEntry(archive.get(), "xl/workbook.xml", bytes)) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) ++sheets_;
    }
  }
  if (!readEntry(archive.get(), "xl/worksheets/sheet1.xml", bytes)) {
    error_ = QStringLiteral("no xl/worksheets/sheet1.xml");
    return false;
  }
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto attrs = xml.attributes();
    if (xml.name() == QLatin1String("sheetView")) {
      selected_ = attrs.value(QLatin1String("tabSelected")) == QLatin1String("1");
    } else if (xml.name() == QLatin1String("col")) {
      const int min = attrs.value(QLatin1String("min")).toInt();
      const int max = attrs.value(QLatin1String("max")).toInt();
      const double width = attrs.value(QLatin1String("width")).toDouble();
      // The file counts columns from 1 and the map from 0: min 2 and max 4 fill keys 1, 2 and 3.
      // The second condition bounds the loop when max is huge.
      for (int c = min; c <= max && c - min < 16384; ++c) widths_.insert(c - 1, width);
    } else if (xml.name() == QLatin1String("c")) {
      int row = 0;
      int col = 0;
      if (!cellReference(attrs.value(QLatin1String("r")).toString(), row, col)) {
        error_ = QStringLiteral("a cell without a reference");
        return false;
      }
      TXlsxCell cell;
      cell.type = attrs.value(QLatin1String("t")).toString();
      cell.style = attrs.value(QLatin1String("s")).toInt();
      QString value;
      // Consumes the cell up to its </c>, so the outer loop resumes after it. A formula's text is
      // read and dropped, leaving the stored result from <v> as the value.
      while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("f")) {
          cell.formula = true;
          xml.readElementText();
        } else if (xml.name() == QLatin1String("v")) {
          value = xml.readElementText();
        } else if (xml.name() == QLatin1String("is")) {
          value = stringItem(xml);
        }
      }
      // Type "s" holds an index into the shared strings, and one out of range gives empty text.
      // Other types, inline strings among them, keep the value as read.
      if (cell.type == QLatin1String("s")) {
        const int index = value.toInt();
        cell.text = index >= 0 && index < shared.size() ? shared[index] : QString();
      } else {
        cell.text = value;
      }
      cells_.insert(key(row, col), cell);
      // The extent follows the highest reference, not the number of cells: a sheet holding only C2
      // has 2 rows and 3 columns.
      rows_ = qMax(rows_, row + 1);
      cols_ = qMax(cols_, col + 1);
    }
  }
  // atEnd() is also true after a parse error, so a broken sheet ends the loop like a complete one
  // and must be told apart here.
  if (xml.hasError()) {
    error_ = xml.errorString();
    return false;
  }
  return true;
}

QList<QStringList> XlsxReader::texts() const { return table(false); }

QList<QStringList> XlsxReader::shownTexts() const { return table(true); }

// Builds a full rectangle, so each row has cols_ entries even where the sheet stores no cell.
QList<QStringList> XlsxReader::table(bool asShown) const {
  QList<QStringList> out;
  for (int r = 0; r < rows_; ++r) {
    QStringList row;
    for (int c = 0; c < cols_; ++c) row.append(asShown ? shown(r, c) : text(r, c));
    out.append(row);
  }
  return out;
}

QString XlsxReader::shown(int row, int col) const {
  const TXlsxCell c = cell(row, col);
  if (!isNumber(row, col)) return c.text;
  // Only plain and thousands-grouped formats with fixed decimals are rendered; a number in another
  // format keeps its stored text. "#,##0.00" captures "#,##0" and "00", giving two decimals.
  static const QRegularExpression shape(QStringLiteral("^(#,##0|0)(?:\\.(0+))?$"));
  const QRegularExpressionMatch format = shape.match(numberFormat(c.style));
  bool ok = false;
  const double value = c.text.toDouble(&ok);
  if (!format.hasMatch() || !ok) return c.text;
  QString out = QString::number(value, 'f', static_cast<int>(format.capturedLength(2)));
  if (format.captured(1) == QLatin1String("#,##0")) {
    const qsizetype first = out.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype point = out.indexOf(QLatin1Char('.'));
    if (point < 0) point = out.size();
    // Works leftwards from the decimal point, so an insertion doesn't move the positions still to
    // come. "-1234567.50" has its point at 8; commas go in at 5 and 2, giving "-1,234,567.50".
    // Stopping at first keeps "-123" from becoming "-,123".
    for (qsizetype at = point - 3; at > first; at -= 3) out.insert(at, QLatin1Char(','));
  }
  return out;
}

bool XlsxReader::anyFormula() const {
  for (const TXlsxCell& cell : cells_)
    if (cell.formula) return true;
  return false;
}

// A negative width comes back as -1 instead of being scaled. Others round to the nearest pixel:
// 10.71 * 7 = 74.97 gives 75.
int XlsxReader::widthPixels(int col) const {
  const double w = width(col);
  return w < 0 ? -1 : static_cast<int>(std::lround(w * 7));
}
