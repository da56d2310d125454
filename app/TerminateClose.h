#pragma once
// A termination request (SIGTERM) ends the program as a user would: the open
// dialogs (the login, the shop and rider lists, a start-up message, any
// other) are closed, and the shown main window with them in the same pass, so
// the cache and its recovery and dated copies are closed in order. From the
// request on no task dialog is shown (each answers Cancel at once), so no
// question holds the end, and the program's start goes no further.

#include <QPointer>
#include <QWidget>

class QCoreApplication;

namespace TerminateClose {

// Catches SIGTERM into a pipe; the windows are reached only once
// proc_CloseOnTerminate has been called.
void proc_CatchTerminate();
// Each termination request runs proc_CloseForTerminate on the main thread,
// from the first dialog of the start on.
void proc_CloseOnTerminate(QCoreApplication& app);
// The main window that a termination request closes once it is shown.
void proc_SetMainWindow(const QPointer<QWidget>& mainF);
// Both of the above.
void proc_CloseOnTerminate(QCoreApplication& app, const QPointer<QWidget>& mainF);
// The main loop runs (main() calls it before exec): once the main window has
// been closed, a termination request also ends every running event loop.
void proc_SetLoopRunning(bool running);
// A termination request came: the start goes no further.
bool func_Requested();
// Closes the open dialogs and then the shown main window.
void proc_CloseForTerminate();

}  // namespace TerminateClose
