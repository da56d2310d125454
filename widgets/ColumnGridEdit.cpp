// In-cell editing of the column grid: Enter walks the editable cells and
// appends a row after the last one, numeric cell editors, the end of a
// pending edit and the user's row delete.
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridModel.h"
#include "widgets/ColumnGridPaint.h"

bool ColumnGrid::columnNumeric(int col) const { return columnAt(col).numeric; }

void ColumnGrid::setColumnNumeric(int col, bool numeric) { columnRef(col).numeric = numeric; }

void ColumnGrid::setEnterWalk(bool on) {
  m_enterWalk = on;
  // The current cell, not its row, is what the user edits.
  setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  keepSelectionOnCurrent();  // a row selected before is its current cell now, and the other way
}

bool ColumnGrid::cellEditable(int col, int row) const {
  if (col < 0 || col >= colCount() || !isDataRow(row)) return false;
  const TColumn& c = m_columns[col];
  if (c.fixed || c.readOnly || c.width <= 0 || isColumnHidden(col)) return false;
  return (flagOf(col, row) & 1) == 0 && !rowInCollapsedNode(row);
}

bool ColumnGrid::nextEditableCell(int& col, int& row) const {
  const QList<int> order = visualColumnOrder();
  int at = static_cast<int>(order.indexOf(col));
  for (int r = std::max(row, firstDataRow()); r < footerStart(); ++r) {
    for (int i = (r == row ? at + 1 : 0); i < order.size(); ++i) {
      if (!cellEditable(order[i], r)) continue;
      col = order[i];
      row = r;
      return true;
    }
  }
  return false;
}

void ColumnGrid::enterNextCell() {
  int col = currentCol();
  int row = currentRow();
  if (row < 0) return;
  if (nextEditableCell(col, row)) return setCurrentCell(col, row);
  // Past the last editable cell of the last data row: a new row.
  if (currentRow() != footerStart() - 1) return;
  addRow();
  const int added = footerStart() - 1;
  emit autoAddRow(added);
  col = -1;
  row = added;
  if (nextEditableCell(col, row)) setCurrentCell(col, row);
}

bool ColumnGrid::editKey(QKeyEvent* event) {
  if (!m_editing) return false;
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && m_enterWalk && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    enterNextCell();
    return true;
  }
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier && m_userRowDelete) {
    const int row = currentRow();
    if (!isDataRow(row)) return true;
    removeRows(row, 1);
    emit rowDeleted(row);
    return true;
  }
  return false;
}

void ColumnGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The editor's Enter commits and closes it with this hint: then on to the next cell.
  const bool enter = m_editing && m_enterWalk && hint == QAbstractItemDelegate::SubmitModelCache;
  QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
  if (enter) enterNextCell();
}

bool ColumnGrid::finishEditing() {
  if (state() != QAbstractItemView::EditingState) return false;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return false;
  commitData(editor);
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

QWidget* ColumnGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line && index.column() < m_grid->colCount() && m_grid->column(index.column()).numeric) {
    static const QRegularExpression number(QStringLiteral("[+-]?[0-9]*(\\.[0-9]*)?"));
    line->setValidator(new QRegularExpressionValidator(number, line));
    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  return editor;
}
