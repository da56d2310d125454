#pragma once
// Small builders of the controls several forms make alike.

#include <QList>
#include <QStringList>
#include <initializer_list>

class ColumnComboBox;
class QDateEdit;
class QWidget;

// A new code combo named `name`: a hidden code column and a label column
// `width` wide (the combo at least as wide, `height` high), filled with the
// (code, label) items; the first item is selected.
ColumnComboBox* func_NewCodeItemsCombo(QWidget* parent, const char* name, const QList<QStringList>& items, int width,
                                       int height);

// A date box named `name` showing "yyyy-MM-dd" with a calendar pop-up.
QDateEdit* func_NewDateEdit(QWidget* parent, const char* name, int minHeight);

// A plain widget holding the widgets side by side, left-aligned, without
// margins: one line of a form.
QWidget* func_NewLine(QWidget* parent, std::initializer_list<QWidget*> widgets);
