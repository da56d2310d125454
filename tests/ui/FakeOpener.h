#pragma once
// An open window of class `className` for the pickers to write into: line
// edits of the given names and grids of three columns (one header row, one
// empty row).

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"

class FakeOpener : public QWidget {
 public:
  FakeOpener(const QString& className, const QStringList& edits, const QStringList& grids = {})
      : registration_(this, className) {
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
