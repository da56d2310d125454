#pragma once
// The layout commands of a list grid's pop-up menu, the same for the order
// board, a rider's orders and the rider list: a right click makes the cell
// under the pointer current and opens "선택 정보 숨기기", "사용자 설정 저장" and
// "목록 설정 초기화"; a column moved, resized or hidden by the user shows the
// window's notice (by the rules below) and sets the grid's Tag to 1; saving
// stores the layout, resetting writes the defaults again, and both then hand
// over to the window.
//
//   TGridLayoutMenu menu;  // grid, menu, toast, errAlert, gridNo, listName, notice, afterChange
//   GridLayoutMenu::proc_Install(menu);

#include <QString>
#include <functional>

class AlertWindow;
class ColumnGrid;
class QAction;
class QLabel;
class QMenu;

struct TGridLayoutMenu {
  ColumnGrid* grid = nullptr;
  QMenu* menu = nullptr;      // the window's pm_SetGrid; the three items are added first
  QLabel* toast = nullptr;    // lb_Toast; a click on it saves too when clickToSave
  AlertWindow* errAlert = nullptr;
  int gridNo = 0;
  QString listName;
  QString notice;             // the notice of an unsaved change
  bool clickToSave = false;
  // Which of the user's moves and resizes show the notice, by on-screen
  // position: a move when it starts and ends above moveNoticeAbove (-1: every
  // move); a resize of a column at resizeNoticeFrom or later (-1: none).
  int moveNoticeAbove = -1;
  int resizeNoticeFrom = -1;
  // After a save or a reset: the grid's layout applied again, the notice
  // hidden and Tag 0 are done; the window then refills.
  std::function<void()> afterChange;
};

namespace GridLayoutMenu {

// Adds the three items (named mi_columnHidden, mi_gridCustomSetting,
// mi_gridReset) with a separator after them and connects the grid's signals.
void proc_Install(const TGridLayoutMenu& setup);

// The three commands, also for tests.
void proc_HideColumn(const TGridLayoutMenu& setup);
void proc_Save(const TGridLayoutMenu& setup);
void proc_Reset(const TGridLayoutMenu& setup);
// The notice of an unsaved change.
void proc_Notice(const TGridLayoutMenu& setup);
// Whether the user's move from one position to another, or the resize of the
// column at a position, shows the notice.
bool func_MoveShowsNotice(const TGridLayoutMenu& setup, int fromPosition, int toPosition);
bool func_ResizeShowsNotice(const TGridLayoutMenu& setup, int position);

}  // namespace GridLayoutMenu
