#pragma once
// An open window of `kind` for the pickers to write into: line
// edits of the given names and grids of three columns (one header row, one
// empty row).

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include "widgets/ColumnGrid.h"
#include "ui/common/ports/Windows.h"

class FakeOpener : public QWidget {
 public:
  FakeOpener(const TFormKind& kind, const QStringList& edits, const QStringList& grids = {})
      : registration_(this, kind) {
    for (const QString& name : edits) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(name);
    }
    for (const QString& name : grids) {
      auto* grid = new ColumnGrid(this);
      grid->setObjectName(name);
      grid->setColCount(3);
      grid->setFixedRows(1);
      grid->setRowCount(2);
    }
  }
  QLineEdit* edit(const QString& name) const { return findChild<QLineEdit*>(name); }
  QString text(const QString& name) const { return edit(name)->text(); }
  QStringList texts(const QStringList& names) const {
    QStringList out;
    for (const QString& n : names) out << text(n);
    return out;
  }
  ColumnGrid* grid(const QString& name) const { return findChild<ColumnGrid*>(name); }

 private:
  TFormRegistration registration_;
};
