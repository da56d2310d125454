#include "app/TerminateClose.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <unistd.h>

#include "widgets/MessageDialog.h"

namespace TerminateClose {

namespace {

int terminatePipe[2] = {-1, -1};
QPointer<QWidget> mainWindow;
std::atomic<bool> requested{false};
bool loopRunning = false;
QSocketNotifier* notifier = nullptr;

void onTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(terminatePipe[1], &byte, 1);
}

}  // namespace

void proc_CatchTerminate() {
  if (terminatePipe[0] < 0 && ::pipe(terminatePipe) != 0) return;
  std::signal(SIGTERM, onTerminate);
}

void proc_SetMainWindow(const QPointer<QWidget>& mainF) { mainWindow = mainF; }

void proc_SetLoopRunning(bool running) { loopRunning = running; }

bool func_Requested() { return requested.load(); }

void proc_CloseForTerminate() {
  requested.store(true);
  proc_EndMessageDialogs();  // a question asked while closing answers at once
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
  }
  // The main window goes in the same pass: a list window left open must not
  // keep the console running without its shutdown copies.
  if (mainWindow && mainWindow->isVisible()) mainWindow->close();
  // Once the main window is gone, no loop (a window's own, nested in the
  // main one) keeps the program.
  if (loopRunning && (!mainWindow || !mainWindow->isVisible())) QCoreApplication::exit(0);
}

void proc_CloseOnTerminate(QCoreApplication& app) {
  if (terminatePipe[0] < 0 || notifier) return;
  notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(terminatePipe[0], &byte, 1);
    proc_CloseForTerminate();
  });
  QObject::connect(notifier, &QObject::destroyed, [] { notifier = nullptr; });
}

void proc_CloseOnTerminate(QCoreApplication& app, const QPointer<QWidget>& mainF) {
  proc_SetMainWindow(mainF);
  proc_CloseOnTerminate(app);
}

}  // namespace TerminateClose
