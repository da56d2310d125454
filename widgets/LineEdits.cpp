#include "widgets/LineEdits.h"

#include <QLineEdit>

QLineEdit* func_NewLineEdit(QWidget* parent, const char* name, const QString& emptyText, int limit) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  if (!emptyText.isEmpty()) edit->setPlaceholderText(emptyText);
  if (limit > 0) edit->setMaxLength(limit);
  return edit;
}

QLineEdit* func_NewHiddenLineEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = func_NewLineEdit(parent, name);
  edit->setReadOnly(true);
  edit->hide();
  return edit;
}
