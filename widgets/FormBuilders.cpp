/*
 * Builds controls as children of the parent passed in, so Qt deletes them with it and the caller
 * may keep the bare pointer; nothing is remembered between calls.
 */
#include "widgets/FormBuilders.h"

#include <QDateEdit>
#include <QHBoxLayout>

#include "widgets/ColumnComboBox.h"

ColumnComboBox* func_NewCodeItemsCombo(QWidget* parent, const char* name, const QList<QStringList>& items, int width,
                                       int height) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setColumnCount(2);
  combo->setColumnWidth(0, 0);
  combo->setColumnWidth(1, width);
  combo->setEditColumn(1);
  combo->setMinimumHeight(height);
  combo->setMinimumWidth(width);
  proc_FillColumnCombo(combo, 0, 0, items);
  return combo;
}

QDateEdit* func_NewDateEdit(QWidget* parent, const char* name, int minHeight) {
  auto* date = new QDateEdit(parent);
  date->setObjectName(QString::fromLatin1(name));
  date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date->setCalendarPopup(true);
  date->setMinimumHeight(minHeight);
  return date;
}

QWidget* func_NewLine(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* line = new QWidget(parent);
  auto* h = new QHBoxLayout(line);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  // addWidget also reparents each widget to the line, so whatever parent it was made with, it is
  // now deleted with the line.
  for (QWidget* w : widgets) h->addWidget(w);
  // The stretch takes the spare width; without it the widgets could spread over the whole line.
  h->addStretch(1);
  return line;
}
