/*
 * Keeps one model row per item and one model column per text, with the list widths in m_widths,
 * one entry per column. The widths reach the table view when the popup opens, so they can be set
 * at any time before. Filling and selecting from code run under a signal blocker, while a user's
 * pick arrives through activated and leaves as itemChanged. The fill routines clear, add blank
 * items, add the rows and select the first item inside one beginUpdate and endUpdate pair.
 */
#include "widgets/ColumnComboBox.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

ColumnComboBox::ColumnComboBox(QWidget* parent) : QComboBox(parent) {
  m_model = new QStandardItemModel(0, 2, this);
  m_widths = {0, 120};
  setModel(m_model);
  m_view = new QTableView(this);
  m_view->horizontalHeader()->hide();
  m_view->verticalHeader()->hide();
  m_view->verticalHeader()->setDefaultSectionSize(22);
  m_view->setShowGrid(false);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->setWordWrap(false);
  setView(m_view);
  setModelColumn(1);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { emit itemChanged(index); });
}

int ColumnComboBox::columnCount() const { return m_model->columnCount(); }

// At least one column stays. New columns start 100 wide: two columns of 0 and 120 grown to four
// get 0, 120, 100, 100. An edit column that is cut off moves to the last one left.
void ColumnComboBox::setColumnCount(int count) {
  count = qMax(1, count);
  const QSignalBlocker block(this);
  m_model->setColumnCount(count);
  while (m_widths.size() < count) m_widths.append(100);
  m_widths.resize(count);
  if (modelColumn() >= count) setModelColumn(count - 1);
}

int ColumnComboBox::columnWidth(int col) const { return (col >= 0 && col < m_widths.size()) ? m_widths[col] : 0; }

void ColumnComboBox::setColumnWidth(int col, int width) {
  if (col < 0) return;
  if (col >= columnCount()) setColumnCount(col + 1);
  m_widths[col] = qMax(0, width);
}

void ColumnComboBox::setEditColumn(int col) {
  if (col < 0) return;
  if (col >= columnCount()) setColumnCount(col + 1);
  const QSignalBlocker block(this);
  setModelColumn(col);
}

// Calls may nest: painting stops at the first beginUpdate and resumes at the endUpdate that brings
// the depth back to 0.
void ColumnComboBox::beginUpdate() {
  if (m_updateDepth++ == 0) setUpdatesEnabled(false);
}

void ColumnComboBox::endUpdate() {
  if (m_updateDepth == 0) return;
  if (--m_updateDepth == 0) setUpdatesEnabled(true);
}

void ColumnComboBox::clearItems() {
  const QSignalBlocker block(this);
  // Removing the rows keeps the columns, which clear() of the model would drop too.
  m_model->removeRows(0, m_model->rowCount());
}

int ColumnComboBox::addColumnItem(const QStringList& texts) {
  const QSignalBlocker block(this);
  QList<QStandardItem*> items;
  const int cols = columnCount();
  items.reserve(cols);
  for (int c = 0; c < cols; ++c) {
    auto* item = new QStandardItem(c < texts.size() ? texts[c] : QString());
    item->setEditable(false);
    items.append(item);
  }
  m_model->appendRow(items);
  return m_model->rowCount() - 1;
}

int ColumnComboBox::addFieldItem(int firstColumn, const QStringList& fields) {
  QStringList texts;
  firstColumn = qMax(0, firstColumn);
  for (int c = 0; c < firstColumn; ++c) texts.append(QString());
  texts.append(fields);
  return addColumnItem(texts);
}

void ColumnComboBox::addBlankItems(int count, int firstColumn) {
  firstColumn = qMax(0, firstColumn);
  for (int i = 0; i < count; ++i) {
    QStringList texts;
    for (int c = 0; c < columnCount(); ++c) texts.append(c < firstColumn ? QString() : QStringLiteral(" "));
    addColumnItem(texts);
  }
}

QString ColumnComboBox::columnText(int index, int col) const {
  if (index < 0 || index >= m_model->rowCount() || col < 0 || col >= columnCount()) return {};
  const QStandardItem* item = m_model->item(index, col);
  return item ? item->text() : QString();
}

QStringList ColumnComboBox::columnTexts(int index) const {
  QStringList out;
  for (int c = 0; c < columnCount(); ++c) out.append(columnText(index, c));
  return out;
}

int ColumnComboBox::findColumnText(int col, const QString& text) const {
  for (int i = 0; i < m_model->rowCount(); ++i)
    if (columnText(i, col) == text) return i;
  return -1;
}

void ColumnComboBox::setItemIndex(int index) {
  const QSignalBlocker block(this);
  // An index outside the items selects nothing.
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

// A column of width 0 is hidden in the list. Widths 0, 120 and 100 give a list at least 224 wide,
// or as wide as the box if that is more.
void ColumnComboBox::showPopup() {
  int total = 0;
  for (int c = 0; c < columnCount(); ++c) {
    const int w = columnWidth(c);
    m_view->setColumnHidden(c, w <= 0);
    if (w > 0) {
      m_view->setColumnWidth(c, w);
      total += w;
    }
  }
  m_view->setMinimumWidth(qMax(total + 4, width()));
  QComboBox::showPopup();
}

void proc_FillColumnCombo(ColumnComboBox* combo, int firstColumn, int blankRows, const QList<QStringList>& rows) {
  if (!combo) return;
  combo->beginUpdate();
  combo->clearItems();
  combo->addBlankItems(blankRows, firstColumn);
  for (const auto& fields : rows) combo->addFieldItem(firstColumn, fields);
  combo->setItemIndex(0);
  combo->endUpdate();
}

void proc_FillColumnComboAtIndex(ColumnComboBox* combo, int firstColumn, int blankRows,
                                 const QList<QStringList>& rows) {
  if (!combo) return;
  firstColumn = qMax(0, firstColumn);
  combo->beginUpdate();
  combo->clearItems();
  combo->addBlankItems(blankRows, firstColumn);
  for (const auto& fields : rows) {
    QStringList texts;
    // Fields keep their own index: with three columns and firstColumn 1, the row A, B, C gives an
    // empty text, B, C, where proc_FillColumnCombo would give an empty text, A, B. value() yields
    // an empty text past the last field.
    for (int c = 0; c < combo->columnCount(); ++c) texts.append(c >= firstColumn ? fields.value(c) : QString());
    combo->addColumnItem(texts);
  }
  combo->setItemIndex(0);
  combo->endUpdate();
}

void proc_SetComboItems(ColumnComboBox* combo, const QStringList& entries, int firstColumn, int blankRows) {
  try {
    QList<QStringList> rows;
    rows.reserve(entries.size());
    for (const QString& e : entries) {
      const qsizetype eq = e.indexOf(QLatin1Char('='));
      // Split at the first "=": "a=b=c" is the name a with the value b=c.
      rows.append(eq < 0 ? QStringList{e, QString()} : QStringList{e.left(eq), e.mid(eq + 1)});
    }
    proc_FillColumnCombo(combo, firstColumn, blankRows, rows);
  } catch (...) {
    // A failed fill leaves the combo as far as it came.
  }
}
