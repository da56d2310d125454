#pragma once
// The controls the statistics tabs are made of, each with its objectName.

#include <QString>

class CheckDropDown;
class ColumnComboBox;
class ColumnGrid;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace TotalControls {

// A date-only picker shown as `format`.
QDateEdit* func_NewDate(QWidget* parent, const char* name, const char* format = "yyyy-MM-dd");
// A company panel (hidden) holding its company combo of four columns: number,
// name (the only one shown), kind code and status code.
QWidget* func_NewCompanyPanel(QWidget* parent, const char* panelName, const char* comboName, ColumnComboBox*& combo);
// A code combo: the code in a hidden column 0 and its label in column 1.
ColumnComboBox* func_NewCodeCombo(QWidget* parent, const char* name, int width);
QComboBox* func_NewTextCombo(QWidget* parent, const char* name, int width);
QCheckBox* func_NewCheck(QWidget* parent, const char* name, const QString& text);
QLineEdit* func_NewEdit(QWidget* parent, const char* name, const QString& emptyText, int width);
// A grid of one header row, not editable; with a footer row that stays
// visible at the bottom when footer is set.
ColumnGrid* func_NewGrid(QWidget* parent, const char* name, bool footer);
// The radio group "최근 7일" (0, chosen) / "7일 이전" (1).
QGroupBox* func_NewDateRadioGroup(QWidget* parent, const char* name, QButtonGroup*& group);
// "from ~ to" in one row.
void proc_AddDates(QHBoxLayout* row, QDateEdit* from, QDateEdit* to);

}  // namespace TotalControls
