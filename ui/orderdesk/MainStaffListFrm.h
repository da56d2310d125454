#pragma once
// The rider list "메인 직원 목록", docked in the main window's rider panel
// (Tag 6010): the riders (role "D", status "Y") of the chosen company from
// the local cache, with the riders of share partners on request. The server
// is asked only when a company is chosen; pushes refresh one rider's row. A
// click marks the rider's orders on the board, fills the rider's orders
// panel and centres the map; a double click dispatches the board's order to
// the rider.

#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

#include "core/CustomDataTypeDto.h"
#include "services/CacheWriter.h"
#include "services/PushTargets.h"
#include "ui/common/ports/CompanySelectionPort.h"
#include "ui/common/controls/RiderListKit.h"
#include "ui/common/fills/StaffReload.h"
#include "ui/common/controls/StaffSearchCols.h"
#include "ui/orderdesk/StaffListPort.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class SearchEdit;
struct TOrderSummaryDto;
struct TStaffSearchRequest;

// The rider request of a company choice: page 0 of 999, status "Y", role
// "D"; the company and the share flag by the logged-in company's kind.
TStaffSearchRequest func_MainStaffSearchRequest(const QString& kindCode, qint32 loginCompanyNo, qint32 chosenCompanyNo);

class TMainStaffListF : public QWidget,
                        public TTaggedForm<TMainStaffListF>,
                        public TRiderListForm,
                        public IStaffListPush,
                        public IPushedListReload,
                        public IStaffListSelection,
                        public IViewOptionsInit {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MainStaffListF";
  static constexpr int panelCode = 6010;
  explicit TMainStaffListF(QWidget* owner = nullptr);
  // An answer still out for a closed list stores nothing.
  ~TMainStaffListF() override;

  // View options and company choice, which loads the riders.
  void proc_Init() override;
  // 0 refills the list from the cache (at once while it is seen); a rider
  // number refreshes his row at the next display frame.
  void proc_GetDbStaffSearch(int AStaffNo) override;
  void proc_RiderOrdersChanged(int AStaffNo) override { proc_PushedRiderOrders(AStaffNo); }
  void proc_ReloadPushedList() override { proc_GetStaffSearch(); }
  // The no, name and connectedYn cells of the current row.
  TSelectedRider func_CurrentRider() const override;

  // The filter of the local query as the controls stand, for rider staffNo.
  TStaffListFilter func_Filter(qint32 staffNo) const;
  // The colours of a painted cell.
  void proc_StaffCellColor(int col, int row, TCellColor& color) const;

  TFormRegistration m_registration{this};
  TTargets<IStaffListPush, IPushedListReload> m_pushTargets{this, int(TStaffList::MainStaffList)};

  QWidget* AdvPanel2 = nullptr;
  SearchEdit* se_companies = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;

  // Handlers.
  void cb_viewConnectedStaffClick();
  void cb_viewShareStaffClick();
  void cb_staffListFixedClick();
  void cb_viewOrderAssignShareStaffClick();
  void se_companiesSearchButtonClick();
  void se_companiesKeyDown(int key);
  void cg_staffListClickCell(int ARow, int ACol);
  void cg_staffListDblClickCell(int ARow, int ACol);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void FormShow();
  void proc_SetUIGrid();
  void proc_GetStaffSearch();
  void proc_OptionClick(QCheckBox* box, int option);
  // The rows of riders `nos` from the cache; none: the whole list.
  void proc_ShowDbRiders(const QList<qint32>& nos);

  bool m_shown = false;
  int FTimeOut = 0;              // ticks of tm_progress
  quint64 m_searchSerial = 0;    // only the latest company request's answer is applied
  // The same serial for the worker that stores the answer.
  std::shared_ptr<std::atomic<quint64>> m_latestSearch = std::make_shared<std::atomic<quint64>>(0);
};
