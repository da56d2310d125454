#pragma once
// The set-up the register list windows (companies, shops, riders) share: the
// red notice lb_Toast, the alerts, the grid's layout menu pm_SetGrid (with the
// unsaved-change notice, a click on the notice saving), the notice, the busy
// bar and the grid under the search row, 조회 by its button and by Enter in
// the search edit, and the first showing centred on the owner. What differs
// between the windows is data: the grid number, the list name, the margins.
//
//   lb_Toast = func_NewListNotice(this);
//   m_layoutMenu = func_InstallListLayoutMenu(this, {.grid = cg_shopList, .toast = lb_Toast, .errAlert = errAlert,
//                                                    .gridNo = listCode, .listName = listName, .afterChange = ...});
//   proc_ConnectListSearch(this, btn_search, edt_searchValue, [this] { btn_searchClick(); });

#include <functional>

#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/common/requests/RequestTurn.h"

class AlertWindow;
class ColumnGrid;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

// The controls every list window holds under the same names, and its grid's
// layout menu.
struct TListWindowControls {
  QLabel* lb_Toast = nullptr;
  QMenu* pm_SetGrid = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* errAlert = nullptr;

  const TGridLayoutMenu& layoutMenu() const { return m_layoutMenu; }

 protected:
  TGridLayoutMenu m_layoutMenu;
  friend void proc_InstallListLayoutMenu(QWidget* window, TListWindowControls& c, TGridLayoutMenu setup);
};

// lb_Toast: red, centred, hidden.
QLabel* func_NewListNotice(QWidget* window);

// The alerts "Alert" and "errAlert" of the window.
void proc_NewListAlerts(QWidget* window, AlertWindow*& alert, AlertWindow*& errAlert);

// `setup` with the window's new pm_SetGrid as its menu, the unsaved-change
// notice when it names none, and a click on the notice saving; installed.
TGridLayoutMenu func_InstallListLayoutMenu(QWidget* window, TGridLayoutMenu setup);
// The same, kept in the window's controls with the menu as pm_SetGrid.
void proc_InstallListLayoutMenu(QWidget* window, TListWindowControls& c, TGridLayoutMenu setup);

// The busy routine of a list whose reload holds only its filters: the tick
// count from 0 and the bar shown with its timer started; hidden when answered.
TRequestTurn::TBusy func_ListReloadBusy(TListWindowControls& c, int& ticks);

// Under what `layout` already holds: the notice, the busy bar and the grid,
// which takes the height.
void proc_AddListBody(QBoxLayout* layout, QLabel* toast, QProgressBar* bar, ColumnGrid* grid);

// `search` runs from its button and from Enter in `value`.
void proc_ConnectListSearch(QWidget* window, QPushButton* button, QLineEdit* value, std::function<void()> search);

// Centres the window on its owner on its first showing only.
void proc_CentreOnFirstShow(QWidget* window, bool& centred);
