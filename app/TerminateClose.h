#pragma once
// A termination request (SIGTERM) ends the program as a user would: the open
// dialogs (the login, the shop and rider lists, any other) are closed, and
// the shown main window with them in the same pass, so the cache and its
// recovery and dated copies are closed in order.

#include <QPointer>
#include <QWidget>

class QCoreApplication;

namespace TerminateClose {

// Catches SIGTERM into a pipe; the windows are reached only once
// proc_CloseOnTerminate has been called.
void proc_CatchTerminate();
// Each termination request runs proc_CloseForTerminate on the main thread.
void proc_CloseOnTerminate(QCoreApplication& app, const QPointer<QWidget>& mainF);
// Closes the open dialogs and then the shown main window; before the main
// window is shown (a login dialog or nothing yet), only the dialogs, or, with
// none, it looks again shortly.
void proc_CloseForTerminate(QPointer<QWidget> mainF);

}  // namespace TerminateClose
