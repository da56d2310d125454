/*
 * Builds the single widgets of the statistics tabs and hands them back with the look they share:
 * an objectName taken from a Latin-1 string and, for the input controls, a common minimum height.
 * Each widget is created under the given parent, so Qt's parent-child ownership deletes it. The
 * caller places the returned widget in a layout itself; only the company panel and the radio group
 * lay out children of their own. Those two also hand an inner object back through a reference
 * argument, which stays valid as long as the returned container lives.
 */
#include "ui/statistics/TotalControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridUtils.h"

namespace TotalControls {

namespace {
constexpr int controlHeight = 26;
}

QDateEdit* func_NewDate(QWidget* parent, const char* name, const char* format) {
  auto* date = new QDateEdit(parent);
  date->setObjectName(QString::fromLatin1(name));
  date->setDisplayFormat(QString::fromLatin1(format));
  date->setCalendarPopup(true);
  date->setMinimumHeight(controlHeight);
  date->setMinimumWidth(110);
  return date;
}

QWidget* func_NewCompanyPanel(QWidget* parent, const char* panelName, const char* comboName, ColumnComboBox*& combo) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(panelName));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  combo = new ColumnComboBox(panel);
  combo->setObjectName(QString::fromLatin1(comboName));
  combo->setColumnCount(4);
  // A width of 0 hides columns 0, 2 and 3, leaving the name in column 1 as the visible text.
  combo->setColumnWidth(0, 0);
  combo->setColumnWidth(1, 180);
  combo->setColumnWidth(2, 0);
  combo->setColumnWidth(3, 0);
  combo->setEditColumn(1);
  combo->setMinimumHeight(controlHeight);
  combo->setMinimumWidth(180);
  row->addWidget(combo);
  // The panel starts hidden, so the code that needs it has to show it.
  panel->hide();
  return panel;
}

ColumnComboBox* func_NewCodeCombo(QWidget* parent, const char* name, int width) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setColumnCount(2);
  combo->setColumnWidth(0, 0);
  combo->setColumnWidth(1, width);
  combo->setEditColumn(1);
  combo->setMinimumHeight(controlHeight);
  combo->setMinimumWidth(width);
  return combo;
}

QComboBox* func_NewTextCombo(QWidget* parent, const char* name, int width) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setMinimumHeight(controlHeight);
  combo->setMinimumWidth(width);
  return combo;
}

QCheckBox* func_NewCheck(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QLineEdit* func_NewEdit(QWidget* parent, const char* name, const QString& emptyText, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(emptyText);
  edit->setMinimumHeight(controlHeight);
  edit->setMinimumWidth(width);
  // The field may grow by 60 pixels at most: a width of 120 gives a range of 120 to 180.
  edit->setMaximumWidth(width + 60);
  return edit;
}

ColumnGrid* func_NewGrid(QWidget* parent, const char* name, bool footer) {
  ColumnGrid* grid = func_NewColumnGrid(parent, name);
  grid->setFixedRows(1);
  grid->setEditing(false);
  if (footer) {
    grid->setFixedFooters(1);
    // Three rows are one header, one blank data row and the footer, which is the smallest grid
    // that still has a row to fill.
    grid->setRowCount(3);
  }
  return grid;
}

QGroupBox* func_NewDateRadioGroup(QWidget* parent, const char* name, QButtonGroup*& group) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFlat(true);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(4, 0, 4, 0);
  group = new QButtonGroup(box);
  const QString texts[] = {QStringLiteral("최근 7일"), QStringLiteral("7일 이전")};
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(texts[i], box);
    // The index ends the object name, so a group named "x" holds "x_0" and "x_1"; the same index
    // is the button id in the group.
    radio->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
    group->addButton(radio, i);
    row->addWidget(radio);
  }
  group->button(0)->setChecked(true);
  return box;
}

void proc_AddDates(QHBoxLayout* row, QDateEdit* from, QDateEdit* to) {
  row->addWidget(from);
  // The label takes its parent from the first date field, so that field must exist and not be
  // null.
  row->addWidget(new QLabel(QStringLiteral("~"), from->parentWidget()));
  row->addWidget(to);
}

}  // namespace TotalControls
