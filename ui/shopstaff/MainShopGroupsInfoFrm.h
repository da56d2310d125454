#pragma once
// The shop delay groups "매장지연상황", docked beside the ribbon's order
// commands: one coloured cell per delay group of the user's company with its
// name and its delay in minutes, read from the local cache and redrawn by the
// push dispatcher after every group push. The panel sets its host's width
// to the cells it shows. A double click opens the group window on its shop
// group page.

#include <QList>
#include <QWidget>

#include "services/PushTargets.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class ColumnGrid;

class TMainShopGroupsInfoF : public QWidget, public TTaggedForm<TMainShopGroupsInfoF>, public IShopGroupsPush {
  Q_OBJECT
  TFormRegistration m_registration{this};
  TTargets<IShopGroupsPush> m_pushTargets{this};

 public:
  static constexpr const char* formName = "MainShopGroupsInfoF";
  static constexpr int cellWidth = 130;
  explicit TMainShopGroupsInfoF(QWidget* owner = nullptr);

  ColumnGrid* cg_shopGroups = nullptr;

  // Redraws the cells from the cache and sets the host's width (main thread).
  void proc_SetUIShopGrops() override;
  void cg_shopGroupsDblClickCell(int row, int col);

  // The host width for a number of groups.
  static int func_HostWidth(int groups);
  // The colour of a delay in minutes, and of a drawn cell.
  static QColor func_DelayColor(double minutes);
  QColor func_CellColor(int col) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QList<double> m_minutes;  // per cell
};
