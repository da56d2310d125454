#pragma once
// Line edits made with their objectName, as the create windows lay them out.

#include <QString>

class QLineEdit;
class QWidget;

// A line edit 26 high with its empty text and length limit when given.
QLineEdit* func_NewLineEdit(QWidget* parent, const char* name, const QString& emptyText = QString(), int limit = 0);
// A line edit that takes digits only, at most maxDigits of them.
void proc_SetDigitsOnly(QLineEdit* edit, int maxDigits);
// A hidden, read-only one: a value the form keeps and sends.
QLineEdit* func_NewHiddenLineEdit(QWidget* parent, const char* name);
