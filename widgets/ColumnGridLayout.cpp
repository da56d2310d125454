/*
 * Stores a grid's column layout as rows and builds columns from such rows or from a list in code.
 * Storing walks the columns in on-screen order and numbers them; applying sorts by those numbers
 * and makes the columns in that order, so a position the user chose becomes the column's index.
 * Indexes found before a layout is applied may therefore point at other columns afterwards, while
 * names stay with their column.
 */
#include "widgets/ColumnGridLayout.h"

#include <algorithm>

#include "core/CommonUtils.h"

QString func_GridFlagText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// "Y" counts as a capital only, unlike "True"; blank or other text is false.
bool func_GridFlagValue(const QString& text) {
  const QString t = text.trimmed();
  return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("Y");
}

void proc_SetGridColumns(ColumnGrid* grid, std::initializer_list<TGridColumnDef> columns) {
  grid->setColCount(static_cast<int>(columns.size()));
  grid->setFixedRows(1);
  grid->setRowCount(2);
  int col = 0;
  for (const TGridColumnDef& c : columns) {
    grid->setColumnName(col, QString::fromUtf8(c.name));
    grid->setColumnHeader(col, QString::fromUtf8(c.header));
    grid->setColWidth(col, c.width);
    grid->setColumnAlignment(col, c.alignment);
    ++col;
  }
}

namespace {

int alignmentCode(const QString& text, int fallback) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return (ok && v >= taLeftJustify && v <= taCenter) ? v : fallback;
}

// A stored width by its integer digits ("90.5" 90); no digits, a negative or
// an oversized number hide the column.
int storedWidth(const QString& text) {
  qint64 width = 0;
  try {
    width = func_TextToInt64(text);
  } catch (const std::exception&) {
    width = 0;
  }
  return width > 0 && width <= 100000 ? static_cast<int>(width) : 0;
}

}  // namespace

QList<TGridLayoutRow> func_GetGridLayoutRows(const ColumnGrid& grid, const QString& listName, int gridNo,
                                             const QString& version) {
  QList<TGridLayoutRow> rows;
  const QString gridKey = QString::number(gridNo);
  int position = 0;
  for (int col : grid.visualColumnOrder()) {
    // Column 0 uses up no position, so the first stored one is 001.
    if (col == 0) continue;
    ++position;
    TGridLayoutRow r;
    r.key_01 = listName;
    r.key_02 = gridKey;
    r.key_03 = grid.columnName(col);
    // Positions are compared as texts, so they are padded: "002" sorts before "010", but "10"
    // would sort before "2".
    r.value_01 = func_PadLeft(QString::number(position), QStringLiteral("0"), 3);
    r.value_02 = QStringLiteral("000");
    r.value_03 = QString::number(grid.colWidth(col));
    r.value_04 = func_GridFlagText(grid.columnFixed(col));
    r.value_05 = func_GridFlagText(grid.columnReadOnly(col));
    r.value_06 = grid.columnHeader(col);
    r.value_07 = QString::number(grid.headerAlignment(col));
    r.value_08 = QString::number(grid.columnAlignment(col));
    r.value_11 = version;
    rows.append(r);
  }
  return rows;
}

bool proc_ApplyGridLayout(ColumnGrid& grid, QList<TGridLayoutRow> rows, TGridLayoutMode mode) {
  if (rows.isEmpty()) return false;
  // Rows with equal positions keep the order they came in.
  std::stable_sort(rows.begin(), rows.end(), [](const TGridLayoutRow& a, const TGridLayoutRow& b) {
    const int c = a.value_01.compare(b.value_01);
    if (c != 0) return c < 0;
    return a.value_02.compare(b.value_02) < 0;
  });
  grid.beginUpdate();
  // The rows already are in on-screen order; a column order left from before would rearrange them
  // a second time.
  grid.resetColumnOrder();
  const int first = mode == TGridLayoutMode::HiddenColumn0 ? 1 : 0;
  grid.setColCount(static_cast<int>(rows.size()) + first);
  const QColor noColor;
  if (first == 1) {
    grid.setColumnName(0, QString());
    grid.setColWidth(0, 0);
    grid.setColumnFixed(0, true);
    grid.setColumnReadOnly(0, true);
    grid.setColumnFontColor(0, noColor);
    grid.clearHeaderFont(0);
  }
  for (int i = 0; i < rows.size(); ++i) {
    const TGridLayoutRow& r = rows[i];
    const int col = i + first;
    grid.setColumnName(col, r.key_03);
    grid.setColWidth(col, storedWidth(r.value_03));
    grid.setColumnFixed(col, func_GridFlagValue(r.value_04));
    grid.setColumnReadOnly(col, func_GridFlagValue(r.value_05));
    grid.setColumnHeader(col, r.value_06);
    grid.setHeaderAlignment(col, alignmentCode(r.value_07, taCenter));
    grid.setColumnAlignment(col, alignmentCode(r.value_08, taLeftJustify));
    // An invalid colour means none of its own, so the delegate falls back to the palette's text
    // colour.
    grid.setColumnFontColor(col, noColor);
    grid.setColumnSortStyle(col, TSortStyle::ssAutomatic);
    // The delegate draws such a column's texts without reading markup; a window that puts markup
    // into it has to turn this off after the layout is applied.
    grid.setColumnPlainText(col, true);
    grid.clearHeaderFont(col);
  }
  grid.endUpdate();
  return true;
}
