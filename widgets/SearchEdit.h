#pragma once
// The search edit: a line edit with an empty text, a search button and a list
// of items, each of several captions and an integer category. As the user
// types, the list drops down with the items whose filter caption holds the
// text (any case); picking one shows its filter caption and makes it the
// chosen item. Filling or selecting from code emits nothing; itemChosen and
// searchButtonClicked answer only the user.

#include <QLineEdit>
#include <QList>
#include <QStringList>

class QCompleter;
class QStandardItemModel;
class QTableView;

class SearchEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit SearchEdit(QWidget* parent = nullptr);

  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

  void setEmptyText(const QString& text) { setPlaceholderText(text); }
  QString emptyText() const { return placeholderText(); }

  // The caption column the typed text is matched against (default 1).
  int filterColumn() const { return m_filterColumn; }
  void setFilterColumn(int column);

  // The widths of the list's caption columns in pixels, by column; 0 hides a
  // column. The list is as wide as its shown columns (the edit's width at the
  // least; the last shown column takes what is left). Without widths every
  // column shares the edit's width.
  void setColumnWidths(const QList<int>& widths);
  QList<int> columnWidths() const { return m_widths; }

  // Empties the list and the chosen item.
  void clearItems();
  int addItem(const QStringList& captions, int category);
  int itemCount() const;
  QStringList itemCaptions(int index) const;  // empty outside the items
  int itemCategory(int index) const;          // 0 outside the items

  // The chosen item, -1 for none. Choosing shows its filter caption.
  int itemIndex() const { return m_index; }
  void setItemIndex(int index);
  int chosenCategory() const { return itemCategory(m_index); }
  // The first item of that category, -1 when none.
  int findCategory(int category) const;

  // The items the list shows for a text, in list order.
  QList<int> matchingItems(const QString& text) const;
  // Drops the list down for the current text (every item when empty).
  void showList();
  // The drop-down list (a top-level popup).
  QTableView* listView() const { return m_popup; }

 signals:
  void itemChosen(int index);
  void searchButtonClicked();

 private:
  void onTextEdited(const QString& text);
  void openList(const QString& text);
  void applyColumnWidths();
  QRect listRect() const;  // where the list drops down, in the edit's coordinates
  void choose(int index);

  QStandardItemModel* m_model;
  QCompleter* m_completer;
  QTableView* m_popup;
  QList<int> m_widths;
  int m_filterColumn = 1;
  int m_index = -1;
  int m_tag = 0;
};
