/*
 * Presents the grid's cells to Qt views through two table models that keep no cell data of their
 * own. A model row is first turned into a grid row, and the grid is then asked for text, alignment
 * or state. An edit has to pass the flags and the acceptance check before it reaches the grid, and
 * is then announced by the grid's cellEdited signal.
 */
#include "widgets/ColumnGridModel.h"

#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridValidate.h"

namespace {

// A code that is neither right nor centre counts as left.
Qt::Alignment qtAlignment(int code) {
  switch (code) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

ColumnGridBodyModel::ColumnGridBodyModel(ColumnGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// A valid parent would be a cell, and the cells of a table have no children, so views are told 0.
int ColumnGridBodyModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_grid->bodyRowCount();
}

int ColumnGridBodyModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_grid->colCount();
}

// Header rows are not part of this model: with one header row, model row 0 is grid row 1.
int ColumnGridBodyModel::gridRow(int modelRow) const { return modelRow + m_grid->headerRows(); }

QVariant ColumnGridBodyModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = gridRow(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return m_grid->displayText(index.column(), row);
    case Qt::EditRole:
      // The stored text, not the shown one, so that an editor starts from what setData will
      // replace.
      return m_grid->gridRow(row).cells[index.column()];
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(qtAlignment(m_grid->column(index.column()).alignment));
    default:
      return {};
  }
}

bool ColumnGridBodyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // setData can be called without an editor, so the right to edit is checked again here.
  if (!(flags(index) & Qt::ItemIsEditable)) return false;
  const int row = gridRow(index.row());
  const QString text = value.toString();
  if (!func_CellEditAccepted(m_grid, index.column(), row, text)) return false;
  // Stored before the signal, so a slot on cellEdited reads the new text. A refused text changes
  // nothing and sends no signal.
  m_grid->setCells(index.column(), row, text);
  emit m_grid->cellEdited(index.column(), row);
  return true;
}

Qt::ItemFlags ColumnGridBodyModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const auto& c = m_grid->column(index.column());
  const int row = gridRow(index.row());
  // A check-box cell is ticked, never typed into.
  if (m_grid->m_editing && !c.fixed && !c.readOnly && m_grid->isDataRow(row) && !(m_grid->flagOf(index.column(), row) & 1))
    f |= Qt::ItemIsEditable;
  return f;
}

QVariant ColumnGridBodyModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_grid->colCount()) return {};
  if (role == Qt::DisplayRole) return m_grid->store().header(section);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(qtAlignment(m_grid->column(section).headerAlignment));
  return {};
}

ColumnGridFooterModel::ColumnGridFooterModel(ColumnGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int ColumnGridFooterModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_grid->fixedFooters();
}

int ColumnGridFooterModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_grid->colCount();
}

int ColumnGridFooterModel::gridRow(int modelRow) const { return m_grid->footerStart() + modelRow; }

QVariant ColumnGridFooterModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return m_grid->displayText(index.column(), gridRow(index.row()));
  if (role == Qt::EditRole) return m_grid->gridRow(gridRow(index.row())).cells[index.column()];
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(qtAlignment(m_grid->column(index.column()).alignment));
  return {};
}

// Footer cells can be neither selected nor edited.
Qt::ItemFlags ColumnGridFooterModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
