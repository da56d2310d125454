#pragma once
// The map's rider list, docked in the map window's " 직원관제" panel (Tag
// 6020): the riders the map may show, from the local cache (the docked rider
// list's query with the own company chosen). Pushes refresh one rider's row;
// a click marks his orders on the board, centres the map and shows his
// deliveries.

#include <QWidget>

#include "services/PushTargets.h"
#include "ui/common/controls/RiderListKit.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QCheckBox;
class QLabel;
class QMenu;

class TMapStaffListF : public QWidget,
                       public TTaggedForm<TMapStaffListF>,
                       public TRiderListForm,
                       public IStaffListPush,
                       public IPushedListReload {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MapStaffListF";
  static constexpr int panelCode = 6020;
  explicit TMapStaffListF(QWidget* owner = nullptr);

  // 0 refills the list from the cache (at once while it is seen); a rider
  // number refreshes his row at the next display frame.
  void proc_GetDbStaffSearch(int AStaffNo) override;
  void proc_RiderOrdersChanged(int AStaffNo) override { proc_PushedRiderOrders(AStaffNo); }
  // After a push backlog was dropped: the list again from the cache.
  void proc_ReloadPushedList() override { proc_GetDbStaffSearch(0); }

  // The filter of the local query as the boxes stand, for rider staffNo.
  TStaffListFilter func_Filter(qint32 staffNo) const;
  void proc_StaffCellColor(int col, int row, TCellColor& color) const;

  TFormRegistration m_registration{this};
  TTargets<IStaffListPush, IPushedListReload> m_pushTargets{this, int(TStaffList::MapStaffList)};

  QWidget* pnl_search = nullptr;

  void cb_viewConnectedStaffClick();
  void cb_viewShareStaffClick();
  void cb_staffListFixedClick();
  void cb_viewOrderAssignShareStaffClick();
  void cg_staffListClickCell(int ARow, int ACol);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void proc_Init();
  void proc_SetUIGrid();
  // The rows of riders `nos` from the cache; none: the whole list.
  void proc_ShowDbRiders(const QList<qint32>& nos);
  void proc_OptionClick(const char* routine, QCheckBox* box, LocalSetting::TStaffListOption option);
};
