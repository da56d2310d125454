/*
 * Builds small named controls and does guarded reads and writes on edits and grid cells. The cell
 * helpers take column indexes that may be -1 and check them against the grid, so callers can pass
 * a looked-up index straight on. Controls are created with a parent, which owns them under Qt's
 * rules.
 */
#include "ui/company/CompanySettingParts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "core/LogUtils.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace CompanySettingParts {

QWidget* func_NewCaptionPanel(QWidget* parent, const char* name, const QString& caption) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(6, 6, 6, 6);
  QLabel* label = func_NewLabel(panel, "", caption);
  // The caption's name derives from the panel's, so both can be found separately.
  label->setObjectName(QString::fromLatin1(name) + QStringLiteral("_caption"));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  layout->addWidget(label);
  return panel;
}

ColumnComboBox* func_NewCodeCombo(QWidget* parent, const char* name, int labelWidth) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setColumnCount(2);
  // The code column gets no width and the edit shows column 1, so users see labels while callers
  // read codes from column 0.
  combo->setColumnWidth(0, 0);
  combo->setColumnWidth(1, labelWidth);
  combo->setEditColumn(1);
  combo->setMinimumHeight(26);
  return combo;
}

void func_WriteEdit(QWidget* form, const char* name, const QString& text) {
  if (!form) return;
  if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name))) edit->setText(text);
}

void proc_SetEditableColumns(ColumnGrid* grid, std::initializer_list<const char*> columns,
                             std::initializer_list<const char*> numeric) {
  // Editing is enabled for the grid, then read-only is lifted for the named columns only. Names
  // the grid lacks are skipped.
  grid->setEditing(true);
  for (const char* name : columns) {
    const int col = grid->columnByName(QString::fromLatin1(name));
    if (col >= 0) grid->setColumnReadOnly(col, false);
  }
  for (const char* name : numeric) {
    const int col = grid->columnByName(QString::fromLatin1(name));
    if (col < 0) continue;
    grid->setColumnNumeric(col, true);
    grid->setColumnAlignment(col, taRightJustify);
  }
}

void proc_SetCell(ColumnGrid* grid, int col, int row, const QString& text) {
  if (col >= 0 && col < grid->colCount()) grid->setCells(col, row, text);
}

QString func_Cell(const ColumnGrid& grid, int col, int row) {
  // A column out of range reads as an empty string.
  return col >= 0 && col < grid.colCount() ? grid.cells(col, row) : QString();
}

void proc_AddUntickedBox(ColumnGrid* grid, int col, int row) {
  // Header and footer rows are refused as well.
  if (grid && col >= 0 && col < grid->colCount() && grid->isDataRow(row)) grid->addCheckBox(col, row, false);
}

void proc_GridFillFailed(ColumnGrid& grid, const char* routine, const std::exception& e) {
  proc_WriteLog(QStringLiteral("CompanySettingF"), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
  // Closes the bracket only if the failed fill left it open, keeping begin and end calls balanced.
  if (grid.updating()) grid.endUpdate();
}

}  // namespace CompanySettingParts
