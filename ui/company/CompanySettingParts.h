#pragma once
// Small control helpers of the company settings window's pages.

#include <QString>
#include <initializer_list>

#include "core/CustomDataTypeDto.h"
#include "ui/common/controls/FeeUnitControls.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/GridRows.h"

class AmountEdit;
class ColumnComboBox;
class ColumnGrid;
class QLineEdit;
class QTimeEdit;
class QWidget;

namespace CompanySettingParts {

// A framed panel named `name` with a word-wrapped bold caption on top and a
// vertical layout below it.
QWidget* func_NewCaptionPanel(QWidget* parent, const char* name, const QString& caption);
// A combo of (code, label) items showing the label, named `name` (the number
// edit and time picker makers are in ui/common/controls/FeeUnitControls.h).
ColumnComboBox* func_NewCodeCombo(QWidget* parent, const char* name, int labelWidth);
// Writes `text` into the form's edit of that objectName, when it has one.
void func_WriteEdit(QWidget* form, const char* name, const QString& text);
// Makes the grid editable in the columns of those names; `numeric` columns
// are right-aligned.
void proc_SetEditableColumns(ColumnGrid* grid, std::initializer_list<const char*> columns,
                             std::initializer_list<const char*> numeric = {});
// Cell access that skips a column the grid has not (-1).
void proc_SetCell(ColumnGrid* grid, int col, int row, const QString& text);
QString func_Cell(const ColumnGrid& grid, int col, int row);
// An unticked check box in the cell, when the column exists.
void proc_AddUntickedBox(ColumnGrid* grid, int col, int row);

void proc_GridFillFailed(ColumnGrid& grid, const char* routine, const std::exception& e);
// proc_FillGridRows (widgets/GridRows.h), a failure written to the log of the
// settings window under `routine` with the grid's update bracket closed.
template <class Cols, class Record>
void proc_FillGridRowsLogged(ColumnGrid& grid, const Cols& c, const QList<Record>& list, const char* routine,
                             void (*write)(ColumnGrid*, const Cols&, int, const Record&)) {
  try {
    proc_FillGridRows(&grid, c, list, write);
  } catch (const std::exception& e) {
    proc_GridFillFailed(grid, routine, e);
  }
}

// The request pattern of the window: `work(response)` on a worker on the
// window's `turn` of that request, then `done(response)` on the main thread
// for the current turn unless the window is gone. A failure on the way is
// reported under the routine and answered as an unnamed error, so `done`
// runs for every current turn and may free a save guard.
template <class Response, class Work, class Done>
void proc_SendGuarded(QObject* window, TRequestTurn& turn, const char* form, const char* routine, Work work,
                      Done done) {
  RequestRunner::proc_RunTurn<Response>(window, turn, {form, routine}, std::move(work), std::move(done));
}

}  // namespace CompanySettingParts
