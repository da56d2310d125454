/*
 * Keeps a grid's edit check in a named child object of the grid: setting a handler replaces that
 * child, and asking about a typed text finds it by name and calls it.
 */
#include "widgets/ColumnGridValidate.h"

#include <QObject>

#include "widgets/ColumnGrid.h"

namespace {

// The handler lives in a child of its grid and goes with it.
class TCellValidator : public QObject {
 public:
  TCellValidator(ColumnGrid* grid, TCellValidateHandler handler) : QObject(grid), handler(std::move(handler)) {
    setObjectName(QString::fromLatin1(name));
  }
  static constexpr const char* name = "cellValidator";
  TCellValidateHandler handler;
};

TCellValidator* validator(const ColumnGrid* grid) {
  if (!grid) return nullptr;
  // The class has no Q_OBJECT, so it is found by name, and the cast turns down any other object of
  // that name.
  return dynamic_cast<TCellValidator*>(
      grid->findChild<QObject*>(QString::fromLatin1(TCellValidator::name), Qt::FindDirectChildrenOnly));
}

}  // namespace

void proc_SetCellValidateHandler(ColumnGrid* grid, TCellValidateHandler handler) {
  if (!grid) return;
  delete validator(grid);
  if (handler) new TCellValidator(grid, std::move(handler));
}

bool func_CellEditAccepted(const ColumnGrid* grid, int col, int row, const QString& text) {
  const TCellValidator* v = validator(grid);
  return !v || v->handler(col, row, text);
}
