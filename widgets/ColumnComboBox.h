#pragma once
// The multi-column combo box: every item holds one text per column, the first
// column usually the code that is sent and the next ones what is shown; the
// box shows the edit column, the drop-down list every column wider than 0.
// Filling or selecting from code never emits itemChanged.

#include <QComboBox>
#include <QList>
#include <QStringList>

class QStandardItemModel;
class QTableView;

class ColumnComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ColumnComboBox(QWidget* parent = nullptr);

  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

  int columnCount() const;
  void setColumnCount(int count);
  int columnWidth(int col) const;
  void setColumnWidth(int col, int width);  // 0: not shown in the list
  int editColumn() const { return modelColumn(); }
  void setEditColumn(int col);

  void beginUpdate();
  void endUpdate();
  void clearItems();
  // One item; texts beyond the last column are dropped, missing ones empty.
  int addColumnItem(const QStringList& texts);
  // One item whose columns from firstColumn on take the fields in order.
  int addFieldItem(int firstColumn, const QStringList& fields);
  // Items whose columns from firstColumn to the last hold a single blank.
  void addBlankItems(int count, int firstColumn);
  int itemCount() const { return count(); }
  QString columnText(int index, int col) const;  // empty outside the items or columns
  QStringList columnTexts(int index) const;
  // The first item whose column `col` holds exactly `text`; -1 when none.
  int findColumnText(int col, const QString& text) const;

  int itemIndex() const { return currentIndex(); }
  void setItemIndex(int index);  // -1 selects nothing

  void showPopup() override;

 signals:
  // The user picked an item (also the one already shown).
  void itemChanged(int index);

 private:
  QStandardItemModel* m_model;
  QTableView* m_view;
  QList<int> m_widths;
  int m_tag = 0;
  int m_updateDepth = 0;
};

// The fill of every combo routine: blankRows blank items first, then one item
// per row of fields placed from firstColumn; the first item is selected.
void proc_FillColumnCombo(ColumnComboBox* combo, int firstColumn, int blankRows, const QList<QStringList>& rows);

// The same-index fill: blankRows blank items first, then one item per row
// whose columns from firstColumn to the last take the row's fields of the
// same index (the fields before firstColumn are not shown; a column beyond
// the fields stays empty); the first item is selected.
void proc_FillColumnComboAtIndex(ColumnComboBox* combo, int firstColumn, int blankRows,
                                 const QList<QStringList>& rows);

// Refills the combo from "name=value" entries, one item per entry with the
// name and the value in two columns from firstColumn, after blankRows blank
// items; selects the first item. An entry without "=" is a name with an empty
// value. Never raises.
void proc_SetComboItems(ColumnComboBox* combo, const QStringList& entries, int firstColumn = 0, int blankRows = 0);
