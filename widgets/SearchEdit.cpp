/*
 * Keeps the items as rows of a model and lets a QCompleter filter them into a table popup. Typing
 * arrives in onTextEdited, which drops the chosen item and has openList filter, lay out and show
 * the rows. A pick in the popup arrives in choose, which selects through setItemIndex and then
 * emits itemChosen. An item's index is its row in the unfiltered model, and each cell carries it
 * so that a filtered row can be traced back.
 */
#include "widgets/SearchEdit.h"

#include <QAbstractProxyModel>
#include <QScrollBar>
#include <QAction>
#include <QCompleter>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

namespace {

constexpr int categoryRole = Qt::UserRole + 1;
// The item's index, stored because a row of the completer's filtered list differs from the row in
// the model: the sole match of a search sits in row 0 even when it is item 7.
constexpr int indexRole = Qt::UserRole + 2;

}  // namespace

SearchEdit::SearchEdit(QWidget* parent) : QLineEdit(parent) {
  m_model = new QStandardItemModel(0, 4, this);
  m_popup = new QTableView;
  m_popup->setObjectName(QStringLiteral("searchEditList"));
  m_popup->horizontalHeader()->hide();
  m_popup->verticalHeader()->hide();
  m_popup->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);  // the rows the completer sizes for
  m_popup->setShowGrid(false);
  m_popup->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_popup->setWordWrap(false);
  m_popup->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);  // the captions fit the edit's width
  m_popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  m_completer = new QCompleter(m_model, this);
  m_completer->setCompletionMode(QCompleter::PopupCompletion);
  m_completer->setFilterMode(Qt::MatchContains);
  m_completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_completer->setCompletionColumn(m_filterColumn);
  m_completer->setMaxVisibleItems(12);
  m_completer->setPopup(m_popup);  // the completer owns the popup from here
  // With setWidget instead of QLineEdit::setCompleter, opening the list and filling in the text
  // stay with this class.
  m_completer->setWidget(this);
  connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
    choose(index.data(indexRole).toInt());
  });

  QAction* search = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
  connect(search, &QAction::triggered, this, [this] { emit searchButtonClicked(); });
  connect(this, &QLineEdit::textEdited, this, &SearchEdit::onTextEdited);
}

void SearchEdit::setFilterColumn(int column) {
  // A negative column becomes 0, and the model grows until the column exists: column 5 on a model
  // of 4 columns makes it 6.
  m_filterColumn = qMax(0, column);
  if (m_filterColumn >= m_model->columnCount()) m_model->setColumnCount(m_filterColumn + 1);
  m_completer->setCompletionColumn(m_filterColumn);
}

void SearchEdit::setColumnWidths(const QList<int>& widths) {
  m_widths = widths;
  applyColumnWidths();
}

void SearchEdit::applyColumnWidths() {
  QHeaderView* header = m_popup->horizontalHeader();
  header->setStretchLastSection(!m_widths.isEmpty());  // the last shown one
  for (int c = 0; c < m_model->columnCount(); ++c) {
    if (m_widths.isEmpty()) {
      m_popup->setColumnHidden(c, false);
      header->setSectionResizeMode(c, QHeaderView::Stretch);
      continue;
    }
    // A column past the end of the list reads as 0 and is hidden. With widths 0, 120, 80 on four
    // columns, columns 0 and 3 are hidden, 1 is 120 wide and 2 stretches over the rest.
    const int width = m_widths.value(c);
    m_popup->setColumnHidden(c, width <= 0);
    header->setSectionResizeMode(c, QHeaderView::Fixed);
    if (width > 0) header->resizeSection(c, width);
  }
}

// Adds up the shown columns and the frame, but never goes below the edit's width: widths 0, 120,
// 80 with a frame of 1 give 202, so an edit of 150 gets a list of 202 and one of 300 a list of
// 300. The match count decides whether a scroll bar needs room, so the completion prefix must be
// set before.
QRect SearchEdit::listRect() const {
  if (m_widths.isEmpty()) return rect();
  int width = 2 * m_popup->frameWidth();
  for (int w : m_widths) width += qMax(0, w);
  if (m_completer->completionCount() > m_completer->maxVisibleItems())
    width += m_popup->verticalScrollBar()->sizeHint().width();
  return QRect(0, 0, qMax(this->width(), width), height());
}

void SearchEdit::clearItems() {
  m_model->removeRows(0, m_model->rowCount());
  m_index = -1;
  const QSignalBlocker block(this);
  clear();
}

int SearchEdit::addItem(const QStringList& captions, int category) {
  if (captions.size() > m_model->columnCount()) m_model->setColumnCount(static_cast<int>(captions.size()));
  const int row = m_model->rowCount();
  QList<QStandardItem*> cells;
  // Missing captions become empty cells, so each new row is as wide as the model.
  for (int c = 0; c < m_model->columnCount(); ++c) {
    auto* cell = new QStandardItem(captions.value(c));
    cell->setEditable(false);
    cell->setData(category, categoryRole);
    cell->setData(row, indexRole);
    cells.append(cell);
  }
  m_model->appendRow(cells);
  return row;
}

int SearchEdit::itemCount() const { return m_model->rowCount(); }

QStringList SearchEdit::itemCaptions(int index) const {
  QStringList out;
  if (index < 0 || index >= itemCount()) return out;
  for (int c = 0; c < m_model->columnCount(); ++c) out.append(m_model->item(index, c)->text());
  return out;
}

int SearchEdit::itemCategory(int index) const {
  if (index < 0 || index >= itemCount()) return 0;
  return m_model->item(index, 0)->data(categoryRole).toInt();
}

void SearchEdit::setItemIndex(int index) {
  // An index outside the items deselects and empties the text.
  m_index = index >= 0 && index < itemCount() ? index : -1;
  const QSignalBlocker block(this);
  setText(m_index < 0 ? QString() : m_model->item(m_index, m_filterColumn)->text());
}

int SearchEdit::findCategory(int category) const {
  for (int i = 0; i < itemCount(); ++i)
    if (itemCategory(i) == category) return i;
  return -1;
}

QList<int> SearchEdit::matchingItems(const QString& text) const {
  QList<int> out;
  // Borrows the completer's own filter, so the result agrees with what the list would show.
  const QString shownPrefix = m_completer->completionPrefix();
  m_completer->setCompletionPrefix(text);
  const QAbstractItemModel* shown = m_completer->completionModel();
  for (int r = 0; r < shown->rowCount(); ++r) out.append(shown->index(r, 0).data(indexRole).toInt());
  m_completer->setCompletionPrefix(shownPrefix);  // the open list stays as it was
  return out;
}

void SearchEdit::showList() { openList(text()); }

// Connected to textEdited, which setText does not emit, so selecting an item from code neither
// reopens the list nor loses the selection.
void SearchEdit::onTextEdited(const QString& text) {
  m_index = -1;
  openList(text);
}

void SearchEdit::openList(const QString& text) {
  m_completer->setCompletionPrefix(text);
  applyColumnWidths();
  m_completer->complete(listRect());
  // The completer hides the popup when nothing matches, so there is nothing to size.
  if (!m_popup->isVisible()) return;
  // Whole rows: the completer's height falls a few pixels short of them.
  const int rows = qMin(m_completer->completionCount(), m_completer->maxVisibleItems());
  int height = 2 * m_popup->frameWidth();
  for (int r = 0; r < rows; ++r) height += m_popup->rowHeight(r);
  m_popup->resize(m_popup->width(), height);
}

void SearchEdit::choose(int index) {
  setItemIndex(index);
  if (m_index >= 0) emit itemChosen(m_index);
}
