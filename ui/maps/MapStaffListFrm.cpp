/*
 * Lists riders from the local cache in the map window's grid and shows a clicked rider on the
 * board and the map. Showing the form reads the whole list straight through proc_ShowDbRiders;
 * option clicks and pushes go through proc_GetDbStaffSearch, and the read comes back through the
 * callback registered in the constructor. proc_SetUIGrid has to bind m_staffCols before rows are
 * coloured by it. The option boxes decide the filter, which func_Filter rebuilds for each search.
 */
#include "ui/maps/MapStaffListFrm.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "net/Session.h"
#include "widgets/AlertWindow.h"
#include "widgets/GridUtils.h"

using LocalSetting::TStaffListOption;

namespace {

// The three bytes are equal, so the BGR order gives the same grey as RGB would.
const QColor silver = func_BgrColor(0xC0C0C0);

void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TMapStaffListF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}

// The columns this list writes; the layout's other keys stay empty.
using C = TStaffSearchCols;
constexpr int C::*writtenColumns[] = {
    &C::checkbox,       &C::no,
    &C::statusCode,     &C::id,
    &C::name,           &C::groupNo,
    &C::groupName,      &C::groupExposeDelaySeconds,
    &C::groupColor,     &C::totalPrice,
    &C::processCount,   &C::dayCompleteCount,
    &C::lastAcceptDt,   &C::lastCompleteDt,
    &C::lastConnectedDt, &C::orderGroupNo,
    &C::orderGroupName, &C::telNo,
    &C::cellNo,         &C::connectedYn,
    &C::restYn,         &C::lng,
    &C::lat,            &C::companyNo,
    &C::companyName,    &C::quarterNo,
    &C::quarterName,    &C::branchNo,
    &C::branchName,
};

}  // namespace

TMapStaffListF::TMapStaffListF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("지도 직원 목록"));
  buildControls();
  // FormCreate
  setTag(panelCode);
  // The controls have to exist by now: proc_Init clears the grid and the toast label and restores
  // the ticks of the option boxes.
  proc_Init();
  proc_SetUIGrid();
  proc_SetupPushedRiders(this, [this](const QList<qint32>& nos) { proc_ShowDbRiders(nos); });
}

void TMapStaffListF::buildControls() {
  // The callback rebinds the columns before it refills, since rows written with the old indices
  // could land in the wrong columns.
  pnl_search = func_BuildRiderListControls(this, "pnl_search", panelCode, 28, [this] {
    proc_SetUIGrid();
    proc_GetDbStaffSearch(0);
  });
  cg_staffList->setToolTip(QStringLiteral("직원 목록"));
  proc_StackRiderList(this, {pnl_search});
  proc_ConnectRiderList(this);
}

void TMapStaffListF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored, and need no new read.
  if (event->spontaneous()) return;
  // FormShow: every show refills, which covers what pushes noted meanwhile.
  try {
    // No exception may leave a Qt event handler, so the block swallows whatever proc_ShowDbRiders
    // does not log itself.
    m_pushed.proc_Drop();
    proc_ShowDbRiders({});
  } catch (...) {
  }
}

void TMapStaffListF::proc_Init() {
  try {
    proc_ClearGridFrom(cg_staffList, 0, 0);
    lb_Toast->clear();
    lb_Toast->hide();
    cg_staffList->setTag(0);
    const bool upper = func_UpperLevelKind(loginStaff->company.kindCode);
    // Upper levels do not get the two share boxes. func_Filter also forces both flags off for
    // them, so a stored tick on a hidden box has no effect.
    cb_viewShareStaff->setVisible(!upper);
    cb_viewOrderAssignShareStaff->setVisible(!upper);
    proc_LoadRiderOptions(panelCode, func_RiderOptionBoxes());
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TMapStaffListF::proc_SetUIGrid() {
  try {
    m_list.sorted = false;
    TStaffSearchCols bound;
    func_SetRiderGrid(cg_staffList, panelCode, bound);
    m_staffCols = TStaffSearchCols();
    // Indices not named in writtenColumns keep their TStaffSearchCols default, even when the
    // layout bound them. If the binding above throws, m_staffCols still holds the previous set.
    for (int C::*member : writtenColumns) m_staffCols.*member = bound.*member;
  } catch (const std::exception& e) {
    report("proc_SetUIGrid", e);
  }
}

TStaffListFilter TMapStaffListF::func_Filter(qint32 staffNo) const {
  TStaffListFilter f = func_RiderListFilter(staffNo);
  // The map's list always looks from the own company; upper levels choose none.
  f.chosenCompanyNo = f.upperLevel ? 0 : f.companyNo;
  f.viewOrderAssignShare = !f.upperLevel && cb_viewOrderAssignShareStaff->isChecked();
  f.viewShare = !f.upperLevel && cb_viewShareStaff->isChecked();
  proc_FillStaffListFilter(f);
  return f;
}

void TMapStaffListF::proc_GetDbStaffSearch(int AStaffNo) { proc_PushedRider(AStaffNo); }

void TMapStaffListF::proc_ShowDbRiders(const QList<qint32>& nos) {
  try {
    // The filter is built for rider 0 and then narrowed by staffNos, so one path serves both the
    // whole list and a few pushed riders.
    TStaffListFilter filter = func_Filter(0);
    filter.staffNos = nos;
    proc_RiderListSearch(m_list, filter, localSetting->viewMapStaffListFixedYn);
  } catch (const std::exception& e) {
    report("proc_GetDbStaffSearch", e);
  }
}

void TMapStaffListF::proc_StaffCellColor(int col, int row, TCellColor& color) const {
  try {
    proc_RiderCellColor(*cg_staffList, m_staffCols, col, row, color, silver);
  } catch (const std::exception& e) {
    report("cg_staffListGetCellColor", e);
  }
}

void TMapStaffListF::cg_staffListClickCell(int ARow, int) {
  try {
    TRiderOnMap rider;
    if (!func_ClickedRider(ARow, rider)) return;
    // The board is marked first; if that throws, the map is left as it was.
    proc_MarkBoardRider(rider.staffNo, {"DA", "DC", "DB", "DP"});
    proc_MapRider(rider);
  } catch (const std::exception& e) {
    report("cg_staffListClickCell", e);
  }
}

void TMapStaffListF::proc_OptionClick(const char* routine, QCheckBox* box, TStaffListOption option) {
  try {
    // The option is stored before the refill. The fixed-order option starts none:
    // proc_ShowDbRiders reads viewMapStaffListFixedYn at its next search.
    proc_StoreRiderOption(panelCode, option, box->isChecked());
    if (option != TStaffListOption::ViewStaffListFixed) proc_GetDbStaffSearch(0);
  } catch (const std::exception& e) {
    // "기사 순서 고정" only stores, and ignores its errors.
    if (option != TStaffListOption::ViewStaffListFixed) report(routine, e);
  }
}

void TMapStaffListF::cb_viewConnectedStaffClick() {
  proc_OptionClick("cb_viewConnectedStaffClick", cb_viewConnectedStaff, TStaffListOption::ViewConnectedStaff);
}

void TMapStaffListF::cb_viewShareStaffClick() {
  proc_OptionClick("cb_viewShareStaffClick", cb_viewShareStaff, TStaffListOption::ViewShareStaff);
}

void TMapStaffListF::cb_staffListFixedClick() {
  proc_OptionClick("cb_staffListFixedClick", cb_staffListFixed, TStaffListOption::ViewStaffListFixed);
}

void TMapStaffListF::cb_viewOrderAssignShareStaffClick() {
  proc_OptionClick("cb_viewOrderAssignShareStaffClick", cb_viewOrderAssignShareStaff,
                   TStaffListOption::ViewOrderAssignShareStaff);
}
