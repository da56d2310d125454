#pragma once
// What the docked rider list and the map's rider list share: the local query
// of t_staff, the row writer, the cell colours, one refill or one rider's row
// (placed in the sorted list), and the map step of a click (centre, then the
// rider's deliveries).
//
//   class TMapStaffListF : public QWidget, public TRiderListForm, ... { ... };
//   pnl_search = func_BuildRiderListControls(this, "pnl_search", panelCode, 28, afterChange);
//   proc_RiderListSearch(m_list, func_Filter(AStaffNo), localSetting->viewMapStaffListFixedYn);

#include <QCheckBox>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

#include "core/CustomDataTypeDto.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/common/controls/StaffSearchCols.h"
#include "widgets/ColumnGrid.h"

class AlertWindow;
class ColumnGrid;
class QLabel;
class QMenu;
class QCheckBox;
class QVBoxLayout;
class QWidget;
class MemTable;
struct TCellColor;
struct TOrderSummaryDto;

// What a rider list's local query asks of t_staff.
struct TStaffListFilter {
  qint32 staffNo = 0;            // above 0: that rider only
  TArgOfInteger staffNos;        // not empty: these riders only (before staffNo)
  bool connectedOnly = false;    // "접속한 기사만 보기"
  bool upperLevel = false;       // logged-in company of kind H or Q
  TArgOfInteger selection;       // upper level: the stored company selection
  qint32 chosenCompanyNo = 0;    // the chosen company (the own one on the map)
  qint32 companyNo = 0;          // the logged-in company
  bool viewOrderAssignShare = false;  // "자사콜 배차 기사만 보기"
  bool viewShare = false;             // "공유기사보기"
  TArgOfInteger sharePartners;   // the own company's share list
  TArgOfInteger mutualPartners;  // those listing it back
  TArgOfInteger visiblePartners; // those of them showing their riders
  TArgOfInteger carryingRiders;  // other companies' riders carrying its orders
  bool operator==(const TStaffListFilter&) const = default;
};

// The condition of a rider list's query, every value bound.
CacheWriter::TWhere func_MainStaffListWhere(const TStaffListFilter& filter);

// Whether the filter's riders depend on the cached orders (the own company
// with a share box: the other companies' riders carrying its orders).
bool func_FilterReadsOrders(const TStaffListFilter& filter);

// The filter's company lists read from the cache, for the logged-in company
// (upper levels: the stored selection; the own company with a share box: the
// partners and the riders carrying its orders).
void proc_FillStaffListFilter(TStaffListFilter& filter);

// What a click on a rider hands to the map: his orders in delivery, "{}"
// without any.
struct TRiderOnMap {
  qint32 staffNo = 0;
  QString name;  // the name as a reader reads it, without the share mark
  double lng = 0;
  double lat = 0;
  qint32 companyNo = 0;
};
QString func_RiderAssignedJson(const TRiderOnMap& rider, const QList<TOrderSummaryDto>& orders);

// The rider of a data row (no, plain name, position, company).
TRiderOnMap func_RiderOfRow(const ColumnGrid& grid, const TStaffSearchCols& cols, int row);

// With the map open and the rider placed (longitude above 30, latitude above
// 10): centre on him, then his deliveries of the business-day window when
// viewMapRiderAssignedYn is set, else an empty text.
void proc_MapRider(const TRiderOnMap& rider);

// Marks the rider's orders in `statuses` on the open board.
void proc_MarkBoardRider(qint32 rider, const QStringList& statuses);

// How a rider row shows its values: the map's and the docked lists' cells
// (amounts as stored, the share mark), or the rider management window's
// (every key of its layout, amounts and distances as money text "#,##0",
// names as they are).
enum class TRiderCellForms { Lists, Register };

// One rider row from the current record of a t_staff query; in the lists'
// forms the name of another company's rider carries the share mark for
// lower levels.
class TRiderRowWriter {
 public:
  TRiderRowWriter(const MemTable& table, const TStaffSearchCols& cols, qint32 companyNo, bool upperLevel,
                  TRiderCellForms forms = TRiderCellForms::Lists);
  void write(ColumnGrid& grid, int row) const;

 private:
  const MemTable& table_;
  const TStaffSearchCols& cols_;
  qint32 companyNo_;
  bool upperLevel_;
  TRiderCellForms forms_;
  QList<int> fields_;  // the table's column of each cell read, by the writer's tables
};

// A rider row's colours: `notConnected` for a rider not connected, mint for a
// resting rider's name, yellow for a dispatch count at the setting's limit.
void proc_RiderCellColor(const ColumnGrid& grid, const TStaffSearchCols& cols, int col, int row, TCellColor& color,
                         const QColor& notConnected);

// A rider list's grid, columns and whether its rows are in order.
struct TRiderList {
  ColumnGrid* grid = nullptr;
  const TStaffSearchCols* cols = nullptr;
  bool sorted = false;  // the rows are in the list's sort order
  // Riders noted for their rows and not shown yet: true while only their
  // orders changed, not their records.
  QHash<qint32, bool> noted;
  // The list's pushed rows, when it reads its riders ahead of the frame, and
  // the filter its statement was last named with.
  TPushedRows* pushed = nullptr;
  std::optional<TStaffListFilter> aheadFilter;
};

// Refills the list (no filter.staffNos nor staffNo) or refreshes the rows of
// those riders, each in turn: a rider who no longer qualifies is removed, a
// new one goes into row 1 of an empty grid or at the end; then, unless the
// order is fixed, connected riders first by name (one changed row only
// moves). A listed rider of whom only the orders changed keeps his row as
// it is but for his idle minutes, unless the filter depends on the orders.
// The selected rider stays selected. Throws when the cache cannot be read.
void proc_RiderListSearch(TRiderList& list, const TStaffListFilter& filter, bool fixedOrder);

// The row of rider `no`, -1 when he is not listed.
int func_RiderRow(const TRiderList& list, qint32 no);

// The four view-option boxes of a rider list, named and worded alike in both
// lists: "접속한 기사만 보기" and "기사 순서 고정" on one line, the two share
// boxes on the next.
struct TRiderOptionBoxes {
  QCheckBox* connected = nullptr;    // cb_viewConnectedStaff
  QCheckBox* fixed = nullptr;        // cb_staffListFixed
  QCheckBox* share = nullptr;        // cb_viewShareStaff
  QCheckBox* assignShare = nullptr;  // cb_viewOrderAssignShareStaff
};
TRiderOptionBoxes func_AddRiderOptionBoxes(QWidget* panel, QVBoxLayout* layout);

// The local setting an option of list `panelCode` (6010 the docked list, 6020
// the map's) is mirrored in.
bool& func_RiderOptionField(TLocalSettingDto& setting, int panelCode, LocalSetting::TStaffListOption option);

// Every option of the list from its stored row ("Y" ticks, no row unticks)
// into its setting and its box, without running the box's handler.
void proc_LoadRiderOptions(int panelCode, const TRiderOptionBoxes& boxes);

// A box the user clicked: its state into the setting and the stored row.
void proc_StoreRiderOption(int panelCode, LocalSetting::TStaffListOption option, bool on);

// What both rider list windows keep under the same names: the controls, the
// columns and the list. Each window inherits it and implements, under the
// same names, the handlers proc_ConnectRiderList wires.
class TRiderListForm {
 public:
  QCheckBox* cb_viewConnectedStaff = nullptr;
  QCheckBox* cb_viewShareStaff = nullptr;
  QCheckBox* cb_staffListFixed = nullptr;
  QCheckBox* cb_viewOrderAssignShareStaff = nullptr;
  ColumnGrid* cg_staffList = nullptr;
  QLabel* lb_Toast = nullptr;
  QMenu* pm_SetGrid = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TStaffSearchCols& staffCols() const { return m_staffCols; }

 protected:
  // The controls made on `form`: the options panel (`panelName`, its four
  // boxes; returned, with its layout for more), the notice lb_Toast, the grid
  // cg_staffList (one header row, rows `rowHeight` high, the grid images,
  // bound to the list), the layout menu pm_SetGrid ("staffList" of
  // `panelCode`, the notice, `afterChange` after a save or a reset) and the
  // alerts.
  QWidget* func_BuildRiderListControls(QWidget* form, const char* panelName, int panelCode, int rowHeight,
                                       std::function<void()> afterChange, QVBoxLayout** panelLayout = nullptr);
  // The form's layout: `top` (the options panel first), the notice, the grid.
  void proc_StackRiderList(QWidget* form, std::initializer_list<QWidget*> top);
  // The boxes' clicks, the grid's click and its cell colours to the form's
  // handlers of those names.
  template <class Form>
  void proc_ConnectRiderList(Form* form);
  TRiderOptionBoxes func_RiderOptionBoxes() const {
    return {cb_viewConnectedStaff, cb_staffListFixed, cb_viewShareStaff, cb_viewOrderAssignShareStaff};
  }
  // A filter's rider, "접속한 기사만 보기" and the logged-in company; the window
  // adds its company choice and share boxes.
  TStaffListFilter func_RiderListFilter(qint32 staffNo) const;
  // The rider of a clicked data row; false for another row or a row without a number.
  bool func_ClickedRider(int row, TRiderOnMap& rider) const;

  // The push hook's rider: his row at the next display frame; 0 the whole
  // list at once while the list is seen. `show` (set up with the form) shows
  // the rows of the riders given, none: the whole list.
  void proc_SetupPushedRiders(QWidget* form, std::function<void(const QList<qint32>&)> show);
  void proc_PushedRider(int staffNo);
  // The rider's orders changed, not his record: his row at the next frame.
  void proc_PushedRiderOrders(int staffNo);

  TStaffSearchCols m_staffCols;
  TRiderList m_list;
  TPushedRows m_pushed;  // the riders pushed since the last frame

 private:
  std::function<void(const QList<qint32>&)> m_showRiders;
};

template <class Form>
void TRiderListForm::proc_ConnectRiderList(Form* form) {
  QObject::connect(cb_viewConnectedStaff, &QCheckBox::clicked, form, [form] { form->cb_viewConnectedStaffClick(); });
  QObject::connect(cb_viewShareStaff, &QCheckBox::clicked, form, [form] { form->cb_viewShareStaffClick(); });
  QObject::connect(cb_staffListFixed, &QCheckBox::clicked, form, [form] { form->cb_staffListFixedClick(); });
  QObject::connect(cb_viewOrderAssignShareStaff, &QCheckBox::clicked, form,
                   [form] { form->cb_viewOrderAssignShareStaffClick(); });
  QObject::connect(cg_staffList, &ColumnGrid::clickCell, form,
                   [form](int row, int col) { form->cg_staffListClickCell(row, col); });
  cg_staffList->setCellColorHandler(
      [form](int col, int row, TCellColor& color) { form->proc_StaffCellColor(col, row, color); });
}

// The stored layout ("staffList", panelCode) on the emptied grid and its
// columns bound; only the name column carries the console's markup. False
// when there is no stored layout.
bool func_SetRiderGrid(ColumnGrid* grid, int panelCode, TStaffSearchCols& cols);
