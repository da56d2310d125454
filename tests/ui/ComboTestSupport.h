#pragma once
// Column combos of the combo tests: a named combo of some columns, and its
// items as texts, each item's columns joined by "|".

#include <QStringList>
#include <memory>

#include "widgets/ColumnComboBox.h"

namespace ComboTest {

inline std::unique_ptr<ColumnComboBox> combo(const char* name, int columns) {
  auto c = std::make_unique<ColumnComboBox>();
  c->setObjectName(QString::fromLatin1(name));
  c->setColumnCount(columns);
  return c;
}

inline QStringList items(const ColumnComboBox& c) {
  QStringList out;
  for (int i = 0; i < c.itemCount(); ++i) out << c.columnTexts(i).join(u'|');
  return out;
}

}  // namespace ComboTest
