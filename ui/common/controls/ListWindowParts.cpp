/*
 * Builds the parts that list windows have in common and wires them to the window's own controls.
 * The widgets and connections made here are tied to the window, so they end with it. The layout
 * menu needs its grid, notice and alert to exist first, because they are handed over in its set-up
 * record.
 */
#include "ui/common/controls/ListWindowParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

QLabel* func_NewListNotice(QWidget* window) {
  auto* toast = new QLabel(window);
  toast->setObjectName(QStringLiteral("lb_Toast"));
  toast->setAlignment(Qt::AlignCenter);
  toast->setStyleSheet(QStringLiteral("color: red;"));
  toast->hide();
  return toast;
}

void proc_NewListAlerts(QWidget* window, AlertWindow*& alert, AlertWindow*& errAlert) {
  alert = new AlertWindow(window, QStringLiteral("Alert"));
  errAlert = new AlertWindow(window, QStringLiteral("errAlert"));
}

TGridLayoutMenu func_InstallListLayoutMenu(QWidget* window, TGridLayoutMenu setup) {
  setup.menu = new QMenu(window);
  setup.menu->setObjectName(QStringLiteral("pm_SetGrid"));
  // A caller's own notice text is kept; the standard one fills in only when it is empty.
  if (setup.notice.isEmpty()) setup.notice = QStringLiteral("변경된 정보가 있습니다. 사용자 설정 저장하세요.");
  setup.clickToSave = true;
  GridLayoutMenu::proc_Install(setup);
  return setup;
}

TRequestTurn::TBusy func_ListReloadBusy(TListWindowControls& c, int& ticks) {
  // The returned routine keeps these two addresses and is called later, so the controls record and
  // the tick counter must outlive it.
  TListWindowControls* controls = &c;
  int* count = &ticks;
  return [controls, count](bool on) {
    *count = 0;
    // The timer is started here, so proc_SetProgressBusy gets none while turning on; it is handed
    // the timer only when the wait ends.
    if (on) controls->tm_progress->start();
    proc_SetProgressBusy(controls->spb_progress, on ? nullptr : controls->tm_progress, on);
  };
}

void proc_InstallListLayoutMenu(QWidget* window, TListWindowControls& c, TGridLayoutMenu setup) {
  c.m_layoutMenu = func_InstallListLayoutMenu(window, std::move(setup));
  c.pm_SetGrid = c.m_layoutMenu.menu;
}

void proc_AddListBody(QBoxLayout* layout, QLabel* toast, QProgressBar* bar, ColumnGrid* grid) {
  layout->addWidget(toast);
  layout->addWidget(bar);
  layout->addWidget(grid, 1);
}

void proc_ConnectListSearch(QWidget* window, QPushButton* button, QLineEdit* value, std::function<void()> search) {
  QObject::connect(button, &QPushButton::clicked, window, [search] { search(); });
  QObject::connect(value, &QLineEdit::returnPressed, window, [search] { search(); });
}

void proc_CentreOnFirstShow(QWidget* window, bool& centred) {
  if (centred) return;
  // The caller's flag is set before the move, so a show event raised during it would not centre
  // again.
  centred = true;
  proc_CentreOnOwner(window);
}
