#pragma once
// Rider management "직원관리": the riders and managers of the user's company
// tree from the rider cache, filtered by company, status, rights, delay group
// and keyword; reloaded from the server at show and on a company change;
// one row refreshed per push or rider save. From it the manager opens the
// rider window, moves deposit to a rider and stores the column layout.

#include <QDialog>

#include "services/PushTargets.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/common/controls/StaffSearchCols.h"
#include "ui/common/requests/TurnShow.h"
#include "ui/shopstaff/StaffListQuery.h"
#include "ui/common/controls/ListWindowParts.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QLineEdit;
class QPushButton;
class QWidget;
struct TCellColor;

class TStaffListF : public QDialog, public TTaggedForm<TStaffListF>, public TListWindowControls,
                    public IStaffListPush,
                    public IPushedListReload {
  Q_OBJECT
  TFormRegistration m_registration{this};
  TTargets<IStaffListPush, IPushedListReload> m_pushTargets{this, int(TStaffList::StaffList)};

 public:
  static constexpr const char* formName = "StaffListF";
  static constexpr int listNo = 6000;  // the Tag: the number of the stored layout
  explicit TStaffListF(QWidget* owner = nullptr);

  QWidget* pnl_search = nullptr;
  QPushButton* btn_staffCreate = nullptr;
  QPushButton* btn_staffEdit = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_depositMove = nullptr;
  QPushButton* btn_close = nullptr;
  QLineEdit* edt_searchValue = nullptr;
  ColumnGrid* cg_searchRoles = nullptr;
  ColumnComboBox* ccbb_searchCompanyNo = nullptr;
  ColumnComboBox* ccbb_searchStatusCode = nullptr;
  ColumnComboBox* ccbb_searchGroup = nullptr;
  ColumnGrid* cg_staffList = nullptr;

  // Below 1: the whole list again from the cache (at once while the window is
  // seen); else that rider's row (rewritten, added, or taken out when he no
  // longer matches the filters) at the next display frame.
  void proc_GetDbStaffSearch(int AStaffNo) override;
  void proc_ReloadPushedList() override { proc_GetStaffSearch(); }
  // The riders of the chosen company asked from the server on a worker; on
  // "0000" they replace the cached ones there and the list is searched again.
  void proc_GetStaffSearch();
  // The chosen company's delay groups into the group filter, asked on a worker.
  void proc_GetStaffGroupsInfo();

  void btn_searchClick();
  void btn_staffCreateClick();
  void btn_staffEditClick();
  void btn_depositMoveClick();
  void ccbb_searchCompanyNoChange();

  // The background of a cell that is not fixed: grey for a rider not in
  // status "Y", mint for a resting one, else white.
  void proc_StaffCellColor(int col, int row, TCellColor& color) const;
  // The filters as the search reads them.
  TStaffRegisterFilter func_Filter(qint32 staffNo) const;
  const TStaffSearchCols& staffCols() const { return staffCols_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void proc_Init();
  void FormShow();
  void proc_SetUIGrid();
  void proc_SetUIStaffSum();
  void proc_SetUIStaffGroupsInfo(const struct TStaffGroupsInfoResponse& response);
  void cg_staffListClickCell(int row, int col);
  // The rider number and the cells of the current data row; 0 without one.
  qint32 func_CurrentStaffNo() const;
  QString func_CurrentCell(int col) const;
  // The rows of riders `nos` from the cache; none: the whole list.
  void proc_ShowDbRiders(const QList<qint32>& nos);

  int FTimeOut = 0;
  TStaffSearchCols staffCols_;
  // The reload and the groups: the filters are held while one is out and the
  // busy bar runs.
  TRequestTurn m_reloadTurn;
  TRequestTurn m_groupsTurn;
  TTurnShow m_filtersHeld;
  TPushedRows m_pushed;  // the riders pushed since the last frame
};
