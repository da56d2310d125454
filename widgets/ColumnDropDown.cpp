/*
 * Sets up a four-column combo box that lists and shows only column 1, passes picks on as
 * itemChosen and turns Return or Enter into enterPressed, bypassing the base handling.
 */
#include "widgets/ColumnDropDown.h"

#include <QKeyEvent>

ColumnDropDown::ColumnDropDown(QWidget* parent) : ColumnComboBox(parent) {
  setColumnCount(4);
  setColumnWidth(0, 0);
  setColumnWidth(1, 300);
  setColumnWidth(2, 0);
  setColumnWidth(3, 0);
  setEditColumn(1);
  setItemIndex(-1);
  connect(this, &ColumnComboBox::itemChanged, this, &ColumnDropDown::itemChosen);
}

void ColumnDropDown::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    event->accept();
    return;
  }
  ColumnComboBox::keyPressEvent(event);
}
