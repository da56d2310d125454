#pragma once
// A drop-down of check items: a button whose caption sums up what is ticked
// (the owner writes it) and a menu of checkable items that stays open while
// the user ticks them. Ticks set from code emit nothing; itemTicked answers
// the user only.

#include <QList>
#include <QString>
#include <QToolButton>

class QAction;
class QMenu;

class CheckDropDown : public QToolButton {
  Q_OBJECT

 public:
  explicit CheckDropDown(QWidget* parent = nullptr);

  // One item at the end: its objectName and caption; its index.
  int addItem(const QString& name, const QString& caption);
  int itemCount() const { return static_cast<int>(m_items.size()); }
  QAction* item(int index) const;           // nullptr outside the items
  int itemIndex(const QString& name) const;  // -1 when none
  QString itemCaption(int index) const;
  bool itemChecked(int index) const;
  void setItemChecked(int index, bool checked);
  // Indexes of the ticked items, in list order.
  QList<int> checkedItems() const;
  QMenu* dropDownMenu() const { return m_menu; }

 signals:
  // The user ticked (checked) or unticked an item.
  void itemTicked(int index, bool checked);

 private:
  QMenu* m_menu;
  QList<QAction*> m_items;
};
