/*
 * Connects a grid's signals and a pop-up menu to the commands that keep its layout. A change by
 * the user leads to proc_Notice, and a successful save or reset leads to done(), which undoes the
 * notice. The handlers hold their own copy of the setup, so changing the caller's struct after
 * proc_Install has no effect on them, while the widgets it points to must stay alive as long as
 * they can be called.
 */
#include "ui/common/controls/GridLayoutMenu.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/fills/GridLayoutReset.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

namespace GridLayoutMenu {

namespace {

// Hides the notice and clears the Tag before the callback, so the window refills with the grid
// already marked as unchanged. The toast and the callback may be missing, the grid may not.
void done(const TGridLayoutMenu& s) {
  if (s.toast) s.toast->hide();
  s.grid->setTag(0);
  if (s.afterChange) s.afterChange();
}

// A click on the notice saves the layout.
class ToastClick : public QObject {
 public:
  ToastClick(QObject* parent, TGridLayoutMenu setup) : QObject(parent), setup_(std::move(setup)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) proc_Save(setup_);
    return QObject::eventFilter(watched, event);
  }

 private:
  TGridLayoutMenu setup_;
};

}  // namespace

void proc_Notice(const TGridLayoutMenu& s) {
  if (s.toast) {
    s.toast->setText(s.notice);
    s.toast->show();
  }
  s.grid->setTag(1);
}

bool func_MoveShowsNotice(const TGridLayoutMenu& s, int fromPosition, int toPosition) {
  // With moveNoticeAbove 2, a move from 3 to 5 shows the notice, but one from 2 to 5 does not, as
  // both ends must be greater than 2.
  return s.moveNoticeAbove < 0 || (fromPosition > s.moveNoticeAbove && toPosition > s.moveNoticeAbove);
}

bool func_ResizeShowsNotice(const TGridLayoutMenu& s, int position) {
  return s.resizeNoticeFrom >= 0 && position >= s.resizeNoticeFrom;
}

void proc_HideColumn(const TGridLayoutMenu& s) {
  const int col = s.grid->currentCol();
  // Column 0 is never hidden from here, and a negative index means there is no column to hide.
  if (col <= 0) return;
  s.grid->hideGridColumn(col);  // emits columnHidden: the notice
}

void proc_Save(const TGridLayoutMenu& s) {
  // A failed save returns before done(), so the notice and Tag 1 stay and the user can try again.
  if (!CustomGridUtils::func_SetGrid(s.gridNo, s.grid, s.listName)) {
    proc_ShowAlert(s.errAlert, QStringLiteral("설정 저장"), QStringLiteral("저장되지 않았습니다."));
    return;
  }
  done(s);
}

void proc_Reset(const TGridLayoutMenu& s) {
  try {
    GridLayoutReset::func_ResetGrid(s.gridNo, nullptr, s.listName);
    done(s);
  } catch (...) {
  }
}

void proc_Install(const TGridLayoutMenu& s) {
  ColumnGrid* grid = s.grid;
  QMenu* menu = s.menu;
  auto item = [&](const char* name, const QString& text, void (*command)(const TGridLayoutMenu&)) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, grid, [s, command] { command(s); });
  };
  item("mi_columnHidden", QStringLiteral("선택 정보 숨기기"), proc_HideColumn);
  menu->addSeparator();
  item("mi_gridCustomSetting", QStringLiteral("사용자 설정 저장"), proc_Save);
  menu->addSeparator();
  item("mi_gridReset", QStringLiteral("목록 설정 초기화"), proc_Reset);
  QObject::connect(grid, &ColumnGrid::mouseDown, grid,
                   [grid, menu](Qt::MouseButton button, int col, int row, const QPoint& globalPos) {
                     if (button != Qt::RightButton) return;
                     // A click on column 0 or row 0, or outside the cells, falls back to the
                     // current cell; the menu opens either way.
                     const int c = col > 0 ? col : grid->currentCol();
                     const int r = row > 0 ? row : grid->currentRow();
                     if (grid->isDataRow(r) && c >= 0) grid->setCurrentCell(c, r);
                     menu->popup(globalPos);
                   });
  QObject::connect(grid, &ColumnGrid::columnMoved, grid, [s](int from, int to) {
    if (func_MoveShowsNotice(s, from, to)) proc_Notice(s);
  });
  QObject::connect(grid, &ColumnGrid::columnSized, grid, [s, grid](int col, int) {
    // The signal carries a column number but the rule works on screen positions, hence the lookup.
    // A column not found gives -1, which func_ResizeShowsNotice refuses.
    if (func_ResizeShowsNotice(s, grid->visualColumnOrder().indexOf(col))) proc_Notice(s);
  });
  QObject::connect(grid, &ColumnGrid::columnHidden, grid, [s](int) { proc_Notice(s); });
  // The toast is the filter's parent, so both are destroyed together.
  if (s.clickToSave && s.toast) s.toast->installEventFilter(new ToastClick(s.toast, s));
}

}  // namespace GridLayoutMenu
