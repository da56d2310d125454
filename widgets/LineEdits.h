#pragma once
// The one maker of the windows' line edits: named by objectName, 26 high, with
// their empty text and length limit; read-only (greyed) and hidden ones too.
//
//   edt_pickupName = func_NewLineEdit(left, "edt_pickupName", QStringLiteral("픽업지명"));
//   edt_companyName = func_NewReadOnlyLineEdit(pnl_company, "edt_companyName", QStringLiteral("상호"));

#include <QString>

class QLineEdit;
class QWidget;

// A line edit 26 high with its empty text and length limit when given.
QLineEdit* func_NewLineEdit(QWidget* parent, const char* name, const QString& emptyText = QString(), int limit = 0);
// A line edit that takes digits only, at most maxDigits of them.
void proc_SetDigitsOnly(QLineEdit* edit, int maxDigits);
// One the user cannot change, greyed and not reached by Tab: a value shown.
QLineEdit* func_NewReadOnlyLineEdit(QWidget* parent, const char* name, const QString& emptyText = QString());
// A hidden, read-only one: a value the form keeps and sends.
QLineEdit* func_NewHiddenLineEdit(QWidget* parent, const char* name);
