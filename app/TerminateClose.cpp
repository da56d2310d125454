#include "app/TerminateClose.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <unistd.h>

namespace TerminateClose {

namespace {

int terminatePipe[2] = {-1, -1};

void onTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(terminatePipe[1], &byte, 1);
}

}  // namespace

void proc_CatchTerminate() {
  if (terminatePipe[0] < 0 && ::pipe(terminatePipe) != 0) return;
  std::signal(SIGTERM, onTerminate);
}

void proc_CloseForTerminate(QPointer<QWidget> mainF) {
  bool closed = false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
      dialog->done(QDialog::Rejected);
      closed = true;
    }
  }
  // The main window goes in the same pass: a list window left open must not
  // keep the console running without its shutdown copies.
  if (mainF && mainF->isVisible()) return static_cast<void>(mainF->close());
  if (closed) return;
  if (mainF) QTimer::singleShot(100, mainF, [mainF] { proc_CloseForTerminate(mainF); });
}

void proc_CloseOnTerminate(QCoreApplication& app, const QPointer<QWidget>& mainF) {
  if (terminatePipe[0] < 0) return;
  auto* notifier = new QSocketNotifier(terminatePipe[0], QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [mainF] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(terminatePipe[0], &byte, 1);
    proc_CloseForTerminate(mainF);
  });
}

}  // namespace TerminateClose
