/*
 * Adapts one ColumnGrid to Qt's model/view classes, with rows counted from 0 in each part. The
 * begin and end calls that Qt keeps protected are made public, because the cells change in the
 * grid and not here: the grid has to wrap its own change in the matching pair, or views would go
 * on with stale indexes.
 */
#pragma once
// The two models of a ColumnGrid: the scrolling part (header, fixed and data
// rows) and the footer rows. Both read the grid's own cell store; the grid
// tells them of every change.

#include <QAbstractTableModel>

class ColumnGrid;

class ColumnGridBodyModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ColumnGridBodyModel(ColumnGrid* grid);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Access to the grid's cells needs this conversion, as model rows and grid rows differ by the
  // header rows.
  int gridRow(int modelRow) const;

  using QAbstractItemModel::beginInsertColumns;
  using QAbstractItemModel::beginInsertRows;
  using QAbstractItemModel::beginRemoveColumns;
  using QAbstractItemModel::beginRemoveRows;
  using QAbstractItemModel::beginResetModel;
  using QAbstractItemModel::endInsertColumns;
  using QAbstractItemModel::endInsertRows;
  using QAbstractItemModel::endRemoveColumns;
  using QAbstractItemModel::endRemoveRows;
  using QAbstractItemModel::endResetModel;

 private:
  // Also the QObject parent, which deletes this model with the grid.
  ColumnGrid* m_grid;
};

// There are no public row insert or remove calls here, so from outside a new footer row count is
// announced by a reset.
class ColumnGridFooterModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ColumnGridFooterModel(ColumnGrid* grid);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  int gridRow(int modelRow) const;

  using QAbstractItemModel::beginInsertColumns;
  using QAbstractItemModel::beginRemoveColumns;
  using QAbstractItemModel::beginResetModel;
  using QAbstractItemModel::endInsertColumns;
  using QAbstractItemModel::endRemoveColumns;
  using QAbstractItemModel::endResetModel;

 private:
  ColumnGrid* m_grid;
};
