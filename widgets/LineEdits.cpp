/*
 * Makes line edits through func_NewLineEdit, which the read-only and hidden makers call before
 * adding their own state.
 */
#include "widgets/LineEdits.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "widgets/FormUtils.h"

QLineEdit* func_NewLineEdit(QWidget* parent, const char* name, const QString& emptyText, int limit) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  if (!emptyText.isEmpty()) edit->setPlaceholderText(emptyText);
  // A limit of 0 or less keeps Qt's own maximum length.
  if (limit > 0) edit->setMaxLength(limit);
  return edit;
}

// With maxDigits 4 the pattern is [0-9]{0,4}, so an empty text is valid too. The validator is a
// child of the edit and is deleted with it.
void proc_SetDigitsOnly(QLineEdit* edit, int maxDigits) {
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxDigits)), edit));
}

QLineEdit* func_NewReadOnlyLineEdit(QWidget* parent, const char* name, const QString& emptyText) {
  QLineEdit* edit = func_NewLineEdit(parent, name, emptyText);
  proc_SetReadOnlyGrey(edit, true);
  return edit;
}

QLineEdit* func_NewHiddenLineEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = func_NewLineEdit(parent, name);
  edit->setReadOnly(true);
  edit->hide();
  return edit;
}
